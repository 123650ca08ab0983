/*
 * Ties a standing defender and a nearby attacker into one of six two-player clips and keeps the
 * two moves linked until either ends. PlayerMotion_PreparePairTable has to run first; it rewrites
 * the authored rows as angles from the line between the two players.
 * PlayerMotion_StartPairedContact measures the same quantities on court, has
 * PlayerMotion_ChoosePairRow score the rows, and fills one member record per player, indexed by
 * actor slot. The callbacks in MoveDesc_PairedContact then read those records: the update eases
 * both bodies into the clip's spacing and looks for reasons to stop, and the end callback unlinks
 * the partner and marks him to end as well.
 */
#include "basketball/code/ai/contactpair.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/postmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"

namespace {

constexpr uint32_t kPairKind = 0x01u << MOVE_KIND_SHIFT;
constexpr float kNearBasket = 396.24f;
constexpr float kFarApart = 304.8f;
constexpr float kDefenderHalfX = 683.96f, kDefenderHalfZ = 1341.12f;
// The attacker's box reaches 60.96 cm further than the defender's on both axes, so he may stand
// nearer the lines when a pair starts.
constexpr float kAttackerHalfX = 744.92f, kAttackerHalfZ = 1402.08f;
constexpr float kDistanceSlack = 45.72f;
constexpr int32_t kFacingSlack = 8192;   // 45 degrees
constexpr int32_t kBasketSlack = 12015;  // 66 degrees
constexpr int32_t kWindowExtra = 5461;   // 30 degrees
constexpr float kBallNearer = 20.32f;
constexpr float kBlendSeconds = 0.75f;
// Taking 0.001 off lets a stick resting on the threshold, but read slightly low through rounding,
// still count as pushed.
constexpr float kAttackerPushed = 0.4f - 0.001f;
constexpr float kDefenderPushed = 0.625f - 0.001f;
constexpr float kOffCourt = 45.72f;
// A full turn plus a half turn. It lies outside the 16-bit angle range, so
// PlayerMotion_PreparePairRows can tell this marker from a real angle.
constexpr int32_t kAuthoredHalfTurn = 98304;
constexpr uint32_t kStandingClip = 0x10u;  // the clip attribute of a still stance

// Folds an angle sum into -32768..32767, where 65536 is a full turn, so differences across the
// wrap stay small: 32000 - (-32768) = 64768 becomes -768.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Unsigned16(int32_t a) { return a & 0xFFFF; }
int32_t Abs16(int32_t a) { return std::abs(Signed16(a)); }

// Placeholder pairs: the defender at the pair's origin facing +z, the attacker in front of him.
CONTACT_PAIR g_pairs[CONTACT_PAIRS] = {
    {0, {"pair_bump_a", nullptr}, 0.0f, 0.0f, 0, {"pair_bump_b", nullptr}, 0.0f, 76.2f, 32768},
    {1, {"pair_handcheck_l_a", nullptr}, 0.0f, 0.0f, 0, {"pair_handcheck_l_b", nullptr}, -15.24f, 83.82f, 30037},
    {2, {"pair_handcheck_r_a", nullptr}, 0.0f, 0.0f, 0, {"pair_handcheck_r_b", nullptr}, 15.24f, 83.82f, 35499},
    {3, {"pair_bodyup_a", nullptr}, 0.0f, 0.0f, 0, {"pair_bodyup_b", nullptr}, 0.0f, 60.96f, 32768},
    {4, {"pair_forearm_a", nullptr}, 0.0f, 0.0f, 0, {"pair_forearm_b", nullptr}, 7.62f, 91.44f, 32768},
    {5, {"pair_ride_a", nullptr}, 0.0f, 0.0f, 0, {"pair_ride_b", nullptr}, 0.0f, 99.06f, 27307},
};

// The authored rows: every pair over three ball bands and five windows (pair space: 0 is the
// line from the defender to the attacker).
struct ROW_SOURCE {
    int32_t pair;
    float ballMin, ballMax;
    int32_t windowStart, windowEnd;
    int32_t basketAngle;
};
constexpr float kBands[3][2] = {{243.84f, 518.16f}, {396.24f, 822.96f}, {152.4f, 365.76f}};
constexpr int32_t kWindows[5][2] = {{-8192, 8192}, {4096, 20480}, {-20480, -4096}, {12288, 28672}, {-28672, -12288}};

// The pair index turns fastest, the ball band changes every 6 rows and the window every 18. Row
// 85, the last, is pair 1 (85 % 6), band 2 (14 % 3) and window 4 (85 / 18). Rows with i % 7 == 3
// want the basket a quarter turn round instead of a half turn.
constexpr std::array<ROW_SOURCE, CONTACT_PAIR_ROWS> BuildRows()
{
    std::array<ROW_SOURCE, CONTACT_PAIR_ROWS> r{};
    for (int32_t i = 0; i < CONTACT_PAIR_ROWS; ++i) {
        const int32_t band = (i / CONTACT_PAIRS) % 3;
        const int32_t window = (i / (CONTACT_PAIRS * 3)) % 5;
        r[i] = {i % CONTACT_PAIRS, kBands[band][0], kBands[band][1], kWindows[window][0], kWindows[window][1],
                i % 7 == 3 ? 16384 : kAuthoredHalfTurn};
    }
    return r;
}
constexpr std::array<ROW_SOURCE, CONTACT_PAIR_ROWS> kRowSources = BuildRows();

// Members are indexed by actor slot, and a null partner means that player is not linked to anyone.
struct PAIR_MODULE {
    CONTACT_PAIR_ROW rows[CONTACT_PAIR_ROWS];
    CONTACT_PAIR_MEMBER members[10];
};
PAIR_MODULE g_pair;

// A scale of zero or less reads as 1, which keeps the divisions by scale below finite.
float Scale(const COURT_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }
float Stick(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }

// Does not end the move itself: it drops the lock and asks for the direct action. The unlinking
// happens later, in PlayerMotion_PairEnd.
void MarkForEnding(COURT_ACTOR* a)
{
    if (a == nullptr || a->moveState == nullptr) return;
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
}

void BallBearing(COURT_ACTOR* a, int32_t* bearing, float* distance)
{
    VECTOR4 ball{};
    Ball_GetPosition(Ball_GetGameBall(), &ball);
    *bearing = Actor_GetAngleToPoint(a, &ball);
    *distance = Actor_GetDistToPoint(a, &ball);
}

bool OutsideBox(const COURT_ACTOR* a, float halfX, float halfZ)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return std::fabs(p.x) > halfX || std::fabs(p.z) > halfZ;
}

// Cheap gate before any geometry. StartMember relies on it for a non-null move state and member
// record, neither of which it checks again. Both players must be in a still clip with no blend
// running, and an attacker who has the ball or is locked in a move is refused.
bool MeetsStart(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (Game_GetPhase() != PHASE_LIVE || a == nullptr || b == nullptr || a == b) return false;
    if (a->moveState == nullptr || b->moveState == nullptr || a->instance == nullptr || b->instance == nullptr) return false;
    if (Actor_GetHeldBall(b) != nullptr || (b->moveState->lock & MOVE_LOCK_LOCKED) != 0) return false;
    if ((a->instance->flags & ANM_INSTANCE_BLENDING) != 0 || (b->instance->flags & ANM_INSTANCE_BLENDING) != 0) return false;
    if ((a->instance->clipAttribute & kStandingClip) == 0 || (b->instance->clipAttribute & kStandingClip) == 0) return false;
    if (a->team != nullptr && DefenseSet_IsZone(Defense_GetSet(a->team))) return false;
    if (Court_PlayerIsInOffensiveZone(b, 0.0f) || Mvs_IsInPostUp(b)) return false;
    return PlayerMotion_GetPairMember(a) != nullptr && PlayerMotion_GetPairMember(b) != nullptr;
}

// Called once per player. The vector r runs from defender to attacker for both calls, so the sign
// of toward decides which way each one slides: positive is towards the attacker's side.
void StartMember(COURT_ACTOR* a, COURT_ACTOR* partner, const CONTACT_PAIR_ROW* row, const MOTION_CLIP& clip, int32_t turn,
                 float meanScale, const VECTOR4& r, float toward, bool first)
{
    Mvs_StartMove(a, &MoveDesc_PairedContact);
    CONTACT_PAIR_MEMBER* m = PlayerMotion_GetPairMember(a);
    if (clip.clip != nullptr) Anm_PlayActorAnim(a, clip.clip, 0.0f, 0.0f, 1.0f, Signed16(turn), 1, 0);
    // Brings each body to the mean size so that the two clips meet: with scales 1.1 and 0.9 the
    // mean is 1.0 and the stretches are 0.909 and 1.111.
    if (a->motion != nullptr) a->motion->stretchScale = meanScale / Scale(a);
    const float length = std::sqrt(r.x * r.x + r.z * r.z);
    // Two players on the same spot have no direction to slide along, so the offset stays zero
    // instead of dividing by zero.
    const float k = length > 0.0f ? toward / length : 0.0f;
    m->partner = partner;
    m->first = first ? 1 : 0;
    m->offset[0] = r.x * k;
    m->offset[1] = 0.0f;
    m->offset[2] = r.z * k;
    m->offset[3] = 0.0f;
    std::memset(m->applied, 0, sizeof m->applied);
    m->blend = 0.0f;
    m->row = row;
    // While this is set MeetsStart refuses the player as an attacker, so he cannot be drawn into a
    // second pair.
    a->moveState->lock |= MOVE_LOCK_LOCKED;
    if (a->contact != nullptr) a->contact->partner = partner;
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_PairedContact = {kPairKind, PlayerMotion_PairStart, PlayerMotion_PairUpdate,
                                                PlayerMotion_PairAnimOver, PlayerMotion_PairEnd};

CONTACT_PAIR_MEMBER* PlayerMotion_GetPairMember(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? &g_pair.members[slot] : nullptr;
}

const CONTACT_PAIR* PlayerMotion_GetContactPair(int32_t index)
{
    return index >= 0 && index < CONTACT_PAIRS ? &g_pairs[index] : nullptr;
}

// Clears the records only. Moves in progress and the partner pointers in the contact records are
// left as they were.
void PlayerMotion_ResetPairs() { std::memset(g_pair.members, 0, sizeof g_pair.members); }

void PlayerMotion_ForEachPairClip(MOTION_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    for (const CONTACT_PAIR& p : g_pairs) {
        visit(user, p.clipA.name, MOTION_ROLE_IDLE, 0.0f, 0);
        visit(user, p.clipB.name, MOTION_ROLE_IDLE, 0.0f, 0);
    }
}

// Returns how many of the twelve clips were found. A missing one is stored as null, and
// StartMember then runs the move without starting a clip. Rows point into g_pairs, so they see the
// new clips without being prepared again.
int32_t PlayerMotion_BindPairClips(uint32_t package)
{
    int32_t found = 0;
    for (CONTACT_PAIR& p : g_pairs) {
        for (MOTION_CLIP* c : {&p.clipA, &p.clipB}) {
            c->clip = Mvs_FindMoveClip(package, c->name);
            found += c->clip != nullptr;
        }
    }
    return found;
}

// Converts rows in place from the pair's own space to angles measured from the first player's
// bearing to the second. It must run once per fresh row: a second pass would subtract the bearing
// again and would no longer find the half-turn marker.
void PlayerMotion_PreparePairRows(int32_t count, CONTACT_PAIR_ROW* rows)
{
    if (rows == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        CONTACT_PAIR_ROW& row = rows[i];
        const CONTACT_PAIR* p = row.pair;
        if (p == nullptr) continue;
        const float vx = p->bx - p->ax, vz = p->bz - p->az;
        row.distance = std::sqrt(vx * vx + vz * vz);
        const int32_t b = Math_Atan2ToAngle(vx, vz);
        row.facingA = Signed16(p->headingA - b);
        row.facingB = Signed16(p->headingB - b);
        row.windowStart = Signed16(row.windowStart - b);
        row.windowEnd = Signed16(row.windowEnd - b);
        row.basketAngle = row.basketAngle == kAuthoredHalfTurn ? 32768 : Signed16(row.basketAngle - b);
    }
}

// Copies every row from the constant source before measuring, which makes it repeatable; it also
// zeroes the use counts and the member records.
void PlayerMotion_PreparePairTable()
{
    for (int32_t i = 0; i < CONTACT_PAIR_ROWS; ++i) {
        const ROW_SOURCE& s = kRowSources[i];
        g_pair.rows[i] = CONTACT_PAIR_ROW{&g_pairs[s.pair], s.ballMin, s.ballMax, s.windowStart, s.windowEnd, s.basketAngle,
                                          0.0f, 0, 0, 0};
    }
    PlayerMotion_PreparePairRows(CONTACT_PAIR_ROWS, g_pair.rows);
    PlayerMotion_ResetPairs();
}

// Near the basket the empty table makes PlayerMotion_ChoosePairRow return null, and that is what
// stops a pair from starting there.
void PlayerMotion_GetPairTable(COURT_ACTOR* actor, int32_t* count, const CONTACT_PAIR_ROW** table)
{
    const bool far = actor != nullptr && Actor_GetDistToPlayBasket(actor) >= kNearBasket;
    if (count != nullptr) *count = far ? CONTACT_PAIR_ROWS : 0;
    if (table != nullptr) *table = far ? g_pair.rows : nullptr;
}

// Drops rows outside any tolerance, then takes the lowest score among the rest, or null if none
// fits. Angles are relative to the bearing from first to second player, and distance is already
// divided by the mean scale.
const CONTACT_PAIR_ROW* PlayerMotion_ChoosePairRow(int32_t count, const CONTACT_PAIR_ROW* rows, float distance,
                                                    int32_t ballBearing, float ballDistance, int32_t basketBearing,
                                                    int32_t facingA, int32_t facingB)
{
    const CONTACT_PAIR_ROW* best = nullptr;
    float bestScore = 0.0f;
    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
        const CONTACT_PAIR_ROW& r = rows[i];
        const float off = std::fabs(distance - r.distance);
        if (off > kDistanceSlack || ballDistance < r.ballDistMin || ballDistance > r.ballDistMax) continue;
        if (!PlayerMotion_IsSpanContaining(ballBearing, r.windowStart, r.windowEnd)) continue;
        const int32_t da = Abs16(facingA - r.facingA), db = Abs16(facingB - r.facingB);
        if (da > kFacingSlack || db > kFacingSlack || Abs16(basketBearing - r.basketAngle) > kBasketSlack) continue;
        const int32_t width = std::abs(Signed16(r.windowEnd - r.windowStart));
        // A window of no width is met only at its edge: its centre term is then the worst.
        const float centre = width > 0 ? std::fabs(1.0f - 2.0f * static_cast<float>(Abs16(ballBearing - r.windowStart)) /
                                                            static_cast<float>(width))
                                       : 1.0f;
        // The weights add up to 1 and each term runs from 0 to 1, so centring the ball counts most
        // and the spacing error least.
        const float score = 0.4f * centre + 0.1f * off / kDistanceSlack + 0.25f * static_cast<float>(da) / kFacingSlack +
                            0.25f * static_cast<float>(db) / kFacingSlack;
        // The strict comparison keeps the earlier row on a tie.
        if (best == nullptr || score < bestScore) {
            best = &r;
            bestScore = score;
        }
    }
    return best;
}

void PlayerMotion_StartPairedContact(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    COURT_ACTOR* a = defender;
    COURT_ACTOR* b = attacker;
    if (!MeetsStart(a, b)) return;
    VECTOR4 pa{}, pb{};
    Actor_GetPosition(a, &pa);
    Actor_GetPosition(b, &pb);
    const VECTOR4 r = {pb.x - pa.x, 0.0f, pb.z - pa.z, 0.0f};
    const float apart = std::sqrt(r.x * r.x + r.z * r.z);
    // Rows are measured at scale 1, so the gap is divided by the mean scale to look one up and the
    // row's distance is multiplied by it again to get court centimetres.
    const float s = 0.5f * (Scale(a) + Scale(b));
    const float n = apart / s;
    if (n > kFarApart || OutsideBox(a, kDefenderHalfX, kDefenderHalfZ) || OutsideBox(b, kAttackerHalfX, kAttackerHalfZ)) return;
    const int32_t f = Math_Atan2ToAngle(r.x, r.z);
    const int32_t fa = Signed16(Anm_GetActorFacing(a) - f);
    const int32_t fb = Signed16(Anm_GetActorFacing(b) - f);
    int32_t ball = 0;
    float ballDistance = 0.0f;
    BallBearing(a, &ball, &ballDistance);
    const int32_t basket = Signed16(Actor_GetAngleToPlayBasket(a) - f);
    int32_t count = 0;
    const CONTACT_PAIR_ROW* rows = nullptr;
    PlayerMotion_GetPairTable(a, &count, &rows);
    const CONTACT_PAIR_ROW* best =
        PlayerMotion_ChoosePairRow(count, rows, n, Signed16(ball - f), ballDistance, basket, fa, fb);
    if (best == nullptr) return;
    // Positive when the players are too close. Each takes half: with a row distance of 76.2, scale
    // 1 and 100 cm between them, err is -23.8 and both move 11.9 cm inwards.
    const float err = best->distance * s - apart;
    StartMember(a, b, best, best->pair->clipA, best->facingA - fa, s, r, -0.5f * err, true);
    StartMember(b, a, best, best->pair->clipB, best->facingB - fb, s, r, 0.5f * err, false);
    CONTACT_PAIR_MEMBER* m = PlayerMotion_GetPairMember(a);
    // Kept as a court bearing, fixed at the start, so later checks need no partner position. With
    // f = 10000 and a window of 4096..20480 the centre is 22288 and the half width 8192 + 5461 =
    // 13653; the extra keeps a pair from breaking at the edge it started on.
    m->windowCentre = Unsigned16(f + best->windowStart + Signed16(best->windowEnd - best->windowStart) / 2);
    m->halfWidth = std::abs(Signed16(best->windowEnd - best->windowStart)) / 2 + kWindowExtra;
    m->leastBallDistance = best->distance - kBallNearer;
    // The chosen row lives in g_pair.rows, which is not const, so writing through the cast is well
    // defined.
    const_cast<CONTACT_PAIR_ROW*>(best)->uses += 1;
}

// Meaningful for the defender's record, since PlayerMotion_StartPairedContact fills the window and
// least distance there and not in the attacker's.
int32_t PlayerMotion_IsPairLinedUp(COURT_ACTOR* actor)
{
    CONTACT_PAIR_MEMBER* m = PlayerMotion_GetPairMember(actor);
    if (m == nullptr) return 0;
    int32_t ball = 0;
    float distance = 0.0f;
    BallBearing(actor, &ball, &distance);
    return Abs16(ball - m->windowCentre) <= m->halfWidth && distance >= m->leastBallDistance ? 1 : 0;
}

int32_t PlayerMotion_IsInPairMove(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_PairedContact ? 1 : 0;
}

void PlayerMotion_PairStart(COURT_ACTOR* actor) { Anm_StopPlayerChannels(actor); }

void PlayerMotion_PairUpdate(COURT_ACTOR* actor)
{
    CONTACT_PAIR_MEMBER* m = PlayerMotion_GetPairMember(actor);
    if (m == nullptr) return;
    if (m->blend < 1.0f) {
        const float dt = TimerRoot_LastFrameTime();
        m->blend = m->blend + dt / kBlendSeconds;
        if (m->blend > 1.0f) m->blend = 1.0f;
        // Moves by the difference between the share due now and the share already given, so the
        // total is exactly the offset whatever the frame times. A 12 cm offset after 0.25 seconds
        // is a third blended, or 4 cm.
        const float dx = m->blend * m->offset[0] - m->applied[0];
        const float dz = m->blend * m->offset[2] - m->applied[2];
        Motion_NudgeActor(actor, dx, dz);
        m->applied[0] += dx;
        m->applied[2] += dz;
    }
    // The threshold follows the side the player is on now, not his role in the pair, so a change
    // of possession changes it.
    const bool offence = Player_IsOnOffense(actor) != 0;
    bool pushed = Stick(actor) >= (offence ? kAttackerPushed : kDefenderPushed);
    if (m->first && !PlayerMotion_IsPairLinedUp(actor)) pushed = true;
    bool goesOn = Game_GetPhase() == PHASE_LIVE && !pushed;
    if (!m->first && Bhv_IsOffCourt(actor, kOffCourt)) goesOn = false;
    // Each member marks only himself here; the other is marked when this one's move ends.
    if (!goesOn) MarkForEnding(actor);
}

void PlayerMotion_PairAnimOver(COURT_ACTOR* actor) { Mvs_DefaultAnimOver(actor); }

// Unlinks both sides before the default ending. The partner's pointers are cleared only if they
// still point back here, and with his record cleared his own ending finds no partner to mark in
// return.
void PlayerMotion_PairEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    CONTACT_PAIR_MEMBER* m = PlayerMotion_GetPairMember(actor);
    COURT_ACTOR* partner = m != nullptr ? m->partner : nullptr;
    if (m != nullptr) m->partner = nullptr;
    if (actor->contact != nullptr) actor->contact->partner = nullptr;
    if (partner != nullptr) {
        CONTACT_PAIR_MEMBER* other = PlayerMotion_GetPairMember(partner);
        if (other != nullptr && other->partner == actor) other->partner = nullptr;
        if (partner->contact != nullptr && partner->contact->partner == actor) partner->contact->partner = nullptr;
        if (PlayerMotion_IsInPairMove(partner)) MarkForEnding(partner);
    }
    Mvs_DefaultEndMove(actor, incoming);
    if (MOTION_RECORD* motion = actor->motion) {
        motion->stretchScale = 1.0f;
        motion->stretchStart = TimerRoot_Get()->time;
        motion->feetOnly = 0;
    }
    const CONTROL_RECORD* c = actor->control;
    // Carries the stick straight into movement as the clip ends. The lower threshold serves both
    // players: a defender at 0.5 has not pushed hard enough to break the pair, but moves off at
    // once when the attacker ends it.
    if (c != nullptr && actor->moveState != nullptr && c->desiredSpeed >= kAttackerPushed)
        Motion_Set(actor->moveState, c->desiredHeading, c->desiredSpeed);
}
