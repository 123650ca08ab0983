// Passing moves: a pass request (control action and icon) turned into a running pass: the user's
// short pass delay, the receiver, the plan, the passer's throwing clip from weighted tables, the
// pass record in the move state, the receiver's catch, the announcement and, at the clip's
// release token, the ball's flight. Also the pass fake, the pass with a caller's table (the
// catch's one-touch pass and the shot pass), the post pass-out and the behaviour's pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;
struct BALL_RECORD;
struct BALL_BODY;
struct MOVE_DESCRIPTOR;
struct PASS_PLAN;

extern const MOVE_DESCRIPTOR MOVE_PASS_DELAY;      // kind 0x01
extern const MOVE_DESCRIPTOR MOVE_PASS;            // kind 0x19, actions 1-7 and 10-16
extern const MOVE_DESCRIPTOR MOVE_PASS_DIRECT;     // kind 0x19, a caller's table
extern const MOVE_DESCRIPTOR MOVE_POST_PASS;       // kind 0x19
extern const MOVE_DESCRIPTOR MOVE_BEHAVIOUR_PASS;  // kind 0x19, action 107
extern const MOVE_DESCRIPTOR MOVE_PASS_FAKE;       // kind 0x17

// Row flags of the throwing-clip tables.
enum : uint32_t {
    PASS_ROW_PAIR_CLIP = 0x1,  // the clip record's second field is the clip
    PASS_ROW_STANDING = 0x2,
    PASS_ROW_MOVING = 0x4,
    PASS_ROW_INBOUND = 0x10,
    PASS_ROW_RESTART = 0x20,
    PASS_ROW_NOT_RESTART = 0x40,
    PASS_ROW_UNMEASURED = 0x80,  // the start-up leaves the row's release data alone
    PASS_ROW_FACE_BASKET_WIDE = 0x100,
    PASS_ROW_SLOW_RELEASE = 0x200,
    PASS_ROW_FACE_BASKET = 0x400,
    PASS_ROW_POST = 0x800,
    PASS_ROW_STREET = 0x1000,
    PASS_ROW_SLOW_OUTLET = 0x4000,
    PASS_ROW_LEFT_HAND = 0x8000,
    PASS_ROW_RIGHT_HAND = 0x10000,
    PASS_ROW_SIDE_1 = 0x20000,
    PASS_ROW_SIDE_2 = 0x40000,
    PASS_ROW_PLAYER_RIGHT = 0x80000,
    PASS_ROW_PLAYER_LEFT = 0x100000,
    PASS_ROW_ONE_TOUCH_A = 0x200000,
    PASS_ROW_ONE_TOUCH_B = 0x400000,
};

struct PASS_ANIM_ENTRY {
    const ANM_CLIP* clip;
    const ANM_CLIP* mirrorClip;  // the other hand's throw, or null
    int32_t facingOffset;        // degrees between the final facing and the pass direction; 999 keeps the heading
    int32_t angleMin, angleMax;  // degrees, the pass direction relative to the heading
    float distanceMin, distanceMax;  // feet
    int32_t ratingMin;
    float weight;
    int32_t id;
    uint32_t flags;
    uint32_t reserved;
    VECTOR4 ballOffset;  // at the release, relative to the clip root, turned by the root angle at 0
    VECTOR4 handVector;  // hand joint 22 at the release
    float releaseTime;   // seconds; the largest float without a release token
    uint32_t reserved2[3];
};
static_assert(offsetof(PASS_ANIM_ENTRY, flags) == 40);
static_assert(offsetof(PASS_ANIM_ENTRY, ballOffset) == 48);
static_assert(offsetof(PASS_ANIM_ENTRY, releaseTime) == 80);
static_assert(sizeof(PASS_ANIM_ENTRY) == 96);

struct PASS_ANIM_CHOICE {
    const PASS_ANIM_ENTRY* entry;
    int32_t mirrored;
};

// The pass record in the move state's parameter block.
struct PASS_RECORD {
    VECTOR4 releasePoint;
    VECTOR4 handVector;
    VECTOR4 ballTarget;
    COURT_ACTOR* receiver;
    int32_t style;
    float releaseTime;  // gameplay time
    float arrivalTime;  // gameplay time
    uint32_t planFlags;
    int32_t stayIn;
};
static_assert(sizeof(PASS_RECORD) <= 44 * 4);
static_assert(offsetof(PASS_RECORD, receiver) == 48);

struct PASS_FAKE_RECORD {
    VECTOR4 target;
    COURT_ACTOR* receiver;
};

// The throwing-clip tables (PASS_TABLE_STYLE0 + style for the five style tables).
enum : int32_t {
    PASS_TABLE_STYLE0 = 0,
    PASS_TABLE_OUT_OF_SHOT = 5,
    PASS_TABLE_FAKE = 6,
    PASS_TABLE_NON_PLAYER = 7,
    PASS_TABLE_INBOUND_RUN = 8,
    PASS_TABLE_SHOT_PASS = 9,
    PASS_TABLE_COUNT = 10,
};

// Start-up: clears the module state, the receiver choice's state and the plan cache, and measures
// every table's release data.
void Mvs_InitPassTables();
void Mvs_InitPassAnimTable(PASS_ANIM_ENTRY* table, int32_t count);
PASS_ANIM_ENTRY* Mvs_GetPassTable(int32_t table, int32_t* count);
// Resolves the tables' clip names in a clip package (then measures them); returns the rows bound.
int32_t Mvs_BindPassClips(NAME_HASH package);
// Every table row's clip name, plain and mirrored (the clip package's writer shapes them).
typedef void (*PASS_CLIP_VISITOR)(void* user, const char* name, int32_t table, int32_t row, int32_t mirror);
void Mvs_ForEachPassClip(PASS_CLIP_VISITOR visit, void* user);
// A row's clips (tests and the binding); the row's release data is measured again.
void Mvs_SetPassClip(int32_t table, int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirrorClip);

// The planner's request flags of a pass action: a computer passer's (the pass start) maps 2, 3,
// 4, 5 to 0x2, 0x4, 0x8, 0x80; a user's (after the delay) 2, 3, 4 to 0x1, 0x4, 0x8.
uint32_t Mvs_PassRequestFlags(int32_t action, int32_t user);
// 1 started, 0 refused (the move state is locked).
int32_t Mvs_StartActionMove(COURT_ACTOR* actor, int32_t action, int32_t iconSlot);
// The direct pass request of a ball owner to a teammate who called for the ball, with the pass
// command to throw (1 a pass, 8 a lob): 0 when he does not hold the ball, the teammate may not
// take a pass, or the move refuses.
int32_t Mvs_RequestPass(COURT_ACTOR* owner, COURT_ACTOR* receiver, int32_t kind);
void Mvs_StartPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t requestFlags);
int32_t Mvs_StartPassWithTable(COURT_ACTOR* passer, COURT_ACTOR* receiver, ANGLE16 heading, uint32_t requestFlags,
                               const PASS_ANIM_ENTRY* table, int32_t count);
int32_t Mvs_StartShotPass(COURT_ACTOR* actor, int32_t action, int32_t iconSlot);
void Mvs_StartPostPass(COURT_ACTOR* actor);
void Mvs_StartPassFake(COURT_ACTOR* passer, COURT_ACTOR* receiver);
void Mvs_LaunchPass(PASS_PLAN* plan, COURT_ACTOR* passer, COURT_ACTOR* receiver, const PASS_ANIM_CHOICE* choice,
                    ANGLE16 heading);
void Mvs_ReleasePass(COURT_ACTOR* actor);
// Who may touch a pass on its flight (the contact sweep's pass filter), set as it leaves the hand.
void Mvs_SetPassTouchFilter(const COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* target, float flight);
void Mvs_PassAfterReleaseToken(COURT_ACTOR* actor);

// ---- Clip choice ----
int32_t Mvs_ChoosePassAnimByStyle(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, COURT_ACTOR* receiver,
                                  const PASS_PLAN* plan);
int32_t Mvs_ChoosePassAnimForPlan(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, COURT_ACTOR* receiver,
                                  const PASS_PLAN* plan, ANGLE16 heading, const PASS_ANIM_ENTRY* table, int32_t count);
// relativeAngle ANGLE16, distance cm. 1 when a row was chosen.
int32_t Mvs_ChoosePassAnim(PASS_ANIM_CHOICE* choice, const PASS_ANIM_ENTRY* table, int32_t count, int32_t rating,
                           int32_t relativeAngle, float distance, uint32_t tested, uint32_t required);
int32_t Mvs_ChoosePassFakeAnim(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, COURT_ACTOR* receiver,
                               const PASS_PLAN* plan);
uint32_t Mvs_GetPassSideFlags(COURT_ACTOR* passer, COURT_ACTOR* receiver, ANGLE16 passDirection);
uint32_t Mvs_MirrorPassFlags(uint32_t flags);
const ANM_CLIP* Mvs_GetPassEntryClip(const PASS_ANIM_CHOICE* choice);

// ---- Move functions ----
void Mvs_PassStartFunction(COURT_ACTOR* actor);
void Mvs_PassDelayUpdateFunction(COURT_ACTOR* actor);
void Mvs_PassDelayAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PassUpdateFunction(COURT_ACTOR* actor);
void Mvs_PassEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_PostPassEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_BehaviourPassStartFunction(COURT_ACTOR* actor);
void Mvs_PassFakeEndFunction(COURT_ACTOR* actor, intptr_t incoming);

// ---- Queries and accessors ----
PASS_RECORD* Mvs_GetPassRecord(COURT_ACTOR* actor);  // the actor's move parameters as a pass record
COURT_ACTOR* Mvs_GetPassReceiver(COURT_ACTOR* actor);
int32_t Mvs_PredictPassFlight(COURT_ACTOR* actor, BALL_BODY* body, float* toRelease, float* toArrival);
void Mvs_ClearPassingFlag(COURT_ACTOR* actor);
void Mvs_SetLastPasser(COURT_ACTOR* passer);
COURT_ACTOR* Mvs_GetLastPasser();
int32_t Mvs_CanPass(COURT_ACTOR* receiver, COURT_ACTOR* passer);
int32_t Mvs_IsInboundPassRequest(COURT_ACTOR* actor);
int32_t Mvs_IsPassFromInside(COURT_ACTOR* actor);
void Mvs_ClearBallFlag10(BALL_RECORD* ball);

// ---- Special passes ----
extern const MOVE_DESCRIPTOR MOVE_ALLEY_OOP;         // kind 0x08, actions 8 and 9
extern const MOVE_DESCRIPTOR MOVE_PASS_OUT_OF_SHOT;  // kind 0x18
extern const MOVE_DESCRIPTOR MOVE_INBOUND_RUN_PASS;  // kind 0x19

void Mvs_AlleyOopStartFunction(COURT_ACTOR* actor);
// 1 when the lob was thrown, 0 when no alley-oop plan works.
int32_t Mvs_StartAlleyOopPass(COURT_ACTOR* passer, COURT_ACTOR* receiver);
int32_t Mvs_IsAlleyOopErrant(COURT_ACTOR* receiver, COURT_ACTOR* passer);
// Called by the jump-shot moves; 1 when the pass started.
int32_t Mvs_StartPassOutOfShot(COURT_ACTOR* passer, int32_t action, int32_t iconSlot);
float Mvs_PassOutOfShotErrantChance(COURT_ACTOR* receiver, COURT_ACTOR* passer);
int32_t Mvs_IsPassOutOfShotErrant(COURT_ACTOR* passer, COURT_ACTOR* receiver);
int32_t Mvs_ChoosePassOutOfShotAnim(PASS_ANIM_CHOICE* choice, COURT_ACTOR* passer, const PASS_PLAN* plan);
// Called by the inbounder's behaviour; 1 when the pass started.
int32_t Mvs_StartInboundRunPass(COURT_ACTOR* passer, COURT_ACTOR* receiver);
int32_t Mvs_IsInInboundRunPass(COURT_ACTOR* actor);
void Mvs_GetBaselineRunSpot(VECTOR4* out, COURT_ACTOR* actor);
int32_t Mvs_ClipStaysOutOfBounds(const ANM_CLIP* clip, COURT_ACTOR* actor, ANGLE16 heading);
// The pass with an official or in the warm-up: runs inside the caller's move.
void Mvs_StartPassNonPlayer(COURT_ACTOR* passer, COURT_ACTOR* receiver);
