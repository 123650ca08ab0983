// Menu text items: single lines of text (titles, labels, values) that menu screens place with a
// transform, an offset, a colour, a font, an alignment code and a few flags, drawn through the menu
// engine's shared text box and shared text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/maths.h"

class ZQTEXT2;
struct SCENE_NODE;

enum : uint8_t {
    MENU_TEXT_WRAP_FIRST = 0x01,   // wrapped in the static text 0x9B8CBF7F
    MENU_TEXT_WRAP_SECOND = 0x02,  // wrapped in 0x24B84C23 (the first wins)
    MENU_TEXT_PREFIX = 0x10,       // the prefix text goes first
    MENU_TEXT_WRAPPED = 0x20,      // wrapped lines: the alignment code goes through the table
    MENU_TEXT_SHADOW = 0x80,       // a drop shadow
};

constexpr NAME_HASH MENU_TEXT_DEFAULT_FONT = 0xF57C40A5u;

struct MENU_TEXT_ITEM {
    MATRIX4 transform;
    float offset[3];
    SCENE_NODE* parent;  // whose matrix the item follows, or null
    float width;         // 0: 1,024
    float colour[4];     // alpha 0-1, red, green, blue 0-255
    uint32_t shadowColour;
    float shadowOffset[4];
    NAME_HASH font;  // 0: the default font
    uint8_t flags;
    uint8_t spare[3];
    int32_t alignment;  // 2, 5 right; 3, 6 centred; else left
    uint32_t prefixText;
};
static_assert(sizeof(MENU_TEXT_ITEM) == 136);
static_assert(offsetof(MENU_TEXT_ITEM, parent) == 76);
static_assert(offsetof(MENU_TEXT_ITEM, colour) == 84);
static_assert(offsetof(MENU_TEXT_ITEM, font) == 120);
static_assert(offsetof(MENU_TEXT_ITEM, flags) == 124);
static_assert(offsetof(MENU_TEXT_ITEM, alignment) == 128);

int32_t MenuTextItem_WrapsInFirst(const MENU_TEXT_ITEM* item);
int32_t MenuTextItem_WrapsInSecond(const MENU_TEXT_ITEM* item);
int32_t MenuTextItem_IsWrapped(const MENU_TEXT_ITEM* item);
int32_t MenuTextItem_HasShadow(const MENU_TEXT_ITEM* item);
float MenuTextItem_GetWidth(const MENU_TEXT_ITEM* item);
NAME_HASH MenuTextItem_GetFont(const MENU_TEXT_ITEM* item);
TEXT_HANDLE MenuTextItem_GetPrefixText(const MENU_TEXT_ITEM* item);
void MenuTextItem_SetAlpha(MENU_TEXT_ITEM* item, float alpha);
void MenuTextItem_SetRed(MENU_TEXT_ITEM* item, float red);
void MenuTextItem_SetGreen(MENU_TEXT_ITEM* item, float green);
// The text object's style, shadow offset and wrap words from the item.
void MenuTextItem_SetTextStyle(const MENU_TEXT_ITEM* item, ZQTEXT2* text);
void MenuTextItem_SetTextShadowOffset(const MENU_TEXT_ITEM* item, ZQTEXT2* text);
void MenuTextItem_SetTextWrap(const MENU_TEXT_ITEM* item, ZQTEXT2* text);

uint32_t MenuTextItem_PackColour(const MENU_TEXT_ITEM* item);
void MenuTextItem_ComputeMatrix(const MENU_TEXT_ITEM* item, MATRIX4* out);
int32_t MenuTextItem_AlignmentCode(const MENU_TEXT_ITEM* item);
void MenuTextItem_SetupTextBox(const MENU_TEXT_ITEM* item);
void MenuTextItem_ComposeText(const MENU_TEXT_ITEM* item, const TEXT_HANDLE* text);
void MenuTextItem_SetTextWithColour(MENU_TEXT_ITEM* item, const TEXT_HANDLE* text, uint32_t colour);
void MenuTextItem_SetTextOnly(MENU_TEXT_ITEM* item, const TEXT_HANDLE* text);
