// Profile tests: the text tables that name profiles, every profile slot free, the active profile
// cleared and the stand-ins' answers and stored words emptied.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/common/txt/text_fixture.h"
#include "tests/support/popup_script.h"
#include "tests/support/textedit_script.h"

class ProfileTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        StandIn_Reset();
        GameSettingsTest_Reset();
        GameSettingsTest_BlankGame();
        Profile_ResetModuleForTest();
        TextEditScript_Start({});
        // The profiles' messages are real popups on a main controller of their own.
        Menu_InitSystem();
        Main_SetMenuSystem(Menu_CreateController(&kPopupRoot, 0));
        PopupScript_Start({});
        AddDatabase({{0x6FB7EBB9u, u"Player {0}"}, {0x07F3A63Bu, u"No Profile"}}, 0, "profiletext");
    }
    void TearDown() override
    {
        Profile_ResetModuleForTest();
        GameSettingsTest_Reset();
        TextEditScript_Stop();
        PopupScript_Stop();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        StandIn_Reset();
        TextTest::TearDown();
    }
    static std::u16string Name(const PROFILE_SLOT* record) { return Profile_GetName(record); }
    static inline const MENU_DEFINITION kPopupRoot = {};
};
