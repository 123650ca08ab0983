// Ball-handler bumps: a handler whose dribble has ended runs into a defender and the two play one
// of sixteen authored clip pairs, chosen by where the defender stands relative to the handler's
// path; near the end a strong stick may chain a spin or power follow-up, and token 94 may call
// an offensive foul.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    HANDLER_BUMP_ROWS = 16,
    HANDLER_BUMP_KIND = 0x02,
    HANDLER_BUMP_PUSH_KIND = 0x03,
};
enum : uint32_t {
    BUMP_FROM_VELOCITY = 0x1,
    BUMP_FROM_CLIP = 0x2,
    BUMP_GIVES_GROUND = 0x4,
    BUMP_POWER_FOLLOW_UP = 0x8,
    BUMP_SPIN_FOLLOW_UP = 0x10,
};
constexpr float BUMP_WAIT = 0.5f;
constexpr float BUMP_MIN_SPEED = 200.0f;

extern const MOVE_DESCRIPTOR MoveDesc_BumpHandler;
extern const MOVE_DESCRIPTOR MoveDesc_BumpDefender;
extern const MOVE_DESCRIPTOR MoveDesc_BumpDefenderPush;

// Eight words: the sets by the handler's ball hand, the follow-up time, the flags and the four
// words the init derives from the set (up to its token 82).
struct HANDLER_BUMP_ROW {
    const SYNC_ANIM_SET* sets[2];  // ball hand 1, the other hand
    float followUpTime;            // seconds; -1 none
    uint32_t flags;                // BUMP_*
    int32_t direction;             // of the defender from the handler, ANGLE16
    float offsetX, offsetZ;        // cm, in the handler's frame
    int32_t facing;                // the defender's facing relative to the handler's, ANGLE16
};
static_assert(sizeof(HANDLER_BUMP_ROW) == 32);

int32_t Mvs_TryBump(COURT_ACTOR* handler, COURT_ACTOR* defender, int32_t fromClip);
// The row of least cost for the defender about the handler's travel, or -1 (ballHand 1 or 2).
int32_t Mvs_ChooseBumpRow(COURT_ACTOR* defender, COURT_ACTOR* handler, ANGLE16 travel, int32_t ballHand,
                          int32_t fromClip);
int32_t Mvs_IsBumpBreakMode(COURT_ACTOR* actor);
int32_t Mvs_IsModeMoveNotStand(COURT_ACTOR* actor);
ANGLE16 Mvs_GetAttackHeading(COURT_ACTOR* actor);
void Mvs_BumpInit();
void Mvs_BumpOffensiveFoul(COURT_ACTOR* actor);
void Mvs_BumpHandlerUpdate(COURT_ACTOR* actor);
void Mvs_BumpDefenderUpdate(COURT_ACTOR* actor);
void Mvs_BumpDefenderPushUpdate(COURT_ACTOR* actor);
void Mvs_BumpHandlerEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_BumpDefenderEnd(COURT_ACTOR* actor, intptr_t incoming);

// The rows (writable; the init fills the derived words); tests set their sets and words.
HANDLER_BUMP_ROW* Mvs_GetBumpRow(int32_t index);
// The follow-up sets by ball hand: the spin and the power move.
void Mvs_SetBumpFollowUpSets(const SYNC_ANIM_SET* spin[2], const SYNC_ANIM_SET* power[2]);
void Mvs_ResetBumpState();
float Mvs_GetLastBumpEnd();
