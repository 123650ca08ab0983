// The franchise's prospect lists: the coming draft's prospects with their projected tier and the
// active slot's scouting grades, the edit of a new class, the prospect menu of the season's list,
// the board that sends scouts, and the draft-day board and mock draft on which the user picks.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct PROSPECT_ENTRY;

enum : int32_t {
    PROSPECT_GRADE_CATEGORIES = 10,
    PROSPECT_GRADES = 15,
    PROSPECT_TIERS = 5,
    PROSPECT_MENU_CANCEL = 0,
    PROSPECT_MENU_EDIT = 1,
    PROSPECT_MENU_CARD = 2,
    PROSPECT_MENU_SCOUT = 3,
};

int32_t ProspectScreen_CountRows();
PROSPECT_ENTRY* ProspectScreen_GetRow(int32_t row);
int32_t ProspectScreen_GetCursor();
void ProspectScreen_SetCursor(int32_t row);
// The grade text of a category for the active team: "?" for a grade outside 0..14, and the
// not-yet-scouted text for the second category below scouting level 2.
uint32_t ScoutReport_GradeText(const PROSPECT_ENTRY* entry, int32_t category);
// The class (projected tier) text, "?" outside 0..4.
uint32_t Prospect_ClassText(const PROSPECT_ENTRY* entry);
void ScoutProspects_Menu(MENU_CONTROLLER* menu, PROSPECT_ENTRY* entry);
// The new class's edit: confirm asks to edit the selected prospect in the player editor; select
// ends the edit, publishes the news waiting for the day and leaves.
void ScoutInitial_Edit(MENU_CONTROLLER* menu);
void ScoutInitial_Done(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_Scout_Prospects;
extern const MENU_DEFINITION FranchiseMenu_Scout_ProspectBoard;
extern const MENU_DEFINITION FranchiseMenu_Scout_ProspectBoard_Draft;
extern const MENU_DEFINITION FranchiseMenu_Scout_MockDraft_Draft;
extern const MENU_DEFINITION FranchiseMenu_Scout_MockDraft;
extern const MENU_DEFINITION FranchiseMenu_Scout_InitialEditMenu;
