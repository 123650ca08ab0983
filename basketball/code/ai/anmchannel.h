// A player's animation channels: each runs one animation script and plays the clips it asks
// for on the player's animation instance. Records only here; the channel code builds on them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct ANM_CLIP_SET;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

constexpr int32_t ANIM_CHANNELS_PER_PLAYER = 4;
constexpr int32_t ANIM_PLAYER_SLOTS = 10;
constexpr int32_t ANIM_JOINT_COUNT = 23;
constexpr uint32_t ANIM_ALL_JOINTS = 0x7FFFFFu;

// Catalogue rows with a meaning of their own.
constexpr int32_t ANIM_ROW_NONE = -1;
constexpr int32_t ANIM_ROW_DIRECT = -2;

// modeFlags
enum : uint32_t {
    ANIM_MODE_NO_HORIZONTAL = 0x00000002u,
    ANIM_MODE_AIRBORNE = 0x00000008u,
    ANIM_MODE_ANCHOR_ON_RIM = 0x00000010u,
    ANIM_MODE_NO_FORWARD = 0x00000020u,
    ANIM_MODE_SCALE_HORIZONTAL = 0x00000040u,
    ANIM_MODE_CONDITION = 0x00000080u,
    ANIM_MODE_SET_HEIGHT_ONCE = 0x00010000u,
    ANIM_MODE_DROP_HORIZONTAL_ONCE = 0x00020000u,
    ANIM_MODE_TURN_APPLIED = 0x00040000u,
    ANIM_MODE_FIRE_TOKENS = 0x00080000u,
    ANIM_MODE_ANCHOR_IN_BLEND_ONLY = 0x00100000u,
    ANIM_MODE_ANCHOR_HEIGHT = 0x00200000u,
    ANIM_MODE_ANCHOR_GROUND = 0x00400000u,
    ANIM_MODE_FIRE_TOKENS_AFTER_FADE = 0x00800000u,
};

// stateFlags
enum : uint32_t {
    ANIM_STATE_HALTED = 0x001u,
    ANIM_STATE_FOLLOWER = 0x002u,
    ANIM_STATE_SEGMENT = 0x004u,
    ANIM_STATE_CROSSFADE = 0x008u,
    ANIM_STATE_BLEND_IN = 0x010u,
    ANIM_STATE_NO_FLUSH = 0x040u,
    ANIM_STATE_SCRIPT_A = 0x080u,
    ANIM_STATE_SCRIPT_B = 0x100u,
    ANIM_STATE_PREDICTION = 0x200u,
};

typedef void (*ANIM_STEP_CALLBACK)(COURT_ACTOR* actor);

struct ANIM_ROOT_RECORD {
    float rootSampleX, rootSampleHeight, rootSampleZ;
    float crossFadeStartHeight;
    float crossFadeTargetHeight;
    int32_t pendingTurn;
    int32_t facePartner;
    int32_t pendingTurnAngle;  // ANGLE16
    int32_t faceAngle;
    int32_t anchorJointA, anchorJointB;
    float velocityX, velocityY, velocityZ;  // ft/s
    float anchorX, anchorY, anchorZ;        // cm
    float airborneClock, airborneDuration;
    float heightOffset;  // cm, never below 0
    float horizontalScale;
    ANIM_STEP_CALLBACK stepCallback;
    float slideX, slideZ;
    float slideClock, slideDuration;
    float slideReached;
};
static_assert(sizeof(ANIM_ROOT_RECORD) == 108);
static_assert(offsetof(ANIM_ROOT_RECORD, velocityX) == 44);
static_assert(offsetof(ANIM_ROOT_RECORD, stepCallback) == 84);

struct ANIM_CHANNEL {
    const uint32_t* script;         // next instruction; null when idle
    const uint32_t* returnAddress;  // the bank sentinel when no call is pending
    NAME_HASH scriptHash;
    const char16_t* scriptName;
    int32_t channelIndex;
    uint32_t modeFlags;
    uint32_t stateFlags;
    int32_t waitFrames;
    int32_t variant;
    int32_t clipRow;
    int32_t pendingRow;
    int32_t previousRow;
    int32_t blendSourceChannel;
    float segmentEndTime;
    float time;
    float segmentStartTime;
    float previousTime;
    float rate;
    float baseRate;
    float segmentDuration;
    float blendInDuration;
    float segmentElapsed;
    float blendInElapsed;
    uint32_t jointMask;
    float* poseBuffers[4];
    ANM_CLIP* directClip;
    float blendTimeRegister;
    float startTimeRegister;
    ANM_CLIP* secondClip;
    float secondTime;
    float secondRate;
    ANM_CLIP_SET* directVariantSet;
    ANIM_ROOT_RECORD* rootRecord;
    uint32_t userBits;
    int32_t firstStart;
    int32_t startedThisFrame;
    const MOVE_DESCRIPTOR* startMove;
    int32_t turnOffset;  // ANGLE16
    int32_t intRegisters[8];
    float floatRegisters[8];
    int32_t counterRegister;
    float scriptClock;
    float stepRemaining;
    float stepUsed;
    int32_t applyFrameTime;
};
static_assert(sizeof(ANIM_CHANNEL) == 248);
static_assert(offsetof(ANIM_CHANNEL, clipRow) == 36);
static_assert(offsetof(ANIM_CHANNEL, directClip) == 112);
static_assert(offsetof(ANIM_CHANNEL, userBits) == 144);

// ---- Channel sets ----

struct ANM_ROOT_SAMPLE;
struct VECTOR4;

// Player pose buffers: four a channel, each 23 joint transforms of eight floats.
constexpr int32_t ANIM_POSE_BUFFER_FLOATS = ANIM_JOINT_COUNT * 8;
// Instructions one channel step runs at most before it gives the rest of the frame up, and the
// passes over a segment end it makes at most: a script loop that never waits ends the frame.
constexpr int32_t ANIM_STEP_MAX_INSTRUCTIONS = 1024;
constexpr int32_t ANIM_STEP_MAX_PASSES = 256;

// The prediction copy's channel n for the prediction copy, else channel n of the actor's player
// slot; null for n outside 0-3 or an actor without a slot.
ANIM_CHANNEL* Anm_GetPlayerChannel(COURT_ACTOR* actor, int32_t n);
// The animation root's heading while channel n of the player drives a root record (1), else 0
// with out left as it was.
int32_t Anm_GetChannelRootHeading(COURT_ACTOR* actor, int32_t channel, ANGLE16* out);
ANIM_CHANNEL* Anm_GetPredictionChannel(int32_t n);
// What the player motion scripts read of channel n: speed value i is the script's float register
// i (0-7, else 0), the speed threshold its float register 1, and the root speed the horizontal
// speed of the channel's root record in ft/s (0 without one).
constexpr int32_t ANIM_SPEED_THRESHOLD_REGISTER = 1;
float Anm_GetChannelSpeedValue(COURT_ACTOR* actor, int32_t channel, int32_t index);
float Anm_GetChannelSpeedThreshold(COURT_ACTOR* actor, int32_t channel);
float Anm_GetChannelRootSpeed(COURT_ACTOR* actor, int32_t channel);
COURT_ACTOR* Anm_GetPredictionCopy();
int32_t Anm_IsPredictionCopy(const COURT_ACTOR* actor);
int32_t Anm_GetChannelsPerPlayer(const COURT_ACTOR* actor);  // 4 for players, else 0

// The current time, or the segment end while a cross-fade to a pending row runs.
float Anm_GetChannelTime(const ANIM_CHANNEL* channel);
int32_t Anm_IsCrossFading(const ANIM_CHANNEL* channel);         // 0x008 without a blend source
int32_t Anm_IsBlendingFromChannel(const ANIM_CHANNEL* channel);  // 0x008 with one
int32_t Anm_IsBlending(const ANIM_CHANNEL* channel);            // 0x010, or a cross-fade
int32_t Anm_IsAnchorActive(const ANIM_CHANNEL* channel);
void Anm_ShiftAnchor(ANIM_CHANNEL* channel, const VECTOR4* shift);

// ---- Starting and stopping ----

// 1 when the name-table row has a script and it was started on channel n, else 0.
int32_t Anm_StartScript(COURT_ACTOR* actor, int32_t row, int32_t n);
// `entry` is a record whose first word is a clip (a move-table entry).
int32_t Anm_StartScriptWithClip(COURT_ACTOR* actor, const void* entry, float startTime, float blendTime, float rate,
                                int32_t row, int32_t n);
int32_t Anm_StartScriptWithClipAndTurn(COURT_ACTOR* actor, const ANM_CLIP* clip, float startTime, float blendTime,
                                       float rate, int32_t faceAngle, int32_t row, int32_t n);
int32_t Anm_PlayOneShotClip(COURT_ACTOR* actor, const ANM_CLIP* clip, float startTime, float blendTime, float rate,
                            int32_t n);
void Anm_ClearPlayerChannels(COURT_ACTOR* actor);
void Anm_StopPlayerChannels(COURT_ACTOR* actor);
void Anm_CopyChannel(COURT_ACTOR* actor, int32_t a, int32_t b);

// ---- Per frame ----

void Anm_UpdatePlayerChannels(COURT_ACTOR* actor, float dt);
void Anm_StepChannel(ANIM_CHANNEL* channel, COURT_ACTOR* actor, float dt);
// The one-instruction step the channels run: the interpreter's, or a test's (null puts it back).
typedef void (*ANIM_SCRIPT_STEP)(COURT_ACTOR* actor, ANIM_CHANNEL* channel);
void Anm_UseScriptStep(ANIM_SCRIPT_STEP step);
void Anm_AdvanceChannelClip(COURT_ACTOR* actor, ANIM_CHANNEL* channel);
// The animation layer's root-motion callback for the channel being advanced.
void Anm_RootMotionCallback(COURT_ACTOR* actor, const ANM_ROOT_SAMPLE* rootDelta);
void Anm_ApplyChannelRootMotion(COURT_ACTOR* actor, ANIM_CHANNEL* channel, const ANM_ROOT_SAMPLE* rootDelta,
                                float dt);
void Anm_ApplyJointAnchors(ANIM_CHANNEL* channel, COURT_ACTOR* actor);
ANIM_CHANNEL* Anm_GetCurrentChannel();
// The frame time a script started inside a player's per-frame update runs with; 0 outside it.
float Anm_GetChannelFrameTime();

// Midpoint of two joints in the actor's current pose (the clip's object space), and the same
// point in the world: turned by the facing, scaled, at the actor's position and height.
void Anm_JointPairMidpoint(const COURT_ACTOR* actor, int32_t jointA, int32_t jointB, VECTOR4* out);
void Anm_JointPairWorldPoint(const COURT_ACTOR* actor, int32_t jointA, int32_t jointB, VECTOR4* out);

// ---- Set-up ----

void Anm_InitChannels();
// The render joint matrices from the current pose at the actor's position and facing.
void Anm_PlacePlayerModel(COURT_ACTOR* actor);
void Anm_StartPlayersStanding();

// ---- Prediction ----

// Runs a copy of the player (with row >= 0 a new script on channel 0 first) dt ahead and reports
// the midpoint of the two joints in the world, the copy's clip, facing and script clock. Returns
// the copy's clip time. The player itself is left untouched.
float Anm_PredictJointPosition(COURT_ACTOR* actor, int32_t row, float dt, int32_t jointA, int32_t jointB,
                               VECTOR4* outPosition, ANM_CLIP** outClip, int32_t* outFacing, float* outValue);
// The hand of the actor's playing clip at gameplay time `time`: a clip played straight (no script)
// has no copy to run ahead, so the clip itself is sampled.
void Anm_GetHandPositionAt(COURT_ACTOR* actor, VECTOR4* out, float time);
float Anm_PredictCurrentJointPosition(COURT_ACTOR* actor, float dt, int32_t jointA, int32_t jointB,
                                      VECTOR4* outPosition, ANM_CLIP** outClip, int32_t* outFacing,
                                      float* outValue);
