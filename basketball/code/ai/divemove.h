// Loose-ball dives and floor play: a player dives on the floor for a loose ball (after trying a
// save), a user's early press is retried for a short while, the catch keeps the diver inside the
// court; a player lying with the ball passes from the floor, gets up with it or is tied up by an
// opponent for a held ball; a diver who missed slides and gets up. The chase behaviour asks here
// whether to dive.
#pragma once

#include <cstdint>

#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct BALL_RECORD;
struct COURT_ACTOR;
struct PASS_ANIM_ENTRY;

enum : int32_t {
    DIVE_MOVE_KIND = 0x0F,
    DIVE_TABLE_ROWS = 11,
    DIVE_SLIDE_PAIRS = 3,
    DIVE_FLOOR_PASS_ROWS = 6,
    DIVE_BALL_GETUP_ROWS = 6,
    DIVE_TIE_UP_ROWS = 5,
    DIVE_RETRY_SLOTS = 2,
    DIVE_CONTROL_MODE = 102,
};

// The get-up's flags word (the second word of the block, where the dive keeps its row flags).
enum : uint32_t {
    DIVE_GETUP_SIDE = 0x100,  // the second member of a clip pair
    DIVE_GETUP_OTHER_SIDE = 0x80,
    DIVE_GETUP_SLIDING = 0x200,
    DIVE_GETUP_WITH_BALL = 0x400,
};

constexpr float DIVE_GRAB_REACH = 30.48f;
constexpr float DIVE_KEEP_X = 699.2f;
constexpr float DIVE_KEEP_Z = 1356.36f;
constexpr float DIVE_SLIDE_DECELERATION = 390.144f;  // cm/s each second
constexpr float DIVE_RETRY_TIME = 0.25f;
constexpr float DIVE_TIE_UP_STRETCH = 1.1f;
constexpr int32_t DIVE_CONTACT_PRIORITY = 800;

extern const MOVE_DESCRIPTOR MoveDesc_DiveGetUp;
extern const MOVE_DESCRIPTOR MoveDesc_FloorWithBall;
extern const MOVE_DESCRIPTOR MoveDesc_Dive;
extern const MOVE_DESCRIPTOR MoveDesc_FloorPass;
extern const MOVE_DESCRIPTOR MoveDesc_FloorGetUpWithBall;
extern const MOVE_DESCRIPTOR MoveDesc_FloorTieUp;

// The get-up's block; its second word lines up with the dive's row flags.
struct DIVE_GETUP_PARAMS {
    const ANM_CLIP* clip;
    uint32_t flags;
    float slideDistance;
    float velocityX, velocityZ;  // the slide, cm/s
    int32_t slideDone;
    float rate;
};

struct DIVE_RETRY_SLOT {
    COURT_ACTOR* player;
    float expiry;  // gameplay time
};

struct FLOOR_GETUP_ROW {
    const ANM_CLIP* clip;
    const ANM_CLIP* mirror;
    int32_t angle;  // degrees
    int32_t near;   // 1: for a player under the basket
};

struct FLOOR_TIE_UP_ROW {
    const SYNC_ANIM_SET* set;
    const SYNC_ANIM_SET* mirror;
    int32_t angle;       // degrees
    float rootDistance;  // the set's second-actor offset, measured at init
};

struct FLOOR_TIE_UP_PARAMS {
    MOVE_ROOT_WINDOW offset;
    COURT_ACTOR* partner;
};

// ---- Decisions and starts ----
// 1 when a save or a dive started.
int32_t Mvs_TryStartDive(COURT_ACTOR* player, BALL_RECORD* ball, int32_t force);
void Mvs_UpdatePendingBallGrabs();
int32_t Mvs_ShouldDiveForBall(COURT_ACTOR* player, BALL_RECORD* ball);
int32_t Mvs_TryFloorTieUp(COURT_ACTOR* player);
int32_t Mvs_IsDiveableLooseBall(BALL_RECORD* ball);
int32_t Mvs_IsOnFloorWithBall(const COURT_ACTOR* actor);
void Mvs_DiveInit();
void Mvs_SetBallPassTarget(BALL_RECORD* ball, COURT_ACTOR* receiver, const VECTOR4* catchPoint, float catchTime,
                           int32_t passKind);
// The dive decision's chance by rating 37 (keys 35, 50, 75, 99: 0, 0.25, 0.5, 1).
float Mvs_GetDiveChance(float rating);
const DIVE_RETRY_SLOT* Mvs_GetDiveRetrySlots();
// Adds or renews a user's retry: his own slot, else a free one, else the earlier-expiring one.
void Mvs_AddDiveRetry(COURT_ACTOR* player, float expiry);

// ---- Floor play ----
int32_t Mvs_FloorPass(COURT_ACTOR* actor);
int32_t Mvs_FloorGetUpWithBall(COURT_ACTOR* actor);
void Mvs_DiveCallForHelp(COURT_ACTOR* actor);

// ---- Move functions ----
void Mvs_DiveGetUpStart(COURT_ACTOR* actor);
void Mvs_DiveSlideUpdate(COURT_ACTOR* actor);
void Mvs_DiveContactEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_FloorWithBallStart(COURT_ACTOR* actor);
void Mvs_FloorWithBallUpdate(COURT_ACTOR* actor);
void Mvs_FloorWithBallAnimOver(COURT_ACTOR* actor);
void Mvs_FloorWithBallEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_DiveUpdate(COURT_ACTOR* actor);
void Mvs_DiveAnimOver(COURT_ACTOR* actor);
void Mvs_DiveEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_FloorPassAnimOver(COURT_ACTOR* actor);
void Mvs_FloorTieUpUpdate(COURT_ACTOR* actor);
void Mvs_FloorTieUpEnd(COURT_ACTOR* actor, intptr_t incoming);

// ---- Tokens ----
void Mvs_DiveLift(COURT_ACTOR* actor);       // 36
void Mvs_DiveGrab(COURT_ACTOR* actor);       // 19
void Mvs_DiveSlideDone(COURT_ACTOR* actor);  // 6
void Mvs_DiveToken7(COURT_ACTOR* actor);     // 7
void Mvs_DiveLand(COURT_ACTOR* actor);       // 37
void Mvs_DiveTipAway(COURT_ACTOR* actor);    // 17
void Mvs_FloorTieUpCall(COURT_ACTOR* actor); // 91

// ---- Small operations ----
void Mvs_SetMoveFlag4000(COURT_ACTOR* actor);
const ANM_CLIP* Mvs_GetRowClip(const GRAB_CLIP_ENTRY* row);
int32_t Mvs_GetRowAngle(int32_t row, int32_t mirrored);  // ANGLE16
const ANM_CLIP* Mvs_GetFloorBallClip();
// How far the point lies beyond x = +-699.2 and z = +-1356.36 (signed, 0 inside); 1 when beyond.
int32_t Mvs_KeepInCourtOvershoot(const VECTOR4* point, VECTOR4* out);
// The root scale of one axis for an overshoot over the travel left: 1 - overshoot / travel, held
// to 0.5..1 (1 without travel on the axis).
float Mvs_GetOvershootScale(float overshoot, float travel);

// ---- Clips: by name in a package ("dive_00", "dive_00_m", "dive_floor_ball", "dive_getup_0",
// "dive_getup_ball_0", "dive_slide_0_0", "dive_floor_pass_0", "dive_ball_up_0", "dive_tie_up_0",
// with "_m" for the mirrored members); tests set them directly ----
void Mvs_BindDiveClips(NAME_HASH package);
void Mvs_SetDiveClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror);
const GRAB_CLIP_ENTRY* Mvs_GetDiveTable();
void Mvs_SetFloorBallClip(const ANM_CLIP* clip);
void Mvs_SetDiveGetUpClips(int32_t withBall, const ANM_CLIP* first, const ANM_CLIP* second);
void Mvs_SetDiveSlideClips(int32_t pair, const ANM_CLIP* first, const ANM_CLIP* second);
PASS_ANIM_ENTRY* Mvs_GetFloorPassTable();
FLOOR_GETUP_ROW* Mvs_GetFloorGetUpTable();
FLOOR_TIE_UP_ROW* Mvs_GetFloorTieUpTable();
void Mvs_ClearDiveClips();
