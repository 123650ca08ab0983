// The team select's two option sub-screens: ten rows for quick games and the other free-choice
// modes, six for franchise and season games, over the options block of the game settings, and the
// choice of each side's VIP profile.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct ARENA_RECORD;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Offsets of the options block the rows edit.
enum : uint32_t {
    TEAMSELECT_OPTION_DIFFICULTY = 0x004,      // 0..4
    TEAMSELECT_OPTION_INJURIES = 0x018,        // on/off
    TEAMSELECT_OPTION_FATIGUE = 0x01C,         // on/off
    TEAMSELECT_OPTION_GAME_SPEED = 0x024,      // float 0..1
    TEAMSELECT_OPTION_SLIDER_28 = 0x028,       // float 0..1
    TEAMSELECT_OPTION_QUARTER_LENGTH = 0x0E4,  // minutes 1..12
    TEAMSELECT_OPTION_ARENA_17 = 0x2F8,        // arenas of kind 17 are offered
    TEAMSELECT_OPTION_VIP = 0x06C,             // a league game goes through the VIP team assignment
    TEAMSELECT_OPTION_220 = 0x220,             // cleared by the team select's set-up
    TEAMSELECT_OPTION_224 = 0x224,
    TEAMSELECT_OPTION_288 = 0x288,             // set by the quick start
    TEAMSELECT_OPTION_29C = 0x29C,             // cleared as the quick start hands over
};

enum : int32_t {
    TEAMSELECT_OPTIONS_FULL_ROWS = 10,
    TEAMSELECT_OPTIONS_RESTRICTED_ROWS = 6,
    TEAMSELECT_OPTION_ROWS = 11,  // every row of either screen, the +0x028 slider included
};

// Home arenas of teams of these kinds are offered.
constexpr uint32_t TEAMSELECT_OFFERED_KINDS = 0x238400u;

extern const MENU_DEFINITION TeamSelectMenu_OptionsMenu;
extern const MENU_DEFINITION TeamSelectMenu_RestrictedOptionsMenu;

// The words and floats of the options block.
int32_t TeamSelectOptions_Word(uint32_t offset);
void TeamSelectOptions_SetWord(uint32_t offset, int32_t value);
float TeamSelectOptions_Float(uint32_t offset);
void TeamSelectOptions_SetFloat(uint32_t offset, float value);
// A whole number as a text.
TEXT_HANDLE TeamSelectOptions_NumberText(int32_t value);
// Whether the arena row may show an arena.
int32_t TeamSelect_IsArenaOffered(const ARENA_RECORD* arena);
// Bound: a popup to remove or change the binding; free: the VIP choice screen for the side.
void TeamSelect_ChooseSideProfile(MENU_CONTROLLER* controller, int32_t side);
