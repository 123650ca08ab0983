// The court reflection: a mirrored copy of the people and objects on the floor rendered into a
// half-size target that the floor materials sample, and the deferred calls the finals props run
// once their court is drawn.
#pragma once

#include <cstdint>

#include "gfx/texture.h"
#include "gfx/view.h"

struct MATERIAL;
struct MODEL_INSTANCE;

enum : uint32_t {
    REFLECTION_TUNING_VALUES = 8,
    REFLECTION_DEFERRED_CALLS = 10,
    REFLECTION_LOOKUP_NAME = 0x92255783u,
    REFLECTION_LOOKUP_TYPE = 0x5C369069u,
    REFLECTION_LOOKUP_SLOT = 0x24AB215Bu,  // the floor materials' slot of the lookup texture
    REFLECTION_TARGET_SLOT = 0x87D6E6F6u,
    REFLECTION_FLOOR_PARAM = 0xEA0B037Au,  // four floats
    REFLECTION_SCENE_LIST_ID = 0x9BF18517u,
    REFLECTION_LIST_FLAG_TARGET = 0x10u,     // forces drawing into the target
    REFLECTION_LIST_FLAG_NO_TARGET = 0x20u,  // forces drawing into the scene's own surfaces
};

typedef void (*DEFERRED_CALL_FN)(intptr_t argument);

struct DEFERRED_CALL {
    DEFERRED_CALL_FN function;
    intptr_t argument;
};

struct REFLECTION_STATE {
    int32_t defaultsSet;
    TEXTURE_RECORD target;
    // The target's own depth: the scene's depth is larger than the target and the mirrored
    // figures' depth left in it would mask the floor drawn after them.
    TEXTURE_RECORD depth;
    int32_t targetMade;
    TEXTURE_RECORD* lookup;
    int32_t enabled;
    int32_t noTargetMode;  // 1: drawn into the scene's own surfaces
    int32_t stadiumPass;
    int32_t playersPass;
    int32_t sidelinePass;
    uint32_t listFlags;  // the frame's command-list flags the reflection reads and writes
    CAMERA_VIEW savedView;
    CAMERA_VIEW mirrorView;
    float tuning[REFLECTION_TUNING_VALUES];
    float reciprocals[3];  // 1 / t7, 1 / t2, 1 / t3
    DEFERRED_CALL calls[REFLECTION_DEFERRED_CALLS];
    int32_t callCount;
};

REFLECTION_STATE* Reflection_Get();
// Defaults: no target, not enabled, every pass on, the tuning values.
void Reflection_Reset();

void Reflection_Init(MODEL_INSTANCE* floorModel);
void Reflection_Release();
int32_t Reflection_IsEnabled();
void Reflection_SetMaterialParams(MATERIAL* material);
void Reflection_SetModelParams(MODEL_INSTANCE* model);
void Reflection_BindTarget();
void Reflection_SetMirrorView();
void Reflection_BeginView();
void Reflection_EndView();
void Reflection_DrawScene(int32_t alternative);

// At most ten calls between two runs; -1 when the list is full (the call is dropped).
int32_t DeferredCall_Add(DEFERRED_CALL_FN function, intptr_t argument);
void DeferredCall_RunAll();

// Fills the kit's reflection slots.
void Reflection_InstallQueries();
