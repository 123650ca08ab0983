/*
 * Holds the table of fixed camera positions, the rules for when each may be used and the routines
 * that pick a point for it. The constant rows are turned into presets in g_rows on the first
 * CameraPosition_GetPreset, and each preset carries pointers to its rule and its placement
 * routine. Most placements draw random points and test each against the subject's line of sight,
 * which reads a cached list of the scene's actors. That cache lasts until
 * CameraSubject_ForgetActorPoints, so it must be dropped once actors have moved.
 */
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/camera/cameraplacement.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/camera/camera.h"
#include "common/code/arena/cameramodes.h"
#include "common/code/arena/stadium.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {

// The largest float, used as an open end for exclusion boxes.
constexpr float MAX = 3.4028235e38f;
// Arena kinds below this pass CameraPosition_ArenaOnly; 3 and above fail it.
constexpr int32_t kOutdoorArenaKinds = 3;
constexpr float kStillSpeed = 50.0f;
constexpr float kNearCameraReach = 182.88f;
constexpr float kNearCameraClose = 60.96f;
// Tries per placement. CameraPosition_PlaceUnderBasket's step factor of 0.25 is one over this less
// one, so the two change together.
constexpr int32_t kCandidates = 5;
constexpr int32_t kSceneActors = 128;

enum AVAILABILITY { ARENA, ARENA_STILL, STREET };
enum PLACEMENT { NONE, UNDER_BASKET, BASELINE, IN_BOX, RANDOM_HEIGHT, NAMED_POINT };

// An exclusion box on the ground: x range, z range.
struct GROUND_BOX {
    float x0, x1, z0, z1;
};

// The constant source of one preset; BuildRow turns the enums into function pointers and the
// ground boxes into full boxes.
struct ROW {
    const char16_t* name;
    int32_t kind;
    VECTOR4 point, boxMin, boxMax;  // a zero box: the default point
    int32_t enabled;
    AVAILABILITY availability;
    PLACEMENT placement;
    GROUND_BOX exclusion[3];  // x0 == x1 == 0 ends the list
};

constexpr VECTOR4 P(float x, float y, float z) { return VECTOR4{x, y, z, 1.0f}; }
// Its w of 0 sets it apart from any point made by P, whose w is 1; BuildRow uses that to tell a
// row without a box.
constexpr VECTOR4 O = {0.0f, 0.0f, 0.0f, 0.0f};

// name, kind, default point, box min, box max, enabled, availability, placement, exclusion boxes
const ROW kRows[CAMERA_POSITION_COUNT] = {
    {u"HOME_UNDER_BASKET", 5, P(-100, 30, -1650), P(-230, 30, -1650), P(-100, 100, -1650), 1, ARENA, UNDER_BASKET,
     {{-MAX, 50, -MAX, -1500}, {50, MAX, -MAX, -1400}, {500, MAX, -MAX, -900}}},
    {u"AWAY_UNDER_BASKET", 5, P(-100, 30, 1650), P(-230, 30, 1650), P(-100, 100, 1650), 1, ARENA, UNDER_BASKET,
     {{-MAX, 50, 1500, MAX}, {-MAX, 50, -MAX, 1400}, {500, MAX, 900, MAX}}},
    {u"HOME_BASELINE", 4, P(-320, 80, -1600), P(-680, 80, -1600), P(-320, 200, -1600), 1, ARENA, BASELINE,
     {{400, MAX, -MAX, -1200}, {50, MAX, -MAX, -1400}}},
    {u"HOME_BASELINE_LOW", 4, P(-320, 10, -1600), P(-680, 10, -1600), P(-320, 60, -1600), 1, ARENA, BASELINE,
     {{400, MAX, -MAX, -1200}, {50, MAX, -MAX, -1400}}},
    {u"AWAY_BASELINE", 4, P(-320, 80, 1600), P(-680, 80, 1600), P(-320, 210, 1600), 1, ARENA, BASELINE,
     {{400, MAX, 1200, MAX}, {50, MAX, 1400, MAX}}},
    {u"AWAY_BASELINE_LOW", 4, P(-320, 10, 1600), P(-680, 10, 1600), P(-320, 60, 1600), 1, ARENA, BASELINE,
     {{400, MAX, 1200, MAX}, {50, MAX, 1400, MAX}}},
    {u"HOME_KEY_COURTSIDE", 5, P(-850, 50, -900), P(-850, 40, -1200), P(-850, 100, -600), 1, ARENA, IN_BOX, {}},
    {u"HOME_KEY_COURTSIDE_OPP", 5, P(850, 50, -900), P(850, 40, -1200), P(850, 100, -600), 0, ARENA_STILL, IN_BOX, {}},
    {u"AWAY_KEY_COURTSIDE", 5, P(-850, 50, 900), P(-850, 40, 600), P(-850, 100, 1200), 1, ARENA, IN_BOX, {}},
    {u"AWAY_KEY_COURTSIDE_OPP", 5, P(850, 50, 900), P(850, 40, 600), P(850, 100, 1200), 0, ARENA_STILL, IN_BOX, {}},
    {u"HOME_BACKBOARD_CAM", 1, P(-55, 380, -1390), O, O, 0, ARENA, NONE, {}},
    {u"AWAY_BACKBOARD_CAM", 1, P(-55, 380, 1390), O, O, 0, ARENA, NONE, {}},
    {u"HOME_BACKBOARD_MOUNT", 1, P(0, 550, -1330), O, O, 1, ARENA, NONE, {{-MAX, MAX, -MAX, -100}}},
    {u"AWAY_BACKBOARD_MOUNT", 1, P(0, 550, 1330), O, O, 1, ARENA, NONE, {{-MAX, MAX, 100, MAX}}},
    {u"HOME_CORNER_COURTSIDE", 4, P(-1000, 250, -1700), O, O, 1, ARENA, NONE, {{-50, MAX, -MAX, -1500}}},
    {u"HOME_CORNER_COURTSIDE_OPP", 4, P(1000, 250, -1700), O, O, 0, ARENA_STILL, NONE, {{-MAX, 50, -MAX, -1500}}},
    {u"AWAY_CORNER_COURTSIDE", 4, P(-1000, 250, 1700), O, O, 1, ARENA, NONE, {{-50, MAX, 1500, MAX}}},
    {u"AWAY_CORNER_COURTSIDE_OPP", 4, P(1000, 250, 1700), O, O, 0, ARENA_STILL, NONE, {{-MAX, 50, 1500, MAX}}},
    {u"MIDCOURT_COURTSIDE", 4, P(-900, 30, 0), P(-900, 30, 0), P(-900, 70, 0), 1, ARENA, RANDOM_HEIGHT, {}},
    {u"MIDCOURT_COURTSIDE_OPP", 4, P(900, 30, 0), P(900, 30, 0), P(900, 70, 0), 0, ARENA_STILL, RANDOM_HEIGHT, {}},
    {u"HOME_FLOOR_TUNNEL", 6, P(0, 0, 0), O, O, 0, ARENA, NAMED_POINT, {}},
    {u"AWAY_FLOOR_TUNNEL", 6, P(0, 0, 0), O, O, 0, ARENA, NAMED_POINT, {}},
    {u"PRESSBOX", 2, P(-3200, 1400, 0), P(-3200, 1200, 0), P(-3000, 1400, 0), 1, ARENA, NAMED_POINT, {}},
    {u"HOME_CORNER_CROWD_LOW", 3, P(-1500, 800, -3300), O, O, 1, ARENA, NAMED_POINT,
     {{300, MAX, -MAX, -600}, {0, MAX, -MAX, -1300}}},
    {u"AWAY_CORNER_CROWD_LOW", 3, P(-1500, 800, 3300), O, O, 1, ARENA, NAMED_POINT,
     {{300, MAX, 600, MAX}, {0, MAX, 1300, MAX}}},
    {u"MIDCOURT_CROWD_LOW", 3, P(-2500, 800, 0), O, O, 1, ARENA, NAMED_POINT, {}},
    {u"HOME_CORNER_CROWD_HIGH", 2, P(-2000, 1500, -4000), O, O, 1, ARENA, NAMED_POINT, {{0, MAX, -MAX, -150}}},
    {u"AWAY_CORNER_CROWD_HIGH", 2, P(-2000, 1500, 4000), O, O, 1, ARENA, NAMED_POINT, {{0, MAX, 150, MAX}}},
    {u"PAVEX_STREETLIGHT_R", 3, P(-1950, 1400, 2600), O, O, 1, STREET, NONE, {}},
    {u"PAVEX_STREETLIGHT_L", 3, P(1700, 1100, 2500), O, O, 1, STREET, NONE, {}},
    {u"PAVEX_COURTLIGHT", 3, P(1300, 1210, 950), O, O, 1, STREET, NONE, {}},
    {u"PAVEX_HOME_BASELINE_CORNER", 4, P(800, 115, -1450), O, O, 1, STREET, NONE, {}},
    {u"PAVEX_BLEACHERS_R", 4, P(-1330, 420, -80), O, O, 1, STREET, NONE, {}},
    {u"PAVEX_AWAY_BASELINE_CORNER", 4, P(1020, 170, 1570), O, O, 1, STREET, NONE, {}},
};

CAMERA_POSITION_RULE RuleOf(AVAILABILITY a)
{
    switch (a) {
        case ARENA_STILL: return &CameraPosition_ArenaAndStill;
        case STREET: return &CameraPosition_StreetCourtOnly;
        default: return &CameraPosition_ArenaOnly;
    }
}

CAMERA_POSITION_PLACEMENT PlacementOf(PLACEMENT p)
{
    switch (p) {
        case UNDER_BASKET: return &CameraPosition_PlaceUnderBasket;
        case BASELINE: return &CameraPosition_PlaceBaseline;
        case IN_BOX: return &CameraPosition_PlaceInBox;
        case RANDOM_HEIGHT: return &CameraPosition_PlaceRandomHeight;
        case NAMED_POINT: return &CameraPosition_PlaceNamedPoint;
        // A row with NONE gets a null placement, to be checked for before calling through it.
        default: return nullptr;
    }
}

void BuildRow(CAMERA_POSITION_PRESET* out, int32_t number)
{
    const ROW& r = kRows[number];
    *out = CAMERA_POSITION_PRESET{};
    out->number = number;
    out->kind = r.kind;
    out->defaultPoint = r.point;
    const bool pointBox = r.boxMin.w == 0.0f;
    // Without a box of its own the row gets one of zero size at its default point.
    out->boxMin = pointBox ? r.point : r.boxMin;
    out->boxMax = pointBox ? r.point : r.boxMax;
    out->enabledByDefault = r.enabled;
    out->availability = RuleOf(r.availability);
    out->placement = PlacementOf(r.placement);
    for (int32_t i = 0; i < 3; ++i) {
        const GROUND_BOX& b = r.exclusion[i];
        // Only the x range marks the end, so a real box needs a non-zero x0 or x1. Entries after
        // the end stay zero from the reset above.
        if (b.x0 == 0.0f && b.x1 == 0.0f) break;
        // Laid out as minimum x, y, z, w and then maximum x, y, z, w, with the height running from
        // the ground up without limit. The first box of HOME_UNDER_BASKET becomes (-MAX, 0, -MAX,
        // 1) to (50, MAX, -1500, 1).
        const float box[8] = {b.x0, 0.0f, b.z0, 1.0f, b.x1, MAX, b.z1, 1.0f};
        for (int32_t k = 0; k < 8; ++k) out->exclusion[i][k] = box[k];
    }
}

// Not constant: CameraPosition_PlaceNamedPoint overwrites points in it, and only
// CameraPosition_ResetTable brings the defaults back.
CAMERA_POSITION_PRESET g_rows[CAMERA_POSITION_COUNT];

float Uniform() { return Rand_NextFloat(Rand_GetGlobal()); }
float Between(float lo, float hi) { return lo + Uniform() * (hi - lo); }

// Clear when nobody stands near the camera in its line and the subject is not hidden.
int32_t LineOfSight(const VECTOR4* point, const CAMERA_POSITION_SUBJECT* subject)
{
    // A result of 0 means clear and anything else blocked. Without an actor only this first test
    // is made.
    if (CameraPosition_IsBlockedNearCamera(point, &subject->point)) return 1;
    if (subject->actor == nullptr) return 0;
    CAMERA_FOCUS focus;
    CameraFocus_Reset(&focus);
    focus.subjectCount = 1;
    focus.subjects[0].actor = subject->actor;
    focus.point = subject->point;
    return Camera_IsSubjectObscured(&focus, point, 2);
}

const ARENA_RECORD* Arena() { return GameSettings_GetArena(); }

}  // namespace

void CameraPosition_ResetTable()
{
    for (int32_t n = 0; n < CAMERA_POSITION_COUNT; ++n) BuildRow(&g_rows[n], n);
}

const CAMERA_POSITION_PRESET* CameraPosition_GetPreset(int32_t number)
{
    // The static initialiser builds the table once, on the first call, so later calls keep any
    // named points written since. The pointers returned stay good, but the rows behind them can
    // change.
    static const int32_t built = (CameraPosition_ResetTable(), 1);
    (void)built;
    return number >= 0 && number < CAMERA_POSITION_COUNT ? &g_rows[number] : nullptr;
}

const char16_t* CameraPosition_GetName(int32_t number)
{
    return number >= 0 && number < CAMERA_POSITION_COUNT ? kRows[number].name : nullptr;
}

int32_t CameraPosition_ArenaOnly(const CAMERA_POSITION_SUBJECT*)
{
    const ARENA_RECORD* a = Arena();
    // With no arena record the position is allowed.
    return a == nullptr || a->kind < kOutdoorArenaKinds ? 1 : 0;
}

int32_t CameraPosition_ArenaAndStill(const CAMERA_POSITION_SUBJECT* subject)
{
    if (!CameraPosition_ArenaOnly(subject) || subject == nullptr) return 0;
    // A speed of exactly 50 already counts as moving.
    return Math_Vec4Length(&subject->velocity) < kStillSpeed ? 1 : 0;
}

int32_t CameraPosition_StreetCourtOnly(const CAMERA_POSITION_SUBJECT*)
{
    return Arena_IsDunkContestArena();
}

int32_t CameraPosition_PlaceRandomHeight(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT*)
{
    *out = preset->defaultPoint;
    const float r = Uniform();
    // Squaring the remainder favours the top of the range: r = 0.5 gives h = 0.75, so
    // MIDCOURT_COURTSIDE, with heights 30 to 70, lands at 60. x and z stay at the default point.
    const float h = Camera_Clamp(1.0f - (1.0f - r) * (1.0f - r), 0.0f, 1.0f);
    out->y = preset->boxMin.y + (preset->boxMax.y - preset->boxMin.y) * h;
    return 0;
}

int32_t CameraPosition_PlaceInBox(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject)
{
    // Without a subject there is no line of sight to test, so the default point is used.
    if (subject == nullptr) {
        *out = preset->defaultPoint;
        return 0;
    }
    int32_t result = 0;
    for (int32_t i = 0; i < kCandidates; ++i) {
        out->x = Between(preset->boxMin.x, preset->boxMax.x);
        out->y = Between(preset->boxMin.y, preset->boxMax.y);
        out->z = Between(preset->boxMin.z, preset->boxMax.z);
        out->w = 1.0f;
        result = LineOfSight(out, subject);
        if (result == 0) break;
    }
    // When all five candidates are blocked, out holds the last one and the non-zero result tells
    // the caller so.
    return result;
}

int32_t CameraPosition_PlaceBaseline(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject)
{
    // Sets the height that the first three candidates share, and supplies w and a usable point for
    // the return without a subject.
    CameraPosition_PlaceRandomHeight(out, preset, subject);
    if (subject == nullptr) return 0;
    int32_t result = 0;
    for (int32_t i = 0; i < kCandidates; ++i) {
        // From the fourth candidate on the height is drawn again too.
        if (i >= 3) out->y = Between(preset->boxMin.y, preset->boxMax.y);
        // Where the box has one z for both ends, as in the four baseline rows, only x really
        // varies.
        out->x = Between(preset->boxMin.x, preset->boxMax.x);
        out->z = Between(preset->boxMin.z, preset->boxMax.z);
        result = LineOfSight(out, subject);
        if (result == 0) break;
    }
    return result;
}

int32_t CameraPosition_PlaceUnderBasket(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT* subject)
{
    CameraPosition_PlaceRandomHeight(out, preset, subject);
    if (subject == nullptr) return 0;
    // The window slides in four equal steps from [-50, 150] to the box's own x range.
    float low = -50.0f, high = 150.0f;
    // For HOME_UNDER_BASKET the steps are (-230 + 50) / 4 = -45 and (-100 - 150) / 4 = -62.5. The
    // windows run [-50, 150], [-95, 87.5], [-140, 25], [-185, -37.5] and [-230, -100], so the
    // fifth candidate is drawn from the box itself.
    const float lowStep = (preset->boxMin.x + 50.0f) * 0.25f;
    const float highStep = (preset->boxMax.x - 150.0f) * 0.25f;
    int32_t result = 0;
    for (int32_t i = 0; i < kCandidates; ++i) {
        // Only x changes between candidates; height and z stay as CameraPosition_PlaceRandomHeight
        // left them.
        out->x = Between(low, high);
        result = LineOfSight(out, subject);
        if (result == 0) break;
        low += lowStep;
        high += highStep;
    }
    return result;
}

int32_t CameraPosition_PlaceNamedPoint(VECTOR4* out, const CAMERA_POSITION_PRESET* preset, const CAMERA_POSITION_SUBJECT*)
{
    const int32_t n = preset->number;
    // The number indexes both kRows and g_rows, so it is checked before either is touched.
    if (n < 0 || n >= CAMERA_POSITION_COUNT) {
        *out = preset->defaultPoint;
        return 0;
    }
    VECTOR4 p;
    // The row's name is the key. If the stadium has no point under it, the default is used and the
    // table stays as it was.
    if (!Stadium_GetCameraPosition(Hash_Wide(kRows[n].name), &p)) {
        *out = preset->defaultPoint;
        return 0;
    }
    p.w = 1.0f;
    // The arena's point stands for the row from now on.
    CAMERA_POSITION_PRESET& row = g_rows[n];
    // The shared table is written even if the caller passed a copy of the preset. The box shrinks
    // to the point, so later draws from it give the same place.
    row.defaultPoint = p;
    row.boxMin = p;
    row.boxMax = p;
    *out = p;
    return 1;
}

namespace {

// The scene's people as the line-of-sight tests see them, read once until the next invalidation
// (every camera update): every placement candidate and every prepared position tests the same
// people.
struct SCENE_PEOPLE {
    // The arrays below run in parallel: index i is the same actor in all of them, for i below
    // count.
    int32_t valid;
    int32_t count;
    VECTOR4 top[kSceneActors];
    VECTOR4 base[kSceneActors];
    ANGLE16 heading[kSceneActors];
    int32_t hidden[kSceneActors];
};

SCENE_PEOPLE g_people{};

const SCENE_PEOPLE& People()
{
    SCENE_PEOPLE& p = g_people;
    if (p.valid) return p;
    p.count = 0;
    // Actors past the first 128 are left out, so they block no camera.
    for (const COURT_ACTOR* a = CameraGame_AllActors(); a != nullptr && p.count < kSceneActors; a = a->nextActor) {
        Actor_GetPoint(a, 0, &p.top[p.count]);
        Actor_GetPoint(a, 2, &p.base[p.count]);
        p.heading[p.count] = Actor_GetHeading(a);
        // Hidden actors are stored with a mark instead of being dropped, and each reader decides
        // what to do with them.
        p.hidden[p.count] = (a->flags & 1u) != 0 ? 1 : 0;
        ++p.count;
    }
    // Set even when no actor was found, so an empty scene is not walked again on every test.
    p.valid = 1;
    return p;
}

}  // namespace

// Only drops the mark; the next reader walks the actors again through People.
void CameraSubject_ForgetActorPoints() { g_people.valid = 0; }

// Both arrays need room for capacity entries. Hidden actors are skipped and take up no place, and
// the return value is the number written.
int32_t CameraSubject_CollectActorPoints(int32_t kind, VECTOR4* points, ANGLE16* headings, int32_t capacity)
{
    const SCENE_PEOPLE& people = People();
    int32_t n = 0;
    for (int32_t i = 0; i < people.count && n < capacity; ++i) {
        if (people.hidden[i]) continue;
        // Kind 0 gives the top points; any other value gives the base points.
        points[n] = kind == 0 ? people.top[i] : people.base[i];
        headings[n] = people.heading[i];
        ++n;
    }
    return n;
}

int32_t CameraPosition_IsBlockedNearCamera(const VECTOR4* cameraPoint, const VECTOR4* subjectPoint)
{
    // Distances and angles here are measured on the ground plane, so the camera's height does not
    // matter.
    const float b = std::sqrt(Math_DistSqXZ(subjectPoint, cameraPoint));
    const ANGLE16 toSubject = Math_AngleToPointXZ(cameraPoint, subjectPoint);
    const SCENE_PEOPLE& people = People();
    for (int32_t i = 0; i < people.count; ++i) {
        const VECTOR4& floor = people.base[i];
        const float a = std::sqrt(Math_DistSqXZ(&floor, cameraPoint));
        // Only people nearer than the subject can block. This also passes over the subject himself
        // when his base stands at the subject point, as the two distances are then equal.
        if (b <= a || a > kNearCameraReach) continue;
        // Angles have 65536 units to a turn, and the cast to 16 bits takes the short way round: a
        // difference of 64500 becomes -1036, about 5.7 degrees.
        const int16_t diff = static_cast<int16_t>(static_cast<uint16_t>(Math_AngleToPointXZ(cameraPoint, &floor) - toSubject));
        const float d = std::fabs(static_cast<float>(diff)) * (360.0f / 65536.0f);
        // Within 20 degrees of the line anyone in reach blocks; closer than 60.96 the angle widens
        // to just under 90. A person 60 degrees off blocks at distance 50 but not at 100.
        if (d <= 20.0f || (d < 90.0f && a < kNearCameraClose)) return 1;
    }
    return 0;
}
