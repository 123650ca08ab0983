/*
 * Serialises a music list to bytes and stores such bytes as one archive resource.
 */
#include "tools/content/musiclistwriter.h"

namespace {

void PutWord(std::vector<uint8_t>* out, uint32_t v) {
    // Least significant byte first on any host: 0x61DF2234 is stored as 34 22 DF 61.
    for (int32_t i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> MusicListWriter_Write(const std::vector<MUSIC_LIST_WRITER_STREAM>& streams, int32_t count) {
    std::vector<uint8_t> out;
    // An override changes this word alone, so it can disagree with the number of entries that
    // follow.
    PutWord(&out, static_cast<uint32_t>(count < 0 ? static_cast<int32_t>(streams.size()) : count));
    PutWord(&out, 0);
    for (const MUSIC_LIST_WRITER_STREAM& s : streams) {
        PutWord(&out, s.start);
        PutWord(&out, s.end);
        PutWord(&out, s.word);
    }
    return out;
}

uint32_t MusicListWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                      const std::vector<uint8_t>& list) {
    const uint32_t r = writer->AddResource(name, MUSIC_LIST_WRITER_TYPE);
    writer->SetData(r, block, list);
    return r;
}
