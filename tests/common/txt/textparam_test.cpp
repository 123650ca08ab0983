// The measurement, number and date text parameters over the sample folder's pattern texts:
// heights and weights in every unit with their boundaries, ordinals and large numbers, dates,
// weekdays and elapsed times, and the bad input that must give a defined text.
#include "common/code/txt/textparam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/localize.h"
#include "core/numfmt.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/text/textparamtexts.h"

namespace {

// Narrows a format string for failure messages. Characters outside ASCII become '?', and the input
// must end in a terminator.
std::string N(const char16_t* w)
{
    std::string s;
    for (; *w != 0; ++w) s += static_cast<char>(*w < 128 ? *w : '?');
    return s;
}

// Loads the sample pattern texts into the global resource context for each test, so the parameter
// functions find their patterns by the same lookup as other texts.
class TextParamTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Loc_Get()->Run();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        // A failed ASSERT here ends SetUp and keeps the test body from running; TearDown is still
        // called.
        ASSERT_TRUE(Archive_SaveFile(tmp / "loc.iff", TextTable_WriteArchive(TextParamTexts_Sample(), TEXT_KEY_TEXT,
                                                                               TEXT_TABLE_TYPE_MAIN)));
        const std::u16string path = TextTest_Widen(tmp / "loc.iff");
        ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &context, 0x10C, path.c_str(), 0, nullptr, nullptr,
                                         nullptr, 0, u"t", 1));
    }
    void TearDown() override
    {
        context.Unload();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
        TextTest::TearDown();
    }
    // Runs one formatter over one value. The argument entry holds only the value's address, so T
    // must be the type that op reads through it: a float for heights, an int32_t for weights.
    // Composing finishes before the call returns, so passing a temporary is fine.
    template <typename T>
    static std::u16string Compose(const char16_t* format, const T& value, FORMAT_FORMATTER op)
    {
        char16_t out[256];
        FORMAT_ARGLIST<1> args = {{0, 1}, {{&value, op}}};
        Fmt_Compose(out, 256, format, args);
        return out;
    }
    static std::u16string W(const std::string& s) { return TextTest_Widen(s); }
    ZQSTATICCONTEXT context;
};

TEST_F(TextParamTest, HeightsFollowTheUnitAndRollOverAtTwelveInches)
{
    // Unit 0 is feet and inches, 1 inches, 2 metres and 3 centimetres. Partial inches are cut, not
    // rounded: 30.3 cm is about 11.9 inches and shows 11. The infinite height is held at 100000
    // cm, and 100000 / 2.54 gives 39370.
    struct CASE {
        float cm;
        int32_t unit;
        const char16_t* text;
    } cases[] = {
        {200.0f, 0, u"6 ft 6 in"},  // 200.1 cm is 78.78 in
        {182.88f, 0, u"6 ft"},      // exactly 72 inches: the whole-feet pattern
        {182.88f, 1, u"72 in"},
        {30.48f, 0, u"1 ft"},       // 12 inches roll over into a foot
        {30.3f, 0, u"0 ft 11 in"},
        {200.0f, 2, u"2.00 m"},
        {200.0f, 3, u"200.1 cm"},
        {-5.0f, 0, u"0 ft"},        // negative: no height
        {std::numeric_limits<float>::quiet_NaN(), 1, u"0 in"},
        {std::numeric_limits<float>::infinity(), 1, u"39370 in"},  // held at a kilometre
    };
    for (const CASE& c : cases) {
        // The first regional word selects the height unit; the formatter reads it at the time of
        // composing, so it is set before each row.
        GameSettings_GetRegionalWords()[0] = c.unit;
        EXPECT_EQ(Compose(u"{0}", c.cm, TextParam_Height), c.text) << c.cm << " unit " << c.unit;
    }
    EXPECT_EQ(TextParam_HeightInches(182.88f), 72);
}

TEST_F(TextParamTest, WeightsFollowTheUnitAndRollOverAtFourteenPounds)
{
    // Unit 0 is pounds, 1 kilograms, 2 stones and pounds. 250 lb is 113.4 kg and shows 113; in
    // stones it is 17 * 14 = 238 with 12 left over. A negative weight counts as 0.
    struct CASE {
        int32_t pounds, unit;
        const char16_t* text;
    } cases[] = {
        {250, 0, u"250 lb"}, {250, 1, u"113 kg"},       {250, 2, u"17 st 12 lb"},
        {14, 2, u"1 st 0 lb"}, {13, 2, u"0 st 13 lb"},   {250, 9, u"17 st 12 lb"},  // any other unit: stones
        {-20, 0, u"0 lb"},
    };
    for (const CASE& c : cases) {
        GameSettings_GetRegionalWords()[1] = c.unit;
        EXPECT_EQ(Compose(u"{0}", c.pounds, TextParam_Weight), c.text) << c.pounds << " unit " << c.unit;
    }
}

TEST_F(TextParamTest, NumbersOrdinalsAndLargeNumbersPickTheirPatterns)
{
    // The option after the colon picks the pattern. 11 takes "th" although it ends in 1, while 22
    // goes by its last digit. The brackets in some rows make an empty result visible.
    struct CASE {
        const char16_t* format;
        int32_t value;
        const char16_t* text;
    } cases[] = {
        {u"{0:NUMBER}", 42, u"42"},
        {u"{0:CARDINAL}", -7, u"-7"},
        {u"{0:ORDINAL}", 3, u"3rd"},
        {u"{0:ORDINAL}", 11, u"11th"},
        {u"{0:ORDINAL}", 22, u"22nd"},      // past 19 the last digit's suffix
        {u"{0:ORDINAL:DATE}", 2, u"second"},
        {u"[{0:ORDINAL}]", -1, u"[]"},      // no ordinal below 0
        {u"[{0:SOMETHING}]", 5, u"[]"},     // an unknown option writes nothing
    };
    for (const CASE& c : cases) EXPECT_EQ(Compose(c.format, c.value, TextParam_Number), c.text) << N(c.format) << " " << c.value;
    // Thousands are cut, so 999999 is 999K and not 1000K, while millions and billions show one
    // decimal. The smallest int32_t has no positive counterpart in 32 bits, so its magnitude
    // cannot be had by plain negation.
    struct LARGE {
        int32_t value;
        const char16_t* text;
    } large[] = {
        {999, u"999"},     {-999, u"999"},         {1000, u"1K"},      {999999, u"999K"},
        {-5000, u"-5K"},   {1000000, u"1.0M"},     {1000000000, u"1000.0M"},
        {2000000000, u"2.0B"}, {std::numeric_limits<int32_t>::min(), u"-2.1B"},
    };
    for (const LARGE& l : large) EXPECT_EQ(Compose(u"{0}", l.value, TextParam_LargeNumber), l.text) << l.value;
}

TEST_F(TextParamTest, WeekdaysAndDatesInBothOrdersAndBothClocks)
{
    // Months count from 0 and weekdays from 0 for Sunday: {2000, 0, 1} is 1 January 2000, a
    // Saturday, so 6. {2008, 1, 29} is a leap day.
    struct DAY {
        int32_t year, month, day, weekday;
    } days[] = {{2000, 0, 1, 6}, {2008, 2, 1, 6}, {2008, 11, 25, 4}, {2008, 1, 29, 5}, {1999, 11, 31, 5}};
    for (const DAY& d : days) EXPECT_EQ(TextParam_Weekday(d.year, d.month, d.day), d.weekday) << d.year << "-" << d.month;
    // Month 12 is one past December in this numbering, and -1 reports it.
    EXPECT_EQ(TextParam_Weekday(2008, 12, 1), -1);

    // Minute 5, hour 15, day 25 and month 11, which is December; the year comes last.
    const TEXTPARAM_DATE christmas = {30, 5, 15, 25, 11, 2008};
    struct CASE {
        const char16_t* format;
        int32_t order, clock;
        const char16_t* text;
    } cases[] = {
        {u"{0:SHORT_DATE}", 0, 0, u"12/25/2008"},  {u"{0:SHORT_DATE}", 1, 0, u"25/12/2008"},
        {u"{0:LONG_DATE}", 0, 0, u"December 25, 2008"}, {u"{0:LONG_DATE}", 1, 0, u"25 December 2008"},
        {u"{0:DATE}", 0, 0, u"25 Dec 2008"},      {u"{0:MONTH_DAY}", 0, 0, u"Dec 25"},
        {u"{0:WEEKDAY}", 0, 0, u"Thursday"},      {u"{0:SHORT_WEEKDAY}", 0, 0, u"Thu"},
        {u"{0:YEAR}", 0, 0, u"2008"},             {u"{0:MONTH}", 0, 0, u"December"},
        {u"{0:TIME}", 0, 0, u"3:05 PM"},          {u"{0:TIME}", 0, 1, u"15:05"},
        {u"[{0:BOGUS}]", 0, 0, u"[]"},
    };
    for (const CASE& c : cases) {
        // The third regional word puts the day before the month in the short and long dates; the
        // fourth switches the time to the 24-hour form. DATE gives the day first here even with
        // order 0.
        GameSettings_GetRegionalWords()[2] = c.order;
        GameSettings_GetRegionalWords()[3] = c.clock;
        EXPECT_EQ(Compose(c.format, christmas, TextParam_Date), c.text) << N(c.format);
    }
    // Puts both words back so that the bad dates below do not run with the last row's settings.
    GameSettings_GetRegionalWords()[2] = 0;
    GameSettings_GetRegionalWords()[3] = 0;
    // Out of range: month 13 (12 here), day 0, a negative month: nothing at all.
    for (const TEXTPARAM_DATE& bad : {TEXTPARAM_DATE{0, 0, 0, 1, 12, 2008}, TEXTPARAM_DATE{0, 0, 0, 0, 3, 2008},
                                      TEXTPARAM_DATE{0, 0, 0, 5, -1, 2008}})
        for (const char16_t* f : {u"[{0:LONG_DATE}]", u"[{0:WEEKDAY}]", u"[{0:MONTH}]"})
            EXPECT_EQ(Compose(f, bad, TextParam_Date), u"[]") << N(f);
}

TEST_F(TextParamTest, ElapsedTimesWriteExactlyOnePattern)
{
    // Minutes are grouped into ever coarser patterns, with 1440 to a day. The whole output is
    // compared, so a second pattern written after the right one would fail the row. Negative time
    // counts as 0 minutes.
    struct CASE {
        int32_t minutes;
        const char16_t* text;
    } cases[] = {
        {300, u"300 minutes"},         {2 * 1440, u"2 days"},     {15 * 1440, u"1-2 weeks"},
        {20 * 1440, u"2-4 weeks"},      {35 * 1440, u"4-6 weeks"}, {75 * 1440, u"2-4 months"},
        {-10, u"0 minutes"},
    };
    for (const CASE& c : cases) EXPECT_EQ(Compose(u"{0}", c.minutes, TextParam_ElapsedTime), c.text) << c.minutes;
    // This game type switches to another set of patterns, so a single day reads "a day" and
    // minutes are abbreviated.
    GameSettings_GetRecord()->gameType = 4;
    EXPECT_EQ(Compose(u"{0}", 1440, TextParam_ElapsedTime), u"a day");
    EXPECT_EQ(Compose(u"{0}", 30, TextParam_ElapsedTime), u"30 min");
}

TEST_F(TextParamTest, NamePairsReadTheirTableAndRefuseIndexesOutsideIt)
{
    EXPECT_EQ(Compose(u"{0:NAME}", 0, TextParam_NamePair), u"Pair 0 first");
    // TEXTPARAM_PAIRS is the first index past the table and -1 the last one before it. Both must
    // write nothing instead of reading a neighbouring entry.
    EXPECT_EQ(Compose(u"[{0:NAME}]", TEXTPARAM_PAIRS, TextParam_NamePair), u"[]");
    EXPECT_EQ(Compose(u"[{0:NAME}]", -1, TextParam_NamePair), u"[]");
    EXPECT_EQ(Compose(u"[{0:TITLE}]", 0, TextParam_NamePair), u"[]");
}

}  // namespace
