/*
 * Drives the shootout's players and balls through behaviour states: away players wait, walk to a
 * rack, shoot or idle, while home players collect the shot balls and toss them into the cart.
 * ShootoutActor_RunAction is the way in: an action clears the player's behaviours, pushes a state
 * with fresh frame words and leaves the rest to that state's update. The shooter's update opens a
 * shot ball to the support players through their ballMask, the rebounder passes it to the feeder,
 * and the feeder's toss closes it again. Mood, column and last reaction live in a table by team
 * number, apart from the frames. ShootoutActors_Setup fills that table before the first wait
 * action.
 */
#include "hpl/code/gamemodes/shootoutactors.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "core/maths.h"
#include "core/random.h"
#include "hpl/code/gamemodes/shootout.h"
#include "basketball/code/ai/streetspecial.h"

namespace {

// Bit of control->flags that HoldInput sets on waiting and support players. ShootUpdate takes it
// off a user's shooter once he holds the ball, and SupportExit takes it off a support player.
constexpr uint32_t kHoldFlag = 0x80000u;
constexpr float kBasketZ = 1272.54f;
constexpr int32_t kRecords = 16;
constexpr int32_t kFeederNumber = 4;
constexpr int32_t kCatchKind = 0x0C;    // the move kinds the feeder waits out: a catch
constexpr int32_t kTossKind = 0x38;     // and the turn-and-toss
constexpr float kTossHeight = 45.72f;  // the toss's aim above the cart's floor, cm

// Frame words of the states.
enum : int32_t {
    // The words are untyped int32 storage that each state reads in its own way, so they must go
    // through Word and SetWord. Times are compared with Gameplay_GetTime.
    W_NEXT_TIME = 0,   // float bits: the next reaction or idle time, -1 none
    W_TARGET_X = 1,    // float bits
    W_TARGET_Z = 2,    // float bits
    W_SHOT_TIME = 3,   // float bits: the computer's shot or pick-up time, -1 none
};

// Kept outside the behaviour frames so that Bhv_ClearAll leaves it alone. SetMood keeps mood
// within 0 to 2; lastReaction is -1 until a reaction has been recorded.
struct SHOOTER_RECORD {
    int32_t mood;
    int32_t column;
    int32_t lastReaction;
};
SHOOTER_RECORD g_records[kRecords];

int32_t Number(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(a)) : 0; }
// Numbers outside 0 to 15 give null; the setters then do nothing and the getters return their
// defaults.
SHOOTER_RECORD* RecordOf(const COURT_ACTOR* a)
{
    const int32_t n = Number(a);
    return n >= 0 && n < kRecords ? &g_records[n] : nullptr;
}
COURT_ACTOR* NextInList(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }
// Copies the bits rather than casting the pointer, which would break the aliasing rules; 1.0f is
// stored as 0x3F800000.
float Word(const int32_t* d, int32_t i) { float f; __builtin_memcpy(&f, &d[i], 4); return f; }
void SetWord(int32_t* d, int32_t i, float f) { __builtin_memcpy(&d[i], &f, 4); }
// Linear between the ends: lo 5, hi 20 and a draw of 0.5 give 12.5.
float RandomIn(float lo, float hi) { return lo + (hi - lo) * Rand_GlobalNextFloat(); }

void ClearStick(COURT_ACTOR* a)
{
    if (a->control == nullptr) return;
    a->control->desiredSpeed = 0.0f;
    a->control->desiredHeading = 0;
}

void HoldInput(COURT_ACTOR* a)
{
    if (a->control == nullptr) return;
    a->control->flags |= kHoldFlag;
    ClearStick(a);
}

// Only records the row for ShootoutActor_GetLastReaction; no move is started here.
void React(COURT_ACTOR* a, int32_t row)
{
    if (SHOOTER_RECORD* r = RecordOf(a)) r->lastReaction = row;
}

// Measured on the floor: height is ignored, so a ball in the air counts as near when it is above
// the player.
float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}

// The x difference is negated and z comes second, so a target straight along +z has heading 0.
// From a spot at x 0 in front of the basket the arguments are 0 and a positive number.
ANGLE16 HeadingTo(const VECTOR4& from, const VECTOR4& to)
{
    return Math_Atan2ToAngle(-(to.x - from.x), to.z - from.z);
}

void PlaceAt(COURT_ACTOR* a, const VECTOR4& spot, ANGLE16 facing)
{
    if (a->motion == nullptr) return;
    Motion_PlaceActor(a, 1, spot.x, spot.z);
    PlayerMotion_SetFacingHeading(a, facing);
}

// ---- States ----

int32_t WaitUpdate(COURT_ACTOR* a, int32_t* d)
{
    ClearStick(a);
    if (Gameplay_GetTime() >= Word(d, W_NEXT_TIME)) {
        SetWord(d, W_NEXT_TIME, Gameplay_GetTime() + RandomIn(5.0f, 20.0f));
        if (Rand_GlobalNextFloat() < 0.8f) React(a, 0);
    }
    return 0;
}

// The steering result is ignored, so arriving does not end the walk by itself; he stays in this
// state until another action replaces it.
int32_t WalkUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 target = {Word(d, W_TARGET_X), 0.0f, Word(d, W_TARGET_Z), 1.0f};
    Bhv_SteerToPoint(a, &target, 0.5f, 60.96f, 0);
    return 0;
}

void WalkExit(COURT_ACTOR* a, int32_t*)
{
    if (a->control != nullptr) a->control->mode = 0;
}

VECTOR4 SpotOf(const int32_t* d) { return VECTOR4{Word(d, W_TARGET_X), 0.0f, Word(d, W_TARGET_Z), 1.0f}; }

BALL_RECORD* HeldBall(const COURT_ACTOR* a)
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (b->holder == a) return b;
    return nullptr;
}

// Ball 5 gives 0x20. A null ball or an index outside 0 to 31 gives 0, which avoids an undefined
// shift and makes the mask changes built on it do nothing.
uint32_t BallBit(const BALL_RECORD* b) { return b != nullptr && b->index >= 0 && b->index < 32 ? 1u << b->index : 0u; }

// A shot ball may be held by every support player until the feeder has tossed it back.
void LetSupportHold(const BALL_RECORD* ball, bool allowed)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    for (COURT_ACTOR* p = home != nullptr ? home->onCourt : nullptr; p != nullptr; p = NextInList(p))
        p->ballMask = allowed ? p->ballMask | BallBit(ball) : p->ballMask & ~BallBit(ball);
}

// Loose, bouncing or rolling: a ball the rebounder goes after.
bool Chaseable(const BALL_RECORD* b)
{
    switch (b->state) {
    case BALL_STATE_NEW:
    case BALL_STATE_CONTACT:
    case BALL_STATE_REBOUND:
    case BALL_STATE_LOOSE:
    case BALL_STATE_DROPPED: return true;
    default: return false;
    }
}

// Looks at the whole ball list, whoever passed, and counts a knocked pass as still under way.
bool AnyPassInFlight()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (b->state == BALL_STATE_PASSED || b->state == BALL_STATE_KNOCKED) return true;
    return false;
}

COURT_ACTOR* Feeder() { return TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), kFeederNumber); }

// Within the stop distance no steering is asked for, so a player already at his spot is left
// standing.
void ReturnTo(COURT_ACTOR* a, const VECTOR4& spot, float speed, float stop)
{
    if (Distance(Position(a), spot) > stop) Bhv_SteerToPoint(a, &spot, speed, stop, 0);
}

// Runs in order each frame: reach the current ball, wait for the shooting stage, pick the ball up,
// then shoot. W_SHOT_TIME serves both the pick-up and the computer's shot: below 0 it is armed
// 0.02 to 0.08 seconds ahead, and when due it goes back to -1 before acting, so the next step arms
// its own delay. Armed at 10.00 with a draw of 0.05, it acts on the first frame at or after 10.05.
int32_t ShootUpdate(COURT_ACTOR* a, int32_t* d)
{
    ClearStick(a);
    BALL_RECORD* ball = ThreePtShootout_GetBall();
    if (ball == nullptr) return 0;
    // Repeated each frame so that the other-rack flags follow the current ball when it moves on to
    // the next rack.
    ShootoutBalls_SelectRack(ThreePtShootout_GetBallRack(ball));
    VECTOR4 lies;
    Ball_GetPosition(ball, &lies);
    const VECTOR4 at = Position(a);
    // Before the shooting stage he goes at 0.41 instead of 1.0 and stops at the ball without
    // touching it.
    const int32_t shooting = ThreePtShootout_GetStage() == SHOOTOUT_STAGE_SHOOTING;
    // He walks to the ball, not to the rack's spot: a corner rack stands between the spot and a
    // shooter coming from the wing, and would hold him off it for the rest of his minute. A big
    // man's steering stops him short; where it stops him he is at the ball.
    if (Distance(at, lies) > 45.72f &&
        Bhv_SteerToPoint(a, &lies, shooting ? 1.0f : 0.41f, 30.48f, 0) != BHV_STEER_ARRIVED)
        return 0;
    if (!shooting) return 0;
    // Assigned, not added: the shooter's mask names the current ball alone, so balls from earlier
    // shots drop out of it.
    a->ballMask = 1u << (static_cast<uint32_t>(ball->index) & 31u);
    const float due = Word(d, W_SHOT_TIME);
    if (!Ball_IsHeldBy(ball, a)) {
        if (Ball_IsHeld(ball)) return 0;
        if (due < 0.0f) {
            SetWord(d, W_SHOT_TIME, Gameplay_GetTime() + RandomIn(0.02f, 0.08f));
        } else if (Gameplay_GetTime() >= due) {
            SetWord(d, W_SHOT_TIME, -1.0f);
            // When no grab move can be started the ball is put straight into his hands, so the
            // round cannot stall at the rack.
            if (!Mvs_StartBallGrab(a, ball, 1)) Ball_AttachToPlayer(ball, a);
        }
        return 0;
    }
    // Opened while the ball is still in his hands. That is harmless because ReboundUpdate skips a
    // ball with a holder, and it means the rebounder can go after it as soon as it is loose.
    LetSupportHold(ball, true);
    // A user's shooter gets his input back here and decides the shot himself; the timed shot below
    // is for the computer.
    if (a->control != nullptr && a->control->controllerIndex >= 0) {
        a->control->flags &= ~kHoldFlag;
        return 0;
    }
    if (due < 0.0f) {
        SetWord(d, W_SHOT_TIME, Gameplay_GetTime() + RandomIn(0.02f, 0.08f));
    } else if (Gameplay_GetTime() >= due) {
        SetWord(d, W_SHOT_TIME, -1.0f);
        const VECTOR4 basket = {0.0f, 0.0f, kBasketZ, 1.0f};
        PlayerMotion_SetFacingHeading(a, HeadingTo(at, basket));
        // Every ball goes up: the offence's weighing of a shot would keep a three-point try in
        // his hands for the whole minute.
        Bhv_PushPracticeShot(a);
    }
    return 0;
}

void ShootExit(COURT_ACTOR* a, int32_t*)
{
    if (a->control != nullptr) a->control->flags &= ~0x40u;
}

// The rebounder collects the shot balls of his mask and hands each to the feeder; the hidden ones
// stand by (a ball caught by nobody to be seen would fly to an empty spot).
int32_t ReboundUpdate(COURT_ACTOR* a, int32_t* d)
{
    HoldInput(a);
    if (Actor_IsHidden(a)) return 0;
    BALL_RECORD* held = HeldBall(a);
    if (held == nullptr) {
        BALL_RECORD* best = nullptr;
        float bestD = 1e30f;
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
            // Three tests must pass: the shooter has opened the ball to him, nobody holds it, and
            // its state is a loose one. Balls still on the racks fail the first, since
            // PlaceSupport empties the mask.
            if ((a->ballMask & BallBit(b)) == 0 || b->holder != nullptr || !Chaseable(b)) continue;
            VECTOR4 p{};
            Ball_GetPosition(b, &p);
            const float dist = Distance(Position(a), p);
            if (dist < bestD) best = b, bestD = dist;
        }
        if (best != nullptr && Bhv_StartChasingBall(a, best, CHASE_COMPETE) != 0) return 0;
        ReturnTo(a, SpotOf(d), 0.635f, 30.48f);
        return 0;
    }
    COURT_ACTOR* feeder = Feeder();
    if (feeder == nullptr || feeder == a) {
        // No feeder to take it: the ball goes down at the cart's side.
        LetSupportHold(held, false);
        Ball_Release(held, BALL_STATE_DROPPED);
        return 0;
    }
    // One ball at a time: he keeps his until the feeder's hands are empty and no pass is in the
    // air, or a second ball could reach a feeder who is still busy with the first.
    if (HeldBall(feeder) == nullptr && !AnyPassInFlight()) Bhv_PushHandBallTo(a, feeder, held);
    return 0;
}

// Gives 0 when no move is running, which matches neither kind the feeder waits out.
int32_t MoveKind(const COURT_ACTOR* a)
{
    if (a->moveState == nullptr || a->moveState->current == nullptr) return 0;
    return static_cast<int32_t>(Move_KindOf(a->moveState->current->kind));
}

// The feeder tosses every ball he is given into the cart and returns to his spot.
int32_t FeedUpdate(COURT_ACTOR* a, int32_t* d)
{
    HoldInput(a);
    const int32_t kind = MoveKind(a);
    // Acting during a catch or a toss would start a second toss or steer him out of the move.
    if (kind == kCatchKind || kind == kTossKind) return 0;
    if (BALL_RECORD* held = HeldBall(a)) {
        // Aimed below the rim of the cart's basket: the cart is no wall to a ball, so it drops
        // through the top and is collected there rather than landing on the cart's top.
        VECTOR4 cart;
        ThreePtShootout_GetCartPosition(&cart);
        cart.y = kTossHeight;
        TurnToss_Begin(a, &cart);
        // TurnToss_Begin's outcome is read from the player: if he still has the ball and is not in
        // the toss move, nothing began. The drop then sets the tossed flag by hand.
        if (HeldBall(a) == held && MoveKind(a) != kTossKind) {
            // No move to toss with: the ball goes down at the cart's side.
            held->flags |= SHOOTOUT_BALL_FLAG_TOSSED;
            Ball_Release(held, BALL_STATE_DROPPED);
        }
        // Closes the ball to the support players, so the rebounder does not chase it again on its
        // way to the cart.
        LetSupportHold(held, false);
        return 0;
    }
    const VECTOR4 spot = SpotOf(d);
    const VECTOR4 at = Position(a);
    if (Distance(at, spot) > 15.24f) {
        Bhv_SteerToPoint(a, &spot, 0.41f, 15.24f, 0);
        // Adds a push of a twentieth of the remaining gap on top of the steering: 60 cm off in x
        // gives 3 cm this frame, shrinking as he closes in.
        Motion_NudgeActor(a, (spot.x - at.x) * 0.05f, (spot.z - at.z) * 0.05f);
    }
    return 0;
}

void SupportExit(COURT_ACTOR* a, int32_t*)
{
    if (a->control == nullptr) return;
    a->control->flags &= ~kHoldFlag;
    a->control->mode = 0;
}

int32_t IdleUpdate(COURT_ACTOR* a, int32_t* d)
{
    ClearStick(a);
    const float next = Word(d, W_NEXT_TIME);
    if (next >= 0.0f && Gameplay_GetTime() >= next) SetWord(d, W_NEXT_TIME, Gameplay_GetTime() + RandomIn(1.0f, 5.0f));
    return 0;
}

// The frame is cleared first, so targets must be written after this call. The two times are set to
// -1 because 0 would read as a time already past, not as none.
BHV_FRAME* PushState(COURT_ACTOR* a, const BHV_STATE* state)
{
    BHV_FRAME* f = Bhv_Push(a, state);
    for (int32_t& w : f->data) w = 0;
    SetWord(f->data, W_NEXT_TIME, -1.0f);
    SetWord(f->data, W_SHOT_TIME, -1.0f);
    return f;
}

void PlaceSupport(COURT_ACTOR* a, const BHV_STATE* state, const VECTOR4& spot)
{
    Bhv_ClearAll(a);
    // The support players start with no ball open to them; ShootUpdate adds balls one by one as
    // the shooter takes them.
    a->ballMask = 0;
    BHV_FRAME* f = PushState(a, state);
    SetWord(f->data, W_TARGET_X, spot.x);
    SetWord(f->data, W_TARGET_Z, spot.z);
    const VECTOR4 basket = {0.0f, 0.0f, kBasketZ, 1.0f};
    PlaceAt(a, spot, HeadingTo(spot, basket));
    HoldInput(a);
}

void PlaceSupportPlayers()
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    if (home == nullptr) return;
    // The 4 here has to agree with kFeederNumber: Feeder() looks up that number as the man the
    // rebounder passes to.
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = NextInList(a))
        ShootoutActor_RunAction(a, Number(a) < 4 ? SHOOTOUT_ACTION_REBOUNDER : SHOOTOUT_ACTION_FEEDER);
}

// The shooter at index 0 is judged against a fixed mark: 15 gives row 0, 16 gives row 2. The
// others are judged against the best score: with a best of 20, 19 gives row 1 and 20, tied or
// alone, gives row 2.
int32_t ReactionAfterRound(COURT_ACTOR* a)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
    const int32_t s = ThreePtShootout_GetScore(p);
    if (ThreePtShootout_FindShooter(p) == 0) return s < 16 ? 0 : 2;
    return s < ThreePtShootout_GetBestScore() ? 1 : 2;
}

}  // namespace

// In each of these tables the last field is the table's own address, so a new state made by
// copying a row needs both names changed.
const BHV_STATE SHOOTOUT_WAIT_STATE = {WaitUpdate, nullptr, 1, &SHOOTOUT_WAIT_STATE};
const BHV_STATE SHOOTOUT_WALK_STATE = {WalkUpdate, WalkExit, 1, &SHOOTOUT_WALK_STATE};
const BHV_STATE SHOOTOUT_SHOOT_STATE = {ShootUpdate, ShootExit, 1, &SHOOTOUT_SHOOT_STATE};
const BHV_STATE SHOOTOUT_REBOUND_STATE = {ReboundUpdate, SupportExit, 1, &SHOOTOUT_REBOUND_STATE};
const BHV_STATE SHOOTOUT_FEED_STATE = {FeedUpdate, SupportExit, 1, &SHOOTOUT_FEED_STATE};
const BHV_STATE SHOOTOUT_IDLE_STATE = {IdleUpdate, nullptr, 1, &SHOOTOUT_IDLE_STATE};

// Returns 1 when the action was run and 0 for a null player or an unknown number. Apart from the
// reaction, each action clears the player's behaviours before pushing its state, so the old state
// does not stay underneath.
int32_t ShootoutActor_RunAction(COURT_ACTOR* a, int32_t action)
{
    if (a == nullptr || action < 1 || action > SHOOTOUT_ACTIONS) return 0;
    switch (action) {
    case SHOOTOUT_ACTION_WAIT: {
        Bhv_ClearAll(a);
        BHV_FRAME* f = PushState(a, &SHOOTOUT_WAIT_STATE);
        SetWord(f->data, W_NEXT_TIME, Gameplay_GetTime() + RandomIn(5.0f, 20.0f));
        HoldInput(a);
        return 1;
    }
    case SHOOTOUT_ACTION_REACT: {
        const int32_t mood = ShootoutActor_GetMood(a);
        // A mood of 1 or 2 shows its own row four times in five and row 0 otherwise; mood 0 needs
        // no draw.
        React(a, mood == 0 ? 0 : (Rand_GlobalNextFloat() < 0.8f ? mood : 0));
        return 1;
    }
    case SHOOTOUT_ACTION_WALK: {
        Bhv_ClearAll(a);
        VECTOR4 spot;
        ThreePtShootout_GetRackSpot(ThreePtShootout_GetBall(), &spot);
        BHV_FRAME* f = PushState(a, &SHOOTOUT_WALK_STATE);
        SetWord(f->data, W_TARGET_X, spot.x);
        SetWord(f->data, W_TARGET_Z, spot.z);
        // Leaves the walking shooter as the one away player on show: the others are hidden, and he
        // is shown in case an earlier walk hid him.
        TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
        for (COURT_ACTOR* o = away != nullptr ? away->onCourt : nullptr; o != nullptr; o = NextInList(o))
            if (o != a) Actor_Hide(o);
        Actor_Show(a);
        return 1;
    }
    case SHOOTOUT_ACTION_SHOOT:
        Bhv_ClearAll(a);
        PushState(a, &SHOOTOUT_SHOOT_STATE);
        // Starts him 160.02 cm beyond the basket's z, turned half round to face back along -z. The
        // ball reset and the support placing that follow make this one action set up the whole
        // round.
        PlaceAt(a, VECTOR4{-775.4f, 0.0f, 1432.56f, 1.0f}, static_cast<ANGLE16>(0x8000));
        ShootoutBalls_Reset();
        PlaceSupportPlayers();
        return 1;
    case SHOOTOUT_ACTION_ROUND_OVER: {
        // The score decides the reaction, which goes into the record table, so clearing the
        // behaviours next does not lose it.
        React(a, ReactionAfterRound(a));
        Bhv_ClearAll(a);
        PushState(a, &SHOOTOUT_IDLE_STATE);
        return 1;
    }
    case SHOOTOUT_ACTION_IDLE:
        Bhv_ClearAll(a);
        PushState(a, &SHOOTOUT_IDLE_STATE);
        return 1;
    case SHOOTOUT_ACTION_REBOUNDER: {
        VECTOR4 spot;
        ThreePtShootout_GetWaitingSpot(Number(a) - 1, &spot);
        PlaceSupport(a, &SHOOTOUT_REBOUND_STATE, spot);
        return 1;
    }
    case SHOOTOUT_ACTION_FEEDER: {
        VECTOR4 spot;
        ThreePtShootout_GetCartSpot(&spot);
        PlaceSupport(a, &SHOOTOUT_FEED_STATE, spot);
        return 1;
    }
    default:
        return 0;
    }
}

// Does nothing outside this game type. The home side is not touched: its players get their actions
// from PlaceSupportPlayers.
void ShootoutActors_RunActionAll(int32_t action)
{
    if (!GameType_Is7Sub3()) return;
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    for (COURT_ACTOR* a = away != nullptr ? away->onCourt : nullptr; a != nullptr; a = NextInList(a))
        ShootoutActor_RunAction(a, action);
}

void ShootoutActors_Setup()
{
    ShootoutBalls_Reset();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    // The rebounder and the feeder are seen; a hidden feeder could take no pass to toss.
    for (COURT_ACTOR* a = home != nullptr ? home->onCourt : nullptr; a != nullptr; a = NextInList(a))
        if (Number(a) >= 2 && Number(a) != kFeederNumber) Actor_Hide(a);
    PlaceSupportPlayers();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    for (COURT_ACTOR* a = away != nullptr ? away->onCourt : nullptr; a != nullptr; a = NextInList(a)) {
        HoldInput(a);
        // Mood 0, column 1 and no reaction yet.
        if (SHOOTER_RECORD* r = RecordOf(a)) *r = {0, 1, -1};
    }
    ShootoutActors_RunActionAll(SHOOTOUT_ACTION_WAIT);
}

// Puts the balls back on their racks at rest. A held ball is released first, so no player keeps a
// ball that now lies on a rack.
void ShootoutBalls_Reset()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (Ball_GetHolder(b) != nullptr) Ball_Release(b, 0);
        Ball_SetState(b, 0);
        VECTOR4 at;
        ThreePtShootout_GetBallRackPosition(b, &at);
        if (b->physics != nullptr) {
            b->physics->position = at;
            b->physics->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
            // The body keeps its place in centimetres and in metres, and both must be written
            // together: z 1272.54 becomes 12.7254. Velocity is zeroed in both for the same reason.
            b->physics->positionMetres = VECTOR4{at.x * 0.01f, at.y * 0.01f, at.z * 0.01f, 1.0f};
            b->physics->velocityMetres = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
            QUATERNION q;
            Math_QuatFromAngleCode(&q, MATH_ANGLE_CODE_XYZ, static_cast<ANGLE16>(Rand_GlobalNext64() & 0xFFFF),
                                   static_cast<ANGLE16>(Rand_GlobalNext64() & 0xFFFF),
                                   static_cast<ANGLE16>(Rand_GlobalNext64() & 0xFFFF));
            // Both copies of the random orientation are set alike, so the integrator does not
            // start from the ball's old turn.
            b->physics->orientation = q;
            b->physics->integratorOrientation = q;
        }
        b->flags &= ~(SHOOTOUT_BALL_FLAG_COLLECTED | 0x2000u | SHOOTOUT_BALL_FLAG_TOSSED | SHOOTOUT_BALL_FLAG_OTHER_RACK);
        // Leaves the balls in the state ShootoutBalls_SelectRack(0) would give: the first rack
        // unmarked, the others marked.
        if (ThreePtShootout_GetBallRack(b) != 0) b->flags |= SHOOTOUT_BALL_FLAG_OTHER_RACK;
    }
}

void ShootoutBalls_SelectRack(int32_t rack)
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (ThreePtShootout_GetBallRack(b) == rack)
            b->flags &= ~SHOOTOUT_BALL_FLAG_OTHER_RACK;
        else
            b->flags |= SHOOTOUT_BALL_FLAG_OTHER_RACK;
    }
}

int32_t ShootoutActor_GetMood(const COURT_ACTOR* a)
{
    const SHOOTER_RECORD* r = RecordOf(a);
    return r != nullptr ? r->mood : 0;
}
void ShootoutActor_SetMood(const COURT_ACTOR* a, int32_t mood)
{
    // Clamped to 0 to 2, so -1 is stored as 0 and 5 as 2; the react action uses the mood directly
    // as a row.
    if (SHOOTER_RECORD* r = RecordOf(a)) r->mood = mood < 0 ? 0 : mood > 2 ? 2 : mood;
}
int32_t ShootoutActor_GetColumn(const COURT_ACTOR* a)
{
    const SHOOTER_RECORD* r = RecordOf(a);
    return r != nullptr ? r->column : 0;
}
void ShootoutActor_SetColumn(const COURT_ACTOR* a, int32_t column)
{
    // Stored as given, with no clamp, unlike the mood.
    if (SHOOTER_RECORD* r = RecordOf(a)) r->column = column;
}
int32_t ShootoutActor_GetLastReaction(const COURT_ACTOR* a)
{
    const SHOOTER_RECORD* r = RecordOf(a);
    return r != nullptr ? r->lastReaction : -1;
}
