/*
 * Builds the player statistics screens from tables: constant column sets say which statistics a
 * list shows, and one row table, g_rows, says which players. A screen's enter event runs
 * PlayerStats_BuildRows, which fills g_rows and records the split; the list's bindings then supply
 * the row count, each row's player and each cell's value from it. The ready event sets up
 * background, banner and row colours, the frame event makes the portrait follow the selection, and
 * the exit event empties the table. Because the screens share g_rows, each has to gather its own
 * rows before its list reads them.
 */
#include "hpl/code/menus/playerstatsmenus.h"

#include <utility>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonstats.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/leaders.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"
#include "hpl/code/menus/teamcompare.h"

namespace {

constexpr int32_t kLeagueTeams = 30;  // places 30 and 31 never list their players
// Every statistic cell holds a real number: counts show it whole.
constexpr uint32_t kCount = 0x2d304u, kDecimal = 0x2d344u, kPercent = 0x2d354u;
constexpr uint32_t kText = 0x2d300u;
constexpr uint32_t kNameFormat = ListFormat(LIST_KIND_TEXT, 0, 1);
constexpr uint32_t kUserRowColour = 0xFFC0C000u;

// The one row table behind every list here. The bindings read it directly, so rebuilding it
// changes what a list using them shows.
PLAYERSTATS_ROWS g_rows;

// Players pass through the list as 32-bit words holding their address: W makes the word and P
// turns it back. The round trip needs addresses that fit in 32 bits. Word 0 comes back as null,
// which the cell functions answer with an empty text or 0.
PLAYER_RECORD* P(uint32_t word) { return reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(word)); }
uint32_t W(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
// Folds an alias id onto the statistic it reads: 193 becomes 76, while 76 stays 76.
int32_t Base(int32_t stat) { return stat >= PLAYERSTATS_ALIAS ? stat - PLAYERSTATS_ALIAS : stat; }

TEXT_HANDLE Formatted(uint32_t id, float value)
{
    TEXT_HANDLE out;
    const TEXT_HANDLE format(id);
    // The argument list takes the address of the value parameter, which lives until the formatting
    // call below is done.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_AssignFormatted(&out, &format, args);
    return out;
}

bool HasValue(const PLAYER_RECORD* p, int32_t split, const int32_t* stats, int32_t n)
{
    // One non-zero statistic is enough, and the scan stops there. Ids of 117 and above are passed
    // over, so an alias alone never brings a player into a list.
    for (int32_t i = 0; i < n; ++i)
        if (stats[i] < PLAYERSTATS_ALIAS && StatStore_GetPlayerStat(p, stats[i], split) != 0.0f) return true;
    return false;
}

void Add(PLAYER_RECORD* p)
{
    // More players than a screen lists are left out rather than written past the table.
    if (p != nullptr && g_rows.count < PLAYERSTATS_MAX_ROWS) g_rows.players[g_rows.count++] = p;
}

bool Listed(const PLAYER_RECORD* const* out, int32_t n, const PLAYER_RECORD* p)
{
    // Two records with the same playerId count as one player, so a second record of somebody
    // already ranked is not ranked again.
    for (int32_t i = 0; i < n; ++i)
        if (out[i] == p || (out[i] != nullptr && p != nullptr && out[i]->playerId == p->playerId)) return true;
    return false;
}

// Every player of league places 0..29 in league and roster order.
template <typename F>
void ForEachLeaguePlayer(F&& visit)
{
    // The roster count is capped at the size of the players array, so a larger playerCount cannot
    // lead the walk past its end. Empty places inside the roster are skipped, and visit never gets
    // null.
    const int32_t slots = TEAM_PLAYER_SLOTS;
    for (int32_t t = 0; t < kLeagueTeams; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const int32_t n = team->playerCount < slots ? team->playerCount : slots;
        for (int32_t k = 0; k < n; ++k)
            if (team->players[k] != nullptr) visit(team->players[k]);
    }
}

// The years are the five bits 10 to 14 of the word, so the result lies between 0 and 31. A word of
// 0x0800 gives 2.
int32_t YearsPro(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 31u); }

}  // namespace

// The order here is the column order from left to right. The screens themselves are built from
// kSeason, kAdvanced and kGame further down, which hold the same numbers, so a change has to be
// made in both places.
const int32_t PLAYERSTATS_SEASON_SET[PLAYERSTATS_SEASON_COLUMNS] = {81, 83, 91, 82, 86, 87, 92, 96, 97, 99, 89, 88, 29, 90,
                                                                    16, 13, 14, 17, 3,  4,  7,  8,  1,  2,  48, 15, 47, 46};
const int32_t PLAYERSTATS_ADVANCED_SET[PLAYERSTATS_ADVANCED_COLUMNS] = {76, 103, 106, 109, 111, 112, 115};
const int32_t PLAYERSTATS_GAME_SET[PLAYERSTATS_GAME_COLUMNS] = {29, 11, 90, 16, 13, 14, 17, 3, 4, 96, 7, 8, 97, 1, 2, 99, 48, 15};
// Each entry is also the first statistic of its report's own column list below, the one the report
// is ranked by.
const int32_t PLAYERSTATS_REPORT_STATS[PLAYERSTATS_REPORTS] = {76, 103, 106};

// Clears the player pointers and the split as well as the count, whereas leaving a screen only
// sets the count to 0.
void PlayerStats_Reset() { g_rows = PLAYERSTATS_ROWS{}; }
const PLAYERSTATS_ROWS* PlayerStats_GetRows() { return &g_rows; }

int32_t PlayerStats_RankReport(int32_t stat, PLAYER_RECORD** out, int32_t capacity)
{
    // Ranks by repeated scans: every rank walks the whole league again and skips the players
    // already in out, so the cost grows with ranks times players. The caller's array needs room
    // for capacity pointers; only the returned number of them is written.
    int32_t ranked = 0;
    for (int32_t rank = 0; rank < capacity; ++rank) {
        PLAYER_RECORD* best = nullptr;
        float bestValue = 0.0f;
        ForEachLeaguePlayer([&](PLAYER_RECORD* p) {
            if (Listed(out, ranked, p) || !Stats_QualifiesForLeaders(p, stat, SPLIT_SEASON)) return;
            const float v = StatStore_GetPlayerStat(p, stat, SPLIT_SEASON);
            // The null test lets the first candidate in whatever its value, so zero and negative
            // values can be ranked too. On a tie the earlier player stays: values 20, 25, 25 in
            // roster order give the second player, then the third, then the first.
            if (best == nullptr || v > bestValue) {
                best = p;
                bestValue = v;
            }
        });
        if (best == nullptr) break;  // the ranks past the qualified players stay empty
        out[ranked++] = best;
    }
    return ranked;
}

int32_t PlayerStats_BuildRows(int32_t kind, int32_t split, const int32_t* stats, int32_t statCount)
{
    // Emptied first because Add appends; without this the previous screen's players would stay in
    // front. The split is kept for the cells, which fetch it through kSplit.
    g_rows.count = 0;
    g_rows.split = split;
    if (kind == PLAYERSTATS_ROWS_REPORT) {
        // The ranking writes straight into the shared table without Add, and the capacity keeps it
        // within bounds. It always ranks by the current season, whatever split was passed. With no
        // statistics there is nothing to rank by and the list is empty.
        g_rows.count = statCount > 0 ? PlayerStats_RankReport(stats[0], g_rows.players, PLAYERSTATS_MAX_ROWS) : 0;
        return g_rows.count;
    }
    if (kind == PLAYERSTATS_ROWS_GAME) {
        // With no team chosen both sides are listed, home players first. With one chosen, the
        // other side is skipped by comparing record addresses.
        TEAM_RECORD* chosen = GameCast_GetTeam();
        for (int32_t side = 0; side < 2; ++side) {
            TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
            if (team == nullptr || (chosen != nullptr && team != chosen)) continue;
            // Home and away have their own iterators, so the first and next calls must be picked
            // by the same side. Players whose listed statistics are all 0 for the split are left
            // out.
            for (PLAYER_RECORD* p = side == 0 ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer(); p != nullptr;
                 p = side == 0 ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p))
                if (HasValue(p, split, stats, statCount)) Add(p);
        }
        return g_rows.count;
    }
    ForEachLeaguePlayer([&](PLAYER_RECORD* p) {
        // Values 0 and 1 pass, so first and second year players are listed. The test comes before
        // the statistics are read and applies to the rookie kind only.
        if (kind == PLAYERSTATS_ROWS_ROOKIES && YearsPro(p) >= 2) return;
        if (HasValue(p, split, stats, statCount)) Add(p);
    });
    return g_rows.count;
}

TEXT_HANDLE PlayerStats_QualifiedText(const PLAYER_RECORD* player, int32_t stat, int32_t split)
{
    if (player == nullptr) return TEXT_HANDLE();
    // The qualification test gets the statistic id as it came, while the value below is read
    // through Base.
    if (!Stats_QualifiesForLeaders(player, stat, split)) return TEXT_HANDLE(STATS_TEXT_NOT_QUALIFIED);
    const float v = StatStore_GetPlayerStat(player, Base(stat), split);
    const LEADER_MINIMUM m = Leaders_GetMinimum(Leaders_GetCategory(stat), stat, 82, 1.0f);
    // These statistics are stored as fractions and scaled here, because the cell is finished text:
    // 0.456 is formatted as 45.6. The plain columns hand over the raw number with the percent cell
    // format instead.
    if (StatStore_IsPercentage(Base(stat)) || (Base(stat) >= 96 && Base(stat) <= 99) || Base(stat) == 106 || Base(stat) == 109)
        return Formatted(STATS_TEXT_PERCENT_DECIMAL, v * 100.0f);
    return Formatted(m.textDisplay != 0 ? STATS_TEXT_DECIMAL : STATS_TEXT_DECIMAL, v);
}

// ---------------------------------------------------------------------------------------------
// Columns

namespace {

uint32_t RowCount() { return static_cast<uint32_t>(g_rows.count); }
// A row's id is its player's address, which the other cell functions and the selection code turn
// back into a player. A row past the count gives 0, so a stale row yields no player even though
// old pointers remain in the table.
uint32_t RowId(uint32_t row) { return row < static_cast<uint32_t>(g_rows.count) ? W(g_rows.players[row]) : 0u; }
uint32_t Split() { return static_cast<uint32_t>(g_rows.split); }
// Rows count from 0 and ranks from 1, so row 0 shows 1.
float RowNumber(uint32_t row) { return static_cast<float>(row) + 1.0f; }
TEXT_HANDLE Name(uint32_t player)
{
    // The text handle stays empty when there is no player or the player has no display name; the
    // string is only turned into text after both tests.
    if (P(player) == nullptr) return TEXT_HANDLE();
    const char16_t* name = RosterPlayer_GetDisplayNameString(P(player));
    TEXT_HANDLE out;
    if (name != nullptr) TextHandle_MakeFromString(&out, name, -1);
    return out;
}
TEXT_HANDLE TeamName(uint32_t player)
{
    const TEAM_RECORD* t = P(player) != nullptr ? Leaders_GetPlayerTeam(P(player)) : nullptr;
    return t != nullptr ? RosterTeam_GetNameText3(t) : TEXT_HANDLE();
}
float Value(uint32_t player, uint32_t stat, uint32_t split)
{
    // Alias ids are folded before the store is read, and a missing player shows as 0.
    const int32_t s = Base(static_cast<int32_t>(stat));
    return P(player) != nullptr ? StatStore_GetPlayerStat(P(player), s, static_cast<int32_t>(split)) : 0.0f;
}
TEXT_HANDLE Qualified(uint32_t player, uint32_t stat, uint32_t split)
{
    return PlayerStats_QualifiedText(P(player), static_cast<int32_t>(stat), static_cast<int32_t>(split));
}

// Unqualified players sort last whichever way the list sorts.
template <int32_t STAT>
float CompareQualified(MENU_LIST* list, LIST_CELL*, LIST_CELL*, int32_t rowA, int32_t rowB)
{
    // The compare function receives rows but no statistic, so the statistic is a template argument
    // and each qualified column needs its own instance. The split comes from the list's data word.
    // The displayed cells are ignored, since they hold text such as the not-qualified message that
    // has no numeric order.
    const PLAYER_RECORD* a = P(MenuList_GetRowId(list, rowA));
    const PLAYER_RECORD* b = P(MenuList_GetRowId(list, rowB));
    const bool descending = list->sortDescending != 0;
    // The direction is passed as 0 for descending and 1 for ascending, so the comparison can place
    // unqualified players with it in mind. A descending list gets the answer negated: -1 becomes
    // 1.
    const int32_t before = Leaders_Compare(a, b, STAT, static_cast<int32_t>(list->data), descending ? 0 : 1);
    return static_cast<float>(descending ? -before : before);
}

constexpr bool IsPercent(int32_t s) { return s == 96 || s == 97 || s == 99 || s == 106 || s == 109; }
// Overlaps are harmless as long as callers test IsPercent first. A statistic in neither group is a
// whole count, such as 29 or 16.
constexpr bool IsDecimal(int32_t s) { return (s >= 81 && s <= 92) || s == 88 || s == 89 || s == 76 || s == 103 || s >= 110; }

constexpr LIST_COLUMN Column(uint32_t format, const LIST_BINDING* value, LIST_CELL_COMPARE compare = nullptr)
{
    // Only the format, the value binding and the compare function vary between columns; the
    // remaining members are positional, so a change to LIST_COLUMN's order has to be followed
    // here.
    return LIST_COLUMN{format, value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, compare, 0, 0.0f, nullptr, nullptr, nullptr};
}
constexpr LIST_BINDING StatBinding(LIST_FN f, int32_t stat)
{
    // The three arguments match Value and Qualified in order: player from the row id, statistic
    // from the constant, split from the list's data. The constant sits in the second slot because
    // it feeds the second argument.
    return LIST_BINDING{f, ListArgs(3, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT, LIST_ARG_DATA), {0, static_cast<uint32_t>(stat), 0, 0}};
}

const LIST_BINDING kRowCount = {ListFn(&RowCount), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kSplit = {ListFn(&Split), ListArgs(0), {}};
const LIST_BINDING kRowNumber = {ListFn(&RowNumber), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kName = {ListFn(&Name), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kTeam = {ListFn(&TeamName), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kRankColumn = Column(kCount, &kRowNumber);
const LIST_COLUMN kNameColumn = Column(kNameFormat, &kName);
const LIST_COLUMN kTeamColumn = Column(kText, &kTeam);

// A set of plain statistic columns, made once.
template <size_t N>
struct PLAIN_SET {
    LIST_BINDING bindings[N];
    LIST_COLUMN columns[N];
    // Holds the lead columns, then the statistics, then a closing null. The four extra places
    // allow for at most three lead columns and that null.
    const LIST_COLUMN* list[N + 4];
};
template <size_t N>
void MakePlain(PLAIN_SET<N>* s, const int32_t (&stats)[N], std::initializer_list<const LIST_COLUMN*> lead)
{
    // The lead columns go first, so a report opens with rank, name and team and a season list with
    // the name alone. The position runs on from there, separate from the statistic's index.
    size_t at = 0;
    for (const LIST_COLUMN* c : lead) s->list[at++] = c;
    for (size_t i = 0; i < N; ++i) {
        const int32_t stat = stats[i];
        const bool whole = !IsPercent(stat) && !IsDecimal(stat);
        s->bindings[i] = StatBinding(ListFn(&Value), stat);
        // Percent is tested before the count or decimal choice: 96 gets the percent format, 81 the
        // decimal one and 29 the whole count.
        s->columns[i] = Column(IsPercent(stat) ? kPercent : whole ? kCount : kDecimal, &s->bindings[i]);
        s->list[at++] = &s->columns[i];
    }
    // The null ends the column list; no column count is stored beside it.
    s->list[at] = nullptr;
}

// The qualified columns: one compare per statistic.
template <int32_t... S>
struct QUALIFIED_COLUMNS {
    // Both arrays expand from the same pack, so entry i of kCompares always belongs to the
    // statistic in entry i of kStats.
    static constexpr int32_t kStats[sizeof...(S)] = {S...};
    static constexpr LIST_CELL_COMPARE kCompares[sizeof...(S)] = {&CompareQualified<S>...};
};

struct LEADER_SET {
    LIST_BINDING bindings[PLAYERSTATS_LEADER_COLUMNS];
    LIST_COLUMN columns[PLAYERSTATS_LEADER_COLUMNS];
    const LIST_COLUMN* list[PLAYERSTATS_LEADER_COLUMNS + 3];
};
// Leaders: 81, 83, 91, 82, 86, 87 qualified, 92 plain, 96, 97, 99, 89 qualified, 88 plain, then counts.
using LEADER_QUALIFIED = QUALIFIED_COLUMNS<81, 83, 91, 82, 86, 87, 96, 97, 99, 89>;
using ADVANCED_QUALIFIED = QUALIFIED_COLUMNS<76, 103, 106, 109, 111, 112, 115>;

LIST_CELL_COMPARE CompareFor(int32_t stat)
{
    // The bounds 10 and 7 are the lengths of the two packs above and have to change with them. For
    // 96 the first loop stops at entry 6 and returns the compare made for 96. A statistic in
    // neither pack gets null.
    for (size_t i = 0; i < 10; ++i)
        if (LEADER_QUALIFIED::kStats[i] == stat) return LEADER_QUALIFIED::kCompares[i];
    for (size_t i = 0; i < 7; ++i)
        if (ADVANCED_QUALIFIED::kStats[i] == stat) return ADVANCED_QUALIFIED::kCompares[i];
    return nullptr;
}

template <size_t N>
void MakeLeaders(PLAIN_SET<N>* s, const int32_t (&stats)[N], const bool (&qualified)[N])
{
    size_t at = 0;
    s->list[at++] = &kNameColumn;
    s->list[at++] = &kTeamColumn;
    for (size_t i = 0; i < N; ++i) {
        const int32_t stat = stats[i];
        // A qualified column shows text and therefore brings its own compare function, which
        // orders by the statistic and not by the wording. A plain column holds a number and passes
        // no compare function. Marking a statistic as qualified also means adding it to one of the
        // packs, or CompareFor returns null for it.
        if (qualified[i]) {
            s->bindings[i] = StatBinding(ListFn(&Qualified), stat);
            s->columns[i] = Column(kText, &s->bindings[i], CompareFor(stat));
        } else {
            const bool whole = !IsPercent(stat) && !IsDecimal(stat);
            s->bindings[i] = StatBinding(ListFn(&Value), stat);
            s->columns[i] = Column(IsPercent(stat) ? kPercent : whole ? kCount : kDecimal, &s->bindings[i]);
        }
        s->list[at++] = &s->columns[i];
    }
    s->list[at] = nullptr;
}

// Holds the same numbers as kSeason but must remain a separate array: Ready recognises a leaders
// screen by this array's address.
constexpr int32_t kLeaderStats[PLAYERSTATS_LEADER_COLUMNS] = {81, 83, 91, 82, 86, 87, 92, 96, 97, 99, 89, 88, 29, 90,
                                                              16, 13, 14, 17, 3,  4,  7,  8,  1,  2,  48, 15, 47, 46};
// Matches kLeaderStats by position. Eleven entries are written, with false at 92, and the
// remaining seventeen default to false, which makes 88 and everything after it plain. Inserting a
// statistic shifts the pairing.
constexpr bool kLeaderQualified[PLAYERSTATS_LEADER_COLUMNS] = {true, true, true, true, true, true, false, true, true, true, true};
constexpr int32_t kAdvanced[PLAYERSTATS_ADVANCED_COLUMNS] = {76, 103, 106, 109, 111, 112, 115};
constexpr bool kAllQualified[PLAYERSTATS_ADVANCED_COLUMNS] = {true, true, true, true, true, true, true};
constexpr int32_t kSeason[PLAYERSTATS_SEASON_COLUMNS] = {81, 83, 91, 82, 86, 87, 92, 96, 97, 99, 89, 88, 29, 90,
                                                         16, 13, 14, 17, 3,  4,  7,  8,  1,  2,  48, 15, 47, 46};
constexpr int32_t kGame[PLAYERSTATS_GAME_COLUMNS] = {29, 11, 90, 16, 13, 14, 17, 3, 4, 96, 7, 8, 97, 1, 2, 99, 48, 15};
constexpr int32_t kEfficiency[1] = {76};
constexpr int32_t kPurePoint[1] = {103};
// The first statistic decides the ranking; the other three are only shown beside it.
constexpr int32_t kTrueShooting[4] = {106, 96, 97, 99};

struct SETS {
    PLAIN_SET<PLAYERSTATS_SEASON_COLUMNS> season;
    PLAIN_SET<PLAYERSTATS_ADVANCED_COLUMNS> advanced;
    PLAIN_SET<PLAYERSTATS_GAME_COLUMNS> game;
    PLAIN_SET<PLAYERSTATS_LEADER_COLUMNS> leaders;
    PLAIN_SET<PLAYERSTATS_ADVANCED_COLUMNS> advancedLeaders;
    PLAIN_SET<1> efficiency;
    PLAIN_SET<1> purePoint;
    PLAIN_SET<4> trueShooting;
};
SETS MakeSets()
{
    SETS s{};
    // Season, advanced and game lists have no team column; the two leader sets add one, and the
    // three reports put a rank column in front as well.
    MakePlain(&s.season, kSeason, {&kNameColumn});
    MakePlain(&s.advanced, kAdvanced, {&kNameColumn});
    MakePlain(&s.game, kGame, {&kNameColumn});
    MakeLeaders(&s.leaders, kLeaderStats, kLeaderQualified);
    MakeLeaders(&s.advancedLeaders, kAdvanced, kAllQualified);
    MakePlain(&s.efficiency, kEfficiency, {&kRankColumn, &kNameColumn, &kTeamColumn});
    MakePlain(&s.purePoint, kPurePoint, {&kRankColumn, &kNameColumn, &kTeamColumn});
    MakePlain(&s.trueShooting, kTrueShooting, {&kRankColumn, &kNameColumn, &kTeamColumn});
    return s;
}
// The column sets below point at the list arrays in here, so this object has to last as long as
// any screen does.
const SETS g_sets = MakeSets();

constexpr LIST_COLUMN_SET Set(const LIST_COLUMN* const* columns)
{
    // Every set takes its row count and row ids from the same two bindings, so switching the
    // columns never changes which players are listed.
    return LIST_COLUMN_SET{nullptr, nullptr, &kRowCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, columns};
}
const LIST_COLUMN_SET kSeasonSet = Set(g_sets.season.list);
const LIST_COLUMN_SET kAdvancedSet = Set(g_sets.advanced.list);
const LIST_COLUMN_SET kGameSet = Set(g_sets.game.list);
const LIST_COLUMN_SET kLeaderSet = Set(g_sets.leaders.list);
const LIST_COLUMN_SET kAdvancedLeaderSet = Set(g_sets.advancedLeaders.list);
const LIST_COLUMN_SET kEfficiencySet = Set(g_sets.efficiency.list);
const LIST_COLUMN_SET kPurePointSet = Set(g_sets.purePoint.list);
const LIST_COLUMN_SET kTrueShootingSet = Set(g_sets.trueShooting.list);

constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_VBAR | LIST_DESC_HBAR | LIST_DESC_ACCENT;

struct SCREEN {
    const LIST_COLUMN_SET* sets[2];
    LIST_DESCRIPTOR descriptor;
    LIST_PLACEMENT placements[2];
};
// The screens' records, one a screen: its rows, split, statistics that make a row and title.
struct SCREEN_KIND {
    int32_t rows;
    int32_t split;
    // Decides which players get a row and, by its address, whether Ready colours the user's rows.
    // The columns shown come separately from the column set.
    const int32_t* stats;
    int32_t statCount;
    uint32_t title;
};

void UserRowColours(MENU_LIST* list)
{
    // Without a list or its row table there are no cells to colour.
    if (list == nullptr || list->rowTable == nullptr) return;
    for (int32_t r = 0; r < list->rows; ++r) {
        const PLAYER_RECORD* p = P(MenuList_GetRowId(list, r));
        const TEAM_RECORD* t = p != nullptr ? Leaders_GetPlayerTeam(p) : nullptr;
        // Rows without a player, players without a team and teams the user does not run keep their
        // colours.
        if (t == nullptr || !GameMode_IsUserTeam(t)) continue;
        for (int32_t c = 0; c < list->columns; ++c)
            if (LIST_CELL* cell = MenuList_GetCell(list, r, c)) cell->colour = kUserRowColour;
    }
}

void Enter(const SCREEN_KIND& k) { PlayerStats_BuildRows(k.rows, k.split, k.stats, k.statCount); }
void Ready(MENU_CONTROLLER* menu, const SCREEN_KIND& k)
{
    // The banner is given the address of the title, not its value. That works because each
    // screen's record is a constant that outlives the screen.
    StatsFrame_ShowBackgroundForMode(menu);
    StatsFrame_BindBanner(StatsTitle_Fixed, &k.title, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
    // Reports are recognised by their row kind, the others by the address of their statistics
    // array. Both the advanced lists and the advanced leaders use kAdvanced, so both are coloured;
    // season and rookie lists use kSeason and are not.
    if (k.rows == PLAYERSTATS_ROWS_REPORT || k.stats == kLeaderStats || k.stats == kAdvanced) UserRowColours(Menu_GetFocusedList(menu));
}
// Every frame: the row's player and his team in portrait slot 0.
void Portraits(MENU_CONTROLLER* menu)
{
    // The cast relies on the row id being the player's address. With nothing selected, null goes
    // to both the player and the team portrait, so neither keeps the previous row's value.
    PLAYER_RECORD* p = static_cast<PLAYER_RECORD*>(Menu_GetSelectedItem(menu));
    Portrait_SetPlayer(0, p);
    const TEAM_RECORD* t = p != nullptr ? Leaders_GetPlayerTeam(p) : nullptr;
    Portrait_SetTeam(0, const_cast<TEAM_RECORD*>(t));
}
// Setting the count to 0 is enough: RowId then gives 0 for every row, and the old pointers are
// overwritten by the next gathering.
void Leave(MENU_CONTROLLER*) { g_rows.count = 0; }
void HelpBarArrows(MENU_CONTROLLER* menu) { StatsFrame_HelpBarArrowsDirect(menu); }

}  // namespace

// One screen: its kind, its enter and ready handlers and its record.
#define PLAYERSTATS_SCREEN(NAME, SET, ROWS, SPLIT, STATS, TITLE, SCENE)                                                   \
    namespace {                                                                                                          \
    const SCREEN_KIND k##NAME = {ROWS, SPLIT, STATS, static_cast<int32_t>(sizeof(STATS) / sizeof(STATS[0])), TITLE};    \
    void NAME##_Enter(MENU_CONTROLLER*) { Enter(k##NAME); }                                                              \
    void NAME##_Ready(MENU_CONTROLLER* menu) { Ready(menu, k##NAME); }                                                   \
    const MENU_ACTION k##NAME##Enter[] = {MenuAction_Call(NAME##_Enter), MenuAction_End()};                              \
    const MENU_ACTION k##NAME##Ready[] = {MenuAction_Call(NAME##_Ready), MenuAction_End()};                              \
    const MENU_ACTION k##NAME##Frame[] = {MenuAction_Call(Portraits), MenuAction_End()};                                 \
    const MENU_ACTION k##NAME##Leave[] = {MenuAction_Call(Leave), MenuAction_End()};                                     \
    const MENU_ACTION k##NAME##Card[] = {MenuAction_Call(PlayerCard_OpenSelected), MenuAction_End()};                    \
    const MENU_ACTION k##NAME##Arrows[] = {MenuAction_Call(HelpBarArrows), MenuAction_End()};                            \
    const MENU_EVENT_PAIR k##NAME##Events[] = {{MENU_EVENT_ENTER, k##NAME##Enter}, {MENU_EVENT_READY, k##NAME##Ready},    \
                                               {MENU_EVENT_FRAME, k##NAME##Frame}, {MENU_EVENT_EXIT, k##NAME##Leave},     \
                                               {18, k##NAME##Card},                {MENU_EVENT_POINTER_CLICK, k##NAME##Arrows}, \
                                               {0, nullptr}};                                                           \
    const LIST_COLUMN_SET* const k##NAME##Sets[] = {&SET, nullptr};                                                      \
    const LIST_DESCRIPTOR k##NAME##List = {&kSplit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0,  \
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,        \
                                           k##NAME##Sets};                                                               \
    const LIST_PLACEMENT k##NAME##Placement[] = {{&k##NAME##List, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}}; \
    }                                                                                                                    \
    const MENU_DEFINITION NAME = {nullptr, u## #NAME, k##NAME##Events, Menu_ListMenuHandler, 0, nullptr, 1, nullptr,     \
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, k##NAME##Placement, SCENE,       \
                                  nullptr, nullptr, 0, 0, MENU_DEF_BACK, 0};

// Each use creates a record, handlers, event table, list and definition of its own. The statistics
// argument must be a real array, because its length is taken with sizeof. The split serves twice:
// it decides who has a value and so gets a row, and through kSplit it decides what the cells show.
// Screens that differ only in scene, such as the first two, behave alike. Event 18 opens the
// selected player's card, and the exit event empties the rows.
PLAYERSTATS_SCREEN(PlayerStats_ThisYearMenu, kSeasonSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kSeason, STATS_TEXT_PLAYER_STATS_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_ThisYearMenu_HPLdotcom, kSeasonSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kSeason, STATS_TEXT_PLAYER_STATS_TITLE, u"teamroster_hpl_dot_com")
PLAYERSTATS_SCREEN(PlayerStats_ThisYearSeasonMenu, kSeasonSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kSeason, STATS_TEXT_PLAYER_STATS_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_LastYearSeasonMenu, kSeasonSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_PREVIOUS_SEASON, kSeason, STATS_TEXT_LAST_YEAR_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_ThisYearAdvancedMenu, kAdvancedSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kAdvanced, STATS_TEXT_ADVANCED_TITLE, u"player_metric_stats")
PLAYERSTATS_SCREEN(PlayerStats_ThisYearSeasonAdvancedMenu, kAdvancedSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kAdvanced, STATS_TEXT_ADVANCED_TITLE, u"player_metric_stats")
PLAYERSTATS_SCREEN(PlayerStats_LeagueLeadersMenu, kLeaderSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kLeaderStats, STATS_TEXT_LEADERS_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_LeagueLeadersSeasonMenu, kLeaderSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kLeaderStats, STATS_TEXT_LEADERS_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_LeagueLeadersLastYearMenu, kLeaderSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_PREVIOUS_SEASON, kLeaderStats, STATS_TEXT_LEADERS_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_LeagueLeadersMenu_HPLdotcom, kLeaderSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kLeaderStats, STATS_TEXT_LEADERS_TITLE, u"teamroster_hpl_dot_com")
PLAYERSTATS_SCREEN(PlayerStats_LeagueLeadersAdvancedMenu, kAdvancedLeaderSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kAdvanced, STATS_TEXT_ADVANCED_TITLE, u"metric_stats")
PLAYERSTATS_SCREEN(PlayerStats_LeagueLeadersSeasonAdvancedMenu, kAdvancedLeaderSet, PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, kAdvanced, STATS_TEXT_ADVANCED_TITLE, u"metric_stats")
PLAYERSTATS_SCREEN(PlayerStats_RookieWatchMenu, kSeasonSet, PLAYERSTATS_ROWS_ROOKIES, SPLIT_SEASON, kSeason, STATS_TEXT_ROOKIE_WATCH_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_EfficiencyReport, kEfficiencySet, PLAYERSTATS_ROWS_REPORT, SPLIT_SEASON, kEfficiency, STATS_TEXT_EFFICIENCY_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_PurePointReport, kPurePointSet, PLAYERSTATS_ROWS_REPORT, SPLIT_SEASON, kPurePoint, STATS_TEXT_PURE_POINT_TITLE, u"teamroster")
PLAYERSTATS_SCREEN(PlayerStats_TrueShootingReport, kTrueShootingSet, PLAYERSTATS_ROWS_REPORT, SPLIT_SEASON, kTrueShooting, STATS_TEXT_TRUE_SHOOTING_TITLE, u"teamroster")
#undef PLAYERSTATS_SCREEN

// The game cast's list: the game set over the running game's players (the chosen team's only).
namespace {
const LIST_COLUMN_SET* const kGameSets[] = {&kGameSet, nullptr};
// Uses the same split binding and flags as the other screens, so its cells also read whatever
// split was gathered last.
const LIST_DESCRIPTOR kGameList = {&kSplit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kGameSets};
}  // namespace
// The second entry, with a null descriptor, closes the placement array, as in the screens above.
const LIST_PLACEMENT PlayerStats_GameListPlacement[2] = {{&kGameList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};

void PlayerStats_EnterGameCast(MENU_CONTROLLER*)
{
    // Has to run before the game list is read, since it replaces whatever rows another screen
    // gathered. It also records SPLIT_GAME, without which the cells would show another split's
    // numbers. A player whose eighteen statistics are all 0 gets no row.
    PlayerStats_BuildRows(PLAYERSTATS_ROWS_GAME, SPLIT_GAME, kGame, PLAYERSTATS_GAME_COLUMNS);
}
