// Player ground shadows: which flat shadow model the players and announcers draw under
// themselves (indoor or outdoor), and, in the special-event games on outdoor courts, the projected
// shadows of the registered casters along a direction the outdoor scene's marker gives.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;
struct SKELETON;

inline constexpr NAME_HASH SHADOW_OUTDOOR_PACKAGE = 0xD941FA55u;
inline constexpr NAME_HASH SHADOW_OUTDOOR_SCENE = 0x2C91DFDBu;
inline constexpr const char16_t* SHADOW_MARKER_NODE = u"PLAYER_SHADOW_MARKER";
inline constexpr const char* SHADOW_INDOOR_MODEL = "playshad";
inline constexpr const char* SHADOW_OUTDOOR_MODEL = "player_outdoor_shadow";
inline constexpr float SHADOW_STRENGTH = 0.5f;
inline constexpr float SHADOW_DUNK_CONTEST_STRENGTH = 0.5f;

enum : int32_t {
    SHADOW_QUEUE_MAX = 80,  // ground shadows a frame; further ones are dropped
};
inline constexpr float SHADOW_BALL_SIZE = 0.3f;  // a ball's patch against a person's
inline constexpr float SHADOW_LIFT = 0.5f;       // cm the patch is raised, clear of the floor's depth
inline constexpr float SHADOW_RADIUS = 45.0f;    // cm, a person's patch
enum : int32_t {
    SHADOW_RIM_POINTS = 12,
};

// One ground shadow of the frame: who cast it, the caster's root (bone 0) and the patch's size.
struct SHADOW_QUEUE_ENTRY {
    const void* key;
    MATRIX4 root;
    float size;
};

struct PLAYERSHADOW_STATE {
    VECTOR4 direction;
    float strength;
    int32_t projected;  // the special-event games' projected shadows are on
    int32_t enabled;    // queueing is on from the game's start
    int32_t count;
    int32_t dropped;    // queued past the limit this frame
    int32_t drawn;      // patches the last draw put down
    uint32_t stages;    // shadow stages run (one a drawn scene)
    SHADOW_QUEUE_ENTRY entries[SHADOW_QUEUE_MAX];
};

// The flat shadow model of index 0..3 (all four the same), outdoor on a street court; null when
// not loaded or for an index outside 0..3.
MODEL_INSTANCE* Shadow_GetPlayerShadowModel(int32_t index);
void Shadow_Init();
// The shadow stage's first module: the projected shadows in the special-event games, then the
// renderer's caster and receiver lists emptied in every game.
void Shadow_Game_DrawModule();
const PLAYERSHADOW_STATE* Shadow_GetState();
// Ends a game's shadows: queueing off, the queue empty.
void Shadow_Shutdown();

// A ground shadow for this frame under the caster whose bone matrices are given (the first is the
// root): 1 when queued; 0 while queueing is off, the frame's queue is full or nothing is given.
int32_t ShadowQueue_Add(const void* key, const MATRIX4* matrices, float size = 1.0f);
// A player's: the ground-shadow skeleton and his world joints.
int32_t PlayerShadow_Add(SKELETON* skeleton, const MATRIX4* joints);
// Where an entry's patch lies: on the floor under the caster's root, thrown along the shadow
// direction from its height (straight down indoors); not valid for a root that is not finite.
struct SHADOW_PATCH {
    float x, z, radius;
    int32_t valid;
};
SHADOW_PATCH Shadow_PatchFor(const SHADOW_QUEUE_ENTRY* entry);
// Draws the frame's ground shadows, a soft dark disc each, dark at the caster's feet and fading
// out at its rim, and empties the queue; the patches drawn.
int32_t Shadow_DrawGroundShadows();
