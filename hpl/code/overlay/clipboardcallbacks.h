// The coach clipboard's named callbacks: the on-the-fly coaching panels' players with names,
// positions, fouls, energy bars and heat icons, matchups and assignments, quick plays, strategies
// and line-up settings, slider settings, the timeout clock and captions; and the overlays that
// give way while a panel is up. Layouts reach them by name; each reads the clipboard, the timeout
// and the players as they are at that draw. args[0] selects the team (0 home, other away) unless
// a row says otherwise, args[1] a line; lines, slots and table indexes past their tables read
// nothing.
#pragma once

#include <cstdint>

enum : int32_t {
    COACH_CLOCK_TICKS = 60,
    COACH_ENERGY_BARS = 5,
};

constexpr uint32_t COACH_TEXT_VALUE = 0xF5579208u;          // one argument, a number or a text
constexpr uint32_t COACH_TEXT_NAME_POSITION = 0x756A46AAu;  // the same player twice
constexpr uint32_t COACH_TEXT_CLOCK = 0x84FF4607u;          // minutes, seconds
constexpr uint32_t COACH_TEXT_CLOCK_TENTHS = 0xF9F004E5u;   // seconds, tenths
constexpr uint32_t COACH_TEXT_PLAY = 0x145F3A97u;           // the slot's label, the play's name

// The clock's item numbers in the order they disappear (items 0 to 2 are no ticks).
extern const uint8_t COACH_CLOCK_TICK_ORDER[COACH_CLOCK_TICKS];
// Full lengths of the timeout kinds 0 to 2 (20, 60 and 60 s); 60 for any other.
float CoachClock_FullLength(int32_t kind);
// How many of the 60 ticks are gone with `left` seconds of a timeout of the kind (0 to 59).
int32_t CoachClock_GoneTicks(int32_t kind, float left);
// The timeout clock's text and its two numbers, as the game clock shows them.
uint32_t CoachClock_DigitsText(float seconds, int32_t* first, int32_t* second);
// The energy level 0 (five bars) to 5 (none) of an energy 0..1; with the low-energy word set a
// player under 70 keeps one bar.
int32_t CoachEnergy_Level(float energy, int32_t lowEnergyBar);
int32_t CoachEnergy_Bars(float energy, int32_t lowEnergyBar);
// Animation times of the sliders, in seconds.
float CoachSlider_Time(float value, float maximum);
float CoachEmphasis_Time(int32_t isTeamsKind, float remaining, float full);
// The quick play a team's slot calls now: in an inbound the inbound set by the end-line and late
// flags of the ball's z and the game clock, else the offensive or defensive slot.
int32_t CoachPlay_Get(int32_t side, int32_t slot, int32_t inbound, int32_t hasBall, float ballZ, float clock);

// Registers every callback of this file by name; the number newly added.
int32_t ClipboardCallbacks_Register();
