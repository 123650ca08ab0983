// List cells: what each kind reads at build time, how it measures, draws and compares, the number
// formats, the header texts and the measuring of columns and rows.
#include <cmath>
#include <cstring>

#include "common/code/menus/guidraw.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menulist_local.h"
#include "common/code/menus/textbox.h"
#include "common/code/txt/gametext.h"
#include "core/strbuf.h"
#include "core/wstr.h"

namespace {

// Turns a column's format code into the behaviour of its cells. MenuList_SetupCell looks up the
// kind in kKinds, stores four function pointers in the cell and runs the value binding for the
// kinds that keep a result; measuring, drawing and sorting then go through those pointers.
// MenuList_Measure needs cells that are already set up, and it settles column widths before row
// heights because wrapped text depends on the width. Bindings and the highlight test work from the
// list's contextRow and contextColumn, so these are set before a cell function runs. The text
// scale in g_cellText is shared by the cell text functions.
constexpr uint32_t kFmtInt = LIST_TEXT_INT;
constexpr uint32_t kFmtPercent = LIST_TEXT_PERCENT;
constexpr uint32_t kFmtFloat = LIST_TEXT_FLOAT;
constexpr uint32_t kFmtOver = LIST_TEXT_OVER;
constexpr uint32_t kFmtUnder = LIST_TEXT_UNDER;
constexpr uint32_t kFmtFloatAlt = LIST_TEXT_FLOAT_ALT;
constexpr uint32_t kFmtHalf = LIST_TEXT_HALF;
constexpr uint32_t kFmtNone = LIST_TEXT_NONE;
constexpr uint32_t kFmtWhole = LIST_TEXT_WHOLE;
constexpr uint32_t kFmtNegative = LIST_TEXT_NEGATIVE;
constexpr uint32_t kFmtFraction = LIST_TEXT_FRACTION;
constexpr uint32_t kFmtAscending = LIST_TEXT_ASCENDING;
constexpr uint32_t kFmtDescending = LIST_TEXT_DESCENDING;
constexpr uint32_t kFmtDecoration = LIST_TEXT_DECORATION;
constexpr uint32_t kWrapFont = 0x3AB5B7EBu;
// The digit texts of three-digit fractions.
constexpr char16_t kDigits[10][2] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};

// Makes a one-character text from d, which must be 0 to 9 because it indexes kDigits directly; the
// number formatter rules out negative digits before calling. The caller releases the handle.
TEXT_HANDLE Digit(int32_t d)
{
    TEXT_HANDLE h = 0;
    TextHandle_InitFromString(&h, kDigits[d], 1);
    return h;
}

// Makes a handle straight from a text id by setting bit 0, so no text is created here.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// TextArg is given the address of the by-value parameter, which stays alive until MakeFormatted
// has built the result. The caller owns the returned handle.
template <typename T>
TEXT_HANDLE Formatted(uint32_t format, T value)
{
    TEXT_HANDLE source = Static(format), out = 0;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &source, args);
    return out;
}

// Cell values are kept as 32 raw bits. Copying them with memcpy reads them as a float without
// breaking the aliasing rules: 0x3F800000 gives 1.0.
float AsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The inverse of AsFloat, for storing what a float binding returned: 1.0 becomes 0x3F800000.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

const LIST_STYLE* S(const MENU_LIST* l) { return MenuList_StyleOf(l); }

// The cell texts' scale of the draw in progress, and the frame the last text box set up was given.
struct CELL_TEXT_STATE {
    // 1 means the font's own size. Room widths are divided by this value, so it has to stay above
    // zero; MenuList_SetCellTextScale sees to that.
    float scale;
    // Rewritten by each scaled setup. The draw functions here set up one box and draw it before
    // the next is set up.
    MATRIX4 frame;
};
CELL_TEXT_STATE g_cellText = {1.0f, {}};
constexpr float kCellTextFrontDepth = 0.2f;  // a scaled text's depth: nearer than the plates (5) and the cursor band (3)
// A cell without a column descriptor reads as alignment 0, which the drawing places at the left.
int32_t AlignOf(const LIST_CELL* c) { return c->column != nullptr ? ListFormat_Align(c->column->format) : 0; }
// Without a descriptor this gives number format 0, the plain integer form.
int32_t NumberOf(const LIST_CELL* c) { return c->column != nullptr ? ListFormat_Number(c->column->format) : 0; }

// Runs a value binding again in the cell's own context.
TEXT_HANDLE ValueText(MENU_LIST* l, LIST_CELL* c)
{
    // The caller releases the handle. A cell that has no column yet gives handle 0.
    return c->column != nullptr ? MenuList_CallTextBinding(l, c->column->value) : TEXT_HANDLE(0);
}

// The same 32 bits mean different things by kind: integer and check cells hold a signed integer,
// the others a float's bits. Reading a float cell's 1.0 as an integer would give 1065353216, so
// the kind is tested first.
float CellNumber(const LIST_CELL* c)
{
    const int32_t kind = c->column != nullptr ? ListFormat_Kind(c->column->format) : 0;
    return kind == LIST_KIND_INT || kind == LIST_KIND_CHECK ? static_cast<float>(static_cast<int32_t>(c->value)) : AsFloat(c->value);
}

// Drawing and measuring both build their text here, so the measured width matches what is drawn.
// The caller releases the handle.
TEXT_HANDLE NumberText(const LIST_CELL* c) { return MenuList_FormatNumber(NumberOf(c), CellNumber(c)); }

float BoxWidth(MENU_LIST* l, LIST_CELL* c, TEXT_HANDLE text)
{
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, c->font);
    TextBox_SetAlign(&box, AlignOf(c));
    return static_cast<float>(TextBox_MeasureHandle(&box, text));
    (void)l;
}

// ---- Widths and heights ----

float WidthText(MENU_LIST*, LIST_CELL* c) { return c->text == 0 ? 0.0f : Text_MeasureHandleWidth(c->text, c->font); }

float WidthTextBox(MENU_LIST* l, LIST_CELL* c)
{
    // The binding is run again instead of reading c->text, because a live cell stores no text at
    // setup.
    TEXT_HANDLE t = ValueText(l, c);
    const float w = t == 0 ? 0.0f : BoxWidth(l, c, t);
    TextHandle_Release(&t);
    return w;
}

float WidthNumber(MENU_LIST* l, LIST_CELL* c)
{
    TEXT_HANDLE t = NumberText(c);
    float w = Text_MeasureHandleWidth(t, c->font);
    TextHandle_Release(&t);
    // In a list with headers, a float column is kept at least as wide as the two end caps (sprites
    // 23 and 25) of the band that marks the cursor column's header.
    if (c->column != nullptr && ListFormat_Kind(c->column->format) == LIST_KIND_FLOAT && (l->flags & MENU_LIST_HEADER)) {
        const float least = GuiSprite_Width(ListSprites_Get(23)) + GuiSprite_Width(ListSprites_Get(25));
        if (w < least) w = least;
    }
    return w;
}

float WidthCheck(MENU_LIST*, LIST_CELL*) { return GuiSprite_Width(ListSprites_Get(LIST_SPRITE_CHECK_ON)); }

// MenuList_Measure calls this only when the format carries no width. The subtraction then goes
// below zero in a style with margins (0 - 7 - 7 = -14 in style 0) and the bar takes 128. Called
// directly with a width of 200 in the format, it gives 200 - 14 = 186.
float WidthBar(MENU_LIST* l, LIST_CELL* c)
{
    if (c->column == nullptr) return 128.0f;
    const float w = static_cast<float>(c->column->format >> 12) - S(l)->cellLeftMargin - S(l)->cellRightMargin;
    return w < 0.0f ? 128.0f : w;
}

// Wrapped text asks for no width of its own, as it fits itself to the column. The width has to
// come from the format, the header or wider cells in the same column.
float WidthZero(MENU_LIST*, LIST_CELL*) { return 0.0f; }

float HeightRows(MENU_LIST* l, float n) { return S(l)->rowHeight * n; }
float Height1(MENU_LIST* l, LIST_CELL*) { return HeightRows(l, 1.0f); }
float Height2(MENU_LIST* l, LIST_CELL*) { return HeightRows(l, 2.0f); }
float Height3(MENU_LIST* l, LIST_CELL*) { return HeightRows(l, 3.0f); }
float Height4(MENU_LIST* l, LIST_CELL*) { return HeightRows(l, 4.0f); }

// Measures the text as wrapped in its column, so column widths must already be settled and
// contextColumn must name this cell's column. MenuList_Measure arranges both.
float HeightWrapped(MENU_LIST* l, LIST_CELL* c)
{
    float width = MenuList_GetColumnWidth(l, l->contextColumn) - S(l)->cellLeftMargin - S(l)->cellRightMargin;
    // Columns with more than 100 of inner room lose another 3 before wrapping: a 160 wide column
    // in style 0 gives 160 - 14 - 3 = 143.
    if (width > 100.0f) width -= 3.0f;
    // A descriptor with style bits set measures in a fixed font instead of the cell's own.
    const uint32_t font = l->descriptor != nullptr && (l->descriptor->flags & LIST_DESC_STYLE_MASK) ? kWrapFont : c->font;
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    TextBox_SetAlign(&box, AlignOf(c));
    TextBox_SetLineHeight(&box, S(l)->rowHeight);
    // A column narrower than its margins would give a negative width, so the clip's right edge
    // stops at 0.
    TextBox_SetClip(&box, 0, width > 0.0f ? static_cast<int32_t>(width) : 0, 0, 480);
    TEXT_HANDLE t = ValueText(l, c);
    const float h = t == 0 ? 0.0f : TextBox_MeasureHandleHeight(&box, t);
    TextHandle_Release(&t);
    return h;
}

// ---- Drawing ----

void DrawOneLine(MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w, TEXT_HANDLE text)
{
    // The context row and column must already name this cell, since the setup picks the highlight
    // colours from them. The 0 skips the wrapped-height pass, so the line is centred by the font's
    // height.
    TEXT_BOX box;
    MenuList_SetupCellTextBox(&box, l, c, x, y, h, w, 0, text);
    MenuList_DrawCellText(l, &box, c->font, text, static_cast<int32_t>(w));
}

void DrawText(MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w) { DrawOneLine(l, c, x, y, h, w, c->text); }

void DrawLiveText(MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w)
{
    // Evaluated at each draw, so the cell follows its source without being set up again; the
    // handle lives only for this draw.
    TEXT_HANDLE t = ValueText(l, c);
    DrawOneLine(l, c, x, y, h, w, t);
    TextHandle_Release(&t);
}

void DrawNumber(MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w)
{
    TEXT_HANDLE t = NumberText(c);
    DrawOneLine(l, c, x, y, h, w, t);
    TextHandle_Release(&t);
}

void DrawWrapped(MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w)
{
    TEXT_HANDLE t = ValueText(l, c);
    TEXT_BOX box;
    // The 1 asks for the wrapped height first, so that a block of several lines is centred in the
    // row as a whole.
    MenuList_SetupCellTextBox(&box, l, c, x, y, h, w, 1, t);
    TextBox_SetLineHeight(&box, S(l)->rowHeight);
    // With a scale of 0.5, a cell 100 wide offers 200 units of room, which the box's frame then
    // shrinks back to 100.
    const float room = w / g_cellText.scale;  // the width at the text's own size
    TextBox_SetClip(&box, static_cast<int32_t>(x), static_cast<int32_t>(x + room), static_cast<int32_t>(y),
                    static_cast<int32_t>(y + h / g_cellText.scale));
    TextBox_DrawHandleWrapped(&box, t, room);
    TextHandle_Release(&t);
}

void DrawCheck(MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w)
{
    // Values other than 0 and 1 draw nothing, which lets a binding leave a box out of a row.
    const GUI_SPRITE* s = c->value == 1 ? ListSprites_Get(LIST_SPRITE_CHECK_ON) : c->value == 0 ? ListSprites_Get(LIST_SPRITE_CHECK_OFF) : nullptr;
    if (s == nullptr) return;
    const float sw = GuiSprite_Width(s), sh = GuiSprite_Height(s);
    const int32_t align = AlignOf(c);
    // Alignment 2 puts the box at the right edge and 3 in the middle; other codes fall to the
    // left.
    const float px = align == 2 ? x + w - sw : align == 3 ? x + w / 2.0f - sw / 2.0f : x;
    GuiSprite_Draw(s, 0xFFC0C0C0u, px, y + (h - sh) / 2.0f, 20.0f);
    (void)l;
}

void DrawBar(MENU_LIST*, LIST_CELL* c, float x, float y, float h, float w)
{
    const float top = y + (h - 16.0f) / 2.0f;
    // The slider call takes no width, so it is used where the room reaches 127. A column measured
    // at WidthBar's default leaves 128 inside its margins and lands here; narrower ones get the
    // bar that takes a width.
    if (w >= 127.0f) Gui_DrawSlider(1, x, top, 20.0f, AsFloat(c->value));
    else Gui_DrawProgressBar(1, x, top, 20.0f, w, h, AsFloat(c->value));
}

// ---- Comparing ----

float ByPosition(const LIST_CELL* a, const LIST_CELL* b) { return a > b ? 1.0f : -1.0f; }

// Copies a text into a fixed buffer for comparing. The last unit is forced to zero, so the loops
// over it end, and texts that differ only after 127 units compare as equal.
void Resolve128(TEXT_HANDLE t, char16_t out[128])
{
    ZQSTRINGBUFFER buffer(out, 128);
    TextHandle_Resolve(&t, &buffer);
    out[127] = 0;
}

// Works on the texts stored at setup, so it needs no row context and runs no bindings.
float CompareNatural(MENU_LIST*, LIST_CELL* a, LIST_CELL* b, int32_t, int32_t)
{
    char16_t x[128] = {}, y[128] = {};
    Resolve128(a->text, x);
    Resolve128(b->text, y);
    const int32_t d = Str_CompareNatural(x, y);
    // Equal texts are ordered by cell address, so two different cells do not come out as a tie.
    return d != 0 ? static_cast<float>(d) : ByPosition(a, b);
}

// Orders by raw UTF-16 code units, so upper case sorts before lower case and digits get no numeric
// treatment: "10" comes before "9".
float CompareCodeUnits(MENU_LIST* l, LIST_CELL* a, LIST_CELL* b, int32_t rowA, int32_t rowB)
{
    const int32_t keep = l->contextRow;
    char16_t x[128] = {}, y[128] = {};
    // The binding answers for the context row, so the row is switched before each call. Without
    // this both sides would yield the same row's text.
    l->contextRow = rowA;
    TEXT_HANDLE ta = ValueText(l, a);
    l->contextRow = rowB;
    TEXT_HANDLE tb = ValueText(l, b);
    // Put back so that a sort in the middle of other work leaves the list's context as it was.
    l->contextRow = keep;
    Resolve128(ta, x);
    Resolve128(tb, y);
    TextHandle_Release(&ta);
    TextHandle_Release(&tb);
    for (int32_t i = 0; i < 128; ++i) {
        if (x[i] != y[i]) return static_cast<float>(static_cast<int32_t>(x[i]) - static_cast<int32_t>(y[i]));
        // Both strings end here, so what follows the terminator in the buffers plays no part.
        if (x[i] == 0) break;
    }
    return ByPosition(a, b);
}

float CompareFloatTie(MENU_LIST*, LIST_CELL* a, LIST_CELL* b, int32_t, int32_t)
{
    const float d = AsFloat(a->value) - AsFloat(b->value);
    return d != 0.0f ? d : ByPosition(a, b);
}

float CompareIntTie(MENU_LIST*, LIST_CELL* a, LIST_CELL* b, int32_t, int32_t)
{
    // The subtraction is done in 64 bits: 2000000000 - (-2000000000) does not fit in 32 bits and
    // would flip the sign. Turning the result into a float can round it, but keeps its sign and
    // does not make it zero.
    const int64_t d = int64_t{static_cast<int32_t>(a->value)} - static_cast<int32_t>(b->value);
    return d != 0 ? static_cast<float>(d) : ByPosition(a, b);
}

// Unlike CompareIntTie, equal values return 0 here, so the order of rows with the same check state
// is left to the caller.
float CompareInt(MENU_LIST*, LIST_CELL* a, LIST_CELL* b, int32_t, int32_t)
{
    return static_cast<float>(int64_t{static_cast<int32_t>(a->value)} - static_cast<int32_t>(b->value));
}

// Bars with equal values return 0, with no tie-break by cell.
float CompareFloat(MENU_LIST*, LIST_CELL* a, LIST_CELL* b, int32_t, int32_t) { return AsFloat(a->value) - AsFloat(b->value); }

// One row per kind, indexed directly by ListFormat_Kind. The row order is therefore part of the
// format code, and a new kind needs its row at its own number.
struct KIND_ROW {
    LIST_CELL_MEASURE width;
    LIST_CELL_MEASURE height;
    LIST_CELL_DRAW draw;
    LIST_CELL_COMPARE compare;
};

//                     width         height         draw          compare
const KIND_ROW kKinds[LIST_KIND_COUNT] = {
    /* 0 text    */ {WidthText, Height1, DrawText, CompareNatural},
    /* 1 2 lines */ {WidthTextBox, Height2, DrawWrapped, CompareCodeUnits},
    /* 2 3 lines */ {WidthTextBox, Height3, DrawWrapped, CompareCodeUnits},
    /* 3 4 lines */ {WidthTextBox, Height4, DrawWrapped, CompareCodeUnits},
    /* 4 float   */ {WidthNumber, Height1, DrawNumber, CompareFloatTie},
    /* 5 integer */ {WidthNumber, Height1, DrawNumber, CompareIntTie},
    /* 6 check   */ {WidthCheck, Height1, DrawCheck, CompareInt},
    /* 7 bar     */ {WidthBar, Height1, DrawBar, CompareFloat},
    /* 8 live    */ {WidthTextBox, Height1, DrawLiveText, CompareCodeUnits},
    /* 9 wrapped */ {WidthZero, HeightWrapped, DrawWrapped, CompareCodeUnits},
    /* 10 custom */ {nullptr, nullptr, nullptr, nullptr},
};
// A kind added to the enumeration changes LIST_KIND_COUNT and with it the array size, leaving null
// functions for a row that was not filled in.
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == LIST_KIND_COUNT);

}  // namespace

// Gives the stored bits as a float whatever the cell's kind, so it is meaningful for float and bar
// cells. A null cell gives 0.
float MenuList_CellFloat(const LIST_CELL* c) { return c != nullptr ? AsFloat(c->value) : 0.0f; }

// Recognises the two numeric comparisons by their address: 1 for integers, 2 for floats, 0 for the
// rest, including check and bar cells and a column's own comparison.
int32_t MenuList_NumericKeyKind(LIST_CELL_COMPARE compare)
{
    return compare == CompareIntTie ? 1 : compare == CompareFloatTie ? 2 : 0;
}

// A null list, or one without a style of its own, gets style 0, so callers use the result without
// testing it.
const LIST_STYLE* MenuList_StyleOf(const MENU_LIST* l)
{
    return l != nullptr && l->style != nullptr ? l->style : ListStyle_Get(0);
}

// Fills one stored cell from its column descriptor: looks, functions, then value. Float, integer,
// bar and check cells keep raw bits, live text keeps nothing, and the remaining kinds, custom
// included, keep a text handle that the cell owns.
void MenuList_SetupCell(MENU_LIST* l, int32_t row, int32_t column, const LIST_COLUMN* d)
{
    LIST_CELL* c = MenuList_GetStoredCell(l, row, column);
    if (c == nullptr || d == nullptr) return;
    const LIST_STYLE* s = S(l);
    c->column = d;
    c->colour = s->cellColour;
    c->highlightColour = s->cellHighlightColour;
    // Only the shadow bit is rewritten from the style; other flags, such as the one that turns
    // highlighting off, survive a new setup.
    c->flags = (c->flags & ~static_cast<uint32_t>(LIST_CELL_SHADOW)) | ((s->cellShadow & 1u) ? LIST_CELL_SHADOW : 0u);
    c->font = l->cellFont;
    const int32_t kind = ListFormat_Kind(d->format);
    if (kind >= LIST_KIND_COUNT) return;  // not a kind: the cell stays blank
    // Custom columns bring their own functions, and these may be null: the measuring then keeps
    // the cell's existing size and the drawing skips it.
    if (kind == LIST_KIND_CUSTOM) {
        c->widthFn = d->width;
        c->heightFn = d->height;
        c->drawFn = d->draw;
        c->compareFn = d->compare;
    } else {
        c->widthFn = kKinds[kind].width;
        c->heightFn = kKinds[kind].height;
        c->drawFn = kKinds[kind].draw;
        c->compareFn = kKinds[kind].compare;
    }
    switch (kind) {
    case LIST_KIND_FLOAT:
    case LIST_KIND_BAR: c->value = Bits(MenuList_CallFloatBinding(l, d->value)); break;
    case LIST_KIND_INT:
    case LIST_KIND_CHECK: c->value = MenuList_CallBinding(l, d->value); break;
    case LIST_KIND_LIVE_TEXT: break;
    default: {
        // The new text is fetched before the old one is released, so the old text is still alive
        // while the binding runs.
        TEXT_HANDLE t = MenuList_CallTextBinding(l, d->value);
        TextHandle_Release(&c->text);
        c->text = t;
    }
    }
    // A descriptor's own comparison wins over the built-in one for all valid kinds, so a column
    // can look standard and sort differently.
    if (d->compare != nullptr) c->compareFn = d->compare;
}

// Returns a handle that the caller releases. Casts to integer drop the fraction toward zero.
TEXT_HANDLE MenuList_FormatNumber(int32_t format, float v)
{
    switch (format) {
    case 0: return Formatted(kFmtInt, static_cast<int32_t>(v));
    // Takes a ratio: 0.25 is shown through the percent text as 25.
    case 1: return Formatted(kFmtPercent, static_cast<int32_t>(v * 100.0f));
    case 2: return Formatted(kFmtFloat, v * 100.0f);
    // Shows the distance from 50 on either side of zero: 12.7 gives 50 - 12 = 38 with the first
    // text, and -12 gives -12 + 50 = 38 with the second. Zero takes the second.
    case 3: return v > 0.0f ? Formatted(kFmtOver, 50 - static_cast<int32_t>(v)) : Formatted(kFmtUnder, static_cast<int32_t>(v) + 50);
    case 4:
    case 6: return Formatted(kFmtFloat, v);
    case 7: return Formatted(kFmtFloatAlt, v);
    case 8: {
        const int32_t whole = static_cast<int32_t>(v);
        // The integer part is passed in both cases, and the fraction picks the text: 2.2 gives
        // 0.45, below 0.5, so the plain integer form; 2.5 gives 0.75, so the half form.
        return Formatted(v + 0.25f - static_cast<float>(whole) < 0.5f ? kFmtInt : kFmtHalf, whole);
    }
    case 5: {
        // Works in thousandths: 0.375 becomes 375 and splits into 3, 7 and 5, while 1.0 becomes
        // 1000 and takes the whole text on the next line.
        const int32_t n = static_cast<int32_t>(v * 1000.0f);
        if ((n % 10000) / 1000 >= 1) return Static(kFmtWhole);
        const int32_t h = (n % 1000) / 100, t = (n % 100) / 10, u = n % 10;
        // The remainder of a negative number is negative in C++, so -0.375 gives -3 for the first
        // digit and ends here, before Digit would index with it.
        if (h < 0 || t < 0 || u < 0) return Static(kFmtNegative);
        TEXT_HANDLE source = Static(kFmtFraction), out = 0;
        TEXT_HANDLE dh = Digit(h), dt = Digit(t), du = Digit(u);
        // Passing three separate digit texts keeps zeros in place: 0.0625 gives 62 and shows 0, 6,
        // 2. The arguments point at the handles, so they are released only after the text is
        // built.
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&dh), TextArg(&dt), TextArg(&du)}};
        TextHandle_MakeFormatted(&out, &source, args);
        TextHandle_Release(&dh);
        TextHandle_Release(&dt);
        TextHandle_Release(&du);
        return out;
    }
    default: return Static(kFmtNone);
    }
}

void MenuList_SetupCellGameText(GAMETEXT* t, MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w, int32_t mode)
{
    if (t == nullptr || l == nullptr || c == nullptr) return;
    const LIST_STYLE* s = S(l);
    const int32_t code = AlignOf(c);
    t->printMode = mode == 1 ? 1 : 0;
    t->colour = c->colour;
    // Maps column alignment codes to this text type's own: 2 and 5 become 1, 3 and 6 become 2, the
    // rest 0.
    t->alignment = code == 2 || code == 5 ? 1 : code == 3 || code == 6 ? 2 : 0;
    GameText_SetFontStyle(t, c->font);
    // Centres one line in the row, then applies the style's shift: in a row of 19 with a font
    // height of 13 and a shift of 2, the text starts 3 + 2 = 5 below y.
    const float top = y + (h - Text_GetFontHeight(c->font)) / 2.0f + s->textYOffset;
    t->pen[0] = x;
    t->pen[1] = top;
    t->pen[2] = 20.0f;
    t->pen[3] = 1.0f;
    t->left = x;
    t->right = x + w;
    t->top = top;
    t->bottom = top + h;
    auto outline = [](uint32_t flags) { return flags == 1u || flags == 2u ? 1 : 0; };
    t->outlineMode = outline(s->cellTextFlags);
    // Comes after the normal colour and outline so that the highlight replaces them. The test uses
    // the context cell, not c, so the caller must have set the context to this cell.
    if (!(c->flags & LIST_CELL_NO_HIGHLIGHT) && MenuList_IsCellHighlighted(l, l->contextRow, l->contextColumn)) {
        t->colour = c->highlightColour;
        t->outlineMode = outline(s->highlightTextFlags);
    }
}

// Stays in force for later cell texts until set again, so a caller that scales one draw has to put
// 1 back. Zero or less also selects 1.
void MenuList_SetCellTextScale(float scale) { g_cellText.scale = scale > 0.0f ? scale : 1.0f; }

void MenuList_SetupCellTextBox(TEXT_BOX* box, MENU_LIST* l, LIST_CELL* c, float x, float y, float h, float w, int32_t measuring,
                               TEXT_HANDLE text)
{
    const LIST_STYLE* s = S(l);
    const int32_t align = AlignOf(c);
    const float scale = g_cellText.scale;
    float textHeight = Text_GetFontHeight(c->font);
    // A first, throwaway box measures the wrapped height at the origin; the box is then
    // initialised again for the real position. The width is divided by the scale so that lines
    // break where they will when drawn.
    if (measuring) {
        TextBox_Init(box);
        TextBox_SetFont(box, c->font);
        TextBox_SetAlign(box, align);
        TextBox_SetPosition(box, 0.0f, 0.0f, 0.0f);
        TextBox_SetClip(box, 0, static_cast<int32_t>(w / scale), 0, 480);
        TextBox_SetLineHeight(box, s->rowHeight);
        textHeight = TextBox_MeasureHandleHeight(box, text);
    }
    // The anchor is the right edge for alignment 2, the centre for 3 and the left edge otherwise;
    // the scaling below keeps this point still.
    const float ax = align == 2 ? x + w : align == 3 ? x + w / 2.0f : x;
    const float top = y + (h - textHeight * scale) / 2.0f + s->textYOffset;
    TextBox_Init(box);
    TextBox_SetFont(box, c->font);
    TextBox_SetAlign(box, align);
    TextBox_SetPosition(box, ax, top, 20.0f);
    if (scale != 1.0f) {
        // Scaled about the anchor: the text's pen starts there and its glyphs and advances shrink;
        // it stands in front of the plates and the cursor band under it.
        MATRIX4& m = g_cellText.frame;
        m = MATRIX4{};
        for (int32_t i = 0; i < 3; ++i) m.m[i][i] = scale;
        // Moves the shrunk text back onto its anchor: at scale 0.5 with the anchor at 100, the
        // shift is 50, and 100 * 0.5 + 50 = 100.
        m.m[3][0] = ax * (1.0f - scale);
        m.m[3][1] = top * (1.0f - scale);
        // The box sits at depth 20, so 20 * scale plus this shift gives 0.2 whatever the scale.
        m.m[3][2] = kCellTextFrontDepth - 20.0f * scale;
        m.m[3][3] = 1.0f;
        TextBox_SetAux(box, &m);
    }
    TextBox_SetEffectValue(box, s->textBoxParameter);
    const uint32_t shadow = (c->flags & LIST_CELL_SHADOW) ? 1u : 0u;
    TextBox_SetColour(box, c->colour);
    TextBox_SetStyleFlags(box, s->cellTextFlags | shadow);
    // Replaces the colour and flags set just above, but keeps the cell's shadow bit.
    if (!(c->flags & LIST_CELL_NO_HIGHLIGHT) && MenuList_IsCellHighlighted(l, l->contextRow, l->contextColumn)) {
        TextBox_SetColour(box, c->highlightColour);
        TextBox_SetStyleFlags(box, s->highlightTextFlags | shadow);
    }
}

void MenuList_DrawCellText(MENU_LIST* l, TEXT_BOX* box, uint32_t font, TEXT_HANDLE text, int32_t width)
{
    if (text == 0) return;
    // A scaled text has the room of the width at the text's own size.
    if (g_cellText.scale != 1.0f) width = static_cast<int32_t>(static_cast<float>(width) / g_cellText.scale);
    // Text that is too wide first changes to the narrow font; the ellipsis below handles what
    // still does not fit.
    if (Text_MeasureHandleWidth(text, font) > static_cast<float>(width)) TextBox_SetFont(box, S(l)->narrowCellFont);
    // Rooms of 11 and more hold back 6 units, so 100 truncates at 94. Smaller rooms are used
    // whole, as little would be left of them.
    TextBox_SetTruncation(box, TEXTBOX_TRUNCATE_ELLIPSIS, static_cast<float>(width < 11 ? width : width - 6));
    TextBox_DrawHandle(box, text);
}

// Gives the cells of a column their widest width and the cells of a row their tallest height. The
// column loop must finish first, because HeightWrapped asks for column widths. It leaves the
// context at the last cell measured.
void MenuList_Measure(MENU_LIST* l)
{
    if (l == nullptr) return;
    const LIST_STYLE* s = S(l);
    for (int32_t c = 0; c < l->columns; ++c) {
        float widest = 0.0f;
        for (int32_t r = 0; r < l->rows; ++r) {
            LIST_CELL* cell = MenuList_GetCell(l, r, c);
            l->contextRow = r;
            l->contextColumn = c;
            float w = cell->width;
            // A format above 4095 has a fixed width in the bits from 12 up, and the cell is then
            // not measured: 100 << 12 gives 100.
            if (cell->column != nullptr && cell->column->format > 4095u) w = static_cast<float>(cell->column->format >> 12);
            else if (cell->widthFn != nullptr) w = cell->widthFn(l, cell);
            if (w > widest) widest = w;
        }
        if ((l->flags & MENU_LIST_HEADER) && l->headers != nullptr && l->headers[c] != 0) {
            // The header's bare text width is enough here; MenuList_GetColumnWidth adds the
            // insets.
            const float w = Text_MeasureHandleWidth(l->headers[c], s->headerFont);
            if (w > widest) widest = w;
        }
        for (int32_t r = 0; r < l->rows; ++r) MenuList_GetCell(l, r, c)->width = widest;
    }
    for (int32_t r = 0; r < l->rows; ++r) {
        float tallest = 0.0f;
        for (int32_t c = 0; c < l->columns; ++c) {
            LIST_CELL* cell = MenuList_GetCell(l, r, c);
            l->contextRow = r;
            l->contextColumn = c;
            const float h = cell->heightFn != nullptr ? cell->heightFn(l, cell) : cell->height;
            if (h > tallest) tallest = h;
        }
        for (int32_t c = 0; c < l->columns; ++c) MenuList_GetCell(l, r, c)->height = tallest;
    }
}

// Returns the full column width, margins included. A measured width of 50 in style 0 gives 50 + 14
// = 64, but a header text of 70 needs 70 + 6 + 1 = 77 and wins. An index out of range gives 0.
float MenuList_GetColumnWidth(MENU_LIST* l, int32_t column)
{
    if (l == nullptr || column < 0 || column >= l->columns) return 0.0f;
    const LIST_STYLE* s = S(l);
    const LIST_COLUMN* d = nullptr;
    if (l->rows > 0) {
        // The cell knows its descriptor once there are rows. An empty list asks the column set
        // instead, except when transposed, where its columns are not the set's.
        d = MenuList_GetCell(l, 0, column)->column;
    } else if (l->columnSet != nullptr && *l->columnSet != nullptr && !MenuList_IsTransposed(l)) {
        d = (*l->columnSet)->columns[column];
    }
    // A fixed width is final: margins are not added and a longer header does not widen it.
    if (d != nullptr && d->format > 4095u) return static_cast<float>(d->format >> 12);
    float widest = 0.0f;
    for (int32_t r = 0; r < l->rows; ++r) {
        const float w = MenuList_GetCell(l, r, column)->width;
        if (w > widest) widest = w;
    }
    float width = widest + s->cellLeftMargin + s->cellRightMargin;
    if ((l->flags & MENU_LIST_HEADER) && l->headers != nullptr && l->headers[column] != 0) {
        const float h = Text_MeasureHandleWidth(l->headers[column], s->headerFont) + s->headerLeftInset + s->headerRightInset2;
        if (h > width) width = h;
    }
    return width;
}

// Rounds the tallest cell up to whole multiples of the style's row height: with 19, a height of 20
// becomes 38. The row is clamped into range, and a null or empty list gives one row's height.
float MenuList_GetRowHeight(MENU_LIST* l, int32_t row)
{
    const LIST_STYLE* s = S(l);
    if (l == nullptr || l->rows <= 0) return s->rowHeight;
    if (row >= l->rows) row = l->rows - 1;
    if (row < 0) row = 0;
    float tallest = 0.0f;
    for (int32_t c = 0; c < l->columns; ++c) {
        const float h = MenuList_GetCell(l, row, c)->height;
        if (h > tallest) tallest = h;
    }
    if (tallest <= 0.0f || s->rowHeight <= 0.0f) return tallest > 0.0f ? tallest : 0.0f;
    // The small subtraction absorbs float error, so a height a hair over 19 stays one row and does
    // not jump to 38.
    return std::ceil(tallest / s->rowHeight - 1e-4f) * s->rowHeight;
}

// Returns a text that the caller releases, or 0 when the column has no header. The sort mark is
// put on first and the decoration goes round the result.
TEXT_HANDLE MenuList_GetHeaderText(MENU_LIST* l, int32_t column)
{
    TEXT_HANDLE out = 0;
    if (l == nullptr || l->headers == nullptr || column < 0 || column >= l->columns || l->headers[column] == 0) return out;
    TextHandle_Assign(&out, &l->headers[column], 0);
    if ((l->flags & MENU_LIST_SORTED) && l->sortColumn == column && (l->flags & MENU_LIST_ANY_COLUMN_CURSOR) && l->rows > 0) {
        // The new text is built from the old one before that is released; the other order would
        // format a dead handle.
        TEXT_HANDLE wrapped = Formatted(l->sortDescending ? kFmtDescending : kFmtAscending, out);
        TextHandle_Release(&out);
        out = wrapped;
    }
    if (S(l)->headerDecoration != 0) {
        TEXT_HANDLE wrapped = Formatted(kFmtDecoration, out);
        TextHandle_Release(&out);
        out = wrapped;
    }
    return out;
}
