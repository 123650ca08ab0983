// Shared between the list widget's own files.
#pragma once

#include <cstdint>

#include "common/code/menus/liststyle.h"
#include "common/code/menus/menulist.h"

struct TEXT_BOX;

// Rebinds the descriptor's values and builds the grid afresh.
void MenuList_RebindAndBuild(MENU_LIST* list);
// The list's style, or style 0 when it has none.
const LIST_STYLE* MenuList_StyleOf(const MENU_LIST* list);
// The alignment code of a column's format word.
inline int32_t ListFormat_Align(uint32_t format) { return static_cast<int32_t>((format >> 8) & 15u); }
inline int32_t ListFormat_Kind(uint32_t format) { return static_cast<int32_t>(format & 15u); }
inline int32_t ListFormat_Number(uint32_t format) { return static_cast<int32_t>((format >> 4) & 15u); }
// Prepares a text box for a cell's text (measuring: the height comes from the text in the box).
void MenuList_SetupCellTextBox(TEXT_BOX* box, MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width,
                               int32_t measuring, TEXT_HANDLE text);
void MenuList_DrawCellText(MENU_LIST* list, TEXT_BOX* box, uint32_t font, TEXT_HANDLE text, int32_t width);
// The scale the cell texts are drawn at, about each text's anchor, centred in their rows (1 by
// default): a 3D list draws its cells' texts smaller than its plane, where the columns and rows
// hold them whole.
void MenuList_SetCellTextScale(float scale);
// 1 (integers) or 2 (floats) for a compare function that orders numbers with ties by storage
// position (a total order, so any sort gives the heap sort's result); 0 for any other.
int32_t MenuList_NumericKeyKind(LIST_CELL_COMPARE compare);
// Every array and cell text freed, the counts and cursor 0; the titles stay.
void MenuList_ClearArrays(MENU_LIST* list);
