/*
 * Formats money amounts, fills the contract spreadsheet's cells and runs the two pages on which
 * pending contract options are answered and then summed up. The spreadsheet side is stateless
 * apart from a chosen team, and its cell text follows from the cell style. The options side keeps
 * one shared state: opening the page clears it and gathers the user teams with pending options,
 * the answers set a flag on each player, and going on marks the computer teams' options before the
 * summary replaces the page. Leaving the summary applies the decisions and returns to the hub.
 */
#include "hpl/code/menus/contractsheet.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/menus/coachsdesk.h"
#include "common/code/roster/contract.h"

namespace {

enum : int32_t { PAGE_TEXT_CAP = 19, PAGE_TEXT_TEAM = 11 };

// Null means that the sheet follows the active team, so ContractSheet_GetTeam has to be used
// instead of reading this directly.
TEAM_RECORD* g_sheetTeam;
// Shared by the options page and the summary: the team list, the shown team, the players already
// answered for and the flag of the summary's message. It is cleared only when the options page
// opens, so it survives the change to the summary.
PENDING_OPTIONS_STATE g_options;

PENDING_OPTIONS_STATE& O() { return g_options; }

// Puts the player's display name into the text of the given id; a null player or a missing name
// gives an empty name. The name handle is needed only while formatting and is released here, while
// the returned handle is the caller's to release, as PendingOptions_AskRow does.
TEXT_HANDLE NamedText(uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE format = id | 1u, out{}, name{};
    const char16_t* chars = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&name, chars != nullptr ? chars : u"", -1);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&name);
    return out;
}

// The kinds the team answers for. A player option is pending too, but the popup and
// PendingOptions_Decide both refuse it.
bool IsTeamOption(int32_t kind) { return kind == OPTION_TEAM || kind == OPTION_ROOKIE_SCALE; }

// Has to use the same walk and the same test as PendingOptions_GetRow, so that rows 0 to count - 1
// each find a player.
int32_t CountPending(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        n += PendingOptions_IsPending(p) ? 1 : 0;
    return n;
}

}  // namespace

// ---- Money ----

uint32_t Money_GetForm(int32_t amount, int32_t* whole, float* fraction)
{
    // Only one of the two outputs carries the value: the fraction for millions and billions, the
    // whole number otherwise, and the other stays 0. The sign goes into the choice of text id, so
    // the number itself is a magnitude. For example, -2,500,000 gives the negative millions id
    // with 2.5, and 45,900 gives the thousands id with 45, because the division drops the rest.
    int32_t w = 0;
    float f = 0.0f;
    uint32_t id;
    // The magnitude of a negative amount in 64 bits: the most negative amount has no 32-bit one.
    const int64_t m = amount < 0 ? -static_cast<int64_t>(amount) : static_cast<int64_t>(amount);
    // Tested on the original amount, since m has already lost the sign.
    const bool negative = amount < 0;
    if (amount == 1) {
        id = MONEY_TEXT_PLAIN;
    } else if (m > 1000000000) {
        id = negative ? MONEY_TEXT_NEG_BILLIONS : MONEY_TEXT_BILLIONS;
        f = static_cast<float>(static_cast<double>(m) * 1e-9);
    } else if (m >= 1000000) {
        id = negative ? MONEY_TEXT_NEG_MILLIONS : MONEY_TEXT_MILLIONS;
        f = static_cast<float>(static_cast<double>(m) * 1e-6);
    } else if (m >= 1000) {
        id = negative ? MONEY_TEXT_NEG_THOUSANDS : MONEY_TEXT_THOUSANDS;
        w = static_cast<int32_t>(m / 1000);
    } else {
        id = MONEY_TEXT_PLAIN;
        w = static_cast<int32_t>(m);
    }
    if (whole != nullptr) *whole = w;
    if (fraction != nullptr) *fraction = f;
    return id;
}

TEXT_HANDLE* Money_FormatText(int32_t amount, TEXT_HANDLE* out)
{
    if (out == nullptr) return nullptr;
    int32_t whole;
    float fraction;
    const uint32_t id = Money_GetForm(amount, &whole, &fraction);
    TEXT_HANDLE format = id | 1u;
    // The argument's type has to match the text: these four ids take the float, the others the
    // integer. An id added to Money_GetForm with a fraction must be added here as well.
    const bool real = id == MONEY_TEXT_MILLIONS || id == MONEY_TEXT_BILLIONS || id == MONEY_TEXT_NEG_MILLIONS ||
                      id == MONEY_TEXT_NEG_BILLIONS;
    if (real) {
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&fraction)}};
        TextHandle_MakeFormatted(out, &format, args);
    } else {
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&whole)}};
        TextHandle_MakeFormatted(out, &format, args);
    }
    return out;
}

// Returns the team's name and, as a side effect, colours the list row when the team is the active
// one and belongs to a user. Other rows are left as they are; nothing here resets a style. A null
// list gives the name alone.
TEXT_HANDLE* TeamList_FormatTeamCell(TEXT_HANDLE* out, MENU_LIST* list, int32_t row, const TEAM_RECORD* team)
{
    if (out == nullptr) return nullptr;
    *out = RosterTeam_GetNameText1(team);
    if (list != nullptr && team != nullptr && team == Franchise_GetActiveTeam() && Franchise_IsUserTeam(team))
        MenuList_SetRowStyle(list, row, TEAM_CELL_ACTIVE_COLOUR);
    return out;
}

// ---- The spreadsheet ----

uint32_t ContractSheet_CellStyle(const PLAYER_RECORD* player, int32_t year)
{
    // Style 1 is the empty cell, which ContractSheet_CellText relies on; a missing player or a
    // year off the sheet counts as empty too.
    if (player == nullptr || year < 0 || year >= CONTRACT_SHEET_YEARS) return 1;
    // e is the first year after the years left, so an option year sits at index e. With e = 2 and
    // a team option, years 0 and 1 are plain, year 2 is the option and year 3 on is empty. A
    // rookie scale contract has two option years, here 2 and 3, and is empty from year 4. With no
    // option, year 2 is already empty.
    const int32_t e = Player_GetContractYearsLeft(player);
    switch (Player_GetOptionKind(player)) {
    case OPTION_TEAM: return year == e ? uint32_t(CONTRACT_CELL_TEAM_OPTION) : year > e ? 1u : 0u;
    case OPTION_PLAYER: return year == e ? uint32_t(CONTRACT_CELL_PLAYER_OPTION) : year > e ? 1u : 0u;
    case OPTION_ROOKIE_SCALE:
        return year == e || year == e + 1 ? uint32_t(CONTRACT_CELL_TEAM_OPTION) : year > e + 1 ? 1u : 0u;
    default: return year >= e ? 1 : 0;
    }
}

TEXT_HANDLE ContractSheet_CellText(const PLAYER_RECORD* player, int32_t year)
{
    // The style test comes first because it also screens out a null player and a year out of range
    // before the salary is read. Option years are not empty, so they show their salary.
    if (ContractSheet_CellStyle(player, year) == 1) return TEXT_HANDLE(CONTRACT_SCREEN_TEXT_EMPTY_CELL | 1u);
    TEXT_HANDLE out{};
    Money_FormatText(RosterPlayer_GetContractSalary(player, year), &out);
    return out;
}

TEXT_HANDLE ContractSheet_YearHeader(int32_t year)
{
    TEXT_HANDLE format = CONTRACT_SCREEN_TEXT_SEASON | 1u, out{};
    // The header names a season by two consecutive numbers: season number 2 and year 1 give 11 and
    // 12.
    const int32_t a = GameMode_GetSeasonNumber() + year + 8, b = a + 1;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

int32_t ContractSheet_Compare(const PLAYER_RECORD* first, const PLAYER_RECORD* second, int32_t year, int32_t mode)
{
    int64_t a = RosterPlayer_GetContractSalary(first, year), b = RosterPlayer_GetContractSalary(second, year);
    if (mode == CONTRACT_SORT_EMPTY_LAST) {
        if (a == 0) a = CONTRACT_SORT_EMPTY_SALARY;
        if (b == 0) b = CONTRACT_SORT_EMPTY_SALARY;
    }
    // The sign of second minus first, without the 32-bit overflow of large salaries.
    return b > a ? 1 : b < a ? -1 : 0;
}

TEAM_RECORD* ContractSheet_GetTeam() { return g_sheetTeam != nullptr ? g_sheetTeam : Franchise_GetActiveTeam(); }
void ContractSheet_SetTeam(TEAM_RECORD* team) { g_sheetTeam = team; }

// ---- Pending team options ----

PENDING_OPTIONS_STATE* PendingOptions_GetState() { return &g_options; }

// An option is pending once no contract years are left before it, which is the case where
// ContractSheet_CellStyle puts the option in year 0. Player options count as well as team options.
int32_t PendingOptions_IsPending(const PLAYER_RECORD* p)
{
    return p != nullptr && Player_GetContractYearsLeft(p) == 0 && Player_GetOptionKind(p) != OPTION_NONE ? 1 : 0;
}

// Must run before the other PendingOptions calls of a visit, since it drops the earlier teams and
// answers. Only user teams with at least one pending option are listed, in slot order and up to
// the array's size. The active team is shown first if it is in the list; otherwise the index stays
// 0 from the clearing.
void PendingOptions_Open(MENU_CONTROLLER*)
{
    std::memset(&g_options, 0, sizeof g_options);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(slot);
        if (team != nullptr && CountPending(team) > 0 && O().teamCount < PENDING_OPTION_TEAMS) O().teams[O().teamCount++] = team;
    }
    for (int32_t i = 0; i < O().teamCount; ++i)
        if (O().teams[i] == Franchise_GetActiveTeam()) O().shown = i;
    // The players settle their own options first.
    Contract_MarkPlayerOptions();
}

TEAM_RECORD* PendingOptions_GetShownTeam() { return O().teamCount > 0 ? O().teams[O().shown] : nullptr; }

void PendingOptions_StepTeam(int32_t step)
{
    // The remainder of a negative number is negative in C++, hence the second addition and
    // remainder. From team 0 of 3 a step of -1 gives -1, then 2, so it wraps to the last team. The
    // guard also avoids a division by zero with no teams.
    if (O().teamCount > 0) O().shown = ((O().shown + step) % O().teamCount + O().teamCount) % O().teamCount;
}

int32_t PendingOptions_CountRows() { return CountPending(PendingOptions_GetShownTeam()); }

PLAYER_RECORD* PendingOptions_GetRow(int32_t row)
{
    const TEAM_RECORD* team = PendingOptions_GetShownTeam();
    // The row is counted down only on pending players, because the && skips the decrement for the
    // others. A negative row or one past the end finds nobody and returns null.
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (PendingOptions_IsPending(p) && row-- == 0) return p;
    return nullptr;
}

int32_t PendingOptions_IsDecided(const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < O().decidedCount; ++i)
        if (O().decided[i] == player) return 1;
    return 0;
}

// Returns 1 only when an answer was stored. Cancel, a player option and a player with nothing
// pending all leave the state untouched.
int32_t PendingOptions_Decide(PLAYER_RECORD* player, int32_t answer)
{
    if (!PendingOptions_IsPending(player) || !IsTeamOption(Player_GetOptionKind(player))) return 0;
    if (answer != OPTION_ANSWER_EXERCISE && answer != OPTION_ANSWER_DECLINE) return 0;
    // Here a set flag means that the option is exercised, despite the accessor's name;
    // PendingOptions_DecisionText reads it the same way.
    Player_SetWillLeave(player, answer == OPTION_ANSWER_EXERCISE ? 1 : 0);
    // A player is recorded once, so answering again changes the flag without using another entry.
    if (!PendingOptions_IsDecided(player) && O().decidedCount < PENDING_OPTION_TEAMS * PENDING_OPTION_PLAYERS)
        O().decided[O().decidedCount++] = player;
    return 1;
}

// The flag alone cannot tell a declined option from an unanswered one, so a user team's option
// reads as undecided until the player is in the decided list. Player options and computer teams'
// options are read straight from the flag.
uint32_t PendingOptions_DecisionText(const PLAYER_RECORD* player)
{
    if (IsTeamOption(Player_GetOptionKind(player)) && Franchise_IsUserTeam(RosterPlayer_FindTeam(player)) &&
        !PendingOptions_IsDecided(player))
        return CONTRACT_SCREEN_TEXT_UNDECIDED;
    return Player_WillLeave(player) ? CONTRACT_SCREEN_TEXT_EXERCISE : CONTRACT_SCREEN_TEXT_DECLINE;
}

void PendingOptions_AskRow(MENU_CONTROLLER* menu, int32_t row)
{
    PLAYER_RECORD* player = PendingOptions_GetRow(row);
    if (player == nullptr || !IsTeamOption(Player_GetOptionKind(player)) || menu == nullptr) return;
    // The empty last entry ends the option list, so a new answer has to go before it.
    const POPUP_OPTION options[] = {{TEXT_HANDLE(CONTRACT_SCREEN_TEXT_EXERCISE | 1u), OPTION_ANSWER_EXERCISE},
                                    {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_DECLINE | 1u), OPTION_ANSWER_DECLINE},
                                    {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_CANCEL | 1u), OPTION_ANSWER_CANCEL},
                                    {TEXT_HANDLE(), 0}};
    TEXT_HANDLE title = NamedText(CONTRACT_SCREEN_TEXT_OPTION_ASK, player);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, title, options, nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    TextHandle_Release(&title);
    // The cancel answer is passed on too; PendingOptions_Decide ignores it.
    PendingOptions_Decide(player, answer);
}

void PendingOptions_GoOn(MENU_CONTROLLER* menu)
{
    // The computer teams' answers have to be marked before the summary opens, because its rows
    // cover the whole league and their decision text reads the flags.
    Contract_MarkComputerOptions();
    if (menu != nullptr) Menu_Replace(menu, &FranchiseMenu_OptionSummary);
}

// ---- The summary ----

int32_t OptionSummary_CountRows()
{
    // Counts by asking for rows until one is null, so the count cannot disagree with
    // OptionSummary_GetRow. Each request walks the league again from team 0, which makes this
    // costlier than a single pass.
    int32_t n = 0;
    while (OptionSummary_GetRow(n) != nullptr) ++n;
    return n;
}

PLAYER_RECORD* OptionSummary_GetRow(int32_t row)
{
    // The row number carries on from team to team. With three pending players on team 0, row 4 is
    // down to 1 when team 1 begins and so picks that team's second pending player.
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
            if (PendingOptions_IsPending(p) && row-- == 0) return p;
    }
    return nullptr;
}

// The decisions are applied while the players' flags still hold the answers, and only then is the
// decided list emptied. Returning to the hub comes last; without a menu the decisions are still
// applied.
void OptionSummary_Apply(MENU_CONTROLLER* menu)
{
    Contract_DecideTeamOptions(menu);
    O().decidedCount = 0;
    if (menu != nullptr) FranchiseHub_Return(menu);
}

// ---- Menu records ----

namespace {

// The cursor within the shown team's pending rows. It goes back to 0 whenever the team changes, as
// the other team may have fewer rows.
int32_t g_optionRow;

void SheetReady(MENU_CONTROLLER* menu)
{
    const TEAM_RECORD* team = ContractSheet_GetTeam();
    TEXT_HANDLE cap{}, tax{}, out{}, format = CONTRACT_SCREEN_TEXT_CAP_LINE | 1u;
    Money_FormatText(Finance_GetCapRoom(team, 0, 1.0f), &cap);
    Money_FormatText(Finance_GetTaxRoom(team, 0, 1.0f), &tax);
    // The arguments are taken by address, so cap and tax have to stay alive until the line is
    // formatted; they are released at the end.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&cap), TextArg(&tax)}};
    TextHandle_MakeFormatted(&out, &format, args);
    Menu_SetPageText(menu, PAGE_TEXT_CAP, out);
    TextHandle_Release(&out);
    TextHandle_Release(&cap);
    TextHandle_Release(&tax);
}

void OptionsOpen(MENU_CONTROLLER* menu)
{
    g_optionRow = 0;
    PendingOptions_Open(menu);
}
void OptionsReady(MENU_CONTROLLER* menu)
{
    TEXT_HANDLE name = RosterTeam_GetNameText1(PendingOptions_GetShownTeam());
    Menu_SetPageText(menu, PAGE_TEXT_TEAM, name);
    TextHandle_Release(&name);
}
void OptionsUp(MENU_CONTROLLER*)
{
    if (g_optionRow > 0) --g_optionRow;
}
void OptionsDown(MENU_CONTROLLER*)
{
    // With no rows the test 0 + 1 < 0 fails, so the cursor stays at 0.
    if (g_optionRow + 1 < PendingOptions_CountRows()) ++g_optionRow;
}
void OptionsPrevTeam(MENU_CONTROLLER* menu)
{
    PendingOptions_StepTeam(-1);
    g_optionRow = 0;
    // The team name is page text set by the ready handler, so it has to be set again after each
    // step.
    OptionsReady(menu);
}
void OptionsNextTeam(MENU_CONTROLLER* menu)
{
    PendingOptions_StepTeam(1);
    g_optionRow = 0;
    OptionsReady(menu);
}
void OptionsAsk(MENU_CONTROLLER* menu) { PendingOptions_AskRow(menu, g_optionRow); }

void SummaryOpen(MENU_CONTROLLER*) { O().messageShown = 0; }
void SummaryFrame(MENU_CONTROLLER* menu)
{
    if (O().messageShown != 0) return;
    // Set before the message is shown, so that a frame run while it is up does not open it a
    // second time. SummaryOpen clears it, which gives one message per visit.
    O().messageShown = 1;
    Franchise_ShowInfo(CONTRACT_SCREEN_TEXT_OPTION_SUMMARY | 1u, menu);
}

// Each action list ends with MenuAction_End and each event table with the {0, nullptr} pair; new
// entries belong before them.
const MENU_ACTION kSheetReady[] = {MenuAction_Call(SheetReady), MenuAction_End()};
const MENU_EVENT_PAIR kSheetEvents[] = {{MENU_EVENT_READY, kSheetReady}, {0, nullptr}};

const MENU_ACTION kOptionsOpen[] = {MenuAction_Call(OptionsOpen), MenuAction_End()};
const MENU_ACTION kOptionsReady[] = {MenuAction_Call(OptionsReady), MenuAction_End()};
const MENU_ACTION kOptionsGoOn[] = {MenuAction_Call(PendingOptions_GoOn), MenuAction_End()};
const MENU_ACTION kOptionsAsk[] = {MenuAction_Call(OptionsAsk), MenuAction_End()};
const MENU_ACTION kOptionsUp[] = {MenuAction_Call(OptionsUp), MenuAction_End()};
const MENU_ACTION kOptionsDown[] = {MenuAction_Call(OptionsDown), MenuAction_End()};
const MENU_ACTION kOptionsPrev[] = {MenuAction_Call(OptionsPrevTeam), MenuAction_End()};
const MENU_ACTION kOptionsNext[] = {MenuAction_Call(OptionsNextTeam), MenuAction_End()};
// Confirm asks about the row under the cursor, while select leaves the page for the summary.
const MENU_EVENT_PAIR kOptionsEvents[] = {
    {MENU_EVENT_ENTER, kOptionsOpen}, {MENU_EVENT_READY, kOptionsReady}, {MENU_EVENT_SELECT, kOptionsGoOn},
    {MENU_EVENT_CONFIRM, kOptionsAsk}, {MENU_EVENT_UP, kOptionsUp},     {MENU_EVENT_DOWN, kOptionsDown},
    {MENU_EVENT_PREVIOUS, kOptionsPrev}, {MENU_EVENT_NEXT, kOptionsNext}, {0, nullptr},
};

const MENU_ACTION kSummaryOpen[] = {MenuAction_Call(SummaryOpen), MenuAction_End()};
const MENU_ACTION kSummaryFrame[] = {MenuAction_Call(SummaryFrame), MenuAction_End()};
const MENU_ACTION kSummaryApply[] = {MenuAction_Call(OptionSummary_Apply), MenuAction_End()};
const MENU_EVENT_PAIR kSummaryEvents[] = {
    {MENU_EVENT_ENTER, kSummaryOpen}, {MENU_EVENT_FRAME, kSummaryFrame}, {MENU_EVENT_SELECT, kSummaryApply}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Contracts =
    Menu_StandardPage(u"FranchiseMenu_Contracts", kSheetEvents, u"franchise_spreadsheet", MENU_DEF_BACK);
const MENU_DEFINITION FranchiseMenu_PendingTeamOptions =
    Menu_StandardPage(u"FranchiseMenu_PendingTeamOptions", kOptionsEvents, u"teamroster", MENU_DEF_SELECT);
const MENU_DEFINITION FranchiseMenu_OptionSummary =
    Menu_StandardPage(u"FranchiseMenu_OptionSummary", kSummaryEvents, u"teamroster", MENU_DEF_SELECT);
