/*
 * Adds the league-news wording to a sample text table, one language per call: first the fixed
 * titles and formats, then twenty ordinal suffixes at ids spaced two apart.
 */
#include "tools/text/awardtexts.h"

#include "hpl/code/menus/awardtexts.h"

void AwardTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    static const ROW kRows[] = {
        {AWTEXT_ALLSTAR_TITLE, u"All-Star Teams", u"All-Star-Teams"},
        {AWTEXT_PLAYERS_OF_WEEK, u"Players of the Week", u"Spieler der Woche"},
        {AWTEXT_PLAYERS_OF_MONTH, u"Players of the Month", u"Spieler des Monats"},
        {AWTEXT_ROOKIES_OF_MONTH, u"Rookies of the Month", u"Rookies des Monats"},
        {AWTEXT_POWER_RANKINGS, u"Power Rankings", u"Power-Ranking"},
        {AWTEXT_RANKING_DATE, u"As of {0}", u"Stand: {0}"},
        {AWTEXT_RESERVE, u"Reserve {0}", u"Ersatz {0}"},
        {AWTEXT_ORDINAL, u"{0}{1}", u"{0}{1}"},
        {AWTEXT_WEEK_ONE_MONTH, u"{0} {1}-{2}", u"{1}.-{2}. {0}"},
        {AWTEXT_WEEK_TWO_MONTHS, u"{0} {1} - {2} {3}", u"{1}. {0} - {3}. {2}"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // Suffixes by entry: 0-19 are the numbers whose last two digits are below 20, 0-9 the rest.
    for (uint32_t k = 0; k < 20; ++k) {
        const uint32_t last = k % 10;
        // The numbers 11 to 13 are tested before the last digit, so k = 12 gives "th", while k = 2
        // gives "nd".
        const char16_t* en = k >= 11 && k <= 13 ? u"th" : last == 1 ? u"st" : last == 2 ? u"nd" : last == 3 ? u"rd" : u"th";
        // German gets a full stop for each entry, so both languages fill the same ids: k = 3 lands
        // on AWTEXT_SUFFIX_FIRST + 6.
        rows->push_back({AWTEXT_SUFFIX_FIRST + 2u * k, german ? u"." : en});
    }
}
