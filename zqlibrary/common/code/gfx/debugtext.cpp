// Debug text: the font bitmap, glyph arithmetic, quads through the primitives and software blits.
#include "gfx/debugtext.h"

#include "gfx/cmdplay.h"

#include "gfx/debugfont.h"
#include "gfx/debugfont_glyphs.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "gfx/view.h"

namespace {

constexpr float kGlyphW = 8.0f;
constexpr float kGlyphH = 16.0f;

// The 1-bit bitmap built from the glyph shapes, rows stored bottom-up.
struct FONT_BITMAP {
    uint8_t bytes[DEBUG_FONT_HEIGHT * DEBUG_FONT_ROW_BYTES];
    constexpr FONT_BITMAP() : bytes() {
        for (int32_t g = 0; g < DEBUG_GLYPH_COUNT; ++g) {
            int32_t left = (g % 16) * DEBUG_GLYPH_WIDTH;
            int32_t top = (g / 16) * DEBUG_GLYPH_HEIGHT;
            for (int32_t r = 0; r < DEBUG_GLYPH_HEIGHT; ++r) {
                uint8_t row = 0;
                // The solid glyph fills its whole cell, including the border rows and columns that
                // other glyphs leave blank.
                if (g == DEBUG_GLYPH_SOLID) {
                    row = 0xFF;
                } else if (r >= 1 && r <= 2 * DEBUG_SHAPE_ROWS) {
                    // Each shape row is drawn twice: r of 1 and 2 read shape row 0, and 3 and 4
                    // read row 1. Row 0 of the cell stays blank.
                    row = static_cast<uint8_t>(kDebugGlyphShapes[g][(r - 1) / 2] << 2);  // columns 1 to 5
                }
                // Glyph 17 sits at column 1 of the second glyph row, so its top row 16 is stored
                // as row 95 - 16 = 79, in byte 1 of that row.
                int32_t stored = DEBUG_FONT_HEIGHT - 1 - (top + r);
                bytes[stored * DEBUG_FONT_ROW_BYTES + left / 8] = row;
            }
        }
    }
};
constexpr FONT_BITMAP kFont;

// Background quads sample a texel inside the solid glyph.
constexpr float kSolidU = 0.94140625f;
// Times 128 this is 80.5, the centre of texel row 80, and kSolidU gives 120.5 in the same way.
// That is the top left texel of glyph 95, at column 15 and row 5.
constexpr float kSolidV = 0.62890625f;

// A plain char may be signed: going through uint8_t keeps byte 0xE9 at 233 instead of a huge
// sign-extended number.
template <typename CHAR>
uint32_t Code(CHAR c) {
    if constexpr (sizeof(CHAR) == 1) {
        return static_cast<uint8_t>(c);
    } else {
        return static_cast<uint32_t>(c);
    }
}

// Advances the pen by the same rules as the glyph loop in Draw. If the two differ, the background
// no longer fits its text.
template <typename CHAR>
float LineWidth(const CHAR* text, float x) {
    float pen = x;
    for (; *text != 0 && Code(*text) != '\n'; ++text) {
        pen = Code(*text) == '\t' ? DebugText_TabStop(pen, x) : pen + kGlyphW;
    }
    return pen - x;
}

// A given material only gets the font bound to its texture slot, so DEBUG_TEXT_DEPTH has no effect
// on it.
MATERIAL* FontMaterial(MATERIAL* given, uint32_t flags) {
    TEXTURE_RECORD* font = DebugFont_GetTexture();
    if (given != nullptr) {
        Material_BindTexture(given, font, PRIM_TEXTURE_SLOT_HASH);
        return given;
    }
    PRIM_DESC d = Prim_OverlayDesc(font);
    if (flags & DEBUG_TEXT_DEPTH) {
        d.flags |= PRIM_DESC_DEPTH_WRITE;
        d.renderState9 = 4;  // less-equal
    }
    return Prim_GetMaterial(&d, 0);
}

template <typename CHAR>
int32_t Draw(const CHAR* text, uint32_t colour, float x, float y, float z, uint32_t background, const float* matrix,
             MATERIAL* material, uint32_t flags) {
    if (text == nullptr) return 0;
    // By the MATRIX_FORMAT bits, 0x40090 is one matrix (bit 18) of 4 rows (0x80) and 4 columns
    // (0x10), with a stride of 16 floats.
    MATRIX_FORMAT block{0x40090u, 1.0f, 64u, matrix};
    PRIM_QUADS quads;
    PrimQuads_Begin(&quads, FontMaterial(material, flags), matrix != nullptr ? &block : nullptr);
    float margin = (flags & DEBUG_TEXT_BACK_MARGIN) ? 8.0f : 0.0f;
    float deeper = (flags & DEBUG_TEXT_BACK_DEEPER) ? 1.0f : 0.0f;
    float penY = y;
    const CHAR* line = text;
    while (true) {
        // A background with zero alpha adds no quad. Otherwise each line gets its own, before its
        // glyphs: two letters at x 100 with the margin of 8 span 92 to 124.
        if ((background >> 24) != 0) {
            float width = LineWidth(line, x);
            PrimQuads_Add(&quads, x - margin, penY, x + width + margin, penY + kGlyphH, z + deeper,
                          background, kSolidU, kSolidV, kSolidU, kSolidV);
        }
        float pen = x;
        const CHAR* c = line;
        for (; *c != 0 && Code(*c) != '\n'; ++c) {
            uint32_t code = Code(*c);
            // Spaces and tabs must be caught before DebugText_GlyphCoords, which maps both to the
            // solid glyph and would draw a block.
            if (code == ' ') {
                pen += kGlyphW;
            } else if (code == '\t') {
                pen = DebugText_TabStop(pen, x);
            } else {
                float u0, v0, u1, v1;
                DebugText_GlyphCoords(code, &u0, &v0, &u1, &v1);
                PrimQuads_Add(&quads, pen, penY, pen + kGlyphW, penY + kGlyphH, z, colour, u0, v0,
                              u1, v1);
                pen += kGlyphW;
            }
        }
        if (*c == 0) break;
        // The next line starts after the newline, and the pen returns to x at the top of the loop.
        // A trailing newline therefore still yields one last, empty line.
        line = c + 1;
        penY += kGlyphH;
    }
    return PrimQuads_End(&quads);
}

template <typename CHAR>
int32_t DrawInView(CAMERA_VIEW* view, const CHAR* text, float x, float y, float z, uint32_t colour,
                   uint32_t background, const float* matrix) {
    // The slot's view comes back afterwards: the slot's lists load it again before their next draw.
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    alignas(16) CAMERA_VIEW saved;
    // The current view has to be saved before the other is applied. Draw ends its quads before
    // returning, so the text is complete when the saved view goes back.
    View_GetCurrent(&saved);
    View_ApplyToSlot(view, slot);
    int32_t drawn = Draw(text, colour, x, y, z, background, matrix, nullptr,
                         DEBUG_TEXT_DEPTH | DEBUG_TEXT_BACK_DEEPER | DEBUG_TEXT_BACK_MARGIN);
    View_ApplyToSlot(&saved, slot);
    return drawn;
}

template <typename CHAR>
void Blit(TEXTURE_RECORD* texture, const CHAR* text, int32_t x, int32_t y, uint32_t setColour, uint32_t clearColour) {
    if (texture == nullptr || text == nullptr) return;
    int32_t width = texture->width;
    int32_t height = texture->height;
    int32_t penX = x;
    int32_t penY = y;
    for (; *text != 0; ++text) {
        if (Code(*text) == '\n') {
            penX = x;
            penY += DEBUG_GLYPH_HEIGHT;
            continue;
        }
        // Only glyphs that fit the texture whole are written, but the pen moves on regardless.
        // Text starting at x -4 loses its first glyph and shows the second at 4.
        if (penX >= 0 && penY >= 0 && penX + DEBUG_GLYPH_WIDTH <= width && penY + DEBUG_GLYPH_HEIGHT <= height) {
            DebugText_BlitGlyph(Code(*text), clearColour, setColour, texture, penX, penY);
        }
        penX += DEBUG_GLYPH_WIDTH;
    }
}

}  // namespace

const uint8_t* DebugText_GetFontBitmap() { return kFont.bytes; }

// Characters 33 to 127 give glyphs 1 to 95, and everything else, the space included, gives the
// solid glyph. Callers that want a blank for a space must handle it themselves.
int32_t DebugText_GlyphIndex(uint32_t character) {
    return character >= 33 && character <= 127 ? static_cast<int32_t>(character - 32) : DEBUG_GLYPH_SOLID;
}

// 'A' (65) is glyph 33, at column 1 and row 2: left 0.0625, right 0.125, top 0.25, bottom 0.375,
// and the result is 3. The divisor is the texture's 128 rows, not the bitmap's 96.
int32_t DebugText_GlyphCoords(uint32_t character, float* left, float* top, float* right, float* bottom) {
    int32_t g = DebugText_GlyphIndex(character);
    int32_t column = g % 16;
    int32_t row = g / 16;
    *left = static_cast<float>(column * 8) / 128.0f;
    *right = static_cast<float>((column + 1) * 8) / 128.0f;
    *top = static_cast<float>(row * 16) / 128.0f;
    *bottom = static_cast<float>((row + 1) * 16) / 128.0f;
    return row + 1;
}

// Writes 32-bit pixels from the top row down, while the bitmap is stored bottom-up. The output
// pointer moves in bytes because the stride is given in bytes.
void DebugText_ExpandFont(int32_t rows, int32_t firstColumn, int32_t firstRow, int32_t width, uint32_t* pixels,
                          int32_t strideBytes, uint32_t setValue, uint32_t clearValue) {
    uint8_t* out = reinterpret_cast<uint8_t*>(pixels);
    for (int32_t r = 0; r < rows; ++r, out += strideBytes) {
        uint32_t* row = reinterpret_cast<uint32_t*>(out);
        int32_t y = firstRow + r;
        for (int32_t i = 0; i < width; ++i) {
            int32_t column = firstColumn + i;
            bool set = false;
            // Outside the bitmap reads as clear.
            if (y >= 0 && y < DEBUG_FONT_HEIGHT && column >= 0 && column < DEBUG_FONT_WIDTH) {
                // Row y 0 reads the last stored row. The leftmost pixel is the top bit, so column
                // 10 is bit 5 of byte 1.
                uint8_t byte = kFont.bytes[(DEBUG_FONT_HEIGHT - 1 - y) * DEBUG_FONT_ROW_BYTES + column / 8];
                set = (byte >> (7 - column % 8)) & 1;
            }
            row[i] = set ? setValue : clearValue;
        }
    }
}

// One cell is added before rounding up, so a tab moves the pen at least about a glyph's width.
// Stops are measured from the line's start, so columns line up between lines that share an x.
float DebugText_TabStop(float pen, float lineX) {
    int32_t offset = static_cast<int32_t>(pen + kGlyphW - lineX + 0.5f);
    offset = (offset + DEBUG_TEXT_TAB - 1) / DEBUG_TEXT_TAB * DEBUG_TEXT_TAB;
    return lineX + static_cast<float>(offset);
}

int32_t DebugText_Draw(const char* text, uint32_t colour, float x, float y, float z, uint32_t background,
                       const float* matrix, MATERIAL* material, uint32_t flags) {
    return Draw(text, colour, x, y, z, background, matrix, material, flags);
}

int32_t DebugText_DrawWide(const char16_t* text, uint32_t colour, float x, float y, float z, uint32_t background,
                           const float* matrix, MATERIAL* material, uint32_t flags) {
    return Draw(text, colour, x, y, z, background, matrix, material, flags);
}

int32_t DebugText_DrawInView(CAMERA_VIEW* view, const char* text, float x, float y, float z, uint32_t colour,
                             uint32_t background, const float* matrix) {
    return DrawInView(view, text, x, y, z, colour, background, matrix);
}

int32_t DebugText_DrawWideInView(CAMERA_VIEW* view, const char16_t* text, float x, float y, float z,
                                 uint32_t colour, uint32_t background, const float* matrix) {
    return DrawInView(view, text, x, y, z, colour, background, matrix);
}

void DebugText_BlitGlyph(uint32_t character, uint32_t clearColour, uint32_t setColour, TEXTURE_RECORD* texture,
                         int32_t x, int32_t y) {
    // Negative positions must stop here, since they are cast to unsigned below. Blit checks the
    // right and bottom edges before it calls.
    if (texture == nullptr || x < 0 || y < 0) return;
    uint32_t cell[DEBUG_GLYPH_WIDTH * DEBUG_GLYPH_HEIGHT];
    int32_t g = DebugText_GlyphIndex(character);
    // DebugText_GlyphIndex gives the solid glyph for a space, so glyph 0 is chosen by hand.
    if (character == ' ') g = 0;
    DebugText_ExpandFont(DEBUG_GLYPH_HEIGHT, (g % 16) * DEBUG_GLYPH_WIDTH, (g / 16) * DEBUG_GLYPH_HEIGHT,
                         DEBUG_GLYPH_WIDTH, cell, DEBUG_GLYPH_WIDTH * 4, setColour, clearColour);
    Texture_WriteRect(texture, 0, 0, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0, DEBUG_GLYPH_WIDTH,
                      DEBUG_GLYPH_HEIGHT, 1, cell, DEBUG_GLYPH_WIDTH * 4, sizeof(cell), 0, 0, nullptr);
    // The upload is requested for each glyph, so a single glyph can be written without a further
    // call.
    Texture_RequestUpload(texture);
}

void DebugText_Blit(TEXTURE_RECORD* texture, const char* text, int32_t x, int32_t y, uint32_t setColour,
                    uint32_t clearColour) {
    Blit(texture, text, x, y, setColour, clearColour);
}

// Each 16-bit unit is taken as a character, so one stored as a surrogate pair shows as two solid
// cells.
void DebugText_BlitWide(TEXTURE_RECORD* texture, const char16_t* text, int32_t x, int32_t y, uint32_t setColour,
                        uint32_t clearColour) {
    Blit(texture, text, x, y, setColour, clearColour);
}
