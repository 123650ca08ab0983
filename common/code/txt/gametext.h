// Text objects: where a text goes (pen, bounding rectangle, transform), how it looks (font,
// colour, drop shadow, alignment, wrapping, the smallest squeeze, case mode) and its token
// delimiter. Text reaches one through a ZQTEXT_STRINGBUFFER, which on every flush converts the
// characters to the case mode, lays them out (one line with squeeze and ellipsis, or wrapped lines
// with alignment) and draws them run by run. GAMETEXT adds the game's inline tokens between bars:
// colours, case switches, and button and icon glyphs drawn inline.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "core/strbuf.h"

struct FONT2;
struct TEXT_BOX;

class ZQTEXT2 {
public:
    ZQTEXT2();
    virtual ~ZQTEXT2();
    // Moves the pen by a token's width; 1 when the token is known. The base knows none.
    virtual int32_t HandleToken(int32_t draw, NAME_HASH token, float scale, float spacing);

    ZQTEXT2(const ZQTEXT2&) = delete;
    ZQTEXT2& operator=(const ZQTEXT2&) = delete;

    uint32_t unset[3];
    float pen[4];
    MATRIX4 transform;
    float left, right, top, bottom;
    uint32_t colour;
    int32_t alignment;  // 0 left, 1 right, 2 centre, 3 justify
    int32_t wrap;
    float minSqueeze;
    float shadowOffset[4];
    uint32_t shadowColour;
    int32_t style;     // 1: a drop shadow under each run
    int32_t caseMode;  // 0 as is, 1 upper, 2 lower
    FONT2* font;
    char16_t tokenChar;
    int32_t measureOnly;
};

class GAMETEXT : public ZQTEXT2 {
public:
    GAMETEXT();
    int32_t HandleToken(int32_t draw, NAME_HASH token, float scale, float spacing) override;

    int32_t printMode;    // 1: the second print routine (cells that draw themselves ask for it)
    int32_t outlineMode;  // 1: the glyphs get an outline
    int32_t savedCase;
    uint32_t savedColour;
};

class ZQTEXT_STRINGBUFFER : public ZQSTRINGBUFFER {
public:
    ZQTEXT_STRINGBUFFER(ZQTEXT2* target, char16_t* area, int32_t capacity);
    ~ZQTEXT_STRINGBUFFER() override;  // flushes what is left
    void Flush() override;            // TextBuffer_Flush

    ZQTEXT2* target;
};

enum : uint32_t { TEXT_BUFFER_CHARS = 2048 };

void TextBuffer_Construct(ZQTEXT_STRINGBUFFER* buffer, ZQTEXT2* target, char16_t* area, int32_t capacity);
void TextBuffer_Flush(ZQTEXT_STRINGBUFFER* buffer);

// ---- Layout (the steps of a flush) ----
float TextLayout_Measure(ZQTEXT2* text, const char16_t* chars, int32_t n, int32_t* spaces);
// The height of one line in the text's font (0 without a font).
float TextLayout_LineHeight(const ZQTEXT2* text);
float TextLayout_DrawLine(ZQTEXT2* text, const char16_t* chars, int32_t n, float scale, float spacing);
void TextLayout_DrawRun(ZQTEXT2* text, const char16_t* chars, int32_t n, float scale, float spacing, uint32_t colour,
                        const float* at);
float TextLayout_PlaceLine(ZQTEXT2* text, const char16_t* chars, int32_t n, float width, float available,
                           int32_t spaces);
void TextLayout_SingleLine(ZQTEXT2* text, char16_t* chars, int32_t length, int32_t capacity);
void TextLayout_Wrapped(ZQTEXT2* text, const char16_t* chars, int32_t length);
// The case conversion of a flush (mode 1 upper, 2 lower), in place.
void Text_ApplyCaseMode(char16_t* chars, int32_t n, int32_t caseMode);

// ---- Text boxes and font styles ----
struct TEXT_HANDLE;
// Resolves the handle into a buffer of TEXT_BUFFER_CHARS characters and prints it with the
// object's settings (the rest of a longer text is cut); a null object or handle prints nothing.
void GameText_SetFromHandle(GAMETEXT* text, const TEXT_HANDLE* handle);
void GameText_ApplyTextBox(ZQTEXT2* text, const TEXT_BOX* box);
void GameText_ApplyFontWidth(ZQTEXT2* text, uint32_t fontId, float width);
void GameText_SetFont(ZQTEXT2* text, FONT2* font);
void GameText_SetStyle(ZQTEXT2* text, int32_t style);
void GameText_SetShadowOffset(ZQTEXT2* text, const float* offset);
void GameText_SetWrap(ZQTEXT2* text, int32_t wrap);
float GameText_GetFontScale(const ZQTEXT2* text);

// ---- Glyphs ----
struct GAME_GLYPH {
    NAME_HASH token;
    NAME_HASH texture;  // 0: measured only
    NAME_HASH package;
    float uv[4];        // left, top, right, bottom
    float offsetX;      // in glyph heights
    float offsetY;
    float size;
    int32_t textColour;  // 1: the text colour; 0: white with the text's alpha
    GAME_GLYPH* next;
};
static_assert(sizeof(GAME_GLYPH) == 48);
static_assert(offsetof(GAME_GLYPH, next) == 44);

typedef NAME_HASH (*GAME_GLYPH_ALIAS_FN)(NAME_HASH token, int32_t argument);
struct GAME_GLYPH_ALIAS {
    NAME_HASH token;
    GAME_GLYPH_ALIAS_FN replace;
    int32_t argument;
    GAME_GLYPH_ALIAS* next;
};
static_assert(sizeof(GAME_GLYPH_ALIAS) == 16);

enum : uint32_t {
    GAME_GLYPH_SET_A = 109,
    GAME_GLYPH_SET_D = 89,
    GAME_GLYPH_ALIASES = 67,
    FONT_STYLE_COUNT = 56,
};

int32_t GameText_HandleToken(GAMETEXT* text, int32_t draw, NAME_HASH token, float scale, float spacing);
float GameText_DrawGlyph(void* texture, const GAME_GLYPH* glyph, const float* pen, const MATRIX4* transform,
                         float scale, float glyphHeight, uint32_t colour);
void GameGlyph_Push(GAME_GLYPH* glyph);
void GameGlyph_PushAlias(GAME_GLYPH_ALIAS* alias);
void GameGlyph_Init();
void GameGlyph_SelectSetA();
void GameGlyph_SelectSetB();
void GameGlyph_SelectSetC();
void GameGlyph_LinkSetD();
void GameGlyph_LinkAliases();
void GameGlyph_LinkDefaults();
void GameGlyph_Reset();
const GAME_GLYPH* GameGlyph_Find(NAME_HASH token);
// The controller configuration row the aliases ask for their glyphs.
void GameGlyph_SetProvider(int32_t row);
int32_t GameGlyph_GetProvider();
// Where the aliases find a glyph: the name hash of the button that a controller binds to an action
// (or of the stick bound to a stick action), 0 none. The program installs the pads' prompt queries;
// without them every alias keeps its token.
typedef NAME_HASH (*GAME_GLYPH_QUERY)(int32_t controller, int32_t index);
void GameGlyph_SetQueries(GAME_GLYPH_QUERY action, GAME_GLYPH_QUERY direction);
NAME_HASH GameGlyph_ActionGlyph(NAME_HASH token, int32_t index);
NAME_HASH GameGlyph_DirectionGlyph(NAME_HASH token, int32_t index);

// ---- Font styles ----
struct FONT_STYLE {
    uint32_t word0;
    uint32_t fontId;
    NAME_HASH resource;
    float lineHeight;
    float ascent;
    float descent;
    float glyphHeight;
    FONT2* font;
    uint32_t word8;
    float scale;
    float baselineShift;
    uint32_t word11;
};
static_assert(sizeof(FONT_STYLE) == 48);
static_assert(offsetof(FONT_STYLE, font) == 28);
static_assert(offsetof(FONT_STYLE, scale) == 36);

constexpr NAME_HASH FONT_PACKAGE = 0xE601E566u;  // FONT: the fonts.iff context
// Beside the eight families "font_0" to "font_7" of seven sizes each, the small headline face
// is a font resource of its own in that context.
constexpr const char* FONT_SMALL_RESOURCE = "font_small";

void FontStyle_Refresh();
FONT_STYLE* FontStyle_Get(int32_t index);
FONT_STYLE* FontStyle_Find(uint32_t fontId);
float FontStyle_GetLineHeight(uint32_t fontId);
float FontStyle_GetAscent(uint32_t fontId);
float FontStyle_GetGlyphHeight(uint32_t fontId);
FONT2* FontStyle_GetFont(uint32_t fontId);
void GameText_SetFontStyle(ZQTEXT2* text, uint32_t fontId);
void GameText_SetFontRecord(ZQTEXT2* text, const FONT_STYLE* style);
// The font record at index of a loaded font model, or null.
FONT2* FontGlyph_Get(void* fontModel, int32_t index);
