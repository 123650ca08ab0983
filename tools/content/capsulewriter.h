// Writer of capsule sets: the two counts, the capsules' sphere pairs and the 80-byte sphere
// records from the next 16-byte boundary on.
#pragma once

#include <cstdint>
#include <vector>

#include "common/code/content/capsule.h"
#include "tools/archive/archive.h"

struct CAPSULE_WRITER_SET {
    std::vector<CAPSULE_PAIR> capsules;
    std::vector<SCOCS_SPHERE> spheres;
};

SCOCS_SPHERE CapsuleWriter_Sphere(NAME_HASH boneA, const float offsetA[3], NAME_HASH boneB, const float offsetB[3],
                                  float valueA, float valueB);
std::vector<uint8_t> CapsuleWriter_Write(const CAPSULE_WRITER_SET& set);
uint32_t CapsuleWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                    const CAPSULE_WRITER_SET& set);
