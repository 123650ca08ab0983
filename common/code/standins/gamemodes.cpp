#include "common/code/standins/gamemodes.h"

#include "common/code/standins/standin.h"

void StandInGameSettings_Reset()
{
    // The options at their defaults, the selections empty, and the words the game's set-up reads
    // from a test's own choice at zero (a test sets the game it plays).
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
    // No foul-outs and no foul strengths unless the test asks for them.
    s.foulOut = 0;
    s.charging = s.blocking = s.freethrowDifficulty = 0.0f;
    s.loadingScreenSwitch = 1;
    *GameSettings_GetWords() = GAME_SETTINGS_WORDS{};
}
