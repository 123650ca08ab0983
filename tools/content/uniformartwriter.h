// Uniform art placeholders: resources of the uniform-art type, each a small data block of a team's
// uniform (its number and two colours), and the uniform portrait archive: a portrait texture and
// the uniform art of every team.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"

class ARCHIVE_WRITER;

struct UNIFORM_ART_BLOCK {
    uint32_t team;
    uint32_t primary, secondary;  // A8R8G8B8
    uint32_t spare;
};
static_assert(sizeof(UNIFORM_ART_BLOCK) == 16);

// One uniform-art resource in the archive's main block (a writer with its main block 0).
void UniformArtWriter_Add(ARCHIVE_WRITER* writer, NAME_HASH name, uint16_t team);
// A uniform-art resource with no data block (a damaged one: the handler refuses it).
void UniformArtWriter_AddEmpty(ARCHIVE_WRITER* writer, NAME_HASH name);
// "unifportraits.iff": main (0) and graphics (1) blocks, per team "unifportrait%03u" and "uniform%03u".
ARCHIVE_WRITER UniformArtWriter_PortraitArchive(const std::vector<uint16_t>& teams);
NAME_HASH UniformArtWriter_ArtName(uint16_t team);
NAME_HASH UniformArtWriter_PortraitName(uint16_t team);
