/*
 * Keeps two tables for each side: instructions indexed by opposing player, and the guarded slot
 * numbers of its court players. Lookups return pointers into the first table, so a caller edits
 * the stored instruction in place. Until a side is reset its instructions are zero-filled, and
 * assignedDefender then reads as player 0 instead of -1.
 */
#include "basketball/code/defenseinstructions.h"

#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr int32_t kCourtSlots = 5;

DEFENSE_INSTRUCTION g_instructions[2][TEAM_PLAYER_SLOTS];
int32_t g_courtSlots[2][kCourtSlots] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}};

bool CourtSlotValid(int32_t side, int32_t n) { return side >= 0 && side <= 1 && n >= 1 && n <= kCourtSlots; }

}  // namespace

DEFENSE_INSTRUCTION* GameTeam_GetDefenseInstruction(int32_t side, int32_t playerIndex)
{
    if (side < 0 || side > 1 || playerIndex < 0 || playerIndex >= int32_t(TEAM_PLAYER_SLOTS)) return nullptr;
    return &g_instructions[side][playerIndex];
}

DEFENSE_INSTRUCTION* GameTeam_FindDefenseInstruction(int32_t side, const PLAYER_RECORD* opponent)
{
    if (side < 0 || side > 1 || opponent == nullptr) return nullptr;
    const TEAM_RECORD* theirs = side == 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    // Stops at the player slots even if playerCount is larger; the matching index is also the
    // instruction's index.
    for (int32_t i = 0; theirs != nullptr && i < theirs->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (theirs->players[i] == opponent) return GameTeam_GetDefenseInstruction(side, i);
    return nullptr;
}

void GameTeam_ResetDefenseInstructions(int32_t side)
{
    if (side < 0 || side > 1) return;
    for (DEFENSE_INSTRUCTION& d : g_instructions[side]) d = DEFENSE_INSTRUCTION{0, 0, -1};
    for (int32_t n = 0; n < kCourtSlots; ++n) g_courtSlots[side][n] = n + 1;
}

// n counts from 1, so court player 1 reads element 0.
int32_t GameTeam_GetCourtSlotId(int32_t side, int32_t n) { return CourtSlotValid(side, n) ? g_courtSlots[side][n - 1] : 0; }

void GameTeam_SwapCourtSlotIds(int32_t side, int32_t n, int32_t m)
{
    // Both numbers are checked before anything is written, so a bad one leaves the pairing whole.
    if (!CourtSlotValid(side, n) || !CourtSlotValid(side, m)) return;
    const int32_t t = g_courtSlots[side][n - 1];
    g_courtSlots[side][n - 1] = g_courtSlots[side][m - 1];
    g_courtSlots[side][m - 1] = t;
}
