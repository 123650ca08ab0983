/*
 * Runs the game's camera as a stack of slots, each with its own pipeline of stages that turns a
 * subject into a target, an eye and a lens, and from these a view and a heading. Camera_Start
 * prepares every slot and must come first, since most of the calls that change the camera do
 * nothing while it is inactive. Each Camera_Update lets the director choose, carries out a pending
 * reset as a snap, then updates the top slot alone. Pushing a slot copies the one below, and
 * popping returns to it. Game code joins in through a table of hooks, with a fixed fallback for
 * each one left empty.
 */
#include "common/code/camera/camera.h"

#include <cmath>

#include "common/code/camera/replaycamera.h"
#include "common/code/arena/crowdscene.h"

#include "common/code/camera/cameracurve.h"
#include "common/code/display/display.h"
#include "common/code/online/inputsync.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameradirector.h"

namespace {

// The game's camera layer, which the court fills; an empty hook does nothing.
CAMERA_GAME_HOOKS g_hooks = {};
void HookStart() { if (g_hooks.start != nullptr) g_hooks.start(); }
void HookStop() { if (g_hooks.stop != nullptr) g_hooks.stop(); }
void HookAfterUpdate() { if (g_hooks.afterUpdate != nullptr) g_hooks.afterUpdate(); }
void HookUpdate(float dt) { if (g_hooks.update != nullptr) g_hooks.update(dt); }
void HookAdjustView(CAMERA_VIEW* view) { if (g_hooks.adjustView != nullptr) g_hooks.adjustView(view); }
CAMERA_VIEW* HookGetBroadcastView() { return g_hooks.broadcastView != nullptr ? g_hooks.broadcastView() : nullptr; }
void HookAdjustHeading(ANGLE16* heading) { if (g_hooks.adjustHeading != nullptr) g_hooks.adjustHeading(heading); }
void HookCameraChanged() { if (g_hooks.cameraChanged != nullptr) g_hooks.cameraChanged(); }
void HookIdle() { if (g_hooks.idle != nullptr) g_hooks.idle(); }

// For example, a focal length of 36 gives a zoom of 2.
constexpr float kZoomPerMm = 1.0f / 18.0f;  // a view's zoom is its focal length / 18
// Serves both as the value outside gameplay and as the upper bound for the table's values in
// Camera_GetCrowdSetting.
constexpr float kCrowdNotGameplay = 500.0f;
// Begin pushes the shot under this number and End removes it by the same one, so the two must
// agree.
constexpr int32_t kInterruptionShot = 4;

// The crowd's value for each gameplay camera type.
constexpr float kCrowdByType[CAMERA_GAMEPLAY_TYPES] = {0.0f,    -500.0f, 0.0f, -500.0f, -500.0f, -500.0f, -500.0f,
                                                       0.0f,    0.0f,    0.0f, -500.0f, 0.0f,    0.0f,    -500.0f,
                                                       -500.0f, 0.0f,    0.0f, 0.0f,    0.0f};

struct CAMERA_SYSTEM {
    int32_t active;
    int32_t current;  // the top of the stack
    CAMERA_SLOT slots[CAMERA_STACK_SLOTS];
    // Carried out and cleared by SnapLive in the next Camera_Update, so several requests in one
    // frame make a single cut.
    int32_t resetRequest;
    // Seconds until a reset is requested; zero means that no timer runs.
    float resetCountdown;
    // Counts the live slot as a gameplay camera whatever its mode, until the next cut or pop
    // clears it.
    int32_t forcedGameplay;
    // Used here purely as a switch: while it is set, Camera_GetView answers with the replay
    // camera's view.
    void* replayCamera;
    int32_t standardView;
};

// Constructed at program start: the slots' stages get their classes, their fields come from Reset.
CAMERA_SYSTEM g_camera = [] {
    CAMERA_SYSTEM s{};
    s.standardView = 1;
    return s;
}();

// Push and Pop keep current inside the array, so there is a live slot even before Camera_Start.
CAMERA_SLOT* Live() { return &g_camera.slots[g_camera.current]; }

// The seventeen stages in run order: the target is settled first, then the eye, then the lens
// (which needs their distance), then the framing corrections, then the effects.
void StagesInRunOrder(CAMERA_SLOT* slot, CAMERA_PIPELINE_STAGE** out)
{
    // The pointers lead into this very slot, so a pipeline built from them belongs to it. The list
    // must fill CAMERA_SLOT_STAGES entries, or the tail would be null and CameraSlot_Reset would
    // call through it.
    CAMERA_PIPELINE_STAGE* stages[CAMERA_SLOT_STAGES] = {
        &slot->focus,          &slot->focusStabilizer, &slot->focusAnimator,  &slot->focusBlend,
        &slot->position,       &slot->positionAnimator, &slot->positionBlend, &slot->lens,
        &slot->lensStabilizer, &slot->lensAnimator,     &slot->lensBlend,     &slot->frameTracking,
        &slot->frameOffset,    &slot->dualFocus,        &slot->depthOfField,  &slot->handheld,
        &slot->shake};
    for (int32_t i = 0; i < CAMERA_SLOT_STAGES; ++i) out[i] = stages[i];
}

bool StateIsFinite(const CAMERA_STATE& s)
{
    return CameraVec_IsFinite(s.target) && CameraVec_IsFinite(s.targetMotion) && CameraVec_IsFinite(s.eye) &&
           std::isfinite(s.focalLength);
}

void UpdateCrowdSetting() { CrowdScene_SetDistanceOffset(Camera_GetCrowdSetting()); }

// Makes the live slot cut to its goal and announces the cut. forcedGameplay is cleared last, so
// the crowd setting and the cameraChanged hook still see a forced gameplay camera.
void SnapLive()
{
    CameraSlot_Snap(Live());
    g_camera.resetRequest = 0;
    UpdateCrowdSetting();
    HookCameraChanged();
    g_camera.forcedGameplay = 0;
}

}  // namespace

// ---- Slots ----

void CameraSlot_Reset(CAMERA_SLOT* slot)
{
    slot->elapsed = 0.0f;
    CAMERA_PIPELINE_STAGE* stages[CAMERA_SLOT_STAGES];
    StagesInRunOrder(slot, stages);
    for (CAMERA_PIPELINE_STAGE* s : stages) s->Reset();
    CameraPipeline_Init(&slot->pipeline);
    for (CAMERA_PIPELINE_STAGE* s : stages) CameraPipeline_Append(&slot->pipeline, s);
    Viewport_Setup(&slot->view);
    CameraSlot_Update(slot, 0.0f);
}

// Runs the stages and turns their output into the view and heading. A negative or non-finite dt
// counts as zero, so elapsed cannot run backwards or become NaN.
void CameraSlot_Update(CAMERA_SLOT* slot, float dt)
{
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    slot->elapsed += dt;
    // Copied before the run because the stages work on this output, and it is the last state known
    // to be finite.
    const CAMERA_STATE before = slot->pipeline.output;
    CameraPipeline_Run(&slot->pipeline, slot, dt);
    // A frame that went wrong must not feed back into the next one.
    if (!StateIsFinite(slot->pipeline.output)) {
        // Returning here also leaves the view and heading as they were on the last good frame;
        // elapsed has already moved on.
        slot->pipeline.output = before;
        slot->pipeline.output.owner = slot;
        return;
    }
    const CAMERA_STATE* s = &slot->pipeline.output;
    VECTOR4 right, up, forward;
    // If no axes can be made from this target and eye, the view and heading keep their earlier
    // values.
    if (!Camera_GetAxes(&s->target, &s->eye, &slot->position.up, &right, &up, &forward)) return;
    const VECTOR4 eye = {s->eye.x, s->eye.y, s->eye.z, 1.0f};
    View_SetCameraAxes(&slot->view, &eye, &forward, &up, &right);
    // A focal length of zero or less leaves the view at its earlier zoom.
    if (s->focalLength > 0.0f) Viewport_SetFocalScale(&slot->view, s->focalLength * kZoomPerMm);
    // Only x and z count, so tilting the camera up or down does not change the heading.
    slot->heading = Math_Atan2ToAngle(s->target.x - s->eye.x, s->target.z - s->eye.z);
}

// The update comes first, so the pipeline is ended on goals that are current and not those of the
// frame before.
void CameraSlot_Snap(CAMERA_SLOT* slot)
{
    CameraSlot_Update(slot, 0.0f);
    CameraPipeline_End(&slot->pipeline);
    slot->elapsed = 0.0f;
}

// The copy counts its own time from zero; the other slot's elapsed is not taken over.
void CameraSlot_CopyFrom(CAMERA_SLOT* slot, CAMERA_SLOT* other)
{
    CameraPipeline_CopyFrom(&slot->pipeline, other);
    slot->elapsed = 0.0f;
}

void CameraSlot_PublishDepthOfField(CAMERA_SLOT* slot) { CameraDof_Publish(&slot->depthOfField); }

// Gives the direction of the subject's motion as seen by the camera on the ground plane. Looking
// along +z with a motion of (0, 0, 2), the sideways part is 0 and the forward part 2, which is
// straight away from the camera.
ANGLE16 CameraSlot_GetFocusMotionAngle(const CAMERA_SLOT* slot)
{
    const CAMERA_STATE* s = &slot->pipeline.output;
    VECTOR4 ahead = CameraVec_Sub(s->target, s->eye);
    // Flattened before normalizing so that a steep camera still gives a unit direction along the
    // ground. Since right is level too, vertical motion has no influence on the angle.
    ahead.y = 0.0f;
    ahead.w = 0.0f;
    Math_Vec4Normalize(&ahead, &ahead);
    const VECTOR4 worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
    const VECTOR4 right = CameraVec_Cross(ahead, worldUp);
    const VECTOR4& m = slot->focus.motion;
    return Math_Atan2ToAngle(CameraVec_Dot3(m, right), CameraVec_Dot3(m, ahead));
}

// ---- The system ----

void Camera_Start()
{
    if (g_camera.active) return;
    // Every slot is prepared, not just the first, so that a later push finds a pipeline already
    // built.
    for (CAMERA_SLOT& slot : g_camera.slots) CameraSlot_Reset(&slot);
    ActorPoints_ClearReplayCache();
    g_camera.current = 0;
    CameraSelect_InitForGame();
    CameraPositionChoice_ResetScratch();
    CameraPositionChoice_Invalidate();
    CameraDirector_Init();
    g_camera.resetRequest = 0;
    g_camera.resetCountdown = 0.0f;
    g_camera.forcedGameplay = 0;
    // Must be set before the update below, which returns at once while the camera is inactive.
    g_camera.active = 1;
    g_camera.replayCamera = nullptr;
    HookStart();
    Camera_Update(0.0f);
}

// active is cleared last, so the clean-up calls and the stop hook still run with the camera
// active. A second call does nothing.
void Camera_Stop()
{
    if (!g_camera.active) return;
    CameraDirector_Clear();
    CameraPositionChoice_Invalidate();
    CameraSelect_ClearForGame();
    ActorPoints_ClearReplayCache();
    HookStop();
    g_camera.active = 0;
}

// The director runs before the reset check, so a reset it asks for is carried out in the same
// frame. The slot is then updated with the real dt, and both hooks see the finished result.
void Camera_Update(float dt)
{
    if (!g_camera.active) return;
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    ActorPoints_ClearReplayCache();
    CameraSelect_UpdateAutoCycle();
    CameraPositionChoice_Invalidate();
    CameraDirector_Update(dt);
    // With 0.1 s set and a dt of 0.06, the first frame leaves 0.04 and the second goes below zero,
    // is set to 0 and requests the reset, which the next lines carry out in that frame.
    if (g_camera.resetCountdown > 0.0f) {
        g_camera.resetCountdown -= dt;
        if (g_camera.resetCountdown < 0.0f) g_camera.resetCountdown = 0.0f;
        if (g_camera.resetCountdown <= 0.0f) g_camera.resetRequest = 1;
    }
    if (g_camera.resetRequest) SnapLive();
    CameraSlot_Update(Live(), dt);
    HookAfterUpdate();
    HookUpdate(dt);
}

// The new slot starts as a copy of the one below, so the picture carries on without a cut. With
// the stack full or the camera inactive nothing is pushed and the caller is not told.
void Camera_PushSlot()
{
    if (!g_camera.active || g_camera.current + 1 >= CAMERA_STACK_SLOTS) return;
    CAMERA_SLOT* below = Live();
    ++g_camera.current;
    CameraSlot_CopyFrom(Live(), below);
}

void Camera_PopSlot()
{
    // The bottom slot is never popped, which keeps Live valid.
    if (!g_camera.active || g_camera.current <= 0) return;
    --g_camera.current;
    // current has already gone down, so this ends the depth of field of the slot being returned
    // to, not of the one just left.
    Live()->depthOfField.End();
    UpdateCrowdSetting();
    HookCameraChanged();
    g_camera.forcedGameplay = 0;
}

// The replay camera comes first, then the broadcast view if the hook supplies one, and the live
// slot last. The adjustView hook changes the slot's own view, not a copy.
CAMERA_VIEW* Camera_GetView()
{
    if (g_camera.replayCamera != nullptr) return ReplayCamera_GetView(0);
    if (CAMERA_VIEW* broadcast = HookGetBroadcastView()) return broadcast;
    CAMERA_SLOT* live = Live();
    HookAdjustView(&live->view);
    return &live->view;
}

ANGLE16 Camera_GetHeading()
{
    // A copy, so the hook's change reaches the caller but never the slot's stored heading.
    ANGLE16 heading = Live()->heading;
    HookAdjustHeading(&heading);
    return heading;
}

CAMERA_SLOT* Camera_GetCurrentSlot() { return Live(); }
int32_t Camera_GetCurrentIndex() { return g_camera.current; }

CAMERA_SLOT* Camera_GetSlot(int32_t index)
{
    return index >= 0 && index < CAMERA_STACK_SLOTS ? &g_camera.slots[index] : nullptr;
}

const VECTOR4* Camera_GetTarget() { return &Live()->pipeline.output.target; }
const VECTOR4* Camera_GetEye() { return &Live()->pipeline.output.eye; }
const VECTOR4* Camera_GetFocusPoint() { return &Live()->focus.point; }
COURT_ACTOR* Camera_GetFocusActor() { return Live()->focus.subjects[0].actor; }
int32_t Camera_IsActive() { return g_camera.active; }

void Camera_RequestReset()
{
    if (g_camera.active) g_camera.resetRequest = 1;
}

// The new time replaces a running one. A time of zero stops the timer without a reset, since
// Camera_Update looks at positive times only.
void Camera_SetResetTimer(float seconds)
{
    if (!g_camera.active) return;
    g_camera.resetCountdown = Camera_CleanTime(seconds);
}

void Camera_ForceGameplayMode()
{
    if (g_camera.active) g_camera.forcedGameplay = 1;
}

int32_t Camera_IsGameplayCameraActive()
{
    return g_camera.active && (Live()->position.mode == CAMERA_POSITION_GAMEPLAY || g_camera.forcedGameplay) ? 1 : 0;
}

// Puts position, focus and lens of the live slot back to gameplay, using the camera type currently
// selected. The reset request makes the next update snap there, refresh the crowd and report the
// change.
void Camera_RestartGameplayCamera()
{
    if (!g_camera.active) return;
    CAMERA_SLOT* live = Live();
    live->elapsed = 0.0f;
    CameraPipeline_Begin(&live->pipeline);
    CameraPosition_SetGameplay(&live->position, CameraSelect_GetCurrentType(), live);
    CameraFocus_FocusOn(&live->focus, CAMERA_SUBJECT_GAMEPLAY);
    CameraPosition_SetMode(&live->position, CAMERA_POSITION_GAMEPLAY, live);
    CameraLens_SetGameplay(&live->lens);
    live->elapsed = 0.0f;
    CameraPipeline_Begin(&live->pipeline);
    g_camera.resetRequest = 1;
}

void Camera_SetReplayCamera(void* replayCamera) { g_camera.replayCamera = replayCamera; }

int32_t Camera_GetStandardViewFlag() { return g_camera.standardView; }

void Camera_SetStandardViewFlag(int32_t flag) { g_camera.standardView = flag; }

// Shakes just the slot that is live now; a slot pushed or popped to later has a shake stage of its
// own.
void Camera_StartShake(float strength, float duration)
{
    if (g_camera.active) CameraShake_Start(&Live()->shake, 0, strength, duration);
}

// The behaviour has meaning in gameplay mode alone; in the other modes the answer is -1, so a
// leftover value is not taken for a current one.
int32_t Camera_GetGameplayBehaviour(const CAMERA_SLOT* slot)
{
    return slot->position.mode == CAMERA_POSITION_GAMEPLAY ? slot->position.behaviour.behaviour : -1;
}

int32_t Camera_GetBroadcastPosition(const CAMERA_SLOT* slot)
{
    return slot->position.mode == CAMERA_POSITION_BROADCAST ? slot->position.broadcast.index : -1;
}

// Does the bookkeeping of SnapLive for a cut made elsewhere, without snapping the slot.
void Camera_NoteLiveCut()
{
    if (!g_camera.active) return;
    UpdateCrowdSetting();
    HookCameraChanged();
    g_camera.forcedGameplay = 0;
}

void Camera_BeginInterruption()
{
    if (!g_camera.active) return;
    // Set directly, because the pushed slot starts as a copy and may still be in gameplay mode,
    // for which Camera_GetCrowdSetting would give the gameplay value.
    CrowdScene_SetDistanceOffset(kCrowdNotGameplay);
    Camera_PushSlot();
    Live()->elapsed = 0.0f;
    CameraDirector_PushShot(kInterruptionShot);
}

void Camera_EndInterruption()
{
    if (!g_camera.active) return;
    CameraDirector_RemoveShot(kInterruptionShot);
    Camera_PopSlot();
    // The pop refreshed the crowd while forcedGameplay could still be set. This second refresh
    // sees it cleared, so a slot that is not in gameplay mode ends up at 500.
    UpdateCrowdSetting();
}

// Takes the squared radius to avoid a root: for 100 units pass 10000. A point exactly on the
// radius does not count as near. The eye is that of the view being shown, so it may be the replay
// or broadcast one.
int32_t Camera_IsEyeNear(float x, float y, float z, float radiusSquared)
{
    CAMERA_VIEW* view = Camera_GetView();
    if (view == nullptr) return 0;
    const VECTOR4* eye = View_GetEyePosition(view);
    const float dx = eye->x - x, dy = eye->y - y, dz = eye->z - z;
    return dx * dx + dy * dy + dz * dz < radiusSquared ? 1 : 0;
}

void Camera_Idle()
{
    if (g_camera.active) HookIdle();
}

float Camera_GetCrowdSetting()
{
    if (!Camera_IsGameplayCameraActive()) return kCrowdNotGameplay;
    const int32_t type = Live()->position.behaviour.cameraType;
    float value = kCrowdNotGameplay;
    // An unknown camera type keeps 500, which also guards the table index.
    if (type >= 0 && type < CAMERA_GAMEPLAY_TYPES && kCrowdByType[type] < kCrowdNotGameplay) value = kCrowdByType[type];
    // Online, a gameplay camera never gets a positive value: an unknown type gives 0 there instead
    // of 500. Outside gameplay the early return above gives 500 online as well.
    if (InputSync_IsOnline() && value > 0.0f) value = 0.0f;
    return value;
}

// Hands out the table itself, so a hook written through this pointer takes effect at the next
// call.
CAMERA_GAME_HOOKS* Camera_GetGameHooks() { return &g_hooks; }
int32_t CameraGame_PlayDirection() { return g_hooks.playDirection != nullptr ? g_hooks.playDirection() : 1; }
COURT_ACTOR* CameraGame_AllActors() { return g_hooks.allActors != nullptr ? g_hooks.allActors() : nullptr; }
COURT_ACTOR* CameraGame_SubjectActor(const void* context, int32_t code)
{
    return g_hooks.subjectActor != nullptr ? g_hooks.subjectActor(context, code) : nullptr;
}
COURT_ACTOR* CameraGame_SubjectPartner(COURT_ACTOR* actor, int32_t which)
{
    return g_hooks.subjectPartner != nullptr ? g_hooks.subjectPartner(actor, which) : nullptr;
}
// A return of 0 means that no point was written, so the caller must not use its contents.
int32_t CameraGame_SubjectPoint(const void* context, int32_t code, float* point)
{
    return g_hooks.subjectPoint != nullptr ? g_hooks.subjectPoint(context, code, point) : 0;
}
// Without the hook velocity keeps what the caller put there, and no result tells of it, so it
// should hold a sensible value beforehand.
void CameraGame_SubjectPointVelocity(const void* context, int32_t code, float* velocity)
{
    if (g_hooks.subjectPointVelocity != nullptr) g_hooks.subjectPointVelocity(context, code, velocity);
}
int32_t CameraGame_ActorJointMatrix(const void* buffer, const COURT_ACTOR* actor, int32_t joint, MATRIX4* matrix,
                                    VECTOR4* position)
{
    return g_hooks.actorJointMatrix != nullptr ? g_hooks.actorJointMatrix(buffer, actor, joint, matrix, position) : 0;
}
void CameraGame_PostDirectorEvent(int32_t code)
{
    if (g_hooks.postDirectorEvent != nullptr) g_hooks.postDirectorEvent(code);
}
void CameraGame_DropCommentaryBatch()
{
    if (g_hooks.dropCommentaryBatch != nullptr) g_hooks.dropCommentaryBatch();
}
int32_t CameraGame_IsCommentarySpeaking() { return g_hooks.isCommentarySpeaking != nullptr ? g_hooks.isCommentarySpeaking() : 0; }
void CameraGame_ReplayEnded()
{
    if (g_hooks.replayEnded != nullptr) g_hooks.replayEnded();
}
int32_t CameraGame_SpecialSubState() { return g_hooks.specialSubState != nullptr ? g_hooks.specialSubState() : 0; }
int32_t CameraGame_AnyPadPressed() { return g_hooks.anyPadPressed != nullptr ? g_hooks.anyPadPressed() : 0; }
// -1.0 stands for no time, as 0 could be a real one; the two replay time queries below answer the
// same way.
float CameraGame_LivePlayTime() { return g_hooks.livePlayTime != nullptr ? g_hooks.livePlayTime() : -1.0f; }
float CameraGame_LatestEventReplayTime(int32_t eventType, void** event, float offset)
{
    return g_hooks.latestEventReplayTime != nullptr ? g_hooks.latestEventReplayTime(eventType, event, offset) : -1.0f;
}
float CameraGame_PreviousEventReplayTime(int32_t eventType, void** event, float offset)
{
    // Without the hook the event pointer is cleared as well, so event itself must not be null.
    if (g_hooks.previousEventReplayTime != nullptr) return g_hooks.previousEventReplayTime(eventType, event, offset);
    *event = nullptr;
    return -1.0f;
}
