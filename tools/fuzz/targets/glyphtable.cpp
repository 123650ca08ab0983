// A uniform's glyph table as stored: entries whose columns and widths run past the font texture,
// tables shorter than the font's glyphs, and names of every character drawn into targets
// narrower than the name must stay inside both textures.
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/lettering.h"
#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "tools/fuzz/fuzz.h"
#include "tools/game/letteringwriter.h"

namespace {

struct TEXTURE {
    TEXTURE(uint32_t w, uint32_t h, uint32_t levels)
    {
        uint32_t size = 0, align = 16;
        Texture_GetSize(TEXFMT_A8R8G8B8, w, h, 1, 1, levels, &size, &align, 0, nullptr);
        memory.assign(size / 4 + 4, 0xFF808080u);
        Texture_Create(&t, TEXFMT_A8R8G8B8, w, h, 1, 1, levels, memory.data(), 0, 0, nullptr, 0);
    }
    ~TEXTURE() { Texture_Release(&t); }
    std::vector<uint32_t> memory;
    TEXTURE_RECORD t;
};

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(LetteringWriter_GlyphTable(true));
    out->push_back(LetteringWriter_GlyphTable(false));
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<GLYPH_ENTRY> entries(size / sizeof(GLYPH_ENTRY));
    if (!entries.empty()) std::memcpy(entries.data(), data, entries.size() * sizeof(GLYPH_ENTRY));
    const GLYPH_TABLE table = {entries.data(), static_cast<int32_t>(entries.size())};
    TEXTURE font(256, 16, 1);
    TEXTURE name(64, 16, 3);
    TEXTURE number(32, 16, 3);
    std::u16string text;
    for (char16_t c = 0x20; c < 0x120; ++c) {
        text.push_back(c);
        if (text.size() == LETTERING_NAME_CHARS) {
            Lettering_DrawText(text.c_str(), &font.t, &table, &name.t, 0);
            text.clear();
        }
    }
    for (const char16_t* n : {u"A", u"AB", u"ABC", u"O'NEIL-SMITH VAN DER BERG"}) Lettering_DrawText(n, &font.t, &table, &name.t, 0);
    for (int32_t n = 0; n < 128; ++n) Lettering_DrawNumber(n, &font.t, &table, &number.t);
}

const FUZZ_TARGET kTarget = {"glyphtable", Seeds, Run, 512};

}  // namespace

FUZZ_REGISTER(kTarget)
