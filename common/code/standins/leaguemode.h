// Stand-ins: the league mode and phase, the online league's days per game unit, injuries.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

int32_t GameMode_GetType();
int32_t GameMode_GetPhase();
// The league's season number (the answer).
int32_t GameMode_GetSeasonNumber();
int32_t League_GetDaysPerGameUnit();
// The player's stored injury type byte (a test's answer when one is set).
int32_t PlayerInjury_GetType(const PLAYER_RECORD* player);
// Whether the player may play: the set answer, else no stored injury type.
int32_t PlayerInjury_IsPlayerAvailable(const PLAYER_RECORD* player);

void PlayerInjury_SetState(PLAYER_RECORD* player, int32_t state, int32_t value);

// Withdraws the calendar follow-up an injury of a follow-up type posted (recorded).
void PlayerInjury_ClearFollowUp(PLAYER_RECORD* player);

// The injury days a player has left (0 unless set).
int32_t PlayerInjury_GetDays(const PLAYER_RECORD* player);
