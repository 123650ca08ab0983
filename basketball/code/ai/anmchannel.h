// A player's animation channels: each runs one animation script and plays the clips it asks
// for on the player's animation instance. Records only here; the channel code builds on them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"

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
