/*
 * Supplies the texts and timing of a menu's bottom bar and of a larger help overlay, both handed
 * to the layout code as callback tables. The bar shows one button legend at a time, while the
 * overlay shows a wrapped, scrollable help text and a page of legends. Both keep their place in
 * the legends in the top page's hintSlot and hintTimer, so opening the overlay restarts that
 * cycle. The overlay's wrapped lines and scroll position live in one file-wide list, which has to
 * be filled by an open call before updating, drawing or scrolling has any effect.
 */
#include "common/code/menus/helpbar.h"

#include <cstring>

#include "common/code/content/contentutil.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/textedit.h"
#include "core/strbuf.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kHelpAvailable = HELPBAR_TEXT_HELP_AVAILABLE;
constexpr uint32_t kBarLegendFormat = HELPBAR_TEXT_BAR_LEGEND;
constexpr uint32_t kOverlayLegendFormat = HELPBAR_TEXT_OVERLAY_LEGEND;
constexpr uint32_t kLineAppendFormat = HELPBAR_TEXT_LINE_APPEND;
constexpr uint32_t kParagraphMarker = HELPBAR_TEXT_PARAGRAPH;
constexpr uint32_t kContinuedMarker = HELPBAR_TEXT_CONTINUED;
constexpr NAME_HASH kBarClip = 0xCB8C2C7Fu;
constexpr NAME_HASH kLayoutType = 0x86A1AC9Eu;
constexpr float kScrollX = 488.0f, kScrollY = 145.0f, kScrollW = 20.0f, kScrollH = 115.0f;

// The one overlay's state: ready gates updating, drawing and scrolling, while hasText tells an
// overlay with wrapped help from one that shows legends alone.
HELP_OVERLAY_LIST g_list;

MENU_PAGE* TopPage(MENU_CONTROLLER* c) { return c != nullptr ? Menu_GetPage(c, 0) : nullptr; }

bool Empty(const TEXT_HANDLE& h) { return TextHandle_IsEmpty(&h) != 0; }

// format(label, glyph, second glyph) of the n-th non-empty legend slot, or an empty handle.
TEXT_HANDLE LegendText(MENU_CONTROLLER* c, int32_t n, uint32_t format)
{
    // Each early return hands back this still empty handle, which SetText takes as "leave the node
    // alone".
    TEXT_HANDLE out;
    const int32_t slot = Menu_GetLegendSlot(c, n);
    if (slot == 0) return out;
    const TEXT_HANDLE* label = Menu_GetPageText(c, slot);
    if (label == nullptr || Empty(*label)) return out;
    TEXT_HANDLE glyph = Menu_GetLegendGlyph(c, slot), second = Menu_GetLegendGlyph2(c, slot);
    const TEXT_HANDLE source(format);
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(label), TextArg(&glyph), TextArg(&second)}};
    TextHandle_MakeFormatted(&out, &source, args);
    return out;
}

// Takes over the handle passed in and releases it whether or not it was assigned, so callers pass
// a temporary and must not release it again. An empty text leaves the node's present text in
// place.
void SetText(TEXT_HANDLE* node, TEXT_HANDLE text)
{
    if (node != nullptr && !Empty(text)) TextHandle_Assign(node, &text, 1);
    TextHandle_Release(&text);
}

// Shows the legend that HelpBar_Advance last chose. A hintSlot equal to the legend count stands
// for the page's extra text, one place past the last legend. Nothing is written while a popup, a
// text edit result or the quick navigation takes precedence.
void HelpBar_LegendText(LAYOUT_TEXT_CONTEXT* call)
{
    MENU_CONTROLLER* c = call->controller;
    if (c == nullptr || Menu_HasPopup(c) || TextEdit_GetResult() || QuickNav_IsOpen(c)) return;
    MENU_PAGE* page = TopPage(c);
    if (page == nullptr) return;
    const int32_t count = Menu_CountLegendSlots(c);
    if (page->hintSlot == count) {
        const TEXT_HANDLE* extra = Menu_GetPageText(c, HELPBAR_SLOT_EXTRA);
        if (extra != nullptr && !Empty(*extra)) TextHandle_Assign(call->text, extra, 1);
        return;
    }
    SetText(call->text, LegendText(c, page->hintSlot, kBarLegendFormat));
}

// Both bars have the same child nodes under different root elements, so the rows are written once
// and expanded per root. The last number arrives in HelpBar_Text as user.word: 1, 17 and 18 have a
// case there, and the others leave their node's text as it is. The zero row ends the table.
#define HELP_NODES(element)                                                                                      \
    {element, 0xBCBED531u, HelpBar_Text, 0}, {element, 0x3E12B118u, HelpBar_Text, 1},                         \
        {element, 0x10156FAFu, HelpBar_Text, 3}, {element, 0x891C3E15u, HelpBar_Text, 3},                     \
        {element, 0xC22AE09Cu, HelpBar_Text, 5}, {element, 0x5B23B126u, HelpBar_Text, 6},                     \
        {element, 0x2C2481B0u, HelpBar_Text, 10}, {element, 0xB2401413u, HelpBar_Text, 11},                   \
        {element, 0x502105EEu, HelpBar_Text, 7}, {element, 0x61C91F73u, HelpBar_Text, 8},                     \
        {element, 0xC7BE14C7u, HelpBar_Text, 12}, {element, 0x02192A49u, HelpBar_Text, 13},                   \
        {element, 0x590175F1u, HelpBar_Text, 9}, {element, 0xD0367DF2u, HelpBar_Text, 14},                    \
        {element, 0xA013A51Au, HelpBar_Text, 15}, {element, 0x7E1E0568u, HelpBar_Text, 16},                   \
        {element, 0xE71754D2u, HelpBar_Text, 15}, {element, 0x90106444u, HelpBar_Text, 16},                   \
        {element, 0x17C2D9A3u, HelpBar_Text, 17}, {element, 0xCC14DF3Cu, HelpBar_Text, 18}, {0, 0, nullptr, 0}
const LAYOUT_TEXT_ENTRY kBarText[] = {HELP_NODES(0x8149CD5Du)};
const LAYOUT_TEXT_ENTRY kStreetBarText[] = {HELP_NODES(0x5512973Eu)};
#undef HELP_NODES
const LAYOUT_ELEMENT_ENTRY kBarBefore[] = {
    {0x8149CD5Du, HelpBar_Cycle, 0}, {0xB8AD1D26u, HelpBar_QuickNavIndicator, 0}, {0, nullptr, 0}};
const LAYOUT_ELEMENT_ENTRY kStreetBarBefore[] = {
    {0x5512973Eu, HelpBar_Cycle, 0}, {0xB8AD1D26u, HelpBar_QuickNavIndicator, 0}, {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kBar = {kBarText, nullptr, nullptr, kBarBefore, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kStreetBar = {kStreetBarText, nullptr, nullptr, kStreetBarBefore, nullptr, nullptr, nullptr, nullptr};

const LAYOUT_TEXT_ENTRY kOverlayText[] = {
    {0x6B210E78u, 0x71B1DA3Fu, HelpOverlay_Text, 0}, {0x6B210E78u, 0x0148E9B9u, HelpOverlay_Text, 1},
    {0x6B210E78u, 0x3E40EC6Fu, HelpOverlay_Text, 2}, {0x6B210E78u, 0xA749BDD5u, HelpOverlay_Text, 3},
    {0x6B210E78u, 0xD04E8D43u, HelpOverlay_Text, 4}, {0x6B210E78u, 0x4E2A18E0u, HelpOverlay_Text, 5},
    {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kOverlay = {kOverlayText, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

void HelpBar_Text(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (!FrontendTemplates_IsReady() || call->text == nullptr) return;
    switch (call->user.word) {
    case 1: {
        const MENU_DEFINITION* d = call->controller != nullptr ? Menu_GetTop(call->controller) : nullptr;
        if (call->controller != nullptr && !QuickNav_IsOpen(call->controller) && d != nullptr && (d->flags & MENU_DEF_SELECT)) {
            const TEXT_HANDLE text(kHelpAvailable);
            TextHandle_Assign(call->text, &text, 1);
        }
        break;
    }
    case 17:
    case 18: HelpBar_LegendText(call); break;
    default: break;
    }
}

// Steps to the next legend when the page's timer runs below zero. There are count + 1 places, the
// last being the extra text: with 3 legends and an extra text hintSlot runs 0, 1, 2, 3, 0, and
// without one it runs 0, 1, 2, 0. The + 1 also keeps the modulo valid when there are no legends.
void HelpBar_Advance(MENU_CONTROLLER* c, float dt)
{
    MENU_PAGE* page = TopPage(c);
    if (page == nullptr) return;
    page->hintTimer -= dt;
    if (!(page->hintTimer < 0.0f)) return;
    const int32_t count = Menu_CountLegendSlots(c);
    page->hintSlot = (page->hintSlot + 1) % (count + 1);
    if (page->hintSlot == count) {
        const TEXT_HANDLE* extra = Menu_GetPageText(c, HELPBAR_SLOT_EXTRA);
        if (extra == nullptr || Empty(*extra)) page->hintSlot = 0;
    }
    // Adding the period instead of setting it carries the overshoot into the next wait, so the
    // average pace holds. A single long frame still moves just one place.
    page->hintTimer += HELPBAR_PERIOD;
}

void HelpBar_Cycle(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element);
    MENU_CONTROLLER* c = call->controller;
    if (e != nullptr) {
        LayoutElem_SetVisible(e, c == nullptr || !Menu_IsUnderOverlay(c) ? 1 : 0);
        // Time 0 means the element has not begun to play, so the clip is started here and not
        // restarted on later frames.
        if (LayoutElem_GetTime(e) == 0.0f) {
            if (const LAYOUT_CLIP_ELEMENT* clip = Layout_FindClip(call->layout, kBarClip)) LayoutElem_PlayClip(e, clip);
            if (c != nullptr && Menu_HasPopup(c)) LayoutElem_SetPhase(e, 3);
        }
    }
    // The legend timer runs from this element callback, even when the element is null or hidden.
    if (c != nullptr) HelpBar_Advance(c, Menu_GetFrameTime(c));
}

const LAYOUT_CALLBACK_TABLE* HelpBar_GetDescriptor(int32_t street) { return street ? &kStreetBar : &kBar; }

// Breaks the text into lines no wider than width and returns their number. Lines are stored as
// start and length within list->buffer, so they are valid only until the next split. With room for
// five letters, "aa bb cc" gives (0, 5) and (6, 2): the break falls at the last space that fits,
// and that space belongs to neither line. Text past HELP_OVERLAY_MAX_LINES is dropped, and a null
// text gives 0 with the buffer untouched.
int32_t HelpOverlay_SplitLines(HELP_OVERLAY_LIST* list, const char16_t* text, float width, uint32_t font)
{
    int32_t n = 0;
    if (text == nullptr) return 0;
    int32_t length = 0;
    while (length + 1 < HELP_OVERLAY_BUFFER_CHARS && text[length] != 0) ++length;  // longer texts are cut
    std::memcpy(list->buffer, text, static_cast<size_t>(length) * sizeof(char16_t));
    list->buffer[length] = 0;
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    char16_t probe[HELP_OVERLAY_BUFFER_CHARS];
    int32_t at = 0;
    bool paragraph = true;
    while (at < length && n < HELP_OVERLAY_MAX_LINES) {
        // The longest run of words from `at` that fits, ending at a space or the paragraph's end.
        int32_t end = at, lastFit = -1;
        while (end < length && list->buffer[end] != u'\n') {
            ++end;
            if (end == length || list->buffer[end] == u' ' || list->buffer[end] == u'\n') {
                std::memcpy(probe, list->buffer + at, static_cast<size_t>(end - at) * sizeof(char16_t));
                probe[end - at] = 0;
                // The first word is accepted without measuring. A word wider than the box
                // therefore gets a line of its own, and the outer loop still moves forward.
                if (lastFit >= 0 && static_cast<float>(TextBox_MeasureString(&box, probe)) > width) break;
                lastFit = end;
            }
        }
        // Happens only when the text begins with a newline, since later ones are skipped below; it
        // yields an empty first line.
        if (lastFit < 0) lastFit = end;
        list->lineStart[n] = at;
        list->lineLength[n] = lastFit - at;
        list->paragraph[n] = paragraph ? 1 : 0;
        ++n;
        at = lastFit;
        paragraph = at < length && list->buffer[at] == u'\n';
        // Swallows the whole run of spaces and newlines, so blank lines disappear: "a\n\nb"
        // becomes two lines, the second marked as starting a paragraph.
        while (at < length && (list->buffer[at] == u' ' || list->buffer[at] == u'\n')) {
            if (list->buffer[at] == u'\n') paragraph = true;
            ++at;
        }
    }
    return n;
}

// Opens the overlay for the current menu, with the legends back at the first. Without help texts
// it still becomes ready, but hasText stays 0 and the text callback falls back to the standard
// line.
void HelpOverlay_Open(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = TopPage(c);
    if (page != nullptr) {
        page->hintTimer = HELPBAR_PERIOD;
        page->hintSlot = 0;
    }
    HelpOverlay_Close();
    g_list.firstLine = g_list.lineCount = g_list.hasText = 0;
    if (Menu_HasHelpTexts(c)) {
        const TEXT_HANDLE* help = Menu_GetHelpText2(c);
        // Zeroed so that a null help handle gives an empty string, hence no lines.
        char16_t text[HELP_OVERLAY_BUFFER_CHARS] = {};
        ZQSTRINGBUFFER buffer(text, HELP_OVERLAY_BUFFER_CHARS);
        if (help != nullptr) TextHandle_Resolve(help, &buffer);
        HelpOverlay_OpenText(text);
        return;
    }
    g_list.ready = 1;
}

// Wraps a given text and opens at its first line. hasText becomes 1 even for an empty or null
// text, and the page's legend cycle is not reset here.
void HelpOverlay_OpenText(const char16_t* text)
{
    g_list.firstLine = 0;
    g_list.lineCount = HelpOverlay_SplitLines(&g_list, text, HELP_OVERLAY_LINE_WIDTH, HELP_OVERLAY_FONT);
    g_list.hasText = 1;
    g_list.ready = 1;
}

// Clears just the two flags; the old lines stay in the list until the next open, so readers must
// check ready or hasText first.
void HelpOverlay_Close()
{
    if (!g_list.ready) return;
    g_list.ready = 0;
    g_list.hasText = 0;
}

void HelpOverlay_Update(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* c)
{
    if (!g_list.ready || layout == nullptr) return;
    MENU_PAGE* page = TopPage(c);
    const int32_t count = Menu_CountLegendSlots(c);
    // The overlay turns whole pages of legends, so hintSlot is the first legend of the page shown,
    // going back to 0 once it reaches the count. When all legends fit on one page the timer stands
    // still.
    if (page != nullptr && count > HELP_OVERLAY_LEGEND_PAGE) {
        page->hintTimer -= Menu_GetFrameTime(c);
        if (page->hintTimer < 0.0f) {
            page->hintSlot += HELP_OVERLAY_LEGEND_PAGE;
            if (page->hintSlot >= count) page->hintSlot = 0;
            page->hintTimer += HELPBAR_PERIOD;
        }
    }
    Layout_Update(layout, c);
}

int32_t HelpOverlay_Draw(MENU_CONTROLLER* c, LAYOUT_INSTANCE* layout)
{
    if (!g_list.ready || layout == nullptr) return static_cast<int32_t>(reinterpret_cast<intptr_t>(layout));
    Layout_Draw(layout, c);
    // This test also keeps the divisor below at 1 or more.
    if (g_list.lineCount > HELP_OVERLAY_LINES) {
        const float position = static_cast<float>(g_list.firstLine) / static_cast<float>(g_list.lineCount - HELP_OVERLAY_LINES);
        Gui_DrawOutlinedBox(0xFFFFFFFFu, 0x80000000u, kScrollX, kScrollY, 20.0f, kScrollW, kScrollH);
        // The thumb is 20 high inside a margin of 2, leaving 115 - 24 = 91 units of travel. Its
        // top goes from 147 at the first line to 238 at the last, where its lower edge is 258, 2
        // short of the box's end at 260.
        Gui_DrawSolidQuad(0xFFFFFFFFu, kScrollX + 2.0f, kScrollY + 2.0f + position * (kScrollH - 24.0f), 20.0f,
                          kScrollW - 4.0f, 20.0f);
        return 0;
    }
    return g_list.lineCount;
}

void HelpOverlay_ScrollUp()
{
    if (g_list.ready && g_list.firstLine > 0) --g_list.firstLine;
}

void HelpOverlay_ScrollDown()
{
    // Stops when the last line is at the foot of the window, which keeps the thumb's position
    // within 0 to 1.
    if (g_list.ready && g_list.firstLine + HELP_OVERLAY_LINES < g_list.lineCount) ++g_list.firstLine;
}

// Looks the layout up anew on each call; a null result may be passed on, as updating and drawing
// both return early on it.
LAYOUT_INSTANCE* HelpOverlay_GetLayout()
{
    return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, HELP_OVERLAY_LAYOUT, kLayoutType, nullptr, 0}));
}

const LAYOUT_CALLBACK_TABLE* HelpOverlay_GetDescriptor() { return &kOverlay; }

const HELP_OVERLAY_LIST* HelpOverlay_GetList() { return &g_list; }

// Fills the overlay's nodes by user.word: 0 is the help text or the standard line, 1 the visible
// wrapped lines, and 2 to 5 four legends in a row.
void HelpOverlay_Text(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    MENU_CONTROLLER* c = call->controller;
    if (call->text == nullptr || c == nullptr) return;
    const uint32_t kind = call->user.word;
    if (kind == 0) {
        if (g_list.hasText) {
            if (const TEXT_HANDLE* help = Menu_GetHelpText(c)) TextHandle_Assign(call->text, help, 1);
        } else if (const MENU_DEFINITION* d = Menu_GetTop(c); d != nullptr && (d->flags & MENU_DEF_SELECT)) {
            const TEXT_HANDLE text(kHelpAvailable);
            TextHandle_Assign(call->text, &text, 1);
        }
        return;
    }
    if (kind == 1) {
        if (!g_list.hasText) return;
        for (int32_t i = g_list.firstLine; i < g_list.lineCount && i < g_list.firstLine + HELP_OVERLAY_LINES; ++i) {
            TEXT_HANDLE line;
            TextHandle_MakeFromString(&line, g_list.buffer + g_list.lineStart[i], g_list.lineLength[i]);
            const TEXT_HANDLE marker(g_list.paragraph[i] ? kParagraphMarker : kContinuedMarker), source(kLineAppendFormat);
            // The node's text grows by one line per pass: what it holds so far goes back in as the
            // first format argument, followed by the new line and its marker.
            TEXT_HANDLE sofar = *call->text, out;
            TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&sofar), TextArg(&line), TextArg(&marker)}};
            TextHandle_MakeFormatted(&out, &source, args);
            TextHandle_Assign(call->text, &out, 1);
            TextHandle_Release(&out);
            TextHandle_Release(&line);
        }
        return;
    }
    if (kind >= 2 && kind <= 5) {
        MENU_PAGE* page = TopPage(c);
        if (page == nullptr) return;
        // Word 2 maps to the page's first legend: with hintSlot 4, words 2 to 5 ask for legends 4
        // to 7. Those at or past the count leave their node unchanged.
        const int32_t n = page->hintSlot + static_cast<int32_t>(kind) - 2;
        if (n < Menu_CountLegendSlots(c)) SetText(call->text, LegendText(c, n, kOverlayLegendFormat));
    }
}
