// Debug text: diagnostic labels and read-outs drawn with the built-in 8 x 16 font of the
// printable ASCII characters, as textured quads through the immediate-mode primitives or written
// straight into a texture's pixels. Colours are A8R8G8B8.
#pragma once

#include <cstdint>

struct TEXTURE_RECORD;
struct MATERIAL;
struct CAMERA_VIEW;

enum : int32_t {
    DEBUG_FONT_WIDTH = 128,   // pixels of the font bitmap
    DEBUG_FONT_HEIGHT = 96,
    DEBUG_FONT_ROW_BYTES = 16,
    DEBUG_GLYPH_WIDTH = 8,
    DEBUG_GLYPH_HEIGHT = 16,
    DEBUG_GLYPH_COUNT = 96,
    DEBUG_GLYPH_SOLID = 95,   // drawn for characters the font lacks
    DEBUG_TEXT_TAB = 64,      // tab stops, pixels
};

// DebugText_Draw flags.
enum : uint32_t {
    DEBUG_TEXT_DEPTH = 0x1,       // depth writes and a less-equal depth test
    DEBUG_TEXT_BACK_DEEPER = 0x2, // the background box lies 1.0 further away than the text
    DEBUG_TEXT_BACK_MARGIN = 0x4, // the background box reaches 8 pixels past each end of a line
};

// The 1-bit font bitmap: 96 rows of 16 bytes, stored bottom-up, most significant bit leftmost.
const uint8_t* DebugText_GetFontBitmap();
// Glyph of a character: 33-127 give character - 32, everything else (space, tab and line feed
// aside, which draw no glyph) the solid glyph.
int32_t DebugText_GlyphIndex(uint32_t character);
// Texture coordinates of the character's glyph in the 128 x 128 font texture; returns the glyph
// row + 1.
int32_t DebugText_GlyphCoords(uint32_t character, float* left, float* top, float* right, float* bottom);
// Expands a rectangle of the font bitmap (top-down coordinates) into 32-bit pixels.
void DebugText_ExpandFont(int32_t rows, int32_t firstColumn, int32_t firstRow, int32_t width, uint32_t* pixels,
                          int32_t strideBytes, uint32_t setValue, uint32_t clearValue);
// Pen position after a tab at pen x for a line that starts at lineX.
float DebugText_TabStop(float pen, float lineX);

// Draws the text as quads (world matrix: 16 floats, rows of a row-vector transform; null for
// none; material null for the built-in font material). Returns the vertex count written.
int32_t DebugText_Draw(const char* text, uint32_t colour, float x, float y, float z, uint32_t background,
                       const float* matrix, MATERIAL* material, uint32_t flags);
int32_t DebugText_DrawWide(const char16_t* text, uint32_t colour, float x, float y, float z, uint32_t background,
                           const float* matrix, MATERIAL* material, uint32_t flags);

// The same with the view current in the open frame slot for the call (flags 7, the font
// material); the slot's view is current again afterwards.
int32_t DebugText_DrawInView(CAMERA_VIEW* view, const char* text, float x, float y, float z, uint32_t colour,
                             uint32_t background, const float* matrix);
int32_t DebugText_DrawWideInView(CAMERA_VIEW* view, const char16_t* text, float x, float y, float z,
                                 uint32_t colour, uint32_t background, const float* matrix);

// Software drawing into a texture's first level: cells that would cross the texture's edge are
// left out, the pen still moves on.
void DebugText_BlitGlyph(uint32_t character, uint32_t clearColour, uint32_t setColour, TEXTURE_RECORD* texture,
                         int32_t x, int32_t y);
void DebugText_Blit(TEXTURE_RECORD* texture, const char* text, int32_t x, int32_t y, uint32_t setColour,
                    uint32_t clearColour);
void DebugText_BlitWide(TEXTURE_RECORD* texture, const char16_t* text, int32_t x, int32_t y, uint32_t setColour,
                        uint32_t clearColour);
