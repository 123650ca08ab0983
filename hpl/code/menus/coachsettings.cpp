/*
 * Builds two option-row menus: one for the coach settings of the pause pad's side during a game,
 * one for the defaults that the front end edits. A row pairs a getter and a setter with a maximum
 * and a set of texts, and the static g_built turns the rows into the entry arrays that the two
 * menu definitions point to. The getters and setters look up the side or the options record on
 * every call, so the rows keep no copy of a setting and follow a change of side.
 */
#include "hpl/code/menus/coachsettings.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/teamplay.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/optionrows.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"

namespace {

// A set lists a row's texts in value order, so it has one text more than the maximum of the rows
// using it: kSetC with three texts serves maximum 2, kSetE with four serves maximum 3.
const uint32_t kSetA[2] = {LSTEXT_COACH_SET_A, LSTEXT_COACH_SET_A + 2};
const uint32_t kSetB[2] = {LSTEXT_COACH_SET_B, LSTEXT_COACH_SET_B + 2};
const uint32_t kSetC[3] = {LSTEXT_COACH_SET_C, LSTEXT_COACH_SET_C + 2, LSTEXT_COACH_SET_C + 4};
const uint32_t kSetD[2] = {LSTEXT_COACH_SET_D, LSTEXT_COACH_SET_D + 2};
const uint32_t kSetE[4] = {LSTEXT_COACH_SET_E, LSTEXT_COACH_SET_E + 2, LSTEXT_COACH_SET_E + 4, LSTEXT_COACH_SET_E + 6};
// The offence row's values in order after the draw (value 0).
const int32_t kOffences[3] = {TEAM_OFFENCE_SET_PLAYS, TEAM_OFFENCE_MOTION, TEAM_OFFENCE_FREELANCE};

COACH_SETTINGS* Side() { return CoachSettings_Get(CoachSettings_GetSide()); }

// N counts from 1 while the array counts from 0, so GetOption<8> reads options[7]. When the side
// has no settings the row reads as 0.
template <int32_t N>
int32_t GetOption()
{
    const COACH_SETTINGS* c = Side();
    return c != nullptr ? c->options[N - 1] : 0;
}
template <int32_t N>
int32_t GetToggle()
{
    const COACH_SETTINGS* c = Side();
    return c != nullptr ? c->toggles[N - 1] : 0;
}
// The setter is a template argument, so each instance is a plain one-argument function that fits a
// row's set column. The side is read when the row changes, not when the table is built.
template <void (*Set)(int32_t, int32_t)>
void SetForSide(int32_t value)
{
    Set(CoachSettings_GetSide(), value);
}

// The front-end rows edit the options block's defaults of S1..S8 that each user side takes at
// game start.
template <int32_t N>
int32_t GetDefault()
{
    return GameSettings_GetRecord()->coachOptions[N - 1];
}
template <int32_t N>
void SetDefault(int32_t value)
{
    GameSettings_GetRecord()->coachOptions[N - 1] = value;
}

// In-game rows: get, set, maximum, texts, special-event check.
const OPTION_ROW kInGame[COACH_SETTINGS_ROWS] = {
    {GetToggle<1>, SetForSide<CoachSettings_SetToggle1>, 1, kSetD, 0, nullptr},
    {GetOption<1>, SetForSide<CoachSettings_SetOption1>, 1, kSetA, 0, nullptr},
    {GetOption<2>, SetForSide<CoachSettings_SetOption2>, 1, kSetA, 1, nullptr},
    {GetOption<8>, SetForSide<CoachSettings_SetOption8>, 1, kSetB, 1, nullptr},
    {GetOption<3>, SetForSide<CoachSettings_SetOption3>, 2, kSetC, 0, nullptr},
    {GetToggle<2>, SetForSide<CoachSettings_SetToggle2>, 1, kSetD, 0, nullptr},
    {GetOption<4>, SetForSide<CoachSettings_SetOption4>, 2, kSetC, 0, nullptr},
    {GetOption<5>, SetForSide<CoachSettings_SetOption5>, 1, kSetA, 0, nullptr},
    {GetOption<6>, SetForSide<CoachSettings_SetOption6>, 1, kSetA, 0, nullptr},
    {GetOption<7>, SetForSide<CoachSettings_SetOption7>, 1, kSetA, 1, nullptr},
    {CoachSettings_GetOffenceRow, CoachSettings_SetOffenceRow, 3, kSetE, 0, nullptr},
};
// Shares its index with kInGame, g_labels and g_inGame, so a row moved in one must move in all.
// The toggles stand at 0 and 5, where kInGame uses GetToggle.
const int32_t kInGameKinds[COACH_SETTINGS_ROWS] = {OPTION_ROW_TOGGLE, OPTION_ROW_LIST, OPTION_ROW_LIST, OPTION_ROW_LIST,
                                                   OPTION_ROW_LIST,   OPTION_ROW_TOGGLE, OPTION_ROW_LIST, OPTION_ROW_LIST,
                                                   OPTION_ROW_LIST,   OPTION_ROW_LIST,   OPTION_ROW_LIST};

// Front-end rows, with the in-game row whose label each shares.
const OPTION_ROW kFrontend[COACH_SETTINGS_FRONTEND_ROWS] = {
    {GetDefault<1>, SetDefault<1>, 1, kSetA, 0, nullptr},
    {GetDefault<2>, SetDefault<2>, 1, kSetA, 1, nullptr},
    {GetDefault<7>, SetDefault<7>, 1, kSetA, 1, nullptr},
    {GetDefault<8>, SetDefault<8>, 1, kSetB, 1, nullptr},
};
// Front-end row 2 edits S7, which is in-game row 9, so it borrows label 9; row 3 edits S8 and
// borrows label 3.
const int32_t kFrontendLabels[COACH_SETTINGS_FRONTEND_ROWS] = {1, 2, 9, 3};

TEXT_HANDLE g_labels[COACH_SETTINGS_ROWS] = {
    TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST),      TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 2),
    TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 4),  TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 6),
    TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 8),  TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 10),
    TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 12), TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 14),
    TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 16), TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 18),
    TEXT_HANDLE(LSTEXT_COACH_ROW_FIRST + 20),
};

MENU_ENTRY g_inGame[COACH_SETTINGS_ROWS];
MENU_ENTRY g_frontend[COACH_SETTINGS_FRONTEND_ROWS];

// Fills both entry arrays during static initialisation. The entries point into the labels and row
// tables, and globals of one source file are initialised in order of definition, so g_built stays
// below all of them.
struct BUILT {
    BUILT()
    {
        for (int32_t i = 0; i < COACH_SETTINGS_ROWS; ++i) g_inGame[i] = OptionRow_Entry(kInGameKinds[i], &g_labels[i], &kInGame[i]);
        for (int32_t i = 0; i < COACH_SETTINGS_FRONTEND_ROWS; ++i)
            g_frontend[i] = OptionRow_Entry(OPTION_ROW_LIST, &g_labels[kFrontendLabels[i]], &kFrontend[i]);
    }
};
const BUILT g_built;

// The options screens' shared step (a pending online-settings save opens its screen), then the
// rows' availability follows the game settings.
void FrontendFrame(MENU_CONTROLLER* c)
{
    OptionsMenu_SharedStep(c);
    Menu_RefreshItems(c, 1);
}

const MENU_ACTION kFrame[] = {MenuAction_Call(FrontendFrame), MenuAction_End()};
const MENU_EVENT_PAIR kFrontendEvents[] = {{MENU_EVENT_FRAME, kFrame}, {0, nullptr}};

}  // namespace

// Turns the stored choice into a row value by its place in kOffences: the motion offence is at
// index 1 and reads as 2. A choice that is not in the table reads as 0.
int32_t CoachSettings_GetOffenceRow()
{
    const int32_t choice = TeamPlay_GetOffenceChoice();
    for (int32_t i = 0; i < 3; ++i)
        if (kOffences[i] == choice) return i + 1;
    return 0;
}

// The reverse of the getter: 3 stores kOffences[2], while 0 or a value outside 1..3 stores -1.
void CoachSettings_SetOffenceRow(int32_t value)
{
    TeamPlay_SetOffenceChoice(value >= 1 && value <= 3 ? kOffences[value - 1] : -1);
}

int32_t CoachSettings_GetSide() { return GameSettings_GetControllerSide(Pause_GetPad()) == 2 ? 1 : 0; }

// Back in a game goes to the coaching bar the screen was opened from (a plain pop left the pause
// for the game).
const MENU_NAVIGATION kInGameNavigation = {SlideOnNav_NavButton_InGame, nullptr};

// The entry array and COACH_SETTINGS_ROWS go together, since the definition carries the count
// apart from the pointer. The same holds for the front-end menu and its own count.
const MENU_DEFINITION CoachSettingsMenu = {
    nullptr, u"CoachSettingsMenu", nullptr, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_inGame, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, &kInGameNavigation, COACH_SETTINGS_ROWS, 0,
    MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_GAME_PANEL, 0,
};

const MENU_DEFINITION CoachSettings_FrontendMenu = {
    nullptr, u"CoachSettings_FrontendMenu", kFrontendEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_frontend,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, COACH_SETTINGS_FRONTEND_ROWS, 0,
    MENU_DEF_BACK, 0,
};
