// Text boxes: the parameter block with which menus, lists, painters and overlays measure or print
// one text (font, position, colours of the text, its shadow and outline, alignment, clip and a
// truncation rule). A box is turned into the game text object's render parameters and the game
// text object lays the string out. Text handles are first resolved into one shared buffer of
// 2,048 characters. "|" delimits glyph tokens inside texts; truncation never cuts one in half.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/maths.h"

enum : int32_t {
    TEXTBOX_ALIGN_LEFT = 1,      // 0 is left as well
    TEXTBOX_ALIGN_RIGHT = 2,
    TEXTBOX_ALIGN_CENTRE = 3,
    TEXTBOX_ALIGN_LEFT_SPAN = 4,  // the same three with the clip span already worked out
    TEXTBOX_ALIGN_RIGHT_SPAN = 5,
    TEXTBOX_ALIGN_CENTRE_SPAN = 6,
    TEXTBOX_VALIGN_BASELINE = 2,  // the position's y is the baseline
    TEXTBOX_TRUNCATE_NONE = 0,
    TEXTBOX_TRUNCATE_ELLIPSIS = 1,  // cut and end with "..."
    TEXTBOX_TRUNCATE_CUT = 2,       // cut without a suffix
    TEXTBOX_SPAN_LIMIT = 16383,     // wider spans are taken as this
    TEXTBOX_FAR_EDGE = 8192,        // the edge of a span that was not given
    TEXT_SHARED_BUFFER_CHARS = 2048,
};

struct TEXT_BOX {
    uint32_t fontId;  // 0: no font, every measurement gives 0
    uint32_t reserved[3];
    float position[4];  // x, y, z, w (w 0)
    uint32_t colour;
    float lineHeight;
    uint32_t effect;  // effect word and value go to the renderer unchanged
    float effectValue;
    uint32_t style;
    uint32_t shadowColour;
    float shadowOffset[4];
    uint32_t outlineColour;
    float outlineOffset[4];
    const MATRIX4* aux;  // the text's transform, or null
    int32_t align;
    int32_t valign;
    int16_t clip[4];  // left, right, top, bottom
    int32_t truncateMode;
    float truncateWidth;
};
static_assert(sizeof(TEXT_BOX) == 120);
static_assert(offsetof(TEXT_BOX, position) == 16);
static_assert(offsetof(TEXT_BOX, colour) == 32);
static_assert(offsetof(TEXT_BOX, shadowColour) == 52);
static_assert(offsetof(TEXT_BOX, outlineColour) == 72);
static_assert(offsetof(TEXT_BOX, aux) == 92);
static_assert(offsetof(TEXT_BOX, align) == 96);
static_assert(offsetof(TEXT_BOX, clip) == 104);
static_assert(offsetof(TEXT_BOX, truncateMode) == 112);

// The game text object's render parameters as a box gives them: alignment resolved into a clip
// span (whole pixels), the rest copied.
struct TEXT_RENDER_STATE {
    uint32_t fontId;
    float position[4];
    uint32_t colour;
    float lineHeight;
    uint32_t effect;
    float effectValue;
    uint32_t style;
    uint32_t shadowColour;
    float shadowOffset[4];
    uint32_t outlineColour;
    float outlineOffset[4];
    const MATRIX4* aux;
    int32_t align;   // 1 left, 2 right, 3 centre about x; 4, 5, 6 within left..right
    int32_t valign;  // 1: the second print routine (wrapped lines)
    int32_t left, right, top, bottom;
};

void TextBox_Init(TEXT_BOX* box);
void TextBox_SetFont(TEXT_BOX* box, uint32_t fontId);
void TextBox_SetLineHeight(TEXT_BOX* box, float height);
void TextBox_SetPosition(TEXT_BOX* box, float x, float y, float z);
void TextBox_SetPositionVector(TEXT_BOX* box, float x, float y, float z, float w);
void TextBox_SetX(TEXT_BOX* box, float x);
void TextBox_SetY(TEXT_BOX* box, float y);
void TextBox_SetZ(TEXT_BOX* box, float z);
float TextBox_GetX(const TEXT_BOX* box);
float TextBox_GetY(const TEXT_BOX* box);
float TextBox_GetZ(const TEXT_BOX* box);
void TextBox_SetColour(TEXT_BOX* box, uint32_t colour);
void TextBox_SetShadowColour(TEXT_BOX* box, uint32_t colour);
void TextBox_SetShadowOffset(TEXT_BOX* box, float x, float y, float z, float w);
void TextBox_SetOutlineColour(TEXT_BOX* box, uint32_t colour);
void TextBox_SetOutlineOffset(TEXT_BOX* box, float x, float y, float z, float w);
void TextBox_SetEffect(TEXT_BOX* box, uint32_t effect);
void TextBox_SetEffectValue(TEXT_BOX* box, float value);
void TextBox_SetStyleFlags(TEXT_BOX* box, uint32_t style);
void TextBox_SetAux(TEXT_BOX* box, const MATRIX4* matrix);
void TextBox_SetAlign(TEXT_BOX* box, int32_t align);
void TextBox_SetVAlign(TEXT_BOX* box, int32_t valign);
// The clip; the position is then moved into it (x into left..right, y into top..bottom).
void TextBox_SetClip(TEXT_BOX* box, int32_t left, int32_t right, int32_t top, int32_t bottom);
void TextBox_SetTruncation(TEXT_BOX* box, int32_t mode, float width);

// The render parameters for a span width (above 16,383 taken as 16,383).
void TextBox_ToRenderState(const TEXT_BOX* box, float spanWidth, TEXT_RENDER_STATE* out);

// A game text object set up from the box's render parameters for the span (pen at the top left
// of its limits).
class GAMETEXT;
void TextBox_ApplyToText(const TEXT_BOX* box, float spanWidth, GAMETEXT* text);

// The text in the shared buffer (valid until the next resolve); with a box in truncation mode 1
// or 2 it is cut to the box's truncation width.
const char16_t* Text_Resolve(const TEXT_BOX* box, TEXT_HANDLE text);

int32_t TextBox_MeasureString(const TEXT_BOX* box, const char16_t* text);
int32_t TextBox_MeasureHandle(const TEXT_BOX* box, TEXT_HANDLE text);
float TextBox_MeasureStringHeight(const TEXT_BOX* box, const char16_t* text);
float TextBox_MeasureHandleHeight(const TEXT_BOX* box, TEXT_HANDLE text);
// Widths with no box: the font alone over a clip of 0 to 8,191 both ways.
float Text_MeasureStringWidth(const char16_t* text, uint32_t fontId);
float Text_MeasureHandleWidth(TEXT_HANDLE text, uint32_t fontId);

void TextBox_DrawString(const TEXT_BOX* box, const char16_t* text);
void TextBox_DrawHandle(const TEXT_BOX* box, TEXT_HANDLE text);
void TextBox_DrawStringWrapped(const TEXT_BOX* box, const char16_t* text, float width);
void TextBox_DrawHandleWrapped(const TEXT_BOX* box, TEXT_HANDLE text, float width);
// As above with the render parameters' vertical alignment 1.
void TextBox_DrawStringAlt(const TEXT_BOX* box, const char16_t* text);
void TextBox_DrawHandleAlt(const TEXT_BOX* box, TEXT_HANDLE text);
void TextBox_DrawHandleAltWrapped(const TEXT_BOX* box, TEXT_HANDLE text, float width);
// A localised text by id, formatted into the box and printed.
void TextBox_DrawTextId(const TEXT_BOX* box, uint32_t textId);

// Shortens the string (its `length` characters and a terminator) in place until it fits the
// truncation width, ending it with the suffix (null: none). A glyph token is never cut: a cut that
// falls inside one drops the whole token. The result never grows past the string's own length.
void TextBox_TruncateString(const TEXT_BOX* box, char16_t* text, int32_t length, const char16_t* suffix);

// The font table's height, baseline and third metric; 0 for a font that is not in the table.
float Text_GetFontHeight(uint32_t fontId);
float Text_GetFontBaseline(uint32_t fontId);
float Text_GetFontBaseline2(uint32_t fontId);
float Text_GetFontMetric3(uint32_t fontId);

// The menu engine's one shared text box.
TEXT_BOX* Menu_GetSharedTextBox();
