// The league portal's tables and bounds on their own: the news actions and picture kinds by item
// type, the scroll bars' times on days of few games and the kept snapshot name.
#include <gtest/gtest.h>

#include <string>

#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/menus/hpldotcom.h"

namespace {

// The table covers types 0 to 42. Types 0 and 23 lie inside it and still do nothing, while -1, 43
// and 1000 test that a type is checked against both ends before it is used as an index.
TEST(HPLdotcomNews, EachTypeActsThroughItsRowAndTypesOutsideTheTableDoNothing)
{
    const struct {
        int32_t type, action;
    } kCases[] = {
        {0, NEWS_ACTION_NONE},           {1, NEWS_ACTION_RUMOR_MILL},        {14, NEWS_ACTION_RUMOR_MILL},
        {37, NEWS_ACTION_RUMOR_MILL},    {3, NEWS_ACTION_PLAYER_CARD},       {29, NEWS_ACTION_PLAYER_CARD},
        {41, NEWS_ACTION_PLAYER_CARD},   {11, NEWS_ACTION_TEAM_HISTORY},     {36, NEWS_ACTION_TEAM_HISTORY},
        {13, NEWS_ACTION_TRANSACTIONS},  {15, NEWS_ACTION_POWER_RANKINGS},   {16, NEWS_ACTION_ROOKIES_OF_MONTH},
        {17, NEWS_ACTION_PLAYERS_OF_WEEK}, {18, NEWS_ACTION_PLAYERS_OF_MONTH}, {19, NEWS_ACTION_LEAGUE_PASS},
        {20, NEWS_ACTION_BOX_SCORE},     {25, NEWS_ACTION_BOX_SCORE},        {22, NEWS_ACTION_RECORDS},
        {23, NEWS_ACTION_NONE},          {26, NEWS_ACTION_PLAYOFF_WATCH},    {28, NEWS_ACTION_ALL_STAR_TEAM},
        {30, NEWS_ACTION_AWARD_RACES},   {32, NEWS_ACTION_LAST_YEAR_STANDINGS}, {33, NEWS_ACTION_LEADER_REPORT},
        {42, NEWS_ACTION_CARD_OR_HISTORY}, {-1, NEWS_ACTION_NONE},           {43, NEWS_ACTION_NONE},
        {1000, NEWS_ACTION_NONE},
    };
    for (const auto& c : kCases) EXPECT_EQ(HPLdotcom_NewsAction(c.type), c.action) << "type " << c.type;
}

// For types 28 and 37 the subject changes the picture: 37 gives kind 7 for a quiet deadline and 6
// for a plain subject. The rows with subject 0 expect a kind from the type alone, and types
// outside the table give 0.
TEST(HPLdotcomNews, PictureKindsFollowTheTypeAndForAFewTheSubject)
{
    const struct {
        int32_t type;
        uint32_t subject;
        int32_t kind;
    } kCases[] = {
        {0, 0, 0},  {20, 0, 0}, {31, 0, 0}, {1, 0, 1},  {42, 0, 1}, {12, 0, 2}, {19, 0, 2},
        {15, 0, 5}, {26, 0, 3}, {34, 0, 4}, {28, NEWS_SUBJECT_ALL_STAR_SNUBS, 1},  {28, NEWS_SUBJECT_PLAIN, 2},
        {37, NEWS_SUBJECT_DEADLINE_QUIET, 7}, {37, NEWS_SUBJECT_PLAIN, 6}, {32, NEWS_SUBJECT_PLAIN, 3},
        {-3, 0, 0}, {43, 0, 0},
    };
    for (const auto& c : kCases) {
        // Only type and subject are filled in, so the kind may not depend on any other field of
        // the item.
        NEWS_ITEM item = {};
        item.type = c.type;
        item.subject = c.subject;
        EXPECT_EQ(HPLdotcom_PictureKind(&item), c.kind) << "type " << c.type;
    }
    EXPECT_EQ(HPLdotcom_PictureKind(nullptr), 0);
}

// The time grows from the start value by 0.17 times the row over the last row. With a single row
// the last row is 0, and 0 / 0 in floats is NaN, which would fail these comparisons.
TEST(HPLdotcomScroll, DaysOfOneRowOrOneGameKeepTheStartTimeInsteadOfDividingByZero)
{
    for (int32_t games : {0, 1, 2, 3}) EXPECT_FLOAT_EQ(HPLdotcom_ScrollTime(games, 0), 2.5f) << games << " games";
    // Seven games have 2 as their last row, so row 1 is halfway: 2.5 + 0.085 = 2.585.
    EXPECT_FLOAT_EQ(HPLdotcom_ScrollTime(7, 1), 2.5f + 0.17f * 1.0f / 2.0f);
    EXPECT_FLOAT_EQ(HPLdotcom_ScrollTime(7, 5), 2.5f + 0.17f) << "the row is capped at the last";
    for (int32_t games : {0, 1}) EXPECT_FLOAT_EQ(LeaguePass_ScrollTime(games, 0), 2.0f) << games << " games";
    // Here five games have 4 as their last row, so row 2 is again halfway: 2.0 + 0.085 = 2.085.
    EXPECT_FLOAT_EQ(LeaguePass_ScrollTime(5, 2), 2.0f + 0.17f * 2.0f / 4.0f);
}

TEST(HPLdotcomStill, ASnapshotNameLongerThan255CharactersShowsNoStill)
{
    // The two lengths sit on either side of the limit. The name that fits is stored first, so the
    // later check for an empty name proves that a refused name clears the old one and is not cut
    // short.
    const std::string fits(255, 'a'), tooLong(256, 'b');
    EXPECT_EQ(HPLdotcom_KeepSnapshotName(fits.c_str()), 1);
    EXPECT_EQ(std::string(HPLdotcom_GetState()->snapshot), fits);
    EXPECT_EQ(HPLdotcom_KeepSnapshotName(tooLong.c_str()), 0);
    EXPECT_EQ(HPLdotcom_GetState()->snapshot[0], 0) << "no name is kept";
    EXPECT_EQ(HPLdotcom_KeepSnapshotName(nullptr), 0);
    EXPECT_EQ(HPLdotcom_KeepSnapshotName(""), 0);
}

}  // namespace
