// Court zones: axis-aligned rectangles in court centimetres with a soft elliptical surround, the
// 39 zones and their 29 mirrored twins (ids 0 to 67), the zone plans that give each of five
// roles a zone per situation, clipping into a zone, and a region tracker that classifies a point
// into one of five court regions with hysteresis.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ZONE {
    float centreX;
    float centreZ;
    float halfWidth;
    float halfLength;
    float radiusX;  // half width times root 2, plus 91.44: the ellipse through the corners, widened
    float radiusZ;
};
static_assert(sizeof(COURT_ZONE) == 24);
static_assert(offsetof(COURT_ZONE, radiusX) == 16);

constexpr int32_t ZONE_COUNT = 39;
constexpr int32_t ZONE_MIRRORED_FIRST = 39;  // ids 39 to 67 mirror ids 10 to 38
constexpr int32_t ZONE_ID_COUNT = 68;
constexpr int32_t ZONE_NONE = 68;  // 68 and 69 stand for no zone
constexpr int32_t ZONE_NONE_OTHER = 69;

struct ZONE_PLAN_ENTRY {
    int32_t zone;
    int32_t flags;
};
static_assert(sizeof(ZONE_PLAN_ENTRY) == 8);

constexpr int32_t ZONE_PLAN_ROLES = 5;
constexpr int32_t ZONE_PLAN_SLOTS = 5;

// Constant words: the slot each slot becomes when mirrored, then five role rows of five pairs.
struct ZONE_PLAN {
    int32_t slotMap[ZONE_PLAN_SLOTS];
    ZONE_PLAN_ENTRY roles[ZONE_PLAN_ROLES][ZONE_PLAN_SLOTS];
};
static_assert(sizeof(ZONE_PLAN) == 220);

struct REGION_ENTRY {
    COURT_ZONE zone;
    int32_t region;
};
static_assert(sizeof(REGION_ENTRY) == 28);

constexpr int32_t REGION_WEIGHTS = 8;
constexpr int32_t REGION_HALF_COURT_ENTRIES = 9;
constexpr int32_t REGION_FULL_COURT_ENTRIES = 6;

// Caller-owned.
struct REGION_TRACKER {
    float weights[REGION_WEIGHTS];  // by region id
    int32_t current;                // region 0 to 4
    float changeTime;               // gameplay seconds of the last change
    int32_t reversed;               // the scale passed in was negative
    int32_t rightSide;
};
static_assert(sizeof(REGION_TRACKER) == 48);
static_assert(offsetof(REGION_TRACKER, current) == 32);

// Both run at every gameplay init.
void Court_SetUpZones();
void Zones_SetUpRegions();

void Zone_InitFromRect(COURT_ZONE* zone, float xMin, float xMax, float zMin, float zMax);
// Ids 0 to 38 copy, 39 to 67 the mirror of id - 29. Any other id is no zone: out is cleared and 0
// comes back (1 otherwise).
int32_t Zones_Get(COURT_ZONE* out, int32_t id);
int32_t Zones_MirrorId(int32_t id);
// A court zone's rank among the zones a bump is judged in (5, 7, 9, 11, 3, 12, 10, 8, 6 are
// ranks 1 to 9); 0 for any other zone.
int32_t Zone_GetRank(int32_t zone);
void Zone_CopyMirrored(COURT_ZONE* out, const COURT_ZONE* zone);
void Zone_CopyRotated(COURT_ZONE* out, const COURT_ZONE* zone);
void Zone_Lerp(COURT_ZONE* out, const COURT_ZONE* a, const COURT_ZONE* b, float t);

// The plan of a situation type; types without a plan of their own get the default plan.
const ZONE_PLAN* Zones_GetPlan(int32_t planType);
// Roles 5 to 7 are the mirrored forms of roles 2 to 4. A role or slot outside the plan gives
// (no zone, 0) and returns 0.
int32_t Zones_GetPlanEntry(ZONE_PLAN_ENTRY* out, int32_t planType, int32_t role, int32_t slot, int32_t mirrored);
int32_t Zones_RoleToMirrored(int32_t role);
int32_t Zones_RoleFromMirrored(int32_t role);

// Weight 1 at the centre falling to 0 on the ellipse and beyond. A zone without a surround (a
// cleared record) has weight 0 and the largest distance.
void Zone_Membership(const COURT_ZONE* zone, const VECTOR4* point, float* weight, float* distance);
// Moves the point onto the rectangle along the line from the reference point. Where the line
// runs parallel to the clipped axis the coordinate is clamped and the other kept.
void Zone_ClipPoint(VECTOR4* out, const VECTOR4* reference, const COURT_ZONE* zone, const VECTOR4* point);
void Zone_ClipTowardCentre(VECTOR4* out, const COURT_ZONE* zone, const VECTOR4* point);

// The region sets; null for other sets. Set 0 is half-court, set 1 full-court.
const REGION_ENTRY* Zones_GetRegionSet(int32_t fullCourt, int32_t* count);
// Returns the reversed flag (scale < 0).
int32_t Zones_InitTracker(REGION_TRACKER* tracker, int32_t splitStart, float scale);
// Reads the gameplay clock for the hysteresis in time.
void Zones_UpdateTracker(REGION_TRACKER* tracker, const VECTOR4* direction, float scale, int32_t fullCourt);
// The same with the gameplay time given.
void Zones_UpdateTrackerAt(REGION_TRACKER* tracker, const VECTOR4* direction, float scale, int32_t fullCourt,
                           float now);
