// The options list of item menus: one row a visible entry, its label on the left and a control
// fitting its kind on the right (toggle, slider, LED bar, colour swatch, separator, editable text),
// rebuilt every frame as a dynamic layout between the two locator bones of the options scene,
// with a scroll bar and a highlight on the cursor row. One list at a time: the state is global and
// belongs to the item menu on top.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct CAMERA_VIEW;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY_STATE;
struct VECTOR4;

enum : int32_t {
    OPTIONS_KIND_LED = 4,
    OPTIONS_KIND_SLIDER = 5,
    OPTIONS_KIND_ONOFF = 6,
    OPTIONS_KIND_TEXT = 10,
    OPTIONS_KIND_FIXED = 14,
    OPTIONS_KIND_SEPARATOR = 15,
    OPTIONS_KIND_SWATCH = 16,
    OPTIONS_MAX_VISIBLE = 200,
    OPTIONS_ROW_HEIGHT = 20,
};

struct OPTIONS_STATE {
    int32_t cursor;  // into the visible entries; -1: none
    int32_t top;
    int32_t rowsShown;
    int32_t slideDirection;
    float slideAmount;
    int32_t overRow, overHeader, overScrollBar;
    float pointerFraction;
    int32_t headingMode;
    int32_t editingText;
};

OPTIONS_STATE* OptionsMenu_GetState();
void OptionsMenu_Setup(MENU_CONTROLLER* controller);
// Leaving the item menu: its slide and pointer state go.
void OptionsMenu_Drop(MENU_CONTROLLER* controller);
void OptionsMenu_Refresh(MENU_CONTROLLER* controller, int32_t keep);
int32_t OptionsMenu_CollectVisible(const MENU_DEFINITION* definition, MENU_ENTRY_STATE** out, int32_t maximum);
void OptionsMenu_CursorUp(MENU_CONTROLLER* controller);
void OptionsMenu_CursorDown(MENU_CONTROLLER* controller);
void OptionsMenu_Wheel(MENU_CONTROLLER* controller);
MENU_ENTRY_STATE* OptionsMenu_GetCurrentEntry(MENU_CONTROLLER* controller);
int32_t OptionsMenu_GetCursor();
void OptionsMenu_SetCursor(int32_t cursor);
void OptionsMenu_Increase(MENU_CONTROLLER* controller, int32_t sound);
void OptionsMenu_Decrease(MENU_CONTROLLER* controller, int32_t sound);
void OptionsMenu_IncreaseWithSound(MENU_CONTROLLER* controller);
void OptionsMenu_DecreaseWithSound(MENU_CONTROLLER* controller);
void OptionsMenu_PointerClick(MENU_CONTROLLER* controller);
// The rows of this frame, built and drawn in the page layout's options scene.
// The point of the plane at depth where the pointer (0..1 across and down the viewport) meets it through
// the view, orthographic or perspective; 0 when the pointer's ray runs along the plane.
int32_t OptionsMenu_PointerToScene(CAMERA_VIEW* view, float pointerX, float pointerY, float depth, VECTOR4* out);
void OptionsMenu_Draw(MENU_CONTROLLER* controller);
void OptionsMenu_SetHeadingMode(int32_t mode);
// Text callback of the options scene's six heading nodes (user: the node's kind, 0 to 5): the
// page title and a plain heading in mode 0; the banners and their counts otherwise.
void OptionsMenu_HeadingText(void* arguments);
void OptionsMenu_GetPointerState(float* fraction, int32_t* overRow, int32_t* overHeader, int32_t* overScrollBar);
int32_t OptionsMenu_IsEditingText();

// The geometry the rows and scroll bar are laid out by.
struct OPTIONS_GEOMETRY {
    int32_t rowsFit;
    float thumbLength;
    float thumbOffset;
    int32_t thumbShown;
};
// Scroll-bar and fit figures for a list between locator heights top (L1.y) and bottom (L2.y).
OPTIONS_GEOMETRY OptionsMenu_Geometry(float top, float bottom, int32_t visible, int32_t rowsShown, int32_t firstRow);
// The toggle's element time on the current row for a slide in progress.
float OptionsMenu_ToggleTime(int32_t direction, float amount);
// The slide's amount after a frame: 4 a second, and the direction ends at 0.
void OptionsMenu_StepSlide(float frameTime);

// The online spreadsheet's header texts (user: kind 0 to 5): the banners, the focused list's
// column-set title and subtitle, and the hint texts of banners in mode 2 or more.
void Spreadsheet_HeaderText(void* arguments);
// Pre-draw element callback (user: {first frame, last frame}): the marker eases an eighth of the
// way a frame towards the frame of the focused list's cursor column.
void Spreadsheet_ScrollMarker(void* arguments);
// Where the cursor column starts across the list's content, 0 to 1; 0.5 for a list not shown,
// of one column, or whose cursor column lies past the right edge.
struct MENU_LIST;
float MenuList_CursorColumnFraction(MENU_LIST* list);

// The labels of on/off options, by value (0 off, 1 on): static text ids.
inline constexpr uint32_t OPTIONS_ON_OFF_LABELS[2] = {0x3192AA89u, 0xEC863427u};
// An LED bar row's value: its percentage.
inline constexpr uint32_t OPTIONS_TEXT_PERCENT = 0x5DEBB381u;

// The options item of the menu music's user-list setting: its label for the setting's value, and
// the width the item needs in a font (the wider of its two labels).
void MenuMusic_UserListLabel(TEXT_HANDLE* text);
float MenuMusic_UserListLabelWidth(uint32_t font);
