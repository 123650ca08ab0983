/*
 * Checks the content history, a list of at most fifty entries, and the loading of a roster from
 * bytes in memory. The history is one shared list, so the fixture empties it before a test adds,
 * reads, removes, saves or reloads entries. Reads go through a category mask, and the tables that
 * give those masks are checked as well. The roster tests run on the shell fixture: they build a
 * sample archive, hand it to the loader, and then look at the roster image and the chosen teams
 * after both accepted and refused loads.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/contentmanager.h"
#include "common/code/standins/standin.h"
#include "file/file.h"
#include "tests/common/shell/shell_fixture.h"
#include "tools/roster/rosterwriter.h"

namespace {

class ContentHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn_Reset();
        ContentHistory_Reset();
    }
    void TearDown() override { StandIn_Reset(); }
};

TEST_F(ContentHistoryTest, AFiftyFirstEntryDropsTheOldestAndTheCountStaysFifty) {
    // The low id carries the loop number, so the survivors can be told apart. Add returns the
    // count afterwards: i = 0 gives 1, i = 49 gives 50, and i = 50 still gives 50.
    for (uint32_t i = 0; i < 51; ++i) {
        EXPECT_EQ(ContentHistory_Add(1, u"owner", i, 0, 0, 0, u"t", u"d"), i < 50 ? static_cast<int32_t>(i) + 1 : 50);
    }
    EXPECT_EQ(ContentHistory_Count(Content_CategoryFilterMask(CONTENT_CATEGORY_ALL)), 50);
    // With ids 1 to 50 left and the newest at index 0, the id at an index is 50 minus that index.
    EXPECT_EQ(ContentHistory_Get(0xFFFFFFFFu, 0)->idLow, 50u) << "newest first";
    EXPECT_EQ(ContentHistory_Get(0xFFFFFFFFu, 49)->idLow, 1u) << "entry 0, the oldest, fell off";
    EXPECT_EQ(ContentHistory_Get(0xFFFFFFFFu, 50), nullptr);
}

TEST_F(ContentHistoryTest, TheSameIdTwiceIsTwoEntriesAndRemoveByIdTakesTheFirst) {
    ContentHistory_Add(0, nullptr, 7, 9, 0, 0, nullptr, nullptr);
    // Both entries have the id pair 7, 9 and differ only in category, so the category shows which
    // one a removal took.
    ContentHistory_Add(3, nullptr, 7, 9, 0, 0, nullptr, nullptr);
    EXPECT_EQ(ContentHistory_Count(0xFFFFFFFFu), 2);
    const uint32_t id[2] = {7, 9};
    EXPECT_EQ(ContentHistory_RemoveById(id), 1);
    EXPECT_EQ(ContentHistory_Get(0xFFFFFFFFu, 0)->category, 0) << "the newer (first) entry went";
    const uint32_t other[2] = {7, 10};
    // Both halves of the id must match. The removals return the count that is left, so a miss
    // gives the unchanged 1 and a removal from the empty list gives 0.
    EXPECT_EQ(ContentHistory_RemoveById(other), 1);
    EXPECT_EQ(ContentHistory_RemoveAt(5), 1) << "an index past the end changes nothing";
    EXPECT_EQ(ContentHistory_RemoveAt(0), 0);
    EXPECT_EQ(ContentHistory_RemoveById(id), 0);
}

TEST_F(ContentHistoryTest, TextsAreCutToTheirFieldsAndAlwaysTerminated) {
    const std::u16string owner16(16, u'o'), title127(127, u't'), desc255(255, u'd');
    ContentHistory_Add(2, owner16.c_str(), 1, 0, 0, 0, title127.c_str(), desc255.c_str());
    // Each text is one character too long here, while the entry above fills its fields exactly.
    // Both must read back the same.
    ContentHistory_Add(2, (owner16 + u"X").c_str(), 2, 0, 0, 0, (title127 + u"X").c_str(), (desc255 + u"X").c_str());
    for (int32_t n = 0; n < 2; ++n) {
        const CONTENT_HISTORY_ENTRY* e = ContentHistory_Get(0x04u, n);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::u16string(e->owner), owner16);
        EXPECT_EQ(std::u16string(e->title), title127);
        EXPECT_EQ(std::u16string(e->description), desc255);
    }
}

TEST_F(ContentHistoryTest, AnEntryIsStampedWithOneBasedMonthAndDayAndZeroStatus) {
    CONTENT_HISTORY_ENTRY e;
    // The fill pattern makes a field that Insert leaves unwritten visible: status and zero can
    // only read 0 if Insert sets them.
    std::memset(&e, 0xAB, sizeof(e));
    e.category = 4;
    ContentHistory_Insert(&e);
    // Category 4 is bit 4 of the mask, hence 0x10.
    const CONTENT_HISTORY_ENTRY* got = ContentHistory_Get(0x10u, 0);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->status, 0);
    EXPECT_GE(got->month, 1);
    EXPECT_LE(got->month, 12);
    EXPECT_GE(got->day, 1);
    EXPECT_LE(got->day, 31);
    EXPECT_GE(got->year, 2000);
    EXPECT_EQ(got->zero, 0);
}

TEST_F(ContentHistoryTest, SaveAndLoadAreByteIdenticalAndABadCountIsRefused) {
    ContentHistory_Add(1, u"a", 1, 2, 3, 4, u"b", u"c");
    std::vector<uint8_t> saved(ContentHistory_GetSaveSize());
    // Pins the size of the saved block, so a layout change that alters it shows up here.
    ASSERT_EQ(saved.size(), 42008u);
    ContentHistory_Save(saved.data());
    // Emptied first, so that what is saved again can only have come from the loaded bytes.
    ContentHistory_Reset();
    ASSERT_EQ(ContentHistory_Load(saved.data()), 1);
    std::vector<uint8_t> again(saved.size());
    ContentHistory_Save(again.data());
    EXPECT_EQ(again, saved);

    std::vector<uint8_t> bad = saved;
    // The count is the first four bytes of the block, and 51 is one more than the list can hold.
    const int32_t count = 51;
    std::memcpy(bad.data(), &count, 4);
    EXPECT_EQ(ContentHistory_Load(bad.data()), 0);
    EXPECT_EQ(ContentHistory_Count(0xFFFFFFFFu), 1) << "the history is kept";

    // Texts without terminators end at their fields.
    std::vector<uint8_t> open = saved;
    auto* block = reinterpret_cast<CONTENT_HISTORY*>(open.data());
    // Overwrites the terminator too. The load must put one back, which leaves 127 characters.
    for (char16_t& c : block->entries[0].title) c = u'x';
    ASSERT_EQ(ContentHistory_Load(open.data()), 1);
    EXPECT_EQ(std::u16string(ContentHistory_Get(0xFFFFFFFFu, 0)->title).size(), 127u);
}

TEST_F(ContentHistoryTest, CategoryTables) {
    const struct {
        int32_t index;
        uint32_t mask;
        int32_t type;
    } rows[] = {{0, 0x01u, 11}, {1, 0x02u, 18}, {2, 0x04u, 19}, {3, 0x08u, 16}, {4, 0x10u, 5}, {5, 0xFFFFFFFFu, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(Content_CategoryFilterMask(r.index), r.mask);
        EXPECT_EQ(Content_CategoryOfType(r.type), r.index);
    }
    // An index outside 0 to 5 falls back to the mask of category 0, while an unmapped save type
    // such as 12 falls to category 5.
    EXPECT_EQ(Content_CategoryFilterMask(6), 1u);
    EXPECT_EQ(Content_CategoryFilterMask(-1), 1u);
    EXPECT_EQ(Content_CategoryOfType(12), 5);
    EXPECT_EQ(Content_CategoryMatches(2, 0x04u), 1);
    EXPECT_EQ(Content_CategoryMatches(2, 0x08u), 0);
    // Category 5 overlaps a mask with at least one bit set, but an empty mask matches nothing, and
    // category 9 does not match even the full mask.
    EXPECT_EQ(Content_CategoryMatches(5, 0x08u), 1);
    EXPECT_EQ(Content_CategoryMatches(5, 0u), 0);
    EXPECT_EQ(Content_CategoryMatches(9, 0xFFFFFFFFu), 0);

    const int32_t listed[] = {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 18, 19};
    int32_t n = 0;
    // The sum over -1 to 29 equals the length of the list, so together with the loop below it
    // shows that no other type in that range is listed.
    for (int32_t t = -1; t <= 29; ++t) n += Content_IsListedSaveType(t);
    EXPECT_EQ(n, 13);
    for (int32_t t : listed) EXPECT_EQ(Content_IsListedSaveType(t), 1) << t;

    TEXT_HANDLE a = 0, b = 0;
    Content_GetCategoryName(&a, 0);
    Content_GetCategoryName(&b, 4);
    EXPECT_EQ(TextHandle_GetStaticId(&a), 0x835633C3u);
    EXPECT_EQ(TextHandle_GetStaticId(&b), 0x835633C3u);
    Content_GetCategoryName(&a, 5);
    EXPECT_EQ(TextHandle_GetStaticId(&a), 0x9444A3F1u);
    TextHandle_Release(&a);
    TextHandle_Release(&b);

    EXPECT_EQ(Content_SaveFlagsOfCategory(0), 0x10u) << "a roster is a ROS record";
    EXPECT_EQ(Content_SaveFlagsOfCategory(5), 0x10u | 0x2000000u | 0x400000u) << "all six codes together";
}

// Roster replacement through the loading manager and a memory device.
class ContentRosterTest : public ShellTest {
protected:
    // The roster starts after the shell and is shut down before it.
    void SetUp() override {
        ShellTest::SetUp();
        Roster_Init();
    }
    void TearDown() override {
        Roster_Shutdown();
        ShellTest::TearDown();
    }
    static std::vector<uint8_t> SampleArchive() {
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        return RosterWriter_WriteArchive(writer.Write());
    }
};

TEST_F(ContentRosterTest, ARosterImageReachesTheHandlerThroughTheMemoryDeviceAndPicksTeamsFiveAndFifteen) {
    const std::vector<uint8_t> archive = SampleArchive();
    ASSERT_EQ(Content_LoadRosterFromMemory(archive.data(), archive.size()), 1);
    ASSERT_NE(Roster_GetImage(), nullptr);
    TEAM_RECORD* home = Roster_FindTeamById(5, nullptr);
    TEAM_RECORD* away = Roster_FindTeamById(15, nullptr);
    // Without these checks, two missing teams would compare equal to two unset ones and the test
    // would pass.
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(GameSettings_GetHomeTeam(), home);
    EXPECT_EQ(GameSettings_GetAwayTeam(), away);
    EXPECT_EQ(GameSettings_GetDefaultHomeTeam(), home);
    EXPECT_FALSE(File_IsDeviceRegistered(CONTENT_ROSTER_DEVICE_HASH)) << "the device is gone afterwards";
}

TEST_F(ContentRosterTest, AnEmptyOversizedOrDamagedImageIsRefusedAndTheTeamsStay) {
    const std::vector<uint8_t> archive = SampleArchive();
    ASSERT_EQ(Content_LoadRosterFromMemory(archive.data(), archive.size()), 1);
    // The bytes are copied, because comparing pointers would not show an image changed in place.
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(Roster_GetImage()),
                                      reinterpret_cast<const uint8_t*>(Roster_GetImage()) + Roster_GetImageSize());
    StandIn_ClearLog();
    TEAM_RECORD* chosen = Roster_GetTeam(1);
    // Set by hand after the good load, so a refused load that still picked teams would overwrite
    // it.
    GameSettings_SetHomeTeam(chosen);

    EXPECT_EQ(Content_LoadRosterFromMemory(archive.data(), 0), 0);
    EXPECT_EQ(Content_LoadRosterFromMemory(nullptr, 100), 0);
    // The low 32 bits of this size are the true archive size, so a cut size would load
    // successfully.
    EXPECT_EQ(Content_LoadRosterFromMemory(archive.data(), (1ull << 32) + archive.size()), 0)
        << "a size past 32 bits is not cut to its low word";
    std::vector<uint8_t> damaged = archive;
    // The size and the first half stay as they were; each byte of the second half changes, since
    // the XOR value is not zero.
    for (size_t i = damaged.size() / 2; i < damaged.size(); ++i) damaged[i] ^= 0x5A;
    EXPECT_EQ(Content_LoadRosterFromMemory(damaged.data(), damaged.size()), 0);
    std::vector<uint8_t> shortImage(archive.begin(), archive.begin() + 40);
    EXPECT_EQ(Content_LoadRosterFromMemory(shortImage.data(), shortImage.size()), 0);

    EXPECT_EQ(GameSettings_GetHomeTeam(), chosen) << "a refused roster keeps the chosen teams";
    const std::vector<uint8_t> after(reinterpret_cast<const uint8_t*>(Roster_GetImage()),
                                     reinterpret_cast<const uint8_t*>(Roster_GetImage()) + Roster_GetImageSize());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(File_IsDeviceRegistered(CONTENT_ROSTER_DEVICE_HASH));
}

// Bit 0 is added to the bits already there (0x10 becomes 0x11), and a null flags pointer must be
// tolerated.
TEST_F(ContentHistoryTest, MarkItemDoneSetsBitZero) {
    uint32_t flags = 0x10u;
    Content_MarkItemDone(nullptr, &flags);
    EXPECT_EQ(flags, 0x11u);
    Content_MarkItemDone(nullptr, nullptr);
}

}  // namespace
