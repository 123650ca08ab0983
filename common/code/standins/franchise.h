// Franchise mode: the snapshot handler's registration.
#pragma once

#include <cstdint>

void Snapshot_RegisterHandler();

struct PLAYER_RECORD;
void FranchiseMorale_ApplyToPlayer(PLAYER_RECORD* player);

struct PLAYER_RECORD;
struct TEAM_RECORD;

// A franchise player's minute adjustment (added to the default minutes) and minutes target.
int32_t Player_GetMinuteAdjustment(const PLAYER_RECORD* player);
int32_t Player_GetMinuteTarget(const PLAYER_RECORD* player);
// The multiplier of the player's 3-bit role class: 1.5, 1.0, 0.8, otherwise 0.6.
float Franchise_GetPlayerRoleFactor(const PLAYER_RECORD* player);
// The franchise morale option word (0 or 1).
int32_t Franchise_IsMoraleOptionOn();
// The discontent feature and whether the first kind of player message may be posted.
int32_t Franchise_IsFeatureOn();
int32_t Franchise_IsPlayerMessageAllowed();
// Recorded: (player, team, severity) and (player, team, text id).
void Franchise_OnPlayerDiscontent(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t severity);
void Franchise_PostPlayerNews(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t textId);
void Franchise_PostPlayerMessage(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t textId);
void Franchise_PostPlayerMessage2(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t textId);
