/*
 * Plays whole playoff and tournament brackets without a person at the controls, and checks
 * seeding, user stops, the tree and daily screens, and the end of the regular season. The fixture
 * loads a written league, and scripted popup answers stand in for the player while the real
 * advance code simulates the games. Bracket, schedule, options and league mode are global, so
 * set-up, seeding of the random generator and play have to follow in that order, and tear-down
 * puts the globals back. Runs are compared as raw bytes to show that one seed gives one outcome.
 */
#include "hpl/code/gamemodes/playoffs.h"

#include <gtest/gtest.h>

#include "hpl/code/menus/boxscore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/standings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/dailyview.h"
#include "hpl/code/gamemodes/motivation.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/tournament.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/menus/tournamenttree.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/playoff_stage.h"
#include "tests/support/popup_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Sixteen teams of the writers' full-size league in playoffs mode, the playoff screens' advance
// answered from a script.
class PlayoffsMode : public MenuFixture {
public:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(LoadRoster());
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Start(&root);
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
        Season_ResetLoop();
        ResetOptions();
    }
    // A fresh league: a run's injuries and season lines do not reach the next.
    static bool LoadRoster()
    {
        Roster_Shutdown();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildLarge(&writer, 420);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1) != 0;
    }
    // Best-of-seven rounds and the four-team size, as the options start.
    static void ResetOptions()
    {
        // The options are a block of bytes reached by offset, so values are set and cleared as
        // four raw bytes.
        std::memset(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, 0, 4);
        // One four-byte entry per round, at offsets 260, 264, 268 and 272.
        for (int32_t r = 0; r < 4; ++r) std::memset(GameSettings_GetOptions() + 260 + 4 * r, 0, 4);
    }
    // These modules are global and outlive the fixture object. A script, option or schedule left
    // behind would change how the next test starts, so each is reset before the roster and the
    // menus go.
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        ResetOptions();
        Bracket_Clear();
        Calendar_Clear();
        Season_ResetLoop();
        Schedule_ResetModule();
        TextPool_Shutdown();
        GameMode_Reset();
        Roster_Shutdown();
        MenuFixture::TearDown();
    }
    // Roster teams 0-15 in seed order, the first eight of one conference, the rest of the other.
    void Setup(int32_t userSlot = -1)
    {
        PLAYOFFS_SELECTION selection[PLAYOFFS_TEAMS];
        for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) {
            TEAM_RECORD* team = Roster_GetTeam(i);
            // The league file can bring season results with it; clearing them starts the sixteen
            // teams level.
            Team_ClearSeasonRecord(team);
            // The fields are the team, whether a user plays it, and its group: 3 puts it in the
            // first conference and 0 in the second. The default slot of -1 matches no team, so
            // nobody is a user.
            selection[i] = {team, i == userSlot ? 1 : 0, i < 8 ? 3 : 0};
        }
        Playoffs_SetupMode(selection);
    }
    // The screens' advance through the last round, answered "advance through the round".
    int32_t AdvanceToTheEnd()
    {
        PopupScript_Start({SEASON_OPTION_THROUGH_ROUND});
        // Reset here so that the count covers one run even when a test plays several.
        steps = 0;
        // Rounds count from 0, so 3 is the final. The callback has no captures, which lets it pass
        // as a plain function, and it runs at the screen's redraw.
        const int32_t result = Schedule_AdvanceFromMenu(3, [](MENU_CONTROLLER*) { ++steps; }, Controller());
        PopupScript_Stop();
        return result;
    }
    // Byte copies of the global bracket and schedule, taken because the next run overwrites both.
    struct RUN {
        std::vector<uint8_t> bracket, schedule;
    };
    // Plays one complete playoffs from a fresh league and returns its snapshot. It checks with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    RUN Played(uint32_t seed)
    {
        EXPECT_TRUE(LoadRoster());
        Setup();
        // Seeded after loading and set-up, so any numbers those draw cannot shift the games.
        Rand_GlobalSeed(seed);
        EXPECT_EQ(AdvanceToTheEnd(), 1);
        RUN run;
        const uint8_t* b = reinterpret_cast<const uint8_t*>(Bracket_Get());
        run.bracket.assign(b, b + sizeof(PLAYOFF_BRACKET));
        const uint8_t* s = reinterpret_cast<const uint8_t*>(Schedule_GetFirstGame());
        // Games lie one after another in memory, so the first game's address and the count cover
        // the whole schedule.
        run.schedule.assign(s, s + sizeof(SCHEDULE_GAME) * static_cast<size_t>(Schedule_GetCount()));
        return run;
    }

    // Static because the callback gets just the controller and has no way to reach the fixture
    // object.
    static int32_t steps;
    MENU_DEFINITION root = Definition(u"Root", 0, true);
};
int32_t PlayoffsMode::steps = 0;

TEST_F(PlayoffsMode, SixteenTeamsArePlayedThroughToTheirChampionTheSameWayFromOneSeed)
{
    const RUN first = Played(41);
    EXPECT_EQ(Schedule_GetNextUnplayedDate(), 0u) << "no game is left";
    int32_t decided = 0;
    for (int32_t r = 0; r < Bracket_GetRoundCount(); ++r)
        for (int32_t i = 0; i < Bracket_GetSeriesCount(r); ++i) {
            decided += Series_IsDecided(r, i);
            // A best-of-seven ends at four wins, so the better side must have exactly four.
            EXPECT_EQ(std::max(Series_GetFirstTeamWins(r, i), Series_GetSecondTeamWins(r, i)), 4) << r << "/" << i;
        }
    // Eight, four, two and one series over the four rounds.
    EXPECT_EQ(decided, 15);
    const int32_t champion = Series_GetLeader(3, 0);
    EXPECT_GE(champion, 0);
    EXPECT_LT(champion, PLAYOFFS_TEAMS);
    // A series that ends early must leave nothing behind: after a 4-1 result, an entry for a sixth
    // game would fail here as not final.
    for (int32_t i = 0; i < Schedule_GetCount(); ++i)
        EXPECT_NE(Schedule_GetGameByIndex(i)->flags & SCHEDULE_FLAG_FINAL, 0u) << i;
    EXPECT_EQ(steps, Schedule_GetCount()) << "the screen's redraw runs once a game";
    EXPECT_EQ(Season_GetCurrentDate() >= Schedule_GetLastGame()->date, true);

    // Played reloads the league first, so injuries and statistics from the first run cannot make
    // the second differ.
    const RUN again = Played(41);
    EXPECT_EQ(again.bracket, first.bracket) << "the same seed plays the same bracket";
    EXPECT_EQ(again.schedule, first.schedule);
    const RUN other = Played(42);
    EXPECT_NE(other.schedule, first.schedule) << "another seed plays other games";
}

TEST_F(PlayoffsMode, TheFirstRoundPairsTheSeedsAndAUsersGameStopsTheLoopAtItsDate)
{
    Setup(2);
    EXPECT_EQ(GameMode_GetPhase(), LEAGUE_PHASE_PLAYOFFS);
    EXPECT_EQ(Playoffs_GetUserTeamCount(), 1);
    EXPECT_EQ(Playoffs_GetCursorUserTeam(), Roster_GetTeam(2));
    // Best meets worst within each conference: the slots of a pair add up to 7 in the first eight
    // and to 23 in the second.
    const int32_t pairs[8][2] = {{0, 7}, {3, 4}, {2, 5}, {1, 6}, {8, 15}, {11, 12}, {10, 13}, {9, 14}};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Series_GetFirstTeam(0, i), pairs[i][0]) << i;
        EXPECT_EQ(Series_GetSecondTeam(0, i), pairs[i][1]) << i;
    }
    // The user's series games are marked: the day loop asks about the first and stops there.
    const SCHEDULE_GAME* user = Series_GetGame(0, 2, 0);
    ASSERT_NE(user, nullptr);
    EXPECT_NE(user->flags & SCHEDULE_FLAG_MARKED, 0u);
    Rand_GlobalSeed(5);
    PopupScript_Start({SEASON_OPTION_PLAY});
    // The target is three days past the user's game, so the 0 returned means the loop was stopped
    // short. The next line checks that the date did not run on.
    EXPECT_EQ(Season_SimulateToDate(Date_AddDays(user->date, 3), Controller(), 1), 0);
    EXPECT_EQ(Season_GetCurrentDate(), user->date);
    EXPECT_EQ(user->flags & SCHEDULE_FLAG_FINAL, 0u) << "left for the user";
    EXPECT_EQ(Schedule_GetCurrentGame(), user);
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_TournamentMenu);
    // Choosing to play has opened a menu, which is closed again so the stack is back at the root.
    Menu_PopTo(Controller(), &root);
}

TEST_F(PlayoffsMode, TheUserCursorWrapsBothWays)
{
    PLAYOFFS_SELECTION selection[PLAYOFFS_TEAMS];
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) selection[i] = {Roster_GetTeam(i), i == 1 || i == 4 || i == 9 ? 1 : 0, 0};
    Playoffs_SetupMode(selection);
    std::vector<TEAM_RECORD*> seen;
    // Reads the cursor before moving it, so the fourth entry is the first user team again.
    for (int32_t k = 0; k < 4; ++k, Playoffs_NextUserTeam()) seen.push_back(Playoffs_GetCursorUserTeam());
    EXPECT_EQ(seen, (std::vector<TEAM_RECORD*>{Roster_GetTeam(1), Roster_GetTeam(4), Roster_GetTeam(9), Roster_GetTeam(1)}));
    // The loop moved the cursor four times, 1 to 4 to 9 to 1 to 4, so it stands on team 4. Two
    // steps back go to 1 and then wrap to 9.
    Playoffs_PrevUserTeam();
    Playoffs_PrevUserTeam();
    EXPECT_EQ(Playoffs_GetCursorUserTeam(), Roster_GetTeam(9));
}

TEST_F(PlayoffsMode, ASlotWithoutATeamLeavesItsSeriesUnplayed)
{
    PLAYOFFS_SELECTION selection[PLAYOFFS_TEAMS];
    // Slot 5 is the second team of series 2, which is the series checked below.
    for (int32_t i = 0; i < PLAYOFFS_TEAMS; ++i) selection[i] = {i == 5 ? nullptr : Roster_GetTeam(i), 0, 0};
    Playoffs_SetupMode(selection);
    EXPECT_EQ(Series_GetSecondTeam(0, 2), -1);
    EXPECT_EQ(Series_GetGame(0, 2, 0), nullptr) << "a series without its second team gets no games";
    EXPECT_NE(Series_GetGame(0, 0, 0), nullptr);
}

}  // namespace

namespace {

using TournamentMode = PlayoffsMode;

// Like RUN, with a count of the popup questions that came up on the way.
struct TOURNAMENT_RUN {
    std::vector<uint8_t> bracket, schedule;
    int32_t asked = 0;
};

// An eight-team tournament of the league's first eight teams, every game simulated through the
// tree screen's play-next with its question answered yes.
TOURNAMENT_RUN PlayTournament(MENU_CONTROLLER* menu, uint32_t seed)
{
    EXPECT_TRUE(PlayoffsMode::LoadRoster());
    // Option value 1 selects eight teams; 0 would be four and 2 sixteen.
    int32_t size = 1;
    std::memcpy(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, &size, 4);
    EXPECT_EQ(Tournament_SetupMode(1), 1);
    Tournament_SeedBracket();
    // Comes after the bracket is seeded, so just the games depend on the seed.
    Rand_GlobalSeed(seed);
    TOURNAMENT_RUN run;
    // Seven games need at most seven game days. The limit of 20 ends the loop if a day fails to
    // finish its games, and the callers then see an unplayed date.
    for (int32_t k = 0; k < 20 && Schedule_GetNextUnplayedDate() != 0; ++k) {
        // Yes to the day, then simulate for each of its games.
        PopupScript_Start({2, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE});
        TournamentTree_OnPlayNext(menu);
        // Adds up the questions shown on each day, so a run that never asked would end with 0.
        run.asked += static_cast<int32_t>(PopupScript().messages.size());
        PopupScript_Stop();
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(Bracket_Get());
    run.bracket.assign(b, b + sizeof(PLAYOFF_BRACKET));
    const uint8_t* s = reinterpret_cast<const uint8_t*>(Schedule_GetFirstGame());
    run.schedule.assign(s, s + sizeof(SCHEDULE_GAME) * static_cast<size_t>(Schedule_GetCount()));
    return run;
}

TEST_F(TournamentMode, EightTeamsPlayOneGameAPairingToAChampionTheSameWayFromOneSeed)
{
    const TOURNAMENT_RUN first = PlayTournament(Controller(), 8);
    EXPECT_EQ(Schedule_GetNextUnplayedDate(), 0u);
    // Four, two and one: a pairing here is a single game.
    EXPECT_EQ(Schedule_GetCount(), 7) << "seven games";
    for (int32_t i = 0; i < Schedule_GetCount(); ++i) EXPECT_NE(Schedule_GetGameByIndex(i)->flags & SCHEDULE_FLAG_FINAL, 0u);
    EXPECT_EQ(Series_IsDecided(2, 0), 1) << "the final has its champion";
    // Neighbours in the league order meet, 0 with 1 and 2 with 3, unlike the playoffs' best
    // against worst.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Series_GetFirstTeam(0, i), 2 * i);
    EXPECT_GT(first.asked, 0) << "days without a user's game are confirmed first";
    const TOURNAMENT_RUN again = PlayTournament(Controller(), 8);
    EXPECT_EQ(again.bracket, first.bracket);
    EXPECT_EQ(again.schedule, first.schedule);
    bool differs = false;
    // Tries up to five other seeds and stops at the first that differs, so one chance match does
    // not fail the test.
    for (uint32_t seed = 9; seed < 14 && !differs; ++seed) differs = PlayTournament(Controller(), seed).schedule != first.schedule;
    EXPECT_TRUE(differs) << "other seeds play other games";
}

TEST_F(TournamentMode, TheTreeScreenPlaysTheEightTeamsToAChampionAndShowsEachGamesScoreAndBoxScore)
{
    int32_t size = 1;
    std::memcpy(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, &size, 4);
    ASSERT_EQ(Tournament_SetupMode(1), 1);
    Tournament_SeedBracket();
    Rand_GlobalSeed(8);
    // The tree is opened once the bracket has its teams, and a frame is run before its contents
    // are read.
    Menu_Push(Controller(), &TournamentMenu_Tree);
    Frame();
    ASSERT_EQ(Menu_GetTop(Controller()), &TournamentMenu_Tree);
    EXPECT_EQ(Bracket_GetView()->kind, BRACKET_KIND_8) << "eight teams: the one-sided tree of seven cells";
    // Cell 0 is the final and cells 3 to 6 are the first round. Cell 5, for example, shows teams 4
    // and 5.
    for (int32_t cell = 3; cell < 7; ++cell) {
        EXPECT_EQ(Bracket_GetSlot(cell)->topTeam, GameMode_GetTeam(2 * (cell - 3))) << "first-round cell " << cell;
        EXPECT_EQ(Bracket_GetSlot(cell)->bottomTeam, GameMode_GetTeam(2 * (cell - 3) + 1));
    }
    for (int32_t k = 0; k < 20 && Schedule_GetNextUnplayedDate() != 0; ++k) {
        PopupScript_Start({2, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE, SEASON_OPTION_SIMULATE});
        // Sends the button press through the menu system, where the other tournament test calls
        // the handler directly.
        Menu_SendEvent(Controller(), 0, MENU_EVENT_SELECT);
        PopupScript_Stop();
        // A frame after each day lets the screen catch up before the cells are read.
        Frame();
    }
    ASSERT_EQ(Schedule_GetNextUnplayedDate(), 0u);
    EXPECT_EQ(Series_IsDecided(2, 0), 1) << "the final has its champion";
    // The final's cell shows both finalists and the game's totals, each on its team's side.
    const BRACKET_SLOT* final = Bracket_GetSlot(0);
    ASSERT_NE(final->topTeam, nullptr);
    ASSERT_NE(final->bottomTeam, nullptr);
    const SCHEDULE_GAME* g = Series_GetGame(2, 0, 0);
    ASSERT_NE(g, nullptr);
    const int32_t first = Series_GetFirstTeam(2, 0);
    // Either finalist can be the home team, while the cell puts the series' first team on top. The
    // first five's sum is the home score, so it belongs on top just when the home team is the
    // first team.
    EXPECT_EQ(final->topWins, g->home == first ? Roster_SumFirstFive(g) : Roster_SumSecondFive(g));
    EXPECT_NE(final->topWins, final->bottomWins) << "a single game has a winner";
    StandIn_ClearLog();
    // Cell 0 is the final, whose game has been played and so has a box score to open.
    Bracket_SelectSlot(0, 0);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_EQ(Menu_GetTop(Controller()), &BoxScoreMenu_Playoffs) << "the selected game's box score";
    Menu_Pop(Controller());
}

TEST_F(TournamentMode, SizesOutsideTheOptionsPlaySixteenAndTooFewTeamsAreRefused)
{
    // The option value, how many teams stay eligible, the expected result of set-up and the games
    // scheduled afterwards.
    struct CASE {
        int32_t size, teams, setUp, games;
        const char* what;
    };
    // Seeding schedules the first round alone, so four teams give two games and sixteen give
    // eight; later rounds wait for their teams.
    for (const CASE c : {CASE{0, 16, 1, 2, "four teams: two first-round games"},
                         CASE{7, 16, 1, 8, "a size outside 0-2 sets up and seeds sixteen"},
                         CASE{2, 12, 0, 0, "twelve teams cannot fill sixteen: refused"}}) {
        SCOPED_TRACE(c.what);
        // League teams past the case's count get a kind the tournament's mask leaves out.
        std::vector<uint32_t> kinds;
        // The kinds are saved for every team, because the roster is shared by the three passes and
        // is not reloaded between them.
        for (int32_t i = 0; i < Roster_GetTeamCount(); ++i) {
            kinds.push_back(Roster_GetTeam(i)->kind);
            if (i >= c.teams && Roster_GetTeam(i)->kind == 0) Roster_GetTeam(i)->kind = 1;
        }
        std::memcpy(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, &c.size, 4);
        GameMode_Reset();
        // Must come after the reset and before set-up: it empties the schedule, so the refused
        // case can be checked against a count of 0.
        Schedule_LoadTemplate(3, 240);  // empty: a refused set-up adds nothing
        EXPECT_EQ(Tournament_SetupMode(1), c.setUp);
        if (c.setUp != 0) Tournament_SeedBracket();
        EXPECT_EQ(Schedule_GetCount(), c.games);
        EXPECT_EQ(GameMode_GetType(), c.setUp != 0 ? LEAGUE_MODE_TOURNAMENT : LEAGUE_MODE_NONE);
        // Put back before the next pass, or teams hidden for one case would stay hidden in the
        // following ones.
        for (int32_t i = 0; i < Roster_GetTeamCount(); ++i) Roster_GetTeam(i)->kind = kinds[static_cast<size_t>(i)];
    }
    const int32_t zero = 0;
    std::memcpy(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, &zero, 4);
}

}  // namespace

namespace {

using Seeding = PlayoffsMode;

// Sixteen league teams: 0-7 of one conference in divisions (groups) 3, 4 and 5, 8-15 of the
// other in groups 0, 1 and 2 with division bytes to match, each with its wins out of 50 games.
void SeedLeague(const int32_t (&wins)[16])
{
    // Starts from an empty league so that no team or group from an earlier mode takes part in the
    // seeding.
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    static const int32_t kDivision[16] = {3, 3, 3, 4, 4, 4, 5, 5, 0, 0, 0, 1, 1, 1, 2, 2};
    for (int32_t i = 0; i < 16; ++i) {
        TEAM_RECORD* team = Roster_GetTeam(i);
        GameMode_SetTeam(i, team);
        GameMode_SetTeamGroup(team, kDivision[i]);
        // The team record has its own copy of the division, which is kept equal to the group given
        // to the league.
        team->byte168 = static_cast<uint8_t>(kDivision[i]);
        Team_ClearSeasonRecord(team);
        // Counter 0 holds the wins and counter 1 the losses: 40 wins become 40 and 10.
        team->seasonCounters[0] = static_cast<uint16_t>(wins[i]);
        team->seasonCounters[1] = static_cast<uint16_t>(50 - wins[i]);
    }
}

// Turns a seed slot into a league team index, so expectations can be written as plain numbers.
int32_t SeedOf(int32_t slot) { return GameMode_GetTeamIndex(GameMode_GetSeedTeam(slot)); }

TEST_F(Seeding, EqualRecordsFavourTheEarlierTeamInOneConferenceAndTheLaterInTheOther)
{
    // With every record equal, the result depends on the tie rule alone.
    const int32_t wins[16] = {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
    SeedLeague(wins);
    Playoffs_SeedFromStandings();
    EXPECT_EQ(SeedOf(0), 0) << "class 0: the earliest team";
    // Slots 8 to 15 belong to the second conference, so slot 8 is its top seed.
    EXPECT_EQ(SeedOf(8), 15) << "class 1: the latest team";
    // Seeding also stores the result with the league, and the stored copy has to agree slot by
    // slot.
    for (int32_t s = 0; s < 16; ++s) EXPECT_EQ(GameMode_GetStoredPlayoffTeam(s), GameMode_GetSeedTeam(s)) << s;
    EXPECT_EQ(GameMode_GetTeamGroupClass(Roster_GetTeam(0)), 0);
    EXPECT_EQ(GameMode_GetTeamGroupClass(Roster_GetTeam(8)), 1);
}

TEST_F(Seeding, TheThreeDivisionWinnersStayInTheTopFour)
{
    const int32_t wins[16] = {40, 38, 36, 10, 8, 5, 12, 6, 30, 29, 28, 27, 26, 25, 24, 23};
    SeedLeague(wins);
    Playoffs_SeedFromStandings();
    // Winners: 0 (group 3), 6 (group 5) and 3 (group 4); team 1's record ranks it among them.
    const int32_t expected[8] = {0, 1, 6, 3, 2, 4, 7, 5};
    for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(SeedOf(s), expected[s]) << "seed slot " << s;
}

}  // namespace

namespace {

TEST_F(PlayoffsMode, OnlyFirstRoundTeamsQualifyAndTheAllStarGameIsTheirTwoKinds)
{
    Setup(-1);
    // Teams 0 to 15 fill the bracket, so 20 is a real league team without a series.
    TEAM_RECORD* outside = Roster_GetTeam(20);
    EXPECT_EQ(Playoffs_IsTeamQualified(Roster_GetTeam(0)), 1);
    EXPECT_EQ(Playoffs_IsTeamQualified(Roster_GetTeam(15)), 1);
    EXPECT_EQ(Playoffs_IsTeamQualified(outside), 0) << "a team of no series";
    EXPECT_EQ(Playoffs_IsTeamQualified(nullptr), 0);

    SCHEDULE_GAME* game = Series_GetGame(0, 0, 0);
    ASSERT_NE(game, nullptr);
    TEAM_RECORD* home = ScheduleGame_GetHomeTeam(game);
    TEAM_RECORD* away = ScheduleGame_GetAwayTeam(game);
    // The cases overwrite the kinds of two roster teams, so the real ones are kept for restoring
    // at the end.
    const uint32_t kinds[2] = {home->kind, away->kind};
    struct CASE {
        uint32_t home, away;
        int32_t allStar;
    };
    // The two kinds must be 5 and 6, in either order; the same kind twice or one of them alone
    // does not count.
    for (const CASE c : {CASE{5, 6, 1}, CASE{6, 5, 1}, CASE{5, 5, 0}, CASE{0, 6, 0}, CASE{0, 0, 0}}) {
        home->kind = c.home;
        away->kind = c.away;
        EXPECT_EQ(ScheduleGame_IsAllStarGame(game), c.allStar) << c.home << " v " << c.away;
    }
    EXPECT_EQ(ScheduleGame_IsAllStarGame(nullptr), 0);

    // The all-star game being played: a league game type in the regular season only.
    home->kind = 5;
    away->kind = 6;
    // The question is asked about the current game, so the altered one is made current. The steps
    // after it change one condition at a time: the phase first, then the game type.
    Schedule_SetCurrentGame(game);
    GameSettings_GetRecord()->gameType = 1;
    EXPECT_EQ(Season_IsAllStarGameNow(), 0) << "in the playoffs";
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    EXPECT_EQ(Season_IsAllStarGameNow(), 1);
    GameSettings_GetRecord()->gameType = 4;
    EXPECT_EQ(Season_IsAllStarGameNow(), 0) << "a practice game";
    // Game type and kinds are global too, and are put back for the tests that follow.
    GameSettings_GetRecord()->gameType = 0;
    home->kind = kinds[0];
    away->kind = kinds[1];
}

}  // namespace

namespace {

TEST_F(PlayoffsMode, ThePlayoffStageOfTheGameFollowsTheRoundOfTheNextUnplayedDate)
{
    Setup(-1);
    EXPECT_EQ(Playoffs_IsEarlyRoundGame(), 1) << "a new playoffs mode plays its first round";
    EXPECT_EQ(Playoffs_IsFinalsGame(), 0);

    // The settings that decide the stage, followed by the two answers expected from them.
    struct CASE {
        const char* what;
        int32_t round, mode, phase, nonSeason;
        int32_t early, finals;
    };
    // From the third row on the round stays at 3, so those rows differ just in mode, phase or the
    // non-season setting. That shows the finals round is not enough without a playoffs phase in a
    // playoffs or franchise league.
    const CASE cases[] = {
        {"the first round", 0, LEAGUE_MODE_PLAYOFFS, LEAGUE_PHASE_PLAYOFFS, 0, 1, 0},
        {"the third round", 2, LEAGUE_MODE_PLAYOFFS, LEAGUE_PHASE_PLAYOFFS, 0, 1, 0},
        {"the finals", 3, LEAGUE_MODE_PLAYOFFS, LEAGUE_PHASE_PLAYOFFS, 0, 0, 1},
        {"the franchise's finals", 3, LEAGUE_MODE_FRANCHISE, LEAGUE_PHASE_PLAYOFFS, 0, 0, 1},
        {"a franchise game outside the season", 3, LEAGUE_MODE_FRANCHISE, LEAGUE_PHASE_PLAYOFFS, 1, 0, 0},
        {"the franchise's regular season", 3, LEAGUE_MODE_FRANCHISE, LEAGUE_PHASE_REGULAR_SEASON, 0, 0, 0},
        {"the online league keeps its own playoffs", 3, LEAGUE_MODE_ONLINE, LEAGUE_PHASE_PLAYOFFS, 0, 0, 0},
        {"no league", 3, LEAGUE_MODE_NONE, 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        PLAYOFF_STAGE stage;
        stage.Set(c.round);
        // Written straight into the state, so changing the mode does not go through a new set-up.
        GameMode_GetState()->mode = c.mode;
        GameMode_SetPhase(c.phase);
        GameSettings_GetRecord()->nonSeasonGame = c.nonSeason;
        EXPECT_EQ(Playoffs_IsEarlyRoundGame(), c.early) << c.what;
        EXPECT_EQ(Playoffs_IsFinalsGame(), c.finals) << c.what;
        // Cleared in each pass, so the flag from the non-season row does not remain set after the
        // loop.
        GameSettings_GetRecord()->nonSeasonGame = 0;
    }
    Schedule_LoadTemplate(3, 0);
    EXPECT_EQ(Playoffs_IsEarlyRoundGame() + Playoffs_IsFinalsGame(), 0) << "no game left to play";
}

TEST_F(PlayoffsMode, TheDailyViewPagesGameDaysAndShowsEachGamesStatus)
{
    Setup(-1);
    // The round's start can carry a time of day, while the daily view works in whole days.
    const PACKED_DATE start = Date_StripTime(Bracket_GetRoundStartDate(0));
    ASSERT_NE(start, 0u);
    EXPECT_GT(DailyView_GetPlayoffDayCount(), 0);
    // Starts one day early, so the first step forward has to find the opening day instead of
    // already standing on it.
    DailyView_SetDate(Date_PrevDay(start));
    DailyView_NextGameDay();
    const PACKED_DATE first = DailyView_GetDate();
    ASSERT_GT(Schedule_CountGamesOnDay(first), 0) << "the view lands on a day with games";
    DailyView_NextGameDay();
    const PACKED_DATE second = DailyView_GetDate();
    EXPECT_GT(second, first);
    EXPECT_GT(Schedule_CountGamesOnDay(second), 0);
    DailyView_PrevGameDay();
    EXPECT_EQ(DailyView_GetDate(), first);
    // No game day comes before this one, so the view must stay instead of moving to an empty date.
    DailyView_PrevGameDay();
    EXPECT_EQ(DailyView_GetDate(), first) << "nothing before the first round";

    SCHEDULE_GAME* game = DailyView_GetGame(first, 0);
    ASSERT_NE(game, nullptr);
    struct CASE {
        uint32_t flags;
        int32_t status;
    };
    for (const CASE c : {CASE{0, DAILY_STATUS_OPEN}, CASE{SCHEDULE_FLAG_FINAL, DAILY_STATUS_FINAL},
                         CASE{SCHEDULE_FLAG_MARKED, DAILY_STATUS_MARKED}}) {
        // Both flags are cleared first, so each case tests its own flag and not one left by the
        // case before.
        game->flags = (game->flags & ~(SCHEDULE_FLAG_FINAL | SCHEDULE_FLAG_MARKED)) | c.flags;
        EXPECT_EQ(DailyView_GetGameStatus(game), c.status) << c.flags;
    }
    // Final is set here without the mark, so the toggle produces both flags at once. The mark then
    // wins, and toggling again uncovers the final status, which shows that the flag itself was
    // kept.
    game->flags = (game->flags & ~SCHEDULE_FLAG_MARKED) | SCHEDULE_FLAG_FINAL;
    DailyView_ToggleMarked(game);
    EXPECT_EQ(DailyView_GetGameStatus(game), DAILY_STATUS_MARKED) << "marking a final game shows the mark";
    DailyView_ToggleMarked(game);
    EXPECT_EQ(DailyView_GetGameStatus(game), DAILY_STATUS_FINAL);
    game->flags &= ~SCHEDULE_FLAG_FINAL;
    EXPECT_EQ(DailyView_GetSeriesWins(game, 1), 0);
    EXPECT_EQ(DailyView_GetColumnWidth(), 37.0f);

    // With no games at all the day search stops where it is.
    Schedule_ResetModule();
    // The date is a plain value, so it can still be used after the schedule is reset.
    DailyView_SetDate(first);
    DailyView_NextGameDay();
    EXPECT_EQ(DailyView_GetDate(), first);
}

}  // namespace

namespace {

TEST_F(Seeding, TheEndOfTheRegularSeasonMovesMotivationTwoByWinsAndThePlayoffs)
{
    const int32_t wins[16] = {40, 38, 36, 10, 8, 5, 12, 6, 30, 29, 28, 27, 26, 25, 24, 23};
    SeedLeague(wins);
    // Team 0 (40 wins) makes the playoffs, team 16 (no wins in 50 games, listed in the league) does not.
    TEAM_RECORD* out = Roster_GetTeam(16);
    // Index 16 is the first place after the sixteen that SeedLeague fills, so the team counts in
    // the standings without replacing another.
    GameMode_SetTeam(16, out);
    GameMode_SetTeamGroup(out, 3);
    Team_ClearSeasonRecord(out);
    out->seasonCounters[1] = 50;  // 0 and 50
    PLAYER_RECORD* in = Roster_GetTeam(0)->players[0];
    PLAYER_RECORD* missed = out->players[0];
    for (PLAYER_RECORD* p : {in, missed}) {
        // Looks for a birth year that avoids the ages 30, 33, 35 and 37, so that the sums expected
        // below need no term for age. The first suitable year is kept.
        for (uint32_t year = 1980; year < 2000; ++year) {
            // Replaces the whole word: the year sits above a five-bit day, which is 1.
            p->word56 = (year << 5) | 1u;
            const int32_t age = RosterPlayer_GetAge(p);
            if (age != 30 && age != 33 && age != 35 && age != 37) break;
        }
        // Both players start from 50, so whatever differs afterwards comes from the season's end.
        PlayerMotivation_Set(p, MOTIVATION_2, 50);
    }
    // The test makes no seeding call of its own, so who made the playoffs has to follow from the
    // standings written above.
    Season_EndRegularSeason();
    // The wins move it by +3 and reaching the playoffs by -5, which makes 48. The other player
    // gets +10 for no wins and +7 for missing out, which makes 67.
    EXPECT_EQ(PlayerMotivation_Get(in, MOTIVATION_2), 50 + 3 - 5) << "40 wins and the playoffs";
    EXPECT_EQ(PlayerMotivation_Get(missed, MOTIVATION_2), 50 + 10 + 7) << "no wins and no playoffs";
}

}  // namespace
