/*
 * Text goes through the same steps whether it is drawn or measured: a box becomes a
 * TEXT_RENDER_STATE, that state sets up a GAMETEXT on top of the box's own settings, and a string
 * buffer bound to the GAMETEXT lays the characters out. Measuring sets measureOnly and reads back
 * where the pen stopped. Handles to be drawn are resolved into one shared buffer, where the box's
 * truncation rule is applied, while handles to be measured go into stack buffers and leave the
 * shared text alone. Font, vertical alignment and position depend on each other, so the order in
 * which a box is filled matters.
 */
#include "common/code/menus/textbox.h"

#include <cmath>
#include <cstring>

#include "common/code/txt/gametext.h"
#include "common/code/txt/localize.h"
#include "core/strbuf.h"

namespace {

// Static storage, so the shared box is all zeros (no font, clip 0 to 0) until a caller runs
// TextBox_Init on it.
struct TEXTBOX_MODULE {
    char16_t sharedArea[TEXT_SHARED_BUFFER_CHARS];
    TEXT_BOX sharedBox;
};

TEXTBOX_MODULE g_text;

constexpr char16_t kEllipsis[] = u"...";

// Null counts as empty, which is how a null suffix comes to append nothing in Truncate.
int32_t Length(const char16_t* s)
{
    int32_t n = 0;
    if (s != nullptr)
        while (s[n] != 0) ++n;
    return n;
}

float ClampSpan(float w)
{
    // Written as a negated test so that NaN gives 0 along with negative widths. 0 is the value
    // TextBox_ToRenderState reads as "no span given".
    if (!(w >= 0.0f)) return 0.0f;
    return w > static_cast<float>(TEXTBOX_SPAN_LIMIT) ? static_cast<float>(TEXTBOX_SPAN_LIMIT) : w;
}

// The game text object over the render parameters. Alignments 1 to 3 that were not given a span
// place the text about the position itself; 4 to 6 place it within left..right.
void ApplyState(GAMETEXT* t, const TEXT_BOX* box, const TEXT_RENDER_STATE& s)
{
    // The box is applied first because the limits, alignment and wrap set below must replace
    // whatever it put there.
    GameText_ApplyTextBox(t, box);
    t->top = static_cast<float>(s.top);
    t->bottom = static_cast<float>(s.bottom);
    const float x = s.position[0];
    switch (s.align) {
    case TEXTBOX_ALIGN_RIGHT:
        t->alignment = 1;
        t->left = static_cast<float>(s.left);
        t->right = static_cast<float>(s.right);
        break;
    case TEXTBOX_ALIGN_CENTRE:
        t->alignment = 2;
        // The limits are rebuilt around x because the state holds -8192..8192 here, whose middle
        // is 0. With x = 640 they become -7552..8832, whose middle is 640 again.
        t->left = x - static_cast<float>(TEXTBOX_FAR_EDGE);
        t->right = x + static_cast<float>(TEXTBOX_FAR_EDGE);
        break;
    case TEXTBOX_ALIGN_LEFT_SPAN:
    case TEXTBOX_ALIGN_RIGHT_SPAN:
    case TEXTBOX_ALIGN_CENTRE_SPAN:
        // Maps 4, 5, 6 to 0, 1, 2, the same left, right and centre values the other cases use.
        t->alignment = s.align - TEXTBOX_ALIGN_LEFT_SPAN;
        t->left = static_cast<float>(s.left);
        t->right = static_cast<float>(s.right);
        break;
    default:
        t->alignment = 0;
        t->left = static_cast<float>(s.left);
        t->right = static_cast<float>(s.right);
        break;
    }
    t->wrap = s.valign == 1 ? 1 : 0;
    // The font again: it moves the top by the font's baseline shift.
    GameText_SetFontStyle(t, box->fontId);
    // The pen is copied only after the font call, so that its y starts from the shifted top.
    t->pen[0] = t->left;
    t->pen[1] = t->top;
    t->pen[2] = s.position[2];
    t->pen[3] = s.position[3];
}

void Print(GAMETEXT* t, const char16_t* text)
{
    // The buffer is bound to t, so the result of the layout shows in t->pen, which the measuring
    // callers read after this returns.
    char16_t area[TEXT_BUFFER_CHARS];
    ZQTEXT_STRINGBUFFER buffer(t, area, TEXT_BUFFER_CHARS);
    if (text != nullptr) buffer.AppendWideString(text);
    buffer.Flush();
}

// A span of 0 means none. A negative valign keeps the box's own; any other value replaces it in
// the local state only, so the box is unchanged.
void Draw(const TEXT_BOX* box, const char16_t* text, float span, int32_t valign)
{
    if (box == nullptr || text == nullptr) return;
    TEXT_RENDER_STATE s;
    TextBox_ToRenderState(box, span, &s);
    if (valign >= 0) s.valign = valign;
    GAMETEXT t;
    ApplyState(&t, box, s);
    Print(&t, text);
}

// The pen after laying the text out with the box's font and colours, left-aligned from the box's
// position over its clip span, nothing drawn.
void Measure(const TEXT_BOX* box, const char16_t* text, int32_t valign, float* x, float* y, TEXT_RENDER_STATE* s)
{
    // Works on a copy, so the caller's alignment, style and transform are untouched. A clip of
    // 100..400 gives a span of 300; the full clip set by TextBox_Init gives 65535, which is taken
    // as 16383.
    TEXT_BOX m = *box;
    m.aux = nullptr;
    m.align = TEXTBOX_ALIGN_LEFT;
    m.valign = 0;
    m.style = 0;
    TextBox_ToRenderState(&m, static_cast<float>(box->clip[1] - box->clip[0]), s);
    // Set on the state after the conversion, since this is the value ApplyState turns into the
    // wrap flag: 0 for widths, 1 for heights.
    s->valign = valign;
    GAMETEXT t;
    ApplyState(&t, &m, *s);
    // Must be set before Print, or the text would be drawn.
    t.measureOnly = 1;
    Print(&t, text);
    *x = t.pen[0];
    *y = t.pen[1];
}

// A copy of the handle's text in a buffer of the caller's.
int32_t ResolveInto(TEXT_HANDLE text, char16_t* area, int32_t capacity)
{
    ZQSTRINGBUFFER sb(area, capacity);
    TextHandle_Resolve(&text, &sb);
    // A length that reaches the capacity puts the terminator in the last slot: 2048 characters in
    // a buffer of 2048 end at index 2047. The returned length is not clamped, so callers that use
    // it must do that themselves.
    area[sb.length < capacity ? sb.length : capacity - 1] = 0;
    return sb.length;
}

// Truncation over a string held in `capacity` characters (terminator included).
void Truncate(const TEXT_BOX* box, char16_t* text, int32_t length, int32_t capacity, const char16_t* suffix)
{
    if (box == nullptr || text == nullptr || capacity <= 0) return;
    char16_t work[TEXT_SHARED_BUFFER_CHARS + 4];
    const int32_t limit = TEXT_SHARED_BUFFER_CHARS - 1;
    int32_t n = length < limit ? length : limit;
    if (n < 0) n = 0;
    std::memcpy(work, text, static_cast<size_t>(n) * sizeof(char16_t));
    work[n] = 0;
    const int32_t suffixLength = Length(suffix);
    int32_t end = n;  // the copy's length
    // The first pass measures the text without a suffix, so text that fits stays as it is. Each
    // later pass measures the shortened text with its suffix. Characters below n are still the
    // original ones, because suffixes are written at n or later and n only falls. At n = 0 the
    // loop ends even if the suffix alone is too wide.
    while (n > 0 && box->truncateWidth < static_cast<float>(TextBox_MeasureString(box, work))) {
        --n;
        // A cut inside a glyph token drops the whole token: the bar before the cut opens one when
        // the kept part holds an odd number of bars.
        int32_t bars = 0, lastBar = -1;
        // Example: "ab|X|" cut to 4 characters leaves "ab|X" with one bar, at index 2, so n
        // becomes 2 and "ab" is kept.
        for (int32_t i = 0; i < n; ++i) {
            if (work[i] == u'|') {
                ++bars;
                lastBar = i;
            }
        }
        if ((bars & 1) != 0) n = lastBar;
        int32_t k = 0;
        // Stopping at the limit leaves room in work for the terminator.
        for (; k < suffixLength && n + k < limit; ++k) work[n + k] = suffix[k];
        end = n + k;
        work[end] = 0;
    }
    // Back into the caller's string, never past its room.
    if (end > capacity - 1) end = capacity - 1;
    // When the capacity is just the old length plus one, the suffix gets only the room that the
    // cut freed; the shared buffer normally has space for all of it.
    std::memcpy(text, work, static_cast<size_t>(end) * sizeof(char16_t));
    text[end] = 0;
}

}  // namespace

// Zeroing gives no font, left alignment, no transform and no truncation. The clip is then opened
// to the full 16-bit range, because a zero clip would make TextBox_SetClip's limits and the
// measuring span empty.
void TextBox_Init(TEXT_BOX* box)
{
    std::memset(static_cast<void*>(box), 0, sizeof *box);
    box->colour = 0xFFFFFFFFu;
    box->shadowColour = 0xFF000000u;
    box->shadowOffset[0] = 2.0f;
    box->shadowOffset[1] = 2.0f;
    box->shadowOffset[2] = 1.0f;
    box->outlineColour = 0xFF323232u;
    box->outlineOffset[0] = -2.0f;
    box->outlineOffset[1] = -2.0f;
    box->outlineOffset[2] = 1.0f;
    box->clip[0] = -32768;
    box->clip[1] = 32767;
    box->clip[2] = -32768;
    box->clip[3] = 32767;
}

// Replaces the line height too, so a custom TextBox_SetLineHeight has to come after this call.
void TextBox_SetFont(TEXT_BOX* box, uint32_t fontId)
{
    box->fontId = fontId;
    box->lineHeight = Text_GetFontHeight(fontId);
}

void TextBox_SetLineHeight(TEXT_BOX* box, float height) { box->lineHeight = height; }

// The baseline shift is applied once, at the time of the call, so font and vertical alignment must
// be set first. With a baseline of 20, y = 100 is stored as 80, and TextBox_GetY returns 80.
void TextBox_SetPosition(TEXT_BOX* box, float x, float y, float z)
{
    if (box->valign == TEXTBOX_VALIGN_BASELINE && box->fontId != 0) y -= Text_GetFontBaseline(box->fontId);
    box->position[0] = x;
    box->position[1] = y;
    box->position[2] = z;
    box->position[3] = 0.0f;
}

// Stores y as given, with no baseline shift; TextBox_SetY does the same.
void TextBox_SetPositionVector(TEXT_BOX* box, float x, float y, float z, float w)
{
    box->position[0] = x;
    box->position[1] = y;
    box->position[2] = z;
    box->position[3] = w;
}

void TextBox_SetX(TEXT_BOX* box, float x) { box->position[0] = x; }
void TextBox_SetY(TEXT_BOX* box, float y) { box->position[1] = y; }
void TextBox_SetZ(TEXT_BOX* box, float z) { box->position[2] = z; }
float TextBox_GetX(const TEXT_BOX* box) { return box->position[0]; }
float TextBox_GetY(const TEXT_BOX* box) { return box->position[1]; }
float TextBox_GetZ(const TEXT_BOX* box) { return box->position[2]; }
void TextBox_SetColour(TEXT_BOX* box, uint32_t colour) { box->colour = colour; }
void TextBox_SetShadowColour(TEXT_BOX* box, uint32_t colour) { box->shadowColour = colour; }

void TextBox_SetShadowOffset(TEXT_BOX* box, float x, float y, float z, float w)
{
    box->shadowOffset[0] = x;
    box->shadowOffset[1] = y;
    box->shadowOffset[2] = z;
    box->shadowOffset[3] = w;
}

void TextBox_SetOutlineColour(TEXT_BOX* box, uint32_t colour) { box->outlineColour = colour; }

void TextBox_SetOutlineOffset(TEXT_BOX* box, float x, float y, float z, float w)
{
    box->outlineOffset[0] = x;
    box->outlineOffset[1] = y;
    box->outlineOffset[2] = z;
    box->outlineOffset[3] = w;
}

void TextBox_SetEffect(TEXT_BOX* box, uint32_t effect) { box->effect = effect; }
void TextBox_SetEffectValue(TEXT_BOX* box, float value) { box->effectValue = value; }
void TextBox_SetStyleFlags(TEXT_BOX* box, uint32_t style) { box->style = style; }
// Only the pointer is kept, so the matrix must outlive the box's use of it.
void TextBox_SetAux(TEXT_BOX* box, const MATRIX4* matrix) { box->aux = matrix; }
void TextBox_SetAlign(TEXT_BOX* box, int32_t align) { box->align = align; }
void TextBox_SetVAlign(TEXT_BOX* box, int32_t valign) { box->valign = valign; }

// The edges are stored in 16 bits and must fit that range. The position is moved only now: with a
// clip of 100..400, x = 50 becomes 100, but a later TextBox_SetPosition is not held to the clip.
void TextBox_SetClip(TEXT_BOX* box, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    box->clip[0] = static_cast<int16_t>(left);
    box->clip[1] = static_cast<int16_t>(right);
    box->clip[2] = static_cast<int16_t>(top);
    box->clip[3] = static_cast<int16_t>(bottom);
    float& x = box->position[0];
    float& y = box->position[1];
    if (x < static_cast<float>(box->clip[0])) x = static_cast<float>(box->clip[0]);
    if (x > static_cast<float>(box->clip[1])) x = static_cast<float>(box->clip[1]);
    if (y < static_cast<float>(box->clip[2])) y = static_cast<float>(box->clip[2]);
    if (y > static_cast<float>(box->clip[3])) y = static_cast<float>(box->clip[3]);
}

// The mode is looked at only when Text_Resolve handles a text. TextBox_TruncateString uses the
// width whatever the mode.
void TextBox_SetTruncation(TEXT_BOX* box, int32_t mode, float width)
{
    box->truncateMode = mode;
    box->truncateWidth = width;
}

// Turns position, alignment and span into whole-pixel limits; the casts drop fractions towards
// zero. When a span is given, alignments 0 to 3 are changed to their span forms, so ApplyState
// takes the limits as they are.
void TextBox_ToRenderState(const TEXT_BOX* box, float spanWidth, TEXT_RENDER_STATE* s)
{
    const float w = ClampSpan(spanWidth);
    s->fontId = box->fontId;
    std::memcpy(s->position, box->position, sizeof s->position);
    s->colour = box->colour;
    s->lineHeight = box->lineHeight;
    s->effect = box->effect;
    s->effectValue = box->effectValue;
    s->style = box->style;
    s->shadowColour = box->shadowColour;
    std::memcpy(s->shadowOffset, box->shadowOffset, sizeof s->shadowOffset);
    s->outlineColour = box->outlineColour;
    std::memcpy(s->outlineOffset, box->outlineOffset, sizeof s->outlineOffset);
    s->aux = box->aux;
    s->valign = box->valign;
    s->align = box->align;
    // Starting values; only TEXTBOX_ALIGN_LEFT_SPAN keeps all four.
    s->left = box->clip[0];
    s->right = box->clip[1];
    s->top = box->clip[2];
    s->bottom = box->clip[3];
    const float x = box->position[0], y = box->position[1];
    const int32_t far = TEXTBOX_FAR_EDGE;
    switch (box->align) {
    // x = 100 with w = 300 gives 100..400; without a span the right edge is 8192.
    case 0:
    case TEXTBOX_ALIGN_LEFT:
        s->top = static_cast<int32_t>(y);
        s->left = static_cast<int32_t>(x);
        if (w == 0.0f) {
            s->right = far;
        } else {
            s->right = static_cast<int32_t>(x + w);
            s->align = TEXTBOX_ALIGN_LEFT_SPAN;
        }
        break;
    // Here x is the right edge: x = 500 with w = 200 gives 300..500.
    case TEXTBOX_ALIGN_RIGHT:
        s->top = static_cast<int32_t>(y);
        s->right = static_cast<int32_t>(x);
        if (w == 0.0f) {
            s->left = -far;
        } else {
            s->left = static_cast<int32_t>(x - w);
            s->align = TEXTBOX_ALIGN_RIGHT_SPAN;
        }
        break;
    // x = 640 with w = 400 gives 440..840.
    case TEXTBOX_ALIGN_CENTRE:
        s->top = static_cast<int32_t>(y);
        if (w == 0.0f) {
            s->left = -far;
            s->right = far;
        } else {
            s->left = static_cast<int32_t>(x - w * 0.5f);
            s->right = static_cast<int32_t>(x + w * 0.5f);
            s->align = TEXTBOX_ALIGN_CENTRE_SPAN;
        }
        break;
    case TEXTBOX_ALIGN_LEFT_SPAN:
        break;  // the clip as stored
    // For a box that already holds a span form, x is the left edge of the span, not its right edge
    // or centre as in the cases above.
    case TEXTBOX_ALIGN_RIGHT_SPAN:
    case TEXTBOX_ALIGN_CENTRE_SPAN:
        s->left = static_cast<int32_t>(x);
        s->right = static_cast<int32_t>(x + w);
        s->top = static_cast<int32_t>(y);
        break;
    // An unknown alignment falls back to plain left, and the span is ignored.
    default:
        s->left = static_cast<int32_t>(x);
        s->top = static_cast<int32_t>(y);
        s->right = far;
        s->align = TEXTBOX_ALIGN_LEFT;
        break;
    }
    if (box->align != TEXTBOX_ALIGN_LEFT_SPAN) s->bottom = far;
}

const char16_t* Text_Resolve(const TEXT_BOX* box, TEXT_HANDLE text)
{
    char16_t* area = g_text.sharedArea;
    const int32_t n = ResolveInto(text, area, TEXT_SHARED_BUFFER_CHARS);
    // With no box, or in any other mode, the text is returned at full length.
    if (box != nullptr && (box->truncateMode == TEXTBOX_TRUNCATE_ELLIPSIS || box->truncateMode == TEXTBOX_TRUNCATE_CUT)) {
        const int32_t kept = n < TEXT_SHARED_BUFFER_CHARS - 1 ? n : TEXT_SHARED_BUFFER_CHARS - 1;
        Truncate(box, area, kept, TEXT_SHARED_BUFFER_CHARS,
                 box->truncateMode == TEXTBOX_TRUNCATE_ELLIPSIS ? kEllipsis : nullptr);
    }
    return area;
}

int32_t TextBox_MeasureString(const TEXT_BOX* box, const char16_t* text)
{
    if (box == nullptr || box->fontId == 0 || text == nullptr) return 0;
    float x, y;
    TEXT_RENDER_STATE s;
    Measure(box, text, 0, &x, &y, &s);
    // Pen and left edge are both absolute, so the difference is the width, rounded up: a pen at
    // 250.3 from a left edge of 100 gives 151.
    return static_cast<int32_t>(std::ceil(x) - static_cast<float>(s.left));
}

// Measures the whole text; the box's truncation is not applied.
int32_t TextBox_MeasureHandle(const TEXT_BOX* box, TEXT_HANDLE text)
{
    if (box == nullptr || box->fontId == 0) return 0;
    char16_t area[TEXT_SHARED_BUFFER_CHARS];
    ResolveInto(text, area, TEXT_SHARED_BUFFER_CHARS);
    return TextBox_MeasureString(box, area);
}

float TextBox_MeasureStringHeight(const TEXT_BOX* box, const char16_t* text)
{
    if (box == nullptr || box->fontId == 0 || text == nullptr) return 0.0f;
    float x, y;
    TEXT_RENDER_STATE s;
    // Vertical alignment 1 turns wrapping on, so the clip's width decides where lines break and
    // thus the height.
    Measure(box, text, 1, &x, &y, &s);
    // s.top is the limit before the font moved it, so that shift is part of the result.
    return y - static_cast<float>(s.top);
}

float TextBox_MeasureHandleHeight(const TEXT_BOX* box, TEXT_HANDLE text)
{
    if (box == nullptr || box->fontId == 0) return 0.0f;
    char16_t area[TEXT_SHARED_BUFFER_CHARS];
    ResolveInto(text, area, TEXT_SHARED_BUFFER_CHARS);
    return TextBox_MeasureStringHeight(box, area);
}

// Sets up the text object by hand, in the same order as ApplyState: limits, font, then pen. The
// result is not rounded, unlike that of TextBox_MeasureString.
float Text_MeasureStringWidth(const char16_t* text, uint32_t fontId)
{
    if (fontId == 0 || text == nullptr) return 0.0f;
    GAMETEXT t;
    t.left = 0.0f;
    t.right = 8191.0f;
    t.top = 0.0f;
    t.bottom = 8191.0f;
    GameText_SetFontStyle(&t, fontId);
    t.pen[0] = t.left;
    t.pen[1] = t.top;
    t.measureOnly = 1;
    Print(&t, text);
    return t.pen[0] - t.left;
}

float Text_MeasureHandleWidth(TEXT_HANDLE text, uint32_t fontId)
{
    if (fontId == 0) return 0.0f;
    char16_t area[TEXT_SHARED_BUFFER_CHARS];
    ResolveInto(text, area, TEXT_SHARED_BUFFER_CHARS);
    return Text_MeasureStringWidth(area, fontId);
}

void TextBox_ApplyToText(const TEXT_BOX* box, float spanWidth, GAMETEXT* text)
{
    TEXT_RENDER_STATE s;
    TextBox_ToRenderState(box, spanWidth, &s);
    ApplyState(text, box, s);
}

// Strings passed in directly are never truncated here; that happens only when a handle is
// resolved.
void TextBox_DrawString(const TEXT_BOX* box, const char16_t* text) { Draw(box, text, 0.0f, -1); }

void TextBox_DrawHandle(const TEXT_BOX* box, TEXT_HANDLE text) { Draw(box, Text_Resolve(box, text), 0.0f, -1); }

// The width only sets the limits. Wrapping still follows the box's vertical alignment, whereas the
// Alt forms force it on.
void TextBox_DrawStringWrapped(const TEXT_BOX* box, const char16_t* text, float width) { Draw(box, text, width, -1); }

void TextBox_DrawHandleWrapped(const TEXT_BOX* box, TEXT_HANDLE text, float width)
{
    Draw(box, Text_Resolve(box, text), width, -1);
}

void TextBox_DrawStringAlt(const TEXT_BOX* box, const char16_t* text) { Draw(box, text, 0.0f, 1); }

void TextBox_DrawHandleAlt(const TEXT_BOX* box, TEXT_HANDLE text) { Draw(box, Text_Resolve(box, text), 0.0f, 1); }

void TextBox_DrawHandleAltWrapped(const TEXT_BOX* box, TEXT_HANDLE text, float width)
{
    Draw(box, Text_Resolve(box, text), width, 1);
}

// The text is formatted straight into the text object, so the shared buffer is left alone and the
// box's truncation does not apply.
void TextBox_DrawTextId(const TEXT_BOX* box, uint32_t textId)
{
    if (box == nullptr) return;
    TEXT_RENDER_STATE s;
    TextBox_ToRenderState(box, 0.0f, &s);
    GAMETEXT t;
    ApplyState(&t, box, s);
    Loc_FormatText(&t, nullptr, textId);
}

// The caller's array must hold length + 1 characters, since the terminator may be written at
// text[length].
void TextBox_TruncateString(const TEXT_BOX* box, char16_t* text, int32_t length, const char16_t* suffix)
{
    Truncate(box, text, length, length + 1, suffix);
}

float Text_GetFontHeight(uint32_t fontId) { return FontStyle_GetLineHeight(fontId); }
float Text_GetFontBaseline(uint32_t fontId) { return FontStyle_GetAscent(fontId); }
// Reads the same ascent as Text_GetFontBaseline, so the two give equal values.
float Text_GetFontBaseline2(uint32_t fontId) { return FontStyle_GetAscent(fontId); }
float Text_GetFontMetric3(uint32_t fontId) { return FontStyle_GetGlyphHeight(fontId); }

// Every caller gets the same box, so settings left by one remain for the next until they are
// overwritten or TextBox_Init is run.
TEXT_BOX* Menu_GetSharedTextBox() { return &g_text.sharedBox; }
