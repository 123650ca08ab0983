// Capsule occlusion shadows: each body is a set of spheres on skeleton bones joined by capsules.
// Every frame each capsule is projected along the light onto the floor (y = 0) and drawn as a
// small triangle strip over two generated textures: a stadium-shaped falloff ("CapsuleTexture")
// and a table that turns height and falloff into darkness ("AoTexture").
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"

struct SKELETON;
struct COMMAND_LIST;

constexpr NAME_HASH SCOCS_RESOURCE_TYPE = 0x0FA31F4Du;
constexpr NAME_HASH CAPSULE_TEXTURE_SLOT = 0x9E076413u;  // NAME_HASH("CapsuleTexture")
constexpr NAME_HASH AO_TEXTURE_SLOT = 0xF69C5A6Du;       // NAME_HASH("AoTexture")
constexpr NAME_HASH CAPSULE_SHADOW_MATERIAL = 0x0AD66DF9u;
// The shadow material's constant array and its one technique and pass.
constexpr NAME_HASH CAPSULE_UVS_PARAM = 0x255FCBBFu;         // NAME_HASH("Uvs")
constexpr NAME_HASH CAPSULE_SHADOW_TECHNIQUE = 0x72DA871Bu;  // NAME_HASH("Shadow")
constexpr NAME_HASH CAPSULE_SHADOW_PASS = 0xDDBB7F07u;       // NAME_HASH("P0")

constexpr uint32_t CAPSULE_TEXTURE_WIDTH = 64;
constexpr uint32_t CAPSULE_TEXTURE_HEIGHT = 128;
constexpr uint32_t CAPSULE_TEXTURE_LEVELS = 5;
constexpr uint32_t CAPSULE_TEXTURE_BYTES = 8192 + 2048 + 512 + 128 + 32;  // all levels, level 0 first
constexpr uint32_t AO_TEXTURE_SIZE = 256;
constexpr uint32_t CAPSULE_STRIP_VERTICES = 24;

// The shadow material's native shader pair and its constants: rows of the world-to-projection
// matrix in 0 to 3, the texture coordinate of each vertex number in 27 to 39, and
// (0.1, 0, 1, 1/255) in 40.
constexpr const char* CAPSULE_VERTEX_SHADER = "capsule.vs";
constexpr const char* CAPSULE_PIXEL_SHADER = "capsule.ps";
constexpr uint32_t CAPSULE_UVS_REGISTER = 27;
constexpr uint32_t CAPSULE_SCALE_REGISTER = 40;
constexpr uint32_t CAPSULE_UV_COUNT = 13;
// Texture coordinate of each vertex number: three rows across the stadium's ends and middle,
// and its centre.
constexpr float CAPSULE_UVS[CAPSULE_UV_COUNT][2] = {
    {0.0f, 0.0f},  {0.5f, 0.0f},  {1.0f, 0.0f},  {0.0f, 0.25f}, {0.5f, 0.25f}, {1.0f, 0.25f}, {0.0f, 0.75f},
    {0.5f, 0.75f}, {1.0f, 0.75f}, {0.0f, 1.0f},  {0.5f, 1.0f},  {1.0f, 1.0f},  {0.5f, 0.5f}};

// Stored sphere record (80 bytes; the bytes not named are not read).
struct SCOCS_SPHERE {
    float offsetA[3];
    uint32_t spare0;
    NAME_HASH boneA;
    uint32_t spare1[3];
    float offsetB[3];
    uint32_t spare2;
    NAME_HASH boneB;
    uint32_t spare3[3];
    float valueB;
    float valueA;
    uint32_t spare4[2];
};
static_assert(sizeof(SCOCS_SPHERE) == 80);
static_assert(offsetof(SCOCS_SPHERE, boneA) == 16);
static_assert(offsetof(SCOCS_SPHERE, offsetB) == 32);
static_assert(offsetof(SCOCS_SPHERE, boneB) == 48);
static_assert(offsetof(SCOCS_SPHERE, valueB) == 64);
static_assert(offsetof(SCOCS_SPHERE, valueA) == 68);

struct CAPSULE_PAIR {
    int32_t first;
    int32_t second;
};
static_assert(sizeof(CAPSULE_PAIR) == 8);

// A sphere of a capsule set bound to one skeleton.
struct CAPSULE_SPHERE {
    float offsetA[3];
    int32_t boneA;
    float offsetB[3];
    int32_t boneB;
    float valueA;
    float valueB;
    uint32_t spare[2];
};
static_assert(sizeof(CAPSULE_SPHERE) == 48);

struct CAPSULE_SET {
    int32_t sphereCount;
    int32_t capsuleCount;
    CAPSULE_SPHERE* spheres;
    CAPSULE_PAIR* capsules;
};
static_assert(sizeof(CAPSULE_SET) == 16);

// x, y, z and radius in the world.
struct WORLD_SPHERE {
    float x, y, z, radius;
};

// The light as the floor-shadow pass hands it over: direction, projection factor and three
// parameters (p1 scales the widening with height, p2 the radius).
struct CAPSULE_LIGHT {
    float direction[3];
    float projection;
    float p1, p2, p3;
};

// 8 bytes: floor x and z times 10, the vertex's number and its height value.
struct SHADOW_VERTEX {
    int16_t x;
    int16_t z;
    uint8_t number;
    uint8_t height;
    uint8_t spare[2];
};
static_assert(sizeof(SHADOW_VERTEX) == 8);

struct CAPSULE_SHADOW_PARAMS {
    float maxHeight;  // heights 0 to maxHeight map to 0 to 255
    float occlusionScale;
    float occlusionBias;
    float darknessSlope;
    float darknessBase;
};
static_assert(sizeof(CAPSULE_SHADOW_PARAMS) == 20);

struct MATERIAL;

struct CAPSULE_SHADOW_STATE {
    uint32_t initialised;
    CAPSULE_SHADOW_PARAMS params;
    float light[4];      // p1, p3, p1 x s, p2
    float direction[4];  // x, z, y, 0
    float step[4];       // floor projection step: s x dirX, s x dirZ, 1, 0
    float heightScale;   // 255 / maxHeight
    COMMAND_LIST* context;  // the pass's command context
    MATERIAL* material;     // the shadow material; null: the pass records into the default list
    CAPSULE_SHADOW_PARAMS builtFrom;  // of the last "AoTexture" fill
    uint8_t capsuleTexels[CAPSULE_TEXTURE_BYTES];
    uint8_t aoTexels[AO_TEXTURE_SIZE * AO_TEXTURE_SIZE];
    TEXTURE_RECORD capsuleTexture;  // "CapsuleTexture" over capsuleTexels
    TEXTURE_RECORD aoTexture;       // "AoTexture" over aoTexels
    int32_t texturesMade;
};

class SCOCSRESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    SCOCSRESOURCE_HANDLER() : ZQRESOURCEHANDLER(SCOCS_RESOURCE_TYPE) {}
    // Checks the set where it lies; nothing is changed.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

int32_t ScocsRes_RegisterHandler();
int32_t ScocsRes_UnregisterHandler();

// Checks a stored set of `size` bytes: counts, that the arrays lie in the block and that every
// capsule joins two of its spheres. 1 when sound, else 0 with the reason in error.
int32_t CapsuleSet_Check(const uint8_t* data, uint32_t size, const char** error);
// Byte offset of the sphere records: 8 + 8 x capsuleCount rounded up to 16.
uint32_t CapsuleSet_SphereOffset(int32_t capsuleCount);
int32_t CapsuleSet_GetCapsuleCount(const void* data);
int32_t CapsuleSet_GetSphereCount(const void* data);
// Fills the caller's arrays from a (checked) stored set for one skeleton; a bone missing from
// the skeleton is bone 0.
void CapsuleSet_Build(CAPSULE_SET* set, CAPSULE_SPHERE* spheres, CAPSULE_PAIR* capsules, const SKELETON* skeleton,
                      const void* data);

// The stadium falloff, all five levels.
void CapsuleTexture_Fill(uint8_t* texels);
// 256 x 256 darkness table (rows of 256).
void AoTexture_Fill(const CAPSULE_SHADOW_PARAMS* params, uint8_t* texels);

// Registers the shader pair with the device layer (again is harmless); 1 when both are registered.
int32_t CapsuleShadow_RegisterShaders();
// The tag record of the vertex (or pixel) program into out; its length, 0 when it does not fit.
uint32_t CapsuleShadow_MakeShaderCode(int32_t pixel, void* out, uint32_t capacity);

// 0 when already initialised, else 1.
int32_t CapsuleShadow_Init();
void CapsuleShadow_Shutdown();
CAPSULE_SHADOW_STATE* CapsuleShadow_GetState();
// Refills "AoTexture" when the tuning changed and takes the light for the pass.
void CapsuleShadow_BeginFrame(const CAPSULE_LIGHT* light);
// The command list the pass records capsules into (the pass's callback sets it).
void CapsuleShadow_SetContext(COMMAND_LIST* list);
// The shadow material (whoever makes it hands it over): it takes the two textures, and each
// pass's context is the list its pass records into.
void CapsuleShadow_SetMaterial(MATERIAL* material);
// The 24 strip vertices of a capsule between two world spheres.
void CapsuleShadow_BuildStrip(const WORLD_SPHERE* a, const WORLD_SPHERE* b, SHADOW_VERTEX* out);
void CapsuleShadow_DrawCapsule(const WORLD_SPHERE* a, const WORLD_SPHERE* b);
void CapsuleShadow_DrawSet(const CAPSULE_SET* set, const WORLD_SPHERE* worldSpheres);
void CapsuleShadow_EndFrame();
