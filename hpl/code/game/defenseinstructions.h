// What each side asks of its defence against every opposing player (by his index in his team):
// pressure and double-team levels 0..3 and the own player chosen to guard him. Reset with each
// side's coach settings at game start.
#pragma once

#include <cstdint>

struct DEFENSE_INSTRUCTION {
    int32_t pressure;
    int32_t doubleTeam;
    int32_t assignedDefender;  // an own player index, -1 the computer's choice
};

// Null for a side outside 0..1 or an index outside a team's player slots.
DEFENSE_INSTRUCTION* GameTeam_GetDefenseInstruction(int32_t side, int32_t playerIndex);
// Levels 0, the computer's choice of defender for every opposing player.
void GameTeam_ResetDefenseInstructions(int32_t side);
