// The created head's shape record: the 88 values by index, their morph names and weights.
#include <gtest/gtest.h>

#include "common/code/roster/headshape.h"

namespace {

// The products pass 255 from index 86 on: 86 * 3 = 258 is kept as 2, and 87 * 3 = 261 as 5.
TEST(HeadShapeTest, ValuesAreReachedByIndexAndTruncatedToAByte)
{
    HEAD_SHAPE_RECORD record = {};
    for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) HeadShape_Set(&record, i, i * 3);
    for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) EXPECT_EQ(HeadShape_Get(&record, i), (i * 3) & 0xFF) << i;
    EXPECT_EQ(record.values[87], 261 & 0xFF) << "the setter keeps the low byte";
    HeadShape_Set(&record, 5, 0x1FF);
    EXPECT_EQ(HeadShape_Get(&record, 5), 0xFF);
    // Outside the record nothing is read or written.
    const HEAD_SHAPE_RECORD before = record;
    // Index 88 is the first one past the end. The copy taken above proves that neither call
    // touched a neighbouring value.
    HeadShape_Set(&record, HEAD_SHAPE_COUNT, 9);
    HeadShape_Set(&record, -1, 9);
    EXPECT_EQ(HeadShape_Get(&record, HEAD_SHAPE_COUNT), 0);
    EXPECT_EQ(HeadShape_Get(&record, -1), 0);
    for (int32_t i = 0; i < HEAD_SHAPE_COUNT; ++i) EXPECT_EQ(record.values[i], before.values[i]);
}

TEST(HeadShapeTest, NamesAndWeights)
{
    // Starting from a nonzero value shows that the call writes the output. An index out of range
    // also writes it, leaving 0 and not the previous hash.
    NAME_HASH name = 1;
    EXPECT_EQ(HeadShape_GetNameHash(&name, 0), 1);
    EXPECT_EQ(name, 0x5B5AA399u);
    HeadShape_GetNameHash(&name, 87);
    EXPECT_EQ(name, 0x40AB81EDu);
    EXPECT_EQ(HeadShape_GetNameHash(&name, 88), 0);
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(HeadShape_Weight(255), 1.0f);
    EXPECT_EQ(HeadShape_Weight(0), 0.0f);
    // A weight is the value divided by 255, so 51 gives 0.2.
    EXPECT_NEAR(HeadShape_Weight(51), 0.2f, 1e-6f);
}

}  // namespace
