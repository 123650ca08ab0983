// Uniform lettering at a game's load: the names and both numbers of 24 players drawn into their
// three targets each, from fonts of the writer's glyph tables over memory, against a plain copy of
// the same targets' texels in the same run. The lettering is to stay within 50 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/lettering.h"
#include "gfx/texpixel.h"
#include "tests/support/memory_texture.h"
#include "tools/game/letteringwriter.h"

namespace {

constexpr int32_t kPlayers = 24;
constexpr uint32_t kInk = 0xFFFFFFFFu;
const char16_t* const kNames[] = {u"Okafor", u"d'Arcy", u"Mbappe-Lunga", u"van Tassel", u"Nguyen", u"Abernathy-Okonkwo"};

// A font texture over memory: each glyph's columns inked, the rest the writer's background.
struct FONT {
    explicit FONT(bool names) : bytes(LetteringWriter_GlyphTable(names))
    {
        const auto* e = reinterpret_cast<const GLYPH_ENTRY*>(bytes.data());
        const int32_t n = static_cast<int32_t>(bytes.size() / sizeof(GLYPH_ENTRY));
        table = GLYPH_TABLE{e, n};
        const uint32_t width = e[n - 1].x + ((e[n - 1].width + 3u) & ~3u) + 4u;
        texture = std::make_unique<MEMORY_TEXTURE>(width, LETTERING_WRITER_GLYPH_HEIGHT, 1, LETTERING_WRITER_BACKGROUND);
        for (int32_t g = 0; g < n; ++g)
            for (uint32_t y = 2; y + 2 < LETTERING_WRITER_GLYPH_HEIGHT; ++y)
                for (uint32_t x = e[g].x; x < static_cast<uint32_t>(e[g].x + e[g].width); ++x)
                    Texture_WriteTexelRaw(&texture->t, kInk, x, y, 0, 0, 0);
    }
    std::vector<uint8_t> bytes;
    GLYPH_TABLE table{};
    std::unique_ptr<MEMORY_TEXTURE> texture;
};

// Every player's three targets, at the writer's sizes and levels.
struct TARGETS {
    TARGETS()
    {
        for (int32_t p = 0; p < kPlayers; ++p) {
            list.push_back(std::make_unique<MEMORY_TEXTURE>(LETTERING_WRITER_NAME_WIDTH, LETTERING_WRITER_GLYPH_HEIGHT,
                                                            LETTERING_WRITER_TARGET_LEVELS));
            for (int32_t k = 0; k < 2; ++k)
                list.push_back(std::make_unique<MEMORY_TEXTURE>(LETTERING_WRITER_NUMBER_WIDTH, LETTERING_WRITER_GLYPH_HEIGHT,
                                                                LETTERING_WRITER_TARGET_LEVELS));
        }
    }
    TEXTURE_RECORD* At(int32_t player, int32_t k) { return &list[static_cast<size_t>(3 * player + k)]->t; }
    std::vector<std::unique_ptr<MEMORY_TEXTURE>> list;
};

void BM_LetteringOf24Players(benchmark::State& state)
{
    const FONT names(true), numbers(false);
    TARGETS targets;
    const uint32_t background = LETTERING_WRITER_BACKGROUND & 0x00FFFFFFu;
    for (auto _ : state) {
        for (int32_t p = 0; p < kPlayers; ++p) {
            const int32_t number = (p * 37) % 101;  // 100 among them
            Lettering_DrawText(kNames[p % 6], &names.texture->t, &names.table, targets.At(p, 0), background);
            Lettering_DrawNumber(number, &numbers.texture->t, &numbers.table, targets.At(p, 1));
            Lettering_DrawNumber(number, &numbers.texture->t, &numbers.table, targets.At(p, 2));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LetteringOf24Players)->Unit(benchmark::kMillisecond);

// The floor: the same targets' texels, every level, copied whole from a drawn set.
void BM_LetteringPlainCopyOf24Players(benchmark::State& state)
{
    TARGETS from, to;
    for (auto _ : state) {
        for (size_t i = 0; i < to.list.size(); ++i)
            std::memcpy(to.list[i]->memory.data(), from.list[i]->memory.data(), to.list[i]->memory.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LetteringPlainCopyOf24Players)->Unit(benchmark::kMillisecond);

}  // namespace
