/*
 * Plays back VIP choices as states on an actor's behaviour stack. The push functions write a
 * state's settings into the words of a new frame, and its update function reads and changes those
 * words until it pops itself, clears the stack or pushes something else. The choices come from
 * weighted draws over the counters of the VIP record bound to the player's side; a drawn index
 * passes through a small table to a numbered dribble sequence. Code that pops or clears must first
 * copy what it still needs from the frame, since later pushes reuse it.
 */
#include "basketball/code/ai/vipbehave.h"
#include "basketball/code/gametimer.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/ai/vipdecide.h"
#include "basketball/code/ai/vipplay.h"

using namespace vip;
using teamplay::Holder;
using teamplay::Pos;

namespace {

// ---- The request records ----

constexpr float kFt = 30.48f;
constexpr uint32_t kEnd = DRIBBLE_SEQ_END;

// Appends kEnd to the codes, so an entry lists its codes without a terminator.
#define VIP_REQ(lo, hi, a0, a1, w, ...) \
    DRIBBLE_SEQUENCE { lo, hi, 0.0f, a0, a1, w, 3, 0, { __VA_ARGS__, kEnd } }

// Position is identity: number n lives at index n - 1. The tables below, the three kAnkle
// constants and the literals 24 to 27 in Vip_PlayPassMove all hold such numbers, so inserting or
// reordering a record means renumbering them.
const DRIBBLE_SEQUENCE kRecords[VIP_REQUEST_RECORDS] = {
    VIP_REQ(304.8f, 1066.8f, -32768, 32768, 0, 0u, 0x4100006u, 8u),
    VIP_REQ(304.8f, 1066.8f, -32768, 32768, 80, 0u, 0x4200006u, 0x4300014u, 6u),
    VIP_REQ(304.8f, 1066.8f, -32768, 32768, 0, 0x1400000u, 0u),
    VIP_REQ(304.8f, 1066.8f, -32768, 32768, 0, 0u, 0x4400006u, 8u),
    VIP_REQ(91.44f, 3017.52f, -12743, 32768, 0, 0x88f80u, 0x85f88u, 8u),
    VIP_REQ(304.8f, 3017.52f, -12743, 32768, 75, 20480u, 0x3400004u, 0x3200000u, 0x1ef80u, 4u),
    VIP_REQ(304.8f, 1066.8f, -12743, 32768, 70, 20480u, 0x3400004u, 0x85f80u, 12164u, 4u),
    VIP_REQ(304.8f, 1066.8f, -12743, 32768, 80, 0x3b000u, 0x3505f84u, 0x85f80u, 12164u, 4u),
    VIP_REQ(365.76f, 914.4f, -32768, 32768, 0, 3968u, 0x3000f84u, 0u),
    VIP_REQ(396.24f, 3017.52f, -12743, 32768, 30, 3968u, 0x2a00f84u, 0x80f80u, 10u),
    VIP_REQ(91.44f, 731.52f, -17294, 17294, 0, 0x1200000u, 0u),
    VIP_REQ(91.44f, 609.6f, -17294, 17294, 0, 0x3200000u, 0x1200010u, 0u),
    VIP_REQ(91.44f, 609.6f, -17294, 17294, 0, 0x3200000u, 0u),
    VIP_REQ(365.76f, 914.4f, -32768, 32768, 0, 3968u, 0x3000f84u, 0x1200f80u, 0u),
    VIP_REQ(243.84f, 548.64f, -17294, 17294, 0, 0x3400000u, 0x1200f80u, 0u),
    VIP_REQ(91.44f, 548.64f, -17294, 17294, 0, 0x1400000u, 0x1280f80u, 0u),
    VIP_REQ(274.32f, 548.64f, -32768, 32768, 60, 0x2900000u, 0x1200f80u, 0u),
    VIP_REQ(274.32f, 548.64f, -32768, 32768, 60, 0x2900000u, 0u),
    VIP_REQ(274.32f, 548.64f, -32768, 32768, 30, 0x2980f80u, 0x1280f80u, 0u),
    VIP_REQ(274.32f, 548.64f, -32768, 32768, 30, 0x2980f80u, 0u),
    VIP_REQ(274.32f, 548.64f, -32768, 32768, 30, 0x3b000u, 0x3505f84u, 0x85f80u, 12166u, 4u),
    VIP_REQ(304.8f, 1066.8f, -12743, 32768, 40, 20480u, 0x3400004u, 49024u, 12u, 0u),
    VIP_REQ(304.8f, 3017.52f, -32768, 32768, 0, 0x1ef80u, 8u, 6u),
    VIP_REQ(0.0f, 609.6f, -32768, 32768, 0, 0x1ef82u, 0x121ef80u, 0u),
    VIP_REQ(0.0f, 609.6f, -32768, 32768, 0, 0x1231f80u, 0u),
    VIP_REQ(0.0f, 609.6f, -32768, 32768, 0, 0x120ff80u, 0u),
    VIP_REQ(0.0f, 609.6f, -32768, 32768, 0, 0x1200f80u, 0u),
};
#undef VIP_REQ

// Record numbers (1-27) by table and index; 0 for none.
const int8_t kHold[4] = {3, 1, 2, 4};
// A 0 makes Request return 0, so drawing index 0, 3 or 4 starts nothing and the caller goes on to
// its next option. kDriveAlt has a record for those same indices.
const int8_t kDrive[6] = {0, 3, 3, 0, 0, 4};
const int8_t kDriveAlt[6] = {5, 3, 3, 10, 9, 4};
const int8_t kCatch[8] = {23, 11, 12, 16, 15, 14, 17, 19};
const int8_t kCoverage[8] = {10, 21, 5, 9, 12, 17, 19, 4};
const int8_t kHandling[8] = {10, 22, 5, 9, 13, 18, 20, 4};
constexpr int32_t kAnkleA = 7, kAnkleB = 6, kAnkleC = 8;

struct TABLE_REF {
    const int8_t* numbers;
    int32_t count;
};
// Indexed directly by VIP_REQUEST_TABLE, so the order here must match that enum; each count is the
// bound Vip_GetRequest checks.
const TABLE_REF kTables[] = {{kHold, 4}, {kDrive, 6}, {kDriveAlt, 6}, {kCatch, 8}, {kCoverage, 8}, {kHandling, 8}};

// ---- Frame words ----

float& F(int32_t* d, int32_t i) { return *reinterpret_cast<float*>(d + i); }
// Vectors are copied in and out of the integer words with memcpy, which needs no particular
// alignment and breaks no aliasing rule.
VECTOR4 V(const int32_t* d, int32_t i)
{
    VECTOR4 v;
    std::memcpy(&v, d + i, sizeof v);
    return v;
}
void SetV(int32_t* d, int32_t i, const VECTOR4& v) { std::memcpy(d + i, &v, sizeof v); }

enum : int32_t { W_DEADLINE = 0, W_SET_BIT = 1, W_FOR_BALL = 2 };
// Word offsets into the frame data. A stored vector fills four words, so M_TARGET covers 0 to 3
// and M_SPEED starts at 4; in the attack layout A_TARGET covers 6 to 9 and A_CODE follows at 10.
enum : int32_t { M_TARGET = 0, M_SPEED = 4, M_DRIVE = 5, M_ARRIVED = 6, M_ALIGNED = 7, M_DRIVE_TIME = 8, M_DRIBBLE = 9 };
enum : int32_t {
    A_MOVE = 0, A_COVERAGE = 1, A_HANDLING = 2, A_DRIVE = 3, A_START = 4, A_DURATION = 5, A_TARGET = 6, A_CODE = 10,
};

bool Holds(const COURT_ACTOR* p) { return p != nullptr && Holder() == p; }
// Reads as 0 without a move state, so mask tests on it then find no bit set.
uint64_t MoveFlags(const COURT_ACTOR* p) { return p != nullptr && p->moveState != nullptr ? p->moveState->moveFlags : 0; }
float Dist(const COURT_ACTOR* a, const VECTOR4& p) { return std::sqrt(teamplay::DistSqXZ(Pos(a), p)); }
float BasketDist(const COURT_ACTOR* p) { return Actor_GetDistToPlayBasket(p); }

VECTOR4 AttackedBasket(const COURT_ACTOR* p)
{
    // The basket lies on the court's long axis, 160.02 cm inside the end line at 1432.56; the
    // team's direction picks the sign.
    return VECTOR4{0.0f, 0.0f, static_cast<float>(teamplay::Direction(TeamOf(p))) * 1272.54f, 1.0f};
}

void StandStill(COURT_ACTOR* p)
{
    if (p->control == nullptr) return;
    p->control->desiredSpeed = 0.0f;
}

int32_t Request(COURT_ACTOR* p, int32_t kind, int32_t number)
{
    // A number outside 1 to 27 has no record and gives 0, which callers treat as "no move made".
    const DRIBBLE_SEQUENCE* r = Vip_GetRequestRecord(number);
    if (r == nullptr) return 0;
    return Bhv_StartDribbleSequenceWith(p, kind, r);
}

// The stored point clamped 121.92 cm inside the court lines.
VECTOR4 InsideCourt(const VECTOR4& p)
{
    VECTOR4 q = p;
    // The limits come to 653.48 in x and 1310.64 in z, so a stored x of 700 becomes 653.48. Height
    // is left as it was.
    const float x = 775.4f - 121.92f, z = 1432.56f - 121.92f;
    q.x = q.x < -x ? -x : (q.x > x ? x : q.x);
    q.z = q.z < -z ? -z : (q.z > z ? z : q.z);
    q.w = 1.0f;
    return q;
}

float SpeedFactor(int32_t s)
{
    static const float kSpeeds[5] = {1.0f, 1.0f, 0.751f, 0.65f, 0.41f};
    // Classes 0 and 1 both mean full speed; they differ only in the alignment rule below, which
    // applies to class 0. An unknown class also runs at full speed.
    return s >= 0 && s < 5 ? kSpeeds[s] : 1.0f;
}

// The alignment rule and control bit 0x4 shared by both moves; the speed factor back.
float AlignAndSpeed(COURT_ACTOR* p, int32_t* d, const VECTOR4& target)
{
    const int32_t s = d[M_SPEED];
    if (p->control != nullptr) {
        // Bit 0x4 is set only for class 0 once the player is aligned. The test for alignment comes
        // after this, so the bit appears on the update after the one that finds him aligned.
        if (s != 0 || d[M_ALIGNED] == 0) {
            p->control->stateBits &= ~0x4u;
        } else {
            p->control->stateBits |= 0x4u;
        }
    }
    if (s == 0 && d[M_ALIGNED] == 0 && p->motion != nullptr) {
        const VECTOR4& v = p->motion->current.velocity;
        const VECTOR4 at = Pos(p);
        // A player standing still has no heading to compare.
        if (v.x != 0.0f || v.z != 0.0f) {
            const int32_t a = Math_Atan2ToAngle(v.x, v.z);
            const int32_t b = Math_Atan2ToAngle(target.x - at.x, target.z - at.z);
            // Wrapping to 16 bits gives the short way round: headings of 32700 and -32700 differ
            // by 65400, which wraps to -136, so 136 is compared. With 65536 units to a turn, 1092
            // is about 6 degrees. M_ALIGNED then stays set for the life of the frame.
            int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(a - b));
            if (diff < 0) diff = -diff;
            if (diff < 1092) d[M_ALIGNED] = 1;
        }
    }
    return SpeedFactor(s);
}

// ---- The states ----

int32_t HoldThenMovesUpdate(COURT_ACTOR* p, int32_t* d)
{
    if (!Holds(p) || (MoveFlags(p) & 0x30u) != 0) return BHV_RESULT_POP;
    // Until the deadline he stands with control bits 0x1, 0x2 and 0x4 held clear; after it, each
    // update tries to draw a move.
    if (Gameplay_GetTime() < F(d, W_DEADLINE)) {
        if (p->control != nullptr) p->control->stateBits &= ~0x7u;
        StandStill(p);
        return 0;
    }
    int32_t choice = -1;
    // An empty draw leaves the frame in place, so the draw is repeated on the next update.
    if (!Vip_DrawHoldMove(p, &choice)) return 0;
    // The frame goes before the requests are made, so they do not land on top of it; d must not be
    // read after this.
    Bhv_Pop(p);
    Request(p, 1, kHold[choice & 3]);
    // The third move is nested in the second: if every draw succeeds, a second follows 60% of the
    // time and a third 18% (0.6 x 0.3).
    if (teamplay::Uniform() < 0.6f && Vip_DrawHoldMove(p, &choice)) {
        Request(p, 1, kHold[choice & 3]);
        if (teamplay::Uniform() < 0.3f && Vip_DrawHoldMove(p, &choice)) Request(p, 1, kHold[choice & 3]);
    }
    return BHV_RESULT_RERUN;
}

int32_t WaitUpdate(COURT_ACTOR* p, int32_t* d)
{
    // The untimed waits store an infinite deadline, so for them this never fires.
    if (Gameplay_GetTime() >= F(d, W_DEADLINE)) return BHV_RESULT_POP;
    if (d[W_SET_BIT]) Ctrl_SetStateBit80(p->control);
    StandStill(p);
    // The two kinds end on opposite events: a wait for the ball ends when he gets it, the other
    // when he no longer has it.
    if (d[W_FOR_BALL]) return Holds(p) ? BHV_RESULT_POP : 0;
    if (!Holds(p)) return BHV_RESULT_POP;
    if (Off_CanDecide(p)) Vip_CheckHold(p);
    return 0;
}

// Clears the bit whether or not this wait was the kind that set it.
void WaitExit(COURT_ACTOR* p, int32_t*)
{
    Ctrl_ClearStateBit80(p->control);
}

// Two behaviours share this update. A plain move steers to the stored point; a drive does so only
// until he is dribbling, then pushes the stick straight at the basket and ignores the point, so
// that only the drive limits end it.
int32_t MoveToUpdate(COURT_ACTOR* p, int32_t* d)
{
    const VECTOR4 target = V(d, M_TARGET);
    float speed = AlignAndSpeed(p, d, target);
    const bool slow = teamplay::MoveKind(p) == 0x0C;
    const bool drive = d[M_DRIVE] != 0;
    const bool dribbling = drive && Holds(p) && (MoveFlags(p) & 0x10u) == 0;
    if (drive) {
        if (Ctrl_GetPossessionTimeLeft() < 4.0f) return BHV_RESULT_POP | BHV_RESULT_RERUN;
        if (p->control != nullptr) p->control->stateBits |= 0x2u;
        // Stamps the first dribbling update. The four seconds run from there and are not restarted
        // if the dribble stops and resumes; the negative start value means "not yet".
        if (dribbling && F(d, M_DRIBBLE) < 0.0f) F(d, M_DRIBBLE) = Gameplay_GetTime();
        if (F(d, M_DRIBBLE) >= 0.0f && Gameplay_GetTime() - F(d, M_DRIBBLE) > 4.0f) return BHV_RESULT_POP | BHV_RESULT_RERUN;
        if (BasketDist(p) < 137.16f) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    } else if (Dist(p, target) < 152.4f) {
        if (slow && speed > 0.3f) speed = 0.3f;
        // On first coming within 152.4 cm, class 0 turns into class 1. The speed factor stays 1,
        // but from the next update AlignAndSpeed clears bit 0x4. M_ARRIVED makes this happen once.
        if (d[M_SPEED] == 0 && d[M_ARRIVED] == 0) {
            d[M_SPEED] = 1;
            d[M_ARRIVED] = 1;
        }
    }
    if (!dribbling) {
        return Bhv_SteerToPoint(p, &target, speed, 0.0f, 1) == BHV_STEER_ARRIVED ? BHV_RESULT_POP | BHV_RESULT_RERUN : 0;
    }
    const VECTOR4 basket = AttackedBasket(p);
    const VECTOR4 at = Pos(p);
    if (p->control != nullptr) Ctrl_SetStick(p->control, Math_Atan2ToAngle(basket.x - at.x, basket.z - at.z), 1.0f);
    return 0;
}

int32_t MoveToFastUpdate(COURT_ACTOR* p, int32_t* d)
{
    const VECTOR4 target = V(d, M_TARGET);
    const float speed = AlignAndSpeed(p, d, target);
    // A holder who is bumped while still 152.4 cm or more from the point gives the move up and
    // tries to pass; closer in he simply finishes it.
    if (Contact_HasRecentPlayerContact(p, 4) && Holds(p) && Dist(p, target) >= 152.4f) {
        Bhv_Pop(p);
        return Vip_PassToNearest(p) ? BHV_RESULT_RERUN : 0;
    }
    return Bhv_SteerToPoint(p, &target, speed, 0.0f, 1) == BHV_STEER_ARRIVED ? BHV_RESULT_POP | BHV_RESULT_RERUN : 0;
}

// Options are tried in a fixed order and the first that succeeds ends the update: drive move, ball
// handling, alternate drive move, catch move, close shot, coverage move. Only when none applies
// and the way is blocked does he restart the attack or give it up.
int32_t AttackUpdate(COURT_ACTOR* p, int32_t* d)
{
    if (!Holds(p)) return BHV_RESULT_POP;
    if (Bhv_IsInShotState(p)) return 0;
    // The allowance is spent only on success, so a failed try is repeated on later updates.
    if (d[A_MOVE] && Vip_TryDriveMove(p)) {
        d[A_MOVE] = 0;
        return BHV_RESULT_RERUN;
    }
    int32_t special = 0;
    if (d[A_HANDLING] > 0 && Vip_TryBallHandlingMove(p, &special)) {
        // With 3 moves left, an ordinary one leaves 2, while a special one ends ball handling for
        // this frame.
        d[A_HANDLING] = special ? 0 : d[A_HANDLING] - 1;
        return BHV_RESULT_RERUN;
    }
    if (d[A_DRIVE] && Vip_TryDriveMoveAlt(p)) {
        d[A_DRIVE] = 0;
        return BHV_RESULT_RERUN;
    }
    const VECTOR4 basket = AttackedBasket(p);
    const VECTOR4 at = Pos(p);
    if (p->control != nullptr) {
        Ctrl_SetStick(p->control, Math_Atan2ToAngle(basket.x - at.x, basket.z - at.z), 1.0f);
        p->control->stateBits |= 0x2u;
    }
    const float toBasket = BasketDist(p);
    if (Vip_TryCatchMove(p, toBasket)) return BHV_RESULT_RERUN;
    if (toBasket < 243.84f) {
        Bhv_StartShotFromPlay(p, 1);
        return BHV_RESULT_RERUN;
    }
    if (d[A_COVERAGE] == 0 && Vip_TryCoverageMove(p)) {
        ++d[A_COVERAGE];
        return BHV_RESULT_RERUN;
    }
    const COURT_ACTOR* ahead = nullptr;
    TEAM_AI_RECORD* other = p->team != nullptr ? p->team->opponent : nullptr;
    // Stops at the first defender found ahead; which one it is does not matter, only that there is
    // one.
    for (COURT_ACTOR* o = other != nullptr ? other->onCourt : nullptr; o != nullptr && ahead == nullptr; o = Actor_NextSameSide(o)) {
        if (Vip_IsDefenderAhead(p, o)) ahead = o;
    }
    if (ahead == nullptr && !Contact_HasRecentPlayerContact(p, 7)) return 0;
    // the frame is reused by what is pushed next: read it first
    const float left = F(d, A_DURATION) - (Gameplay_GetTime() - F(d, A_START));
    const int32_t code = d[A_CODE];
    TEAM_AI_RECORD* team = p->team;
    if (left <= 5.0f) {
        Bhv_ClearAll(p);
        Bhv_StartOffenceDefault(p);
        Vip_MarkPlanStepDone(team, code);
        return 0;
    }
    const VECTOR4 point = V(d, A_TARGET);
    // The restarted attack inherits the unused coverage move, the remaining handling moves and the
    // remaining time, while both drive moves become available again.
    const int32_t facing = d[A_COVERAGE] == 0;
    const int32_t moves = d[A_HANDLING];
    Bhv_ClearAll(p);
    Vip_PushAttack(p, &point, facing, moves, left);
    const float pointDist = std::sqrt(teamplay::DistSqXZ(point, basket));
    // Applies only when he is nearer the basket than the stored point. At 300 cm with the point at
    // 600, k is 2 and his offset from the basket is doubled. The move is pushed after the attack,
    // so it runs first, and the attack's time passes meanwhile. The test above 0 protects the
    // division.
    if (toBasket < pointDist && toBasket > 0.0f) {
        // back out along the line from the basket through him to the stored point's distance
        const float k = pointDist / toBasket;
        const VECTOR4 back{basket.x + (at.x - basket.x) * k, 0.0f, basket.z + (at.z - basket.z) * k, 1.0f};
        Vip_PushMoveToFast(p, &back);
    }
    return 0;
}

int32_t FinishUpdate(COURT_ACTOR* p, int32_t*)
{
    // The shot is taken from up to 152.4 cm beyond his post distance: 200 allows 352.4.
    if (BasketDist(p) <= Vip_GetPostShotDistance(p) + 152.4f) {
        Bhv_StartShotFromPlay(p, 1);
        return BHV_RESULT_RERUN;
    }
    float score = 0.0f;
    COURT_ACTOR* mate = Vip_FindBestPassTarget(p, &score);
    // A pass needs a value of at least 0.3 and a pass count for this step still under his post
    // limit; otherwise the step is marked done with code 8.
    if (mate != nullptr && score >= 0.3f && static_cast<float>(Vip_GetStepPassCount(p->team)) < Vip_GetPostPassCount(p)) {
        // This frame is popped first so that the run, the move and the pass stack up in its place,
        // the pass being requested last.
        Bhv_Pop(p);
        Vip_PushFinishRun(p, 1);
        Vip_MoveToPlanSpot(p);
        Vip_DecidePass(p, mate, 0);
        return BHV_RESULT_RERUN;
    }
    Vip_MarkPlanStepDone(p->team, 8);
    return 0;
}

void NoExit(COURT_ACTOR*, int32_t*) {}

}  // namespace

// The address of each descriptor is its identity: pushes store it in the frame, and the tests and
// stack searches below compare against it.
const BHV_STATE VIP_HOLD_THEN_MOVES = {HoldThenMovesUpdate, nullptr, BHV_FLAG_TEAM_AI, &VIP_HOLD_THEN_MOVES};
const BHV_STATE VIP_WAIT = {WaitUpdate, WaitExit, 0, &VIP_WAIT};
const BHV_STATE VIP_MOVE_TO = {MoveToUpdate, nullptr, BHV_FLAG_TEAM_AI, &VIP_MOVE_TO};
const BHV_STATE VIP_MOVE_TO_FAST = {MoveToFastUpdate, nullptr, BHV_FLAG_TEAM_AI, &VIP_MOVE_TO_FAST};
const BHV_STATE VIP_ATTACK = {AttackUpdate, NoExit, 0, &VIP_ATTACK};
const BHV_STATE VIP_FINISH = {FinishUpdate, nullptr, BHV_FLAG_TEAM_AI, &VIP_FINISH};

const DRIBBLE_SEQUENCE* Vip_GetRequestRecord(int32_t n) { return n >= 1 && n <= VIP_REQUEST_RECORDS ? &kRecords[n - 1] : nullptr; }

const DRIBBLE_SEQUENCE* Vip_GetRequest(VIP_REQUEST_TABLE table, int32_t index)
{
    // The table number is checked before it indexes kTables. As an example, index 3 of kCatch
    // gives number 16, which is kRecords[15].
    if (table < VIP_REQUESTS_HOLD || table > VIP_REQUESTS_HANDLING) return nullptr;
    const TABLE_REF& t = kTables[table];
    return index >= 0 && index < t.count ? Vip_GetRequestRecord(t.numbers[index]) : nullptr;
}

// ---- Pushing ----

void Vip_PushHoldThenMoves(COURT_ACTOR* p, float seconds)
{
    if (p == nullptr || Bhv_GetStack(p) == nullptr) return;
    BHV_FRAME* f = Bhv_Push(p, &VIP_HOLD_THEN_MOVES);
    F(f->data, W_DEADLINE) = Gameplay_GetTime() + seconds;
}

namespace {
BHV_FRAME* PushWaitFrame(COURT_ACTOR* p, float deadline, int32_t setBit, int32_t forBall)
{
    if (p == nullptr || Bhv_GetStack(p) == nullptr) return nullptr;
    BHV_FRAME* f = Bhv_Push(p, &VIP_WAIT);
    // The deadline is an absolute game time, not a length; callers add the current time
    // themselves.
    F(f->data, W_DEADLINE) = deadline;
    f->data[W_SET_BIT] = setBit;
    f->data[W_FOR_BALL] = forBall;
    return f;
}

void PushMove(COURT_ACTOR* p, const BHV_STATE* state, const VECTOR4* point, int32_t speedClass, int32_t drive)
{
    if (p == nullptr || point == nullptr || Bhv_GetStack(p) == nullptr) return;
    const VECTOR4 target = InsideCourt(*point);
    BHV_FRAME* f = Bhv_Push(p, state);
    int32_t* d = f->data;
    SetV(d, M_TARGET, target);
    // Measured to the clamped point. A move that starts within 152.4 cm uses class 4, factor 0.41,
    // whatever class was asked for.
    d[M_SPEED] = Dist(p, target) < 152.4f ? 4 : speedClass;
    d[M_DRIVE] = drive;
    d[M_ARRIVED] = 0;
    d[M_ALIGNED] = 0;
    F(d, M_DRIVE_TIME) = 0.0f;
    F(d, M_DRIBBLE) = -1.0f;
}
}  // namespace

void Vip_PushWait(COURT_ACTOR* p) { PushWaitFrame(p, INFINITY, 0, 0); }

void Vip_PushWaitForBall(COURT_ACTOR* p) { PushWaitFrame(p, INFINITY, 0, 1); }

int32_t Vip_PushWaitUntil(COURT_ACTOR* p, float seconds)
{
    BHV_STACK* s = Bhv_GetStack(p);
    if (s == nullptr) return 0;
    // Searches the whole stack, not just the top, so a second flagged wait is refused with 0 even
    // when the first lies under other states.
    for (int32_t i = 0; i < s->depth && i < BHV_STACK_DEPTH; ++i) {
        if (s->frames[i].state == &VIP_WAIT && s->frames[i].data[W_SET_BIT]) return 0;
    }
    return PushWaitFrame(p, Gameplay_GetTime() + seconds, 1, 0) != nullptr ? 1 : 0;
}

void Vip_PushMoveTo(COURT_ACTOR* p, const VECTOR4* point, int32_t speedClass, int32_t drive)
{
    PushMove(p, &VIP_MOVE_TO, point, speedClass, drive);
    // Done after the push and even if nothing was pushed, as long as he has a control.
    if (p != nullptr && p->control != nullptr) p->control->stateBits &= ~0x1000u;
}

void Vip_PushMoveToFast(COURT_ACTOR* p, const VECTOR4* point) { PushMove(p, &VIP_MOVE_TO_FAST, point, 1, 0); }

void Vip_PushAttack(COURT_ACTOR* p, const VECTOR4* point, int32_t facing, int32_t moves, float duration)
{
    if (p == nullptr || Bhv_GetStack(p) == nullptr) return;
    // Without a point his present position is stored, and the attack backs out to that distance if
    // it is restarted.
    const VECTOR4 at = point != nullptr ? *point : Pos(p);
    BHV_FRAME* f = Bhv_Push(p, &VIP_ATTACK);
    int32_t* d = f->data;
    d[A_MOVE] = 1;
    // The word counts coverage moves already made, so a zero facing marks the single allowed one
    // as used.
    d[A_COVERAGE] = facing ? 0 : 1;
    d[A_HANDLING] = moves < 0 ? 0 : moves;
    d[A_DRIVE] = 1;
    F(d, A_START) = Gameplay_GetTime();
    F(d, A_DURATION) = duration;
    SetV(d, A_TARGET, at);
    d[A_CODE] = 7;
}

void Vip_PushFinish(COURT_ACTOR* p)
{
    if (p != nullptr && Bhv_GetStack(p) != nullptr) Bhv_Push(p, &VIP_FINISH);
}

// ---- Tests ----

int32_t Vip_IsBlocked(COURT_ACTOR* p)
{
    return Bhv_IsInBlockingState(p);
}

int32_t Vip_IsInPlaybackBehaviour(COURT_ACTOR* p)
{
    if (p == nullptr || p->behaviours == nullptr) return 0;
    if (Vip_IsBlocked(p) || Bhv_IsIsolating(p)) return 1;
    return Bhv_IsCurrent(p->behaviours, &VIP_HOLD_THEN_MOVES) || Bhv_IsCurrent(p->behaviours, &VIP_ATTACK) ? 1 : 0;
}

int32_t Vip_IsAttackingOrBlocked(COURT_ACTOR* p)
{
    if (p == nullptr || p->behaviours == nullptr) return 0;
    return Bhv_IsCurrent(p->behaviours, &VIP_ATTACK) || Vip_IsBlocked(p) ? 1 : 0;
}

namespace {
// Gives the frame only while the state is the current one; a wait or move buried under another
// state counts as not running.
BHV_FRAME* Current(COURT_ACTOR* p, const BHV_STATE* s)
{
    return p != nullptr && p->behaviours != nullptr && Bhv_IsCurrent(p->behaviours, s) ? Bhv_GetTop(p->behaviours) : nullptr;
}
}  // namespace

int32_t Vip_IsWaiting(COURT_ACTOR* p) { return Current(p, &VIP_WAIT) != nullptr ? 1 : 0; }

int32_t Vip_GetWaitFlag(COURT_ACTOR* p)
{
    const BHV_FRAME* f = Current(p, &VIP_WAIT);
    return f != nullptr ? f->data[W_SET_BIT] : 0;
}

int32_t Vip_IsMovingTo(COURT_ACTOR* p) { return Current(p, &VIP_MOVE_TO) != nullptr ? 1 : 0; }

int32_t Vip_GetMoveToDriveFlag(COURT_ACTOR* p)
{
    const BHV_FRAME* f = Current(p, &VIP_MOVE_TO);
    return f != nullptr ? f->data[M_DRIVE] : 0;
}

int32_t Vip_IsMovingToFast(COURT_ACTOR* p) { return Current(p, &VIP_MOVE_TO_FAST) != nullptr ? 1 : 0; }

// Unlike the tests above, this finds the state at any depth of the stack.
int32_t Vip_HasFinish(COURT_ACTOR* p) { return p != nullptr && p->behaviours != nullptr && Bhv_Find(p->behaviours, &VIP_FINISH) != nullptr ? 1 : 0; }

void Vip_EndPlaybackMove(COURT_ACTOR* p)
{
    BHV_STACK* s = Bhv_GetStack(p);
    if (s == nullptr) return;
    // drop everything from the lowest running move request or attack up
    for (int32_t i = 0; i < s->depth && i < BHV_STACK_DEPTH; ++i) {
        if (s->frames[i].state == &Bhv_DribbleSequenceState || s->frames[i].state == &VIP_ATTACK) {
            Bhv_PopTo(p, i);
            return;
        }
    }
}

// ---- Move choices ----

namespace {
// Null for a non-player, for a team without a valid side and for a side with no VIP bound; each
// move choice then returns 0.
const VIP_BLOCK* Rec(const COURT_ACTOR* p) { return RecordOf(TeamOf(p)); }
}  // namespace

int32_t Vip_TryCatchMove(COURT_ACTOR* p, float distance)
{
    const VIP_BLOCK* r = Rec(p);
    if (r == nullptr || !Holds(p)) return 0;
    if (Vip_GetCoverageMask(p) != 0) {
        int32_t count = 0;
        float average = 0.0f;
        const int32_t k = Vip_DrawCatchOutcome(&r->catchTables[Vip_GetStyleClass(p)], 0, &count, &average);
        // The drawn outcome is used only up to 152.4 cm beyond its recorded average distance: an
        // average of 400 serves up to 552.4. Otherwise the plain shot test below still gets its
        // turn.
        if (k >= 0 && average + 152.4f >= distance) {
            Bhv_ClearAll(p);
            Bhv_StartShotFromPlay(p, 1);
            // Requested after the shot has been started, since Bhv_ClearAll would remove it.
            Request(p, 3, kCatch[k & 7]);
            return 1;
        }
    }
    const float d = BasketDist(p);
    if (d >= 304.8f) return 0;
    const float term = d < 91.44f ? 1.0f : (d < 182.88f ? 0.6f : (d < 274.32f ? 0.3f : 0.2f));
    float value = 0.0f;
    int32_t flag = 0;
    const float chance = AI_GetShotChanceAtBasketRange(p, &value, &flag);
    // the quality term centres the shot chance on an even shot
    const float quality = std::isfinite(chance) ? chance - 0.5f : -0.5f;
    if (!(term + quality + Off_ShotUrgency(p) > 0.0f)) return 0;
    Bhv_ClearAll(p);
    Bhv_StartShotFromPlay(p, 1);
    return 1;
}

int32_t Vip_TryBallHandlingMove(COURT_ACTOR* p, int32_t* special)
{
    if (special != nullptr) *special = 0;
    const VIP_BLOCK* r = Rec(p);
    if (r == nullptr || (MoveFlags(p) & 0x20u) != 0) return 0;
    const uint8_t* block = r->ballHandling[Math_ClampInt(Vip_GetRatingBand(p, 0), 0, 2)];
    const int32_t k = Vip_DrawBallHandling(block);
    if (k < 0) return 0;
    // Index 1 is split further by bytes 9, 11 and 10 as shares of byte 8, which must be above 0
    // for the divisions. With 10 in byte 8 and 4, 3 and 2 in those bytes, a draw up to 0.4 gives
    // record 7, below 0.7 record 6, below 0.9 record 8, and the rest falls through to
    // kHandling[1].
    if (k == 1 && block[8] > 0) {
        const float u = teamplay::Uniform();
        const float n = static_cast<float>(block[8]);
        const float h = block[9] / n;
        if (u <= h) {
            if (special != nullptr) *special = 1;
            return Request(p, 0, kAnkleA);
        }
        const float l = u - h > 0.0f ? u - h : 0.0f;
        const float m = block[11] / n;
        if (l < m) {
            if (special != nullptr) *special = 1;
            return Request(p, 0, kAnkleB);
        }
        const float rest = l - m > 0.0f ? l - m : 0.0f;
        if (block[10] / n > rest) {
            if (special != nullptr) *special = 1;
            return Request(p, 0, kAnkleC);
        }
    }
    return Request(p, 0, kHandling[k & 7]);
}

int32_t Vip_TryDriveMove(COURT_ACTOR* p)
{
    const VIP_BLOCK* r = Rec(p);
    if (r == nullptr || (MoveFlags(p) & 0x30u) != 0) return 0;
    // Both drive functions draw from the same counters of his style class. This one refuses while
    // move flags 0x10 or 0x20 are set, and maps through kDrive with request kind 1; the alternate
    // uses kDriveAlt and kind 0.
    const int32_t k = Vip_DrawDriveMove(p, r->driveMoves[Vip_GetStyleClass(p)]);
    return k >= 0 && k < 6 ? Request(p, 1, kDrive[k]) : 0;
}

int32_t Vip_TryDriveMoveAlt(COURT_ACTOR* p)
{
    const VIP_BLOCK* r = Rec(p);
    if (r == nullptr) return 0;
    const int32_t k = Vip_DrawDriveMove(p, r->driveMoves[Vip_GetStyleClass(p)]);
    return k >= 0 && k < 6 ? Request(p, 0, kDriveAlt[k]) : 0;
}

int32_t Vip_IsDefenderAhead(const COURT_ACTOR* p, const COURT_ACTOR* o)
{
    if (p == nullptr || o == nullptr || p->team == nullptr || o->team != p->team->opponent || teamplay::Excluded(o)) return 0;
    // A defender 243.84 cm away or more does not count as ahead, however well he stands in line.
    if (std::sqrt(teamplay::DistSqXZ(Pos(p), Pos(o))) >= 243.84f) return 0;
    return teamplay::WithinLine(p, AttackedBasket(p), o, 5461) ? 1 : 0;
}

int32_t Vip_TryCoverageMove(COURT_ACTOR* p)
{
    const VIP_BLOCK* r = Rec(p);
    if (r == nullptr || p->team == nullptr) return 0;
    const VECTOR4 basket = AttackedBasket(p);
    const float toBasket = BasketDist(p);
    COURT_ACTOR* nearest = nullptr;
    // The starting value doubles as the cutoff: defenders 487.68 cm away or farther are never
    // chosen.
    float best = 487.68f;
    for (COURT_ACTOR* o = p->team->opponent != nullptr ? p->team->opponent->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o)) {
        if (teamplay::Excluded(o) || !teamplay::WithinLine(p, basket, o, 10923)) continue;
        const float d = std::sqrt(teamplay::DistSqXZ(Pos(p), Pos(o)));
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    if (nearest != nullptr && toBasket < 609.6f && Actor_GetDistToPlayBasket(nearest) < toBasket) {
        // a defender sits between him and the basket close in: the first coverage move
        return Request(p, 0, kCoverage[0]);
    }
    // The mask selects the row of the move table, and 0 means no opponent is near enough to play
    // against.
    const int32_t mask = Vip_GetCoverageMask(p);
    if (mask == 0) return 0;
    int32_t count = 0;
    const int32_t k = Vip_DrawMoveChoice(&r->moveTables[Vip_GetStyleClass(p)], mask, &count);
    return k >= 0 ? Request(p, 0, kCoverage[k & 7]) : 0;
}

int32_t Vip_RequestHandlingMove(COURT_ACTOR* p, int32_t index)
{
    return index >= 0 && index < 8 ? Request(p, 0, kHandling[index]) : 0;
}

int32_t Vip_PlayPassMove(COURT_ACTOR* p, int32_t kind)
{
    if (!Holds(p)) return 0;
    int32_t number = 0;
    // Kind 1 picks record 25 or 26 with equal odds; a kind other than 1 to 3 leaves 0 and starts a
    // plain shot instead.
    if (kind == 1) number = teamplay::Uniform() < 0.5f ? 25 : 26;
    else if (kind == 2) number = 24;
    else if (kind == 3) number = 27;
    if (number == 0) return Bhv_StartShot(p, 0, 0.0f);
    const int32_t made = Request(p, 3, number);
    // The intent is marked held whether or not the request was made.
    if (INTENT_TABLE* t = Intent_GetTable(p)) Intent_SetHeld(t);
    return made;
}

COURT_ACTOR* Vip_FindBestPassTarget(COURT_ACTOR* p, float* score)
{
    if (score != nullptr) *score = 0.0f;
    if (p == nullptr || p->team == nullptr) return nullptr;
    COURT_ACTOR* best = nullptr;
    float bestScore = -INFINITY;
    for (COURT_ACTOR* t = p->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t == p || teamplay::Excluded(t)) continue;
        const float v = AI_GetPassValue(nullptr, p, t, 0);
        // Values that are not finite are skipped, and a tie keeps the earlier teammate. The best
        // value may be negative, so callers that need a good pass must test the score, as
        // FinishUpdate does.
        if (std::isfinite(v) && v > bestScore) {
            bestScore = v;
            best = t;
        }
    }
    if (best != nullptr && score != nullptr) *score = bestScore;
    return best;
}
