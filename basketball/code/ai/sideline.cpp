/*
 * Directs the head coaches, the baseline group and the centre-court group through stacks of
 * behaviour frames. A numbered response usually clears an actor's stack, pushes an idle and puts a
 * walk, gesture or action on top; the update functions then work through the frames, returning 0
 * to go on and another value when finished. Each frame keeps its times, targets and modes as words
 * in its data, and idles push new frames or run new responses when their timers expire. A coach
 * gesture first tries to start a group scene, using a record per side that is shared with the last
 * response number.
 */
#include "basketball/code/ai/sideline.h"
#include "basketball/code/gametimer.h"

#include <cstring>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/cameraman.h"
#include "basketball/code/ai/coachgesture.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/violations.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"

using namespace ceremony;

namespace {

// These distances are whole feet in centimetres: 457.2 is 15 feet, 1432.56 is 47 and 1859.28 is
// 61.
constexpr float kSideSpotZ = 457.2f;
constexpr float kBaselineZ = 1432.56f;
constexpr float kBandFarZ = 1859.28f;
constexpr int32_t kFacingTolerance = 1093;  // 6 degrees
constexpr uint32_t kKindStepTurn = 0x3B;
constexpr uint32_t kTurnButton = 0x40;
constexpr uint32_t kModelFlagInPlace = 0x10;
constexpr uint32_t kModelFlagsWalking = 0x380;
constexpr float kWalkProgress = 15.24f;  // cm a walk must gain to count as getting nearer
constexpr float kWalkGiveUp = 3.0f;      // s without getting nearer
// A coach scene costing more is refused; a row with the near-only flag is refused above the
// second limit. A started scene holds its record at most this long (s).
constexpr float kSceneCostLimit = 400.0f;
constexpr float kSceneNearCostLimit = 40.0f;
constexpr uint32_t kSceneNearOnly = 0x400000;
constexpr float kSceneDuration = 10.0f;

// Coach chance curves by temperament.
constexpr RESPONSE_CURVE kC1 = {1.0f, 5.0f, 10.0f, 0.0f, 0.4f, 1.0f};
// Falls as temperament rises, unlike the other curves: 1 at 0, 0.6 at 5 and 0 at 9.
// CoachIdleUpdate rolls it to send a coach back to his station, so a calm coach goes back more
// often.
constexpr RESPONSE_CURVE kC2 = {0.0f, 5.0f, 9.0f, 1.0f, 0.6f, 0.0f};
constexpr RESPONSE_CURVE kC3 = {0.0f, 5.0f, 10.0f, 0.3f, 0.4f, 0.8f};
constexpr RESPONSE_CURVE kC4 = {0.0f, 4.0f, 10.0f, 0.1f, 0.5f, 0.9f};
constexpr RESPONSE_CURVE kC5 = {0.0f, 5.0f, 10.0f, 0.0f, 0.1f, 0.2f};
constexpr RESPONSE_CURVE kC6 = {0.0f, 5.0f, 10.0f, 0.1f, 0.6f, 1.0f};

// Both arrays are indexed by CoachSide. The response slot holds the last response a head coach
// ran.
struct SIDELINE_BLOCK {
    COACH_SCENE scenes[2];
    int32_t response[2];
};
SIDELINE_BLOCK g_side;

// Frame words.
enum : int32_t {
    // Word indices into a frame's data. Behaviours reuse the same numbers because a frame belongs
    // to one behaviour. A stored point takes four words, so BWALK_TARGET fills 4 to 7 and
    // CWALK_TARGET 0 to 3, right before the marker.
    ACT_TIME = 0,
    ACT_CODE = 1,
    CIDLE_NEXT = 0,
    BWALK_TARGET = 4,
    BWALK_SPEED = 10,
    BWALK_FACING = 18,
    BPOST_WANTED = 3,
    BIDLE_GESTURE = 0,
    BIDLE_WAVE = 1,
    CWALK_TARGET = 0,
    CWALK_MARKER = 4,
    CWALK_BEST = 8,   // nearest distance so far
    CWALK_SINCE = 9,  // when it was last bettered
    WATCH_TIME = 0,
    WATCH_TEAM = 1,
    GEST_TIME = 0,
    GEST_KIND = 1,
    GEST_CLEARED = 4,
    COIDLE_NEXT = 0,
    COIDLE_MODE = 1,
    COIDLE_SIT = 2,
    COIDLE_REST = 3,  // no walk to the side spot before this time (after a walk gave up)
    FACE_TAG = 0,
    FACE_POINT = 4,
};

float Draw() { return Uniform(); }
// A uniform draw against the curve's value at the coach's present temperament, which moves with
// his team's urgency; the same curve can give other odds later in the game.
bool Roll(const RESPONSE_CURVE& c, COURT_ACTOR* coach) { return Draw() < AI_EvalCurve(&c, static_cast<float>(Coach_GetTemperament(coach))); }
bool ReadyToWalk(const COURT_ACTOR* a) { return Mvs_IsPhase0Or6(a) != 0; }
bool Seated(const COURT_ACTOR* a) { return Mvs_IsSeatedOrCrouched(a) != 0; }
int32_t Posture(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->idlePhase : 0; }
// Gives 0 without an instance, so tests for the in-place or walking flags fail for such an actor.
uint32_t ModelWord0(const COURT_ACTOR* a) { return a != nullptr && a->instance != nullptr ? a->instance->clipAttribute : 0u; }
bool ModelWord4Bit0(const COURT_ACTOR* a) { return a != nullptr && a->instance != nullptr && (a->instance->flags & 1u) != 0; }
int32_t SideValue(const COURT_ACTOR* a) { return a != nullptr ? static_cast<int32_t>(a->owner) : 0; }
// Anything but owner 1, null included, counts as side 0, so the result can index the two-slot
// arrays directly.
int32_t CoachSide(const COURT_ACTOR* coach) { return coach != nullptr && coach->owner == 1 ? 1 : 0; }
bool IsHeadCoach(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_HEAD_COACH; }

// The station spot; true when the actor has one (a built-in row counts).
bool Station(COURT_ACTOR* a, VECTOR4* p, ANGLE16* f, int32_t alternate)
{
    ANGLE16 facing = 0;
    const int32_t found = Actor_GetStationSpot(a, p, &facing, alternate);
    if (f != nullptr) *f = facing;
    // A failed lookup still counts when it left a spot or facing that is not zero. f may be null,
    // p may not.
    return found != 0 || p->x != 0.0f || p->z != 0.0f || facing != 0;
}

// Step-turn toward a and the turn stick; true once within the tolerance.
bool TurnToward(COURT_ACTOR* a, int32_t angle)
{
    const VECTOR4 me = Pos(a);
    // The step aims at the actor's own position, so it changes his facing and not his place.
    Mvs_StartStepToPoint(a, &me, angle);
    if (AbsGap(angle, Facing(a)) < kFacingTolerance) return true;
    // Reached only when the gap is about 6 degrees or more: a gap of 1000 units is accepted above,
    // one of 1100 keeps turning.
    SetButtons(a, kTurnButton);
    Stick(a, angle, 1.0f);
    return false;
}

// Asks to get up and waits with the stick at rest: a stick left pushed from an earlier walk would
// otherwise go on pushing while the actor cannot walk.
void WaitToWalk(COURT_ACTOR* a)
{
    StopStick(a);
    PostAction(a, 122);
}

// Copies by memcpy because the data is an array of integers; this avoids reading it through a
// pointer of another type.
void StoreVec(int32_t* d, int32_t word, const VECTOR4& v) { std::memcpy(&d[word], &v, sizeof v); }
VECTOR4 LoadVec(const int32_t* d, int32_t word)
{
    VECTOR4 v;
    std::memcpy(&v, &d[word], sizeof v);
    return v;
}

// ---- Centre-court group ----

int32_t CentreActionUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    // The time word doubles as the state: a real time means the action is still due, -1 that it
    // has been posted. After that the frame ends once the move lock is released.
    if (F(d, ACT_TIME) != -1.0f) {
        if (Gameplay_GetTime() > F(d, ACT_TIME)) {
            F(d, ACT_TIME) = -1.0f;
            PostAction(a, d[ACT_CODE]);
        }
        return 0;
    }
    return MoveLocked(a) ? 0 : 3;
}

int32_t CentreIdleUpdate(COURT_ACTOR* a, int32_t* d)
{
    // A cameraman in his reaction (his dance) is neither put back on his seat nor sat down.
    if (Mvs_IsInCameramanReact(a) == 0) {
        VECTOR4 spot;
        ANGLE16 facing = 0;
        // More than 60.96 cm (two feet) from the station, the actor is put back there directly
        // instead of walking.
        if (Station(a, &spot, &facing, 0) && DistXZ(Pos(a), spot) > 60.96f) {
            Motion_PlaceActor(a, 0, spot.x, spot.z);
            Anm_SetActorFacing(a, facing);
        }
        if (ReadyToWalk(a)) {
            PostAction(a, 129);
            return 0;
        }
    }
    if (Gameplay_GetTime() > F(d, CIDLE_NEXT)) {
        // The next time, 5 to 10 seconds ahead, is set before the roll, so a failed roll waits as
        // well. During a timeout the action follows without a roll.
        F(d, CIDLE_NEXT) = Gameplay_GetTime() + 5.0f + 5.0f * Draw();
        if (Phase() == PHASE_TIMEOUT || Rand_Chance(0.6f)) Bhv_CentreGroupPushAction(a, Gameplay_GetTime() + Draw(), 126);
    }
    return 0;
}

// Undoes the wide contact radius that the gather sets on each update.
void CentreGatherExit(COURT_ACTOR* a, int32_t*) { Contact_UpdateRadius(a); }

int32_t CentreGatherUpdate(COURT_ACTOR* a, int32_t*)
{
    // The gather lasts only through breaks; tip-off, dead ball, ready, live play and free throws
    // end it.
    const int32_t phase = Phase();
    if (phase == PHASE_TIPOFF || phase == PHASE_DEAD_BALL || phase == PHASE_READY || phase == PHASE_LIVE || phase == PHASE_FREE_THROWS)
        return 1;
    if (ReadyToWalk(a)) {
        // A wide contact radius spreads the group round the centre.
        if (a->contact != nullptr) a->contact->radius = 160.0f;
        Actor_NotePlaceWritten();
        const VECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
        // Steers to the centre of the court but counts as arrived 450 cm away, so the group stops
        // around the centre and not on it.
        Bhv_SteerToPoint(a, &centre, 1.0f, 450.0f, 1);
    } else {
        PostAction(a, 128);
    }
    return 0;
}

// ---- Baseline group ----

int32_t BaselineFaceCourtUpdate(COURT_ACTOR* a, int32_t*)
{
    StopStick(a);
    if (!ReadyToWalk(a)) {
        WaitToWalk(a);
        return 0;
    }
    if (MoveKind(a) == kKindStepTurn) return 0;
    const VECTOR4 me = Pos(a);
    // The point has the actor's own x and z = 0, so he faces straight along the court instead of
    // toward its centre.
    const VECTOR4 line{me.x, 0.0f, 0.0f, 1.0f};
    return TurnToward(a, AngleTo(me, line)) ? 3 : 0;
}

int32_t BaselineWalkToUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (MoveKind(a) == kKindStepTurn) return 0;
    float s = F(d, BWALK_SPEED);
    // Outside timeouts the stored speed is bounded by place: at least 1 on the court and at most
    // 0.49 off it. A stored 1 thus becomes 0.49 once the actor has left the court.
    if (Phase() != PHASE_TIMEOUT) {
        const VECTOR4 me = Pos(a);
        if (Play_IsOnCourt(&me, -152.4f) != 0)
            s = s > 1.0f ? s : 1.0f;
        else
            s = s < 0.49f ? s : 0.49f;
    }
    if (!ReadyToWalk(a)) {
        WaitToWalk(a);
        return 0;
    }
    const VECTOR4 target = LoadVec(d, BWALK_TARGET);
    const float dist = DistXZ(Pos(a), target);
    // Between about 122 and 305 cm from the target a step is requested that ends in the stored
    // facing, so the actor arrives already turned.
    if (dist > 121.92f && dist < 304.8f) Mvs_StartStepToPoint(a, &target, d[BWALK_FACING]);
    if (Bhv_SteerToPoint(a, &target, s, 30.48f, 1) == BHV_STEER_ARRIVED) return 3;
    // A clip that still locks the move state would block the walk, so the lock is released once
    // the actor is free.
    if (MoveLocked(a) && Mvs_IsBaselineActorFree(a) != 0) ReleaseLock(a);
    BHV_STACK* stack = a->behaviours;
    // At most one gesture in 5 seconds, and only after a recent stoppage. The time is noted only
    // when a gesture really started, so a refused one is tried again on the next update.
    if (stack != nullptr && Gameplay_GetTime() - stack->gestureTime > 5.0f && Stoppage_WasRecent() != 0 &&
        Emo_StartGestureToward(a, &target, 0) != 0)
        stack->gestureTime = Gameplay_GetTime();
    return 0;
}

int32_t BaselineActionUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (F(d, ACT_TIME) == -1.0f) return 3;
    // An action that comes due while the actor is not in place waits; it is not dropped.
    if (Gameplay_GetTime() > F(d, ACT_TIME) && (ModelWord0(a) & kModelFlagInPlace) != 0) {
        F(d, ACT_TIME) = -1.0f;
        // A single-clip move that the stick may end also gives way to the action. Other locks are
        // left alone.
        if (Mvs_IsUnlockableWalk(a) != 0) ReleaseLock(a);
        PostAction(a, d[ACT_CODE]);
    }
    return 0;
}

int32_t BaselinePostureUpdate(COURT_ACTOR* a, int32_t* d)
{
    // Repeats the request on each update until the posture matches, so a request that had no
    // effect is made again.
    if (Posture(a) == d[BPOST_WANTED]) return 3;
    PostAction(a, d[BPOST_WANTED] != 0 ? 125 : 122);
    return 0;
}

void PushBaselinePosture(COURT_ACTOR* a, int32_t posture)
{
    BHV_FRAME* f = Bhv_Push(a, &Bhv_BaselinePosture);
    f->data[BPOST_WANTED] = posture;
}

int32_t BaselineIdleUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 me = Pos(a);
    const float az = std::fabs(me.z);
    const int32_t phase = Phase();
    // During play phases an actor on the court or outside the baseline band, 1432.56 to 1859.28 cm
    // from the centre line, is sent back to the station by response 2. That response clears the
    // stack, so d must not be used after it.
    if ((Play_IsOnCourt(&me, 60.96f) != 0 || az > kBandFarZ || az < kBaselineZ) &&
        (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE || phase == PHASE_FREE_THROWS)) {
        Bhv_BaselineRespond(a, 2);
        return 0;
    }
    if (Gameplay_GetTime() > F(d, BIDLE_GESTURE)) {
        // The next gesture is 8 to 15 seconds ahead, whether or not the roll below succeeds.
        F(d, BIDLE_GESTURE) = Gameplay_GetTime() + 8.0f + 7.0f * Draw();
        if (Rand_Chance(0.8f)) {
            int32_t code;
            // Side 0 gets action 133 four times in five and 130 otherwise. For the other side a
            // draw of 2 gives 133, 3 gives 130 and the rest 135.
            if (SideValue(a) == 0) {
                code = Rand_Chance(0.8f) ? 133 : 130;
            } else {
                const int32_t pick = Rand_IntRange(0, 3);
                code = pick == 2 ? 133 : pick == 3 ? 130 : 135;
            }
            Bhv_BaselinePushAction(a, Gameplay_GetTime() + Rand_FloatRange(0.0f, 1.0f), code);
            return 0;
        }
    }
    // Only the actors with index 0 and 5 may start a wave, with 20 to 60 seconds between tries.
    if (a->index != 0 && a->index != 5) return 0;
    if (!(Gameplay_GetTime() > F(d, BIDLE_WAVE))) return 0;
    F(d, BIDLE_WAVE) = Gameplay_GetTime() + 20.0f + 40.0f * Draw();
    if (Rand_Chance(0.8f)) {
        // The new posture is the opposite of the leader's own: 2 turns into 0, anything else into
        // 2. It goes to the listed actors within 609.6 cm, who then share one posture whatever
        // theirs was before.
        const int32_t wanted = Posture(a) == 2 ? 0 : 2;
        for (COURT_ACTOR* o = Actor_GetCheerleaderList(); o != nullptr; o = Actor_NextInKindList(o))
            if (DistXZ(Pos(o), me) < 609.6f) PushBaselinePosture(o, wanted);
    }
    return 0;
}

// ---- Coaches ----

int32_t CoachGestureUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (MoveKind(a) == kKindStepTurn) return 0;
    const float t = F(d, GEST_TIME);
    // A time of -1 means the gesture was started; the frame then lives as long as the gesture
    // plays.
    if (t == -1.0f) return Coach_IsPlayingGesture(a, d[GEST_KIND]) != 0 ? 0 : 1;
    // A gesture long overdue is dropped; one frame's step never counts as late, so a slow frame
    // does not drop every gesture.
    const float late = 1.0f + TimerRoot_LastFrameTime();
    // A time of 0 never counts as late, so a gesture pushed with 0 waits as long as it takes. One
    // due at 50.0 with a frame step of 0.03 is dropped after 51.03.
    if (t > 0.0f && Gameplay_GetTime() - t > late) return 1;
    if (Gameplay_GetTime() >= t && !ModelWord4Bit0(a)) {
        // A gesture of this kind that is already playing counts as started, so a refused start
        // does not keep the frame waiting.
        if (Coach_PlayGesture(a, d[GEST_KIND]) != 0 || Coach_IsPlayingGesture(a, d[GEST_KIND]) != 0) F(d, GEST_TIME) = -1.0f;
    }
    return 0;
}

int32_t CoachWalkToUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!ReadyToWalk(a)) {
        WaitToWalk(a);
        return 0;
    }
    ClearButtons(a, kTurnButton);
    float r = 24.384f;
    // A coach who can step-turn gets a larger arrival radius, scaled by his size and about twice
    // as large while the walking flags are set.
    if (Mvs_CanTurnStep(a) != 0) r = a->scale * ((ModelWord0(a) & kModelFlagsWalking) != 0 ? 170.688f : 82.296f);
    const VECTOR4 target = LoadVec(d, CWALK_TARGET);
    if (Bhv_SteerToPoint(a, &target, 1.0f, r, 1) == BHV_STEER_ARRIVED) return 3;
    // A walk that gets no nearer for a while (a coach the move system cannot move, or one that
    // keeps missing the small radius) ends with the stick at rest instead of pushing for ever.
    const float dist = DistXZ(Pos(a), target);
    // A best distance of 0 or less means none is noted yet. With a best of 300 cm the coach must
    // get below 284.76 to restart the three-second limit; small gains do not count.
    if (F(d, CWALK_BEST) <= 0.0f || dist < F(d, CWALK_BEST) - kWalkProgress) {
        F(d, CWALK_BEST) = dist;
        F(d, CWALK_SINCE) = Gameplay_GetTime();
    } else if (Gameplay_GetTime() - F(d, CWALK_SINCE) > kWalkGiveUp) {
        StopStick(a);
        // The idle below waits a while before it sends him off again.
        if (BHV_FRAME* idle = FrameOn(a, &Bhv_CoachIdle)) F(idle->data, COIDLE_REST) = Gameplay_GetTime() + 8.0f + 7.0f * Draw();
        return 3;
    }
    // Walking pace, but never faster than the steering's own slow-down near the spot: a fixed
    // pace there overshoots the small arrival radius and the coach circles it for ever.
    if (CONTROL_RECORD* c = Control(a)) c->desiredSpeed = c->desiredSpeed < 0.6f ? c->desiredSpeed : 0.6f;
    return 0;
}

int32_t CoachWatchPlayUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!ReadyToWalk(a)) {
        WaitToWalk(a);
        return 0;
    }
    const float t = F(d, WATCH_TIME);
    // Taken while the watch is not yet due, while the coach is not in place or is otherwise
    // occupied, and once the gesture has been started (-1).
    if (t == -1.0f || !(Gameplay_GetTime() > t) || (ModelWord0(a) & kModelFlagInPlace) == 0 || ModelWord4Bit0(a)) {
        // The offence is compared with the word stored at the push, so a change of possession or a
        // phase other than live ends the frame.
        const intptr_t attacking = reinterpret_cast<intptr_t>(Game_GetState()->offence);
        if (Phase() == PHASE_LIVE && attacking == static_cast<intptr_t>(d[WATCH_TEAM])) {
            if (t != -1.0f) return 0;
            if (Coach_IsInWatchMove(a) == 0 && MoveLocked(a)) return 0;
        }
        return 3;
    }
    F(d, WATCH_TIME) = -1.0f;
    VECTOR4 side;
    Coach_GetSideSpot(a, &side);
    Bhv_SteerToPoint(a, &side, 1.0f, 30.48f, 1);
    Coach_PlayGesture(a, 1);
    return 0;
}

// Measures on the floor plane and stops at the first referee in range; with no referee listed the
// answer is false.
bool RefereeNear(COURT_ACTOR* a, float within)
{
    const VECTOR4 me = Pos(a);
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
        if (DistXZ(Pos(r), me) < within) return true;
    return false;
}

int32_t CoachIdleUpdate(COURT_ACTOR* a, int32_t* d)
{
    VECTOR4 station;
    ANGLE16 stationFacing = 0;
    const bool hasStation = Station(a, &station, &stationFacing, 0);
    // The wish to sit comes before all else: until the coach is seated, nothing below runs. More
    // than 45.72 cm from his station along z he walks back through response 13 first; nearer, he
    // is asked to sit down where he is.
    if (d[COIDLE_SIT] != 0 && !Seated(a)) {
        if (hasStation && std::fabs(Pos(a).z - station.z) > 45.72f)
            Bhv_RunEventResponse(a, 13);
        else
            PostAction(a, 121);
        return 0;
    }
    VECTOR4 side;
    Coach_GetSideSpot(a, &side);
    const bool resting = Gameplay_GetTime() < F(d, COIDLE_REST);
    // A coach on the court is sent to the side spot at once, except during the rest that follows a
    // walk that gave up.
    if (Actor_IsInBoundsMargin(a, 0.0f) != 0 && !resting) {
        Bhv_CoachPushWalkTo(a, &side, 1);
        return 0;
    }
    const float z = Pos(a).z;
    const int32_t dir = Game_GetOffenseDirection();
    // True when the coach and the attacked end lie on the same side of the centre line: z = -300
    // with direction -1 matches, z = 300 does not.
    const bool atMyEnd = (z >= 0.0f) == (dir >= 0);
    if (Gameplay_GetTime() > F(d, COIDLE_NEXT) && Phase() == PHASE_LIVE && atMyEnd) {
        // A seated coach skips the roll and just gestures. A standing one watches the play if the
        // kC3 roll succeeds; if it fails he gestures and may go back to his station by kC2.
        if (Seated(a) || !Roll(kC3, a)) {
            d[COIDLE_MODE] = 0;
            Bhv_CoachPushGesture(a, 0, 0.0f);
            if (!Seated(a) && hasStation && Roll(kC2, a)) Bhv_RunEventResponse(a, 13);
        } else {
            d[COIDLE_MODE] = 1;
            // The watch is pushed before the walk, so the walk is on top and the watch begins when
            // the coach has arrived.
            BHV_FRAME* w = Bhv_Push(a, &Bhv_CoachWatchPlay);
            F(w->data, WATCH_TIME) = 0.0f;
            w->data[WATCH_TEAM] = static_cast<int32_t>(reinterpret_cast<intptr_t>(Game_GetState()->offence));
            Bhv_CoachPushWalkTo(a, &side, 1);
        }
        // The response above may have cleared the stack and this frame with it.
        if (BHV_FRAME* idle = FrameOn(a, &Bhv_CoachIdle)) F(idle->data, COIDLE_NEXT) = Gameplay_GetTime() + Rand_FloatRange(10.0f, 20.0f);
        return 0;
    }
    // A standing coach with a referee within 304.8 cm (ten feet) goes back toward his station.
    if (RefereeNear(a, 304.8f) && !Seated(a)) {
        Bhv_RunEventResponse(a, 13);
        return 0;
    }
    // Stands still after choosing to watch, when seated or resting, or within 243.84 cm of the
    // side spot. This distance is far larger than the walk's arrival radius of about 24 cm, so
    // small drifts do not send him off again.
    if (d[COIDLE_MODE] == 1 || Seated(a) || DistXZ(Pos(a), side) <= 243.84f || resting) {
        StopStick(a);
        return 0;
    }
    Bhv_CoachPushWalkTo(a, &side, 1);
    return 0;
}

// Returns 0 on all paths, so the coach keeps facing the point until another response clears the
// frame or it is popped.
int32_t CoachFacePointUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!ReadyToWalk(a)) {
        WaitToWalk(a);
        return 0;
    }
    const VECTOR4 point = LoadVec(d, FACE_POINT);
    const int32_t angle = AngleTo(Pos(a), point);
    if (AbsGap(angle, Facing(a)) < kFacingTolerance) {
        ClearButtons(a, kTurnButton);
        Stick(a, Facing(a), 0.0f);
    } else {
        SetButtons(a, kTurnButton);
        Stick(a, angle, 1.0f);
        const VECTOR4 me = Pos(a);
        Mvs_StartStepToPoint(a, &me, angle);
    }
    return 0;
}

// The idle with its decision time, mode 0 and the sit wish, on a cleared stack.
void CoachIdle(COURT_ACTOR* a, int32_t sit)
{
    // Clearing first makes the idle the bottom frame. Callers push gestures and walks after this
    // call, and the idle resumes when those are done.
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &Bhv_CoachIdle);
    F(f->data, COIDLE_NEXT) = Gameplay_GetTime() + 8.0f + 7.0f * Draw();
    f->data[COIDLE_MODE] = 0;
    f->data[COIDLE_SIT] = sit;
}

void CoachGesture(COURT_ACTOR* a, int32_t kind) { Bhv_CoachPushGesture(a, kind, Gameplay_GetTime() + 0.1f + 0.15f * Draw()); }

// The station spot moved toward the centre line in x.
void WalkInward(COURT_ACTOR* a, float by, int32_t marker)
{
    VECTOR4 s;
    if (!Station(a, &s, nullptr, 0)) return;
    // Example: with by = 91.44, x = 800 becomes 708.56 and x = -800 becomes -708.56.
    s.x += s.x > 0.0f ? -by : by;
    Bhv_CoachPushWalkTo(a, &s, marker);
}

void SidelineSpot(COURT_ACTOR* a, VECTOR4* out, bool reversed)
{
    VECTOR4 side;
    Coach_GetSideSpot(a, &side);
    const float sign = Sign(side.z);
    const float z = Pos(a).z;
    // Picks one of two depths on the side spot's half. With side.z negative and the coach at z =
    // -200, the plain form gives -457.2 and the reversed one -1432.56.
    const bool test = reversed ? z > 0.0f : z < 0.0f;
    side.z = test ? sign * kSideSpotZ : sign * kBaselineZ;
    *out = side;
}

void FaceAndWalk(COURT_ACTOR* a, int32_t tag, const VECTOR4& p)
{
    // The facing frame goes in first so that it lies under the walk and takes over on arrival.
    Bhv_CoachPushFacePoint(a, tag, &p);
    Bhv_CoachPushWalkTo(a, &p, 1);
}

typedef int32_t (*RESPONSE_FN)(COURT_ACTOR* a);

// The responses return 0 whether or not a roll let them act, so the result does not tell if
// anything was pushed.
int32_t Coach1(COURT_ACTOR* a) { return CoachIdle(a, 0), 0; }
int32_t Coach2(COURT_ACTOR* a) { return CoachGesture(a, 6), 0; }
int32_t Coach3(COURT_ACTOR* a) { return Roll(kC6, a) ? (CoachGesture(a, 3), 0) : 0; }
int32_t Coach4(COURT_ACTOR* a) { return Roll(kC6, a) ? (CoachGesture(a, 4), 0) : 0; }
int32_t CoachWalkOut(COURT_ACTOR* a, int32_t gesture)
{
    const bool w = Roll(kC1, a);
    CoachIdle(a, w ? 0 : 1);
    CoachGesture(a, gesture);
    if (w) WalkInward(a, 91.44f, 1);
    return 0;
}
int32_t Coach5(COURT_ACTOR* a) { return Roll(kC4, a) ? CoachWalkOut(a, 2) : 0; }
int32_t Coach6(COURT_ACTOR* a) { return CoachWalkOut(a, 7); }
int32_t Coach7(COURT_ACTOR* a) { return CoachWalkOut(a, 8); }
int32_t Coach8(COURT_ACTOR* a) { return Roll(kC5, a) ? (CoachGesture(a, 5), 0) : 0; }
int32_t Coach9(COURT_ACTOR* a)
{
    CoachIdle(a, 1);
    CoachGesture(a, 9);
    return 0;
}
// Keeps the coach's own z, so he moves straight across to the sideline x and not along it.
int32_t Coach10(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    VECTOR4 p;
    SidelineSpot(a, &p, false);
    p.z = Pos(a).z;
    FaceAndWalk(a, 10, p);
    return 0;
}
int32_t Coach11(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    VECTOR4 p;
    SidelineSpot(a, &p, false);
    FaceAndWalk(a, 11, p);
    return 0;
}
// Same as response 11 but with the two depths swapped.
int32_t Coach12(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    VECTOR4 p;
    SidelineSpot(a, &p, true);
    FaceAndWalk(a, 12, p);
    return 0;
}
int32_t Coach13(COURT_ACTOR* a)
{
    VECTOR4 s;
    if (!Station(a, &s, nullptr, 0)) {
        // Without a station the coach falls back to response 1, and the stored number is corrected
        // to match what he really does.
        g_side.response[CoachSide(a)] = 1;
        return Coach1(a);
    }
    CoachIdle(a, 1);
    WalkInward(a, 60.96f, CoinBit());
    return 0;
}

// The response number is the index. Entry 0 is null, and RunEntry then does nothing.
constexpr RESPONSE_FN kCoachResponses[COACH_RESPONSES] = {nullptr, Coach1, Coach2, Coach3, Coach4, Coach5, Coach6,
                                                          Coach7,  Coach8, Coach9, Coach10, Coach11, Coach12, Coach13};
static_assert(sizeof(kCoachResponses) / sizeof(kCoachResponses[0]) == COACH_RESPONSES);

// ---- Group responses ----

int32_t Centre1(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &Bhv_CentreGroupIdle);
    F(f->data, CIDLE_NEXT) = Gameplay_GetTime() + 10.0f + 5.0f * Draw();
    return 0;
}
int32_t Centre2(COURT_ACTOR* a)
{
    Centre1(a);
    Bhv_CentreGroupPushAction(a, Gameplay_GetTime() + 0.5f * Draw(), 127);
    return 0;
}
// The idle lies below the gather, so the group goes back to it when play resumes.
int32_t Centre3(COURT_ACTOR* a)
{
    Centre1(a);
    Bhv_Push(a, &Bhv_CentreGroupGather);
    return 0;
}
constexpr RESPONSE_FN kCentreResponses[CENTRE_RESPONSES] = {nullptr, Centre1, Centre2, Centre3};
static_assert(sizeof(kCentreResponses) / sizeof(kCentreResponses[0]) == CENTRE_RESPONSES);

int32_t Baseline1(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &Bhv_BaselineIdle);
    F(f->data, BIDLE_GESTURE) = Gameplay_GetTime() + 3.0f + 5.0f * Draw();
    F(f->data, BIDLE_WAVE) = Gameplay_GetTime() + 20.0f + 40.0f * Draw();
    return 0;
}
// The frames run from the top down: walk to the station, face the court, then idle.
int32_t Baseline2(COURT_ACTOR* a)
{
    Baseline1(a);
    Bhv_Push(a, &Bhv_BaselineFaceCourt);
    VECTOR4 spot;
    ANGLE16 facing = 0;
    Station(a, &spot, &facing, 0);
    BHV_FRAME* w = Bhv_Push(a, &Bhv_BaselineWalkTo);
    StoreVec(w->data, BWALK_TARGET, spot);
    F(w->data, BWALK_SPEED) = 1.0f;
    w->data[BWALK_FACING] = facing;
    return 0;
}
// A null b counts as not in the same half, and z = 0 counts with the positive half.
bool SameHalf(const COURT_ACTOR* a, const COURT_ACTOR* b) { return b != nullptr && (Pos(a).z < 0.0f) == (Pos(b).z < 0.0f); }
int32_t HomeMargin() { return Game_GetScoreMargin(TeamAI_GetHomeRecord()); }
int32_t Baseline3(COURT_ACTOR* a)
{
    Baseline1(a);
    // An actor not in place gets just the fresh idle, without a gesture.
    if ((ModelWord0(a) & kModelFlagInPlace) == 0) return 0;
    int32_t code = Bhv_BaselineGestureChance() ? 131 : 130;
    float delay = 0.2f + 0.5f * Draw();
    if (SideValue(a) != 0) {
        // Needs the ball holder in the actor's half and a home team that is level or ahead; even
        // then it happens half the time. This side also reacts faster, within 0.1 seconds instead
        // of 0.2 to 0.7.
        if (SameHalf(a, BallHolder()) && HomeMargin() >= 0 && Rand_Chance(0.5f)) code = 136;
        delay = 0.1f * Draw();
    }
    Bhv_BaselinePushAction(a, Gameplay_GetTime() + delay, code);
    return 0;
}
int32_t Baseline4(COURT_ACTOR* a)
{
    Baseline1(a);
    COURT_ACTOR* designated = Game_GetState()->gameBallOwner;
    if (designated != nullptr && (ModelWord0(a) & kModelFlagInPlace) != 0 && SameHalf(a, designated))
        Bhv_BaselinePushAction(a, Gameplay_GetTime() + 0.2f * Draw(), 137);
    return 0;
}
// Responses 3 and 5 share one function.
constexpr RESPONSE_FN kBaselineResponses[BASELINE_RESPONSES] = {nullptr, Baseline1, Baseline2, Baseline3, Baseline4, Baseline3};
static_assert(sizeof(kBaselineResponses) / sizeof(kBaselineResponses[0]) == BASELINE_RESPONSES);

int32_t RunEntry(const RESPONSE_FN* table, int32_t count, COURT_ACTOR* a, int32_t n)
{
    if (a == nullptr || n < 0 || n >= count || table[n] == nullptr) return 0;
    return table[n](a);
}

}  // namespace

const BHV_STATE Bhv_CentreGroupAction = {CentreActionUpdate, nullptr, 0, &Bhv_CentreGroupAction};
const BHV_STATE Bhv_CentreGroupIdle = {CentreIdleUpdate, nullptr, 0, &Bhv_CentreGroupIdle};
const BHV_STATE Bhv_CentreGroupGather = {CentreGatherUpdate, CentreGatherExit, 0, &Bhv_CentreGroupGather};
const BHV_STATE Bhv_BaselineFaceCourt = {BaselineFaceCourtUpdate, nullptr, 0, &Bhv_BaselineFaceCourt};
const BHV_STATE Bhv_BaselineWalkTo = {BaselineWalkToUpdate, nullptr, 0, &Bhv_BaselineWalkTo};
const BHV_STATE Bhv_BaselineAction = {BaselineActionUpdate, nullptr, 0, &Bhv_BaselineAction};
const BHV_STATE Bhv_BaselinePosture = {BaselinePostureUpdate, nullptr, 0, &Bhv_BaselinePosture};
const BHV_STATE Bhv_BaselineIdle = {BaselineIdleUpdate, nullptr, 0, &Bhv_BaselineIdle};
const BHV_STATE Bhv_CoachGesture = {CoachGestureUpdate, nullptr, 0, &Bhv_CoachGesture};
const BHV_STATE Bhv_CoachWalkTo = {CoachWalkToUpdate, nullptr, 0, &Bhv_CoachWalkTo};
const BHV_STATE Bhv_CoachWatchPlay = {CoachWatchPlayUpdate, nullptr, 0, &Bhv_CoachWatchPlay};
const BHV_STATE Bhv_CoachIdle = {CoachIdleUpdate, nullptr, 0, &Bhv_CoachIdle};
const BHV_STATE Bhv_CoachFacePoint = {CoachFacePointUpdate, nullptr, 0, &Bhv_CoachFacePoint};

// ---- Coaches ----

int32_t Bhv_RunEventResponse(COURT_ACTOR* coach, int32_t n)
{
    if (coach == nullptr || n < 0 || n >= COACH_RESPONSES) return 0;
    // Stored before the response runs, because response 13 may replace it with 1. Coaches who are
    // not head coaches run the response without a record.
    if (IsHeadCoach(coach)) g_side.response[CoachSide(coach)] = n;
    return RunEntry(kCoachResponses, COACH_RESPONSES, coach, n);
}

// A side without a coach passes null, which the other overload turns into no action.
void Bhv_RunEventResponse(TEAM_AI_RECORD* side, int32_t n) { Bhv_RunEventResponse(Coach_OfSide(side), n); }

int32_t Bhv_GetResponseNumber(const COURT_ACTOR* coach) { return IsHeadCoach(coach) ? g_side.response[CoachSide(coach)] : -1; }

COURT_ACTOR* Coach_OfSide(const TEAM_AI_RECORD* side)
{
    if (side == nullptr) return nullptr;
    for (COURT_ACTOR* c = Actor_GetHeadCoachList(); c != nullptr; c = Actor_NextInKindList(c))
        if (c->team == side) return c;
    return nullptr;
}

// Staff value plus an urgency modifier, held within 0 to 10. A base of 7 at urgency 2 gives 9, and
// 9 at urgency 3 gives 13, cut to 10. Without a staff record the base is 5; without a team the
// modifier is 0.
int32_t Coach_GetTemperament(COURT_ACTOR* coach)
{
    int32_t base = 5;
    const TEAM_RECORD* team = CoachSide(coach) == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    if (team != nullptr) {
        if (const STAFF_RECORD* head = RosterTeam_FindStaff(team, 0, 0)) base = head->bytes28[4];
    }
    int32_t level = 1;
    if (coach != nullptr && coach->team != nullptr) level = coach->team->urgency;
    static constexpr int32_t kModifier[4] = {-2, 0, 2, 4};
    const int32_t modifier = level >= 0 && level <= 3 ? kModifier[level] : (level < 0 ? -2 : 4);
    const int32_t t = base + modifier;
    return t < 0 ? 0 : (t > 10 ? 10 : t);
}

void Coach_GetSideSpot(COURT_ACTOR* coach, VECTOR4* out)
{
    if (out == nullptr) return;
    VECTOR4 alt, station;
    Station(coach, &alt, nullptr, 1);
    Station(coach, &station, nullptr, 0);
    // Takes the alternate spot's x but the station's z, so the coach stands level with his
    // station.
    alt.z = station.z;
    if (Phase() != PHASE_DEAD_BALL) {
        VECTOR4 basket{};
        Ctrl_GetOffenseBasketPos(&basket);
        // Outside a dead ball, when the offence attacks the basket in the other half, z moves to
        // 457.2 cm from the centre line on the coach's own half.
        if ((station.z < 0.0f) != (basket.z < 0.0f)) alt.z = Sign(station.z) * kSideSpotZ;
    }
    alt.w = 1.0f;
    *out = alt;
}

COACH_SCENE* Coach_GetSceneRecord(int32_t side) { return side == 0 || side == 1 ? &g_side.scenes[side] : nullptr; }

// Returns 1 only when a scene has started, in which case the caller pushes no gesture of its own.
int32_t Coach_TryScene(COURT_ACTOR* coach, int32_t kind)
{
    COACH_SCENE* record = &g_side.scenes[CoachSide(coach)];
    if (record->running != 0) {
        // The participants leave the scene as its clips end; the record is free again then, or
        // once its time is up whatever became of them.
        if (GroupScene_IsParticipant(coach) != 0 && Gameplay_GetTime() < record->until) return 0;
        // Reached when the coach has left the scene or its ten seconds are over, so a record
        // cannot stay taken for good.
        record->running = 0;
    }
    const float cost = OutOfPlayScene_Start(coach, kind, 0);
    const SCENE* chosen = OutOfPlayScene_GetScene();
    const bool flagged = chosen->row != nullptr && (chosen->row->tagsLow & kSceneNearOnly) != 0;
    // Written as a negated comparison so that a cost that is not a number is refused too. A cost
    // of 100 passes for a plain row but not for a near-only one, whose limit is 40.
    if (!(cost <= kSceneCostLimit) || (flagged && cost > kSceneNearCostLimit)) return 0;
    // Copied into the side's record first, so the running scene uses storage that lasts beyond
    // this call.
    record->scene = *chosen;
    if (GroupScene_Start(&record->scene, nullptr) == 0) return 0;
    record->running = 1;
    record->until = Gameplay_GetTime() + kSceneDuration;
    return 1;
}

void Bhv_CoachPushGesture(COURT_ACTOR* coach, int32_t kind, float time)
{
    if (coach == nullptr || Coach_TryScene(coach, kind) != 0) return;
    // A gesture still on top is replaced, so gestures do not pile up; one further down stays.
    if (OnTop(coach, &Bhv_CoachGesture)) Bhv_Pop(coach);
    BHV_FRAME* f = Bhv_Push(coach, &Bhv_CoachGesture);
    F(f->data, GEST_TIME) = time;
    f->data[GEST_KIND] = kind;
    f->data[GEST_CLEARED] = 0;
}

void Bhv_CoachPushWalkTo(COURT_ACTOR* coach, const VECTOR4* point, int32_t marker)
{
    if (coach == nullptr || point == nullptr) return;
    BHV_FRAME* f = Bhv_Push(coach, &Bhv_CoachWalkTo);
    // The point is copied into the frame, so callers can pass a local variable.
    StoreVec(f->data, CWALK_TARGET, *point);
    f->data[CWALK_MARKER] = marker;
}

void Bhv_CoachPushFacePoint(COURT_ACTOR* coach, int32_t tag, const VECTOR4* point)
{
    if (coach == nullptr || point == nullptr) return;
    BHV_FRAME* f = Bhv_Push(coach, &Bhv_CoachFacePoint);
    f->data[FACE_TAG] = tag;
    StoreVec(f->data, FACE_POINT, *point);
}

void Bhv_CoachPushIdle(COURT_ACTOR* coach, int32_t sitWanted)
{
    if (coach != nullptr) CoachIdle(coach, sitWanted);
}

void Bhv_CoachInit()
{
    // Scenes and numbers are cleared before the first responses, which store their own number
    // again.
    g_side.scenes[0] = COACH_SCENE{};
    g_side.scenes[1] = COACH_SCENE{};
    g_side.response[0] = g_side.response[1] = 0;
    if (COURT_ACTOR* home = Actor_GetHomeHeadCoach()) Bhv_RunEventResponse(home, 1);
    if (COURT_ACTOR* away = Actor_GetAwayHeadCoach()) Bhv_RunEventResponse(away, 1);
}

// ---- Baseline group ----

int32_t Bhv_BaselineRespond(COURT_ACTOR* actor, int32_t n) { return RunEntry(kBaselineResponses, BASELINE_RESPONSES, actor, n); }

void Bhv_BaselineRespondAll(int32_t n)
{
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_BaselineRespond(a, n);
}

int32_t Bhv_BaselineGestureChance()
{
    static constexpr float kByPeriod[4] = {0.1f, 0.1f, 0.2f, 0.2f};
    const int32_t period = Game_GetPeriod();
    // Periods 1 to 4 map to indices 0 to 3, and later periods use the last entry.
    const int32_t i = period <= 1 ? 0 : (period >= 4 ? 3 : period - 1);
    float p = Math_ClampFloat(kByPeriod[i], 0.0f, 1.0f);
    const int32_t margin = HomeMargin();
    // In a close game, home level or up to 2 ahead with the clock under 100, the chance doubles:
    // in period 3 it goes from 0.2 to 0.4.
    if (margin >= 0 && margin <= 2 && Game_GetGameClock() < 100.0f) p *= 2.0f;
    return Draw() < p ? 1 : 0;
}

void Bhv_BaselinePushAction(COURT_ACTOR* actor, float time, int32_t code)
{
    if (actor == nullptr) return;
    // Replaces an action still on top, even one that was not yet carried out.
    if (OnTop(actor, &Bhv_BaselineAction)) Bhv_Pop(actor);
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_BaselineAction);
    F(f->data, ACT_TIME) = time;
    f->data[ACT_CODE] = code;
}

void Bhv_BaselineGroupInit() { Bhv_BaselineRespondAll(1); }

// ---- Centre-court group ----

int32_t Bhv_CentreGroupRespond(COURT_ACTOR* actor, int32_t n) { return RunEntry(kCentreResponses, CENTRE_RESPONSES, actor, n); }

void Bhv_CentreGroupRespondAll(int32_t n)
{
    for (COURT_ACTOR* a = Actor_GetCameramanList(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_CentreGroupRespond(a, n);
}

// Each actor draws separately, so about a third of them cheer and it can also be none or all.
void Bhv_CentreGroupRandomCheer()
{
    for (COURT_ACTOR* a = Actor_GetCameramanList(); a != nullptr; a = Actor_NextInKindList(a))
        if (Draw() < 0.33333334f) Bhv_CentreGroupRespond(a, 2);
}

void Bhv_CentreGroupPushAction(COURT_ACTOR* actor, float time, int32_t code)
{
    if (actor == nullptr) return;
    // As in the baseline group, a newer action takes the place of one still waiting on top.
    if (OnTop(actor, &Bhv_CentreGroupAction)) Bhv_Pop(actor);
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_CentreGroupAction);
    F(f->data, ACT_TIME) = time;
    f->data[ACT_CODE] = code;
}

void Bhv_CentreGroupInit() { Bhv_CentreGroupRespondAll(1); }
