/*
 * Works out the point a camera looks at and how that point moves. Each subject resolves to a game
 * actor or a bare point, averages its weighted reference points, then adds its offset and
 * look-ahead; the focus takes the first subject's point, adds its own offset and lead, and smooths
 * it with a spring. The stabiliser then holds small movements or hurries the spring on. It reads
 * and writes the slot's focus spring directly, so it has to run after the focus in the same frame.
 * The animator adds a drift that builds up over time, and the blend runs copies of the old three
 * stages beside the new ones and crosses from one target to the other.
 */
#include "common/code/camera/camerafocus.h"

#include <cmath>

#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameracurve.h"

namespace {

// The largest finite float; as a channel's duration it means a channel without a practical end.
constexpr float kLargest = 3.4028235e38f;
constexpr float kSpringStiffness = 32.0f;
constexpr float kSpringDamping = 14.0f;
constexpr float kInitFrameScale = 15.24f;

// Vertical limiter: how fast the target may climb, from a standing to a running subject.
constexpr float kClimbStanding = 304.8f;
constexpr float kClimbDrop = 274.32f;
constexpr float kClimbSpeed = 121.92f;

// Stabiliser: below this focus spring speed (cm/s) a dead zone may engage.
constexpr float kHoldSpeed = 25.0f;
// Vertical offsets are multiplied by this before they are compared with fractions of the frame
// width, so the same fraction allows less movement up and down than sideways.
constexpr float kUpScale = 1.5f;

//   scale     stiff  damp   lead   {id, weight, offset, half-width, half-height} x 3
constexpr CAMERA_FRAMING_PRESET kFramingPresets[CAMERA_FRAMING_PRESETS] = {
    {0.0f, 32.0f, 14.0f, 0.0f, {}},
    {1.524f, 144.0f, 30.0f, 0.1f, {{0, 1.0f, {0.0f, 1.0f, 5.0f, 0.0f}, 30.48f, 18.288f}}},
    {1.524f, 60.0f, 16.0f, 0.24f, {{0, 1.0f, {0.0f, -2.0f, 5.0f, 0.0f}, 42.672f, 42.672f}}},
    {2.4384f, 32.0f, 12.0f, 0.27f,
     {{0, 0.85f, {0.0f, 0.0f, 5.0f, 0.0f}, 42.672f, 42.672f}, {1, 0.15f, {0.0f, 5.0f, 10.0f, 0.0f}, 76.2f, 6.096f}}},
    {3.048f, 32.0f, 12.0f, 0.28f,
     {{0, 0.6f, {0.0f, 0.0f, 5.0f, 0.0f}, 82.296f, 82.296f}, {1, 0.4f, {0.0f, 0.0f, 10.0f, 0.0f}, 70.104f, 15.24f}}},
    {4.8768f, 32.0f, 12.0f, 0.3f, {{1, 1.0f, {0.0f, 5.0f, 10.0f, 0.0f}, 167.64f, 137.16f}}},
    {18.288f, 32.0f, 12.0f, 0.3f, {{2, 1.0f, {0.0f, -5.0f, 5.0f, 0.0f}, 249.936f, 198.12f}}},
    {24.384f, 32.0f, 12.0f, 0.3f, {{2, 1.0f, {0.0f, 0.0f, 10.0f, 0.0f}, 487.68f, 396.24f}}},
};

const VECTOR4 kZero = {0.0f, 0.0f, 0.0f, 0.0f};
// Points carry w 1, offsets and motions w 0. Sums of scaled vectors can disturb w, which is why
// the code below sets it back to 1 on finished points.
const VECTOR4 kOrigin = {0.0f, 0.0f, 0.0f, 1.0f};

// z of an offset turns with the direction of play the broadcast cameras frame by.
VECTOR4 WithPlayDirection(VECTOR4 v)
{
    if (v.z != 0.0f) v.z *= static_cast<float>(CameraGame_PlayDirection());
    return v;
}

// Leaves the full weight on point 0, so a subject that gets no framing preset still follows one
// point of its actor.
void ClearReferencePoints(FOCUS_SUBJECT* subject)
{
    for (FOCUS_SUBJECT_POINT& p : subject->points) {
        p.id = 0;
        p.offset = kZero;
        p.weight = 0.0f;
    }
    subject->points[0].weight = 1.0f;
}

float SpringSpeed(const VECTOR_SPRING& s)
{
    return Math_Sqrt(s.velocity[0] * s.velocity[0] + s.velocity[1] * s.velocity[1] + s.velocity[2] * s.velocity[2] +
                     s.velocity[3] * s.velocity[3]);
}

void SetSpringTarget(VECTOR_SPRING* s, const VECTOR4& p)
{
    s->target[0] = p.x;
    s->target[1] = p.y;
    s->target[2] = p.z;
    s->target[3] = p.w;
}

// Moves the spring to p at rest. Target and position agree and the velocity is zero, so nothing of
// the earlier motion carries over a cut.
void PlaceSpring(VECTOR_SPRING* s, const VECTOR4& p)
{
    SetSpringTarget(s, p);
    for (int32_t i = 0; i < 4; ++i) {
        s->position[i] = s->target[i];
        s->velocity[i] = 0.0f;
    }
}

VECTOR4 SpringPosition(const VECTOR_SPRING& s) { return {s.position[0], s.position[1], s.position[2], s.position[3]}; }

// Has to run before the slot's focus is changed: it copies the three live stages as they stand,
// and those copies are what the blend moves away from.
void StartFocusBlend(CAMERA_FOCUS_BLEND* blend, CAMERA_SLOT* slot, int32_t curve, float duration)
{
    blend->elapsed = 0.0f;
    blend->curve = curve;
    blend->duration = Camera_CleanTime(duration);
    blend->active = 1;
    CameraStage_CopyKeepingLinks(&blend->sourceFocus, slot->focus);
    CameraStage_CopyKeepingLinks(&blend->sourceStabilizer, slot->focusStabilizer);
    CameraStage_CopyKeepingLinks(&blend->sourceAnimator, slot->focusAnimator);
}

// Runs after the new focus is in place. The stabiliser and animator restart, so a hold or drift
// belonging to the old focus stays with the copies and does not act on the new one.
void FinishFocusBlendStart(CAMERA_FOCUS_BLEND* blend, CAMERA_SLOT* slot)
{
    slot->focusStabilizer.Begin();
    slot->focusAnimator.Begin();
    blend->previousTarget = slot->focus.point;
}

}  // namespace

// Null outside the table. Row 0 is returned here, though the two functions that put presets on a
// focus refuse it.
const CAMERA_FRAMING_PRESET* CameraFraming_GetPreset(int32_t row)
{
    if (row < 0 || row >= CAMERA_FRAMING_PRESETS) return nullptr;
    return &kFramingPresets[row];
}

// ---- Subjects ----

void FocusSubject_Init(FOCUS_SUBJECT* subject)
{
    subject->code = CAMERA_SUBJECT_NONE;
    subject->actor = nullptr;
    ClearReferencePoints(subject);
    subject->offset = kZero;
    subject->lookAhead = 0.0f;
    subject->frameScale = kInitFrameScale;
    subject->point = kOrigin;
    subject->motion = kZero;
}

// Looks the actor up at once and drops the reference points and offset. A framing preset or
// subject offset therefore has to be set after the code, not before it; look-ahead and frame scale
// are kept.
void FocusSubject_SetCode(FOCUS_SUBJECT* subject, int32_t code)
{
    subject->code = code;
    subject->actor = CameraGame_SubjectActor(subject, code);
    ClearReferencePoints(subject);
    subject->offset = kZero;
}

// The world position of one reference point. Without an actor, or with an index outside 0 to 2, it
// falls back to the subject's own point.
void FocusSubject_GetReferencePoint(const FOCUS_SUBJECT* subject, int32_t i, VECTOR4* out)
{
    if (subject->actor == nullptr || i < 0 || i > 2) {
        *out = subject->point;
        return;
    }
    const FOCUS_SUBJECT_POINT& ref = subject->points[i];
    VECTOR4 p;
    Actor_GetPoint(subject->actor, ref.id, &p);
    if (ref.offset.x != 0.0f || ref.offset.y != 0.0f || ref.offset.z != 0.0f) {
        const float s = Actor_GetScale(subject->actor);
        const VECTOR4 axes[3] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
        const float k[3] = {ref.offset.x, ref.offset.y, ref.offset.z};
        // The offset is measured along the axes of that point of the actor and grows with the
        // actor's scale: {0, 5, 10} at scale 1.1 moves the point 5.5 along its y axis and 11 along
        // its z axis. The axis vectors have w 0 because they are directions.
        for (int32_t a = 0; a < 3; ++a) {
            if (k[a] == 0.0f) continue;
            VECTOR4 axis;
            Actor_TransformPoint(subject->actor, ref.id, &axes[a], &axis);
            p = CameraVec_Add(p, CameraVec_Scale(axis, k[a] * s));
        }
    }
    p.w = 1.0f;
    *out = p;
}

// Fills point and motion for subjects that have no actor. With an actor it returns early and
// leaves both to the weighted average in FocusSubject_Update.
void FocusSubject_ResolvePoint(FOCUS_SUBJECT* subject, CAMERA_SLOT* slot)
{
    // An actor that could not be found earlier is looked up again on each update; once found, the
    // pointer is kept until the code is set again.
    if (subject->actor == nullptr) subject->actor = CameraGame_SubjectActor(subject, subject->code);
    if (subject->actor != nullptr) return;
    // Cleared on each pass and raised again below for the gameplay subject, so the flag does not
    // outlast the mode that needs it. Subjects with an actor never get this far, which is why
    // setting or adding a subject clears it too.
    if (slot != nullptr) slot->focus.unsmoothed = 0;
    switch (subject->code) {
    case CAMERA_SUBJECT_NONE:
        subject->point = kZero;
        subject->motion = kZero;
        break;
    case CAMERA_SUBJECT_FIXED_POINT: break;
    case CAMERA_SUBJECT_GAMEPLAY:
        // The gameplay behaviour's own target; while the position runs that behaviour the focus
        // follows it unsmoothed, and the dead zone has nothing to hold.
        if (slot != nullptr) {
            slot->position.behaviour.GetFollowPoint(&subject->point, &subject->motion);
            if (slot->position.mode == CAMERA_POSITION_GAMEPLAY) slot->focus.unsmoothed = 1;
            slot->focusStabilizer.active = 0;
        }
        break;
    default:
        CameraGame_SubjectPoint(subject, subject->code, &subject->point.x);
        CameraGame_SubjectPointVelocity(subject, subject->code, &subject->motion.x);
        break;
    }
    subject->point.w = 1.0f;
}

// One frame of a subject: resolve, average, offset, look-ahead, then the height limit. The limit
// comes last, so it also covers height changes caused by the offset and the look-ahead.
void FocusSubject_Update(FOCUS_SUBJECT* subject, CAMERA_SLOT* slot, float dt)
{
    // Taken before the resolve, which overwrites the point in place; the height limiter needs last
    // frame's result.
    const VECTOR4 previous = subject->point;
    FocusSubject_ResolvePoint(subject, slot);
    if (subject->actor != nullptr) {
        float w[3];
        float sum = 0.0f;
        for (int32_t i = 0; i < 3; ++i) {
            w[i] = subject->points[i].weight;
            sum += w[i];
        }
        // Weights need not add up to 1: 2 and 1 become 2/3 and 1/3. If they sum to zero, point 0
        // is given the full weight, which also avoids dividing by zero.
        if (sum == 0.0f) {
            w[0] = 1.0f;
        } else {
            for (float& x : w) x /= sum;
        }
        VECTOR4 point = kZero;
        VECTOR4 motion = kZero;
        for (int32_t i = 0; i < 3; ++i) {
            if (w[i] == 0.0f) continue;
            VECTOR4 p;
            FocusSubject_GetReferencePoint(subject, i, &p);
            VECTOR4 v;
            Actor_GetVelocity(subject->actor, &v);
            point = CameraVec_Add(point, CameraVec_Scale(p, w[i]));
            motion = CameraVec_Add(motion, CameraVec_Scale(v, w[i]));
        }
        subject->point = point;
        subject->motion = motion;
    }
    subject->point = CameraVec_Add(subject->point, WithPlayDirection(subject->offset));
    subject->point.w = 1.0f;
    // Look-ahead is a time: the point moves to where the present motion would carry it in that
    // many seconds.
    subject->point = CameraVec_Add(subject->point, CameraVec_Scale(subject->motion, subject->lookAhead));

    // The vertical limiter: small height changes of an actor are held, larger ones let through at
    // a rate that falls as the subject runs faster. Not while a zoom or lens blend changes the
    // frame under the gameplay camera's lens.
    if (subject->actor == nullptr || !(dt > 0.0f) || slot == nullptr) return;
    // The limiter steps aside only when the lens is in a mode other than gameplay and either a
    // lens blend is running or the lens animator is active at a speed of 2 or more.
    const bool lensMoving = slot->lens.mode != CAMERA_LENS_GAMEPLAY &&
                            ((slot->lensAnimator.active && slot->lensAnimator.speed >= 2.0f) || slot->lensBlend.active);
    const float g = subject->frameScale;
    if (lensMoving || !(g > 0.0f)) return;
    const float speed = Math_Vec4Length(&subject->motion);
    // A standing subject may change height at 304.8 a second; from a speed of 121.92 upwards the
    // rate stays at 30.48.
    const float allowed = kClimbStanding - kClimbDrop * Math_MinFloat(speed, kClimbSpeed) / kClimbSpeed;
    const float change = std::fabs(subject->point.y - previous.y);
    // Clamping the change to between g and 4g makes the rate run from none to full. With g =
    // 1.524, a change of 1.524 or less gives a step of 0 and the height is held. A change of 3.81
    // is halfway, so a standing subject at 60 frames a second moves at most 0.5 * 304.8 / 60 =
    // 2.54 this frame; 6.096 or more gets the full rate.
    const float c = Math_MinFloat(Math_MaxFloat(change, g), 4.0f * g);
    const float step = (c - g) * allowed / (3.0f * g) * dt;
    subject->point.y = Camera_Clamp(subject->point.y, previous.y - step, previous.y + step);
}

COURT_ACTOR* CameraSubject_ActorFor(const void* context, int32_t code) { return CameraGame_SubjectActor(context, code); }

COURT_ACTOR* CameraSubject_PartnerFor(COURT_ACTOR* actor, int32_t which) { return CameraGame_SubjectPartner(actor, which); }

// A code without an actor gives heading 0, which the caller cannot tell from a real heading of 0.
void CameraSubject_HeadingFor(const void* context, int32_t code, ANGLE16* out)
{
    COURT_ACTOR* actor = CameraGame_SubjectActor(context, code);
    *out = actor != nullptr ? Actor_GetHeading(actor) : 0;
}

// ---- The focus ----

void CAMERA_FOCUS::End() { snap = 1; }

void CAMERA_FOCUS::CopyFrom(CAMERA_SLOT* source) { CameraStage_CopyKeepingLinks(this, source->focus); }

void CAMERA_FOCUS::Reset() { CameraFocus_Reset(this); }

// Back to one empty subject, no framing lead and the default spring. Any framing preset is lost,
// so it has to be applied again afterwards.
void CameraFocus_Reset(CAMERA_FOCUS* focus)
{
    focus->subjectCount = 1;
    for (FOCUS_SUBJECT& s : focus->subjects) FocusSubject_Init(&s);
    focus->offset = kZero;
    focus->lead = 0.0f;
    focus->disabled = 0;
    focus->unsmoothed = 0;
    focus->snap = 1;
    focus->point = kOrigin;
    focus->motion = kZero;
    Spring_Init(&focus->spring, &focus->point.x, kSpringStiffness, kSpringDamping);
}

// A disabled focus still writes its last point and motion, so the target freezes where it was.
void CAMERA_FOCUS::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CameraFocus_Update(this, in->owner, dt);
    out->target = point;
    out->targetMotion = motion;
}

void CameraFocus_Update(CAMERA_FOCUS* focus, CAMERA_SLOT* slot, float dt)
{
    if (focus->disabled) return;
    // With a zero step the height limiter returns early, so a cut lands at the subject's real
    // height instead of climbing there from the old shot.
    if (focus->snap) dt = 0.0f;
    for (int32_t i = 0; i < focus->subjectCount && i < CAMERA_FOCUS_SUBJECTS; ++i) {
        FocusSubject_Update(&focus->subjects[i], slot, dt);
    }
    focus->point = focus->subjects[0].point;
    focus->motion = focus->subjects[0].motion;
    focus->point = CameraVec_Add(focus->point, WithPlayDirection(focus->offset));
    if (focus->snap) {
        // The spring is placed before the lead is added, and the motion is zeroed so that the lead
        // adds nothing on this frame. The shot starts at rest on the subject.
        PlaceSpring(&focus->spring, focus->point);
        focus->motion = kZero;
        focus->snap = 0;
    }
    focus->point = CameraVec_Add(focus->point, CameraVec_Scale(focus->motion, focus->lead));
    if (!focus->unsmoothed) {
        SetSpringTarget(&focus->spring, focus->point);
        Spring_Step(&focus->spring, dt);
        // The ball alone moves fast: its spring takes a second step to keep up.
        if (focus->subjects[0].code == CAMERA_SUBJECT_BALL && focus->subjectCount == 1) {
            SetSpringTarget(&focus->spring, focus->point);
            Spring_Step(&focus->spring, dt);
        }
        focus->point = SpringPosition(focus->spring);
    }
}

// Starts afresh on n subjects; n is not checked here and must fit the subject array.
static void FocusOnCodes(CAMERA_FOCUS* focus, const int32_t* codes, int32_t n)
{
    CameraFocus_Reset(focus);
    for (int32_t i = 0; i < n; ++i) FocusSubject_SetCode(&focus->subjects[i], codes[i]);
    focus->subjectCount = n;
    // Gives the point a value before the next frame. There is no slot yet, so a subject that needs
    // one, such as the gameplay one, cannot be resolved here. The update also uses up the snap, so
    // it is raised again and the first real frame places the spring with the slot known.
    CameraFocus_Update(focus, nullptr, 0.0f);
    focus->snap = 1;
}

void CameraFocus_FocusOn(CAMERA_FOCUS* focus, int32_t code) { FocusOnCodes(focus, &code, 1); }

void CameraFocus_FocusOn2(CAMERA_FOCUS* focus, int32_t code1, int32_t code2)
{
    const int32_t codes[2] = {code1, code2};
    FocusOnCodes(focus, codes, 2);
}

void CameraFocus_FocusOn3(CAMERA_FOCUS* focus, int32_t code1, int32_t code2, int32_t code3)
{
    const int32_t codes[3] = {code1, code2, code3};
    FocusOnCodes(focus, codes, 3);
}

void CameraFocus_FocusOnPoint(CAMERA_FOCUS* focus, const VECTOR4* point)
{
    CameraFocus_FocusOn(focus, CAMERA_SUBJECT_FIXED_POINT);
    // Written after CameraFocus_FocusOn, whose reset puts the subject's point back at the origin.
    // The second update then carries the given point into the focus.
    focus->subjects[0].point = *point;
    focus->subjects[0].point.w = 1.0f;
    CameraFocus_Update(focus, nullptr, 0.0f);
    focus->snap = 1;
}

void CameraFocus_SetSubject(CAMERA_FOCUS* focus, int32_t index, int32_t code)
{
    // An index equal to the count appends and a higher one is refused, so the subjects in use stay
    // contiguous from 0.
    if (index < 0 || index > 2 || index > focus->subjectCount) return;
    if (index == focus->subjectCount) ++focus->subjectCount;
    focus->unsmoothed = 0;
    FocusSubject_Init(&focus->subjects[index]);
    FocusSubject_SetCode(&focus->subjects[index], code);
}

void CameraFocus_AddSubject(CAMERA_FOCUS* focus, int32_t code)
{
    if (focus->subjectCount >= CAMERA_FOCUS_SUBJECTS || focus->subjectCount < 0) return;
    FOCUS_SUBJECT* s = &focus->subjects[focus->subjectCount];
    FocusSubject_Init(s);
    FocusSubject_SetCode(s, code);
    ++focus->subjectCount;
    focus->unsmoothed = 0;
}

void CameraFocus_RemoveSubject(CAMERA_FOCUS* focus, int32_t index)
{
    // Only the last subject can be removed, so no other subject changes its index.
    if (focus->subjectCount <= 0 || index != focus->subjectCount - 1) return;
    FocusSubject_Init(&focus->subjects[index]);
    --focus->subjectCount;
}

void CameraFocus_SetSubjectOffset(CAMERA_FOCUS* focus, int32_t index, const VECTOR4* offset)
{
    if (index < 0 || index >= focus->subjectCount) return;
    focus->subjects[index].offset = *offset;
}

void CameraFocus_SetSubjectLookAhead(CAMERA_FOCUS* focus, int32_t index, float value)
{
    if (index < 0 || index >= focus->subjectCount) return;
    focus->subjects[index].lookAhead = value;
}

// Applies to every subject slot, including those not in use. As setting a code clears the
// reference points, call this once the subjects are chosen.
void CameraFocus_ApplyFramingPreset(CAMERA_FOCUS* focus, int32_t row)
{
    if (row <= 0 || row >= CAMERA_FRAMING_PRESETS) return;
    const CAMERA_FRAMING_PRESET& p = kFramingPresets[row];
    focus->spring.stiffness = p.stiffness;
    focus->spring.damping = p.damping;
    focus->lead = p.lead;
    for (FOCUS_SUBJECT& s : focus->subjects) {
        ClearReferencePoints(&s);
        for (int32_t i = 0; i < 3; ++i) {
            const CAMERA_FRAMING_ENTRY& e = p.entries[i];
            if (e.weight == 0.0f) continue;
            s.points[i].id = e.id;
            s.points[i].weight = e.weight;
            s.points[i].offset = e.offset;
        }
        s.frameScale = p.scale;
    }
}

// Mixes two presets, t = 0 giving A and t = 1 giving B. Lead, frame scale and reference points are
// mixed; the spring's stiffness and damping stay as they were.
void CameraFocus_BlendFramingPresets(CAMERA_FOCUS* focus, int32_t rowA, int32_t rowB, float t)
{
    if (rowA <= 0 || rowA >= CAMERA_FRAMING_PRESETS || rowB <= 0 || rowB >= CAMERA_FRAMING_PRESETS) return;
    const CAMERA_FRAMING_PRESET& a = kFramingPresets[rowA];
    const CAMERA_FRAMING_PRESET& b = kFramingPresets[rowB];
    focus->lead = t * b.lead + (1.0f - t) * a.lead;
    for (FOCUS_SUBJECT& s : focus->subjects) {
        for (FOCUS_SUBJECT_POINT& p : s.points) {
            p.id = 0;
            p.offset = kZero;
            p.weight = 0.0f;
        }
        for (int32_t i = 0; i < 3; ++i) {
            const CAMERA_FRAMING_ENTRY& e = a.entries[i];
            if (e.weight == 0.0f) continue;
            s.points[i].id = e.id;
            s.points[i].weight = (1.0f - t) * e.weight;
            s.points[i].offset = e.offset;
        }
        for (int32_t i = 0; i < 3; ++i) {
            const CAMERA_FRAMING_ENTRY& e = b.entries[i];
            if (e.weight == 0.0f) continue;
            // The same point of the actor merges; only points that carry weight name one.
            FOCUS_SUBJECT_POINT* same = nullptr;
            int32_t firstFree = 0;
            // Finds a weighted point with the same id, and the slot after the last weighted one.
            // At t = 1 all of A's weights are zero, so its slots count as free and B's entries
            // overwrite them.
            for (int32_t k = 0; k < 3; ++k) {
                if (s.points[k].weight > 0.0f) {
                    if (s.points[k].id == e.id && same == nullptr) same = &s.points[k];
                    firstFree = k + 1;
                }
            }
            // Rows 3 and 4 at t = 0.25: id 0 gets 0.75 * 0.85 + 0.25 * 0.6 = 0.7875 and id 1 gets
            // 0.75 * 0.15 + 0.25 * 0.4 = 0.2125, which still add up to 1. The offset of id 1 goes
            // from y 5 to y 3.75.
            if (same != nullptr) {
                same->weight += t * e.weight;
                same->offset = CameraVec_Lerp(same->offset, e.offset, t);
            } else if (firstFree < 3) {
                s.points[firstFree].id = e.id;
                s.points[firstFree].weight = t * e.weight;
                s.points[firstFree].offset = e.offset;
            }
        }
        s.frameScale = t * b.scale + (1.0f - t) * a.scale;
    }
}

// ---- Stabiliser ----

void CAMERA_FOCUS_STABILIZER::Begin()
{
    active = 0;
    firstFrame = 1;
    sideHold = 0;
    upHold = 0;
    held = kOrigin;
    Spring1D_InitFloat(&catchUp, 0.0f, kSpringStiffness, kSpringDamping);
    // Fractions of the frame width. Each release limit is wider than its engage limit, so a
    // subject hovering at the edge of the dead zone does not switch the hold on and off from frame
    // to frame.
    sideEngage = 0.02f;
    upEngage = 0.02f;
    sideRelease = 0.15f;
    upRelease = 0.04f;
}

void CAMERA_FOCUS_STABILIZER::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CAMERA_SLOT* slot = in->owner;
    if (!active || slot == nullptr || slot->position.mode == CAMERA_POSITION_GAMEPLAY || dt == 0.0f) return;
    // Takes the incoming target as the held point, so a hold never starts from an older shot.
    // While a focus blend runs, this happens each frame, and the focus spring is left alone.
    if (firstFrame || slot->focusBlend.active) {
        Spring1D_InitFloat(&catchUp, 0.0f, kSpringStiffness, kSpringDamping);
        held = in->target;
        firstFrame = 0;
        return;
    }
    VECTOR_SPRING* spring = &slot->focus.spring;
    // The frame width in the world at the held point's distance. Measuring against it makes the
    // dead zone cover the same share of the picture whatever the zoom.
    const float W = Camera_FrameWidth(in->focalLength, CameraVec_Distance(held, in->eye));
    const VECTOR4 target = {spring->target[0], spring->target[1], spring->target[2], spring->target[3]};
    // Compared with the spring's target, the point the focus wants, not with the smoothed position
    // that lags behind it.
    const VECTOR4 delta = CameraVec_Sub(held, target);
    VECTOR4 side, camUp, forward;
    Camera_GetAxes(&held, &in->eye, &slot->position.up, &side, &camUp, &forward);
    const float a = CameraVec_Dot3(delta, side);
    const float b = CameraVec_Dot3(delta, camUp);
    const float c = CameraVec_Dot3(delta, forward);
    const float s = SpringSpeed(*spring);
    // The two directions hold and release separately. With W = 500, sideways holds within 10 and
    // lets go beyond 75; vertically, after the factor of 1.5, the limits are about 6.7 and 13.3.
    if (s < kHoldSpeed && std::fabs(a) < sideEngage * W) sideHold = 1;
    if (s < kHoldSpeed && kUpScale * std::fabs(b) < upEngage * W) upHold = 1;
    if (std::fabs(a) > sideRelease * W) sideHold = 0;
    if (kUpScale * std::fabs(b) > upRelease * W) upHold = 0;
    // Tested after the engage checks so that it wins: a changing lens frees the vertical hold even
    // if it has just engaged.
    if (slot->lensBlend.active || slot->lensAnimator.active) upHold = 0;
    if (sideHold || upHold) {
        // The depth part is removed in either case, so the held point stays at the subject's
        // distance. A direction that is not held has its offset removed too and sits exactly on
        // the target there.
        held = CameraVec_Sub(held, CameraVec_Scale(forward, c));
        if (!sideHold) held = CameraVec_Sub(held, CameraVec_Scale(side, a));
        if (!upHold) held = CameraVec_Sub(held, CameraVec_Scale(camUp, b));
        // The spring is parked on the held point at rest, so when the hold ends the focus moves
        // off from there without a jump.
        for (int32_t i = 0; i < 4; ++i) {
            spring->position[i] = (&held.x)[i];
            spring->velocity[i] = 0.0f;
        }
        out->target = held;
        return;
    }
    // Outside the dead zone the focus spring is hurried on as the subject nears the frame's edge.
    float m = 0.0f;
    if (W > 0.0f) m = Math_MaxFloat(std::fabs(a) / W, kUpScale * std::fabs(b) / W);
    m = Camera_Clamp(m, 0.6f, 0.9f);
    // Extra spring time for this frame: none up to m = 0.6, a quarter of dt at 0.75, and half of
    // dt from 0.9 upwards. The amount goes through its own spring, so the hurry comes and goes
    // gradually.
    const float k = (m - 0.6f) * 0.5f * dt / 0.3f;
    const float extra = Spring1D_TrackFloat(&catchUp, k, dt);
    if (extra > 0.0f) Spring_Step(spring, extra);
    held = SpringPosition(*spring);
    out->target = held;
}

// ---- Animator ----

static void ClearFocusChannel(FOCUS_ANIMATOR_CHANNEL* c)
{
    c->active = 0;
    c->vector = kZero;
    c->time = 0.0f;
    c->duration = kLargest;
    c->rampIn = 0.0f;
    c->release = 0.0f;
    c->releasing = 0;
    c->releaseClock = 0.0f;
}

void CAMERA_FOCUS_ANIMATOR::Begin()
{
    active = 0;
    for (FOCUS_ANIMATOR_CHANNEL& c : channels) ClearFocusChannel(&c);
    accumulated = kZero;
}

// Clears only the channels that have already run. One started for the coming shot still has time 0
// and survives the cut.
void CAMERA_FOCUS_ANIMATOR::End()
{
    for (FOCUS_ANIMATOR_CHANNEL& c : channels) {
        if (c.time > 0.0f) ClearFocusChannel(&c);
    }
    accumulated = kZero;
}

// The copied channels are rewound and play from their beginning, while the drift already
// accumulated is kept.
void CAMERA_FOCUS_ANIMATOR::CopyFrom(CAMERA_SLOT* source)
{
    CameraStage_CopyKeepingLinks(this, source->focusAnimator);
    for (FOCUS_ANIMATOR_CHANNEL& c : channels) {
        c.time = 0.0f;
        c.releasing = 0;
        c.releaseClock = 0.0f;
    }
}

// Restarts the channel if it is already running. The drift gathered so far is not touched, so the
// target does not jump. Channel 0 reads the whole vector as a velocity, the others only x as a
// speed.
void CameraFocusAnimator_StartChannel(CAMERA_FOCUS_ANIMATOR* animator, int32_t channel, const VECTOR4* vector,
                                      float duration, float rampIn, float release)
{
    if (channel < 0 || channel >= CAMERA_FOCUS_ANIMATOR_CHANNELS) return;
    animator->currentChannel = channel;
    FOCUS_ANIMATOR_CHANNEL* c = &animator->channels[channel];
    c->vector = *vector;
    c->duration = duration;
    c->rampIn = rampIn;
    c->release = release;
    c->releasing = 0;
    c->releaseClock = 0.0f;
    c->active = 1;
    c->time = 0.0f;
}

void CAMERA_FOCUS_ANIMATOR::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    // Starting a channel does not set the stage's own flag; it is raised here.
    for (const FOCUS_ANIMATOR_CHANNEL& c : channels) {
        if (c.active) active = 1;
    }
    if (!active) return;
    CAMERA_SLOT* slot = in->owner;
    const VECTOR4 moved = CameraVec_Add(in->target, accumulated);
    VECTOR4 side = kZero, camUp = kZero, forward = kZero;
    // The axes come from the target with the drift included, so sideways and up match the view as
    // it now stands. Without an owner they stay zero and only channel 0 moves the target.
    if (slot != nullptr) Camera_GetAxes(&moved, &in->eye, &slot->position.up, &side, &camUp, &forward);
    VECTOR4 drift = kZero;
    for (int32_t i = 0; i < CAMERA_FOCUS_ANIMATOR_CHANNELS; ++i) {
        FOCUS_ANIMATOR_CHANNEL& c = channels[i];
        if (!c.active || !(c.time < c.duration)) continue;
        c.time += dt;
        if (c.releasing) c.releaseClock += dt;
        // The strength rises over rampIn, stays at 1, then falls over release on a clock of its
        // own. With duration 3, rampIn 0.5 and release 1, it is 0.5 at time 0.25, is 1 from 0.5,
        // and begins to fall once time passes 2. A release of 0 drops straight to nothing.
        if (c.time > c.duration - c.release) c.releasing = 1;
        float e;
        if (c.releasing) {
            e = c.release > 0.0f ? Math_MaxFloat(0.0f, 1.0f - c.releaseClock / c.release) : 0.0f;
        } else {
            e = c.rampIn > c.time ? c.time / c.rampIn : 1.0f;
        }
        const float k = e * dt;
        switch (i) {
        case 0: drift = CameraVec_Add(drift, CameraVec_Scale(c.vector, k)); break;
        case 1: drift = CameraVec_Sub(drift, CameraVec_Scale(side, k * c.vector.x)); break;
        case 2: drift = CameraVec_Add(drift, CameraVec_Scale(side, k * c.vector.x)); break;
        case 3: drift = CameraVec_Add(drift, CameraVec_Scale(camUp, k * c.vector.x)); break;
        default: drift = CameraVec_Sub(drift, CameraVec_Scale(camUp, k * c.vector.x)); break;
        }
    }
    // The drift is kept as a running sum because the incoming target does not contain it. When a
    // channel ends the target stays displaced.
    accumulated = CameraVec_Add(accumulated, drift);
    out->target = CameraVec_Add(in->target, accumulated);
}

// ---- Blend ----

void CAMERA_FOCUS_BLEND::Begin()
{
    active = 0;
    elapsed = 0.0f;
    curve = CAMERA_CURVE_SMOOTH;
    duration = 0.0f;
}

void CAMERA_FOCUS_BLEND::Reset()
{
    sourceFocus.Reset();
    sourceStabilizer.Reset();
    sourceAnimator.Reset();
    Begin();
}

// Ignored while another blend runs, so the subject does not change in that case either.
void CameraFocusBlend_StartToSubject(CAMERA_FOCUS_BLEND* blend, CAMERA_SLOT* slot, int32_t code, int32_t curve,
                                     float duration)
{
    if (blend->active) return;
    StartFocusBlend(blend, slot, curve, duration);
    CameraFocus_FocusOn(&slot->focus, code);
    slot->focus.End();
    FinishFocusBlendStart(blend, slot);
}

void CameraFocusBlend_StartToFocus(CAMERA_FOCUS_BLEND* blend, CAMERA_SLOT* slot, const CAMERA_FOCUS* focus,
                                   int32_t curve, float duration)
{
    if (blend->active) return;
    StartFocusBlend(blend, slot, curve, duration);
    // The copy brings its own spring and snap state with it, so a focus that is already moving
    // carries on smoothly.
    CameraStage_CopyKeepingLinks(&slot->focus, *focus);
    FinishFocusBlendStart(blend, slot);
}

void CAMERA_FOCUS_BLEND::Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    if (!active || in->owner == nullptr) return;
    // The old set-up runs on from what the slot's focus saw this frame.
    const CAMERA_STATE next =
        CameraStage_RunChain(in->owner->focus.lastInput, {&sourceFocus, &sourceStabilizer, &sourceAnimator}, dt);
    elapsed += dt;
    const float t = Camera_BlendFraction(elapsed, duration);
    const float w = Camera_BlendCurve(curve, t);
    // w weighs the new focus: 0 gives the old set-up's target, 1 the slot's own.
    out->target = CameraVec_Lerp(next.target, in->target, w);
    out->targetMotion = CameraVec_Sub(out->target, previousTarget);
    previousTarget = out->target;
    // Ends the blend after this frame's target is written; from the next frame the stage returns
    // early.
    if (t >= 1.0f) Begin();
}
