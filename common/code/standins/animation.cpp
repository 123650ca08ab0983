/*
 * Channel speed queries that record their arguments and turn a test's answer word back into a
 * float.
 */
#include "common/code/standins/animation.h"

#include "common/code/standins/blocks.h"
#include "common/code/standins/standin.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include <cstring>
#include "common/code/roster/rosterrecords.h"


float Anm_GetChannelSpeedValue(COURT_ACTOR* actor, int32_t channel, int32_t index)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), channel, index);
    // The word is taken as float bits, so 1.5 must be set as 0x3FC00000, not as an integer.
    // Channel and index go into the record but play no part in the lookup.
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

