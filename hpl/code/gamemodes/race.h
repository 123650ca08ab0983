// The playoff race: each team's marks for a playoff place, its division title and the league's
// best record (the states of franchise goals 0, 1 and 2), recomputed every regular-season day,
// with a news item the first time a team clinches a playoff place or the best record.
#pragma once

#include <cstdint>

struct TEAM_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    RACE_GOAL_PLAYOFFS = 0,
    RACE_GOAL_DIVISION = 1,
    RACE_GOAL_BEST_RECORD = 2,
    RACE_CONFERENCE_TEAMS = 15,
    RACE_DIVISION_TEAMS = 5,
    RACE_PLAYOFF_PLACES = 8,
};

// 1 when team a can still finish with more wins than team b (their wins plus games remaining),
// -1 when fewer, 0 when level.
int32_t Race_CompareMaxWins(const TEAM_RECORD* a, const TEAM_RECORD* b);
// Division and playoff-place marks of one conference class; returns its leader by wins (the
// first in league order of equal wins), or null when the class has no team. The playoff places
// are marked only when the class has more teams than places.
TEAM_RECORD* Race_UpdateConference(MENU_CONTROLLER* menu, int32_t conferenceClass);
// The best-record marks of every team against the better of the two conference leaders.
void Race_UpdateBestRecord(MENU_CONTROLLER* menu);
// The day's pass over both conference classes and the best record.
void Race_UpdateAll(MENU_CONTROLLER* menu);
