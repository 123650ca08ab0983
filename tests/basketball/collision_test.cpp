/*
 * Checks the collision geometry with figures that can be worked out by hand: sphere sets tested
 * against each other, against points and under transforms, and a box tested for containment,
 * overlap, segment crossings and area splits. Sphere tests report hits as bit masks indexed by
 * each sphere's own bit number. The box tests share one fixture box, and those in world space set
 * its two matrices together, since each must be the inverse of the other. Many cases sit exactly
 * on a limit, because limits count as touching or inside.
 */
#include "basketball/code/collision.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/placed_matrix.h"

namespace {

TEST(SphereSets, TouchingAtExactlyTheSumOfTheRadiiCollides)
{
    // A sphere is a centre, a radius and a bit number. Here 10 + 15 equals the distance of 25,
    // which still counts as a hit; at 25.01 below it no longer does.
    SPHERE sa[] = {{{0.0f, 0.0f, 0.0f, 1.0f}, 10.0f, 3}};
    SPHERE sb[] = {{{25.0f, 0.0f, 0.0f, 1.0f}, 15.0f, 5}, {{100.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 6}};
    const SPHERE_SET a = {1, sa}, b = {2, sb};
    uint32_t ma[32] = {}, mb[32] = {};
    ma[3] = 0x100;  // or-ed into, never cleared
    EXPECT_EQ(SphereSet_Collide(&a, &b, ma, mb), 1);
    // Each mask array is indexed by a sphere's own bit and holds the bits of the spheres it
    // touched: entry 3 gains bit 5, and entry 5 of the other array gains bit 3.
    EXPECT_EQ(ma[3], 0x100u | (1u << 5));
    EXPECT_EQ(mb[5], 1u << 3);
    EXPECT_EQ(mb[6], 0u);
    sb[0].centre.x = 25.01f;
    uint32_t ma2[32] = {}, mb2[32] = {};
    EXPECT_EQ(SphereSet_Collide(&a, &b, ma2, mb2), 0);
}

TEST(SphereSets, TransformMovesByEachSpheresMatrixAndBoundsTheResult)
{
    const MATRIX4 m[2] = {TestMatrix_At(100.0f, 0.0f, 0.0f), TestMatrix_At(0.0f, 50.0f, -200.0f)};
    SPHERE in[] = {{{1.0f, 2.0f, 3.0f, 1.0f}, 10.0f, 0}, {{0.0f, 0.0f, 0.0f, 1.0f}, 4.0f, 1}};
    SPHERE outSpheres[2];
    const SPHERE_SET set = {2, in};
    SPHERE_SET out = {0, outSpheres};
    float rect[4];
    // The scale applies to the radii and not to the centres: 10 and 4 become 5 and 2, while x
    // moves from 1 to 101.
    SphereSet_Transform(&set, m, 2, 0.5f, &out, rect);
    ASSERT_EQ(out.count, 2);
    EXPECT_EQ(outSpheres[0].centre.x, 101.0f);
    EXPECT_EQ(outSpheres[0].radius, 5.0f);
    EXPECT_EQ(outSpheres[1].centre.z, -200.0f);
    EXPECT_EQ(outSpheres[1].bit, 1);
    // The rectangle is least x, least z, greatest x, greatest z, with the radii included: 0 - 2,
    // -200 - 2, 101 + 5 and 3 + 5.
    EXPECT_EQ(rect[0], -2.0f);
    EXPECT_EQ(rect[1], -202.0f);
    EXPECT_EQ(rect[2], 106.0f);
    EXPECT_EQ(rect[3], 8.0f);
    const SPHERE_SET empty = {0, in};
    SphereSet_Transform(&empty, m, 2, 1.0f, &out, rect);
    EXPECT_GT(rect[0], rect[2]) << "an empty set leaves the rectangle inverted";
}

TEST(SphereSets, BitIndexBeyondTheMatricesGivenIsLeftOut)
{
    const MATRIX4 m[1] = {TestMatrix_At(0.0f, 0.0f, 0.0f)};
    // With one matrix only bit 0 has a transform. Bits 20 and -1 would index outside the array, so
    // those spheres are dropped and the kept one moves up to the front.
    SPHERE in[] = {{{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 20}, {{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0},
                   {{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, -1}};
    SPHERE outSpheres[3];
    const SPHERE_SET set = {3, in};
    SPHERE_SET out = {0, outSpheres};
    // The rectangle is optional, and null leaves it out.
    SphereSet_Transform(&set, m, 1, 1.0f, &out, nullptr);
    ASSERT_EQ(out.count, 1);
    EXPECT_EQ(outSpheres[0].bit, 0);
    // Bits outside the masks take no part in mask tests.
    SPHERE wild[] = {{{0.0f, 0.0f, 0.0f, 1.0f}, 5.0f, 40}};
    const SPHERE_SET w = {1, wild};
    uint32_t ma[32] = {}, mb[32] = {};
    // The spheres all overlap at the origin, so only the bit number 40, past the 32 mask entries,
    // keeps this from being a hit.
    EXPECT_EQ(SphereSet_Collide(&w, &set, ma, mb), 0);
    const VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(SphereSet_PointMask(&w, &p, 0.0f), 0u);
}

TEST(SphereSets, PointMaskAndDistance)
{
    SPHERE s[] = {{{0.0f, 0.0f, 0.0f, 1.0f}, 10.0f, 2}, {{50.0f, 0.0f, 0.0f, 1.0f}, 5.0f, 7}};
    const SPHERE_SET set = {2, s};
    const VECTOR4 p = {30.0f, 0.0f, 0.0f, 1.0f};
    // The point is 30 - 10 = 20 from the first surface and 50 - 30 - 5 = 15 from the second.
    // Margins of 0, 15 and 20 therefore reach none, the second, and both.
    EXPECT_EQ(SphereSet_PointMask(&set, &p, 0.0f), 0u);
    EXPECT_EQ(SphereSet_PointMask(&set, &p, 15.0f), 1u << 7);
    EXPECT_EQ(SphereSet_PointMask(&set, &p, 20.0f), (1u << 2) | (1u << 7));
    EXPECT_FLOAT_EQ(SphereSet_Distance(&set, &p), 15.0f);
    const VECTOR4 inside = {1.0f, 0.0f, 0.0f, 1.0f};
    // Inside a sphere the distance is held at 0 instead of going negative.
    EXPECT_EQ(SphereSet_Distance(&set, &inside), 0.0f);
    const SPHERE_SET empty = {0, s};
    // An empty set gives the largest float, so it never wins a search for the nearest.
    EXPECT_EQ(SphereSet_Distance(&empty, &p), 3.4028235e38f);
}

// Holds a box spanning x -10 to 10, y 0 to 100 and z -20 to 20. The corners are passed with the
// high one first, so the set-up has to sort them.
class Box : public ::testing::Test {
protected:
    void SetUp() override
    {
        const VECTOR4 a = {10.0f, 100.0f, 20.0f, 1.0f}, b = {-10.0f, 0.0f, -20.0f, 1.0f};
        Box_InitCorners(&box, &a, &b);
    }
    COLLISION_BOX box;
};

TEST_F(Box, CornersFollowTheirNumbering)
{
    const struct {
        // Corners 0 to 3 go round the bottom and 4 to 7 repeat that round at the top: 6 is corner
        // 2 raised by 100.
        int32_t i;
        float x, y, z;
    } cases[] = {{0, -10, 0, -20}, {1, 10, 0, -20}, {2, 10, 0, 20}, {3, -10, 0, 20}, {4, -10, 100, -20},
                 {6, 10, 100, 20}};
    for (const auto& c : cases) {
        VECTOR4 p;
        Box_Corner(&box, c.i, &p);
        EXPECT_EQ(p.x, c.x) << c.i;
        EXPECT_EQ(p.y, c.y) << c.i;
        EXPECT_EQ(p.z, c.z) << c.i;
        EXPECT_EQ(p.w, 1.0f);
    }
}

TEST_F(Box, ContainmentWithMarginsFlatAndInWorldSpace)
{
    const VECTOR4 edge = {10.0f, 50.0f, 0.0f, 1.0f}, high = {0.0f, 150.0f, 0.0f, 1.0f};
    EXPECT_EQ(Box_ContainsGrown(&box, &edge, 0.0f, 0), 1);
    // Shrinking by 1 moves the x limit to 9, which leaves the point at 10 outside.
    EXPECT_EQ(Box_ContainsShrunk(&box, &edge, 1.0f, 0), 0);
    EXPECT_EQ(Box_ContainsGrown(&box, &high, 0.0f, 0), 0);
    EXPECT_EQ(Box_ContainsGrown(&box, &high, 0.0f, 1), 1) << "flat ignores height";
    box.localToWorld = TestMatrix_At(1000.0f, 0.0f, 0.0f);
    // The world tests go through worldToLocal, so it must be rebuilt whenever localToWorld
    // changes. World x 1005 then becomes local 5.
    Math_MatInvertRigid(&box.worldToLocal, &box.localToWorld);
    const VECTOR4 world = {1005.0f, 10.0f, 0.0f, 1.0f};
    EXPECT_EQ(Box_ContainsWorld(&box, &world, 0.0f, 0), 1);
    EXPECT_EQ(Box_ContainsWorld(&box, &edge, 0.0f, 0), 0);
    // The box now covers world x 990 to 1010, so this rectangle overlaps it by 2.
    const float rect[4] = {980.0f, -5.0f, 992.0f, 5.0f};
    EXPECT_EQ(Box_OverlapsRect(&box, rect), 1);
    const float away[4] = {0.0f, 0.0f, 20.0f, 5.0f};
    EXPECT_EQ(Box_OverlapsRect(&box, away), 0);
}

TEST_F(Box, SegmentAlongXGivesTwoPointsEntryFirst)
{
    const VECTOR4 a = {50.0f, 50.0f, 0.0f, 1.0f}, b = {-50.0f, 50.0f, 0.0f, 1.0f};
    VECTOR4 first = {}, second = {};
    // The points are ordered along the segment, which runs from positive to negative x, and not by
    // coordinate.
    ASSERT_EQ(Box_SegmentHits(&box, &a, &b, 0, &first, &second), 2);
    EXPECT_FLOAT_EQ(first.x, 10.0f);
    EXPECT_FLOAT_EQ(second.x, -10.0f);
    const VECTOR4 in = {0.0f, 50.0f, 0.0f, 1.0f};
    // A segment starting inside crosses only on its way out, and that point goes into the first
    // slot.
    ASSERT_EQ(Box_SegmentHits(&box, &in, &b, 0, &first, &second), 1);
    EXPECT_FLOAT_EQ(first.x, -10.0f);
}

TEST_F(Box, SegmentThroughAnEdgeGivesOnlyTheCount)
{
    // Enters through the edge where the top face meets the near z face, leaves through the far z face.
    const VECTOR4 a = {0.0f, 150.0f, -70.0f, 1.0f}, b = {0.0f, 50.0f, 30.0f, 1.0f};
    VECTOR4 first = {7.0f, 7.0f, 7.0f, 7.0f}, second = first;
    // At z -20 the segment is at height 100, so the top and near faces are both hit at one point;
    // the far face at height 60 makes three. Callers must check for a count of 1 or 2 before using
    // the points.
    EXPECT_EQ(Box_SegmentHits(&box, &a, &b, 0, &first, &second), 3);
    EXPECT_EQ(first.x, 7.0f) << "no point written";
    EXPECT_EQ(second.x, 7.0f);
    EXPECT_EQ(Box_SegmentHits(&box, &a, &b, 1, &first, &second), 2) << "flat: no top face";
}

TEST_F(Box, SegmentsParallelToFacesOrOfNoLengthDivideByNothing)
{
    VECTOR4 first = {7.0f, 7.0f, 7.0f, 7.0f}, second = first;
    const VECTOR4 p = {0.0f, 50.0f, 0.0f, 1.0f};
    EXPECT_EQ(Box_SegmentHits(&box, &p, &p, 0, &first, &second), 0);
    EXPECT_EQ(first.x, 7.0f);
    // Along z only: the x and y faces are parallel and never crossed.
    const VECTOR4 a = {0.0f, 50.0f, -50.0f, 1.0f}, b = {0.0f, 50.0f, 50.0f, 1.0f};
    ASSERT_EQ(Box_SegmentHits(&box, &a, &b, 0, &first, &second), 2);
    EXPECT_FLOAT_EQ(first.z, -20.0f);
    EXPECT_FLOAT_EQ(second.z, 20.0f);
    // Movement in x and y is zero here, so a division by it would show up as an infinity or NaN.
    EXPECT_TRUE(std::isfinite(first.x) && std::isfinite(first.y));
}

TEST_F(Box, WorldSegmentComesBackInWorldSpace)
{
    box.localToWorld = TestMatrix_At(0.0f, 0.0f, 500.0f);
    Math_MatInvertRigid(&box.worldToLocal, &box.localToWorld);
    const VECTOR4 a = {-50.0f, 10.0f, 500.0f, 1.0f}, b = {50.0f, 10.0f, 500.0f, 1.0f};
    VECTOR4 first = {}, second = {};
    // In the box's own space the segment lies at z 0; the results are moved back, which is why z
    // reads 500.
    ASSERT_EQ(Box_SegmentHitsWorld(&box, &a, &b, 0, &first, &second), 2);
    EXPECT_FLOAT_EQ(first.x, -10.0f);
    EXPECT_FLOAT_EQ(first.z, 500.0f);
    EXPECT_FLOAT_EQ(second.x, 10.0f);
}

TEST_F(Box, SplitAreaByALineAcrossTheFloor)
{
    // The line x = 5 from z -20 to 20 cuts 800 cm2 into 600 and 200.
    const VECTOR4 a = {5.0f, 0.0f, -20.0f, 1.0f}, b = {5.0f, 0.0f, 20.0f, 1.0f};
    float a1 = 0.0f, a2 = 0.0f;
    const int32_t edge = Box_SplitArea(&box, &a, &b, &a1, &a2);
    // The floor is 20 by 40. Left of x = 5 lies 15 * 40 = 600 and right of it 5 * 40 = 200.
    EXPECT_FLOAT_EQ(a1 + a2, 800.0f);
    EXPECT_FLOAT_EQ(std::fmax(a1, a2), 600.0f);
    EXPECT_EQ(edge, 1) << "the larger part on side 0: edge B";
    EXPECT_FLOAT_EQ(a1, 600.0f) << "side 0 is left of the line";
    EXPECT_EQ(Box_SplitArea(&box, &b, &a, &a1, &a2), 2) << "the line reversed: edge A";
    EXPECT_FLOAT_EQ(a1, 200.0f);
    EXPECT_FLOAT_EQ(a2, 600.0f);
    const VECTOR4 c = {50.0f, 0.0f, -20.0f, 1.0f}, d = {50.0f, 0.0f, 20.0f, 1.0f};
    EXPECT_EQ(Box_SplitArea(&box, &c, &d, &a1, &a2), -1) << "a line beside the box does not cross";
}

}  // namespace
