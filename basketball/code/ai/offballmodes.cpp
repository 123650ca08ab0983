/*
 * Runs a state machine that turns a player's stick size, stick direction and sprint input into a
 * movement mode such as standing, turning to the ball, sprinting, cutting or backpedalling.
 * PlayerMotion_HandleOffBallModes drives it, looping over the current mode until a pass asks for
 * no other. A change can be parked in OFFBALL_PENDING, whose handler then picks a transition clip
 * or goes straight to the requested mode. Mode and timers live in the player's
 * PLAYER_MOTION_STATE, while speed class, turn side and transition clock live in g_offball, so
 * both records must exist before the handlers do anything.
 */
#include "basketball/code/ai/offballmodes.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/challengeroles.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/motionact.h"

namespace {

constexpr float kStickUsed = 0.4f;
// The speed class thresholds leave a gap above kStickUsed: a stick from 0.4 up to 0.625 sets no
// class of its own, see StepSpeedClass.
constexpr float kClassOne = 0.625f;
constexpr float kClassTwo = 0.9f;
// Angles are 16-bit, 65536 to a full turn, so 15 degrees is 65536 * 15 / 360 = 2730.7. This must
// stay well below kTurnStart, or a turn to the ball could count as done the moment it starts.
constexpr int32_t kTurnDone = 2731;     // 15 degrees
constexpr int32_t kTurnStart = 8192;    // 45 degrees
constexpr float kIdleForTurn = 0.15f;   // s
constexpr float kLeastInMode = 0.25f;   // s in the previous mode before a transition clip
constexpr float kTransitionPreset = 8.0f / 60.0f;
constexpr float kTransitionClock = 0.05f;
// An angle, not a distance: how far the wanted heading may be from the direction to the ball
// holder.
constexpr int32_t kNearHolder = 14564;  // 80 degrees
constexpr int32_t kAlongBasket = 1820;  // 10 degrees
constexpr float kNearBasket = 1219.2f;  // 40 ft
constexpr int32_t kPasses = 16;         // a loop that keeps changing modes ends here
constexpr float kStandingRoot = 5.0f;   // cm/s

struct OFFBALL_MODULE {
    OFFBALL_STATE slots[10];
};
// Shared by all the functions here and indexed by actor slot, so a slot's contents persist between
// calls until the reset.
OFFBALL_MODULE g_offball;

// Wraps an angle difference into -32768..32767, so that it takes the short way round. Headings of
// 179 and -179 degrees (32586 and -32586) differ by 65172, which wraps to -364, or 2 degrees.
// Comparing raw differences would see almost a full turn.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs16(int32_t a) { return std::abs(Signed16(a)); }

// An actor with no control record counts as not held.
bool Hold(const COURT_ACTOR* a) { return a->control != nullptr && (a->control->stateBits & CONTROL_KEEP_STILL) != 0; }
bool Kind12(const COURT_ACTOR* a)
{
    return a->moveState != nullptr && a->moveState->current != nullptr && Move_KindOf(a->moveState->current->kind) == 0x0C;
}
// True while channel 0 has a script that is playing a segment or crossfading. The pending, cut and
// turn modes use it to wait for their clip; a missing channel or script reads as finished, so they
// do not wait on it.
bool Busy(COURT_ACTOR* a)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    return c != nullptr && c->script != nullptr && (c->stateFlags & (ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE)) != 0;
}
bool InSet(int32_t v, std::initializer_list<int32_t> set)
{
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}
// Eight sectors of 45 degrees round the reference: 4 straight ahead, 0 behind.
int32_t SectorOf(int32_t angle, int32_t reference) { return ((Signed16(angle - reference) + 32768 + 4096) & 0xFFFF) / 8192; }
// Sector numbers rise with the signed difference. A difference of 16384 (90 degrees) gives (16384
// + 36864) / 8192 = 6, and -16384 gives 2. So {5, 6} and {2, 3} are the two sides, from 22.5 to
// 112.5 degrees off the reference, {0, 1, 7} is everything further behind, and {3, 4, 5} is the
// front within 67.5 degrees.
bool InSectors(int32_t angle, int32_t reference, std::initializer_list<int32_t> set)
{
    return InSet(SectorOf(angle, reference), set);
}
// Horizontal speed only; the y part is ignored. An actor without motion has speed 0 and so passes
// the standing test in the pending handler.
float RootSpeed(const COURT_ACTOR* a)
{
    if (a->motion == nullptr) return 0.0f;
    const VECTOR4& v = a->motion->current.velocity;
    return std::sqrt(v.x * v.x + v.z * v.z);
}
// Direction of actual travel, which can differ from both the facing and the wanted heading, as
// when backpedalling. Without motion it returns 0, which is also an ordinary heading.
int32_t RootHeading(const COURT_ACTOR* a)
{
    if (a->motion == nullptr) return 0;
    const VECTOR4& v = a->motion->current.velocity;
    return Math_Atan2ToAngle(v.x, v.z);
}

void Set(COURT_ACTOR* a, int32_t mode, int32_t now) { PlayerMotion_SetState(a, mode, now); }

// Sets the class from the stick but keeps the old one between 0.4 and 0.625, so a stick hovering
// there does not flicker between classes: 0.95 gives 2, easing to 0.5 keeps 2, and 0.3 drops to 0.
// The previous class is overwritten on every call, so this must run once per update for it to mean
// the class of the update before.
void StepSpeedClass(OFFBALL_STATE* s, float stick)
{
    s->previousSpeedClass = s->speedClass;
    if (stick >= kClassTwo) s->speedClass = 2;
    else if (stick >= kClassOne) s->speedClass = 1;
    else if (stick < kStickUsed) s->speedClass = 0;
}

}  // namespace

// Returns null for a null actor, for one that is not a player, and for a slot outside 0 to 9.
// Callers have to test the result.
OFFBALL_STATE* PlayerMotion_GetOffBallState(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? &g_offball.slots[slot] : nullptr;
}

// Clears all ten slots at once, leaving speed classes, turn sides and clocks at zero.
void PlayerMotion_ResetOffBallStates() { std::memset(&g_offball, 0, sizeof(g_offball)); }

// Returns 1 when it changed the mode. On 0 the mode is unchanged and *out is not written, so a
// caller must not read it then.
int32_t PlayerMotion_StartMovingFromStand(COURT_ACTOR* actor, int32_t* out)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || Hold(actor) || r->driveMagnitude < kStickUsed) return 0;
    const int32_t mode = PlayerMotion_IsSprinting(actor) ? OFFBALL_SPRINT : OFFBALL_MOVING;
    Set(actor, mode, 1);
    if (out != nullptr) *out = mode;
    return 1;
}

// The angle is the actor's facing minus the angle to the ball, and its sign becomes turnSide. The
// turn starts only in live play, on court, after 0.15 s without drive and at 45 degrees or more
// off the ball. It returns 0 if the turn is already running, so calling it on every update does
// not restart the turn.
int32_t PlayerMotion_CheckTurnToBall(COURT_ACTOR* actor, int32_t angle)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    OFFBALL_STATE* s = PlayerMotion_GetOffBallState(actor);
    if (r == nullptr || s == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    if (Bhv_IsJumpBallWaitB(actor) || Hold(actor) || Kind12(actor) || Stoppage_WasRecent()) return 0;
    VECTOR4 p{};
    Actor_GetPosition(actor, &p);
    if (!Play_IsOnCourt(&p, 0.0f)) return 0;
    if (r->driveOffTime < kIdleForTurn || Abs16(angle) < kTurnStart || r->state == OFFBALL_TURN_TO_BALL) return 0;
    s->turnSide = Signed16(angle) < 0 ? -1 : 1;
    Set(actor, OFFBALL_TURN_TO_BALL, 1);
    return 1;
}

// Sorts the moment into a code that decides what the player should face: 4 for a slow run to a
// drill spot, 2 when the wanted heading is within 80 degrees of the holder, 1 when travel is
// within 10 degrees of the target basket or a dead ball has a holder, and 0 for no special facing.
// The order matters: the drill test comes before the phase tests, and 2 wins over 1 when both fit.
int32_t PlayerMotion_GetOffBallSituation(COURT_ACTOR* actor)
{
    if (Drill_IsRunningToSpot(actor) && actor->control != nullptr && actor->control->desiredSpeed < 1.0f) return 4;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (Game_GetPhase() == PHASE_DEAD_BALL) return holder != nullptr ? 1 : 0;
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
    // Cutters, players beyond 40 ft from their target basket and players without a clip keep
    // situation 0, which makes PlayerMotion_ChooseFacingMode propose no mode.
    if (holder == nullptr || Bhv_IsCutting(actor) || c == nullptr || Anm_GetChannelClip(c) == nullptr ||
        Game_GetPhase() != PHASE_LIVE || Actor_GetDistToTargetBasket(actor) > kNearBasket)
        return 0;
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r != nullptr && Abs16(r->wantedHeading - Actor_GetAngleToActor(actor, holder)) <= kNearHolder) return 2;
    if (Abs16(RootHeading(actor) - Actor_GetAngleToTargetBasket(actor)) <= kAlongBasket) return 1;
    return 0;
}

// Returns the mode that suits the drive direction relative to a target, or 0 for no proposal. It
// changes nothing itself: *now is the flag to pass to PlayerMotion_SetState and *again asks the
// caller for another pass. Both outputs may be null, and both are written as 0 when there is no
// proposal.
int32_t PlayerMotion_ChooseFacingMode(COURT_ACTOR* actor, int32_t* now, int32_t* again)
{
    int32_t nowWord = 0, againWord = 0;
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    const int32_t s = PlayerMotion_GetOffBallSituation(actor);
    int32_t mode = 0;
    if (r != nullptr && s != 0) {
        COURT_ACTOR* holder = Ball_GetHolderPlayer();
        int32_t toTarget;
        // In a dead ball the target is the ball; otherwise it is the holder for situations 1 and
        // 2, and the basket for the rest.
        if (Game_GetPhase() == PHASE_DEAD_BALL && holder != actor) toTarget = Actor_GetAngleToBall(actor);
        else if ((s == 1 || s == 2) && holder != nullptr) toTarget = Actor_GetAngleToActor(actor, holder);
        else toTarget = Actor_GetAngleToTargetBasket(actor);
        const int32_t q = Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(r->driveDirection), static_cast<ANGLE16>(toTarget));
        if (s == 1 || s == 3) {
            VECTOR4 p{};
            Actor_GetPosition(actor, &p);
            const int32_t side = p.z < 0.0f ? -1 : 1;
            switch (q) {
            // The sign of the player's z is compared with his attack direction, so the same
            // quadrant gives a different mode in each half of the court.
            case 0: mode = side == Actor_GetAttackDirection(actor) ? OFFBALL_AWAY_FROM_TARGET : OFFBALL_DEFAULT_FACING; break;
            case 1: mode = OFFBALL_TARGET_LEFT; break;
            case 3: mode = OFFBALL_TARGET_RIGHT; break;
            // Already in the default facing, it answers 0 so that the caller does not set the same
            // mode again.
            default: mode = r->state == OFFBALL_DEFAULT_FACING ? 0 : OFFBALL_DEFAULT_FACING; break;
            }
            nowWord = 1;
        } else {
            switch (q) {
            case 0: mode = OFFBALL_BACKPEDAL; nowWord = 1; break;
            case 1: mode = OFFBALL_FACING_LEFT; nowWord = 1; break;
            case 3: mode = OFFBALL_FACING_RIGHT; nowWord = 1; break;
            default:
                mode = OFFBALL_DEFAULT_FACING;
                // Leaving a backward mode is set at once. From other modes now stays 0 and again
                // is 1, so the caller makes another pass after the change.
                if (r->state == OFFBALL_BACKPEDAL || r->state == OFFBALL_AWAY_FROM_TARGET) {
                    nowWord = 1;
                } else {
                    againWord = 1;
                }
                break;
            }
        }
    }
    if (now != nullptr) *now = nowWord;
    if (again != nullptr) *again = againWord;
    return mode;
}

// Returns 1 to stay as it is for this update and 0 when a mode was set that the caller's loop
// should handle straight away. A previousState of OFFBALL_PENDING means a transition was already
// chosen and stateOverride names it; otherwise this is the first look, and stateOverride is the
// mode asked for.
int32_t PlayerMotion_HandleOffBallPending(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    OFFBALL_STATE* s = PlayerMotion_GetOffBallState(actor);
    if (r == nullptr || s == nullptr) return 1;
    const float stick = r->driveMagnitude;
    const bool sprint = PlayerMotion_IsSprinting(actor) != 0;
    const int32_t p = r->stateOverride;
    if (r->previousState == OFFBALL_PENDING) {
        // The pending mode waits for its transition clip.
        if (InSet(p, {OFFBALL_OUT_OF_BACKPEDAL_A, OFFBALL_OUT_OF_BACKPEDAL_B, OFFBALL_BACKPEDAL_TO_RIGHT,
                      OFFBALL_BACKPEDAL_TO_LEFT})) {
            if (Busy(actor)) return 1;
            // With scriptFlag clear, the clock and state time are preset (0.05 s and 8/60 = 0.133
            // s) before the player moves on. If the stick is released he stays pending, and
            // matching the two speed classes keeps an old class change from being seen later.
            if (r->scriptFlag == 0) {
                s->transitionClock = kTransitionClock;
                r->stateTime = kTransitionPreset;
                if (stick < kStickUsed) {
                    s->previousSpeedClass = s->speedClass;
                    return 1;
                }
            } else if (stick < kStickUsed) {
                Set(actor, OFFBALL_STAND, 1);
                return 0;
            }
            Set(actor, OFFBALL_MOVING, 1);
            return 0;
        }
        if (InSet(p, {OFFBALL_OUT_OF_FACING_A, OFFBALL_OUT_OF_FACING_B, OFFBALL_TO_NEW_FAST, OFFBALL_STOP_BACKPEDAL,
                      OFFBALL_TO_NEW})) {
            if (Busy(actor)) return 1;
            if (r->scriptFlag != 0) {
                Set(actor, OFFBALL_STAND, 1);
                return 0;
            }
            // With the clip over and no script flag, the player waits here until the stick passes
            // 0.4, then goes directly to sprinting or moving.
            if (stick >= kStickUsed) {
                Set(actor, sprint ? OFFBALL_SPRINT : OFFBALL_MOVING, 1);
                return 0;
            }
            s->previousSpeedClass = s->speedClass;
            return 1;
        }
        if (Busy(actor)) return 1;
        Set(actor, p != 0 ? p : OFFBALL_STAND, 1);
        return 0;
    }
    // The first frame of the pending mode: which transition fits the change.
    const int32_t c = r->previousState;
    // These tests compare modes by numeric range, so they depend on the order of the OFFBALL
    // values; renumbering or inserting modes changes which ones count as moving. Sideways facing
    // modes count as moving only at speed class 2.
    const bool stopped = stick < kStickUsed;
    const bool wasStanding = c == OFFBALL_STAND || RootSpeed(actor) <= kStandingRoot;
    const bool goingToStand = p == OFFBALL_STAND || stopped;
    const bool wasMoving = (c >= OFFBALL_DEFAULT_FACING && c <= OFFBALL_TARGET_LEFT) ||
                           ((c == OFFBALL_FACING_RIGHT || c == OFFBALL_FACING_LEFT) && s->speedClass == 2);
    const bool toMoving = (p >= OFFBALL_DEFAULT_FACING && p <= OFFBALL_TARGET_LEFT) ||
                          ((p == OFFBALL_FACING_RIGHT || p == OFFBALL_FACING_LEFT) && s->speedClass == 2);
    const float inPrevious = r->rememberedStateTime;
    const int32_t facing = Anm_GetActorFacing(actor);
    // A sprint from a standstill picks its cut by how far the drive is from the body's facing: 90
    // degrees to the positive side is sector 6 and gives OFFBALL_CUT_SIDE_B. Straight ahead,
    // sector 4, matches none and falls through to the later rules.
    if (wasStanding && toMoving && sprint) {
        if (InSectors(r->driveDirection, facing, {5, 6})) return Set(actor, OFFBALL_CUT_SIDE_B, 0), 1;
        if (InSectors(r->driveDirection, facing, {2, 3})) return Set(actor, OFFBALL_CUT_SIDE_A, 0), 1;
        if (InSectors(r->driveDirection, facing, {0, 1, 7})) return Set(actor, OFFBALL_CUT_BEHIND, 0), 1;
    }
    // Transition clips out of a backpedal need at least 0.25 s in it, so a brief flick of the
    // stick does not trigger one. A drive outside the front 67.5 degrees falls through to the
    // general rules below.
    if (c == OFFBALL_BACKPEDAL && inPrevious >= kLeastInMode) {
        if (stopped || goingToStand) return Set(actor, OFFBALL_STOP_BACKPEDAL, 0), 1;
        if (!toMoving) {
            if ((p == OFFBALL_FACING_RIGHT || p == OFFBALL_FACING_LEFT) && s->speedClass < 2)
                return Set(actor, p == OFFBALL_FACING_RIGHT ? OFFBALL_BACKPEDAL_TO_RIGHT : OFFBALL_BACKPEDAL_TO_LEFT, 0), 1;
            Set(actor, p, 1);
            return 0;
        }
        if (InSectors(r->driveDirection, r->wantedHeading, {3, 4, 5})) return Set(actor, OFFBALL_OUT_OF_BACKPEDAL_A, 0), 1;
    }
    if ((c == OFFBALL_FACING_RIGHT || c == OFFBALL_FACING_LEFT) && s->previousSpeedClass < 2 && inPrevious >= kLeastInMode) {
        // Both classes are tested because the class has already been stepped in this update: a
        // stick falling from 0.7 to 0.1 leaves speedClass 0 but previousSpeedClass 1, and the
        // stopping clip is still chosen.
        if ((stopped || goingToStand) && (s->speedClass == 1 || s->previousSpeedClass == 1))
            return Set(actor, c == OFFBALL_FACING_RIGHT ? OFFBALL_OUT_OF_FACING_A : OFFBALL_OUT_OF_FACING_B, 0), 1;
        Set(actor, p, 1);
        return 0;
    }
    if (wasMoving && !stopped) {
        if (c == OFFBALL_BACKPEDAL && p == OFFBALL_BACKPEDAL && InSectors(r->stickAngle, facing, {0, 1, 7}) &&
            Abs16(RootHeading(actor) - r->wantedHeading) <= 16384 && RootSpeed(actor) > 1.0f)
            return Set(actor, OFFBALL_OUT_OF_BACKPEDAL_B, 0), 1;
        // The inbounder skips the general transition clips and gets the requested mode directly.
        if (actor != Ctrl_GetInbounder() && inPrevious >= kLeastInMode)
            return Set(actor, s->previousSpeedClass > 1 ? OFFBALL_TO_NEW_FAST : OFFBALL_TO_NEW, 0), 1;
    }
    // No transition fits, so the requested mode is set at once, with standing in place of an empty
    // request.
    Set(actor, p != 0 ? p : OFFBALL_STAND, 1);
    return 0;
}

// The order is fixed: step the speed class, apply the forced modes, check for a turn to the ball,
// then run the mode loop. Each pass reads r->state afresh, so a mode set in one pass can be
// resolved in the next within the same update. It returns 0 on every path.
int32_t PlayerMotion_HandleOffBallModes(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    OFFBALL_STATE* s = PlayerMotion_GetOffBallState(actor);
    if (r == nullptr || s == nullptr || actor->moveState == nullptr) return 0;
    const bool hold = Hold(actor);
    const bool kind12 = Kind12(actor);
    const bool sprint = PlayerMotion_IsSprinting(actor) != 0;
    const float stick = r->driveMagnitude;
    StepSpeedClass(s, stick);
    if (Game_GetPhase() != PHASE_LIVE && r->holdFlag == 1) r->holdFlag = 0;
    // Kind 12 moves allow just two modes, standing and default facing, forced here before the loop
    // looks at the mode.
    if (kind12) {
        if (stick < kStickUsed || hold) {
            if (r->state != OFFBALL_STAND) Set(actor, OFFBALL_STAND, 1);
        } else if (r->state != OFFBALL_DEFAULT_FACING) {
            Set(actor, OFFBALL_DEFAULT_FACING, 1);
        }
    }
    if (stick < kStickUsed && !GameType_Is4OtherOr7Sub5())
        PlayerMotion_CheckTurnToBall(actor, Anm_GetActorFacing(actor) - Actor_GetAngleToBall(actor));
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
    const uint32_t bits = c != nullptr ? c->userBits : 0u;
    // While the clip's user bits claim control and the stick is in use, the whole mode loop is
    // skipped and the mode stays put. A dead ball, a hold or a set scriptFlag takes that control
    // away.
    const bool clipOwnsIt = ((bits & 0x10u) != 0 || ((bits & 0x8u) != 0 && c->variant == -1)) &&
                            Game_GetPhase() != PHASE_DEAD_BALL && stick >= kStickUsed && !hold && r->scriptFlag == 0;
    for (int32_t pass = 0; !clipOwnsIt && pass < kPasses; ++pass) {
        bool again = false;
        int32_t mode = r->state;
        switch (mode) {
        case OFFBALL_PENDING:
            again = PlayerMotion_HandleOffBallPending(actor) == 0;
            break;
        case OFFBALL_MOVING:
        case OFFBALL_DEFAULT_FACING:
        case OFFBALL_TARGET_RIGHT:
        case OFFBALL_TARGET_LEFT:
        case OFFBALL_AWAY_FROM_TARGET:
        case OFFBALL_FACING_RIGHT:
        case OFFBALL_FACING_LEFT:
        case OFFBALL_BACKPEDAL: {
            const bool fromMoving = mode == OFFBALL_MOVING;
            if (fromMoving) {
                // Never kept: the last real mode takes its place.
                mode = r->previousState == OFFBALL_PENDING ? r->rememberedState : r->previousState;
                // Sprint is ruled out by name although the range test may admit it, so that
                // letting go of sprint cannot bring it straight back.
                if (mode < OFFBALL_DEFAULT_FACING || mode > OFFBALL_BACKPEDAL || mode == OFFBALL_SPRINT)
                    mode = OFFBALL_DEFAULT_FACING;
                // Written directly rather than through Set, because PlayerMotion_ChooseFacingMode
                // reads r->state further down and must see the real mode, not OFFBALL_MOVING.
                r->state = mode;
            }
            // The order of these tests is a priority: a hold beats all else, and the empty kind 12
            // branch comes before sprint. Without that branch a sprinting player would leave the
            // default facing here and be forced back to it on the next update.
            if (hold) {
                Set(actor, OFFBALL_STAND, 1);
                again = true;
            } else if (mode == OFFBALL_DEFAULT_FACING && kind12) {
            } else if (stick < kStickUsed) {
                Set(actor, OFFBALL_STAND, 0);
                again = true;
            } else if (sprint) {
                // Forward-facing modes go straight into the sprint. A player going backward first
                // needs a cut chosen by the drive against his wanted heading, and only the sector
                // straight ahead sprints without one.
                if (mode != OFFBALL_BACKPEDAL && mode != OFFBALL_AWAY_FROM_TARGET) {
                    Set(actor, OFFBALL_SPRINT, 1);
                    again = true;
                } else if (InSectors(r->driveDirection, r->wantedHeading, {5, 6})) {
                    Set(actor, OFFBALL_CUT_SIDE_B, 1);
                } else if (InSectors(r->driveDirection, r->wantedHeading, {2, 3})) {
                    Set(actor, OFFBALL_CUT_SIDE_A, 1);
                } else if (InSectors(r->driveDirection, r->wantedHeading, {0, 1, 7})) {
                    Set(actor, OFFBALL_CUT_FROM_BACKPEDAL, 1);
                } else {
                    Set(actor, OFFBALL_SPRINT, 1);
                    again = true;
                }
            } else if (!Bhv_IsCutting(actor) && r->holdFlag == 0) {
                int32_t now = 0, more = 0;
                const int32_t m = PlayerMotion_ChooseFacingMode(actor, &now, &more);
                if (m == mode) {
                } else if (m != 0) {
                    // A player who arrived through the pending mode always passes 0 here, whatever
                    // now says.
                    Set(actor, m, r->previousState == OFFBALL_PENDING ? 0 : now);
                    again = more != 0;
                } else if (fromMoving) {
                    Set(actor, OFFBALL_DEFAULT_FACING, 1);
                    again = more != 0;
                }
            }
            break;
        }
        case OFFBALL_SPRINT:
            if (sprint) {
                if (stick < kStickUsed) {
                    Set(actor, OFFBALL_STAND, 0);
                    again = true;
                }
            } else if (stick < kStickUsed) {
                Set(actor, OFFBALL_STAND, 0);
            } else {
                Set(actor, OFFBALL_MOVING, 1);
                again = true;
            }
            break;
        case OFFBALL_CUT_SIDE_A:
        case OFFBALL_CUT_BEHIND:
        case OFFBALL_CUT_SIDE_B:
        case OFFBALL_OUT_OF_BACKPEDAL_A:
        case OFFBALL_OUT_OF_BACKPEDAL_B:
        case OFFBALL_CUT_FROM_BACKPEDAL:
            if (hold || kind12) {
                Set(actor, OFFBALL_STAND, 1);
                again = true;
                break;
            }
            r->dribbleWords25[0] = 0;
            // A cut holds its mode until its clip ends, but releasing the stick breaks it off
            // early.
            if (!Busy(actor) || stick < kStickUsed) {
                if (stick < kStickUsed) {
                    Set(actor, OFFBALL_TO_NEW_FAST, 0);
                } else if (Game_GetPhase() == PHASE_DEAD_BALL) {
                    Set(actor, OFFBALL_MOVING, 1);
                    again = true;
                } else if (mode == OFFBALL_OUT_OF_BACKPEDAL_B) {
                    Set(actor, OFFBALL_BACKPEDAL, 1);
                } else {
                    int32_t now = 0, more = 0;
                    const int32_t m = PlayerMotion_ChooseFacingMode(actor, &now, &more);
                    if (m != 0) {
                        if (m != mode) Set(actor, m, now);
                        again = more != 0;
                    } else {
                        Set(actor, OFFBALL_MOVING, 1);
                        again = true;
                    }
                }
            }
            break;
        case OFFBALL_STAND:
            if (PlayerMotion_StartMovingFromStand(actor, nullptr)) {
                // PlayerMotion_StartMovingFromStand refuses a held player, so the branch below can
                // turn him toward the drive direction while he stays standing.
                again = true;
            } else if (hold) {
                PlayerMotion_SetFacingHeading(actor, static_cast<ANGLE16>(r->driveDirection));
            }
            break;
        case OFFBALL_TURN_TO_BALL:
            // The turn ends within 15 degrees of the ball once the clip has finished, or at once
            // when scriptFlag is set. Only if neither holds can the stick break it off into
            // movement.
            if (Bhv_IsJumpBallWaitB(actor)) {
                Set(actor, OFFBALL_STAND, 1);
                again = true;
            } else if ((Abs16(Anm_GetActorFacing(actor) - Actor_GetAngleToBall(actor)) <= kTurnDone && !Busy(actor)) ||
                       r->scriptFlag != 0) {
                Set(actor, OFFBALL_STAND, 1);
                // A set flag also keeps clipOwnsIt false, so the mode loop keeps running while it
                // lasts.
                r->scriptFlag = 1;
            } else if (PlayerMotion_StartMovingFromStand(actor, nullptr)) {
                again = true;
            }
            break;
        default:
            break;
        }
        if (!again) break;
    }
    // Runs even when the mode loop was skipped. Positive entries become -1, while zero and
    // negative ones are left alone.
    for (int32_t& w : r->dribbleWords25)
        if (w > 0) w = -1;
    return 0;
}
