/*
 * Checks NET_STREAM over real loopback sockets, along with endpoint text, WinSock error names and
 * the start and stop of the network layer. The fixture restarts the layer around each stream test,
 * and Pair joins two streams by accepting on the test's thread while a second thread connects. A
 * stream carries its own socket, state and last error, so the failure tests compare the returned
 * code with the error text and check whether the socket was closed or kept. Streams go through
 * Stream_Init before use.
 */
#include "net/netstream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/net/sockets.h"

namespace {

const uint32_t kLoopback = 0x7F000001u;
// Bounds on waits for something that is already on its way: reached only when it hangs.
const uint32_t kHangMs = 10000;
const auto kHang = std::chrono::milliseconds(kHangMs);

// Stream_Accept listens only once it is called, so a connect made before is refused: try
// again until the other thread gets there. Should it never get through, the listener is shut
// down, which ends the accept waiting for it.
int32_t ConnectToListener(NET_STREAM* client, uint16_t port, NET_STREAM* listener) {
    // Starting from a failure lets the loop make its first try.
    int32_t result = NET_CONNECT_FAILED;
    const auto until = std::chrono::steady_clock::now() + kHang;
    while (result != NET_OK && std::chrono::steady_clock::now() < until) {
        // Each try begins with a fresh stream, so the one handed back carries no error from a
        // refused attempt.
        Stream_Init(client);
        result = Stream_Connect(client, 1, kLoopback, port);
        if (result != NET_OK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (result != NET_OK) {
        Os_NetShutdown(listener->socket, OS_SD_BOTH);
    }
    return result;
}

class NetStream : public ::testing::Test {
protected:
    void SetUp() override {
        Os_NetTestSetStartup(0, 0);
        Net_Shutdown();  // a debug link made earlier in this process may have started it
        // Net_Init returns 1 only when it does the starting and 0 when the layer is already up, so
        // this would fail without the shutdown before it.
        ASSERT_EQ(Net_Init(), 1);
    }
    void TearDown() override {
        Net_Shutdown();
        Os_NetTestSetStartup(0, 0);
    }

    // A listening stream on a port the system picks; returns the port.
    uint16_t Listen(NET_STREAM* listener) {
        Stream_Init(listener);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(Stream_Bind(listener, 0), NET_OK);
        // Port 0 asks the system for a free port; the number it picked is read back from the
        // stream's local address after the bind.
        return Stream_GetLocal(listener).port;
    }

    // A connected pair: `client` made by Stream_Connect, `server` by Stream_Accept.
    void Pair(NET_STREAM* client, NET_STREAM* server) {
        NET_STREAM listener;
        const uint16_t port = Listen(&listener);
        Stream_Init(client);
        Stream_Init(server);
        int32_t connected = -1;
        // Stream_Accept blocks until a client arrives, so the connect has to come from another
        // thread. `connected` is read only after the join, which keeps the two threads from racing
        // on it.
        std::thread t([&] { connected = ConnectToListener(client, port, &listener); });
        EXPECT_EQ(Stream_Accept(&listener, server), NET_OK);
        t.join();
        EXPECT_EQ(connected, NET_OK);
        // The accepted stream has a socket of its own, so closing the listener leaves the pair
        // connected.
        Stream_Close(&listener);
    }
};

TEST(NetAddress, ParsesDottedTextWithAnOptionalPort) {
    struct CASE {
        const char* text;
        uint32_t address;
        uint16_t port;
    };
    const CASE cases[] = {
        {"127.0.0.1", 0x7F000001u, 0},
        {"10.0.0.2:54321", 0x0A000002u, 54321},
        {" 10 .\t0.\r\n0 . 2 : 80", 0x0A000002u, 80},
        {"1.2", 0x01020000u, 0},      // missing parts read 0
        {"", 0, 0},
        {"1.2.3.4:70000", 0x01020304u, 70000 & 0xFFFF},  // the port keeps its low 16 bits
        {"0.0.1.300", 0x0000012Cu | 0x100u, 0},          // parts are ORed in unchecked
        {"192.168.1.20:", 0xC0A80114u, 0},
    };
    for (const CASE& c : cases) {
        const NET_ADDRESS a = NetAddress_Parse(c.text);
        EXPECT_EQ(a.address, c.address) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
        std::u16string wide(c.text, c.text + std::strlen(c.text));
        // Starts with nonzero values, so the empty text passes only if the parser really writes
        // both fields.
        NET_ADDRESS w = {1, 1, 0};
        NetAddress_ParseWideInto(&w, wide.c_str());
        EXPECT_EQ(w.address, c.address) << c.text;
        EXPECT_EQ(w.port, c.port) << c.text;
    }
}

TEST(NetAddress, FormatsDottedTextAndCutsToTheBuffer) {
    const NET_ADDRESS a = {0x7F000001u, 54321, 0};
    char text[NET_ENDPOINT_TEXT_SIZE];
    EXPECT_EQ(NetAddress_Format(&a, text, sizeof(text)), 15);
    EXPECT_STREQ(text, "127.0.0.1:54321");
    const NET_ADDRESS widest = {0xFFFFFFFFu, 65535, 0};
    // The widest endpoint is 15 characters of address, a colon and 5 digits: 21, so the buffer
    // needs at least 22 with the end.
    EXPECT_EQ(NetAddress_Format(&widest, text, sizeof(text)), 21);
    EXPECT_STREQ(text, "255.255.255.255:65535");
    // The size counts the terminator: 6 leaves room for 5 characters, and the result is the length
    // written, not the length wanted.
    EXPECT_EQ(NetAddress_Format(&a, text, 6), 5);
    EXPECT_STREQ(text, "127.0");
    char16_t wide[NET_ENDPOINT_TEXT_SIZE];
    EXPECT_EQ(NetAddress_FormatWide(&a, wide, NET_ENDPOINT_TEXT_SIZE), 15);
    EXPECT_EQ(std::u16string(wide), u"127.0.0.1:54321");
}

TEST(NetWinSockNames, NameTheCodesAndNothingElse) {
    struct CASE {
        int32_t code;
        const char* name;
    };
    // The sign is ignored, and a code without the 10000 base is accepted, so 61 and 10061 give the
    // same name. Gaps such as 10005 and codes past 10112 read "zq unknown".
    const CASE cases[] = {
        {10061, "WSAECONNREFUSED"}, {10005, "zq unknown"},       {61, "WSAECONNREFUSED"},
        {-10054, "WSAECONNRESET"},  {10004, "WSAEINTR"},         {10093, "WSANOTINITIALISED"},
        {10112, "WSAEREFUSED"},     {10113, "zq unknown"},       {0, "zq unknown"},
        {11001, "zq unknown"},      {10090, "zq unknown"},       {10108, "WSASERVICE_NOT_FOUND"},
    };
    for (const CASE& c : cases) {
        EXPECT_STREQ(Net_GetWinSockErrorName(c.code), c.name) << c.code;
    }
}

TEST(NetLayer, StartsOnceAndStopsOnce) {
    Os_NetTestSetStartup(0, 0);
    Net_Shutdown();  // a debug link made earlier in this process may have started it
    // Measured as a difference, since other code in the process may hold starts of its own.
    const int32_t before = Os_NetGetStartCount();
    EXPECT_EQ(Net_Init(), 1);
    EXPECT_EQ(Net_GetLayer()->initialised, 1u);
    EXPECT_EQ(Net_Init(), 0) << "already started";
    EXPECT_EQ(Os_NetGetStartCount(), before + 1);
    EXPECT_NE(Net_GetLayer()->localHost.address, 0u) << "the local host's address is looked up";
    EXPECT_EQ(Net_Shutdown(), 1);
    // The second shutdown returns 0 and must not give back a start that belongs to someone else.
    EXPECT_EQ(Net_Shutdown(), 0);
    EXPECT_EQ(Os_NetGetStartCount(), before);
}

TEST(NetLayer, FailedStartAndWrongVersionLeaveTheLayerStopped) {
    Net_Shutdown();
    const int32_t before = Os_NetGetStartCount();
    Os_NetTestSetStartup(OS_WSASYSNOTREADY, 0);
    EXPECT_EQ(Net_Init(), 0);
    EXPECT_STREQ(Net_GetLayer()->error.text, "WSAStartup failed");
    // The error code is the hash of the error text, so the two always have to change together.
    EXPECT_EQ(Net_GetLayer()->error.code, Hash_Narrow("WSAStartup failed"));
    // Startup itself now succeeds, but with a version the layer refuses, so Net_Init has to undo
    // that start before failing.
    Os_NetTestSetStartup(0, 0x0101);
    EXPECT_EQ(Net_Init(), 0);
    EXPECT_STREQ(Net_GetLayer()->error.text, "unable to initialize WinSock");
    EXPECT_EQ(Net_GetLayer()->initialised, 0u);
    EXPECT_EQ(Os_NetGetStartCount(), before) << "the mismatched start was given back";
    // This test has no fixture to clean up after it; a leftover override would break the next
    // Net_Init.
    Os_NetTestSetStartup(0, 0);
}

TEST(NetLayer, UnsupportedAddressSaysSo) {
    NET_ERROR error = {0, "", 0, "zq unknown"};
    // Filled with nonzero values to show that the call clears the address as well as setting the
    // error.
    NET_ADDRESS a = {5, 5, 0};
    Net_GetUnsupportedAddress(&error, &a);
    EXPECT_STREQ(error.text, "not supported on WIN32");
    EXPECT_EQ(a.address, 0u);
    EXPECT_EQ(a.port, 0);
}

TEST_F(NetStream, NewStreamIsClosedWithoutError) {
    NET_STREAM s;
    // Filling the memory with junk first proves that the values below come from Stream_Init and
    // not from memory that happened to be zero.
    std::memset(&s, 0x5A, sizeof(s));
    Stream_Init(&s);
    EXPECT_EQ(s.socket, -1);
    EXPECT_EQ(Stream_GetState(&s), NET_STREAM_CLOSED);
    EXPECT_EQ(Stream_GetRemote(&s).address, 0u);
    EXPECT_EQ(Stream_GetLocal(&s).port, 0);
    EXPECT_EQ(Stream_GetErrorCode(&s), 0u);
    EXPECT_STREQ(Stream_GetErrorText(&s), "");
    EXPECT_STREQ(Stream_GetWinSockErrorName(&s), "zq unknown");
}

TEST_F(NetStream, ConnectAcceptAndTransferBothWays) {
    NET_STREAM client;
    NET_STREAM server;
    Pair(&client, &server);
    EXPECT_EQ(Stream_GetState(&client), NET_STREAM_CONNECTED);
    EXPECT_EQ(Stream_GetRemote(&client).address, kLoopback);
    EXPECT_NE(Stream_GetLocal(&client).port, 0);
    // Both ends describe one connection: the port the server sees as remote is the client's local
    // port.
    EXPECT_EQ(Stream_GetRemote(&server).port, Stream_GetLocal(&client).port);
    EXPECT_EQ(std::string(Stream_GetEndpointText(&server)),
              "127.0.0.1:" + std::to_string(Stream_GetLocal(&client).port));
    // Starts at 0, so a 1 can only come from the socket.
    uint32_t noDelay = 0;
    int32_t length = sizeof(noDelay);
    ASSERT_EQ(Os_NetGetSockOpt(server.socket, OS_IPPROTO_TCP, OS_TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_EQ(noDelay, 1u) << "an accepted stream sends without coalescing";

    // Larger than the socket buffers, so both sides take several steps.
    std::vector<uint8_t> out(3 * 1024 * 1024 + 17);
    for (size_t i = 0; i < out.size(); ++i) {
        // i * 7 alone repeats every 256 bytes. The shifted term adds 1 for each 2048-byte block,
        // so byte 2048 is 1 where byte 0 is 0, and a block received in the wrong place shows up in
        // the comparison.
        out[i] = static_cast<uint8_t>(i * 7u + (i >> 11));
    }
    std::vector<uint8_t> in(out.size());
    int32_t sent = -1;
    // The data does not fit in the socket buffers, so sending it on this thread would block before
    // anything was received.
    std::thread t([&] {
        sent = Stream_SendAll(&client, out.data(), static_cast<uint32_t>(out.size()), nullptr, nullptr);
    });
    EXPECT_EQ(Stream_ReceiveAll(&server, in.data(), static_cast<uint32_t>(in.size()), nullptr, nullptr),
              NET_OK);
    t.join();
    EXPECT_EQ(sent, NET_OK);
    EXPECT_EQ(in, out);

    ASSERT_EQ(Stream_SendAll(&server, "pong", 4, nullptr, nullptr), NET_OK);
    // Stream_BytesAvailable reports only what has already arrived, so the test first waits for the
    // reply to come in.
    ASSERT_EQ(Os_NetWaitReadable(client.socket, kHangMs), 1);
    uint32_t available = 0;
    EXPECT_EQ(Stream_BytesAvailable(&client, &available), NET_OK);
    EXPECT_EQ(available, 4u);
    char got[4];
    EXPECT_EQ(Stream_ReceiveAll(&client, got, 4, nullptr, nullptr), NET_OK);
    EXPECT_EQ(std::memcmp(got, "pong", 4), 0);
    EXPECT_EQ(Stream_Disconnect(&client), NET_OK);
    EXPECT_EQ(Stream_GetState(&client), NET_STREAM_CLOSED);
    EXPECT_EQ(client.socket, -1);
    Stream_Close(&server);
}

TEST_F(NetStream, ConnectingAConnectedStreamLeavesItAlone) {
    NET_STREAM client;
    NET_STREAM server;
    Pair(&client, &server);
    const int32_t socket = client.socket;
    // The state is checked before anything else, so port 1 is never tried and the existing socket
    // is kept. The byte sent below proves that the link still works.
    EXPECT_EQ(Stream_Connect(&client, 1, kLoopback, 1), NET_WRONG_STATE);
    EXPECT_STREQ(Stream_GetErrorText(&client), "stream is already connected");
    EXPECT_EQ(Stream_GetErrorCode(&client), Hash_Narrow("stream is already connected"));
    EXPECT_EQ(client.socket, socket);
    EXPECT_EQ(Stream_SendAll(&client, "x", 1, nullptr, nullptr), NET_OK);
    char c = 0;
    EXPECT_EQ(Stream_ReceiveAll(&server, &c, 1, nullptr, nullptr), NET_OK);
    EXPECT_EQ(c, 'x');
    Stream_Close(&client);
    Stream_Close(&server);
}

TEST_F(NetStream, ClosedStreamRefusesTransfersButAnEmptySendAllSucceeds) {
    NET_STREAM s;
    Stream_Init(&s);
    // A nonzero start shows that even a refused send sets the count to 0.
    uint32_t sent = 99;
    EXPECT_EQ(Stream_Send(&s, "x", 1, &sent), NET_WRONG_STATE);
    EXPECT_EQ(sent, 0u);
    EXPECT_STREQ(Stream_GetErrorText(&s), "stream is not connected");
    EXPECT_EQ(Stream_Disconnect(&s), NET_WRONG_STATE);
    // Clears the error left by the refused calls; otherwise the empty error text below would prove
    // nothing about the empty send.
    Stream_Init(&s);
    EXPECT_EQ(Stream_SendAll(&s, "x", 0, nullptr, nullptr), NET_OK) << "0 bytes: no send at all";
    EXPECT_STREQ(Stream_GetErrorText(&s), "");
    char buffer[4];
    EXPECT_EQ(Stream_ReceiveAll(&s, buffer, 4, nullptr, nullptr), NET_WRONG_STATE)
        << "nothing received must not read as success";
}

TEST_F(NetStream, PeerCloseEndsTheStreamOnTheNextReceive) {
    NET_STREAM client;
    NET_STREAM server;
    Pair(&client, &server);
    // Bounds the receive, so a close that never arrives fails the test and does not hang it.
    ASSERT_EQ(Stream_SetReceiveTimeout(&client, kHangMs), NET_OK);
    ASSERT_EQ(Stream_Disconnect(&server), NET_OK);
    char c;
    uint32_t received = 7;
    // The peer's close is noticed only by receiving. The client then closes its own socket too, so
    // no separate disconnect is needed.
    EXPECT_EQ(Stream_Receive(&client, &c, 1, &received), NET_DISCONNECTED);
    EXPECT_EQ(received, 0u);
    EXPECT_STREQ(Stream_GetErrorText(&client), "remote machine disconnected");
    EXPECT_EQ(Stream_GetState(&client), NET_STREAM_CLOSED);
    EXPECT_EQ(client.socket, -1);
}

TEST_F(NetStream, RefusedConnectClosesWhatItMade) {
    // Bound but not listening: refused, and the port stays ours until the connect is done.
    NET_STREAM listener;
    const uint16_t port = Listen(&listener);
    NET_STREAM s;
    Stream_Init(&s);
    EXPECT_EQ(Stream_Connect(&s, 1, kLoopback, port), NET_CONNECT_FAILED);
    Stream_Close(&listener);
    EXPECT_STREQ(Stream_GetErrorText(&s), "connect failed");
    // The socket is already closed by now, so the code of the failed connect has to survive that
    // close.
    EXPECT_EQ(Stream_GetWinSockError(&s), OS_WSAECONNREFUSED);
    EXPECT_STREQ(Stream_GetWinSockErrorName(&s), "WSAECONNREFUSED");
    EXPECT_EQ(s.socket, -1);
    EXPECT_EQ(Stream_GetState(&s), NET_STREAM_CLOSED);
}

TEST_F(NetStream, BindingATakenPortFails) {
    NET_STREAM first;
    const uint16_t port = Listen(&first);
    NET_STREAM client;
    Stream_Init(&client);
    int32_t connected = -1;
    std::thread t([&] { connected = ConnectToListener(&client, port, &first); });
    NET_STREAM accepted;
    Stream_Init(&accepted);
    // The result is kept and asserted only after the join: an ASSERT that returned here would
    // destroy a joinable thread, which terminates the process.
    const int32_t accept = Stream_Accept(&first, &accepted);  // now listening
    t.join();
    ASSERT_EQ(accept, NET_OK);
    ASSERT_EQ(connected, NET_OK);
    NET_STREAM second;
    Stream_Init(&second);
    EXPECT_EQ(Stream_Bind(&second, port), NET_BIND_FAILED);
    EXPECT_STREQ(Stream_GetWinSockErrorName(&second), "WSAEADDRINUSE");
    EXPECT_EQ(second.socket, -1);
    NET_STREAM busy;
    Stream_Init(&busy);
    // Set by hand to look connected. Socket 1 is made up, so the accept has to refuse on the state
    // alone and `busy` must not be closed afterwards. The error is stored in the listener, not in
    // `busy`.
    busy.state = NET_STREAM_CONNECTED;
    busy.socket = 1;
    EXPECT_EQ(Stream_Accept(&first, &busy), NET_WRONG_STATE) << "the client must be closed";
    EXPECT_STREQ(Stream_GetErrorText(&first), "stream is already connected");
    Stream_Close(&client);
    Stream_Close(&accepted);
    EXPECT_EQ(Stream_Disconnect(&first), NET_OK) << "a listener disconnects cleanly";
}

TEST_F(NetStream, SendAfterShutdownIsUnusableAndDisconnects) {
    NET_STREAM client;
    NET_STREAM server;
    Pair(&client, &server);
    ASSERT_EQ(Stream_Shutdown(&client), NET_OK);
    EXPECT_EQ(Stream_GetState(&client), NET_STREAM_CONNECTED) << "shut down, not closed";
    uint32_t sent = 0;
    // Shutting down leaves the state connected, so the send passes the state check and fails at
    // the socket. That failure is what closes the stream.
    EXPECT_EQ(Stream_Send(&client, "x", 1, &sent), NET_WINSOCK_FAILED);
    EXPECT_STREQ(Stream_GetErrorText(&client), "unknown error");
    EXPECT_STREQ(Stream_GetWinSockErrorName(&client), "WSAESHUTDOWN");
    EXPECT_EQ(Stream_GetState(&client), NET_STREAM_CLOSED);
    Stream_Close(&server);
}

// `user` points to the caller's call counter. The first call returns 0 to go on; from the second
// on it returns 1, which ends the transfer.
int32_t AbortAfterTwo(void* user) {
    int32_t* calls = static_cast<int32_t*>(user);
    return ++*calls >= 2 ? 1 : 0;
}

// A shutdown that fails for any reason but a missing connection is a WinSock failure, and
// the socket it could not shut is closed.
TEST_F(NetStream, FailedShutdownReportsTheWinSockErrorAndCloses) {
    NET_STREAM stream;
    Stream_Init(&stream);
    stream.socket = 0x7FFF0;  // names no open socket
    // Claiming to be connected gets the call past the state check, so the failure comes from the
    // socket layer and not as NET_WRONG_STATE.
    stream.state = NET_STREAM_CONNECTED;
    EXPECT_EQ(Stream_Shutdown(&stream), NET_WINSOCK_FAILED);
    EXPECT_STREQ(Stream_GetErrorText(&stream), "unknown error");
    EXPECT_STREQ(Stream_GetWinSockErrorName(&stream), "WSAENOTSOCK");
    EXPECT_EQ(stream.socket, OS_INVALID_SOCKET);
    EXPECT_EQ(Stream_GetState(&stream), NET_STREAM_CLOSED);
}

TEST_F(NetStream, TimedOutReceiveStaysConnectedAndTheAbortCallbackEndsTheWait) {
    NET_STREAM client;
    NET_STREAM server;
    Pair(&client, &server);
    ASSERT_EQ(Stream_SetReceiveTimeout(&client, 20), NET_OK);
    char c;
    EXPECT_EQ(Stream_Receive(&client, &c, 1, nullptr), NET_WINSOCK_FAILED);
    EXPECT_STREQ(Stream_GetWinSockErrorName(&client), "WSAETIMEDOUT");
    EXPECT_EQ(Stream_GetState(&client), NET_STREAM_CONNECTED) << "a time-out is not fatal";
    ASSERT_EQ(Stream_SendAll(&server, "abc", 3, nullptr, nullptr), NET_OK);
    // The first step must find the bytes, the second the time-out.
    ASSERT_EQ(Os_NetWaitReadable(client.socket, kHangMs), 1);
    char buffer[8] = {};
    int32_t calls = 0;
    // The first step takes 3 of the 8 bytes and the callback returns 0. The second runs into the
    // 20 ms time-out, after which the callback returns 1. The time-out alone does not end the
    // transfer, and the bytes already received stay in the buffer.
    EXPECT_EQ(Stream_ReceiveAll(&client, buffer, 8, AbortAfterTwo, &calls), NET_ABORTED);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(std::memcmp(buffer, "abc", 3), 0);
    Stream_Close(&client);
    Stream_Close(&server);
}

TEST_F(NetStream, DatagramStreamSendsToAndReceivesFrom) {
    OS_SOCKET peer = Os_NetSocket(OS_AF_INET, OS_SOCK_DGRAM, OS_IPPROTO_UDP);
    OS_NET_ENDPOINT at = {kLoopback, 0, 0};
    ASSERT_EQ(Os_NetBind(peer, &at), 0);
    // The bind asked for port 0, so the real port has to be read back before the stream can be
    // aimed at it.
    ASSERT_EQ(Os_NetGetSockName(peer, &at), 0);
    NET_STREAM s;
    Stream_Init(&s);
    // The second argument chooses the kind of socket: 0 makes a datagram stream here, where the
    // other tests pass 1 for a connection.
    ASSERT_EQ(Stream_Connect(&s, 0, kLoopback, at.port), NET_OK);
    EXPECT_EQ(Stream_SetBroadcast(&s, 1), NET_OK);
    EXPECT_EQ(Stream_SendToAll(&s, "dgram", 5, kLoopback, at.port, nullptr, nullptr), NET_OK);
    char got[8] = {};
    OS_NET_ENDPOINT from;
    ASSERT_EQ(Os_NetWaitReadable(peer, kHangMs), 1);
    ASSERT_EQ(Os_NetRecvFrom(peer, got, sizeof(got), &from), 5);
    EXPECT_EQ(std::memcmp(got, "dgram", 5), 0);
    // `from` was filled in by the receive above, so the answer goes to whatever port the stream
    // sends from.
    ASSERT_EQ(Os_NetSendTo(peer, "back", 4, &from), 4);
    ASSERT_EQ(Stream_SetReceiveTimeout(&s, kHangMs), NET_OK);
    char reply[4];
    NET_ADDRESS replyFrom = {0, 0, 0};
    EXPECT_EQ(Stream_ReceiveFromAll(&s, reply, 4, &replyFrom, nullptr, nullptr), NET_OK);
    EXPECT_EQ(std::memcmp(reply, "back", 4), 0);
    // Starts at 0 and has to be filled with the sender's port by the receive.
    EXPECT_EQ(replyFrom.port, at.port);
    Stream_Close(&s);
    // The peer is a plain socket and not a NET_STREAM, so it is closed directly.
    Os_NetCloseSocket(peer);
}

}  // namespace
