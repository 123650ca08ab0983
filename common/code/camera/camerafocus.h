// Focus stages: where the camera looks. The focus computes the target from up to three subjects
// and smooths it with a spring; the stabiliser holds it still inside a dead zone; the animator
// adds scripted drifts; the blend cross-fades from the previous focus set-up to a new one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/camera/camerapipeline.h"
#include "common/code/content/spring.h"
#include "core/maths.h"

struct COURT_ACTOR;

// Subject codes the stages handle themselves; 3 to 13 and 103 are points (3 the ball), 14 to 123
// actors, both resolved by the basketball camera layer.
enum : int32_t {
    CAMERA_SUBJECT_NONE = 0,
    CAMERA_SUBJECT_FIXED_POINT = 1,
    CAMERA_SUBJECT_GAMEPLAY = 2,
    CAMERA_SUBJECT_BALL = 3,
    CAMERA_FOCUS_SUBJECTS = 3,
    CAMERA_FRAMING_PRESETS = 8,
};

// A point of the subject's actor: which point, an offset in the actor's own axes (in units of its
// scale) and a weight.
struct FOCUS_SUBJECT_POINT {
    int32_t id;
    alignas(16) VECTOR4 offset;
    float weight;
};
static_assert(sizeof(FOCUS_SUBJECT_POINT) == 48);

struct FOCUS_SUBJECT {
    int32_t code;
    COURT_ACTOR* actor;  // resolved again each frame while null
    alignas(16) FOCUS_SUBJECT_POINT points[3];
    alignas(16) VECTOR4 offset;  // centimetres; z turns with the play direction
    float lookAhead;             // seconds of motion added to the point
    float frameScale;            // read by the vertical limiter
    alignas(16) VECTOR4 point;   // the combined point of the latest update (w 1)
    alignas(16) VECTOR4 motion;
};
static_assert(offsetof(FOCUS_SUBJECT, points) == 16);
static_assert(offsetof(FOCUS_SUBJECT, offset) == 160);
static_assert(offsetof(FOCUS_SUBJECT, point) == 192);
static_assert(sizeof(FOCUS_SUBJECT) == 224);

class CAMERA_FOCUS : public CAMERA_PIPELINE_STAGE {
public:
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t subjectCount;  // 0 to 3
    FOCUS_SUBJECT subjects[CAMERA_FOCUS_SUBJECTS];
    alignas(16) VECTOR4 offset;  // added to the focus point; z turns with the play direction
    float lead;                  // seconds of motion the point runs ahead
    int32_t disabled;            // keep the last point and motion
    int32_t unsmoothed;          // bypass the spring
    int32_t snap;                // the next update jumps to its point
    VECTOR_SPRING spring;
    alignas(16) VECTOR4 point;
    alignas(16) VECTOR4 motion;
};

class CAMERA_FOCUS_STABILIZER : public CAMERA_RESTARTING_STAGE {
public:
    void Begin() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;  // set by the director's camera commands
    int32_t firstFrame;
    int32_t sideHold;
    int32_t upHold;
    alignas(16) VECTOR4 held;
    FLOAT_SPRING catchUp;
    // Fractions of the frame width at the target distance.
    float sideEngage, upEngage, sideRelease, upRelease;
};

// Channel 0 drifts at a world velocity (cm/s); channels 1 to 4 at the speed in vector.x along
// -side, +side, +up and -up of the camera.
struct FOCUS_ANIMATOR_CHANNEL {
    int32_t active;
    alignas(16) VECTOR4 vector;
    float time;
    float duration;  // the largest float after clearing
    float rampIn;
    float release;
    int32_t releasing;
    float releaseClock;
};

enum : int32_t { CAMERA_FOCUS_ANIMATOR_CHANNELS = 5 };

class CAMERA_FOCUS_ANIMATOR : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override;
    void CopyFrom(CAMERA_SLOT* source) override;
    void Reset() override { Begin(); }
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;  // stays set until Begin once a channel ran
    int32_t currentChannel;
    alignas(16) VECTOR4 accumulated;
    FOCUS_ANIMATOR_CHANNEL channels[CAMERA_FOCUS_ANIMATOR_CHANNELS];
};

class CAMERA_FOCUS_BLEND : public CAMERA_PIPELINE_STAGE {
public:
    void Begin() override;
    void End() override { Begin(); }
    void Reset() override;
    void Apply(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;

    int32_t active;
    alignas(16) VECTOR4 previousTarget;
    // The slot's stages as they were when the blend started: the source of the blend.
    CAMERA_FOCUS sourceFocus;
    CAMERA_FOCUS_STABILIZER sourceStabilizer;
    CAMERA_FOCUS_ANIMATOR sourceAnimator;
    int32_t curve;
    float elapsed;
    float duration;
};

// ---- Subjects ----

void FocusSubject_Init(FOCUS_SUBJECT* subject);
void FocusSubject_SetCode(FOCUS_SUBJECT* subject, int32_t code);
// One frame of the subject; slot may be null (the stage's own set-up updates).
void FocusSubject_Update(FOCUS_SUBJECT* subject, CAMERA_SLOT* slot, float dt);
// The world point of reference point i of the subject's actor (its offset in the actor's axes);
// the subject's own point when it has no actor.
void FocusSubject_GetReferencePoint(const FOCUS_SUBJECT* subject, int32_t i, VECTOR4* out);

// ---- The focus ----

// Every field to its start: one subject, no offset or lead, the spring at the origin, snapping next.
void CameraFocus_Reset(CAMERA_FOCUS* focus);
void CameraFocus_Update(CAMERA_FOCUS* focus, CAMERA_SLOT* slot, float dt);
// Reset, then subjects 0 to n-1 on the codes, one update with dt 0, and a snap on the next.
void CameraFocus_FocusOn(CAMERA_FOCUS* focus, int32_t code);
void CameraFocus_FocusOn2(CAMERA_FOCUS* focus, int32_t code1, int32_t code2);
void CameraFocus_FocusOn3(CAMERA_FOCUS* focus, int32_t code1, int32_t code2, int32_t code3);
void CameraFocus_FocusOnPoint(CAMERA_FOCUS* focus, const VECTOR4* point);
// Index past 2 or past the count: nothing; the index equal to the count adds a subject.
void CameraFocus_SetSubject(CAMERA_FOCUS* focus, int32_t index, int32_t code);
void CameraFocus_AddSubject(CAMERA_FOCUS* focus, int32_t code);
// Only the last subject can be removed.
void CameraFocus_RemoveSubject(CAMERA_FOCUS* focus, int32_t index);
void CameraFocus_SetSubjectOffset(CAMERA_FOCUS* focus, int32_t index, const VECTOR4* offset);
void CameraFocus_SetSubjectLookAhead(CAMERA_FOCUS* focus, int32_t index, float value);
// Row 0 (or one past 7) changes nothing.
void CameraFocus_ApplyFramingPreset(CAMERA_FOCUS* focus, int32_t row);
// Both rows 1 to 7: the subjects' reference points, lead and frame scale weighted between them.
void CameraFocus_BlendFramingPresets(CAMERA_FOCUS* focus, int32_t rowA, int32_t rowB, float t);

// A framing preset row: the frame scale, spring, lead and up to three reference points with the
// half-width and half-height of the frame box the lens fits around each.
struct CAMERA_FRAMING_ENTRY {
    int32_t id;
    float weight;
    VECTOR4 offset;
    float halfWidth;
    float halfHeight;
};
struct CAMERA_FRAMING_PRESET {
    float scale;
    float stiffness;
    float damping;
    float lead;
    CAMERA_FRAMING_ENTRY entries[3];
};
// Null outside 0 to 7.
const CAMERA_FRAMING_PRESET* CameraFraming_GetPreset(int32_t row);

// ---- Focus animator and blend ----

// Starts a channel (0 to 4) with its vector, duration, ramp-in and release times.
void CameraFocusAnimator_StartChannel(CAMERA_FOCUS_ANIMATOR* animator, int32_t channel, const VECTOR4* vector,
                                      float duration, float rampIn, float release);
// Nothing while the blend runs. The slot's focus is retargeted on the code (or overwritten with the
// given focus record), its stabiliser and animator begin afresh, and the old set-up fades out.
void CameraFocusBlend_StartToSubject(CAMERA_FOCUS_BLEND* blend, CAMERA_SLOT* slot, int32_t code, int32_t curve,
                                     float duration);
void CameraFocusBlend_StartToFocus(CAMERA_FOCUS_BLEND* blend, CAMERA_SLOT* slot, const CAMERA_FOCUS* focus,
                                   int32_t curve, float duration);

// Subject queries of the presentation code: the code's actor, a partner of an actor, and the
// heading of the code's actor into out (cleared when the code has no actor).
COURT_ACTOR* CameraSubject_ActorFor(const void* context, int32_t code);
COURT_ACTOR* CameraSubject_PartnerFor(COURT_ACTOR* actor, int32_t which);
void CameraSubject_HeadingFor(const void* context, int32_t code, ANGLE16* out);
// Step 2 of the subject update alone: the actor resolved, or the point of a point subject.
void FocusSubject_ResolvePoint(FOCUS_SUBJECT* subject, CAMERA_SLOT* slot);
