/*
 * Ends the program from the exit screen, runs the fantasy draft screens of three modes, and
 * supplies potential grades and their sort order to lists. Each page is a menu definition whose
 * event table leads, through a one-call action, to a small function here that mostly forwards to
 * the Draft_ routines. The three draft pages share their events, layout name and text callbacks,
 * and differ only in the action run on entry. The playoff page also registers a completion step
 * that sets line-ups anew before the playoff menu opens. The grade functions form a chain: clamped
 * potential, then grade, then text.
 */
#include "hpl/code/menus/exitscreens.h"

#include <algorithm>

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/standardpage.h"
#include "common/code/shell/userslot.h"
#include "core/lib.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterpool.h"
#include "hpl/code/gamemodes/fantasydraft.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/slideonnav.h"
#include "common/code/roster/playerrec.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

constexpr int32_t kPotentialRating = 32;  // the rating id of a player's potential
// Potential thresholds of the grades, best first; below the last the lowest grade.
constexpr int32_t kGradeFloors[POTENTIAL_GRADES - 1] = {97, 93, 89, 86, 79, 74, 71, 67, 64, 61, 58, 55};

// The limit is inclusive: a player of 29 is a veteran, one of 28 is still graded by potential.
bool IsVeteran(const PLAYER_RECORD* p) { return RosterPlayer_GetAge(p) >= POTENTIAL_VETERAN_AGE; }

}  // namespace

// ---- The exit screen ----

void Exit_Step(MENU_CONTROLLER*)
{
    // Called on each frame event, so returning here just waits: the test is repeated next frame
    // until no slot is pending. Setting the flag again on later frames changes nothing.
    if (UserSlot_AnyPending()) return;
    Lib_GetBootData()->quitFlag.store(1);
}

int32_t Exit_AskQuitFranchise(MENU_CONTROLLER* controller)
{
    return Franchise_AskConfirm(TEXT_HANDLE(EXITTEXT_ASK_QUIT_FRANCHISE), controller) ? 1 : 0;
}

// ---- List routines ----

int32_t ListColumn_Always38() { return LIST_COLUMN_CONSTANT; }
int32_t ListColumn_AlwaysZero() { return 0; }

// A missing player gets 50, the bottom of the range, so the grade lookup needs no null test of its
// own and answers the lowest grade, 12.
int32_t Player_GetShownPotential(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 50;
    return std::clamp<int32_t>(PlayerRec_GetRating(player, kPotentialRating), 50, 99);
}

int32_t Player_GetPotentialGrade(const PLAYER_RECORD* player)
{
    const int32_t potential = Player_GetShownPotential(player);
    // Walks down the floors until one is reached. A potential of 80 misses 97, 93, 89 and 86 but
    // reaches 79, so the grade is 4; 54 misses all twelve floors and stops at 12. The index test
    // comes first so that the table is never read past its end.
    int32_t grade = 0;
    while (grade < POTENTIAL_GRADES - 1 && potential < kGradeFloors[grade]) ++grade;
    return grade;
}

TEXT_HANDLE* Player_GetPotentialGradeText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    // The old text is released before the handle is overwritten, so the caller must pass a handle
    // that is already initialised, empty or not. A null player leaves it empty. Grade text ids are
    // two apart: grade 4 uses EXITTEXT_GRADE_FIRST + 8.
    TextHandle_Release(out);
    if (player == nullptr) {
        *out = TEXT_HANDLE();
    } else if (IsVeteran(player)) {
        *out = TEXT_HANDLE(EXITTEXT_VETERAN_GRADE);
    } else {
        *out = TEXT_HANDLE(EXITTEXT_GRADE_FIRST + 2u * static_cast<uint32_t>(Player_GetPotentialGrade(player)));
    }
    return out;
}

// Negative puts a first. Unlike the getters above, this has no null branch, so both arguments must
// be real records.
int32_t Player_ComparePotential(const PLAYER_RECORD* a, const PLAYER_RECORD* b)
{
    const bool oldA = IsVeteran(a), oldB = IsVeteran(b);
    // Two veterans are equal: answering -1 for both orders would give the sort no order at all.
    if (oldA && oldB) return 0;
    if (oldA) return -1;
    if (oldB) return 1;
    // Both values lie in 50..99, so the difference stays within -49..49 and cannot overflow. A
    // lower potential sorts first: 60 against 75 gives -15.
    return Player_GetShownPotential(a) - Player_GetShownPotential(b);
}

// ---- Fantasy draft ----

void FantasyDraft_PlayoffDone(MENU_CONTROLLER* controller)
{
    // A drafted league's teams were filled anew: their line-ups and minutes are set from scratch.
    if (Draft_IsOptionOn())
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
            if (TEAM_RECORD* team = GameMode_GetTeam(t)) {
                // The reset has to come before the minutes, which are shared out over the line-up
                // it leaves behind. Team slots that answer null are skipped.
                Lineup_Reset(team, 1);
                Lineup_DistributeMinutes(team, 1, 0);
            }
    // Reached with or without a fantasy draft; only the line-up work above depends on the option.
    Menu_Replace(controller, &PlayoffModeMenu_Main);
}

namespace {

void ExitFrame(MENU_CONTROLLER* controller) { Exit_Step(controller); }

// The finish step is registered before the draft starts, so it is in place whenever the draft
// ends. The exit mode set here is put back to 0 by DraftExit, which all three draft pages run on
// leaving.
void PlayoffOpen(MENU_CONTROLLER* controller)
{
    SlideOnNav_SetExitMode(FANTASY_EXIT_MODE);
    Draft_SetFinishStep(FantasyDraft_PlayoffDone);
    Draft_Start(controller, 1);
}

void FranchiseOpen(MENU_CONTROLLER* controller) { Draft_StartLeague(controller); }
void TournamentOpen(MENU_CONTROLLER* controller) { Draft_StartTournament(controller); }

void DraftExit(MENU_CONTROLLER*) { SlideOnNav_SetExitMode(0); }

void DraftReady(MENU_CONTROLLER* controller) { Menu_MarkStandardNodes(controller); }

void DraftFrame(MENU_CONTROLLER* controller) { Draft_Update(controller); }
void DraftPick(MENU_CONTROLLER* controller) { Draft_UserPick(controller); }
void DraftAuto(MENU_CONTROLLER* controller) { Draft_ConfirmAutoDraft(controller); }
void DraftQuit(MENU_CONTROLLER* controller)
{
    // Marks the back press as dealt with on the controller, because leaving is decided by the quit
    // question and not by the press itself.
    controller->backHandled = 1;
    Draft_ConfirmQuit(controller);
}
void DraftNextView(MENU_CONTROLLER* controller)
{
    Draft_NextView();
    // The lists are refreshed after the view has changed, so that they are filled from the new
    // view and not the old one.
    Menu_RefreshLists(controller);
}
void DraftPrevView(MENU_CONTROLLER* controller)
{
    Draft_PrevView();
    Menu_RefreshLists(controller);
}
void DraftFocusUp(MENU_CONTROLLER*) { Draft_MoveFocus(-1); }
void DraftFocusDown(MENU_CONTROLLER*) { Draft_MoveFocus(1); }

constexpr NAME_HASH kArrows[4] = {Hash_NarrowConst("arrow_left"), Hash_NarrowConst("arrow_up"), Hash_NarrowConst("arrow_right"),
                                  Hash_NarrowConst("arrow_down")};
// Matched to kArrows by index, so both tables must keep the same order: left is decrease, up is
// previous, right is increase, down is next.
constexpr int32_t kArrowEvents[4] = {MENU_EVENT_DECREASE, MENU_EVENT_PREVIOUS, MENU_EVENT_INCREASE, MENU_EVENT_NEXT};

// Turns a click into the event a button would send, so the pointer and the pad run the same
// actions. A click on arrow_left sends the decrease event, which the draft table maps to the
// previous view. A click on another hovered element counts as a confirm, which here makes the
// pick; with nothing hovered the click is ignored.
void DraftPointer(MENU_CONTROLLER* controller)
{
    if (controller->hovered.element == nullptr) return;
    const NAME_HASH element = static_cast<const LAYOUT_ELEMENT*>(controller->hovered.element)->name;
    for (int32_t i = 0; i < 4; ++i)
        if (element == kArrows[i]) {
            Menu_SendEvent(controller, 0, kArrowEvents[i]);
            return;
        }
    Menu_SendEvent(controller, 0, MENU_EVENT_CONFIRM);
}

// Takes over the reference in text: it is either stored in the context's handle, after the old
// text there is released, or released at once when the context has no handle. Callers must
// therefore not release it themselves.
void SetText(void* arguments, TEXT_HANDLE text)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) {
        TextHandle_Release(c->text);
        *c->text = text;
    } else {
        TextHandle_Release(&text);
    }
}

void PickingTeam(void* arguments) { SetText(arguments, Draft_GetPickingTeamLabel()); }
void ViewName(void* arguments) { SetText(arguments, Draft_GetViewName()); }

// The pool player a confirm would pick.
void FocusPlayer(void* arguments)
{
    // Stays empty when the focus has no pool player, so the name shown before is cleared. SetText
    // takes over the reference, so there is no release here.
    TEXT_HANDLE name;
    if (const PLAYER_RECORD* player = Roster_GetPoolPlayer(Draft_GetFocus())) PlayerName_FormatFull(&name, player);
    SetText(arguments, name);
}

// Binds the layout's text names, by hash, to the functions that fill them. The all-zero entry ends
// the table.
const LAYOUT_TEXT_ENTRY kDraftTexts[] = {{0, Hash_NarrowConst("PICKING_TEAM"), PickingTeam, 0},
                                         {0, Hash_NarrowConst("VIEW_NAME"), ViewName, 0},
                                         {0, Hash_NarrowConst("FOCUS_PLAYER"), FocusPlayer, 0},
                                         {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kDraftCallbacks = {kDraftTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kExitFrame[] = {MenuAction_Call(ExitFrame), MenuAction_End()};
const MENU_EVENT_PAIR kExitEvents[] = {{MENU_EVENT_FRAME, kExitFrame}, {0, nullptr}};

const MENU_ACTION kPlayoffOpen[] = {MenuAction_Call(PlayoffOpen), MenuAction_End()};
const MENU_ACTION kFranchiseOpen[] = {MenuAction_Call(FranchiseOpen), MenuAction_End()};
const MENU_ACTION kTournamentOpen[] = {MenuAction_Call(TournamentOpen), MenuAction_End()};
const MENU_ACTION kDraftExit[] = {MenuAction_Call(DraftExit), MenuAction_End()};
const MENU_ACTION kDraftReady[] = {MenuAction_Call(DraftReady), MenuAction_End()};
const MENU_ACTION kDraftFrame[] = {MenuAction_Call(DraftFrame), MenuAction_End()};
const MENU_ACTION kDraftPick[] = {MenuAction_Call(DraftPick), MenuAction_End()};
const MENU_ACTION kDraftAuto[] = {MenuAction_Call(DraftAuto), MenuAction_End()};
const MENU_ACTION kDraftQuit[] = {MenuAction_Call(DraftQuit), MenuAction_End()};
const MENU_ACTION kDraftNextView[] = {MenuAction_Call(DraftNextView), MenuAction_End()};
const MENU_ACTION kDraftPrevView[] = {MenuAction_Call(DraftPrevView), MenuAction_End()};
const MENU_ACTION kDraftFocusUp[] = {MenuAction_Call(DraftFocusUp), MenuAction_End()};
const MENU_ACTION kDraftFocusDown[] = {MenuAction_Call(DraftFocusDown), MenuAction_End()};
const MENU_ACTION kDraftCard[] = {MenuAction_Call(PlayerCard_OpenSelected), MenuAction_End()};
const MENU_ACTION kDraftPointer[] = {MenuAction_Call(DraftPointer), MenuAction_End()};
// The events common to the three draft pages; only the enter action is a parameter. Select and
// increase both go to the next view, while decrease goes to the previous one. The null pair ends
// the table and must stay last.
#define DRAFT_EVENTS(open)                                                                                          \
    {                                                                                                               \
        {MENU_EVENT_ENTER, open}, {MENU_EVENT_EXIT, kDraftExit}, {MENU_EVENT_READY, kDraftReady},                   \
            {MENU_EVENT_FRAME, kDraftFrame}, {MENU_EVENT_SELECT, kDraftNextView}, {MENU_EVENT_CONFIRM, kDraftPick},  \
            {MENU_EVENT_ALTERNATE, kDraftAuto}, {MENU_EVENT_BACK, kDraftQuit}, {MENU_EVENT_PREVIOUS, kDraftFocusUp}, \
            {MENU_EVENT_NEXT, kDraftFocusDown}, {MENU_EVENT_INCREASE, kDraftNextView},                              \
            {MENU_EVENT_DECREASE, kDraftPrevView}, {MENU_EVENT_BUTTON_8000, kDraftCard},                            \
            {MENU_EVENT_POINTER_CLICK, kDraftPointer}, {0, nullptr},                                                \
    }
const MENU_EVENT_PAIR kPlayoffEvents[] = DRAFT_EVENTS(kPlayoffOpen);
const MENU_EVENT_PAIR kFranchiseEvents[] = DRAFT_EVENTS(kFranchiseOpen);
const MENU_EVENT_PAIR kTournamentEvents[] = DRAFT_EVENTS(kTournamentOpen);
#undef DRAFT_EVENTS

}  // namespace

const MENU_DEFINITION ExitMenu = Menu_StandardPage(u"ExitMenu", kExitEvents, nullptr, MENU_DEF_BASE);
// The three draft pages use one layout name and one callback table, so a change to either shows in
// all three modes.
const MENU_DEFINITION FantasyDraft_PlayoffMenu =
    Menu_StandardPage(u"FantasyDraft_PlayoffMenu", kPlayoffEvents, u"fantasydraft", MENU_DEF_SELECT, &kDraftCallbacks);
const MENU_DEFINITION FantasyDraft_FranchiseMenu =
    Menu_StandardPage(u"FantasyDraft_FranchiseMenu", kFranchiseEvents, u"fantasydraft", MENU_DEF_SELECT, &kDraftCallbacks);
const MENU_DEFINITION FantasyDraft_TournamentMenu =
    Menu_StandardPage(u"FantasyDraft_TournamentMenu", kTournamentEvents, u"fantasydraft", MENU_DEF_SELECT, &kDraftCallbacks);
