#include "common/code/standins/drills.h"

#include "common/code/standins/standin.h"
#include "basketball/code/actor.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/control.h"

#include "core/maths.h"

int32_t Drill_TestEnd(int32_t kind)
{
    STANDIN_RECORD(kind);
    return STANDIN_ANSWER(int32_t);
}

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






int32_t Drill_IsPossessionOver()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t DrillChal_BlocksEndDelay()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Drill_OnPossessionOver() { STANDIN_RECORD(); }
void Drill_StartPossession() { STANDIN_RECORD(); }
void Drill_StartPossessionTimer() { STANDIN_RECORD(); }
void ChallengeRun_GiveBall(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }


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


void Drill_SetUpTeamStates(TEAM_GAME_STATE* home, TEAM_GAME_STATE* away)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(home), reinterpret_cast<intptr_t>(away));
}

void Practice_StartRestartTimer(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }


int32_t DrillChal_IsChallenge(int32_t kind)
{
    STANDIN_RECORD(kind);
    return static_cast<int32_t>(StandIn_AnswerOfIndex("DrillChal_IsChallenge", static_cast<uint32_t>(kind), 0));
}


void DrillChal_RecordFreeThrow(void* progress, int32_t grade, int32_t detail)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(progress), grade, detail);
}

int32_t DrillChal_ForbidsReleaseTiming()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t DrillChal_IsFreeThrowComputer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Drill_IsRunningToSpot(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t Drill_IsPracticeSwitchOn()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}











