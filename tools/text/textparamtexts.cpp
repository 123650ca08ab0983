/*
 * Builds two lists of English sample rows: the patterns and name tables for measurements, numbers
 * and dates, and the wordings of the statistic messages. The first list starts from fixed
 * patterns, grows by loops that ask TextParam_TableId for the id of each table entry, and has the
 * low bit set on its ids in one pass at the end. The second is a plain table whose ids are already
 * complete. Neither function keeps state, so each call returns a fresh list that the caller may
 * extend.
 */
#include "tools/text/textparamtexts.h"

#include <string>

#include "common/code/txt/textparam.h"

// The order of steps matters: rows are gathered with the ids as the constants and
// TextParam_TableId give them, and only the last loop sets the low bit. A row pushed after that
// loop would keep its bare id.
std::vector<TEXT_TABLE_ROW> TextParamTexts_Sample()
{
    // The negative forms write the minus themselves, so their argument has to be the amount
    // without its sign: 5 gives "-5K", while -5 would give "--5K".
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
    // Index 0 is Sunday here, while the weekday lists in SampleTexts begin with Monday, so an
    // index can't be carried from one to the other.
    static const char16_t* const kDays[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    // The index is the number itself; "zeroth" fills slot 0 so that slot 3 reads "third". The loop
    // below runs to 20 and needs all twenty entries.
    static const char16_t* const kWords[20] = {u"zeroth",     u"first",      u"second",     u"third",       u"fourth",
                                               u"fifth",      u"sixth",      u"seventh",    u"eighth",      u"ninth",
                                               u"tenth",      u"eleventh",   u"twelfth",    u"thirteenth",  u"fourteenth",
                                               u"fifteenth",  u"sixteenth",  u"seventeenth", u"eighteenth", u"nineteenth"};
    for (int32_t i = 0; i < 12; ++i) {
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_MONTH, i), kMonths[i]});
        // The short name is the first three letters of the long one: "September" gives "Sep", and
        // "May" stays whole. The std::u16string is built because a bare character pointer has no
        // substr.
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SHORT_MONTH, i), std::u16string(kMonths[i]).substr(0, 3)});
    }
    for (int32_t i = 0; i < 7; ++i) {
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_WEEKDAY, i), kDays[i]});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SHORT_WEEKDAY, i), std::u16string(kDays[i]).substr(0, 3)});
    }
    // The test for 11 to 13 has to come before the tests on the last digit: 12 % 10 is 2 and would
    // otherwise give "12nd". 0 falls through to "th".
    for (int32_t i = 0; i < 20; ++i) {
        // 1st, 2nd, 3rd, then th, with 11th to 13th; the first table the superscript-less short form.
        const char16_t* suffix = (i >= 11 && i <= 13) ? u"th" : i % 10 == 1 ? u"st" : i % 10 == 2 ? u"nd" : i % 10 == 3 ? u"rd" : u"th";
        // Both suffix tables get the same wording; only their ids differ.
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SUFFIX_FIRST, i), suffix});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_SUFFIX_SECOND, i), suffix});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_ORDINAL_WORD, i), kWords[i]});
    }
    for (int32_t i = 0; i < TEXTPARAM_PAIRS; ++i) {
        // n is the last digit, and a leading "1" is put before it from 10 on: 7 gives "7", 13
        // gives "13". This spells the numbers 0 to 19 only; 20 would come out as "10".
        const std::u16string n(1, static_cast<char16_t>(u'0' + i % 10));
        const std::u16string number = i >= 10 ? u"1" + n : n;
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_PAIR_FIRST, i), u"Pair " + number + u" first"});
        rows.push_back({TextParam_TableId(TEXTPARAM_TABLE_PAIR_SECOND, i), u"Pair " + number + u" second"});
    }
    // An even id moves up by one and an odd one stays, so two ids that differ only in the low bit
    // would end up equal: 0x10 and 0x11 both become 0x11.
    for (TEXT_TABLE_ROW& r : rows) r.id |= 1u;
    return rows;
}

// These ids are returned untouched, so a new row has to be entered with its low bit already set,
// as the present ones are.
std::vector<TEXT_TABLE_ROW> StatMsgTexts_Sample()
{
    // Placeholder wordings; the arguments are those the message kind's builder passes.
    std::vector<TEXT_TABLE_ROW> rows = {
        {0xAD4A63BBu, u"{0}: {1} points"},
        {0xC01930FFu, u"{0} leader: {1}, {2} {3}"},
        {0x48BB91DBu, u"{0}: {1} {2}"},
        {0x40C0773Bu, u"{0}: {1} {2}"},
        {0xE7699745u, u"{0} leaders for {1} {2}"},
        {0xA8681329u, u"{0} leaders for {1} {2}"},
        {0x0A39C03Du, u"{0} {1} {2} leaders"},
        {0xD3781DA7u, u"{0} {1} {2} leaders"},
        {0xA8B9BEADu, u"{0} {1} {2} leaders"},
        {0x30C9B7EBu, u"{0}: {1} {2}"},
        {0xF7863347u, u"{0} fouls"},
        {0x3CB4FA5Bu, u"{0}: {1} fouls"},
        {0xE0F85EE3u, u"{0} {1}"},
        {0x0138993Du, u"{0} scoring"},
        {0x06471701u, u"{0} rebounding"},
        {0x826448BDu, u"{0} assists"},
        {0xE3677C25u, u"{0} defense"},
        {0xE058648Du, u"{0} {1}"},
        {0xFABBB169u, u"{0} {1}"},
        {0x4937D3B7u, u"{0}: double-double"},
        {0xA8CADB2Du, u"{0}: triple-double"},
        {0x08EF2B41u, u"{0}: quadruple-double"},
        {0x89761111u, u"{0}"},
        {0x4E8AEBFBu, u"Team comparison"},
        {0x7E7D62FFu, u"{0}"},
        {0xB8D948F5u, u"{0} is on fire"},
        {0x9BBFD809u, u"{0} call a timeout"},
        {0xFDDBCC3Fu, u"{0} are in the bonus"},
        {0x4486A509u, u"{0} ties the game"},
        {0xF852413Bu, u"{0} gives his team the lead"},
        {0xFCDB88AFu, u"{0} beats the buzzer"},
        {0x1A811B4Fu, u"{0} scores his first points"},
        {0xB6A6E8CDu, u"{0} with a career high"},
        {0xEDC24887u, u"{0} with a season high"},
        {0xF168A061u, u"{0} checks in"},
        {0xA678B325u, u"{0} checks out"},
        {0x9326B3DBu, u"{0}: {1} fouls"},
        {0x57427949u, u"{0} fouls out with {1}"},
        {0xDD3EB0A5u, u"{0} over the limit"},
        {0x29C08ACBu, u"{0} is injured"},
        {0x0098D489u, u"{0} returns"},
        {0xD8CB230Fu, u"{0} personal, {1} team foul"},
        {0xBDFF8B23u, u"{0} scores ten straight"},
        {0x8176582Du, u"{0} leads all scorers"},
        {0xACF06C25u, u"{0} go on a run"},
        {0xC24AA881u, u"{0} with the steal"},
        {0x7B862D7Fu, u"Lead change"},
    };
    return rows;
}
