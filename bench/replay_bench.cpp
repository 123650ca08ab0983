// The replay recorder's share of a regular game's frame, and the playback of one recorded frame.
// A live headless game (ten players, the bench, the officials, the ball) records into a 4 MiB
// live buffer, poses at 15 Hz: the same frames run with recording suspended give the frame
// without the recorder, and the difference against the headless budget of about 58 us a frame
// is the recorder's share. Playback of one frame: the buffer's own playback (finding and pairing
// the frame's records for the streams) against a plain copy of the bytes it hands out; the court
// recorder's blend of one pose and one ball pair into the actors; and one whole replay frame
// (buffer, poses and the three camera rigs) against the live game's frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/courtrecorder.h"
#include "bench/bench_game.h"
#include "basketball/code/ballmodels.h"
#include "common/code/camera/replaycamera.h"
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
        for (uint16_t id : {REPLAY_STREAM_POSES, REPLAY_STREAM_BALLS})
            if (REPLAY_STREAM* s = ReplayStream_Find(id)) Replay_AddRecordedStream(s);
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
    // Both snapshots of both streams: what a frame's playback reads.
    std::vector<uint8_t> out(2 * (p.poseBytes + p.ballBytes));
    for (auto _ : state) {
        uint8_t* at = out.data();
        for (int32_t i = 0; i < 2; ++i) {
            std::memcpy(at, p.poses[static_cast<size_t>(i)], p.poseBytes);
            std::memcpy(at + p.poseBytes, p.balls[static_cast<size_t>(i)], p.ballBytes);
            at += p.poseBytes + p.ballBytes;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * (p.poseBytes + p.ballBytes));
}

// The buffer's own share of playing one frame: at a playback position it walks the frame's
// records, pairs the required streams' state records around the position and hands them out.
// Here the streams only copy out the two snapshots they are handed, so the time is the buffer's
// playback plus a copy of the bytes the frame plays; the plain copy below moves the same bytes
// (both snapshots of both streams). Blending the poses into the actors is the court recorder's
// work on top of it, timed by BM_ReplayPlaybackFrame and, for the whole replay frame, by
// BM_ReplayFrame against the live frame.
std::vector<uint8_t> g_copied;
uint32_t g_copiedBytes = 0;

void CopyPair(REPLAY_BUFFER*, const void* a, const void* b, float)
{
    for (const void* p : {a, b}) {
        const auto* r = reinterpret_cast<const REPLAY_RECORD*>(static_cast<const uint8_t*>(p) - 4);
        const uint32_t n = ReplayRecord_GetPayloadSize(r);
        if (g_copiedBytes + n > g_copied.size()) g_copied.resize(g_copiedBytes + n);
        std::memcpy(g_copied.data() + g_copiedBytes, p, n);
        g_copiedBytes += n;
    }
}

REPLAY_STREAM g_copyPoses = {REPLAY_STREAM_POSES, nullptr, nullptr, nullptr, nullptr, CopyPair, nullptr};
REPLAY_STREAM g_copyBalls = {REPLAY_STREAM_BALLS, nullptr, nullptr, nullptr, nullptr, CopyPair, nullptr};

// A second of play recorded, then the playback position half a second in.
bool RecordSecond(RECORDED_GAME* g)
{
    for (int32_t i = 0; i < 60; ++i) g->Frame();
    Replay_SuspendRecording(1);
    return ReplayBuffer_SetTime(g->recording->Buffer(), 0.5f) == 1;
}

void BM_ReplayBufferPlayFrame(benchmark::State& state)
{
    RECORDED_GAME g(state);
    if (!g.game.Started()) return;
    if (!RecordSecond(&g)) {
        state.SkipWithError("no playable second was recorded");
        return;
    }
    REPLAY_BUFFER* buffer = g.recording->Buffer();
    ReplayStream_Register(&g_copyPoses, 1);  // they shadow the court recorder's while they are registered
    ReplayStream_Register(&g_copyBalls, 1);
    uint32_t bytes = 0;
    float step = 0.001f;
    for (auto _ : state) {
        g_copiedBytes = 0;
        ReplayBuffer_Play(buffer);
        benchmark::DoNotOptimize(g_copied.data());
        bytes = g_copiedBytes;
        // Step within the frame and back, so that every play finds the same records.
        ReplayBuffer_Advance(buffer, step);
        step = -step;
    }
    ReplayStream_Unregister(&g_copyBalls);
    ReplayStream_Unregister(&g_copyPoses);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    Replay_ResumeRecording(1);
}

// One replay frame at a 60 fps step: the buffer advanced and played (poses blended into every
// recorded actor, the balls placed) and the three replay camera rigs updated, to set beside the
// live game's frame (BM_GameFrameNotRecorded).
void BM_ReplayFrame(benchmark::State& state)
{
    RECORDED_GAME g(state);
    if (!g.game.Started()) return;
    if (!RecordSecond(&g)) {
        state.SkipWithError("no playable second was recorded");
        return;
    }
    REPLAY_BUFFER* buffer = g.recording->Buffer();
    ReplayCameras_SetLayout(7);  // the three-view layout: every rig runs
    const VECTOR4 up = {0.0f, 1.0f, 0.0f, 0.0f};
    float step = 1.0f / 60.0f;
    for (auto _ : state) {
        if (!ReplayBuffer_Advance(buffer, step)) step = -step;  // back and forth over the recording
        ReplayBuffer_Play(buffer);
        VECTOR4 ball = {0.0f, 100.0f, 0.0f, 1.0f}, velocity = {0.0f, 0.0f, 0.0f, 0.0f};
        int32_t index = 0;
        Replay_GetFlaggedRecordPosition(buffer, &ball, &velocity, &index);
        for (int32_t c = 0; c < 3; ++c) ReplayCamera_Update(c, ReplayCamera_GetView(c), 1.0f / 60.0f, &ball, &velocity, &ball, &up, 1);
        Ball_ClearDrawList();
    }
    ReplayCameras_SetLayout(0);
    Replay_ResumeRecording(1);
}

BENCHMARK(BM_GameFrameRecorded);
BENCHMARK(BM_GameFrameNotRecorded);
BENCHMARK(BM_ReplayPlaybackFrame);
BENCHMARK(BM_PlainCopyOfTheFrame);
BENCHMARK(BM_ReplayBufferPlayFrame);
BENCHMARK(BM_ReplayFrame);

}  // namespace
