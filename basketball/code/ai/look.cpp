/*
 * Decides where an actor's head looks and turns it there by a limited step per frame. Look_Init
 * gives actors a record from a fixed pool and a first state; Look_UpdateAll then walks the
 * records, letting the state set or drop a target before the head is turned and the eye flags are
 * worked out. States change through Look_SetState, which runs the old state's exit and the new
 * one's enter. The record's mode carries the result from state to head: looking, returning to the
 * facing, or none. During the walk the ball is read from a view taken at its start, and memos kept
 * beside the pool spare repeated angle work.
 */
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/gametimer.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "core/random.h"
#include "basketball/code/ai/stoppage.h"

namespace {

// The largest finite float, used as a pair timer that is not armed: taking a frame's time from it
// rounds back to the same value, so it does not run down.
constexpr float kInfinity = 3.40282347e38f;

// Tuning.
constexpr float kBackCourtZ = 60.96f;
// Seconds that one side of a glance lasts. GlanceTimer tests the back court first, so a defender
// there gets the long time even when he guards the holder.
constexpr float kGlanceBack = 0.8f, kGlanceFront = 0.5f, kGlanceGuarding = 0.25f;
// Seconds from the end of a glance until PlayerGlance may decide again.
constexpr float kAfterGlanceBack = 0.75f, kAfterGlanceFront = 1.25f;
// Floor distance from the ball, compared squared, from which an actor who is not playing may look
// up at the scoreboard.
constexpr float kScoreboardDistance = 457.2f;
constexpr float kAfterLook = 2.0f;
constexpr float kCoachTime = 1.0f, kShotClockTime = 1.5f, kScoreboardTime = 1.0f;
constexpr float kPointTime = 0.5f, kPointDelay = 3.0f;
// The glance chance is shared: a player's shot-clock and scoreboard draws use it, and so does the
// scoreboard draw of the others.
constexpr float kShotClockSeconds = 10.0f, kGlanceChance = 0.1f;
constexpr float kLateClock = 60.0f;
constexpr int32_t kLateMargin = 6;
constexpr float kCoachChance = 0.3f, kOthersShotClockChance = 0.3f;
constexpr float kSideGlanceTime = 1.2f;
constexpr float kGlanceDistance = 609.6f, kPointDistance = 304.8f;
constexpr float kSwayRate = 0.75f;  // weight per second: 0.25 to 0.75 in two thirds of a second
constexpr float kOthersInterval = 5.0f;
// Angles count 65536 to the turn, so this is 90 degrees. A difference cut to 16 bits and read as
// signed is the shorter way round.
constexpr ANGLE16 kQuarter = 0x4000;
constexpr ANGLE16 kGlanceAngle = 14564;  // 80 degrees
// How far the head may turn from the body's facing: 15 degrees in a move of kind 9, 80 in
// LOOK_PAIR and 60 otherwise.
constexpr ANGLE16 kYawKind9 = 2731, kYawPair = 14564, kYawDefault = 10923;
// The highest upward pitch: 30 degrees in a move of kind 9, 60 otherwise.
constexpr ANGLE16 kPitchKind9 = 5461, kPitchTipoff = 10923, kPitchDefault = 10923;
constexpr float kEyeUp = 39.188f, kEyeForward = 1.955f;

// A yaw and pitch worked out from a direction, kept with the direction's bits: a head held still
// (and a look at a point that stays put) is read again each frame, and the arc tangents need
// not be taken again for the same bits.
struct YAW_PITCH_MEMO {
    // Kept as bits, not floats, so that a match means the very same input: 0 and -0 count as
    // different, and a NaN matches itself.
    uint32_t key[3];
    ANGLE16 yaw;
    ANGLE16 pitch;
    // Needed because a cleared key is also the key of a real offset of zero; without it an empty
    // memo would answer for that offset.
    int32_t valid;
};

// The direction last made from a yaw and pitch, kept with them.
struct DIRECTION_MEMO {
    ANGLE16 yaw;
    ANGLE16 pitch;
    VECTOR4 direction;
    // Yaw 0 with pitch 0 is an ordinary direction, so an empty memo cannot be told by its angles.
    int32_t valid;
};

// An angle's sine and cosine as Math_AngleToSinCos gives them, kept with the angle: a turning
// head often keeps its pitch while its yaw moves (or the other way round), and the record's own
// copy is at hand where the shared memo is far off in the cache.
struct SIN_COS_KEPT {
    ANGLE16 angle;
    int32_t valid;
    float sine, cosine;
};

// A head's whole turn, kept with all it was made from: the bits of the direction it started
// from, the facing, the mode, the bits of its target's offset from the head, the turn limits and
// the step. A head held on a point that stays put, or resting along its facing, turns to the same
// bits again (and would leave the memos above as they are: each holds what it was asked last).
struct TURN_MEMO {
    uint32_t key[11];
    int32_t valid;
    VECTOR4 direction;
    // The mode after the turn, which can differ from the mode in the key: a returning head that
    // arrives goes to LOOK_MODE_NONE.
    int32_t mode;
};

// Everything remembered for one pool record. HeadMemo finds it by the record's index, so the two
// arrays must keep the same order and size.
struct HEAD_MEMO {
    YAW_PITCH_MEMO target;   // the head toward its target
    YAW_PITCH_MEMO current;  // the look direction read back
    DIRECTION_MEMO turned;
    SIN_COS_KEPT yaw, pitch;
    TURN_MEMO turn;
};

// The pool, heads and owners arrays run in parallel: slot i is one actor's record, memos and
// owner. Slots are handed out in order by Look_Init and stay taken until it runs again. Actors
// hold pointers into the pool, so it must not move.
struct LOOK_SYSTEM {
    LOOK_RECORD pool[LOOK_POOL_SIZE];
    HEAD_MEMO heads[LOOK_POOL_SIZE];
    COURT_ACTOR* owners[LOOK_POOL_SIZE];
    int32_t count;
    int32_t on;
    // Look_UpdateAll counts slot 0 down and FreeThrowUpdate acts on it once it reaches zero;
    // kInfinity means not armed.
    float pairTimers[2];
    int32_t pairFlags[2];
    // The frame's time, kept here for Sway, since a state's update is not given it.
    float dt;
    RANDOM_GENERATOR rng;  // the look-at's own draws: a glance never changes the play
};
LOOK_SYSTEM g_look;
// A fixed seed, so the look draws run through the same sequence after each Look_Init.
constexpr uint32_t kLookSeed = 0x4C4F4F4Bu;

// The game ball as the walk over the records reads it, taken once as the walk starts: most heads
// look at the holder's head or the ball, and nothing a look does moves the ball, changes its
// holder or poses his joints. Test builds check each read against the ball itself.
struct BALL_VIEW {
    // Set only while Look_UpdateAll walks the records. At 0 the readers below ask the ball itself,
    // so calls made outside the walk do not see an old view.
    int32_t taken;
    COURT_ACTOR* holder;
    VECTOR4 ball;          // as Ball_GetGameBallPosition gives it, w 1 without a ball
    VECTOR4 holderOrBall;  // the holder's head, or the ball when nobody holds it
};
BALL_VIEW g_view;
#ifdef HOOP_TEST_BUILD
bool g_verifyView = true;
#else
bool g_verifyView = false;
#endif

float Rand() { return Rand_NextFloat(&g_look.rng); }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }

// The kind of the running move. A missing actor or move gives all ones, so callers may pass a null
// holder and compare the answer with a kind directly.
uint32_t MoveTop(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    return m != nullptr && m->current != nullptr ? Move_KindOf(m->current->kind) : 0xFFFFFFFFu;
}

// The actor's position, or the origin with w 1 when there is no actor.
VECTOR4 Pos(const COURT_ACTOR* a)
{
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (a != nullptr) Actor_GetPosition(a, &p);
    return p;
}

ANGLE16 Facing(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr ? a->motion->current.facing : 0; }
// With x as the first argument, angle 0 points along +z and a quarter turn along +x. TurnedPoint
// and DirectionOf use the sine for x and the cosine for z to match.
ANGLE16 Heading(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
// The unsigned gap the short way round. For 65000 and 500 the difference 64500 reads as -1036 in
// 16 signed bits, so the gap is 1036 and not 64500.
int32_t AngleOff(ANGLE16 a, ANGLE16 b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

// Multiplying by the attack direction makes z grow toward the attacked basket for either team. The
// line lies 60.96 past the middle, so a player at 50 on the attacking side still counts as in the
// back court.
bool BackCourt(const COURT_ACTOR* a) { return Pos(a).z * static_cast<float>(Actor_GetAttackDirection(a)) < kBackCourtZ; }

COURT_ACTOR* FreshHolder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr ? b->holder : nullptr;
}

VECTOR4 FreshBallPos()
{
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    Ball_GetGameBallPosition(&p);
    return p;
}

// The holder's head, or the ball when nobody holds it.
VECTOR4 FreshHolderOrBall()
{
    COURT_ACTOR* h = FreshHolder();
    VECTOR4 p;
    if (h != nullptr) return *Look_GetHeadPos(h, &p);
    return FreshBallPos();
}

// Compares bits, so the view check also holds for values that do not equal themselves, and tells 0
// from -0.
bool SameBits(const VECTOR4& a, const VECTOR4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

[[noreturn]] void ViewDiffers(const char* what)
{
    std::fprintf(stderr, "the look walk's ball view differs from the ball (%s)\n", what);
    std::abort();
}

// Must run before any record is updated, and holds only as long as nothing in the walk moves the
// ball or changes its holder. The flag is raised last, after the fresh reads.
void TakeView()
{
    g_view.holder = FreshHolder();
    g_view.ball = FreshBallPos();
    g_view.holderOrBall = FreshHolderOrBall();
    g_view.taken = 1;
}

COURT_ACTOR* Holder()
{
    if (!g_view.taken) return FreshHolder();
    if (g_verifyView && g_view.holder != FreshHolder()) ViewDiffers("holder");
    return g_view.holder;
}

VECTOR4 BallPos()
{
    if (!g_view.taken) return FreshBallPos();
    if (g_verifyView && !SameBits(g_view.ball, FreshBallPos())) ViewDiffers("ball");
    return g_view.ball;
}

VECTOR4 HolderOrBall()
{
    if (!g_view.taken) return FreshHolderOrBall();
    if (g_verifyView && !SameBits(g_view.holderOrBall, FreshHolderOrBall())) ViewDiffers("holder's head");
    return g_view.holderOrBall;
}

int32_t BallState()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr ? b->state : -1;
}

// Aims the look for this frame: Look_UpdateHead runs after the state's update and turns toward the
// point set here. It makes no check of the head lock; Look_PointAt does that first.
void Target(COURT_ACTOR* a, LOOK_RECORD* r, const VECTOR4& p)
{
    (void)a;
    r->mode = LOOK_MODE_LOOKING;
    r->target = p;
}

// Lets go of a look. Only a looking head starts back toward the facing; one already returning or
// at rest is left alone, and the old target point stays in the record.
void Drop(LOOK_RECORD* r)
{
    if (r->mode == LOOK_MODE_LOOKING) r->mode = LOOK_MODE_RETURNING;
}

bool HeadHeld(const COURT_ACTOR* a) { return Mvs_IsHeadLocked(const_cast<COURT_ACTOR*>(a)) != 0; }

// Measured from the body's facing, not the head's, and from the actor's position on the floor.
// Exactly 90 degrees still passes.
bool WithinQuarter(const COURT_ACTOR* a, const VECTOR4& p) { return AngleOff(Heading(Pos(a), p), Facing(a)) <= kQuarter; }

// A point at a distance from the head, turned from the facing.
VECTOR4 TurnedPoint(const COURT_ACTOR* a, int32_t turn, float distance)
{
    VECTOR4 head;
    Look_GetHeadPos(a, &head);
    // The turn is relative to the body's facing, and the point stays at head height, so a look at
    // it is level.
    const float r = static_cast<float>(Facing(a) + turn) * MATH_ANGLE_TO_RADIANS;
    return VECTOR4{head.x + std::sin(r) * distance, head.y, head.z + std::cos(r) * distance, 1.0f};
}

COURT_ACTOR* GuardedMan(COURT_ACTOR* a) { return Defense_GetMatchup(a); }
// The holder is tested for null first: with a loose ball a defender without a matchup would
// otherwise compare null with null and pass as guarding him.
bool GuardsHolder(COURT_ACTOR* a) { return Holder() != nullptr && GuardedMan(a) == Holder(); }

void Choose(COURT_ACTOR* a, LOOK_RECORD* r);

// ---- Glance choosers ----

void PlayerGlance(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // The choices below are tried in order, shot clock, scoreboard, coach, plain glance, and the
    // first that hits ends the decision. The next time is set before any draw, so a miss also
    // waits out the whole interval.
    if (Gameplay_GetTime() < r->nextDecision) return;
    const bool back = BackCourt(a);
    const bool holds = Holder() == a;
    r->nextDecision = Gameplay_GetTime() + (back ? 1.0f : holds ? 2.0f : 1.0f);
    const GAME_STATE* g = Game_GetState();
    if (Ctrl_GetPossessionTimeLeft() <= kShotClockSeconds && a->team == g->offence && Rand() < kGlanceChance) {
        Look_SetState(a, &LOOK_SHOT_CLOCK);
        return;
    }
    // Close and late: at most 6 points apart, in the fourth period or later, with a minute or less
    // on the clock. The draw comes last, so a random number is used up only when the rest holds.
    if (std::abs(Game_GetScoreMargin(a->team)) <= kLateMargin && Game_GetPeriod() >= 4 && Game_GetGameClock() <= kLateClock &&
        Rand() < kGlanceChance) {
        Look_SetState(a, &LOOK_SCOREBOARD);
        return;
    }
    // A holder in the back court, or with his team's play state at 3, looks at his coach or
    // nowhere; he does not go on to the side glance.
    if (holds && (back || TeamPlay_GetPlayState(a->team) == 3)) {
        if (Rand() < kCoachChance) Look_SetState(a, &LOOK_COACH);
        return;
    }
    // The holder's guard gets 0.8 here and skips the next step; a man who neither holds nor guards
    // the ball gets 1.0 * 0.8 = 0.8; the holder keeps 1.0.
    float chance = GuardsHolder(a) ? 0.8f : 1.0f;
    if (!holds && !GuardsHolder(a)) chance *= 0.8f;
    if (Rand() < chance) Look_SetState(a, &LOOK_GLANCE);
}

void OthersGlance(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // Referees do not glance at the clock or scoreboard, so they stay on what IdleUpdate gave
    // them.
    if (a->kind == ACTOR_KIND_REFEREE || Gameplay_GetTime() < r->nextDecision) return;
    r->nextDecision = Gameplay_GetTime() + kOthersInterval;
    if (Rand() < kOthersShotClockChance) {
        Look_SetState(a, &LOOK_SHOT_CLOCK);
        return;
    }
    const VECTOR4 p = Pos(a), b = BallPos();
    const float dx = p.x - b.x, dz = p.z - b.z;
    if (dx * dx + dz * dz >= kScoreboardDistance * kScoreboardDistance && Rand() < kGlanceChance) Look_SetState(a, &LOOK_SCOREBOARD);
}

// ---- States ----

bool InFreeThrowState(const LOOK_RECORD* r)
{
    // Entering LOOK_FREE_THROW afresh draws a new timer and target, so FreeThrowLook asks this
    // before it switches.
    return r->state == &LOOK_FREE_THROW || r->state == &LOOK_SHOOTER_PAIR || r->state == &LOOK_PAIR;
}

// The free-throw phases' look, shared by the follow and defence states.
void FreeThrowLook(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // With more throws to come the waiting looks take over. On the last one, or in the game types
    // tested here, the ball is watched once it is shot or rebounding, and the shooter's head until
    // then.
    if (Game_GetFreeThrowsLeft() > 1 && !GameType_Is4OtherOr7Sub5()) {
        if (!InFreeThrowState(r)) Look_SetState(a, &LOOK_FREE_THROW);
        return;
    }
    if (BallState() == BALL_STATE_SHOT || BallState() == BALL_STATE_REBOUND) {
        const VECTOR4 ball = BallPos();
        Look_PointAt(a, &ball, 0);
    } else {
        COURT_ACTOR* shooter = Game_GetState()->call.player;
        VECTOR4 p;
        if (shooter != nullptr) Look_PointAt(a, Look_GetHeadPos(shooter, &p), 0);
        else Drop(r);
    }
}

void InjuredLook(COURT_ACTOR* a, LOOK_RECORD* r)
{
    VECTOR4 p;
    if (COURT_ACTOR* hurt = Injury_GetInjuredActor()) Look_PointAt(a, Look_GetHeadPos(hurt, &p), 0);
    else Drop(r);
}

void FollowEnter(COURT_ACTOR*, LOOK_RECORD* r) { r->followFlag = 0; }

void FollowUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // Leaves mode and target as they stand when the actor is not a player or has no team.
    if (!IsPlayer(a) || a->team == nullptr) return;
    if (Player_IsOnDefense(a)) {
        Look_SetState(a, &LOOK_DEFENSE);
        return;
    }
    // While a move of kind 0x0C runs, the decision time is pushed ahead each frame, so the first
    // glance comes at the earliest 1 second after it in the back court, or half a second
    // elsewhere.
    const bool passing = MoveTop(a) == 0x0C;
    if (passing) r->nextDecision = Gameplay_GetTime() + (BackCourt(a) ? 1.0f : 0.5f);
    const int32_t phase = Game_GetPhase();
    VECTOR4 p;
    switch (phase) {
    case PHASE_TIPOFF: p = HolderOrBall(); Look_PointAt(a, &p, 0); break;
    case PHASE_LIVE: {
        const int32_t s = BallState();
        // A rebound passes flag 0, so the move's blocking bit is ignored and only a locked head
        // stops the look; the other live cases pass 1 and respect that bit.
        if (s == BALL_STATE_REBOUND) {
            p = BallPos();
            Look_PointAt(a, &p, 0);
        } else if (s == BALL_STATE_SHOT || s == BALL_STATE_LOOSE || Holder() == nullptr) {
            p = BallPos();
            Look_PointAt(a, &p, 1);
        } else if (Holder() != a) {
            p = HolderOrBall();
            Look_PointAt(a, &p, 1);
        } else {
            Drop(r);
        }
        // Comes after the target is set. If it changes the state, the head still turns to this
        // frame's target, and the new state's update first runs next frame.
        if (!passing) PlayerGlance(a, r);
        break;
    }
    case PHASE_FREE_THROWS:
    case PHASE_FREE_THROW: FreeThrowLook(a, r); break;
    case PHASE_INJURY: InjuredLook(a, r); break;
    default: Drop(r); break;
    }
}

void IdleUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    const int32_t phase = Game_GetPhase();
    const uint32_t top = MoveTop(a);
    // These two move kinds release the look whatever the phase.
    if (top == 0x3A || top == 0x39) {
        Drop(r);
        return;
    }
    VECTOR4 p;
    switch (phase) {
    case PHASE_WARMUP:
    case PHASE_TIPOFF:
        // At the tip-off only bench actors whose side is 1, the value Look_Init gives, watch the
        // ball here; the others let go.
        if (phase == PHASE_TIPOFF && !(a->kind == ACTOR_KIND_BENCH && r->side == 1)) {
            Drop(r);
            break;
        }
        // The holder is left out because the target would be his own head.
        if (Holder() != a) {
            p = HolderOrBall();
            Look_PointAt(a, &p, 0);
        }
        break;
    case PHASE_DEAD_BALL:
    case PHASE_LIVE:
    case PHASE_FREE_THROWS:
    case PHASE_FREE_THROW:
    case PHASE_WHISTLE:
        if (Holder() != a) {
            p = HolderOrBall();
            Look_PointAt(a, &p, 0);
        }
        OthersGlance(a, r);
        break;
    case PHASE_INJURY: InjuredLook(a, r); break;
    default: Drop(r); break;
    }
}

void NoneUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_LIVE || phase > PHASE_POSTGAME) {
        Choose(a, r);
        return;
    }
    if (phase != PHASE_TIPOFF && phase != PHASE_DEAD_BALL && !(phase >= PHASE_FREE_THROWS && phase <= PHASE_INJURY) &&
        phase != PHASE_WHISTLE)
        Drop(r);
    else
        r->mode = r->mode == LOOK_MODE_LOOKING ? LOOK_MODE_RETURNING : r->mode;
}

// Leaves by itself: on the first update that finds the head unlocked, Choose puts the actor back
// in his normal state.
void FrozenUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    Drop(r);
    if (!HeadHeld(a)) Choose(a, r);
}

// Unlike FrozenUpdate this has no way out of its own; the state lasts until some call to
// Look_SetState replaces it.
void NoneWhileUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    if (HeadHeld(a)) Drop(r);
}

// Watches the ball while nobody, or a referee, holds it at the tip-off or in live play. It ends in
// LOOK_NONE, whose own update moves on to the normal state on a later frame if play is live.
void BallDeadUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    COURT_ACTOR* h = Holder();
    const int32_t phase = Game_GetPhase();
    if ((h == nullptr || h->kind == ACTOR_KIND_REFEREE) && (phase == PHASE_TIPOFF || phase == PHASE_LIVE)) {
        Target(a, r, BallPos());
        return;
    }
    Look_SetState(a, &LOOK_NONE);
}

void TeammateUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    COURT_ACTOR* mate = Bhv_GetFormationMate(a);
    VECTOR4 p;
    if (mate != nullptr) Target(a, r, *Look_GetHeadPos(mate, &p));
    else Look_SetState(a, &LOOK_FOLLOW_PLAY);
}

void HolderUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // The holder would be looking at his own head, so the state ends when the ball reaches the
    // actor himself.
    if (Holder() == a) {
        Look_SetState(a, &LOOK_NONE);
        return;
    }
    Target(a, r, HolderOrBall());
}

void ShooterUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // Stays while the actor's own move is of kind 9 or the holder's is 0x4F. Without a holder
    // MoveTop gives all ones, which fails the second test.
    if (MoveTop(a) != 9 && MoveTop(Holder()) != 0x4F) {
        Look_SetState(a, &LOOK_NONE);
        return;
    }
    Target(a, r, BallPos());
}

void PartnerPhase15Update(COURT_ACTOR* a, LOOK_RECORD* r)
{
    if (Game_GetPhase() != PHASE_WHISTLE || r->partner == nullptr) {
        Look_SetState(a, &LOOK_FOLLOW_PLAY);
        return;
    }
    // The target is the partner's position, not his head as in TeammateUpdate.
    Target(a, r, Pos(r->partner));
}

void SideLeftEnter(COURT_ACTOR*, LOOK_RECORD* r)
{
    r->side = 2;
    r->stateTimer = Gameplay_GetTime() + kSideGlanceTime;
}
void SideRightEnter(COURT_ACTOR*, LOOK_RECORD* r)
{
    r->side = 1;
    r->stateTimer = Gameplay_GetTime() + kSideGlanceTime;
}

void SideUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // Side 2 turns a quarter one way and side 1 the other. The point is worked out again each
    // frame, so it swings along with the body.
    const VECTOR4 p = TurnedPoint(a, r->side == 2 ? -kQuarter : kQuarter, kGlanceDistance);
    const uint32_t top = MoveTop(a);
    // These move kinds hold the side look for as long as they run, past the timer and even with
    // the head locked.
    const bool always = top == 8 || (top >= 24 && top <= 26);
    if (!always && (Gameplay_GetTime() >= r->stateTimer || HeadHeld(a) || !WithinQuarter(a, p))) {
        Look_SetState(a, &LOOK_FOLLOW_PLAY);
        return;
    }
    Target(a, r, p);
}

void CoachEnter(COURT_ACTOR*, LOOK_RECORD* r) { r->stateTimer = Gameplay_GetTime() + kCoachTime; }
void ShotClockEnter(COURT_ACTOR*, LOOK_RECORD* r) { r->stateTimer = Gameplay_GetTime() + kShotClockTime; }
void ScoreboardEnter(COURT_ACTOR*, LOOK_RECORD* r) { r->stateTimer = Gameplay_GetTime() + kScoreboardTime; }

// The first head coach in the actor list with the same team; null for an actor without a team, so
// two missing teams do not count as a match.
COURT_ACTOR* CoachOf(const COURT_ACTOR* a)
{
    for (COURT_ACTOR* c = Actor_GetAllActors(); c != nullptr; c = c->nextActor) {
        if (c->kind == ACTOR_KIND_HEAD_COACH && a->team != nullptr && c->team == a->team) return c;
    }
    return nullptr;
}

// The fixed looks: while the timer runs, the head is free and the point within a quarter turn.
void FixedLook(COURT_ACTOR* a, LOOK_RECORD* r, bool have, const VECTOR4& p, bool endsAtOnce)
{
    // The have test stands first, so a missing coach ends the look before the placeholder point is
    // measured.
    if (!have || endsAtOnce || Gameplay_GetTime() >= r->stateTimer || HeadHeld(a) || !WithinQuarter(a, p)) {
        // FollowEnter leaves this time alone, so it still holds off the next glance for 2 seconds
        // after the switch back.
        r->nextDecision = Gameplay_GetTime() + kAfterLook;
        if (IsPlayer(a)) Look_SetState(a, &LOOK_FOLLOW_PLAY);
        else Look_SetState(a, &LOOK_IDLE);
        return;
    }
    Target(a, r, p);
}

// True for a back-court player whose move carries any of the three flag bits in 0x380; the
// shot-clock and scoreboard looks then stop on their next update.
bool EndsAtOnce(const COURT_ACTOR* a)
{
    return IsPlayer(a) && BackCourt(a) && a->moveState != nullptr && (a->moveState->moveFlags & 0x380u) != 0;
}

void CoachUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    COURT_ACTOR* coach = IsPlayer(a) ? CoachOf(a) : nullptr;
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (coach != nullptr) Look_GetHeadPos(coach, &p);
    FixedLook(a, r, coach != nullptr, p, false);
}

void ShotClockUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // In the middle of the court's width and 38.1 beyond the z of Look_BasketPoint (1310.64
    // against 1272.54), at the end the actor attacks.
    const VECTOR4 p{0.0f, 635.0f, static_cast<float>(Actor_GetAttackDirection(a)) * 1310.64f, 1.0f};
    FixedLook(a, r, true, p, EndsAtOnce(a));
}

void ScoreboardUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    const VECTOR4 p{0.0f, 848.36f, 0.0f, 1.0f};
    FixedLook(a, r, true, p, EndsAtOnce(a));
}

float GlanceTimer(COURT_ACTOR* a)
{
    if (BackCourt(a)) return kGlanceBack;
    return GuardsHolder(a) ? kGlanceGuarding : kGlanceFront;
}

void GlanceEnter(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // A glance counts the sides it has used. From 0 the first timer takes it to 1 and flips the
    // side, and the second takes it to 2 and ends it, so in the back court it lasts 2 * 0.8 = 1.6
    // seconds.
    r->side = Rand() < 0.5f ? 1 : 2;
    r->glanceCount = 0;
    r->stateTimer = Gameplay_GetTime() + GlanceTimer(a);
    // Outside the back court seven glances in ten start at 1, so the first timer ends them after a
    // single side.
    if (!BackCourt(a) && Rand() < 0.7f) r->glanceCount = 1;
}

void GlanceUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    const VECTOR4 p = TurnedPoint(a, r->side == 2 ? -kGlanceAngle : kGlanceAngle, kGlanceDistance);
    // A glance must land on the court, and a player in the front court must not look back over the
    // middle line. An invalid side is treated like one whose time is up.
    bool invalid = !Play_IsOnCourt(&p, 0.0f);
    if (!invalid && IsPlayer(a) && !BackCourt(a)) {
        invalid = p.z * static_cast<float>(Actor_GetAttackDirection(a)) < 0.0f;
    }
    if (Gameplay_GetTime() >= r->stateTimer || invalid) {
        r->glanceCount += 1;
        r->stateTimer = Gameplay_GetTime() + GlanceTimer(a);
        r->side = r->side == 1 ? 2 : 1;
        if (r->glanceCount > 1) {
            r->nextDecision = Gameplay_GetTime() + (BackCourt(a) ? kAfterGlanceBack : kAfterGlanceFront);
            Look_SetState(a, &LOOK_FOLLOW_PLAY);
        }
        // No target is set on the frame the side flips; the head keeps the last one until the next
        // update.
        return;
    }
    if (!HeadHeld(a) && WithinQuarter(a, p)) {
        // The holder's guard cuts his glance short and goes back to the defensive look when his
        // move carries one of these flags.
        if (GuardsHolder(a) && a->moveState != nullptr && (a->moveState->moveFlags & 0x380u) != 0) {
            Look_SetState(a, &LOOK_DEFENSE);
            return;
        }
        Target(a, r, p);
    } else {
        Look_SetState(a, &LOOK_FOLLOW_PLAY);
    }
}

// A defender's look swings between the ball and his man.
void Sway(COURT_ACTOR* a, LOOK_RECORD* r, COURT_ACTOR* man)
{
    const int32_t s = BallState();
    if (s == BALL_STATE_SHOT || s == BALL_STATE_LOOSE) {
        // The weight is the share of the man in the mix, so 0 keeps the eyes wholly on a shot or a
        // loose ball.
        r->swayWeight = 0.0f;
    } else {
        // Lifts the weight back into its 0.25 to 0.75 range after a shot set it to 0. At 60 frames
        // a second it then moves 0.0125 a frame and turns round at either end.
        if (r->swayWeight < 0.25f) r->swayWeight = 0.25f;
        r->swayWeight += r->swayDirection * g_look.dt * kSwayRate;
        if (r->swayWeight >= 0.75f) {
            r->swayWeight = 0.75f;
            r->swayDirection = -1.0f;
        } else if (r->swayWeight <= 0.25f) {
            r->swayWeight = 0.25f;
            r->swayDirection = 1.0f;
        }
    }
    VECTOR4 head, ball = BallPos(), other;
    Look_GetHeadPos(a, &head);
    Look_GetHeadPos(man, &other);
    const float w = r->swayWeight;
    // At weight 0.25 the point is three quarters ball and one quarter the man's head.
    VECTOR4 t{ball.x * (1.0f - w) + other.x * w, ball.y * (1.0f - w) + other.y * w, ball.z * (1.0f - w) + other.z * w, 1.0f};
    // Caps the point a little above the defender's own head, so a high ball does not tip his head
    // far back.
    if (t.y > head.y + 60.96f) t.y = head.y + 60.96f;
    Look_PointAt(a, &t, 1);
}

void DefenseUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    if (!IsPlayer(a)) {
        Look_SetState(a, &LOOK_IDLE);
        return;
    }
    if (!Player_IsOnDefense(a)) {
        Look_SetState(a, &LOOK_FOLLOW_PLAY);
        return;
    }
    VECTOR4 p;
    switch (Game_GetPhase()) {
    case PHASE_TIPOFF: p = HolderOrBall(); Look_PointAt(a, &p, 0); break;
    case PHASE_DEAD_BALL: Drop(r); break;
    case PHASE_LIVE: {
        if (MoveTop(Holder()) == 0x4F) {
            Look_SetState(a, &LOOK_AT_SHOOTER);
            return;
        }
        // Without a matchup there is no man to swing to, so the defender simply watches the ball.
        COURT_ACTOR* man = GuardedMan(a);
        if (man == nullptr) {
            p = BallPos();
            Look_PointAt(a, &p, 1);
            break;
        }
        Sway(a, r, man);
        if (Holder() != nullptr) PlayerGlance(a, r);
        // PlayerGlance may just have changed the state, so it is tested again here; otherwise the
        // glance it chose would be replaced at once. The visible flag is the one stored in the
        // last walk.
        if (Holder() == man && !HeadHeld(man) && Gameplay_GetTime() >= r->nextPointLook && r->visible && r->state == &LOOK_DEFENSE)
            Look_SetState(a, &LOOK_POINT);
        break;
    }
    case PHASE_FREE_THROWS:
    case PHASE_FREE_THROW: FreeThrowLook(a, r); break;
    case PHASE_INJURY: InjuredLook(a, r); break;
    default: Look_SetState(a, &LOOK_NONE); break;
    }
}

void PointEnter(COURT_ACTOR* a, LOOK_RECORD* r)
{
    r->stateTimer = Gameplay_GetTime() + kPointTime;
    // Counted from the start of this look, not its end: half a second of pointing leaves at least
    // 2.5 seconds before the next.
    r->nextPointLook = Gameplay_GetTime() + kPointDelay;
    const ANGLE16 move = a->control != nullptr ? a->control->desiredHeading : Facing(a);
    // 25 degrees, always toward heading 0. A heading of 16384 (90 degrees) becomes 11833 (65), and
    // 49152, which reads as -16384, becomes 53703, or -65 degrees.
    const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(move)) <= 0 ? 4551 : -4551;
    const VECTOR4 at = Pos(a);
    const float rad = static_cast<float>(move + turn) * MATH_ANGLE_TO_RADIANS;
    // Fixed once on entry; PointUpdate keeps looking at this spot while the defender moves.
    r->point = VECTOR4{at.x + std::sin(rad) * kPointDistance, at.y + 150.0f, at.z + std::cos(rad) * kPointDistance, 1.0f};
}

void PointUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    const ANGLE16 move = a->control != nullptr ? a->control->desiredHeading : Facing(a);
    // Also ends once the facing and the wanted heading are more than 120 degrees apart.
    if (AngleOff(Facing(a), move) > 21845 || HeadHeld(Holder()) || HeadHeld(a) || Gameplay_GetTime() >= r->stateTimer) {
        r->nextDecision = Gameplay_GetTime() + kAfterLook;
        Look_SetState(a, &LOOK_DEFENSE);
        return;
    }
    Target(a, r, r->point);
}

void FreeThrowEnter(COURT_ACTOR* a, LOOK_RECORD* r)
{
    r->stateTimer = Gameplay_GetTime() + 2.0f + 2.0f * Rand();
    Look_PickFreeThrowTarget(a, r);
}

void FreeThrowUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // The first record in the walk to see the timer run out clears the flag, so the pair is
    // started once. The return is needed because the call may have moved this very actor to
    // another state.
    if (g_look.pairTimers[0] <= 0.0f && g_look.pairFlags[0] && Game_GetState()->call.kind != CALL_BEST_SHOOTER) {
        g_look.pairFlags[0] = 0;
        Look_StartShooterPair();
        return;
    }
    // With more than one throw left the state does not time out; it picks a new target every 2
    // seconds instead. Otherwise it lasts until the timer ends.
    if (Game_GetFreeThrowsLeft() > 1 || Gameplay_GetTime() < r->stateTimer) {
        if (Gameplay_GetTime() >= r->stateTimer) {
            r->stateTimer = Gameplay_GetTime() + 2.0f;
            Look_PickFreeThrowTarget(a, r);
        }
        // A z of 0 is the mark Look_PickFreeThrowTarget leaves for looking at nothing.
        if (r->point2.z == 0.0f) Drop(r);
        else Target(a, r, r->point2);
        return;
    }
    Look_SetState(a, &LOOK_FOLLOW_PLAY);
}

void PairUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    // The point was taken by StartPair, so the look does not follow the other man's head. More
    // than one throw left keeps it going past its timer.
    if (Game_GetFreeThrowsLeft() > 1 || Gameplay_GetTime() < r->stateTimer) Target(a, r, r->point);
    else Look_SetState(a, &LOOK_FOLLOW_PLAY);
}

// Belongs to LOOK_PAIR alone, not LOOK_SHOOTER_PAIR. It runs from Look_SetState, so a switch made
// from outside tells the expressions too.
void PairExit(COURT_ACTOR* a, LOOK_RECORD*) { Expr_OnPairExit(a); }

void PartnerUpdate(COURT_ACTOR* a, LOOK_RECORD* r)
{
    if (r->partner != nullptr) Target(a, r, Pos(r->partner));
}

void Choose(COURT_ACTOR* a, LOOK_RECORD*)
{
    if (IsPlayer(a)) Look_SetState(a, Player_IsOnDefense(a) ? &LOOK_DEFENSE : &LOOK_FOLLOW_PLAY);
    else Look_SetState(a, &LOOK_IDLE);
}

// Null for the remaining kinds, and Look_Init then gives the actor no record.
const LOOK_STATE* InitialState(int32_t kind)
{
    switch (kind) {
    case ACTOR_KIND_PLAYER: return &LOOK_FOLLOW_PLAY;
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_REFEREE:
    case ACTOR_KIND_HEAD_COACH:
    case ACTOR_KIND_ASSISTANT_COACH:
    case ACTOR_KIND_ANNOUNCER: return &LOOK_IDLE;
    default: return nullptr;
    }
}

int32_t Clamp16(int32_t v, int32_t limit) { return v < -limit ? -limit : v > limit ? limit : v; }

// Whether a is the one the free-throw waiters look at in pairs.
bool Waiting(const COURT_ACTOR* a) { return a != nullptr && Bhv_FreeThrowWaits(const_cast<COURT_ACTOR*>(a)) != 0; }

// Turns only a toward b; a mutual look takes two calls. The point and timer are written after the
// state change so that an enter function cannot overwrite them.
void StartPair(COURT_ACTOR* a, COURT_ACTOR* b, const LOOK_STATE* state, float time)
{
    LOOK_RECORD* ra = Look_GetRecord(a);
    if (ra == nullptr || b == nullptr) return;
    Look_SetState(a, state);
    Look_GetHeadPos(b, &ra->point);
    ra->stateTimer = Gameplay_GetTime() + time;
}

}  // namespace

// The members are enter, update and exit; null means nothing to do. States are told apart by
// address, so these must stay single objects and not be copied.
const LOOK_STATE LOOK_FOLLOW_PLAY = {FollowEnter, FollowUpdate, nullptr};
const LOOK_STATE LOOK_IDLE = {nullptr, IdleUpdate, nullptr};
const LOOK_STATE LOOK_NONE = {nullptr, NoneUpdate, nullptr};
const LOOK_STATE LOOK_FROZEN = {nullptr, FrozenUpdate, nullptr};
const LOOK_STATE LOOK_NONE_WHILE = {nullptr, NoneWhileUpdate, nullptr};
const LOOK_STATE LOOK_AT_BALL_DEAD = {nullptr, BallDeadUpdate, nullptr};
const LOOK_STATE LOOK_AT_TEAMMATE = {nullptr, TeammateUpdate, nullptr};
const LOOK_STATE LOOK_AT_BALL_HOLDER = {nullptr, HolderUpdate, nullptr};
const LOOK_STATE LOOK_AT_SHOOTER = {nullptr, ShooterUpdate, nullptr};
const LOOK_STATE LOOK_PARTNER_PHASE15 = {nullptr, PartnerPhase15Update, nullptr};
const LOOK_STATE LOOK_SIDE_LEFT = {SideLeftEnter, SideUpdate, nullptr};
const LOOK_STATE LOOK_SIDE_RIGHT = {SideRightEnter, SideUpdate, nullptr};
const LOOK_STATE LOOK_COACH = {CoachEnter, CoachUpdate, nullptr};
const LOOK_STATE LOOK_SHOT_CLOCK = {ShotClockEnter, ShotClockUpdate, nullptr};
const LOOK_STATE LOOK_SCOREBOARD = {ScoreboardEnter, ScoreboardUpdate, nullptr};
const LOOK_STATE LOOK_GLANCE = {GlanceEnter, GlanceUpdate, nullptr};
const LOOK_STATE LOOK_DEFENSE = {nullptr, DefenseUpdate, nullptr};
const LOOK_STATE LOOK_POINT = {PointEnter, PointUpdate, nullptr};
const LOOK_STATE LOOK_FREE_THROW = {FreeThrowEnter, FreeThrowUpdate, nullptr};
const LOOK_STATE LOOK_SHOOTER_PAIR = {nullptr, PairUpdate, nullptr};
const LOOK_STATE LOOK_PAIR = {nullptr, PairUpdate, PairExit};
const LOOK_STATE LOOK_PARTNER = {nullptr, PartnerUpdate, nullptr};

// ---- Lifecycle ----

void Look_Init()
{
    // Also clears the memos and the owners, so no answer from an earlier set of actors is left.
    g_look = LOOK_SYSTEM{};
    Rand_Seed(&g_look.rng, kLookSeed);
    g_look.on = 1;
    g_look.pairTimers[0] = g_look.pairTimers[1] = kInfinity;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Done before the skip below, so an actor who gets no record holds null and not a pointer
        // left from before.
        a->reaction = nullptr;
        const LOOK_STATE* first = InitialState(a->kind);
        // The pool is fixed: actors past it look nowhere.
        if (first == nullptr || g_look.count >= LOOK_POOL_SIZE) continue;
        LOOK_RECORD* r = &g_look.pool[g_look.count];
        g_look.owners[g_look.count++] = a;
        *r = LOOK_RECORD{};
        r->side = 1;
        r->swayWeight = 0.25f;
        r->swayDirection = 1.0f;
        r->lookDirection = VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
        a->reaction = r;
        r->state = first;
        // Called directly, since there is no earlier state to leave.
        if (first->enter != nullptr) first->enter(a, r);
    }
}

void Look_Shutdown() {}

int32_t Look_GetRecordCount() { return g_look.count; }

void Look_UpdateAll(float dt)
{
    g_look.dt = dt;
    g_look.pairTimers[0] -= dt;
    TakeView();
    for (int32_t i = 0; i < g_look.count; ++i) {
        COURT_ACTOR* a = g_look.owners[i];
        LOOK_RECORD* r = &g_look.pool[i];
        // Skips a slot whose actor no longer points back at it.
        if (a == nullptr || a->reaction != r) continue;
        // With looks switched off the state is not run, but the head is still turned, so it comes
        // back to the facing instead of freezing.
        if (g_look.on && r->state != nullptr && r->state->update != nullptr)
            r->state->update(a, r);
        else
            Drop(r);
        Look_UpdateHead(a, r, dt);
        Look_UpdateEyes(a, r);
        // Set at the end of the walk step, so DefenseUpdate reads the value of the frame before.
        r->visible = (a->flags & 0x10u) == 0 ? 1 : 0;
    }
    // From here until the next walk, reads go to the ball itself again.
    g_view.taken = 0;
}

void Look_SetBallViewCheck(bool on) { g_verifyView = on; }

// ---- States ----

LOOK_RECORD* Look_GetRecord(const COURT_ACTOR* actor)
{
    return actor != nullptr ? static_cast<LOOK_RECORD*>(actor->reaction) : nullptr;
}

// Switching to the state already running is not skipped: exit and enter both run and timers
// restart. The new state is stored before its enter runs, so an enter that switches again has the
// last word.
void Look_SetState(COURT_ACTOR* actor, const LOOK_STATE* state)
{
    LOOK_RECORD* r = Look_GetRecord(actor);
    if (r == nullptr || state == nullptr) return;
    if (r->state != nullptr && r->state->exit != nullptr) r->state->exit(actor, r);
    r->state = state;
    if (state->enter != nullptr) state->enter(actor, r);
}

void Look_SetIdle(COURT_ACTOR* actor) { Look_SetState(actor, &LOOK_IDLE); }
void Look_Freeze(COURT_ACTOR* actor) { Look_SetState(actor, &LOOK_FROZEN); }
void Look_Away(COURT_ACTOR* actor) { Look_SetState(actor, &LOOK_NONE_WHILE); }
void Look_AtTeammate(COURT_ACTOR* actor) { Look_SetState(actor, &LOOK_AT_TEAMMATE); }
void Look_AtShot(COURT_ACTOR* actor) { Look_SetState(actor, &LOOK_AT_SHOOTER); }

void Look_AtPartner(COURT_ACTOR* actor, COURT_ACTOR* partner)
{
    // The partner is stored after the switch; that is early enough, as neither partner state has
    // an enter function and the update runs later.
    Look_SetState(actor, &LOOK_PARTNER);
    if (LOOK_RECORD* r = Look_GetRecord(actor)) r->partner = partner;
}

void Look_AtPartnerPhase15(COURT_ACTOR* actor, COURT_ACTOR* partner)
{
    Look_SetState(actor, &LOOK_PARTNER_PHASE15);
    if (LOOK_RECORD* r = Look_GetRecord(actor)) r->partner = partner;
}

void Look_AtAll()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) Look_SetState(a, &LOOK_AT_BALL_DEAD);
}

int32_t Look_IsGlancingSideways(const COURT_ACTOR* actor)
{
    const LOOK_RECORD* r = Look_GetRecord(actor);
    return r != nullptr && (r->state == &LOOK_SIDE_LEFT || r->state == &LOOK_SIDE_RIGHT) ? 1 : 0;
}

// ---- Target ----

void Look_SetTarget(COURT_ACTOR* actor, const VECTOR4* point)
{
    LOOK_RECORD* r = Look_GetRecord(actor);
    if (r == nullptr || point == nullptr) return;
    Target(actor, r, *point);
}

void Look_SetLooking(COURT_ACTOR* actor)
{
    // Reuses whatever target point the record last had.
    if (LOOK_RECORD* r = Look_GetRecord(actor)) r->mode = LOOK_MODE_LOOKING;
}

void Look_ClearTarget(COURT_ACTOR* actor)
{
    if (LOOK_RECORD* r = Look_GetRecord(actor)) Drop(r);
}

// Gives 2 for a look at the ball, 1 for another look and 0 for none. The flags come from the last
// Look_UpdateEyes, so a target set since then is in the point but not yet in the answer.
int32_t Look_GetTarget(const COURT_ACTOR* actor, VECTOR4* out)
{
    const LOOK_RECORD* r = Look_GetRecord(actor);
    if (r == nullptr) return 0;
    if (out != nullptr) *out = r->target;
    if (r->hasTarget && r->atBall) return 2;
    return r->hasTarget ? 1 : 0;
}

void Look_GetHeadDirection(const COURT_ACTOR* actor, VECTOR4* out)
{
    const LOOK_RECORD* r = Look_GetRecord(actor);
    if (out != nullptr) *out = r != nullptr ? r->lookDirection : VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
}

int32_t Look_HasTarget(const COURT_ACTOR* actor)
{
    const LOOK_RECORD* r = Look_GetRecord(actor);
    // Reads the mode directly, and so is still 1 while the head is on its way back.
    return r != nullptr && r->mode != LOOK_MODE_NONE ? 1 : 0;
}

VECTOR4* Look_GetHeadPos(const COURT_ACTOR* actor, VECTOR4* out)
{
    if (actor == nullptr) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return out;
    }
    if (actor->jointMatrices != nullptr) {
        // The row's place and a w of 1 put together in a register and stored as one block: three
        // single stores and a fourth read back as a block by the caller would wait for them all.
        const __m128 row = _mm_loadu_ps(actor->jointMatrices[ACTOR_JOINT_HEAD].m[3]);
        // The unpack gives z, 1, w, 1 and the shuffle takes x and y from the row and the first two
        // of those, which makes x, y, z, 1.
        _mm_storeu_ps(&out->x, _mm_shuffle_ps(row, _mm_unpackhi_ps(row, _mm_set1_ps(1.0f)), _MM_SHUFFLE(1, 0, 1, 0)));
        return out;
    }
    Actor_GetPosition(actor, out);
    out->y += 180.0f;  // a standing head without a pose
    return out;
}

// A locked head refuses the target and lets go of the old one. A nonzero flag also lets the
// running move refuse it through bit 0x400000.
void Look_PointAt(COURT_ACTOR* actor, const VECTOR4* point, int32_t flag)
{
    LOOK_RECORD* r = Look_GetRecord(actor);
    if (r == nullptr || point == nullptr) return;
    const bool moveBlocks = flag && actor->moveState != nullptr && (actor->moveState->moveFlags & 0x400000u) != 0;
    if (HeadHeld(actor) || moveBlocks) {
        Drop(r);
        return;
    }
    Target(actor, r, *point);
}

// Returns 0 and leaves out untouched when the actor has no pose.
int32_t Actor_GetJoint15Rotation(const COURT_ACTOR* actor, QUATERNION* out)
{
    if (actor == nullptr || actor->instance == nullptr || actor->instance->pose == nullptr) return 0;
    *out = actor->instance->pose->entry[ACTOR_JOINT_HEAD].rotation;
    return 1;
}

VECTOR4* Look_BasketPoint(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 304.8f, static_cast<float>(Actor_GetAttackDirection(actor)) * 1272.54f, 1.0f};
    return out;
}

// ---- Events' hooks ----

void Look_InboundReact(COURT_ACTOR* player)
{
    LOOK_RECORD* r = Look_GetRecord(player);
    if (r == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    r->nextDecision = Gameplay_GetTime() + 1.0f;
    // The tuning's inbound-glance chance is 0: the shot-clock look of a back-court player waits for data.
}

int32_t Look_InboundPair(COURT_ACTOR* player, COURT_ACTOR* other, int32_t flag)
{
    (void)flag;
    // 1 means nothing was changed; 0 means the other player, at least, was given a look.
    if (Game_GetPhase() != PHASE_LIVE || !IsPlayer(player) || !IsPlayer(other)) return 1;
    const float chance = TeamPlay_GetPlayState(player->team) == 2 ? 1.0f : 0.5f;
    if (Rand() < chance) {
        const ANGLE16 toOther = Heading(Pos(player), Pos(other));
        const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(toOther - Facing(player)));
        Look_SetState(player, (off * Actor_GetAttackDirection(player)) > 0 ? &LOOK_SIDE_RIGHT : &LOOK_SIDE_LEFT);
    }
    Look_SetState(other, &LOOK_AT_BALL_HOLDER);
    return 0;
}

void Look_ArmPairTimers()
{
    for (int32_t i = 0; i < 2; ++i) {
        // Each slot is armed on half of the draws, with a delay of half a second plus up to half a
        // second more.
        g_look.pairFlags[i] = Rand() < 0.5f ? 1 : 0;
        g_look.pairTimers[i] = g_look.pairFlags[i] ? 0.5f + 0.5f * Rand() : kInfinity;
    }
}

// Searches only the actors that Bhv_FreeThrowWaits accepts, by squared floor distance. On a tie
// the one earlier in the actor list wins; null when there is nobody.
COURT_ACTOR* Look_NearestTo(const COURT_ACTOR* actor)
{
    COURT_ACTOR* best = nullptr;
    float bestD = kInfinity;
    const VECTOR4 p = Pos(actor);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a == actor || !Waiting(a)) continue;
        const VECTOR4 q = Pos(a);
        const float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
        if (d < bestD) {
            bestD = d;
            best = a;
        }
    }
    return best;
}

COURT_ACTOR* Look_FirstOnSide(int32_t sign)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // An x of exactly 0 counts as the positive side, and so does a sign of 0.
        if (Waiting(a) && (Pos(a).x < 0.0f ? -1 : 1) == (sign < 0 ? -1 : 1)) return a;
    }
    return nullptr;
}

void Look_StartPairLook(int32_t sign)
{
    COURT_ACTOR* a = Look_FirstOnSide(sign);
    COURT_ACTOR* b = a != nullptr ? Look_NearestTo(a) : nullptr;
    if (a == nullptr || b == nullptr) return;
    // One draw for both, so the two looks run out together.
    const float time = 1.0f + Rand();
    StartPair(a, b, &LOOK_PAIR, time);
    StartPair(b, a, &LOOK_PAIR, time);
    // After both StartPair calls on purpose of order: an actor already in LOOK_PAIR has
    // Expr_OnPairExit called while StartPair switches him, and that must come before the new pair
    // is announced.
    Expr_OnPair(a, 0, time);
    Expr_OnPair(b, 1, time);
}

void Look_StartShooterPair()
{
    COURT_ACTOR* shooter = Game_GetState()->call.player;
    if (shooter == nullptr) return;
    COURT_ACTOR* near = Look_NearestTo(shooter);
    if (near == nullptr) return;
    StartPair(near, shooter, &LOOK_SHOOTER_PAIR, 2.0f);
    // The pair's first man is taken from the side of the floor opposite the man now watching the
    // shooter.
    Look_StartPairLook(Pos(near).x < 0.0f ? 1 : -1);
}

// ---- Head and eyes ----

namespace {

// The memo of a record of the pool; none for a record kept elsewhere.
HEAD_MEMO* HeadMemo(const LOOK_RECORD* r)
{
    // The result may be null, and the code below then works everything out without a memo.
    return r >= g_look.pool && r < g_look.pool + LOOK_POOL_SIZE ? &g_look.heads[r - g_look.pool] : nullptr;
}

// An offset whose yaw and pitch are wanted, and the memo that may hold them.
struct YAW_PITCH_ASK {
    float x, y, z;
    YAW_PITCH_MEMO* memo;
    ANGLE16 yaw, pitch;
};

bool MemoHolds(const YAW_PITCH_ASK& a)
{
    const YAW_PITCH_MEMO* m = a.memo;
    return m != nullptr && m->valid && m->key[0] == std::bit_cast<uint32_t>(a.x) && m->key[1] == std::bit_cast<uint32_t>(a.y) &&
           m->key[2] == std::bit_cast<uint32_t>(a.z);
}

// The yaw of (x, z) and the pitch of y over the floor distance, for one offset or two. The arc
// tangents of those not in their memos go four to a call, each lane to the bit of a call alone.
void YawPitch(YAW_PITCH_ASK* asks, int32_t count)
{
    const YAW_PITCH_ASK& one = asks[0];
    // With a single offset the second one stands for the first again, so the spare lanes hold
    // ordinary numbers and their results go unread.
    const YAW_PITCH_ASK& two = asks[count > 1 ? 1 : 0];
    const bool fresh[2] = {!MemoHolds(one), count > 1 && !MemoHolds(two)};
    alignas(16) int32_t angle[4] = {0, 0, 0, 0};
    if (fresh[0] || fresh[1]) {
        // Both floor distances in one root, each lane rounded as the root of one alone.
        const __m128 floors = _mm_sqrt_ps(_mm_setr_ps(one.x * one.x + one.z * one.z, two.x * two.x + two.z * two.z, 0.0f, 0.0f));
        // The lanes pair up as (x, z) and (y, floor distance) for each offset, so result 2i is a
        // yaw and 2i + 1 its pitch.
        _mm_store_si128(reinterpret_cast<__m128i*>(angle), Math_Atan2ToAngle4(_mm_setr_ps(one.x, one.y, two.x, two.y),
                                                                              _mm_unpacklo_ps(_mm_setr_ps(one.z, two.z, 0.0f, 0.0f), floors)));
    }
    for (int32_t i = 0; i < count; ++i) {
        YAW_PITCH_ASK& a = asks[i];
        // Not fresh means MemoHolds said yes, so the memo is there and needs no null test.
        if (!fresh[i]) {
            a.yaw = a.memo->yaw;
            a.pitch = a.memo->pitch;
            continue;
        }
        a.yaw = angle[2 * i];
        a.pitch = angle[2 * i + 1];
        if (a.memo != nullptr)
            *a.memo = YAW_PITCH_MEMO{{std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(a.z)},
                                     a.yaw, a.pitch, 1};
    }
}

void SinCos(ANGLE16 angle, SIN_COS_KEPT* kept, float* sine, float* cosine)
{
    if (kept == nullptr) {
        Math_AngleToSinCos(angle, sine, cosine);
        return;
    }
    if (!kept->valid || kept->angle != angle) {
        kept->angle = angle;
        kept->valid = 1;
        Math_AngleToSinCos(angle, &kept->sine, &kept->cosine);
    }
    *sine = kept->sine;
    *cosine = kept->cosine;
}

// The angles' sines and cosines are those of their radians in single precision, as the memo of
// Math_AngleToSinCos keeps them.
VECTOR4 DirectionOf(ANGLE16 yaw, ANGLE16 pitch, HEAD_MEMO* memo)
{
    DIRECTION_MEMO* turned = memo != nullptr ? &memo->turned : nullptr;
    if (turned != nullptr && turned->valid && turned->yaw == yaw && turned->pitch == pitch) return turned->direction;
    float sy, cy, sp, cp;
    SinCos(yaw, memo != nullptr ? &memo->yaw : nullptr, &sy, &cy);
    SinCos(pitch, memo != nullptr ? &memo->pitch : nullptr, &sp, &cp);
    // The reverse of YawPitch: the cosine of the pitch scales the floor part, so the length is 1
    // up to rounding. The w of 0 marks a direction, not a point.
    const VECTOR4 d{sy * cp, sp, cy * cp, 0.0f};
    if (turned != nullptr) *turned = DIRECTION_MEMO{yaw, pitch, d, 1};
    return d;
}

}  // namespace

void Look_UpdateHead(COURT_ACTOR* actor, LOOK_RECORD* r, float dt)
{
    if (actor == nullptr || r == nullptr) return;
    HEAD_MEMO* memo = HeadMemo(r);
    const ANGLE16 facing = Facing(actor);
    // A reference to the value overwritten below, so the key has to be built from it before the
    // new direction is stored.
    const VECTOR4& d = r->lookDirection;
    const bool looking = r->mode == LOOK_MODE_LOOKING;
    // The head toward its target when it looks at one, and how far it may turn.
    float off[3] = {0.0f, 0.0f, 0.0f};
    int32_t yawLimit = 0, pitchLimit = 0;
    if (looking) {
        VECTOR4 head;
        Look_GetHeadPos(actor, &head);
        off[0] = r->target.x - head.x;
        off[1] = r->target.y - head.y;
        off[2] = r->target.z - head.z;
        const bool kind9 = MoveTop(actor) == 9;
        yawLimit = kind9 ? kYawKind9 : r->state == &LOOK_PAIR ? kYawPair : kYawDefault;
        pitchLimit = kind9 ? kPitchKind9 : Game_GetPhase() == PHASE_TIPOFF ? kPitchTipoff : kPitchDefault;
    }
    // One full turn per second: at a sixtieth of a second this is 1092, about 6 degrees.
    const int32_t step = static_cast<int32_t>(dt * 65536.0f);
    const uint32_t key[11] = {std::bit_cast<uint32_t>(d.x),    std::bit_cast<uint32_t>(d.y),    std::bit_cast<uint32_t>(d.z),
                              static_cast<uint32_t>(facing),   static_cast<uint32_t>(r->mode),  std::bit_cast<uint32_t>(off[0]),
                              std::bit_cast<uint32_t>(off[1]), std::bit_cast<uint32_t>(off[2]), static_cast<uint32_t>(yawLimit),
                              static_cast<uint32_t>(pitchLimit), static_cast<uint32_t>(step)};
    TURN_MEMO* turn = memo != nullptr ? &memo->turn : nullptr;
    if (turn != nullptr && turn->valid && std::memcmp(turn->key, key, sizeof key) == 0) {
        r->lookDirection = turn->direction;
        r->mode = turn->mode;
        return;
    }
    // The current direction first, then the head toward its target.
    YAW_PITCH_ASK asks[2] = {{d.x, d.y, d.z, memo != nullptr ? &memo->current : nullptr, 0, 0},
                             {off[0], off[1], off[2], memo != nullptr ? &memo->target : nullptr, 0, 0}};
    YawPitch(asks, looking ? 2 : 1);
    ANGLE16 wantYaw = facing;
    ANGLE16 wantPitch = 0;
    if (looking) {
        const int32_t yawOff = static_cast<int16_t>(static_cast<uint16_t>(asks[1].yaw - facing));
        // The limit is applied to the offset from the facing, so a target 90 degrees to the side
        // (16384) leaves the head at 60 (10923) and moves with the body.
        wantYaw = facing + Clamp16(yawOff, yawLimit);
        wantPitch = asks[1].pitch > pitchLimit ? pitchLimit : asks[1].pitch;
    }
    // The current direction moved toward the wanted one at a limited rate.
    const ANGLE16 yaw = asks[0].yaw, pitch = asks[0].pitch;
    // The short way round: from 65000 to 500 the difference is 1036, not -64500, so the head
    // crosses the wrap without turning all the way back.
    const int32_t dyaw = Clamp16(static_cast<int16_t>(static_cast<uint16_t>(wantYaw - yaw)), step);
    const int32_t dpitch = Clamp16(wantPitch - pitch, step);
    r->lookDirection = DirectionOf(yaw + dyaw, pitch + dpitch, memo);
    // 16 units are about a tenth of a degree, which leaves room for the rounding between angles
    // and direction. Until both angles are that close the mode stays at returning.
    if (r->mode == LOOK_MODE_RETURNING && AngleOff(static_cast<ANGLE16>(yaw + dyaw), facing) <= 16 && std::abs(pitch + dpitch) <= 16)
        r->mode = LOOK_MODE_NONE;
    if (turn != nullptr) {
        std::memcpy(turn->key, key, sizeof key);
        turn->valid = 1;
        turn->direction = r->lookDirection;
        turn->mode = r->mode;
    }
}

void Look_UpdateEyes(COURT_ACTOR* actor, LOOK_RECORD* r)
{
    if (actor == nullptr || r == nullptr) return;
    // Must follow Look_UpdateHead, which may just have ended the return. A head still returning
    // counts as having a target.
    r->hasTarget = r->mode != LOOK_MODE_NONE ? 1 : 0;
    const VECTOR4 ball = BallPos();
    // Compares the target point with the ball, within 1 unit on each axis, and not where the head
    // points now.
    const bool atBall = std::fabs(r->target.x - ball.x) < 1.0f && std::fabs(r->target.y - ball.y) < 1.0f &&
                        std::fabs(r->target.z - ball.z) < 1.0f;
    r->atBall = r->hasTarget && atBall && Holder() != actor && !HeadHeld(actor) ? 1 : 0;
    (void)kEyeUp;
    (void)kEyeForward;
}

void Look_PickFreeThrowTarget(COURT_ACTOR* a, LOOK_RECORD* r)
{
    if (a == nullptr || r == nullptr) return;
    const float u = Rand();
    // One draw split in thirds: the middle of the floor level with the actor, the ball, or an
    // all-zero point that FreeThrowUpdate takes as no target.
    if (u < 1.0f / 3.0f) r->point2 = VECTOR4{0.0f, 0.0f, Pos(a).z, 1.0f};
    else if (u < 2.0f / 3.0f) r->point2 = BallPos();
    else r->point2 = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
}
