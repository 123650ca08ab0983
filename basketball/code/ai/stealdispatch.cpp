/*
 * Carries a defender's steal from the request to the ball coming loose. The dispatcher chooses
 * between a swipe, an airborne swipe, a lunge and the paired steals. Ground swipes and post strips
 * arm the actor's contact record, after which a ball-touch callback, or the swipe's update,
 * decides whether the ball is lost. The foul verdict sits in the stealer's exposure record, so an
 * attempt must be counted and its verdict reset before the first touch. Clip rows, queued
 * interception plans and the dispatch guard share one module record, and no swipe or strip can be
 * chosen until Mvs_BindStealClips has filled in the clips.
 */
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/contact.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/catchstrip.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/sliders.h"
#include "core/maths.h"

// A start function and nothing else: the dispatcher hands the actor on to another move at once, so
// there is nothing to update or end.
const MOVE_DESCRIPTOR MoveDesc_StealDispatch = {0, Mvs_StealDispatchStartFunction, nullptr, nullptr, nullptr};
// The ground and air swipes share one kind, which is why InSwipe compares the descriptor's address
// instead.
const MOVE_DESCRIPTOR MoveDesc_Swipe = {static_cast<uint32_t>(SWIPE_KIND) << MOVE_KIND_SHIFT, Mvs_SwipeStartFunction,
                                        Mvs_SwipeUpdateFunction, Mvs_DefaultAnimOver, Mvs_SwipeEndFunction};
const MOVE_DESCRIPTOR MoveDesc_SwipeAir = {static_cast<uint32_t>(SWIPE_KIND) << MOVE_KIND_SHIFT, Mvs_SwipeAirStartFunction,
                                           nullptr, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
// Neither strip move has a start function. Mvs_StartPostStrip starts both and then fills in their
// words, since each needs to know its partner.
const MOVE_DESCRIPTOR MoveDesc_PostStripVictim = {static_cast<uint32_t>(POST_STRIP_VICTIM_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                  Mvs_PostStripUpdateFunction, Mvs_PostStripAnimationOverFunction,
                                                  Mvs_PostStripEndFunction};
const MOVE_DESCRIPTOR MoveDesc_PostStripper = {static_cast<uint32_t>(POST_STRIP_STRIPPER_KIND) << MOVE_KIND_SHIFT, nullptr,
                                               Mvs_PostStripUpdateFunction, Mvs_PostStripAnimationOverFunction,
                                               Mvs_PostStripEndFunction};

namespace {

// Marks the moment in a clip at which Mvs_InitSwipes measures where the hand gets to.
constexpr int32_t kTokenHandPoint = 39;
// The open and close tokens bound the part of a swipe clip in which touching the holder's body
// counts.
constexpr int32_t kTokenProbeOpen = 43;
constexpr int32_t kTokenProbeClose = 44;
constexpr uint32_t kMaskMirrored = 0x6000;   // the hand of joints 13, 14
constexpr uint32_t kMaskPlain = 0x180000;    // the hand of joints 19, 20
constexpr float kLookAhead = 0.4f;
constexpr float kAirborneSettle = 0.5f;
constexpr int32_t kBehindLimit = 21845;  // 120 degrees
constexpr int32_t kBehindTurn = 2731;    // 15 degrees
constexpr float kProbeScale = 1.2f;
// Scaled, the probe is 10.16 * 1.2 = 12.192. Added to the body radius below, the hand touches a
// joint within 27.432.
constexpr float kProbeRadius = 10.16f;   // a hand's contact shape before the swipe's scale
constexpr float kBodyRadius = 15.24f;    // the holder's arm and body shapes
constexpr float kStickBreak = 0.9f;
constexpr int32_t kEndEarlyLine = 1027;
constexpr int32_t kFoulKindReachIn = 3;
constexpr uint64_t kMoveFlagMayDribble = 0x20;
constexpr int32_t kPhaseInbound = 7;
constexpr int32_t kModeSteal = 96;
constexpr int32_t kModeStealRequest = 98;
constexpr uint32_t kKindNoSteal = 0x1A;
constexpr int32_t kTokenCatch = 19;
constexpr float kStripBlend = 0.2f;
// Each bit here has its partner one place higher in the mask below. Mirroring therefore exchanges
// 0x1 with 0x2, 0x4 with 0x8 and 0x40 with 0x80, while the dribble bits 0x100 and 0x200 are in
// neither mask and stay put.
constexpr uint32_t kStripMirrorLow = 20549;   // 0x5045: the left bit of each side pair
constexpr uint32_t kStripMirrorHigh = 41098;  // 0xA08A: the right bit
constexpr uint32_t kStripHandA = 0x4;         // the hand of joints 13, 14
constexpr uint32_t kStripHandB = 0x8;         // the hand of joints 19, 20
constexpr uint32_t kStripSideLeft = 0x1;      // the post player on his defender's left
constexpr uint32_t kStripSideRight = 0x2;
constexpr uint32_t kStripBallHandA = 0x40;    // the ball in hand one
constexpr uint32_t kStripBallHandB = 0x80;
constexpr uint32_t kStripDribbling = 0x100;   // the post player still has his dribble
constexpr uint32_t kStripPickedUp = 0x200;    // he has used it
constexpr uint32_t kControlFollowUp = 0x8;

// The foul-checked word of an attempt's record.
enum : uint32_t { FOUL_UNCHECKED = 0, FOUL_CLEAN = 1, FOUL_CALLED = 2 };

// The post strip's row choice scales the stripper's value by the post player's pressure.
constexpr CURVE_KEY kStripPressure[] = {{0.0f, 1.0f}, {1.0f, 1.25f}};

// Post strip rows as authored: lowest value, weights at -20, 0 and 20, flags.
struct STORED_STRIP {
    float minimum;
    float weights[3];
    uint32_t flags;
};
// Row order is tied to the clip names: row 0 plays poststrip_01. Its flags 0x1 | 0x4 | 0x100 ask
// for a post player on the left who still has his dribble, stripped with the hand of joints 13 and
// 14.
constexpr STORED_STRIP kStripRows[POST_STRIP_ROWS] = {
    {40.0f, {0.2f, 1.0f, 3.0f}, 0x1 | 0x4 | 0x100}, {40.0f, {0.2f, 1.0f, 3.0f}, 0x1 | 0x8 | 0x100},
    {45.0f, {0.1f, 0.8f, 2.5f}, 0x1 | 0x4 | 0x40},  {45.0f, {0.1f, 0.8f, 2.5f}, 0x1 | 0x8 | 0x80},
    {50.0f, {0.1f, 0.6f, 2.0f}, 0x4 | 0x200},       {50.0f, {0.1f, 0.6f, 2.0f}, 0x8 | 0x200},
    {55.0f, {0.05f, 0.5f, 2.0f}, 0x1 | 0x4 | 0x8},  {60.0f, {0.05f, 0.4f, 1.5f}, 0x4 | 0x8 | 0x100},
    {60.0f, {0.0f, 0.3f, 1.5f}, 0x1 | 0x4},         {65.0f, {0.0f, 0.2f, 1.0f}, 0x1 | 0x8},
};
static_assert(sizeof(kStripRows) / sizeof(kStripRows[0]) == POST_STRIP_ROWS);
// A target at this distance or farther gets a lunge instead of a reach.
constexpr float kTargetReach = 243.84f;

// Knock-loose velocities along the stealer's facing: horizontal, upward (cm/s).
constexpr float kKnock[3][2] = {{395.0f, 305.0f}, {300.0f, 450.0f}, {300.0f, -400.0f}};

// Reach-in foul base chance by attempt (1 to 5 or more) and skill level.
constexpr float kFoulBase[REACH_IN_ATTEMPT_ROWS][SKILL_LEVELS] = {
    {0.0f, 0.02f, 0.1f, 0.2f, 0.3f},   {0.02f, 0.08f, 0.25f, 0.5f, 0.75f}, {0.05f, 0.1f, 0.35f, 0.6f, 0.9f},
    {0.06f, 0.15f, 0.45f, 0.7f, 0.9f}, {0.07f, 0.2f, 0.6f, 0.8f, 0.9f},
};
// Exposure works in opposite directions on the two outcomes: a higher value lowers the foul chance
// here and raises the steal chance in Mvs_SwipeTouchCallback.
constexpr CURVE_KEY kFoulPressure[] = {{-1.0f, 3.0f}, {0.0f, 1.0f}, {1.0f, 0.25f}};
constexpr CURVE_KEY kFoulRating[] = {{0.0f, 0.33f}, {50.0f, 0.75f}, {99.0f, 1.5f}};
// The steal curves are keyed by the stealer's rating less the holder's, so 0 is an even match.
constexpr CURVE_KEY kStealPost[] = {{-20, 0.08f}, {-10, 0.15f}, {0, 0.2f}, {10, 0.25f}, {20, 0.35f}, {40, 0.6f}};
constexpr CURVE_KEY kStealPostSpecial[] = {{-20, 0.23f}, {-10, 0.3f}, {0, 0.35f}, {10, 0.4f}, {20, 0.5f}, {40, 0.75f}};
constexpr CURVE_KEY kSteal[] = {{-40, 0.05f}, {-30, 0.07f}, {-20, 0.11f}, {-10, 0.18f}, {0, 0.23f}, {20, 0.35f}, {40, 0.7f}};
constexpr CURVE_KEY kStealSpecial[] = {{-40, 0.02f}, {-30, 0.06f}, {-20, 0.12f}, {-10, 0.18f},
                                       {0, 0.2f},    {20, 0.4f},   {40, 0.8f}};
// User and computer factors run opposite ways: as the level rises a user's steals get harder and
// the computer's easier, up to its last two levels, which are equal.
constexpr float kSkillUser[SKILL_LEVELS] = {1.1f, 1.0f, 0.9f, 0.8f, 0.7f};
constexpr float kSkillComputer[SKILL_LEVELS] = {0.4f, 0.6f, 0.8f, 1.0f, 1.0f};

// Swipe row flags as authored.
constexpr uint32_t kSwipeFlags[SWIPE_ROWS] = {
    0x1, 0x1, 0x1, 0x1 | 0x8, 0x1 | 0x8, 0x1 | 0x4, 0x1 | 0x4, 0x1 | 0x4 | 0x10, 0x1,
    0x2, 0x2, 0x2, 0x2 | 0x8, 0x2 | 0x8, 0x2 | 0x10, 0x2, 0x2 | 0x4, 0x2 | 0x4,
};
static_assert(sizeof(kSwipeFlags) / sizeof(kSwipeFlags[0]) == SWIPE_ROWS);

// Takes the key count from the table's type, so adding a key needs no second edit.
template <int32_t N> float Eval(const CURVE_KEY (&keys)[N], float x) { return Math_InterpolateKeys(keys, N, x); }

// The swipe's parameter block.
struct SWIPE_PARAMS {
    uint32_t flags;
    int32_t hand;  // 0 mirrored (joint 14), 1 plain (joint 20)
    // Set at the first body touch, so later frames of the same swipe are not judged again.
    int32_t judged;
    int32_t row;
};
// The block is laid over the move state's parameter words and would overrun them if it grew past
// their size.
static_assert(sizeof(SWIPE_PARAMS) <= MOVE_PARAM_WORDS * 4);

// Both strip moves' words.
struct POST_STRIP_PARAMS {
    COURT_ACTOR* partner;
    const SYNC_ANIM_SET* set;
    int32_t row;
    int32_t mirrored;
    // Carried from frame to frame by the stripper's alignment in Mvs_PostStripUpdateFunction.
    SYNC_PAIR_ALIGNMENT align;
};
static_assert(sizeof(POST_STRIP_PARAMS) <= MOVE_PARAM_WORDS * 4);

// The interception planner: how far ahead it looks, in what steps, how fast a defender closes and
// how far and how high his hands reach.
constexpr float kPlanAhead = 1.0f;
constexpr float kPlanStep = 1.0f / 30.0f;
constexpr float kPlanRunSpeed = 609.6f;
constexpr float kPlanReach = 91.44f;
constexpr float kPlanLowest = 30.48f;
constexpr float kPlanHighest = 304.8f;
constexpr float kPlanGrace = 0.25f;  // a queued plan outlives its meeting by this much
constexpr int32_t kQueuedPlans = 10;

struct QUEUED_PLAN {
    // Null marks a free entry.
    COURT_ACTOR* defender;
    STEAL_INTERCEPT_PLAN plan;
    float until;  // gameplay time
};

// Static storage starts this zeroed, so neither the dispatching guard nor the initialised flag is
// set before first use.
struct STEAL_MODULE {
    QUEUED_PLAN plans[kQueuedPlans];
    SWIPE_ROW swipes[SWIPE_ROWS];
    POST_STRIP_ROW strips[POST_STRIP_ROWS];
    float probeRadius;
    // True while a dispatch is running, so that a steal request arriving from inside it can be
    // recognised.
    bool dispatching;
    bool initialised;
};
STEAL_MODULE g_steal;

// Folds an angle difference into half a turn either way, with 65536 to the turn: 40000 becomes
// -25536.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

void Dispatch(COURT_ACTOR* actor);

// Fills in the flags and probe radius on first use, so the row getters work even before clips are
// bound.
void EnsureInit()
{
    if (g_steal.initialised) return;
    g_steal.initialised = true;
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) g_steal.swipes[i].flags = kSwipeFlags[i];
    g_steal.probeRadius = kProbeRadius * kProbeScale;
}

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// The same words serve as SWIPE_PARAMS or POST_STRIP_PARAMS depending on the move in progress, so
// the current move must be known before they are read.
SWIPE_PARAMS* Params(COURT_ACTOR* a) { return reinterpret_cast<SWIPE_PARAMS*>(a->moveState->params); }

bool InSwipe(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr && a->moveState->current == &MoveDesc_Swipe;
}

int32_t Rating(const COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    // A player without a game record counts as average, which keeps the rating arithmetic below
    // free of special cases.
    if (g == nullptr) return 50;
    switch (slot) {
    case 7: return AI_GetRating07(g);
    case 12: return AI_GetRating12(g);
    case 13: return AI_GetRating13(g);
    case 14: return AI_GetRating14(g);
    case 20: return AI_GetRating20(g);
    default: return AI_GetEffectiveRating(g, slot, AI_GetSlotBaseRating(g, slot));
    }
}

// Clamped because the result directly indexes the foul and skill tables.
int32_t SkillLevel()
{
    const int32_t s = Game_GetSkillLevel();
    return s < 0 ? 0 : s >= SKILL_LEVELS ? SKILL_LEVELS - 1 : s;
}

bool SpecialEvent()
{
    const int32_t t = GameSettings_GetRecord()->gameType;
    return t == 7 || t == 8;
}

// Height is dropped so that distances and directions are measured on the floor. An actor without
// motion reads as the origin.
VECTOR4 FloorPosition(const COURT_ACTOR* a)
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (a != nullptr && a->motion != nullptr) p = a->motion->current.position;
    p.y = 0.0f;
    p.w = 1.0f;
    return p;
}

// The x difference comes first, so angle 0 points along +z and a quarter turn (16384) along +x.
// Mvs_StealKnockBallLoose relies on the same convention.
int32_t Direction(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

VECTOR4 JointPosition(const COURT_ACTOR* a, int32_t joint)
{
    if (a == nullptr || a->jointMatrices == nullptr || joint < 0 || joint >= ACTOR_JOINT_COUNT) return FloorPosition(a);
    const MATRIX4& m = a->jointMatrices[joint];
    // The matrix's last row holds the joint's translation.
    return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

const ANM_CLIP_SLOT* ShownSlot(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a != nullptr && a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr && s->clip != nullptr ? s : nullptr;
}

float PressureOf(const COURT_ACTOR* a)
{
    const STEAL_EXPOSURE* r = a != nullptr && a->moveState != nullptr ? a->moveState->stealExposure : nullptr;
    const float v = r != nullptr ? r->value : 0.0f;
    // A value that is not finite reads as 0, so it cannot spread into the foul or steal chance.
    return std::isfinite(v) ? v : 0.0f;
}

void ResetContact(COURT_ACTOR* a)
{
    if (a != nullptr && a->contact != nullptr) Contact_PauseBallTouch(a->contact);
}

// The holder's point `ahead` seconds on along his velocity.
VECTOR4 HolderAhead(const COURT_ACTOR* h, float ahead)
{
    VECTOR4 p = FloorPosition(h);
    if (h != nullptr && h->motion != nullptr) {
        // A straight-line estimate from the present velocity, with no allowance for turning or
        // stopping.
        p.x += h->motion->current.velocity.x * ahead;
        p.z += h->motion->current.velocity.z * ahead;
    }
    return p;
}

// The holder's ball hand 0.4 s on, or the ball itself without a player holder.
VECTOR4 SwipeBallPoint(COURT_ACTOR* holder)
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (holder == nullptr || !Mvs_PredictActorBallPoint(holder, &p, Gameplay_GetTime() + kLookAhead)) {
        // Used when there is no holder or his ball point cannot be predicted. With no ball either,
        // the point stays at the origin.
        if (BALL_RECORD* b = Ball_GetGameBall()) Ball_GetPosition(b, &p);
    }
    p.w = 1.0f;
    return p;
}

// The hand's probe meets one of the holder's arm or body joints.
bool ProbeTouchesBody(const COURT_ACTOR* stealer, int32_t hand, const COURT_ACTOR* holder)
{
    if (stealer == nullptr || holder == nullptr || stealer->jointMatrices == nullptr || holder->jointMatrices == nullptr)
        return false;
    const VECTOR4 h = JointPosition(stealer, hand == 0 ? 14 : 20);
    // Comparing against the sum of both radii treats the hand as a point and each joint as one
    // larger sphere; the squared form avoids a root for each joint.
    const float r = g_steal.probeRadius + kBodyRadius;
    for (int32_t joint : {1, 2, 13, 14, 19, 20}) {
        const VECTOR4 b = JointPosition(holder, joint);
        const float dx = h.x - b.x, dy = h.y - b.y, dz = h.z - b.z;
        if (dx * dx + dy * dy + dz * dz <= r * r) return true;
    }
    return false;
}

bool InTokenWindow(const ANM_CLIP_SLOT* s)
{
    if (s == nullptr) return false;
    const ANM_TOKEN* open = Anm_FindClipToken(s->clip, kTokenProbeOpen);
    const ANM_TOKEN* close = Anm_FindClipToken(s->clip, kTokenProbeClose);
    if (open == nullptr || close == nullptr) return false;  // a clip without the window judges nothing
    return s->time >= open->time && s->time <= close->time;
}

// A steal move that finds nothing to play ends at once; while the control record still asks for a
// steal, into the stand move rather than the same request again (which would start over at once).
void EndAtOnce(COURT_ACTOR* a)
{
    const int32_t mode = a->control != nullptr ? a->control->requestedMove : 0;
    if (mode == kModeSteal || mode == kModeStealRequest) {
        Unlock(a);
        Mvs_StartMove(a, &MoveDesc_Stand);
        return;
    }
    Mvs_DefaultAnimOver(a);
}

void ReportSteal(COURT_ACTOR* stealer, COURT_ACTOR* holder) { EVT_Steal(stealer, holder, Ball_GetGameBall()); }

POST_STRIP_PARAMS* StripParams(COURT_ACTOR* a) { return reinterpret_cast<POST_STRIP_PARAMS*>(a->moveState->params); }

bool IsPassMode(int32_t m) { return Ctrl_IsGroupPCommand(m) != 0; }
bool IsShootMode(int32_t m) { return Ctrl_IsGroupSCommand(m) != 0; }

// The post player's side, ball hand and dribble as strip row bits.
uint32_t PostState(COURT_ACTOR* post)
{
    // Sets exactly one bit from each of the three pairs, which is what lets StripFits test a group
    // with a single mask.
    uint32_t s = Mvs_IsPostSideRight(post) ? kStripSideRight : kStripSideLeft;
    const uint64_t flags = post->moveState != nullptr ? post->moveState->moveFlags : 0;
    s |= (flags & 0x1) != 0 ? kStripBallHandA : kStripBallHandB;
    s |= (flags & MOVE_FLAG_DRIBBLE_USED) != 0 ? kStripPickedUp : kStripDribbling;
    return s;
}

// Each group a row names must hold for the post player.
bool StripFits(uint32_t flags, uint32_t state)
{
    // A group the row leaves empty accepts either case. Row flags 0x105 against a state of 0x181
    // match on side and dribble, and the ball hand is not asked about. The stripping-hand bits 0x4
    // and 0x8 are not part of this test.
    for (uint32_t group : {kStripSideLeft | kStripSideRight, kStripBallHandA | kStripBallHandB, kStripDribbling | kStripPickedUp}) {
        if ((flags & group) != 0 && (flags & state & group) == 0) return false;
    }
    return true;
}

// Whether this attempt's touch was called a reach-in: judged at the first touch, remembered after.
bool ReachInCalled(COURT_ACTOR* stealer)
{
    const STEAL_EXPOSURE* e = stealer->moveState != nullptr ? stealer->moveState->stealExposure : nullptr;
    // The stored verdict has to be read first: Mvs_CheckReachInFoul returns 0 for an attempt
    // already judged, so asking it again would turn a called foul into none.
    if (e != nullptr && e->stealWords[0] != FOUL_UNCHECKED) return e->stealWords[0] == FOUL_CALLED;
    return Mvs_CheckReachInFoul(stealer) != 0;
}

// The ball off the stealer's hand, pushed away from him.
void DeflectFromHand(COURT_ACTOR* stealer, BALL_RECORD* ball)
{
    VECTOR4 at;
    Ball_GetPosition(ball, &at);
    const VECTOR4 from = FloorPosition(stealer);
    // Points from the stealer's floor position to the ball, without height.
    const VECTOR4 push = {at.x - from.x, 0.0f, at.z - from.z, 0.0f};
    Ball_DeflectAtHand(ball, &at, &push);
}

// Plays a row's clip turned to the facing, without a blend.
void PlaySwipe(COURT_ACTOR* a, const ANM_CLIP* clip, int32_t facing)
{
    // The clip is given a turn relative to the present facing. Wrapping it takes the short way
    // round: from 1000 to 60000 is -6536, not 59000.
    Anm_PlayActorAnim(a, clip, 0.0f, 0.0f, 1.0f, Signed16(facing - Anm_GetActorFacing(a)), 1, 0);
}

}  // namespace

// ---- The dispatcher ----

void Mvs_StealDispatchStartFunction(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // A steal that ends at once goes back to the control record's request; while that is still
    // this steal, the request would start over inside itself: it ends in the stand move instead.
    if (g_steal.dispatching) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    // Dispatch is a function of its own so that the flag is cleared whichever of its returns is
    // taken. If it stayed set, later steals would end in the stand move.
    g_steal.dispatching = true;
    Dispatch(actor);
    g_steal.dispatching = false;
}

namespace {

void Dispatch(COURT_ACTOR* actor)
{
    // Inbound denial comes first and skips the target tests altogether.
    if (Mvs_IsNearInboundDenial(actor)) {
        Mvs_StartSwipeInAir(actor);
        return;
    }
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // During an inbound, or with an interception plan pending for this defender, the distance test
    // does not apply and he is not turned into a lunge.
    if (Game_GetPhase() != kPhaseInbound && !Mvs_IsPassStealPending(actor)) {
        COURT_ACTOR* target = nullptr;
        // With a pass in the air nobody holds the ball, so the man who threw it is the target.
        if (ball != nullptr && ball->state == BALL_STATE_PASSED)
            target = ball->lastHolder;
        else if (holder != nullptr && holder->moveState != nullptr && Move_ActorKind(holder) != kKindNoSteal)
            target = holder;
        bool lunge = target == nullptr || target == actor;
        if (!lunge && Mvs_IsShooting(target) && target->contact != nullptr && Move_ActorKind(target->contact->partner) == 0x06u)
            lunge = true;
        if (!lunge) {
            const VECTOR4 a = FloorPosition(actor), t = FloorPosition(target);
            const float dx = t.x - a.x, dz = t.z - a.z;
            // Compared as squares. The negated form also turns a distance that is not a number
            // into a lunge.
            lunge = !(dx * dx + dz * dz < kTargetReach * kTargetReach);
        }
        if (lunge) {
            Mvs_StartMoveWithParams(actor, &MoveDesc_Lunge, nullptr);
            return;
        }
    }
    if (holder != nullptr && holder != actor) {
        const uint32_t kind = Move_ActorKind(holder);
        // The paired steals are tried in turn and the first that reports success ends the
        // dispatch, so their order is their priority. The plain swipe further down is the
        // fall-back, also used when there is no holder.
        if ((kind == 0x11u || Anm_IsChannelFlag2(holder)) && Mvs_TryPairedSteal(holder, actor)) return;
        if (Mvs_TryStealPairOnDribbleMove(actor)) return;
        if (kind == 0x0Fu && Mvs_TryFloorTieUp(actor)) return;
        if (Mvs_TryStartTwoPSteal(actor)) return;
    }
    Mvs_StartMoveWithParams(actor, &MoveDesc_Swipe, nullptr);
}

}  // namespace

// ---- Interceptions ----

void Steal_PlanIntercept(STEAL_INTERCEPT_PLAN* out, COURT_ACTOR* defender, int32_t code, int32_t flag)
{
    (void)flag;
    if (out == nullptr) return;
    *out = STEAL_INTERCEPT_PLAN{};
    // Starts at the largest float so that the first usable sample replaces it. It keeps that value
    // when the ball is not in a pass or no sample qualifies.
    out->remaining = 3.4028235e38f;
    out->kind = code;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (defender == nullptr || ball == nullptr || ball->physics == nullptr || ball->state != BALL_STATE_PASSED) return;
    const VECTOR4 at = FloorPosition(defender);
    // The small allowance keeps the last sample, at one second, from being lost to rounding as the
    // steps add up.
    for (float t = kPlanStep; t <= kPlanAhead + 1e-4f; t += kPlanStep) {
        const VECTOR4 p = BallBody_BallisticPositionAt(ball->physics, t);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
        if (p.y < kPlanLowest) break;  // on the floor: no longer a pass to cut off
        // Too high to reach now, but the ball may still come down, so the search goes on.
        if (p.y > kPlanHighest) continue;
        const float dx = p.x - at.x, dz = p.z - at.z;
        // Distance left after the arm's reach and the run possible in that time. A point 700 away
        // at t = 1 leaves 700 - 91.44 - 609.6 = -1.04, so the defender gets there.
        const float gap = std::sqrt(dx * dx + dz * dz) - kPlanReach - kPlanRunSpeed * t;
        // Keeps the nearest miss so far. The search stops at the first reachable sample, so a
        // reachable plan holds the earliest meeting found; otherwise it holds the closest approach
        // and the gap left.
        if (gap < out->remaining) {
            out->remaining = gap > 0.0f ? gap : 0.0f;
            out->time = t;
            out->point[0] = p.x;
            out->point[1] = p.y;
            out->point[2] = p.z;
            out->point[3] = 1.0f;
        }
        if (gap <= 0.0f) {
            out->reachable = 1;
            return;
        }
    }
}

void Steal_QueuePlan(COURT_ACTOR* defender, const STEAL_INTERCEPT_PLAN* plan, int32_t kind)
{
    if (defender == nullptr || plan == nullptr) return;
    const float now = Gameplay_GetTime();
    QUEUED_PLAN* slot = nullptr;
    for (QUEUED_PLAN& q : g_steal.plans) {
        // The search continues past a free entry because this defender's own entry may come later.
        // Stopping early would leave him with two plans.
        if (q.defender == defender) {
            slot = &q;
            break;
        }
        if (slot == nullptr && (q.defender == nullptr || q.until < now)) slot = &q;
    }
    if (slot == nullptr) return;  // ten defenders already wait on a pass
    slot->defender = defender;
    slot->plan = *plan;
    slot->plan.kind = kind;
    // With now at 10 and a meeting in 0.5 s, the entry lasts until 10.75. A meeting time that is
    // not finite or not positive counts as 0, leaving the grace period alone.
    slot->until = now + (std::isfinite(plan->time) && plan->time > 0.0f ? plan->time : 0.0f) + kPlanGrace;
}

// Tells Dispatch whether a defender is waiting on a pass. Once the ball leaves the passed state
// the answer is 0, even if his entry has not run out.
int32_t Mvs_IsPassStealPending(COURT_ACTOR* actor)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (actor == nullptr || ball == nullptr || ball->state != BALL_STATE_PASSED) return 0;
    const float now = Gameplay_GetTime();
    for (const QUEUED_PLAN& q : g_steal.plans)
        if (q.defender == actor && now <= q.until) return 1;
    return 0;
}

void Steal_ClearPlans()
{
    for (QUEUED_PLAN& q : g_steal.plans) q = QUEUED_PLAN{};
}

// ---- Rows ----

SWIPE_ROW* Mvs_GetSwipeRow(int32_t index)
{
    EnsureInit();
    // The pointer leads into the module record itself, so writes through it change the row for
    // every actor.
    return index >= 0 && index < SWIPE_ROWS ? &g_steal.swipes[index] : nullptr;
}

void Mvs_InitSwipes()
{
    EnsureInit();
    g_steal.probeRadius = kProbeRadius * kProbeScale;
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) {
        SWIPE_ROW& r = g_steal.swipes[i];
        r.flags = kSwipeFlags[i];
        r.hand = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        r.angle = 0;
        // Just the plain side is measured; Mvs_ChooseSwipe negates x for the mirrored one. A row
        // without this clip keeps a zero hand point.
        const ANM_CLIP* c = r.clips[0];
        if (c == nullptr) continue;
        const ANM_TOKEN* t = Anm_FindClipToken(c, kTokenHandPoint);
        // Without the token the hand is measured at the clip's start.
        const float at = t != nullptr ? t->time : 0.0f;
        VECTOR4 hand = {0.0f, 0.0f, 0.0f, 1.0f};
        Anm_PoseJointPosition(c, 20, at, &hand);
        if (!std::isfinite(hand.x) || !std::isfinite(hand.z)) hand = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        r.hand = VECTOR4{hand.x, hand.y, hand.z, 0.0f};
        // A hand right above the origin has no direction, so its angle is set to 0.
        r.angle = hand.x != 0.0f || hand.z != 0.0f ? Math_Atan2ToAngle(hand.x, hand.z) : 0;
    }
}

// Looks up two versions of each row, plain and with the _m suffix, and returns how many were
// found. Names count from 1, so row 0 is swipe_01 and swipe_01_m. A missing clip stays null and
// the choosers pass over it.
int32_t Mvs_BindStealClips(NAME_HASH package)
{
    EnsureInit();
    int32_t found = 0;
    char name[32];
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) {
        for (int32_t side = 0; side < 2; ++side) {
            std::snprintf(name, sizeof(name), side == 0 ? "swipe_%02d" : "swipe_%02d_m", i + 1);
            g_steal.swipes[i].clips[side] = Anm_FindClip(package, Hash_Narrow(name));
            found += g_steal.swipes[i].clips[side] != nullptr;
        }
    }
    for (int32_t i = 0; i < POST_STRIP_ROWS; ++i) {
        for (int32_t side = 0; side < 2; ++side) {
            std::snprintf(name, sizeof(name), side == 0 ? "poststrip_%02d" : "poststrip_%02d_m", i + 1);
            g_steal.strips[i].sets[side] = Anm_FindClipSet(package, Hash_Narrow(name));
            found += g_steal.strips[i].sets[side] != nullptr;
        }
    }
    // Has to follow the lookups, since both of these read token times or hand points from the
    // clips just bound.
    Mvs_InitSwipes();
    Mvs_InitPostStrips();
    return found;
}

// ---- Swipe choice ----

int32_t Mvs_ChooseSwipe(COURT_ACTOR* stealer, int32_t* facing, int32_t* mirrored)
{
    EnsureInit();
    if (stealer == nullptr || stealer->motion == nullptr || stealer->moveState == nullptr) return -1;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    const VECTOR4 ball = SwipeBallPoint(holder);
    const VECTOR4 s = FloorPosition(stealer);
    uint32_t required = SWIPE_STANDING;
    int32_t heading = Actor_GetBodyHeading(stealer);
    // A stealer moving forward for long enough uses the moving rows and his steering heading;
    // otherwise the standing rows and his body heading apply.
    if (stealer->moveState->timeOutsideAnimStates > kAirborneSettle && Mvs_IsMovingForward(stealer)) {
        required = SWIPE_MOVING;
        heading = stealer->moveState->steering.heading;
    }
    const VECTOR4 holderAhead = holder != nullptr ? HolderAhead(holder, kLookAhead) : ball;
    // Compares the line from stealer to ball with the line back from the ball to the holder's
    // predicted point. It is 0 when the holder is between the stealer and the ball, and half a
    // turn when the ball is between the two men. Above 120 degrees, behind is set.
    const int32_t g = Signed16(Direction(s, ball) - Direction(ball, holderAhead) - 0x8000);
    const bool behind = Abs(g) > kBehindLimit;
    int32_t best = -1, bestMirror = 0;
    float bestScore = 0.0f;
    for (int32_t i = 0; i < SWIPE_ROWS; ++i) {
        const SWIPE_ROW& r = g_steal.swipes[i];
        if (behind) {
            // This case takes standing rows without the SWIPE_BEHIND flag, whether or not the
            // stealer is moving.
            if ((r.flags & SWIPE_STANDING) == 0 || (r.flags & SWIPE_BEHIND) != 0) continue;
        } else if ((r.flags & required) == 0) {
            continue;
        }
        for (int32_t m = 0; m < 2; ++m) {
            if (r.clips[m] == nullptr) continue;
            // Behind, each side only toward the ball's side of the line.
            if (behind && m == 0 && !(g > 0)) continue;
            if (behind && m == 1 && g > 0) continue;
            // Mirroring flips the hand point across the actor's own axis, so it must be done
            // before turning it to the heading.
            VECTOR4 hand = {m ? -r.hand.x : r.hand.x, 0.0f, r.hand.z, 0.0f};
            VECTOR4 turned;
            Math_RotateAboutY(&turned, &hand, static_cast<ANGLE16>(heading));
            const float dx = s.x + turned.x - ball.x, dz = s.z + turned.z - ball.z;
            // The squared distance from where the hand would get to the ball. The smallest wins,
            // and a tie keeps the earlier candidate.
            const float score = dx * dx + dz * dz;
            if (best < 0 || score < bestScore) {
                best = i;
                bestMirror = m;
                bestScore = score;
            }
        }
    }
    if (best < 0) return -1;
    if (behind) {
        // The choice is already made, so this turn only improves the aim. It is held to 15
        // degrees: a ball 5461 (30 degrees) to one side gets a turn of 2731.
        int32_t turn = Signed16(Direction(s, ball) - heading);
        if (turn > kBehindTurn) turn = kBehindTurn;
        if (turn < -kBehindTurn) turn = -kBehindTurn;
        heading += turn;
    }
    if (facing != nullptr) *facing = Signed16(heading);
    if (mirrored != nullptr) *mirrored = bestMirror;
    return best;
}

// ---- The swipe ----

void Mvs_SwipeStartFunction(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    int32_t facing = 0, mirrored = 0;
    const int32_t row = Mvs_ChooseSwipe(actor, &facing, &mirrored);
    // Also reached when no clips are bound, since each row is then passed over.
    if (row < 0) {
        EndAtOnce(actor);
        return;
    }
    const SWIPE_ROW& r = g_steal.swipes[row];
    // Arms the ball touch for this swipe: the callback, the joints of the swiping hand and the
    // probe's reach. Mvs_SwipeEndFunction takes it down again.
    if (CONTACT_RECORD* c = actor->contact) {
        c->flags |= CONTACT_FLAG_CATCH;
        c->touchCallback = Mvs_SwipeTouchCallback;
        c->jointMask = mirrored ? kMaskMirrored : kMaskPlain;
        c->reach = g_steal.probeRadius;
    }
    if (STEAL_EXPOSURE* e = actor->moveState->stealExposure) {
        StealExposure_CountAttempt(e);
        // Clears the previous attempt's verdict; left standing, it would be taken as the answer
        // for this swipe too.
        e->stealWords[0] = FOUL_UNCHECKED;
    }
    Lock(actor);
    PlaySwipe(actor, r.clips[mirrored], facing);
    SWIPE_PARAMS* p = Params(actor);
    // Wipes whatever the previous move left in the shared words before they are read as swipe
    // parameters.
    std::memset(p, 0, sizeof(*p));
    p->flags = r.flags;
    p->hand = mirrored ? 0 : 1;
    p->judged = 0;
    p->row = row;
    EVT_StealAttempt(0, 0, actor);
}

// The second way a swipe can win the ball, beside the touch callback: inside the token window the
// hand's probe is tested against the holder's arms and body.
void Mvs_SwipeUpdateFunction(COURT_ACTOR* actor)
{
    if (!InSwipe(actor)) return;
    SWIPE_PARAMS* p = Params(actor);
    if (p->judged || !InTokenWindow(ShownSlot(actor))) return;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder == actor || !ProbeTouchesBody(actor, p->hand, holder)) return;
    // Set before the outcome is known, so a called foul or a recent mark also uses up the swipe's
    // one judgement.
    p->judged = 1;
    // A clean touch of the handler's arm knocks the ball loose; a called reach-in stops play.
    if (ReachInCalled(actor)) return;
    if (Mvs_GetRecentMark(holder->moveState)) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    // The ball must still belong to the holder who was touched.
    if (ball == nullptr || ball->holder != holder) return;
    // Type 1 sends the ball higher and less far: 450 up and 300 across, against 305 and 395 for
    // type 0.
    Mvs_StealKnockBallLoose(holder, actor, ball, (p->flags & SWIPE_KNOCK_1) != 0 ? 1 : 0);
    Mvs_StartRecovery(holder);
}

void Mvs_SwipeEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor == nullptr) return;
    // The contact record outlives the move, so the callback and joint mask are removed here;
    // otherwise later ball touches would still be handled as a swipe.
    if (CONTACT_RECORD* c = actor->contact) {
        c->touchCallback = nullptr;
        c->jointMask = 0;
        c->flags &= ~CONTACT_FLAG_CATCH;
    }
    Mvs_DefaultEndMove(actor, incoming);
}

// Uses the same row choice as the ground swipe but does not lock the actor, arm his contact or
// write parameters. Its descriptor has no update function either, so this move does not judge body
// touches.
void Mvs_SwipeAirStartFunction(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    int32_t facing = 0, mirrored = 0;
    const int32_t row = Mvs_ChooseSwipe(actor, &facing, &mirrored);
    if (row < 0) {
        EndAtOnce(actor);
        return;
    }
    PlaySwipe(actor, g_steal.swipes[row].clips[mirrored], facing);
    EVT_StealAttempt(0, 0, actor);
}

void Mvs_StartSwipeInAir(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr) Mvs_StartMoveWithParams(actor, &MoveDesc_SwipeAir, nullptr);
}

// Returns 0 and leaves the output untouched unless the actor is in the ground swipe and has joint
// matrices.
int32_t Mvs_GetSwipeHandPosition(COURT_ACTOR* actor, VECTOR4* out)
{
    if (!InSwipe(actor) || out == nullptr || actor->jointMatrices == nullptr) return 0;
    const int32_t hand = Params(actor)->hand;
    if (hand != 0 && hand != 1) return 0;
    *out = JointPosition(actor, hand == 0 ? 14 : 20);
    return 1;
}

// ---- Judgement ----

float Mvs_GetReachInFoulChance(COURT_ACTOR* stealer, COURT_ACTOR* holder)
{
    if (stealer == nullptr || stealer->moveState == nullptr) return 0.0f;
    float s = Game_GetFoulSlider();
    // A slider below 0.01 turns reach-in fouls off altogether.
    if (!std::isfinite(s) || s < 0.01f) return 0.0f;
    if (s > 1.0f) s = 1.0f;
    const STEAL_EXPOSURE* e = stealer->moveState->stealExposure;
    // The attempt is counted when the move starts, so the first one reads as 1 and uses row 0. A
    // stealer without a record is treated as on his first, and the fifth and later attempts share
    // the last row.
    int32_t attempt = (e != nullptr ? e->attempts : 1) - 1;
    attempt = attempt < 0 ? 0 : attempt >= REACH_IN_ATTEMPT_ROWS ? REACH_IN_ATTEMPT_ROWS - 1 : attempt;
    const float base = kFoulBase[attempt][SkillLevel()];
    // Up to the middle the slider scales the base; past it, it adds on top. With a base of 0.2, a
    // slider of 0.25 gives 0.1, 0.5 gives 0.2 and 0.75 gives 0.7.
    float c = s <= 0.5f ? base * s * 2.0f : base + (s - 0.5f) * 2.0f;
    if (Move_ActorKind(stealer) == static_cast<uint32_t>(POST_STRIP_STRIPPER_KIND)) c *= 3.5f;
    c *= Eval(kFoulPressure, PressureOf(holder));
    // On a second attempt at skill level 2 with the slider at 0.5, pressure 0 and rating 50, a
    // swipe's chance is 0.25 * 1 * 0.75 = 0.1875.
    c *= Eval(kFoulRating, static_cast<float>(Rating(stealer, 12)));
    return Math_Clamp01OrZero(c);
}

int32_t Mvs_CheckReachInFoul(COURT_ACTOR* stealer)
{
    if (stealer == nullptr || stealer->moveState == nullptr) return 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder == stealer || holder->team == stealer->team) return 0;
    if (Game_GetPhase() != PHASE_LIVE) return 0;
    STEAL_EXPOSURE* e = stealer->moveState->stealExposure;
    if (e != nullptr) {
        // Returns 0 even if the earlier verdict was a foul. A caller that needs that verdict must
        // read the word, as ReachInCalled does.
        if (e->stealWords[0] != FOUL_UNCHECKED) return 0;  // judged once an attempt
        // Marked clean before the roll, so a roll that finds no foul needs no further write.
        e->stealWords[0] = FOUL_CLEAN;
    }
    const float chance = Mvs_GetReachInFoulChance(stealer, holder);
    if (!Game_RollChance(stealer, kFoulKindReachIn, chance)) return 0;
    if (e != nullptr) e->stealWords[0] = FOUL_CALLED;
    // A foul on a real shot is reported as a shooting foul. A jump-shot fake, or a holder who is
    // not shooting, gets the other event.
    if (Mvs_IsShooting(holder) && !Mvs_IsInJumpshotFake(holder) && Game_GetFoulSlider() > 0.01f)
        EVT_ShootingFoul(stealer, holder, 0);
    else
        EVT_FoulKind14(holder, stealer);
    return 1;
}

// Rolls for the steal when the swiping hand meets the ball. Returns 0 if the ball was taken and 2
// if the touch changes nothing.
int32_t Mvs_SwipeTouchCallback(COURT_ACTOR* stealer, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (stealer == nullptr || ball == nullptr) return 2;
    const int32_t phase = Game_GetPhase();
    COURT_ACTOR* holder = ball->holder;
    if ((phase != PHASE_LIVE && phase != PHASE_WHISTLE) || holder == nullptr || holder->kind != ACTOR_KIND_PLAYER) return 2;
    // Cleared before the roll, so a touch that fails to take the ball uses up the flag as well.
    if (stealer->contact != nullptr) stealer->contact->flags &= ~CONTACT_FLAG_CATCH;
    const float r = static_cast<float>(Rating(stealer, 12) + Rating(stealer, 20)) * 0.5f;
    const bool post = Mvs_IsInPostUp(holder) != 0;
    // In the post, slot 13 weighs about twice as much as slot 7: ratings of 80 and 70 give 52.8 +
    // 23.8 = 76.6, rounded to 77.
    const float h = post ? std::round(0.66f * static_cast<float>(Rating(holder, 13)) + 0.34f * static_cast<float>(Rating(holder, 7)))
                         : static_cast<float>(Rating(holder, 7));
    const float d = r - h;
    const float o = post ? (SpecialEvent() ? Eval(kStealPostSpecial, d) : Eval(kStealPost, d))
                         : (SpecialEvent() ? Eval(kStealSpecial, d) : Eval(kSteal, d));
    float t = PressureOf(holder) + 1.0f;
    // Protection cuts the chance to 0.4 of itself, but only while the ball is hardly exposed; from
    // 1.01 upward it no longer helps.
    if (t < 1.01f && Mvs_IsProtected(holder)) t *= 0.4f;
    const int32_t skill = SkillLevel();
    const bool user = stealer->control != nullptr && stealer->control->controllerIndex >= 0;
    const float u = user ? kSkillUser[skill] : kSkillComputer[skill];
    float a = 0.0f;
    if (!Drill_HasFlags(0x40000000u) && stealer->team != nullptr) {
        a = Slider_GetStealChanceAdjust(TeamAI_IsCpuSide(stealer->team));
        if (!std::isfinite(a)) a = 0.0f;
    }
    // For a computer stealer rated 70 against a holder rated 50, at skill level 2 with no exposure
    // and ordinary rules, this is 0.8 * 0.35 * 1 = 0.28 plus the slider's adjustment.
    const float chance = Math_Clamp01OrZero(u * o * t + a);
    if (!(Rand_GlobalNextFloat() < chance)) return 2;
    // From here on the code uses the holder read at the top, because the release ends his hold on
    // the ball.
    Ball_Release(ball, BALL_STATE_LOOSE);
    Game_NoteBallTouch(stealer);
    ReportSteal(stealer, holder);
    ResetContact(stealer);
    ResetContact(holder);
    DeflectFromHand(stealer, ball);
    Mvs_StartRecovery(holder);
    return 0;
}

void Mvs_StealKnockBallLoose(COURT_ACTOR* holder, COURT_ACTOR* stealer, BALL_RECORD* ball, int32_t type)
{
    if (ball == nullptr || stealer == nullptr) return;
    // An unknown type is treated as the ordinary knock so that it cannot index past the table.
    if (type < 0 || type > 2) type = 0;
    Ball_Release(ball, BALL_STATE_LOOSE);
    Game_NoteBallTouch(stealer);
    if (ball->physics != nullptr) {
        // Turns the 65536-to-the-turn facing into radians. Sine feeds x and cosine feeds z, so a
        // facing of 16384 with type 0 sends the ball at 395 along x and 305 up.
        const float f = static_cast<float>(Anm_GetActorFacing(stealer)) * 6.28318531f / 65536.0f;
        const VECTOR4 v = {std::sin(f) * kKnock[type][0], kKnock[type][1], std::cos(f) * kKnock[type][0], 0.0f};
        Ball_SetVelocity(ball->physics, &v);
    }
    ResetContact(stealer);
    ResetContact(holder);
    ReportSteal(stealer, holder);
}

void MVS_HandleStealEndEarlyToken(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    // With the ball loose the actor is freed at once, so he can go after it before his clip ends.
    if (ball != nullptr && ball->state == BALL_STATE_LOOSE) {
        Unlock(actor);
        return;
    }
    BALL_RECORD* held = Actor_GetHeldBall(actor);
    if (held == nullptr || (actor->moveState->moveFlags & kMoveFlagMayDribble) != 0) return;
    // The ball holder breaks out early only when the stick asks for more than 0.9 speed. Without a
    // control record he stays in the move.
    if (actor->control == nullptr || !(actor->control->desiredSpeed > kStickBreak)) return;
    Unlock(actor);
    Mvs_EndDribble(actor, "MVS_HandleStealEndEarlyToken", kEndEarlyLine);
}

// ---- Post strips ----

POST_STRIP_ROW* Mvs_GetPostStripRow(int32_t index)
{
    EnsureInit();
    return index >= 0 && index < POST_STRIP_ROWS ? &g_steal.strips[index] : nullptr;
}

void Mvs_InitPostStrips()
{
    EnsureInit();
    for (int32_t i = 0; i < POST_STRIP_ROWS; ++i) {
        POST_STRIP_ROW& r = g_steal.strips[i];
        r.minimum = kStripRows[i].minimum;
        for (int32_t k = 0; k < 3; ++k) r.weights[k] = kStripRows[i].weights[k];
        r.flags = kStripRows[i].flags;
        r.rootFlags = 0;
        // -1 means that no catch moment is known.
        r.catchTime = -1.0f;
        const SYNC_ANIM_SET* set = r.sets[0];
        // Participant 0 of a set is the post player and participant 1 the stripper, the same order
        // in which Mvs_StartPostStrip hands over the actors.
        const ANM_CLIP* stripper = set != nullptr && set->count >= 2 ? Anm_ClipSetClip(set, 1) : nullptr;
        if (stripper == nullptr) continue;  // a set with too few participants is never chosen
        // Stored as bits, 1 for the first hand and 2 for the second, so 3 stands for both.
        switch (Anm_GetFirstBallHand(stripper)) {
        case BALL_HAND_ONE: r.rootFlags = 1; break;
        case BALL_HAND_TWO: r.rootFlags = 2; break;
        case BALL_HAND_BOTH: r.rootFlags = 3; break;
        default: break;
        }
        const ANM_TOKEN* t = Anm_FindClipToken(stripper, kTokenCatch);
        if (t == nullptr) t = Anm_FindClipToken(stripper, kTokenHandPoint);
        r.catchTime = t != nullptr ? t->time : -1.0f;
    }
}

// Weighs the two men, draws a row that suits the post player's position and starts it. Returns 0
// and leaves both men as they were when the post player does not hold the ball or no row is drawn.
int32_t Mvs_TryPostStrip(COURT_ACTOR* postPlayer, COURT_ACTOR* defender)
{
    EnsureInit();
    if (postPlayer == nullptr || defender == nullptr || postPlayer == defender) return 0;
    if (postPlayer->moveState == nullptr || defender->moveState == nullptr) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->holder != postPlayer) return 0;
    const float a = static_cast<float>(Rating(postPlayer, 13)), b = static_cast<float>(Rating(defender, 14));
    const float c = static_cast<float>(Rating(postPlayer, 7)), d = static_cast<float>(Rating(defender, 12));
    const float e = (c + a) * 0.5f, g = (d + b) * 0.5f;
    // Exposure can raise the stripper's value by up to a quarter, which may also open rows whose
    // minimum he would otherwise miss.
    const float l = g * Eval(kStripPressure, PressureOf(postPlayer));
    float s = Game_GetFoulSlider();
    if (!std::isfinite(s)) s = 0.0f;
    // The stripper's edge plus up to 20 from the foul slider. A value of 60 against 70 with the
    // slider at 0.5 gives 10 - 10 = 0, which lands on each row's middle weight.
    const float u = Math_Clamp01OrZero(s) * 20.0f + (l - e);
    const uint32_t state = PostState(postPlayer);
    int32_t chosen = -1, chosenMirror = 0;
    float sum = 0.0f;
    for (int32_t i = 0; i < POST_STRIP_ROWS; ++i) {
        const POST_STRIP_ROW& r = g_steal.strips[i];
        if (!(l >= r.minimum)) continue;
        const CURVE_KEY keys[3] = {{-20.0f, r.weights[0]}, {0.0f, r.weights[1]}, {20.0f, r.weights[2]}};
        for (int32_t m = 0; m < 2; ++m) {
            const SYNC_ANIM_SET* set = r.sets[m];
            if (set == nullptr || set->count < 2 || Anm_ClipSetClip(set, 0) == nullptr || Anm_ClipSetClip(set, 1) == nullptr)
                continue;
            const uint32_t flags = m ? Mvs_ShiftMaskBits(r.flags, kStripMirrorLow, kStripMirrorHigh) : r.flags;
            if (!StripFits(flags, state)) continue;
            const float w = Math_InterpolateKeys(keys, 3, u);
            if (!(w > 0.0f)) continue;
            // A weight below 1 must first win a roll of its own, so an attempt can end with no row
            // even though some fitted.
            if (w < 1.0f && !(Rand_GlobalNextFloat() < w)) continue;
            sum += w;
            // A running weighted draw: each admitted row replaces the current pick with a chance
            // of its weight over the sum so far. With weights 1 and then 3, the second takes over
            // three times in four, leaving each its proper share without storing a list.
            if (Rand_GlobalNextFloat() < w / sum) {
                chosen = i;
                chosenMirror = m;
            }
        }
    }
    if (chosen < 0) return 0;
    return Mvs_StartPostStrip(postPlayer, defender, chosen, chosenMirror);
}

int32_t Mvs_StartPostStrip(COURT_ACTOR* holder, COURT_ACTOR* stripper, int32_t row, int32_t mirrored)
{
    EnsureInit();
    const POST_STRIP_ROW* r = Mvs_GetPostStripRow(row);
    if (r == nullptr || holder == nullptr || stripper == nullptr) return 0;
    const SYNC_ANIM_SET* set = r->sets[mirrored ? 1 : 0];
    if (set == nullptr || set->count < 2) return 0;
    Unlock(holder);
    Unlock(stripper);
    if (!Mvs_StartMoveWithParams(holder, &MoveDesc_PostStripVictim, nullptr)) return 0;
    if (!Mvs_StartMoveWithParams(stripper, &MoveDesc_PostStripper, nullptr)) {
        // The holder has already entered the victim move, so he is sent to stand rather than left
        // in it without a partner.
        Mvs_StartMove(holder, &MoveDesc_Stand);
        return 0;
    }
    // Locked after both moves have started, so a failed start leaves neither man locked by this
    // function.
    Lock(holder);
    Lock(stripper);
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = holder;
    play.actors[1] = stripper;
    play.count = 2;
    play.startTime = 0.0f;
    play.blendTime = kStripBlend;
    play.speed = 1.0f;
    // One scale has to serve both actors for the paired clips to meet, so it is the average of
    // theirs.
    play.scale = (holder->scale + stripper->scale) * 0.5f;
    play.heading = Anm_GetActorFacing(holder);
    SyncAnim_StartSet(&play);
    // Written after the starts because each man's words name the other. Until then neither set of
    // words is valid for a strip.
    for (COURT_ACTOR* a : {holder, stripper}) {
        POST_STRIP_PARAMS* p = StripParams(a);
        std::memset(p, 0, sizeof(*p));
        p->partner = a == holder ? stripper : holder;
        p->set = set;
        p->row = row;
        p->mirrored = mirrored;
    }
    // Mirrored exactly as in Mvs_TryPostStrip, so the hand armed is the one the mirrored clip
    // uses.
    const uint32_t flags = mirrored ? Mvs_ShiftMaskBits(r->flags, kStripMirrorLow, kStripMirrorHigh) : r->flags;
    if (CONTACT_RECORD* c = stripper->contact) {
        c->flags |= CONTACT_FLAG_CATCH;
        c->touchCallback = Mvs_PostStripTouchCallback;
        // A row may name both hands: row 6 has 0x4 and 0x8 and arms all four joints. Mirroring a
        // row that names just 0x4 arms the hand of joints 19 and 20.
        c->jointMask = ((flags & kStripHandA) != 0 ? kMaskMirrored : 0u) | ((flags & kStripHandB) != 0 ? kMaskPlain : 0u);
        c->reach = g_steal.probeRadius;
    }
    if (STEAL_EXPOSURE* e = stripper->moveState->stealExposure) {
        StealExposure_CountAttempt(e);
        e->stealWords[0] = FOUL_UNCHECKED;
    }
    EVT_StealAttempt(0, 0, stripper);
    return 1;
}

// There is no steal roll here, as the odds were settled when the row was drawn. Returns 0 if the
// ball was taken and 1 if the touch is ignored.
int32_t Mvs_PostStripTouchCallback(COURT_ACTOR* stripper, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (stripper == nullptr || ball == nullptr || stripper->moveState == nullptr) return 1;
    // The parameter words hold a partner only during this move, so it is confirmed before they are
    // read.
    if (stripper->moveState->current != &MoveDesc_PostStripper) return 1;
    COURT_ACTOR* target = StripParams(stripper)->partner;
    const int32_t phase = Game_GetPhase();
    // The ball must still be in the partner's hands; he may have passed or shot out of the strip.
    if (target == nullptr || ball->holder != target || (phase != PHASE_LIVE && phase != PHASE_WHISTLE)) return 1;
    // The strip takes the ball unless the contact was called a reach-in.
    if (ReachInCalled(stripper) || Mvs_GetRecentMark(target->moveState)) return 1;
    Ball_Release(ball, BALL_STATE_LOOSE);
    Game_NoteBallTouch(stripper);
    ReportSteal(stripper, target);
    ResetContact(stripper);
    ResetContact(target);
    DeflectFromHand(stripper, ball);
    // Cleared only on success, unlike in the swipe's callback, so an ignored touch leaves the flag
    // set.
    if (stripper->contact != nullptr) stripper->contact->flags &= ~CONTACT_FLAG_CATCH;
    return 0;
}

void Mvs_PostStripUpdateFunction(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    POST_STRIP_PARAMS* p = StripParams(actor);
    // Both men share this update, but only the stripper is moved, lining himself up on his
    // partner.
    if (actor->moveState->current == &MoveDesc_PostStripper && p->partner != nullptr && p->set != nullptr) {
        SyncAnim_UpdatePairAlignment(p->set, p->partner, actor, &p->align, 1, 0);
        SyncAnim_ApplyPairAlignment(actor, &p->align);
    }
    // The ball's owner may still pass or shoot out of the strip.
    if (Actor_GetHeldBall(actor) != nullptr && actor->control != nullptr) {
        const int32_t mode = actor->control->requestedMove;
        // The lock is released before the requested move is started, and the default move must
        // exist for that request.
        if (IsPassMode(mode) || IsShootMode(mode)) {
            Unlock(actor);
            actor->moveState->actionCode = MOVE_ACTION_DIRECT;
            if (Mvs_DefaultMove(mode) != nullptr) Mvs_StartDefaultMove(actor, mode);
        }
    }
}

void Mvs_PostStripAnimationOverFunction(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    Unlock(actor);
    // A man who kept the ball and still has the follow-up bit set goes back to his post-up if it
    // can be resumed. Everyone else takes the ordinary end.
    if (Actor_GetHeldBall(actor) != nullptr && actor->control != nullptr && (actor->control->stateBits & kControlFollowUp) != 0 &&
        PostUp_TryResume(actor))
        return;
    Mvs_DefaultAnimOver(actor);
}

// Runs for each man on his own, so one can leave the strip early and still take his own pairing
// and contact settings down. The stripper's callback must not outlive the move.
void Mvs_PostStripEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor == nullptr) return;
    SyncAnim_EndActor(actor);
    if (CONTACT_RECORD* c = actor->contact) {
        c->touchCallback = nullptr;
        c->jointMask = 0;
        c->flags &= ~(CONTACT_FLAG_CATCH | CONTACT_FLAG_ANCHORED);
    }
    Mvs_DefaultEndMove(actor, incoming);
}
