// The avatar index: loaded at start-up from the folder and read in place; references name items
// through their category's list; queries before the load, references outside the index and
// bad index archives answer nothing.
#include "common/code/online/onlineavatar.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/common/online/online_fixture.h"
#include "tools/online/onlinewriter.h"
#include "zqresource/resource.h"

namespace {

// Builds avatar index archives in memory, loads them through the resource system and checks what
// the lookups answer. A test saves an archive under the name the index loads, starts the index,
// waits for the loader to go idle and then asks by packed set, category and item. The index is
// global state, so teardown shuts it down before the base fixture unmounts the folder, and tests
// that load several archives in turn rely on a shutdown or a fresh start between them.
class AvatarTest : public OnlineResourceTest {
protected:
    void TearDown() override
    {
        AvatarIndex_Shutdown();
        OnlineResourceTest::TearDown();
    }
    void LoadIndex(const std::vector<uint8_t>& archive)
    {
        Save("onlineavatarindex.iff", archive);
        AvatarIndex_Init();
        // Starting the index only begins the load. Until it is done the queries answer nothing, so
        // the wait has to come before any of them.
        Loading_WaitIdle(Loading_GetManager());
    }
    static AVATAR_RECORD Record(uint32_t set, uint32_t category, uint32_t item)
    {
        // All other fields stay zero, so a lookup can depend on the reference alone.
        AVATAR_RECORD r{};
        r.reference = Avatar_MakeReference(set, category, item);
        return r;
    }
};

// The sample index's runs: 4 3 2 | 3 5 2 | 2 2 3, so the starts are 0 4 7 | 9 12 17 | 19 21 23 of 26.
TEST_F(AvatarTest, AReferenceNamesTheItemOfItsCategorysListInItsSet)
{
    LoadIndex(OnlineWriter_AvatarIndexArchive(OnlineWriter_SampleAvatarSpec()));
    ASSERT_NE(AvatarIndex_Get(), nullptr);
    EXPECT_EQ(AvatarIndex_GetFirstWord(), OnlineWriter_SampleAvatarSpec().header);
    // Category 3 draws from list 0: set 1, item 2 is item start(1, 0) + 2 = 11.
    const AVATAR_RECORD r = Record(1, 3, 2);
    const AVATAR_ITEM* item = AvatarIndex_GetItem(&r);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->word0, 11u);
    EXPECT_EQ(item->texture, OnlineWriter_AvatarItemTexture(3, 2));
    // Starts at 1 so that a call which writes nothing is noticed.
    NAME_HASH texture = 1;
    EXPECT_EQ(*AvatarIndex_GetItemTexture(&texture, &r), OnlineWriter_AvatarItemTexture(3, 2));
    EXPECT_EQ(AvatarIndex_GetCategory(3)->iconTexture, OnlineWriter_AvatarCategoryIcon(3));

    struct COUNT {
        uint32_t list, set, items;
    };
    // A run's length is the next run's start less its own. The last run, list 2 of set 2, has no
    // next start and uses the total, 26 - 23 = 3; list 1 of set 1 gives 17 - 12 = 5.
    const COUNT counts[] = {{2, 2, 26 - 23}, {2, 0, 9 - 7}, {0, 1, 3}, {1, 1, 5}, {0, 0, 4}};
    for (const COUNT& c : counts) EXPECT_EQ(AvatarIndex_CountItems(c.list, c.set), c.items) << c.list << "," << c.set;
}

TEST_F(AvatarTest, ReferencesOutsideTheIndexNameNothing)
{
    LoadIndex(OnlineWriter_AvatarIndexArchive(OnlineWriter_SampleAvatarSpec()));
    ASSERT_NE(AvatarIndex_Get(), nullptr);
    struct CASE {
        const char* what;
        uint32_t reference;
    };
    // An item is held to its own run, not just to the whole table. Set 1, list 1 starts at 12 with
    // 5 items, so item 5 would land on 17, a real item that belongs to list 2, and must still be
    // refused.
    const CASE cases[] = {
        {"set 3", Avatar_MakeReference(3, 0, 0)},
        {"set 255", Avatar_MakeReference(255, 0, 0)},
        {"category 40", Avatar_MakeReference(0, 40, 0)},
        {"category 4095", Avatar_MakeReference(0, 0xFFF, 0)},
        {"the item after its run's last", Avatar_MakeReference(1, 4, 5)},  // category 4: list 1, 5 items
        {"item 4095", Avatar_MakeReference(2, 2, 0xFFF)},
    };
    for (const CASE& c : cases) {
        AVATAR_RECORD r{};
        r.reference = c.reference;
        EXPECT_EQ(AvatarIndex_GetItem(&r), nullptr) << c.what;
        NAME_HASH texture = 1;
        EXPECT_EQ(*AvatarIndex_GetItemTexture(&texture, &r), 0u) << c.what;
    }
    const AVATAR_RECORD last = Record(1, 4, 4);
    EXPECT_NE(AvatarIndex_GetItem(&last), nullptr) << "the run's last item is in it";
    // The two calls take their arguments in opposite order: here the list is the second argument,
    // while in the count below the set is.
    EXPECT_EQ(AvatarIndex_GetItemAt(0, 3, 0), nullptr) << "list 3";
    EXPECT_EQ(AvatarIndex_CountItems(0, 3), 0u) << "set 3";
}

TEST_F(AvatarTest, QueriesBeforeTheIndexLoadsAnswerNothing)
{
    // The fixture loads nothing by itself, so this shutdown also runs without an index of this
    // test's own.
    AvatarIndex_Shutdown();
    const AVATAR_RECORD r = Record(0, 0, 0);
    EXPECT_EQ(AvatarIndex_GetCategory(0), nullptr);
    EXPECT_EQ(AvatarIndex_GetItem(&r), nullptr);
    EXPECT_EQ(AvatarIndex_GetItemAt(0, 0, 0), nullptr);
    EXPECT_EQ(AvatarIndex_CountItems(0, 0), 0u);
    EXPECT_EQ(AvatarIndex_GetFirstWord(), 0u);
    NAME_HASH texture = 1;
    EXPECT_EQ(*AvatarIndex_GetItemTexture(&texture, &r), 0u);
    EXPECT_EQ(AvatarIndex_FindItemIcon(&r), nullptr) << "the icon of name hash 0 is none";
    EXPECT_EQ(AvatarIndex_FindCategoryIcon(nullptr), nullptr);
}

TEST_F(AvatarTest, BadIndexArchivesAreRefused)
{
    std::vector<uint8_t> good = OnlineWriter_AvatarIndexBlock(OnlineWriter_SampleAvatarSpec());
    // Returns a copy of the good block with one 32-bit word replaced at a byte offset, so each
    // case has a single fault and the good block stays as it was.
    auto With = [&good](uint32_t at, uint32_t word) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &word, 4);
        return b;
    };
    std::vector<uint8_t> cut = good;
    // The total still says 26 while the block now holds one item fewer.
    cut.resize(good.size() - AVATAR_ITEM_SIZE);
    struct CASE {
        const char* what;
        std::vector<uint8_t> block;
    };
    // The total is at byte 4 and the nine run starts follow from byte 8. Start 3 goes from 9 to
    // 13, past start 4 at 12; start 8 goes from 23 to 27, past the total of 26. Lists are numbered
    // 0 to 2, so list 3 is outside. The 40-byte block ends before the starts do, at 8 + 36 = 44.
    const CASE cases[] = {
        {"a total past the block", With(4, 27)},
        {"a huge total", With(4, 0x10000000u)},
        {"the items cut short", cut},
        {"a run that starts after the next", With(8 + 4 * 3, 13)},
        {"the last run past the total", With(8 + 4 * 8, 27)},
        {"a category of list 3", With(AVATAR_CATEGORY_TABLE + 8 * 5, 3)},
        {"no category table", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LoadIndex(OnlineWriter_AvatarIndexArchiveOf(c.block));
        EXPECT_EQ(AvatarIndex_Get(), nullptr);
        // Clears the refused load, so the next case starts without an index.
        AvatarIndex_Shutdown();
    }
}

TEST_F(AvatarTest, TheLocalAvatarChangesOnlyThroughSetLocal)
{
    AvatarIndex_Init();  // clears the state
    AVATAR_RECORD r = Record(2, 7, 1);
    std::memcpy(r.name, u"Skywalker", sizeof(u"Skywalker"));
    Avatar_SetLocal(&r);
    EXPECT_EQ(Avatar_GetLocal()->reference, r.reference);
    Avatar_SetLocal(nullptr);
    EXPECT_EQ(Avatar_GetLocal()->reference, r.reference) << "no record leaves it unchanged";
    EXPECT_EQ(std::u16string(Avatar_GetName(Avatar_GetLocal())), u"Skywalker");
    EXPECT_EQ(Avatar_Commit(), 1);

    // From an account user record: the reference at byte 144, the name at byte 16 cut to 63 units.
    uint8_t user[160] = {};
    const uint32_t reference = Avatar_MakeReference(1, 2, 3);
    std::memcpy(user + 144, &reference, 4);
    // The 64 units fill bytes 16 to 143, right up to the reference at 144, so the record holds no
    // terminator. The copy must stop at 63 units and write its own zero, since the target record
    // is not initialised.
    for (int32_t i = 0; i < 64; ++i) user[16 + 2 * i] = 'a';
    AVATAR_RECORD built;
    Avatar_FromUserRecord(&built, user);
    EXPECT_EQ(built.reference, reference);
    EXPECT_EQ(std::u16string(built.name).size(), 63u);
}

TEST_F(AvatarTest, ShutdownDropsTheIndexAndUnlinksTheHandler)
{
    LoadIndex(OnlineWriter_AvatarIndexArchive(OnlineWriter_SampleAvatarSpec()));
    // The handler has to be seen linked first, or finding none after the shutdown would prove
    // nothing.
    ASSERT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, AVATARINDEX_RESOURCE_TYPE), nullptr);
    AvatarIndex_Shutdown();
    EXPECT_EQ(AvatarIndex_Get(), nullptr);
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), AVATARINDEX_PACKAGE), nullptr);
    EXPECT_EQ(ResourceHandler_Find(&Resource_GetGlobal()->handlers, AVATARINDEX_RESOURCE_TYPE), nullptr);
    // A start after a start: the first index goes and the second is loaded.
    LoadIndex(OnlineWriter_AvatarIndexArchive(OnlineWriter_SampleAvatarSpec()));
    // No shutdown stands between the two loads, so the second start has to deal with the first
    // index itself.
    LoadIndex(OnlineWriter_AvatarIndexArchive(OnlineWriter_SampleAvatarSpec()));
    EXPECT_NE(AvatarIndex_Get(), nullptr);
}

}  // namespace
