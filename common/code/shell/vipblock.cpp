/*
 * Resets and copies the VIP block in place, with no allocation and no state of its own. A whole
 * copy moves the tendency data as one stretch of bytes, then hands the statistics to the
 * field-by-field copy, which can also be used alone to leave the destination's name, mode and
 * tendency data untouched. Null pointers make each function do nothing.
 */
#include "common/code/shell/vipblock.h"

#include <cstring>

void Vip_ResetStats(VIP_BLOCK* block)
{
    if (block == nullptr) return;
    // Only the dates are zeroed; values, names, win and loss counts and the other statistics stay
    // as they were.
    for (VIP_PLAYER_RECORD& r : block->stats.playerRecords) r.date = 0;
    for (VIP_TEAM_RECORD& r : block->stats.teamRecords) r.date = 0;
}

void Vip_CopyStats(VIP_BLOCK* destination, const VIP_BLOCK* source)
{
    // Copying a block onto itself stops here too, since memcpy must not be given overlapping
    // memory.
    if (destination == nullptr || source == nullptr || destination == source) return;
    VIP_STATS& d = destination->stats;
    const VIP_STATS& s = source->stats;
    d.gamesWon = s.gamesWon;
    d.gamesLost = s.gamesLost;
    // This covers 19 floats, 76 bytes from offset 8 to 84; the four spare bytes before the player
    // records keep the destination's contents.
    std::memcpy(d.columns, s.columns, sizeof d.columns);
    for (int32_t i = 0; i < VIP_PLAYER_RECORDS; ++i) {
        VIP_PLAYER_RECORD& a = d.playerRecords[i];
        const VIP_PLAYER_RECORD& b = s.playerRecords[i];
        a.value = b.value;
        std::memcpy(a.opponentNumber, b.opponentNumber, sizeof a.opponentNumber);
        std::memcpy(a.opponentName, b.opponentName, sizeof a.opponentName);
        a.opponentTeam = b.opponentTeam;
        std::memcpy(a.playerName, b.playerName, sizeof a.playerName);
        a.rosterBits = b.rosterBits;
        a.rosterByte109 = b.rosterByte109;
        a.playerId = b.playerId;
        a.date = b.date;
        a.difficulty = b.difficulty;
        a.quarterLength = b.quarterLength;
    }
    for (int32_t i = 0; i < VIP_TEAM_RECORDS; ++i) {
        VIP_TEAM_RECORD& a = d.teamRecords[i];
        const VIP_TEAM_RECORD& b = s.teamRecords[i];
        a.value = b.value;
        std::memcpy(a.opponentNumber, b.opponentNumber, sizeof a.opponentNumber);
        std::memcpy(a.opponentName, b.opponentName, sizeof a.opponentName);
        a.opponentTeam = b.opponentTeam;
        // The spare bytes of a team record are copied, unlike those between the larger groups of
        // the statistics.
        std::memcpy(a.spare, b.spare, sizeof a.spare);
        a.date = b.date;
        a.difficulty = b.difficulty;
        a.quarterLength = b.quarterLength;
    }
    std::memcpy(d.chosenTeams, s.chosenTeams, sizeof d.chosenTeams);
    std::memcpy(d.callsA, s.callsA, sizeof d.callsA);
    std::memcpy(d.callsB, s.callsB, sizeof d.callsB);
    std::memcpy(d.dribbleMoves, s.dribbleMoves, sizeof d.dribbleMoves);
    std::memcpy(d.handling, s.handling, sizeof d.handling);
    std::memcpy(d.events, s.events, sizeof d.events);
    std::memcpy(d.floats, s.floats, sizeof d.floats);
    const VIP_GAME_SUMMARY& g = s.summary;
    VIP_GAME_SUMMARY& h = d.summary;
    std::memcpy(h.opponentProfile, g.opponentProfile, sizeof h.opponentProfile);
    h.quarterLength = g.quarterLength;
    h.difficulty = g.difficulty;
    h.flags = g.flags;
    std::memcpy(h.teamValues, g.teamValues, sizeof h.teamValues);
    h.shotCount = g.shotCount;
    // All 70 entries are copied whatever the shot count says, so entries beyond the count match
    // the source as well.
    std::memcpy(h.shots, g.shots, sizeof h.shots);
    // Field by field, the spare bytes around the leader names stay the destination's own.
    for (int32_t i = 0; i < 2; ++i) {
        VIP_SIDE_SUMMARY& a = h.sides[i];
        const VIP_SIDE_SUMMARY& b = g.sides[i];
        std::memcpy(a.teamName, b.teamName, sizeof a.teamName);
        std::memcpy(a.points, b.points, sizeof a.points);
        std::memcpy(a.leaderNames, b.leaderNames, sizeof a.leaderNames);
        std::memcpy(a.leaderValues, b.leaderValues, sizeof a.leaderValues);
    }
}

void Vip_CopyBlock(VIP_BLOCK* destination, const VIP_BLOCK* source)
{
    if (destination == nullptr || source == nullptr || destination == source) return;
    // everything before the statistics is one stretch of tendency data
    std::memcpy(destination, source, offsetof(VIP_BLOCK, stats));
    Vip_CopyStats(destination, source);
}
