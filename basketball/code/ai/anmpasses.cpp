#include "basketball/code/ai/anmpasses.h"

#include <cmath>

#include "basketball/code/ai/limbplant.h"
#include "basketball/code/footplant.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "core/maths.h"

namespace {

constexpr float kMinFrameTime = 0.001f;
constexpr int32_t kLegs[2] = {LIMB_FOOT_A, LIMB_FOOT_B};

bool TeamPlayer(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

// The feet of a user's player follow the clip unless it asks for planting, as the drift
// correction does: a held foot would fight the stick.
bool PlantsFeet(const COURT_ACTOR* actor)
{
    const bool driven = actor->control != nullptr && actor->control->controllerIndex != -1;
    const uint32_t attribute = actor->instance != nullptr ? actor->instance->clipAttribute : 0;
    return !driven || (attribute & ANIM_FLAG_PLANT_FEET) != 0;
}

VECTOR4 EndOf(const COURT_ACTOR* actor, int32_t limb)
{
    const MATRIX4& m = actor->jointMatrices[Motion_GetLimbEntry(limb)->end];
    return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The leg as the clip bends it can still put its foot on the point: the hip is no farther from
// it than the thigh and shin laid straight (a hair short of it, where the knee locks).
bool LegReaches(const COURT_ACTOR* actor, int32_t limb, const VECTOR4& point)
{
    const LIMB_TABLE_ENTRY* e = Motion_GetLimbEntry(limb);
    auto at = [actor](int32_t b) {
        const MATRIX4& m = actor->jointMatrices[b];
        return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
    };
    const VECTOR4 hip = at(e->upper), knee = at(e->middle), ankle = at(e->end);
    return Distance(hip, point) < FOOT_HOLD_REACH * (Distance(hip, knee) + Distance(knee, ankle));
}

float FlatDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A move that places this foot itself, or fades it, keeps it.
bool MovePlacesFoot(const COURT_ACTOR* actor, int32_t limb)
{
    if (actor->motion->limbContacts[limb].weight > 0.0f) return true;
    return actor->moveState != nullptr && actor->moveState->limbRequests[limb].phase != 0;
}

void HoldFeet(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor->motion;
    const bool plants = PlantsFeet(actor) && m->teleport == 0;
    float dt = TimerRoot_LastFrameTime();
    if (!(dt >= kMinFrameTime)) dt = kMinFrameTime;
    for (int32_t k = 0; k < 2; ++k) {
        FOOT_HOLD& h = m->footHolds[k];
        const int32_t limb = kLegs[k];
        const VECTOR4 foot = EndOf(actor, limb);
        const float speed = h.seen ? FlatDistance(foot, h.lastAnimated) / dt : INFINITY;
        h.lastAnimated = foot;
        h.seen = 1;
        if (!plants || MovePlacesFoot(actor, limb) || !std::isfinite(foot.y)) {
            h.held = 0;
            continue;
        }
        if (h.held != 0) {
            if (foot.y > FOOT_HOLD_HEIGHT || speed > FOOT_HOLD_RELEASE_SPEED ||
                FlatDistance(foot, h.at) > FOOT_HOLD_MAX_STRETCH || !LegReaches(actor, limb, h.at))
                h.held = 0;
        } else if (foot.y < FOOT_HOLD_HEIGHT && speed < FOOT_HOLD_STILL_SPEED) {
            h.held = 1;
            h.at = foot;
        }
        if (h.held != 0) Limb_SetTarget(m, limb, &h.at, 1.0f, 0);
    }
}

}  // namespace

void Anm_PostPose(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr || actor->jointMatrices == nullptr) return;
    // Only the court's players plant: the side-line people stand on the rig of their own kinds.
    if (!TeamPlayer(actor)) return;
    HoldFeet(actor);
}

int32_t Anm_NeedsLimbPlanting(COURT_ACTOR* actor)
{
    const MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr) return 0;
    return Limb_AnyTargetActive(m) || m->stretchScale != 1.0f;
}

void Anm_SecondPass(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr || actor->jointMatrices == nullptr || m->stretchScale == 1.0f) return;
    // The stretch scales this frame's travel: it runs from where the actor stood before the pass.
    m->stretchOrigin = m->previous.position;
    RootMotion_PinLimbs(actor);
}

void Anm_SettleFootHolds(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor != nullptr ? actor->motion : nullptr;
    if (m == nullptr || actor->jointMatrices == nullptr) return;
    for (int32_t k = 0; k < 2; ++k) {
        FOOT_HOLD& h = m->footHolds[k];
        if (h.held != 0 && Distance(EndOf(actor, kLegs[k]), h.at) > FOOT_HOLD_MISS) h.held = 0;
    }
}

int32_t Anm_IsFootHeld(const COURT_ACTOR* actor, int32_t limb, VECTOR4* at)
{
    if (actor == nullptr || actor->motion == nullptr || (limb != LIMB_FOOT_A && limb != LIMB_FOOT_B)) return 0;
    const FOOT_HOLD& h = actor->motion->footHolds[limb == LIMB_FOOT_A ? 0 : 1];
    if (h.held != 0 && at != nullptr) *at = h.at;
    return h.held != 0;
}
