/*
 * Shows box scores in two forms: finished games read from stored lines, and the running game read
 * from live statistics. The show functions fill one shared selection (the games, the current game,
 * the shown side) and push a list screen; its bindings then ask for a row count, cell texts and
 * sort comparisons, all answered from that selection. The stored row count must be taken before
 * rows are fetched, because row lookup and the totals row both depend on the saved number. The
 * in-game screen works the same way from player lists built when it is entered. Paging and side
 * switching change the shared state, and the list and line-score callbacks read it again.
 */
#include "hpl/code/menus/boxscore.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "core/maths.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/playoffsscreens.h"

namespace {

// Shared by the stored screens. The trailing -1 is the saved bracket selection, meaning that there
// is no cell to reselect on the way back.
BOX_SCORE_SELECTION g_sel = {0, 0, 0, 0, {}, {}, {}, -1};
// The in-game lists hold player pointers gathered by BoxScore_BuildInGameLists; values are looked
// up afresh for each cell.
BOX_SCORE_LIVE_LISTS g_live;
// Page state of the menu that opened a single game, saved before the push and restored by
// StoredFrame after the pop. The series screens do not use it.
PAGE_SNAPSHOT g_caller;

constexpr int32_t kLines = BOX_SCORE_LINES_PER_SIDE;

// These columns show two numbers, so they take the Pair format and their own sort keys. A column
// added here also needs an entry in StoredAttempts and in kLiveAttempts, or its attempts read as
// 0.
bool MadeAttempted(int32_t column)
{
    return column == BOX_COLUMN_FIELD_GOALS || column == BOX_COLUMN_THREES || column == BOX_COLUMN_FREE_THROWS;
}

// First line of the shown side, or null when no game is current. The away lines are reached by
// stepping kLines past the first home line, so the record must keep home and away lines back to
// back.
BOX_SCORE_LINE* SideLines()
{
    if (g_sel.gameCount <= 0 || g_sel.currentGame < 0 || g_sel.currentGame >= g_sel.gameCount) return nullptr;
    BOX_SCORE_LINE* first = g_sel.lines[g_sel.currentGame];
    return first != nullptr ? first + (g_sel.shownSide == 1 ? kLines : 0) : nullptr;
}

// A negative player index marks an empty line. Row counting, row lookup and totals all go through
// this test, so they agree on which lines exist.
bool HoldsPlayer(const BOX_SCORE_LINE* line) { return line != nullptr && line->playerIndex >= 0; }

// For the made-attempted columns this gives the makes; StoredAttempts gives the other half.
int32_t StoredValue(const BOX_SCORE_LINE* l, int32_t column)
{
    const BOX_SCORE_LINE_VALUES v = BoxScoreLine_Get(l);
    switch (column) {
    case BOX_COLUMN_MINUTES: return v.minutes;
    // Field goals include the threes, so each three adds one point on top of its two. With 8 field
    // goals, 2 of them threes, and 3 free throws: 16 + 2 + 3 = 21.
    case BOX_COLUMN_POINTS: return 2 * v.fieldGoalsMade + v.threesMade + v.freeThrowsMade;
    case BOX_COLUMN_REBOUNDS: return v.offensiveRebounds + v.defensiveRebounds;
    case BOX_COLUMN_ASSISTS: return v.assists;
    case BOX_COLUMN_STEALS: return v.steals;
    case BOX_COLUMN_BLOCKS: return v.blocks;
    case BOX_COLUMN_TURNOVERS: return v.turnovers;
    case BOX_COLUMN_FIELD_GOALS: return v.fieldGoalsMade;
    case BOX_COLUMN_THREES: return v.threesMade;
    case BOX_COLUMN_FREE_THROWS: return v.freeThrowsMade;
    case BOX_COLUMN_OFFENSIVE_REBOUNDS: return v.offensiveRebounds;
    case BOX_COLUMN_FOULS: return v.fouls;
    case BOX_COLUMN_PLUS_MINUS: return v.plusMinus;
    default: return 0;
    }
}

int32_t StoredAttempts(const BOX_SCORE_LINE* l, int32_t column)
{
    const BOX_SCORE_LINE_VALUES v = BoxScoreLine_Get(l);
    switch (column) {
    case BOX_COLUMN_FIELD_GOALS: return v.fieldGoalsAttempted;
    case BOX_COLUMN_THREES: return v.threesAttempted;
    case BOX_COLUMN_FREE_THROWS: return v.freeThrowsAttempted;
    default: return 0;
    }
}

// Statistic ids of the live columns: the value, and the attempts of the made-attempted ones.
constexpr int32_t kLiveStat[BOX_SCORE_COLUMNS] = {0, 48, 29, 30, 16, 13, 14, 17, 3, 7, 1, 11, 15, 64};
// Indexed by column like kLiveStat, so both tables must keep the same order. Zero means that the
// column has no such statistic, and Live then answers 0 without a lookup.
constexpr int32_t kLiveAttempts[BOX_SCORE_COLUMNS] = {0, 0, 0, 0, 0, 0, 0, 0, 4, 8, 2, 0, 0, 0};

// A missing player and a column without a statistic both read as 0, so callers need no check of
// their own.
int32_t Live(const PLAYER_RECORD* p, int32_t stat)
{
    return p != nullptr && stat != 0 ? Math_FloatToInt(StatStore_GetPlayerStat(p, stat, 0)) : 0;
}

// Any time on the floor counts: his minutes round down to 0 for most of his first minute, and a
// starter read "did not play" through the opening stretch.
bool PlayedLive(const PLAYER_RECORD* p) { return p != nullptr && StatStore_GetPlayerStat(p, STAT_MINUTES, 0) > 0.0f; }

TEXT_HANDLE Formatted(uint32_t id, int32_t a)
{
    TEXT_HANDLE out;
    const TEXT_HANDLE format(id);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// The format takes the makes first and the attempts second. Both arguments are passed by address,
// which is fine because the text is made before the parameters go out of scope.
TEXT_HANDLE Pair(int32_t made, int32_t attempted)
{
    TEXT_HANDLE out;
    const TEXT_HANDLE format(LSTEXT_BOX_MADE_ATTEMPTED);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&made), TextArg(&attempted)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Why a player did not play: his injury's name, else the coach's decision.
TEXT_HANDLE ReasonText(const PLAYER_RECORD* p)
{
    // Injury type 0 stands for no injury, and a missing player is treated the same, so both end up
    // with the coach's decision.
    const int32_t injury = p != nullptr ? PlayerInjury_GetType(p) : 0;
    TEXT_HANDLE reason = injury != 0 ? Injury_GetNameText(static_cast<uint32_t>(injury)) : TEXT_HANDLE(LSTEXT_BOX_COACH_DECISION);
    TEXT_HANDLE out;
    const TEXT_HANDLE format(LSTEXT_BOX_REASON);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&reason)}};
    TextHandle_MakeFormatted(&out, &format, args);
    // The inner text is an argument of the formatting above, so it is released after that call and
    // not before.
    TextHandle_Release(&reason);
    return out;
}

// A null player gives the empty text instead of reaching the name formatter.
TEXT_HANDLE NameText(const PLAYER_RECORD* p)
{
    if (p == nullptr) return TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    TEXT_HANDLE out;
    PlayerName_FormatShort(&out, p);
    return out;
}

// The stored record is tied to its schedule entry by date. The result is null when no game is
// selected or the schedule has no match, and callers check for that.
SCHEDULE_GAME* ShownSchedule()
{
    return g_sel.gameCount > 0 && g_sel.games[g_sel.currentGame] != nullptr ? Schedule_FindGame(g_sel.games[g_sel.currentGame]->date)
                                                                              : nullptr;
}

// Turns a schedule's team index into a record; an index outside the league gives null rather than
// an out-of-range lookup.
TEAM_RECORD* LeagueTeam(int32_t index)
{
    return index >= 0 && index < GameMode_GetLeagueTeamCount() ? GameMode_GetTeam(index) : nullptr;
}

// Side 0 is home and any other value is away, matching the order of the live lists and of the line
// score.
TEAM_RECORD* LiveTeam(int32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// ---- Rows: the keep-last rule and the comparators ----

// 2 for the totals row, 1 for a row without a player or of a player who did not play.
int32_t StoredLastKind(int32_t row)
{
    // The totals row sits directly after the player rows, so its index equals rowCount. With 9
    // players, rows 0 to 8 are theirs and row 9 is the totals.
    if (row >= g_sel.rowCount) return 2;
    const BOX_SCORE_LINE* l = BoxScore_GetRow(row);
    if (!HoldsPlayer(l)) return 1;
    // Stored lines hold whole minutes, so 0 minutes counts as not having played. The cell texts
    // use the same test.
    return StoredValue(l, BOX_COLUMN_MINUTES) == 0 ? 1 : 0;
}
int32_t LiveLastKind(int32_t row)
{
    // The live list has no totals row, so kind 2 does not occur here.
    const PLAYER_RECORD* p = BoxScore_GetLivePlayer(g_live.shownSide, row);
    if (p == nullptr) return 1;
    return PlayedLive(p) ? 0 : 1;
}

// Maps a displayed row to its place in build order. Row ids are 1-based (see RowId), hence the
// minus one: id 4 is build row 3. Without ids the two orders are the same. Anything that looks up
// a player from a cursor row must pass through here, or it picks the wrong one after a sort.
int32_t BuildRow(const MENU_LIST* l, int32_t displayRow)
{
    return l->rowIds != nullptr ? static_cast<int32_t>(l->rowIds[displayRow]) - 1 : displayRow;
}

// Rows that stay last sort after every other whichever way the list is sorted; the rest by key.
float KeepLast(const MENU_LIST* l, int32_t lastA, int32_t lastB, float keyA, float keyB)
{
    if (lastA != 0 || lastB != 0) {
        // Two rows of the same kind compare equal, whatever their numbers.
        if (lastA == lastB) return 0.0f;
        // The higher kind goes later: the totals (2) come after those who did not play (1), who
        // come after the rest (0). The sign is turned for a descending list, so totals against a
        // normal row give 1 ascending and -1 descending.
        const float after = lastA > lastB ? 1.0f : -1.0f;
        return l->sortDescending ? -after : after;
    }
    return keyA - keyB;
}

// One comparator per column, since the compare callback has no argument for the column. Keys are
// computed for rows of kind 0 alone: the totals row has no line, and a null line would make the
// key function add up the whole side.
template <int32_t Column>
float CompareStored(MENU_LIST* l, LIST_CELL*, LIST_CELL*, int32_t rowA, int32_t rowB)
{
    const int32_t a = BuildRow(l, rowA), b = BuildRow(l, rowB);
    const int32_t la = StoredLastKind(a), lb = StoredLastKind(b);
    const float ka = la == 0 ? BoxScore_LineSortKey(BoxScore_GetRow(a), Column) : 0.0f;
    const float kb = lb == 0 ? BoxScore_LineSortKey(BoxScore_GetRow(b), Column) : 0.0f;
    return KeepLast(l, la, lb, ka, kb);
}

// The live counterpart of CompareStored, with players in place of lines. Players without floor
// time get a key of 0, which KeepLast does not look at.
template <int32_t Column>
float CompareLive(MENU_LIST* l, LIST_CELL*, LIST_CELL*, int32_t rowA, int32_t rowB)
{
    const int32_t a = BuildRow(l, rowA), b = BuildRow(l, rowB);
    const int32_t la = LiveLastKind(a), lb = LiveLastKind(b);
    const float ka = la == 0 ? BoxScore_LiveSortKey(BoxScore_GetLivePlayer(g_live.shownSide, a), Column) : 0.0f;
    const float kb = lb == 0 ? BoxScore_LiveSortKey(BoxScore_GetLivePlayer(g_live.shownSide, b), Column) : 0.0f;
    return KeepLast(l, la, lb, ka, kb);
}

// ---- List bindings ----
int32_t StoredRowCount() { return BoxScore_CountRows(); }
// The mask keeps the index within the two sides.
int32_t LiveRowCount() { return g_live.count[g_live.shownSide & 1]; }
// Ids start at 1; BuildRow takes the one off again, so the two must change together.
uint32_t RowId(int32_t row) { return static_cast<uint32_t>(row + 1); }
TEXT_HANDLE StoredCell(int32_t row, int32_t column) { return BoxScore_StoredCellText(row, column); }
TEXT_HANDLE LiveCell(int32_t row, int32_t column) { return BoxScore_LiveCellText(row, column); }
TEXT_HANDLE StoredSideTitle() { return TEXT_HANDLE(g_sel.shownSide == 0 ? LSTEXT_BOX_HOME : LSTEXT_BOX_AWAY); }
TEXT_HANDLE LiveSideTitle() { return TEXT_HANDLE(g_live.shownSide == 0 ? LSTEXT_BOX_HOME : LSTEXT_BOX_AWAY); }
void SortAction(MENU_LIST* l) { MenuList_SortByCursorColumn(l); }
// Flips the side first, so that the new title names the side now shown. The in-game screen keeps
// its menu title; its list title comes from LiveSideTitle.
void SwitchAction(MENU_LIST* l)
{
    BoxScore_SwitchSide();
    if (l->owner != nullptr && Menu_GetTop(l->owner) != &BoxScoreMenu_InGame)
        Menu_SetTitleText(l->owner, TEXT_HANDLE(g_sel.shownSide == 0 ? LSTEXT_BOX_HOME_TITLE : LSTEXT_BOX_AWAY_TITLE));
}

// Each binding pairs a function with the arguments the list passes to it. The declared count and
// kinds must match the function's parameters, because ListFn takes functions of differing
// signatures.
const LIST_BINDING kStoredCount = {ListFn(&StoredRowCount), ListArgs(0), {}};
const LIST_BINDING kLiveCount = {ListFn(&LiveRowCount), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kStoredTitle = {ListFn(&StoredSideTitle), ListArgs(0), {}};
const LIST_BINDING kLiveTitle = {ListFn(&LiveSideTitle), ListArgs(0), {}};
const LIST_BINDING kSort = {ListFn(&SortAction), ListArgs(1, LIST_ARG_LIST), {}};
const LIST_BINDING kSwitch = {ListFn(&SwitchAction), ListArgs(1, LIST_ARG_LIST), {}};

// The cell functions take a row and a column. The list supplies the row, and the column is the
// constant in the second slot, which is why c stands second in the braces.
#define BOX_BINDING(fn, c) {ListFn(&fn), ListArgs(2, LIST_ARG_ROW, LIST_ARG_CONSTANT), {0, c, 0, 0}}
#define BOX_BINDINGS(fn)                                                                                          \
    {BOX_BINDING(fn, 0),  BOX_BINDING(fn, 1),  BOX_BINDING(fn, 2),  BOX_BINDING(fn, 3),  BOX_BINDING(fn, 4),      \
     BOX_BINDING(fn, 5),  BOX_BINDING(fn, 6),  BOX_BINDING(fn, 7),  BOX_BINDING(fn, 8),  BOX_BINDING(fn, 9),      \
     BOX_BINDING(fn, 10), BOX_BINDING(fn, 11), BOX_BINDING(fn, 12), BOX_BINDING(fn, 13)}
const LIST_BINDING kStoredCells[BOX_SCORE_COLUMNS] = BOX_BINDINGS(StoredCell);
const LIST_BINDING kLiveCells[BOX_SCORE_COLUMNS] = BOX_BINDINGS(LiveCell);
#undef BOX_BINDINGS
#undef BOX_BINDING

// Label ids advance by two per column: column 3 takes base + 6. The constant is the sole argument
// here, so it sits in the first slot.
#define BOX_LABEL(base, c) {ListFn(&Binding_TextFromId), ListArgs(1, LIST_ARG_CONSTANT), {base + 2u * c, 0, 0, 0}}
#define BOX_LABELS(base)                                                                                           \
    {BOX_LABEL(base, 0),  BOX_LABEL(base, 1),  BOX_LABEL(base, 2),  BOX_LABEL(base, 3),  BOX_LABEL(base, 4),       \
     BOX_LABEL(base, 5),  BOX_LABEL(base, 6),  BOX_LABEL(base, 7),  BOX_LABEL(base, 8),  BOX_LABEL(base, 9),       \
     BOX_LABEL(base, 10), BOX_LABEL(base, 11), BOX_LABEL(base, 12), BOX_LABEL(base, 13)}
const LIST_BINDING kShortLabels[BOX_SCORE_COLUMNS] = BOX_LABELS(LSTEXT_BOX_COLUMN_SHORT);
const LIST_BINDING kLongLabels[BOX_SCORE_COLUMNS] = BOX_LABELS(LSTEXT_BOX_COLUMN_LONG);
#undef BOX_LABELS
#undef BOX_LABEL

// The player column has no sort key.
constexpr LIST_CELL_COMPARE kStoredCompare[BOX_SCORE_COLUMNS] = {
    nullptr,          CompareStored<1>,  CompareStored<2>,  CompareStored<3>,  CompareStored<4>,
    CompareStored<5>, CompareStored<6>,  CompareStored<7>,  CompareStored<8>,  CompareStored<9>,
    CompareStored<10>, CompareStored<11>, CompareStored<12>, CompareStored<13>,
};
// Entry c must be the comparator for column c, as the index is fixed at compile time and nothing
// checks it at run time.
constexpr LIST_CELL_COMPARE kLiveCompare[BOX_SCORE_COLUMNS] = {
    nullptr,        CompareLive<1>,  CompareLive<2>,  CompareLive<3>,  CompareLive<4>,  CompareLive<5>,  CompareLive<6>,
    CompareLive<7>, CompareLive<8>,  CompareLive<9>,  CompareLive<10>, CompareLive<11>, CompareLive<12>, CompareLive<13>,
};

// Builds one column record. Column 0, the player's name, differs from the rest in its format
// argument and in the value after the comparator; the labels are picked by the same index.
constexpr LIST_COLUMN Column(const LIST_BINDING* value, LIST_CELL_COMPARE compare, int32_t c)
{
    return LIST_COLUMN{ListFormat(LIST_KIND_TEXT, 0, c == 0 ? 0u : 1u), value, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, compare, c == 0 ? 1 : 0, 0.0f, &kShortLabels[c], &kLongLabels[c], nullptr};
}
#define BOX_COLUMNS(cells, compare)                                                                                \
    {Column(&cells[0], compare[0], 0),    Column(&cells[1], compare[1], 1),    Column(&cells[2], compare[2], 2),    \
     Column(&cells[3], compare[3], 3),    Column(&cells[4], compare[4], 4),    Column(&cells[5], compare[5], 5),    \
     Column(&cells[6], compare[6], 6),    Column(&cells[7], compare[7], 7),    Column(&cells[8], compare[8], 8),    \
     Column(&cells[9], compare[9], 9),    Column(&cells[10], compare[10], 10), Column(&cells[11], compare[11], 11), \
     Column(&cells[12], compare[12], 12), Column(&cells[13], compare[13], 13)}
const LIST_COLUMN kStoredColumns[BOX_SCORE_COLUMNS] = BOX_COLUMNS(kStoredCells, kStoredCompare);
const LIST_COLUMN kLiveColumns[BOX_SCORE_COLUMNS] = BOX_COLUMNS(kLiveCells, kLiveCompare);
#undef BOX_COLUMNS
// The list of columns ends with a null pointer, so the arrays are one entry longer than
// BOX_SCORE_COLUMNS.
#define BOX_COLUMN_LIST(t)                                                                                          \
    {&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &t[9], &t[10], &t[11], &t[12], &t[13], nullptr}
const LIST_COLUMN* const kStoredColumnList[] = BOX_COLUMN_LIST(kStoredColumns);
const LIST_COLUMN* const kLiveColumnList[] = BOX_COLUMN_LIST(kLiveColumns);
#undef BOX_COLUMN_LIST

// The count binding here is the one that refreshes g_sel.rowCount, on which the row and cell
// functions rely.
const LIST_COLUMN_SET kStoredSet = {&kStoredTitle, nullptr, &kStoredCount, &kRowId, 0, nullptr, nullptr, nullptr,
                                    nullptr, 0, kStoredColumnList};
const LIST_COLUMN_SET kLiveSet = {&kLiveTitle, nullptr, &kLiveCount, &kRowId, 0, nullptr, nullptr, nullptr,
                                  nullptr, 0, kLiveColumnList};
const LIST_COLUMN_SET* const kStoredSets[] = {&kStoredSet, nullptr};
const LIST_COLUMN_SET* const kLiveSets[] = {&kLiveSet, nullptr};
constexpr uint32_t kListFlags =
    LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_REFRESH_AFTER_ACTION | LIST_DESC_VBAR;
const LIST_DESCRIPTOR kStoredList = {nullptr, &kStoredTitle, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0,
                                     nullptr, &kSort, &kSwitch, nullptr, nullptr, nullptr, nullptr, nullptr, kStoredSets};
const LIST_DESCRIPTOR kLiveList = {nullptr, &kLiveTitle, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0,
                                   nullptr, &kSort, &kSwitch, nullptr, nullptr, nullptr, nullptr, nullptr, kLiveSets};
// Both lists fill the same rectangle, and each placement array ends with an entry without a
// descriptor.
const LIST_PLACEMENT kStoredPlacement[] = {{&kStoredList, 40.0f, 600.0f, 140.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kLivePlacement[] = {{&kLiveList, 40.0f, 600.0f, 140.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};

// ---- Layout callbacks: the line-score nodes (user word: the node index) ----
void StoredLineField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) BoxScore_LineScoreText(c->text, static_cast<int32_t>(c->user.word));
}
// Same as StoredLineField, but for the running game. The node index travels in the user word, so
// one function serves every node.
void LiveLineField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) BoxScore_InGameLineScoreText(c->text, static_cast<int32_t>(c->user.word));
}
// The number is used twice: pasted into the node name that is hashed, and stored as the user word.
// LINE_FIELD(fn, 5) therefore binds node BOX_LINE5 to index 5.
#define LINE_FIELD(fn, n) {0, Hash_NarrowConst("BOX_LINE" #n), fn, n}
const LAYOUT_TEXT_ENTRY kStoredTexts[] = {
    LINE_FIELD(StoredLineField, 0),  LINE_FIELD(StoredLineField, 1),  LINE_FIELD(StoredLineField, 2),
    LINE_FIELD(StoredLineField, 3),  LINE_FIELD(StoredLineField, 4),  LINE_FIELD(StoredLineField, 5),
    LINE_FIELD(StoredLineField, 6),  LINE_FIELD(StoredLineField, 7),  LINE_FIELD(StoredLineField, 8),
    LINE_FIELD(StoredLineField, 9),  LINE_FIELD(StoredLineField, 10), LINE_FIELD(StoredLineField, 11),
    LINE_FIELD(StoredLineField, 12), LINE_FIELD(StoredLineField, 13), LINE_FIELD(StoredLineField, 14),
    LINE_FIELD(StoredLineField, 15), LINE_FIELD(StoredLineField, 16), {0, 0, nullptr, 0},
};
// Fourteen nodes, against seventeen for the stored screens: indices 14 to 16 are the paging texts,
// which a running game does not have.
const LAYOUT_TEXT_ENTRY kLiveTexts[] = {
    LINE_FIELD(LiveLineField, 0),  LINE_FIELD(LiveLineField, 1),  LINE_FIELD(LiveLineField, 2),
    LINE_FIELD(LiveLineField, 3),  LINE_FIELD(LiveLineField, 4),  LINE_FIELD(LiveLineField, 5),
    LINE_FIELD(LiveLineField, 6),  LINE_FIELD(LiveLineField, 7),  LINE_FIELD(LiveLineField, 8),
    LINE_FIELD(LiveLineField, 9),  LINE_FIELD(LiveLineField, 10), LINE_FIELD(LiveLineField, 11),
    LINE_FIELD(LiveLineField, 12), LINE_FIELD(LiveLineField, 13), {0, 0, nullptr, 0},
};
#undef LINE_FIELD
const LAYOUT_CALLBACK_TABLE kStoredCallbacks = {kStoredTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kLiveCallbacks = {kLiveTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- Menu records ----
void SetLogos()
{
    // Slot 0 is home and slot 1 away, whichever side's lines are shown.
    Logo_SetSlot(0, BoxScore_GetGameTeam(0));
    Logo_SetSlot(1, BoxScore_GetGameTeam(1));
}

// The game index is 0-based and the shown number 1-based. The game count is passed on as the
// banner mode.
void SetBanner(MENU_CONTROLLER* c)
{
    Menu_SetBannerText(c, Formatted(LSTEXT_BOX_GAME_NUMBER, g_sel.currentGame + 1));
    Menu_SetBannerMode(c, g_sel.gameCount);
}

void StoredReady(MENU_CONTROLLER* c)
{
    SetLogos();
    Menu_SetTitleText(c, TEXT_HANDLE(g_sel.shownSide == 0 ? LSTEXT_BOX_HOME_TITLE : LSTEXT_BOX_AWAY_TITLE));
}

// The series adds the game banner to what a single game sets up.
void SeriesReady(MENU_CONTROLLER* c)
{
    SetBanner(c);
    StoredReady(c);
}

// Paging changes the current game and refreshes the list but touches neither logos nor banner, so
// both are set again on every frame event.
void SeriesFrame(MENU_CONTROLLER* c)
{
    SetLogos();
    SetBanner(c);
}

// The single game's back: any accepted, connected pad's back button leaves it for its caller.
void StoredFrame(MENU_CONTROLLER* c)
{
    const uint32_t back = Menu_GetSecondaryButtonMask();
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        if (!Menu_AcceptsSlot(c, slot) || !InputSync_IsPadConnected(slot, 0)) continue;
        if ((Menu_GetPadButtons(c, slot, 0) & back) == 0) continue;
        // The pop comes first, then the caller's page state is put back. Returning at once keeps a
        // second pad that holds back in the same frame from popping another menu.
        Menu_Pop(c);
        Menu_RestorePageState(&g_caller);
        return;
    }
}

void SeriesBack(MENU_CONTROLLER* c)
{
    // The series screen is popped before the bracket is set up and its cell selected again.
    // Marking the back as handled tells the controller that this handler has already done the pop.
    Menu_Pop(c);
    Menu_MarkBackHandled(c);
    if (PlayoffsTree_IsActive()) PlayoffsTree_OnSetup(c);
    // Undoes the packing done in BoxScore_ShowSeries: 11 gives cell 5, side 1. The word is then
    // set to -1, so the selection is restored once.
    if (g_sel.savedBracketSelection >= 0) Bracket_SelectSlot(g_sel.savedBracketSelection >> 1, g_sel.savedBracketSelection & 1);
    g_sel.savedBracketSelection = -1;
}

// Opens the card of the player under the cursor. No card opens in game mode type 4. The totals row
// yields no line from BoxScore_GetRow, so pressing the button there does nothing.
void StoredCard(MENU_CONTROLLER* c)
{
    if (GameMode_GetType() == 4) return;
    MENU_LIST* list = Menu_GetFocusedList(c);
    if (list == nullptr) return;
    BOX_SCORE_LINE* line = BoxScore_GetRow(BuildRow(list, list->cursorRow));
    if (!HoldsPlayer(line)) return;
    PlayerCard_Open(c, line->player, BoxScore_GetGameTeam(g_sel.shownSide));
}

// The cursor row is mapped through BuildRow first, since the live lists keep their build order
// when the display is sorted.
void LiveCard(MENU_CONTROLLER* c)
{
    MENU_LIST* list = Menu_GetFocusedList(c);
    if (list == nullptr) return;
    PLAYER_RECORD* p = BoxScore_GetLivePlayer(g_live.shownSide, BuildRow(list, list->cursorRow));
    if (p == nullptr) return;
    PlayerCard_Open(c, p, LiveTeam(g_live.shownSide));
}

void LiveReady(MENU_CONTROLLER*)
{
    Logo_SetSlotImage(0, 0, u"logo", u"HOME");
    Logo_SetSlotImage(1, 0, u"logo", u"AWAY");
}

// The four arrow nodes of a click: their text names send the paging events.
void PointerClick(MENU_CONTROLLER* c)
{
    // An event of 0 means that the click hit no arrow, and nothing is sent.
    if (const int32_t event = Menu_GetClickedArrowEvent(c)) Menu_SendEvent(c, 0, event);
}

void Next(MENU_CONTROLLER* c) { BoxScore_NextGame(c); }
void Previous(MENU_CONTROLLER* c) { BoxScore_PreviousGame(c); }

const MENU_ACTION kStoredReady[] = {MenuAction_Call(StoredReady), MenuAction_End()};
const MENU_ACTION kSeriesReady[] = {MenuAction_Call(SeriesReady), MenuAction_End()};
const MENU_ACTION kStoredFrame[] = {MenuAction_Call(StoredFrame), MenuAction_End()};
const MENU_ACTION kSeriesFrame[] = {MenuAction_Call(SeriesFrame), MenuAction_End()};
const MENU_ACTION kSeriesBack[] = {MenuAction_Call(SeriesBack), MenuAction_End()};
const MENU_ACTION kStoredCard[] = {MenuAction_Call(StoredCard), MenuAction_End()};
const MENU_ACTION kLiveCard[] = {MenuAction_Call(LiveCard), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(PointerClick), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(Previous), MenuAction_End()};
// The list builder takes no controller, hence the plain form of the call.
const MENU_ACTION kBuild[] = {MenuAction_CallPlain(BoxScore_BuildInGameLists), MenuAction_End()};
const MENU_ACTION kLiveReady[] = {MenuAction_Call(LiveReady), MenuAction_End()};

// There is no back entry: a single game is left through StoredFrame, which also restores the
// caller's page.
const MENU_EVENT_PAIR kStoredEvents[] = {
    {MENU_EVENT_READY, kStoredReady}, {MENU_EVENT_FRAME, kStoredFrame}, {MENU_EVENT_BUTTON_8000, kStoredCard},
    {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};
const MENU_EVENT_PAIR kSeriesEvents[] = {
    {MENU_EVENT_READY, kSeriesReady}, {MENU_EVENT_FRAME, kSeriesFrame},      {MENU_EVENT_BACK, kSeriesBack},
    {MENU_EVENT_PREVIOUS, kNext},     {MENU_EVENT_NEXT, kPrevious},          {MENU_EVENT_BUTTON_8000, kStoredCard},
    {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};
// The lists are built on entry, so each opening of the screen takes a new snapshot of who is on
// the court and on the roster.
const MENU_EVENT_PAIR kLiveEvents[] = {
    {MENU_EVENT_ENTER, kBuild}, {MENU_EVENT_READY, kLiveReady}, {MENU_EVENT_BUTTON_8000, kLiveCard}, {0, nullptr},
};

// Fills the fields shared by the four screens; they differ in name, events, list, scene, callbacks
// and flags.
constexpr MENU_DEFINITION ListScreen(const char16_t* name, const MENU_EVENT_PAIR* events, const LIST_PLACEMENT* placement,
                                     const char16_t* scene, const LAYOUT_CALLBACK_TABLE* callbacks, uint32_t flags)
{
    return MENU_DEFINITION{nullptr, name,      events, Menu_ListMenuHandler, 0,     nullptr, 1,     nullptr,
                           nullptr, nullptr,   nullptr, nullptr,             nullptr, nullptr, placement, scene,
                           callbacks, nullptr, 0,      0,                    flags, 0};
}

}  // namespace

// The flags are 0 where the other screens have MENU_DEF_BACK, which goes with StoredFrame reading
// the back button itself.
const MENU_DEFINITION BoxScoreMenu =
    ListScreen(u"BoxScoreMenu", kStoredEvents, kStoredPlacement, u"boxscore_menu", &kStoredCallbacks, 0);
const MENU_DEFINITION BoxScoreMenu_FranchisePlayoffs = ListScreen(u"BoxScoreMenu_FranchisePlayoffs", kSeriesEvents, kStoredPlacement,
                                                                  u"boxscore_menu", &kStoredCallbacks, MENU_DEF_BACK);
const MENU_DEFINITION BoxScoreMenu_Playoffs =
    ListScreen(u"BoxScoreMenu_Playoffs", kSeriesEvents, kStoredPlacement, u"boxscore_menu", &kStoredCallbacks, MENU_DEF_BACK);
const MENU_DEFINITION BoxScoreMenu_InGame =
    ListScreen(u"BoxScoreMenu_InGame", kLiveEvents, kLivePlacement, u"boxscore", &kLiveCallbacks, MENU_DEF_BACK);

const BOX_SCORE_SELECTION* BoxScore_GetSelection() { return &g_sel; }
const BOX_SCORE_LIVE_LISTS* BoxScore_GetLiveLists() { return &g_live; }

// Clears the games but keeps the saved bracket cell, so that selecting other games does not lose
// what SeriesBack has to restore.
void BoxScore_ResetSelection()
{
    const int32_t saved = g_sel.savedBracketSelection;
    g_sel = BOX_SCORE_SELECTION{};
    g_sel.savedBracketSelection = saved;
}

// Stops at the first zero key or the first game not in the history, so the loaded games always
// fill indices 0 to gameCount - 1 without gaps. Keys A, B, 0, C load two games. A null array or a
// count of 0 leaves the selection empty.
void BoxScore_SetupGames(const PACKED_DATE* keys, int32_t count)
{
    BoxScore_ResetSelection();
    for (int32_t i = 0; keys != nullptr && i < count && i < BOX_SCORE_MAX_GAMES; ++i) {
        if (keys[i] == 0) break;
        BOX_SCORE_GAME* game = BoxScoreHistory_FindGame(keys[i]);
        if (game == nullptr) break;
        g_sel.keys[i] = keys[i];
        g_sel.games[i] = game;
        g_sel.lines[i] = &game->home[0];
        ++g_sel.gameCount;
    }
}

// Returns 1 when the screen was pushed and is on top, else 0. The selection is replaced even when
// the game is not found and nothing opens.
int32_t BoxScore_ShowGame(MENU_CONTROLLER* controller, PACKED_DATE key)
{
    BoxScore_SetupGames(&key, 1);
    g_sel.shownSide = 0;
    g_sel.currentGame = 0;
    if (g_sel.gameCount == 0 || g_sel.games[0] == nullptr || g_sel.lines[0] == nullptr) return 0;
    Menu_SavePageState(controller, &g_caller);
    Menu_Push(controller, &BoxScoreMenu);
    return Menu_GetTop(controller) == &BoxScoreMenu ? 1 : 0;
}

int32_t BoxScore_ShowGameRecord(MENU_CONTROLLER* controller, PACKED_DATE key, BOX_SCORE_GAME* record)
{
    // In game mode type 4 the caller's record is shown directly; in the other modes the record is
    // ignored and the game is looked up by its key.
    if (GameMode_GetType() != 4) return BoxScore_ShowGame(controller, key);
    BoxScore_ResetSelection();
    if (key == 0 || record == nullptr) return 0;
    g_sel.gameCount = 1;
    g_sel.keys[0] = key;
    // The record is kept by pointer, not copied, so it must stay alive and in place while the
    // screen is open.
    g_sel.games[0] = record;
    g_sel.lines[0] = &record->home[0];
    Menu_SavePageState(controller, &g_caller);
    Menu_Push(controller, &BoxScoreMenu);
    return Menu_GetTop(controller) == &BoxScoreMenu ? 1 : 0;
}

int32_t BoxScore_ShowSeries(MENU_CONTROLLER* controller, const PACKED_DATE* keys, int32_t count, int32_t start)
{
    BoxScore_SetupGames(keys, count);
    g_sel.shownSide = 0;
    const int32_t last = g_sel.gameCount > 0 ? g_sel.gameCount - 1 : 0;
    // A start of -1 or past the end picks the last game, any other negative start the first. With
    // 5 games, -1 and 7 both give index 4, and -3 gives 0.
    g_sel.currentGame = start == -1 || start > last ? last : (start < 0 ? 0 : start);
    Menu_Push(controller, GameMode_GetType() == 2 ? &BoxScoreMenu_FranchisePlayoffs : &BoxScoreMenu_Playoffs);
    // The bracket's selected cell and side, kept in one word for the back step.
    int32_t slot = 0, side = 0;
    Bracket_GetSelection(&slot, &side);
    // Cell 5 with side 1 becomes 11. No selected cell is stored as -1, which the packing cannot
    // produce for a cell of 0 or more.
    g_sel.savedBracketSelection = slot >= 0 ? slot * 2 + (side != 0 ? 1 : 0) : -1;
    return g_sel.savedBracketSelection;
}

// Collects the dates up to the first null game, the given count or the array's size, whichever
// comes first, and hands them on as keys.
int32_t BoxScore_ShowGames(MENU_CONTROLLER* controller, SCHEDULE_GAME* const* games, int32_t count, int32_t start)
{
    PACKED_DATE keys[BOX_SCORE_MAX_GAMES] = {};
    int32_t n = 0;
    while (games != nullptr && n < count && n < BOX_SCORE_MAX_GAMES && games[n] != nullptr) {
        keys[n] = games[n]->date;
        ++n;
    }
    return BoxScore_ShowSeries(controller, keys, n, start);
}

// Saves the number of player rows and returns one more, for the totals. The saved number belongs
// to the current game and side, so it must be taken again after either changes. Without lines the
// list is left with the totals row alone.
int32_t BoxScore_CountRows()
{
    const BOX_SCORE_LINE* lines = SideLines();
    int32_t n = 0;
    for (int32_t i = 0; lines != nullptr && i < kLines; ++i) n += HoldsPlayer(&lines[i]) ? 1 : 0;
    g_sel.rowCount = n;
    return n + 1;
}

// Returns null for the totals row as well as for a bad index. In BoxScore_LineValue null means the
// side's total, so callers must know which case they have.
BOX_SCORE_LINE* BoxScore_GetRow(int32_t row)
{
    BOX_SCORE_LINE* lines = SideLines();
    if (lines == nullptr || row < 0 || row >= g_sel.rowCount) return nullptr;
    // The lines that hold a player, in line order.
    for (int32_t i = 0, n = 0; i < kLines; ++i) {
        if (!HoldsPlayer(&lines[i])) continue;
        if (n++ == row) return &lines[i];
    }
    return nullptr;
}

namespace {

// A line's field, or with null the sum over the shown side's lines that hold a player.
int32_t LineOrTotal(int32_t (*field)(const BOX_SCORE_LINE*, int32_t), const BOX_SCORE_LINE* line, int32_t column)
{
    if (line != nullptr) return field(line, column);
    // Without a shown side there is nothing to add, and the total is 0.
    const BOX_SCORE_LINE* lines = SideLines();
    int32_t sum = 0;
    for (int32_t i = 0; lines != nullptr && i < kLines; ++i)
        if (HoldsPlayer(&lines[i])) sum += field(&lines[i], column);
    return sum;
}

}  // namespace

int32_t BoxScore_LineValue(const BOX_SCORE_LINE* line, int32_t column) { return LineOrTotal(StoredValue, line, column); }
int32_t BoxScore_LineAttempts(const BOX_SCORE_LINE* line, int32_t column) { return LineOrTotal(StoredAttempts, line, column); }

// The key to sort a line by: the value itself, or the share of makes for the made-attempted
// columns.
float BoxScore_LineSortKey(const BOX_SCORE_LINE* line, int32_t column)
{
    const int32_t made = BoxScore_LineValue(line, column);
    if (!MadeAttempted(column)) return static_cast<float>(made);
    // As a fraction, not a truncated quotient: 3 of 4 sorts above 5 of 10.
    const int32_t attempted = BoxScore_LineAttempts(line, column);
    // The divisor is at least 1, so 0 of 0 gives 0 instead of a division by zero.
    return static_cast<float>(made) / static_cast<float>(attempted > 1 ? attempted : 1);
}

// The team comes from the schedule entry, not from the stored lines, so a game without an entry
// gives null.
TEAM_RECORD* BoxScore_GetGameTeam(int32_t side)
{
    const SCHEDULE_GAME* g = ShownSchedule();
    if (g == nullptr || (side != 0 && side != 1)) return nullptr;
    return LeagueTeam(side == 0 ? g->home : g->away);
}

// Lists each side's players on the court first, by place, then the rest of the roster. The away
// side is shown first. Both lists are capped at BOX_SCORE_LIVE_PLAYERS, and a side without a team
// record stays empty.
void BoxScore_BuildInGameLists()
{
    g_live = BOX_SCORE_LIVE_LISTS{};
    g_live.shownSide = 1;
    const int32_t perSide = Game_GetPlayersPerSide();
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        if (team == nullptr) continue;
        // A reference, so that adding a player also raises the stored count.
        int32_t& n = g_live.count[side];
        PLAYER_RECORD** list = g_live.players[side];
        for (int32_t place = 1; place <= perSide; ++place) {
            COURT_ACTOR* actor = TeamAI_FindPlayerById(team, place);
            PLAYER_GAME_RECORD* r = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
            if (r != nullptr && r->rosterPlayer != nullptr && n < BOX_SCORE_LIVE_PLAYERS) list[n++] = r->rosterPlayer;
        }
        // The roster is walked through two function pointers on the team record. If either is
        // unset, the side keeps its court players alone.
        if (team->firstPlayer == nullptr || team->nextPlayer == nullptr) continue;
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr && n < BOX_SCORE_LIVE_PLAYERS; p = team->nextPlayer(p)) {
            // Court players turn up again in the roster walk; this search keeps them from being
            // listed twice.
            bool listed = false;
            for (int32_t i = 0; i < n && !listed; ++i) listed = list[i] == p;
            if (!listed) list[n++] = p;
        }
    }
}

// Null for a side other than 0 or 1 and for a row outside the list, so callers may pass a cursor
// row unchecked.
PLAYER_RECORD* BoxScore_GetLivePlayer(int32_t side, int32_t row)
{
    if (side != 0 && side != 1) return nullptr;
    return row >= 0 && row < g_live.count[side] ? g_live.players[side][row] : nullptr;
}

int32_t BoxScore_LiveValue(const PLAYER_RECORD* player, int32_t column)
{
    return column >= 0 && column < BOX_SCORE_COLUMNS ? Live(player, kLiveStat[column]) : 0;
}

int32_t BoxScore_LiveAttempts(const PLAYER_RECORD* player, int32_t column)
{
    return column >= 0 && column < BOX_SCORE_COLUMNS ? Live(player, kLiveAttempts[column]) : 0;
}

float BoxScore_LiveSortKey(const PLAYER_RECORD* player, int32_t column)
{
    const int32_t made = BoxScore_LiveValue(player, column);
    if (!MadeAttempted(column)) return static_cast<float>(made);
    // Makes decide and attempts break ties: 5 of 9 gives 5009, 5 of 7 gives 5007 and 4 of 4 gives
    // 4004. This holds while attempts stay below 1000. The stored screens sort by the fraction
    // instead.
    return static_cast<float>(made * 1000 + BoxScore_LiveAttempts(player, column));
}

TEXT_HANDLE BoxScore_StoredCellText(int32_t row, int32_t column)
{
    // Row rowCount itself is let through, because it is the totals row.
    if (column < 0 || column >= BOX_SCORE_COLUMNS || row < 0 || row > g_sel.rowCount) return TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    const bool totals = row == g_sel.rowCount;
    // The line stays null for the totals, which makes the value functions below add up the side.
    BOX_SCORE_LINE* line = totals ? nullptr : BoxScore_GetRow(row);
    if (!totals && !HoldsPlayer(line)) return TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    PLAYER_RECORD* player = line != nullptr ? BoxScoreLine_GetPlayer(line) : nullptr;
    if (column == BOX_COLUMN_PLAYER) return totals ? TEXT_HANDLE(LSTEXT_BOX_TOTALS) : NameText(player);
    const bool played = totals || StoredValue(line, BOX_COLUMN_MINUTES) != 0;
    if (!played) {
        if (column == BOX_COLUMN_MINUTES) return ReasonText(player);
        // For a player who did not play, the minutes column carries the reason. The made-attempted
        // columns, points and rebounds stay empty, and the remaining columns show the did-not-play
        // text.
        const bool pairLike = MadeAttempted(column) || column == BOX_COLUMN_POINTS || column == BOX_COLUMN_REBOUNDS;
        return TEXT_HANDLE(pairLike ? LSTEXT_BOX_EMPTY : LSTEXT_BOX_DID_NOT_PLAY);
    }
    if (MadeAttempted(column)) return Pair(BoxScore_LineValue(line, column), BoxScore_LineAttempts(line, column));
    return Formatted(LSTEXT_BOX_INTEGER, BoxScore_LineValue(line, column));
}

TEXT_HANDLE BoxScore_LiveCellText(int32_t row, int32_t column)
{
    const PLAYER_RECORD* p = BoxScore_GetLivePlayer(g_live.shownSide, row);
    if (p == nullptr || column < 0 || column >= BOX_SCORE_COLUMNS) return TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    if (column == BOX_COLUMN_PLAYER) return NameText(p);
    // Here the cells other than minutes stay empty for a player who has not been on the floor,
    // unlike on the stored screens.
    if (!PlayedLive(p)) return column == BOX_COLUMN_MINUTES ? ReasonText(p) : TEXT_HANDLE(LSTEXT_BOX_EMPTY);
    if (MadeAttempted(column)) return Pair(BoxScore_LiveValue(p, column), BoxScore_LiveAttempts(p, column));
    return Formatted(LSTEXT_BOX_INTEGER, BoxScore_LiveValue(p, column));
}

// Node 0 is the home name, 1 to 6 the home points, 7 the away name, 8 to 13 the away points and 14
// to 16 the paging texts.
void BoxScore_LineScoreText(TEXT_HANDLE* out, int32_t index)
{
    if (index == 0 || index == 7) {
        const TEAM_RECORD* team = BoxScore_GetGameTeam(index == 0 ? 0 : 1);
        *out = team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE(LSTEXT_BOX_EMPTY);
        return;
    }
    if (index >= 1 && index <= 13) {
        const SCHEDULE_GAME* g = ShownSchedule();
        // Without a schedule entry the text is left as it was.
        if (g == nullptr) return;
        const uint8_t* points = index < 7 ? g->homePoints : g->awayPoints;
        const int32_t n = index < 7 ? index - 1 : index - 8;  // 0-3 quarters, 4 overtime, 5 the total
        int32_t value = 0;
        // One loop serves both cases: a single period picks one entry, the total adds all of them.
        // Index 10 is away with n = 2, the third quarter; index 13 has n = 5 and gives the away
        // total.
        for (int32_t p = 0; p < int32_t(SCHEDULE_PERIODS); ++p) value += n == 5 || p == n ? points[p] : 0;
        *out = Formatted(LSTEXT_BOX_INTEGER, value);
        return;
    }
    // With a single game there is nothing to page through, so the paging texts are not written.
    if (g_sel.gameCount <= 1) return;
    if (index == 14) *out = TEXT_HANDLE(LSTEXT_BOX_PREVIOUS);
    else if (index == 15) *out = TEXT_HANDLE(LSTEXT_BOX_NEXT);
    else if (index == 16) *out = Formatted(LSTEXT_BOX_GAME_NUMBER, g_sel.currentGame + 1);
}

// Fills the four quarters and one overtime sum. The array is zeroed first, so periods not yet
// reached, or a missing game or team, read as 0.
void BoxScore_LivePeriodPoints(int32_t side, int32_t points[5])
{
    for (int32_t i = 0; i < 5; ++i) points[i] = 0;
    const GAME_STATE* state = Game_GetState();
    const TEAM_RECORD* team = LiveTeam(side);
    if (state == nullptr || team == nullptr) return;
    // Later overtimes are folded into 5: in period 7 the four quarters are read and points[4]
    // takes the overtime split. In period 3 the first three entries are filled.
    const int32_t period = state->period > 5 ? 5 : state->period;
    // Splits 1-4 are the quarters, split 8 every overtime period.
    for (int32_t q = 1; q <= 4 && q <= period; ++q) points[q - 1] = Math_FloatToInt(StatStore_GetTeamStat(team, 29, q));
    if (period >= 5) points[4] = Math_FloatToInt(StatStore_GetTeamStat(team, 29, 8));
}

void BoxScore_InGameLineScoreText(TEXT_HANDLE* out, int32_t index)
{
    if (index < 0 || index > 13) return;
    if (index == 0 || index == 7) {
        const TEAM_RECORD* team = LiveTeam(index == 0 ? 0 : 1);
        *out = team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE(LSTEXT_BOX_EMPTY);
        return;
    }
    // The same node layout as BoxScore_LineScoreText up to 13, with points taken from the live
    // statistics.
    int32_t points[5];
    BoxScore_LivePeriodPoints(index < 7 ? 0 : 1, points);
    const int32_t n = index < 7 ? index - 1 : index - 8;
    int32_t value = 0;
    for (int32_t p = 0; p < 5; ++p) value += n == 5 || p == n ? points[p] : 0;
    *out = Formatted(LSTEXT_BOX_INTEGER, value);
}

// Both sides are flipped because the switch action is shared by the stored and the in-game lists.
// Each side is set again when its screen opens: 0 for stored games, 1 for the running game.
void BoxScore_SwitchSide()
{
    g_sel.shownSide ^= 1;
    g_live.shownSide ^= 1;
}

// Wraps from the last game to the first: with 3 games, index 2 goes to 0. The shown side is kept,
// and the refresh makes the list read the new game.
void BoxScore_NextGame(MENU_CONTROLLER* controller)
{
    if (g_sel.gameCount <= 0) return;
    g_sel.currentGame = g_sel.currentGame + 1 >= g_sel.gameCount ? 0 : g_sel.currentGame + 1;
    MenuList_RefreshFocused(controller);
}

// Wraps the other way: with 3 games, index 0 goes to 2.
void BoxScore_PreviousGame(MENU_CONTROLLER* controller)
{
    if (g_sel.gameCount <= 0) return;
    g_sel.currentGame = g_sel.currentGame <= 0 ? g_sel.gameCount - 1 : g_sel.currentGame - 1;
    MenuList_RefreshFocused(controller);
}
