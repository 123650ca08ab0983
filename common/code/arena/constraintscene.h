// Constraint scenes: a scene model with a table of constraint records its constraint nodes point
// into. The handler checks a stored scene, turns its stored offsets into addresses, binds its
// model over the resource's graphics block and links each constraint node to its record.
//
// The model is a scene of the engine's format placed in the main block; a constraint node is one
// of its nodes whose type word (node offset 72) lies in 0x70000000 to 0x77FFFFFF, whose offset
// word (node offset 76) is an offset from the main block's start, and whose record address the
// handler stores at node offset 84.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

struct MODEL_INSTANCE;

constexpr NAME_HASH CONSTRAINTSCENE_TYPE = 0xC612B64Au;
constexpr uint32_t CONSTRAINT_RECORD_BYTES = 96;
constexpr uint32_t CONSTRAINT_REFERENCES[10] = {4, 8, 12, 16, 20, 24, 28, 52, 56, 60};
constexpr uint32_t CONSTRAINT_NODE_TYPE = 72, CONSTRAINT_NODE_OFFSET = 76, CONSTRAINT_NODE_TARGET = 84;

struct CONSTRAINTSCENE {
    MODEL_INSTANCE* model;  // stored: self-relative plus 1 (0: none)
    int32_t constraintCount;
    uint8_t* constraints;  // CONSTRAINT_RECORD_BYTES each; stored like the model
};
static_assert(sizeof(CONSTRAINTSCENE) == 12);

class CONSTRAINTSCENE_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    CONSTRAINTSCENE_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(CONSTRAINTSCENE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    // The bound model lets go of what it bound before the memory goes.
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Checks a stored scene of `size` bytes and its graphics block: header, constraint table, every
// constraint reference and the model (the engine's scene checks). 1 when sound, else 0 with the
// reason in error; nothing is changed.
int32_t ConstraintScene_Check(const uint8_t* block, uint32_t size, const uint8_t* graphics, uint32_t graphicsSize,
                              const char** error);
// Turns a checked record's stored offsets into addresses (the constraint table, the model and the
// ten references of every constraint; 0 stays none) and binds its model over the package's
// graphics block. 0 when the bind fails.
int32_t ModelResource_Relocate(CONSTRAINTSCENE* record, void* package);
void ConstraintScene_RegisterHandler();
void ConstraintScene_UnregisterHandler();
