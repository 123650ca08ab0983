/*
 * Draws and times one coloured rectangle over the screen, from a single shared state that the
 * Fade, ScreenFade and HighlightFade calls all work on. Fade_Init must run first, because it sets
 * up the view the rectangle is drawn through. Fade_Draw turns the elapsed time into an alpha and
 * marks the fade as drawn; only after that does Fade_Update move the time on, so a running fade
 * needs both calls. The presentation's fade time at the end is a separate value.
 */
#include "common/code/content/fade.h"

#include <cstring>

#include "core/maths.h"
#include "gfx/prim.h"

namespace {

FADE_STATE g_fade;

}  // namespace

void Fade_Init() {
    std::memset(static_cast<void*>(&g_fade), 0, sizeof(g_fade));
    // Set up after the clear, which would otherwise wipe the view.
    View_InitScreen(&g_fade.view, nullptr);
}

FADE_STATE* Fade_GetState() { return &g_fade; }

void Fade_Start(int32_t mode, uint32_t colour, float duration, FADE_DONE done, void* argument) {
    // A running fade is replaced without its completion.
    g_fade.mode = mode;
    g_fade.colour = colour;
    g_fade.duration = duration;
    g_fade.done = done;
    g_fade.argument = argument;
    g_fade.elapsed = 0.0f;
    g_fade.active = 1;
    g_fade.inProgress = 1;
    g_fade.drawn = 0;
    // Hold and delay go back to zero here, so Fade_SetHold and Fade_SetDelay take effect only when
    // called after the start.
    g_fade.hold = 0.0f;
    g_fade.delay = 0.0f;
}

void Fade_StartFrom(uint32_t colour, FADE_DONE done, float duration, void* argument) {
    Fade_Start(FADE_MODE_FROM, colour, duration, done, argument);
}

void Fade_StartTo(uint32_t colour, FADE_DONE done, float duration, void* argument) {
    Fade_Start(FADE_MODE_TO, colour, duration, done, argument);
}

void Fade_FromBlack(float duration) { Fade_Start(FADE_MODE_FROM, 0xFF000000u, duration, nullptr, nullptr); }
void Fade_ToBlack(float duration) { Fade_Start(FADE_MODE_TO, 0xFF000000u, duration, nullptr, nullptr); }
void Fade_FromBright(float duration) { Fade_Start(FADE_MODE_FROM, 0xFFFFFFFFu, duration, nullptr, nullptr); }

void Fade_SetHold(float seconds) { g_fade.hold = seconds; }
void Fade_SetDelay(float seconds) { g_fade.delay = seconds; }

void Fade_Stop() {
    // Cleared before the completion runs, so a completion that starts the next fade leaves that
    // one active.
    g_fade.active = 0;
    if (g_fade.done != nullptr) g_fade.done(g_fade.argument);
}

int32_t Fade_IsRunning() { return g_fade.active && g_fade.inProgress ? 1 : 0; }

int32_t Fade_IsDone() {
    // A dip counts as done at its darkest point: with a duration of 1 second that is 0.5, while
    // the rectangle is still drawn.
    if (g_fade.mode == FADE_MODE_DIP) return g_fade.elapsed >= g_fade.duration * 0.5f ? 1 : 0;
    return !g_fade.active || !g_fade.inProgress ? 1 : 0;
}

void Fade_Pause() { g_fade.paused = 1; }
void Fade_Resume() { g_fade.paused = 0; }

void Fade_Update(float seconds) {
    if (!g_fade.active || !g_fade.drawn || g_fade.paused) return;
    g_fade.elapsed += seconds;
    if (g_fade.mode != FADE_MODE_DIP && g_fade.elapsed > g_fade.duration) g_fade.inProgress = 0;
    // The hold keeps the fade active in every mode: duration 0.5 and hold 0.25 end it at 0.75. The
    // delay does not move this end.
    if (g_fade.elapsed >= g_fade.duration + g_fade.hold) {
        g_fade.active = 0;
        if (g_fade.done != nullptr) g_fade.done(g_fade.argument);
    }
}

float Fade_GetCoverage() {
    const FADE_STATE& f = g_fade;
    float p;
    if (f.mode == FADE_MODE_TO) {
        p = (f.elapsed - f.delay) / f.duration;
    } else if (f.mode == FADE_MODE_FROM) {
        p = 1.0f - (f.elapsed - f.delay) / f.duration;
    } else {
        // Duration 1 and hold 0.5 rise until 0.5, stay full until 1.0 and fall until 1.5, which is
        // where Fade_Update ends the fade.
        const float h = f.duration * 0.5f;
        if (f.elapsed < h) {
            p = f.elapsed / h;
        } else if (f.elapsed < h + f.hold) {
            p = 1.0f;
        } else {
            p = 1.0f - (f.elapsed - h - f.hold) / h;
        }
    }
    return Math_Clamp01OrZero(p);
}

namespace {

void DrawRectangle(uint32_t colour) {
    const float w = static_cast<float>(g_fade.view.viewportRect[2]);
    const float h = static_cast<float>(g_fade.view.viewportRect[3]);

    // The caller's view is put back at the end, even when no vertices could be had.
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(&g_fade.view);
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);  // blended, no depth test or write
    desc.colour = colour;
    PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &desc, nullptr));
    if (v != nullptr) {
        v[0] = {0.0f, 0.0f, 0.0f, colour, 0.0f, 0.0f};
        v[1] = {w, 0.0f, 0.0f, colour, 1.0f, 0.0f};
        v[2] = {w, h, 0.0f, colour, 1.0f, 1.0f};
        v[3] = {0.0f, h, 0.0f, colour, 0.0f, 1.0f};
        Prim_End(4);
    }
    View_Apply(&kept);
}

}  // namespace

void Fade_Draw() {
    if (!g_fade.active) return;
    g_fade.drawn = 1;
    const float p = Fade_GetCoverage();
    // The ramp scales the colour's own alpha: 0x80 at half coverage gives 0x40.
    const uint32_t alpha = static_cast<uint32_t>(Math_FloatToInt(static_cast<float>(g_fade.colour >> 24) * p)) & 0xFFu;
    DrawRectangle((g_fade.colour & 0x00FFFFFFu) | (alpha << 24));
}

// The callback is cast unchecked, so it must have the FADE_DONE signature.
void ScreenFade_Start(uint32_t colour, void* callback, float seconds, int32_t) {
    Fade_StartFrom(colour, reinterpret_cast<FADE_DONE>(callback), seconds, nullptr);
}

void ScreenFade_FromBlack(float seconds) { Fade_FromBlack(seconds); }

void ScreenFade_Draw(uint32_t colour) {
    if ((colour >> 24) != 0) DrawRectangle(colour);
}

void HighlightFade_Reset() {
    g_fade.active = 0;
    g_fade.inProgress = 0;
    // Dropped without a call, so a later Fade_Stop has no old completion to run.
    g_fade.done = nullptr;
    g_fade.argument = nullptr;
}

void HighlightFade_End() { HighlightFade_Reset(); }
void HighlightFade_Update(float seconds) { Fade_Update(seconds); }
void HighlightFade_Draw() { Fade_Draw(); }

namespace {
float g_presentationFadeTime = 0.0f;
}  // namespace

void Presentation_SetFadeTime(float seconds) { g_presentationFadeTime = seconds > 0.0f ? seconds : 0.0f; }
float Presentation_GetFadeTime() { return g_presentationFadeTime; }
