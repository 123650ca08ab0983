// List styles, layout and the flat drawing.
#include "common/code/menus/liststyle.h"

#include <cstring>

#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/list3d.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menulist_local.h"
#include "common/code/menus/textbox.h"
#include "gfx/prim.h"

namespace {

// Holds the sprites, styles and layout of lists and draws them flat. MenuList_Draw runs
// MenuList_Layout first, which fixes the content rectangle, the scroll bars and the visible
// counts; if the 3D renderer does not take the list, the background, title, cursor marks, header,
// cells, bars and pop-up follow in that order. The style's function slots supply much of this
// drawing, and a null slot is skipped. Column drawing goes through ForVisibleColumns, so headers,
// cells and cursor marks agree on positions. The long-label clock and the preset record are single
// objects shared by the lists.
GUI_SPRITE g_sprites[LIST_SPRITES] = {
#define SP(l, t, r, b) {u"spreadsheet", l, t, r, b, nullptr, 0, 0, 0, 0}
    SP(66, 101, 71, 107), SP(72, 101, 121, 107), SP(122, 101, 128, 107), SP(66, 108, 71, 115), SP(72, 108, 121, 115),
    SP(126, 108, 128, 115), SP(66, 116, 71, 121), SP(72, 116, 121, 121), SP(122, 116, 128, 121), SP(64, 2, 96, 22),
    SP(88, 2, 104, 22), SP(96, 2, 128, 22), SP(0, 65, 128, 71), SP(0, 73, 128, 79), SP(0, 81, 128, 87),
    SP(0, 89, 128, 95), SP(66, 27, 73, 41), SP(74, 27, 95, 41), SP(96, 27, 103, 41), SP(65, 49, 104, 63),
    SP(0, 102, 0, 102), SP(16, 102, 32, 120), SP(48, 102, 48, 102), SP(0, 102, 16, 120), SP(16, 102, 32, 120),
    SP(48, 102, 62, 120), SP(106, 49, 124, 66), SP(106, 25, 124, 42), SP(65, 82, 77, 94), SP(86, 82, 98, 94),
#undef SP
};
// Sprites are found by position: the first GUI_FRAME_PARTS entries make the cell frame, 9 to 11
// the title band, 16 to 18 the scroll bar's cap, track and cap, 19 its thumb, 20 to 22 the row
// band and 23 to 25 the column band and pop-up. Moving an entry changes what is drawn.
static_assert(sizeof(g_sprites) / sizeof(g_sprites[0]) == LIST_SPRITES);

constexpr uint32_t kPopupFont = 0x362E625Fu;
constexpr uint32_t kStyleColours[3] = {0xFF25336Du, 0xFF68200Eu, 0xFF504F55u};

// The long-label pop-up's clock and the column it runs for, shared by every list.
struct POPUP_STATE {
    // Time the cursor has rested on the column, added up from the owner's frame time while a list
    // has the focus.
    float timer;
    // The column that the timer belongs to; -1 matches no column, so the next update starts the
    // clock again.
    int32_t column;
};
POPUP_STATE g_popup = {0.0f, -1};

const LIST_STYLE* S(const MENU_LIST* l) { return MenuList_StyleOf(l); }
// A list without a descriptor may have both bars.
bool VBarMay(const MENU_LIST* l) { return l->descriptor == nullptr || (l->descriptor->flags & LIST_DESC_VBAR); }
bool HBarMay(const MENU_LIST* l) { return l->descriptor == nullptr || (l->descriptor->flags & LIST_DESC_HBAR); }

// Walks the visible columns, frozen first, then the scrolled ones, while they fit.
template <typename FN>
void ForVisibleColumns(MENU_LIST* l, FN fn)
{
    // The caller must have laid out the list, as the walk runs between contentLeft and
    // contentRight. A column may end exactly at the right edge, but one that passes it ends the
    // whole walk, even in the frozen pass. With edges 0 and 100, a gap of 1 and widths 40, 40 and
    // 30, columns start at 0 and 41, and the third would end at 112, so two are visited.
    const float gap = S(l)->columnGap;
    float x = l->contentLeft;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t from = pass == 0 ? 0 : l->firstColumn;
        const int32_t to = pass == 0 ? (l->frozenColumns < l->columns ? l->frozenColumns : l->columns) : l->columns;
        for (int32_t c = from; c < to; ++c) {
            const float w = MenuList_GetColumnWidth(l, c);
            if (x + w > l->contentRight) return;
            fn(c, x, w);
            x += w + gap;
        }
    }
}

// Counts the whole rows that fit from topRow on. The test is strict: rows of 19 with a gap of 2
// end at 19, 40 and 61, so a bottom edge at 61 holds two. DrawCells uses the same test.
void CountRows(MENU_LIST* l)
{
    const float gap = S(l)->rowGap;
    float y = l->contentTop;
    int32_t n = 0;
    for (int32_t r = l->topRow; r < l->rows; ++r) {
        const float h = MenuList_GetRowHeight(l, r);
        if (!(l->contentBottom > y + h)) break;
        ++n;
        y += h + gap;
    }
    l->visibleRows = n;
}

// Makes the same walk as ForVisibleColumns, so the count matches what is drawn; frozen columns are
// included in it.
void CountColumns(MENU_LIST* l)
{
    const float gap = S(l)->columnGap;
    float x = l->contentLeft;
    int32_t n = 0;
    const int32_t frozen = l->frozenColumns < l->columns ? l->frozenColumns : l->columns;
    bool stopped = false;
    for (int32_t c = 0; c < frozen && !stopped; ++c) {
        const float w = MenuList_GetColumnWidth(l, c);
        if (x + w > l->contentRight) stopped = true;
        else {
            ++n;
            x += w + gap;
        }
    }
    // Where the scrolled columns begin; the horizontal bar starts here and so does not run under
    // the frozen ones.
    l->scrolledX = x;
    for (int32_t c = l->firstColumn; c < l->columns && !stopped; ++c) {
        const float w = MenuList_GetColumnWidth(l, c);
        if (x + w > l->contentRight) break;
        ++n;
        x += w + gap;
    }
    l->visibleColumns = n;
}

// Narrows the content rectangle by the bar's width at each call, so a layout must call it at most
// once.
void TakeVBar(MENU_LIST* l)
{
    if (S(l)->vbarRight) l->contentRight -= S(l)->vbarWidth;
    else l->contentLeft += S(l)->vbarWidth;
}

// The text of a box anchored at a mode's limit inside left..right.
void DrawBandText(TEXT_HANDLE text, uint32_t font, uint32_t colour, uint32_t flags, int32_t align, float left, float right, float y,
                  float z)
{
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    // Turns the column code into a box mode and the point it hangs from: 2 and 5 give mode 2 at
    // the right limit, 3 and 6 give mode 3 at the midpoint, the rest mode 1 at the left limit.
    int32_t mode = 1;
    float x = left;
    if (align == 2 || align == 5) {
        mode = 2;
        x = right;
    } else if (align == 3 || align == 6) {
        mode = 3;
        x = (left + right) / 2.0f;
    }
    TextBox_SetAlign(&box, mode);
    TextBox_SetPosition(&box, x, y, z);
    TextBox_SetColour(&box, colour);
    TextBox_SetStyleFlags(&box, flags);
    TextBox_DrawHandle(&box, text);
}

// Headers follow the alignment of their column's first cell. A list without rows reads the column
// set, and a transposed one without rows falls back to 1.
int32_t ColumnAlign(MENU_LIST* l, int32_t c)
{
    const LIST_CELL* cell = MenuList_GetCell(l, 0, c);
    if (cell != nullptr && cell->column != nullptr) return ListFormat_Align(cell->column->format);
    if (l->columnSet != nullptr && *l->columnSet != nullptr && !MenuList_IsTransposed(l) && c < l->columns) {
        return ListFormat_Align((*l->columnSet)->columns[c]->format);
    }
    return 1;
}

void DrawHeaderRow(MENU_LIST* l)
{
    if (!(l->flags & MENU_LIST_HEADER) || !(l->contentBottom > l->titleBottom)) return;
    const LIST_STYLE* s = S(l);
    const float t = Text_GetFontBaseline2(s->headerFont);
    // Centres the text in the header's height: with a height of 22, a font height of 16 and a
    // baseline value of 4, the offset is -4 + (22 - 12) / 2 = 1 below titleBottom.
    const float y = l->titleBottom - t + (s->headerHeight - (Text_GetFontHeight(s->headerFont) - t)) / 2.0f;
    ForVisibleColumns(l, [&](int32_t c, float x, float w) {
        TEXT_HANDLE text = MenuList_GetHeaderText(l, c);
        if (text == 0) return;
        uint32_t colour = s->headerColour, flags = s->headerFlags;
        // The cursor colours win over the accent colours, and they need at least one row, so an
        // empty list shows no selected header.
        if ((l->flags & MENU_LIST_COLUMN_CURSOR) && c == l->cursorColumn && l->rows > 0) {
            colour = s->cursorHeaderColour;
            flags = s->cursorHeaderFlags;
        } else if (l->descriptor != nullptr && (l->descriptor->flags & LIST_DESC_ACCENT)) {
            colour = s->accentHeaderColour;
            flags = s->accentHeaderFlags;
        }
        DrawBandText(text, s->headerFont, colour, flags, ColumnAlign(l, c), x + s->headerLeftInset,
                     x + w - s->headerRightInset - s->headerRightInset2, y, 20.0f);
        // MenuList_GetHeaderText hands over ownership, so each text is released once drawn.
        TextHandle_Release(&text);
    });
}

void DrawCells(MENU_LIST* l)
{
    const LIST_STYLE* s = S(l);
    ForVisibleColumns(l, [&](int32_t c, float x, float w) {
        float y = l->contentTop;
        // The cell functions get the room inside the margins, and a column with none left is not
        // drawn.
        const float inner = w - s->cellLeftMargin - s->cellRightMargin;
        for (int32_t r = l->topRow; r < l->rows; ++r) {
            const float h = MenuList_GetRowHeight(l, r);
            if (!(l->contentBottom > y + h)) break;
            LIST_CELL* cell = MenuList_GetCell(l, r, c);
            if (inner > 0.0f && cell != nullptr && cell->drawFn != nullptr) {
                // The draw functions look up the highlight and run live bindings through the
                // context, so it has to name this cell before the call.
                l->contextRow = r;
                l->contextColumn = c;
                cell->drawFn(l, cell, x + s->cellLeftMargin, y, h, inner);
            }
            y += h + s->rowGap;
        }
    });
    l->contextRow = l->contextColumn = 0;
}

// Three sprites spanning left..left+width: caps at their own widths, the middle stretched.
void Band3(int32_t first, float x, float y, float z, float width, float height, uint32_t colour)
{
    const GUI_SPRITE* a = ListSprites_Get(first);
    const GUI_SPRITE* b = ListSprites_Get(first + 1);
    const GUI_SPRITE* c = ListSprites_Get(first + 2);
    const float wa = GuiSprite_Width(a), wc = GuiSprite_Width(c);
    // The middle takes what the caps leave: 100 with caps of 16 and 14 gives 70. Below zero it
    // becomes 0 and the caps stay at full width, so the band is then wider than asked.
    float middle = width - wa - wc;
    if (middle < 0.0f) middle = 0.0f;
    GuiSprite_DrawSized(a, colour, x, y, z, wa, height);
    GuiSprite_DrawSized(b, colour, x + wa, y, z, middle, height);
    GuiSprite_DrawSized(c, colour, x + wa + middle, y, z, wc, height);
}

// Adds up the rows above the given one, starting at topRow. A row above topRow gives contentTop,
// so callers that must tell the two apart test for it first.
float RowY(MENU_LIST* l, int32_t row)
{
    float y = l->contentTop;
    for (int32_t r = l->topRow; r < row && r < l->rows; ++r) y += MenuList_GetRowHeight(l, r) + S(l)->rowGap;
    return y;
}

// The cursor column's x and width, the last visible column reaching the content right; false when
// it is not on screen.
bool CursorColumnSpan(MENU_LIST* l, float* x0, float* w0)
{
    bool found = false;
    int32_t last = -1;
    float lastX = 0.0f;
    ForVisibleColumns(l, [&](int32_t c, float x, float w) {
        last = c;
        lastX = x;
        if (c == l->cursorColumn) {
            *x0 = x;
            *w0 = w;
            found = true;
        }
    });
    // Stretches the last visible column to the right edge, as CellBoxes does with its frames, so
    // the cursor frame matches the box beneath it.
    if (found && last == l->cursorColumn) *w0 = l->contentRight - lastX;
    return found;
}

// ---- Style 0's functions ----

void CellBoxes(MENU_LIST* l)
{
    const LIST_STYLE* s = S(l);
    if (l->flags & (MENU_LIST_LONG_LABELS | MENU_LIST_HEADER)) {
        Band3(9, l->contentLeft, l->titleBottom, 29.8f, l->contentRight - l->contentLeft, GuiSprite_Height(ListSprites_Get(10)),
              0xFFFFFFFFu);
    }
    // Static because the batch is large for the stack; count starts again at 0 on each call, so
    // nothing carries over between lists.
    static GUI_PLACED_SPRITE placed[GUI_BATCH_CAPACITY];
    int32_t count = 0;
    const GUI_SPRITE* parts[GUI_FRAME_PARTS];
    for (int32_t i = 0; i < GUI_FRAME_PARTS; ++i) parts[i] = ListSprites_Get(i);
    float y = l->contentTop;
    for (int32_t r = l->topRow; r < l->rows; ++r) {
        const float h = MenuList_GetRowHeight(l, r);
        bool last = false;
        // A row that is cut off at the bottom is shown whole if at least 4 units of it would be
        // visible; otherwise the boxes stop above it.
        if (y + h > l->contentBottom) {
            if (l->contentBottom - y < 4.0f) break;
            Gui_DrawSolidQuad(0xFFFFFFFFu, l->contentLeft, l->contentBottom, 19.0f,
                              l->contentRight + s->vbarWidth + 1.0f - l->contentLeft, y + h + 1.0f - l->contentBottom);
            // Widens the content area for the rest of this draw, so DrawCells, whose test is
            // strict, also accepts this row. With the bottom at 100, y at 90 and a height of 19,
            // the quad adds 10 and the new bottom is 110. The next layout computes the edge
            // afresh.
            l->contentBottom = y + h + 1.0f;
            last = true;
        }
        // One walk finds the last visible column before the second builds the frames, because that
        // column's width depends on being last.
        int32_t lastColumn = -1;
        float lastX = 0.0f;
        ForVisibleColumns(l, [&](int32_t c, float x, float) {
            lastColumn = c;
            lastX = x;
        });
        ForVisibleColumns(l, [&](int32_t c, float x, float w) {
            // A full batch leaves out further frames; the check covers a frame's whole set of
            // parts, so none is half built.
            if (count + GUI_FRAME_PARTS > GUI_BATCH_CAPACITY) return;
            const float width = c == lastColumn ? l->contentRight - lastX : w;
            GUI_FRAME9 frame;
            GuiFrame9_Build(&frame, x, y, 30.0f, width, h, parts, 0xC8FFFFFFu);
            for (int32_t i = 0; i < GUI_FRAME_PARTS; ++i) placed[count++] = frame.parts[i];
        });
        y += h + s->rowGap;
        if (last) break;
    }
    GuiSprites_DrawBatched(placed, count);
}

void RowBand(MENU_LIST* l)
{
    if (l->rows <= 0) return;
    const float y = RowY(l, l->cursorRow);
    float x = l->contentLeft;
    const LIST_CELL* first = MenuList_GetCell(l, l->topRow, 0);
    // When the first column holds check boxes, the band starts after it and leaves the boxes
    // unmarked.
    if (first != nullptr && first->column != nullptr && ListFormat_Kind(first->column->format) == LIST_KIND_CHECK) {
        x += MenuList_GetColumnWidth(l, 0) + S(l)->columnGap;
    }
    // A cursor row that starts below the content area gets no band.
    if (y < l->contentBottom) Band3(20, x, y, 28.0f, l->contentRight - x, MenuList_GetRowHeight(l, l->cursorRow), 0x80FFFFFFu);
}

void ColumnBand(MENU_LIST* l)
{
    if (l->columns <= 0 || !(l->flags & MENU_LIST_HEADER)) return;
    // Walks the visible columns to find the cursor's, so nothing is drawn when that column is
    // scrolled out.
    ForVisibleColumns(l, [&](int32_t c, float x, float w) {
        if (c != l->cursorColumn) return;
        const GUI_SPRITE* a = ListSprites_Get(23);
        Band3(23, x, l->titleBottom + 1.0f, 28.0f, w + 5.0f, GuiSprite_Height(a), 0xFFFFFFFFu);
    });
}

// Draws six points as one triangle fan in a single colour. It gives up quietly when no material or
// vertex space is available, and Prim_End must get the same count that was written.
void Fan6(const float (&p)[6][2], float z, uint32_t colour)
{
    PRIM_DESC d = Prim_OverlayDesc(nullptr);
    d.colour = colour;
    MATERIAL* m = Prim_GetMaterial(&d, 0);
    if (m == nullptr) return;
    PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_FAN, nullptr, m, nullptr));
    if (v == nullptr) return;
    for (int32_t i = 0; i < 6; ++i) v[i] = PRIM_VERTEX{p[i][0], p[i][1], z, colour, 0.0f, 0.0f};
    Prim_End(6);
}

void CellFrame(MENU_LIST* l)
{
    // The frame marks a single cell, so it gives way when the row or column cursor is on as well.
    if (!(l->flags & MENU_LIST_CELL_CURSOR) || (l->flags & (MENU_LIST_ROW_CURSOR | MENU_LIST_COLUMN_CURSOR)) || l->rows <= 0) return;
    float x = 0.0f, w = 0.0f;
    // The row test is needed because RowY returns contentTop for a row above topRow, which would
    // put the frame on the wrong row.
    if (!CursorColumnSpan(l, &x, &w) || l->cursorRow < l->topRow) return;
    const float y = RowY(l, l->cursorRow), h = MenuList_GetRowHeight(l, l->cursorRow);
    if (y + h > l->contentBottom) return;
    // The top left corner is cut by 7 across; the step down is divided by the pixel aspect so that
    // the cut looks even on screen, with 1 used if the aspect reads 0.
    const float cut = 7.0f, down = 7.0f / (Gui_GetPixelAspect() != 0.0f ? Gui_GetPixelAspect() : 1.0f);
    const float l0 = x + 1.0f, t0 = y + 1.0f, r0 = x + w - 1.0f, b0 = y + h - 1.0f;
    // The last point repeats the first to close the fan.
    const float inner[6][2] = {{l0 + cut, t0}, {r0, t0}, {r0, b0}, {l0, b0}, {l0, t0 + down}, {l0 + cut, t0}};
    Fan6(inner, 28.0f, S(l)->frameInner);
    // One unit larger than the cell on each side, while the inner shape is one unit smaller. Drawn
    // slightly deeper, it shows as a border 2 wide and through the cut corner.
    const float outer[6][2] = {{x - 1.0f, y - 1.0f}, {x + w + 1.0f, y - 1.0f}, {x + w + 1.0f, y + h + 1.0f},
                               {x - 1.0f, y + h + 1.0f}, {x - 1.0f, y}, {x - 1.0f, y - 1.0f}};
    Fan6(outer, 28.1f, S(l)->frameOuter);
}

void VBar(MENU_LIST* l)
{
    if (!VBarMay(l)) return;
    const LIST_STYLE* s = S(l);
    const float x = s->vbarRight ? l->right - s->vbarWidth - s->rightInset : l->left + s->leftInset;
    // The number of rows that can scroll: 30 rows with 10 visible and topRow 5 gives 5 / 20 =
    // 0.25. With nothing to scroll the thumb stays at the top.
    const int32_t range = l->rows - l->visibleRows;
    ListSprites_DrawScrollBar(x, l->contentTop, l->contentBottom - l->contentTop,
                              range > 0 ? static_cast<float>(l->topRow) / static_cast<float>(range) : 0.0f);
}

}  // namespace

// Draws the horizontal bar's sprites rotated, so a sprite's width runs down the bar and its height
// across it; x is moved right by that height to suit. Position goes from 0 at the top to 1 at the
// bottom and is clamped.
void ListSprites_DrawScrollBar(float x, float top, float length, float position)
{
    const GUI_SPRITE* track = ListSprites_Get(17);
    const float shift = GuiSprite_Height(track);
    const float capA = GuiSprite_Width(ListSprites_Get(16)), capB = GuiSprite_Width(ListSprites_Get(18));
    float middle = length - capA - capB;
    if (middle < 0.0f) middle = 0.0f;
    GuiSprite_DrawRotatedSized(0x4000, ListSprites_Get(16), x + shift, top, 20.0f, capA, shift, 0xFFFFFFFFu);
    GuiSprite_DrawRotatedSized(0x4000, track, x + shift, top + capA, 20.0f, middle, shift, 0xFFFFFFFFu);
    GuiSprite_DrawRotatedSized(0x4000, ListSprites_Get(18), x + shift, top + capA + middle, 20.0f, capB, shift, 0xFFFFFFFFu);
    const GUI_SPRITE* thumb = ListSprites_Get(19);
    const float tl = GuiSprite_Width(thumb);
    const float p = position < 0.0f ? 0.0f : position > 1.0f ? 1.0f : position;
    // The thumb travels over the length less its own: with a length of 200, a thumb of 40 and
    // position 0.25 it starts 40 below the top.
    GuiSprite_DrawRotatedSized(0x4000, thumb, x + GuiSprite_Height(thumb), top + (length - tl) * p, 20.0f, tl, GuiSprite_Height(thumb),
                               0xFFFFFFFFu);
}

namespace {

void HBar(MENU_LIST* l)
{
    if (!HBarMay(l)) return;
    const LIST_STYLE* s = S(l);
    const float y = l->bottom - s->bottomInset - s->hbarHeight;
    const float width = l->contentRight - l->scrolledX;
    const float capA = GuiSprite_Width(ListSprites_Get(16)), capB = GuiSprite_Width(ListSprites_Get(18));
    const float h = GuiSprite_Height(ListSprites_Get(17));
    float middle = width - capA - capB;
    if (middle < 0.0f) middle = 0.0f;
    GuiSprite_DrawSized(ListSprites_Get(16), 0xFFFFFFFFu, l->scrolledX, y, 20.0f, capA, h);
    GuiSprite_DrawSized(ListSprites_Get(17), 0xFFFFFFFFu, l->scrolledX + capA, y, 20.0f, middle, h);
    GuiSprite_DrawSized(ListSprites_Get(18), 0xFFFFFFFFu, l->scrolledX + capA + middle, y, 20.0f, capB, h);
    const GUI_SPRITE* thumb = ListSprites_Get(19);
    const float tw = GuiSprite_Width(thumb);
    // visibleColumns includes the frozen ones, so this is the number of columns still to scroll
    // through. With 12 columns, 6 visible, 2 frozen and firstColumn 5, the thumb sits at (5 - 2) /
    // 6 = 0.5.
    const int32_t range = l->columns - l->visibleColumns;
    const float at = range > 0 ? l->scrolledX + (width - tw) * static_cast<float>(l->firstColumn - l->frozenColumns) / static_cast<float>(range)
                               : l->scrolledX;
    GuiSprite_DrawSized(thumb, 0xFFFFFFFFu, at, y, 20.0f, tw, GuiSprite_Height(thumb));
}

void PopupInit(MENU_LIST* l)
{
    // Restarts the shared clock and resets the list's 3D state, as this is style 0's init slot.
    g_popup.column = -1;
    g_popup.timer = 0.0f;
    MenuList3D_Reset(l);
}

void PopupUpdate(MENU_LIST* l)
{
    // The clock is shared, so only a focused list may move it; otherwise a list in the background
    // would reset the column again and again.
    if (!(l->flags & MENU_LIST_FOCUSED)) return;
    if (l->cursorColumn != g_popup.column) {
        g_popup.timer = 0.0f;
        g_popup.column = l->cursorColumn;
    }
    g_popup.timer += l->owner != nullptr ? l->owner->frameTime : 0.0f;
}

void Popup(MENU_LIST* l)
{
    // The cursor may have moved since the last update; the label then waits until the clock has
    // restarted for the new column.
    if (l->cursorColumn != g_popup.column) return;
    const float opacity = ListPopup_Opacity(g_popup.timer);
    if (!(opacity > 0.0f) || !(l->flags & MENU_LIST_LONG_LABELS) || l->rows <= 0 || l->longLabels == nullptr ||
        l->cursorColumn < 0 || l->cursorColumn >= l->longLabelCount || l->longLabels[l->cursorColumn] == 0) {
        return;
    }
    TEXT_HANDLE label = 0;
    TextHandle_Assign(&label, &l->longLabels[l->cursorColumn], 0);
    float x = 0.0f, w = 0.0f;
    if (!CursorColumnSpan(l, &x, &w)) {
        // The label handle is already held at this point, so this early exit has to release it
        // too.
        TextHandle_Release(&label);
        return;
    }
    const float capA = GuiSprite_Width(ListSprites_Get(23)), capB = GuiSprite_Width(ListSprites_Get(25));
    const float width = Text_MeasureHandleWidth(label, kPopupFont) + capA + capB;
    float left = x + w / 2.0f - width / 2.0f;
    // Centred under the cursor column, then pushed inside the content area. The left limit is
    // applied last, so a label wider than the area starts at the left and runs over on the right.
    if (left + width > l->contentRight) left = l->contentRight - width;
    if (left < l->contentLeft) left = l->contentLeft;
    const float top = l->titleBottom - S(l)->titleHeight;
    // Moves the opacity into the top byte of the colour: 0.5 gives 127, or 0x7F000000. The band,
    // text and outline share it and so fade together.
    const uint32_t alpha = static_cast<uint32_t>(opacity * 255.0f) << 24;
    Band3(23, left, top, 19.0f, width, GuiSprite_Height(ListSprites_Get(23)), 0x00FFFFFFu | alpha);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, kPopupFont);
    TextBox_SetAlign(&box, 1);
    TextBox_SetPosition(&box, left + capA, top + 13.0f, 18.0f);
    TextBox_SetColour(&box, 0x00FFFFFFu | alpha);
    TextBox_SetOutlineColour(&box, alpha);
    TextBox_DrawHandle(&box, label);
    TextHandle_Release(&label);
}

void NoBackground(MENU_LIST*) {}

// Field order as the record: init, update, insets, background, ..., function slots at the end.
LIST_STYLE MakeStyle(int32_t index)
{
    // Starts from zeros, so a slot or inset that an index does not set stays null or 0; the
    // drawing tests the slots for null. The fields before the index test are shared by the three
    // styles.
    LIST_STYLE s{};
    s.baseColour = 0xFF4C4C4Cu;
    s.titleColour = 0xFFC0C0C0u;
    s.accentA = 0xFF243662u;
    s.accentHeaderColour = 0xFFC0C0C0u;
    s.cursorHeaderColour = 0xFFFFFFFFu;
    s.cursorHeaderFlags = 1;
    s.headerColour = 0xFFC0C0C0u;
    s.headerDecoration = 1;
    s.accentB = 0xDCF2F3F9u;
    // Keeps room for the vertical bar even while it is hidden, so columns do not shift when it
    // appears.
    s.reserveVBar = 1;
    s.vbarWidth = 15.0f;
    s.vbar = VBar;
    s.cellColour = 0xFFC0C0C0u;
    s.textBoxParameter = 0.4f;
    s.columnGap = 1.0f;
    for (uint32_t& p : s.palette) p = 0xFF504F55u;
    s.frameInner = 0xE60E26F8u;
    s.frameOuter = 0xFFFFC600u;
    if (index == 0) {
        // Style 0 is the one of the three with the pop-up clock and the cursor drawing functions.
        s.init = PopupInit;
        s.update = PopupUpdate;
        s.background = CellBoxes;
        s.titleHeight = 22.0f;
        s.headerRightInset = 6.0f;
        s.unused1 = 1.0f;
        s.titleFont = s.headerFont = s.cellFont = s.narrowCellFont = 0x3E84FA78u;
        s.headerHeight = 22.0f;
        s.headerLeftInset = 6.0f;
        s.headerRightInset2 = 1.0f;
        s.extraRight = 2.0f;
        s.vbarRight = 1;
        s.hbarHeight = 15.0f;
        s.hbar = HBar;
        s.rowHeight = 19.0f;
        s.cellHighlightColour = 0xFFFFFFFFu;
        s.rowGap = 2.0f;
        s.cellLeftMargin = s.cellRightMargin = 7.0f;
        s.textYOffset = 2.0f;
        s.rowBand = RowBand;
        s.columnBand = ColumnBand;
        s.cellFrame = CellFrame;
        s.popup = Popup;
    } else if (index == 1) {
        s.titleFont = 0xBE6F2C47u;
        s.headerFont = 0x96863E65u;
        s.cellFont = s.narrowCellFont = 0xB6342775u;
        // Puts the vertical bar on the left; TakeVBar then moves contentLeft instead of
        // contentRight.
        s.vbarRight = 0;
        s.hbarHeight = 15.0f;
        s.hbar = HBar;
        s.rowHeight = 26.0f;
        s.cellHighlightColour = 0xFFC0C0C0u;
        s.highlightTextFlags = 1;
        s.cellLeftMargin = s.cellRightMargin = 2.0f;
    } else {
        s.background = NoBackground;
        s.titleFont = s.headerFont = s.cellFont = s.narrowCellFont = 0xB6342775u;
        s.extraTop = s.extraLeft = s.extraBottom = s.extraRight = 3.0f;
        s.vbarRight = 1;
        s.rowHeight = 18.0f;
        s.cellHighlightColour = 0xFFFFFFFFu;
        s.highlightTextFlags = 1;
        s.rowGap = 2.0f;
        s.cellLeftMargin = s.cellRightMargin = 7.0f;
    }
    return s;
}

const LIST_STYLE kStyles[LIST_STYLES] = {MakeStyle(0), MakeStyle(1), MakeStyle(2)};
// The presets all rebuild this one record from style 0, so a later preset call also changes what
// an earlier returned pointer shows.
LIST_STYLE g_preset;

LIST_STYLE* Preset()
{
    g_preset = kStyles[0];
    return &g_preset;
}

}  // namespace

// An index out of range gives style 0, so the result is not null.
const LIST_STYLE* ListStyle_Get(int32_t index) { return &kStyles[index >= 0 && index < LIST_STYLES ? index : 0]; }

uint32_t MenuList_GetStyleColour(int32_t index) { return kStyleColours[index >= 0 && index < 3 ? index : 0]; }

// Only argument 7 changes two colours; other values return a plain copy of style 0.
const LIST_STYLE* ListStyle_Preset(int32_t argument)
{
    LIST_STYLE* s = Preset();
    if (argument == 7) {
        s->palette[0] = 0xFF202020u;
        s->accentB = 0xFF90260Eu;
    }
    return s;
}

const LIST_STYLE* ListStyle_PresetOpaque()
{
    LIST_STYLE* s = Preset();
    // Fills the alpha byte and leaves the colour alone: 0xDCF2F3F9 becomes 0xFFF2F3F9.
    s->accentB |= 0xFF000000u;
    return s;
}

const LIST_STYLE* ListStyle_PresetRed()
{
    LIST_STYLE* s = Preset();
    s->accentA = s->frameInner = 0xFFE25527u;
    s->palette[0] = 0xFF000000u;
    return s;
}

const LIST_STYLE* ListStyle_PresetNoBackground()
{
    LIST_STYLE* s = Preset();
    s->background = NoBackground;
    return s;
}

const LIST_STYLE* ListStyle_PresetThreeColours()
{
    LIST_STYLE* s = Preset();
    for (int32_t i = 0; i < 3; ++i) s->palette[i] = kStyleColours[i];
    return s;
}

const LIST_STYLE* ListStyle_PresetDoubleHeight()
{
    LIST_STYLE* s = Preset();
    // Turns 19 into 38. Row heights are rounded to multiples of this value, so taller rows grow in
    // steps of 38 as well.
    s->rowHeight *= 2.0f;
    return s;
}

// The table holds just names and rectangles at first; this resolves the rest, so it has to run
// before lists are measured or drawn.
void ListSprites_Bind() { GuiSprite_ResolveAll(g_sprites, LIST_SPRITES); }

// An index out of range gives sprite 0 instead of reading past the table.
const GUI_SPRITE* ListSprites_Get(int32_t index) { return &g_sprites[index >= 0 && index < LIST_SPRITES ? index : 0]; }

void MenuWidgets_Init() { ListSprites_Bind(); }

// Hidden until 0.5 s, fading in until 1 s, full until 3 s and gone at 3.5 s. At 0.75 s and again
// at 3.25 s the opacity is 0.5.
float ListPopup_Opacity(float t)
{
    if (t < 0.5f || t >= 3.5f) return 0.0f;
    if (t < 1.0f) return (t - 0.5f) / 0.5f;
    if (t <= 3.0f) return 1.0f;
    return (3.5f - t) / 0.5f;
}

// Computes the content rectangle from the list's bounds and the style, then takes off the scroll
// bars and counts what fits. Everything is derived afresh, so it can run at each draw; cells must
// be measured beforehand, since the counts rest on their sizes.
void MenuList_Layout(MENU_LIST* l)
{
    if (l == nullptr) return;
    const LIST_STYLE* s = S(l);
    l->contentLeft = l->contentTop = l->contentRight = l->contentBottom = 0.0f;
    l->titleTop = l->titleBottom = 0.0f;
    l->visibleRows = l->visibleColumns = 0;
    l->hbarShown = l->vbarShown = 0;
    l->scrolledX = 0.0f;
    l->titleTop = l->top + s->titleTopInset + s->extraTop;
    l->titleBottom = l->titleTop + (l->title != 0 ? s->titleHeight : 0.0f);
    // Without a header row, 4 units still separate the title from the first row.
    l->contentTop = l->titleBottom + ((l->flags & MENU_LIST_HEADER) ? s->headerHeight : 4.0f);
    l->contentLeft = l->left + s->leftInset + s->extraLeft;
    l->contentRight = l->right - s->rightInset - s->extraRight;
    l->contentBottom = l->bottom - s->bottomInset - s->extraBottom;
    // The style's minimum insets can only shrink the area, whichever set of insets is larger.
    if (l->contentLeft < l->left + s->minLeft) l->contentLeft = l->left + s->minLeft;
    if (l->contentRight > l->right - s->minRight) l->contentRight = l->right - s->minRight;
    if (l->contentTop < l->top + s->minTop) l->contentTop = l->top + s->minTop;
    if (l->contentBottom > l->bottom - s->minBottom) l->contentBottom = l->bottom - s->minBottom;
    // A 3D list's rows below its view's plane would be drawn out of the window: they scroll in.
    if (l->view3d.enabled && l->contentBottom > LIST_3D_PLANE_BOTTOM) l->contentBottom = LIST_3D_PLANE_BOTTOM;
    const bool vMay = VBarMay(l), hMay = HBarMay(l);
    if (vMay && s->reserveVBar) TakeVBar(l);
    // Each bar takes room from the other direction, so one pass is not enough: a horizontal bar
    // that appears in the first pass may hide a row, and the second pass then shows the vertical
    // one. The shown flags keep a bar from taking its room twice.
    for (int32_t pass = 0; pass < 2; ++pass) {
        CountRows(l);
        if (vMay && l->visibleRows < l->rows && !l->vbarShown) {
            l->vbarShown = 1;
            if (!s->reserveVBar) TakeVBar(l);
        }
        CountColumns(l);
        // The bar is added only while at least one row fits; the rows are then counted again, as
        // the bar shortens the area.
        if (hMay && l->visibleColumns < l->columns && l->visibleRows >= 1 && !l->hbarShown) {
            l->hbarShown = 1;
            l->contentBottom -= s->hbarHeight;
            CountRows(l);
        }
    }
    // Scrolling to the cursor can change the first row and column, which makes the counts stale,
    // so both are taken again and the cursor is checked once more against the new ones.
    MenuList_KeepCursorVisible(l);
    CountColumns(l);
    CountRows(l);
    MenuList_KeepCursorVisible(l);
    if (l->pointerFlags & LIST_POINTER_TRIM) {
        float y = l->contentTop;
        for (int32_t r = l->topRow; r < l->rows; ++r) {
            const float h = MenuList_GetRowHeight(l, r);
            if (!(y + h < l->contentBottom)) {
                // Ends the area just below the last whole row. In style 0 with top 0 and bottom
                // 50, the third row would start at 42, so the edge becomes 42 - 2 + 1 = 41; the
                // extra 1 lets the row ending at 40 pass the strict test.
                l->contentBottom = y - s->rowGap + 1.0f;
                break;
            }
            y += h + s->rowGap;
        }
    }
}

// Lays out and draws a shown list. The layout must come first, since the 3D and flat paths both
// work from the rectangle and counts it leaves.
void MenuList_Draw(MENU_LIST* l)
{
    if (l == nullptr || !(l->flags & MENU_LIST_SHOWN)) return;
    const LIST_STYLE* s = S(l);
    l->pointerFlags &= ~static_cast<uint32_t>(LIST_POINTER_PENDING);
    MenuList_Layout(l);
    // A nonzero result means the list was drawn in 3D, so the flat drawing is skipped entirely.
    if (MenuList3D_Draw(l)) return;
    // Must stay ahead of the cells, as style 0's background may lower contentBottom to let in a
    // partly visible last row.
    if (l->descriptor != nullptr && (l->descriptor->flags & LIST_DESC_ACCENT) && s->background != nullptr) s->background(l);
    if (l->title != 0) {
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetFont(&box, s->titleFont);
        TextBox_SetColour(&box, s->titleColour);
        TextBox_SetStyleFlags(&box, s->titleFlags);
        TextBox_SetAlign(&box, 1);
        TextBox_SetPosition(&box, l->contentLeft + 4.0f, l->titleTop + s->titleHeight - 4.0f, 20.0f);
        TextBox_DrawHandle(&box, l->title);
    }
    const bool focused = (l->flags & MENU_LIST_FOCUSED) != 0;
    // Cursor marks belong to the focused list alone, so a list without focus shows its cells
    // unmarked.
    if (focused) {
        if ((l->flags & MENU_LIST_ROW_CURSOR) && s->rowBand != nullptr) s->rowBand(l);
        if ((l->flags & MENU_LIST_COLUMN_CURSOR) && l->rows > 0 && s->columnBand != nullptr) s->columnBand(l);
        if ((l->flags & MENU_LIST_CELL_CURSOR) && s->cellFrame != nullptr) s->cellFrame(l);
    }
    DrawHeaderRow(l);
    DrawCells(l);
    // The layout decides whether a bar is needed; a style without the slot leaves it undrawn,
    // though its room was taken.
    if (l->vbarShown && s->vbar != nullptr) s->vbar(l);
    if (l->hbarShown && s->hbar != nullptr) s->hbar(l);
    // Comes last and at a smaller depth than the title and bars, so the label lies over them.
    if (focused && s->popup != nullptr) s->popup(l);
}
