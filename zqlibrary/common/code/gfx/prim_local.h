// Shared between the primitive module's files.
#pragma once

#include <cstdint>

#include "gfx/prim.h"

struct COMMAND_LIST;

enum : uint32_t {
    PRIM_SCRATCH_BYTES = 16384,
};

struct PRIM_MODULE {
    int32_t initCount;
    int32_t open;
    COMMAND_LIST* list;         // of the open batch; null: the vertices go to the scratch area
    PRIM_MATERIAL* material;
    const PRIM_DECLARATION* declaration;
    const MATRIX_FORMAT* matrices;
    uint32_t type;
    int32_t passes;
    uint8_t* write;
    uint32_t room;
    int64_t batchStart;
    int64_t writeStart;
    int32_t viewSet;
    float view[16];
    PRIM_TIMERS timers;
    PRIM_MATERIAL materials[PRIM_MATERIAL_COUNT];
    alignas(16) uint8_t scratch[PRIM_SCRATCH_BYTES];
};

PRIM_MODULE* Prim_Module();
// Records the material's effect, constants, states and sampler on the list.
void Prim_ApplyMaterial(COMMAND_LIST* list, const PRIM_MATERIAL* material, const PRIM_DECLARATION* declaration,
                        const MATRIX_FORMAT* matrices);
