// Game result settlement: a league game's result reaches the league. A played game is committed
// from the game's statistics blocks (the box-score history, the players' season lines and
// injuries, the teams' season totals, the period scores); every result, played or simulated, then
// goes through one result step (the standings, the situational counters, the franchise's result
// steps and the playoff series). The all-star game borrows the players of two special teams,
// whose rosters are prepared here and whose players get their rotation minutes back after it.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct SCHEDULE_GAME;
struct TEAM_RECORD;

enum : int32_t {
    // A team record's season counters (16-bit) ...
    TEAM_SEASON_WINS = 0,
    TEAM_SEASON_LOSSES = 1,
    TEAM_SEASON_POINTS = 2,
    TEAM_SEASON_ALLOWED = 3,
    TEAM_SEASON_FAST_BREAK_POINTS = 4,
    TEAM_SEASON_FIELD_GOALS_MADE = 5,
    TEAM_SEASON_FIELD_GOALS_ATTEMPTED = 6,
    TEAM_SEASON_THREES_MADE = 7,
    TEAM_SEASON_THREES_ATTEMPTED = 8,
    TEAM_SEASON_FREE_THROWS_MADE = 9,
    TEAM_SEASON_FREE_THROWS_ATTEMPTED = 10,
    TEAM_SEASON_OFFENSIVE_REBOUNDS = 11,
    TEAM_SEASON_DEFENSIVE_REBOUNDS = 12,
    TEAM_SEASON_STEALS = 13,
    TEAM_SEASON_TURNOVERS = 14,
    TEAM_SEASON_BLOCKS = 15,
    TEAM_SEASON_ASSISTS = 16,
    TEAM_SEASON_FOULS = 17,
    TEAM_SEASON_MINUTES = 18,
    // ... and its situational byte counters.
    TEAM_BYTE_WINS_VS_WINNING = 0,
    TEAM_BYTE_LOSSES_VS_WINNING = 1,
    TEAM_BYTE_LED_AT_HALF = 2,
    TEAM_BYTE_TRAILED_AT_HALF = 3,
    TEAM_BYTE_LED_AFTER_THREE = 4,
    TEAM_BYTE_TRAILED_AFTER_THREE = 5,
    TEAM_BYTE_SHOOTING_WON = 6,
    TEAM_BYTE_SHOOTING_LOST = 7,
    TEAM_BYTE_REBOUNDS_WON = 8,
    TEAM_BYTE_REBOUNDS_LOST = 9,
    TEAM_BYTE_TURNOVERS_WON = 10,
    TEAM_BYTE_TURNOVERS_LOST = 11,
    TEAM_DIVISION_ALL_STARS = 7,  // the division byte of the two all-star teams
    ALL_STAR_PLAYERS = 12,
};

// Settles the current schedule entry from the game just played (nothing when it is final).
void Season_CommitPlayedGame();
// One side of a played game: its players, then (not for an all-star team) its season totals.
void Season_CommitTeamGame(TEAM_RECORD* league, TEAM_RECORD* game, int32_t side);
// One player of a played game; `lineupChanged` gains 1 when an injury changed his team's line-up.
void Season_CommitPlayerGame(PLAYER_RECORD* copy, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t* lineupChanged);
// A franchise player's game offered to the records book (the ten game values in the book's
// order), then outside the playoffs his season and career totals, which already count the game.
void Season_CheckRecords(const PLAYER_RECORD* player, const TEAM_RECORD* team, const float* game, int32_t playoffs);
// The result step of every league game: the entry's flags, the standings and counters, the
// franchise's steps and the series of a playoff game.
int32_t Season_RecordResult(SCHEDULE_GAME* entry, int32_t homePoints, int32_t awayPoints, int32_t overtime);
// The shooting, rebounding and turnover counters of one side, by the two sides' totals.
void Season_RaiseStatCounters(TEAM_RECORD* team, int32_t won, int32_t made, int32_t attempted, int32_t opponentMade,
                              int32_t opponentAttempted, int32_t rebounds, int32_t opponentRebounds, int32_t turnovers,
                              int32_t opponentTurnovers);

// Prepares an all-star team (conference 0 or 1): with `stored` set, its selected players as the
// game is settled (injured ones replaced, 12 players, the line-up rebuilt, each player's rotation
// minutes kept); else the conference's selection is made into its roster slots.
void AllStar_SetupTeam(TEAM_RECORD* team, int32_t conference, int32_t stored);
void AllStar_RestoreMinutes(TEAM_RECORD* a, TEAM_RECORD* b);
// Clears the kept all-star minutes (program start and tests).
void AllStar_Reset();
