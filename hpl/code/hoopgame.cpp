// The program's entry: what the start-up does with the modules that exist so far. It builds
// the boot block, runs the init registry, starts the library and the media service, and runs
// engine updates until the quit flag is set or the frame budget is spent.
#include <cstdint>

#include "audio/mediaservice.h"
#include "core/debugout.h"
#include "core/gameheap.h"
#include "core/lib.h"
#include "core/thread.h"
#include "net/netmodule.h"

namespace {

enum : uint32_t {
    kFrameBudget = 30,
    kFrameMicroseconds = 16667,  // about 60 frames a second
};

struct GAME_LOOP {
    uint32_t frames;
};

GAME_LOOP g_loop = {0};

void Game_Frame() {
    ++g_loop.frames;
}

int32_t Game_Main() {
    Main_GetGameHeap();
    Net_InstallModule();
    Lib_Init();
    MediaService_Start();
    Lib_AddFrameCallback(Game_Frame, LIB_PLACE_END);
    while (g_loop.frames < kFrameBudget) {
        if (Lib_Update()) {
            break;
        }
        Thread_Sleep(kFrameMicroseconds);
    }
    DebugOutput_Print("hoopgame: engine started and updated; no game modules yet\n", DEBUG_CATEGORY_DEBUG);
    return 0;
}

}  // namespace

int main() {
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    Lib_RunInitFunctions(Lib_GetState());
    Game_Main();
    return boot->exitCode;
}
