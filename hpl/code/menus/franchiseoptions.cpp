/*
 * Two option menus whose rows reach words of the game settings through getter and setter pairs;
 * leaving a screen writes no values itself, it only raises save requests. A static constructor
 * fills the row arrays, and both menu definitions point at them and share one event table. That
 * table runs the open, changed and exit callbacks, which pass their state through a single
 * g_options. Each open must therefore be paired with an exit before the next open, or the requests
 * held back by the first would be lost.
 */
#include "hpl/code/menus/franchiseoptions.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/menus/optionrows.h"
#include "hpl/code/menus/optiontexts.h"

namespace {

OPTIONS_SCREEN_STATE g_options = {};

// On/off rows read any non-zero word as on.
template <uint32_t W>
int32_t GetSwitch()
{
    return GameSettings_GetOptionWord(W) != 0 ? 1 : 0;
}
template <uint32_t W>
void SetSwitch(int32_t v)
{
    // Only 0 or 1 is ever written, so a word that held another non-zero value becomes 1 once it is
    // set to on.
    GameSettings_SetOptionWord(W, v != 0 ? 1 : 0);
}
// The list rows step values 0..11 for the minutes 1..12.
template <uint32_t W>
int32_t GetMinutes()
{
    return GameSettings_GetOptionWord(W) - 1;
}
template <uint32_t W>
void SetMinutes(int32_t v)
{
    GameSettings_SetOptionWord(W, v + 1);
}

constexpr OPTION_ROW Switch(int32_t (*get)(), void (*set)(int32_t)) { return OPTION_ROW{get, set, 1, OPTIONS_ON_OFF_LABELS, 0, nullptr}; }
constexpr OPTION_ROW Minutes(int32_t (*get)(), void (*set)(int32_t))
{
    // The third field is the highest row value, not the number of values: 12 minutes give 0..11,
    // just as a switch has 1 for its two states.
    return OPTION_ROW{get, set, OPTIONS_QUARTER_MINUTES - 1, OPTION_TEXT_QUARTER_LENGTH, 0, nullptr};
}

const OPTION_ROW kTradeOverride = Switch(GetSwitch<FRANCHISE_OPTION_TRADE_OVERRIDE>, SetSwitch<FRANCHISE_OPTION_TRADE_OVERRIDE>);
const OPTION_ROW kComputerTrades = Switch(GetSwitch<FRANCHISE_OPTION_COMPUTER_TRADES>, SetSwitch<FRANCHISE_OPTION_COMPUTER_TRADES>);
const OPTION_ROW kMorale = Switch(GetSwitch<FRANCHISE_OPTION_MORALE>, SetSwitch<FRANCHISE_OPTION_MORALE>);
const OPTION_ROW kFatigue = Switch(GetSwitch<FRANCHISE_OPTION_SEASON_FATIGUE>, SetSwitch<FRANCHISE_OPTION_SEASON_FATIGUE>);
const OPTION_ROW kQuarter = Minutes(GetMinutes<FRANCHISE_OPTION_QUARTER_LENGTH>, SetMinutes<FRANCHISE_OPTION_QUARTER_LENGTH>);
const OPTION_ROW kSimQuarter = Minutes(GetMinutes<FRANCHISE_OPTION_SIM_QUARTER_LENGTH>, SetMinutes<FRANCHISE_OPTION_SIM_QUARTER_LENGTH>);
const OPTION_ROW kSignings = Switch(GetSwitch<FRANCHISE_OPTION_COMPUTER_SIGNINGS>, SetSwitch<FRANCHISE_OPTION_COMPUTER_SIGNINGS>);

// The entries keep the addresses of these handles, so the array has to live as long as the menus.
// Handles 3, 4 and 5 serve rows on both screens, and changing one relabels both.
TEXT_HANDLE g_labels[7] = {TEXT_HANDLE(OPTIONS_TEXT_TRADE_OVERRIDE), TEXT_HANDLE(OPTIONS_TEXT_COMPUTER_TRADES),
                           TEXT_HANDLE(OPTIONS_TEXT_MORALE),         TEXT_HANDLE(OPTIONS_TEXT_SEASON_FATIGUE),
                           TEXT_HANDLE(OPTIONS_TEXT_QUARTER_LENGTH), TEXT_HANDLE(OPTIONS_TEXT_SIM_QUARTER_LENGTH),
                           TEXT_HANDLE(OPTIONS_TEXT_COMPUTER_SIGNINGS)};

MENU_ENTRY g_franchiseRows[FRANCHISE_OPTIONS_ROWS];
MENU_ENTRY g_seasonRows[SEASON_OPTIONS_ROWS];
// Runs during static initialisation, so the rows are blank before that and no other file's static
// initialiser may rely on them. The indices filled here must cover exactly the row counts given to
// the menu definitions, 6 and 4.
struct BUILT {
    BUILT()
    {
        g_franchiseRows[0] = OptionRow_Entry(OPTION_ROW_TOGGLE, &g_labels[0], &kTradeOverride);
        g_franchiseRows[1] = OptionRow_Entry(OPTION_ROW_TOGGLE, &g_labels[1], &kComputerTrades);
        g_franchiseRows[2] = OptionRow_Entry(OPTION_ROW_TOGGLE, &g_labels[2], &kMorale);
        g_franchiseRows[3] = OptionRow_Entry(OPTION_ROW_TOGGLE, &g_labels[3], &kFatigue);
        g_franchiseRows[4] = OptionRow_Entry(OPTION_ROW_LIST, &g_labels[4], &kQuarter);
        g_franchiseRows[5] = OptionRow_Entry(OPTION_ROW_LIST, &g_labels[5], &kSimQuarter);
        g_seasonRows[0] = OptionRow_Entry(OPTION_ROW_TOGGLE, &g_labels[6], &kSignings);
        g_seasonRows[1] = OptionRow_Entry(OPTION_ROW_TOGGLE, &g_labels[3], &kFatigue);
        g_seasonRows[2] = OptionRow_Entry(OPTION_ROW_LIST, &g_labels[4], &kQuarter);
        g_seasonRows[3] = OptionRow_Entry(OPTION_ROW_LIST, &g_labels[5], &kSimQuarter);
    }
};
const BUILT g_built;

const MENU_ACTION kOpen[] = {MenuAction_Call(Options_OnOpen), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Options_OnExit), MenuAction_End()};
const MENU_ACTION kChanged[] = {MenuAction_Call(Options_MarkChanged), MenuAction_End()};
// Confirm, alternate, left and right mark a change without comparing values, so stepping a row
// forth and back still asks for a save. The zero pair ends the table.
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ENTER, kOpen},   {MENU_EVENT_EXIT, kExit},     {MENU_EVENT_CONFIRM, kChanged},
                                   {MENU_EVENT_ALTERNATE, kChanged}, {MENU_EVENT_LEFT, kChanged}, {MENU_EVENT_RIGHT, kChanged},
                                   {0, nullptr}};

}  // namespace

void Options_OnOpen(MENU_CONTROLLER*)
{
    g_options = OPTIONS_SCREEN_STATE{};
    for (int32_t w = 0; w < OPTIONS_SLOT_WORDS; ++w) {
        if (UserSlot_GetState(w) == 0) continue;
        UserSlot_SetState(w, 0);
        // Only the fact that the word was set is kept, not its value. With word 2 set on opening,
        // leaving raises word 2 and also word 4, even if no row was touched.
        g_options.held[w] = 1;
        g_options.changed = 1;
    }
}

void Options_MarkChanged(MENU_CONTROLLER*) { g_options.changed = 1; }

// The words held back on opening are requests of their own: each is raised again, so a save another
// screen asked for is not lost here.
void Options_OnExit(MENU_CONTROLLER*)
{
    for (int32_t w = 0; w < OPTIONS_SLOT_WORDS; ++w)
        if (g_options.held[w]) UserSlot_SetState(w, 1);
    if (g_options.changed) UserSlot_SetState(OPTIONS_SAVE_WORD, 1);
    // Clearing the state makes a second exit without a new open raise nothing.
    g_options = OPTIONS_SCREEN_STATE{};
}

const OPTIONS_SCREEN_STATE* Options_GetState() { return &g_options; }

int32_t Options_StepMinutes(int32_t minutes, int32_t up)
{
    // Converts to the row's 0..11 and back: 12 stepped up goes in as 11, wraps to 0 and returns 1.
    return OptionRow_Step(minutes - 1, OPTIONS_QUARTER_MINUTES - 1, up) + 1;
}

const MENU_DEFINITION FranchiseMenu_FranchiseOptions = {
    nullptr, u"FranchiseMenu_FranchiseOptions", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_franchiseRows, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, FRANCHISE_OPTIONS_ROWS, 0, MENU_DEF_BACK, 0};
const MENU_DEFINITION FranchiseMenu_SeasonOptions = {
    nullptr, u"FranchiseMenu_SeasonOptions", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_seasonRows, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, SEASON_OPTIONS_ROWS, 0, MENU_DEF_BACK, 0};
