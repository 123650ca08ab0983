// Sim central's rules on their own: the standings' selection sort, the leader board's insertion,
// the leader values' floors, the inbox count's cap and the month table.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/roster/packeddate.h"
#include "hpl/code/menus/simcentral.h"

namespace {

TEST(SimCentralStandings, RowsSortBySwappingTheFirstSmallestGamesBehindIntoEachPlace)
{
    // Teams are told apart by their wins; games behind is what sorts.
    const struct {
        std::vector<float> behind;  // in group order A, B, C, ...
        std::vector<int32_t> order;  // the group order of the rows shown, top first
    } kCases[] = {
        {{1.0f, 1.0f, 0.0f}, {2, 1, 0}},  // the swap that brings C up sends A to the bottom
        {{0.0f, 0.5f, 1.0f}, {0, 1, 2}},
        {{2.0f, 0.0f, 2.0f, 1.0f, 0.0f}, {1, 4, 3, 2, 0}},
        {{0.0f}, {0}},
        {{}, {}},
    };
    for (const auto& c : kCases) {
        std::vector<SIMCENTRAL_STANDING> rows;
        for (size_t i = 0; i < c.behind.size(); ++i) rows.push_back({nullptr, static_cast<int32_t>(i), 0, c.behind[i]});
        SimCentral_SortStandings(rows.data(), static_cast<int32_t>(rows.size()));
        std::vector<int32_t> order;
        for (const SIMCENTRAL_STANDING& r : rows) order.push_back(r.wins);
        EXPECT_EQ(order, c.order) << "rows of " << c.behind.size();
    }
}

TEST(SimCentralLeaders, AValueEntersOnlyAboveTheFifthAndAnEqualOneGoesAbove)
{
    PLAYER_RECORD* const p[7] = {reinterpret_cast<PLAYER_RECORD*>(0x10), reinterpret_cast<PLAYER_RECORD*>(0x20),
                                 reinterpret_cast<PLAYER_RECORD*>(0x30), reinterpret_cast<PLAYER_RECORD*>(0x40),
                                 reinterpret_cast<PLAYER_RECORD*>(0x50), reinterpret_cast<PLAYER_RECORD*>(0x60),
                                 reinterpret_cast<PLAYER_RECORD*>(0x70)};
    SIMCENTRAL_LEADER rows[SIMCENTRAL_LEADER_ROWS] = {};
    SimCentral_InsertLeader(rows, p[0], 0.0f);
    EXPECT_EQ(rows[0].player, nullptr) << "zero is not greater than an empty fifth row";
    const float values[6] = {10.0f, 8.0f, 6.0f, 4.0f, 2.0f, 8.0f};
    for (int32_t i = 0; i < 6; ++i) SimCentral_InsertLeader(rows, p[i], values[i]);
    const PLAYER_RECORD* expected[5] = {p[0], p[5], p[1], p[2], p[3]};
    for (int32_t i = 0; i < SIMCENTRAL_LEADER_ROWS; ++i) EXPECT_EQ(rows[i].player, expected[i]) << "row " << i;
    SimCentral_InsertLeader(rows, p[6], 4.0f);
    EXPECT_EQ(rows[4].player, p[3]) << "a value equal to the fifth does not enter";
}

TEST(SimCentralInbox, CountsOfAHundredAndAboveShowNinetyNine)
{
    const struct {
        int32_t unread, shown;
    } kCases[] = {{0, 0}, {1, 1}, {99, 99}, {100, 99}, {120, 99}, {-5, 0}};
    for (const auto& c : kCases) EXPECT_EQ(SimCentral_InboxShownCount(c.unread), c.shown) << "unread " << c.unread;
}

TEST(SimCentralLeaders, ValuesBelowTheirFloorLeaveTheCellEmpty)
{
    // Categories 0-4 and 8-12 are season values, 5-7 and 13-15 percentages.
    constexpr int32_t kNone = SIMCENTRAL_SHOWN_NONE, kValue = SIMCENTRAL_SHOWN_VALUE, kPercent = SIMCENTRAL_SHOWN_PERCENT;
    const struct {
        int32_t category;
        float value;
        int32_t shown;
    } kCases[] = {{0, 0.0f, kNone},    {0, 0.049f, kNone},   {0, 0.05f, kValue},      {4, 12.0f, kValue},
                  {12, 0.04f, kNone},  {5, 0.0f, kNone},     {5, 0.0004f, kNone},     {5, 0.0005f, kPercent},
                  {15, 0.0004f, kNone}, {13, 0.45f, kPercent}, {-1, 0.5f, kPercent},  {16, 0.05f, kValue}};
    for (const auto& c : kCases)
        EXPECT_EQ(SimCentral_LeaderValueShown(c.category, c.value), c.shown) << "category " << c.category << ", value " << c.value;
}

TEST(SimCentralMonths, TheSeasonRunsFromTheEleventhMonthToTheTenth)
{
    const int32_t expected[SIMCENTRAL_MONTHS] = {10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int32_t i = 0; i < SIMCENTRAL_MONTHS; ++i) EXPECT_EQ(SimCentral_MonthOfIndex(i), expected[i]);
    for (int32_t i : {-1, 12, 100}) EXPECT_EQ(SimCentral_MonthOfIndex(i), -1) << "index " << i;
}

// Calendar mode 0 shows only the shown month's days, and the last two days of the season's last
// month whichever month is shown, their logos in slot 0; mode 1 shows every day, its logo in the
// slot of its day of the month.
TEST(SimCentralCells, ModeZeroKeepsTheSeasonsLastTwoDaysAndPutsTheirLogosInSlotZero)
{
    SimCentral_Reset();  // the first month of the table (the eleventh of the year) is shown
    const struct {
        uint32_t month;
        int32_t day;
        int32_t shown0;
        uint32_t slot0;
        uint32_t slot1;
    } kCases[] = {{10, 5, 1, 5, 5}, {10, 30, 1, 30, 30}, {11, 1, 0, 1, 1}, {9, 29, 0, 29, 29},
                  {9, 30, 1, 0, 30}, {9, 31, 1, 0, 31}, {8, 30, 0, 30, 30}};
    for (const auto& c : kCases) {
        const PACKED_DATE day = Date_Make(2008, c.month, c.day, 0, 0);
        ASSERT_NE(day, 0u);
        SimCentral_SetCalendarMode(0);
        EXPECT_EQ(SimCentral_CellShown(day), c.shown0) << "mode 0, month " << c.month << " day " << c.day;
        EXPECT_EQ(SimCentral_CellLogoSlot(day), c.slot0) << "mode 0, month " << c.month << " day " << c.day;
        SimCentral_SetCalendarMode(1);
        EXPECT_EQ(SimCentral_CellShown(day), 1) << "mode 1 shows every day";
        EXPECT_EQ(SimCentral_CellLogoSlot(day), c.slot1) << "mode 1, month " << c.month << " day " << c.day;
    }
    SimCentral_Reset();
}

}  // namespace
