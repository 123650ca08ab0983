/*
 * Appends the standings' wordings to the caller's table, picking the English or the German string
 * of each row by one flag.
 */
#include "tools/text/standingstexts.h"

#include "hpl/code/menus/standingstexts.h"

void StandingsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // Only the letters of the streaks change with the language: three wins read W3 or S3, three
    // losses L3 or N3. Games behind can fall on a half, which is why that text asks for one
    // decimal, as in 2.5. Conferences and divisions are keyed by number, so renaming one means
    // changing both strings beside its id.
    static const ROW kRows[] = {
        {STANDINGS_TEXT_RECORD, u"{0}-{1}", u"{0}-{1}"},
        {STANDINGS_TEXT_WIN_STREAK, u"W{0}", u"S{0}"},
        {STANDINGS_TEXT_LOSS_STREAK, u"L{0}", u"N{0}"},
        {STANDINGS_TEXT_NONE, u"-", u"-"},
        {STANDINGS_TEXT_GAMES_BEHIND, u"{0:F1}", u"{0:F1}"},
        {STANDINGS_TEXT_NO_DIVISION, u"", u""},
        {STANDINGS_TEXT_BANNER_TITLE, u"Standings", u"Tabelle"},
        {STANDINGS_TEXT_CONFERENCE_0, u"North Conference", u"Nordkonferenz"},
        {STANDINGS_TEXT_CONFERENCE_1, u"South Conference", u"S\u00fcdkonferenz"},
        {STANDINGS_TEXT_DIVISION_0, u"Harbor Division", u"Hafen-Division"},
        {STANDINGS_TEXT_DIVISION_1, u"Lakes Division", u"Seen-Division"},
        {STANDINGS_TEXT_DIVISION_2, u"Ridge Division", u"Grat-Division"},
        {STANDINGS_TEXT_DIVISION_3, u"Plains Division", u"Ebenen-Division"},
        {STANDINGS_TEXT_DIVISION_4, u"Coast Division", u"K\u00fcsten-Division"},
        {STANDINGS_TEXT_DIVISION_5, u"Canyon Division", u"Schlucht-Division"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}
