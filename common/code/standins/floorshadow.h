// Stand-ins: the floor-shadow catcher and the finger-pose bindings as the arena people use them.
// Each records its call and does nothing else; a binding stays unbound.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MATRIX4;
struct MATRIX_FORMAT;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct SKELETON;
struct ANM_POSE_ENTRY;

void FloorShadow_DrawInstance(MODEL_INSTANCE* instance);
void FloorShadow_DrawNode(SCENE_NODE* node);
void FloorShadow_DrawSkinned(SKELETON* mesh, const MATRIX_FORMAT* command, SCENE_NODE* node, const float* weights,
                             uint32_t mode);

enum : int32_t { HAND_POSE_JOINTS = 15 };  // finger joints a hand
// A binding of the two hands' finger joints to a skeleton: bound is 1 once bound.
struct HAND_POSE_BINDING {
    int32_t bound;
    int16_t joints[2 * HAND_POSE_JOINTS];
    float bind[2 * HAND_POSE_JOINTS][4];
};
void HandPose_Acquire();
void HandPose_Bind(HAND_POSE_BINDING* binding, SKELETON* skeleton, const NAME_HASH* joints, int32_t count);
void HandPose_Apply(HAND_POSE_BINDING* binding, MATRIX4* joints, const ANM_POSE_ENTRY* left,
                    const ANM_POSE_ENTRY* right);
void HandPose_Unbind(HAND_POSE_BINDING* binding);
void HandPose_Release();
