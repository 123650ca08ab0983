// Idle stances: the idle phase word of the move state (up, seated, crouched, kneeling, rising,
// going down) and its tests, the seated motion tables of the bench seats, sitting down, standing
// up, the turn that ends kneeling or crouching, and easing a seated actor onto its seat.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct CONTACT_RECORD;
struct MOTION_TABLE;
struct MOTION_LEVEL1;
struct MOTION_LEVEL2;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    IDLE_PHASE_UP = 0,
    IDLE_PHASE_SEATED = 1,
    IDLE_PHASE_CROUCH_HOLD = 2,
    IDLE_PHASE_KNEEL_HOLD = 3,
    IDLE_PHASE_RISING = 6,
    IDLE_PHASE_GOING_DOWN = 7,
    IDLE_SEATS = 14,
    IDLE_TURN_KNEEL = 124,   // the turn-and-crouch variant that ends kneeling
    IDLE_TURN_CROUCH = 125,  // and crouching
};

// The clips these moves play, by role.
enum IDLE_CLIP : int32_t {
    IDLE_CLIP_STANDING,
    IDLE_CLIP_SEATED_A,  // the seated reference of the idle phase
    IDLE_CLIP_SEATED_B,
    IDLE_CLIP_KNEEL_HOLD_A,
    IDLE_CLIP_KNEEL_HOLD_B,
    IDLE_CLIP_CROUCH_HOLD,
    IDLE_CLIP_SIT_STRAIGHT_A,
    IDLE_CLIP_SIT_STRAIGHT_B,
    IDLE_CLIP_SIT_QUARTER_LEFT,
    IDLE_CLIP_SIT_QUARTER_RIGHT,
    IDLE_CLIP_SIT_ABOUT,
    IDLE_CLIP_RISE_KNEEL_A,
    IDLE_CLIP_RISE_KNEEL_B,
    IDLE_CLIP_RISE_CROUCH,
    IDLE_CLIP_STAND_FROM_SEAT,
    IDLE_CLIP_KNEEL_TURN_ABOUT,
    IDLE_CLIP_KNEEL_TURN_QUARTER,
    IDLE_CLIP_CROUCH_TURN_ABOUT,
    IDLE_CLIP_CROUCH_TURN_QUARTER,
    // The bench players' stand tables: nine turns in place, walk starts and jog starts by turn
    // (-179, -135, -90, -45, 0, 45, 90, 135, 179 degrees), then single clips.
    IDLE_CLIP_TURN_FIRST,
    IDLE_CLIP_WALK_FIRST = IDLE_CLIP_TURN_FIRST + 9,
    IDLE_CLIP_JOG_FIRST = IDLE_CLIP_WALK_FIRST + 9,
    IDLE_CLIP_RUN = IDLE_CLIP_JOG_FIRST + 9,
    IDLE_CLIP_RUN_PHASE3,
    IDLE_CLIP_BALL_STAND,
    IDLE_CLIP_BALL_WALK,
    IDLE_CLIP_BALL_JOG,
    IDLE_CLIP_REACTION_STAND,
    IDLE_CLIP_STILL,
    IDLE_CLIP_STILL_BALL,
    IDLE_CLIPS,
};

enum : int32_t {
    IDLE_TURN_ENTRIES = 9,
};

// The stand tables Mvs_SelectStandMotionTable chooses from (the seated ones aside).
enum IDLE_STAND_TABLE : int32_t {
    IDLE_TABLE_NORMAL,
    IDLE_TABLE_PHASE3_BALL,
    IDLE_TABLE_PHASE3,
    IDLE_TABLE_REACTION,
    IDLE_TABLE_STILL,
    IDLE_TABLE_STILL_BALL,
    IDLE_STAND_TABLES,
};

// Per-move scratch of the sit-down move (its parameter block).
struct SIT_DOWN_PARAMS {
    float offsetX, offsetZ;  // cm still to cover to reach the seat
    float duration;          // seconds the nudge takes
    float elapsed;
    float previous;  // the last smoothstep value
};

extern MOVE_DESCRIPTOR MoveDesc_SeatedIdle;
extern MOVE_DESCRIPTOR MoveDesc_StandIdle;
extern MOVE_DESCRIPTOR MoveDesc_SitDown;
extern MOVE_DESCRIPTOR MoveDesc_StandUp;
extern MOVE_DESCRIPTOR MoveDesc_TurnAndCrouch;

// The clips come from the moves' clip package; tests may set single clips. Returns the count found.
int32_t Mvs_BindIdleClips(NAME_HASH package);
void Mvs_SetIdleClip(int32_t role, const ANM_CLIP* clip);
const ANM_CLIP* Mvs_GetIdleClip(int32_t role);  // null past the roles or when unbound
void Mvs_ClearIdleClips();

// Tests of the idle phase.
int32_t Mvs_IsPhase0Or6(const COURT_ACTOR* actor);         // up or rising
int32_t Mvs_IsSeatedOrCrouched(const COURT_ACTOR* actor);  // 1, 2 or 7
int32_t Mvs_IsIdleTransition(const COURT_ACTOR* actor);    // 6 or 7
const MOTION_TABLE* Mvs_GetSeatedMotionTable(const COURT_ACTOR* actor);  // seat indexes held to 0..13
const MOTION_TABLE* Mvs_GetSeatedTable(int32_t which);  // 0 table A, 1 table B; others read A
int32_t Mvs_IsClipHoldFlagged(const ANM_CLIP* clip);  // any of 0x3e0 of the attribute word
int32_t Mvs_IsWithinQuarterTurn(int32_t angle);
void Mvs_SetContactFlag40(CONTACT_RECORD* contact);

// The phase the current clip shows (it is not stored).
int32_t Mvs_ComputeIdlePhase(COURT_ACTOR* actor);
// The sit-down clip for d = facing - seat facing (signed ANGLE16); draw picks between the two
// straight clips by its parity.
const ANM_CLIP* Mvs_ChooseSitDownClip(int32_t d, uint32_t draw);

void Mvs_StartTurnAndCrouch(COURT_ACTOR* actor, int32_t angle, int32_t variant);
// The ground offset (x, z) the turn clip travels, scaled and turned by angle; 0 without a clip.
void Mvs_GetTurnAndCrouchOffset(COURT_ACTOR* actor, int32_t angle, int32_t variant, VECTOR4* out);
void Mvs_NudgeToStationSpot(COURT_ACTOR* actor);

const MOTION_TABLE* Mvs_GetStandMotionTable(int32_t which);  // null past the tables
// The bench player's per-frame choice of motion table: seated, kept still, team-reaction pose,
// the normal stand, or the game-phase-3 tables with or without the ball.
void Mvs_SelectStandMotionTable(COURT_ACTOR* actor);
// Once at the gameplay init: every bench player up at its seat spot, facing 0xC000.
void Mvs_PlaceBenchPlayersAtStart();

// The stand tables' entry callbacks: blend weights 1 and 0, the entry's own weight, and the turn
// rate (radians a second): 150 degrees while team play's short-reaction window is open (2 s after
// its stamp in game phase 9, 4 s otherwise) and the actor has been in his move under a second,
// else 360.
float Mvs_BlendWeightOne(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* entry,
                         const ANM_CLIP* clip);
float Mvs_BlendWeightZero(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* entry,
                          const ANM_CLIP* clip);
float Mvs_BlendWeightOfEntry(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* entry,
                             const ANM_CLIP* clip);
float Mvs_IdleTurnRate(COURT_ACTOR* actor, const MOTION_LEVEL1* level1, const MOTION_LEVEL2* entry,
                       const ANM_CLIP* clip);
// The bench actors' starting moves at the gameplay init: the placement above.
void Bench_InitMoves();

// The moves' handlers.
void Mvs_SeatedIdleStart(COURT_ACTOR* actor);
void Mvs_SeatedIdleUpdate(COURT_ACTOR* actor);
void Mvs_StandIdleStart(COURT_ACTOR* actor);
void Mvs_StandIdleUpdate(COURT_ACTOR* actor);
void Mvs_SitDownStart(COURT_ACTOR* actor);
void Mvs_SitDownUpdate(COURT_ACTOR* actor);
void Mvs_SitDownAnimOver(COURT_ACTOR* actor);
void Mvs_StandUpStart(COURT_ACTOR* actor);
void Mvs_StandUpAnimOver(COURT_ACTOR* actor);
void Mvs_TurnAndCrouchUpdate(COURT_ACTOR* actor);
void Mvs_TurnAndCrouchAnimOver(COURT_ACTOR* actor);
