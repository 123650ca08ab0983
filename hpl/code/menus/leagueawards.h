// The online league's season awards: four individual awards and seven selection teams worked
// out on the screen from the league's players and their season scores, shown category by category.
#pragma once

#include <cstdint>

struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    SEASON_AWARD_CATEGORIES = 11,
    SEASON_AWARD_POSITIONS = 5,
    SEASON_AWARD_LEAGUE_ROWS = 3,
    SEASON_AWARD_SELECTION_ROWS = 2,
    SEASON_AWARD_INDIVIDUAL = 4,
    SEASON_AWARD_TEAM_ROWS = 7,  // all-league 3, all-defensive 2, all-rookie 2
};

// Individual awards in category order: MVP, defensive player, rookie of the year, most improved.
enum : int32_t { SEASON_AWARD_MVP = 0, SEASON_AWARD_DEFENSIVE = 1, SEASON_AWARD_ROOKIE = 2, SEASON_AWARD_IMPROVED = 3 };

struct SEASON_AWARD_TABLE {
    PLAYER_RECORD* individual[SEASON_AWARD_INDIVIDUAL];
    PLAYER_RECORD* allLeague[SEASON_AWARD_LEAGUE_ROWS][SEASON_AWARD_POSITIONS];
    PLAYER_RECORD* allDefensive[SEASON_AWARD_SELECTION_ROWS][SEASON_AWARD_POSITIONS];
    PLAYER_RECORD* allRookie[SEASON_AWARD_SELECTION_ROWS][SEASON_AWARD_POSITIONS];
    int32_t individualShown[SEASON_AWARD_INDIVIDUAL];
    int32_t rowShown[SEASON_AWARD_TEAM_ROWS];  // categories 4 to 10
    int32_t category;
    int32_t selectedRow;
    PLAYER_RECORD* selectedPlayer;
    TEAM_RECORD* selectedTeam;
};

// One player as the awards rank him: his season score, last season's, his defence score and his
// years in the league (1: a rookie).
struct SEASON_AWARD_INPUT {
    PLAYER_RECORD* player;
    int32_t season;
    int32_t lastSeason;
    int32_t defence;
    int32_t years;
};

// Category names, in category order.
extern const uint32_t SEASON_AWARD_CATEGORY_TEXTS[SEASON_AWARD_CATEGORIES];

SEASON_AWARD_TABLE* SeasonAwardTable_Get();
void SeasonAwardTable_Clear();
// The awards from the players (entries without a player are skipped); the category is kept.
void SeasonAwardTable_Compute(const SEASON_AWARD_INPUT* players, int32_t count);
// A player's input from his season lines.
SEASON_AWARD_INPUT SeasonAwardTable_Input(PLAYER_RECORD* player);
// Rows of a category: 1 or 5 when its award or team is complete, else 0 (and 0 outside 0..10).
int32_t SeasonAwardTable_RowCount(int32_t category);
PLAYER_RECORD* SeasonAwardTable_GetRow(int32_t category, int32_t row);
// Previous (-1) or next (1) category, round 0..10, the selection on its first row.
void SeasonAwardTable_StepCategory(int32_t step);
void SeasonAwardTable_SelectRow(int32_t row);
// The players of the league mode's teams, in team order: the list the screen works on.
int32_t SeasonAwardTable_GatherLeaguePlayers(PLAYER_RECORD** out, TEAM_RECORD** teams, int32_t capacity);

extern const MENU_DEFINITION League_SeasonAwardMenu;
