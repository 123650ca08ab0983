#include "basketball/code/ai/volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/basketball/ai/volume_fixture.h"

namespace {

VECTOR4 P(float x, float y, float z) { return {x, y, z, 1.0f}; }
VECTOR4 D(float x, float y, float z) { return {x, y, z, 0.0f}; }

class VolumeTest : public ::testing::Test {
protected:
    void SetUp() override { Volume_ShutdownAll(); }
    void TearDown() override { Volume_ShutdownAll(); }

    static VOLUME_QUERY Floor(const VECTOR4& start, const VECTOR4& motion, float radius, uint16_t mask = 0xFFFF)
    {
        VOLUME_QUERY q{};
        q.mode = VOLUME_MODE_FLOOR;
        q.elementMask = mask;
        q.radius = radius;
        q.start = start;
        q.motion = motion;
        return q;
    }
};

// A 100 cm cube from the origin as the only element of static slot 0.
struct CUBE_SET : LOADED_SET {
    CUBE_SET(int32_t type = 3) : LOADED_SET({VolumeWriter_Box(type, P(0, 0, 0), P(100, 100, 100))}) {}
};

TEST_F(VolumeTest, LoadRelocatesEveryArrayInsideItsBlock)
{
    CUBE_SET cube;
    ASSERT_NE(cube.set, nullptr);
    ASSERT_EQ(cube.set->elementCount, 1);
    const VOLUME_ELEMENT* e = cube.set->elements;
    const uint8_t* lo = cube.bytes.data();
    const uint8_t* hi = lo + cube.bytes.size();
    EXPECT_EQ(e->triangleCount, 12);
    EXPECT_EQ(e->edgeCount, 12);
    EXPECT_EQ(e->vertexCount, 8);
    EXPECT_EQ(e->outlineCount, 4);
    for (const void* p : {static_cast<const void*>(e), static_cast<const void*>(e->triangles),
                          static_cast<const void*>(e->edges), static_cast<const void*>(e->vertices),
                          static_cast<const void*>(e->outline)}) {
        EXPECT_GE(static_cast<const uint8_t*>(p), lo);
        EXPECT_LT(static_cast<const uint8_t*>(p), hi);
    }
    EXPECT_FLOAT_EQ(e->outline[1].point.z, 100.0f);
}

// A set's bounds span its elements; none, a set past the size asked or a null set give none.
TEST_F(VolumeTest, ASetsBoundsSpanItsElementsWithinTheSizeAsked)
{
    LOADED_SET two({VolumeWriter_Box(0, P(-40, 0, -10), P(40, 10, 10)), VolumeWriter_Box(0, P(30, 0, -20), P(60, 90, 5))});
    ASSERT_NE(two.set, nullptr);
    VECTOR4 lo, hi;
    ASSERT_EQ(Volume_GetSetBounds(two.set, 500.0f, &lo, &hi), 1);
    EXPECT_FLOAT_EQ(lo.x, -40.0f);
    EXPECT_FLOAT_EQ(lo.z, -20.0f);
    EXPECT_FLOAT_EQ(hi.x, 60.0f);
    EXPECT_FLOAT_EQ(hi.y, 90.0f);
    EXPECT_FLOAT_EQ(hi.z, 10.0f);
    EXPECT_EQ(Volume_GetSetBounds(two.set, 50.0f, &lo, &hi), 0) << "larger than asked";
    EXPECT_EQ(Volume_GetSetBounds(nullptr, 500.0f, &lo, &hi), 0);
}

// Each case spoils one field of a well-formed block; the load refuses and changes no byte.
TEST_F(VolumeTest, BadCountsOrOffsetsAreRefusedWithNothingRelocated)
{
    const std::vector<uint8_t> good = VolumeWriter_Write({VolumeWriter_Box(3, P(0, 0, 0), P(10, 10, 10))});
    const uint32_t element = 16;
    struct CASE {
        const char* what;
        uint32_t at;
        int32_t value;
    };
    const CASE cases[] = {
        {"element count past the block", 0, 2},
        {"negative element count", 0, -1},
        {"element array offset past the end", 4, 1 << 20},
        {"element array offset before the block", 4, -100},
        {"elements but no array", 4, 0},
        {"type outside 0-15", element + 0, 16},
        {"triangle count past the block", element + 80, 100000},
        {"triangle offset outside", element + 84, -4000},
        {"edge offset outside", element + 92, 1 << 24},
        {"vertex count negative", element + 96, -3},
        {"outline offset misaligned", element + 180, 2},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        const std::vector<uint8_t> before = bad;
        const char* error = nullptr;
        EXPECT_EQ(Volume_LoadBlock(bad.data(), static_cast<uint32_t>(bad.size()), &error), 0) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(bad, before) << c.what << ": a refused block must stay as it was";
    }
    const char* error = nullptr;
    EXPECT_EQ(Volume_LoadBlock(nullptr, 0, &error), 0);
    EXPECT_EQ(Volume_LoadBlock(std::vector<uint8_t>(4).data(), 4, &error), 0) << "a block shorter than its header";
    // A good block that an archive placed at an odd address: its arrays would be misaligned too.
    std::vector<uint8_t> shifted(good.size() + 2);
    std::memcpy(shifted.data() + 2, good.data(), good.size());
    const std::vector<uint8_t> before = shifted;
    EXPECT_EQ(Volume_LoadBlock(shifted.data() + 2, static_cast<uint32_t>(good.size()), &error), 0) << "a misaligned block";
    EXPECT_EQ(shifted, before) << "a misaligned block must stay as it was";
}

TEST_F(VolumeTest, ZeroMotionNeverHitsEvenInside)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    VOLUME_HIT hit{};
    VOLUME_QUERY q = Floor(P(50, 0, 50), D(0, 0, 0), 10.0f);
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE);
    q.mode = VOLUME_MODE_SPHERE;
    q.start = P(50, 50, 50);
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE);
    q.motion = D(0, 5, 0);
    q.elementMask = 0;
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE) << "an empty mask tests nothing";
}

TEST_F(VolumeTest, FloorCircleStopsAtAnEdgeAndSlidesAlongIt)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    // Moving +x and +z into the cube's -x face from x = -50, radius 10: contact at x = -10.
    VOLUME_QUERY q = Floor(P(-50, 0, 40), D(80, 0, 20), 10.0f);
    VOLUME_HIT hit{};
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
    EXPECT_NEAR(hit.fraction, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.position.x, -10.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(hit.element, &cube.set->elements[0]);
    ASSERT_EQ(Volume_SweepSlide(&q, &hit), 1);
    EXPECT_NEAR(hit.position.x, -10.01f, 1e-3f) << "slid point 0.01 cm out along the normal";
    EXPECT_NEAR(hit.position.z, 60.0f, 1e-3f) << "the motion along the face is kept";
}

TEST_F(VolumeTest, StartingInsideIsPushedOutAtFractionZeroAndSlideGoesOnToTheEnd)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    // Centre 5 cm inside the -x face, radius 10: pushed to x = -10.01.
    VOLUME_QUERY q = Floor(P(5, 0, 50), D(0, 0, 10), 10.0f);
    VOLUME_HIT hit{};
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_NEAR(hit.position.x, -10.01f, 1e-4f);
    EXPECT_NEAR(hit.position.z, 50.0f, 1e-4f);
    ASSERT_EQ(Volume_SweepSlide(&q, &hit), 1);
    // The second sweep from the pushed-out point to the query's end (5, 60) leaves along its edge.
    EXPECT_NEAR(hit.position.z, 60.0f, 1e-3f);
}

TEST_F(VolumeTest, EdgesFacingAwayNeverStopAMoverLeaving)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    // From just outside the +x face, moving away.
    VOLUME_QUERY q = Floor(P(115, 0, 50), D(100, 0, 0), 10.0f);
    VOLUME_HIT hit{};
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE);
    EXPECT_EQ(hit.fraction, 1.0f);
}

// Off a corner, a circle within its radius of both edge lines may still be clear of the corner: a
// mover pushed out of or slid along that corner is left just there, r + 0.01 cm from it. Once such
// a circle counted as inside and was pushed back to the same place each frame, so an official who
// had met a basket support's corner stood there for good with full stick, whichever way he was
// steered off it. Each row: where round the corner (+x, +z of the cube) he stands, and his steps.
TEST_F(VolumeTest, AMoverLeftOffACornerWalksAwayFrameByFrame)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    const float r = 38.6f;  // an official's circle
    struct ROW {
        float around;  // degrees from the +x face's normal toward the +z face's
        float dx, dz;  // his step each frame (cm)
    } rows[] = {
        {83.0f, 1.0f, 3.9f},    // as the stuck official: mostly off the +z face, stepping away
        {45.0f, 2.8f, 2.8f},    // straight away from the corner
        {10.0f, 0.0f, 4.0f},    // round past the +x face, along it
        {80.0f, 4.0f, -0.5f},   // along the +z face, edging toward its line
    };
    for (const ROW& row : rows) {
        const float a = row.around * 0.017453292f;
        VECTOR4 at = P(100.0f + (r + VOLUME_SLIDE_GAP) * std::cos(a), 0.0f, 100.0f + (r + VOLUME_SLIDE_GAP) * std::sin(a));
        const VECTOR4 from = at;
        for (int32_t frame = 0; frame < 60; ++frame) {
            VOLUME_QUERY q = Floor(at, D(row.dx, 0, row.dz), r);
            VOLUME_HIT hit{};
            if (Volume_SweepSlide(&q, &hit) != 0) at = hit.position;
            else at = P(at.x + row.dx, 0.0f, at.z + row.dz);
        }
        const float moved = std::hypot(at.x - from.x, at.z - from.z), asked = 60.0f * std::hypot(row.dx, row.dz);
        EXPECT_GT(moved, 0.9f * asked) << "around " << row.around << " degrees: he walks off the corner";
    }
    // A circle that does reach over the corner is still pushed out from it, to r + 0.01 cm.
    const float a = 30.0f * 0.017453292f;
    VOLUME_QUERY q = Floor(P(100.0f + 0.5f * r * std::cos(a), 0.0f, 100.0f + 0.5f * r * std::sin(a)), D(0, 0, 1), r);
    VOLUME_HIT hit{};
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
    EXPECT_EQ(hit.fraction, 0.0f);
    EXPECT_NEAR(std::hypot(hit.position.x - 100.0f, hit.position.z - 100.0f), r + VOLUME_SLIDE_GAP, 1e-3f);
}

TEST_F(VolumeTest, TypeTwoGrowsOnlyWithItsFlagAndMaskBitsSelectTypes)
{
    CUBE_SET table(2);
    Volume_SetStaticSet(1, table.set);
    VOLUME_QUERY q = Floor(P(-300, 0, 50), D(240, 0, 0), 10.0f);  // ends at x = -60, 50 cm short
    VOLUME_HIT hit{};
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE);
    q.flags = VOLUME_QUERY_GROW_TYPE2;
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
    EXPECT_NEAR(hit.position.x, -116.68f, 1e-3f);
    q.elementMask = static_cast<uint16_t>(~(1u << 2));
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE) << "type 2 left out of the mask";
}

TEST_F(VolumeTest, SphereSweepMeetsFacesEdgesAndCorners)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    VOLUME_QUERY q{};
    q.mode = VOLUME_MODE_SPHERE;
    q.elementMask = 0xFFFF;
    q.radius = 10.0f;
    VOLUME_HIT hit{};
    // Straight down onto the top face.
    q.start = P(50, 200, 50);
    q.motion = D(0, -200, 0);
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
    EXPECT_NEAR(hit.position.y, 110.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
    // Diagonally at the top corner (100, 100, 100), missing every face.
    q.start = P(150, 150, 150);
    q.motion = D(-100, -100, -100);
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
    const float d = hit.position.x - 100.0f;
    EXPECT_NEAR(d, 10.0f / 1.7320508f, 1e-2f) << "the sphere touches the corner";
    EXPECT_GT(hit.hitCount, 0);
    // Any-hit stops at the first contact.
    q.flags = VOLUME_QUERY_ANY_HIT;
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_ELEMENT);
}

TEST_F(VolumeTest, DynamicSetsAreMetThroughTheirTransformAndShareOneSlotAPair)
{
    CUBE_SET cube;
    MATRIX4 t{};
    Math_MatRotationY(&t, 0x4000);
    t.m[3][0] = 1000.0f;
    t.m[3][3] = 1.0f;
    Volume_AddSet(cube.set, &t);
    Volume_AddSet(cube.set, &t);
    Volume_AddSet(nullptr, &t);
    int32_t count = 0;
    VOLUME_ITERATOR it{};
    for (int32_t more = Volume_FindFirst(&it, 0xFFFF); more; more = Volume_FindNext(&it, 0xFFFF)) ++count;
    EXPECT_EQ(count, 1) << "the same set and transform twice take one slot";
    // The cube now spans x 1000..1100 rotated; come at it from far -x along z = its middle.
    ASSERT_EQ(Volume_FindFirst(&it, 0xFFFF), 1);
    VECTOR4 box[2] = {P(-1e6f, -1e6f, -1e6f), P(1e6f, 1e6f, 1e6f)};
    EXPECT_EQ(Volume_ElementTouchesBox(&it, 1, box), 1);
    VOLUME_QUERY q = Floor(P(500, 0, 0), D(2000, 0, 0), 10.0f);
    VOLUME_HIT hit{};
    Volume_RemoveSet(cube.set, &t);
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE) << "a removed set is gone";
}

TEST_F(VolumeTest, CylindersTakeTwoSlotsAndStopAFloorQueryAtTheirRadius)
{
    const VECTOR4 c = P(0, 0, 0);
    EXPECT_EQ(Volume_AddCylinder(&c, 50.0f), 0);
    EXPECT_EQ(Volume_AddCylinder(&c, 50.0f), 1);
    EXPECT_EQ(Volume_AddCylinder(&c, 50.0f), -1);
    Volume_RemoveCylinder(1);
    Volume_RemoveCylinder(7);
    VOLUME_QUERY q = Floor(P(-200, 0, 0), D(400, 0, 0), 30.0f, VOLUME_MASK_CYLINDERS);
    VOLUME_HIT hit{};
    ASSERT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_CYLINDER);
    EXPECT_NEAR(hit.position.x, -50.0f, 1e-3f) << "the query's radius is not added";
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hit.cylinderRadius, 50.0f);
    q.elementMask = 0x7F;
    EXPECT_EQ(Volume_Sweep(&q, &hit), VOLUME_HIT_NONE) << "without bit 7 no cylinder is tested";
}

TEST_F(VolumeTest, ContainsTestsOutlineWithinRadiusAndMeshByCrossings)
{
    CUBE_SET cube;
    Volume_SetStaticSet(0, cube.set);
    VOLUME_ITERATOR it{};
    ASSERT_EQ(Volume_FindFirst(&it, 1u << 3), 1);
    EXPECT_EQ(Volume_FindFirst(&it, 1u << 4), 0) << "no element of type 4";
    ASSERT_EQ(Volume_FindFirst(&it, 1u << 3), 1);
    const VECTOR4 inside = P(50, 30, 60), near = P(105, 50, 50), cornerNear = P(107, 0, 107), far = P(130, 50, 50);
    EXPECT_EQ(Volume_ElementContains(&it, 1, &inside, 0.0f), 1);
    EXPECT_EQ(Volume_ElementContains(&it, 1, &near, 10.0f), 1);
    EXPECT_EQ(Volume_ElementContains(&it, 1, &cornerNear, 8.0f), 0) << "within 8 of both edge lines but not of the corner";
    EXPECT_EQ(Volume_ElementContains(&it, 1, &far, 10.0f), 0);
    EXPECT_EQ(Volume_ElementContains(&it, 0, &inside, 0.0f), 1);
    EXPECT_EQ(Volume_ElementContains(&it, 0, &far, 10.0f), 0);
}

TEST_F(VolumeTest, PlaceholderArenaHasStanchionsBehindBothBaselinesAndTheTable)
{
    LOADED_SET stanchions(VolumeWriter_ArenaStanchions());
    LOADED_SET table(VolumeWriter_ArenaTable());
    ASSERT_NE(stanchions.set, nullptr);
    ASSERT_NE(table.set, nullptr);
    ASSERT_EQ(stanchions.set->elementCount, 2);
    for (int32_t i = 0; i < 2; ++i) {
        const VOLUME_ELEMENT& e = stanchions.set->elements[i];
        // The spots behind a baseline where inbounders and officials stand lie within 91.44 cm of
        // it, the end official's post among them; a support once stood over them, and an official
        // sent there pressed against its face until he counted as hemmed in.
        EXPECT_GT(e.outlineMin.z > 0.0f ? e.outlineMin.z : -e.outlineMax.z, 1432.56f + 91.44f + 45.72f)
            << "behind the baseline, clear of the spots there by an official's body";
    }
    EXPECT_EQ(table.set->elements[0].type, 2);
    EXPECT_LT(table.set->elements[0].outlineMax.x, -775.4f) << "beyond the side line";
}

}  // namespace
