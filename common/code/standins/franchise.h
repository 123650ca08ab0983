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

// ---- What the season's day loop and result settlement ask of the franchise ----
struct MENU_CONTROLLER;
struct SCHEDULE_GAME;
// User-team slots (up to 8) and a slot's management setting (0 unless "Franchise_GetSetting#<setting>" is set).
int32_t Franchise_CountUserTeams();
TEAM_RECORD* Franchise_GetUserSlotTeam(int32_t slot);
int32_t Franchise_GetSetting(int32_t setting, int32_t slot);
// Records the team and makes Franchise_GetActiveTeam answer it.
void Franchise_SetActiveTeam(TEAM_RECORD* team);
// The simulation stop request and the per-slot prompt flags: each setter records its argument and
// the matching getter answers it.
int32_t Franchise_GetSimStopRequest();
void Franchise_SetSimStopRequest(int32_t on);
int32_t Franchise_GetPreGamePrompt(int32_t slot);
void Franchise_SetPreGamePrompt(int32_t slot, int32_t on);
void Franchise_SetTradeOfferPrompt(int32_t slot, int32_t on);
void Franchise_SetGameResultFlag(int32_t on);
// Recorded.
void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu);
void Franchise_OnGameResult(SCHEDULE_GAME* entry);
void Franchise_OnUserTeamWin(TEAM_RECORD* team);
void Franchise_OnUserTeamLoss(TEAM_RECORD* team);
void Franchise_UpdatePlayingTime(PLAYER_RECORD* player, float share);
void Franchise_UpdatePlayingTimeMorale(PLAYER_RECORD* player, int32_t minutes, int32_t gameMinutes, int32_t starter);
