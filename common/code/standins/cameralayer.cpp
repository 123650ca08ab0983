/*
 * Answers camera point queries by copying a vector whose address was set as the answer under the
 * query's own name.
 */
#include "common/code/standins/cameralayer.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

namespace {

// The caller passes its own __func__, since __func__ in here would name this helper. The answer is
// an address, so that vector must still exist when the query runs.
int32_t CopyAnswered(const char* name, VECTOR4* out)
{
    const VECTOR4* v = reinterpret_cast<const VECTOR4*>(StandIn_Answer(name));
    // With no answer set, or a null out, the result is 0 and nothing is written.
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
int32_t RefereeCall_GetPoint(VECTOR4* out) { return CopyAnswered(__func__, out); }
