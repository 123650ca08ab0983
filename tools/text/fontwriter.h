// Writer of mesh font models (FONT2) from a TrueType typeface: the glyphs are rasterised once, at
// build time, into one glyph page (white texels with the coverage as alpha, power-of-two sides, a
// mip chain), and each character becomes one part of the glyph mesh (a quad with its bearing and
// its cell's texture coordinates) and one glyph record with its advance and kerning pairs.
// Outlines are drawn unhinted, so the bytes depend on the typeface file and the sizes alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FONT_WRITER_FACE {
    std::string typeface;     // path of the TrueType file
    float condense = 1.0f;    // horizontal scale of the outlines and advances (below 1: narrower)
    float lineUnits = 64.0f / 3.0f;  // line height (ascent + descent) in font units
    float pageLinePixels = 32.0f;    // line height in texels of the page's first level
    uint32_t levels = 3;             // mip levels of the page (cells stay apart in every one)
};

// One glyph as the writer placed it: its quad against the pen (font units, y down from the
// baseline) and its cell's texture coordinates on the page.
struct FONT_WRITER_GLYPH {
    char16_t character = 0;
    float advance = 0.0f;
    float box[4] = {};  // x0, y0, x1, y1
    float uv[4] = {};   // u0, v0, u1, v1
};

// What the writer made of a face, for checks that compare drawn text with the typeface and for
// benchmarks that draw its page as the text does.
struct FONT_WRITER_INFO {
    float emUnits = 0.0f;       // the em square in font units
    float ascentUnits = 0.0f;   // baseline below the line's top
    float descentUnits = 0.0f;
    uint32_t pageWidth = 0, pageHeight = 0;
    uint32_t glyphCount = 0;    // characters with a glyph, the fallback glyph 0 included
    uint32_t kerningPairs = 0;
    uint32_t pageLevels = 0;
    std::vector<uint8_t> pagePixels;  // every level's 32-bit texels, as the page stores them
    std::vector<FONT_WRITER_GLYPH> glyphs;
};

// The font model's main and graphics blocks for the characters given (any the typeface lacks are
// left to the fallback glyph, character 0, the typeface's own missing-glyph box). False with a
// message when the typeface cannot be read or the glyphs do not fit a 2048-texel page.
bool FontWriter_Write(const FONT_WRITER_FACE& face, const std::vector<char16_t>& characters,
                      std::vector<uint8_t>* main, std::vector<uint8_t>* graphics, std::string* error,
                      FONT_WRITER_INFO* info = nullptr);

// The page's texture, glyph mesh and material names in every font model the writer makes.
constexpr const char* FONT_WRITER_PAGE = "glyph_page";
constexpr const char* FONT_WRITER_MATERIAL = "glyph_mat";
constexpr const char16_t* FONT_WRITER_MESH = u"glyphs";

// The typefaces of the sample fonts (a free typeface the build machine's packages install).
std::string FontWriter_TypefacePath(bool bold);
