/*
 * Builds the list pages for team statistics, division and conference standings, streaks, the
 * playoff watch and last season's standings out of constant tables. Each page is a chain: a menu
 * definition names its events and a placement, the placement a list descriptor, the descriptor its
 * pages and column sets, and a set the row source and the columns with their cell functions. A row
 * source turns a page and a row into a team pointer packed in a 32-bit word, and most cell
 * functions get that word back as their argument. The ready handlers choose the background and
 * banner and, on the standings and streaks pages, turn the list to the active franchise team's
 * group. The playoff watch reads a table that its enter event has to build first.
 */
#include "hpl/code/menus/teamstatsmenus.h"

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
#include "common/code/roster/standings.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/menus/customizeleague.h"
#include "hpl/code/menus/standings.h"
#include "hpl/code/menus/standingstexts.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"
#include "hpl/code/menus/teamstats.h"

namespace {

// The number of team slots searched, not the number of teams present; an empty slot returns null
// and is skipped.
constexpr int32_t kLeagueTeams = 30;
// The split records in a team's season bytes: this many win counts, followed by as many loss
// counts in the same order.
constexpr int32_t kSplitPairs = 8;
// The list column format words: counts, one decimal, per cent.
constexpr uint32_t kCount = 0x2d305u, kDecimal = 0x2d344u, kPercent = 0x2d354u;
constexpr uint32_t kText = 0x2d300u;  // a text cell in the same alignment and width
constexpr uint32_t kTextWide = ListFormat(LIST_KIND_TEXT, 0, 1);

// T and W carry a team through the list's 32-bit row id and back, so the round trip needs
// addresses that fit in 32 bits. A null team becomes the word 0 and comes back as null, which is
// what the cell functions test for.
TEAM_RECORD* T(uint32_t word) { return reinterpret_cast<TEAM_RECORD*>(static_cast<uintptr_t>(word)); }
uint32_t W(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Formats two whole numbers with the standings' record text. The arguments are taken by address,
// so a and b have to stay alive until the formatting call is done, which parameters of this
// function do.
TEXT_HANDLE Pair(int32_t a, int32_t b)
{
    TEXT_HANDLE out;
    const TEXT_HANDLE format(STANDINGS_TEXT_RECORD);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_AssignFormatted(&out, &format, args);
    return out;
}

// ---- Row sources ----
int32_t LeagueRowCount() { return TeamStats_CountLeagueTeams(); }
// The row counts teams and not slots, so it agrees with LeagueRowCount even when some slots are
// empty.
uint32_t LeagueRowId(uint32_t row) { return W(TeamStats_GetLeagueTeam(static_cast<int32_t>(row))); }
// Finds the count by asking for rows until one comes back null or the division's limit is reached.
// The first null ends the count, so a team behind a gap would not be listed.
int32_t DivisionRowCount(uint32_t division)
{
    int32_t n = 0;
    while (n < STANDINGS_DIVISION_TEAMS && Standings_GetDivisionTeam(static_cast<int32_t>(division), n) != nullptr) ++n;
    return n;
}
uint32_t DivisionRowId(uint32_t division, uint32_t row)
{
    return W(Standings_GetDivisionTeam(static_cast<int32_t>(division), static_cast<int32_t>(row)));
}
// The same probing as for a division, with the conference's own limit.
int32_t ConferenceRowCount(uint32_t conference)
{
    int32_t n = 0;
    while (n < STANDINGS_CONFERENCE_TEAMS && Standings_GetConferenceTeam(static_cast<int32_t>(conference), n) != nullptr) ++n;
    return n;
}
uint32_t ConferenceRowId(uint32_t conference, uint32_t row)
{
    return W(Standings_GetConferenceTeam(static_cast<int32_t>(conference), static_cast<int32_t>(row)));
}
// The watch's counts and rows come from the table TeamStats_BuildPlayoffWatch filled, so they stay
// as they were until the next build, even if records change meanwhile.
int32_t WatchRowCount(uint32_t conference) { return TeamStats_GetPlayoffWatchCount(static_cast<int32_t>(conference)); }
uint32_t WatchRowId(uint32_t conference, uint32_t row)
{
    const PLAYOFF_WATCH_ENTRY* e = TeamStats_GetPlayoffWatchEntry(static_cast<int32_t>(conference), static_cast<int32_t>(row));
    // A row past the conference's teams gives the id 0, which the cells treat as no team.
    return W(e != nullptr ? e->team : nullptr);
}
// The page counts of the paged lists; the page index then reaches the row sources and titles as
// their division or conference argument.
uint32_t Divisions() { return STANDINGS_DIVISIONS; }
uint32_t Conferences() { return STANDINGS_CONFERENCES; }
TEXT_HANDLE DivisionTitle(uint32_t division)
{
    TEXT_HANDLE out;
    StandingsCell_DivisionName(&out, static_cast<int32_t>(division));
    return out;
}
TEXT_HANDLE ConferenceTitle(uint32_t conference)
{
    return TEXT_HANDLE(conference == 0 ? STANDINGS_TEXT_CONFERENCE_0 : STANDINGS_TEXT_CONFERENCE_1);
}

// ---- Cells ----
int32_t RowNumber(uint32_t row) { return static_cast<int32_t>(row) + 1; }
// Reads the season split for the team in the row; an empty row shows 0 and does not reach the stat
// store.
float Stat(uint32_t team, uint32_t stat) { return T(team) != nullptr ? StatStore_GetTeamStat(T(team), static_cast<int32_t>(stat), SPLIT_SEASON) : 0.0f; }
// The conversion drops the fraction and does not round, so 12.9 would show as 12. It is meant for
// statistics that are whole numbers kept as floats.
int32_t StatCount(uint32_t team, uint32_t stat) { return static_cast<int32_t>(Stat(team, stat)); }
// The standings cells write into a handle and return a pointer, while the list bindings here use
// functions that return the handle by value; this adapts one form to the other. A null team is
// passed on to the cell function unchanged.
TEXT_HANDLE Cell(TEXT_HANDLE* (*cell)(TEXT_HANDLE*, const TEAM_RECORD*), uint32_t team)
{
    TEXT_HANDLE out;
    cell(&out, T(team));
    return out;
}
TEXT_HANDLE GamesBehind(uint32_t team) { return Cell(StandingsCell_GamesBehind, team); }
TEXT_HANDLE Home(uint32_t team) { return Cell(StandingsCell_Home, team); }
TEXT_HANDLE Road(uint32_t team) { return Cell(StandingsCell_Road, team); }
TEXT_HANDLE Conference(uint32_t team) { return Cell(StandingsCell_Conference, team); }
TEXT_HANDLE Division(uint32_t team) { return Cell(StandingsCell_Division, team); }
// The variant is a constant from the column's binding, so one function serves three columns.
TEXT_HANDLE LastTen(uint32_t team, uint32_t variant)
{
    TEXT_HANDLE out;
    StandingsCell_LastTen(&out, T(team), static_cast<int32_t>(variant));
    return out;
}
// Works like LastTen, with five variants bound in kStreaks.
TEXT_HANDLE StreakCell(uint32_t team, uint32_t variant)
{
    TEXT_HANDLE out;
    StandingsCell_Streak(&out, T(team), static_cast<int32_t>(variant));
    return out;
}
// The watch's seeding row number: 1..8, the out-of-seeding text after.
TEXT_HANDLE WatchSeed(uint32_t row)
{
    if (row >= PLAYOFF_WATCH_SEEDS) return TEXT_HANDLE(STANDINGS_TEXT_NONE);
    int32_t n = static_cast<int32_t>(row) + 1;
    TEXT_HANDLE out;
    const TEXT_HANDLE format(STATS_TEXT_NUMBER);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
    TextHandle_AssignFormatted(&out, &format, args);
    return out;
}
// Takes the conference and the row instead of the team, because the games behind are stored by
// position in the watch table and not in the team record.
TEXT_HANDLE WatchGamesBehind(uint32_t conference, uint32_t row)
{
    const PLAYOFF_WATCH_ENTRY* e = TeamStats_GetPlayoffWatchEntry(static_cast<int32_t>(conference), static_cast<int32_t>(row));
    float g = e != nullptr ? e->gamesBehind : 0.0f;
    // The conference's best team has 0 games behind and shows the empty-value text, as does any
    // team level with it and a row without an entry.
    if (g <= 0.0f) return TEXT_HANDLE(STANDINGS_TEXT_NONE);
    TEXT_HANDLE out;
    const TEXT_HANDLE format(STANDINGS_TEXT_GAMES_BEHIND);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&g)}};
    TextHandle_AssignFormatted(&out, &format, args);
    return out;
}

// ---- Bindings and columns ----
constexpr LIST_BINDING Bind(LIST_FN f, uint32_t packed, uint32_t c0 = 0, uint32_t c1 = 0)
{
    return LIST_BINDING{f, packed, {c0, c1, 0, 0}};
}
// Fills in the format and the value and leaves the column's other fields empty. Format and return
// type go together: kCount with int32_t, kDecimal and kPercent with float, the text formats with
// TEXT_HANDLE. The column keeps only a pointer to the binding, so the binding has to live as long
// as the column does.
constexpr LIST_COLUMN Column(uint32_t format, const LIST_BINDING* value)
{
    return LIST_COLUMN{format, value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
}

// Bound to the row index, while the team cells below are bound to the row id, which is the team's
// word. Mixing the two up would make a cell treat a small index as a pointer.
const LIST_BINDING kRowNumber = {ListFn(&RowNumber), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kName = {ListFn(&TeamStatsCell_Name), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kRecord = {ListFn(&TeamStatsCell_Record), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kWinPercent = {ListFn(&TeamStatsCell_WinPercent), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kLastRecord = {ListFn(&TeamStatsCell_LastSeasonRecord), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kLastWinPercent = {ListFn(&TeamStatsCell_LastSeasonWinPercent), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kGamesBehind = {ListFn(&GamesBehind), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kHome = {ListFn(&Home), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kRoad = {ListFn(&Road), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kConference = {ListFn(&Conference), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kDivision = {ListFn(&Division), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kRemaining = {ListFn(&TeamStatsCell_GamesRemaining), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kWatchSeed = {ListFn(&WatchSeed), ListArgs(1, LIST_ARG_ROW), {}};
// The page is the conference here, so this binding fits lists that are paged by conference.
const LIST_BINDING kWatchBehind = {ListFn(&WatchGamesBehind), ListArgs(2, LIST_ARG_PAGE, LIST_ARG_ROW), {}};
// One binding per variant, differing in the last constant: 0, 1 and 2.
const LIST_BINDING kLastTen[3] = {Bind(ListFn(&LastTen), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, 0),
                                  Bind(ListFn(&LastTen), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, 1),
                                  Bind(ListFn(&LastTen), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, 2)};
LIST_BINDING StreakBinding(uint32_t v) { return Bind(ListFn(&StreakCell), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, v); }
const LIST_BINDING kStreaks[5] = {StreakBinding(0), StreakBinding(1), StreakBinding(2), StreakBinding(3), StreakBinding(4)};

const LIST_COLUMN kRowNumberColumn = Column(kCount, &kRowNumber);
const LIST_COLUMN kNameColumn = Column(kTextWide, &kName);
const LIST_COLUMN kRecordColumn = Column(kText, &kRecord);
const LIST_COLUMN kWinPercentColumn = Column(kPercent, &kWinPercent);
const LIST_COLUMN kGamesBehindColumn = Column(kText, &kGamesBehind);
const LIST_COLUMN kHomeColumn = Column(kText, &kHome);
const LIST_COLUMN kRoadColumn = Column(kText, &kRoad);
const LIST_COLUMN kConferenceColumn = Column(kText, &kConference);
const LIST_COLUMN kDivisionColumn = Column(kText, &kDivision);
const LIST_COLUMN kLastRecordColumn = Column(kText, &kLastRecord);
const LIST_COLUMN kLastWinPercentColumn = Column(kPercent, &kLastWinPercent);
const LIST_COLUMN kRemainingColumn = Column(kCount, &kRemaining);
const LIST_COLUMN kLastTenColumns[3] = {Column(kText, &kLastTen[0]), Column(kText, &kLastTen[1]), Column(kText, &kLastTen[2])};
const LIST_COLUMN kStreakColumns[5] = {Column(kText, &kStreaks[0]), Column(kText, &kStreaks[1]), Column(kText, &kStreaks[2]),
                                       Column(kText, &kStreaks[3]), Column(kText, &kStreaks[4])};
const LIST_COLUMN kWatchSeedColumn = Column(kText, &kWatchSeed);
const LIST_COLUMN kWatchBehindColumn = Column(kText, &kWatchBehind);

// The team statistic columns: one binding and one column per statistic.
struct STAT_COLUMNS {
    LIST_BINDING bindings[TEAMSTATS_COLUMNS];
    LIST_COLUMN columns[TEAMSTATS_COLUMNS];
};
// These two tests decide both how a statistic is fetched and how it is shown. A statistic that
// passes neither is treated as a whole number, so a new fractional one has to be added here or its
// fraction is lost.
constexpr bool IsPercent(int32_t stat) { return stat == 95 || stat == 26 || stat == 28 || stat == 25; }
constexpr bool IsDecimal(int32_t stat) { return stat >= 57 && stat <= 60 ? true : stat == 80 || (stat >= 82 && stat <= 88); }

}  // namespace

// Has external linkage, unlike the tables around it, which is why the unnamed namespace is closed
// before it and opened again after it.
const int32_t TEAMSTATS_COLUMN_STATS[TEAMSTATS_COLUMNS] = {46, 49, 50, 95, 59, 60, 80, 26, 28, 25, 82, 57, 83, 84, 86, 87, 58,
                                                           88, 3,  4,  7,  8,  1,  2,  29, 16, 30, 11, 12, 13, 14, 15, 17};

namespace {

// Repeats TEAMSTATS_COLUMN_STATS value for value. The columns are built from this copy, so a
// change to one table has to be made in the other as well. The order matters too, because the
// standings pages pick columns out of it by position.
constexpr int32_t kStatIds[TEAMSTATS_COLUMNS] = {46, 49, 50, 95, 59, 60, 80, 26, 28, 25, 82, 57, 83, 84, 86, 87, 58,
                                                 88, 3,  4,  7,  8,  1,  2,  29, 16, 30, 11, 12, 13, 14, 15, 17};
STAT_COLUMNS MakeStatColumns()
{
    STAT_COLUMNS s{};
    for (int32_t i = 0; i < TEAMSTATS_COLUMNS; ++i) {
        const int32_t stat = kStatIds[i];
        // Statistic 46 passes neither test and goes through StatCount as a count, 95 goes through
        // Stat as a percentage and 59 through Stat with one decimal.
        const bool whole = !IsPercent(stat) && !IsDecimal(stat);
        s.bindings[i] = whole ? Bind(ListFn(&StatCount), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, static_cast<uint32_t>(stat))
                              : Bind(ListFn(&Stat), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), 0, static_cast<uint32_t>(stat));
        s.columns[i] = Column(IsPercent(stat) ? kPercent : IsDecimal(stat) ? kDecimal : kCount, &s.bindings[i]);
    }
    return s;
}
const STAT_COLUMNS g_statColumns = MakeStatColumns();

struct STAT_COLUMN_LIST {
    // Two more than the statistics: the name column in front and the null that ends the list.
    const LIST_COLUMN* columns[TEAMSTATS_COLUMNS + 2];
};
STAT_COLUMN_LIST MakeStatColumnList()
{
    STAT_COLUMN_LIST l{};
    l.columns[0] = &kNameColumn;
    // Statistic i lands at place i + 1, behind the team's name.
    for (int32_t i = 0; i < TEAMSTATS_COLUMNS; ++i) l.columns[1 + i] = &g_statColumns.columns[i];
    l.columns[TEAMSTATS_COLUMNS + 1] = nullptr;
    return l;
}
const STAT_COLUMN_LIST g_statColumnList = MakeStatColumnList();

// The standings pages' per-game columns: points for, points against and the difference.
const LIST_COLUMN* const kStandingsColumns[TEAMSTATS_STANDINGS_COLUMNS + 1] = {
    &kRowNumberColumn,  &kNameColumn,       &kRecordColumn,         &kWinPercentColumn, &kGamesBehindColumn,
    &kHomeColumn,       &kRoadColumn,       &kConferenceColumn,     &kDivisionColumn,   &g_statColumns.columns[4],
    &g_statColumns.columns[5], &g_statColumns.columns[6], &kStreakColumns[0], &kLastTenColumns[0], nullptr};
// Five streak variants and three last-ten variants side by side; the standings pages show variant
// 0 of each.
const LIST_COLUMN* const kStreakColumnList[TEAMSTATS_STREAK_COLUMNS + 1] = {
    &kRowNumberColumn,  &kNameColumn,       &kRecordColumn,     &kStreakColumns[0], &kStreakColumns[1], &kStreakColumns[2],
    &kStreakColumns[3], &kStreakColumns[4], &kLastTenColumns[0], &kLastTenColumns[1], &kLastTenColumns[2], nullptr};
// Last season's standings: each division's teams with the record the season's end kept.
const LIST_COLUMN* const kLastYearColumns[TEAMSTATS_LAST_YEAR_COLUMNS + 1] = {
    &kRowNumberColumn, &kNameColumn, &kLastRecordColumn, &kLastWinPercentColumn, nullptr};
// The seed and games-behind columns work by position in the watch, the others by the team in the
// row; the two agree because WatchRowId reads the same entries.
const LIST_COLUMN* const kWatchColumns[TEAMSTATS_WATCH_COLUMNS + 1] = {&kWatchSeedColumn, &kNameColumn, &kWatchBehindColumn,
                                                                       &kRemainingColumn, &kRecordColumn, nullptr};

// The league list has no pages, so its count takes no argument and its id takes the row alone. The
// sources after it take the page as well, first in the argument list.
const LIST_BINDING kLeagueCount = {ListFn(&LeagueRowCount), ListArgs(0), {}};
const LIST_BINDING kLeagueId = {ListFn(&LeagueRowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kDivisionCount = {ListFn(&DivisionRowCount), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kDivisionId = {ListFn(&DivisionRowId), ListArgs(2, LIST_ARG_PAGE, LIST_ARG_ROW), {}};
const LIST_BINDING kConferenceCount = {ListFn(&ConferenceRowCount), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kConferenceId = {ListFn(&ConferenceRowId), ListArgs(2, LIST_ARG_PAGE, LIST_ARG_ROW), {}};
const LIST_BINDING kWatchCount = {ListFn(&WatchRowCount), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kWatchId = {ListFn(&WatchRowId), ListArgs(2, LIST_ARG_PAGE, LIST_ARG_ROW), {}};
const LIST_BINDING kDivisionPages = {ListFn(&Divisions), ListArgs(0), {}};
const LIST_BINDING kConferencePages = {ListFn(&Conferences), ListArgs(0), {}};
const LIST_BINDING kDivisionTitle = {ListFn(&DivisionTitle), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kConferenceTitle = {ListFn(&ConferenceTitle), ListArgs(1, LIST_ARG_PAGE), {}};

// Count and id have to come from the same source: the count sets how many rows the id function is
// asked for.
constexpr LIST_COLUMN_SET Set(const LIST_BINDING* title, const LIST_BINDING* count, const LIST_BINDING* id, const LIST_COLUMN* const* columns)
{
    return LIST_COLUMN_SET{title, nullptr, count, id, 0, nullptr, nullptr, nullptr, nullptr, 0, columns};
}
// The one set without a title, as its list has no division or conference to name.
const LIST_COLUMN_SET kStatsSet = Set(nullptr, &kLeagueCount, &kLeagueId, g_statColumnList.columns);
const LIST_COLUMN_SET kDivisionSet = Set(&kDivisionTitle, &kDivisionCount, &kDivisionId, kStandingsColumns);
const LIST_COLUMN_SET kConferenceSet = Set(&kConferenceTitle, &kConferenceCount, &kConferenceId, kStandingsColumns);
// The streaks list shares title, count and id with the division standings, so both show the same
// teams on the same page and differ in columns alone.
const LIST_COLUMN_SET kStreakSet = Set(&kDivisionTitle, &kDivisionCount, &kDivisionId, kStreakColumnList);
const LIST_COLUMN_SET kWatchSet = Set(&kConferenceTitle, &kWatchCount, &kWatchId, kWatchColumns);
const LIST_COLUMN_SET kLastYearSet = Set(&kDivisionTitle, &kDivisionCount, &kDivisionId, kLastYearColumns);
// Each list has a single column set; the null ends the array.
const LIST_COLUMN_SET* const kStatsSets[] = {&kStatsSet, nullptr};
const LIST_COLUMN_SET* const kDivisionSets[] = {&kDivisionSet, nullptr};
const LIST_COLUMN_SET* const kConferenceSets[] = {&kConferenceSet, nullptr};
const LIST_COLUMN_SET* const kStreakSets[] = {&kStreakSet, nullptr};
const LIST_COLUMN_SET* const kWatchSets[] = {&kWatchSet, nullptr};
const LIST_COLUMN_SET* const kLastYearSets[] = {&kLastYearSet, nullptr};

constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR | LIST_DESC_HBAR | LIST_DESC_ACCENT;
// The six lists share one set of flags and differ in their page source and column sets. A null
// page source stands for a list without pages.
constexpr LIST_DESCRIPTOR Descriptor(const LIST_BINDING* pages, const LIST_COLUMN_SET* const* sets)
{
    return LIST_DESCRIPTOR{nullptr, nullptr, nullptr, nullptr, pages, nullptr, nullptr, kListFlags, 0, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, sets};
}
const LIST_DESCRIPTOR kStatsList = Descriptor(nullptr, kStatsSets);
const LIST_DESCRIPTOR kDivisionList = Descriptor(&kDivisionPages, kDivisionSets);
const LIST_DESCRIPTOR kConferenceList = Descriptor(&kConferencePages, kConferenceSets);
const LIST_DESCRIPTOR kStreakList = Descriptor(&kDivisionPages, kStreakSets);
const LIST_DESCRIPTOR kWatchList = Descriptor(&kConferencePages, kWatchSets);
const LIST_DESCRIPTOR kLastYearList = Descriptor(&kDivisionPages, kLastYearSets);
// The placement arrays end with an entry whose list is null. The six lists use the same four
// position values, so a change to the page's area has to be made in each.
const LIST_PLACEMENT kStatsPlacement[] = {{&kStatsList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kDivisionPlacement[] = {{&kDivisionList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kConferencePlacement[] = {{&kConferenceList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kStreakPlacement[] = {{&kStreakList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kWatchPlacement[] = {{&kWatchList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kLastYearPlacement[] = {{&kLastYearList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};

// The active franchise team's group, held to the list's row sets.
int32_t ActiveGroup(bool conference)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    // -1 tells ShowGroup to leave the list alone, as opposed to group 0, which is a real page.
    if (team == nullptr) return -1;
    const int32_t v = conference ? GameMode_GetTeamGroupClass(team) : GameMode_GetTeamGroup(team);
    // Values outside the pages are held to the nearest one: a negative group gives page 0, a
    // conference above 1 gives 1 and a division of 7 gives 5. The list is thus not sent to a page
    // beyond its last.
    if (v < 0) return 0;
    if (conference) return v > 0 ? 1 : 0;
    return v > 4 ? 5 : v;
}

// Turns the focused list to the active franchise team's division or conference. Without a focused
// list or an active team nothing changes and the page stays where it was.
void ShowGroup(MENU_CONTROLLER* menu, bool conference, bool resetCursor)
{
    MENU_LIST* list = Menu_GetFocusedList(menu);
    const int32_t group = ActiveGroup(conference);
    if (list == nullptr || group < 0) return;
    // Two ways to reach the same group: selecting the row set for the streaks page, setting the
    // page for the standings.
    if (resetCursor)
        MenuList_SelectRowSet(list, group);
    else
        MenuList_SetPage(list, group);
}

// The titles are handed to the banner by address, so they are kept in static storage, where they
// outlast the ready handler that passes them.
const uint32_t kStatsTitle = STATS_TEXT_TEAM_STATS_TITLE;
const uint32_t kWatchTitle = STATS_TEXT_PLAYOFF_WATCH_TITLE;
const uint32_t kStreaksTitle = STATS_TEXT_STREAKS_TITLE;

void StatsReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    StatsFrame_BindBanner(StatsTitle_Fixed, &kStatsTitle, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}
// Entering and leaving in the playoffs shows the playoffs' statistics and goes back.
void StatsEnter(MENU_CONTROLLER*)
{
    // The split is shared state outside this menu. Leaving does not restore a remembered value but
    // sets the regular season, and outside the playoffs neither handler touches it.
    if (GameMode_IsInPlayoffs()) SeasonStats_SetSplit(SEASON_SPLIT_PLAYOFFS);
}
void StatsExit(MENU_CONTROLLER*)
{
    if (GameMode_IsInPlayoffs()) SeasonStats_SetSplit(SEASON_SPLIT_REGULAR);
}
// Uses the team statistics title, while the division page takes its title from
// Standings_BannerTitle.
void ConferenceReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    Standings_SetupConferencePage(menu);
    StatsFrame_BindBanner(StatsTitle_Fixed, &kStatsTitle, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}
void StreaksReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    // The streaks list is paged by division, and this set-up also looks up the active team's
    // division, so the page index means the same to both.
    Standings_SetupComparisonPage(menu);
    StatsFrame_BindBanner(StatsTitle_Fixed, &kStreaksTitle, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}
// Does not choose a page, so the watch is not turned to the active team's conference as the
// standings are.
void WatchReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    StatsFrame_BindBanner(StatsTitle_Fixed, &kWatchTitle, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}
void DivisionReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    Standings_SetupDivisionPageWithBanner(menu);
}
// Every frame: the selected row's team in the team portrait slot.
void TeamPortrait(MENU_CONTROLLER* menu) { Portrait_SetTeam(0, static_cast<TEAM_RECORD*>(Menu_GetSelectedItem(menu))); }
void HelpBarArrows(MENU_CONTROLLER* menu) { StatsFrame_HelpBarArrows(menu); }

// Each action list runs up to its MenuAction_End entry, which therefore has to stay last.
const MENU_ACTION kStatsEnter[] = {MenuAction_Call(StatsEnter), MenuAction_End()};
const MENU_ACTION kStatsExit[] = {MenuAction_Call(StatsExit), MenuAction_End()};
const MENU_ACTION kStatsReady[] = {MenuAction_Call(StatsReady), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(TeamPortrait), MenuAction_End()};
const MENU_ACTION kDivisionEnter[] = {MenuAction_Call(Standings_EnterDivision), MenuAction_End()};
const MENU_ACTION kConferenceEnter[] = {MenuAction_Call(Standings_EnterConference), MenuAction_End()};
const MENU_ACTION kDivisionReady[] = {MenuAction_Call(DivisionReady), MenuAction_End()};
const MENU_ACTION kConferenceReady[] = {MenuAction_Call(ConferenceReady), MenuAction_End()};
const MENU_ACTION kStreaksReady[] = {MenuAction_Call(StreaksReady), MenuAction_End()};
// The build is bound to entering, and the row sources read its stored result; without it the list
// would be empty or show the previous visit's ranking.
const MENU_ACTION kWatchEnter[] = {MenuAction_Call(TeamStats_BuildPlayoffWatch), MenuAction_End()};
const MENU_ACTION kWatchReady[] = {MenuAction_Call(WatchReady), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(CustomizeLeague_Leave), MenuAction_End()};
const MENU_ACTION kArrows[] = {MenuAction_Call(HelpBarArrows), MenuAction_End()};

// Event tables end with the {0, nullptr} pair. The statistics and watch pages have no leave event;
// the standings and streaks pages call CustomizeLeague_Leave there.
const MENU_EVENT_PAIR kStatsEvents[] = {
    {MENU_EVENT_ENTER, kStatsEnter}, {MENU_EVENT_EXIT, kStatsExit}, {MENU_EVENT_READY, kStatsReady}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};
const MENU_EVENT_PAIR kDivisionEvents[] = {
    {MENU_EVENT_ENTER, kDivisionEnter}, {MENU_EVENT_READY, kDivisionReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};
const MENU_EVENT_PAIR kConferenceEvents[] = {
    {MENU_EVENT_ENTER, kConferenceEnter}, {MENU_EVENT_READY, kConferenceReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};
// Entering is the division standings' own action, because the rows come from the same division
// tables; the ready step differs.
const MENU_EVENT_PAIR kStreakEvents[] = {
    {MENU_EVENT_ENTER, kDivisionEnter}, {MENU_EVENT_READY, kStreaksReady}, {MENU_EVENT_LEAVE, kLeave}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};
const MENU_EVENT_PAIR kWatchEvents[] = {{MENU_EVENT_ENTER, kWatchEnter}, {MENU_EVENT_READY, kWatchReady}, {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};

// Fills in the fields the pages here differ in: name, events, lists and scene. Everything else is
// common to them, including the list menu handler and the back flag.
constexpr MENU_DEFINITION ListPage(const char16_t* name, const MENU_EVENT_PAIR* events, const LIST_PLACEMENT* lists, const char16_t* scene)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_ListMenuHandler, 0,     nullptr, 1,             nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, lists, scene,
                           nullptr, nullptr, 0,       0,                    MENU_DEF_BACK, 0};
}

constexpr const char16_t* kSheet = u"hpl_com_spreadsheet";

}  // namespace

int32_t TeamStats_CountLeagueTeams()
{
    int32_t n = 0;
    // Adds 1 for each filled slot. It must cover the same slots as TeamStats_GetLeagueTeam, or the
    // list would ask for rows that do not exist or miss some at the end.
    for (int32_t i = 0; i < kLeagueTeams; ++i) n += GameMode_GetTeam(i) != nullptr;
    return n;
}

TEAM_RECORD* TeamStats_GetLeagueTeam(int32_t row)
{
    for (int32_t i = 0; i < kLeagueTeams && row >= 0; ++i) {
        TEAM_RECORD* t = GameMode_GetTeam(i);
        // The row counts down on filled slots alone, since the null test comes first. With slots
        // A, empty, B, row 1 goes to 0 at A, skips the gap and returns B. A negative row does not
        // enter the loop and gives null.
        if (t != nullptr && row-- == 0) return t;
    }
    return nullptr;
}

TEXT_HANDLE TeamStatsCell_Name(uint32_t team) { return T(team) != nullptr ? RosterTeam_GetNameText1(T(team)) : TEXT_HANDLE(); }
TEXT_HANDLE TeamStatsCell_LastSeasonRecord(uint32_t team)
{
    return T(team) != nullptr ? Pair(Team_GetLastSeasonWins(T(team)), Team_GetLastSeasonLosses(T(team))) : TEXT_HANDLE();
}
static float WinShare(int32_t wins, int32_t losses)
{
    // A team without games gets 0 instead of a division by zero. The result is a share from 0 to
    // 1, so 41-41 gives 0.5; turning it into a percentage is left to the column format.
    const int32_t games = wins + losses;
    return games > 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f;
}
float TeamStatsCell_LastSeasonWinPercent(uint32_t team)
{
    return T(team) != nullptr ? WinShare(Team_GetLastSeasonWins(T(team)), Team_GetLastSeasonLosses(T(team))) : 0.0f;
}
TEXT_HANDLE TeamStatsCell_Record(uint32_t team)
{
    return T(team) != nullptr ? Pair(Team_GetWins(T(team)), Team_GetLosses(T(team))) : TEXT_HANDLE();
}
float TeamStatsCell_WinPercent(uint32_t team)
{
    return T(team) != nullptr ? WinShare(Team_GetWins(T(team)), Team_GetLosses(T(team))) : 0.0f;
}

// Pairs 0 to 7 are read straight from the season bytes; 8 and 9 are not stored and are worked out
// from the team's totals. Any higher pair gives an empty text, as does a null team.
TEXT_HANDLE TeamStatsCell_SplitRecord(uint32_t team, uint32_t pair)
{
    const TEAM_RECORD* t = T(team);
    if (t == nullptr || pair >= kSplitPairs + 2) return TEXT_HANDLE();
    auto wins = [t](int32_t k) { return static_cast<int32_t>(t->seasonBytes[k]); };
    auto losses = [t](int32_t k) { return static_cast<int32_t>(t->seasonBytes[kSplitPairs + k]); };
    if (pair < kSplitPairs) return Pair(wins(static_cast<int32_t>(pair)), losses(static_cast<int32_t>(pair)));
    // Pair 8 is the total less splits 4 and 5, pair 9 the total less splits 6 and 7. With 30 wins
    // in all and 5 and 4 in the two splits, 21 are left. This relies on the two splits not
    // counting the same game twice.
    const int32_t first = pair == kSplitPairs ? 4 : 6;
    return Pair(Team_GetWins(t) - wins(first) - wins(first + 1), Team_GetLosses(t) - losses(first) - losses(first + 1));
}

TEXT_HANDLE TeamStatsCell_StreakPair(uint32_t team, uint32_t split)
{
    if (T(team) == nullptr) return TEXT_HANDLE();
    // The stat store returns floats, so both counts are converted before they are formatted as a
    // record.
    return Pair(static_cast<int32_t>(StatStore_GetTeamStat(T(team), STAT_WINS, static_cast<int32_t>(split))),
                static_cast<int32_t>(StatStore_GetTeamStat(T(team), STAT_LOSSES, static_cast<int32_t>(split))));
}

int32_t TeamStatsCell_GamesRemaining(uint32_t team)
{
    if (T(team) == nullptr) return 0;
    const int32_t left = Team_GetGamesRemaining(T(team));
    // A negative remainder, as when more games are recorded than the schedule holds, shows as 0.
    return left > 0 ? left : 0;
}

// The three set-ups act on the focused list and differ in the grouping and in how the page is
// chosen. The list's pages have to match the grouping: a conference index on a division list would
// open the wrong division.
void Standings_SetupDivisionPage(MENU_CONTROLLER* menu) { ShowGroup(menu, false, false); }
void Standings_SetupConferencePage(MENU_CONTROLLER* menu) { ShowGroup(menu, true, false); }
void Standings_SetupComparisonPage(MENU_CONTROLLER* menu) { ShowGroup(menu, false, true); }

namespace {
// Fits Standings_BannerTitle to the banner's callback form. The data pointer is ignored, so the
// binding below can pass null.
TEXT_HANDLE* BannerTitle(TEXT_HANDLE* out, const void*) { return Standings_BannerTitle(out); }
}  // namespace

void Standings_SetupDivisionPageWithBanner(MENU_CONTROLLER* menu)
{
    Standings_SetupDivisionPage(menu);
    StatsFrame_BindBanner(BannerTitle, nullptr, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}

// The three statistics menus share events and lists and differ in name alone, so a change to
// kStatsEvents or kStatsPlacement reaches all of them.
const MENU_DEFINITION TeamStats_TeamStatsMenu = ListPage(u"TeamStats_TeamStatsMenu", kStatsEvents, kStatsPlacement, kSheet);
const MENU_DEFINITION TeamStats_TeamStatsMenu_HPLdotcom =
    ListPage(u"TeamStats_TeamStatsMenu_HPLdotcom", kStatsEvents, kStatsPlacement, kSheet);
const MENU_DEFINITION TeamStats_TeamStatsSeasonMenu = ListPage(u"TeamStats_TeamStatsSeasonMenu", kStatsEvents, kStatsPlacement, kSheet);
const MENU_DEFINITION TeamStats_DivisionStandingsMenu =
    ListPage(u"TeamStats_DivisionStandingsMenu", kDivisionEvents, kDivisionPlacement, kSheet);
const MENU_DEFINITION TeamStats_ConferenceStandingsMenu =
    ListPage(u"TeamStats_ConferenceStandingsMenu", kConferenceEvents, kConferencePlacement, kSheet);
const MENU_DEFINITION TeamStats_StreaksMenu = ListPage(u"TeamStats_StreaksMenu", kStreakEvents, kStreakPlacement, kSheet);
const MENU_DEFINITION TeamStats_PlayoffWatchMenu = ListPage(u"TeamStats_PlayoffWatchMenu", kWatchEvents, kWatchPlacement, kSheet);
// Last season's pages reuse the division events, so they open on the active team's division, take
// the same banner and leave the same way; only the placement, and with it the columns, is
// different.
const MENU_DEFINITION TeamStats_DivisionStandingsLastYearMenu =
    ListPage(u"TeamStats_DivisionStandingsLastYearMenu", kDivisionEvents, kLastYearPlacement, kSheet);
const MENU_DEFINITION TeamStats_DivisionStandingsLastYearMenu_HPLdotcom =
    ListPage(u"TeamStats_DivisionStandingsLastYearMenu_HPLdotcom", kDivisionEvents, kLastYearPlacement, kSheet);
// Shares the watch's events, so entering it rebuilds the same static table the other watch menu
// reads.
const MENU_DEFINITION TeamStats_PlayoffWatchMenu_HPLdotcom =
    ListPage(u"TeamStats_PlayoffWatchMenu_HPLdotcom", kWatchEvents, kWatchPlacement, kSheet);
