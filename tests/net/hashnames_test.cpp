/*
 * Checks the byte-swapping text copy and the cache that turns name hashes into text. The fixture
 * runs a debug server on loopback, connects the shared client to it and empties the cache, so a
 * lookup travels from cache to link to server and back. Tests register names with SetName, look
 * them up and compare the server's lookup count, which tells a cached answer from a fetched one.
 * The server must be started before its port is read, and the client is disconnected before the
 * server stops.
 */
#include "net/hashnames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "debug_server.h"
#include "net/debugclient.h"

namespace {

const uint32_t kLoopback = 0x7F000001u;

// Copies each char into one 16-bit unit without decoding, so it is right for ASCII only, which is
// what the names here use.
std::u16string Wide(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// Building a u16string from null is undefined, so a missing name becomes a marker text and the
// comparison fails with something readable.
std::u16string OrEmpty(const char16_t* text) {
    return text != nullptr ? std::u16string(text) : std::u16string(u"<none>");
}

TEST(StrSwapCopy16, ExchangesBytesUpToTheFirstZeroUnit) {
    struct CASE {
        std::u16string source;
        std::u16string expected;
    };
    // 0x4100 swaps to 0x0041, which is 'A'. 0x00FF has one zero byte and must not end the text:
    // only a whole zero unit does.
    const CASE cases[] = {
        {u"\u4100\u4200", u"AB"},
        {u"", u""},
        {u"\u1234\u00FF\uFFFF", u"\u3412\uFF00\uFFFF"},
    };
    for (const CASE& c : cases) {
        char16_t out[8];
        EXPECT_EQ(Str_SwapCopy16(out, c.source.c_str()), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(std::u16string(out), c.expected);
    }
    char16_t inPlace[] = u"\u4800\u6900";
    EXPECT_EQ(Str_SwapCopy16(inPlace, inPlace), 2);
    EXPECT_EQ(std::u16string(inPlace), u"Hi");
}

TEST(HashNamesWithoutLink, EveryLookupGivesNothing) {
    // The client is shared, so a link left by an earlier test has to be dropped first.
    DebugClient_Disconnect(DebugClient_Get());
    HASH_NAME_CACHE* cache = HashNames_Get();
    // With a link, hash 0 reads "(null)"; without one it gives a null pointer, so the missing link
    // takes precedence.
    EXPECT_EQ(HashNames_Lookup(cache, 0), nullptr) << "the hash 0 included";
    EXPECT_EQ(HashNames_Lookup(cache, Hash_Narrow("BALL")), nullptr);
}

class HashNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        client = DebugClient_Get();
        client->Run();
        DebugClient_SetServer(client, kLoopback, server.Port());
        // The server answers at once; only a hang should run this out.
        client->replyWaitMs = 10000;
        cache = HashNames_Get();
        // After a reset with 0 the cache takes its size from Debug_GetNameCacheLimit(), as the
        // cache test below checks.
        HashNames_Reset(cache, 0);
        ASSERT_EQ(DebugClient_Connect(client), 1);
    }
    void TearDown() override {
        DebugClient_Disconnect(client);
        // Undoes the tiny sizes some tests set, since the same cache serves the next test.
        HashNames_Reset(cache, 0);
        server.Stop();
    }

    ZQDEBUGCLIENT* client = nullptr;
    HASH_NAME_CACHE* cache = nullptr;
    // googletest builds a new fixture for each test, so the server's counters start afresh, while
    // client and cache outlive it.
    TEST_DEBUG_SERVER server;
};

TEST_F(HashNames, HashZeroIsNullWithoutAsking) {
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, 0)), u"(null)");
    EXPECT_EQ(server.lookups.load(), 0);
}

TEST_F(HashNames, NamesComeFromTheServerOnceAndThenFromTheCache) {
    const NAME_HASH ball = Hash_Narrow("BALL");
    server.SetName(ball, u"BALL");
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, ball)), u"BALL");
    EXPECT_EQ(server.lookups.load(), 1);
    EXPECT_EQ(server.lastCapacity.load(), HASH_NAMES_FETCH_CAPACITY);
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, ball)), u"BALL");
    EXPECT_EQ(server.lookups.load(), 1) << "the second lookup is answered from the cache";
    EXPECT_EQ(cache->size, Debug_GetNameCacheLimit());
}

TEST_F(HashNames, UnknownNamesGiveNothingAndAreAskedForAgain) {
    const NAME_HASH unknown = 0x12345678u;
    EXPECT_EQ(HashNames_Lookup(cache, unknown), nullptr);
    // A failed lookup is not remembered: the second one raises the server's count to 2.
    EXPECT_EQ(HashNames_Lookup(cache, unknown), nullptr);
    EXPECT_EQ(server.lookups.load(), 2);
    char16_t out[16] = {u'x'};
    EXPECT_EQ(HashNames_Fetch(out, unknown, 16), 0);
    EXPECT_EQ(out[0], 0) << "a failed fetch leaves an empty text";
}

TEST_F(HashNames, FetchTerminatesWithinTheCapacity) {
    const NAME_HASH h = Hash_Narrow("LONG");
    server.SetName(h, u"ABCDEFGHIJ");
    // Six units, though the fetch is told four: "ABC" and its end fill units 0 to 3, and unit 4
    // must keep its '#'.
    char16_t out[6];
    for (char16_t& c : out) {
        c = u'#';
    }
    ASSERT_EQ(HashNames_Fetch(out, h, 4), 1);
    EXPECT_EQ(std::u16string(out), u"ABC");
    EXPECT_EQ(out[4], u'#') << "nothing past the capacity";
}

TEST_F(HashNames, LoopbackServerTurnsADumpOfHashesIntoNames) {
    const char* names[] = {"TXTR", "SCNE", "global.iff"};
    for (const char* n : names) {
        server.SetName(Hash_Narrow(n), Wide(n));
    }
    const NAME_HASH dumped[] = {Hash_Narrow("TXTR"), Hash_Narrow("SCNE"), 0xDEADBEEFu,
                                Hash_Narrow("global.iff")};
    std::u16string dump;
    for (NAME_HASH h : dumped) {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "0x%08X", h);
        dump += Wide(hex);
        // The name is copied into the dump at once, because a later lookup may pack the cache and
        // move the text.
        if (const char16_t* name = HashNames_Lookup(cache, h)) {
            dump += u" " + std::u16string(name);
        }
        dump += u"\n";
    }
    char expected[256];
    std::snprintf(expected, sizeof(expected), "0x%08X TXTR\n0x%08X SCNE\n0xDEADBEEF\n0x%08X global.iff\n",
                  Hash_Narrow("TXTR"), Hash_Narrow("SCNE"), Hash_Narrow("global.iff"));
    EXPECT_EQ(dump, Wide(expected));
}

TEST_F(HashNames, FullCacheEvictsTheLeastRecentlyLookedUpFirst) {
    // Each entry: a 20-byte node and a nine-character name with its end, 40 bytes: five fit.
    HashNames_Reset(cache, 200);
    std::vector<NAME_HASH> hashes;
    for (int i = 0; i < 7; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "NAME_%04d", i);
        hashes.push_back(Hash_Narrow(name));
        server.SetName(hashes.back(), Wide(name));
    }
    auto name = [](int i) {
        char n[16];
        std::snprintf(n, sizeof(n), "NAME_%04d", i);
        return Wide(n);
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, hashes[i])), name(i));
    }
    EXPECT_EQ(server.lookups.load(), 5);
    EXPECT_EQ(cache->stringTop, cache->nodeTop) << "exactly full";
    // Looking up 0 again makes the order, oldest first, 1, 2, 3, 4, 0. The two new names therefore
    // push out 1 and 2, not 0.
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, hashes[0])), name(0));  // 0 is now the newest
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, hashes[5])), name(5));  // evicts 1
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, hashes[6])), name(6));  // evicts 2
    EXPECT_EQ(server.lookups.load(), 7);
    // The survivors moved when the cache was packed; they still read right.
    for (int i : {0, 3, 4, 5, 6}) {
        EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, hashes[i])), name(i)) << i;
    }
    EXPECT_EQ(server.lookups.load(), 7) << "the survivors are all cached";
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, hashes[1])), name(1));
    EXPECT_EQ(server.lookups.load(), 8) << "an evicted name is asked for again";
}

TEST_F(HashNames, NameLargerThanTheWholeCacheIsNullAndEvictsNothing) {
    HashNames_Reset(cache, 64);
    const NAME_HASH small = Hash_Narrow("S");
    const NAME_HASH big = Hash_Narrow("BIG");
    server.SetName(small, u"S");
    server.SetName(big, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, small)), u"S");
    // The node and 27 units need 20 + 54 = 74 bytes, more than 64. The name is still fetched, so
    // the count reaches 2, but the result is the text "(null)" and "S" stays cached.
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, big)), u"(null)");
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, small)), u"S");
    EXPECT_EQ(server.lookups.load(), 2);
}

TEST_F(HashNames, ManyNamesThroughASmallCacheStayCorrect) {
    HashNames_Reset(cache, 512);
    std::vector<std::u16string> names;
    for (int i = 0; i < 200; ++i) {
        char n[48];
        // The suffix is 0 to 22 letters long, so entries differ in size and evictions leave uneven
        // gaps to pack.
        std::snprintf(n, sizeof(n), "n%d_%.*s", i, i % 23, "abcdefghijklmnopqrstuvwxyz");
        names.push_back(Wide(n));
        server.SetName(Hash_Narrow(n), names.back());
    }
    for (int round = 0; round < 3; ++round) {
        // The rounds step by 1, 2 and 3, which varies the order in which names are reused and
        // evicted.
        for (int i = 0; i < 200; i += 1 + round) {
            char n[48];
            std::snprintf(n, sizeof(n), "n%d_%.*s", i, i % 23, "abcdefghijklmnopqrstuvwxyz");
            ASSERT_EQ(OrEmpty(HashNames_Lookup(cache, Hash_Narrow(n))), names[i]) << i;
        }
    }
}

TEST_F(HashNames, ServerGoingAwayEndsTheLookupsWithoutHanging) {
    const NAME_HASH ball = Hash_Narrow("BALL");
    const NAME_HASH cone = Hash_Narrow("CONE");
    server.SetName(ball, u"BALL");
    server.SetName(cone, u"CONE");
    EXPECT_EQ(OrEmpty(HashNames_Lookup(cache, ball)), u"BALL");
    server.Stop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HashNames_Lookup(cache, cone), nullptr);
    EXPECT_EQ(DebugClient_IsConnected(client), 0);
    EXPECT_EQ(HashNames_Lookup(cache, ball), nullptr) << "no link: nothing, cached or not";
    // Two seconds is far below the 10000 ms reply wait, so a lookup that sat out that wait would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
