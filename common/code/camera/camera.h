// The camera system: a stack of four camera slots, each one complete camera that runs its
// pipeline of seventeen stages every frame and builds its view from the result. The slot on top
// is the live camera: renderers take its view, camera-relative controls its ground heading.
// Reels and replays push a slot to film their own shots and pop it to return to the camera
// underneath, which resumes unchanged. While replay playback shows its scene through the replay
// cameras, replay camera 0's view is handed out instead.
//
// Everything runs on the main thread except Camera_Start, which the game's init-module thread
// runs before any camera update. Every operation but Camera_Start and the accessors does nothing
// while the system is inactive.
#pragma once

#include <cstdint>

#include "common/code/camera/cameraeffects.h"
#include "common/code/camera/camerafocus.h"
#include "common/code/camera/cameraframing.h"
#include "common/code/camera/cameralens.h"
#include "common/code/camera/camerapipeline.h"
#include "common/code/camera/cameraposition.h"
#include "core/maths.h"
#include "gfx/view.h"

struct COURT_ACTOR;

enum : int32_t {
    CAMERA_STACK_SLOTS = 4,
    CAMERA_SLOT_STAGES = 17,
    CAMERA_GAMEPLAY_TYPES = 19,
};

// One camera. The stages are members; the pipeline lists them in run order.
struct CAMERA_SLOT {
    float elapsed;  // since the slot's camera was last begun, restarted or cut to
    CAMERA_FOCUS focus;
    CAMERA_POSITION position;
    CAMERA_LENS lens;
    CAMERA_FOCUS_BLEND focusBlend;
    CAMERA_FOCUS_STABILIZER focusStabilizer;
    CAMERA_FOCUS_ANIMATOR focusAnimator;
    CAMERA_POSITION_ANIMATOR positionAnimator;
    CAMERA_POSITION_BLEND positionBlend;
    CAMERA_LENS_STABILIZER lensStabilizer;
    CAMERA_LENS_ANIMATOR lensAnimator;
    CAMERA_LENS_BLEND lensBlend;
    CAMERA_FRAME_TRACKING frameTracking;
    CAMERA_FRAME_OFFSET frameOffset;
    CAMERA_DUAL_FOCUS_MONITOR dualFocus;
    CAMERA_DEPTH_OF_FIELD depthOfField;
    CAMERA_HANDHELD_EFFECT handheld;
    CAMERA_SHAKE shake;
    CAMERA_PIPELINE pipeline;
    CAMERA_VIEW view;  // built from the pipeline's output after every update
    ANGLE16 heading;   // the ground direction from the eye to the target
};

// ---- Slot operations ----

// Every stage reset, the pipeline rebuilt in run order, the view set up for the display, and an
// update with dt 0.
void CameraSlot_Reset(CAMERA_SLOT* slot);
// One frame: the pipeline runs, then the view and the heading follow its output. A frame time
// that is negative or not finite counts as 0; a frame whose output is not finite keeps the
// previous state, and one whose eye sits on its target (or looks along its up vector) keeps the
// previous view and heading.
void CameraSlot_Update(CAMERA_SLOT* slot, float dt);
// An update with dt 0, the pipeline ended, elapsed 0.
void CameraSlot_Snap(CAMERA_SLOT* slot);
// Every stage takes over the state of the same stage of the other slot; elapsed 0.
void CameraSlot_CopyFrom(CAMERA_SLOT* slot, CAMERA_SLOT* other);
void CameraSlot_PublishDepthOfField(CAMERA_SLOT* slot);
// The direction of the focus's motion in the camera's ground frame (0 straight ahead).
ANGLE16 CameraSlot_GetFocusMotionAngle(const CAMERA_SLOT* slot);

// ---- The camera system ----

// What the camera system asks of the game at its start and stop, around its update, when it hands
// out its view and heading, whenever the live camera changes, and idle: the court's camera layer
// fills the hooks (basketball/code/cameralayer.h); an empty one does nothing and gives no
// broadcast view.
struct CAMERA_GAME_HOOKS {
    void (*start)();
    void (*stop)();
    void (*afterUpdate)();
    void (*update)(float dt);
    void (*adjustView)(CAMERA_VIEW* view);
    CAMERA_VIEW* (*broadcastView)();  // the broadcast manager's view standing in for the live camera
    void (*adjustHeading)(ANGLE16* heading);
    void (*cameraChanged)();
    void (*idle)();
    // What the camera stages read of the court: the direction of play the broadcast cameras frame
    // the court by, the actor list, a subject's actor, partner, point and velocity, and a recorded
    // actor's joint matrix in a replay buffer.
    int32_t (*playDirection)();
    COURT_ACTOR* (*allActors)();
    COURT_ACTOR* (*subjectActor)(const void* context, int32_t code);
    COURT_ACTOR* (*subjectPartner)(COURT_ACTOR* actor, int32_t which);
    int32_t (*subjectPoint)(const void* context, int32_t code, float* point);
    void (*subjectPointVelocity)(const void* context, int32_t code, float* velocity);
    int32_t (*actorJointMatrix)(const void* buffer, const COURT_ACTOR* actor, int32_t joint, MATRIX4* matrix,
                                VECTOR4* position);
    // What the camera director reads of the game: a director event posted, whether the commentary
    // speaks, whether a pad pressed its button, the seconds of live play (negative outside it), and
    // the replay time of the latest event of a type or of the one before `*event` (which it
    // replaces, null when there is none).
    void (*postDirectorEvent)(int32_t code);
    int32_t (*isCommentarySpeaking)();
    void (*dropCommentaryBatch)();  // the announcers' lines collected for a moment that is over
    int32_t (*anyPadPressed)();
    float (*livePlayTime)();
    float (*latestEventReplayTime)(int32_t eventType, void** event, float offset);
    float (*previousEventReplayTime)(int32_t eventType, void** event, float offset);
    // The state of the special event that runs (the dunk contest's); the league fills it.
    int32_t (*specialSubState)();
    // A replay's cut back to the game: the court players' models start their clocks over.
    void (*replayEnded)();
};
CAMERA_GAME_HOOKS* Camera_GetGameHooks();  // the live record the court writes into
int32_t CameraGame_PlayDirection();  // +1 while the hook is empty
COURT_ACTOR* CameraGame_AllActors();  // null while the hook is empty
COURT_ACTOR* CameraGame_SubjectActor(const void* context, int32_t code);  // null while empty
COURT_ACTOR* CameraGame_SubjectPartner(COURT_ACTOR* actor, int32_t which);  // null while empty
int32_t CameraGame_SubjectPoint(const void* context, int32_t code, float* point);  // 0, the point unchanged
void CameraGame_SubjectPointVelocity(const void* context, int32_t code, float* velocity);  // unchanged
void CameraGame_PostDirectorEvent(int32_t code);  // nothing while the hook is empty
void CameraGame_DropCommentaryBatch();     // nothing while the hook is empty
int32_t CameraGame_IsCommentarySpeaking();  // 0 while the hook is empty
int32_t CameraGame_AnyPadPressed();  // 0 while the hook is empty
float CameraGame_LivePlayTime();  // -1 while the hook is empty
// -1 (no replay record) while the hook is empty; the previous one also empties `*event`.
float CameraGame_LatestEventReplayTime(int32_t eventType, void** event, float offset);
float CameraGame_PreviousEventReplayTime(int32_t eventType, void** event, float offset);
int32_t CameraGame_SpecialSubState();  // 0 while the hook is empty
void CameraGame_ReplayEnded();          // nothing while the hook is empty
// 0 and the matrix and position unchanged while the hook is empty.
int32_t CameraGame_ActorJointMatrix(const void* buffer, const COURT_ACTOR* actor, int32_t joint, MATRIX4* matrix,
                                    VECTOR4* position);

void Camera_Start();
void Camera_Stop();
void Camera_Update(float dt);
// Move the top of the stack: a push copies the camera below into the new top; at slot 3 a push,
// at slot 0 a pop, does nothing.
void Camera_PushSlot();
void Camera_PopSlot();
// The view to render with.
CAMERA_VIEW* Camera_GetView();
// The live camera's ground heading, which turns stick directions into court directions.
ANGLE16 Camera_GetHeading();
CAMERA_SLOT* Camera_GetCurrentSlot();
int32_t Camera_GetCurrentIndex();
// Slot n of the stack (0 to 3), else null.
CAMERA_SLOT* Camera_GetSlot(int32_t index);
const VECTOR4* Camera_GetTarget();
const VECTOR4* Camera_GetEye();
const VECTOR4* Camera_GetFocusPoint();
COURT_ACTOR* Camera_GetFocusActor();
int32_t Camera_IsActive();
// The live camera snaps on the next update; the countdown sets that request when it runs out
// (negative times count as 0).
void Camera_RequestReset();
void Camera_SetResetTimer(float seconds);
// The live camera counts as a gameplay camera until it is next snapped, restarted, popped or cut.
void Camera_ForceGameplayMode();
int32_t Camera_IsGameplayCameraActive();
// Puts the live slot back on the user's gameplay camera; it snaps on the next update.
void Camera_RestartGameplayCamera();
void Camera_SetReplayCamera(void* replayCamera);
int32_t Camera_GetStandardViewFlag();
void Camera_SetStandardViewFlag(int32_t flag);
// Starts the live slot's shake.
void Camera_StartShake(float strength, float duration);
// The slot's behaviour number, or -1 unless it runs the gameplay camera; its broadcast position,
// or -1 unless it stands on one.
int32_t Camera_GetGameplayBehaviour(const CAMERA_SLOT* slot);
int32_t Camera_GetBroadcastPosition(const CAMERA_SLOT* slot);
// After a cut to the live slot: the crowd's setting follows, the layer hears of the change and the
// forced gameplay mode ends.
void Camera_NoteLiveCut();
// Around interruptions of play: a slot pushed for director shot 4, popped again after.
void Camera_BeginInterruption();
void Camera_EndInterruption();
// The eye of the view Camera_GetView gives lies within the radius (given squared) of the point.
int32_t Camera_IsEyeNear(float x, float y, float z, float radiusSquared);
void Camera_Idle();
// The crowd's camera value for the live camera (500 unless a gameplay camera runs).
float Camera_GetCrowdSetting();
