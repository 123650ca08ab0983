/*
 * Keeps who guards whom in two arrays of a side's defence record: one indexed by the defender's
 * position id, holding the opponent he guards, and one indexed by court position, holding the
 * side's own player there. The record is looked up afresh on each call, so an unknown side turns
 * reads into null or 0 and writes into nothing. Matchup_Arrange reads both sides through the
 * getters and leaves both records unchanged.
 */
#include "hpl/code/gamemodes/matchups.h"

#include <cstdlib>
#include <utility>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/roster/rosterrecords.h"

namespace {

TEAM_AI_RECORD* TeamOf(int32_t side)
{
    if (side == 0) return TeamAI_GetHomeRecord();
    return side == 1 ? TeamAI_GetAwayRecord() : nullptr;
}

TEAM_DEFENSE* RecordOf(int32_t side)
{
    TEAM_AI_RECORD* team = TeamOf(side);
    return team != nullptr ? Defense_GetRecord(team) : nullptr;
}

// The record's index of a player of the side, or -1.
int32_t IndexOf(int32_t side, const COURT_ACTOR* player)
{
    // The team comparison also rejects an unknown side: TeamOf gives null there, while the
    // player's team is known to be set by then.
    if (player == nullptr || player->team == nullptr || player->team != TeamOf(side)) return -1;
    // Position ids count from 1, so id 1 becomes index 0 and id 0 becomes -1, which the range
    // check refuses.
    const int32_t slot = Defense_GetPositionId(player) - 1;
    return slot >= 0 && slot < DEFENSE_POSITIONS ? slot : -1;
}

bool ValidPosition(int32_t position) { return position >= 0 && position < DEFENSE_POSITIONS; }

// The court position 0..4 of the player's roster record (5 without one, so that he is never nearer).
int32_t CourtPosition(const COURT_ACTOR* player)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(player);
    return p != nullptr && p->position < DEFENSE_POSITIONS ? static_cast<int32_t>(p->position) : static_cast<int32_t>(DEFENSE_POSITIONS);
}

}  // namespace

COURT_ACTOR* Matchup_GetGuarded(int32_t side, const COURT_ACTOR* player)
{
    TEAM_DEFENSE* r = RecordOf(side);
    const int32_t i = IndexOf(side, player);
    return r != nullptr && i >= 0 ? r->matchup[i] : nullptr;
}

void Matchup_SetGuarded(int32_t side, const COURT_ACTOR* player, COURT_ACTOR* opponent)
{
    TEAM_DEFENSE* r = RecordOf(side);
    const int32_t i = IndexOf(side, player);
    if (r == nullptr || i < 0) return;
    // Naming the same opponent again keeps the running age; only a real change restarts it.
    if (r->matchup[i] != opponent) r->matchupAge[i] = 0.0f;
    r->matchup[i] = opponent;
}

COURT_ACTOR* Matchup_GetSlot(int32_t side, int32_t position)
{
    TEAM_DEFENSE* r = RecordOf(side);
    return r != nullptr && ValidPosition(position) ? r->positionMatchup[position] : nullptr;
}

void Matchup_SetSlot(int32_t side, int32_t position, COURT_ACTOR* player)
{
    TEAM_DEFENSE* r = RecordOf(side);
    if (r != nullptr && ValidPosition(position)) r->positionMatchup[position] = player;
}

void Matchup_ClearGuardsOf(int32_t side, const COURT_ACTOR* opponent)
{
    TEAM_DEFENSE* r = RecordOf(side);
    if (r == nullptr || opponent == nullptr) return;
    for (int32_t i = 0; i < DEFENSE_POSITIONS; ++i) {
        if (r->matchup[i] != opponent) continue;
        r->matchup[i] = nullptr;
        r->matchupAge[i] = 0.0f;
    }
}

int32_t Matchup_IsGuarded(int32_t side, const COURT_ACTOR* opponent)
{
    const TEAM_DEFENSE* r = RecordOf(side);
    if (r == nullptr || opponent == nullptr) return 0;
    for (COURT_ACTOR* guarded : r->matchup)
        if (guarded == opponent) return 1;
    return 0;
}

void Matchup_SwapSlots(int32_t side, COURT_ACTOR* a, COURT_ACTOR* b)
{
    TEAM_DEFENSE* r = RecordOf(side);
    // Both players are checked before either is touched, so a player of the other side leaves the
    // record as it was.
    if (r == nullptr || IndexOf(side, a) < 0 || IndexOf(side, b) < 0) return;
    Matchup_SetGuarded(side, a, nullptr);
    Matchup_SetGuarded(side, b, nullptr);
    // The else keeps a slot that has just become b from being turned back into a. If only a holds
    // a slot, b takes it and a ends up without one.
    for (COURT_ACTOR*& slot : r->positionMatchup) {
        if (slot == a) {
            slot = b;
        } else if (slot == b) {
            slot = a;
        }
    }
}

int32_t Matchup_Arrange(COURT_ACTOR** out, int32_t side, int32_t otherSide)
{
    if (out == nullptr || RecordOf(side) == nullptr || RecordOf(otherSide) == nullptr || side == otherSide) return 0;
    int32_t n = Game_GetPlayersPerSide();
    n = n < 0 ? 0 : (n > DEFENSE_POSITIONS ? DEFENSE_POSITIONS : n);
    for (int32_t p = 0; p < n; ++p) out[p] = Matchup_GetSlot(side, p);
    // An attacker's own man is the defender he would guard himself; he takes the place in front of
    // him unless the attacker standing there has the same man and is nearer his position.
    for (int32_t p = n - 1; p >= 0; --p) {
        COURT_ACTOR* attacker = Matchup_GetSlot(otherSide, p);
        COURT_ACTOR* own = Matchup_GetGuarded(otherSide, attacker);
        if (own == nullptr || out[p] == own) continue;
        // The search runs over out rather than the record, because earlier swaps may already have
        // moved the man.
        int32_t q = -1;
        for (int32_t i = 0; i < n && q < 0; ++i)
            if (out[i] == own) q = i;
        if (q < 0) continue;
        COURT_ACTOR* rival = Matchup_GetSlot(otherSide, q);
        if (Matchup_GetGuarded(otherSide, rival) == own) {
            // With the man at position 2, an attacker of position 1 (distance 1) beats a rival of
            // position 4 (distance 2) and the swap happens. Equal distances leave the man with the
            // rival.
            const int32_t at = CourtPosition(own);
            if (std::abs(CourtPosition(attacker) - at) >= std::abs(CourtPosition(rival) - at)) continue;
        }
        std::swap(out[p], out[q]);
    }
    return n;
}
