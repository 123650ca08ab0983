// The score bug's, the teams' and the players' named callbacks: clocks, period, fouls and the
// penalty, team names, records and statistics, player names, numbers, positions and statistics,
// logos, colours and portraits, for the two teams of the game and for the team or player an
// overlay carries in its parameters. Layouts reach them by name; every call reads the game as it
// is now. Arguments: args[0] a side (0 home) or a key index, args[1] a player slot or a statistic.
// A side, slot or index past its table reads nothing and leaves the text as it was.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct GAME_PLAYER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : uint32_t {
    SCOREBUG_TEXT_BLANK = 0x8400D1DFu,
    SCOREBUG_TEXT_NUMBER = 0xF117E46Au,
    SCOREBUG_TEXT_CLOCK = 0x8FD6C4AFu,         // minutes, seconds
    SCOREBUG_TEXT_CLOCK_TENTHS = 0xEB67F9F0u,  // seconds, tenths
    SCOREBUG_TEXT_SHOT_CLOCK = 0xFAB6208Fu,
    SCOREBUG_TEXT_PERCENT = 0x4A6C0841u,
    SCOREBUG_TEXT_FOULS_LABEL = 0x3F1C51A7u,  // the word before each side's fouls on the bug
    TEAM_TEXT_NAME = 0x9B4ADC74u,
    TEAM_TEXT_SHORT_NAME = 0x3B10CCC9u,
    TEAM_TEXT_CITY = 0x43EA16CCu,
    PLAYER_STAT_DEFAULT = 29,  // points: the statistic of a player-stat binding that names none
};

// A clock text and its two numbers: minutes and seconds from a minute up, else seconds and tenths
// rounded up to the next tenth.
uint32_t ScoreBug_ClockText(float seconds, int32_t* first, int32_t* second);
// The period's text (0: nothing is shown) and the number a numbered overtime shows.
uint32_t ScoreBug_PeriodText(int32_t period, int32_t betweenPeriods, int32_t gameOver, float clock, int32_t* number);
uint32_t ScoreBug_EndOfPeriodText(int32_t period, int32_t gameOver, float clock, int32_t* number);
// The period's foul limit (5 in periods 1 to 4, 4 in overtime, 0 before the game).
int32_t TeamFouls_Limit(int32_t period);
int32_t TeamFouls_IsInPenalty(int32_t period, int32_t fouls, int32_t lateFouls);
int32_t TeamFouls_ToGive(int32_t period, int32_t fouls, int32_t lateFouls, float clock);
// The game's home (side 0) or away team, and the player in a slot of a team (null past the slots).
TEAM_RECORD* OverlayTeam_OfSide(uint32_t side);
PLAYER_RECORD* OverlayTeam_Player(const TEAM_RECORD* team, uint32_t slot);
// The team a player plays for in the game: the away team when his side bits are set.
TEAM_RECORD* OverlayTeam_OfPlayer(const PLAYER_RECORD* player);
// The player an overlay of the layout carries under player key index `index` (null without one).
PLAYER_RECORD* OverlayTeam_AttachedPlayer(NAME_HASH layout, uint32_t index);
// A material shows the team's logo (hidden without one).
struct MATERIAL;
void OverlayTeam_SetLogo(MATERIAL* material, const TEAM_RECORD* team);
// Wins and losses to show for a game team; 0 when no record is shown.
int32_t OverlayTeam_Record(const TEAM_RECORD* team, int32_t* wins, int32_t* losses);
// Registers every callback of this file by name (the score bug's static construction does, so
// they are in the registry before the main routine runs); the number newly added.
int32_t TeamCallbacks_Register();
