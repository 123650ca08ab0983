/*
 * Runs the fantasy draft on a league built in memory, partly through direct Draft_ calls and
 * partly through the events of the playoff draft screen. A test lists its teams first, flags a
 * user team if it wants one, and then starts the draft, which with the option on empties the teams
 * into the roster pool and fills them again pick by pick. Options, league mode, bracket, draft and
 * roster are global state, so SetUp and TearDown bring them to a known start around each test.
 * Where the draft asks a question, a popup script supplies the answer.
 */
#include "hpl/code/gamemodes/fantasydraft.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/tournamenttree.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/tournament.h"
#include "hpl/code/menus/exitscreens.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/slideonnav.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

// The writers' full-size league, the fantasy-draft option on, a main controller for the popups.
class FantasyDraft : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Roster_Init();
        ROSTER_WRITER writer;
        RosterWriter_BuildLarge(&writer, 420);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(writer.Write());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Start(&root);
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
        SetOption(1);
        Draft_Reset();
        Rand_GlobalSeed(9);
    }
    // Also called in the middle of a test that drafts twice, so it has to leave everything ready
    // for another SetUp. The tournament size is cleared here because only that test sets it.
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        SetOption(0);
        std::memset(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, 0, 4);
        Draft_Reset();
        Bracket_Clear();
        GameMode_Reset();
        TextPool_Shutdown();
        Roster_Shutdown();
        MenuFixture::TearDown();
    }
    // The options are a raw byte block, so the value is copied in as four bytes at the option's
    // offset.
    static void SetOption(int32_t on) { std::memcpy(GameSettings_GetOptions() + OPTION_FANTASY_DRAFT_SWITCH, &on, 4); }
    // A league of the first `n` roster teams.
    static void League(int32_t n, int32_t mode)
    {
        GameMode_Reset();
        GameMode_SetType(mode);
        for (int32_t i = 0; i < n; ++i) GameMode_SetTeam(i, Roster_GetTeam(i));
    }
    // Looks the team up by its current place in the league. A draft may reorder the league while
    // it runs, so a test that needs one particular team keeps its pointer instead.
    static int32_t Players(int32_t t) { return GameMode_GetTeam(t)->playerCount; }

    MENU_DEFINITION root = Definition(u"Root", 0, true);
};

TEST_F(FantasyDraft, TeamsPickInSnakeOrderAndTheDraftEndsAtRound48)
{
    League(3, LEAGUE_MODE_TOURNAMENT);
    Draft_Start(nullptr, 1);
    // The order turns round after each round, so the last team of one round opens the next: 0, 1,
    // 2, then 2, 1, 0.
    const int32_t expected[2][3] = {{0, 1, 2}, {2, 1, 0}};
    for (int32_t round = 0; round < 2; ++round)
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(Draft_GetRound(), round);
            EXPECT_EQ(Draft_GetPickingTeamIndex(), expected[round][k]) << "round " << round << " pick " << k;
            // Passes the turn without giving the team a player, which is why the rosters are still
            // short when the rounds run out.
            Draft_AdvancePick();
        }
    // Six advances with three teams leave the draft at the start of round 2, counted from 0.
    EXPECT_EQ(Draft_IsFinished(), 0);
    while (Draft_GetRound() < DRAFT_ROUNDS) Draft_AdvancePick();
    EXPECT_EQ(Draft_IsFinished(), 1) << "round 48 ends it with teams still short";
}

TEST_F(FantasyDraft, WithTheOptionOffOnlyTheFinishStepRuns)
{
    League(4, LEAGUE_MODE_TOURNAMENT);
    std::vector<int32_t> before;
    for (int32_t t = 0; t < 4; ++t) before.push_back(Players(t));
    const int32_t pool = Roster_GetPoolCount();
    // SetUp switched the option on, so it has to go off before the draft is started.
    SetOption(0);
    Menu_Push(Controller(), &TournamentMenu_Tree);
    Draft_StartTournament(Controller());
    for (int32_t t = 0; t < 4; ++t) EXPECT_EQ(Players(t), before[t]) << "team " << t << " keeps its players";
    EXPECT_EQ(Roster_GetPoolCount(), pool);
    EXPECT_EQ(Draft_IsActive(), 0);
    // The finish step goes to the tournament's entry screen, which hands over to the tree.
    EXPECT_EQ(Menu_GetTop(Controller()), &TournamentMenu_Tree) << "the tournament's finish step replaced the screen";
    // Four teams play down to two and then to one, hence two rounds.
    EXPECT_EQ(Bracket_GetRoundCount(), 2) << "four teams seeded";
}

TEST_F(FantasyDraft, AFullTeamTakesNoPickAndTheComputerFillsEveryTeam)
{
    // Two teams: the pool holds both rosters.
    League(2, LEAGUE_MODE_FRANCHISE);
    // The pointers are taken before Draft_Start, while the league still has its own order, to
    // compare with after the draft.
    std::vector<TEAM_RECORD*> order;
    for (int32_t t = 0; t < 2; ++t) order.push_back(GameMode_GetTeam(t));
    Draft_Start(nullptr, 1);
    for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(Players(t), 0) << "every team is emptied into the pool";
    // The loop below takes this many players out of the pool without checking for its end.
    ASSERT_GE(Roster_GetPoolCount(), DRAFT_TEAM_PLAYERS);

    // A team that holds 15 passes its pick.
    TEAM_RECORD* full = Draft_GetPickingTeam();
    for (int32_t k = 0; k < DRAFT_TEAM_PLAYERS; ++k) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(0);
        // The player leaves the pool before he joins the team, so he is never held in both places.
        // Taking index 0 each time keeps the loop independent of the shrinking count.
        Roster_RemovePoolPlayer(p);
        RosterTeam_AddPlayer(full, p);
    }
    const int32_t pool = Roster_GetPoolCount();
    Draft_MakeCpuPick(nullptr);
    EXPECT_EQ(Roster_GetPoolCount(), pool);
    EXPECT_EQ(full->playerCount, DRAFT_TEAM_PLAYERS);

    // The best available player of a position is the pool's most valuable one there.
    PLAYER_RECORD* centre = Draft_BestAvailable(4);
    // Fatal, because the loop below values this player on each comparison.
    ASSERT_NE(centre, nullptr);
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
        const PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (p->position == 4) {
            // Less or equal, since the loop also meets the chosen player himself and may meet
            // others of the same value.
            EXPECT_LE(Franchise_PlayerValue(p), Franchise_PlayerValue(centre));
        }
    }

    // One call is enough here: with no user team there is no turn to wait for.
    Draft_Update(nullptr);
    EXPECT_EQ(Draft_IsActive(), 0) << "no user team: the computer drafts to the end";
    for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(GameMode_GetTeam(t), order[t]) << "a franchise's league order is put back";
    for (TEAM_RECORD* team : order) {
        EXPECT_TRUE(team->playerCount == DRAFT_TEAM_PLAYERS || Roster_GetPoolCount() == 0) << "full, or the pool ran dry";
        // One counter for each position from 0 to 4. The check covers the hand-filled team too,
        // whose players came off the front of the pool and not from the computer's choice.
        int32_t positions[5] = {};
        for (int32_t k = 0; k < team->playerCount; ++k) ++positions[team->players[k]->position];
        for (int32_t pos = 0; pos < 5; ++pos) EXPECT_GT(positions[pos], 0) << "an empty position weighs most";
    }
}

TEST_F(FantasyDraft, AnEightTeamTournamentDraftsThroughTheScreensWayAndIsTheSameFromOneSeed)
{
    struct RESULT {
        std::vector<uint16_t> ids;
    };
    // Drafts a whole tournament and returns the player ids team by team. It returns a value, so
    // only the non-fatal EXPECT checks can be used inside; the fatal ones return void.
    auto run = [this](uint32_t seed) {
        RESULT r;
        // The option holds a choice and not a count: the value 1 gives the eight teams checked
        // below.
        const int32_t eight = 1;
        std::memcpy(GameSettings_GetOptions() + TOURNAMENT_SIZE_OPTION, &eight, 4);
        EXPECT_EQ(Tournament_SetupMode(1), 1);
        EXPECT_EQ(GameMode_GetListedTeamCount(), 8);
        GameMode_SetUserTeam(GameMode_GetTeam(0), 1);
        // Seeded after the setup and right before the draft, so random numbers drawn earlier
        // cannot change the picks.
        Rand_GlobalSeed(seed);
        Menu_Push(Controller(), &TournamentMenu_Tree);
        Draft_StartTournament(Controller());
        EXPECT_EQ(Draft_IsActive(), 1);
        // The user leaves the rest to the computer at his first pick; each pick is announced.
        PopupScript_Start({DRAFT_CONFIRM});
        Draft_ConfirmAutoDraft(Controller());
        EXPECT_EQ(Draft_IsAutoDraft(), 1);
        // The frame limit makes a draft that does not end fail the checks below instead of hanging
        // the test.
        for (int32_t frame = 0; frame < 4 && Draft_IsActive(); ++frame) Draft_Update(Controller());
        const size_t announced = PopupScript().messages.size();
        PopupScript_Stop();
        // With 15 players a team this is 1 + 8 x 15 = 121 messages.
        EXPECT_EQ(announced, 1u + 8u * DRAFT_TEAM_PLAYERS) << "the question and one announcement a pick";
        EXPECT_EQ(Draft_IsActive(), 0);
        EXPECT_EQ(Menu_GetTop(Controller()), &TournamentMenu_Tree);
        EXPECT_EQ(Bracket_GetRoundCount(), 3) << "eight teams seeded";
        for (int32_t t = 0; t < 8; ++t) {
            const TEAM_RECORD* team = GameMode_GetTeam(t);
            EXPECT_EQ(team->playerCount, DRAFT_TEAM_PLAYERS);
            // Ids and not pointers are kept, because the roster is loaded anew between the two
            // runs.
            for (int32_t k = 0; k < team->playerCount; ++k) r.ids.push_back(team->players[k]->playerId);
        }
        Menu_PopTo(Controller(), &root);
        return r;
    };
    const RESULT first = run(3);
    // The first draft has moved the players between teams, so the second one needs a freshly
    // loaded roster to start from the same position.
    TearDown();
    SetUp();
    const RESULT again = run(3);
    EXPECT_EQ(first.ids, again.ids) << "one seed, one draft";
}

// The playoff draft's screen: its events step the roster shown and the focus, pick the focused
// pool player for the user's team, hand the rest to the computer, and its end opens the playoffs.
TEST_F(FantasyDraft, ThePlayoffDraftScreenPicksTheFocusedPlayerAndHandsOverWhenTheDraftEnds)
{
    // Two listed teams (a playoffs league lists its bracket's teams; the screen is the same).
    League(2, LEAGUE_MODE_FRANCHISE);
    TEAM_RECORD* user = GameMode_GetTeam(0);
    GameMode_SetUserTeam(user, 1);
    PopupScript_Start({});
    PopupScript().frameTime = 0.25f;
    // A draft only moves players between the pool and the teams, so this sum must be the same once
    // it is under way.
    const int32_t before = Roster_GetPoolCount() + Players(0) + Players(1);
    Menu_Push(Controller(), &FantasyDraft_PlayoffMenu);
    Frame();  // the draft opens; the computer picks until the user is to pick
    EXPECT_EQ(SlideOnNav_GetExitMode(), FANTASY_EXIT_MODE);
    ASSERT_EQ(Draft_IsActive(), 1);
    EXPECT_EQ(Roster_GetPoolCount() + Players(0) + Players(1), before) << "the teams went into the pool and came out of it";
    EXPECT_LT(user->playerCount, DRAFT_TEAM_PLAYERS);
    ASSERT_EQ(Draft_GetPickingTeam(), user);

    // The steps build on each other, each row giving the state after its event. A null viewed team
    // means the pool is shown. Switching to a team and back keeps the focus: it is 1 before
    // MENU_EVENT_SELECT and still 1 when the pool returns.
    const struct {
        int32_t event;
        bool poolShown;
        int32_t focus;
    } kSteps[] = {
        {MENU_EVENT_INCREASE, false, 0}, {MENU_EVENT_DECREASE, true, 0}, {MENU_EVENT_NEXT, true, 1},
        {MENU_EVENT_NEXT, true, 2},      {MENU_EVENT_PREVIOUS, true, 1}, {MENU_EVENT_SELECT, false, 1},
        {MENU_EVENT_DECREASE, true, 1},
    };
    for (const auto& step : kSteps) {
        Menu_SendEvent(Controller(), 0, step.event);
        EXPECT_EQ(Draft_GetViewedTeam() == nullptr, step.poolShown) << "event " << step.event;
        EXPECT_EQ(Draft_GetFocus(), step.focus) << "event " << step.event;
    }
    // The focus starts at 1, so the first event brings it to 0 and the other two must leave it
    // there.
    for (int32_t i = 0; i < 3; ++i) Menu_SendEvent(Controller(), 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(Draft_GetFocus(), 0) << "the focus stays on the pool's first player";
    // Moves to the second player, so that the pick below cannot be mistaken for one that just
    // takes the first.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NEXT);

    // Fetched before the confirm, since the pick takes him out of the pool and index 1 then no
    // longer names him.
    PLAYER_RECORD* focused = Roster_GetPoolPlayer(1);
    PopupScript_Start({DRAFT_CONFIRM});
    PopupScript().frameTime = 0.25f;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    // Exactly one player also shows that the user's team was empty until now. Fatal, because the
    // next line reads the first place.
    ASSERT_EQ(user->playerCount, 1);
    EXPECT_EQ(user->players[0], focused) << "the confirm picks the focused pool player";

    PopupScript_Start({DRAFT_CONFIRM});
    PopupScript().frameTime = 0.25f;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_ALTERNATE);
    EXPECT_EQ(Draft_IsAutoDraft(), 1);
    for (int32_t frame = 0; frame < 4 && Draft_IsActive(); ++frame) Frame();
    PopupScript_Stop();
    EXPECT_EQ(Draft_IsActive(), 0);
    for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(Players(t), DRAFT_TEAM_PLAYERS) << "team " << t;
    EXPECT_FALSE(Menu_IsOnStack(Controller(), &FantasyDraft_PlayoffMenu)) << "the playoff menu took its place";
    EXPECT_EQ(SlideOnNav_GetExitMode(), 0);
    Menu_PopTo(Controller(), &root);  // the playoff screens' texts go before the text pool does
}

TEST_F(FantasyDraft, BackOnTheDraftScreenAsksAndAYesLeavesTheModeWithTheRosterPutBack)
{
    League(2, LEAGUE_MODE_FRANCHISE);
    GameMode_SetUserTeam(GameMode_GetTeam(0), 1);
    PopupScript_Start({});
    PopupScript().frameTime = 0.25f;
    Menu_Push(Controller(), &FantasyDraft_PlayoffMenu);
    Frame();
    // Without a running draft the inactive state checked at the end would prove nothing.
    ASSERT_EQ(Draft_IsActive(), 1);
    PopupScript_Start({DRAFT_CONFIRM});
    Menu_SendEvent(Controller(), 0, MENU_EVENT_BACK);
    PopupScript_Stop();
    // One more frame runs before the checks, so they see the state after the menus have been
    // updated.
    Frame();
    EXPECT_EQ(Draft_IsActive(), 0);
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_NONE);
    EXPECT_EQ(Menu_GetTop(Controller()), &root) << "back to the base screen";
}

}  // namespace
