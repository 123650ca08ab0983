/*
 * Works out where the camera stands each frame and keeps that answer steady across shot changes.
 * The position stage turns the target into an eye by its current mode, runs the enabled
 * constraints over it and keeps eye and up in its own fields, where the setters, the animator and
 * the blend read them back. The animator adds a growing offset to the eye it is given. The blend
 * keeps copies of the old position and animator, runs them beside the new set-up and mixes both
 * results. Start a blend before setting up the new shot, since the copies are taken from the slot
 * at that moment.
 */
#include "common/code/camera/cameraposition.h"

#include <cmath>

#include "common/code/animation/gamemath.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameracurve.h"

namespace {

// As a channel's duration this is a time its clock does not reach in practice, so a cleared
// channel, once started, runs with no limit until a real duration is written.
constexpr float kLargest = 3.4028235e38f;
const VECTOR4 kZero = {0.0f, 0.0f, 0.0f, 0.0f};
const VECTOR4 kWorldUp = {0.0f, 1.0f, 0.0f, 0.0f};

// Looking down past this (degrees) the up vector tilts towards the horizontal; at the second it is
// horizontal.
constexpr float kTiltStart = 85.0f;
constexpr float kTiltEnd = 89.0f;

// The handheld presets of the modes: gameplay cameras sway, fixed and following ones stand still.
constexpr int32_t kHandheldGameplay = 0;

// Without a row there is no box: x, y and z stay as they are and only w is set.
void ClampIntoBox(VECTOR4* p, const CAMERA_POSITION_PRESET* row)
{
    if (row != nullptr) {
        p->x = Camera_Clamp(p->x, row->boxMin.x, row->boxMax.x);
        p->y = Camera_Clamp(p->y, row->boxMin.y, row->boxMax.y);
        p->z = Camera_Clamp(p->z, row->boxMin.z, row->boxMax.z);
    }
    p->w = 1.0f;
}

// Elements 0 to 2 are the minimum corner and 4 to 6 the maximum. Element 3 serves the callers as
// the end-of-list mark and is not tested here. A point exactly on a face counts as inside.
bool InBox(const float* box, const VECTOR4& p)
{
    return p.x >= box[0] && p.x <= box[4] && p.y >= box[1] && p.y <= box[5] && p.z >= box[2] && p.z <= box[6];
}

// Null when there is no slot or no focus subject, so callers test the result before asking for a
// heading.
COURT_ACTOR* FocusActor(const CAMERA_SLOT* slot)
{
    return slot != nullptr && slot->focus.subjectCount > 0 ? slot->focus.subjects[0].actor : nullptr;
}

}  // namespace

// ---- The position ----

void CAMERA_POSITION::End()
{
    if (mode == CAMERA_POSITION_GAMEPLAY) behaviour.Snap();
}

void CAMERA_POSITION::CopyFrom(CAMERA_SLOT* source) { CameraStage_CopyKeepingLinks(this, source->position); }

// The null focus makes the broadcast record take row 0's default point without running its
// placement rule. The eye itself stays at the origin until a setter or the first Apply copies the
// record into it.
void CAMERA_POSITION::Reset()
{
    follow.rate = 0.0f;
    follow.offset = kZero;
    follow.point = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    follow.rotate = 0;
    BroadcastRecord_Set(&broadcast, 0, nullptr);
    behaviour.Begin();
    mode = CAMERA_POSITION_BROADCAST;
    eye = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    up = kWorldUp;
    CameraPosition_ClearConstraints(this);
}

// Fixed mode falls to the default case and reuses the stored eye. Fixed and follow also leave the
// up vector as the previous mode set it; the other two replace it every frame.
void CAMERA_POSITION::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CAMERA_SLOT* slot = in->owner;
    switch (mode) {
    case CAMERA_POSITION_FOLLOW: {
        VECTOR4 v = follow.offset;
        COURT_ACTOR* actor = FocusActor(slot);
        // The stored offset is left unturned and a copy is rotated, so the heading is applied
        // afresh each frame and does not add up.
        if (follow.rotate && actor != nullptr) Math_RotateAboutY(&v, &v, Actor_GetHeading(actor));
        // The motion term leads or trails the target: with rate 0.5 and a target motion of 100
        // along x, the eye stands 50 further along x than target plus offset.
        VECTOR4 p = CameraVec_Add(CameraVec_Add(in->target, v), CameraVec_Scale(in->targetMotion, follow.rate));
        p.w = 1.0f;
        follow.point = p;
        eye = p;
        break;
    }
    case CAMERA_POSITION_GAMEPLAY:
        behaviour.Update(in, out, dt);
        eye = behaviour.output.eye;
        up = behaviour.output.up;
        break;
    case CAMERA_POSITION_BROADCAST:
        BroadcastRecord_Update(&broadcast, slot != nullptr ? &slot->focus : nullptr, dt);
        eye = broadcast.position;
        up = broadcast.up;
        break;
    default: break;
    }
    // Runs in array order on the stored eye, so a later constraint sees what an earlier one
    // produced.
    for (const CAMERA_MODIFIER& c : constraints) {
        if (c.enabled) CameraModifier_Apply(&c, &eye, &eye);
    }
    out->eye = eye;
}

// An invalid mode changes nothing, but a valid one clears the constraints even without a slot.
// Constraints for a new shot must therefore be added after this call.
void CameraPosition_SetMode(CAMERA_POSITION* position, int32_t mode, CAMERA_SLOT* slot)
{
    if (mode < CAMERA_POSITION_FIXED || mode > CAMERA_POSITION_BROADCAST) return;
    position->mode = mode;
    CameraPosition_ClearConstraints(position);
    if (slot == nullptr) return;
    if (mode == CAMERA_POSITION_FOLLOW) {
        // The camera stays where it is: the offset is taken from the current eye and focus.
        position->follow.offset = CameraVec_Sub(position->eye, slot->focus.point);
        // The difference of two points is a direction, so w is 0; Apply puts w back to 1 on the
        // finished eye.
        position->follow.offset.w = 0.0f;
        position->follow.rate = 0.0f;
        position->follow.rotate = 0;
    }
    switch (mode) {
    case CAMERA_POSITION_GAMEPLAY:
        slot->depthOfField.enabled = 0;
        CameraHandheld_SetPreset(&slot->handheld, kHandheldGameplay);
        break;
    case CAMERA_POSITION_BROADCAST:
        slot->depthOfField.enabled = 1;
        // The row's kind doubles as the handheld preset number, which is why the broadcast record
        // has to hold its new row before the mode is set.
        CameraHandheld_SetPreset(&slot->handheld, position->broadcast.row != nullptr ? position->broadcast.row->kind
                                                                                     : CAMERA_HANDHELD_STILL);
        break;
    default:
        slot->depthOfField.enabled = 1;
        CameraHandheld_SetPreset(&slot->handheld, CAMERA_HANDHELD_STILL);
        break;
    }
}

void CameraPosition_SetFixed(CAMERA_POSITION* position, const VECTOR4* point, CAMERA_SLOT* slot)
{
    CameraPosition_SetMode(position, CAMERA_POSITION_FIXED, slot);
    position->eye = *point;
    position->eye.w = 1.0f;
}

// The offset is written after SetMode because SetMode, given a slot, stores one measured from the
// current eye. The eye does not move until the next Apply. With a null slot the rotate flag keeps
// its earlier value.
void CameraPosition_SetFollow(CAMERA_POSITION* position, const VECTOR4* offset, CAMERA_SLOT* slot)
{
    CameraPosition_SetMode(position, CAMERA_POSITION_FOLLOW, slot);
    position->follow.rate = 0.0f;
    position->follow.offset = *offset;
}

// Eye and up are copied at once so that code reading the position before the next Apply, such as a
// blend start, does not get the previous mode's values.
void CameraPosition_SetGameplay(CAMERA_POSITION* position, int32_t cameraType, CAMERA_SLOT* slot)
{
    CameraPosition_SetMode(position, CAMERA_POSITION_GAMEPLAY, slot);
    CameraGameplay_SetType(&position->behaviour, cameraType);
    position->eye = position->behaviour.output.eye;
    position->up = position->behaviour.output.up;
}

void CameraPosition_SetBroadcast(CAMERA_POSITION* position, int32_t index, CAMERA_SLOT* slot)
{
    // Tested before anything is written, so a bad index leaves the current mode, record and
    // constraints untouched.
    if (index < 0 || index >= CAMERA_POSITION_COUNT) return;
    // The record first, so that the handheld preset follows the new position's kind.
    BroadcastRecord_Set(&position->broadcast, index, slot != nullptr ? &slot->focus : nullptr);
    CameraPosition_SetMode(position, CAMERA_POSITION_BROADCAST, slot);
    position->eye = position->broadcast.position;
    position->up = position->broadcast.up;
}

void CameraPosition_AddConstraint(CAMERA_POSITION* position, int32_t componentA, float lowA, float highA,
                                  int32_t outputComponent, float a, float b)
{
    for (CAMERA_MODIFIER& c : position->constraints) {
        if (c.enabled) continue;
        // The whole entry is reset first so that fields not set below carry nothing over from an
        // earlier constraint.
        c = CAMERA_MODIFIER{};
        c.enabled = 1;
        c.operation = 0;
        c.componentA = componentA;
        c.lowA = lowA;
        c.highA = highA;
        c.outputComponent = outputComponent;
        c.curve[0] = a;
        c.curve[1] = (b - a) * 0.5f;
        c.curve[2] = b;
        return;
    }
}

void CameraPosition_ClearConstraints(CAMERA_POSITION* position)
{
    for (CAMERA_MODIFIER& c : position->constraints) c = CAMERA_MODIFIER{};
}

// Only fixed mode changes the eye immediately. The follow offset and the broadcast position reach
// it on the next Apply.
void CameraPosition_SetPoint(CAMERA_POSITION* position, const VECTOR4* point)
{
    switch (position->mode) {
    case CAMERA_POSITION_FIXED:
        position->eye = *point;
        position->eye.w = 1.0f;
        break;
    case CAMERA_POSITION_FOLLOW:
        position->follow.offset = *point;
        position->follow.rate = 0.0f;
        break;
    case CAMERA_POSITION_BROADCAST: BroadcastRecord_SetPosition(&position->broadcast, point); break;
    default: break;
    }
}

// The turn uses the heading at the time of the call. A follow offset set this way does not keep
// turning with the actor unless the rotate flag is also set.
void CameraPosition_SetPointBySubject(CAMERA_POSITION* position, const VECTOR4* point, CAMERA_SLOT* slot)
{
    VECTOR4 p = *point;
    COURT_ACTOR* actor = FocusActor(slot);
    if (actor != nullptr) Math_RotateAboutY(&p, &p, Actor_GetHeading(actor));
    CameraPosition_SetPoint(position, &p);
}

// ---- Broadcast positions ----

void CameraPosition_SubjectOf(const CAMERA_FOCUS* focus, CAMERA_POSITION_SUBJECT* out)
{
    out->point = focus->point;
    out->velocity = focus->motion;
    out->actor = focus->subjectCount > 0 ? focus->subjects[0].actor : nullptr;
}

// The default point goes in first, so the record has a usable position when there is no focus to
// place against. An unknown index gives a null row and the origin.
void BroadcastRecord_Set(CAMERA_BROADCAST_RECORD* record, int32_t index, const CAMERA_FOCUS* focus)
{
    record->index = index;
    record->row = CameraPosition_GetPreset(index);
    record->up = kWorldUp;
    const CAMERA_POSITION_PRESET* row = record->row;
    record->position = row != nullptr ? row->defaultPoint : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    record->position.w = 1.0f;
    if (focus == nullptr || row == nullptr) return;
    if (row->placement != nullptr) {
        CAMERA_POSITION_SUBJECT subject;
        CameraPosition_SubjectOf(focus, &subject);
        row->placement(&record->position, row, &subject);
    }
    // A step of zero time holds the placed point in the row's box and works out the up vector, so
    // the record is complete before its first frame.
    BroadcastRecord_Update(record, focus, 0.0f);
}

void BroadcastRecord_SetPosition(CAMERA_BROADCAST_RECORD* record, const VECTOR4* point)
{
    record->position = *point;
    ClampIntoBox(&record->position, record->row);
}

// The order matters: the mover runs first, the box then limits its result, and the tilt is
// measured from the limited position. Without a focus the up vector stays vertical.
void BroadcastRecord_Update(CAMERA_BROADCAST_RECORD* record, const CAMERA_FOCUS* focus, float dt)
{
    const CAMERA_POSITION_PRESET* row = record->row;
    if (row != nullptr && row->perFrame != nullptr) row->perFrame(&record->position, focus, dt);
    ClampIntoBox(&record->position, row);
    record->up = kWorldUp;
    if (focus == nullptr) return;
    // How steeply the camera looks down on its subject.
    const float e = Math_AngleToDegrees(Math_Elevation(&focus->point, &record->position));
    // Written as a negation so that an elevation that is not a number also returns here with the
    // vertical up vector.
    if (!(e > kTiltStart)) return;
    const VECTOR4& p = record->position;
    VECTOR4 axis;
    // The side is judged from the world origin, not from the subject, and a tie goes to z. A
    // camera at x 300, z -1200 gets the axis (0, 0, -1); one at x 800, z -300 gets (1, 0, 0).
    if (std::fabs(p.z) >= std::fabs(p.x)) {
        axis = p.z < 0.0f ? VECTOR4{0.0f, 0.0f, -1.0f, 0.0f} : VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
    } else {
        axis = p.x < 0.0f ? VECTOR4{-1.0f, 0.0f, 0.0f, 0.0f} : VECTOR4{1.0f, 0.0f, 0.0f, 0.0f};
    }
    // The factor 0.25 is one over the 4 degrees between start and end, so it must change with
    // them. At 87 degrees t is 0.5, and from 89 on it is 1. Near straight down the view runs along
    // the vertical, which could then no longer fix the camera's roll.
    const float t = (Camera_Clamp(e, kTiltStart, kTiltEnd) - kTiltStart) * 0.25f;
    record->up = CameraVec_Lerp(kWorldUp, axis, t);
}

int32_t CameraPosition_IsEnabledByDefault(int32_t number)
{
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(number);
    return row != nullptr ? row->enabledByDefault : 0;
}

// The rule is called before the null test on the subject, so every availability function must cope
// with a null subject.
int32_t CameraPosition_IsAvailable(int32_t number, const CAMERA_POSITION_SUBJECT* subject)
{
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(number);
    if (row == nullptr) return 0;
    if (row->availability != nullptr && row->availability(subject) == 0) return 0;
    if (subject == nullptr) return 1;
    // An empty required list sets no condition. Otherwise the point has to lie in at least one of
    // its boxes.
    if (row->required[0][3] != 0.0f) {
        bool inside = false;
        for (const float* box : row->required) {
            if (box[3] == 0.0f) break;
            if (InBox(box, subject->point)) {
                inside = true;
                break;
            }
        }
        if (!inside) return 0;
    }
    // One hit is enough to refuse, so exclusion wins where it overlaps a required box.
    for (const float* box : row->exclusion) {
        if (box[3] == 0.0f) break;
        if (InBox(box, subject->point)) return 0;
    }
    return 1;
}

// An unknown number gives 0, which lies outside the kinds 1 to 6 that rows use.
int32_t CameraPosition_GetKind(int32_t number)
{
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(number);
    return row != nullptr ? row->kind : 0;
}

uint32_t CameraPosition_GetNameText(int32_t number)
{
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(number);
    return row != nullptr ? row->nameText : 0;
}

uint32_t CameraPosition_GetSecondText(int32_t number)
{
    const CAMERA_POSITION_PRESET* row = CameraPosition_GetPreset(number);
    return row != nullptr ? row->secondText : 0;
}

// ---- Animator ----

static void ClearPositionChannel(POSITION_ANIMATOR_CHANNEL* c)
{
    c->active = 0;
    c->vector = kZero;
    c->time = 0.0f;
    c->duration = kLargest;
}

// Clears the offset gathered so far along with the channels, but leaves minimumDistance as it was.
void CAMERA_POSITION_ANIMATOR::Begin()
{
    active = 0;
    currentChannel = 0;
    for (POSITION_ANIMATOR_CHANNEL& c : channels) ClearPositionChannel(&c);
    accumulated = kZero;
}

void CAMERA_POSITION_ANIMATOR::End()
{
    for (POSITION_ANIMATOR_CHANNEL& c : channels) {
        // A channel that is started but has not yet advanced still has time 0 and survives, so a
        // move prepared for the coming shot is not lost when the old one ends.
        if (c.time > 0.0f) ClearPositionChannel(&c);
    }
    accumulated = kZero;
}

void CAMERA_POSITION_ANIMATOR::CopyFrom(CAMERA_SLOT* source)
{
    CameraStage_CopyKeepingLinks(this, source->positionAnimator);
    // Copied moves run their full duration again, and with time 0 they also count as not yet run
    // in End.
    for (POSITION_ANIMATOR_CHANNEL& c : channels) c.time = 0.0f;
}

// The duration is not touched, so the channel's earlier one still applies. Since the channel also
// becomes the current one, the caller can set a new duration through GetChannel straight
// afterwards. The accumulated offset is kept too.
static void StartPositionChannel(CAMERA_POSITION_ANIMATOR* animator, int32_t channel, const VECTOR4& vector)
{
    animator->currentChannel = channel;
    POSITION_ANIMATOR_CHANNEL* c = &animator->channels[channel];
    c->vector = vector;
    c->active = 1;
    c->time = 0.0f;
}

void CameraPositionAnimator_StartVelocity(CAMERA_POSITION_ANIMATOR* animator, float x, float y, float z)
{
    StartPositionChannel(animator, 0, VECTOR4{x, y, z, 0.0f});
}

void CameraPositionAnimator_StartOrbit(CAMERA_POSITION_ANIMATOR* animator, float yawSpeed, float radiusSpeed,
                                       float heightSpeed)
{
    StartPositionChannel(animator, 1, VECTOR4{yawSpeed, radiusSpeed, heightSpeed, 0.0f});
}

void CameraPositionAnimator_SelectChannel(CAMERA_POSITION_ANIMATOR* animator, int32_t channel)
{
    if (channel >= 0 && channel < CAMERA_POSITION_ANIMATOR_CHANNELS) animator->currentChannel = channel;
}

POSITION_ANIMATOR_CHANNEL* CameraPositionAnimator_GetChannel(CAMERA_POSITION_ANIMATOR* animator)
{
    return &animator->channels[animator->currentChannel];
}

void CAMERA_POSITION_ANIMATOR::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    for (const POSITION_ANIMATOR_CHANNEL& c : channels) {
        // The flag latches: it stays set after the last channel stops, so the accumulated offset
        // is still added to the eye until Begin clears it.
        if (c.active) active = 1;
    }
    if (!active) return;
    CAMERA_SLOT* slot = in->owner;
    const VECTOR4 moved = CameraVec_Add(in->eye, accumulated);
    const float d0 = CameraVec_Distance(in->target, moved);
    VECTOR4 side = kZero, camUp = kZero, forward = kZero;
    // Without a slot the axes stay zero, so channels 2 to 7 move nothing while 0 and 1 still work.
    if (slot != nullptr) Camera_GetAxes(&in->target, &moved, &slot->position.up, &side, &camUp, &forward);
    VECTOR4 move = kZero;
    for (int32_t i = 0; i < CAMERA_POSITION_ANIMATOR_CHANNELS; ++i) {
        POSITION_ANIMATOR_CHANNEL& c = channels[i];
        if (!c.active) continue;
        // Tested before the clock advances, and the last step is not shortened. With duration 1
        // and dt 0.4 the channel moves at times 0, 0.4 and 0.8, which is 1.2 seconds of movement,
        // and switches off on the fourth frame.
        if (c.time >= c.duration) {
            c.active = 0;
            continue;
        }
        c.time += dt;
        const float k = dt * c.vector.x;
        switch (i) {
        case 0: move = CameraVec_Add(move, CameraVec_Scale(c.vector, dt)); break;
        case 1: {
            // The orbit turns the eye about the target on the ground, widens and raises it.
            const float r = Math_Sqrt(Math_DistSqXZ(&in->target, &moved));
            // Angle 0 points along +z, matching the sine on x and cosine on z below. With the
            // target at the origin, the eye at (0, 200, 500), yaw 90, radius speed 100 and dt 0.5,
            // the angle becomes 45 degrees and the radius 550, so x and z are both about 389.
            const ANGLE16 h = Math_AngleToPointXZ(&in->target, &moved) + Math_DegreesToAngle(c.vector.x * dt);
            const float radius = r + c.vector.y * dt;
            const VECTOR4 orbit = {in->target.x + Math_SinAngle16(h) * radius,
                                   in->target.y + (moved.y - in->target.y) + c.vector.z * dt,
                                   in->target.z + Math_CosAngle16(h) * radius, moved.w};
            // Only the difference from the common starting point is added, so the orbit can be
            // summed with the other channels running in the same frame.
            move = CameraVec_Add(move, CameraVec_Sub(orbit, moved));
            break;
        }
        case 2: move = CameraVec_Add(move, CameraVec_Scale(forward, k)); break;
        case 3: move = CameraVec_Sub(move, CameraVec_Scale(forward, k)); break;
        case 4: move = CameraVec_Sub(move, CameraVec_Scale(side, k)); break;
        case 5: move = CameraVec_Add(move, CameraVec_Scale(side, k)); break;
        case 6: move = CameraVec_Add(move, CameraVec_Scale(camUp, k)); break;
        default: move = CameraVec_Sub(move, CameraVec_Scale(camUp, k)); break;
        }
    }
    const VECTOR4 e = CameraVec_Add(moved, move);
    const float d1 = CameraVec_Distance(in->target, e);
    // Both conditions are needed: a camera already inside the minimum may still back away. With a
    // minimum of 200, going from 150 to 160 is allowed and going from 220 to 190 is refused.
    if (d1 < d0 && d1 < minimumDistance) {
        out->eye = in->eye;
        return;
    }
    // Reached only by accepted moves, so a refused step leaves no trace in the offset.
    accumulated = CameraVec_Add(accumulated, move);
    out->eye = e;
}

// ---- Blend ----

void CAMERA_POSITION_BLEND::Begin()
{
    active = 0;
    elapsed = 0.0f;
    curve = CAMERA_CURVE_SMOOTH;
    duration = 0.0f;
}

void CAMERA_POSITION_BLEND::Reset()
{
    sourcePosition.Reset();
    sourceAnimator.Reset();
    Begin();
}

void CameraPositionBlend_Start(CAMERA_POSITION_BLEND* blend, CAMERA_SLOT* slot, int32_t curve, float duration)
{
    // A running blend keeps its sources; a second start would otherwise replace them halfway
    // through the mix.
    if (blend->active) return;
    blend->elapsed = 0.0f;
    blend->curve = curve;
    blend->duration = Camera_CleanTime(duration);
    blend->active = 1;
    CameraStage_CopyKeepingLinks(&blend->sourcePosition, slot->position);
    CameraStage_CopyKeepingLinks(&blend->sourceAnimator, slot->positionAnimator);
    blend->previousEye = slot->position.eye;
}

// The old set-up is run live rather than frozen, so a following source goes on following while it
// fades out. The incoming state is the new shot: weight 0 gives the old one and 1 the new.
void CAMERA_POSITION_BLEND::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!active || in->owner == nullptr) return;
    const CAMERA_STATE next = CameraStage_RunChain(in->owner->position.lastInput, {&sourcePosition, &sourceAnimator}, dt);
    // Time advances before the fraction is taken, so the first blended frame is already dt into
    // the fade.
    elapsed += dt;
    const float t = Camera_BlendFraction(elapsed, duration);
    const float w = Camera_BlendCurve(curve, t);
    out->target = CameraVec_Lerp(next.target, in->target, w);
    out->eye = CameraVec_Lerp(next.eye, in->eye, w);
    // From 30 to 50 at weight 0.25 this gives 35. The weight is held to 0 to 1 so the focal length
    // cannot pass either end.
    out->focalLength = next.focalLength + Camera_Clamp(w, 0.0f, 1.0f) * (in->focalLength - next.focalLength);
    previousEye = out->eye;
    // This frame's result is already written. From the next one the stage returns early, and a new
    // blend can start.
    if (t >= 1.0f) Begin();
}
