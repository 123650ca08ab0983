/*
 * Fills the team comparison page with texts about the two teams of the current game, and opens a
 * list of one team's game cast. The layout table gives each cell a number; CellText passes it to
 * TeamCompare_Cell, which splits it into a header item or a row and side, reads the statistic and
 * has TeamCompare_FormatValue turn it into text. No cell value is cached here. The cast page does
 * share state: an opener stores the team in g_cast before showing the menu, and the frame event
 * reads it for the portrait.
 */
#include "hpl/code/menus/teamcompare.h"

#include <cmath>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rostertext.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "hpl/code/menus/playerstatsmenus.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"
#include "hpl/code/ratings/leaguetables.h"

namespace {

// Row labels lie two text ids apart, so row 3 takes the first id plus 6.
constexpr uint32_t Label(int32_t row) { return STATS_TEXT_ROW_LABEL_FIRST + 2u * static_cast<uint32_t>(row); }

// The comparison's option words: ratings hidden (both sides' away ratings; the home ones only in
// the difficulty that hides them too).
constexpr uint32_t kHideRatingsOption = 0x2A0u;
constexpr uint32_t kDifficultyOption = 0x160u;
constexpr int32_t kHiddenDifficulty = 3;
// Game type 7 with sub type 1 is the one pairing in which GameCast_OpenFromNav opens the page.
constexpr int32_t kGameTypeSpecialEvent = 7;
constexpr int32_t kCastSubType = 1;
// The logo slots the comparison's two materials show.
constexpr uint32_t kAwayLogoSlot = 0, kHomeLogoSlot = 1;

// A null team means none was chosen, as after GameCast_Reset or when the page is opened from the
// navigation.
struct GAME_CAST_STATE {
    TEAM_RECORD* team;
};
GAME_CAST_STATE g_cast;

TEXT_HANDLE* Format(TEXT_HANDLE* out, uint32_t id, TEXT_ARGS* args)
{
    const TEXT_HANDLE format(id);
    return TextHandle_AssignFormatted(out, &format, args);
}

TEXT_HANDLE* Number(TEXT_HANDLE* out, int32_t n)
{
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
    return Format(out, STATS_TEXT_NUMBER, args);
}

// Releases the old text before overwriting the handle, so out must already hold a valid or empty
// handle and not uninitialised memory. An id of 0 is how the callers ask for a blank cell.
TEXT_HANDLE* Static(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
    return out;
}

// Rounds to nearest with halves away from zero, so 2.5 becomes 3; a plain cast would give 2.
int32_t Whole(float v) { return static_cast<int32_t>(std::lround(v)); }

bool ValidRow(int32_t row) { return row >= 0 && row < TEAMCOMPARE_ROWS; }

// Indexes the table unchecked, so callers test ValidRow first.
float RowValue(TEAM_RECORD* team, int32_t row) { return StatStore_GetTeamStat(team, TEAMCOMPARE_ROW_TABLE[row].stat, SPLIT_GAME); }

TEXT_HANDLE* SideCell(TEXT_HANDLE* out, TEAM_RECORD* team, int32_t row)
{
    if (!ValidRow(row)) return Static(out, 0);
    return TeamCompare_FormatValue(out, RowValue(team, row), TEAMCOMPARE_ROW_TABLE[row].kind);
}

// Makes one text from two counts, such as 12 made and 25 attempted. A row out of range, or a first
// row that is not shown as a plain number, gives a blank cell.
TEXT_HANDLE* SidePair(TEXT_HANDLE* out, TEAM_RECORD* team, int32_t first, int32_t second)
{
    if (!ValidRow(first) || !ValidRow(second) || TEAMCOMPARE_ROW_TABLE[first].kind != TEAMCOMPARE_KIND_NUMBER) return Static(out, 0);
    int32_t made = Whole(RowValue(team, first)), attempted = Whole(RowValue(team, second));
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&made), TextArg(&attempted)}};
    return Format(out, STATS_TEXT_PAIR, args);
}

// One screen row: its comparison row (or pair) and the label the row shows.
struct SCREEN_ROW {
    int32_t row;
    int32_t pairSecond;  // -1: one value
    uint32_t label;      // 0: the comparison row's own
};
// Entry 1 joins table rows 2 and 3 into one line with its own label. Table row 1, the points, is
// absent here and appears in the header as the score; row 16 has no line either. The numbers are
// table indexes, so inserting a row in TEAMCOMPARE_ROW_TABLE means renumbering those after it.
constexpr SCREEN_ROW kScreenRows[TEAMCOMPARE_SCREEN_ROWS] = {
    {0, -1, 0}, {2, 3, STATS_TEXT_LABEL_FG}, {4, -1, 0}, {5, 6, STATS_TEXT_LABEL_3P}, {7, -1, 0},
    {8, 9, STATS_TEXT_LABEL_FT}, {10, -1, 0}, {11, -1, 0}, {12, -1, 0}, {13, -1, 0}, {14, -1, 0},
    {15, -1, 0}, {17, -1, 0}, {18, -1, 0}, {19, -1, 0}, {20, -1, 0}, {21, -1, 0}, {22, -1, 0},
};

bool RatingsHidden(bool home)
{
    if (GameSettings_GetOptionWord(kHideRatingsOption) == 0) return false;
    return !home || GameSettings_GetOptionWord(kDifficultyOption) == kHiddenDifficulty;
}

// Hiding is decided before any team is read. A which of 0 is offence, 1 is defence, and anything
// else the blended rating.
TEXT_HANDLE* Rating(TEXT_HANDLE* out, int32_t which, bool home)
{
    if (RatingsHidden(home)) return Static(out, STATS_TEXT_NO_RATING);
    const TEAM_RECORD* team = home ? Game_GetHomeTeam() : Game_GetAwayTeam();
    const float r = which == 0 ? RosterTeam_GetOffenseRating(team) : which == 1 ? RosterTeam_GetDefenseRating(team) : RosterTeam_GetBlendedRating0(team);
    return TeamCompare_RatingText(out, r);
}

TEXT_HANDLE* TeamName(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    TextHandle_Release(out);
    *out = team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE();
    return out;
}

}  // namespace

// {statistic, display kind, label}: timeouts left, points, field goals, three-pointers, free throws,
// assists, turnovers, fouls, rebounds, steals, blocks, paint, fast-break and second-chance points.
const TEAMCOMPARE_ROW TEAMCOMPARE_ROW_TABLE[TEAMCOMPARE_ROWS] = {
    {STAT_TIMEOUTS_LEFT, 0, Label(0)}, {STAT_PTS, 0, Label(1)},           {STAT_FGM, 0, Label(2)},
    {STAT_FGA, 0, Label(3)},           {STAT_FG_PCT, 2, Label(4)},        {STAT_3PM, 0, Label(5)},
    {STAT_3PA, 0, Label(6)},           {STAT_3P_PCT, 2, Label(7)},        {STAT_FTM, 0, Label(8)},
    {STAT_FTA, 0, Label(9)},           {STAT_FT_PCT, 2, Label(10)},       {STAT_AST, 0, Label(11)},
    {STAT_TO, 0, Label(12)},           {STAT_PF, 0, Label(13)},           {STAT_REB, 0, Label(14)},
    {STAT_OREB, 0, Label(15)},         {STAT_DREB, 0, Label(16)},         {STAT_STL, 0, Label(17)},
    {STAT_BLK, 0, Label(18)},          {STAT_PAINT_POINTS, 0, Label(19)}, {STAT_TEAM_COUNT_A, 0, Label(20)},
    {STAT_SECOND_CHANCE_POINTS, 0, Label(21)}, {STAT_POINTS_B, 0, Label(22)},
};

// Kinds that need a decimal leave the switch and share the formatting at the end: 1, 3, and a
// fraction strictly between 0 and 1. An unknown kind gives a blank cell.
TEXT_HANDLE* TeamCompare_FormatValue(TEXT_HANDLE* out, float value, int32_t kind)
{
    switch (kind) {
    case TEAMCOMPARE_KIND_NUMBER: return Number(out, Whole(value));
    case TEAMCOMPARE_KIND_PERCENT: {
        // The value is a ratio, so 0.457 becomes 45.7 and shows as 46.
        int32_t percent = Whole(value * 100.0f);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&percent)}};
        return Format(out, STATS_TEXT_PERCENT, args);
    }
    case TEAMCOMPARE_KIND_TIME: {
        // Seconds are cut, not rounded, and a negative or NaN value counts as 0. A value of 3725.9
        // becomes 3725 and then 1 hour, 2 minutes and 5 seconds.
        const int32_t total = value > 0.0f ? static_cast<int32_t>(value) : 0;
        int32_t h = total / 3600, m = total % 3600 / 60, s = total % 60;
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&h), TextArg(&m), TextArg(&s)}};
        return Format(out, STATS_TEXT_TIME, args);
    }
    case TEAMCOMPARE_KIND_FRACTION:
        if (value >= 1.0f) return Static(out, STATS_TEXT_FRACTION_FULL);
        if (value <= 0.0f) return Static(out, STATS_TEXT_FRACTION_NONE);
        break;
    case TEAMCOMPARE_KIND_NOTHING: return Static(out, 0);
    case 1:
    case 3: break;
    default: return Static(out, 0);
    }
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    return Format(out, STATS_TEXT_DECIMAL, args);
}

TEXT_HANDLE* TeamCompare_AwayCell(TEXT_HANDLE* out, int32_t row) { return SideCell(out, Game_GetAwayTeam(), row); }
TEXT_HANDLE* TeamCompare_HomeCell(TEXT_HANDLE* out, int32_t row) { return SideCell(out, Game_GetHomeTeam(), row); }
TEXT_HANDLE* TeamCompare_AwayPairCell(TEXT_HANDLE* out, int32_t first, int32_t second)
{
    return SidePair(out, Game_GetAwayTeam(), first, second);
}
TEXT_HANDLE* TeamCompare_HomePairCell(TEXT_HANDLE* out, int32_t first, int32_t second)
{
    return SidePair(out, Game_GetHomeTeam(), first, second);
}

TEXT_HANDLE* TeamCompare_RowLabel(TEXT_HANDLE* out, int32_t row)
{
    return Static(out, ValidRow(row) ? TEAMCOMPARE_ROW_TABLE[row].label : 0u);
}

// Maps a rating between 0 and 1 onto 1 to 100. Below 0.01 the placeholder appears, so the number 0
// is never shown; 0.853 gives 85 and 1.2 is held at 100.
TEXT_HANDLE* TeamCompare_RatingText(TEXT_HANDLE* out, float rating)
{
    // NaN fails the comparison and shows the placeholder too.
    if (!(rating >= 0.01f)) return Static(out, STATS_TEXT_NO_RATING);
    return Number(out, Whole((rating > 1.0f ? 1.0f : rating) * 100.0f));
}

// Reports which table rows a screen row draws on: screen row 1 gives 2 with pairSecond 3, screen
// row 2 gives 4 with -1. Out of range both are -1, and a null pairSecond skips that result.
int32_t TeamCompare_ScreenRowSource(int32_t screenRow, int32_t* pairSecond)
{
    if (screenRow < 0 || screenRow >= TEAMCOMPARE_SCREEN_ROWS) {
        if (pairSecond != nullptr) *pairSecond = -1;
        return -1;
    }
    if (pairSecond != nullptr) *pairSecond = kScreenRows[screenRow].pairSecond;
    return kScreenRows[screenRow].row;
}

// Cells 0 to 2 are the away ratings, 3 to 5 the home ones, then come names and scores up to 9. The
// rows follow with three cells each, in the order away, label, home. With ten header cells, cell
// 14 lies 4 past the header, so 4 / 3 = 1 picks screen row 1 and the remainder 1 its label, the
// field goals. MakeCells must keep the same numbering.
TEXT_HANDLE* TeamCompare_Cell(TEXT_HANDLE* out, int32_t cell)
{
    if (cell < 0 || cell >= TEAMCOMPARE_CELLS) return Static(out, 0);
    if (cell < 3) return Rating(out, cell, false);
    if (cell < 6) return Rating(out, cell - 3, true);
    if (cell == 6) return TeamName(out, Game_GetAwayTeam());
    if (cell == 7) return TeamName(out, Game_GetHomeTeam());
    // Table row 1 is the points, used here as the score.
    if (cell == 8) return TeamCompare_AwayCell(out, 1);
    if (cell == 9) return TeamCompare_HomeCell(out, 1);
    const SCREEN_ROW& r = kScreenRows[(cell - TEAMCOMPARE_HEADER_CELLS) / 3];
    switch ((cell - TEAMCOMPARE_HEADER_CELLS) % 3) {
    case 0: return r.pairSecond >= 0 ? TeamCompare_AwayPairCell(out, r.row, r.pairSecond) : TeamCompare_AwayCell(out, r.row);
    // The table's label describes a single count, so a screen row that shows a pair brings its
    // own, which wins.
    case 1: return r.label != 0 ? Static(out, r.label) : TeamCompare_RowLabel(out, r.row);
    default: return r.pairSecond >= 0 ? TeamCompare_HomePairCell(out, r.row, r.pairSecond) : TeamCompare_HomeCell(out, r.row);
    }
}

// ---------------------------------------------------------------------------------------------
// The comparison's layout bindings

namespace {

void CellText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) TeamCompare_Cell(c->text, static_cast<int32_t>(c->user.word));
}

void LogoCell(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    const bool home = c->user.word != 0;
    const uint32_t slot = home ? kHomeLogoSlot : kAwayLogoSlot;
    // The slot gets its team before a material is bound to it, and it is filled even when the
    // context carries no object.
    Logo_SetSlot(slot, home ? Game_GetHomeTeam() : Game_GetAwayTeam());
    if (c->object != nullptr) Logo_BindMaterial(static_cast<MATERIAL*>(c->object), slot, 0);
}

constexpr NAME_HASH kHeaderGroup = Hash_NarrowConst("teamcompare_header");
// The position is the cell number TeamCompare_Cell tests for, so reordering these names would put
// texts in the wrong fields.
constexpr NAME_HASH kHeaderFields[TEAMCOMPARE_HEADER_CELLS] = {
    Hash_NarrowConst("AWAY_RATING1"), Hash_NarrowConst("AWAY_RATING2"), Hash_NarrowConst("AWAY_RATING3"),
    Hash_NarrowConst("HOME_RATING1"), Hash_NarrowConst("HOME_RATING2"), Hash_NarrowConst("HOME_RATING3"),
    Hash_NarrowConst("AWAY_NAME"),    Hash_NarrowConst("HOME_NAME"),    Hash_NarrowConst("AWAY_SCORE"),
    Hash_NarrowConst("HOME_SCORE")};
// Same order as the remainder cases in TeamCompare_Cell.
constexpr NAME_HASH kRowFields[3] = {Hash_NarrowConst("AWAY"), Hash_NarrowConst("LABEL"), Hash_NarrowConst("HOME")};
constexpr NAME_HASH kRowGroups[TEAMCOMPARE_SCREEN_ROWS] = {
    Hash_NarrowConst("teamcompare_row0"),  Hash_NarrowConst("teamcompare_row1"),  Hash_NarrowConst("teamcompare_row2"),
    Hash_NarrowConst("teamcompare_row3"),  Hash_NarrowConst("teamcompare_row4"),  Hash_NarrowConst("teamcompare_row5"),
    Hash_NarrowConst("teamcompare_row6"),  Hash_NarrowConst("teamcompare_row7"),  Hash_NarrowConst("teamcompare_row8"),
    Hash_NarrowConst("teamcompare_row9"),  Hash_NarrowConst("teamcompare_row10"), Hash_NarrowConst("teamcompare_row11"),
    Hash_NarrowConst("teamcompare_row12"), Hash_NarrowConst("teamcompare_row13"), Hash_NarrowConst("teamcompare_row14"),
    Hash_NarrowConst("teamcompare_row15"), Hash_NarrowConst("teamcompare_row16"), Hash_NarrowConst("teamcompare_row17")};

struct CELL_TABLE {
    LAYOUT_TEXT_ENTRY entries[TEAMCOMPARE_CELLS + 1];
};
constexpr CELL_TABLE MakeCells()
{
    CELL_TABLE t{};
    for (int32_t i = 0; i < TEAMCOMPARE_HEADER_CELLS; ++i) t.entries[i] = {kHeaderGroup, kHeaderFields[i], CellText, static_cast<uint32_t>(i)};
    for (int32_t i = TEAMCOMPARE_HEADER_CELLS; i < TEAMCOMPARE_CELLS; ++i) {
        const int32_t k = i - TEAMCOMPARE_HEADER_CELLS;
        t.entries[i] = {kRowGroups[k / 3], kRowFields[k % 3], CellText, static_cast<uint32_t>(i)};
    }
    t.entries[TEAMCOMPARE_CELLS] = {0, 0, nullptr, 0};
    return t;
}
constexpr CELL_TABLE kCells = MakeCells();
// Keeps k / 3 inside kRowGroups and kScreenRows. Adding a screen row without raising the cell
// count, or the reverse, stops the build instead of leaving cells without a row.
static_assert(TEAMCOMPARE_HEADER_CELLS + 3 * TEAMCOMPARE_SCREEN_ROWS == TEAMCOMPARE_CELLS);

const LAYOUT_OBJECT_ENTRY kLogos[] = {
    {kHeaderGroup, u"logoaway_mat", LogoCell, 0}, {kHeaderGroup, u"logohome_mat", LogoCell, 1}, {0, nullptr, nullptr, 0}};

}  // namespace

const LAYOUT_CALLBACK_TABLE TeamCompare_LayoutCallbacks = {kCells.entries, nullptr, kLogos, nullptr, nullptr, nullptr, nullptr, nullptr};

// All its content comes from the cell callbacks; its draw event does nothing.
const MENU_DEFINITION TeamComparisonMenu =
    Menu_StandardPage(u"TeamComparisonMenu", nullptr, u"teamcompare", MENU_DEF_BACK, &TeamCompare_LayoutCallbacks);

// ---------------------------------------------------------------------------------------------
// The game cast

void GameCast_Reset() { g_cast = GAME_CAST_STATE{}; }

TEAM_RECORD* GameCast_GetTeam() { return g_cast.team; }

void GameCast_OpenHome(MENU_CONTROLLER* menu)
{
    // The team is stored before the menu changes, so the cast page finds it from its first event
    // on.
    g_cast.team = Game_GetHomeTeam();
    Menu_PopToBaseAndReplace(menu, &PlayerStats_GameCastMenu);
}

void GameCast_OpenAway(MENU_CONTROLLER* menu)
{
    g_cast.team = Game_GetAwayTeam();
    Menu_PopToBaseAndReplace(menu, &PlayerStats_GameCastMenu);
}

// Opened this way, the page starts with no chosen team. Missing settings or any other game type or
// sub type leave the menus as they were.
void GameCast_OpenFromNav(MENU_CONTROLLER* menu)
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (s == nullptr || s->gameType != kGameTypeSpecialEvent || s->subType != kCastSubType) return;
    g_cast.team = nullptr;
    // In a nested flow the page is pushed, which keeps the pages below it to go back to; otherwise
    // the stack is cut back to its base and the page put in place there.
    if (Menu_IsNestedFlow(menu)) {
        Menu_Push(menu, &PlayerStats_GameCastMenu);
    } else {
        Menu_PopToBaseAndReplace(menu, &PlayerStats_GameCastMenu);
    }
}

namespace {

void CastReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowPlainBackground(menu);
    Menu_SetTitleText(menu, TEXT_HANDLE(STATS_TEXT_GAME_CAST_TITLE));
}

// Every frame: the chosen team's portrait and the selected row's player.
void CastFrame(MENU_CONTROLLER* menu)
{
    Portrait_SetTeam(0, g_cast.team);
    // The selected item is cast without a check, so this holds only while the page's list is made
    // of player records.
    Portrait_SetPlayer(0, static_cast<PLAYER_RECORD*>(Menu_GetSelectedItem(menu)));
}

const MENU_ACTION kCastEnter[] = {MenuAction_Call(PlayerStats_EnterGameCast), MenuAction_End()};
const MENU_ACTION kCastReady[] = {MenuAction_Call(CastReady), MenuAction_End()};
const MENU_ACTION kCastFrame[] = {MenuAction_Call(CastFrame), MenuAction_End()};
const MENU_ACTION kCastCard[] = {MenuAction_Call(PlayerCard_OpenSelected), MenuAction_End()};
// The event number that runs kCastCard and so opens the selected player's card.
constexpr int32_t kOpenCard = 18;
const MENU_EVENT_PAIR kCastEvents[] = {
    {MENU_EVENT_ENTER, kCastEnter}, {MENU_EVENT_READY, kCastReady}, {MENU_EVENT_FRAME, kCastFrame}, {kOpenCard, kCastCard}, {0, nullptr}};

}  // namespace

// Unlike the comparison page, this one runs on the list handler with a placement callback of its
// own, and CastFrame depends on that list for its selected item.
const MENU_DEFINITION PlayerStats_GameCastMenu = {nullptr, u"PlayerStats_GameCastMenu", kCastEvents, Menu_ListMenuHandler, 0, nullptr, 1,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  PlayerStats_GameListPlacement, u"teamroster", nullptr, nullptr, 0, 0,
                                                  MENU_DEF_BACK, 0};
