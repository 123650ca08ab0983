/*
 * Builds the front end's slide-on bars: static tables of entries, each pairing a label and a
 * target or action with a state rule, wrapped into menu definitions that point at one another. The
 * state rules read the game settings, the league mode, the exit mode and whether a game is loaded
 * or paused, and only hide or grey entries. Two values have to outlive the screen change that an
 * action starts, and they travel through g_bars: the practice kind, which
 * SlideOnNav_EnterPracticeSelect writes into the settings, and the screen to return to once the
 * roster is reset. SlideOnNav_ResetBars drops both.
 */
#include "hpl/code/menus/coachclipboard.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/onlineclient/onlineconfig.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/contentdownload.h"
#include "common/code/menus/online/contentupload.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/menus/memorycardscreens.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/trophyroom.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"

#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/menus/coachsettings.h"
#include "hpl/code/menus/controllerconfig.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/cameramenu.h"
#include "hpl/code/menus/playbookmenu.h"
#include "hpl/code/menus/vipprofile.h"
#include "hpl/code/menus/tournamenttree.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/exitscreens.h"
#include "hpl/code/menus/cheatcode.h"
#include "hpl/code/menus/creditsmenu.h"
#include "hpl/code/menus/profilescreen.h"
#include "common/code/shell/controllerselect.h"
#include "hpl/code/menus/controlbinding.h"
#include "hpl/code/menus/controllerassign.h"
#include "hpl/code/menus/jukeboxmenu.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/videosettings.h"
#include "hpl/code/menus/gameslidermenus.h"
#include "hpl/code/menus/injuriesmenu.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/menus/playerstatsmenus.h"
#include "hpl/code/menus/teamcreatemenu.h"
#include "hpl/code/menus/teamstatsmenus.h"
#include "common/code/standins/online.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnav_local.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "basketball/code/ai/drill.h"
#include "hpl/code/menus/franchisebars.h"
#include "hpl/code/menus/leagueawards.h"
#include "hpl/code/menus/leaguetrade.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/teamsliders.h"
#include "hpl/code/menus/modesetup.h"

namespace {

// Written by an entry's action and read later by the screen that action put in place. The base
// screen has been replaced by then, so the stack can no longer supply these values.
SLIDEONNAV_BARS_STATE g_bars;

// Pads are numbered 0 to 13. Loops over pads and ProfileOfPad stay inside this range.
constexpr int32_t kInputSlots = 14;
constexpr uint32_t kLeagueTeams = 1;  // team kind mask of the league's teams

// ---- Terms of the state rules ----
const GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
// Read from the live record on each call, so a rule sees a change of game type the next time it
// runs.
int32_t Type() { return Settings()->gameType; }
// Gives -1 outside game type 7, so a test such as Sub() == 3 cannot match a sub type left in the
// record by an earlier game.
int32_t Sub() { return Type() == 7 ? Settings()->subType : -1; }
// Needs both game type 4 and a kind from 0 to 4; the kind alone proves nothing, since the field
// may still hold a value under another game type.
bool PracticeGame() { return Type() == 4 && Settings()->practiceKind >= 0 && Settings()->practiceKind <= 4; }
int32_t Mode() { return GameMode_GetType(); }
// The modes that have a set-up exit mode in SetupExit. Modes 3 and 4 are not among them, and the
// rules that care about those test them separately.
bool LeagueMode() { return Mode() == 1 || Mode() == 2 || Mode() == 5; }
int32_t X() { return SlideOnNav_GetExitMode(); }
bool L() { return Game_IsLoaded() != 0; }
bool G() { return Game_IsPaused() != 0; }
bool Editor() { return HighlightCreate_IsActive() != 0; }
bool Drill() { return Drill_IsActive() != 0; }
// The exit mode each league mode's set-up screens use.
int32_t SetupExit(int32_t mode)
{
    // Exit modes run from 0 to 11, so the -1 for other league modes equals none of them and a
    // comparison with X() fails.
    switch (mode) {
    case 1: return SLIDEONNAV_EXIT_TOURNAMENT_SETUP;
    case 2: return SLIDEONNAV_EXIT_FRANCHISE_SETUP;
    case 5: return SLIDEONNAV_EXIT_PLAYOFFS_SETUP;
    default: return -1;
    }
}

// Flags are only added, never cleared, and the result is 1 whatever was marked. A rule that marks
// nothing leaves the entry as it was.
int32_t Mark(MENU_ENTRY_STATE* s, bool hide, bool grey = false) { return SlideOnNav_Mark(s, hide, grey); }

int32_t Always(MENU_CONTROLLER*, MENU_ENTRY_STATE*) { return 1; }
// Keeps an entry's place in its table while hiding it under every condition.
int32_t Never(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, true); }
// Greys the entry instead of hiding it while the online mode flag is set, so the bar keeps its
// length.
int32_t OnlineGrey(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, false, OnlineMenu_GetModeFlag() != 0); }

// ---- Main bar ----
int32_t QuickStartState(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s)
{
    // Hidden when the quick start screen is already the base screen, where choosing it would only
    // replace the screen with itself.
    return Mark(s, Menu_GetBaseMenu(c) == &TeamSelectMenu_QuickStartMenu);
}
int32_t GameModesOpen(MENU_CONTROLLER*, MENU_ENTRY_STATE*)
{
    // The street screens leave their court kind behind; the modes start without it.
    GameSettings_GetRecord()->streetCourt = 0;
    return 1;
}
int32_t QuitProgram(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // Replacing the base with the exit screen happens on a yes only; any other answer falls
    // through with the menus unchanged.
    if (Popup_AskYesNo(c, TEXT_HANDLE(LMTEXT_ASK_QUIT_PROGRAM), Menu_GetPad(c))) Menu_PopToBaseAndReplace(c, &ExitMenu);
    return 1;
}

// ---- Options bar ----
bool GamePlayHidden()
{
    // An active highlight editor overrides the game rules below, so the entries that use this test
    // stay visible in it.
    if (Editor()) return false;
    // A practice game hides the entries unless the exit mode is in-game, loaded or not. Game types
    // 7 and 8 hide them only once the game is loaded, and there the exit mode makes no difference.
    return (PracticeGame() && X() != SLIDEONNAV_EXIT_IN_GAME) || (L() && (Type() == 7 || Type() == 8));
}
int32_t MyHplEntryState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The first test settles the cases without a playable game: nothing loaded, the editor active
    // or a drill running.
    bool hidden = !L() || Editor() || Drill();
    if (!hidden) {
        const int32_t kind = Settings()->practiceKind;
        // A loaded practice game of kind 0 with exit mode 0 shows the entry; kinds 3 and 4, game
        // type 7 or the in-game exit mode hide it.
        hidden = X() == SLIDEONNAV_EXIT_IN_GAME || (Type() == 4 && (kind == 3 || kind == 4)) || Type() == 7;
    }
    return Mark(s, hidden);
}
int32_t RosterBarState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // The paused case is decided first and ignores the league mode: the bar is offered only under
    // the in-game exit mode and not in game type 7.
    if (G()) return Mark(s, !(X() == SLIDEONNAV_EXIT_IN_GAME && Type() != 7));
    if (!LeagueMode()) return 1;
    // A league mode offers the rosters from the main bar opened out of the mode or from its own
    // set-up screens. In mode 2, for example, exit modes 1 and 3 show the entry and exit mode 6
    // hides it.
    return Mark(s, !(X() == SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE || X() == SetupExit(Mode())));
}
// Shared by the gameplay and game rules entries, so the two appear and disappear together.
int32_t GamePlayState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, GamePlayHidden()); }
// Stricter than GamePlayState: outside the editor any loaded game hides it, whatever its type.
int32_t CoachingOptionsState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, !Editor() && (GamePlayHidden() || L())); }
int32_t PracticeGamePlayState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Outside the editor, whenever this entry shows, GamePlayHidden is true as well, because both
    // look for a practice game without the in-game exit mode. The practice screen then takes the
    // place of the general one; in mode 2 neither appears.
    return Mark(s, !(L() && PracticeGame() && Mode() != 2 && X() != SLIDEONNAV_EXIT_IN_GAME));
}
int32_t NoDrillState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Drill()); }
int32_t RegionalState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Hidden in a loaded game unless the exit mode is in-game or the editor is active.
    return Mark(s, !Editor() && L() && X() != SLIDEONNAV_EXIT_IN_GAME);
}
int32_t CameraEntryState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Unlike most rules here this one asks for a paused game, not just a loaded one, and a pending
    // online navigation withdraws the entry too.
    const bool shown = G() && X() != SLIDEONNAV_EXIT_IN_GAME && !OnlineMenu_HasPendingNavigation();
    return Mark(s, !shown || Drill() || Sub() == 3);
}
int32_t ControllersEntryState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const int32_t kind = Settings()->practiceKind;
    const bool shown = G() && X() != SLIDEONNAV_EXIT_IN_GAME && Sub() != 1;
    // Hiding and greying are decided apart: an open coach clipboard greys the entry even where
    // another condition also hides it.
    return Mark(s, !shown || Drill() || (Type() == 4 && (kind == 3 || kind == 4)), CoachClipboard_IsOpen() != 0);
}

// ---- Personal settings bar ----
int32_t InGameOnlyFromMainBar(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, L() && X() != SLIDEONNAV_EXIT_IN_GAME); }
int32_t TeamSliderState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Uses the same hiding rule as InGameOnlyFromMainBar, and additionally greys the entry while a
    // league mode is in phase 1.
    return Mark(s, L() && X() != SLIDEONNAV_EXIT_IN_GAME, LeagueMode() && GameMode_GetPhase() == 1);
}
// The exit mode under which a mode's own roster and playbook entries are offered.
int32_t ModeMatchedState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    int32_t required;
    // A loaded game is tested before the league mode, so during a league game the in-game exit
    // mode is required and not the mode's set-up one.
    if (L()) {
        required = SLIDEONNAV_EXIT_IN_GAME;
    } else if (LeagueMode()) {
        // League modes accept two exit modes but required holds only one, so this one is let
        // through early.
        if (X() == SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE) return 1;
        required = SetupExit(Mode());
    } else if (Mode() == 3 || Mode() == 4) {
        required = SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE;
    } else {
        // With no game and no special mode there is nothing to match, and the entry shows under
        // any exit mode.
        return 1;
    }
    return Mark(s, X() != required);
}
int32_t BrowseRosters(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // The rosters entry of g_roster opens the same screen directly, without setting this flag. It
    // is set before the screen goes up so that the screen can find it from its start.
    RosterBrowse_SetFlag(1);
    Menu_PopToBaseAndReplace(c, &RosterMenu_TeamRostersMenu);
    return 1;
}

// ---- Features bar ----
int32_t TrophyState(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s)
{
    // Tests for the main trophy screen, although TrophyRoom opens the load screen: greyed once the
    // room itself is on the stack.
    return Mark(s, false, Menu_IsOnStack(c, &AchievementRoomMenu_MainMenu) != 0);
}
PROFILE_SLOT* ProfileOfPad(int32_t pad)
{
    // The range check comes first, so a pad number outside 0 to 13 gives null instead of reaching
    // the lookup.
    return pad >= 0 && pad < kInputSlots ? GameSettings_GetControllerProfile(pad) : nullptr;
}
int32_t TrophyRoom(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    PROFILE_SLOT* profile = ProfileOfPad(Menu_GetPad(c));
    // Falls back in order from the pressing pad's own profile to the active one and then to the
    // first active slot. Only when all three are missing does the user get the message and stay
    // where they are.
    if (profile == nullptr) profile = GameSettings_GetActiveProfile();
    if (profile == nullptr) profile = Profile_GetFirstActiveSlot();
    if (profile == nullptr) {
        Popup_ShowMessage(c, TEXT_HANDLE(LMTEXT_NO_PROFILE), Menu_GetPad(c));
        return 1;
    }
    // Must come before the load screen is opened, which is handed no profile by the call that
    // opens it.
    TrophyRoom_SetProfile(profile);
    Menu_PopToBaseAndReplace(c, &AchievementRoomMenu_LoadMenu);
    return 1;
}
int32_t Jukebox(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // The pad is given its chance at a profile before the jukebox screen replaces the base.
    Profile_EnsurePadProfile(Menu_GetPad(c));
    Menu_PopToBaseAndReplace(c, &Beats_Main);
    return 1;
}

// ---- Memory card bar ----
// Only Yes loads: back on the question keeps the progress, as No does.
int32_t LoadCheck(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // Yes comes back as 2, No as 3 and a cancel as -1. Comparing with Yes turns the other two into
    // 0; a plain non-zero test would load on a cancel.
    return SlideOnNav_AskYesNoValue(c, LMTEXT_ASK_LOAD, LMTEXT_YES, LMTEXT_NO) == SLIDEONNAV_ANSWER_YES ? 1 : 0;
}
}  // namespace

// The popup holds at most POPUP_MAX_OPTIONS - 1 choices before its end row: pads past that are
// not offered rather than written past the list it reads.
int32_t SlideOnNav_UserRecordRows(POPUP_OPTION (&rows)[SLIDEONNAV_USER_RECORD_ROWS], int32_t* firstPad)
{
    // Every row starts as an empty text with value -1, so the first row left unfilled serves as
    // the end row of the popup's list.
    for (POPUP_OPTION& row : rows) row = POPUP_OPTION{TEXT_HANDLE(), -1};
    int32_t count = 0, offered = 0;
    *firstPad = -1;
    for (int32_t pad = 0; pad < kInputSlots; ++pad) {
        PROFILE_SLOT* profile = pad < kInputSlots ? GameSettings_GetControllerProfile(pad) : nullptr;
        if (profile == nullptr) continue;
        // Lets the caller skip the question when there is a single profile. It stays -1 when there
        // is none.
        if (*firstPad < 0) *firstPad = pad;
        // Two counters are kept because a profile past the popup's limit is still counted, just
        // not offered. With profiles on pads 2 and 5, rows 0 and 1 get the values 2 and 5,
        // firstPad is 2 and the result is 2.
        if (offered < POPUP_MAX_OPTIONS - 1) {
            Profile_GetNameText(&rows[offered].text, profile);
            rows[offered].value = pad;
            ++offered;
        }
        ++count;
    }
    return count;
}

namespace {

int32_t SaveUserRecord(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // The bar is closed before any popup appears, so a cancel or the no-profile message ends with
    // the bar gone.
    QuickNav_Close(c);
    POPUP_OPTION rows[SLIDEONNAV_USER_RECORD_ROWS];
    int32_t chosen = -1;
    const int32_t count = SlideOnNav_UserRecordRows(rows, &chosen);
    if (count == 0) {
        Popup_ShowMessage(c, TEXT_HANDLE(LMTEXT_NO_PROFILE), Menu_GetPad(c));
        return 1;
    }
    // With one profile the question is skipped, and chosen already holds that profile's pad from
    // the call above.
    if (count > 1) {
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        chosen = Popup_Show(&popup, TEXT_HANDLE(LMTEXT_CHOOSE_PROFILE), rows, nullptr, c, 1, Menu_GetPad(c), nullptr, 0, 0);
        Popup_Release(&popup);
    }
    // The rows hold the name texts written by SlideOnNav_UserRecordRows. They are released before
    // the check below so that a cancelled choice gives them back too; rows never filled are just
    // empty handles.
    for (POPUP_OPTION& row : rows) TextHandle_Release(&row.text);
    // A cancelled popup gives a negative value and ends here. This also keeps ProfileOfPad from
    // handing a null save target to the next line for a pad out of range.
    if (chosen < 0 || chosen >= kInputSlots) return 1;
    // The save screen is opened without being told whose record to write, so the target has to be
    // set first.
    Profile_SetSaveTarget(ProfileOfPad(chosen));
    Menu_PopToBaseAndReplace(c, &MemoryCardMenu_SaveUserRecord);
    return 1;
}
// The autosave choice is greyed during online play and while any game is loaded.
int32_t AutoSaveState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, false, OnlineMenu_GetModeFlag() != 0 || L()); }
int32_t AutoSaveToggle(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    static const POPUP_OPTION kOptions[] = {
        {TEXT_HANDLE(LMTEXT_AUTOSAVE_KEEP), 0}, {TEXT_HANDLE(LMTEXT_AUTOSAVE_ON), 1}, {TEXT_HANDLE(LMTEXT_AUTOSAVE_OFF), 2},
        {TEXT_HANDLE(), 0}};
    // Reduced to 0 or 1 so that it can be compared with the new value below.
    const int32_t was = GameSettings_GetAutosaveOption() ? 1 : 0;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(was ? LMTEXT_AUTOSAVE_IS_ON : LMTEXT_AUTOSAVE_IS_OFF), kOptions,
                                      nullptr, c, 1, Menu_GetPad(c), nullptr, 0, 0);
    Popup_Release(&popup);
    // Starts from the current setting, so the keep option (0) and a cancel both change nothing.
    // With autosave on, answer 2 gives 0 and is stored, while answer 1 gives 1 again and is not.
    int32_t now = was;
    if (answer == 1) now = 1;
    if (answer == 2) now = 0;
    if (now != was) {
        // The option is read through GameSettings_GetAutosaveOption but written straight into the
        // record, and only on a real change.
        GameSettings_GetRecord()->userSlotSwitch = now;
        UserSlot_SetState(0, 1);
    }
    return 1;
}
int32_t FranchiseOnly(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, Mode() != 2); }

// The content service's entries: shown to a signed-in user outside a game.
int32_t SharingState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // Signed-out users do not see the entry at all; signed-in users with a game loaded see it
    // greyed.
    return Mark(s, OnlineClient_GetSessionState() != ONLINE_SESSION_SIGNED_IN, L());
}

// ---- Playbooks and rosters ----
int32_t DefenseState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    // A stored 0 stands for the full five a side. Without this the test below would read it as
    // fewer than five and grey the entry.
    const int32_t perSide = Settings()->playersPerSide == 0 ? 5 : Settings()->playersPerSide;
    // Only a loaded game outside the in-game exit mode can grey the entry, and then for a half
    // court or a short side: 3 a side greys it, 5 on a full court does not.
    return Mark(s, false, L() && X() != SLIDEONNAV_EXIT_IN_GAME && (GameSettings_IsHalfCourt() || perSide < 5));
}
int32_t CreatePlayer(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    PlayerCreate_Open(c);
    return 1;
}
int32_t ResetRosterState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    bool hidden = false, grey = false;
    // Modes 3 and 4 have no reset at all. The league modes show it greyed on the main bar opened
    // from the mode and hide it elsewhere.
    if (Mode() == 3 || Mode() == 4) hidden = true;
    if (LeagueMode()) {
        if (X() == SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE) grey = true;
        else hidden = true;
    }
    // These conditions only grey. They add to the hiding above and never undo it, so an entry
    // hidden by its mode stays hidden.
    if (L() || X() == SLIDEONNAV_EXIT_PLAYER_CREATE || X() == SLIDEONNAV_EXIT_TEAM_CREATE || GameSettings_GetRosterLock()) grey = true;
    return Mark(s, hidden, grey);
}
int32_t ResetRosterCheck(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // ResetRoster asks nothing itself, so this question is the user's one chance to refuse.
    return Popup_AskYesNo(c, TEXT_HANDLE(LMTEXT_ASK_RESET_ROSTER), Menu_GetPad(c));
}
int32_t ResetRoster(MENU_CONTROLLER* c, MENU_ENTRY_STATE*)
{
    // In a nested flow the return screen is null, and the base screen is then left in place.
    const MENU_DEFINITION* back = Menu_IsNestedFlow(c) ? nullptr : Menu_GetBaseMenu(c);
    // The trophy room is entered again through its load screen, the same way TrophyRoom opens it.
    if (back == &AchievementRoomMenu_MainMenu) back = &AchievementRoomMenu_LoadMenu;
    // Saved before the reset screen replaces the base, because after that the stack no longer
    // knows where the user came from.
    g_bars.resetRosterReturn = back;
    if (back != nullptr) {
        Menu_PopToBaseAndReplace(c, &SlideOnNav_ResetRosterMenu);
    } else {
        QuickNav_StepBack(c);
    }
    return 1;
}
void ResetRosterSetUp(MENU_CONTROLLER* c)
{
    // Runs from the reset screen's ready event, so the reload happens after the former base screen
    // has been replaced.
    Roster_ReloadDefault();
    const MENU_DEFINITION* back = g_bars.resetRosterReturn;
    // Cleared before moving on so that a later run cannot return to a stale screen.
    g_bars.resetRosterReturn = nullptr;
    if (back != nullptr) Menu_PopToBaseAndReplace(c, back);
}

// ---- Practice ----
int32_t LaunchPractice(MENU_CONTROLLER* c, int32_t kind)
{
    // Kept aside for SlideOnNav_EnterPracticeSelect, which writes it into the settings only after
    // taking its snapshot of the options.
    g_bars.practiceKind = kind;
    TEAM_RECORD* home = Roster_FindTeamById(SLIDEONNAV_PRACTICE_HOME_TEAM, nullptr);
    TEAM_RECORD* away = Roster_FindTeamById(SLIDEONNAV_PRACTICE_AWAY_TEAM, nullptr);
    GameSettings_SetHomeTeam(home);
    GameSettings_SetAwayTeam(away);
    // The lookup may find no home team; the arena is then left as it was instead of being read
    // through null.
    if (home != nullptr) GameSettings_SetArena(home->arena);
    GameSettings_GetRecord()->gameType = 4;
    Menu_PopToBaseAndReplace(c, &TeamSelectMenu_PracticeMenu);
    ControllerSelect_SetAllowHome(1);
    // Kinds 3 and 4 keep controllers off the away side, while kind 0 allows both sides.
    ControllerSelect_SetAllowAway(kind == 3 || kind == 4 ? 0 : 1);
    return 1;
}
// An entry's action receives only the controller and the state, so each practice kind needs its
// own function to carry its number.
int32_t PracticeKind0(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return LaunchPractice(c, 0); }
int32_t PracticeKind3(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return LaunchPractice(c, 3); }
int32_t PracticeKind4(MENU_CONTROLLER* c, MENU_ENTRY_STATE*) { return LaunchPractice(c, 4); }

// ---- Entries ----
MENU_ENTRY Item(int32_t kind, uint32_t labelIndex, const MENU_DEFINITION* target, MENU_ENTRY_FN state,
                MENU_ENTRY_FN action = nullptr, MENU_ENTRY_FN confirm = nullptr, MENU_ENTRY_FN open = nullptr);

struct LABELS {
    TEXT_HANDLE text[LMTEXT_FE_LABELS];
    LABELS()
    {
        // Text ids advance by two per label: label 0 is LMTEXT_FE_FIRST and label 3 is
        // LMTEXT_FE_FIRST + 6. The label indexes must keep the order of the texts.
        for (uint32_t i = 0; i < LMTEXT_FE_LABELS; ++i) text[i] = TEXT_HANDLE(LMTEXT_FE_FIRST + 2u * i);
    }
};
// Entries hold pointers to these handles, not copies, so the set must live as long as the tables
// do.
LABELS g_labelSet;
TEXT_HANDLE* const g_labels = g_labelSet.text;

MENU_ENTRY Item(int32_t kind, uint32_t labelIndex, const MENU_DEFINITION* target, MENU_ENTRY_FN state, MENU_ENTRY_FN action,
                MENU_ENTRY_FN confirm, MENU_ENTRY_FN open)
{
    // An index past the labels falls back to label 0 rather than pointing outside the array.
    return SlideOnNav_Entry(kind, &g_labels[labelIndex < LMTEXT_FE_LABELS ? labelIndex : 0], target, state, action, confirm, open);
}
// An entry that opens a screen. The check lands in the confirm slot, which for this kind runs
// before the screen is selected.
MENU_ENTRY S(uint32_t label, const MENU_DEFINITION* target, MENU_ENTRY_FN state = Always, MENU_ENTRY_FN check = nullptr)
{
    return Item(MENU_ENTRY_GOTO, label, target, state, nullptr, check);
}
// An entry that opens another bar. Mind the order: open comes before leave here, but leave is
// passed on in the confirm slot, which for this kind is the leave hook. Swapping the two would
// compile without complaint.
MENU_ENTRY B(uint32_t label, const MENU_DEFINITION* target, MENU_ENTRY_FN state = Always, MENU_ENTRY_FN open = nullptr,
             MENU_ENTRY_FN leave = nullptr)
{
    return Item(MENU_ENTRY_SUBMENU, label, target, state, nullptr, leave, open);
}
// An entry that runs a function. It has no target, so any change of screen is up to the action
// itself.
MENU_ENTRY F(uint32_t label, MENU_ENTRY_FN action, MENU_ENTRY_FN state = Always, MENU_ENTRY_FN check = nullptr)
{
    return Item(MENU_ENTRY_ACTION, label, nullptr, state, action, check);
}
// The way from a mode's bar to the main bar. The open hook and the leave hook belong together:
// without the second, the exit mode set for the main bar would stay in force after the user backs
// out of it.
MENU_ENTRY ModeMainBar()
{
    return B(FE_MAIN, &SlideOnNav_MainMenu, Always, SlideOnNav_EnterMainBarFromMode, SlideOnNav_ClearExitModeHook);
}

int32_t QuitPrompt(MENU_CONTROLLER* c, MENU_ENTRY_STATE* s) { return QuitProgram(c, s); }
// The online entry is there while online play is set up in the game folder.
int32_t OnlineEntryState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) { return Mark(s, OnlinePlay_IsEnabled() == 0); }
// This text comes from the online navigation's own set and not from the label range, which is why
// its entry is built with SlideOnNav_Entry directly.
TEXT_HANDLE g_onlineLabel(OnlineNav_Text(ONLINENAV_ONLINE));

// Also reached from the tournament and playoffs bars through ModeMainBar, so the bars below it
// have to cope with an active league mode.
MENU_ENTRY g_main[SLIDEONNAV_MAIN_ENTRIES] = {
    S(FE_QUICK_START, &TeamSelectMenu_QuickStartMenu, QuickStartState),
    S(FE_STREET, &StreetMenu_MainStreet),
    B(FE_GAME_MODES, &SlideOnNav_GameModeMenu, Always, GameModesOpen),
    B(FE_OPTIONS, &SlideOnNav_OptionsMenu),
    B(FE_FEATURES, &SlideOnNav_FeaturesMenu),
    B(FE_MEMORY_CARD, &SlideOnNav_MemoryCardMenu, OnlineGrey),
    S(FE_PROFILES, &UserDataMenu_ManageUserProfile),
    SlideOnNav_Entry(MENU_ENTRY_ACTION, &g_onlineLabel, nullptr, OnlineEntryState, OnlineNav_EnterOnline, nullptr, nullptr),
    F(FE_QUIT_PROGRAM, QuitPrompt),
};
MENU_ENTRY g_modes[SLIDEONNAV_GAMEMODE_ENTRIES] = {
    S(FE_FRANCHISE, &GameModeMenu_FranchiseMenu), S(FE_SEASON, &GameModeMenu_Season),
    S(FE_PLAYOFFS, &GameModeMenu_PlayoffsMenu),   S(FE_ROOKIE_CHALLENGE, &TeamSelectMenu_TelvaneRookieChallenge),
    B(FE_PRACTICE, &SlideOnNav_PracticeMenu),      S(FE_SITUATION, &GameModeMenu_SituationMenu),
};
// Only kinds 0, 3 and 4 can be started here, although PracticeGame also recognises 1 and 2.
MENU_ENTRY g_practice[SLIDEONNAV_PRACTICE_ENTRIES] = {
    F(FE_PRACTICE_FREE, PracticeKind0), F(FE_PRACTICE_DRILLS, PracticeKind3), F(FE_PRACTICE_SCRIMMAGE, PracticeKind4)};
// The main, tournament and playoffs bars share this table. Its state rules therefore have to tell
// the situations apart, as the table cannot.
MENU_ENTRY g_options[SLIDEONNAV_OPTIONS_ENTRIES] = {
    B(FE_MYHPL, &SlideOnNav_MyHPLMenu, MyHplEntryState),
    B(FE_ROSTERS, &SlideOnNav_RosterMenu, RosterBarState),
    S(FE_GAMEPLAY, &OptionsMenu_GamePlay, GamePlayState),
    S(FE_COACHING_OPTIONS, &OptionsMenu_Coaching, CoachingOptionsState),
    S(FE_PRACTICE_GAMEPLAY, &OptionsMenu_PracticeGamePlay, PracticeGamePlayState),
    S(FE_PRESENTATION, &OptionsMenu_Presentation, NoDrillState),
    S(FE_REGIONAL, &OptionsMenu_RegionalSettings, RegionalState),
    B(FE_SETTINGS, &SlideOnNav_SettingsMenu),
    S(FE_GAME_RULES, &OptionsMenu_GameRules, GamePlayState),
    S(FE_CONTROLS, &ControlBindingMenu),
    S(FE_CAMERA, &CameraMenu, CameraEntryState),
    S(FE_CONTROLLERS, &ControllerAssignMenu_Pause, ControllersEntryState),
};
MENU_ENTRY g_settings[SLIDEONNAV_SETTINGS_ENTRIES] = {S(FE_VIDEO, &OptionsMenu_VideoSettings),
                                                      S(FE_ADVANCED_VIDEO, &OptionsMenu_AdvancedVideoSettings)};
// The bar under FE_MYHPL has no state rule here and is offered regardless, while the same entry in
// the options bar needs a loaded game.
MENU_ENTRY g_features[SLIDEONNAV_FEATURES_ENTRIES] = {
    S(FE_INSIDER, &LatestContent_Menu, Never), B(FE_MYHPL, &SlideOnNav_MyHPLMenu), F(FE_TROPHIES, TrophyRoom, TrophyState),
    F(FE_JUKEBOX, Jukebox),               S(FE_CHEATS, &CheatCodeMenu),       S(FE_CREDITS, &CreditsMenu),
    S(FE_HIGHLIGHT_EDITOR, &HighlightCreate_Menu, OnlineGrey),
    S(FE_HIGHLIGHT_REELS, &MemoryCard_MenuLoadHighlightCreate, OnlineGrey),
};
// Reached from both the features and the options bar, so each entry carries its own check of the
// loaded game instead of relying on the bar above it.
MENU_ENTRY g_myhpl[SLIDEONNAV_MYHPL_ENTRIES] = {
    S(FE_GAME_SLIDERS, &GameSliderMenu_Main),
    S(FE_TEAM_SLIDERS, &TeamSliderMenu_Setup, TeamSliderState),
    S(FE_VIP, &VIPProfileMenu_Main, InGameOnlyFromMainBar),
    F(FE_ROSTERS, BrowseRosters, ModeMatchedState),
    B(FE_PLAYBOOKS, &SlideOnNav_PlaybookMenu, ModeMatchedState),
    S(FE_UPLOAD, &ContentUploadMenu_GameSliders, SharingState),
    B(FE_DOWNLOAD, &SlideOnNav_M4ShareMenu_GameSlidersDownload, SharingState),
};
// Load has two gates: greyed during online play, then the question in LoadCheck before the screen
// opens.
MENU_ENTRY g_memory[SLIDEONNAV_MEMORYCARD_ENTRIES] = {
    S(FE_LOAD, &MemoryCardMenu_Load, OnlineGrey, LoadCheck),
    S(FE_SAVE_ROSTER, &MemoryCardMenu_SaveRoster),
    S(FE_SAVE_SETTINGS, &MemoryCardMenu_SaveSettings),
    F(FE_SAVE_USER_RECORD, SaveUserRecord),
    S(FE_SAVE_SLIDERS, &MemoryCardMenu_SaveGameSliders),
    S(FE_DELETE, &MemoryCardMenu_Delete),
    F(FE_AUTOSAVE, AutoSaveToggle, AutoSaveState),
};
// The tournament and playoffs bars open this shorter table, which offers no load, roster or
// settings entries.
MENU_ENTRY g_memoryMode[SLIDEONNAV_MEMORYCARD_MODE_ENTRIES] = {
    S(FE_SAVE_GAME_DATA, &MemoryCardMenu_SaveGameData), S(FE_SAVE_TEAM, &MemoryCardMenu_SaveTeam, FranchiseOnly),
    S(FE_DELETE, &MemoryCardMenu_Delete),               F(FE_AUTOSAVE, AutoSaveToggle, AutoSaveState),
};
MENU_ENTRY g_playbook[SLIDEONNAV_PLAYBOOK_ENTRIES] = {S(FE_OFFENSE, &PlaybookMenu_OffenseMenu),
                                                      S(FE_DEFENSE, &PlaybookMenu_DefenseMenu, DefenseState)};
MENU_ENTRY g_roster[SLIDEONNAV_ROSTER_ENTRIES] = {
    S(FE_ROSTERS, &RosterMenu_TeamRostersMenu),
    S(FE_ROTATION, &TeamRotationMenu),
    S(FE_LINEUP, &TeamLineupMenu),
    F(FE_CREATE_PLAYER, CreatePlayer),
    S(FE_CREATE_TEAM, &TeamCreateMenu),
    F(FE_RESET_ROSTER, ResetRoster, ResetRosterState, ResetRosterCheck),
    S(FE_UPLOAD, &ContentUploadMenu_Roster, SharingState),
    B(FE_DOWNLOAD, &SlideOnNav_M4ShareMenu_RosterDownload, SharingState),
};
MENU_ENTRY g_rosterShare[SLIDEONNAV_ROSTER_SHARE_ENTRIES] = {
    S(FE_OFFICIAL_UPDATE, &ContentDownloadMenu_SetupRosterDownload),
    S(FE_TOP_RATED, &ContentDownloadMenu_RosterTopContent),
    S(FE_LATEST, &ContentDownloadMenu_RosterLatestContent),
    S(FE_MOST_DOWNLOADED, &ContentDownloadMenu_RosterMostDownloaded),
    S(FE_SEARCH_TITLE, &ContentDownloadMenu_RosterSearch_ByName),
    S(FE_SEARCH_UPLOADER, &ContentDownloadMenu_RosterSearch_ByGamer),
    S(FE_MY_DOWNLOADS, &ContentMyDownloadMenu_Roster),
};
MENU_ENTRY g_slidersShare[SLIDEONNAV_SLIDERS_SHARE_ENTRIES] = {
    S(FE_TOP_RATED, &ContentDownloadMenu_GameSlidersTopContent),
    S(FE_LATEST, &ContentDownloadMenu_GameSlidersLatestContent),
    S(FE_MOST_DOWNLOADED, &ContentDownloadMenu_GameSlidersMostDownloaded),
    S(FE_SEARCH_TITLE, &ContentDownloadMenu_GameSlidersSearch_ByName),
    S(FE_SEARCH_UPLOADER, &ContentDownloadMenu_GameSlidersSearch_ByGamer),
    S(FE_MY_DOWNLOADS, &ContentMyDownloadMenu_GameSliders),
};
// The last three entries are switched off by Never but still count towards the bar's eight.
MENU_ENTRY g_onlineSettings[8] = {
    S(FE_COACH_SETTINGS, &CoachSettings_FrontendMenu), S(FE_OFFENSE, &PlaybookMenu_OffenseMenu),
    S(FE_DEFENSE, &PlaybookMenu_DefenseMenu),         S(FE_CONTROLS, &ControllerConfigMenu),
    S(FE_ONLINE_OPTIONS, &ControllerConfig_OnlineOptions), S(FE_LINEUP, &TeamLineupMenu, Never),
    S(FE_ROTATION, &TeamRotationMenu, Never),           S(FE_TEAM_SLIDERS, &TeamSliderMenu_Setup, Never),
};
MENU_ENTRY g_onlineCoaching[1] = {B(FE_MANAGE_ROSTER, &SlideOnNav_OnlineLeagueManageRosterMenu)};
MENU_ENTRY g_onlineManage[3] = {S(FE_LINEUP, &TeamLineupMenu), S(FE_ROTATION, &TeamRotationMenu),
                                B(FE_TRADES, &SlideOnNav_OnlineLeagueTradeMenu)};
MENU_ENTRY g_onlineTrade[3] = {S(FE_TRADE_EDIT, &LeagueTrade_EditMenu), S(FE_TRADE_OFFERS, &LeagueTrade_OffersMenu),
                               S(FE_TRADE_PENDING, &LeagueTrade_PendingMenu)};
MENU_ENTRY g_onlinePlaybook[2] = {S(FE_OFFENSE, &PlaybookMenu_OffenseMenu), S(FE_DEFENSE, &PlaybookMenu_DefenseMenu)};
MENU_ENTRY g_onlineStats[6] = {
    S(FE_AWARDS, &League_SeasonAwardMenu),        S(FE_TEAM_STATS, &TeamStats_TeamStatsMenu),
    S(FE_PLAYER_STATS, &PlayerStats_ThisYearMenu), S(FE_LEADERS, &PlayerStats_LeagueLeadersMenu),
    S(FE_LEADERS, &PlayerStats_LeagueLeadersMenu), S(FE_INJURIES, &InjuriesMenu_FrontEndMenu),
};
MENU_ENTRY g_tournamentStats[2] = {S(FE_TEAM_STATS, &TeamStats_TeamStatsMenu), S(FE_PLAYER_STATS, &PlayerStats_ThisYearMenu)};
MENU_ENTRY g_tournamentPlan[4] = {S(FE_ROTATION, &TeamRotationMenu), S(FE_LINEUP, &TeamLineupMenu),
                                  B(FE_PLAYBOOKS, &SlideOnNav_PlaybookMenu), S(FE_INJURIES, &InjuriesMenu_FrontEndMenu)};
MENU_ENTRY g_tournament[6] = {
    S(FE_BRACKET, &TournamentMenu_Tree),  B(FE_STATS, &SlideOnNav_TournamentMenu_Stats),
    B(FE_GAME_PLAN, &SlideOnNav_TournamentMenu_GamePlan), B(FE_OPTIONS, &SlideOnNav_OptionsMenu),
    B(FE_MEMORY_CARD, &SlideOnNav_MemoryCardMenu_GameMode), ModeMainBar(),
};
MENU_ENTRY g_playoffsStats[2] = {S(FE_TEAM_STATS, &TeamStats_TeamStatsMenu), S(FE_PLAYER_STATS, &PlayerStats_ThisYearMenu)};
MENU_ENTRY g_playoffsCoaching[4] = {S(FE_ROTATION, &TeamRotationMenu_Playoffs), S(FE_LINEUP, &TeamLineupMenu),
                                    B(FE_PLAYBOOKS, &SlideOnNav_PlaybookMenu), S(FE_INJURIES, &InjuriesMenu_FrontEndMenu)};
MENU_ENTRY g_playoffs[7] = {
    S(FE_BRACKET, &PlayoffModeMenu_Tree), S(FE_DAILY, &PlayoffModeMenu_DailyView),
    B(FE_STATS, &SlideOnNav_PlayoffModeMenu_Stats), B(FE_COACHING, &SlideOnNav_PlayoffModeMenu_Coaching),
    B(FE_OPTIONS, &SlideOnNav_OptionsMenu), B(FE_MEMORY_CARD, &SlideOnNav_MemoryCardMenu_GameMode), ModeMainBar(),
};

template <int32_t N>
constexpr MENU_DEFINITION Bar(const char16_t* name, MENU_ENTRY (&entries)[N], int32_t section = QUICKNAV_DEFAULT_SECTION)
{
    // The fields are positional, so their order must follow MENU_DEFINITION. The entry table is
    // pointed at, not copied, and its length comes from the array's declared size: a table given
    // fewer entries than its size constant would end in zeroed ones that still count.
    return MENU_DEFINITION{nullptr, name,    nullptr, Menu_QuickNavHandler, section, nullptr, 1,    nullptr,
                           entries, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, u"quicknav",
                           nullptr, nullptr, N,       0,                    MENU_DEF_BACK | MENU_DEF_SELECT, 0};
}

const MENU_ACTION kResetSetUp[] = {MenuAction_Call(ResetRosterSetUp), MenuAction_End()};
// Ties the roster reload to the reset screen's ready event; the null pair ends the list.
const MENU_EVENT_PAIR kResetEvents[] = {{MENU_EVENT_READY, kResetSetUp}, {0, nullptr}};

}  // namespace

const SLIDEONNAV_BARS_STATE* SlideOnNav_GetBarsState() { return &g_bars; }

void SlideOnNav_ResetBars()
{
    // Forgets a pending practice kind and a pending return screen together.
    g_bars = SLIDEONNAV_BARS_STATE{};
}

void SlideOnNav_EnterPracticeSelect(MENU_CONTROLLER*)
{
    // Practice runs outside any league mode, so the mode is dropped before the settings are
    // prepared.
    GameMode_SetType(0);
    // Taken before the practice kind, the selection and the rule preset change the record, so the
    // snapshot holds the options as they were before those changes.
    GameSettings_SnapshotOptions();
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    // Picks up what LaunchPractice stored. The screen must be entered through that path for the
    // kind to be the one chosen.
    s->practiceKind = g_bars.practiceKind;
    s->practiceMenuValue = 0;
    GameSettings_SetPracticeSelection(0, 1);
    GameSettings_ApplyRulePreset();
    s->practiceValues[0] = s->practiceValues[1] = 0;
    // Kind 4 swaps the fixed away team set by LaunchPractice for one drawn from the league's
    // teams.
    if (g_bars.practiceKind == 4) {
        const int32_t count = TeamList_Count(kLeagueTeams);
        // Guards the remainder below, since an empty team list would divide by zero.
        if (count > 0) {
            // The remainder lies between 0 and count - 1, a valid list position: with 30 teams a
            // draw of 65 picks 5.
            const int32_t pick = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(count));
            if (TEAM_RECORD* away = TeamList_GetNth(kLeagueTeams, pick)) TeamSelect_SetAwayTeam(away);
        }
    }
}

const MENU_DEFINITION* FranchiseBar()
{
    // Decided on each call, so a change of the simple franchise setting takes effect the next time
    // the bar is asked for.
    return Settings()->simpleFranchise != 0 ? &FranchiseMenu_SlideOnNavSimple : &FranchiseMenu_SlideOnNav;
}

// The entry tables above hold only the addresses of these definitions, so bars can refer to each
// other whatever their order here.
const MENU_DEFINITION SlideOnNav_MainMenu = Bar(u"SlideOnNav_MainMenu", g_main);
const MENU_DEFINITION SlideOnNav_GameModeMenu = Bar(u"SlideOnNav_GameModeMenu", g_modes);
const MENU_DEFINITION SlideOnNav_PracticeMenu = Bar(u"SlideOnNav_PracticeMenu", g_practice);
const MENU_DEFINITION SlideOnNav_OptionsMenu = Bar(u"SlideOnNav_OptionsMenu", g_options);
const MENU_DEFINITION SlideOnNav_SettingsMenu = Bar(u"SlideOnNav_SettingsMenu", g_settings);
const MENU_DEFINITION SlideOnNav_FeaturesMenu = Bar(u"SlideOnNav_FeaturesMenu", g_features);
const MENU_DEFINITION SlideOnNav_MyHPLMenu = Bar(u"SlideOnNav_MyHPLMenu", g_myhpl);
const MENU_DEFINITION SlideOnNav_MemoryCardMenu = Bar(u"SlideOnNav_MemoryCardMenu", g_memory);
const MENU_DEFINITION SlideOnNav_MemoryCardMenu_GameMode = Bar(u"SlideOnNav_MemoryCardMenu_GameMode", g_memoryMode);
const MENU_DEFINITION SlideOnNav_PlaybookMenu = Bar(u"SlideOnNav_PlaybookMenu", g_playbook);
const MENU_DEFINITION SlideOnNav_RosterMenu = Bar(u"SlideOnNav_RosterMenu", g_roster);
const MENU_DEFINITION SlideOnNav_M4ShareMenu_RosterDownload = Bar(u"SlideOnNav_M4ShareMenu_RosterDownload", g_rosterShare);
const MENU_DEFINITION SlideOnNav_M4ShareMenu_GameSlidersDownload =
    Bar(u"SlideOnNav_M4ShareMenu_GameSlidersDownload", g_slidersShare);
const MENU_DEFINITION SlideOnNav_OnlineGameSettingsMenu = Bar(u"SlideOnNav_OnlineGameSettingsMenu", g_onlineSettings, 15);
const MENU_DEFINITION SlideOnNav_OnlineLeagueCoachingMenu = Bar(u"SlideOnNav_OnlineLeagueCoachingMenu", g_onlineCoaching, 21);
const MENU_DEFINITION SlideOnNav_OnlineLeagueManageRosterMenu =
    Bar(u"SlideOnNav_OnlineLeagueManageRosterMenu", g_onlineManage, 25);
const MENU_DEFINITION SlideOnNav_OnlineLeagueTradeMenu = Bar(u"SlideOnNav_OnlineLeagueTradeMenu", g_onlineTrade, 21);
const MENU_DEFINITION SlideOnNav_OnlineLeaguePlaybookMenu = Bar(u"SlideOnNav_OnlineLeaguePlaybookMenu", g_onlinePlaybook, 21);
const MENU_DEFINITION SlideOnNav_OnlineLeagueStatsMenu = Bar(u"SlideOnNav_OnlineLeagueStatsMenu", g_onlineStats, 24);
const MENU_DEFINITION SlideOnNav_TournamentMenu_Main = Bar(u"SlideOnNav_TournamentMenu_Main", g_tournament);
const MENU_DEFINITION SlideOnNav_TournamentMenu_Stats = Bar(u"SlideOnNav_TournamentMenu_Stats", g_tournamentStats);
const MENU_DEFINITION SlideOnNav_TournamentMenu_GamePlan = Bar(u"SlideOnNav_TournamentMenu_GamePlan", g_tournamentPlan);
const MENU_DEFINITION SlideOnNav_PlayoffModeMenu_Main = Bar(u"SlideOnNav_PlayoffModeMenu_Main", g_playoffs);
const MENU_DEFINITION SlideOnNav_PlayoffModeMenu_Stats = Bar(u"SlideOnNav_PlayoffModeMenu_Stats", g_playoffsStats);
const MENU_DEFINITION SlideOnNav_PlayoffModeMenu_Coaching = Bar(u"SlideOnNav_PlayoffModeMenu_Coaching", g_playoffsCoaching);
// A screen rather than a bar: it has no entries and, unlike Bar, no back or select flags. It
// exists to run the ready event, which reloads the roster and then replaces this screen with the
// saved one.
const MENU_DEFINITION SlideOnNav_ResetRosterMenu = {
    nullptr, u"SlideOnNav_ResetRosterMenu", kResetEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"gamemode_quit", nullptr, nullptr, 0, 0, 0, 0,
};
