// Double teams: two defenders matched to the ball handler spring a trap on him together, a
// three-player synchronized move, and the trap resolves into one outcome: a split at once, a
// pass out, a throw-off a defender out of bounds, a break-out to shoot, a steal or strip, a foul
// or a held ball. The per-frame hook looks for pairs; team play asks for the second trapper.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/syncmove.h"
#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct MOVE_STATE;
struct RESPONSE_CURVE;
struct BALL_RECORD;

enum : int32_t {
    DOUBLE_TEAM_TRAP_KIND = 0x2B,
    DOUBLE_TEAM_RESOLUTION_KIND = 0x2C,
    DOUBLE_TEAM_RESOLUTIONS = 8,
    DOUBLE_TEAM_TRAP_ROWS = 10,
    DOUBLE_TEAM_POST_TRAP_ROWS = 7,
    // Resolution indices.
    DOUBLE_TEAM_HELD = 0,      // the long trap ends in a tie-up (or the hold call)
    DOUBLE_TEAM_STEAL = 1,     // the long trap ends in a steal or strip
    DOUBLE_TEAM_PASS_OUT = 2,
    DOUBLE_TEAM_THROW_OFF = 3,
    DOUBLE_TEAM_SHOOT_OUT = 4,  // no clip: the handler follows his shoot mode
    DOUBLE_TEAM_SPLIT_MIDDLE = 5,       // the stick between the defenders
    DOUBLE_TEAM_SPLIT_PAST_FIRST = 6,   // round the first defender's far side
    DOUBLE_TEAM_SPLIT_PAST_SECOND = 7,  // round the second's: the same rows, the defenders swapped
    DOUBLE_TEAM_TRAPPING = -1,
};

// Every participant's record, in his move parameter block after the synchronized-move words.
struct DOUBLE_TEAM_RECORD {
    COURT_ACTOR* handler;
    COURT_ACTOR* first;
    COURT_ACTOR* second;
    COURT_ACTOR* receiver;  // the pass out
    int32_t resolution;     // DOUBLE_TEAM_TRAPPING while trapping
    int32_t headingOffset;  // ANGLE16 of the chosen candidate, negated for a mirrored solution
    // The pass out, in the handler's record.
    VECTOR4 catchPoint;  // where the ball is caught: the receiver's hands
    float catchTime;  // gameplay time
    int32_t passKind;
    uint32_t passFlags;
};
constexpr size_t DOUBLE_TEAM_RECORD_OFFSET = sizeof(SYNC_MOVE_PARAMS);
static_assert(DOUBLE_TEAM_RECORD_OFFSET + sizeof(DOUBLE_TEAM_RECORD) <= 44 * 4);

// Game-wide state: the cached draw, the traps of this possession, the last splitter, the taps.
struct DOUBLE_TEAM_STATE {
    COURT_ACTOR* cachedHandler;
    COURT_ACTOR* cachedFirst;
    COURT_ACTOR* cachedSecond;
    int32_t cachedResult;
    int32_t possessionCount;
    COURT_ACTOR* lastSplitter;
    int32_t taps;
    // How long the handler has been held: a looping trap clip's time wraps, and a trap whose clip
    // ends is sprung again at once on the same handler, so neither counts the trap as long.
    COURT_ACTOR* heldHandler;
    float heldSince;  // gameplay time the run of traps on him began
    float heldLast;   // gameplay time of his last trap frame
};

// A candidate table of the trap or of a resolution (rows bound to clip sets by name; a row whose
// sets did not resolve is skipped by the engine).
struct DOUBLE_TEAM_TABLE {
    SYNC_MOVE_CANDIDATE* rows;
    int32_t count;
};

extern const MOVE_DESCRIPTOR MoveDesc_DoubleTeamTrap;
extern const MOVE_DESCRIPTOR MoveDesc_DoubleTeamResolution;

extern const RESPONSE_CURVE kDoubleTeamTrapCurve;
extern const RESPONSE_CURVE kDoubleTeamSplitCurve;
extern const RESPONSE_CURVE kDoubleTeamLongTrapStealCurve;
extern const RESPONSE_CURVE kDoubleTeamHandlerCurve;
extern const RESPONSE_CURVE kDoubleTeamDefenderCurve;
extern const RESPONSE_CURVE kDoubleTeamTapCurve;
extern const RESPONSE_CURVE kDoubleTeamStripFoulCurve;

// Tables: the trap (post 0: plain, 1: against a post move) and the resolutions 0..7 (null for an
// index outside them).
DOUBLE_TEAM_TABLE* Mvs_GetDoubleTeamTrapTable(int32_t post);
DOUBLE_TEAM_TABLE* Mvs_GetDoubleTeamResolutionTable(int32_t index);
// Binds every row's sets by name; returns the count of rows with a set.
int32_t Mvs_BindDoubleTeamSets(NAME_HASH package);
// Every set name the tables bind, with the number of participants its rows place (the handler
// and both defenders).
typedef void (*DOUBLE_TEAM_SET_VISITOR)(void* user, const char* name, int32_t participants);
void Mvs_ForEachDoubleTeamSet(DOUBLE_TEAM_SET_VISITOR visit, void* user);

const DOUBLE_TEAM_STATE* Mvs_GetDoubleTeamState();
DOUBLE_TEAM_RECORD* Mvs_GetDoubleTeamRecord(COURT_ACTOR* actor);

void Mvs_UpdateDoubleTeams();
int32_t Mvs_TryStartDoubleTeam(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second);
int32_t Mvs_StartDoubleTeamResolutionMove(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second, int32_t index);
int32_t Mvs_DoubleTeamAllowed();
int32_t Mvs_IsInDoubleTeam(const MOVE_STATE* state);
void Mvs_DoubleTeamNewPossession();
void Mvs_DoubleTeamResetAll();
COURT_ACTOR* Mvs_ChooseSecondTrapper(COURT_ACTOR* handler, COURT_ACTOR* first, int32_t computerOnly);
int32_t Mvs_DoubleTeamChance(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second);
// The trap chance before the draw: the curve halved for every trap of this possession.
float Mvs_DoubleTeamTrapChance(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second);
int32_t Mvs_SplitChance(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second);
int32_t Mvs_TrySplitDoubleTeam(COURT_ACTOR* handler, COURT_ACTOR* first, COURT_ACTOR* second);
// The split's resolution (5, 6, 7) for the stick and defender directions, -1 refused.
int32_t Mvs_ChooseSplitResolution(int32_t stick, int32_t toFirst, int32_t toSecond);
int32_t Mvs_IsThrowOffSide(COURT_ACTOR* handler);
// 1 when the receiver's catch was started; the catch point moved in the record.
int32_t Mvs_DoubleTeamTimePass(COURT_ACTOR* handler, COURT_ACTOR* receiver, void* plan, const void* catchChoice);

void Mvs_DoubleTeamTrapUpdate(COURT_ACTOR* actor);
void Mvs_DoubleTeamResolutionUpdate(COURT_ACTOR* actor);
void Mvs_DoubleTeamAnimOver(COURT_ACTOR* actor);
void Mvs_DoubleTeamEndMoveFunction(COURT_ACTOR* actor, intptr_t incoming);

// Token actions.
void Mvs_DoubleTeamLaunch(COURT_ACTOR* actor);
void Mvs_DoubleTeamStrip(COURT_ACTOR* actor);
void Mvs_DoubleTeamTake(COURT_ACTOR* actor);
void Mvs_DoubleTeamRelease(COURT_ACTOR* actor);
void Mvs_DoubleTeamHoldCall(COURT_ACTOR* actor);

// Small operations.
float Mvs_GetDoubleTeamSlider();
int32_t Mvs_IsMode96(const COURT_ACTOR* actor);
int32_t Mvs_IsPassRequestMode(int32_t mode);
int32_t Mvs_IsShootRequestMode(int32_t mode);
int32_t Mvs_IsClipFlag400(const COURT_ACTOR* actor);
void Mvs_SetBallVelocity(BALL_RECORD* ball, const VECTOR4* velocity);
VECTOR4 Mvs_PackPositionXZ(const VECTOR4* position);
VECTOR4 Mvs_PackMotionXZ(const VECTOR4* velocity);
// Where the row's set has the first (A) or second (B) defender in the handler's frame, x negated
// for the mirrored set, times the scale; zero when the row has no such set.
VECTOR4 Mvs_ScaledOffsetA(const SYNC_MOVE_CANDIDATE* row, int32_t mirrored, float scale);
VECTOR4 Mvs_ScaledOffsetB(const SYNC_MOVE_CANDIDATE* row, int32_t mirrored, float scale);
