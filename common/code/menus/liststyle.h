// The look of a list: insets, bands, fonts, colours, margins and the function slots the flat
// drawing calls, three built-in styles and the presets a descriptor's style binding returns, the
// layout that fits rows and columns into the rectangle, and the list sprite set.
#pragma once

#include <cstdint>

struct MENU_LIST;
struct GUI_SPRITE;

typedef void (*LIST_STYLE_FN)(MENU_LIST* list);

struct LIST_STYLE {
    LIST_STYLE_FN init;
    LIST_STYLE_FN update;
    float titleTopInset, leftInset, bottomInset, rightInset;
    LIST_STYLE_FN background;
    uint32_t baseColour;
    float titleHeight;
    float headerRightInset;
    float unused1;
    uint32_t titleFont;
    uint32_t titleColour;
    uint32_t titleFlags;
    float headerHeight;
    float headerLeftInset;
    float headerRightInset2;
    uint32_t accentA;
    uint32_t headerFont;
    uint32_t accentHeaderColour, accentHeaderFlags;
    uint32_t cursorHeaderColour, cursorHeaderFlags;
    uint32_t headerColour, headerFlags;
    uint32_t headerDecoration;
    float extraTop, extraLeft, extraBottom, extraRight;
    float minTop, minLeft, minBottom, minRight;
    uint32_t accentB;
    int32_t reserveVBar;
    int32_t vbarRight;  // 1 right, 0 left
    float vbarWidth;
    LIST_STYLE_FN vbar;
    float hbarHeight;
    LIST_STYLE_FN hbar;
    float rowHeight;
    uint32_t cellFont;
    uint32_t narrowCellFont;
    uint32_t cellColour;
    uint32_t cellTextFlags;
    uint32_t cellHighlightColour;
    uint32_t highlightTextFlags;
    uint32_t cellShadow;
    float textBoxParameter;
    float columnGap;
    float rowGap;
    float cellLeftMargin;
    float cellRightMargin;
    uint32_t palette[8];
    float textYOffset;
    uint32_t frameInner;
    uint32_t frameOuter;
    LIST_STYLE_FN rowBand;
    LIST_STYLE_FN columnBand;
    LIST_STYLE_FN cellFrame;
    LIST_STYLE_FN popup;
};

enum : int32_t {
    LIST_STYLES = 3,
    LIST_SPRITES = 30,
    LIST_SPRITE_CHECK_ON = 26,
    LIST_SPRITE_CHECK_OFF = 27,
};

// A built-in style by index; an index outside 0..2 gives style 0.
const LIST_STYLE* ListStyle_Get(int32_t index);
uint32_t MenuList_GetStyleColour(int32_t index);
// Presets: each copies style 0 into one shared record, changes it and returns it.
const LIST_STYLE* ListStyle_Preset(int32_t argument);
const LIST_STYLE* ListStyle_PresetOpaque();
const LIST_STYLE* ListStyle_PresetRed();
const LIST_STYLE* ListStyle_PresetNoBackground();
const LIST_STYLE* ListStyle_PresetThreeColours();
const LIST_STYLE* ListStyle_PresetDoubleHeight();

void ListSprites_Bind();
const GUI_SPRITE* ListSprites_Get(int32_t index);
// A vertical scroll bar of the list sprites, 20 wide at x from top down over length, its thumb at
// position 0 (top) to 1 (bottom).
void ListSprites_DrawScrollBar(float x, float top, float length, float position);

void MenuList_Layout(MENU_LIST* list);
void MenuList_Draw(MENU_LIST* list);

// The long-label pop-up's opacity (0..1) for the seconds since the cursor column last changed.
float ListPopup_Opacity(float seconds);

// The widgets' start-up at game start: binds the list sprite set.
void MenuWidgets_Init();
