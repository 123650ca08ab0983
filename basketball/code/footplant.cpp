/*
 * Keeps feet and hands in place while an actor's root moves. FootPlant_Update compares each foot
 * joint with the reference stored in the motion record, decides which foot is held, and moves the
 * root to take back part of its drift. RootMotion_Step applies the animation's own movement to the
 * same root position, after RootMotion_StepEnvelope has mixed and scaled it. For a stretched root,
 * RootMotion_PinLimbs shifts the whole skeleton and then writes weighted limb targets into the
 * record through Limb_SetTarget. The code that writes the root's current position calls
 * Actor_NotePlaceWritten afterwards, and new code that moves the root has to keep that pairing.
 */
#include "basketball/code/footplant.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/collision.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "core/maths.h"

namespace {

// Negative because the drift in the pivot branch is current minus reference: a foot 10 cm past its
// reference moves the root 5.5 cm back.
constexpr float kPivotHold = -0.55f;
constexpr float kSlideShare = 0.25f;
constexpr float kRootShare = 0.4f;
// The two speeds form a dead band. A foot must be slower than 60 to start a count, but a running
// count survives up to 150, so a foot near one threshold does not flicker between planted and
// free.
constexpr float kStillSpeed = 60.0f;    // cm/s
constexpr float kReleaseSpeed = 150.0f;  // cm/s
constexpr float kPlantHeight = 10.0f;   // cm
// Lower bound for the frame time, since drift is divided by it to get a speed.
constexpr float kMinFrameTime = 0.001f;
constexpr float kHandClearance = 30.48f;
constexpr float kPinRampTime = 0.2f;
constexpr float kNoObstacle = 3.4028235e38f;

VECTOR4 JointPosition(const COURT_ACTOR* actor, int32_t joint)
{
    VECTOR4 p;
    Math_MatrixGetTranslation(&actor->jointMatrices[joint], &p);
    p.w = 1.0f;
    return p;
}

// The count saturates at 127, so a foot planted for a long time cannot overflow it.
inline int32_t CountUp(int32_t count) { return count < FOOT_PLANT_FULL ? count + 1 : FOOT_PLANT_FULL; }

void TakeCurrent(FOOT_PLANT* feet, const VECTOR4& a, const VECTOR4& b)
{
    feet->referenceA = a;
    feet->referenceB = b;
}

// One foot's count in lean mode; a count that starts takes the current position as reference.
int32_t LeanCount(int32_t count, float driftSpeed, float height, VECTOR4* reference, const VECTOR4& current)
{
    // Starting needs both a slow and a low foot. With a frame of 1/60 s, a drift of 2 cm along the
    // heading is 120 cm/s: too fast to start a count, slow enough to keep one going.
    if (driftSpeed < kStillSpeed && height < kPlantHeight) {
        // The new reference equals the current position, so the frame that starts a count yields a
        // drift of zero and no root correction.
        if (count == 0) *reference = current;
        return CountUp(count);
    }
    // Reached by a foot that is too fast or too high to start. A count of 0 stays 0, and a running
    // one ends only above the release speed or the plant height.
    if (count == 0 || driftSpeed > kReleaseSpeed || height > kPlantHeight) return 0;
    return CountUp(count);
}

inline float Smoothstep(float g) { return g * g * (3.0f - 2.0f * g); }

}  // namespace

void Limb_SetTarget(MOTION_RECORD* record, int32_t index, const VECTOR4* position, float weight, int32_t flag)
{
    if (index < 0 || index >= LIMB_TARGET_COUNT) return;
    LIMB_TARGET& t = record->limbContacts[index];
    t.weight = weight;
    t.position = *position;
    t.flag = flag;
}

int32_t Limb_IsTargetActive(const MOTION_RECORD* record, int32_t index)
{
    if (index < 0 || index >= LIMB_TARGET_COUNT) return 0;
    return record->limbContacts[index].weight > 0.0f;
}

int32_t Limb_AnyTargetActive(const MOTION_RECORD* record)
{
    for (int32_t i = 0; i < LIMB_TARGET_COUNT; ++i)
        if (record->limbContacts[i].weight > 0.0f) return 1;
    return 0;
}

void Limb_ClearTargets(MOTION_RECORD* record)
{
    // Positions are left as they are, because a weight of 0 already makes a target inactive.
    for (LIMB_TARGET& t : record->limbContacts) {
        t.weight = 0.0f;
        t.flag = 0;
    }
}

void FootPlant_Update(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor->motion;
    FOOT_PLANT* feet = &m->feet;
    MOTION_RECORD* root = m;
    const VECTOR4 a = JointPosition(actor, ACTOR_JOINT_FOOT_A);
    const VECTOR4 b = JointPosition(actor, ACTOR_JOINT_FOOT_B);
    // Two feet with the same x and z stand for references that were not taken yet, as in a zeroed
    // record. Measuring drift against them would throw the root across the court, so this frame
    // only records the feet.
    if (feet->referenceA.x == feet->referenceB.x && feet->referenceA.z == feet->referenceB.z) {
        TakeCurrent(feet, a, b);
        feet->countA = feet->countB = 0;
        return;
    }
    const uint32_t animFlags = actor->instance != nullptr ? actor->instance->clipAttribute : 0;
    const bool driven = actor->control != nullptr && actor->control->controllerIndex != -1;
    // With a controller on the actor, planting runs only for clips that carry the plant flag.
    // Otherwise the references follow the feet each frame, so no stale drift is waiting when
    // planting starts again.
    if (driven && (animFlags & ANIM_FLAG_PLANT_FEET) == 0) {
        feet->countA = feet->countB = 0;
        TakeCurrent(feet, a, b);
        return;
    }
    // Drift is measured on the floor plane only; foot height matters just for the lean counts.
    VECTOR4 driftA = {a.x - feet->referenceA.x, 0.0f, a.z - feet->referenceA.z, 0.0f};
    VECTOR4 driftB = {b.x - feet->referenceB.x, 0.0f, b.z - feet->referenceB.z, 0.0f};
    const uint32_t lean = m->lean.flags;
    if ((lean & LEAN_ALLOWED) != 0 && (animFlags & ANIM_FLAG_PIVOT) != 0) {
        // The pivot foot is chosen once, by the turn direction, and gets the full count of 127.
        // The sum then stays at 127, so later frames keep the same foot even if the turn changes
        // sign, until a branch resets the counts.
        if (feet->countA + feet->countB < FOOT_PLANT_FULL) {
            const bool turningLeft = root != nullptr && root->turnThisFrame > 0;
            feet->countB = turningLeft ? FOOT_PLANT_FULL : 0;
            feet->countA = turningLeft ? 0 : FOOT_PLANT_FULL;
        }
        const VECTOR4& drift = feet->countB > feet->countA ? driftB : driftA;
        const float cx = kPivotHold * drift.x, cz = kPivotHold * drift.z;
        if (root != nullptr) {
            root->current.position.x += cx;
            root->current.position.z += cz;
            Actor_NotePlaceWritten();
        }
        // Both references move with the root. Without this the root's own shift would show up as
        // foot drift in the next frame.
        feet->referenceA.x += cx;
        feet->referenceA.z += cz;
        feet->referenceB.x += cx;
        feet->referenceB.z += cz;
        return;
    }
    if ((lean & (LEAN_FORWARD | LEAN_BACKWARD)) != 0) {
        // Only the part of the drift along the steering heading counts as speed in lean mode;
        // sideways sliding does not release a foot.
        const float fx = Math_SinAngle16(actor->moveState->steering.heading), fz = Math_CosAngle16(actor->moveState->steering.heading);
        float dt = TimerRoot_LastFrameTime();
        // Written as a negated test so that a NaN frame time is replaced as well.
        if (!(dt >= kMinFrameTime)) dt = kMinFrameTime;
        // The old references are copied because TakeCurrent overwrites the stored ones before the
        // drift of the held foot is worked out. LeanCount may also replace a copy when a count
        // starts.
        VECTOR4 oldA = feet->referenceA, oldB = feet->referenceB;
        const float speedA = std::fabs(driftA.x * fx + driftA.z * fz) / dt;
        const float speedB = std::fabs(driftB.x * fx + driftB.z * fz) / dt;
        feet->countA = LeanCount(feet->countA, speedA, a.y, &oldA, a);
        feet->countB = LeanCount(feet->countB, speedB, b.y, &oldB, b);
        TakeCurrent(feet, a, b);
        const bool aCounts = feet->countA > 0, bCounts = feet->countB > 0;
        if (!aCounts && !bCounts) return;
        bool holdA;
        if (aCounts && bCounts) {
            // With both feet counting, a forward lean holds the foot planted longer and a backward
            // lean the one planted more recently. Counts of 40 for A and 12 for B hold A forward
            // and B backward; a tie holds A forward and B backward.
            holdA = feet->countA < feet->countB;
            if ((lean & LEAN_FORWARD) != 0) holdA = !holdA;
        } else {
            holdA = aCounts;
        }
        const VECTOR4& current = holdA ? a : b;
        const VECTOR4& old = holdA ? oldA : oldB;
        // The sign is opposite to driftA and driftB: this vector points from the foot back to its
        // old reference, so FootPlant_Correct can add shares of it directly.
        const VECTOR4 drift = {old.x - current.x, 0.0f, old.z - current.z, 0.0f};
        if (root == nullptr) return;
        if (holdA)
            FootPlant_Correct(feet->countA, &feet->slideA, root, &feet->referenceA, &drift, &feet->referenceB);
        else
            FootPlant_Correct(feet->countB, &feet->slideB, root, &feet->referenceB, &drift, &feet->referenceA);
        return;
    }
    feet->countA = feet->countB = 0;
    TakeCurrent(feet, a, b);
}

void FootPlant_Correct(int32_t, FOOT_SLIDE* slide, MOTION_RECORD* root, VECTOR4* heldReference, const VECTOR4* drift,
                       VECTOR4* otherReference)
{
    // A quarter of the drift is stored as the allowed slide, once per slide record. For a drift of
    // 10 in x, storedX becomes 2.5, the root moves 4, the held reference moves 6.5 in total and
    // the other reference 4.
    const float ax = kSlideShare * drift->x, az = kSlideShare * drift->z;
    if (slide->state == 0) {
        slide->state = 1;
        slide->storedX = ax;
        slide->storedZ = az;
        heldReference->x += ax;
        heldReference->z += az;
    } else if (slide->state == 1 && slide->storedX == 0.0f && slide->storedZ == 0.0f) {
        slide->storedX = ax;
        slide->storedZ = az;
        heldReference->x += ax;
        heldReference->z += az;
    }
    const float bx = kRootShare * drift->x, bz = kRootShare * drift->z;
    root->current.position.x += bx;
    root->current.position.z += bz;
    Actor_NotePlaceWritten();
    heldReference->x += bx;
    heldReference->z += bz;
    otherReference->x += bx;
    otherReference->z += bz;
}

// Turns the root's position around the planted foot instead of around the root itself. It moves
// the position only; the facing is not written here.
void Foot_TurnPlanted(COURT_ACTOR* actor, ANGLE16 turn)
{
    MOTION_RECORD* m = actor->motion;
    MOTION_RECORD* root = m;
    const bool aCounts = m->feet.countA > 0, bCounts = m->feet.countB > 0;
    if ((!aCounts && !bCounts) || root == nullptr || actor->jointMatrices == nullptr) return;
    // With one foot planted, that foot is the pivot. With both planted, a turn of zero or more
    // uses foot A and a negative turn foot B.
    const bool pivotA = !bCounts || (aCounts && turn >= 0);
    const VECTOR4 foot = JointPosition(actor, pivotA ? ACTOR_JOINT_FOOT_A : ACTOR_JOINT_FOOT_B);
    const VECTOR4 rel = {foot.x - root->current.position.x, 0.0f, foot.z - root->current.position.z, 0.0f};
    VECTOR4 turned;
    Math_RotateAboutY(&turned, &rel, turn);
    // Subtracting the change of the offset keeps root plus turned offset equal to the old foot
    // position, which is what holds the foot still.
    root->current.position.x -= turned.x - rel.x;
    root->current.position.z -= turned.z - rel.z;
    Actor_NotePlaceWritten();
}

void RootMotion_SetTarget(COURT_ACTOR* actor, float x, float z)
{
    MOTION_RECORD* root = actor->motion;
    // Only the height is multiplied by the actor's scale; x and z are taken as court coordinates.
    root->rootTarget = VECTOR4{x, root->current.position.y * actor->scale, z, 1.0f};
}

int32_t RootMotion_StepEnvelope(MOTION_RECORD* record, ROOT_DELTA* delta)
{
    ROOT_ENVELOPE& e = record->envelope;
    // Both inputs are read first, since delta->x is overwritten before delta->z is computed from
    // the old x.
    const float x = delta->x, z = delta->z;
    delta->x = x * e.mix[0][0] + z * e.mix[0][1];
    delta->z = x * e.mix[1][0] + z * e.mix[1][1];
    e.time += delta->time;
    float extra = 0.0f;
    if (e.time >= e.start && e.time <= e.end) {
        float g;
        if (e.time < e.peak)
            g = e.peak > e.start ? (e.time - e.start) / (e.peak - e.start) : 1.0f;
        else
            g = e.end > e.peak ? (e.end - e.time) / (e.end - e.peak) : 1.0f;
        // The extra height rises to the peak and falls again. With start 0, peak 0.5 and end 1, a
        // time of 0.25 gives g = 0.5 and half the amplitude.
        extra = Smoothstep(Math_Clamp01(g)) * e.amplitude;
    }
    delta->y = delta->y * e.heightScale + extra;
    // This turn comes on top of the delta's own angle. An angle of 200 with angleScale 0.5 and
    // turnFactor 1 returns 100, and RootMotion_Step then turns by 300. An angleScale of 0 with a
    // turnFactor of 1 adds nothing.
    return Math_RoundToInt(e.angleScale * static_cast<float>(delta->angle) +
                           (e.turnFactor - 1.0f) * static_cast<float>(e.baseTurn));
}

void RootMotion_Step(COURT_ACTOR* actor, const ROOT_DELTA* delta)
{
    MOTION_RECORD* root = actor->motion;
    ROOT_DELTA d = *delta;
    // Scaling happens before the envelope, so the envelope's extra height is not multiplied by the
    // actor's scale.
    d.x *= actor->scale;
    d.y *= actor->scale;
    d.z *= actor->scale;
    const int32_t extraTurn = RootMotion_StepEnvelope(root, &d);
    root->current.position.x += d.x;
    root->current.position.z += d.z;
    // x and z accumulate, but the height is set outright: d.y is the root's height for this step,
    // not a change.
    root->current.position.y = d.y;
    root->current.position.w = 1.0f;
    Actor_NotePlaceWritten();
    root->current.facing += d.angle + extraTurn;
    if (extraTurn != 0 && actor->instance != nullptr)
        Anm_SetInstanceHeading(actor->instance, static_cast<ANGLE16>(actor->instance->heading) + extraTurn);
}

float RootMotion_EaseScale(float t, float amount, float t0, float t1, float t2)
{
    float g;
    if (t < t1)
        g = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    else
        g = t2 > t1 ? (t2 - t) / (t2 - t1) : 1.0f;
    const float ease = Smoothstep(Math_Clamp01(g));
    // Avoids dividing by zero, and also catches NaN. Inside the ease the result grows steeply
    // towards the ends: g = 0.5 doubles the amount, while g = 0.1 multiplies it by about 36.
    if (!(ease > 0.0f)) return amount;
    return amount / ease;
}

void RootMotion_ShiftSkeleton(COURT_ACTOR* actor, float dx, float dz)
{
    if (actor->jointMatrices != nullptr) {
        // Joints and root move by the same offset, so the pose relative to the root is unchanged.
        // An actor without joint matrices still has its root moved.
        MATRIX4* joints = Actor_WriteJoints(actor);
        for (int32_t j = 0; j < ACTOR_JOINT_COUNT; ++j) {
            joints[j].m[3][0] += dx;
            joints[j].m[3][2] += dz;
        }
    }
    MOTION_RECORD* root = actor->motion;
    root->current.position.x += dx;
    root->current.position.z += dz;
    Actor_NotePlaceWritten();
}

void RootMotion_PinFoot(COURT_ACTOR* actor, int32_t joint, int32_t limb, float weight)
{
    MOTION_RECORD* root = actor->motion;
    // k is the stretch beyond normal size. A foot 50 from the origin with a scale of 1.2 gets a
    // target at 60.
    const float k = root->stretchScale - 1.0f;
    const VECTOR4& o = root->stretchOrigin;
    const VECTOR4 p = JointPosition(actor, joint);
    VECTOR4 t;
    if (root->feetOnly) {
        // Only the part of the correction along the ground normal.
        const VECTOR4& n = root->groundNormal;
        const float along = k * ((p.x - o.x) * n.x + (p.y - o.y) * n.y + (p.z - o.z) * n.z);
        t = VECTOR4{p.x + along * n.x, p.y + along * n.y, p.z + along * n.z, 1.0f};
    } else {
        t = VECTOR4{p.x + k * (p.x - o.x), p.y, p.z + k * (p.z - o.z), 1.0f};
    }
    Limb_SetTarget(root, limb, &t, weight, 0);
}

void RootMotion_PinHand(COURT_ACTOR* actor, int32_t joint, int32_t limb, float weight)
{
    MOTION_RECORD* root = actor->motion;
    const float k = root->stretchScale - 1.0f;
    const VECTOR4& o = root->stretchOrigin;
    const VECTOR4 p = JointPosition(actor, joint);
    VECTOR4 t = {p.x + k * (p.x - o.x), p.y + k * (p.y - o.y), p.z + k * (p.z - o.z), 1.0f};
    const COURT_ACTOR* other = root->otherActor;
    if (other != nullptr && other->motion != nullptr) {
        const MOTION_RECORD* r = other->motion;
        const float ko = r->stretchScale - 1.0f;
        // The other actor's stretch is added too, measured from that actor's root position and not
        // from its stretch origin.
        t.x += ko * (p.x - r->current.position.x);
        t.y += ko * (p.y - r->current.position.y);
        t.z += ko * (p.z - r->current.position.z);
    }
    // Only a hand near the obstacle is pulled, the harder the nearer.
    const float d = root->obstacle != nullptr ? SphereSet_Distance(root->obstacle, &p) : kNoObstacle;
    // The weight falls linearly with distance: at half the clearance the hand gets half the ramp
    // weight. Without an obstacle the distance is huge, so the old target is switched off below.
    if (d < kHandClearance)
        Limb_SetTarget(root, limb, &t, weight * (1.0f - d / kHandClearance), 0);
    else
        root->limbContacts[limb].weight = 0.0f;
}

void RootMotion_PinLimbs(COURT_ACTOR* actor)
{
    MOTION_RECORD* root = actor->motion;
    const float s = root->stretchScale;
    // A scale of exactly 1 means no stretch, and targets already set are left alone.
    if (s == 1.0f) return;
    const VECTOR4& o = root->stretchOrigin;
    const float nx = o.x + (root->current.position.x - o.x) * s;
    const float nz = o.z + (root->current.position.z - o.z) * s;
    // The skeleton has to move before the limbs are pinned, because the pin methods read the joint
    // positions after the shift.
    RootMotion_ShiftSkeleton(actor, nx - root->current.position.x, nz - root->current.position.z);
    // The pins fade in over 0.2 seconds, so limbs do not snap when a stretch begins; 0.05 seconds
    // in, the weight is 0.25.
    const float g = Math_Clamp01((TimerRoot_Get()->time - root->stretchStart) / kPinRampTime);
    if (root->feetOnly && root->normalStale) {
        // Without a floor model the ground is level.
        root->groundNormal = VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
        root->normalStale = 0;
    }
    RootMotion_PinFoot(actor, ACTOR_JOINT_FOOT_B, LIMB_FOOT_B, g);
    RootMotion_PinFoot(actor, ACTOR_JOINT_FOOT_A, LIMB_FOOT_A, g);
    if (root->feetOnly) return;
    RootMotion_PinHand(actor, ACTOR_JOINT_HAND_0, LIMB_HAND_0, g);
    RootMotion_PinHand(actor, ACTOR_JOINT_HAND_1, LIMB_HAND_1, g);
}
