/*
 * A gameplay camera that holds a fixed output block and copies part of it to the pipeline state on
 * each update. Begin must run first, since it fills the block and takes the type from the
 * selection calls. Type changes and Snap raise the snap flag, which the next Update clears.
 */
#include "common/code/standins/cameragameplay.h"

#include "common/code/camera/camerapipeline.h"
#include "common/code/standins/standin.h"

void CAMERA_GAMEPLAY::Begin()
{
    StandIn_Record("CameraGameplay_Begin", reinterpret_cast<intptr_t>(this));
    output.focalLength = 30.0f;
    output.target = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    output.targetVelocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    output.eye = VECTOR4{0.0f, 0.0f, 1.0f, 1.0f};
    output.up = VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
    snap = 0;
    // SetType raises snap again, so the flag is 1 when Begin returns, despite the 0 just stored.
    CameraGameplay_SetType(this, CameraSelect_GetCurrentType());
}

void CAMERA_GAMEPLAY::Snap()
{
    StandIn_Record("CameraGameplay_Snap", reinterpret_cast<intptr_t>(this));
    snap = 1;
}

void CAMERA_GAMEPLAY::Update(const CAMERA_STATE*, CAMERA_STATE* out, float dt)
{
    StandIn_Record("CameraGameplay_Update", reinterpret_cast<intptr_t>(this), StandIn_FloatWord(dt));
    snap = 0;
    // The input state is ignored. Up and focal length are not copied, so out keeps its own values
    // for them.
    out->eye = output.eye;
    out->target = output.target;
    out->targetMotion = output.targetVelocity;
}

void CameraGameplay_SetType(CAMERA_GAMEPLAY* behaviour, int32_t type)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(behaviour), type);
    behaviour->cameraType = type;
    behaviour->snap = 1;
}

void CameraModifier_Apply(const CAMERA_MODIFIER* modifier, const VECTOR4* input, VECTOR4* output)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(modifier), reinterpret_cast<intptr_t>(input),
                   reinterpret_cast<intptr_t>(output));
}

void CameraSelect_InitForGame() { STANDIN_RECORD(); }

int32_t CameraSelect_GetCurrentType()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void CameraSelect_UpdateAutoCycle() { STANDIN_RECORD(); }

void CameraSelect_ClearForGame() { STANDIN_RECORD(); }
