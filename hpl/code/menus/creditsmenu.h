// The credits screen: the credits roll over a black screen, started again from its first page each
// time it has run through, until the user leaves with back or through the quick-nav bar.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

struct CREDITS_MENU_STATE {
    int32_t restarts;   // since the module's reset
    int32_t restarted;  // a restart waits for the next frame
};
const CREDITS_MENU_STATE* CreditsMenu_GetState();
void CreditsMenu_Reset();

// The roll advanced by the frame; once it has finished, and unless the quick-nav bar is open over
// it, the screen replaces itself so the roll starts again.
void Credits_OnFrame(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION CreditsMenu;
