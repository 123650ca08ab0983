/*
 * Appends the wordings of the statistics, awards, ballot, league customizing and records screens
 * to the caller's table. Texts with an id of their own stand in one table of rows; long runs of
 * labels stand in arrays whose index is turned into an id, by stepping from a first id or through
 * the RecordsText functions. The row table goes in first, then the row labels, award titles,
 * single-game categories and season categories. In the arrays a string's position decides its
 * meaning, so both languages must keep the same order.
 */
#include "tools/text/statstexts.h"

#include "common/code/gamemodes/recordsbook.h"
#include "hpl/code/menus/customizeleague.h"
#include "hpl/code/menus/recordsmenus.h"
#include "hpl/code/menus/statstexts.h"

// rows must point to a vector; the new rows go behind those already there, and ids are not checked
// for repeats.
void StatsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Local to the function, so other sources can have a ROW of their own.
    struct ROW {
        uint32_t id;
        // A part after the colon tells how the argument is shown. F with a digit sets the decimals
        // and D2 pads to two digits, so 1, 5 and 9 in STATS_TEXT_TIME read 1:05:09. Words such as
        // NAME, CITY and RECORD pick a piece of the argument, which lets "{0:NAME} ({0:RECORD})"
        // draw twice on a single one; a translation must keep the {0} in both places.
        const char16_t* en;
        // Punctuation may differ from the English: a season over 2 years reads 2005-06 there and
        // 2005/06 here. The free throw label is FrW because FW already stands for field goals.
        const char16_t* de;
    };
    // Both date texts take the month as {0} and the day as {1}; the day-first one swaps them in
    // the sentence. Month 3 and day 14 give 3/14 or 14/3, and 14.3 in German, so callers pass the
    // same order for either. The ballot positions step by two from their first id, Point Guard at
    // + 0 up to Center at + 8. The record units differ in decimals: none for counts, one per game,
    // two for steals per game, and three for percentages, which carry no percent sign.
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
        {STATS_TEXT_NOT_QUALIFIED, u"NQ", u"NQ"},
        {STATS_TEXT_PERCENT_DECIMAL, u"{0:F1}%", u"{0:F1}%"},
        {STATS_TEXT_TEAM_STATS_TITLE, u"Team Statistics", u"Teamstatistik"},
        {STATS_TEXT_PLAYOFF_WATCH_TITLE, u"Playoff Watch", u"Playoff-Rennen"},
        {STATS_TEXT_STREAKS_TITLE, u"Streaks", u"Serien"},
        {STATS_TEXT_PLAYER_STATS_TITLE, u"Player Statistics", u"Spielerstatistik"},
        {STATS_TEXT_LAST_YEAR_TITLE, u"Last Season", u"Letzte Saison"},
        {STATS_TEXT_ADVANCED_TITLE, u"Advanced Statistics", u"Erweiterte Statistik"},
        {STATS_TEXT_LEADERS_TITLE, u"League Leaders", u"Ligabeste"},
        {STATS_TEXT_ROOKIE_WATCH_TITLE, u"Rookie Watch", u"Rookie-Beobachtung"},
        {STATS_TEXT_EFFICIENCY_TITLE, u"Efficiency Report", u"Effizienzbericht"},
        {STATS_TEXT_PURE_POINT_TITLE, u"Pure Point Report", u"Aufbaubericht"},
        {STATS_TEXT_TRUE_SHOOTING_TITLE, u"True Shooting Report", u"Wurfquotenbericht"},
        {STATS_TEXT_AWARD_BROWSE, u"Change award", u"Auszeichnung wechseln"},
        {STATS_TEXT_AWARD_BROWSE_CARD, u"Player card", u"Spielerkarte"},
        {STATS_TEXT_AWARD_CONTINUE, u"Continue to the playoffs", u"Weiter zu den Playoffs"},
        {STATS_TEXT_COACH_CAPTION, u"The season's best head coach", u"Bester Cheftrainer der Saison"},
        {STATS_TEXT_EXECUTIVE_CAPTION, u"The season's best general manager", u"Bester Manager der Saison"},
        {STATS_TEXT_STAFF_NOTE, u"Chosen from the team's results", u"Nach den Ergebnissen des Teams"},
        {STATS_TEXT_STAFF_NAME, u"{0:NAME}", u"{0:NAME}"},
        {STATS_TEXT_FINALS_MESSAGE, u"The season is over.", u"Die Saison ist vorbei."},
        {STATS_TEXT_BALLOT_TITLE, u"All-Star Ballot", u"Allstar-Abstimmung"},
        {STATS_TEXT_BALLOT_POSITION_FIRST, u"Point Guard", u"Aufbauspieler"},
        {STATS_TEXT_BALLOT_POSITION_FIRST + 2u, u"Shooting Guard", u"Shooting Guard"},
        {STATS_TEXT_BALLOT_POSITION_FIRST + 4u, u"Small Forward", u"Small Forward"},
        {STATS_TEXT_BALLOT_POSITION_FIRST + 6u, u"Power Forward", u"Power Forward"},
        {STATS_TEXT_BALLOT_POSITION_FIRST + 8u, u"Center", u"Center"},
        {STATS_TEXT_BALLOT_TEAM, u"Team", u"Team"},
        {CUSTOMIZE_TEXT_STANDINGS_SLOT, u"{0:NAME} ({0:RECORD})", u"{0:NAME} ({0:RECORD})"},
        {CUSTOMIZE_TEXT_SLOT, u"{0:CITY} {0:NAME}", u"{0:CITY} {0:NAME}"},
        {CUSTOMIZE_TEXT_HEADER1, u"Choose a place", u"Platz w\u00e4hlen"},
        {CUSTOMIZE_TEXT_HEADER2, u"Exchange it with any team", u"Mit einem Team tauschen"},
        {RECORDS_TEXT_LEAGUE_TITLE, u"League Records", u"Ligarekorde"},
        {RECORDS_TEXT_TEAM_TITLE, u"Team Records", u"Teamrekorde"},
        {RECORDS_TEXT_PLACEHOLDER, u"--", u"--"},
        {RECORDS_TEXT_DATE_MONTH_FIRST, u"{0}/{1}/{2}", u"{0}/{1}/{2}"},
        {RECORDS_TEXT_DATE_DAY_FIRST, u"{1}/{0}/{2}", u"{1}.{0}.{2}"},
        {RECORDS_TEXT_HOLDER, u"{0} {1}", u"{0} {1}"},
        {RECORDS_TEXT_PLAYOFF_NAME, u"{0} (Playoffs)", u"{0} (Playoffs)"},
        {RECORDS_TEXT_HEADER_RECORD, u"Record", u"Rekord"},
        {RECORDS_TEXT_HEADER_HOLDER, u"Holder", u"Inhaber"},
        {RECORDS_TEXT_HEADER_DATE, u"Date", u"Datum"},
        {RECORDS_TEXT_HEADER_VALUE, u"Value", u"Wert"},
        {RECORDS_TEXT_RESET_LEAGUE, u"Reset the league records?", u"Die Ligarekorde zur\u00fccksetzen?"},
        {RECORDS_TEXT_RESET_MESSAGE, u"Reset Records\nReset this team's records, or every record of the league?",
         u"Rekorde zur\u00fccksetzen\nDie Rekorde dieses Teams oder alle Rekorde der Liga zur\u00fccksetzen?"},
        {RECORDS_TEXT_RESET_CANCEL, u"Cancel", u"Abbrechen"},
        {RECORDS_TEXT_RESET_TEAM, u"This team", u"Dieses Team"},
        {RECORDS_TEXT_RESET_ALL, u"All records", u"Alle Rekorde"},
        {RecordsText_Kind(RECORDS_KIND_GAME), u"Single-Game Records", u"Spielrekorde"},
        {RecordsText_Kind(RECORDS_KIND_PLAYOFF_GAME), u"Playoff Game Records", u"Playoff-Spielrekorde"},
        {RecordsText_Kind(RECORDS_KIND_SEASON), u"Season Records", u"Saisonrekorde"},
        {RecordsText_Kind(RECORDS_KIND_CAREER), u"Career Records", u"Karriererekorde"},
        {RECORDS_TEXT_UNIT_COUNT, u"{0:F0}", u"{0:F0}"},
        {RECORDS_TEXT_UNIT_PER_GAME, u"{0:F1}", u"{0:F1}"},
        {RECORDS_TEXT_UNIT_PERCENT, u"{0:F3}", u"{0:F3}"},
        {RECORDS_TEXT_UNIT_STEALS_PER_GAME, u"{0:F2}", u"{0:F2}"},
    };
    // Goes over the named rows alone; the arrays below are pushed by loops of their own, as their
    // ids are worked out from an index.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // Position is the key: Timeouts Left is row 0, Points row 1, Bench Points row 22. A label put
    // in the middle would move those after it to other ids.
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
    // Steps by two from the first id itself, without the extra one that the settings' ids add:
    // Points gets + 2 and Bench Points + 44. The 23 is written here and in both array sizes, so
    // the three change together.
    for (uint32_t k = 0; k < 23; ++k) rows->push_back({STATS_TEXT_ROW_LABEL_FIRST + 2u * k, german ? kLabelsDe[k] : kLabelsEn[k]});
    // The index stands for the award. Single players and teams are mixed, with Coach of the Year
    // at 12 and the finals award last at 14.
    static const char16_t* const kAwardsEn[15] = {
        u"Most Valuable Player", u"Rookie of the Year", u"Sixth Man of the Year", u"Defensive Player of the Year",
        u"Most Improved Player", u"All-League First Team", u"All-League Second Team", u"All-League Third Team",
        u"All-Defensive First Team", u"All-Defensive Second Team", u"All-Rookie First Team", u"All-Rookie Second Team",
        u"Coach of the Year", u"Executive of the Year", u"Finals Most Valuable Player"};
    static const char16_t* const kAwardsDe[15] = {
        u"Wertvollster Spieler", u"Rookie des Jahres", u"Sechster Mann des Jahres", u"Verteidiger des Jahres",
        u"Aufsteiger des Jahres", u"Erstes Allstar-Team", u"Zweites Allstar-Team", u"Drittes Allstar-Team",
        u"Erstes Defensivteam", u"Zweites Defensivteam", u"Erstes Rookie-Team", u"Zweites Rookie-Team",
        u"Trainer des Jahres", u"Manager des Jahres", u"Wertvollster Spieler der Finals"};
    // The same step of two as for the row labels: Coach of the Year gets + 24 and the finals award
    // + 28. The bound must match the size of both arrays.
    for (uint32_t k = 0; k < 15; ++k) rows->push_back({STATS_TEXT_AWARD_TITLE_FIRST + 2u * k, german ? kAwardsDe[k] : kAwardsEn[k]});
    // Order of the single-game categories as RecordsText_GameCategory numbers them. It is not the
    // order of the season list: Rebounds is 4 here and 8 there, so the two lists cannot share
    // strings by index.
    static const char16_t* const kGameRecordsEn[RECORDS_GAME_CATEGORIES] = {
        u"Points", u"Field Goals Made", u"3-Pointers Made", u"Free Throws Made", u"Rebounds",
        u"Assists", u"Blocks", u"Steals", u"Minutes", u"Turnovers"};
    static const char16_t* const kGameRecordsDe[RECORDS_GAME_CATEGORIES] = {
        u"Punkte", u"Feldw\u00fcrfe getroffen", u"Dreier getroffen", u"Freiw\u00fcrfe getroffen", u"Rebounds",
        u"Assists", u"Blocks", u"Steals", u"Minuten", u"Ballverluste"};
    // The id comes from the function that takes the category's index, so how the ids are spaced
    // need not be known here. A category count raised without new strings would push null texts
    // for the added ones.
    for (int32_t k = 0; k < RECORDS_GAME_CATEGORIES; ++k)
        rows->push_back({RecordsText_GameCategory(k), german ? kGameRecordsDe[k] : kGameRecordsEn[k]});
    // Totals and averages are categories of their own, mostly side by side, as Points at 0 and
    // Points per Game at 1. Turnovers, Games and Personal Fouls have a total alone, so the index
    // cannot be worked out by doubling.
    static const char16_t* const kSeasonRecordsEn[RECORDS_SEASON_CATEGORIES] = {
        u"Points", u"Points per Game", u"Field Goals Made", u"Field Goal %", u"3-Pointers Made", u"3-Point %",
        u"Free Throws Made", u"Free Throw %", u"Rebounds", u"Rebounds per Game", u"Assists", u"Assists per Game",
        u"Blocks", u"Blocks per Game", u"Steals", u"Steals per Game", u"Turnovers", u"Minutes", u"Minutes per Game",
        u"Games", u"Personal Fouls"};
    static const char16_t* const kSeasonRecordsDe[RECORDS_SEASON_CATEGORIES] = {
        u"Punkte", u"Punkte pro Spiel", u"Feldw\u00fcrfe getroffen", u"Feldwurfquote", u"Dreier getroffen", u"Dreierquote",
        u"Freiw\u00fcrfe getroffen", u"Freiwurfquote", u"Rebounds", u"Rebounds pro Spiel", u"Assists", u"Assists pro Spiel",
        u"Blocks", u"Blocks pro Spiel", u"Steals", u"Steals pro Spiel", u"Ballverluste", u"Minuten", u"Minuten pro Spiel",
        u"Spiele", u"Pers\u00f6nliche Fouls"};
    // Uses the season's id function and not the game's, so Points gets a row here besides the one
    // the loop above added for single games.
    for (int32_t k = 0; k < RECORDS_SEASON_CATEGORIES; ++k)
        rows->push_back({RecordsText_SeasonCategory(k), german ? kSeasonRecordsDe[k] : kSeasonRecordsEn[k]});
}
