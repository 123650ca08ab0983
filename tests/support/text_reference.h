// Text drawn straight from the typeface, to hold the game's drawn text against: a string set with
// the rasteriser at a size in pixels (unhinted, each glyph at its exact sub-pixel pen position,
// advances and kerning from the typeface), and the comparisons the legibility checks make (ink
// boxes, a thresholded normalised correlation, ink per glyph cell). Header-only; a test that uses
// it links the text writers (tools_text), which bring the rasteriser.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A grey image: coverage 0 to 1 a pixel.
struct TEXT_IMAGE {
    int32_t width = 0, height = 0;
    std::vector<float> ink;
    TEXT_IMAGE() = default;
    TEXT_IMAGE(int32_t w, int32_t h) : width(w), height(h), ink(static_cast<size_t>(w) * h, 0.0f) {}
    float At(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height ? ink[static_cast<size_t>(y) * width + x] : 0.0f;
    }
};

struct TEXT_RECT {
    int32_t left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left || bottom < top; }
};

// Where each character's pen stood, in pixels from the string's start.
struct TEXT_REFERENCE {
    TEXT_IMAGE image;
    std::vector<float> pens;  // one a character, and the end
};

// Sets `text` with the typeface at emPixels (outlines scaled by `condense` across), its baseline's
// start at (x, y) of a w x h canvas. A character the typeface lacks is set as its missing-glyph box.
inline bool TextReference_Render(const std::string& typeface, float emPixels, float condense, const std::u16string& text,
                                 float x, float y, int32_t w, int32_t h, TEXT_REFERENCE* out)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Face(library, typeface.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64.0f)), 72, 72);
    const float kernScale = emPixels / static_cast<float>(face->units_per_EM) * condense;
    out->image = TEXT_IMAGE(w, h);
    out->pens.clear();
    float pen = 0.0f;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t index = FT_Get_Char_Index(face, text[i]);
        if (i > 0) {
            FT_Vector k{0, 0};
            if (FT_HAS_KERNING(face) && FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &k) == 0)
                pen += static_cast<float>(k.x) * kernScale;
        }
        out->pens.push_back(pen);
        const float px = x + pen;
        const float ix = std::floor(px), iy = std::floor(y);
        FT_Matrix m{static_cast<FT_Fixed>(std::lround(condense * 65536.0f)), 0, 0, 0x10000};
        // The fraction of the pen moves the outline; y runs up in the rasteriser.
        FT_Vector delta{static_cast<FT_Pos>(std::lround((px - ix) * 64.0f)), static_cast<FT_Pos>(std::lround(-(y - iy) * 64.0f))};
        FT_Set_Transform(face, &m, &delta);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            const int32_t left = static_cast<int32_t>(ix) + face->glyph->bitmap_left;
            const int32_t top = static_cast<int32_t>(iy) - face->glyph->bitmap_top;
            for (uint32_t r = 0; r < bm.rows; ++r)
                for (uint32_t c = 0; c < bm.width; ++c) {
                    const int32_t X = left + static_cast<int32_t>(c), Y = top + static_cast<int32_t>(r);
                    if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                    float& p = out->image.ink[static_cast<size_t>(Y) * w + X];
                    p = std::min(1.0f, p + bm.buffer[static_cast<ptrdiff_t>(r) * bm.pitch + c] / 255.0f);
                }
            pen += static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f * condense;
        }
        previous = index;
    }
    out->pens.push_back(pen);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

// The box of the pixels whose ink passes the threshold, inside `within`.
inline TEXT_RECT TextReference_InkBox(const TEXT_IMAGE& image, const TEXT_RECT& within, float threshold)
{
    TEXT_RECT box{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
    for (int32_t y = within.top; y <= within.bottom; ++y)
        for (int32_t x = within.left; x <= within.right; ++x) {
            if (image.At(x, y) < threshold) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The most ink of a pixel inside `rect`.
inline float TextReference_Peak(const TEXT_IMAGE& image, const TEXT_RECT& rect)
{
    float peak = 0.0f;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x) peak = std::max(peak, image.At(x, y));
    return peak;
}

// Normalised correlation of the two images over `rect` after each is cut at `threshold` times
// its own peak there (ink or none: a fainter or softer drawing of the same letters still
// matches); 0 when either is blank there.
inline float TextReference_Correlation(const TEXT_IMAGE& a, const TEXT_IMAGE& b, const TEXT_RECT& rect, float threshold)
{
    const float ta = threshold * TextReference_Peak(a, rect), tb = threshold * TextReference_Peak(b, rect);
    if (ta <= 0.0f || tb <= 0.0f) return 0.0f;
    double sa = 0, sb = 0, n = 0;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x) {
            sa += a.At(x, y) >= ta;
            sb += b.At(x, y) >= tb;
            n += 1;
        }
    if (n == 0) return 0.0f;
    const double ma = sa / n, mb = sb / n;
    double ab = 0, aa = 0, bb = 0;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x) {
            const double va = (a.At(x, y) >= ta) - ma, vb = (b.At(x, y) >= tb) - mb;
            ab += va * vb;
            aa += va * va;
            bb += vb * vb;
        }
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

// The best correlation of the drawn image against the reference moved by up to `reach` whole
// pixels each way (the two may sit a pixel apart by where each puts pixel centres).
inline float TextReference_BestCorrelation(const TEXT_IMAGE& drawn, const TEXT_IMAGE& reference, const TEXT_RECT& rect,
                                           float threshold, int32_t reach = 1)
{
    float best = -1.0f;
    for (int32_t dy = -reach; dy <= reach; ++dy)
        for (int32_t dx = -reach; dx <= reach; ++dx) {
            TEXT_IMAGE moved(reference.width, reference.height);
            for (int32_t y = 0; y < reference.height; ++y)
                for (int32_t x = 0; x < reference.width; ++x) moved.ink[static_cast<size_t>(y) * moved.width + x] = reference.At(x - dx, y - dy);
            best = std::max(best, TextReference_Correlation(drawn, moved, rect, threshold));
        }
    return best;
}

// The share of the rectangle's area its ink covers.
inline float TextReference_Coverage(const TEXT_IMAGE& image, const TEXT_RECT& rect)
{
    double sum = 0, n = 0;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x) {
            sum += image.At(x, y);
            n += 1;
        }
    return n > 0 ? static_cast<float>(sum / n) : 0.0f;
}
