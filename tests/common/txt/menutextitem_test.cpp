/*
 * Checks how a menu text item becomes something drawable: its colour floats are packed, its text
 * is wrapped or prefixed, and its layout goes into a text box and a matrix. The text, the text box
 * and the matrix are shared slots that outlive a call, so the tests call a setter and then read
 * the slot. The shared text can hold nodes of the text pool, which ties its lifetime to the
 * pool's; the last test shuts the pool and makes it again to check that tie.
 */
#include <gtest/gtest.h>

#include "common/code/menus/textbox.h"
#include "common/code/menus/markscene.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/menutextitem.h"
#include "tests/common/txt/text_fixture.h"

namespace {

class MenuTextItemTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // The base SetUp empties the registry, so the key and the rows have to go in after it.
        TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
        AddDatabase({{0x9B8CBF7F, u"<{0}>"}, {0x24B84C23, u"[{0}]"}, {0x301, u"Score: "}, {0x401, u"10"}}, 1000);
        StandIn_Reset();
        item = MENU_TEXT_ITEM{};
        item.transform = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        item.colour[0] = 1.0f;
    }
    void TearDown() override
    {
        // Released while the pool still exists, since the base TearDown shuts the pool that the
        // text's nodes belong to.
        TextHandle_Release(Menu_GetSharedText());
        TextTest::TearDown();
    }
    MENU_TEXT_ITEM item;
};

TEST_F(MenuTextItemTest, ColourPacking)
{
    // Colour 0 is alpha from 0 to 1, scaled by 255; the others are already on a 0 to 255 scale.
    // Values are clamped and then cut, not rounded: 300 gives FF, -4 gives 00, 0.5 * 255 = 127.5
    // gives 7F and 1.9 gives 01. The packed order is alpha, red, green, blue from the top byte
    // down.
    struct CASE {
        float a, r, g, b;
        uint32_t packed;
    } cases[] = {
        {1.0f, 300.0f, -4.0f, 12.0f, 0xFFFF000Cu},
        {-1.0f, 0.0f, 0.0f, 0.0f, 0x00000000u},
        {0.5f, 255.0f, 128.0f, 1.9f, 0x7FFF8001u},
    };
    for (const CASE& c : cases) {
        item.colour[0] = c.a;
        item.colour[1] = c.r;
        item.colour[2] = c.g;
        item.colour[3] = c.b;
        EXPECT_EQ(MenuTextItem_PackColour(&item), c.packed) << c.a << " " << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(MenuTextItemTest, FontsAlignmentAndWidth)
{
    EXPECT_EQ(MenuTextItem_GetFont(&item), 0xF57C40A5u);
    EXPECT_EQ(MenuTextItem_GetWidth(&item), 1024.0f);
    // With the wrapped flag the alignment is translated, 1 becoming 4 while 0 stays 0.
    item.flags = MENU_TEXT_WRAPPED;
    item.alignment = 1;
    MenuTextItem_SetupTextBox(&item);
    EXPECT_EQ(Menu_GetSharedTextBox()->align, 4);
    item.alignment = 0;
    MenuTextItem_SetupTextBox(&item);
    EXPECT_EQ(Menu_GetSharedTextBox()->align, 0);
    EXPECT_EQ(Menu_GetSharedTextBox()->valign, 2);
    EXPECT_EQ(Menu_GetSharedTextBox()->fontId, 0xF57C40A5u);
    // Compares addresses: the box refers to the shared matrix itself and not to a copy.
    EXPECT_EQ(Menu_GetSharedTextBox()->aux, Menu_GetSharedMatrix());
    item.flags = 0;
    item.alignment = 5;
    MenuTextItem_SetupTextBox(&item);
    EXPECT_EQ(Menu_GetSharedTextBox()->align, 5) << "without the wrapped flag the code goes as it is";

    GAMETEXT t;
    item.flags = MENU_TEXT_SHADOW | MENU_TEXT_WRAPPED;
    item.shadowOffset[0] = 2.0f;
    MenuTextItem_SetTextStyle(&item, &t);
    MenuTextItem_SetTextShadowOffset(&item, &t);
    MenuTextItem_SetTextWrap(&item, &t);
    EXPECT_EQ(t.style, 1);
    EXPECT_EQ(t.shadowOffset[0], 2.0f);
    EXPECT_EQ(t.wrap, 1);
}

TEST_F(MenuTextItemTest, WrappingPrefixAndDraw)
{
    TEXT_HANDLE ten = 0x401;
    item.flags = MENU_TEXT_WRAP_FIRST | MENU_TEXT_WRAP_SECOND;
    MenuTextItem_SetTextOnly(&item, &ten);
    EXPECT_EQ(Resolve(*Menu_GetSharedText()), u"<10>") << "the first wrapping wins";
    // The prefix goes inside the wrapping: "Score: " and "10" are joined first, then put between
    // the brackets. Prefix id 0x300 finds the row stored as 0x301.
    item.flags = MENU_TEXT_WRAP_SECOND | MENU_TEXT_PREFIX;
    item.prefixText = 0x300;
    MenuTextItem_SetTextWithColour(&item, &ten, 0xFF00FF00u);
    EXPECT_EQ(Resolve(*Menu_GetSharedText()), u"[Score: 10]");
    EXPECT_EQ(Menu_GetSharedTextBox()->colour, 0xFF00FF00u) << "the given colour in place of the item's";
    EXPECT_EQ(Menu_GetSharedTextBox()->fontId, MenuTextItem_GetFont(&item)) << "the box is set up for the draw";
    item.flags = 0;
    MenuTextItem_SetTextOnly(&item, &ten);
    EXPECT_EQ(Resolve(*Menu_GetSharedText()), u"10");
}

TEST_F(MenuTextItemTest, MatrixFlipsYAndKeepsTheTranslation)
{
    // Translation sits in row 3. The y column changes sign in the other rows (0.5 to -0.5, 1 to
    // -1), while the offset is simply added to the translation: 0 + 1 = 1 and 7 + 2 = 9.
    item.transform.m[0][1] = 0.5f;
    item.transform.m[3][1] = 7.0f;
    item.offset[0] = 1.0f;
    item.offset[1] = 2.0f;
    MATRIX4 out;
    MenuTextItem_ComputeMatrix(&item, &out);
    EXPECT_EQ(out.m[1][1], -1.0f);
    EXPECT_EQ(out.m[0][1], -0.5f);
    EXPECT_EQ(out.m[3][0], 1.0f);
    EXPECT_EQ(out.m[3][1], 9.0f) << "the translation is not flipped";
}

}  // namespace

// The scene texts' shared slot keeps the last text drawn, a chain of the pool's nodes. A pool shut
// and made again (at the same memory, as the heap hands the block back) starts with that node free:
// the next draw must not release it a second time, nor count it against the new pool.
TEST_F(MenuTextItemTest, APoolMadeAgainIsNotTouchedByTheLastSceneTextOfTheOldOne)
{
    struct CASE {
        const char* what;
        uint32_t flags;
    } cases[] = {
        {"the text as given", 0},
        {"the text through the case format", SCENE_TEXT_CASE_FIRST},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCENE_TEXT_FIELD f{};
        f.transform = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        f.alpha = 1.0f;
        f.flags = c.flags;
        TEXT_HANDLE text;
        TextHandle_MakeFromString(&text, u"HOME 42", -1);
        Menu_SetItemText(&f, text);
        // After this release the slot alone keeps the chain, so its node is still in use when the
        // pool is shut.
        TextHandle_Release(&text);
        const TEXT_NODE* old = TextHandle_GetNode(Menu_GetSharedText());
        ASSERT_NE(old, nullptr) << "the slot holds a chain of the pool";

        TextPool_Shutdown();
        EXPECT_EQ(*Menu_GetSharedText(), TEXT_HANDLE(0)) << "the shutdown lets the slot go";
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        ASSERT_EQ(TextPool_FreeCount(), poolFull);

        // The second draw uses a bare id, which needs no node; 0x776 is stored as 0x777 with bit 0
        // set. A free count that differs from the full pool would therefore come from releasing
        // the old chain.
        f.flags = 0;
        Menu_SetItemTextId(&f, 0x776u);
        EXPECT_EQ(*Menu_GetSharedText(), TEXT_HANDLE(0x777u));
        EXPECT_EQ(TextPool_FreeCount(), poolFull) << "the draw gave back no node of the new pool";
    }
}
