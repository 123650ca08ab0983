/*
 * Runs two-player contact moves as a graph of paired clip sets: the first actor is on offence, the
 * second defends him, and each has a slot holding their shared set, node and entry.
 * ContactGraph_BindSets must find the clip sets before a pair can start. ContactGraph_TryStart
 * then places the pair, ContactGraph_Update steps each actor, and ContactGraph_AnimOver picks what
 * follows a finished clip. The first actor drives the transitions and the second keeps the meter
 * that can end the pair. Choices are costed by PlaceAndCost and played by Apply. Angles are
 * 16-bit, 65536 to a turn.
 */
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/catchmove.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/runintussle.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/speedfactor.h"
#include "core/maths.h"

namespace {

constexpr int32_t kWindowMargin = 1092;  // 6 degrees kept inside a node's windows when turning
constexpr int32_t kStickCone = 10923;    // 60 degrees
// 30 degrees. ContactGraph_TurnPair multiplies a rate by the frame time, so at 1/60 s this allows
// 91 units a frame.
constexpr int32_t kBallTurnRate = 5461;  // per second
constexpr int32_t kStickTurnRate = 8192;
constexpr int32_t kSecondTurnRate = 10923;
constexpr float kTransitionWait = 0.4f;  // s between speed transitions
constexpr float kMeterFall = 15.0f;      // a second, outside the pushing bands
// Takes the place of CONTACT_COST_LIMIT for band options while the first actor is in a catch.
constexpr float kKeepCostLimit = 200.0f;
// Added to the cost of an event option that travels where the stick points, so at 120 it counts as
// 70 and beats a ball-facing one at 90.
constexpr float kEventBonus = -50.0f;
constexpr float kPlayBlend = 0.2f;
constexpr float kPlaceBlend = 0.3f;
// Seconds at clip speed 1 over which the actors slide onto their places in a new set; Apply
// divides it by the clip speed.
constexpr float kAlignWindow = 0.5f;
constexpr int32_t kTokenCatch = 19;
constexpr int32_t kTokenCatchLate = 39;
constexpr uint32_t kBusyBit = 0x1;

// Wraps an angle into -32768 to 32767, so 40000 becomes -25536. Sums and differences of headings
// need this before they are compared, as they can leave the 16-bit range.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t HeadingOf(float x, float z) { return Math_Atan2ToAngle(x, z); }
// Both ends are inside. Only v is wrapped, so a window must run upward from w[0] to w[1]; one
// meant to cross the half turn would match nothing.
bool InWindow(int32_t v, const int32_t w[2]) { return Signed16(v) >= w[0] && Signed16(v) <= w[1]; }

// ---- Placeholder authoring: the node and option counts of each set, over clip sets bound by name ----

constexpr int32_t Deg(int32_t d) { return d * 65536 / 360; }

// Option slots of a node: start, three bands, two links, then one for each event 0 to 4.
#define CG_OPTIONS(name, set)                                                                            \
    CONTACT_OPTION name##_opt[11] = {                                                                    \
        {set "_start", nullptr, 0, 0, 0, 0},   {set "_slow", nullptr, 0, 0, 0, 0},                       \
        {set "_mid", nullptr, 0, 0, 0, 0},     {set "_fast", nullptr, 0, 0, 0, 0},                       \
        {set "_link_a", nullptr, 0, 0, 0, 0},  {set "_link_b", nullptr, 0, 0, 0, 0},                     \
        {set "_event_0", nullptr, 0, 0, 0, 0}, {set "_event_1", nullptr, 0, 0, 0, 0},                    \
        {set "_event_2", nullptr, 0, 0, 0, 0}, {set "_event_3", nullptr, 0, 0, 0, 0},                    \
        {set "_event_4", nullptr, 0, 0, 0, 0}}
#define CG_START(p) {CONTACT_ENTRY_START, 0, 0, -1, 0, 0, 0, 0, 0, &p##_opt[0], 1, nullptr, 0}
// Every node's three bands overlap so a speed inside one keeps it.
#define CG_BANDS(kind, p)                                                    \
    {kind, 0.0f, 0.4f, -1, 0, 0, 0, 0, 0, &p##_opt[1], 1, nullptr, 0},       \
        {kind, 0.3f, 0.9f, -1, 0, 0, 0, 0, 0, &p##_opt[2], 1, nullptr, 0},   \
        {kind, 0.8f, 1.0f, -1, 0, 0, 0, 0, 0, &p##_opt[3], 1, nullptr, 0}
// k is 0 or 1 and picks option slot 4 or 5; target is the id of the node the link leads to.
#define CG_LINK(p, k, target) {CONTACT_ENTRY_LINK, 0, 0, -1, 0, 0, 0, target, 0, &p##_opt[4 + k], 1, nullptr, 0}
// The event id also picks the option, slot 6 + id, so ids above 4 would run past the eleven slots.
#define CG_EVENT(p, id, oneShot, target) \
    {CONTACT_ENTRY_EVENT, 0, 0, id, oneShot, 1, 0, target, 0, &p##_opt[6 + id], 1, nullptr, 0}

// Entries and nodes hold pointers into sibling arrays of the same object, so it has to stay where
// it was built: a copy would still point at the source's options.
struct AUTHORED {
    // Off-ball bump: two mirrored nodes, the defender to the left or the right of the ball line;
    // event 0 breaks the pair off.
    CG_OPTIONS(bump0, "cg_bump_0");
    CG_OPTIONS(bump1, "cg_bump_1");
    // The link of each node leads to the other one, while event 0 names its own node. The array
    // lengths are repeated as entry counts in the node table below and must be changed together.
    CONTACT_ENTRY bump0_e[6] = {CG_START(bump0), CG_BANDS(CONTACT_ENTRY_PUSH, bump0), CG_LINK(bump0, 0, 1),
                                CG_EVENT(bump0, 0, 1, 0)};
    CONTACT_ENTRY bump1_e[6] = {CG_START(bump1), CG_BANDS(CONTACT_ENTRY_PUSH, bump1), CG_LINK(bump1, 0, 0),
                                CG_EVENT(bump1, 0, 1, 1)};
    // The first window bounds the partner's direction less the ball's, the second the same
    // direction less the basket's. The nodes share -10 to 10 degrees of the first window, so a
    // pair near the ball line stays on the node it has and doesn't flip back and forth.
    CONTACT_NODE bump_n[2] = {
        {0, {Deg(-170), Deg(10)}, {Deg(-45), Deg(45)}, nullptr, 0, nullptr, 0, bump0_e, 6},
        {1, {Deg(-10), Deg(170)}, {Deg(-45), Deg(45)}, nullptr, 0, nullptr, 0, bump1_e, 6},
    };
    // Off-ball hold: left, middle and right, each linked to its neighbours; events 0 and 1 break
    // it off, event 2 turns it into the cut contact's middle node.
    CG_OPTIONS(hold0, "cg_hold_0");
    CG_OPTIONS(hold1, "cg_hold_1");
    CG_OPTIONS(hold2, "cg_hold_2");
#define CG_HOLD_ENTRIES(n, left, right)                                                                \
    {CG_START(hold##n), CG_BANDS(CONTACT_ENTRY_PUSH, hold##n), CG_LINK(hold##n, 0, left), CG_LINK(hold##n, 1, right), \
     CG_EVENT(hold##n, 0, 1, n), CG_EVENT(hold##n, 1, 1, n), CG_EVENT(hold##n, 2, 0, 2)}
    // The end nodes name themselves where they have no neighbour. That link is never picked,
    // because ContactGraph_TryTransition looks for links only after a different node was chosen.
    CONTACT_ENTRY hold0_e[9] = CG_HOLD_ENTRIES(0, 0, 1);
    CONTACT_ENTRY hold1_e[9] = CG_HOLD_ENTRIES(1, 0, 2);
    CONTACT_ENTRY hold2_e[9] = CG_HOLD_ENTRIES(2, 1, 2);
#undef CG_HOLD_ENTRIES
    // Deg(180) is 32768, one more than a wrapped angle can reach, so node 2's window runs up to
    // 32767, and a partner exactly behind wraps to -32768 and falls to node 0.
    CONTACT_NODE hold_n[3] = {
        {0, {Deg(-180), Deg(-50)}, {Deg(-45), Deg(45)}, nullptr, 0, nullptr, 0, hold0_e, 9},
        {1, {Deg(-70), Deg(70)}, {Deg(-45), Deg(45)}, nullptr, 0, nullptr, 0, hold1_e, 9},
        {2, {Deg(50), Deg(180)}, {Deg(-45), Deg(45)}, nullptr, 0, nullptr, 0, hold2_e, 9},
    };
    // Cut contact: five nodes around the cutter; walking bands, links to the neighbours, the
    // foul follow-up on event 2, and events 0, 1 (the defender's side pushes) and 3, 4 (the
    // cutter's) moving the pair a node over.
    CG_OPTIONS(cut0, "cg_cut_0");
    CG_OPTIONS(cut1, "cg_cut_1");
    CG_OPTIONS(cut2, "cg_cut_2");
    CG_OPTIONS(cut3, "cg_cut_3");
    CG_OPTIONS(cut4, "cg_cut_4");
    // With the variant set in the follow-up entries, ContactGraph_TryEvent plays the first set of
    // a pair and ContactGraph_FollowUp the second. 0.5 is the clip time at which a requested
    // follow-up is taken.
    CONTACT_OPTION_PAIR cut_pairs[5] = {
        {{"cg_cut_0_foul_a", nullptr, 0, 0, 0, 0}, {"cg_cut_0_foul_b", nullptr, 0, 0, 0, 0}, 0.5f, 0},
        {{"cg_cut_1_foul_a", nullptr, 0, 0, 0, 0}, {"cg_cut_1_foul_b", nullptr, 0, 0, 0, 0}, 0.5f, 0},
        {{"cg_cut_2_foul_a", nullptr, 0, 0, 0, 0}, {"cg_cut_2_foul_b", nullptr, 0, 0, 0, 0}, 0.5f, 0},
        {{"cg_cut_3_foul_a", nullptr, 0, 0, 0, 0}, {"cg_cut_3_foul_b", nullptr, 0, 0, 0, 0}, 0.5f, 0},
        {{"cg_cut_4_foul_a", nullptr, 0, 0, 0, 0}, {"cg_cut_4_foul_b", nullptr, 0, 0, 0, 0}, 0.5f, 0},
    };
#define CG_CUT_NODE_ENTRIES(n, left, right)                                                                   \
    {CG_START(cut##n),                                                                                         \
     {CONTACT_ENTRY_SPEED, 0.0f, 0.4f, -1, 0, 0, 0, 0, 0, &cut##n##_opt[1], 1, nullptr, 0},                   \
     {CONTACT_ENTRY_SPEED, 0.3f, 1.0f, -1, 0, 0, 0, 0, 0, &cut##n##_opt[2], 1, nullptr, 0},                   \
     CG_LINK(cut##n, 0, left),                                                                                 \
     CG_LINK(cut##n, 1, right),                                                                                \
     {CONTACT_ENTRY_FOLLOW_UP, 0, 0, 2, 1, 1, 1, n, 0, nullptr, 0, &cut_pairs[n], 1},                          \
     CG_EVENT(cut##n, 0, 0, left),                                                                             \
     CG_EVENT(cut##n, 1, 0, right),                                                                            \
     CG_EVENT(cut##n, 3, 0, left),                                                                             \
     CG_EVENT(cut##n, 4, 0, right)}
    // The ten entries are start, two speed bands, two links, the follow-up and four events. Node 0
    // has no left neighbour, so its events 0 and 3 end on node 0 again.
    CONTACT_ENTRY cut0_e[10] = CG_CUT_NODE_ENTRIES(0, 0, 1);
    CONTACT_ENTRY cut1_e[10] = CG_CUT_NODE_ENTRIES(1, 0, 2);
    CONTACT_ENTRY cut2_e[10] = CG_CUT_NODE_ENTRIES(2, 1, 3);
    CONTACT_ENTRY cut3_e[10] = CG_CUT_NODE_ENTRIES(3, 2, 4);
    CONTACT_ENTRY cut4_e[10] = CG_CUT_NODE_ENTRIES(4, 3, 4);
#undef CG_CUT_NODE_ENTRIES
#define CG_CUT_NODES                                                                             \
    {0, {Deg(-180), Deg(-100)}, {Deg(-30), Deg(30)}, nullptr, 0, nullptr, 0, cut0_e, 10},         \
        {1, {Deg(-120), Deg(-30)}, {Deg(-30), Deg(30)}, nullptr, 0, nullptr, 0, cut1_e, 10},      \
        {2, {Deg(-50), Deg(50)}, {Deg(-30), Deg(30)}, nullptr, 0, nullptr, 0, cut2_e, 10},        \
        {3, {Deg(30), Deg(120)}, {Deg(-30), Deg(30)}, nullptr, 0, nullptr, 0, cut3_e, 10},        \
        {4, {Deg(100), Deg(180)}, {Deg(-30), Deg(30)}, nullptr, 0, nullptr, 0, cut4_e, 10}
    // Both cut sets walk the same five nodes; they differ in who leads the placement.
    CONTACT_NODE cut_n[5] = {CG_CUT_NODES};
    // Both cut sets point at the same entry arrays, so a change to an entry or a bound clip set
    // shows in both; only the nodes themselves are separate.
    CONTACT_NODE cutDefence_n[5] = {CG_CUT_NODES};
#undef CG_CUT_NODES
    // The order must follow the CONTACT_SET_ constants that index this array. The first number is
    // the start mode: 1 keeps the first actor's place when the pair starts and turns the pair
    // about him, 0 does both with the second. The last window is the first actor's distance to the
    // basket, and the number after it is the meter limit.
    CONTACT_SET sets[CONTACT_SET_COUNT] = {
        {1, {Deg(-70), Deg(70)}, {426.72f, 914.4f}, 60.0f, bump_n, 2},
        {1, {Deg(-70), Deg(70)}, {457.2f, 914.4f}, 100.0f, hold_n, 3},
        {0, {Deg(-70), Deg(70)}, {152.4f, 609.6f}, 60.0f, cut_n, 5},
        {1, {Deg(-70), Deg(70)}, {152.4f, 609.6f}, 60.0f, cutDefence_n, 5},
    };
};
#undef CG_START
#undef CG_BANDS
#undef CG_LINK
#undef CG_EVENT
#undef CG_OPTIONS

struct CONTACT_GRAPH_STATE {
    AUTHORED data;
    CONTACT_SLOT slots[CONTACT_SLOTS];
};

CONTACT_GRAPH_STATE g_contact;

// A choice of the clip set to play next and how.
struct CHOICE {
    CONTACT_OPTION* option;
    CONTACT_OPTION_PAIR* pair;
    const SYNC_ANIM_SET* set;
    int32_t mode;
    int32_t heading;
    int32_t pairHeading;
    int32_t optionHeading;
    float cost;
};

// FLT_MAX makes the first choice under the limit win. Callers tell that nothing was found by the
// null option.
CHOICE NoChoice() { return CHOICE{nullptr, nullptr, nullptr, 0, 0, 0, 0, FLT_MAX}; }

const ANM_CLIP* FirstClip(const SYNC_ANIM_SET* set)
{
    return set != nullptr && set->count >= 1 ? Anm_ClipSetClip(set, 0) : nullptr;
}

bool BallFacing(const SYNC_ANIM_SET* set)
{
    const ANM_CLIP* c = FirstClip(set);
    return c != nullptr && (c->attribute & CONTACT_CLIP_BALL_FACING) != 0;
}

// The direction of the clip's whole root travel (0 on the spot).
int32_t TravelOf(const ANM_CLIP* clip)
{
    // Callers add the result to the set's heading to get the direction in which the clip will
    // carry the player, and compare that with the stick.
    if (clip == nullptr) return 0;
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(clip, &d, 0.0f, clip->duration);
    return d.x == 0.0f && d.z == 0.0f ? 0 : HeadingOf(d.x, d.z);
}

// Where participant 1 stands from participant 0 at clip time t, in participant 0's start frame.
int32_t PartnerDirectionAt(const SYNC_ANIM_SET* set, float t)
{
    const ANM_CLIP_SET_ENTRY& e = set->entries[1];
    float x = e.offsetX, z = e.offsetZ;
    // Participant 1's root travel is in his own frame, so it is turned by his entry heading before
    // it is added; participant 0's is then taken off. With an offset of (0, 100), entry heading 0,
    // participant 1 moving 100 along x and participant 0 still, the partner ends at (100, 100).
    if (t > 0.0f) {
        ANM_ROOT_SAMPLE d0{}, d1{};
        Anm_GetClipRootDelta(Anm_ClipSetClip(set, 0), &d0, 0.0f, t);
        Anm_GetClipRootDelta(Anm_ClipSetClip(set, 1), &d1, 0.0f, t);
        const float r = static_cast<float>(e.heading) * (3.14159265358979f / 32768.0f);
        x += d1.x * std::cos(r) + d1.z * std::sin(r) - d0.x;
        z += -d1.x * std::sin(r) + d1.z * std::cos(r) - d0.z;
    }
    return HeadingOf(x, z);
}

bool PairSet(const SYNC_ANIM_SET* set)
{
    return set != nullptr && set->count == 2 && Anm_ClipSetClip(set, 0) != nullptr && Anm_ClipSetClip(set, 1) != nullptr;
}

// Works out the partner's direction at both ends of the set, so that choosing an option needs no
// clip sampling for it. An option without a usable pair of clips keeps zeros, and PlaceAndCost
// later turns it down.
void ResolveOption(CONTACT_OPTION* o)
{
    o->startDirection = 0;
    o->endDirection = 0;
    if (!PairSet(o->set)) return;
    // The pair is only together until the shorter clip ends.
    const float end = std::fmin(Anm_ClipSetClip(o->set, 0)->duration, Anm_ClipSetClip(o->set, 1)->duration);
    o->startDirection = PartnerDirectionAt(o->set, 0.0f);
    // The heading offset is taken off here and added back by the link code. A raw end direction of
    // 9000 with an offset of 8192 is stored as 808, and 808 + 8192 gives 9000 again.
    o->endDirection = Signed16(PartnerDirectionAt(o->set, end) - o->headingOffset);
}

// -1 means no clip or no token; a token at time 0 is a valid answer, so callers test for below
// zero.
float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : -1.0f;
}

// Looks at the first variant's set only: the catch token of participant 0's clip, and failing that
// the late one of participant 1's. The time stays -1 when neither is there.
void ResolveStrip(STRIP_ENTRY* s)
{
    s->contactTime = -1.0f;
    const SYNC_ANIM_SET* set = s->sets[0];
    if (set == nullptr || set->count < 1) return;
    s->contactTime = TokenTime(Anm_ClipSetClip(set, 0), kTokenCatch);
    if (s->contactTime < 0.0f && set->count >= 2) s->contactTime = TokenTime(Anm_ClipSetClip(set, 1), kTokenCatchLate);
}

// Calls f on the plain options and on both halves of the pairs in a set. Strip and catch entries
// aren't visited; the callers walk those themselves.
template <typename F>
void ForEachOption(CONTACT_SET* set, F f)
{
    for (int32_t n = 0; n < set->nodeCount; ++n) {
        CONTACT_NODE& node = set->nodes[n];
        for (int32_t e = 0; e < node.entryCount; ++e) {
            CONTACT_ENTRY& entry = node.entries[e];
            for (int32_t k = 0; k < entry.optionCount && entry.options != nullptr; ++k) f(&entry.options[k]);
            for (int32_t k = 0; k < entry.pairCount && entry.pairs != nullptr; ++k) {
                f(&entry.pairs[k].a);
                f(&entry.pairs[k].b);
            }
        }
    }
}

void ResolveSet(CONTACT_SET* set)
{
    ForEachOption(set, ResolveOption);
    for (int32_t n = 0; n < set->nodeCount; ++n) {
        for (int32_t k = 0; k < set->nodes[n].stripCount && set->nodes[n].stripEntries != nullptr; ++k)
            ResolveStrip(&set->nodes[n].stripEntries[k]);
        Mvs_InitCatchTable(set->nodes[n].catchEntries, set->nodes[n].catchCount);
    }
}

// Null for a null actor or one whose number is outside the table, so the public functions test it;
// the helpers that don't are reached after such a test.
CONTACT_SLOT* Slot(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    // A game's players are told apart by their player slot; a bare actor without one by its index.
    int32_t slot = Actor_GetSlot(const_cast<COURT_ACTOR*>(actor));
    if (slot < 0) slot = actor->index;
    return slot >= 0 && slot < CONTACT_SLOTS ? &g_contact.slots[slot] : nullptr;
}

void Lock(COURT_ACTOR* actor) { actor->moveState->lock |= MOVE_LOCK_LOCKED; }

void StandUnlocked(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // The lock goes first so the stand move starts on an unlocked actor.
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

// A pair that ends leaves both players unlocked and standing.
int32_t EndPair(COURT_ACTOR* first, COURT_ACTOR* second)
{
    // Either actor may be null or without a move state. The 0 returned lets a caller end the pair
    // and report failure in one statement.
    StandUnlocked(first);
    StandUnlocked(second);
    return 0;
}

// The default animation-over takes the actor out of the pair: he goes unlocked.
void LeavePair(COURT_ACTOR* actor)
{
    // Only this actor is taken out. The partner isn't told; his own update stands him up once
    // ContactGraph_GetPair no longer accepts the pair.
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_DefaultAnimOver(actor);
}

int32_t BallDirection(COURT_ACTOR* first) { return Actor_GetAngleToBall(first); }
int32_t BasketDirection(COURT_ACTOR* first, const CONTACT_SLOT* slot)
{
    // The slot's offset builds up as events end, so later node choices measure from a turned
    // basket direction. The sum isn't wrapped here; users wrap it in their comparisons.
    return Actor_GetAngleToOffenseBasket(first) + (slot != nullptr ? slot->basketOffset : 0);
}

// The heading h clamped so that h + direction (less the reference) lies in the window.
int32_t ClampIntoWindow(int32_t h, int32_t direction, int32_t reference, const int32_t w[2], int32_t margin)
{
    // With h 20000, direction and reference 0, a window of -8192 to 8192 and a margin of 1092, x
    // is held to 7100 and 7100 comes back. Taking direction off again at the end returns a set
    // heading, not the partner's direction.
    const int32_t x = Signed16(h + direction - reference);
    const int32_t lo = w[0] + margin, hi = w[1] - margin;
    // A margin wider than half the window leaves nothing to clamp into, so the heading is returned
    // untouched.
    if (lo > hi) return h;
    return Signed16(reference + Math_ClampInt(x, lo, hi) - direction);
}

void Weights(SYNC_MOVE_PLACEMENT* p, int32_t mode)
{
    // Mode 0 counts both actors alike, mode 1 holds the first actor's position and the second's
    // heading, and mode 2 is the reverse. Apply splits the position correction by the same mode
    // numbers, so the two must agree.
    const float pos[3][2] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    const float head[3][2] = {{1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    for (int32_t i = 0; i < 2; ++i) {
        p->positionWeights[i] = pos[mode][i];
        p->headingWeights[i] = head[mode][i];
    }
}

// Places the pair's set in the placement mode, turned so that its heading is *heading (or as
// solved when null), and costs it. The solved heading comes back in *solved.
float PlaceAndCost(COURT_ACTOR* first, COURT_ACTOR* second, const SYNC_ANIM_SET* set, int32_t mode,
                   const int32_t* heading, int32_t* solved)
{
    // Each failure gives FLT_MAX, which no cost limit lets through. *solved is written only on
    // success, so callers set it beforehand.
    if (!PairSet(set)) return FLT_MAX;
    SYNC_MOVE_PLACEMENT p{};
    p.set = set;
    p.actors[0] = first;
    p.actors[1] = second;
    p.count = 2;
    Weights(&p, mode);
    p.startTime = 0.0f;
    p.blendTime = kPlaceBlend;
    p.window = kAlignWindow;
    p.speed = 1.0f;
    SYNC_MOVE_ALIGNMENT al{};
    if (SyncMove_SolveAlignment(&p, &al) != 2) return FLT_MAX;
    // The solver's own heading is replaced by turning the solution through the difference, so the
    // cost below is that of the heading really asked for.
    if (heading != nullptr) SyncMove_RotateAlignment(&p, Signed16(*heading - al.rotation), &al);
    *solved = Signed16(al.rotation);
    const float cost = SyncMove_Cost(&p, &al, 1.0f, 1.0f);
    // A cost that isn't finite is treated as a failed placement, so it can't win a comparison.
    return std::isfinite(cost) ? cost : FLT_MAX;
}

// Keeps options whose masked flags equal the filter value. A mask of 0 with a value of 0 lets all
// of them through.
bool Passes(uint32_t flags, const CONTACT_SLOT* slot) { return (flags & slot->filterMask) == slot->filterValue; }

CONTACT_ENTRY* FirstOfType(CONTACT_NODE* node, int32_t type)
{
    for (int32_t e = 0; e < node->entryCount; ++e)
        if (node->entries[e].type == type) return &node->entries[e];
    return nullptr;
}

CONTACT_NODE* NodeById(CONTACT_SET* set, int32_t id)
{
    for (int32_t n = 0; n < set->nodeCount; ++n)
        if (set->nodes[n].id == id) return &set->nodes[n];
    return nullptr;
}

bool IsBand(const CONTACT_ENTRY* e) { return e->type == CONTACT_ENTRY_SPEED || e->type == CONTACT_ENTRY_PUSH; }

// The band entry for movement speed x (see the overlapping bands of the authored graphs).
CONTACT_ENTRY* BandFor(CONTACT_NODE* node, CONTACT_ENTRY* current, float x)
{
    // Holding on to the current band while the speed is inside it is what makes the overlap work:
    // at 0.35 a pair in the 0 to 0.4 band stays, and so does one in the 0.3 to 0.9 band.
    if (current != nullptr && IsBand(current) && current->t0 <= x && x <= current->t1) return current;
    int32_t at = -1;
    if (current != nullptr && IsBand(current)) at = static_cast<int32_t>(current - node->entries);
    // Without a current band the search starts at the node's first one.
    if (at < 0 || at >= node->entryCount) {
        for (int32_t e = 0; e < node->entryCount && at < 0; ++e)
            if (IsBand(&node->entries[e])) at = e;
    }
    if (at < 0) return nullptr;
    // Walks down to a band that begins at or below x, then up to the first that ends at or above
    // it. From the 0.3 to 0.9 band, 0.95 starts there, fails its end and lands in 0.8 to 1. A
    // speed beyond the last band gives null.
    int32_t from = -1;
    for (int32_t e = at; e >= 0 && from < 0; --e)
        if (IsBand(&node->entries[e]) && node->entries[e].t0 <= x) from = e;
    if (from < 0) return nullptr;
    for (int32_t e = from; e < node->entryCount; ++e)
        if (IsBand(&node->entries[e]) && node->entries[e].t1 >= x) return &node->entries[e];
    return nullptr;
}

// The first actor's speed factor is rescaled from his size to the pair's mean, since both play at
// one scale. A factor of 0.9 with scales 1.0 and 1.1 gives 0.9 / 1.05, about 0.86.
float SpeedFor(const CONTACT_ENTRY* entry, const SYNC_ANIM_SET* set, COURT_ACTOR* first, COURT_ACTOR* second)
{
    const ANM_CLIP* clip = FirstClip(set);
    if (entry->type != CONTACT_ENTRY_PUSH || clip == nullptr || (clip->attribute & CONTACT_CLIP_NO_SPEED) != 0)
        return 1.0f;
    const float mean = 0.5f * (first->scale + second->scale);
    const float speed = Player_GetSpeedFactor(first, 0) * first->scale / mean;
    // Apply divides by this speed, so zero, negative and non-finite results fall back to 1.
    return std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
}

// Plays the choice on both and fills both slots.
int32_t Apply(COURT_ACTOR* first, COURT_ACTOR* second, CONTACT_ENTRY* entry, const CHOICE& c)
{
    // Both slots must exist, which callers check. Set and node aren't written here, so the caller
    // has to store them.
    CONTACT_SLOT* sf = Slot(first);
    CONTACT_SLOT* ss = Slot(second);
    const float speed = SpeedFor(entry, c.set, first, second);
    SYNC_PAIRED_PLAY play{};
    play.set = c.set;
    play.actors[0] = first;
    play.actors[1] = second;
    play.count = 2;
    play.startTime = 0.0f;
    play.blendTime = kPlayBlend;
    play.speed = speed;
    play.scale = 0.5f * (first->scale + second->scale);
    play.heading = c.heading;
    // The slots are untouched when the start fails, so a caller can put back the node it changed
    // and leave the old option running.
    if (!SyncAnim_StartSet(&play)) return 0;
    const float now = Gameplay_GetTime();
    CONTACT_SLOT* both[2] = {sf, ss};
    for (int32_t i = 0; i < 2; ++i) {
        CONTACT_SLOT* s = both[i];
        s->partner = i == 0 ? second : first;
        s->role = i == 0 ? 1 : 0;
        s->entry = entry;
        s->option = c.option;
        s->pair = c.pair;
        s->lastTransition = now;
        // The pair heading points from an actor to his partner, so the second actor's is the
        // first's plus half a turn. The option heading is the same for both.
        s->pairHeading = Signed16(c.pairHeading + (i == 0 ? 0 : 0x8000));
        s->optionHeading = Signed16(c.optionHeading);
        s->followUpRequested = 0;
        s->entryFinished = 0;
        // The slide lasts as long as the alignment window takes at the clip's speed: 0.5 s at
        // speed 1, 0.625 s at 0.8.
        s->alignment = MOVE_ROOT_WINDOW{0.0f, 0.0f, 0.0f, 0.0f, kAlignWindow / speed};
    }
    // In all three modes the second actor's shift less the first's equals the offset. For an
    // offset of 10, mode 0 gives -5 and 5, mode 1 gives 0 and 10, and mode 2 gives -10 and 0.
    const float ox = play.partnerOffsets[1][0], oz = play.partnerOffsets[1][1];
    switch (c.mode) {
    case 0:
        sf->alignment.dx = -0.5f * ox;
        sf->alignment.dz = -0.5f * oz;
        ss->alignment.dx = 0.5f * ox;
        ss->alignment.dz = 0.5f * oz;
        break;
    case 1:
        ss->alignment.dx = ox;
        ss->alignment.dz = oz;
        break;
    default:
        sf->alignment.dx = -ox;
        sf->alignment.dz = -oz;
        break;
    }
    return 1;
}

void Better(CHOICE* best, const CHOICE& c, float limit)
{
    // Both comparisons are strict, so of two equal costs the earlier option stays, which makes the
    // order of the options the tie-break.
    if (c.cost < limit && c.cost < best->cost) *best = c;
}

// ---- Turning ----

void TurnToward(COURT_ACTOR* first, COURT_ACTOR* second, int32_t direction, float rate, int32_t pivotFirst)
{
    // Passes on the whole difference between the wanted direction and the option heading;
    // ContactGraph_TurnPair cuts it to what one frame allows.
    const CONTACT_SLOT* s = Slot(first);
    ContactGraph_TurnPair(first, second, Signed16(direction - s->optionHeading), rate, pivotFirst);
}

// The transition step of the band entries: an event, else (after the wait) a speed transition.
int32_t TransitionStep(COURT_ACTOR* first, COURT_ACTOR* second, const CONTACT_INPUT* input)
{
    // Events come before the wait, so they can break into an option just begun. The 0.4 s wait
    // then stops speed transitions from following each other every frame, except while the first
    // actor is in a catch. When no option fits any more the pair ends.
    if (ContactGraph_TryEvent(input->eventId, first, second)) return 1;
    const CONTACT_SLOT* s = Slot(first);
    if (!s->partnerInCatch && Gameplay_GetTime() - s->lastTransition < kTransitionWait) return 1;
    if (ContactGraph_TryTransition(first, second, 0)) return 1;
    return EndPair(first, second);
}

bool ClipOfSet(const ANM_CLIP* clip, const SYNC_ANIM_SET* set)
{
    if (clip == nullptr || set == nullptr) return false;
    for (uint32_t k = 0; k < set->count && k < 2; ++k)
        if (Anm_ClipSetClip(set, k) == clip) return true;
    return false;
}

const ANM_CLIP* CurrentClip(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
}

float CurrentClipTime(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->time : 0.0f;
}

CONTACT_SET* SetOfFlags(uint32_t flags)
{
    // Cut is tested first, then bump, then hold, if several bits are set. The cut bit always gives
    // the set in which the second actor leads the start.
    if (flags & CONTACT_SETFLAG_CUT) return &g_contact.data.sets[CONTACT_SET_CUT_OFFENCE_FIRST];
    if (flags & CONTACT_SETFLAG_BUMP) return &g_contact.data.sets[CONTACT_SET_BUMP];
    if (flags & CONTACT_SETFLAG_HOLD) return &g_contact.data.sets[CONTACT_SET_HOLD];
    return nullptr;
}

int32_t StateOfKind(const COURT_ACTOR* player, int32_t kind, int32_t* node, COURT_ACTOR** partner)
{
    // The outputs may be null and are left alone when 0 is returned. A node of -1 means the slot
    // has none.
    const CONTACT_SLOT* s = Slot(player);
    if (s == nullptr || Move_ActorKindSigned(player) != kind) return 0;
    if (node != nullptr) *node = s->node != nullptr ? s->node->id : -1;
    if (partner != nullptr) *partner = s->partner;
    return 1;
}

}  // namespace

void ContactGraph_Init()
{
    // Pairs still playing lose their slots here without being unlocked. ContactGraph_Update then
    // finds no pair and stands each actor up when it next runs for him.
    std::memset(g_contact.slots, 0, sizeof(g_contact.slots));
    for (CONTACT_SET& set : g_contact.data.sets) ResolveSet(&set);
    Mvs_TussleInit();
}

// Names that aren't found leave a null set, so binding again with another package replaces all
// earlier sets. The result counts bound options, not strips, and counts those of the cut nodes
// twice because two sets share them.
int32_t ContactGraph_BindSets(NAME_HASH package)
{
    int32_t found = 0;
    for (CONTACT_SET& set : g_contact.data.sets) {
        ForEachOption(&set, [&](CONTACT_OPTION* o) {
            o->set = o->setName != nullptr ? Anm_FindClipSet(package, Hash_Narrow(o->setName)) : nullptr;
            found += o->set != nullptr;
        });
        for (int32_t n = 0; n < set.nodeCount; ++n)
            for (int32_t k = 0; k < set.nodes[n].stripCount && set.nodes[n].stripEntries != nullptr; ++k)
                for (int32_t v = 0; v < 2; ++v) {
                    STRIP_ENTRY& s = set.nodes[n].stripEntries[k];
                    s.sets[v] = s.setNames[v] != nullptr ? Anm_FindClipSet(package, Hash_Narrow(s.setNames[v])) : nullptr;
                }
    }
    // The start and end directions come from the clips, so they have to be worked out again after
    // binding. This also empties the slots.
    ContactGraph_Init();
    return found;
}

CONTACT_SET* ContactGraph_GetSet(int32_t index)
{
    if (index < 0 || index >= CONTACT_SET_COUNT) return nullptr;
    return &g_contact.data.sets[index];
}

CONTACT_SLOT* ContactGraph_GetSlot(const COURT_ACTOR* actor) { return Slot(actor); }

void ContactGraph_UpdateAll()
{
    Mvs_BumpScan();
    Mvs_HoldScan();
    Mvs_CutContactScan();
    Mvs_TussleScan();
    Mvs_RunInScan();
}

CONTACT_NODE* ContactGraph_ChooseNode(const CONTACT_SET* set, const CONTACT_NODE* current, int32_t h, int32_t a,
                                      int32_t c, int32_t keep)
{
    if (set == nullptr || set->nodes == nullptr || set->nodeCount <= 0) return nullptr;
    // The current node is kept while the partner lies in both its windows, or without a test when
    // keep is set.
    if (current != nullptr && (keep || (InWindow(h - c, current->windowA) && InWindow(h - a, current->windowB))))
        return const_cast<CONTACT_NODE*>(current);
    CONTACT_NODE* best = nullptr;
    int32_t bestDiff = 0x10000;
    for (int32_t n = 0; n < set->nodeCount; ++n) {
        CONTACT_NODE* node = &set->nodes[n];
        // Otherwise the node is taken whose window centre, measured from the ball, lies nearest
        // the basket. With the basket at 0 and the ball at 60 degrees, the bump nodes centred on
        // -80 and 80 land on -20 and 140, so the first wins. A tie goes to the earlier node.
        const int32_t centre = (node->windowA[0] + node->windowA[1]) / 2 + c;
        const int32_t diff = std::abs(Signed16(centre - a));
        if (diff < bestDiff) {
            bestDiff = diff;
            best = node;
        }
    }
    return best;
}

int32_t ContactGraph_TryStart(COURT_ACTOR* first, COURT_ACTOR* second, CONTACT_SET* set, const MOVE_DESCRIPTOR* descriptor)
{
    // The first actor has to be the one on offence: ContactGraph_GetPair accepts no other order,
    // and ContactGraph_Update would end the pair at once.
    CONTACT_SLOT* sf = Slot(first);
    CONTACT_SLOT* ss = Slot(second);
    if (sf == nullptr || ss == nullptr || first == second || set == nullptr || descriptor == nullptr) return 0;
    if (first->motion == nullptr || second->motion == nullptr || first->moveState == nullptr || second->moveState == nullptr)
        return 0;
    if ((first->flags & kBusyBit) != 0 || (second->flags & kBusyBit) != 0 || Move_ActorKindSigned(first) == CONTACT_KIND_CATCH) return 0;
    const float distance = Actor_GetDistanceToOffenseBasket(first);
    // Written as a negated test so that a distance that isn't a number is refused too.
    if (!(distance >= set->distanceWindow[0] && distance <= set->distanceWindow[1])) return 0;
    const int32_t basket = Actor_GetAngleToOffenseBasket(first);
    // The second actor has to stand near the line to the basket, within 70 degrees either side in
    // the authored sets.
    if (!InWindow(Actor_GetAngleToActor(first, second) - basket, set->angleWindow)) return 0;
    const int32_t ball = BallDirection(first);
    CONTACT_NODE* node = ContactGraph_ChooseNode(set, nullptr, 0, basket, ball, 0);
    if (node == nullptr) return 0;
    CONTACT_ENTRY* start = FirstOfType(node, CONTACT_ENTRY_START);
    if (start == nullptr || start->options == nullptr) return 0;
    CHOICE best = NoChoice();
    const int32_t mode = set->startMode == 1 ? 1 : 2;
    for (int32_t k = 0; k < start->optionCount; ++k) {
        CONTACT_OPTION* o = &start->options[k];
        // The set is aimed at the ball, then turned just enough for the partner to finish inside
        // the basket window. With the basket at 0, the ball at 9102 and an end direction of
        // -14563, the partner lies at -5461, inside 8192 either way, so the heading stays 9102.
        const int32_t e = ClampIntoWindow(ball, o->endDirection, basket, node->windowB, 0);
        // Turning for the basket window can push the partner out of the ball window, and such an
        // option is dropped.
        if (!InWindow(e + o->endDirection - ball, node->windowA)) continue;
        int32_t solved = 0;
        const float cost = PlaceAndCost(first, second, o->set, mode, &e, &solved);
        Better(&best, CHOICE{o, nullptr, o->set, mode, e, e + o->endDirection, e, cost}, CONTACT_COST_LIMIT);
    }
    if (best.option == nullptr) return 0;
    // Both get the same descriptor because ContactGraph_GetPair knows a running pair by its equal
    // moves. The slots are cleared only after both moves have started, so nothing the outgoing
    // moves leave in them carries over.
    Mvs_StartMove(first, descriptor);
    Mvs_StartMove(second, descriptor);
    Lock(first);
    Lock(second);
    *sf = CONTACT_SLOT{};
    *ss = CONTACT_SLOT{};
    sf->set = ss->set = set;
    sf->node = ss->node = node;
    // The moves have already begun by now, so a failed start must unlock and stand both actors.
    if (!Apply(first, second, start, best)) return EndPair(first, second);
    return 1;
}

void ContactGraph_TurnPair(COURT_ACTOR* first, COURT_ACTOR* second, int32_t change, float rate, int32_t pivotFirst)
{
    CONTACT_SLOT* sf = Slot(first);
    CONTACT_SLOT* ss = Slot(second);
    if (sf == nullptr || ss == nullptr || sf->node == nullptr || sf->set == nullptr) return;
    const float dt = TimerRoot_LastFrameTime();
    // The most this frame may turn, in angle units. A frame time that isn't finite gives 0, and
    // the pair stays as it is.
    const int32_t limit = static_cast<int32_t>(std::lround(std::fabs(rate * (std::isfinite(dt) ? dt : 0.0f))));
    change = Math_ClampInt(Signed16(change), -limit, limit);
    const bool aboutFirst = sf->set->startMode != 0 || pivotFirst != 0;
    // Where the first actor stands after the turn: he moves only when the second is the pivot.
    VECTOR4 at = first->motion->current.position;
    // The ball and basket directions are seen from the first actor, so when he is the one who
    // moves they have to be taken from his new place, or the window test would use stale angles.
    if (!aboutFirst) {
        const VECTOR4& p = second->motion->current.position;
        const float r = static_cast<float>(change) * (3.14159265358979f / 32768.0f);
        const float dx = at.x - p.x, dz = at.z - p.z;
        at.x = p.x + dx * std::cos(r) + dz * std::sin(r);
        at.z = p.z - dx * std::sin(r) + dz * std::cos(r);
    }
    const BALL_RECORD* gameBall = Ball_GetGameBall();
    // Without a ball or its physics, the origin stands in for the ball's position.
    const VECTOR4 ball = gameBall != nullptr && gameBall->physics != nullptr ? gameBall->physics->position : VECTOR4{};
    const VECTOR4 basket = {0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * BASKET_Z, 1.0f};
    const int32_t c = HeadingOf(ball.x - at.x, ball.z - at.z);
    const int32_t a = HeadingOf(basket.x - at.x, basket.z - at.z) + sf->basketOffset;
    const CONTACT_NODE* node = sf->node;
    const int32_t h = sf->pairHeading;
    // The changes that keep the pair heading inside both shrunk windows.
    const int32_t loA = node->windowA[0] + kWindowMargin - Signed16(h - c);
    // With a window end of 8192 and the partner at 7000, 8192 - 1092 - 7000 leaves 100, so a
    // wanted 91 passes and only 9 remains for the next frame. Each bound is a change from the
    // present heading, not a heading.
    const int32_t hiA = node->windowA[1] - kWindowMargin - Signed16(h - c);
    const int32_t loB = node->windowB[0] + kWindowMargin - Signed16(h - a);
    const int32_t hiB = node->windowB[1] - kWindowMargin - Signed16(h - a);
    const int32_t lo = loA > loB ? loA : loB;
    const int32_t hi = hiA < hiB ? hiA : hiB;
    // The ball and basket windows no longer overlap for this pair, so no turn is made.
    if (lo > hi) {
        change = 0;
    } else {
        // Clamping into the bounds can demand a turn back. At 7150 the bound is -50, which is
        // within a 91 limit and is taken. At 7500 it is -400, which 91 can't reach.
        change = Math_ClampInt(Math_ClampInt(change, lo, hi), -limit, limit);
        if (change < lo || change > hi) change = 0;  // outside and beyond this frame's reach: wait
    }
    if (change == 0) return;
    if (aboutFirst) Mvs_PivotActorAround(second, first, change);
    else Mvs_PivotActorAround(first, second, change);
    // Both slots move by the same amount, which keeps the two pair headings half a turn apart.
    for (CONTACT_SLOT* s : {sf, ss}) {
        s->pairHeading = Signed16(s->pairHeading + change);
        s->optionHeading = Signed16(s->optionHeading + change);
    }
}

int32_t ContactGraph_GetPair(COURT_ACTOR* actor, COURT_ACTOR** first, COURT_ACTOR** second)
{
    const CONTACT_SLOT* s = Slot(actor);
    if (s == nullptr || s->partner == nullptr || s->set == nullptr) return 0;
    COURT_ACTOR* f = s->role == 1 ? actor : s->partner;
    COURT_ACTOR* d = s->role == 1 ? s->partner : actor;
    // The slots must name each other and have opposite roles, so one left over from a partner who
    // has since paired with someone else is refused.
    const CONTACT_SLOT* other = Slot(s->partner);
    if (other == nullptr || other->partner != actor || other->role == s->role) return 0;
    if (f->moveState == nullptr || d->moveState == nullptr) return 0;
    // A pair plays one shared move, except when the first actor has gone into a catch and the
    // second into the matching move for it.
    const bool same = f->moveState->current != nullptr && f->moveState->current == d->moveState->current;
    const bool catchPair = Move_ActorKindSigned(f) == CONTACT_KIND_CATCH && Move_ActorKindSigned(d) == CONTACT_KIND_CATCH_PASS;
    if (!same && !catchPair) return 0;
    if (!Player_IsOnOffense(f) || !Player_IsOnDefense(d)) return 0;
    if (first != nullptr) *first = f;
    if (second != nullptr) *second = d;
    return 1;
}

int32_t ContactGraph_Update(COURT_ACTOR* actor, const CONTACT_INPUT* input)
{
    CONTACT_SLOT* s = Slot(actor);
    if (s == nullptr || input == nullptr) return 0;
    // A slot marked done reports success but is no longer stepped.
    if (s->done) return 1;
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    // Only the calling actor is stood up; the partner is handled by his own update.
    if (!ContactGraph_GetPair(actor, &first, &second) || s->entry == nullptr || s->node == nullptr) {
        StandUnlocked(actor);
        return 0;
    }
    // Each actor slides himself onto his place, so the update has to run for both or one of them
    // stays off his mark.
    Mvs_StepRootOffsetByTime(actor, &s->alignment);
    s->partnerInCatch = Move_ActorKindSigned(first) == CONTACT_KIND_CATCH;
    const bool isFirst = s->role == 1;
    s->stickMagnitude = isFirst ? input->firstStick : input->secondStick;
    s->stickAngle = isFirst ? input->firstAngle : input->secondAngle;
    s->filterMask = input->filterMask;
    s->filterValue = input->filterValue;
    // The request is kept until the clip reaches the follow-up's time, so an input seen for one
    // frame earlier on isn't lost. Apply clears it.
    if (s->entry->type == CONTACT_ENTRY_FOLLOW_UP && input->followUp) s->followUpRequested = 1;
    // The meter is worked out in the second actor's update alone, so it moves once when both are
    // updated.
    if (!isFirst) {
        if (s->entry->type == CONTACT_ENTRY_PUSH) {
            const float a1 = static_cast<float>(input->firstAngle) * (3.14159265358979f / 32768.0f);
            const float a2 = static_cast<float>(input->secondAngle) * (3.14159265358979f / 32768.0f);
            const float dot = input->firstStick * input->secondStick * (std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2));
            // Each update adds half a unit less the dot product of the two sticks. With full
            // sticks of length 1, pushing against each other adds 1.5 and pushing the same way
            // takes off 0.5. A limit of 60 is passed on the 41st update of full opposition.
            const float m = s->meter + 0.5f - dot;
            s->meter = std::isfinite(m) && m > 0.0f ? m : 0.0f;
            if (s->meter > s->set->meterLimit) return EndPair(first, second);
        } else {
            const float m = s->meter - kMeterFall * TimerRoot_LastFrameTime();
            s->meter = std::isfinite(m) && m > 0.0f ? m : 0.0f;
        }
    }
    CONTACT_SLOT* sf = Slot(first);
    switch (s->entry->type) {
    case CONTACT_ENTRY_START:
        // A start clip only turns here; it is left through ContactGraph_AnimOver when it ends.
        if (isFirst) TurnToward(first, second, BallDirection(first), kBallTurnRate, 0);
        return 1;
    case CONTACT_ENTRY_SPEED:
        if (!isFirst) return 1;
        TurnToward(first, second, BallDirection(first), kBallTurnRate, 0);
        return TransitionStep(first, second, input);
    case CONTACT_ENTRY_PUSH:
        if (!isFirst) {
            // The second actor also turns the pair while pushing: turnFactor scales the angle from
            // the option heading to his target before the rate limit applies.
            const float want = static_cast<float>(Signed16(input->turnTarget - s->optionHeading)) * input->turnFactor;
            ContactGraph_TurnPair(first, second, std::isfinite(want) ? static_cast<int32_t>(std::lround(want)) : 0,
                                  kSecondTurnRate, 0);
            return 1;
        }
        TurnToward(first, second, sf->stickAngle, kStickTurnRate, 0);
        return TransitionStep(first, second, input);
    case CONTACT_ENTRY_LINK:
        if (isFirst) {
            // A link turns about the first actor whatever the set's start mode, toward the ball if
            // its clip faces the ball and along his stick if not.
            if (s->option != nullptr && BallFacing(s->option->set)) TurnToward(first, second, BallDirection(first), kBallTurnRate, 1);
            else TurnToward(first, second, sf->stickAngle, kStickTurnRate, 1);
        }
        return 1;
    case CONTACT_ENTRY_FOLLOW_UP:
        if (isFirst && !s->entryFinished && s->pair != nullptr && CurrentClipTime(actor) >= s->pair->endTime) {
            if (s->followUpRequested) ContactGraph_FollowUp(first, second);
            // Set after the follow-up because Apply clears it. Without this the same pair would be
            // checked again in the second clip.
            s->entryFinished = 1;
        }
        return 1;
    default:
        return 1;
    }
}

int32_t ContactGraph_TryTransition(COURT_ACTOR* first, COURT_ACTOR* second, int32_t fromPairEnd)
{
    CONTACT_SLOT* sf = Slot(first);
    CONTACT_SLOT* ss = Slot(second);
    if (sf == nullptr || ss == nullptr || sf->set == nullptr || sf->node == nullptr || sf->entry == nullptr) return 0;
    CONTACT_SET* set = sf->set;
    const int32_t h = sf->pairHeading;
    const int32_t a = BasketDirection(first, sf);
    const int32_t c = BallDirection(first);
    // While the first actor is in a catch the node is held, whatever the windows say.
    const int32_t keep = sf->partnerInCatch;
    CONTACT_NODE* node = ContactGraph_ChooseNode(set, sf->node, h, a, c, keep);
    if (node == nullptr) return 0;
    if (node != sf->node) {
        // Changing node needs a link to just that node. Without one the transition fails, and the
        // callers end the pair or take the actor out of it.
        CONTACT_ENTRY* link = nullptr;
        for (int32_t e = 0; e < sf->node->entryCount && link == nullptr; ++e)
            if (sf->node->entries[e].type == CONTACT_ENTRY_LINK && sf->node->entries[e].target == node->id) link = &sf->node->entries[e];
        if (link == nullptr || link->options == nullptr) return 0;
        CHOICE best = NoChoice();
        for (int32_t k = 0; k < link->optionCount; ++k) {
            CONTACT_OPTION* o = &link->options[k];
            if (!Passes(o->flags, sf)) continue;
            // Only a pushing pair may take a link that doesn't face the ball; from the other
            // entries the first actor must keep facing it.
            if (sf->entry->type != CONTACT_ENTRY_PUSH && !BallFacing(o->set)) continue;
            // The two directions add up to the partner's direction at the end of the link clip, so
            // it is the finished link that has to lie in the new node's basket window.
            const int32_t m = ClampIntoWindow(c, o->headingOffset + o->endDirection, a, node->windowB, 0);
            int32_t solved = 0;
            const float cost = PlaceAndCost(first, second, o->set, 1, &m, &solved);
            Better(&best, CHOICE{o, nullptr, o->set, 1, m, m + o->headingOffset + o->endDirection, m + o->headingOffset, cost},
                   CONTACT_COST_LIMIT);
        }
        if (best.option == nullptr) return 0;
        CONTACT_NODE* from = sf->node;
        // The node changes as the link begins, not when it ends, so turning during the link
        // already follows the new node's windows. A failed play puts the old node back.
        sf->node = ss->node = node;
        if (!Apply(first, second, link, best)) {
            sf->node = ss->node = from;
            return 0;
        }
        return 1;
    }
    CONTACT_ENTRY* entry = BandFor(node, sf->entry, sf->stickMagnitude);
    // A second pass is made only for pushing bands: if nothing fits at the stick's speed, the band
    // for speed 0 is tried.
    for (int32_t attempt = 0; attempt < 2 && entry != nullptr; ++attempt) {
        if (entry->options == nullptr) break;
        CHOICE best = NoChoice();
        // A running option that still fits the filter, windows and stick is left playing, and the
        // transition counts as done.
        if (entry == sf->entry && sf->option != nullptr && Passes(sf->option->flags, sf)) {
            const bool inside = keep || (InWindow(h - c, node->windowA) && InWindow(h - a, node->windowB));
            const bool stickOk = entry->type != CONTACT_ENTRY_PUSH ||
                                 std::abs(Signed16(sf->stickAngle - sf->optionHeading)) <= kStickCone;
            if (inside && stickOk) {
                if (fromPairEnd) {
                    // The same option goes on: only its headings are worked out again.
                    const CONTACT_OPTION* o = sf->option;
                    const int32_t w = ClampIntoWindow(c, o->startDirection, a, node->windowB, kWindowMargin);
                    const int32_t travel = entry->type == CONTACT_ENTRY_PUSH ? TravelOf(FirstClip(o->set)) : 0;
                    sf->pairHeading = Signed16(w + o->startDirection);
                    ss->pairHeading = Signed16(sf->pairHeading + 0x8000);
                    sf->optionHeading = ss->optionHeading = Signed16(w + travel);
                }
                return 1;
            }
        }
        const float limit = keep ? kKeepCostLimit : static_cast<float>(CONTACT_COST_LIMIT);
        for (int32_t k = 0; k < entry->optionCount; ++k) {
            CONTACT_OPTION* o = &entry->options[k];
            if (!Passes(o->flags, sf)) continue;
            const int32_t w = ClampIntoWindow(c, o->startDirection, a, node->windowB, kWindowMargin);
            if (!InWindow(w + o->startDirection - c, node->windowA)) continue;
            const int32_t travel = entry->type == CONTACT_ENTRY_PUSH ? TravelOf(FirstClip(o->set)) : 0;
            // A pushing option must carry the first actor within 60 degrees of his stick.
            if (entry->type == CONTACT_ENTRY_PUSH && std::abs(Signed16(sf->stickAngle - (w + travel))) > kStickCone) continue;
            int32_t solved = 0;
            const float cost = PlaceAndCost(first, second, o->set, 1, &w, &solved);
            Better(&best, CHOICE{o, nullptr, o->set, 1, w, w + o->startDirection, w + travel, cost}, limit);
        }
        if (best.option != nullptr) return Apply(first, second, entry, best);
        if (entry->type != CONTACT_ENTRY_PUSH) break;
        CONTACT_ENTRY* still = BandFor(node, nullptr, 0.0f);
        // The slowest band was the one just tried, so another pass would give the same answer.
        if (still == entry) break;
        entry = still;
    }
    return 0;
}

int32_t ContactGraph_TryEvent(int32_t eventId, COURT_ACTOR* first, COURT_ACTOR* second)
{
    CONTACT_SLOT* sf = Slot(first);
    // A negative id means no event, and 0 is returned without a search.
    if (eventId < 0 || sf == nullptr || sf->node == nullptr || Slot(second) == nullptr) return 0;
    CONTACT_ENTRY* entry = nullptr;
    for (int32_t e = 0; e < sf->node->entryCount && entry == nullptr; ++e) {
        CONTACT_ENTRY* x = &sf->node->entries[e];
        if ((x->type == CONTACT_ENTRY_EVENT || x->type == CONTACT_ENTRY_FOLLOW_UP) && x->eventId == eventId) entry = x;
    }
    if (entry == nullptr) return 0;
    const int32_t mode = entry->startMode == 1 ? 1 : 2;
    CHOICE best = NoChoice();
    if (entry->type == CONTACT_ENTRY_EVENT) {
        for (int32_t k = 0; k < entry->optionCount && entry->options != nullptr; ++k) {
            CONTACT_OPTION* o = &entry->options[k];
            if (!Passes(o->flags, sf)) continue;
            int32_t r = 0;
            // No heading is asked for, so the set takes the one the solver finds and r receives
            // it.
            float cost = PlaceAndCost(first, second, o->set, mode, nullptr, &r);
            const bool ballFacing = BallFacing(o->set);
            const int32_t travel = TravelOf(FirstClip(o->set));
            if (!ballFacing) {
                if (std::abs(Signed16(sf->stickAngle - (travel + r))) > kStickCone) continue;
                // A failed placement stays out: FLT_MAX less 50 is still FLT_MAX in a float.
                cost += kEventBonus;
            }
            Better(&best, CHOICE{o, nullptr, o->set, mode, r, o->startDirection, ballFacing ? o->startDirection : travel + r, cost},
                   CONTACT_COST_LIMIT);
        }
    } else {
        for (int32_t k = 0; k < entry->pairCount && entry->pairs != nullptr; ++k) {
            CONTACT_OPTION_PAIR* p = &entry->pairs[k];
            if (!Passes(p->flags, sf)) continue;
            CONTACT_OPTION* o = entry->variant ? &p->a : &p->b;
            int32_t r = 0;
            const float cost = PlaceAndCost(first, second, o->set, mode, nullptr, &r);
            const int32_t travel = TravelOf(FirstClip(o->set));
            Better(&best, CHOICE{o, p, o->set, mode, r, o->startDirection, BallFacing(o->set) ? o->startDirection : travel + r, cost},
                   CONTACT_COST_LIMIT);
        }
    }
    if (best.option == nullptr) return 0;
    return Apply(first, second, entry, best);
}

void ContactGraph_FollowUp(COURT_ACTOR* first, COURT_ACTOR* second)
{
    CONTACT_SLOT* sf = Slot(first);
    if (sf == nullptr || Slot(second) == nullptr || sf->entry == nullptr || sf->entry->type != CONTACT_ENTRY_FOLLOW_UP ||
        sf->pair == nullptr || sf->node == nullptr)
        return;
    // The halves are chosen the other way round from ContactGraph_TryEvent, so this plays the half
    // that hasn't run yet.
    CONTACT_OPTION* o = sf->entry->variant ? &sf->pair->b : &sf->pair->a;
    const int32_t g = ClampIntoWindow(BallDirection(first), o->endDirection, BasketDirection(first, sf), sf->node->windowB, 0);
    int32_t solved = 0;
    // Mode 0 shares the position correction between the actors. No cost limit applies, so any
    // placement that can be solved is taken.
    const float cost = PlaceAndCost(first, second, o->set, 0, &g, &solved);
    if (cost == FLT_MAX) return;
    CONTACT_OPTION_PAIR* pair = sf->pair;
    // The same pair is stored again, so ContactGraph_AnimOver can tell which half has ended. If
    // the play fails, the first half simply runs on.
    Apply(first, second, sf->entry, CHOICE{o, pair, o->set, 0, g, o->startDirection, o->startDirection, cost});
}

void ContactGraph_AnimOver(COURT_ACTOR* actor)
{
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    CONTACT_SLOT* s = Slot(actor);
    if (s == nullptr || s->done || !ContactGraph_GetPair(actor, &first, &second) || s->entry == nullptr) {
        Mvs_DefaultAnimOver(actor);
        return;
    }
    CONTACT_ENTRY* entry = s->entry;
    const bool event = entry->type == CONTACT_ENTRY_EVENT || entry->type == CONTACT_ENTRY_FOLLOW_UP;
    // A one-shot event ends the contact. Each actor leaves on the end of his own clip.
    if (event && entry->oneShot) {
        LeavePair(actor);
        return;
    }
    // The first actor walks the graph for both; the second's clip holds until he does.
    if (actor != first) return;
    CONTACT_SLOT* sf = Slot(first);
    CONTACT_SLOT* ss = Slot(second);
    if (event) {
        // Both slots take the offset so they stay alike, though the transitions read the first
        // actor's.
        sf->basketOffset = Signed16(sf->basketOffset + entry->basketOffset);
        ss->basketOffset = Signed16(ss->basketOffset + entry->basketOffset);
        // After a follow-up the node changes only if the clip that ended belongs to the pair's
        // first half.
        const bool memberA = entry->type != CONTACT_ENTRY_FOLLOW_UP ||
                             (sf->pair != nullptr && ClipOfSet(CurrentClip(actor), sf->pair->a.set));
        if (entry->target != sf->node->id && memberA) {
            // Done before the transition below, which then picks its band from the new node. An id
            // the set doesn't have leaves the node as it was.
            if (CONTACT_NODE* to = NodeById(sf->set, entry->target)) sf->node = ss->node = to;
        }
    }
    // Starts, links, bands and the remaining events all continue here; when nothing follows, the
    // first actor leaves and the second is dropped by his own update.
    if (!ContactGraph_TryTransition(first, second, 1)) LeavePair(actor);
}

void ContactGraph_EndMove(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

int32_t ContactGraph_IsAtStart(const COURT_ACTOR* player)
{
    const CONTACT_SLOT* s = Slot(player);
    return s != nullptr && s->entry != nullptr && s->entry->type == CONTACT_ENTRY_START ? 1 : 0;
}

int32_t ContactGraph_GetEventFlag(const COURT_ACTOR* player)
{
    const CONTACT_SLOT* s = Slot(player);
    if (s == nullptr || s->entry == nullptr) return 0;
    const int32_t t = s->entry->type;
    // Gives whether the running event ends the contact, so 0 means either no event or one that the
    // pair plays on from.
    return t == CONTACT_ENTRY_EVENT || t == CONTACT_ENTRY_FOLLOW_UP ? s->entry->oneShot : 0;
}

int32_t ContactGraph_GetBumpState(const COURT_ACTOR* player, int32_t* node, COURT_ACTOR** partner)
{
    return StateOfKind(player, 0x48, node, partner);
}

int32_t ContactGraph_GetHoldState(const COURT_ACTOR* player, int32_t* node, COURT_ACTOR** partner)
{
    return StateOfKind(player, 0x49, node, partner);
}

int32_t ContactGraph_GetCutState(const COURT_ACTOR* player, int32_t* node, COURT_ACTOR** partner)
{
    return StateOfKind(player, 0x4A, node, partner);
}

int32_t ContactGraph_GetCatchEntries(uint32_t setFlags, int32_t node, const CATCH_ANIM_ENTRY** list, int32_t* count)
{
    CONTACT_SET* set = SetOfFlags(setFlags);
    // The node is an index, but the ids from the state functions above fit too, as the authored
    // ids equal their positions. A node without catches still returns 1, with a count of 0.
    if (set == nullptr || node < 0 || node >= set->nodeCount) return 0;
    if (list != nullptr) *list = set->nodes[node].catchEntries;
    if (count != nullptr) *count = set->nodes[node].catchCount;
    return 1;
}

int32_t ContactGraph_GetStripEntries(uint32_t setFlags, int32_t node, STRIP_ENTRY** list, int32_t* count)
{
    CONTACT_SET* set = SetOfFlags(setFlags);
    if (set == nullptr || node < 0 || node >= set->nodeCount) return 0;
    if (list != nullptr) *list = set->nodes[node].stripEntries;
    if (count != nullptr) *count = set->nodes[node].stripCount;
    return 1;
}
