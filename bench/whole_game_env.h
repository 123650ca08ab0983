// A game on the program's game module over the written game archives, headless: the engine with
// the game's resource handlers, a two-team roster and the game loader built in a folder of its
// own. For benchmarks and the sample writers that play a game; header only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_handlers.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/game/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/headless_game.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/roster/rosterwriter.h"

// The engine headless with the game's resource handlers, a two-team roster and the game loader
// built in a folder of its own that holds the written game archives. Gone, it leaves the engine
// stopped and the folder as it was.
class WHOLE_GAME_ENV {
public:
    WHOLE_GAME_ENV()
    {
        folder = (std::filesystem::temp_directory_path() / ("hoop_whole_game_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        for (const GAMEFOLDER_FILE& f : GameFolder_GameArchives(0)) Archive_SaveFile(folder + "/" + f.name, f.bytes);
        ready = BenchGameEngine_Start();
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        Os_SetCurrentFolder(folder.c_str());
        StandInGameSettings_Reset();
        InputSync_Init();
        Roster_Init();
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteRoster(13));
        ready = Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1) && ready;
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        GameSettings_GetRecord()->playersPerSide = 5;
        GameSettings_GetRecord()->arena = Roster_GetRecord60(0);
        GameLoader_Build();
    }
    WHOLE_GAME_ENV(const WHOLE_GAME_ENV&) = delete;
    WHOLE_GAME_ENV& operator=(const WHOLE_GAME_ENV&) = delete;
    ~WHOLE_GAME_ENV()
    {
        GameData_Release();
        for (int32_t i = 0; i < 1000 && Loader_Update(GameLoader_GetItemTable()) != 0; ++i) Lib_Update();
        GameLoader_ReleaseItems();
        Loading_WaitIdle(Loading_GetManager());
        BenchGameHandlers_Unregister();
        Roster_Shutdown();
        InputSync_Shutdown();
        StandInGameSettings_Reset();
        Os_SetCurrentFolder(previousFolder);
        Cloth_StopWorkers();
        BenchGameEngine_Stop();
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }
    // Loads the game's items as the game's tests do (an item the sample folder lacks fails alone);
    // false when the loader does not finish.
    bool Load()
    {
        GameData_Prepare(nullptr);
        for (int32_t frames = 0; frames < 10000; ++frames) {
            if (Loader_Update(GameLoader_GetItemTable()) == 1) return true;
            Lib_Update();
            Os_SleepMicroseconds(1000);
        }
        return false;
    }
    bool ready = false;

private:
    std::string folder;
    char previousFolder[1024] = {};
};
