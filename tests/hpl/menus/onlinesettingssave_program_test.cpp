// A save of the online match settings asked for while the coach settings' front-end screen is up:
// its shared per-frame step opens the online settings' save screen on the save file screens,
// configured for the settings' file kind, and takes the request so that it opens once.
#include <gtest/gtest.h>

#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/shell/saverecord.h"
#include "hpl/code/menus/coachsettings.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = 13;

class OnlineSettingsSaveProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        OnlineSettings_TakeSaveRequest();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
    }
    SAMPLE_PROGRAM program;
};

TEST_F(OnlineSettingsSaveProgramTest, APendingSaveOpensTheSaveScreenOnceFromTheCoachSettingsScreen)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the boot reaches the title page";
    Menu_Push(menu, &CoachSettings_FrontendMenu);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &CoachSettings_FrontendMenu) << "nothing pending: the screen stays";

    OnlineSettings_RequestSave();
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &SaveOnlineSettingsMenu);
    const MEMORYCARD_SCREEN_STATE* s = MemoryCardScreen_GetState();
    EXPECT_EQ(s->operation, MEMORYCARD_SCREEN_SAVE);
    EXPECT_EQ(s->fileKind, SAVE_OST);
    EXPECT_EQ(s->kindMask, MemoryCard_TypeMask(SAVE_OST)) << "only the online settings' files are listed";
    EXPECT_EQ(OnlineSettings_TakeSaveRequest(), 0) << "the step took the request";

    Menu_Pop(menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &CoachSettings_FrontendMenu) << "no second save screen";
}

}  // namespace
