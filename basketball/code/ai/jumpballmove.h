// The jump ball of the two centre jumpers (move kind 0x04): a clip chosen by the tip direction
// from a table of eight, played at the rate that brings the hand to the tossed ball, the hand
// aligned to the toss point by a timed offset, and the tip that sends the ball toward a teammate.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct BALL_RECORD;
struct BALL_SPHERE_HIT;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    JUMP_BALL_ENTRIES = 8,
    JUMP_BALL_KIND = 0x04,
    JUMP_BALL_ACTION = 106,  // the action code of the mode table that selects it
};

constexpr float JUMP_NO_TOKEN = -3.4028235e38f;
constexpr float JUMP_FASTEST = 1.6f;  // the playback factor the clips play at most
constexpr float JUMP_RECENT = 1.5f;   // s a tip counts as recent
constexpr float JUMP_TIP_REACH = 36.576f;
constexpr float JUMP_TIP_LIFT = 213.36f;  // cm/s of a tip

struct JUMP_BALL_ENTRY {
    const ANM_CLIP* clip;
    const ANM_CLIP* secondClip;  // played when the jumper stands turned past the line to the toss
    int32_t quadrantCode;  // 0 quadrant 2, 1 quadrant 1, 2 quadrant 0, 3 quadrant 3
    float t36, t18, t37;   // token times (JUMP_NO_TOKEN when missing)
    float root36, root18;  // the clip's root height at t36 and t18
    VECTOR4 hand18;        // bone 20 at t18
};

// The move's parameter words.
struct JUMP_BALL_PARAMS {
    int32_t entry;
    int32_t tipDirection;  // ANGLE16
    float tipSpeed;        // cm/s
    float rate;
    float handHeight;  // cm
    float heightFraction;
    float offsetX, offsetZ, applied, elapsed, duration;  // the timed offset block
};

extern const MOVE_DESCRIPTOR MoveDesc_JumpBall;

void Mvs_JumpBallInit();
// Every clip name the table binds: the entry and whether it is the second clip.
typedef void (*JUMP_BALL_CLIP_VISITOR)(void* user, const char* name, int32_t entry, int32_t second);
void Mvs_ForEachJumpBallClip(JUMP_BALL_CLIP_VISITOR visit, void* user);
// Binds the eight entries' clips over a package (0: any) and measures their tokens; the count found.
int32_t Mvs_BindJumpBallClips(uint32_t package);
JUMP_BALL_ENTRY* Mvs_GetJumpBallEntry(int32_t i);  // null out of range
JUMP_BALL_PARAMS* Mvs_GetJumpBallParams(COURT_ACTOR* actor);

int32_t Mvs_IsKind4Recent();
int32_t Mvs_JumpBallInReach(COURT_ACTOR* actor);
float Mvs_GetJumpReach(COURT_ACTOR* actor);
float Mvs_GetJumpTimeScale(int32_t entry, COURT_ACTOR* actor, float h);
float Mvs_JumpHeightAtRate(int32_t entry, COURT_ACTOR* actor, float c);
float Mvs_JumpHeightAtTime(int32_t entry, COURT_ACTOR* actor, float t);
float Mvs_JumpToken18Time(int32_t entry, COURT_ACTOR* actor, float h);
void Mvs_GetJumpRateAndHeight(COURT_ACTOR* actor, int32_t entry, float* rate, float* handHeight);
ANGLE16 Mvs_GetJumpTipDirection(COURT_ACTOR* actor);

void Mvs_JumpBallStart(COURT_ACTOR* actor);
void Mvs_JumpBallUpdate(COURT_ACTOR* actor);
void Mvs_JumpBallEnd(COURT_ACTOR* actor, intptr_t incoming);
// The animation tokens of the clip: the hand's alignment, the catch at token 18 and the reset.
void Mvs_JumpBallAlign(COURT_ACTOR* actor);
void Mvs_JumpBallCatch(COURT_ACTOR* actor);
void Mvs_JumpBallTokenReset(COURT_ACTOR* actor);
// A token of a jump-ball clip (36 align, 18 catch, 37 reset); 1 when the actor runs the move.
int32_t Mvs_JumpBallToken(COURT_ACTOR* actor, int32_t token);
// The contact system's ball touch of a jumper's hand: 0 tipped, 2 out of reach.
int32_t Mvs_JumpBallContact(COURT_ACTOR* actor, BALL_RECORD* ball, const VECTOR4* newPosition, const VECTOR4* previousPosition,
                            BALL_SPHERE_HIT* hit);
void Mvs_JumpBallTipped(COURT_ACTOR* actor, BALL_RECORD* ball);
// The side whose jumper tipped the ball last (null before a tip of this game).
void Mvs_SetJumpBallTipTeam(TEAM_AI_RECORD* team);
TEAM_AI_RECORD* Mvs_GetJumpBallTipTeam();

int32_t Jump_GetPeriodMinutes();
int32_t Jump_GetPeriodSeconds();
