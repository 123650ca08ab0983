// Stand-in: the game scene's second draw pass. It records its call.
#pragma once

#include <cstdint>

struct MATRIX4;
// The second pass of the game scene: a drawn object and its matrix, at most 80 a frame; 0 when
// the list is full or the pass is off (the answer).
int32_t DrawQueue_Add(const void* drawObject, const MATRIX4* matrix);
