// Figure sets: crowds of light-weight animated people placed round the court (the press row, the
// spectators of a street court). A set resolves each kind of figure to a model, a clip and its
// levels of detail, places one instance per matching node of a placement scene with a slightly
// different size, spreads each group's figures over three animation states by a level, and draws
// each figure at its own time or at times handed back from a replay.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;
struct SCENE_NODE;
struct SKELETON;
struct TEXTURE_RECORD;

inline constexpr NAME_HASH FIGURE_MODEL_TYPE = 0xE26C9B5Du;
inline constexpr NAME_HASH FIGURE_SHADOW_TYPE = 0x5C369069u;
inline constexpr NAME_HASH FIGURE_ANIMATION_SET_TYPE = 0x60900D71u;
inline constexpr NAME_HASH FIGURE_STATE_TABLES_TYPE = 0x31734984u;
enum : int32_t {
    FIGURE_LEVELS = 8,
    FIGURE_GROUPS = 3,
    FIGURE_STATES = 3,
};

struct FIGURE_DEFINITION;
typedef uint32_t (*FIGURE_USER_CALLBACK)(const SCENE_NODE* entry, const FIGURE_DEFINITION* definition);
typedef int32_t (*FIGURE_VISIBLE_CALLBACK)(uint32_t user);
typedef void (*FIGURE_RELEASE_CALLBACK)(uint32_t user);

struct FIGURE_LEVEL {
    const char16_t* mesh;  // a mesh node of the model
    float maxDistance;
    SCENE_NODE* resolved;
};

// A kind of figure; a table of them ends with an entry without a name.
struct FIGURE_DEFINITION {
    const char16_t* name;  // what placement nodes are called
    const char16_t* model;
    int32_t ownCopy;  // the figure gets a model instance of its own (its textures can differ)
    const char16_t* clip;  // the model's own animation, or empty
    const char16_t* animationSet;
    const char16_t* stateTables;
    int32_t groupType;  // 0 none, 1 to 3
    FIGURE_USER_CALLBACK user;
    FIGURE_VISIBLE_CALLBACK visible;
    FIGURE_RELEASE_CALLBACK release;
    const void* tables[2];  // the state player's tables
    const char16_t* shadow;
    float shadowScale;
    float shadowDistance;
    float animationDistance;
    FIGURE_LEVEL levels[FIGURE_LEVELS];
    // Filled by the set while it lives.
    MODEL_INSTANCE* resolvedModel;
    MODEL_INSTANCE* ownModel;  // the figure's own instance of the model, in ownMemory
    void* ownMemory;
    int32_t hasClip;
    void* resolvedAnimationSet;
    SCENE_NODE* lastMesh;
    TEXTURE_RECORD* shadowTexture;
};

struct FIGURE_STATE_PLAYER {
    uint8_t state;  // the figure's group state, 0 to 2
    float time;     // the figure's own animation time
    float length;   // of its clip (0: none, the time grows freely)
};

struct FIGURE_INSTANCE {
    FIGURE_DEFINITION* definition;
    MATRIX4* matrices;  // the world matrix, then one per bone of the model's skeleton
    float appliedTime;  // not a number until the first pose
    uint32_t user;
    FIGURE_STATE_PLAYER player;
};

struct FIGURE_GROUP {
    int32_t type;
    int32_t count;
    int32_t inState[FIGURE_STATES];
};

struct FIGURE_SET {
    FIGURE_DEFINITION* definitions;
    int32_t count;
    FIGURE_INSTANCE* instances;
    FIGURE_GROUP groups[FIGURE_GROUPS];  // types 2, 3 and 1, in that order
    void* block;
};

// The number of matrices a figure of that definition needs: 1 + its model's bone count.
uint32_t Figure_MatrixCount(const FIGURE_DEFINITION* definition);

FIGURE_SET* FigureSet_BuildFromPlacement(const char16_t* placement, FIGURE_DEFINITION* definitions);
// The same over a placement scene already found (null: no set).
FIGURE_SET* FigureSet_BuildFromScene(MODEL_INSTANCE* scene, FIGURE_DEFINITION* definitions);
FIGURE_SET* FigureSet_BuildFromDefinitions(FIGURE_DEFINITION* definitions);
void FigureSet_Release(FIGURE_SET* set);
void FigureSet_Update(FIGURE_SET* set, float dt, float fraction1, float fraction2, float fraction3);
// The target counts of states 0, 1 and 2 for n figures at that fraction.
void FigureSet_Targets(float fraction, int32_t n, int32_t out[FIGURE_STATES]);
void FigureSet_Distribute(FIGURE_SET* set, int32_t group, float fraction);
// A figure of an animation set is posed from the set's clip: its joints at the time, its root
// moved by the clip's root offset (for tests: the bone matrices of one figure at a time).
void FigureSet_PoseFigure(FIGURE_SET* set, int32_t index, float time);
// Figures drawn by the last draw (for the benchmark and tests).
int32_t FigureSet_Draw(FIGURE_SET* set);
int32_t FigureSet_DrawWithTimes(FIGURE_SET* set, const uint16_t* times);
uint32_t FigureSet_TimesSize(const FIGURE_SET* set);
void FigureSet_ExportTimes(const FIGURE_SET* set, uint16_t* out);
int32_t FigureSet_SetTexture(FIGURE_SET* set, const char16_t* figure, const char16_t* material, TEXTURE_RECORD* texture);
int32_t FigureSet_BindTexture(FIGURE_SET* set, const char16_t* figure, NAME_HASH material, NAME_HASH slot, TEXTURE_RECORD* texture);
int32_t FigureSet_SetMaterialVisible(FIGURE_SET* set, const char16_t* figure, const char16_t* material, int32_t visible);
int32_t FigureSet_GetCount(const FIGURE_SET* set);
float FigureSet_GetTime(const FIGURE_SET* set, int32_t index);
MATRIX4* FigureSet_GetMatrices(FIGURE_SET* set, int32_t index);
const MATRIX4* FigureSet_GetWorldMatrix(const FIGURE_SET* set, int32_t index);
SCENE_NODE* FigureSet_GetFirstMesh(const FIGURE_SET* set, int32_t index);
int32_t FigureSet_FindFirst(const FIGURE_SET* set, const FIGURE_DEFINITION* definition);
