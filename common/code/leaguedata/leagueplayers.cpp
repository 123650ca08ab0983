/*
 * Rebuilds a league holder's attribute list with one zero-filled entry per listed player, running
 * the installed development step along the way.
 */
#include "common/code/leaguedata/leagueplayers.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/seats.h"

namespace {
LEAGUE_DEVELOP_FN g_developStep = nullptr;
}  // namespace

void LeagueAttributes_SetDevelopStep(LEAGUE_DEVELOP_FN step) { g_developStep = step; }

void LeagueAttributes_Build(LEAGUE_HOLDER* holder)
{
    holder->attributes.Clear();
    // Too big for the stack beside the callers' own lists.
    static LEAGUEDATA_PLAYERLIST players;
    // The static list is shared by every call, so a development step that came back into this
    // function would overwrite it in the middle of the loop.
    LeaguePlayers_FromLeague(&players, holder->league, nullptr);
    const int32_t work[LEAGUE_ATTRIBUTE_COUNT] = {};
    const bool develop = GameMode_GetType() == LEAGUE_MODE_ONLINE;
    for (int32_t i = 0; i < players.GetCount(); ++i) {
        const LEAGUEDATA_PLAYER& player = players.GetAt(i);
        if (develop && g_developStep != nullptr && player.record != nullptr) g_developStep(player.record);
        LEAGUEDATA_PLAYER_ATTRIB entry;
        entry.playerId = player.index;
        entry.SetAttributes(work);
        holder->attributes.Add(entry);
    }
}
