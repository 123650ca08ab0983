// The 3D spreadsheet rendering of lists of the default style.
#pragma once

#include <cstdint>

struct MENU_LIST;
struct CAMERA_VIEW;
struct VECTOR4;

enum : int32_t {
    LIST_3D_MAX_ROWS = 48,     // rows started in one draw
    LIST_3D_MAX_COLUMNS = 56,  // visible columns in one draw
};
// The list view shows the menus' plane from line 0 to this one, centred across at 320.
constexpr float LIST_3D_PLANE_BOTTOM = 448.0f;

// The renderer's state as a list's initialisation leaves it; enabled unless the descriptor's
// style index is 1 (or there is no descriptor).
void MenuList3D_Reset(MENU_LIST* list);
// One draw's step of the highlight blends, fade and fly-in, per 1/60 s of the owner's frame time.
void MenuList3D_Animate(MENU_LIST* list);
// The pitches of the rows started from the top row, bent by the row wave; their count.
int32_t MenuList3D_RowPitches(MENU_LIST* list, float* pitch, int32_t capacity);
// 0 when the list is not drawn in 3D (renderer off, a style without init, no cell plates loaded).
int32_t MenuList3D_Draw(MENU_LIST* list);
void MenuList3D_PointerToPlane(CAMERA_VIEW* view, VECTOR4* out, float pointerX, float pointerY, float depth);
// The time since any list's cursor column last changed.
float MenuList3D_GetColumnTime();
void MenuList3D_SetColumnTime(float seconds);
// 1 while the long-label band shows: from 0.3 s to 1.33 s after the cursor column changed.
int32_t MenuList3D_BandShown(float seconds);
// The horizontal slider's dot: its size from the slider's length and the columns' total width (at
// least 25), its position by the cursor column (the first and last columns at the ends).
void MenuList3D_HorizontalDot(float length, float sum, int32_t column, int32_t columns, float* dot, float* position);
