// Scene snapshots: frozen basketball pictures (up to ten posed players, the ball, one prop and a
// camera) stored as resources and drawn as the league portal's news photos. A snapshot's slots
// name a side and a position; the picture is filled with the story's featured player and the
// players of its two teams, whose menu models load and build their textures before the picture
// is posed and drawn.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_RECORD;

inline constexpr NAME_HASH SNAPSHOT_RESOURCE_TYPE = 0xE9CF066Au;
inline constexpr NAME_HASH SNAPSHOT_PACKAGE = 0xEA7E8979u;  // "SNAPSHOT"
inline constexpr NAME_HASH SNAPSHOT_NAME = 0xD53B7763u;     // "Snapshot"
enum : int32_t {
    SNAPSHOT_SLOTS = 10,
    SNAPSHOT_LOADED_SLOTS = 5,  // the players a picture loads models for
    SNAPSHOT_JOINTS = 23,
    SNAPSHOT_POSE_ENTRIES = 42,
    SNAPSHOT_HANDLES = 3,
    SNAPSHOT_NOBODY = 10,      // a holder slot of nobody
    SNAPSHOT_EMPTY_SIDE = 2,
    SNAPSHOT_EMPTY_POSITION = 5,
    SNAPSHOT_SCRATCH_WORDS = 7120,
    SNAPSHOT_LIVE_JOINTS = 21,  // the court actor's joint matrices a live picture replaces
};
enum : uint32_t { SNAPSHOT_FLAG_CAMERA = 1u };
// The render state.
enum : int32_t { SNAPSHOT_IDLE = 0, SNAPSHOT_LOADING = 1, SNAPSHOT_TEXTURES = 2, SNAPSHOT_READY = 3 };
inline constexpr float SNAPSHOT_SCALE_LOW = 0.5f;
inline constexpr float SNAPSHOT_SCALE_HIGH = 1.5f;

struct SNAPSHOT_ACTOR {
    int32_t side;      // 0 home, 1 away, 2 empty
    int32_t position;  // 0 to 4, 5 empty
    ANM_PACKED_JOINT joints[SNAPSHOT_JOINTS];
    uint32_t unused284;
    uint8_t secondary[144];  // the actor's secondary animation state
    uint8_t poseSelector1;
    uint8_t poseSelector2;
    int16_t root[3];  // centimetres
    int16_t heightScale;
    uint16_t unused442;
};
static_assert(sizeof(SNAPSHOT_ACTOR) == 444);
static_assert(offsetof(SNAPSHOT_ACTOR, secondary) == 288);
static_assert(offsetof(SNAPSHOT_ACTOR, root) == 434);

struct SNAPSHOT_OBJECT {
    ANM_PACKED_JOINT rotation;
    int16_t position[3];
    uint8_t holder;  // the slot whose hands hold it, 10 nobody
    uint8_t unused19;
    uint32_t present;
};
static_assert(sizeof(SNAPSHOT_OBJECT) == 24);

struct SNAPSHOT_PROP {
    ANM_PACKED_JOINT rotation;
    int16_t position[3];
    uint16_t unused18;
    uint32_t kind;
    uint32_t holder;  // read as its low byte
    uint32_t present;
};
static_assert(sizeof(SNAPSHOT_PROP) == 32);

struct SCENE_SNAPSHOT {
    SNAPSHOT_ACTOR actors[SNAPSHOT_SLOTS];
    SNAPSHOT_OBJECT ball;
    SNAPSHOT_PROP prop;
    int16_t cameraPosition[3];
    int16_t cameraTarget[3];
    int16_t fieldOfView;
    uint8_t unused4510[6];
    uint32_t flags;
};
static_assert(sizeof(SCENE_SNAPSHOT) == 4520);
static_assert(offsetof(SCENE_SNAPSHOT, ball) == 4440);
static_assert(offsetof(SCENE_SNAPSHOT, prop) == 4464);
static_assert(offsetof(SCENE_SNAPSHOT, cameraPosition) == 4496);
static_assert(offsetof(SCENE_SNAPSHOT, fieldOfView) == 4508);
static_assert(offsetof(SCENE_SNAPSHOT, flags) == 4516);

// A snapshot joint's left-right mirror and its packing kind (1: stored as it is).
struct SNAPSHOT_JOINT {
    uint8_t mirror;
    uint8_t kind;
};
inline constexpr SNAPSHOT_JOINT SNAPSHOT_JOINT_TABLE[SNAPSHOT_JOINTS] = {
    {0, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 0},  {9, 0},  {16, 0}, {17, 0},
    {18, 0}, {19, 0}, {20, 0}, {15, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {22, 1}, {21, 1},
};

// One slot's picture: its player, the menu model showing him (-1 none) and its pose.
struct SNAPSHOT_SLOT {
    PLAYER_RECORD* player;
    float root[3];
    float scale;
    uint8_t poseSelector1, poseSelector2, posed, spare;
    int32_t model;
    uint32_t spare28[2];
};
static_assert(sizeof(SNAPSHOT_SLOT) == 36);

struct SNAPSHOT_SCRATCH {
    ANM_POSE_ENTRY poses[SNAPSHOT_SLOTS][SNAPSHOT_POSE_ENTRIES];
    MATRIX4 saved[SNAPSHOT_SLOTS][SNAPSHOT_LIVE_JOINTS];  // the live actors' own joints while swapped in
    SNAPSHOT_SLOT slots[SNAPSHOT_SLOTS];
    void* buffers[SNAPSHOT_SLOTS][SNAPSHOT_HANDLES];  // carved from the block; null without it
    // While a picture is swapped in: each slot's live actor, and the render handles it lent him
    // (his own are kept there meanwhile).
    COURT_ACTOR* actors[SNAPSHOT_SLOTS];
    void* handles[SNAPSHOT_SLOTS][SNAPSHOT_HANDLES];
    void* block;
    int32_t state;
    TEAM_RECORD* home;
    TEAM_RECORD* away;
    PLAYER_RECORD* featured;
    int32_t teamSwap;
    const SCENE_SNAPSHOT* swappedIn;
    int32_t ready;
    uint32_t reserved[SNAPSHOT_SCRATCH_WORDS - (2 * SNAPSHOT_SLOTS * SNAPSHOT_POSE_ENTRIES * 8 + SNAPSHOT_SLOTS * 9 +
                                                SNAPSHOT_SLOTS * (1 + 2 * SNAPSHOT_HANDLES) + 8)];
};
static_assert(sizeof(MATRIX4) * SNAPSHOT_LIVE_JOINTS == sizeof(ANM_POSE_ENTRY) * SNAPSHOT_POSE_ENTRIES);
static_assert(sizeof(SNAPSHOT_SCRATCH) == SNAPSHOT_SCRATCH_WORDS * 4);

// The snapshot handler: takes a record whose main block holds a whole, well-formed snapshot;
// refuses (with a clear error, nothing kept) one that is short, or whose sides, positions or
// holder slots are out of range.
class SNAPSHOT_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    SNAPSHOT_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(SNAPSHOT_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// 1 when the block is a snapshot the program can show; else 0 and *error says why.
int32_t Snapshot_Check(const void* block, uint32_t size, const char** error);

// GameInit links the handler at the head of the resource system's list; the exit unlinks it.
void Snapshot_RegisterHandler();
void Snapshot_UnregisterHandler();
SNAPSHOT_RESOURCE_HANDLER* Snapshot_GetHandler();
// The loaded snapshot of the "SNAPSHOT" package, or null.
const SCENE_SNAPSHOT* Snapshot_Find();

// A value of [low, high] onto -32768 to 32767 (truncated) and back.
inline int16_t Snapshot_Quantise(float value, float low, float high)
{
    const float a = value < low ? low : (value > high ? high : value);
    return static_cast<int16_t>(std::trunc((a - low) * 65535.0f / (high - low) - 32768.0f));
}
inline float Snapshot_Dequantise(int16_t value, float low, float high)
{
    return low + (static_cast<float>(value) + 32768.0f) * (high - low) / 65535.0f;
}

void Snapshot_InitScratch();
void Snapshot_Apply(const SCENE_SNAPSHOT* snapshot, TEAM_RECORD* home, TEAM_RECORD* away, PLAYER_RECORD* featured);
void Snapshot_Update();
int32_t Snapshot_IsReady();
void Snapshot_Cancel();
VECTOR4 Snapshot_GetCameraPosition(const SCENE_SNAPSHOT* snapshot);
VECTOR4 Snapshot_GetCameraTarget(const SCENE_SNAPSHOT* snapshot);
float Snapshot_GetFieldOfView(const SCENE_SNAPSHOT* snapshot);
// Draws the picture: live, on the game's actors; else on the loaded menu models (the portal).
// Live, the slots' players' court actors take the picture's poses (their own joints and render
// handles kept aside until another picture or the release), then the game's scene draws.
void Snapshot_Render(const SCENE_SNAPSHOT* snapshot, int32_t live);
// The game's scene draw a live picture runs after posing (the game module fills it at start).
typedef void (*SNAPSHOT_SCENE_DRAW)();
void Snapshot_SetSceneDraw(SNAPSHOT_SCENE_DRAW draw);
void Snapshot_ReleaseScratch();
// The player a slot of the snapshot shows (after the slots before it chose theirs), or null.
PLAYER_RECORD* Snapshot_ChoosePlayer(const SCENE_SNAPSHOT* snapshot, int32_t slot);
// The side bits of a player record (0 home, 1 away, 2 drawn as the away side) and their write.
int32_t Snapshot_GetSideBits(const PLAYER_RECORD* player);
void Snapshot_SetSideBits(PLAYER_RECORD* player, int32_t side);
const SNAPSHOT_SCRATCH* Snapshot_GetScratch();
