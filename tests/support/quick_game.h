// The program booted on the sample folder and taken from its title through the quick start into a
// game, for checks of what a running game's menus do, and everything of it undone with the test.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"

// A press of the pad's buttons over two whole frames.
inline void QuickGame_Press(MENU_CONTROLLER* menu, int32_t slot, uint32_t buttons)
{
    SampleProgram_Hold(slot, buttons);
    GameFrame(menu);
    SampleProgram_Hold(slot, 0);
    GameFrame(menu);
}

// From the title: a profile and the quick start screen, settled; false when it did not open.
inline bool QuickGame_OpenQuickStart(MENU_CONTROLLER* menu, int32_t slot)
{
    Profile_Create(0, u"Tester", 0, 0);
    QuickGame_Press(menu, slot, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) GameFrame(menu);
    for (int32_t i = 0; i < 40; ++i) GameFrame(menu);
    return Menu_GetTop(menu) == &TeamSelectMenu_QuickStartMenu;
}

// The quick start's confirm: the controller once the game runs, null when it does not.
inline MENU_CONTROLLER* QuickGame_Confirm(MENU_CONTROLLER* menu, int32_t slot)
{
    QuickGame_Press(menu, slot, MENU_BUTTON_SELECT);
    if (Menu_GetTop(menu) != &Game_Menu || !Game_IsLoaded()) return nullptr;
    for (int32_t i = 0; i < 10; ++i) GameFrame(menu);
    return menu;
}

// The title, then the quick game from it (null also when the program has no sample folder: see
// program.skipped).
inline MENU_CONTROLLER* QuickGame_Start(SAMPLE_PROGRAM& program, NAME_HASH device, int32_t slot)
{
    MENU_CONTROLLER* menu = program.StartToTitle(device, slot);
    if (menu == nullptr) return nullptr;
    QuickGame_OpenQuickStart(menu, slot);
    return QuickGame_Confirm(menu, slot);
}

// Picks an entry of the open bar's last column as the pad's confirm does (sent as the event, so
// that no button stays held into a question the choice asks).
inline void QuickGame_Choose(MENU_CONTROLLER* menu, int32_t slot, int32_t entry)
{
    QuickNav_SetCursor(menu, QuickNav_GetColumnCount(menu) - 1, entry);
    Menu_SetPad(menu, slot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    GameFrame(menu);
}

// Undoes what a quick game leaves behind: the pads' held buttons and slots, an open bar and input
// filter, the pause, the game, the program, and the modules the road into the game set.
inline void QuickGame_TearDown(SAMPLE_PROGRAM& program, std::initializer_list<int32_t> slots)
{
    PopupScript_Stop();
    for (int32_t slot : slots) {
        SampleProgram_Hold(slot, 0);
        SampleProgram_ReleaseSlot(slot);
    }
    if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) {
        QuickNav_Close(menu);
        Menu_SetInputFilter(menu, nullptr);
    }
    while (Game_IsPaused()) Game_UnpauseOnce();
    Game_Unload();
    program.Stop();
    Profile_ResetModuleForTest();
    UserSlot_ClearAll();
    Startup_Reset();
    TeamSelect_Reset();
    GameSettingsTest_BlankGame();
    SlideOnNav_Reset();
    Pause_Reset();
}
