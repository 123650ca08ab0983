// One frame of the menu engine: the update and the draw of a controller whose stack has three
// levels that all run (a screen with two overlays), every level on the standard handler over the
// recording stand-ins of the page steps.
#include <benchmark/benchmark.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/standin.h"

namespace {

const MENU_DEFINITION kScreen = {nullptr, u"BenchScreen", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, 0, 0, MENU_DEF_BACK | MENU_DEF_SELECT, 0};
const MENU_DEFINITION kOverlay = {nullptr, u"BenchOverlay", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 0, 0, MENU_DEF_BACK, 0};

void BM_MenuFrameThreeLevels(benchmark::State& state) {
    StandIn_Reset();
    InputSync_Init();
    Menu_InitSystem();
    const int32_t id = Menu_CreateController(&kScreen, 0);
    MENU_CONTROLLER* menu = Menu_GetControllerById(id);
    Menu_PushOverlay(menu, &kOverlay);
    Menu_PushOverlay(menu, &kOverlay);
    for (auto _ : state) {
        Menu_UpdateController(id, 1.0f / 60.0f);
        Menu_DrawController(id);
        // The call log keeps its first calls only: empty it now and then, as a frame's tests would.
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(menu->depth);
    Menu_ShutdownSystem();
    InputSync_Shutdown();
    StandIn_Reset();
}
BENCHMARK(BM_MenuFrameThreeLevels);

}  // namespace
