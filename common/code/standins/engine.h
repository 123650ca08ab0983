// Engine services the shell calls that the engine does not offer yet: the material system's
// in-place change flag and the views' colour-settings flag.
#pragma once

#include <cstdint>

void Material_SetInPlaceChanges(int32_t flag);
void View_SetKeepColourSettings(int32_t flag);
// The renderer's presentation flag; returns the value it had.
int32_t Renderer_SetPresentFlag(int32_t value);
