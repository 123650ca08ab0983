// Broadcast interests: candidate statistics the broadcast may show between plays, each of one of
// 73 stat-overlay types about given players and teams, with a weight that decays over time. The
// director asks for the best one matching its filters; that becomes the chosen interest, which the
// director's subject ids read and the stat overlay shows.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    STAT_OVERLAY_TYPES = 73,
    INTEREST_GROUPS = 4,
    INTEREST_SLOTS = 16,
    INTEREST_GROUP_INVALID = 0,
    INTEREST_GROUP_REALTIME = 1,
    INTEREST_GROUP_HIGHLIGHT = 2,
    INTEREST_GROUP_MONTAGE = 3,
};

struct INTEREST {
    int32_t active;
    int32_t type;
    TEAM_RECORD* team;
    TEAM_RECORD* opponent;
    PLAYER_RECORD* player;
    PLAYER_RECORD* secondPlayer;
    float weight;
    float elapsed;
    float firstRate;   // weight per second before the switch time
    float secondRate;  // and after it
    float switchTime;
    float endTime;  // no decay past it
    float floor;    // the weight never decays below it
};

// The type's name ("NONE", "FRONT_COURT_POINTS", ...) and group; null and 0 outside 0 to 72.
const char* Interest_GetTypeName(int32_t type);
const char* Interest_GetGroupName(int32_t group);
int32_t Interest_GetTypeGroup(int32_t type);

// Every record inactive, the chosen interest and the block flags cleared; with types, the used
// and present flags too.
void Interest_Clear(int32_t types);
void Interest_ClearChosen();

void Interest_Register(int32_t type, PLAYER_RECORD* player, float weight, PLAYER_RECORD* secondPlayer,
                       TEAM_RECORD* team, float firstRate, float secondRate, float switchTime, float endTime,
                       float floor);
void Interest_Remove(int32_t type, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team);
void Interest_Raise(int32_t type, PLAYER_RECORD* player, float amount, PLAYER_RECORD* secondPlayer,
                    TEAM_RECORD* team, float firstRate, float secondRate, float switchTime, float endTime);
void Interest_Lower(int32_t type, PLAYER_RECORD* player, float amount, PLAYER_RECORD* secondPlayer,
                    TEAM_RECORD* team, float firstRate, float secondRate, float switchTime, float endTime);
void Interest_Decay(float dt);

void Interest_Choose(int32_t type, PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
                     TEAM_RECORD* otherTeam);
// The qualifying interest of the highest weight becomes the chosen one; 1 when one was found.
// Every block flag is cleared afterwards either way.
int32_t Interest_ChooseBest(PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer, TEAM_RECORD* team,
                            TEAM_RECORD* otherTeam);
int32_t Interest_ChooseBestForPlayers(PLAYER_RECORD* player, PLAYER_RECORD* secondPlayer);
int32_t Interest_ChooseBestForTeams(TEAM_RECORD* team, TEAM_RECORD* otherTeam);

int32_t Interest_GetChosenType();
PLAYER_RECORD* Interest_GetChosenPlayer();
PLAYER_RECORD* Interest_GetChosenSecondPlayer();
TEAM_RECORD* Interest_GetChosenTeam();
TEAM_RECORD* Interest_GetChosenOtherTeam();
int32_t Interest_GetChosenGroup();

int32_t Interest_IsTypeUsed(int32_t type);
int32_t Interest_IsTypePresent(int32_t type);
int32_t Interest_CountAvailable(int32_t group);
// Record i (0 to 15), null outside.
const INTEREST* Interest_Get(int32_t index);

// Block flags; numbers out of range are ignored.
void Interest_BlockGroup(int32_t group, int32_t blocked);
void Interest_BlockAllGroups(int32_t blocked);
void Interest_BlockType(int32_t type, int32_t blocked);
void Interest_BlockAllTypes(int32_t blocked);

// Hands the chosen interest and the three presentation values to the reel module's stat overlay
// and starts its package reel.
void StatOverlay_ShowChosen(int32_t a, int32_t b, int32_t c);
