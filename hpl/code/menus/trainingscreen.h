// The franchise's team training screen: the seven days from tomorrow, on each day without a game a
// practice of one of eight types at an intensity for the whole team or one player, kept as a
// calendar event of the active team's user slot.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct LAYOUT_CALLBACK_TABLE;

enum : int32_t {
    TRAINING_DAYS = 7,
    TRAINING_TYPES = 8,
    TRAINING_INTENSITIES = 3,
    TRAINING_EFFECT_ROWS = 6,
    TRAINING_WHOLE_TEAM = 255,
    TRAINING_ROW_DAY = 0,
    TRAINING_ROW_TYPE = 1,
    TRAINING_ROW_INTENSITY = 2,
    TRAINING_ROW_FOCUS = 3,
    // The texts of the layout.
    TRAINING_FIELD_DAY = 0,  // index: the day 0..6
    TRAINING_FIELD_TYPE = 1,
    TRAINING_FIELD_INTENSITY = 2,
    TRAINING_FIELD_FOCUS = 3,
    TRAINING_FIELD_EFFECT = 4,  // index: the effect row 0..5
    TRAINING_FIELD_EFFECTS_HEADER = 5,
};

struct TRAINING_STATE {
    uint32_t weekStart;  // PACKED_DATE of tomorrow
    int32_t day;
    int32_t row;
    int32_t focus;  // an index among the team's available players, or TRAINING_WHOLE_TEAM
    int32_t type;
    int32_t intensity;
    PLAYER_RECORD* player;
};
const TRAINING_STATE* Training_GetState();
void Training_OnOpen(MENU_CONTROLLER* menu);
void Training_LoadDay();
void Training_Left(MENU_CONTROLLER* menu);
void Training_Right(MENU_CONTROLLER* menu);
void Training_Act(MENU_CONTROLLER* menu);
void Training_OnBack(MENU_CONTROLLER* menu);
void Training_SetRow(int32_t row);
// The pointer: while editing a row's zone selects the row and a click on it acts by where across
// it lands (left arrow, right arrow, the value); while choosing a day a day's zone selects the day
// and a click on it acts.
void Training_OnHover(MENU_CONTROLLER* menu);
void Training_OnClick(MENU_CONTROLLER* menu);
// The rating a practice type trains on an effect row and its boost at an intensity (-1: none).
int32_t Training_GetEffectRating(int32_t type, int32_t row);
int32_t Training_GetEffectBoost(int32_t type, int32_t row, int32_t intensity);

// A text of the layout: a day's date, the practice's type, intensity and focus (the player or the
// whole team), an effect row (the rating trained and its boost at the intensity; nothing without).
TEXT_HANDLE Training_FieldText(int32_t field, int32_t index);
// Fields TRAINING_DAY<n>, TRAINING_TYPE, TRAINING_INTENSITY, TRAINING_FOCUS, TRAINING_EFFECTS and
// TRAINING_EFFECT<r>; the edit rows' cursors, the day's rim while choosing a day, no grey-out.
extern const LAYOUT_CALLBACK_TABLE Training_LayoutCallbacks;

extern const MENU_DEFINITION FranchiseMenu_Training;
