/*
 * Writes effect parameter sets as a 12-byte head, a table of entries and one shared run of
 * parameter records, linked by self-relative references. FxTweakWriter_Write does the layout; the
 * two sample functions only assemble entries and pass them to it.
 */
#include "tools/content/fxtweakwriter.h"

#include <cstring>

namespace {

// Record sizes in bytes. The field offsets in FxTweakWriter_Write must stay within them.
constexpr uint32_t kHead = 12, kEntry = 32, kParam = 80;

void Put(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
void PutFloat(std::vector<uint8_t>* b, uint32_t at, float v) { std::memcpy(b->data() + at, &v, 4); }
// A reference at `field` to `target`.
void Ref(std::vector<uint8_t>* b, uint32_t field, uint32_t target) { Put(b, field, target - field + 1u); }

}  // namespace

std::vector<uint8_t> FxTweakWriter_Write(const std::vector<FXTWEAK_WRITER_ENTRY>& entries)
{
    // Parameters are counted first so that the buffer gets its final size at once. Two entries
    // with one parameter each put the parameter table at 12 + 64 = 76 and end at 236.
    uint32_t params = 0;
    for (const FXTWEAK_WRITER_ENTRY& e : entries) params += static_cast<uint32_t>(e.params.size());
    const uint32_t entryTable = kHead, paramTable = kHead + kEntry * static_cast<uint32_t>(entries.size());
    std::vector<uint8_t> b(paramTable + kParam * params, 0);
    Put(&b, 4, static_cast<uint32_t>(entries.size()));
    if (!entries.empty()) Ref(&b, 8, entryTable);
    uint32_t next = paramTable;
    for (size_t i = 0; i < entries.size(); ++i) {
        const FXTWEAK_WRITER_ENTRY& e = entries[i];
        const uint32_t at = entryTable + kEntry * static_cast<uint32_t>(i);
        Put(&b, at, e.key0);
        Put(&b, at + 4, e.key1);
        Put(&b, at + 8, e.key2);
        Put(&b, at + 16, static_cast<uint32_t>(e.params.size()));
        // Without parameters the count and the reference stay 0.
        if (e.params.empty()) continue;
        // next is where this entry's parameters will begin, so the reference must be written
        // before the loop moves it. In the example above, entry 0's field at 32 points at 76 and
        // stores 45.
        Ref(&b, at + 20, next);
        for (const FXTWEAK_WRITER_PARAM& p : e.params) {
            Put(&b, next, static_cast<uint32_t>(p.kind));
            Put(&b, next + 4, p.name);
            Put(&b, next + 12, static_cast<uint32_t>(p.components));
            // Four floats are stored whatever the component count says.
            for (int32_t c = 0; c < 4; ++c) PutFloat(&b, next + 32 + 4 * static_cast<uint32_t>(c), p.value[c]);
            // Moves on across entries too, which keeps the records in one gapless run in entry
            // order.
            next += kParam;
        }
    }
    return b;
}

std::vector<uint8_t> FxTweakWriter_SampleRefereeSet()
{
    // The referee model and its tweak group, keyed by the parts the referee asks for: a dark
    // stripe tone for the uniform, a warm skin tone (colour vectors on the colour parameter).
    constexpr NAME_HASH kModel = 0xD60FB342u, kGroup = 0x55C97675u, kColour = 0x9015351Fu;
    // The uniform and skin entries share group and model, so only the part name tells them apart.
    FXTWEAK_WRITER_ENTRY uniform{kGroup, kModel, Hash_Narrow("unif"), {{3, kColour, 4, {0.18f, 0.18f, 0.2f, 1.0f}}}};
    FXTWEAK_WRITER_ENTRY skin{kGroup, kModel, Hash_Narrow("skin"), {{3, kColour, 4, {0.8f, 0.62f, 0.5f, 1.0f}}}};
    return FxTweakWriter_Write({uniform, skin});
}

std::vector<uint8_t> FxTweakWriter_SampleAnnouncerSet(int32_t slot)
{
    // One set per announcer figure, keyed by its body model: a skin tone and a suit colour.
    constexpr NAME_HASH kBodies[4] = {0xCD1ED894u, 0x4C80ACF3u, 0x4C80ACF3u, 0xA4D32B2Du};
    // Slots 1 and 2 have the same body key, so the suit colour is what distinguishes their sets.
    constexpr float kSuits[4][3] = {{0.3f, 0.3f, 0.32f}, {0.12f, 0.14f, 0.3f}, {0.3f, 0.1f, 0.1f}, {0.05f, 0.05f, 0.05f}};
    constexpr NAME_HASH kColour = 0x9015351Fu;
    // A slot outside 0 to 3 falls back to the first figure, which keeps the table reads in range.
    const int32_t i = slot < 0 || slot > 3 ? 0 : slot;
    const NAME_HASH group = Hash_Narrow("announcer");
    FXTWEAK_WRITER_ENTRY skin{group, kBodies[i], Hash_Narrow("skin"), {{3, kColour, 4, {0.78f, 0.6f, 0.48f, 1.0f}}}};
    FXTWEAK_WRITER_ENTRY suit{group, kBodies[i], Hash_Narrow("suit"), {{3, kColour, 4, {kSuits[i][0], kSuits[i][1], kSuits[i][2], 1.0f}}}};
    return FxTweakWriter_Write({skin, suit});
}
