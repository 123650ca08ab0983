// The court floor's placeholder content: the floor scene (the court and its decals) for the
// stadium archive, and the GAMEDATA textures it uses (the light map as an authored top view, the
// shoe and skid marks, the earlier-round playoff decal).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/scene/scene.h"

class ARCHIVE_WRITER;

// The court: 1550.8 by 2865.12 cm on the floor (y = 0), its painted lanes and lines, the four
// decal materials above them.
SCENE_DESC FloorWriter_Scene();
// The court's painted lines as strokes on the floor plane (x across, y along the court) at depth z:
// side-lines, baselines, the half-court line and centre circle, and at each end the lane, the
// free-throw line and circle, the restricted area and the three-point line.
std::vector<SCENE_COLOUR_CORNERS> FloorWriter_CourtLines(uint32_t colour, float z);
// The two lanes, painted from the free-throw line to the baseline.
std::vector<SCENE_COLOUR_CORNERS> FloorWriter_Lanes(uint32_t colour, float z);
constexpr uint32_t FLOORWRITER_LINE_COLOUR = 0xFFF4F1E8u;  // white paint
constexpr uint32_t FLOORWRITER_LANE_COLOUR = 0xFF8E5A34u;  // the lanes' darker stain
// The floor round the court, out to the bowl's walls (cm from centre court), and its stain.
constexpr float FLOORWRITER_SURROUND_HALF_WIDTH = 2400.0f, FLOORWRITER_SURROUND_HALF_LENGTH = 3900.0f;
constexpr uint32_t FLOORWRITER_SURROUND_COLOUR = 0xFF6E4A2Eu;
void FloorWriter_AddScene(ARCHIVE_WRITER* writer, uint32_t dram);
// The light map's texels (width along z, height along x), each opaque.
std::vector<uint32_t> FloorWriter_LightMapTexels(uint16_t width, uint16_t height);
void FloorWriter_AddGameData(ARCHIVE_WRITER* writer);

constexpr uint16_t FLOORWRITER_LIGHTMAP_WIDTH = 64, FLOORWRITER_LIGHTMAP_HEIGHT = 32;
