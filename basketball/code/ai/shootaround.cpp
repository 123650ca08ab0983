/*
 * Runs players through a practice shoot-around as frames on each actor's behaviour stack, with
 * every frame's working values kept in its own data words. A shooter without a ball fetches one,
 * walks or idles. Once he has one, he pushes a shot, a short hold and sometimes a gesture and a
 * walk, and these run before he gets control again. The rebounder collects balls from the team's
 * rack and hands them to teammates who have none. The push functions fill in a frame's data and
 * the update functions read it back, so both must agree on the word layout. The ball bits in an
 * actor's mask are shared between the pass behaviour and the partner it serves.
 */
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/movespot.h"

#include <cfloat>

#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/warmup.h"
#include "common/code/arena/stadium.h"
#include "common/code/camera/camera.h"

using namespace ceremony;

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kNearSq = 182089.953125f;  // 426.72 cm from the basket, squared
constexpr float kFarSq = 628024.5f;        // 792.48 cm
// Walks at or beyond this distance go at full speed, and sprint unless they are slow ones; nearer
// ones are slowed by Bhv_PracticeWalkSpeed.
constexpr float kPaceNear = 365.76f;
constexpr uint32_t kSprint = 0x1;
constexpr uint32_t kTurnButton = 0x40;
// Angles are in units of 65536 to the full turn, so 60 degrees is 65536 / 6, rounded to 10923.
constexpr int32_t kSixtyDegrees = 10923;
constexpr int32_t kThirtyDegrees = 5461;
// This leaves the low 25 bits for balls, which is why each shift by a ball index in this code is
// first checked to be 0 to 24.
constexpr uint32_t kKeepTopBits = 0xFE000000u;  // the mask's top 7 bits are not ball bits
constexpr int32_t kFetchTake = 4;
constexpr int32_t kFeedTake = 5;

// Word offsets into a frame's data, one group per behaviour. A VECTOR4 fills four words, so a
// target at 0 occupies 0 to 3 and the next value can start at 4 at the earliest. Groups reuse the
// same numbers because each belongs to a different frame.
enum : int32_t {
    SH_SPOT = 0,
    SH_FETCH = 5,
    WALK_TARGET = 0,
    WALK_FLAGS = 4,
    WALK_RADIUS = 5,
    ACT_TARGET = 0,
    ACT_DISTANCE = 4,
    ACT_CODE = 5,
    ACT_COUNTER = 6,
    ACT_WAIT = 7,
    PASS_BALL = 0,
    PASS_PARTNER = 1,
    HOLD_MAGNITUDE = 1,
    HOLD_DIRECTION = 2,
    HOLD_END = 3,
    FACE_STARTED = 0,
    PATH_VIA = 0,
    PATH_DETOUR = 4,
    PATH_INDEX = 8,
    PATH_REPLAN = 9,
    EMO_FLAG = 0,
    EMO_ARGS = 0,
};

// The state must be 0 to 31, as a shift outside that range is undefined; NearestLoose checks this
// before it calls.
constexpr uint32_t Bit(int32_t state) { return 1u << state; }
constexpr uint32_t kFetchStates = Bit(BALL_STATE_CONTACT) | Bit(BALL_STATE_REBOUND) | Bit(BALL_STATE_LOOSE) | Bit(BALL_STATE_DROPPED);
// The rebounder also goes after balls in the new state, which the fetcher leaves alone.
constexpr uint32_t kReboundStates = kFetchStates | Bit(BALL_STATE_NEW);

// Paced steering: stick speeds for team players and for anyone else, and the distance zones.
constexpr float kTeamSpeeds[5] = {0.41f, 0.25f, 0.635f, 0.55f, 1.0f};
constexpr float kOtherSpeeds[5] = {0.25f, 0.635f, 0.55f, 1.0f, 1.0f};
// Zones are read by Bhv_PracticeSteer: the first two are stopping radii, for an actor already
// moving and for a slower one, and the last two are the distances beyond which speeds[2] and
// speeds[4] apply. With these values anything beyond 10 cm is taken at full speed.
constexpr float kPathZones[4] = {0.0f, 0.0f, 0.0f, 10.0f};
constexpr float kFollowZones[4] = {30.0f, 60.0f, 150.0f, 300.0f};

// Multiplying x and z by this turns a point from the attacked-basket frame to the actor's own end,
// and turns it back again, as PlanPath does with the actor's position.
float Dir(const COURT_ACTOR* a) { return static_cast<float>(TeamDirection(a != nullptr ? a->team : nullptr)); }
VECTOR4 UnderBasket(const COURT_ACTOR* a) { return VECTOR4{0.0f, 0.0f, kBasketZ * Dir(a), 1.0f}; }
// A point given toward the attacked basket, turned to the actor's end.
VECTOR4 Toward(const COURT_ACTOR* a, float x, float z) { return VECTOR4{x * Dir(a), 0.0f, z * Dir(a), 1.0f}; }

// Any team other than the away record gets the home rack. Without a team the result is null, so
// the loops over the rack simply don't run.
WARMUP_RACK_NODE* TeamRack(const COURT_ACTOR* a)
{
    if (a == nullptr || a->team == nullptr) return nullptr;
    return a->team == TeamAI_GetAwayRecord() ? GameMode_GetAwayRack() : GameMode_GetHomeRack();
}

// Looks through the list of all balls, whereas Practice_HeldTeamBall accepts only balls from the
// team's own rack; the two can therefore differ for the same actor.
bool HoldsAnyBall(const COURT_ACTOR* a)
{
    if (a == nullptr) return false;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (b->holder == a) return true;
    return false;
}

bool CameraFocus(const COURT_ACTOR* a) { return a != nullptr && Camera_GetFocusActor() == a; }

// The nearest by its near-floor point of the first `take` rack balls in the states of the mask.
BALL_RECORD* NearestLoose(COURT_ACTOR* a, uint32_t stateMask, int32_t take)
{
    BALL_RECORD* best = nullptr;
    float bestD = FLT_MAX;
    int32_t n = 0;
    // A rack is a list the game mode owns; a bound on the walk keeps a looped list from hanging.
    int32_t guard = 0;
    // Only balls in a wanted state count toward the limit, in rack order. With a limit of 4, a
    // fifth matching ball is not considered even if it is the nearest.
    for (WARMUP_RACK_NODE* node = TeamRack(a); node != nullptr && n < take && guard < 64; node = node->next, ++guard) {
        BALL_RECORD* b = node->ball;
        if (b == nullptr || b->state < 0 || b->state > 31 || (stateMask & Bit(b->state)) == 0) continue;
        ++n;
        VECTOR4 p{};
        Ball_GetNearFloorPoint(b, &p);
        const float d = DistXZ(Pos(a), p);
        // The strict comparison keeps the earlier ball in the rack when two are equally far.
        if (d < bestD) {
            bestD = d;
            best = b;
        }
    }
    return best;
}

// Tells whether the shooter must walk to his spot before shooting. Any place on the court, not
// behind the basket line and 426.72 to 792.48 cm from the basket will do: at 600 cm the squared
// distance is 360000, between the two limits, so he stays. The camera's focus actor must also be
// within 304.8 cm of the spot itself, the same distance at which WalkToUpdate ends his walk.
bool MustMove(COURT_ACTOR* a, const VECTOR4& spot)
{
    const VECTOR4 me = Pos(a);
    if (Play_IsOnCourt(&me, 0.0f) == 0 || std::fabs(me.z) > kBasketZ) return true;
    const float dsq = Actor_GetDistSqToTargetBasket(a);
    if (dsq < kNearSq || dsq > kFarSq) return true;
    return CameraFocus(a) && DistXZ(me, spot) > 304.8f;
}

// The fetcher and the rebounder: after a loose rack ball, else wait near the basket or walk to a
// random point in front of it.
void FetchOrWait(COURT_ACTOR* a, uint32_t stateMask, float waitWithin, uint32_t walkFlags, int32_t take)
{
    if (BALL_RECORD* b = NearestLoose(a, stateMask, take)) {
        // If the chase doesn't start, the actor goes on to wait or walk like one who found no
        // ball.
        if (Bhv_StartChasingBall(a, b, CHASE_COMPETE) != 0) return;
    }
    if (DistXZ(Pos(a), UnderBasket(a)) <= waitWithin) {
        StopStick(a);
        return;
    }
    // The point lies on a half ring 60.96 to 304.8 cm from the basket. The sine is not negative
    // from 0 to 180 degrees, so subtracting it keeps the point on the court side. With both draws
    // at 0.5, r is 182.88 and the angle 90 degrees (16384 units), which gives x near 0 and z of
    // 1089.66 before the turn to the actor's end.
    const float r = 60.96f + 243.84f * Uniform();
    const float degrees = 180.0f * Uniform();
    const int32_t units = static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f));
    const float t = static_cast<float>(units) * (6.2831853f / 65536.0f);
    const VECTOR4 p{r * std::cos(t), 0.0f, (kBasketZ - r * std::sin(t)) * Dir(a), 1.0f};
    Bhv_PushPracticeWalkTo(a, &p, 30.48f, walkFlags);
}

void Mark(COURT_ACTOR* a)
{
    if (INTENT_TABLE* t = Intent_GetTable(a)) Intent_SetHeld(t);
}

// Reuses a frame of this state if the actor has one, so repeated requests don't pile up. The
// caller uses fresh to decide whether the data may be initialised or belongs to a behaviour
// already under way.
BHV_FRAME* FindOrPush(COURT_ACTOR* a, const BHV_STATE* s, bool* fresh)
{
    BHV_FRAME* f = FrameOn(a, s);
    *fresh = f == nullptr;
    return f != nullptr ? f : Bhv_Push(a, s);
}

PLAYER_GAME_RECORD* GameRecord(COURT_ACTOR* a) { return a != nullptr ? Actor_GetGamePlayer(a) : nullptr; }

// A five-knot curve {rating, value}, linear between, flat outside.
float Curve5(const float (*k)[2], float x)
{
    if (x <= k[0][0]) return k[0][1];
    for (int32_t i = 1; i < 5; ++i)
        if (x <= k[i][0]) return k[i - 1][1] + (k[i][1] - k[i - 1][1]) * (x - k[i - 1][0]) / (k[i][0] - k[i - 1][0]);
    return k[4][1];
}
constexpr float kCurveR5[5][2] = {{34, 0.0f}, {35, 0.1f}, {50, 0.2f}, {75, 0.33f}, {90, 0.5f}};
constexpr float kCurveR29[5][2] = {{5, 0.0f}, {10, 0.05f}, {25, 0.15f}, {50, 0.4f}, {90, 0.75f}};

// ---- updates ----

int32_t FetchUpdate(COURT_ACTOR* a, int32_t*)
{
    if (HoldsAnyBall(a)) return 1;
    FetchOrWait(a, kFetchStates, 152.4f, PRACTICE_WALK_END_HOLDING | PRACTICE_WALK_SLOW, kFetchTake);
    return 0;
}

int32_t RebounderUpdate(COURT_ACTOR* a, int32_t*)
{
    BALL_RECORD* held = Practice_HeldTeamBall(a);
    if (held == nullptr) {
        // FetchOrWait may push a chase or a walk. If the stack is no deeper afterwards, nothing
        // has taken over the movement, so the stick is released.
        const int32_t depth = a->behaviours->depth;
        FetchOrWait(a, kReboundStates, 350.52f, PRACTICE_WALK_END_HOLDING, kFetchTake);
        if (a->behaviours->depth <= depth) StopStick(a);
        return 0;
    }
    StopStick(a);
    COURT_ACTOR* pick[kFeedTake];
    int32_t n = 0;
    for (COURT_ACTOR* m = a->team != nullptr ? a->team->onCourt : nullptr; m != nullptr && n < kFeedTake; m = Actor_NextSameSide(m)) {
        // Leaves out the rebounder himself, anyone with a ball, other rebounders, those chasing a
        // ball and those already registered with the game mode, as the one picked below will be.
        if (m == a || HoldsAnyBall(m) || FrameOn(m, &Bhv_PracticeRebounder) != nullptr || GameMode_HasActor(m) != 0 ||
            Bhv_IsChasingBall(m) != 0)
            continue;
        pick[n++] = m;
    }
    if (n == 0) return 0;
    int32_t i = static_cast<int32_t>(Uniform() * static_cast<float>(n));
    // A draw of exactly 1 would index one past the last candidate: with n at 3 it gives 3, which
    // is brought back to 2.
    if (i >= n) i = n - 1;
    GameMode_AddActor(pick[i]);
    Bhv_PushHandBallTo(a, pick[i], held);
    return 0;
}

int32_t WalkToUpdate(COURT_ACTOR* a, int32_t* d)
{
    const uint32_t flags = static_cast<uint32_t>(d[WALK_FLAGS]);
    if ((flags & PRACTICE_WALK_END_HOLDING) != 0 && HoldsAnyBall(a)) return 3;
    const VECTOR4 target = V(d, WALK_TARGET);
    const float dist = DistXZ(Pos(a), target);
    if (CameraFocus(a) && dist < 304.8f) return 3;
    // A negative radius asks for the default of 30.48 cm.
    const float radius = F(d, WALK_RADIUS) < 0.0f ? 30.48f : F(d, WALK_RADIUS);
    if (dist < radius) {
        StopStick(a);
        return 1;
    }
    const float speed = Bhv_PracticeWalkSpeed(dist, flags);
    BHV_HEADING heading{AngleTo(Pos(a), target), speed};
    // Avoidance may bend the direction, but the stick below gets the speed worked out from the
    // distance, not the one in the heading.
    Bhv_SteerWithAvoidance(&heading, a, &target, speed, 0);
    CONTROL_RECORD* c = Control(a);
    if (c == nullptr) return 0;
    Ctrl_SetStick(c, heading.direction, speed);
    Emotion_EndIfAny(a);
    // A sprinting actor who must turn by more than 60 degrees drops the sprint first. The early
    // return matters, since the test below would set the bit again in the same update.
    if ((c->stateBits & kSprint) != 0 && AbsGap(Facing(a), heading.direction) > kSixtyDegrees) {
        c->stateBits &= ~kSprint;
        return 0;
    }
    if (dist >= kPaceNear && (flags & PRACTICE_WALK_SLOW) == 0)
        c->stateBits |= kSprint;
    else
        c->stateBits &= ~kSprint;
    return 0;
}

// The counter doubles as the phase: 0 means still walking, and reaching the distance sets it to 1.
// After that each update stands still and counts up, posting the action once the counter exceeds
// the wait. With a wait of 6 the first post comes on the sixth update after arrival, when the
// counter reaches 7; it is then repeated on each further update, as this function never ends the
// frame.
int32_t WalkThenActUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!HoldsAnyBall(a)) StopStick(a);
    const VECTOR4 target = V(d, ACT_TARGET);
    if (d[ACT_COUNTER] == 0) {
        BHV_HEADING heading{AngleTo(Pos(a), target), 1.0f};
        Bhv_SteerWithAvoidance(&heading, a, &target, 1.0f, 0);
        Stick(a, heading.direction, 1.0f);
        if (DistXZ(Pos(a), target) <= F(d, ACT_DISTANCE)) d[ACT_COUNTER] = 1;
        return 0;
    }
    StopStick(a);
    // Stops counting at the largest int32 value, as going past it would overflow.
    if (d[ACT_COUNTER] < 0x7FFFFFFF) ++d[ACT_COUNTER];
    if (d[ACT_COUNTER] > d[ACT_WAIT]) PostAction(a, d[ACT_CODE]);
    return 0;
}

int32_t PassToUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    BALL_RECORD* ball = reinterpret_cast<BALL_RECORD*>(static_cast<intptr_t>(d[PASS_BALL]));
    if (ball == nullptr) return 1;
    // The partner is stored by id and looked up on each update. Id 0 means the actor wants the
    // ball for himself, so the frame ends below as soon as anyone holds it.
    COURT_ACTOR* partner = d[PASS_PARTNER] != 0 ? Actor_FindById(d[PASS_PARTNER]) : nullptr;
    const uint32_t bit = Ball_GetIndex(ball) >= 0 && Ball_GetIndex(ball) < 25 ? 1u << Ball_GetIndex(ball) : 0u;
    if (ball->holder != nullptr) {
        if (ball->holder != a || partner == nullptr) return 1;
        // The partner can take the ball only if no other ball is marked for him. For ball 3 the
        // bit is 0x8: a ball mask of 0 or 0x8 passes, while 0x10 does not. The top seven bits are
        // ignored.
        if ((partner->ballMask & ~kKeepTopBits & ~bit) == 0) {
            if (!IsTeamPlayer(partner)) return 0;
            partner->ballMask |= bit;
            Bhv_PushReceiveHandOff(a, partner->id, ball);
            return 2;
        }
    }
    // A ball in flight from a pass is left alone, so the chase doesn't interfere with it.
    if (ball->state != BALL_STATE_PASSED) Bhv_StartChasingBall(a, ball, CHASE_TAKE_OVER);
    return 0;
}

// Takes back the bit that Bhv_PushPracticePassTo set on the actor. The bit given to the partner in
// PassToUpdate is not touched here.
void PassToExit(COURT_ACTOR* a, int32_t* d)
{
    BALL_RECORD* ball = reinterpret_cast<BALL_RECORD*>(static_cast<intptr_t>(d[PASS_BALL]));
    const int32_t i = ball != nullptr ? Ball_GetIndex(ball) : -1;
    if (a != nullptr && i >= 0 && i < 25) a->ballMask &= ~(1u << i);
}

// Keeps the direction and stick strength captured at the push until the end time, and ends early
// if the actor no longer holds a ball.
int32_t HoldUpdate(COURT_ACTOR* a, int32_t* d)
{
    BALL_RECORD* held = nullptr;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && held == nullptr; b = Ball_GetNext(b))
        if (b->holder == a) held = b;
    if (held == nullptr) return 3;
    if (Gameplay_GetTime() >= F(d, HOLD_END)) return 3;
    Stick(a, d[HOLD_DIRECTION], F(d, HOLD_MAGNITUDE));
    return 0;
}

// Works in two phases. Until the gesture has started, it turns the actor to within 30 degrees of
// the basket and then starts it; afterwards it waits for the emotion move to finish.
int32_t FaceBasketUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (d[FACE_STARTED] != 0) return Emotion_IsInEmotionMove(a) != 0 ? 0 : 1;
    const VECTOR4 basket = UnderBasket(a);
    const int32_t toBasket = AngleTo(Pos(a), basket);
    if (AbsGap(toBasket, Facing(a)) > kThirtyDegrees) {
        // Turned away: turn in place toward the basket first, else he would wait here for ever.
        TurnTo(a, toBasket);
        return 0;
    }
    StopStick(a);
    if (Emo_StartGestureToward(a, &basket, 0) == 0) return 1;  // no gesture to play: go on to the shot
    d[FACE_STARTED] = 1;
    return 0;
}

// Decides whether the actor needs the detour and via points before he follows his partner. Seen
// from the basket, the two practice spots bound a wedge. An actor inside it goes straight to
// following, as does anyone when a spot is unavailable; one outside it gets a detour.
void PlanPath(COURT_ACTOR* a, int32_t* d)
{
    VECTOR4 s0{}, s1{};
    const VECTOR4 centre{0.0f, 0.0f, kBasketZ, 1.0f};
    if (Stadium_GetPracticeSpot(0, &s0) == 0 || Stadium_GetPracticeSpot(1, &s1) == 0) {
        d[PATH_INDEX] = -1;
        return;
    }
    const int32_t c = AngleTo(centre, s0);
    const int32_t dd = AngleTo(centre, s1);
    const int32_t h = Gap(dd, c) / 2;
    VECTOR4 me = Pos(a);
    // The spots are compared at the positive-z end, so the actor's position is turned to that end
    // before his angle is taken.
    me.x *= Dir(a);
    me.z *= Dir(a);
    const int32_t e = AngleTo(centre, me);
    const int32_t hAbs = h < 0 ? -h : h;
    // c + h is the middle of the wedge and hAbs its half width. With spots at 10000 and 18000 the
    // middle is 14000 and the half width 4000: an actor at 15000 is 1000 off and inside, one at
    // 20000 is 6000 off and outside.
    if (hAbs < AbsGap(e, c + h)) {
        const VECTOR4 p0 = V(d, PATH_VIA);
        const VECTOR4 at = Pos(a);
        const float gx = p0.x - at.x, gz = p0.z - at.z;
        const float len = std::sqrt(gx * gx + gz * gz);
        const float s = len > 0.0f ? 213.36f / len : 0.0f;
        // The detour is the midpoint between actor and via point, moved 213.36 cm at right angles
        // to the line between them. From (0, 0) to (400, 0), s is 0.5334 and the detour is (200,
        // 213.36). When the two coincide s is 0, which avoids a division by zero.
        V(d, PATH_DETOUR) = VECTOR4{(at.x + p0.x) * 0.5f - gz * s, 0.0f, (at.z + p0.z) * 0.5f + gx * s, 1.0f};
    } else {
        d[PATH_INDEX] = -1;
    }
}

// The index counts down through the route: 1 steers to the detour, 0 to the via point, and -1
// follows the partner. The plan is made once, on the first update that gets past the recent-mark
// test, so it uses the actor's position at that moment.
int32_t PathUpdate(COURT_ACTOR* a, int32_t* d)
{
    // The button is set again at the end only if the actor is standing, so it must not carry over
    // into an update in which he moves.
    ClearButtons(a, kTurnButton);
    if (a->moveState != nullptr && Mvs_GetRecentMark(a->moveState) != 0) return 0;
    if (d[PATH_REPLAN] != 0) {
        d[PATH_REPLAN] = 0;
        if (d[PATH_INDEX] >= 0) PlanPath(a, d);
    }
    if (d[PATH_INDEX] >= 0) {
        const int32_t i = d[PATH_INDEX] > 1 ? 1 : d[PATH_INDEX];
        const VECTOR4 p = V(d, i == 0 ? PATH_VIA : PATH_DETOUR);
        if (DistXZ(Pos(a), p) < 182.88f) {
            --d[PATH_INDEX];
            return 0;
        }
        Bhv_PracticeSteer(a, &p, kPathZones);
        return 0;
    }
    COURT_ACTOR* partner = reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(GameMode_CallBehaviourHook1()));
    const CONTROL_RECORD* c = Control(a);
    const float magnitude = c != nullptr ? c->desiredSpeed : 0.0f;
    // Two thresholds keep him from stopping and starting at the boundary. At 85 cm an actor
    // already moving keeps following, while a standing one stays where he is.
    const float near = magnitude >= 0.4f ? 79.248f : 91.44f;
    VECTOR4 point{};
    if (partner != nullptr && DistXZ(Pos(a), Pos(partner)) > near &&
        GameMode_CallBehaviourHook2(reinterpret_cast<intptr_t>(&point), reinterpret_cast<intptr_t>(a), 0) != 0)
        Bhv_PracticeSteer(a, &point, kFollowZones);
    if (Control(a) != nullptr && Control(a)->desiredSpeed <= 0.0f) {
        // The tiny stick value supplies a direction rather than real movement: with the turn
        // button it lets a standing actor face the basket.
        Stick(a, AngleTo(Pos(a), UnderBasket(a)), 0.01f);
        SetButtons(a, kTurnButton);
    }
    return 0;
}

// The flag set at the push selects argument 2 for the first idle only; it is then cleared, so
// later restarts pass 0. Like the other two emotion updates, this one always returns 0 and
// restarts its animation whenever it isn't playing.
int32_t EmotionAUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (Emotion_IsInWaitingIdle(a) != 0) return 0;
    const int32_t arg = d[EMO_FLAG] != 0 ? 2 : 0;
    d[EMO_FLAG] = 0;
    WaitingIdle_Begin(a, arg);
    return 0;
}

int32_t EmotionBUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (Emotion_IsInScriptedIdle(a) == 0) ScriptedIdle_Begin(a, d[EMO_ARGS], d[EMO_ARGS + 1], d[EMO_ARGS + 2]);
    return 0;
}

int32_t EmotionCUpdate(COURT_ACTOR* a, int32_t*)
{
    StopStick(a);
    if (Emotion_IsInGenericCelebration(a) == 0) GenericCelebration_Begin(a);
    return 0;
}

}  // namespace

// The base of the shooting loop: it always returns 0, so it plans the next round each time the
// frames it pushed are done. Without a team ball, the fetch flag decides whether he goes for one
// himself; otherwise he walks back or idles, and a rebounder can hand him one.
int32_t Bhv_ShootAroundShooterUpdate(COURT_ACTOR* a, int32_t* d)
{
    SetActivity(a, 7);
    const VECTOR4 spot = V(d, SH_SPOT);
    const bool move = MustMove(a, spot);
    if (HoldsAnyBall(a) && Mvs_IsDribbleFresh(a)) Mvs_EndDribble(a, __func__, __LINE__);
    StopStick(a);
    if (Practice_HeldTeamBall(a) == nullptr) {
        if (d[SH_FETCH] != 0) {
            Bhv_PushPracticeFetchBall(a);
        } else if (move) {
            Bhv_PushPracticeWalkTo(a, &spot, 60.96f, PRACTICE_WALK_SLOW);
        } else {
            Emotion_PlayIdle(a, 1.0f);
        }
        return 0;
    }
    // Pushed so that they run top first: the walk, the gesture, the hold, and last the shot.
    Bhv_PushPracticeShot(a);
    // The hold lasts up to 2 seconds, and about one round in five adds the gesture toward the
    // basket.
    Bhv_PushPracticeHold(a, 2.0f * Uniform());
    if (Uniform() < 0.2f) Bhv_PushPracticeFaceBasket(a);
    if (move) Bhv_PushPracticeWalkTo(a, &spot, 60.96f, PRACTICE_WALK_SLOW);
    return 0;
}

// Each entry names its update, its exit function and, last, its own address. Only the pass state
// has an exit, because it marks a ball on the actor that has to be unmarked.
const BHV_STATE Bhv_ShootAroundShooter = {Bhv_ShootAroundShooterUpdate, nullptr, 0, &Bhv_ShootAroundShooter};
const BHV_STATE Bhv_PracticeFetchBall = {FetchUpdate, nullptr, 0, &Bhv_PracticeFetchBall};
const BHV_STATE Bhv_PracticeRebounder = {RebounderUpdate, nullptr, 0, &Bhv_PracticeRebounder};
const BHV_STATE Bhv_PracticeWalkTo = {WalkToUpdate, nullptr, 0, &Bhv_PracticeWalkTo};
const BHV_STATE Bhv_PracticeWalkThenAct = {WalkThenActUpdate, nullptr, 0, &Bhv_PracticeWalkThenAct};
const BHV_STATE Bhv_PracticePassTo = {PassToUpdate, PassToExit, 0, &Bhv_PracticePassTo};
const BHV_STATE Bhv_PracticeHold = {HoldUpdate, nullptr, 0, &Bhv_PracticeHold};
const BHV_STATE Bhv_PracticeFaceBasket = {FaceBasketUpdate, nullptr, 0, &Bhv_PracticeFaceBasket};
const BHV_STATE Bhv_PracticePath = {PathUpdate, nullptr, 0, &Bhv_PracticePath};
const BHV_STATE Bhv_PracticeEmotionA = {EmotionAUpdate, nullptr, 0, &Bhv_PracticeEmotionA};
const BHV_STATE Bhv_PracticeEmotionB = {EmotionBUpdate, nullptr, 0, &Bhv_PracticeEmotionB};
const BHV_STATE Bhv_PracticeEmotionC = {EmotionCUpdate, nullptr, 0, &Bhv_PracticeEmotionC};

BALL_RECORD* Practice_HeldTeamBall(COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    int32_t guard = 0;
    for (WARMUP_RACK_NODE* node = TeamRack(actor); node != nullptr && guard < 64; node = node->next, ++guard)
        if (node->ball != nullptr && node->ball->holder == actor) return node->ball;
    return nullptr;
}

void Practice_ClearBallBits(COURT_ACTOR* actor)
{
    if (actor != nullptr) actor->ballMask &= kKeepTopBits;
}

void Practice_SetBallBit(COURT_ACTOR* actor, const BALL_RECORD* ball)
{
    const int32_t i = ball != nullptr ? Ball_GetIndex(ball) : -1;
    if (actor != nullptr && i >= 0 && i < 25) actor->ballMask |= 1u << i;
}

// Below 365.76 cm the speed falls evenly from 0.7 to 0.4: at 182.88 cm it is 0.4 + 0.3 * 0.5 =
// 0.55. At 365.76 cm and beyond it jumps to 1. The slow flag overrides the distance altogether.
float Bhv_PracticeWalkSpeed(float d, uint32_t flags)
{
    if ((flags & PRACTICE_WALK_SLOW) != 0) return 0.41f;
    if (!(d < kPaceNear)) return 1.0f;
    return Math_ClampFloat(0.4f + 0.3f * (1.0f - (kPaceNear - d) / kPaceNear), 0.0f, 1.0f);
}

int32_t Bhv_PracticeSteer(COURT_ACTOR* actor, const VECTOR4* point, const float* zones)
{
    if (actor == nullptr || point == nullptr || zones == nullptr) return 0;
    const float* speeds = IsTeamPlayer(actor) ? kTeamSpeeds : kOtherSpeeds;
    const float s = speeds[0];
    const CONTROL_RECORD* c = Control(actor);
    const float current = c != nullptr ? c->desiredSpeed : 0.0f;
    // A slower or standing actor gets the wider radius, so a small drift of the point doesn't set
    // him off. With kFollowZones he stays put inside 60 cm, but once moving he continues to 30 cm.
    const float radius = s > current ? zones[1] : zones[0];
    if (Bhv_SteerToPoint(actor, point, s, radius, 1) == 3) return 3;
    const float d = DistXZ(Pos(actor), *point);
    // Steering has been given the base speed; distance then raises it. With kFollowZones a team
    // player goes at 0.635 from 200 cm and 1.0 from 400 cm, and keeps what steering set at 100 cm.
    if (CONTROL_RECORD* w = Control(actor)) {
        if (d > zones[3]) w->desiredSpeed = speeds[4];
        else if (d > zones[2]) w->desiredSpeed = speeds[2];
    }
    return 0;
}

void Bhv_PushShootAroundShooter(COURT_ACTOR* actor, const VECTOR4* spot, int32_t fetch)
{
    if (actor == nullptr || spot == nullptr || Bhv_GetStack(actor) == nullptr) return;
    bool fresh = false;
    // Calling this again for a shooter moves his spot and changes his fetch flag without adding a
    // second frame.
    BHV_FRAME* f = FindOrPush(actor, &Bhv_ShootAroundShooter, &fresh);
    V(f->data, SH_SPOT) = VECTOR4{spot->x, 0.0f, spot->z, 1.0f};
    f->data[SH_FETCH] = fetch;
}

void Bhv_PushPracticeFetchBall(COURT_ACTOR* actor)
{
    if (actor != nullptr && Bhv_GetStack(actor) != nullptr && FrameOn(actor, &Bhv_PracticeFetchBall) == nullptr)
        Bhv_Push(actor, &Bhv_PracticeFetchBall);
}

void Bhv_PushPracticeRebounder(COURT_ACTOR* actor)
{
    if (actor != nullptr && Bhv_GetStack(actor) != nullptr && FrameOn(actor, &Bhv_PracticeRebounder) == nullptr)
        Bhv_Push(actor, &Bhv_PracticeRebounder);
}

void Bhv_PushPracticeWalkTo(COURT_ACTOR* actor, const VECTOR4* point, float radius, uint32_t flags)
{
    if (actor == nullptr || point == nullptr || Bhv_GetStack(actor) == nullptr) return;
    // Always adds a new frame, so walks can stack, and each has its own target, radius and flags.
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_PracticeWalkTo);
    V(f->data, WALK_TARGET) = VECTOR4{point->x, 0.0f, point->z, 1.0f};
    f->data[WALK_FLAGS] = static_cast<int32_t>(flags);
    F(f->data, WALK_RADIUS) = radius;
}

// Chooses a move from the player's ratings. The larger of the two curve values is the chance of a
// special move, and their ratio splits it between an attack and a shot from a set spot. With a at
// 0.2 and b at 0.4, 40 percent of draws are special and a third of those are attacks. Otherwise a
// rating above 75 gives a one in four chance of code 24. Everything else, including an actor
// without a game record, uses code 22 at 441.96 cm from the basket.
void Bhv_PushPracticeMove(COURT_ACTOR* actor)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    PLAYER_GAME_RECORD* r = GameRecord(actor);
    const float a = r != nullptr ? Curve5(kCurveR5, static_cast<float>(AI_GetRating05(r))) : 0.0f;
    const float b = r != nullptr ? Curve5(kCurveR29, static_cast<float>(AI_GetRating29(r))) : 0.0f;
    VECTOR4 target = UnderBasket(actor);
    float distance = 441.96f;
    int32_t code = 22, wait = 0;
    if (Uniform() < (a > b ? a : b)) {
        if (a + b > 0.0f && Uniform() < a / (a + b)) {
            distance = CoinBit() != 0 ? 411.48f : 304.8f;
            static constexpr int32_t kAttacks[5] = {31, 27, 28, 29, 30};
            int32_t i = static_cast<int32_t>(Uniform() * 5.0f);
            code = kAttacks[i > 4 ? 4 : i];
        } else {
            static constexpr float kSpots[3][2] = {{-660.0f, 1250.0f}, {-575.0f, 950.0f}, {-300.0f, 650.0f}};
            int32_t i = static_cast<int32_t>(Uniform() * 3.0f);
            if (i > 2) i = 2;
            target = Toward(actor, kSpots[i][0], kSpots[i][1]);
            distance = 91.44f;
            code = HOLDER_CODE_SHOOT;
            wait = 6;
        }
    } else if (r != nullptr && AI_GetRating04(r) > 75 && Uniform() < 0.25f) {
        target = Toward(actor, -220.0f, 1350.0f);
        distance = 121.92f;
        code = 24;
    }
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_PracticeWalkThenAct);
    V(f->data, ACT_TARGET) = target;
    F(f->data, ACT_DISTANCE) = distance;
    f->data[ACT_CODE] = code;
    f->data[ACT_COUNTER] = 0;
    f->data[ACT_WAIT] = wait;
}

void Bhv_PushPracticePassTo(COURT_ACTOR* actor, COURT_ACTOR* partner, BALL_RECORD* ball)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_PracticePassTo);
    f->data[PASS_BALL] = static_cast<int32_t>(reinterpret_cast<intptr_t>(ball));
    // Another actor with the same roster player counts as the actor himself, so he is not given a
    // pass to his own double.
    const bool self = partner == nullptr || partner == actor ||
                      (Actor_GetRosterPlayer(partner) != nullptr && Actor_GetRosterPlayer(partner) == Actor_GetRosterPlayer(actor));
    f->data[PASS_PARTNER] = self ? 0 : partner->id;
    // Clearing comes first so that this ball is the only one marked for the actor; the other way
    // round would wipe the new bit.
    Practice_ClearBallBits(actor);
    Practice_SetBallBit(actor, ball);
}

void Bhv_PushPracticeHold(COURT_ACTOR* actor, float seconds)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    float m = 0.0f;
    CONTROL_RECORD* c = Control(actor);
    const BHV_STACK* stack = actor->behaviours;
    // Only a computer player whose move isn't locked carries his current stick strength into the
    // hold. A mark less than 0.2 s old, the clip attribute, camera focus or a missing control
    // record makes him stand still, and the strength is capped at 0.635.
    if (IsComputer(actor) && !MoveLocked(actor) && stack->output != nullptr) {
        m = stack->output->magnitude;
        const bool recent = actor->moveState != nullptr && Gameplay_GetTime() - actor->moveState->recentMarkTime < 0.2f;
        if (recent || (actor->instance != nullptr && (actor->instance->clipAttribute & 0x10u) != 0)) m = 0.0f;
    }
    if (CameraFocus(actor) || c == nullptr) m = 0.0f;
    if (m > 0.635f) m = 0.635f;
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_PracticeHold);
    F(f->data, HOLD_MAGNITUDE) = m;
    f->data[HOLD_DIRECTION] = Facing(actor);
    F(f->data, HOLD_END) = Gameplay_GetTime() + seconds;
    if (actor->moveState != nullptr) actor->moveState->desiredFacing = Facing(actor);
}

void Bhv_PushPracticeFaceBasket(COURT_ACTOR* actor)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr || !HoldsAnyBall(actor)) return;
    bool fresh = false;
    BHV_FRAME* f = FindOrPush(actor, &Bhv_PracticeFaceBasket, &fresh);
    // A gesture already started keeps its flag, so a second request doesn't start it over.
    if (fresh) f->data[FACE_STARTED] = 0;
}

void Bhv_PushPracticePath(COURT_ACTOR* actor, int32_t pathFlag)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_PracticePath);
    f->data[PATH_REPLAN] = 1;
    if (pathFlag != 0) {
        f->data[PATH_INDEX] = 1;
        V(f->data, PATH_VIA) = Toward(actor, 750.0f, 1000.0f);
        // Gives the detour a valid point until PlanPath replaces it or drops the route on a later
        // update.
        V(f->data, PATH_DETOUR) = V(f->data, PATH_VIA);
    } else {
        f->data[PATH_INDEX] = -1;
    }
}

void Bhv_PushPracticeShot(COURT_ACTOR* actor)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr || !HoldsAnyBall(actor)) return;
    // A pass request's argument left over would break into the shooting move.
    if (actor->control != nullptr) actor->control->commandArgument = 0;
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_ShotState);
    int32_t* d = f->data;
    d[SHOT_WORD_CODE] = HOLDER_CODE_SHOOT;
    d[SHOT_WORD_CLOSE] = 0;
    d[SHOT_WORD_HESITATE] = 1;
    d[SHOT_WORD_LATE_RELEASE] = 0;
    d[SHOT_WORD_PASS_TEST] = 0;
    d[SHOT_WORD_PASS_OUT] = 0;
    F(d, SHOT_WORD_PASS_LANE) = 0.0f;
    F(d, SHOT_WORD_LATE_LEVEL) = 0.0f;
    d[SHOT_WORD_FADE] = 0;
    d[SHOT_WORD_NO_PASS_OUT] = 1;
    F(d, SHOT_WORD_PUSHED) = Gameplay_GetTime();
    // Records whether a shooting move was already running at the push, so it can be told apart
    // from one begun afterwards.
    d[SHOT_WORD_STARTED] = Mvs_IsShooting(actor) != 0 ? SHOT_STARTED_BEFORE : 0;
    StopStick(actor);
    Mark(actor);
}

void Bhv_PushPracticeEmotionA(COURT_ACTOR* actor)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    bool fresh = false;
    BHV_FRAME* f = FindOrPush(actor, &Bhv_PracticeEmotionA, &fresh);
    if (fresh) f->data[EMO_FLAG] = 1;
}

void Bhv_PushPracticeEmotionB(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    bool fresh = false;
    BHV_FRAME* f = FindOrPush(actor, &Bhv_PracticeEmotionB, &fresh);
    // While the frame exists, new arguments are ignored and the idle keeps restarting with the
    // first three.
    if (!fresh) return;
    f->data[EMO_ARGS] = a;
    f->data[EMO_ARGS + 1] = b;
    f->data[EMO_ARGS + 2] = c;
}

void Bhv_PushPracticeEmotionC(COURT_ACTOR* actor)
{
    if (actor == nullptr || Bhv_GetStack(actor) == nullptr) return;
    bool fresh = false;
    FindOrPush(actor, &Bhv_PracticeEmotionC, &fresh);
}
