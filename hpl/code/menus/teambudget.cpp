/*
 * Drives two franchise pages, a five-season team budget and a team history, and defines their menu
 * records. Opening the budget picks the active team and caches its figures per season in one
 * shared state; events then change the team, which recaches everything, or step the season, which
 * only moves an index. The layout asks for its texts by number through the field callbacks, and
 * the frame event places the bar from the cached figures. The history page caches nothing and asks
 * the game mode for the user team again whenever it needs it.
 */
#include "hpl/code/menus/teambudget.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

enum : int32_t { PAGE_TEXT_TITLE = 19, LOGO_SLOT_TEAM = 32, GAME_MODE_NO_TITLES = 4 };

TEAM_BUDGET_STATE g_budget;

TEAM_BUDGET_STATE& B() { return g_budget; }

TEXT_HANDLE Money(int32_t amount)
{
    TEXT_HANDLE out{};
    Money_FormatText(amount, &out);
    return out;
}

// Builds a text whose one argument is the team's name. The name handle is released only after the
// formatting has read it, and the result is the caller's to release.
TEXT_HANDLE WithTeam(uint32_t id, const TEAM_RECORD* team)
{
    TEXT_HANDLE format = id | 1u, out{}, name = RosterTeam_GetNameText1(team);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&name);
    return out;
}

// Leaving early on the same team keeps the season being viewed, since a refresh would set it back
// to 0. When the one flagged team is already shown, both team arrows wrap round to it and change
// nothing.
void Show(TEAM_RECORD* team, MENU_CONTROLLER* menu)
{
    if (team == nullptr || team == B().team) return;
    B().team = team;
    TeamBudget_Refresh(menu);
}

}  // namespace

TEAM_BUDGET_STATE* TeamBudget_GetState() { return &g_budget; }

// The state is cleared first and the team set next, because TeamBudget_Refresh reads the team from
// the state and not from an argument.
void TeamBudget_OnOpen(MENU_CONTROLLER* menu)
{
    std::memset(&g_budget, 0, sizeof g_budget);
    B().team = Franchise_GetActiveTeam();
    GameMode_SetFocusTeam(B().team);
    TeamBudget_Refresh(menu);
}

// Takes a snapshot of all five seasons at once, so stepping the season needs no new finance calls
// for the bar. A change to payroll, staff or cap reaches the cached figures only through another
// call. Without a menu the figures are still refreshed and just the title is left alone.
void TeamBudget_Refresh(MENU_CONTROLLER* menu)
{
    B().season = 0;
    for (int32_t offset = 0; offset < TEAM_BUDGET_SEASONS; ++offset) {
        B().commitments[offset] = Finance_GetPayroll(B().team, offset) + Finance_GetOwed(B().team, offset);
        B().staffSalaries[offset] = Finance_GetAllStaffSalaries(B().team, offset);
        B().cap[offset] = Finance_GetCap(offset);
        B().taxLine[offset] = Finance_GetTaxLine(offset);
    }
    if (menu == nullptr) return;
    TEXT_HANDLE title = WithTeam(CONTRACT_SCREEN_TEXT_BUDGET_TITLE, B().team);
    Menu_SetPageText(menu, PAGE_TEXT_TITLE, title);
    TextHandle_Release(&title);
}

void TeamBudget_NextTeam(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* next = GameMode_GetNextFlaggedTeam(B().team);
    Show(next != nullptr ? next : GameMode_GetFirstFlaggedTeam(), menu);
}

void TeamBudget_PrevTeam(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* prev = GameMode_GetPrevFlaggedTeam(B().team);
    // No previous team means wrapping to the last: the walk goes through the flagged teams from
    // the front and prev ends on the final one. With none flagged it stays null and Show returns.
    if (prev == nullptr)
        for (TEAM_RECORD* t = GameMode_GetFirstFlaggedTeam(); t != nullptr; t = GameMode_GetNextFlaggedTeam(t)) prev = t;
    Show(prev, menu);
}

void TeamBudget_StepSeason(int32_t step)
{
    // The remainder of a negative number is negative in C++, so the season count is added and the
    // remainder taken again. From 0 a step of -1 gives -1, then 4, then 4; from 4 a step of 1
    // gives 0, then 5, then 0.
    B().season = ((B().season + step) % TEAM_BUDGET_SEASONS + TEAM_BUDGET_SEASONS) % TEAM_BUDGET_SEASONS;
}

// Piecewise linear. With a cap of 100 and a tax line of 120, commitments of 50 give 20, 110 gives
// 40 + 10 / 20 * 60 = 70, and 130 stays at 100. The order of the tests matters, as each branch
// relies on the earlier ones having failed.
int32_t TeamBudget_BarTime(int32_t commitments, int32_t cap, int32_t taxLine)
{
    const double c = commitments;
    double t;
    // The next branch divides by the cap, so a cap of zero or less is caught here and the bar
    // rests at its start whatever the commitments are.
    if (c <= 0.0 || cap <= 0) {
        t = 0.0;
    } else if (c <= cap) {
        t = c / cap * static_cast<double>(TEAM_BUDGET_BAR_CAP);
    } else if (taxLine <= cap) {
        // A tax line at or below the cap leaves no span between them: past the cap is past both.
        t = TEAM_BUDGET_BAR_TAX;
    } else if (c <= taxLine) {
        // The branch before this one took every tax line at or below the cap, so the divisor is
        // positive. Subtracting in double also keeps the difference from overflowing int32_t.
        t = static_cast<double>(TEAM_BUDGET_BAR_CAP) +
            (c - cap) / (static_cast<double>(taxLine) - cap) * static_cast<double>(TEAM_BUDGET_BAR_TAX - TEAM_BUDGET_BAR_CAP);
    } else {
        t = TEAM_BUDGET_BAR_TAX;
    }
    return static_cast<int32_t>(std::lround(t));
}

int32_t TeamBudget_GetBarTime()
{
    const int32_t s = B().season;
    return TeamBudget_BarTime(B().commitments[s], B().cap[s], B().taxLine[s]);
}

// The parameter is the index of the field in kBudgetFields. Cap, tax line, commitments and staff
// salaries come from the snapshot, while the room figures and the staff budget are asked for at
// each call, so TeamBudget_Refresh must follow a finance change to keep the two groups in step.
TEXT_HANDLE TeamBudget_Text(int32_t parameter)
{
    const int32_t s = B().season;
    const int32_t budget = Finance_GetStaffBudget(s);
    switch (parameter) {
    case 0: return Money(B().cap[s]);
    case 1: return Money(B().taxLine[s]);
    case 2: return Money(B().commitments[s]);
    case 3: return Money(Finance_GetCapRoom(B().team, s, 1.0f));
    case 4: return Money(Finance_GetTaxRoom(B().team, s, 1.0f));
    case 5: return Money(budget);
    case 6: return Money(B().staffSalaries[s]);
    case 7: return Money(budget - B().staffSalaries[s]);
    case 8: return TEXT_HANDLE(CONTRACT_SCREEN_TEXT_BUDGET_LABELS | 1u);
    case 9: return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_BUDGET_LABELS + 2u) | 1u);
    case 10:
    case 11:
        // The switch prompts appear only with at least two user teams. Parameter 10 takes the
        // first switch text and 11 the one two ids later.
        if (Franchise_CountUserTeams() < 2) return TEXT_HANDLE();
        return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_BUDGET_SWITCH + 2u * static_cast<uint32_t>(parameter - 10)) | 1u);
    case 12: return WithTeam(CONTRACT_SCREEN_TEXT_BUDGET_TEAM, B().team);
    case 13: {
        TEXT_HANDLE format = CONTRACT_SCREEN_TEXT_SEASON | 1u, out{};
        // The label names both years a season spans: season number 2 viewed at offset 3 gives 13
        // and 14.
        const int32_t a = GameMode_GetSeasonNumber() + s + 8, b = a + 1;
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
        TextHandle_MakeFormatted(&out, &format, args);
        return out;
    }
    default: return TEXT_HANDLE();
    }
}

void TeamBudget_OnFrame(MENU_CONTROLLER* menu)
{
    // Setting the bar every frame means a season step or team change needs no code of its own to
    // move it. The bar time is counted in frames, while the element takes seconds.
    if (LAYOUT_INSTANCE* layout = menu != nullptr ? Menu_GetLayout(menu) : nullptr)
        Layout_SetElementTime(layout, TEAM_BUDGET_BAR_ELEMENT, Layout_FramesToSeconds(TeamBudget_GetBarTime()));
}

void TeamBudget_OnClick(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || Menu_HasPopup(menu)) return;
    const NAME_HASH name = FranchiseScreen_HoveredElement(menu);
    if (name == TEAM_BUDGET_ARROW_ELEMENTS[0]) TeamBudget_PrevTeam(menu);
    if (name == TEAM_BUDGET_ARROW_ELEMENTS[1]) TeamBudget_StepSeason(1);
    if (name == TEAM_BUDGET_ARROW_ELEMENTS[2]) TeamBudget_NextTeam(menu);
    if (name == TEAM_BUDGET_ARROW_ELEMENTS[3]) TeamBudget_StepSeason(-1);
}

// ---- Team history ----

void TeamHistory_OnFrame(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = GameMode_GetUserTeam();
    // The logo and title are written again every frame, so a change of team shows by itself on the
    // next one. The logo slot is filled even without a menu.
    Logo_SetSlot(LOGO_SLOT_TEAM, team);
    if (menu == nullptr) return;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    Menu_SetPageText(menu, PAGE_TEXT_TITLE, name);
    TextHandle_Release(&name);
}

TEXT_HANDLE TeamHistory_LabelText(int32_t line)
{
    if (line < 0 || line >= TEAM_HISTORY_LINES) return TEXT_HANDLE();
    return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 2u * static_cast<uint32_t>(line)) | 1u);
}

// Two kinds of blank are used: a default handle for a line out of range or no user team, and the
// empty cell text for a valid line whose fact is missing.
TEXT_HANDLE TeamHistory_ValueText(int32_t line)
{
    const TEAM_RECORD* team = GameMode_GetUserTeam();
    if (line < 0 || line >= TEAM_HISTORY_LINES || team == nullptr) return TEXT_HANDLE();
    const TEXT_HANDLE empty(CONTRACT_SCREEN_TEXT_EMPTY_CELL | 1u);
    // The franchise keeps the user's own years with the team; facts from before them are not on
    // record and show the empty cell.
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    const USER_TEAM_SLOT* years = slot >= 0 && slot < FRANCHISE_SLOTS ? &Franchise_GetState()->slots[0][slot] : nullptr;
    const auto number = [&](uint32_t id, int32_t value) { return FranchiseScreen_TextWithInt(id, value); };
    // Callers pass 0 when years is null to avoid reading through it. That 0 is never shown, as the
    // empty cell is returned instead.
    const auto userYears = [&](int32_t value) { return years != nullptr ? number(CONTRACT_SCREEN_TEXT_STAFF_NUMBER, value) : empty; };
    const TEAM_SEASON_HISTORY* history = TeamHistory_Get(team);
    const auto season = [&](bool best) {
        // A lastSeason of 0 is taken as no season on record, so best and worst do not appear as 0
        // wins and 0 losses.
        if (history == nullptr || history->lastSeason == 0) return empty;
        const int32_t wins = best ? history->bestWins : history->worstWins, losses = best ? history->bestLosses : history->worstLosses;
        // Years are kept to two digits: season 91 gives 99 and 0, season 92 gives 0 and 1.
        const int32_t n = best ? history->bestSeason : history->worstSeason, first = (n + 8) % 100, second = (n + 9) % 100;
        TEXT_HANDLE format = CONTRACT_SCREEN_TEXT_HISTORY_SEASON | 1u, out{};
        TEXT_ARGLIST<4> args = {{0, 4}, {TextArg(&wins), TextArg(&losses), TextArg(&first), TextArg(&second)}};
        TextHandle_MakeFormatted(&out, &format, args);
        return out;
    };
    switch (line) {
    case TEAM_HISTORY_FOUNDED: {
        const int32_t year = Team_GetFoundingYear(team);
        return year > 0 ? number(FRANCHISE_TEXT_HISTORY_YEAR, year) : empty;
    }
    case TEAM_HISTORY_ARENA: {
        TEXT_HANDLE out{};
        if (team->arena == nullptr) return empty;
        Arena_GetNameText(&out, team->arena);
        return out;
    }
    case TEAM_HISTORY_COACH: {
        const STAFF_RECORD* coach = RosterTeam_FindStaff(team, 0, 0);
        return coach != nullptr ? Staff_GetFullNameText(coach) : TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_EMPTY | 1u);
    }
    case TEAM_HISTORY_BEST: return season(true);
    case TEAM_HISTORY_WORST: return season(false);
    case TEAM_HISTORY_PLAYOFFS: return userYears(years != nullptr ? years->playoffAppearances : 0);
    case TEAM_HISTORY_WINS: return userYears(years != nullptr ? years->wins : 0);
    case TEAM_HISTORY_LOSSES: return userYears(years != nullptr ? years->losses : 0);
    case TEAM_HISTORY_RETIRED: {
        const int32_t retired = Team_GetRetiredNumbers(team);
        return retired != 0 ? number(CONTRACT_SCREEN_TEXT_HISTORY_RETIRED, retired) : TEXT_HANDLE(CONTRACT_SCREEN_TEXT_HISTORY_NONE_RETIRED | 1u);
    }
    case TEAM_HISTORY_TITLES: {
        if (GameMode_GetType() == GAME_MODE_NO_TITLES) return TEXT_HANDLE();
        TEXT_HANDLE list{};
        const int32_t titles = Team_GetChampionships(team, &list);
        if (titles == 0) {
            // The list handle is released on this path too, since Team_GetChampionships was given
            // it to fill.
            TextHandle_Release(&list);
            return WithTeam(CONTRACT_SCREEN_TEXT_NO_TITLES, team);
        }
        // When no list of years came back, the format without years is used and the argument count
        // drops to 2, which leaves the third argument out.
        const bool listed = list != TEXT_HANDLE();
        TEXT_HANDLE format = (listed ? CONTRACT_SCREEN_TEXT_TITLE_YEARS : CONTRACT_SCREEN_TEXT_TITLES) | 1u, out{}, name = RosterTeam_GetNameText1(team);
        TEXT_ARGLIST<3> args = {{0, listed ? 3 : 2}, {TextArg(&name), TextArg(&titles), TextArg(&list)}};
        TextHandle_MakeFormatted(&out, &format, args);
        TextHandle_Release(&name);
        TextHandle_Release(&list);
        return out;
    }
    default: return empty;
    }
}

TEXT_HANDLE TeamHistory_SubtitleText() { return WithTeam(CONTRACT_SCREEN_TEXT_HISTORY_SUBTITLE, GameMode_GetUserTeam()); }

// ---- Menu records ----

namespace {

// ---- Layouts: the budget's fourteen values and the history's labels, values and subtitle ----

void BudgetField(void* a) { FranchiseScreen_SetLayoutText(a, TeamBudget_Text(static_cast<int32_t>(FranchiseScreen_LayoutUser(a)))); }
// The user word holds the line in its low byte and the kind of text above it: 0x003 is label 3,
// 0x103 is value 3, and 0x200 is the subtitle, which ignores the line.
void HistoryField(void* a)
{
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    const int32_t line = static_cast<int32_t>(user & 0xFFu);
    FranchiseScreen_SetLayoutText(a, user >> 8 == 0 ? TeamHistory_LabelText(line) : user >> 8 == 1 ? TeamHistory_ValueText(line)
                                                                                                    : TeamHistory_SubtitleText());
}

// The index is the TeamBudget_Text parameter, so the order here must follow the cases of that
// switch.
constexpr NAME_HASH kBudgetFields[TEAM_BUDGET_TEXTS] = {
    Hash_NarrowConst("BUDGET0"),  Hash_NarrowConst("BUDGET1"),  Hash_NarrowConst("BUDGET2"),  Hash_NarrowConst("BUDGET3"),
    Hash_NarrowConst("BUDGET4"),  Hash_NarrowConst("BUDGET5"),  Hash_NarrowConst("BUDGET6"),  Hash_NarrowConst("BUDGET7"),
    Hash_NarrowConst("BUDGET8"),  Hash_NarrowConst("BUDGET9"),  Hash_NarrowConst("BUDGET10"), Hash_NarrowConst("BUDGET11"),
    Hash_NarrowConst("BUDGET12"), Hash_NarrowConst("BUDGET13")};
constexpr NAME_HASH kHistoryLabels[TEAM_HISTORY_LINES] = {
    Hash_NarrowConst("LABEL0"), Hash_NarrowConst("LABEL1"), Hash_NarrowConst("LABEL2"), Hash_NarrowConst("LABEL3"),
    Hash_NarrowConst("LABEL4"), Hash_NarrowConst("LABEL5"), Hash_NarrowConst("LABEL6"), Hash_NarrowConst("LABEL7"),
    Hash_NarrowConst("LABEL8"), Hash_NarrowConst("LABEL9")};
constexpr NAME_HASH kHistoryValues[TEAM_HISTORY_LINES] = {
    Hash_NarrowConst("VALUE0"), Hash_NarrowConst("VALUE1"), Hash_NarrowConst("VALUE2"), Hash_NarrowConst("VALUE3"),
    Hash_NarrowConst("VALUE4"), Hash_NarrowConst("VALUE5"), Hash_NarrowConst("VALUE6"), Hash_NarrowConst("VALUE7"),
    Hash_NarrowConst("VALUE8"), Hash_NarrowConst("VALUE9")};

struct BUDGET_TEXTS {
    LAYOUT_TEXT_ENTRY entries[TEAM_BUDGET_TEXTS + 1];
};
constexpr BUDGET_TEXTS MakeBudgetTexts()
{
    BUDGET_TEXTS t{};
    for (uint32_t p = 0; p < TEAM_BUDGET_TEXTS; ++p) t.entries[p] = {TEAM_BUDGET_VALUES_ELEMENT, kBudgetFields[p], BudgetField, p};
    return t;
}
// Ten labels and ten values fill entries 0 to 19, the subtitle takes 20, and 21 stays zeroed as
// the end of the table.
struct HISTORY_TEXTS {
    LAYOUT_TEXT_ENTRY entries[2 * TEAM_HISTORY_LINES + 2];
};
constexpr HISTORY_TEXTS MakeHistoryTexts()
{
    HISTORY_TEXTS t{};
    int32_t n = 0;
    for (uint32_t line = 0; line < TEAM_HISTORY_LINES; ++line) {
        t.entries[n++] = {TEAM_HISTORY_ELEMENT, kHistoryLabels[line], HistoryField, line};
        t.entries[n++] = {TEAM_HISTORY_ELEMENT, kHistoryValues[line], HistoryField, line | 0x100u};
    }
    t.entries[n] = {TEAM_HISTORY_ELEMENT, Hash_NarrowConst("SUBTITLE"), HistoryField, 0x200u};
    return t;
}
// These need static storage, as the callback tables below keep pointers into them.
constexpr BUDGET_TEXTS kBudgetTexts = MakeBudgetTexts();
constexpr HISTORY_TEXTS kHistoryTexts = MakeHistoryTexts();
const LAYOUT_CALLBACK_TABLE kBudgetCallbacks = {kBudgetTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kHistoryCallbacks = {kHistoryTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void NextSeason(MENU_CONTROLLER*) { TeamBudget_StepSeason(1); }
void PrevSeason(MENU_CONTROLLER*) { TeamBudget_StepSeason(-1); }
void Help(MENU_CONTROLLER* menu) { Franchise_ShowInfo(CONTRACT_SCREEN_TEXT_BUDGET_HELP | 1u, menu); }
// The history page has no team of its own, so it moves the game mode's focus team instead.
void HistoryNext(MENU_CONTROLLER*) { GameMode_NextFocusTeam(); }
void HistoryPrev(MENU_CONTROLLER*) { GameMode_PrevFocusTeam(); }

const MENU_ACTION kOpen[] = {MenuAction_Call(TeamBudget_OnOpen), MenuAction_End()};
const MENU_ACTION kBudgetFrame[] = {MenuAction_Call(TeamBudget_OnFrame), MenuAction_End()};
const MENU_ACTION kBudgetClick[] = {MenuAction_Call(TeamBudget_OnClick), MenuAction_End()};
const MENU_ACTION kHelp[] = {MenuAction_Call(Help), MenuAction_End()};
const MENU_ACTION kNextSeason[] = {MenuAction_Call(NextSeason), MenuAction_End()};
const MENU_ACTION kPrevSeason[] = {MenuAction_Call(PrevSeason), MenuAction_End()};
const MENU_ACTION kNextTeam[] = {MenuAction_Call(TeamBudget_NextTeam), MenuAction_End()};
const MENU_ACTION kPrevTeam[] = {MenuAction_Call(TeamBudget_PrevTeam), MenuAction_End()};
// The season events run crosswise to their names: MENU_EVENT_PREVIOUS goes one season ahead and
// MENU_EVENT_NEXT one back. The history page pairs its team steps the same way. A zero event ends
// each list.
const MENU_EVENT_PAIR kBudgetEvents[] = {
    {MENU_EVENT_ENTER, kOpen},         {MENU_EVENT_FRAME, kBudgetFrame}, {MENU_EVENT_ALTERNATE, kHelp},
    {MENU_EVENT_PREVIOUS, kNextSeason},
    {MENU_EVENT_NEXT, kPrevSeason},    {MENU_EVENT_INCREASE, kNextTeam}, {MENU_EVENT_DECREASE, kPrevTeam},
    {MENU_EVENT_POINTER_CLICK, kBudgetClick},
    {0, nullptr},
};

const MENU_ACTION kHistoryFrame[] = {MenuAction_Call(TeamHistory_OnFrame), MenuAction_End()};
const MENU_ACTION kHistoryNext[] = {MenuAction_Call(HistoryNext), MenuAction_End()};
const MENU_ACTION kHistoryPrev[] = {MenuAction_Call(HistoryPrev), MenuAction_End()};
const MENU_EVENT_PAIR kHistoryEvents[] = {
    {MENU_EVENT_FRAME, kHistoryFrame}, {MENU_EVENT_PREVIOUS, kHistoryNext}, {MENU_EVENT_NEXT, kHistoryPrev}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_TeamInfo = Menu_StandardPage(u"FranchiseMenu_TeamInfo", kBudgetEvents, u"team_budget", MENU_DEF_BACK, &kBudgetCallbacks);
const MENU_DEFINITION FranchiseMenu_TeamHistory =
    Menu_StandardPage(u"FranchiseMenu_TeamHistory", kHistoryEvents, u"team_history_hpl_com", MENU_DEF_BACK, &kHistoryCallbacks);
// Same events, layout and callbacks as the record above; the two differ only in name.
const MENU_DEFINITION FranchiseMenu_TeamHistory_HPLdotcom =
    Menu_StandardPage(u"FranchiseMenu_TeamHistory_HPLdotcom", kHistoryEvents, u"team_history_hpl_com", MENU_DEF_BACK,
                      &kHistoryCallbacks);
