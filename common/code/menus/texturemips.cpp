/*
 * Fills a texture's smaller levels by averaging two by two blocks on the CPU, and copies runs of
 * levels between textures. A build reads level 0 once into a buffer, shrinks the image inside it
 * level by level and writes each result out. A8R8G8B8 works on packed bytes and the other formats
 * on four floats a texel. Building and copying halve sizes by the same rule, which stops at 1.
 */
#include "common/code/menus/texturemips.h"

#include <vector>

#include "core/maths.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"

namespace {

// Rounds down but never reaches 0: 5 gives 2, and 1 stays 1, so a long thin texture keeps
// shrinking along its other side.
uint32_t Half(uint32_t v) { return v > 1 ? v >> 1 : 1; }
uint32_t Smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

// The four texels under a new texel: columns 2x and 2x + 1, rows 2y and 2y + 1, each clamped to
// the previous level, in the order top-left, top-right, bottom-left, bottom-right.
struct QUAD {
    uint32_t tl, tr, bl, br;
};
// Gives texel indices, not bytes. At pitch 8, x 1 and y 0 give 2, 3, 10 and 11. In a level one
// texel wide both columns clamp to 0, so that column counts twice.
QUAD QuadOf(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t pitch)
{
    const uint32_t x0 = Smaller(2 * x, width - 1), x1 = Smaller(2 * x + 1, width - 1);
    const uint32_t y0 = Smaller(2 * y, height - 1), y1 = Smaller(2 * y + 1, height - 1);
    return QUAD{y0 * pitch + x0, y0 * pitch + x1, y1 * pitch + x0, y1 * pitch + x1};
}

void BuildArgb(TEXTURE_RECORD* t, uint32_t width, uint32_t height, uint32_t levels)
{
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    // Stays at level 0's width for all levels, so each smaller image sits in the buffer's top-left
    // corner and the writes below pass the same pitch.
    const uint32_t pitch = width;
    Texture_ReadRect(t, 0, 0, 0, 0, 0, width, height, 1, texels.data(), pitch * 4, 0, 0, 0, nullptr);
    uint32_t w = width, h = height;
    // Starts at 1: level 0 is only read, and a texture with a single level is left as it is.
    for (uint32_t level = 1; level < levels; ++level) {
        const uint32_t nw = Half(w), nh = Half(h);
        // Row by row in increasing order: a new texel never lands on one still to be read.
        for (uint32_t y = 0; y < nh; ++y)
            for (uint32_t x = 0; x < nw; ++x) {
                const QUAD q = QuadOf(x, y, w, h, pitch);
                const uint32_t top = Colour_LerpARGB(texels[q.tl], texels[q.tr], 0.5f);
                const uint32_t bottom = Colour_LerpARGB(texels[q.bl], texels[q.br], 0.5f);
                texels[y * pitch + x] = Colour_LerpARGB(top, bottom, 0.5f);
            }
        Texture_WriteRect(t, 0, level, 0, 0, 0, nw, nh, 1, texels.data(), pitch * 4, 0, 0, 0, nullptr);
        w = nw;
        h = nh;
    }
}

void BuildFloat(TEXTURE_RECORD* t, uint32_t width, uint32_t height, uint32_t levels)
{
    std::vector<float> texels(static_cast<size_t>(width) * height * 4);
    const uint32_t pitch = width;
    Texture_ReadRectFloat(t, 0, 0, 0, 0, 0, width, height, 1, texels.data(), pitch * 16, 0, 0, 0, nullptr);
    uint32_t w = width, h = height;
    for (uint32_t level = 1; level < levels; ++level) {
        const uint32_t nw = Half(w), nh = Half(h);
        for (uint32_t y = 0; y < nh; ++y)
            for (uint32_t x = 0; x < nw; ++x) {
                const QUAD q = QuadOf(x, y, w, h, pitch);
                // The new texel can be the block's own top-left one. That is harmless, as each
                // channel is read in full before it is stored and the others are untouched.
                for (uint32_t c = 0; c < 4; ++c)
                    texels[(y * pitch + x) * 4 + c] =
                        (texels[q.tl * 4 + c] + texels[q.tr * 4 + c] + texels[q.bl * 4 + c] + texels[q.br * 4 + c]) * 0.25f;
            }
        Texture_WriteRectFloat(t, 0, level, 0, 0, 0, nw, nh, 1, texels.data(), pitch * 16, 0, 0, 0, nullptr);
        w = nw;
        h = nh;
    }
}

}  // namespace

uint32_t Colour_LerpARGB(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8) {
        const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFFu), cb = static_cast<int32_t>((b >> shift) & 0xFFu);
        // Signed, so it works in both directions. Halfway from 10 to 13 adds 1.5 + 0.5 = 2, and
        // from 13 to 10 adds -1.5 + 0.5 = -1; both give 12.
        const int32_t c = ca + Math_FloatToInt(t * static_cast<float>(cb - ca) + 0.5f);
        out |= (static_cast<uint32_t>(c) & 0xFFu) << shift;
    }
    return out;
}

void Texture_BuildMipChain(TEXTURE_RECORD* texture)
{
    const uint32_t levels = Texture_GetLevels(texture);
    const uint32_t width = texture->width, height = texture->height;
    // An empty texture must stop here, since the clamp in QuadOf subtracts 1 from each size.
    if (width == 0 || height == 0) return;
    if (texture->format == TEXFMT_A8R8G8B8) {
        BuildArgb(texture, width, height, levels);
    } else {
        BuildFloat(texture, width, height, levels);
    }
}

void Texture_CopyLevels(TEXTURE_RECORD* destination, uint32_t dx, uint32_t dy, const TEXTURE_RECORD* source, uint32_t sx,
                        uint32_t sy, uint32_t width, uint32_t height, uint32_t mode, uint32_t levels)
{
    for (uint32_t level = 0; level < levels; ++level) {
        Texture_Blit(destination, 0, level, dx, dy, 0, source, 0, level, sx, sy, 0, width, height, 1, mode, 1.0f, 0, 0, nullptr);
        // Offsets may fall to 0 while sizes stop at 1: an offset of 6 with a width of 12 goes to 3
        // and 6, then 1 and 3, then 0 and 1.
        dx >>= 1;
        dy >>= 1;
        sx >>= 1;
        sy >>= 1;
        width = Half(width);
        height = Half(height);
    }
}

void Texture_CopyCommonLevels(TEXTURE_RECORD* destination, uint32_t dx, uint32_t dy, const TEXTURE_RECORD* source,
                              uint32_t sx, uint32_t sy, uint32_t mode)
{
    // Takes what both textures have: 256 square with 9 levels against 128 square with 8 copies 128
    // square over 8 levels.
    Texture_CopyLevels(destination, dx, dy, source, sx, sy, Smaller(destination->width, source->width),
                       Smaller(destination->height, source->height), mode,
                       Smaller(Texture_GetLevels(destination), Texture_GetLevels(source)));
}
