// Team queries and retired numbers over a franchise of the test's own league teams, with the
// retired-number lists of the sample franchise texts.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/teamqueries.h"
#include "tools/text/textwriter.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

// Puts thirty zeroed team records of its own into the league's slots, so that each test sets only
// the fields it measures. The slots point into the fixture, which outlives the test body and its
// TearDown.
class TeamQueriesTest : public FranchiseTest {
protected:
    enum { LEAGUE = 30 };
    TEAM_RECORD teams_[LEAGUE] = {};

    void SetUp() override
    {
        FranchiseTest::SetUp();
        Franchise_Start();
        for (int32_t i = 0; i < LEAGUE; ++i) GameMode_SetTeam(i, &teams_[i]);
    }
    // The measure handed to Team_RankBy, which ranks teams by whatever function it is given.
    static float Value(const TEAM_RECORD* t) { return t->float236; }
};

TEST_F(TeamQueriesTest, RankCountsTeamsStrictlyAheadSoEqualMeasuresShareARank)
{
    // Gives each value from 0 to 9 to three teams. Teams 9, 19 and 29 lead together, so value 8
    // ranks fourth, and value 0 has 27 teams ahead of it and ranks 28th.
    for (int32_t i = 0; i < LEAGUE; ++i) teams_[i].float236 = static_cast<float>(i % 10);
    EXPECT_EQ(Team_RankBy(&teams_[9], Value), 1) << "three teams share the top value";
    EXPECT_EQ(Team_RankBy(&teams_[19], Value), 1);
    EXPECT_EQ(Team_RankBy(&teams_[8], Value), 4) << "behind the three nines";
    EXPECT_EQ(Team_RankBy(&teams_[0], Value), 28);
    EXPECT_EQ(Team_RankBy(&teams_[0], nullptr), 0);
}

TEST_F(TeamQueriesTest, StandingFromBottomUsesLastSeasonUntilAQuarterIsPlayed)
{
    GameSettings_GetRecord()->seasonLength = 2;
    // Last season: team i won i games of 40. This season: the order turned round.
    for (int32_t i = 0; i < LEAGUE; ++i) {
        // Bytes 16 and 17 hold last season's wins and losses, counters 0 and 1 this season's. Team
        // 0 was 0-40 and is now 30-0, so the two seasons give opposite answers.
        teams_[i].seasonBytes[16] = static_cast<uint8_t>(i);
        teams_[i].seasonBytes[17] = static_cast<uint8_t>(40 - i);
        teams_[i].seasonCounters[0] = static_cast<uint16_t>(LEAGUE - i);
        teams_[i].seasonCounters[1] = static_cast<uint16_t>(i);
    }
    // 30 games played of 82: past a quarter, this season counts.
    EXPECT_EQ(Team_GetStandingFromBottom(0), 29);
    EXPECT_EQ(Team_GetStandingFromBottom(29), 0);
    for (int32_t i = 0; i < LEAGUE; ++i) {
        // Every team now has ten games, short of a quarter of 82. Team 29 has won only one of
        // them, so its place at the top below can only come from last season.
        teams_[i].seasonCounters[0] = static_cast<uint16_t>((LEAGUE - i) % 5);
        teams_[i].seasonCounters[1] = static_cast<uint16_t>(10 - (LEAGUE - i) % 5);
    }
    // 10 games played: last season's order.
    EXPECT_EQ(Team_GetStandingFromBottom(0), 0) << "the worst team of last season";
    EXPECT_EQ(Team_GetStandingFromBottom(29), 29);
}

TEST_F(TeamQueriesTest, FiveValuesBecomeTwentyAndTheLineUpGroupThereIsKept)
{
    PLAYER_RECORD* sixth = Player(0, 5);
    TEAM_RECORD* rosterTeam = Team(0);
    // The roster's team takes slot 0 from the fixture's blank one, so that the reset, which works
    // on the league's teams, reaches a record with a real line-up.
    GameMode_SetTeam(0, rosterTeam);
    // Set before the reset, so that a reset writing its twenties over the line-up would be
    // noticed.
    rosterTeam->lineup[5][0] = sixth;
    Team_ResetFiveValues();
    for (int32_t k = 0; k < TEAM_FIVE_VALUES; ++k) EXPECT_EQ(Team_GetFiveValue(rosterTeam, k), 20);
    EXPECT_EQ(rosterTeam->lineup[5][0], sixth) << "the team record's bytes 412..431 hold line-up group 5";
    // An index past the last value and a null team both read as 0.
    EXPECT_EQ(Team_GetFiveValue(rosterTeam, 5), 0);
    EXPECT_EQ(Team_GetFiveValue(nullptr, 0), 0);
}

TEST_F(TeamQueriesTest, RetiredNumbersComeFromTheLeagueTablesAndJoinIntoAList)
{
    // The sample lists: list t holds t mod 4 entries; list 1 holds the honour entry.
    EXPECT_EQ(RetiredNumbers_Count(&teams_[0]), 0);
    EXPECT_EQ(RetiredNumbers_Count(&teams_[3]), 3);
    EXPECT_EQ(RetiredNumbers_Count(&teams_[1]), 1);
    EXPECT_TRUE(RetiredNumbers_Contains(&teams_[1], RETIRED_NOT_A_NUMBER));
    const int32_t first = RetiredNumbers_GetNth(&teams_[3], 0);
    EXPECT_TRUE(RetiredNumbers_Contains(&teams_[3], first));
    EXPECT_FALSE(RetiredNumbers_Contains(&teams_[0], first));

    TEXT_HANDLE list;
    RetiredNumbers_FormatList(&list, &teams_[3]);
    // Builds the expected text from the list itself, so the test checks the joining, commas and a
    // final "and", whatever the sample numbers are.
    const auto n = [&](int32_t k) { return TextTest_Widen(std::to_string(RetiredNumbers_GetNth(&teams_[3], k))); };
    EXPECT_EQ(Resolve(list), n(0) + u", " + n(1) + u" and " + n(2));
    RetiredNumbers_FormatList(&list, &teams_[1]);
    EXPECT_EQ(Resolve(list), u"the sixth man") << "the honour shows its fixed text";
    RetiredNumbers_FormatList(&list, &teams_[0]);
    EXPECT_EQ(Resolve(list), u"");
    TextHandle_Release(&list);

    // Only the kind changes. The league's list for this team still exists, but it is no longer
    // consulted.
    teams_[3].kind = TEAM_KIND_CREATED;
    EXPECT_EQ(RetiredNumbers_Count(&teams_[3]), 0) << "a created team has none";
    EXPECT_FALSE(RetiredNumbers_Contains(&teams_[3], first));
}

TEST_F(TeamQueriesTest, AListOutOfRangeIsRefusedAndLeavesTheOldList)
{
    const int32_t numbers[RETIRED_LIST_CAPACITY] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // A list ends with a mark that takes one place, so a full capacity of numbers is one too many
    // and capacity less one is the most that fits.
    EXPECT_EQ(RetiredNumbers_SetList(2, numbers, RETIRED_LIST_CAPACITY), 0) << "no room for the end mark";
    EXPECT_EQ(RetiredNumbers_SetList(RETIRED_LISTS, numbers, 1), 0);
    EXPECT_EQ(RetiredNumbers_SetList(-1, numbers, 1), 0);
    // List 2 still has its two sample entries after the refusal, so the length is checked before
    // anything is overwritten.
    EXPECT_EQ(RetiredNumbers_Count(&teams_[2]), 2);
    EXPECT_EQ(RetiredNumbers_SetList(2, numbers, RETIRED_LIST_CAPACITY - 1), 1);
    EXPECT_EQ(RetiredNumbers_Count(&teams_[2]), RETIRED_LIST_CAPACITY - 1);
}

TEST_F(TeamQueriesTest, RetiredNumbersPastAJerseyOrAListsRoomAreLeftOut)
{
    // The league's tables in place of the sample's.
    ZQSTATICCONTEXT* sample = contexts.back();
    sample->Unload();
    delete sample;
    contexts.pop_back();
    KEYED_STRING_TABLE retired{Hash_Wide(FRANCHISE_TABLE_RETIRED), {}};
    // Each row is a list, a place and a number. From list 0 the 150 and 0xFFFFFFFF are dropped,
    // while 23, the honour and 0 stay. List 40 does not exist, so its row is dropped too.
    retired.rows = {{0, 0, 23}, {0, 1, 150}, {0, 2, RETIRED_NOT_A_NUMBER}, {0, 3, 0xFFFFFFFFu}, {0, 4, 0}, {40, 0, 7}};
    for (uint32_t place = 0; place < 20; ++place) retired.rows.push_back({1, place, place});
    ASSERT_NE(LoadTables("retired.iff", KeyedStrings_WriteArchive({retired}), Hash_Wide(FRANCHISE_TEXT_PACKAGE_NAME)), nullptr);

    // The load returns how many entries it kept over all lists: three from list 0 and a full list
    // 1, which was offered twenty.
    EXPECT_EQ(RetiredNumbers_Load(), 3 + RETIRED_LIST_CAPACITY - 1);
    EXPECT_EQ(RetiredNumbers_Count(&teams_[0]), 3) << "23, the honour and 0";
    EXPECT_FALSE(RetiredNumbers_Contains(&teams_[0], 150));
    EXPECT_TRUE(RetiredNumbers_Contains(&teams_[0], 0));
    EXPECT_EQ(RetiredNumbers_Count(&teams_[1]), RETIRED_LIST_CAPACITY - 1) << "a list keeps what fits before its end mark";
    EXPECT_EQ(RetiredNumbers_Count(&teams_[2]), 0);
}

}  // namespace
