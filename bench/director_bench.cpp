// The presentation director's per-frame cost: one event dispatched through the sample broadcast
// script (its decision program, the queue and the start of the winning sequence, ended again so
// every iteration does the same), and one advance of 64 running sequences. The headless budget
// is about 58 us a frame (a 48-minute game in 10 s at 60 frames a second); the aim is a tenth.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/sequence.h"
#include "common/code/shell/gameloop.h"
#include "core/random.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"

namespace {

// A written script registered for the benchmark's run, and everything taken back after it.
class BENCH_SCRIPT {
public:
    explicit BENCH_SCRIPT(const DIRSCRIPT& script) : m_block(DirScript_Write(script))
    {
        Director_Init();
        Rand_Seed(Main_CommonRandom(), 1);
        m_ok = m_block.Register();
    }
    ~BENCH_SCRIPT()
    {
        Director_UnregisterScript(Script());
        Director_Init();
    }
    BENCH_SCRIPT(const BENCH_SCRIPT&) = delete;
    BENCH_SCRIPT& operator=(const BENCH_SCRIPT&) = delete;
    DIRECTOR_SCRIPT* Script() { return m_block.Script(); }
    bool Ok() const { return m_ok; }

private:
    SCRIPT_BLOCK m_block;
    bool m_ok = false;
};

void BM_DirectorDispatchSampleShot(benchmark::State& state)
{
    BENCH_SCRIPT script(DirScript_SampleScript());
    if (!script.Ok()) {
        state.SkipWithError("the sample script did not register");
        return;
    }
    DIRECTOR_EVENT event{};
    event.type = DIRSCRIPT_EVENT_SHOT;
    DIRECTOR_EVENT_LIST* list = Director_GetEventList(script.Script(), DIRSCRIPT_EVENT_SHOT);
    int64_t fired = 0;
    for (auto _ : state) {
        fired += Director_HandleEvent(&event);
        // Back to where the dispatch began: no sequence running, neither rule fired.
        Director_ClearSequences();
        for (uint32_t r = 0; r < list->ruleCount; ++r) DirectorList_Rules(list)[r]->lastFired = -1.0f;
    }
    state.counters["fired"] = benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DirectorDispatchSampleShot);

void BM_DirectorAdvance64Sequences(benchmark::State& state)
{
    DIRSCRIPT s;
    DIRSCRIPT_RULE r;
    r.priority = 1;
    r.instructions = {DirScript_Note(DirScript_AddText(&s, u"long look")), DirScript_Wait(1.0e9f)};
    DirScript_AddRule(&s, 10, r);
    BENCH_SCRIPT script(s);
    DIRECTOR_EVENT event{};
    event.type = 10;
    for (uint32_t i = 0; i < DIRECTOR_SEQUENCE_SLOTS; ++i) Director_HandleEvent(&event);
    int32_t running = 0;
    for (const DIRECTOR_SEQUENCE_SLOT& slot : Director_GetSequenceState()->slots) running += slot.sequence != nullptr;
    if (!script.Ok() || running != static_cast<int32_t>(DIRECTOR_SEQUENCE_SLOTS)) {
        state.SkipWithError("64 sequences did not start");
        return;
    }
    for (auto _ : state) Director_Advance(1.0f / 60.0f);
}
BENCHMARK(BM_DirectorAdvance64Sequences);

}  // namespace
