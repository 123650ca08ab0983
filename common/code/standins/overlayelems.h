// Stand-ins: the overlay system's elements and parameter blocks and the default view (what the
// overlay reference records and the screen capture use).
#pragma once

#include <cstdint>

struct CAMERA_VIEW;

enum : int32_t { OVERLAY_PARAM_SLOTS = 8 };

struct OVERLAY_PARAM {
    uint32_t key;
    uint32_t words[2];
};
struct OVERLAY_PARAMS {
    OVERLAY_PARAM slots[OVERLAY_PARAM_SLOTS];
    int32_t count;
};

struct OVERLAY_ELEMENT {
    uint32_t layoutId;
    uint32_t flags;  // bit 1: active
    float time;      // its layout's timeline position
    void* layout;
    OVERLAY_PARAMS params;
    int32_t animateOut;  // marked to play its out-animation when stopped
    int32_t leaving;     // the out-animation started
};

// Add and Find record (list or flags, layout id) and answer the set answer (an element or null).
OVERLAY_ELEMENT* Overlay_Add(void* system, int32_t priorityList, uint32_t layoutId);
OVERLAY_ELEMENT* Overlay_Find(void* system, uint32_t flags, uint32_t layoutId);
CAMERA_VIEW* Overlay_GetDefaultView();  // the answer
void OverlayElem_SetAnimateOut(OVERLAY_ELEMENT* element);
// Starts the out-animation once: a marked element that has not started it starts it and leaves.
void OverlayElem_StartOut(OVERLAY_ELEMENT* element);
int32_t OverlayElem_IsActive(const OVERLAY_ELEMENT* element);
float OverlayElem_GetTime(const OVERLAY_ELEMENT* element);
void* OverlayElem_GetLayout(const OVERLAY_ELEMENT* element);
OVERLAY_PARAMS* OverlayElem_GetParams(OVERLAY_ELEMENT* element);
void OverlayParams_ClearCount(OVERLAY_PARAMS* block);
void OverlayParams_Clear(OVERLAY_PARAMS* block);
// Copies the two value words of each slot whose key the target has.
void OverlayParams_Copy(const OVERLAY_PARAMS* from, OVERLAY_PARAMS* to);
// The seconds the element has been displayed: its timeline position.
float Overlay_GetElapsedTime(const OVERLAY_ELEMENT* element);
