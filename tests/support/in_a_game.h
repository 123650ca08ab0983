// The shared steps of a test that runs an exhibition game of the sample folder's archives on the
// real engine: the model and animation handlers, the sample game folder written to the test's
// folder and made current, the exhibition's settings over the dressed roster, and their release.
// The test puts its own audio between them, in the order the program's GameInit does.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/voicepool.h"
#include "common/code/content/curveanim.h"
#include "basketball/code/lettering.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/uniformart.h"
#include "common/code/content/crowd.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/capsule.h"
#include "common/code/menus/markscene.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/audio/gameaudio.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "gfx/texture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/game_settings.h"
#include "tools/game/createpartswriter.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/game/playerwriter.h"
#include "tools/roster/rosterwriter.h"
#include "zqresource/resource.h"

namespace in_a_game {

constexpr int32_t kTeams = 13;  // the dressed roster's teams

// The real device started headless for a game that draws, with the texture module; `config`
// keeps what the test's device changes so that the close gives it back.
inline void OpenDevice(GfxDeviceConfig* config) {
    *config = GfxDeviceConfig::Take();
    HeadlessGfx_Prepare();
    ASSERT_EQ(Gfx_Init(), 1);
    Texture_InitModule();
}
inline void CloseDevice(const GfxDeviceConfig& config) {
    Texture_ShutdownModule();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
    config.Restore();
}

// The models' hooks and handlers and the animations' handlers on the global resource table.
inline void InstallModels() {
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    Model_RegisterHandlers(Resource_GetGlobal());
    Anm_RegisterResourceHandlers();
    Cloth_RegisterResourceHandler();  // the sides' and the shorts' cloth archives
    UniformArt_RegisterHandler();  // the team archives' uniform records
    Uniform_RegisterResourceHandler();  // and their lettering fonts' glyph tables
    ScocsRes_RegisterHandler();  // the game data's floor-shadow caster shapes
    CrowdPlacement_RegisterHandler();  // the crowd archive's placement and state machines
    CrowdAnimFsm_RegisterHandler();
    MarkScene_RegisterHandler();  // the game data's overlay scenes
    CurveAnimRes_RegisterHandler();  // the game data's face clips
}

// Keeps the current folder in `previous`, writes the sample game folder's archives and the dressed
// roster's into `tmp` and makes it current. Fails fatally (the caller checks) if a file is not written.
inline void WriteGameFolder(const TEMP_FOLDER& tmp, char* previous, size_t size) {
    Os_GetCurrentFolder(previous, size);
    for (const GAMEFOLDER_FILE& f : GameFolder_GameArchives(0)) ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes)) << f.name;
    for (const GAMEFOLDER_FILE& f : GameFolder_PlainArchives(HEADLESS_GAME::DressedRosterFiles(kTeams)))
        ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes));
    for (const auto& [name, bytes] : CreatePartsWriter_Archives()) ASSERT_TRUE(Archive_SaveFile(tmp / name, bytes)) << name;
    for (const auto& [name, bytes] : PlayerWriter_ShoeArchives()) ASSERT_TRUE(Archive_SaveFile(tmp / name, bytes)) << name;
    ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
}

// An exhibition of the roster's first two teams, five a side at half speed in the first arena,
// with the game loader's items built.
inline void SetUpExhibition() {
    GameSettingsTest_BlankGame();
    GameSettingsTest_PlainGame();
    InputSync_Init();
    Roster_Init();
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteDressedRoster(kTeams));
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
    GameSettings_SetHomeTeam(Roster_GetTeam(0));
    GameSettings_SetAwayTeam(Roster_GetTeam(1));
    GameSettings_GetRecord()->playersPerSide = 5;
    GameSettings_GetRecord()->gameSpeed = 0.5f;
    GameSettings_GetRecord()->arena = Roster_GetRecord60(0);
    GameLoader_Build();
}

// After Game_Unload: the game's data and the loader's items go, the game audio stops.
// The game loader runs until the prepared game data is loaded, then the game module starts the
// game without frames of loading work.
inline int32_t NoLoadingFrames(float) { return 0; }
inline void LoadAndStartGame() {
    GameData_Prepare(nullptr);
    // The loads run on the worker thread: the bound only keeps a broken load from hanging the
    // test, with room for a loaded machine and a sanitizer tree.
    constexpr int32_t kLoadFrames = 120000;
    int32_t frames = 0;
    while (frames < kLoadFrames && Loader_Update(GameLoader_GetItemTable()) != 1) {
        Lib_Update();
        Os_SleepMicroseconds(1000);
        ++frames;
    }
    ASSERT_LT(frames, kLoadFrames) << "the loader finishes";
    Game_Start(1, NoLoadingFrames);
    ASSERT_EQ(Game_IsLoaded(), 1);
}

inline void ReleaseGame() {
    GameData_Release();
    for (int32_t i = 0; i < 1000 && Loader_Update(GameLoader_GetItemTable()) != 0; ++i) Lib_Update();
    GameLoader_ReleaseItems();
    Loading_WaitIdle(Loading_GetManager());
    AudioEvent_StopAll();
    Snd_ReleaseAll();
    GameAudio_Shutdown();
}

// After the sound is down: the models, the roster and the settings go and `previous` is current again.
inline void ReleaseModelsAndFolder(const char* previous) {
    Model_UnregisterHandlers();
    Anm_UnregisterResourceHandlers();
    Cloth_UnregisterResourceHandler();
    UniformArt_UnregisterHandler();
    ScocsRes_UnregisterHandler();
    CrowdPlacement_UnregisterHandler();
    CrowdAnimFsm_UnregisterHandler();
    MarkScene_UnregisterHandler();
    CurveAnimRes_UnregisterHandler();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
    Roster_Shutdown();
    InputSync_Shutdown();
    GameSettingsTest_BlankGame();
    Os_SetCurrentFolder(previous);
}

}  // namespace in_a_game
