/*
 * Keeps one table of orders, indexed by side and then opposing player, and hands out pointers into
 * it that callers can write through.
 */
#include "hpl/code/game/defenseinstructions.h"

#include "common/code/roster/rosterrecords.h"

namespace {

DEFENSE_INSTRUCTION g_instructions[2][TEAM_PLAYER_SLOTS];

}  // namespace

DEFENSE_INSTRUCTION* GameTeam_GetDefenseInstruction(int32_t side, int32_t playerIndex)
{
    if (side < 0 || side > 1 || playerIndex < 0 || playerIndex >= int32_t(TEAM_PLAYER_SLOTS)) return nullptr;
    return &g_instructions[side][playerIndex];
}

void GameTeam_ResetDefenseInstructions(int32_t side)
{
    if (side < 0 || side > 1) return;
    // Without this, a zeroed entry would name player 0 as the defender.
    for (DEFENSE_INSTRUCTION& d : g_instructions[side]) d = DEFENSE_INSTRUCTION{0, 0, -1};
}
