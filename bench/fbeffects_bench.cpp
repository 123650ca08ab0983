// The frame-buffer effects' blur chain against a plain full-screen copy of the same frame on the
// software device (null window, its default mode): per frame either the depth of field's scene
// (the frame resolved, reduced and blurred into the small targets, then blended back over the
// frame) or the frame resolved and copied by one single-tap pass into the same small target.
// Reported per frame; the share of a 60 fps frame is the time over 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "common/code/arena/blur.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/content/lens.h"
#include "common/code/shell/settings.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/gputhread.h"
#include "tests/support/headless_machine.h"

namespace {

struct BLUR_BENCH_ENV {
    BLUR_BENCH_ENV()
    {
        HeadlessGfx_PrepareMachineChecked();
        Lib_RunInitFunctions(Lib_GetState());
        ok = Gfx_Init() == 1;
        msaa = Settings_GetValue(VIDEOSETTING_MSAA);
        Settings_SetValue(VIDEOSETTING_MSAA, 0);
        FrameBufferEffect_Init();
        DepthOfField_InitForGame();
        DepthOfField_Enable();
        ok = ok && FrameBufferEffect_GetState()->created == 1;
        for (int32_t i = 0; i < 4; ++i) Frame(true);
    }
    ~BLUR_BENCH_ENV()
    {
        DepthOfField_Disallow();
        FrameBufferEffect_Shutdown();
        Settings_SetValue(VIDEOSETTING_MSAA, msaa);
        Gfx_Shutdown();
        HeadlessGfx_Reset();
    }
    BLUR_BENCH_ENV(const BLUR_BENCH_ENV&) = delete;
    BLUR_BENCH_ENV& operator=(const BLUR_BENCH_ENV&) = delete;

    // One whole frame with the blur chain or the plain copy; the seconds of the whole frame.
    double Frame(bool blur)
    {
        const auto start = std::chrono::steady_clock::now();
        Gfx_BeginFrame();
        Gfx_Clear(0xFF204060u, 0, 1.0f);
        if (blur) {
            FrameBufferEffect_BeginScene();
            FrameBufferEffect_EndScene();
        } else {
            COMMAND_LIST* list = Gfx_GetCommandLists()->defaultList;
            TEXTURE_RECORD* scene = SceneTarget_GetResolvedTexture();
            CmdList_Resolve(list, 0, scene, 0, 0, 0, nullptr, nullptr, nullptr);
            static const float kOne[1] = {1.0f};
            const BLUR_KERNEL copy{1, kOne, 1.0f, 1.0f, 0.0f};
            FRAMEBUFFER_EFFECT_STATE* s = const_cast<FRAMEBUFFER_EFFECT_STATE*>(FrameBufferEffect_GetState());
            Blur_RunPasses(&s->blurA, &s->blurB, list, scene, 1, &copy, 15u, 0, 1);
            CmdList_SetDefaultTargets(list);
        }
        Gfx_EndFrame();
        GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    int32_t msaa = 0;
    bool ok = false;
};

void Run(benchmark::State& state, bool blur)
{
    BLUR_BENCH_ENV env;
    if (!env.ok) {
        state.SkipWithError("the device or the frame-buffer effects did not start");
        return;
    }
    const uint32_t passes = Blur_GetCounters()->passes;
    int64_t frames = 0;
    for (auto _ : state) {
        state.SetIterationTime(env.Frame(blur));
        ++frames;
    }
    state.counters["passes"] =
        frames > 0 ? static_cast<double>(Blur_GetCounters()->passes - passes) / static_cast<double>(frames) : 0.0;
}

void BM_BlurChainFrame(benchmark::State& state) { Run(state, true); }
void BM_PlainCopyFrame(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_BlurChainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlainCopyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
