#include "common/code/standins/gamemodes.h"

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/maths.h"

void SpecialEvent_ReportWinnerDirection(int32_t direction) { STANDIN_RECORD(direction); }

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

int32_t GameSettings_GetFreeThrowMeter()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t GameSettings_GetFreeThrowPressure()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

int32_t GameMode_SkipsIntro()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void GameMode_OnPeriodStart(int32_t period) { STANDIN_RECORD(period); }

VECTOR4* GameMode_GetRestartSpot(VECTOR4* out, int32_t direction)
{
    STANDIN_RECORD(direction);
    if (const VECTOR4* spot = STANDIN_ANSWER(const VECTOR4*))
        *out = *spot;
    else
        *out = VECTOR4{0.0f, 0.0f, static_cast<float>(direction) * 609.6f, 1.0f};
    return out;
}

int32_t SpecialMode_EmotionPaceTest(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t SpecialMode_SlowPaceTest(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

void DunkContest_PassRelease(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

// ---- Shot hooks ----

int32_t GameSettings_GetLaneBoxOuts()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t GameSettings_GetFreeThrowRoutine()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t SpecialMode_HoldsFreeThrow()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t GameSettings_AllowsLineSaves()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
COURT_ACTOR* DunkContest_GetAssistant()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}
int32_t GameMode_ForbidsGrab(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
int32_t DunkContest_AllowsCollisions()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

COURT_ACTOR* DunkContest_GetSpecialRecord()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void GameSettings_SetTrophyRoomFlag(int32_t value) { STANDIN_RECORD(static_cast<intptr_t>(value)); }
