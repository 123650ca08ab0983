// Writer of the court radar's scenes in the game data: the court diagram (a translucent court
// with its side lines, centre line and keys, laid out where the radar sits on the screen) and the
// three markers (the ball, a home player and an away player), each a small square about its own
// origin.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

SCENE_DESC RadarWriter_DiagramScene();
// 1 the ball, 2 the home marker, 3 the away marker.
SCENE_DESC RadarWriter_MarkerScene(int32_t which);
// The number of meshes the diagram draws.
int32_t RadarWriter_DiagramMeshCount();
// Into the game data archive being written (its DRAM block given).
void RadarWriter_AddGameData(ARCHIVE_WRITER* writer, uint32_t dram);
