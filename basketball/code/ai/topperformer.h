// The performance score of a player (points, rebounds, assists, steals and blocks with bonuses for
// efficient shooting, and a multiplier for the side that leads) and the top performers built on it.
#pragma once

struct PLAYER_RECORD;

float Stats_GetPerformanceScore(const PLAYER_RECORD* player);
// The score of a player with a game record, else the lowest float: he never wins a question.
float Player_GetPerformanceScoreOrMin(const PLAYER_RECORD* player);
PLAYER_RECORD* Stats_GetHomeTopPerformer();
PLAYER_RECORD* Stats_GetAwayTopPerformer();
PLAYER_RECORD* Stats_GetTopPerformer();
// The other side's on-court player in the top performer's position, or null.
PLAYER_RECORD* Stats_GetHomeTopPerformerOpponent();
PLAYER_RECORD* Stats_GetAwayTopPerformerOpponent();
