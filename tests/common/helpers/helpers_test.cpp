/*
 * Pins down the exact results of small inline helpers for numbers, memory words, vectors and
 * matrices, handles, primitive descriptions and model nodes. The numeric cases are rows of a table
 * whose results are compared as raw 32 bits, because == treats -0.0 as 0.0 and does not match a
 * NaN with itself. The other tests often put a known pattern just past the range a helper may
 * write, so that writing one element too many shows up.
 */
#include "common/code/helpers/helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// The conversions and comparisons whose exact bits the game depends on, one row each: the
// result is compared bit for bit, so a NaN or a signed zero has to come back as written.
struct BitCase {
  const char* rule;
  uint32_t (*run)();
  uint32_t expected;
};

// A float that has no int32 value, NaN included, converts to 0x80000000, where a plain C++ cast
// would be undefined. The NaN rows of MaxFloat follow from a > b ? a : b: a comparison with NaN is
// false, so the second operand comes back whichever one is NaN. AbsFloat matches x < 0 ? -x : x,
// which leaves -0.0 and a negative NaN alone. Angles have 65536 steps to a turn, so 32768 is pi
// and -16384 is minus half of it.
const BitCase kBitCases[] = {
    {"FloatToInt(2.9) truncates", [] { return uint32_t(Math_FloatToInt(2.9f)); }, 2u},
    {"FloatToInt(-2.9) truncates toward zero", [] { return uint32_t(Math_FloatToInt(-2.9f)); }, uint32_t(-2)},
    {"FloatToInt(3e9) is out of range", [] { return uint32_t(Math_FloatToInt(3e9f)); }, 0x80000000u},
    {"FloatToInt(NaN)", [] { return uint32_t(Math_FloatToInt(kNaN)); }, 0x80000000u},
    {"FloorToInt(-2.0) is exact", [] { return uint32_t(Math_FloorToInt(-2.0f)); }, uint32_t(-2)},
    {"FloorToInt(-2.5) steps down", [] { return uint32_t(Math_FloorToInt(-2.5f)); }, uint32_t(-3)},
    {"FloorToInt(2.5) truncates", [] { return uint32_t(Math_FloorToInt(2.5f)); }, 2u},
    {"FloorToInt(NaN)", [] { return uint32_t(Math_FloorToInt(kNaN)); }, 0x80000000u},
    {"FloorToInt(-3e9) stays at the low end", [] { return uint32_t(Math_FloorToInt(-3e9f)); }, 0x80000000u},
    {"MaxFloat(NaN, 1) is 1", [] { return Bits(Math_MaxFloat(kNaN, 1.0f)); }, Bits(1.0f)},
    {"MaxFloat(1, NaN) is NaN", [] { return Bits(Math_MaxFloat(1.0f, kNaN)); }, Bits(kNaN)},
    {"MaxFloat(2, 1)", [] { return Bits(Math_MaxFloat(2.0f, 1.0f)); }, Bits(2.0f)},
    {"MaxInt is signed", [] { return uint32_t(Math_MaxInt(-1, -5)); }, uint32_t(-1)},
    {"AbsFloat(-0.0) keeps its sign", [] { return Bits(Math_AbsFloat(-0.0f)); }, 0x80000000u},
    {"AbsFloat(-1.5)", [] { return Bits(Math_AbsFloat(-1.5f)); }, Bits(1.5f)},
    {"AbsFloat(NaN) unchanged", [] { return Bits(Math_AbsFloat(-kNaN)); }, Bits(-kNaN)},
    {"Angle16ToRadians(32768) is pi as a float", [] { return Bits(Math_Angle16ToRadians(32768)); },
     Bits(3.14159274f)},
    {"Angle16ToRadians(-16384)", [] { return Bits(Math_Angle16ToRadians(-16384)); }, Bits(-1.57079637f)},
    {"IntTimesFloat(3, 0.1)", [] { return Bits(Math_IntTimesFloat(3, 0.1f)); }, Bits(3.0f * 0.1f)},
};

TEST(InlineHelpers, NumbersKeepTheirExactBits)
{
  for (const BitCase& c : kBitCases) EXPECT_EQ(c.run(), c.expected) << c.rule;
}

TEST(InlineHelpers, WordOperationsRunAscending)
{
  uint32_t w[6] = {1, 2, 3, 4, 5, 6};
  // The length is in bytes. Source and destination overlap by four words, so the copy has to run
  // upwards; starting at the top would spread the 6 over the whole array.
  EXPECT_EQ(Mem_CopyWordsU(w, w + 1, 5 * 4), w) << "destination below an overlapping source";
  const uint32_t expected[6] = {2, 3, 4, 5, 6, 6};
  EXPECT_EQ(std::memcmp(w, expected, sizeof w), 0);
  uint32_t pairs[4] = {};
  Mem_FillPairs(pairs, 16, 7, 9);
  EXPECT_EQ(pairs[2], 7u);
  EXPECT_EQ(pairs[3], 9u);
}

TEST(InlineHelpers, VectorsAndMatrices)
{
  VECTOR4 v;
  Math_Vec4Set(&v, 1.0f, -2.0f, 3.0f, 4.0f);
  VECTOR4 s;
  Math_Vec4Scale(&s, &v, 0.5f);
  EXPECT_EQ(s.y, -1.0f);
  EXPECT_EQ(s.w, 2.0f);
  Math_Vec4Zero(&v);
  EXPECT_EQ(v.x + v.y + v.z + v.w, 0.0f);

  MATRIX4 m[3];
  // The fill makes each float 0x7F7F7F7F, neither 0 nor 1, so untouched matrices can be told from
  // written ones.
  std::memset(m, 0x7F, sizeof m);
  Math_SetIdentityMatrices(m, 0);
  EXPECT_EQ(Bits(m[0].m[0][0]), 0x7F7F7F7Fu) << "count 0 writes nothing";
  Math_SetIdentityMatrices(m, 2);
  // In a flat 4 by 4 matrix the diagonal is at 0, 5, 10 and 15, the multiples of 5.
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ((&m[1].m[0][0])[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(Bits(m[2].m[0][0]), 0x7F7F7F7Fu);
  // Applied twice to show that it adds to the last row instead of setting it: x becomes 2 and z
  // becomes 6.
  Math_MatAddTranslation(&m[0], 1.0f, 2.0f, 3.0f);
  Math_MatAddTranslation(&m[0], 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(m[0].m[3][0], 2.0f);
  EXPECT_EQ(m[0].m[3][2], 6.0f);
  EXPECT_EQ(m[0].m[3][3], 1.0f);

  // The two arrays get different ranges, 0 to 7 and 10 to 17, so reading the wrong one shows.
  CAMERA_VIEW view{};
  for (int32_t i = 0; i < 8; ++i) {
    view.volume[i] = float(i);
    view.viewport[i] = float(10 + i);
  }
  float out[8];
  EXPECT_EQ(View_GetVolume(&view, out)[7], 7.0f);
  EXPECT_EQ(View_GetViewport(&view, out)[0], 10.0f);
}

TEST(InlineHelpers, WrappersAndDescriptions)
{
  NAME_HASH h = 0;
  EXPECT_EQ(Hash_Get(Hash_Make(&h, 0xDEADBEEFu)), 0xDEADBEEFu);

  TEXT_HANDLE id = 0;
  EXPECT_EQ(*TextHandle_FromId(&id, 0x1234u), 0x1235u);
  TEXT_HANDLE copy = 0xFFFFFFF0u;  // not a handle: the copy must not release it
  EXPECT_EQ(*TextHandle_Copy(&copy, &id), 0x1235u);

  // The string buffer writes into the caller's array, which has to outlive it; its size counts
  // characters, not bytes.
  char16_t area[8];
  ZQSTRINGBUFFER sb(area, 8);
  sb.AppendWideString(u"ab");
  EXPECT_EQ(std::u16string(StringBuffer_GetText(&sb)), u"ab");

  MATRIX_FORMAT d;
  const float data[16] = {};
  // The 3 goes into the flags from bit 18 up, and a last argument with bit 0 set adds 0x2 to the
  // fixed 0x90.
  PrimDesc_Init(&d, data, 3, 64, 1);
  EXPECT_EQ(d.flags, (3u << 18) | 0x2u | 0x90u);
  EXPECT_EQ(d.registerValue, 1.0f);
  EXPECT_EQ(d.stride, 64u);
  EXPECT_EQ(d.data, data);
  // The same description is filled again, so the flags have to be rebuilt; merging them would keep
  // the earlier 0x2.
  PrimDesc_Init(&d, data, 0, 1, 2);
  EXPECT_EQ(d.flags, 0x90u) << "only bit 0 of the flag counts";
}

TEST(InlineHelpers, ModelNodeWalks)
{
  MODEL_INSTANCE model{};
  EXPECT_EQ(Model_GetNodes(&model), nullptr);
  SCENE_NODE nodes[3]{};
  model.nodes = nodes;
  model.nodeCount = 3;
  EXPECT_EQ(Model_GetNodes(&model), nodes);
  // The walk ends by nodeCount: after node 2 of 3 it returns null and does not step past the
  // array.
  EXPECT_EQ(Model_NextNode(&model, &nodes[1]), &nodes[2]);
  EXPECT_EQ(Model_NextNode(&model, &nodes[2]), nullptr);

  // Only a node with both a skeleton and a palette is reset, by its skeleton's bone count.
  SKELETON skeleton{};
  skeleton.boneCount = 2;
  // One matrix more than the two bones: the third has to stay zero, which shows that the bone
  // count limits the reset.
  MATRIX4 palette[3];
  MATRIX4 stray[1];
  std::memset(palette, 0, sizeof palette);
  std::memset(stray, 0, sizeof stray);
  nodes[0].mesh = &skeleton;
  nodes[0].boneMatrices = palette;
  nodes[1].boneMatrices = stray;  // no skeleton
  Model_ResetNodeMatrices(&model);
  EXPECT_EQ(palette[0].m[0][0], 1.0f);
  EXPECT_EQ(palette[1].m[3][3], 1.0f);
  EXPECT_EQ(palette[2].m[0][0], 0.0f);
  EXPECT_EQ(stray[0].m[0][0], 0.0f);
  EXPECT_EQ(SceneNode_GetSkeleton(&nodes[0]), &skeleton);
  EXPECT_EQ(SceneNode_GetSkin(&nodes[1]), stray);
}

}  // namespace
