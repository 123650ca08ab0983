/*
 * Runs the screens that put controllers on the home or away side, and checks the result before
 * play starts or goes on. Both screens route their frame event to ControllerAssign_OnFrame, which
 * lets ControllerSelect_Update handle the controllers and then reads the buttons through Decide. A
 * back or accept takes effect only when ControllerAssign_Check and ConfirmLoadedGameChanges both
 * agree. The sides live in GameSettings as a current and a saved copy per slot, and comparing the
 * two tells what changed. ControllerAssign_Setup fills g_assign on the enter event, which has to
 * come before an accept can leave.
 */
#include "hpl/code/menus/controllerassign.h"
#include "common/code/shell/padwatch.h"

#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/vip.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/profile.h"
#include "basketball/code/achievement.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/controllerconfig.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/teamprofile.h"
#include "hpl/code/menus/teamselectoptions.h"

namespace {

// One state for both screens. It also parks the pause screen's input filter, so a
// ControllerAssign_Reset while that screen is open would lose the filter and ClosePause would
// install none.
CONTROLLER_ASSIGN_STATE g_assign;

constexpr int32_t kSlots = SIDE_SELECT_SLOTS;
// Decide adds this bit to the primary button mask, so it accepts whatever that mask holds.
constexpr uint32_t kAcceptPadBit = 0x1u;
constexpr uint32_t kNextJersey = 0x80u, kPreviousJersey = 0x40u;
constexpr uint32_t kOptionsButton = 0x20u;
constexpr const char16_t* kCueSelect = u"Ambient: Menu Select";

// The pointer's live area over the controller column, and the rows' scale inside it.
constexpr float kClickLeft = 0.375f, kClickRight = 0.625f, kClickTop = 0.165f, kClickBottom = 0.75f;
// One over the height of the live area, 1 / (0.75 - 0.165) = 1 / 0.585, which maps the area to 0
// to 1. It must change together with kClickTop and kClickBottom.
constexpr float kClickRowScale = 1.7094017f;

// The practice's own sub-type: its single-sided kinds take no away controller.
bool AwayAllowed()
{
    // The kind counts only together with game type 4, so a practice kind still set during another
    // type of game does not close the away side.
    const int32_t kind = GameSettings_GetPracticeKind();
    return !(GameSettings_GetGameType() == 4 && (kind == 3 || kind == 4));
}

bool Loaded() { return Game_IsLoaded() != 0; }

void Message(MENU_CONTROLLER* c, uint32_t text) { Popup_ShowMessage(c, TEXT_HANDLE(text), Menu_GetPad(c)); }

// A side's jersey steps to the next (or previous) available one; nothing in the tournament or when
// the side's team has fewer than two to choose from.
void StepJersey(int32_t side, bool next)
{
    // SIDE_NONE matches neither branch below, so the jersey buttons of an unassigned controller do
    // nothing.
    if (GameMode_GetType() == LEAGUE_MODE_TOURNAMENT) return;
    if (side == SIDE_HOME) {
        if (GameSettings_CountAvailableHomeUniforms(GameSettings_GetHomeTeam()) < 2) return;
        next ? GameSettings_NextHomeUniform() : GameSettings_PrevHomeUniform();
    } else if (side == SIDE_AWAY) {
        if (GameSettings_CountAvailableAwayUniforms(GameSettings_GetAwayTeam()) < 2) return;
        next ? GameSettings_NextAwayUniform() : GameSettings_PrevAwayUniform();
    }
}

// Tells whether a slot saved with a side and a profile now differs in either. A slot saved without
// one of them gives false even if it has joined since: saved SIDE_NONE and now home is no change
// here. ConfirmLoadedGameChanges catches that case with its own comparison of the sides.
bool Changed(int32_t slot)
{
    const int32_t saved = GameSettings_GetSavedControllerSide(slot);
    PROFILE_SLOT* profile = GameSettings_GetSavedControllerProfile(slot);
    if (saved == SIDE_NONE || profile == nullptr) return false;
    return saved != GameSettings_GetControllerSide(slot) || profile != GameSettings_GetControllerProfile(slot);
}

enum DECISION { DECISION_NONE, DECISION_BACK, DECISION_ACCEPT };

// Goes through the slots in rising order and returns the first back or accept it meets, so a lower
// slot wins and the later ones are not read in that frame. Within one slot back beats accept when
// both are pressed.
DECISION Decide(MENU_CONTROLLER* c)
{
    // Under an overlay the jersey steps are held back too, not just the decision.
    if (Menu_IsUnderOverlay(c)) return DECISION_NONE;
    const uint32_t back = Menu_GetSecondaryButtonMask();
    const uint32_t accept = Menu_GetPrimaryButtonMask() | kAcceptPadBit;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const uint32_t pressed = InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED);
        if (!Loaded()) {
            const int32_t side = GameSettings_GetControllerSide(slot);
            if (pressed & kNextJersey) StepJersey(side, true);
            if (pressed & kPreviousJersey) StepJersey(side, false);
        }
        const DECISION d = (pressed & back) != 0 ? DECISION_BACK : (pressed & accept) != 0 ? DECISION_ACCEPT : DECISION_NONE;
        if (d == DECISION_NONE) continue;
        // The deciding slot becomes the menu's pad, to which the refusals of
        // ControllerAssign_Check and the yes/no question are then addressed.
        Menu_SetPad(c, slot);
        return d;
    }
    return DECISION_NONE;
}

// A loaded game whose sides changed keeps the change only when the user says so.
bool ConfirmLoadedGameChanges(MENU_CONTROLLER* c)
{
    if (!Loaded()) return true;
    bool asked = false;
    // The question comes only in a game that allows profile stats, and at most once: the first
    // changed slot asks for all of them. A no returns false, which keeps the screen open; nothing
    // here puts the old sides back.
    if (Game_AllowsProfileStats()) {
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            if (!Changed(slot)) continue;
            if (!Popup_AskYesNo(c, TEXT_HANDLE(CATEXT_KEEP_CHANGES), Menu_GetPad(c))) return false;
            ControllerAssign_UpdateSideProfiles();
            asked = true;
            break;
        }
    }
    // A controller whose saved profile changed sides leaves the per-controller flags behind.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (GameSettings_GetSavedControllerProfile(slot) == nullptr) continue;
        if (GameSettings_GetControllerSide(slot) == GameSettings_GetSavedControllerSide(slot)) continue;
        ControllerFlags_Reset();
        break;
    }
    // A yes has already updated the side profiles. This pass serves the cases without a question,
    // such as a game without profile stats or a controller that was saved without a side and has
    // joined. One update covers both sides, hence the break.
    if (!asked) {
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            if (GameSettings_GetControllerSide(slot) == GameSettings_GetSavedControllerSide(slot)) continue;
            ControllerAssign_UpdateSideProfiles();
            break;
        }
    }
    return true;
}

// Sets a side's tracking by whether a controller is on it: 0 with at least one, 2 with none. A
// played side without a profile is left as it is.
void SetSideProfileTracking(PROFILE_SLOT* profile, int32_t side, TEAM_RECORD* team)
{
    const bool played = ControllerSelect_CountOnSide(side) > 0;
    if (profile != nullptr) {
        VipProfile_SetTracking(profile, played ? 0 : 2);
    } else if (!played) {
        // Nobody plays the side and no profile stands for it: nothing is recorded for its team.
        TeamAI_SetVipRecord(TeamAI_GetRecordOfGameTeam(team), nullptr);
    }
}

}  // namespace

const CONTROLLER_ASSIGN_STATE* ControllerAssign_GetState() { return &g_assign; }

void ControllerAssign_Reset() { g_assign = CONTROLLER_ASSIGN_STATE{}; }

// Counts the users before ControllerSelect_Reset, so that assignedAtOpen holds the number found on
// opening.
void ControllerAssign_Setup(MENU_CONTROLLER*)
{
    g_assign.assignedAtOpen = ControllerAssign_CountUsers(nullptr, nullptr);
    g_assign.counted = 1;
    g_assign.shown = 1;
    ControllerSelect_Reset();
    TeamProfile_Setup();
    ControllerSelect_SetAllowHome(1);
    ControllerSelect_SetAllowAway(AwayAllowed() ? 1 : 0);
}

void ControllerAssign_Close(MENU_CONTROLLER*) { TeamProfile_Forget(); }

void ControllerAssign_OnFrame(MENU_CONTROLLER* c)
{
    // This runs before Decide reads the buttons, so the checks of an accept see the sides as this
    // frame leaves them. Under an overlay it is skipped, while the team cards below still refresh.
    if (!Menu_IsUnderOverlay(c)) ControllerSelect_Update(c);
    if (Loaded()) {
        TeamProfile_SetTeams(Game_GetHomeTeam(), 0, Game_GetAwayTeam(), 0);
    } else {
        TeamProfile_SetTeams(GameSettings_GetHomeTeam(), 0, GameSettings_GetAwayTeam(), 0);
    }
    TeamProfile_Refresh();
    PadWatch_Update();
    const DECISION d = Decide(c);
    if (d == DECISION_NONE) return;
    // Back passes the same checks as accept, so a refused assignment cannot be left either way.
    // The check comes first so that the question about changes is asked only for an assignment
    // that passes.
    if (!ControllerAssign_Check(c)) return;
    if (!ConfirmLoadedGameChanges(c)) return;
    if (d == DECISION_BACK) {
        // Does nothing unless a game is loaded, so before a game back is plain navigation.
        ControllerAssign_ApplyToGame();
        SlideOnNav_StandardBack(c);
        return;
    }
    if (!g_assign.shown) return;
    // An active game is resumed; otherwise the game's menu takes this screen's place instead of
    // being pushed on top of it.
    if (Game_IsActive()) {
        SlideOnNav_ResumeGame(c);
    } else {
        Menu_Replace(c, &Game_Menu);
    }
}

int32_t ControllerAssign_Check(MENU_CONTROLLER* c)
{
    // Without the one-user rule only the practice limits count. With it, an online game needs
    // exactly one user on each side and an offline game exactly one in all.
    if (GameSettings_GetOptionWord(OPTION_ONE_USER_RULE) == 0) return ControllerAssign_ValidatePractice(c);
    int32_t home = 0, away = 0;
    ControllerAssign_CountUsers(&home, &away);
    if (InputSync_IsOnline()) {
        if (home > 1 || away > 1) {
            Message(c, CATEXT_TOO_MANY_ON_A_SIDE);
            return 0;
        }
        if (home == 1 && away == 1) return ControllerAssign_ValidatePractice(c);
        // Reached when either side is empty: one home user and no away user already gives this
        // message.
        Message(c, CATEXT_NOBODY_ASSIGNED);
        return 0;
    }
    const int32_t users = home + away;
    if (users == 1) return ControllerAssign_ValidatePractice(c);
    Message(c, users == 0 ? CATEXT_NOBODY_ASSIGNED : CATEXT_ONE_USER_ONLY);
    return 0;
}

void ControllerAssign_CheckOptionsButton(MENU_CONTROLLER* c)
{
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if ((InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) & kOptionsButton) == 0) continue;
        // Consumed at once, so that the same press is not read again in this layer after the
        // options page has been pushed. Only the first slot that pressed the button is served.
        InputSync_ConsumeButtons(slot, INPUT_LAYER_APPLIED, kOptionsButton);
        Menu_Push(c, &TeamSelectMenu_RestrictedOptionsMenu);
        ControllerSelect_SetAllowHome(1);
        ControllerSelect_SetAllowAway(AwayAllowed() ? 1 : 0);
        Menu_PlaySound(kCueSelect);
        return;
    }
}

void ControllerAssign_ApplyToGame()
{
    if (Loaded()) Ctrl_RevalidateBindings();
}

void ControllerAssign_UpdateSideProfiles()
{
    // The sides must be final by now, because the helper counts the controllers on each of them.
    if (!Loaded()) return;
    SetSideProfileTracking(GameSettings_GetHomeSideProfile(), SIDE_HOME, Game_GetHomeTeam());
    SetSideProfileTracking(GameSettings_GetAwaySideProfile(), SIDE_AWAY, Game_GetAwayTeam());
}

// ControllerAssign_Close does not clear the flag, so this stays 1 after the screen has closed,
// until ControllerAssign_Reset.
int32_t ControllerAssign_IsEditComplete() { return g_assign.shown; }

// Takes the assignment over without the check or the question, which belong to
// ControllerAssign_OnFrame. The saved sides and profiles are overwritten here, so a call made
// before the question would hide the change from Changed.
void ControllerAssign_Apply(MENU_CONTROLLER*)
{
    ControllerAssign_UpdateSideProfiles();
    // The new sides and profiles become the ones a later change is compared with.
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        GameSettings_SetSavedControllerSide(slot, GameSettings_GetControllerSide(slot));
        GameSettings_SetSavedControllerProfile(slot, GameSettings_GetControllerProfile(slot));
    }
    ControllerAssign_ApplyToGame();
}

void ControllerAssign_PointerClick(MENU_CONTROLLER*, float x, float y)
{
    if (x < kClickLeft || x > kClickRight || y < kClickTop || y > kClickBottom) return;
    // For y = 0.5 this is 0.335 x 1.7094 x 4 = 2.29, so row 2; a row is 0.585 / 4 = 0.146 high. On
    // the bottom edge the product comes to about 4, past the fourth row, so the range check has to
    // follow.
    const int32_t row = static_cast<int32_t>((y - kClickTop) * kClickRowScale * 4.0f);
    if (row < 0 || row >= kSlots) return;
    if (x < 0.5f) {
        ControllerSelect_MoveAway(row);
    } else {
        ControllerSelect_MoveHome(row);
    }
}

// ---------------------------------------------------------------------------------------------
// The screens

namespace {

void OpenPause(MENU_CONTROLLER* c)
{
    // The filter must be read before it is cleared, since ClosePause puts this copy back.
    g_assign.savedFilter = Menu_GetInputFilter(c);
    Menu_SetInputFilter(c, nullptr);
    ControllerAssign_Setup(c);
}

void ClosePause(MENU_CONTROLLER* c)
{
    ControllerAssign_Close(c);
    Menu_SetInputFilter(c, g_assign.savedFilter);
    g_assign.savedFilter = nullptr;
}

void ShowFrontEndElement(MENU_CONTROLLER* c)
{
    // A page without a layout has no element to show or hide.
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(c)) Layout_SetElementVisible(layout, Loaded() ? 0 : 1, CONTROLLER_ASSIGN_FRONT_END_ELEMENT);
}

void ReadyRestricted(MENU_CONTROLLER* c)
{
    ShowFrontEndElement(c);
    Menu_SetPageText(c, 9, TEXT_HANDLE(CATEXT_RESTRICTED_HINT));
}

void Leave(MENU_CONTROLLER*) { ControllerSelect_RememberChoices(); }

// The options button is looked at after the normal frame, so an accept or back in the same frame
// wins over it.
void FrameRestricted(MENU_CONTROLLER* c)
{
    ControllerAssign_OnFrame(c);
    // The frame may have left the screen (accept or back).
    if (Menu_GetTop(c) == &ControllerAssignWithRestrictedOptionsMenu_MultiGame) ControllerAssign_CheckOptionsButton(c);
}

void DrawIcons(MENU_CONTROLLER*) { ControllerSelect_Draw(); }

void Click(MENU_CONTROLLER* c) { ControllerAssign_PointerClick(c, c->pointerX, c->pointerY); }

// Each use defines an action list of one call and the end marker, for the event tables below.
#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kOpenPause, OpenPause);
A(kClosePause, ClosePause);
A(kOpen, ControllerAssign_Setup);
A(kClose, ControllerAssign_Close);
A(kReady, ShowFrontEndElement);
A(kReadyRestricted, ReadyRestricted);
A(kLeave, Leave);
A(kFrame, ControllerAssign_OnFrame);
A(kFrameRestricted, FrameRestricted);
A(kDraw, DrawIcons);
A(kClick, Click);
#undef A

// Enter and exit go through OpenPause and ClosePause, so the input filter is swapped only on this
// screen. The pair with the null list ends the table.
const MENU_EVENT_PAIR kPauseEvents[] = {{MENU_EVENT_ENTER, kOpenPause}, {MENU_EVENT_EXIT, kClosePause},
                                        {MENU_EVENT_READY, kReady},     {MENU_EVENT_LEAVE, kLeave},
                                        {MENU_EVENT_FRAME, kFrame},     {MENU_EVENT_AFTER_DRAW, kDraw},
                                        {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr}};
// Leaves the input filter alone and takes no pointer clicks; the frame goes through
// FrameRestricted for the options button.
const MENU_EVENT_PAIR kRestrictedEvents[] = {{MENU_EVENT_ENTER, kOpen},   {MENU_EVENT_EXIT, kClose},
                                             {MENU_EVENT_READY, kReadyRestricted}, {MENU_EVENT_LEAVE, kLeave},
                                             {MENU_EVENT_FRAME, kFrameRestricted}, {MENU_EVENT_AFTER_DRAW, kDraw},
                                             {0, nullptr}};

}  // namespace

const MENU_DEFINITION ControllerAssignMenu_Pause =
    Menu_StandardPage(u"ControllerAssignMenu_Pause", kPauseEvents, u"teamprofile", MENU_DEF_BASE, &TeamProfile_LayoutCallbacks);
const MENU_DEFINITION ControllerAssignWithRestrictedOptionsMenu_MultiGame =
    Menu_StandardPage(u"ControllerAssignWithRestrictedOptionsMenu_MultiGame", kRestrictedEvents, u"teamprofile",
                      MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT, &TeamProfile_LayoutCallbacks);
