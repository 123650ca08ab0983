// Situation play: the screen that sets up the moment a game starts from (scores, possession,
// period, clocks and each team's counters, kept in the options block), its hand-over to the
// situation team select, the record the moment is applied to a loaded game as, and the pause
// bar's restart from the same moment.
#pragma once

#include <cstdint>

#include "basketball/code/situation.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Offsets of the situation fields in the options block (words; the two clocks are floats).
enum : uint32_t {
    SituationPossession = 0x128,  // 0 home throw-in, 1 away throw-in, 2 jump ball
    // The restart spot: 0-3 for a throw-in, 0-2 for a jump ball.
    SituationValue12C = 0x12C,
    SituationHomeScore = 0x130,
    SituationAwayScore = 0x134,
    SituationHomeTimeoutsA = 0x138,
    SituationAwayTimeoutsA = 0x13C,
    SituationHomeTimeoutsB = 0x140,
    SituationAwayTimeoutsB = 0x144,
    SituationHomeCount3 = 0x148,
    SituationAwayCount3 = 0x14C,
    SituationPeriod = 0x150,
    SituationGameClock = 0x154,
    SituationShotClock = 0x158,
};

enum : int32_t { SITUATION_ROWS = 12 };

// Text ids of the rows' labels, the possession and period values and the game clock's format.
inline constexpr uint32_t SITUATION_TEXT_LABELS[SITUATION_ROWS] = {
    0x3B52D001u, 0x3B52D003u, 0x3B52D005u, 0x3B52D007u, 0x3B52D009u, 0x3B52D00Bu,
    0x3B52D00Du, 0x3B52D00Fu, 0x3B52D011u, 0x3B52D013u, 0x3B52D015u, 0x3B52D017u,
};
inline constexpr uint32_t SITUATION_TEXT_POSSESSION[3] = {0x3B52D101u, 0x3B52D103u, 0x3B52D105u};
inline constexpr uint32_t SITUATION_TEXT_PERIODS[4] = {0x3B52D201u, 0x3B52D203u, 0x3B52D205u, 0x3B52D207u};
inline constexpr uint32_t SITUATION_TEXT_CLOCK = 0x3B52D301u;  // minutes and seconds


extern const MENU_DEFINITION GameModeMenu_SituationMenu;
extern const MENU_DEFINITION SituationPauseMenuEntry;

// The defaults the screen sets on entering.
void Situation_SetDefaults();
// The game clock's steps: 1 s at or below 24 s, else 5 s, round the period's length.
float Situation_StepGameClock(float seconds, int32_t up);
// The shot clock's steps: 1 s, round 1 and 24.
float Situation_StepShotClock(float seconds, int32_t up);
// The record of the options block's fields, each clamped to its range.
SITUATION_RECORD Situation_Build();
// The moment of the options block applied to the loaded game (a situation game's start, and the
// pause bar's restart).
void Situation_Apply();
// The restart from the pause bar.
void Situation_Restart(MENU_CONTROLLER* controller);
