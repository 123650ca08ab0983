// The VIP screens through the program booted on the sample folder: the main screen opens on its
// "vip_main" layout and names the VIP bound for viewing, and its statistics item opens the pages
// on their own layouts, the career averages with their list of the VIP's 22 averages.
#include <gtest/gtest.h>

#include <string>

#include "basketball/code/vipprofile.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "tests/support/layout_text.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tools/saves/vipwriter.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kVipSlot = 3;

class VipScreensProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
    }
    static bool Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            if (!GameFrame(menu)) return false;
        return true;
    }
    // What a field of the top page's layout shows, by element and field hash.
    static std::u16string Field(MENU_CONTROLLER* menu, NAME_HASH element, NAME_HASH field)
    {
        LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
        const LAYOUT_TEXT_ENTRY* e = layout != nullptr ? LayoutCallbacks_FindTextEntry(layout->textEntries, element, field) : nullptr;
        if (e == nullptr) return u"<unbound>";
        TEXT_HANDLE text;
        TEXT_BOX style{};
        LAYOUT_TEXT_CONTEXT call{layout->name, {0}, menu, &text, &style, nullptr, layout, nullptr};
        LayoutCallbacks_FillText(e, &call);
        std::u16string s = LayoutText_Resolve(text);
        TextHandle_Release(&text);
        return s;
    }
    SAMPLE_PROGRAM program;
};

TEST_F(VipScreensProgramTest, TheMainScreenNamesTheViewedVipAndOpensItsStatisticsPages)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Profile_Create(kVipSlot, u"Vip", 0, 0), 1);
    VipWriter_Fill(Profile_GetVipBlock(kVipSlot), VIP_WRITER_SAMPLE_SEED, u"Vip");
    StandIn_SetAnswer("VIPSide_GetProfile#2", reinterpret_cast<intptr_t>(Profile_GetSlot(kVipSlot)));
    Menu_PopToBaseAndReplace(menu, &VIPProfileMenu_Main);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_Main);
    ASSERT_NE(Menu_GetLayout(menu), nullptr) << "the sample folder's \"vip_main\"";
    EXPECT_NE(Layout_FindElement(Menu_GetLayout(menu), 0x8508B821u), nullptr) << "with the VIP panel";
    EXPECT_EQ(Field(menu, 0x8508B821u, 0xD6ED537Eu), u"Vip") << "the viewed VIP's name";
    EXPECT_EQ(Field(menu, 0x717EB8C1u, 0xAFF85D42u), u"Statistics");
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_BoxScore);
    ASSERT_NE(Menu_GetLayout(menu), nullptr);
    EXPECT_NE(Layout_FindElement(Menu_GetLayout(menu), VIP_CELL_ELEMENT), nullptr) << "\"vip_boxscore\" with its cells";
    EXPECT_EQ(Field(menu, 0x57D5BC8Eu, 0x4A513BB8u), u"Last game") << "the page's title";
    EXPECT_EQ(Field(menu, 0x4409A196u, 0xF37F2151u), u"Vip");
    Menu_SendEvent(menu, 0, 14);
    ASSERT_TRUE(Frames(menu, 4));
    ASSERT_EQ(Menu_GetTop(menu), &VIPProfileMenu_CareerAverage);
    MENU_LIST* list = Menu_GetList(menu, 0);
    ASSERT_NE(list, nullptr) << "the career averages' list";
    EXPECT_EQ(list->rows, 22);
}

}  // namespace
