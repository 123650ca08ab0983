// Shot blocks and tips: a defender jumps to block a shot (kind 0x2E), a player near the rim tips
// or swats a ball in flight (kind 0x29). The clip comes from the air-move chooser over this
// file's tables; the ball-touch callbacks decide between catching, swatting and tipping; the
// goaltending and rim tests, the body-contact foul rolls of a block, the computer players'
// automatic blocks while a shot flies, the blocked player's partner move and the landing.
#pragma once

#include <cstdint>

#include "basketball/code/ai/airmove.h"
#include "core/maths.h"

struct BALL_SPHERE_HIT;
struct ANM_CLIP;
struct ANM_CLIP_SET;
struct BALL_RECORD;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    BLOCK_TABLE_ROWS = 40,
    TIP_TABLE_ROWS = 16,
    BLOCK_LANDING_ROWS = 2,
    BLOCK_MOVE_KIND = 0x2E,
    TIP_MOVE_KIND = 0x29,
    BLOCK_LANDING_KIND = 0x05,
    BLOCK_BODY_FOUL_KIND = 5,
    BLOCK_SKILL_LEVELS = 5,
};

// Selection bits of the block table's rows (the plain rows carry none of them).
enum : uint32_t {
    BLOCK_ROW_SWAT = 0x100,     // fallback: swat the ball in flight
    BLOCK_ROW_CONTACT = 0x200,  // fallback: a contact block on the target
    BLOCK_ROW_PLAIN = 0x400,    // fallback: the plain block table
    BLOCK_ROW_GRAB = 0x800,     // the blocker catches the ball
    BLOCK_ROW_KINDS = 0xF00,
    // The tip table's ball angle classes (the main rows carry none of them).
    TIP_ROW_FLAT = 0x20,
    TIP_ROW_MEDIUM = 0x40,
    TIP_ROW_STEEP = 0x80,
    TIP_ROW_CLASSES = 0xE0,
};

constexpr float BLOCK_RIM_HEIGHT = 304.8f;
constexpr float BLOCK_GOALTEND_RADIUS = 27.94f;
constexpr float BLOCK_LOOSE_HEIGHT = 243.84f;  // a loose ball above this cannot be blocked
constexpr float BLOCK_RIM_RADIUS = 24.13f;
constexpr float BLOCK_BALL_RADIUS = 11.811f;

// The tuning of blocks and tips that the rules leave open, in one table.
struct BLOCK_TUNING {
    float reachLimit;      // cm: a computer player this close to the ball's coming point goes up
    float cooldown;        // s between automatic blocks
    float swatLimit;       // cm from the basket: a tip touch farther out swats the ball
    float minimumHeight;   // cm: a lower ball cannot be blocked
    float shotGrace;       // s after the release before a shot may be touched
    float shooterDelay;    // s after his release before the shooter goes for his own shot
    float predictAhead;    // s: the coming point the nearest players are measured to
    float tipRange;        // cm from the basket: an attacker tips rather than blocks
    float swatSpeed;       // cm/s of the swatted ball along the swatter's facing
    float swatDrop;        // cm/s downward of the swatted ball
    float tipBounds[2];    // degrees of the ball's descent: flat, medium, steep classes
    float tipComputer[BLOCK_SKILL_LEVELS];  // the tip table's computer column by skill level
    float specialFactor;   // the tip chance in the special game types
    int32_t rowCooldown;   // frames a used row rests
    float grabRating;      // the defence rating (14) from which the catching rows are tried
};

// A landing row of the blocker: the clip, the landing height (times the scale) and when it is
// reached (clip seconds).
struct BLOCK_LANDING_ROW {
    const ANM_CLIP* clip;
    float height;
    float descent;
};

// The block and tip parameters in the move's parameter block.
struct BLOCK_PARAMS {
    AIR_MOVE_CHOICE choice;
    int32_t active;
    int32_t done;
    uint32_t handMask;  // 0x4000 and/or 0x100000: the hand probes
    int32_t lane;       // ANGLE16 from the blocker to the ball at the start
    AIR_MOVE_HANDS hands;
};
static_assert(sizeof(BLOCK_PARAMS) == 44 * 4);

extern const MOVE_DESCRIPTOR MoveDesc_Block;
extern const MOVE_DESCRIPTOR MoveDesc_BlockedPartner;
extern const MOVE_DESCRIPTOR MoveDesc_Tip;
extern const MOVE_DESCRIPTOR MoveDesc_BlockLanding;

const BLOCK_TUNING* Mvs_GetBlockTuning();
AIR_MOVE_ROW* Mvs_GetBlockTable();  // BLOCK_TABLE_ROWS
AIR_MOVE_ROW* Mvs_GetTipTable();    // TIP_TABLE_ROWS
BLOCK_LANDING_ROW* Mvs_GetBlockLandingRows();
// The tables' clips by their names in the package ("block_07", "block_07_m", "tip_03",
// "block_land_1"); rows whose clip is missing are never chosen. Then measured.
void Mvs_BindBlockClips(uint32_t package);
// A row's clips (or, for the partner rows, clip sets) set directly; mirror may be null. The
// setter of the other kind changes nothing. Measures the row.
void Mvs_SetBlockRow(int32_t row, const ANM_CLIP* normal, const ANM_CLIP* mirror);
void Mvs_SetBlockRowSet(int32_t row, const ANM_CLIP_SET* normal, const ANM_CLIP_SET* mirror);
void Mvs_SetTipRow(int32_t row, const ANM_CLIP* normal, const ANM_CLIP* mirror);
void Mvs_PrepareBlockTables();
// Every single-clip name the block and tip tables bind (the partner rows' clip sets are not
// visited), with its table (0 blocks, 1 tips), row and mirror flag: for the clip writers.
typedef void (*BLOCK_CLIP_VISITOR)(void* user, const char* name, int32_t table, int32_t row, int32_t mirrored);
void Mvs_ForEachBlockClip(BLOCK_CLIP_VISITOR visit, void* user);

// 1 when a block may start now against the ball.
int32_t Mvs_IsBlockAllowed(BALL_RECORD* ball);
void Mvs_StartBlockCooldown();
void Mvs_ClearBlockCooldown();  // the move file's init: the tables' uses and the cool-down
void Mvs_EndAllBlocks();
// Once a frame while a shot flies: a computer defender (else an attacker) near the ball's coming
// point goes up for it.
void Mvs_TryAutoBlock(BALL_RECORD* ball);
COURT_ACTOR* Mvs_FindNearestBlocker(BALL_RECORD* ball, const VECTOR4* point, int32_t defence);
int32_t Mvs_TryStartTip(COURT_ACTOR* actor, BALL_RECORD* ball);
// A hand of the mask within the goaltending cylinder (at least rim height, at most 27.94 cm
// from the basket centre).
int32_t Mvs_IsHandAtRim(COURT_ACTOR* actor, uint32_t handMask);
int32_t Mvs_IsPointAtRim(const VECTOR4* point);
// A point above the rim lies farther from the basket than the rim and ball radii.
int32_t Mvs_IsBallClearOfRim(const VECTOR4* point);

// Touches: 0 handled, 1 pass on, 2 ignore. The two-argument forms are the contact record's
// callbacks and take the hand nearer the ball.
int32_t Mvs_BlockTouch(COURT_ACTOR* blocker, BALL_RECORD* ball, int32_t joint);
int32_t Mvs_TipTouch(COURT_ACTOR* tipper, BALL_RECORD* ball, int32_t joint);
int32_t Mvs_BlockTouchCallback(COURT_ACTOR* blocker, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
int32_t Mvs_TipTouchCallback(COURT_ACTOR* tipper, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
void Mvs_SwatBall(COURT_ACTOR* swatter, BALL_RECORD* ball);

// The foul rolls of a block's body contact.
float Mvs_GetBlockFoulChance(COURT_ACTOR* blocker, COURT_ACTOR* target, const BALL_RECORD* ball);
int32_t Mvs_CheckBodyBlockFoul(COURT_ACTOR* blocker);
void Mvs_CheckAirCollision(COURT_ACTOR* lhs, COURT_ACTOR* rhs, float impulse);
int32_t Mvs_AirContactHandler(COURT_ACTOR* self, COURT_ACTOR* other,
                    const VECTOR4* selfPush, const VECTOR4* otherPush);
// flag 0: the foul-call skill (0..1); flag 1: the body-contact factor (0..3); by the blocking
// slider and whether a person controls the actor.
float Mvs_GetBlockSkill(int32_t flag, COURT_ACTOR* actor);

const BLOCK_PARAMS* Mvs_GetBlockParams(const COURT_ACTOR* actor);  // null outside a block or tip
int32_t Mvs_IsInBlock(const COURT_ACTOR* actor);

void Mvs_BlockStartFunction(COURT_ACTOR* actor);
void Mvs_BlockUpdateFunction(COURT_ACTOR* actor);
void Mvs_BlockEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_TipStartFunction(COURT_ACTOR* actor);
void Mvs_BlockedPartnerUpdateFunction(COURT_ACTOR* actor);
void Mvs_BlockedPartnerEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_BlockLandingStartFunction(COURT_ACTOR* actor);
void Mvs_BlockLandingUpdateFunction(COURT_ACTOR* actor);
void Mvs_BlockLandingAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_BlockLandingEndFunction(COURT_ACTOR* actor, intptr_t incoming);
// The clips' tokens: the tip's touch window opens (1) and closes (0); the feet are back on the
// floor (a block or tip is done, a landing stays at its height).
void Mvs_SetTipFlag(COURT_ACTOR* actor, int32_t value);
void Mvs_TipLanding(COURT_ACTOR* actor);
