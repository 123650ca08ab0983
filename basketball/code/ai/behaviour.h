// Behaviour stacks: every actor on or beside the court owns a small fixed stack of behaviour
// states. The top state is the actor's current behaviour; it steers him through his control
// record as a pad would. States push sub-states for sub-tasks and pop themselves when done; an
// empty stack is refilled with a default chosen by the game phase. The per-frame update runs
// before the moves and the actor motion of the same frame.
#pragma once

#include <cstddef>
#include <cstdint>

struct COURT_ACTOR;
struct CONTROL_RECORD;

typedef int32_t (*BHV_UPDATE_FN)(COURT_ACTOR* actor, int32_t* data);
typedef void (*BHV_EXIT_FN)(COURT_ACTOR* actor, int32_t* data);

// A constant record, one a behaviour, told apart by address: `handle` holds its own address.
struct BHV_STATE {
    BHV_UPDATE_FN update;
    BHV_EXIT_FN exit;  // null for none
    uint32_t flags;    // BHV_FLAG_*
    const BHV_STATE* handle;
};
static_assert(sizeof(BHV_STATE) == 16);

enum : uint32_t {
    BHV_FLAG_MARK_GOAL = 0x1,     // marks the AI goal record while on top
    BHV_FLAG_DEFENDER_JOB = 0x2,  // the defence default keeps it on top
    BHV_FLAG_TEAM_AI = 0x4,
    BHV_FLAG_TRANSIENT = 0x8,  // popped before anything else is pushed
    BHV_FLAG_PLAY_ACTION = 0x10,
    BHV_FLAG_PLAY_MOVE = 0x20,
};

enum : int32_t {
    BHV_RESULT_POP = 0x1,
    BHV_RESULT_RERUN = 0x2,
};

enum : int32_t {
    BHV_FRAME_WORDS = 48,
    BHV_STACK_DEPTH = 15,
    BHV_STACK_COUNT = 86,
    BHV_MAX_UPDATES = 11,  // a frame's updates of one actor
    BHV_ACTION_CODES = 144,
};

enum : uint32_t {
    BHV_STACK_PICKUP_ARMED = 0x1,
    BHV_STACK_TEAM_PLAYER = 0x2,
    // Drawn at each change of possession: this runner breaks to the basket when the play allows
    // it; the team lets its players cut freely.
    BHV_STACK_RUNNER_CUT = 0x4,
    BHV_STACK_FREE_CUTTER = 0x8,
};

// One stack entry: the state, then its local data (position vectors kept there are 16-aligned).
struct alignas(16) BHV_FRAME {
    const BHV_STATE* state;
    int32_t pad[3];
    int32_t data[BHV_FRAME_WORDS];
};
static_assert(offsetof(BHV_FRAME, data) == 16);
static_assert(sizeof(BHV_FRAME) == 16 + 4 * BHV_FRAME_WORDS);

// A copy of the control record's output block, restored and saved around the actor's frame.
struct BHV_CONTROL_OUTPUT {
    float magnitude;
    int32_t direction;  // ANGLE16
    uint32_t buttons;
    int32_t actionCode;
    int32_t words[2];  // copied without interpretation
};
static_assert(sizeof(BHV_CONTROL_OUTPUT) == 24);

struct BHV_STACK {
    BHV_FRAME frames[BHV_STACK_DEPTH];  // frame 0 is the bottom
    int32_t depth;
    uint32_t flags;  // BHV_STACK_*
    float timer;     // seconds of gameplay time
    float reboundTime;
    uint32_t memoryFlags;
    float gestureTime;
    float gestureTime2;
    BHV_CONTROL_OUTPUT* output;
};

// ---- Stack operations ----
// Never fails: on a full stack the frame handed back lies off the stack (its state never runs).
BHV_FRAME* Bhv_Push(COURT_ACTOR* actor, const BHV_STATE* state);
void Bhv_PopTo(COURT_ACTOR* actor, int32_t depth);
void Bhv_Pop(COURT_ACTOR* actor);
void Bhv_ClearAll(COURT_ACTOR* actor);
BHV_FRAME* Bhv_Find(BHV_STACK* stack, const BHV_STATE* state);
BHV_FRAME* Bhv_GetTop(BHV_STACK* stack);
int32_t Bhv_IsCurrent(const BHV_STACK* stack, const BHV_STATE* state);
void Bhv_SetPickupArmed(BHV_STACK* stack, int32_t on);
int32_t Bhv_IsPickupArmed(const BHV_STACK* stack);
void Bhv_ResetPickupAndOutput(COURT_ACTOR* actor);
float Bhv_GetTimerRemaining(COURT_ACTOR* actor);
int32_t Bhv_IsOffCourt(COURT_ACTOR* actor, float margin);
// Pushes that went into the scratch frame because the stack was full (since the last init).
uint32_t Bhv_GetLostPushCount();

// ---- Running ----
void Bhv_RunTop(COURT_ACTOR* actor, BHV_STACK* stack);
CONTROL_RECORD* Bhv_StopCpuControl(COURT_ACTOR* actor);

// ---- The per-frame update and the init ----
void Bhv_ChooseDefault(COURT_ACTOR* actor);
void Bhv_RunTopWithDefault(COURT_ACTOR* actor);
void Bhv_DefenceSteerAssist(COURT_ACTOR* actor);
void Bhv_UpdateActor(COURT_ACTOR* actor);
void Bhv_UpdateTeamPlayers();
void Bhv_UpdateAll();
void Bhv_InitAll();
// Actors that got a stack at the last init (at most BHV_STACK_COUNT; the rest run nothing).
int32_t Bhv_GetAssignedCount();

// ---- Control record's output block ----
void Bhv_SaveOutput(const CONTROL_RECORD* control, BHV_CONTROL_OUTPUT* out);
void Bhv_CopyOutputToControl(CONTROL_RECORD* control, const BHV_CONTROL_OUTPUT* output);

// ---- What the moves and rules ask of a player's stack ----
// The states a caller names by number: the team-reaction pose (3, while a reaction runs) and the
// shot (23). The two in which a computer player would not box out (21, 22) and the request that
// a person's player save a ball headed out (24) are states no behaviour of this game has, so no
// stack holds them: a person saves by chasing the ball himself.
enum : int32_t {
    BHV_RECORD_REACTION_POSE = 3,
    BHV_RECORD_NO_BOX_OUT_A = 21,
    BHV_RECORD_NO_BOX_OUT_B = 22,
    BHV_RECORD_SHOOTING = 23,
    BHV_RECORD_SAVE_REQUEST = 24,
};
// 1 when the actor's stack holds the named state anywhere; 0 for another number.
int32_t Bhv_RecordHoldsState(COURT_ACTOR* actor, int32_t state);
// 1 while the player's stack holds the inbounder's ball-holding state (he keeps the ball still).
int32_t Bhv_IsHoldingBall(COURT_ACTOR* player);
// 1 while the actor's stack holds the state of an attendant who accompanies an injury scene.
int32_t Bhv_IsInSceneBehaviour(COURT_ACTOR* actor);

// ---- Accessors ----
BHV_STACK* Bhv_GetStack(const COURT_ACTOR* actor);
CONTROL_RECORD* Bhv_GetControl(const COURT_ACTOR* actor);
BHV_STACK* Bhv_GetStackBlock(int32_t index);  // null outside 0..85
BHV_CONTROL_OUTPUT* Bhv_GetOutputBlock(int32_t index);
