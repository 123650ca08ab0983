// The full-screen fade: one coloured rectangle over the screen whose alpha follows a ramp in
// time (to the colour, from the colour, or a dip that rises, holds and falls), with an optional
// completion call when it ends.
#pragma once

#include <cstdint>

#include "gfx/view.h"

enum : int32_t {
    FADE_MODE_TO = 0,    // alpha rises
    FADE_MODE_FROM = 1,  // alpha falls
    FADE_MODE_DIP = 2,   // rise, hold, fall
};

typedef void (*FADE_DONE)(void* argument);

struct FADE_STATE {
    int32_t active;
    int32_t drawn;       // time runs only once the fade was drawn
    int32_t inProgress;  // cleared when a one-way fade has run its duration
    int32_t paused;
    int32_t mode;
    uint32_t colour;  // ARGB
    float duration;
    float hold;   // dip only
    float delay;  // taken off the elapsed time in the one-way modes
    float elapsed;
    FADE_DONE done;
    void* argument;
    alignas(16) CAMERA_VIEW view;  // screen space; its viewport gives the rectangle
};

void Fade_Init();
FADE_STATE* Fade_GetState();

void Fade_Start(int32_t mode, uint32_t colour, float duration, FADE_DONE done, void* argument);
void Fade_StartFrom(uint32_t colour, FADE_DONE done, float duration, void* argument);
void Fade_StartTo(uint32_t colour, FADE_DONE done, float duration, void* argument);
void Fade_FromBlack(float duration);
void Fade_ToBlack(float duration);
void Fade_FromBright(float duration);
void Fade_SetHold(float seconds);
void Fade_SetDelay(float seconds);
void Fade_Stop();

int32_t Fade_IsRunning();
int32_t Fade_IsDone();
void Fade_Pause();
void Fade_Resume();

void Fade_Update(float seconds);
// How much of the colour covers the screen now, 0 to 1.
float Fade_GetCoverage();
void Fade_Draw();

// ---- The game's names for the one fade ----
// A fade in from the colour over the seconds; the callback (a FADE_DONE, or null) runs at its
// end with a null argument. The last word is kept for callers that pass one: always 0 here.
void ScreenFade_Start(uint32_t colour, void* callback, float seconds, int32_t flags);
void ScreenFade_FromBlack(float seconds);
// One full-screen rectangle of the colour (its alpha as given), outside the fade's own ramp.
void ScreenFade_Draw(uint32_t colour);
// The fade as a game runs it: cleared at the game's start and end (no completion runs), advanced
// by the game's clock and drawn over the game's scene.
void HighlightFade_Reset();
void HighlightFade_End();
void HighlightFade_Update(float seconds);
void HighlightFade_Draw();

// The fade time the presentation's cuts use (the warm-up sets a quarter second); never below 0.
void Presentation_SetFadeTime(float seconds);
float Presentation_GetFadeTime();
