// Crowd classification four spectators at a time against a plain scalar loop of the same tests,
// and a 32-channel curve animation evaluated at its last frame (every evaluation walks each curve
// from its first key) against keys decoded ahead.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/code/content/crowd.h"
#include "common/code/content/curveanim.h"
#include "tools/content/crowdwriter.h"
#include "tools/content/curvewriter.h"

namespace {

// Each of the two comparisons builds its data once in a static fixture, because the library may
// call a benchmark function several times while it settles the iteration count. The crowd fixture
// fills the same spectators for both classifiers from a fixed seed, and the curve fixture keeps
// one animation both in its written form and as decoded keys. kLargest is the largest finite
// float.
constexpr float kLargest = 3.4028235e38f;
constexpr int32_t kSpectators = 10000;
constexpr int32_t kKinds = 4;

// 10,000 spectators in groups of at most 384, the groups cycling through four kinds.
struct CROWD_BENCH {
    std::vector<CROWD_SPECTATOR> spectators;
    std::vector<CROWD_GROUP> groups;
    CROWD_PLACEMENT placement = {};
    CROWD_RENDERER renderer;
    const float heights[4] = {-100, 200, 500, 1000};
    // No finite distance exceeds these limits, so distance does not thin out the crowd.
    const float distances[4] = {kLargest, kLargest, kLargest, kLargest};
    // Read as normal · point + w >= 0, the planes hold x within 3000 either way, y from -500 to
    // 2000 and z from 0 up, which takes in the whole generated crowd.
    VECTOR4 planes[5] = {{1, 0, 0, 3000}, {-1, 0, 0, 3000}, {0, 1, 0, 500}, {0, -1, 0, 2000}, {0, 0, 1, 0}};
    VECTOR4 translation[kKinds] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    CROWD_BENCH()
    {
        // The fixed start value makes the crowd the same in every run and in both benchmarks.
        uint32_t x = 7;
        for (int32_t i = 0; i < kSpectators; ++i) {
            x = x * 1664525u + 1013904223u;
            // Three slices of one random word give x from -3000 to 2999, y from -300 to 1747 and z
            // from 0 to 4095.
            spectators.push_back(CrowdWriter_Spectator(static_cast<float>(x % 6000) - 3000.0f,
                                                       static_cast<float>(x >> 12 & 2047) - 300.0f,
                                                       static_cast<float>(x >> 20 & 4095)));
        }
        // Runs only after the last push_back, since the groups point into the vector and growth
        // could move it. With groups of 384, 26 full ones cover 9,984 spectators and a 27th takes
        // the last 16.
        for (int32_t at = 0; at < kSpectators; at += CROWD_MAX_GROUP) {
            const int32_t n = kSpectators - at < CROWD_MAX_GROUP ? kSpectators - at : CROWD_MAX_GROUP;
            groups.push_back(CROWD_GROUP{n, &spectators[static_cast<size_t>(at)]});
        }
        placement.groupCount = static_cast<int32_t>(groups.size());
        placement.groups = groups.data();
        {
        // Static because the renderer is given its address and goes on being used after this
        // constructor returns. Both fixtures write the same values into it.
        static CROWD_SETTINGS settings;
        settings = CROWD_SETTINGS{0, nullptr, {heights[0], heights[1], heights[2]}, {distances[0], distances[1], distances[2]}, 1000.0f};
        CrowdRenderer_Init(&renderer, &placement, &settings, nullptr, 1.3f);
    }
    }
};

void BM_CrowdClassifyFourWide(benchmark::State& state)
{
    static CROWD_BENCH b;
    for (auto _ : state) {
        for (int32_t g = 0; g < b.placement.groupCount; ++g)
            CrowdRenderer_Classify(&b.renderer, g, b.heights, b.distances, b.planes, &b.translation[g % kKinds]);
        benchmark::DoNotOptimize(b.renderer.bucketCount);
    }
    state.SetItemsProcessed(state.iterations() * kSpectators);
}
BENCHMARK(BM_CrowdClassifyFourWide);

// Does the work in two passes per group, first every level and then the buckets, and writes to the
// renderer's own arrays. The counts are cleared for each group, so after a frame they describe the
// last group only.
void BM_CrowdClassifyScalar(benchmark::State& state)
{
    static CROWD_BENCH b;
    for (auto _ : state) {
        for (int32_t g = 0; g < b.placement.groupCount; ++g) {
            const CROWD_GROUP& group = b.groups[static_cast<size_t>(g)];
            for (int32_t& c : b.renderer.bucketCount) c = 0;
            for (int32_t i = 0; i < group.spectatorCount; ++i)
                b.renderer.levels[i] = Crowd_LevelOf(&group.spectators[i], b.renderer.cullRadius, b.heights,
                                                     b.distances, b.planes, &b.translation[g % kKinds]);
            for (int32_t i = 0; i < group.spectatorCount; ++i) {
                const int32_t level = b.renderer.levels[i];
                // A level of 4 or more has no bucket, and that spectator is left out.
                if (level < 4) b.renderer.buckets[level][b.renderer.bucketCount[level]++] = &group.spectators[i];
            }
        }
        benchmark::DoNotOptimize(b.renderer.bucketCount);
    }
    state.SetItemsProcessed(state.iterations() * kSpectators);
}
BENCHMARK(BM_CrowdClassifyScalar);

// 32 scalar channels of 60 keys each, one key a second.
struct CURVE_BENCH {
    std::vector<uint8_t> bytes;
    // Points into bytes, which must not be resized or reassigned once this is set.
    CURVE_ANIM* anim = nullptr;
    struct KEY {
        float seconds, value, in, out;
    };
    std::vector<std::vector<KEY>> decoded;

    CURVE_BENCH()
    {
        CURVE_WRITER_ANIM a;
        // The frame of the last key: 59 × 60 = 3540, or 59 s at 60 frames a second.
        a.lastFrame = 59 * 60;
        a.channelKinds.assign(32, 0);
        for (int32_t c = 0; c < 32; ++c) {
            CURVE_WRITER_CURVE curve;
            for (int32_t k = 0; k < 60; ++k) {
                CURVE_WRITER_KEY key;
                key.frame = k * 60;
                // The largest sum is 59 × 37 + 31 × 11 = 2524, so the remainder never wraps and
                // each curve climbs evenly by 37 a key.
                key.value = ((k * 37 + c * 11) % 4000) - 2000;
                key.inMode = key.outMode = 2;
                curve.keys.push_back(key);
            }
            a.curves.push_back(curve);
        }
        bytes = CurveWriter_Write(a);
        anim = reinterpret_cast<CURVE_ANIM*>(bytes.data());
        for (uint32_t field : {12u, 16u, 20u, 24u}) {
            uint32_t v;
            std::memcpy(&v, bytes.data() + field, 4);
            // A stored offset counts from its own field and is one too high, which leaves 0 free
            // to mean null. A value of 41 in the field at byte 16 points to byte 16 + 41 - 1 = 56.
            const uintptr_t p = v == 0 ? 0 : reinterpret_cast<uintptr_t>(bytes.data()) + field + v - 1;
            std::memcpy(bytes.data() + field, &p, 4);
        }
        for (const CURVE_WRITER_CURVE& curve : a.curves) {
            std::vector<KEY> keys;
            for (const CURVE_WRITER_KEY& k : curve.keys)
                keys.push_back(KEY{static_cast<float>(k.frame) / 60.0f, static_cast<float>(k.value) / 2047.0f, 0, 0});
            for (size_t i = 0; i < keys.size(); ++i) {
                // The slope at a key runs through its two neighbours, and an end key stands in for
                // the neighbour it lacks. Here every slope comes to 37 / 2047, about 0.018 a
                // second. A lone key would have no span and gets slope 0.
                const KEY& p = keys[i == 0 ? 0 : i - 1];
                const KEY& n = keys[i + 1 < keys.size() ? i + 1 : i];
                const float s = n.seconds == p.seconds ? 0.0f : (n.value - p.value) / (n.seconds - p.seconds);
                keys[i].in = keys[i].out = s;
            }
            decoded.push_back(keys);
        }
    }
};

void BM_Curve32ChannelsAtLastFrame(benchmark::State& state)
{
    static CURVE_BENCH b;
    float out[32];
    for (auto _ : state) {
        CurveAnim_Evaluate(b.anim, b.anim->lastFrame, nullptr, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Curve32ChannelsAtLastFrame);

void BM_Curve32ChannelsPredecoded(benchmark::State& state)
{
    static CURVE_BENCH b;
    float out[32];
    const float t = static_cast<float>(b.anim->lastFrame) / 60.0f;
    for (auto _ : state) {
        for (size_t c = 0; c < 32; ++c) {
            const std::vector<CURVE_BENCH::KEY>& keys = b.decoded[c];
            size_t lo = 0, hi = keys.size() - 1;
            // Halves the range until lo and hi are adjacent, with lo at or before t. At t = 59 s
            // lo goes 0, 29, 44, 51, 55, 57, 58 and hi stays at 59, so the last segment is used.
            while (hi - lo > 1) {
                const size_t mid = (lo + hi) / 2;
                (keys[mid].seconds <= t ? lo : hi) = mid;
            }
            const CURVE_BENCH::KEY &ka = keys[lo], &kb = keys[hi];
            const float h = kb.seconds - ka.seconds, x = t - ka.seconds;
            const float ya = ka.value, yb = kb.value, da = ka.out, db = kb.in;
            // Cubic Hermite between the two keys, with their slopes as end tangents. At the last
            // key h and x are both 1 and the sum reduces to yb. It divides by h, so neighbouring
            // keys must differ in time.
            out[c] = ya + x * (da + x * ((3 * (yb - ya) - h * (db + 2 * da)) / (h * h) +
                                         x * (h * (db + da) + 2 * (ya - yb)) / (h * h * h)));
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Curve32ChannelsPredecoded);

}  // namespace
