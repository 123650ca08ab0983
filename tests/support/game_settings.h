// The game settings as a test starts them: the defaults, no active profile and no profile or
// side on any input slot; and the options block filled with a test's byte pattern (the words
// that the part's load keeps in range given values inside them, the mix levels full).
#pragma once

#include <cstdint>
#include <cstring>

#include "common/code/gamemodes/gamesettings.h"

inline void GameSettingsTest_Reset()
{
    GameSettings_Init();
    // The number and date formats follow the reset regional words: without a language the reset
    // leaves them as an earlier check's loaded settings made them (a decimal comma, say).
    GameSettings_ApplyDisplayFormats();
    GameSettings_SetActiveProfile(nullptr);
    for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot) *GameSettings_GetController(slot) = CONTROLLER_ASSIGNMENT{};
}

// The game a test plays unless it picks otherwise: twelve-minute quarters and straight to the
// tip-off, without the warm-up and intro the options start with.
inline void GameSettingsTest_PlainGame()
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->quarterLength = 12;
    s->intro = 0;
}

inline uint8_t GameSettingsTest_PatternByte(uint32_t seed, uint32_t i) { return static_cast<uint8_t>(i * 7u + 1u + seed * 13u); }

inline void GameSettingsTest_Fill(uint8_t generation)
{
    uint8_t* options = GameSettings_GetOptions();
    for (uint32_t i = 0; i < GAMESETTINGS_OPTIONS_SIZE; ++i) options[i] = GameSettingsTest_PatternByte(generation, i);
    struct {
        uint32_t offset;
        int32_t value;
    } const inRange[] = {{OPTION_DIFFICULTY, 1}, {OPTION_PLAYERS_PER_SIDE, 4}, {OPTION_QUARTER_LENGTH, 5},
                         {OPTION_SIM_QUARTER_LENGTH, 12}, {OPTION_SUB_TYPE, 0}, {OPTION_SEASON_LENGTH, 1},
                         {OPTION_MIX_PRESET, 0}};
    for (const auto& w : inRange) GameSettings_SetOptionWord(w.offset, w.value + generation % 2);
    for (int32_t level = 0; level < GAMESETTINGS_MIX_LEVELS; ++level) GameSettings_SetOptionFloat(OPTION_MIX_LEVELS + 4u * level, 1.0f);
}
