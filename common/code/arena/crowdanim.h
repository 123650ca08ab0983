// The close crowd's animation: up to 60 crowd actors, each walking a stored state machine of
// clips (play a state's clip, perhaps hold its last frame, pick the next state), wanting a kind of
// state (seated, standing, cheering, ...) that follows the game's situation and excitement and
// its place in the stand, and stepping through the state graph toward that kind one state at a
// time. Every actor is posed once a frame into one shared matrix buffer that the crowd renderer
// repeats at every seat; states and frames go into the replay buffer and are posed again from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "zqresource/resource.h"

struct ANM_CLIP;
struct SKELETON;

constexpr NAME_HASH CROWDANIM_FSM_TYPE = 0x2A5BF88Cu;
constexpr NAME_HASH CROWDANIM_PACKAGE = 0xB0AC54FAu;  // "crowd"
constexpr NAME_HASH CROWDANIM_MACHINE_NAMES[2] = {0x4F73C815u, 0x96AFBF00u};
constexpr uint16_t CROWDANIM_REPLAY_STREAM = 0x3543;
constexpr int32_t CROWDANIM_GROUPS = 3;
constexpr int32_t CROWDANIM_GROUP_MAX = 60;
constexpr int32_t CROWDANIM_GROUP_SIZES[CROWDANIM_GROUPS] = {60, 0, 0};
constexpr int32_t CROWDANIM_ACTORS = 60;  // the three groups together
constexpr int32_t CROWDANIM_KIND_MAX = 12;

// State flags word.
enum : uint32_t {
    CROWDANIM_WEIGHT_MASK = 0x7FFFu,
    CROWDANIM_ALWAYS_ALLOWED = 0x40000000u,
    CROWDANIM_REVERSED = 0x80000000u,  // the clip plays backwards
};

// Stored references hold (target - field address + 1), 0 for none, until the handler resolves them.
struct CROWDANIM_STATE {
    NAME_HASH clipAHash;  // unmirrored actors
    ANM_CLIP* clipA;      // 0 as stored; found at game start
    NAME_HASH clipBHash;  // mirrored actors
    ANM_CLIP* clipB;
    int32_t homeGroup;
    int32_t exitGroup;  // whose hold range and successors apply when the clip ends
    uint32_t flags;
    int32_t kind;  // 1 to 12
};
static_assert(sizeof(CROWDANIM_STATE) == 32);
static_assert(offsetof(CROWDANIM_STATE, exitGroup) == 20);
static_assert(offsetof(CROWDANIM_STATE, kind) == 28);

struct CROWDANIM_GROUP {
    float holdMin;  // seconds
    float holdMax;
    int32_t* successors;  // state indices
    int32_t successorCount;  // bits 0-14
};
static_assert(sizeof(CROWDANIM_GROUP) == 16);

struct CROWDANIM_FSM {
    CROWDANIM_STATE* states;
    int32_t stateCount;
    CROWDANIM_GROUP* groups;
    int32_t groupCount;
};
static_assert(sizeof(CROWDANIM_FSM) == 16);

class CROWDANIM_FSM_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    CROWDANIM_FSM_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(CROWDANIM_FSM_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Checks a stored machine of `size` bytes: counts, that the tables and every successor list lie
// in the block, and that every group and successor index names an entry. 1 when sound, else 0
// with the reason in error; nothing is changed.
int32_t CrowdAnimFsm_Check(const uint8_t* block, uint32_t size, const char** error);
void CrowdAnimFsm_RegisterHandler();
void CrowdAnimFsm_UnregisterHandler();

// STALE: the state or time moved since the matrices were posed; they are posed when next read.
enum : uint32_t { CROWD_MEMBER_MIRRORED = 0x1, CROWD_MEMBER_STALE = 0x2 };

struct CROWD_MEMBER {
    int32_t state;
    int32_t k;  // place in its group, 0 to 59
    int32_t group;
    int32_t kind;
    int32_t machine;
    float time;  // seconds in the state
    float hold;  // seconds of hold left, or the lowest float while none is chosen
    SKELETON* skeleton;
    MATRIX4* matrices;  // the root matrix, then one a bone
    uint32_t flags;
};

// The per-actor machine table (actors 12-19, 32-39, 48, 51, 56 and 59 use machine 1).
int32_t CrowdAnim_MachineOf(int32_t k);
// Section 0, 1 or 2 of actor k and its row value in [0, 1].
int32_t CrowdAnim_SectionOf(int32_t k);
float CrowdAnim_RowValue(int32_t k);

void CrowdAnim_Init();
// Every actor back to his first state at its start, no hold chosen: a screen that shows the arena
// afresh (the post-game highlight menu) starts the crowd from rest.
void CrowdAnim_ResetAll();
void CrowdAnim_Update(float dt);
void CrowdAnim_Shutdown();
int32_t CrowdAnim_IsLoaded();
// Actor k's bone matrices (after its root matrix), or null. Only what is drawn needs a pose, so an
// actor is posed here, when read, rather than every frame.
const MATRIX4* CrowdAnim_GetActorMatrices(int32_t k);
// Kinds 7 and 9: the actor is in that kind and its mirrored bit differs from side (0 or 1).
int32_t CrowdAnim_IsActorInKind(int32_t k, int32_t kind, int32_t side);
// During replay playback the kind of the state recorded for actor k, otherwise its own: kind 8.
int32_t CrowdAnim_IsActorInKind8(int32_t k);
int32_t CrowdAnim_GetHomeFans();
int32_t CrowdAnim_GetAwayFans();

// The steps of the update, for the crowd's own callers and its checks.
CROWD_MEMBER* CrowdAnim_GetActor(int32_t group, int32_t k);
const CROWDANIM_FSM* CrowdAnim_GetMachine(int32_t machine);
int32_t CrowdAnim_ChooseKind(const CROWD_MEMBER* actor);
int32_t CrowdAnim_PickState(const CROWD_MEMBER* actor);
int32_t CrowdAnim_StepTowardKind(const CROWD_MEMBER* actor, int32_t wanted);
void CrowdAnim_UpdateActor(CROWD_MEMBER* actor, float dt);
// The fans' support of the game's sides, as the seat split reads it. No side's support byte
// reaches 100, so the split rests on the home side's support: CROWD_HOME_SUPPORT in the home
// team's own arena and 0 on another floor, where the visitors' fans take a tenth of the seats.
constexpr float CROWD_HOME_SUPPORT = 0.5f;
int32_t CrowdAnim_SupportByte(int32_t side);
float CrowdAnim_HomeSupport();
// The seat split of a capacity for the game type (the away share f, then the two counts).
void CrowdAnim_SplitSeats(int32_t capacity, int32_t gameType, int32_t* home, int32_t* away);
float CrowdAnim_GetFill();
void CrowdAnim_SetFill(float fill);
// Non-zero while a front-end screen shows the arena with its crowd (the league portal's story
// picture): the crowd then stays in kind 3. The screen that shows it fills the query; null: none.
typedef int32_t (*CROWDANIM_MENU_SCENE_QUERY)();
void CrowdAnim_SetMenuSceneQuery(CROWDANIM_MENU_SCENE_QUERY query);
