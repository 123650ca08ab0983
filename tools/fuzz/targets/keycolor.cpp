// Key colour resources: writer-made palettes in static archives, loaded through the key colour
// handler; every palette's colours are read back through the palette lookup, then unloaded.
#include "common/code/menus/menuresources.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/menus/menuwriters.h"

namespace {

// Loads each input as one key colour resource under a fixed package and name, and walks the loaded
// palettes in a callback. Seeds supplies a table with filled and empty palettes and a table with
// none. The environment and the handler outlive the single run, so inputs share one registration.
constexpr NAME_HASH kPackage = 0x6B630000u;
constexpr NAME_HASH kName = 0x6B630001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(KeyColorWriter_Write({{0xFF102030u, 0xFF405060u, 0xFF708090u}, {}, {0x80FFFFFFu}}));
    out->push_back(KeyColorWriter_Write({}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static KEYCOLOR_RESOURCE_HANDLER handler;
    // The comma expression registers the handler once, when the first run initialises the static.
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, KEYCOLOR_RESOURCE_TYPE, data, size, "keycolor.iff", "key colours",
                         [](void* d) {
        const KEYCOLOR_RESOURCE* k = static_cast<const KEYCOLOR_RESOURCE*>(d);
        volatile uint32_t sum = 0;
        // The loop goes one step past each end: with three palettes, p runs from -1 to 3, and both
        // -1 and 3 must give null.
        for (int32_t p = -1; p <= k->paletteCount; ++p) {
            const KEYCOLOR_PALETTE* palette = KeyColor_GetPalette(k, p);
            FUZZ_CHECK((palette != nullptr) == (p >= 0 && p < k->paletteCount), "a palette outside the table");
            if (palette == nullptr) continue;
            FUZZ_CHECK(palette->count <= 0 || palette->colours != nullptr, "colours counted but none there");
            for (int32_t c = 0; c < palette->count; ++c) sum = sum + palette->colours[c];
        }
    });
}

const FUZZ_TARGET kTarget = {"keycolor", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
