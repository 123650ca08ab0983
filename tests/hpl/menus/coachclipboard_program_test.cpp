// The coach clipboard through the program booted on the sample folder: a quick game with a user
// pad on each side, a timeout that offers its kind, both sides' panels driven by their pads, the
// line-ups turned into substitutions when both users leave and carried out at the dead ball, the
// short timeout nobody coaches, and an on-the-fly line-up page that steps its set and closes by
// itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/code/online/onlinegame.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/replay/highlightreel.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/txt/localize.h"
#include "core/format.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/coachpanel.h"
#include "hpl/code/menus/pauseservices.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/macro_bank.h"
#include "tests/support/menu_cues.h"
#include "tests/support/popup_script.h"
#include "tests/support/quick_game.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr int32_t kHome = POPUP_SCRIPT_SLOT;  // slots no pad samples
constexpr int32_t kAway = 12;
constexpr uint32_t kLeave = 0x2u;              // the secondary menu button
constexpr uint32_t kSetForward = 0x200u;        // the game-side pad's button 11

// Boots the whole program into a quick game and then drives the clipboard only by pad presses and
// frames, as a user would. Start chooses who coaches, HomeBallLive brings about a moment when a
// timeout is allowed, and the tests read the outcome from the clipboard, the team's game state and
// the court. Every test checks for a skip right after Start, as there is no menu to work with
// otherwise.
class CoachClipboardProgramTest : public ::testing::Test {
protected:
    // Also runs after a skip or a failed start, and takes both slots whether or not the test put a
    // user on them.
    void TearDown() override { QuickGame_TearDown(program, {kHome, kAway}); }

    // The program on the sample folder, through the title and the quick start into a game, with
    // the given pads on the home and away sides.
    MENU_CONTROLLER* Start(int32_t homePad, int32_t awayPad)
    {
        // Null stands for a missing sample folder as well as for a failed start. Callers therefore
        // look at program.skipped first and only then treat null as a failure.
        MENU_CONTROLLER* menu = QuickGame_Start(program, kFolderDevice, kHome);
        if (menu == nullptr) return nullptr;
        // All slots are taken off their sides first, so the quick start's own choice cannot add a
        // coach. Side 0 is none, 1 is home and 2 is away; a pad of -1 leaves that side without a
        // user.
        for (int32_t slot = 0; slot < COACH_INPUT_SLOTS; ++slot) GameSettings_SetControllerSide(slot, 0);
        if (homePad >= 0) GameSettings_SetControllerSide(homePad, 1);
        if (awayPad >= 0) GameSettings_SetControllerSide(awayPad, 2);
        SampleProgram_Hold(kAway, 0);
        return menu;
    }
    void Press(MENU_CONTROLLER* menu, int32_t slot, uint32_t buttons) { QuickGame_Press(menu, slot, buttons); }
    // The home side's ball in live play, when it may call a timeout.
    static TEAM_AI_RECORD* HomeBallLive()
    {
        // Phase, offence, defence and ball holder are set together, so that the game state agrees
        // that the home side has the ball in play. Setting only some of them would leave the
        // timeout rule with a mixed picture.
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = home;
        Game_GetState()->defence = TeamAI_GetAwayRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), home->onCourt);
        return home;
    }
    static PLAYER_RECORD* CourtPlayer(int32_t slot)
    {
        // Goes from the court slot, counted from 1, to the actor, his game record and his roster
        // record. A missing link gives null, so a comparison fails instead of crashing. The lookup
        // is repeated on each call because a substitution changes the answer.
        COURT_ACTOR* a = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), slot);
        PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
        return r != nullptr ? r->rosterPlayer : nullptr;
    }
    SAMPLE_PROGRAM program;
};

// Follows one swap through its stages: chosen on the panel, held back while either user is still
// coaching, queued once both have left, and carried out on the court later. The queue count and
// the man in court slot 1 are checked along the way, since a swap made too early would show in one
// of them.
TEST_F(CoachClipboardProgramTest, ATimeoutOffersItsKindAndTheSwapIsQueuedWhenBothUsersLeaveAndMadeAtTheDeadBall)
{
    MENU_CONTROLLER* menu = Start(kHome, kAway);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(CoachClipboard_IsEnabled(), 1);
    TEAM_AI_RECORD* home = HomeBallLive();
    ASSERT_EQ(Game_CanCallTimeout(home), 1);
    // Both counts are taken before the call, and both must be above 0: the choice between the
    // kinds is only offered while the team has both.
    const int32_t full = TeamGame_GetFullTimeouts(home->gameState);
    const int32_t twenty = TeamGame_GetTwentyTimeouts(home->gameState);
    ASSERT_GT(full, 0);
    ASSERT_GT(twenty, 0);
    // The clipboard is expected on top only after the next frame, not straight after the call.
    Game_CallTimeout(home, TIMEOUT_EITHER, 0);
    GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &CoachClipboard);
    EXPECT_EQ(CoachClipboard_IsChoiceOpen(), 1) << "both kinds left and a user on the side: the choice";
    EXPECT_EQ(TeamGame_GetFullTimeouts(home->gameState) + TeamGame_GetTwentyTimeouts(home->gameState), full + twenty)
        << "nothing is taken before the choice";
    // The away pad presses first, while the choice is still open; after the home pad's press there
    // would be nothing left to show that it is ignored.
    Press(menu, kAway, Menu_GetPrimaryButtonMask());
    EXPECT_EQ(CoachClipboard_IsChoiceOpen(), 1) << "the other side's pad does not choose";
    Press(menu, kHome, Menu_GetPrimaryButtonMask());
    ASSERT_EQ(CoachClipboard_IsChoiceOpen(), 0);
    EXPECT_EQ(TeamGame_GetFullTimeouts(home->gameState), full - 1) << "the first choice is a full timeout";
    // The margin below 60 leaves room for the game time that may pass during the presses.
    EXPECT_GT(Game_GetTimeoutTimeLeft(), 55.0f) << "of 60 s";
    ASSERT_EQ(CoachClipboard_IsOpen(), 1);
    EXPECT_EQ(CoachClipboard_GetPage(0), COACH_PAGE_SUBSTITUTIONS);
    EXPECT_EQ(CoachClipboard_GetPage(1), COACH_PAGE_SUBSTITUTIONS);
    const OVERLAY_ELEMENT* panel = CoachPanel_Get(0, COACH_PAGE_SUBSTITUTIONS)->overlay;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OverlayElem_IsVisible(panel), 1) << "the home side's page 0 shows";

    // Pressed only when a notice is up. Without one the same button would already select row 0,
    // and the steps below would begin from the wrong state.
    if (CoachClipboard_GetNotice(0)) Press(menu, kHome, Menu_GetPrimaryButtonMask());
    ASSERT_EQ(CoachClipboard_GetNotice(0), 0);
    // List rows count from 0 and the first five are the court, so row 0 is court slot 1 and row 6
    // is a man on the bench.
    PLAYER_RECORD* starter = CoachClipboard_GetListPlayer(0, 0);
    PLAYER_RECORD* bench = CoachClipboard_GetListPlayer(0, 6);
    ASSERT_NE(bench, nullptr);
    ASSERT_EQ(starter, CourtPlayer(1));
    Press(menu, kHome, Menu_GetPrimaryButtonMask());
    ASSERT_EQ(CoachClipboard_IsRowSelected(0, COACH_PAGE_SUBSTITUTIONS, 0), 1);
    for (int32_t i = 0; i < 6; ++i) Press(menu, kHome, MENU_BUTTON_DOWN);
    // The cursor is a row on the screen, which stops matching the list index once the list
    // scrolls, so it is translated before it is compared with 6.
    ASSERT_EQ(CoachClipboard_GetListIndexAtRow(0, CoachClipboard_GetCursor(0)), 6);
    Press(menu, kHome, Menu_GetPrimaryButtonMask());
    ASSERT_EQ(CoachClipboard_GetListPlayer(0, 0), bench) << "the bench row and the court row swap";
    const TEAM_PLAY_STATE* block = TeamPlay_GetBlock(home);
    EXPECT_EQ(block->queuedCount, 0) << "nothing is queued while the timeout runs";

    // The home user leaves first and alone. The queue must stay empty here, because the away user
    // may still be coaching.
    Press(menu, kHome, kLeave);
    EXPECT_EQ(CoachClipboard_IsDone(0), 1);
    EXPECT_EQ(OverlayElem_IsVisible(panel), 0) << "the side that left hides its panel";
    EXPECT_EQ(block->queuedCount, 0) << "one user left: still nothing";
    EXPECT_EQ(CourtPlayer(1), starter);
    Press(menu, kAway, kLeave);
    EXPECT_EQ(CoachClipboard_IsOpen(), 0) << "both users left: the timeout ends";
    // The clipboard may need a few frames to go, so up to five are allowed before the check.
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &Game_Menu; ++i) GameFrame(menu);
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu) << "and the clipboard leaves";
    // The game has to play on to a dead ball, whose moment is not fixed. The loop stops at the
    // swap, or after 3600 frames, a minute at 60 a second, when the check below fails.
    for (int32_t i = 0; i < 60 * 60 && CourtPlayer(1) != bench; ++i) GameFrame(menu);
    EXPECT_EQ(CourtPlayer(1), bench) << "the court changes at the dead ball";
    EXPECT_EQ(block->queuedCount, 0);
}

TEST_F(CoachClipboardProgramTest, ATimeoutNobodyCoachesLastsFiveSeconds)
{
    // With no pad on either side nobody can end the timeout, so only the clock closes it.
    MENU_CONTROLLER* menu = Start(-1, -1);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_AI_RECORD* home = HomeBallLive();
    ASSERT_EQ(Game_CanCallTimeout(home), 1);
    Game_CallTimeout(home, TIMEOUT_FULL, 0);
    GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &CoachClipboard);
    EXPECT_EQ(CoachClipboard_IsChoiceOpen(), 0) << "a full timeout asks nothing";
    EXPECT_EQ(CoachClipboard_HasNoUsers(), 1);
    // The time is read after one more frame, by which point it has been cut. The lower bound of
    // 4.5 shows that it was shortened to 5 s and not simply ended.
    GameFrame(menu);
    EXPECT_LE(Game_GetTimeoutTimeLeft(), 5.0f) << "cut to 5 s of game time";
    EXPECT_GT(Game_GetTimeoutTimeLeft(), 4.5f);
    for (int32_t i = 0; i < 30 * 60 && Menu_GetTop(menu) == &CoachClipboard; ++i) {
        GameFrame(menu);
        // Asked again after the frame, because the frame that closes the clipboard may leave no
        // time, and that is no failure.
        if (Menu_GetTop(menu) == &CoachClipboard) {
            ASSERT_GT(Game_GetTimeoutTimeLeft(), 0.0f) << "open only while time is left";
        }
    }
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu) << "the clipboard goes when the 5 s run out";
    EXPECT_EQ(CoachClipboard_IsOpen(), 0);
}

TEST_F(CoachClipboardProgramTest, AnOnTheFlyLineUpPageStepsItsSetClosesAfterSixSecondsAndStartsAgainOnSetZero)
{
    MENU_CONTROLLER* menu = Start(kHome, -1);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // Silent cues under the names the panel plays, so that the opening and closing sounds can be
    // counted. They must be there before the panel opens, and the counts are cleared so that each
    // is expected to be exactly 1.
    LOADED_MACRO_BANK cues{{SilentMacro(u"Ambient: On The Fly Up", 2, 10.0f), SilentMacro(u"Ambient: On The Fly Down", 2, 10.0f)}};
    MENU_CUE_BANK::Clear();
    // The panel is worked by this pad, so the test stops here if its slot is not active.
    ASSERT_NE(InputSync_IsSlotActive(kHome), 0u);
    HomeBallLive();
    CoachClipboard_OpenPanel(0, kHome, COACH_PAGE_LINEUPS);
    ASSERT_EQ(CoachClipboard_GetTeamState(0), 1);
    EXPECT_EQ(CoachClipboard_GetSet(0), 0);
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: On The Fly Up"), 1u);
    const OVERLAY_ELEMENT* panel = CoachPanel_Get(0, COACH_PAGE_LINEUPS)->overlay;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(OverlayElem_IsVisible(panel), 1);
    // Also the last input before the wait, so the frames counted below measure the time without
    // input.
    Press(menu, kHome, kSetForward);
    EXPECT_EQ(CoachClipboard_GetSet(0), 1) << "the pad's button 11 steps the set";
    int32_t frames = 0;
    // The limit of 8 s, 480 frames, keeps a panel that never closes from hanging the test; the
    // state check then fails. The lower bound is 6 * 60 - 5 = 355 frames, five short of the full
    // six seconds.
    while (frames < 8 * 60 && CoachClipboard_GetTeamState(0) == 1) {
        GameFrame(menu);
        ++frames;
    }
    EXPECT_EQ(CoachClipboard_GetTeamState(0), 0);
    EXPECT_GE(frames, 6 * 60 - 5) << "6 s without input";
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: On The Fly Down"), 1u);
    EXPECT_EQ(OverlayElem_IsVisible(panel), 0);
    // The panel closed on set 1, so finding set 0 now shows that opening resets the set.
    CoachClipboard_OpenPanel(0, kHome, COACH_PAGE_LINEUPS);
    EXPECT_EQ(CoachClipboard_GetSet(0), 0) << "the next open starts on set 0";
    // Closed by hand, or the state of 1 left by this panel would be taken for one opened during
    // the online game below.
    CoachClipboard_ClosePanel(0);

    OnlineGame_Begin();
    CoachClipboard_OpenPanel(0, kHome, COACH_PAGE_LINEUPS);
    EXPECT_EQ(CoachClipboard_GetTeamState(0), 0) << "an online game never opens a panel";
    OnlineGame_Clear();
}

// The clipboard's texts, as the program draws them, name the players the clipboard lists: the home
// side's page 0 its first five list rows (the court in court order), the away side's its own, the
// menu's ten lines the home list's first ten; after the cursor scrolls, every row follows the scroll.
std::vector<PLAYER_RECORD*> g_named;
// A text sink that notes every player record among a text's arguments and then formats the text as
// usual, so the panels draw the same while they are being watched.
int32_t NamePlayers(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    for (int32_t i = 0; args != nullptr && i < args->count; ++i) {
        const FORMAT_ARG& a = Fmt_ArgEntries(args)[i];
        // The formatter tells what kind of value an argument holds; only for this one may the
        // value be read as a pointer to a player pointer.
        if (a.formatter == TextFmt_PlayerRecord) g_named.push_back(*static_cast<PLAYER_RECORD* const*>(a.value));
    }
    return Loc_FormatText(text, args, id);
}

TEST_F(CoachClipboardProgramTest, ATimeoutsPanelsNameTheLineUpTheClipboardListsAndFollowItsScroll)
{
    MENU_CONTROLLER* menu = Start(kHome, kAway);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    TEAM_AI_RECORD* home = HomeBallLive();
    ASSERT_EQ(Game_CallTimeout(home, TIMEOUT_FULL, 0), PHASE_LIVE);
    GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &CoachClipboard);
    ASSERT_EQ(CoachClipboard_IsOpen(), 1);
    if (CoachClipboard_GetNotice(0)) Press(menu, kHome, Menu_GetPrimaryButtonMask());
    // Draws a single frame with the sink in place and puts the former one back. The names are
    // sorted for the search below and returned as a copy, so a later call that clears the list
    // leaves an earlier result whole.
    auto drawn = [&] {
        g_named.clear();
        const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(NamePlayers);
        GameFrame(menu);
        OverlayText_SetSink(previous);
        std::sort(g_named.begin(), g_named.end());
        return g_named;
    };
    // Relies on the sorted order drawn leaves behind. A null player counts as not named, so an
    // empty row fails where a name is expected.
    auto named = [](const std::vector<PLAYER_RECORD*>& all, const PLAYER_RECORD* p) {
        return p != nullptr && std::binary_search(all.begin(), all.end(), p);
    };
    std::vector<PLAYER_RECORD*> shown = drawn();
    for (int32_t slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(CoachClipboard_GetListPlayer(0, slot - 1), CourtPlayer(slot));
        EXPECT_TRUE(named(shown, CourtPlayer(slot))) << "the home panel names court slot " << slot;
        EXPECT_TRUE(named(shown, CoachClipboard_GetListPlayer(1, slot - 1))) << "the away panel names its row " << slot - 1;
    }
    EXPECT_TRUE(named(shown, CoachClipboard_GetListPlayer(0, 9))) << "the menu's last line";
    // The menu's ten lines are list rows 0 to 9, so row 11 is out of sight. The same row must be
    // named after the scroll, which shows that there is a player in it.
    EXPECT_FALSE(named(shown, CoachClipboard_GetListPlayer(0, 11))) << "a row below every line shown is not drawn";

    for (int32_t i = 0; i < 6; ++i) Press(menu, kHome, MENU_BUTTON_DOWN);
    // The panel shows five rows. With the cursor on list row 6 at the bottom, screen row 4, the
    // offset is 6 - 4 = 2. The menu's last line then moves from row 9 to row 11, and row 0 leaves
    // at the top.
    ASSERT_EQ(CoachClipboard_GetListIndexAtRow(0, 4), 6) << "the list scrolled by two";
    shown = drawn();
    EXPECT_TRUE(named(shown, CoachClipboard_GetListPlayer(0, 11))) << "the scrolled-in row is drawn";
    // (He may still be named in the away panel, as the man its court player guards.)
    PLAYER_RECORD* out = CoachClipboard_GetListPlayer(0, 0);
    // The names of a frame are gathered without regard to the panel they came from, so the man
    // scrolled out can be called missing only if the away matchups do not name him too.
    bool guarded = false;
    for (int32_t slot = 0; slot < 5; ++slot) guarded = guarded || CoachClipboard_GetMatchupPlayer(1, slot) == out;
    if (!guarded) {
        EXPECT_FALSE(named(shown, out)) << "the scrolled-out row is not";
    }
    // The away panel's matchups are the home players its court players guard.
    for (int32_t slot = 0; slot < 5; ++slot) EXPECT_NE(CoachClipboard_GetMatchupPlayer(1, slot), nullptr) << "away court row " << slot;
}

}  // namespace
