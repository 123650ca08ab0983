// Menus as the software device draws them (null window): a title-sized layout (one scene element
// whose scene holds a coloured plate and ten static text fields in the sample fonts) drawn into
// each frame's lists, and the same frames whole against empty ones; and 200 sprites over 4
// textures drawn as one batched list against the same 200 drawn one by one, each in a frame of
// its own. The draws are timed by hand, the frame's play on the device apart, over a fixed
// number of frames (each costs the software device a few milliseconds).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/code/menus/guidraw.h"
#include "bench/bench_frame.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "gfx/cmdlist_device.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/font2.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/skeleton.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "tests/support/headless_machine.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/scene.h"
#include "tools/text/textwriter.h"
#include "zqresource/context.h"

namespace {

constexpr NAME_HASH kPackage = 0x7D1E0000u;
constexpr uint32_t kFirstText = 0x5A110000u;
constexpr int32_t kFields = 10;

// The software device on the null window with the modules menus draw through.
struct DEVICE_ENV {
    DEVICE_ENV()
    {
        HeadlessGfx_PrepareMachineChecked();
        Lib_RunInitFunctions(Lib_GetState());
        ok = Gfx_Init() == 1;
        DrawModules_Start();
        LayoutHandlers_Register();
        // The start applies its display mode over the first frames.
        for (int32_t i = 0; i < 8; ++i) Frame(nullptr);
    }
    ~DEVICE_ENV()
    {
        LayoutHandlers_Unregister();
        Frame(nullptr);
        DrawModules_Stop();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
    }
    DEVICE_ENV(const DEVICE_ENV&) = delete;
    DEVICE_ENV& operator=(const DEVICE_ENV&) = delete;

    // One whole frame: cleared, drawn by `draw`, played and presented; the seconds `draw` took.
    template <typename F>
    static double Frame(F draw)
    {
        const double seconds = BenchFrame_Draw(draw);
        GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr);
        return seconds;
    }
    bool ok = false;
};

// The layout, its scene, the sample fonts and the ten texts, loaded into the engine's registry.
struct TITLE_ENV : DEVICE_ENV {
    std::string folder;
    std::vector<std::unique_ptr<ZQSTATICCONTEXT>> contexts;
    std::vector<uint32_t> tableWords;
    TEXT_TABLE* savedTable = nullptr;
    LAYOUT_INSTANCE* layout = nullptr;

    TITLE_ENV()
    {
        folder = (std::filesystem::temp_directory_path() / ("hoop_menudraw_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        std::vector<TEXT_TABLE_ROW> rows;
        for (int32_t i = 0; i < kFields; ++i) rows.push_back({(kFirstText + 2u * i) | 1u, u"Season  Play Now  Options"});  // looked up with bit 0 set
        std::vector<uint8_t> block = TextTable_WriteBlock(rows);
        tableWords.assign(block.size() / 4 + 1, 0);
        std::memcpy(tableWords.data(), block.data(), block.size());
        TEXT_TABLE* table = reinterpret_cast<TEXT_TABLE*>(tableWords.data());
        TextTable_FixUp(table);
        savedTable = Loc_Get()->mainTable;
        Loc_Get()->mainTable = table;
        ok = ok && Load(TextSample_FontsArchive(), FONT_PACKAGE, "fonts.iff");
        FontStyle_Refresh();

        SCENE_DESC scene;
        scene.name = u"title_scene";
        scene.endTime = 1.0f;
        scene.effects.push_back(Scene_ColourEffect(Hash_Narrow("title_fx")));
        SCENE_MATERIAL plate;
        plate.nameHash = Hash_Narrow("title_plate_mat");
        plate.effect = 0;
        plate.flags = 0x2;
        scene.materials.push_back(plate);
        scene.meshes.push_back(Scene_ColourQuadMesh(u"title_plate", -200.0f, 60.0f, 200.0f, 180.0f, 0xFF2050C0u, 0));
        SCENE_NODE_DESC node;
        node.name = u"title_plate";
        node.meshName = u"title_plate";
        node.flags = 0x04;
        scene.nodes.push_back(node);
        for (int32_t i = 0; i < kFields; ++i) {
            const std::u16string name = u"line" + std::u16string(1, static_cast<char16_t>(u'0' + i));
            MENU_WRITER_TEXT t;
            t.node = name;
            t.textName = name;
            t.type = 0x10u;  // static
            t.fontId = MENU_SAMPLE_BOOTUP_FONT;
            t.boxWidth = 400.0f;
            t.textId = kFirstText + 2u * i;
            SCENE_NODE_DESC n = MenuWriter_TextNode(t);
            n.local.m[3][0] = -180.0f;
            n.local.m[3][1] = 40.0f - 24.0f * static_cast<float>(i);
            scene.nodes.push_back(n);
        }
        LAYOUT_WRITER_LAYOUT l;
        l.name = Hash_Wide(u"title");
        l.elements.push_back(LayoutWriter_SceneElement(u"title_element", u"title_scene"));
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        MenuWriter_AddScene(&w, dram, scene);
        LayoutWriter_AddToArchive(&w, dram, l.name, l);
        ok = ok && Load(w.WriteStatic(), kPackage, "title.iff");
        layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, l.name, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
        ok = ok && layout != nullptr;
        if (layout != nullptr) Layout_Bind(layout, nullptr, 1);
    }
    ~TITLE_ENV()
    {
        Gfx_WaitForPusher();
        for (std::unique_ptr<ZQSTATICCONTEXT>& c : contexts) c->Unload();
        contexts.clear();
        FontStyle_Refresh();
        Loc_Get()->mainTable = savedTable;
        TextPool_Shutdown();
        std::filesystem::remove_all(folder);
    }
    bool Load(const std::vector<uint8_t>& archive, NAME_HASH package, const char* file)
    {
        const std::string path = folder + "/" + file;
        if (!Archive_SaveFile(path, archive)) return false;
        const std::u16string wide(path.begin(), path.end());
        std::unique_ptr<ZQSTATICCONTEXT> c(new ZQSTATICCONTEXT());
        if (!Resource_LoadContext(Resource_GetGlobal(), c.get(), package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                  u"menudraw bench", 1)) {
            return false;
        }
        contexts.push_back(std::move(c));
        return true;
    }
};

void BM_MenuTitleLayoutDraw(benchmark::State& state)
{
    TITLE_ENV env;
    if (!env.ok) {
        state.SkipWithError("the title layout did not load");
        return;
    }
    const uint32_t before = HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device);
    for (auto _ : state) state.SetIterationTime(DEVICE_ENV::Frame([&] { Layout_Draw(env.layout, nullptr); }));
    state.counters["primitives_per_frame"] =
        benchmark::Counter(static_cast<double>(HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device) - before) /
                           static_cast<double>(state.iterations()));
}
// The time is the layout's draw into the frame's lists, the frame's play on the device apart.
BENCHMARK(BM_MenuTitleLayoutDraw)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// The same frames whole, the software device's play and present included, against empty ones.
void BM_MenuTitleLayoutWholeFrame(benchmark::State& state)
{
    TITLE_ENV env;
    if (!env.ok) {
        state.SkipWithError("the title layout did not load");
        return;
    }
    for (auto _ : state) DEVICE_ENV::Frame([&] { Layout_Draw(env.layout, nullptr); });
}
BENCHMARK(BM_MenuTitleLayoutWholeFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuEmptyWholeFrame(benchmark::State& state)
{
    DEVICE_ENV env;
    for (auto _ : state) DEVICE_ENV::Frame(nullptr);
}
BENCHMARK(BM_MenuEmptyWholeFrame)->Unit(benchmark::kMicrosecond);

// A full screen of text: 40 lines of 50 glyphs in the menus' font (font 2 at 0.625, 20-pixel
// lines at 1280 x 720), the sample font's textured glyphs (each line one draw, or a draw a glyph)
// against the same screen in a font whose every glyph is one flat block of the same advance;
// whole frames, against empty ones.
struct TEXT_SCREEN_ENV : TITLE_ENV {
    FONT2* blocks = nullptr;
    TEXT_SCREEN_ENV()
    {
        SCENE_DESC d;
        d.name = u"font";
        EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("block_fx"));
        EB_PARAM diffuse{"Diffuse"};
        diffuse.initial = {1.0f, 1.0f, 1.0f, 1.0f};
        fx.params = {diffuse};
        fx.techniques[0].passes[0].pixelShader = "ps.flat";
        fx.techniques[0].passes[0].constants = {EB_CONSTANT_USE{0, 0}};
        d.effects.push_back(fx);
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow("block_mat");
        m.effect = 0;
        m.flags = 0x2;
        d.materials.push_back(m);
        d.meshes.push_back(Scene_ColourQuadMesh(u"block", 1.0f, -14.0f, 9.0f, 2.0f, 0xFFFFFFFFu, 0));
        SCENE_NODE_DESC node;
        node.name = u"blocks";
        node.meshName = u"block";
        node.flags = 0x14;
        d.nodes.push_back(node);
        SCENE_FONT f;
        f.glyphMesh = Hash_Wide(u"blocks");
        f.smallMaterial = static_cast<int32_t>(m.nameHash);
        f.flat = 0;
        f.metrics[2] = 16.0f;
        f.metrics[3] = -5.0f;
        f.metrics[4] = 16.0f;
        for (uint16_t c = 32; c < 127; ++c) f.glyphs.push_back({c, 0, 0, 11.0f, {}});
        d.fonts.push_back(f);
        const NAME_HASH name = Hash_Narrow("bench_blocks");
        ok = ok && Load(Scene_WriteArchive(d, name, RESOURCE_TYPE_FONT2), FONT_PACKAGE, "blocks.iff");
        if (ok)
            blocks = FontGlyph_Get(Resource_Query(Resource_GetGlobal(), 0,
                                                  RESOURCE_KEY{RESOURCE_CLASS_DRAM, FONT_PACKAGE, name, RESOURCE_TYPE_FONT2, nullptr, 0}),
                                   0);
        ok = ok && blocks != nullptr && FontStyle_Get(17)->font != nullptr;
    }
    void Draw(FONT2* font, float scale) const
    {
        static const char16_t line[] = u"The quick brown fox jumps over the lazy dog 12345,";  // 50
        const float kept = font->scale;
        Font2_SetScale(font, scale);
        for (int32_t row = 0; row < 40; ++row) {
            const MATRIX4 t{{{1.5f, 0, 0, 0}, {0, 1.5f, 0, 0}, {0, 0, 1, 0}, {8.0f, 18.0f * static_cast<float>(row), 10.0f, 1}}};
            const float at[4] = {0, 0, 0, 1};
            Font2_Draw(font, line, 50, at, &t, 0.0f, 0.0f, 2);
        }
        Font2_SetScale(font, kept);
    }
};

void BM_TextScreen2000Glyphs(benchmark::State& state)
{
    TEXT_SCREEN_ENV env;
    if (!env.ok) {
        state.SkipWithError("the fonts did not load");
        return;
    }
    const bool glyphs = state.range(0) != 0, merged = state.range(0) != 2;
    FONT2* font = glyphs ? FontStyle_Get(17)->font : env.blocks;
    const float scale = glyphs ? FontStyle_Get(17)->scale : 1.0f;
    Skeleton_SetPlacedPartsMerged(merged ? 1 : 0);
    for (auto _ : state) DEVICE_ENV::Frame([&] { env.Draw(font, scale); });
    Skeleton_SetPlacedPartsMerged(1);
    state.SetLabel(!glyphs ? "blocks" : merged ? "glyph pages, a draw a line" : "glyph pages, a draw a glyph");
}
// Against BM_MenuEmptyWholeFrame: the text's cost is the difference; against the blocks, the cost
// of reading the glyph pages.
BENCHMARK(BM_TextScreen2000Glyphs)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

// 200 sprites of 16 x 16 over four textures, the textures taking turns.
struct SPRITE_ENV : DEVICE_ENV {
    TEXTURE_RECORD textures[4];
    GUI_SPRITE sprites[4];
    std::vector<GUI_PLACED_SPRITE> list;
    SPRITE_ENV()
    {
        for (int32_t t = 0; t < 4; ++t) {
            Texture_Create(&textures[t], TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
            sprites[t] = GUI_SPRITE{u"sprite", 0, 0, 16, 16, &textures[t], 0, 1, 0, 1};
        }
        for (int32_t i = 0; i < 200; ++i) {
            list.push_back({static_cast<float>(20 * (i % 30)), static_cast<float>(20 * (i / 30)), 1.0f, 16.0f, 16.0f,
                            &sprites[i % 4], 0xFFFFFFFFu});
        }
    }
    ~SPRITE_ENV()
    {
        Frame(nullptr);
        for (TEXTURE_RECORD& t : textures) Texture_Release(&t);
    }
};

void BM_GuiSpritesBatched200(benchmark::State& state)
{
    SPRITE_ENV env;
    for (auto _ : state) {
        state.SetIterationTime(
            DEVICE_ENV::Frame([&] { benchmark::DoNotOptimize(GuiSprites_DrawBatched(env.list.data(), 200)); }));
    }
}
BENCHMARK(BM_GuiSpritesBatched200)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_GuiSpritesOneByOne200(benchmark::State& state)
{
    SPRITE_ENV env;
    for (auto _ : state) {
        state.SetIterationTime(DEVICE_ENV::Frame([&] {
            for (const GUI_PLACED_SPRITE& s : env.list) GuiSprite_DrawSized(s.sprite, s.colour, s.x, s.y, s.z, s.width, s.height);
        }));
    }
}
BENCHMARK(BM_GuiSpritesOneByOne200)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
