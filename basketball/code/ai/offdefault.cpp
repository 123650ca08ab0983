/*
 * Runs the standing behaviour of an attacker with no more specific job, together with the small
 * behaviours around it: leaving the lane, holding, getting open, fetching the ball and passing
 * out. A start function pushes a frame on the player's behaviour stack and usually fills its data
 * words, which the matching update reads as integers, floats or pointers. An update answers 0 to
 * go on, pop to end itself, or rerun once the stack has changed under it. Several updates first
 * offer the player to Off_DecideAction, so a drive, shot or pass can break in on waiting or
 * walking.
 */
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/referees.h"
#include "basketball/code/violations.h"
#include "basketball/code/warmup.h"
#include "basketball/code/ai/playspot.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/spacing.h"

using namespace offence;

namespace {

// Data words of the default frame. DEF_START at 0 means the first update is still to come, a
// negative DEF_MOTION_TIMER means no delay is running, and DEF_FIRST_SEQUENCE stays 1 until the
// one early dribble sequence has been considered.
enum : int32_t {
    DEF_START = 0,
    DEF_HELD = 1,
    DEF_MOTION_TIMER = 2,
    DEF_FIRST_SEQUENCE = 3,
};

constexpr float kCourtHalfWidth = 775.4f;
// Least distance to the side limit for a player without the ball; the wider figure applies from a
// desired speed of 0.4.
constexpr float kSideRoomSlow = 45.72f;
constexpr float kSideRoomFast = 51.816f;
constexpr float kSideStick = 0.41f;
constexpr float kFarFromBasket = 487.68f;
constexpr float kSpotClose = 243.84f;
constexpr float kResetAfter = 100.0f;  // s held with the ball
constexpr float kSequenceNear = 426.72f;
constexpr float kSequenceFar = 853.44f;
constexpr float kLaneLeaveAt = 1.3f;
// Depth measured from the halfway line, 541.02 cm; the attacking direction gives it its sign.
constexpr float kTopOfKey = 1272.54f - 731.52f;
constexpr float kLaneExitDepth = 853.44f;
constexpr float kResetSide = 304.8f;
constexpr float kResetHold = 1.2f;
constexpr float kOutletNear = 335.28f;
constexpr float kOutletFar = 762.0f;
constexpr float kOutletGiveUp = 3.0f;  // s past the deadline before any pass will do
// Three ratings, then the three results they map to: a passer rated 75 needs a pass value above
// 0.75 for an early outlet pass.
constexpr RESPONSE_CURVE kOutletCurve = {40.0f, 75.0f, 90.0f, 0.4f, 0.75f, 0.95f};
constexpr RESPONSE_CURVE kJabCurve = {10.0f, 50.0f, 99.0f, 0.0f, 0.4f, 0.75f};
constexpr int32_t kContactBackAway = 7;
constexpr uint32_t MOVE_POST_UP = 0x1E;
constexpr int32_t kCodeHandOff = 70;
constexpr int32_t kCodeResetMove = 51;

void Stick(COURT_ACTOR* a, int32_t direction, float magnitude)
{
    // Directions are 16-bit angles with 65536 to the full turn, so the mask turns a negative
    // quarter turn, -16384, into 49152.
    if (a->control != nullptr) Ctrl_SetStick(a->control, direction & 0xFFFF, magnitude);
}

void SteerAt(COURT_ACTOR* a, const VECTOR4* point, float speed)
{
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, a, point, speed, 0);
    Stick(a, h.direction, h.magnitude);
}

// A positive grow moves the limits outwards and a negative one inwards: -45.72 holds x within
// 729.68 either side. Height and w are reset, so the result is always a floor point.
VECTOR4 ClampToCourt(VECTOR4 p, float grow)
{
    const float hx = kCourtHalfWidth + grow;
    const float hz = 1432.56f + grow;
    p.x = std::fmax(-hx, std::fmin(hx, p.x));
    p.z = std::fmax(-hz, std::fmin(hz, p.z));
    p.y = 0.0f;
    p.w = 1.0f;
    return p;
}

// Reports whether the frame is new, so that the caller sets initial values only then and a running
// frame keeps its timers.
BHV_FRAME* FindOrPush(COURT_ACTOR* player, const BHV_STATE* state, bool* pushed)
{
    BHV_FRAME* f = FindState(player, state);
    *pushed = f == nullptr;
    return f != nullptr ? f : Bhv_Push(player, state);
}

bool HasTimeouts(const TEAM_AI_RECORD* team) { return team != nullptr && team->gameState != nullptr && Stat_SumParts(team->gameState, 0) > 0; }

// The eligible teammate within the radius with the best pass value (null when none).
COURT_ACTOR* BestReceiver(COURT_ACTOR* passer, float radius, float* value)
{
    COURT_ACTOR* best = nullptr;
    *value = 0.0f;
    for (COURT_ACTOR* t = FirstOf(passer->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == passer || Dist(t, passer) > radius || Pass_IsEligibleReceiver(passer, t) == 0) continue;
        const float v = AI_GetPassValue(nullptr, passer, t, 64);
        // The first eligible teammate is taken even at value 0, so a result that is not null says
        // nothing about quality; callers compare the value themselves. On a tie the earlier
        // teammate stays.
        if (best == nullptr || v > *value) {
            best = t;
            *value = v;
        }
    }
    return best;
}

}  // namespace

const BHV_STATE Bhv_OffenceDefaultState = {Bhv_OffenceDefaultUpdate, [](COURT_ACTOR* a, int32_t*) { Bhv_StopCpuControl(a); },
                                           BHV_FLAG_TRANSIENT, &Bhv_OffenceDefaultState};

// ---- The offence default ----

BHV_FRAME* Bhv_StartOffenceDefault(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return nullptr;
    bool pushed = false;
    BHV_FRAME* f = FindOrPush(player, &Bhv_OffenceDefaultState, &pushed);
    // A second start while the default is already on the stack must not reset the clocks. LOWEST
    // is negative and so leaves the motion timer unarmed.
    if (pushed) {
        *F(f->data, DEF_START) = 0.0f;
        *F(f->data, DEF_HELD) = 0.0f;
        *F(f->data, DEF_MOTION_TIMER) = LOWEST;
        f->data[DEF_FIRST_SEQUENCE] = 1;
    }
    return f;
}

// The order matters: decisions come first, then the lane, then the team's motion, and only a
// player whom none of these claims walks to his spot or brings the ball up.
int32_t Bhv_OffenceDefaultUpdate(COURT_ACTOR* player, int32_t* d)
{
    // Read before control is stopped, so the sideline test below works with the speed he brought
    // into this update.
    const float m0 = player->control != nullptr ? player->control->desiredSpeed : 0.0f;
    Bhv_StopCpuControl(player);
    if (Game_GetPhase() == PHASE_DEAD_BALL) return 0;
    // After a decision has acted, this frame may be gone and d with it, so nothing below may run.
    if (Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    if (Bhv_TryLeaveLane(player) != 0) return BHV_RESULT_RERUN;
    const bool withBall = HoldsBall(player);
    const float now = Gameplay_GetTime();
    if (TeamAI_GetMotionLock(player) == 0 && PlayState(player) == TEAM_STATE_HOLD) {
        if (withBall) {
            // The handler state takes this transient state's own frame: nothing here may run on.
            if (Bhv_StartMotionHandler(player) != 0) return BHV_RESULT_RERUN;
        } else {
        // Arms the timer once and lets it run out. With a delay of 2 s armed at 100, the action is
        // tried on the first update after 102; the timer then goes back to LOWEST and the next
        // update that gets here draws a new delay.
        if (*F(d, DEF_MOTION_TIMER) < 0.0f) *F(d, DEF_MOTION_TIMER) = now + Motion_GetActionDelay(player);
        if (now > *F(d, DEF_MOTION_TIMER)) {
            *F(d, DEF_MOTION_TIMER) = LOWEST;
            if (Motion_TryAction(player) != 0) return 0;
        }
        }
    }
    // The first update only stamps the start and, for a holder who wins the draw, posts the reset
    // move. Walking and dribbling begin with a later update.
    if (*F(d, DEF_START) == 0.0f) {
        *F(d, DEF_START) = now;
        if (withBall && Draw(AI_TuneRating10Curve(player))) {
            Bhv_PostActionCode(player, kCodeResetMove);
            if (player->control != nullptr) player->control->desiredSpeed = 0.0f;
        }
        return 0;
    }
    if (!withBall) {
        // Contact is settled before any spot is looked up, since steering to the spot could press
        // him further into the teammate.
        COURT_ACTOR* mate = Actor_FindNearestTeammate(player);
        if (mate != nullptr && Contact_GetLevel(player, mate) > kContactBackAway) {
            Bhv_BackAwayFromContact(player);
            return 0;
        }
        const VECTOR4 p = Pos(player);
        const float room = kCourtHalfWidth - std::fabs(p.x);
        // At x = 725 the room is 50.4: a slow player may stay, a fast one is steered back in. The
        // quarter turn takes its sign from the side he is on.
        if ((m0 < 0.4f && room < kSideRoomSlow) || (m0 >= 0.4f && room < kSideRoomFast)) {
            Stick(player, p.x > 0.0f ? -16384 : 16384, kSideStick);
            return 0;
        }
        VECTOR4 spot{};
        const int32_t state = PlayState(player);
        // A set play and the motion offence keep their spots in different places. In other team
        // states, or without a spot, he stays where the stop call left him.
        if (state == TEAM_STATE_SET_UP || state == TEAM_STATE_RUN_PLAY) {
            if (Play_GetPlayerSpot(player, &spot) == 0) return 0;
        } else if (state == TEAM_STATE_HOLD) {
            if (Motion_GetPlayerSpot(player, &spot) == 0) return 0;
        } else {
            return 0;
        }
        const float radius = BasketDist(player) > kFarFromBasket ? 121.92f : 243.84f;
        // Pulls the spot inside by the same 45.72 as kSideRoomSlow, so that it does not lie deep
        // in the strip the sideline test steers him out of.
        spot = ClampToCourt(spot, -45.72f);
        // A far spot gets a move behaviour of its own; a near one is steered to directly, but not
        // when it lies in the offensive zone, where he would start using up his lane count.
        if (FloorDist(p, spot) > kSpotClose) {
            Bhv_StartMoveToSpot(player, &spot, 1, 0, SPOT_NEVER_SWITCH, 0);
        } else if (Court_IsInOffensiveZone(&spot, 15.24f) == 0) {
            Bhv_SteerToPoint(player, &spot, 0.625f, radius, 1);
        }
        return 0;
    }
    // A holder in a post-up with a lane count under 3 gives up the position here, before the count
    // falls below the 1.3 at which Bhv_TryLeaveLane clears his behaviours.
    if (MoveKind(player) == MOVE_POST_UP && Game_GetSlotLaneCount(player) < 3.0f) {
        COURT_ACTOR* partner = Ctrl_FindNearestOpponent(player, nullptr, 0);
        if (partner != nullptr) {
            Stick(player, AngleTo(Pos(partner), Pos(player)), player->control != nullptr ? player->control->desiredSpeed : 0.0f);
            Bhv_PostActionCode(player, kCodeHandOff);
            return 0;
        }
    }
    *F(d, DEF_HELD) += TimerRoot_LastFrameTime();
    // The held time grows only on updates that come this far with the ball, and the reset applies
    // only in strategy mode 0.
    const int32_t mode = player->team != nullptr ? Strategy_GetOffenseMode(player->team) : 0;
    if (mode == 0 && *F(d, DEF_HELD) > kResetAfter) {
        *F(d, DEF_HELD) = 0.0f;
        Bhv_ResetBallHandler(player);
        return BHV_RESULT_RERUN;
    }
    BHV_STACK* stack = Bhv_GetStack(player);
    const float dist = BasketDist(player);
    // Without a play or a motion offence to bring the ball up, the handler takes it to the top of
    // the key himself; the decisions keep running on the way. A play the spacing took over from
    // brings nothing up.
    if (dist > kSequenceFar && TeamPlay_IsSetPlayInCharge(player->team) == 0) {
        const VECTOR4 p = Pos(player);
        // Keeps his own x up to 300 either side, so a handler at x = 500 aims for 300 instead of
        // cutting across to the middle.
        const VECTOR4 top{std::fmax(-300.0f, std::fmin(300.0f, p.x)), 0.0f, static_cast<float>(Direction(player)) * kTopOfKey, 1.0f};
        if (Bhv_StartMoveToSpot(player, &top, 1, 0, SPOT_NEVER_SWITCH, 0) != 0) return BHV_RESULT_RERUN;
    }
    // The sequence is considered once, between 426.72 and 853.44 cm from the basket. Both marks
    // are spent before mode, team state and draw are checked, so a lost draw is not repeated on
    // the next update. memoryFlags belongs to the stack, so a fresh default frame still finds it
    // set until something clears it.
    if (PlayEditor_IsSession() == 0 && d[DEF_FIRST_SEQUENCE] == 1 && stack->memoryFlags == 0 && dist > kSequenceNear &&
        dist < kSequenceFar) {
        d[DEF_FIRST_SEQUENCE] = 0;
        stack->memoryFlags = 1;
        if (mode == 0 && PlayState(player) != TEAM_STATE_TRANSITION && Draw(AI_TuneRating38Curve(player))) {
            Bhv_SetTeamInboundState(player);
            // Clearing removes this very frame, so d must not be touched afterwards and the answer
            // has to be rerun.
            Bhv_ClearAll(player);
            Bhv_StartDribbleSequence(player, 0);
            return BHV_RESULT_RERUN;
        }
    }
    return 0;
}

// True only with nothing above or below the default, which is how Bhv_StartSpecialTypeRole knows
// that no plan is under way.
int32_t Bhv_IsOnlyOffenceDefault(COURT_ACTOR* player)
{
    const BHV_STACK* s = Bhv_GetStack(player);
    return s != nullptr && s->depth == 1 && s->frames[0].state == &Bhv_OffenceDefaultState ? 1 : 0;
}

int32_t Bhv_IsWaitingOrDefault(COURT_ACTOR* player)
{
    return OnTop(player, &Bhv_OffenceDefaultState) || OnTop(player, &Bhv_TimedHoldState) ? 1 : 0;
}

// ---- Leave the lane ----

namespace {

// Walks out of the offensive zone by the nearer edge and ends as soon as he is outside. Only a
// holder is offered a decision on the way.
int32_t LeaveLaneUpdate(COURT_ACTOR* player, int32_t* d)
{
    (void)d;
    const VECTOR4 p = Pos(player);
    if (Court_IsInOffensiveZone(&p, 0.0f) == 0) return BHV_RESULT_POP;
    if (HoldsBall(player) && Off_DecideAction(player, 0) != 0) return BHV_RESULT_RERUN;
    VECTOR4 target{p.x, 0.0f, static_cast<float>(Direction(player)) * 731.52f, 1.0f};
    // Compares the way out at the front with the way out at the side. At x = 100, z = 1000 the
    // front is 146.56 away and the side 143.84, so he leaves sideways; at z = 950 the front is
    // only 96.56 away and wins.
    if (std::fabs(p.z) - kLaneExitDepth > 243.84f - std::fabs(p.x)) target = VECTOR4{p.x > 0.0f ? 365.76f : -365.76f, 0.0f, p.z, 1.0f};
    SteerAt(player, &target, 1.0f);
    return 0;
}

int32_t CrossHalfCourtUpdate(COURT_ACTOR* player, int32_t* d)
{
    (void)d;
    Bhv_StopCpuControl(player);
    if (HoldsBall(player)) return BHV_RESULT_POP;
    VECTOR4 t = Pos(player);
    const float s = static_cast<float>(Direction(player));
    // Multiplying by the direction makes one test serve both ends: attacking -z, a player at z =
    // -100 counts as 100 and is sent to -152.4. A player already deeper keeps his own z.
    if (t.z * s < 152.4f) t.z = 152.4f * s;
    if (Court_IsInOffensiveZone(&t, 0.0f) != 0) t.x = t.x >= 0.0f ? 335.28f : -335.28f;
    Bhv_SteerToPoint(player, &t, 1.0f, 0.0f, 1);
    Off_DecideAction(player, 0);
    return 0;
}

int32_t TimedHoldUpdate(COURT_ACTOR* player, int32_t* d)
{
    Bhv_StopCpuControl(player);
    // Word 2 holds a length until the first update turns it into an end time; word 0 marks that as
    // done. A 1.2 s hold first updated at 50.0 ends after 51.2, however long it lay under other
    // behaviours before.
    if (d[0] == 0) {
        d[0] = 1;
        *F(d, 2) = Gameplay_GetTime() + *F(d, 2);
    }
    if (Gameplay_GetTime() > *F(d, 2)) return BHV_RESULT_POP;
    return Off_DecideAction(player, 0) != 0 ? BHV_RESULT_RERUN : 0;
}

}  // namespace

const BHV_STATE Bhv_LeaveLaneState = {LeaveLaneUpdate, nullptr, BHV_FLAG_PLAY_ACTION, &Bhv_LeaveLaneState};
const BHV_STATE Bhv_CrossHalfCourtState = {CrossHalfCourtUpdate, nullptr, 0, &Bhv_CrossHalfCourtState};
const BHV_STATE Bhv_TimedHoldState = {TimedHoldUpdate, [](COURT_ACTOR* a, int32_t*) { Bhv_StopCpuControl(a); }, 0,
                                      &Bhv_TimedHoldState};

// Acts when the lane count is below 1.3. It wipes the whole stack before pushing the walk out, so
// a caller that gets 1 must stop using its own frame and answer rerun.
int32_t Bhv_TryLeaveLane(COURT_ACTOR* player)
{
    if (player == nullptr || GameType_Is4OtherOr7Sub5() != 0) return 0;
    if (Game_GetSlotLaneCount(player) >= kLaneLeaveAt) return 0;
    Bhv_ClearAll(player);
    Bhv_StartLeaveLane(player);
    return 1;
}

void Bhv_StartLeaveLane(COURT_ACTOR* player)
{
    // Searches the whole stack, not just the top, so repeated calls never stack a second walk out.
    if (player != nullptr && Bhv_GetStack(player) != nullptr && FindState(player, &Bhv_LeaveLaneState) == nullptr)
        Bhv_Push(player, &Bhv_LeaveLaneState);
}

int32_t Bhv_IsLeavingLane(COURT_ACTOR* player) { return IsComputer(player) && FindState(player, &Bhv_LeaveLaneState) != nullptr ? 1 : 0; }

void Bhv_StartCrossHalfCourt(COURT_ACTOR* player)
{
    if (player != nullptr && Bhv_GetStack(player) != nullptr && FindState(player, &Bhv_CrossHalfCourtState) == nullptr)
        Bhv_Push(player, &Bhv_CrossHalfCourtState);
}

void Bhv_StartTimedHold(COURT_ACTOR* player, float seconds)
{
    // A hold anywhere on the stack wins: the new length is dropped and the old end time stands.
    if (player == nullptr || Bhv_GetStack(player) == nullptr || FindState(player, &Bhv_TimedHoldState) != nullptr) return;
    Bhv_StopCpuControl(player);
    BHV_FRAME* f = Bhv_Push(player, &Bhv_TimedHoldState);
    *F(f->data, 2) = seconds;
    f->data[0] = 0;
}

int32_t Bhv_IsInTimedHold(COURT_ACTOR* player) { return FindState(player, &Bhv_TimedHoldState) != nullptr ? 1 : 0; }

void Bhv_ActNow(COURT_ACTOR* owner)
{
    // Asked to act at once, he gives up the hold he is waiting out: his offence default decides now.
    BHV_FRAME* f = FindState(owner, &Bhv_TimedHoldState);
    if (f == nullptr) return;
    BHV_STACK* stack = Bhv_GetStack(owner);
    // FindState returns a pointer into this stack's frame array, so the difference is the frame's
    // index.
    Bhv_PopTo(owner, static_cast<int32_t>(f - stack->frames));
}

// Sends the holder 304.8 cm sideways, lets him wait 1.2 s and brings him back to where he stood.
void Bhv_ResetBallHandler(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return;
    const VECTOR4 p = Pos(player);
    const VECTOR4 b = Basket(player);
    float vx = b.x - p.x;
    float vz = b.z - p.z;
    const float len = std::hypot(vx, vz);
    // Standing exactly under the basket leaves a zero vector; skipping the division then keeps the
    // side point equal to his own position.
    if (len > 0.0f) {
        vx *= kResetSide / len;
        vz *= kResetSide / len;
    }
    float ox = 0.0f;
    float oz = 0.0f;
    // Turns the line to the basket by a quarter. The sign of x times z picks the side, so the
    // choice is the same at both ends after half a turn of the court.
    AI_TurnXZ(vx, vz, p.x * p.z > 0.0f ? -16384 : 16384, &ox, &oz);
    const VECTOR4 out{p.x + ox, 0.0f, p.z + oz, 1.0f};
    // Pushed in reverse: the last push is on top and runs first, so he goes out, holds, then
    // returns.
    Bhv_StartMoveToSpot(player, &p, 4, 0, SPOT_NEVER_SWITCH, 0);
    Bhv_StartTimedHold(player, kResetHold);
    Bhv_StartMoveToSpot(player, &out, 1, 0, SPOT_NEVER_SWITCH, 0);
}

void Bhv_BackAwayFromContact(COURT_ACTOR* player)
{
    // Aims at the basket behind him at full speed, whichever side the contact is on.
    const VECTOR4 own{0.0f, 0.0f, -static_cast<float>(Direction(player)) * offence::BASKET_Z_CM, 1.0f};
    SteerAt(player, &own, 1.0f);
}

// ---- Around the ball ----

namespace {

// Waits until the ball is in his hands, then attacks at once. One roll decides whether the drive
// is tried before or after the shot, so it gets just one try; a fake may come in between. If
// nothing starts, the team attack is ended.
int32_t ExpectPassUpdate(COURT_ACTOR* player, int32_t* d)
{
    (void)d;
    if (!IsLive()) return BHV_RESULT_POP;
    Bhv_StopCpuControl(player);
    if (!HoldsBall(player) || (MoveKind(player) == 0x0C && MoveLocked(player))) return 0;
    const int32_t first = Off_DriveFirstRoll(player);
    if (first != 0 && Off_TryDrive(player, OFF_DRIVE_LANE) != 0) return BHV_RESULT_RERUN;
    if (Ctrl_GetPossessionTimeLeft() > 1.7f && BasketDist(player) > 304.8f) {
        COURT_ACTOR* q = Ctrl_FindNearestOpponent(player, nullptr, 0);
        if (q != nullptr && Dist(q, player) < 274.32f && q->motion != nullptr) {
            const VECTOR4& v = q->motion->current.velocity;
            // A standing opponent has no direction of movement and is ruled out first; 8192 is 45
            // degrees, so he must be closing in fairly straight.
            const bool toward = (v.x != 0.0f || v.z != 0.0f) && AbsTurn(Math_Atan2ToAngle(v.x, v.z), AngleTo(Pos(q), Pos(player))) < 8192;
            if (toward && Draw(0.4f)) {
                // The rating is read as a percentage: 60 gives a 0.6 chance that a drive follows
                // the fake.
                const int32_t driveAfter = Draw(AI_TuneRating38(player) * 0.01f) ? 1 : 0;
                // This frame goes first, so that the fake takes its place instead of lying on top
                // of it.
                Bhv_Pop(player);
                Bhv_StartFake(player, driveAfter);
                return BHV_RESULT_RERUN;
            }
        }
    }
    if (Bhv_StartShot(player, 0, Play_GetSpotBonus(player)) != 0) return BHV_RESULT_RERUN;
    if (first == 0 && Off_TryDrive(player, OFF_DRIVE_LANE) != 0) return BHV_RESULT_RERUN;
    Bhv_EndTeamAttack(player);
    return BHV_RESULT_POP;
}

int32_t GoToBallUpdate(COURT_ACTOR* player, int32_t* d)
{
    (void)d;
    Bhv_StopCpuControl(player);
    COURT_ACTOR* h = Holder();
    // Ends when his own side has the ball or play stops; an opponent picking it up does not end
    // it.
    if ((h != nullptr && h->team == player->team) || !IsLive()) return BHV_RESULT_POP;
    VECTOR4 p{};
    Ball_SimulateGameBall(&p, 0.75f);
    Bhv_SteerToPoint(player, &p, 1.0f, 0.0f, 1);
    return 0;
}

int32_t ComeToBallUpdate(COURT_ACTOR* player, int32_t* d)
{
    COURT_ACTOR* holder = *A(d, 0);
    // Holds for one particular holder: any change of possession, or no holder at all, ends it, as
    // does the end time set at the start.
    if (Gameplay_GetTime() > *F(d, 1) || HoldsBall(player) || Holder() != holder || holder == nullptr) return BHV_RESULT_POP;
    const float s = static_cast<float>(Direction(player));
    // With the holder deep at his own end, he drops back towards that end until the holder is
    // further up court than he is.
    if (d[2] != 0) {
        if (Pos(holder).z * s > Pos(player).z * s) return BHV_RESULT_POP;
        const VECTOR4 back{0.0f, 0.0f, -s * 883.92f, 1.0f};
        SteerAt(player, &back, 0.85f);
        return 0;
    }
    const VECTOR4 ball = Pos(holder);
    Bhv_SteerToPoint(player, &ball, 1.0f, (player->flags & 0x10u) != 0 ? 365.76f : 182.88f, 1);
    return 0;
}

// Lowers its demands over time. Up to the deadline only a good pass within 335.28 cm counts, later
// one within 762; past the deadline come a timeout, then any eligible receiver, and finally giving
// up the search.
int32_t OutletPasserUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (!HoldsBall(player)) return BHV_RESULT_POP;
    const float deadline = *F(d, 0);
    const float now = Gameplay_GetTime();
    float value = 0.0f;
    COURT_ACTOR* best = BestReceiver(player, now < deadline ? kOutletNear : kOutletFar, &value);
    if (best != nullptr && value > AI_EvalCurve(&kOutletCurve, static_cast<float>(Rating(player, 9)))) {
        Bhv_PostPassAction(player, best, 0);
        return 0;
    }
    if (now <= deadline) return 0;
    TEAM_AI_RECORD* team = player->team;
    // Against a fouling opponent a timeout is preferred to a weak pass, provided one is left.
    if (team != nullptr && Strategy_IsFoulingMode(team->opponent) != 0 && HasTimeouts(team)) {
        Game_CallTimeout(team, 2, 0);
        return 0;
    }
    if (best != nullptr) {
        Bhv_PostPassAction(player, best, 0);
        return 0;
    }
    // Nobody near and no timeout: a holder who keeps looking would run out the shot clock, so
    // after a while longer he brings the ball up himself.
    if (now > deadline + kOutletGiveUp) {
        Bhv_EndTeamAttack(player);
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    return 0;
}

int32_t GetOpenForPassUpdate(COURT_ACTOR* player, int32_t* d)
{
    COURT_ACTOR* holder = Holder();
    if (!IsLive() || holder == nullptr || holder == player || holder->team != player->team) return BHV_RESULT_POP;
    VECTOR4* point = reinterpret_cast<VECTOR4*>(d + 4);
    const float now = Gameplay_GetTime();
    // Word 2 is the time until which the point holds, word 3 the bit of the direction last used
    // (-1 for none), and words 4 to 7 the point itself.
    bool keep = now <= *F(d, 2) && d[3] != -1;
    if (keep) {
        // Inside the loop the flag means that a teammate stands within 60.96 cm of the point; it
        // is flipped afterwards, so an occupied point is given up early.
        keep = false;
        for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr && !keep; t = NextOnTeam(t)) {
            if (t != player && FloorDist(Pos(t), *point) < 60.96f) keep = true;
        }
        keep = !keep;
    }
    if (!keep) {
        *F(d, 2) = now + 4.0f;
        if (player->control != nullptr) player->control->stateBits &= ~0x40u;
        const VECTOR4 origin = Pos(holder);
        const float s = static_cast<float>(Direction(player));
        int32_t bestBit = -1;
        float bestDist = HIGHEST;
        // Tries eight points 45 degrees apart on a circle of 243.84 cm round the holder and keeps
        // the one nearest to the player. The direction used last is skipped, so he moves on;
        // points near the lines or less than 60.96 past halfway are rejected.
        for (int32_t i = 0; i < 8; ++i) {
            if (d[3] != -1 && (d[3] & (1 << i)) != 0) continue;
            VECTOR4 v{};
            AI_VectorFromAngle(static_cast<ANGLE16>(-8192 * i), &v, 243.84f);
            const VECTOR4 q{origin.x + v.x, 0.0f, origin.z + v.z, 1.0f};
            if (std::fabs(q.x) > kCourtHalfWidth - 60.96f || std::fabs(q.z) > 1432.56f - 60.96f || q.z * s < 60.96f) continue;
            const float dist = FloorDist(q, Pos(player));
            if (dist < bestDist) {
                bestDist = dist;
                bestBit = i;
                *point = q;
            }
        }
        if (bestBit < 0) return BHV_RESULT_POP;
        // Stores only the newest direction, so the one before it is open again next time.
        d[3] = 1 << bestBit;
    }
    const float dist = FloorDist(Pos(player), *point);
    if (dist < 18.288f) return 0;
    float speed = 1.0f;
    if (dist < 152.4f) speed = Bhv_RampSpeed(player, player->control != nullptr ? player->control->desiredSpeed : 0.0f, 0.41f, 0.41f, 1.0f);
    Bhv_SteerToPoint(player, point, speed, 15.24f, 1);
    return 0;
}

}  // namespace

const BHV_STATE Bhv_ExpectPassState = {ExpectPassUpdate, nullptr, 0, &Bhv_ExpectPassState};
const BHV_STATE Bhv_GoToBallState = {GoToBallUpdate, nullptr, BHV_FLAG_MARK_GOAL, &Bhv_GoToBallState};
const BHV_STATE Bhv_ComeToBallState = {ComeToBallUpdate, nullptr, 0, &Bhv_ComeToBallState};
const BHV_STATE Bhv_OutletPasserState = {OutletPasserUpdate, nullptr, 0, &Bhv_OutletPasserState};
const BHV_STATE Bhv_GetOpenForPassState = {GetOpenForPassUpdate, nullptr, 0, &Bhv_GetOpenForPassState};

int32_t Bhv_StartExpectPass(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    Bhv_Push(player, &Bhv_ExpectPassState);
    return 1;
}

int32_t Bhv_TryJabFake(COURT_ACTOR* player)
{
    if (player == nullptr || !IsLive() || Ctrl_GetPossessionTimeLeft() <= 1.7f || DribbleEnded(player)) return 0;
    // Only a player whose default is on top may fake, because the pop below removes whatever is on
    // top.
    if (BasketDist(player) > 883.92f || !OnTop(player, &Bhv_OffenceDefaultState)) return 0;
    if (!Draw(AI_EvalCurve(&kJabCurve, AI_TuneRating38(player)))) return 0;
    Bhv_Pop(player);
    return Bhv_StartFake(player, 1);
}

void Bhv_StartGoToBall(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return;
    Bhv_StopCpuControl(player);
    Bhv_Push(player, &Bhv_GoToBallState);
}

int32_t Bhv_HasGoToBall(COURT_ACTOR* player) { return player != nullptr && FindState(player, &Bhv_GoToBallState) != nullptr ? 1 : 0; }

void Bhv_StartComeToBall(COURT_ACTOR* player, COURT_ACTOR* holder)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr || OnTop(player, &Bhv_ComeToBallState)) return;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_ComeToBallState);
    *A(f->data, 0) = holder;
    *F(f->data, 1) = Gameplay_GetTime() + 3.0f;
    // Chosen once, from where the holder stands now: attacking -z with the holder at z = 900 gives
    // -900, which is beyond -883.92, so the player drops back first.
    f->data[2] = holder != nullptr && Pos(holder).z * static_cast<float>(Direction(player)) <= -883.92f ? 1 : 0;
}

COURT_ACTOR* Bhv_FindComingToBall(TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* t = FirstOf(team); t != nullptr; t = NextOnTeam(t)) {
        if (OnTop(t, &Bhv_ComeToBallState)) return t;
    }
    return nullptr;
}

void Bhv_StartOutletPasser(COURT_ACTOR* player)
{
    if (player == nullptr || !IsLive() || Bhv_GetStack(player) == nullptr) return;
    Bhv_SetTeamInboundState(player);
    if (OnTop(player, &Bhv_OutletPasserState)) return;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_OutletPasserState);
    *F(f->data, 0) = Gameplay_GetTime() + 3.0f + 2.0f * Uniform();
}

int32_t Bhv_IsOutletPasser(COURT_ACTOR* player) { return OnTop(player, &Bhv_OutletPasserState) ? 1 : 0; }

void Bhv_StartGetOpenForPass(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr || OnTop(player, &Bhv_GetOpenForPassState)) return;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_GetOpenForPassState);
    f->data[1] = 0;
    *F(f->data, 2) = 0.0f;
    // No direction used and an end time of 0 make the first update pick a point.
    f->data[3] = -1;
}

int32_t Bhv_IsGettingOpenForPass(COURT_ACTOR* player) { return OnTop(player, &Bhv_GetOpenForPassState) ? 1 : 0; }

// ---- The special game type's set play ----

namespace {

struct SPOT_XZ {
    float x, z;
};
constexpr SPOT_XZ kDriveSpots[] = {{-298.0f, 762.0f}, {407.0f, 936.0f}, {175.0f, 892.0f}, {-450.0f, 1150.0f}};
constexpr SPOT_XZ kJumpShotSpots[] = {{4.0f, 500.0f}, {374.0f, 593.0f}, {-573.0f, 722.0f}, {706.0f, 1125.0f}, {-210.0f, 530.0f}};
constexpr SPOT_XZ kPostUpSpots[] = {{0.0f, 1150.0f}, {-128.0f, 1250.0f}, {151.0f, 1123.0f}};
constexpr float kPlanSpotGrow = 91.44f;
constexpr float kPostUpNear = 304.8f;

// Squaring widens the gap between strong and weak shares, while the floor of 0.05 keeps every plan
// possible: with scale 2, a share of 0.5 weighs 1 and a share of 0 still weighs 0.01.
float PlanWeight(float scale, float share)
{
    const float w = std::fmin(scale * std::fmax(share, 0.05f), 1.0f);
    return w * w;
}

template <int32_t N> VECTOR4 DrawSpot(COURT_ACTOR* player, const SPOT_XZ (&spots)[N])
{
    int32_t i = static_cast<int32_t>(Uniform() * static_cast<float>(N));
    // Guards against a draw of exactly 1, which would index one past the table; with four spots,
    // 0.6 gives index 2.
    if (i >= N) i = N - 1;
    // The tables face the basket at +z; the side attacking -z plays them turned.
    const float dir = static_cast<float>(Direction(player));
    return ClampToCourt(VECTOR4{spots[i].x * dir, 0.0f, spots[i].z * dir, 1.0f}, kPlanSpotGrow);
}

}  // namespace

int32_t Bhv_ChooseSpecialTypePlan(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return -1;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(player);
    const float three = record != nullptr ? AI_GetShotThreeChance(record) : 0.0f;
    const float d = PlanWeight(2.0f, static_cast<float>(Rating(player, 6)) / 99.0f - 0.5f);
    const float s = PlanWeight(1.8f, three / 99.0f);
    const float p = PlanWeight(2.0f, static_cast<float>(Rating(player, 13)) / 99.0f - 0.45f);
    // The post-up weight counts only within 304.8 cm of the basket. With all three weights at 1,
    // each plan gets a third there; further out, drive and jump shot share the whole range.
    const float f = s + d + (BasketDist(player) < kPostUpNear ? p : 0.0f);
    const float g = f < 0.01f ? 0.5f : d / f;
    const float h = f < 0.01f ? 0.15f : s / f;
    const float r = Uniform();
    int32_t plan = SPECIAL_PLAN_POST_UP;
    VECTOR4 spot{};
    if (r < g) {
        plan = SPECIAL_PLAN_DRIVE;
        Bhv_StartDribbleSequence(player, 0);
        spot = DrawSpot(player, kDriveSpots);
    } else if (r < g + h) {
        plan = SPECIAL_PLAN_JUMP_SHOT;
        Bhv_StartShot(player, 0, 1.0f);
        spot = DrawSpot(player, kJumpShotSpots);
    } else {
        Bhv_StartPostUp(player, nullptr);
        spot = DrawSpot(player, kPostUpSpots);
    }
    // Started after the plan's action, so it lies on top and he reaches the spot before acting.
    Bhv_StartMoveToSpot(player, &spot, 1, 0, SPOT_NEVER_SWITCH, 0);
    return plan;
}

void Bhv_StartSpecialTypeRole(COURT_ACTOR* player)
{
    if (player == nullptr || !IsLive()) return;
    if (Designated(player) != player) {
        Bhv_StartTakeBallBack(player);
        return;
    }
    // A plan under way leaves more than the bare default on the stack, so it is not drawn again
    // until it has finished.
    if (Bhv_IsOnlyOffenceDefault(player) != 0) Bhv_ChooseSpecialTypePlan(player);
}
