/*
 * Drives computer-steered players through the practice challenges, with each role and sub-task
 * written as a state on the player's behaviour stack. A starter finds or pushes the role's frame
 * and, where the role needs data, fills the frame's words. The role's update then reads the ball,
 * the player's place and the shared challenge progress, and either sets stick and buttons itself
 * or puts a shorter task, such as a move to a point, on top. Tasks pushed later run first, so
 * sequences are pushed in reverse. Loose balls and rebounds go through one shared helper that most
 * roles call before their own logic.
 */
#include "basketball/code/ai/challengeroles.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>

#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"

using namespace ceremony;

namespace {

// The baskets lie on the line x = 0, this far either side of the origin along z. Direction
// supplies the sign for the end the player's team attacks.
constexpr float kBasketZ = 1272.54f;
constexpr float kArrive = 15.24f;
constexpr float kSlowFrom = 365.76f;
constexpr float kSprintFrom = 182.88f;
constexpr float kWaypointRadius = 91.44f;
// Angles count 65536 to a full turn, with 0x8000 the opposite way, so 10923 is about 60 degrees.
constexpr int32_t kSprintTurn = 10923;
constexpr uint32_t kButtonSprint = 0x1u;
constexpr uint32_t kButtonCone = 0x1u | 0x4u;
constexpr uint32_t kButtonStance = 0x10u;
constexpr uint32_t kComputerMode = 0x800u;  // the behaviours steer him though a pad is bound
constexpr uint64_t kMoveFlagLineTurn = 0x200000u;
constexpr uint64_t kMoveFlagDribbling = 0x20u;
constexpr int32_t kActionPass = 1;
constexpr int32_t kActionBlock = 98;
constexpr int32_t kActionTip = 99;

// Frame words.
enum : int32_t {
    // These are indexes into a frame's 32-bit data words. A point fills four words, so the first
    // free word after a point at 0 is 4. F and V view the same words as a float or a point. The
    // numbers overlap between roles because each role has its own frame.
    MP_POINT = 0, MP_NO_SLOW = 4, MP_RADIUS = 5, MP_CONE = 6,
    WP_POINT = 0, WP_START = 4,
    TP_RECEIVER = 0, TP_EARLIEST = 1, TP_LATEST = 2,
    LS_POINT = 0,
    DA_START = 0,
    SS_POINT = 0, SS_SCREENED = 4,
    ZZ_SIDE = 0, ZZ_LINE = 1, ZZ_START = 2,
    MB_RECEIVER = 0,
    DF_DISTANCE = 0,
    RB_SAVED = 4,  // after the box-out's three words
};

constexpr uint32_t Bit(int32_t s) { return 1u << s; }
constexpr uint32_t kChaseAll = Bit(BALL_STATE_NEW) | Bit(BALL_STATE_CONTACT) | Bit(BALL_STATE_LOOSE) | Bit(BALL_STATE_DROPPED);
// Roles that use this mask leave a dropped ball alone and carry on with their own logic.
constexpr uint32_t kChaseNoDrop = Bit(BALL_STATE_NEW) | Bit(BALL_STATE_CONTACT) | Bit(BALL_STATE_LOOSE);

COURT_ACTOR* Actor(const int32_t* d, int32_t i) { return reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(d[i])); }
int32_t Word(const void* p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }

CHALLENGE_PROGRESS* Progress() { return DrillChal_GetCurrentProgress(); }
float Direction(const COURT_ACTOR* a) { return static_cast<float>(TeamDirection(a != nullptr ? a->team : nullptr)); }
VECTOR4 Basket(const COURT_ACTOR* a) { return VECTOR4{0.0f, 0.0f, kBasketZ * Direction(a), 1.0f}; }
// Turns a spot written for the positive-z end into one for the end this player attacks. Only z is
// mirrored, so x keeps its side of the court: (417, 409) becomes (417, -409) for a team with
// direction -1. The height is flattened to the floor.
VECTOR4 Toward(const COURT_ACTOR* a, VECTOR4 p)
{
    p.z *= Direction(a);
    p.y = 0.0f;
    p.w = 1.0f;
    return p;
}
VECTOR4 Midpoint(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f, 1.0f}; }
void Press(COURT_ACTOR* a, uint32_t bits, bool on) { on ? SetButtons(a, bits) : ClearButtons(a, bits); }
bool BallStateIn(uint32_t mask)
{
    const int32_t s = BallState();
    // The range test comes before the shift, since shifting a 32-bit value by a negative count or
    // by 32 or more is undefined. A state outside 0 to 31 matches no mask.
    return s >= 0 && s < 32 && (mask & Bit(s)) != 0;
}
bool ShotUp() { return BallState() == BALL_STATE_SHOT || BallState() == BALL_STATE_REBOUND; }
// The pass move reads its receiver from the icon slot, as a pad's pass button names him.
void Pass(COURT_ACTOR* a, COURT_ACTOR* receiver)
{
    Bhv_PostActionCode(a, kActionPass);
    if (CONTROL_RECORD* c = Control(a)) c->iconSlot = receiver != nullptr ? Actor_GetTeamNumber(receiver) : 0;
}

// Gives the player's frame for a state, pushing one if needed, or null when he has no stack.
// Starters write the frame's words only when fresh is true, so starting a role that is already
// running leaves its timers, points and receiver as they were.
BHV_FRAME* Find(COURT_ACTOR* a, const BHV_STATE* s, bool* fresh)
{
    *fresh = false;
    if (a == nullptr || Bhv_GetStack(a) == nullptr) return nullptr;
    BHV_FRAME* f = nullptr;
    *fresh = Bhv_FindOrPush(a, s, &f) != 0;
    return f;
}
void Push(COURT_ACTOR* a, const BHV_STATE* s)
{
    bool fresh = false;
    Find(a, s, &fresh);
}

// What a role does about a ball nobody holds before its own logic: chase it, or go for the rebound
// of a shot. `handled` says whether the role's frame ends here with the result given back.
enum Rebound : int32_t { REBOUND_NONE, REBOUND_CRASH, REBOUND_CRASH_NEAR_BASKET, REBOUND_BOX_OUT };
// The chase is tested before the rebound, so a state in the chase mask wins. REBOUND_NONE leaves a
// shot in the air to the caller. The two results are handed in because roles differ in what they
// return after pushing the chase or the rebound.
int32_t LooseBall(COURT_ACTOR* a, uint32_t chaseStates, int32_t chaseResult, Rebound rebound, int32_t shotResult, bool* handled)
{
    *handled = true;
    if (BallStateIn(chaseStates)) {
        Bhv_ChaseGameBall(a, CHASE_TAKE_OVER);
        return chaseResult;
    }
    if (ShotUp() && rebound != REBOUND_NONE) {
        if (rebound == REBOUND_BOX_OUT)
            Bhv_StartBoxOut(a);
        else if (rebound == REBOUND_CRASH)
            Bhv_StartCrashBoards(a, 0, 1, 0);
        else
            Bhv_StartCrashBoards(a, 0, 0, 1);
        return shotResult;
    }
    *handled = false;
    return 0;
}

// The spot the shooting roles go to: the first of the set whose target is not yet met.
bool CurrentShootingSpot(const COURT_ACTOR* a, VECTOR4* out)
{
    CHALLENGE_PROGRESS* p = Progress();
    const int32_t set = Progress_GetShootingGroup(p);
    const int32_t spot = Progress_GetCurrentGroup(p);
    // Failure means there is no spot left to go to, and SpotShooterUpdate answers it by popping
    // the role.
    if (DrillChal_GetShootingSpot(set, spot, out) == 0) return false;
    *out = Toward(a, *out);
    return true;
}

// The arc spot of the drive challenge (none once the attempt is finished).
bool CurrentArcSpot(const COURT_ACTOR* a, VECTOR4* out)
{
    CHALLENGE_PROGRESS* p = Progress();
    // Under another challenge type there is no arc spot, which makes both the arc driver and the
    // drive itself pop.
    if (DrillChal_GetChallengeType(p) != CHALLENGE_ATTACK_BASKET) return false;
    if (DrillChal_GetArcSpot(Progress_GetSpot(p), out) == 0) return false;
    *out = Toward(a, *out);
    return true;
}

const CHALLENGE_GATE* Cone(int32_t i)
{
    const CHALLENGE_COURSE* course = DribbleCourse_Get();
    // The index is checked against the course's own count and against the array's size.
    // ConeCourseUpdate relies on this: it asks for the cones before and after the current one
    // without testing for the ends, and it passes on the -1 that ConeStep gives outside the
    // dribble course.
    if (course == nullptr || i < 0 || i >= course->count || i >= CHALLENGE_COURSE_GATES) return nullptr;
    return &course->gates[i];
}

int32_t ConeStep()
{
    CHALLENGE_PROGRESS* p = Progress();
    // The -1 given outside the dribble course is also the value that marks a move to a point as
    // tied to no cone.
    return DrillChal_GetChallengeType(p) == CHALLENGE_DRIBBLE_COURSE ? Progress_GetNextGate(p) : -1;
}

int32_t SpotShooterUpdate(COURT_ACTOR* a, bool reboundOwnMisses)
{
    // With reboundOwnMisses he goes after the ball whenever he lacks it, and waits if it is
    // neither loose nor in a shot. Without it he ignores the ball's state, walks to the spot
    // empty-handed and stands there until he holds a ball.
    if (!Holds(a) && reboundOwnMisses) {
        bool handled = false;
        const int32_t r = LooseBall(a, kChaseAll, 2, REBOUND_CRASH, 2, &handled);
        return handled ? r : 0;
    }
    VECTOR4 spot{};
    if (!CurrentShootingSpot(a, &spot)) return BHV_RESULT_POP;
    if (DistXZ(Pos(a), spot) <= 60.96f) {
        if (Holds(a))
            Bhv_StartShot(a, 0, 1.0f);
        else
            StopStick(a);
        return reboundOwnMisses ? 2 : 0;
    }
    // The radius of -1 makes the move end 15.24 from the spot with the ball and 30.48 without it.
    // Both lie inside the 60.96 tested above, so arriving leads to the shot and not to another
    // move.
    Drill_PushMoveToPoint(a, &spot, 0, -1.0f, -1);
    return 2;
}

// A ball owner of the player's own team: the one holding it, or the receiver of a pass to him.
bool TeamOwnsBall(const COURT_ACTOR* a)
{
    COURT_ACTOR* owner = Ctrl_GetBallOwner();
    return owner != nullptr && a != nullptr && owner->team == a->team;
}

// The nearest point of segment p-q to x; false when it falls on an end (or the segment is empty).
bool InnerNearest(const VECTOR4& p, const VECTOR4& q, const VECTOR4& x, VECTOR4* out)
{
    const float dx = q.x - p.x, dz = q.z - p.z;
    const float len2 = dx * dx + dz * dz;
    // An empty segment leaves out unwritten. The negated test also turns away a length that is not
    // a number.
    if (!(len2 > 0.0f)) return false;
    // t is the place along p-q, 0 at p and 1 at q. For p (0, 0), q (100, 0) and x (30, 40) it is
    // 0.3, giving (30, 0) and true. For x (-20, 10) it is -0.2, so out is clamped to p and the
    // result is false. Callers may therefore use out even after false, unless the segment was
    // empty.
    const float t = ((x.x - p.x) * dx + (x.z - p.z) * dz) / len2;
    *out = VECTOR4{p.x + dx * Math_ClampFloat(t, 0.0f, 1.0f), 0.0f, p.z + dz * Math_ClampFloat(t, 0.0f, 1.0f), 1.0f};
    return t > 0.0f && t < 1.0f;
}

void GuardMan(COURT_ACTOR* a, int32_t* d)
{
    COURT_ACTOR* man = Defense_GetMatchup(a);
    if (man == nullptr) {
        StopStick(a);
        return;
    }
    // A recent mark in the man's move state takes priority over position: the defender posts the
    // block and does not move to his guard spot in this update.
    if (man->moveState != nullptr && Mvs_GetRecentMark(man->moveState) != 0) {
        PostAction(a, kActionBlock);
        return;
    }
    GUARD_TARGET spot{};
    Defense_ComputeSpot(&spot, a, man);
    // The distance word lives in the role's frame, so its value lasts from one update to the next.
    Def_MoveToGuardSpot(a, man, &spot, &F(d, DF_DISTANCE), 0);
}

// Shared by both on-ball roles, which differ only in the result they give after starting to chase
// a loose ball. The role ends as soon as the defender has the ball himself.
int32_t OnBallUpdate(COURT_ACTOR* a, int32_t* d, int32_t chaseResult)
{
    if (Holds(a)) return BHV_RESULT_POP;
    bool handled = false;
    const int32_t r = LooseBall(a, kChaseAll, chaseResult, REBOUND_BOX_OUT, 2, &handled);
    if (handled) return r;
    GuardMan(a, d);
    return 0;
}

}  // namespace

// ---- Steering ----

int32_t Drill_SteerWithSlowdown(COURT_ACTOR* a, const VECTOR4* point, int32_t noSlowdown)
{
    // The result is 1 when there is nothing more to steer, either on arrival or for a missing
    // player or point, and 0 while he is still on the way.
    if (a == nullptr || point == nullptr) return 1;
    const float d = DistXZ(Pos(a), *point);
    if (d < kArrive) {
        StopStick(a);
        return 1;
    }
    float speed = 1.0f;
    // Inside 365.76 the speed is 0.4 plus 0.3 times the share of that distance still to go. At
    // 182.88 it is 0.55, and close to the point it nears 0.4. Just outside the range it is 1.0, so
    // the speed steps down from 1.0 to 0.7 on entering.
    if (d < kSlowFrom && noSlowdown == 0) speed = Math_ClampFloat(0.4f + 0.3f * (1.0f - (kSlowFrom - d) / kSlowFrom), 0.0f, 1.0f);
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, a, point, speed, 0);
    Stick(a, h.direction, speed);
    const CONTROL_RECORD* c = Control(a);
    // The button state is read before it is changed. A ball holder already sprinting lets go of
    // sprint when the new heading is more than about 60 degrees from his facing. In the other
    // cases sprint depends only on having 182.88 or more to go.
    const bool sprinting = c != nullptr && (c->stateBits & kButtonSprint) != 0;
    if (Holds(a) && sprinting && AbsGap(h.direction, Facing(a)) > kSprintTurn)
        ClearButtons(a, kButtonSprint);
    else
        Press(a, kButtonSprint, d >= kSprintFrom);
    return 0;
}

int32_t Mvs_IsInPostMove(const COURT_ACTOR* a)
{
    const uint32_t kind = MoveKind(a);
    return kind == POST_MOVE_KIND_OFFENCE || kind == POST_MOVE_KIND_OFFENCE + 1 ? 1 : 0;
}

// Finds the passer's teammate who stands closest to the line of the pass, leaving out the passer
// and the receiver. When nobody qualifies, or the two stand on the same spot, it returns null with
// the distance at FLT_MAX, so a caller testing for a small distance needs no special case.
COURT_ACTOR* Drill_FindPassLane(COURT_ACTOR* passer, COURT_ACTOR* receiver, float* distance)
{
    if (distance != nullptr) *distance = FLT_MAX;
    if (passer == nullptr || receiver == nullptr || passer->team == nullptr) return nullptr;
    const VECTOR4 p = Pos(passer), q = Pos(receiver);
    const float dx = q.x - p.x, dz = q.z - p.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (!(len > 0.0f)) return nullptr;
    COURT_ACTOR* best = nullptr;
    float bestDistance = FLT_MAX;
    for (COURT_ACTOR* m = passer->team->onCourt; m != nullptr; m = Actor_NextSameSide(m)) {
        if (m == passer || m == receiver) continue;
        const VECTOR4 x = Pos(m);
        if (x.x * dx + x.z * dz <= 0.0f) continue;
        // The cross product divided by the length gives the sideways distance to the line. For a
        // pass from (0, 0) to (0, 300) and a teammate at (50, 200) it is 15000 / 300 = 50. The
        // line is endless here, so a teammate beyond the receiver is measured the same way.
        const float off = std::fabs((x.x - p.x) * dz - (x.z - p.z) * dx) / len;
        if (off < bestDistance) {
            bestDistance = off;
            best = m;
        }
    }
    if (distance != nullptr) *distance = bestDistance;
    return best;
}

// ---- Sub-tasks ----

int32_t MoveToPointUpdate(COURT_ACTOR* a, int32_t* d)
{
    const int32_t cone = d[MP_CONE];
    // A waypoint tied to a cone is dropped as soon as the course's next gate changes, reached or
    // not. Waypoints still queued for the old cone fall away by the same test when their turn
    // comes.
    if (cone != -1 && cone != ConeStep()) {
        StopStick(a);
        return BHV_RESULT_POP;
    }
    // A negative radius asks for the default, which is tighter with the ball. Give 15.24 or more
    // otherwise: the steering stops the stick within 15.24, so with a smaller radius he could
    // stand short of the point and this task would not pop.
    const float radius = F(d, MP_RADIUS) >= 0.0f ? F(d, MP_RADIUS) : Holds(a) ? 15.24f : 30.48f;
    const VECTOR4 point = V(d, MP_POINT);
    if (DistXZ(Pos(a), point) < radius) {
        StopStick(a);
        return BHV_RESULT_POP;
    }
    Drill_SteerWithSlowdown(a, &point, d[MP_NO_SLOW]);
    return 0;
}

int32_t WalkToPointUpdate(COURT_ACTOR* a, int32_t* d)
{
    bool handled = false;
    const int32_t r = LooseBall(a, kChaseNoDrop, 2, REBOUND_CRASH, 2, &handled);
    if (handled) return r;
    // The stick is released first, so he stands still until the start time has passed. The
    // loose-ball check above comes before the wait, and he goes after a free ball even during it.
    StopStick(a);
    if (Gameplay_GetTime() < F(d, WP_START)) return 0;
    const VECTOR4 point = V(d, WP_POINT);
    if (DistXZ(Pos(a), point) < kArrive) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, a, &point, 0.5f, 0);
    Stick(a, h.direction, 0.5f);
    if (Holds(a) && AbsGap(h.direction, Facing(a)) > kSprintTurn) ClearButtons(a, kButtonSprint);
    return 0;
}

int32_t DriveAndFinishUpdate(COURT_ACTOR* a, int32_t*)
{
    if (!Holds(a)) return BHV_RESULT_POP;
    const VECTOR4 basket = Basket(a);
    const float dist = DistXZ(Pos(a), basket);
    // The finish is tested before the arc spot, so once he is 121.92 inside his drive range he
    // stays in the finishing branch whether or not the attempt still has a spot.
    if (dist < Mvs_GetDriveRange(a) - 121.92f) {
        switch (Progress_GetAskedSpot(Progress())) {
        case 2: PostAction(a, 22); break;
        case 3: PostAction(a, 23); break;
        case 4: PostAction(a, 24); break;
        case 6: PostAction(a, 27); break;
        default: break;
        }
        return 0;
    }
    VECTOR4 spot{};
    // Only the existence of the spot matters here, since he steers at the basket. When the
    // challenge has no arc spot left, the drive ends.
    if (!CurrentArcSpot(a, &spot)) return BHV_RESULT_POP;
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, a, &basket, 1.0f, 0);
    Stick(a, h.direction, 1.0f);
    SetButtons(a, kButtonSprint);
    return 0;
}

int32_t RunToLaneSpotUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (TeamOwnsBall(a)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    const VECTOR4 point = V(d, LS_POINT);
    // He keeps a slower pace of 0.635 while the shot is in the air and runs at full speed
    // otherwise. Reaching the point does not end the task; his own team owning the ball does.
    Bhv_SteerToPoint(a, &point, BallState() == BALL_STATE_SHOT ? 0.635f : 1.0f, 0.0f, 1);
    ClearButtons(a, kButtonSprint);
    return 0;
}
void RunToLaneSpotExit(COURT_ACTOR*, int32_t*) {}

int32_t RunBackUpdate(COURT_ACTOR* a, int32_t*)
{
    if (TeamOwnsBall(a)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    ClearButtons(a, kButtonSprint);
    // The two headings are half a turn apart, so teams attacking opposite ends run in opposite
    // directions.
    Stick(a, TeamDirection(a->team) > 0 ? 0x8000 : 0, 0.41f);
    return 0;
}

int32_t ShootIfHoldingUpdate(COURT_ACTOR* a, int32_t*)
{
    if (Holds(a)) {
        Bhv_StartShot(a, 0, 1.0f);
    } else {
        StopStick(a);
        a->flags |= 0x2u;
        Actor_NotePlaceWritten();
    }
    return 0;
}

int32_t AttackFinishUpdate(COURT_ACTOR* a, int32_t*)
{
    bool handled = false;
    // This role does not go for rebounds and leaves a dropped ball alone.
    const int32_t r = LooseBall(a, kChaseNoDrop, 2, REBOUND_NONE, 0, &handled);
    if (handled) return r;
    if (Bhv_IsDribbleSequencePost(a) != 0 || !Holds(a)) return 0;
    // The dribble sequence goes on the stack first and the shot or post entry on top of it, so the
    // sequence gets its turn only after that one has ended.
    Bhv_StartDribbleSequencePost(a, 100);
    // The distance is squared: 23225.76 is 152.4 times 152.4. He shoots at once only from inside
    // 152.4 and outside a post move; otherwise he enters the post.
    if (Actor_GetDistSqToPlayBasket(a) < 23225.76f && Mvs_IsInPostMove(a) == 0) {
        Bhv_StartShot(a, 0, 1.0f);
        return 2;
    }
    Bhv_StartPostEntry(a);
    return 0;
}

int32_t DelayedAttackUpdate(COURT_ACTOR* a, int32_t* d)
{
    // Nothing happens before the start time, not even a chase for a loose ball.
    if (Gameplay_GetTime() < F(d, DA_START)) {
        StopStick(a);
        return 0;
    }
    if (!Holds(a)) {
        bool handled = false;
        const int32_t r = LooseBall(a, kChaseAll, 0, REBOUND_CRASH, 0, &handled);
        return handled ? r : 0;
    }
    if (HasMoveFlags(a, kMoveFlagDribbling)) {
        Bhv_StartShot(a, 0, 1.0f);
    } else if (Uniform() < 0.3f) {
        // Pushed in reverse: the walk in runs first, then the dribble sequence, then the shot.
        Bhv_StartShot(a, 0, 1.0f);
        Bhv_StartDribbleSequenceMode4(a, 100);
        // The target is halfway to the basket on both axes. From (400, 0) with the basket at z
        // 1272.54 it is (200, 636.27).
        const VECTOR4 mid = Midpoint(Pos(a), Basket(a));
        Bhv_StartMoveToSpot(a, &mid, 1, 1, SPOT_NEVER_SWITCH, 0);
    } else {
        Bhv_StartIsolation(a, nullptr);
    }
    return 0;
}

int32_t ScreenSetterUpdate(COURT_ACTOR* a, int32_t* d)
{
    COURT_ACTOR* screened = Actor(d, SS_SCREENED);
    ROUTE route{};
    route.segments[0].end = V(d, SS_POINT);
    route.segments[0].control = V(d, SS_POINT);
    route.speedClass[0] = 2;
    route.count = 1;
    // The angle depends on which side of the screened player the point lies along x, and the two
    // values are half a turn apart. With nobody to screen it is 0x4000.
    const int32_t angle = screened != nullptr && V(d, SS_POINT).x > Pos(screened).x ? 0xC000 : 0x4000;
    Bhv_StartSetScreen(a, screened, &route, 0, angle, 0);
    return 0;
}

int32_t ZigzagUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Gameplay_GetTime() < F(d, ZZ_START)) {
        StopStick(a);
        return 0;
    }
    const VECTOR4 me = Pos(a);
    const float line = F(d, ZZ_LINE);
    // Short of the line he runs straight ahead at his own x to 60.96 past it. Once past, he
    // crosses to the mirrored x at the same depth. With the line at 0, a player at (300, -500)
    // first goes to (300, 60.96), then towards -300, and after that back again. The overshoot
    // matters: a move ends up to 30.48 early, which still leaves him beyond the line.
    if (line > me.z) {
        const VECTOR4 to{me.x, me.y, line + 60.96f, 1.0f};
        Drill_PushMoveToPoint(a, &to, 0, -1.0f, -1);
        return 2;
    }
    const VECTOR4 across{-me.x, me.y, line + 60.96f, 1.0f};
    Drill_PushMoveToPoint(a, &across, 0, -1.0f, -1);
    return 0;
}

int32_t OutletUpdate(COURT_ACTOR* a, int32_t*)
{
    bool handled = false;
    const int32_t r = LooseBall(a, kChaseAll, 0, REBOUND_CRASH_NEAR_BASKET, 0, &handled);
    if (handled) return r;
    StopStick(a);
    if (Holds(a)) {
        PostAction(a, kActionPass);
    } else {
        // The waiting spot is on the basket's axis, 91.44 in front of it (1272.54 - 1181.1).
        const VECTOR4 to{0.0f, 0.0f, 1181.1f * Direction(a), 1.0f};
        Drill_SteerWithSlowdown(a, &to, 0);
    }
    return 0;
}

int32_t MultiBallPasserUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    COURT_ACTOR* receiver = Actor(d, MB_RECEIVER);
    BALL_RECORD* mine = nullptr;
    // Several balls can be in play, so he looks through the whole list for one he holds and does
    // not rely on the game ball.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && mine == nullptr; b = b->nextBall)
        if (b->holder == a) mine = b;
    if (mine != nullptr) {
        float off = FLT_MAX;
        COURT_ACTOR* blocker = Drill_FindPassLane(a, receiver, &off);
        // A blocker comes back only when there is a receiver who stands apart from the passer, so
        // the receiver can be read below and the pass line has a length.
        if (blocker != nullptr && off < 137.16f) {
            PostAction(a, 0);
            // Step aside, square to the pass line and away from the teammate in it.
            const VECTOR4 p = Pos(a), q = Pos(receiver), x = Pos(blocker);
            const float dx = q.x - p.x, dz = q.z - p.z;
            const float len = std::sqrt(dx * dx + dz * dz);
            // (-dz, dx) over the length is a unit step square to the pass, turned round if the
            // blocker is on that side. For a pass from (0, 0) to (0, 300) it is (-1, 0). A blocker
            // at (50, 100) keeps it, and the passer goes for x -243.84; one at (-50, 100) flips it
            // to +243.84.
            float nx = len > 0.0f ? -dz / len : 1.0f, nz = len > 0.0f ? dx / len : 0.0f;
            if ((x.x - p.x) * nx + (x.z - p.z) * nz > 0.0f) {
                nx = -nx;
                nz = -nz;
            }
            const VECTOR4 aside{p.x + nx * 243.84f, 0.0f, p.z + nz * 243.84f, 1.0f};
            Drill_PushMoveToPoint(a, &aside, 1, kWaypointRadius, -1);
        } else {
            Pass(a, receiver);
        }
        return 0;
    }
    BALL_RECORD* nearest = nullptr;
    float best = FLT_MAX;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall) {
        // Balls that are held, hidden, or on their way as a shot or a pass are not his to collect.
        if (b->holder != nullptr || (b->flags & BALL_FLAG_HIDDEN) != 0 || b->state == BALL_STATE_SHOT || b->state == BALL_STATE_PASSED) continue;
        // A ball is left alone for the first second after its release, so he does not run after
        // one that has just left somebody's hands.
        if (Gameplay_GetTime() - b->releaseTime <= 1.0f) continue;
        VECTOR4 at{};
        Ball_GetPosition(b, &at);
        const float dist = DistXZ(Pos(a), at);
        if (dist < best) {
            best = dist;
            nearest = b;
        }
    }
    // The shot test below reads the game ball's state, so the crash to the boards applies to that
    // ball only, and only when no other ball is there to be fetched.
    BALL_RECORD* game = GameBall();
    if (nearest != nullptr)
        Bhv_StartChasingBall(a, nearest, CHASE_TAKE_OVER);
    else if (game != nullptr && (game->flags & BALL_FLAG_HIDDEN) == 0 && ShotUp())
        Bhv_StartCrashBoards(a, 0, 0, 1);
    return 0;
}

// ---- The roles ----

int32_t LineRunUpdate(COURT_ACTOR* a, int32_t*)
{
    CHALLENGE_PROGRESS* p = Progress();
    if (Progress_IsComplete(p) != 0) return BHV_RESULT_POP;
    // Progress may name a line outside the course; the clamp keeps the index within the line
    // table.
    const int32_t line = std::clamp(Progress_GetLineToReach(p), 0, CHALLENGE_LINES - 1);
    const int32_t count = Progress_GetLineLaps(p);
    BALL_RECORD* ball = GameBall();
    // A missing ball counts as parked, which also keeps the test below from reading the holder
    // through a null pointer.
    const bool parked = ball == nullptr || (ball->flags & BALL_FLAG_HIDDEN) != 0;
    VECTOR4 ballAt{};
    if (ball != nullptr) Ball_GetPosition(ball, &ballAt);
    // The ball is picked up behind the baseline on the way to the second lap.
    const bool chase = count == 0 ? !parked && DistXZ(Pos(a), ballAt) < 304.8f : !parked && ball->holder == nullptr;
    if (chase) {
        Bhv_ChaseGameBall(a, CHASE_TAKE_OVER);
        return 0;
    }
    const float z = LineCourse_GetLineZ(line);
    const VECTOR4 me = Pos(a);
    // Near the line on the first lap he pulls the stick back the other way until the line-turn
    // flag shows in his move. Without the flag test he would go on reversing after the turn had
    // begun.
    if (count == 0 && std::fabs(me.z - z) < 152.4f && !HasMoveFlags(a, kMoveFlagLineTurn) && parked) {
        Stick(a, line > 0 ? 0x8000 : 0, 1.0f);
        return 0;
    }
    // The target lies 152.4 beyond the line with slowing switched off, so he crosses the line at
    // speed. For a line at z 500 he steers at 652.4.
    const VECTOR4 to{0.0f, 0.0f, line > 0 ? z + 152.4f : z - 152.4f, 1.0f};
    Drill_SteerWithSlowdown(a, &to, 1);
    return 0;
}

int32_t ConeCourseUpdate(COURT_ACTOR* a, int32_t*)
{
    // The buttons are cleared on every update, so those pressed at a move gate do not carry over
    // into the run to the next cone.
    ClearButtons(a, kButtonCone);
    CHALLENGE_PROGRESS* p = Progress();
    const VECTOR4 me = Pos(a);
    if (Progress_GetDribbleLaps(p) >= 2) {
        const VECTOR4 end{me.x, 0.0f, -1539.24f, 1.0f};
        Drill_PushMoveToPoint(a, &end, 1, kWaypointRadius, -1);
        return 2;
    }
    const int32_t c = ConeStep();
    const CHALLENGE_GATE* cone = Cone(c);
    if (cone == nullptr) return BHV_RESULT_POP;
    const VECTOR4 at = cone->position;
    const CHALLENGE_GATE* next = Cone(c + 1);
    const CHALLENGE_GATE* previous = Cone(c - 1);
    // Opening the second lap, he first backs off to 259.08 before the first cone. The move ends
    // within 91.44 of that, at least 167.64 before the cone, which is past the 106.68 tested here,
    // so the detour is not repeated.
    if (Progress_GetDribbleLaps(p) == 1 && c == 0 && me.z > at.z - 106.68f) {
        const VECTOR4 to{me.x, me.y, at.z - 259.08f, 1.0f};
        Drill_PushMoveToPoint(a, &to, 1, kWaypointRadius, -1);
        return 2;
    }
    if (cone->kind == 2) {
        const int32_t move = Progress_GetDribbleMove(p);
        if (move == 0) return 0;
        // No new move is posted while this channel flag is set, which keeps one move from being
        // asked for again on each update.
        if (move >= 1 && move <= 3 && Anm_IsChannelFlag1000(a) == 0) {
            static constexpr int32_t kCodes[3] = {47, 48, 46};
            Uniform();
            PostAction(a, kCodes[move - 1]);
        }
        StopStick(a);
        SetButtons(a, kButtonCone);
        return 0;
    }
    // After a move gate he swings wide to line up with the next cone, passing 129.54 to the side
    // of it that he is already on. This holds only until he has gone past the gate, in the
    // direction the segment runs.
    if (previous != nullptr && previous->kind == 2) {
        const float side = at.x > me.x ? at.x - 129.54f : at.x + 129.54f;
        if (cone->segment == 1 && previous->position.z > me.z) {
            const VECTOR4 to{side, 0.0f, at.z - 259.08f, 1.0f};
            Drill_PushMoveToPoint(a, &to, 1, kWaypointRadius, c);
            return 0;
        }
        if (cone->segment == 2 && previous->position.z < me.z) {
            const VECTOR4 to{side, 0.0f, at.z + 259.08f, 1.0f};
            Drill_PushMoveToPoint(a, &to, 1, kWaypointRadius, c);
            return 0;
        }
    }
    // When the next cone is a move gate, he passes this one on the opposite side.
    const float s = next != nullptr && next->kind == 2 ? -1.0f : 1.0f;
    // Three waypoints per cone: in front of it, level with it to one side, and past it on that
    // side. Segment 2 is segment 1 turned round, and segment 3 runs along x. For segment 1, a cone
    // at (0, 500) and s = 1 they are (0, 370.46), (106.68, 500) and (106.68, 591.44).
    float offsets[3][2];
    switch (cone->segment) {
    case 1: offsets[0][0] = 0.0f, offsets[0][1] = -129.54f, offsets[1][0] = 106.68f * s, offsets[1][1] = 0.0f, offsets[2][0] = 106.68f * s, offsets[2][1] = 91.44f; break;
    case 2: offsets[0][0] = 0.0f, offsets[0][1] = 129.54f, offsets[1][0] = -106.68f * s, offsets[1][1] = 0.0f, offsets[2][0] = -106.68f * s, offsets[2][1] = -91.44f; break;
    case 3: offsets[0][0] = -129.54f, offsets[0][1] = 0.0f, offsets[1][0] = 0.0f, offsets[1][1] = 106.68f * s, offsets[2][0] = 91.44f, offsets[2][1] = 106.68f * s; break;
    default: return BHV_RESULT_POP;
    }
    // The last waypoint first: the stack runs them in the order written.
    for (int32_t i = 2; i >= 0; --i) {
        const VECTOR4 to{at.x + offsets[i][0], 0.0f, at.z + offsets[i][1], 1.0f};
        // The frames are pushed directly because Drill_PushMoveToPoint reuses a move already on
        // the stack: the second and third waypoints would find the first one's frame and be lost.
        BHV_FRAME* f = Bhv_Push(a, &MoveToPoint);
        V(f->data, MP_POINT) = to;
        f->data[MP_NO_SLOW] = 1;
        F(f->data, MP_RADIUS) = kWaypointRadius;
        f->data[MP_CONE] = c;
    }
    return 2;
}

int32_t TimedPasserUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!Holds(a)) return 0;
    COURT_ACTOR* receiver = Actor(d, TP_RECEIVER);
    const float now = Gameplay_GetTime();
    bool open = receiver != nullptr;
    if (receiver != nullptr) {
        // The lane is open unless the receiver's guard stands within reach of the pass line.
        if (COURT_ACTOR* guard = Ctrl_FindNearestOpponent(receiver, nullptr, 0)) {
            VECTOR4 nearest{};
            // The result is ignored on purpose of the test below: the clamped point counts even at
            // an end, so a guard standing right beside the receiver closes the lane too.
            InnerNearest(Pos(a), Pos(receiver), Pos(guard), &nearest);
            open = DistXZ(nearest, Pos(guard)) > 182.88f;
        }
    }
    const bool late = now >= F(d, TP_LATEST);
    // A closed lane holds the pass back, but each update has a 0.003 chance of passing anyway, and
    // from the latest time on he passes regardless. Nothing goes out before the earliest time,
    // however open the lane is.
    const bool go = late || open || Uniform() < 0.003f;
    StopStick(a);
    if (go && now >= F(d, TP_EARLIEST) && receiver != nullptr) Pass(a, receiver);
    return 0;
}

// The type of the second argument picks the overload: a bool selects the shared helper and a frame
// pointer selects this update. SpotShooterAUpdate relies on the same thing.
int32_t SpotShooterUpdate(COURT_ACTOR* a, int32_t*) { return SpotShooterUpdate(a, true); }
int32_t SpotShooterAUpdate(COURT_ACTOR* a, int32_t*) { return SpotShooterUpdate(a, false); }

int32_t ArcSpotDriverUpdate(COURT_ACTOR* a, int32_t*)
{
    if (!Holds(a)) {
        bool handled = false;
        const int32_t r = LooseBall(a, kChaseAll, 2, REBOUND_CRASH, 2, &handled);
        return handled ? r : 0;
    }
    VECTOR4 spot{};
    if (!CurrentArcSpot(a, &spot)) return BHV_RESULT_POP;
    const VECTOR4 basket = Basket(a);
    const float dist = DistXZ(spot, basket);
    // Places the start of the drive on the line from the basket through the spot, 601.98 from the
    // basket. With the basket at z 1272.54 and the spot 800 straight in front, k is about 0.752
    // and the target z is 670.56. A spot on the basket itself gives the basket, with no division
    // by zero.
    const float k = dist > 0.0f ? 601.98f / dist : 0.0f;
    const VECTOR4 target{basket.x + (spot.x - basket.x) * k, 0.0f, basket.z + (spot.z - basket.z) * k, 1.0f};
    // A move with the ball ends within 15.24 of the target, so arriving passes this test and the
    // drive follows.
    if (DistXZ(Pos(a), target) < 30.48f)
        Drill_PushDriveAndFinish(a);
    else
        Drill_PushMoveToPoint(a, &target, 0, -1.0f, -1);
    return 2;
}

int32_t DribbleMoveRoleUpdate(COURT_ACTOR* a, int32_t*)
{
    if (!Holds(a)) {
        bool handled = false;
        const int32_t r = LooseBall(a, kChaseAll, 2, REBOUND_NONE, 0, &handled);
        return handled ? r : 0;
    }
    int32_t code;
    switch (Progress_GetPostMove(Progress())) {
    // The draw picks one of the codes 71 to 78; 0.5 gives 75. The remainder keeps the code in
    // range even if the draw comes out as exactly 1.
    case 0: code = 71 + static_cast<int32_t>(Uniform() * 8.0f) % 8; break;
    case 2: code = 37; break;
    case 3: code = 39; break;
    case 4: code = 38; break;
    default: code = 32; break;
    }
    PostAction(a, code);
    Bhv_StartPostEntry(a);
    return 0;
}

int32_t DrillReboundUpdate(COURT_ACTOR* a, int32_t* d)
{
    // The frame's words are viewed as the box-out structure, so standing distance, going and
    // committed persist between updates.
    BOXOUT_FRAME* f = reinterpret_cast<BOXOUT_FRAME*>(d);
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr || ball->physics == nullptr) return 0;
    if (BallStateIn(kChaseNoDrop)) {
        Bhv_ChaseGameBall(a, CHASE_TAKE_OVER);
        return 2;
    }
    if (ball->holder != nullptr || Phase() != PHASE_LIVE || !ShotUp()) return 0;
    const VECTOR4 bp = ball->physics->position;
    // The tip is tried only on a falling rebound between 243.84 and 365.76 high, with the player
    // less than 182.88 away.
    if (ball->state == BALL_STATE_REBOUND && DistXZ(Pos(a), bp) < 182.88f && bp.y > 243.84f && bp.y < 365.76f &&
        ball->physics->velocity.y < 0.0f) {
        PostAction(a, kActionTip);
        return 0;
    }
    VECTOR4 landing{}, basket{};
    Ball_GetNearFloorPoint(ball, &landing);
    Ctrl_GetOffenseBasketPos(&basket);
    basket.y = 0.0f;
    COURT_ACTOR* attacker = a->team != nullptr ? TeamAI_FindNearestPlayer(a->team->opponent, nullptr, &basket) : nullptr;
    const BHV_STACK* stack = Bhv_GetStack(a);
    const bool going = bp.y < BOXOUT_CRASH_HEIGHT || (stack != nullptr && stack->reboundTime + ball->landingTime < Gameplay_GetTime());
    // The distance to the landing point is taken once, at the change from holding position to
    // going for the ball. The old flag has to be tested before the next line overwrites it.
    if (going && f->goingForBall == 0) f->standingDistance = DistXZ(Pos(a), landing);
    f->goingForBall = going ? 1 : 0;
    // Commitment is one-way for this frame: once set, he keeps running for the ball and no longer
    // boxes out.
    if (f->committed == 0 && going && Reb_CountCommitted(a, &landing, REBOUND_COMMIT_LIMIT)) f->committed = 1;
    const VECTOR4 at = Pos(a);
    VECTOR4 target{};
    if (f->committed != 0) {
        // A slow ball is met 45.72 short of where it lands.
        const float vx = ball->physics->velocity.x, vz = ball->physics->velocity.z;
        const float dx = landing.x - at.x, dz = landing.z - at.z;
        const float dist = std::sqrt(dx * dx + dz * dz);
        target = landing;
        // 929.03 is about 30.48 squared, so slow means under 30.48 across the floor. From 100 away
        // he then aims 54.28 ahead, and from inside 45.72 he stays where he is.
        if (vx * vx + vz * vz < 929.03f) target = dist < 45.72f ? at : VECTOR4{landing.x - dx / dist * 45.72f, 0.0f, landing.z - dz / dist * 45.72f, 1.0f};
    } else if (attacker != nullptr) {
        // In front of the attacker on the line to the basket or the landing point.
        const VECTOR4 ref = going ? landing : basket;
        const float lo = going ? 45.72f : 91.44f;
        // Taking the larger value keeps the upper limit from falling below the lower one when he
        // began very close to the landing point.
        const float hi = going ? std::max(45.72f, f->standingDistance) : 426.72f;
        const VECTOR4 man = Pos(attacker);
        const float qx = man.x - ref.x, qz = man.z - ref.z;
        const float t = std::sqrt(qx * qx + qz * qz);
        const float radii = (a->contact != nullptr ? a->contact->radius : 0.0f) + (attacker->contact != nullptr ? attacker->contact->radius : 0.0f);
        // The two body radii are taken off so that he stands touching the attacker and not inside
        // him. With the attacker 300 from the basket and radii of 30 each, he holds 240 from it.
        // The limits keep him from being pushed under the basket or drawn too far out.
        const float len = Math_ClampFloat(t - radii, lo, hi);
        target = t > 0.0f ? VECTOR4{ref.x + qx * len / t, 0.0f, ref.z + qz * len / t, 1.0f} : VECTOR4{ref.x, 0.0f, ref.z + len, 1.0f};
    } else {
        const float dx = at.x - basket.x, dz = at.z - basket.z;
        const float dist = std::sqrt(dx * dx + dz * dz);
        // With no attacker to hold off, he keeps his own bearing from the basket and settles at
        // the standing distance.
        const float s = dist > 0.0f ? f->standingDistance / dist : 0.0f;
        target = VECTOR4{basket.x + dx * s, 0.0f, basket.z + dz * s, 1.0f};
    }
    Bhv_SteerToPoint(a, &target, 1.0f, 0.0f, 1);
    // The stance is held until the ball is flagged as landing, and the exit function releases it
    // if the role ends earlier.
    Press(a, kButtonStance, (ball->flags & BALL_FLAG_LANDING_NOW) == 0);
    return 0;
}

void DrillReboundExit(COURT_ACTOR* a, int32_t*) { ClearButtons(a, kButtonStance); }

int32_t DenyDefenderUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Holds(a)) return BHV_RESULT_POP;
    bool handled = false;
    const int32_t r = LooseBall(a, kChaseAll, 0, REBOUND_BOX_OUT, 0, &handled);
    if (handled) return r;
    COURT_ACTOR* man = Defense_GetMatchup(a);
    if (man == nullptr) {
        StopStick(a);
        return 0;
    }
    const VECTOR4 ball = BallPos(), me = Pos(a), him = Pos(man);
    if (BallState() == BALL_STATE_PASSED || BallState() == BALL_STATE_KNOCKED) {
        VECTOR4 cut{};
        // He cuts the pass at the point of its path nearest to him. If that falls on an end of the
        // path, he goes for the ball itself.
        if (!InnerNearest(ball, him, me, &cut)) cut = ball;
        Bhv_StartInterceptPass(a, &cut, 0, 0);
        return 0;
    }
    const float bx = ball.x - him.x, bz = ball.z - him.z;
    const float bl = std::sqrt(bx * bx + bz * bz);
    GUARD_TARGET spot{};
    // The denial spot is 91.44 from the man towards the ball. With the man at (0, 0) and the ball
    // at (300, 400) it is about (54.9, 73.2). If both are in one place, the man's own position
    // serves.
    spot.position = bl > 0.0f ? VECTOR4{him.x + bx / bl * 91.44f, 0.0f, him.z + bz / bl * 91.44f, 1.0f} : him;
    VECTOR4 inner{};
    // When he is already close and level with the stretch between the ball and that spot, he steps
    // straight into the lane and does not run along it to the spot.
    if (DistXZ(me, him) < 121.92f && InnerNearest(ball, spot.position, me, &inner)) spot.position = inner;
    spot.flags = GUARD_SPRINT;
    Def_MoveToGuardSpot(a, man, &spot, &F(d, DF_DISTANCE), 1);
    return 0;
}

int32_t OnBallDefenderUpdate(COURT_ACTOR* a, int32_t* d) { return OnBallUpdate(a, d, 2); }
int32_t OnBallDefenderBUpdate(COURT_ACTOR* a, int32_t* d) { return OnBallUpdate(a, d, 0); }

// Each state holds its update, its exit or null, its flags and its own address.
const BHV_STATE LineRun = {LineRunUpdate, nullptr, 0, &LineRun};
const BHV_STATE ConeCourse = {ConeCourseUpdate, nullptr, 0, &ConeCourse};
const BHV_STATE TimedPasser = {TimedPasserUpdate, nullptr, 0, &TimedPasser};
const BHV_STATE SpotShooter = {SpotShooterUpdate, nullptr, 0, &SpotShooter};
const BHV_STATE SpotShooterA = {SpotShooterAUpdate, nullptr, 0, &SpotShooterA};
// Shares its update with SpotShooterA but is a state of its own, so a search of the stack tells
// the two roles apart.
const BHV_STATE SpotShooterB = {SpotShooterAUpdate, nullptr, 0, &SpotShooterB};
const BHV_STATE ArcSpotDriver = {ArcSpotDriverUpdate, nullptr, 0, &ArcSpotDriver};
const BHV_STATE DribbleMoveRole = {DribbleMoveRoleUpdate, nullptr, 0, &DribbleMoveRole};
const BHV_STATE DrillRebounder = {DrillReboundUpdate, DrillReboundExit, 0, &DrillRebounder};
const BHV_STATE DenyDefender = {DenyDefenderUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &DenyDefender};
const BHV_STATE OnBallDefenderB = {OnBallDefenderBUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &OnBallDefenderB};
const BHV_STATE OnBallDefender = {OnBallDefenderUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &OnBallDefender};

const BHV_STATE MoveToPoint = {MoveToPointUpdate, nullptr, 0, &MoveToPoint};
const BHV_STATE WalkToPoint = {WalkToPointUpdate, nullptr, 0, &WalkToPoint};
const BHV_STATE DriveAndFinish = {DriveAndFinishUpdate, nullptr, 0, &DriveAndFinish};
const BHV_STATE RunToLaneSpot = {RunToLaneSpotUpdate, RunToLaneSpotExit, 0, &RunToLaneSpot};
const BHV_STATE RunBack = {RunBackUpdate, nullptr, 0, &RunBack};
const BHV_STATE ShootIfHolding = {ShootIfHoldingUpdate, nullptr, 0, &ShootIfHolding};
const BHV_STATE AttackFinish = {AttackFinishUpdate, nullptr, 0, &AttackFinish};
const BHV_STATE DelayedAttack = {DelayedAttackUpdate, nullptr, 0, &DelayedAttack};
const BHV_STATE ScreenSetter = {ScreenSetterUpdate, nullptr, 0, &ScreenSetter};
const BHV_STATE Zigzag = {ZigzagUpdate, nullptr, 0, &Zigzag};
const BHV_STATE Outlet = {OutletUpdate, nullptr, 0, &Outlet};
const BHV_STATE MultiBallPasser = {MultiBallPasserUpdate, nullptr, 0, &MultiBallPasser};

// ---- Pushers ----

void Drill_StartLineRun(COURT_ACTOR* p) { Push(p, &LineRun); }
void Drill_StartConeCourse(COURT_ACTOR* p) { Push(p, &ConeCourse); }
void Drill_StartSpotShooter(COURT_ACTOR* p) { Push(p, &SpotShooter); }
void Drill_StartSpotShooterA(COURT_ACTOR* p) { Push(p, &SpotShooterA); }
void Drill_StartSpotShooterB(COURT_ACTOR* p) { Push(p, &SpotShooterB); }
void Drill_StartArcSpotDriver(COURT_ACTOR* p) { Push(p, &ArcSpotDriver); }
void Drill_StartDenyDefender(COURT_ACTOR* p) { Push(p, &DenyDefender); }
void Drill_StartOnBallDefenderB(COURT_ACTOR* p) { Push(p, &OnBallDefenderB); }
void Drill_StartOnBallDefender(COURT_ACTOR* p) { Push(p, &OnBallDefender); }
void Drill_PushDriveAndFinish(COURT_ACTOR* p) { Push(p, &DriveAndFinish); }
void Drill_StartRunBack(COURT_ACTOR* p) { Push(p, &RunBack); }
void Drill_StartShootIfHolding(COURT_ACTOR* p) { Push(p, &ShootIfHolding); }
void Drill_StartOutlet(COURT_ACTOR* p) { Push(p, &Outlet); }

void Drill_StartTimedPasser(COURT_ACTOR* p, COURT_ACTOR* receiver)
{
    bool fresh = false;
    BHV_FRAME* f = Find(p, &TimedPasser, &fresh);
    if (f == nullptr || !fresh) return;
    f->data[TP_RECEIVER] = Word(receiver);
    // Started at time 10, the pass goes out no earlier than 12 and stops waiting for an open lane
    // at 15.
    F(f->data, TP_EARLIEST) = Gameplay_GetTime() + 2.0f;
    F(f->data, TP_LATEST) = Gameplay_GetTime() + 5.0f;
}

void Drill_StartDribbleMoveRole(COURT_ACTOR* p)
{
    bool fresh = false;
    BHV_FRAME* f = Find(p, &DribbleMoveRole, &fresh);
    if (f == nullptr || !fresh) return;
    // He walks in first: the move to the midpoint on top, then the cross of half court, then the
    // post entry with the ball.
    Bhv_StartPostEntry(p);
    Bhv_StartCrossHalfCourt(p);
    const VECTOR4 mid = Midpoint(Pos(p), Basket(p));
    Bhv_StartMoveToSpot(p, &mid, 1, 1, SPOT_NEVER_SWITCH, 0);
}

void Drill_StartRebounder(COURT_ACTOR* p)
{
    bool fresh = false;
    BHV_FRAME* f = Find(p, &DrillRebounder, &fresh);
    if (f == nullptr || !fresh) return;
    BOXOUT_FRAME* b = reinterpret_cast<BOXOUT_FRAME*>(f->data);
    // The standing distance is drawn between 91.44 and 426.72, so a draw of 0.5 gives 259.08. It
    // is capped at his present distance, so he is not sent further from the basket than he already
    // is.
    b->standingDistance = std::min(91.44f + (426.72f - 91.44f) * Uniform(), Actor_GetDistanceToOffenseBasket(p));
    b->goingForBall = 0;
    b->committed = 0;
    CONTROL_RECORD* c = Control(p);
    f->data[RB_SAVED] = c != nullptr ? static_cast<int32_t>(c->stateBits) : 0;
    SetButtons(p, kButtonStance);
}

// A negative radius selects the default and a cone of -1 ties the move to no cone. If a move to a
// point is already on the stack, it keeps its old target and this call changes nothing.
void Drill_PushMoveToPoint(COURT_ACTOR* p, const VECTOR4* point, int32_t noSlowdown, float radius, int32_t cone)
{
    if (point == nullptr) return;
    bool fresh = false;
    BHV_FRAME* f = Find(p, &MoveToPoint, &fresh);
    if (f == nullptr || !fresh) return;
    V(f->data, MP_POINT) = *point;
    f->data[MP_NO_SLOW] = noSlowdown;
    F(f->data, MP_RADIUS) = radius;
    f->data[MP_CONE] = cone;
}

void Drill_PushWalkToPoint(COURT_ACTOR* p, const VECTOR4* point)
{
    if (point == nullptr) return;
    bool fresh = false;
    BHV_FRAME* f = Find(p, &WalkToPoint, &fresh);
    if (f == nullptr || !fresh) return;
    V(f->data, WP_POINT) = *point;
    F(f->data, WP_START) = Gameplay_GetTime() + 1.0f;
}

void Drill_StartRunToLaneSpot(COURT_ACTOR* p, int32_t lane)
{
    static constexpr VECTOR4 kLanes[3] = {{417.0f, 0.0f, 409.0f, 1.0f}, {0.0f, 0.0f, 263.0f, 1.0f}, {-417.0f, 0.0f, 409.0f, 1.0f}};
    if (p == nullptr || Bhv_GetStack(p) == nullptr) return;
    // Unlike most starters this pushes a new frame on each call, hence its own check for a stack.
    // A lane outside 0 to 2 is clamped to the nearest one.
    BHV_FRAME* f = Bhv_Push(p, &RunToLaneSpot);
    V(f->data, LS_POINT) = Toward(p, kLanes[std::clamp(lane, 0, 2)]);
}

void Drill_StartAttackAt(COURT_ACTOR* p, const VECTOR4* point)
{
    bool fresh = false;
    if (Find(p, &AttackFinish, &fresh) == nullptr) return;
    // A given point is mirrored to the end he attacks; without one he posts up halfway to the
    // basket. The post-up is started on top even when the attack frame was already there, and the
    // finish follows when it ends.
    const VECTOR4 to = point != nullptr ? VECTOR4{point->x, 0.0f, point->z * Direction(p), 1.0f} : Midpoint(Pos(p), Basket(p));
    Bhv_StartPostUpAt(p, &to);
}

void Drill_StartDelayedAttack(COURT_ACTOR* p, float delay)
{
    bool fresh = false;
    BHV_FRAME* f = Find(p, &DelayedAttack, &fresh);
    if (f != nullptr && fresh) F(f->data, DA_START) = Gameplay_GetTime() + delay;
}

void Drill_StartScreenSetter(COURT_ACTOR* p, COURT_ACTOR* screened, const VECTOR4* point)
{
    if (point == nullptr) return;
    bool fresh = false;
    BHV_FRAME* f = Find(p, &ScreenSetter, &fresh);
    if (f == nullptr || !fresh) return;
    // The point is stored as given and is not mirrored, so the caller must pass it for the right
    // end of the court.
    V(f->data, SS_POINT) = *point;
    f->data[SS_SCREENED] = Word(screened);
}

void Drill_StartZigzag(COURT_ACTOR* p, int32_t side, float line)
{
    bool fresh = false;
    BHV_FRAME* f = Find(p, &Zigzag, &fresh);
    if (f == nullptr || !fresh) return;
    f->data[ZZ_SIDE] = side;
    F(f->data, ZZ_LINE) = line;
    // The random wait of 0.1 to 1.0 spreads out players who are started at the same moment.
    F(f->data, ZZ_START) = Gameplay_GetTime() + 0.1f + 0.9f * Uniform();
}

void Drill_StartMultiBallPasser(COURT_ACTOR* p, COURT_ACTOR* receiver)
{
    bool fresh = false;
    BHV_FRAME* f = Find(p, &MultiBallPasser, &fresh);
    if (f != nullptr && fresh) f->data[MB_RECEIVER] = Word(receiver);
}

void ChallengeBhv_StartDemonstration(COURT_ACTOR* p, int32_t type, intptr_t extra)
{
    if (p == nullptr) return;
    // The control record is reset before the role starts, because a starter may press buttons:
    // Drill_StartRebounder sets the stance, and a later reset would wipe it.
    if (CONTROL_RECORD* c = Control(p)) {
        c->flags |= kComputerMode;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    }
    switch (type) {
    case CHALLENGE_LINE_COURSE: Drill_StartLineRun(p); break;
    case CHALLENGE_DRIBBLE_COURSE: Drill_StartConeCourse(p); break;
    // Only this challenge reads extra, as the receiver's pointer.
    case CHALLENGE_PASSING: Drill_StartTimedPasser(p, reinterpret_cast<COURT_ACTOR*>(extra)); break;
    case CHALLENGE_SHORT_RANGE: Drill_StartSpotShooter(p); break;
    case CHALLENGE_MEDIUM_RANGE: Drill_StartSpotShooterA(p); break;
    case CHALLENGE_THREE_POINTER: Drill_StartSpotShooterB(p); break;
    case CHALLENGE_ATTACK_BASKET: Drill_StartArcSpotDriver(p); break;
    case CHALLENGE_POST_OFFENSE: Drill_StartDribbleMoveRole(p); break;
    case CHALLENGE_GRAB_REBOUND: Drill_StartRebounder(p); break;
    case CHALLENGE_STEAL: Drill_StartDenyDefender(p); break;
    case CHALLENGE_CHALLENGE_SHOT: Drill_StartOnBallDefenderB(p); break;
    case CHALLENGE_DENY_POSITION: Bhv_StartGuarding(p); break;
    case CHALLENGE_POST_DEFENSE: Drill_StartOnBallDefender(p); break;
    default: break;
    }
}

// Running counts only while one of the two tasks is on top, whereas attacking counts for a frame
// lower on the stack too, so it still holds during the post-up, dribble or shot pushed above it.
int32_t Drill_IsRunningToSpot(COURT_ACTOR* p) { return OnTop(p, &RunToLaneSpot) || OnTop(p, &RunBack) ? 1 : 0; }
int32_t Drill_IsAttacking(COURT_ACTOR* p) { return FrameOn(p, &AttackFinish) != nullptr ? 1 : 0; }
