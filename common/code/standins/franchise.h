// Franchise mode: the snapshot handler's registration.
#pragma once

#include <cstdint>

void Snapshot_RegisterHandler();


struct PLAYER_RECORD;
struct TEAM_RECORD;


// ---- What the season's day loop asks of the franchise (recorded) ----
struct MENU_CONTROLLER;
void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu);

// The prospect list's category grade 0..14 of a prospect for a team: the answer set for
// "Scout_GetGrade#mode", else the one for "Scout_GetGrade" (0 unless set).
struct PROSPECT_ENTRY;
int32_t Scout_GetGrade(const PROSPECT_ENTRY* entry, int32_t category, const TEAM_RECORD* team, int32_t mode);
// The prospect's comparison with a league player: a text id (0 unless set; records the player).
uint32_t Scout_GetComparisonText(const PLAYER_RECORD* player);
// The prospect's n-th strength and weakness lines: out stays empty (each records the entry and n).
struct TEXT_HANDLE;
void Scout_GetStrengthLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n);
void Scout_GetWeaknessLine(TEXT_HANDLE* out, const PROSPECT_ENTRY* entry, int32_t n);

// The franchise hub opens the franchise rotation screen the next time it runs (recorded).
void FranchiseMenu_RequestRotation(int32_t flag);
// A computer team's roster and line-up adjustment after a player's status changed (recorded).
void Franchise_AdjustComputerRoster(TEAM_RECORD* team, int32_t flag);

// The season loop's per-user-team simulation flags and the pending user game (recorded).
void Franchise_SetUserSimFlag(int32_t n, int32_t value);
void Franchise_SetPendingUserGame(int32_t value);
