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
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/headless_game.h"
#include "tools/archive/archive.h"
#include "tools/game/createpartswriter.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/game/playerwriter.h"
#include "tools/roster/rosterwriter.h"

// The engine headless with the game's resource handlers, a two-team roster and the game loader
// built in a folder of its own that holds the written game archives. Dressed, the roster names
// every file of its teams, coaches and players and the folder holds them: no loader item is
// missing. Gone, it leaves the engine stopped and the folder as it was.
class WHOLE_GAME_ENV {
public:
    // As the sample league: the dressed players are rated, sized and given minutes as the sample
    // league's two clubs.
    explicit WHOLE_GAME_ENV(bool dressed = false, bool asSampleLeague = false)
    {
        folder = (std::filesystem::temp_directory_path() / ("hoop_whole_game_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        for (const GAMEFOLDER_FILE& f : GameFolder_GameArchives(0)) Archive_SaveFile(folder + "/" + f.name, f.bytes);
        if (dressed) {
            for (const GAMEFOLDER_FILE& f : GameFolder_PlainArchives(HEADLESS_GAME::DressedRosterFiles(kTeamSize)))
                Archive_SaveFile(folder + "/" + f.name, f.bytes);
            for (const auto& [name, bytes] : CreatePartsWriter_Archives()) Archive_SaveFile(folder + "/" + name, bytes);
            for (const auto& [name, bytes] : PlayerWriter_ShoeArchives()) Archive_SaveFile(folder + "/" + name, bytes);
        }
        ready = BenchGameEngine_Start();
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        Os_SetCurrentFolder(folder.c_str());
        GameSettingsTest_BlankGame();
        InputSync_Init();
        Roster_Init();
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(dressed ? HEADLESS_GAME::WriteDressedRoster(kTeamSize, true, asSampleLeague)
                                                                     : HEADLESS_GAME::WriteRoster(kTeamSize));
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
        GameSettingsTest_BlankGame();
        Game_SetHeadlessStep(0.0f);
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
    // A computer-against-computer game from the seed on the program's game module, with no
    // loading frames of its own; false when it did not load.
    static bool StartComputerGame(uint32_t seed)
    {
        // Without a menu controller an update steps the game by the headless step, 0 unless set:
        // each update is a 60th of a second, as a frame of the program.
        Game_SetHeadlessStep(1.0f / 60.0f);
        Rand_GlobalSeed(seed);
        Game_Start(1, [](float) { return 0; });
        return Game_IsLoaded() == 1;
    }
    // Frames of the game module until play is live after the opening tip: the ball tossed up and
    // then held by a player in live play. False when that takes more than `frames` frames.
    static bool RunUntilLiveAfterTip(int32_t frames)
    {
        bool tipped = false;
        for (int32_t f = 0; f < frames; ++f) {
            tipped = tipped || Game_GetPhase() == PHASE_TIPOFF;
            const COURT_ACTOR* holder = Ball_GetGameBall() != nullptr ? Ball_GetGameBall()->holder : nullptr;
            if (tipped && Game_GetPhase() == PHASE_LIVE && holder != nullptr && holder->kind == ACTOR_KIND_PLAYER) return true;
            Game_MenuUpdate(nullptr);
        }
        return false;
    }
    bool ready = false;

private:
    static constexpr int32_t kTeamSize = 13;
    std::string folder;
    char previousFolder[1024] = {};
};
