/*
 * Checks the 16-bit string routines and some narrow twins: length, bounded copying, equality,
 * natural order, search and case change. In copies and appends the bound counts the terminator,
 * while in comparisons it is the number of characters looked at. Natural order compares runs of
 * digits as numbers.
 */
#include "core/wstr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the sign of most comparisons is of interest, so this reduces any result to -1, 0 or 1.
int Sign(int32_t v)
{
    return (v > 0) - (v < 0);
}

TEST(WideString, LengthAndByteSize)
{
    EXPECT_EQ(Str_Length(u"hello"), 5);
    // The terminator counts: (5 + 1) * 2 bytes.
    EXPECT_EQ(Str_ByteSize(u"hello"), 12);
    EXPECT_EQ(Str_ByteSizeNarrow("hello"), 6);
    EXPECT_EQ(Str_Length(u""), 0);
}

TEST(WideString, BoundedCopyAndAppend)
{
    char16_t dst[8] = u"zzzzzzz";
    // A bound of 3 leaves room for two characters and the terminator; the answer is the resulting
    // length.
    EXPECT_EQ(Str_CopyBounded(dst, u"hello", 3), 2);
    EXPECT_EQ(std::u16string(dst), u"he");
    EXPECT_EQ(Str_CopyBounded(dst, u"hello", 1), 0);
    EXPECT_EQ(dst[0], 0);

    char16_t four[4] = u"ab";
    // Two characters are present and one place goes to the terminator, so only c still fits.
    EXPECT_EQ(Str_AppendBounded(four, u"cde", 4), 3);
    EXPECT_EQ(std::u16string(four), u"abc");

    // A destination already holding n - 1 or more characters is cut to n - 1.
    char16_t full[6] = {u'a', u'b', u'c', u'd', u'e', u'f'};
    // The array has no terminator, so the search for its end must stop at the bound.
    EXPECT_EQ(Str_AppendBounded(full, u"x", 4), 3);
    EXPECT_EQ(std::u16string(full), u"abc");
    char16_t one[2] = u"q";
    EXPECT_EQ(Str_AppendBounded(one, u"x", 1), 0);
    EXPECT_EQ(one[0], 0);

    char16_t cat[6];
    EXPECT_EQ(Str_ConcatBounded(cat, u"abc", u"def", 6), 5);
    EXPECT_EQ(std::u16string(cat), u"abcde");

    char16_t whole[16] = u"ab";
    EXPECT_EQ(Str_Append(whole, u"cd"), 4);
    EXPECT_EQ(Str_Copy(whole, u"xyz"), 3);
    EXPECT_EQ(std::u16string(whole), u"xyz");
}

TEST(WideString, Equality)
{
    EXPECT_EQ(Str_Equal(u"abc", u"abc"), 1);
    EXPECT_EQ(Str_Equal(u"abc", u"abd"), 0);
    EXPECT_EQ(Str_EqualBounded(u"abcX", u"abcY", 3), 1);
    // Both strings end before the bound, and the comparison must stop there too.
    EXPECT_EQ(Str_EqualBounded(u"ab", u"ab", 10), 1);
    // With a bound of 0 nothing is compared, so the strings count as equal.
    EXPECT_EQ(Str_EqualBounded(u"a", u"b", 0), 1);
    EXPECT_EQ(Str_EqualNoCase(u"Hello", u"hELLO"), 1);
    EXPECT_EQ(Str_EqualNoCase(u"\u00E9", u"\u00C9"), 0) << "only ASCII letters fold";
    EXPECT_EQ(Str_EqualNoCaseBounded(u"ABx", u"aby", 2), 1);
    // Only the length of the shorter string counts, whichever side it is on.
    EXPECT_EQ(Str_PrefixEqual(u"abc", u"ab"), 1);
    EXPECT_EQ(Str_PrefixEqual(u"ab", u"abc"), 1);
    EXPECT_EQ(Str_PrefixEqual(u"abc", u"abd"), 0);
}

struct NaturalCase {
    const char16_t* a;
    const char16_t* b;
    int sign;
};

TEST(WideString, NaturalComparisonIgnoringCase)
{
    // 2 sorts before 10 as a number although its digit is larger. When the numbers are equal, the
    // one with leading zeros comes first.
    const NaturalCase cases[] = {
        {u"file2", u"file10", -1}, {u"a1b2", u"a1b10", -1}, {u"112", u"12", 1},
        {u"file02", u"file2", -1}, {u"item007", u"item7", -1}, {u"Zeta", u"alpha", 1},
        {u"ABC", u"abc", 0},       {u"abc", u"abc", 0},       {u"x9", u"x10", -1},
        {u"", u"a", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(Str_CompareNatural(c.a, c.b)), c.sign)
            << std::string(c.a, c.a + Str_Length(c.a)) << " vs " << std::string(c.b, c.b + Str_Length(c.b));
        // Swapping the arguments must reverse the sign, which sorting relies on.
        EXPECT_EQ(Sign(Str_CompareNatural(c.b, c.a)), -c.sign);
    }
    // The characters after equal numbers are compared unfolded.
    EXPECT_EQ(Str_CompareNatural(u"x01y", u"x1Y"), 32);
}

TEST(WideString, NaturalComparisonWithCase)
{
    // Without folding, A (65) comes before a (97).
    EXPECT_LT(Str_CompareNaturalCase(u"ABC", u"abc"), 0);
    EXPECT_LT(Str_CompareNaturalCase(u"file2", u"file10"), 0);
    EXPECT_EQ(Str_CompareNaturalCase(u"a10", u"a10"), 0);
    EXPECT_LT(Str_CompareNaturalCaseNarrow("file2", "file10"), 0);
}

TEST(WideString, BoundedNaturalComparisonLooksAtNCharacters)
{
    EXPECT_EQ(Str_CompareNaturalBounded(u"abcX", u"abcY", 3), 0);
    // Only "1" and "2" lie within the bound, so 19 does not outrank 2 here.
    EXPECT_LT(Str_CompareNaturalCaseBounded(u"a19", u"a2", 2), 0);
    EXPECT_GT(Str_CompareNaturalCase(u"a19", u"a2"), 0);
}

TEST(WideString, Searches)
{
    const char16_t* s = u"abcabc";
    EXPECT_EQ(Str_FindChar(s, u'b'), s + 1);
    EXPECT_EQ(Str_FindChar(s, u'z'), nullptr);
    // The terminator can be searched for, which gives the end of the string.
    EXPECT_EQ(Str_FindChar(s, 0), s + 6);
    EXPECT_EQ(Str_FindLastChar(s, u'b'), s + 4);
    EXPECT_EQ(Str_FindLastChar(s, 0), s + 6);
    EXPECT_EQ(Str_Find(s, u"ca"), s + 2);
    EXPECT_EQ(Str_Find(s, u"cx"), nullptr);
    EXPECT_EQ(Str_Find(s, u""), s);
    EXPECT_EQ(Str_Find(u"", u"a"), nullptr);
    // An empty pattern is found at the start of a text with characters, but not in an empty one.
    EXPECT_EQ(Str_Find(u"", u""), nullptr);
    EXPECT_EQ(Str_FindNoCase(s, u"BC"), s + 1);
    EXPECT_EQ(Str_FindLast(s, u"bc"), s + 4);
    EXPECT_EQ(Str_FindLastNoCase(s, u"AB"), s + 3);
    EXPECT_EQ(Str_FindLast(s, u"abcabcd"), nullptr);
}

TEST(WideString, CaseChangeTouchesOnlyAsciiLetters)
{
    // An array rather than a pointer to a literal, because the change happens in place.
    char16_t s[] = u"aZ\u00E9-9q";
    Str_ToUpper(s);
    EXPECT_EQ(std::u16string(s), u"AZ\u00E9-9Q");
    Str_ToLower(s);
    EXPECT_EQ(std::u16string(s), u"az\u00E9-9q");
    char n[] = "MiXeD";
    Str_ToLowerNarrow(n);
    EXPECT_STREQ(n, "mixed");
}

}  // namespace
