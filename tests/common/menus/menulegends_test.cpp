// The buttons the help bar names: every button slot has its glyph texts, a page whose definition
// names no labels shows Select and Back where its buttons are live, and a page with its own list
// or its own texts keeps them.
#include "common/code/menus/menulegends.h"

#include <gtest/gtest.h>

#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "tests/support/menu_fixture.h"

namespace {

// The legend tables are reached through Menu_GetLegendTable and outlive a single test, so teardown
// zeroes every slot of every table. Without that, the glyph texts written by Menu_InitInput in one
// test would still be there for the next, and its slot counts would depend on the order of the
// tests.
class MenuLegendsTest : public MenuFixture {
protected:
    void TearDown() override
    {
        for (int32_t t = 0; t < MENU_LEGEND_TABLES; ++t)
            for (int32_t s = 0; s < MENU_PAGE_TEXT_SLOTS; ++s) Menu_GetLegendTable(t)[s] = 0;
        MenuFixture::TearDown();
    }
    // Gives a page's slot as a plain word. A null pointer and an empty handle both read as 0, so
    // the tests can compare "no label" with 0u either way.
    static uint32_t Slot(MENU_CONTROLLER* c, int32_t slot)
    {
        const TEXT_HANDLE* t = Menu_GetPageText(c, slot);
        return t != nullptr ? static_cast<uint32_t>(*t) : 0u;
    }
};

void Confirm(MENU_CONTROLLER*) {}
const MENU_ACTION kConfirm[] = {MenuAction_Call(Confirm), MenuAction_End()};
// The action does nothing when called; what the tests need is that a confirm event is bound at
// all. The pair with event 0 ends the list.
const MENU_EVENT_PAIR kConfirmEvents[] = {{MENU_EVENT_CONFIRM, kConfirm}, {0, nullptr}};

TEST_F(MenuLegendsTest, TheInputSetUpGivesEveryButtonSlotBothGlyphsAndNoOtherSlot)
{
    Menu_InitInput();
    int32_t buttons = 0;
    for (int32_t s = 0; s < MENU_PAGE_TEXT_SLOTS; ++s) {
        bool button = false;
        // The list of button slots ends with a 0, so slot 0 itself can never count as a button.
        for (const int32_t* b = MENU_LEGEND_BUTTON_SLOTS; *b != 0; ++b) button |= *b == s;
        buttons += button ? 1 : 0;
        EXPECT_EQ(Menu_GetLegendTable(0)[s], button ? TEXT_HANDLE(MenuLegend_GlyphText(s)) : TEXT_HANDLE(0)) << "slot " << s;
        EXPECT_EQ(Menu_GetLegendTable(1)[s], button ? TEXT_HANDLE(MenuLegend_SecondGlyphText(s)) : TEXT_HANDLE(0)) << "slot " << s;
        // Static texts: an even word would be read as a chain of text nodes.
        if (button) {
            EXPECT_EQ(MenuLegend_GlyphText(s) & 1u, 1u);
        }
    }
    // Without this count an empty slot list would pass the loop above, as every slot would then be
    // expected to hold 0.
    EXPECT_EQ(buttons, 12);
    // The AND leaves 1 only if both ids are odd, so one check covers both static texts.
    EXPECT_EQ(MENU_LEGEND_TEXT_SELECT & MENU_LEGEND_TEXT_BACK & 1u, 1u);
}

TEST_F(MenuLegendsTest, APageWithoutItsOwnLabelsShowsSelectAndBackWhereItsButtonsAreLive)
{
    struct CASE {
        const char* what;
        uint32_t flags;
        const MENU_EVENT_PAIR* events;
        uint32_t confirm, back;
        int32_t count;
    } cases[] = {
        {"confirm and back", MENU_DEF_BACK, kConfirmEvents, MENU_LEGEND_TEXT_SELECT, MENU_LEGEND_TEXT_BACK, 2},
        {"back only", MENU_DEF_BACK, nullptr, 0u, MENU_LEGEND_TEXT_BACK, 1},
        {"confirm only", 0, kConfirmEvents, MENU_LEGEND_TEXT_SELECT, 0u, 1},
        {"neither", 0, nullptr, 0u, 0u, 0},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.what);
        MENU_DEFINITION page = Definition(u"Page", k.flags, true, k.events);
        ASSERT_GE(Start(&page), 0);
        Frame();
        MENU_CONTROLLER* c = Controller();
        EXPECT_EQ(Slot(c, MENU_LEGEND_CONFIRM), k.confirm);
        EXPECT_EQ(Slot(c, MENU_LEGEND_BACK), k.back);
        EXPECT_EQ(Menu_CountLegendSlots(c), k.count);
        // The definition is local to this pass of the loop, so its controller has to go before the
        // pass ends and before the next Start.
        Menu_DestroyController(Id());
    }
}

TEST_F(MenuLegendsTest, APageWithItsOwnTextSlotListKeepsOnlyItsOwnLabels)
{
    // The slot list holds the address of this handle, so both are static and outlast the page. The
    // value is odd, which marks it as a static text and not a chain of nodes.
    static TEXT_HANDLE own(0x7001u);
    static const MENU_TEXT_SLOT kSlots[] = {{9, nullptr, &own}, {0, nullptr, nullptr}};
    MENU_DEFINITION page = Definition(u"Page", MENU_DEF_BACK, true, kConfirmEvents);
    page.textSlots = kSlots;
    ASSERT_GE(Start(&page), 0);
    Frame();
    EXPECT_EQ(Slot(Controller(), 9), 0x7001u);
    EXPECT_EQ(Slot(Controller(), MENU_LEGEND_CONFIRM), 0u) << "the definition names its own labels";
    EXPECT_EQ(Slot(Controller(), MENU_LEGEND_BACK), 0u);
    // Exactly one slot counts although the page has both a back flag and a confirm event.
    EXPECT_EQ(Menu_CountLegendSlots(Controller()), 1);
    Menu_DestroyController(Id());  // before the definition goes
}

}  // namespace
