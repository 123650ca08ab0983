/*
 * Appends the wording of the franchise screens' fixed texts to a text table the caller is
 * building, in English or in German. The one function walks a static list of ids with both
 * wordings, picks the language by the flag and pushes the rows in list order behind whatever the
 * vector already holds. The ids come from the screens' own headers, so a screen and its wording
 * are tied together by the shared constant alone. Nothing is kept between calls, so each language
 * takes a call of its own.
 */
#include "tools/text/franchisescreentexts.h"

#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/franchiseoptions.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/menus/inboxscreen.h"
#include "hpl/code/menus/joboffers.h"
#include "hpl/code/menus/rumormill.h"
#include "hpl/code/menus/simcentral.h"

// The vector is dereferenced without a check, so rows must not be null. Ids already in it are not
// looked for either: a second call on the same vector adds a second row for each id, so use one
// vector per language.
void FranchiseScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Keeps the id as its header gives it, with both languages side by side. Leaving out the last
    // initialiser still compiles and leaves de null, which gives the German table no text to push,
    // so fill in both.
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    static const ROW kRows[] = {
        {OPTIONS_TEXT_TRADE_OVERRIDE, u"Trade Override", u"Trades erzwingen"},
        {OPTIONS_TEXT_COMPUTER_TRADES, u"Computer Trades", u"Computer-Trades"},
        {OPTIONS_TEXT_MORALE, u"Morale Effects", u"Moral-Effekte"},
        {OPTIONS_TEXT_SEASON_FATIGUE, u"Season Fatigue", u"Saisonersch\u00f6pfung"},
        {OPTIONS_TEXT_QUARTER_LENGTH, u"Quarter Length", u"Viertell\u00e4nge"},
        {OPTIONS_TEXT_SIM_QUARTER_LENGTH, u"Simulated Quarter Length", u"Simulierte Viertell\u00e4nge"},
        {OPTIONS_TEXT_COMPUTER_SIGNINGS, u"Computer Signings", u"Computer-Verpflichtungen"},
        {NEWS_TEXT_HINT_FIRST, u"{0} {1}: back to the desk", u"{0} {1}: zur\u00fcck zum Schreibtisch"},
        {NEWS_TEXT_HINT_FOLDERS_2, u"{0} {1}: read this folder", u"{0} {1}: diesen Ordner lesen"},
        {NEWS_TEXT_HINT_READING_2, u"{0} {1}: back to the folders", u"{0} {1}: zur\u00fcck zu den Ordnern"},
        {NEWS_TEXT_HINT_FOLDERS_3, u"{0} {1}: choose a folder", u"{0} {1}: Ordner w\u00e4hlen"},
        {NEWS_TEXT_HINT_READING_3, u"{0} {1}: choose a message", u"{0} {1}: Nachricht w\u00e4hlen"},
        {NEWS_TEXT_HINT_LAST, u"{0} {1}: franchise menu", u"{0} {1}: Franchise-Men\u00fc"},
        {NEWS_TEXT_UNREAD, u"*", u"*"},
        {NEWS_TEXT_READ, u"", u""},
        {NEWS_TEXT_LABEL_FOLDERS, u"Folders", u"Ordner"},
        {NEWS_TEXT_LABEL_MESSAGES, u"Messages", u"Nachrichten"},
        {NEWS_TEXT_LABEL_TITLE, u"Inbox", u"Posteingang"},
        {NEWS_TEXT_FOLDER_ALL, u"All Messages", u"Alle Nachrichten"},
        {SIMCENTRAL_TEXT_SIMULATE_DAY, u"Simulate to this day", u"Bis zu diesem Tag simulieren"},
        {SIMCENTRAL_TEXT_VIEW_DAY, u"View the day", u"Tag ansehen"},
        {SIMCENTRAL_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {SIMCENTRAL_TEXT_BOX_SCORE, u"Box score", u"Statistik"},
        {SIMCENTRAL_TEXT_QUESTION, u"What would you like to do?", u"Was m\u00f6chtest du tun?"},
        {SIMCENTRAL_TEXT_NO_GAMES, u"There are no games on this day.", u"An diesem Tag gibt es keine Spiele."},
        {SIMCENTRAL_TEXT_NUMBER, u"{0}", u"{0}"},
        {SIMCENTRAL_TEXT_INBOX_CAPPED, u"{0}+", u"{0}+"},
        {SIMCENTRAL_TEXT_RECORD, u"{0}-{1}", u"{0}-{1}"},
        {SIMCENTRAL_TEXT_LEADER_TEXT, u"-", u"-"},
        {SIMCENTRAL_TEXT_GAMES_BEHIND, u"{0:F1}", u"{0:F1}"},
        {SIMCENTRAL_TEXT_PERCENT, u"{0:F1}%", u"{0:F1}%"},
        {SIMCENTRAL_TEXT_VALUE, u"{0:F1}", u"{0:F1}"},
        {SIMCENTRAL_TEXT_WON, u"W {0}-{1}", u"S {0}-{1}"},
        {SIMCENTRAL_TEXT_LOST, u"L {0}-{1}", u"N {0}-{1}"},
        {SIMCENTRAL_TEXT_STANDINGS_TITLE, u"Standings", u"Tabelle"},
        {SIMCENTRAL_TEXT_LEADERS_TITLE, u"Leaders", u"Bestenliste"},
        {SIMCENTRAL_TEXT_SIMULATING, u"Simulating...", u"Simuliere..."},
        {SIMCENTRAL_TEXT_SWITCH_TEAM, u"Switch team", u"Team wechseln"},
        {SIMCENTRAL_TEXT_DAILY_TITLE, u"Games of the Day", u"Spiele des Tages"},
        {SIMCENTRAL_TEXT_DAILY_SUBTITLE, u"Mark the games to play", u"Spiele zum Spielen markieren"},
        {SIMCENTRAL_TEXT_ALL_STAR, u"All-Star Game", u"All-Star-Spiel"},
        {SIMCENTRAL_TEXT_VERSUS, u"vs {0}", u"gegen {0}"},
        {SIMCENTRAL_TEXT_AT, u"at {0}", u"bei {0}"},
        {SIMCENTRAL_TEXT_WIN_MARK, u"W", u"S"},
        {SIMCENTRAL_TEXT_LOSS_MARK, u"L", u"N"},
        {HPLDOTCOM_TEXT_LEAGUE_TITLE, u"League News", u"Liga-Nachrichten"},
        {HPLDOTCOM_TEXT_TEAM_TITLE, u"{0} News", u"{0}: Nachrichten"},
        {HPLDOTCOM_TEXT_ASK_SIMULATE_GAME, u"Simulate to this game?", u"Bis zu diesem Spiel simulieren?"},
        {HPLDOTCOM_TEXT_ASK_SIMULATE_DATE, u"Simulate to this date?", u"Bis zu diesem Datum simulieren?"},
        {HPLDOTCOM_TEXT_HELP_CALENDAR, u"Choose a game", u"Spiel w\u00e4hlen"},
        {HPLDOTCOM_TEXT_HELP_NEWS, u"Choose a story", u"Meldung w\u00e4hlen"},
        {HPLDOTCOM_TEXT_HELP_SWITCH_TEAM, u"Switch team", u"Team wechseln"},
        {HPLDOTCOM_TEXT_YESTERDAY, u"Yesterday", u"Gestern"},
        {HPLDOTCOM_TEXT_TODAY, u"Today", u"Heute"},
        {HPLDOTCOM_TEXT_TOMORROW, u"Tomorrow", u"Morgen"},
        {HPLDOTCOM_TEXT_MATCHUP, u"{0} at {1}", u"{0} bei {1}"},
        {HPLDOTCOM_TEXT_SCORE, u"{0} {1} - {2} {3}", u"{0} {1} - {2} {3}"},
        {HPLDOTCOM_TEXT_NO_GAME, u"No game", u"Kein Spiel"},
        {HPLDOTCOM_TEXT_VALUE, u"{0}", u"{0}"},
        {HPLDOTCOM_TEXT_PASS_TITLE, u"League Pass", u"Liga-Pass"},
        {FRANCHISE_TEXT_PENDING_HINT, u"Press {0} {1} to carry on when you are ready.", u"Mit {0} {1} geht es weiter, wenn du bereit bist."},
        {RUMOR_TEXT_TITLE, u"Rumor Mill", u"Ger\u00fcchtek\u00fcche"},
        {RUMOR_TEXT_EMPTY, u"No rumors are going around.", u"Zurzeit gibt es keine Ger\u00fcchte."},
        {RUMOR_TEXT_BULLET, u"-", u"-"},
        {RUMOR_TEXT_NAME_LINE, u"{0}, {1}", u"{0}, {1}"},
        {JOBOFFERS_TEXT_ROSTER_SHOWN, u"Hide Roster", u"Kader ausblenden"},
        {JOBOFFERS_TEXT_ROSTER_HIDDEN, u"Show Roster", u"Kader zeigen"},
        {JOBOFFERS_TEXT_FIRST_USER, u"User {0}: choose the team you will run.", u"Spieler {0}: W\u00e4hle das Team, das du f\u00fchrst."},
        {JOBOFFERS_TEXT_NEXT_USER, u"User {0}: choose the team you will run.", u"Spieler {0}: W\u00e4hle das Team, das du f\u00fchrst."},
        {JOBOFFERS_TEXT_TAKE_REPLACEMENT, u"Take the job with this team?", u"Den Posten bei diesem Team annehmen?"},
        {LEAGUEMODE_TEXT_UNNAMED_TEAM, u"Computer", u"Computer"},
    };
    // Setting the low bit makes the stored id odd whatever the constant holds: 0x20 and 0x21 would
    // both be stored as 0x21. Constants that differ in that bit alone would share one id, so new
    // ones must lie at least two apart, counted from an even number.
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german ? r.de : r.en});
}
