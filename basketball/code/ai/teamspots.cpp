/*
 * Spreads up to four team-mates over spots around a reference player, and sorts a roster player
 * into a rating class. A placement classifies where the reference stands, lays out four spots to
 * suit, shifts them at random, holds them inside the court and gives each mate the nearest one
 * left. The result stays in one shared record, which Mvs_GetTeamSpot reads until the next
 * placement or clear. The rating classes come from constant rule lists and do not touch that
 * record.
 */
#include "basketball/code/ai/teamspots.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/gamemath.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {

constexpr float kEndZ = 1432.56f;
constexpr float kSideX = 775.4f;
constexpr float kCornerRadius = 274.32f;
constexpr float kLineBand = 137.16f;
constexpr float kNear = 548.64f;
constexpr float kFar = 914.4f;
constexpr float kJitter = 182.88f;
constexpr float kInsideX = 744.92f;  // 775.4 - 30.48
constexpr float kInsideEnd = 1402.08f;
constexpr float kPi = 3.14159265358979f;

// Class rule lists, tried in order; the first that holds gives the class.
#define T(byte, atLeast, value) {RATING_RULE_TEST, byte, atLeast, value}
#define OR {RATING_RULE_OR, 0, 0, 0}
#define END {RATING_RULE_END, 0, 0, 0}
constexpr RATING_RULE kClass0[] = {T(10, 1, 80), T(11, 1, 85), T(34, 0, 70), END};
constexpr RATING_RULE kClass1[] = {T(10, 1, 80), T(38, 1, 80), T(34, 1, 75), END};
// Ratings 2 = 60, 1 = 85 and 10 = 72 fail the first alternative, but the tests after OR hold, so
// the list does.
constexpr RATING_RULE kClass2[] = {T(2, 1, 75), T(10, 1, 70), OR, T(1, 1, 80), T(10, 1, 70), END};
constexpr RATING_RULE kClass3[] = {T(2, 1, 80), T(10, 0, 80), END};
constexpr RATING_RULE kClass4[] = {T(14, 1, 80), T(1, 0, 75), END};
constexpr RATING_RULE kClass5[] = {T(10, 0, 80), T(1, 1, 75), END};
// Holds for whatever Mvs_RuleRating returns, as that is never below 0 here. It must stay last, or
// the lists after it would not be reached.
constexpr RATING_RULE kClass6[] = {T(11, 1, 0), END};
#undef T
#undef OR
#undef END
constexpr const RATING_RULE* kClassLists[RATING_CLASSES] = {kClass0, kClass1, kClass2, kClass3,
                                                            kClass4, kClass5, kClass6};
static_assert(sizeof(kClassLists) / sizeof(kClassLists[0]) == RATING_CLASSES);

TEAM_SPOTS g_spots;

// Keeps one verdict for the current alternative: a failed test clears it, and an OR marker either
// accepts the list or starts the verdict afresh.
bool ListHolds(const RATING_RULE* list, const PLAYER_RECORD* p)
{
    bool holds = true;
    for (int32_t i = 0; i < 32; ++i) {
        const RATING_RULE& r = list[i];
        if (r.marker == RATING_RULE_END) return holds;
        if (r.marker == RATING_RULE_OR) {
            if (holds) return true;
            holds = true;
            continue;
        }
        const int32_t v = Mvs_RuleRating(p, r.rating);
        if (r.atLeast ? v < r.threshold : v > r.threshold) holds = false;
    }
    return false;  // a list without its end marker holds nothing
}

// The distance is drawn evenly from 0 to 182.88, not by area, so shifted spots bunch toward their
// starting point.
void Jitter(VECTOR4* s)
{
    const float d = Rand_FloatRange(0.0f, kJitter);
    const float a = Rand_FloatRange(0.0f, 2.0f * kPi);
    s->x += d * std::sin(a);
    s->z += d * std::cos(a);
}

// Both ends are held whichever sign is passed: with endSign -1, z = -1500 is tested as 1500 and
// becomes -1402.08.
void Clamp(VECTOR4* s, float endSign)
{
    s->x = s->x < -kInsideX ? -kInsideX : (s->x > kInsideX ? kInsideX : s->x);
    const float z = s->z * endSign;  // along the reference end
    if (z > kInsideEnd) s->z = kInsideEnd * endSign;
    if (z < -kInsideEnd) s->z = -kInsideEnd * endSign;
}

}  // namespace

// A null player or an index outside 0..49 reads as 0, below the floor of 50, so such a reading
// fails the "at least" tests with a threshold above 0.
int32_t Mvs_RuleRating(const PLAYER_RECORD* player, int32_t rating)
{
    if (player == nullptr || rating < 0 || rating >= 50) return 0;
    const int32_t v = player->ratings[rating];
    if (rating == 34 || rating == 38) return v;
    return v < 50 ? 50 : (v > 99 ? 99 : v);
}

int32_t Mvs_ClassifyPlayer(const PLAYER_RECORD* player)
{
    for (int32_t c = 0; c < RATING_CLASSES; ++c)
        if (ListHolds(kClassLists[c], player)) return c;
    return RATING_CLASSES - 1;
}

COURT_POINT_CLASS* Mvs_ClassifyCourtPoint(COURT_POINT_CLASS* out, const VECTOR4* point, int32_t attackDirection)
{
    const float a = attackDirection < 0 ? -1.0f : 1.0f;
    const float x = point->x, z = point->z;
    out->frontHalf = a * z > 0.0f ? 1 : 0;
    out->corner = COURT_POINT_NONE;
    out->line = COURT_POINT_NONE;
    // The end line of the half the point is in, whichever way the offence attacks.
    const float endZ = out->frontHalf ? a * kEndZ : -a * kEndZ;
    const float cornerZ[4] = {endZ, endZ, 0.0f, 0.0f};
    const float cornerX[4] = {-kSideX, kSideX, -kSideX, kSideX};
    // The two corners on the half-court line count only from the front half; behind it just the
    // end corners are tried.
    const int32_t corners = out->frontHalf ? 4 : 2;
    for (int32_t i = 0; i < corners; ++i) {
        const float dx = x - cornerX[i], dz = z - cornerZ[i];
        if (std::sqrt(dx * dx + dz * dz) <= kCornerRadius) {
            out->corner = i;
            return out;
        }
    }
    // Side lines are tested first, so a point near both a side line and half-court counts as side.
    if (std::fabs(x + kSideX) <= kLineBand)
        out->line = 2;
    else if (std::fabs(x - kSideX) <= kLineBand)
        out->line = 3;
    else if (std::fabs(z) <= kLineBand)
        out->line = 0;
    else if (out->frontHalf && std::fabs(z - a * kEndZ) <= kLineBand)
        out->line = 1;
    return out;
}

void Mvs_ClearTeamSpots() { std::memset(&g_spots, 0, sizeof(g_spots)); }
const TEAM_SPOTS* Mvs_GetTeamSpots() { return &g_spots; }

void Mvs_PlaceTeamAroundPlayer(TEAM_AI_RECORD* team, COURT_ACTOR* player)
{
    // Clearing comes before the null check, so a call with a null argument still drops the
    // previous placement.
    Mvs_ClearTeamSpots();
    if (team == nullptr || player == nullptr) return;
    g_spots.reference = player;
    int32_t n = 0;
    // The limit on n keeps the mates inside the four-entry array.
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && n < TEAM_SPOTS_MATES; a = Actor_NextSameSide(a))
        if (a != player) g_spots.mates[n++] = a;
    g_spots.count = n;
    VECTOR4 p;
    Actor_GetPosition(player, &p);
    COURT_POINT_CLASS c{};
    Mvs_ClassifyCourtPoint(&c, &p, Actor_GetAttackDirection(player));
    // d: toward the court from the side and from the end.
    const float dx = p.x >= 0.0f ? -1.0f : 1.0f;
    const float dz = p.z >= 0.0f ? -1.0f : 1.0f;
    VECTOR4 spots[TEAM_SPOTS_MATES];
    for (int32_t i = 0; i < TEAM_SPOTS_MATES; ++i) spots[i] = p;
    // From a corner the spots run up the side, along the end, diagonally inward and farther up the
    // side, since the other directions lead off the court.
    if (c.corner != COURT_POINT_NONE) {
        spots[0].z += dz * kNear;
        spots[1].x += dx * kNear;
        spots[2].x += dx * kNear;
        spots[2].z += dz * kNear;
        spots[3].z += dz * kFar;
    } else if (c.line != COURT_POINT_NONE) {
        const bool side = c.line >= 2;
        const float spread = static_cast<float>(Rand_FloatRange(-15.0f, 15.0f)) * kPi / 180.0f;
        // Spots 0 and 1 flank him along the line; 2 and 3 have the same offsets but lie 914.4
        // farther in.
        for (int32_t i = 0; i < TEAM_SPOTS_MATES; ++i) {
            const float along = (i % 2 == 0 ? 1.0f : -1.0f) * kNear;
            const float out = i < 2 ? 0.0f : kFar;
            if (side) {
                spots[i].z += along;
                spots[i].x += dx * out;
            } else {
                spots[i].x += along;
                spots[i].z += dz * out;
            }
        }
        // One of them at a small random angle.
        const float ox = spots[0].x - p.x, oz = spots[0].z - p.z;
        // Turns the spot about the player, not the court's origin. At 15 degrees a 548.64 offset
        // moves about 142 across the line, possibly out of bounds, which Clamp corrects later.
        spots[0].x = p.x + ox * std::cos(spread) + oz * std::sin(spread);
        spots[0].z = p.z - ox * std::sin(spread) + oz * std::cos(spread);
    } else {
        spots[0].x += kNear;
        spots[1].x -= kNear;
        spots[2].z += kNear;
        spots[3].z -= kNear;
    }
    const float endSign = p.z >= 0.0f ? 1.0f : -1.0f;
    bool taken[TEAM_SPOTS_MATES] = {};
    for (int32_t i = 0; i < TEAM_SPOTS_MATES; ++i) {
        // The shift comes before the clamp, so it cannot leave a spot outside the limits.
        Jitter(&spots[i]);
        Clamp(&spots[i], endSign);
    }
    // Mates choose in list order, so an earlier one can take the spot a later one is nearest to.
    // There are never more mates than spots, so best is always found.
    for (int32_t m = 0; m < n; ++m) {
        int32_t best = -1;
        float bestD = 0.0f;
        for (int32_t s = 0; s < TEAM_SPOTS_MATES; ++s) {
            if (taken[s]) continue;
            const float d = Actor_GetDistToPoint(g_spots.mates[m], &spots[s]);
            if (best < 0 || d < bestD) {
                best = s;
                bestD = d;
            }
        }
        taken[best] = true;
        g_spots.spots[m] = spots[best];
    }
    // Set last, once mates and spots match index for index.
    g_spots.active = 1;
}

// Returns 0 for the reference player himself, as he is not among the mates; spot may be null to
// ask only whether the actor has one.
int32_t Mvs_GetTeamSpot(COURT_ACTOR* actor, VECTOR4* spot)
{
    if (!g_spots.active || actor == nullptr) return 0;
    for (int32_t i = 0; i < g_spots.count; ++i)
        if (g_spots.mates[i] == actor) {
            if (spot != nullptr) *spot = g_spots.spots[i];
            return 1;
        }
    return 0;
}
