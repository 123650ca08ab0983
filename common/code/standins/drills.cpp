#include "common/code/standins/drills.h"

#include "common/code/standins/standin.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"

#include "core/maths.h"

int32_t Drill_TestEnd(int32_t kind)
{
    STANDIN_RECORD(kind);
    return STANDIN_ANSWER(int32_t);
}

void Practice_StartRestartTimer(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }

void DrillChal_RecordFreeThrow(void* progress, int32_t grade, int32_t detail)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(progress), grade, detail);
}

int32_t DrillChal_ForbidsReleaseTiming()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Drill_IsPracticeSwitchOn()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void DrillChallengeOverlay_Start() { STANDIN_RECORD(); }
void Camera_SetFocusActor(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
int32_t Camera_GetAttackDirection()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
void Camera_SetAttackDirection(int32_t direction) { STANDIN_RECORD(direction); }
void CourtSpot_Draw(const VECTOR4* point) { STANDIN_RECORD(reinterpret_cast<intptr_t>(point)); }
void ChallengeBhv_StartPractice(COURT_ACTOR* player, int32_t kind, const VECTOR4* point, float distance)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), kind, reinterpret_cast<intptr_t>(point), StandIn_FloatWord(distance));
}
void ChallengeBhv_StartReaction(COURT_ACTOR* player, int32_t level) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player), level); }
void SpecialMove_StartTurn(COURT_ACTOR* player, int32_t grade) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player), grade); }
int32_t ChallengeSetup_GetUserSlot()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Team_SubstitutePlayer(TEAM_AI_RECORD* team, COURT_ACTOR* place, PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team), reinterpret_cast<intptr_t>(place), reinterpret_cast<intptr_t>(player));
}
int32_t Ball_IsSecondChance(const BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball));
    return STANDIN_ANSWER(int32_t);
}
