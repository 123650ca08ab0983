/*
 * Checks two formatters that share one kind of argument list: printf-style directives and
 * composite placeholders such as {0,5}. The list holds the addresses of the values and a cursor.
 * Directives take arguments in order and move the cursor, and Fmt_Print first sets it back to the
 * start, which lets one list serve several calls; placeholders pick their argument by index. A
 * buffer's capacity includes the terminator, and text that does not fit is cut. Later tests cover
 * registered conversions, padded fields and the limit on huge counts.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/numfmt.h"
#include "core/wstr.h"

namespace {

// Turns wide output into a string that EXPECT_EQ can compare and show. A character from 128 up
// becomes '?', so an expected "%?" stands for a percent sign and one non-ASCII character.
std::string Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        out += c < 128 ? static_cast<char>(c) : '?';
    }
    return out;
}

// One argument of the kind a directive reads.
enum Kind { I32, I64, F32, F64, STR, CHR, NONE };

// One row of a table. The kind decides which value is used: i feeds integers and characters, d
// feeds floats, and for STR a zero i selects a null string and another value selects "abcdef".
struct DirectiveCase {
    const char16_t* format;
    Kind kind;
    int64_t i;
    double d;
    const char* expect;
};

// Formats one row and returns the text. An argument refers to its value by address, so every
// candidate is a local of the whole function and stays alive until Fmt_Print has read it.
std::string RunCase(const DirectiveCase& c)
{
    int32_t i32 = static_cast<int32_t>(c.i);
    int64_t i64 = c.i;
    float f32 = static_cast<float>(c.d);
    double f64 = c.d;
    const char16_t* str = c.i ? u"abcdef" : nullptr;
    char16_t chr = static_cast<char16_t>(c.i);
    FORMAT_ARG arg = {};
    switch (c.kind) {
    case I32: arg = Fmt_Arg(&i32); break;
    case I64: arg = Fmt_Arg(&i64); break;
    case F32: arg = Fmt_Arg(&f32); break;
    case F64: arg = Fmt_Arg(&f64); break;
    case STR: arg = Fmt_Arg(&str); break;
    case CHR: arg = Fmt_ArgChar(&chr); break;
    case NONE: break;
    }
    auto args = Fmt_Args(arg);
    // An empty list makes sure that a row without an argument cannot read the blank entry.
    if (c.kind == NONE) {
        args.head.count = 0;
    }
    char16_t out[512];
    Fmt_Print(out, 512, c.format, args);
    return Narrow(out);
}

TEST(FormatDirectives, WorkedExamplesOfIntegers)
{
    // Size prefixes cut the value before printing: %hd keeps 16 bits, 70000 - 65536 = 4464, and
    // %I8u keeps 8, 300 - 256 = 44. A comma groups by 3 digits in decimal, 4 in hex and 8 in
    // binary unless a number follows it. With zero padding the width of 5 includes the minus of
    // "-0042" but not the plus of "+00042".
    const DirectiveCase cases[] = {
        {u"%05d", I32, -42, 0, "-0042"},
        {u"%+05d", I32, 42, 0, "+00042"},
        {u"%,d", I32, 1234567, 0, "1,234,567"},
        {u"%,2d", I32, 1234567, 0, "1,23,45,67"},
        {u"%,x", I32, 0x12345678, 0, "1234,5678"},
        {u"%,b", I32, 511, 0, "1,11111111"},
        {u"%#08x", I32, 255, 0, "0x0000ff"},
        {u"%#x", I32, 0, 0, "0x0"},
        {u"%hd", I32, 70000, 0, "4464"},
        {u"%I8u", I32, 300, 0, "44"},
        {u"%.5d", I32, 42, 0, "00042"},
        {u"%ld", I64, -5000000000LL, 0, "-5000000000"},
        {u"%x", I32, -1, 0, "ffffffff"},
        {u"%lx", I64, -1, 0, "ffffffffffffffff"},
        {u"%p", I32, 0x1234, 0, "0x00001234"},
        {u"%P", I32, 0xABC, 0, "0X00000ABC"},
        // Further rules of the same engine.
        {u"%d", I32, INT32_MIN, 0, "-2147483648"},
        {u"%u", I32, -1, 0, "4294967295"},
        {u"% d", I32, 7, 0, " 7"},
        {u"%_d", I32, 7, 0, " 7"},
        {u"%#o", I32, 8, 0, "010"},
        {u"%#B", I32, 5, 0, "0B101"},
        {u"%X", I32, 0xBEEF, 0, "BEEF"},
        {u"%I64d", I64, -1, 0, "-1"},
        {u"%-5d|", I32, 42, 0, "42   |"},
        {u"%5d|", I32, 42, 0, "   42|"},
        {u"%.5,d", I32, 42, 0, "00,042"},
        {u"%.0d", I32, 0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunCase(c), c.expect) << Narrow(c.format);
    }
}

TEST(FormatDirectives, WorkedExamplesOfFloats)
{
    // Here %g keeps one digit more than its precision, so %.3g of 3.14159 gives 3.142, and its
    // exponent is written short, as in 1.e6, where %e uses a sign and three digits. Zero padding
    // leaves the minus outside the width: %010.2f gives eleven characters, unlike %05d above. A
    // half after the last kept decimal rounds up, 2.25 to 2.3, yet %.0f gives 2 for 2.5 and 3 for
    // 3.5.
    const DirectiveCase cases[] = {
        {u"%f", F32, 0, 3.14159, "3.141590"},
        {u"%.2f", F32, 0, 99.999, "100.00"},
        {u"%.0f", F32, 0, 2.5, "2"},
        {u"%.0f", F32, 0, 3.5, "3"},
        // The rounding rule applies at the first significant digit too: 0.05 (in single precision
        // 0.0500000007) rounds up.
        {u"%.1f", F32, 0, 0.05, "0.1"},
        {u"%.1f", F32, 0, 0.04, "0.0"},
        {u"%e", F32, 0, 12345.678, "1.234568e+004"},
        {u"%E", F32, 0, 0.00012, "1.200000E-004"},
        {u"%g", F32, 0, 12345.678, "12345.68"},
        {u"%g", F32, 0, 100, "100"},
        {u"%g", F32, 0, 0.001, "0.001"},
        {u"%g", F32, 0, 0.0001, "1.e-4"},
        {u"%g", F32, 0, 1000000, "1.e6"},
        {u"%.3g", F32, 0, 3.14159, "3.142"},
        {u"%lg", F64, 0, 123456789.0, "1.234568e8"},
        {u"%,f", F32, 0, 1234567, "1,234,567.000000"},
        {u"%010.2f", F32, 0, -3.14159, "-0000003.14"},
        {u"%.10f", F32, 0, 0.1, "0.1000000015"},
        {u"%f", F32, 0, -0.0, "-0.000000"},
        // Further rules of the same engine.
        {u"%f", F32, 0, 0, "0.000000"},
        {u"%e", F32, 0, 0, "0.000000e+000"},
        {u"%g", F32, 0, 0, "0"},
        {u"%+.1f", F32, 0, 2.25, "+2.3"},
        {u"%.2f", F32, 0, 0.001, "0.00"},
        {u"%lf", F64, 0, 1e300, "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523200000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000.000000"},
        {u"%.3lf", F64, 0, 4.9e-324, "0.000"},
        {u"%le", F64, 0, 4.9e-324, "4.940656e-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunCase(c), c.expect) << Narrow(c.format) << " of " << c.d;
    }
}

TEST(FormatDirectives, SpecialFloatValues)
{
    float inf = 1.0f / 0.0f;
    float ninf = -inf;
    uint32_t qbits = 0x7FC00000u;
    uint32_t sbits = 0x7F800001u;
    float qnan, snan;
    // The bits are copied rather than computed because the two NaN kinds differ only in the
    // fraction: its top bit is set in 0x7FC00000, which is quiet, and clear in 0x7F800001, which
    // is signaling.
    std::memcpy(&qnan, &qbits, 4);
    std::memcpy(&snan, &sbits, 4);
    auto args = Fmt_Args(&inf, &ninf, &qnan, &snan);
    char16_t out[64];
    Fmt_Print(out, 64, u"%f %f %f %f", args);
    EXPECT_EQ(Narrow(out), "1.#INF00 -1.#INF00 1.#QNAN00 1.#SNAN00");
}

TEST(FormatDirectives, StringsAndCharacters)
{
    // For strings the precision is the largest number of characters taken, so %.0s prints nothing,
    // and the width pads what is left. A null string prints as "(null)".
    const DirectiveCase cases[] = {
        {u"%s", STR, 0, 0, "(null)"},
        {u"%.0s", STR, 1, 0, ""},
        {u"%.3s", STR, 1, 0, "abc"},
        {u"%5c|", CHR, 'A', 0, "    A|"},
        {u"%-10s|", STR, 1, 0, "abcdef    |"},
        {u"%c", CHR, 0x41, 0, "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunCase(c), c.expect) << Narrow(c.format);
    }
    // "%.*s" with -2 takes two characters.
    int32_t precision = -2;
    const char16_t* text = u"abcdef";
    auto args = Fmt_Args(&precision, &text);
    char16_t out[32];
    Fmt_Print(out, 32, u"%.*s", args);
    EXPECT_EQ(Narrow(out), "ab");
    // "%S" in a wide format takes a narrow string; "%C" a narrow character.
    const char* narrow = "xyz";
    char nc = 'q';
    // The second member, the formatter used by placeholders, may be null here because a directive
    // chooses the conversion itself and needs just the address.
    auto args2 = Fmt_Args(&narrow, FORMAT_ARG{&nc, nullptr});
    Fmt_Print(out, 32, u"%S%C", args2);
    EXPECT_EQ(Narrow(out), "xyzq");
}

TEST(FormatDirectives, LiteralAndCutOffDirectives)
{
    // A directive that is unknown or ends too early is copied with its flags and width instead of
    // being dropped. This holds even when an argument is there: a comma followed by a precision is
    // no directive, so "%,.2f" comes out unchanged.
    const DirectiveCase cases[] = {
        {u"%y", NONE, 0, 0, "%y"},
        {u"a%5yb", NONE, 0, 0, "a%5yb"},
        {u"%5%", NONE, 0, 0, "%5"},
        {u"100%%", NONE, 0, 0, "100%"},
        {u"ends%", NONE, 0, 0, "ends%"},
        {u"ends%-08.", NONE, 0, 0, "ends%-08."},
        {u"%,.2f", F32, 0, 1.5, "%,.2f"},
        {u"%I7d", I32, 5, 0, "%I7d"},
        {u"%\u00E9", NONE, 0, 0, "%?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunCase(c), c.expect) << Narrow(c.format);
    }
}

TEST(FormatDirectives, MoreDirectivesThanArgumentsAreCopied)
{
    int32_t a = 1;
    auto args = Fmt_Args(&a);
    char16_t out[64];
    // The first %d takes the single argument. The others find the list used up and are copied as
    // written, and the star in %*d does not read a width from beyond the end.
    Fmt_Print(out, 64, u"%d %d %5s %*d.", args);
    EXPECT_EQ(Narrow(out), "1 %d %5s %*d.");
    EXPECT_EQ(args.head.next, 1) << "nothing past the list is taken";
    // A null list acts as an empty one.
    Fmt_Print(out, 64, u"x%dy", nullptr);
    EXPECT_EQ(Narrow(out), "x%dy");
}

TEST(FormatDirectives, StarWidthAndGroup)
{
    int32_t width = -6;
    int32_t value = 42;
    int32_t group = 2;
    int32_t big = 123456;
    // A star takes its number from the list just before the value, so the order is width, value,
    // group, value. The width of -6 means left-aligned in 6 columns, and a group of 2 turns 123456
    // into 12,34,56.
    auto args = Fmt_Args(&width, &value, &group, &big);
    char16_t out[64];
    Fmt_Print(out, 64, u"%*d|%,*d", args);
    EXPECT_EQ(Narrow(out), "42    |12,34,56");
}

TEST(FormatDirectives, WideFieldsPadPastTheSmallBuffer)
{
    int32_t v = 7;
    auto args = Fmt_Args(&v);
    char16_t out[128];
    Fmt_Print(out, 128, u"%40d|", args);
    EXPECT_EQ(Narrow(out), std::string(39, ' ') + "7|");
    Fmt_Print(out, 128, u"%-40d|", args);
    EXPECT_EQ(Narrow(out), "7" + std::string(39, ' ') + "|");
    Fmt_Print(out, 128, u"%0600d", args);
    EXPECT_EQ(Str_Length(out), 127) << "the output still stops at its capacity";
}

TEST(FormatDirectives, CountConversionStoresTheLength)
{
    int32_t seen = -1;
    int32_t* where = &seen;
    int32_t* none = nullptr;
    // %n reads a pointer to the target pointer, hence the address of where. It stores the number
    // of characters written so far, 3 after "abc", and a null target is passed over without a
    // store or any output.
    auto args = Fmt_Args(FORMAT_ARG{&where, nullptr}, FORMAT_ARG{&none, nullptr});
    char16_t out[32];
    Fmt_Print(out, 32, u"abc%nde%n", args);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(Narrow(out), "abcde");
}

TEST(FormatDirectives, HugeValuesAndSizes)
{
    // The low half comes first. The pair covers both ends of the signed range, 2^127 - 1 and
    // -2^127; the second matters because its magnitude has no positive counterpart in 128 bits.
    FMT_INT128 big = {~0ull, 0x7FFFFFFFFFFFFFFFull};
    FMT_INT128 neg = {0, 0x8000000000000000ull};
    auto args = Fmt_Args(&big, &neg);
    char16_t out[128];
    Fmt_Print(out, 128, u"%I128d %I128d", args);
    EXPECT_EQ(Narrow(out), "170141183460469231731687303715884105727 -170141183460469231731687303715884105728");
    Fmt_Print(out, 128, u"%I128x", args);
    EXPECT_EQ(Narrow(out), "7fffffffffffffffffffffffffffffff");
}

TEST(FormatDirectives, BufferTooSmallTruncatesAtCapacity)
{
    int32_t v = 123456;
    auto args = Fmt_Args(&v);
    char16_t out[8];
    out[7] = u'#';
    // A capacity of 5 holds four characters and the terminator, and the result is the length after
    // the cut, not the length the full text would have had.
    EXPECT_EQ(Fmt_Print(out, 5, u"%d", args), 4);
    EXPECT_EQ(Narrow(out), "1234");
    char narrow[4];
    EXPECT_EQ(Fmt_PrintNarrow(narrow, 4, u"v=%d", args), 3);
    EXPECT_STREQ(narrow, "v=1");
    EXPECT_EQ(Fmt_Print(out, 0, u"%d", args), 0);
}

TEST(FormatDirectives, AppendAndNarrowFormat)
{
    int32_t v = 5;
    auto args = Fmt_Args(&v);
    char16_t out[16] = u"n=";
    // The result counts the text already in the buffer: 2 for "n=" plus 3 for "005".
    EXPECT_EQ(Fmt_PrintAppend(out, 16, u"%03d", args), 5);
    EXPECT_EQ(Narrow(out), "n=005");
    char16_t wide[16];
    ZQSTRINGBUFFER sb(wide, 16);
    StringBuffer_PrintNarrowFormat(&sb, "[%d]", args);
    EXPECT_EQ(Narrow(wide), "[5]");
}

TEST(FormatDirectives, StaticBufferIsSharedAndOverwritten)
{
    int32_t a = 1, b = 2;
    auto first = Fmt_Args(&a);
    auto second = Fmt_Args(&b);
    const char16_t* one = Fmt_PrintStatic(u"%d", first);
    const char16_t* two = Fmt_PrintStatic(u"%d", second);
    // Both calls return the same address, so a caller has to copy the first text before printing
    // another; here one already reads "2".
    EXPECT_EQ(one, two);
    EXPECT_EQ(Narrow(one), "2");
}

TEST(FormatDirectives, ArgsFormsContinueFromTheCursor)
{
    int32_t a = 1, b = 2;
    auto args = Fmt_Args(&a, &b);
    char16_t out[16];
    Fmt_Print(out, 16, u"%d", args);
    // Fmt_PrintArgs does not reset the cursor. The call before it took a, so this one prints b,
    // and the Fmt_Print that follows starts again at a.
    Fmt_PrintArgs(out, 16, u"%d", args);
    EXPECT_EQ(Narrow(out), "2");
    Fmt_Print(out, 16, u"%d", args);
    EXPECT_EQ(Narrow(out), "1");
}

// A sample conversion: it takes its argument through Fmt_NextArg, which gives null when the list
// is used up, and writes to state->output. It does no padding itself. Its result is 0 when there
// was no argument and 1 when it wrote its text.
int32_t ConvertStars(FORMAT_STATE* state, const FORMAT_DIRECTIVE* directive, uint32_t)
{
    const void* v = Fmt_NextArg(state);
    if (!v) {
        return 0;
    }
    for (int32_t i = 0; i < *static_cast<const int32_t*>(v); ++i) {
        state->output->AppendWideChar(directive->alternate ? u'#' : u'*');
    }
    return 1;
}

TEST(FormatDirectives, RegisteredConversions)
{
    // Registration is refused with 0 for characters that already have a meaning inside a
    // directive, such as the digit 0 and the size prefix l, and also for the zero character and
    // 200. The letter k is free.
    EXPECT_EQ(Fmt_RegisterConversion('0', ConvertStars), 0);
    EXPECT_EQ(Fmt_RegisterConversion('l', ConvertStars), 0);
    EXPECT_EQ(Fmt_RegisterConversion(0, ConvertStars), 0);
    EXPECT_EQ(Fmt_RegisterConversion(200, ConvertStars), 0);
    EXPECT_EQ(Fmt_RegisterConversion('k', ConvertStars), 1);
    int32_t n = 3;
    auto args = Fmt_Args(&n);
    char16_t out[16];
    Fmt_Print(out, 16, u"<%#5k>", args);
    // The engine pads the converter's output: three '#' in a width of 5 get two spaces in front.
    EXPECT_EQ(Narrow(out), "<  ###>");
}

// ---------------------------------------------------------------------------------------------
// Composite formatting

TEST(FormatCompose, WorkedExamples)
{
    int32_t v42 = 42;
    int32_t v5 = 5;
    // The number after the comma is the width, negative for left-aligned, and the part after the
    // colon is the value's own format, applied first: {0,3:D2} turns 5 into "05" and then pads it
    // to three columns. A backslash escapes just a brace, and a placeholder cut off by the end of
    // the text is still filled in.
    struct {
        const char16_t* format;
        const int32_t* value;
        const char* expect;
    } cases[] = {
        {u"{0}", &v42, "42"},
        {u"{0,5}|", &v42, "   42|"},
        {u"{0,-5}|", &v42, "42   |"},
        {u"x{0,3:D2}y", &v5, "x 05y"},
        {u"a\\{b\\}c", &v42, "a{b}c"},
        {u"{5}", &v42, "{5}"},
        {u"{ 0}", &v42, "42"},
        {u"{0,+4}", &v42, "  42"},
        {u"{0:D4} junk}", &v42, "0042 junk}"},
        {u"\\a\\", &v42, "\\a\\"},
        {u"{0", &v42, "42"},
    };
    for (const auto& c : cases) {
        auto args = Fmt_Args(c.value);
        char16_t out[64];
        Fmt_Compose(out, 64, c.format, args);
        EXPECT_EQ(Narrow(out), c.expect) << Narrow(c.format);
    }
}

TEST(FormatCompose, PlaceholdersPastTheListOrWithoutFormatterAreCopied)
{
    int32_t a = 7;
    // The second argument has an address but no formatter, so {1} is copied. The eleven-digit
    // index is too large for 32 bits and must be copied too, not wrapped round to an existing
    // argument.
    auto args = Fmt_Args(&a, FORMAT_ARG{&a, nullptr});
    char16_t out[64];
    Fmt_Compose(out, 64, u"{0}{1}{2,4:D}{99999999999}", args);
    EXPECT_EQ(Narrow(out), "7{1}{2,4:D}{99999999999}");
    Fmt_Compose(out, 64, u"{0}", nullptr);
    EXPECT_EQ(Narrow(out), "{0}");
}

TEST(FormatCompose, StatisticsLine)
{
    int32_t points = 27;
    int32_t rebounds = 11;
    float efficiency = 31.25f;
    auto args = Fmt_Args(&points, &rebounds, &efficiency);
    char16_t out[64];
    EXPECT_EQ(Fmt_Compose(out, 64, u"{0} PTS, {1} REB, {2:F1} EFF", args), 24);
    EXPECT_EQ(Narrow(out), "27 PTS, 11 REB, 31.3 EFF");
    char narrow[64];
    Fmt_ComposeNarrow(narrow, 64, u"{0} PTS, {1} REB, {2:F1} EFF", args);
    EXPECT_STREQ(narrow, "27 PTS, 11 REB, 31.3 EFF");
}

TEST(FormatJustifier, FlushedFieldAddsNoPadding)
{
    char16_t temp[4];
    char16_t text[32];
    ZQSTRINGBUFFER target(text, 32);
    {
        // Five characters do not fit in the temporary buffer of 4, so the field passes them to the
        // target early and can no longer put padding before them. In the second case "ab" is still
        // held at the end, and 6 - 2 = 4 dots go in front.
        ZQSTRING_JUSTIFIER field(&target, 6, 1, u'.', temp, 4);
        field.AppendWideString(u"abcde");
    }
    EXPECT_EQ(Narrow(text), "abcde") << "a field that flushed already wrote its text unpadded";
    ZQSTRINGBUFFER target2(text, 32);
    {
        ZQSTRING_JUSTIFIER field(&target2, 6, 1, u'.', temp, 4);
        field.AppendWideString(u"ab");
    }
    EXPECT_EQ(Narrow(text), "....ab");
}

}  // namespace

// Counts taken from a format text are bounded: a precision, width or minimum digit count of
// nearly a billion is written as the longest one allowed, at once, and the buffer is filled to
// its capacity and no further.
TEST(FormatLimits, HugeCountsAreBoundedAndReturnAtOnce)
{
    double x = 3.25;
    int32_t n = 42, star = 999999999;
    auto args = Fmt_Args(&x, &n, &star);
    // The expected lengths add the fixed characters to the limit: 2 for the "3." before the
    // decimals, and 5 more for an exponent such as E+000.
    struct Case {
        const char16_t* format;
        bool composite;
        int32_t length;  // of the whole text when the buffer is large enough
    } cases[] = {
        {u"{0:F999999999}", true, 2 + FORMAT_COUNT_LIMIT},
        {u"{0:E999999999}", true, 2 + FORMAT_COUNT_LIMIT + 5},
        {u"{1:D999999999}", true, FORMAT_COUNT_LIMIT},
        {u"{1,999999999}", true, FORMAT_COUNT_LIMIT},
        {u"%.999999999f", false, 2 + FORMAT_COUNT_LIMIT},
        {u"%999999999d", false, FORMAT_COUNT_LIMIT},
        {u"%.999999999d", false, FORMAT_COUNT_LIMIT},
    };
    // Roomy enough for the longest text expected, so the length measured here comes from the count
    // limit and not from the buffer.
    std::vector<char16_t> big(2 * FORMAT_COUNT_LIMIT + 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.format));
        const auto start = std::chrono::steady_clock::now();
        const int32_t length = c.composite ? Fmt_Compose(big.data(), static_cast<int32_t>(big.size()), c.format, args)
                                           : Fmt_Print(big.data(), static_cast<int32_t>(big.size()), c.format, args);
        EXPECT_EQ(length, c.length);
        char16_t small[40];
        const int32_t cut = c.composite ? Fmt_Compose(small, 40, c.format, args) : Fmt_Print(small, 40, c.format, args);
        EXPECT_EQ(cut, 39) << "a small buffer is filled to its capacity";
        // The time bound would catch a formatter that shortens the output but still loops through
        // the full count.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
    // A star width from the arguments is bounded the same way.
    auto starArgs = Fmt_Args(&star, &n);
    EXPECT_EQ(Fmt_Print(big.data(), static_cast<int32_t>(big.size()), u"%*d", starArgs), FORMAT_COUNT_LIMIT);
}
