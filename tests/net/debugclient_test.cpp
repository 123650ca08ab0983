/*
 * Tests the debug client against a live server on the loopback address: set-up, wire format, heap,
 * transactions, failure texts, reconnect callbacks and use from several threads. The fixture
 * starts a server for each of its tests, gives it one name and aims the client at its port. A
 * typical test picks a server mode, runs a transaction, directly or through Lookup, and compares
 * the result and the message text with the server's counters, which show what really crossed the
 * link. Several tests then return to the normal mode and look up again, to show that the link is
 * still in step or was made afresh.
 */
#include "net/debugclient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/heap.h"
#include "debug_server.h"

namespace {

const uint32_t kLoopback = 0x7F000001u;
const NAME_HASH kBall = Hash_NarrowConst("BALL");

// A lookup request for `hash` asking for `capacity` characters.
std::vector<uint8_t> LookupRequest(uint32_t hash, uint32_t capacity) {
    // Sixteen bytes in all: the 8-byte header, the hash at 8 and the capacity at 12. The header
    // declares 8 because it counts the payload alone, while the tests pass 16 as the request size.
    std::vector<uint8_t> r(DEBUG_HEADER_SIZE + 8);
    DebugMessage_WriteHeader(r.data(), DEBUG_MSG_NAME_LOOKUP, 8);
    DebugMessage_PutWord(r.data() + 8, hash);
    DebugMessage_PutWord(r.data() + 12, capacity);
    return r;
}

class COUNTING_CALLBACK : public ZQDEBUGCLIENT::RECONNECT_CALLBACK {
public:
    void OnReconnect() override { ++calls; }
    int32_t calls = 0;
};

class DebugClient : public ::testing::Test {
protected:
    // The server starts first because its port is not known before. Run aims the client at the
    // default port, so DebugClient_SetServer has to follow it.
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        server.SetName(kBall, u"BALL");
        client.Run();
        DebugClient_SetServer(&client, kLoopback, server.Port());
        // The server answers at once; only a hang should run this out.
        client.replyWaitMs = 10000;
    }
    // The client leaves while the server still runs, so a goodbye can be answered.
    void TearDown() override {
        DebugClient_Disconnect(&client);
        server.Stop();
    }

    // One lookup transaction; the reply text as 8-bit characters (the names are ASCII).
    int32_t Lookup(uint32_t hash, std::string* name, std::string* text) {
        const std::vector<uint8_t> request = LookupRequest(hash, 64);
        uint8_t reply[128] = {};
        DEBUG_MESSAGE_HEADER header = {0, 0};
        char message[128] = {};
        const int32_t r = DebugClient_Transact(&client, request.data(), static_cast<uint32_t>(request.size()),
                                               nullptr, DEBUG_MSG_NAME_LOOKUP, reply, sizeof(reply),
                                               &header, message, sizeof(message));
        if (name != nullptr) {
            name->clear();
            // Each character is two bytes with the ASCII code in the second. "BALL" and its
            // terminator make a length of 10, so `i` takes 0, 2, 4, 6 and 8, and the zero at the
            // end is dropped. The buffer size is checked as well because `header.length` is what
            // the server declared and may exceed what was stored. A failed transaction leaves the
            // name empty.
            for (uint32_t i = 0; i + 1 < header.length && i + 1 < sizeof(reply) && r; i += 2) {
                if (reply[i + 1] != 0) {
                    name->push_back(static_cast<char>(reply[i + 1]));
                }
            }
        }
        if (text != nullptr) {
            *text = message;
        }
        return r;
    }

    // Declared before the client, so it is destroyed after it.
    TEST_DEBUG_SERVER server;
    ZQDEBUGCLIENT client;
};

TEST(DebugClientSetUp, RunAimsAtTheLoopbackServerPort) {
    ZQDEBUGCLIENT c;
    EXPECT_EQ(c.key, 0) << "registered with key 0";
    EXPECT_NE(c.next, &c) << "linked into the init registry";
    c.Run();
    EXPECT_EQ(c.server.address, 0x7F000001u);
    EXPECT_EQ(c.server.port, 54321);
    EXPECT_EQ(DebugClient_IsConnected(&c), 0);
}

TEST(DebugClientSetUp, ServerAddressFromTextOrNumbers) {
    ZQDEBUGCLIENT c;
    c.Run();
    DebugClient_SetServerFromText(&c, "10.1.2.3:4000");
    EXPECT_EQ(c.server.address, 0x0A010203u);
    EXPECT_EQ(c.server.port, 4000);
    DebugClient_SetServer(&c, 0xC0A80001u, 7);
    EXPECT_EQ(c.server.address, 0xC0A80001u);
    EXPECT_EQ(c.server.port, 7);
}

TEST(DebugClientSetUp, WithoutRunNothingIsAttempted) {
    ZQDEBUGCLIENT c;
    char text[64] = {};
    const std::vector<uint8_t> request = LookupRequest(1, 8);
    // Fails before any network use, yet still explains itself in `text`, even with no reply buffer
    // and no header given.
    EXPECT_EQ(DebugClient_Transact(&c, request.data(), 16, nullptr, DEBUG_MSG_NAME_LOOKUP, nullptr,
                                   0, nullptr, text, sizeof(text)),
              0);
    EXPECT_STREQ(text, "ZQDEBUGSERVER link is not set up");
    EXPECT_EQ(DebugClient_Connect(&c), 0);
}

TEST(DebugClientWire, HeaderIdIsLittleEndianAndLengthBigEndian) {
    uint8_t wire[8];
    DebugMessage_WriteHeader(wire, DEBUG_MSG_HELLO, 8);
    // The two header words have opposite byte orders, so the length 8 ends in its low byte. Read
    // the wrong way round it would be 0x08000000.
    const uint8_t expected[8] = {0x2D, 0x5B, 0x2A, 0xEE, 0, 0, 0, 8};
    EXPECT_EQ(std::memcmp(wire, expected, 8), 0);
    const DEBUG_MESSAGE_HEADER h = DebugMessage_ReadHeader(wire);
    EXPECT_EQ(h.id, DEBUG_MSG_HELLO);
    EXPECT_EQ(h.length, 8u);
}

TEST(DebugHeap, IsMadeOnceSharedByNameAndHasRoomForTheNameCache) {
    ZQHEAPINTERFACE* heap = Debug_GetHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(Debug_GetHeap(), heap);
    EXPECT_EQ(Lib_FindNamedObject(DEBUG_HEAP_KEY), heap);
    EXPECT_EQ(heap->heapId, HEAP_ID_MUTEX) << "a thread-safe general heap";
    // Half of the largest free block must hold the whole name cache: with a limit of 4096, at
    // least 8192 bytes in one piece.
    EXPECT_GE(heap->GetLargestFree(0) / 2, Debug_GetNameCacheLimit());
    EXPECT_EQ(Debug_GetNameCacheLimit(), 4096u);
    void* block = heap->Alloc(100, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    EXPECT_NE(block, nullptr);
    heap->Free(block, nullptr, 0);
}

TEST_F(DebugClient, ConnectSaysHelloOnceAndRunsTheCallbacksOnlyForANewLink) {
    // Gone before TearDown runs; its destructor takes it off the client's list.
    COUNTING_CALLBACK callback;
    DebugClient_AddReconnectCallback(&client, &callback);
    ASSERT_EQ(DebugClient_Connect(&client), 1);
    EXPECT_EQ(DebugClient_IsConnected(&client), 1);
    EXPECT_EQ(server.hellos.load(), 1);
    EXPECT_EQ(server.lastHelloWord.load(), DEBUG_HELLO_WORD);
    EXPECT_EQ(server.lastToolHash.load(), Hash_Narrow("zqtool"));
    EXPECT_EQ(client.toolHash, Hash_Narrow("zqtool"));
    EXPECT_EQ(callback.calls, 1);
    // A second call for the same endpoint reports success without a hello or a callback. Only
    // after the disconnect below does a connect count as a new link, so the calls go 1, 1, 2.
    EXPECT_EQ(DebugClient_Connect(&client), 1);
    EXPECT_EQ(server.hellos.load(), 1) << "already connected to the same endpoint";
    EXPECT_EQ(callback.calls, 1);
    DebugClient_Disconnect(&client);
    EXPECT_EQ(DebugClient_IsConnected(&client), 0);
    ASSERT_EQ(DebugClient_Connect(&client), 1);
    EXPECT_EQ(callback.calls, 2);
}

// Disconnects three times, but only the second call has a link to end, so one goodbye is expected.
TEST_F(DebugClient, GoodbyeIsSentOnlyWhenConnected) {
    DebugClient_Disconnect(&client);
    ASSERT_EQ(DebugClient_Connect(&client), 1);
    DebugClient_Disconnect(&client);
    EXPECT_EQ(DebugClient_IsConnected(&client), 0);
    DebugClient_Disconnect(&client);
    // The server counts the goodbye before it replies, and the reply was awaited.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.goodbyes.load() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.goodbyes.load(), 1);
}

TEST_F(DebugClient, TransactionConnectsOnDemandAndCarriesTheLookup) {
    std::string name;
    // Nothing has connected yet, so this lookup makes the link itself; the single hello counted
    // below comes from it.
    ASSERT_EQ(Lookup(kBall, &name, nullptr), 1);
    EXPECT_EQ(name, "BALL");
    EXPECT_EQ(server.lastCapacity.load(), 64u);
    EXPECT_EQ(server.hellos.load(), 1);
    ASSERT_EQ(Lookup(kBall, &name, nullptr), 1);
    EXPECT_EQ(server.connections.load(), 1) << "the link is kept between transactions";
}

TEST_F(DebugClient, ErrorReplyTextIsCutToTheCapacityAndTheLinkStaysInStep) {
    server.SetMode(TEST_DEBUG_SERVER::MODE_ERROR_REPLY);
    // 302 bytes, of which 10 fit the caller's text. The other 292 have to be read off the link
    // too, or the next lookup would take them for a header.
    server.errorText = std::string(300, 'e') + "nd";
    const std::vector<uint8_t> request = LookupRequest(kBall, 64);
    // One array of 16 with a stated capacity of 11: ten characters and a terminator fill 0 to 10,
    // and index 11 shows any write beyond.
    char text[16];
    std::memset(text, 'X', sizeof(text));
    EXPECT_EQ(DebugClient_Transact(&client, request.data(), 16, nullptr, DEBUG_MSG_NAME_LOOKUP,
                                   nullptr, 0, nullptr, text, 11),
              0);
    EXPECT_EQ(std::string(text), std::string(10, 'e'));
    EXPECT_EQ(text[11], 'X') << "nothing written past the capacity";
    server.SetMode(TEST_DEBUG_SERVER::MODE_NORMAL);
    std::string name;
    ASSERT_EQ(Lookup(kBall, &name, nullptr), 1);
    EXPECT_EQ(name, "BALL");
    // Still the first connection, so the client recovered by draining the reply and not by
    // reconnecting.
    EXPECT_EQ(server.connections.load(), 1);
}

TEST_F(DebugClient, LongReplyGivesTheFirstPartAndTheRestIsDrained) {
    server.SetMode(TEST_DEBUG_SERVER::MODE_LONG_REPLY);
    server.padding = 5000;
    const std::vector<uint8_t> request = LookupRequest(kBall, 2);
    // The capacity passed is 4, which holds 00 42 00 41, the first two characters. The remaining
    // bytes keep 0xCD unless the client writes too far.
    uint8_t buffer[12];
    std::memset(buffer, 0xCD, sizeof(buffer));
    DEBUG_MESSAGE_HEADER header = {0, 0};
    char text[64] = {};
    ASSERT_EQ(DebugClient_Transact(&client, request.data(), 16, nullptr, DEBUG_MSG_NAME_LOOKUP,
                                   buffer, 4, &header, text, sizeof(text)),
              1)
        << text;
    // "BALL" takes 8 bytes here because this mode sends no terminator. Of the 5008 declared, 4 are
    // stored and 5004 dropped.
    EXPECT_EQ(header.length, 8u + 5000u) << "the length the server declared";
    EXPECT_EQ(buffer[1], 'B');
    EXPECT_EQ(buffer[3], 'A');
    EXPECT_EQ(buffer[4], 0xCD) << "no byte beyond the capacity";
    server.SetMode(TEST_DEBUG_SERVER::MODE_NORMAL);
    std::string name;
    ASSERT_EQ(Lookup(kBall, &name, nullptr), 1);
    EXPECT_EQ(name, "BALL");
    EXPECT_EQ(server.connections.load(), 1);
}

TEST_F(DebugClient, UnexpectedReplyIdSaysSoAndTheNextTransactionWorks) {
    server.SetMode(TEST_DEBUG_SERVER::MODE_WRONG_ID);
    std::string text;
    EXPECT_EQ(Lookup(kBall, nullptr, &text), 0);
    EXPECT_EQ(text, "Unexpected result from ZQDEBUGSERVER");
    server.SetMode(TEST_DEBUG_SERVER::MODE_NORMAL);
    std::string name;
    // Asks only that the next lookup works; whether the old link was kept is not checked.
    EXPECT_EQ(Lookup(kBall, &name, nullptr), 1);
    EXPECT_EQ(name, "BALL");
}

TEST_F(DebugClient, WrongLengthsAreReportedAndTheLinkIsMadeAfresh) {
    struct CASE {
        TEST_DEBUG_SERVER::MODE mode;
        const char* text;
    };
    // The first declares far more than could be meant, the second declares 2 bytes and sends 8,
    // and the third declares 400, sends 6 and closes. In each case the client can no longer tell
    // where the next message starts.
    const CASE cases[] = {
        {TEST_DEBUG_SERVER::MODE_HUGE_LENGTH, "ZQDEBUGSERVER sent a reply of bad length"},
        {TEST_DEBUG_SERVER::MODE_SHORT_LENGTH, "ZQDEBUGSERVER sent a reply of bad length"},
        {TEST_DEBUG_SERVER::MODE_CLOSE_MID_MESSAGE, "ZQDEBUGSERVER closed the link mid-message"},
    };
    for (const CASE& c : cases) {
        server.SetMode(c.mode);
        // Twice the capacity of 16 given below, so index 16 is the first byte that must stay
        // untouched.
        uint8_t buffer[32];
        std::memset(buffer, 0xCD, sizeof(buffer));
        const std::vector<uint8_t> request = LookupRequest(kBall, 8);
        char text[64] = {};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DebugClient_Transact(&client, request.data(), 16, nullptr, DEBUG_MSG_NAME_LOOKUP,
                                       buffer, 16, nullptr, text, sizeof(text)),
                  0)
            << c.mode;
        // Far below the fixture's reply wait of 10 seconds, so the fault must be found from the
        // data and not by running out of time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.mode;
        EXPECT_STREQ(text, c.text) << c.mode;
        EXPECT_EQ(buffer[16], 0xCD) << "no byte beyond the reply buffer, mode " << c.mode;
        EXPECT_EQ(DebugClient_IsConnected(&client), 0) << "an out-of-step link is closed";
        server.SetMode(TEST_DEBUG_SERVER::MODE_NORMAL);
        // Read after the failed transaction, so that its own hellos are not counted and the lookup
        // below must add exactly one.
        const int32_t hellos = server.hellos.load();
        std::string name;
        EXPECT_EQ(Lookup(kBall, &name, nullptr), 1) << c.mode;
        EXPECT_EQ(name, "BALL");
        EXPECT_EQ(server.hellos.load(), hellos + 1) << "the next transaction makes a new link";
    }
}

TEST_F(DebugClient, RefusedHelloIsRetriedABoundedNumberOfTimes) {
    server.SetMode(TEST_DEBUG_SERVER::MODE_REFUSE_HELLO);
    COUNTING_CALLBACK callback;
    DebugClient_AddReconnectCallback(&client, &callback);
    // A direct connect tries once, while a transaction tries DEBUGCLIENT_CONNECT_ATTEMPTS times;
    // the hello count below is the sum of both.
    EXPECT_EQ(DebugClient_Connect(&client), 0);
    EXPECT_EQ(DebugClient_IsConnected(&client), 0);
    EXPECT_EQ(server.hellos.load(), 1);
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Lookup(kBall, nullptr, &text), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(text, "ZQDEBUGSERVER is not reachable");
    EXPECT_EQ(server.hellos.load(), 1 + static_cast<int32_t>(DEBUGCLIENT_CONNECT_ATTEMPTS));
    // A refused hello makes no link, so there is nothing to tell the callbacks.
    EXPECT_EQ(callback.calls, 0);
}

TEST_F(DebugClient, ServerClosingOnEveryRequestEndsTheTransactionWithoutRecursion) {
    // The hello is accepted in this mode and the link is lost only at the lookup. The hello count
    // shows that such losses use up the same limited number of attempts as refused connects.
    server.SetMode(TEST_DEBUG_SERVER::MODE_CLOSE_ON_REQUEST);
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Lookup(kBall, nullptr, &text), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(text, "ZQDEBUGSERVER is not reachable");
    EXPECT_EQ(server.hellos.load(), static_cast<int32_t>(DEBUGCLIENT_CONNECT_ATTEMPTS));
    EXPECT_EQ(DebugClient_IsConnected(&client), 0);
}

TEST_F(DebugClient, SilentServerCostsABoundedWait) {
    server.SetMode(TEST_DEBUG_SERVER::MODE_SILENT);
    // Lowered from the fixture's 10 seconds, since here each attempt really runs out its wait.
    client.replyWaitMs = 300;
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Lookup(kBall, nullptr, &text), 0);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(text, "ZQDEBUGSERVER is not reachable");
    // Each attempt waits at most twice the reply wait for the header.
    EXPECT_LT(spent, std::chrono::milliseconds(2 * 300 * DEBUGCLIENT_CONNECT_ATTEMPTS + 500));
    EXPECT_EQ(server.hellos.load(), static_cast<int32_t>(DEBUGCLIENT_CONNECT_ATTEMPTS));
}

TEST_F(DebugClient, ClientSurvivesTheServerGoingAway) {
    std::string name;
    ASSERT_EQ(Lookup(kBall, &name, nullptr), 1);
    // The server keeps the port bound without listening, so new connects are refused quickly and
    // no other program can answer in its place.
    server.Stop();
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Lookup(kBall, nullptr, &text), 0);
    EXPECT_EQ(text, "ZQDEBUGSERVER is not reachable");
    EXPECT_EQ(DebugClient_IsConnected(&client), 0);
    // The first failure found a link that had died; this one starts with no link at all. Both must
    // end the same way and quickly.
    EXPECT_EQ(Lookup(kBall, nullptr, &text), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // A server that comes back is found again.
    ASSERT_TRUE(server.Start());
    server.SetName(kBall, u"BALL");
    // Start was given no fixed port, so the new port may differ from the old one.
    DebugClient_SetServer(&client, kLoopback, server.Port());
    EXPECT_EQ(Lookup(kBall, &name, nullptr), 1);
    EXPECT_EQ(name, "BALL");
}

TEST_F(DebugClient, BadRequestsAreRefusedWithoutSending) {
    char text[64] = {};
    // Shorter than the 8-byte header, so there is no declared length to read.
    uint8_t shortRequest[4] = {1, 2, 3, 4};
    EXPECT_EQ(DebugClient_Transact(&client, shortRequest, 4, nullptr, 1, nullptr, 0, nullptr,
                                   text, sizeof(text)),
              0);
    EXPECT_STREQ(text, "bad request for ZQDEBUGSERVER");
    // A header that declares more payload than is given, with no extra data.
    std::vector<uint8_t> request = LookupRequest(kBall, 8);
    // Overwrites the length in the header: 100 bytes are declared but only 8 follow.
    DebugMessage_PutWord(request.data() + 4, 100);
    EXPECT_EQ(DebugClient_Transact(&client, request.data(), 16, nullptr, DEBUG_MSG_NAME_LOOKUP,
                                   nullptr, 0, nullptr, text, sizeof(text)),
              0);
    EXPECT_STREQ(text, "bad request for ZQDEBUGSERVER");
    // The refusals came from the client itself; no lookup reached the server.
    EXPECT_EQ(server.lookups.load(), 0);
}

TEST_F(DebugClient, ExtraDataCompletesThePayload) {
    // The header and the hash in the request, the capacity as extra data.
    std::vector<uint8_t> request = LookupRequest(kBall, 64);
    uint8_t extra[4];
    std::memcpy(extra, request.data() + 12, 4);
    uint8_t reply[64] = {};
    char text[64] = {};
    // The 12 bytes hold the header and 4 bytes of payload. The header declares 8, so the missing 4
    // are taken from `extra`, whose size is not passed separately: it must hold at least what the
    // header leaves open.
    ASSERT_EQ(DebugClient_Transact(&client, request.data(), 12, extra, DEBUG_MSG_NAME_LOOKUP, reply,
                                   sizeof(reply), nullptr, text, sizeof(text)),
              1)
        << text;
    EXPECT_EQ(server.lastCapacity.load(), 64u);
    EXPECT_EQ(reply[1], 'B');
}

TEST_F(DebugClient, TransactionsFromSeveralThreadsAreSerialised) {
    std::atomic<int32_t> good(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Lookup keeps its buffers on the stack, so the threads share just the client and the
        // server. If two exchanges mixed on the one link, a name or a return value would be wrong
        // and the total would miss 4 * 25 = 100.
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                std::string name;
                if (Lookup(kBall, &name, nullptr) == 1 && name == "BALL") {
                    ++good;
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(good.load(), 100);
    EXPECT_EQ(server.hellos.load(), 1);
}

// Removes itself, and another callback, while the list is being walked.
class REMOVING_CALLBACK : public ZQDEBUGCLIENT::RECONNECT_CALLBACK {
public:
    void OnReconnect() override {
        ++calls;
        DebugClient_RemoveReconnectCallback(client, this);
        if (other != nullptr) {
            DebugClient_RemoveReconnectCallback(client, other);
        }
    }
    // Set this before the link is made: OnReconnect uses it without a check. `other` may stay
    // null.
    ZQDEBUGCLIENT* client = nullptr;
    RECONNECT_CALLBACK* other = nullptr;
    int32_t calls = 0;
};

TEST_F(DebugClient, CallbacksMayRemoveThemselvesAndOthersWhileBeingCalled) {
    COUNTING_CALLBACK first;
    REMOVING_CALLBACK remover;
    COUNTING_CALLBACK removed;
    COUNTING_CALLBACK last;
    remover.client = &client;
    remover.other = &removed;
    // The order of adding is the order of calling. When `remover` runs, it unlinks both the entry
    // being visited and the one due next, and the walk must still reach `last`.
    DebugClient_AddReconnectCallback(&client, &first);
    DebugClient_AddReconnectCallback(&client, &remover);
    DebugClient_AddReconnectCallback(&client, &removed);
    DebugClient_AddReconnectCallback(&client, &last);
    ASSERT_EQ(DebugClient_Connect(&client), 1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(removed.calls, 0) << "removed before its turn";
    EXPECT_EQ(last.calls, 1);
    {
        // Left on the list after this block, it would be called by the next connect although it no
        // longer exists.
        COUNTING_CALLBACK shortLived;
        DebugClient_AddReconnectCallback(&client, &shortLived);
    }  // its destructor unlinks it
    DebugClient_Disconnect(&client);
    ASSERT_EQ(DebugClient_Connect(&client), 1);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(last.calls, 2);
    // The list is a ring whose head is `client.callbacks`: the two callbacks left point to each
    // other in order, and the last points back to the head.
    EXPECT_EQ(client.callbacks.next, &first);
    EXPECT_EQ(first.next, &last);
    EXPECT_EQ(last.next, &client.callbacks);
}

// Makes the link afresh from inside its first call, as a callback whose transaction finds
// the link down does: the callbacks run again for that link, then the first walk goes on.
class RECONNECTING_CALLBACK : public ZQDEBUGCLIENT::RECONNECT_CALLBACK {
public:
    void OnReconnect() override {
        // Only the first call reconnects; without this test the nested connect would call it again
        // without end.
        if (++calls == 1) {
            DebugClient_Disconnect(client);
            DebugClient_Connect(client);
        }
    }
    ZQDEBUGCLIENT* client = nullptr;
    int32_t calls = 0;
};

TEST_F(DebugClient, CallbackThatReconnectsWalksTheListAgainAndTheFirstWalkGoesOn) {
    RECONNECTING_CALLBACK reconnecting;
    COUNTING_CALLBACK after;
    reconnecting.client = &client;
    DebugClient_AddReconnectCallback(&client, &reconnecting);
    DebugClient_AddReconnectCallback(&client, &after);
    // The first walk calls `reconnecting`, which makes a second link. That link's walk calls
    // `reconnecting` and `after`, and then the first walk goes on to `after`. This gives two
    // hellos and two calls for each callback.
    ASSERT_EQ(DebugClient_Connect(&client), 1);
    EXPECT_EQ(server.hellos.load(), 2);
    EXPECT_EQ(reconnecting.calls, 2);
    EXPECT_EQ(after.calls, 2) << "once for each link";
    // Both walks, the nested one and the outer one, have taken themselves off the client's record
    // by now.
    EXPECT_EQ(client.walks, nullptr);
}

// The real port, when it is free on this machine.
TEST(DebugClientDefaultPort, TalksToAServerOnPort54321) {
    TEST_DEBUG_SERVER server;
    // A port taken by another program says nothing about the client, so the test is skipped and
    // not failed.
    if (!server.Start(DEBUG_SERVER_PORT)) {
        GTEST_SKIP() << "port 54321 is in use on this machine";
    }
    server.SetName(kBall, u"BALL");
    ZQDEBUGCLIENT c;
    // No server address is set after this, so the connect below depends on the default that Run
    // puts in place.
    c.Run();
    ASSERT_EQ(DebugClient_Connect(&c), 1);
    EXPECT_EQ(c.connected.port, DEBUG_SERVER_PORT);
    EXPECT_EQ(server.hellos.load(), 1);
    DebugClient_Disconnect(&c);
    server.Stop();
}

}  // namespace
