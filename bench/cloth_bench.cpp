// Cloth: one frame of ten players' garments (ten jerseys, ten shorts), stepped and written out on
// one thread in the vector build against the scalar build, and the same frame as jobs on four
// cloth workers with the pusher's wait for the frame. The first two give the builds' ratio; the
// third is to stay within 2 ms of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "gfx/cmdplay.h"
#include "gfx/skeleton.h"
#include "tools/cloth/clothwriter.h"

namespace {

constexpr int32_t kGarments = 20;

struct GARMENTS {
    GARMENTS()
    {
        joints.assign(12 * 23, 0.0f);
        pose.flags = PALETTE_HEADER_FLAGS | (23u << 18);
        pose.stride = PALETTE_ENTRY_BYTES;
        pose.data = joints.data();
        Pose(0);
        for (int32_t g = 0; g < kGarments; ++g) {
            const std::vector<uint8_t> bytes =
                ClothWriter_Write(g % 2 == 0 ? ClothWriter_Jersey(g / 2 % 5, g / 2 % 3) : ClothWriter_Shorts(g / 2 % 3));
            uint8_t* m = static_cast<uint8_t*>(::operator new(bytes.size(), std::align_val_t(128)));
            std::memcpy(m, bytes.data(), bytes.size());
            if (!Cloth_LoadBlock(m, static_cast<uint32_t>(bytes.size()), nullptr)) std::abort();
            blocks.push_back(m);
            cloth.push_back(reinterpret_cast<CLOTH_RESOURCE*>(m));
            outputs.emplace_back(Cloth_VertexCount(cloth.back()) + 8);
            Cloth_Reset(cloth.back(), joints.data(), 1.05f);
        }
    }
    ~GARMENTS()
    {
        for (uint8_t* m : blocks) ::operator delete(m, std::align_val_t(128));
    }
    // Every joint on a running, turning root.
    void Pose(int32_t frame)
    {
        const float turn = 0.03f * static_cast<float>(frame), c = std::cos(turn), s = std::sin(turn);
        for (int32_t j = 0; j < 23; ++j) {
            float* m = joints.data() + 12 * j;
            m[0] = 1.05f * c;
            m[2] = 1.05f * s;
            m[5] = 1.05f;
            m[8] = -1.05f * s;
            m[10] = 1.05f * c;
            m[3] = 4.0f * static_cast<float>(frame % 200);
            m[7] = 100.0f + 6.0f * std::sin(0.2f * static_cast<float>(frame));
        }
    }
    std::vector<uint8_t*> blocks;
    std::vector<CLOTH_RESOURCE*> cloth;
    std::vector<std::vector<CLOTH_VERTEX>> outputs;
    std::vector<float> joints;
    MATRIX_FORMAT pose{};
};

void OneThread(benchmark::State& state, int32_t vector)
{
    GARMENTS g;
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    int32_t frame = 0;
    for (auto _ : state) {
        g.Pose(++frame);
        for (int32_t i = 0; i < kGarments; ++i) {
            Cloth_StepBuild(vector, g.cloth[i], &down, 1.0f / 60.0f, g.joints.data(), 1.05f);
            Cloth_WriteVerticesBuild(vector, g.cloth[i], g.outputs[i].data());
        }
        benchmark::DoNotOptimize(g.outputs[0][0].position[0]);
    }
}

void BM_ClothFrameScalar(benchmark::State& state) { OneThread(state, 0); }
void BM_ClothFrameVector(benchmark::State& state) { OneThread(state, 1); }
BENCHMARK(BM_ClothFrameScalar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClothFrameVector)->Unit(benchmark::kMicrosecond);

void BM_ClothFrameFourWorkers(benchmark::State& state)
{
    GARMENTS g;
    const int32_t processors[4] = {0, 1, 2, 3};
    Cloth_StartWorkers(4, processors);
    CLOTH_QUEUE* q = ClothQueue_Get();
    std::vector<uint8_t> records(sizeof(CLOTH_JOB) * kGarments + 16);
    uint8_t* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(records.data()) + 15) & ~uintptr_t(15));
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    uint32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        g.Pose(static_cast<int32_t>(frame));
        CLOTH_JOB* jobs[kGarments];
        for (int32_t i = 0; i < kGarments; ++i) {
            jobs[i] = ClothJob_Prepare(base + sizeof(CLOTH_JOB) * i, q, frame, g.cloth[i], &g.pose, &down, 1.05f, 0,
                                       1.0f / 60.0f, g.outputs[i].data());
            ClothQueue_Enqueue(q, jobs[i]);
        }
        // As the pusher: each mesh's upload, then the frame's wait.
        for (CLOTH_JOB* j : jobs) ClothJob_Upload(j);
        ClothQueue_WaitFrame(q, frame);
    }
    Cloth_StopWorkers();
}
BENCHMARK(BM_ClothFrameFourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
