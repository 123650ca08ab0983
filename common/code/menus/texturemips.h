// Mip levels of textures the game composes at run time (uniforms from number and name pieces,
// created players' faces): the smaller levels rebuilt from level 0 by a box filter, pieces copied
// between textures level by level, and the ARGB interpolation the box filter uses.
#pragma once

#include <cstdint>

struct TEXTURE_RECORD;

// Each channel a + trunc(t (b - a) + 0.5), wrapped to 8 bits; the channels independently.
uint32_t Colour_LerpARGB(uint32_t a, uint32_t b, float t);
// Levels 1 and on from level 0; 32-bit ARGB textures by Colour_LerpARGB, others as four floats.
void Texture_BuildMipChain(TEXTURE_RECORD* texture);
// Level by level, the positions and the size halving after each (the size not below 1).
void Texture_CopyLevels(TEXTURE_RECORD* destination, uint32_t dx, uint32_t dy, const TEXTURE_RECORD* source, uint32_t sx,
                        uint32_t sy, uint32_t width, uint32_t height, uint32_t mode, uint32_t levels);
// Texture_CopyLevels with the smaller of the two textures' width, height and level count.
void Texture_CopyCommonLevels(TEXTURE_RECORD* destination, uint32_t dx, uint32_t dy, const TEXTURE_RECORD* source,
                              uint32_t sx, uint32_t sy, uint32_t mode);
