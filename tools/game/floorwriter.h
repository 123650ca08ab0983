// The court floor's placeholder content: the floor scene (the court and its decals) for the
// stadium archive, and the GAMEDATA textures it uses (the light map as an authored top view, the
// shoe and skid marks, the earlier-round playoff decal).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/scene/scene.h"

class ARCHIVE_WRITER;

// The court: 1550.8 by 2865.12 cm on the floor (y = 0), the four decal materials above it.
SCENE_DESC FloorWriter_Scene();
void FloorWriter_AddScene(ARCHIVE_WRITER* writer, uint32_t dram);
// The light map's texels (width along z, height along x), each opaque.
std::vector<uint32_t> FloorWriter_LightMapTexels(uint16_t width, uint16_t height);
void FloorWriter_AddGameData(ARCHIVE_WRITER* writer);

constexpr uint16_t FLOORWRITER_LIGHTMAP_WIDTH = 64, FLOORWRITER_LIGHTMAP_HEIGHT = 32;
