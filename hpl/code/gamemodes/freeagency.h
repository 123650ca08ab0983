// Free agency and the computer's own signings: the 22 days of the offseason's free agency (the
// computer teams' offers, waiting offers counting down, players choosing among their offers), the
// computer re-signing its expiring players and releasing the unsigned ones, rosters filled when too
// short, and the free agents left at the end offered to the teams with the most cap room.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct CONTRACT_OFFER;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    CALENDAR_EVENT_FREE_AGENCY_DAY = 20,
    FREE_AGENCY_DAYS = 22,
    FREE_AGENCY_LAST_DAY = -1,
    FREE_AGENT_LIST_CAPACITY = 1000,  // the pool's limit
    FREE_AGENCY_BIG_SIGNING = 8385000,  // a remaining free agent signs at once above this salary
};

// The pool sorted by evaluation rating, best first (or worst first); players leave when signed.
struct FREE_AGENT_ENTRY {
    PLAYER_RECORD* player;
    float rating;
};
struct FREE_AGENT_LIST {
    FREE_AGENT_ENTRY entries[FREE_AGENT_LIST_CAPACITY];
    int32_t count;
    int32_t worstFirst;
};
void FreeAgency_SortedPool(FREE_AGENT_LIST* out, int32_t worstFirst);

// One day of free agency (calendar id 20; the parameter counts the days, -1 the last one).
int32_t FreeAgency_ProcessDay(PACKED_DATE date, int32_t day, void* menu);
// The computer teams' offers with the probabilities of each stage: d the best free agent for a
// roster with room, b positions without a player, c positions short of two, e a better player.
void FreeAgency_RunComputerTeams(MENU_CONTROLLER* menu, int32_t signNow, float b, float c, float d, float e, int32_t computer);
// An offer for the best (or, in a worst-first list, the lowest) free agent of the position (5 any)
// rated at least `minimum`: 1 when a player signed or an offer was submitted.
int32_t FreeAgency_OfferBestAvailable(int32_t computer, FREE_AGENT_LIST* list, TEAM_RECORD* team, int32_t position,
                                      float minimum, MENU_CONTROLLER* menu, int32_t signNow);
// The end of the re-signing period: the computer re-signs, then every player without a contract
// goes to the pool.
void FreeAgency_ReleaseUnsigned(int32_t computer);
// A user team's roster filled to 12 with the lowest-rated free agents, the fewest positions first.
void FreeAgency_FillRoster(TEAM_RECORD* team);
// Every computer team gets a player at each position and 12 healthy players under contract.
void FreeAgency_FillComputerRosters(MENU_CONTROLLER* menu);
// The free agents left go to the computer team with the most cap room; big offers sign at once.
void FreeAgency_OfferRemaining(MENU_CONTROLLER* menu);
// The computer team with room on its roster and the most cap room (null when none has room).
TEAM_RECORD* FreeAgency_TeamWithMostRoom();

// The computer's re-signing of a team's expiring players.
void Contract_ResignForTeam(TEAM_RECORD* team);
// The expiring player the team wants most, with his filled offer; null when none is left.
CONTRACT_OFFER* Contract_BestResignCandidate(TEAM_RECORD* team);
// What the player adds to the team's minutes-weighted average of the measure.
float Team_GetFitGain(const TEAM_RECORD* team, const PLAYER_RECORD* player, float (*measure)(const PLAYER_RECORD*));
