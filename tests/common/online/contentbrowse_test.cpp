// The content screens' browsing state: the categories of each mode and the save kind their items
// are stored as, the walk through them, the upload's copy and the shown user; the two sides'
// player lists; the rating grades.
#include "common/code/online/contentbrowse.h"

#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <string>

#include "common/code/shell/saverecord.h"

namespace {

// Follows one index through the eight upload categories and round both ends, then begins again in
// the other mode. Next answers 1 when it wraps and 0 otherwise.
TEST(ContentBrowseTest, EachModeWalksItsCategoriesAndNamesTheSaveKindTheirItemsAreStoredAs)
{
    // The value passed in is a way of entering, not the mode itself: this one leads to uploads,
    // and 0 further down leads to downloads.
    ContentBrowse_Begin(CONTENT_BROWSE_QUICKNAV_UPLOADS);
    ASSERT_EQ(ContentBrowse_GetMode(), CONTENT_BROWSE_UPLOADS);
    ASSERT_EQ(ContentBrowse_GetCategoryCount(), 8);
    EXPECT_EQ(ContentBrowse_GetCategory(), 11);
    EXPECT_EQ(ContentBrowse_GetSaveKind(), SAVE_SRO) << "shared rosters";
    // Six steps from index 0 reach 6. The seventh reaches 7 without wrapping, and the eighth
    // wraps.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(ContentBrowse_Next(), 0);
    EXPECT_EQ(ContentBrowse_GetIndex(), 6);
    EXPECT_EQ(ContentBrowse_GetCategory(), 19);
    EXPECT_EQ(ContentBrowse_GetSaveKind(), 0) << "a category without a save kind";
    EXPECT_EQ(ContentBrowse_Next(), 0);
    EXPECT_EQ(ContentBrowse_Next(), 1) << "from the last index (7) round to 0";
    EXPECT_EQ(ContentBrowse_GetIndex(), 0);
    EXPECT_EQ(ContentBrowse_Previous(), CONTENT_BROWSE_UPLOADS) << "back round to the last";
    EXPECT_EQ(ContentBrowse_GetIndex(), 7);
    EXPECT_EQ(ContentBrowse_GetCategory(), 20);
    EXPECT_EQ(ContentBrowse_GetSaveKind(), SAVE_TTK);
    // The answer is an index into the upload categories, not a category. An unknown category gives
    // 0, which is also a real index, so the result alone does not tell a miss.
    EXPECT_EQ(ContentBrowse_FindUploadCategory(18), 4);
    EXPECT_EQ(ContentBrowse_FindUploadCategory(99), 0);

    // Begins again without an end in between. The index 7 left by the uploads does not carry over:
    // the new mode starts at its first category.
    ContentBrowse_Begin(0);
    EXPECT_EQ(ContentBrowse_GetMode(), CONTENT_BROWSE_DOWNLOADS);
    EXPECT_EQ(ContentBrowse_GetCategoryCount(), 2);
    EXPECT_EQ(ContentBrowse_GetSaveKind(), SAVE_DHL) << "downloaded reels";
    // With two categories the valid indices are 0 and 1.
    ContentBrowse_SetIndex(9);
    EXPECT_EQ(ContentBrowse_GetIndex(), 0) << "an index past the mode's categories is not taken";
    ContentBrowse_BeginUploads();
    EXPECT_EQ(ContentBrowse_GetMode(), CONTENT_BROWSE_UPLOADS);
    // This lookup takes a category directly, so it does not depend on the current index.
    EXPECT_EQ(ContentBrowse_SaveKindOf(5), SAVE_ROS);
    EXPECT_EQ(ContentBrowse_SaveKindOf(14), SAVE_SST);
    // The browsing state is shared by the whole module, so it is closed here to leave the next
    // test an inactive one.
    ContentBrowse_End();
}

TEST(ContentBrowseTest, TheUploadKeepsItsOwnCopyAndTheUserIsKeptOnlyWhileBrowsing)
{
    ContentBrowse_SetUser(u"Nobody", 5);
    EXPECT_EQ(ContentBrowse_GetUserName(), nullptr) << "not browsing";
    ContentBrowse_Begin(0);
    char bytes[] = "roster";
    // Six bytes leave out the terminating zero, so the stored data is not a C string and is
    // compared with an explicit length. Changing the source afterwards shows that the module holds
    // its own bytes.
    ASSERT_EQ(ContentBrowse_SetUploadData(bytes, 6), 1);
    bytes[0] = 'X';
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ContentBrowse_GetUploadData()), 6), "roster");
    EXPECT_EQ(ContentBrowse_GetUploadSize(), 6u);
    ContentBrowse_SetUser(u"A name longer than seventeen units", 77);
    EXPECT_EQ(std::u16string(ContentBrowse_GetUserName()), u"A name longer t" u"h") << "cut to its 16 characters";
    EXPECT_EQ(ContentBrowse_GetUserId(), 77u);
    EXPECT_EQ(ContentBrowse_IsActive(), 1);
    // Ending drops the upload and the user together; the data pointer must not be used after this.
    ContentBrowse_End();
    EXPECT_EQ(ContentBrowse_GetUploadData(), nullptr);
    EXPECT_EQ(ContentBrowse_GetUserId(), 0u);
    EXPECT_EQ(ContentBrowse_IsActive(), 0);
}

TEST(OnlineTeamPlayersTest, TwelveASideInTheOrderOfArrivalFoundByTheirUser)
{
    OnlineTeamPlayers_Clear();
    // Entries beyond the first three are zero. The next player passes null instead, which is
    // accepted as having no values.
    const int32_t values[ONLINE_TEAM_PLAYER_VALUES] = {1, 2, 3};
    ASSERT_EQ(OnlineTeamPlayers_Add(501, u"First", 4, values, 0.5f, 0), 1);
    ASSERT_EQ(OnlineTeamPlayers_Add(502, u"Second", 5, nullptr, 1.5f, 1), 1);
    // Eleven fillers, users 600 to 610, join user 502 and fill side 1. User 610 therefore sits at
    // place 11, the last.
    for (int32_t i = 0; i < 11; ++i) OnlineTeamPlayers_Add(600 + i, u"Filler", 0, nullptr, 0, 1);
    EXPECT_EQ(OnlineTeamPlayers_Add(700, u"Past", 0, nullptr, 0, 1), 0) << "a side holds 12";
    EXPECT_EQ(OnlineTeamPlayers_Add(701, u"Nowhere", 0, nullptr, 0, 2), 0);
    EXPECT_EQ(OnlineTeamPlayers_GetCount(0), 1);
    EXPECT_EQ(OnlineTeamPlayers_GetCount(1), 12);
    // The two refused additions leave no trace: 1 + 12 = 13.
    EXPECT_EQ(OnlineTeamPlayers_GetTotal(), 13);
    const ONLINE_TEAM_PLAYER* second = OnlineTeamPlayers_FindById(502);
    ASSERT_NE(second, nullptr);
    // User 502 is the first added to side 1 but the second added overall, so an order of 1 fits a
    // count from 0 over both sides.
    EXPECT_EQ(second->order, 1);
    EXPECT_FLOAT_EQ(second->second, 1.5f);
    EXPECT_EQ(OnlineTeamPlayers_GetSideOf(502), 1);
    EXPECT_EQ(OnlineTeamPlayers_GetPlaceOf(610), 11);
    EXPECT_EQ(OnlineTeamPlayers_GetPlaceOf(999), -1);
    EXPECT_EQ(OnlineTeamPlayers_Get(0, 0)->values[2], 3);
    OnlineTeamPlayers_Mark(501);
    EXPECT_EQ(OnlineTeamPlayers_Get(0, 0)->marked, 1);
    EXPECT_EQ(OnlineTeamPlayers_Get(0, 1), nullptr);
    OnlineTeamPlayers_Clear();
}

TEST(RatingGradeTest, TheBandIsTheFirstThresholdAboveTheRating)
{
    // A rating equal to a threshold belongs to the band above it: 62.9 is in band 1 and 63.0 in
    // band 2. Band 12 has no upper end, and negative ratings fall into band 0.
    const std::pair<float, int32_t> cases[] = {{0.0f, 0}, {59.9f, 0}, {60.0f, 1}, {62.9f, 1}, {63.0f, 2},
                                               {96.9f, 11}, {97.0f, 12}, {150.0f, 12}, {-5.0f, 0}};
    for (const auto& [rating, band] : cases) {
        EXPECT_EQ(RatingGrade_Band(rating), band) << rating;
        // Text ids advance by two for each band, so band 12 uses the base id plus 24.
        EXPECT_EQ(RatingGrade_Text(rating), RATING_GRADE_TEXT + 2u * static_cast<uint32_t>(band)) << rating;
    }
}

// An item whose pointer table starts at `table`: its list of `count` self-relative entries at
// byte 64, the first entry `first` (0 none, else a self-relative word naming byte 96).
std::vector<uint8_t> TableItem(uint32_t table, int32_t count, int32_t first, uint32_t size = 0)
{
    // By default the item ends 64 bytes after the start of its list, room for 16 entries of 4
    // bytes.
    std::vector<uint8_t> item(size != 0 ? size : table + 128, 0);
    auto put = [&](uint32_t at, int32_t v) { std::memcpy(item.data() + at, &v, 4); };
    const uint32_t list = table + 64;
    put(table + 8, count);
    // A self-relative word holds the distance from its own position plus one, so that 0 can mean
    // none. Here it is 64 - 12 + 1 = 53 wherever the table starts. In the same way an entry of 33
    // at byte 64 names byte 96.
    put(table + 12, static_cast<int32_t>(list - (table + 12)) + 1);
    put(list, first);
    return item;
}

TEST(ContentCheckTest, AnItemPassesWhenItsPointerListIsEmptyOrStartsWithNoEntry)
{
    // For kind 10 the table's place depends on the size of the saved settings, so it is computed
    // and not written as a number.
    const uint32_t kind10 = 4u + static_cast<uint32_t>(GameSettings_GetSaveSize()) + 60u;
    struct CASE {
        int32_t kind;
        uint32_t table;
        int32_t count, first;
        int32_t passes;
    };
    const CASE cases[] = {
        {5, 4, 2, 33, 0},  // two entries, the first set
        {5, 4, 2, 0, 1},   // the first entry none
        {5, 4, 0, 33, 1},  // no entries
        {10, kind10, 2, 33, 0},
        {10, kind10, 2, 0, 1},
        {3, 4, 2, 33, 1},  // other kinds carry no table
    };
    for (const CASE& c : cases) {
        const std::vector<uint8_t> item = TableItem(c.table, c.count, c.first);
        // The check has to work out self-relative pointers without storing the results in the
        // item, so the bytes are compared afterwards.
        const std::vector<uint8_t> before = item;
        EXPECT_EQ(ContentBrowse_CheckItem(item.data(), static_cast<uint32_t>(item.size()), c.kind), c.passes)
            << "kind " << c.kind << ", " << c.count << " entries, first " << c.first;
        EXPECT_EQ(item, before) << "the item is left as it was";
    }
    // A table past the item's end, or a list whose entries reach past it, is refused.
    EXPECT_EQ(ContentBrowse_CheckItem(TableItem(4, 2, 0).data(), 10, 5), 0);
    // A thousand entries of 4 bytes need 4000 bytes, while the item has 132. The first entry is 0,
    // which would pass by itself, so the refusal has to come from the bounds.
    const std::vector<uint8_t> longList = TableItem(4, 1000, 0);
    EXPECT_EQ(ContentBrowse_CheckItem(longList.data(), static_cast<uint32_t>(longList.size()), 5), 0);
}

}  // namespace
