// The team sliders: the coaching profile of one team at a time (five tendencies, six 0-100
// values and a profile index, the head coach's record), with a general set-up over the mode's or
// the roster's teams and a franchise set-up over the user teams. In a game the two teams of the
// game are edited and the changes reach that game's coach settings when the screen is left.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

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

// The page's layout: caption and value fields of the info panel, its pictures and the arrows the
// pointer steps the team and the profile index with.
enum : int32_t { TEAMSLIDER_INFO_SLOTS = 8 };
enum : uint32_t {
    TEAMSLIDER_TEXT_CAPTION_TEAM = 0x7E5C1101u,
    TEAMSLIDER_TEXT_CAPTION_COACH = 0x7E5C1103u,
    TEAMSLIDER_TEXT_CAPTION_PROFILE = 0x7E5C1105u,
    TEAMSLIDER_TEXT_PROFILE = 0x7E5C1107u,    // "Style {0}"
    TEAMSLIDER_TEXT_TENDENCY = 0x7E5C1109u,   // "{0}%"
    TEAMSLIDER_TEXT_COACH_NAME = 0x7E5C110Bu,  // "{0}": the head coach
};
inline constexpr const char16_t* TEAMSLIDER_INFO_ELEMENT = u"coach_info";
inline constexpr const char16_t* TEAMSLIDER_TEAM_ARROWS = u"team_arrows";
inline constexpr const char16_t* TEAMSLIDER_PROFILE_ARROWS = u"profile_arrows";
inline constexpr const char16_t* TEAMSLIDER_ARROW_NODES[4] = {u"team_prev", u"team_next", u"profile_down", u"profile_up"};
inline constexpr const char16_t* TEAMSLIDER_PORTRAIT_MATERIAL = u"coach_portrait_mat";
inline constexpr const char16_t* TEAMSLIDER_LOGO_MATERIAL = u"coach_logo_mat";
inline constexpr const char16_t* TEAMSLIDER_FOCUS_MATERIAL = u"coach_focus_mark";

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
// The info panel's texts: caption and value of a slot (0 the team, 1 the head coach, 2 the profile
// index, 3-7 the five tendencies); the team's two caption slots stay empty with one team editable.
TEXT_HANDLE TeamSliders_CaptionText(int32_t slot);
TEXT_HANDLE TeamSliders_ValueText(int32_t slot);
// The pointer on the page: a click on an arrow steps the team (general screen) or the profile
// index; the pointer over the profile arrows takes the focus from the rows. 1 when handled.
int32_t TeamSliders_PointerClick(MENU_CONTROLLER* controller);
void TeamSliders_PointerOver(MENU_CONTROLLER* controller);

extern const MENU_DEFINITION TeamSliderMenu_Setup;
extern const MENU_DEFINITION TeamSliderMenu_Setup_Franchise;
extern const MENU_DEFINITION TeamSliderMenu_Sliders;
extern const MENU_DEFINITION TeamSliderMenu_Sliders_Franchise;
