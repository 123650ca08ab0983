/*
 * Builds the slide-on bars of the pause and end-of-game screens, decides which of their entries
 * show, and carries out resuming, restarting, finishing and quitting a game. A base screen goes on
 * the menu stack and opens a bar over itself once it is ready; the bar's rows then run a state
 * function for their marks and an action function when chosen. One shared record, g_state, carries
 * the exit mode from the entry that sets it to SlideOnNav_CanLeave, which asks the questions, and
 * on to SlideOnNav_OnLeave, which acts without asking and so has to run second. The navigation
 * button handlers choose a form by league mode, which opens the pause bar over a paused game and
 * otherwise a bar of the mode or of the screen.
 */
#include "hpl/code/game/actionreplay.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/shell/padwatch.h"
#include "hpl/code/menus/coachclipboard.h"
#include "common/code/menus/memorycardscreens.h"
#include "hpl/code/menus/slideonnav.h"

#include "hpl/code/overlay/pregameselect.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/injuriesmenu.h"
#include "hpl/code/menus/instantreplay.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/replaypresent.h"
#include "hpl/code/menus/loadingscreen.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/paduser.h"
#include "hpl/code/gamemodes/sim.h"

#include "hpl/code/menus/slideonnav_local.h"
#include "hpl/code/menus/teamcompare.h"
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/coachmatchups.h"
#include "hpl/code/menus/coachsettings.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "hpl/code/menus/teamcreatemenu.h"
#include "common/code/audio/gamesound.h"
#include "common/code/content/highlight.h"
#include "common/code/camera/camera.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/cameramenu.h"
#include "hpl/code/menus/scoringsummary.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/controllerassign.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/tutorialmenu.h"
#include "common/code/shell/gamedevices.h"
#include "common/code/online/onlinegame.h"
#include "basketball/code/achievement.h"
#include "hpl/code/menus/autosave.h"
#include "basketball/code/gamestate.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/substitutemenu.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/menus/teamsliders.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/menus/coachnav.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// One record for the whole module. The pause base and the end-of-game base share barOpened, so it
// speaks for whichever of them was entered last; both clear it on entering.
SLIDEONNAV_STATE g_state;

// The same index 0 to 13 walks the settings' controller slots and the input sync's slots.
constexpr int32_t kInputSlots = 14;
// Handed to Game_SetPhase when the end-of-game screen is about to show the highlights before its
// bar.
constexpr int32_t kPhaseHighlights = 16;
constexpr const char16_t* kCueResume = u"Ambient: Menu Resume";

// The leave tables, one row per exit mode 0..11.
constexpr int32_t A = SLIDEONNAV_LEAVE_ALLOW, Q = SLIDEONNAV_LEAVE_ASK, C = SLIDEONNAV_LEAVE_ASK_CLEAR,
                  S = SLIDEONNAV_LEAVE_SEASON_FLOW;
//                                              0  1  2  3  4  5  6  7  8  9  10 11
constexpr int32_t kFranchiseLeave[SLIDEONNAV_EXIT_MODES] = {A, Q, A, C, A, A, S, A, A, A, A, A};
// The three tables differ in one place: the exit that also clears the mode is column 3 for the
// franchise, 4 for the tournament and 5 for the playoffs. Column 1 asks and column 6 goes through
// the season flow in all three. Exit mode 4 therefore gives ASK_CLEAR in a tournament but ALLOW in
// a franchise.
constexpr int32_t kTournamentLeave[SLIDEONNAV_EXIT_MODES] = {A, Q, A, A, C, A, S, A, A, A, A, A};
constexpr int32_t kPlayoffsLeave[SLIDEONNAV_EXIT_MODES] = {A, Q, A, A, A, C, S, A, A, A, A, A};

// ---- The game's situation ----
const GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
int32_t Type() { return Settings()->gameType; }
// A sub-type belongs to the special events only.
int32_t Sub() { return Type() == 7 ? Settings()->subType : -1; }
int32_t Kind() { return Settings()->practiceKind; }
bool Practice() { return Type() == 4; }
// Both ends are included. The kind is looked at only while the game type is 4, so a value left in
// the settings from an earlier practice has no effect on other games.
bool InPracticeKind(int32_t lo, int32_t hi) { return Practice() && Kind() >= lo && Kind() <= hi; }
// The -1 that Sub() gives outside type 7 lies below the ranges asked for here, so SubIn(3, 5)
// needs no separate test of the game type.
bool SubIn(int32_t lo, int32_t hi) { return Sub() >= lo && Sub() <= hi; }
int32_t Mode() { return GameMode_GetType(); }
// These are the three modes that have a leave table in SlideOnNav_GetLeaveTable. A mode added to
// one of the two has to be added to the other, or its exits are allowed without a question.
bool LeagueMode() { return Mode() == 1 || Mode() == 2 || Mode() == 5; }
// Not the opposite of InProgress: after a GAME_END_QUIT request both are false, and code that
// picks a bar by InProgress then takes the end-of-game one.
bool Ended() { return Game_GetEndRequest() == GAME_END_FINISHED; }
bool InProgress() { return Game_GetEndRequest() == GAME_END_RUNNING; }
bool Online() { return OnlineGame_IsActive() != 0; }
bool Training() { return Season_IsNonSeasonGame() != 0; }
// Side 0 means the slot plays for nobody. The restart and finish entries leave out their question
// when no slot has a side.
bool AnyControllerAssigned()
{
    for (int32_t slot = 0; slot < kInputSlots; ++slot) {
        if (GameSettings_GetControllerSide(slot) != 0) return true;
    }
    return false;
}
// Training games and the special-event games that keep their own return screen.
bool KeepsReturnScreen() { return Type() == 7 && (!DrillChal_IsActive() || DrillChal_GetMode() == 4); }

int32_t Mark(MENU_ENTRY_STATE* s, bool hide, bool grey = false) { return SlideOnNav_Mark(s, hide, grey); }

// Only an answer of 1 is a yes; every other result of the popup counts as a no. The question goes
// to the pad that drives the menu.
bool Ask(MENU_CONTROLLER* c, uint32_t textId) { return Popup_AskYesNo(c, TEXT_HANDLE(textId), Menu_GetPad(c)) == 1; }

// The marks each active pad earned go into the profile signed in on it (a message instead while
// a game keeps them from being written).
void CommitProgress(MENU_CONTROLLER* c) { Achievement_FlushForScreen(c); }

// Takes the presses and the releases of all 32 button bits, so the button that chose an entry is
// not read a second time by whatever is on the stack next.
void ConsumeAllInput()
{
    for (int32_t slot = 0; slot < kInputSlots; ++slot) {
        InputSync_ConsumeButtons(slot, 0, 0xFFFFFFFFu);
        InputSync_ConsumeReleased(slot, 0, 0xFFFFFFFFu);
    }
}

// Pops back to the target when it is still on the stack, which keeps the screens below it;
// otherwise the stack is started again from the target, or from the title page when there is none.
void ReturnTo(MENU_CONTROLLER* c, const MENU_DEFINITION* target)
{
    if (target != nullptr && Menu_IsOnStack(c, target)) {
        Menu_PopTo(c, target);
    } else {
        Menu_GotoRoot(c, target != nullptr ? target : &TitlePage_Menu);
    }
}

// ---- State rules ----
bool ReplayHidden()
{
    // The last event test depends on time: sub-types 3 to 5 offer the replay while the contest
    // runs and lose it once it has ended.
    return Game_WasFinishedBySimulation() || InPracticeKind(3, 3) || Online() || (SubIn(3, 5) && Ended()) ||
           DrillChal_IsActive();
}
// Sub-type 1 loses the statistics bar here and gets the game cast row instead, see GameCastState.
bool StatsHidden() { return Practice() || Sub() == 1 || SubIn(3, 5) || Drill_IsActive(); }
bool RestartHidden()
{
    // Starts from the game type, lets some events back in, then lets drills and training overrule
    // both. A type 0 game shows the row; type 7 with sub-type 3 hides it while running and shows
    // it once ended; sub-type 4 shows it throughout, unless one of the last two tests holds.
    bool hidden = Type() != 0;
    if (Type() == 7 && (Sub() == 4 || Ended())) hidden = false;
    return hidden || DrillChal_IsActive() || Training();
}
// In a league mode the end-of-game bar offers the continue row in place of this one, see
// ContinueState.
bool MainMenuHidden() { return LeagueMode() || Type() == 7 || DrillChal_IsActive(); }
bool SpecialQuitHidden() { return Type() != 7 || Training() || DrillChal_IsActive(); }
bool ScoringHidden() { return Sub() != 4 || !Highlight_IsDeviceReady() || Online(); }

// Leaves the entry's marks untouched, unlike the state functions that go through Mark.
int32_t Always(MENU_CONTROLLER*, MENU_ENTRY_STATE*) { return 1; }
int32_t Never(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, true); }
// Serves as an action or a confirm function, not as a state: the 0 stops the entry from being
// carried out.
int32_t Refuse(MENU_CONTROLLER*, MENU_ENTRY_STATE*) { return 0; }
int32_t TutorialsState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !InPracticeKind(0, 2)); }
// Greyed while the live replay buffer, which the entry hands the viewer, holds less than its
// shortest replay: the viewer's own recording is only attached by the entry.
int32_t ReplayState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The null test comes first, so the duration is not asked of a missing buffer; without a
    // buffer the row is greyed, not hidden.
    const REPLAY_BUFFER* live = Replay_GetBuffer(0);
    return Mark(s, ReplayHidden(), live == nullptr || ReplayBuffer_GetDuration(live) < INSTANT_REPLAY_MIN_SECONDS);
}
int32_t PracticeState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !Practice()); }
int32_t PracticeActionState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !InPracticeKind(3, 3)); }
int32_t CoachingState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The game type hides the row, while a pausing pad that has no side only greys it, so the row
    // keeps its place for a pad that may not coach.
    return Mark(s, Type() == 4 || Type() == 7 || Type() == 8 || Drill_IsActive(), !Pause_PadHasSide());
}
int32_t StatsState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, StatsHidden()); }
int32_t GameCastState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Sub() != 1); }
int32_t OptionsState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, SubIn(3, 5) || Online()); }
int32_t SituationState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Type() != 9); }
int32_t CameraState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !SubIn(4, 5)); }
int32_t PresentationState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !SubIn(3, 5)); }
int32_t ScoringState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Hidden where the scoring screen does not apply, greyed where it does but the reel has no
    // entry yet.
    return Mark(s, ScoringHidden(), ReelEntry_GetCount() == 0);
}
// Events restart from the pause bar itself, because QuitBarState hides the quit bar, where the
// ordinary restart row sits, for type 7.
int32_t EventRestartState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Type() != 7 || Sub() == 5 || Training()); }
// At most one of the three quit rows shows: training takes QuitTrainingEntry, a type 7 game that
// is not training takes QuitSpecialEntry, and other games take the quit bar. A change to one of
// these conditions has to be matched in the other two.
int32_t QuitBarState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Training() || Type() == 7); }
int32_t TrainingQuitState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !Training()); }
int32_t SpecialQuitState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, SpecialQuitHidden()); }
int32_t RestartState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, RestartHidden()); }
// Only a scheduled game of a league mode can be finished by the simulation: outside one there is
// no game to hand over.
int32_t FinishBySimState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The first line offers the row and the tests after it only take it away. A type 0 game is
    // offered it in mode 2 but not in mode 0, and loses it again when it is a non-season game or
    // nothing is scheduled. The schedule test matters because FinishBySimEntry passes the current
    // game straight to the simulation.
    const int32_t t = Type();
    bool shown = t == 1 || t == 2 || t == 3 || t == 5 || (t != 8 && Mode() != 0);
    if (t == 8 || Settings()->nonSeasonGame != 0) shown = false;
    if (Schedule_GetCurrentGame() == nullptr) shown = false;
    return Mark(s, !shown);
}
int32_t MainMenuState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Returns before Mark, so an entry that was already hidden or disabled keeps those flags
    // whatever the rule below would say.
    if ((s->flags & (MENU_ENTRY_HIDDEN | MENU_ENTRY_DISABLED)) != 0) return 1;
    return Mark(s, MainMenuHidden());
}
int32_t HighlightsState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The exact opposite of the condition for highlightsPending in EndBaseEnter. The two have to
    // change together, or the end of a game would open a screen its own bar does not offer.
    return Mark(s, Game_WasFinishedBySimulation() || Type() == 4 || Type() == 7 || Drill_IsActive() ||
                       !DVDMenu_IsAvailable());
}
int32_t ContinueState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    if ((s->flags & (MENU_ENTRY_HIDDEN | MENU_ENTRY_DISABLED)) != 0) return 1;
    // Shown in the league modes and, outside them, for sub-type 5 alone.
    return Mark(s, !LeagueMode() && Sub() != 5);
}
int32_t ComparisonState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Sub() == 2 || (Training() && Type() == 7)); }
int32_t NotEventState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Type() == 7); }
int32_t ShotChartState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Game_WasFinishedBySimulation() || Type() == 9 || Online()); }

// ---- Entry actions ----
int32_t ResumeEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    SlideOnNav_ResumeGame(c);
    Menu_PlaySound(kCueResume);
    return 1;
}

int32_t InstantReplayEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // The viewer's owner and recording are set before its screen is put on the stack, so it has
    // both when it is entered.
    InstantReplay_SetOwner(&MemoryCardMenu_SaveReplay);
    InstantReplay_SetRecording(Replay_GetBuffer(0));
    const int32_t row = QuickNav_GetCursor(c, 0);
    // Kept as row + 1 so that 0 can mean nothing to restore: row 2 is stored as 3 and
    // SlideOnNav_OpenPauseBar sets the cursor back to 2. A negative row, when there is no cursor,
    // is stored as 0.
    g_state.barRowBack = row >= 0 ? row + 1 : 0;
    Menu_PopToBaseAndReplace(c, &InstantReplayMenu);
    return 1;
}

int32_t GameCastEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    GameCast_OpenFromNav(c);
    return 1;
}

// The shared end of the three restart entries, which ask their question before calling it. The
// pause is ended and the bar closed before the stack goes back to the game's own screen, and
// Game_Restart runs last, when no pause screen is left above the game.
void RestartGame(MENU_CONTROLLER* c)
{
    Audio_PauseAll();
    Game_ResetTeamsForRestart();
    CommitProgress(c);
    Pause_End(c);
    QuickNav_Close(c);
    Menu_PopTo(c, &Game_Menu);
    Game_Restart();
}

int32_t RestartEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // A no also returns 1: the choice counts as handled, and the bar stays with the game
    // untouched. An ended game has nothing to lose, so it restarts without being asked.
    if (AnyControllerAssigned() && !Ended() && !Ask(c, LMTEXT_ASK_RESTART)) return 1;
    RestartGame(c);
    return 1;
}

int32_t RestartEndEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    if (AnyControllerAssigned() && !Ended() && !Ask(c, LMTEXT_ASK_RESTART_END)) return 1;
    RestartGame(c);
    return 1;
}

int32_t RestartEventEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // Unlike the other two restart entries this one asks even when no controller has a side.
    if (!Ended() && !Ask(c, LMTEXT_ASK_RESTART_EVENT)) return 1;
    RestartGame(c);
    return 1;
}

// A game is decided when its clock has run out after the fourth period with a margin; a game
// that is not loaded has nothing left to simulate.
bool GameDecided() { return !Game_IsLoaded() || Game_IsOverInOvertime(); }

int32_t FinishBySimEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // With no controller on a side there is nobody to ask and no slot to release, so both steps
    // are skipped together.
    if (AnyControllerAssigned()) {
        if (!Ask(c, LMTEXT_ASK_FINISH_BY_SIM)) return 1;
        GameSettings_ClearControllerSlots(1, 0);
    }
    Audio_PauseAll();
    // A game that is already decided is not simulated and does not get the finished-by-simulation
    // mark. That mark hides the replay, highlights and shot chart rows, so such a game can still
    // offer them.
    if (!GameDecided()) {
        Sim_FinishLiveGame(Schedule_GetCurrentGame(), c);
        Game_SetFinishedBySimulation(1);
    }
    // Set in both cases, since the screens that follow read the result from the end request
    // through Ended().
    Game_SetEndRequest(GAME_END_FINISHED);
    Pause_End(c);
    QuickNav_Close(c);
    // The stack is cut back to the game's screen first, so the end-of-game screen is pushed
    // directly above it and no pause screen stays in between.
    Menu_PopTo(c, &Game_Menu);
    Game_PushEndOfGame(c);
    return 1;
}

int32_t QuitTrainingEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    if (!Ask(c, LMTEXT_ASK_QUIT_TRAINING)) return 1;
    SlideOnNav_StopGame(c, GAME_END_QUIT);
    // SlideOnNav_StopGame leaves the game's screen on top. Without a return screen of its own the
    // game just pops that one, uncovering the menu it was started from.
    if (!KeepsReturnScreen()) {
        Menu_Pop(c);
    } else {
        const MENU_DEFINITION* target = Game_GetReturnMenu();
        // Read into target first and then cleared, so a later game does not come back to this
        // game's screen.
        Game_SetReturnMenu(nullptr);
        if (target != nullptr) Menu_PopToBaseAndReplace(c, target);
    }
    QuickNav_RefreshEntries();
    return 1;
}

// The drill challenge is tested before the sub-type, so its wording wins when both would match.
uint32_t SpecialQuitQuestion()
{
    if (DrillChal_IsActive()) return LMTEXT_ASK_QUIT_DRILL;
    if (Sub() == 4) return LMTEXT_ASK_QUIT_DUNKS;
    if (Sub() == 3) return LMTEXT_ASK_QUIT_THREES;
    return LMTEXT_ASK_QUIT_EVENT;
}

int32_t QuitSpecialEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // Sub-type 5 quits at once, as does an event that has ended.
    if (Sub() != 5 && !Ended() && !Ask(c, SpecialQuitQuestion())) return 1;
    SlideOnNav_StopGame(c, GAME_END_QUIT);
    const MENU_DEFINITION* target = Game_GetReturnMenu();
    Game_SetReturnMenu(nullptr);
    // A missing return menu is no special case here: ReturnTo then goes to the title page.
    ReturnTo(c, target);
    if (Drill_IsActive()) Drill_End();
    return 1;
}

// Also called by EndBaseSetUp with a null entry, so the second parameter must stay unused.
int32_t ContinueEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    SlideOnNav_StopGame(c, GAME_END_FINISHED);
    const MENU_DEFINITION* target = Game_GetReturnMenu();
    if (!KeepsReturnScreen()) {
        Menu_Pop(c);
        // After the pop the return menu may already be on top; replacing it with itself is avoided
        // by the comparison. In this branch the stored return menu is not cleared.
        if (target != nullptr && Menu_GetTop(c) != target) Menu_Replace(c, target);
    } else {
        Game_SetReturnMenu(nullptr);
        if (target != nullptr) Menu_PopToBaseAndReplace(c, target);
    }
    QuickNav_RefreshEntries();
    return 1;
}

// The end-of-game bar's main-menu entry never makes its own choice: it moves the bar.
int32_t EndMainMenuCheck(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // Set before the bar moves, so that leaving from the main-menu bar is treated as leaving a
    // loaded game. EndBarSetUp clears it again when the end-of-game bar is ready once more. The 0
    // returned keeps the entry's own action from running.
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_IN_GAME);
    QuickNav_GoToBar(c, 0, &SlideOnNav_MainMenu);
    return 0;
}

int32_t EnterInGameMainBar(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    // Paired with SlideOnNav_ClearExitModeHook on the same row of g_quit: one sets the in-game
    // exit mode as the main-menu bar opens, the other takes it away again.
    SlideOnNav_SetExitModeInGame();
    return 1;
}

int32_t CoachingActionEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return CoachMenu_CoachingAction(c); }
int32_t SubstitutionsEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return CoachMenu_Substitutions(c); }
int32_t TimeoutEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return CoachMenu_Timeout(c); }
int32_t ResetChallengeEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return CoachMenu_ResetChallenge(c); }

// The coaching bar's screens: none of the coach's screens in practice but the double teams of the
// later sub-modes, and no playbook for a pause pad without a side.
int32_t NotInPracticeState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, false, Practice()); }
// Kinds 0 to 3 grey the row and kind 4 leaves it usable. The hide argument is false, so the row
// keeps its place either way.
int32_t DoubleTeamState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, false, Practice() && Kind() >= 0 && Kind() <= 3); }
int32_t PlaybookState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, false, Practice() || !Pause_PadHasSide()); }
int32_t PracticeActionEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return CoachMenu_PracticeAction(c); }

int32_t PracticeSubstitutionsEntry(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    Menu_PopToBaseAndReplace(c, SubstituteMenu_ForPractice());
    return 1;
}

// ---- Bar entries ----
MENU_ENTRY Item(int32_t kind, TEXT_HANDLE* label, const MENU_DEFINITION* target, MENU_ENTRY_FN state,
                MENU_ENTRY_FN action = nullptr, MENU_ENTRY_FN confirm = nullptr, MENU_ENTRY_FN open = nullptr)
{
    return SlideOnNav_Entry(kind, label, target, state, action, confirm, open);
}
MENU_ENTRY Fn(TEXT_HANDLE* label, MENU_ENTRY_FN action, MENU_ENTRY_FN state, MENU_ENTRY_FN confirm = nullptr)
{
    return Item(MENU_ENTRY_ACTION, label, nullptr, state, action, confirm);
}
MENU_ENTRY Screen(TEXT_HANDLE* label, const MENU_DEFINITION* target, MENU_ENTRY_FN state = Always)
{
    return Item(MENU_ENTRY_GOTO, label, target, state);
}
// The parameters come in the order open, leave, but Item takes them the other way round, with the
// leave hook in the place an action row uses for its confirm function.
MENU_ENTRY Bar(TEXT_HANDLE* label, const MENU_DEFINITION* target, MENU_ENTRY_FN state = Always, MENU_ENTRY_FN open = nullptr,
               MENU_ENTRY_FN leave = nullptr)
{
    return Item(MENU_ENTRY_SUBMENU, label, target, state, nullptr, leave, open);
}

// The bar rows hold pointers into this array, so it has to live as long as the bars do. Its order
// is that of the T_ names below: LMTEXT_QUIT stands sixteenth and T_QUIT is 15.
TEXT_HANDLE g_text[] = {
    LMTEXT_RESUME,          LMTEXT_TUTORIALS,        LMTEXT_INSTANT_REPLAY, LMTEXT_SUBSTITUTIONS,  LMTEXT_PRACTICE_ACTION,
    LMTEXT_COACHING,        LMTEXT_GAME_STATS,       LMTEXT_GAME_CAST,      LMTEXT_OPTIONS,        LMTEXT_SITUATION,
    LMTEXT_CAMERA,          LMTEXT_PRESENTATION,     LMTEXT_CONTEST_SCORING, LMTEXT_RESTART,       LMTEXT_CONTROLLER_SETUP,
    LMTEXT_QUIT,            LMTEXT_TOOLS,            LMTEXT_FINISH_BY_SIM,  LMTEXT_MAIN_MENU,      LMTEXT_HIGHLIGHTS,
    LMTEXT_CONTINUE,        LMTEXT_COACH_ACTION,     LMTEXT_MATCHUPS,       LMTEXT_DOUBLE_TEAMS,   LMTEXT_COACH_SETTINGS,
    LMTEXT_PLAYBOOKS,       LMTEXT_TEAM_SLIDERS,     LMTEXT_TEAM_COMPARISON, LMTEXT_BOX_SCORE,     LMTEXT_SHOT_CHART,
    LMTEXT_INJURIES,        LMTEXT_HIGHLIGHT_REEL,   LMTEXT_HALFTIME_SNAPSHOT, LSTEXT_COACH_TIMEOUT, LSTEXT_COACH_RESET_CHALLENGE,
};
enum {
    T_RESUME, T_TUTORIALS, T_REPLAY, T_SUBS, T_PRACTICE, T_COACHING, T_STATS, T_CAST, T_OPTIONS, T_SITUATION,
    T_CAMERA, T_PRESENTATION, T_SCORING, T_RESTART, T_CONTROLLERS, T_QUIT, T_TOOLS, T_FINISH, T_MAIN, T_HIGHLIGHTS,
    T_CONTINUE, T_COACH_ACTION, T_MATCHUPS, T_DOUBLE, T_COACH_SETTINGS, T_PLAYBOOKS, T_SLIDERS, T_COMPARISON,
    T_BOX, T_SHOTS, T_INJURIES, T_REEL, T_SNAPSHOT, T_TIMEOUT, T_RESET_CHALLENGE, T_COUNT,
};
// Catches a text or a name added on one side only. Two texts in the wrong order still pass and
// would show up as swapped labels.
static_assert(sizeof(g_text) / sizeof(g_text[0]) == T_COUNT);
TEXT_HANDLE* L(int32_t n) { return &g_text[n]; }

// Rows that exclude each other may carry the same label: T_QUIT stands on four rows, of which one
// is always hidden and the other three are sorted out by their state functions. The target bars
// are defined further down; only their addresses are taken here, so the order of construction does
// not matter.
MENU_ENTRY g_pause[SLIDEONNAV_PAUSE_ENTRIES] = {
    Fn(L(T_RESUME), ResumeEntry, Always),
    Screen(L(T_TUTORIALS), &TutorialSelectMenu, TutorialsState),
    Fn(L(T_REPLAY), InstantReplayEntry, ReplayState),
    Fn(L(T_SUBS), PracticeSubstitutionsEntry, PracticeState),
    Fn(L(T_PRACTICE), PracticeActionEntry, PracticeActionState),
    Bar(L(T_COACHING), &SlideOnNav_PauseMenu_Coaching, CoachingState),
    Bar(L(T_STATS), &SlideOnNav_PauseMenu_GameStats, StatsState),
    Fn(L(T_CAST), GameCastEntry, GameCastState),
    Bar(L(T_OPTIONS), &SlideOnNav_OptionsMenu, OptionsState),
    Screen(L(T_SITUATION), &SituationPauseMenuEntry, SituationState),
    Screen(L(T_CAMERA), &CameraMenu, CameraState),
    Screen(L(T_PRESENTATION), &OptionsMenu_Dunk3PtPresentation, PresentationState),
    Screen(L(T_SCORING), &ScoringSummaryMenu_DunkContest, ScoringState),
    Fn(L(T_RESTART), RestartEventEntry, EventRestartState),
    Screen(L(T_CONTROLLERS), &ControllerAssignMenu_Pause, Never),
    Fn(L(T_QUIT), Refuse, Never, Refuse),
    Bar(L(T_QUIT), &SlideOnNav_PauseMenu_Main_Quit, QuitBarState),
    Fn(L(T_QUIT), QuitTrainingEntry, TrainingQuitState),
    Fn(L(T_QUIT), QuitSpecialEntry, SpecialQuitState),
    Bar(L(T_TOOLS), &SlideOnNav_PauseMenu_Tools, Never),
};

MENU_ENTRY g_quit[SLIDEONNAV_QUIT_ENTRIES] = {
    Fn(L(T_RESTART), RestartEntry, RestartState),
    Fn(L(T_FINISH), FinishBySimEntry, FinishBySimState),
    Bar(L(T_MAIN), &SlideOnNav_MainMenu, MainMenuState, EnterInGameMainBar, SlideOnNav_ClearExitModeHook),
};

// Shares the statistics bar, game cast, replay and special quit rows with the pause bar, so their
// state functions have to give the right answer for a running game and for an ended one. The
// main-menu row does its work in the confirm function; its action refuses.
MENU_ENTRY g_end[SLIDEONNAV_END_ENTRIES] = {
    Screen(L(T_HIGHLIGHTS), &DVDMenu, HighlightsState),
    Bar(L(T_STATS), &SlideOnNav_PauseMenu_GameStats, StatsState),
    Fn(L(T_CAST), GameCastEntry, GameCastState),
    Fn(L(T_RESTART), RestartEndEntry, RestartState),
    Fn(L(T_REPLAY), InstantReplayEntry, ReplayState),
    Screen(L(T_SCORING), &ScoringSummaryMenu_DunkContest, ScoringState),
    Fn(L(T_CONTINUE), Refuse, Never, Refuse),
    Fn(L(T_CONTINUE), ContinueEntry, ContinueState),
    Fn(L(T_MAIN), Refuse, MainMenuState, EndMainMenuCheck),
    Fn(L(T_QUIT), QuitSpecialEntry, SpecialQuitState),
};

MENU_ENTRY g_coaching[SLIDEONNAV_COACHING_ENTRIES] = {
    Fn(L(T_COACH_ACTION), CoachingActionEntry, Always),
    Fn(L(T_SUBS), SubstitutionsEntry, CoachMenu_SubstitutionsState),
    Screen(L(T_MATCHUPS), &CoachMenu_CoachMatchupsMenu, NotInPracticeState),
    Screen(L(T_DOUBLE), &CoachMenu_DoubleTeamPressureMenu, DoubleTeamState),
    Screen(L(T_COACH_SETTINGS), &CoachSettingsMenu, NotInPracticeState),
    Bar(L(T_PLAYBOOKS), &SlideOnNav_PlaybookMenu, PlaybookState),
    Screen(L(T_SLIDERS), &TeamSliderMenu_Setup),
    Fn(L(T_TIMEOUT), TimeoutEntry, CoachMenu_TimeoutState),
    Fn(L(T_RESET_CHALLENGE), ResetChallengeEntry, CoachMenu_ResetChallengeState),
};

// Opened from the pause bar and from the end-of-game bar alike. StatsState can hide the whole bar
// before the rows are asked about themselves.
MENU_ENTRY g_stats[SLIDEONNAV_GAMESTATS_ENTRIES] = {
    Screen(L(T_COMPARISON), &TeamComparisonMenu, ComparisonState),
    Screen(L(T_BOX), &BoxScoreMenu_InGame, NotEventState),
    Screen(L(T_SHOTS), &ScoringSummaryMenu_ShotChart, ShotChartState),
    Screen(L(T_INJURIES), &InjuriesMenu, NotEventState),
};

MENU_ENTRY g_tools[SLIDEONNAV_TOOLS_ENTRIES] = {
    Screen(L(T_REEL), &HighlightReelMenu),
    Screen(L(T_SNAPSHOT), &HalftimeSnapshotMenu),
};

MENU_ENTRY g_online[SLIDEONNAV_ONLINE_ENTRIES] = {
    Fn(L(T_RESUME), ResumeEntry, Always),
    Fn(L(T_QUIT), Refuse, Never, Refuse),
};

// ---- Screens ----
void PauseBaseEnter(MENU_CONTROLLER* c)
{
    // Cleared on each entry, so the next ready event opens the bar once.
    g_state.barOpened = 0;
    Pause_Begin(c);
}

void PauseBaseSetUp(MENU_CONTROLLER* c)
{
    // The ready event may come more than once for one entry; the flag keeps a later one from
    // opening the bar a second time. PauseBaseFrame reads the same flag.
    if (g_state.barOpened) return;
    g_state.barOpened = 1;
    QuickNav_Open(c, InProgress() ? &SlideOnNav_PauseMenu_Main : &SlideOnNav_PauseMenu_EndOfGame);
}

// The bar closed with back on its first level: the game goes on.
void PauseBaseFrame(MENU_CONTROLLER* c)
{
    // Without the flag, a frame that came before the ready event would find nothing over the base
    // and resume the game as soon as it was paused.
    if (g_state.barOpened && !Menu_IsUnderOverlay(c)) SlideOnNav_ResumeGame(c);
}

void ResetBarLevel(MENU_CONTROLLER* c)
{
    // Does nothing while the controller has no bar state.
    if (QUICKNAV_STATE* s = QuickNav_GetStateRecord(c)) s->baseColumns = 0;
}

void EndBaseEnter(MENU_CONTROLLER* c)
{
    // Both flags belong to one visit of the screen: the bar has not been opened and the earned
    // progress has not been written yet.
    g_state.barOpened = 0;
    g_state.progressCommitted = 0;
    Pause_BeginEndOfGame(c);
    // Has to stay the opposite of HighlightsState. It is worked out once on entering, and the
    // phase below is set only when the highlights will be shown first.
    g_state.highlightsPending = !Game_WasFinishedBySimulation() && Type() != 4 && Type() != 7 && !Drill_IsActive() &&
                                        DVDMenu_IsAvailable()
                                    ? 1
                                    : 0;
    if (g_state.highlightsPending) Game_SetPhase(kPhaseHighlights);
    QuickNav_RefreshEntries();
}

// Keeps a highlights visit that did not take place from carrying over to the next end of a game.
void EndBaseExit(MENU_CONTROLLER*) { g_state.highlightsPending = 0; }

void EndBaseSetUp(MENU_CONTROLLER* c)
{
    ResetBarLevel(c);
    PadWatch_SetRequired(0);
    Menu_SetInputFilter(c, nullptr);
    // The ready event returns when a screen above the base is left, so the flag limits the writing
    // of progress to one time for each entry.
    if (!g_state.progressCommitted) {
        g_state.progressCommitted = 1;
        CommitProgress(c);
    }
    if (g_state.barOpened) {
        g_state.highlightsPending = 0;
    } else {
        // On the first ready event with highlights pending, barOpened becomes 1, the DVD menu is
        // opened and no bar is. The next ready event finds barOpened set and opens nothing either;
        // EndBaseFrame then brings up the bar once nothing covers the base.
        g_state.barOpened = 1;
        if (g_state.highlightsPending) {
            g_state.highlightsPending = 0;
            Menu_PopToBaseAndReplace(c, &DVDMenu);
            return;
        }
        QuickNav_Open(c, &SlideOnNav_PauseMenu_EndOfGame);
    }
    // A drill challenge does not wait for a choice on the bar: it continues as soon as the screen
    // is ready.
    if (DrillChal_IsActive()) ContinueEntry(c, nullptr);
}

// Nothing dismisses the end-of-game bar: closed with back, it opens again.
void EndBaseFrame(MENU_CONTROLLER* c)
{
    if (Menu_IsUnderOverlay(c)) {
        ResetBarLevel(c);
    } else {
        QuickNav_Open(c, &SlideOnNav_PauseMenu_EndOfGame);
    }
}

// Takes back the in-game exit mode that EndMainMenuCheck set, so it does not outlast a return to
// this bar.
void EndBarSetUp(MENU_CONTROLLER*) { SlideOnNav_ClearExitMode(); }

void QuitScreenSetUp(MENU_CONTROLLER*) { g_state.quitFrames = 0; }

void QuitScreenFrame(MENU_CONTROLLER* c)
{
    // A popup holds the count where it is; it does not start it again. The wait is measured in
    // frames, not in time.
    if (Menu_HasPopup(c)) return;
    if (++g_state.quitFrames >= SLIDEONNAV_QUIT_SCREEN_FRAMES) Menu_Replace(c, &TeamSelectMenu_QuickStartMenu);
}

int32_t PauseSection(MENU_CONTROLLER*, const MENU_DEFINITION*) { return QUICKNAV_DEFAULT_SECTION; }
int32_t QuitSection(MENU_CONTROLLER*, const MENU_DEFINITION*) { return 1; }

// Each action list ends with MenuAction_End and each event list with a {0, nullptr} pair. No count
// goes with them, so a list without its end mark would be read past its last element.
const MENU_ACTION kPauseEnter[] = {MenuAction_Call(PauseBaseEnter), MenuAction_End()};
const MENU_ACTION kPauseSetUp[] = {MenuAction_Call(PauseBaseSetUp), MenuAction_End()};
const MENU_ACTION kPauseFrame[] = {MenuAction_Call(PauseBaseFrame), MenuAction_End()};
const MENU_EVENT_PAIR kPauseEvents[] = {
    {MENU_EVENT_ENTER, kPauseEnter}, {MENU_EVENT_READY, kPauseSetUp}, {MENU_EVENT_FRAME, kPauseFrame}, {0, nullptr}};
const MENU_ACTION kEndEnter[] = {MenuAction_Call(EndBaseEnter), MenuAction_End()};
const MENU_ACTION kEndExit[] = {MenuAction_Call(EndBaseExit), MenuAction_End()};
const MENU_ACTION kEndSetUp[] = {MenuAction_Call(EndBaseSetUp), MenuAction_End()};
const MENU_ACTION kEndFrame[] = {MenuAction_Call(EndBaseFrame), MenuAction_End()};
const MENU_EVENT_PAIR kEndEvents[] = {{MENU_EVENT_ENTER, kEndEnter},
                                      {MENU_EVENT_EXIT, kEndExit},
                                      {MENU_EVENT_READY, kEndSetUp},
                                      {MENU_EVENT_FRAME, kEndFrame},
                                      {0, nullptr}};
const MENU_ACTION kPauseBarEnter[] = {MenuAction_CallPlain(InstantReplay_StopAutoPlay), MenuAction_End()};
const MENU_EVENT_PAIR kPauseBarEvents[] = {{MENU_EVENT_ENTER, kPauseBarEnter}, {0, nullptr}};
const MENU_ACTION kEndBarSetUp[] = {MenuAction_Call(EndBarSetUp), MenuAction_End()};
const MENU_EVENT_PAIR kEndBarEvents[] = {{MENU_EVENT_READY, kEndBarSetUp}, {0, nullptr}};
const MENU_ACTION kQuitSetUp[] = {MenuAction_Call(QuitScreenSetUp), MenuAction_End()};
const MENU_ACTION kQuitFrame[] = {MenuAction_Call(QuitScreenFrame), MenuAction_End()};
const MENU_EVENT_PAIR kQuitEvents[] = {{MENU_EVENT_READY, kQuitSetUp}, {MENU_EVENT_FRAME, kQuitFrame}, {0, nullptr}};

// The fields are filled by position, so a field added to or moved in MENU_DEFINITION has to be
// followed here and in NavBar.
constexpr MENU_DEFINITION Plain(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene, uint32_t flags)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,     nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, scene,
                           nullptr, nullptr, 0,       0,                    flags,   0};
}

// The entries arrive as a bare pointer, so the count has to be that of the array handed in. Bars
// get the back and select flags; the section function defaults to the pause section and is
// replaced for the quit bar.
MENU_DEFINITION NavBar(const char16_t* name, const MENU_EVENT_PAIR* events, MENU_ENTRY* entries, int32_t count,
                       int32_t (*section)(MENU_CONTROLLER*, const MENU_DEFINITION*) = PauseSection)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_QuickNavHandler, QUICKNAV_DEFAULT_SECTION, section, 1,
                           nullptr, entries, nullptr, nullptr,              nullptr,                  nullptr, nullptr,
                           nullptr, u"quicknav", nullptr, nullptr,          count,                    0,       MENU_DEF_BACK | MENU_DEF_SELECT,
                           0};
}

// Which bar the help-bar data of a screen names (none: the main bar).
const MENU_DEFINITION* HelpBar(MENU_CONTROLLER* c)
{
    const MENU_DEFINITION* top = Menu_GetTop(c);
    if (top != nullptr && top->navigation != nullptr && top->navigation->definition != nullptr) return top->navigation->definition;
    return &SlideOnNav_MainMenu;
}

void OpenBar(MENU_CONTROLLER* c, const MENU_DEFINITION* bar)
{
    // A bar that is already open is left as it is, even when another one is asked for, and a null
    // bar opens nothing.
    if (bar != nullptr && !QuickNav_IsOpen(c)) QuickNav_Open(c, bar);
}

bool Paused() { return Game_IsPaused() != 0; }
int32_t Exit() { return g_state.exitMode; }

// Leaving the pause's controller assignment: a changed side or profile of a slot that had both
// is kept only on a yes; only a no stays on the screen.
bool ConfirmAssignments(MENU_CONTROLLER* c)
{
    // An edit that is not complete has nothing to ask about, so the screen may be left at once.
    if (!ControllerAssign_IsEditComplete()) return true;
    bool same = true;
    for (int32_t slot = 0; slot < kInputSlots; ++slot) {
        const int32_t side = GameSettings_GetSavedControllerSide(slot);
        PROFILE_SLOT* profile = GameSettings_GetSavedControllerProfile(slot);
        // Only slots that had both a side and a profile are compared. A slot saved with side 1 and
        // a profile that now has side 2 brings up the question; a slot saved with side 0 is passed
        // over.
        if (side == 0 || profile == nullptr) continue;
        if (side != GameSettings_GetControllerSide(slot) || profile != GameSettings_GetControllerProfile(slot)) same = false;
    }
    if (same) return true;
    // Only the explicit no returns false, which makes InGameForm stop and leave the assignment
    // screen up.
    if (SlideOnNav_AskYesNoValue(c, LMTEXT_ASK_CONTROLLERS, LMTEXT_YES, LMTEXT_NO) == SLIDEONNAV_ANSWER_NO) return false;
    ControllerAssign_Apply(c);
    return true;
}

void InGameForm(MENU_CONTROLLER* c)
{
    // While the game is not finished, only the pad that paused it may bring up the bar; after the
    // end any pad may.
    if (Menu_GetPad(c) != Pause_GetPad() && !Ended()) return;
    if (!Paused()) return;
    const MENU_DEFINITION* top = Menu_GetTop(c);
    // The order matters: the assignment question can stop the bar from opening, whereas the
    // substitution warning below does not. Coming from a mode's main bar skips the question.
    if (top == &ControllerAssignMenu_Pause && Exit() != SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE && !ConfirmAssignments(c)) return;
    if (top == &SubstituteMenu) SubstituteMenu_Warn(c);
    SlideOnNav_OpenPauseBar(c);
}

void PlainForm(MENU_CONTROLLER* c)
{
    if (Paused() && Exit() != SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE) {
        InGameForm(c);
    } else {
        OpenBar(c, HelpBar(c));
    }
}

// A loaded game comes first. Otherwise the exit mode decides: in a franchise, exit mode
// FRANCHISE_SETUP or SEASON_FLOW opens the bar named by the screen, and any other opens the
// franchise bar.
void ModeForm(MENU_CONTROLLER* c, int32_t setupMode, const MENU_DEFINITION* modeBar)
{
    if (Game_IsLoaded()) {
        InGameForm(c);
    } else if (Exit() != setupMode && Exit() != SLIDEONNAV_EXIT_SEASON_FLOW) {
        OpenBar(c, modeBar);
    } else {
        OpenBar(c, HelpBar(c));
    }
}

void FranchiseForm(MENU_CONTROLLER* c) { ModeForm(c, SLIDEONNAV_EXIT_FRANCHISE_SETUP, FranchiseBar()); }
void TournamentForm(MENU_CONTROLLER* c) { ModeForm(c, SLIDEONNAV_EXIT_TOURNAMENT_SETUP, &SlideOnNav_TournamentMenu_Main); }
void PlayoffsForm(MENU_CONTROLLER* c) { ModeForm(c, SLIDEONNAV_EXIT_PLAYOFFS_SETUP, &SlideOnNav_PlayoffModeMenu_Main); }

void OnlineForm(MENU_CONTROLLER* c)
{
    // Opens the pause bar directly, without the test in InGameForm of which pad paused.
    if (Paused()) {
        SlideOnNav_OpenPauseBar(c);
    } else {
        OnlineNav_OpenSectionBar(c, HelpBar(c));
    }
}

// The form of a handler for each league mode 0 to 5 (null: nothing).
typedef void (*NAV_FORM)(MENU_CONTROLLER*);
// Taking the array by reference to exactly six elements makes the compiler reject a table of
// another length. A mode outside 0 to 5, or one with a null form, leaves the button without
// effect.
void RunForm(MENU_CONTROLLER* c, const NAV_FORM (&forms)[6])
{
    const int32_t m = Mode();
    if (m < 0 || m > 5 || forms[m] == nullptr) return;
    forms[m](c);
}

}  // namespace

// ---- State ----
const SLIDEONNAV_STATE* SlideOnNav_GetState() { return &g_state; }

const int32_t* SlideOnNav_GetLeaveTable(int32_t leagueMode)
{
    switch (leagueMode) {
    case 1: return kTournamentLeave;
    case 2: return kFranchiseLeave;
    case 5: return kPlayoffsLeave;
    default: return nullptr;
    }
}

// A mode without a table and an exit mode out of range are both allowed to leave. LeaveRule(1, 4)
// gives ASK_CLEAR, LeaveRule(2, 4) and LeaveRule(0, 4) give ALLOW.
int32_t SlideOnNav_LeaveRule(int32_t leagueMode, int32_t exitMode)
{
    const int32_t* table = SlideOnNav_GetLeaveTable(leagueMode);
    if (table == nullptr || exitMode < 0 || exitMode >= SLIDEONNAV_EXIT_MODES) return SLIDEONNAV_LEAVE_ALLOW;
    return table[exitMode];
}

int32_t SlideOnNav_GetExitMode() { return g_state.exitMode; }

void SlideOnNav_SetExitMode(int32_t mode)
{
    // A value out of range is ignored and the former mode stays, because the mode is later used as
    // an index into the leave tables.
    if (mode < 0 || mode >= SLIDEONNAV_EXIT_MODES) return;
    g_state.exitMode = mode;
}

void SlideOnNav_ClearExitMode() { g_state.exitMode = SLIDEONNAV_EXIT_NONE; }

int32_t SlideOnNav_ClearExitModeHook(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    SlideOnNav_ClearExitMode();
    return 1;
}

void SlideOnNav_Reset()
{
    // Puts every field back to its initial value together, so no remembered replay row or opened
    // flag outlives the reset.
    g_state = SLIDEONNAV_STATE{};
    SlideOnNav_ResetBars();
}

int32_t SlideOnNav_EnterMainBarFromMode(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    g_state.exitMode = SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE;
    return 1;
}

void SlideOnNav_SetExitModeInGame() { g_state.exitMode = SLIDEONNAV_EXIT_IN_GAME; }

// ---- Leave check and action ----
namespace {

// More than a question: on a yes it already resets the autosave and clears user slots 4 to 7,
// before SlideOnNav_OnLeave has run. It should be called only when a yes will be followed by the
// leaving. A no changes nothing here.
bool AskModeQuit(MENU_CONTROLLER* c, int32_t leagueMode)
{
    bool yes;
    if (leagueMode == 2) {
        yes = Franchise_AskConfirm(TEXT_HANDLE(LMTEXT_ASK_QUIT_FRANCHISE), c) != 0;
    } else {
        yes = Ask(c, leagueMode == 1 ? LMTEXT_ASK_QUIT_TOURNAMENT : LMTEXT_ASK_QUIT_PLAYOFFS);
        if (yes) Popup_WaitForLoads(c);
    }
    if (!yes) return false;
    AutoSave_RequestReset();
    for (int32_t slot = 4; slot <= 7; ++slot) UserSlot_Clear(slot);
    return true;
}

// Asks nothing, since AskModeQuit has already had its yes when SlideOnNav_OnLeave comes here.
void LeaveMode(MENU_CONTROLLER* c, int32_t leagueMode)
{
    QuickNav_MarkSaved(c, &SlideOnNav_MainMenu);
    if (leagueMode == 2) Franchise_Quit(c);
    else LeagueMode_QuitToTitle(c);
}

// A pending online navigation counts as leaving the game even when no entry has set the in-game
// exit mode.
bool InGameExit() { return g_state.exitMode == SLIDEONNAV_EXIT_IN_GAME || OnlineMenu_HasPendingNavigation(); }

}  // namespace

int32_t SlideOnNav_ConfirmQuitGame(MENU_CONTROLLER* c)
{
    // These cases need no question and count as agreed: practice, a type 9 game, a game that has
    // ended, and a navigation that online play has pending or under way.
    if (Type() == 4 || Type() == 9 || Ended() || OnlineMenu_HasPendingNavigation() || OnlineMenu_IsInProgress()) return 1;
    uint32_t message = LMTEXT_ASK_QUIT_GAME;
    if (Type() == 7) {
        message = LMTEXT_ASK_QUIT_GAME_EVENT;
    } else {
        for (int32_t slot = 0; slot < kInputSlots; ++slot) {
            // One slot with a profile is enough for the profile wording; further slots do not
            // change the choice.
            if (GameSettings_GetControllerProfile(slot) != nullptr) message = LMTEXT_ASK_QUIT_GAME_PROFILE;
        }
    }
    return Ask(c, message) ? 1 : 0;
}

// Returns 1 when the caller may go on to SlideOnNav_OnLeave. The three editor exits are tested
// before the league modes, so an editor opened inside a franchise asks its own question and not
// the franchise's.
int32_t SlideOnNav_CanLeave(MENU_CONTROLLER* c)
{
    const int32_t exit = g_state.exitMode;
    if (exit == SLIDEONNAV_EXIT_PLAYER_CREATE) return PlayerCreate_ConfirmQuit(c);
    if (exit == SLIDEONNAV_EXIT_TEAM_CREATE) return TeamCreate_ConfirmQuit(c);
    if (exit == SLIDEONNAV_EXIT_HIGHLIGHT_EDITOR) return HighlightCreate_ConfirmQuit();
    if (LeagueMode()) {
        // In a league mode the table alone decides and the in-game test below is not reached. ASK
        // and ASK_CLEAR put the same question here; they differ only in what SlideOnNav_OnLeave
        // does afterwards.
        switch (SlideOnNav_LeaveRule(Mode(), exit)) {
        case SLIDEONNAV_LEAVE_ASK:
        case SLIDEONNAV_LEAVE_ASK_CLEAR: return AskModeQuit(c, Mode()) ? 1 : 0;
        // The abandon question answers 0 when the user chose to abandon the step.
        case SLIDEONNAV_LEAVE_SEASON_FLOW: return GameMode_ConfirmAbandonStep(c) == 0 ? 1 : 0;
        default: return 1;
        }
    }
    if (InGameExit()) {
        if (Game_IsLoaded()) return SlideOnNav_ConfirmQuitGame(c);
        // An in-game exit mode with no game loaded is left over, so it is dropped and leaving is
        // allowed.
        g_state.exitMode = SLIDEONNAV_EXIT_NONE;
    }
    return 1;
}

// Follows the order of tests in SlideOnNav_CanLeave, so the action taken belongs to the question
// that was answered. A new exit mode has to be placed in both at the same point.
int32_t SlideOnNav_OnLeave(MENU_CONTROLLER* c)
{
    const int32_t exit = g_state.exitMode;
    if (exit == SLIDEONNAV_EXIT_HIGHLIGHT_EDITOR) {
        HighlightCreate_QuitToTitle(c);
        return 1;
    }
    if (exit == SLIDEONNAV_EXIT_PLAYER_CREATE || exit == SLIDEONNAV_EXIT_TEAM_CREATE) return 1;
    if (LeagueMode()) {
        const int32_t mode = Mode();
        switch (SlideOnNav_LeaveRule(mode, exit)) {
        case SLIDEONNAV_LEAVE_ASK: LeaveMode(c, mode); break;
        case SLIDEONNAV_LEAVE_ASK_CLEAR:
            // The mode's type is cleared after the quit and not before, so the quit starts while
            // the type is still set.
            LeaveMode(c, mode);
            GameMode_SetType(0);
            break;
        case SLIDEONNAV_LEAVE_SEASON_FLOW:
            QuickNav_MarkSaved(c, &SlideOnNav_MainMenu);
            GameMode_Abandon(c, 0);
            break;
        default: break;
        }
        return 1;
    }
    if (InGameExit()) {
        if (Game_IsLoaded()) {
            // Clears the in-game exit mode itself, so it does not need to be cleared here as in
            // the other branch.
            SlideOnNav_QuitToMenus(c);
        } else {
            g_state.exitMode = SLIDEONNAV_EXIT_NONE;
        }
    }
    return 1;
}

// ---- Pause ----
void SlideOnNav_OpenPause(MENU_CONTROLLER* c)
{
    const int32_t pad = Menu_GetPad(c);
    // An online game is not paused: the pre-game select opens for this pad and the pause screens
    // stay off the stack.
    if (Online()) {
        PreGameSelect_Open(pad);
        return;
    }
    Prompt_FlushPadPresses(pad);
    OnlinePause_ShowSide(pad);
    Menu_Push(c, &SlideOnNav_PauseMenu_MainBase);
}

void SlideOnNav_ResumeGame(MENU_CONTROLLER* c)
{
    Pause_End(c);
    QuickNav_Close(c);
    // Worked out before the stack is popped, because the test needs the tutorial screen still to
    // be found on it. An open clipboard is the second choice, and the game's own screen is the
    // target when neither applies.
    const bool tutorial = Game_IsLoaded() && InPracticeKind(0, 2) && Menu_IsOnStack(c, &TutorialMenu);
    const MENU_DEFINITION* target = &Game_Menu;
    if (tutorial) {
        target = &TutorialMenu;
    } else if (CoachClipboard_IsOpen() && Menu_IsOnStack(c, &CoachClipboard)) {
        target = &CoachClipboard;
    }
    Menu_PopTo(c, target);
    if (tutorial) {
        // Done after the pop, when the controller's layout is that of the tutorial screen.
        if (LAYOUT_INSTANCE* layout = Menu_GetLayout(c)) Layout_SetAllPhases(layout, 0);
    }
    if (Camera_IsGameplayCameraActive()) Camera_RestartGameplayCamera();
}

// Leaves the game's own screen on top of the stack; each caller then decides where to go from
// there. The end request is set before the pause is ended, so the game is not released as if it
// were still in progress. Only the in-game exit mode is cleared; another mode set by an entry is
// kept.
void SlideOnNav_StopGame(MENU_CONTROLLER* c, int32_t endCode)
{
    Menu_SetInputFilter(c, nullptr);
    Audio_PauseAll();
    Game_SetEndRequest(endCode);
    Pause_End(c);
    QuickNav_Close(c);
    Menu_PopTo(c, &Game_Menu);
    ConsumeAllInput();
    PadWatch_SetRequired(0);
    if (g_state.exitMode == SLIDEONNAV_EXIT_IN_GAME) g_state.exitMode = SLIDEONNAV_EXIT_NONE;
}

void SlideOnNav_OpenPauseBar(MENU_CONTROLLER* c)
{
    // Read before OpenBar, so the cursor is put back only when this call opened the bar and not
    // moved under a user already on it.
    const bool open = QuickNav_IsOpen(c) != 0;
    OpenBar(c, InProgress() ? &SlideOnNav_PauseMenu_Main : &SlideOnNav_PauseMenu_EndOfGame);
    if (!open && g_state.barRowBack > 0 && QuickNav_IsOpen(c)) QuickNav_SetCursor(c, 0, g_state.barRowBack - 1);
    // Cleared whether or not it was used, so a remembered row serves a single opening.
    g_state.barRowBack = 0;
}

void SlideOnNav_OpenFranchiseBar(MENU_CONTROLLER* c, const MENU_DEFINITION* bar, int32_t)
{
    if (c != nullptr) OpenBar(c, bar);
}

// Every hold of the game ends here: the game is unloaded before the menus return, and a count left
// above 0 would keep the event system halted into the next game.
void SlideOnNav_QuitToMenus(MENU_CONTROLLER* c)
{
    Menu_SetInputFilter(c, nullptr);
    Audio_PauseAll();
    Game_SetEndRequest(GAME_END_QUIT);
    while (Game_IsPaused()) Game_UnpauseOnce();
    // The bar's trail is dealt with while the bar is still open. Mode 0 marks the main-menu bar,
    // modes 3 and 4 leave the trail alone, and modes 1, 2 and 5 keep its root.
    if (QuickNav_IsOpen(c)) {
        QuickNav_RefreshEntries();
        const int32_t mode = Mode();
        if (mode == 0) {
            QuickNav_MarkSaved(c, &SlideOnNav_MainMenu);
        } else if (mode != 3 && mode != 4) {
            QuickNav_KeepRootOfTrail(c);
        }
        QuickNav_SetSection(c, QuickNav_GetSection(c));
        QuickNav_Close(c);
    }
    Menu_PopTo(c, &Game_Menu);
    ConsumeAllInput();
    PadWatch_SetRequired(0);
    if (g_state.exitMode == SLIDEONNAV_EXIT_IN_GAME) g_state.exitMode = SLIDEONNAV_EXIT_NONE;
    // Comes last, once the input is consumed and the exit mode cleared, so the screen returned to
    // starts without either.
    ReturnTo(c, Game_GetReturnMenu());
}

void SlideOnNav_StandardBack(MENU_CONTROLLER* c)
{
    Menu_MarkBackHandled(c);
    Menu_DefaultBack(c, Menu_GetTop(c), Menu_GetPad(c));
}

void SlideOnNav_BarScreenBack(MENU_CONTROLLER* c)
{
    // Goes back only from the lowest screen of the current level, and only when that screen names
    // a bar; a screen opened deeper is left alone.
    if (c != nullptr && c->depth == Menu_GetBaseLevel(c) && Menu_GetTop(c)->navigation != nullptr) SlideOnNav_StandardBack(c);
}

// ---- Navigation buttons ----
const MENU_DEFINITION* SlideOnNav_DefaultBar(MENU_CONTROLLER* c) { return HelpBar(c); }

void SlideOnNav_NavButton_InGame(MENU_CONTROLLER* c) { InGameForm(c); }

void SlideOnNav_NavButton(MENU_CONTROLLER* c)
{
    // Indexed by league mode, so the franchise form stands at 2 and the playoffs at 5. The button
    // does nothing in modes 3 and 4; the online handler below fills place 4.
    static const NAV_FORM kForms[6] = {PlainForm, TournamentForm, FranchiseForm, nullptr, nullptr, PlayoffsForm};
    RunForm(c, kForms);
}

void SlideOnNav_NavButton_PlayerCreate(MENU_CONTROLLER* c)
{
    if (!Game_IsLoaded() && Mode() == 0) {
        // While a new player is being created the button stays without effect, so the main-menu
        // bar cannot be opened over the unfinished player.
        if (!PlayerCreate_IsCreatingNew()) OpenBar(c, &SlideOnNav_MainMenu);
        return;
    }
    SlideOnNav_NavButton(c);
}

void SlideOnNav_NavButton_Online(MENU_CONTROLLER* c)
{
    static const NAV_FORM kForms[6] = {PlainForm, TournamentForm, FranchiseForm, nullptr, OnlineForm, PlayoffsForm};
    RunForm(c, kForms);
}

void SlideOnNav_NavButton_Plain(MENU_CONTROLLER* c) { PlainForm(c); }

void SlideOnNav_NavButton_Jukebox(MENU_CONTROLLER* c)
{
    if (Exit() != SLIDEONNAV_EXIT_NAV_OFF) PlainForm(c);
}

void SlideOnNav_NavButton_FranchiseOnly(MENU_CONTROLLER* c)
{
    if (Mode() == 2) FranchiseForm(c);
}

void SlideOnNav_NavButton_Stats(MENU_CONTROLLER* c)
{
    switch (Mode()) {
    case 1: TournamentForm(c); break;
    // Opens the franchise bar directly, without the tests FranchiseForm makes of a loaded game and
    // of the exit mode.
    case 2: OpenBar(c, FranchiseBar()); break;
    case 4: OnlineForm(c); break;
    case 5: PlayoffsForm(c); break;
    default: break;
    }
}

void SlideOnNav_NavButton_Modes(MENU_CONTROLLER* c)
{
    // Place 0 is null, so outside the modes the button does nothing, where SlideOnNav_NavButton
    // would open a bar.
    static const NAV_FORM kForms[6] = {nullptr, TournamentForm, FranchiseForm, nullptr, nullptr, PlayoffsForm};
    RunForm(c, kForms);
}

void SlideOnNav_NavButton_Street(MENU_CONTROLLER* c)
{
    if (!InputSync_IsOnline()) OpenBar(c, HelpBar(c));
}

void SlideOnNav_NavButton_OnlineOnly(MENU_CONTROLLER* c) { OnlineForm(c); }

// ---- Definitions ----
const MENU_DEFINITION SlideOnNav_PauseMenu_MainBase =
    Plain(u"SlideOnNav_PauseMenu_MainBase", kPauseEvents, u"game_pause", MENU_DEF_BASE);
const MENU_DEFINITION SlideOnNav_PauseMenu_EndOfGameBase =
    Plain(u"SlideOnNav_PauseMenu_EndOfGameBase", kEndEvents, nullptr, MENU_DEF_BASE);
const MENU_DEFINITION SlideOnNav_PauseMenu_Main =
    NavBar(u"SlideOnNav_PauseMenu_Main", kPauseBarEvents, g_pause, SLIDEONNAV_PAUSE_ENTRIES);
const MENU_DEFINITION SlideOnNav_PauseMenu_Main_Quit =
    NavBar(u"SlideOnNav_PauseMenu_Main_Quit", nullptr, g_quit, SLIDEONNAV_QUIT_ENTRIES, QuitSection);
const MENU_DEFINITION SlideOnNav_PauseMenu_EndOfGame =
    NavBar(u"SlideOnNav_PauseMenu_EndOfGame", kEndBarEvents, g_end, SLIDEONNAV_END_ENTRIES);
const MENU_DEFINITION SlideOnNav_PauseMenu_OnlineMultiConsoleMain =
    NavBar(u"SlideOnNav_PauseMenu_OnlineMultiConsoleMain", nullptr, g_online, SLIDEONNAV_ONLINE_ENTRIES);
const MENU_DEFINITION SlideOnNav_PauseMenu_Coaching =
    NavBar(u"SlideOnNav_PauseMenu_Coaching", nullptr, g_coaching, SLIDEONNAV_COACHING_ENTRIES);
const MENU_DEFINITION SlideOnNav_PauseMenu_GameStats =
    NavBar(u"SlideOnNav_PauseMenu_GameStats", nullptr, g_stats, SLIDEONNAV_GAMESTATS_ENTRIES);
const MENU_DEFINITION SlideOnNav_PauseMenu_Tools =
    NavBar(u"SlideOnNav_PauseMenu_Tools", nullptr, g_tools, SLIDEONNAV_TOOLS_ENTRIES);
// Has neither the back nor the select flag that the bars get; QuitScreenFrame moves on from it
// once its frames have passed.
const MENU_DEFINITION SlideOnNav_GameModeMenu_Quit =
    Plain(u"SlideOnNav_GameModeMenu_Quit", kQuitEvents, u"gamemode_quit", 0);

// Only stores fixed values, so running it a second time leaves the same result.
void SlideOnNav_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->quitMenu = &SlideOnNav_PauseMenu_Main_Quit;
    q->quitText = LMTEXT_QUIT;
}

// The highlight editor, a kit screen, asks the front end and the game through its slots.
void SlideOnNav_InstallEditorSlots()
{
    HIGHLIGHTCREATE_LEAGUE_SLOTS* slots = HighlightCreate_GetLeagueSlots();
    slots->setExitMode = SlideOnNav_SetExitMode;
    slots->startLoadingScreen = LoadingScreen_Start;
    slots->stopLoadingScreen = LoadingScreen_Stop;
    slots->quitMenu = &SlideOnNav_GameModeMenu_Quit;
    slots->countDrawnFrame = Game_CountDrawnFrame;
    slots->applyView = Game_ApplyView;
    slots->drawReplay = Replay_DrawScene;
    slots->players = GameData_GetPlayers;
    // The element size and the count, two sides of GAMEDATA_SIDE_PLAYERS each, go with the
    // accessor so that the editor can step through the players without knowing their type. Both
    // have to match the array GameData_GetPlayers gives.
    slots->playerSize = static_cast<uint32_t>(sizeof(GAME_PLAYER));
    slots->playerCount = 2u * GAMEDATA_SIDE_PLAYERS;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kKitQueries = (SlideOnNav_InstallQueries(), true);
// The comma expression calls a function that returns nothing and then yields true, which lets a
// constant's initialisation run the installer before main.
const bool kEditorSlots = (SlideOnNav_InstallEditorSlots(), true);

}  // namespace
