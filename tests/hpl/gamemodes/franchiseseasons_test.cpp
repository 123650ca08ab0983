// Franchises that run season after season: the writers' sample league through three whole seasons
// of its own schedule and calendar with every decision handed to the computer, and a franchise
// saved after the second season that, loaded again into a fresh league, plays the third as
// the run that never saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>


#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/shell/saverecord.h"
#include "core/random.h"
#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/seasonresult.h"
#include "hpl/code/gamemodes/franchise.h"
#include "common/code/roster/packeddate.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tests/support/allstar_squads.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/headless_franchise.h"

namespace {

class FranchiseSeasonsTest : public FranchiseTest {
protected:
    enum { ROSTER_MIN = 12 };

    void SetUp() override
    {
        FranchiseTest::SetUp();
        LoadSample();
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        RecordsBook_Reset();
        FranchiseTest::TearDown();
    }
    static void LoadSample() { LoadSampleLeague(); }
    static uint32_t PayloadSize() { return static_cast<uint32_t>(MemoryCard_GetTypeSize(SAVE_FXG)) - SAVE_HEADER_SIZE - 8; }

    // The regular season's games: each game's teams and final score, in schedule order.
    static std::vector<int32_t> Results()
    {
        std::vector<int32_t> r;
        for (int32_t i = 0; i < Schedule_GetCount(); ++i) {
            const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
            if (g == nullptr || (g->flags & SCHEDULE_FLAG_SERIES) != 0) continue;
            r.insert(r.end(), {g->home, g->away, Roster_SumFirstFive(g), Roster_SumSecondFive(g)});
        }
        return r;
    }
    static bool IsLeagueTeamId(int32_t id)
    {
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
            if (const TEAM_RECORD* team = GameMode_GetTeam(t))
                if (team->teamId == id) return true;
        return false;
    }
    // Every roster player's season lines of the last three seasons, field by field.
    static std::vector<int32_t> SeasonLines(int32_t* rolledLines)
    {
        std::vector<int32_t> lines;
        *rolledLines = 0;
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
            const PLAYER_RECORD* p = Roster_GetPlayer(i);
            for (int32_t slot = 0; slot < 3; ++slot) {
                bool played = false;
                for (int32_t f = 0; f < SEASON_FIELD_STATS; ++f) {
                    lines.push_back(SeasonStats_GetField(slot, p, f));
                    played = played || lines.back() != 0;
                }
                *rolledLines += slot == 2 && played ? 1 : 0;
            }
        }
        return lines;
    }
    // The league teams the regular season's schedule names.
    static std::set<int32_t> ScheduledTeams()
    {
        std::set<int32_t> teams;
        for (int32_t i = 0; i < Schedule_GetCount(); ++i)
            if (const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i))
                if ((g->flags & SCHEDULE_FLAG_SERIES) == 0 && g->home >= 0 && g->home < FRANCHISE_TEAMS && g->away >= 0 &&
                    g->away < FRANCHISE_TEAMS)
                    teams.insert({g->home, g->away});
        return teams;
    }
    static int32_t SettledRegularSeasonGames(int32_t* scheduled)
    {
        int32_t settled = 0;
        *scheduled = 0;
        for (int32_t i = 0; i < Schedule_GetCount(); ++i) {
            const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
            if (g == nullptr || g->home < 0 || g->away < 0 || (g->flags & (SCHEDULE_FLAG_SERIES | SCHEDULE_FLAG_DROPPED)) != 0)
                continue;
            if (g->home >= SEASON_ALL_STAR_FIRST || g->away >= SEASON_ALL_STAR_FIRST) continue;
            *scheduled += 1;
            settled += (g->flags & SCHEDULE_FLAG_FINAL) != 0 ? 1 : 0;
        }
        return settled;
    }
    static void ExpectRostersInBounds(int32_t season)
    {
        for (int32_t t : ScheduledTeams()) {
            const TEAM_RECORD* team = GameMode_GetTeam(t);
            ASSERT_NE(team, nullptr);
            EXPECT_LE(Franchise_GetTeamPlayerCount(team), FRANCHISE_ROSTER_MAX) << "team " << t << " season " << season;
            EXPECT_GE(Franchise_GetTeamPlayerCount(team), int32_t(ROSTER_MIN))
                << "team " << t << (GameMode_IsUserTeam(team) ? " (the user's)" : " (the computer's)") << " season "
                << season;
        }
    }
};

TEST_F(FranchiseSeasonsTest, ThreeSeasonsRunAndASaveAfterTheSecondPlaysTheThird)
{
    Rand_GlobalSeed(23);
    HEADLESS_FRANCHISE run;
    run.StartSeasons(0);
    // The sample's created team has no players: a group of its own keeps the season's team
    // shuffle from giving it the schedule's games.
    ASSERT_NE(GameMode_GetTeam(2), nullptr);
    GameMode_SetTeamGroup(GameMode_GetTeam(2), GameMode_GetTeamGroup(GameMode_GetTeam(0)) + 1);
    std::vector<uint8_t> saved(PayloadSize());
    std::vector<int32_t> third, thirdLines;
    int32_t rolled = 0, champion = -1;
    for (int32_t season = 0; season < 3; ++season) {
        ASSERT_EQ(GameMode_GetSeasonNumber(), season);
        ExpectRostersInBounds(season);
        if (season == 2) {
            ASSERT_EQ(SaveRecord_FillLeagueSet(saved.data(), SAVE_FXG), 1);
            Rand_GlobalSeed(31);
            HEADLESS_FRANCHISE::SeedFranchise();
        }
        Franchise_SetChampionTeamId(-1);
        std::vector<int32_t> titles;
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) titles.push_back(Franchise_CountPlayerTitles(Roster_GetPlayer(i)));
        ASSERT_TRUE(run.RunToSeasonEnd()) << "season " << season << " stopped in phase " << GameMode_GetPhase();
        EXPECT_TRUE(IsLeagueTeamId(Franchise_GetChampionTeamId())) << "the finals of season " << season << " crowned a team";
        // Every player of the champion has the title counted, nobody else.
        int32_t index = -1;
        const TEAM_RECORD* crowned = Roster_FindTeamById(static_cast<uint32_t>(Franchise_GetChampionTeamId()), &index);
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
            const PLAYER_RECORD* p = Roster_GetPlayer(i);
            const bool won = crowned != nullptr && p->team == crowned;
            EXPECT_EQ(Franchise_CountPlayerTitles(p), titles[i] + (won ? 1 : 0)) << "player " << i << " season " << season;
        }
        int32_t scheduled = 0;
        EXPECT_EQ(SettledRegularSeasonGames(&scheduled), scheduled) << "every regular-season game of season " << season;
        EXPECT_GT(scheduled, 0);
        if (season == 2) {
            third = Results();
            champion = Franchise_GetChampionTeamId();
            thirdLines = SeasonLines(&rolled);
            break;
        }
        std::vector<int32_t> phases;
        int32_t drafted = 0;
        ASSERT_TRUE(run.RunOffseason(&phases, &drafted)) << "offseason " << season << " stopped in phase " << GameMode_GetPhase();
        const std::vector<int32_t> expected = {2, 3, 4, 5, 6, 7, 8, 9, LEAGUE_PHASE_REGULAR_SEASON};
        EXPECT_EQ(phases, expected) << "the draft and free agency ran in offseason " << season;
        // Two rounds for each of the league's two teams at least, from a class drawn into the free records.
        EXPECT_GE(drafted, 4) << "the draft of offseason " << season << " put real prospects on the teams";
    }
    EXPECT_GT(Franchise_GetState()->slots[0][0].wins + Franchise_GetState()->slots[0][0].losses, 0) << "the user's job counted";

    // A fresh program: the sample league again, then the saved franchise.
    Franchise_Quit(nullptr);
    Schedule_ResetModule();
    GameMode_Reset();
    Calendar_Clear();
    LoadSample();
    Franchise_Start();
    HEADLESS_FRANCHISE::SeedFranchise();
    ASSERT_EQ(SaveRecord_ApplyLeagueSet(saved.data(), PayloadSize(), SAVE_FXG), 1) << Franchise_GetLoadError() << Bracket_GetLoadError();
    ASSERT_EQ(GameMode_GetSeasonNumber(), 2);
    ExpectRostersInBounds(2);
    Rand_GlobalSeed(31);
    HEADLESS_FRANCHISE::SeedFranchise();
    Franchise_SetChampionTeamId(-1);
    ASSERT_TRUE(run.RunToSeasonEnd()) << "the loaded third season stopped in phase " << GameMode_GetPhase();
    EXPECT_EQ(Franchise_GetChampionTeamId(), champion) << "the loaded third season crowned the same team";
    int32_t scheduled = 0;
    EXPECT_EQ(SettledRegularSeasonGames(&scheduled), scheduled) << "the loaded franchise plays its third season through";
    EXPECT_EQ(Results(), third) << "the loaded third season plays as the unsaved one";
    EXPECT_GT(rolled, 0) << "the first season's lines rolled back two seasons";
    int32_t loadedRolled = 0;
    EXPECT_EQ(SeasonLines(&loadedRolled), thirdLines) << "the players' season lines came through the save";
}

}  // namespace

namespace {

// The franchise's default has the line-ups' minute targets on: two whole seasons and their
// offseasons run with them on as with them off, and every line-up that takes the court fills
// its 240 minutes.
TEST_F(FranchiseSeasonsTest, TwoSeasonsAndTheirOffseasonsRunWithTheMinuteTargetsOnAndOff)
{
    for (const int32_t targets : {1, 0}) {
        SCOPED_TRACE(targets ? "minute targets on" : "minute targets off");
        Franchise_Quit(nullptr);
        Schedule_ResetModule();
        GameMode_Reset();
        Calendar_Clear();
        LoadSample();
        SetOption(OPTION_MORALE, targets);  // the word the minute targets read
        Rand_GlobalSeed(29);
        HEADLESS_FRANCHISE run;
        run.StartSeasons(0);
        ASSERT_EQ(GameSettings_IsMinutesTarget(), targets);
        GameMode_SetTeamGroup(GameMode_GetTeam(2), GameMode_GetTeamGroup(GameMode_GetTeam(0)) + 1);
        for (int32_t season = 0; season < 2; ++season) {
            ASSERT_TRUE(run.RunToSeasonEnd()) << "season " << season << " stopped in phase " << GameMode_GetPhase();
            std::vector<int32_t> phases;
            ASSERT_TRUE(run.RunOffseason(&phases)) << "offseason " << season << " stopped in phase " << GameMode_GetPhase();
            EXPECT_EQ(phases.back(), LEAGUE_PHASE_REGULAR_SEASON) << "offseason " << season << " reached the new season";
            for (int32_t t : ScheduledTeams()) {
                const TEAM_RECORD* team = GameMode_GetTeam(t);
                if (RosterTeam_CountAvailable(team) >= 5) {
                    EXPECT_EQ(Lineup_MinutesAreComplete(team, 0), 1) << "team " << t << " after offseason " << season;
                }
            }
        }
        EXPECT_EQ(GameMode_GetSeasonNumber(), 2);
    }
}

// The all-star break of a franchise season run by the season's own day loop. The sample league
// has no all-star teams of its own, so the test gives it the two (league places 30 and 31) and
// their game on a free day in mid-season with its naming event ten days before, as the season's
// schedule builder adds them: the calendar names each conference's squad, the all-star game is
// played with those squads, and the season goes on through the playoffs into its offseason.
TEST_F(FranchiseSeasonsTest, TheAllStarBreakPlaysTheAllStarGameWithTheNamedSquadsAndTheSeasonReachesItsOffseason)
{
    Rand_GlobalSeed(31);
    HEADLESS_FRANCHISE run;
    run.StartSeasons(0);
    // Kept past the test's end: the league's places still point at them until the next start.
    static TEAM_RECORD squadA, squadB;
    squadA = TEAM_RECORD{};
    squadB = TEAM_RECORD{};
    squadA.kind = 5;
    squadB.kind = 6;
    GameMode_SetTeam(SEASON_ALL_STAR_FIRST, &squadA);
    GameMode_SetTeam(SEASON_ALL_STAR_FIRST + 1, &squadB);
    GameMode_SetTeamGroup(GameMode_GetTeam(1), 3);  // the second conference
    const SCHEDULE_GAME* middle = Schedule_GetGameByIndex(Schedule_GetCount() / 2);
    ASSERT_NE(middle, nullptr);
    SCHEDULE_GAME* star = Schedule_InsertGame(Date_AddDays(middle->date, 1));
    ASSERT_NE(star, nullptr);
    star->home = SEASON_ALL_STAR_FIRST;
    star->away = SEASON_ALL_STAR_FIRST + 1;
    Calendar_AddEvent(CALENDAR_EVENT_ALL_STAR, 1, Date_AddDays(star->date, -10), 0);
    const PACKED_DATE day = star->date;
    for (int32_t guard = 0; guard < 64 && GameMode_GetCurrentDate() < Date_PrevDay(day); ++guard)
        Season_SimulateToDateNoAsk(Date_PrevDay(day), nullptr, 1);
    ASSERT_EQ(star->flags & SCHEDULE_FLAG_FINAL, 0u) << "the all-star game is not played before its day";
    EXPECT_EQ(Franchise_GetState()->allStar & 1, 1) << "the all-star break is on once the squads are named";
    TEAM_RECORD* squads[2] = {GameMode_GetTeam(SEASON_ALL_STAR_FIRST), GameMode_GetTeam(SEASON_ALL_STAR_FIRST + 1)};
    std::vector<const PLAYER_RECORD*> named[2];
    AllStarSquads_ExpectNamed(squads, named);
    if (HasFatalFailure()) return;
    for (int32_t guard = 0; guard < 64 && (star->flags & SCHEDULE_FLAG_FINAL) == 0; ++guard)
        Season_SimulateToDateNoAsk(Date_WithEndOfDayTime(day), nullptr, 1);
    ASSERT_NE(star->flags & SCHEDULE_FLAG_FINAL, 0u) << "the all-star game is played on its day";
    EXPECT_GT(Roster_SumFirstFive(star) + Roster_SumSecondFive(star), 0) << "the all-star game has a score";
    AllStarSquads_ExpectPlayedAsNamed(squads, named);
    ASSERT_TRUE(run.RunToSeasonEnd()) << "the season stopped in phase " << GameMode_GetPhase();
    std::vector<int32_t> phases;
    ASSERT_TRUE(run.RunOffseason(&phases)) << "the offseason stopped in phase " << GameMode_GetPhase();
    EXPECT_EQ(phases.back(), LEAGUE_PHASE_REGULAR_SEASON) << "the offseason reaches the next season";
}

// The first season begins on the day of its first game: the day before it has run its events.
TEST_F(FranchiseSeasonsTest, TheFirstSeasonBeginsOnItsFirstGameDayWithTheDayBeforeRun)
{
    Rand_GlobalSeed(5);
    HEADLESS_FRANCHISE run;
    run.StartSeasons(0);
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Date_StripTime(GameMode_GetCurrentDate()), Date_StripTime(first->date)) << "the day loop stands at the first game";
    EXPECT_GT(PowerRanking_Count(), 0) << "the opening power ranking ran";
    int32_t published = 0;
    for (const NEWS_LIST& list : Franchise_GetState()->published) published += list.count;
    EXPECT_GT(published, 0) << "the opening headlines were published";
    EXPECT_EQ(first->flags & SCHEDULE_FLAG_FINAL, 0) << "but no game was played";
}

}  // namespace

namespace {

int32_t RegularGames()
{
    int32_t n = 0;
    for (int32_t i = 0; i < Schedule_GetCount(); ++i) {
        const SCHEDULE_GAME* g = Schedule_GetGameByIndex(i);
        if (g != nullptr && (g->flags & SCHEDULE_FLAG_SERIES) == 0) ++n;
    }
    return n;
}

// The season length chosen picks the schedule template the season plays, and a franchise begun
// after another in the same run (the quit put the league's roster back) plays its own whole
// schedule, not what the last one left in the working array.
TEST_F(FranchiseSeasonsTest, TheSeasonLengthPicksTheTemplateAndANewFranchiseStartsFromItWhole)
{
    const struct {
        int32_t length;
        int32_t games;
    } cases[] = {{2, ROSTER_SAMPLE_LONG_SEASON}, {1, ROSTER_SAMPLE_MIDDLE_SEASON}, {0, ROSTER_SAMPLE_SHORT_SEASON},
                 {7, ROSTER_SAMPLE_LONG_SEASON}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        LoadSample();
        Rand_GlobalSeed(3);
        GameSettings_SetOptionWord(OPTION_SEASON_LENGTH, c.length);
        GameSettings_GetRecord()->seasonLength = c.length;  // a damaged save's word, past the clamp
        HEADLESS_FRANCHISE run;
        run.StartSeasons(0);
        EXPECT_EQ(RegularGames(), c.games);
        // What a test or a quit franchise leaves behind: the working schedule cut to one game.
        Schedule_SetCount(1);
        Franchise_Quit(nullptr);
    }
    GameSettings_SetOptionWord(OPTION_SEASON_LENGTH, 2);
}

}  // namespace
