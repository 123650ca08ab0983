// Playoffs mode: 16 chosen teams, two conferences of eight, seeded into the bracket as chosen and
// played through by the day loop; the user-team cursor the playoffs screens step through.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct SCHEDULE_GAME;
struct TEAM_RECORD;

enum : int32_t { PLAYOFFS_TEAMS = 16, TEAM_GROUP_ALL_STARS = 7 };
// The two all-star teams' team kinds.
enum : uint32_t { TEAM_KIND_ALL_STARS_A = 5, TEAM_KIND_ALL_STARS_B = 6 };

// One chosen team: its record, whether a user plays it and its group value.
struct PLAYOFFS_SELECTION {
    TEAM_RECORD* team;
    int32_t user;
    int32_t group;
};

// Starts playoffs mode with the 16 teams in seed order (slots 0-7 one conference, 8-15 the
// other); a slot without a team leaves its first-round series unplayed.
void Playoffs_SetupMode(const PLAYOFFS_SELECTION* selection);
// The first round from the seed slots, 1 v 8, 4 v 5, 3 v 6, 2 v 7 in each conference, from the
// day after the current date; the phase becomes the playoffs.
void Playoffs_SeedBracket();
// Seed slot i takes stored playoff team i.
void Playoffs_CopyStoredSeeds();
// A franchise's decided series (round, index): titles, job security, news and goals.
void Playoffs_OnFranchiseSeriesDecided(int32_t round, int32_t index, int16_t winner, int16_t loser, PACKED_DATE date);

// A team's group class: 1 for groups 0-2 (one conference), 2 for the all-star group, else 0.
int32_t GameMode_GetTeamGroupClass(const TEAM_RECORD* team);
int32_t GameMode_CountTeamsInGroup(int32_t group);
TEAM_RECORD* GameMode_GetNthTeamInGroup(int32_t group, int32_t n);
TEAM_RECORD* GameMode_GetNthTeamInGroupClass(int32_t groupClass, int32_t n);
// (wins - losses) / 2.
float Playoffs_GetStandingValue(const TEAM_RECORD* team);
// Eight seeds of one conference from the standings: the three division winners first, the rest
// by record, then the top four again by record.
void Playoffs_SeedConference(int32_t groupClass);
// Both conferences (class 0 into slots 0-7, class 1 into 8-15), kept as the stored playoff teams.
void Playoffs_SeedFromStandings();
// The end of a franchise regular season: the seeds, the bracket, the season records cleared.
void Season_EndRegularSeason();

void Playoffs_NextUserTeam();
void Playoffs_PrevUserTeam();
TEAM_RECORD* Playoffs_GetCursorUserTeam();
int32_t Playoffs_GetUserTeamCount();

// The all-star game: one team of each all-star kind (5 and 6); 0 for null.
int32_t ScheduleGame_IsAllStarGame(const SCHEDULE_GAME* entry);
// Whether the game being played is the regular season's all-star game.
int32_t Season_IsAllStarGameNow();
// Whether the game to play is a playoff game of the finals (round 3) or of an earlier round: in the
// league's playoffs, a season game and not the online league, by the round of the next unplayed date.
int32_t Playoffs_IsFinalsGame();
int32_t Playoffs_IsEarlyRoundGame();
// Whether the team plays in the playoffs: a first-round series, or the online league's playoff games.
int32_t Playoffs_IsTeamQualified(const TEAM_RECORD* team);
// Whether the team wins its series if the game being played ends with the present score: its wins
// in the latest round it stands in, plus one when it leads on points (a tie counts for the away
// team), reach the wins that round needs. 0 outside the playoffs.
int32_t Playoffs_WouldClinchSeries(const TEAM_RECORD* team);

// Fills the roster's season slots with the playoffs' game and group questions.
void Playoffs_InstallSeasonQueries();
