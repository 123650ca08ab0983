#include "common/code/standins/cameralayer.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

namespace {

int32_t CopyAnswered(const char* name, VECTOR4* out)
{
    const VECTOR4* v = reinterpret_cast<const VECTOR4*>(StandIn_Answer(name));
    if (v == nullptr || out == nullptr) return 0;
    *out = *v;
    return 1;
}

}  // namespace

int32_t Drill_GetCameraPoint(VECTOR4* point) { return CopyAnswered(__func__, point); }
void HighlightCreate_AdjustFollowInputs(VECTOR4* point, VECTOR4* velocity)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(point), reinterpret_cast<intptr_t>(velocity));
}


namespace {

intptr_t ByIndex(const char* name, int32_t index)
{
    return StandIn_AnswerOfIndex(name, static_cast<uint32_t>(index), 0);
}

}  // namespace

int32_t RefereeCall_GetPoint(VECTOR4* out) { return CopyAnswered(__func__, out); }
PLAYER_RECORD* EventLog_GetRankedParticipant(int32_t rank, int32_t which)
{
    return reinterpret_cast<PLAYER_RECORD*>(ByIndex(__func__, 2 * rank + which));
}
int32_t DrillChal_GetCameraSubjectId(int32_t which)
{
    const intptr_t v = StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(which), -1);
    return static_cast<int32_t>(v);
}
int32_t GameMode_GetCameraSubjectId(int32_t which)
{
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(which), -1));
}
