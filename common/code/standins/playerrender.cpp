/*
 * Logs shadow requests by address, without reading the skeleton or its joints.
 */
#include "common/code/standins/playerrender.h"

#include "common/code/standins/standin.h"

namespace {
intptr_t P(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace


void PlayerShadow_Add(SKELETON* skeleton, const MATRIX4* joints) { STANDIN_RECORD(P(skeleton), P(joints)); }

int32_t PlayerShadow_ModeIsNotTwo()
{
    STANDIN_RECORD();
    // The default of 1 means callers see a mode other than 2.
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
