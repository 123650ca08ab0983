// The highlight editor's per-frame cost on a full reel: 29 clips and 400 events (stickers,
// flashes, speed changes and sounds), one frame being the playback step with its event range,
// the main pass and the 2D pass on the null device. The frame budget leaves the editor 2 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/standins/standin.h"

namespace {

constexpr float kClipLength = 3.0f;
constexpr int32_t kKinds[4] = {REEL_EVENT_STICKER, REEL_EVENT_FLASH, REEL_EVENT_SPEED, REEL_EVENT_SOUND};

void FullReel()
{
    HighlightCreate_Reset();
    HighlightCreate_ClearViewOnly();
    REEL_RECORD* reel = HighlightCreate_GetRecord();
    std::memset(reel, 0, sizeof(REEL_RECORD));
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    s->editorState = HC_STATE_RUNNING;
    s->editMode = HC_MODE_TIMELINE;
    s->screenWidth = 640;
    s->screenHeight = 480;
    s->clipCount = static_cast<int32_t>(REEL_MAX_CLIPS);
    for (int32_t i = 0; i < s->clipCount; ++i)
        reel->clips[i] = REEL_CLIP{nullptr, REEL_CLIP_AREA_SIZE / 32, kClipLength, kClipLength * static_cast<float>(i)};
    s->reelLength = kClipLength * static_cast<float>(s->clipCount);
    const float step = s->reelLength / static_cast<float>(REEL_MAX_EVENTS + 1);
    for (int32_t i = 0; i < static_cast<int32_t>(REEL_MAX_EVENTS); ++i) {
        const int32_t kind = kKinds[i % 4];
        const REEL_WORD a = kind == REEL_EVENT_FLASH ? ReelWord_Int(static_cast<int32_t>(HC_FLASH_COLOURS[i % 4]))
                                                     : ReelWord_Float(kind == REEL_EVENT_SPEED ? 1.0f : 0.0f);
        const REEL_WORD b = kind == REEL_EVENT_SOUND ? ReelWord_Int(i % REEL_SOUNDS) : ReelWord_Float(0.5f);
        Reel_AddEvent(step * static_cast<float>(i + 1), kind, a, b, 0);
    }
    s->playing = 1;
}

void BM_HighlightEditorFrameOnAFullReel(benchmark::State& state)
{
    StandIn_Reset();
    FullReel();
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    if (HighlightCreate_GetRecord()->eventCount != static_cast<int32_t>(REEL_MAX_EVENTS)) {
        state.SkipWithError("the reel did not take 400 events");
        return;
    }
    for (auto _ : state) {
        if (!s->playing) {
            // The reel's end: round again from its start, as watching it again does.
            ReelPlay_Seek(0.0f);
            s->playing = 1;
        }
        ReelPlay_Step(1.0f / 60.0f);
        HighlightCreate_Draw();
        HighlightCreate_Draw2D();
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(s->reelTime);
    ReelSfx_StopAll();
    HighlightCreate_Reset();
    StandIn_Reset();
}
BENCHMARK(BM_HighlightEditorFrameOnAFullReel);

}  // namespace
