#include "common/code/standins/saveservices.h"

#include <map>
#include <tuple>
#include <vector>

#include "common/code/standins/menus.h"
#include "common/code/standins/standin.h"

namespace {

struct SERVICES {
    std::map<const TEAM_RECORD*, int32_t> teamIds;
    std::map<std::tuple<const void*, int32_t, int32_t>, float> stats;
    STATSTORE_PLAYER_FN livePlayer = nullptr;
    STATSTORE_TEAM_FN liveTeam = nullptr;
};

SERVICES& Services()
{
    static SERVICES s;
    return s;
}


}  // namespace

int32_t GameTeam_GetTeamId(const TEAM_RECORD* team)
{
    auto it = Services().teamIds.find(team);
    return it == Services().teamIds.end() ? 0 : it->second;
}

void GameStandIn_SetTeamId(const TEAM_RECORD* team, int32_t id) { Services().teamIds[team] = id; }

float StatStore_GetTeamStat(const TEAM_RECORD* team, int32_t stat, int32_t split)
{
    if (team == nullptr) return 0.0f;
    auto it = Services().stats.find({team, stat, split});
    if (it != Services().stats.end()) return it->second;
    return Services().liveTeam != nullptr ? Services().liveTeam(team, stat, split) : 0.0f;
}

float StatStore_GetPlayerStat(const void* player, int32_t stat, int32_t split)
{
    if (player == nullptr) return 0.0f;
    auto it = Services().stats.find({player, stat, split});
    if (it != Services().stats.end()) return it->second;
    return Services().livePlayer != nullptr ? Services().livePlayer(player, stat, split) : 0.0f;
}

void StatStoreStandIn_SetTeamStat(const TEAM_RECORD* team, int32_t stat, int32_t split, float value)
{
    Services().stats[{team, stat, split}] = value;
}

void StatStoreStandIn_SetPlayerStat(const void* player, int32_t stat, int32_t split, float value)
{
    Services().stats[{player, stat, split}] = value;
}

void StatStoreStandIn_SetLiveSource(STATSTORE_PLAYER_FN player, STATSTORE_TEAM_FN team)
{
    Services().livePlayer = player;
    Services().liveTeam = team;
}

int32_t Franchise_GetTeamPlayerCount(const TEAM_RECORD*) { return STANDIN_ANSWER(int32_t); }


void FRANCHISE_SCOUT_FOLLOWUP(MENU_CONTROLLER* owner) { StandIn_Record("FRANCHISE_SCOUT_FOLLOWUP", reinterpret_cast<intptr_t>(owner)); }

void SaveServicesStandIn_Reset()
{
    Services().teamIds.clear();
    Services().stats.clear();
}

int32_t StatStore_GetStatKind(int32_t stat)
{
    STANDIN_RECORD(stat);
    // The fractional statistics of the store's rows.
    const bool fractional = (stat >= 25 && stat <= 28) || (stat >= 31 && stat <= 34) || stat == 51 || (stat >= 57 && stat <= 60);
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, fractional ? 1 : 0));
}
