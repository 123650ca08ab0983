/*
 * Records the shadow draws by the addresses they are given and draws nothing.
 */
#include "common/code/standins/floorshadow.h"

#include "common/code/standins/standin.h"

void FloorShadow_DrawInstance(MODEL_INSTANCE* instance) { STANDIN_RECORD(reinterpret_cast<intptr_t>(instance)); }

void FloorShadow_DrawNode(SCENE_NODE* node) { STANDIN_RECORD(reinterpret_cast<intptr_t>(node)); }

void FloorShadow_DrawSkinned(SKELETON* mesh, const MATRIX_FORMAT* command, SCENE_NODE* node, const float* weights,
                             uint32_t mode)
{
    (void)weights;
    // The weights are left out of the record, so calls that differ only in them look the same.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(mesh), reinterpret_cast<intptr_t>(command),
                   reinterpret_cast<intptr_t>(node), static_cast<intptr_t>(mode));
}
