// The franchise's role screens: the overlay that changes one player's role category and sub-role
// (a preview of his morale first, outside the set-up), the user teams' role lists in season and in
// the franchise set-up with its finish rules; the team-needs lines and the draft's best targets by
// position.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    ROLE_CATEGORIES = 5,
    ROLES_MORALE_IN_SET_UP = 75,
    TEAM_NEEDS_LINES = 6,
    TEAM_NEED_PER_POSITION = 2,
    TEAM_NEED_ROSTER = 12,
    SCOUT_PICKS_ROWS = 10,
    // The overlay's layout texts.
    CHANGE_ROLE_FIELD_TITLE = 0,
    CHANGE_ROLE_FIELD_CATEGORY = 1,
    CHANGE_ROLE_FIELD_SUB_ROLE = 2,
    CHANGE_ROLE_FIELD_OUTCOME = 3,  // after a preview, outside the set-up
    CHANGE_ROLE_FIELD_PROMPT = 4,   // the same
    CHANGE_ROLE_FIELD_HINT = 5,
    CHANGE_ROLE_FIELDS = 6,
    ROLE_COUNT_LINES = 3,  // categories 0, 1 and 2 against their minimum
};

enum : uint32_t {
    TEAM_NEEDS_COLOUR_NONE = 0xFFC04040u,
    TEAM_NEEDS_COLOUR_SHORT = 0xFFC0C000u,
    TEAM_NEEDS_COLOUR_MET = 0xFFC0C0C0u,
};

struct CHANGE_ROLE_STATE {
    int32_t row;
    int32_t category;
    int32_t subRole;
    PLAYER_RECORD* player;
    TEAM_RECORD* team;
    int32_t countsAsChange;
    int32_t previewDone;
    int32_t previewMorale;
};
const CHANGE_ROLE_STATE* ChangeRole_GetState();
void ChangeRole_SetUp(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t countsAsChange);
// Opens the overlay for a user team's player; false for another team, and (with a message) when
// the change would count and the team has none left.
int32_t Role_OpenChange(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t countsAsChange, MENU_CONTROLLER* menu);
void ChangeRole_OnOpen(MENU_CONTROLLER* menu);
void ChangeRole_Next(MENU_CONTROLLER* menu);
void ChangeRole_Prev(MENU_CONTROLLER* menu);
void ChangeRole_Confirm(MENU_CONTROLLER* menu);
// The pointer over the overlay (fractions of the screen): hovering a row's band selects the row; a
// click on a band's arrows steps it, one on the confirm zone confirms.
void ChangeRole_OnHover(MENU_CONTROLLER* menu);
void ChangeRole_OnClick(MENU_CONTROLLER* menu);
int32_t Role_GetSubRoleCount(int32_t category);
// What the overlay's layout shows: a field's text (empty where nothing shows) and whether a row's
// highlighter is lit.
TEXT_HANDLE ChangeRole_FieldText(int32_t field);
int32_t ChangeRole_IsHighlighterLit(int32_t row);

// The role list's rows the layout shows: the shown team's first players with their roles.
constexpr int32_t ROLE_LIST_ROWS = 15;
constexpr uint32_t ROLE_LIST_CURSOR_COLOUR = 0xFFE0B040u;
constexpr uint32_t ROLE_LIST_ROW_COLOUR = 0xFFFFFFFFu;
void AssignRoles_Setup(int32_t initial);
int32_t AssignRoles_CountTeams();
TEAM_RECORD* AssignRoles_GetShownTeam();
int32_t AssignRoles_GetCursor();
void AssignRoles_SetCursor(int32_t row);
PLAYER_RECORD* AssignRoles_GetRow(int32_t row);
void AssignRoles_RowAction(MENU_CONTROLLER* menu);
// Each frame: the shown team and selected player in the portraits; outside the set-up the
// changes-left text, in it the slide-on bar's exit mode.
void AssignRoles_OnFrame(MENU_CONTROLLER* menu);
// A count line of the shown team: its players of the category and the category's minimum.
TEXT_HANDLE AssignRoles_CountText(int32_t category);
// The selected row's line naming its player (empty without one).
TEXT_HANDLE AssignRoles_SelectedNameText();
// The set-up's finish: every user team's roles complete, then the line-ups on request.
void InitialAssignRoles_Finish(MENU_CONTROLLER* menu);

// Team needs: the count and the need of positions 0..4, then the roster and 12; the line's colour.
int32_t TeamNeeds_GetCount(const TEAM_RECORD* team, int32_t line);
int32_t TeamNeeds_GetNeed(int32_t line);
uint32_t TeamNeeds_GetColour(const TEAM_RECORD* team, int32_t line);
// A needs line's text (the count and the need) and, through `colour`, its colour.
TEXT_HANDLE TeamNeeds_LineText(const TEAM_RECORD* team, int32_t line, uint32_t* colour);
// A click on one of the page's arrow zones sends its event (the tabs and the team selector).
void TeamNeeds_OnClick(MENU_CONTROLLER* menu);
// The draft's targets: row r is the team's target of rank r mod 2 at position r div 2.
PLAYER_RECORD* ScoutPicks_GetRow(int32_t row);

extern const MENU_DEFINITION FranchiseMenu_Role_ChangeRole;
extern const MENU_DEFINITION FranchiseMenu_AssignRoles;
extern const MENU_DEFINITION FranchiseMenu_InitialAssignRoles;
extern const MENU_DEFINITION FranchiseMenu_Needs;
extern const MENU_DEFINITION FranchiseMenu_Needs_Draft;
extern const MENU_DEFINITION FranchiseMenu_ScoutPicks;
