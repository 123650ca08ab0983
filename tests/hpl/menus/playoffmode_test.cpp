// The playoffs mode's screens on the menu engine over the writers' full-size league: the seeding
// screen's rules, and a run from the seeding screen through the tree's advance to a champion by
// the season engine's day loop.
#include "hpl/code/menus/playoffmode.h"
#include "common/code/menus/memorycardscreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/exitscreens.h"
#include "hpl/code/menus/awardscreens.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "hpl/code/gamemodes/dailyview.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/tournament.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/playoffsscreens.h"
#include "common/code/roster/rostertext.h"
#include "tests/support/layout_text.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

constexpr int32_t kConference0Division = 3;  // divisions 3-5 make conference 0, the seeding's half 0

// Bracket, calendar, schedule, season loop and game mode are reached through free functions and
// keep their state between cases, so TearDown has to clear each of them. A case opens a screen,
// selects a bracket slot or row, sends a menu event and reads the state back. Questions raised by
// an event are answered by a popup script, which must be started before that event is sent.
class PlayoffModeScreens : public MenuFixture {
protected:
    // The franchise's off-season hold: its word set outside the season's phases.
    void HoldOffseason(bool on)
    {
        // The phase is saved only when the hold begins, so calls must come in pairs, true and then
        // false. A second true in a row would save 14 as the held phase and lose the real one.
        if (on) heldPhase = GameMode_GetPhase();
        GameMode_SetPhase(on ? 14 : heldPhase);
        GameSettings_GetRecord()->simpleFranchise = on ? 1 : 0;
        ASSERT_EQ(Franchise_IsOffseasonHold(), on ? 1 : 0);
    }
    int32_t heldPhase = 0;
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The cases that simulate games set this option to 0, so its four bytes are kept here and
        // put back in TearDown.
        std::memcpy(&injuries, GameSettings_GetOptions() + OPTION_INJURIES, 4);
        ASSERT_TRUE(LoadRoster());
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        ASSERT_GE(Start(&root), 0);
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
        Season_ResetLoop();
        ResetOptions();
    }
    void TearDown() override
    {
        // The order runs from the top down: script, popups and screens go first, then the bracket
        // and schedule they show, and the roster whose teams those point at near the end.
        PopupScript_Stop();
        MenuPopups_Init();
        Menu_PopTo(Controller(), &root);
        Bracket_Release();
        ResetOptions();
        std::memcpy(GameSettings_GetOptions() + OPTION_INJURIES, &injuries, 4);
        Bracket_Clear();
        Calendar_Clear();
        Season_ResetLoop();
        Schedule_ResetModule();
        TextPool_Shutdown();
        GameMode_Reset();
        Roster_Shutdown();
        MenuFixture::TearDown();
    }
    static void ResetOptions()
    {
        std::memset(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, 0, 4);
        // Four options of four bytes each lie in a row, at bytes 260, 264, 268 and 272.
        for (int32_t r = 0; r < 4; ++r) std::memset(GameSettings_GetOptions() + 260 + 4 * r, 0, 4);
    }
    // Thirty teams of ids 1-30, the last given id 0, so every default id is there; the default
    // teams of half 0 play in conference 0, every other team in conference 1.
    static bool LoadRoster()
    {
        Roster_Shutdown();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildLarge(&writer, 420);
        writer.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 29)->teamId = 0;
        for (int32_t t = 0; t < 30; ++t) {
            TEAM_RECORD* team = writer.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
            // std::find gives the end pointer when the id is not in the list, so anything else
            // means a default team of half 0. The other teams get division 0, which lies outside
            // 3-5 and so counts as conference 1.
            const uint16_t* half0 = PLAYOFF_DEFAULT_TEAM_IDS[0];
            team->byte168 = std::find(half0, half0 + PLAYOFF_PLACES, team->teamId) != half0 + PLAYOFF_PLACES ? kConference0Division : 0;
        }
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1) != 0;
    }
    static TEAM_RECORD* ById(uint16_t id) { return Roster_FindTeamById(id, nullptr); }
    MENU_CONTROLLER* C() { return Controller(); }
    // The series' box scores are on top (either mode's screen); they are closed again.
    bool OnBoxScores() const
    {
        const MENU_DEFINITION* top = Menu_GetTop(Controller());
        return top == &BoxScoreMenu_Playoffs || top == &BoxScoreMenu_FranchisePlayoffs;
    }
    bool PopBoxScores()
    {
        // Nothing is popped unless a box score screen is on top, so expecting true both checks
        // that it opened and puts the menu stack back as it was.
        if (!OnBoxScores()) return false;
        Menu_Pop(Controller());
        return true;
    }
    void OpenSeeding()
    {
        Menu_Push(C(), &PlayoffModeMenu_CustomizeLeague);
        Frame();
    }
    // Seeds with the first game's top team as the user's and accepts: a playoffs with its schedule.
    void AcceptWithUserTeam()
    {
        OpenSeeding();
        // Slot 7, row 0 is the top place of the first game, held by team 15 by default. CONFIRM
        // has to come before SELECT: with no user's team marked, SELECT only shows a message and
        // the seeding screen stays.
        Bracket_SelectSlot(7, 0);
        Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
        PopupScript_Start({2});  // yes
        Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
        PopupScript_Stop();
        Frame();
    }
    static bool Seen(uint32_t text)
    {
        // Bit 0 is set on both sides before comparing, so handles that differ only there count as
        // the same text: 40 and 41 match, 40 and 42 do not.
        for (uint32_t m : PopupScript().messages)
            if ((m | 1u) == (text | 1u)) return true;
        return false;
    }
    static int32_t SeenCount(uint32_t text)
    {
        int32_t n = 0;
        // Each comparison adds 1 or 0, so repeats are counted, which the checks for a message told
        // exactly once need.
        for (uint32_t m : PopupScript().messages) n += (m | 1u) == (text | 1u);
        return n;
    }

    // Bottom of the menu stack. It is a member so that its address holds from Start in SetUp to
    // the PopTo in TearDown.
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
    int32_t injuries = 0;
};

TEST_F(PlayoffModeScreens, TheSeedingScreenOpensOnTheDefaultTeamsPairedInTheFirstRound)
{
    OpenSeeding();
    ASSERT_EQ(Menu_GetTop(C()), &PlayoffModeMenu_CustomizeLeague);
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_PLAYOFFS) << "opening the screen sets up a playoffs";
    // Slots are numbered from the final outwards: 0 is the final and 7 to 14 are the eight
    // first-round games. Slots 7 to 10 belong to half 0 and 11 to 14 to half 1. The numbers beside
    // them are team ids, so the 0 in slot 14 is a real team, not an empty place.
    const struct {
        int32_t slot;
        uint16_t top, bottom;
    } games[] = {{7, 15, 19}, {8, 12, 23}, {9, 25, 26}, {10, 11, 17}, {11, 5, 9}, {12, 4, 2}, {13, 16, 22}, {14, 21, 0}};
    for (const auto& g : games) {
        const BRACKET_SLOT* s = Bracket_GetSlot(g.slot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->topTeam, ById(g.top)) << "slot " << g.slot;
        EXPECT_EQ(s->bottomTeam, ById(g.bottom)) << "slot " << g.slot;
        EXPECT_EQ(s->shown, 1u);
    }
    EXPECT_EQ(Bracket_GetSlot(7)->topSeed, 1);
    EXPECT_EQ(Bracket_GetSlot(7)->bottomSeed, 8);
    EXPECT_EQ(Bracket_GetSlot(3)->topTeam, nullptr) << "later rounds are not known yet";
    EXPECT_EQ(Bracket_GetView()->kind, BRACKET_KIND_SEEDING);
    EXPECT_EQ(Bracket_GetView()->editing, 1);
}

TEST_F(PlayoffModeScreens, EligibilityFollowsTheConferenceExceptForKindThree)
{
    TEAM_RECORD* east = ById(15);   // conference 0
    TEAM_RECORD* west = ById(5);    // conference 1
    // Team 3 is no default team of half 0, so its division puts it in conference 1. Being accepted
    // for half 0 as well can therefore come only from its kind and mark.
    TEAM_RECORD* created = ById(3);
    created->kind = 3;
    created->assignmentMark = 1;
    const struct {
        TEAM_RECORD* team;
        int32_t half0, half1;
    } cases[] = {{east, 1, 0}, {west, 0, 1}, {created, 1, 1}, {nullptr, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlayoffSeeding_IsEligible(c.team, 0), c.half0);
        EXPECT_EQ(PlayoffSeeding_IsEligible(c.team, 1), c.half1);
    }
    created->assignmentMark = 0;
    EXPECT_EQ(PlayoffSeeding_IsEligible(created, 0), 0) << "a created team not in use is no team of the list";
    created->kind = 0;
}

TEST_F(PlayoffModeScreens, ChangingAPlaceCyclesTheHalfsFreeTeamsAndKeepsTheUserFlag)
{
    OpenSeeding();
    // Half 0's eight conference-0 teams are all placed: the place keeps its team.
    Bracket_SelectSlot(7, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(15)) << "no free team in the half: the team stays";

    // Two more teams join conference 0: next and previous cycle among them only.
    ById(1)->byte168 = 4;
    ById(2)->byte168 = 5;  // id 2 holds half 1's place 4: never a candidate
    // The candidates are now teams 1 and 3 and the place's own 15, since the other teams of
    // conference 0 hold places. Going forwards the cycle is 15, 1, 3 and back to 15.
    ById(3)->byte168 = 4;
    PlayoffSeeding_Get()->places[0][0].user = 1;
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);  // next
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(1));
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].user, 1) << "the place keeps its user flag";
    // The change reaches the game mode within the event, but the bracket's slot is filled by the
    // screen's frame. Reading the slot before Frame would still give the old team.
    EXPECT_EQ(GameMode_GetSeedTeam(0), ById(1)) << "the new seeding is set up at once";
    Frame();
    EXPECT_EQ(Bracket_GetSlot(7)->topTeam, ById(1)) << "the next frame's fill shows it";
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(3)) << "id 2 holds a place in the other half";
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(15)) << "the team it replaced is free again";
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);  // previous
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(3));
    // Two steps back from 3 pass team 1 and end on 15, the reverse of the forward cycle.
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(15)) << "round the list backwards";

    // A slot that is no first-round game names no place.
    int32_t half = -1, place = -1;
    // First-round slots run from 7 to 14, so 6 and 15 are the nearest values on either side that
    // must be refused.
    for (int32_t slot : {0, 3, 6, 15, -1}) EXPECT_EQ(PlayoffSeeding_PlaceOfSlot(slot, 0, &half, &place), 0) << slot;
    Bracket_SelectSlot(3, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].team, ById(15)) << "a later round's slot changes no place";
    // Slot 13 is the third game of half 1, after 11 and 12. Places count from 0, so place 5 is the
    // sixth seed of the half.
    ASSERT_TRUE(PlayoffSeeding_PlaceOfSlot(13, 1, &half, &place));
    EXPECT_EQ(half, 1);
    EXPECT_EQ(place, 5);
}

TEST_F(PlayoffModeScreens, AcceptWithoutAUserTeamShowsTheMessageAndStays)
{
    OpenSeeding();
    // The script holds no answers, but it must be running because its record of messages is what
    // Seen searches.
    PopupScript_Start({});
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    EXPECT_TRUE(Seen(PLAYOFF_TEXT_NO_USER_TEAM));
    EXPECT_FALSE(Seen(PLAYOFF_TEXT_ACCEPT));
    EXPECT_EQ(Menu_GetTop(C()), &PlayoffModeMenu_CustomizeLeague);
}

TEST_F(PlayoffModeScreens, FromTheSeedingToAChampionThroughTheTreesAdvance)
{
    OpenSeeding();
    // The user takes the top team of the first game and accepts.
    Bracket_SelectSlot(7, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(PlayoffSeeding_Get()->places[0][0].user, 1);
    EXPECT_EQ(Bracket_GetSlotUserMark(7, 0), 1);
    PopupScript_Start({2});  // yes
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    PopupScript_Stop();
    // Without the fantasy-draft option the draft screen hands over to the mode's entry screen at
    // once, which goes on to the tree of the sixteen teams.
    EXPECT_FALSE(Menu_IsOnStack(C(), &FantasyDraft_PlayoffMenu));
    TEAM_RECORD* user = ById(15);
    // The flag set on the seeding place has to arrive in the game mode as a user's team, and the
    // tree has to track that team by its index so that it can report its elimination later.
    EXPECT_EQ(GameMode_IsUserTeam(user), 1);
    EXPECT_EQ(PlayoffTree_IsTracked(GameMode_GetTeamIndex(user)), 1);
    Frame();
    Frame();
    Frame();
    // No user holds the playoffs' user slot: the tree asks for the save first, a screen that
    // pops itself when done.
    ASSERT_EQ(Menu_GetTop(C()), &MemoryCardMenu_SaveGameData_PopWhenDone);
    // Popping the screen by hand takes the place of a finished save. The next frame then brings
    // the tree back to the top.
    Menu_Pop(C());
    Frame();
    ASSERT_EQ(Menu_GetTop(C()), &PlayoffModeMenu_Tree);
    EXPECT_EQ(Bracket_GetView()->kind, BRACKET_KIND_16);
    int32_t teams = 0;
    for (int32_t slot = 7; slot < 15; ++slot) teams += (Bracket_GetSlot(slot)->topTeam != nullptr) + (Bracket_GetSlot(slot)->bottomTeam != nullptr);
    EXPECT_EQ(teams, 16);

    // Advance on a first-round game runs the round by the day loop, the tree filled every day
    // (injuries off, as the playoffs set-up leaves them, so no injury question stops the loop).
    std::memset(GameSettings_GetOptions() + OPTION_INJURIES, 0, 4);
    // A fixed seed makes the simulated results repeat from run to run. The checks below still work
    // out from the wins whether the user's team went through, so they do not depend on one
    // particular outcome.
    Rand_GlobalSeed(7);
    Bracket_SelectSlot(7, 0);
    // Every question is answered "advance through the round"; a message has no such option and
    // is closed with the back button.
    PopupScript_Start(std::vector<int32_t>(64, SEASON_OPTION_THROUGH_ROUND));
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    for (int32_t j = 0; j < 8; ++j) EXPECT_EQ(Series_IsDecided(0, j), 1) << "first-round series " << j;
    // The user's team sits in the top place of slot 7, so topWins are its wins. The series is
    // known to be decided, so fewer wins than needed means it lost: with four needed, a team on 2
    // is out, must be announced once and is tracked no longer.
    const int32_t userWins = Bracket_GetSlot(7)->topWins;
    EXPECT_EQ(userWins, Series_GetFirstTeamWins(0, 0)) << "the tree shows the series' wins";
    const bool out = userWins < Bracket_GetWinsNeeded(0);
    EXPECT_EQ(SeenCount(PLAYOFF_TEXT_USER_ELIMINATED), out ? 1 : 0) << "the user's elimination is told once";
    EXPECT_EQ(PlayoffTree_IsTracked(GameMode_GetTeamIndex(user)), out ? 0 : 1);

    // The final's advance plays on to the champion and the finals card.
    for (int32_t guard = 0; guard < 8 && !PlayoffTree_IsChampionAnnounced(); ++guard) {
        Bracket_SelectSlot(0, 0);
        Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
        Frame();
    }
    EXPECT_EQ(PlayoffTree_IsChampionAnnounced(), 1);
    EXPECT_EQ(Series_IsDecided(3, 0), 1);
    EXPECT_TRUE(Seen(PLAYOFF_TEXT_CHAMPION) || Seen(PLAYOFF_TEXT_USER_CHAMPION) || Seen(PLAYOFF_TEXT_USER_FINAL_LOSS));
    EXPECT_EQ(Menu_GetTop(C()), &PlayerCardMenu_FinalsMVP_Playoffs);
    EXPECT_LE(SeenCount(PLAYOFF_TEXT_USER_ELIMINATED), 1);
    // Which of the three texts appears depends on how the user's team fared, so the sum is
    // checked: exactly one of them, shown once.
    EXPECT_EQ(SeenCount(PLAYOFF_TEXT_USER_CHAMPION) + SeenCount(PLAYOFF_TEXT_CHAMPION) + SeenCount(PLAYOFF_TEXT_USER_FINAL_LOSS), 1)
        << "the champion is announced once";
    PopupScript_Stop();

    // With every game played, advance falls back to the series' box scores.
    Menu_PopTo(C(), &PlayoffModeMenu_Tree);
    StandIn_Reset();
    Bracket_SelectSlot(7, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    EXPECT_TRUE(PopBoxScores());
}

TEST_F(PlayoffModeScreens, TheDailyViewShowsTheSeriesFirstDayPagesByGameDaysAndSimulatesToTheSelectedGame)
{
    AcceptWithUserTeam();
    std::memset(GameSettings_GetOptions() + OPTION_INJURIES, 0, 4);
    Rand_GlobalSeed(11);
    Bracket_SelectSlot(9, 1);  // the first round's third series
    Menu_Replace(C(), &PlayoffModeMenu_DailyView);
    Frame();
    ASSERT_EQ(Menu_GetTop(C()), &PlayoffModeMenu_DailyView);
    // Slot 9 is the third first-round slot, 9 - 7 = 2, so its series is number 2 of round 0. The
    // last 0 asks for that series' first game.
    const SCHEDULE_GAME* first = Series_GetGame(0, 2, 0);
    ASSERT_NE(first, nullptr);
    // A game's date carries its time of day while the view holds the bare day, so the time is
    // stripped before the two are compared.
    const PACKED_DATE day = Date_StripTime(first->date);
    EXPECT_EQ(DailyView_GetDate(), day) << "the day of the selected series' first game";
    const int32_t rows = PlayoffDay_CountRows();
    ASSERT_GT(rows, 1);
    // A scheduled game names its teams by index in the game mode, not by id, so team 15 is
    // converted before comparing.
    const int32_t userIndex = GameMode_GetTeamIndex(ById(15));
    int32_t open = -1;
    for (int32_t r = 0; r < rows; ++r) {
        const SCHEDULE_GAME* g = PlayoffDay_GetRow(r);
        const bool users = g->home == userIndex || g->away == userIndex;
        EXPECT_EQ(PlayoffDay_RowStyle(g), users ? PLAYOFF_DAY_ROW_MARKED : PLAYOFF_DAY_ROW_OPEN) << "the user's game is his to play";
        EXPECT_EQ(DailyView_GetScoreText(g).word, PLAYOFF_TEXT_NO_SCORE | 1u) << "no points yet";
        // The first row without the user's team is kept for the marking check further down. It
        // starts open, while a user's row starts marked and would turn the expected styles round.
        if (!users && open < 0) open = r;
    }
    ASSERT_GE(open, 0);
    EXPECT_EQ(PlayoffDay_GetRow(rows), nullptr);
    EXPECT_EQ(PlayoffDay_GetRow(-1), nullptr);

    // Paging goes by days with games and never before the first round's start.
    ASSERT_EQ(day, Date_StripTime(Bracket_GetRoundStartDate(0)));
    // The series' first day is also the round's first day, as just asserted, so the step back has
    // nowhere to go and the date must stay.
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);  // previous day
    EXPECT_EQ(DailyView_GetDate(), day);
    Menu_SendEvent(C(), 0, MENU_EVENT_PREVIOUS);  // next day
    const PACKED_DATE next = DailyView_GetDate();
    EXPECT_GT(next, day);
    // The later day must hold a game: a day without games is passed over, so the step can be
    // longer than one day.
    EXPECT_GT(Schedule_CountGamesOnDay(next), 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_NEXT);
    EXPECT_EQ(DailyView_GetDate(), day);

    // The row action marks a game as the user's and clears the mark again.
    PlayoffDay_SetCursor(open);
    // CONFIRM toggles: the first press turns the open row into a marked one, the second opens it
    // again.
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(PlayoffDay_RowStyle(PlayoffDay_GetRow(open)), PLAYOFF_DAY_ROW_MARKED);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(PlayoffDay_RowStyle(PlayoffDay_GetRow(open)), PLAYOFF_DAY_ROW_OPEN);

    // A series whose first game is unplayed opens no box scores.
    StandIn_Reset();
    Menu_SendEvent(C(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_FALSE(OnBoxScores());

    // Simulate to the last game of the day: every game of it is played, the user team's too.
    for (int32_t r = 0; r < rows + 2; ++r) Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    // The loop sends two more DOWN events than there are rows, so the cursor is pushed past the
    // end from wherever it started. The last row must be selected because the simulation runs up
    // to the selected game, and only then is the whole day played.
    EXPECT_EQ(PlayoffDay_GetCursor(), rows - 1) << "the cursor stops at the last row";
    PopupScript_Start(std::vector<int32_t>(16, SEASON_OPTION_SIMULATE));
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    PopupScript_Stop();
    EXPECT_EQ(Schedule_GetSimAllFlag(), 0) << "the simulation to the day leaves no flag behind";
    for (int32_t r = 0; r < rows; ++r) {
        const SCHEDULE_GAME* g = PlayoffDay_GetRow(r);
        EXPECT_EQ(PlayoffDay_RowStyle(g), PLAYOFF_DAY_ROW_PLAYED) << r;
        TEXT_HANDLE score = DailyView_GetScoreText(g);
        EXPECT_NE(score.word, PLAYOFF_TEXT_NO_SCORE | 1u) << "a played game shows its points";
        // The caller owns the text handle of a played game's score and has to release it.
        TextHandle_Release(&score);
    }
    EXPECT_FALSE(OnBoxScores());
    Menu_SendEvent(C(), 0, MENU_EVENT_BUTTON_8000);
    EXPECT_TRUE(PopBoxScores()) << "the series' played games";

    Menu_SendEvent(C(), 0, MENU_EVENT_ALTERNATE);
    Frame();
    // The tree asks for a save only under some conditions, so the screen is popped if it came up
    // and otherwise the tree is already on top.
    if (Menu_GetTop(C()) == &MemoryCardMenu_SaveGameData_PopWhenDone) Menu_Pop(C());  // the tree's save check
    EXPECT_EQ(Menu_GetTop(C()), &PlayoffModeMenu_Tree);
}

TEST_F(PlayoffModeScreens, TheDailyViewsDaySearchStopsOnAnEmptyCalendar)
{
    Schedule_ResetModule();
    Bracket_Clear();
    Bracket_SelectSlot(3, 0);
    // The schedule is empty and slot 3 has no teams yet, so there is no series to take a day from.
    // The search for a day with games has to end by itself.
    PlayoffDay_Choose();
    EXPECT_EQ(PlayoffDay_CountRows(), 0);
    EXPECT_EQ(PlayoffDay_GetRow(0), nullptr);
    StandIn_Reset();
    // Both calls work from the selected row, which does not exist here. They must return without
    // playing a game or opening a screen.
    PlayoffDay_SimulateToSelected(C());
    DailyView_ShowSeriesBoxScores(C());
    EXPECT_EQ(Schedule_GetSimAllFlag(), 0) << "no game, nothing to simulate";
    EXPECT_FALSE(OnBoxScores());
    TEXT_HANDLE title = DailyView_GetHeaderText(DailyView_GetDate());
    EXPECT_NE(title.word, 0u);
    TextHandle_Release(&title);
}

TEST_F(PlayoffModeScreens, TheTournamentSetUpChangesATeamKeepingItsUserAndRefusesRowsPastTheList)
{
    OpenSeeding();  // a league mode of sixteen teams
    ASSERT_EQ(TournamentSetup_CountRows(), 16);
    TEAM_RECORD* before = GameMode_GetTeam(0);
    // The user flag belongs to a team, so changing the team of row 0 has to carry it over to the
    // newcomer.
    GameMode_SetUserTeam(before, 1);
    TournamentSetup_ToggleUser(1);
    EXPECT_EQ(GameMode_IsUserTeam(GameMode_GetTeam(1)), 1);
    TournamentSetup_ToggleUser(1);
    EXPECT_EQ(GameMode_IsUserTeam(GameMode_GetTeam(1)), 0);

    // Sixteen of the thirty teams hold rows, so a step forward has to pass over those and land on
    // one of the free teams.
    ASSERT_EQ(TournamentSetup_ChangeTeam(0, 1), 1);
    TEAM_RECORD* after = GameMode_GetTeam(0);
    EXPECT_NE(after, before);
    for (int32_t row = 1; row < 16; ++row) EXPECT_NE(GameMode_GetTeam(row), after) << "a team holds one row";
    EXPECT_EQ(GameMode_IsUserTeam(after), 1) << "the row keeps its user";
    ASSERT_EQ(TournamentSetup_ChangeTeam(0, -1), 1);
    EXPECT_EQ(GameMode_GetTeam(0), before) << "previous steps back";

    // Valid rows are 0 to 15, so -1 and 16 are the values just outside and 99 lies far beyond.
    for (int32_t row : {-1, 16, 99}) {
        EXPECT_EQ(TournamentSetup_ChangeTeam(row, 1), 0) << row;
        TournamentSetup_ToggleUser(row);
    }
    // The cursor is clamped, not refused: 40 becomes 15 and -3 becomes 0.
    TournamentSetup_SetCursor(40);
    EXPECT_EQ(TournamentSetup_GetCursor(), 15);
    TournamentSetup_SetCursor(-3);
    EXPECT_EQ(TournamentSetup_GetCursor(), 0);
}

// The league's own tree, as the franchise's desk opens it, on the same playoffs.
TEST_F(PlayoffModeScreens, TheLeaguesTreeHoldsInTheOffseasonHoldAdvancesARoundAndShowsAFinishedRoundsBoxScores)
{
    AcceptWithUserTeam();
    std::memset(GameSettings_GetOptions() + OPTION_INJURIES, 0, 4);
    Rand_GlobalSeed(7);
    Menu_Replace(C(), &PlayoffsMenu_Tree);
    Frame();
    ASSERT_EQ(Menu_GetTop(C()), &PlayoffsMenu_Tree);
    EXPECT_EQ(PlayoffsTree_IsActive(), 1);
    EXPECT_EQ(GameSettings_GetRecord()->gameType, PLAYOFFS_TREE_GAME_TYPE);
    EXPECT_EQ(Bracket_GetView()->kind, BRACKET_KIND_16);
    EXPECT_EQ(Playoffs_FillBracketView(), -1) << "the bracket has teams";
    int32_t teams = 0;
    for (int32_t slot = 7; slot < 15; ++slot) teams += (Bracket_GetSlot(slot)->topTeam != nullptr) + (Bracket_GetSlot(slot)->bottomTeam != nullptr);
    EXPECT_EQ(teams, 16);

    // While the franchise holds the off-season nothing is played.
    const PACKED_DATE before = Season_GetCurrentDate();
    HoldOffseason(true);
    Bracket_SelectSlot(7, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    HoldOffseason(false);
    // The hold covers only the SELECT above. An unchanged date and no wins for either team of the
    // first series show that the event played nothing, and the same event advances the round once
    // the hold is lifted.
    EXPECT_EQ(Season_GetCurrentDate(), before);
    EXPECT_EQ(Series_GetFirstTeamWins(0, 0) + Series_GetSecondTeamWins(0, 0), 0);

    PopupScript_Start(std::vector<int32_t>(64, SEASON_OPTION_THROUGH_ROUND));
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    PopupScript_Stop();
    for (int32_t j = 0; j < 8; ++j) EXPECT_EQ(Series_IsDecided(0, j), 1) << "first-round series " << j;
    EXPECT_EQ(SeenCount(PLAYOFF_TEXT_USER_ELIMINATED), 0) << "the league's tree announces nothing";

    // A cell of the finished round opens its series' box scores and plays nothing.
    const PACKED_DATE after = Season_GetCurrentDate();
    StandIn_ClearLog();
    Bracket_SelectSlot(7, 0);
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    // The same slot and event that advanced the round now only open a screen, because the round is
    // finished. The equal date shows that no further day was played.
    EXPECT_TRUE(PopBoxScores());
    EXPECT_EQ(Season_GetCurrentDate(), after);

    Menu_SendEvent(C(), 0, MENU_EVENT_ALTERNATE);
    EXPECT_EQ(Menu_GetTop(C()), &PlayoffsMenu_DailyView);
    EXPECT_EQ(PlayoffsTree_IsActive(), 0) << "leaving the tree releases it";
}

TEST_F(PlayoffModeScreens, AfterTheLastPlayoffGameTheLeaguesTreeRunsOnToTheSeasonsEndEvent)
{
    AcceptWithUserTeam();
    std::memset(GameSettings_GetOptions() + OPTION_INJURIES, 0, 4);
    Rand_GlobalSeed(5);
    Menu_Replace(C(), &PlayoffsMenu_Tree);
    Frame();
    const SCHEDULE_GAME* last = Schedule_GetLastGame();
    ASSERT_NE(last, nullptr);
    // The event is placed twenty days after the last scheduled game, at the end of that day. If
    // the last game were on June 10 it would fall on June 30, so the season must pass many days
    // without games to reach it.
    const PACKED_DATE end = Date_WithEndOfDayTime(Date_AddDays(Date_StripTime(last->date), 20));
    ASSERT_TRUE(Calendar_AddEvent(PLAYOFFS_SEASON_OVER_EVENT, 0, end, 0));
    PopupScript_Start(std::vector<int32_t>(256, SEASON_OPTION_THROUGH_ROUND));
    // A next unplayed date of 0 means that every game has been played. The guard limits the loop
    // to eight advances.
    for (int32_t guard = 0; guard < 8 && Schedule_GetNextUnplayedDate() != 0; ++guard) {
        Bracket_SelectSlot(0, 0);
        Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    }
    PopupScript_Stop();
    EXPECT_EQ(Series_IsDecided(3, 0), 1) << "the final is played";
    // The time is stripped from the event's date, so reaching its day at any hour is enough.
    EXPECT_GE(Season_GetCurrentDate(), Date_StripTime(end)) << "and the season runs on to its end event";
}

TEST_F(PlayoffModeScreens, TheLeaguesDailyViewNamesItsTeamsSimulatesToTheSelectedGameAndTogglesAFinalGamesMark)
{
    AcceptWithUserTeam();
    std::memset(GameSettings_GetOptions() + OPTION_INJURIES, 0, 4);
    Rand_GlobalSeed(11);
    Bracket_SelectSlot(9, 1);
    Menu_Replace(C(), &PlayoffsMenu_DailyView);
    Frame();
    ASSERT_EQ(Menu_GetTop(C()), &PlayoffsMenu_DailyView);
    const SCHEDULE_GAME* first = Series_GetGame(0, 2, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DailyView_GetDate(), Date_StripTime(first->date));
    const int32_t rows = PlayoffDay_CountRows();
    ASSERT_GT(rows, 0);
    // The pointer leads to the schedule's own entry, so the status read through it after the
    // simulation is the new one without fetching the row again.
    SCHEDULE_GAME* g = PlayoffDay_GetRow(rows - 1);
    EXPECT_EQ(LayoutText_Take(DailyView_GetTeamNameText(g, 3)), LayoutText_Take(RosterTeam_GetNameText1(ScheduleGame_GetHomeTeam(g))))
        << "columns above 2 name the home team";
    EXPECT_EQ(LayoutText_Take(DailyView_GetTeamNameText(g, 0)), LayoutText_Take(RosterTeam_GetNameText1(ScheduleGame_GetAwayTeam(g))));
    // Columns 3 and 2 lie on either side of the boundary: 3 gives the home team, 2 still the away
    // team. The texts are compared, not the handles.
    EXPECT_NE(LayoutText_Take(DailyView_GetTeamNameText(g, 3)), LayoutText_Take(DailyView_GetTeamNameText(g, 2)));
    EXPECT_EQ(DailyView_GetScoreText(g).word, PLAYOFF_TEXT_NO_SCORE | 1u) << "both totals 0: the no-score text";

    PlayoffDay_SetCursor(rows - 1);
    const int32_t status = DailyView_GetGameStatus(g);
    HoldOffseason(true);
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    HoldOffseason(false);
    EXPECT_EQ(DailyView_GetGameStatus(g), status) << "the hold plays nothing";
    // The game must not be final beforehand, or the check after the simulation would prove
    // nothing.
    EXPECT_NE(status, DAILY_STATUS_FINAL);

    PopupScript_Start(std::vector<int32_t>(16, SEASON_OPTION_SIMULATE));
    Menu_SendEvent(C(), 0, MENU_EVENT_SELECT);
    PopupScript_Stop();
    ASSERT_EQ(DailyView_GetGameStatus(g), DAILY_STATUS_FINAL) << "the day is simulated to the selected game";
    DailyView_ToggleMarked(g);
    // The mark covers the final status and does not replace it: the first toggle shows the game as
    // marked, the second shows it as final again.
    EXPECT_EQ(DailyView_GetGameStatus(g), DAILY_STATUS_MARKED);
    DailyView_ToggleMarked(g);
    EXPECT_EQ(DailyView_GetGameStatus(g), DAILY_STATUS_FINAL);

    // The same event leads both ways: from the tree it opens the daily view, and from here it
    // returns to the tree.
    Menu_SendEvent(C(), 0, MENU_EVENT_ALTERNATE);
    EXPECT_EQ(Menu_GetTop(C()), &PlayoffsMenu_Tree);
}

}  // namespace
