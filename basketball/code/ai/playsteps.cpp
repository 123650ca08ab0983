/*
 * Carries out play steps on the court through behaviour states: following a route, passing,
 * setting a screen, using one, trailing the ball holder and waiting for a time. A Start function
 * checks its players (and route, if it has one), pushes a state on the player's stack and fills
 * that frame's words; the state's update then works from those words alone, so nothing of the
 * caller's has to outlive the call. An update returns 0 to carry on, BHV_RESULT_POP when the state
 * is finished and BHV_RESULT_RERUN when another action has been chosen instead. The small queries
 * (Bhv_IsPathMovementEnded, Bhv_IsSettingScreen and the like) look at the top state to tell what a
 * player is doing now.
 */
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/playsteps.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/ai/playspot.h"
#include "basketball/code/ai/playrun.h"

using namespace offence;

namespace {

// Seconds Bhv_PlayPassUpdate lets the passer wait for his receiver: the long limit as a rule, the
// short one while the receiver is moving within kNearSpot of the pass spot.
constexpr float kWaitLong = 7.0f;
constexpr float kWaitShort = 2.0f;
constexpr float kNearSpot = 175.0f;
constexpr float kMovingValue = 0.33f;
constexpr float kSpotRadius = 100.0f;
constexpr float kSpotBehind = 50.0f;
// Seconds left on the dead-ball countdown. Below kInboundLate the pass step is dropped in every
// offence mode but 4, so the forced pass below kInboundLast is reached only in mode 4.
constexpr float kInboundLate = 5.0f;
constexpr float kInboundLast = 0.9f;
// Distances here are in centimetres: 121.92 is 4 feet and 213.36 is 7 feet.
constexpr float kArriveNear = 121.92f;
constexpr float kScreenReach = 213.36f;
constexpr float kFollowNear = 175.0f;
constexpr float kFollowTime = 2.0f;
constexpr float kFollowReach = 300.0f;
constexpr float kFollowBack = 60.0f;
constexpr float kPassedDelay = 0.2f;
constexpr float kUseNear = 50.0f;
constexpr float kUseLead = 150.0f;
constexpr float kUseRatio = 1.1f;
constexpr float kUseScreenGiveUp = 4.0f;  // s on the route: the ball screen's is some 4 m, 2 s at a dribble
constexpr float kLaneNear = 304.8f;
constexpr float kLaneDetour = 243.84f;
constexpr float kTargetNear = 457.2f;
// Control state bit kept on while the screener holds his screen; it must be cleared when the state
// ends.
constexpr uint32_t kScreenHold = 0x1000;
constexpr uint32_t kButton4 = 0x4;
constexpr uint32_t kMoveScreen = 0x1D;
constexpr uint32_t kMoveScreenEnd = 0x27;
constexpr uint32_t kMoveFallen = 0x09;
constexpr uint32_t kMoveInbound = 0x17;
constexpr int32_t kActionScreen = 83;
constexpr int32_t kActionPass = 1;
constexpr int32_t kActionLob = 5;
// Stands for a time not yet recorded. Subtracting it from the clock gives a huge negative number,
// so an elapsed-time test stays false until a real time is stored.
constexpr float kUnset = 3.0e38f;

// The route lies at the start of the frame words, where the Start functions copy it.
ROUTE* RouteOf(int32_t* d) { return reinterpret_cast<ROUTE*>(d); }
// The index counts 32-bit words, not vectors, so neighbouring vectors are 4 apart.
VECTOR4* V(int32_t* d, int32_t i) { return reinterpret_cast<VECTOR4*>(d + i); }
bool OnCourt(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER && a->team != nullptr && !Excluded(a); }
bool Mates(const COURT_ACTOR* a, const COURT_ACTOR* b) { return OnCourt(a) && OnCourt(b) && a != b && a->team == b->team; }

// The off mask is applied last, so a bit given in both masks ends up cleared.
void SetBits(COURT_ACTOR* a, uint32_t on, uint32_t off)
{
    if (a != nullptr && a->control != nullptr) a->control->stateBits = (a->control->stateBits | on) & ~off;
}
// The mask wraps the angle to one turn, so callers may add half a turn freely: 40000 + 32768 =
// 72768 becomes 7232.
void StickAt(COURT_ACTOR* a, int32_t direction, float magnitude)
{
    if (a != nullptr && a->control != nullptr) Ctrl_SetStick(a->control, direction & 0xFFFF, magnitude);
}
void StopStick(COURT_ACTOR* a)
{
    if (a != nullptr && a->control != nullptr) a->control->desiredSpeed = 0.0f;
}
float InboundCountdown() { return Game_GetState()->readyCount.time; }

// The skipped player may be null, which rules nobody out. On equal distances the first one found
// is kept, and the result is null when no opponent qualifies, so callers must test it.
COURT_ACTOR* NearestOpponentTo(COURT_ACTOR* of, const COURT_ACTOR* skip)
{
    TEAM_AI_RECORD* other = of != nullptr && of->team != nullptr ? of->team->opponent : nullptr;
    COURT_ACTOR* best = nullptr;
    float bestD = HIGHEST;
    for (COURT_ACTOR* o = FirstOf(other); o != nullptr; o = NextOnTeam(o)) {
        if (o == skip || Excluded(o)) continue;
        const float d = Dist(o, of);
        if (d < bestD) {
            best = o;
            bestD = d;
        }
    }
    return best;
}

}  // namespace

// The route state is flagged as a move and the other three as actions. Bhv_IsPathMovementEnded
// looks for the move flag alone, while Bhv_IsRunningPlayStep accepts either, so a change of flag
// here changes what both report.
const BHV_STATE Bhv_PlayRouteState = {Bhv_PlayRouteUpdate, Bhv_EndPlayStep, BHV_FLAG_PLAY_MOVE, &Bhv_PlayRouteState};
const BHV_STATE Bhv_PlayPassState = {Bhv_PlayPassUpdate, nullptr, BHV_FLAG_PLAY_ACTION, &Bhv_PlayPassState};
const BHV_STATE Bhv_SetScreenState = {Bhv_SetScreenUpdate, Bhv_SetScreenExit, BHV_FLAG_PLAY_ACTION, &Bhv_SetScreenState};
const BHV_STATE Bhv_UseScreenState = {Bhv_UseScreenUpdate, Bhv_EndPlayStep, BHV_FLAG_PLAY_ACTION, &Bhv_UseScreenState};

namespace {

// The follow and the timed wait: their frame words.
enum : int32_t {
    FOLLOW_TARGET = 0,
    FOLLOW_UNTIL = 1,
    WAIT_UNTIL = 0,
};
constexpr float kFollowGap = 304.8f;      // cm kept off the target
constexpr float kFollowFor = 4.0f;        // s at most
constexpr float kFollowSpeed = 0.8f;      // stick
constexpr float kLongestWait = 10.0f;     // s
constexpr float kRollFront = 152.4f;      // cm in front of the rim the roll ends
constexpr float kRollSide = 60.96f;       // cm to the screener's side of the rim line

// Trails a team-mate only as long as he is the ball holder: a pass, a loose ball or the time limit
// ends it. Inside the gap the player stands still but the state stays on, so he sets off again
// when the holder moves away.
int32_t FollowUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    COURT_ACTOR* target = *A(d, FOLLOW_TARGET);
    if (!Mates(player, target) || Holder() == player || Holder() != target || Gameplay_GetTime() > *F(d, FOLLOW_UNTIL))
        return BHV_RESULT_POP;
    const VECTOR4 at = Pos(player), to = Pos(target);
    const float gap = FloorDist(at, to);
    if (gap <= kFollowGap) {
        StopStick(player);
        return 0;
    }
    // Picks the point on the line to the target that is exactly kFollowGap short of him. With a
    // gap of 609.6, k is 0.5 and the point is halfway. The early return above keeps the gap above
    // zero for the division.
    const float k = (gap - kFollowGap) / gap;
    const VECTOR4 point{at.x + (to.x - at.x) * k, 0.0f, at.z + (to.z - at.z) * k, 1.0f};
    Bhv_SteerToPoint(player, &point, kFollowSpeed, 0.0f, 1);
    return 0;
}

int32_t TimedWaitUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    StopStick(player);
    // With a wait of 0 seconds the end time is the moment of the push, so the first update that
    // gets here already pops.
    return Gameplay_GetTime() >= *F(d, WAIT_UNTIL) ? BHV_RESULT_POP : 0;
}

const BHV_STATE FollowState = {FollowUpdate, nullptr, 0, &FollowState};
const BHV_STATE TimedWaitState = {TimedWaitUpdate, nullptr, BHV_FLAG_TRANSIENT, &TimedWaitState};

}  // namespace

// Sends a screener to the rim as a one-segment play route, so it runs and ends like any other
// route step. Returns 0 when he is off the court, has no stack or the route is refused.
int32_t Bhv_PushRollFollowUp(COURT_ACTOR* player)
{
    if (!OnCourt(player) || Bhv_GetStack(player) == nullptr) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, player);
    const VECTOR4 at = Pos(player);
    // Toward the court's middle from the rim, on the screener's side of it.
    const float front = basket.z > 0.0f ? -kRollFront : kRollFront;
    // With the rim at x 0, z 1300 and the screener at x -200, the route ends at x -60.96, z
    // 1147.6. A screener level with the rim counts as being on the positive side.
    const float side = at.x >= basket.x ? kRollSide : -kRollSide;
    ROUTE r{};
    r.start = at;
    r.carrot = at;
    r.count = 1;
    r.segments[0].end = VECTOR4{basket.x + side, 0.0f, basket.z + front, 1.0f};
    // The control point is the midpoint of start and end, so the path bends to neither side.
    r.segments[0].control = VECTOR4{0.5f * (at.x + r.segments[0].end.x), 0.0f, 0.5f * (at.z + r.segments[0].end.z), 1.0f};
    return Bhv_StartPlayRoute(player, &r);
}

void Bhv_StartFollow(COURT_ACTOR* player, COURT_ACTOR* target)
{
    if (!Mates(player, target) || Bhv_GetStack(player) == nullptr) return;
    BHV_FRAME* f = Bhv_Push(player, &FollowState);
    *A(f->data, FOLLOW_TARGET) = target;
    *F(f->data, FOLLOW_UNTIL) = Gameplay_GetTime() + kFollowFor;
}

void Bhv_StartTimedWait(COURT_ACTOR* player, float seconds)
{
    if (!OnCourt(player) || Bhv_GetStack(player) == nullptr) return;
    // A negative time gives 0 and 25 seconds gives 10, so a bad value cannot hold a player for
    // long.
    const float s = seconds > 0.0f ? (seconds < kLongestWait ? seconds : kLongestWait) : 0.0f;  // NaN waits not at all
    BHV_FRAME* f = Bhv_Push(player, &TimedWaitState);
    *F(f->data, WAIT_UNTIL) = Gameplay_GetTime() + s;
}

namespace {

// The state he runs now carries one of the flags; a play state buried under another (he took the
// ball and shoots, say) is not run, and a user's stack is not run at all.
bool RunsNow(COURT_ACTOR* player, uint32_t flags)
{
    if (player == nullptr || (player->control != nullptr && player->control->controllerIndex != -1)) return false;
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(player));
    return top != nullptr && top->state != nullptr && (top->state->flags & flags) != 0;
}

}  // namespace

// The answer is also 1 for a null or user-controlled player, because RunsNow reports false for
// them.
int32_t Bhv_IsPathMovementEnded(COURT_ACTOR* player) { return RunsNow(player, BHV_FLAG_PLAY_MOVE) ? 0 : 1; }

int32_t Bhv_IsRunningPlayStep(COURT_ACTOR* player) { return RunsNow(player, BHV_FLAG_PLAY_MOVE | BHV_FLAG_PLAY_ACTION) ? 1 : 0; }

// Returns 1 only when the screen action was posted. A player who is move-locked or more than
// kScreenReach from the point gets 0 and may be tried again, which Bhv_SetScreenUpdate does on its
// later updates.
int32_t Screen_Start(COURT_ACTOR* player, const VECTOR4* point, int32_t facing)
{
    if (player == nullptr || point == nullptr || MoveLocked(player)) return 0;
    if (FloorDist(Pos(player), *point) > kScreenReach) return 0;
    // The screen aims along a stick beyond three quarters.
    StickAt(player, facing, 0.8f);
    Bhv_PostActionCode(player, kActionScreen);
    return 1;
}

// Posts the action again only while the screening move is running, so it can prolong a screen but
// not begin one.
void Screen_Keep(COURT_ACTOR* player)
{
    if (player != nullptr && MoveKind(player) == kMoveScreen) Bhv_PostActionCode(player, kActionScreen);
}

int32_t Screen_IsSet(COURT_ACTOR* player) { return MoveKind(player) == kMoveScreen && Mvs_GetScreenSpot(player, nullptr, nullptr) != 0 ? 1 : 0; }

int32_t Bhv_StartPlayRoute(COURT_ACTOR* player, const ROUTE* route)
{
    if (!OnCourt(player) || Bhv_GetStack(player) == nullptr || Route_IsValid(route) == 0) return 0;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_PlayRouteState);
    // The whole route is copied, so the caller may pass a local one, as Bhv_PushRollFollowUp does.
    // Clearing the started word makes a route that was already in use begin afresh.
    std::memcpy(f->data, route, sizeof(ROUTE));
    RouteOf(f->data)->started = 0;
    return 1;
}

// Without a spot, the receiver's present position is used and does not move with him later. The
// start time of -1 marks a wait that has not begun; Bhv_PlayPassUpdate fills it in.
int32_t Bhv_StartPlayPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* spot, int32_t lob)
{
    if (!Mates(passer, receiver) || Bhv_GetStack(passer) == nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(passer, &Bhv_PlayPassState);
    int32_t* d = f->data;
    *V(d, PLAY_PASS_SPOT) = spot != nullptr ? *spot : Pos(receiver);
    *A(d, PLAY_PASS_RECEIVER) = receiver;
    *F(d, PLAY_PASS_START) = -1.0f;
    d[PLAY_PASS_LOB] = lob != 0 ? 1 : 0;
    return 1;
}

// When Draw answers true, no pass is started and the result is 0, the same as for a refused pass,
// so the caller cannot tell the two apart.
int32_t Bhv_StartPlayPassOption(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (Draw(0.5f)) return 0;
    VECTOR4 spot{};
    if (Play_GetPlayerSpot(receiver, &spot) == 0) spot = Pos(receiver);
    return Bhv_StartPlayPass(passer, receiver, &spot, 0);
}

// Here the draw only chooses between the two receivers; a pass to one of them is attempted either
// way.
int32_t Bhv_StartPlayPassOption2(COURT_ACTOR* passer, COURT_ACTOR* a, COURT_ACTOR* b)
{
    COURT_ACTOR* r = Draw(0.5f) ? a : b;
    VECTOR4 spot{};
    if (Play_GetPlayerSpot(r, &spot) == 0) spot = Pos(r);
    return Bhv_StartPlayPass(passer, r, &spot, 0);
}

// The screen spot starts as the route's last point. Only mode 1 moves it afterwards, to suit the
// defender; both the follow time and the passed time start as kUnset.
int32_t Bhv_StartSetScreen(COURT_ACTOR* screener, COURT_ACTOR* screened, const ROUTE* route, int32_t mode, int32_t angle,
                           int32_t facing)
{
    if (!Mates(screener, screened) || Bhv_GetStack(screener) == nullptr || Route_IsValid(route) == 0) return 0;
    BHV_FRAME* f = Bhv_Push(screener, &Bhv_SetScreenState);
    int32_t* d = f->data;
    std::memcpy(d, route, sizeof(ROUTE));
    RouteOf(d)->started = 0;
    *V(d, SET_SCREEN_SPOT) = *Route_LastPoint(route);
    *A(d, SET_SCREEN_SCREENED) = screened;
    *F(d, SET_SCREEN_FOLLOW_TIME) = kUnset;
    d[SET_SCREEN_MODE] = mode;
    d[SET_SCREEN_ANGLE] = angle & 0xFFFF;
    d[SET_SCREEN_FACING] = facing;
    *F(d, SET_SCREEN_PASSED) = kUnset;
    d[SET_SCREEN_ARRIVED] = 0;
    d[SET_SCREEN_DONE] = 0;
    return 1;
}

// One or two screeners are accepted, and both entries are copied whatever the count. The first
// must be a team-mate: Bhv_UseScreenUpdate takes its timing from that screener and his spot.
int32_t Bhv_StartUseScreen(COURT_ACTOR* player, const ROUTE* route, const PLAY_SCREEN_USE* screen, int32_t isolate)
{
    if (!OnCourt(player) || Bhv_GetStack(player) == nullptr || Route_IsValid(route) == 0 || screen == nullptr) return 0;
    if (screen->count < 1 || screen->count > 2 || !Mates(player, screen->screeners[0])) return 0;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_UseScreenState);
    int32_t* d = f->data;
    std::memcpy(d, route, sizeof(ROUTE));
    RouteOf(d)->started = 0;
    for (int32_t i = 0; i < 2; ++i) {
        *V(d, USE_SCREEN_SPOTS + 4 * i) = screen->spots[i];
        *A(d, USE_SCREEN_SCREENERS + i) = screen->screeners[i];
    }
    d[USE_SCREEN_COUNT] = screen->count;
    d[USE_SCREEN_MODE] = screen->mode;
    d[USE_SCREEN_STARTED] = 0;
    d[USE_SCREEN_ISOLATE] = isolate != 0 ? 1 : 0;
    *F(d, USE_SCREEN_SINCE) = 0.0f;
    return 1;
}

int32_t Bhv_IsPlayPassing(COURT_ACTOR* player) { return OnTop(player, &Bhv_PlayPassState) ? 1 : 0; }
int32_t Bhv_IsSettingScreen(COURT_ACTOR* player) { return OnTop(player, &Bhv_SetScreenState) ? 1 : 0; }
int32_t Bhv_IsUsingScreen(COURT_ACTOR* player) { return OnTop(player, &Bhv_UseScreenState) ? 1 : 0; }

// A team-mate counts as screening for the player if his running screen step names him, if
// Bhv_GetScreenedHandler does, or if he is a user's player in the screening move within
// kTargetNear. A user's screen names nobody, so distance has to decide.
int32_t Bhv_IsScreenTarget(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return 0;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == player) continue;
        BHV_FRAME* top = Top(t);
        if (top != nullptr && top->state == &Bhv_SetScreenState && *A(top->data, SET_SCREEN_SCREENED) == player) return 1;
        if (Bhv_GetScreenedHandler(t) == player) return 1;
        if (!IsComputer(t) && t->control != nullptr && t->control->flags == 0 && MoveKind(t) == kMoveScreen && Dist(t, player) <= kTargetNear)
            return 1;
    }
    return 0;
}

// An opponent cuts the lane when going by way of him adds less than kLaneDetour to the pass. For a
// pass of 900, one who is 500 from both ends adds 100 and cuts it; one who is 600 from both adds
// 300 and does not. Opponents closer to the passer than kLaneNear, or farther from him than the
// receiver is, are left out.
int32_t Bhv_IsPassLaneCut(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (passer == nullptr || receiver == nullptr || passer->team == nullptr) return 0;
    const float pr = Dist(passer, receiver);
    for (COURT_ACTOR* o = FirstOf(passer->team->opponent); o != nullptr; o = NextOnTeam(o)) {
        if (Excluded(o) || MoveKind(o) == kMoveFallen) continue;
        const float op = Dist(o, passer);
        if (op < kLaneNear || op > pr) continue;
        if (op + Dist(o, receiver) - pr < kLaneDetour) return 1;
    }
    return 0;
}

int32_t Bhv_IsAtPlaySpot(COURT_ACTOR* player)
{
    VECTOR4 spot{};
    if (player == nullptr || Play_GetPlayerSpot(player, &spot) == 0) return 0;
    const VECTOR4 at = Pos(player);
    // The tolerance depends on the case, and the order matters: a spot near the basket allows 185
    // for anyone, then a user's player gets 125. Only a computer player elsewhere takes the
    // stricter test, which also looks at his direction of approach.
    if (FloorDist(spot, Basket(player)) < 274.0f) return FloorDist(at, spot) < 185.0f ? 1 : 0;
    if (!IsComputer(player)) return FloorDist(at, spot) < 125.0f ? 1 : 0;
    const VECTOR4 dir{spot.x - at.x, 0.0f, spot.z - at.z, 0.0f};
    return Route_IsAtPoint(&at, &spot, &dir, HoldsBall(player) ? 125.0f : 50.0f, 20.0f);
}

void Bhv_EndPlayStep(COURT_ACTOR* player, int32_t*) { Play_EndStep(player); }

int32_t Bhv_PlayRouteUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    return Route_Follow(player, RouteOf(d), 0.0f) != 0 ? BHV_RESULT_POP : 0;
}

// Stays on until the ball has left the passer. Posting the pass does not end the state: later
// updates see no holder and wait, then pop once somebody else has the ball.
int32_t Bhv_PlayPassUpdate(COURT_ACTOR* passer, int32_t* d)
{
    const bool inbound = Game_GetPhase() == PHASE_DEAD_BALL;
    const int32_t mode = passer->team != nullptr ? Strategy_GetOffenseMode(passer->team) : 0;
    if (inbound && mode != 4 && InboundCountdown() < kInboundLate) return BHV_RESULT_POP;
    if (Off_DecideAction(passer, 0) != 0) return BHV_RESULT_RERUN;
    StopStick(passer);
    if (MoveKind(passer) == kMoveInbound) return 0;
    if ((MoveFlags(passer) & 0x4000u) != 0) return BHV_RESULT_POP;
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr) return 0;
    if (holder != passer) return BHV_RESULT_POP;
    COURT_ACTOR* receiver = *A(d, PLAY_PASS_RECEIVER);
    // A receiver who left the court (a substitution, a downloaded play naming nobody) ends the step.
    if (!Mates(passer, receiver)) return BHV_RESULT_POP;
    // This comes before the clock is started, so time spent on a receiver who is not yet eligible
    // does not use up the wait. Once started, the clock runs on even if he becomes ineligible
    // again.
    if (Pass_IsEligibleReceiver(passer, receiver) == 0) return 0;
    // In the last moments of an inbound, the spot, the lane and the wait are all ignored and the
    // ball is thrown.
    if (!(inbound && InboundCountdown() < kInboundLast)) {
        const float now = Gameplay_GetTime();
        if (*F(d, PLAY_PASS_START) < 0.0f) *F(d, PLAY_PASS_START) = now;
        const VECTOR4* spot = V(d, PLAY_PASS_SPOT);
        const VECTOR4 at = Pos(receiver);
        const bool moving = receiver->control != nullptr && receiver->control->desiredSpeed > kMovingValue;
        // The limit is worked out anew on each update. If the receiver comes moving into range
        // after 3 seconds, it drops from 7 to 2, the wait is already over and the pass goes at
        // once.
        const float allowed = FloorDist(at, *spot) < kNearSpot && moving ? kWaitShort : kWaitLong;
        // Once the wait is over, or when the receiver is only in his default offence, the pass
        // goes without the spot and lane tests below.
        if (now - *F(d, PLAY_PASS_START) < allowed && Bhv_IsOnlyOffenceDefault(receiver) == 0) {
            const VECTOR4 dir{spot->x - Pos(passer).x, 0.0f, spot->z - Pos(passer).z, 0.0f};
            if (Route_IsAtPoint(&at, spot, &dir, kSpotRadius, kSpotBehind) == 0) return 0;
            if (mode != 4) {
                int32_t result[AI_PASS_RESULT_WORDS] = {};
                AI_GetPassValue(result, passer, receiver, 0);
                // A cut lane holds the pass back only when the pass value's kind is 0 as well;
                // mode 4 skips both tests.
                if (result[AI_PASS_RESULT_KIND] == 0 && Bhv_IsPassLaneCut(passer, receiver) != 0) return 0;
            }
        }
    }
    // Must follow the StopStick above, which would otherwise take the stick's speed away again.
    StickAt(passer, AngleTo(Pos(passer), Pos(receiver)), 1.0f);
    SetBits(passer, 0, kButton4);
    Bhv_PostActionCode(passer, d[PLAY_PASS_LOB] != 0 ? kActionLob : kActionPass, Actor_GetTeamNumber(receiver));
    return 0;
}

// Works in three stages kept in the frame: getting to the spot, holding the screen until the
// screened player has gone by, and the finish. It ends early if the screener gets the ball or the
// screened player is no longer a team-mate on the court.
int32_t Bhv_SetScreenUpdate(COURT_ACTOR* screener, int32_t* d)
{
    if (HoldsBall(screener)) return BHV_RESULT_POP;
    COURT_ACTOR* screened = *A(d, SET_SCREEN_SCREENED);
    if (!Mates(screener, screened)) return BHV_RESULT_POP;
    VECTOR4* spot = V(d, SET_SCREEN_SPOT);
    const ROUTE* route = RouteOf(d);
    const VECTOR4 last = *Route_LastPoint(route);
    const float now = Gameplay_GetTime();
    if (d[SET_SCREEN_ARRIVED] == 0) {
        if (FloorDist(Pos(screener), *spot) < kArriveNear && !MoveLocked(screener)) {
            d[SET_SCREEN_ARRIVED] = 1;
        } else if (d[SET_SCREEN_MODE] == 1) {
            // Mode 1 has two parts. The screener follows the route until he is within kFollowNear
            // of its end, and the time of that is recorded; from then on he steers to a spot that
            // can move with the defender.
            if (*F(d, SET_SCREEN_FOLLOW_TIME) >= kUnset) {
                if (FloorDist(Pos(screener), last) < kFollowNear || Route_Follow(screener, RouteOf(d), 0.0f) != 0)
                    *F(d, SET_SCREEN_FOLLOW_TIME) = now;
                if (*F(d, SET_SCREEN_FOLLOW_TIME) >= kUnset) return 0;
            }
            // The spot is adjusted for only kFollowTime seconds. After that it stays where it was
            // last put, so the screener can catch up with it.
            if (now - *F(d, SET_SCREEN_FOLLOW_TIME) < kFollowTime) {
                COURT_ACTOR* def = Defense_FindMatchedPlayer(screened);
                // With no matched defender, the nearest opponent is used instead, leaving out the
                // screener's own man.
                if (def == nullptr) def = NearestOpponentTo(screened, Defense_FindMatchedPlayer(screener));
                // A defender too far from the planned end does not draw the screen away from it;
                // the spot then keeps its last value.
                if (def != nullptr && FloorDist(Pos(def), last) < kFollowReach) {
                    const VECTOR4 p = Pos(def);
                    // The spot is set kFollowBack behind the defender along the screen's facing,
                    // so he is straight ahead of the screener. At angle 0 the sine is 0 and the
                    // cosine 1, which puts the spot at the defender's x and 60 less in z.
                    const float s = Math_SinAngle16(d[SET_SCREEN_ANGLE]);
                    const float c = Math_CosAngle16(d[SET_SCREEN_ANGLE]);
                    *spot = VECTOR4{p.x - s * kFollowBack, 0.0f, p.z - c * kFollowBack, 1.0f};
                }
            }
            if (Bhv_SteerToPoint(screener, spot, 0.7f, 40.0f, 1) == BHV_STEER_ARRIVED) d[SET_SCREEN_ARRIVED] = 1;
            if (d[SET_SCREEN_ARRIVED] == 0) return 0;
        } else {
            if (Route_Follow(screener, RouteOf(d), 0.0f) == 0) return 0;
            d[SET_SCREEN_ARRIVED] = 1;
        }
    }
    // The done word is set at the bottom of one update and acted on in the next, so the hold bit
    // lasts until then.
    if (d[SET_SCREEN_DONE] != 0) {
        SetBits(screener, 0, kScreenHold);
        return BHV_RESULT_POP;
    }
    const uint32_t kind = MoveKind(screener);
    if (kind != kMoveScreen) {
        const VECTOR4 target = d[SET_SCREEN_MODE] == 1 ? *spot : last;
        Screen_Start(screener, &target, d[SET_SCREEN_ANGLE]);
    } else {
        const int32_t toBasket = AngleToBasket(screener);
        // Adding 32768, half a turn, points the stick away from the basket for facing 2; other
        // values point it at the basket.
        StickAt(screener, d[SET_SCREEN_FACING] == 2 ? toBasket + 32768 : toBasket, 1.0f);
        Screen_Keep(screener);
    }
    SetBits(screener, kScreenHold, 0);
    if (*F(d, SET_SCREEN_PASSED) >= kUnset) {
        const VECTOR4 target = d[SET_SCREEN_MODE] == 1 ? *spot : last;
        const VECTOR4 q = Pos(screened);
        const float s = Math_SinAngle16(d[SET_SCREEN_ANGLE]);
        const float c = Math_CosAngle16(d[SET_SCREEN_ANGLE]);
        // The sum is how far the screened player is ahead of the screen along its facing; below
        // zero he has gone past. At angle 0, with the screen at z 500 and the player at z 480, it
        // is -20. The time is stored once, so his coming back does not restart the delay.
        if (s * (q.x - target.x) + c * (q.z - target.z) < 0.0f) *F(d, SET_SCREEN_PASSED) = now;
    }
    if (now - *F(d, SET_SCREEN_PASSED) > kPassedDelay || kind == kMoveScreenEnd) d[SET_SCREEN_DONE] = 1;
    return 0;
}

// The pops for a screener with the ball or a lost team-mate leave the hold bit alone, so it has to
// be cleared here.
void Bhv_SetScreenExit(COURT_ACTOR* screener, int32_t*)
{
    SetBits(screener, 0, kScreenHold);
    BHV_STACK* st = Bhv_GetStack(screener);
    if (st != nullptr && st->output != nullptr && screener->control != nullptr) Bhv_SaveOutput(screener->control, st->output);
}

// The player stands still until the screen is ready, then runs his route. With the isolate word
// set and the ball in hand, he goes on to an isolation at the end instead of just finishing.
int32_t Bhv_UseScreenUpdate(COURT_ACTOR* player, int32_t* d)
{
    const bool isolate = d[USE_SCREEN_ISOLATE] != 0;
    // An isolating ball handler is allowed only a shot, a pass or an escape pass here; the full
    // decision is for everyone else.
    if (!isolate || !HoldsBall(player)) {
        if (Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    } else if (Off_TryShootOrPass(player, 0, 0.0f, 0) != 0 || Off_TryEscapePass(player) != 0) {
        return BHV_RESULT_RERUN;
    }
    COURT_ACTOR* screener = *A(d, USE_SCREEN_SCREENERS);
    if (!Mates(player, screener)) return BHV_RESULT_POP;
    if (d[USE_SCREEN_STARTED] == 0) {
        StopStick(player);
        const uint32_t kind = MoveKind(screener);
        if (isolate && (kind == 0x1E || kind == 0x1F)) return BHV_RESULT_POP;
        const VECTOR4* spot = V(d, USE_SCREEN_SPOTS);
        const float ds = FloorDist(Pos(screener), *spot);
        // Outside mode 1 the player may leave before the screen is set, if he has farther to go
        // than the screener. With the screener 200 from the spot, he starts when he is at least
        // 370 from it, since 370 - 150 = 220 = 1.1 * 200. Mode 1 waits for the screening move
        // itself.
        const bool start = kind == kMoveScreenEnd || (kind == kMoveScreen && (!isolate || Screen_IsSet(screener) != 0)) ||
                           (d[USE_SCREEN_MODE] != 1 && (ds <= kUseNear || FloorDist(Pos(player), *spot) - kUseLead >= kUseRatio * ds));
        if (!start) return 0;
        d[USE_SCREEN_STARTED] = 1;
        *F(d, USE_SCREEN_SINCE) = Gameplay_GetTime();
    }
    // A handler whose way round the screen is shut (his man or the screener in it) would press on
    // at it with the ball for good: after a while he takes his man on from where he is.
    const bool shut = isolate && HoldsBall(player) && Gameplay_GetTime() - *F(d, USE_SCREEN_SINCE) > kUseScreenGiveUp;
    if (Route_Follow(player, RouteOf(d), 0.0f) == 0 && !shut) return 0;
    if (isolate && HoldsBall(player)) {
        // The frame is given up before the isolation starts, so its words must not be read from
        // here on; the screener was fetched earlier. The result is RERUN because this state has
        // already been popped, and POP would ask for a second one.
        Bhv_Pop(player);
        Bhv_StartIsolation(player, screener);
        return BHV_RESULT_RERUN;
    }
    return BHV_RESULT_POP;
}
