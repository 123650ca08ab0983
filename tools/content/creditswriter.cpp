/*
 * Serialises credits lines into a flat run of 32-bit words and adds such a run to an archive.
 */
#include "tools/content/creditswriter.h"

#include <cstring>

namespace {

void PutWord(std::vector<uint8_t>* out, uint32_t v) {
    // Shifting puts the low byte first on any host.
    for (int32_t i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> CreditsWriter_Write(const std::vector<CREDITS_WRITER_LINE>& lines, int32_t count) {
    std::vector<uint8_t> out;
    // Any negative count selects the real one. The override changes only this word: two lines
    // still take 4 + 24 = 28 bytes.
    PutWord(&out, static_cast<uint32_t>(count < 0 ? static_cast<int32_t>(lines.size()) : count));
    for (const CREDITS_WRITER_LINE& l : lines) {
        PutWord(&out, static_cast<uint32_t>(l.kind));
        PutWord(&out, l.first);
        PutWord(&out, l.second);
    }
    return out;
}

uint32_t CreditsWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                    const std::vector<uint8_t>& resource) {
    const uint32_t r = writer->AddResource(name, CREDITS_WRITER_TYPE);
    writer->SetData(r, block, resource);
    return r;
}
