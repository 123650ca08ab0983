// The league standings: split records (home, road, conference, division, the last ten games),
// streaks and games behind, computed from the schedule's played games each time a standings page
// is entered; the sorted conference and division lists the pages' rows read; the cell texts of
// their columns.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct TEAM_RECORD;

enum : int32_t {
    STANDINGS_TEAMS = 30,
    STANDINGS_CONFERENCES = 2,
    STANDINGS_CONFERENCE_TEAMS = 15,
    STANDINGS_DIVISIONS = 6,
    STANDINGS_DIVISION_TEAMS = 5,
    STANDINGS_LAST_GAMES = 10,
};

struct TEAM_STANDING {
    int32_t homeWins, homeLosses;
    int32_t roadWins, roadLosses;
    int32_t conferenceWins, conferenceLosses;
    int32_t divisionWins, divisionLosses;
    int32_t lastTenWins, lastTenLosses;
    int32_t streak;      // +n n straight wins up to the latest game, -n losses, 0 no game
    int32_t homeStreak;  // the same over home games only
    int32_t roadStreak;
    int32_t longestWinning;  // >= 0
    int32_t longestLosing;   // <= 0
    int32_t homeLastTenWins, homeLastTenLosses;
    int32_t roadLastTenWins, roadLastTenLosses;
    float gamesBehind;  // the list leader's standing value less the team's
};

// The standing of league index 0..29; null outside.
const TEAM_STANDING* Standings_GetStanding(int32_t leagueIndex);
const TEAM_STANDING* Standings_GetTeamStanding(const TEAM_RECORD* team);

// Clear every standing, fill the two conference lists (or the six division lists) in league order
// and sort them by wins less losses, ties by the better win ratio, with games behind the leader.
void Standings_SortConferences();
void Standings_SortDivisions();
// The split records and streaks from the played schedule entries, after a sort.
void Standings_Compute();

// The enter events of the division and comparison pages, and of the conference page: the lists
// sorted, then the standings computed.
void Standings_EnterDivision(MENU_CONTROLLER* menu);
void Standings_EnterConference(MENU_CONTROLLER* menu);

// Row providers: the n-th team of a sorted list; null outside the lists.
TEAM_RECORD* Standings_GetConferenceTeam(int32_t conference, int32_t row);
TEAM_RECORD* Standings_GetDivisionTeam(int32_t division, int32_t row);
// The n-th team of a division from the sorted lists, or straight from the league.
TEAM_RECORD* Standings_GetDivisionSlotTeam(int32_t division, int32_t row, int32_t sorted);

// Cell texts of a team's standing.
TEXT_HANDLE* StandingsCell_Home(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* StandingsCell_Road(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* StandingsCell_Conference(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* StandingsCell_Division(TEXT_HANDLE* out, const TEAM_RECORD* team);
// Variant 0 all games, 1 home games, 2 road games.
TEXT_HANDLE* StandingsCell_LastTen(TEXT_HANDLE* out, const TEAM_RECORD* team, int32_t variant);
// Variant 0 current, 1 home, 2 road, 3 longest winning, 4 longest losing.
TEXT_HANDLE* StandingsCell_Streak(TEXT_HANDLE* out, const TEAM_RECORD* team, int32_t variant);
TEXT_HANDLE* StandingsCell_GamesBehind(TEXT_HANDLE* out, const TEAM_RECORD* team);
TEXT_HANDLE* StandingsCell_DivisionName(TEXT_HANDLE* out, int32_t division);
TEXT_HANDLE* Standings_BannerTitle(TEXT_HANDLE* out);
