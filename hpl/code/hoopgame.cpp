// The program's entry: what the start-up does with the modules that exist so far. It builds
// the boot block, runs the init registry (which starts the resource system), starts the library
// (network, controllers, graphics, textures, legacy materials, views, primitives, debug font)
// and the media service, and runs frames until the window is closed. Without a display there
// is nobody to close it, so a headless run stops after a short frame budget.
#include <cstdint>

#include "audio/audiostream.h"
#include "audio/mediaservice.h"
#include "audio/voicepool.h"
#include "core/debugout.h"
#include "core/gameheap.h"
#include "core/lib.h"
#include "core/thread.h"
#include "gfx/cmdlist_device.h"
#include "gfx/debugfont.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/legacymaterial.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/window/window.h"
#include "net/hashnames.h"
#include "net/netmodule.h"
#include "platform/controller.h"
#include "zqresource/resource.h"

namespace {

enum : uint32_t {
    kFrameBudget = 30,
    kFrameMicroseconds = 16667,  // about 60 frames a second
};

struct GAME_LOOP {
    uint32_t frames;
    int32_t headless;
};

GAME_LOOP g_loop = {0, 1};

void Game_Frame() {
    ++g_loop.frames;
}

// Dumps name their hashes through the debug link's name table (the layers below do not link
// the network code).
const char16_t* Game_LookupName(uint32_t hash) {
    return HashNames_Lookup(HashNames_Get(), hash);
}

int32_t Game_Main() {
    Main_GetGameHeap();
    Resource_SetNameLookup(Game_LookupName);
    Texture_SetNameLookup(Game_LookupName);
    // The resource system started in the init registry; the checked texture handler goes in
    // after its engine handlers, so TXTR resources find it first.
    Texture_RegisterResourceHandler(nullptr);
    Net_InstallModule();
    Controller_InstallModule();
    Gfx_InstallModule();
    Texture_InstallModule();
    LegacyMaterial_InstallModule();
    View_InstallModule();
    View_InstallSceneHooks();
    Prim_InstallModule();
    Model_InstallModule();
    DebugFont_InstallModule();
    CmdList_InstallDeviceOps();
    g_loop.headless = HostWindow_ChooseBackend() == HOSTWINDOW_BACKEND_NULL;
    Lib_Init();
    MediaService_Start();
    Lib_AddFrameCallback(Game_Frame, LIB_PLACE_END);
    while (!g_loop.headless || g_loop.frames < kFrameBudget) {
        if (Lib_Update()) {
            break;
        }
        Gfx_BeginFrame();
        Gfx_Clear(0xFF102040u, 0, 1.0f);
        Gfx_EndFrame();
        if (g_loop.headless) {
            Thread_Sleep(kFrameMicroseconds);
        }
    }
    DebugOutput_Print("hoopgame: engine started and ran its frames; no game modules yet\n", DEBUG_CATEGORY_DEBUG);
    return 0;
}

}  // namespace

int main() {
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    // Before the init run: the resource system takes its sound heap when it starts.
    Snd_InstallModule();
    AudioStream_InstallModule();
    Lib_RunInitFunctions(Lib_GetState());
    Game_Main();
    return boot->exitCode;
}
