#include "common/code/leaguedata/leagueplayers.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/leaguedata/seats.h"
#include "common/code/standins/playerdev.h"

void LeagueAttributes_Build(LEAGUE_HOLDER* holder)
{
    holder->attributes.Clear();
    // Too big for the stack beside the callers' own lists.
    static LEAGUEDATA_PLAYERLIST players;
    LeaguePlayers_FromLeague(&players, holder->league, nullptr);
    const int32_t work[LEAGUE_ATTRIBUTE_COUNT] = {};
    const bool develop = GameMode_GetType() == LEAGUE_MODE_ONLINE;
    for (int32_t i = 0; i < players.GetCount(); ++i) {
        const LEAGUEDATA_PLAYER& player = players.GetAt(i);
        if (develop && player.record != nullptr) PlayerDev_Develop(player.record);
        LEAGUEDATA_PLAYER_ATTRIB entry;
        entry.playerId = player.index;
        entry.SetAttributes(work);
        holder->attributes.Add(entry);
    }
}
