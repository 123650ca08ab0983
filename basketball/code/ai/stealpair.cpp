/*
 * Chooses and runs steals in which a ball handler and a thief play one synchronised clip set. Two
 * tables hold the conditions of each entry; Mvs_BindStealPairSets attaches and measures their clip
 * sets, without which no entry can be chosen. The Mvs_TryStealPair calls apply their own gates and
 * a random draw, then StartPair has Choose find the cheapest fitting entry and starts both moves.
 * While these run, each actor's move params name the partner and the foul chance, which the strip,
 * release and notify handlers read back. Mvs_StealPairEnd takes off the contact and busy marks
 * again.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/stealpair.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "basketball/code/ai/rumble.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/twopsteal.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/standins/standin.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/dunkattempt.h"
#include "basketball/code/ai/ballevents.h"
#include "core/maths.h"

// The address of a descriptor is its identity: InPairMove compares against these four, so a
// further pair move has to be added there before its params can be read. The thief's moves have an
// update because his params alone carry a root offset to work off.
const MOVE_DESCRIPTOR MoveDesc_StealPairVictim = {static_cast<uint32_t>(STEAL_PAIR_VICTIM_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                  nullptr, Mvs_DefaultAnimOver, Mvs_StealPairEnd};
const MOVE_DESCRIPTOR MoveDesc_StealPairThief = {static_cast<uint32_t>(STEAL_PAIR_THIEF_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                 Mvs_StealPairUpdate, Mvs_DefaultAnimOver, Mvs_StealPairEnd};
const MOVE_DESCRIPTOR MoveDesc_StealPairVictimB = {static_cast<uint32_t>(STEAL_PAIR_VICTIM_B_KIND) << MOVE_KIND_SHIFT,
                                                   nullptr, nullptr, Mvs_DefaultAnimOver, Mvs_StealPairEnd};
const MOVE_DESCRIPTOR MoveDesc_StealPairThiefB = {static_cast<uint32_t>(STEAL_PAIR_THIEF_B_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                  Mvs_StealPairUpdate, Mvs_DefaultAnimOver, Mvs_StealPairEnd};

namespace {

// One foot in centimetres, 30.48, since the tables give distances in feet.
constexpr float kFoot = 12.0f * 2.54f;
constexpr float kFoulChance = 0.12f;
constexpr int32_t kStealFoulKind = 4;
constexpr float kStripSpread = 0.1f;
constexpr int32_t kTakeRumble = 10;
constexpr int32_t kFacingTolerance = 5461;  // 30 degrees
constexpr float kLongTravel = 152.4f;
constexpr float kBlendTime = 0.2f;
// Seconds for the thief's root offset when the handler's clip has no token 82 to time it by.
constexpr float kOffsetDefault = 0.4f;
constexpr float kOffsetShortest = 0.1f;
constexpr int32_t kIsoKind = 0x30;
constexpr int32_t kStealRequest = 98;
constexpr uint32_t kTurboFlag = 0x4;

// Three inputs, then their three outputs. The input is thief minus handler height in cm, so a
// shorter thief gets the higher chance.
constexpr RESPONSE_CURVE kSizeCurve = {-60.96f, 0.0f, 30.48f, 0.5f, 0.1f, 0.05f};
constexpr RESPONSE_CURVE kLateGameCurve = {60.0f, 80.0f, 100.0f, 10.0f, 4.0f, 1.0f};
// Scales the steal value by the same height gap, from half for a thief 30.48 cm shorter to one and
// a half for one as much taller.
constexpr RESPONSE_RAMP kHeightRamp = {-30.48f, 30.48f, 0.5f, 1.5f};
constexpr RESPONSE_CURVE kDribbleMoveCurve = {65.0f, 75.0f, 99.0f, 0.0f, 0.4f, 0.9f};
// The thief's own hand for a pair steal on the move, by his steal rating: an average thief neither
// gains nor loses.
constexpr RESPONSE_CURVE kStealFactorCurve = {0.0f, 50.0f, 99.0f, 0.75f, 1.0f, 1.25f};
constexpr RESPONSE_CURVE kIsoHopCurve = {65.0f, 75.0f, 99.0f, 0.3f, 0.15f, 0.05f};
// One factor per difficulty level, 0 to 4; the level is clamped to that range before it is used as
// an index.
constexpr float kDifficultyFactor[5] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f};
static_assert(sizeof(kDifficultyFactor) / sizeof(kDifficultyFactor[0]) == 5);

// Stored entries: distance window (feet), direction and facing windows (degrees), the least
// steal value and the condition mask. Every entry's foul chance is 0.12; the sets come by name
// ("steal_pair_main_NN", "steal_pair_second_NN", each with an "_m" mirror) from the moves' clips.
struct STORED_ENTRY {
    int32_t distance[2];
    int32_t direction[2];
    int32_t facing[2];
    int32_t minValue;
    uint32_t mask;
};
constexpr STORED_ENTRY kMain[STEAL_PAIR_MAIN_ENTRIES] = {
    {0, 10, -50, 10, -45, 45, 75, 0x22},
    {0, 10, -50, 10, -100, -20, 75, 0x40},
    {0, 10, -50, 10, 20, 100, 75, 0x82},
    {0, 10, -10, 50, -45, 45, 75, 0x28},
    {0, 10, -10, 50, -100, -20, 75, 0x42},
    {0, 10, -10, 50, 20, 100, 75, 0x880},
    {0, 10, -110, -40, -45, 45, 75, 0x22},
    {0, 10, -110, -40, -100, -20, 50, 0x40},
    {0, 10, -110, -40, 20, 100, 75, 0x1082},
    {0, 10, 40, 110, -45, 45, 75, 0x20},
    {0, 10, 40, 110, -100, -20, 75, 0x4A},
    {0, 10, 40, 110, 20, 100, 75, 0x80},
    {0, 10, -180, -100, -45, 45, 75, 0x22},
    {0, 10, -180, -100, -100, -20, 75, 0x40},
    {0, 10, -180, -100, 20, 100, 75, 0x82},
    {0, 10, 100, 180, -45, 45, 50, 0x20},
    {0, 10, 100, 180, -100, -20, 75, 0x842},
    {0, 10, 100, 180, 20, 100, 75, 0x88},
    {6, 16, -50, 10, -45, 45, 75, 0x20},
    {6, 16, -50, 10, -100, -20, 75, 0x40},
    {6, 16, -50, 10, 20, 100, 75, 0x80},
    {6, 16, -10, 50, -45, 45, 75, 0x1020},
    {6, 16, -10, 50, -100, -20, 75, 0x40},
    {6, 16, -10, 50, 20, 100, 50, 0x80},
    {6, 16, -110, -40, -45, 45, 75, 0x28},
    {6, 16, -110, -40, -100, -20, 75, 0x40},
    {6, 16, -110, -40, 20, 100, 75, 0x80},
    {6, 16, 40, 110, -45, 45, 75, 0x820},
    {6, 16, 40, 110, -100, -20, 75, 0x40},
    {6, 16, 40, 110, 20, 100, 75, 0x80},
    {6, 16, -180, -100, -45, 45, 75, 0x20},
    {6, 16, -180, -100, -100, -20, 50, 0x48},
    {6, 16, -180, -100, 20, 100, 75, 0x80},
    {6, 16, 100, 180, -45, 45, 75, 0x20},
    {6, 16, 100, 180, -100, -20, 75, 0x1040},
    {6, 16, 100, 180, 20, 100, 75, 0x80},
    {12, 24, -50, 10, -45, 45, 75, 0x20},
    {12, 24, -50, 10, -100, -20, 75, 0x40},
    {12, 24, -50, 10, 20, 100, 75, 0x888},
    {12, 24, -10, 50, -45, 45, 50, 0x20},
    {12, 24, -10, 50, -100, -20, 75, 0x40},
    {12, 24, -10, 50, 20, 100, 75, 0x80},
    {12, 24, -110, -40, -45, 45, 75, 0x20},
    {12, 24, -110, -40, -100, -20, 75, 0x40},
    {12, 24, -110, -40, 20, 100, 75, 0x80},
    {12, 24, 40, 110, -45, 45, 75, 0x28},
    {12, 24, 40, 110, -100, -20, 75, 0x40},
    {12, 24, 40, 110, 20, 100, 50, 0x1080},
    {12, 24, -180, -100, -45, 45, 75, 0x20},
    {12, 24, -180, -100, -100, -20, 75, 0x840},
    {12, 24, -180, -100, 20, 100, 75, 0x80},
    {12, 24, 100, 180, -45, 45, 75, 0x20},
    {12, 24, 100, 180, -100, -20, 75, 0x48},
    {12, 24, 100, 180, 20, 100, 75, 0x80},
    {18, 30, -50, 10, -45, 45, 75, 0x20},
    {18, 30, -50, 10, -100, -20, 50, 0x40},
    {18, 30, -50, 10, 20, 100, 75, 0x80},
    {18, 30, -10, 50, -45, 45, 75, 0x20},
    {18, 30, -10, 50, -100, -20, 75, 0x40},
    {18, 30, -10, 50, 20, 100, 75, 0x88},
    {18, 30, -110, -40, -45, 45, 75, 0x1820},
    {18, 30, -110, -40, -100, -20, 75, 0x40},
};
static_assert(sizeof(kMain) / sizeof(kMain[0]) == STEAL_PAIR_MAIN_ENTRIES);
// The first ten on dribble moves, the last ten on the iso hop (with and without the turbo input).
constexpr STORED_ENTRY kSecond[STEAL_PAIR_SECOND_ENTRIES] = {
    {0, 10, -50, 10, -45, 45, 0, 0x20},
    {6, 16, -10, 50, -100, -20, 0, 0x40},
    {12, 24, -110, -40, 20, 100, 0, 0x80},
    {18, 30, 40, 110, -45, 45, 0, 0x20},
    {0, 10, -180, -100, -100, -20, 0, 0x40},
    {6, 16, 100, 180, 20, 100, 0, 0x80},
    {12, 24, -50, 10, -45, 45, 0, 0x20},
    {18, 30, -10, 50, -100, -20, 0, 0x40},
    {0, 10, -110, -40, 20, 100, 0, 0x80},
    {6, 16, 40, 110, -45, 45, 0, 0x20},
    {0, 10, -110, -40, -45, 45, 0, 0x640},
    {6, 16, 40, 110, -100, -20, 0, 0x620},
    {12, 24, -180, -100, 20, 100, 0, 0x640},
    {18, 30, 100, 180, -45, 45, 0, 0x620},
    {0, 10, -50, 10, -100, -20, 0, 0x640},
    {6, 16, -10, 50, 20, 100, 0, 0x520},
    {12, 24, -110, -40, -45, 45, 0, 0x540},
    {18, 30, 40, 110, -100, -20, 0, 0x520},
    {0, 10, -180, -100, 20, 100, 0, 0x540},
    {6, 16, 100, 180, -45, 45, 0, 0x520},
};
static_assert(sizeof(kSecond) / sizeof(kSecond[0]) == STEAL_PAIR_SECOND_ENTRIES);

// The working copies of the tables. They are writable because binding stores clip set pointers and
// measured times in them.
struct STEAL_PAIR_MODULE {
    STEAL_PAIR_ENTRY main[STEAL_PAIR_MAIN_ENTRIES];
    STEAL_PAIR_ENTRY second[STEAL_PAIR_SECOND_ENTRIES];
    bool initialised;
};
STEAL_PAIR_MODULE g_pairs;

// Resets each entry completely, clip sets included, so running it on a bound table would unbind
// it.
void Fill(STEAL_PAIR_ENTRY* out, const STORED_ENTRY* in, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const STORED_ENTRY& s = in[i];
        STEAL_PAIR_ENTRY& e = out[i];
        e = STEAL_PAIR_ENTRY{};
        e.distance[0] = static_cast<float>(s.distance[0]);
        e.distance[1] = static_cast<float>(s.distance[1]);
        e.direction[0] = s.direction[0];
        e.direction[1] = s.direction[1];
        e.facing[0] = s.facing[0];
        e.facing[1] = s.facing[1];
        e.foulChance = kFoulChance;
        e.minStealValue = static_cast<float>(s.minValue);
        e.mask = s.mask;
        // Minus infinity stands for no token 39, which makes Choose skip its test on that time.
        e.token39Time = -INFINITY;
    }
}

// Called by the public entry points that use the tables, so they need no set order of start-up.
// The flag keeps a later call from wiping bound clip sets.
void EnsureInit()
{
    if (g_pairs.initialised) return;
    g_pairs.initialised = true;
    Fill(g_pairs.main, kMain, STEAL_PAIR_MAIN_ENTRIES);
    Fill(g_pairs.second, kSecond, STEAL_PAIR_SECOND_ENTRIES);
}

// Wraps an angle of 65536 units a turn into -32768..32767, so that differences come out as the
// short way round: 0xC000 becomes -16384, a quarter turn back.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
inline int32_t Angle(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f)); }
// An exact half turn comes out as -180 and not 180, so it falls into the windows that begin at
// -180.
inline float Degrees(int32_t a) { return static_cast<float>(Signed16(a)) * 360.0f / 65536.0f; }

bool InDribbleMove(const COURT_ACTOR* a)
{
    const uint32_t k = Move_ActorKind(a);
    return k == 0x10 || k == 0x11 || k == 0x21;
}
bool Dribbling(COURT_ACTOR* a)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(a);
    return r != nullptr && (r->state == 6 || r->state == 7);
}
bool UserControlled(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex >= 0; }
// Accepts a null actor. This is the guard for reading the params as STEAL_PAIR_PARAMS, since
// another move may keep different data in the same bytes.
bool InPairMove(const COURT_ACTOR* a)
{
    const MOVE_DESCRIPTOR* d = a != nullptr && a->moveState != nullptr ? a->moveState->current : nullptr;
    return d == &MoveDesc_StealPairVictim || d == &MoveDesc_StealPairThief || d == &MoveDesc_StealPairVictimB ||
           d == &MoveDesc_StealPairThiefB;
}
// A view of the move's raw params, valid only while a pair move is current. The assert below keeps
// the struct from outgrowing them.
STEAL_PAIR_PARAMS* Params(COURT_ACTOR* a) { return reinterpret_cast<STEAL_PAIR_PARAMS*>(a->moveState->params); }
static_assert(sizeof(STEAL_PAIR_PARAMS) <= sizeof(MOVE_STATE::params));

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// An actor without a game record counts as an average 50.
int32_t Rating(COURT_ACTOR* a, int32_t (*get)(PLAYER_GAME_RECORD*))
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    return g != nullptr ? get(g) : 50;
}

// The dribble's ball is in the first hand (a two-handed dribble then takes the middle).
bool BallInFirstHand(COURT_ACTOR* a)
{
    const BALL_HAND_STATE* hand = PlayerMotionDribble_GetBallHand(a);
    return hand != nullptr && hand->handBone == 4;
}

const ANM_CLIP_SLOT* ShownSlot(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr && s->clip != nullptr ? s : nullptr;
}

// Seconds from the clip's time to its next token 36; false without one ahead.
bool TimeToToken36(const COURT_ACTOR* a, float* out)
{
    // No instance, slot or clip counts the same as no token ahead.
    const ANM_CLIP_SLOT* s = ShownSlot(a);
    if (s == nullptr) return false;
    for (const ANM_TOKEN* t = Anm_FirstClipToken(s->clip); t != nullptr; t = Anm_NextClipToken(t))
        if (t->type == 36 && t->time >= s->time) {
            *out = t->time - s->time;
            return true;
        }
    return false;
}

// A null clip and a missing token both give the fallback, so callers need not tell them apart.
float TokenTime(const ANM_CLIP* clip, int32_t type, float fallback)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : fallback;
}

// Mirroring a clip swaps the hands, so these two side bits trade places while the remaining bits,
// the right side included, stay as they are.
uint32_t MirrorMask(uint32_t m)
{
    const uint32_t left = m & STEAL_PAIR_SIDE_LEFT, middle = m & STEAL_PAIR_SIDE_MIDDLE;
    m &= ~(STEAL_PAIR_SIDE_LEFT | STEAL_PAIR_SIDE_MIDDLE);
    return m | (left != 0 ? STEAL_PAIR_SIDE_MIDDLE : 0u) | (middle != 0 ? STEAL_PAIR_SIDE_LEFT : 0u);
}

// The ball hand that the clip's last hand token at or before t names: 1, 2, or 0 for none or both.
int32_t ClipBallHand(const ANM_CLIP* clip, float t)
{
    int32_t hand = 0;
    const bool mirrored = (clip->flags & ANM_CLIP_MIRRORED) != 0;
    // Stops at the first token later than t, which relies on the clip's tokens being in time
    // order.
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr && k->time <= t; k = Anm_NextClipToken(k)) {
        // Mirroring exchanges the two hands: token A means hand 1 in a plain clip and hand 2 in a
        // mirrored one, and token B the reverse.
        if (k->type == ANM_TOKEN_FOOT_A || k->type == ANM_TOKEN_FOOT_B)
            hand = ((k->type == ANM_TOKEN_FOOT_A) != mirrored) ? 1 : 2;
        else if (k->type == ANM_TOKEN_FOOT_C)
            hand = 0;
    }
    return hand;
}


// The window tests of a start point: distance from the attacked basket and the direction from it
// to the basket in the attack frame.
bool InWindows(const STEAL_PAIR_ENTRY& e, bool mirrored, const VECTOR4& start, const VECTOR4& basket, int32_t attack,
               float scale)
{
    const float dx = basket.x - start.x, dz = basket.z - start.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // The windows grow with the actors' mean scale. At scale 1, a window of 6 to 16 feet is 182.88
    // to 487.68 cm, ends included.
    if (!(d >= e.distance[0] * kFoot * scale && d <= e.distance[1] * kFoot * scale)) return false;
    // A mirrored window is negated and its ends swapped, so that low stays below high: -50..10
    // becomes -10..50.
    const int32_t lo = mirrored ? -e.direction[1] : e.direction[0];
    const int32_t hi = mirrored ? -e.direction[0] : e.direction[1];
    // The half turn for a negative attack direction lets one set of windows serve both baskets.
    const float dir = Degrees(Math_Atan2ToAngle(dx, dz) + (attack < 0 ? 0x8000 : 0));
    return dir >= static_cast<float>(lo) && dir <= static_cast<float>(hi);
}

// The best candidate so far. A null entry means that nothing fitted; the cost then stays at
// FLT_MAX.
struct PAIR_CHOICE {
    const STEAL_PAIR_ENTRY* entry;
    int32_t mirrored;
    float startTime;
    float cost;
    int32_t heading;  // the handler's frame
};

// Tries each entry plain and mirrored, drops those that break a condition, and keeps the one the
// alignment solver rates cheapest. It starts nothing. An iso handler starts at the beginning of
// the clip and skips the lead, facing and window tests.
void Choose(const STEAL_PAIR_ENTRY* table, int32_t count, COURT_ACTOR* h, COURT_ACTOR* t, float value, PAIR_CHOICE* best)
{
    *best = PAIR_CHOICE{nullptr, 0, 0.0f, FLT_MAX, 0};
    if (table == nullptr || h == nullptr || t == nullptr || h->moveState == nullptr || h->motion == nullptr ||
        t->motion == nullptr)
        return;
    uint32_t bits = 0, required = 0;
    // Fetched once, ahead of the loop, so that one random size draw holds for the whole table.
    Mvs_GetStealPairBits(h, t, &bits, &required);
    const bool iso = Move_ActorKind(h) == static_cast<uint32_t>(kIsoKind);
    float lead = 0.0f;
    const bool hasLead = TimeToToken36(h, &lead);
    // The pair's clip is lined up on token 36 of the clip the handler is playing, so outside the
    // iso move that token has to lie far enough ahead.
    if (!iso && (!hasLead || lead < STEAL_PAIR_MIN_LEAD)) return;
    const bool dribbling = Dribbling(h);
    const float scale = 0.5f * (h->scale + t->scale);
    VECTOR4 at{}, basket{}, v{};
    Actor_GetPosition(h, &at);
    Actor_GetTargetBasketPosition(&basket, h);
    const int32_t attack = Actor_GetAttackDirection(h);
    const int32_t toBasket = Actor_GetAngleToPoint(h, &basket);
    const int32_t facing = Anm_GetActorFacing(h);
    const int32_t bodyOff = Signed16(Actor_GetBodyHeading(h) - toBasket);
    Motion_GetVelocity(&v, h);
    const int32_t moving = Math_Atan2ToAngle(v.x, v.z);
    for (int32_t i = 0; i < count; ++i) {
        const STEAL_PAIR_ENTRY& e = table[i];
        // Inclusive, so the zero minimum of the second table passes the steal value of 0 its
        // callers hand in.
        if (!(e.minStealValue <= value)) continue;
        for (int32_t k = 0; k < 2; ++k) {
            const SYNC_ANIM_SET* set = e.sets[k];
            if (set == nullptr || set->count < 2) continue;
            const uint32_t mask = k == 0 ? e.mask : MirrorMask(e.mask);
            // The bits hold the three sides and the conditions that are true now. An entry must
            // therefore name the required side and no other, and is dropped if it names a
            // condition that holds but is not required.
            if ((mask & bits) != required) continue;
            const ANM_CLIP* victim = Anm_ClipSetClip(set, 0);
            if (victim == nullptr) continue;
            float m = 0.0f;
            if (!iso) {
                // Starts the clip part way in, so that both tokens 36 fall together: with contact
                // at 0.9 s and a lead of 0.5 s it starts at 0.4 s. With a lead of 1.2 s it starts
                // at 0.
                m = e.contactTime - lead;
                if (m < 0.0f) m = 0.0f;
                // The thief's token 39 must also lie far enough after the start. Entries without
                // one hold minus infinity and pass.
                if (e.token39Time > 0.0f && e.token39Time - m < STEAL_PAIR_MIN_LEAD) continue;
            }
            const int32_t hand = ClipBallHand(victim, m);
            // The ball must be in the hand the clip shows at the moment it is joined. Hand 0 asks
            // for nothing.
            if ((hand == 1 && !Mvs_IsFlag1(h->moveState)) || (hand == 2 && !Mvs_IsFlag2(h->moveState))) continue;
            ANM_ROOT_SAMPLE travel{};
            Anm_GetClipRootDelta(victim, &travel, 0.0f, m);
            // The way the clip has travelled by time m, reversed. It leads from where the handler
            // is now back to where the clip would have begun, which is the point the windows
            // describe.
            const float bx = -travel.x * scale, bz = -travel.z * scale;
            const int32_t faceLo = k == 0 ? e.facing[0] : -e.facing[1];
            const int32_t faceHi = k == 0 ? e.facing[1] : -e.facing[0];
            int32_t newFacing = facing;
            if (!iso) {
                // The nearest heading inside the facing window, relative to the basket. With a
                // window of 20 to 100 degrees and a body at 0, this gives 20.
                const int32_t off = Math_ClampInt(bodyOff, Angle(static_cast<float>(faceLo)),
                                              Angle(static_cast<float>(faceHi)));
                const int32_t needed = toBasket + off;
                if (dribbling) {
                    // A dribbling handler may be turned to fit the window; any other keeps his
                    // facing and has to pass the tests below.
                    newFacing = needed;
                } else {
                    // Measures how far the facing lies outside the window. For -45 to 45 degrees,
                    // a facing of 60 is 15 out and passes, while 80 is 35 out and fails.
                    const int32_t own = Math_ClampInt(Signed16(facing - toBasket), Angle(static_cast<float>(faceLo)),
                                                  Angle(static_cast<float>(faceHi)));
                    if (Abs(Signed16(facing - (toBasket + own))) > kFacingTolerance) continue;
                    // Once the skipped part of the clip covers more than 152.4 cm, its direction
                    // must also agree with the handler's real movement, or he would visibly change
                    // course at the start.
                    if (std::hypot(travel.x, travel.z) * scale > kLongTravel &&
                        Abs(Signed16(Math_Atan2ToAngle(travel.x, travel.z) + facing - moving)) > kFacingTolerance)
                        continue;
                }
                VECTOR4 local = {bx, 0.0f, bz, 0.0f}, turned{};
                Math_RotateAboutY(&turned, &local, newFacing);
                const VECTOR4 start = {at.x + turned.x, 0.0f, at.z + turned.z, 1.0f};
                if (!InWindows(e, k != 0, start, basket, attack, scale)) continue;
            }
            SYNC_LEADER_FIXED r{};
            r.set = set;
            r.actors[0] = h;
            r.actors[1] = t;
            r.count = 2;
            r.leader = 0;
            // Takes off the turn the clip has made by time m, so that the handler has newFacing at
            // that moment and not at the clip's beginning.
            r.leaderHeading = Signed16(newFacing - Anm_GetClipRootAngle(victim, m));
            r.startTime = m;
            const float cost = SyncMove_SolveLeaderFixed(&r, 1.0f, SYNC_ALIGN_WINDOW);
            // Strictly cheaper, so on a tie the earlier entry stays, and the plain form before the
            // mirrored one.
            if (cost < best->cost) *best = PAIR_CHOICE{&e, k, m, cost, r.leaderHeading};
        }
    }
}

// Returns 0 before it has changed either actor when nothing fits or the best cost is over the
// limit; otherwise both moves are running on return.
int32_t StartPair(const STEAL_PAIR_ENTRY* table, int32_t count, COURT_ACTOR* h, COURT_ACTOR* t, float value,
                  const MOVE_DESCRIPTOR* victimMove, const MOVE_DESCRIPTOR* thiefMove)
{
    PAIR_CHOICE c{};
    Choose(table, count, h, t, value, &c);
    const float limit = Move_ActorKind(h) == static_cast<uint32_t>(kIsoKind) ? STEAL_PAIR_MAX_COST_ISO : STEAL_PAIR_MAX_COST;
    if (c.entry == nullptr || !(c.cost <= limit)) return 0;
    const SYNC_ANIM_SET* set = c.entry->sets[c.mirrored];
    // Both locks come off for the change of move and go back on as soon as both pair moves have
    // been started.
    Unlock(h);
    Unlock(t);
    Mvs_StartMoveWithParams(h, victimMove, nullptr);
    Mvs_StartMoveWithParams(t, thiefMove, nullptr);
    Lock(h);
    Lock(t);
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = h;
    play.actors[1] = t;
    play.count = 2;
    play.startTime = c.startTime;
    play.blendTime = kBlendTime;
    play.speed = 1.0f;
    // The mean of both actors' scales, the same figure Choose used for its travel and window
    // tests.
    play.scale = 0.5f * (h->scale + t->scale);
    play.heading = c.heading;
    SyncAnim_StartSet(&play);
    for (COURT_ACTOR* a : {h, t})
        if (a->contact != nullptr) a->contact->flags |= CONTACT_FLAG_ANCHORED;
    EVT_StealAttempt(1, 0, t);
    // Written only after the moves have started, because the params belong to the current move.
    // The handler's root window stays empty; the thief's carries the offsets read back from the
    // play request.
    STEAL_PAIR_PARAMS* hp = Params(h);
    STEAL_PAIR_PARAMS* tp = Params(t);
    *hp = STEAL_PAIR_PARAMS{t, c.entry->foulChance, MOVE_ROOT_WINDOW{}};
    // Token 82 is a time in the clip, so the part skipped by the start time comes off: a token at
    // 0.9 s and a start at 0.3 s leave 0.6 s.
    float duration = TokenTime(Anm_ClipSetClip(set, 0), 82, -1.0f);
    duration = duration >= 0.0f ? duration - c.startTime : kOffsetDefault;
    // Also catches a token that lies before the start time, where the difference is negative.
    if (duration < kOffsetShortest) duration = kOffsetShortest;
    *tp = STEAL_PAIR_PARAMS{h, c.entry->foulChance,
                            MOVE_ROOT_WINDOW{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f, duration}};
    // Marks the thief alone; Mvs_StealPairEnd resets the word when his move ends.
    if (STEAL_EXPOSURE* e = t->moveState->stealExposure) e->stealWords[1] = 1;  // busy
    return 1;
}

// The handler of the game ball (a player), or null.
COURT_ACTOR* Handler(COURT_ACTOR* thief)
{
    // Null as well when the thief himself has the ball, or when either of the two lacks a
    // moveState.
    COURT_ACTOR* h = Ball_GetHolderPlayer();
    if (h == nullptr || h == thief || h->moveState == nullptr || thief == nullptr || thief->moveState == nullptr) return nullptr;
    return h;
}

// The partner and the foul chance this actor's pair move stored, when it runs one.
COURT_ACTOR* StoredPartner(COURT_ACTOR* a, float* foulChance)
{
    // Outside a pair move the answer is null and foulChance keeps the caller's value, which is why
    // callers set it to 0 first.
    if (!InPairMove(a)) return nullptr;
    const STEAL_PAIR_PARAMS* p = Params(a);
    if (foulChance != nullptr) *foulChance = p->foulChance;
    return p->partner;
}

// The foul draw of a steal that lands; 1 when the foul by the thief was called.
bool DrawFoul(COURT_ACTOR* thief, COURT_ACTOR* victim, float chance)
{
    // A foul slider at 0 turns these fouls off before any chance is rolled.
    if (!(Game_GetFoulSlider() > 0.0f) || thief == nullptr) return false;
    if (!Game_RollChance(thief, kStealFoulKind, chance)) return false;
    EVT_ShootingFoul(thief, victim, 1);
    return true;
}

// Lets the handlers act only if this actor still has the ball when they are called.
BALL_RECORD* HeldGameBall(const COURT_ACTOR* a)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    return ball != nullptr && ball->holder == a ? ball : nullptr;
}

}  // namespace

// Gives out the live table, so the caller sees later bindings and can write to the entries. The
// count is optional.
STEAL_PAIR_ENTRY* Mvs_GetStealPairTable(int32_t second, int32_t* count)
{
    EnsureInit();
    if (count != nullptr) *count = second ? STEAL_PAIR_SECOND_ENTRIES : STEAL_PAIR_MAIN_ENTRIES;
    return second ? g_pairs.second : g_pairs.main;
}

// Sets the defaults first, so an entry whose clip set is missing keeps no times from an earlier
// binding. The figures come from the plain set and serve the mirrored one too.
void Mvs_MeasureStealPairEntry(STEAL_PAIR_ENTRY* e)
{
    if (e == nullptr) return;
    e->contactTime = 0.0f;
    e->travelX = e->travelZ = 0.0f;
    e->token39Time = -INFINITY;
    const SYNC_ANIM_SET* set = e->sets[0];
    if (set == nullptr || set->count < 2) return;
    const ANM_CLIP* victim = Anm_ClipSetClip(set, 0);
    // Entries with this bit are dropped for handlers outside the iso move, and iso pairs start at
    // time 0, so their contact time stays 0.
    if ((e->mask & STEAL_PAIR_NOT_ISO) == 0) e->contactTime = TokenTime(victim, 36, 0.0f);
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(victim, &d, 0.0f, e->contactTime);
    e->travelX = d.x;
    e->travelZ = d.z;
    // Read from the thief's clip, the second of the set, whereas token 36 comes from the
    // handler's.
    e->token39Time = TokenTime(Anm_ClipSetClip(set, 1), 39, -INFINITY);
}

// Returns how many clip sets were found. A set that is not found is stored as null over the old
// pointer, and Choose passes over it.
int32_t Mvs_BindStealPairSets(NAME_HASH package)
{
    EnsureInit();
    int32_t bound = 0;
    char name[40];
    for (int32_t second = 0; second < 2; ++second) {
        int32_t n = 0;
        STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(second, &n);
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t k = 0; k < 2; ++k) {
                // Numbers start at 1 with two digits, so the first main entry asks for
                // steal_pair_main_01 and steal_pair_main_01_m.
                std::snprintf(name, sizeof(name), "steal_pair_%s_%02d%s", second ? "second" : "main", i + 1, k ? "_m" : "");
                table[i].sets[k] = Anm_FindClipSet(package, Hash_Narrow(name));
                bound += table[i].sets[k] != nullptr;
            }
            // After the inner loop, because measuring reads the plain set that was bound there.
            Mvs_MeasureStealPairEntry(&table[i]);
        }
    }
    return bound;
}

// Every game binds afresh: the clip sets of the last game's archives may be gone.
void Mvs_StealPairInit()
{
    EnsureInit();
    Mvs_BindStealPairSets(0);
    Mvs_TwoPStealInit();
}

// A score from 0 to 100 that is held against each entry's minimum. Ratings of 80 and 60 give 56 +
// 18 = 74; a thief 30.48 cm taller gets 111, cut to 100, and one as much shorter gets 37, below
// the least minimum in the main table.
float Mvs_GetStealValue(COURT_ACTOR* thief, COURT_ACTOR* handler)
{
    if (thief == nullptr || handler == nullptr) return 0.0f;
    const float base = 0.7f * static_cast<float>(Rating(thief, AI_GetRating11)) + 0.3f * static_cast<float>(Rating(thief, AI_GetRating34));
    const float ramp = AI_EvalRamp(&kHeightRamp, Actor_GetHeightCm(thief) - Actor_GetHeightCm(handler));
    const float v = base * ramp;
    return v > 0.0f ? (v < 100.0f ? v : 100.0f) : 0.0f;
}

float Mvs_GetStealPairSizeChance(COURT_ACTOR* thief, COURT_ACTOR* handler)
{
    // Whole centimetres, cut toward zero, so a gap of less than 1 cm either way counts as equal
    // height.
    const float gap = std::trunc(Actor_GetHeightCm(thief) - Actor_GetHeightCm(handler));
    float p = AI_EvalCurve(&kSizeCurve, gap);
    const GAME_STATE* g = Game_GetState();
    if (g != nullptr && g->period >= 4 && g->gameClock.time < 120.0f && g->offence != nullptr) {
        const int32_t lead = Game_GetScoreMargin(g->offence);
        // Applies late in the game while the offence leads by 1 to 10. At equal heights the chance
        // of 0.1 becomes 0.4 for a handler rated 80, and 1.0 for one rated 60.
        if (lead >= 1 && lead <= 10) p *= AI_EvalCurve(&kLateGameCurve, static_cast<float>(Rating(handler, AI_GetRating11)));
    }
    return Math_Clamp01OrZero(p);
}

// Builds the two words for the mask test in Choose: what is true now, and which of it an entry has
// to name. The size draw uses a random number, so a second call for the same pair can answer
// differently.
void Mvs_GetStealPairBits(COURT_ACTOR* h, COURT_ACTOR* t, uint32_t* bits, uint32_t* required)
{
    uint32_t b = STEAL_PAIR_SIDE_LEFT | STEAL_PAIR_SIDE_MIDDLE | STEAL_PAIR_SIDE_RIGHT, r = 0;
    int32_t contested = 0;
    if (!Dunk_CanAttempt(h, &contested)) b |= STEAL_PAIR_NO_DUNK;
    const uint32_t kind = Move_ActorKind(h);
    if (kind != 0x10) b |= STEAL_PAIR_NOT_KIND_10;
    if (kind != 0x11) b |= STEAL_PAIR_NOT_KIND_11;
    if (kind != 0x21) b |= STEAL_PAIR_NOT_KIND_21;
    if (Dribbling(h)) {
        const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
        switch (q != nullptr ? q->rowWord : 0) {
        case 1: r |= STEAL_PAIR_SIDE_LEFT; break;
        case 2: r |= STEAL_PAIR_SIDE_RIGHT; break;
        // The one row whose side depends on which hand has the ball.
        case 3: r |= BallInFirstHand(h) ? STEAL_PAIR_SIDE_MIDDLE : STEAL_PAIR_SIDE_LEFT; break;
        default: r |= STEAL_PAIR_SIDE_MIDDLE; break;
        }
    } else {
        r |= STEAL_PAIR_SIDE_MIDDLE;
    }
    if (kind != static_cast<uint32_t>(kIsoKind)) {
        b |= STEAL_PAIR_NOT_ISO;
    } else {
        // Goes into both words, so an iso entry must name the present state of the turbo input.
        // The other state is in neither word and cannot rule an entry out.
        const uint32_t iso = h->control != nullptr && (h->control->stateBits & kTurboFlag) != 0 ? STEAL_PAIR_ISO_FLAG4 : STEAL_PAIR_ISO_PLAIN;
        b |= iso;
        r |= iso;
    }
    // A draw that succeeds rules entries out: those naming this bit are unavailable for this
    // choice.
    if (Rand_Chance(Mvs_GetStealPairSizeChance(t, h))) b |= STEAL_PAIR_SIZE_DRAW;
    if (std::fabs(Actor_GetHeightCm(t) - Actor_GetHeightCm(h)) > STEAL_PAIR_HEIGHT_GAP) b |= STEAL_PAIR_HEIGHTS_DIFFER;
    if (bits != nullptr) *bits = b;
    if (required != nullptr) *required = r;
}

// The same selection and cost limits as StartPair, but nothing is started. On failure the outputs
// are reset to null and zero; each of them may be null.
int32_t Mvs_ChooseStealPair(const STEAL_PAIR_ENTRY* table, int32_t count, COURT_ACTOR* handler, COURT_ACTOR* thief,
                            float stealValue, const STEAL_PAIR_ENTRY** entry, int32_t* mirrored, float* startTime)
{
    EnsureInit();
    PAIR_CHOICE c{};
    Choose(table, count, handler, thief, stealValue, &c);
    const float limit = Move_ActorKind(handler) == static_cast<uint32_t>(kIsoKind) ? STEAL_PAIR_MAX_COST_ISO : STEAL_PAIR_MAX_COST;
    const bool ok = c.entry != nullptr && c.cost <= limit;
    if (entry != nullptr) *entry = ok ? c.entry : nullptr;
    if (mirrored != nullptr) *mirrored = ok ? c.mirrored : 0;
    if (startTime != nullptr) *startTime = ok ? c.startTime : 0.0f;
    return ok ? 1 : 0;
}

int32_t Mvs_TryStealPair(COURT_ACTOR* thief)
{
    EnsureInit();
    COURT_ACTOR* h = Handler(thief);
    if (h == nullptr) return 0;
    const bool user = UserControlled(thief);
    // A user's thief needs both the steal request and the turbo input, while one without a
    // controller goes straight on to the tests below.
    if (user && (thief->control->requestedMove != kStealRequest || (thief->control->stateBits & kTurboFlag) == 0)) return 0;
    if (!InDribbleMove(h) || Mvs_GetRecentMark(h->moveState) != 0) return 0;
    // The handler must be fast or dribbling; either one is enough.
    if (!(Motion_GetSpeed(h) >= STEAL_PAIR_FAST) && !Dribbling(h)) return 0;
    float p = Mvs_GetReachStealChance(h, thief) * AI_EvalCurve(&kStealFactorCurve, static_cast<float>(Rating(thief, AI_GetRating12)));
    // With a reach chance of 0.4 and a rating of 99, the product is 0.4 x 1.25 = 0.5, and a user's
    // thief gets 1.0. The clamp below holds larger results at 1.
    if (user) p *= 2.0f;
    if (!Rand_Chance(Math_Clamp01OrZero(p))) return 0;
    return StartPair(g_pairs.main, STEAL_PAIR_MAIN_ENTRIES, h, thief, Mvs_GetStealValue(thief, h), &MoveDesc_StealPairVictim,
                     &MoveDesc_StealPairThief);
}

int32_t Mvs_TryStealPairOnDribbleMove(COURT_ACTOR* thief)
{
    EnsureInit();
    COURT_ACTOR* h = Handler(thief);
    if (h == nullptr || !InDribbleMove(h)) return 0;
    // The curve gives 0 at a rating of 65, 0.4 at 75 and 0.9 at 99.
    if (!Rand_Chance(AI_EvalCurve(&kDribbleMoveCurve, static_cast<float>(Rating(thief, AI_GetRating12))))) return 0;
    return StartPair(g_pairs.second, STEAL_PAIR_SECOND_ENTRIES, h, thief, 0.0f, &MoveDesc_StealPairVictimB,
                     &MoveDesc_StealPairThiefB);
}

int32_t Mvs_TryStealPairOnIsoHop(COURT_ACTOR* thief)
{
    EnsureInit();
    COURT_ACTOR* h = Handler(thief);
    if (h == nullptr || Move_ActorKind(h) != static_cast<uint32_t>(kIsoKind)) return 0;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    int32_t level = s != nullptr ? s->difficulty : 0;
    level = level < 0 ? 0 : (level > 4 ? 4 : level);  // settings and online leagues may hand any level
    // Here the handler's rating decides, and a better one lowers the chance. At 75 on level 4 it
    // is 0.15 x 1.4 = 0.21.
    const float p = AI_EvalCurve(&kIsoHopCurve, static_cast<float>(Rating(h, AI_GetRating06))) * kDifficultyFactor[level];
    if (!Rand_Chance(Math_Clamp01OrZero(p))) return 0;
    // Shares the second table with the dribble move call; the mask test in Choose keeps the
    // entries for the two situations apart.
    return StartPair(g_pairs.second, STEAL_PAIR_SECOND_ENTRIES, h, thief, 0.0f, &MoveDesc_StealPairVictimB,
                     &MoveDesc_StealPairThiefB);
}

// Null unless a pair move is current. The pointer leads into the move's own params, so it should
// not be kept beyond that move.
const STEAL_PAIR_PARAMS* Mvs_GetStealPairParams(const COURT_ACTOR* actor)
{
    return InPairMove(actor) ? Params(const_cast<COURT_ACTOR*>(actor)) : nullptr;
}

void Mvs_StealPairUpdate(COURT_ACTOR* actor)
{
    if (!InPairMove(actor)) return;
    STEAL_PAIR_PARAMS* p = Params(actor);
    // An empty window has nothing to step, and the root stays where the clip puts it.
    if (p->offset.to > 0.0f) Mvs_StepRootOffsetByTime(actor, &p->offset);
}

// Runs separately for each of the two actors, so it touches this actor's state and leaves the
// partner alone.
void Mvs_StealPairEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    // The mark has to go, because Mvs_TryStealPair refuses a handler who still carries one.
    if (actor->moveState != nullptr && Mvs_GetRecentMark(actor->moveState) != 0) Mvs_ClearRecentMark(actor);
    if (actor->moveState != nullptr && actor->moveState->stealExposure != nullptr)
        actor->moveState->stealExposure->stealWords[1] = 0;
    Mvs_DefaultEndMove(actor, incoming);
}

// The strip knocks the ball loose off the handler's hands. It goes loose, not up as a shot: a
// strip never scores and never counts as a shot attempt.
void Mvs_StealPairStrip(COURT_ACTOR* actor)
{
    // Called on the handler. The foul is drawn before the ball is looked at, so it can be called
    // even if he no longer has it, and a called foul does not stop the ball from coming loose.
    float chance = 0.0f;
    COURT_ACTOR* thief = StoredPartner(actor, &chance);
    if (thief != nullptr) DrawFoul(thief, actor, chance);
    BALL_RECORD* ball = HeldGameBall(actor);
    if (ball == nullptr) return;
    Game_OnBallTouched(actor);
    Mvs_KnockBallLoose(actor);
    EVT_BallReleased(ball, actor, kStripSpread, 1.0f, thief, 0);
}

// Like the strip, but the ball is simply let go as loose, with no knock and no release event.
void Mvs_StealPairRelease(COURT_ACTOR* actor)
{
    float chance = 0.0f;
    COURT_ACTOR* thief = StoredPartner(actor, &chance);
    if (thief != nullptr) DrawFoul(thief, actor, chance);
    BALL_RECORD* ball = HeldGameBall(actor);
    if (ball == nullptr) return;
    Game_OnBallTouched(actor);
    Ball_Release(ball, BALL_STATE_LOOSE);
}

void Mvs_StealPairTake(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (actor == nullptr || ball == nullptr) return;
    // Remembered before the release, so the former holder can still get his rumble afterwards.
    COURT_ACTOR* old = ball->holder;
    if (old == actor) return;
    if (Ball_GetState(ball) == BALL_STATE_HELD && old != nullptr) {
        // A holder in a pair move loses the ball through Mvs_StealPairRelease, so that the foul
        // draw takes place; any other holder just lets go.
        if (InPairMove(old))
            Mvs_StealPairRelease(old);
        else
            Ball_Release(ball, BALL_STATE_LOOSE);
    }
    // Attaches only a ball that is free by now, so it cannot end up with two holders.
    if (ball->holder != nullptr) return;  // someone else's hands
    Ball_AttachToPlayer(ball, actor);
    Rumble_PlayPreset(actor, kTakeRumble);
    if (old != nullptr) Rumble_PlayPreset(old, kTakeRumble);
    Game_OnBallTouched(actor);
    ball->lastHolder = actor;
}

// The reaction goes to the stored partner and not to the actor passed in; outside a pair move
// nothing happens.
void Mvs_StealPairNotify(COURT_ACTOR* actor)
{
    COURT_ACTOR* thief = StoredPartner(actor, nullptr);
    if (thief == nullptr) return;
    Expr_OnMoveReaction(thief);
}

// Takes the ball only when nobody holds it, and only for an actor of the player kind. Unlike
// Mvs_StealPairTake, it never makes a holder let go.
void Mvs_TakeLooseBall(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER || ball == nullptr || ball->holder != nullptr) return;
    Ball_AttachToPlayer(ball, actor);
}
