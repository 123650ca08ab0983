/*
 * Pins the results of the shared maths, list, ring and self-reference helpers, including their
 * answers for NaN, signed zero, INT32_MIN, zero divisors and zero-length vectors. Each test builds
 * its own data on the stack and shares no mutable state, so the order of the tests does not
 * matter. Floats are compared exactly or bit by bit, because a different order of additions can
 * change the last bits; only normalised components, such as 0.6, get a tolerance.
 */
#include "common/code/animation/mathutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Lets a test tell 0.0f from -0.0f, which compare equal as floats but differ in the sign bit. The
// copy through memcpy avoids the undefined behaviour of reading a float through an integer
// pointer.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SharedMaths, MinFloatTakesTheSecondOnTiesAndNaN)
{
    // Both NaN cases fit a single "first < second" test: a comparison with NaN is false, so the
    // second argument comes back whichever side the NaN is on. Swapping the arguments therefore
    // changes the result.
    EXPECT_TRUE(std::isnan(Math_MinFloat(1.0f, kNaN))) << "a NaN second argument is returned";
    EXPECT_EQ(Math_MinFloat(kNaN, 1.0f), 1.0f);
    EXPECT_EQ(Bits(Math_MinFloat(0.0f, -0.0f)), Bits(-0.0f)) << "equal values give the second";
    EXPECT_EQ(Math_MinFloat(2.0f, 3.0f), 2.0f);
    EXPECT_EQ(Math_MinFloat(3.0f, 2.0f), 2.0f);
}

TEST(SharedMaths, IntegerHelpers)
{
    // The rounding rows add 0.5 away from zero and then truncate: -2.5 becomes -3.0, while -0.4
    // becomes -0.9 and so 0. The sum must be rounded to single precision first: 8388609.5 lies
    // halfway between two floats and goes to the even 8388610. INT32_MIN has no positive
    // counterpart in 32 bits, hence the rows where it comes back unchanged.
    struct CASE {
        const char* what;
        int32_t got, want;
    } cases[] = {
        {"MaxInt signed", Math_MaxInt(-1, -5), -1},
        {"MinInt signed", Math_MinInt(-3, 2), -3},
        {"AbsInt", Math_AbsInt(-7), 7},
        {"AbsInt of the most negative stays", Math_AbsInt(INT32_MIN), INT32_MIN},
        {"IntDiv truncates", Math_IntDiv(-7, 2), -3},
        {"IntDiv by 0 gives 0", Math_IntDiv(5, 0), 0},
        {"IntDiv most negative by -1 wraps", Math_IntDiv(INT32_MIN, -1), INT32_MIN},
        {"ToS16", Math_ToS16(0x12348000), -32768},
        {"ToU16", static_cast<int32_t>(Math_ToU16(-1)), 0xFFFF},
        {"IntAdd", Math_IntAdd(2, 3), 5},
        {"IntSub", Math_IntSub(2, 3), -1},
        {"RoundUp 13 by 4", static_cast<int32_t>(Math_RoundUp(13, 4)), 16},
        {"RoundUp 16 by 4", static_cast<int32_t>(Math_RoundUp(16, 4)), 16},
        {"RoundUp by 0 leaves the value", static_cast<int32_t>(Math_RoundUp(13, 0)), 13},
        {"RoundToInt 2.5", Math_RoundToInt(2.5f), 3},
        {"RoundToInt -2.5", Math_RoundToInt(-2.5f), -3},
        {"RoundToInt -0.4", Math_RoundToInt(-0.4f), 0},
        {"RoundToInt NaN", Math_RoundToInt(kNaN), INT32_MIN},
        {"RoundToInt rounds the single-precision sum: 0.49999997 + 0.5 is 1", Math_RoundToInt(0.49999997f), 1},
        {"RoundToInt -0.49999997", Math_RoundToInt(-0.49999997f), -1},
        {"RoundToInt past 2^23: 8388609.5 is 8388610", Math_RoundToInt(8388609.0f), 8388610},
    };
    for (const CASE& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    int32_t w = 10;
    // Both in-place helpers store the new value and also return it: 10 + 5 = 15, then 15 - 20 =
    // -5.
    EXPECT_EQ(Math_AddInPlace(&w, 5), 15);
    EXPECT_EQ(Math_SubInPlace(&w, 20), -5);
    EXPECT_EQ(w, -5);
    EXPECT_EQ(Math_IntOverFloat(3, 2.0f), 1.5f);
}

TEST(SharedMaths, RootsAndNegation)
{
    EXPECT_EQ(Math_Sqrt(4.0f), 2.0f);
    EXPECT_TRUE(std::isnan(Math_Sqrt(-1.0f))) << "a negative argument gives NaN";
    EXPECT_EQ(Math_InvSqrt(0.0f), 0.0f) << "a zero root gives 0, not infinity";
    EXPECT_EQ(Math_InvSqrt(4.0f), 0.5f);
    EXPECT_TRUE(std::isnan(Math_InvSqrt(kNaN)));
    EXPECT_EQ(Bits(Math_NegateFloat(0.0f)), Bits(-0.0f));
    EXPECT_EQ(Math_Atan2Angle(1.0f, 0.0f), Math_Atan2ToAngle(1.0f, 0.0f)) << "arguments pass on in order";
    // Guards the check above: if swapped arguments gave the same angle, equality could not show
    // that their order was kept.
    EXPECT_NE(Math_Atan2Angle(1.0f, 0.0f), Math_Atan2Angle(0.0f, 1.0f));
}

TEST(SharedMaths, VectorFamily)
{
    alignas(16) VECTOR4 zero = {}, v = {0.0f, 3.0f, 0.0f, 4.0f}, out;
    // A zero length must give zeros, where a plain division would give 0 / 0 = NaN.
    Math_Vec4Normalize(&out, &zero);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.w, 0.0f);
    // The length is sqrt(3 * 3 + 4 * 4) = 5, giving 3 / 5 and 4 / 5.
    Math_Vec4Normalize(&out, &v);
    EXPECT_FLOAT_EQ(out.y, 0.6f);
    EXPECT_FLOAT_EQ(out.w, 0.8f) << "w takes part in the length";
    Math_Vec4Normalize(&v, &v);
    EXPECT_FLOAT_EQ(v.y, 0.6f) << "out may be the input";

    MATRIX4 m = {};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    // Vectors multiply as rows, so translation sits in row 3 and is weighted by w: x = 1 * 1 + 1 *
    // 10 = 11 for the point.
    m.m[3][0] = 10.0f;
    alignas(16) VECTOR4 p = {1.0f, 2.0f, 3.0f, 1.0f}, d = {1.0f, 2.0f, 3.0f, 0.0f};
    Math_Vec4MulMatrix(&m, &p, &out);
    EXPECT_EQ(out.x, 11.0f) << "w = 1 adds the translation row";
    Math_Vec4MulMatrix(&m, &d, &out);
    EXPECT_EQ(out.x, 1.0f) << "w = 0 does not";

    alignas(16) VECTOR4 a = {1.0f, 2.0f, 3.0f, 4.0f}, b = {5.0f, 7.0f, 11.0f, 13.0f}, r1, r2;
    Math_Vec4Add(&r1, &a, &b);
    Math_Vec4AddU(&r2, &a, &b);
    // Comparing all 16 bytes is stricter than ==, since it also separates 0.0f from -0.0f.
    EXPECT_EQ(std::memcmp(&r1, &r2, 16), 0);
    EXPECT_EQ(r1.w, 17.0f);
    Math_Vec4Sub(&r1, &a, &b);
    Math_Vec4SubU(&r2, &a, &b);
    EXPECT_EQ(std::memcmp(&r1, &r2, 16), 0);
    EXPECT_EQ(r1.z, -8.0f);
    Math_Vec4Negate(&r1, &a);
    EXPECT_EQ(r1.w, -4.0f);
    Math_Vec4Lerp(&r1, &a, &b, 0.5f);
    Math_Vec4LerpFrom(&r2, &a, &b, 0.5f);
    EXPECT_EQ(r1.z, 7.0f);
    EXPECT_EQ(r2.z, 7.0f);

    // The inputs carry w = 5 to show that the cross product ignores it and writes w = 0.
    const VECTOR4 ex = {1.0f, 0.0f, 0.0f, 5.0f}, ey = {0.0f, 1.0f, 0.0f, 5.0f};
    const VECTOR4 c = Math_Cross3(&ex, &ey);
    EXPECT_EQ(c.z, 1.0f);
    EXPECT_EQ(c.w, 0.0f);
    Math_Vec4Cross(&r1, &ex, &ey);
    EXPECT_EQ(std::memcmp(&r1, &c, 16), 0) << "the two cross forms agree";

    MATRIX4 t = {};
    // All four components go into row 3, w included, so the caller's w decides m[3][3].
    Math_MatrixSetTranslation(&t, &a);
    EXPECT_EQ(t.m[3][2], 3.0f);
    EXPECT_EQ(t.m[3][3], 4.0f);
}

TEST(SharedMaths, TheTwoDotOrdersKeepTheirOwnBits)
{
    // (x + z) + (y + w) rounds 2^24 + 3 up to 2^24 + 4; y, x, z, w in turn loses x first.
    alignas(16) const VECTOR4 a = {1.0f, 1.0f, 1.0f, 1.0f};
    alignas(16) const VECTOR4 b = {1.0f, 16777216.0f, -16777216.0f, 3.0f};
    // Here x + z = -16777215 and y + w rounds to 16777220, giving 5. In the other order 16777216 +
    // 1 rounds back to 16777216, z cancels it and only w = 3 remains. The exact sum is 4, so
    // neither order may replace the other.
    EXPECT_EQ(Math_Vec4Dot(&a, &b), 5.0f);
    EXPECT_EQ(Math_Vec4DotU(&a, &b), 3.0f);
    alignas(16) const VECTOR4 v = {3.0f, 4.0f, 0.0f, 0.0f};
    EXPECT_EQ(Math_Vec4LengthSq(&v), 25.0f);
    EXPECT_EQ(Math_Vec4LengthSq(&b), Math_Vec4Dot(&b, &b)) << "the length squared is the aligned dot";
}

TEST(SharedMaths, Quaternions)
{
    // The quaternion stores w first, unlike VECTOR4, where it is last.
    QUATERNION q = {0.5f, 0.1f, 0.2f, 0.3f}, out;
    Math_QuatConjugate(&out, &q);
    EXPECT_EQ(out.w, 0.5f);
    EXPECT_EQ(out.x, -0.1f);
    EXPECT_EQ(out.z, -0.3f);
    Math_QuatIdentity(&q);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.y, 0.0f);
}

TEST(SharedMaths, ListAndRingNodes)
{
    LIST_NODE* head = nullptr;
    LIST_NODE a = {}, b = {}, c = {};
    // Each node records the address of the head pointer, which lets List_Unlink update the head
    // without being given the list.
    List_InsertFirst(&a, &head);
    List_InsertFirst(&b, &head);
    List_InsertFirst(&c, &head);  // c b a
    EXPECT_EQ(head, &c);
    EXPECT_EQ(a.previous, &b);
    EXPECT_EQ(c.head, &head);
    List_Unlink(&c);
    EXPECT_EQ(head, &b) << "unlinking the first moves the head word";
    EXPECT_EQ(b.previous, nullptr);
    EXPECT_EQ(c.head, nullptr);
    EXPECT_EQ(c.next, nullptr);
    List_Unlink(&a);
    EXPECT_EQ(b.next, nullptr);
    EXPECT_EQ(head, &b);

    RING_NODE owner, x, y;
    Ring_Init(&owner);
    Ring_Init(&x);
    Ring_Init(&y);
    // The owner acts as the ring's fixed end: inserting before it appends, so owner.next is the
    // oldest node and owner.previous the newest. An unlinked node points to itself again.
    Ring_InsertBefore(&owner, &x);
    Ring_InsertBefore(&owner, &y);
    EXPECT_EQ(owner.next, &x);
    EXPECT_EQ(x.next, &y) << "later nodes go to the end";
    EXPECT_EQ(owner.previous, &y);
    Ring_Unlink(&x);
    EXPECT_EQ(x.next, &x);
    EXPECT_EQ(owner.next, &y);
    EXPECT_EQ(y.previous, &owner);
}

TEST(SharedMaths, SelfRelativeReferences)
{
    // A stored offset is the byte distance from the word itself plus 1, which frees 0 to mean no
    // reference. For words[1], 9 - 1 = 8 bytes leads two words on, to words[3]. Expected addresses
    // are cut to 32 bits because the word holds no more.
    uint32_t words[4] = {0, 9, 1, 0};
    Ref_ToAddress(&words[0]);
    EXPECT_EQ(words[0], 0u) << "0 stays 0";
    Ref_ToAddress(&words[1]);
    EXPECT_EQ(words[1], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&words[3])));
    Ref_ToAddress(&words[2]);
    EXPECT_EQ(words[2], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&words[2]))) << "1 names the word itself";
    Ref_ToOffset(&words[1]);
    Ref_ToOffset(&words[2]);
    EXPECT_EQ(words[1], 9u);
    EXPECT_EQ(words[2], 1u);
}

}  // namespace

TEST(SharedMaths, CeilingAndAlignDown)
{
    // Rounding goes towards positive infinity, so -2.7 gives -2, and a whole number such as 2.0
    // must not be raised to 3.
    const struct {
        float x;
        int32_t ceil;
    } cases[] = {{2.0f, 2}, {2.1f, 3}, {0.0f, 0}, {-2.7f, -2}, {0.5f, 1}};
    for (const auto& c : cases) EXPECT_EQ(Math_CeilToInt(c.x), c.ceil) << c.x;
    EXPECT_EQ(Math_AlignDown(17, 8), 16u);
    EXPECT_EQ(Math_AlignDown(16, 8), 16u);
    EXPECT_EQ(Math_AlignDown(5, 0), 5u) << "no step to align to";
}
