#include "common/code/standins/camerasubjects.h"

#include "basketball/code/actor.h"
#include "basketball/code/motion.h"
#include "common/code/standins/standin.h"

namespace {

constexpr float kLargest = 3.4028235e38f;

CAMERA_POSITION_PRESET g_neutral[CAMERA_POSITION_COUNT];

}  // namespace

const CAMERA_POSITION_PRESET* CameraPosition_GetPreset(int32_t number)
{
    STANDIN_RECORD(number);
    if (number < 0 || number >= CAMERA_POSITION_COUNT) return nullptr;
    intptr_t set = StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(number), 0);
    if (set != 0) return reinterpret_cast<const CAMERA_POSITION_PRESET*>(set);
    CAMERA_POSITION_PRESET* p = &g_neutral[number];
    *p = CAMERA_POSITION_PRESET{};
    p->number = number;
    p->kind = 1;
    p->defaultPoint = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    p->boxMin = VECTOR4{-kLargest, -kLargest, -kLargest, 1.0f};
    p->boxMax = VECTOR4{kLargest, kLargest, kLargest, 1.0f};
    p->enabledByDefault = 1;
    return p;
}

void Actor_GetPoint(const COURT_ACTOR* actor, int32_t kind, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), kind);
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (actor != nullptr && actor->motion != nullptr) {
        *out = actor->motion->current.position;
        out->w = 1.0f;
    }
}

void Actor_GetVelocity(const COURT_ACTOR* actor, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    if (actor != nullptr && actor->motion != nullptr) {
        *out = actor->motion->current.velocity;
        out->y = 0.0f;
        out->w = 0.0f;
    }
}

void Actor_TransformPoint(const COURT_ACTOR* actor, int32_t kind, const VECTOR4* local, VECTOR4* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), kind);
    MATRIX4 turn;
    Math_MatRotationY(&turn, Actor_GetHeading(actor));
    const VECTOR4 v = {local->x, local->y, local->z, 0.0f};
    Math_Vec4MulMatrix(&turn, &v, out);
    Math_Vec4Normalize(out, out);
}

ANGLE16 Actor_GetHeading(const COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return actor != nullptr && actor->motion != nullptr ? actor->motion->current.facing : 0;
}

float Actor_GetScale(const COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return actor != nullptr ? actor->scale : 1.0f;
}

void CameraPositionChoice_Invalidate() { STANDIN_RECORD(); }
void CameraPositionChoice_ResetScratch() { STANDIN_RECORD(); }
void ActorPoints_ClearReplayCache() { STANDIN_RECORD(); }

void CameraDirector_Init() { STANDIN_RECORD(); }
void CameraDirector_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
void CameraDirector_Clear() { STANDIN_RECORD(); }
void CameraDirector_PushShot(int32_t id) { STANDIN_RECORD(id); }
void CameraDirector_RemoveShot(int32_t id) { STANDIN_RECORD(id); }

CAMERA_VIEW* ReplayCamera_GetView(int32_t index)
{
    STANDIN_RECORD(index);
    return STANDIN_ANSWER(CAMERA_VIEW*);
}
