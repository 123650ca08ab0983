// The court floor's marks: the court's edges, the ring of 32 that overwrites its oldest, the packed
// form; and the light map's answers without a map.
#include "common/code/arena/courtfloor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/code/standins/standin.h"
#include "core/maths.h"

namespace {

// Adds marks to the floor's global state and reads them back from its ring, then tests the 32-bit
// packing by itself and the light map's answer when none is loaded. Adding checks the position
// against the court and stores a packed mark, which unpacking returns to within one step. The
// floor is shut down before and after a test, so the ring starts empty.
class CourtFloorTest : public ::testing::Test {
protected:
    void SetUp() override { Floor_Shutdown(1); }
    void TearDown() override
    {
        Floor_Shutdown(1);
        StandIn_Reset();
    }
    static int32_t Add(float x, float z, int32_t kind = FLOOR_MARK_SHOE, uint16_t direction = 0)
    {
        const VECTOR4 p = {x, 0.0f, z, 1.0f};
        return Floor_AddMark(&p, kind, direction);
    }
};

TEST_F(CourtFloorTest, AMarkOnTheCourtEdgeIsKeptAndOneBeyondItRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits of 775.4 and 1432.56 belong to the court, corners included. NaN fails every
    // ordered comparison, so the check must ask whether a mark is inside, not whether it is
    // outside.
    const struct {
        float x, z;
        int32_t stored;
    } cases[] = {{775.4f, 0.0f, 1},     {-775.4f, 0.0f, 1},  {775.5f, 0.0f, 0},  {-776.0f, 0.0f, 0},
                 {0.0f, 1432.56f, 1},   {0.0f, -1432.56f, 1}, {0.0f, 1433.0f, 0}, {775.4f, 1432.56f, 1},
                 {nan, 0.0f, 0},        {0.0f, nan, 0}};
    for (const auto& c : cases) {
        // Marks pile up over the loop, so the count is compared with its last value. Five of the
        // ten are kept, too few to fill the ring.
        const int32_t before = Floor_GetState()->ringCount;
        EXPECT_EQ(Add(c.x, c.z), c.stored) << c.x << ", " << c.z;
        EXPECT_EQ(Floor_GetState()->ringCount, before + c.stored);
    }
}

TEST_F(CourtFloorTest, TheThirtyThirdMarkReplacesTheOldest)
{
    // The last x is -700 + 40 x 32 = 580, still on the court, so none of the 33 is refused.
    for (int32_t i = 0; i < 33; ++i) ASSERT_EQ(Add(-700.0f + 40.0f * static_cast<float>(i), 0.0f), 1);
    const COURT_FLOOR_STATE* f = Floor_GetState();
    EXPECT_EQ(f->ringCount, FLOOR_MARK_RING);
    EXPECT_EQ(f->ringStart, 1);
    float x, z;
    int32_t kind;
    uint16_t direction;
    Floor_UnpackMark(f->marks[f->ringStart], &x, &z, &kind, &direction);
    EXPECT_NEAR(x, -660.0f, 0.5f) << "the oldest kept is the second one made";
    Floor_UnpackMark(f->marks[0], &x, &z, &kind, &direction);
    EXPECT_NEAR(x, 580.0f, 0.5f) << "the 33rd took the first one's slot";
}

TEST_F(CourtFloorTest, PackedMarksKeepPositionKindAndDirectionWithinTheirSteps)
{
    const struct {
        float x, z;
        int32_t kind;
        uint16_t direction;
    } cases[] = {{0.0f, 0.0f, FLOOR_MARK_SHOE, 0},
                 {-775.4f, -1432.56f, FLOOR_MARK_SHOE_WIDE, 0x4000},
                 {775.4f, 1432.56f, FLOOR_MARK_SKID, 0xFFFF},
                 {123.4f, -987.6f, FLOOR_MARK_SKID, 0x8000}};
    for (const auto& c : cases) {
        const uint32_t packed = Floor_PackMark(c.x, c.z, c.kind, c.direction);
        float x, z;
        int32_t kind;
        uint16_t direction;
        Floor_UnpackMark(packed, &x, &z, &kind, &direction);
        // Truncated to a step (and a hair of rounding in the scale).
        EXPECT_NEAR(x, c.x, 1.001f * 1550.8f / 4095.0f) << c.x;
        EXPECT_NEAR(z, c.z, 1.001f * 2865.12f / 8191.0f) << c.z;
        EXPECT_EQ(kind, c.kind);
        EXPECT_LE(direction, c.direction) << "the direction is rounded down";
        // The angle has 31 steps to the turn, so rounding down loses less than 65536 / 31 + 1 =
        // 2115.
        EXPECT_LT(c.direction - direction, 65536 / 31 + 1);
    }
    // The mask covers bits 5 to 29: z in the lower 13, x in the 12 above. Packing clamps a
    // position off the court, so it cannot spill into the neighbouring bits.
    EXPECT_EQ(Floor_PackMark(-775.4f, -1432.56f, 0, 0) & 0x3FFFFFE0u, 0u) << "the near corner packs as zeros";
    EXPECT_EQ(Floor_PackMark(5000.0f, 5000.0f, 0, 0) >> 5 & 0x1FFFFFFu, 4095u << 13 | 8191u) << "held to the fields";
}

TEST_F(CourtFloorTest, WithoutALightMapEverySampleIsOpaqueBlack)
{
    // Some points lie far outside the court, so the answer must not depend on position.
    for (float x : {0.0f, 700.0f, -1800.0f})
        for (float z : {0.0f, 3000.0f, -3352.8f}) EXPECT_EQ(Floor_SampleLightMap(x, z), 0xFF000000u) << x << ", " << z;
    EXPECT_EQ(Floor_GetState()->lightMap, nullptr);
    Floor_ApplyLightTint(nullptr);  // no record: nothing
}

}  // namespace
