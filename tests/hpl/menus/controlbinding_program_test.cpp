// The control binding screen through the program booted on the sample folder: opened over the
// title as the front end's options bar opens it, with its layout from the folder; leaving without
// a change asks nothing and hands the press on, leaving after one asks and stores the records.
#include <gtest/gtest.h>

#include <cstring>

#include "common/code/menus/quicknav.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/padconfig.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/menus/controlbinding.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = 13;

class ControlBindingProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        while (PadConfig_Count() > storedBefore) PadConfig_RemoveSaved(PadConfig_Count() - 1);
        ControlBinding_Reset();
        UserSlot_SetState(0, 0);
    }
    MENU_CONTROLLER* Open()
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        storedBefore = PadConfig_Count();
        Menu_Push(menu, &ControlBindingMenu);
        if (!GameFrame(menu) || !GameFrame(menu)) return nullptr;
        return menu;
    }
    bool Press(MENU_CONTROLLER* menu, uint32_t buttons)
    {
        SampleProgram_Hold(kSlot, buttons);
        if (!GameFrame(menu)) return false;
        SampleProgram_Hold(kSlot, 0);
        return GameFrame(menu) && GameFrame(menu);
    }
    // A working record to edit when the headless machine shows no device.
    static void EnsureRecord()
    {
        CONTROL_BINDING_STATE* s = ControlBinding_GetState();
        if (s->count > 0) return;
        std::memset(&s->records[0], 0, sizeof(s->records[0]));
        std::memset(s->records[0].guid, 0x5A, 16);
        PadConfig_ReadBindings(0, s->records[0].rows);
        s->ports[0] = 0;
        s->count = 1;
    }
    SAMPLE_PROGRAM program;
    int32_t storedBefore = 0;
};

TEST_F(ControlBindingProgramTest, TheScreenOpensOnItsLayoutAndLeavingWithoutAChangeAsksNothing)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &ControlBindingMenu);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the \"controlbinding_menu\" layout from the sample folder";
    TEXT_HANDLE* title = Menu_GetPageText(menu, 8);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(TextHandle_GetStaticId(title), ControlBindingText(CBTEXT_PAGE_TITLE_FIRST, 0)) << "the banner shows page 0";
    // Event 14 steps the binding page on, 15 back (0 wraps to 4).
    Menu_SendEvent(menu, 0, MENU_EVENT_NEXT);
    EXPECT_EQ(ControlBinding_GetState()->page, 4);
    Menu_SendEvent(menu, 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(ControlBinding_GetState()->page, 0);
    {
        // The key names follow the system's keyboard layout, read each frame.
        SCOPED_ENV all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "de_DE.UTF-8");
        ASSERT_TRUE(GameFrame(menu));
        EXPECT_EQ(ControlBinding_GetState()->keyboardLayout, 2) << "the German table";
    }
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(ControlBinding_GetState()->keyboardLayout, ControlBinding_KeyboardLayoutIndex(Os_GetKeyboardLayoutId()));

    PopupScript_Start({2});  // yes
    StandIn_Reset();
    ASSERT_TRUE(Press(menu, MENU_BUTTON_SECONDARY));
    EXPECT_TRUE(PopupScript().messages.empty()) << "no question without a change";
    EXPECT_EQ(PadConfig_Count(), storedBefore);
    // The back press is handed on to the screen's navigation: the main bar opens over the screen.
    EXPECT_EQ(QuickNav_IsOpen(menu), 1) << "the back press opens the screen's bar, not a pop";
    EXPECT_EQ(QuickNav_GetColumnMenu(menu, 0), &SlideOnNav_MainMenu);
    EXPECT_EQ(Menu_GetMenuAtLevel(menu, menu->depth - 1), &ControlBindingMenu) << "the screen stays under its bar";
}

TEST_F(ControlBindingProgramTest, LeavingAfterAChangeAsksAndStoresTheRecords)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &ControlBindingMenu);
    EnsureRecord();
    CONTROL_BINDING_STATE* s = ControlBinding_GetState();
    ASSERT_EQ(ControlBinding_SetButton(&s->records[s->current], 0, 77), 1);
    s->changed = 1;

    PopupScript_Start({2});  // yes
    ASSERT_TRUE(Press(menu, MENU_BUTTON_SECONDARY));
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], CBTEXT_SAVE_QUESTION);
    const PAD_CONFIG_SAVED* stored = PadConfig_FindSaved(s->records[s->current].guid);
    ASSERT_NE(stored, nullptr) << "the edited device's record is stored";
    EXPECT_EQ(stored->bindings[0].deviceInput, 77);
    EXPECT_EQ(s->changed, 0);
    EXPECT_LE(PadConfig_Count(), 4);
}

}  // namespace
