// Box-outs: while a shot is in the air a player near the basket who asks to box out is paired with
// the nearest opponent; the pair plays synchronized clip sets chosen by its geometry, pushes whose
// direction the two sticks contest, and spins around the opponent that a stick and the ratings
// may earn, until the shot is over or a player asks for something else.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/moveframe.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
#include "common/code/animation/anmclip.h"

enum : int32_t {
    BOX_OUT_KIND = 0x2D,
    BOX_OUT_STYLES = 3,   // 0 behind, 1 and 2 side by side
    BOX_OUT_SETS = 9,     // 0 contact, 1-3 pushes (p + 1), 4-8 spins (s + 4)
    BOX_OUT_SLOTS = 10,   // player slots
    BOX_OUT_STATE_CONTACT = 0,
    BOX_OUT_STATE_PUSHING = 1,
    BOX_OUT_STATE_SPIN = 2,
    BOX_OUT_STATE_DONE = 3,
    BOX_OUT_MODE_EVEN = 0,   // the correction shared half and half
    BOX_OUT_MODE_FIRST = 1,  // the second actor of the set (a) takes it all
    BOX_OUT_MODE_SECOND = 2, // the first actor of the set (b) takes it all
};

enum : uint64_t {
    MOVE_FLAG_BOXED_OUT_BEHIND = 0x1000000,  // sealed off from the basket in a behind pair
};
enum : uint32_t {
    CONTROL_BOX_OUT = 0x10,  // the box-out request
    BOX_OUT_CLIP_SHOOTING = 0x2000F000u,  // clip attributes of a shot in the holder's hands
};

constexpr float BOX_OUT_NEAR = 30.48f;       // from the basket
constexpr float BOX_OUT_FAR = 426.72f;
constexpr float BOX_OUT_PUSH_MARGIN = 60.96f;  // the limits widen this much when the push changes
constexpr float BOX_OUT_SIDE_REACH = 243.84f;  // a side pair only this near the basket
constexpr float BOX_OUT_PARTNER_REACH = 137.16f;
constexpr float BOX_OUT_MAX_Z = 1310.64f;
constexpr float BOX_OUT_SETTLE = 0.2f;        // seconds in the current move before a pair forms
constexpr int32_t BOX_OUT_SHOOTER_CONE = 3641;  // 20 degrees
constexpr float BOX_OUT_SHIFT_TIME = 0.4f;
constexpr float BOX_OUT_PUSH_TIME = 0.2f;
constexpr float BOX_OUT_SPIN_WINDOW = 0.8f;
constexpr float BOX_OUT_STICK = 0.9f;
constexpr float BOX_OUT_NO_PUSH = 0.35f;
constexpr float BOX_OUT_BEHIND_KEPT = 0.3f;   // the behind flag counts this long after the end
constexpr int32_t BOX_OUT_LEAVE_CONE = 18204;  // 100 degrees off the basket ends the pair

// A row of a table set: a synchronized clip set by name, and the second actor's offset and its
// direction copied from the set at init.
struct BOX_OUT_ROW {
    const char* name;
    const SYNC_ANIM_SET* set;
    float offsetX, offsetZ;
    int32_t direction;  // ANGLE16
};
struct BOX_OUT_TABLE_SET {
    BOX_OUT_ROW* rows;
    int32_t count;
};

// The box-out record, in each partner's move parameter block.
struct BOX_OUT_RECORD {
    COURT_ACTOR* partner;
    int32_t role;   // 0 the first actor of the clip set, 1 the second
    int32_t state;  // BOX_OUT_STATE_*
    int32_t style;
    int32_t push;    // 0, 1 or 2
    int32_t spin;    // 2 or 4 (1 or 3 for an earned one)
    int32_t earned;  // 0, 1 or 3
    float deadline;  // game time the current state is re-decided
    MOVE_ROOT_WINDOW window;  // the correction toward the set's placement, over 0.4 s
};
static_assert(sizeof(BOX_OUT_RECORD) <= 44 * 4);

// A row choice: the row of the set, the heading of the set's first actor and the placement mode.
struct BOX_OUT_CHOICE {
    const BOX_OUT_ROW* row;
    int32_t heading;
    int32_t mode;
    float cost;
};

extern const MOVE_DESCRIPTOR MoveDesc_BoxOut;

// ---- Tables (bound by name at init; tests set the sets directly) ----
BOX_OUT_TABLE_SET Mvs_GetBoxOutSet(int32_t style, int32_t set);  // {null, 0} outside the tables
// At move-system init: the end-time table cleared, every row bound by name and measured.
void Mvs_BoxOutInit();
// Every row measured from the set it holds (tests after setting sets).
void Mvs_PrepareBoxOutRows();
void Mvs_ClearBoxOutSets();

// ---- Tuning ----
// The half-width of a player's box-out cone (ANGLE16) and his strength (0..1), by his box-out
// rating (17 on offence, 18 on defence) and roster weight.
int32_t Mvs_GetBoxOutCone(COURT_ACTOR* actor);
float Mvs_GetBoxOutStrength(COURT_ACTOR* actor);
float Mvs_BoxOutStrengthOf(float rating, float weight);
int32_t Mvs_BoxOutConeOf(float rating);

// ---- The watch and the pairs ----
int32_t Mvs_IsBoxOutTime();
void Mvs_UpdateBoxOutWatch();
// a: the player behind in a behind pair (style 0), else the one nearer the basket; b: the other.
int32_t Mvs_StartBoxOut(COURT_ACTOR* a, COURT_ACTOR* b, int32_t style);
int32_t Mvs_ChooseBoxOutRow(COURT_ACTOR* a, BOX_OUT_CHOICE* out, COURT_ACTOR* b, int32_t mode, int32_t style,
                            int32_t set);
void Mvs_StartBoxOutClip(COURT_ACTOR* a, COURT_ACTOR* b, const BOX_OUT_CHOICE* choice);
// 1 when the push's clip set started.
int32_t Mvs_SetBoxOutPush(int32_t push, COURT_ACTOR* a, COURT_ACTOR* b, int32_t style);
int32_t Mvs_StartBoxOutSpin(COURT_ACTOR* a, int32_t spin, COURT_ACTOR* b, int32_t style);
// The push the two sticks give the pair (a the first actor of the set, b the second).
int32_t Mvs_BoxOutPushContest(COURT_ACTOR* a, COURT_ACTOR* b, int32_t style, int32_t current);
void Mvs_BoxOutUpdate(COURT_ACTOR* actor);
void Mvs_BoxOutAnimOver(COURT_ACTOR* actor);
void Mvs_BoxOutEnd(COURT_ACTOR* actor, intptr_t incoming);
BOX_OUT_RECORD* Mvs_GetBoxOutRecord(COURT_ACTOR* actor);  // null outside the box-out

// ---- Small operations ----
void Mvs_SetBoxOutPartner(COURT_ACTOR* actor, COURT_ACTOR* partner);
COURT_ACTOR* Mvs_GetBoxOutPartner(COURT_ACTOR* actor);
void Mvs_SetBehindFlag(COURT_ACTOR* actor);
void Mvs_ClearBehindFlag(COURT_ACTOR* actor);
int32_t Mvs_IsBehindFlag(const COURT_ACTOR* actor);
// The behind flag while the actor runs the box-out or for 0.3 s after it ended.
int32_t Mvs_IsBoxedOutBehind(COURT_ACTOR* actor);
float Mvs_GetBoxOutEndTime(COURT_ACTOR* actor);  // game time; a negative value for never
