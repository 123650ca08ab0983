// The game option screens: rules, game play (and its practice form), coaching, presentation with
// the audio mix, the three-point and dunk presentation and the regional settings. Each is a column
// of option rows over the options block; leaving a screen after a change worth saving asks for the
// options' save, the audio-mix preset rows copy their levels at once, and the game-play screens
// re-apply the rule preset when it changes under them.
#pragma once

#include <cstdint>

#include "hpl/code/menus/optionfields.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    OPTIONSCREEN_RULES_ROWS = 15,
    OPTIONSCREEN_GAMEPLAY_ROWS = 8,
    OPTIONSCREEN_PRACTICE_ROWS = 3,
    OPTIONSCREEN_COACHING_ROWS = 10,
    OPTIONSCREEN_PRESENTATION_ROWS = 16,
    OPTIONSCREEN_EVENT_ROWS = 7,
    OPTIONSCREEN_REGIONAL_ROWS = 6,
    OPTIONSCREEN_SAVE_WORD = 0,  // the user-slot state word that asks for the options' save
    OPTIONSCREEN_LANGUAGE_WIDTH = 160,
};

// Row labels: base + 2 * n + 1, n counting through the screens' rows in table order.
enum : uint32_t {
    OPTIONSCREEN_TEXT_LABEL0 = 0x4F505400u,
    OPTIONSCREEN_TEXT_VALUE0 = 0x4F505600u,
};
constexpr uint32_t OptionScreen_Label(uint32_t n) { return OPTIONSCREEN_TEXT_LABEL0 + 2u * n + 1u; }
constexpr uint32_t OptionScreen_Value(uint32_t n) { return OPTIONSCREEN_TEXT_VALUE0 + 2u * n + 1u; }

// Value tables.
inline constexpr uint32_t OPTIONSCREEN_FOUL_OUT_TEXTS[7] = {
    OptionScreen_Value(0), OptionScreen_Value(1), OptionScreen_Value(2), OptionScreen_Value(3),
    OptionScreen_Value(4), OptionScreen_Value(5), OptionScreen_Value(6)};
inline constexpr uint32_t OPTIONSCREEN_COACH_TWO_TEXTS[2] = {OptionScreen_Value(7), OptionScreen_Value(8)};
inline constexpr uint32_t OPTIONSCREEN_COACH_THREE_TEXTS[3] = {OptionScreen_Value(9), OptionScreen_Value(10), OptionScreen_Value(11)};
inline constexpr uint32_t OPTIONSCREEN_MIX_TEXTS[5] = {OptionScreen_Value(12), OptionScreen_Value(13), OptionScreen_Value(14),
                                                       OptionScreen_Value(15), OptionScreen_Value(16)};
inline constexpr uint32_t OPTIONSCREEN_PRESENTATION_TEXTS[3] = {OptionScreen_Value(17), OptionScreen_Value(18), OptionScreen_Value(19)};
inline constexpr uint32_t OPTIONSCREEN_HEIGHT_TEXTS[4] = {OptionScreen_Value(20), OptionScreen_Value(21), OptionScreen_Value(22),
                                                          OptionScreen_Value(23)};
inline constexpr uint32_t OPTIONSCREEN_WEIGHT_TEXTS[3] = {OptionScreen_Value(24), OptionScreen_Value(25), OptionScreen_Value(26)};
inline constexpr uint32_t OPTIONSCREEN_DATE_TEXTS[2] = {OptionScreen_Value(27), OptionScreen_Value(28)};
inline constexpr uint32_t OPTIONSCREEN_CLOCK_TEXTS[2] = {OptionScreen_Value(29), OptionScreen_Value(30)};
inline constexpr uint32_t OPTIONSCREEN_SEPARATOR_TEXTS[2] = {OptionScreen_Value(31), OptionScreen_Value(32)};
inline constexpr uint32_t OPTIONSCREEN_DIFFICULTY_TEXTS[5] = {0x44494601u, 0x44494603u, 0x44494605u, 0x44494607u, 0x44494609u};
inline constexpr uint32_t OPTIONSCREEN_COACH_SETTING7_TEXTS[2] = {0x474BAB51u, 0x787C3F63u};

extern const OPTION_FIELD OPTIONSCREEN_RULES[OPTIONSCREEN_RULES_ROWS];
extern const OPTION_FIELD OPTIONSCREEN_GAMEPLAY[OPTIONSCREEN_GAMEPLAY_ROWS];
extern const OPTION_FIELD OPTIONSCREEN_PRACTICE[OPTIONSCREEN_PRACTICE_ROWS];
extern const OPTION_FIELD OPTIONSCREEN_COACHING[OPTIONSCREEN_COACHING_ROWS];
extern const OPTION_FIELD OPTIONSCREEN_PRESENTATION[OPTIONSCREEN_PRESENTATION_ROWS];
extern const OPTION_FIELD OPTIONSCREEN_EVENT[OPTIONSCREEN_EVENT_ROWS];
// Rows 1 to 5 of the regional screen (row 0 is the language).
extern const OPTION_FIELD OPTIONSCREEN_REGIONAL[OPTIONSCREEN_REGIONAL_ROWS - 1];

// Save tracking: entering notes a save already asked for; a change is worth saving in the front
// end with auto-save on; leaving after one asks for the options' save.
void OptionScreens_TrackingStart();
void OptionScreens_NoteChange();
void OptionScreens_TrackingEnd();
int32_t OptionScreens_IsChanged();
// The rule preset watch of the game-play screens.
void OptionScreens_RememberRulePreset();
void OptionScreens_WatchRulePreset();
// The language row: the next (1) or previous (0) available language; 0 when none other is.
int32_t OptionScreens_StepLanguage(int32_t up);
// The index of the next (previous) available language round a table of count; -1 for none.
int32_t OptionScreens_NextLanguage(int32_t from, int32_t up, int32_t count, int32_t (*available)(int32_t index));

extern const MENU_DEFINITION OptionsMenu_GameRules;
extern const MENU_DEFINITION OptionsMenu_Coaching;
extern const MENU_DEFINITION OptionsMenu_GamePlay;
extern const MENU_DEFINITION OptionsMenu_PracticeGamePlay;
extern const MENU_DEFINITION OptionsMenu_Presentation;
extern const MENU_DEFINITION OptionsMenu_Dunk3PtPresentation;
extern const MENU_DEFINITION OptionsMenu_RegionalSettings;
