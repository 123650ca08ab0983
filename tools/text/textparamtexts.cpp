#include "tools/text/textparamtexts.h"

#include <string>

#include "common/code/txt/textparam.h"

std::vector<TEXT_TABLE_ROW> TextParamTexts_Sample()
{
    std::vector<TEXT_TABLE_ROW> rows = {
        {TEXTPARAM_NAME_PAIR, u"{0}"},
        {TEXTPARAM_FEET_INCHES, u"{0} ft {1} in"},
        {TEXTPARAM_FEET, u"{0} ft"},
        {TEXTPARAM_INCHES, u"{0} in"},
        {TEXTPARAM_METRES, u"{0:F2} m"},
        {TEXTPARAM_CENTIMETRES, u"{0:F1} cm"},
        {TEXTPARAM_POUNDS, u"{0} lb"},
        {TEXTPARAM_KILOGRAMS, u"{0} kg"},
        {TEXTPARAM_STONES, u"{0} st {1} lb"},
        {TEXTPARAM_PLAIN, u"{0}"},
        {TEXTPARAM_ORDINAL, u"{0}{1}"},
        {TEXTPARAM_SMALL, u"{0}"},
        {TEXTPARAM_THOUSANDS, u"{0}K"},
        {TEXTPARAM_THOUSANDS_NEGATIVE, u"-{0}K"},
        {TEXTPARAM_MILLIONS, u"{0:F1}M"},
        {TEXTPARAM_MILLIONS_NEGATIVE, u"-{0:F1}M"},
        {TEXTPARAM_BILLIONS, u"{0:F1}B"},
        {TEXTPARAM_BILLIONS_NEGATIVE, u"-{0:F1}B"},
        {TEXTPARAM_DATE_NUMERIC_YEAR, u"{0}/{1}/{2}"},
        {TEXTPARAM_DATE_NUMERIC, u"{0}/{1}"},
        {TEXTPARAM_DATE_LONG_MONTH_FIRST, u"{0} {1}, {2}"},
        {TEXTPARAM_DATE_LONG_DAY_FIRST, u"{0} {1} {2}"},
        {TEXTPARAM_DATE_DAY_MONTH_YEAR, u"{0} {1} {2}"},
        {TEXTPARAM_DATE_MONTH_DAY, u"{0} {1}"},
        {TEXTPARAM_DATE_NAME_MONTH_FIRST, u"{0} {1}"},
        {TEXTPARAM_DATE_NAME_DAY_FIRST, u"{0} {1}"},
        {TEXTPARAM_SEASON, u"{0}-{1:D2}"},
        {TEXTPARAM_TIME_MORNING, u"{0}:{1:D2} AM"},
        {TEXTPARAM_TIME_AFTERNOON, u"{0}:{1:D2} PM"},
        {TEXTPARAM_TIME_24, u"{0}:{1:D2}"},
        {TEXTPARAM_TIME_SECONDS, u"{0}:{1:D2}:{2:D2}"},
        {TEXTPARAM_ELAPSED_DAY, u"a day"},
        {TEXTPARAM_ELAPSED_MINUTES_PRACTICE, u"{0} min"},
        {TEXTPARAM_ELAPSED_MINUTES, u"{0} minutes"},
        {TEXTPARAM_ELAPSED_AGES, u"ages ago"},
        {TEXTPARAM_ELAPSED_DAYS, u"{0} days"},
        {TEXTPARAM_ELAPSED_WEEKS, u"{0}-{1} weeks"},
        {TEXTPARAM_ELAPSED_MONTHS, u"{0}-{1} months"},
    };
    static const char16_t* const kMonths[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                                u"July",    u"August",   u"September", u"October", u"November", u"December"};
    static const char16_t* const kDays[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    static const char16_t* const kWords[20] = {u"zeroth",     u"first",      u"second",     u"third",       u"fourth",
                                               u"fifth",      u"sixth",      u"seventh",    u"eighth",      u"ninth",
                                               u"tenth",      u"eleventh",   u"twelfth",    u"thirteenth",  u"fourteenth",
                                               u"fifteenth",  u"sixteenth",  u"seventeenth", u"eighteenth", u"nineteenth"};
    for (int32_t i = 0; i < 12; ++i) {
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_MONTH, i), kMonths[i]});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SHORT_MONTH, i), std::u16string(kMonths[i]).substr(0, 3)});
    }
    for (int32_t i = 0; i < 7; ++i) {
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_WEEKDAY, i), kDays[i]});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SHORT_WEEKDAY, i), std::u16string(kDays[i]).substr(0, 3)});
    }
    for (int32_t i = 0; i < 20; ++i) {
        // 1st, 2nd, 3rd, then th, with 11th to 13th; the first table the superscript-less short form.
        const char16_t* suffix = (i >= 11 && i <= 13) ? u"th" : i % 10 == 1 ? u"st" : i % 10 == 2 ? u"nd" : i % 10 == 3 ? u"rd" : u"th";
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SUFFIX_FIRST, i), suffix});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SUFFIX_SECOND, i), suffix});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_ORDINAL_WORD, i), kWords[i]});
    }
    for (int32_t i = 0; i < TEXTPARAM_PAIRS; ++i) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + i % 10));
        const std::u16string number = i >= 10 ? u"1" + n : n;
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_PAIR_FIRST, i), u"Pair " + number + u" first"});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_PAIR_SECOND, i), u"Pair " + number + u" second"});
    }
    for (TEXT_TABLE_ROW& r : rows) r.id |= 1u;
    return rows;
}
