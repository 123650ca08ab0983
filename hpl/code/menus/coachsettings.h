// The coach settings screens: the in-game screen of the pause pad's side (ten rows over the side's
// coach settings and the offence the computer's sides play) and the front-end screen of four
// defaults in the options block.
#pragma once

#include <cstdint>

struct MENU_DEFINITION;

enum : int32_t {
    COACH_SETTINGS_ROWS = 11,
    COACH_SETTINGS_OFFENCE_ROW = 10,
    COACH_SETTINGS_FRONTEND_ROWS = 4,
};

extern const MENU_DEFINITION CoachSettingsMenu;
extern const MENU_DEFINITION CoachSettings_FrontendMenu;

// The side the coaching screens work on: 1 (away) when the pause pad's controller side is 2,
// else 0 (home).
int32_t CoachSettings_GetSide();
// The offence row's values: 0 each side draws its own (set plays, motion or freelance), 1 set
// plays, 2 the motion offence, 3 freelance for every computer side.
int32_t CoachSettings_GetOffenceRow();
void CoachSettings_SetOffenceRow(int32_t value);
