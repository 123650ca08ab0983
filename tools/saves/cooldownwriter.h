// Director cooldown images as the user block stores them: a little-endian count, then 1,024
// entries of script id, key (0 a free entry) and expiry minute. The writer places each entry at
// its table index; the reader gives back what an image holds, entries in use only.
#pragma once

#include <cstdint>
#include <vector>

struct COOLDOWN_IMAGE_ENTRY {
    uint32_t index;  // table position, 0 to 1,023
    uint32_t script;
    int32_t key;
    uint32_t expiry;
};

enum : uint32_t { COOLDOWN_IMAGE_ENTRIES = 1024, COOLDOWN_IMAGE_SIZE = 4 + COOLDOWN_IMAGE_ENTRIES * 12 };

// The image of the entries; the count written is the number of entries unless `count` says
// otherwise (a damaged image).
std::vector<uint8_t> CooldownImage_Write(const std::vector<COOLDOWN_IMAGE_ENTRY>& entries, int64_t count = -1);
// The stored count and the entries in use of an image of COOLDOWN_IMAGE_SIZE bytes.
int32_t CooldownImage_Read(const std::vector<uint8_t>& image, std::vector<COOLDOWN_IMAGE_ENTRY>* entries);
