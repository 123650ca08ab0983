// The arena's lights as the people and balls on the court see them: the house lights (white, at
// a level that the game light's show dims and the crowd's camera flashes lift) and the game
// light, a spot that the presentation steers onto a contestant in the special events. Each model
// draw sets the light at its position as one pixel-shader constant (colour, intensity in w) that
// the player shaders multiply by; materials with the arena light parameters read the same value.
// The game light's state goes into the stadium's replay records and is blended back on playback.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MATERIAL;

inline constexpr uint32_t ARENALIGHT_REGISTER = 38;  // pixel constant: r, g, b, intensity
inline constexpr NAME_HASH ARENALIGHT_PARAMS[2] = {0xFFB44F97u, 0xF5A8498Du};
// The five arena tweak floats a reflection material may read (by these names): the house level,
// the flash level, the game light's intensity and where it stands (x, z).
enum : int32_t {
    ARENA_TWEAKS = 5,
    ARENA_TWEAKED_KEPT = 32,  // the materials last given the tweaks, newest last
};
inline constexpr const char* ARENA_TWEAK_NAMES[ARENA_TWEAKS] = {"ArenaHouseLevel", "ArenaFlashLevel", "ArenaSpotIntensity",
                                                                "ArenaSpotX", "ArenaSpotZ"};

// Chosen values (data of the lighting rig).
inline constexpr float ARENALIGHT_FLASH_GAIN = 0.15f;     // full flash lifts the house lights by this
inline constexpr float ARENALIGHT_HOUSE_DIMMED = 0.35f;   // the house level while the game light shows
inline constexpr float ARENALIGHT_SPOT_HEIGHT = 1500.0f;  // cm, the game light's rig above the floor
inline constexpr float ARENALIGHT_MIN_INTENSITY = 1.0f / 255.0f;  // w 0 reads as "no light set"
inline constexpr float GAMELIGHT_DEFAULT_STIFFNESS = 40.0f;
inline constexpr float GAMELIGHT_DEFAULT_DAMPING = 12.0f;

enum : int32_t {
    GAMELIGHT_FIXED = 0,
    GAMELIGHT_FOLLOW_OBJECT = 1,
    GAMELIGHT_FOLLOW_ACTOR = 2,
};

struct GAMELIGHT_STATE {
    int32_t mode;
    COURT_ACTOR* target;
    uint32_t colour;  // ARGB
    float intensity;  // 0: off
    int32_t falloff;  // 0 constant, 1 inverse distance, other inverse squared distance
    int32_t innerAngle, outerAngle;  // ANGLE16: the fully lit cone's opening and how far it fades beyond
    float stiffness, damping;
    VECTOR4 position, velocity;  // on the floor under the rig
};

// The game light's replay record.
struct GAMELIGHT_RECORD {
    float x, y, z;
    uint32_t colour;
    float intensity;
    int32_t falloff;
    int32_t innerAngle, outerAngle;
    int32_t mode;
    float stiffness, damping;
};
static_assert(sizeof(GAMELIGHT_RECORD) == 44);

struct ARENALIGHT_STATE {
    float flash;     // 0 to 1
    float houseLevel;
    int32_t hold;    // the arena rendering's hold counter
    uint32_t modelColours;  // light colours set for models (a count)
    float shared[4];  // what the linked material parameters read
    float tweaks[ARENA_TWEAKS];
    const MATERIAL* tweaked[ARENA_TWEAKED_KEPT];
    uint32_t tweakedCount;  // since the start; the ring holds the last ARENA_TWEAKED_KEPT
    GAMELIGHT_STATE game;
};

void ArenaLight_Reset();  // a game's start: house lights up, the game light off
// Each frame: the game light follows its target; the house level and the shared value follow.
void ArenaLight_Update(float dt);
const ARENALIGHT_STATE* ArenaLight_GetState();

// The light at a floor point: r, g, b (0 to 1) and intensity.
void ArenaLight_ColourAt(float x, float z, float out[4]);
// The light at a model's position (x and z read) set on every command list of the frame; null
// sets the house light.
void ArenaLight_SetModelColor(const VECTOR4* position);
// Points the material's arena light parameters at the shared value; 1 when it has one.
int32_t ArenaLight_LinkMaterial(MATERIAL* material);
// Points the material's arena tweak floats (those it has) at the arena's; the number it has.
int32_t Arena_ApplyMaterialTweaks(MATERIAL* material);
// How often the material was given the tweaks since the since-th call (of the last
// ARENA_TWEAKED_KEPT calls; tweakedCount is the next call's number).
uint32_t Arena_CountTweaked(const MATERIAL* material, uint32_t since = 0);
void ArenaFx_SetFlashLevel(float level);  // clamped to 0..1; not a number reads as 0
void ArenaFx_Hold();
void ArenaFx_ReleaseHold();  // one down when above 0
int32_t ArenaFx_IsHoldClear();  // 1 once the hold is down to 0 (it starts at 1)

// ---- The game light ----
void GameLight_FollowActor(COURT_ACTOR* actor);
void GameLight_SetColour(uint32_t argb);
void GameLight_SetIntensity(float intensity);
void GameLight_SetFalloffKind(int32_t kind);
void GameLight_SetInnerAngle(int32_t angle);
void GameLight_SetOuterAngle(int32_t angle);
void GameLight_SetSpringStiffness(float stiffness);
void GameLight_SetSpringDamping(float damping);
// Puts the light on its target at once.
void GameLight_Snap();
const GAMELIGHT_STATE* GameLight_GetState();
uint32_t GameLight_GetRecordSize();
void GameLight_WriteRecord(void* out);
// The light as it was between two recorded frames (blend 0: a, 1: b).
void GameLight_BlendRecords(const void* a, const void* b, float blend);
