// The skin's scene callbacks: without skin data no skinned element shows; with a skin that names
// an element for the insert's menu and the selected notice, exactly that element shows; showing
// the insert again registers each callback name once.
#include "common/code/menus/online/onlineadinsert.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/online/skindata.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "tests/common/online/online_fixture.h"
#include "tools/online/onlinewriter.h"

namespace {

// Runs the skin scene callback directly on a hand-built scene element and reads the answer back
// from its visible flag. The fixture mounts the skin device and puts the insert's menu definition
// in the first stack slot of a controller of its own; a test then decides whether a skin and a
// selected notice exist. The registration test needs neither and works on the callback table
// alone.
class AdInsertTest : public OnlineResourceTest {
protected:
    void SetUp() override
    {
        OnlineResourceTest::SetUp();
        SkinData_MountDevice();
        controller->stack[0].definition = &OnlineAdInsert_Menu_Skinnable;
    }
    void TearDown() override
    {
        // The skin record is held outside the fixture, so it is dropped here; left loaded, it
        // could show ad_panel to a test that expects no skin.
        SkinData_Unmount();
        SkinData_ClearRecord();
        OnlineResourceTest::TearDown();
    }
    // An element of the insert's layout, shown before the callback runs.
    bool ShownAfterCallback(const char* name)
    {
        LAYOUT_SCENE_ELEMENT e = {};
        e.head.kind = LAYOUT_KIND_SCENE;
        e.head.name = Hash_Narrow(name);
        // The element's own address serves as a scene pointer that is not null. It is no model
        // instance, so nothing may read through it.
        e.scene = reinterpret_cast<MODEL_INSTANCE*>(&e);  // never drawn here
        e.flags = LAYOUT_FLAG_VISIBLE;
        LAYOUT_ELEMENT_CONTEXT call{{0}, &e.head, controller.get(), nullptr, nullptr, nullptr, nullptr};
        OnlineAdInsert_SkinSceneCallback(&call);
        return (e.flags & LAYOUT_FLAG_VISIBLE) != 0;
    }
    std::unique_ptr<MENU_CONTROLLER> controller = std::make_unique<MENU_CONTROLLER>();
};

TEST_F(AdInsertTest, WithoutSkinDataNoSkinnedElementShows)
{
    EXPECT_FALSE(ShownAfterCallback("ad_panel"));
    EXPECT_FALSE(ShownAfterCallback("other_panel"));
}

TEST_F(AdInsertTest, TheSkinShowsExactlyTheElementItNamesForTheSelectedNotice)
{
    SKIN_SPEC skin;
    // The 3 paired with ad_panel is the id of the notice below, and the menu name is spelled as
    // the definition the fixture put on the stack.
    skin.menus.push_back({u"OnlineAdInsert_Menu_Skinnable", Hash_Narrow("ad_layout"), {{3, Hash_Narrow("ad_panel")}}, true});
    const std::vector<uint8_t> archive = OnlineWriter_SkinArchive(skin);
    ASSERT_EQ(SkinData_LoadFromMemory(u"ad", archive.data(), static_cast<uint32_t>(archive.size())), 1);
    Notices_Reset();
    SERVICE_NOTICE notice = {};
    notice.id = 3;
    notice.pending = 3;
    notice.insertFlag = 1;
    // The reply has to come before the selection, which can only pick a notice that has been
    // delivered.
    Notices_OnReply(0, &notice);
    ASSERT_EQ(Notices_SelectPendingInsert(), 1);
    EXPECT_TRUE(ShownAfterCallback("ad_panel"));
    EXPECT_FALSE(ShownAfterCallback("other_panel"));
    Notices_Reset();
}

TEST(AdInsertCallbacks, ShowingTheInsertTwiceRegistersEachNameOnce)
{
    const int32_t before = MenuCallback_GetCount();
    OnlineAdInsert_RegisterCallbacks();
    const int32_t once = MenuCallback_GetCount();
    OnlineAdInsert_RegisterCallbacks();
    EXPECT_EQ(MenuCallback_GetCount(), once);
    // At most 2, not exactly 2: a name registered before this test adds nothing to the count.
    EXPECT_LE(once - before, 2);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(ONLINE_AD_SKIN_CALLBACK)), &OnlineAdInsert_SkinSceneCallback);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(ONLINE_AD_SKIN_CALLBACK_POP)), &OnlineAdInsert_SkinSceneCallback);
    // Cuts the table back to its earlier length, so the names added here do not reach later tests.
    MenuCallback_RemoveAfter(before);
}

}  // namespace
