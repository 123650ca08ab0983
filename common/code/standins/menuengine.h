// Stand-ins: what the front-end services ask of the menu engine's screens: the front end's 2D
// screen view and the reset of its layout tweakables.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct CAMERA_VIEW;

// The view the front end draws its 2D screens in (the answer; null unless set).
CAMERA_VIEW* FrontEnd_GetScreenView();
void FrontEnd_ResetLayoutTweakables();

struct TEXTURE_RECORD;
// The frame-buffer effects' full-screen resolve texture while the effects are set up (the
// answer; null unless set).
TEXTURE_RECORD* FrameBufferEffect_GetResolveTexture();

struct VECTOR4;
// A floor-shadow circle for this frame.
void FloorShadow_AddCircle(const VECTOR4* centre, float radius);

// ---- The on-screen keyboard screen's layout ----
// The keyboard screen's layout resource (the answer; null unless set).
void* Osk_GetLayoutResource();
// Element lookup by name hash: the element's four float values (x, y and two more), kept here
// per hash and zero until written; null once 32 elements are known.
float* Layout_FindElementValues(void* instance, uint32_t hash);
// Records (instance, hash, time word); the element keeps the time.
void Layout_SetElementTime(void* instance, uint32_t hash, float time);
// Records (instance, hash, visible); the element keeps the flag.
void Layout_SetItemVisible(void* instance, uint32_t hash, int32_t visible);
// A text item's callback: the text of the item's role (a key index for the key items) and its
// colour.
typedef TEXT_HANDLE* (*LAYOUT_TEXT_CALLBACK)(TEXT_HANDLE* out, int32_t role, uint32_t* colour);
// Records (instance, hash); the element keeps the callback.
void Layout_SetTextCallback(void* instance, uint32_t hash, LAYOUT_TEXT_CALLBACK callback);
// What the elements keep (tests read them): the visible flag (-1 never set), the time, the
// callback; and the reset of all elements.
int32_t LayoutStandIn_GetVisible(uint32_t hash);
float LayoutStandIn_GetTime(uint32_t hash);
LAYOUT_TEXT_CALLBACK LayoutStandIn_GetTextCallback(uint32_t hash);
void LayoutStandIn_ResetElements();
