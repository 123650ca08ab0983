/*
 * Composite formatting is checked here by comparing whole output strings with worked examples.
 * Most tests build an argument set from the address of a value, run it through Fmt_Compose and
 * narrow the wide result for comparison; others call the specifier parser, the escaper, the date
 * writer or the plain conversions directly. The type behind the address matters: the same
 * specifier can print an int32_t, a uint32_t and a float differently, so each width has its own
 * table.
 */
#include "core/numfmt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Narrow(const char16_t* s)
{
    std::string out;
    for (; *s; ++s) {
        // Anything outside ASCII turns into a question mark, so expected strings can stay plain
        // narrow literals.
        out += *s < 128 ? static_cast<char>(*s) : '?';
    }
    return out;
}

template <typename T>
std::string Compose(const char16_t* format, T value)
{
    // The pointer's type decides how the value is formatted. value is this function's own copy and
    // stays alive until Fmt_Compose has run, so the address remains valid throughout.
    auto args = Fmt_Args(&value);
    char16_t out[128];
    Fmt_Compose(out, 128, format, args);
    return Narrow(out);
}

// One row is a composite format, the value for index 0 and the whole text expected. The failure
// message prints the format and value, since a loop over rows would not otherwise show which one
// failed.
struct Case32 {
    const char16_t* format;
    int32_t value;
    const char* expect;
};

TEST(NumberFormats, WorkedExamplesOfInt32)
{
    // D takes its number as a minimum digit count that leaves out the sign, so -42 under D4 is
    // -0042. X ignores its number, so X8 of 0xBEEF stays BEEF, and it widens a negative int32_t to
    // 64 bits, so -1 prints sixteen Fs. C, E, F and P show six decimals unless told otherwise, P
    // does not multiply by 100, and an unknown letter such as Z falls back to the plain form.
    const Case32 cases[] = {
        {u"{0:D4}", 42, "0042"},
        {u"{0:D4}", -42, "-0042"},
        {u"{0:X}", 255, "FF"},
        {u"{0:x4}", 255, "ff"},
        {u"{0:N}", 1234567, "1,234,567"},
        {u"{0:C}", 1234, "$1,234.000000"},
        {u"{0:C}", -1234, "-$1,234.000000"},
        {u"{0:E2}", 1234, "1.23E+003"},
        {u"{0:F2}", 7, "7.00"},
        {u"{0:P}", 50, "50.000000 %"},
        {u"{0:X}", -1, "FFFFFFFFFFFFFFFF"},
        {u"{0:X8}", 0xBEEF, "BEEF"},
        {u"{0}", -7, "-7"},
        {u"{0:G}", 12, "12"},
        {u"{0:R}", 12, "12"},
        {u"{0:Z9}", 12, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compose(c.format, c.value), c.expect) << Narrow(c.format) << " of " << c.value;
    }
}

TEST(NumberFormats, WorkedExamplesOfUInt32)
{
    // Unsigned values get no fraction: C gives $1,234 where the int32_t table has $1,234.000000,
    // and E and F2 leave the plain digits. X prints eight Fs for the top value, as nothing is
    // widened with a sign.
    EXPECT_EQ(Compose(u"{0:C}", 1234u), "$1,234");
    EXPECT_EQ(Compose(u"{0:E}", 1234u), "1234");
    EXPECT_EQ(Compose(u"{0:F2}", 1234u), "1234");
    EXPECT_EQ(Compose(u"{0:P}", 12u), "12 %");
    EXPECT_EQ(Compose(u"{0:X}", 0xFFFFFFFFu), "FFFFFFFF");
}

TEST(NumberFormats, SixtyFourAndHundredTwentyEightBits)
{
    EXPECT_EQ(Compose(u"{0:N}", int64_t{-9000000000}), "-9,000,000,000");
    EXPECT_EQ(Compose(u"{0:X}", int64_t{-255}), "FF") << "a negative 64-bit value shows its magnitude";
    EXPECT_EQ(Compose(u"{0:D12}", uint64_t{42}), "000000000042");
    // Both 64-bit halves with all bits set make -1 in two's complement, so the sign has to be
    // taken from the high half.
    FMT_INT128 minusOne = {~0ull, ~0ull};
    EXPECT_EQ(Compose(u"{0}", minusOne), "-1");
}

struct CaseFloat {
    const char16_t* format;
    float value;
    const char* expect;
};

TEST(NumberFormats, WorkedExamplesOfFloats)
{
    // Floats are formatted from the value they really hold. Near 1234567 neighbouring floats are
    // 0.125 apart, so 1234567.891f is stored as 1234567.875 and N2 shows .88. X rounds to a whole
    // number first, with halves going away from zero: 2.5 gives 3 and -2.5 gives -3, printed as a
    // 64-bit pattern.
    const CaseFloat cases[] = {
        {u"{0}", 3.5f, "3.500000"},
        {u"{0:F2}", 3.14159f, "3.14"},
        {u"{0:E}", 1234.5f, "1.234500E+003"},
        {u"{0:N2}", 1234567.891f, "1,234,567.88"},
        {u"{0:N0}", 1234.5f, "1,234"},
        {u"{0:C}", 12.5f, "$12.500000"},
        {u"{0:C2}", 3.14159f, "$3.14"},
        {u"{0:P1}", 0.25f, "0.3 %"},
        {u"{0:G}", 0.0001f, "1.E-4"},
        {u"{0:g}", 0.0001f, "1.e-4"},
        {u"{0:D3}", 7.0f, "007"},
        {u"{0:F1}", -2.25f, "-2.3"},
        {u"{0:F}", -0.0f, "-0.000000"},
        {u"{0:X}", 2.5f, "3"},
        {u"{0:X}", -2.5f, "FFFFFFFFFFFFFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compose(c.format, c.value), c.expect) << Narrow(c.format) << " of " << c.value;
    }
    EXPECT_EQ(Compose(u"{0:G}", 123456789.0), "1.234568E8");
    EXPECT_EQ(Compose(u"{0:F3}", 2.0005), "2.001");
    EXPECT_EQ(Compose(u"{0:F2}", 1.005), "1.00") << "the double nearest 1.005 lies below it";
}

TEST(NumberFormats, ParseNumberSpec)
{
    // For D the number lands in minDigits and precision stays 0; the other kinds checked here keep
    // it in precision.
    NUMBER_SPEC d = Fmt_ParseNumberSpec(u"D5", 1);
    EXPECT_EQ(d.kind, NUMBER_KIND_D);
    EXPECT_EQ(d.minDigits, 5);
    EXPECT_EQ(d.precision, 0);
    EXPECT_EQ(d.pad, u'0');
    EXPECT_EQ(Narrow(d.prefix), "-");
    NUMBER_SPEC e = Fmt_ParseNumberSpec(u"e", 0);
    EXPECT_EQ(e.kind, NUMBER_KIND_E);
    EXPECT_EQ(e.precision, 6);
    EXPECT_EQ(e.exponentLetter, u'e');
    EXPECT_EQ(e.upper, 0);
    NUMBER_SPEC x = Fmt_ParseNumberSpec(u"X", 1);
    EXPECT_EQ(x.base, 16);
    EXPECT_EQ(Narrow(x.prefix), "") << "hexadecimal writes no minus sign";
    // A missing specifier leaves precision at -1, which tells "not given" apart from an explicit
    // 0.
    NUMBER_SPEC none = Fmt_ParseNumberSpec(nullptr, 0);
    EXPECT_EQ(none.kind, NUMBER_KIND_GENERAL);
    EXPECT_EQ(none.precision, -1);
    // An unknown leading character selects the general kind, but the digits after it are still
    // read.
    NUMBER_SPEC under = Fmt_ParseNumberSpec(u"_3", 0);
    EXPECT_EQ(under.kind, NUMBER_KIND_GENERAL);
    EXPECT_EQ(under.precision, 3);
}

TEST(StringFormats, LimitsAndEscapes)
{
    const char16_t* text = u"abcdef";
    const char16_t* none = nullptr;
    const char* narrow = "xy\tz";
    EXPECT_EQ(Compose(u"{0}", text), "abcdef");
    // For text the number is a limit on characters, not a minimum width.
    EXPECT_EQ(Compose(u"{0:3}", text), "abc");
    EXPECT_EQ(Compose(u"{0:C}", text), "") << "no digits: a limit of 0";
    EXPECT_EQ(Compose(u"{0}", none), "(null)");
    // The placeholder for a null string is cut by the limit like ordinary text: four characters of
    // (null) are (nul.
    EXPECT_EQ(Compose(u"{0:4C}", none), "(nul");
    EXPECT_EQ(Compose(u"{0:10C}", narrow), "xy\\tz");
    // The limit applies before the alignment: abc is cut first, then five spaces fill the field of
    // 8.
    EXPECT_EQ(Compose(u"[{0,8:3}]", text), "[     abc]");
    char16_t c = u'Q';
    auto args = Fmt_Args(Fmt_ArgChar(&c));
    char16_t out[16];
    // A character obeys the limit too, so {0:0} writes nothing and only the first and last items
    // appear.
    Fmt_Compose(out, 16, u"{0}{0:0}{0:1}", args);
    EXPECT_EQ(Narrow(out), "QQ");
}

TEST(StringFormats, EscapeRules)
{
    // A C hex escape swallows every hex digit after it. That is why A after \xc8 and 5 after
    // \x1234 are written as \x41 and \x35, while q stays plain. Only the quote passed in is
    // escaped, so the apostrophe is left alone, though the backtick is escaped as well.
    const char16_t in[] = {u'\t', 1, 200, u'A', u'"', u'\\', u'`', u'\'', u'q', 0x7F, u'\n', 0x1234, u'5', 0};
    char16_t out[64];
    ZQSTRINGBUFFER sb(out, 64);
    EXPECT_EQ(Fmt_WriteEscapedWide(&sb, in, 13, u'"'), 1);
    EXPECT_EQ(Narrow(out), "\\t\\1\\xc8\\x41\\\"\\\\\\`'q\x7F\\n\\x1234\\x35");
    EXPECT_EQ(Fmt_EscapeLetter(u'\v'), u'v');
    EXPECT_EQ(Fmt_EscapeLetter(u'\f'), u'f');
    EXPECT_EQ(Fmt_EscapeLetter(u'\r'), u'r');
    EXPECT_EQ(Fmt_EscapeLetter(u'\''), u'\'');
    EXPECT_EQ(Fmt_EscapeLetter(u'a'), 0);
    EXPECT_EQ(Char_IsHexDigit('f'), 1);
    EXPECT_EQ(Char_IsHexDigit('g'), 0);
}

TEST(DateFormats, PatternChoice)
{
    const FORMAT_LOCALE* l = Fmt_GetLocale();
    // A letter picks a standard pattern only when it stands alone, ended by the terminator or a
    // closing brace. Dx is therefore a custom pattern, and a leading percent sign makes a single
    // letter custom.
    EXPECT_EQ(Narrow(Fmt_DatePattern(u"D", l)), "dddd, MMMM dd, yyyy");
    EXPECT_EQ(Narrow(Fmt_DatePattern(u"Dx", l)), "Dx");
    EXPECT_EQ(Narrow(Fmt_DatePattern(u"%d", l)), "d");
    EXPECT_EQ(Narrow(Fmt_DatePattern(u"d}", l)), "M/d/yyyy");
    EXPECT_EQ(Narrow(Fmt_DatePattern(nullptr, l)), "M/d/yyyy h:mm tt");
    // An empty pattern means the general one, and a null locale still yields a usable pattern.
    EXPECT_EQ(Narrow(Fmt_DatePattern(u"", nullptr)), "M/d/yyyy h:mm tt");
    EXPECT_EQ(Narrow(Fmt_DatePattern(u"H", l)), "H");
}

// Month and day count from zero, so 2 and 6 mean March 7, and weekday 2 is Wednesday, which makes
// Monday 0. The fraction is in seconds and the zone in minutes.
std::string Date(const char16_t* pattern, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                 int32_t second, float fraction, int32_t weekday, int32_t zone = 0)
{
    char16_t out[160];
    ZQSTRINGBUFFER sb(out, 160);
    Fmt_WriteDateTime(&sb, year, month, day, hour, minute, second, fraction, weekday, pattern, nullptr, zone);
    return Narrow(out);
}

TEST(DateFormats, EveryFieldOfOnePattern)
{
    // Wednesday 2007-03-07 14:05:09.1234567, zone +5:30.
    const float f = 0.1234567f;
    // The length of a run of one letter selects the form.
    EXPECT_EQ(Date(u"H HH h hh m mm s ss", 2007, 2, 6, 14, 5, 9, f, 2), "14 14 2 02 5 05 9 09");
    EXPECT_EQ(Date(u"M MM MMM MMMM MMMMM", 2007, 2, 6, 14, 5, 9, f, 2), "3 03 Mar March March");
    EXPECT_EQ(Date(u"d dd ddd dddd", 2007, 2, 6, 14, 5, 9, f, 2), "7 07 Wed Wednesday");
    // Each width is rounded on its own: .1234567 gives 123 at three digits but 1235 at four. Runs
    // longer than seven still print seven digits.
    EXPECT_EQ(Date(u"f ff fff ffff fffff ffffff fffffff ffffffff", 2007, 2, 6, 14, 5, 9, f, 2),
              "1 12 123 1235 12346 123457 1234567 1234567");
    EXPECT_EQ(Date(u"g t tt", 2007, 2, 6, 14, 5, 9, f, 2), "AD P PM");
    EXPECT_EQ(Date(u"y yy yyy yyyy", 2007, 2, 6, 14, 5, 9, f, 2), "7 07 2007 2007");
    // 330 minutes are 5 hours 30; only zzz shows the minutes.
    EXPECT_EQ(Date(u"z zz zzz", 2007, 2, 6, 14, 5, 9, f, 2, 330), "+5 +05 +0530");
    EXPECT_EQ(Date(u"zzz", 2007, 2, 6, 14, 5, 9, f, 2, -300), "-0500");
    // Quoted parts are copied without their quotes, a quote with no partner is written as it is,
    // and a closing brace ends the pattern, so tail never appears.
    EXPECT_EQ(Date(u"yyyy/MM/dd HH:mm 'at' \"x\" ' q# }tail", 2007, 2, 6, 14, 5, 9, f, 2), "2007/03/07 14:05 at x ' q# ");
    EXPECT_EQ(Date(u"g", -44, 2, 14, 0, 0, 0, 0, 0), "BC");
}

TEST(DateFormats, EdgeCases)
{
    // Hour 0 and hour 12 both show as 12 on the twelve-hour clock; only the AM or PM mark tells
    // them apart.
    EXPECT_EQ(Date(u"h:mm tt", 2007, 0, 0, 0, 30, 0, 0, 0), "12:30 AM");
    EXPECT_EQ(Date(u"h:mm tt", 2007, 0, 0, 12, 0, 0, 0, 0), "12:00 PM");
    EXPECT_EQ(Date(u"yy", 2007, 0, 0, 0, 0, 0, 0, 0), "07");
    EXPECT_EQ(Date(u"yyyy", 2007, 0, 0, 0, 0, 0, 0, 0), "2007");
    EXPECT_EQ(Date(u"ff", 2007, 0, 0, 0, 0, 0, 0.999f, 0), "99") << "a rounded fraction keeps its width";
    // Offsets are brought into -720..779 first.
    EXPECT_EQ(Date(u"zzz", 2007, 0, 0, 0, 0, 0, 0, 0, -780), "+1100");
    // A day is 1440 minutes: -780 + 1440 = 660, or +1100 above, and 800 - 1440 = -640, which is
    // ten hours forty below zero.
    EXPECT_EQ(Date(u"zzz", 2007, 0, 0, 0, 0, 0, 0, 0, 800), "-1040");
}

TEST(DateFormats, TimeValuesThroughComposite)
{
    // 2007-03-07 14:05:09.250 is a Wednesday.
    TIME_MS t = Time_FromCalendar(2007, 2, 6, 14, 5, 9, 250, 0);
    // The wrapper marks the pointer as a time, so date patterns apply instead of number formats.
    auto args = Fmt_Args(Fmt_ArgTime(&t));
    char16_t out[128];
    struct {
        const char16_t* format;
        const char* expect;
    } cases[] = {
        {u"{0}", "3/7/2007 2:05 PM"},
        {u"{0:d}", "3/7/2007"},
        {u"{0:D}", "Wednesday, March 07, 2007"},
        {u"{0:t}", "2:05 PM"},
        {u"{0:T}", "2:05:09 PM"},
        {u"{0:f}", "Wednesday, March 07, 2007 2:05 PM"},
        {u"{0:F}", "Wednesday, March 07, 2007 2:05:09 PM"},
        {u"{0:U}", "Wednesday, March 07, 2007 2:05:09 PM"},
        {u"{0:g}", "3/7/2007 2:05 PM"},
        {u"{0:G}", "3/7/2007 2:05:09 PM"},
        {u"{0:M}", "March 07"},
        {u"{0:y}", "March, 2007"},
        {u"{0:r}", "Wed, 07 Mar 2007 14:05:09 GMT"},
        {u"{0:s}", "2007-03-07T14:05:09"},
        {u"{0:u}", "2007-03-07 14:05:09Z"},
        {u"{0:HH:mm:ss.fff}", "14:05:09.250"},
        {u"{0:%h}", "2"},
        {u"[{0,12:d}]", "[    3/7/2007]"},
    };
    for (const auto& c : cases) {
        Fmt_Compose(out, 128, c.format, args);
        EXPECT_EQ(Narrow(out), c.expect) << Narrow(c.format);
    }
}

TEST(PlainNumbers, TextConversions)
{
    char16_t w[32];
    char n[32];
    // The minimum of 4 digits excludes the sign, so the length is 4 + 1 = 5.
    EXPECT_EQ(Fmt_Int64ToText(w, 32, -255, 16, 4), 5);
    EXPECT_EQ(Narrow(w), "-00ff");
    // INT64_MIN has no positive counterpart in 64 signed bits, so its magnitude needs unsigned
    // handling: 19 digits and a sign make 20.
    EXPECT_EQ(Fmt_Int64ToTextNarrow(n, 32, INT64_MIN, 10, 1), 20);
    EXPECT_STREQ(n, "-9223372036854775808");
    EXPECT_EQ(Fmt_FloatToText(w, 32, -1.5f), 9);
    EXPECT_EQ(Narrow(w), "-1.500000");
    Fmt_DoubleToTextNarrow(n, 32, 0.125);
    EXPECT_STREQ(n, "0.125000");
    // Four places hold three characters and the terminator, so the decimals are cut off.
    Fmt_FloatToTextNarrow(n, 4, 123.0f);
    EXPECT_STREQ(n, "123");
}

}  // namespace
