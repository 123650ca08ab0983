// The program booted on the sample folder for a franchise screen's check: the pad of the popup
// script's slot, whole frames of a button press, a franchise of the sample league with a user
// team, and everything of it gone with the test.
#pragma once

#include <gtest/gtest.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "hpl/code/gamemodes/franchise.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"

class FranchiseProgramTest : public ::testing::Test {
protected:
    static constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
    static constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;

    void TearDown() override
    {
        PopupScript_Stop();
        Hold(0);
        SampleProgram_ReleaseSlot(kSlot);
        Franchise_Quit(nullptr);
        program.Stop();
        Profile_ResetModuleForTest();
    }
    static void Hold(uint32_t buttons) { SampleProgram_Hold(kSlot, buttons); }
    // A press of the buttons over two frames, the `kept` ones held through both.
    static void Press(MENU_CONTROLLER* menu, uint32_t buttons, uint32_t kept = 0)
    {
        Hold(buttons | kept);
        ASSERT_TRUE(GameFrame(menu));
        Hold(kept);
        ASSERT_TRUE(GameFrame(menu));
    }
    // A franchise of the sample league whose first season has begun (its schedule and calendar
    // built, the date two days before its first game), the user on team `index`;
    // null when the league has no such team.
    static TEAM_RECORD* StartFranchise(int32_t index)
    {
        Franchise_Start();
        TEAM_RECORD* user = GameMode_GetTeam(index);
        if (user == nullptr) return nullptr;
        GameMode_SetUserTeam(user, 1);
        Franchise_AssignUserSlot(user);
        Franchise_BeginFirstSeason(nullptr);
        return user;
    }

    SAMPLE_PROGRAM program;
};
