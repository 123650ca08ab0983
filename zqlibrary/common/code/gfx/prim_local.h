// Shared between the primitive module's files.
#pragma once

#include <cstdint>

#include "gfx/effect.h"
#include "gfx/elemformat.h"
#include "gfx/material.h"
#include "gfx/prim.h"

struct COMMAND_LIST;
struct FRAME_SLOT;

enum : uint32_t {
    PRIM_SCRATCH_BYTES = 16384,
    PRIM_DATA_BYTES = 320,
    PRIM_SHADER_BYTES = 256,
};

// One built-in material over its own effect: one technique of one pass whose dynamic data is a
// register program (render states, Diffuse, the Texture slot's sampler block and, by kind, the
// texture transform or the bone rows), filled through the material's handles.
struct PRIM_EFFECT {
    EFFECT effect;
    EFFECT_PARAM params[6];  // Diffuse, then the transform variants' four rows and vector
    EFFECT_PARAM states[PRIM_RENDER_STATES];
    TEXTURE_SLOT slot;
    TECHNIQUE technique;
    PASS pass;
    SHADER_STAGE stage[2];
    SHADER_CODE code[2];
    uint8_t bytes[2][PRIM_SHADER_BYTES];
    alignas(16) uint8_t data[PRIM_DATA_BYTES];
    MATERIAL material;
};

// Handles looked up once at init.
struct PRIM_BINDING {
    MATERIAL* material;
    MATERIAL_PARAM_HANDLE texture;
    MATERIAL_PARAM_HANDLE pass;
    MATERIAL_PARAM_HANDLE diffuse;
    MATERIAL_PARAM_HANDLE rows[4];
    MATERIAL_PARAM_HANDLE vector;
    MATERIAL_PARAM_HANDLE states[PRIM_RENDER_STATES];  // in kPrimRenderStates order
};

// The view rows (vertex constants 0-3) a list held before a batch's draw replaced them.
struct PRIM_VIEW_ROWS {
    int32_t held;    // 0: the list had no view to put back
    uint32_t valid;  // which of the four registers the list held
    float rows[16];
};

struct PRIM_MODULE {
    int32_t initCount;
    // The primitive and the normal format, made at init.
    ELEMENT_FORMAT elements[2][3];
    PRIM_DECLARATION declarations[2];
    int32_t open;
    COMMAND_LIST* list;         // of the open batch; null: the vertices go to the scratch area
    MATERIAL* material;
    const PRIM_DECLARATION* declaration;
    const MATRIX_FORMAT* matrices;
    FRAME_SLOT* context;
    uint32_t type;
    int32_t passes;
    int32_t keep;               // several passes: the vertices wait in reserved list memory
    COMMAND_LIST* holder;       // the list that holds them (the pass list's parent when immediate)
    uint32_t kept;              // and this many are drawn per pass
    uint8_t* write;
    uint32_t room;
    PRIM_VIEW_ROWS viewRows;    // of the open one-pass batch's list
    int64_t batchStart;
    int64_t writeStart;
    PRIM_TIMERS timers;
    PRIM_EFFECT effects[PRIM_MATERIAL_COUNT];
    PRIM_BINDING bindings[PRIM_MATERIAL_COUNT];
    alignas(16) uint8_t scratch[PRIM_SCRATCH_BYTES];
};

PRIM_MODULE* Prim_Module();
// Builds the seven effects, their materials and bindings (module init).
void Prim_BuildMaterials(PRIM_MODULE* p);
// Passes of the material the context draws; the list of the last of them (null: none).
int32_t Prim_CountPassesIn(MATERIAL* material, FRAME_SLOT* context, COMMAND_LIST** list);
// The declaration and the matrix block (packed for the skinning shaders into the list, or the
// default list; null: one identity matrix) become the context's current geometry, every list
// flagged to bind it again when either changed; the streams and indices of the last draw are
// cleared.
void Prim_MakeGeometryCurrent(FRAME_SLOT* context, COMMAND_LIST* list, const PRIM_DECLARATION* declaration,
                              const MATRIX_FORMAT* matrices);
// What a batch's draw needs besides its material's pass and the context's geometry: the clip
// transform as vertex constants (the list's view rows, times the world matrix unless the
// material reads it from the bone rows), and the bound texture marked as used in this frame.
// The rows the list held before go to `saved`, for Prim_RestoreViewRows after the draw.
void Prim_RecordDrawState(COMMAND_LIST* list, MATERIAL* material, const MATRIX_FORMAT* matrices,
                          PRIM_VIEW_ROWS* saved);
// Gives the list back the view rows a batch's draw replaced, so that the draws after it (meshes
// under the current view) do not inherit the batch's transform.
void Prim_RestoreViewRows(COMMAND_LIST* list, const PRIM_VIEW_ROWS* saved);
// Marks the built-in material's bound texture as used in the context's frame: the list plays a
// copy of the sampler block, not the binding.
void Prim_StampTexture(MATERIAL* material, FRAME_SLOT* context);
