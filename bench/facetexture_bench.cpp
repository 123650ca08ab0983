// A created player's face texture built from his coefficients (a 512 x 512 mean face, five
// modes applied, the gamma, the tint and the band) against one mip rebuild of the same texture in
// the same run. The face is made once per created player while players load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/code/menus/facetexture.h"
#include "common/code/menus/texturemips.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"

namespace {

constexpr uint32_t kSide = 512;

struct BENCH_TEXTURE {
    TEXTURE_RECORD t{};
    std::vector<uint8_t> memory;
    BENCH_TEXTURE(uint32_t levels, uint32_t colour)
    {
        uint32_t size = 0;
        Texture_GetSize(TEXFMT_A8R8G8B8, kSide, kSide, 1, 1, levels, &size, nullptr, 0, nullptr);
        memory.assign(size + 16, 0);
        uint8_t* p = memory.data();
        p += (16 - reinterpret_cast<uintptr_t>(p) % 16) % 16;
        Texture_Create(&t, TEXFMT_A8R8G8B8, kSide, kSide, 1, 1, levels, p, 0, 0, nullptr, 0);
        Texture_FillArgb(&t, colour, 0);
    }
    ~BENCH_TEXTURE() { Texture_Release(&t); }
};

void BM_FaceTextureOfACreatedPlayer(benchmark::State& state)
{
    BENCH_TEXTURE base(1, 0xFFC09070u), strip(1, 0xFF906040u), target(1, 0);
    std::vector<std::unique_ptr<BENCH_TEXTURE>> modes;
    for (int32_t i = 0; i < FACE_TEXTURE_MODES; ++i) modes.push_back(std::make_unique<BENCH_TEXTURE>(1, 0xFF907F70u));
    PLAYER_RECORD player{};
    player.word120 = 4u | 3u << 3;
    for (uint8_t& b : player.arrays202) b = 128;
    for (int32_t m : {0, 1, 2, 3, 6}) player.arrays202[FACE_SYMMETRIC_SHAPES + m] = 200;
    FACE_COEFFICIENTS c;
    FaceCoeffs_FromPlayer(&c, &player);
    for (auto _ : state) {
        FACE_SYNTH s;
        s.width = s.height = static_cast<int32_t>(kSide);
        s.base = &base.t;
        s.strip = &strip.t;
        for (int32_t i = 0; i < FACE_TEXTURE_MODES; ++i) s.modes[i] = &modes[static_cast<size_t>(i)]->t;
        s.target = &target.t;
        s.workMemory = nullptr;
        FaceTexture_Synthesize(&c, &s, 0, &player);
        benchmark::DoNotOptimize(target.t.pixels);
    }
}
BENCHMARK(BM_FaceTextureOfACreatedPlayer)->Unit(benchmark::kMillisecond);

// The floor: the same texture's smaller levels rebuilt from level 0.
void BM_FaceTextureMipRebuild(benchmark::State& state)
{
    BENCH_TEXTURE face(10, 0xFFC09070u);
    for (auto _ : state) {
        Texture_BuildMipChain(&face.t);
        benchmark::DoNotOptimize(face.t.pixels);
    }
}
BENCHMARK(BM_FaceTextureMipRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
