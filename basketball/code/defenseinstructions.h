// What each side asks of its defence against every opposing player (by his index in his team):
// pressure and double-team levels 0..3 and the own player chosen to guard him; and the opposing
// court slot each of the side's court players guards. Reset with each side's coach settings at
// game start.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

struct DEFENSE_INSTRUCTION {
    int32_t pressure;
    int32_t doubleTeam;
    int32_t assignedDefender;  // an own player index, -1 the computer's choice
};

// Null for a side outside 0..1 or an index outside a team's player slots.
DEFENSE_INSTRUCTION* GameTeam_GetDefenseInstruction(int32_t side, int32_t playerIndex);
// The side's instruction against an opposing player, found by his place among his team's players;
// null when he is none of them.
DEFENSE_INSTRUCTION* GameTeam_FindDefenseInstruction(int32_t side, const PLAYER_RECORD* opponent);
// Levels 0, the computer's choice of defender for every opposing player.
void GameTeam_ResetDefenseInstructions(int32_t side);

// The opposing court slot (1..5) the side's n-th court player (n 1..5) guards; each side starts
// with 1..5. 0 for a side or n outside.
int32_t GameTeam_GetCourtSlotId(int32_t side, int32_t n);
// The side's court players n and m (1..5) exchange the slots they guard.
void GameTeam_SwapCourtSlotIds(int32_t side, int32_t n, int32_t m);
