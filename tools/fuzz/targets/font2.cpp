// Font records as a font model holds them: the check refuses references that leave the block;
// a record it passes binds, answers glyph, kerning and measuring queries for every character from
// inside the block, and unbinds to its stored bytes.
#include <cstring>

#include "gfx/font2.h"
#include "gfx/model.h"
#include "tools/fuzz/fuzz.h"
#include "tools/scene/scene.h"

namespace {

std::vector<uint8_t> FontBlock(const SCENE_FONT& f)
{
    SCENE_DESC d;
    d.fonts.push_back(f);
    std::vector<uint8_t> main, graphics;
    SCENE_LAYOUT layout;
    Scene_Write(d, &main, &graphics, &layout);
    // The record first, the rest of the model after it, as the target reads its input.
    std::vector<uint8_t> out(main.begin() + layout.controllers, main.end());
    std::vector<uint8_t> head(main.begin(), main.begin() + layout.controllers);
    out.insert(out.end(), head.begin(), head.end());
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    SCENE_FONT f;
    for (uint16_t c = u'a'; c <= u'e'; ++c) f.glyphs.push_back({c, 1, 2, 10.0f, {}});
    f.glyphs.push_back({u'A', 0, 0, 9.0f, {{u'V', -2.0f}, {u'W', -1.0f}}});
    f.glyphs.push_back({0, 0, 0, 7.0f, {}});
    out->push_back(FontBlock(f));
    SCENE_FONT empty;
    out->push_back(FontBlock(empty));
    // Two ranges, so the order check has something to refuse once a mutation swaps them.
    SCENE_FONT two;
    two.glyphs = {{u'0', 0, 0, 5.0f, {}}, {u'1', 0, 0, 5.0f, {}}, {u'x', 0, 0, 6.0f, {{u'y', -1.0f}}}, {u'y', 0, 0, 6.0f, {}}};
    out->push_back(FontBlock(two));
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < sizeof(FONT2)) return;
    // The record at the start of an aligned copy of the block (its references are relative).
    std::vector<uint32_t> words(size / 4 + 2, 0);
    uint8_t* block = reinterpret_cast<uint8_t*>(words.data());
    std::memcpy(block, data, size);
    FONT2* font = reinterpret_cast<FONT2*>(block);
    if (!Font2_Check(font, block, size, nullptr)) {
        FUZZ_CHECK(std::memcmp(block, data, size) == 0, "a refused record was changed");
        return;
    }
    MODEL_INSTANCE model{};
    Font2_Bind(font, &model);
    // Bound in a model with no pages and no glyph mesh: nothing lies past what it found.
    FUZZ_CHECK(Font2_CheckBound(font, nullptr) == 1, "a record with no page or mesh refused at bind");
    // A sound record's characters run upwards, range after range.
    for (int32_t r = 1; r < font->rangeCount; ++r)
        FUZZ_CHECK(font->ranges[r].first > font->ranges[r - 1].last, "a checked record's ranges out of order");
    const char16_t probe[] = {u'a', u'A', u'V', 0x4E2D, u' ', u'W', 0xFFFF, 1, 0};
    for (uint32_t c = font->firstChar; c <= font->lastChar && c - font->firstChar < 4096; ++c) {
        const FONT2_GLYPH* g = Font2_FindGlyph(font, static_cast<uint16_t>(c));
        if (g == nullptr) continue;
        const uint8_t* at = reinterpret_cast<const uint8_t*>(g);
        FUZZ_CHECK(at >= block && at + sizeof(FONT2_GLYPH) <= block + size, "a glyph outside the block");
        for (char16_t b : probe) Font2_Kerning(font, g, static_cast<uint16_t>(c), b);
    }
    Font2_MeasureString(font, probe, 8);
    for (char16_t a : probe) Font2_MeasureChar(font, a, u'V');
    Font2_Unbind(font);
    // Everything but the words the binding fills (44 to 64) is as stored.
    FUZZ_CHECK(std::memcmp(block, data, 44) == 0 && std::memcmp(block + 64, data + 64, size - 64) == 0,
               "the unbound record differs from the stored one");
}

const FUZZ_TARGET kTarget = {"font2", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
