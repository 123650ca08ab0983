#include "tools/text/teamselecttexts.h"

#include "hpl/code/menus/teamselect.h"

void TeamSelectTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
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
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}
