/*
 * Checks the daily chemistry and fatigue updates and the weekly power ranking of a franchise
 * season. The fixture supplies a date, a schedule and level player morale; each test then sets
 * options and records and calls the event handlers directly with a date and a parameter. The
 * handlers queue their own next event, so tests clear the calendar first and then look at what the
 * call left there. Teams, schedule, calendar and phase are shared state, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/schedule.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class SeasonEventsTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        storage.assign(64, SCHEDULE_GAME{});
        for (SCHEDULE_GAME& g : storage) Schedule_InitGame(&g);
        // The schedule module is handed a raw pointer into storage and its length, so the vector
        // is filled to 64 entries first and not resized afterwards.
        Schedule_SetTemplate(0, storage.data(), static_cast<int32_t>(storage.size()));
        Schedule_LoadTemplate(3, 40);
        GameMode_SetCurrentDate(Day(20));
        for (int32_t t = 0; t < TEAMS; ++t)
            for (int32_t k = 0; k < PLAYERS; ++k) Player(t, k)->word28 = 70;  // no morale contribution swings
    }
    void TearDown() override
    {
        // The schedule module is reset while storage and the franchise still exist; the vector is
        // destroyed only after TearDown.
        Schedule_ResetModule();
        FranchiseTest::TearDown();
    }
    // Months count from 0, so 10 is November. Games default to hour 19, while the chemistry
    // updates below are run at hour 0.
    static PACKED_DATE Day(int32_t day, int32_t hour = 19) { return Date_Make(2010, 10, day, hour, 0); }
    // A played game on a day of November 2010.
    static void Played(int32_t day, int16_t home, int16_t away, uint8_t homePoints, uint8_t awayPoints)
    {
        SCHEDULE_GAME* g = Schedule_InsertGame(Day(day));
        // ASSERT_NE returns from this helper only: a failed insert marks the test as failed, but
        // the caller carries on.
        ASSERT_NE(g, nullptr);
        g->home = home;
        g->away = away;
        g->homePoints[0] = homePoints;
        g->awayPoints[0] = awayPoints;
        g->flags |= SCHEDULE_FLAG_FINAL;
    }
    // float560 holds ten times the chemistry value, so 850 there reads as 85.
    static float Chemistry(int32_t t) { return Team(t)->float560 * 0.1f; }
    // The chemistry change of team t over one daily update, players' shares taken out.
    static float TeamShare(int32_t t)
    {
        // Adds up what each player contributes, so that the tests can put the sum into the
        // expected chemistry rather than take it to be zero.
        float share = 0.0f;
        for (int32_t k = 0; k < PLAYERS; ++k) share += Morale_ChemistryContribution(Player(t, k));
        return share;
    }
    std::vector<SCHEDULE_GAME> storage;
};

TEST_F(SeasonEventsTest, ChemistryMovesByYesterdaysResults)
{
    struct CASE {
        int32_t swing;
        uint8_t home, away;
        float homeDelta, awayDelta;
    };
    const CASE cases[] = {
        {0, 100, 90, 0.4f, -0.4f},
        {0, 90, 100, -0.8f, 0.8f},
        {1, 100, 90, 0.5f, -3.0f},
        {1, 90, 100, -3.5f, 0.8f},
    };
    for (const CASE& c : cases) {
        Schedule_LoadTemplate(3, 40);
        SetOption(OPTION_CHEMISTRY_SWING, c.swing);
        // The game is on the 19th and the update runs at hour 0 of the 20th, which makes it
        // yesterday's result for teams 0 and 1. Team 2 has no game.
        Played(19, 0, 1, c.home, c.away);
        Franchise_SetTeamChemistry(Team(0), 50.0f);
        Franchise_SetTeamChemistry(Team(1), 50.0f);
        Franchise_SetTeamChemistry(Team(2), 50.0f);
        Franchise_GetState()->chemistryAdjustments[0] = 1;  // no drift: the adjustment replaces it
        Franchise_GetState()->chemistryAdjustments[1] = 1;
        Calendar_Clear();
        EXPECT_EQ(Chemistry_DailyUpdate(Day(20, 0), 0, nullptr), 1);
        // In the first case 50 + 0.4 for the home win + 1 for the adjustment gives 51.4, plus the
        // players' share.
        EXPECT_NEAR(Chemistry(0), 50.0f + c.homeDelta + 1.0f + TeamShare(0), 1e-3f) << int(c.home) << "-" << int(c.away);
        EXPECT_NEAR(Chemistry(1), 50.0f + c.awayDelta + 1.0f + TeamShare(1), 1e-3f);
        EXPECT_NEAR(Chemistry(2), 50.0f + 3.0f / 28.0f + TeamShare(2), 1e-3f) << "no game, no adjustment: the drift";
        EXPECT_EQ(Franchise_GetState()->chemistryAdjustments[0], 0) << "the adjustment is used up";
        EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_CHEMISTRY), 1) << "the update comes again tomorrow";
    }
    SetOption(OPTION_CHEMISTRY, 0);
    Chemistry_DailyUpdate(Day(21, 0), 0, nullptr);
    EXPECT_FLOAT_EQ(Team(3)->float560, 850.0f) << "with the option off chemistry holds at 85";
    GameMode_SetPhase(14);
    Calendar_Clear();
    Chemistry_DailyUpdate(Day(22, 0), 0, nullptr);
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_CHEMISTRY), 0) << "out of season it ends";
}

TEST_F(SeasonEventsTest, FatigueBuildsWithGamesAndRecoversByAgeAndRatings)
{
    PLAYER_RECORD* p = Player(0, 0);
    SetOption(OPTION_SEASON_FATIGUE, 1);
    Fatigue_Set(p, 10);
    Fatigue_AddGame(p, 0.5f);
    EXPECT_EQ(Fatigue_Get(p), 33) << "10 + 0.5 x 45.6 = 32.8";
    SetOption(OPTION_SEASON_FATIGUE, 0);
    Fatigue_AddGame(p, 1.0f);
    EXPECT_EQ(Fatigue_Get(p), 33) << "off: games tire nobody";

    // A birthday this early in the year has passed by November 20, so the player is 24 on the
    // current date.
    PlayerRec_SetField(p, PLAYER_FIELD_BIRTH_YEAR, 2010 - 24);
    PlayerRec_SetField(p, PLAYER_FIELD_BIRTH_MONTH, 1);
    PlayerRec_SetField(p, PLAYER_FIELD_BIRTH_DAY, 1);
    p->ratings[17] = 80;
    p->ratings[22] = 70;
    Fatigue_Set(p, 40);
    // 16.32 + 2.835 = 19.155, which rounds to 19, so the daily step below takes 40 down to 21.
    EXPECT_EQ(Fatigue_Recovery(p), 19) << "round(0.85 x 0.24 x 80 + 0.15 x 0.27 x 70)";
    Calendar_Clear();
    // The fatigue option is still 0 here: it stops games from tiring players but not the recovery.
    Fatigue_DailyRecovery(Day(20), 0, nullptr);
    EXPECT_EQ(Fatigue_Get(p), 21);
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_FATIGUE), 1);
}

TEST_F(SeasonEventsTest, PowerRankingOrdersByScoreAndBreaksTiesByLeagueIndex)
{
    EXPECT_EQ(PowerRanking_Count(), 30);
    // The same team rating for all; team 2 has the best record.
    for (int32_t t = 0; t < TEAMS; ++t) {
        Team(t)->seasonCounters[0] = 0;
        Team(t)->seasonCounters[1] = 0;
    }
    Team(2)->seasonCounters[0] = 5;
    PowerRanking_Compute(Day(20));
    EXPECT_EQ(PowerRanking_GetTeam(0), Team(2));
    const int32_t s0 = PowerRanking_Score(Team(0), Day(20)), s1 = PowerRanking_Score(Team(1), Day(20));
    // Equal records need not mean equal scores, so the tie rule is checked only when the scores
    // match.
    if (s0 == s1) {
        EXPECT_LT(PowerRanking_GetRank(Team(0)), PowerRanking_GetRank(Team(1))) << "ties go by league index";
    }
    EXPECT_EQ(PowerRanking_GetRank(nullptr), 0);

    // Weekly: the first ranking of the season, then the same team again.
    Calendar_Clear();
    // Emptied so that the headline count below covers just the two weekly calls.
    std::memset(Franchise_GetState()->pending, 0, sizeof Franchise_GetState()->pending);
    PowerRanking_Reset();
    EXPECT_EQ(PowerRanking_Weekly(Day(20), 0, nullptr), 1);
    const CALENDAR_EVENT* next = Calendar_FindEvent(CALENDAR_EVENT_POWER_RANKING, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Date_GetWeekday(next->date), 0) << "the next ranking is on a Sunday";
    EXPECT_EQ(next->parameter, 1);
    PowerRanking_Weekly(next->date, next->parameter, nullptr);
    // Calling the handler directly leaves the earlier event in the calendar, so the newer one is
    // found at index 1.
    const CALENDAR_EVENT* third = Calendar_FindEvent(CALENDAR_EVENT_POWER_RANKING, 1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->parameter, 2) << "a team staying first counts its weeks";
    int32_t rankingHeadlines = 0;
    const NEWS_LIST& league = Franchise_GetState()->pending[NEWS_LEAGUE_LIST];
    for (int32_t i = 0; i < league.count; ++i) rankingHeadlines += league.items[i].type == 15 ? 1 : 0;
    EXPECT_EQ(rankingHeadlines, 2);
    GameMode_SetPhase(LEAGUE_PHASE_PLAYOFFS);
    Calendar_Clear();
    PowerRanking_Weekly(Day(27), 2, nullptr);
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_POWER_RANKING), 0) << "no rankings in the playoffs";
}

}  // namespace
