/*
 * Supplies the court areas, plans and tracking that a zone defence is built from. Rectangles
 * become ellipses in g_zones, so Court_SetUpZones and Zones_SetUpRegions must run before zones are
 * fetched or trackers updated; until then the radii are 0 and nothing has weight. A tracker turns
 * a point into weights over the regions and holds a current spot that changes reluctantly. A
 * region number then serves as the role in Zones_GetPlanEntry, which gives a zone id and flags for
 * a slot, and Zones_Get turns that id into an area. Mirroring lets one set of tables serve both
 * sides of the court.
 */
#include "basketball/code/ai/zones.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/gametimer.h"
#include "core/maths.h"

namespace {

// Added to both radii of an ellipse, so membership fades out some way beyond the rectangle instead
// of stopping near its corners.
constexpr float kSurround = 91.44f;
constexpr float kRoot2 = 1.41421356f;
// The side flag turns on above +68.58 and off at or below -68.58, so a ball moving about the
// middle does not swap the plan from side to side.
constexpr float kRightSideThreshold = 68.58f;
constexpr float kHalfCourtWidth = 775.4f;
constexpr float kHalfCourtLength = 1432.56f;
// A new spot must lead by more than this margin and the last change must be older than the
// interval below; either one alone is not enough.
constexpr float kSwitchMargin = 0.1f;
constexpr float kSwitchInterval = 0.6f;  // seconds of gameplay time

struct ZONE_RECT {
    float xMin, xMax, zMin, zMax;
};

// x min, x max, z min, z max
constexpr ZONE_RECT kZoneRects[] = {
    {-304.8f, 304.8f, 762.0f, 1051.56f},         {-304.8f, 304.8f, 1051.56f, 1432.56f},
    {-304.8f, 304.8f, 906.78f, 1242.06f},        {-304.8f, 304.8f, 426.72f, 853.44f},
    {-304.8f, 304.8f, 670.56f, 853.44f},         {-304.8f, 304.8f, 853.44f, 1432.56f},
    {-762.0f, 762.0f, -955.04f, -477.52f},       {-762.0f, 762.0f, 477.52f, 955.04f},
    {-762.0f, 762.0f, -477.52f, 0.0f},           {-762.0f, 762.0f, 955.04f, 1432.56f},
    {-775.4f, -304.8f, 670.56f, 1051.56f},       {-516.93335f, -243.84f, 670.56f, 1051.56f},
    {-775.4f, -304.8f, 1051.56f, 1432.56f},      {-304.8f, 0.0f, 670.56f, 1051.56f},
    {-304.8f, 0.0f, 1051.56f, 1432.56f},         {-304.8f, 0.0f, 906.78f, 1242.06f},
    {-304.8f, 0.0f, 426.72f, 853.44f},           {-775.4f, 0.0f, 426.72f, 853.44f},
    {-516.93335f, 0.0f, 853.44f, 1432.56f},      {-518.16f, 0.0f, -1432.56f, -477.52f},
    {-518.16f, 0.0f, 0.0f, 955.04f},             {-762.0f, -304.8f, -955.04f, 0.0f},
    {-518.16f, 0.0f, 0.0f, 955.04f},             {-762.0f, 304.8f, 304.8f, 1432.56f},
    {-762.0f, 304.8f, 853.44f, 1432.56f},        {-518.16f, 0.0f, -1032.0f, -555.0f},
    {-518.16f, 0.0f, -182.88f, 294.12f},         {-762.0f, 304.8f, -705.0f, -227.0f},
    {-762.0f, 304.8f, 294.12f, 772.12f},         {-762.0f, 0.0f, -705.0f, -227.0f},
    {-762.0f, 0.0f, 294.12f, 772.12f},           {-762.0f, 304.8f, -277.0f, 200.0f},
    {-762.0f, 304.8f, 772.12f, 1249.12f},        {-762.0f, -518.16f, -1432.56f, -955.04f},
    {-762.0f, -518.16f, -182.88f, 294.64f},      {-762.0f, -304.8f, -1127.76f, 0.0f},
    {-762.0f, -304.8f, 548.64f, 1676.4f},        {-304.8f, 762.0f, -1127.76f, -457.2f},
    {-304.8f, 762.0f, 548.64f, 1219.2f},
};
// The index in the table is the zone id, so entries cannot be reordered without changing the
// plans. Ids 0 to 9 are symmetric about x 0; ids 10 to 38 are not, and these have mirrored ids.
static_assert(sizeof(kZoneRects) / sizeof(kZoneRects[0]) == ZONE_COUNT);

struct REGION_RECT {
    float xMin, xMax, zMin, zMax;
    int32_t region;
};

// x is folded to its positive half before the lookup, so regions 0 to 4 lie on the ball's side and
// 5 to 7 repeat 2 to 4 across the middle. Region 2 is made of two rectangles whose weights add up.
constexpr REGION_RECT kHalfCourtRegions[] = {
    {304.8f, 775.4f, 670.56f, 1051.56f, 0}, {304.8f, 775.4f, 1051.56f, 1432.56f, 1},
    {0.0f, 304.8f, 0.0f, 822.96f, 2},       {304.8f, 775.4f, 0.0f, 670.56f, 2},
    {0.0f, 304.8f, 822.96f, 1051.56f, 3},   {0.0f, 304.8f, 1051.56f, 1432.56f, 4},
    {-304.8f, 0.0f, 0.0f, 822.96f, 5},      {-304.8f, 0.0f, 822.96f, 1051.56f, 6},
    {-304.8f, 0.0f, 1051.56f, 1432.56f, 7},
};
static_assert(sizeof(kHalfCourtRegions) / sizeof(kHalfCourtRegions[0]) == REGION_HALF_COURT_ENTRIES);

// Regions 4 and 7 have no rectangle here, so their weights stay 0 on the full court. The paired
// rectangles overlap between z -762 and -91.44, where both can add weight.
constexpr REGION_RECT kFullCourtRegions[] = {
    {409.64f, 775.4f, -1432.56f, -91.44f, 0}, {409.64f, 775.4f, -762.0f, 1432.56f, 1},
    {0.0f, 409.64f, -1432.56f, -91.44f, 2},   {0.0f, 409.64f, -762.0f, 1432.56f, 3},
    {-409.64f, 0.0f, -1432.56f, -91.44f, 5},  {-409.64f, 0.0f, -762.0f, 1432.56f, 6},
};
static_assert(sizeof(kFullCourtRegions) / sizeof(kFullCourtRegions[0]) == REGION_FULL_COURT_ENTRIES);

// The eleven plans. Each role row is five (zone, flags) pairs.
constexpr ZONE_PLAN kPlanDefault = {{1, 0, 3, 2, 4},
                                    {{{0, 0}, {10, 1}, {1, 0}, {12, 4}, {14, 0}},
                                     {{0, 0}, {11, 0}, {1, 0}, {12, 1}, {14, 8}},
                                     {{4, 0}, {17, 1}, {47, 0}, {18, 0}, {5, 0}},
                                     {{42, 0}, {13, 0}, {43, 0}, {14, 0}, {0, 1}},
                                     {{42, 0}, {13, 0}, {43, 0}, {14, 16}, {1, 1}}}};
constexpr ZONE_PLAN kPlan3 = {{1, 0, 3, 2, 4},
                              {{{0, 0}, {10, 1}, {1, 0}, {12, 4}, {15, 0}},
                               {{0, 0}, {11, 0}, {1, 0}, {12, 1}, {14, 8}},
                               {{45, 0}, {17, 1}, {47, 0}, {18, 0}, {2, 0}},
                               {{42, 0}, {13, 0}, {43, 0}, {14, 0}, {0, 1}},
                               {{42, 0}, {13, 0}, {43, 0}, {14, 1}, {1, 16}}}};
constexpr ZONE_PLAN kPlan4 = {{0, 2, 1, 4, 3},
                              {{{13, 0}, {10, 1}, {42, 0}, {14, 0}, {43, 0}},
                               {{0, 0}, {11, 0}, {1, 0}, {12, 1}, {14, 8}},
                               {{3, 1}, {11, 4}, {39, 0}, {14, 0}, {43, 0}},
                               {{0, 1}, {13, 0}, {42, 0}, {14, 0}, {43, 0}},
                               {{0, 0}, {15, 16}, {44, 0}, {14, 1}, {1, 0}}}};
// Differs from kPlan4 only in role 2, where slots 1 and 2 hold zone 13 and its mirror 42 instead
// of 11 and 39.
constexpr ZONE_PLAN kPlan5 = {{0, 2, 1, 4, 3},
                              {{{13, 0}, {10, 1}, {42, 0}, {14, 0}, {43, 0}},
                               {{0, 0}, {11, 0}, {1, 0}, {12, 1}, {14, 8}},
                               {{3, 1}, {13, 0}, {42, 8}, {14, 0}, {43, 0}},
                               {{0, 1}, {13, 0}, {42, 0}, {14, 0}, {43, 0}},
                               {{0, 0}, {15, 16}, {44, 0}, {14, 1}, {1, 0}}}};
constexpr ZONE_PLAN kPlan6 = {{0, 2, 1, 3, 4},
                              {{{3, 0}, {10, 1}, {47, 0}, {13, 0}, {14, 0}},
                               {{0, 0}, {11, 4}, {1, 0}, {14, 0}, {12, 1}},
                               {{3, 1}, {11, 0}, {40, 0}, {0, 0}, {1, 0}},
                               {{13, 0}, {11, 0}, {44, 0}, {0, 1}, {1, 0}},
                               {{0, 0}, {14, 0}, {43, 0}, {15, 16}, {1, 1}}}};
constexpr ZONE_PLAN kPlan7 = {{0, 1, 3, 2, 4},
                              {{{10, 1}, {13, 12}, {1, 0}, {12, 4}, {14, 0}},
                               {{11, 0}, {0, 0}, {1, 0}, {12, 1}, {14, 8}},
                               {{3, 1}, {0, 12}, {47, 0}, {18, 0}, {5, 0}},
                               {{13, 1}, {42, 0}, {43, 0}, {14, 0}, {0, 0}},
                               {{13, 0}, {42, 0}, {43, 0}, {14, 16}, {1, 1}}}};
// Slot 0 is the man marker, 68, in every role, and the slot map leaves slot 0 in place, so the
// chaser keeps his job on both sides. The other four slots form the zone.
constexpr ZONE_PLAN kPlan8 = {{0, 2, 1, 4, 3},
                              {{{68, 0}, {10, 7}, {0, 0}, {14, 0}, {43, 0}},
                               {{68, 0}, {11, 0}, {0, 0}, {12, 7}, {1, 0}},
                               {{68, 0}, {13, 7}, {0, 0}, {14, 0}, {43, 0}},
                               {{68, 0}, {13, 5}, {42, 0}, {14, 0}, {43, 0}},
                               {{68, 0}, {15, 16}, {44, 0}, {14, 5}, {1, 0}}}};
// Slots 0 and 1 are both man markers and the slot map leaves them where they are; only slots 3 and
// 4 trade places when mirrored.
constexpr ZONE_PLAN kPlan9 = {{0, 1, 2, 4, 3},
                              {{{68, 0}, {68, 0}, {13, 3}, {14, 0}, {47, 0}},
                               {{68, 0}, {68, 0}, {13, 0}, {12, 3}, {1, 0}},
                               {{68, 0}, {68, 0}, {0, 3}, {14, 0}, {43, 0}},
                               {{68, 0}, {68, 0}, {0, 1}, {14, 0}, {43, 0}},
                               {{68, 0}, {68, 0}, {0, 16}, {14, 1}, {43, 0}}}};
// Role 4 is 69 throughout, no zone, so it adds no area to a blend. Flags 33 are keep plus follow,
// and 32 is follow alone.
constexpr ZONE_PLAN kPlan18 = {{1, 0, 3, 2, 4},
                               {{{37, 0}, {33, 33}, {35, 0}, {33, 32}, {23, 0}},
                                {{38, 0}, {34, 33}, {36, 0}, {34, 32}, {24, 0}},
                                {{6, 0}, {19, 1}, {8, 0}, {21, 0}, {23, 0}},
                                {{7, 0}, {20, 1}, {9, 0}, {22, 0}, {24, 0}},
                                {{69, 0}, {69, 0}, {69, 0}, {69, 0}, {69, 0}}}};
constexpr ZONE_PLAN kPlan19 = {{2, 1, 0, 3, 4},
                               {{{33, 32}, {35, 0}, {37, 0}, {33, 33}, {23, 0}},
                                {{34, 32}, {36, 0}, {38, 0}, {34, 33}, {24, 0}},
                                {{29, 32}, {31, 0}, {56, 0}, {25, 33}, {23, 0}},
                                {{30, 32}, {32, 0}, {57, 0}, {26, 33}, {24, 0}},
                                {{69, 0}, {69, 0}, {69, 0}, {69, 0}, {69, 0}}}};
// The same as kPlan19 except for slot 3 in roles 0 and 2, where 97 adds ZONE_KEEP_ALWAYS to 33.
// There the defender keeps his man even when that is the inbounder.
constexpr ZONE_PLAN kPlan20 = {{2, 1, 0, 3, 4},
                               {{{33, 32}, {35, 0}, {37, 0}, {33, 97}, {23, 0}},
                                {{34, 32}, {36, 0}, {38, 0}, {34, 33}, {24, 0}},
                                {{29, 32}, {31, 0}, {56, 0}, {25, 97}, {23, 0}},
                                {{30, 32}, {32, 0}, {57, 0}, {26, 33}, {24, 0}},
                                {{69, 0}, {69, 0}, {69, 0}, {69, 0}, {69, 0}}}};

struct ZONES_STATE {
    COURT_ZONE zones[ZONE_COUNT];
    REGION_ENTRY halfCourt[REGION_HALF_COURT_ENTRIES];
    REGION_ENTRY fullCourt[REGION_FULL_COURT_ENTRIES];
};

ZONES_STATE g_zones;

void FillRegions(REGION_ENTRY* out, const REGION_RECT* rects, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        Zone_InitFromRect(&out[i].zone, rects[i].xMin, rects[i].xMax, rects[i].zMin, rects[i].zMax);
        out[i].region = rects[i].region;
    }
}

}  // namespace

// Expects each minimum to be below its maximum: swapped ends give negative half sizes, and the
// clipping limits would trade places.
void Zone_InitFromRect(COURT_ZONE* zone, float xMin, float xMax, float zMin, float zMax)
{
    zone->centreX = (xMin + xMax) * 0.5f;
    zone->centreZ = (zMin + zMax) * 0.5f;
    zone->halfWidth = (xMax - xMin) * 0.5f;
    zone->halfLength = (zMax - zMin) * 0.5f;
    // An ellipse with radii of root 2 times the half sizes passes exactly through the rectangle's
    // corners, and the margin then puts them inside. Zone 0 has half sizes 304.8 and 144.78, which
    // gives radii of about 522.5 and 296.2.
    zone->radiusX = zone->halfWidth * kRoot2 + kSurround;
    zone->radiusZ = zone->halfLength * kRoot2 + kSurround;
}

void Court_SetUpZones()
{
    for (int32_t i = 0; i < ZONE_COUNT; ++i) {
        const ZONE_RECT& r = kZoneRects[i];
        Zone_InitFromRect(&g_zones.zones[i], r.xMin, r.xMax, r.zMin, r.zMax);
    }
}

void Zones_SetUpRegions()
{
    FillRegions(g_zones.halfCourt, kHalfCourtRegions, REGION_HALF_COURT_ENTRIES);
    FillRegions(g_zones.fullCourt, kFullCourtRegions, REGION_FULL_COURT_ENTRIES);
}

// Mirrored ids have no storage of their own and are built on request: 42 is zone 13 with its
// centre x negated. An unknown id returns 0 and a zeroed zone, whose zero radii give no weight
// anywhere.
int32_t Zones_Get(COURT_ZONE* out, int32_t id)
{
    if (id >= 0 && id < ZONE_COUNT) {
        *out = g_zones.zones[id];
        return 1;
    }
    if (id >= ZONE_MIRRORED_FIRST && id < ZONE_ID_COUNT) {
        Zone_CopyMirrored(out, &g_zones.zones[id - 29]);
        return 1;
    }
    std::memset(out, 0, sizeof(*out));
    return 0;
}

// Its own inverse: 10 becomes 39 and 39 becomes 10. Ids below 10 are their own mirror image, and
// the man and no-zone markers pass through unchanged.
int32_t Zones_MirrorId(int32_t id)
{
    if (id >= 10 && id < ZONE_COUNT) return id + 29;
    if (id >= ZONE_MIRRORED_FIRST && id < ZONE_ID_COUNT) return id - 29;
    return id;
}

void Zone_CopyMirrored(COURT_ZONE* out, const COURT_ZONE* zone)
{
    *out = *zone;
    out->centreX = -zone->centreX;
}

// A half turn about the centre of the court, for an offence attacking toward negative z. Negating
// both axes keeps left and right as the attackers see them, which negating z alone would not.
void Zone_CopyRotated(COURT_ZONE* out, const COURT_ZONE* zone)
{
    *out = *zone;
    out->centreX = -zone->centreX;
    out->centreZ = -zone->centreZ;
}

// out may be the same object as a, as in Zone_UpdateTarget, because each field is read before it
// is written and no other field depends on it. t is not clamped.
void Zone_Lerp(COURT_ZONE* out, const COURT_ZONE* a, const COURT_ZONE* b, float t)
{
    out->centreX = a->centreX + t * (b->centreX - a->centreX);
    out->centreZ = a->centreZ + t * (b->centreZ - a->centreZ);
    out->halfWidth = a->halfWidth + t * (b->halfWidth - a->halfWidth);
    out->halfLength = a->halfLength + t * (b->halfLength - a->halfLength);
    out->radiusX = a->radiusX + t * (b->radiusX - a->radiusX);
    out->radiusZ = a->radiusZ + t * (b->radiusZ - a->radiusZ);
}

// Plan types without a case fall back to kPlanDefault, so the result is not null and callers can
// use it unchecked. Types 6 and 11 share one plan.
const ZONE_PLAN* Zones_GetPlan(int32_t planType)
{
    switch (planType) {
    case 3: return &kPlan3;
    case 4: return &kPlan4;
    case 5: return &kPlan5;
    case 6:
    case 11: return &kPlan6;
    case 7: return &kPlan7;
    case 8: return &kPlan8;
    case 9: return &kPlan9;
    case 18: return &kPlan18;
    case 19: return &kPlan19;
    case 20: return &kPlan20;
    default: return &kPlanDefault;
    }
}

// Roles 0 and 1 have no counterpart across the middle, since the fold of x already covers both
// sidelines; they come back unchanged.
int32_t Zones_RoleToMirrored(int32_t role) { return (role >= 2 && role <= 4) ? role + 3 : role; }

int32_t Zones_RoleFromMirrored(int32_t role) { return role < 5 ? role : role - 3; }

// role is a region number, slot a defender's rank. In the default plan, role 5 and slot 0 with
// mirrored 0 fold to role 2 mirrored; the slot map turns slot 0 into 1, and entry {17, 1} comes
// out as zone 46 with flags 1.
int32_t Zones_GetPlanEntry(ZONE_PLAN_ENTRY* out, int32_t planType, int32_t role, int32_t slot, int32_t mirrored)
{
    // Regions 5 to 7 lie across the middle from the ball, so they use the rows of 2 to 4 with the
    // side flipped. On an already mirrored side the two flips cancel. The range check has to
    // follow, as it tests the folded role.
    if (role >= 5) {
        role = Zones_RoleFromMirrored(role);
        mirrored = !mirrored;
    }
    if (role < 0 || role >= ZONE_PLAN_ROLES || slot < 0 || slot >= ZONE_PLAN_SLOTS) {
        out->zone = ZONE_NONE;
        out->flags = 0;
        return 0;
    }
    const ZONE_PLAN* plan = Zones_GetPlan(planType);
    if (!mirrored) {
        *out = plan->roles[role][slot];
        return 1;
    }
    *out = plan->roles[role][plan->slotMap[slot]];
    out->zone = Zones_MirrorId(out->zone);
    return 1;
}

// Weight falls in a straight line from 1 at the centre to 0 on the edge, and distance counts in
// radii. The negated comparisons also turn away a radius that is not a number.
void Zone_Membership(const COURT_ZONE* zone, const VECTOR4* point, float* weight, float* distance)
{
    if (!(zone->radiusX > 0.0f) || !(zone->radiusZ > 0.0f)) {
        *weight = 0.0f;
        *distance = FLT_MAX;
        return;
    }
    float dx = (zone->centreX - point->x) / zone->radiusX;
    float dz = (zone->centreZ - point->z) / zone->radiusZ;
    float d = std::sqrt(dx * dx + dz * dz);
    *distance = d;
    *weight = d > 1.0f ? 0.0f : 1.0f - d;
}

// Moves a point outside the rectangle back along its line to reference, first in x, then in z.
// With the centre and reference at 0, half sizes 100 and 50, the point (200, 150) goes to (100,
// 75) and then to about (66.7, 50). reference must lie inside the rectangle, or the z step can
// push x out again.
void Zone_ClipPoint(VECTOR4* out, const VECTOR4* reference, const COURT_ZONE* zone, const VECTOR4* point)
{
    *out = *point;
    float xLo = zone->centreX - zone->halfWidth;
    float xHi = zone->centreX + zone->halfWidth;
    if (out->x < xLo || out->x > xHi) {
        float limit = out->x < xLo ? xLo : xHi;
        float run = point->x - reference->x;
        // A line parallel to the limit never meets it: clamp and keep z.
        if (run != 0.0f) {
            float t = (limit - reference->x) / run;
            out->z = reference->z + t * (out->z - reference->z);
        }
        out->x = limit;
    }
    float zLo = zone->centreZ - zone->halfLength;
    float zHi = zone->centreZ + zone->halfLength;
    if (out->z < zLo || out->z > zHi) {
        float limit = out->z < zLo ? zLo : zHi;
        // Measured from the point the x step has already moved, so both steps stay on the same
        // line.
        float run = out->z - reference->z;
        if (run != 0.0f) {
            float t = (limit - reference->z) / run;
            out->x = reference->x + t * (out->x - reference->x);
        }
        out->z = limit;
    }
}

// The centre lies inside its own rectangle, which meets the condition Zone_ClipPoint sets for its
// reference.
void Zone_ClipTowardCentre(VECTOR4* out, const COURT_ZONE* zone, const VECTOR4* point)
{
    VECTOR4 centre = {zone->centreX, 0.0f, zone->centreZ, 1.0f};
    Zone_ClipPoint(out, &centre, zone, point);
}

const REGION_ENTRY* Zones_GetRegionSet(int32_t fullCourt, int32_t* count)
{
    if (fullCourt) {
        *count = REGION_FULL_COURT_ENTRIES;
        return g_zones.fullCourt;
    }
    *count = REGION_HALF_COURT_ENTRIES;
    return g_zones.halfCourt;
}

// Only the sign of scale is used. A split start shares the weight between region 2 and its
// counterpart 5; otherwise region 2 takes it whole. changeTime 0 lets the first change of spot
// through once the clock is past the interval.
int32_t Zones_InitTracker(REGION_TRACKER* tracker, int32_t splitStart, float scale)
{
    std::memset(tracker->weights, 0, sizeof(tracker->weights));
    tracker->current = 2;
    tracker->changeTime = 0.0f;
    tracker->reversed = scale < 0.0f;
    tracker->rightSide = 0;
    if (splitStart) {
        tracker->weights[2] = 0.5f;
        tracker->weights[5] = 0.5f;
    } else {
        tracker->weights[2] = 1.0f;
    }
    return tracker->reversed;
}

// A scale of -1 turns the point half way round, so a team attacking negative z uses the same
// regions. On the half court z is held at 0 or above, so a ball behind the middle line counts as
// on it. The weights are rebuilt on each call; only the side flag and the current spot carry
// history.
void Zones_UpdateTrackerAt(REGION_TRACKER* tracker, const VECTOR4* direction, float scale, int32_t fullCourt,
                           float now)
{
    tracker->reversed = scale < 0.0f;
    float px = direction->x * scale;
    float pz = direction->z * scale;
    // The threshold takes its sign from the side held now: at px 50 a right side stays right and a
    // left side stays left.
    float threshold = tracker->rightSide ? -kRightSideThreshold : kRightSideThreshold;
    tracker->rightSide = threshold < px;

    // The sign only drives the side flag; the regions are read on the positive half.
    VECTOR4 at = {Math_ClampFloat(std::fabs(px), 0.0f, kHalfCourtWidth), 0.0f,
                  Math_ClampFloat(pz, fullCourt ? -kHalfCourtLength : 0.0f, kHalfCourtLength), 1.0f};
    int32_t count = 0;
    const REGION_ENTRY* set = Zones_GetRegionSet(fullCourt, &count);
    float* w = tracker->weights;
    std::memset(w, 0, sizeof(tracker->weights));
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        float weight = 0.0f;
        float distance = 0.0f;
        Zone_Membership(&set[i].zone, &at, &weight, &distance);
        // Added rather than assigned, because a region can own more than one rectangle.
        w[set[i].region] += weight;
        sum += weight;
    }
    // Scales the weights to a total of 1, so 0.3 and 0.1 become 0.75 and 0.25. A tiny total is
    // left as it is, since dividing by it would blow up noise or divide by 0.
    if (sum > 0.01f) {
        for (int32_t i = 0; i < REGION_WEIGHTS; ++i) w[i] /= sum;
    }

    // Regions 5 to 7 count toward spots 2 to 4, so the current spot stays within 0 to 4. Ties go
    // to the spot tested first, and with no weight at all the answer is 2.
    int32_t best = 2;
    float value = 0.0f;
    if (w[0] > value) {
        best = 0;
        value = w[0];
    }
    if (w[1] > value) {
        best = 1;
        value = w[1];
    }
    if (w[2] + w[5] > value) {
        best = 2;
        value = w[2] + w[5];
    }
    if (w[3] + w[6] > value) {
        best = 3;
        value = w[3] + w[6];
    }
    if (w[4] + w[7] > value) {
        best = 4;
        value = w[4] + w[7];
    }

    int32_t current = tracker->current;
    float held = (current >= 0 && current < REGION_WEIGHTS) ? w[current] : 0.0f;
    // With spot 0 held at 0.40, a rival needs more than 0.50 and more than 0.6 seconds since the
    // last change. Without both, a ball on a border would flip the defenders' flags back and
    // forth.
    if (held + kSwitchMargin < value && best != current && now - tracker->changeTime > kSwitchInterval) {
        tracker->current = best;
        tracker->changeTime = now;
    }
}

// Reads the clock here, so Zones_UpdateTrackerAt depends on nothing but its arguments and the
// region tables.
void Zones_UpdateTracker(REGION_TRACKER* tracker, const VECTOR4* direction, float scale, int32_t fullCourt)
{
    Zones_UpdateTrackerAt(tracker, direction, scale, fullCourt, TimerRoot_Get()->time);
}

// Gives the 1-based place in the list, so zone 5 is 1 and zone 6 is 9. 0 means unranked, not
// first.
int32_t Zone_GetRank(int32_t zone)
{
    constexpr int32_t kRanked[9] = {5, 7, 9, 11, 3, 12, 10, 8, 6};
    for (int32_t i = 0; i < 9; ++i)
        if (kRanked[i] == zone) return i + 1;
    return 0;
}
