// The people who walk the arena's aisles: up to 100 pedestrians, each following one path of the
// stadium's path model leg after leg for the whole game, looping a walking clip as often as a
// leg's length needs, its root motion stretched to fit the leg. They are posed only in view,
// drawn at crowd detail 1 and 2, and recorded so that a replay shows them where they were.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct CAMERA_VIEW;
struct MODEL_INSTANCE;
struct SCENE_NODE;
struct SKELETON;
struct TEXTURE_RECORD;

constexpr NAME_HASH PEDESTRIAN_PATH_MODEL = 0x4189DF30u;  // in the stadium's package
constexpr NAME_HASH PEDESTRIAN_MODEL = 0xDE0458E1u;       // the first crowd actor model
constexpr NAME_HASH PEDESTRIAN_NODE = 0x53FDAE76u;        // its first part
constexpr NAME_HASH PEDESTRIAN_SHOWN_MESH = 0x176967CCu;
// The props the seated crowd shows by state: a walker carries none of them.
constexpr NAME_HASH PEDESTRIAN_HIDDEN_MESHES[4] = {0x968AEDF8u, 0xB045079Bu, 0x8922B6C0u, 0xF5C8FABDu};
constexpr uint16_t PEDESTRIAN_REPLAY_STREAM = 0x5743;
constexpr int32_t PEDESTRIAN_MAX = 100;
constexpr int32_t PEDESTRIAN_LEG_MAX = 20;
constexpr int32_t PEDESTRIAN_BONE_MAX = 64;

struct PEDESTRIAN_SKIN {
    NAME_HASH name;
    TEXTURE_RECORD* texture;
};

// How a pedestrian looks: the model part it is drawn with and the mesh that must be there.
struct PEDESTRIAN_LOOK {
    NAME_HASH model, node, shownMesh;
    int32_t skinCount;
    PEDESTRIAN_SKIN* skins;
    MODEL_INSTANCE* instance;  // filled at set-up
    SCENE_NODE* nodeRef;
    int32_t shownSubset;  // the mesh subset of the shown mesh, -1 when the mesh lacks it
    SKELETON* mesh;
    float radius;  // the mesh's bounding radius times the node's scale
};

struct PEDESTRIAN_LEG {
    VECTOR4 start;  // the start node's position
    ANGLE16 heading;
    ANM_CLIP* clip;
    VECTOR4 scale, offset;  // the clip's root motion stretched to the leg
    VECTOR4 velocity;       // along the leg, a second
    VECTOR4 loopDelta;      // one clip loop's travel in the leg's frame
    float rootHeight;       // the clip's root height at time 0
    float duration;         // clip length times loops
};

struct CROWD_PEDESTRIAN {
    MATRIX4 bones[PEDESTRIAN_BONE_MAX];
    PEDESTRIAN_LEG legs[PEDESTRIAN_LEG_MAX];
    int32_t legCount;
    PEDESTRIAN_LOOK* look;
    int32_t skin;
    int32_t leg;
    float clipTime, legTime;
    VECTOR4 offset;  // loop deltas of the loops completed on this leg
    int32_t visible;
    uint32_t colour1, colour2;
};

// A path node's name: clip, path, point and tail separated by "_". 0 when the name is no path node.
struct PEDESTRIAN_NODE_NAME {
    NAME_HASH clip;
    int32_t path, point;
    int32_t vendor;  // the tail is "vendorShape"
};
int32_t CrowdPedestrian_ParseName(const char16_t* name, PEDESTRIAN_NODE_NAME* out);

// Skip in practice games and while the court-side presentation runs: nobody is built, but the
// replay stream is registered either way.
void CrowdPedestrians_Init(int32_t skip);
void CrowdPedestrians_Shutdown();
void CrowdPedestrians_Update(float dt);
void CrowdPedestrian_DrawModule();

// Pedestrian c's legs from the path model (path c + 1). 0 when it has no leg.
int32_t CrowdPedestrian_BuildPath(MODEL_INSTANCE* model, CROWD_PEDESTRIAN* p, int32_t c);
// The leg of a clip from start to end (the clip's root travel stretched to fit).
void CrowdPedestrian_BuildLeg(PEDESTRIAN_LEG* leg, ANM_CLIP* clip, const VECTOR4* start, const VECTOR4* end);
// Loops of a leg of length L for a clip whose root travels Lr a loop.
int32_t CrowdPedestrian_Loops(float length, float rootLength);
void CrowdPedestrian_Step(CROWD_PEDESTRIAN* p, float dt, int32_t force, CAMERA_VIEW* view);
// One replay frame: a (leg, leg time) pair a pedestrian.
void CrowdPedestrians_Playback(const void* record);

int32_t CrowdPedestrians_GetCount();
CROWD_PEDESTRIAN* CrowdPedestrians_Get(int32_t i);
PEDESTRIAN_LOOK* CrowdPedestrians_GetLook(int32_t vendor);
int32_t CrowdPedestrians_IsStreamRegistered();
// Pedestrians the last draw drew.
int32_t CrowdPedestrians_GetDrawnCount();
