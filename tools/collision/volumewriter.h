// Writer of collision-volume resources: elements with their meshes (triangles, edges, vertices)
// and convex floor outlines, laid out as the volume block with self-relative offsets; boxes and
// the placeholder arena volumes (basket stanchions, scorer's table) of the sample game folder.
#pragma once

#include <cstdint>
#include <vector>

#include "basketball/code/ai/volume.h"
#include "tools/archive/archive.h"

struct VOLUME_WRITER_ELEMENT {
    int32_t type = 0;
    VECTOR4 meshMin{};
    VECTOR4 meshMax{};
    VECTOR4 outlineMin{};
    VECTOR4 outlineMax{};
    std::vector<VOLUME_TRIANGLE> triangles;
    std::vector<VOLUME_EDGE> edges;
    std::vector<VECTOR4> vertices;
    std::vector<VOLUME_OUTLINE_POINT> outline;
};

// An axis-aligned box from min to max: 12 outward triangles, 12 edges, 8 corners and its floor
// rectangle as the outline, bounds filled.
VOLUME_WRITER_ELEMENT VolumeWriter_Box(int32_t type, const VECTOR4& min, const VECTOR4& max);
std::vector<uint8_t> VolumeWriter_Write(const std::vector<VOLUME_WRITER_ELEMENT>& elements);
// A resource of the volume type named `name`, its block in the archive's block `block` (a block
// of class VOLUME_BLOCK_CLASS). Returns the resource.
uint32_t VolumeWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                   const std::vector<VOLUME_WRITER_ELEMENT>& elements);

// The placeholder arena: the stanchions behind both baselines (type 3) in the first static set,
// the scorer's table beyond the left side line (type 2) in the second.
std::vector<VOLUME_WRITER_ELEMENT> VolumeWriter_ArenaStanchions();
std::vector<VOLUME_WRITER_ELEMENT> VolumeWriter_ArenaTable();
// Both sets under the two static names into a stadium archive (adds its own volume block).
void VolumeWriter_AddArenaVolumes(ARCHIVE_WRITER* writer);

constexpr float VOLUME_WRITER_STANCHION_HALF_WIDTH = 60.96f;
// 182.88 cm behind the baseline: clear of the end official's post and of the spots behind the
// baseline where inbounders and officials stand, which lie within 91.44 cm of it.
constexpr float VOLUME_WRITER_STANCHION_NEAR_Z = 1615.44f;
constexpr float VOLUME_WRITER_STANCHION_FAR_Z = 1737.36f;
