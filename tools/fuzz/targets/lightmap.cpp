// The court light map: static archives holding a grey texture under the light map's name, loaded
// through the engine's texture handler, taken by the light map (which refuses a map without its
// bytes) and sampled over and around the court.
#include "basketball/code/director/lightmap.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/game/gamefolderwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0x7E770001u;

// The two small maps come before the full-size one, so both odd sizes and the real one are
// covered. Bytes follow i * 37 + 11 cut to eight bits: 11, 48, 85, and at i = 7 the sum 270
// becomes 14. At the full width the pattern gives way to the game folder's own texels.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    struct MAP {
        uint16_t width, height;
    };
    for (const MAP m : {MAP{5, 3}, MAP{1, 1}, MAP{GAMEFOLDER_LIGHTMAP_WIDTH, GAMEFOLDER_LIGHTMAP_HEIGHT}}) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        std::vector<uint8_t> texels(static_cast<size_t>(m.width) * m.height);
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 37 + 11);
        if (m.width == GAMEFOLDER_LIGHTMAP_WIDTH) texels = GameFolder_CourtLightMapTexels();
        GameFolder_AddGreyTexture(&w, LIGHTMAP_NAME, m.width, m.height, texels);
        out->push_back(w.WriteStatic());
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    // The comma expression gives the static a value, so the handler is registered once for the one
    // environment that serves every input.
    static const bool registered = (Texture_RegisterResourceHandler(&env.global), true);
    (void)registered;
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("lightmap.iff");
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("lightmap.iff"), data, size), "scratch file not written");
    // Counted after the environment and handler exist, so their own allocations do not show up as
    // leaks in CheckClean.
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        // The inner scope ends the context's life before the allocation count is compared.
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            const TEXTURE_RECORD* t = static_cast<const TEXTURE_RECORD*>(Resource_Query(
                &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, LIGHTMAP_NAME, RESOURCE_TYPE_TXTR, nullptr, 0}));
            if (LightMap_Use(t)) {
                // Being volatile, the sum keeps the compiler from dropping the samples.
                volatile uint32_t sum = 0;
                // The points run far past the court on both axes, to test how huge coordinates
                // become texel positions.
                for (float x : {-1.0e9f, -775.4f, -1.0f, 0.0f, 6.1f, 775.4f, 1.0e9f})
                    for (float z : {-1.0e9f, -1432.56f, 0.0f, 12.3f, 1432.56f, 1.0e9f}) sum = sum + LightMap_Sample(x, 0.0f, z);
                FUZZ_CHECK((LightMap_Sample(0.0f, 0.0f, 0.0f) >> 24) == 0xFFu, "a sample is opaque");
            }
            // Runs whether the map was taken or refused, and before the unload, so the light map
            // lets go of the texture while its context still exists.
            LightMap_Shutdown();
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a light map archive");
}

const FUZZ_TARGET kTarget = {"lightmap", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
