/*
 * Runs a defender's tries for the ball: the reach move, and pokes and post pokes, which only play
 * an aimed clip. A reach chooses a table row from the ball point, distance, angle and rating,
 * rolls its success once, plays the clip and arms two callbacks on the actor's contact record. Its
 * update keeps turning the thief to the ball point until the clip's aim time, while the callbacks
 * knock the ball loose or note a touched handler, for whom the update then draws a foul. One
 * reach's state lives in the actor's move parameters; the tables in g_reach are shared by all
 * actors. Clips must be bound before Mvs_ReachInit, which derives the rows' times and hand points
 * from them.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/contact.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/rumble.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/stealpair.h"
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
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"

// The request has a start step only, because that step hands over to another move straight away.
const MOVE_DESCRIPTOR MoveDesc_StealRequest = {0, Mvs_StealRequestStart, nullptr, nullptr, nullptr};
const MOVE_DESCRIPTOR MoveDesc_ReachSteal = {static_cast<uint32_t>(REACH_KIND) << MOVE_KIND_SHIFT, Mvs_ReachStealStart,
                                             Mvs_ReachStealUpdate, Mvs_DefaultAnimOver, Mvs_ReachStealEnd};
// A poke has no start or update step: Mvs_TryPoke and Mvs_TryPostPoke start this move and then
// play the clip themselves.
const MOVE_DESCRIPTOR MoveDesc_Poke = {static_cast<uint32_t>(POKE_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                       Mvs_DefaultAnimOver, Mvs_DefaultEndMove};

namespace {

// In a reach clip the time of this token is taken as the moment of contact.
constexpr int32_t kTokenReachPassed = 37;
constexpr int32_t kTokenBallA = 26;  // with clip attribute 0x2000
constexpr int32_t kTokenBallB = 27;  // with 0x4000
constexpr int32_t kTokenRelease = 17;
constexpr uint32_t kAttrBallA = 0x2000;
constexpr uint32_t kAttrBallB = 0x4000;
constexpr uint32_t kAttrProtected = 0x1000;
// Each hand flag is the bit of its joint number, 1 << 20 and 1 << 14.
constexpr uint32_t kHandFlag20 = 0x100000;  // the hand of joint 20
constexpr uint32_t kHandFlag14 = 0x4000;    // the hand of joint 14
// Bits 9 to 20 of a touch word, which take in the bits of both hands.
constexpr uint32_t kArmVolumes = 0x1ffe00;
constexpr uint64_t kMoveFlagNoFoul = 0x4000;
constexpr uint32_t kControlTwoHanded = 0x4;
constexpr int32_t kFoulKindReach = 4;
constexpr int32_t kModeFollowA = 99;
constexpr int32_t kModeFollowB = 85;
constexpr int32_t kTurnStep = 0x4000;
constexpr int32_t kDrillNoPoke = 32;
constexpr float kRaisedBallHeight = 304.8f;
constexpr float kTwoHandedReach = 1.2f;  // the hand spheres of a two-handed reach, grown

// The body with both hands' spheres grown, built once from the built-in set.
const BODY_SPHERE_SET* TwoHandedSpheres()
{
    // Static storage, because the address of the set is returned and handed on to
    // Contact_SetSphereSet.
    static BODY_SPHERE spheres[CONTACT_SPHERES];
    static BODY_SPHERE_SET set{};
    if (set.count == 0) {
        Contact_CopyDefaultSpheres(&set, spheres);
        for (BODY_SPHERE& s : spheres)
            if (s.bone == ACTOR_JOINT_HAND_0 || s.bone == ACTOR_JOINT_HAND_1) s.radius *= kTwoHandedReach;
    }
    return &set;
}
constexpr float kBallRadius = 11.94f;
constexpr float kEnergyCost = 0.001f;
constexpr int32_t kPhaseInbound = 7;
constexpr int32_t kModeSteal = 96;
constexpr int32_t kModeStealRequest = 98;

// Flags and lowest thief rating 34 of the stored rows, in order.
struct STORED_ENTRY {
    uint32_t flags;
    int32_t minRating;
};
// The flag word says which distance band, angle band and hand use a row serves, and
// Mvs_ReachChooseEntry compares it with the bits it asks for. The row number also gives the clip
// name (row 0 is reach_01), so reordering the rows would pair clips with the wrong flags.
constexpr STORED_ENTRY kStored[REACH_ENTRIES] = {
    {0x11e0, 0},  {0x11e0, 0},  {0x11e0, 65}, {0x11e0, 60}, {0x11e0, 0},  {0x11e0, 0},
    {0x12e0, 0},  {0x12e0, 0},  {0x12e0, 65}, {0x12e0, 65}, {0x12e0, 65},
    {0x14e0, 0},  {0x14e0, 0},  {0x14e0, 65}, {0x14e0, 60}, {0x14e0, 60},
    {0x920, 0},   {0x920, 0},
    {0x1a20, 0},  {0x1a20, 65}, {0x1a20, 60}, {0x1a20, 60}, {0x1a20, 65},
    {0x1c20, 0},  {0x1c20, 65}, {0x1c20, 0},
    {0xc20, 65},  {0xc20, 65},
    {0x1c20, 65},
    {0xc20, 0},
    {0x1cc0, 0},
    {0x19c0, 0},  {0x19c0, 0},
    {0x1ac0, 60}, {0x1ac0, 65},
    {0xec0, 0},   {0xec0, 0},
    {0x1ec0, 0},
    {0xec0, 65},  {0xec0, 65},
    {0x1ec0, 65},
};
static_assert(sizeof(kStored) / sizeof(kStored[0]) == REACH_ENTRIES);

// Filled by position, so the values have to follow the order of the fields in REACH_TUNING.
constexpr REACH_TUNING kTuning = {
    35.306f, 60.96f, 2731, 0x4000, 6372, 0x4000, 23225.8f, 92903.0f, 10923, 0x6000,
    2.0f,    0.9f,   10.0f, 0.75f, 0.2f, 25,     0.5f,     0.85f,    0.4f,  365.76f, 0.3f,
};

// The hand spheres of the reach as stored; the init doubles types 14 and 20 into the table used.
constexpr REACH_VOLUME kVolumes[REACH_VOLUMES] = {{14, 10.16f}, {20, 10.16f}, {13, 7.62f}, {19, 7.62f}};
static_assert(sizeof(kVolumes) / sizeof(kVolumes[0]) == REACH_VOLUMES);

// Poke rows: distance (0 unbounded) and turn limit.
constexpr float kPokeDistance[POKE_ROWS] = {182.88f, 304.8f, 0.0f, 182.88f, 274.32f, 0.0f};
// Limits in 1/65536 of a circle: 9102 is 50 degrees and 0x8000 half a circle. The three narrow
// rows stand before the three wide ones because the first row that fits is used.
constexpr int32_t kPokeTurn[POKE_ROWS] = {9102, 9102, 9102, 0x8000, 0x8000, 0x8000};
constexpr float kPostPokeDistance[POST_POKE_ROWS] = {91.44f, 243.84f};
static_assert(sizeof(kPokeDistance) / sizeof(kPokeDistance[0]) == POKE_ROWS);
static_assert(sizeof(kPokeTurn) / sizeof(kPokeTurn[0]) == POKE_ROWS);
static_assert(sizeof(kPostPokeDistance) / sizeof(kPostPokeDistance[0]) == POST_POKE_ROWS);

// ---- Tuning curves ----
constexpr CURVE_KEY kSuccessOne[] = {{80, 0.6f}, {90, 0.7f}, {99, 0.8f}};
constexpr CURVE_KEY kSuccessOneSpecial[] = {{80, 0.65f}, {90, 0.85f}, {99, 0.95f}};
constexpr CURVE_KEY kSuccessTwo[] = {{70, 0.5f}, {75, 0.65f}, {80, 0.75f}, {90, 0.85f}, {99, 0.9f}};
constexpr CURVE_KEY kSuccessTwoSpecial[] = {{70, 0.6f}, {75, 0.8f}, {80, 0.85f}, {90, 1.0f}, {99, 1.0f}};
constexpr CURVE_KEY kHandSize[] = {{35, 0.3f}, {50, 0.5f}, {75, 0.95f}, {99, 1.0f}};
constexpr CURVE_KEY kHandSizeSpecial[] = {{35, 0.75f}, {50, 0.95f}, {75, 1.35f}, {99, 1.4f}};
constexpr CURVE_KEY kThiefRating[] = {{0, 0.12f}, {50, 0.2f}, {99, 0.28f}};
constexpr CURVE_KEY kBasketDistance[] = {{152.4f, 1.0f}, {243.84f, 0.8f}, {426.72f, 0.15f}};
// Keyed by the off-line angle in 1/65536 of a circle, here 45, 60, 90 and 135 degrees.
constexpr CURVE_KEY kOffLine[] = {{8192, 0.0f}, {10923, 0.05f}, {16384, 0.1f}, {24576, 0.15f}};
constexpr CURVE_KEY kHeight35[] = {{-45.72f, 0.65f}, {-22.86f, 0.55f}, {0, 0.45f}};
constexpr CURVE_KEY kHeight75[] = {{-45.72f, 0.55f}, {-22.86f, 0.45f}, {0, 0.25f}, {22.86f, 0.1f}, {45.72f, 0.05f}};
constexpr CURVE_KEY kHeight99[] = {{-45.72f, 0.45f}, {-22.86f, 0.3f}, {0, 0.15f}, {30.48f, 0.0f}};
constexpr CURVE_KEY kHandRating[] = {{35, 0.85f}, {50, 0.9f}, {75, 0.95f}, {99, 1.0f}};
constexpr CURVE_KEY kProtectedRating[] = {{50, 0.15f}, {75, 0.25f}, {99, 0.4f}};
constexpr CURVE_KEY kProtectedDistance[] = {{152.4f, 1.0f}, {243.84f, 0.95f}, {396.24f, 0.6f}, {609.6f, 0.2f}};
constexpr CURVE_KEY kProtectedTwoHanded[] = {{35, 0.5f}, {50, 0.45f}, {75, 0.25f}, {99, 0.15f}};
// Gives the second argument of Mvs_BlendChance: -1 at a slider of 0.05 brings the chance to 0, 0
// at the middle leaves it alone, and 0.9 at full closes nine tenths of the gap to 1.
constexpr CURVE_KEY kSlider[] = {{0.05f, -1.0f}, {0.5f, 0.0f}, {0.75f, 0.1f}, {0.9f, 0.5f}, {1.0f, 0.9f}};
constexpr CURVE_KEY kFoulDepth[] = {{0.5f, 0.9f}, {6.0f, 1.0f}};

template <int32_t N> float Eval(const CURVE_KEY (&keys)[N], float x) { return Math_InterpolateKeys(keys, N, x); }

// The one shared copy of the tables. The accessors hand out pointers into it, so a caller can
// change tuning and rows while the game runs, but the next Mvs_ReachInit puts the stored values
// back.
struct REACH_MODULE {
    REACH_ENTRY entries[REACH_ENTRIES];
    REACH_TUNING tuning;
    REACH_VOLUME volumes[REACH_VOLUMES];
    POKE_ROW pokes[POKE_ROWS];
    POKE_ROW postPokes[POST_POKE_ROWS];
    bool initialised;
};
REACH_MODULE g_reach;

// Wraps an angle difference into -32768 to 32767 so that turns go the short way round: 0xF000
// becomes -4096.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
inline int32_t Degrees16(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }

void ResetTables()
{
    for (int32_t i = 0; i < REACH_ENTRIES; ++i) {
        REACH_ENTRY& e = g_reach.entries[i];
        // The clip pointers are carried over the clearing because they are bound before the reset
        // runs. Everything else in the row is lost, the values derived from the clips included.
        const void* clips[2] = {e.clips[0], e.clips[1]};
        std::memset(&e, 0, sizeof(e));
        e.clips[0] = clips[0];
        e.clips[1] = clips[1];
        e.flags = kStored[i].flags;
        e.minRating = kStored[i].minRating;
        // Far enough in the past that no row counts as recently used in the first frames of play.
        e.lastUsed = -1000000;
    }
    g_reach.tuning = kTuning;
    for (int32_t i = 0; i < POKE_ROWS; ++i) {
        g_reach.pokes[i].distance = kPokeDistance[i];
        g_reach.pokes[i].turn = kPokeTurn[i];
    }
    for (int32_t i = 0; i < POST_POKE_ROWS; ++i) {
        g_reach.postPokes[i].distance = kPostPokeDistance[i];
        g_reach.postPokes[i].turn = 0x8000;
    }
}

void EnsureInit()
{
    if (g_reach.initialised) return;
    g_reach.initialised = true;
    ResetTables();
    // This gives the volumes their plain stored radii. Until Mvs_ReachInit has run, the two hands
    // are not doubled and the rows have no times or hand points.
    for (int32_t i = 0; i < REACH_VOLUMES; ++i) g_reach.volumes[i] = kVolumes[i];
}

bool InReach(const COURT_ACTOR* a) { return Move_ActorKind(a) == static_cast<uint32_t>(REACH_KIND); }

// Reads the move's parameter bytes as REACH_PARAMS, which holds only while the actor's running
// move is the reach. The accessors and contact callbacks test InReach first; the start and update
// steps belong to that move.
REACH_PARAMS* Params(COURT_ACTOR* a) { return reinterpret_cast<REACH_PARAMS*>(a->moveState->params); }

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// Game type 7 uses its own, higher curves for success and hand size.
int32_t SpecialType() { return GameSettings_GetRecord()->gameType == 7; }

int32_t Rating(const COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    // An actor without a game player rates 50 in every slot.
    if (g == nullptr) return 50;
    switch (slot) {
    case 7: return AI_GetRating07(g);
    case 9: return AI_GetRating09(g);
    case 11: return AI_GetRating11(g);
    case 34: return AI_GetRating34(g);
    default: return AI_GetEffectiveRating(g, slot, AI_GetSlotBaseRating(g, slot));
    }
}

uint32_t ClipAttribute(const COURT_ACTOR* a)
{
    return a != nullptr && a->instance != nullptr ? a->instance->clipAttribute : 0u;
}

const ANM_CLIP_SLOT* ShownSlot(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a != nullptr && a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr && s->clip != nullptr ? s : nullptr;
}

const ANM_CLIP* EntryClip(const REACH_ENTRY& e, int32_t side)
{
    // The stored word is a single clip or a clip set, and only the REACH_CLIP_SETS flag tells
    // which, so flag and pointer must change together. Of a set the first clip is used.
    const void* word = e.clips[side & 1];
    if (word == nullptr) return nullptr;
    if ((e.flags & REACH_CLIP_SETS) != 0) return Anm_ClipSetClip(static_cast<const ANM_CLIP_SET*>(word), 0);
    return static_cast<const ANM_CLIP*>(word);
}

VECTOR4 FloorPosition(const COURT_ACTOR* a)
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (a != nullptr && a->motion != nullptr) p = a->motion->current.position;
    p.y = 0.0f;
    p.w = 1.0f;
    return p;
}

int32_t Direction(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

float DistSq(const VECTOR4& a, const VECTOR4& b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }

// The basket the offence attacks, on the floor.
VECTOR4 OffenceBasket()
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * BASKET_Z, 1.0f};
}

VECTOR4 PredictedBall(const BALL_RECORD* ball, float t)
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    if (ball == nullptr) return p;
    Ball_PredictPosition(ball, &p, t, nullptr);
    return p;
}

// The holder's raised ball: behind his floor spot from his basket, at rim height.
VECTOR4 RaisedBall(const COURT_ACTOR* holder)
{
    VECTOR4 p = FloorPosition(holder);
    VECTOR4 basket;
    AI_GetBasketFloorPoint(&basket, holder, 1);
    const float dx = basket.x - p.x, dz = basket.z - p.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // A holder standing exactly on the basket's floor point has no direction to it; the offset is
    // then left out instead of dividing by zero.
    if (d > 0.0f) {
        p.x -= dx / d * g_reach.tuning.handLead;
        p.z -= dz / d * g_reach.tuning.handLead;
    }
    p.y = kRaisedBallHeight;
    return p;
}

bool RaisesBall(COURT_ACTOR* a) { return Move_ActorKind(a) == 0x06u || Anm_IsChannelFlag2(a); }

// The ball point of the holder's clip at its next ball token.
bool ClipBallPoint(COURT_ACTOR* holder, VECTOR4* out)
{
    const ANM_CLIP_SLOT* s = ShownSlot(holder);
    if (s == nullptr || holder->motion == nullptr) return false;
    const uint32_t attr = ClipAttribute(holder);
    // The clip attribute decides which token marks the ball's moment: 0x2000 comes before 0x4000,
    // and with neither the release token is sought.
    const int32_t type = (attr & kAttrBallA) != 0 ? kTokenBallA : (attr & kAttrBallB) != 0 ? kTokenBallB : kTokenRelease;
    const ANM_TOKEN* t = nullptr;
    for (const ANM_TOKEN* k = Anm_FirstClipTokenAfter(s->clip, s->time); k != nullptr; k = Anm_NextClipToken(k)) {
        if (k->type == type) {
            t = k;
            break;
        }
    }
    // Without a token still to come there is no point to predict, and Mvs_ReachGetBallPoint falls
    // back on the ball's predicted position.
    if (t == nullptr || !(t->time > s->time)) return false;
    const float rate = s->rate > 0.0f ? s->rate : 1.0f;
    // Clip time is divided by the playback rate to get game time: a token 0.3 s further on in a
    // clip played at rate 1.5 is 0.2 s away.
    return Mvs_PredictActorBallPoint(holder, out, Gameplay_GetTime() + (t->time - s->time) / rate) != 0;
}

// The aim cone around the line from the thief to the holder: a point outside comes back onto its
// edge along the holder's line to his basket.
VECTOR4 ClampToCone(COURT_ACTOR* thief, COURT_ACTOR* holder, const VECTOR4& point)
{
    const REACH_TUNING& k = g_reach.tuning;
    const VECTOR4 t = FloorPosition(thief), h = FloorPosition(holder);
    // The cone's half-width w runs in a straight line from coneLow at offLineLow to coneHigh at
    // offLineHigh, with the angle held between those two. The two limits must differ, since their
    // difference is the divisor; the product is taken in 64 bits so wide angles cannot overflow
    // it.
    const int32_t offLine = Actor_GetOffLineAngle(thief, holder);
    const int32_t clamped = offLine < k.offLineLow ? k.offLineLow : offLine > k.offLineHigh ? k.offLineHigh : offLine;
    const int32_t w =
        k.coneLow + static_cast<int32_t>(static_cast<int64_t>(clamped - k.offLineLow) * (k.coneHigh - k.coneLow) /
                                         (k.offLineHigh - k.offLineLow));
    const int32_t line = Direction(t, h);
    const int32_t toPoint = Direction(t, point);
    const int32_t off = Signed16(toPoint - line);
    if (Abs(off) <= w) return point;
    // Below the low limit the triangle is not used: the aim goes aimFallback cm from the thief
    // straight towards the holder, at the height asked for. If both stand on one spot it stays on
    // the thief.
    if (offLine < k.offLineLow) {
        const float d = std::sqrt(DistSq(t, h));
        VECTOR4 p = t;
        if (d > 0.0f) {
            p.x += (h.x - t.x) / d * k.aimFallback;
            p.z += (h.z - t.z) / d * k.aimFallback;
        }
        p.y = point.y;
        return p;
    }
    // The point on the holder's line to his basket seen from the thief at the cone's edge.
    VECTOR4 basket;
    AI_GetBasketFloorPoint(&basket, holder, 1);
    // The edge on the side where the point lies, so the aim is not swung across the holder.
    const int32_t edge = line + (off < 0 ? -w : w);
    const int32_t basketLine = Direction(h, basket);
    // In the triangle thief, holder, point: the angle at the thief is w, at the holder the angle
    // between his line to the thief and his line to the basket.
    const float a = static_cast<float>(w) * 6.28318531f / 65536.0f;
    const float b = static_cast<float>(Abs(Signed16(Direction(h, t) - basketLine))) * 6.28318531f / 65536.0f;
    const float c = 3.14159265f - a - b;
    const float th = std::sqrt(DistSq(t, h));
    // An angle c near zero or below means that the cone's edge and the basket line run almost
    // parallel or apart and do not meet ahead, so the point is returned unchanged.
    if (!(c > 0.01f) || !(th > 0.0f)) return point;
    // With the holder 200 cm away, a at 30 degrees and b at 60, c is 90 degrees and the point lies
    // 200 * 0.866 / 1 = 173 cm from the thief.
    const float along = th * std::sin(b) / std::sin(c);  // thief to the point (law of sines)
    const float rad = static_cast<float>(edge) * 6.28318531f / 65536.0f;
    return VECTOR4{t.x + along * std::sin(rad), point.y, t.z + along * std::cos(rad), 1.0f};
}


// The player who shot or passed the ball no longer than releaseWindow ago, or null. It lets
// Mvs_ReachPlayerContact still count a touch on him when the ball has just left his hands.
COURT_ACTOR* ReleaserInWindow(const BALL_RECORD* ball)
{
    if (ball == nullptr || ball->holder != nullptr) return nullptr;
    if (ball->state != BALL_STATE_SHOT && ball->state != BALL_STATE_PASSED) return nullptr;
    if (Gameplay_GetTime() - ball->releaseTime > g_reach.tuning.releaseWindow) return nullptr;
    return ball->lastHolder;
}

float HandSize(const COURT_ACTOR* thief)
{
    const float r = static_cast<float>(Rating(thief, 11));
    float s = SpecialType() ? Eval(kHandSizeSpecial, r) : Eval(kHandSize, r);
    // A one-handed reach is capped at 1, so the special curve's values above that (1.4 at rating
    // 99) enlarge the hands of a two-handed reach only.
    if (!Mvs_IsTwoHandedReach(thief) && s > 1.0f) s = 1.0f;
    return s;
}

// Takes back what Mvs_ReachStealStart armed, so that the contact record no longer calls into the
// reach once the move is over. An actor without a contact record has nothing to take back.
void DisarmContact(COURT_ACTOR* a)
{
    CONTACT_RECORD* c = a->contact;
    if (c == nullptr) return;
    c->ballContact = nullptr;
    c->playerContact = nullptr;
    c->priority = 0;
    c->flags &= ~CONTACT_FLAG_CATCH;
    c->flags |= CONTACT_FLAG_BALL;
    Contact_PauseBallTouch(c);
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

void PlayAimed(COURT_ACTOR* a, const ANM_CLIP* clip, int32_t heading)
{
    // The play call takes a turn relative to the current facing, so the court heading is first
    // made into the short-way difference.
    Anm_PlayActorAnim(a, clip, 0.0f, 0.0f, 1.0f, Signed16(heading - Anm_GetActorFacing(a)), 1, 0);
}

}  // namespace

// ---- Tables and accessors ----

REACH_ENTRY* Mvs_GetReachEntry(int32_t index)
{
    EnsureInit();
    // The index -1 of a reach that has not chosen a row gives null, which Mvs_ReachStealUpdate
    // relies on.
    return index >= 0 && index < REACH_ENTRIES ? &g_reach.entries[index] : nullptr;
}

REACH_TUNING* Mvs_GetReachTuning()
{
    EnsureInit();
    return &g_reach.tuning;
}

const REACH_VOLUME* Mvs_GetReachVolume(int32_t index)
{
    EnsureInit();
    return index >= 0 && index < REACH_VOLUMES ? &g_reach.volumes[index] : nullptr;
}

POKE_ROW* Mvs_GetPokeRow(int32_t index)
{
    EnsureInit();
    return index >= 0 && index < POKE_ROWS ? &g_reach.pokes[index] : nullptr;
}

POKE_ROW* Mvs_GetPostPokeRow(int32_t index)
{
    EnsureInit();
    return index >= 0 && index < POST_POKE_ROWS ? &g_reach.postPokes[index] : nullptr;
}

REACH_PARAMS* Mvs_GetReachParams(COURT_ACTOR* actor) { return InReach(actor) ? Params(actor) : nullptr; }

int32_t Mvs_BindReachClips(NAME_HASH package)
{
    EnsureInit();
    int32_t found = 0;
    char name[32];
    for (int32_t i = 0; i < REACH_ENTRIES; ++i) {
        for (int32_t side = 0; side < 2; ++side) {
            // Clip names count from 1 and side 0 is "pos": entry 0 looks for reach_01_pos and
            // reach_01_neg. A clip that is not found is stored as null and its row is passed over
            // when choosing; the return value counts the clips found.
            std::snprintf(name, sizeof(name), "reach_%02d_%s", i + 1, side == 0 ? "pos" : "neg");
            const ANM_CLIP* c = Anm_FindClip(package, Hash_Narrow(name));
            g_reach.entries[i].clips[side] = c;
            found += c != nullptr;
        }
        g_reach.entries[i].flags &= ~REACH_CLIP_SETS;
    }
    for (int32_t i = 0; i < POKE_ROWS + POST_POKE_ROWS; ++i) {
        // One loop fills both tables: from POKE_ROWS on, i moves into the post pokes and the
        // number in the name starts again at 1.
        POKE_ROW& row = i < POKE_ROWS ? g_reach.pokes[i] : g_reach.postPokes[i - POKE_ROWS];
        const int32_t n = i < POKE_ROWS ? i + 1 : i - POKE_ROWS + 1;
        for (int32_t side = 0; side < 2; ++side) {
            std::snprintf(name, sizeof(name), "%s_%d_%s", i < POKE_ROWS ? "poke" : "postpoke", n,
                          side == 0 ? "left" : "right");
            row.clips[side] = Anm_FindClip(package, Hash_Narrow(name));
            found += row.clips[side] != nullptr;
        }
    }
    // Durations, contact times and hand points come from the clips, so they are worked out afresh
    // after every binding.
    Mvs_ReachInit();
    return found;
}

void Mvs_ReachInit()
{
    EnsureInit();
    ResetTables();
    // Derived from the stored radii each time, so a second init does not double them again.
    for (int32_t i = 0; i < REACH_VOLUMES; ++i) {
        g_reach.volumes[i] = kVolumes[i];
        if (kVolumes[i].type == 14 || kVolumes[i].type == 20) g_reach.volumes[i].radius = kVolumes[i].radius * 2.0f;
    }
    for (REACH_ENTRY& e : g_reach.entries) {
        const ANM_CLIP* c = EntryClip(e, 0);
        if (c == nullptr) continue;  // unresolved rows are never chosen
        e.duration = std::isfinite(c->duration) && c->duration > 0.0f ? c->duration : 0.0f;
        const ANM_TOKEN* t = Anm_FindClipToken(c, kTokenReachPassed);
        // A token outside the clip's length, or none at all, puts the contact at the end of the
        // clip.
        e.contactTime = t != nullptr && t->time >= 0.0f && t->time <= e.duration ? t->time : e.duration;
        e.aimTime = e.contactTime;
        e.handJoint = (e.flags & REACH_HAND_NEGATIVE) != 0 ? BALL_HAND_ONE_JOINT : BALL_HAND_TWO_JOINT;
        VECTOR4 hand = {0.0f, 0.0f, 0.0f, 1.0f};
        // Only the side 0 clip is measured. Mvs_ReachChooseEntry serves the other side by turning
        // the sign of the aim offset.
        Anm_PoseJointPosition(c, e.handJoint, e.contactTime, &hand);
        if (!std::isfinite(hand.x) || !std::isfinite(hand.z)) hand = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        e.hand[0] = hand.x;
        e.hand[1] = hand.y;
        e.hand[2] = hand.z;
        e.reachDistance = std::sqrt(hand.x * hand.x + hand.z * hand.z);
        const int32_t angle = e.reachDistance > 0.0f ? Signed16(Math_Atan2ToAngle(hand.x, hand.z)) : 0;
        // Kept in whole degrees, so a hand angle of 8192 is stored as 45; Degrees16 turns it back
        // into 16-bit units when a row is chosen.
        e.aimOffset = static_cast<int32_t>(std::lround(static_cast<float>(angle) * 360.0f / 65536.0f));
    }
}

// ---- Chances ----

float Mvs_BlendChance(float a, float b)
{
    // A negative b takes that share off a, and a positive b closes that share of the gap to 1:
    // from 0.4, b = -0.5 gives 0.2 and b = 0.5 gives 0.7. With a in 0 to 1 and b in -1 to 1 the
    // result stays in 0 to 1.
    if (b < 0.0f) return a * (b + 1.0f);
    return a + b * (1.0f - a);
}

// Mvs_ReachPlayerContact keeps this result as the reach's foulChance, and Mvs_ReachFoulDraw rolls
// it for a foul. Whether a held ball comes loose is settled by the separate success roll in
// Mvs_ReachStealStart.
float Mvs_GetReachStealChance(COURT_ACTOR* handler, COURT_ACTOR* thief)
{
    EnsureInit();
    if (handler == nullptr || thief == nullptr) return 0.0f;
    const REACH_TUNING& k = g_reach.tuning;
    const float rating = static_cast<float>(Rating(thief, 11));
    const float distance = Actor_GetDistToTargetBasket(handler);
    float slider = Game_GetFoulSlider();
    if (!std::isfinite(slider)) slider = 0.0f;
    const float sliderTerm = Eval(kSlider, Math_Clamp01OrZero(slider));
    const bool twoHanded = Mvs_IsTwoHandedReach(thief) != 0;
    if (!Anm_IsChannelFlag1(handler) && (ClipAttribute(handler) & kAttrProtected) == 0) {
        // A thief rated 50 reaching at a handler 243.84 cm from the basket starts from 0.2 * 0.8 =
        // 0.16.
        float c = Eval(kThiefRating, rating) * Eval(kBasketDistance, distance);
        if (twoHanded) {
            const float dh = Actor_GetHeightCm(handler) - Actor_GetHeightCm(thief);
            // A curve over the rating is built on the spot: the three height curves are read at
            // this height difference and become the keys at 35, 75 and 99. For equal heights the
            // keys are 0.45, 0.25 and 0.15.
            const CURVE_KEY byRating[] = {{35, Eval(kHeight35, dh)}, {75, Eval(kHeight75, dh)}, {99, Eval(kHeight99, dh)}};
            c = Mvs_BlendChance(Mvs_BlendChance(c, Eval(kOffLine, static_cast<float>(Actor_GetOffLineAngle(thief, handler)))),
                                Eval(byRating, rating));
        }
        // The cap comes before the factors and the slider, so a high slider can lift the chance
        // above it again; Mvs_ReachFoulDraw caps it once more. The protected case below applies
        // the cap after the slider.
        if (c > k.chanceCap) c = k.chanceCap;
        if (Move_ActorKind(handler) == 0x06u) c *= k.kind06Factor;
        // Clip attribute 0x2000 chooses rating slot 7 of the handler; otherwise slot 9 is used.
        const float hand = static_cast<float>((ClipAttribute(handler) & kAttrBallA) != 0 ? Rating(handler, 7) : Rating(handler, 9));
        c *= Eval(kHandRating, hand);
        if (Mvs_IsChannelFlag4Or2Held(handler)) c *= k.channelFactor;
        return Math_Clamp01OrZero(Mvs_BlendChance(c, sliderTerm));
    }
    float c = Eval(kProtectedRating, rating) * Eval(kProtectedDistance, distance);
    if (twoHanded) c = Mvs_BlendChance(c, Eval(kProtectedTwoHanded, rating));
    c = Mvs_BlendChance(c, sliderTerm);
    return Math_Clamp01OrZero(c < k.chanceCap ? c : k.chanceCap);
}

// ---- The steal request ----

int32_t Mvs_IsNearInboundDenial(COURT_ACTOR* actor)
{
    EnsureInit();
    if (actor == nullptr || actor->motion == nullptr || Game_GetPhase() != kPhaseInbound) return 0;
    const VECTOR4 spot = Game_GetState()->restartSpot;
    const VECTOR4 p = FloorPosition(actor);
    const float r = g_reach.tuning.inboundDistance;
    if (DistSq(p, spot) > r * r) return 0;
    COURT_ACTOR* inbounder = Ctrl_GetInboundPlayer(0);
    BALL_RECORD* ball = Ball_GetGameBall();
    // Once the inbounder's own pass is in the air there is nothing left to deny at the spot.
    if (ball != nullptr && ball->state == BALL_STATE_PASSED && ball->lastHolder != nullptr && ball->lastHolder == inbounder)
        return 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // While somebody else or nobody has the ball, standing near the spot is enough. With the
    // inbounder holding it, his move kind decides: 8 and 24 to 26 do not count.
    if (holder == nullptr || holder != inbounder) return 1;
    const uint32_t kind = Move_ActorKind(inbounder);
    return kind != 8u && (kind < 24u || kind > 26u);
}

void Mvs_StealRequestStart(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // Close to the inbounder the request becomes a swipe in the air, and no reach is started.
    if (Mvs_IsNearInboundDenial(actor)) {
        Mvs_StartSwipeInAir(actor);
        return;
    }
    Mvs_StartMoveWithParams(actor, &MoveDesc_ReachSteal, nullptr);
}

// ---- The ball point ----

VECTOR4* Mvs_ReachGetBallPoint(VECTOR4* out, COURT_ACTOR* thief, float time, int32_t noCone)
{
    EnsureInit();
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    // With no holder the cone is not applied. A shot is answered with the shooter's floor spot
    // rather than the ball, a loose ball whose owner is in move kind 0x06 with that owner's raised
    // ball, and anything else with the ball's predicted position.
    if (holder == nullptr) {
        if (ball != nullptr && ball->state == BALL_STATE_SHOT && ball->lastHolder != nullptr) {
            p = FloorPosition(ball->lastHolder);
        } else if (ball != nullptr && ball->state == BALL_STATE_LOOSE && ball->owner != nullptr && Move_ActorKind(ball->owner) == 0x06u) {
            p = RaisedBall(ball->owner);
        } else {
            p = PredictedBall(ball, time);
        }
        *out = p;
        return out;
    }
    // The order matters: a raised ball has a fixed point, then the clip's next ball token is
    // tried, and only when both fail does the time argument count, through the ball prediction.
    if (RaisesBall(holder)) {
        p = RaisedBall(holder);
    } else if (!ClipBallPoint(holder, &p)) {
        p = PredictedBall(ball, time);
    }
    if (!noCone && thief != nullptr && thief != holder) p = ClampToCone(thief, holder, p);
    p.w = 1.0f;
    *out = p;
    return out;
}

int32_t Mvs_ReachIsBallInHand(const BALL_RECORD* ball, const COURT_ACTOR* thief, float size, int32_t sphereType)
{
    EnsureInit();
    if (ball == nullptr || thief == nullptr || thief->jointMatrices == nullptr) return 0;
    if (sphereType < 0 || sphereType >= ACTOR_JOINT_COUNT) return 0;
    const REACH_VOLUME* v = nullptr;
    for (const REACH_VOLUME& x : g_reach.volumes)
        if (x.type == sphereType) v = &x;
    if (v == nullptr) return 0;
    const float scale = g_reach.tuning.handVolumeScale > 0.0f ? g_reach.tuning.handVolumeScale : 1.0f;
    // The hand's radius, brought back by the volume scale and sized by the rating factor, plus the
    // ball's radius. With radius 20.32, scale 2 and size 0.95 the ball's centre must lie within
    // 9.65 + 11.94 = 21.59 cm of the joint. A size that is zero, negative or not finite leaves the
    // ball's radius alone.
    const float r = v->radius / scale * (std::isfinite(size) && size > 0.0f ? size : 0.0f) + kBallRadius;
    const MATRIX4& m = thief->jointMatrices[sphereType];
    VECTOR4 b;
    Ball_GetPosition(ball, &b);
    // Row 3 of the joint matrix is the joint's position.
    const float dx = b.x - m.m[3][0], dy = b.y - m.m[3][1], dz = b.z - m.m[3][2];
    return dx * dx + dy * dy + dz * dz <= r * r;
}

// ---- Entry choice ----

int32_t Mvs_ReachChooseEntry(COURT_ACTOR* thief, REACH_PARAMS* params)
{
    EnsureInit();
    if (thief == nullptr || thief->motion == nullptr || params == nullptr) return -1;
    const REACH_TUNING& k = g_reach.tuning;
    Mvs_ReachGetBallPoint(&params->aim, thief, k.aimTime, 0);
    const VECTOR4 t = FloorPosition(thief);
    const float d2 = DistSq(t, params->aim);
    const uint32_t band = d2 < k.nearSq ? REACH_NEAR : d2 < k.middleSq ? REACH_MIDDLE : REACH_FAR;
    const VECTOR4 basket = OffenceBasket();
    // The angle between the thief's line to the aim point and that point's line to the basket; it
    // is 0 when thief, ball and basket stand in a line in that order. Its size selects the angle
    // band and its sign the side of the clip.
    const int32_t d = Signed16(Direction(t, params->aim) - Direction(params->aim, basket));
    uint32_t angleBand;
    int32_t negative;
    if (d < -k.sideBand) {
        angleBand = REACH_BAND_BEHIND;
        negative = 1;
    } else if (d < -k.frontBand) {
        angleBand = REACH_BAND_SIDE;
        negative = 1;
    } else if (d < k.frontBand) {
        angleBand = REACH_BAND_FRONT;
        negative = d < 0;
    } else if (d < k.sideBand) {
        angleBand = REACH_BAND_SIDE;
        negative = 0;
    } else {
        angleBand = REACH_BAND_BEHIND;
        negative = 0;
    }
    // The two-handed bit is always in the mask, so a request without it refuses two-handed rows.
    // The special-event bit joins the mask only in its own modes, so elsewhere it does not matter
    // whether a row has it.
    uint32_t mask = band | angleBand | REACH_TWO_HANDED;
    uint32_t value = band | angleBand;
    if (thief->control != nullptr && (thief->control->stateBits & kControlTwoHanded) != 0) value |= REACH_TWO_HANDED;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if ((s->gameType == 7 || s->gameType == 8) && s->subType == 2) {
        mask |= REACH_SPECIAL_EVENT;
        value |= REACH_SPECIAL_EVENT;
    }
    const int32_t rating = Rating(thief, 34);
    const int32_t frame = TimerRoot_FrameCount();
    int32_t chosen = -1, seen = 0;
    for (int32_t i = 0; i < REACH_ENTRIES; ++i) {
        const REACH_ENTRY& e = g_reach.entries[i];
        if ((e.flags & mask) != value || rating < e.minRating) continue;
        if (frame - e.lastUsed < k.reuseGap) continue;
        if (EntryClip(e, negative) == nullptr) continue;
        ++seen;
        // Picks evenly in one pass without a list: the row found as number n replaces the choice
        // with chance 1/n. With three rows that fit, the first is kept with 1/2 * 2/3 = 1/3. The
        // first one found is always taken, since any number modulo 1 is 0.
        if (Rand_GlobalNext64() % static_cast<uint64_t>(seen) == 0) chosen = i;
    }
    if (chosen < 0) return -1;
    REACH_ENTRY& e = g_reach.entries[chosen];
    // The time is kept with the row, not with the thief, so a reach by one defender holds the row
    // back for the others until the reuse gap has passed.
    e.lastUsed = frame;
    params->entry = chosen;
    params->side = negative;
    params->handBit = negative ? 2 : 3;
    // The offset was measured on the side 0 clip, so the negative side takes it with the opposite
    // sign.
    params->aimOffset = Degrees16(static_cast<float>(negative ? -e.aimOffset : e.aimOffset));
    params->twoHanded = (e.flags & REACH_TWO_HANDED) != 0;
    return chosen;
}

// ---- The reach move ----

void Mvs_ReachStealStart(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // The paired steal has the first try; when it is taken nothing of the reach is set up, its
    // parameters included.
    if (Mvs_TryStealPair(actor)) return;
    REACH_PARAMS* p = Params(actor);
    std::memset(p, 0, sizeof(*p));
    // Zero is a valid row, so the cleared block needs -1 to say that none is chosen yet.
    p->entry = -1;
    if (Mvs_ReachChooseEntry(actor, p) < 0) {
        EndAtOnce(actor);
        return;
    }
    const REACH_ENTRY& e = g_reach.entries[p->entry];
    const float rating = static_cast<float>(Rating(actor, 11));
    const float success = p->twoHanded ? (SpecialType() ? Eval(kSuccessTwoSpecial, rating) : Eval(kSuccessTwo, rating))
                                       : (SpecialType() ? Eval(kSuccessOneSpecial, rating) : Eval(kSuccessOne, rating));
    // Rolled once here, so repeated contacts during the clip cannot try again. It matters for a
    // ball still held: Mvs_ReachBallContact does not ask for it when the ball is free. A
    // two-handed thief rated 80 outside game type 7 succeeds with 0.75.
    p->success = Rand_GlobalNextFloat() < success;
    Anm_StopPlayerChannels(actor);
    const VECTOR4 t = FloorPosition(actor);
    // The clip's hand lands aimOffset away from the way the body faces, so the body is turned that
    // much short of the aim to bring the hand onto it.
    PlayAimed(actor, EntryClip(e, p->side), Direction(t, p->aim) - p->aimOffset);
    Actor_SpendEnergy(actor, kEnergyCost);
    if (p->twoHanded) Contact_SetSphereSet(actor, TwoHandedSpheres());
    if (CONTACT_RECORD* c = actor->contact) {
        c->flags |= CONTACT_FLAG_CATCH;
        // A one-handed reach names the joint of its hand, 2 meaning BALL_HAND_ONE_JOINT; a
        // two-handed one passes 0.
        c->reachVolume = p->twoHanded ? 0 : p->handBit == 2 ? BALL_HAND_ONE_JOINT : BALL_HAND_TWO_JOINT;
        c->ballContact = Mvs_ReachBallContact;
        c->playerContact = Mvs_ReachPlayerContact;
        c->priority = REACH_PRIORITY;
    }
    Lock(actor);
    // Clears the mark that Mvs_ReachPlayerContact sets at the first arm touch, so a new reach can
    // note a handler again.
    if (STEAL_EXPOSURE* r = actor->moveState->stealExposure) r->stealWords[1] = 0;
    EVT_StealAttempt(p->twoHanded, 0, actor);
}

void Mvs_ReachStealUpdate(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // The foul comes first, and when one is called the rest of the update is skipped.
    if (Mvs_ReachFoulDraw(actor)) return;
    REACH_PARAMS* p = Params(actor);
    const REACH_ENTRY* e = Mvs_GetReachEntry(p->entry);
    const ANM_CLIP_SLOT* s = ShownSlot(actor);
    // The aim follows the ball only up to the aim time; after it the body keeps its heading while
    // the clip plays out. The time left is scaled by the playback rate so that the ball is
    // predicted for the moment of contact.
    if (e != nullptr && s != nullptr && s->time < e->aimTime && actor->motion != nullptr) {
        const float rate = s->rate > 0.0f ? s->rate : 1.0f;
        Mvs_ReachGetBallPoint(&p->aim, actor, (e->aimTime - s->time) / rate, 0);
        const int32_t want = Direction(FloorPosition(actor), p->aim) - p->aimOffset;
        int32_t turn = Signed16(want - Anm_GetActorFacing(actor));
        // A single update turns the thief by a quarter circle at most.
        if (turn > kTurnStep) turn = kTurnStep;
        if (turn < -kTurnStep) turn = -kTurnStep;
        if (turn != 0) Anm_TurnActor(actor, turn);
    }
    const int32_t mode = actor->control != nullptr ? actor->control->requestedMove : 0;
    // Either follow-up move can cut the reach short, but only after the reach token has been
    // marked as passed. The lock is lifted before the next move starts.
    if ((mode == kModeFollowA || mode == kModeFollowB) && p->tokenPassed) {
        Unlock(actor);
        actor->moveState->actionCode = MOVE_ACTION_DIRECT;
        if (Mvs_DefaultMove(mode) != nullptr) Mvs_StartDefaultMove(actor, mode);
    }
}

void Mvs_ReachStealEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor == nullptr) return;
    DisarmContact(actor);
    Mvs_ClearRecentMark(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

int32_t Mvs_IsTwoHandedReach(const COURT_ACTOR* actor)
{
    return InReach(actor) ? reinterpret_cast<const REACH_PARAMS*>(actor->moveState->params)->twoHanded : 0;
}

int32_t Mvs_IsReachTokenPassed(const COURT_ACTOR* actor)
{
    return InReach(actor) ? reinterpret_cast<const REACH_PARAMS*>(actor->moveState->params)->tokenPassed : 0;
}

void Mvs_SetReachTokenPassed(COURT_ACTOR* actor)
{
    if (InReach(actor)) Params(actor)->tokenPassed = 1;
}

void Mvs_EndMoveIfFlagged(COURT_ACTOR* actor)
{
    // Ends a reach early only when there is one player a side.
    if (InReach(actor) && Game_GetPlayersPerSide() == 1) Mvs_DefaultAnimOver(actor);
}

// ---- Contacts ----

int32_t Mvs_ReachBallContact(COURT_ACTOR* thief, BALL_RECORD* ball, uint32_t handFlags)
{
    EnsureInit();
    // Every path that leaves the ball alone returns 2; 0 comes back only after the ball has been
    // knocked.
    if (thief == nullptr || ball == nullptr || !InReach(thief)) return 2;
    const int32_t phase = Game_GetPhase();
    if ((phase != PHASE_LIVE && phase != PHASE_WHISTLE) || !Mvs_GetRecentMark(thief->moveState)) return 2;
    REACH_PARAMS* p = Params(thief);
    // A touch by the hands alone must also pass the test with the thief's rated hand size, and a
    // hand that fails loses its bit. A touch that includes any other volume skips this test.
    if ((handFlags & ~(kHandFlag20 | kHandFlag14)) == 0) {
        const float size = HandSize(thief);
        if ((handFlags & kHandFlag20) != 0 && !Mvs_ReachIsBallInHand(ball, thief, size, BALL_HAND_TWO_JOINT))
            handFlags &= ~kHandFlag20;
        if ((handFlags & kHandFlag14) != 0 && !Mvs_ReachIsBallInHand(ball, thief, size, BALL_HAND_ONE_JOINT))
            handFlags &= ~kHandFlag14;
        if (handFlags == 0) return 2;
    }
    COURT_ACTOR* holder = ball->holder;
    if (holder != nullptr) {
        // Only a shooter loses the ball to the reach, and a raised or protected ball only to two hands.
        if (!Mvs_IsShooting(holder) || !p->success) return 2;
        if (!p->twoHanded && (Anm_IsChannelFlag1(holder) || Anm_IsChannelFlag2(holder))) return 2;
        // The holder is credited with his touch before the release, while he still has the ball,
        // and the release comes before the deflection so that the push acts on a free ball.
        Game_NoteBallTouch(holder);
        Ball_Release(ball, BALL_STATE_SHOT);
        if (ball->physics != nullptr) {
            BallBody_SyncPositionFromCm(ball->physics);
            BallBody_SyncFromCm(ball->physics);
        }
        EVT_BallReleased(ball, holder, 0.4f, 1.0f, nullptr, 0);
        if (holder->contact != nullptr) Contact_PauseBallTouch(holder->contact);
    } else {
        // For a ball already in the air the last holder takes this place, and his touch is paused
        // below.
        holder = ball->lastHolder;
    }
    EVT_BallTouched(ball, thief);
    if (CONTACT_RECORD* c = thief->contact) {
        Contact_PauseBallTouch(c);
        c->flags &= ~CONTACT_FLAG_CATCH;
    }
    VECTOR4 at;
    Ball_GetPosition(ball, &at);
    const VECTOR4 from = FloorPosition(thief);
    // The push points level from the thief's floor spot to the ball, so the ball is sent away from
    // him.
    const VECTOR4 push = {at.x - from.x, 0.0f, at.z - from.z, 0.0f};
    Ball_DeflectAtHand(ball, &at, &push);
    if (holder != nullptr && holder->contact != nullptr) Contact_PauseBallTouch(holder->contact);
    Rumble_PlayPreset(thief, 11);
    return 0;
}

int32_t Mvs_ReachPlayerContact(COURT_ACTOR* thief, COURT_ACTOR* other, const CONTACT_TOUCH* touch)
{
    EnsureInit();
    if (thief == nullptr || other == nullptr || touch == nullptr || !InReach(thief)) return 2;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 2;
    // Only the player with the ball, or one who released it within the window, can be fouled by
    // the reach.
    if (ball->holder != other && ReleaserInWindow(ball) != other) return 2;
    // The handler touch.
    if (Game_GetPhase() != PHASE_LIVE) return 2;
    const GAME_STATE* g = Game_GetState();
    if (thief->team == nullptr || thief->team != g->defence || other->team != g->offence) return 2;
    if (!Mvs_GetRecentMark(thief->moveState)) return 2;
    if (!Mvs_IsKind06OrChannelShot(other) || Mvs_IsInJumpshotFake(other)) return 2;
    STEAL_EXPOSURE* record = thief->moveState->stealExposure;
    if (record != nullptr && record->stealWords[1] != 0) return 2;
    REACH_PARAMS* p = Params(thief);
    // The lengths of the push vectors add up over the calls, even when no arm was touched. With an
    // exposure record the mark set below ends this at the first arm touch; without one later
    // touches keep adding.
    for (const VECTOR4& v : touch->push) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (std::isfinite(l)) p->depth += l;
    }
    bool arm = false;
    for (uint32_t bits : touch->touched)
        if ((bits & kArmVolumes) != 0) {
            arm = true;
            break;
        }
    if (!arm) return 2;
    // Only the first arm touch fills these fields. The chance is worked out now, from the
    // handler's clip and position at the touch, because both may have changed by the time the foul
    // is drawn.
    if (p->handler == nullptr) {
        if (record != nullptr) record->stealWords[1] = 1;
        p->handler = other;
        p->contactDirection = Direction(FloorPosition(thief), FloorPosition(other));
        p->path = Anm_IsChannelFlag1(other) || (ClipAttribute(other) & kAttrProtected) != 0;
        p->foulChance = Mvs_GetReachStealChance(other, thief);
        p->contactPending = 1;
    }
    return 0;
}

int32_t Mvs_ReachFoulDraw(COURT_ACTOR* thief)
{
    EnsureInit();
    if (!InReach(thief)) return 0;
    REACH_PARAMS* p = Params(thief);
    if (p->handler == nullptr || p->foulProcessed) return 0;
    // A touch still too shallow gets one reprieve: the pending mark is dropped and this draw is
    // skipped, but the next draw goes on with whatever depth there is.
    if (p->contactPending && p->depth < g_reach.tuning.pendingFloor) {
        p->contactPending = 0;
        return 0;
    }
    if (!(p->depth > 0.0f)) return 0;
    // Set before the remaining tests, so a reach gets one draw whether or not a foul comes of it.
    p->foulProcessed = 1;
    COURT_ACTOR* h = p->handler;
    if (Mvs_IsInJumpshotFake(h) || (h->moveState != nullptr && (h->moveState->moveFlags & kMoveFlagNoFoul) != 0)) return 0;
    // A deeper touch weighs slightly more: a foulChance of 0.2 becomes 0.18 at depth 0.5 and stays
    // 0.2 at depth 6.
    float chance = p->foulChance * Eval(kFoulDepth, p->depth);
    if (chance > g_reach.tuning.chanceCap) chance = g_reach.tuning.chanceCap;
    // A foul slider at zero or below turns the foul off without making the roll.
    if (Game_GetFoulSlider() > 0.0f && Game_RollChance(thief, kFoulKindReach, chance)) {
        EVT_ShootingFoul(thief, h, 0);
        return 1;
    }
    return 0;
}

// ---- Pokes ----

int32_t Mvs_TryPoke(COURT_ACTOR* thief, int32_t flag)
{
    EnsureInit();
    if (thief == nullptr || thief->moveState == nullptr || thief->motion == nullptr) return 0;
    if (Drill_HasFlags(kDrillNoPoke)) return 0;
    // The move starts before a clip is known, so a missing clip has to be answered with EndAtOnce
    // below to leave it again.
    if (!Mvs_StartMoveWithParams(thief, &MoveDesc_Poke, nullptr)) return 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    const VECTOR4 t = FloorPosition(thief);
    // With no holder both stay 0, and the poke is played straight ahead from the nearest row.
    int32_t turn = 0;
    float distance = 0.0f;
    if (holder != nullptr && holder->kind == ACTOR_KIND_PLAYER && holder->motion != nullptr) {
        // Aims where the holder will be after the lead time at his present velocity, not where he
        // stands.
        VECTOR4 ahead = FloorPosition(holder);
        const float lead = g_reach.tuning.pokeLeadTime;
        ahead.x += holder->motion->current.velocity.x * lead;
        ahead.z += holder->motion->current.velocity.z * lead;
        turn = Signed16(Direction(t, ahead) - Anm_GetActorFacing(thief));
        distance = std::sqrt(DistSq(t, ahead));
    } else if (holder != nullptr) {
        turn = Signed16(Direction(t, FloorPosition(holder)) - Anm_GetActorFacing(thief));
        distance = std::sqrt(DistSq(t, FloorPosition(holder)));
    }
    const float scale = thief->scale > 0.0f ? thief->scale : 1.0f;
    // Row distances hold for an actor of scale 1: 200 cm count as 181.8 for a thief of scale 1.1,
    // which is inside the first row's 182.88.
    const float e = distance / scale;
    const POKE_ROW* row = nullptr;
    // The first row that fits wins. A holder 250 cm away takes the second row when 30 degrees off,
    // but the fifth when 90 degrees off, since the narrow rows refuse him.
    for (const POKE_ROW& r : g_reach.pokes) {
        if ((r.distance <= 0.0f || e < r.distance) && Abs(turn) < r.turn) {
            row = &r;
            break;
        }
    }
    const ANM_CLIP* clip = row != nullptr ? row->clips[turn < 1 ? 1 : 0] : nullptr;
    if (clip == nullptr) {
        EndAtOnce(thief);
        return 0;
    }
    Anm_PlayActorAnim(thief, clip, 0.0f, 0.0f, 1.0f, turn, 1, 0);
    // With the flag the actor is left unlocked and the first move word is cleared; without it the
    // move is locked.
    if (flag)
        thief->moveState->moveWords[0] = 0;
    else
        Lock(thief);
    return 1;
}

int32_t Mvs_TryPostPoke(COURT_ACTOR* thief, int32_t flag)
{
    EnsureInit();
    if (thief == nullptr || thief->moveState == nullptr || thief->motion == nullptr) return 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->motion == nullptr) return 0;
    VECTOR4 aim;
    // Asks for the ball point without the cone, because the point is measured along the line to
    // the holder below.
    Mvs_ReachGetBallPoint(&aim, thief, g_reach.tuning.postPokeAimTime, 1);
    const VECTOR4 t = FloorPosition(thief), h = FloorPosition(holder);
    const float lx = h.x - t.x, lz = h.z - t.z;
    const float l = std::sqrt(lx * lx + lz * lz);
    if (!(l > 0.0f)) return 0;
    // The ball's distance along the line from thief to holder, ignoring how far it lies to the
    // side: with the holder straight ahead and the ball 80 cm forward and 30 cm across, this is 80
    // and the first row fits.
    const float along = ((aim.x - t.x) * lx + (aim.z - t.z) * lz) / l;
    if (along < 0.0f) return 0;  // the ball behind the thief
    const float scale = thief->scale > 0.0f ? thief->scale : 1.0f;
    const float e = along / scale;
    const POKE_ROW* row = nullptr;
    for (const POKE_ROW& r : g_reach.postPokes)
        if (e <= r.distance) {
            row = &r;
            break;
        }
    // A ball beyond the last row's distance gives no post poke.
    if (row == nullptr) return 0;
    const int32_t turn = Signed16(Direction(t, h) - Anm_GetActorFacing(thief));
    const ANM_CLIP* clip = row->clips[turn < 0 ? 1 : 0];
    if (clip == nullptr) return 0;
    // Unlike Mvs_TryPoke, this starts the move only once a clip is certain, so a refusal leaves
    // the actor's current move untouched.
    if (!Mvs_StartMoveWithParams(thief, &MoveDesc_Poke, nullptr)) return 0;
    Anm_PlayActorAnim(thief, clip, 0.0f, 0.0f, 1.0f, turn, 1, 0);
    if (flag)
        thief->moveState->moveWords[0] = 0;
    else
        Lock(thief);
    return 1;
}
