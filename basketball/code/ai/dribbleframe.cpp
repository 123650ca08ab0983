/*
 * Runs one frame of the ball handler's motion. The entry function gathers pointers, flags and side
 * defenders into a FRAME, refreshes the dribble context, and then lets an early drive or defender
 * pressure act before the mode loop. RunMode maps the slot's current state to a handler, which may
 * set another mode and answer PASS_AGAIN, so a chain of modes can resolve within one frame.
 * Handlers share the move request, the model state and the context through the FRAME pointers,
 * while its flags keep the values read at the start of the frame.
 */
#include "basketball/code/ai/dribbleframe.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/dribblestand.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/dribblestyle.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"

using namespace dribble;

namespace {

// Filled by position, so the order must match DRIBBLE_TUNING in the header: a value inserted in
// the middle shifts those after it. The 7 lands in sideFeet, the one integer member, which is why
// the searches cast it to float.
constexpr DRIBBLE_TUNING kTuning = {
    30.0f, 0.0f, 10.0f, 18.0f, 5.0f, 15.0f, 125.0f, 7, 55.0f, 135.0f, 10.0f, 150.0f, 100.0f, 25.0f, 110.0f,
    0.15f, 1.0f / 12.0f, 0.05f,
};
constexpr int32_t kLastPass = 10;  // passes 0 to 10: eleven handlers a frame at most
// With turbo and a drive request both on, Holding delays the start from a stand until the state
// and the drive-off timer have each lasted this long, about 0.117 s.
constexpr float kHoldWait = 7.0f / 60.0f;
constexpr float kNearWindowFar = 914.4f;  // cm: the approach's far end
constexpr float kCloseSideDegrees = 25.0f;  // a close defender off the basket line on the ball side
constexpr const char* kName = "Mvs_PlayerMotionHandleModeMoveDribble";

// Sector masks (sector 4 straight ahead of the reference, 0 behind).
constexpr uint32_t kSides = (1u << 2) | (1u << 3);
// Mirror of kSides across sector 4: sectors 5 and 6 against 2 and 3. The results go to sideB and
// sideA, which the handlers pair with ball hand B and ball hand A.
constexpr uint32_t kOtherSides = (1u << 5) | (1u << 6);
constexpr uint32_t kAhead = (1u << 3) | (1u << 4) | (1u << 5);
constexpr uint32_t kFront = 0x7Cu;  // 2 to 6
// Sectors 1, 2, 3, 5, 6 and 7: straight ahead and straight behind are left out, so a stick along
// the line to the target does not set off the follow-up of a swing.
constexpr uint32_t kPivotSwingAway = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7);
constexpr uint32_t kBehind = (1u << 0) | (1u << 1) | (1u << 7);

// Reference kinds of the opponent search and the stick test.
constexpr int32_t kRefFacing = 0;
constexpr int32_t kRefTarget = 2;
constexpr int32_t kRefVelocity = 4;
constexpr int32_t kRefBasket = 9;

// PASS_AGAIN makes the loop run the handler of whatever mode the slot now holds. PASS_STOP and
// PASS_RETURN both end the frame's loop; the handlers use PASS_RETURN where a launch, an action or
// the model update has taken over the motion.
enum PASS { PASS_STOP, PASS_AGAIN, PASS_RETURN };

// Passed by const reference, but the pointers lead to live records: handlers write to the request,
// the model state and the context through it, and a later handler in the same frame sees those
// writes.
struct FRAME {
    COURT_ACTOR* actor;
    PLAYER_MOTION_STATE* r;
    DRIBBLE_CONTEXT* c;
    DRIBBLE_MOVE_REQUEST* q;
    DRIBBLE_MODEL_STATE* model;
    CONTROL_RECORD* control;
    MOVE_STATE* ms;
    // Sampled once before the loop and not refreshed between passes. If one handler starts a clip,
    // the next handler in the chain still sees the channelFree value from the start of the frame.
    bool hold, dribbleLive, noPickup, channelFree, liveBall, sprint, turbo;
    int32_t rating;
    // Nearest concern on each side, or null when no opponent was found: sideA covers sectors 2 and
    // 3, sideB sectors 5 and 6, both out to sideFeet.
    COURT_ACTOR* sideA;
    COURT_ACTOR* sideB;
};

bool InSet(int32_t v, std::initializer_list<int32_t> set)
{
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

void Set(const FRAME& f, int32_t mode) { PlayerMotion_SetState(f.actor, mode, 1); }
void SetLater(const FRAME& f, int32_t mode) { PlayerMotion_SetState(f.actor, mode, 0); }
// Neither a move waiting to start nor one in progress. The handlers treat this as finished too, so
// a mode whose request is empty does not wait for an end that cannot come.
bool NothingRuns(const DRIBBLE_MOVE_REQUEST* q) { return !q->pending && !q->running; }
bool ReachedCommit(const FRAME& f) { return PlayingTime(f.actor) >= f.q->commitTime; }
COURT_ACTOR* Opponent(const FRAME& f, uint32_t sectors, float feet, int32_t reference)
{
    return PlayerMotion_FindOpponentInSector(f.actor, sectors, feet, reference);
}
int32_t Update(const FRAME& f) { return PlayerMotionDribble_UpdateDribbleModel(f.actor); }

// The stand start as one pass: a contact move ends the pass, a launch or plain dribbling runs
// the mode it set, and standing on ends it.
PASS StandStart(const FRAME& f)
{
    int32_t contact = 0;
    if (!Mvs_HandleDribbleFromStand(f.actor, &contact)) return PASS_STOP;
    return contact ? PASS_STOP : PASS_AGAIN;
}

// Steps the protective move first, then looks for a defender on the side of the ball hand. A flick
// found for that defender wins even when the move has just finished, because the test comes before
// the change to DECIDE.
PASS Protective(const FRAME& f)
{
    const bool finished = PlayerMotionDribble_RunDribbleMove(f.actor) != 0;
    const bool done = finished || NothingRuns(f.q);
    if ((f.c->handB && f.sideB != nullptr) || (f.c->handA && f.sideA != nullptr)) {
        // Key 29 serves ball hand B and key 30 ball hand A. The mode changes when the request
        // holds a clip afterwards; otherwise the protective move goes on.
        PlayerMotionDribble_ChooseDribbleMove(f.actor, f.c->handB ? 29 : 30);
        if (f.q->clip != nullptr) {
            Set(f, DRIBBLE_MODE_FLICK);
            return PASS_AGAIN;
        }
    }
    if (!done) {
        Update(f);
        return PASS_STOP;
    }
    Set(f, DRIBBLE_MODE_DECIDE);
    return PASS_AGAIN;
}

// The raw stick on the side of the ball hand: hand B with the stick left of the basket
// direction, hand A with it on or right of it.
bool RawStickOnBallSide(const FRAME& f)
{
    // The difference is wrapped to a signed 16-bit angle, so directions on both sides of the zero
    // angle compare correctly: a stick at 10 degrees and a basket at 350 give +20, not -340, which
    // counts as hand A's side.
    const int32_t d = Signed16(RawAngle(f.r) - f.c->basketAngle);
    return (f.c->handB && d < 0) || (f.c->handA && d >= 0);
}

// Shared by DRIBBLE_MODE_ACTION and the ankle-breaker range. It steps the move, handles the
// branches special to modes 4, 7 and 11, and then settles how the move ends. The order matters: a
// branch that picks a follow-up returns before the ending code could put the player in DECIDE.
PASS ActionMove(const FRAME& f, int32_t mode)
{
    const bool finished = PlayerMotionDribble_RunDribbleMove(f.actor) != 0;
    // Running the move can switch the actor to another move. The rest of this handler assumes the
    // locomotion move, so it must not set dribble modes after that.
    if (f.ms->current != &MoveDesc_Locomotion) return PASS_RETURN;  // an action replaced the motion
    bool done = finished || NothingRuns(f.q);
    // While a clip is still playing, the end of the move waits for the clip's script flag, even if
    // the request has already run out. With no clip playing, the request alone decides.
    if (done && PlayingClip(f.actor) != nullptr) done = f.r->scriptFlag != 0;
    // Mode 4 judges the stick once, at the commit time. commitDone is set before the stick is
    // looked at, so later frames do not repeat the choice, whichever branch was taken.
    if (mode == 4 && !f.model->commitDone && ReachedCommit(f)) {
        f.model->commitDone = 1;
        // A move that is over at its commit point is closed by hand here: it stops running, the
        // ball hand is kept, and the context's speed is zeroed before the Update calls below.
        if (done) {
            f.q->running = 0;
            f.q->keepHand = 1;
            f.c->speed = 0.0f;
        }
        if (RawStick(f.r) >= kStickOn) {
            // The request must permit a follow-up on the stick's side: flag 0x400 for a stick at a
            // negative angle from the basket line, 0x800 for zero or positive. At -30 degrees only
            // 0x400 counts. Without the matching flag the move simply carries on.
            const uint32_t allow = Signed16(RawAngle(f.r) - f.c->basketAngle) < 0 ? 0x400u : 0x800u;
            if ((f.q->flags & allow) != 0) {
                PlayerMotion_FillStyledMove(3, f.actor);
                Set(f, 6);
                Update(f);
                return PASS_STOP;
            }
        } else {
            // With the stick at rest, code 51 goes to the control and also to the model state, so
            // the pending-code test below finds it and runs the model in this same pass.
            Mvs_SetControlRequest(f.actor, 51);
            f.model->actionCode = 51;
        }
    }
    if (mode == 7 || mode == 11) {
        // Second half of a two-step exchange: the block below stores code 46 in the model, and a
        // later call that still finds it there goes on to mode 9.
        if (f.model->actionCode == 46) {
            PlayerMotion_FillStyledMove(3, f.actor);
            Set(f, 9);
            Update(f);
            return PASS_STOP;
        }
        // Only the first 0.15 s of the state listen for a stick pushed to the ball side. A drive
        // request then leads straight to mode 6; without one, code 46 is stored for the test
        // above.
        if (f.r->stateTime <= kTuning.ankleSideWindow && RawStickOnBallSide(f)) {
            if (f.c->driveRequest) {
                PlayerMotion_FillStyledMove(3, f.actor);
                Set(f, 6);
                Update(f);
                return PASS_STOP;
            }
            Mvs_SetControlRequest(f.actor, 46);
            f.model->actionCode = 46;
        }
    }
    // Read after the branches above, since they may have just stored a code of their own.
    const bool pendingCode = PlayerMotionDribble_HasMoveActionCode(f.actor) != 0;
    // A finished move normally hands over to DECIDE within the frame. With an action code pending
    // the loop is not repeated; the model update below gets the code first, and DECIDE runs next
    // frame.
    if (done) {
        Set(f, DRIBBLE_MODE_DECIDE);
        if (!pendingCode) return PASS_AGAIN;
    }
    if ((ReachedCommit(f) && !done) || pendingCode) Update(f);
    return PASS_STOP;
}

// Runs a plain dribble move to its end. The model is updated on both paths, but only a finished
// move goes on to DECIDE within the same frame.
PASS DribbleMove(const FRAME& f, int32_t mode)
{
    if (PlayerMotionDribble_RunDribbleMove(f.actor)) {
        STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(f.actor);
        if (mode == DRIBBLE_MODE_TURN && g != nullptr && g->state == 1) g->timer = kTuning.flickRearm;
        Set(f, DRIBBLE_MODE_DECIDE);
        Update(f);
        return PASS_AGAIN;
    }
    Update(f);
    return PASS_STOP;
}

PASS StyleMove(const FRAME& f)
{
    const bool finished = PlayerMotionDribble_RunDribbleMove(f.actor) != 0;
    // A firm stick cuts the style move short as long as the raw stick is at least as strong as the
    // stick in use. A raw stick already falling back below it, say 0.7 against 0.8, lets the move
    // play on.
    if (finished || (StickInUse(f.r) >= kStickMid && RawStick(f.r) >= StickInUse(f.r))) {
        PlayerMotionDribble_ResetRequest(f.q);
        Set(f, DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    // The control already wants speed while the stick in use is still below the threshold, so a
    // launch is tried. The launch call is last in the condition and therefore runs only when both
    // stick tests pass.
    if (f.control->desiredSpeed >= kStickMid && StickInUse(f.r) < kStickOn &&
        PlayerMotion_DribblerHandleLaunch(f.actor, f.c, 0, 0))
        return PASS_RETURN;
    Update(f);
    return PASS_STOP;
}

// The junction most modes return to. A player who has picked up the ball, is holding, or has
// neither a pushed stick nor a live dribble goes to HOLD. Otherwise stopped play is checked first,
// then a released stick, and only then does the model choose what to do.
PASS Decide(const FRAME& f)
{
    if (f.noPickup && !f.hold && (StickInUse(f.r) >= kStickOn || f.dribbleLive)) {
        if (f.c->stoppedPlay) {
            Mvs_ResetDribbleFlags(f.actor, kName, 13173);
            Set(f, f.liveBall ? DRIBBLE_MODE_STOPPED_LIVE : DRIBBLE_MODE_STOPPED_DEAD);
            return PASS_AGAIN;
        }
        // Both sticks must be at rest. If the raw stick is already pushed while the stick in use
        // lags behind, the player stays here and the model is updated instead.
        if (RawStick(f.r) < kStickOn && StickInUse(f.r) < kStickOn) {
            Set(f, DRIBBLE_MODE_RELEASED);
            return PASS_AGAIN;
        }
        return Update(f) ? PASS_RETURN : PASS_STOP;
    }
    Set(f, DRIBBLE_MODE_HOLD);
    return PASS_AGAIN;
}

// Leaves for RELEASED when the stick drops and for DECIDE when both sprint and turbo are off.
// Otherwise it looks for a trap, and short of one it checks for a face-up in the front court.
PASS Sprint(const FRAME& f)
{
    if (StickInUse(f.r) < kStickOn) {
        Set(f, DRIBBLE_MODE_RELEASED);
        return PASS_AGAIN;
    }
    if (!f.sprint && !f.turbo) {
        Set(f, DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    const TEAM_AI_RECORD* side = f.actor->team;
    const bool sideMode2 = side != nullptr && side->control != nullptr && side->control->mode == 2;
    // A trap needs defenders in both sector 3 and sector 5, the two beside straight ahead of his
    // velocity, within 10 feet each. One defender alone is not enough, and a rating below 70 or a
    // team control in mode 2 rules it out.
    if (!sideMode2 && f.r->driveOffTime >= kTuning.sprintIdle && f.rating >= 70 &&
        Opponent(f, 1u << 5, kTuning.trapFeet, kRefVelocity) != nullptr &&
        Opponent(f, 1u << 3, kTuning.trapFeet, kRefVelocity) != nullptr) {
        Set(f, DRIBBLE_MODE_TRAPPED);
    } else if (f.c->inFrontCourt) {
        PlayerMotionDribble_CheckFaceUp(f.actor, f.r);
    }
    return PASS_STOP;
}

PASS StoppedDead(const FRAME& f)
{
    if (!f.c->stoppedPlay && Game_GetPhase() == PHASE_WARMUP) {
        SetLater(f, DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    if (f.hold || StickInUse(f.r) < kStickOn) {
        SetLater(f, DRIBBLE_MODE_HOLD);
        return PASS_AGAIN;
    }
    if (!f.liveBall) return PASS_STOP;
    Set(f, DRIBBLE_MODE_STOPPED_LIVE);
    return PASS_AGAIN;
}

// Stopped play with a live ball: holding or a released stick stops the player's channels and goes
// to HOLD. Otherwise the stick picks one of two variants, and the state is set only on a change,
// so the running variant is not restarted each frame.
PASS StoppedLive(const FRAME& f, int32_t mode)
{
    if (f.hold || StickInUse(f.r) < kStickOn) {
        Anm_StopPlayerChannels(f.actor);
        Set(f, DRIBBLE_MODE_HOLD);
        return PASS_AGAIN;
    }
    if (f.control->desiredSpeed >= kStickOn) {
        // The filter runs before the angle is read, so the variant is chosen from the stick as the
        // filter leaves it.
        Ctrl_FilterStoppedStick(f.actor);
        int32_t a = AngleInUse(f.r);
        // Half a turn is added when the offense plays in the negative direction, so both
        // directions share one sign test. A stick at -90 degrees becomes +90 and picks A; an angle
        // of exactly zero picks B.
        if (Game_GetOffenseDirection() < 0) a += 32768;
        const int32_t m = Signed16(a) > 0 ? DRIBBLE_MODE_STOPPED_A : DRIBBLE_MODE_STOPPED_B;
        if (m != mode) Set(f, m);
    }
    return PASS_STOP;
}

PASS Trapped(const FRAME& f)
{
    // During live play the mode waits for the channel to come free. In any other phase it gives up
    // at once.
    if (!f.channelFree && Game_GetPhase() == PHASE_LIVE) return PASS_STOP;
    Set(f, DRIBBLE_MODE_DECIDE);
    return PASS_AGAIN;
}

// Checks the reasons to leave first, then sorts the stick's angle to the basket into four drive
// modes. Losing the drive request, leaving the live phase or being farther than 18 feet goes to
// DECIDE; a released stick goes to RELEASED.
PASS Drive(const FRAME& f, int32_t mode)
{
    Mvs_EndDribble(f.actor, kName, 13735);
    if (!f.c->driveRequest || Game_GetPhase() != PHASE_LIVE) {
        Set(f, DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    if (StickInUse(f.r) < kStickOn) {
        Set(f, DRIBBLE_MODE_RELEASED);
        return PASS_AGAIN;
    }
    if (f.c->distToBasket > kTuning.driveFeet * kFeet) {
        Set(f, DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    const int32_t s = std::abs(f.c->stickToBasket);
    const int32_t at = Degrees(kTuning.driveSector);
    const int32_t away = Degrees(kTuning.reverseSector);
    bool choose = true;
    // The margin stops flicker at the sector edges. Driving at the basket starts at 55 degrees or
    // less but lasts to 65; driving away starts at 135 or more but lasts down to 125. At 60
    // degrees an at-basket drive goes on, while a side drive stays a side drive.
    if (mode == DRIBBLE_MODE_DRIVE_AT) choose = s > Degrees(kTuning.driveSector + kTuning.sectorHysteresis);
    if (mode == DRIBBLE_MODE_DRIVE_AWAY) choose = s < Degrees(kTuning.reverseSector - kTuning.sectorHysteresis);
    if (choose) {
        int32_t m;
        if (s <= at) {
            m = DRIBBLE_MODE_DRIVE_AT;
        } else if (s >= away) {
            m = DRIBBLE_MODE_DRIVE_AWAY;
        } else {
            // Between the two sectors the sign of the angle is matched with the ball hand: zero or
            // positive is hand A's side, negative hand B's. This uses the move flags directly, not
            // the context's copy.
            const bool ballSide = (f.c->stickToBasket >= 0 && HasMoveFlag(f.actor, kHandA)) ||
                                  (f.c->stickToBasket < 0 && HasMoveFlag(f.actor, kHandB));
            m = ballSide ? DRIBBLE_MODE_DRIVE_BALL_SIDE : DRIBBLE_MODE_DRIVE_OTHER_SIDE;
        }
        if (m != mode) Set(f, m);
    }
    return PASS_STOP;
}

PASS StickWatch(const FRAME& f)
{
    if (HasMoveFlag(f.actor, kPickedUp) || f.hold || !f.dribbleLive) {
        Set(f, DRIBBLE_MODE_HOLD);
        return PASS_AGAIN;
    }
    if (f.c->stoppedPlay) {
        Mvs_ResetDribbleFlags(f.actor, kName, 13664);
        Set(f, f.liveBall ? DRIBBLE_MODE_STOPPED_LIVE : DRIBBLE_MODE_STOPPED_DEAD);
        return PASS_AGAIN;
    }
    Mvs_EndDribble(f.actor, kName, 13677);
    if (StickInUse(f.r) < kStickOn) {
        SetLater(f, DRIBBLE_MODE_RELEASED);
        return PASS_AGAIN;
    }
    // Stays in this mode until the clip raises its script flag or the stick points at least 150
    // degrees away from the basket. The pass stops either way, so DECIDE runs next frame.
    if (f.r->scriptFlag != 0 || std::abs(f.c->stickToBasket) >= Degrees(kTuning.stopTurnDegrees)) Set(f, DRIBBLE_MODE_DECIDE);
    return PASS_STOP;
}

// Modes 46 and 47, and 28 once the stick leaves the facing: out when the turn's clip ends.
PASS Turning(const FRAME& f, int32_t mode)
{
    if (!f.channelFree) {
        if (mode >= DRIBBLE_MODE_FLICK && mode <= DRIBBLE_MODE_POST_TURN && StickInUse(f.r) < kStickOn)
            Set(f, DRIBBLE_MODE_RELEASED);
        return PASS_STOP;
    }
    if (StickInUse(f.r) < kStickOn) {
        Set(f, DRIBBLE_MODE_RELEASED);
        return PASS_STOP;
    }
    if (f.r->scriptFlag != 0) {
        Set(f, mode == DRIBBLE_MODE_REVERSE ? DRIBBLE_MODE_RELEASED : DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    return PASS_STOP;
}

// The turn is dropped when the pushed stick comes back within 100 degrees of the facing, the
// 110-degree limit less the 10-degree margin. Otherwise the shared turn handler decides when it
// ends.
PASS Reverse(const FRAME& f)
{
    if (StickInUse(f.r) >= kStickOn &&
        Abs16(AngleInUse(f.r) - f.c->facing) <= Degrees(kTuning.reverseDegrees - kTuning.sectorHysteresis)) {
        Set(f, DRIBBLE_MODE_DECIDE);
        return PASS_STOP;
    }
    return Turning(f, DRIBBLE_MODE_REVERSE);
}

// Returns two answers: handled tells the caller whether the pivot code took the frame, and the
// PASS value matters only when it did.
PASS Pivot(const FRAME& f, bool* handled)
{
    int32_t out = 0;
    *handled = Mvs_HandlePivotMode(f.actor, &out) != 0;
    return out ? PASS_STOP : PASS_AGAIN;
}

// The standing modes, tried in a fixed order: a start from the stand, the stopped or face-away
// stance, a pivot, the approach, and last the stand dribble. Each earlier step that acts returns,
// so it takes the frame from those after it.
PASS Holding(const FRAME& f, int32_t mode)
{
    if (!f.turbo || !f.c->driveRequest || (f.r->stateTime >= kHoldWait && f.r->driveOffTime >= kHoldWait)) {
        int32_t contact = 0;
        if (Mvs_HandleDribbleFromStand(f.actor, &contact)) {
            // A launch keeps the move it filled; anything else starts from an empty request.
            if (!f.q->pending) PlayerMotionDribble_ResetRequest(f.q);
            return contact ? PASS_STOP : PASS_AGAIN;
        }
    }
    COURT_ACTOR* front = Opponent(f, kAhead, static_cast<float>(kTuning.sideFeet), kRefBasket);
    const float d = f.c->distToBasket;
    if (f.c->stoppedPlay) {
        // The mode comparison matters: without it the stance would be set again each frame and
        // return here, and the pivot code below would not be reached.
        if (mode != DRIBBLE_MODE_HOLD_STOPPED) {
            Set(f, DRIBBLE_MODE_HOLD_STOPPED);
            // Face-away applies from 5 to 15 feet with the body turned at least 125 degrees from
            // the basket. At 10 feet and 130 degrees it is chosen; at 10 feet and 120 it is not.
            return PASS_STOP;
        }
    } else if (std::abs(f.c->bodyToBasket) >= Degrees(kTuning.faceAwayDegrees) && d >= kTuning.faceAwayNearFeet * kFeet &&
               d <= kTuning.faceAwayFarFeet * kFeet && mode != DRIBBLE_MODE_HOLD_FACE_AWAY) {
        Set(f, DRIBBLE_MODE_HOLD_FACE_AWAY);
        return PASS_STOP;
    }
    // Compares with exactly 1.0, so just a full stick turns the holding player; anything less
    // leaves his wanted heading alone.
    if (f.hold && StickInUse(f.r) == 1.0f && !f.c->stoppedPlay)
        PlayerMotion_SetWantedHeading(f.actor, static_cast<ANGLE16>(AngleInUse(f.r)));
    bool handled = false;
    const PASS pivot = Pivot(f, &handled);
    if (handled) return pivot;
    // Takes over where the face-away range ends: from 15 feet to 914.4 cm, with a defender ahead
    // within 7 feet.
    if (front != nullptr && !f.c->stoppedPlay && d >= kTuning.faceAwayFarFeet * kFeet && d <= kNearWindowFar) {
        Set(f, DRIBBLE_MODE_APPROACH);
        return PASS_STOP;
    }
    // The second argument is 1 on the state's first pass and 0 afterwards. The face-away stance is
    // left out and chooses no stand dribble.
    if (mode == DRIBBLE_MODE_HOLD || mode == DRIBBLE_MODE_HOLD_STOPPED)
        PlayerMotionDribble_ChooseStandDribble(f.actor, f.r->stateTime == 0.0f ? 1 : 0);
    return PASS_STOP;
}

PASS Approach(const FRAME& f)
{
    bool handled = false;
    const PASS pivot = Pivot(f, &handled);
    if (handled) return pivot;
    int32_t contact = 0;
    if (Mvs_HandleDribbleFromStand(f.actor, &contact)) return contact ? PASS_STOP : PASS_AGAIN;
    // Nine feet here against the seven that start the approach: a defender at 8 feet does not
    // begin it, but does keep it going.
    if (Opponent(f, kAhead, 9.0f, kRefBasket) == nullptr || f.c->stoppedPlay) Set(f, DRIBBLE_MODE_HOLD);
    return PASS_STOP;
}

// Watches a pivot move for a stick that turns it into a follow-up. Swing and jab have their own
// sectors, and both need the pivot not held and the ball not picked up; otherwise the move waits
// for the channel to come free.
PASS PivotRunning(const FRAME& f, int32_t mode)
{
    const bool held = PlayerMotionDribble_IsPivotHeld(f.actor) != 0;
    if (mode == DRIBBLE_MODE_PIVOT_SWING && !held && f.noPickup &&
        PlayerMotion_IsStickInSector(f.actor, static_cast<int32_t>(kPivotSwingAway), kRefTarget, 0)) {
        Set(f, DRIBBLE_MODE_PIVOT_FOLLOW_B);
        Mvs_EndDribble(f.actor, kName, 13862);
        return PASS_STOP;
    }
    // Sectors 0, 1 and 7 give follow-up A and sectors 3, 4 and 5 give C; in 2 and 6 the jab plays
    // on until its script flag. This block returns in each case, so the channel test below does
    // not apply to it.
    if (mode == DRIBBLE_MODE_PIVOT_JAB && !held && f.noPickup) {
        if (PlayerMotion_IsStickInSector(f.actor, static_cast<int32_t>(kBehind), kRefTarget, 0)) {
            Set(f, DRIBBLE_MODE_PIVOT_FOLLOW_A);
            Mvs_EndDribble(f.actor, kName, 13875);
            return PASS_STOP;
        }
        if (PlayerMotion_IsStickInSector(f.actor, static_cast<int32_t>(kAhead), kRefTarget, 0)) {
            Set(f, DRIBBLE_MODE_PIVOT_FOLLOW_C);
            Mvs_EndDribble(f.actor, kName, 13881);
            return PASS_STOP;
        }
        if (f.r->scriptFlag != 0) Set(f, DRIBBLE_MODE_HOLD);
        return PASS_STOP;
    }
    if (f.channelFree) {
        Set(f, DRIBBLE_MODE_HOLD);
        // The anchored flag is lifted together with the return to HOLD, so the contact record does
        // not stay anchored after the pivot has ended.
        if (f.actor->contact != nullptr) f.actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    }
    return PASS_STOP;
}

PASS PivotFollowUp(const FRAME& f)
{
    if (f.r->scriptFlag == 0) return PASS_STOP;
    Set(f, DRIBBLE_MODE_DECIDE);
    PlayerMotionDribble_ResetRequest(f.q);
    return PASS_AGAIN;
}

// Stick at rest. Stopped play or a dead dribble empties the request and goes to HOLD. With a live
// dribble, a player facing 100 degrees or more from the basket turns toward it, but that is
// decided only at state time zero; afterwards he keeps the stand dribble.
PASS Released(const FRAME& f)
{
    if (f.c->stoppedPlay) {
        Mvs_ResetDribbleFlags(f.actor, kName, 13451);
        PlayerMotionDribble_ResetRequest(f.q);
        Set(f, DRIBBLE_MODE_HOLD);
        return PASS_AGAIN;
    }
    f.r->standDribble = 1;
    if (!f.dribbleLive) {
        PlayerMotionDribble_ResetRequest(f.q);
        Set(f, DRIBBLE_MODE_HOLD);
        return PASS_AGAIN;
    }
    if (f.r->stateTime > 0.0f || std::abs(f.c->facingToBasket) < Degrees(kTuning.standDribbleDegrees)) {
        PlayerMotionDribble_ChooseStandDribble(f.actor, f.r->stateTime == 0.0f ? 1 : 0);
        return PASS_STOP;
    }
    PlayerMotionDribble_ClearShadowDone();
    Set(f, DRIBBLE_MODE_TURN_TO_BASKET);
    return PASS_AGAIN;
}

// Decides whether a close defender blocks the start from the stand. A defender on the ball-hand
// side sends the player to WAIT_CHANNEL, one elsewhere still allows the start, and with none in
// front or at the sides he goes to RELEASED.
PASS DefenderClose(const FRAME& f)
{
    COURT_ACTOR* front = Opponent(f, kFront, kTuning.trapFeet, kRefBasket);
    COURT_ACTOR* near = Opponent(f, kFront, static_cast<float>(kTuning.sideFeet), kRefFacing);
    const int32_t side = Degrees(kCloseSideDegrees);
    if (front != nullptr) {
        // Positive when the defender's direction lies below the basket angle. With the basket at 0
        // and the defender at 30 degrees, d is -30: hand A has to wait, hand B may start. Within
        // 25 degrees either hand may start.
        const int32_t d = Signed16(f.c->basketAngle - Actor_GetAngleToActor(f.actor, front));
        if (!((f.c->handA && d < -side) || (f.c->handB && d > side))) return StandStart(f);
        Set(f, DRIBBLE_MODE_WAIT_CHANNEL);
        return PASS_STOP;
    }
    if (near == nullptr) {
        if (f.sideA == nullptr && f.sideB == nullptr) {
            Set(f, DRIBBLE_MODE_RELEASED);
            return PASS_AGAIN;
        }
        return StandStart(f);
    }
    if (!(f.c->handA && f.sideA != nullptr) && !(f.c->handB && f.sideB != nullptr)) return StandStart(f);
    Set(f, DRIBBLE_MODE_WAIT_CHANNEL);
    return PASS_STOP;
}

PASS WaitChannel(const FRAME& f)
{
    if (f.channelFree)
        Set(f, PlayerMotion_IsSpecialMode(f.actor, 0, 0, 0) ? DRIBBLE_MODE_CLOSE_SPECIAL : DRIBBLE_MODE_CLOSE);
    return PASS_STOP;
}

// The first pass fetches the turn clip for the ball hand; later passes run it until the body is
// within 25 degrees of the basket, the move finishes or the request is empty.
PASS TurnToBasket(const FRAME& f)
{
    if (f.r->stateTime == 0.0f) {
        // The clip is cleared first: a key the table lacks leaves no clip behind.
        f.q->clip = nullptr;
        PlayerMotionDribble_ChooseDribbleMove(f.actor, f.c->handB ? 73 : 74);
        if (f.q->clip == nullptr) {
            PlayerMotionDribble_ResetRequest(f.q);
            Set(f, DRIBBLE_MODE_DECIDE);
            return PASS_AGAIN;
        }
        Update(f);
        return PASS_STOP;
    }
    // The angle is tested first, so once the body is close enough the move is not stepped again.
    // The request is tested last because running the move can empty it.
    if (std::abs(f.c->bodyToBasket) <= Degrees(kTuning.turnDoneDegrees) || PlayerMotionDribble_RunDribbleMove(f.actor) ||
        NothingRuns(f.q)) {
        Set(f, DRIBBLE_MODE_DECIDE);
        return PASS_AGAIN;
    }
    Update(f);
    return PASS_STOP;
}

PASS RunMode(const FRAME& f, int32_t mode)
{
    switch (mode) {
    case DRIBBLE_MODE_PENDING: return PlayerMotionDribble_ResolvePendingMode(f.actor) ? PASS_STOP : PASS_AGAIN;
    case DRIBBLE_MODE_PROTECT: return Protective(f);
    case DRIBBLE_MODE_TURN:
    case DRIBBLE_MODE_MOVE:
    case DRIBBLE_MODE_FLICK: return DribbleMove(f, mode);
    case DRIBBLE_MODE_ACTION: return ActionMove(f, mode);
    case DRIBBLE_MODE_STYLE: return StyleMove(f);
    case DRIBBLE_MODE_DECIDE: return Decide(f);
    case DRIBBLE_MODE_SPRINT: return Sprint(f);
    case DRIBBLE_MODE_STOPPED_DEAD: return StoppedDead(f);
    case DRIBBLE_MODE_STOPPED_LIVE:
    case DRIBBLE_MODE_STOPPED_A:
    case DRIBBLE_MODE_STOPPED_B: return StoppedLive(f, mode);
    case DRIBBLE_MODE_TRAPPED:
    case DRIBBLE_MODE_TRAPPED_B: return Trapped(f);
    case DRIBBLE_MODE_DRIVE_BALL_SIDE:
    case DRIBBLE_MODE_DRIVE_OTHER_SIDE:
    case DRIBBLE_MODE_DRIVE_AT:
    case DRIBBLE_MODE_DRIVE_AWAY: return Drive(f, mode);
    case DRIBBLE_MODE_STICK_WATCH: return StickWatch(f);
    case DRIBBLE_MODE_REVERSE: return Reverse(f);
    case DRIBBLE_MODE_HOLD:
    case DRIBBLE_MODE_HOLD_STOPPED:
    case DRIBBLE_MODE_HOLD_FACE_AWAY: return Holding(f, mode);
    case DRIBBLE_MODE_APPROACH: return Approach(f);
    case DRIBBLE_MODE_PIVOT_FAKE:
    case DRIBBLE_MODE_PIVOT_SWING:
    case DRIBBLE_MODE_PIVOT_JAB: return PivotRunning(f, mode);
    case DRIBBLE_MODE_PIVOT_FOLLOW_A:
    case DRIBBLE_MODE_PIVOT_FOLLOW_B:
    case DRIBBLE_MODE_PIVOT_FOLLOW_C: return PivotFollowUp(f);
    case DRIBBLE_MODE_RELEASED: return Released(f);
    case DRIBBLE_MODE_CLOSE:
    case DRIBBLE_MODE_CLOSE_SPECIAL: return DefenderClose(f);
    case DRIBBLE_MODE_WAIT_CHANNEL: return WaitChannel(f);
    case DRIBBLE_MODE_TURN_TO_BASKET: return TurnToBasket(f);
    case DRIBBLE_MODE_FACE_UP:
    case DRIBBLE_MODE_POST_TURN: return Turning(f, mode);
    default:
        // Ankle-breaker modes without a case of their own share the action handler. The test sits
        // in the default branch, so a mode with its own case is not affected by the range.
        if (mode >= DRIBBLE_MODE_ANKLE_FIRST && mode <= DRIBBLE_MODE_ANKLE_LAST) return ActionMove(f, mode);
        return PASS_STOP;  // not a ball handler's mode
    }
}

int32_t ModeOf(COURT_ACTOR* actor)
{
    // A missing slot counts as mode 0, which the tests below compare like any other mode.
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    return r != nullptr ? r->state : 0;
}

}  // namespace

const DRIBBLE_TUNING* PlayerMotionDribble_GetTuning() { return &kTuning; }

// The steps are ordered by what they need: records first, then flags, context, defenders and mode
// timer, and last the changes of mode. It returns 1 on each path, including a missing record, so
// the result does not tell whether a handler ran.
int32_t Mvs_PlayerMotionHandleModeMoveDribble(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->control == nullptr) return 1;
    FRAME f{};
    f.actor = actor;
    f.r = PlayerMotion_GetSlot(actor);
    f.c = PlayerMotionDribble_GetContext(actor);
    f.q = PlayerMotionDribble_GetRequest(actor);
    f.model = PlayerMotionDribble_GetModelState(actor);
    f.control = actor->control;
    f.ms = actor->moveState;
    if (f.r == nullptr || f.c == nullptr || f.q == nullptr || f.model == nullptr) return 1;
    // 1. What the frame reads once.
    f.hold = (f.control->stateBits & kHoldBit) != 0;
    f.dribbleLive = HasMoveFlag(actor, kDribbleLive);
    f.noPickup = !HasMoveFlag(actor, kPickedUp);
    f.channelFree = ChannelFree(actor);
    // 2-4. The context, the stick gesture and the pending action code.
    PlayerMotion_UpdateDribbleContext(actor);
    PlayerMotionDribble_UpdateStickGesture(actor);
    const int32_t code = f.control->requestedMove;
    // Only codes 42 to 64 are kept. Any other value, zero included, leaves the code stored earlier
    // in place, so it outlasts the control's request.
    if (code >= 42 && code <= 64) f.model->actionCode = code;
    Dribble_FillContext(actor, f.c, true);
    // 5-7. The ball, the rating, the sprint and the defenders at the sides.
    f.liveBall = Game_IsInboundThrown() && Game_IsLiveBallFlagSet();
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    f.rating = record != nullptr ? AI_GetRating06(record) : 0;
    f.sprint = f.c->sprint != 0;
    f.turbo = (f.control->stateBits & kTurboBit) != 0;
    // A stick at or below the threshold measures the sides from his facing, since a standing
    // player's velocity gives no useful direction; a pushed stick measures them from his velocity.
    const int32_t reference = StickInUse(f.r) <= kStickOn ? kRefFacing : kRefVelocity;
    const float sideFeet = static_cast<float>(kTuning.sideFeet);
    f.sideA = PlayerMotion_FindOpponentInSector(actor, kSides, sideFeet, reference);
    f.sideB = PlayerMotion_FindOpponentInSector(actor, kOtherSides, sideFeet, reference);
    // 8. The mode timer.
    const int32_t mode = f.r->state;
    if (InSet(mode, {DRIBBLE_MODE_DECIDE, DRIBBLE_MODE_SPRINT, DRIBBLE_MODE_TRAPPED, DRIBBLE_MODE_FLICK, DRIBBLE_MODE_FACE_UP,
                     DRIBBLE_MODE_POST_TURN}))
        f.r->modeTimer += FrameTime();
    else
        f.r->modeTimer = 0.0f;
    // 9. An early drive near the basket.
    if (f.c->driveRequest && !f.turbo && !f.sprint && (f.noPickup || f.dribbleLive) && Game_GetPhase() == PHASE_LIVE &&
        f.c->distToBasket < kTuning.driveFeet * kFeet) {
        if (mode == DRIBBLE_MODE_DECIDE || mode == DRIBBLE_MODE_SPRINT)
            Set(f, DRIBBLE_MODE_DRIVE_AT);
        else if (InSet(mode, {DRIBBLE_MODE_RELEASED, DRIBBLE_MODE_CLOSE, DRIBBLE_MODE_CLOSE_SPECIAL}) && StickInUse(f.r) >= kStickOn)
            Set(f, DRIBBLE_MODE_DRIVE_AT);
    }
    // 10. Defender pressure.
    if (f.r->stateTime > 0.0f && PlayerMotionDribble_CheckDefenderPressure(actor)) return 1;
    // 11. The mode loop; a chain cut here goes on next frame from the mode reached.
    STICK_GESTURE_STATE* gesture = PlayerMotionDribble_GetGesture(actor);
    for (int32_t pass = 0; pass <= kLastPass; ++pass) {
        // Checked before each pass, not once a frame, because a handler may have entered a new
        // state. A gesture collected in the old state would otherwise count in the new one.
        if (f.r->stateTime == 0.0f && gesture != nullptr) {
            gesture->state = 0;
            gesture->timer = 0.0f;
            gesture->zeroCount = 0;
        }
        const int32_t now = f.r->state;
        if (now < DRIBBLE_MODE_PENDING || now > DRIBBLE_MODE_LAST) break;
        if (RunMode(f, now) != PASS_AGAIN) break;
    }
    return 1;
}

int32_t PlayerMotionDribble_IsAnkleBreakerMode(COURT_ACTOR* actor)
{
    const int32_t m = ModeOf(actor);
    return m >= DRIBBLE_MODE_ANKLE_FIRST && m <= DRIBBLE_MODE_ANKLE_LAST ? 1 : 0;
}

int32_t PlayerMotionDribble_IsFaceAwayMode(COURT_ACTOR* actor) { return ModeOf(actor) == DRIBBLE_MODE_HOLD_FACE_AWAY ? 1 : 0; }

int32_t PlayerMotionDribble_ScriptIsFaceAwayMode(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    return PlayerMotionDribble_IsFaceAwayMode(actor);
}

int32_t PlayerMotionDribble_IsPivotActionMode(COURT_ACTOR* actor) { return ModeOf(actor) == DRIBBLE_MODE_PIVOT_FAKE ? 1 : 0; }

int32_t PlayerMotionDribble_HasMoveActionCode(COURT_ACTOR* actor)
{
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    if (actor == nullptr || model == nullptr) return 0;
    // The control's request is asked first, and the stored code is used only when that is zero. A
    // nonzero request outside 42 to 64 therefore hides a stored code and gives 0.
    int32_t code = actor->control != nullptr ? actor->control->requestedMove : 0;
    if (code == 0) code = model->actionCode;
    return code >= 42 && code <= 64 ? 1 : 0;
}
