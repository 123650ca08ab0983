// The franchise's off-season hub: the nine off-season tasks in their order, each done once its
// phase has passed, the current one run by the user and a later one offered with every task before
// it left to the computer; the days left of the re-signing and free-agency periods in the title.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    OFFSEASON_TASKS = 9,
    OFFSEASON_TASK_ROWS = 5,
    OFFSEASON_TASK_LAST = 8,
    OFFSEASON_PAGE_TEXT_TITLE = 19,
    OFFSEASON_PAGE_TEXT_TEAM_HINT = 13,
    OFFSEASON_DETAIL_LINES = 10,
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

// The task's picture: "taskpic_{task:02d}" of the franchise package.
NAME_HASH OffseasonTasks_PictureName(int32_t task);
// Line `line` of a task's details, shown while it is the current task: 1 with its label and value
// (either may be empty), 0 past the last line. The caller releases both texts.
int32_t OffseasonTasks_DetailLine(int32_t task, int32_t line, TEXT_HANDLE* label, TEXT_HANDLE* value);
// The scroll bar's element time: the selected task over 8.
float OffseasonTasks_ScrollTime();
// The cursor's animation for a move between two rows, "{from}-{to}" (case-insensitive hash).
NAME_HASH OffseasonTasks_CursorClip(int32_t from, int32_t to);
// Elements of "franchise_offseason" the screen drives: the cursor and the scroll bar.
constexpr NAME_HASH OFFSEASON_CURSOR_ELEMENT = Hash_NarrowConst("offseason_cursor");
constexpr NAME_HASH OFFSEASON_SCROLL_ELEMENT = Hash_NarrowConst("offseason_scroll");

extern const LAYOUT_CALLBACK_TABLE OffseasonTasks_LayoutCallbacks;
extern const MENU_DEFINITION FranchiseMenu_OffseasonTasks;
