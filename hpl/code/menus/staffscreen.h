// The general manager's staff screen: the active user team's seven posts (head coach, assistant,
// talent scout, three scouts and trainer), extending, replacing or hiring for a post, the signing
// lists of free staff of each kind, and the team's remaining staff budget.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/staff.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct STAFF_RECORD;

enum : int32_t {
    STAFF_POSTS = 7,
    STAFF_KINDS = 5,
    STAFF_LIST_ROWS = 256,
    STAFF_EXTEND_LIMIT = 3,  // a holder with this many years left can only be replaced
    // Post answers.
    STAFF_ANSWER_CANCEL = 0,
    STAFF_ANSWER_EXTEND = 1,
    STAFF_ANSWER_HIRE = 2,
    STAFF_ANSWER_REPLACE = 3,
    // Option sets of a post.
    STAFF_POST_EMPTY = 0,
    STAFF_POST_EXTENDABLE = 1,
    STAFF_POST_REPLACE_ONLY = 2,
    // The signing lists' table: rows shown at once, attribute columns, attribute numbers.
    STAFF_HIRE_SHOWN_ROWS = 8,
    STAFF_HIRE_ATTRIBUTES = 5,
    STAFF_ATTRIBUTE_NUMBERS = 20,
};

// The "general_manager_staff" layout: a row a post (title and holder) and the selection, whose
// clips "selection{row}" and "selection{from}to{to}" it plays.
constexpr NAME_HASH STAFF_POST_ELEMENTS[STAFF_POSTS] = {
    Hash_NarrowConst("staff_post0"), Hash_NarrowConst("staff_post1"), Hash_NarrowConst("staff_post2"),
    Hash_NarrowConst("staff_post3"), Hash_NarrowConst("staff_post4"), Hash_NarrowConst("staff_post5"),
    Hash_NarrowConst("staff_post6")};
constexpr NAME_HASH STAFF_SELECTION_ELEMENT = Hash_NarrowConst("staff_selection");
constexpr NAME_HASH STAFF_ACTION_ELEMENT = Hash_NarrowConst("staff_action");
// The "coach_hire" layout: the table of candidates (headers and the shown rows) and the panel of
// the person being replaced with the cursor row's portrait.
constexpr NAME_HASH STAFF_HIRE_ROWS_ELEMENT = Hash_NarrowConst("hire_rows");
constexpr NAME_HASH STAFF_HIRE_PANEL_ELEMENT = Hash_NarrowConst("hire_panel");
constexpr uint32_t STAFF_HIRE_CURSOR_COLOUR = 0xFFC0C000u;  // the cursor's row; the others plain
constexpr uint32_t STAFF_HIRE_ROW_COLOUR = 0xFFC0C0C0u;

struct STAFF_SCREEN_STATE {
    int32_t row;
    STAFF_RECORD* remembered;
    int32_t replacing;
    STAFF_OFFER context;
    int32_t listCursor;
    int32_t listFirst;    // the first row the table shows
    NAME_HASH animation;  // the selection's last clip
};

STAFF_SCREEN_STATE* StaffScreen_GetState();
int32_t StaffScreen_PostKind(int32_t row);
int32_t StaffScreen_PostIndex(int32_t row);
STAFF_RECORD* StaffScreen_GetHolder(int32_t row);
int32_t StaffScreen_PostOptions(int32_t row);
void StaffScreen_MoveRow(int32_t step);
// A row move that plays the selection's transition clip when the row changes.
void StaffScreen_StepRow(MENU_CONTROLLER* menu, int32_t step);
void StaffScreen_PlaySelection(MENU_CONTROLLER* menu, int32_t from, int32_t to);
// The pointer over a post selects it, the transition coming from the neighbour on the side the
// selection came from; a click acts on the post (on the off-season screen only the action
// button's click does).
void StaffScreen_OnPointerOver(MENU_CONTROLLER* menu);
void StaffScreen_OnPointerClick(MENU_CONTROLLER* menu);
// The post's action: the question, then extend, replace or hire.
void StaffScreen_PostAction(MENU_CONTROLLER* menu);
// Answers of the post question and the years question, for the selected post.
void StaffScreen_Answer(MENU_CONTROLLER* menu, int32_t answer, int32_t years);
// The animation names the selection element plays.
void StaffScreen_SelectionName(char16_t* out, int32_t capacity, int32_t from, int32_t to);
// The staff budget left of the active team.
int32_t StaffScreen_BudgetLeft();

// ---- Signing lists ----
// The list of a kind; unless the user hires for an empty post of a kind the team has, a free
// candidate asking at most the kind's minimum salary is made ready when the pool has none.
void StaffHire_SetUp(int32_t kind);
// A record no longer in use becomes a minimum-salary candidate of the kind; null when the pool
// has such a candidate already or no record is free for it.
STAFF_RECORD* StaffHire_PrepareCandidate(int32_t kind);
int32_t StaffHire_CountRows();
STAFF_RECORD* StaffHire_GetRow(int32_t row);
// The cursor moves within the rows; the shown rows follow it.
void StaffHire_MoveCursor(int32_t step);
// The attribute numbers (1 to 20) of a kind's list columns and of a post's panel; 0 past them.
int32_t StaffHire_ListAttribute(int32_t kind, int32_t column);
int32_t StaffScreen_PanelAttribute(int32_t row, int32_t column);
// An attribute's header and its value for a person (the grades as level texts, the rest as
// numbers); empty for a number outside 1..20 or without a person.
TEXT_HANDLE Staff_AttributeHeader(int32_t attribute);
TEXT_HANDLE Staff_AttributeText(const STAFF_RECORD* person, int32_t attribute);
// A row's role: the kind's name for the coaches, one of three by the first grade for the others.
TEXT_HANDLE StaffHire_RoleText(const STAFF_RECORD* person, int32_t kind);
// 1 when hired; 0 when refused (not of the kind, over budget, cancelled, the model said no).
int32_t StaffHire_Hire(MENU_CONTROLLER* menu, STAFF_RECORD* candidate, int32_t years);

extern const MENU_DEFINITION FranchiseMenu_Coaching_Personnel;
extern const MENU_DEFINITION FranchiseMenu_Coaching_Personnel_Offseason;
extern const MENU_DEFINITION FranchiseMenu_Coaching_SignCoach;
extern const MENU_DEFINITION FranchiseMenu_Coaching_SignAssistant;
extern const MENU_DEFINITION FranchiseMenu_Coaching_SignScout;
extern const MENU_DEFINITION FranchiseMenu_Coaching_SignTrainer;
extern const MENU_DEFINITION FranchiseMenu_Coaching_SignTalentScout;
