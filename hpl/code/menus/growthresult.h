// The growth training's result screen: pushed by the training start, it starts the training game
// above itself at its first set-up and closes when it is set up again after the game. Its layout
// "results_training" shows the trainee, the training, whether it passed, the score against the
// target and a row per trained rating with its gain and new value. Beside it the arena the
// training games are played on.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct ARENA_RECORD;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    GROWTH_RESULT_TEXTS = 9,
    GROWTH_RESULT_COLUMNS = 3,
    GROWTH_RESULT_PREVIEW_PRESET = 11,
};

enum : uint32_t {
    GROWTH_RESULT_TEXT_PLAYER = 0x9364F1B9u,
    GROWTH_RESULT_TEXT_FAILED = 0x6C31A82Cu,
    GROWTH_RESULT_TEXT_PASSED = 0x4D5CAAD4u,
    GROWTH_RESULT_TEXT_SCORE = 0xDC109452u,
    GROWTH_RESULT_TEXT_NUMBER = 0x212BB261u,
    GROWTH_RESULT_TEXT_GAIN = 0xE6808569u,
    GROWTH_RESULT_TEXT_EMPTY = 0xC8D17569u,
};
// The labels of kinds 5 to 8 and the list's three column headers.
constexpr uint32_t GROWTH_RESULT_LABELS[4] = {0xC5DF12BBu, 0x33CB2516u, 0x11C049B1u, 0x3DD986D0u};
constexpr uint32_t GROWTH_RESULT_HEADERS[GROWTH_RESULT_COLUMNS] = {0x7223C187u, 0xA30A7D2Du, 0xE32E25A9u};
constexpr uint32_t GROWTH_RESULT_FORMATS[GROWTH_RESULT_COLUMNS] = {0x00096108u, 0x00046108u, 0x0003C108u};

struct GROWTH_RESULT_STATE {
    int32_t started;    // the training game has been started
    int32_t baseLevel;  // the controller's base level then
};

const GROWTH_RESULT_STATE* GrowthResult_GetState();

// The arena of the training games (null: none chosen).
void GrowthTraining_SetArena(ARENA_RECORD* arena);
ARENA_RECORD* GrowthTraining_GetArena();

// The text of kind 0-8; the empty handle for another kind (and for kind 2 with no result).
TEXT_HANDLE GrowthResult_Text(int32_t kind);
// The attribute list: a row per trained rating; column 0 name, 1 gain, 2 new value.
int32_t GrowthResult_RowCount();
TEXT_HANDLE GrowthResult_Cell(int32_t row, int32_t column);

extern const MENU_DEFINITION Growth_TrainingResultMenu;

// Tests: the screen's record and the arena cleared.
void GrowthResult_Reset();
