// TXTR resources: static archives of texture records (main block) over their texel data
// (graphics block), loaded through the engine's texture handler. Each loaded texture is read
// texel by texel at its corners and centre on every level and face, and sampled, then unloaded.
#include <cstring>

#include "core/maths.h"
#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

// Writes small texture archives as seeds and loads each input twice through the texture handler,
// the second time with env.refusing passed to the load. AddTexture fills block 0 with the record
// and block 1 with the texels, so an archive needs both blocks added in that order beforehand. Run
// finds the loaded records by query, has ReadTexture touch them, unloads the package and then
// checks the heap against the count taken at the start of the pass. The environment and its
// handler registration are shared by all inputs.
constexpr NAME_HASH kPackage = 0x7E770000u;

// A stored record and its data, as an archive holds them.
void AddTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint32_t format, uint32_t kind, uint32_t width, uint32_t height,
                uint32_t depth, uint32_t levels, bool palette)
{
    // The record is built in a zeroed buffer, so fields not set below are stored as zero.
    alignas(16) uint8_t raw[sizeof(TEXTURE_RECORD)] = {};
    TEXTURE_RECORD& t = *reinterpret_cast<TEXTURE_RECORD*>(raw);
    t.nameHash = name;
    t.format = format;
    t.element.code = format;
    t.width = static_cast<uint16_t>(width);
    t.height = static_cast<uint16_t>(height);
    t.depth = static_cast<uint8_t>(depth);
    t.flags = kind | levels << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND;
    // The size is worked out from the record itself, so format, dimensions, kind and level count
    // must be set before this call.
    const uint32_t size = Texture_GetDataSize(&t);
    std::vector<uint8_t> data(size + (palette ? 1024 : 0));
    for (uint32_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
    // The stored words are offsets into the data block plus one: 1 means offset 0, and size + 1
    // means the palette right behind the texels. Without a palette its word stays zero, which is
    // distinct from every stored offset.
    const uint32_t one = 1, paletteWord = size + 1;
    std::memcpy(&t.pixels, &one, 4);
    if (palette) {
        std::memcpy(&t.palette, &paletteWord, 4);
        for (uint32_t i = 0; i < 256; ++i) {
            // Opaque grey ramp: entry 2 becomes 0xFF020202.
            const uint32_t c = 0xFF000000u | i * 0x010101u;
            std::memcpy(data.data() + size + i * 4, &c, 4);
        }
    }
    const uint32_t r = w->AddResource(name, RESOURCE_TYPE_TXTR);
    w->SetData(r, 0, raw, sizeof raw);
    w->SetData(r, 1, data);
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    struct ITEM {
        uint32_t format, kind, width, height, depth, levels;
        bool palette;
    };
    // Each row becomes one archive. Together they cover 2D, cube and volume kinds, plain,
    // block-compressed and palette formats, and a 3 by 5 texture whose sides are not powers of
    // two.
    const ITEM sets[][3] = {
        {{TEXFMT_A8R8G8B8, TEXTURE_KIND_2D, 8, 8, 1, 2, false},
         {TEXFMT_DXT1, TEXTURE_KIND_2D, 8, 8, 1, 2, false},
         {TEXFMT_INDEX8, TEXTURE_KIND_2D, 8, 4, 1, 1, true}},
        {{TEXFMT_R5G6B5, TEXTURE_KIND_CUBE, 4, 4, 1, 3, false},
         {TEXFMT_A8L8, TEXTURE_KIND_VOLUME, 4, 4, 4, 1, false},
         {TEXFMT_DXT5, TEXTURE_KIND_2D, 16, 8, 1, 3, false}},
        {{TEXFMT_A16B16G16R16, TEXTURE_KIND_2D, 4, 2, 1, 1, false},
         {TEXFMT_L8, TEXTURE_KIND_2D, 3, 5, 1, 2, false},
         {TEXFMT_A4R4G4B4, TEXTURE_KIND_2D_ALT, 2, 2, 1, 1, false}},
    };
    for (const auto& set : sets) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        NAME_HASH name = 0x100;
        for (const ITEM& i : set)
            AddTexture(&w, name += 0x1001, i.format, i.kind, i.width, i.height, i.depth, i.levels, i.palette);
        out->push_back(w.WriteStatic());
    }
}

void ReadTexture(const TEXTURE_RECORD* t)
{
    const uint32_t levels = (t->flags & TEXFLAG_LEVELS_MASK) >> TEXFLAG_LEVELS_SHIFT;
    const uint32_t faces = (t->flags & TEXFLAG_KIND_MASK) == TEXTURE_KIND_CUBE ? 6 : 1;
    // Volatile keeps the compiler from dropping reads whose results are not used otherwise.
    volatile uint32_t sum = 0;
    // The level count comes from the loaded record. The cap of 16 loses no size, as a 16-bit side
    // is down to 1 by level 15.
    for (uint32_t level = 0; level < levels && level < 16; ++level) {
        // Sides halve at each level but stop at 1: a width of 3 gives 3, 1, 1. That also keeps w -
        // 1 from wrapping below zero.
        const uint32_t w = std::max(1u, static_cast<uint32_t>(t->width) >> level);
        const uint32_t h = std::max(1u, static_cast<uint32_t>(t->height) >> level);
        const uint32_t d = std::max(1u, static_cast<uint32_t>(t->depth) >> level);
        for (uint32_t face = 0; face < faces; ++face) {
            // For a width of 8 at level 1, w is 4 and x takes 0, 2 and 3. When w is 1 all three
            // are 0, so the coordinates stay inside the level.
            for (uint32_t x : {0u, w / 2, w - 1})
                for (uint32_t y : {0u, h / 2, h - 1})
                    for (uint32_t z : {0u, d - 1}) {
                        sum = sum + Texture_ReadTexel(t, x, y, z, face, level, static_cast<int32_t>((x + y) & 1));
                        float f[4];
                        Texture_ReadTexelFloat(t, f, x, y, z, face, level);
                    }
            // The last value lies outside the texture on both axes, with u at 1.5 and v at -0.5,
            // so addressing beyond either edge is sampled too.
            for (float u : {0.0f, 0.37f, 0.999f, 1.5f}) {
                const VECTOR4 uvw = {u, 1.0f - u, u * 0.5f, 0};
                sum = sum + Texture_SampleBilinear(t, &uvw, face, level, 1, 0, 1);
                sum = sum + Texture_SampleBilinear(t, &uvw, face, level, 0, 1, 0);
            }
        }
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    // The comma expression makes the registration part of a static's initialisation, so it happens
    // once and not for each input.
    static const bool registered = (Texture_RegisterResourceHandler(&env.global), true);
    (void)registered;
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("txtr.iff");
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("txtr.iff"), data, size), "scratch file not written");
    for (uint32_t pass = 0; pass < 2; ++pass) {
        // Taken anew in each pass, so that a block left behind is charged to the pass that left
        // it.
        const uint32_t before = env.heap.GetAllocatedCount();
        {
            // The inner scope destroys the context before CheckClean looks at the heap.
            ZQSTATICCONTEXT context;
            if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr,
                                     pass == 1 ? &env.refusing : nullptr, env.work.get(), RESOURCE_WORK_BUFFER_MIN,
                                     u"fuzz", 1)) {
                RESOURCE_DIRECTORY* dir = context.directory;
                for (uint32_t i = 0; i < dir->resourceCount && i < 64; ++i) {
                    const RESOURCE_RECORD* r = dir->resources[i];
                    if (r->type != RESOURCE_TYPE_TXTR) continue;
                    const TEXTURE_RECORD* t = static_cast<const TEXTURE_RECORD*>(Resource_Query(
                        &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, r->name, r->type, nullptr, 0}));
                    // A record still flagged as unbound is passed over, as is a query without a
                    // result; only bound textures have their texels read.
                    if (t != nullptr && !(t->flags & TEXFLAG_UNBOUND)) ReadTexture(t);
                }
                // The unload follows the last read, since dir and the records belong to the loaded
                // archive. A failed load skips it.
                FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
            }
        }
        env.CheckClean(before, "a texture archive");
    }
}

const FUZZ_TARGET kTarget = {"txtr", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
