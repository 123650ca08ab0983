// The game event log over a full store (512 records): one frame's detectors with 20 posts and 100
// questions, against the budget of a 48-minute game simulated in 10 s (58 us a frame at 60 fps),
// with possessions of 60 events and with one possession over the whole store;
// and a whole-store walk of the history beside a plain scan of 512 records of 32 bytes, which it
// should stay within twice of.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/menus/eventstore.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

HEADLESS_GAME* Game()
{
    static HEADLESS_GAME game;
    static const bool started = [] {
        if (!game.Start()) return false;
        GAME_STATE* g = Game_GetState();
        g->period = 1;
        g->periodLength = 720.0f;
        g->phase = PHASE_LIVE;
        return true;
    }();
    return started ? &game : nullptr;
}

// A full store: possessions of 100 events each until the pool has wrapped.
void FillStore()
{
    static const int32_t kTypes[] = {EVENT_CATCH, EVENT_PASS, EVENT_SHOT_START, EVENT_SHOT_RELEASE, EVENT_BOX_OUT, EVENT_BODY_CONTACT};
    for (int32_t n = 0; n < 6; ++n) {
        EventLog_StartPossession();
        for (int32_t i = 0; i < 100; ++i) {
            GameClock_Advance(1, 0.05f);
            EventLog_PostAtBall(kTypes[i % 6], nullptr, nullptr, i);
        }
    }
}

void BM_EventLogFrame(benchmark::State& state)
{
    if (Game() == nullptr) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    FillStore();
    static const int32_t kPosts[] = {EVENT_CATCH, EVENT_PASS, EVENT_BOX_OUT, EVENT_BODY_CONTACT, EVENT_SHOT_HANG};
    static const int32_t kAsked[] = {EVENT_CATCH, EVENT_PASS, EVENT_WHISTLE, EVENT_SHOT_START, EVENT_STEAL};
    // The argument: events a possession before the next starts (0: one possession to the end, the
    // worst case, every walk crossing the whole store).
    const int32_t perPossession = static_cast<int32_t>(state.range(0));
    int32_t posted = 0;
    int64_t sink = 0;
    for (auto _ : state) {
        EventLog_Update(1.0f / 60.0f);
        for (int32_t i = 0; i < 20; ++i) EventLog_PostAtBall(kPosts[i % 5], nullptr, nullptr, i);
        posted += 20;
        if (perPossession > 0 && posted >= perPossession) {
            EventLog_StartPossession();
            posted = 0;
        }
        const int32_t n = EventLog_GetPossession();
        for (int32_t q = 0; q < 20; ++q) {
            const int32_t type = kAsked[q % 5];
            const GAME_EVENT* e = EventLog_FindInPossession(n - (q % 3), type);
            sink += EventLog_GetEventPossession(e);
            sink += EventLog_CountInCurrentPossession(type, nullptr, nullptr);
            sink += static_cast<int64_t>(EventLog_TimeSinceInPossession(type));
            sink += EventLog_FindLatestOfType(type) != nullptr;
            sink += EventLog_GetHomeScoreAt(EventLog_FindLatest());
        }
        StandIn_ClearLog();
    }
    benchmark::DoNotOptimize(sink);
    // The time of one frame as a share of the 58 us budget.
    state.counters["budget_share"] = benchmark::Counter(58e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventLogFrame)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_HistoryWholeWalk(benchmark::State& state)
{
    if (Game() == nullptr) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    FillStore();
    int64_t sink = 0;
    for (auto _ : state) {
        EVENT_NODE_REF c;
        EventStore_Last(&c);
        sink += EventNode_FindPrevOfKind(&c, EVENT_DIRECTOR_MARK, EVENT_STORE_NO_STOP);  // never there: every record
        benchmark::DoNotOptimize(c);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["records"] = EventStore_GetCount();
}
BENCHMARK(BM_HistoryWholeWalk);

void BM_PlainScan512(benchmark::State& state)
{
    struct RECORD {
        int32_t type;
        int32_t words[7];
    };
    static_assert(sizeof(RECORD) == 32);
    static RECORD records[512];
    for (int32_t i = 0; i < 512; ++i) records[i].type = 1 + i % 105;
    int64_t sink = 0;
    for (auto _ : state) {
        const RECORD* found = nullptr;
        benchmark::DoNotOptimize(records);
        for (int32_t i = 511; i >= 0; --i) {
            if (records[i].type == EVENT_DIRECTOR_MARK + 1000) {
                found = &records[i];
                break;
            }
        }
        sink += found != nullptr;
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_PlainScan512);

}  // namespace
