// Stand-ins: what the attract mode needs of the game setup (the line-up record, the quarter length
// and the per-team tuning values).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// The line-up record: copies out and loads back Lineup_GetRecordSize bytes of plain storage.
void Lineup_CopyRecord(void* out);
void Lineup_LoadRecord(const void* in);
uint8_t* LineupStandIn_Record();  // 376 bytes
void Tuning_ResetTeamValues();
