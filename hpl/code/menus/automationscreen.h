// The franchise automation screen: for each user team, which of ten team-management duties the
// computer handles; one team at a time, a cursor over the ten on/off items. The same screen runs
// inside the franchise set-up, where its select button moves the set-up on.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    AUTOMATION_ITEMS = 10,
    AUTOMATION_ITEM_ROLES = 4,
};

// The screen's texts: the heading, who handles a duty (the computer, the user), and the ten
// duties' names at AUTOMATION_TEXT_ITEM_FIRST + 2 * item.
constexpr uint32_t AUTOMATION_TEXT_HEADING = 0x6A7D1001u;
constexpr uint32_t AUTOMATION_TEXT_COMPUTER = 0x6A7D1003u;
constexpr uint32_t AUTOMATION_TEXT_USER = 0x6A7D1005u;
constexpr uint32_t AUTOMATION_TEXT_ITEM_FIRST = 0x6A7D1011u;
// The cursor's row in its colour, the others plain.
constexpr uint32_t AUTOMATION_CURSOR_COLOUR = 0xFFE0B040u;
constexpr uint32_t AUTOMATION_PLAIN_COLOUR = 0xFFFFFFFFu;

int32_t Automation_GetCursor();
int32_t Automation_GetShownSlot();
// Item 4 (player roles) only while the game settings' player-roles option is on.
int32_t Automation_IsItemAvailable(int32_t item);
int32_t Automation_IsRolesOptionOn();
void Automation_Enter(MENU_CONTROLLER* menu);
void Automation_Up();
void Automation_Down();
void Automation_MoveTo(int32_t item);
void Automation_Toggle();
void Automation_NextTeam(MENU_CONTROLLER* menu);
void Automation_PreviousTeam(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_Automation_ModeStart;
extern const MENU_DEFINITION FranchiseMenu_Automation;
