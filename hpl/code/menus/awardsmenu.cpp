/*
 * Supplies texts and data for the franchise's award lists, all-star squads and power rankings. The
 * label functions keep no state: they write into the caller's handle and return it. The all-star
 * squads are instead copied into one shared table when their screen is entered, so AllStar_Fill
 * has to run before AllStar_GetPlace gives useful entries. The menu records at the end bind
 * titles, the fill and the ranking date to menu events, with two records for each screen sharing
 * the same events.
 */
#include "hpl/code/menus/awardsmenu.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/awardtexts.h"

namespace {

// Static storage, so every place is null until the first fill.
ALLSTAR_PLACE g_allStars[ALLSTAR_SQUADS][ALLSTAR_PLACES];

// The arguments hold addresses of the caller's locals, so the text is formatted here, before the
// caller returns.
TEXT_HANDLE* Format(TEXT_HANDLE* out, uint32_t id, TEXT_ARGS* args)
{
    const TEXT_HANDLE format(id);
    return TextHandle_AssignFormatted(out, &format, args);
}

}  // namespace

// The sign is dropped first, so -3 takes the suffix of 3. When the last two digits are below
// ORDINAL_SUFFIXES the remainder by that count is the index, which lets such endings have a suffix
// of their own; otherwise the last digit decides.
int32_t Text_GetOrdinalSuffix(int32_t number)
{
    const int32_t n = number < 0 ? -number : number;
    return n % 100 < ORDINAL_SUFFIXES ? n % ORDINAL_SUFFIXES : n % 10;
}

TEXT_HANDLE* Text_MakeOrdinal(TEXT_HANDLE* out, int32_t number)
{
    // Suffix texts lie two ids apart, so index 3 is at the first id plus 6.
    TEXT_HANDLE suffix(AWTEXT_SUFFIX_FIRST + 2u * static_cast<uint32_t>(Text_GetOrdinalSuffix(number)));
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&number), TextArg(&suffix)}};
    return Format(out, AWTEXT_ORDINAL, args);
}

// Weeks run Sunday to Saturday, except that the first starts on the day of the first game. With a
// first game on a Tuesday (weekday 2), week 0 is that Tuesday to Saturday, four days later. Week 1
// goes 7 days on and 2 back, to the Sunday right after, so weeks neither overlap nor leave a gap.
// A negative week counts as 0.
void AwardList_GetWeek(PACKED_DATE firstGame, int32_t week, PACKED_DATE* start, PACKED_DATE* end)
{
    PACKED_DATE from = Date_AddDays(Date_StripTime(firstGame), 7 * (week < 0 ? 0 : week));
    const int32_t weekday = Date_GetWeekday(from);
    PACKED_DATE to;
    if (week <= 0) {
        to = Date_AddDays(from, 6 - weekday);  // the first week ends on its own Saturday
    } else {
        from = Date_AddDays(from, -weekday);  // later weeks start on the Sunday
        to = Date_AddDays(from, 6);
    }
    // Either result may be left out by passing null.
    if (start != nullptr) *start = from;
    if (end != nullptr) *end = to;
}

TEXT_HANDLE* AwardList_WeekLabel(TEXT_HANDLE* out, PACKED_DATE firstGame, int32_t week)
{
    PACKED_DATE from, to;
    AwardList_GetWeek(firstGame, week, &from, &to);
    TEXT_HANDLE first, second;
    Date_GetMonthNameText(&first, Date_GetMonth(from));
    Date_GetMonthNameText(&second, Date_GetMonth(to));
    // Copied into signed locals because the text arguments take addresses.
    int32_t a = static_cast<int32_t>(Date_GetDay(from)), b = static_cast<int32_t>(Date_GetDay(to));
    // A week spans at most seven days, so equal month numbers mean the same month, and its name is
    // given once. A week from the 28th to the 3rd takes the form with both names.
    if (Date_GetMonth(from) == Date_GetMonth(to)) {
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&first), TextArg(&a), TextArg(&b)}};
        return Format(out, AWTEXT_WEEK_ONE_MONTH, args);
    }
    TEXT_ARGLIST<4> args = {{0, 4}, {TextArg(&first), TextArg(&a), TextArg(&second), TextArg(&b)}};
    return Format(out, AWTEXT_WEEK_TWO_MONTHS, args);
}

// Row 0 is month 10, row 1 is 11 and row 2 wraps to 0. The second remainder keeps negative rows in
// 0 to 11 as well: row -11 gives -1, then 11.
int32_t AwardList_MonthOfRow(int32_t row) { return ((row + 10) % 12 + 12) % 12; }

TEXT_HANDLE* AwardList_MonthLabel(TEXT_HANDLE* out, int32_t row)
{
    return Date_GetMonthNameText(out, static_cast<uint32_t>(AwardList_MonthOfRow(row)));
}

// The view is an index into the titles, and WeekTitle, MonthTitle and RookieTitle rely on their
// order. A view outside the table leaves the title unchanged.
void AwardList_SetTitle(MENU_CONTROLLER* menu, int32_t view)
{
    static const uint32_t kTitles[AWARD_LIST_VIEWS] = {AWTEXT_PLAYERS_OF_WEEK, AWTEXT_PLAYERS_OF_MONTH, AWTEXT_ROOKIES_OF_MONTH};
    if (menu == nullptr || view < 0 || view >= AWARD_LIST_VIEWS) return;
    Menu_SetTitleText(menu, TEXT_HANDLE(kTitles[view]));
}

// Writes every place on each run, so nothing of an earlier fill remains. A squad that is not
// found, or has fewer players than places, leaves null entries.
void AllStar_Fill()
{
    for (int32_t s = 0; s < ALLSTAR_SQUADS; ++s) {
        const TEAM_RECORD* squad = Roster_FindTeamByValue(static_cast<uint32_t>(ALLSTAR_TEAM_VALUE + s), 0);
        for (int32_t place = 0; place < ALLSTAR_PLACES; ++place) {
            PLAYER_RECORD* p = squad != nullptr && place < squad->playerCount ? squad->players[place] : nullptr;
            // The team is looked up from the player rather than taken from the squad he is listed
            // in.
            g_allStars[s][place] = ALLSTAR_PLACE{p, p != nullptr ? RosterPlayer_FindTeam(p) : nullptr};
        }
    }
}

// Null means the indices are out of range; an empty place still gives an entry, with a null
// player. The pointer leads into the shared table, so the next fill changes what it shows.
const ALLSTAR_PLACE* AllStar_GetPlace(int32_t squad, int32_t place)
{
    if (squad < 0 || squad >= ALLSTAR_SQUADS || place < 0 || place >= ALLSTAR_PLACES) return nullptr;
    return &g_allStars[squad][place];
}

// Starters are named by position, the place serving as position number. Later places are numbered
// from the top of the squad, so the first reserve is ALLSTAR_STARTERS + 1, not 1.
TEXT_HANDLE* AllStar_PlaceText(TEXT_HANDLE* out, int32_t place)
{
    if (place >= 0 && place < ALLSTAR_STARTERS) {
        TextHandle_Release(out);
        *out = Position_GetText(static_cast<uint32_t>(place));
        return out;
    }
    int32_t number = place + 1;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    return Format(out, AWTEXT_RESERVE, args);
}

void PowerRankings_SetDate(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    TEXT_HANDLE date, text;
    Date_FormatWithMonthName(&date, Franchise_GetState()->rankingDate);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&date)}};
    Format(&text, AWTEXT_RANKING_DATE, args);
    Menu_SetPageText(menu, POWER_RANKINGS_DATE_TEXT, text);
    // Both handles belong to this function and are released only after the page has been given the
    // text; the date must last until the formatting that uses it is done.
    TextHandle_Release(&text);
    TextHandle_Release(&date);
}

void PowerRankings_OnPageSetUp(MENU_CONTROLLER* menu)
{
    PowerRankings_SetDate(menu);
    // PowerRankings_SetDate checks for a null menu itself, so only the title needs the check here.
    if (menu != nullptr) Menu_SetTitleText(menu, TEXT_HANDLE(AWTEXT_POWER_RANKINGS));
}

// ---------------------------------------------------------------------------------------------
// Menu records

namespace {

void AllStarOpen(MENU_CONTROLLER*) { AllStar_Fill(); }
void AllStarTitle(MENU_CONTROLLER* menu)
{
    if (menu != nullptr) Menu_SetTitleText(menu, TEXT_HANDLE(AWTEXT_ALLSTAR_TITLE));
}
void WeekTitle(MENU_CONTROLLER* menu) { AwardList_SetTitle(menu, 0); }
void MonthTitle(MENU_CONTROLLER* menu) { AwardList_SetTitle(menu, 1); }
void RookieTitle(MENU_CONTROLLER* menu) { AwardList_SetTitle(menu, 2); }

const MENU_ACTION kAllStarOpen[] = {MenuAction_Call(AllStarOpen), MenuAction_End()};
const MENU_ACTION kAllStarTitle[] = {MenuAction_Call(AllStarTitle), MenuAction_End()};
// The squads are filled on enter and the title is set on ready.
const MENU_EVENT_PAIR kAllStarEvents[] = {{MENU_EVENT_ENTER, kAllStarOpen}, {MENU_EVENT_READY, kAllStarTitle}, {0, nullptr}};
const MENU_ACTION kWeek[] = {MenuAction_Call(WeekTitle), MenuAction_End()};
const MENU_ACTION kMonth[] = {MenuAction_Call(MonthTitle), MenuAction_End()};
const MENU_ACTION kRookie[] = {MenuAction_Call(RookieTitle), MenuAction_End()};
const MENU_EVENT_PAIR kWeekEvents[] = {{MENU_EVENT_READY, kWeek}, {0, nullptr}};
const MENU_EVENT_PAIR kMonthEvents[] = {{MENU_EVENT_READY, kMonth}, {0, nullptr}};
const MENU_EVENT_PAIR kRookieEvents[] = {{MENU_EVENT_READY, kRookie}, {0, nullptr}};
// Both records set the date and the title: the page set-up sets the date itself.
const MENU_ACTION kRankings[] = {MenuAction_Call(PowerRankings_OnPageSetUp), MenuAction_End()};
const MENU_EVENT_PAIR kRankingsEvents[] = {{MENU_EVENT_READY, kRankings}, {0, nullptr}};

// Positional like the record itself, so the values must follow MENU_DEFINITION's field order.
// Every screen built here uses the standard handler and the back flag.
constexpr MENU_DEFINITION Definition(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,            nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr,      scene,
                           nullptr, nullptr, 0,       0,                    MENU_DEF_BACK, 0};
}

constexpr const char16_t* kSheet = u"hpl_com_spreadsheet";
constexpr const char16_t* kSheetNoBar = u"hpl_com_spreadsheet_no_bar";

}  // namespace

const MENU_DEFINITION FranchiseMenu_AllStarTeam = Definition(u"FranchiseMenu_AllStarTeam", kAllStarEvents, kSheet);
const MENU_DEFINITION FranchiseMenu_AllStarTeam_HPLdotcom = Definition(u"FranchiseMenu_AllStarTeam_HPLdotcom", kAllStarEvents, kSheet);
const MENU_DEFINITION FranchiseMenu_PlayersOfWeek = Definition(u"FranchiseMenu_PlayersOfWeek", kWeekEvents, kSheetNoBar);
const MENU_DEFINITION FranchiseMenu_PlayersOfWeek_HPLdotcom = Definition(u"FranchiseMenu_PlayersOfWeek_HPLdotcom", kWeekEvents, kSheetNoBar);
const MENU_DEFINITION FranchiseMenu_PlayersOfMonth = Definition(u"FranchiseMenu_PlayersOfMonth", kMonthEvents, kSheetNoBar);
const MENU_DEFINITION FranchiseMenu_PlayersOfMonth_HPLdotcom =
    Definition(u"FranchiseMenu_PlayersOfMonth_HPLdotcom", kMonthEvents, kSheetNoBar);
const MENU_DEFINITION FranchiseMenu_RookiesOfMonth = Definition(u"FranchiseMenu_RookiesOfMonth", kRookieEvents, kSheetNoBar);
const MENU_DEFINITION FranchiseMenu_RookiesOfMonth_HPLdotcom =
    Definition(u"FranchiseMenu_RookiesOfMonth_HPLdotcom", kRookieEvents, kSheetNoBar);
const MENU_DEFINITION FranchiseMenu_PowerRankings = Definition(u"FranchiseMenu_PowerRankings", kRankingsEvents, kSheetNoBar);
// The only pair whose two records use different scenes: this one takes the sheet with the bar.
const MENU_DEFINITION FranchiseMenu_PowerRankings_HPLdotcom =
    Definition(u"FranchiseMenu_PowerRankings_HPLdotcom", kRankingsEvents, kSheet);
