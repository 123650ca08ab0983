/*
 * Appends the wording of the playoff, challenge, mode set-up and team slider screens to a caller's
 * row list, in English or German. One function holds it all: tables local to it pair ids with both
 * wordings, and loops push the chosen one. The loops, not the tables, set an id's lowest bit, so
 * the constants can be listed as they are declared. Two groups are built by index instead: the
 * slider labels, matched with an array of ids, and the quarter lengths of 1 to 12 minutes, put
 * together from digits.
 */
#include "tools/text/playoffscreentexts.h"

#include <string>

#include "common/code/menus/optionsmenu.h"
#include "hpl/code/menus/challengesettings.h"
#include "hpl/code/menus/modesetup.h"
#include "hpl/code/menus/optiontexts.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/menus/teamsliders.h"

// Only the wording depends on german; the ids, their order and the number of rows are the same for
// both languages. Rows already in the list stay, and no check is made for an id that is there
// already.
void PlayoffScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // One text in both languages. There is no falling back to English here: the loops read de as
    // it stands, so a row that reads the same in German has to repeat its text, as "Best of 7"
    // does.
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // Placeholders keep their numbers in both languages, though the words around them may change:
    // "The {0} are the champions!" becomes "{0} ist Meister!", without an article. "First Round"
    // and "Injuries" are worded here and again in kSetup, so new wording for them has to go into
    // both.
    static const ROW kRows[] = {
        {PLAYOFF_TEXT_NO_USER_TEAM, u"Choose at least one team to control.", u"W\u00e4hle mindestens ein Team, das du steuerst."},
        {PLAYOFF_TEXT_ACCEPT, u"Start the playoffs with these teams?", u"Die Playoffs mit diesen Teams beginnen?"},
        {PLAYOFF_TEXT_USER_CHAMPION, u"The {0} are the champions!", u"{0} ist Meister!"},
        {PLAYOFF_TEXT_USER_FINAL_LOSS, u"The {0} lost the finals.", u"{0} hat das Finale verloren."},
        {PLAYOFF_TEXT_CHAMPION, u"The {0} win the title.", u"{0} gewinnt den Titel."},
        {PLAYOFF_TEXT_USER_ELIMINATED, u"The {0} have been eliminated.", u"{0} ist ausgeschieden."},
        {PLAYOFF_TEXT_DAY_TITLE, u"{0}: Day {1}", u"{0}: Tag {1}"},
        {PLAYOFF_TEXT_SCORE, u"{0} - {1}", u"{0} - {1}"},
        {PLAYOFF_TEXT_NO_SCORE, u"-", u"-"},
        {PLAYOFF_TEXT_SERIES_WINS, u"{0}", u"{0}"},
        {PLAYOFF_ROUND_NAME_TEXTS[0], u"First Round", u"Erste Runde"},
        {PLAYOFF_ROUND_NAME_TEXTS[1], u"Conference Semifinals", u"Conference-Halbfinale"},
        {PLAYOFF_ROUND_NAME_TEXTS[2], u"Conference Finals", u"Conference-Finale"},
        {PLAYOFF_ROUND_NAME_TEXTS[3], u"Finals", u"Finale"},
        {OPTIONS_ON_OFF_LABELS[0], u"Off", u"Aus"},
        {OPTIONS_ON_OFF_LABELS[1], u"On", u"An"},
        {OPTIONS_TEXT_PERCENT, u"{0}%", u"{0} %"},
        {CHALLENGE_TEXT_UNAVAILABLE, u"n/a", u"k. A."},
        {CHALLENGE_TEXT_NUMBER, u"{0}", u"{0}"},
        {CHALLENGE_TEXT_LEAGUE_LABELS[0], u"Difficulty", u"Schwierigkeit"},
        {CHALLENGE_TEXT_LEAGUE_LABELS[1], u"Quarter Length", u"Viertell\u00e4nge"},
        {CHALLENGE_TEXT_LEAGUE_LABELS[2], u"Fatigue", u"Ersch\u00f6pfung"},
        {CHALLENGE_TEXT_LEAGUE_LABELS[3], u"Injuries", u"Verletzungen"},
        {CHALLENGE_TEXT_STREET_LABELS[0], u"Court", u"Platz"},
        {CHALLENGE_TEXT_STREET_LABELS[1], u"Make It, Take It", u"Wer trifft, beh\u00e4lt den Ball"},
        {CHALLENGE_TEXT_STREET_LABELS[2], u"Game Point", u"Spielpunkte"},
        {CHALLENGE_TEXT_STREET_LABELS[3], u"Win By", u"Vorsprung"},
        {CHALLENGE_TEXT_STREET_LABELS[4], u"", u""},
        {CHALLENGE_TEXT_STREET_LABELS[5], u"Starting Possession", u"Erster Ballbesitz"},
        {CHALLENGE_TEXT_STREET_LABELS[6], u"Player Pool", u"Spielerauswahl"},
        {CHALLENGE_TEXT_STREET_LABELS[7], u"Winners Out", u"Sieger gibt ab"},
        {CHALLENGE_TEXT_POSSESSION[0], u"Coin Toss", u"M\u00fcnzwurf"},
        {CHALLENGE_TEXT_POSSESSION[1], u"Home", u"Heim"},
        {CHALLENGE_TEXT_POSSESSION[2], u"Away", u"Gast"},
        {CHALLENGE_TEXT_POSSESSION[3], u"Loser's Ball", u"Ball f\u00fcr den Verlierer"},
        {CHALLENGE_TEXT_PLAYER_POOL[0], u"Street Players", u"Stra\u00dfenspieler"},
        {CHALLENGE_TEXT_PLAYER_POOL[1], u"League Players", u"Ligaspieler"},
        {CHALLENGE_TEXT_PLAYER_POOL[2], u"All Players", u"Alle Spieler"},
    };
    // The or makes the id odd, as static text ids are: one ending in hexadecimal 8 is stored
    // ending in 9, and an odd one is unchanged.
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german ? r.de : r.en});
    // Shares its index with kSlidersDe and TEAMSLIDER_TEXT_LABELS: entry 3 is "Inside Focus" here
    // and "Spiel unter dem Korb" in German. A row moved in one array has to move in the others. An
    // entry too many would not compile, but a missing one leaves a null pointer.
    static const char16_t* const kSlidersEn[TEAMSLIDER_ROWS] = {u"Tempo", u"Crash Boards", u"Defensive Pressure", u"Inside Focus",
                                                                u"Fast Break", u"Three-Point Shots", u"Post-Up Play", u"Double Teams",
                                                                u"Help Defense", u"Bench Minutes", u"Foul Aggression"};
    static const char16_t* const kSlidersDe[TEAMSLIDER_ROWS] = {u"Tempo", u"Rebounds", u"Defensivdruck", u"Spiel unter dem Korb",
                                                                u"Schnellangriff", u"Dreipunktw\u00fcrfe", u"Postspiel", u"Doppeln",
                                                                u"Aushilfe", u"Bankminuten", u"Foulh\u00e4rte"};
    // The mode set-ups (franchise, season, playoffs, tournament): their labels and value texts; the
    // start question is one text for all four.
    static const ROW kSetup[] = {
        {MODESETUP_TEXT_START, u"Start with these settings?", u"Mit diesen Einstellungen beginnen?"},
        {MODESETUP_TEXT_OFF, u"Off", u"Aus"},
        {MODESETUP_TEXT_ON, u"On", u"An"},
        {0xBFB4AF6Fu, u"Auto Save", u"Automatisch speichern"},
        {0x3BA54B0Fu, u"First Round", u"Erste Runde"},
        {0x715A2CA9u, u"Second Round", u"Zweite Runde"},
        {0x942D11F9u, u"Conference Finals", u"Conference-Finale"},
        {0x0D2802EFu, u"Finals", u"Finale"},
        {0x3B3C26D1u, u"Injuries", u"Verletzungen"},
        {0xFF12917Bu, u"Fantasy Draft", u"Fantasy-Draft"},
        {0xBC325E35u, u"Coaching", u"Coaching"},
        {0x031424A5u, u"Quarter Length", u"Viertell\u00e4nge"},
        {0xB0B94503u, u"Simulated Quarter Length", u"Viertell\u00e4nge simuliert"},
        {0xAF56CED1u, u"Best of 7", u"Best of 7"},
        {0xB64AC1F5u, u"Best of 1", u"Best of 1"},
        {0x2B32E8F5u, u"Best of 3", u"Best of 3"},
        {0x00DC5EE3u, u"Best of 5", u"Best of 5"},
        {0x474BAB51u, u"Manual", u"Manuell"},
        {0x787C3F63u, u"Automatic", u"Automatisch"},
        // The tournament, franchise and season set-ups' own rows.
        {0x4A6015FBu, u"Tournament Teams", u"Turnierteams"},
        {0x23F4F0E1u, u"4 Teams", u"4 Teams"},
        {0x74299CCFu, u"8 Teams", u"8 Teams"},
        {0xBCD10C9Fu, u"16 Teams", u"16 Teams"},
        {0xC07E454Fu, u"User Teams", u"Eigene Teams"},
        {0xAB362753u, u"1", u"1"}, {0x114CB755u, u"2", u"2"}, {0xCE4A3A97u, u"3", u"3"}, {0xBEC8911Bu, u"4", u"4"},
        {0x61CE1CD9u, u"5", u"5"}, {0xDBB48CDFu, u"6", u"6"}, {0x04B2011Du, u"7", u"7"}, {0x3AB1DBC5u, u"8", u"8"},
        {0x058600A1u, u"Season Length", u"Saisonl\u00e4nge"},
        {0x899B507Fu, u"29 Games", u"29 Spiele"},
        {0x2921B349u, u"58 Games", u"58 Spiele"},
        {0xDA5C4C67u, u"82 Games", u"82 Spiele"},
        {0x50963DD3u, u"Team Chemistry", u"Teamchemie"},
        {0x204C6547u, u"Player Roles", u"Spielerrollen"},
        {0x1EC05F77u, u"Player Training", u"Spielertraining"},
        {0x19EECF2Fu, u"Trade Deadline", u"Transferschluss"},
        {0x3B550BADu, u"Trade Override", u"Transfers erzwingen"},
        {0x649F0A1Fu, u"Computer Trades", u"Computer-Transfers"},
        {0x2BAF1215u, u"Preseason", u"Saisonvorbereitung"},
        {0x0378718Du, u"Initial Scouting", u"Erstes Scouting"},
        {0xA9E804D1u, u"Customize League", u"Liga anpassen"},
        {0xF98983D9u, u"Computer Free Agency", u"Computer-Vertragsmarkt"},
    };
    // The hexadecimal ids in kSetup are odd already, so the or matters only for the named
    // constants.
    for (const ROW& r : kSetup) rows->push_back({r.id | 1u, german ? r.de : r.en});
    for (int32_t r = 0; r < TEAMSLIDER_ROWS; ++r) rows->push_back({TEAMSLIDER_TEXT_LABELS[r] | 1u, german ? kSlidersDe[r] : kSlidersEn[r]});
    // The team sliders' info panel.
    static const ROW kInfo[] = {
        {TEAMSLIDER_TEXT_CAPTION_TEAM, u"Team", u"Team"},
        {TEAMSLIDER_TEXT_CAPTION_COACH, u"Head Coach", u"Cheftrainer"},
        {TEAMSLIDER_TEXT_CAPTION_PROFILE, u"Coaching Style", u"Trainerstil"},
        {TEAMSLIDER_TEXT_PROFILE, u"Style {0}", u"Stil {0}"},
        {TEAMSLIDER_TEXT_TENDENCY, u"{0}%", u"{0} %"},
        {TEAMSLIDER_TEXT_COACH_NAME, u"{0:NAME}", u"{0:NAME}"},
    };
    for (const ROW& r : kInfo) rows->push_back({r.id | 1u, german ? r.de : r.en});
    // The ids are indexed by minutes less one: 1 minute takes element 0 and 12 minutes element 11,
    // so the array needs at least twelve.
    for (uint32_t m = 1; m <= 12; ++m) {
        // The digits are made by hand: 12 gives "12", and 7 gives "7" with no leading zero. The
        // braces matter, as in parentheses the first of two characters would be taken for a repeat
        // count. Two digits are the most this can write, so it holds up to 99.
        const std::u16string minutes = m >= 10 ? std::u16string{char16_t(u'0' + m / 10), char16_t(u'0' + m % 10)}
                                               : std::u16string{char16_t(u'0' + m)};
        rows->push_back({OPTION_TEXT_QUARTER_LENGTH[m - 1] | 1u, minutes + (german ? u" Min." : u" min")});
    }
}
