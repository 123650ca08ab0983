/*
 * Drives a player's basic court movement as a move with start, update, animation-over and end
 * callbacks. The start callback picks a role and state from ball possession, side and speed, then
 * asks for a restart so the first update starts a clip. Each update turns the stick and steering
 * into a drive magnitude, direction and speed band, lets the role's decisions run, and maps state
 * and band to a table row that gives the clip and its speed. It then turns the player and writes
 * the root velocity. The callbacks share the player's motion slot, and decisions made during an
 * update can replace the running move, so the update checks for that before going on.
 */
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/locomove.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/ballhandler.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribblestand.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/offballmodes.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/arena/stadium.h"
#include "common/code/animation/anmactor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"

namespace {

constexpr uint32_t kLocomotionKind = 0x01u << MOVE_KIND_SHIFT;
constexpr float kDriveOn = 0.4f;
constexpr float kBandMid = 0.625f;
constexpr float kBandHigh = 0.9f;
constexpr float kWalkToReached = 60.96f;  // cm
constexpr float kDriveOffHeading = 0.9f;  // s
constexpr int32_t kFinishPivotRow = 400;
constexpr uint32_t kScriptSetFlags = 0x700000u;
constexpr uint32_t kDriveAlways = 0x40u;  // control flag bit 6
constexpr uint32_t kSector1DropsWalk = 1u << 28;
// Bits 5 to 10 and bit 18. One of them set, or one of the sector 1 bits below, makes the player
// travel along the drive direction instead of the wanted heading.
constexpr uint32_t kSector0Drive = 0x7E0u | (1u << 18);
constexpr uint32_t kSector1Drive = (1u << 16) | (1u << 17) | (1u << 23);
constexpr float kCourtHalfWidth = 775.4f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr int32_t kStreetGameA = 7;
constexpr int32_t kStreetGameB = 8;
constexpr int32_t kFootJoints[2] = {8, 4};

inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
// Wraps an angle sum into one turn of 0 to 65535: 66000 becomes 464 and -16384 becomes 49152.
inline int32_t Unsigned16(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) & 0xFFFFu); }
// 90 degrees gives 16384. The sign is kept, so -90 gives -16384, and callers wrap the sum
// afterwards.
inline int32_t DegreesToAngle(int32_t degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0)); }

float FrameTime() { return TimerRoot_LastFrameTime(); }

bool StreetOrDirectionRules()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == kStreetGameA || type == kStreetGameB;
}

// A null channel counts as idle, so a false result also tells the caller that the pointer can be
// used.
bool ChannelIdle(ANIM_CHANNEL* c) { return c == nullptr || c->script == nullptr; }

// In warm-up both sides count as attacking, so nobody gets the defender role there.
bool OnAttack(COURT_ACTOR* actor) { return Game_GetPhase() == PHASE_WARMUP || Player_IsOnOffense(actor); }

void FinishPivotOnUpperChannels(COURT_ACTOR* actor)
{
    // Idle upper channels are left alone; the finishing script goes only to a channel that is
    // running something.
    for (int32_t n = 1; n <= 2; ++n)
        if (!ChannelIdle(Anm_GetPlayerChannel(actor, n))) Anm_StartScript(actor, kFinishPivotRow, n);
}

void ClearContactArmed(COURT_ACTOR* actor)
{
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
}

// Undoes what a script has set on the motion slot. With keepFlags the slot's locks and heading
// overrides survive, and the channel's mode flags are cleared only outside live play.
void ResetScriptSet(COURT_ACTOR* actor, PLAYER_MOTION_STATE* r, bool keepFlags)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
    if (c != nullptr && (!keepFlags || Game_GetPhase() != PHASE_LIVE)) c->modeFlags &= ~kScriptSetFlags;
    if (keepFlags) return;
    r->scriptLock = 0;
    r->headingByType = 0;
    r->headingSourceSet = 0;
    r->turnRateOverride = 0;
    r->turnRate = 0.0f;  // the default
    r->headingFreeze = 0;
    if (c != nullptr && c->rootRecord != nullptr) c->rootRecord->stepCallback = nullptr;
}

// Returns an unwrapped sum, which the caller wraps: facing 60000 with a 90 degree offset gives
// 76384, stored as 10848. When the type is unknown or its target is absent (no guard target, no
// ball holder, no root heading), changed becomes false and the old wanted heading stands.
int32_t WantedByType(COURT_ACTOR* actor, const PLAYER_MOTION_STATE* r, bool* changed)
{
    const int32_t offset = DegreesToAngle(r->headingOffset);
    *changed = true;
    switch (r->headingType) {
    case 1: return r->driveDirection + offset;
    case 2: return r->facingHeading + offset;
    case 5: return Actor_GetAngleToTargetBasket(actor) + offset;
    case 6: return Actor_GetAngleToBall(actor) + offset;
    case 7:
        if (COURT_ACTOR* g = Bhv_GetGuardTarget(actor)) return Actor_GetAngleToActor(actor, g) + offset;
        break;
    case 8:
        if (COURT_ACTOR* h = Ball_GetHolderPlayer()) return Actor_GetAngleToActor(actor, h) + offset;
        break;
    case 10: {
        ANGLE16 h = 0;
        if (Anm_GetChannelRootHeading(actor, 0, &h)) return h + offset;
        break;
    }
    default: break;
    }
    *changed = false;
    return r->wantedHeading;
}

float GameSpeed() { return Mvs_GetGameSpeedFactor(); }

float PlaybackRate(COURT_ACTOR* actor, const PLAYER_MOTION_STATE* r)
{
    const int32_t row = r->chosenRow;
    const LOCO_STATE_ROW* s = PlayerMotion_GetStateRow(row);
    const int32_t band = r->band < 0 || r->band >= PLAYER_MOTION_BANDS ? 0 : r->band;
    float f = s != nullptr ? s->rateFactor[band] : 0.0f;
    f = f > 0.0f ? f * Mvs_LocomotionRatingFactor(actor, row, band) : 1.0f;
    return f * GameSpeed();
}

// Overshoot of a point beyond the lines less the margin, and the push toward the court.
void PushInside(float x, float z, float e, float push, float* dx, float* dz)
{
    *dx = *dz = 0.0f;
    // Negative while the point is inside the line less the margin, positive once it has entered
    // the margin strip.
    const float ox = std::fabs(x) - (kCourtHalfWidth - e);
    const float oz = std::fabs(z) - (kCourtHalfLength - e);
    float o = ox > oz ? ox : oz;
    // Returning on a margin of zero or less also guards the division by e below.
    if (!(o > 0.0f) || !(e > 0.0f)) return;
    if (o > e) o = e;
    // The push starts at 0.3 of its full size and grows to 1.0 at a full margin of overshoot. With
    // a margin of 50 and an overshoot of 25 it is 0.35 + 0.3 = 0.65 of push.
    const float amount = (o * 0.7f / e + 0.3f) * push;
    // Both axes use the amount from the larger overshoot, but an axis moves only if its own limit
    // is passed. In a corner the push is therefore diagonal.
    if (ox > 0.0f) *dx = x > 0.0f ? -amount : amount;
    if (oz > 0.0f) *dz = z > 0.0f ? -amount : amount;
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_Locomotion = {kLocomotionKind, Mvs_LocomotionStartFunction, Mvs_LocomotionUpdateFunction,
                                             Mvs_LocomotionAnimationOverFunction, Mvs_LocomotionEndFunction};

// Compares the descriptor's address, so a player in MoveDesc_OffBallLocomotion does not count as
// being in this stance.
int32_t Mvs_IsInLocomotionStance(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_Locomotion ? 1 : 0;
}

// Needs a low stick, enough time since its release and a low steering speed together, so a
// defender who has let go of the stick but is still moving fast is not stood up yet.
int32_t Mvs_DefenderShouldStand(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || actor->moveState == nullptr) return 0;
    return r->stickMagnitude < kDriveOn && r->stickReleasedTime >= LOCO_DEFENDER_REST_TIME &&
                   actor->moveState->steering.speedFraction < LOCO_DEFENDER_REST_SPEED
               ? 1
               : 0;
}

int32_t Mvs_LocomotionBand(float drive, int32_t band)
{
    if (!(drive >= kDriveOn)) return band;
    if (drive >= kBandHigh) return 2;
    if (drive >= kBandMid) return 1;
    return 0;
}

float Mvs_LocomotionRatingFactor(COURT_ACTOR* actor, int32_t row, int32_t band)
{
    const LOCO_STATE_ROW* s = PlayerMotion_GetStateRow(row);
    if (s == nullptr || band < 0 || band >= PLAYER_MOTION_BANDS) return 1.0f;
    const float r = s->ratingFactor[band];
    if (!(r > 1.0f)) return 1.0f;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    if (record == nullptr) return 1.0f;
    // The table factor sets the spread around a rating of 75. With r at 1.25 the curve's points
    // are 0.8 at 50, 1.0 at 75 and 1.25 at 99. A table factor of 1 or less has already returned 1.
    const RESPONSE_CURVE curve = {50.0f, 75.0f, 99.0f, 1.0f / r, 1.0f, r};
    return AI_EvalCurve(&curve, static_cast<float>(AI_GetRating21(record)));
}

void Mvs_SetChannelRate(COURT_ACTOR* actor, float rate)
{
    // The rate is held between 0.001 and 100, so a game speed of zero still leaves a small
    // positive playback rate.
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
    if (c == nullptr) return;
    if (!(rate >= 0.001f)) rate = 0.001f;  // also an undefined rate
    if (rate > 100.0f) rate = 100.0f;
    c->rate = rate;
}

void Mvs_LocomotionStartFunction(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    MOVE_STATE* ms = actor->moveState;
    const CONTROL_RECORD* c = actor->control;
    Mvs_ClearRecentMark(actor);
    if (r == nullptr || c == nullptr) return;
    r->previousStickMagnitude = r->stickMagnitude;
    r->stickMagnitude = c->desiredSpeed;
    r->driveMagnitude = r->previousDriveMagnitude = ms->steering.speedFraction;
    r->driveDirection = r->previousDriveDirection = Unsigned16(c->desiredHeading);
    // A stick at or below the threshold overrides the steering speed left from before. With the
    // stick at 0.1 and steering at 0.8 the drive becomes 0.1, so an attacker without the ball
    // starts standing, not moving.
    if (r->stickMagnitude <= kDriveOn) {
        r->driveMagnitude = r->previousDriveMagnitude = r->stickMagnitude;
        PlayerMotionDribble_SetStickInUse(actor, r->driveDirection, r->driveMagnitude);
    }
    r->startBand = Mvs_LocomotionBand(r->driveMagnitude, 0);
    r->band = r->startBand;
    r->previousBand = (r->band + 1) % PLAYER_MOTION_BANDS;  // the first update sees a change
    r->previousStartBand = r->previousBand;
    r->startWord84 = 0;
    ms->actionCode = 0;
    r->stateTime = r->clipTime = r->clipSpeed = r->clipLimit = 0.0f;
    r->scriptLock = r->headingByType = r->headingSourceSet = r->headingSource = r->turnRateOverride = 0;
    r->stickPushedTime = r->stickReleasedTime = r->driveOnTime = r->driveOffTime = 0.0f;
    r->twistA = r->twistB = 0.0f;
    r->walkTo = 0;
    const int32_t facing = Unsigned16(Anm_GetActorFacing(actor));
    // The old headings are saved before both are set to the actor's real facing, which leaves no
    // difference between facing and wanted heading at the start.
    r->previousFacingHeading = r->facingHeading;
    r->previousWantedHeading = r->wantedHeading;
    r->facingHeading = r->wantedHeading = facing;
    r->turnRate = r->overrideTurnRate = 0.0f;
    r->restartRequest = 1;
    if (Actor_GetHeldBall(actor) != nullptr) {
        r->role = PLAYER_ROLE_BALL_HANDLER;
        // A new hold of the ball: no request, no gesture, no stand key, no commit yet.
        PlayerMotion_ResetStickGesture();
        PlayerMotionDribble_SetRequestState(actor, 0);
        PlayerMotionDribble_ClearFlick(actor);
        if (DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor)) model->commitDone = 0;
        const bool ended = (ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0;
        const bool mayDribble = (ms->moveFlags & MOVE_FLAG_MAY_DRIBBLE) != 0;
        int32_t state;
        if (ended || !mayDribble) {
            // Both magnitudes have to reach 0.4: a stick at 0.5 with steering still at 0.3 gives
            // the holding or dribble-ended state.
            if (r->driveMagnitude >= kDriveOn && r->stickMagnitude >= kDriveOn)
                state = LOCO_STATE_DRIBBLING;
            else
                state = ended ? LOCO_STATE_DRIBBLE_ENDED : LOCO_STATE_HOLDING;
        } else {
            state = Bhv_IsHoldingBall(actor) ? LOCO_STATE_DRIBBLE_ENDED : LOCO_STATE_HOLDING;
        }
        r->state = state;
        if (Player_AreFeetInAttackedHalf(actor)) PlayerMotionDribble_SetModelWord(actor, 0);
    } else if (OnAttack(actor)) {
        r->role = PLAYER_ROLE_OFF_BALL;
        r->state = r->driveMagnitude >= kDriveOn ? LOCO_STATE_MOVING : LOCO_STATE_OFFENCE_STAND;
    } else {
        r->role = PLAYER_ROLE_DEFENDER;
        r->state = LOCO_STATE_DEFENDING;
    }
    const int32_t phase = Game_GetPhase();
    // Before the game and at the tip-off this replaces the facing read above, so both headings
    // point at the centre of the court.
    if (phase == PHASE_PREGAME || phase == PHASE_TIPOFF) {
        const VECTOR4 centre = {0.0f, 0.0f, 0.0f, 1.0f};
        r->facingHeading = r->wantedHeading = Unsigned16(Actor_GetAngleToPoint(actor, &centre));
    }
}

void Mvs_LocomotionUpdateFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    CONTROL_RECORD* c = actor->control;
    if (ms == nullptr || r == nullptr || c == nullptr) return;
    // 1. Hand-over.
    if (PlayerMotion_UsesLocomotion(actor) && Move_ActorKindSigned(actor) == 0x01) {
        Mvs_StartMove(actor, &MoveDesc_OffBallLocomotion);
        return;
    }
    const float dt = FrameTime();
    const int32_t phase = Game_GetPhase();
    // 2. Previous values.
    r->previousDriveMagnitude = r->driveMagnitude;
    r->previousStickMagnitude = r->stickMagnitude;
    r->previousFacingHeading = r->facingHeading;
    r->previousWantedHeading = r->wantedHeading;
    r->previousDriveDirection = r->driveDirection;
    r->previousStickAngle = r->stickAngle;
    // 3. Walk-to point.
    if (r->walkTo != 0) {
        // Stick input, a stick drive, the sector flag, or a pause in play in game types 7 and 8
        // cancels the walk.
        if (c->desiredSpeed > 0.0f || (StreetOrDirectionRules() && phase != PHASE_LIVE) || r->stickDrive != 0 ||
            (r->sectors[1] & kSector1DropsWalk) != 0) {
            r->walkTo = 0;
        } else if (Actor_GetDistToPoint(actor, &r->walkPoint) >= kWalkToReached) {
            // Poses as a stick push at exactly the moving threshold, which step 4 reads back.
            // Since the test above takes a speed over 0 as the user's input, the control record
            // has to be written afresh before the next update for the walk to go on.
            c->desiredSpeed = kDriveOn;
            c->desiredHeading = Actor_GetAngleToPoint(actor, &r->walkPoint);
        } else {
            r->walkTo = 0;  // reached
        }
    }
    // 4. Stick and drive.
    r->stickMagnitude = c->desiredSpeed;
    r->stickAngle = Unsigned16(c->desiredHeading);
    // In live play the drive follows the steering result, which may differ from the stick; with a
    // stick drive, or outside live play, the raw stick is used.
    if (r->stickDrive != 0 || phase != PHASE_LIVE) {
        r->driveMagnitude = r->stickMagnitude;
        r->driveDirection = r->stickAngle;
    } else {
        r->driveMagnitude = ms->steering.speedFraction;
        r->driveDirection = Unsigned16(ms->steering.heading);
    }
    // 5. Timers and band.
    if (r->stickMagnitude >= kDriveOn) {
        // Only the released time is zeroed by the opposite case. The pushed time adds up over
        // separate pushes until something else clears it, and the two drive timers below work the
        // same way.
        r->stickPushedTime += dt;
        r->stickReleasedTime = 0.0f;
    } else {
        r->stickReleasedTime += dt;
    }
    if (r->driveMagnitude >= kDriveOn) {
        r->driveOnTime += dt;
        r->driveOffTime = 0.0f;
    } else {
        r->driveOffTime += dt;
    }
    r->band = Mvs_LocomotionBand(r->driveMagnitude, r->band);
    PlayerMotion_UpdateLaneTime(actor, dt);
    // 6. Role.
    r->previousRole = r->role;
    r->previousState = r->state;
    bool skipToRestart = false;
    // Remembered because the decisions below may start another move; the comparison after them
    // then ends this update before it draws a row or writes a velocity.
    const MOVE_DESCRIPTOR* running = ms->current;
    if (Actor_GetHeldBall(actor) != nullptr) {
        if (r->role != PLAYER_ROLE_BALL_HANDLER) {
            r->role = PLAYER_ROLE_BALL_HANDLER;
            r->state = LOCO_STATE_DRIBBLING;
            r->stateOverride = 0;
            FinishPivotOnUpperChannels(actor);
            ClearContactArmed(actor);
        }
        PlayerMotion_BallHandlerStep(actor);
    } else if (phase != PHASE_WARMUP && !Player_IsOnOffense(actor) && Move_ActorKindSigned(actor) != 0x0C) {
        if (Mvs_DefenderShouldStand(actor)) Mvs_ForceActorStand(actor, 0);
        // A defender keeps the row chosen before: no new row is drawn and no state or band change
        // is looked at, so the clip restarts only when the channel is idle or a restart was
        // requested.
        skipToRestart = true;
    } else {
        for (float& v : r->pressure) v = 0.0f;
        for (float& v : r->pressureStart) v = 0.0f;
        if (r->role != PLAYER_ROLE_OFF_BALL) {
            r->role = PLAYER_ROLE_OFF_BALL;
            r->state = LOCO_STATE_MOVING;
            FinishPivotOnUpperChannels(actor);
            if (Move_ActorKindSigned(actor) != 0x0C) ClearContactArmed(actor);
        }
        // While stateTime is still 0, as after the start function, the update goes on even if a
        // mode was handled, so that a first clip can be chosen.
        if (PlayerMotion_HandleOffBallModes(actor) && r->stateTime > 0.0f) return;
    }
    if (ms->current != running) return;  // a decision started another move
    ANIM_CHANNEL* ch0 = Anm_GetPlayerChannel(actor, 0);
    int32_t drawn = r->chosenRow;
    bool pending = false;
    if (!skipToRestart) {
        // 7. Moves that run their own locomotion.
        const int32_t kind = Move_ActorKindSigned(actor);
        if (kind == 0x02 || kind == 0x1E) return;
        // 8. The table rows of the state.
        r->stateTime += dt;
        // An override changes which rows are looked up but leaves state alone, so setting it does
        // not count as a state change in the restart test.
        const int32_t key = r->stateOverride != 0 ? r->stateOverride : r->state;
        int32_t rows[PLAYER_MOTION_STATES];
        int32_t count = 0;
        for (int32_t i = 0; i < PLAYER_MOTION_STATES; ++i)
            if (PlayerMotion_GetStateRow(i)->state == key) rows[count++] = i;
        if (count == 0) {
            r->sectors[0] = r->sectors[1] = 0;
            r->band = r->previousBand = 0;
            return;
        }
        // Picks one of the matching rows evenly: with three rows a draw of 11 gives index 2. The
        // draw happens on each update that gets here, restart or not, so making it conditional
        // would shift the shared random sequence.
        drawn = rows[Rand_GlobalNext64() % static_cast<uint64_t>(count)];
        r->clipTime += dt;
        pending = r->state != r->previousState || r->band != r->previousBand;
    }
    // 9. Restart.
    const bool idle = ChannelIdle(ch0);
    const LOCO_STATE_ROW* row = PlayerMotion_GetStateRow(drawn);
    if (row != nullptr && (idle || pending || r->restartRequest != 0)) {
        const int32_t band = r->band >= 0 && r->band < PLAYER_MOTION_BANDS ? r->band : 0;  // a band a script wrote badly reads 0
        const int32_t script = row->scriptRow[band];
        // A band without a script still updates the row, clip speed and rate; the script already
        // running then carries on.
        const bool hasScript = script != PLAYER_MOTION_NO_SCRIPT;
        if (hasScript && !ChannelIdle(Anm_GetPlayerChannel(actor, 1))) Anm_StartScript(actor, kFinishPivotRow, 1);
        const int32_t oldRow = r->chosenRow;
        r->chosenRow = drawn;
        r->clipSpeed = row->clipSpeed[band];
        r->clipTime = 0.0f;
        // Comes after chosenRow is written, because PlaybackRate looks up the row through it.
        Mvs_SetChannelRate(actor, PlaybackRate(actor, r));
        if (hasScript) {
            const ANIM_NAME_ENTRY* e = Anm_GetScriptNameEntry(script);
            // If the new row or band uses the script that is already running, it plays on without
            // a jump and only its speed and rate change, unless a restart was requested.
            const bool differs = ch0 == nullptr || e == nullptr || ch0->scriptHash != e->hash;
            if (differs || r->restartRequest != 0 || idle) {
                const int32_t s = row->state;
                // The old script's locks and headings are kept only on a change to a different
                // clip in state 30 or 33 to 36, and only if a row was chosen before.
                const bool keeps = differs && (s == 30 || (s >= 33 && s <= 36)) && oldRow >= 0;
                // The reset goes before the start, so it cannot wipe what the new script sets.
                ResetScriptSet(actor, r, keeps);
                Anm_StartScript(actor, script, 0);
            }
        }
        r->restartRequest = 0;
    }
    r->previousBand = r->band;
    // 10. Heading by type.
    if (r->headingByType != 0 && ChannelIdle(ch0)) r->headingByType = 0;
    // After the drive drops below 0.4 the wanted heading holds for 0.9 s, then follows its type
    // again. Control bit 6 keeps it following throughout.
    if (r->headingByType != 0 &&
        ((c->stateBits & kDriveAlways) != 0 || r->driveMagnitude >= kDriveOn || r->driveOffTime > kDriveOffHeading)) {
        bool changed;
        const int32_t w = WantedByType(actor, r, &changed);
        if (changed) r->wantedHeading = Unsigned16(w);
    }
    // 11-12. Hold and turn.
    const bool held = r->holdFlag != 0 && OnAttack(actor) && Actor_GetHeldBall(actor) == nullptr;
    // A held player still turns, but the return below leaves the playback rate and root velocity
    // as they were.
    if (r->turnSkip == 0) PlayerMotion_TurnStep(actor, dt);
    if (held) return;
    // 13. Motion heading.
    int32_t heading;
    // The order is the priority: a dead ball beats the source set by a script, which beats the
    // sector flags. Without any of these the player travels along the wanted heading.
    if (phase == PHASE_DEAD_BALL) {
        heading = r->driveDirection;
    } else if (r->headingSourceSet != 0) {
        heading = r->headingSource == 0 ? r->driveDirection : r->headingSource == 1 ? r->facingHeading : r->wantedHeading;
    } else {
        heading = ((r->sectors[0] & kSector0Drive) != 0 || (r->sectors[1] & kSector1Drive) != 0) ? r->driveDirection
                                                                                                  : r->wantedHeading;
    }
    // 14. Rate; stops.
    Mvs_SetChannelRate(actor, PlaybackRate(actor, r));
    // Makes the turn skip last a single update; a held player returns before this line and keeps
    // it set.
    r->turnSkip = 0;
    // Under a script lock the root velocity is left to the script.
    if (r->scriptLock != 0 || ch0 == nullptr || ch0->rootRecord == nullptr) return;
    if ((c->stateBits & kDriveAlways) == 0 && r->driveMagnitude < kDriveOn) {
        // With the tuning value at 0 a slow drive leaves the last root velocity in place.
        if (PlayerMotion_GetTuningValues()->zeroSlowDrive != 0)
            ch0->rootRecord->velocityX = ch0->rootRecord->velocityZ = 0.0f;
        return;
    }
    // 15. Root velocity (ft/s).
    const float speed = GameSpeed() * r->clipSpeed * Mvs_LocomotionRatingFactor(actor, r->chosenRow, r->band) *
                        Mvs_LocomotionRatingFactor(actor, drawn, r->band);
    // Heading 0 points along +z and a quarter turn along +x: a speed of 10 at heading 16384 gives
    // x 10 and z 0.
    const ANGLE16 h = static_cast<ANGLE16>(Unsigned16(heading));
    ch0->rootRecord->velocityX = speed * Math_SinAngle16(h);
    ch0->rootRecord->velocityZ = speed * Math_CosAngle16(h);
}

void Mvs_LocomotionAnimationOverFunction(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return;
    if (r->state != LOCO_STATE_DRIBBLING) PlayerMotion_SetState(actor, LOCO_STATE_DRIBBLING, 1);
    // Needed because the state was changed before the update takes its previous copy, so the
    // update would see no change. Calling the update directly chooses the next clip at once
    // instead of a frame later.
    r->restartRequest = 1;
    r->scriptFlag = 1;
    PlayerMotionDribble_ClearRequest(actor);
    PlayerMotionDribble_ClearFlick(actor);
    Mvs_LocomotionUpdateFunction(actor);
}

void Mvs_LocomotionEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (actor->kind == ACTOR_KIND_PLAYER && r != nullptr) {
        if (MOTION_RECORD* m = actor->motion) {
            m->stretchScale = 1.0f;
            m->stretchStart = 0.0f;
        }
        if (CONTACT_RECORD* k = actor->contact) {
            k->partner = nullptr;
            k->words[0] = k->words[1] = 0;
            k->flags &= ~CONTACT_FLAG_ANCHORED;
        }
        // Clearing the scripts makes the channels idle, so a later locomotion update starts a clip
        // even if it is the same one. With a stick drive the scripts stay for the incoming move.
        if (r->stickDrive == 0)
            for (int32_t n = 0; n <= 2; ++n)
                if (ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, n)) ch->script = nullptr;
        if (ANIM_CHANNEL* ch0 = Anm_GetPlayerChannel(actor, 0)) {
            ch0->modeFlags &= ~(kScriptSetFlags | 0x1u);
            if (ch0->rootRecord != nullptr) ch0->rootRecord->stepCallback = nullptr;
        }
        r->scriptLock = r->headingByType = r->headingSourceSet = r->turnRateOverride = 0;
        r->turnRate = 0.0f;
        r->twistB = 0.0f;
        if (Actor_GetHeldBall(actor) != nullptr) PlayerMotionDribble_SetModelWord(actor, 0);
    }
    // From here on the steps also apply to actors that are not players or have no motion slot.
    PlayerMotionDribble_ClearRequest(actor);
    actor->moveState->holdUntilTime = 0.0f;
    actor->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_ACTION_8000);
    Anm_ResetActorMotion(actor->motion);
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_StayInBoundsCallback(COURT_ACTOR* actor)
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (GameSettings_GetWords()->courtClamp == 0 || s->gameType == 4 || s->gameType == 7 || !Stadium_IsLoaded() ||
        Game_GetPhase() == PHASE_WARMUP)
        return;
    const PLAYER_MOTION_TUNING* t = PlayerMotion_GetTuningValues();
    // The margin grows with the actor's scale, so a larger player is turned back further from the
    // line.
    const float e = actor->scale * t->boundsMargin;
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    float dx, dz;
    PushInside(p.x, p.z, e, t->boundsPush, &dx, &dz);
    if (actor->motion != nullptr) {
        actor->motion->current.position.x += dx;
        actor->motion->current.position.z += dz;
        // The position was written directly in the motion record, so the change has to be
        // announced, here even when the push was zero.
        Actor_NotePlaceWritten();
    }
    if (actor->jointMatrices == nullptr) return;
    for (int32_t joint : kFootJoints) {
        const MATRIX4& m = actor->jointMatrices[joint];
        // Row 3 of a joint matrix holds its position. Each foot is tested apart from the body, so
        // one call can push a player up to three times.
        PushInside(m.m[3][0], m.m[3][2], e, t->boundsPush, &dx, &dz);
        if (dx != 0.0f || dz != 0.0f) Motion_NudgeActor(actor, dx, dz);
    }
}
