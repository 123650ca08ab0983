// The team statistics screens' own values: the playoff watch (each conference's teams by games
// behind with the seeds they would get now) and a team's expected wins from its points.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct TEAM_RECORD;

enum : int32_t {
    PLAYOFF_WATCH_CONFERENCES = 2,  // 0: divisions 3-5, 1: divisions 0-2
    PLAYOFF_WATCH_TEAMS = 15,
    PLAYOFF_WATCH_SEEDS = 8,
};

struct PLAYOFF_WATCH_ENTRY {
    TEAM_RECORD* team;
    float gamesBehind;
    int32_t seed;  // 1..8, 0 outside the seeding
};

// The layout-ready builder of the playoff watch screens.
void TeamStats_BuildPlayoffWatch(MENU_CONTROLLER* menu);
// The n-th row of a conference's watch; null past its teams.
const PLAYOFF_WATCH_ENTRY* TeamStats_GetPlayoffWatchEntry(int32_t conference, int32_t row);
int32_t TeamStats_GetPlayoffWatchCount(int32_t conference);

// G x PF^E / (PF^E + PA^E) with E = log10(PF / PA) over the split's points for and against and
// games; 0 without points either way.
float TeamStats_GetExpectedWins(const TEAM_RECORD* team, int32_t split);
