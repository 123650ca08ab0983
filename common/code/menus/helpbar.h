// The help bar and the help overlay. Screens put a label into the top page's text slots 2 to 18,
// one per button prompt; the help bar shows one legend entry at a time, moving on every two
// seconds (then page text slot 19 when it has one), and the help overlay shows the page's help
// text as scrollable lines and the legend four entries at a time.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;

enum : int32_t {
    HELPBAR_SLOT_EXTRA = 19,
    HELP_OVERLAY_LINES = 6,
    HELP_OVERLAY_LEGEND_PAGE = 4,
    HELP_OVERLAY_BUFFER_CHARS = 4096,
    HELP_OVERLAY_MAX_LINES = 256,
};
constexpr float HELPBAR_PERIOD = 2.0f;
// The bar's and the overlay's texts: the line that help is available, the bar's and the overlay's
// legend formats, the overlay's line format and its two line ends. A static text's id is odd: an
// even word is a chain of text nodes, so the help line's id carries its low bit.
constexpr uint32_t HELPBAR_TEXT_HELP_AVAILABLE = 0x12D9F942u | 1u;
constexpr uint32_t HELPBAR_TEXT_BAR_LEGEND = 0xC5C60F8Fu;
constexpr uint32_t HELPBAR_TEXT_OVERLAY_LEGEND = 0x5A2EB9EFu;
constexpr uint32_t HELPBAR_TEXT_LINE_APPEND = 0x97D9A729u;
constexpr uint32_t HELPBAR_TEXT_PARAGRAPH = 0x4206EDF7u;
constexpr uint32_t HELPBAR_TEXT_CONTINUED = 0xE201E875u;
constexpr float HELP_OVERLAY_LINE_WIDTH = 395.0f;
constexpr uint32_t HELP_OVERLAY_FONT = 0x9016DAA9u;
constexpr NAME_HASH HELP_OVERLAY_LAYOUT = 0x80654A72u;

struct HELP_OVERLAY_LIST {
    int32_t ready;
    int32_t hasText;
    int32_t firstLine;
    int32_t lineCount;
    char16_t buffer[HELP_OVERLAY_BUFFER_CHARS];
    int32_t lineStart[HELP_OVERLAY_MAX_LINES];
    int32_t lineLength[HELP_OVERLAY_MAX_LINES];
    uint8_t paragraph[HELP_OVERLAY_MAX_LINES];  // 1 when the line begins a paragraph
};

// Layout callbacks of the help-bar templates.
void HelpBar_Text(void* arguments);   // text node, user: kind
void HelpBar_Cycle(void* arguments);  // pre-draw element
// One step of the legend cycle of the controller's top page by `dt` seconds.
void HelpBar_Advance(MENU_CONTROLLER* controller, float dt);
const LAYOUT_CALLBACK_TABLE* HelpBar_GetDescriptor(int32_t street);

void HelpOverlay_Open(MENU_CONTROLLER* controller);
// The list over a help text already resolved (what the open does with the page's second help line).
void HelpOverlay_OpenText(const char16_t* text);
void HelpOverlay_Close();
void HelpOverlay_Update(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller);
int32_t HelpOverlay_Draw(MENU_CONTROLLER* controller, LAYOUT_INSTANCE* layout);
void HelpOverlay_ScrollUp();
void HelpOverlay_ScrollDown();
LAYOUT_INSTANCE* HelpOverlay_GetLayout();
const LAYOUT_CALLBACK_TABLE* HelpOverlay_GetDescriptor();
void HelpOverlay_Text(void* arguments);  // text node, user: kind
const HELP_OVERLAY_LIST* HelpOverlay_GetList();
// Splits the text into lines at most `width` wide in the font (a new paragraph at each line
// break); the line count.
int32_t HelpOverlay_SplitLines(HELP_OVERLAY_LIST* list, const char16_t* text, float width, uint32_t font);
