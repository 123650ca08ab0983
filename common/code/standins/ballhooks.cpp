#include "common/code/standins/ballhooks.h"

#include "common/code/standins/standin.h"

namespace {

int32_t Hit(const char* name, COLLISION_VOLUME_QUERY* query, VECTOR4* endOut)
{
    const COLLISION_VOLUME_HIT* hit = reinterpret_cast<const COLLISION_VOLUME_HIT*>(StandIn_Answer(name));
    if (hit == nullptr || query->volumeMask == 0) return 0;
    query->fraction = hit->fraction;
    query->normal = hit->normal;
    query->actor = hit->actor;
    if (endOut != nullptr) *endOut = hit->end;
    return 1;
}

}  // namespace

int32_t CollisionVolume_Sweep(COLLISION_VOLUME_QUERY* query)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(query), query->volumeMask, StandIn_FloatWord(query->radius));
    return Hit(__func__, query, nullptr);
}

int32_t CollisionVolume_SweepSlide(COLLISION_VOLUME_QUERY* query, VECTOR4* endOut)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(query), query->volumeMask, StandIn_FloatWord(query->radius));
    return Hit(__func__, query, endOut);
}

void Cue_PlayRimTouch(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }
void Cue_PlayDunkComplete(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }
void Cue_PlayHandSlap(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

int32_t DunkContest_IsDunking(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
