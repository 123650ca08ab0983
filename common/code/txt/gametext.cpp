/*
 * Lays out and draws game text. A string buffer gathers characters, and its flush applies the case
 * mode and hands them to the single-line or the wrapped layout, which measures, fits and draws
 * them at the text's pen. Names between two delimiters are hashed as tokens that change colour or
 * case, or place a picture found through the linked lists in g_glyphs. The same state holds the
 * font styles, whose font pointers stay null until FontStyle_Refresh has found the loaded fonts.
 * GameGlyph_Init links the glyph lists and must come before text that uses picture tokens.
 */
#include "common/code/txt/gametext.h"

#include <cstdio>
#include <cstring>

#include "common/code/menus/textbox.h"
#include "common/code/txt/texthandle.h"
#include "gfx/cmdlist.h"
#include "gfx/debugtext.h"
#include "gfx/font2.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/skeleton.h"
#include "zqresource/resource.h"

namespace {

// Tokens are compared by hash. Those from kYellow to kMakeUppercase are case labels of one switch,
// so their values must stay distinct.
constexpr NAME_HASH kYellow = 0x20FC2B19u;
constexpr NAME_HASH kGreen = 0x27CE2C91u;
constexpr NAME_HASH kRed = 0x6CC61D05u;
constexpr NAME_HASH kRestoreColour = 0x35223C9Au;
constexpr NAME_HASH kNoCase = 0x2B5C585Bu;
constexpr NAME_HASH kRestoreCase = 0xBFEFDAD6u;
constexpr NAME_HASH kFlash = 0x589A9DB3u;
constexpr NAME_HASH kMakeUppercase = 0xD5BB7F45u;
constexpr NAME_HASH kDiffuse = Hash_NarrowConst("Diffuse");
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr NAME_HASH kGlobalPackage = 0x18FD4C05u;
constexpr NAME_HASH kSetBTexture = 0xBE8D1F42u;
constexpr NAME_HASH kSetCTexture = 0xDDEE333Du;
constexpr NAME_HASH kIconPackage = 0x48181338u;

// A text box's alignments to the text's, its style words to shadow styles.
constexpr int32_t kBoxAlignment[8] = {0, 0, 1, 2, 0, 1, 2, 0};
// All zero, so applying a text box turns wrapping off; a caller that wants wrapped lines calls
// GameText_SetWrap afterwards.
constexpr int32_t kBoxWrap[8] = {0, 0, 0, 0, 0, 0, 0, 0};
// Box styles 1 and 2 both give the drop shadow; the others draw plain text.
constexpr int32_t kBoxStyle[5] = {0, 1, 1, 0, 0};
static_assert(sizeof(kBoxAlignment) / sizeof(kBoxAlignment[0]) == 8);
static_assert(sizeof(kBoxStyle) / sizeof(kBoxStyle[0]) == 5);

// Font ids other parts of the game name, first; the rest of the table follows the same pattern.
constexpr uint32_t kNamedFontIds[6] = {0xF57C40A5u, 0x24A23C1Cu, 0x54C8C893u, 0x91EBFA7Cu, 0x50B42F9Bu, 0x583A4659u};
// The list styles' fonts and the long-label pop-up's, each at a size that fits its rows; the
// default text font (scene fields, popups and lists without their own) and the popup items' font;
// the VIP shot chart's marks, small enough for a half court of marks; the message bar's.
struct PLACED_FONT_ID {
    int32_t index;
    uint32_t fontId;
};
constexpr PLACED_FONT_ID kListFontIds[] = {
    {9, 0x362E625Fu}, {10, 0x3E84FA78u}, {11, 0x96863E65u}, {12, 0xBE6F2C47u}, {16, 0x9016DAA9u},
    {17, 0x5F578240u}, {18, 0xB6342775u}, {15, 0x86EDCC86u}, {19, 0xA67DB545u},
};
// The small headline font long franchise headlines switch to: a narrow face of its own, so a
// headline that wraps too deep in the panel's font fits in fewer, shorter lines.
constexpr int32_t kSmallHeadlineStyle = 13;
// The title page's prompt font reads from across the room: a regular face at 28 pixels. Its named
// id moves there from the small size it was listed at, which keeps the legal notice under a name of
// its own ("FONTSTYLE_01").
constexpr uint32_t kTitlePromptFontId = 0x24A23C1Cu;
// Family 4, size step 5, which is style 33 with a scale of 0.25 + 5 * 0.125 = 0.875.
constexpr int32_t kTitlePromptStyle = 4 * 7 + 5;
constexpr uint32_t kSmallHeadlineFontId = 0x53BBB018u;
constexpr float kSmallHeadlineScale = 0.625f;

// Glyph tables, list heads and font styles in one static block. The lists run through the records'
// own next fields, so a record can sit in only one place at a time. The flags built, tablesMade
// and stylesMade keep the setup steps from running twice.
struct GLYPH_STATE {
    GAME_GLYPH setA[GAME_GLYPH_SET_A];
    GAME_GLYPH setB[GAME_GLYPH_SET_A];
    GAME_GLYPH setC[GAME_GLYPH_SET_A];
    GAME_GLYPH setD[GAME_GLYPH_SET_D];
    GAME_GLYPH_ALIAS aliases[GAME_GLYPH_ALIASES];
    GAME_GLYPH* list;
    GAME_GLYPH_ALIAS* aliasList;
    int32_t built;
    int32_t tablesMade;
    int32_t provider;
    FONT_STYLE styles[FONT_STYLE_COUNT];
    int32_t stylesMade;
};
GLYPH_STATE g_glyphs = {};

NAME_HASH NameHash(const char* format, int32_t n)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, n);
    return Hash_Narrow(name);
}

void MakeTables()
{
    GLYPH_STATE& s = g_glyphs;
    if (s.tablesMade) return;
    s.tablesMade = 1;
    const NAME_HASH buttonIcons = Hash_NarrowConst("buttonicons");
    for (int32_t i = 0; i < static_cast<int32_t>(GAME_GLYPH_SET_A); ++i) {
        // Cells of a four by four sheet: i = 6 gives u 0.5 and v 0.25. The row wraps, so an index
        // of 16 would use cell 0 again.
        const float u = static_cast<float>(i % 4) * 0.25f, v = static_cast<float>((i / 4) % 4) * 0.25f;
        GAME_GLYPH g = {NameHash("BUTTON_%03d", i), buttonIcons, kGlobalPackage, {u, v, u + 0.25f, v + 0.25f},
                        0.0f, -0.132f, 1.5f, 0, nullptr};
        s.setA[i] = g;
        // Sets B and C copy set A's tokens and change only the texture, so the same text shows
        // other button pictures once another set is selected.
        g.texture = kSetBTexture;
        s.setB[i] = g;
        g.texture = kSetCTexture;
        s.setC[i] = g;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(GAME_GLYPH_SET_D); ++i) {
        s.setD[i] = {NameHash("ICON_%02d", i), NameHash("icon_%02d", i), kIconPackage, {0.0f, 0.0f, 1.0f, 1.0f},
                     0.0f, -0.3f, 3.0f, 0, nullptr};
    }
    // Aliases hold a function and its argument instead of a picture, so the glyph is chosen when
    // the token is met and follows the current provider.
    for (int32_t i = 0; i < 65; ++i) s.aliases[i] = {NameHash("ACTION_%02d", i), GameGlyph_ActionGlyph, i, nullptr};
    s.aliases[65] = {NameHash("DIRECTION_%d", 0), GameGlyph_DirectionGlyph, 0, nullptr};
    s.aliases[66] = {NameHash("DIRECTION_%d", 5), GameGlyph_DirectionGlyph, 5, nullptr};
}

// Links a table so that its last record comes first, in front of `rest`.
GAME_GLYPH* LinkTable(GAME_GLYPH* table, uint32_t count, GAME_GLYPH* rest)
{
    // Records 0, 1, 2 end up as 2, 1, 0, rest. Old next values are overwritten, which also takes
    // the table out of any list it was in.
    for (uint32_t i = 0; i < count; ++i) {
        table[i].next = rest;
        rest = &table[i];
    }
    return rest;
}

void MakeStyles()
{
    GLYPH_STATE& s = g_glyphs;
    if (s.stylesMade) return;
    s.stylesMade = 1;
    for (int32_t i = 0; i < static_cast<int32_t>(FONT_STYLE_COUNT); ++i) {
        FONT_STYLE& f = s.styles[i];
        f = FONT_STYLE{};
        f.fontId = i < 6 ? kNamedFontIds[i] : NameHash("FONTSTYLE_%02d", i);
        for (const PLACED_FONT_ID& p : kListFontIds) {
            if (p.index == i) f.fontId = p.fontId;
        }
        // The title prompt's id is listed at index 1, so that style is renamed first. The next
        // line then gives the id to style 33; in the other order style 33 would lose it again and
        // no style would carry it.
        if (f.fontId == kTitlePromptFontId) f.fontId = NameHash("FONTSTYLE_%02d", i);
        if (i == kTitlePromptStyle) f.fontId = kTitlePromptFontId;
        // Eight families of seven sizes each, scales 0.25 to 1.0.
        f.resource = NameHash("font_%d", i / 7);
        f.scale = 0.25f + 0.125f * static_cast<float>(i % 7);
        f.baselineShift = 0.0f;
        // Index 13 would otherwise be family 1 at scale 1.0; id, resource and scale are all
        // replaced.
        if (i == kSmallHeadlineStyle) {
            f.fontId = kSmallHeadlineFontId;
            f.resource = Hash_Narrow(FONT_SMALL_RESOURCE);
            f.scale = kSmallHeadlineScale;
        }
    }
}

float Abs(float x)
{
    return x < 0 ? -x : x;
}

float LineHeightOf(const ZQTEXT2* t)
{
    // The absolute value lets metric 3 add to the height even when it is stored as a negative
    // depth.
    return t->font ? Abs(Font2_GetMetric3(t->font)) + Font2_GetMetric2(t->font) : 0.0f;
}

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool IsBreak(char16_t c)
{
    // The terminator counts as a break, so a word or paragraph also ends at the end of the text.
    return c == u'\n' || c == u'\r' || c == 0;
}

// The closing delimiter of a token starting at i, or -1 when none follows with a character between.
int32_t TokenEnd(const ZQTEXT2* t, const char16_t* chars, int32_t n, int32_t i)
{
    if (t->tokenChar == 0 || chars[i] != t->tokenChar) return -1;
    // The search starts two places on, so a name has at least one character: for |A| at i it
    // returns i + 2.
    for (int32_t j = i + 2; j < n && chars[j] != 0; ++j) {
        if (chars[j] == t->tokenChar) return j;
    }
    return -1;
}

NAME_HASH TokenHash(const char16_t* chars, int32_t i, int32_t end)
{
    // Hashes only what lies between the delimiters: with i = 0 and end = 4 that is the three
    // characters from 1.
    return Hash_Wide(chars + i + 1, static_cast<uint32_t>(end - i - 1));
}

// The colour is kept in the font's materials, which all text in that font shares, so it has to be
// set again before each run.
void SetDiffuse(FONT2* font, uint32_t colour)
{
    if (font->smallMaterial != nullptr) Material_SetColor(font->smallMaterial, kDiffuse, colour);
    if (font->largeMaterial != nullptr) Material_SetColor(font->largeMaterial, kDiffuse, colour);
}

}  // namespace

// =============================================================================================
// Objects and buffers

ZQTEXT2::ZQTEXT2()
    : unset{}, pen{0, 0, 1, 1}, transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, left(0), right(0),
      top(0), bottom(0), colour(0xFFFFFFFFu), alignment(0), wrap(0), minSqueeze(0.0f), shadowOffset{0, 0, 0, 0},
      shadowColour(0xFF000000u), style(0), caseMode(0), font(nullptr), tokenChar(0), measureOnly(0)
{
}

ZQTEXT2::~ZQTEXT2() = default;

int32_t ZQTEXT2::HandleToken(int32_t, NAME_HASH, float, float)
{
    // Not handled: the layout skips the token's characters and puts the pen back, so the token
    // takes no room.
    return 0;
}

GAMETEXT::GAMETEXT() : printMode(0), outlineMode(0), savedCase(0), savedColour(0xFFFFFFFFu)
{
    tokenChar = u'|';
}

int32_t GAMETEXT::HandleToken(int32_t draw, NAME_HASH token, float scale, float spacing)
{
    return GameText_HandleToken(this, draw, token, scale, spacing);
}

ZQTEXT_STRINGBUFFER::ZQTEXT_STRINGBUFFER(ZQTEXT2* t, char16_t* area, int32_t capacity)
    : ZQSTRINGBUFFER(area, capacity), target(t)
{
}

ZQTEXT_STRINGBUFFER::~ZQTEXT_STRINGBUFFER()
{
    // Text still waiting is drawn when the buffer goes out of scope, so the target and the
    // character area must outlive it. After a flush the length is 0 and nothing is drawn twice.
    if (length > 0) TextBuffer_Flush(this);
}

void ZQTEXT_STRINGBUFFER::Flush()
{
    TextBuffer_Flush(this);
}

void TextBuffer_Construct(ZQTEXT_STRINGBUFFER* buffer, ZQTEXT2* target, char16_t* area, int32_t capacity)
{
    StringBuffer_ResetWide(buffer, area, capacity, 0);
    buffer->target = target;
    buffer->overflow = 0;
    if (capacity > 0) area[0] = 0;
}

// Changes case in place: mode 1 makes capitals, mode 2 small letters, any other value leaves the
// text alone. Both ranges lie 32 apart, as in 0xE9 to 0xC9.
void Text_ApplyCaseMode(char16_t* c, int32_t n, int32_t mode)
{
    for (int32_t i = 0; i < n; ++i) {
        const char16_t x = c[i];
        if (mode == 1) {
            // Latin-1 small letters; the division sign and y with diaeresis have no capital here.
            if ((x >= u'a' && x <= u'z') || (x >= 0xE0 && x <= 0xFE && x != 0xF7)) c[i] = static_cast<char16_t>(x - 32);
        } else if (mode == 2) {
            if ((x >= u'A' && x <= u'Z') || (x >= 0xC0 && x <= 0xDE && x != 0xD7)) c[i] = static_cast<char16_t>(x + 32);
        }
    }
}

void TextBuffer_Flush(ZQTEXT_STRINGBUFFER* buffer)
{
    ZQTEXT2* t = buffer->target;
    char16_t* chars = buffer->GetWide();
    if (t == nullptr || chars == nullptr || buffer->length <= 0) {
        buffer->length = 0;
        return;
    }
    // Leaves room for the terminator: a full buffer with length and capacity 100 is cut to 99
    // characters.
    int32_t n = buffer->length < buffer->capacity ? buffer->length : buffer->capacity - 1;
    chars[n] = 0;
    // The case is applied before the layout meets any token, so a case token takes effect from the
    // next flush.
    Text_ApplyCaseMode(chars, n, t->caseMode);
    if (t->font != nullptr) {
        if (t->wrap) {
            TextLayout_Wrapped(t, chars, n);
        } else {
            TextLayout_SingleLine(t, chars, n, buffer->capacity);
        }
    } else {
        // No font (fonts.iff missing, or a font refused as damaged): the debug font shows the text
        // as it stands, on one line at the pen, so a screen still says what it is.
        if (!t->measureOnly)
            DebugText_DrawWide(chars, t->colour, t->pen[0], t->pen[1], t->pen[2], 0, &t->transform.m[0][0], nullptr, 0);
        // The pen moves on even when only measuring, so a caller can read the width from it.
        t->pen[0] += static_cast<float>(DEBUG_GLYPH_WIDTH * n);
    }
    buffer->length = 0;
    chars[0] = 0;
}

// =============================================================================================
// Layout

float TextLayout_LineHeight(const ZQTEXT2* t)
{
    return LineHeightOf(t);
}

// Returns the width at scale 1 and counts the blanks outside tokens, which justified lines share
// their spare room between. Text between tokens is measured as whole runs.
float TextLayout_Measure(ZQTEXT2* t, const char16_t* chars, int32_t n, int32_t* spaces)
{
    float width = 0.0f;
    int32_t count = 0;
    int32_t run = 0;
    int32_t i = 0;
    for (; i < n && chars[i] != 0; ++i) {
        const int32_t end = TokenEnd(t, chars, n, i);
        if (end >= 0) {
            width += Font2_MeasureString(t->font, chars + run, i - run);
            const float saved[2] = {t->pen[0], t->pen[1]};
            // With draw 0 the token only moves the pen; that movement is its width, and the pen is
            // then put back so measuring does not shift the text.
            t->HandleToken(0, TokenHash(chars, i, end), 1.0f, 0.0f);
            width += t->pen[0] - saved[0];
            t->pen[0] = saved[0];
            t->pen[1] = saved[1];
            i = end;
            run = end + 1;
            continue;
        }
        if (IsSpace(chars[i])) ++count;
    }
    // Adds the text after the last token; when a token ends the line, run equals i and the length
    // is 0.
    width += Font2_MeasureString(t->font, chars + run, i - run);
    if (spaces != nullptr) *spaces = count;
    return width;
}

void TextLayout_DrawRun(ZQTEXT2* t, const char16_t* chars, int32_t n, float scale, float spacing, uint32_t colour,
                        const float* at)
{
    SetDiffuse(t->font, colour);
    MATRIX4 m = t->transform;
    // Squeezes the width only, leaving the height of the letters unchanged.
    for (int c = 0; c < 3; ++c) m.m[0][c] *= scale;
    float position[4] = {at[0], at[1], at[2], at[3]};
    // The matrix now shrinks x as well, so the start is enlarged to match: x 100 at scale 0.5
    // becomes 200 and lands on 100 again.
    if (scale != 0.0f) position[0] /= scale;
    const float fontScale = t->font->scale != 0.0f ? t->font->scale : 1.0f;
    // Spacing arrives in the text's units and is divided by both scales: 4 with a font scale of
    // 0.5 and no squeeze is passed as 8. A scale of 0 counts as 1 to avoid dividing by it.
    Font2_Draw(t->font, chars, n, position, &m, 0.0f, spacing / (fontScale * (scale != 0.0f ? scale : 1.0f)), 2);
}

// Draws one line from the pen in runs split at tokens and returns the height of its tallest part.
// It must run in order, since a token's colour change applies to the runs after it.
float TextLayout_DrawLine(ZQTEXT2* t, const char16_t* chars, int32_t n, float scale, float spacing)
{
    float height = LineHeightOf(t);
    auto run = [&](int32_t from, int32_t to) {
        if (to <= from) return;
        int32_t spaces = 0;
        for (int32_t k = from; k < to; ++k) spaces += IsSpace(chars[k]) ? 1 : 0;
        if (!t->measureOnly) {
            // The shadow goes first so that the text lies on top of it.
            if (t->style == 1) {
                const float shadow[4] = {t->pen[0] + t->shadowOffset[0], t->pen[1] + t->shadowOffset[1],
                                         t->pen[2] + t->shadowOffset[2], t->pen[3] + t->shadowOffset[3]};
                TextLayout_DrawRun(t, chars + from, to - from, scale, spacing, t->shadowColour, shadow);
            }
            TextLayout_DrawRun(t, chars + from, to - from, scale, spacing, t->colour, t->pen);
        }
        // Advances by the squeezed width plus the extra room per blank, matching what was drawn;
        // this also happens when only measuring.
        t->pen[0] += Font2_MeasureString(t->font, chars + from, to - from) * scale + spacing * static_cast<float>(spaces);
    };
    int32_t from = 0;
    int32_t i = 0;
    for (; i < n && chars[i] != 0; ++i) {
        const int32_t end = TokenEnd(t, chars, n, i);
        if (end < 0) continue;
        run(from, i);
        const float x = t->pen[0];
        // An unhandled token must leave no gap, so any movement it made is undone.
        if (!t->HandleToken(t->measureOnly ? 0 : 1, TokenHash(chars, i, end), scale, spacing)) t->pen[0] = x;
        // A token handler may switch the font, so the height is read again and the larger one
        // kept.
        const float h = LineHeightOf(t);
        if (h > height) height = h;
        i = end;
        from = end + 1;
    }
    run(from, i);
    return height;
}

float TextLayout_PlaceLine(ZQTEXT2* t, const char16_t* chars, int32_t n, float width, float available,
                           int32_t spaces)
{
    // Squeezes a line that is too wide but never stretches one: 150 available for a width of 200
    // gives 0.75, and 300 available gives 1.
    float scale = width > 0.0f ? available / width : 1.0f;
    if (scale > 1.0f) scale = 1.0f;
    float spacing = 0.0f;
    switch (t->alignment) {
    case 1: t->pen[0] = t->right - width * scale; break;
    // Centres between left and right, ignoring the pen's old x: edges 0 and 200 with a width of
    // 100 start at 50.
    case 2: t->pen[0] = (t->left + t->right - width * scale) / 2.0f; break;
    case 3:
        if (spaces > 0) {
            // Justified text shares the spare room between its blanks: 200 available, width 180
            // and 4 blanks add 5 to each. A line that is too wide gets 0 and is squeezed instead.
            spacing = (available - width) / static_cast<float>(spaces);
            if (spacing < 0.0f) spacing = 0.0f;
        }
        break;
    default: break;
    }
    return TextLayout_DrawLine(t, chars, n, scale, spacing);
}

void TextLayout_SingleLine(ZQTEXT2* t, char16_t* chars, int32_t length, int32_t capacity)
{
    const float available = t->right - t->pen[0];
    if (available <= 0.0f) return;
    int32_t spaces = 0;
    float width = TextLayout_Measure(t, chars, length, &spaces);
    // Measuring reports the natural width through the pen, before any squeezing or shortening.
    if (t->measureOnly) {
        t->pen[0] += width;
        return;
    }
    if (width <= 0.0f) return;
    const float fit = available / width < 1.0f ? available / width : 1.0f;
    // Below the smallest allowed squeeze the text is shortened and ends in three dots. With 100
    // available, a width of 250 and a limit of 0.5, the fit is 0.4, so it is cut until it is at
    // most 200 wide. A limit of 0 never shortens.
    if (t->minSqueeze > fit) {
        if (length < 3) {
            // Even a one-letter text becomes three dots and a terminator, so the area must hold at
            // least four characters.
            chars[0] = chars[1] = chars[2] = u'.';
            chars[3] = 0;
            length = 3;
        } else {
            // The dots and terminator take four places from e, so e may be at most capacity - 4.
            int32_t e = length - 1 < capacity - 4 ? length - 1 : capacity - 4;
            if (e < 0) e = 0;
            auto place = [&](int32_t at) {
                chars[at] = chars[at + 1] = chars[at + 2] = u'.';
                chars[at + 3] = 0;
                length = at + 3;
            };
            place(e);
            width = TextLayout_Measure(t, chars, length, &spaces);
            // Drops one character at a time from the end and measures again; at e = 0 only the
            // dots are left and the loop stops whatever their width.
            while (t->minSqueeze * width > available && e > 0) {
                place(--e);
                width = TextLayout_Measure(t, chars, length, &spaces);
            }
        }
        width = TextLayout_Measure(t, chars, length, &spaces);
    }
    // The shortened text may still be wider than the room, up to the allowed limit, and is
    // squeezed the rest of the way here.
    TextLayout_PlaceLine(t, chars, length, width, available, spaces);
}

void TextLayout_Wrapped(ZQTEXT2* t, const char16_t* chars, int32_t length)
{
    // The room is taken once, from the starting pen to the right edge, and serves for all lines.
    const float available = t->right - t->pen[0];
    if (available <= 0.0f || length <= 0) return;
    int32_t at = 0;
    while (at < length && chars[at] != 0) {
        // Take runs of blanks and the word after them while the line still fits.
        int32_t end = at;
        float width = 0.0f;
        int32_t spaces = 0;
        // The first word of a line is taken even when it is too wide, and PlaceLine squeezes it.
        // Without this the loop would never move past such a word.
        bool first = true;
        for (;;) {
            int32_t k = end;
            int32_t blanks = 0;
            while (k < length && IsSpace(chars[k])) {
                ++k;
                ++blanks;
            }
            int32_t w = k;
            while (w < length && !IsSpace(chars[w]) && !IsBreak(chars[w])) ++w;
            // No word follows, only a break or the end. An empty line takes its blanks; otherwise
            // the line ends after its last word and trailing blanks are left out.
            if (w == k) {
                end = first ? k : end;
                break;
            }
            int32_t wordSpaces = 0;
            // Measures from the start of the line each time, so blanks and tokens between the
            // words are counted.
            const float candidate = TextLayout_Measure(t, chars + at, w - at, &wordSpaces);
            if (!first && candidate >= available) break;
            end = w;
            width = candidate;
            spaces = wordSpaces;
            first = false;
            if (w >= length || IsBreak(chars[w])) break;
        }
        const bool paragraphEnd = end >= length || IsBreak(chars[end]);
        float placedWidth = width;
        // Claiming the full width makes scale 1 and spacing 0, so the last line of a justified
        // paragraph is not spread out.
        if (t->alignment == 3 && paragraphEnd) placedWidth = available;
        const float height = TextLayout_PlaceLine(t, chars + at, end - at, placedWidth, available, spaces);
        at = end;
        while (at < length && IsSpace(chars[at])) ++at;
        // Takes one break character per line, so two newlines in a row leave an empty line, which
        // still moves down by the font's line height.
        if (at < length && (chars[at] == u'\n' || chars[at] == u'\r')) ++at;
        t->pen[0] = t->left;
        t->pen[1] += height;
        // Tested after the move, so a line that starts at or above the bottom edge is drawn whole.
        if (t->pen[1] > t->bottom) break;
    }
}

// =============================================================================================
// Tokens and glyphs

int32_t GameText_HandleToken(GAMETEXT* t, int32_t draw, NAME_HASH token, float scale, float)
{
    switch (token) {
    // Only one colour is remembered, not a stack: yellow, then green, then restore gives yellow.
    case kYellow: t->savedColour = t->colour; t->colour = 0xFFFFFF00u; return 1;
    case kGreen: t->savedColour = t->colour; t->colour = 0xFF00FF00u; return 1;
    case kRed: t->savedColour = t->colour; t->colour = 0xFFFF0000u; return 1;
    case kRestoreColour: t->colour = t->savedColour; return 1;
    case kNoCase: t->savedCase = t->caseMode; t->caseMode = 0; return 1;
    case kRestoreCase: t->caseMode = t->savedCase; return 1;
    case kFlash:
        if (draw) {
            FRAME_SLOT* slot = Mesh_GetDrawContext();
            const uint32_t f = slot != nullptr ? static_cast<uint32_t>(slot->frame) : 0;
            // Cycles the colour with the frame number and keeps the alpha: frame 10 gives red 80,
            // green 20, blue 5.
            t->colour = (t->colour & 0xFF000000u) | (((f * 8) & 0xFF) << 16) | (((f * 2) & 0xFF) << 8) | ((f / 2) & 0xFF);
        }
        return 1;
    case kMakeUppercase: return 1;
    default: break;
    }
    // The search stops at the first alias and its result is not looked up as an alias again, so
    // aliases cannot chain or loop.
    for (GAME_GLYPH_ALIAS* a = g_glyphs.aliasList; a != nullptr; a = a->next) {
        if (a->token == token) {
            token = a->replace(token, a->argument);
            break;
        }
    }
    const GAME_GLYPH* g = GameGlyph_Find(token);
    // Returning 0 tells the layout the token is unknown, and it takes no room.
    if (g == nullptr || t->font == nullptr) return 0;
    // The picture's size follows the font's metric 4, so it grows and shrinks with the text around
    // it.
    const float height = g->size * Font2_GetMetric4(t->font);
    float width = height * scale;
    if (draw && !t->measureOnly && g->texture != 0) {
        ZQRESOURCE_GLOBAL* root = Resource_GetGlobal();
        void* texture = Resource_Query(root, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, g->package, g->texture, kTextureType,
                                                             nullptr, 0});
        // Not found under the glyph's own package, so the query is repeated with package 0.
        if (texture == nullptr) {
            texture = Resource_Query(root, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, g->texture, kTextureType, nullptr, 0});
        }
        // Unless the glyph takes the text colour it is tinted white with the text's alpha: it
        // keeps its own colours and still fades with the text.
        const uint32_t colour = g->textColour ? t->colour : (t->colour | 0x00FFFFFFu);
        if (texture != nullptr) width = GameText_DrawGlyph(texture, g, t->pen, &t->transform, scale, height, colour);
    }
    // The width is added even when the texture is missing, so the layout is the same with or
    // without the picture.
    t->pen[0] += width;
    return 1;
}

float GameText_DrawGlyph(void* texture, const GAME_GLYPH* g, const float* pen, const MATRIX4* transform, float scale,
                         float glyphHeight, uint32_t colour)
{
    const float width = glyphHeight * scale;
    if (texture == nullptr) return width;
    PRIM_DESC desc = {};
    desc.texture = static_cast<TEXTURE_RECORD*>(texture);
    desc.colour = colour;
    desc.compareFunction = 8;
    PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(4, &desc, nullptr));
    // Without vertex space the quad is skipped, but the width is still returned so the pen moves
    // on as usual.
    if (v == nullptr) return width;
    // Offsets are fractions of the glyph's size: an offsetY of -0.3 on a glyph 40 high moves it by
    // -12.
    const float x0 = pen[0] + width * g->offsetX, y0 = pen[1] + glyphHeight * g->offsetY;
    const float x1 = x0 + width, y1 = y0 + glyphHeight;
    const float corners[4][4] = {{x0, y0, g->uv[0], g->uv[1]}, {x1, y0, g->uv[2], g->uv[1]},
                                 {x1, y1, g->uv[2], g->uv[3]}, {x0, y1, g->uv[0], g->uv[3]}};
    // Two triangles sharing the diagonal from corner 0 to corner 2 make up the quad.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const float* c = corners[order[i]];
        VECTOR4 p{c[0], c[1], 0.0f, 1.0f}, out;
        Math_Vec4MulMatrix(transform, &p, &out);
        v[i] = {out.x, out.y, out.z, colour, c[2], c[3]};
    }
    Prim_End(6);
    return width;
}

// Puts the glyph in front, so it wins over a later one with the same token. The caller's record is
// linked, not copied, and must stay alive; pushing the head again would link it to itself.
void GameGlyph_Push(GAME_GLYPH* glyph)
{
    glyph->next = g_glyphs.list;
    g_glyphs.list = glyph;
}

void GameGlyph_PushAlias(GAME_GLYPH_ALIAS* alias)
{
    alias->next = g_glyphs.aliasList;
    g_glyphs.aliasList = alias;
}

void GameGlyph_SelectSetA()
{
    MakeTables();
    // Starts a new list, so glyphs pushed earlier are dropped and must be pushed again. Set D is
    // then linked in front.
    g_glyphs.list = LinkTable(g_glyphs.setA, GAME_GLYPH_SET_A, nullptr);
    GameGlyph_LinkSetD();
}

// Unlike set A, sets B and C do not bring set D along; a caller that wants its icons links it
// afterwards.
void GameGlyph_SelectSetB()
{
    MakeTables();
    g_glyphs.list = LinkTable(g_glyphs.setB, GAME_GLYPH_SET_A, nullptr);
}

void GameGlyph_SelectSetC()
{
    MakeTables();
    g_glyphs.list = LinkTable(g_glyphs.setC, GAME_GLYPH_SET_A, nullptr);
}

void GameGlyph_LinkSetD()
{
    MakeTables();
    // Set D must not be in the current list already: its first record would then lead back to its
    // last, and a search for an unknown token would not end.
    g_glyphs.list = LinkTable(g_glyphs.setD, GAME_GLYPH_SET_D, g_glyphs.list);
}

void GameGlyph_LinkAliases()
{
    MakeTables();
    // Goes in front of the aliases already there. As with set D, linking twice without clearing
    // the list would close it into a loop.
    GAME_GLYPH_ALIAS* rest = g_glyphs.aliasList;
    for (uint32_t i = 0; i < GAME_GLYPH_ALIASES; ++i) {
        g_glyphs.aliases[i].next = rest;
        rest = &g_glyphs.aliases[i];
    }
    g_glyphs.aliasList = rest;
}

void GameGlyph_LinkDefaults()
{
    if (g_glyphs.built) return;
    GameGlyph_LinkSetD();
    GameGlyph_LinkAliases();
}

void GameGlyph_Init()
{
    if (g_glyphs.built) return;
    GameGlyph_SelectSetA();
    // Cleared first so that linking cannot meet the same aliases again; aliases pushed before this
    // call are lost.
    g_glyphs.aliasList = nullptr;
    GameGlyph_LinkAliases();
    g_glyphs.built = 1;
}

// Only unlinks the lists. The tables, provider, queries and styles stay, so GameGlyph_Init can
// link everything again.
void GameGlyph_Reset()
{
    g_glyphs.list = nullptr;
    g_glyphs.aliasList = nullptr;
    g_glyphs.built = 0;
}

const GAME_GLYPH* GameGlyph_Find(NAME_HASH token)
{
    for (const GAME_GLYPH* g = g_glyphs.list; g != nullptr; g = g->next) {
        if (g->token == token) return g;
    }
    return nullptr;
}

// The row is handed to the queries when an alias is met, so a change shows in the next text
// without relinking.
void GameGlyph_SetProvider(int32_t row)
{
    g_glyphs.provider = row;
}

int32_t GameGlyph_GetProvider() { return g_glyphs.provider; }

namespace {
GAME_GLYPH_QUERY g_actionQuery = nullptr;
GAME_GLYPH_QUERY g_directionQuery = nullptr;
}  // namespace

// Either query may be null; its aliases then give back their own token.
void GameGlyph_SetQueries(GAME_GLYPH_QUERY action, GAME_GLYPH_QUERY direction)
{
    g_actionQuery = action;
    g_directionQuery = direction;
}

NAME_HASH GameGlyph_ActionGlyph(NAME_HASH token, int32_t index)
{
    if (index < 0) index = 0;
    if (index > 66) index = 66;
    const NAME_HASH out = g_actionQuery != nullptr ? g_actionQuery(g_glyphs.provider, index) : 0;
    // An answer of 0 means no glyph is assigned, so the token itself is looked up in the glyph
    // list.
    return out != 0 ? out : token;
}

NAME_HASH GameGlyph_DirectionGlyph(NAME_HASH token, int32_t index)
{
    if (index < 0) index = 0;
    if (index > 7) index = 7;
    const NAME_HASH out = g_directionQuery != nullptr ? g_directionQuery(g_glyphs.provider, index) : 0;
    return out != 0 ? out : token;
}

// =============================================================================================
// Text boxes and font styles

void GameText_ApplyTextBox(ZQTEXT2* t, const TEXT_BOX* box)
{
    for (int i = 0; i < 4; ++i) t->pen[i] = box->position[i];
    // Keeps each edge within -8192 to 8191: 10000 becomes 8191.
    auto clamp = [](int32_t v, int32_t lo, int32_t hi) { return static_cast<float>(v < lo ? lo : v > hi ? hi : v); };
    t->left = clamp(box->clip[0], -8192, 8191);
    t->right = clamp(box->clip[1], -8192, 8191);
    t->top = clamp(box->clip[2], -8192, 8191);
    t->bottom = clamp(box->clip[3], -8192, 8191);
    // A box without a matrix leaves the text's present transform in place.
    if (box->aux != nullptr) t->transform = *box->aux;
    t->colour = box->colour;
    // The low three bits index the two eight-entry tables, so the index cannot run past them.
    const int32_t mode = box->align & 7;
    t->alignment = kBoxAlignment[mode];
    t->wrap = kBoxWrap[mode];
    t->style = box->style < 5 ? kBoxStyle[box->style] : 0;
    for (int i = 0; i < 4; ++i) t->shadowOffset[i] = box->shadowOffset[i];
    t->shadowColour = box->shadowColour;
    // Must come after top is set, because the style subtracts its baseline shift from it. An
    // unknown id leaves the earlier font in place.
    GameText_SetFontStyle(t, box->fontId);
    t->tokenChar = u'|';
}

void GameText_SetFromHandle(GAMETEXT* t, const TEXT_HANDLE* handle)
{
    if (t == nullptr || handle == nullptr) return;
    char16_t area[TEXT_BUFFER_CHARS];
    ZQTEXT_STRINGBUFFER buffer(t, area, TEXT_BUFFER_CHARS);
    TextHandle_Resolve(handle, &buffer);
    // Draws now; the destructor then finds the buffer empty and does nothing.
    buffer.Flush();
}

void GameText_ApplyFontWidth(ZQTEXT2* t, uint32_t fontId, float width)
{
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, fontId);
    // The width is cut to a whole number, so 120.7 gives a right edge of 120. The pen, colour and
    // alignment are replaced by the new box's as well.
    TextBox_SetClip(&box, 0, static_cast<int32_t>(width), 0, 8191);
    GameText_ApplyTextBox(t, &box);
}

void GameText_SetFont(ZQTEXT2* t, FONT2* font)
{
    // Leaves the font's own scale alone, unlike GameText_SetFontRecord.
    t->font = font;
}

void GameText_SetStyle(ZQTEXT2* t, int32_t style)
{
    t->style = style;
}

void GameText_SetShadowOffset(ZQTEXT2* t, const float* offset)
{
    for (int i = 0; i < 4; ++i) t->shadowOffset[i] = offset[i];
}

void GameText_SetWrap(ZQTEXT2* t, int32_t wrap)
{
    t->wrap = wrap;
}

float GameText_GetFontScale(const ZQTEXT2* t)
{
    return t->font != nullptr ? t->font->scale : 0.0f;
}

// Returns a pointer into the model's controller block, so it is valid only as long as the model
// is. A null model, one without controllers or an index out of range gives null.
FONT2* FontGlyph_Get(void* fontModel, int32_t index)
{
    MODEL_INSTANCE* m = static_cast<MODEL_INSTANCE*>(fontModel);
    if (m == nullptr || !(m->flags & MODEL_HAS_CONTROLLERS) || static_cast<int32_t>(m->controllerCount) <= 0 ||
        index < 0 || index >= static_cast<int32_t>(m->controllerCount)) {
        return nullptr;
    }
    return reinterpret_cast<FONT2*>(m->controllers + static_cast<uint32_t>(index) * MODEL_CONTROLLER_BYTES);
}

// Looks up each style's font and works out its scaled metrics. Run it again whenever the font
// package is loaded or dropped, since the styles keep plain pointers into it.
void FontStyle_Refresh()
{
    MakeStyles();
    for (FONT_STYLE& s : g_glyphs.styles) {
        void* model = Resource_Query(Resource_GetGlobal(), 0,
                                     RESOURCE_KEY{RESOURCE_CLASS_DRAM, FONT_PACKAGE, s.resource, RESOURCE_TYPE_FONT2,
                                                  nullptr, 0});
        FONT2* f = FontGlyph_Get(model, 0);
        if (f == nullptr) {
            // Without its font a style measures 0 and holds null, which sends its text to the
            // debug font at flush.
            s.lineHeight = s.ascent = s.descent = s.glyphHeight = 0.0f;
            s.font = nullptr;
            continue;
        }
        s.lineHeight = (f->metrics[3] + f->metrics[2]) * s.scale;
        s.ascent = f->metrics[2] * s.scale;
        // The sign is turned so the depth comes out positive: a metric of -6 at scale 0.5 gives 3.
        s.descent = -f->metrics[3] * s.scale;
        s.glyphHeight = f->metrics[4] * s.scale;
        s.font = f;
    }
}

FONT_STYLE* FontStyle_Get(int32_t index)
{
    MakeStyles();
    return (index >= 0 && index < static_cast<int32_t>(FONT_STYLE_COUNT)) ? &g_glyphs.styles[index] : nullptr;
}

// Returns the first style with the id, or null; the record belongs to the shared table and must
// not be freed.
FONT_STYLE* FontStyle_Find(uint32_t fontId)
{
    MakeStyles();
    for (FONT_STYLE& s : g_glyphs.styles) {
        if (s.fontId == fontId) return &s;
    }
    return nullptr;
}

float FontStyle_GetLineHeight(uint32_t fontId)
{
    const FONT_STYLE* s = FontStyle_Find(fontId);
    // An unknown id gives 0, and so does a known one before its font has been found.
    return s != nullptr ? s->lineHeight : 0.0f;
}

float FontStyle_GetAscent(uint32_t fontId)
{
    const FONT_STYLE* s = FontStyle_Find(fontId);
    return s != nullptr ? s->ascent : 0.0f;
}

float FontStyle_GetGlyphHeight(uint32_t fontId)
{
    const FONT_STYLE* s = FontStyle_Find(fontId);
    return s != nullptr ? s->glyphHeight : 0.0f;
}

FONT2* FontStyle_GetFont(uint32_t fontId)
{
    const FONT_STYLE* s = FontStyle_Find(fontId);
    return s != nullptr ? s->font : nullptr;
}

void GameText_SetFontRecord(ZQTEXT2* t, const FONT_STYLE* s)
{
    if (s == nullptr) return;
    t->font = s->font;
    // The scale is written into the font itself, which the styles of one family share. The style
    // applied last therefore sets the size for all text in that font, so apply a text's style just
    // before measuring or drawing it.
    if (s->font != nullptr) s->font->scale = s->scale;
    t->top -= s->baselineShift;
}

void GameText_SetFontStyle(ZQTEXT2* t, uint32_t fontId)
{
    GameText_SetFontRecord(t, FontStyle_Find(fontId));
}
