// The web portal's header binding: what a screen binds, the title and date lines it gives, and the
// header and banner elements shown only in the bound page's own layout while that page is on top.
#include "hpl/code/menus/webportal.h"

#include <gtest/gtest.h>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "gfx/model.h"
#include "tests/support/layout_text.h"
#include "tests/support/menu_fixture.h"

namespace {

TEXT_HANDLE Title(uint32_t argument) { return TEXT_HANDLE(argument | 1u); }

class WebPortalTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        WebPortal_Unbind();
        page_ = Definition(u"Portal page");
        other_ = Definition(u"Other page");
        ASSERT_GT(Start(&page_), 0);
        element_.head.kind = LAYOUT_KIND_SCENE;
        element_.scene = &scene_;
        element_.flags = LAYOUT_FLAG_VISIBLE;
    }
    void TearDown() override
    {
        WebPortal_Unbind();
        MenuFixture::TearDown();
    }
    // Runs an element callback for the given layout and reports whether the element shows after.
    bool Shown(MENU_CALLBACK callback, LAYOUT_INSTANCE* layout)
    {
        LAYOUT_ELEMENT_CONTEXT call{{0}, &element_.head, Controller(), nullptr, layout, nullptr, nullptr};
        callback(&call);
        return (element_.flags & LAYOUT_FLAG_VISIBLE) != 0;
    }
    // The page's layout as the binding took it (the fixture's pages may have none).
    LAYOUT_INSTANCE* Bound() { return WebPortal_GetBinding()->layout; }
    MENU_DEFINITION page_{}, other_{};
    MODEL_INSTANCE scene_{};
    LAYOUT_SCENE_ELEMENT element_{};
};

TEST_F(WebPortalTest, TheBindingKeepsThePageItsTitleAndFlagsAndUnbindForgetsThem)
{
    WebPortal_BindHeaderAndBanner(Controller(), Title, 0x1230u, WEBPORTAL_FLAG_DATE);
    const WEBPORTAL_BINDING* b = WebPortal_GetBinding();
    EXPECT_EQ(b->page, &page_);
    EXPECT_EQ(b->banner, 1);
    EXPECT_EQ(b->flags, WEBPORTAL_FLAG_DATE);
    EXPECT_EQ(WebPortal_GetTitle().word, 0x1231u) << "the screen's callback with its argument";
    WebPortal_BindHeader(Controller(), nullptr, 7, 0);
    EXPECT_EQ(WebPortal_GetBinding()->banner, 0) << "a new binding replaces the old";
    EXPECT_EQ(WebPortal_GetTitle().word, TEXT_HANDLE().word) << "no callback: no title";
    WebPortal_Unbind();
    EXPECT_EQ(WebPortal_GetBinding()->page, nullptr);
    WebPortal_BindHeader(nullptr, Title, 1, 0);
    EXPECT_EQ(WebPortal_GetBinding()->page, nullptr) << "no controller binds nothing";
}

TEST_F(WebPortalTest, TheElementsShowOnlyInTheBoundLayoutWhileItsPageIsOnTop)
{
    LAYOUT_INSTANCE* mine = reinterpret_cast<LAYOUT_INSTANCE*>(&scene_);  // stands for the page's layout
    LAYOUT_INSTANCE* another = reinterpret_cast<LAYOUT_INSTANCE*>(&element_);
    EXPECT_FALSE(Shown(Callbacks_WebPortalHeader, mine)) << "nothing bound";
    WebPortal_BindHeader(Controller(), Title, 2, 0);
    const_cast<WEBPORTAL_BINDING*>(WebPortal_GetBinding())->layout = mine;
    const struct {
        MENU_CALLBACK callback;
        LAYOUT_INSTANCE* layout;
        bool shown;
    } kCases[] = {
        {Callbacks_WebPortalHeader, mine, true},
        {Callbacks_WebPortalHeader, another, false},
        {Callbacks_WebPortalHeader, nullptr, false},
        {Callbacks_WebPortalBanner, mine, false},  // the header alone
    };
    for (const auto& c : kCases) EXPECT_EQ(Shown(c.callback, c.layout), c.shown);
    Menu_Push(Controller(), &other_);
    EXPECT_FALSE(Shown(Callbacks_WebPortalHeader, mine)) << "another page on top";
    Menu_Pop(Controller());
    EXPECT_TRUE(Shown(Callbacks_WebPortalHeader, mine));
    // A binding element that is no scene is left alone.
    LAYOUT_ELEMENT clip{};
    clip.kind = LAYOUT_KIND_CLIP;
    LAYOUT_ELEMENT_CONTEXT call{{0}, &clip, Controller(), nullptr, mine, nullptr, nullptr};
    Callbacks_WebPortalHeader(&call);
    Callbacks_WebPortalHeader(nullptr);
}

TEST_F(WebPortalTest, TheTitleAndDateLinesFollowTheBinding)
{
    TEXT_HANDLE text(0x0BADu | 1u);
    LAYOUT_TEXT_CONTEXT call{};
    call.text = &text;
    Callbacks_WebPortalTitle(&call);
    EXPECT_EQ(text.word, TEXT_HANDLE().word) << "nothing bound: no title";
    WebPortal_BindHeader(Controller(), Title, 0x4560u, 0);
    Callbacks_WebPortalTitle(&call);
    EXPECT_EQ(text.word, 0x4561u);
    Callbacks_WebPortalDate(&call);
    EXPECT_EQ(LayoutText_Resolve(text), u"") << "no date without its flag";
    TextHandle_Release(&text);
    Callbacks_WebPortalTitle(nullptr);
    LAYOUT_TEXT_CONTEXT empty{};
    Callbacks_WebPortalDate(&empty);  // no text to fill
}

}  // namespace
