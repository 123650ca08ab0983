// The franchise's off-season hub: the nine off-season tasks in their order, each done once its
// phase has passed, the current one run by the user and a later one offered with every task before
// it left to the computer; the days left of the re-signing and free-agency periods in the title.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    OFFSEASON_TASKS = 9,
    OFFSEASON_TASK_ROWS = 5,
    OFFSEASON_TASK_LAST = 8,
    OFFSEASON_PAGE_TEXT_TITLE = 19,
    OFFSEASON_PAGE_TEXT_TEAM_HINT = 13,
};

// The layout element around the task rows.
constexpr uint32_t OFFSEASON_TASK_LIST_ZONE = 0x31E83A9Bu;

int32_t OffseasonTasks_GetRow();
int32_t OffseasonTasks_GetScroll();
int32_t OffseasonTasks_GetSelected();
void OffseasonTasks_Select(int32_t task);
// A task is done once its phase lies behind the season's, current while they are equal.
int32_t OffseasonTasks_IsDone(int32_t task);
int32_t OffseasonTasks_IsCurrent(int32_t task);
// The active team's slot hands the task's duty to the computer.
int32_t OffseasonTasks_IsComputerDuty(int32_t task);
void OffseasonTasks_OnPageSetUp(MENU_CONTROLLER* menu);
void OffseasonTasks_OnFrame(MENU_CONTROLLER* menu);
void OffseasonTasks_Up();
void OffseasonTasks_Down();
void OffseasonTasks_Act(MENU_CONTROLLER* menu);
// The pointer: a row's zone selects that row unless its task is done; a click on the list's zone
// does nothing, on a page arrow turns to the next or previous team, anywhere else acts.
void OffseasonTasks_OnHover(MENU_CONTROLLER* menu);
void OffseasonTasks_OnClick(MENU_CONTROLLER* menu);
// The days the title shows in the re-signing (at most 8) and free-agency (at most 23) periods; -1
// in the other phases.
int32_t OffseasonTasks_DaysLeft();

extern const MENU_DEFINITION FranchiseMenu_OffseasonTasks;
