#include "common/code/standins/floorshadow.h"

#include "common/code/standins/standin.h"

void FloorShadow_DrawInstance(MODEL_INSTANCE* instance) { STANDIN_RECORD(reinterpret_cast<intptr_t>(instance)); }

void FloorShadow_DrawNode(SCENE_NODE* node) { STANDIN_RECORD(reinterpret_cast<intptr_t>(node)); }

void FloorShadow_DrawSkinned(SKELETON* mesh, const MATRIX_FORMAT* command, SCENE_NODE* node, const float* weights,
                             uint32_t mode)
{
    (void)weights;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(mesh), reinterpret_cast<intptr_t>(command),
                   reinterpret_cast<intptr_t>(node), static_cast<intptr_t>(mode));
}

void HandPose_Acquire() { STANDIN_RECORD(); }

void HandPose_Bind(HAND_POSE_BINDING* binding, SKELETON* skeleton, const NAME_HASH* joints, int32_t count)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(binding), reinterpret_cast<intptr_t>(skeleton),
                   reinterpret_cast<intptr_t>(joints), count);
}

void HandPose_Apply(HAND_POSE_BINDING* binding, MATRIX4* joints, const ANM_POSE_ENTRY* left, const ANM_POSE_ENTRY* right)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(binding), reinterpret_cast<intptr_t>(joints),
                   reinterpret_cast<intptr_t>(left), reinterpret_cast<intptr_t>(right));
}

void HandPose_Unbind(HAND_POSE_BINDING* binding) { STANDIN_RECORD(reinterpret_cast<intptr_t>(binding)); }

void HandPose_Release() { STANDIN_RECORD(); }
