// Pose sampling: a 23-entry clip sampled by the animation layer against a plain loop of slerps
// and lerps over the same values decoded beforehand, and one frame's worth of samples (62
// actors, three poses each); one frame of instance playback for 62 actors.
#include <benchmark/benchmark.h>

#include <cmath>
#include <malloc.h>
#include <cstring>
#include <memory>
#include <vector>

#include "common/code/animation/actor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/mathutil.h"
#include "tools/anim/clipwriter.h"

namespace {

// Gives the byte vectors 16-byte alignment: a clip is written as plain bytes but then used in
// place as an ANM_CLIP.
struct alignas(16) CHUNK {
    uint8_t b[16];
};

constexpr uint32_t kEntries = 23, kFrames = 60;

// One synthetic clip in two forms: the encoded clip for the sampler and the same frames as
// finished poses for the plain loop. clip points into memory's buffer, so memory must not be
// resized once the constructor has run.
struct BENCH_CLIP {
    std::vector<CHUNK> memory;
    ANM_CLIP* clip;
    ANM_POSE decoded[kFrames];

    BENCH_CLIP()
    {
        CLIP_WRITER_CLIP c;
        c.frames = kFrames;
        // 60 frames span 59 intervals, so at 30 frames a second the clip lasts 59 / 30 = 1.967 s,
        // not 2 s.
        c.duration = static_cast<float>(kFrames - 1) / 30.0f;
        c.entries.resize(kEntries);
        for (uint32_t i = 0; i < kEntries; ++i) {
            for (uint32_t f = 0; f < kFrames; ++f) {
                const float a = 0.05f * static_cast<float>(f) + 0.1f * static_cast<float>(i);
                const float w = std::cos(a), x = 0.4f * std::sin(a), y = 0.8f * std::sin(a), z = 0.1f;
                // The four parts do not form a unit quaternion by themselves, so each is divided
                // by the length n.
                const float n = std::sqrt(w * w + x * x + y * y + z * z);
                c.entries[i].rotations.push_back({w / n, x / n, y / n, z / n});
                // Only the even entries get a translation track, 12 of the 23, so the clip mixes
                // entries with and without one.
                if (i % 2 == 0) c.entries[i].translations.push_back({static_cast<float>(f), 1.0f, -2.0f});
            }
        }
        c.root.resize(kFrames);
        const std::vector<uint8_t> bytes = ClipWriter_Write(c);
        // The division rounds down and the 2 makes up for it: 33 bytes give 2 + 2 = 4 chunks, or
        // 64 bytes. At least 17 zeroed bytes follow the clip.
        memory.resize(bytes.size() / 16 + 2);
        std::memcpy(memory.data(), bytes.data(), bytes.size());
        clip = reinterpret_cast<ANM_CLIP*>(memory.data());
        const char* error;
        // The check reads the bytes as written, so it comes before the fix-up. There is no
        // benchmark state here to report an error to, hence the abort.
        if (!Anm_CheckClip(memory.data()->b, static_cast<uint32_t>(bytes.size()), false, &error)) std::abort();
        Anm_FixUpClip(clip);
        // Runs after the fix-up because it samples through the clip itself; the mask ~0ull asks
        // for every entry.
        for (uint32_t f = 0; f < kFrames; ++f) Anm_SampleClipFrame(clip, static_cast<int32_t>(f), ~0ull, nullptr, &decoded[f]);
    }
};

// Built on the first call and then shared. The benchmarks call it ahead of their timed loops, so
// encoding and decoding are not measured.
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
        // Wrapping at 1.9 s keeps the time inside the 1.967 s clip. The plain loop below relies on
        // the same limit: 30 x 1.9 = 57, so its a + 1 is at most 58 and the last decoded frame is
        // 59.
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
        // The fraction between two frames: t = 0.0411 gives f = 1.233, so frames 1 and 2 are
        // blended with u = 0.233.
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
        // The start times are staggered by up to 0.01 x (61 + 2) = 0.63 s. With t wrapping at 1.0
        // the latest sample is at about 1.63 s, still inside the clip.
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

// ---- Instance playback: one frame of 62 actors ----

// A looping second of the player's 21 transform entries and its two shape channels (23 pose
// entries), a root walking forward; `phase` shifts its rotations.
std::vector<uint8_t> PlayerClipBytes(float phase, float duration)
{
    CLIP_WRITER_CLIP c;
    c.frames = 31;
    c.duration = duration;
    c.flags = ANM_CLIP_LOOPING | (2u << ANM_CLIP_CYCLE_SHIFT);
    c.entries.resize(21);
    for (uint32_t i = 0; i < 21; ++i) {
        for (uint32_t f = 0; f < c.frames; ++f) {
            const float a = phase + 0.2f * std::sin(0.2f * static_cast<float>(f)) + 0.1f * static_cast<float>(i);
            const float w = std::cos(a), x = 0.4f * std::sin(a), y = 0.8f * std::sin(a), z = 0.1f;
            const float n = std::sqrt(w * w + x * x + y * y + z * z);
            c.entries[i].rotations.push_back({w / n, x / n, y / n, z / n});
            if (i == 0) c.entries[i].translations.push_back({0.0f, 100.0f + static_cast<float>(f % 4), 0.0f});
        }
    }
    // The third root value grows by 40 a frame and ends at 30 x 40 = 1200, well within int16_t.
    for (uint32_t f = 0; f < c.frames; ++f)
        c.root.push_back(CLIP_WRITER_ROOT{0, 800, static_cast<int16_t>(f * 40), 0});
    // The second key of both channels scales with the duration, 300 for a clip of 1.0 s, so clips
    // of different lengths keep matching shape tracks.
    c.shapes = {{{3, 0}, {5, static_cast<int32_t>(duration * 300.0f)}}, {{4, 0}, {4, static_cast<int32_t>(duration * 300.0f)}}};
    return ClipWriter_Write(c);
}

// The actors point to the instances and the clips into memory, all within this object, so it has
// to stay where it was built; a copy would still point into the source.
struct BENCH_ACTORS {
    static constexpr uint32_t kActors = 62, kFading = 10, kClips = 4;
    std::vector<CHUNK> memory[kClips];
    const ANM_CLIP* clips[kClips];
    ANM_INSTANCE instances[kActors];
    COURT_ACTOR actors[kActors];

    BENCH_ACTORS()
    {
        for (uint32_t k = 0; k < kClips; ++k) {
            // The four clips differ in phase (0 to 0.9) and length (1.0 to 1.3 s), so the actors
            // do not all sample the same data.
            const std::vector<uint8_t> bytes = PlayerClipBytes(0.3f * static_cast<float>(k), 1.0f + 0.1f * k);
            memory[k].resize(bytes.size() / 16 + 2);
            std::memcpy(memory[k].data(), bytes.data(), bytes.size());
            const char* error;
            if (!Anm_CheckClip(memory[k].data()->b, static_cast<uint32_t>(bytes.size()), false, &error)) std::abort();
            ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(memory[k].data());
            Anm_FixUpClip(clip);
            clips[k] = clip;
        }
        for (uint32_t i = 0; i < kActors; ++i) {
            std::memset(static_cast<void*>(&actors[i]), 0, sizeof(actors[i]));
            Anm_InitInstance(&instances[i]);
            actors[i].scale = 1.0f;
            actors[i].instance = &instances[i];
            const float t = 0.013f * static_cast<float>(i);
            // The mix must be started before Fade, which reads slotA's clip. The other 52 actors
            // play a single clip, 13 on each of the four.
            if (i < kFading) {
                Anm_InstanceStartMix(&instances[i], clips[0], clips[1], t, t, 1.0f, 1.0f, 0.4f, 0);
                Fade(i);
            } else {
                Anm_InstanceStart(&instances[i], clips[i % kClips], t, 1.0f);
            }
        }
    }
    // A cross-fade from the actor's mix into the other mix.
    void Fade(uint32_t i)
    {
        // slotA's clip tells which mix is playing: clips[0] means the pair 0 and 1, so the fade
        // goes to 2 and 3; otherwise it goes back to 0 and 1.
        const bool first = instances[i].slotA->clip == clips[0];
        Anm_InstancePlay(&actors[i], first ? clips[2] : clips[0], first ? clips[3] : clips[1], 0.0f, 0.0f, 0.5f, 1.0f,
                         1.0f, 0.5f, 1);
    }
};

// Receives the root motion and leaves the actor where it is; DoNotOptimize only makes the value
// count as used.
void KeepRootMotion(COURT_ACTOR* actor, const ANM_ROOT_SAMPLE* delta)
{
    benchmark::DoNotOptimize(actor);
    benchmark::DoNotOptimize(delta->x);
}

// Rewinds slotA to exactly zero, so time run past the end is dropped, not carried into the next
// round.
void LoopAtEnd(COURT_ACTOR* actor, const ANM_CLIP*) { actor->instance->slotA->time = 0.0f; }

// 62 actors, ten of them always cross-fading between two-clip mixes (under 0.4 ms wanted).
void BM_AnmInstanceUpdate62Actors(benchmark::State& state)
{
    // Built before the first heap reading, so the clips' and actors' own allocations stay out of
    // the counter.
    const std::unique_ptr<BENCH_ACTORS> actors = std::make_unique<BENCH_ACTORS>();
    BENCH_ACTORS& b = *actors;
    // Heap in use before and after: playback allocates nothing (the counter stays 0).
    const size_t before = mallinfo2().uordblks;
    for (auto _ : state) {
        for (uint32_t i = 0; i < BENCH_ACTORS::kActors; ++i) {
            // A finished fade is replaced before the update, so all ten fading actors enter each
            // frame with a blend under way. The restart is part of the measured time.
            if (i < BENCH_ACTORS::kFading && (b.instances[i].flags & ANM_INSTANCE_BLENDING) == 0) b.Fade(i);
            Anm_InstanceUpdate(&b.instances[i], &b.actors[i], 1.0f / 60.0f, KeepRootMotion, LoopAtEnd, 0);
        }
        benchmark::DoNotOptimize(b.instances);
    }
    state.counters["heap_bytes_grown"] = static_cast<double>(mallinfo2().uordblks - before);
}
// Reported in microseconds, so the wanted 0.4 ms reads as 400.
BENCHMARK(BM_AnmInstanceUpdate62Actors)->Unit(benchmark::kMicrosecond);

}  // namespace
