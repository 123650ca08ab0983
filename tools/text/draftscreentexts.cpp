#include "tools/text/draftscreentexts.h"

#include "hpl/code/menus/draftscreentexts.h"

void DraftScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    static const ROW kRows[] = {
        {DRAFT_TEXT_CLOCK, u"{0}:{1}", u"{0}:{1}"},
        {DRAFT_TEXT_ON_CLOCK, u"{0} are on the clock.", u"{0} sind am Zug."},
        {DRAFT_TEXT_CLOCK_WARNING, u"Only thirty seconds left to make your pick!", u"Nur noch drei\u00dfig Sekunden f\u00fcr Ihre Wahl!"},
        {DRAFT_TEXT_TIME_UP, u"Time is up: the computer makes your pick.", u"Die Zeit ist um: der Computer w\u00e4hlt f\u00fcr Sie."},
        {DRAFT_TEXT_COMPUTER_PICKING, u"The computer is picking...", u"Der Computer w\u00e4hlt..."},
        {DRAFT_TEXT_COMPLETE, u"The draft is complete.", u"Der Draft ist beendet."},
        {DRAFT_TEXT_ASK_COMPUTER_FINISH, u"Let the computer finish the draft?", u"Den Draft vom Computer beenden lassen?"},
        {DRAFT_TEXT_ASK_PICK, u"Draft {0} for the {1}?", u"{0} f\u00fcr {1} w\u00e4hlen?"},
        {DRAFT_TEXT_PICK, u"Round {0}, pick {1} by the {2}", u"Runde {0}, Pick {1} von {2}"},
        {DRAFT_TEXT_UNDRAFTED, u"Undrafted", u"Nicht gedraftet"},
        {LOTTERY_TEXT_ODDS_ROW, u"{0}. {1} ({2}%)", u"{0}. {1} ({2}%)"},
        {LOTTERY_TEXT_COUNTDOWN_ROW, u"{0}. {1}", u"{0}. {1}"},
        {LOTTERY_TEXT_RESULT_ROW, u"Pick {0}: {1}", u"Pick {0}: {1}"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}
