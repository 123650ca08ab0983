// The post-game highlight menu's per-frame cost: one frame of the carousel menu on a controller
// with its looping reel current, and the shot chart's count over a full game's shots (160 shot
// records from both sides) with every zone's colour. The front end's frame budget is 2 ms.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/eventtypes.h"
#include "common/code/menus/eventstore.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/hotzones.h"

namespace {

constexpr int32_t kGameShots = 160;

void BM_DvdMenuFrameWithLoopingReel(benchmark::State& state)
{
    StandIn_Reset();
    InputSync_Init();
    Menu_InitSystem();
    DVDMenu_Reset();
    const int32_t id = Menu_CreateController(&DVDMenu, 0);
    Main_SetMenuSystem(id);
    Menu_UpdateController(id, 1.0f / 60.0f);
    DVD_MENU_REEL* reel = DvdReel_Create<DVD_MENU_REEL>(Menu_GetControllerById(id));
    for (int32_t clip = 0; clip < 8; ++clip) HighlightReel_AddClip(reel, clip);
    int32_t step = 1;
    for (auto _ : state) {
        // The carousel keeps moving, so the animation runs every frame.
        if (DVDMenu_GetState()->direction == 0) {
            if (DVDMenu_GetState()->entry == DVDMENU_ENTRIES - 1 || DVDMenu_GetState()->entry == 0) step = -step;
            DVDMenu_Step(step);
        }
        Menu_UpdateController(id, 1.0f / 60.0f);
        Menu_DrawController(id);
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(DVDMenu_GetState()->time);
    DVDMenu_Reset();
    HighlightReel_ShutdownSystem();
    Menu_DestroyController(id);
    Main_SetMenuSystem(-1);
    Menu_ShutdownSystem();
    InputSync_Shutdown();
    StandIn_Reset();
}
BENCHMARK(BM_DvdMenuFrameWithLoopingReel);

void BM_HotZoneCountOverAGamesShots(benchmark::State& state)
{
    EventStore_Reset();
    static PLAYER_RECORD shooters[2] = {};
    shooters[1].word32 = 1u << GAME_PLAYER_SIDE_SHIFT;
    for (int32_t i = 0; i < kGameShots; ++i) {
        SHOT_CHART_RECORD shot{};
        shot.shooter = &shooters[i % 2];
        shot.position[0] = -700.0f + static_cast<float>((i * 37) % 1400);
        shot.position[2] = static_cast<float>((i * 53) % 1400);
        shot.points = static_cast<uint8_t>(i % 3 == 0 ? 3 : 2);
        shot.made = static_cast<uint8_t>(i % 2);
        EVENT_RECORD request{EVENT_SHOT_CHART, {&shot}};
        EventStore_Record(&request);
    }
    uint32_t colours = 0;
    for (auto _ : state) {
        HOTZONE_COUNTS counts;
        HotZones_Count(&counts, 1, nullptr);
        for (int32_t z = 0; z < HOTZONE_COUNT; ++z) colours ^= HotZones_Colour(&counts, z);
    }
    benchmark::DoNotOptimize(colours);
    EventStore_Reset();
}
BENCHMARK(BM_HotZoneCountOverAGamesShots);

}  // namespace
