/*
 * Lays macros, their steps and their sound names out in one flat block that refers to itself by
 * offsets. Space is first appended zeroed, then filled in by offset, then linked from the field
 * that refers to it. Offsets are kept rather than pointers because each append may move the
 * vector's storage. A field nobody writes stays zero, and a zero reference means there is no
 * target.
 */
#include "tools/sound/macrowriter.h"

#include <algorithm>
#include <cstring>

#include "core/hash.h"
#include "tools/archive/archive.h"

namespace {

// Overwrites bytes in the host's byte order and never extends the vector: the range must already
// have been grown.
void Put(std::vector<uint8_t>* out, uint32_t at, const void* v, uint32_t n) { std::memcpy(out->data() + at, v, n); }
void Put32(std::vector<uint8_t>* out, uint32_t at, uint32_t v) { Put(out, at, &v, 4); }
void PutF(std::vector<uint8_t>* out, uint32_t at, float v) { Put(out, at, &v, 4); }

// A reference from the field at `from` to `to`: (to - from) + 1.
void Ref(std::vector<uint8_t>* out, uint32_t from, uint32_t to) { Put32(out, from, to - from + 1u); }

// Fills 28 bytes, which is why the three values of a step sit at 24, 52 and 80.
void PutValue(std::vector<uint8_t>* out, uint32_t at, const MACRO_VALUE& v) {
    PutF(out, at, v.base);
    Put32(out, at + 4, static_cast<uint32_t>(v.ramp));
    PutF(out, at + 8, v.rampFrom);
    PutF(out, at + 12, v.rampTo);
    Put32(out, at + 16, static_cast<uint32_t>(v.random));
    PutF(out, at + 20, v.randomLow);
    PutF(out, at + 24, v.randomHigh);
}

// Appends a zeroed area on a 4-byte boundary and returns its offset: at size 30 it starts at 32.
uint32_t Grow(std::vector<uint8_t>* out, uint32_t bytes) {
    const uint32_t at = (static_cast<uint32_t>(out->size()) + 3u) & ~3u;
    out->resize(at + bytes, 0);
    return at;
}

}  // namespace

std::vector<uint8_t> MacroWriter_Write(const std::vector<MACRO_DESC>& macros) {
    // Sorting pointers leaves the caller's list as it was; macros with equal hashes keep their
    // given order.
    std::vector<const MACRO_DESC*> sorted;
    for (const MACRO_DESC& m : macros) sorted.push_back(&m);
    std::stable_sort(sorted.begin(), sorted.end(), [](const MACRO_DESC* a, const MACRO_DESC* b) {
        return Hash_WideNoCase(a->name.c_str()) < Hash_WideNoCase(b->name.c_str());
    });
    std::vector<uint8_t> out(12, 0);
    Put32(&out, 0, static_cast<uint32_t>(sorted.size()));
    const uint32_t table = Grow(&out, static_cast<uint32_t>(12 * sorted.size()));
    // The table follows the header at 12, so the field at 4 holds 12 - 4 + 1 = 9.
    if (!sorted.empty()) Ref(&out, 4, table);
    for (size_t m = 0; m < sorted.size(); ++m) {
        const MACRO_DESC& d = *sorted[m];
        const uint32_t at = table + static_cast<uint32_t>(12 * m);
        Put32(&out, at, Hash_WideNoCase(d.name.c_str()));
        // An override changes the stored count alone; the array below still has one entry for each
        // real step.
        Put32(&out, at + 4, static_cast<uint32_t>(d.storedStepCount >= 0 ? d.storedStepCount : static_cast<int32_t>(d.steps.size())));
        if (d.steps.empty()) continue;
        // The whole array is reserved before any name is appended, since steps are found at a
        // fixed stride of 188.
        const uint32_t steps = Grow(&out, static_cast<uint32_t>(188 * d.steps.size()));
        Ref(&out, at + 8, steps);
        for (size_t s = 0; s < d.steps.size(); ++s) {
            const MACRO_STEP& st = d.steps[s];
            const uint32_t p = steps + static_cast<uint32_t>(188 * s);
            // Offset 0 waits for the variant reference below; 12 to 15 and 176 to 187 stay zero.
            PutF(&out, p + 4, st.startLow);
            PutF(&out, p + 8, st.startHigh);
            PutF(&out, p + 16, st.intensityLow);
            PutF(&out, p + 20, st.intensityHigh);
            PutValue(&out, p + 24, st.volume);
            PutValue(&out, p + 52, st.pitch);
            PutValue(&out, p + 80, st.effect);
            Put32(&out, p + 108, static_cast<uint32_t>(st.distance));
            PutF(&out, p + 112, st.minDistance);
            PutF(&out, p + 116, st.maxDistance);
            for (int32_t i = 0; i < 8; ++i) PutF(&out, p + 120 + 4 * static_cast<uint32_t>(i), st.levels[i]);
            Put32(&out, p + 152, static_cast<uint32_t>(st.silent));
            Put32(&out, p + 156, static_cast<uint32_t>(st.split));
            Put32(&out, p + 160, static_cast<uint32_t>(st.positional));
            Put32(&out, p + 164, static_cast<uint32_t>(st.skipWhenPositional));
            Put32(&out, p + 168, static_cast<uint32_t>(st.category));
            Put32(&out, p + 172, static_cast<uint32_t>(st.record));
            if (st.sound.empty()) continue;
            // A zero counter, the UTF-16 name and its terminator, which the zero fill supplies:
            // four characters take 4 + 2 * 5 = 14 bytes.
            const uint32_t variant = Grow(&out, static_cast<uint32_t>(4 + 2 * (st.sound.size() + 1)));
            Put(&out, variant + 4, st.sound.data(), static_cast<uint32_t>(2 * st.sound.size()));
            Ref(&out, p, variant);
        }
    }
    // A name may end off a 4-byte boundary, so the block's end is padded.
    out.resize((out.size() + 3u) & ~size_t{3}, 0);
    return out;
}

uint32_t MacroWriter_AddToArchive(ARCHIVE_WRITER* archive, uint32_t block, uint32_t nameHash,
                                  const std::vector<MACRO_DESC>& macros) {
    const uint32_t r = archive->AddResource(nameHash, MACRO_WRITER_RESOURCE_TYPE);
    archive->SetData(r, block, MacroWriter_Write(macros));
    return r;
}
