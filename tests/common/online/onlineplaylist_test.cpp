// The server playlist: loaded from an archive in memory through its own device, a random matchup
// in either order, a second archive replacing the whole table, bad tables refused.
#include "common/code/online/onlineplaylist.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/online/crypto.h"
#include "core/hash.h"
#include "core/random.h"
#include "file/file.h"
#include "tests/common/online/online_fixture.h"
#include "tools/online/onlinewriter.h"
#include "zqresource/resource.h"

namespace {

// Loads playlist archives built by the writer into the one global table and checks what is then
// drawn from it. Each test starts with an empty table and a mounted device; Load hands over the
// archive's bytes, and the table, digest and random pairs are read back through the Playlist
// calls. Two tests need no fixture: one ties the hash constants to their names, the other checks
// the MD5 code that the digest rests on.
class PlaylistTest : public OnlineResourceTest {
protected:
    // The base comes first because mounting registers a handler with the global resource context.
    // The reset clears whatever table an earlier test left.
    void SetUp() override
    {
        OnlineResourceTest::SetUp();
        Rand_GlobalSeed(0x5EED);  // the draws' own sequence, whatever ran before
        Playlist_Reset();
        Playlist_Mount();
    }
    // Undoes the setup in reverse, so the device and handler are gone before the base takes its
    // own state down.
    void TearDown() override
    {
        Playlist_Unmount();
        Playlist_Reset();
        OnlineResourceTest::TearDown();
    }
    // The bytes need to live only for the call: some tests pass a temporary archive that is
    // destroyed right after it.
    static void Load(const std::vector<uint8_t>& archive)
    {
        Playlist_LoadFromMemory(archive.data(), static_cast<uint32_t>(archive.size()));
    }
};

TEST(PlaylistNames, TheDeviceFileAndPackageHashesAreTheirNames)
{
    // The constants are stored as numbers, so a changed name must be matched by a changed constant
    // or this fails.
    EXPECT_EQ(Hash_Wide(u"playlist:"), PLAYLIST_DEVICE_NAME);
    EXPECT_EQ(Hash_Wide(u"serverplaylist.iff"), PLAYLIST_FILE_NAME);
    EXPECT_EQ(Hash_Narrow("ONLINEPLAYLIST"), PLAYLIST_PACKAGE);
}

TEST_F(PlaylistTest, AOneEntryTableYieldsItsPairInEitherOrderAboutEvenly)
{
    const std::vector<uint8_t> archive = OnlineWriter_PlaylistArchive({{0x107, 0x20C}});
    Load(archive);
    ASSERT_EQ(Playlist_GetTable()->count, 1u);
    uint8_t digest[CRYPTO_MD5_DIGEST_SIZE];
    Crypto_Md5Digest(archive.data(), static_cast<uint32_t>(archive.size()), digest);
    EXPECT_EQ(std::memcmp(Playlist_GetDigest(), digest, sizeof digest), 0) << "the archive's digest is kept";
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), PLAYLIST_PACKAGE), nullptr) << "the archive is dropped at once";
    int32_t straight = 0, swapped = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        const PLAYLIST_ENTRY* pair = Playlist_PickRandom();
        ASSERT_NE(pair, nullptr);
        if (pair->first == 0x107 && pair->second == 0x20C) ++straight;
        else if (pair->first == 0x20C && pair->second == 0x107) ++swapped;
    }
    EXPECT_EQ(straight + swapped, 2000) << "every draw is the one matchup";
    // An even split of 2000 draws gives about 1000 each way with a standard deviation of about 22,
    // so 850 lies more than six deviations below the middle.
    EXPECT_GT(straight, 850);
    EXPECT_GT(swapped, 850);
}

TEST_F(PlaylistTest, ASecondArchiveReplacesTheWholeTableAndEveryEntryIsDrawn)
{
    // Three entries go in first so that the shorter second table has something to overwrite: entry
    // 2 held 5 and must read 0 afterwards.
    Load(OnlineWriter_PlaylistArchive({{1, 2}, {3, 4}, {5, 6}}));
    Load(OnlineWriter_PlaylistArchive({{7, 8}, {9, 10}}));
    ASSERT_EQ(Playlist_GetTable()->count, 2u);
    EXPECT_EQ(Playlist_GetEntry(1)->first, 9u);
    EXPECT_EQ(Playlist_GetEntry(2)->first, 0u) << "entries beyond the new count are replaced too";
    bool seen[2] = {};
    for (int32_t i = 0; i < 200; ++i) {
        const PLAYLIST_ENTRY* p = Playlist_PickRandom();
        // A pair may come swapped, so its lower id names the matchup: both 7, 8 and 8, 7 give 7.
        const uint32_t low = p->first < p->second ? p->first : p->second;
        ASSERT_TRUE(low == 7 || low == 9) << low;
        // The comparison is the index: 7 marks seen[0] and 9 marks seen[1].
        seen[low == 9] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(PlaylistTest, AnEmptyTableDrawsNoPair)
{
    EXPECT_EQ(Playlist_GetTable()->count, 0u);
    EXPECT_EQ(Playlist_PickRandom(), nullptr) << "the caller keeps its teams";
}

TEST_F(PlaylistTest, BadTablesAreRefusedAndLeaveTheTableAsItWas)
{
    // A good table goes in first, so that a refused load can be told from one that emptied or
    // changed it.
    Load(OnlineWriter_PlaylistArchive({{1, 2}}));
    struct CASE {
        const char* what;
        std::vector<uint8_t> archive;
    };
    std::vector<uint8_t> shortBlock = OnlineWriter_PlaylistBlock({{3, 4}});
    shortBlock.resize(100);
    const CASE cases[] = {
        {"count 0", OnlineWriter_PlaylistArchive({{3, 4}}, 0)},
        {"count past the table", OnlineWriter_PlaylistArchive({{3, 4}}, PLAYLIST_CAPACITY + 1)},
        {"a huge count", OnlineWriter_PlaylistArchive({{3, 4}}, 0xFFFFFFFFu)},
        {"a block shorter than the table", OnlineWriter_PlaylistArchiveOf(shortBlock)},
        {"not an archive", std::vector<uint8_t>(64, 0x5A)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run one after another on the same table, so the pair 1, 2 has to outlast all
        // of them.
        Load(c.archive);
        EXPECT_EQ(Playlist_GetTable()->count, 1u);
        EXPECT_EQ(Playlist_GetEntry(0)->first, 1u);
        EXPECT_EQ(Playlist_GetEntry(0)->second, 2u);
    }
}

TEST_F(PlaylistTest, UnmountTakesTheDeviceAndTheHandlerAway)
{
    // Both are looked up before the unmount, so that the null results after it show a removal.
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, PLAYLIST_RESOURCE_TYPE), nullptr);
    EXPECT_NE(File_FindDevice(PLAYLIST_DEVICE_NAME), nullptr);
    // TearDown unmounts again after this test, so the call has to bear being repeated.
    Playlist_Unmount();
    EXPECT_EQ(ResourceHandler_Find(&Resource_GetGlobal()->handlers, PLAYLIST_RESOURCE_TYPE), nullptr);
    EXPECT_EQ(File_FindDevice(PLAYLIST_DEVICE_NAME), nullptr);
    const std::vector<uint8_t> archive = OnlineWriter_PlaylistArchive({{1, 2}});
    Load(archive);
    EXPECT_EQ(Playlist_GetTable()->count, 0u) << "nothing loads without the device";
}

TEST(Crypto, Md5DigestsOfKnownTexts)
{
    struct CASE {
        const char* text;
        const char* digest;
    };
    // The lengths are spread around MD5's 64-byte block, whose last 8 bytes hold the length: 0, 3
    // and 43 bytes fit in one block with their padding, 56 need a second, and 80 fill one block
    // and leave 16 for the tail.
    const CASE cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // 56 bytes: the length no longer fits the tail's block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const CASE& c : cases) {
        uint8_t d[CRYPTO_MD5_DIGEST_SIZE];
        Crypto_Md5Digest(c.text, static_cast<uint32_t>(std::strlen(c.text)), d);
        // Holds 32 digits and the terminator. Each step writes two digits and a null that the next
        // step overwrites.
        char hex[33];
        for (int32_t i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[i]);
        EXPECT_STREQ(hex, c.digest) << c.text;
    }
}

}  // namespace
