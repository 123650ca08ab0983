#include "common/code/standins/playerrender.h"

#include "common/code/standins/standin.h"

namespace {
intptr_t P(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

void FaceExpressions_Acquire() { STANDIN_RECORD(); }
void FaceExpressions_Release() { STANDIN_RECORD(); }

void PlayerShadow_Add(SKELETON* skeleton, const MATRIX4* joints) { STANDIN_RECORD(P(skeleton), P(joints)); }

int32_t PlayerShadow_ModeIsNotTwo()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
