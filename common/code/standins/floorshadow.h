// Stand-ins: the shadow draws of the arena people. Each records its call and does nothing else.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MATRIX4;
struct MATRIX_FORMAT;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct SKELETON;

void FloorShadow_DrawInstance(MODEL_INSTANCE* instance);
void FloorShadow_DrawNode(SCENE_NODE* node);
void FloorShadow_DrawSkinned(SKELETON* mesh, const MATRIX_FORMAT* command, SCENE_NODE* node, const float* weights,
                             uint32_t mode);
