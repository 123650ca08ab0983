// What the roster, the kit and the court ask of a season in play: a player's injury record, the
// season's date and length, the playoffs' game and groups, the league's line-up and morale rules
// that the court's line-up follows, and the court's line-up rules that a roster change runs. The
// league's injury, season, playoff, line-up and morale modules and the court's line-up fill the
// slots at start-up; an empty slot answers the neutral value (healthy and available, date 0, no
// playoff game, group 0, no team, no minutes) and does nothing, so the roster builds, runs and
// tests without them.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

struct SEASON_QUERIES {
    // Injuries.
    int32_t (*injuryType)(const PLAYER_RECORD* player);
    int32_t (*injuryDays)(const PLAYER_RECORD* player);
    void (*setInjury)(PLAYER_RECORD* player, int32_t type, int32_t days, int32_t announce);
    void (*setLastInjury)(PLAYER_RECORD* player, int32_t type, int32_t days);
    int32_t (*isPlayerAvailable)(const PLAYER_RECORD* player);
    int32_t (*injuryDailyEvent)(PACKED_DATE date, int32_t parameter, void* menu);
    // The season and its playoffs.
    PACKED_DATE (*currentDate)();
    int32_t (*gameCount)();
    int32_t (*isFinalsGame)();
    int32_t (*isEarlyRoundGame)();
    int32_t (*wouldClinchSeries)(const TEAM_RECORD* team);
    int32_t (*teamGroupClass)(const TEAM_RECORD* team);
    int32_t (*countTeamsInGroup)(int32_t group);
    TEAM_RECORD* (*nthTeamInGroup)(int32_t group, int32_t n);
    // A franchise's side of the bracket: the seeds it stored, and what a decided series brings.
    void (*copyStoredSeeds)();
    void (*franchiseSeriesDecided)(int32_t round, int32_t index, int16_t winner, int16_t loser, PACKED_DATE date);
    // The league modes' resources and a played game's result.
    int32_t (*loadModeResources)();
    void (*loadDeskResources)(int32_t wait);
    void (*unloadDeskResources)();
    void (*markDirtyAfterGame)();
    void (*commitPlayedGame)();
    // The league's line-up and morale rules.
    int32_t (*autoArrangeLineup)(TEAM_RECORD* team, int32_t ratingOrder);
    int32_t (*starterStatus)(const PLAYER_RECORD* player);
    int32_t (*expectedMinutes)(const PLAYER_RECORD* player);
    // The court's line-up.
    int32_t (*lineupReset)(TEAM_RECORD* team, int32_t full);
    int32_t (*lineupDistributeMinutes)(TEAM_RECORD* team, int32_t fill, int32_t clear);
    void (*lineupRemovePlayer)(TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t withStarters);
    int32_t (*lineupFillGroups)(TEAM_RECORD* team, int32_t clear);
};

SEASON_QUERIES* SeasonQuery_Get();  // the live record the league and the court write into

int32_t SeasonQuery_InjuryType(const PLAYER_RECORD* player);  // 0 healthy
int32_t SeasonQuery_InjuryDays(const PLAYER_RECORD* player);
void SeasonQuery_SetInjury(PLAYER_RECORD* player, int32_t type, int32_t days, int32_t announce);
void SeasonQuery_SetLastInjury(PLAYER_RECORD* player, int32_t type, int32_t days);
int32_t SeasonQuery_IsPlayerAvailable(const PLAYER_RECORD* player);  // any player while empty
int32_t SeasonQuery_InjuryDailyEvent(PACKED_DATE date, int32_t parameter, void* menu);  // 1 while empty
PACKED_DATE SeasonQuery_CurrentDate();
int32_t SeasonQuery_GameCount();
int32_t SeasonQuery_IsFinalsGame();
int32_t SeasonQuery_IsEarlyRoundGame();
int32_t SeasonQuery_WouldClinchSeries(const TEAM_RECORD* team);
int32_t SeasonQuery_TeamGroupClass(const TEAM_RECORD* team);
int32_t SeasonQuery_CountTeamsInGroup(int32_t group);
TEAM_RECORD* SeasonQuery_NthTeamInGroup(int32_t group, int32_t n);
void SeasonQuery_CopyStoredSeeds();
void SeasonQuery_FranchiseSeriesDecided(int32_t round, int32_t index, int16_t winner, int16_t loser, PACKED_DATE date);
int32_t SeasonQuery_LoadModeResources();  // 0 while empty
void SeasonQuery_LoadDeskResources(int32_t wait);
void SeasonQuery_UnloadDeskResources();
void SeasonQuery_MarkDirtyAfterGame();
void SeasonQuery_CommitPlayedGame();
int32_t SeasonQuery_AutoArrangeLineup(TEAM_RECORD* team, int32_t ratingOrder);
int32_t SeasonQuery_StarterStatus(const PLAYER_RECORD* player);
int32_t SeasonQuery_ExpectedMinutes(const PLAYER_RECORD* player);
int32_t SeasonQuery_LineupReset(TEAM_RECORD* team, int32_t full);
int32_t SeasonQuery_LineupDistributeMinutes(TEAM_RECORD* team, int32_t fill, int32_t clear);
void SeasonQuery_LineupRemovePlayer(TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t withStarters);
int32_t SeasonQuery_LineupFillGroups(TEAM_RECORD* team, int32_t clear);
