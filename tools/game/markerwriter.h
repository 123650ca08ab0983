// Writer of the matchup markers' models in the game data: the two ring models (a flat ring on
// the floor whose one-second animation fades it in over its first half and out over its second)
// and the chevron model of three flat chevrons, each a mesh of its own.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

SCENE_DESC MarkerWriter_RingScene(int32_t set);
SCENE_DESC MarkerWriter_ChevronScene();
// Into the game data archive being written (its DRAM block given).
void MarkerWriter_AddGameData(ARCHIVE_WRITER* writer, uint32_t dram);
