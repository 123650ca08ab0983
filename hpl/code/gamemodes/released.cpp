/*
 * Keeps account of the salary a team still owes to players it waived, in a fixed number of slots
 * per team in the franchise state. Waiving fills a slot and sets a flag on the player, lookups use
 * that flag to skip the search, and ageing counts the years down until both are cleared.
 */
#include "hpl/code/gamemodes/released.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/transactions.h"

namespace {

FRANCHISE_OWED_SALARY* TeamList(int32_t t) { return Franchise_GetState()->owed[t]; }

// A null player is what marks a slot as free, both here and in the search for a slot.
void ClearEntry(FRANCHISE_OWED_SALARY& e) { e = FRANCHISE_OWED_SALARY{nullptr, 0, 0, 0}; }

}  // namespace

int32_t PlayerRec_GetFlag6(const PLAYER_RECORD* player)
{
    return player != nullptr && (player->flags & PLAYER_FLAG_RELEASED) != 0 ? 1 : 0;
}

void Franchise_WaivePlayer(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    if (team == nullptr || player == nullptr) return;
    const int32_t t = GameMode_GetTeamIndex(team);
    // Three bits, so 0..7. They must be read before the contract fields are wiped further down.
    // With no years left nothing is owed and no slot is taken.
    const int32_t years = static_cast<int32_t>((player->word336 >> 15) & 7u);
    if (t >= 0 && t < FRANCHISE_TEAMS && !PlayerRec_GetFlag6(player) && years > 0) {
        for (FRANCHISE_OWED_SALARY& e : Franchise_GetState()->owed[t]) {
            // Takes the first free slot. When the team has none, no debt is recorded and the flag
            // stays clear, but the release still goes ahead.
            if (e.player != nullptr) continue;
            e.player = player;
            e.salary = player->contract[0];
            e.state = RELEASED_STATE_ACTIVE;
            e.yearsLeft = static_cast<uint8_t>(years);
            player->flags = static_cast<uint16_t>(player->flags | PLAYER_FLAG_RELEASED);
            PlayerRec_SetField(player, PLAYER_FIELD_WORD408_0, 0);
            PlayerRec_SetField(player, PLAYER_FIELD_WORD408_5, 0);
            break;
        }
    }
    Trade_CancelForPlayer(player);
    Franchise_ReleasePlayer(team, player, 1);
    // His contract is over: years left, length, option kind and the no-trade clause.
    player->word336 &= ~(7u << 15);
    player->word432 &= ~(7u << 5);
    player->word136 &= ~(3u << 12);
    player->word192 &= ~1u;
    if (GameMode_IsUserTeam(team)) Franchise_PromptLineup(team, nullptr, 0, player);
    News_PostHeadline40(player, team, NEWS_SUBJECT_PLAIN);
    TransactionLog_AddWaiver(team, player);
}

int32_t ReleasedList_FindPlayer(const PLAYER_RECORD* player, int32_t* teamIndex, int32_t* slot)
{
    // A player without the flag is not searched for, so the flag has to be set whenever a slot is
    // filled. The outputs are written only on a find.
    if (player == nullptr || !PlayerRec_GetFlag6(player)) return 0;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t)
        for (int32_t k = 0; k < FRANCHISE_OWED_PER_TEAM; ++k)
            if (TeamList(t)[k].player == player) {
                if (teamIndex != nullptr) *teamIndex = t;
                if (slot != nullptr) *slot = k;
                return 1;
            }
    return 0;
}

TEAM_RECORD* ReleasedList_GetReleasingTeam(const PLAYER_RECORD* player)
{
    int32_t t = -1;
    return ReleasedList_FindPlayer(player, &t, nullptr) ? GameMode_GetTeam(t) : nullptr;
}

// The pointer leads into the franchise state itself, so changes through it alter the stored debt.
FRANCHISE_OWED_SALARY* ReleasedList_GetEntry(const PLAYER_RECORD* player)
{
    int32_t t = -1, k = -1;
    return ReleasedList_FindPlayer(player, &t, &k) ? &TeamList(t)[k] : nullptr;
}

// Frees the slot but leaves the player's released flag as it was.
void ReleasedList_ClearPlayer(const PLAYER_RECORD* player)
{
    if (FRANCHISE_OWED_SALARY* e = ReleasedList_GetEntry(player)) ClearEntry(*e);
}

void ReleasedList_AgeTeam(int32_t teamIndex)
{
    if (teamIndex < 0 || teamIndex >= FRANCHISE_TEAMS) return;
    for (int32_t k = 0; k < FRANCHISE_OWED_PER_TEAM; ++k) {
        FRANCHISE_OWED_SALARY& e = TeamList(teamIndex)[k];
        if (e.player == nullptr) continue;
        // A debt of three years goes to 2, then 1, and is closed on the third call.
        if (e.yearsLeft > 1) {
            --e.yearsLeft;
            continue;
        }
        // The flag must be dropped while the entry still names the player. Likewise the finished
        // state is set after clearing, which would otherwise wipe it; the slot counts as free all
        // the same.
        e.player->flags = static_cast<uint16_t>(e.player->flags & ~PLAYER_FLAG_RELEASED);
        ClearEntry(e);
        e.state = RELEASED_STATE_FINISHED;
    }
}

int32_t ReleasedList_CountTeam(const TEAM_RECORD* team)
{
    const int32_t t = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
    if (t < 0 || t >= FRANCHISE_TEAMS) return 0;
    int32_t n = 0;
    for (int32_t k = 0; k < FRANCHISE_OWED_PER_TEAM; ++k) n += TeamList(t)[k].player != nullptr ? 1 : 0;
    return n;
}
