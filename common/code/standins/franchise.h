// Franchise mode: what the season loop and the roster ask of the franchise.
#pragma once

#include <cstdint>


struct PLAYER_RECORD;
struct TEAM_RECORD;


// ---- What the season's day loop asks of the franchise (recorded) ----
struct MENU_CONTROLLER;
void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu);


// The franchise hub opens the franchise rotation screen the next time it runs (recorded).
void FranchiseMenu_RequestRotation(int32_t flag);
// A computer team's roster and line-up adjustment after a player's status changed (recorded).
void Franchise_AdjustComputerRoster(TEAM_RECORD* team, int32_t flag);

// The season loop's per-user-team simulation flags and the pending user game (recorded).
void Franchise_SetUserSimFlag(int32_t n, int32_t value);
void Franchise_SetPendingUserGame(int32_t value);
