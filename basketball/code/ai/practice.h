// The practice game type's state and its kinds 0 to 3 (kind 4, play practice, has its own
// module): the practice kind in force (stored at init so the shutdown runs the same kind's
// hooks), the practice menu's two values and the per-kind flags; who stands on the court, which
// players are parked far off it, and who holds a ball.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct CONTROL_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t {
    PRACTICE_KINDS = 5,
    PRACTICE_FREE = 0,
    PRACTICE_KIND1 = 1,
    PRACTICE_TWO_ON_TWO = 2,
    PRACTICE_HOME_ONLY = 3,
    PRACTICE_TWO_ON_TWO_PARKED = 3,  // parked players a side in two on two
};

enum : uint32_t {
    PRACTICE_USER_CANCEL = 0x800,  // the control record's cancel bit every user gets in free practice
    PRACTICE_STATE_BIT80 = 0x80,
};

constexpr float PRACTICE_PARKING_DISTANCE = 13000.0f;  // cm: far outside the arena

struct PRACTICE_STATE {
    int32_t kind;
    int32_t selection;
    int32_t second;
    int32_t active;
    int32_t flags[PRACTICE_KINDS][2];  // {menu request pending, started}
    int32_t kind1Once;
};

// Clears the state, stores the kind and marks it active.
void Practice_SetKind(int32_t kind);
int32_t Practice_GetKind();
// 1 once after a practice kind asked for its page menu at its start (the game screen opens it).
int32_t Practice_TakeMenuRequest();
int32_t Practice_IsActive();
// At the gameplay's end: the players a practice kind parked off the court are not hidden in the
// next game (the counts are the game settings', which outlive the gameplay).
void Practice_ClearHiddenCounts();
void Practice_Clear();
void Practice_SetSelection(int32_t value);
int32_t Practice_GetSelection();
void Practice_SetSecond(int32_t value);
int32_t Practice_GetSecond();

// ---- Line-ups and parking ----
// The side's five best roster players by overall rating queued into line-up slots 1 to 5.
void Practice_PickStarters(TEAM_AI_RECORD* team);
// The side's best point guard and its best big man (power forwards and centres first, by rating
// bytes 450 and 451) queued into line-up slots 1 and 2.
void Practice_PickTwoOnTwo(TEAM_AI_RECORD* team);
// Users and players running a practice behaviour are active (brought back when parked); every
// other on-court player of the side is parked. The number parked.
int32_t Practice_ParkIdle(TEAM_AI_RECORD* team);
// The side's players without the parked bit, in list order, at most `max`.
int32_t Practice_CollectActive(TEAM_AI_RECORD* team, COURT_ACTOR** out, int32_t max);
// Where parked players stand: (13000, 0, -d x 13000) for the offence's attack direction d.
VECTOR4 Practice_GetParkingSpot();
// The two restart spots of a practice possession, for the basket at +z: the offence's first player
// just beyond the top of the arc facing the basket, the defence's first player a stride nearer
// the basket facing him.
void TeamPlay_GetPracticeSpots(VECTOR4* offence, VECTOR4* defence);

// ---- The kinds' gameplay hooks ----
void Practice_InitFree();
void Practice_UpdateFree();
void Practice_EndFree();
void Practice_InitKind1();
void Practice_UpdateKind1();
void Practice_EndKind1();
void Practice_InitTwoOnTwo();
void Practice_UpdateTwoOnTwo();
void Practice_EndTwoOnTwo();
void Practice_InitHomeOnly();
void Practice_UpdateHomeOnly();
void Practice_EndHomeOnly();

// ---- Control records ----
// The player bound to the first controller slot (0-13) on the side of the offence, or null.
COURT_ACTOR* Ctrl_GetOffenceUserPlayer();
void Ctrl_SetStateBit80(CONTROL_RECORD* record);
void Ctrl_ClearStateBit80(CONTROL_RECORD* record);
