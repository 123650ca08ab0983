/*
 * Groups points on a court grid into clusters by k-means and draws random spots from the result.
 * Everything works on one shared state, so a new Cluster_Begin wipes the previous grouping.
 * Cluster_Begin has to come first: it fetches the points and seeds the centres; Cluster_Run then
 * alternates assignment and centre updates until no centre moves, sorts the clusters by size, and
 * adds shares and spreads. Cluster_SampleSpot uses a centre and its spread to pick a cell.
 * Distances between cells are counted in cells, not in court units.
 */
#include "basketball/code/ai/cluster.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "core/random.h"
#include "core/maths.h"

namespace {
// Rounds to the nearest cell, halves away from zero: 2.5 cells gives 3, -2.5 gives -3. Values
// beyond int8 stick at the ends, since converting them directly could wrap to the other side of
// the court; the negated test also catches NaN.
int8_t GridCoordinate(float v)
{
    float c = v / GRID_CELL_SIZE;
    c = c < 0.0f ? c - 0.5f : c + 0.5f;
    if (!(c > -128.0f)) return -128;
    if (c > 127.0f) return 127;
    return static_cast<int8_t>(static_cast<int32_t>(c));
}
}  // namespace

void Grid_CellToPoint(const GRID_CELL* cell, VECTOR4* out)
{
    *out = VECTOR4{cell->x * GRID_CELL_SIZE, 0.0f, cell->z * GRID_CELL_SIZE, 1.0f};
}

void Grid_PointToCell(const VECTOR4* point, GRID_CELL* out)
{
    out->x = GridCoordinate(point->x);
    out->z = GridCoordinate(point->z);
}

// A cell id packs x in the low byte and z in the next, each shifted up by 128. Id 0x8081 gives x =
// 0x81 - 128 = 1 and z = 0x80 - 128 = 0.
void Grid_CellIdToCell(int32_t cellId, GRID_CELL* out)
{
    out->x = static_cast<int8_t>((cellId & 0xFF) - 128);
    out->z = static_cast<int8_t>(((cellId >> 8) & 0xFF) - 128);
}

namespace {

CLUSTER_STATE g_cluster;


int8_t ToCell(int32_t v) { return static_cast<int8_t>(v < -128 ? -128 : (v > 127 ? 127 : v)); }

float CellDistance(int32_t ax, int32_t az, int32_t bx, int32_t bz)
{
    float dx = static_cast<float>(ax - bx);
    float dz = static_cast<float>(az - bz);
    return std::sqrt(dx * dx + dz * dz);
}

// Before a run this is the requested k; after one that settled it is the number of clusters with
// members, which the sort has moved to the front. Looping over the first k records is right in
// both cases.
int32_t ActiveClusters()
{
    int32_t k = g_cluster.clusterCount;
    return k < 0 ? 0 : (k > CLUSTER_MAX ? CLUSTER_MAX : k);
}

// Stable: only a strictly larger count moves ahead.
int32_t MoreMembers(const void* next, const void* current)
{
    return static_cast<const CLUSTER_RECORD*>(next)->members > static_cast<const CLUSTER_RECORD*>(current)->members;
}

}  // namespace

void Cluster_Begin(int32_t source, int32_t k, int32_t maxPasses, CLUSTER_FETCH_FN fetch, CLUSTER_SEED_FN seed,
                   CLUSTER_DONE_FN done)
{
    std::memset(&g_cluster, 0, sizeof(g_cluster));
    g_cluster.source = source;
    g_cluster.clusterCount = k < 1 ? 1 : (k > CLUSTER_MAX ? CLUSTER_MAX : k);
    g_cluster.maxPasses = maxPasses;
    g_cluster.fetch = fetch;
    g_cluster.seed = seed;
    g_cluster.done = done;
    // Without both callbacks the state stays empty: no points, zeroed records. The seed must give
    // each record its own index as id, because points take the id while Cluster_UpdateCentres
    // collects them by index.
    if (!fetch || !seed) return;
    int32_t n = fetch(source, g_cluster.points, CLUSTER_MAX_POINTS);
    g_cluster.pointCount = n < 0 ? 0 : (n > CLUSTER_MAX_POINTS ? CLUSTER_MAX_POINTS : n);
    seed(source, g_cluster.clusters, g_cluster.clusterCount);
}

void Cluster_AssignPoint(CLUSTER_POINT* point, const CLUSTER_RECORD* clusters)
{
    int32_t k = ActiveClusters();
    float best = FLT_MAX;
    int32_t bestId = point->cluster;
    for (int32_t i = 0; i < k; ++i) {
        // Start from the distance to the point's present cluster. As only a strictly smaller
        // distance wins below, a tie leaves the point where it is and cannot make it flip between
        // two centres. An id not found leaves FLT_MAX, so the nearest centre wins.
        if (clusters[i].id == point->cluster) {
            best = CellDistance(point->cellX, point->cellZ, clusters[i].centreX, clusters[i].centreZ);
            break;
        }
    }
    for (int32_t i = 0; i < k; ++i) {
        float d = CellDistance(point->cellX, point->cellZ, clusters[i].centreX, clusters[i].centreZ);
        if (d < best) {
            best = d;
            bestId = clusters[i].id;
        }
    }
    point->cluster = static_cast<int8_t>(bestId);
}

// Expects each record at the index equal to its id, which no longer holds once Cluster_Run has
// sorted them. An empty cluster keeps its old centre and may win points again in a later pass.
int32_t Cluster_UpdateCentres(CLUSTER_RECORD* clusters)
{
    int32_t k = ActiveClusters();
    int32_t moved = 0;
    for (int32_t id = 0; id < k; ++id) {
        int32_t m = 0;
        float sx = 0.0f, sz = 0.0f;
        for (int32_t i = 0; i < g_cluster.pointCount; ++i) {
            const CLUSTER_POINT& p = g_cluster.points[i];
            if (p.cluster != id) continue;
            ++m;
            sx += p.cellX;
            sz += p.cellZ;
        }
        CLUSTER_RECORD& r = clusters[id];
        if (m == 0) {
            r.members = 0;  // a cluster that lost its members must not keep their count
            continue;
        }
        // The mean is rounded to a whole cell: x values 1, 2, 2 give 1.67 and so 2. Movement is
        // judged on the rounded cells, so a shift too small to change the cell counts as settled.
        int8_t cx = ToCell(Math_RoundToInt(sx / static_cast<float>(m)));
        int8_t cz = ToCell(Math_RoundToInt(sz / static_cast<float>(m)));
        if (cx != r.centreX || cz != r.centreZ) moved = 1;
        r.centreX = cx;
        r.centreZ = cz;
        r.id = static_cast<int8_t>(id);
        r.members = static_cast<uint16_t>(m);
    }
    return moved;
}

int32_t Cluster_Run()
{
    if (g_cluster.maxPasses <= 0) return 0;
    int32_t passes = 0;
    for (;;) {
        for (int32_t i = 0; i < g_cluster.pointCount; ++i) Cluster_AssignPoint(&g_cluster.points[i], g_cluster.clusters);
        if (!Cluster_UpdateCentres(g_cluster.clusters)) break;
        // Only passes that moved a centre are counted. With maxPasses 1 the run succeeds only if
        // the seeds were already settled; otherwise it returns 0 with no sort, shares, spreads or
        // done call.
        if (++passes >= g_cluster.maxPasses) return 0;
    }
    // Empty clusters go to the back, so the count below can replace clusterCount. From here on a
    // record's index is its rank by size and no longer its id, hence the spreads are requested by
    // id.
    AI_SortRecords(g_cluster.clusters, CLUSTER_MAX, sizeof(CLUSTER_RECORD), MoreMembers);
    int32_t count = 0;
    for (const CLUSTER_RECORD& r : g_cluster.clusters)
        if (r.members > 0) ++count;
    g_cluster.clusterCount = count;
    if (g_cluster.pointCount > 0) {
        for (CLUSTER_RECORD& r : g_cluster.clusters)
            r.share = static_cast<float>(r.members) / static_cast<float>(g_cluster.pointCount);
    }
    for (int32_t i = 0; i < count; ++i) Cluster_ComputeSpread(g_cluster.clusters[i].id);
    if (!g_cluster.done) return 1;
    return g_cluster.done(g_cluster.source, g_cluster.clusters, count) != 0;
}

void Cluster_ComputeSpread(int32_t id)
{
    CLUSTER_RECORD* r = nullptr;
    for (CLUSTER_RECORD& c : g_cluster.clusters)
        if (c.id == id) {
            r = &c;
            break;
        }
    if (!r) return;
    int32_t m = 0;
    float sx = 0.0f, sz = 0.0f;
    for (int32_t i = 0; i < g_cluster.pointCount; ++i)
        if (g_cluster.points[i].cluster == id) {
            ++m;
            sx += g_cluster.points[i].cellX;
            sz += g_cluster.points[i].cellZ;
        }
    // A single point has no deviation, and m - 1 would divide by zero, so it gets the least spread
    // of 2.
    if (m <= 1) {
        r->spreadX = 2.0f;
        r->spreadZ = 2.0f;
        return;
    }
    float mx = sx / static_cast<float>(m), mz = sz / static_cast<float>(m);
    float vx = 0.0f, vz = 0.0f;
    for (int32_t i = 0; i < g_cluster.pointCount; ++i)
        if (g_cluster.points[i].cluster == id) {
            float dx = g_cluster.points[i].cellX - mx;
            float dz = g_cluster.points[i].cellZ - mz;
            vx += dx * dx;
            vz += dz * dz;
        }
    // Sample standard deviation in whole cells: x values 1, 5, 9 have squares summing to 32, 32 /
    // 2 = 16, spread 4. Values 4, 5, 6 give 1, raised to 2, so sampling around a tight cluster
    // still varies.
    float spreadX = static_cast<float>(Math_RoundToInt(std::sqrt(vx / static_cast<float>(m - 1))));
    float spreadZ = static_cast<float>(Math_RoundToInt(std::sqrt(vz / static_cast<float>(m - 1))));
    r->spreadX = spreadX < 2.0f ? 2.0f : spreadX;
    r->spreadZ = spreadZ < 2.0f ? 2.0f : spreadZ;
}

// The first draw picks the side and a band of the normal curve, the second a place inside that
// band. Draws of 0.9725 and 0.5 give a = 0.945 and k = 1.645 + 0.1775 = 1.8225, so mean 10 and
// sigma 2 yield 13.645. With draws in 0..1 the result stays within 3 sigma. Each call takes two
// numbers from the global generator.
float AI_RandomNormalApprox(float mean, float sigma)
{
    float r = 2.0f * Rand_GlobalNextFloat() - 1.0f;
    float s = r < 0.0f ? -1.0f : 1.0f;
    float a = std::fabs(r);
    float u = Rand_GlobalNextFloat();
    float k;
    if (a <= 0.683f)
        k = u;
    else if (a <= 0.9f)
        k = 1.0f + 0.645f * u;
    else if (a <= 0.954f)
        k = 1.645f + 0.355f * u;
    else if (a <= 0.99f)
        k = 2.0f + 0.576f * u;
    else
        k = 2.576f + 0.424f * u;
    return mean + sigma * s * k;
}

float Cluster_DistCellToCentre(const CLUSTER_POINT* cell, const CLUSTER_RECORD* cluster)
{
    return CellDistance(cell->cellX, cell->cellZ, cluster->centreX, cluster->centreZ);
}

float Cluster_DistCellIdToCentre(int32_t cellId, const CLUSTER_RECORD* cluster)
{
    GRID_CELL cell;
    Grid_CellIdToCell(cellId, &cell);
    return CellDistance(cell.x, cell.z, cluster->centreX, cluster->centreZ);
}

// Tests a rectangle, not a circle, with its edges included: spread 2 and scale 1.5 accept up to 3
// cells on that axis.
int32_t Cluster_CellInBox(int32_t cellId, const CLUSTER_RECORD* cluster, float scale)
{
    GRID_CELL cell;
    Grid_CellIdToCell(cellId, &cell);
    float hx = scale * cluster->spreadX;
    float hz = scale * cluster->spreadZ;
    return std::fabs(static_cast<float>(cell.x - cluster->centreX)) <= hx &&
           std::fabs(static_cast<float>(cell.z - cluster->centreZ)) <= hz;
}

namespace {

constexpr float kSampleCourtMargin = -121.92f;
constexpr float kThreeTestMargin = -60.96f;
constexpr float kInsideArc = 723.9f;
constexpr float kPushedOutTo = 739.14f;
constexpr float kSampleHalfWidth = COURT_HALF_WIDTH + kSampleCourtMargin;
constexpr float kSampleHalfLength = COURT_HALF_LENGTH + kSampleCourtMargin;
static_assert(kSampleHalfWidth < kPushedOutTo);

int8_t SampleCoordinate(float centre, float spread)
{
    float v = AI_RandomNormalApprox(centre, spread);
    if (!(v > -128.0f)) return -128;  // also when not a number
    if (v > 127.0f) return 127;
    return static_cast<int8_t>(Math_RoundToInt(v));
}

}  // namespace

void Cluster_SampleSpot(const CLUSTER_RECORD* cluster, CLUSTER_POINT* out)
{
    GRID_CELL cell = {cluster->centreX, cluster->centreZ};
    VECTOR4 point;
    Grid_CellToPoint(&cell, &point);
    // Judged at the cluster's centre before the cell is overwritten by the sample: a cluster
    // beyond the arc must not yield a spot inside it, however the draw falls.
    int32_t beyondArc = Court_IsPointInZone(&point, kThreeTestMargin);
    cell.x = SampleCoordinate(static_cast<float>(cluster->centreX), cluster->spreadX);
    cell.z = SampleCoordinate(static_cast<float>(cluster->centreZ), cluster->spreadZ);
    Grid_CellToPoint(&cell, &point);
    Play_ClampToCourt(&point, kSampleCourtMargin);
    if (beyondArc) {
        const float direction = static_cast<float>(Game_GetOffenseDirection());
        float dx = point.x;
        float dz = point.z - direction * BASKET_Z;
        float d = std::sqrt(dx * dx + dz * dz);
        if (d < kInsideArc) {
            // On the basket itself the push goes towards mid-court.
            if (d <= 0.0f) {
                dx = 0.0f;
                dz = -direction;
                d = 1.0f;
            }
            point.x = dx * kPushedOutTo / d;
            point.z = direction * BASKET_Z + dz * kPushedOutTo / d;
            // Pushed from beside or behind the basket the spot would leave the court: it goes
            // out towards mid-court instead, keeping its x (already inside the court).
            if (std::fabs(point.x) > kSampleHalfWidth || std::fabs(point.z) > kSampleHalfLength) {
                float x = Math_ClampFloat(dx, -kSampleHalfWidth, kSampleHalfWidth);
                point.x = x;
                // Solves for the z that keeps the spot 739.14 from the basket at this x: with x =
                // 300 it lies about 675.5 towards mid-court.
                point.z = direction * (BASKET_Z - std::sqrt(kPushedOutTo * kPushedOutTo - x * x));
            }
        }
    }
    Grid_PointToCell(&point, &cell);
    out->cellX = cell.x;
    out->cellZ = cell.z;
}

int32_t Cluster_IsInCluster(CLUSTER_POINT* point, const CLUSTER_RECORD* clusters)
{
    int8_t expected = point->cluster;
    // This may rewrite point->cluster, so on a result of 0 the caller's point already carries the
    // id of the nearer cluster.
    Cluster_AssignPoint(point, clusters);
    return point->cluster == expected;
}

int32_t Cluster_NearestId(CLUSTER_POINT* point)
{
    Cluster_AssignPoint(point, g_cluster.clusters);
    return point->cluster;
}

CLUSTER_RECORD* Cluster_Find(int32_t id)
{
    for (CLUSTER_RECORD& c : g_cluster.clusters)
        if (c.id == id) return &c;
    // An unknown id yields the first record, never null; callers that must tell the difference
    // have to compare the id.
    return &g_cluster.clusters[0];
}

// Takes an index, not an id; after a settled run index 0 is the largest cluster. An index past the
// clusters in use but below CLUSTER_MAX still returns 1, so check members as well.
int32_t Cluster_Copy(int32_t index, CLUSTER_RECORD* out)
{
    if (index < 0 || index >= CLUSTER_MAX) {
        std::memset(out, 0, sizeof(*out));
        return 0;
    }
    *out = g_cluster.clusters[index];
    return 1;
}

int32_t Cluster_GetCount() { return g_cluster.clusterCount; }

int32_t Cluster_GetPointCount() { return g_cluster.pointCount; }

// Hands out the live shared state, not a copy: writes through it affect later queries, and the
// next Cluster_Begin clears it.
CLUSTER_STATE* Cluster_GetState() { return &g_cluster; }

float AI_Dist3(const VECTOR4* a, const VECTOR4* b)
{
    float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
