// The post-game shot chart: the half court in 14 zones, each coloured by the shooting percentage
// there and labelled with made and attempted shots, for one team or one of its players, with a
// summary line. The layout's nodes are filled by six named callbacks registered at start-up.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct SHOT_CHART_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    HOTZONE_COUNT = 14,
    HOTZONE_COLUMNS = 64,
    HOTZONE_ROWS = 61,
    HOTZONE_TEAM_ROWS = 13,  // row 0 the whole team, 1 to 12 its players in roster order
};

enum : uint32_t {
    HOTZONE_COLOUR_NO_MADE = 0xE6978343u,
    HOTZONE_COLOUR_NORMAL = 0xE6696969u,
    HOTZONE_COLOUR_COLD = 0xE600004Du,
    HOTZONE_COLOUR_HOT = 0xE64D0000u,
};

// The zone of a grid cell (-1 outside the grid), its point kind (2 or 3) and the zone across the
// three-point line from it (-1 for the zones that border none).
int32_t HotZones_GridZone(int32_t column, int32_t row);
int32_t HotZones_PointKind(int32_t zone);
int32_t HotZones_Partner(int32_t zone);
// The zone a shot from (x, z) in centimetres of the given point kind counts in: a shot whose cell
// lies on the other side of the line moves to the partner zone. -1 for a position that is not finite.
int32_t HotZones_ZoneOfShot(float x, float z, int32_t points);

struct HOTZONE_COUNTS {
    int32_t attempts[HOTZONE_COUNT];
    int32_t made[HOTZONE_COUNT];
};

// Whether a shot record counts for the chart of a side (1 home, 0 away) and, when not null, one player.
int32_t HotZones_ShotCounts(const SHOT_CHART_RECORD* shot, int32_t home, const PLAYER_RECORD* player);
void HotZones_AddShot(HOTZONE_COUNTS* counts, const SHOT_CHART_RECORD* shot);
// Counts over the game's shot records.
void HotZones_Count(HOTZONE_COUNTS* out, int32_t home, const PLAYER_RECORD* player);
uint32_t HotZones_Colour(const HOTZONE_COUNTS* counts, int32_t zone);
// Mode 0 made and attempted, mode 1 the percentage; a zone without attempts, or another mode,
// leaves the text empty. Returns 1 when it wrote a text.
int32_t HotZones_ZoneText(TEXT_HANDLE* out, const HOTZONE_COUNTS* counts, int32_t zone, int32_t mode);
// Attempts, makes and the percentage over the zones (0 without attempts), and the points.
void HotZones_Summary(TEXT_HANDLE* out, const HOTZONE_COUNTS* counts, int32_t points);

// ---- The screen ----
extern const MENU_DEFINITION DVDMenu_HotZones;

struct HOTZONES_SCREEN {
    int32_t home;  // the side shown: 1 home, 0 away
    TEAM_RECORD* team;
    int32_t row;
    PLAYER_RECORD* fixedPlayer;
};
const HOTZONES_SCREEN* HotZones_GetScreen();
void HotZones_Reset();
// The player whose chart is shown (the fixed one, else the selected row's; null: the whole team).
PLAYER_RECORD* HotZones_GetChosenPlayer();
// The n-th player (0-based) of the shown team in roster order, null past its end.
PLAYER_RECORD* HotZones_GetRowPlayer(int32_t n);
// Shows one player whatever the row; the side follows his own. Null clears the team and the side.
void HotZones_SetPlayer(PLAYER_RECORD* player);
void HotZones_SetUp(MENU_CONTROLLER* controller);
void HotZones_MoveRow(int32_t step);
void HotZones_SwitchSide();

// Registers the six named callbacks of the chart's layout; the count newly added.
int32_t HotZones_Register();
