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

// The selections empty and the options at their defaults, but every word of the game a test
// chooses (type, sub-types, difficulty, players, speed, uniforms, foul strengths...) at zero and the
// set-up words reset: a test sets the game it plays.
inline void GameSettingsTest_BlankGame()
{
    GameSettings_Clear();
    GameSettings_Init();
    GAME_SETTINGS& s = *GameSettings_GetRecord();
    s.gameType = s.subType = s.practiceKind = s.otherSidePlayers = 0;
    s.homeUniform = s.awayUniform = s.franchiseRatingOption = s.weather = 0;
    s.temperature = s.precipitation = s.gameSpeed = 0.0f;
    s.difficulty = s.playersPerSide = s.streetTeamSize = s.oneOnOneCount = 0;
    s.streetSetting = s.streetOption = s.growthTraining = s.presentationSetting = s.specialEventIndex = 0;
    for (int32_t& w : s.coachOptions) w = 0;
    s.savedOptions[0] = s.savedOptions[1] = 0;
    s.situationScores[0] = s.situationScores[1] = 0;
    s.practiceValues[0] = s.practiceValues[1] = 0;
    s.movementSlider = 0.5f;
    s.foulOut = 0;
    s.charging = s.blocking = s.freethrowDifficulty = 0.0f;
    s.loadingScreenSwitch = 1;
    *GameSettings_GetWords() = GAME_SETTINGS_WORDS{};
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
