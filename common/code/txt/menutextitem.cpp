/*
 * Turns a menu text item into drawing state that the whole menu engine shares, then has the item
 * drawn. MenuTextItem_SetTextWithColour does the full job: it adds the prefix, fills the shared
 * matrix, sets up the shared text box, composes the shared text and calls SceneText_Draw.
 * MenuTextItem_SetTextOnly replaces just the shared text and leaves matrix and box as it finds
 * them. Because one box, matrix and text serve all items, each setup overwrites the last one.
 */
#include "common/code/txt/menutextitem.h"

#include "common/code/menus/textbox.h"
#include "common/code/menus/markscene.h"
#include "common/code/txt/gametext.h"
#include "gfx/scenenode.h"

namespace {

// Used directly as text handles that take the item's text as their single argument; both have bit
// 0 set, as the handles from MenuTextItem_GetPrefixText do.
constexpr uint32_t kWrapFirst = 0x9B8CBF7Fu;
constexpr uint32_t kWrapSecond = 0x24B84C23u;

// Alignment codes of wrapped items.
constexpr int32_t kWrappedAlignment[7] = {0, 4, 5, 6, 4, 5, 6};
static_assert(sizeof(kWrappedAlignment) / sizeof(kWrappedAlignment[0]) == 7);

// Joins the prefix text and the item's text.
const char16_t kPrefixed[] = u"{0}{1}";

// Clamped so that a channel cannot spill into its neighbour's byte when packed: 300 gives 255, -5
// gives 0.
uint32_t Channel(float v)
{
    int32_t i = Math_FloatToInt(v);
    return static_cast<uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
}

// The text with the item's prefix first when it asks for one; the result holds its own reference.
TEXT_HANDLE Prefixed(const MENU_TEXT_ITEM* item, const TEXT_HANDLE* text)
{
    TEXT_HANDLE out = 0;
    if (!(item->flags & MENU_TEXT_PREFIX)) {
        TextHandle_Assign(&out, text, 0);
        return out;
    }
    // The format handle exists for this call only and is released once the joined text is built.
    TEXT_HANDLE format, prefix = MenuTextItem_GetPrefixText(item);
    TextHandle_MakeFromString(&format, kPrefixed, -1);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&prefix), TextArg(text)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&format);
    return out;
}

}  // namespace

int32_t MenuTextItem_WrapsInFirst(const MENU_TEXT_ITEM* item) { return (item->flags & MENU_TEXT_WRAP_FIRST) ? 1 : 0; }
int32_t MenuTextItem_WrapsInSecond(const MENU_TEXT_ITEM* item) { return (item->flags & MENU_TEXT_WRAP_SECOND) ? 1 : 0; }
int32_t MenuTextItem_IsWrapped(const MENU_TEXT_ITEM* item) { return (item->flags & MENU_TEXT_WRAPPED) ? 1 : 0; }
int32_t MenuTextItem_HasShadow(const MENU_TEXT_ITEM* item) { return (item->flags & MENU_TEXT_SHADOW) ? 1 : 0; }

// Only an exact 0 counts as unset; a negative width is returned as it is.
float MenuTextItem_GetWidth(const MENU_TEXT_ITEM* item)
{
    return item->width == 0.0f ? 1024.0f : item->width;
}

NAME_HASH MenuTextItem_GetFont(const MENU_TEXT_ITEM* item)
{
    return item->font == 0 ? MENU_TEXT_DEFAULT_FONT : item->font;
}

// Setting bit 0 means the result is never 0, even for an item whose prefixText is 0.
TEXT_HANDLE MenuTextItem_GetPrefixText(const MENU_TEXT_ITEM* item)
{
    return item->prefixText | 1u;
}

void MenuTextItem_SetAlpha(MENU_TEXT_ITEM* item, float alpha) { item->colour[0] = alpha; }
void MenuTextItem_SetRed(MENU_TEXT_ITEM* item, float red) { item->colour[1] = red; }
void MenuTextItem_SetGreen(MENU_TEXT_ITEM* item, float green) { item->colour[2] = green; }

// Only ever turns the style on: without the shadow flag the text object keeps the style it had.
void MenuTextItem_SetTextStyle(const MENU_TEXT_ITEM* item, ZQTEXT2* text)
{
    if (MenuTextItem_HasShadow(item)) GameText_SetStyle(text, 1);
}

void MenuTextItem_SetTextShadowOffset(const MENU_TEXT_ITEM* item, ZQTEXT2* text)
{
    GameText_SetShadowOffset(text, item->shadowOffset);
}

void MenuTextItem_SetTextWrap(const MENU_TEXT_ITEM* item, ZQTEXT2* text)
{
    if (MenuTextItem_IsWrapped(item)) GameText_SetWrap(text, 1);
}

// Packs alpha, red, green, blue from the top byte down. Only alpha is scaled, being stored as 0-1:
// {1, 255, 128, 0} gives 0xFFFF8000.
uint32_t MenuTextItem_PackColour(const MENU_TEXT_ITEM* item)
{
    return Channel(item->colour[0] * 255.0f) << 24 | Channel(item->colour[1]) << 16 | Channel(item->colour[2]) << 8 |
           Channel(item->colour[3]);
}

void MenuTextItem_ComputeMatrix(const MENU_TEXT_ITEM* item, MATRIX4* out)
{
    alignas(16) MATRIX4 m = item->transform;
    // The offset goes into the translation row before the parent is applied, so it is measured in
    // the parent's space and turns and scales with it.
    m.m[3][0] += item->offset[0];
    m.m[3][1] += item->offset[1];
    m.m[3][2] += item->offset[2];
    // The menu engine's axis scaling (1, -1, 1), the translation kept.
    for (int r = 0; r < 3; ++r) m.m[r][1] = -m.m[r][1];
    // A parent with bone matrices is followed through its first bone, otherwise through its local
    // matrix.
    if (item->parent != nullptr) {
        alignas(16) MATRIX4 parent = item->parent->boneMatrices != nullptr ? item->parent->boneMatrices[0]
                                                                           : item->parent->local;
        alignas(16) MATRIX4 product;
        Math_MatMultiply(&product, &m, &parent);
        m = product;
    }
    *out = m;
}

// For wrapped items codes 1, 2, 3 become 4, 5, 6, while 0 and 4-6 stay. The range test guards the
// table index; codes outside 0-6 pass through unchanged.
int32_t MenuTextItem_AlignmentCode(const MENU_TEXT_ITEM* item)
{
    const int32_t a = item->alignment;
    if (MenuTextItem_IsWrapped(item) && a >= 0 && a < 7) return kWrappedAlignment[a];
    return a;
}

void MenuTextItem_SetupTextBox(const MENU_TEXT_ITEM* item)
{
    TEXT_BOX* box = Menu_GetSharedTextBox();
    TextBox_Init(box);
    TextBox_SetColour(box, MenuTextItem_PackColour(item));
    TextBox_SetAux(box, Menu_GetSharedMatrix());
    TextBox_SetFont(box, MenuTextItem_GetFont(item));
    TextBox_SetAlign(box, MenuTextItem_AlignmentCode(item));
    TextBox_SetVAlign(box, TEXTBOX_VALIGN_BASELINE);
    // The position stays at the origin because the item's placement is already in the shared
    // matrix.
    TextBox_SetPosition(box, 0.0f, 0.0f, 0.0f);
}

void MenuTextItem_ComposeText(const MENU_TEXT_ITEM* item, const TEXT_HANDLE* text)
{
    TEXT_HANDLE* shared = Menu_GetSharedText();
    if (item->flags & (MENU_TEXT_WRAP_FIRST | MENU_TEXT_WRAP_SECOND)) {
        const TEXT_HANDLE wrap = (item->flags & MENU_TEXT_WRAP_FIRST) ? kWrapFirst : kWrapSecond;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(text)}};
        TextHandle_AssignFormatted(shared, &wrap, args);
    } else {
        TextHandle_Assign(shared, text, 1);
    }
}

void MenuTextItem_SetTextWithColour(MENU_TEXT_ITEM* item, const TEXT_HANDLE* text, uint32_t colour)
{
    TEXT_HANDLE t = Prefixed(item, text);
    MenuTextItem_ComputeMatrix(item, Menu_GetSharedMatrix());
    MenuTextItem_SetupTextBox(item);
    // Must follow MenuTextItem_SetupTextBox, which writes the item's own colour; the item's colour
    // fields are not changed.
    TextBox_SetColour(Menu_GetSharedTextBox(), colour);
    MenuTextItem_ComposeText(item, &t);
    TextHandle_Release(&t);
    SceneText_Draw(item);
}

void MenuTextItem_SetTextOnly(MENU_TEXT_ITEM* item, const TEXT_HANDLE* text)
{
    TEXT_HANDLE t = Prefixed(item, text);
    MenuTextItem_ComposeText(item, &t);
    TextHandle_Release(&t);
    SceneText_Draw(item);
}
