#include "common/code/standins/offencesets.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

namespace {

int32_t SpotAnswer(const char* name, VECTOR4* out)
{
    const intptr_t spot = StandIn_Answer(name);
    if (spot == 0) return 0;
    if (out != nullptr) *out = *reinterpret_cast<const VECTOR4*>(spot);
    return 1;
}

}  // namespace

float Motion_GetActionDelay(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return StandIn_WordFloat(StandIn_Answer(__func__));
}
int32_t Motion_TryAction(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return SpotAnswer("Motion_GetPlayerSpot.spot", out);
}
int32_t TeamAI_GetMotionLock(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
void Play_EndStep(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void Motion_ClearSlot(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void Motion_TakeNextSpot(COURT_ACTOR* player, int32_t side) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player), side); }
void Motion_FollowUp(COURT_ACTOR* player, int32_t option, int32_t facing)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), option, facing);
}
void Motion_SetSlotTarget(COURT_ACTOR* player, const VECTOR4* point)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(point));
}
int32_t Motion_TryFollowAction(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
int32_t Motion_ScreenSide(COURT_ACTOR* handler)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(handler));
    return STANDIN_ANSWER(int32_t);
}
int32_t Motion_GetModeWord()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
