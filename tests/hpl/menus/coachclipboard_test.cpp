// The coach clipboard over a headless live game: the side lists and sets, the panels' cursor and
// scroll, the per-page confirm, left and alternate actions, the player cycle, the line-up that is
// applied only when its first five may play, the on-the-fly close by the idle timer, and queries
// given a side or row outside their range.
#include "common/code/online/onlinegame.h"
#include "hpl/code/menus/coachclipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playnames.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamboost.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/quickplays.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "basketball/code/defenseinstructions.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/coachmatchups.h"
#include "hpl/code/menus/coachpanel.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaytext.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "gfx/material.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/overlay/clipboardcallbacks.h"
#include "tests/support/headless_game.h"
#include "tools/game/overlaywriter.h"

namespace {

// Every test starts on a running game with the clipboard enabled and the defence instructions of
// both sides at their start values. Tests write straight into the live rosters and game records,
// so a test that changes something TearDown does not restore has to put it back itself.
class CoachClipboardTest : public ::testing::Test {
protected:
    // The clipboard is initialised after the game has started, and its enabled flag depends on the
    // kind of game, as the online test shows. A failed ASSERT here makes gtest skip the test body,
    // so no test works on a game that did not start.
    void SetUp() override
    {
        StandIn_Reset();
        ASSERT_TRUE(game.StartLive());
        Overlay_Init(nullptr);
        CoachClipboard_InitGame();
        ASSERT_EQ(CoachClipboard_IsEnabled(), 1);
        for (int32_t side = 0; side < 2; ++side) GameTeam_ResetDefenseInstructions(side);
    }
    // gtest runs this even after a fatal failure, so the steps cannot count on the test having
    // reached its end. The clipboard and the overlays go before the game they were started on.
    void TearDown() override
    {
        CoachClipboard_Reset();
        Overlay_Reset();
        // Some tests set the foul limit to 6 in the shared settings record; putting back 0 here
        // covers a test that stopped early.
        GameSettings_GetRecord()->foulOut = 0;
        game.Stop();
        StandIn_Reset();
    }
    // Gives the live record and not a copy, so a write to fouls or injuryState takes effect in the
    // game. There is no null check: the player must have a game record.
    static PLAYER_GAME_RECORD* Record(PLAYER_RECORD* p) { return static_cast<PLAYER_GAME_RECORD*>(p->gameRecord); }
    // Looked up again at each use, because the current panel changes with the page shown.
    static COACH_PANEL* Panel(int32_t side = 0) { return CoachPanel_Current(side); }
    // The home side's page shown on the fly for input slot 0.
    static void Show(int32_t page)
    {
        // The list is built before the page is shown, so the page starts from the present court
        // and bench. The ASSERTs below leave only this function when they fail; the calling test
        // goes on.
        CoachClipboard_BuildSideList(0);
        CoachClipboard_ShowPage(0, 0, page);
        ASSERT_EQ(CoachClipboard_GetTeamState(0), 1);
        ASSERT_EQ(CoachClipboard_GetPage(0), page);
    }
    HEADLESS_GAME game;
};

TEST_F(CoachClipboardTest, TheSideListHoldsTheCourtInCourtOrderThenTheBenchThatMayPlayThenTheRest)
{
    // Filled by court slot, 1 to 5, into index 0 to 4, so that it can be compared row by row with
    // the first five of set 0.
    PLAYER_RECORD* court[5] = {};
    for (int32_t slot = 1; slot <= 5; ++slot) {
        COURT_ACTOR* a = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), slot);
        ASSERT_NE(a, nullptr);
        court[slot - 1] = Actor_GetGamePlayer(a)->rosterPlayer;
    }
    CoachClipboard_BuildSideList(0);
    ASSERT_EQ(CoachClipboard_GetPlayerCount(0), COACH_LIST_ROWS) << "13 players, a list of 12";
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(CoachClipboard_GetSetPlayer(0, 0, i), court[i]) << "court slot " << i + 1;
    // Index 5 is the first entry after the five court players, so this is the player who leads the
    // bench before the injury.
    PLAYER_RECORD* injured = CoachClipboard_GetSetPlayer(0, 0, 5);
    Record(injured)->injuryState = INJURY_STATE_OUT;
    // Built a second time so that the order takes the injury into account: the player drops from
    // index 5 to index 11, and the count of those who may play goes from 12 to 11.
    CoachClipboard_BuildSideList(0);
    EXPECT_EQ(CoachClipboard_GetEligibleCount(0), 11) << "the injured bench player may not play";
    EXPECT_NE(CoachClipboard_GetSetPlayer(0, 0, 5), injured);
    EXPECT_EQ(CoachClipboard_GetSetPlayer(0, 0, 11), injured) << "and comes last";
    // Every set begins with a full court and lists each player once.
    for (int32_t set = 1; set < COACH_SETS; ++set) {
        for (int32_t i = 0; i < 5; ++i) EXPECT_NE(CoachClipboard_GetSetPlayer(0, set, i), nullptr) << "set " << set;
        // Compares each pair once: with 12 rows that is 12 x 11 / 2 = 66 pairs a set. Two empty
        // rows would compare equal and fail as well.
        for (int32_t i = 0; i < COACH_LIST_ROWS; ++i)
            for (int32_t k = i + 1; k < COACH_LIST_ROWS; ++k)
                EXPECT_NE(CoachClipboard_GetSetPlayer(0, set, i), CoachClipboard_GetSetPlayer(0, set, k)) << "set " << set;
    }
    // TearDown does not reset injuries, so the test undoes its own.
    Record(injured)->injuryState = INJURY_STATE_NONE;
}

// On a 12-row page that shows 5: the cursor walks to the last shown row with its animations, then
// the list scrolls without any, and at the list's end nothing changes.
TEST_F(CoachClipboardTest, MovingDownPastTheLastShownRowScrollsWithoutAnimationAndStopsAtTheEnd)
{
    Show(COACH_PAGE_SUBSTITUTIONS);
    ASSERT_EQ(CoachPanel_RowCount(Panel()), 12);
    // The state expected after each of twelve moves down from cursor 0, scroll 0. Four moves bring
    // the cursor to row 4, the last of the five shown; seven more raise the scroll to 12 - 5 = 7;
    // the twelfth finds the end of the list and changes neither.
    const struct {
        int32_t cursor, scroll;
        NAME_HASH pending;
    } steps[] = {
        {1, 0, COACH_IDLE_DOWN_ANIMATIONS[1]}, {2, 0, COACH_IDLE_DOWN_ANIMATIONS[2]}, {3, 0, COACH_IDLE_DOWN_ANIMATIONS[3]},
        {4, 0, COACH_IDLE_DOWN_ANIMATIONS[4]}, {4, 1, COACH_IDLE_DOWN_ANIMATIONS[4]}, {4, 2, COACH_IDLE_DOWN_ANIMATIONS[4]},
        {4, 3, COACH_IDLE_DOWN_ANIMATIONS[4]}, {4, 4, COACH_IDLE_DOWN_ANIMATIONS[4]}, {4, 5, COACH_IDLE_DOWN_ANIMATIONS[4]},
        {4, 6, COACH_IDLE_DOWN_ANIMATIONS[4]}, {4, 7, COACH_IDLE_DOWN_ANIMATIONS[4]}, {4, 7, COACH_IDLE_DOWN_ANIMATIONS[4]},
    };
    int32_t n = 0;
    for (const auto& s : steps) {
        ++n;
        CoachClipboard_MoveCursor(0, 0);
        EXPECT_EQ(Panel()->cursor, s.cursor) << "move " << n;
        EXPECT_EQ(Panel()->scroll, s.scroll) << "move " << n;
        EXPECT_EQ(Panel()->pendingAnimation, s.pending) << "move " << n << ": a scroll leaves the pending idle as it was";
    }
    // Shown row 4 with scroll 7 is list index 4 + 7 = 11.
    EXPECT_EQ(CoachClipboard_GetPlayerAtRow(0, 4), CoachClipboard_GetSetPlayer(0, 0, 11)) << "the last row shows the last player";
    // A second argument of 1 moves up. The cursor has room above it, so this is a plain cursor
    // move, and the pending idle now comes from the table for upward moves.
    CoachClipboard_MoveCursor(0, 1);
    EXPECT_EQ(Panel()->cursor, 3);
    EXPECT_EQ(Panel()->pendingAnimation, COACH_IDLE_UP_ANIMATIONS[3]);
}

TEST_F(CoachClipboardTest, OnTheDefencePageAlternateLowersALevelRoundAndConfirmRaisesIt)
{
    Show(COACH_PAGE_DEFENCE);
    // The rows of the defence page list the other side's players, so the home page's first row is
    // entry 0 of side 1.
    const PLAYER_RECORD* opponent = CoachClipboard_GetTeamListEntry(1, 0);
    ASSERT_NE(opponent, nullptr);
    // Instructions are stored by the opponent's place in his team's player array, which need not
    // be his row on the clipboard, so the index is searched for. It stays -1 when he is not found,
    // and the ASSERT below then stops the test.
    int32_t index = -1;
    const TEAM_RECORD* away = Game_GetAwayTeam();
    for (int32_t i = 0; i < away->playerCount; ++i)
        if (away->players[i] == opponent) index = i;
    ASSERT_GE(index, 0);
    // Points at the stored instruction itself, so the one pointer shows the result of each step in
    // the loop.
    const DEFENSE_INSTRUCTION* d = GameTeam_GetDefenseInstruction(0, index);
    // Levels run from 0 to 3 and wrap. In column 0 alternate takes doubleTeam from 0 to 3, then
    // two confirms take it to 0 and 1. In column 1 confirm takes pressure from 0 to 1, then two
    // alternates take it to 0 and 3. The field of the other column must stay put all the while.
    const struct {
        bool confirm;
        int32_t column;
        int32_t doubleTeam, pressure;
    } steps[] = {{false, 0, 3, 0}, {true, 0, 0, 0}, {true, 0, 1, 0}, {true, 1, 1, 1}, {false, 1, 1, 0}, {false, 1, 1, 3}};
    for (const auto& s : steps) {
        // The columns in the table never go back, so one step to the right is enough when the next
        // one is due.
        if (CoachClipboard_GetColumn(0) != s.column) CoachPanel_Right(Panel());
        ASSERT_EQ(CoachClipboard_GetColumn(0), s.column);
        if (s.confirm) CoachClipboard_Confirm(0, nullptr);
        else CoachPanel_Alternate(Panel());
        EXPECT_EQ(d->doubleTeam, s.doubleTeam);
        EXPECT_EQ(d->pressure, s.pressure);
    }
}

// The defence applies the set of its inbound slot; the offence runs the play of its slot (a quick
// play only in live play, where it is callable); at a dead ball whose inbound is not ready nothing
// is called. The page closes either way.
TEST_F(CoachClipboardTest, TheInboundPageCallsOnlyDuringAnInboundAndClosesEitherWay)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    const PLAY_REF quick = PlayRef_Make(PLAY_SOURCE_QUICK, 2);
    const PLAY_REF zone = PlayRef_Make(PLAY_SOURCE_DEFENCE, 2);  // the 3-2 zone
    // The plays are stored under the slot the page's cursor stands on, because that is the slot a
    // confirm calls.
    const int32_t cursor = CoachPanel_Get(0, COACH_PAGE_INBOUND)->cursor;
    GameQuickPlays_Set(0, QUICKPLAY_KIND_OFFENCE, cursor, static_cast<int32_t>(quick));
    GameQuickPlays_Set(0, QUICKPLAY_KIND_DEFENCE, cursor, static_cast<int32_t>(zone));
    // With a dead ball, inboundState decides whether the defence may call; in live play both sides
    // may call with the state at 0.
    const struct {
        int32_t phase;
        int32_t inboundState;  // 1: the inbound waits to be thrown
        bool offence;
        bool called;
    } cases[] = {
        {PHASE_DEAD_BALL, 0, true, false},
        {PHASE_DEAD_BALL, 0, false, false},
        {PHASE_DEAD_BALL, 1, false, true},
        {PHASE_LIVE, 0, true, true},
        {PHASE_LIVE, 0, false, true},
    };
    for (const auto& c : cases) {
        Game_SetPhase(c.phase);
        Game_GetState()->inboundState = c.inboundState;
        Game_GetState()->offence = c.offence ? home : TeamAI_GetAwayRecord();
        // Set and play are put back to known values before each case, so that what is read
        // afterwards comes from this confirm and not from the case before.
        Defense_SetSet(home, DEFSET_MAN, 0, 1);
        TeamPlay_GetBlock(home)->playId = 0;
        // Shown anew in each case, since the confirm of the case before closed the page.
        Show(COACH_PAGE_INBOUND);
        CoachClipboard_Confirm(0, nullptr);
        EXPECT_EQ(CoachClipboard_GetTeamState(0), 0) << "the page closes after a confirm";
        // Both results are checked in every case, so a call made for the wrong role fails too. In
        // the third case, for example, the zone must be set and no play run; in the fourth the
        // play must run and the set stay man-to-man.
        const bool zoneSet = Defense_GetSet(home) == QuickPlay_GetDefenceSetId(2);
        const bool playRun = TeamPlay_GetBlock(home)->playId == static_cast<int32_t>(quick);
        EXPECT_EQ(zoneSet, c.called && !c.offence) << "phase " << c.phase << " inbound " << c.inboundState;
        EXPECT_EQ(playRun, c.called && c.offence) << "phase " << c.phase << " inbound " << c.inboundState;
    }
    // The inbound state is not among the things TearDown restores.
    Game_GetState()->inboundState = 0;
}

// The emphasis page starts the side's boost of the cursor's kind; a second confirm while it runs
// is refused and costs no use.
TEST_F(CoachClipboardTest, TheEmphasisPageStartsTheSidesBoostOnceWhileItRuns)
{
    // The uses left are shared state outside the clipboard, so they are reset before they are
    // counted, and again at the end.
    TeamBoost_ResetAll(1);
    const int32_t uses = TeamBoost_GetUsesLeft(0);
    ASSERT_GT(uses, 0);
    Show(COACH_PAGE_EMPHASIS);
    // Read before the confirm, because the boost that starts must be of the kind the cursor was on
    // at that moment.
    const int32_t kind = CoachPanel_Get(0, COACH_PAGE_EMPHASIS)->cursor;
    CoachClipboard_Confirm(0, nullptr);
    EXPECT_GT(TeamBoost_GetTimeLeft(0), 0.0f);
    EXPECT_EQ(TeamBoost_GetKind(0), kind);
    EXPECT_EQ(TeamBoost_GetUsesLeft(0), uses - 1);
    EXPECT_EQ(TeamBoost_GetUsesLeft(1), uses) << "the other side keeps its uses";
    // The test leaves open whether a confirm closes this page, and shows it again if it did. No
    // update runs in between, so the boost cannot have run out before the second confirm.
    if (CoachClipboard_GetTeamState(0) != 1) Show(COACH_PAGE_EMPHASIS);
    CoachClipboard_Confirm(0, nullptr);
    EXPECT_EQ(TeamBoost_GetUsesLeft(0), uses - 1) << "refused while the boost runs";
    TeamBoost_ResetAll(1);
}

// The cycle on court slot 5 steps through the bench and takes only a small forward, power forward
// or centre who may play.
TEST_F(CoachClipboardTest, ThePlayerCycleOnSlotFiveOffersOnlyForwardsAndCentres)
{
    Show(COACH_PAGE_LINEUPS);
    ASSERT_EQ(CoachClipboard_GetPlayerCount(0), 12);
    // The players are noted by row before any cycle, since cycling changes who stands in row 4 and
    // the expected results refer to the first order.
    PLAYER_RECORD* list[12] = {};
    for (int32_t i = 0; i < 12; ++i) list[i] = CoachClipboard_GetListPlayer(0, i);
    // Positions are given by row so that the outcome does not depend on the roster. On the bench,
    // rows 5 to 11, only rows 7, 9 and 11 hold a position of 2 or more, and row 7 is then ruled
    // out by fouls.
    const uint8_t positions[12] = {0, 1, 2, 3, 4, 0, 1, 4, 0, 3, 1, 2};
    for (int32_t i = 0; i < 12; ++i) list[i]->position = positions[i];
    GameSettings_GetRecord()->foulOut = 6;
    Record(list[7])->fouls = 6;  // the first centre on the bench has fouled out
    // Four moves down from row 0 put the cursor on row 4, which is court slot 5.
    for (int32_t i = 0; i < 4; ++i) CoachClipboard_MoveCursor(0, 0);
    ASSERT_EQ(CoachClipboard_GetCursor(0), 4);
    // The first step passes rows 5, 6 and 8 for their position and row 7 for his fouls, and takes
    // row 9. The next passes row 10 and takes row 11. The third wraps round to the player who
    // began in the slot, and a step back from him gives row 11 again.
    const struct {
        int32_t backwards;
        PLAYER_RECORD* expected;
    } steps[] = {{0, list[9]}, {0, list[11]}, {0, list[4]}, {1, list[11]}};
    for (const auto& s : steps) {
        CoachClipboard_CyclePlayer(0, s.backwards);
        PLAYER_RECORD* now = CoachClipboard_GetListPlayer(0, 4);
        EXPECT_EQ(now, s.expected);
        EXPECT_GE(now->position, 2);
        // A cycle leaves this flag at 0, whereas ChangeSet leaves it at 1, as the test of the sets
        // below checks.
        EXPECT_EQ(CoachClipboard_GetChanged(0), 0) << "a cycle is a user's edit";
    }
    // TearDown resets the foul limit but not a player's fouls.
    Record(list[7])->fouls = 0;
}

TEST_F(CoachClipboardTest, ALineUpWithAPlayerWhoMayNotPlayInItsFirstFiveIsNotApplied)
{
    Show(COACH_PAGE_SUBSTITUTIONS);
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(TeamAI_GetHomeRecord());
    ASSERT_NE(block, nullptr);
    // Kept as a pointer, since after the swap this player is in row 1 and another one in row 6.
    PLAYER_RECORD* bench = CoachClipboard_GetListPlayer(0, 6);
    // Row 1 is court slot 2 and row 6 is on the bench, so this makes exactly one substitution.
    CoachClipboard_SwapRows(0, 1, 6);
    ASSERT_EQ(CoachClipboard_GetListPlayer(0, 1), bench);
    GameSettings_GetRecord()->foulOut = 6;
    // The fouled-out player is in row 3, which the swap did not touch. The whole line-up is
    // refused for him, although the substitution itself would be allowed.
    Record(CoachClipboard_GetListPlayer(0, 3))->fouls = 6;
    CoachClipboard_ApplyLineup(0);
    EXPECT_EQ(block->queuedCount, 0) << "a fouled-out player in the first five";
    // The refused line-up left the list as it was, so row 3 still gives the same player.
    Record(CoachClipboard_GetListPlayer(0, 3))->fouls = 0;
    CoachClipboard_ApplyLineup(0);
    EXPECT_EQ(block->queuedCount, 1);
    // The queue is indexed by court slot less one, so entry 1 belongs to slot 2.
    EXPECT_EQ(block->queued[1], bench) << "the bench player is queued into court slot 2";
    CoachClipboard_ApplyLineup(0);
    EXPECT_EQ(block->queuedCount, 1) << "applying again replaces the queue";
}

TEST_F(CoachClipboardTest, TwoBenchRowsNeverSwapAndTheSetsGoRoundBothWays)
{
    Show(COACH_PAGE_SUBSTITUTIONS);
    PLAYER_RECORD* a = CoachClipboard_GetListPlayer(0, 6);
    PLAYER_RECORD* b = CoachClipboard_GetListPlayer(0, 8);
    // Rows 0 to 4 are the court, so 6 and 8 are both bench rows and the call must leave them
    // alone.
    CoachClipboard_SwapRows(0, 6, 8);
    EXPECT_EQ(CoachClipboard_GetListPlayer(0, 6), a);
    EXPECT_EQ(CoachClipboard_GetListPlayer(0, 8), b);
    // The rows go from 0 to 11, so 12 is the first one outside. Row 0 must keep the first player
    // of set 0.
    CoachClipboard_SwapRows(0, 12, 0);
    EXPECT_EQ(CoachClipboard_GetListPlayer(0, 0), CoachClipboard_GetSetPlayer(0, 0, 0)) << "row 12 is past the list";
    // Confirming two rows of the page swaps them; two bench rows stay selected apart.
    CoachClipboard_Confirm(0, nullptr);
    EXPECT_EQ(CoachClipboard_IsRowSelected(0, COACH_PAGE_SUBSTITUTIONS, 0), 1);
    CoachClipboard_MoveCursor(0, 0);
    // Both players are noted before the second confirm, which exchanges their rows.
    PLAYER_RECORD* first = CoachClipboard_GetListPlayer(0, 0);
    PLAYER_RECORD* second = CoachClipboard_GetListPlayer(0, 1);
    CoachClipboard_Confirm(0, nullptr);
    EXPECT_EQ(CoachClipboard_GetListPlayer(0, 0), second);
    EXPECT_EQ(CoachClipboard_GetListPlayer(0, 1), first);
    EXPECT_EQ(CoachClipboard_IsRowSelected(0, COACH_PAGE_SUBSTITUTIONS, 0), 0) << "the selection clears";

    // Sets run from 0 to 7. Without custom mode a step back from 0 gives 7, and steps forward give
    // 0 and 1. With custom mode on, the step does not count from the current set: forward from 1
    // gives 7, not 2, and back from 7 gives 0, not 6.
    const struct {
        int32_t custom, backwards, set;
    } steps[] = {{0, 1, 7}, {0, 0, 0}, {0, 0, 1}, {1, 0, 7}, {1, 1, 0}};
    for (const auto& s : steps) {
        // Set again in each step, because a change of set ends custom mode.
        CoachClipboard_SetCustomMode(0, s.custom);
        CoachClipboard_ChangeSet(0, s.backwards);
        EXPECT_EQ(CoachClipboard_GetSet(0), s.set);
        EXPECT_EQ(CoachClipboard_GetCustomMode(0), 0);
        EXPECT_EQ(CoachClipboard_GetChanged(0), 1);
    }
}

// An on-the-fly line-up page closes after 6 s without input, applies its set and opens next on set 0.
TEST_F(CoachClipboardTest, AnIdleLineUpPageClosesAppliesItsSetAndTheNextOpenStartsOnSetZero)
{
    // Set 2 follows the team's second stored line-up, which puts a bench player in court slot 1.
    CoachClipboard_BuildSideList(0);
    PLAYER_RECORD* bench = CoachClipboard_GetSetPlayer(0, 0, 7);
    TEAM_RECORD* team = Game_GetHomeTeam();
    // The stored line-up is emptied first, so that it names one player, the one for court slot 1.
    // This is done before Show, which builds the sets from it.
    for (PLAYER_RECORD*& p : team->lineup[1]) p = nullptr;
    team->lineup[1][0] = bench;
    Show(COACH_PAGE_LINEUPS);
    // Two steps forward from set 0 lead to set 2.
    CoachPanel_CycleSet(Panel(), 0);
    CoachPanel_CycleSet(Panel(), 0);
    ASSERT_EQ(CoachClipboard_GetSet(0), 2);
    ASSERT_EQ(CoachClipboard_GetListPlayer(0, 0), bench);
    // 300 frames of 1/60 s make 5 s, one short of the limit.
    for (int32_t i = 0; i < 5 * 60; ++i) CoachClipboard_Update(1.0f / 60.0f);
    ASSERT_EQ(CoachClipboard_GetTeamState(0), 1) << "still open after 5 s";
    CoachClipboard_SetCursor(0, 1);  // any input starts the 6 s again
    // By the end of this loop the page has been open for 10 s, so it can still be open only if the
    // cursor input restarted the timer.
    for (int32_t i = 0; i < 5 * 60; ++i) CoachClipboard_Update(1.0f / 60.0f);
    ASSERT_EQ(CoachClipboard_GetTeamState(0), 1);
    // 300 + 61 = 361 frames since the input. The limit is 360; the extra frame makes up for
    // rounding in the sum of 1/60 s steps.
    for (int32_t i = 0; i < 61; ++i) CoachClipboard_Update(1.0f / 60.0f);
    EXPECT_EQ(CoachClipboard_GetTeamState(0), 0) << "6 s without input close it";
    EXPECT_EQ(CoachClipboard_GetSlot(0), -1);
    EXPECT_EQ(CoachClipboard_GetSet(0), 0);
    const TEAM_PLAY_STATE* block = TeamPlay_GetBlock(TeamAI_GetHomeRecord());
    // The set already reads 0 here, yet the queue holds the player of set 2: the close has to
    // apply the line-up before it goes back to set 0.
    EXPECT_EQ(block->queued[0], bench) << "closing applied set 2";
    Show(COACH_PAGE_LINEUPS);
    EXPECT_EQ(CoachClipboard_GetSet(0), 0);
}

TEST_F(CoachClipboardTest, AStrategyValueStepsWithinZeroAndOneAndTheThirdIsKeptAHundredfold)
{
    Show(COACH_PAGE_STRATEGY);
    // All values start in the middle, so that the checks of the stored form and of the ends begin
    // from known numbers.
    for (int32_t n = 0; n < COACH_STRATEGIES; ++n) CoachClipboard_SetStrategy(0, n, 0.5f);
    // Strategy value 2 is kept in factors[4]. Setting 0.5 stores 50, and the getter must divide
    // again to give 0.5.
    EXPECT_FLOAT_EQ(CoachSettings_Get(0)->factors[4], 50.0f) << "value 2 is stored x 100";
    EXPECT_FLOAT_EQ(CoachClipboard_GetStrategy(0, 2), 0.5f);
    CoachClipboard_SetStrategy(0, 0, 1.0f);
    // The panel steps the value in the cursor's row, here row 0. It is already at 1, so a step to
    // the right must not go past it; the left step below checks the same at 0.
    CoachPanel_Right(Panel());
    EXPECT_FLOAT_EQ(CoachClipboard_GetStrategy(0, 0), 1.0f) << "the maximum holds";
    CoachClipboard_SetStrategy(0, 0, 0.0f);
    CoachPanel_Left(Panel());
    EXPECT_FLOAT_EQ(CoachClipboard_GetStrategy(0, 0), 0.0f);
    EXPECT_EQ(CoachClipboard_SlidersChanged(0, COACH_PAGE_STRATEGY), 1);
}

TEST_F(CoachClipboardTest, AnOnlineGameHasNoClipboard)
{
    // The fixture has already enabled the clipboard for an offline game. It is reset and
    // initialised again after the online game begins, because the initialisation is where the kind
    // of game counts.
    CoachClipboard_Reset();
    OnlineGame_Begin();
    CoachClipboard_InitGame();
    EXPECT_EQ(CoachClipboard_IsEnabled(), 0);
    for (int32_t page = 0; page < COACH_PAGE_TYPES; ++page) {
        CoachClipboard_OpenPanel(0, 0, page);
        EXPECT_EQ(CoachClipboard_GetTeamState(0), 0) << "page " << page;
    }
    // TearDown has no call that ends the online game, so it is ended here.
    OnlineGame_Clear();
}

TEST_F(CoachClipboardTest, ASideOrRowOutsideItsRangeReadsNothing)
{
    // A page is open on side 0, so a query that fell back to that side for a bad index would
    // return real data and fail.
    Show(COACH_PAGE_SUBSTITUTIONS);
    for (int32_t side : {-1, 2, 7}) {
        EXPECT_EQ(CoachClipboard_GetTeamState(side), 0);
        EXPECT_EQ(CoachClipboard_GetPlayerAtRow(side, 0), nullptr);
        EXPECT_EQ(CoachClipboard_GetTeamListEntry(side, 0), nullptr);
        EXPECT_EQ(CoachClipboard_GetDefenderOf(side, 0), nullptr);
        EXPECT_EQ(CoachClipboard_GetMatchupPlayer(side, 0), nullptr);
        EXPECT_EQ(CoachClipboard_GetPlayerCount(side), 0);
        // Nothing is compared for these three calls; they have to come back without acting on a
        // side that does not exist.
        CoachClipboard_SwapRows(side, 0, 6);
        CoachClipboard_ApplyLineup(side);
        CoachClipboard_OpenPanel(side, 0, 0);
    }
    for (int32_t row : {-1, 12, 100}) {
        EXPECT_EQ(CoachClipboard_GetPlayerAtRow(0, row), nullptr) << row;
        EXPECT_EQ(CoachClipboard_GetListIndexAtRow(0, row), -1) << row;
        EXPECT_EQ(CoachClipboard_GetTeamListEntry(0, row), nullptr) << row;
        EXPECT_EQ(CoachClipboard_IsRowSelected(0, 0, row), 0) << row;
    }
    // There are five court slots, so index 5 is the first with no defender.
    EXPECT_EQ(CoachClipboard_GetDefenderOf(0, 5), nullptr);
}

// The sample folder's panels are the layouts the clipboard starts: each has the page's cursor
// element, the side's element and a clip for every animation the panel plays.
TEST(CoachPanelLayouts, TheSamplePanelsCarryTheElementsAndClipsThePanelsPlay)
{
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t page = 0; page < COACH_PAGE_TYPES; ++page) {
            const LAYOUT_WRITER_LAYOUT l = OverlayWriter_CoachPanelLayout(side, page);
            EXPECT_EQ(l.name, (side == 1 ? COACH_AWAY_PANEL_LAYOUTS : COACH_HOME_PANEL_LAYOUTS)[page]) << side << "/" << page;
            std::vector<NAME_HASH> names;
            for (const LAYOUT_WRITER_ELEMENT& e : l.elements) names.push_back(e.name);
            // Elements and clips are looked up in the same list of names. Exactly one match is
            // required, so a duplicate name fails just as a missing one does.
            const auto has = [&](NAME_HASH n) { return std::count(names.begin(), names.end(), n) == 1; };
            EXPECT_TRUE(has(COACH_CURSOR_ELEMENTS[page])) << side << "/" << page;
            EXPECT_TRUE(has(side == 1 ? COACH_AWAY_SIDE_ELEMENT : COACH_HOME_SIDE_ELEMENT)) << side << "/" << page;
            EXPECT_TRUE(has(COACH_SHOW_ANIMATION) && has(COACH_FIRST_SHOW_ANIMATION));
            for (int32_t row = 0; row < 6; ++row) {
                EXPECT_TRUE(has(COACH_MOVE_DOWN_ANIMATIONS[row]) && has(COACH_MOVE_UP_ANIMATIONS[row])) << row;
                EXPECT_TRUE(has(COACH_IDLE_DOWN_ANIMATIONS[row]) && has(COACH_IDLE_UP_ANIMATIONS[row])) << row;
            }
        }
    const LAYOUT_WRITER_LAYOUT menu = OverlayWriter_ClipboardMenuLayout();
    for (NAME_HASH e : COACH_MENU_HIDDEN_ELEMENTS) {
        int32_t found = 0;
        // Adds 1 for each element with this name, so the total tells a missing element, 0, from a
        // repeated one, 2 or more.
        for (const LAYOUT_WRITER_ELEMENT& x : menu.elements) found += x.name == e;
        EXPECT_EQ(found, 1) << "the menu layout has element " << e;
    }
}

// The court-slot matchups pair each home court player with the away court player at the slot he
// guards (slot n guards slot n at the start); a swap exchanges the cursor slot's opponent with the
// one selected slot's, in the list and in the side's court-slot table, which a rebuild follows.
TEST_F(CoachClipboardTest, CourtSlotMatchupsPairTheSlotsGuardedAndSwapTheOneSelected)
{
    // Gives the roster player in a court slot, 1 to 5, or null when nobody stands there.
    auto court = [](int32_t side, int32_t slot) {
        COURT_ACTOR* a = TeamAI_FindPlayerById(TeamAI_GetRecord(side), slot);
        return a != nullptr ? Actor_GetGamePlayer(a)->rosterPlayer : nullptr;
    };
    CoachCourtMatchups_Build();
    // Fetched once and read after every swap and after the rebuild, so both must update this same
    // object.
    const COACH_COURT_MATCHUPS* m = CoachCourtMatchups_Get();
    ASSERT_EQ(m->count, 5);
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(m->own[n], court(0, n + 1));
        EXPECT_EQ(m->opponents[n], court(1, n + 1)) << "slot " << n + 1 << " guards his own number";
        EXPECT_EQ(GameTeam_GetCourtSlotId(0, n + 1), n + 1);
    }
    // slots[n] is the away slot guarded by home slot n + 1. A first press selects and returns 0; a
    // press on another slot exchanges the two and returns 1. The sixth step presses slot 5 twice
    // and must keep it selected, or the last step, cursor 0, would merely select slot 1 instead of
    // exchanging 1 and 5.
    const struct {
        int32_t cursor, swapped;
        int32_t slots[5];
    } steps[] = {
        {1, 0, {1, 2, 3, 4, 5}},  // selects slot 2
        {3, 1, {1, 4, 3, 2, 5}},  // slots 2 and 4 exchange
        {7, 0, {1, 4, 3, 2, 5}},  // no such slot
        {-1, 0, {1, 4, 3, 2, 5}},
        {4, 0, {1, 4, 3, 2, 5}},  // selects slot 5
        {4, 0, {1, 4, 3, 2, 5}},  // the same slot again: nothing to exchange with
        {0, 1, {5, 4, 3, 2, 1}},
    };
    int32_t k = 0;
    for (const auto& s : steps) {
        ++k;
        EXPECT_EQ(CoachCourtMatchups_Swap(s.cursor), s.swapped) << "step " << k;
        for (int32_t n = 0; n < 5; ++n) {
            // List and table are compared after each step, refused ones included, so the two
            // cannot drift apart. After the second step, for example, slot 2 has id 4 and its
            // opponent is the away player in slot 4.
            EXPECT_EQ(GameTeam_GetCourtSlotId(0, n + 1), s.slots[n]) << "step " << k << " slot " << n + 1;
            EXPECT_EQ(m->opponents[n], court(1, s.slots[n])) << "step " << k << " slot " << n + 1;
        }
    }
    CoachCourtMatchups_Build();
    EXPECT_EQ(m->opponents[0], court(1, 5)) << "a rebuild follows the table";
    EXPECT_EQ(GameTeam_GetCourtSlotId(0, 1), 5);
    EXPECT_EQ(GameTeam_GetCourtSlotId(1, 1), 1) << "the other side's table is its own";
    // Side 2 and slot 6 are out of range and give 0, which is no slot, as slots count from 1.
    EXPECT_EQ(GameTeam_GetCourtSlotId(2, 1), 0);
    EXPECT_EQ(GameTeam_GetCourtSlotId(0, 6), 0);
    GameTeam_ResetDefenseInstructions(0);
    EXPECT_EQ(GameTeam_GetCourtSlotId(0, 1), 1) << "game start puts the slots back";
}

// The panels' callbacks read the clipboard's own state: the rows of the side's current page, a
// player's fouls while the panel is up, the selected row, the set a line-up row names and the
// custom order's by-hand or computer text.
struct SHOWN_TEXT {
    // The text's id. The lists below hold its arguments sorted by type, in argument order within a
    // type; arguments of other types are left out.
    uint32_t id;
    std::vector<int32_t> ints;
    std::vector<uint32_t> texts;
    std::vector<PLAYER_RECORD*> players;
};
// At file scope because the text sink is a plain function and cannot carry state of its own.
std::vector<SHOWN_TEXT> g_texts;
// Takes the place of the overlay's text output and notes what a callback would have drawn. Null
// arguments are accepted and give a record with empty lists.
int32_t RecordText(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    SHOWN_TEXT s{id, {}, {}, {}};
    for (int32_t i = 0; args != nullptr && i < args->count; ++i) {
        const FORMAT_ARG& a = Fmt_ArgEntries(args)[i];
        // An argument's value is an untyped pointer, and its formatter tells what it points to.
        // The value is copied here, while the caller's arguments still exist.
        if (a.formatter == Fmt_FormatInt32) s.ints.push_back(*static_cast<const int32_t*>(a.value));
        if (a.formatter == TextFmt_Id) s.texts.push_back(*static_cast<const uint32_t*>(a.value));
        if (a.formatter == TextFmt_PlayerRecord) s.players.push_back(*static_cast<PLAYER_RECORD* const*>(a.value));
    }
    g_texts.push_back(s);
    return 0;
}

TEST_F(CoachClipboardTest, ThePanelCallbacksReadTheClipboardsRowsSelectionFoulsAndSets)
{
    // The lookups below go by the hash of a callback's name and find it only once it is
    // registered.
    ClipboardCallbacks_Register();
    auto find = [](const char16_t* name) { return MenuCallback_Find(Hash_Wide(name)); };
    MENU_CALLBACK name = find(u"Callbacks_CC_SubPanelNameAndPos");
    MENU_CALLBACK positions = find(u"Callbacks_CC_SubPanelPositions");
    MENU_CALLBACK lineup = find(u"Callbacks_CC_GetSituationalLineup");
    MENU_CALLBACK selected = find(u"Callbacks_CC_SelectedLine");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(positions, nullptr);
    ASSERT_NE(lineup, nullptr);
    ASSERT_NE(selected, nullptr);
    Show(COACH_PAGE_SUBSTITUTIONS);
    // The previous sink is kept so that the end of the test can put it back.
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(RecordText);
    // Shared by the text context and the object context below. Entry 1 is the line the callback
    // draws, so changing it redirects both.
    uint32_t words[3] = {0, 0, 0};
    int32_t field = 0;
    LAYOUT_TEXT_CONTEXT text{};
    text.user.words = words;
    text.drawRecord = &field;
    // Runs one callback for one line and returns the last text it gave. The list is cleared first,
    // so an older text cannot pass for a new one, and an id of 0 means that nothing was drawn.
    auto draw = [&](MENU_CALLBACK cb, uint32_t line) {
        words[1] = line;
        g_texts.clear();
        cb(&text);
        return g_texts.empty() ? SHOWN_TEXT{0, {}, {}, {}} : g_texts.back();
    };
    for (uint32_t row = 0; row < 5; ++row) {
        // The page has just been opened and not scrolled, so a drawn row and the index in set 0
        // are the same number.
        const SHOWN_TEXT s = draw(name, row);
        ASSERT_EQ(s.players.size(), 1u) << "row " << row;
        EXPECT_EQ(s.players[0], CoachClipboard_GetSetPlayer(0, 0, static_cast<int32_t>(row))) << "row " << row;
    }
    Record(CoachClipboard_GetSetPlayer(0, 0, 1))->fouls = 3;
    SHOWN_TEXT s = draw(positions, 1);
    EXPECT_EQ(s.id, COACH_TEXT_VALUE);
    EXPECT_EQ(s.ints, std::vector<int32_t>{3}) << "the panel is up: the fouls";
    Record(CoachClipboard_GetSetPlayer(0, 0, 1))->fouls = 0;

    alignas(16) MATERIAL m{};
    LAYOUT_NODE_CONTEXT object{};
    object.user.words = words;
    object.object = &m;
    CoachClipboard_Confirm(0, nullptr);
    ASSERT_EQ(CoachClipboard_IsRowSelected(0, COACH_PAGE_SUBSTITUTIONS, 0), 1);
    const struct {
        uint32_t line;
        uint32_t mask;
    } cells[] = {{0, 0xFFFFFFFFu}, {1, 0u}, {4, 0u}, {12, 0u}};
    for (const auto& c : cells) {
        words[1] = c.line;
        // Neither of the two expected masks, so a callback that writes nothing fails on every
        // line.
        m.layerMask = 0x1234u;
        selected(&object);
        EXPECT_EQ(m.layerMask, c.mask) << "line " << c.line;
    }

    // setSteps counts the steps forward from set 0. In custom mode the id depends on autoSubs and
    // there is no text argument to compare, which the 0 in the last column says.
    const struct {
        int32_t customMode, autoSubs, setSteps;
        uint32_t id, text;
    } lineups[] = {
        {0, 0, 0, COACH_TEXT_VALUE, 0xDE3A3E6Eu},
        {0, 0, 1, COACH_TEXT_VALUE, 0x86A757BCu},
        {1, 0, 0, 0xE02E9807u, 0},
        {1, 1, 0, 0x5ABE9295u, 0},
    };
    COACH_SETTINGS* coach = CoachSettings_Get(0);
    ASSERT_NE(coach, nullptr);
    const int32_t savedAuto = coach->options[0];
    for (const auto& c : lineups) {
        while (CoachClipboard_GetSet(0) != 0) CoachClipboard_ChangeSet(0, 1);
        for (int32_t i = 0; i < c.setSteps; ++i) CoachClipboard_ChangeSet(0, 0);
        // Set after the steps between sets, because ChangeSet would switch custom mode off again.
        CoachClipboard_SetCustomMode(0, c.customMode);
        coach->options[0] = c.autoSubs;
        s = draw(lineup, 8);
        EXPECT_EQ(s.id, c.id) << "custom " << c.customMode << " auto " << c.autoSubs << " set steps " << c.setSteps;
        if (c.text != 0) {
            EXPECT_EQ(s.texts, std::vector<uint32_t>{c.text});
        }
    }
    // The fixture does not reset the coach settings, so the test restores the option it changed.
    coach->options[0] = savedAuto;
    CoachClipboard_SetCustomMode(0, 0);
    EXPECT_EQ(draw(lineup, 5).id, 0u) << "rows 5 to 7 name nothing";
    // Without this, texts drawn in later tests would still go to RecordText.
    OverlayText_SetSink(previous);
}

}  // namespace
