/*
 * Appends two groups of wordings to a caller's row list: the team select's panels first, then the
 * labels and values of the situation set-up. Each group is a fixed table pairing an id with an
 * English and a German text, and the flag picks one column for the whole call. Nothing is sorted
 * or checked for duplicates here; ordering by id comes later, when TextTable_WriteBlock lays out
 * the table.
 */
#include "tools/text/teamselecttexts.h"

#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/teamselect.h"

// Adds behind whatever rows already holds, so the wordings gathered before it stay. The ids go in
// exactly as the constants give them: unlike TextParamTexts_Sample, this sets no low bit.
void TeamSelectTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // Both columns of a row keep the same placeholders, so the same arguments fit either language:
    // "Player {0}" and "Spieler {0}" each take one.
    static const ROW kRows[] = {
        {TEAM_SELECT_TEXT_TEAM_NAME, u"{0}", u"{0}"},
        {TEAM_SELECT_TEXT_TEAM_CITY, u"{0}", u"{0}"},
        {TEAM_SELECT_TEXT_UNIFORM, u"Uniform: {0}", u"Trikot: {0}"},
        {TEAM_SELECT_TEXT_UNIFORM_HOME, u"Home", u"Heim"},
        {TEAM_SELECT_TEXT_UNIFORM_AWAY, u"Away", u"Ausw\u00e4rts"},
        {TEAM_SELECT_TEXT_UNIFORM_ALTERNATE, u"Alternate", u"Ausweich"},
        {TEAM_SELECT_TEXT_CHANGE_TEAM, u"Change Team", u"Team wechseln"},
        {TEAM_SELECT_TEXT_CHANGE_UNIFORM, u"Change Uniform", u"Trikot wechseln"},
        {TEAM_SELECT_TEXT_CHANGE_TEAM_AWAY, u"Change Away Team", u"Gastteam wechseln"},
        {TEAM_SELECT_TEXT_CHANGE_UNIFORM_AWAY, u"Change Away Uniform", u"Gasttrikot wechseln"},
        {TEAM_SELECT_TEXT_PLAYER, u"Player {0}", u"Spieler {0}"},
        {TEAM_SELECT_TEXT_HOME, u"HOME", u"HEIM"},
        {TEAM_SELECT_TEXT_AWAY, u"AWAY", u"GAST"},
        {TEAM_SELECT_TEXT_OFFENSE, u"Offense", u"Angriff"},
        {TEAM_SELECT_TEXT_DEFENSE, u"Defense", u"Abwehr"},
        {TEAM_SELECT_TEXT_OVERALL, u"Overall", u"Gesamt"},
        {TEAM_SELECT_TEXT_HINT_PLAY, u"Play", u"Spielen"},
        {TEAM_SELECT_TEXT_HINT_OPTIONS, u"Options", u"Optionen"},
        {TEAM_SELECT_TEXT_HINT_MAIN_MENU, u"Main menu", u"Hauptmen\u00fc"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // The situation set-up that hands over to its team select.
    static const ROW kSituation[] = {
        {SITUATION_TEXT_LABELS[0], u"Home Score", u"Punkte Heim"},
        {SITUATION_TEXT_LABELS[1], u"Away Score", u"Punkte Gast"},
        {SITUATION_TEXT_LABELS[2], u"Possession", u"Ballbesitz"},
        {SITUATION_TEXT_LABELS[3], u"Home Timeouts", u"Auszeiten Heim"},
        {SITUATION_TEXT_LABELS[4], u"Away Timeouts", u"Auszeiten Gast"},
        {SITUATION_TEXT_LABELS[5], u"Home Short Timeouts", u"Kurze Auszeiten Heim"},
        {SITUATION_TEXT_LABELS[6], u"Away Short Timeouts", u"Kurze Auszeiten Gast"},
        {SITUATION_TEXT_LABELS[7], u"Home Team Fouls", u"Teamfouls Heim"},
        {SITUATION_TEXT_LABELS[8], u"Away Team Fouls", u"Teamfouls Gast"},
        {SITUATION_TEXT_LABELS[9], u"Quarter", u"Viertel"},
        {SITUATION_TEXT_LABELS[10], u"Game Clock", u"Spieluhr"},
        {SITUATION_TEXT_LABELS[11], u"Shot Clock", u"Wurfuhr"},
        {SITUATION_TEXT_POSSESSION[0], u"Home Ball", u"Ball Heim"},
        {SITUATION_TEXT_POSSESSION[1], u"Away Ball", u"Ball Gast"},
        {SITUATION_TEXT_POSSESSION[2], u"Jump Ball", u"Sprungball"},
        {SITUATION_TEXT_PERIODS[0], u"1st", u"1."},
        {SITUATION_TEXT_PERIODS[1], u"2nd", u"2."},
        {SITUATION_TEXT_PERIODS[2], u"3rd", u"3."},
        {SITUATION_TEXT_PERIODS[3], u"4th", u"4."},
        {SITUATION_TEXT_CLOCK, u"{0}:{1:D2}", u"{0}:{1:D2}"},
    };
    // The array index in a row only selects its id, so rows can be reordered without changing
    // which text an id gets: SITUATION_TEXT_LABELS[10] stays "Game Clock".
    for (const ROW& r : kSituation) rows->push_back({r.id, german ? r.de : r.en});
}
