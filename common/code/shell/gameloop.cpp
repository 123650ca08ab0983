#include "common/code/shell/gameloop.h"

#include "common/code/arena/fbeffects.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/camera/camera.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/bootup.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/shell/gameloop_local.h"
#include "common/code/shell/inputscript.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/platform.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "platform/controller.h"
#include "zqresource/asyncthread.h"

namespace {

MAIN_LOOP_STATE g_loop;

}  // namespace

MAIN_LOOP_STATE* Main_GetLoopState() { return &g_loop; }
RANDOM_GENERATOR* Main_CommonRandom() { return &g_loop.commonRandom; }
MENU_CONTROLLER* Main_GetMenuSystem() { return g_loop.menu; }
void Main_SetMenuSystem(int32_t id) {
    g_loop.menuId = id;
    g_loop.menu = Menu_GetControllerById(id);
}
int32_t Main_GetMenuSystemId() { return g_loop.menuId; }
float Main_GetLastFrameTime() { return g_loop.lastFrameTime; }
void Main_SetFrameClock(int64_t previousTicks) { g_loop.previousTicks = previousTicks; }

float Main_UpdateFrameTime() {
    const int64_t now = Time_ReadTicks();
    const float dt = static_cast<float>(now - g_loop.previousTicks) * Time_SecondsPerTick();
    g_loop.previousTicks = now;
    g_loop.lastFrameTime = dt;
    GameQuery_OnFrameStep();
    // A scripted run's clock steps a whole frame each frame, however fast frames are drawn, so
    // its script's frame numbers fall on the same moments every run.
    if (InputScript_IsActive()) {
        g_loop.lastFrameTime = MAIN_SCRIPTED_FRAME_TIME;
        return MAIN_SCRIPTED_FRAME_TIME;
    }
    FRAME_PACING* pacing = FramePacing_Get();
    if (pacing->fixedRate) {
        return FramePacing_GetFrameTime() * static_cast<float>(FramePacing_GetInterval());
    }
    // An unordered value (a clock that went wrong) is cut as well.
    if (!(dt <= MAIN_MAX_FRAME_TIME)) {
        return MAIN_MAX_FRAME_TIME;
    }
    return dt;
}

void Main_SettleBackgroundWork() {
    AsyncThread_WaitQueued(AsyncThread_Get());
    SpeechCache_WaitLoader();
}

void Main_UpdateInput(float dt) {
    InputScript_InputStep();
    Rand_Next64(&g_loop.commonRandom);
    InputSync_SamplePads(Camera_GetHeading());
    while (InputSync_Exchange() == 0) {
    }
    InputSync_Update(dt);
}

void Main_PresentLoadingFrames() {
    LOADING_THREAD* loading = Loading_GetManager();
    Gfx_WaitForPusher();
    // A scripted run presents one frame once the loads are in: a frame per wait would run the
    // boot screens on by however long the machine took to read, and the script's first keys would
    // meet the legal screens in one run and the title in another.
    if (InputScript_IsActive()) {
        Loading_WaitIdle(loading);
    }
    int64_t t0 = Time_ReadTicks();
    for (;;) {
        const int64_t t = Time_ReadTicks();
        const float dt = InputScript_IsActive() ? MAIN_SCRIPTED_FRAME_TIME : static_cast<float>(t - t0) * Time_SecondsPerTick();
        Lib_Update();
        Platform_Register(dt);
        Bootup_Update(dt);
        Gfx_BeginFrame();
        Gfx_Clear(0, 0, 1.0f);
        FrameBufferEffect_BeginScene();
        Bootup_Draw();
        FrameBufferEffect_EndScene();
        Gfx_EndFrame();
        if (Loading_IsIdle(loading)) {
            break;
        }
        t0 = t;
    }
    Gfx_WaitForPusher();
}

uint32_t Main_ReadPadButtons(int32_t pad) { return Controller_GetButtons(pad); }
float Main_ReadPadAnalog(int32_t pad, int32_t axis) { return Controller_GetAnalog(pad, axis); }
