/*
 * Gives the attackers of one side their floor spots for a play. A build function resets the set,
 * places one or two key attackers, and lets FloorSpot_FillRest place the others. Each placement
 * stores a court point and removes spots from two masks: openSpots also loses the crowded
 * neighbours, while freeSpots loses them only on a strict assignment and so serves as the
 * fallback. Spots are numbered in an offence frame that Court_GetSpot turns to the current
 * direction of play. Placements are not undone, so the order of calls decides who gets first
 * choice.
 */
#include "basketball/code/floorspot.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "core/random.h"
#include "basketball/code/ai/teamsituation.h"

namespace {

// Held in the offence frame, so the table never depends on which basket is attacked.
struct SPOT {
    float x;  // across the court, +x side for the odd spots 5-19
    float z;  // toward the attacked basket
};

// Offence coordinates, cm.
constexpr SPOT kSpots[FLOOR_SPOT_COUNT] = {
    {0.0f, 0.0f},       // 0 centre of the half-court line
    {0.0f, 1041.0f},    // 1 middle of the lane
    {0.0f, 1272.0f},    // 2 under the basket
    {0.0f, 480.0f},     // 3 top, beyond the arc
    {0.0f, 720.0f},     // 4 inside the arc, in front of the free-throw line
    {720.0f, 1272.0f},  // 5 corners
    {-720.0f, 1272.0f},
    {720.0f, 990.0f},   // 7 deep wings
    {-720.0f, 990.0f},
    {590.0f, 745.0f},   // 9 wings
    {-590.0f, 745.0f},
    {320.0f, 555.0f},   // 11 guard spots
    {-320.0f, 555.0f},
    {500.0f, 1272.0f},  // 13 baseline inside the arc
    {-500.0f, 1272.0f},
    {425.0f, 900.0f},   // 15 mid-range wings
    {-425.0f, 900.0f},
    {250.0f, 1200.0f},  // 17 low posts
    {-250.0f, 1200.0f},
    {250.0f, 900.0f},   // 19 high posts
    {-250.0f, 900.0f},
};
static_assert(sizeof(kSpots) / sizeof(kSpots[0]) == FLOOR_SPOT_COUNT);

// n has to lie within 0-31, which is why the callers check a spot or a player id before shifting.
constexpr uint32_t Bit(int32_t n) { return 1u << n; }

// Crowding of the centre and odd spots; the even rows are the mirrors of the row before.
struct CROWDING {
    uint32_t neighbour;  // closed once the spot is taken
    uint32_t extended;   // closed as well by a strict assignment
};
// Example for spot 9: a loose assignment closes 7, 9, 11 and 15 in openSpots but only 9 in
// freeSpots, while a strict one closes 7, 9, 11, 15 and 19 in both.
constexpr CROWDING kCrowding[FLOOR_SPOT_COUNT] = {
    {0, 0},                                                // 0
    {0, 0},                                                // 1
    {0, 0},                                                // 2
    {Bit(4) | Bit(11) | Bit(12), 0},                       // 3
    {Bit(3) | Bit(19) | Bit(20), Bit(11) | Bit(12)},       // 4
    {Bit(7) | Bit(13), 0},                                 // 5
    {0, 0},                                                // 6 mirrored
    {Bit(5) | Bit(9), Bit(15)},                            // 7
    {0, 0},                                                // 8 mirrored
    {Bit(7) | Bit(11) | Bit(15), Bit(19)},                 // 9
    {0, 0},                                                // 10 mirrored
    {Bit(3) | Bit(9) | Bit(15), Bit(4) | Bit(19)},         // 11
    {0, 0},                                                // 12 mirrored
    {Bit(5) | Bit(17), Bit(15)},                           // 13
    {0, 0},                                                // 14 mirrored
    {Bit(9) | Bit(11) | Bit(19), Bit(7)},                  // 15
    {0, 0},                                                // 16 mirrored
    {Bit(13) | Bit(19), Bit(5) | Bit(7) | Bit(13) | Bit(15) | Bit(18) | Bit(20)},  // 17
    {0, 0},                                                // 18 mirrored
    {Bit(4) | Bit(15) | Bit(17), Bit(9) | Bit(11) | Bit(13) | Bit(18) | Bit(20)},  // 19
    {0, 0},                                                // 20 mirrored
};
static_assert(sizeof(kCrowding) / sizeof(kCrowding[0]) == FLOOR_SPOT_COUNT);

// Two spots on each side and one in the middle, so a draw lands on either side equally often.
constexpr int32_t kPerimeterDraw[5] = {9, 11, 3, 10, 12};
// Middle and plus-side spots only; FloorSpot_BuildAroundHolder mirrors the draw when the holder
// belongs on the other side.
constexpr int32_t kHolderDraw[3] = {9, 11, 3};
constexpr float kSideLimit = 152.4f;       // handler or holder this far off the middle picks a side
constexpr float kLaneHolderLimit = 243.84f;
constexpr ANGLE16 kLaneStraight = 5461;    // about 30 degrees off the line to half court
constexpr ANGLE16 kLaneWing = 12744;       // about 70 degrees
// Holds both spots of each post pair, so mirroring leaves this mask unchanged. The two masks below
// are written for a holder on the plus side.
constexpr uint32_t kLaneClearStraight = 0x1E001Fu;  // 0-4, 17-20
constexpr uint32_t kLaneClearWing = Bit(2) | Bit(13) | Bit(15) | Bit(17) | Bit(19);
constexpr uint32_t kLaneClearBaseline = Bit(13) | Bit(15) | Bit(17) | Bit(18) | Bit(19);
// Effective rating slots read from the raw rating ids 35, 36 and 37.
constexpr int32_t kScreenLowSlot = 27;      // rating id 35
constexpr int32_t kScreenHighSlot = 28;     // rating id 36
constexpr int32_t kOutsideRatingSlot = 29;  // rating id 37; below 10 kept off the perimeter
constexpr int32_t kOutsideRatingLimit = 10;
constexpr int32_t kInsideRatingLimit = 9;   // at most this: sent inside first
// Attackers with a lower team number are kept off the restricted post spots in a restricted
// search.
constexpr int32_t kPostMinimumId = 4;
constexpr int32_t kListMax = 16;  // a side has at most five on court

// Relies on each pair being an odd spot and the even one after it, so a shift by one bit swaps the
// sides. Spots 0-4 pass through: 3, 9 and 15 become 3, 10 and 16.
constexpr uint32_t MirrorMaskOf(uint32_t mask)
{
    uint32_t out = mask & ~(FLOOR_SPOT_PLUS_SIDE | FLOOR_SPOT_MINUS_SIDE);
    out |= (mask & FLOOR_SPOT_PLUS_SIDE) << 1;
    out |= (mask & FLOOR_SPOT_MINUS_SIDE) >> 1;
    return out;
}

// The crowding tables as the game reads them, even rows filled.
struct FLOOR_SPOT_TABLES {
    CROWDING rows[FLOOR_SPOT_COUNT];
};

constexpr FLOOR_SPOT_TABLES BuildTables()
{
    FLOOR_SPOT_TABLES t{};
    for (int32_t s = 0; s < FLOOR_SPOT_COUNT; ++s) {
        // Even rows from 6 up are derived from the odd row before, so crowding is edited only in
        // the odd and centre rows of kCrowding.
        const bool mirrored = s >= 6 && (s & 1) == 0;
        const CROWDING& from = kCrowding[mirrored ? s - 1 : s];
        t.rows[s] = mirrored ? CROWDING{MirrorMaskOf(from.neighbour), MirrorMaskOf(from.extended)} : from;
    }
    return t;
}

// Complete from the start, so a search before the first gameplay init reads sound rows.
FLOOR_SPOT_TABLES g_tables = BuildTables();

bool IsSpot(int32_t spot) { return spot >= 0 && spot < FLOOR_SPOT_COUNT; }
bool IsPlusSide(int32_t spot) { return spot >= 5 && spot <= 19 && (spot & 1) != 0; }
bool IsMinusSide(int32_t spot) { return spot >= 6 && spot <= 20 && (spot & 1) == 0; }

// Player id 1-5, else 0.
int32_t PlayerId(COURT_ACTOR* attacker)
{
    if (attacker == nullptr) return 0;
    const int32_t id = Actor_GetTeamNumber(attacker);
    return id >= 1 && id <= FLOOR_SPOT_PLAYERS ? id : 0;
}

// An attacker without a game record reads the lowest clamped rating.
int32_t Rating(COURT_ACTOR* attacker, int32_t slot)
{
    PLAYER_GAME_RECORD* record = attacker != nullptr ? Actor_GetGamePlayer(attacker) : nullptr;
    return record != nullptr ? AI_GetEffectiveRating(record, slot, AI_GetSlotBaseRating(record, slot)) : 50;
}

bool IsPlaced(const FLOOR_SPOT_SET* set, COURT_ACTOR* attacker)
{
    const int32_t id = PlayerId(attacker);
    return id != 0 && (set->placed & Bit(id - 1)) != 0;
}

// The raw court x, not turned to the offence frame. Compare it with a plus or minus side only
// after multiplying by the offence direction.
float ActorX(COURT_ACTOR* attacker)
{
    VECTOR4 p;
    Actor_GetPosition(attacker, &p);
    return p.x;
}

// Unsigned, so the remainders taken from it are valid array indices.
uint32_t LowWord() { return static_cast<uint32_t>(Rand_GlobalNext64()); }

// A null side reads as an empty list, so the loops over it simply do not run.
COURT_ACTOR* FirstAttacker(TEAM_AI_RECORD* side) { return side != nullptr ? side->onCourt : nullptr; }

}  // namespace

// Produces the same rows g_tables starts with, so a repeated call changes nothing.
void FloorSpot_InitMirrorTables() { g_tables = BuildTables(); }

// Both coordinates take the sign of the direction, which is a half turn and not a reflection: spot
// 5 at (720, 1272) becomes (-720, -1272) for direction -1. An invalid spot number falls back to
// spot 0. The direction is returned so that a caller can use the same value.
int32_t Court_GetSpot(VECTOR4* out, int32_t spot)
{
    const int32_t d = Game_GetOffenseDirection();
    const SPOT& s = kSpots[IsSpot(spot) ? spot : 0];
    const float f = static_cast<float>(d);
    *out = VECTOR4{s.x * f, 0.0f, s.z * f, 1.0f};
    return d;
}

int32_t FloorSpot_Mirror(int32_t spot)
{
    if (IsPlusSide(spot)) return spot + 1;
    if (IsMinusSide(spot)) return spot - 1;
    return spot;
}

uint32_t FloorSpot_MirrorMask(uint32_t mask) { return MirrorMaskOf(mask); }

uint32_t FloorSpot_GetNeighbourMask(int32_t spot) { return IsSpot(spot) ? g_tables.rows[spot].neighbour : 0; }
uint32_t FloorSpot_GetExtendedMask(int32_t spot) { return IsSpot(spot) ? g_tables.rows[spot].extended : 0; }
uint32_t FloorSpot_GetPostMask() { return FLOOR_SPOT_POST; }
uint32_t FloorSpot_GetPerimeterMask() { return FLOOR_SPOT_PERIMETER; }

// Compares squared floor distances, and a tie keeps the lower spot number. An empty mask returns
// 0, which is also a real spot, so callers that care must check the mask first.
int32_t FloorSpot_FindNearestToPoint(const VECTOR4* point, uint32_t mask)
{
    int32_t best = 0;
    float bestDist = 0.0f;
    bool found = false;
    for (int32_t s = 0; s < FLOOR_SPOT_COUNT; ++s) {
        if ((mask & Bit(s)) == 0) continue;
        VECTOR4 p;
        Court_GetSpot(&p, s);
        const float dx = p.x - point->x, dz = p.z - point->z;
        const float dist = dx * dx + dz * dz;
        if (!found || dist < bestDist) {
            found = true;
            best = s;
            bestDist = dist;
        }
    }
    return best;
}

// Returns whether a spot was found, because spot 0 in out is also the value left on failure. With
// restrict set, the attacker's rating and team number rule out some spots, so a search can fail
// although the mask is not empty.
int32_t FloorSpot_FindNearestForPlayer(COURT_ACTOR* attacker, int32_t* out, uint32_t mask, int32_t restrict)
{
    *out = 0;
    if (attacker == nullptr) return 0;
    bool found = false;
    float bestDist = 0.0f;
    // Ratings are read once, and only when a restricted search needs them.
    const bool poorOutside = restrict && Rating(attacker, kOutsideRatingSlot) < kOutsideRatingLimit;
    const bool keptOutOfPost = restrict && Actor_GetTeamNumber(attacker) < kPostMinimumId;
    for (int32_t s = 0; s < FLOOR_SPOT_COUNT; ++s) {
        if ((mask & Bit(s)) == 0) continue;
        if (poorOutside && (FLOOR_SPOT_OUTSIDE & Bit(s)) != 0) continue;
        if (keptOutOfPost && (FLOOR_SPOT_RESTRICTED_POST & Bit(s)) != 0) continue;
        VECTOR4 p;
        Court_GetSpot(&p, s);
        const float dist = AI_GetDistSqActorToPoint(attacker, &p);
        if (!found || dist < bestDist) {
            found = true;
            *out = s;
            bestDist = dist;
        }
    }
    return found ? 1 : 0;
}

// Discards the found flag: 0 means either spot 0 or no match.
int32_t FloorSpot_FindNearest(COURT_ACTOR* attacker, uint32_t mask)
{
    int32_t spot = 0;
    FloorSpot_FindNearestForPlayer(attacker, &spot, mask, 0);
    return spot;
}

// An unplaced attacker's point stays at the court centre, so read placed before trusting a point.
void FloorSpot_Reset(FLOOR_SPOT_SET* set)
{
    for (VECTOR4& p : set->points) p = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    set->openSpots = FLOOR_SPOT_START;
    set->freeSpots = FLOOR_SPOT_START;
    set->placed = 0;
    set->plusCount = 0;
    set->minusCount = 0;
}

// The low-level placement: it accepts any point and leaves the side counts alone. Code placing an
// attacker on a numbered spot should go through FloorSpot_Assign, which keeps them.
void FloorSpot_SetSpot(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker, const VECTOR4* point, uint32_t openClear,
                       uint32_t freeClear)
{
    const int32_t id = PlayerId(attacker);
    if (id == 0) return;
    set->points[id - 1] = *point;
    set->placed |= Bit(id - 1);
    set->openSpots &= ~openClear;
    set->freeSpots &= ~freeClear;
}

// Neither mask is consulted here, so a caller may put an attacker on a closed spot on purpose. The
// actor and spot are checked before the side counts rise, so a rejected call uses up no place. The
// counts only go up, so assign each attacker once per build. The side limit touches openSpots
// alone, so a fourth attacker can still reach that side through freeSpots.
void FloorSpot_Assign(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker, int32_t spot, int32_t strict)
{
    if (PlayerId(attacker) == 0 || !IsSpot(spot)) return;
    // A third attacker on one side closes the rest of that side.
    if (IsPlusSide(spot) && ++set->plusCount >= 3) set->openSpots &= ~FLOOR_SPOT_PLUS_SIDE;
    if (IsMinusSide(spot) && ++set->minusCount >= 3) set->openSpots &= ~FLOOR_SPOT_MINUS_SIDE;
    VECTOR4 p;
    Court_GetSpot(&p, spot);
    const CROWDING& row = g_tables.rows[spot];
    if (strict) {
        const uint32_t bits = Bit(spot) | row.neighbour | row.extended;
        FloorSpot_SetSpot(set, attacker, &p, bits, bits);
    } else {
        FloorSpot_SetSpot(set, attacker, &p, Bit(spot) | row.neighbour, Bit(spot));
    }
}

void FloorSpot_AssignRandomPerimeter(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker)
{
    FloorSpot_Assign(set, attacker, kPerimeterDraw[LowWord() % 5u], 1);
}

// The restricted search may refuse every open inside spot, in which case the attacker stays
// unplaced and 0 is returned.
int32_t FloorSpot_AssignInside(FLOOR_SPOT_SET* set, COURT_ACTOR* attacker)
{
    int32_t spot = 0;
    if (!FloorSpot_FindNearestForPlayer(attacker, &spot, set->openSpots & FLOOR_SPOT_INSIDE, 1)) return 0;
    FloorSpot_Assign(set, attacker, spot, 0);
    return 1;
}

COURT_ACTOR* FloorSpot_AssignLastInside(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side)
{
    COURT_ACTOR* last = nullptr;
    // The last attacker in list order that qualifies wins. Only that one is tried, so null can
    // come back even when an earlier one would have fitted.
    for (COURT_ACTOR* a = FirstAttacker(side); a != nullptr; a = Actor_NextSameSide(a)) {
        if (PlayerId(a) != 0 && !IsPlaced(set, a) && Rating(a, kScreenLowSlot) >= -1) last = a;
    }
    if (last == nullptr) return nullptr;
    return FloorSpot_AssignInside(set, last) ? last : nullptr;
}

void FloorSpot_FillRest(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side)
{
    // The poorest outside shooter goes inside first.
    COURT_ACTOR* inside = nullptr;
    int32_t lowest = 0;
    for (COURT_ACTOR* a = FirstAttacker(side); a != nullptr; a = Actor_NextSameSide(a)) {
        if (PlayerId(a) == 0 || IsPlaced(set, a)) continue;
        const int32_t r = Rating(a, kOutsideRatingSlot);
        // The <= lets the later attacker in the list win a tie.
        if (inside == nullptr || r <= lowest) {
            inside = a;
            lowest = r;
        }
    }
    // The result can be ignored: an attacker that found no inside spot is still unplaced and is
    // picked up by the pass below.
    if (inside != nullptr && lowest <= kInsideRatingLimit) FloorSpot_AssignInside(set, inside);

    // The rest fill from the side where more attackers stand, outermost first.
    SCORED_ACTOR listed[kListMax];
    int32_t count = 0, plus = 0, minus = 0;
    for (COURT_ACTOR* a = FirstAttacker(side); a != nullptr; a = Actor_NextSameSide(a)) {
        const int32_t id = PlayerId(a);
        if (id == 0) continue;
        if (IsPlaced(set, a)) {
            // Placed attackers count by their assigned point and the others by where they stand.
            // Both are court coordinates, so no direction is needed. Points within 1 cm of the
            // middle count for neither side.
            const float x = set->points[id - 1].x;
            if (x > 1.0f) ++plus;
            if (x < -1.0f) ++minus;
            continue;
        }
        const float x = ActorX(a);
        if (x > 0.0f)
            ++plus;
        else
            ++minus;
        if (count < kListMax) listed[count++] = SCORED_ACTOR{a, x};
    }
    // Each assignment shrinks the masks, so the sort order is the order of choice. Unplaced
    // attackers at x = 600, 200 and -300 with nobody placed give plus 2 and minus 1, and choose in
    // that order. An equal count starts from the lowest x.
    if (plus > minus)
        AI_SortScoredActorsDesc(listed, count);
    else
        AI_SortScoredActors(listed, count);
    for (int32_t i = 0; i < count; ++i) {
        COURT_ACTOR* a = listed[i].actor;
        int32_t spot = 0;
        // The rules are relaxed step by step: open spots with the player limits, open spots
        // without them, then any free spot.
        if (!FloorSpot_FindNearestForPlayer(a, &spot, set->openSpots, 1) &&
            !FloorSpot_FindNearestForPlayer(a, &spot, set->openSpots, 0)) {
            FloorSpot_FindNearestForPlayer(a, &spot, set->freeSpots, 0);  // spot 0 when none is free
        }
        FloorSpot_Assign(set, a, spot, 0);
    }
}

// The handler goes first so that the strict closing around the random spot steers everyone after
// him. Being placed, he is also passed over by the two later steps.
void FloorSpot_BuildForHandler(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* handler)
{
    FloorSpot_Reset(set);
    FloorSpot_AssignRandomPerimeter(set, handler);
    FloorSpot_AssignLastInside(set, side);
    FloorSpot_FillRest(set, side);
}

void FloorSpot_BuildScreen(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* handler, COURT_ACTOR* screener)
{
    FloorSpot_Reset(set);
    const int32_t a = Rating(screener, kScreenHighSlot);
    const int32_t b = Rating(screener, kScreenLowSlot);
    // Held at 1 or more to avoid dividing by zero. With ratings of 30 and 10 the high post is
    // chosen three times in four; with both at 0 it is the low post.
    const int32_t sum = a + b > 1 ? a + b : 1;
    const float p = static_cast<float>(a) / static_cast<float>(sum);
    const bool high = Rand_GlobalNextFloat() < p;
    uint32_t candidates = high ? Bit(19) | Bit(20) : Bit(17) | Bit(18);
    // The handler's spot is matched to the screen: a strict 19 closes 9 but leaves 3 open, while a
    // strict 17 leaves 9 open.
    const int32_t base = high ? 3 : 9;
    if (handler != nullptr) {
        // Turned to the offence frame, since the side masks are. A handler within 152.4 of the
        // middle leaves both posts, and the one nearer the screener is taken.
        const float h = ActorX(handler) * static_cast<float>(Game_GetOffenseDirection());
        if (h > kSideLimit) candidates &= FLOOR_SPOT_PLUS_SIDE;
        if (h < -kSideLimit) candidates &= FLOOR_SPOT_MINUS_SIDE;
    }
    const int32_t screen = FloorSpot_FindNearest(screener, candidates);
    FloorSpot_Assign(set, screener, screen, 1);
    // Puts the handler on the screener's side: 9 becomes 10 for a minus-side screen, and 3 mirrors
    // to itself.
    FloorSpot_Assign(set, handler, IsMinusSide(screen) ? FloorSpot_Mirror(base) : base, 1);
    FloorSpot_FillRest(set, side);
}

void FloorSpot_BuildAroundHolder(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* holder, int32_t nearest)
{
    FloorSpot_Reset(set);
    int32_t spot = 0;
    if (nearest) {
        spot = FloorSpot_FindNearest(holder, FLOOR_SPOT_HOLDER);
    } else {
        spot = kHolderDraw[LowWord() % 3u];
        const float h = holder != nullptr ? ActorX(holder) * static_cast<float>(Game_GetOffenseDirection()) : 0.0f;
        // Beyond the limit the holder's own side decides; in the middle band a random bit does.
        // Without a holder h is 0, so it is also left to chance.
        if (h < -kSideLimit || (h < kSideLimit && (LowWord() & 1u) != 0)) spot = FloorSpot_Mirror(spot);
    }
    FloorSpot_Assign(set, holder, spot, 1);

    // Clear the driving lane from the holder's spot to the basket.
    VECTOR4 basket, p;
    Ctrl_GetOffenseBasketPos(&basket);
    const int32_t d = Court_GetSpot(&p, spot);
    // The angle of the spot as seen from the basket. For direction 1 the way to half court points
    // down the z axis, so half a turn is taken off and straight out reads 0 for both directions.
    int32_t raw = Math_Atan2ToAngle(p.x - basket.x, p.z - basket.z);
    if (d == 1) raw -= 32768;
    // Wraps to a signed angle, negative on the plus side. Spot 9 comes out near -48 degrees, which
    // selects the wing mask.
    const int32_t a = static_cast<int16_t>(static_cast<uint16_t>(raw & 0xFFFF));
    const int32_t absA = a < 0 ? -a : a;
    const float holderX = holder != nullptr ? ActorX(holder) : 0.0f;
    uint32_t cleared;
    // The spot and the holder's actual position must both be near the middle. A holder standing
    // further out gets the wing mask even for a straight spot.
    if (absA < kLaneStraight && (holderX < 0.0f ? -holderX : holderX) < kLaneHolderLimit)
        cleared = kLaneClearStraight;
    else if (absA < kLaneWing)
        cleared = kLaneClearWing;
    else
        cleared = kLaneClearBaseline;
    if (a > 0) cleared = FloorSpot_MirrorMask(cleared);
    // Cleared from both masks, so the fallback to freeSpots in FloorSpot_FillRest cannot pick a
    // lane spot either.
    set->openSpots &= ~cleared;
    set->freeSpots &= ~cleared;
    FloorSpot_FillRest(set, side);
}

void FloorSpot_BuildOutlet(FLOOR_SPOT_SET* set, TEAM_AI_RECORD* side, COURT_ACTOR* first, COURT_ACTOR* second)
{
    FloorSpot_Reset(set);
    const int32_t spot = FloorSpot_FindNearest(first, FLOOR_SPOT_HOLDER);
    FloorSpot_Assign(set, first, spot, 1);
    // The second attacker takes the high post on the first one's side. A centre spot has no side,
    // so a random bit chooses.
    const bool plus = IsPlusSide(spot) || (spot <= 4 && (LowWord() & 1u) != 0);
    FloorSpot_Assign(set, second, plus ? 19 : 20, 0);
    FloorSpot_FillRest(set, side);
}
