// Option rows over words of the options block (or over a float a row's own function finds): an
// on/off toggle, a list of named values that wraps round or stops at its ends, and a slider that
// steps by a fixed amount and lands exactly on its ends. A row's state rule hides it in the game
// types and situations it must not be changed in.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"

// Row kinds, as the options list draws them.
enum OPTION_FIELD_KIND : int32_t {
    OPTION_FIELD_SLIDER = 4,
    OPTION_FIELD_TOGGLE = 6,
    OPTION_FIELD_LIST = 8,
    OPTION_FIELD_DYNAMIC_LIST = 9,
};

// When a row is hidden (a rule that holds sets the hidden flag).
enum OPTION_RULE : int32_t {
    OPTION_RULE_NONE = 0,
    OPTION_RULE_SPECIAL_EVENT,          // game type 7 or 8
    OPTION_RULE_SPECIAL_EVENT_SUB2,     // game type 7 or 8 with sub-type 2
    OPTION_RULE_SPECIAL_OR_PAUSED,      // game type 7 or 8, or the game is paused
    OPTION_RULE_LOADED,                 // a game is loaded
    OPTION_RULE_NOT_SPECIAL_EVENT,      // game type neither 7 nor 8
    OPTION_RULE_EVENT_SHOW,             // game type 7 with sub-type 3, 4 or 5
    OPTION_RULE_NOT_PRACTICE,           // game type other than 4
    OPTION_RULE_SPECIAL_OR_LOADED_PRACTICE,  // type 7 or 8, or a loaded practice game
    OPTION_RULE_SPECIAL_OR_LOADED,      // type 7 or 8, or a game is loaded
    OPTION_RULE_EVENT_TYPE,             // game type 7
    OPTION_RULE_PAUSED,                 // the game is paused
    OPTION_RULE_UNLESS_SHOOTOUT,        // hidden unless game type 7 with sub-type 3
    OPTION_RULE_UNLESS_DUNKS,           // hidden unless game type 7 with sub-type 4
    OPTION_RULE_COUNT,
};

struct OPTION_FIELD {
    uint32_t label;   // static text id
    uint32_t offset;  // into the options block
    int32_t kind;     // OPTION_FIELD_*
    int32_t lowest, highest;  // lists: the values; sliders: the range
    float step;               // sliders
    int32_t stops;            // lists: 1 stops at its ends, 0 wraps round
    const uint32_t* texts;    // lists: by value minus the lowest; toggles: off, on (null: the common pair)
    int32_t rule;             // OPTION_RULE_*
    void (*changed)();        // after every step that changed the value; may be null
    float* (*slot)(const OPTION_FIELD* field);  // sliders not in the options block; may be null
    float (*shown)(const OPTION_FIELD* field, float stored);  // what a slider shows; may be null
};

// The current value; a stored value outside the row's range reads as its lowest value (sliders:
// the nearest end, not a number the lowest).
int32_t OptionField_Get(const OPTION_FIELD* field);
float OptionField_GetFloat(const OPTION_FIELD* field);
// One step up (1) or down (0): 1 when the value changed.
int32_t OptionField_Step(const OPTION_FIELD* field, int32_t up);
// The slider step on a value: the value after it, and whether it changed.
int32_t OptionField_StepSlider(float* value, float lowest, float highest, float step, int32_t up);
int32_t OptionField_IsHidden(const OPTION_FIELD* field);
int32_t OptionField_RuleHolds(int32_t rule);
TEXT_HANDLE OptionField_Text(const OPTION_FIELD* field);
// The entries of a table of rows, each pointing at its row (both must outlive the entries).
void OptionField_BuildEntries(const OPTION_FIELD* fields, int32_t count, MENU_ENTRY* entries, TEXT_HANDLE* labels);
const OPTION_FIELD* OptionField_Of(const MENU_ENTRY_STATE* state);

// The option screens' help bar: the navigation button opens the bar that suits the game and mode
// (the main bar in the front end, the pause bar over a paused game).
extern const MENU_NAVIGATION OPTIONFIELD_NAVIGATION;

// An option screen: the rows under the option engine's handler in the "options" scene, back live.
// Opened from a bar, it is a base screen with the help bar: back leads to the bar it was chosen
// from, not to the screen under the bars (the title page in the front end).
constexpr MENU_DEFINITION OptionField_Screen(const char16_t* name, const MENU_EVENT_PAIR* events, MENU_ENTRY* entries,
                                             int32_t count)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_ItemMenuHandler, 0,       nullptr, 1,     nullptr,
                           entries, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, u"options",
                           nullptr, &OPTIONFIELD_NAVIGATION, count, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0};
}
