/*
 * Checks the clustering of court cells and the random spots drawn from its result. The clustering
 * tests load points and starting records into one shared fixture, which the callbacks given to
 * Cluster_Begin read back; Cluster_Run then works on the state Begin prepared, and the tests read
 * the outcome through the getters. The later tests need no callbacks: they fix the random seed, or
 * build records by hand, and call the distance, sampling and box functions directly.
 */
#include "basketball/code/ai/cluster.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "basketball/code/gamestate.h"

#include <cmath>
#include <vector>

#include "core/random.h"

namespace {

struct FIXTURE_DATA {
    std::vector<CLUSTER_POINT> points;
    std::vector<CLUSTER_RECORD> seeds;
    bool reportCount = false;  // fetch reports fetchCount instead of the points' size
    int32_t fetchCount = 0;
    int32_t doneCalls = 0;
    int32_t doneCount = 0;
};
// The callbacks are plain functions with no context argument of the fixture's own, so their data
// has to sit at namespace scope.
FIXTURE_DATA g_data;

// Writes at most capacity points but returns the full size or the forced fetchCount, so the result
// can exceed what was written.
int32_t Fetch(int32_t, CLUSTER_POINT* points, int32_t capacity)
{
    int32_t n = static_cast<int32_t>(g_data.points.size());
    for (int32_t i = 0; i < n && i < capacity; ++i) points[i] = g_data.points[i];
    return g_data.reportCount ? g_data.fetchCount : n;
}

// Records past the end of seeds are left as they were passed in.
void Seed(int32_t, CLUSTER_RECORD* clusters, int32_t k)
{
    for (int32_t i = 0; i < k && i < static_cast<int32_t>(g_data.seeds.size()); ++i) clusters[i] = g_data.seeds[i];
}

int32_t Done(int32_t, CLUSTER_RECORD*, int32_t count)
{
    ++g_data.doneCalls;
    g_data.doneCount = count;
    return 1;
}

CLUSTER_RECORD SeedAt(int8_t x, int8_t z, int8_t id)
{
    CLUSTER_RECORD r = {};
    r.centreX = x;
    r.centreZ = z;
    r.id = id;
    return r;
}

class ClusterTest : public ::testing::Test {
protected:
    // Clears the counters and the forced count too, so nothing carries over from the test before.
    void SetUp() override { g_data = FIXTURE_DATA(); }
};

TEST_F(ClusterTest, TwoGroupsSortLargestFirstWithSharesAndSpreads)
{
    // Four points round (10, 10), one lone point at (-20, 0).
    g_data.points = {{9, 10, 0}, {11, 10, 0}, {10, 7, 0}, {10, 13, 0}, {-20, 0, 0}};
    // The lone point's seed comes first, so the expected order, id 1 ahead of id 0, shows that the
    // records were really sorted.
    g_data.seeds = {SeedAt(-19, 0, 0), SeedAt(8, 8, 1)};
    Cluster_Begin(7, 2, 10, Fetch, Seed, Done);
    ASSERT_EQ(Cluster_GetPointCount(), 5);
    EXPECT_EQ(Cluster_Run(), 1);
    EXPECT_EQ(g_data.doneCalls, 1);
    EXPECT_EQ(g_data.doneCount, 2);
    EXPECT_EQ(Cluster_GetCount(), 2);
    CLUSTER_RECORD big, lone;
    ASSERT_EQ(Cluster_Copy(0, &big), 1);
    ASSERT_EQ(Cluster_Copy(1, &lone), 1);
    EXPECT_EQ(big.id, 1);
    EXPECT_EQ(big.members, 4);
    EXPECT_EQ(big.centreX, 10);
    EXPECT_EQ(big.centreZ, 10);
    EXPECT_FLOAT_EQ(big.share, 0.8f);
    EXPECT_FLOAT_EQ(big.spreadX, 2.0f) << "spreads are raised to 2";
    // The 2.45 is the sum of squares 18 divided by 3, one less than the four members, then rooted.
    EXPECT_FLOAT_EQ(big.spreadZ, 2.0f);  // sd of 0, 0, -3, 3 is 2.45, rounds to 2
    EXPECT_EQ(lone.members, 1);
    EXPECT_FLOAT_EQ(lone.spreadX, 2.0f) << "a one-member cluster has spreads 2 and 2";
    EXPECT_FLOAT_EQ(lone.spreadZ, 2.0f);
    // Looks up by id, not by place: id 0 now stands second, its centre moved from the seed's -19
    // to its only point.
    EXPECT_EQ(Cluster_Find(0)->centreX, -20);
    EXPECT_EQ(Cluster_Find(42), &Cluster_GetState()->clusters[0]) << "an unknown id gives the first record";
}

TEST_F(ClusterTest, PassLimitReachedGivesZeroAndNoDoneCallback)
{
    g_data.points = {{0, 0, 0}, {40, 0, 0}, {41, 0, 0}};
    g_data.seeds = {SeedAt(100, 0, 0), SeedAt(120, 0, 1)};
    Cluster_Begin(0, 2, 1, Fetch, Seed, Done);
    EXPECT_EQ(Cluster_Run(), 0);
    EXPECT_EQ(g_data.doneCalls, 0);
    Cluster_Begin(0, 2, 0, Fetch, Seed, Done);
    EXPECT_EQ(Cluster_Run(), 0) << "a zero pass limit runs no pass";
    // The counter is not cleared between the two runs, so this covers both.
    EXPECT_EQ(g_data.doneCalls, 0);
}

TEST_F(ClusterTest, BadCountsAreHeld)
{
    g_data.points = {{1, 1, 0}};
    g_data.reportCount = true;
    // Only one point is really written, so Begin has to limit the reported number itself.
    g_data.fetchCount = 5000;
    Cluster_Begin(0, 40, 5, Fetch, Seed, Done);
    EXPECT_EQ(Cluster_GetPointCount(), CLUSTER_MAX_POINTS) << "a fetch count past 160 is held";
    EXPECT_EQ(Cluster_GetState()->clusterCount, CLUSTER_MAX);
    g_data.fetchCount = -3;
    // At the low end, -3 points become 0 while 0 clusters become 1.
    Cluster_Begin(0, 0, 5, Fetch, Seed, Done);
    EXPECT_EQ(Cluster_GetPointCount(), 0);
    EXPECT_EQ(Cluster_GetState()->clusterCount, 1);
    CLUSTER_RECORD out;
    EXPECT_EQ(Cluster_Copy(9, &out), 0);
    EXPECT_EQ(Cluster_Copy(-1, &out), 0);
}

TEST_F(ClusterTest, TiesKeepTheCurrentCluster)
{
    CLUSTER_RECORD clusters[CLUSTER_MAX] = {SeedAt(0, 0, 0), SeedAt(10, 0, 1)};
    // The assignment calls below take no cluster count; the 2 is given here.
    Cluster_Begin(0, 2, 5, nullptr, nullptr, nullptr);
    // The point is 5 cells from either centre. Starting it once in each cluster rules out a plain
    // first-wins or last-wins choice.
    CLUSTER_POINT p = {5, 0, 1};
    Cluster_AssignPoint(&p, clusters);
    EXPECT_EQ(p.cluster, 1);
    p.cluster = 0;
    Cluster_AssignPoint(&p, clusters);
    EXPECT_EQ(p.cluster, 0);
    p = {6, 0, 0};
    // Not a pure query: the point is 6 from centre 0 and 4 from centre 1, so the call answers 0
    // and also moves it to cluster 1.
    EXPECT_EQ(Cluster_IsInCluster(&p, clusters), 0);
    EXPECT_EQ(p.cluster, 1);
}

TEST(RandomNormalApprox, BoundedWithOneSigmaShare)
{
    Rand_GlobalSeed(12345);
    int32_t within = 0;
    const int32_t n = 100000;
    for (int32_t i = 0; i < n; ++i) {
        float v = AI_RandomNormalApprox(10.0f, 2.0f);
        ASSERT_LE(std::fabs(v - 10.0f), 6.0f + 1e-4f) << "never beyond 3 sigma";
        if (std::fabs(v - 10.0f) <= 2.0f) ++within;
    }
    // The sampling error for 100000 draws is about 0.0015, so the tolerance leaves over three
    // times that.
    EXPECT_NEAR(static_cast<double>(within) / n, 0.683, 0.005);
}

TEST(ClusterDistances, ThreeDimensional)
{
    VECTOR4 a = {0, 0, 0, 1}, b = {2, 3, 6, 1};
    EXPECT_FLOAT_EQ(AI_Dist3(&a, &b), 7.0f);
    CLUSTER_POINT c = {3, 4, 0};
    CLUSTER_RECORD r = SeedAt(0, 0, 0);
    EXPECT_FLOAT_EQ(Cluster_DistCellToCentre(&c, &r), 5.0f);
}

TEST(ClusterSampling, ThreePointSpotsStayBeyondTheArcAndInsideTheCourt)
{
    // The distances below assume the basket at positive z, which holds for direction 1.
    ASSERT_EQ(Game_GetOffenseDirection(), 1);
    Rand_GlobalSeed(777);
    CLUSTER_RECORD three = SeedAt(0, 34, 0);  // 754 cm from the basket
    // Spreads are in cells. The centre lies only about two cells beyond the arc, so a spread of 20
    // sends many draws inside it or off the court.
    three.spreadX = 20.0f;
    three.spreadZ = 20.0f;
    int32_t pushed = 0;
    for (int32_t i = 0; i < 5000; ++i) {
        CLUSTER_POINT spot = {0, 0, 5};
        Cluster_SampleSpot(&three, &spot);
        float x = spot.cellX * GRID_CELL_SIZE;
        float z = spot.cellZ * GRID_CELL_SIZE;
        float d = std::sqrt(x * x + (z - 1272.54f) * (z - 1272.54f));
        ASSERT_GE(d, 723.9f) << i;
        // Inside the court less 121.92, also where the push starts beside or behind the basket.
        ASSERT_LE(std::fabs(x), 775.4f - 121.92f + GRID_CELL_SIZE) << i;
        // The extra cell leaves room for the spot being stored in whole cells.
        ASSERT_LE(z, 1432.56f - 121.92f + GRID_CELL_SIZE) << i;
        EXPECT_EQ(spot.cluster, 5) << "only the cell is written";
        if (d < 745.0f) ++pushed;
    }
    EXPECT_GT(pushed, 100) << "spots drawn inside were pushed out";

    CLUSTER_RECORD paint = SeedAt(0, 70, 1);  // 206 cm out: no push
    paint.spreadX = 2.0f;
    paint.spreadZ = 2.0f;
    int32_t inside = 0;
    for (int32_t i = 0; i < 200; ++i) {
        CLUSTER_POINT spot = {};
        Cluster_SampleSpot(&paint, &spot);
        if (std::abs(spot.cellZ - 70) <= 6 && std::abs(spot.cellX) <= 6) ++inside;
    }
    EXPECT_EQ(inside, 200) << "within 3 sigma of the centre";
}

TEST(ClusterSampling, CellBoxAndCellIdDistance)
{
    CLUSTER_RECORD r = SeedAt(10, -4, 0);
    r.spreadX = 2.0f;
    r.spreadZ = 3.0f;
    // Packs a cell into one number, 256 to a row with both axes shifted by 128: (12, 2) gives 130
    // * 256 + 140 = 33420.
    auto id = [](int32_t x, int32_t z) { return (z + 128) * 256 + (x + 128); };
    // The half-widths are the spreads times the factor, here 4 and 6, so z reaches from -10 to 2
    // and the cell lies on the edge.
    EXPECT_EQ(Cluster_CellInBox(id(12, 2), &r, 2.0f), 1) << "edges count";
    EXPECT_EQ(Cluster_CellInBox(id(13, -4), &r, 1.0f), 0);
    EXPECT_EQ(Cluster_CellInBox(id(10, -7), &r, 1.0f), 1);
    EXPECT_EQ(Cluster_CellInBox(id(10, -8), &r, 1.0f), 0);
    EXPECT_FLOAT_EQ(Cluster_DistCellIdToCentre(id(13, 0), &r), 5.0f);
}

}  // namespace
