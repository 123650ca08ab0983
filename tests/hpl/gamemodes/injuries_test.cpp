/*
 * Checks how injuries strike, heal, make news and keep players out of games, on a two-team league
 * built from the sample roster. A daily roll adds an injury if the roster still allows one, and
 * the daily calendar step takes a day off each injury and books the next step. Setting an injury
 * also updates the stored record and, in a franchise, may queue league news. Game mode, sliders,
 * calendar, roster and the random generator are shared state, so the fixture builds them in order
 * and takes them down after each test.
 */
#include "hpl/code/gamemodes/injuries.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"

#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/sliders.h"
#include "hpl/code/ratings/formulas.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/league_teams.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/drill_probe.h"

namespace {

// The sample league's two teams of 13 in a tournament with its schedule ahead.
class DailyInjuries : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The default options have injuries on; an earlier check may have left a preset without.
        GameSettings_Init();
        // The order is fixed by what each step reads: the snapshot needs the roster module, the
        // league needs the loaded teams, and the schedule is made for that league.
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildSample(&writer);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        TEAM_RECORD* teams[2] = {Roster_GetTeam(0), Roster_GetTeam(1)};
        LeagueTest_SetTeams(teams, 2, LEAGUE_MODE_TOURNAMENT);
        Schedule_LoadTemplate(0, Schedule_GetTemplateCount(0));
        Calendar_Clear();
        // A fixed seed makes the rolls the same on each run.
        Rand_GlobalSeed(17);
        // Starts everyone healthy: an injury carried in by the sample would use up part of a
        // roster's allowance.
        for (TEAM_RECORD* t : teams)
            for (int32_t i = 0; i < t->playerCount; ++i) t->players[i]->injuryType = 0, t->players[i]->injuryDays = 0;
    }
    void TearDown() override
    {
        Calendar_Clear();
        Schedule_ResetModule();
        // The franchise mode queued its desk package on the default device: it goes with the test.
        GameMode_SetType(LEAGUE_MODE_NONE);
        GameMode_Reset();
        Roster_Shutdown();
        Sliders_Reset();
        StandIn_Reset();
    }
    TEAM_RECORD* Team(int32_t t) const { return GameMode_GetTeam(t); }
    // Months count from 0, so month 10 is November.
    static PACKED_DATE Day() { return Date_Make(2008, 10, 1, 0, 0); }  // the season's first game day
    // Every roll strikes.
    static constexpr int32_t kInjurySlider = 42;
    // A tenth of the slider is added to the chance, so 10 adds a full 1.0. It is set on the
    // current side because the other side's value is not read.
    static void CertainInjuries() { Sliders_SetValue(kInjurySlider, Sliders_GetSide(), 10.0f); }
    // Writes the record directly, so it makes no news and skips the mode rules that
    // PlayerInjury_Set applies.
    static void Hurt(PLAYER_RECORD* p, int32_t type, int32_t days)
    {
        p->injuryType = static_cast<uint8_t>(type);
        p->injuryDays = static_cast<uint16_t>(days);
    }
};

TEST_F(DailyInjuries, TheInjurySliderOfTheCurrentSideAddsATenthToTheDailyChance)
{
    struct CASE {
        int32_t side;
        int32_t drill;  // a drill that zeroes the sliders runs
        float expected;
    };
    // The two sides get different values, so a reading from the wrong side shows. The third case
    // uses side 0 again and must read 0 in place of 0.5 while the drill runs.
    Sliders_SetValue(kInjurySlider, 0, 0.5f);
    Sliders_SetValue(kInjurySlider, 1, -1.0f);
    PLAYER_RECORD* p = Team(0)->players[0];
    for (const CASE c : {CASE{0, 0, 0.5f}, CASE{1, 0, -1.0f}, CASE{0, 1, 0.0f}}) {
        Sliders_SetSide(c.side);
        DrillProbe_Set(c.drill);
        DrillProbe_Set(c.drill);
        EXPECT_FLOAT_EQ(Franchise_InjurySliderValue(), c.expected) << "side " << c.side << " drill " << c.drill;
    }
    DrillProbe_Set(0);
    Sliders_SetSide(1);
    const float lowered = Injury_GetDailyChance(p, Team(0));
    Sliders_SetSide(0);
    // Slider 0 gives the plain chance, against which the one lowered on side 1 is compared.
    Sliders_SetValue(kInjurySlider, 0, 0.0f);
    EXPECT_LT(lowered, Injury_GetDailyChance(p, Team(0)) + 1e-6f) << "a negative slider lowers the chance";
    Sliders_SetValue(kInjurySlider, 0, 10.0f);
    EXPECT_FLOAT_EQ(Injury_GetDailyChance(p, Team(0)), 1.0f) << "10 makes every roll strike";
    Sliders_SetSide(0);
}

TEST_F(DailyInjuries, ARosterAllowsInjuriesOnlyPastTwelvePlayersAndThreeAtMost)
{
    struct CASE {
        int32_t players, allowed;
    };
    // The allowance is the player count less 12, held at 3 from above but not at 0 from below: 10
    // players give -2, while 16 would give 4 and are cut to 3.
    for (const CASE c : {CASE{10, -2}, CASE{12, 0}, CASE{13, 1}, CASE{14, 2}, CASE{15, 3}, CASE{16, 3}, CASE{18, 3}}) {
        // A bare record with nothing but a count: the allowance must come from the number alone,
        // without looking at any player.
        TEAM_RECORD t{};
        t.playerCount = static_cast<uint8_t>(c.players);
        EXPECT_EQ(Injury_GetRosterAllowance(&t), c.allowed) << c.players;
    }
    EXPECT_EQ(Injury_GetTrainerFactor(Team(0)), 1.0f) << "a team without a trainer gets the ordinary chance";
}

TEST_F(DailyInjuries, AThirteenManRosterWithOneInjuredGetsNoNewInjury)
{
    CertainInjuries();
    TEAM_RECORD* team = Team(0);
    ASSERT_EQ(team->playerCount, 13);
    // Thirteen players allow 13 - 12 = 1 injury, and this one takes that place.
    Hurt(team->players[0], 8, 20);
    // The line-up work after an injury reorders the roster: the players are held by record.
    std::vector<PLAYER_RECORD*> players(team->players, team->players + team->playerCount);
    // Each of these rolls would strike by its chance, so the roster's allowance is what stops
    // them.
    for (int32_t i = 1; i < 13; ++i) Injury_RollDaily(players[i], team, nullptr);
    for (int32_t i = 1; i < 13; ++i) EXPECT_EQ(players[i]->injuryType, 0) << i;
    // Healing him gives the place back without changing the roster's size.
    Hurt(players[0], 0, 0);
    Injury_RollDaily(players[4], team, nullptr);
    EXPECT_NE(players[4]->injuryType, 0) << "with nobody hurt the roster allows one";
    EXPECT_GT(players[4]->injuryDays, 0);
    Injury_RollDaily(players[5], team, nullptr);
    EXPECT_EQ(players[5]->injuryType, 0) << "and only one";
}

TEST_F(DailyInjuries, TheDailyStepHealsADayAndWithInjuriesOffHealsEveryone)
{
    struct CASE {
        int32_t injuries, days, left;
        const char* what;
    };
    for (const CASE c : {CASE{1, 5, 4, "a day heals a day"}, CASE{1, 1, 0, "the last day heals him"},
                         CASE{0, 30, 0, "with injuries off he heals at once"}}) {
        SCOPED_TRACE(c.what);
        // The option is read when the daily step runs, so it can be changed from case to case.
        GameSettings_GetRecord()->injuries = c.injuries;
        // Each step books the one for the next day. Without the clear, the count of 1 below would
        // fail from the second case on.
        Calendar_Clear();
        // One player from each team, to show that a single event steps the whole league.
        PLAYER_RECORD* a = Team(1)->players[2];
        PLAYER_RECORD* b = Team(0)->players[7];
        Hurt(a, 4, c.days);
        Hurt(b, 4, c.days);
        EXPECT_EQ(Injury_DailyEvent(Day(), 0, nullptr), 1);
        EXPECT_EQ(a->injuryDays, c.left);
        EXPECT_EQ(b->injuryDays, c.left);
        // Type and days must agree: the type is cleared exactly when the days reach 0.
        EXPECT_EQ(a->injuryType != 0, c.left != 0);
        ASSERT_EQ(Calendar_GetCount(), 1);
        EXPECT_EQ(Calendar_GetEvent(0)->date, Date_NextDay(Day())) << "tomorrow's step";
    }
}

TEST_F(DailyInjuries, TheDayLoopStepsInjuriesEveryDayItPasses)
{
    GameSettings_GetRecord()->injuries = 1;
    PLAYER_RECORD* hurt = Team(0)->players[3];
    Hurt(hurt, 4, 6);
    // Month 9 is October. The simulation starts a day before the first step, so that step still
    // lies ahead of it.
    Season_SetCurrentDate(Date_Make(2008, 9, 27, 0, 0));
    // Just the first step is booked; the others follow because each one books the next. Steps run
    // on 28, 29, 30 and 31 October and 1 November, so 6 days become 1.
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Date_Make(2008, 9, 28, 0, 0), 0);
    EXPECT_EQ(Season_SimulateToDateNoAsk(Date_Make(2008, 10, 1, 12, 0), nullptr, 1), 1);
    EXPECT_EQ(hurt->injuryDays, 1) << "five daily steps: 28 October to 1 November";
}

// The first injury type that keeps a player out (or lets him play on).
int32_t TypeWhere(bool playsThrough)
{
    // Starts at 1 because type 0 means healthy. That also lets 0 stand for "no such type" in the
    // result, which callers check before using it.
    for (int32_t t = 1; t < INJURY_TYPE_COUNT; ++t)
        if ((Injury_GetTypeRow(t)->continues != 0) == playsThrough) return t;
    return 0;
}

// Every rating at the first value whose raw overall rating passes the test.
template <typename TEST> bool RateWhere(PLAYER_RECORD* p, TEST test)
{
    // All ratings rise together, and the search stops at the first value that passes and leaves it
    // in the record. For a narrow band the steps could jump over it, so the result must be
    // checked.
    for (int32_t v = 0; v < 128; ++v) {
        for (uint8_t& r : p->ratings) r = static_cast<uint8_t>(v);
        if (test(RosterPlayer_GetOverallRatingRaw(p))) return true;
    }
    return false;
}

// The list keeps growing during a test, so callers compare the count before and after a call.
int32_t LeagueNews() { return News_GetPendingCount(NEWS_LEAGUE_LIST); }

TEST_F(DailyInjuries, NewsOfANewInjuryByItsLengthAndThePlayersRating)
{
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    Season_SetCurrentDate(Day());
    const int32_t out = TypeWhere(false);
    ASSERT_NE(out, 0);
    PLAYER_RECORD* star = Team(0)->players[1];
    PLAYER_RECORD* good = Team(0)->players[2];
    // The two ratings lie on either side of the 0.93 limit, with a gap above it, so that rounding
    // cannot move the star across.
    ASSERT_TRUE(RateWhere(star, [](float o) { return o > 0.94f; }));
    ASSERT_TRUE(RateWhere(good, [](float o) { return o > 0.90f && o <= 0.93f; }));
    struct CASE {
        PLAYER_RECORD* player;
        int32_t days;
        bool news;
        const char* what;
    };
    const CASE cases[] = {
        {good, 10, false, "ten days to a player rated below 0.93: silent"},
        {star, 10, true, "ten days to a star: news"},
        {good, 14, true, "fourteen days: news for anyone"},
        {star, 7, false, "a week: never news"},
    };
    for (const CASE& c : cases) {
        // Healed first, since setting an injury he already has makes no news.
        Hurt(c.player, 0, 0);
        const int32_t before = LeagueNews();
        PlayerInjury_Set(c.player, out, c.days, 1);
        EXPECT_EQ(LeagueNews() - before, c.news ? 1 : 0) << c.what;
        // The full length is stored whether or not there was news, apart from the days left that
        // count down.
        EXPECT_EQ(c.player->injuryLength, c.days) << c.what;
    }
    const int32_t before = LeagueNews();
    // The last case left the star with this same type and 7 days, so the call repeats it exactly.
    // The other call is long enough for news but passes 0 for announcing.
    PlayerInjury_Set(star, out, 7, 1);
    PlayerInjury_Set(good, out, 20, 0);
    EXPECT_EQ(LeagueNews(), before) << "the same injury again, and one set without announcing, make no news";

    // With fewer days of schedule left than the injury lasts, the regular season's news says the season is over.
    const SCHEDULE_GAME* last = Schedule_GetGameByIndex(Schedule_GetCount() - 1);
    // Days from the current date to the last scheduled game; the news chooses its wording by
    // comparing the injury's length with this.
    const int32_t left = Date_DaysBetween(Day(), last->date);
    struct LENGTH {
        int32_t days;
        uint32_t subject;
    };
    // One length runs past the schedule's end and the other aims to stay within it: with 160 days
    // left they are 180 and 150. Both are above fourteen days, so the length alone is enough for
    // news.
    for (const LENGTH l : {LENGTH{left + 20, 0xF0E45BA9u}, LENGTH{left > 30 ? left - 10 : 20, 0xE0E861BDu}}) {
        Hurt(star, 0, 0);
        PlayerInjury_Set(star, out, l.days, 1);
        ASSERT_GT(LeagueNews(), 0);
        const NEWS_LIST& list = Franchise_GetState()->pending[NEWS_LEAGUE_LIST];
        bool found = false;
        // The list still holds news from the earlier cases, so it is searched through. An item
        // counts if it has the expected subject and carries parameters.
        for (int32_t i = 0; i < list.count && !found; ++i) found = list.items[i].subject == l.subject && list.items[i].paramCount > 0;
        EXPECT_TRUE(found) << l.days << " days with " << left << " left";
    }
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
}

TEST_F(DailyInjuries, AvailabilityAndTheInjuryRecordByMode)
{
    const int32_t out = TypeWhere(false);
    const int32_t through = TypeWhere(true);
    ASSERT_NE(through, 0);
    PLAYER_RECORD* p = Team(1)->players[0];
    struct CASE {
        // -1 stands for no game in progress: the player then gets no game record at all.
        int32_t mode, type, days, gameState;
        int32_t readType, available;
        const char* what;
    };
    const CASE cases[] = {
        {LEAGUE_MODE_TOURNAMENT, 0, 0, -1, 0, 1, "healthy"},
        {LEAGUE_MODE_TOURNAMENT, through, 5, -1, through, 1, "an injury he plays through"},
        {LEAGUE_MODE_TOURNAMENT, out, 5, -1, out, 0, "an injury that keeps him out"},
        {LEAGUE_MODE_TOURNAMENT, 0, 0, INJURY_STATE_OUT, 0, 0, "out of the game being played"},
        {LEAGUE_MODE_TOURNAMENT, 0, 0, INJURY_STATE_INJURED, 0, 1, "hurt in the game but playing on"},
        {LEAGUE_MODE_FRANCHISE, out, 0, -1, 0, 1, "a franchise injury with no days left reads healthy"},
    };
    PLAYER_GAME_RECORD game{};
    for (const CASE& c : cases) {
        GameMode_SetType(c.mode);
        Hurt(p, c.type, c.days);
        game.injuryState = c.gameState;
        // The game record is looked at for availability alone: a player out of the game is
        // unavailable although his stored injury type reads 0.
        p->gameRecord = c.gameState >= 0 ? &game : nullptr;
        EXPECT_EQ(PlayerInjury_GetType(p), c.readType) << c.what;
        EXPECT_EQ(PlayerInjury_IsPlayerAvailable(p), c.available) << c.what;
    }
    // The record is local to this test while the player belongs to the roster, so the pointer must
    // not stay behind.
    p->gameRecord = nullptr;

    // Setting: outside a franchise type 0 clears the days, in a franchise days 0 clear the type.
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    PlayerInjury_Set(p, 0, 12, 0);
    EXPECT_EQ(p->injuryDays, 0);
    PlayerInjury_SetLastInjury(p, 0, 12);
    EXPECT_EQ(p->lastInjuryDays, 0);
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    // The reverse of the tournament call above: there a type of 0 cleared 12 days, here 0 days
    // clear a valid type.
    PlayerInjury_Set(p, out, 0, 0);
    EXPECT_EQ(p->injuryType, 0);
    PlayerInjury_SetLastInjury(p, out, 9);
    EXPECT_EQ(PlayerInjury_GetLastInjuryType(p), out);
    EXPECT_EQ(PlayerInjury_GetLastInjuryDays(p), 9);
    PlayerInjury_SetLastInjury(p, out, 0);
    EXPECT_EQ(PlayerInjury_GetLastInjuryType(p), 0) << "days 0 clear both in a franchise";
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    // Stores a last injury again after the franchise call cleared it, so that the check after the
    // healing has something to find.
    PlayerInjury_SetLastInjury(p, out, 9);

    // Healing keeps the last injury and stamps the day he came back.
    Hurt(p, out, 1);
    // With one day left this update is the one that heals him, so it must clear the type and stamp
    // the given date.
    Injury_DailyUpdate(Team(1), p, 0, Day(), nullptr);
    EXPECT_EQ(p->injuryType, 0);
    EXPECT_EQ(PlayerInjury_GetReturnDay(p), Date_GetDayOfEpoch(Day()));
    EXPECT_EQ(Date_GetDayOfEpoch(Date_Make(2000, 0, 1, 0, 0)), 0);
    // Days are counted from 1 January 2000, which is day 0. 1 March 2001 comes after the leap
    // year's 366 days, January's 31 and February's 28, so it is day 425, and the noon hour adds
    // nothing.
    EXPECT_EQ(Date_GetDayOfEpoch(Date_Make(2001, 2, 1, 12, 0)), 366 + 31 + 28);
    EXPECT_EQ(PlayerInjury_GetLastInjuryType(p), out);
}

}  // namespace
