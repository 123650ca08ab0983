// Writer of music lists: the count of streams, the current-stream word (0), then per stream its
// start, end and third word.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

constexpr NAME_HASH MUSIC_LIST_WRITER_TYPE = 0x61DF2234u;

struct MUSIC_LIST_WRITER_STREAM {
    uint32_t start;
    uint32_t end;
    uint32_t word;
};

// `count` overrides the stored count; -1 stores the number of streams.
std::vector<uint8_t> MusicListWriter_Write(const std::vector<MUSIC_LIST_WRITER_STREAM>& streams, int32_t count = -1);
uint32_t MusicListWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                      const std::vector<uint8_t>& list);
