#include "common/code/standins/menuengine.h"

#include "common/code/standins/standin.h"

CAMERA_VIEW* FrontEnd_GetScreenView() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(CAMERA_VIEW*);
}

void FrontEnd_ResetLayoutTweakables() { STANDIN_RECORD(); }

TEXTURE_RECORD* FrameBufferEffect_GetResolveTexture() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEXTURE_RECORD*);
}

void FloorShadow_AddCircle(const VECTOR4* centre, float radius)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(centre), StandIn_FloatWord(radius));
}
