/*
 * Plans an alley-oop for one receiver and carries him through the wait, the jump, the catch and
 * the finish. A planner fits the clip rows to where the players and the basket stand and writes
 * the result into the single plan in g_ao; committing it starts the wait move, whose update starts
 * the jump when its time comes. The jump and the updates after it read that same plan again, so a
 * plan stored in between would change a move already under way. The catch is made by the
 * ball-touch callback or the close-catch test, and both end in Complete. Clips have to be bound
 * and then measured by Mvs_InitAlleyOop before a planner can find a usable row.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/anmcatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmsteer.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stumble.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/dunkattempt.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"

// Shares kind 0x06 with the finish move, so code that must tell the two apart compares the
// descriptor pointer, as Mvs_AlleyOopContactTest does.
const MOVE_DESCRIPTOR MoveDesc_AlleyOopWait = {0x06u << MOVE_KIND_SHIFT, nullptr, Mvs_AlleyOopWaitUpdate,
                                               Mvs_DefaultAnimOver, Mvs_AlleyOopEnd};
const MOVE_DESCRIPTOR MoveDesc_AlleyOopFinish = {0x06u << MOVE_KIND_SHIFT, nullptr, Mvs_AlleyOopFinishUpdate,
                                                 Mvs_DefaultAnimOver, Mvs_AlleyOopEnd};
const MOVE_DESCRIPTOR MoveDesc_AlleyOopPlain = {0x07u << MOVE_KIND_SHIFT, nullptr, nullptr, Mvs_DefaultAnimOver,
                                                Mvs_DefaultEndMove};
// The jump for a ball already in flight. Its own kind, 0x20, is what makes
// Mvs_AlleyOopFinishUpdate blend the hands to the plan's stored targets.
const MOVE_DESCRIPTOR MoveDesc_AlleyOopTip = {0x20u << MOVE_KIND_SHIFT, nullptr, Mvs_AlleyOopFinishUpdate,
                                              Mvs_DefaultAnimOver, Mvs_AlleyOopEnd};

// The parameters are laid over the move state's raw words by a cast, so a larger struct would
// write past them.
static_assert(sizeof(ALLEY_OOP_PARAMS) <= MOVE_PARAM_WORDS * 4);

namespace {

constexpr float kFoot = 30.48f;
// 1219.2 cm squared, compared with a squared distance so that no root is needed.
constexpr float kRangeSquared = 1486448.5f;
constexpr float kFinishRadiusAdd = 24.13f;
// How far outside a row's take-off spot the receiver may still stand, in cm; he runs this part
// before the jump.
constexpr float kRunUpSlack = 426.72f;
constexpr float kAltNear = 335.28f;
constexpr float kLobStart = 182.88f;
// Seconds of the planned flight time that pass before the ball is counted as flying.
constexpr float kLobDelay = 0.35f;
constexpr float kGravity = 975.36f;
constexpr int32_t kFacingLimit = 12743;  // 70 degrees
constexpr float kMarkAge = 0.4f;
constexpr int32_t kKindBallDemand = 0x41;
constexpr int32_t kKind4E = 0x4E;
// Used twice: as the playback rate of the run clip and as the factor on its measured speed. The
// two must agree, or the delay before the jump would not match the ground he covers.
constexpr float kRunRate = 1.05f;
constexpr float kRunSample = 0.73f;
constexpr float kContactReach = 1000.0f;
constexpr uint32_t kContactDisarmed = 0x8;
// Contact masks carry one bit per joint: 0x4000 is bit 14 and 0x100000 is bit 20, the two hand
// joints named below.
constexpr uint32_t kHandOne = 0x4000;
constexpr uint32_t kHandTwo = 0x100000;
constexpr uint64_t kBallHeld = MOVE_FLAG_TOKEN_10000;
constexpr float kTouchAfter = 0.2f;
constexpr float kCloseCatch = 15.24f;
constexpr int32_t kVibrationCatch = 10;
constexpr float kFlightDistance = 121.92f;
constexpr float kFlightHeight = 25.4f;
constexpr float kFlightBall = 38.1f;
constexpr float kFlightLate = 0.5f;
constexpr float kDefaultRunSpeed = 600.0f;  // without a reference run clip
constexpr int32_t kRimGrabToken = 29;
constexpr int32_t kRimReleaseToken = 30;
constexpr float kRimRamp = 0.12f;  // seconds the hands take to reach the rim and to let go
constexpr int32_t kHandJointOne = 14;
constexpr int32_t kHandJointTwo = 20;

// Jump and landing rates by the height factor (knots 0.8, 1.0, 1.7).
constexpr RESPONSE_CURVE kJumpCurve = {0.8f, 1.0f, 1.7f, 1.08f, 1.0f, 0.9f};
constexpr RESPONSE_CURVE kLandingCurve = {0.8f, 1.0f, 1.7f, 1.08f, 1.0f, 0.8f};

// Authored values: (run-up ft, finish direction, finish height cm, min rating) as tuned; the
// sectors, jump offsets and the in-flight rows' angles and distances are placeholders made with
// the clips.
struct PASS_ROW_VALUES {
    float runUp, finishDirection, finishHeight;
    int32_t minRating;
};
constexpr PASS_ROW_VALUES kPassValues[ALLEY_OOP_PASS_ROWS] = {
    {12.85f, 65, -5.08f, 70}, {13.14f, 31, -7.62f, 75}, {16.67f, -75, -5.08f, 70}, {13.4f, 54, -5.08f, 70},
    {12.68f, 42, -5.08f, 65}, {13.28f, 39, -5.08f, 65}, {12.33f, 87, -5.08f, 60}, {15.92f, -28, -5.08f, 70},
    {15.15f, 69, -5.08f, 70}, {8.34f, 25, 0.0f, 70},    {7.48f, 15, -7.62f, 65}, {8.43f, -18, -12.7f, 65},
    {11.03f, -69, 0.0f, 70},  {13.2f, -2, -15.24f, 65}, {11.94f, -1, 0.0f, 65},  {12.69f, 10, 0.0f, 65},
    {12.1f, -13, 0.0f, 65},   {13.79f, 20, 0.0f, 65},   {11.65f, 52, 0.0f, 65},  {10.88f, 74, -7.62f, 65},
    {12.36f, -2, 0.0f, 75},
};
static_assert(sizeof(kPassValues) / sizeof(kPassValues[0]) == ALLEY_OOP_PASS_ROWS);

// All the state of the module. There is one plan for the whole game, so two alley-oops cannot be
// planned side by side.
struct ALLEY_OOP_MODULE {
    ALLEY_OOP_ROW pass[ALLEY_OOP_PASS_ROWS];
    ALLEY_OOP_ROW flight[ALLEY_OOP_FLIGHT_ROWS];
    const ANM_CLIP* reference[2 + ALLEY_OOP_LOB_CLIPS];  // standing, run, the four lob catches
    ALLEY_OOP_PLAN plan;
};

// Builds the tables before any clip is known. FitRow and the in-flight search refuse a row with a
// null clip, so the rows stay idle until clips are bound.
ALLEY_OOP_MODULE Authored()
{
    ALLEY_OOP_MODULE m{};
    for (int32_t i = 0; i < ALLEY_OOP_PASS_ROWS; ++i) {
        ALLEY_OOP_ROW& r = m.pass[i];
        r.receiverMin = -160;
        r.receiverMax = 160;
        r.passerMin = -135;
        r.passerMax = 135;
        r.runUp = kPassValues[i].runUp;
        r.finishDirection = kPassValues[i].finishDirection;
        r.finishRadius = 0.0f;
        r.finishHeight = kPassValues[i].finishHeight;
        r.minRating = kPassValues[i].minRating;
    }
    // Eight pass rows' clips caught from a ball in flight, and two of the table's own.
    for (int32_t i = 0; i < ALLEY_OOP_FLIGHT_ROWS; ++i) {
        ALLEY_OOP_ROW& r = m.flight[i];
        if (i < 8) {
            // A copy, not a reference: clips bound later to the pass table do not reach these
            // rows, so Mvs_BindAlleyOopClips binds them here a second time.
            r = m.pass[i];
        } else {
            r.runUp = i == 8 ? 8.85f : 8.13f;
            r.receiverMin = i == 8 ? -70 : -180;
            r.receiverMax = i == 8 ? 70 : 180;
            r.passerMin = -180;
            r.passerMax = 180;
            r.minRating = 65;
        }
        // Spreads the rows evenly from -42 to 35 degrees; the last row gets -42 + 77 = 35. The
        // division needs at least two rows.
        r.approachAngle = -42.0f + 77.0f * static_cast<float>(i) / static_cast<float>(ALLEY_OOP_FLIGHT_ROWS - 1);
        r.ballDistance = 56.1f + 65.6f * static_cast<float>(i) / static_cast<float>(ALLEY_OOP_FLIGHT_ROWS - 1);
    }
    m.plan.runSpeed = kDefaultRunSpeed;
    return m;
}

ALLEY_OOP_MODULE g_ao = Authored();

// Wraps an ANGLE16 into -32768..32767, so that a difference across the seam is the short way
// round: 60000 becomes -5536.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t AngleOf(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f)); }
// Wraps before converting, so callers may pass a raw difference of two headings: 0xC000 gives -90,
// not 270.
float DegreesOf(int32_t a) { return static_cast<float>(Signed16(a)) * 360.0f / 65536.0f; }
int32_t HeadingOf(float x, float z) { return Math_Atan2ToAngle(x, z); }
// Must be asked before a token time is used in arithmetic, because an absent token is a sentinel
// value and not 0.
bool Has(float t) { return t > ALLEY_OOP_NO_TOKEN; }

VECTOR4 Position(const COURT_ACTOR* a)
{
    // A null actor stands at the court's origin. Mvs_TryAlleyOopFromFlight relies on this when it
    // calls FillReceiver without a passer.
    return a != nullptr && a->motion != nullptr ? a->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

float Flat(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// (x, z) turned to heading a (clip +z forward).
VECTOR4 Turned(const VECTOR4& v, int32_t a)
{
    const float r = static_cast<float>(a) * MATH_ANGLE_TO_RADIANS;
    const float c = std::cos(r), s = std::sin(r);
    // Heading 0 is +z and 16384 is +x: (0, 0, 100) turned by 16384 becomes (100, 0, 0). The height
    // passes through unchanged.
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s, 0.0f};
}

VECTOR4 Along(const VECTOR4& from, int32_t heading, float length)
{
    const VECTOR4 d = Turned({0.0f, 0.0f, length, 0.0f}, heading);
    return {from.x + d.x, from.y, from.z + d.z, 1.0f};
}

float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : ALLEY_OOP_NO_TOKEN;
}

// Returns 0 for a missing clip or token, which looks the same as a true height of 0, so callers
// that divide by height differences check the tokens or the difference first.
float RootHeight(const ANM_CLIP* clip, float t) { return clip != nullptr && Has(t) ? Anm_GetClipRootHeight(clip, t) : 0.0f; }

// Gives null unless the actor is in one of the alley-oop kinds, so another move's parameter words
// are not read as these.
ALLEY_OOP_PARAMS* ParamsOf(COURT_ACTOR* a)
{
    const int32_t k = Move_ActorKindSigned(a);
    if (k != 0x06 && k != 0x07 && k != 0x20) return nullptr;
    return reinterpret_cast<ALLEY_OOP_PARAMS*>(a->moveState->params);
}

// A player without a game record rates 0, which fails the minimum ratings in the tables.
int32_t Rating(COURT_ACTOR* a, int32_t (*get)(PLAYER_GAME_RECORD*))
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    return r != nullptr ? get(r) : 0;
}

// Makes the left-right twin of a row by value. Token times, run-up and heights are carried over
// from the normal clip without being measured again, so a mirrored clip has to keep the same
// timing.
ALLEY_OOP_ROW Mirrored(const ALLEY_OOP_ROW& r)
{
    ALLEY_OOP_ROW m = r;
    m.clip = r.mirror;
    m.mirror = r.clip;
    // The limits are negated and also exchanged, so that the lower one stays the lower: -70..30
    // becomes -30..70. Negating alone would leave an empty sector.
    m.receiverMin = -r.receiverMax;
    m.receiverMax = -r.receiverMin;
    m.passerMin = -r.passerMax;
    m.passerMax = -r.passerMin;
    m.jumpOffset = -r.jumpOffset;
    m.finishDirection = -r.finishDirection;
    m.approachAngle = -r.approachAngle;
    m.catchRootOffset.x = -r.catchRootOffset.x;
    m.catchHandPoint.x = -r.catchHandPoint.x;
    // The ball changes hands in the mirrored clip, so the two bits swap; a two-handed catch keeps
    // both.
    m.handMask = (r.handMask & kHandOne ? kHandTwo : 0u) | (r.handMask & kHandTwo ? kHandOne : 0u);
    return m;
}

bool InSector(float degrees, int32_t lo, int32_t hi) { return degrees >= static_cast<float>(lo) && degrees <= static_cast<float>(hi); }

// Reads a row's token times and its catch geometry from its clip, at scale 1; the planners apply
// the player's scale. Binding another clip leaves the old values in place until this runs again.
void Measure(ALLEY_OOP_ROW& r)
{
    r.t36 = TokenTime(r.clip, 36);
    r.tCatch = TokenTime(r.clip, 19);
    r.t28 = TokenTime(r.clip, 28);
    // Cleared first so that a row measured a second time does not keep the layup mark of its
    // former clip.
    r.flags &= ~static_cast<uint32_t>(ALLEY_OOP_LAYUP_ROW);
    if (!Has(r.t28)) {
        // A clip without token 28 finishes at token 26 instead, and that is what makes it a layup
        // row; with neither token, t28 stays absent and FitRow refuses the row.
        r.t28 = TokenTime(r.clip, 26);
        if (Has(r.t28)) r.flags |= ALLEY_OOP_LAYUP_ROW;
    }
    r.t37 = TokenTime(r.clip, 37);
    r.catchRootOffset = {};
    r.catchHandPoint = {};
    r.handMask = kHandOne | kHandTwo;
    // Without a catch token the offsets stay zero. The row is not used with them, since both
    // searches ask for tCatch first.
    if (r.clip == nullptr || !Has(r.tCatch)) return;
    Anm_GetRootDeltaScaled(r.clip, &r.catchRootOffset, 1.0f, 0.0f, r.tCatch);
    // The ball point depends on which hand holds the ball at the catch, so the hand is found first
    // and then decides both the point and the contact mask.
    const int32_t hand = Anm_GetBallHandAt(r.clip, BALL_HAND_BOTH, r.tCatch);
    Anm_GetBallPointFromStart(r.clip, &r.catchHandPoint, 1.0f, r.tCatch, hand);
    r.handMask = hand == BALL_HAND_ONE ? kHandOne : hand == BALL_HAND_TWO ? kHandTwo : kHandOne | kHandTwo;
}

// Collects what the fitting needs to know about the receiver. It returns false when he is missing
// or has no motion, and callers must then drop the plan.
bool FillReceiver(COURT_ACTOR* passer, COURT_ACTOR* receiver, ALLEY_OOP_RECEIVER* w)
{
    if (receiver == nullptr || receiver->motion == nullptr) return false;
    w->attackDirection = Actor_GetAttackDirection(receiver);
    w->basket = {0.0f, 0.0f, static_cast<float>(w->attackDirection) * ALLEY_OOP_BASKET_Z, 1.0f};
    const VECTOR4 p = Position(passer);
    w->passer = {p.x, 0.0f, p.z, 1.0f};
    // A zero or negative scale counts as 1, which keeps the later divisions by scale valid.
    w->scale = receiver->scale > 0.0f ? receiver->scale : 1.0f;
    const VECTOR4 r = Position(receiver);
    w->distance = Flat(r, w->basket);
    w->heading = HeadingOf(r.x - w->basket.x, r.z - w->basket.z);
    const int32_t courtSide = w->attackDirection > 0 ? 0x8000 : 0;  // from the basket toward the court
    // Measures his place around the basket from the line that runs from the basket toward the
    // court: 0 is straight in front, whichever basket he attacks. Attacking +z, a player in front
    // stands at heading 0x8000 and gets 0x8000 - 0x8000 = 0.
    w->angle = Signed16(w->heading - courtSide);
    w->rating5 = Rating(receiver, AI_GetRating05);
    w->rating4 = Rating(receiver, AI_GetRating04);
    w->canDunk = Dunk_CanAttempt(receiver, nullptr);
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(receiver);
    w->tall = player != nullptr && player->height >= ALLEY_OOP_TALL ? 1 : 0;
    // A tall player who can dunk is held to 70, which shuts him out of the rows that ask for 75.
    // Tall players are refused layup rows as well, so one who cannot dunk fits no row.
    if (w->tall && w->canDunk) w->rating5 = std::min(w->rating5, 70);
    return true;
}

// What fitting a row yields. The flight is counted in seconds from now to the catch and already
// includes the delay, which is the run before the jump clip starts.
struct FIT {
    VECTOR4 takeOff, catchPoint;
    int32_t jumpHeading;
    float heightFactor, delay, flight;
};

// Tests one row against the receiver, from the cheap refusals to the costly ones. The result is
// written at the very end, so a refused row leaves the caller's fit untouched.
bool FitRow(const ALLEY_OOP_ROW& row, const ALLEY_OOP_RECEIVER& w, FIT* out)
{
    if (row.clip == nullptr || !Has(row.t36) || !Has(row.tCatch) || !Has(row.t28)) return false;
    const bool layup = (row.flags & ALLEY_OOP_LAYUP_ROW) != 0;
    int32_t rating;
    if (layup) {
        if (w.tall) return false;
        rating = w.rating4;
    } else {
        if (!w.canDunk) return false;
        rating = w.rating5;
    }
    if (rating < row.minRating) return false;
    const float c = row.runUp * kFoot * w.scale;
    // He must stand at or outside the take-off distance, but not too far out. For a 12.85 ft row
    // at scale 1 that is from 391.7 cm to 391.7 + 426.72 = 818.4 cm.
    if (w.distance < c || w.distance > row.runUp * kFoot + kRunUpSlack) return false;
    if (!InSector(DegreesOf(w.angle), row.receiverMin, row.receiverMax)) return false;
    // The take-off spot lies on the straight line between the basket and the receiver, so the
    // run-up needs no change of direction around the basket.
    const VECTOR4 takeOff = Along(w.basket, w.heading, c);
    // His heading was taken from the basket outward; adding half a turn makes him face it, and the
    // row's offset then turns the jump to one side.
    const int32_t jump = Signed16(w.heading + 0x8000 + AngleOf(row.jumpOffset));
    const int32_t toPasser = HeadingOf(w.passer.x - takeOff.x, w.passer.z - takeOff.z);
    // The passer's sector is measured from the jump direction, not from the court: 0 degrees means
    // that the passer is straight ahead of the jumper at take-off.
    if (!InSector(DegreesOf(toPasser - jump), row.passerMin, row.passerMax)) return false;
    const VECTOR4 root = Turned(row.catchRootOffset, jump);
    VECTOR4 catchRoot = {takeOff.x + root.x * w.scale, root.y * w.scale, takeOff.z + root.z * w.scale, 1.0f};
    const VECTOR4 hand = Turned(row.catchHandPoint, jump);
    VECTOR4 catchPoint = {takeOff.x + hand.x * w.scale, hand.y * w.scale, takeOff.z + hand.z * w.scale, 1.0f};
    (void)catchRoot;
    float k = 1.0f;
    if (!layup) {
        const float h36 = RootHeight(row.clip, row.t36);
        const float h28 = RootHeight(row.clip, row.t28);
        // The root height wanted at the finish token: the rim height plus the row's finish offset,
        // less how far the ball point at the catch stands above the clip's root at the finish.
        const float f = row.finishHeight + ALLEY_OOP_RIM_HEIGHT - (row.catchHandPoint.y - h28) * w.scale;
        // A clip whose root does not rise between take-off and finish cannot be fitted.
        if (!(std::fabs(h28 - h36) > 1e-3f)) return false;
        // The factor that stretches the clip's rise from take-off to finish so that the root
        // arrives at that height. With 100 at take-off, 200 at the finish and 220 wanted, it is
        // (220 - 100) / (200 - 100) = 1.2.
        k = (f / w.scale - h36) / (h28 - h36);
        // Written as a negated test so that a NaN is refused together with zero and negative
        // factors.
        if (!(k > 0.0f)) return false;
        // The stretch also lifts the catch, by the share of the rise already made by then: 80 cm
        // of rise with a factor of 1.2 puts the catch 16 cm higher.
        catchPoint.y += (RootHeight(row.clip, row.tCatch) - h36) * (k - 1.0f);
    }
    const float passerToCatch = Flat(w.passer, catchPoint);
    if (passerToCatch > ALLEY_OOP_MAX_RANGE) return false;
    const float speed = g_ao.plan.runSpeed * w.scale;
    const float d = speed > 0.0f ? (w.distance - c) / speed : 0.0f;
    // The clip runs at normal rate up to the take-off and at the jump rate from there to the
    // catch. With take-off at 0.4 s, catch at 0.8 s, a jump rate of 1 and 300 cm to run at 600 cm
    // per second, the flight is 0.4 + 0.4 + 0.5 = 1.3 s.
    const float flight = row.t36 + (row.tCatch - row.t36) / Mvs_AlleyOopJumpRate(k) + d;
    if (!Pass_IsLobFeasible(flight, catchPoint.y, passerToCatch)) return false;
    out->takeOff = takeOff;
    out->catchPoint = catchPoint;
    out->jumpHeading = jump;
    out->heightFactor = k;
    out->delay = d;
    out->flight = flight;
    return true;
}

// Replaces the shared plan field by field. The run speed and the hand targets are left as they
// are; clearing the whole struct here would lose the measured speed.
void StorePlan(COURT_ACTOR* passer, COURT_ACTOR* receiver, const ALLEY_OOP_ROW* row, const FIT& fit, int32_t inFlight)
{
    ALLEY_OOP_PLAN& p = g_ao.plan;
    p.passer = passer;
    p.receiver = receiver;
    // The frame stamp ties the plan to the frame it was made in: Pass_CommitAlleyOop ignores a
    // plan from an earlier frame.
    p.frame = TimerRoot_FrameCount();
    p.inFlight = inFlight;
    p.hasRow = row != nullptr ? 1 : 0;
    // Copied by value, because a mirrored row is a temporary of the search loop and would not
    // outlive it.
    p.row = row != nullptr ? *row : ALLEY_OOP_ROW{};
    p.clip = row != nullptr ? row->clip : nullptr;
    p.jumpHeading = fit.jumpHeading;
    p.takeOff = fit.takeOff;
    p.catchPoint = fit.catchPoint;
    p.catchTime = Gameplay_GetTime() + fit.flight;
    // Holds back new plans until one second after the planned catch, whether or not this plan is
    // ever committed.
    p.nextPlanTime = p.catchTime + 1.0f;
    p.startDelay = fit.delay;
    p.heightFactor = fit.heightFactor;
    p.watch = 1;
}

const ALLEY_OOP_PLAN& Plan() { return g_ao.plan; }

// Sets both vertical fit values at once; 1 and 0 give the clip's own height back.
void SetRootFit(COURT_ACTOR* actor, float blend, float offset)
{
    if (actor->motion == nullptr) return;
    actor->motion->rootMotion.scaleY = blend;
    actor->motion->rootMotion.offsetY = offset;
}

float ClipTime(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->time : 0.0f;
}

const ANM_CLIP* CurrentClip(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->clip : nullptr;
}

// The pass completes into the receiver's hands.
void Complete(COURT_ACTOR* receiver, BALL_RECORD* ball)
{
    Ball_AttachToPlayer(ball, receiver);
    EVT_BallGiven(receiver, ball);
    // He holds the ball he finishes with: its last thrower from now on.
    Player_TakeBallOwnership(receiver);
    // This flag also ends the blend of the hands toward their stored targets in
    // Mvs_AlleyOopFinishUpdate.
    if (receiver->moveState != nullptr) receiver->moveState->moveFlags |= kBallHeld;
    Rumble_PlayPreset(receiver, kVibrationCatch);
}

}  // namespace

const ALLEY_OOP_PLAN* Mvs_GetAlleyOopPlan() { return &g_ao.plan; }

float Mvs_AlleyOopJumpRate(float k) { return AI_EvalCurve(&kJumpCurve, k); }
float Mvs_AlleyOopLandingRate(float k) { return AI_EvalCurve(&kLandingCurve, k); }

// Answers whether a ball can be lobbed to the catch in the given time without flying too flat, too
// high or too fast.
int32_t Pass_IsLobFeasible(float flightTime, float catchHeight, float distance)
{
    const float t = flightTime - kLobDelay;
    // Guards the divisions by t below, and a NaN time fails it too.
    if (!(t >= 0.1f)) return 0;
    // The range constant serves here as a speed limit, in cm per second along the floor.
    if (distance / t > ALLEY_OOP_MAX_RANGE) return 0;
    // Solves the upward launch speed that brings the ball to the catch height after t seconds. For
    // a flight time of 1.35 s and a catch at 300 cm, t is 1, the speed is 117.12 + 487.68 = 604.8,
    // and the apex comes out near 370 cm.
    const float v = (catchHeight - kLobStart) / t + 0.5f * kGravity * t;
    const float apexTime = v / kGravity;
    const float apex = kLobStart + v * apexTime - 0.5f * kGravity * apexTime * apexTime;
    return apex >= ALLEY_OOP_APEX_LOW && apex <= ALLEY_OOP_APEX_HIGH ? 1 : 0;
}

const ALLEY_OOP_ROW* Mvs_GetAlleyOopTable(int32_t table, int32_t* count)
{
    if (count != nullptr) *count = table == 1 ? ALLEY_OOP_FLIGHT_ROWS : ALLEY_OOP_PASS_ROWS;
    return table == 1 ? g_ao.flight : g_ao.pass;
}

// Stores the pointers and measures nothing: Mvs_InitAlleyOop has to follow, or the row keeps the
// times of its former clip. A row index outside the table is ignored.
void Mvs_SetAlleyOopClip(int32_t table, int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror)
{
    const int32_t n = table == 1 ? ALLEY_OOP_FLIGHT_ROWS : ALLEY_OOP_PASS_ROWS;
    if (row < 0 || row >= n) return;
    ALLEY_OOP_ROW& r = table == 1 ? g_ao.flight[row] : g_ao.pass[row];
    r.clip = clip;
    r.mirror = mirror;
}

void Mvs_SetAlleyOopReferenceClip(int32_t which, const ANM_CLIP* clip)
{
    if (which >= 0 && which < 2 + ALLEY_OOP_LOB_CLIPS) g_ao.reference[which] = clip;
}

namespace {
// "alleyoop_07", "alleyoop_07_m", "alleyoop_flight_08", "alleyoop_stand", ...
NAME_HASH RowName(const char* prefix, int32_t row, int32_t mirrored) { return Anm_HashRowName(prefix, row, 2, mirrored); }
}  // namespace

void Mvs_BindAlleyOopClips(uint32_t package)
{
    for (int32_t i = 0; i < ALLEY_OOP_PASS_ROWS; ++i) {
        Mvs_SetAlleyOopClip(0, i, Anm_FindClip(package, RowName("alleyoop_", i, 0)), Anm_FindClip(package, RowName("alleyoop_", i, 1)));
    }
    for (int32_t i = 0; i < ALLEY_OOP_FLIGHT_ROWS; ++i) {
        // The first eight flight rows share their clips, and so their names, with the pass rows;
        // the later ones have names of their own, numbered on from 08.
        const char* prefix = i < 8 ? "alleyoop_" : "alleyoop_flight_";
        Mvs_SetAlleyOopClip(1, i, Anm_FindClip(package, RowName(prefix, i, 0)), Anm_FindClip(package, RowName(prefix, i, 1)));
    }
    Mvs_SetAlleyOopReferenceClip(0, Anm_FindClip(package, Hash_Narrow("alleyoop_stand")));
    Mvs_SetAlleyOopReferenceClip(1, Anm_FindClip(package, Hash_Narrow("alleyoop_run")));
    for (int32_t i = 0; i < ALLEY_OOP_LOB_CLIPS; ++i) {
        Mvs_SetAlleyOopReferenceClip(2 + i, Anm_FindClip(package, RowName("alleyoop_lob_", i, 0)));
    }
    // Comes last because it measures the clips that were just bound.
    Mvs_InitAlleyOop();
}

// Measures both tables, drops any plan and works out the run speed. Clearing the plan in the
// middle of an alley-oop would also take away what the jump reads.
void Mvs_InitAlleyOop()
{
    for (ALLEY_OOP_ROW& r : g_ao.pass) Measure(r);
    for (ALLEY_OOP_ROW& r : g_ao.flight) Measure(r);
    g_ao.plan = ALLEY_OOP_PLAN{};
    g_ao.plan.runSpeed = kDefaultRunSpeed;
    const ANM_CLIP* run = g_ao.reference[1];
    if (run != nullptr && run->duration > 0.0f) {
        // Averages the run over 0.1 s around the sample time, from 0.68 to 0.78 s, kept inside the
        // clip. A clip of 0.68 s or less leaves no interval and the default speed stands.
        const float a = std::max(kRunSample - 0.05f, 0.0f), b = std::min(kRunSample + 0.05f, run->duration);
        if (b > a) {
            VECTOR4 d{};
            Anm_GetRootDeltaScaled(run, &d, 1.0f, a, b);
            const float speed = d.z / (b - a);
            // The clip plays faster than authored, so its ground speed grows by the same factor:
            // 60 cm in 0.1 s is 600, stored as 630 cm per second.
            if (speed > 0.0f) g_ao.plan.runSpeed = kRunRate * speed;
        }
    }
}

int32_t Pass_CanReceiveAlleyOop(COURT_ACTOR* receiver)
{
    if (receiver == nullptr || receiver->moveState == nullptr || receiver->motion == nullptr) return 0;
    const MOVE_STATE* ms = receiver->moveState;
    // A locked move refuses the pass, apart from the two kinds named here.
    if ((ms->lock & MOVE_LOCK_LOCKED) != 0 && Move_ActorKindSigned(receiver) != kKindBallDemand && Move_ActorKindSigned(receiver) != kKind4E) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, receiver);
    const VECTOR4 at = Position(receiver);
    const int32_t toBasket = HeadingOf(basket.x - at.x, basket.z - at.z);
    // He must face the basket to within 70 degrees on either side; the wrapped difference makes
    // this hold across the angle seam.
    if (std::abs(Signed16(Anm_GetActorFacing(receiver) - toBasket)) > kFacingLimit) return 0;
    // A fresh airborne or contact state (under 0.4 s old) refuses; the age reads 0 outside them.
    const float age = Mvs_GetAnimFlagAge(ms);
    if (age > 0.0f && age < kMarkAge) return 0;
    return 1;
}

// Looks for a row that fits and stores the plan; nothing starts to move until Pass_CommitAlleyOop
// is called in the same frame.
int32_t Pass_PlanAlleyOop(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    ALLEY_OOP_PLAN& p = g_ao.plan;
    if (passer == nullptr || receiver == nullptr) return 0;
    // Asking again in the same frame returns the plan already made. Without this the second call
    // would be refused by the waiting time the first one set, or could draw another row.
    if (p.passer == passer && p.receiver == receiver && p.frame == TimerRoot_FrameCount() && p.frame != 0) return 1;
    if (Gameplay_GetTime() < p.nextPlanTime) return 0;
    if (Rating(passer, AI_GetRating08) < 65) return 0;
    if (!Pass_CanReceiveAlleyOop(receiver)) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, receiver);
    const VECTOR4 at = Position(receiver);
    const float dx = basket.x - at.x, dz = basket.z - at.z;
    if (dx * dx + dz * dz > kRangeSquared) return 0;
    ALLEY_OOP_RECEIVER w{};
    if (!FillReceiver(passer, receiver, &w)) return 0;
    ALLEY_OOP_ROW chosen{};
    FIT best{};
    uint64_t fits = 0;
    for (const ALLEY_OOP_ROW& base : g_ao.pass) {
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            if (mirrored && base.mirror == nullptr) continue;
            const ALLEY_OOP_ROW row = mirrored ? Mirrored(base) : base;
            FIT fit{};
            if (!FitRow(row, w, &fit)) continue;
            ++fits;
            // Picks evenly among the fits without keeping a list: the n-th fit replaces the choice
            // with a chance of 1 in n. With three fits, the first survives with 1/2 x 2/3 = 1/3,
            // the same as the others.
            if (Rand_GlobalNext64() % fits == 0) {
                chosen = row;
                best = fit;
            }
        }
    }
    if (fits == 0) return 0;
    StorePlan(passer, receiver, &chosen, best, 0);
    return 1;
}

// Plans a catch without a table row, using one of the lob clips chosen by where the passer stands.
// The height is not stretched and no passer rating is asked for.
int32_t Pass_PlanAlleyOopAlt(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    ALLEY_OOP_PLAN& p = g_ao.plan;
    if (passer == nullptr || receiver == nullptr) return 0;
    const bool same = p.passer == passer && p.receiver == receiver && p.frame == TimerRoot_FrameCount() && p.frame != 0;
    // Asked again in the same frame for the same pair, it skips the waiting time and plans anew,
    // even over a plan from Pass_PlanAlleyOop.
    if (!same && Gameplay_GetTime() < p.nextPlanTime) return 0;
    if (!Pass_CanReceiveAlleyOop(receiver)) return 0;
    ALLEY_OOP_RECEIVER w{};
    if (!FillReceiver(passer, receiver, &w)) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, receiver);
    const VECTOR4 at = Position(receiver);
    const float distance = Flat(at, basket);
    if (distance < kAltNear || distance > ALLEY_OOP_MAX_RANGE) return 0;
    // Beyond 335.28 cm he first runs the extra distance toward the basket.
    const float extra = distance - kAltNear;
    const int32_t toBasket = HeadingOf(basket.x - at.x, basket.z - at.z);
    const VECTOR4 takeOff = Along({at.x, 0.0f, at.z, 1.0f}, toBasket, extra);
    const float speed = w.scale * g_ao.plan.runSpeed;
    const float run = extra > 0.0f && speed > 0.0f ? extra / speed : 0.0f;
    const int32_t toPasser = HeadingOf(w.passer.x - takeOff.x, w.passer.z - takeOff.z);
    // Rounds the passer's direction to the nearest eighth of a turn. 90 degrees is 16384, and
    // (16384 + 4096) / 8192 gives 2; 350 degrees gives 8, which the remainder brings back to 0.
    const int32_t eighth = (static_cast<uint16_t>(Signed16(toPasser - toBasket)) + 4096) / 8192 % 8;
    const int32_t which = eighth == 2 || eighth == 3 ? 0 : eighth == 4 || eighth == 5 ? 1 : eighth == 6 || eighth == 7 ? 2 : 3;
    const ANM_CLIP* clip = g_ao.reference[2 + which];
    if (clip == nullptr) return 0;
    const float tCatch = TokenTime(clip, 19);
    if (!Has(tCatch)) return 0;
    VECTOR4 ballPoint{};
    // The player's scale goes in here, so the catch point below adds the turned offset without
    // scaling it again, unlike FitRow.
    Anm_GetBallPointFromStart(clip, &ballPoint, w.scale, tCatch, Anm_GetBallHandAt(clip, BALL_HAND_BOTH, tCatch));
    const VECTOR4 turned = Turned(ballPoint, toBasket);
    FIT fit{};
    fit.takeOff = takeOff;
    fit.catchPoint = {takeOff.x + turned.x, turned.y, takeOff.z + turned.z, 1.0f};
    fit.jumpHeading = toBasket;
    fit.heightFactor = 1.0f;
    fit.delay = run;
    fit.flight = tCatch + run;
    if (!Pass_IsLobFeasible(fit.flight, fit.catchPoint.y, Flat(w.passer, fit.catchPoint))) return 0;
    StorePlan(passer, receiver, nullptr, fit, 0);
    // Must follow StorePlan, which sets the clip to null when there is no row.
    g_ao.plan.clip = clip;
    return 1;
}

// Hands out whatever plan is stored, so the values mean something only after a planner has
// returned 1.
void Pass_GetAlleyOopPoint(VECTOR4* point, float* time)
{
    if (point != nullptr) *point = g_ao.plan.catchPoint;
    if (time != nullptr) *time = g_ao.plan.catchTime;
}

void Pass_CommitAlleyOop()
{
    ALLEY_OOP_PLAN& p = g_ao.plan;
    // A planner may run without being followed up; the frame test keeps such a plan from being
    // started later, when the players have moved.
    if (p.receiver == nullptr || p.frame != TimerRoot_FrameCount()) return;
    Mvs_ClearMoveRequestBits(p.receiver);
    Mvs_StartAlleyOopWait(p.receiver, Gameplay_GetTime() + p.startDelay, p.inFlight);
}

// Puts the receiver into the waiting move until the jump time. The lock is off while the move
// starts and goes on once it has started.
void Mvs_StartAlleyOopWait(COURT_ACTOR* receiver, float jumpTime, int32_t inFlight)
{
    if (receiver == nullptr || receiver->moveState == nullptr) return;
    MOVE_STATE* ms = receiver->moveState;
    ms->lock &= ~MOVE_LOCK_LOCKED;
    if (!Mvs_StartMoveWithParams(receiver, &MoveDesc_AlleyOopWait, nullptr)) return;
    ms->lock |= MOVE_LOCK_LOCKED;
    // The words may still hold another move's parameters, and ALLEY_OOP_PARAMS is laid straight
    // over them.
    std::memset(ms->params, 0, sizeof(ms->params));
    ALLEY_OOP_PARAMS* p = reinterpret_cast<ALLEY_OOP_PARAMS*>(ms->params);
    p->jumpTime = jumpTime;
    const ANM_CLIP* stand = g_ao.reference[0];
    const ANM_CLIP* run = g_ao.reference[1];
    const VECTOR4 at = Position(receiver);
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, receiver);
    const int32_t toSpot = HeadingOf(g_ao.plan.takeOff.x - at.x, g_ao.plan.takeOff.z - at.z);
    const int32_t toBasket = HeadingOf(basket.x - at.x, basket.z - at.z);
    const int32_t facing = Anm_GetActorFacing(receiver);
    // He runs when the take-off spot lies within 90 degrees of the direction to the basket;
    // otherwise, or for a ball already in flight, he stands and waits.
    if (!inFlight && run != nullptr && std::abs(Signed16(toSpot - toBasket)) <= 0x4000) {
        // In step with his current clip.
        const ANM_CLIP* now = CurrentClip(receiver);
        // Carries over the share of the cycle, not the time: 0.3 s into a 0.6 s clip starts a 0.8
        // s run at 0.4 s.
        const float phase = now != nullptr && now->duration > 0.0f ? ClipTime(receiver) / now->duration : 0.0f;
        Anm_PlayActorAnim(receiver, run, phase * run->duration, 0.2f, kRunRate, Signed16(toSpot - facing), 1, 0);
    } else if (stand != nullptr) {
        Anm_PlayActorAnim(receiver, stand, 0.0f, 0.2f, 1.0f, 0, 1, 0);
    }
    if (receiver->contact != nullptr) {
        receiver->contact->flags |= CONTACT_FLAG_ANCHORED;
        // Mvs_AlleyOopEnd takes back this reach, the anchor flag and the callback.
        receiver->contact->reach = kContactReach;
        receiver->contact->callback = Mvs_AlleyOopContactTest;
    }
}

void Mvs_AlleyOopWaitUpdate(COURT_ACTOR* actor)
{
    ALLEY_OOP_PARAMS* p = ParamsOf(actor);
    // Jumps on the first update at or after the planned time, so up to a frame late.
    if (p != nullptr && Gameplay_GetTime() >= p->jumpTime) Mvs_AlleyOopJump(actor);
}

// Leaves the wait for the clip of the plan as it stands now. Which move follows depends on the
// plan: no row gives the plain catch, a ball in flight the tip, anything else the finish.
void Mvs_AlleyOopJump(COURT_ACTOR* receiver)
{
    const ALLEY_OOP_PLAN& plan = Plan();
    MOVE_STATE* ms = receiver->moveState;
    if (ms == nullptr) return;
    ms->lock &= ~MOVE_LOCK_LOCKED;
    const MOVE_DESCRIPTOR* next =
        !plan.hasRow ? &MoveDesc_AlleyOopPlain : plan.inFlight ? &MoveDesc_AlleyOopTip : &MoveDesc_AlleyOopFinish;
    if (!Mvs_StartMoveWithParams(receiver, next, nullptr)) return;
    ms->lock |= MOVE_LOCK_LOCKED;
    std::memset(ms->params, 0, sizeof(ms->params));
    ALLEY_OOP_PARAMS* p = reinterpret_cast<ALLEY_OOP_PARAMS*>(ms->params);
    p->heightFactor = plan.heightFactor;
    p->scaleA = p->scaleB = 1.0f;
    p->rowFlags = plan.row.flags;
    const VECTOR4 at = Position(receiver);
    // The gap still left to the take-off spot, wherever the run really ended. The finish update
    // spreads it over the clip from 0 to the take-off token, so he leaves the floor at the planned
    // place.
    p->dx = plan.takeOff.x - at.x;
    p->dz = plan.takeOff.z - at.z;
    p->from = 0.0f;
    p->to = plan.hasRow && Has(plan.row.t36) ? plan.row.t36 : 0.0f;
    p->catchTokenTime = plan.hasRow ? plan.row.tCatch : TokenTime(plan.clip, 19);
    p->touchArmed = 1;
    if (plan.clip != nullptr) {
        Anm_StopPlayerChannels(receiver);
        Anm_PlayActorAnim(receiver, plan.clip, 0.0f, 0.1f, 1.0f, Signed16(plan.jumpHeading - Anm_GetActorFacing(receiver)), 1, 0);
    }
    if (CONTACT_RECORD* c = receiver->contact) {
        c->flags |= CONTACT_FLAG_ANCHORED;
        c->reach = kContactReach;
        c->touchCallback = Mvs_AlleyOopCatchCallback;
        // Limits the ball touch to the hand or hands that catch in this clip; a plan without a row
        // accepts both.
        c->jointMask = plan.hasRow ? plan.row.handMask : kHandOne | kHandTwo;
    }
    EVT_ShotGather(receiver);
    EVT_FinishReaction(receiver, plan.hasRow && (plan.row.flags & ALLEY_OOP_LAYUP_ROW) == 0 ? 1 : 0);
}

namespace {

// A dunk's hands on the rim: weight 0 to 1 over the 0.12 s up to the rim-grab token, held to the
// rim-release token and back to 0 over 0.12 s after it (after the grab without a release token).
float RimReachWeight(const ANM_CLIP* clip, float t)
{
    const float grab = TokenTime(clip, kRimGrabToken);
    if (!Has(grab)) return 0.0f;
    const float release = TokenTime(clip, kRimReleaseToken);
    // A release token that lies before the grab is treated as absent.
    const float letGo = Has(release) && release >= grab ? release : grab;
    // With the grab at 1.0 s and the release at 1.4 s, the weight is 0.5 at 0.94 s, is held at 1
    // by the clamp in between, and is 0.5 again at 1.46 s.
    const float w = t <= letGo ? (t - (grab - kRimRamp)) / kRimRamp : 1.0f - (t - letGo) / kRimRamp;
    return std::clamp(w, 0.0f, 1.0f);
}

// Once he holds the ball, both hands reach for the rim point nearest the ball and the root is
// nudged by the same weight so that the ball meets it.
void ReachForRim(COURT_ACTOR* actor, float clipTime)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr || actor->motion == nullptr) return;
    const float w = RimReachWeight(CurrentClip(actor), clipTime);
    if (!(w > 0.0f)) return;
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    // Starts from the ball's place, because the call below takes the point as input and replaces
    // it with the one on the rim.
    VECTOR4 rim = at;
    AniScript_PointOnRim(&rim, Actor_GetAttackDirection(actor) >= 0 ? 1 : 0, ANISCRIPT_RIM_JUMP);
    rim.w = 1.0f;
    Mvs_SetLimbTarget(actor, LIMB_HAND_0, &rim, w, 0, 1);
    Mvs_SetLimbTarget(actor, LIMB_HAND_1, &rim, w, 0, 1);
    // Moves the root by the weighted gap between ball and rim: with the ball 10 cm short and a
    // weight of 0.5, he shifts 5 cm this frame. The height is left alone.
    actor->motion->current.position.x += w * (rim.x - at.x);
    actor->motion->current.position.z += w * (rim.z - at.z);
    Actor_NotePlaceWritten();
}

}  // namespace

float Mvs_AlleyOopRimReachWeight(const ANM_CLIP* clip, float clipTime) { return RimReachWeight(clip, clipTime); }

void Mvs_AlleyOopFinishUpdate(COURT_ACTOR* actor)
{
    ALLEY_OOP_PARAMS* p = ParamsOf(actor);
    if (p == nullptr) return;
    MOVE_ROOT_WINDOW window = {p->dx, p->dz, p->progress, p->from, p->to};
    Mvs_StepRootOffsetByClip(actor, &window);
    // The step works from the share already applied, so it must be kept between frames; otherwise
    // the slide to the take-off spot would begin again each frame.
    p->progress = window.progress;
    const float clipTime = ClipTime(actor);
    const float a = p->catchTokenTime - clipTime;
    // Until he has the ball, the hands are drawn to the targets that Mvs_TryAlleyOopFromFlight
    // worked out for the catch.
    if (Move_ActorKindSigned(actor) == 0x20 && (actor->moveState->moveFlags & kBallHeld) == 0) {
        float w = 0.0f;
        // Rises from 0 at 0.15 s before the catch to 1 at the catch, 0.5 at 0.075 s, then falls
        // back to 0 within 0.1 s after it. The rounded factor can dip just below 0 at the far end,
        // hence the clamp.
        if (a > 0.0f && a <= 0.15f) w = 1.0f - 6.6667f * a;
        else if (a <= 0.0f && a >= -0.1f) w = 10.0f * (a + 0.1f);
        w = std::clamp(w, 0.0f, 1.0f);
        if (w > 0.0f) {
            Mvs_SetLimbTarget(actor, 0, &g_ao.plan.handTargets[0], w, 0, 0);
            Mvs_SetLimbTarget(actor, 1, &g_ao.plan.handTargets[1], w, 0, 0);
        }
    }
    if ((p->rowFlags & ALLEY_OOP_LAYUP_ROW) == 0) ReachForRim(actor, clipTime);
    // Stops listening for the ball 0.2 s after the catch token, so a missed pass cannot jump into
    // his hands later in the clip.
    if (p->touchArmed && clipTime > p->catchTokenTime + kTouchAfter && actor->contact != nullptr) {
        actor->contact->touchCallback = nullptr;
        p->touchArmed = 0;
    }
}

int32_t Mvs_AlleyOopCatchCallback(COURT_ACTOR* receiver, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (receiver == nullptr || ball == nullptr) return 1;
    // Returns 1 when the ball is not taken here and 0 when the catch is made. A ball that already
    // has a holder is left with him.
    if (ball->holder != nullptr) return 1;
    Complete(receiver, ball);
    return 0;
}

int32_t Mvs_AlleyOopContactTest(COURT_ACTOR* receiver, COURT_ACTOR* other, const VECTOR4*, const VECTOR4*)
{
    if (receiver == nullptr || other == nullptr || other->kind != ACTOR_KIND_PLAYER) return 0;
    // The finish move has the same kind as the wait, so the descriptor itself is compared; once he
    // has jumped, this test no longer starts a collision.
    if (receiver->moveState == nullptr || receiver->moveState->current != &MoveDesc_AlleyOopWait) return 0;
    if (other->team == receiver->team) return 0;
    if (other->moveState != nullptr && (other->moveState->lock & MOVE_LOCK_LOCKED) != 0) return 0;
    if (other->contact != nullptr && (other->contact->flags & 0x10u) != 0) return 0;
    // An opponent running into the waiting receiver: the two collide (and the plan is off).
    return Mvs_StartCollisionPair(receiver, other, 0);
}

// Ends the wait, the finish and the tip alike: undoes what the starts set on the contact record
// and puts the root's height fit back to neutral before the default ending runs.
void Mvs_AlleyOopEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (CONTACT_RECORD* c = actor->contact) {
        c->reach = 0.0f;
        c->flags &= ~CONTACT_FLAG_ANCHORED;
        c->flags |= kContactDisarmed;
        c->touchCallback = nullptr;
        c->jointMask = 0;
        c->callback = nullptr;
    }
    SetRootFit(actor, 1.0f, 0.0f);
    Mvs_DefaultEndMove(actor, incoming);
}

// Looks for a receiver's catch on a shot or rebound that is already in the air, with no passer. It
// chooses the fitting row with the nearest take-off spot and commits the plan at once.
int32_t Mvs_TryAlleyOopFromFlight(COURT_ACTOR* receiver)
{
    ALLEY_OOP_PLAN& plan = g_ao.plan;
    if (receiver == nullptr || receiver->motion == nullptr) return 0;
    // Live play with no possession being decided (no inbound under way).
    if (Game_GetPhase() != PHASE_LIVE || Game_GetState()->inboundState != 0) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    const int32_t state = Ball_GetState(ball);
    if (state != BALL_STATE_SHOT && state != BALL_STATE_REBOUND) return 0;
    if (receiver->team != nullptr) {
        int32_t guard = 0;
        // The count bounds the walk along the linked list. One team member already in an alley-oop
        // move, the receiver included, is enough to refuse.
        for (COURT_ACTOR* m = receiver->team->onCourt; m != nullptr && guard < 16;
             m = reinterpret_cast<COURT_ACTOR*>(m->listLinkB), ++guard) {
            const int32_t k = Move_ActorKindSigned(m);
            if (k == 0x20 || k == 0x06 || Anm_IsChannelFlag2(m)) return 0;
        }
    }
    if (Gameplay_GetTime() < plan.nextPlanTime) return 0;
    VECTOR4 basketPos{};
    Actor_GetTargetBasketPosition(&basketPos, receiver);
    const VECTOR4 at = Position(receiver);
    if (std::abs(Signed16(Anm_GetActorFacing(receiver) - HeadingOf(basketPos.x - at.x, basketPos.z - at.z))) > kFacingLimit) {
        return 0;
    }
    ALLEY_OOP_RECEIVER w{};
    if (!FillReceiver(nullptr, receiver, &w) || !w.canDunk) return 0;
    VECTOR4 b{}, v{};
    Ball_GetPosition(ball, &b);
    Ball_GetVelocity(ball, &v);
    const VECTOR4 ahead = {b.x + v.x, 0.0f, b.z + v.z, 1.0f};
    int32_t found = 0;
    float nearest = 0.0f;
    ALLEY_OOP_ROW chosen{};
    FIT best{};
    for (const ALLEY_OOP_ROW& base : g_ao.flight) {
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            if (mirrored && base.mirror == nullptr) continue;
            const ALLEY_OOP_ROW row = mirrored ? Mirrored(base) : base;
            if (row.clip == nullptr || !Has(row.tCatch)) continue;
            const bool layup = (row.flags & ALLEY_OOP_LAYUP_ROW) != 0;
            if ((layup ? w.rating4 : w.rating5) < row.minRating) continue;
            if (std::fabs(w.distance - row.runUp * kFoot * w.scale) > kFlightDistance) continue;
            const float catchHeight = row.catchHandPoint.y * w.scale;
            // The ball's flight comes down through the catch height within the row's window.
            const float t0 = row.tCatch, t1 = row.tCatch + kFlightLate;
            bool reached = false;
            VECTOR4 meet{};
            // Steps through the flight at 60 samples a second; the small addition keeps the last
            // sample from being lost to rounding.
            for (float t = t0; t <= t1 + 1e-4f; t += 1.0f / 60.0f) {
                const float y = b.y + v.y * t - 0.5f * kGravity * t * t;
                // The ball must be within 25.4 cm of the catch height and already falling. A ball
                // going up at 487.68 cm per second starts to fall after 0.5 s, so earlier samples
                // do not count.
                if (std::fabs(y - catchHeight) <= kFlightHeight && v.y - kGravity * t < 0.0f) {
                    meet = {b.x + v.x * t, y, b.z + v.z * t, 1.0f};
                    reached = true;
                    break;
                }
            }
            if (!reached) continue;
            if (std::fabs(Flat(meet, w.basket) - row.ballDistance * w.scale) > kFlightBall) continue;
            const int32_t approach = HeadingOf(meet.x - ahead.x, meet.z - ahead.z);
            if (!InSector(DegreesOf(Signed16(approach - w.heading)), row.receiverMin, row.receiverMax)) continue;
            const VECTOR4 takeOff = Along(w.basket, w.heading, row.runUp * kFoot * w.scale);
            const float d = Flat(takeOff, at);
            // The nearest take-off wins and a tie goes to the later candidate. A mirrored version
            // shares its row's take-off spot, so it replaces the normal one when both fit.
            if (!found || d <= nearest) {
                found = 1;
                nearest = d;
                chosen = row;
                best.takeOff = takeOff;
                best.catchPoint = meet;
                best.jumpHeading = Signed16(w.heading + 0x8000 + AngleOf(row.jumpOffset));
                best.heightFactor = 1.0f;
                best.delay = 0.0f;
                best.flight = row.tCatch;
            }
        }
    }
    if (!found) return 0;
    StorePlan(nullptr, receiver, &chosen, best, 1);
    // The hands' targets: the clip's hand joints at the catch, placed at the take-off spot.
    for (int32_t h = 0; h < 2; ++h) {
        VECTOR4 local{};
        // Gives the hand relative to the root at the catch, so the root's travel up to then is
        // added before the turn. Both are already at the player's scale.
        Anm_GetBallOffsetAt(chosen.clip, &local, w.scale, chosen.tCatch, h == 0 ? BALL_HAND_ONE : BALL_HAND_TWO);
        VECTOR4 root{};
        Anm_GetRootDeltaScaled(chosen.clip, &root, w.scale, 0.0f, chosen.tCatch);
        const VECTOR4 t = Turned({local.x + root.x, local.y, local.z + root.z, 0.0f}, best.jumpHeading);
        g_ao.plan.handTargets[h] = {best.takeOff.x + t.x, t.y, best.takeOff.z + t.z, 1.0f};
    }
    // Runs in the frame the plan was stored in, as the commit demands; with a delay of 0, the
    // wait's first update jumps.
    Pass_CommitAlleyOop();
    return 1;
}

void Mvs_AlleyOopUpdateWatch()
{
    ALLEY_OOP_PLAN& p = g_ao.plan;
    if (!p.watch || Gameplay_GetTime() - p.catchTime <= ALLEY_OOP_LOOSE_AFTER) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    // If the ball is still on its way to the planned receiver this long after the catch time, the
    // pass has failed and the ball is freed. The watch ends either way, so there is one check per
    // plan.
    if (ball != nullptr && Ball_GetState(ball) == BALL_STATE_PASSED && ball->passReceiver == p.receiver) {
        Ball_SetState(ball, BALL_STATE_LOOSE);
    }
    p.watch = 0;
}

// ---- Height fitting at the clip's tokens (the floor is the court, height 0) ----

void Mvs_AlleyOopApplyHeightFactor(COURT_ACTOR* actor)
{
    const float k = Plan().heightFactor > 0.0f ? Plan().heightFactor : 1.0f;
    SetRootFit(actor, k, 0.0f);
    // FitRow counted on this same rate when it worked out the catch time; changing it in one place
    // would bring the hands to the ball early or late.
    Mvs_SetChannelRate(actor, Mvs_AlleyOopJumpRate(k));
}

void Mvs_AlleyOopFitToToken37(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = CurrentClip(actor);
    const float t37 = TokenTime(clip, 37);
    // Without a clip or its token 37, the height scale and the rate stay as they were.
    if (clip == nullptr || !Has(t37)) return;
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    const float h37 = RootHeight(clip, t37);
    const float hNow = RootHeight(clip, ClipTime(actor));
    // A root already at its landing height has nothing to fit (no division by 0).
    if (!(std::fabs(hNow - h37) > 1e-3f)) return;
    const float blend = (0.0f / scale - h37) / (hNow - h37);
    if (actor->motion != nullptr) actor->motion->rootMotion.scaleY = blend;
    Mvs_SetChannelRate(actor, Mvs_AlleyOopLandingRate(blend));
}

void Mvs_AlleyOopFitAtToken(COURT_ACTOR* actor) { Mvs_AlleyOopFitToToken37(actor); }

void Mvs_AlleyOopFitIfNoToken92(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = CurrentClip(actor);
    // A clip that has token 92 is left alone here.
    if (clip != nullptr && !Has(TokenTime(clip, 92))) Mvs_AlleyOopFitToToken37(actor);
}

void Mvs_AlleyOopFitToFloor(COURT_ACTOR* actor)
{
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    // The offset cancels the root's present height in the clip: at height 90 with scale 1.1 it is
    // -99.
    SetRootFit(actor, 1.0f, 0.0f - scale * RootHeight(CurrentClip(actor), ClipTime(actor)));
}

void Mvs_AlleyOopResetHeight(COURT_ACTOR* actor)
{
    SetRootFit(actor, 1.0f, 0.0f);
    Mvs_SetChannelRate(actor, 1.0f);
    Mvs_ClearRecentMark(actor);
}

void Mvs_AlleyOopHandsGrip(COURT_ACTOR* actor)
{
    // The grip: the main channel's joint anchor on the two hands, at their midpoint now.
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
    if (main != nullptr && main->rootRecord != nullptr) {
        ANIM_ROOT_RECORD* r = main->rootRecord;
        VECTOR4 mid{};
        // The midpoint is taken once, at this moment, and stored as the anchor; it does not follow
        // the hands afterwards.
        Anm_JointPairWorldPoint(actor, kHandJointOne, kHandJointTwo, &mid);
        r->anchorJointA = kHandJointOne;
        r->anchorJointB = kHandJointTwo;
        r->anchorX = mid.x;
        r->anchorY = mid.y;
        r->anchorZ = mid.z;
    }
    Mvs_AlleyOopFitToFloor(actor);
}

void Mvs_AlleyOopCatchIfClose(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // A held ball is refused, so this cannot take it from another player or complete the same
    // catch twice after the touch callback.
    if (actor == nullptr || ball == nullptr || ball->holder != nullptr) return;
    VECTOR4 hand{};
    if (!Mvs_PredictActorBallPoint(actor, &hand, Gameplay_GetTime())) return;
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    const float dx = hand.x - at.x, dy = hand.y - at.y, dz = hand.z - at.z;
    // A distance, not its square, against 15.24 cm.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kCloseCatch) Complete(actor, ball);
}
