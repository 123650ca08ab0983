// Sweat: a level from the time a player has played, two 256 x 256 maps a player (head and body)
// that a sweat pass refreshes for at most four players a frame, and the sweat-receiving materials
// that read them; and the droplet bursts flung from a player's head.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COMMAND_LIST;
struct GAME_PLAYER;
struct MATERIAL;
struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct PLAYER_RENDER_NODE;
struct TEXTURE_RECORD;

enum : int32_t {
  SWEAT_HEAD = 1,
  SWEAT_BODY = 0,
  SWEAT_SHAVED_HEAD = 21,
  SWEAT_PASS_PLAYERS = 4,
  SWEAT_DROPLET_COUNT = 100,
};
inline constexpr float SWEAT_UPDATE_INTERVAL = 0.068f;
// The production maps (stand-alone textures of any package): the head's, shaved and with hair,
// and the body's.
inline constexpr uint32_t SWEAT_PRODUCTION_HEAD_SHAVED = 0xA03E3168u;
inline constexpr uint32_t SWEAT_PRODUCTION_HEAD_HAIR = 0xA0F5C639u;
inline constexpr uint32_t SWEAT_PRODUCTION_BODY = 0xC01691D8u;
inline constexpr float SWEAT_RAMP_SECONDS = 120.0f;

struct SWEAT_STATE {
  TEXTURE_RECORD* headMap;
  TEXTURE_RECORD* bodyMap;
  int32_t initialised;
  int32_t hasHair;
  int32_t active;
  float sinceUpdate;
  float level;
};

struct alignas(16) SWEAT_DROPLETS {
  int32_t enable;
  int32_t flag;
  int32_t randomised;
  float phase;
  float level;
  alignas(16) VECTOR4 position;
  VECTOR4 velocity;
  TEXTURE_RECORD* texture;
  alignas(16) VECTOR4 droplets[SWEAT_DROPLET_COUNT];
};
static_assert(sizeof(SWEAT_DROPLETS) % 16 == 0);

void Sweat_AcquireSharedTargets();
void Sweat_ReleaseSharedTargets();
void Sweat_ClearState(SWEAT_STATE* state);
void Sweat_InitState(SWEAT_STATE* state);
void Sweat_ReleaseState(SWEAT_STATE* state);
int32_t Sweat_SetHasHair(SWEAT_STATE* state, const PLAYER_RECORD* player);
void Sweat_AddTime(SWEAT_STATE* state, float dt);
void Sweat_UpdateLevel(SWEAT_STATE* state, const GAME_PLAYER* player);
// Intensity of a map update at the state's level: level squared x 0.9 + 0.1.
float Sweat_Intensity(const SWEAT_STATE* state);
void Sweat_Pass(PLAYER_RENDER_NODE* first);
// The nodes the pass updates this frame (at most four, most due first); their count.
int32_t Sweat_ChooseNodes(PLAYER_RENDER_NODE* first, PLAYER_RENDER_NODE** chosen);
void Sweat_UpdateMap(SWEAT_STATE* state, int32_t which);
void Sweat_DrawQuad(SWEAT_STATE* state, int32_t which);
void Sweat_RenderModelMask(MODEL_INSTANCE* instance, TEXTURE_RECORD* target);
void Sweat_BindSkinMaterial(MATERIAL* material, const GAME_PLAYER* player, int32_t which);
void Sweat_DrawCallback(COMMAND_LIST* list, MATERIAL* material, uint32_t technique, uint32_t pass);
TEXTURE_RECORD* Sweat_GetSharedTarget(int32_t which);
// The sweat-pass material (its update and clearing pass groups over the player shaders), made on
// the first acquire and let go after the last release; null when it could not be made.
MATERIAL* Sweat_AcquirePassMaterial();
void Sweat_ReleasePassMaterial();
MATERIAL* Sweat_GetPassMaterial();

// The droplet material all players draw their bursts with, made on the first acquire and let go
// after the last release; null when it could not be made.
MATERIAL* SweatDroplets_AcquireMaterial();
void SweatDroplets_ReleaseMaterial();
MATERIAL* SweatDroplets_GetMaterial();
void SweatDroplets_Clear(SWEAT_DROPLETS* record);
void SweatDroplets_Init(SWEAT_DROPLETS* record, TEXTURE_RECORD* texture);
void SweatDroplets_Randomize(SWEAT_DROPLETS* record);
void SweatDroplets_Update(SWEAT_DROPLETS* record, int32_t enable, int32_t flag, float phase, const VECTOR4* position,
                          const VECTOR4* velocity, float level);
// The droplets the burst draws this frame (0: none drawn).
int32_t SweatDroplets_Draw(SWEAT_DROPLETS* record);
