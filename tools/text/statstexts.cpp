#include "tools/text/statstexts.h"

#include "hpl/code/menus/statstexts.h"

void StatsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    static const ROW kRows[] = {
        {STATS_TEXT_NUMBER, u"{0}", u"{0}"},
        {STATS_TEXT_DECIMAL, u"{0:F1}", u"{0:F1}"},
        {STATS_TEXT_PAIR, u"{0}-{1}", u"{0}-{1}"},
        {STATS_TEXT_TIME, u"{0}:{1:D2}:{2:D2}", u"{0}:{1:D2}:{2:D2}"},
        {STATS_TEXT_FRACTION_FULL, u"All", u"Alle"},
        {STATS_TEXT_FRACTION_NONE, u"None", u"Keine"},
        {STATS_TEXT_NO_RATING, u"--", u"--"},
        {STATS_TEXT_PERCENT, u"{0}%", u"{0}%"},
        {STATS_TEXT_LABEL_FG, u"FG", u"FW"},
        {STATS_TEXT_LABEL_3P, u"3PT", u"3P"},
        {STATS_TEXT_LABEL_FT, u"FT", u"FrW"},
        {STATS_TEXT_GAME_STATS_TITLE, u"Team Comparison", u"Teamvergleich"},
        {STATS_TEXT_GAME_CAST_TITLE, u"Game Cast", u"Spielverlauf"},
        {STATS_TEXT_TWO_SEASONS, u"{0}-{1:D2}", u"{0}/{1:D2}"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    static const char16_t* const kLabelsEn[23] = {
        u"Timeouts Left", u"Points", u"Field Goals Made", u"Field Goals Attempted", u"Field Goal %",
        u"3-Pointers Made", u"3-Pointers Attempted", u"3-Point %", u"Free Throws Made", u"Free Throws Attempted",
        u"Free Throw %", u"Assists", u"Turnovers", u"Fouls", u"Rebounds", u"Offensive Rebounds",
        u"Defensive Rebounds", u"Steals", u"Blocks", u"Points in the Paint", u"Fast Break Points",
        u"Second Chance Points", u"Bench Points"};
    static const char16_t* const kLabelsDe[23] = {
        u"Auszeiten", u"Punkte", u"Feldw\u00fcrfe getroffen", u"Feldw\u00fcrfe", u"Feldwurfquote",
        u"Dreier getroffen", u"Dreier", u"Dreierquote", u"Freiw\u00fcrfe getroffen", u"Freiw\u00fcrfe",
        u"Freiwurfquote", u"Assists", u"Ballverluste", u"Fouls", u"Rebounds", u"Offensivrebounds",
        u"Defensivrebounds", u"Steals", u"Blocks", u"Punkte in der Zone", u"Fastbreak-Punkte",
        u"Second-Chance-Punkte", u"Bankpunkte"};
    for (uint32_t k = 0; k < 23; ++k) rows->push_back({STATS_TEXT_ROW_LABEL_FIRST + 2u * k, german ? kLabelsDe[k] : kLabelsEn[k]});
}
