// Catch moves: the receiver's catch clip chosen from the 81-row catch table by where the ball comes
// from, how far and how high it flies and what kind of pass it is; the walk or turn toward the
// catch point while the ball flies; the catch clip started at a rate that puts its catch token on
// the ball's arrival; the hand test at the token; and the branches after the catch (a one-touch
// pass or a catch-and-go by the stick). Also the two-player and posed catches.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct BALL_SPHERE_HIT;
struct COURT_ACTOR;
struct ANM_CLIP;
struct BALL_RECORD;
struct MOVE_DESCRIPTOR;
struct MOTION_TABLE;
struct PASS_PLAN;
struct PASS_ANIM_ENTRY;

extern const MOVE_DESCRIPTOR MoveDesc_CatchWait;          // kind 0x0C, motion-table locomotion
extern const MOVE_DESCRIPTOR MoveDesc_Catch;              // kind 0x0C
extern const MOVE_DESCRIPTOR MoveDesc_PairCatch;          // kind 0x0C, the receiver of a two-player catch
extern const MOVE_DESCRIPTOR MoveDesc_PairPass;           // kind 0x0D, its passer
extern const MOVE_DESCRIPTOR MoveDesc_PosedCatch;         // kind 0x0C
extern const MOVE_DESCRIPTOR MoveDesc_CatchBranch;        // kind 0x01
extern const MOVE_DESCRIPTOR MoveDesc_PairBranch;         // kind 0x01, the catcher
extern const MOVE_DESCRIPTOR MoveDesc_PairBranchPartner;  // kind 0x01

enum : int32_t {
    CATCH_MAIN_ROWS = 81,
    CATCH_SECTOR_ROWS = 5,
    CATCH_ONE_TOUCH_TABLES = 6,
    CATCH_STANCES = 4,
    CATCH_PAIR_BRANCHES = 4,
};

// Row flags of the catch tables.
enum : uint32_t {
    CATCH_ROW_PAIR = 0x1,
    CATCH_ROW_LOW = 0x2,
    CATCH_ROW_MIDDLE = 0x4,
    CATCH_ROW_HIGH = 0x8,
    CATCH_ROW_INBOUND_A = 0x400,
    CATCH_ROW_INBOUND_B = 0x800,
    CATCH_ROW_SPECIAL = 0x1000,
    CATCH_ROW_HAND_A = 0x2000,
    CATCH_ROW_HAND_B = 0x4000,
};

// A plan's catch height class picks the rows of one height bit; its catch type the rows of one
// type bit (0x20, 0x10, 0x40, 0x80, 0x100, 0x1 in index order).
enum : int32_t {
    CATCH_HEIGHT_LOW = 0,
    CATCH_HEIGHT_MIDDLE = 1,
    CATCH_HEIGHT_HIGH = 2,
    CATCH_HEIGHT_CLASSES = 3,
};
enum : int32_t {
    CATCH_TYPE_CHEST = 0,    // a flat pass
    CATCH_TYPE_BOUNCE = 1,
    CATCH_TYPE_LOB = 2,      // a lob or a pass thrown over the top of the lane
    CATCH_TYPE_BULLET = 3,
    CATCH_TYPE_HAND_IN = 4,  // from an official or another non-player: one catch from anywhere, no follow-up
    CATCH_TYPE_PAIR = 5,     // a two-player catch: the pair rows
};

// A clip attribute bit: a referee's catch ends when a clip carrying it ends; without it he goes on
// standing in his catch with the ball (the standing catch clip carries it, so that he walks off).
constexpr uint32_t CATCH_CLIP_REFEREE_ENDS = 0x800u;

struct CATCH_SECTOR_ROW {
    const ANM_CLIP* clipPositive;  // (stick - angle to the own basket) positive
    const ANM_CLIP* clipOther;
    int32_t upperBound;   // stick angle relative to the catch angle, signed ANGLE16
    int32_t sectorAngle;  // signed ANGLE16
};

struct CATCH_ONE_TOUCH {
    PASS_ANIM_ENTRY* table;
    int32_t count;
    uint32_t passFlags;
};

struct CATCH_BRANCH {
    CATCH_SECTOR_ROW* left;
    CATCH_SECTOR_ROW* right;
    const CATCH_ONE_TOUCH* oneTouch;  // or null
    float minDistSqToOwnBasket;       // cm squared
};

struct CATCH_ANIM_ENTRY {
    const ANM_CLIP* clip;        // a pair record's receiver clip for CATCH_ROW_PAIR rows
    const ANM_CLIP* mirrorClip;  // null: no mirrored use
    int32_t angleMin, angleMax;  // degrees, incoming direction relative to the catch facing
    int32_t facing;              // degrees of facing change the clip performs
    float distanceMin, distanceMax;  // feet
    uint32_t flags;
    const CATCH_BRANCH* branch;
    VECTOR4 handVector;   // at the catch moment, relative to the root
    VECTOR4 handVector2;  // the same from the clip's start
    float catchTime;      // first type-19 token; CATCH_NO_TOKEN without one
};
static_assert(offsetof(CATCH_ANIM_ENTRY, branch) == 32);
static_assert(offsetof(CATCH_ANIM_ENTRY, handVector) == 36);

constexpr float CATCH_NO_TOKEN = -3.40282347e38f;

struct CATCH_CHOICE {
    const CATCH_ANIM_ENTRY* row;
    int32_t ties;
    int32_t bestFacingDiff;  // degrees; 0x7fffffff before any row
    int32_t extraTurn;       // ANGLE16: 0 or +-16384
    int32_t mirrored;
};

// The catch parameters in the receiver's move parameter block.
struct CATCH_PARAMS {
    VECTOR4 handOffset;
    const ANM_CLIP* clip;
    const void* pairRecord;
    BALL_RECORD* ball;
    COURT_ACTOR* passer;
    float arrivalTime;
    const CATCH_ANIM_ENTRY* row;
    float clipStartTime;
    int32_t catchAngle;
    int32_t startAngle;  // from the receiver to the catch point at the start
    uint32_t planFlags;
    float catchStartTime;
    float steerEndTime;
    float catchX, catchZ;
    float offsetX, offsetZ;
    float driftX, driftZ;
    float steerSpeed;
    int32_t caught;
    int32_t padNotified;
    int32_t turnToStick;
    int32_t side;
    int32_t branchDone;
    int32_t followUp;
    int32_t clipStarted;
    int32_t pairTableIndex;
};
static_assert(sizeof(CATCH_PARAMS) <= 44 * 4);

// Start-up: measures the catch table (token 19 times and hand vectors) and the one-touch tables.
void Mvs_InitCatchTables();
// The same measurement over another table of catch rows (the contact graphs' pair tables).
void Mvs_InitCatchTable(CATCH_ANIM_ENTRY* rows, int32_t count);
// The branch records of the pair tables' rows (0-3): no one-touch pass, 243.84 cm to the basket.
const CATCH_BRANCH* Mvs_GetPairCatchBranch(int32_t index);
// A receiver locked with his defender in a contact graph catches from that contact's pair table:
// the plan takes its family and node. 0 (plan unchanged) when he is in none or it has no rows.
int32_t Mvs_SetPairCatchFamily(PASS_PLAN* plan, COURT_ACTOR* receiver);
CATCH_ANIM_ENTRY* Mvs_GetCatchTable(int32_t* count);
// The mean height (cm, scale 1) at which the plain main rows of a height class hold the ball at
// their catch token, as measured from their clips; the clipless chest height when none has a clip.
float Mvs_GetCatchClassHeight(int32_t heightClass);
int32_t Mvs_BindCatchClips(NAME_HASH package);
void Mvs_SetCatchClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirrorClip);
// Every clip name the main table binds, once a clip (rows that share a clip give it once), with
// the flags of its row and the mirror flag: the clip package's writer shapes them.
typedef void (*CATCH_CLIP_VISITOR)(void* user, NAME_HASH name, uint32_t rowFlags, int32_t mirrored);
void Mvs_ForEachCatchClip(CATCH_CLIP_VISITOR visit, void* user);
// The stance tables' clips: the standing catch clip and the locomotion clips forward, to the
// left, to the right and backward (the bound package's "catch_stand", "catch_move_fwd", ...).
void Mvs_SetCatchStanceClips(const ANM_CLIP* stand, const ANM_CLIP* forward, const ANM_CLIP* left,
                             const ANM_CLIP* right, const ANM_CLIP* back);
// A catch-and-go sector row's clips (left 1: the table of a catch with the side flag set).
void Mvs_SetCatchSectorClip(int32_t left, int32_t row, const ANM_CLIP* positive, const ANM_CLIP* other);

// 1 when a row was found; else row 0, not mirrored, and 0. May turn the plan's catch facing. A
// height class without a fitting row gives way to the nearest one with a row, which the plan keeps.
int32_t Mvs_ChooseCatchAnim(CATCH_CHOICE* choice, PASS_PLAN* plan);
int32_t Mvs_FindCatchEntry(CATCH_CHOICE* choice, const CATCH_ANIM_ENTRY* table, int32_t count, int32_t relativeAngle,
                           float distance, int32_t facingChange, uint32_t mask, uint32_t required);
void Mvs_StartCatch(COURT_ACTOR* receiver, BALL_RECORD* ball, PASS_PLAN* plan, const CATCH_CHOICE* choice);
void Mvs_StartTimedCatchAnim(COURT_ACTOR* actor);
void Mvs_CatchTokenFunction(COURT_ACTOR* actor);
int32_t Mvs_CatchTouchCallback(COURT_ACTOR* actor, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
int32_t MVS_DoCatchBranch(COURT_ACTOR* actor, COURT_ACTOR* partner, const CATCH_BRANCH* branch, int32_t catchAngle,
                          int32_t side);

void Mvs_CatchStartFunction(COURT_ACTOR* actor);
void Mvs_CatchWaitUpdateFunction(COURT_ACTOR* actor);
void Mvs_CatchWaitAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_CatchUpdateFunction(COURT_ACTOR* actor);
void Mvs_CatchAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_CatchMoveEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_CatchEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_PosedCatchStartFunction(COURT_ACTOR* actor);
void Mvs_PosedCatchUpdateFunction(COURT_ACTOR* actor);
void Mvs_PosedCatchAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_CatchBranchUpdateFunction(COURT_ACTOR* actor);
void Mvs_CatchBranchEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_PairBranchUpdateFunction(COURT_ACTOR* actor);
void Mvs_PairBranchPartnerUpdateFunction(COURT_ACTOR* actor);
void Mvs_PairBranchEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_PairCatchUpdateFunction(COURT_ACTOR* actor);
void Mvs_PairCatchAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PairPassUpdateFunction(COURT_ACTOR* actor);
void Mvs_PairPassAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_PairPassEndFunction(COURT_ACTOR* actor, intptr_t incoming);

CATCH_PARAMS* Mvs_GetCatchParams(COURT_ACTOR* actor);  // null outside a catch move
int32_t Mvs_IsCatchComplete(COURT_ACTOR* actor);
int32_t Mvs_IsCatchReadyForBranch(COURT_ACTOR* actor);
int32_t Mvs_IsCatchPending(COURT_ACTOR* actor);
// A catch that is not to run on into its follow-up: a decision may cut it short.
int32_t Catch_IsInterruptible(COURT_ACTOR* actor);
int32_t Mvs_IsOffenseCatchPending();
int32_t Mvs_IsPairCatchWithFollowUp(COURT_ACTOR* actor);
// The receiver's catch point while a catch runs, else his position.
void PassMove_GetCatchPoint(COURT_ACTOR* receiver, VECTOR4* out);

// ---- Geometry for the pass planner ----
float Mvs_GetCatchStanceSpeed(COURT_ACTOR* actor, int32_t stance, int32_t turn, float speed);  // cm/s
int32_t Mvs_GetCatchTurnClass(int32_t angle);                                                  // 0-3
const ANM_CLIP* Mvs_GetCatchEntryClip(const CATCH_CHOICE* choice);
void Mvs_GetCatchHandOffset(VECTOR4* out, const CATCH_CHOICE* choice, float scale);
const MOTION_TABLE* Mvs_GetCatchMotionTable(int32_t stance);
