// The dunk contest's own move: the record of the dunk in progress (its parts, the timing meter and
// the positions it aims at), the module's start, end and active switch, the pending request the
// user's gestures and the computer contestants write, and the timing meter's window and release.
#pragma once

#include <cstdint>

#include "basketball/code/specialevents.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;
struct ANM_TOKEN;
struct MOVE_DESCRIPTOR;

// The meter in its own units: 150 from its left end to its right.
constexpr float DUNK_METER_LENGTH = 150.0f;

struct DUNK_METER {
    int32_t released;
    float windowLow;
    float windowHigh;
    float marker;
    float markerFraction;  // 0..1
    float runningFactor;   // the running difficulty factor
    float rowFactor;
    float timingOffset;
};

struct DUNK_REQUEST {
    int32_t pending;
    int32_t kind;
};

struct DUNK_PART_LIST {
    int32_t gatherKind;
    int32_t finishKind;  // the queued finish kind
    int32_t count;
};

struct DUNK_MOVE_STATE {
    int32_t initialised;
    void* meterModel;
    COURT_ACTOR* dunker;
    int32_t phase;
    int32_t catchCheckKind;
    int32_t animationSet;
    const ANM_CLIP* clip;
    int32_t dunkId;
    float clipStart;
    float contactTime;  // token 36 less a frame; below any clip time when the clip has none
    int32_t blendKind;
    float meterStart;
    float meterEnd;
    float startDistance;  // cm to the basket
    float angleOffset;    // degrees
    float rowExtra;
    int32_t playerValue;
    int32_t finishCount;
    int32_t passCounter;
    int32_t reserved;
    int32_t made;
    int32_t finishing;
    int32_t ballInAir;
    int32_t firstPass;
    int32_t meterActive;
    int32_t rimReached;
    int32_t failure;
    DUNK_METER meter;
    VECTOR4 startPosition;
    VECTOR4 targetPosition;
    VECTOR4 tossTarget;
    float meterTuning[10];
    int32_t active;
    DUNK_REQUEST request;
    DUNK_PART_LIST parts;
    VECTOR4 takeOffVelocity;  // feet per second, from the take-off's jump solution
};

// ---- The module ----
// At a game's start in the dunk contest or the dunk practice: a fresh record (the active switch the
// special modes set stays as it is).
void DunkContest_Init();
void DunkContest_Shutdown();
int32_t DunkContest_IsActive();
void DunkContest_SetActive(int32_t active);
DUNK_MOVE_STATE* DunkMove_Get();
DUNK_REQUEST* DunkMove_GetRequest();
// A new attempt: the attempt's fields cleared, the toss target {0, 0, 0, 1}, the meter tuning's
// defaults and a running difficulty factor of 1.
void DunkMove_ResetAttempt();

// ---- The move ----
enum : int32_t {
    DUNK_TOSS_ROWS = 6,
    DUNK_GATHER_ROWS = 20,
    DUNK_FINISH_TABLES = 4,
    DUNK_FINISH_ROWS = 20,
    DUNK_COLLISION_ROWS = 3,
    // The animation scripts the parts play through (each plays the channel's direct clip).
    DUNK_SCRIPT_PART = 715,
    DUNK_SCRIPT_FORCED_FROM_GATHER = 716,
    DUNK_SCRIPT_FORCED_FROM_FINISH = 717,
    DUNK_SCRIPT_COLLISION = 718,
    DUNK_SCRIPT_BACKBOARD = 719,
    DUNK_SCRIPT_FINISH = 720,
    // The tokens the move reads from its clips.
    DUNK_TOKEN_TOSS_RELEASE = 16,
    DUNK_TOKEN_CATCH = 19,
    DUNK_TOKEN_RIM = 27,
    DUNK_TOKEN_CONTACT = 28,
    DUNK_TOKEN_HANG = 29,
    DUNK_TOKEN_LET_GO = 30,
    DUNK_TOKEN_TAKE_OFF = 36,
    DUNK_TOKEN_LAND = 37,
};
// The control flag a released dunk button sets (the computer dunker sets it at its release).
constexpr uint32_t DUNK_CONTROL_RELEASED = 0x4u;

// A row of the constant part tables: a self-toss, a gather or a finish.
struct DUNK_PART_ROW {
    int32_t kind;  // toss or gather kind, finish id
    const char* clipNames[2];  // right, left
    int32_t catchCheck;        // gather: the catch-check kind; finish: the hand mode
    float startTime;
    float releaseFraction;  // finish: where along the clip its timing is best
    float angleOffset;      // degrees
    float rimDistance;      // feet from the take-off point to the finish point
    float factor;           // difficulty
    float minFeet, maxFeet;
    float weight;
    int32_t propFlag;
    int32_t dunkId;
};

extern const MOVE_DESCRIPTOR DUNK_CONTEST_MOVE;

// Finds every table's clips in the moves package (a name the package lacks leaves its row's clip
// empty); the move system's clip binding calls it. The visitor form lists the names for the
// package's writer.
void DunkCon_ResolveClipTables(uint32_t package);
void DunkCon_ForEachClipName(void (*visit)(void* user, const char* name, int32_t kind), void* user);
// The kinds the visitor reports.
enum : int32_t { DUNK_CLIP_TOSS, DUNK_CLIP_GATHER, DUNK_CLIP_FINISH, DUNK_CLIP_OTHER };

// Starts the dunk-contest move: phase 1 a self-toss (the pass start), 3 a dunk from the drive (the
// shot start).
void DunkMove_Start(COURT_ACTOR* actor, int32_t phase);
int32_t DunkMove_IsInMove(const COURT_ACTOR* actor);
int32_t DunkMove_IsFinishing(const COURT_ACTOR* actor);
void DunkContest_StartFunction(COURT_ACTOR* actor);
void DunkContest_UpdateFunction(COURT_ACTOR* actor);
void DunkContest_EndMoveFunction(COURT_ACTOR* actor, intptr_t incoming);
// The part's clip has ended: the next part, the forced finish or the end of the sequence.
void DunkMove_OnPartEnd(COURT_ACTOR* actor);
void DunkMove_ChooseFinish(COURT_ACTOR* actor);
void DunkMove_NextPhase(COURT_ACTOR* actor);
// Row choice over a table: the row index, -1 with the failure reason set.
int32_t DunkMove_PickGather(COURT_ACTOR* actor, const DUNK_PART_ROW* rows, int32_t count, int32_t kind);
int32_t DunkMove_PickFinish(COURT_ACTOR* actor, int32_t finishKind);
void DunkMove_PickCollision(COURT_ACTOR* actor);

// The token hooks the move system's token handlers call while the module is active.
int32_t DunkContest_TakesToken(COURT_ACTOR* actor, const ANM_TOKEN* token);
void DunkContest_HandleToken(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP* clip);
void DunkMove_ThrowToss(COURT_ACTOR* actor);
void DunkMove_OnTossCaught(COURT_ACTOR* actor);
void DunkMove_OnRimContact(COURT_ACTOR* actor);
void DunkMove_OnHangRim(COURT_ACTOR* actor);
void DunkMove_OnReleaseRim(COURT_ACTOR* actor);
void DunkMove_OnLand(COURT_ACTOR* actor);
// The catch point of a tossed or lobbed ball: where the row's catching hand will be at the part
// clip's catch token, carried along the clip's root travel. 0 (the target left as it was) for a
// clip without a catch token.
int32_t DunkMove_ComputeTossTarget(COURT_ACTOR* actor);
int32_t DunkMove_TossTargetIsSet();
// Once an attempt, the ball in the air is guided onto the catch point (1 when it was).
int32_t DunkMove_OnBallAttached(COURT_ACTOR* actor);
// The take-off velocity (feet per second) that brings the row's hand to the dunk point; 0 when the
// clip has no flight to solve over.
int32_t DunkMove_SolveJump(COURT_ACTOR* actor, VECTOR4* velocity);
// The animation scripts' handlers: 60 runs the part end, 61 the take-off's jump solution.
int32_t DunkContest_ScriptCallback60(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t DunkContest_ScriptCallback61(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);

// ---- Table queries (the computer contestants) ----
const DUNK_PART_ROW* DunkMove_GetGatherRow(int32_t lane);  // 0..19, null outside
const DUNK_PART_ROW* DunkMove_GetFinishRows(int32_t gatherKind, int32_t* count);
const DUNK_PART_ROW* DunkMove_GetTossRow(int32_t row);
const ANM_CLIP* DunkMove_GetRowClip(const DUNK_PART_ROW* row, int32_t left);

// ---- The timing meter ----
// The meter's model in the contest's game data, and its nodes: the bar, the window (one unit wide,
// scaled to the window's width) and the marker.
inline constexpr const char16_t* DUNK_METER_MODEL_NAME = u"dunk_meter";
enum : int32_t { DUNK_METER_BAR, DUNK_METER_WINDOW, DUNK_METER_MARKER, DUNK_METER_NODES };
inline constexpr const char16_t* DUNK_METER_NODE_NAMES[DUNK_METER_NODES] = {u"meter_bar", u"meter_window", u"meter_marker"};
// Meters drawn since the module's start, for checks.
int32_t DunkMove_GetMeterDrawCount();
// The window for the dunker's dunk rating and the running difficulty factor: 22 % of the meter at
// rating 85 and factor 1, scaled 0.8 at rating 50 and 1.2 at 100, centred 78 % along; until the
// release the marker follows the clip's progress (0..1).
void DunkMove_UpdateMeter(int32_t dunkRating, float progress);
// The dunk button's first release while the meter runs: made inside the window (its edges count),
// otherwise the signed distance from the window's centre in meter lengths; both go to the score.
void DunkMove_ReleaseMeter();
// Draws the timing meter's model at the dunker while the meter runs in the finish.
void DunkMove_DrawMeter();
void DunkContest_DrawHook();
// The game's 2D pass: the meter while the dunk module runs.
void DunkContest_Draw2D();

// Fills the court's game-mode query slots with this module's answers.
void DunkMove_InstallQueries();
