// Pose sampling: a 23-entry clip sampled by the animation layer against a plain loop of slerps
// and lerps over the same values decoded beforehand, and one frame's worth of samples (62
// actors, three poses each).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/mathutil.h"
#include "tools/anim/clipwriter.h"

namespace {

struct alignas(16) CHUNK {
    uint8_t b[16];
};

constexpr uint32_t kEntries = 23, kFrames = 60;

struct BENCH_CLIP {
    std::vector<CHUNK> memory;
    ANM_CLIP* clip;
    ANM_POSE decoded[kFrames];

    BENCH_CLIP()
    {
        CLIP_WRITER_CLIP c;
        c.frames = kFrames;
        c.duration = static_cast<float>(kFrames - 1) / 30.0f;
        c.entries.resize(kEntries);
        for (uint32_t i = 0; i < kEntries; ++i) {
            for (uint32_t f = 0; f < kFrames; ++f) {
                const float a = 0.05f * static_cast<float>(f) + 0.1f * static_cast<float>(i);
                const float w = std::cos(a), x = 0.4f * std::sin(a), y = 0.8f * std::sin(a), z = 0.1f;
                const float n = std::sqrt(w * w + x * x + y * y + z * z);
                c.entries[i].rotations.push_back({w / n, x / n, y / n, z / n});
                if (i % 2 == 0) c.entries[i].translations.push_back({static_cast<float>(f), 1.0f, -2.0f});
            }
        }
        c.root.resize(kFrames);
        const std::vector<uint8_t> bytes = ClipWriter_Write(c);
        memory.resize(bytes.size() / 16 + 2);
        std::memcpy(memory.data(), bytes.data(), bytes.size());
        clip = reinterpret_cast<ANM_CLIP*>(memory.data());
        const char* error;
        if (!Anm_CheckClip(memory.data()->b, static_cast<uint32_t>(bytes.size()), false, &error)) std::abort();
        Anm_FixUpClip(clip);
        for (uint32_t f = 0; f < kFrames; ++f) Anm_SampleClipFrame(clip, static_cast<int32_t>(f), ~0ull, nullptr, &decoded[f]);
    }
};

BENCH_CLIP& Clip()
{
    static BENCH_CLIP c;
    return c;
}

void BM_AnmSampleClipPose(benchmark::State& state)
{
    BENCH_CLIP& c = Clip();
    static ANM_POSE pose;
    float t = 0.0f;
    for (auto _ : state) {
        Anm_SampleClipPose(c.clip, nullptr, t, (1ull << kEntries) - 1, &pose);
        benchmark::DoNotOptimize(&pose);
        t += 0.0137f;
        if (t > 1.9f) t = 0.0f;
    }
}
BENCHMARK(BM_AnmSampleClipPose);

// The same arithmetic over values decoded beforehand: what the sampler costs beyond decoding.
void BM_AnmPlainSlerpLoop(benchmark::State& state)
{
    BENCH_CLIP& c = Clip();
    static ANM_POSE pose;
    float t = 0.0f;
    for (auto _ : state) {
        const float f = 30.0f * t;
        const uint32_t a = static_cast<uint32_t>(f);
        const float u = f - static_cast<float>(a);
        const ANM_POSE& pa = c.decoded[a];
        const ANM_POSE& pb = c.decoded[a + 1];
        for (uint32_t i = 0; i < kEntries; ++i) {
            Math_QuatSlerp(&pose.entry[i].rotation, &pa.entry[i].rotation, &pb.entry[i].rotation, u);
            Math_QuatNormalize(&pose.entry[i].rotation, &pose.entry[i].rotation);
            Math_Vec4LerpFrom(&pose.entry[i].translation, &pa.entry[i].translation, &pb.entry[i].translation, u);
        }
        benchmark::DoNotOptimize(&pose);
        t += 0.0137f;
        if (t > 1.9f) t = 0.0f;
    }
}
BENCHMARK(BM_AnmPlainSlerpLoop);

// One frame: 62 actors, three poses each (under 0.4 ms wanted).
void BM_AnmFrameOf186Samples(benchmark::State& state)
{
    BENCH_CLIP& c = Clip();
    static ANM_POSE poses[3];
    float t = 0.0f;
    for (auto _ : state) {
        for (uint32_t actor = 0; actor < 62; ++actor)
            for (uint32_t p = 0; p < 3; ++p)
                Anm_SampleClipPose(c.clip, nullptr, t + 0.01f * static_cast<float>(actor + p), (1ull << kEntries) - 1,
                                   &poses[p]);
        benchmark::DoNotOptimize(poses);
        t += 0.0167f;
        if (t > 1.0f) t = 0.0f;
    }
}
BENCHMARK(BM_AnmFrameOf186Samples)->Unit(benchmark::kMicrosecond);

}  // namespace
