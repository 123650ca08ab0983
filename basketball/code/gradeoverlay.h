// The player-grade overlay: a panel for one tracked player with his grade and a short coloured
// title for each rated event. The game clears it at load and unload and deactivates it every
// frame; only GradeOverlay_Track starts it, so in a game it shows nothing.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MODEL_INSTANCE;

enum : uint32_t {
    GRADE_TITLE_GOOD = 0x208020u,
    GRADE_TITLE_BAD = 0xC04040u,
};

struct GRADE_OVERLAY {
    int32_t active;
    int32_t tracked;  // the graded controller the panel follows
    MODEL_INSTANCE* panel;
    float panelTime;
    float secondTime;
    float grade;
    MODEL_INSTANCE* titleModel;
    TEXT_HANDLE title;
    uint32_t titleColour;  // RGB; the drawn alpha is the model's
    float titleTime;
};

void GradeOverlay_Reset();
void GradeOverlay_Deactivate();
// Starts the panel on a controller's player (nothing in a game calls it).
void GradeOverlay_Track(int32_t controller);
// A rated event of a controller's player: restarts the title when he is the tracked one.
void GradeOverlay_ShowTitle(int32_t controller, int32_t positive, uint32_t textId);
void GradeOverlay_Draw();
const GRADE_OVERLAY* GradeOverlay_Get();
