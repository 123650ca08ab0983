#include "common/code/standins/animation.h"

#include "common/code/standins/blocks.h"
#include "common/code/standins/standin.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include <cstring>
#include "common/code/roster/rosterrecords.h"

int32_t Anm_GetChannelRootHeading(COURT_ACTOR* actor, int32_t channel, ANGLE16* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), channel);
    const intptr_t has = StandIn_Answer("Anm_GetChannelRootHeading.has");
    if (has != 0 && out != nullptr) *out = static_cast<ANGLE16>(StandIn_Answer("Anm_GetChannelRootHeading"));
    return has != 0;
}

float Anm_GetChannelSpeedValue(COURT_ACTOR* actor, int32_t channel, int32_t index)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), channel, index);
    return StandIn_WordFloat(StandIn_Answer("Anm_GetChannelSpeedValue"));
}

float Anm_GetChannelSpeedThreshold(COURT_ACTOR* actor, int32_t channel)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), channel);
    return StandIn_WordFloat(StandIn_Answer("Anm_GetChannelSpeedThreshold"));
}

float Anm_GetChannelRootSpeed(COURT_ACTOR* actor, int32_t channel)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), channel);
    return StandIn_WordFloat(StandIn_Answer("Anm_GetChannelRootSpeed"));
}

int32_t Geom_LaneTest(const VECTOR4* origin, const VECTOR4* direction, const VECTOR4* point, float widthFactor,
                      float* offset, float* along)
{
    (void)origin;
    (void)direction;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(point), StandIn_FloatWord(widthFactor));
    if (offset != nullptr) *offset = StandIn_WordFloat(StandIn_Answer("Geom_LaneTest.offset"));
    if (along != nullptr) *along = StandIn_WordFloat(StandIn_Answer("Geom_LaneTest.along"));
    return STANDIN_ANSWER(int32_t);
}
