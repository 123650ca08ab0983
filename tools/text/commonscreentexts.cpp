#include "tools/text/commonscreentexts.h"

#include "hpl/code/menus/controllerassign.h"
#include "hpl/code/menus/teamprofile.h"

void CommonScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    static const ROW kRows[] = {
        {CATEXT_TOO_MANY_ON_A_SIDE, u"Only one controller may play for each team online.",
         u"Online darf je Team nur ein Controller spielen."},
        {CATEXT_NOBODY_ASSIGNED, u"Move a controller to a team to play.", u"Ordne einem Team einen Controller zu."},
        {CATEXT_ONE_USER_ONLY, u"Only one controller may play in this mode.", u"In diesem Modus darf nur ein Controller spielen."},
        {CATEXT_KEEP_CHANGES, u"Keep the new controller sides?", u"Neue Controller-Seiten behalten?"},
        {CATEXT_RESTRICTED_HINT, u"Options", u"Optionen"},
        {TEAMPROFILE_TEXT_PERCENT, u"{0}", u"{0}"},
        {TEAMPROFILE_TEXT_NO_VALUE, u"--", u"--"},
        {TEAMPROFILE_TEXT_HIDDEN, u"??", u"??"},
        {TEAMPROFILE_TEXT_NAME, u"{0}", u"{0}"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}
