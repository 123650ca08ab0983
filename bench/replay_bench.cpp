// The replay recorder's share of a regular game's frame, and the playback of one recorded frame.
// A live headless game (ten players, the bench, the officials, the ball) records into a 4 MiB
// live buffer, poses at 15 Hz: the same frames run with recording suspended give the frame
// without the recorder, and the difference against the headless budget of about 58 us a frame
// is the recorder's share. Playback blends one pose and one ball record pair into the actors,
// against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/courtrecorder.h"
#include "bench/bench_game.h"
#include "common/code/arena/ballmodels.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "tests/support/replay_recording.h"

namespace {

constexpr int32_t kReplayBytes = 4 * 1024 * 1024;

// The game and its recording, with the recorder's streams required as the game module starts them.
struct RECORDED_GAME {
    explicit RECORDED_GAME(benchmark::State& state) : game(state, true)
    {
        recording = std::make_unique<REPLAY_RECORDING>(kReplayBytes);
        Replay_ResetRecorder();
        Replay_ResumeRecording(0);
        Replay_BeginFrame(0, 1.0f / 60.0f);
    }
    ~RECORDED_GAME() { recording.reset(); }
    void Frame()
    {
        recording->NextFrame();
        game.Game().Step();
    }
    BENCH_GAME game;
    std::unique_ptr<REPLAY_RECORDING> recording;
};

void RunFrames(benchmark::State& state, bool recorded)
{
    RECORDED_GAME g(state);
    if (!g.game.Started()) return;
    if (!recorded) Replay_SuspendRecording(1);
    for (int32_t i = 0; i < 30; ++i) g.Frame();
    for (auto _ : state) g.Frame();
    if (!recorded) Replay_ResumeRecording(1);
}

void BM_GameFrameRecorded(benchmark::State& state) { RunFrames(state, true); }
void BM_GameFrameNotRecorded(benchmark::State& state) { RunFrames(state, false); }

// A pose and a ball record of two successive recorded pose frames.
struct PAIR {
    std::vector<uint8_t*> poses, balls;
    uint32_t poseBytes = 0, ballBytes = 0;
};

PAIR RecordPair(RECORDED_GAME* g)
{
    PAIR p;
    for (int32_t i = 0; i < 240 && p.poses.size() < 2; ++i) {
        g->Frame();
        for (REPLAY_RECORD* r : g->recording->Records(REPLAY_STREAM_POSES)) {
            p.poses.push_back(static_cast<uint8_t*>(ReplayRecord_GetPayload(r)));
            p.poseBytes = ReplayRecord_GetPayloadSize(r);
        }
        for (REPLAY_RECORD* r : g->recording->Records(REPLAY_STREAM_BALLS)) {
            if (p.balls.size() < 2) p.balls.push_back(static_cast<uint8_t*>(ReplayRecord_GetPayload(r)));
            p.ballBytes = ReplayRecord_GetPayloadSize(r);
        }
    }
    return p;
}

void BM_ReplayPlaybackFrame(benchmark::State& state)
{
    RECORDED_GAME g(state);
    if (!g.game.Started()) return;
    const PAIR p = RecordPair(&g);
    if (p.poses.size() < 2 || p.balls.size() < 2) {
        state.SkipWithError("no two pose frames were recorded");
        return;
    }
    Replay_SuspendRecording(1);
    REPLAY_BUFFER* buffer = g.recording->Buffer();
    float fraction = 0.0f;
    for (auto _ : state) {
        Replay_PlayPoses(buffer, p.poses[0], p.poses[1], fraction);
        Replay_PlayBalls(buffer, p.balls[0], p.balls[1], fraction);
        Ball_ClearDrawList();  // the frame's draw would take them
        fraction = fraction < 0.9f ? fraction + 0.1f : 0.0f;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (p.poseBytes + p.ballBytes));
    Replay_ResumeRecording(1);
}

void BM_PlainCopyOfTheFrame(benchmark::State& state)
{
    RECORDED_GAME g(state);
    if (!g.game.Started()) return;
    const PAIR p = RecordPair(&g);
    if (p.poses.size() < 2 || p.balls.size() < 2) {
        state.SkipWithError("no two pose frames were recorded");
        return;
    }
    std::vector<uint8_t> out(p.poseBytes + p.ballBytes);
    for (auto _ : state) {
        std::memcpy(out.data(), p.poses[0], p.poseBytes);
        std::memcpy(out.data() + p.poseBytes, p.balls[0], p.ballBytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (p.poseBytes + p.ballBytes));
}

BENCHMARK(BM_GameFrameRecorded);
BENCHMARK(BM_GameFrameNotRecorded);
BENCHMARK(BM_ReplayPlaybackFrame);
BENCHMARK(BM_PlainCopyOfTheFrame);

}  // namespace
