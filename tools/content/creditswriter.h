// Writer of credits resources: the line count, then one record of three words a line (kind,
// first text id, second text id).
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

constexpr NAME_HASH CREDITS_WRITER_TYPE = 0x3B62ECD8u;

struct CREDITS_WRITER_LINE {
    int32_t kind;  // 1 title, 2 and 4 role and name, 3 sub-title, 5 blank, 6 page break
    uint32_t first;
    uint32_t second;
};

// `count` overrides the stored count (for damaged resources); -1 stores the number of lines.
std::vector<uint8_t> CreditsWriter_Write(const std::vector<CREDITS_WRITER_LINE>& lines, int32_t count = -1);
uint32_t CreditsWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                    const std::vector<uint8_t>& resource);
