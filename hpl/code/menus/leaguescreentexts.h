// Static text ids of the coaching, controller-configuration and box-score screens (the text
// tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    // Coach settings: the eleven row labels, in-game row order.
    LSTEXT_COACH_ROW_FIRST = 0x5A170001u,  // + 2 x row 0..10
    // Value-text sets A (2), B (2), C (3), D (2) and E (4: the offences).
    LSTEXT_COACH_SET_A = 0x5A170101u,  // + 2 x value
    LSTEXT_COACH_SET_B = 0x5A170111u,
    LSTEXT_COACH_SET_C = 0x5A170121u,
    LSTEXT_COACH_SET_D = 0x5A170131u,
    LSTEXT_COACH_SET_E = 0x5A170141u,

    // Controller configuration.
    LSTEXT_CONFIG_LOCK_LABEL = 0x5A170201u,
    LSTEXT_CONFIG_OPTION_C_LABEL = 0x5A170203u,
    LSTEXT_CONFIG_LOCK_VALUE = 0x5A170211u,      // + 2 x value 0..5
    LSTEXT_CONFIG_OPTION_C_VALUE = 0x5A170221u,  // + 2 x value 0..1
    LSTEXT_CONFIG_VIEW = 0x5A170231u,            // + 2 x view 0..3
    LSTEXT_CONFIG_LAYOUT = 0x5A170241u,          // + 2 x layout 0..3
    LSTEXT_CONFIG_PROFILE_NAME = 0x5A170251u,    // {0}: the profile's name
    LSTEXT_CONFIG_NO_FUNCTION = 0x5A170253u,
    LSTEXT_CONFIG_BUTTON = 0x5A170301u,  // + 2 x function 0..23 of the button-help table
    LSTEXT_PRACTICE_TITLE = 0x5A170401u,
    LSTEXT_PRACTICE_ONE_USER = 0x5A170403u,
    LSTEXT_PRACTICE_NEED_USER = 0x5A170405u,
    LSTEXT_PRACTICE_TOO_MANY = 0x5A170407u,

    // Box score.
    LSTEXT_BOX_INTEGER = 0x5A170501u,          // {0}
    LSTEXT_BOX_MADE_ATTEMPTED = 0x5A170503u,   // {0}-{1}
    LSTEXT_BOX_DID_NOT_PLAY = 0x5A170505u,
    LSTEXT_BOX_EMPTY = 0x5A170507u,
    LSTEXT_BOX_REASON = 0x5A170509u,           // {0}: the injury or the coach's decision
    LSTEXT_BOX_COACH_DECISION = 0x5A17050Bu,
    LSTEXT_BOX_TOTALS = 0x5A17050Du,
    LSTEXT_BOX_HOME = 0x5A17050Fu,
    LSTEXT_BOX_AWAY = 0x5A170511u,
    LSTEXT_BOX_HOME_TITLE = 0x5A170513u,
    LSTEXT_BOX_AWAY_TITLE = 0x5A170515u,
    LSTEXT_BOX_GAME_NUMBER = 0x5A170517u,      // {0}
    LSTEXT_BOX_PREVIOUS = 0x5A170519u,
    LSTEXT_BOX_NEXT = 0x5A17051Bu,
    LSTEXT_BOX_COLUMN_SHORT = 0x5A170601u,     // + 2 x column 0..13
    LSTEXT_BOX_COLUMN_LONG = 0x5A170641u,      // + 2 x column 0..13

    // Coaching matchups.
    LSTEXT_MATCHUP_SWAP = 0x5A170701u,
    LSTEXT_MATCHUP_COMPUTER = 0x5A170703u,
    LSTEXT_MATCHUP_BREAK_DOUBLE = 0x5A170705u,
    LSTEXT_MATCHUP_YES = 0x5A170707u,
    LSTEXT_MATCHUP_NO = 0x5A170709u,
    LSTEXT_MATCHUP_LEVEL = 0x5A170711u,  // + 2 x level 0..3

    // The coaching bar's substitutions.
    LSTEXT_SUBS_TOO_FEW = 0x5A170801u,
    LSTEXT_SUBS_QUEUED = 0x5A170803u,
    LSTEXT_SUBS_KEEP = 0x5A170805u,
    LSTEXT_SUBS_DROP = 0x5A170807u,
    LSTEXT_COACH_TIMEOUT = 0x5A170809u,
    LSTEXT_COACH_RESET_CHALLENGE = 0x5A17080Bu,
    LSTEXT_COACH_RESET_ASK = 0x5A17080Du,
};

enum : int32_t {
    LSTEXT_CONFIG_BUTTON_FUNCTIONS = 24,
};
