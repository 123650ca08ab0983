// Texts as the menus draw them: resolving a format handle (an id text with an integer and a nested
// literal) against composing the same finished format text directly, and 200 lines of 40
// characters laid out by a text object in one frame (with a writer-made font; its glyphs have no
// mesh, so the cost is the layout's, not the device's).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/code/txt/gametext.h"
#include "common/code/txt/texthandle.h"
#include "common/code/txt/textregistry.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/numfmt.h"
#include "gfx/font2.h"
#include "tools/scene/scene.h"
#include "tools/text/textwriter.h"

namespace {

constexpr uint32_t kScore = 0x1001;
const char16_t kFormat[] = u"{0} points for {1}";
const char16_t kName[] = u"the home team";

struct TEXT_BENCH {
    std::vector<uint32_t> tableWords;
    TEXT_DATABASE database;
    TEXT_BENCH()
    {
        // The block is bytes but is read as a TEXT_TABLE, so it is copied into 32-bit words for
        // alignment. Dividing by 4 and adding 1 covers a partial last word: 10 bytes take 3 words,
        // and 8 bytes also take 3, the last one staying zero.
        std::vector<uint8_t> block = TextTable_WriteBlock({{kScore, kFormat}});
        tableWords.assign(block.size() / 4 + 1, 0);
        std::memcpy(tableWords.data(), block.data(), block.size());
        TEXT_TABLE* t = reinterpret_cast<TEXT_TABLE*>(tableWords.data());
        // Works on the copy in place, so tableWords must not be resized or reassigned once t
        // points into it.
        TextTable_FixUp(t);
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        TextDatabase_Construct(&database);
        TextDatabase_InitFromTable(&database, t, 0x77, 1000);
        TextRegistry_AddDatabase(TextRegistry_Get(), &database);
    }
    // The registry is given the address of this object's database, and the destructor resets the
    // registry and the pool. A copy would run that teardown twice.
    TEXT_BENCH(const TEXT_BENCH&) = delete;
    TEXT_BENCH& operator=(const TEXT_BENCH&) = delete;
    ~TEXT_BENCH()
    {
        TextDatabase_Destroy(&database);
        TextRegistry_Reset();
        TextPool_Shutdown();
    }
};

void BM_ResolveFormatHandle(benchmark::State& state)
{
    TEXT_BENCH b;
    TEXT_HANDLE id = kScore, name, h;
    TextHandle_MakeFromString(&name, kName, -1);
    int32_t points = 12;
    // The arguments go in by address, so points and name have to outlive h. In kFormat, {0} takes
    // the integer and {1} the nested handle.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&points), TextArg(&name)}};
    TextHandle_MakeFormatted(&h, &id, args);
    char16_t out[256];
    for (auto _ : state) {
        // A new string buffer over the same array for each pass; its construction is therefore
        // part of the measured time.
        ZQSTRINGBUFFER sb(out, 256);
        TextHandle_Resolve(&h, &sb);
        benchmark::DoNotOptimize(out[0]);
    }
    // Both handles are released by hand before b leaves scope, because its destructor shuts the
    // text pool down.
    TextHandle_Release(&h);
    TextHandle_Release(&name);
}
BENCHMARK(BM_ResolveFormatHandle);

void BM_ComposeFinishedFormat(benchmark::State& state)
{
    const char16_t* name = kName;
    int32_t points = 12;
    // Built once outside the loop, so only the composing is timed. It is given the addresses of
    // points and name, which must stay in scope until the loop ends.
    auto args = Fmt_Args(&points, &name);
    char16_t out[256];
    for (auto _ : state) {
        Fmt_Compose(out, 256, kFormat, args);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(BM_ComposeFinishedFormat);

void BM_GameTextFrameOf200Lines(benchmark::State& state)
{
    SCENE_DESC d;
    SCENE_FONT f;
    // Printable ASCII only, codes 32 to 126, which makes 95 glyphs; a sample line using other
    // characters would have no glyph here.
    for (uint16_t c = 32; c < 127; ++c) f.glyphs.push_back({c, 0, 0, 10.0f, {}});
    d.fonts.push_back(f);
    std::vector<uint8_t> main, graphics;
    SCENE_LAYOUT layout;
    Scene_Write(d, &main, &graphics, &layout);
    std::vector<uint32_t> words(main.size() / 4 + 1, 0);
    std::memcpy(words.data(), main.data(), main.size());
    uint8_t* base = reinterpret_cast<uint8_t*>(words.data());
    // The font sits at an offset into the main block, so the pointer is valid only while words is
    // alive and keeps its size.
    FONT2* font = reinterpret_cast<FONT2*>(base + layout.controllers);
    Font2_Bind(font, nullptr);
    const char16_t line[] = u"Home 102, Visitors 99 |RED|final|RESTORE_COLOR|";
    for (auto _ : state) {
        GAMETEXT text;
        text.font = font;
        text.right = 640.0f;
        text.bottom = 480.0f;
        for (int i = 0; i < 200; ++i) {
            // The pen is set again for each line, since laying out text moves it. Lines are 2
            // units apart, so the last (i = 199) starts at 398, still above the bottom of 480.
            text.pen[0] = 0.0f;
            text.pen[1] = static_cast<float>(i) * 2.0f;
            char16_t area[TEXT_BUFFER_CHARS];
            ZQTEXT_STRINGBUFFER buffer(&text, area, TEXT_BUFFER_CHARS);
            buffer.AppendWide(line, 40);
        }
        benchmark::DoNotOptimize(text.pen[0]);
    }
}
BENCHMARK(BM_GameTextFrameOf200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
