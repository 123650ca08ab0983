// Colour packing and unpacking between floats and A8R8G8B8 words.
#pragma once

#include <cstdint>

#include "core/maths.h"

// Each channel: x * 255 + 0.5 truncated, clamped to 0..255; a << 24 | b << 16 | c << 8 | d.
// Pass (alpha, red, green, blue) for an A8R8G8B8 colour.
uint32_t Color_PackRGBA(float a, float b, float c, float d);
// VECTOR4 colour (x red, y green, z blue, w alpha) to A8R8G8B8.
uint32_t Color_PackVector(const VECTOR4* colour);
// out = (red, green, blue, alpha), each byte / 255.
float* Color_Unpack(float* out, uint32_t argb);
// As Color_Unpack with red, green and blue decoded from sRGB (IEC 61966-2-1) by table.
float* Color_UnpackSrgb(float* out, uint32_t argb);
// sRGB to linear by formula (through the engine's Math_Pow).
float Color_SrgbToLinear(float x);
