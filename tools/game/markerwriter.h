// Writer of the matchup markers' models in the game data: the two ring models (a flat ring on
// the floor whose one-second animation fades it in over its first half and out over its second)
// and the chevron model of three flat chevrons, each a mesh of its own; and the floor markers:
// the control ring that spins once a second, the two-ended pass line and its arrowhead (a mesh
// of two bones each, one an end) and the play paths' texture.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

SCENE_DESC MarkerWriter_RingScene(int32_t set);
SCENE_DESC MarkerWriter_ChevronScene();
SCENE_DESC MarkerWriter_ControlRingScene();
SCENE_DESC MarkerWriter_LineScene();
SCENE_DESC MarkerWriter_ArrowheadScene();
// The growth training's prop: a marker square with the three looks' material pairs, a 2 s loop.
SCENE_DESC MarkerWriter_TrainingPropScene();
// Into the training games' data archive being written (its DRAM block given).
void MarkerWriter_AddTrainingProp(ARCHIVE_WRITER* writer, uint32_t dram);
// The player indicators' models (INDICATOR_MODEL_*, any other number the off-screen pointer):
// the two floor rings, the meter's five bars, the icon plate, the eleven pairs of distance marks
// and the 3 x 3 play-art grid.
SCENE_DESC MarkerWriter_IndicatorScene(int32_t model);
// Those models with the icon, pointer and ring textures into the game data being written.
void MarkerWriter_AddIndicators(ARCHIVE_WRITER* writer, uint32_t dram);
// Into the game data archive being written (its DRAM block given), the indicators with them.
void MarkerWriter_AddGameData(ARCHIVE_WRITER* writer, uint32_t dram);
