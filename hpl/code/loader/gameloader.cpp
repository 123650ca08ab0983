/*
 * Owns the game's single item loader and answers which teams, players and uniforms its items
 * should load. Build allocates the items and hands them to the generic loader. Until the teams are
 * fixed, lookups follow the street game or the settings; ChooseTeamItems then freezes the answers
 * and starts the load, and Restart unfreezes them and unwinds it.
 */
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/onlinegame.h"
#include "core/heap.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/loader/gameloader.cpp";

GAME_LOADER g_gameLoader;

TEAM_RECORD* SettingsTeam(int32_t side) { return side == 0 ? GameSettings_GetHomeTeam() : GameSettings_GetAwayTeam(); }

PLAYER_RECORD* ListPlayer(const TEAM_RECORD* team, int32_t index)
{
    if (team == nullptr || index < 0) return nullptr;
    // The list count is capped at the slots of the team's player array, so the index cannot run
    // past it.
    int32_t count = RosterTeam_GetPlayerCount(team);
    if (count > int32_t{TEAM_PLAYER_SLOTS}) count = int32_t{TEAM_PLAYER_SLOTS};
    return index < count ? team->players[index] : nullptr;
}

}  // namespace

GAME_LOADER* GameLoader_GetItemTable() { return &g_gameLoader; }

void GAME_LOADER::Build()
{
    // Non-null storage marks a loader already built; its items are destroyed and freed first so
    // that they do not leak.
    if (storage != nullptr) ReleaseItems();  // built once; a second start-up rebuilds
    storageSize = static_cast<int32_t>(GameLoaderItems_StorageSize());
    count = GAMELOADER_ITEM_COUNT;
    ITEM** array = static_cast<ITEM**>(Mem_Alloc(sizeof(ITEM*) * GAMELOADER_ITEM_COUNT, 4, kSourcePath, __LINE__));
    storage = Mem_Alloc(static_cast<uint32_t>(storageSize), 8, kSourcePath, __LINE__);
    GameLoaderItems_Construct(storage, array);
    Init(array, GAMELOADER_ITEM_COUNT);
}

void GAME_LOADER::ReleaseItems()
{
    // The destructors need both the item array and the storage, so they run before either is
    // freed. Reset comes last because it clears the items pointer that Mem_Free is given.
    GameLoader_DestroyItems();
    Mem_Free(storage);
    Mem_Free(items);
    storage = nullptr;
    storageSize = 0;
    Reset();
}

void GAME_LOADER::ChooseTeamItems()
{
    TEAM_RECORD* teams[2];
    PLAYER_RECORD* players[2][GAMELOADER_SIDE_PLAYERS];
    // Everything is gathered into locals while the lookups still give live answers; once
    // teamsFixed is set they return the stored fields. A second call without Restart therefore
    // reads back and keeps the first choice.
    for (int32_t side = 0; side < 2; ++side) {
        teams[side] = GameLoader_GetTeam(this, side);
        for (int32_t i = 0; i < GAMELOADER_SIDE_PLAYERS; ++i) players[side][i] = GameLoader_GetTeamPlayer(this, side, i);
    }
    homeTeam = teams[0];
    awayTeam = teams[1];
    for (int32_t i = 0; i < GAMELOADER_SIDE_PLAYERS; ++i) {
        homePlayers[i] = players[0][i];
        awayPlayers[i] = players[1][i];
    }
    teamsFixed = 1;
    // The items are asked whether they are needed only now, with the teams already settled.
    Loader_Evaluate(this);
}

void GAME_LOADER::Restart()
{
    teamsFixed = 0;
    Loader_Unwind(this);
}

void GameLoader_Build() { g_gameLoader.Build(); }
void GameLoader_ReleaseItems() { g_gameLoader.ReleaseItems(); }

void GameLoader_DestroyItems()
{
    for (int32_t i = 0; i < g_gameLoader.count; ++i) {
        // The items live in one shared block, so each destructor is called by hand and the memory
        // is freed separately.
        if (g_gameLoader.items[i] != nullptr) g_gameLoader.items[i]->~ITEM();
    }
}

void GameLoader_ChooseTeamItems() { g_gameLoader.ChooseTeamItems(); }
void GameLoader_Restart() { g_gameLoader.Restart(); }

int32_t GameLoader_UsesStreetTeams()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    // A replayed or online game takes its teams from the settings even with game type 7 or 8.
    return (type == 7 || type == 8) && GameData_GetReplayGame() == nullptr && !OnlineGame_IsActive() ? 1 : 0;
}

TEAM_RECORD* GameLoader_GetTeam(GAME_LOADER* loader, int32_t side)
{
    if (loader->teamsFixed) return side == 0 ? loader->homeTeam : loader->awayTeam;
    if (GameLoader_UsesStreetTeams()) return side == 0 ? StreetGame_GetHomeTeam() : StreetGame_GetAwayTeam();
    return SettingsTeam(side);
}

PLAYER_RECORD* GameLoader_GetTeamPlayer(GAME_LOADER* loader, int32_t side, int32_t index)
{
    if (index < 0 || index >= GAMELOADER_SIDE_PLAYERS) return nullptr;
    if (loader->teamsFixed) return side == 0 ? loader->homePlayers[index] : loader->awayPlayers[index];
    // Before the teams are fixed the player comes from the team's current list, so a roster change
    // shows up in the next call.
    return ListPlayer(GameLoader_GetTeam(loader, side), index);
}

UNIFORM_RECORD* GameLoader_GetUniform(GAME_LOADER* loader, int32_t side)
{
    TEAM_RECORD* team = GameLoader_GetTeam(loader, side);
    if (team == nullptr) return nullptr;
    if (GameLoader_UsesStreetTeams()) {
        return side == 0 ? Roster_LookupByNumberA(team, 0) : Roster_LookupByNumberB(team, 0);
    }
    GAME_SETTINGS* s = GameSettings_GetRecord();
    // The uniform numbers are read from the settings at each call; ChooseTeamItems freezes the
    // team but not these.
    return side == 0 ? Roster_LookupByNumberA(team, s->homeUniform) : Roster_LookupByNumberB(team, s->awayUniform);
}

void GameLoader_Preload() {}
void GameLoader_EndPreload() {}
void GameLoader_BeginRosterReload() {}
void GameLoader_EndRosterReload() {}
void GameLoader_BeginModelSlots() {}
void GameLoader_EndModelSlots() {}
