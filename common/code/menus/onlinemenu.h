// The online menus' shared state: the controller the online screens run on and the flags the
// online screens set and the online requirements read (the league mode, the league view, the
// reset that unwinds the online screens to the title page).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// The stored online controller, or the main controller while none is stored.
MENU_CONTROLLER* OnlineMenu_GetController();
void OnlineMenu_SetController(MENU_CONTROLLER* controller);

// Set by the online league and profile screens while they run the league's own screens.
int32_t OnlineMenu_GetModeFlag();
void OnlineMenu_SetModeFlag(int32_t value);
// Set while the view-league area of the online screens is open.
int32_t OnlineMenu_GetLeagueViewFlag();
void OnlineMenu_SetLeagueViewFlag(int32_t value);
// Set while the online screens unwind to the title page.
int32_t OnlineMenu_IsResetting();
void OnlineMenu_SetResetting(int32_t value);
// The online-main flag: nothing sets it, so it answers 0.
int32_t OnlineMenu_GetMainFlag();
// Winds down what the online screens left running as the user leaves them (the online ticker);
// answers 1.
int32_t OnlineMenu_ResetServices();

// Forgets the controller and clears every flag (start-up and checks).
void OnlineMenu_ResetState();
