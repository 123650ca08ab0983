/*
 * Runs the franchise's role screens, the team needs pages and the list of draft targets. The role
 * list, opened for the first set-up or during the season, keeps its teams and cursor in g_assign;
 * confirming a row passes the player to Role_OpenChange, which fills g_change and lays the change
 * overlay on top. There the user steps through category and sub-role, and ChangeRole_Confirm
 * previews or stores the choice. Tables at the end tie the handlers to menu events and layout
 * texts, and the text callbacks read the same two states.
 */
#include "hpl/code/menus/rolescreens.h"

#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "common/code/menus/menusequence.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/automationscreen.h"
#include "hpl/code/menus/draftscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

enum : int32_t {
    // The row numbers also index kBands and are the numbers the two highlighter marks carry, so
    // all three must keep the same order.
    ROW_CATEGORY = 0,
    ROW_SUB_ROLE = 1,
    PAGE_TEXT_CHANGES_LEFT = 19,
};

// One state serves the overlay: ChangeRole_SetUp says whose role it is, ChangeRole_OnOpen loads
// his present role, and ChangeExit clears the player, after which texts are empty and a confirm
// does nothing.
CHANGE_ROLE_STATE g_change;

struct ASSIGN_ROLES_STATE {
    TEAM_RECORD* teams[FRANCHISE_SLOTS];
    // Entries of teams and changed from count on are unused; shown indexes both arrays.
    int32_t count;
    int32_t shown;
    // Set for a team once the change overlay has opened for one of its players;
    // InitialAssignRoles_Finish offers a new line-up to those teams.
    int32_t changed[FRANCHISE_SLOTS];
    // Nonzero during the first set-up, when role changes are free of the season's limit.
    int32_t initial;
    int32_t hintShown;
    int32_t cursor;
};
ASSIGN_ROLES_STATE g_assign;

// Brings an index into 0 to n - 1 from either side: -1 of 5 gives 4, and 5 of 5 gives 0. An n of 0
// or less gives 0 and avoids a division by zero.
int32_t Wrap(int32_t v, int32_t n) { return n > 0 ? ((v % n) + n) % n : 0; }

// Steps the category while the rules refuse it (each refusal says why); every category but one is
// always allowed, so the walk ends within a turn.
void StepCategory(MENU_CONTROLLER* menu, int32_t direction)
{
    for (int32_t k = 0; k < ROLE_CATEGORIES; ++k) {
        g_change.category = Wrap(g_change.category + direction, ROLE_CATEGORIES);
        if (Morale_CheckRoleAllowed(g_change.category, g_change.player, nullptr)) return;
        Franchise_ShowInfo(MORALE_TEXT_ROLE_REFUSED | 1u, menu);
    }
}

// The sub-role index is kept when the category changes and may then be too large for the new one,
// so readers wrap it again: index 3 in a category of two reads as 1.
void Step(MENU_CONTROLLER* menu, int32_t direction)
{
    if (g_change.row == ROW_CATEGORY)
        StepCategory(menu, direction);
    else
        g_change.subRole = Wrap(g_change.subRole + direction, Role_GetSubRoleCount(g_change.category));
    // A preview belongs to one choice; keeping it after a step would let the next confirm store a
    // role with the morale worked out for another.
    g_change.previewDone = 0;
}

// Null when no user team was found or the index is out of range; the row and text methods below
// rely on that.
TEAM_RECORD* Shown() { return g_assign.shown >= 0 && g_assign.shown < g_assign.count ? g_assign.teams[g_assign.shown] : nullptr; }

// Also makes the team shown the franchise's active team, so paging through the list moves that
// setting for other franchise code as well.
void ShowTeam()
{
    TEAM_RECORD* team = Shown();
    Portrait_SetTeam(0, team);
    Logo_SetSlot(0, team);
    Portrait_SetPlayer(0, nullptr);
    if (team != nullptr) Franchise_SetActiveTeam(team);
}

}  // namespace

const CHANGE_ROLE_STATE* ChangeRole_GetState() { return &g_change; }

// At least 1, so that wrapping an index by it gives 0 for a category without entries.
int32_t Role_GetSubRoleCount(int32_t category)
{
    const int32_t n = RoleVariant_CountEntries(static_cast<uint32_t>(category));
    return n > 0 ? n : 1;
}

void ChangeRole_SetUp(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t countsAsChange)
{
    g_change.player = player;
    g_change.team = team;
    g_change.countsAsChange = countsAsChange;
}

// Returns 1 when the overlay's state has been set up, which says nothing about whether a role is
// changed later. Only user teams are accepted, and a change that counts needs at least one left.
// Without a menu the state is set but nothing opens.
int32_t Role_OpenChange(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t countsAsChange, MENU_CONTROLLER* menu)
{
    if (player == nullptr || team == nullptr || !GameMode_IsUserTeam(team)) return 0;
    if (countsAsChange != 0 && Morale_GetRoleChanges(team) <= 0) {
        Franchise_ShowInfo(MORALE_TEXT_NO_CHANGES_LEFT | 1u, menu);
        return 0;
    }
    ChangeRole_SetUp(player, team, countsAsChange);
    if (menu != nullptr) Menu_PushOverlay(menu, &FranchiseMenu_Role_ChangeRole);
    return 1;
}

void ChangeRole_OnOpen(MENU_CONTROLLER*)
{
    g_change.row = ROW_CATEGORY;
    g_change.category = Morale_GetRole(g_change.player);
    g_change.subRole = Morale_GetRoleLevel(g_change.player);
    g_change.previewDone = 0;
}

namespace {

// The overlay's pointer bands, as fractions of the screen: each row's height and width, and the
// left and right arrows within it.
struct ROLE_BAND {
    // All but nextLeft bound the whole row; nextLeft is where its right arrow begins.
    float top, bottom, left, right, nextLeft;
};
constexpr ROLE_BAND kBands[2] = {{0.42f, 0.46f, 0.39f, 0.605f, 0.58f}, {0.495f, 0.535f, 0.39f, 0.775f, 0.753f}};
// The left arrow ends at the same place in both rows. In row 0 it covers 0.39 to 0.415 and the
// right arrow 0.58 to 0.605.
constexpr float kPreviousRight = 0.415f;
constexpr NAME_HASH kConfirmZone = 0x4F0A9943u;

// Edges count as inside. The two bands do not overlap in height, 0.46 against 0.495, so the order
// of the test does not matter.
int32_t BandAt(float x, float y)
{
    for (int32_t r = 0; r < 2; ++r)
        if (y >= kBands[r].top && y <= kBands[r].bottom && x >= kBands[r].left && x <= kBands[r].right) return r;
    return -1;
}

NAME_HASH HoveredZone(const MENU_CONTROLLER* menu)
{
    return menu->hovered.element != nullptr ? static_cast<const LAYOUT_ELEMENT*>(menu->hovered.element)->name : 0;
}

}  // namespace

// Runs before each draw. Off the bands the row stays as the keys left it; on a band the pointer's
// row wins over up and down.
void ChangeRole_OnHover(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu)) return;
    const int32_t band = BandAt(menu->pointerX, menu->pointerY);
    if (band >= 0) g_change.row = band;
}

void ChangeRole_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Popup_IsShowing(menu)) return;
    const float x = menu->pointerX;
    const int32_t band = BandAt(x, menu->pointerY);
    // Between the arrows a band is no button, so such a click goes on to the confirm zone's test.
    // Arrows come first, so a click on one steps and never confirms.
    if (band >= 0 && (x <= kPreviousRight || x >= kBands[band].nextLeft)) {
        g_change.row = band;
        Step(menu, x <= kPreviousRight ? -1 : 1);
        return;
    }
    if (HoveredZone(menu) == kConfirmZone) ChangeRole_Confirm(menu);
}

void ChangeRole_Next(MENU_CONTROLLER* menu) { Step(menu, 1); }
void ChangeRole_Prev(MENU_CONTROLLER* menu) { Step(menu, -1); }

// A change that counts takes two confirms: the first asks Morale_ChangeRole for the resulting
// morale and keeps the overlay open, the second stores the role and closes it. During set-up the
// first confirm stores at once.
void ChangeRole_Confirm(MENU_CONTROLLER* menu)
{
    PLAYER_RECORD* player = g_change.player;
    if (player == nullptr) return;
    const int32_t subRole = Wrap(g_change.subRole, Role_GetSubRoleCount(g_change.category));
    if (g_change.countsAsChange != 0 && g_change.previewDone == 0) {
        int32_t morale = Morale_Get(player);
        // The seventh argument is 0 for the preview and 1 for the call below that goes through
        // with the change. A refusal leaves previewDone at 0, so the next confirm previews again.
        if (Morale_ChangeRole(player, g_change.team, g_change.category, subRole, 1, menu, 0, &morale)) {
            // Choosing the role he already has leaves his morale as it is, whatever figure the
            // call returned.
            const bool same = g_change.category == Morale_GetRole(player) && subRole == Morale_GetRoleLevel(player);
            g_change.previewMorale = same ? Morale_Get(player) : morale;
            g_change.previewDone = 1;
        }
        return;
    }
    int32_t morale = Morale_Get(player);
    if (!Morale_ChangeRole(player, g_change.team, g_change.category, subRole, g_change.countsAsChange, menu, 1, &morale)) return;
    // The role is stored even when only the sub-role index moved within its category.
    Morale_SetRole(player, g_change.category, subRole);
    // Written after Morale_ChangeRole so that this figure is the one that stands: the previewed
    // morale the user agreed to, or one fixed value for a role given during set-up.
    Morale_Set(player, g_change.countsAsChange != 0 ? g_change.previewMorale : int32_t(ROLES_MORALE_IN_SET_UP));
    if (menu != nullptr) Menu_Pop(menu);
}

// The indexes are wrapped before use, since the stored sub-role can lie past the end of the
// current category. An unknown field or a missing player gives an empty text.
TEXT_HANDLE ChangeRole_FieldText(int32_t field)
{
    const PLAYER_RECORD* player = g_change.player;
    if (player == nullptr) return TEXT_HANDLE();
    const int32_t category = Wrap(g_change.category, ROLE_CATEGORIES);
    // The outcome shows once a change that counts has been previewed.
    const bool outcome = g_change.previewDone != 0 && g_change.countsAsChange != 0;
    switch (field) {
    case CHANGE_ROLE_FIELD_TITLE: return FranchiseScreen_TextWithPlayer(ROLES_TEXT_TITLE, player);
    case CHANGE_ROLE_FIELD_CATEGORY: return RoleClass_GetText(static_cast<uint32_t>(category));
    case CHANGE_ROLE_FIELD_SUB_ROLE: {
        const int32_t subRole = Wrap(g_change.subRole, Role_GetSubRoleCount(category));
        return TEXT_HANDLE(RoleVariant_GetTextId(static_cast<uint32_t>(category), static_cast<uint32_t>(subRole)) | 1u);
    }
    case CHANGE_ROLE_FIELD_OUTCOME: {
        if (!outcome) return TEXT_HANDLE();
        const int32_t now = Morale_Get(player);
        // Compares the preview with the morale of this moment: 60 against 55 picks the happier
        // text, and equal figures the unchanged one.
        const uint32_t id = g_change.previewMorale > now   ? ROLES_TEXT_HAPPIER
                            : g_change.previewMorale < now ? ROLES_TEXT_LESS_HAPPY
                                                           : ROLES_TEXT_UNCHANGED;
        return FranchiseScreen_TextWithPlayer(id, player);
    }
    case CHANGE_ROLE_FIELD_PROMPT: return outcome ? TEXT_HANDLE(ROLES_TEXT_CONFIRM_PROMPT | 1u) : TEXT_HANDLE();
    case CHANGE_ROLE_FIELD_HINT: return TEXT_HANDLE((g_change.previewDone != 0 ? ROLES_TEXT_HINT_APPLY : ROLES_TEXT_HINT_PREVIEW) | 1u);
    default: return TEXT_HANDLE();
    }
}

int32_t ChangeRole_IsHighlighterLit(int32_t row) { return g_change.player != nullptr && row == g_change.row ? 1 : 0; }

// ---- The role lists ----

void AssignRoles_Setup(int32_t initial)
{
    g_assign = ASSIGN_ROLES_STATE{};
    g_assign.initial = initial;
    for (int32_t t = 0; t < FRANCHISE_TEAMS && g_assign.count < FRANCHISE_SLOTS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team != nullptr && GameMode_IsUserTeam(team)) g_assign.teams[g_assign.count++] = team;
    }
    // Opens on the active team when it is a user team, else on the first one found.
    for (int32_t i = 0; i < g_assign.count; ++i)
        if (g_assign.teams[i] == Franchise_GetActiveTeam()) g_assign.shown = i;
    // Only in the first set-up and with the option on: every team of the league, not just the
    // user's, gets its line-up reset and its roles assigned.
    if (Automation_IsRolesOptionOn() && initial != 0)
        for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
            if (TEAM_RECORD* team = GameMode_GetTeam(t)) {
                Lineup_Reset(team, 1);
                Morale_AssignTeamRoles(team, 0);
            }
    // Teams whose slot hands roles to the computer are passed over.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS && g_assign.count > 0; ++slot) {
        if (Franchise_GetSetting(AUTOMATION_ITEM_ROLES, slot) == 0) break;
        g_assign.shown = Wrap(g_assign.shown + 1, g_assign.count);
    }
    ShowTeam();
}

int32_t AssignRoles_CountTeams() { return g_assign.count; }
TEAM_RECORD* AssignRoles_GetShownTeam() { return Shown(); }
int32_t AssignRoles_GetCursor() { return g_assign.cursor; }
void AssignRoles_SetCursor(int32_t row) { g_assign.cursor = row < 0 ? 0 : row; }

// Counts along the roster list, so a row past its end, or an empty list, gives null.
PLAYER_RECORD* AssignRoles_GetRow(int32_t row)
{
    const TEAM_RECORD* team = Shown();
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(team, p);
    return row >= 0 ? p : nullptr;
}

// Role_OpenChange refuses a null player or team, so changed is indexed only when the shown index
// is valid.
void AssignRoles_RowAction(MENU_CONTROLLER* menu)
{
    if (Role_OpenChange(AssignRoles_GetRow(g_assign.cursor), Shown(), g_assign.initial != 0 ? 0 : 1, menu))
        g_assign.changed[g_assign.shown] = 1;
}

TEXT_HANDLE AssignRoles_CountText(int32_t category)
{
    // These minimums are for display; whether a team may finish is decided by
    // Morale_RolesComplete, so the two have to agree.
    static constexpr int32_t kMinimum[ROLE_COUNT_LINES] = {5, 1, 2};
    const TEAM_RECORD* team = Shown();
    if (team == nullptr || category < 0 || category >= ROLE_COUNT_LINES) return TEXT_HANDLE();
    int32_t count = Morale_CountRole(team, category), minimum = kMinimum[category];
    TEXT_HANDLE format = (ROLES_TEXT_COUNT_FIRST + 2u * static_cast<uint32_t>(category)) | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&count), TextArg(&minimum)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Lets the set-up end when the roles of every user team are complete. The first incomplete team is
// named and brought up, and the screen stays open; so it does when the user declines the first
// question.
void InitialAssignRoles_Finish(MENU_CONTROLLER* menu)
{
    for (int32_t i = 0; i < g_assign.count; ++i) {
        if (Morale_RolesComplete(g_assign.teams[i])) continue;
        TEXT_HANDLE name = RosterTeam_GetNameText1(g_assign.teams[i]);
        TEXT_HANDLE message = FranchiseScreen_TextWithText(ROLES_TEXT_INCOMPLETE, &name);
        TextHandle_Release(&name);
        Franchise_ShowInfo(message, menu);
        TextHandle_Release(&message);
        g_assign.shown = i;
        g_assign.cursor = 0;
        ShowTeam();
        return;
    }
    const uint32_t ask = g_assign.count > 1 ? ROLES_TEXT_ASK_DONE_TEAMS : ROLES_TEXT_ASK_DONE;
    if (!Franchise_AskConfirm(ask | 1u, menu)) return;
    // Asked separately for each team whose roles were opened. A no keeps that team's line-up and
    // goes on to the next team.
    for (int32_t i = 0; i < g_assign.count; ++i) {
        if (g_assign.changed[i] == 0) continue;
        TEXT_HANDLE name = RosterTeam_GetNameText1(g_assign.teams[i]);
        // The name is needed only when there are several teams to tell apart, but it is released
        // in either case.
        TEXT_HANDLE question = g_assign.count > 1 ? FranchiseScreen_TextWithText(ROLES_TEXT_ASK_LINEUP_TEAM, &name)
                                                  : TEXT_HANDLE(ROLES_TEXT_ASK_LINEUP | 1u);
        TextHandle_Release(&name);
        const int32_t yes = Franchise_AskConfirm(question, menu);
        TextHandle_Release(&question);
        if (!yes) continue;
        Lineup_Reset(g_assign.teams[i], 1);
        Lineup_DistributeMinutes(g_assign.teams[i], 1, 0);
    }
    MenuSequence_Continue(menu);
}

TEXT_HANDLE AssignRoles_SelectedNameText()
{
    PLAYER_RECORD* p = AssignRoles_GetRow(g_assign.cursor);
    return p != nullptr ? FranchiseScreen_TextWithPlayer(ROLES_TEXT_SELECTED_NAME, p) : TEXT_HANDLE();
}

// Portrait and logo are set again at every frame, so they follow the cursor without the movement
// handlers having to do it.
void AssignRoles_OnFrame(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = Shown();
    Portrait_SetTeam(0, team);
    Logo_SetSlot(0, team);
    Portrait_SetPlayer(0, AssignRoles_GetRow(g_assign.cursor));
    // Set-up changes are not counted, so the number of changes left is not shown there.
    if (g_assign.initial != 0) {
        SlideOnNav_SetExitMode(3);
        return;
    }
    if (menu == nullptr) return;
    TEXT_HANDLE left = FranchiseScreen_TextWithInt(ROLES_TEXT_CHANGES_LEFT, Morale_GetRoleChanges(team));
    Menu_SetPageText(menu, PAGE_TEXT_CHANGES_LEFT, left);
    TextHandle_Release(&left);
}

// ---- Team needs and the draft's targets ----

int32_t TeamNeeds_GetCount(const TEAM_RECORD* team, int32_t line)
{
    if (team == nullptr || line < 0 || line >= TEAM_NEEDS_LINES) return 0;
    return line < 5 ? RosterTeam_CountAtPosition(team, line) : Franchise_GetTeamPlayerCount(team);
}

int32_t TeamNeeds_GetNeed(int32_t line) { return line == 5 ? int32_t(TEAM_NEED_ROSTER) : int32_t(TEAM_NEED_PER_POSITION); }

// Having nobody is kept apart from having too few: with a need of 3, a count of 0 takes the first
// colour, 2 the short one and 3 the met one.
uint32_t TeamNeeds_GetColour(const TEAM_RECORD* team, int32_t line)
{
    const int32_t count = TeamNeeds_GetCount(team, line);
    if (count == 0) return TEAM_NEEDS_COLOUR_NONE;
    return count < TeamNeeds_GetNeed(line) ? TEAM_NEEDS_COLOUR_SHORT : TEAM_NEEDS_COLOUR_MET;
}

TEXT_HANDLE TeamNeeds_LineText(const TEAM_RECORD* team, int32_t line, uint32_t* colour)
{
    if (team == nullptr || line < 0 || line >= TEAM_NEEDS_LINES) return TEXT_HANDLE();
    // The colour is chosen first: the line's text takes it as it is formatted.
    if (colour != nullptr) *colour = TeamNeeds_GetColour(team, line);
    int32_t count = TeamNeeds_GetCount(team, line), need = TeamNeeds_GetNeed(line);
    TEXT_HANDLE format = TEAM_NEEDS_TEXT_LINE | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&count), TextArg(&need)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

void TeamNeeds_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_IsUnderOverlay(menu)) return;
    if (const int32_t event = Menu_GetClickedArrowEvent(menu)) Menu_SendEvent(menu, 0, event);
}

// Rows come in pairs that share row / 2, with row % 2 choosing within the pair: row 7 asks for 3
// and 1. The prospect is looked up anew at each call, so a row can change as the draft goes on.
PLAYER_RECORD* ScoutPicks_GetRow(int32_t row)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (team == nullptr || row < 0 || row >= SCOUT_PICKS_ROWS) return nullptr;
    const PROSPECT_ENTRY* e = Draft_BestProspect(team, row / 2, row % 2, Draft_NeedWeight(team, 0));
    return e != nullptr ? e->player : nullptr;
}

// ---- Menu records ----

namespace {

// Runs however the overlay closes, so no pointer to a player or team outlives it here.
void ChangeExit(MENU_CONTROLLER*)
{
    g_change.player = nullptr;
    g_change.team = nullptr;
}
// Leaves without storing: stepping and previewing have changed only g_change.
void ChangeBack(MENU_CONTROLLER* menu)
{
    Menu_MarkBackHandled(menu);
    Menu_Pop(menu);
}
// Serves both up and down, as there are just two rows.
void ChangeRowSwitch(MENU_CONTROLLER*) { g_change.row = g_change.row == ROW_CATEGORY ? ROW_SUB_ROLE : ROW_CATEGORY; }
void ChangeReady(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }

void ListOpen(MENU_CONTROLLER*) { AssignRoles_Setup(0); }
void InitialOpen(MENU_CONTROLLER*) { AssignRoles_Setup(1); }
// Cleared on leaving, so that a role opened afterwards is treated as a change that counts.
void InitialExit(MENU_CONTROLLER*) { g_assign.initial = 0; }
// hintShown keeps a later ready event of the same visit from asking for the hint again, while the
// cursor goes back to the top each time.
void InitialReady(MENU_CONTROLLER* menu)
{
    if (g_assign.hintShown == 0) {
        g_assign.hintShown = 1;
        Franchise_ShowInfoIfNew(ROLES_TEXT_FIRST_VISIT | 1u, menu);
    }
    g_assign.cursor = 0;
}
void ListUp(MENU_CONTROLLER*)
{
    if (g_assign.cursor > 0) --g_assign.cursor;
}
// Moves only if the next row has a player, so the cursor cannot leave the roster.
void ListDown(MENU_CONTROLLER*)
{
    if (AssignRoles_GetRow(g_assign.cursor + 1) != nullptr) ++g_assign.cursor;
}
// The cursor goes back to the top because its row belonged to the other roster. With no teams Wrap
// gives 0 and Shown stays null.
void NextTeam(MENU_CONTROLLER*)
{
    g_assign.shown = Wrap(g_assign.shown + 1, g_assign.count);
    g_assign.cursor = 0;
    ShowTeam();
}
void PreviousTeam(MENU_CONTROLLER*)
{
    g_assign.shown = Wrap(g_assign.shown - 1, g_assign.count);
    g_assign.cursor = 0;
    ShowTeam();
}
void Help(MENU_CONTROLLER* menu) { Franchise_ShowInfo(ROLES_TEXT_HELP | 1u, menu); }
// The portrait is set first because the card is opened for the player read back from it.
void Card(MENU_CONTROLLER* menu)
{
    Portrait_SetPlayer(0, AssignRoles_GetRow(g_assign.cursor));
    PlayerCard_OpenForPlayer(menu, Portrait_GetPlayer(0));
}
void NeedsReady(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }
// Both draft pages call this at each frame event, so the draft's time runs on while the user looks
// at them.
void DraftFrame(MENU_CONTROLLER* menu) { Draft_Tick(menu, Menu_GetFrameTime(menu)); }
void DraftFinish(MENU_CONTROLLER* menu) { Draft_FinishOrHandOver(menu); }
// No event resets this, so the cursor keeps its row from one visit to the next.
int32_t g_picksCursor;
void PicksUp(MENU_CONTROLLER*)
{
    if (g_picksCursor > 0) --g_picksCursor;
}
// Bounded by the number of rows, not by the prospects, so the cursor can stand on a row for which
// ScoutPicks_GetRow returns null.
void PicksDown(MENU_CONTROLLER*)
{
    if (g_picksCursor + 1 < SCOUT_PICKS_ROWS) ++g_picksCursor;
}
void PicksConfirm(MENU_CONTROLLER* menu) { Draft_ConfirmPick(menu, ScoutPicks_GetRow(g_picksCursor)); }

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kChangeOpen, ChangeRole_OnOpen);
ACTION(kChangeExit, ChangeExit);
ACTION(kChangeReady, ChangeReady);
ACTION(kChangeBack, ChangeBack);
ACTION(kChangeConfirm, ChangeRole_Confirm);
ACTION(kChangeRow, ChangeRowSwitch);
ACTION(kChangePrev, ChangeRole_Prev);
ACTION(kChangeNext, ChangeRole_Next);
ACTION(kListOpen, ListOpen);
ACTION(kInitialOpen, InitialOpen);
ACTION(kInitialExit, InitialExit);
ACTION(kListFrame, AssignRoles_OnFrame);
ACTION(kChangeHover, ChangeRole_OnHover);
ACTION(kChangeClick, ChangeRole_OnClick);
ACTION(kNeedsClick, TeamNeeds_OnClick);
ACTION(kInitialReady, InitialReady);
ACTION(kInitialFinish, InitialAssignRoles_Finish);
ACTION(kListUp, ListUp);
ACTION(kListDown, ListDown);
ACTION(kRowAction, AssignRoles_RowAction);
ACTION(kNextTeam, NextTeam);
ACTION(kPreviousTeam, PreviousTeam);
ACTION(kHelp, Help);
ACTION(kCard, Card);
ACTION(kNeedsReady, NeedsReady);
ACTION(kDraftFrame, DraftFrame);
ACTION(kDraftFinish, DraftFinish);
ACTION(kPicksUp, PicksUp);
ACTION(kPicksDown, PicksDown);
ACTION(kPicksConfirm, PicksConfirm);
#undef ACTION

// ---- Layout callbacks ----

LAYOUT_TEXT_CONTEXT* TextCall(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return nullptr;
    TextHandle_Release(c->text);
    return c;
}
void ChangeText(void* arguments)
{
    if (LAYOUT_TEXT_CONTEXT* c = TextCall(arguments)) *c->text = ChangeRole_FieldText(static_cast<int32_t>(c->user.word));
}
// Shows or hides the mark by switching all layers of its material on or off; user.word is the row
// number from kChangeMarks.
void Highlighter(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (MATERIAL* m = c != nullptr ? static_cast<MATERIAL*>(c->object) : nullptr)
        m->layerMask = ChangeRole_IsHighlighterLit(static_cast<int32_t>(c->user.word)) ? 0xFFFFFFFFu : 0u;
}
void CountText(void* arguments)
{
    if (LAYOUT_TEXT_CONTEXT* c = TextCall(arguments)) *c->text = AssignRoles_CountText(static_cast<int32_t>(c->user.word));
}
void SelectedNameText(void* arguments)
{
    if (LAYOUT_TEXT_CONTEXT* c = TextCall(arguments)) *c->text = AssignRoles_SelectedNameText();
}
// A row of the role list: the player's name, and his role's class (none before he has one); the
// cursor's row in the cursor's colour.
PLAYER_RECORD* ListRow(LAYOUT_TEXT_CONTEXT* c)
{
    const int32_t row = static_cast<int32_t>(c->user.word);
    PLAYER_RECORD* p = row < ROLE_LIST_ROWS ? AssignRoles_GetRow(row) : nullptr;
    if (p != nullptr) FranchiseScreen_SetLayoutColour(c, row == AssignRoles_GetCursor() ? ROLE_LIST_CURSOR_COLOUR : ROLE_LIST_ROW_COLOUR);
    return p;
}
void RowNameText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    if (c == nullptr) return;
    if (PLAYER_RECORD* p = ListRow(c)) *c->text = FranchiseScreen_PlayerName(p);
}
void RowRoleText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    if (c == nullptr) return;
    PLAYER_RECORD* p = ListRow(c);
    const int32_t role = p != nullptr ? Morale_GetRole(p) : -1;
    // The role is checked against the range because it is -1 for an empty row and may be unset for
    // a player.
    if (role >= 0 && role < ROLE_CATEGORIES) *c->text = RoleClass_GetText(static_cast<uint32_t>(role));
}
void NeedsText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    if (c == nullptr) return;
    // Stays 0 when TeamNeeds_LineText returns early, for example without an active team, and the
    // layout's own colour is then kept.
    uint32_t colour = 0;
    *c->text = TeamNeeds_LineText(Franchise_GetActiveTeam(), static_cast<int32_t>(c->user.word), &colour);
    if (c->style != nullptr && colour != 0) c->style->colour = colour;
}

// The last column reaches the callback as user.word, here the field ChangeRole_FieldText is asked
// for. The row of zeros ends the table.
const LAYOUT_TEXT_ENTRY kChangeTexts[] = {
    {0, Hash_NarrowConst("ROLE_TITLE"), ChangeText, CHANGE_ROLE_FIELD_TITLE},
    {0, Hash_NarrowConst("ROLE_CATEGORY"), ChangeText, CHANGE_ROLE_FIELD_CATEGORY},
    {0, Hash_NarrowConst("ROLE_SUB_ROLE"), ChangeText, CHANGE_ROLE_FIELD_SUB_ROLE},
    {0, Hash_NarrowConst("ROLE_OUTCOME"), ChangeText, CHANGE_ROLE_FIELD_OUTCOME},
    {0, Hash_NarrowConst("ROLE_PROMPT"), ChangeText, CHANGE_ROLE_FIELD_PROMPT},
    {0, Hash_NarrowConst("ROLE_HINT"), ChangeText, CHANGE_ROLE_FIELD_HINT},
    {0, 0, nullptr, 0},
};
const LAYOUT_OBJECT_ENTRY kChangeMarks[] = {
    {Hash_NarrowConst("change_role_panel"), u"highlighter1_mat", Highlighter, 0},
    {Hash_NarrowConst("change_role_panel"), u"highlighter2_mat", Highlighter, 1},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kChangeCallbacks = {kChangeTexts, nullptr, kChangeMarks, nullptr, nullptr, nullptr, nullptr, nullptr};
// Each list row needs two entries, name and role, with the row number in the last column. They
// cover rows 0 to 14, so a longer list needs more entries here as well as a higher ROLE_LIST_ROWS.
const LAYOUT_TEXT_ENTRY kCountTexts[] = {
    {0, Hash_NarrowConst("ROLE_COUNT0"), CountText, 0},
    {0, Hash_NarrowConst("ROLE_COUNT1"), CountText, 1},
    {0, Hash_NarrowConst("ROLE_COUNT2"), CountText, 2},
    {0, Hash_NarrowConst("ROW_NAME"), SelectedNameText, 0},
    {0, Hash_NarrowConst("ROLE_ROW_NAME0"), RowNameText, 0}, {0, Hash_NarrowConst("ROLE_ROW_ROLE0"), RowRoleText, 0},
    {0, Hash_NarrowConst("ROLE_ROW_NAME1"), RowNameText, 1}, {0, Hash_NarrowConst("ROLE_ROW_ROLE1"), RowRoleText, 1},
    {0, Hash_NarrowConst("ROLE_ROW_NAME2"), RowNameText, 2}, {0, Hash_NarrowConst("ROLE_ROW_ROLE2"), RowRoleText, 2},
    {0, Hash_NarrowConst("ROLE_ROW_NAME3"), RowNameText, 3}, {0, Hash_NarrowConst("ROLE_ROW_ROLE3"), RowRoleText, 3},
    {0, Hash_NarrowConst("ROLE_ROW_NAME4"), RowNameText, 4}, {0, Hash_NarrowConst("ROLE_ROW_ROLE4"), RowRoleText, 4},
    {0, Hash_NarrowConst("ROLE_ROW_NAME5"), RowNameText, 5}, {0, Hash_NarrowConst("ROLE_ROW_ROLE5"), RowRoleText, 5},
    {0, Hash_NarrowConst("ROLE_ROW_NAME6"), RowNameText, 6}, {0, Hash_NarrowConst("ROLE_ROW_ROLE6"), RowRoleText, 6},
    {0, Hash_NarrowConst("ROLE_ROW_NAME7"), RowNameText, 7}, {0, Hash_NarrowConst("ROLE_ROW_ROLE7"), RowRoleText, 7},
    {0, Hash_NarrowConst("ROLE_ROW_NAME8"), RowNameText, 8}, {0, Hash_NarrowConst("ROLE_ROW_ROLE8"), RowRoleText, 8},
    {0, Hash_NarrowConst("ROLE_ROW_NAME9"), RowNameText, 9}, {0, Hash_NarrowConst("ROLE_ROW_ROLE9"), RowRoleText, 9},
    {0, Hash_NarrowConst("ROLE_ROW_NAME10"), RowNameText, 10}, {0, Hash_NarrowConst("ROLE_ROW_ROLE10"), RowRoleText, 10},
    {0, Hash_NarrowConst("ROLE_ROW_NAME11"), RowNameText, 11}, {0, Hash_NarrowConst("ROLE_ROW_ROLE11"), RowRoleText, 11},
    {0, Hash_NarrowConst("ROLE_ROW_NAME12"), RowNameText, 12}, {0, Hash_NarrowConst("ROLE_ROW_ROLE12"), RowRoleText, 12},
    {0, Hash_NarrowConst("ROLE_ROW_NAME13"), RowNameText, 13}, {0, Hash_NarrowConst("ROLE_ROW_ROLE13"), RowRoleText, 13},
    {0, Hash_NarrowConst("ROLE_ROW_NAME14"), RowNameText, 14}, {0, Hash_NarrowConst("ROLE_ROW_ROLE14"), RowRoleText, 14},
    {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kAssignCallbacks = {kCountTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_TEXT_ENTRY kNeedsTexts[] = {
    {0, Hash_NarrowConst("NEEDS_LINE0"), NeedsText, 0}, {0, Hash_NarrowConst("NEEDS_LINE1"), NeedsText, 1},
    {0, Hash_NarrowConst("NEEDS_LINE2"), NeedsText, 2}, {0, Hash_NarrowConst("NEEDS_LINE3"), NeedsText, 3},
    {0, Hash_NarrowConst("NEEDS_LINE4"), NeedsText, 4}, {0, Hash_NarrowConst("NEEDS_LINE5"), NeedsText, 5},
    {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kNeedsCallbacks = {kNeedsTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Select and confirm do the same here, and the pointer's row is taken just before drawing.
const MENU_EVENT_PAIR kChangeEvents[] = {
    {MENU_EVENT_ENTER, kChangeOpen},     {MENU_EVENT_EXIT, kChangeExit},   {MENU_EVENT_READY, kChangeReady},
    {MENU_EVENT_BACK, kChangeBack},      {MENU_EVENT_SELECT, kChangeConfirm}, {MENU_EVENT_CONFIRM, kChangeConfirm},
    {MENU_EVENT_UP, kChangeRow},         {MENU_EVENT_DOWN, kChangeRow},    {MENU_EVENT_LEFT, kChangePrev},
    {MENU_EVENT_RIGHT, kChangeNext},     {MENU_EVENT_BEFORE_DRAW, kChangeHover}, {MENU_EVENT_POINTER_CLICK, kChangeClick},
    {0, nullptr},
};
const MENU_EVENT_PAIR kAssignEvents[] = {
    {MENU_EVENT_ENTER, kListOpen},         {MENU_EVENT_FRAME, kListFrame}, {MENU_EVENT_CONFIRM, kRowAction},
    {MENU_EVENT_ALTERNATE, kHelp},         {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_PREVIOUS, kNextTeam},
    {MENU_EVENT_NEXT, kPreviousTeam},      {MENU_EVENT_UP, kListUp},       {MENU_EVENT_DOWN, kListDown},
    {0, nullptr},
};
// Differs from the season's list by its exit and ready handlers and by select, which leads to
// InitialAssignRoles_Finish.
const MENU_EVENT_PAIR kInitialEvents[] = {
    {MENU_EVENT_ENTER, kInitialOpen},     {MENU_EVENT_EXIT, kInitialExit}, {MENU_EVENT_READY, kInitialReady},
    {MENU_EVENT_FRAME, kListFrame},       {MENU_EVENT_SELECT, kInitialFinish}, {MENU_EVENT_CONFIRM, kRowAction},
    {MENU_EVENT_ALTERNATE, kHelp},        {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_PREVIOUS, kNextTeam},
    {MENU_EVENT_NEXT, kPreviousTeam},     {MENU_EVENT_UP, kListUp},        {MENU_EVENT_DOWN, kListDown},
    {0, nullptr},
};
const MENU_EVENT_PAIR kNeedsEvents[] = {{MENU_EVENT_READY, kNeedsReady}, {MENU_EVENT_POINTER_CLICK, kNeedsClick}, {0, nullptr}};
const MENU_EVENT_PAIR kNeedsDraftEvents[] = {
    {MENU_EVENT_READY, kNeedsReady},   {MENU_EVENT_FRAME, kDraftFrame}, {MENU_EVENT_SELECT, kDraftFinish},
    {MENU_EVENT_POINTER_CLICK, kNeedsClick}, {0, nullptr},
};
const MENU_EVENT_PAIR kPicksEvents[] = {
    {MENU_EVENT_FRAME, kDraftFrame}, {MENU_EVENT_SELECT, kDraftFinish}, {MENU_EVENT_CONFIRM, kPicksConfirm},
    {MENU_EVENT_UP, kPicksUp},       {MENU_EVENT_DOWN, kPicksDown},     {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Role_ChangeRole = Menu_StandardPage(u"FranchiseMenu_Role_ChangeRole", kChangeEvents, u"change_role",
                                                                        MENU_DEF_BACK | MENU_DEF_SELECT, &kChangeCallbacks);
const MENU_DEFINITION FranchiseMenu_AssignRoles = Menu_StandardPage(u"FranchiseMenu_AssignRoles", kAssignEvents,
                                                                    u"franchise_assign_player_roles", MENU_DEF_BACK, &kAssignCallbacks);
// Shares layout and texts with the season's list but has no back flag, so the set-up ends through
// select and its checks.
const MENU_DEFINITION FranchiseMenu_InitialAssignRoles = Menu_StandardPage(
    u"FranchiseMenu_InitialAssignRoles", kInitialEvents, u"franchise_assign_player_roles", MENU_DEF_SELECT, &kAssignCallbacks);
const MENU_DEFINITION FranchiseMenu_Needs =
    Menu_StandardPage(u"FranchiseMenu_Needs", kNeedsEvents, u"team_needs", MENU_DEF_BACK, &kNeedsCallbacks);
const MENU_DEFINITION FranchiseMenu_Needs_Draft =
    Menu_StandardPage(u"FranchiseMenu_Needs_Draft", kNeedsDraftEvents, u"team_needs_draft", MENU_DEF_SELECT, &kNeedsCallbacks);
const MENU_DEFINITION FranchiseMenu_ScoutPicks =
    Menu_StandardPage(u"FranchiseMenu_ScoutPicks", kPicksEvents, u"draft_layout", MENU_DEF_SELECT);
