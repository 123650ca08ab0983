// The playoff race over a league of 30 of the test's own teams: two conference classes of 15,
// each of three divisions of five, in the short season of 29 games. Every team lost nine games
// before the records the cases give, so a record of 18 games leaves two to play.
#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/race.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class RaceTest : public FranchiseTest {
protected:
    enum { LEAGUE = 30, EARLIER_LOSSES = 9 };
    TEAM_RECORD teams_[LEAGUE] = {};

    void SetUp() override
    {
        FranchiseTest::SetUp();
        Franchise_Start();
        GameSettings_GetRecord()->seasonLength = 0;
        // Classes: groups 0-2 are class 1 (teams 0-14), 3-5 class 0 (teams 15-29).
        for (int32_t i = 0; i < LEAGUE; ++i) {
            GameMode_SetTeam(i, &teams_[i]);
            GameMode_SetTeamGroup(&teams_[i], i < 15 ? i % 3 : 3 + i % 3);
        }
    }
    void Record(int32_t t, int32_t wins, int32_t losses)
    {
        teams_[t].seasonCounters[0] = static_cast<uint16_t>(wins);
        teams_[t].seasonCounters[1] = static_cast<uint16_t>(losses + EARLIER_LOSSES);
    }
    void User(int32_t t)
    {
        GameMode_SetUserTeam(&teams_[t], 1);
        Franchise_AssignUserSlot(&teams_[t]);
    }
    int32_t State(int32_t goal, int32_t t) { return Goals_GetState(goal, &teams_[t]); }
    static int32_t PendingOfType(int32_t list, int32_t type)
    {
        const NEWS_LIST& l = Franchise_GetState()->pending[list];
        int32_t n = 0;
        for (int32_t i = 0; i < l.count; ++i) n += l.items[i].type == type ? 1 : 0;
        return n;
    }
};

TEST_F(RaceTest, TeamsAheadOfTheNinthTeamsBestTotalClinchWithOneNewsItemEach)
{
    // Class 1: eight teams at 15-3 (17 at best), seven at 5-13 (7 at best).
    for (int32_t t = 0; t < 15; ++t) Record(t, t < 8 ? 15 : 5, t < 8 ? 3 : 13);
    for (int32_t t = 15; t < LEAGUE; ++t) Record(t, 9, 9);
    User(0);
    User(8);
    Race_UpdateConference(nullptr, 1);
    Race_UpdateConference(nullptr, 1);
    EXPECT_EQ(State(RACE_GOAL_PLAYOFFS, 0), GOAL_ACHIEVED) << "15 wins beat the ninth team's best of 7";
    EXPECT_EQ(State(RACE_GOAL_PLAYOFFS, 8), GOAL_FAILED) << "7 at best cannot reach the eighth team's 15";
    for (int32_t t = 0; t < 8; ++t) EXPECT_EQ(PendingOfType(t, 26), 1) << "team " << t << " announced once";
    for (int32_t t = 8; t < LEAGUE; ++t) EXPECT_EQ(PendingOfType(t, 26), 0) << "team " << t;
}

TEST_F(RaceTest, PlayoffMarksFollowTheNinthTeamsBestAndTheEighthTeamsWins)
{
    // Teams 1-7 at 12-6 (best 14), team 8 at 9-9 (best 11), teams 9-14 at 4-14 (best 6).
    for (int32_t t = 1; t < 15; ++t) Record(t, t < 8 ? 12 : t == 8 ? 9 : 4, t < 8 ? 6 : t == 8 ? 9 : 14);
    User(0);
    User(8);
    struct CASE {
        int32_t wins, losses;  // of team 0
        int32_t own, eighth;   // the marks of team 0 and team 8
        const char* rule;
    };
    const CASE cases[] = {
        {12, 6, GOAL_ACHIEVED, GOAL_FAILED, "12 wins beat the ninth team's best of 11, which is short of 12"},
        {11, 7, GOAL_ON_TRACK, GOAL_OPEN, "in the first eight, but the ninth can still reach 11"},
        {5, 13, GOAL_FAILED, GOAL_ACHIEVED, "7 at best is short of the eighth team's 9 wins, who beat that 7"},
    };
    for (const CASE& c : cases) {
        Record(0, c.wins, c.losses);
        Race_UpdateConference(nullptr, 1);
        EXPECT_EQ(State(RACE_GOAL_PLAYOFFS, 0), c.own) << c.rule;
        EXPECT_EQ(State(RACE_GOAL_PLAYOFFS, 8), c.eighth) << c.rule;
    }
}

TEST_F(RaceTest, DivisionLeaderClinchesWhenNoOneCanCatchHimAndTiesStayOnTrack)
{
    // Division 0 of class 1 holds teams 0, 3, 6, 9 and 12.
    for (int32_t t = 0; t < LEAGUE; ++t) Record(t, 6, 6);
    Record(0, 16, 2);  // best 18
    Record(3, 8, 10);  // best 10: out
    User(0);
    User(3);
    Race_UpdateConference(nullptr, 1);
    EXPECT_EQ(State(RACE_GOAL_DIVISION, 0), GOAL_ACHIEVED);
    EXPECT_EQ(State(RACE_GOAL_DIVISION, 3), GOAL_FAILED);

    Record(3, 16, 2);  // level with the leader, games left
    Race_UpdateConference(nullptr, 1);
    EXPECT_EQ(State(RACE_GOAL_DIVISION, 0), GOAL_ON_TRACK) << "a rival level on wins keeps the title open";
    EXPECT_EQ(State(RACE_GOAL_DIVISION, 3), GOAL_ON_TRACK);

    Record(6, 12, 2);  // best 18: behind on wins but can still catch up
    Record(3, 8, 10);
    Race_UpdateConference(nullptr, 1);
    EXPECT_EQ(State(RACE_GOAL_DIVISION, 0), GOAL_ON_TRACK) << "a rival who can still reach him";
}

TEST_F(RaceTest, BestRecordGoesToTheLeaderNoOneCanReachAndIsAnnouncedOnce)
{
    for (int32_t t = 0; t < LEAGUE; ++t) Record(t, 10, 8);  // best 12
    Record(20, 18, 0);
    User(20);
    User(0);
    Race_UpdateBestRecord(nullptr);
    Race_UpdateBestRecord(nullptr);
    EXPECT_EQ(State(RACE_GOAL_BEST_RECORD, 20), GOAL_ACHIEVED);
    EXPECT_EQ(State(RACE_GOAL_BEST_RECORD, 0), GOAL_FAILED);
    EXPECT_EQ(PendingOfType(20, 27), 1);

    // A level leader of the other class: both on track; ties go to the second class's leader.
    Record(5, 18, 0);
    Race_UpdateBestRecord(nullptr);
    EXPECT_EQ(State(RACE_GOAL_BEST_RECORD, 20), GOAL_ON_TRACK);
    EXPECT_EQ(State(RACE_GOAL_BEST_RECORD, 0), GOAL_FAILED);
}

TEST_F(RaceTest, AClassOfEightTeamsMarksDivisionsButNoPlayoffPlaces)
{
    for (int32_t i = 8; i < 15; ++i) GameMode_SetTeamGroup(&teams_[i], 4);
    for (int32_t t = 0; t < LEAGUE; ++t) Record(t, 10, 0);
    User(0);
    Goals_Set(RACE_GOAL_PLAYOFFS, GOAL_OPEN, &teams_[0], nullptr);
    EXPECT_EQ(Race_UpdateConference(nullptr, 1), &teams_[0]) << "the first of equal wins leads";
    EXPECT_EQ(State(RACE_GOAL_PLAYOFFS, 0), GOAL_OPEN) << "no ninth team to measure the places against";
    EXPECT_EQ(PendingOfType(0, 26), 0);
}

}  // namespace
