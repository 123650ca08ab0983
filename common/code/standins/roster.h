// Stand-ins of the roster's team ratings: the first, second and overall rating of a team, 0 to 1
// (the answers "Team_GetRating1" to "Team_GetRating3" as float bits; 0.5 unless set).
#pragma once

struct TEAM_RECORD;

float Team_GetRating1(const TEAM_RECORD* team);
float Team_GetRating2(const TEAM_RECORD* team);
float Team_GetRating3(const TEAM_RECORD* team);

struct PLAYER_RECORD;
// A player's composite rating for his position (0 unless set: float bits).
float RosterPlayer_GetPositionComposite(const PLAYER_RECORD* player);
