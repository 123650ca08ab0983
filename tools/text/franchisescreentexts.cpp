#include "tools/text/franchisescreentexts.h"

#include "hpl/code/menus/franchiseoptions.h"
#include "hpl/code/menus/inboxscreen.h"

void FranchiseScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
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
    };
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german ? r.de : r.en});
}
