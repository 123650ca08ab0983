// Writer of constraint scenes: the header, the constraint table (96-byte records whose ten
// reference fields point into the block) and the scene model placed after them, its constraint
// nodes carrying their type and record offset words.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/scene/scene.h"

struct CONSTRAINT_WRITER_NODE {
    uint32_t type = 0;           // 0x70000000 to 0x77FFFFFF: a constraint node
    int32_t constraint = -1;     // the record it points to (its offset from the block's start)
};

struct CONSTRAINT_WRITER_SCENE {
    int32_t constraints = 0;  // records; each reference points at the record itself
    bool withModel = true;
    SCENE_DESC model;                            // its nodes in order
    std::vector<CONSTRAINT_WRITER_NODE> nodes;   // one per model node
};

struct CONSTRAINT_WRITER_LAYOUT {
    uint32_t table = 0, model = 0;
    std::vector<uint32_t> nodes;  // each node's offset in the block
};

// The main block; the model's graphics data into `graphics`.
std::vector<uint8_t> ConstraintWriter_Write(const CONSTRAINT_WRITER_SCENE& scene, std::vector<uint8_t>* graphics,
                                            CONSTRAINT_WRITER_LAYOUT* layout = nullptr);
// A small scene: two constraints and a model of three nodes, two of them constraint nodes.
CONSTRAINT_WRITER_SCENE ConstraintWriter_Sample();
