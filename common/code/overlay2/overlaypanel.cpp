/*
 * Measures, draws and drives the panel of an overlay scene, which is a table, a list of choices or
 * one box of text according to its kind. A caller resets a panel, adds cells or rows, then asks
 * for its size and draws it; choice lists also need updating to read the pads. The style number in
 * the scene's description selects the look of tables and text boxes. Measuring and drawing share
 * the column-width and row-height helpers, so a change to one of these moves both. Font metrics, a
 * shared text box and the cancel flag are global to the file, and OverlayPanel_InitMetrics must
 * run before the other two init functions, which read the fonts it sets. A choice ends in Choose,
 * which gives the row's action to the scene and hides it.
 */
#include "common/code/overlay2/overlaypanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/textbox.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlayscene.h"
#include "core/hash.h"

namespace {

constexpr int32_t kInputSlots = 14;
// Compared with the sum of the dt values passed to OverlayPanel_Update, so a confirm press made
// just as the list appears picks nothing.
constexpr float kConfirmDelay = 1.0f;
constexpr float kCellInset = 6.0f;
constexpr uint32_t kHeaderAlpha = 0xDB;
constexpr float kChoiceAlpha = 0.64f;
constexpr uint32_t kChoiceGrey = 0xC0C0C0u;
constexpr uint32_t kCursorFill = 0x600000u;

// w0 to w14 of the scene-styled tables 4, 5 and 6.
constexpr int32_t kStyleRows[3][15] = {
    {2, 4, 4, 4, 4, 0, -3, 0, 0, 8, 2, 4, 4, 2, -2},
    {2, 4, 0, 0, 4, 0, 1, 0, 0, 0, 4, 0, 0, 4, 0},
    {2, 4, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0},
};

// Fonts and heights filled in by the three init functions. DrawText reuses the shared box on each
// call, so a setting it doesn't overwrite, such as the clip rectangle, carries over to the next
// text.
struct PANEL_METRICS {
    uint32_t tableFont, altFont, choiceFont;
    float tableFontHeight, choiceFontHeight, boxFontHeight;
    TEXT_BOX choiceBox, shared;
};

PANEL_METRICS g_metrics;
// One flag for all panels, not one each: the first choice panel to be updated uses it up.
int32_t g_cancelPending;
int32_t g_lastRows, g_lastColumns;

// Gives the opacity in the top byte, ready to be OR-ed with a 24-bit colour. The product is
// truncated: a fade of 0.5 with a scale of 255 gives 127, so 0x7F000000. Fades outside 0 to 1 are
// clamped, which keeps the cast in range.
uint32_t Alpha(float fade, float scale) { return static_cast<uint32_t>(std::clamp(fade, 0.0f, 1.0f) * scale) << 24; }

// Measures "Ag" because it has both a tall letter and one that drops below the baseline.
float FontHeight(uint32_t font)
{
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    return TextBox_MeasureStringHeight(&box, u"Ag");
}

void ReleaseCells(OVERLAY_PANEL* p)
{
    for (OVERLAY_PANEL_CELL& c : p->cells) TextHandle_Release(&c.text);
    for (OVERLAY_CHOICE_ROW& r : p->rows)
        for (OVERLAY_CHOICE_CELL& c : r.cells) TextHandle_Release(&c.text);
    TextHandle_Release(&p->boxText);
}

const OVERLAY_SCENE_DESC* Desc(const OVERLAY_SCENE* s) { return OverlayScene_DescOf(s); }
// A scene without a description counts as style 0, with no header and not transposed, so callers
// needn't test for null themselves.
int32_t Style(const OVERLAY_SCENE* s) { return Desc(s) != nullptr ? Desc(s)->panelStyle : 0; }
bool Header(const OVERLAY_SCENE* s) { return Desc(s) != nullptr && Desc(s)->headerFlag != 0; }
bool Transposed(const OVERLAY_SCENE* s) { return Desc(s) != nullptr && Desc(s)->transposed != 0; }

uint32_t TableFont(const OVERLAY_SCENE* s)
{
    // Style 2 can only come from a description that exists, so Desc needs no further null test
    // here.
    return Style(s) == 2 && Desc(s)->alternateFont ? g_metrics.altFont : g_metrics.tableFont;
}

float HeaderHeight() { return g_metrics.tableFontHeight + 2.0f + 1.0f; }
// Text is drawn 2 below the top of a row, and the rest is padding: with a font height of 16 a
// header row is 19 high and a body row 25. DrawTable advances by these same heights that
// OverlayPanel_GetSize adds up.
float BodyHeight() { return g_metrics.tableFontHeight + 6.0f + 2.0f + 1.0f; }
float ChoiceRowHeight() { return g_metrics.choiceFontHeight + 12.0f; }

// A null cell is accepted because OverlayPanel_DisplayCell returns null for positions outside the
// table and for the header row of a transposed one.
bool HasText(const OVERLAY_PANEL_CELL* c) { return c != nullptr && (c->content == 0 || c->content == 1); }

float TextWidth(TEXT_HANDLE text, uint32_t font)
{
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    return static_cast<float>(TextBox_MeasureHandle(&box, text));
}

// The three text styles of a scene-styled table (4, 5, 6): the header row, the first statistic's
// cells below it, every other cell, from the animated scene's "spreadsheet_text_1" to "_3".
constexpr uint32_t kWrapFirst = 0x4EC006F9u, kWrapSecond = 0xF2B5AF3Bu;

// Entry 0 is the header row, 1 the first column below it and 2 the other cells, matching
// StyleIndex. It is rebuilt for each measurement or drawing, so the boxes can be changed freely
// while drawing.
struct SCENE_STYLES {
    TEXT_BOX box[3];
    float scale[3];
    float height[3];
    uint32_t flags[3];
};

// Must hold before kStyleRows is indexed with the style minus 4.
bool SceneStyled(const OVERLAY_SCENE* s) { return Style(s) >= 4 && Style(s) <= 6; }

// Returns null when the scene has no animated scene or the item isn't found. The result points
// into the found field, so it isn't the caller's to free.
const SCENE_TEXT_FIELD* StyleItem(const OVERLAY_SCENE* s, int32_t n)
{
    if (s->animated == nullptr) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "spreadsheet_text_%d", static_cast<int>(n));
    const MARKSCENE_TEXT_FIELD* f = MarkScene_FindTextField(s->animated, Hash_NarrowNoCase(name), nullptr);
    return f != nullptr ? &f->field : nullptr;
}

float ItemScale(const SCENE_TEXT_FIELD* item)
{
    const float* r = item->transform.m[0];
    // The length of the first axis is the scale even when the item is rotated: a row of (0.3, 0.4,
    // 0) gives 0.5. A zero length is replaced by 1 so that text heights don't collapse.
    const float scale = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    return scale > 0.0f ? scale : 1.0f;
}

void BuildStyles(const OVERLAY_SCENE* s, float fade, SCENE_STYLES* out)
{
    for (int32_t i = 0; i < 3; ++i) {
        const SCENE_TEXT_FIELD* item = StyleItem(s, i + 1);
        // Relies on the loop running upwards, since entry i - 1 must already be filled. Item 1 has
        // nothing before it and falls back to the table font below, so with no items at all the
        // three styles come out the same.
        if (item == nullptr && i > 0) {
            // A missing second or third item takes the style before it.
            out->box[i] = out->box[i - 1];
            out->scale[i] = out->scale[i - 1];
            out->height[i] = out->height[i - 1];
            out->flags[i] = out->flags[i - 1];
            continue;
        }
        if (item == nullptr) {
            TextBox_Init(&out->box[i]);
            TextBox_SetFont(&out->box[i], g_metrics.tableFont);
            TextBox_SetColour(&out->box[i], OVERLAY_PANEL_GREY | Alpha(fade, 255.0f));
            out->scale[i] = 1.0f;
            out->height[i] = g_metrics.tableFontHeight;
            out->flags[i] = 0;
            continue;
        }
        OverlayPanel_StyleFromTextItem(&out->box[i], item);
        const uint32_t colour = out->box[i].colour;
        const float alpha = static_cast<float>(colour >> 24);
        // Fades the item's own opacity instead of replacing it: an alpha of 128 at a fade of 0.5
        // becomes 64.
        TextBox_SetColour(&out->box[i], (colour & 0xFFFFFFu) | Alpha(fade, alpha));
        out->scale[i] = ItemScale(item);
        out->height[i] = TextBox_MeasureStringHeight(&out->box[i], u"Ag") * out->scale[i];
        out->flags[i] = item->flags;
    }
}

// The style of a display cell: the header row, the first statistic's column, every other cell.
int32_t StyleIndex(int32_t row, int32_t column) { return row == 0 ? 0 : column == 0 ? 1 : 2; }

float HeaderRowHeight(const int32_t* w, const SCENE_STYLES& st) { return static_cast<float>(w[7] + w[8] + w[9]) + st.height[0]; }
// Both body styles can appear in one row, so the taller one sets the height. In style 4 the
// padding is 2 + 4 + 4 + 2 = 12, so texts 20 high give rows of 32.
float BodyRowHeight(const int32_t* w, const SCENE_STYLES& st)
{
    return static_cast<float>(w[10] + w[11] + w[12] + w[13]) + std::max(st.height[1], st.height[2]);
}

// The display columns' widths: the widest text each, then the rest of the width shared equally.
int32_t ColumnWidths(const OVERLAY_SCENE* s, float* widths, int32_t capacity)
{
    const int32_t columns = std::min(OverlayPanel_DisplayColumns(s), capacity);
    const int32_t rows = OverlayPanel_DisplayRows(s);
    const uint32_t font = TableFont(s);
    SCENE_STYLES built;
    const SCENE_STYLES* styles = nullptr;
    if (SceneStyled(s)) {
        // The fade affects just the colours, so a fixed 1.0 gives the same widths at any stage of
        // a fade.
        BuildStyles(s, 1.0f, &built);
        styles = &built;
    }
    float sum = 0.0f;
    for (int32_t c = 0; c < columns; ++c) {
        float widest = 0.0f;
        for (int32_t r = 0; r < rows; ++r) {
            const OVERLAY_PANEL_CELL* cell = OverlayPanel_DisplayCell(s, r, c);
            if (!HasText(cell)) continue;
            if (styles != nullptr) {
                const int32_t i = StyleIndex(r, c);
                widest = std::max(widest, static_cast<float>(TextBox_MeasureHandle(&styles->box[i], cell->text)) * styles->scale[i]);
            } else {
                widest = std::max(widest, TextWidth(cell->text, font));
            }
        }
        // The growth is added before the minimum is applied: a text 40 wide grows to 46, and a
        // minimum of 50 then makes it 50. The minimum covers the first three columns.
        if (Style(s) == 2) {
            const OVERLAY_SCENE_DESC* d = Desc(s);
            if (d->growColumns) widest += 6.0f;
            if (c < 3) widest = std::max(widest, static_cast<float>(d->minimumWidths[c]));
        }
        widths[c] = widest;
        sum += widest;
    }
    // Style 2 keeps its natural widths, as its columns are separate boxes. Elsewhere, a panel 300
    // wide with columns of 100 and 50 has 150 spare, so they become 175 and 125. If the texts are
    // wider than the panel the share is negative and each column shrinks by the same amount. The
    // test on columns also prevents a division by zero.
    if (columns > 0 && Style(s) != 2) {
        const float share = (static_cast<float>(OVERLAY_PANEL_WIDTH) - sum) / static_cast<float>(columns);
        for (int32_t c = 0; c < columns; ++c) widths[c] += share;
    }
    return columns;
}

// The position passed to the text box is the anchor for the alignment: the left edge, the centre
// or the right edge of the cell. The width has no effect on left-aligned text, which is why some
// callers pass 0. OverlayPanel_InitBoxFont must have set up the shared box.
void DrawText(TEXT_HANDLE text, float x, float y, uint32_t font, uint32_t colour, int32_t alignment, float width)
{
    TEXT_BOX* box = &g_metrics.shared;
    TextBox_SetFont(box, font);
    TextBox_SetColour(box, colour);
    TextBox_SetAlign(box, alignment == OVERLAY_ALIGN_RIGHT ? 2 : alignment == OVERLAY_ALIGN_CENTRE ? 3 : 1);
    const float at = alignment == OVERLAY_ALIGN_RIGHT ? x + width : alignment == OVERLAY_ALIGN_CENTRE ? x + width * 0.5f : x;
    TextBox_SetPosition(box, at, y, 3.0f);
    TextBox_DrawHandle(box, text);
}

void DrawTable(OVERLAY_SCENE* s, float x, float y, float fade)
{
    float widths[OVERLAY_PANEL_CELLS];
    const int32_t columns = ColumnWidths(s, widths, OVERLAY_PANEL_CELLS);
    const int32_t rows = OverlayPanel_DisplayRows(s);
    const bool header = Header(s);
    const bool boxes = Style(s) == 2;
    const float gap = boxes ? 20.0f : 0.0f;
    const uint32_t font = TableFont(s);
    const uint32_t grey = OVERLAY_PANEL_GREY | Alpha(fade, 255.0f);
    float top = y;
    int32_t drawn = 0;
    // Without a header, row 0 is skipped and takes up no height, so the first body row starts at
    // y.
    for (int32_t r = header ? 0 : 1; r < rows; ++r) {
        const float height = r == 0 ? HeaderHeight() : BodyHeight();
        // Body row r belongs to subject r - 1. Rows beyond the subject count pass null to the
        // colour lookup.
        const OVERLAY_SUBJECT* subject = r > 0 && r - 1 < s->subjectCount ? &s->subjects[r - 1] : nullptr;
        const uint32_t colour = r == 0 ? OVERLAY_PANEL_GREY : OverlayScene_SubjectColour(subject);
        float left = x + kCellInset;
        // One strip across the panel sits behind the whole row, except in style 2, where this is
        // done just for the header of a table that isn't transposed. The remaining style 2 rows
        // get one box per column in the loop below, with the gap left open between them.
        if (!boxes || (r == 0 && !Transposed(s))) {
            Gui_DrawSolidQuad(colour | Alpha(fade, r == 0 && boxes ? 255.0f : static_cast<float>(kHeaderAlpha)), x, top, 0.0f,
                              static_cast<float>(OVERLAY_PANEL_WIDTH), height);
        }
        for (int32_t c = 0; c < columns; ++c) {
            if (boxes && !(r == 0 && !Transposed(s))) Gui_DrawSolidQuad(colour | Alpha(fade, 217.0f), left, top, 0.0f, widths[c], height);
            const OVERLAY_PANEL_CELL* cell = OverlayPanel_DisplayCell(s, r, c);
            if (HasText(cell)) {
                // Style 2 headers ignore the cell's own alignment and start at the left of their
                // column. Header text has no colour bits, so it is black on the grey strip, while
                // body text is grey.
                const int32_t align = r == 0 && boxes ? OVERLAY_ALIGN_LEFT : cell->alignment;
                DrawText(cell->text, left, top + 2.0f, font, r == 0 ? Alpha(fade, 255.0f) : grey, align, widths[c]);
            }
            left += widths[c] + gap;
        }
        top += height;
        ++drawn;
    }
    g_lastRows = drawn;
    g_lastColumns = columns;
}

// The cell's text, wrapped in the style's format when its item asks for one.
TEXT_HANDLE StyledText(TEXT_HANDLE text, uint32_t flags)
{
    TEXT_HANDLE out;
    // The low two bits ask for a wrap, and bit 0 wins if both are set. Either way the caller gets
    // a handle of its own and must release it.
    if ((flags & 3u) == 0) {
        TextHandle_Assign(&out, &text, 1);
        return out;
    }
    const TEXT_HANDLE format((flags & 1u) ? kWrapFirst : kWrapSecond);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&text)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Precondition: SceneStyled holds for the scene. Advances by the same heights that
// OverlayPanel_GetSize sums, so padding must be changed in kStyleRows or the height helpers, not
// here.
void DrawSceneStyledTable(OVERLAY_SCENE* s, float x, float y, float fade)
{
    const int32_t* w = kStyleRows[Style(s) - 4];
    SCENE_STYLES st;
    BuildStyles(s, fade, &st);
    float widths[OVERLAY_PANEL_CELLS];
    const int32_t columns = ColumnWidths(s, widths, OVERLAY_PANEL_CELLS);
    const int32_t rows = OverlayPanel_DisplayRows(s);
    const float headerH = HeaderRowHeight(w, st), bodyH = BodyRowHeight(w, st);
    float top = y + static_cast<float>(w[6]);
    int32_t drawn = 0;
    for (int32_t r = Header(s) ? 0 : 1; r < rows; ++r) {
        const float height = r == 0 ? headerH : bodyH;
        // In style 4 the body text starts 2 + 4 = 6 below the top of its row.
        const float textY = top + static_cast<float>(r == 0 ? w[7] : w[10] + w[11]);
        float left = x + static_cast<float>(w[0]);
        for (int32_t c = 0; c < columns; ++c) {
            const float right = left + widths[c];
            if (Style(s) == 4 && r > 0) {
                // Insets the box inside its cell: in style 4 a cell 100 wide and 32 high gets a
                // box 92 wide and 28 high. The columns touch, so these insets alone form the
                // 8-wide gap between neighbouring boxes.
                const float boxLeft = left + static_cast<float>(w[1]), boxRight = right - static_cast<float>(w[4]);
                const float boxTop = top + static_cast<float>(w[10]), boxBottom = top + height - static_cast<float>(w[13]);
                Gui_DrawSolidQuad(Alpha(fade, 217.0f), boxLeft, boxTop, 0.0f, boxRight - boxLeft, boxBottom - boxTop);
            }
            const OVERLAY_PANEL_CELL* cell = OverlayPanel_DisplayCell(s, r, c);
            if (HasText(cell)) {
                const int32_t i = StyleIndex(r, c);
                TEXT_BOX* box = &st.box[i];
                float at = (left + right) * 0.5f;
                int32_t align = TEXTBOX_ALIGN_CENTRE;
                if (cell->alignment == OVERLAY_ALIGN_LEFT) {
                    // The first inset reaches the edge of the box and the second adds padding
                    // inside it; the right-aligned case mirrors this with w3 and w4.
                    at = left + static_cast<float>(w[1] + w[2]);
                    align = TEXTBOX_ALIGN_LEFT;
                } else if (cell->alignment == OVERLAY_ALIGN_RIGHT) {
                    at = right - static_cast<float>(w[3] + w[4]);
                    align = TEXTBOX_ALIGN_RIGHT;
                }
                TextBox_SetAlign(box, align);
                TextBox_SetPosition(box, at, textY, 3.0f);
                TEXT_HANDLE text = StyledText(cell->text, st.flags[i]);
                TextBox_DrawHandle(box, text);
                TextHandle_Release(&text);
            }
            left = right;
        }
        top += height;
        ++drawn;
    }
    g_lastRows = drawn;
    g_lastColumns = columns;
}

// Puts the cells into columns shared by the rows, each as wide as its widest text, with equal gaps
// between. It runs once, on the first update or draw, and the choice font must be set up by then.
void LayOutChoices(OVERLAY_PANEL* p)
{
    float widest[OVERLAY_PANEL_CHOICE_CELLS] = {};
    int32_t positions = 0;
    for (int32_t r = 0; r < p->rowCount; ++r) {
        const OVERLAY_CHOICE_ROW& row = p->rows[r];
        positions = std::max(positions, row.cellCount);
        for (int32_t c = 0; c < row.cellCount; ++c)
            widest[c] = std::max(widest[c], TextWidth(row.cells[c].text, g_metrics.choiceFont));
    }
    float sum = 0.0f;
    for (int32_t c = 0; c < positions; ++c) sum += widest[c];
    int32_t gap = 0;
    if (positions > 1) {
        // The space left over is split between the columns and truncated to whole units. With 300
        // usable and widths of 80, 100 and 60, the gap is (300 - 240) / 2 = 30 and the columns
        // start at 6, 116 and 246. A single column skips this, which avoids dividing by zero.
        gap = static_cast<int32_t>((static_cast<float>(OVERLAY_CHOICE_WIDTH) - 29.0f - g_metrics.choiceFontHeight - sum) /
                                   static_cast<float>(positions - 1));
        gap = std::max(gap, 0);  // wide cells would otherwise run back over each other
    }
    float x = 6.0f;
    for (int32_t c = 0; c < positions; ++c) {
        for (int32_t r = 0; r < p->rowCount; ++r) {
            OVERLAY_CHOICE_CELL& cell = p->rows[r].cells[c];
            // Rows may have fewer cells than the longest one, and those unused places are left
            // alone.
            if (c >= p->rows[r].cellCount) continue;
            const float at = cell.alignment == OVERLAY_ALIGN_RIGHT    ? x + widest[c]
                             : cell.alignment == OVERLAY_ALIGN_CENTRE ? x + widest[c] * 0.5f
                                                                      : x;
            cell.x = static_cast<int32_t>(at);
        }
        x += widest[c] + static_cast<float>(gap);
    }
    // Stays set until the panel is cleared, so rows and cells must be added before the first
    // update or draw, or they keep an x of 0.
    p->laidOut = 1;
}

// Hides the scene with the row's action as its on-hide function; with `now` it is freed at once.
void Choose(OVERLAY_SCENE* s, int32_t row, bool now)
{
    OVERLAY_PANEL* p = &s->panel;
    const int32_t slot = s->slot;
    // A row out of range, such as a default of -1, hides the scene with no action. The action has
    // to be set before the scene is hidden, since hiding is what it responds to.
    OverlayScene_SetOnHide(s, row >= 0 && row < p->rowCount ? p->rows[row].action : nullptr);
    OverlayScene_Hide(slot);
    // The first call may already have emptied the slot or let another scene into it, so the second
    // is made only if this scene is still there and active.
    if (now && OverlayScene_GetSlot(slot) == s && s->active) OverlayScene_Hide(slot);
}

void DrawChoices(OVERLAY_SCENE* s, float x, float y, float width, float height, float fade)
{
    OVERLAY_PANEL* p = &s->panel;
    Gui_DrawSolidQuad(Alpha(fade, kChoiceAlpha * 255.0f), x, y, -10.0f, width, height);
    const float rowHeight = ChoiceRowHeight();
    for (int32_t r = 0; r < p->rowCount; ++r) {
        const float top = y + rowHeight * static_cast<float>(r);
        // With side 0 no pad can move the cursor, so no row is highlighted.
        if (p->side != 0 && r == p->cursor) {
            const uint32_t frame = kChoiceGrey | Alpha(fade, 255.0f);
            Gui_DrawSolidQuad(frame, x, top, 0.0f, width, 1.0f);
            Gui_DrawSolidQuad(frame, x, top + rowHeight - 1.0f, 0.0f, width, 1.0f);
            Gui_DrawSolidQuad(frame, x, top, 0.0f, 1.0f, rowHeight);
            Gui_DrawSolidQuad(frame, x + width - 1.0f, top, 0.0f, 1.0f, rowHeight);
            Gui_DrawSolidQuad(kCursorFill | Alpha(fade, kChoiceAlpha * 255.0f), x + 1.0f, top + 1.0f, 0.0f, width - 2.0f,
                              rowHeight - 2.0f);
        }
        for (int32_t c = 0; c < p->rows[r].cellCount; ++c) {
            const OVERLAY_CHOICE_CELL& cell = p->rows[r].cells[c];
            DrawText(cell.text, x + static_cast<float>(cell.x), top + 1.0f + 3.0f, g_metrics.choiceFont,
                     kChoiceGrey | Alpha(fade, 255.0f), OVERLAY_ALIGN_LEFT, 0.0f);
        }
    }
    g_lastRows = p->rowCount;
    g_lastColumns = 0;
}

}  // namespace

// A missing item, or one with font 0, gets the default font; a missing item then leaves the
// remaining settings as TextBox_Init made them.
void OverlayPanel_StyleFromTextItem(TEXT_BOX* box, const SCENE_TEXT_FIELD* item)
{
    if (box == nullptr) return;
    TextBox_Init(box);
    TextBox_SetFont(box, item != nullptr && item->fontId != 0 ? item->fontId : SCENE_TEXT_DEFAULT_ITEM_FONT);
    if (item == nullptr) return;
    TextBox_SetColour(box, SceneText_GetColour(item));
    // The panel view's y grows downwards.
    TextBox_SetPosition(box, item->transform.m[3][0], -item->transform.m[3][1], 3.0f);
    // Has to follow TextBox_SetFont, because the height is measured with the box's current font.
    TextBox_SetLineHeight(box, TextBox_MeasureStringHeight(box, u"Ag") * ItemScale(item));
    TextBox_SetVAlign(box, 0);  // one line from the top
}

void OverlayPanel_InitMetrics()
{
    g_metrics.tableFont = OVERLAY_PANEL_TABLE_FONT;
    g_metrics.altFont = OVERLAY_PANEL_ALT_FONT;
    g_metrics.choiceFont = OVERLAY_PANEL_CHOICE_FONT;
    g_metrics.tableFontHeight = FontHeight(g_metrics.tableFont);
    g_metrics.boxFontHeight = g_metrics.tableFontHeight;
    g_cancelPending = 0;
}

void OverlayPanel_InitChoiceFont()
{
    TextBox_Init(&g_metrics.choiceBox);
    TextBox_SetFont(&g_metrics.choiceBox, g_metrics.choiceFont);
    g_metrics.choiceFontHeight = FontHeight(g_metrics.choiceFont);
}

void OverlayPanel_InitBoxFont()
{
    TextBox_Init(&g_metrics.shared);
    TextBox_SetFont(&g_metrics.shared, g_metrics.tableFont);
}

// The handles must be released before the memset, which would otherwise lose them. The panel must
// already hold valid handles or zeros, so this can't be used on uninitialised memory.
void OverlayPanel_Clear(OVERLAY_PANEL* p)
{
    if (p == nullptr) return;
    ReleaseCells(p);
    std::memset(static_cast<void*>(p), 0, sizeof *p);
}

// Makes a deep copy in two steps: the raw bytes first, then a separate assignment for each text
// handle. The two panels must be different, since clearing the target would wipe the source.
void OverlayPanel_Copy(OVERLAY_PANEL* to, const OVERLAY_PANEL* from)
{
    OverlayPanel_Clear(to);
    std::memcpy(static_cast<void*>(to), from, sizeof *to);
    for (OVERLAY_PANEL_CELL& c : to->cells) {
        // After the memcpy this handle is just the source's bits. It is set aside and zeroed so
        // that the assignment starts from an empty target and doesn't treat the source's handle as
        // an old value to drop.
        const TEXT_HANDLE t = c.text;
        c.text = 0;
        TextHandle_Assign(&c.text, &t, 0);
    }
    for (OVERLAY_CHOICE_ROW& r : to->rows) {
        for (OVERLAY_CHOICE_CELL& c : r.cells) {
            const TEXT_HANDLE t = c.text;
            c.text = 0;
            TextHandle_Assign(&c.text, &t, 0);
        }
    }
    const TEXT_HANDLE box = to->boxText;
    to->boxText = 0;
    TextHandle_Assign(&to->boxText, &box, 0);
}

// Also zeroes lineCount, lineLength and nextCell, so the dimensions must be set after this call,
// not before.
void OverlayPanel_ResetTable(OVERLAY_PANEL* p)
{
    OverlayPanel_Clear(p);
    p->kind = OVERLAY_PANEL_TABLE;
    for (OVERLAY_PANEL_CELL& c : p->cells) c = OVERLAY_PANEL_CELL{0, OVERLAY_ALIGN_CENTRE, TEXT_HANDLE(OVERLAY_PANEL_EMPTY_TEXT)};
}

void OverlayPanel_ResetChoices(OVERLAY_PANEL* p)
{
    OverlayPanel_Clear(p);
    p->kind = OVERLAY_PANEL_CHOICES;
}

// Returns 0 and changes nothing when the rows are full. Otherwise it opens a new row and puts the
// text in its first cell; further cells go in through OverlayPanel_AddChoiceCell with that row's
// index.
int32_t OverlayPanel_AddChoice(OVERLAY_PANEL* p, TEXT_HANDLE text, int32_t alignment, void (*action)())
{
    if (p == nullptr || p->rowCount >= OVERLAY_PANEL_CHOICE_ROWS) return 0;
    OVERLAY_CHOICE_ROW& row = p->rows[p->rowCount++];
    row.action = action;
    row.cellCount = 0;
    return OverlayPanel_AddChoiceCell(p, p->rowCount - 1, text, alignment);
}

int32_t OverlayPanel_AddChoiceCell(OVERLAY_PANEL* p, int32_t row, TEXT_HANDLE text, int32_t alignment)
{
    if (p == nullptr || row < 0 || row >= p->rowCount) return 0;
    OVERLAY_CHOICE_ROW& r = p->rows[row];
    if (r.cellCount >= OVERLAY_PANEL_CHOICE_CELLS) return 0;
    OVERLAY_CHOICE_CELL& c = r.cells[r.cellCount++];
    TextHandle_Assign(&c.text, &text, 1);
    c.alignment = alignment;
    c.x = 0;
    return 1;
}

void OverlayPanel_SetChoiceSide(OVERLAY_PANEL* p, int32_t side)
{
    if (p != nullptr) p->side = side;
}

// Also withdraws a pending cancel, so a cancel requested before this call has no effect on the new
// list. The row isn't range-checked here; Choose handles one that doesn't exist.
void OverlayPanel_SetDefaultChoice(OVERLAY_PANEL* p, int32_t row)
{
    if (p == nullptr) return;
    p->defaultRow = row;
    p->cursor = row;
    g_cancelPending = 0;
}

// Takes effect in the next OverlayPanel_Update of a choice panel, which then acts as if the
// default row had been chosen.
void OverlayPanel_CancelChoices() { g_cancelPending = 1; }
int32_t OverlayPanel_IsCancelPending() { return g_cancelPending; }

void OverlayPanel_SetText(OVERLAY_PANEL* p, TEXT_HANDLE text)
{
    if (p == nullptr) return;
    p->kind = OVERLAY_PANEL_TEXT;
    TextHandle_Assign(&p->boxText, &text, 1);
}

// The panel remains a text panel, so its background is still drawn in style 1.
void OverlayPanel_ClearText(OVERLAY_PANEL* p)
{
    if (p == nullptr) return;
    p->kind = OVERLAY_PANEL_TEXT;
    TextHandle_Release(&p->boxText);
}

// Cells are stored one after another, line by line, with lineLength cells to a line, so the order
// of calls decides where each one appears.
int32_t OverlayPanel_AddCell(OVERLAY_PANEL* p, int32_t content, int32_t alignment, TEXT_HANDLE text)
{
    if (p == nullptr || p->nextCell < 0 || p->nextCell >= OVERLAY_PANEL_CELLS) return 0;
    OVERLAY_PANEL_CELL& c = p->cells[p->nextCell++];
    c.content = content;
    c.alignment = alignment;
    TextHandle_Assign(&c.text, &text, 1);
    return 1;
}

// In a transposed table each stored line becomes a row, with one more row on top for the header,
// which has no cells. Otherwise each line becomes a column and its first cell is the header.
int32_t OverlayPanel_DisplayRows(const OVERLAY_SCENE* s)
{
    const OVERLAY_PANEL& p = s->panel;
    return Transposed(s) ? p.lineCount + 1 : p.lineLength;
}

int32_t OverlayPanel_DisplayColumns(const OVERLAY_SCENE* s)
{
    const OVERLAY_PANEL& p = s->panel;
    return Transposed(s) ? p.lineLength : p.lineCount;
}

// Maps a place on screen to a stored cell. With two lines of three cells, row 2 and column 1 is
// cell 1 * 3 + 2 = 5 normally, and cell (2 - 1) * 3 + 1 = 4 when transposed. The last test guards
// against dimensions larger than the cell array.
const OVERLAY_PANEL_CELL* OverlayPanel_DisplayCell(const OVERLAY_SCENE* s, int32_t row, int32_t column)
{
    const OVERLAY_PANEL& p = s->panel;
    int32_t index;
    if (Transposed(s)) {
        if (row < 1 || row > p.lineCount || column < 0 || column >= p.lineLength) return nullptr;
        index = (row - 1) * p.lineLength + column;
    } else {
        if (row < 0 || row >= p.lineLength || column < 0 || column >= p.lineCount) return nullptr;
        index = column * p.lineLength + row;
    }
    return index >= 0 && index < OVERLAY_PANEL_CELLS ? &p.cells[index] : nullptr;
}

OVERLAY_PANEL_SIZE OverlayPanel_GetSize(const OVERLAY_SCENE* s)
{
    const OVERLAY_PANEL& p = s->panel;
    const int32_t style = Style(s);
    const float width = static_cast<float>(OVERLAY_PANEL_WIDTH);
    if (p.kind == OVERLAY_PANEL_TABLE) {
        const int32_t rows = OverlayPanel_DisplayRows(s);
        // Row 0 is the header and is counted separately, whether shown or not; the clamp keeps an
        // empty table from getting a negative height.
        const float body = static_cast<float>(std::max(rows - 1, 0));
        const float header = Header(s) ? HeaderHeight() : 0.0f;
        if (style == 1) return {width, header + BodyHeight() * body};
        if (style == 2) {
            float widths[OVERLAY_PANEL_CELLS];
            const int32_t columns = ColumnWidths(s, widths, OVERLAY_PANEL_CELLS);
            float sum = 0.0f;
            for (int32_t c = 0; c < columns; ++c) sum += widths[c];
            // Must match the gap of 20 that DrawTable leaves between style 2 columns.
            if (columns > 1) sum += 20.0f * static_cast<float>(columns - 1);
            return {sum, header + BodyHeight() * body};
        }
        if (style >= 4 && style <= 6) {
            const int32_t* w = kStyleRows[style - 4];
            SCENE_STYLES st;
            BuildStyles(s, 1.0f, &st);
            // In style 4, with texts 20 high, a header and three body rows give 28 + 3 * 32 - 5 =
            // 119, the -5 being w6 + w14.
            return {width, (Header(s) ? HeaderRowHeight(w, st) : 0.0f) + BodyRowHeight(w, st) * body + static_cast<float>(w[6] + w[14])};
        }
    } else if (p.kind == OVERLAY_PANEL_CHOICES) {
        return {static_cast<float>(OVERLAY_CHOICE_WIDTH), ChoiceRowHeight() * static_cast<float>(p.rowCount)};
    } else if (p.kind == OVERLAY_PANEL_TEXT) {
        if (style == 1) return {width, (g_metrics.boxFontHeight + 6.0f) * 2.0f};
        if (style == 3) return {width, 32.0f};
    }
    // Reached by panels of another kind and by styles without a size of their own for that kind,
    // such as a table in style 3.
    return {400.0f, 32.0f};
}

// Width and height matter for choices and text; tables work out their own extent from the cells.
void OverlayPanel_Draw(OVERLAY_SCENE* s, float x, float y, float width, float height, float fade)
{
    if (s == nullptr) return;
    OVERLAY_PANEL& p = s->panel;
    // The panel view is centred on the screen; the GUI's 2D drawing has its origin top left.
    x += 320.0f;
    y += 224.0f;
    if (p.kind == OVERLAY_PANEL_TABLE && SceneStyled(s)) {
        DrawSceneStyledTable(s, x, y, fade);
    } else if (p.kind == OVERLAY_PANEL_TABLE) {
        DrawTable(s, x, y, fade);
    } else if (p.kind == OVERLAY_PANEL_CHOICES) {
        if (!p.laidOut) LayOutChoices(&p);
        DrawChoices(s, x, y, width, height, fade);
    } else if (p.kind == OVERLAY_PANEL_TEXT) {
        const uint32_t colour = OverlayScene_SubjectColour(s->subjectCount > 0 ? &s->subjects[0] : nullptr);
        if (Style(s) == 1) Gui_DrawSolidQuad(colour | Alpha(fade, static_cast<float>(kHeaderAlpha)), x, y, 0.0f, width, height);
        TEXT_BOX* box = &g_metrics.shared;
        TextBox_SetClip(box, static_cast<int32_t>(x), static_cast<int32_t>(x + width), static_cast<int32_t>(y),
                        static_cast<int32_t>(y + height));
        DrawText(p.boxText, x + 3.0f, y + (Style(s) == 3 ? 1.0f : 0.0f), g_metrics.tableFont,
                 OVERLAY_PANEL_GREY | Alpha(fade, 255.0f), OVERLAY_ALIGN_LEFT, 0.0f);
        // The shared box is used by later tables and choices too, so the clip rectangle set above
        // has to be reset here.
        TextBox_SetClip(box, 0, 0, 0, 0);
        g_lastRows = 1;
        g_lastColumns = 1;
    }
}

// Does nothing for tables and text. A cancel, or the loss of the last connected pad on the panel's
// side, comes before any button press and picks the default row. With side 0 pads are ignored, and
// only a cancel closes the list from here.
void OverlayPanel_Update(OVERLAY_SCENE* s, float dt)
{
    if (s == nullptr || s->panel.kind != OVERLAY_PANEL_CHOICES) return;
    OVERLAY_PANEL& p = s->panel;
    p.elapsed += dt;
    bool anyPad = false;
    for (int32_t slot = 0; slot < kInputSlots && p.side != 0; ++slot)
        anyPad = anyPad || (GameSettings_GetControllerSide(slot) == p.side && InputSync_IsPadConnected(slot, 0));
    if ((p.side != 0 && !anyPad) || g_cancelPending) {
        g_cancelPending = 0;
        Choose(s, p.defaultRow, true);
        return;
    }
    if (p.side != 0) {
        // Each pad on the side shares the one cursor, so two pads pressing down in the same update
        // move it two rows. The cursor stops at both ends and doesn't wrap.
        for (int32_t slot = 0; slot < kInputSlots; ++slot) {
            if (GameSettings_GetControllerSide(slot) != p.side || !InputSync_IsPadConnected(slot, 0)) continue;
            const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
            if ((pressed & OVERLAY_PANEL_BUTTON_UP) && p.cursor > 0) {
                --p.cursor;
                Menu_PlaySound(u"Ambient: Menu Move Cursor");
            }
            if ((pressed & OVERLAY_PANEL_BUTTON_DOWN) && p.cursor < p.rowCount - 1) {
                ++p.cursor;
                Menu_PlaySound(u"Ambient: Menu Move Cursor");
            }
            if (p.elapsed > kConfirmDelay && (pressed & Menu_GetPrimaryButtonMask())) {
                Menu_PlaySound(u"Ambient: Menu Select");
                Choose(s, p.cursor, false);
                // Stops at once so that a second pad can't choose again or move the cursor in the
                // same update.
                return;
            }
        }
    }
    if (!p.laidOut) LayOutChoices(&p);
}

// Describes the last panel drawn by any scene. Rows count a header if one was shown, a choice list
// reports 0 columns, and a panel of unknown kind leaves the previous values.
int32_t OverlayPanel_LastDrawnRows() { return g_lastRows; }
int32_t OverlayPanel_LastDrawnColumns() { return g_lastColumns; }
