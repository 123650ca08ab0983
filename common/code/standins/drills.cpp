#include "common/code/standins/drills.h"

#include "common/code/standins/standin.h"

#include "core/maths.h"

int32_t Drill_GetWarmupKindCount()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 2));
}

void Drill_GetWarmupSpots(int32_t kind, VECTOR4* spots)
{
    STANDIN_RECORD(kind);
    if (spots == nullptr) return;
    spots[0] = VECTOR4{-91.44f, 0.0f, 0.0f, 0.0f};
    spots[1] = VECTOR4{91.44f, 0.0f, 0.0f, 0.0f};
}

void DrillChal_Reset() {
    STANDIN_RECORD();
}

int32_t Drill_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DrillChal_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Drill_HasFlags(uint32_t bits)
{
    STANDIN_RECORD(static_cast<intptr_t>(bits));
    return STANDIN_ANSWER(int32_t);
}

float DrillChal_GetTimeLimit()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

int32_t DrillChal_HasStoppedClock()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Drill_OnLive() { STANDIN_RECORD(); }
void Drill_OnResetPlay(int32_t stage) { STANDIN_RECORD(stage); }

void Drill_SetUpTeamStates(TEAM_GAME_STATE* home, TEAM_GAME_STATE* away)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(home), reinterpret_cast<intptr_t>(away));
}

void Practice_StartRestartTimer(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }

void Drill_OnDataLoaded() { STANDIN_RECORD(); }
void Drill_OnDataUnload(void* item) { STANDIN_RECORD(reinterpret_cast<intptr_t>(item)); }

int32_t DrillChal_IsChallenge(int32_t kind)
{
    STANDIN_RECORD(kind);
    return static_cast<int32_t>(StandIn_AnswerOfIndex("DrillChal_IsChallenge", static_cast<uint32_t>(kind), 0));
}

int32_t Pad_IsSecondStickPushed(int32_t controller)
{
    STANDIN_RECORD(controller);
    return STANDIN_ANSWER(int32_t);
}
