// Writer of crowd placements: the header, the seat quads, the group table and each group's
// spectator records, with self-relative references as the placement handler resolves them.
#pragma once

#include <cstdint>
#include <vector>

#include "common/code/content/crowd.h"
#include "tools/archive/archive.h"

struct CROWD_WRITER_PLACEMENT {
    std::vector<CROWD_SEAT_QUAD> quads;  // the writer keeps the order given
    std::vector<std::vector<CROWD_SPECTATOR>> groups;
    float kindSpacing = 200.0f;
    float baseHeight = 0.0f;
};

// A seat quad whose four corners lie at height y (x from x0 to x0 + 50).
CROWD_SEAT_QUAD CrowdWriter_Quad(float x0, float y, float z);
CROWD_SPECTATOR CrowdWriter_Spectator(float x, float y, float z);
std::vector<uint8_t> CrowdWriter_Write(const CROWD_WRITER_PLACEMENT& placement);
uint32_t CrowdWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                  const CROWD_WRITER_PLACEMENT& placement);
