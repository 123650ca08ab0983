#include "tools/menus/highlightcreatewriter.h"

#include <cmath>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr const char* kEffects[] = {
#include "common/code/menus/highlightcreate/reelsounds.inc"
};
constexpr const char* kStickers[] = {
#include "common/code/menus/highlightcreate/reelstickers.inc"
};
constexpr int32_t kEffectCount = static_cast<int32_t>(sizeof kEffects / sizeof kEffects[0]);
constexpr int32_t kStickerCount = static_cast<int32_t>(sizeof kStickers / sizeof kStickers[0]);
constexpr uint32_t kRate = 22050;

}  // namespace

std::vector<int16_t> HighlightCreateWriter_Effect(int32_t index)
{
    // Two octaves of semitones, lengths from 0.15 s to 0.35 s.
    const float hz = 220.0f * std::pow(2.0f, static_cast<float>(index % 24) / 12.0f);
    const uint32_t frames = kRate * (15u + 5u * static_cast<uint32_t>(index % 5)) / 100u;
    std::vector<int16_t> tone = SoundWriter_Tone(frames, kRate, hz, 0.3f);
    for (uint32_t i = 0; i < frames; ++i) {
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
        tone[i] = static_cast<int16_t>(static_cast<float>(tone[i]) * decay * decay);
    }
    return tone;
}

std::vector<uint32_t> HighlightCreateWriter_Sticker(int32_t index)
{
    const int32_t n = HIGHLIGHTCREATE_STICKER_SIZE;
    // Ten colours around the wheel, one a sticker.
    const uint32_t r = static_cast<uint32_t>(128 + 127 * std::cos(0.628f * static_cast<float>(index)));
    const uint32_t g = static_cast<uint32_t>(128 + 127 * std::cos(0.628f * static_cast<float>(index) - 2.094f));
    const uint32_t b = static_cast<uint32_t>(128 + 127 * std::cos(0.628f * static_cast<float>(index) + 2.094f));
    const uint32_t fill = 0xFF000000u | r << 16 | g << 8 | b;
    std::vector<uint32_t> texels(static_cast<size_t>(n * n), 0u);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 0.5f * n, dy = static_cast<float>(y) + 0.5f - 0.5f * n;
            const float d = std::sqrt(dx * dx + dy * dy) / (0.5f * n);
            if (d <= 1.0f) texels[static_cast<size_t>(y * n + x)] = d > 0.8f ? 0xFFF0F0F0u : fill;
        }
    return texels;
}

std::vector<uint8_t> HighlightCreateWriter_Archive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (int32_t i = 0; i < kEffectCount; ++i)
        SoundWriter_AddResource(&w, dram, sram, Hash_Narrow(kEffects[i]),
                                {{1, kRate, SoundWriter_Pcm16(HighlightCreateWriter_Effect(i))}});
    for (int32_t i = 0; i < kStickerCount; ++i)
        MenuWriter_AddTextureTexelsIn(&w, dram, vram, Hash_Narrow(kStickers[i]), HIGHLIGHTCREATE_STICKER_SIZE,
                                      HIGHLIGHTCREATE_STICKER_SIZE, HighlightCreateWriter_Sticker(i));
    SCENE_DESC card = MenuWriter_PlainScene(u"intro1_card", HIGHLIGHTCREATE_INTRO_SECONDS);
    for (const char16_t* name : {u"cameraShape1", u"text_at", u"text_title", u"text_author"}) {
        SCENE_NODE_DESC node;
        node.name = name;
        card.nodes.push_back(node);
    }
    MenuWriter_AddScene(&w, dram, card);
    LAYOUT_WRITER_LAYOUT intro;
    intro.name = Hash_Narrow("intro1");
    intro.elements.push_back(LayoutWriter_SceneElement(u"card", u"intro1_card"));
    LayoutWriter_AddToArchive(&w, dram, Hash_Narrow("intro1"), intro);
    return w.WriteStatic();
}

std::vector<uint8_t> HighlightCreateWriter_LoadingArchive() { return MenuSample_TitleLayoutArchive("highlight_loading", false); }
