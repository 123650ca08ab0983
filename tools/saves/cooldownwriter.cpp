/*
 * Converts between a list of entries and a fixed-size image of one count word and 12-byte slots.
 * An entry's index picks its slot, so list order is not kept, and a zero key marks a slot that
 * reading skips.
 */
#include "tools/saves/cooldownwriter.h"

namespace {

void Put(std::vector<uint8_t>* out, uint32_t at, uint32_t v)
{
    for (uint32_t i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get(const std::vector<uint8_t>& in, uint32_t at)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return v;
}

}  // namespace

std::vector<uint8_t> CooldownImage_Write(const std::vector<COOLDOWN_IMAGE_ENTRY>& entries, int64_t count)
{
    std::vector<uint8_t> out(COOLDOWN_IMAGE_SIZE, 0);
    // A negative count stands for the list's size, including entries skipped below.
    Put(&out, 0, static_cast<uint32_t>(count < 0 ? static_cast<int64_t>(entries.size()) : count));
    for (const COOLDOWN_IMAGE_ENTRY& e : entries) {
        if (e.index >= COOLDOWN_IMAGE_ENTRIES) continue;
        // Index 2 lands at byte 28; a repeated index overwrites the earlier entry.
        const uint32_t at = 4 + e.index * 12;
        Put(&out, at, e.script);
        Put(&out, at + 4, static_cast<uint32_t>(e.key));
        Put(&out, at + 8, e.expiry);
    }
    return out;
}

// Returns the stored count word, which may differ from the number of entries found, or -1 with an
// empty list when the image is short.
int32_t CooldownImage_Read(const std::vector<uint8_t>& image, std::vector<COOLDOWN_IMAGE_ENTRY>* entries)
{
    entries->clear();
    if (image.size() < COOLDOWN_IMAGE_SIZE) return -1;
    for (uint32_t i = 0; i < COOLDOWN_IMAGE_ENTRIES; ++i) {
        const uint32_t at = 4 + i * 12;
        const int32_t key = static_cast<int32_t>(Get(image, at + 4));
        if (key != 0) entries->push_back({i, Get(image, at), key, Get(image, at + 8)});
    }
    return static_cast<int32_t>(Get(image, 0));
}
