// The court recorder: the live game turned into replay records (pose snapshots of every animated
// person at most 15 times a second, ball snapshots, cuts) and those records turned back into
// blended poses and ball states at a replay's playback position.
#pragma once

#include <cstdint>

#include "common/code/animation/anmsample.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct REPLAY_BUFFER;
struct PLAYER_RECORD;

enum : uint32_t {
    REPLAY_POSE_GROUPS = 11,
    REPLAY_ACTOR_ENTRY_SIZE = 480,
    REPLAY_PLAYER_BLOCK_SIZE = 44,
    REPLAY_PLAYER_ENTRY_SIZE = REPLAY_ACTOR_ENTRY_SIZE + REPLAY_PLAYER_BLOCK_SIZE,
    REPLAY_BALL_ENTRY_SIZE = 48,
    REPLAY_MAX_BALLS = 25,
    REPLAY_PLAYER_SLOTS = 10,
    REPLAY_PLAYER_CUT = 0x80000000u,  // bit 31 of a player block's first word
    REPLAY_ACTOR_BLOCK_SIZE = 144,
};

constexpr uint16_t REPLAY_STREAM_POSES = static_cast<uint16_t>('a' | ('p' << 8));
constexpr uint16_t REPLAY_STREAM_BALLS = static_cast<uint16_t>('a' | ('b' << 8));
constexpr uint16_t REPLAY_STREAM_CUTS = static_cast<uint16_t>('a' | ('c' << 8));
constexpr float REPLAY_POSE_INTERVAL = 1.0f / 15.0f;

// An actor entry of a pose snapshot (480 bytes).
struct REPLAY_ACTOR_ENTRY {
    uint32_t user;  // the player record (groups 0 and 1) or the owner record; a code when stored
    float position[3];
    float ground[3];  // x, 0, z
    ANM_PACKED_JOINT joints[25];
    uint8_t block[REPLAY_ACTOR_BLOCK_SIZE];  // the animation side's block
    uint32_t flag;                           // bit 0 of the actor's state flags
    int32_t kind;
};
static_assert(sizeof(REPLAY_ACTOR_ENTRY) == REPLAY_ACTOR_ENTRY_SIZE);

struct REPLAY_BALL_ENTRY {
    float position[3];
    float velocity[3];
    ANM_PACKED_JOINT orientation;
    float scale;
    int32_t model;
    uint32_t flags;  // bit 0 not played, bit 1 recorded only, bit 2 the game ball
};
static_assert(sizeof(REPLAY_BALL_ENTRY) == REPLAY_BALL_ENTRY_SIZE);

// A ball at the playback position.
struct REPLAY_BALL_STATE {
    VECTOR4 position;
    QUATERNION orientation;
    int32_t model;
};

// ---- Lifetime (the gameplay core's init and shutdown) ----
void Replay_InitCourtRecorder();
void Replay_ShutdownCourtRecorder();

// ---- Recording ----
void Replay_RecordFrame();
// The cut is written that many recorded frames later (0: the next one); bits 0 to 31.
void Replay_MarkCut(int32_t frames);
uint32_t Replay_GetCutMask();
uint32_t Replay_GetPoseRecordSize();
uint32_t Replay_GetBallRecordSize();

// ---- Playback callbacks and conversions ----
void Replay_PlayPoses(REPLAY_BUFFER* buffer, const void* a, const void* b, float fraction);
void Replay_PlayBalls(REPLAY_BUFFER* buffer, const void* a, const void* b, float fraction);
void Replay_PlayCut(REPLAY_BUFFER* buffer, const void* payload, const void* unused, float backwards);
void Replay_PackPoses(void* payload, uint32_t size);
void Replay_UnpackPoses(void* payload, uint32_t size);
// 1 when a stored snapshot's group counts fill exactly its payload and every entry's kind fits.
int32_t Replay_CheckPoses(const void* payload, uint32_t size);
int32_t Replay_CheckBalls(const void* payload, uint32_t size);

// ---- Queries at a buffer's playback position ----
// The blended pose and position of the player's group-0 entry.
int32_t Replay_GetPlayerPose(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, ANM_POSE* pose, VECTOR4* position);
// The player's world matrix of one joint (0 to 20) of the blended pose, and his root position.
int32_t Replay_GetPlayerJointMatrix(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, int32_t joint,
                                    MATRIX4* matrix, VECTOR4* position);
// Any recorded actor's joint matrix and root position: players (kinds 1 and 2) as above, the
// others by their kind's group and their place in the actor list among that kind.
int32_t Replay_GetActorJointMatrix(const REPLAY_BUFFER* buffer, const COURT_ACTOR* actor, int32_t joint,
                                   MATRIX4* matrix, VECTOR4* position);
// A picture taken from a replay: the player's blended pose, his animation-side block, his root
// position and the two values of his player block.
struct REPLAY_PLAYER_PICTURE {
    ANM_POSE_ENTRY joints[23];
    uint8_t block[REPLAY_ACTOR_BLOCK_SIZE];
    VECTOR4 position;
    uint32_t values[2];  // 10 bits each
};
int32_t Replay_CopyPlayerPose(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, REPLAY_PLAYER_PICTURE* out);
// Up to `capacity` points: the balls' positions, then the given joint of every actor of groups
// 0, 1, 2, 4, 5, 6 and 7; their number through `count`.
int32_t Replay_GetActorPoints(const REPLAY_BUFFER* buffer, int32_t* count, VECTOR4* points, int32_t capacity, int32_t joint);
int32_t Replay_GetBallState(const REPLAY_BUFFER* buffer, REPLAY_BALL_STATE* out);
int32_t Replay_GetFlaggedRecordPosition(const REPLAY_BUFFER* buffer, VECTOR4* position, VECTOR4* velocity, int32_t* index);
// Balls count first (null for those), then the players of group 0 in order.
PLAYER_RECORD* Replay_GetPlayerByIndex(const REPLAY_BUFFER* buffer, int32_t index);
// The refresh time handed to the player models after a cut; the ten slots' refresh flags.
void Replay_SetRefreshTime(float seconds);
float Replay_GetRefreshTime();
int32_t Replay_GetRefreshFlags();
void Replay_ClearPlayerSlots();
// The players the ten player slots showed last (null when none).
const PLAYER_RECORD* Replay_GetSlotPlayer(int32_t slot);
// Groups 2 and 3 of the pose pair played last applied again, once.
void Replay_ReapplyCoachPoses();
