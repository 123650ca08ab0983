// Engine services the shell calls that the engine does not offer yet: the renderer options,
// the material system's in-place change flag and the views' colour-settings flag.
#pragma once

#include <cstdint>

// Renderer options 0-5: stall at end of frame, flip-queue limit, flip-queue sleep, vertical
// sync, main-thread processor, pusher-thread processor.
int32_t Gfx_GetOption(int32_t n);
void Gfx_SetOption(int32_t n, int32_t value);
void Material_SetInPlaceChanges(int32_t flag);
void View_SetKeepColourSettings(int32_t flag);
// The renderer's presentation flag; returns the value it had.
int32_t Renderer_SetPresentFlag(int32_t value);
