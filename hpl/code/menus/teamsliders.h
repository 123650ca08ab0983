// The team sliders: the coaching profile of one team at a time (five tendencies, six 0-100
// values and a profile index, the head coach's record), with a general set-up over the mode's or
// the roster's teams and a franchise set-up over the user teams. In a game the two teams of the
// game are edited and the changes reach that game's coach settings when the screen is left.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct STAFF_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    TEAMSLIDER_ROWS = 11,
    TEAMSLIDER_FLOAT_ROWS = 5,  // rows 0-4 are tendencies 0..1, rows 5-10 values 0..100
    TEAMSLIDER_PROFILE_LAST = 30,
    TEAMSLIDER_SAVE_WORD = 2,  // the user-slot state word that asks for the coaching data's save
};

enum : uint32_t { TEAMSLIDER_TEAM_MASK = 0x400015u };  // kinds 0, 2, 4 and 22

// The rows' labels, in row order.
inline constexpr uint32_t TEAMSLIDER_TEXT_LABELS[TEAMSLIDER_ROWS] = {0x7E5C1001u, 0x7E5C1003u, 0x7E5C1005u, 0x7E5C1007u,
                                                                     0x7E5C1009u, 0x7E5C100Bu, 0x7E5C100Du, 0x7E5C100Fu,
                                                                     0x7E5C1011u, 0x7E5C1013u, 0x7E5C1015u};

struct TEAMSLIDER_STATE {
    int32_t teamCount;
    int32_t index;
    TEAM_RECORD* team;
    int32_t changed;         // a front-end change waits for the save request
    int32_t unfocusPending;
};

const TEAMSLIDER_STATE* TeamSliders_GetState();
// The editable teams and the one shown: the game's two in a game, else the mode's or the roster's
// (general) or the franchise's user teams from the active one (franchise).
void TeamSliders_SetupGeneral(MENU_CONTROLLER* controller);
void TeamSliders_SetupFranchise(MENU_CONTROLLER* controller);
// The coaching profile of the team shown (null without one).
STAFF_RECORD* TeamSliders_GetProfile();
float TeamSliders_GetValue(int32_t row);
// One step up (1) or down (0); 1 when the value changed. Outside a game a step marks the sliders
// changed even at an end.
int32_t TeamSliders_Step(int32_t row, int32_t up);
// The next (1) or previous (-1) editable team: round the list, in a game the other side.
void TeamSliders_StepTeam(int32_t by);
// The profile index, round 0..30.
void TeamSliders_StepProfileIndex(int32_t by);
int32_t TeamSliders_GetProfileIndex();
// Entering: the changed flag from the save word. Leaving: the game's coach settings, or the save
// request when auto-save is on.
void TeamSliders_Enter();
void TeamSliders_Exit();

extern const MENU_DEFINITION TeamSliderMenu_Setup;
extern const MENU_DEFINITION TeamSliderMenu_Setup_Franchise;
extern const MENU_DEFINITION TeamSliderMenu_Sliders;
extern const MENU_DEFINITION TeamSliderMenu_Sliders_Franchise;
