/*
 * Keeps one online player's card record in memory, turns its raw counters into sixteen display
 * figures, and shows the card on an overview screen holding two one-row tables. A caller names the
 * player with OnlinePlayerCard_SetTarget, fills the shared record, then runs
 * OnlinePlayerCard_ComputeTrackedStats, which derives the figures and marks the card loaded. Until
 * then the record's guarded getters and the stats row show zeros or a no-value text. The table
 * descriptors are built once during static initialisation, and their cell callbacks read the
 * shared record whenever a cell is asked for.
 */
#include "common/code/menus/online/onlineplayercard.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/online/onlineleaderboard.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/menus/quicknav.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "core/format.h"
#include "core/numfmt.h"

namespace {

// One line of the tracked-stats list. The whole flag picks the type of the argument passed to the
// formatter, so it must agree with the format: 1 with %i, 0 with a %f form.
struct TRACKED_ENTRY {
    const char16_t* label;
    const char16_t* format;
    int32_t whole;
};

// label                      format      whole
const TRACKED_ENTRY kTracked[] = {
    {u"Games Tracked", u"%i", 1},
    {u"Total Minutes", u"%i", 1},
    {u"Avg Qtr Length", u"%.1f", 0},
    {u"Average Spread", u"%.1f", 0},
    {u"FG %", u"%.1f%%", 0},
    {u"3pt %", u"%.1f%%", 0},
    {u"% Points In Paint", u"%.1f%%", 0},
    {u"% FB Points", u"%.1f%%", 0},
    {u"Points / min", u"%.1f", 0},
    {u"Rebounds / min", u"%.1f", 0},
    {u"Blocks / min", u"%.1f", 0},
    {u"Assists / min", u"%.1f", 0},
    {u"Steals / min", u"%.1f", 0},
    {u"Points in Paint / min", u"%.1f", 0},
    {u"Fast Br. Points / min", u"%.1f", 0},
    {u"Turnover / min", u"%.1f", 0},
};
// An entry's position is its index in g_values too, so a label moved here needs the matching slot
// in OnlinePlayerCard_ComputeTrackedStats moved with it.
static_assert(sizeof kTracked / sizeof kTracked[0] == ONLINE_CARD_TRACKED_STATS);

// The counters entries 8 to 15 divide by the minutes played.
const ONLINE_CARD_COUNTER kPerMinute[] = {
    ONLINE_CARD_POINTS, ONLINE_CARD_REBOUNDS, ONLINE_CARD_BLOCKS,       ONLINE_CARD_ASSISTS,
    ONLINE_CARD_STEALS, ONLINE_CARD_PAINT_POINTS, ONLINE_CARD_FAST_BREAK_POINTS, ONLINE_CARD_TURNOVERS,
};
// The order has to follow the labels from entry 8 on: the counter at position i fills g_values[8 +
// i], so position 2, blocks, lands in entry 10, "Blocks / min".
static_assert(sizeof kPerMinute / sizeof kPerMinute[0] == 8);

ONLINE_PLAYER_CARD g_card;
float g_values[ONLINE_CARD_TRACKED_STATS];
char16_t g_text[32];

// Converts before any division, so the ratios built from counters keep their fractions.
float Counter(ONLINE_CARD_COUNTER c) { return static_cast<float>(g_card.counters[c]); }

}  // namespace

// Hands out the live record, not a copy. Counters written through it do not reach the tracked
// figures until OnlinePlayerCard_ComputeTrackedStats runs again.
ONLINE_PLAYER_CARD* OnlinePlayerCard_GetRecord() { return &g_card; }

// Works on any card and leaves the derived figures alone; OnlinePlayerCard_Clear resets the shared
// card and the figures together.
void OnlinePlayerCard_Reset(ONLINE_PLAYER_CARD* card)
{
    if (card != nullptr) *card = ONLINE_PLAYER_CARD{};
}

void OnlinePlayerCard_Clear()
{
    OnlinePlayerCard_Reset(&g_card);
    for (float& v : g_values) v = 0.0f;
}

int32_t OnlinePlayerCard_SetTarget(uint64_t userId, const char16_t* name)
{
    g_card.userId = userId;
    int32_t n = 0;
    // A name too long is cut to ONLINE_CARD_NAME_UNITS - 1 units. The second loop zeroes the rest,
    // which both ends the string and removes what a longer earlier name left behind. A null name
    // gives an empty one.
    for (; name != nullptr && n < ONLINE_CARD_NAME_UNITS - 1 && name[n] != 0; ++n) g_card.userName[n] = name[n];
    for (; n < ONLINE_CARD_NAME_UNITS; ++n) g_card.userName[n] = 0;
    // The counters of the previous player stay in the record; dropping the flag is what makes the
    // getters that test it stop showing them.
    g_card.loaded = 0;
    g_card.pendingRequest = -1;
    return 1;
}

int32_t OnlinePlayerCard_WinPercent(const ONLINE_PLAYER_CARD* card)
{
    const int32_t played = card->wins + card->losses;
    // Integer division rounds down: 2 wins and 1 loss give 200 / 3 = 66. With no games played the
    // answer is 0, which also avoids dividing by zero.
    return played > 0 ? card->wins * 100 / played : 0;
}

int32_t OnlinePlayerCard_LossSharePercent(const ONLINE_PLAYER_CARD* card)
{
    const int32_t played = card->wins + card->losses;
    // The numerator is countC plus countD, not the losses field. With 10 games played, countC 1
    // and countD 2, the result is 300 / 10 = 30.
    return played > 0 ? (card->countC + card->countD) * 100 / played : 0;
}

int32_t OnlinePlayerCard_ShownGames(const ONLINE_PLAYER_CARD* card)
{
    return card->loaded ? card->wins + card->losses : 0;
}

float OnlinePlayerCard_ShownRating(const ONLINE_PLAYER_CARD* card)
{
    // The rating is held in tenths: 875 is shown as 87.5. Column 1 of OnlinePlayerCard_StatsCell
    // repeats this conversion, so the two must change together.
    return card->loaded ? static_cast<float>(card->rating) / 10.0f : 0.0f;
}

void OnlinePlayerCard_ComputeTrackedStats()
{
    // Each group below is skipped when its divisor is zero, so clearing first leaves those entries
    // at 0 instead of the previous player's figures.
    for (float& v : g_values) v = 0.0f;
    const float games = Counter(ONLINE_CARD_GAMES);
    g_values[0] = games;
    if (games > 0.0f) {
        // Dividing by 240 takes four quarters of 60 seconds per game, which gives minutes per
        // quarter: 2400 seconds over 2 games is 2400 / 480 = 5.0.
        g_values[2] = Counter(ONLINE_CARD_GAME_SECONDS) / (games * 240.0f);
        // The spread is signed; a player who allows more points than he scores gets a negative
        // value.
        g_values[3] = Counter(ONLINE_CARD_POINTS) / games - Counter(ONLINE_CARD_POINTS_ALLOWED) / games;
    }
    if (g_card.counters[ONLINE_CARD_FG_ATTEMPTS] > 0)
        g_values[4] = Counter(ONLINE_CARD_FG_MADE) * 100.0f / Counter(ONLINE_CARD_FG_ATTEMPTS);
    if (g_card.counters[ONLINE_CARD_THREE_ATTEMPTS] > 0)
        g_values[5] = Counter(ONLINE_CARD_THREE_MADE) * 100.0f / Counter(ONLINE_CARD_THREE_ATTEMPTS);
    if (g_card.counters[ONLINE_CARD_SECONDS_PLAYED] > 0) {
        // Seconds to minutes, shared by entry 1 and the eight rates. 3000 seconds make about 50
        // minutes, so 100 points come out near 2.0 per minute.
        const float minutes = Counter(ONLINE_CARD_SECONDS_PLAYED) * 0.016666668f;
        g_values[1] = minutes;
        for (int32_t i = 0; i < 8; ++i) g_values[8 + i] = Counter(kPerMinute[i]) / minutes;
    }
    if (g_card.counters[ONLINE_CARD_POINTS] >= 1) {
        g_values[6] = Counter(ONLINE_CARD_PAINT_POINTS) * 100.0f / Counter(ONLINE_CARD_POINTS);
        g_values[7] = Counter(ONLINE_CARD_FAST_BREAK_POINTS) * 100.0f / Counter(ONLINE_CARD_POINTS);
    }
    g_card.shownCounter = g_card.counters[ONLINE_CARD_FURTHER];
    // From here on the getters that test the flag show the record, so its fields should be filled
    // before this function is called.
    g_card.loaded = 1;
}

int32_t OnlinePlayerCard_TrackedStatCount() { return ONLINE_CARD_TRACKED_STATS; }

float OnlinePlayerCard_TrackedStatValue(int32_t index)
{
    return index >= 0 && index < ONLINE_CARD_TRACKED_STATS ? g_values[index] : 0.0f;
}

const char16_t* OnlinePlayerCard_TrackedStatLabel(int32_t index)
{
    return index >= 0 && index < ONLINE_CARD_TRACKED_STATS ? kTracked[index].label : u"";
}

// The text lives in one shared buffer of 32 units, so the next call overwrites it; use or copy the
// result before asking for another entry. An index out of range gives an empty string.
const char16_t* OnlinePlayerCard_TrackedStatText(int32_t index)
{
    g_text[0] = 0;
    if (index < 0 || index >= ONLINE_CARD_TRACKED_STATS) return g_text;
    if (kTracked[index].whole) {
        // The cast drops the fraction: 50.9 total minutes are shown as 50.
        const int32_t whole = static_cast<int32_t>(g_values[index]);
        FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&whole)}};
        Fmt_Print(g_text, 32, kTracked[index].format, args);
    } else {
        const float value = g_values[index];
        FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&value)}};
        Fmt_Print(g_text, 32, kTracked[index].format, args);
    }
    return g_text;
}

// ---- The overview screen ----
namespace {

TEXT_HANDLE Number(float value, int32_t format) { return MenuList_FormatNumber(format, value); }
TEXT_HANDLE NoValue() { return TEXT_HANDLE(OnlinePlayerCard_Text(ONLINECARD_NO_VALUE)); }

// The arguments go in as month, day, year, and the three number handles are released only after
// the formatted text has been made from them. The caller receives the result handle.
TEXT_HANDLE DateText(const ONLINE_CARD_TIME& t)
{
    TEXT_HANDLE format(OnlinePlayerCard_Text(ONLINECARD_DATE));
    TEXT_HANDLE month = Number(t.month, 0), day = Number(t.day, 0), year = Number(t.year, 0);
    TEXT_HANDLE out;
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&month), TextArg(&day), TextArg(&year)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&month);
    TextHandle_Release(&day);
    TextHandle_Release(&year);
    return out;
}

uint32_t OneRow() { return 1; }
uint32_t RowZero(uint32_t) { return 0; }
// The list passes a row id and a column constant; these adapters drop the row, since each table
// has only one.
TEXT_HANDLE StatsCell(uint32_t, uint32_t column) { return OnlinePlayerCard_StatsCell(column); }
TEXT_HANDLE RankingCell(uint32_t, uint32_t board) { return OnlinePlayerCard_RankingCell(board); }
TEXT_HANDLE BoardName(uint32_t board) { return TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + board)); }
// Headers are found by adding the column to the first text id, so the texts from ONLINECARD_GAMES
// on must stay in the order of the cases in OnlinePlayerCard_StatsCell.
TEXT_HANDLE StatsHeader(uint32_t column) { return TEXT_HANDLE(OnlinePlayerCard_Text(ONLINECARD_GAMES + column)); }

constexpr int32_t kStatsColumns = 5;
// Storage for one table. The descriptor points into the other members, so a TABLE must neither
// move nor go away while a menu uses it. The extra slots in list and sets hold the closing null
// pointers.
struct TABLE {
    LIST_BINDING values[ONLINE_CARD_BOARDS];
    LIST_BINDING headers[ONLINE_CARD_BOARDS];
    LIST_COLUMN columns[ONLINE_CARD_BOARDS];
    const LIST_COLUMN* list[ONLINE_CARD_BOARDS + 1];
    LIST_COLUMN_SET set;
    const LIST_COLUMN_SET* sets[2];
    LIST_DESCRIPTOR descriptor;
};
const LIST_BINDING kOneRow = {ListFn(&OneRow), ListArgs(0), {}};
const LIST_BINDING kRowZero = {ListFn(&RowZero), ListArgs(1, LIST_ARG_ROW), {}};
TABLE g_stats, g_rankings;

// Fills the table and returns its own descriptor. The count must not exceed ONLINE_CARD_BOARDS,
// the size of the arrays, and this holds for the stats table as well.
const LIST_DESCRIPTOR* Build(TABLE* t, int32_t count, LIST_FN value, LIST_FN header)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t n = static_cast<uint32_t>(i);
        // The column number sits in the slot of the argument it feeds: second for a value
        // callback, after the row id, and first for a header callback, which takes nothing else.
        t->values[i] = LIST_BINDING{value, ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, n, 0, 0}};
        t->headers[i] = LIST_BINDING{header, ListArgs(1, LIST_ARG_CONSTANT), {n, 0, 0, 0}};
        t->columns[i] = LIST_COLUMN{ListFormat(LIST_KIND_TEXT, 0, 0), &t->values[i], nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, 0, 0.0f, &t->headers[i], nullptr, nullptr};
        t->list[i] = &t->columns[i];
    }
    t->list[count] = nullptr;
    t->set = LIST_COLUMN_SET{nullptr, nullptr, &kOneRow, &kRowZero, 0, nullptr, nullptr, nullptr, nullptr, 0, t->list};
    t->sets[0] = &t->set;
    t->sets[1] = nullptr;
    t->descriptor = LIST_DESCRIPTOR{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_HEADER | LIST_DESC_COLUMN_CURSOR,
                                    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, t->sets};
    return &t->descriptor;
}
const LIST_PLACEMENT* Placements()
{
    static LIST_PLACEMENT placements[3] = {};
    placements[0] = {Build(&g_stats, kStatsColumns, ListFn(&StatsCell), ListFn(&StatsHeader)), 40.0f, 600.0f, 130.0f, 200.0f};
    placements[1] = {Build(&g_rankings, ONLINE_CARD_BOARDS, ListFn(&RankingCell), ListFn(&BoardName)), 40.0f, 600.0f, 240.0f, 310.0f};
    placements[2] = {nullptr, 0, 0, 0, 0};
    return placements;
}
// Runs the building at start-up. It has to stay above OnlinePlayerCard_OverviewMenu, which copies
// this pointer, because initialisation within a source file follows the order of definition.
const LIST_PLACEMENT* const kPlacements = Placements();

// The title is the card's user, or the signed-in user for the empty name.
void Ready(MENU_CONTROLLER* c)
{
    TEXT_HANDLE name;
    const char16_t* shown = g_card.userName[0] != 0 ? g_card.userName : OnlineAccount_GetUserName();
    TextHandle_MakeFromString(&name, shown != nullptr ? shown : u"", -1);
    Menu_SetTitleText(c, name);
    TextHandle_Release(&name);
    Menu_SetPageText(c, 12, TEXT_HANDLE(OnlinePlayerCard_Text(ONLINECARD_HINT)));
    MenuList_RefreshFocused(c);
}
void Lost(MENU_CONTROLLER* c) { OnlineMenu_OnRequirementFailed(c); }
const MENU_ACTION kReady[] = {MenuAction_Call(Ready), MenuAction_End()};
const MENU_ACTION kLost[] = {MenuAction_Call(Lost), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_READY, kReady}, {39, kLost}, {0, nullptr}};
const int32_t kRequirements[] = {3, 0};

}  // namespace

// Counts the floors reached, giving 0 to 5. A value of 1200 passes 1, 500 and 1000, so it is tier
// 3; anything below 1 is tier 0. OnlineRank_GetTierText adds the result to a text id, so a new
// floor also needs a name in that run of texts.
int32_t OnlineRank_GetTier(float value)
{
    // The lowest value of each tier above none.
    static const float kTierFloors[] = {1.0f, 500.0f, 1000.0f, 3000.0f, 5000.0f};
    int32_t tier = 0;
    for (float floor : kTierFloors) tier += value >= floor ? 1 : 0;
    return tier;
}

TEXT_HANDLE OnlineRank_GetTierText(float value)
{
    return TEXT_HANDLE(OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + static_cast<uint32_t>(OnlineRank_GetTier(value))));
}

TEXT_HANDLE OnlinePlayerCard_StatsCell(uint32_t column)
{
    const ONLINE_PLAYER_CARD& c = g_card;
    switch (column) {
    case 0: return Number(static_cast<float>(OnlinePlayerCard_ShownGames(&c)), 0);
    case 1: {
        const float rating = c.loaded ? static_cast<float>(c.rating) / 10.0f : 0.0f;
        return Number(rating, 4);
    }
    case 2: return c.loaded ? OnlineRank_GetTierText(static_cast<float>(c.rankingValue)) : NoValue();
    case 3: return Number(c.loaded ? static_cast<float>(c.countC) : 0.0f, 0);
    // A year of 0 means no last game is recorded, and the cell shows the no-value text instead of
    // a date.
    case 4: return c.loaded && c.lastGame.year != 0 ? DateText(c.lastGame) : NoValue();
    default: return TEXT_HANDLE();
    }
}

TEXT_HANDLE OnlinePlayerCard_RankingCell(uint32_t board)
{
    if (board >= static_cast<uint32_t>(ONLINE_CARD_BOARDS)) return TEXT_HANDLE();
    const int32_t rank = g_card.boardRanks[board];
    // Zero or a negative rank counts as unranked.
    return rank > 0 ? Number(static_cast<float>(rank), 0) : TEXT_HANDLE(OnlinePlayerCard_Text(ONLINECARD_UNRANKED));
}

// The overview's page is an online page: its title is the user, the keys under it.
const MENU_DEFINITION OnlinePlayerCard_OverviewMenu = {
    nullptr, u"OnlinePlayerCard_OverviewMenu", kEvents, Menu_ListMenuHandler, ONLINE_SECTION_PLAYER_CARD, nullptr, 1, nullptr,
    nullptr, nullptr, nullptr, kRequirements, nullptr, nullptr, kPlacements, u"gamer_overview", &OnlineNav_PageCallbacks,
    &ONLINENAV_NAVIGATION, 0, 0, MENU_DEF_BACK, 0};

// With the quick navigation open, its bar is swapped for the player's own card bar and no screen
// is pushed; the old bar is closed before the new one opens. Otherwise the overview screen is
// pushed directly. A null controller does nothing.
void OnlinePlayerCard_Open(MENU_CONTROLLER* controller)
{
    if (controller == nullptr) return;
    if (QuickNav_IsOpen(controller)) {
        QuickNav_Close(controller);
        QuickNav_Open(controller, &SlideOnNav_OnlineMyPlayerCardMenu);
        return;
    }
    Menu_Push(controller, &OnlinePlayerCard_OverviewMenu);
}
