// The player materials' native shaders, registered with the software device by name: the skin of
// faces, chests, hands and legs, hair, eyes, the plain-coloured parts (teeth, lashes, headbands,
// shoes, accessories) and the uniform pieces. Each pixel shader takes the skinned vertex colour
// and texture coordinate and modulates the colour by the texels of its samplers, in register order.
#pragma once

#include <cstdint>

// Pixel shader names and the sampler registers they read. Each lights its colour by the arena's
// light at the model (pixel constant below: r, g, b, intensity; w 0, never set, leaves it unlit).
inline constexpr uint32_t PLAYER_ARENA_LIGHT_REGISTER = 38;
inline constexpr const char* PLAYER_SHADER_SKIN = "player.skin.ps";        // 0 SkinColorSampler, 1 SkinTileColorSampler
inline constexpr const char* PLAYER_SHADER_HAIR = "player.hair.ps";        // 0 BaseSampler
inline constexpr const char* PLAYER_SHADER_EYE = "player.eye.ps";          // 0 EyeColorSampler
inline constexpr const char* PLAYER_SHADER_BASIC = "player.basic.ps";      // 0 ColorSampler
inline constexpr const char* PLAYER_SHADER_UNIFORM = "player.uniform.ps";  // 0 MaterialColorSampler
// The skin's sweat: where the player's sweat map (sampler 2, its receivers' mask in alpha) is wet,
// the skin takes a sheen, beaded by the drop texture (sampler 3). The map is read at the texture
// coordinate times the scale of "SweatMapDimAndScale" (pixel constant register below: width,
// dimension, scale, 1 / scale); a scale of 0 (no map bound yet) shows no sweat.
enum : uint32_t {
  PLAYER_SKIN_SWEAT_MAP_SAMPLER = 2,
  PLAYER_SKIN_SWEAT_DROP_SAMPLER = 3,
  PLAYER_SKIN_SWEAT_REGISTER = 0,
};
inline constexpr float PLAYER_SKIN_SHEEN = 0.35f;  // how far full sweat lifts the skin toward white
// The sweat receivers' mask: where the skin shows, full. Its vertex shaders draw a mesh by its
// texture coordinates into the corner of a sweat map (head or body) that the production map
// covers, so the mask marks the map's texels that the receivers' skin reads.
inline constexpr const char* PLAYER_SHADER_SWEAT_MASK = "player.sweatmask.ps";
inline constexpr const char* PLAYER_SHADER_SWEAT_MASK_HEAD_VS = "player.sweatmask.head.vs";
inline constexpr const char* PLAYER_SHADER_SWEAT_MASK_BODY_VS = "player.sweatmask.body.vs";

// The sweat droplets: the vertex shader places droplet n (its vertex's number) from the droplet
// material's constants, from register PLAYER_DROPLET_REGISTER on, as a point; the pixel shader
// reads the arena reflection (sampler 0) for it.
inline constexpr const char* PLAYER_SHADER_DROPLET_VS = "player.droplet.vs";
inline constexpr const char* PLAYER_SHADER_DROPLET_PS = "player.droplet.ps";
enum : uint32_t {
  PLAYER_DROPLET_REGISTER = 8,  // after the view rows
  PLAYER_DROPLET_STRENGTH = 0,  // x: the reflection's strength
  PLAYER_DROPLET_FALL,          // x: how far the droplets fall over the burst, cm
  PLAYER_DROPLET_TIME,          // x: the burst's time, 0 to 1
  PLAYER_DROPLET_POSITION,      // where the burst starts
  PLAYER_DROPLET_VELOCITY,      // its velocity, cm a second
  PLAYER_DROPLET_RADII,         // smallest and largest radius, the cloud's spread at the start and at the end
  PLAYER_DROPLET_SCREEN,        // back-buffer width and height
  PLAYER_DROPLET_RANDOMS,       // 100 droplets: direction x, y, z and weight
  PLAYER_DROPLET_CONSTANTS = PLAYER_DROPLET_RANDOMS + 100,
};

// The sweat pass: a screen quad (position and texture coordinate) through the sweat-pass material.
// The clearing shader writes a dry map; the updating one, drawn over the map's corner that the
// production map covers (its first "dimension" texels), moves the player's map (sampler 0, at the
// texture coordinates times the scale) half way toward the production map (sampler 1) times the
// intensity. The update writes colour alone: the alpha the receivers' mask left in the target
// goes into the map with it. Constants from register PLAYER_SWEAT_REGISTER of the pixel shader.
inline constexpr const char* PLAYER_SHADER_SWEAT_VS = "player.sweat.vs";
inline constexpr const char* PLAYER_SHADER_SWEAT_CLEAR_PS = "player.sweat.clear.ps";
inline constexpr const char* PLAYER_SHADER_SWEAT_UPDATE_PS = "player.sweat.update.ps";
enum : uint32_t {
  PLAYER_SWEAT_REGISTER = 0,
  PLAYER_SWEAT_DIM_AND_SCALE = 0,  // target width, dimension, scale, 1 / scale
  PLAYER_SWEAT_INTENSITY,          // x
  PLAYER_SWEAT_CONSTANTS,
};

// Registers the player shaders (again is harmless); 1 when all are registered.
int32_t PlayerShaders_Register();
