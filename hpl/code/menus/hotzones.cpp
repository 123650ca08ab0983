/*
 * Charts where a side or a single player shot from, zone by zone, and how well. A count walks the
 * event store, filters the shots, maps each court position to a cell of a grid built at compile
 * time and tallies attempts and makes per zone. Colours, zone texts and the summary are derived
 * from those tallies. The input handlers change only the shared screen record (side, team, row,
 * pinned player), and the layout callbacks count again from it on each call, so no cached result
 * needs refreshing. HotZones_SetUp or HotZones_SetPlayer has to choose a team before the rows have
 * players.
 */
#include "hpl/code/menus/hotzones.h"

#include <cmath>

#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/eventstore.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "core/color.h"
#include "gfx/material.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/dvdtexts.h"
#include "zqresource/resource.h"
#include "core/maths.h"

namespace {

// ---- The zone grid: each row a list of runs (zone, columns) from column 0 ----
struct ZONE_RUN {
    int8_t zone;
    int8_t columns;
};
// Describes grid rows first to last, both included. Runs that are not listed are zero-initialised,
// and with 0 columns they paint nothing.
struct ZONE_ROWS {
    int8_t first, last;
    ZONE_RUN runs[9];
};
// clang-format off
constexpr ZONE_ROWS kGridRows[] = {
    { 0,  8, {{0, 3}, {1, 14}, {2, 9}, {3, 12}, {4, 10}, {5, 12}, {6, 4}}},
    { 9, 10, {{0, 3}, {1, 14}, {2, 10}, {3, 10}, {4, 11}, {5, 12}, {6, 4}}},
    {11, 11, {{0, 3}, {1, 14}, {2, 11}, {3, 8}, {4, 12}, {5, 12}, {6, 4}}},
    {12, 12, {{0, 3}, {1, 15}, {2, 10}, {7, 3}, {3, 2}, {7, 3}, {4, 12}, {5, 12}, {6, 4}}},
    {13, 13, {{0, 3}, {1, 15}, {2, 9}, {7, 10}, {4, 11}, {5, 12}, {6, 4}}},
    {14, 14, {{0, 3}, {1, 15}, {2, 8}, {7, 12}, {4, 9}, {5, 13}, {6, 4}}},
    {15, 15, {{0, 3}, {1, 16}, {2, 7}, {7, 13}, {4, 8}, {5, 13}, {6, 4}}},
    {16, 16, {{0, 3}, {1, 16}, {2, 6}, {7, 14}, {4, 7}, {5, 14}, {6, 4}}},
    {17, 17, {{0, 3}, {1, 14}, {8, 2}, {2, 5}, {7, 16}, {4, 6}, {10, 1}, {5, 13}, {6, 4}}},
    {18, 18, {{0, 4}, {1, 12}, {8, 3}, {2, 5}, {7, 17}, {4, 4}, {10, 3}, {5, 12}, {6, 4}}},
    {19, 19, {{0, 4}, {1, 11}, {8, 5}, {2, 3}, {7, 18}, {4, 3}, {10, 5}, {5, 11}, {6, 4}}},
    {20, 20, {{0, 5}, {1, 9}, {8, 7}, {2, 1}, {7, 20}, {4, 2}, {10, 7}, {5, 8}, {6, 5}}},
    {21, 21, {{0, 5}, {1, 7}, {8, 11}, {7, 20}, {10, 9}, {5, 7}, {6, 5}}},
    {22, 22, {{0, 5}, {1, 6}, {8, 13}, {7, 18}, {10, 11}, {5, 5}, {6, 6}}},
    {23, 23, {{0, 6}, {1, 3}, {8, 17}, {7, 14}, {10, 15}, {5, 2}, {6, 7}}},
    {24, 24, {{0, 7}, {1, 1}, {8, 19}, {9, 2}, {7, 7}, {9, 2}, {10, 18}, {6, 8}}},
    {25, 25, {{0, 7}, {11, 1}, {8, 19}, {9, 11}, {10, 18}, {13, 1}, {6, 7}}},
    {26, 26, {{0, 5}, {11, 5}, {8, 16}, {9, 13}, {10, 16}, {13, 4}, {6, 5}}},
    {27, 27, {{0, 4}, {11, 7}, {8, 15}, {9, 13}, {10, 16}, {13, 5}, {6, 4}}},
    {28, 28, {{0, 3}, {11, 9}, {8, 14}, {9, 13}, {10, 15}, {13, 7}, {6, 3}}},
    {29, 29, {{0, 2}, {11, 11}, {8, 13}, {9, 13}, {10, 14}, {13, 10}, {6, 1}}},
    {30, 30, {{11, 14}, {8, 11}, {9, 15}, {10, 12}, {13, 12}}},
    {31, 31, {{11, 15}, {8, 10}, {9, 15}, {10, 11}, {13, 13}}},
    {32, 32, {{11, 17}, {8, 8}, {9, 15}, {10, 9}, {13, 15}}},
    {33, 33, {{11, 19}, {8, 5}, {9, 17}, {10, 6}, {13, 17}}},
    {34, 34, {{11, 21}, {8, 3}, {9, 17}, {10, 5}, {13, 18}}},
    {35, 35, {{11, 23}, {9, 19}, {13, 22}}},
    {36, 36, {{11, 23}, {9, 18}, {13, 23}}},
    {37, 37, {{11, 23}, {12, 4}, {9, 12}, {12, 3}, {13, 22}}},
    {38, 38, {{11, 23}, {12, 19}, {13, 22}}},
    {39, 40, {{11, 22}, {12, 20}, {13, 22}}},
    {41, 41, {{11, 22}, {12, 21}, {13, 21}}},
    {42, 43, {{11, 21}, {12, 22}, {13, 21}}},
    {44, 44, {{11, 21}, {12, 23}, {13, 20}}},
    {45, 46, {{11, 20}, {12, 24}, {13, 20}}},
    {47, 49, {{11, 19}, {12, 26}, {13, 19}}},
    {50, 52, {{11, 18}, {12, 28}, {13, 18}}},
    {53, 55, {{11, 17}, {12, 30}, {13, 17}}},
    {56, 56, {{11, 17}, {12, 31}, {13, 16}}},
    {57, 58, {{11, 16}, {12, 32}, {13, 16}}},
    {59, 59, {{11, 16}, {12, 33}, {13, 15}}},
    {60, 60, {{11, 15}, {12, 34}, {13, 15}}},
};
// clang-format on

struct ZONE_GRID {
    int8_t cells[HOTZONE_ROWS][HOTZONE_COLUMNS];
};
// Expands the runs into one zone per cell, painting each row from left to right. Row 0 has runs of
// 3, 14, 9, 12, 10, 12 and 4 columns, 64 in all, so zone 3 fills columns 26 to 37.
constexpr ZONE_GRID MakeGrid()
{
    ZONE_GRID g{};
    // Starting from -1 lets GridComplete find cells that no run painted. Zero would look like zone
    // 0.
    for (auto& row : g.cells)
        for (int8_t& c : row) c = -1;
    for (const ZONE_ROWS& r : kGridRows)
        for (int32_t row = r.first; row <= r.last; ++row) {
            int32_t column = 0;
            // The column carries on from one run to the next, and the bound keeps a run from
            // writing beyond the last column.
            for (const ZONE_RUN& run : r.runs)
                for (int32_t k = 0; k < run.columns && column < HOTZONE_COLUMNS; ++k) g.cells[row][column++] = run.zone;
        }
    return g;
}
constexpr ZONE_GRID kGrid = MakeGrid();

// Two checks work together: no cell may still be -1, and the described spans must add up to the
// number of rows. As each row is then painted at least once, an equal sum also means no row is
// described twice.
constexpr bool GridComplete()
{
    for (const auto& row : kGrid.cells)
        for (int8_t c : row)
            if (c < 0) return false;
    int32_t covered = 0;
    for (const ZONE_ROWS& r : kGridRows) covered += r.last - r.first + 1;
    return covered == HOTZONE_ROWS;
}
static_assert(GridComplete(), "every grid row covers 64 columns");

// Point kind of each zone: the corners, the wings and the top are three-point zones.
constexpr int8_t kPointKind[HOTZONE_COUNT] = {3, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 3, 3, 3};
// The zone across the line from each (three-point with two-point).
constexpr int8_t kPartner[HOTZONE_COUNT] = {1, 0, -1, -1, -1, 6, 5, -1, 11, 12, 13, 8, 9, 10};

// Thresholds of made / attempted: cold below, hot from.
constexpr float kColdTwo = 0.35f, kHotTwo = 0.5f, kColdThree = 0.3f, kHotThree = 0.4f;

// With the 0.5 added in HotZones_ZoneOfShot, x = 0 is the middle of the grid, and -762 and 762 are
// its two edges.
constexpr float kWidthScale = 0.000656168f;     // 1 / 1524 cm: the court's full width
constexpr float kLengthScale = 0.00069805107f;  // 1 / 1432.56 cm: half the court's length

constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kSideCue = u"Ambient: Menu Inc Item";
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr NAME_HASH kColourParameter = 0x9015351Fu;
// Distance between two lines of the player list, by which the highlight moves for each row.
constexpr float kRowStep = 17.0f;

// Shared by the input handlers and the layout callbacks. There is one record, so one chart can be
// shown at a time.
HOTZONES_SCREEN g_screen = {1, nullptr, 0, nullptr};

// Zones arrive from layout user words as well as from the grid, so they are checked before they
// index a table.
bool ValidZone(int32_t zone) { return zone >= 0 && zone < HOTZONE_COUNT; }

// The player's side bits are all clear for the home side.
bool IsHome(const PLAYER_RECORD* p) { return (p->word32 & GAME_PLAYER_SIDE_MASK) == 0; }

TEAM_RECORD* TeamOfSide(int32_t home) { return home ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// Releases the old text before overwriting the handle, so out must already hold a valid or empty
// handle.
void Plain(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
}

// Points come from the stat store's figures for this game, not from the charted shots.
int32_t PointsOf(const PLAYER_RECORD* player)
{
    return static_cast<int32_t>(StatStore_GetPlayerStat(player, STAT_PTS, SPLIT_GAME));
}

}  // namespace

int32_t HotZones_GridZone(int32_t column, int32_t row)
{
    if (column < 0 || column >= HOTZONE_COLUMNS || row < 0 || row >= HOTZONE_ROWS) return -1;
    return kGrid.cells[row][column];
}

// Gives 0 for an invalid zone, which matches neither two nor three points.
int32_t HotZones_PointKind(int32_t zone) { return ValidZone(zone) ? kPointKind[zone] : 0; }

// A result of -1 means either an invalid zone or one with no counterpart across the line: zones 2,
// 3, 4 and 7.
int32_t HotZones_Partner(int32_t zone) { return ValidZone(zone) ? kPartner[zone] : -1; }

// Maps a position to a cell, then lets the points decide on which side of the line the shot
// belongs. At x = 0, z = 700 the cell is column 31, row 30, which is zone 9. A two stays there,
// while a three moves to its partner, zone 12.
int32_t HotZones_ZoneOfShot(float x, float z, int32_t points)
{
    // Shot records come from saves and replays: a position that is not a number maps nowhere.
    if (!std::isfinite(x) || !std::isfinite(z)) return -1;
    // Clamping puts positions outside the court in the nearest edge cell instead of dropping them.
    const float u = Math_Clamp01(x * kWidthScale + 0.5f);
    // The length is flipped: z = 0 falls in row 60, and z = 1432.56 or more in row 0.
    const float v = Math_Clamp01(1.0f - z * kLengthScale);
    // The factors are the highest indices, 63 and 60, not the sizes, so a clamped value of exactly
    // 1 still lands inside the grid.
    const int32_t zone = HotZones_GridZone(static_cast<int32_t>(u * 63.0f), static_cast<int32_t>(v * 60.0f));
    if (zone < 0) return -1;
    // The cells only approximate the line, so the recorded points win over the cell. A zone
    // without a partner keeps the shot whatever it scored.
    if (kPointKind[zone] != points && kPartner[zone] >= 0) return kPartner[zone];
    return zone;
}

// Decides whether a shot belongs in the count for a side and, if player is not null, for that
// player alone.
int32_t HotZones_ShotCounts(const SHOT_CHART_RECORD* shot, int32_t home, const PLAYER_RECORD* player)
{
    if (shot == nullptr || shot->shooter == nullptr) return 0;
    // The chart leaves out what the game's shot chart leaves out: misses that never reached the rim.
    if (!shot->made && shot->rimFlag) return 0;
    // Written as a negated comparison so that a z that is not a number is rejected together with
    // negative ones.
    if (!(shot->position[2] >= 0.0f)) return 0;
    // The argument is reduced to true or false first, so any non-zero home value means the home
    // side.
    if (IsHome(shot->shooter) != (home != 0)) return 0;
    if (player != nullptr && shot->shooter != player) return 0;
    return 1;
}

// Expects a shot that HotZones_ShotCounts has accepted, since it does not check for null. A make
// is added only along with its attempt, so makes never exceed attempts in a zone.
void HotZones_AddShot(HOTZONE_COUNTS* counts, const SHOT_CHART_RECORD* shot)
{
    const int32_t zone = HotZones_ZoneOfShot(shot->position[0], shot->position[2], shot->points);
    if (zone < 0) return;
    ++counts->attempts[zone];
    if (shot->made) ++counts->made[zone];
}

void HotZones_Count(HOTZONE_COUNTS* out, int32_t home, const PLAYER_RECORD* player)
{
    *out = HOTZONE_COUNTS{};
    // Each call walks the whole event store, so callers that need several figures should share one
    // set of counts.
    for (EVENT_NODE* r = EventStore_GetOldest(); r != nullptr; r = r->newer) {
        if (r->type != EVENT_SHOT_CHART) continue;
        // The payload is read as a shot record only after the type check above, as other events
        // may carry something else there.
        const SHOT_CHART_RECORD* shot = static_cast<const SHOT_CHART_RECORD*>(r->payload[0]);
        if (HotZones_ShotCounts(shot, home, player)) HotZones_AddShot(out, shot);
    }
}

uint32_t HotZones_Colour(const HOTZONE_COUNTS* counts, int32_t zone)
{
    // A zone with attempts but no makes gets this colour too: 0 of 5 is not shown as cold.
    if (counts == nullptr || !ValidZone(zone) || counts->made[zone] <= 0 || counts->attempts[zone] <= 0)
        return HOTZONE_COLOUR_NO_MADE;
    const float share = static_cast<float>(counts->made[zone]) / static_cast<float>(counts->attempts[zone]);
    const bool three = kPointKind[zone] == 3;
    // The limits depend on the zone's kind. One make in three (0.33) is cold in a two-point zone
    // but normal in a three-point zone, and one in two is hot in both.
    if (share < (three ? kColdThree : kColdTwo)) return HOTZONE_COLOUR_COLD;
    if (share >= (three ? kHotThree : kHotTwo)) return HOTZONE_COLOUR_HOT;
    return HOTZONE_COLOUR_NORMAL;
}

// Returns 1 when a text was set. Mode 0 writes makes and attempts, mode 1 the percentage.
int32_t HotZones_ZoneText(TEXT_HANDLE* out, const HOTZONE_COUNTS* counts, int32_t zone, int32_t mode)
{
    // Cleared first, so a zone without attempts or an unknown mode leaves an empty text and not
    // the previous one.
    Plain(out, 0);
    if (counts == nullptr || !ValidZone(zone) || counts->attempts[zone] <= 0) return 0;
    int32_t made = counts->made[zone], attempts = counts->attempts[zone];
    if (mode == 0) {
        const TEXT_HANDLE format(DVDTEXT_ZONE_MADE);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&made), TextArg(&attempts)}};
        TextHandle_AssignFormatted(out, &format, args);
        return 1;
    }
    if (mode == 1) {
        // Integer division drops the fraction: 2 of 3 gives 66. The check above has already ruled
        // out 0 attempts.
        int32_t percent = made * 100 / attempts;
        const TEXT_HANDLE format(DVDTEXT_ZONE_PERCENT);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&percent)}};
        TextHandle_AssignFormatted(out, &format, args);
        return 1;
    }
    return 0;
}

// Adds up all zones for the overall line. The points are passed in because the tallies hold
// attempts and makes, not the points scored.
void HotZones_Summary(TEXT_HANDLE* out, const HOTZONE_COUNTS* counts, int32_t points)
{
    int32_t attempts = 0, made = 0;
    for (int32_t z = 0; z < HOTZONE_COUNT; ++z) {
        attempts += counts->attempts[z];
        made += counts->made[z];
    }
    // Nobody who took no shot shoots 0 of 0 by a division by zero.
    int32_t percent = attempts > 0 ? made * 100 / attempts : 0;
    const TEXT_HANDLE format(DVDTEXT_SUMMARY);
    TEXT_ARGLIST<4> args = {{0, 4}, {TextArg(&made), TextArg(&attempts), TextArg(&percent), TextArg(&points)}};
    TextHandle_AssignFormatted(out, &format, args);
}

// ---- The screen ----

const HOTZONES_SCREEN* HotZones_GetScreen() { return &g_screen; }

void HotZones_Reset() { g_screen = HOTZONES_SCREEN{1, nullptr, 0, nullptr}; }

// Walks the team's roster n steps from its first player and gives null if the list ends earlier.
PLAYER_RECORD* HotZones_GetRowPlayer(int32_t n)
{
    if (g_screen.team == nullptr || n < 0) return nullptr;
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(g_screen.team);
    for (int32_t i = 0; p != nullptr && i < n; ++i) p = RosterTeam_GetNextPlayer(g_screen.team, p);
    // One row of the list is the whole team, so player indices stop one short of
    // HOTZONE_TEAM_ROWS.
    return n < HOTZONE_TEAM_ROWS - 1 ? p : nullptr;
}

// A pinned player takes precedence over the list. Null stands for the whole side, which is the
// result for row 0 and also for a row beyond the end of the roster.
PLAYER_RECORD* HotZones_GetChosenPlayer()
{
    if (g_screen.fixedPlayer != nullptr) return g_screen.fixedPlayer;
    return g_screen.row > 0 ? HotZones_GetRowPlayer(g_screen.row - 1) : nullptr;
}

// Pins the chart to one player and takes side and team from him. HotZones_SetUp drops the pin, so
// this has to be called after it to have an effect.
void HotZones_SetPlayer(PLAYER_RECORD* player)
{
    g_screen.fixedPlayer = player;
    if (player == nullptr) {
        g_screen.team = nullptr;
        g_screen.home = 0;
        return;
    }
    g_screen.home = IsHome(player) ? 1 : 0;
    g_screen.team = TeamOfSide(g_screen.home);
}

void HotZones_SetUp(MENU_CONTROLLER* controller)
{
    // Without a controller the pad is -1, and the side lookup is still made with that value.
    const int32_t pad = controller != nullptr ? Menu_GetPad(controller) : -1;
    // Only side 1 opens on the home team; any other answer opens on the away team.
    g_screen.home = GameSettings_GetControllerSide(pad) == 1 ? 1 : 0;
    g_screen.team = TeamOfSide(g_screen.home);
    g_screen.row = 0;
    g_screen.fixedPlayer = nullptr;
}

void HotZones_MoveRow(int32_t step)
{
    const int32_t row = g_screen.row + step;
    // The list does not wrap: a step past either end changes nothing and plays no sound.
    if (row < 0 || row >= HOTZONE_TEAM_ROWS) return;
    g_screen.row = row;
    Menu_PlaySound(kMoveCue);
}

// The row is kept, so with row 3 selected the chart goes from one team's third player to the
// other's.
void HotZones_SwitchSide()
{
    g_screen.home = g_screen.home ? 0 : 1;
    g_screen.team = TeamOfSide(g_screen.home);
    Menu_PlaySound(kSideCue);
}

// ---- Named callbacks ----

namespace {

// A layout entry without user words reads as 0, which the callbacks take as row 0, zone 0 or mode
// 0.
uint32_t Word(const LAYOUT_USER& user, int32_t i) { return user.words != nullptr ? user.words[i] : 0u; }

// Counts for whatever is selected now, which is why moving the row or switching sides needs no
// update step.
void CurrentCounts(HOTZONE_COUNTS* counts) { HotZones_Count(counts, g_screen.home, HotZones_GetChosenPlayer()); }

void TeamName(TEXT_HANDLE* out)
{
    TextHandle_Release(out);
    *out = g_screen.team != nullptr ? RosterTeam_GetNameText1(g_screen.team) : TEXT_HANDLE();
}

void ChosenName(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player != nullptr) {
        PlayerName_FormatFull(out, player);
    } else {
        Plain(out, DVDTEXT_WHOLE_TEAM);
    }
}

// The whole team's points are the sum over the players the list can show, and rows without a
// player are skipped.
int32_t ShownPoints(const PLAYER_RECORD* chosen)
{
    if (chosen != nullptr) return PointsOf(chosen);
    int32_t sum = 0;
    for (int32_t n = 0; n < HOTZONE_TEAM_ROWS - 1; ++n)
        if (const PLAYER_RECORD* p = HotZones_GetRowPlayer(n)) sum += PointsOf(p);
    return sum;
}

void SetupPlayersSheetHighlightScene(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // Row 3 lowers y by 51 from the position the layout gives.
    if (c->offset != nullptr) c->offset->y -= kRowStep * static_cast<float>(g_screen.row);
}

// User word 0: the row.
void SetupPlayersSheetTextNode(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const int32_t row = static_cast<int32_t>(Word(c->user, 0));
    if (row == 0) {
        Plain(c->text, DVDTEXT_WHOLE_TEAM);
    } else if (const PLAYER_RECORD* p = HotZones_GetRowPlayer(row - 1)) {
        PlayerName_FormatFull(c->text, p);
    }
}

// User word 0: 1 the chosen player or the whole team, 2 the summary, 3 the team's name.
void SetupTextNode(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    PLAYER_RECORD* chosen = HotZones_GetChosenPlayer();
    switch (Word(c->user, 0)) {
    case 1: ChosenName(c->text, chosen); break;
    case 2: {
        // Counted only for the summary, so the two name fields do not cost a walk through the
        // event store.
        HOTZONE_COUNTS counts;
        CurrentCounts(&counts);
        HotZones_Summary(c->text, &counts, ShownPoints(chosen));
        break;
    }
    case 3: TeamName(c->text); break;
    default: break;
    }
}

// User word 0: 0 the side's logo texture, else the team's primary colour.
void SetupTeamLogoMaterial(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    if (Word(c->user, 0) == 0) {
        // The texture is looked up by side and not by team, so the logos must be loaded under
        // these two names.
        const NAME_HASH name = Hash_Wide(g_screen.home ? u"HOME" : u"AWAY");
        TEXTURE_RECORD* texture = static_cast<TEXTURE_RECORD*>(
            Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, kTextureType, nullptr, 0}));
        // If the texture is not found, the material keeps what it had.
        if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
        return;
    }
    if (g_screen.team == nullptr) return;
    const uint32_t argb = TeamColour_Primary(g_screen.team);
    // Unpacks alpha, red, green, blue into the order red, green, blue, alpha, each scaled to 0..1.
    // 0xFF804020 becomes about 0.50, 0.25, 0.13 and 1.
    const float four[4] = {static_cast<float>((argb >> 16) & 0xFFu) / 255.0f, static_cast<float>((argb >> 8) & 0xFFu) / 255.0f,
                           static_cast<float>(argb & 0xFFu) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
    Material_SetVector(m, kColourParameter, four);
}

// User words: the zone, then the mode.
void SetupHotZoneTextNode(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    HOTZONE_COUNTS counts;
    CurrentCounts(&counts);
    HotZones_ZoneText(c->text, &counts, static_cast<int32_t>(Word(c->user, 0)), static_cast<int32_t>(Word(c->user, 1)));
}

// User word 0: the zone.
void SetupHotZoneMaterial(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    HOTZONE_COUNTS counts;
    CurrentCounts(&counts);
    float four[4];
    // Zone colours go through the sRGB unpacking, unlike the team colour above, which is only
    // divided by 255.
    Color_UnpackSrgb(four, HotZones_Colour(&counts, static_cast<int32_t>(Word(c->user, 0))));
    Material_SetVector(m, kColourParameter, four);
}

struct NAMED {
    const char16_t* name;
    MENU_CALLBACK function;
};
// The layout finds these functions by their strings, so a name changed here must change in the
// layout too.
const NAMED kCallbacks[] = {
    {u"DVDMenu_HotZones_SetupPlayersSheetHighlightScene", SetupPlayersSheetHighlightScene},
    {u"DVDMenu_HotZones_SetupPlayersSheetTextNode", SetupPlayersSheetTextNode},
    {u"DVDMenu_HotZones_SetupTextNode", SetupTextNode},
    {u"DVDMenu_HotZones_SetupTeamLogoMaterial", SetupTeamLogoMaterial},
    {u"DVDMenu_HotZones_SetupHotZoneTextNode", SetupHotZoneTextNode},
    {u"DVDMenu_HotZones_SetupHotZoneMaterial", SetupHotZoneMaterial},
};

// ---- The menu record ----

constexpr NAME_HASH kSideElement = Hash_NarrowConst("hotzones_side");
// The index in this array is the row number that PointerOver selects, so the order must follow the
// list on screen.
constexpr NAME_HASH kRowElements[HOTZONE_TEAM_ROWS] = {
    Hash_NarrowConst("hotzones_row0"),  Hash_NarrowConst("hotzones_row1"),  Hash_NarrowConst("hotzones_row2"),
    Hash_NarrowConst("hotzones_row3"),  Hash_NarrowConst("hotzones_row4"),  Hash_NarrowConst("hotzones_row5"),
    Hash_NarrowConst("hotzones_row6"),  Hash_NarrowConst("hotzones_row7"),  Hash_NarrowConst("hotzones_row8"),
    Hash_NarrowConst("hotzones_row9"),  Hash_NarrowConst("hotzones_row10"), Hash_NarrowConst("hotzones_row11"),
    Hash_NarrowConst("hotzones_row12")};
const LAYOUT_NODE_REF kPointerNodes[3] = {{kRowElements[0], Hash_NarrowConst("ROW")},
                                          {kRowElements[1], Hash_NarrowConst("ROW")},
                                          {kSideElement, Hash_NarrowConst("SIDE")}};

// Names the element under the pointer. It gives 0 when nothing is hovered or a popup is open, so
// the page below a popup does not react.
NAME_HASH Hovered(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || menu->hovered.element == nullptr || menu->popup != nullptr) return 0;
    return static_cast<const LAYOUT_ELEMENT*>(menu->hovered.element)->name;
}

void SetUp(MENU_CONTROLLER* menu)
{
    HotZones_SetUp(menu);
    // The side and team are set even when the menu has no layout; only the marking of the pointer
    // nodes is skipped.
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kPointerNodes, 3);
}

void RowUp(MENU_CONTROLLER*) { HotZones_MoveRow(-1); }
void RowDown(MENU_CONTROLLER*) { HotZones_MoveRow(1); }
void Side(MENU_CONTROLLER*) { HotZones_SwitchSide(); }

void PointerOver(MENU_CONTROLLER* menu)
{
    const NAME_HASH element = Hovered(menu);
    for (int32_t r = 0; r < HOTZONE_TEAM_ROWS; ++r)
        if (element == kRowElements[r] && r != g_screen.row) {
            g_screen.row = r;
            Menu_PlaySound(kMoveCue);
        }
}

void Click(MENU_CONTROLLER* menu)
{
    // Sends the same event as a pad press instead of switching directly, so both inputs run
    // through the one action in kEvents.
    if (Hovered(menu) == kSideElement) Menu_SendEvent(menu, 0, MENU_EVENT_DECREASE);
}

const MENU_ACTION kReady[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(DVDMenu_Back), MenuAction_End()};
const MENU_ACTION kSide[] = {MenuAction_Call(Side), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(RowUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(RowDown), MenuAction_End()};
const MENU_ACTION kOver[] = {MenuAction_Call(PointerOver), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(Click), MenuAction_End()};
// Select closes the screen just as back does. Increase and decrease share an action because with
// two sides either direction is the same switch.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_READY, kReady},    {MENU_EVENT_BACK, kBack},         {MENU_EVENT_SELECT, kBack},
    {MENU_EVENT_INCREASE, kSide},  {MENU_EVENT_DECREASE, kSide},     {MENU_EVENT_UP, kUp},
    {MENU_EVENT_DOWN, kDown},      {MENU_EVENT_POINTER_OVER, kOver}, {MENU_EVENT_POINTER_CLICK, kClick},
    {0, nullptr},
};

}  // namespace

// Registers the callbacks by name and returns the sum of what the registrations report.
int32_t HotZones_Register()
{
    int32_t added = 0;
    for (const NAMED& n : kCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}

// Back is its own: the chart returns to the carousel entry it was opened from.
const MENU_DEFINITION DVDMenu_HotZones = Menu_StandardPage(u"DVDMenu_HotZones", kEvents, u"dvd_hot_zones", MENU_DEF_BACK | MENU_DEF_SELECT);
