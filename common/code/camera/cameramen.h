// Courtside cameramen: television cameramen along the court, built once a game from six prototype
// models, each copy dressed with one of twelve appearance textures, placed by the gameplay's
// court-side code every frame, hidden while the live camera's eye is close to them and drawn in
// the arena's draw passes. Also the clamp that keeps a replay camera's eye inside the arena.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;

enum : int32_t {
    CAMERAMAN_PROTOTYPES = 6,
    CAMERAMAN_APPEARANCES = 12,
    CAMERAMAN_TEXTURE_SLOTS = 4,
    CAMERAMAN_GAME_COUNT = 20,
    CAMERAMAN_DRAW_SETTING = 15,  // drawn only while this setting is above 1
};

inline constexpr NAME_HASH CAMERAMAN_MODEL_TYPE = 0xE26C9B5Du;
inline constexpr NAME_HASH CAMERAMAN_TEXTURE_TYPE = 0x5C369069u;
// Material kinds: the dressed body takes the appearance, the kit its prototype's own textures.
inline constexpr NAME_HASH CAMERAMAN_KIND_APPEARANCE = 0x9BBB4146u;
inline constexpr NAME_HASH CAMERAMAN_KIND_OWN = 0xE544749Du;
inline constexpr NAME_HASH CAMERAMAN_SLOTS[CAMERAMAN_TEXTURE_SLOTS] = {0x65347CF4u, 0x6096ED02u, 0xF7BDAC0Bu,
                                                                        0x33CF711Au};
// The fixed textures of an appearance material's other three slots.
inline constexpr NAME_HASH CAMERAMAN_FIXED_TEXTURES[3] = {0x7AE4CD9Au, 0xE60317A6u, 0xAD5EF1EAu};

struct CAMERAMAN_PROTOTYPE {
    NAME_HASH model;
    NAME_HASH second;
    int32_t kind;  // 1: the kind that stands rather than sits
    NAME_HASH textures[CAMERAMAN_TEXTURE_SLOTS];
};
// model, second resource, kind, textures of the prototype's own materials
inline constexpr CAMERAMAN_PROTOTYPE CAMERAMAN_PROTOTYPE_TABLE[CAMERAMAN_PROTOTYPES] = {
    {0x3F050833u, 0xE7A180BDu, 1, {0x3F050833u, 0x29413184u, 0xDB65B0D2u, 0xBB31DF18u}},
    {0xA60C5989u, 0x903F524Du, 1, {0xA60C5989u, 0x29413184u, 0xDB65B0D2u, 0xBB31DF18u}},
    {0xD10B691Fu, 0x0B9A1E22u, 0, {0xD10B691Fu, 0x8FE3D23Fu, 0x0DDD7B4Au, 0x7A6331ABu}},
    {0x4F6FFCBCu, 0x7F02F7ADu, 0, {0x4F6FFCBCu, 0x8526DB26u, 0x900A43F3u, 0x60223D33u}},
    {0x3868CC2Au, 0xE4A7BBC2u, 0, {0x3868CC2Au, 0x498CDBB8u, 0x28B62496u, 0x7A6331ABu}},
    {0xA1619D90u, 0x93396932u, 0, {0xA1619D90u, 0xC703DC5Bu, 0x3A038B78u, 0xF7BD2C1Au}},
};
// Shuffled per game.
inline constexpr NAME_HASH CAMERAMAN_APPEARANCE_TABLE[CAMERAMAN_APPEARANCES] = {
    0xE62FF19Au, 0x7F26A020u, 0x082190B6u, 0x96450515u, 0xE1423583u, 0x784B6439u,
    0x0F4C54AFu, 0x9FF3493Eu, 0xE8F479A8u, 0x8833F04Du, 0xFF34C0DBu, 0x663D9161u,
};

struct CAMERAMAN {
    MODEL_INSTANCE* model;  // its own copy of the prototype's model; null when the prototype is missing
    MODEL_INSTANCE* second;
    MATRIX4 transform;      // rows: the axes, then the position
    int32_t prototype;      // 0 to 5
    int32_t hidden;
    NAME_HASH appearance;
    int32_t drawMode;
};

// The previous cameramen go first; a count below 1, or a block the game heap cannot give, leaves
// none.
void Cameramen_Create(int32_t count);
void Cameramen_Destroy();
int32_t Cameramen_GetCount();
// Null outside 0 to count - 1.
const CAMERAMAN* Cameraman_Get(int32_t index);
// The transform from the matrix, and hidden while the rendered view's eye is within 100 cm.
void Cameraman_Place(int32_t index, const MATRIX4* matrix);
// The kind flag of its prototype; 0 outside.
int32_t Cameraman_GetKind(int32_t index);
// Every cameraman not hidden draws its pass, while the draw setting allows them.
void Cameraman_DrawPass(int32_t pass);
// How many cameraman draws the passes have made (for the program's own checks).
uint32_t Cameramen_GetDrawCount();
void* Cameraman_FindResource(NAME_HASH nameHash);

// Keeps a replay camera's eye inside the arena: low eyes off the court's width, then the hall;
// nothing while replay camera 0 films in eye mode 7.
void ReplayCamera_ClampEye(VECTOR4* point);
// Director commands of the replay cameras: a cut (the lens too when asked; notify 1 tells the
// gameplay the replay has ended), and an aim jitter of replay camera 0 for a time.
void ReplayCamera_Cut(uint32_t camera, uint32_t lensToo, uint32_t notify);
void ReplayCamera_StartJitter(float seconds, float amount);

// ---- Model-resource routines ----

enum : uint32_t {
    MODEL_SET_ALL_NEW = 0x1,  // every slot a new instance; otherwise slot 0 is the resource itself
};
struct MODEL_SET_DESC {
    int32_t count;       // slots of the array
    NAME_HASH type;      // the resource's type
    uint32_t alignment;  // at least this for every instance
    uint32_t flags;      // MODEL_SET_*
    uint32_t copies;     // the per-instance copies (INSTANCE_* flags)
};
// Fills the array with instances of the named resource made in one game-heap block, from the
// last slot down; slot 0 keeps the resource itself unless MODEL_SET_ALL_NEW. A resource of name 0
// zeroes the array. 1 when done; 0 (the array zeroed) when the resource is missing or the block
// cannot be had.
int32_t ModelSet_Create(NAME_HASH resource, MODEL_INSTANCE** array, const MODEL_SET_DESC* description);
// The same with the resource looked up in one package's root context (0: every one).
int32_t ModelSet_CreateInPackage(NAME_HASH package, NAME_HASH resource, MODEL_INSTANCE** array, const MODEL_SET_DESC* description);
// Unbinds the made instances once the render thread is done with them, frees their block and
// clears the array; keepFirst: slot 0 holds the resource itself and is only cleared.
void ModelSet_Release(MODEL_INSTANCE** array, int32_t count, int32_t keepFirst);
// Scales the three axis rows of the matrix to unit length (a row of length 0 stays).
MATRIX4* Matrix_SetUnitScale(MATRIX4* matrix);
