// The floor shadow catcher: soft contact shadows of the people on and beside the court and of the
// balls. Each kind of person is a set of spheres between bone pairs joined into capsules; every
// frame the casters report their bones, the catcher places their spheres, drops casters whose
// shadows cannot be seen and has the capsule shadow renderer draw each capsule for two fixed
// lights into a half-resolution screen-space texture that the floor materials read. Indoors only.
#pragma once

#include <cstdint>

#include "common/code/content/capsule.h"
#include "core/hash.h"
#include "core/maths.h"
#include "gfx/texture.h"

struct COMMAND_LIST;
struct MATERIAL;
struct SKELETON;
struct CAMERA_VIEW;

enum : int32_t {
    FLOORSCO_TYPES = 8,
    FLOORSCO_MAX_REGISTRATIONS = 128,
    FLOORSCO_MAX_INSTANCES = 128,
    FLOORSCO_MAX_SPHERES = 8,
    FLOORSCO_SPARE_RECORDS = 16,
    FLOORSCO_LIGHTS = 2,
};

// Caster types.
enum : int32_t {
    FLOORSCO_GENERIC = 0,
    FLOORSCO_BENCH = 1,
    FLOORSCO_CAMERAMAN = 2,
    FLOORSCO_CHEERLEADER = 3,
    FLOORSCO_SIDELINE = 4,  // coaches, sideline spectators and press
    FLOORSCO_MASCOT = 5,
    FLOORSCO_PLAYER = 6,
    FLOORSCO_REFEREE = 7,
};

inline constexpr uint32_t FLOORSCO_COMMAND_LIST_ID = 0xF873B100u;
inline constexpr NAME_HASH FLOORSCO_PASS_INDOOR = 0x732E22D4u;
inline constexpr NAME_HASH FLOORSCO_PASS_OUTDOOR = 0x2906FBAEu;
inline constexpr NAME_HASH FLOORSCO_TEXTURE_SLOT = 0x50A1164Cu;
inline constexpr NAME_HASH FLOORSCO_TEXTURE_SLOT_ALT = 0xAB0D0064u;
inline constexpr NAME_HASH FLOORSCO_SCREEN_PARAMS[2] = {0x99B667DEu, 0xBD65E955u};
inline constexpr NAME_HASH FLOORSCO_TUNE_PARAM = 0xCDAA5BFFu;
inline constexpr NAME_HASH FLOORSCO_MASK_PARAM = 0xEA125DDBu;
inline constexpr NAME_HASH FLOORSCO_RECEIVE_PARAM = 0x64940C11u;
inline constexpr float FLOORSCO_BALL_RADIUS = 11.811f;

struct FLOORSCO_TYPE_ROW {
    NAME_HASH shape;
    NAME_HASH package;
};
inline constexpr FLOORSCO_TYPE_ROW FLOORSCO_TYPE_TABLE[FLOORSCO_TYPES] = {
    // shape name    package
    {0x3084412Au, 0x089D0E3Fu},  // "bboy": generic model actors
    {0xD9AA9863u, 0x18FD4C05u},  // bench players ("GLOBAL")
    {0xBB95D725u, 0x089D0E3Fu},  // courtside cameramen
    {0xD1A8E513u, 0x089D0E3Fu},  // cheerleaders
    {0x3F596DCCu, 0x18FD4C05u},  // coaches, sideline spectators and press
    {0x27EC5B9Cu, 0x4743E164u},  // "mascot" ("HOME")
    {0x98197A65u, 0x18FD4C05u},  // "player": players on the court
    {0xD60FB342u, 0x3DF16510u},  // referees ("GAMEDATA")
};

struct FLOORSCO_LIGHT {
    float zenith, azimuth, spread;  // degrees
    VECTOR4 farDirection;
    float cosSpread, sinSpread, tanSpread, invCosSpread, invSinSpread;
    int32_t index;
    VECTOR4 toLight;
    float invCosZenith;
};

struct FLOORSCO_REGISTRATION {
    int32_t type;
    uintptr_t key;
};

struct FLOORSCO_INSTANCE {
    int32_t type;
    const MATRIX4* bones;
    int32_t active;
};

struct FLOORSCO_STATS {
    int32_t drawnCasters;   // instances left active after culling
    int32_t culledCasters;
    int32_t drawnCapsules;  // per light
    int32_t drawnSpheres;
    int32_t lights;         // lights begun
};

struct FLOORSCO_STATE {
    int32_t useCount;
    CAPSULE_SET types[FLOORSCO_TYPES];
    int32_t typeBuilt[FLOORSCO_TYPES];
    int32_t reservedSpheres[FLOORSCO_TYPES];
    int32_t reservedPairs[FLOORSCO_TYPES];
    FLOORSCO_REGISTRATION registrations[FLOORSCO_MAX_REGISTRATIONS];
    int32_t registrationCount;
    uint32_t refusedRegistrations;
    FLOORSCO_INSTANCE instances[FLOORSCO_MAX_INSTANCES];
    int32_t instanceCount;
    WORLD_SPHERE spheres[FLOORSCO_MAX_SPHERES];
    int32_t sphereCount;
    uint8_t* shapeBlock;
    WORLD_SPHERE* frameBuffer;
    int32_t frameCapacity;
    int32_t totalSpheres, totalPairs;
    TEXTURE_RECORD texture;
    int32_t textureMade;
    int32_t addedByType[FLOORSCO_TYPES];  // casters added since the start, by type
    FLOORSCO_STATS stats;
};

int32_t FloorSCO_Init(int32_t createTexture);
void FloorSCO_Shutdown();
void FloorSCO_RegisterCaster(int32_t type, uintptr_t key, const SKELETON* skeleton);
void FloorSCO_AllocateFrameBuffer();
FLOORSCO_INSTANCE* FloorSCO_AddCaster(int32_t type, const MATRIX4* bones);
void FloorSCO_AddSphere(const VECTOR4* centre, float radius);
int32_t FloorSCO_PrepareMaterial(MATERIAL* material, int32_t force);
int32_t FloorSCO_PrepareMaterialIfAble(MATERIAL* material);
COMMAND_LIST* FloorSCO_GetCommandList();
void FloorSCO_Draw();

const FLOORSCO_STATE* FloorSCO_GetState();
const FLOORSCO_LIGHT* FloorSCO_GetLight(int32_t index);
// A frame sphere as drawn: a ball lying on the floor shades from a quarter of its radius up.
WORLD_SPHERE FloorSCO_LiftedSphere(WORLD_SPHERE sphere);
// The floor rectangle (min x, min z, max x, max z) a box's shadow can reach under both lights.
void FloorSCO_Footprint(const VECTOR4* boxMin, const VECTOR4* boxMax, float out[4]);
