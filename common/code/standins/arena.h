// Stand-ins: the stadium module.
#pragma once

#include <cstdint>

#include "core/maths.h"

// The arena's big screen is in its replay states (the answer; 0 unless set).
int32_t BigScreen_IsShowingReplay();

// What the shell's init sequence and frame loop call.
void Arena_Hook();
// The announcer module's shutdown, which empties the arena sound table (records).
void Announcer_Shutdown();

struct MATRIX4;

// The slide-in panel's update: records the frame time.
void SlidePanel_Update(float seconds);

struct VECTOR4;

// The sideline items of the arena scene by wide name; its loaded object is set once bound in the
// loaded scene. Null unless a test sets the answer (then an item whose object is the answer).
struct SIDELINE_ITEM {
    const char16_t* name;
    void* object;
};
SIDELINE_ITEM* Sideline_FindItem(const char16_t* name);
