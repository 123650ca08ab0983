/*
 * Sorts court positions into numbered rectangles and turns a position into the whole numbers that
 * scripts read. The rectangles sit in one shared array whose bounds are all zero until
 * CourtZones_ResetAll fills them, so that call has to come before any lookup. Lookups go through a
 * table that pairs each zone's reset with its test, indexed by zone number. The columns of the
 * position kind use the same table, so scripts and code get the same zone for the same point.
 */
#include "basketball/code/director/courtzones.h"

#include <array>
#include <cmath>

#include "basketball/code/director/dirvalue.h"
#include "core/maths.h"

namespace {

constexpr float kFeet = 30.48f;
constexpr float kBaseline = 1432.56f;
constexpr float kBasketZ = 1272.54f;

std::array<DIR_COURT_ZONE, COURT_ZONE_COUNT> g_zones;

// One reset and one test per zone, in zone order.
template <int32_t N> void ResetZone();
#define COURT_ZONE_RESET(n, xl, xh, zl, zh, r, g, b) \
    template <> void ResetZone<n>() { g_zones[n] = DIR_COURT_ZONE{xl, xh, zl, zh, r, g, b}; }
// Zones overlap and CourtZone_Find takes the lowest number that matches, so the numbering is part
// of the meaning. The point x 200, z 1300 lies in zones 1, 2, 8, 10, 12 and 13, and the answer is
// 1.
COURT_ZONE_RESET(0, 0.0f, 152.4f, 1371.6f, 1432.56f, 255, 0, 0)
COURT_ZONE_RESET(1, 152.4f, 274.32f, 1127.76f, 1371.6f, 0, 255, 0)
COURT_ZONE_RESET(2, 152.4f, 579.12f, 1219.2f, 1432.56f, 255, 255, 0)
COURT_ZONE_RESET(3, 579.12f, 775.4f, 1219.2f, 1432.56f, 255, 0, 255)
COURT_ZONE_RESET(4, 0.0f, 182.88f, 792.48f, 883.92f, 0, 255, 255)
COURT_ZONE_RESET(5, 182.88f, 304.8f, 792.48f, 914.4f, 0, 128, 0)
COURT_ZONE_RESET(6, 0.0f, 182.88f, 609.6f, 701.04f, 128, 128, 0)
COURT_ZONE_RESET(7, 0.0f, 182.88f, 701.04f, 792.48f, 128, 0, 0)
COURT_ZONE_RESET(8, 0.0f, 243.84f, 853.44f, 1432.56f, 0, 0, 255)
COURT_ZONE_RESET(9, 457.2f, 775.4f, 853.44f, 1432.56f, 0, 0, 128)
COURT_ZONE_RESET(10, 0.0f, 775.4f, 853.44f, 1432.56f, 0, 128, 128)
COURT_ZONE_RESET(11, 0.0f, 775.4f, -1432.56f, 0.0f, 255, 255, 255)
COURT_ZONE_RESET(12, 0.0f, 775.4f, 426.72f, 1432.56f, 128, 0, 128)
COURT_ZONE_RESET(13, 0.0f, 775.4f, 0.0f, 1432.56f, 0, 0, 0)
#undef COURT_ZONE_RESET

template <int32_t N> int32_t TestZone(const VECTOR4* p)
{
    const DIR_COURT_ZONE& z = g_zones[N];
    // Neighbours share their edges: x 152.4, z 1371.6 passes zones 0, 1 and 2 alike. The sign of x
    // is taken as given, so callers that fold the court's two sides together do it first.
    return p->x >= z.xLow && p->x <= z.xHigh && p->z >= z.zLow && p->z <= z.zHigh ? 1 : 0;
}

struct ZONE_PAIR {
    void (*reset)();
    int32_t (*test)(const VECTOR4*);
};
template <int32_t... N> constexpr std::array<ZONE_PAIR, sizeof...(N)> Pairs(std::integer_sequence<int32_t, N...>)
{
    // The sequence runs from 0 up, which makes an entry's index its zone number. A zone without
    // its COURT_ZONE_RESET line has no ResetZone body and does not build.
    return {ZONE_PAIR{&ResetZone<N>, &TestZone<N>}...};
}
constexpr auto kPairs = Pairs(std::make_integer_sequence<int32_t, COURT_ZONE_COUNT>{});
static_assert(kPairs.size() == COURT_ZONE_COUNT);

VECTOR4 Position(const DIRECTOR_VALUE* v)
{
    return VECTOR4{v->value.vector[0], v->value.vector[1], v->value.vector[2], v->value.vector[3]};
}

int32_t Truncate(float f) { return Math_FloatToInt(f); }

// Kind 109 columns: the object value's four floats.
template <int32_t Column> int32_t PositionColumn(const DIRECTOR_VALUE* object, uint32_t, DIRECTOR_VALUE* out)
{
    if (object == nullptr) return 0;
    VECTOR4 p = Position(object);
    int32_t v = 0;
    switch (Column) {
        case 0: v = Truncate(p.x / kFeet); break;
        case 1: v = Truncate(p.y / kFeet); break;
        case 2: v = Truncate(p.x); break;
        case 3: v = Truncate(p.y); break;
        case 4: v = Truncate(p.z); break;
        case 5: v = Truncate(std::fabs(p.x)); break;
        case 6: v = Truncate(std::fabs(p.z)); break;
        // Feet left to the baseline at positive z: z 1117.6 leaves 314.96 cm, or 10.33 feet, and
        // gives 10. Beyond the baseline the distance turns negative.
        case 7: v = Truncate((kBaseline - p.z) / kFeet); break;
        case 8: v = CourtZone_Find(&p); break;
        case 9:
            p.x = std::fabs(p.x);
            // Gives 1 outside the half with positive z: z -100 gives 1, while x 300, z 500 gives
            // 0. Column 8 cannot tell this, because its 13 stands both for a match and for no
            // match.
            v = kPairs[COURT_ZONE_NONE].test(&p) ? 0 : 1;
            break;
        case 10:
            p.x = std::fabs(p.x);
            p.y = 0.0f;
            v = p.z < 0.0f ? 0 : kPairs[8].test(&p);
            break;
        default: {
            // The distance in the floor plane: a position's w plays no part in it.
            const float dx = 0.0f - p.x;
            const float dz = kBasketZ - p.z;
            // x 300, z 872.54 gives offsets of 300 and 400, so 500 cm or 16.4 feet, and the column
            // reads 16.
            v = Truncate(std::sqrt(dx * dx + dz * dz) / kFeet);
            break;
        }
    }
    return DirValue_SetInt(out, v);
}

template <int32_t C> DIRECTOR_COLUMN Column()
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_INT, DIRECTOR_CALL_OBJECT_ARGUMENT, {}};
    c.getter.ofObject = &PositionColumn<C>;
    return c;
}

const std::array<DIRECTOR_COLUMN, 13> kPosition = {
    Column<0>(), Column<1>(), Column<2>(), Column<3>(), Column<4>(),  Column<5>(), Column<6>(),
    Column<7>(), Column<8>(), Column<9>(), Column<10>(), Column<11>(), DIRECTOR_COLUMN{0, 0, {}},
};

const DIRVALUE_KIND_ENTRY kKinds[] = {{DIRECTOR_KIND_VECTOR, {kPosition.data(), 12}}};

}  // namespace

void CourtZones_ResetAll()
{
    for (const ZONE_PAIR& z : kPairs) z.reset();
}

int32_t CourtZone_Contains(int32_t zone, const VECTOR4* point)
{
    // Unlike CourtZone_Find, this keeps the sign of x, so once the zones are filled a point at x
    // -50 is in none of them.
    if (zone < 0 || zone >= COURT_ZONE_COUNT || point == nullptr) return 0;
    return kPairs[static_cast<size_t>(zone)].test(point);
}

int32_t CourtZone_Find(const VECTOR4* point)
{
    if (point == nullptr) return COURT_ZONE_NONE;
    VECTOR4 p = *point;
    p.x = std::fabs(p.x);
    p.y = 0.0f;
    for (int32_t n = 0; n < COURT_ZONE_COUNT; ++n) {
        if (kPairs[static_cast<size_t>(n)].test(&p)) return n;
    }
    return COURT_ZONE_NONE;
}

const DIR_COURT_ZONE* CourtZone_Get(int32_t zone)
{
    return zone >= 0 && zone < COURT_ZONE_COUNT ? &g_zones[static_cast<size_t>(zone)] : nullptr;
}

const DIRVALUE_KIND_ENTRY* CourtZones_GetKindTables(uint32_t* count)
{
    *count = 1;
    return kKinds;
}
