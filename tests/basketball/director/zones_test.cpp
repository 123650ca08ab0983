/*
 * Tests the zone lookup on the court floor and the columns that a position value offers to the
 * director. Points go in as x, height and z in centimetres, and a column comes back as a whole
 * number, cut toward zero where it is converted to feet. Zones are tried in order and the first
 * match wins, with number 13 both the last zone and the answer for a point in none.
 */
#include "basketball/code/director/courtzones.h"

#include <gtest/gtest.h>

#include "basketball/code/director/dirvalue.h"
#include "common/code/director/director.h"
#include "core/maths.h"

namespace {

class CourtZones : public ::testing::Test {
protected:
    void SetUp() override { CourtZones_ResetAll(); }
    static DIRECTOR_VALUE At(float x, float y, float z, float w = 1.0f)
    {
        DIRECTOR_VALUE v{};
        const VECTOR4 p{x, y, z, w};
        DirValue_SetVector(&v, &p);
        return v;
    }
    static int32_t Column(const DIRECTOR_VALUE& position, uint32_t column)
    {
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE out{};
        EXPECT_EQ(Director_EvalColumnVariable(&event, column, &position, 0, &out), 1) << column;
        EXPECT_EQ(out.kind, DIRECTOR_KIND_INT);
        return static_cast<int32_t>(out.value.number);
    }
};

TEST_F(CourtZones, TheFirstZoneInOrderHoldsAPointWithBoundsIncluded)
{
    struct CASE {
        float x, z;
        int32_t zone;
        const char* what;
    } cases[] = {
        {152.4f, 1400.0f, 0, "on zone 0's edge: zone 0, not 2"},
        {-152.4f, 1400.0f, 0, "mirrored across the long axis"},
        {300.0f, 0.0f, 11, "z 0 belongs to zone 11"},
        {0.0f, 1432.6f, 13, "beyond the end line: no zone"},
        {400.0f, 1300.0f, 2, "the corner box"},
        {700.0f, 1300.0f, 3, "the deep corner"},
        {100.0f, 650.0f, 6, "the lane's far end"},
        {300.0f, 500.0f, 12, "the front court"},
        {700.0f, 100.0f, 13, "zone 13 is the last test"},
    };
    for (const CASE& c : cases) {
        const VECTOR4 p{c.x, 55.0f, c.z, 1.0f};
        EXPECT_EQ(CourtZone_Find(&p), c.zone) << c.what;
    }
    EXPECT_EQ(CourtZone_Get(9)->red, 0);
    EXPECT_EQ(CourtZone_Get(9)->blue, 128);
    const VECTOR4 p{0.0f, 0.0f, 1400.0f, 1.0f};
    // Index 13 is the last zone, so 14 and -1 fall outside: containment answers 0 and the lookup
    // null.
    EXPECT_EQ(CourtZone_Contains(14, &p), 0);
    EXPECT_EQ(CourtZone_Contains(-1, &p), 0);
    EXPECT_EQ(CourtZone_Get(14), nullptr);
}

TEST_F(CourtZones, ThePositionKindReadsFeetCentimetresZonesAndDistances)
{
    const DIRECTOR_VALUE beyond = At(-61.0f, 30.5f, 1470.0f);
    // -61 / 30.48 is -2.001, which is cut to -2; rounding down would give -3.
    EXPECT_EQ(Column(beyond, 0), -2) << "x in feet, toward zero";
    EXPECT_EQ(Column(beyond, 1), 1);
    EXPECT_EQ(Column(beyond, 2), -61);
    EXPECT_EQ(Column(beyond, 5), 61);
    EXPECT_EQ(Column(beyond, 7), -1) << "beyond the far baseline the distance to it is negative";
    EXPECT_EQ(Column(beyond, 8), 13);
    // Column 8 gives 13 here and cannot tell outside from zone 13; this column does, 1 here and 0
    // for the point inside.
    EXPECT_EQ(Column(beyond, 9), 1) << "beyond the end line: not even in zone 13";
    const DIRECTOR_VALUE post = At(-100.0f, 0.0f, 1000.0f);
    EXPECT_EQ(Column(post, 9), 0) << "inside the half court, zone 13";
    EXPECT_EQ(Column(post, 10), 1) << "zone 8 with x made positive";
    EXPECT_EQ(Column(At(100.0f, 0.0f, -1000.0f), 10), 0) << "the back court";
    // 320 cm are 10.49 ft, cut to 10.
    EXPECT_EQ(Column(At(0.0f, 0.0f, 1272.54f - 320.0f), 11), 10) << "10 ft from the attacked basket";
}

// The distance to the basket lies in the floor plane: a position whose w is not 1 is as far away.
TEST_F(CourtZones, TheBasketDistanceIgnoresThePositionsW)
{
    // 620 cm are 20.34 ft, so both read 20.
    EXPECT_EQ(Column(At(0.0f, 0.0f, 1272.54f - 620.0f, 0.0f), 11), 20);
    EXPECT_EQ(Column(At(0.0f, 0.0f, 1272.54f - 620.0f, 1.0f), 11), 20);
}

TEST_F(CourtZones, AMissingPositionHasNoValue)
{
    DIRECTOR_VALUE out{};
    const DIRECTOR_COLUMN& c = Director_GetKindDirectory()[DIRECTOR_KIND_VECTOR].columns[0];
    // A null position returns 0, meaning no value, which differs from a column whose value is
    // zero.
    EXPECT_EQ(Director_CallColumn(&c, nullptr, nullptr, 0, &out), 0);
    EXPECT_EQ(Director_GetKindDirectory()[DIRECTOR_KIND_VECTOR].count, 12u);
}

}  // namespace
