// Writer of the arena effects' content in the stadium archive: the ceiling light and flare nodes
// of the arena scene, the glow and flare-disc textures ("lite000", "flare000", "flare001"), the
// flame over the home basket and its effect "tfx_flameblastburst", and the jumbotron's movie
// frames ("jumbotron_movie000" on). Placeholders in the documented form, deterministic.
#pragma once

#include <cstdint>

#include "core/maths.h"
#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

// The sample arena's light nodes: four corner lights and a spotlight (names holding "light" in
// any case), and two flares over the baskets.
inline constexpr int32_t ARENAFX_WRITER_LIGHTS = 5;
inline constexpr int32_t ARENAFX_WRITER_FLARES = 2;
inline constexpr float ARENAFX_WRITER_LIGHT_HEIGHT = 700.0f;
void ArenaFxWriter_AddLightNodes(SCENE_DESC* arena);
// The stand-alone textures of the light sprites and the flare discs.
void ArenaFxWriter_AddLightTextures(ARCHIVE_WRITER* writer);

// The flame: the arena scene's node and channel hold it as a speck at rest; the effect's channel
// (burst 1) blows it up to full size and back over ARENAFX_WRITER_FLAME_SECONDS.
inline constexpr char16_t ARENAFX_WRITER_FLAME_NODE[] = u"FX_FLAME_HOME";
inline constexpr char16_t ARENAFX_WRITER_FLAME_EFFECT[] = u"tfx_flameblastburst";
inline constexpr float ARENAFX_WRITER_FLAME_SECONDS = 1.0f;
inline constexpr float ARENAFX_WRITER_FLAME_REST_SCALE = 0.01f;
inline constexpr float ARENAFX_WRITER_FLAME_Z = -1500.0f;
SCENE_CHANNEL ArenaFxWriter_FlameChannel(int32_t burst);
SCENE_DESC ArenaFxWriter_FlameEffectScene();
inline constexpr int32_t ARENAFX_WRITER_JUMBOTRON_FRAMES = 8;
// The effect scene and the jumbotron frames into an archive being written (blocks 0 DRAM, 1 VRAM).
void ArenaFxWriter_AddEffects(ARCHIVE_WRITER* writer, uint32_t dram);
// The scarves' four-frame strips ("sts_0" to "sts_17"), the rain streak and the splash frames
// ("splash_rain000" on, "splash_ball000" on) as stand-alone textures.
inline constexpr int32_t ARENAFX_WRITER_RAIN_SPLASH_FRAMES = 3;
inline constexpr int32_t ARENAFX_WRITER_BALL_SPLASH_FRAMES = 2;
void ArenaFxWriter_AddScarfTextures(ARCHIVE_WRITER* writer);
void ArenaFxWriter_AddWeatherTextures(ARCHIVE_WRITER* writer);
// The street court's lamps and trees in the arena scene, and its sky, glow, sun and moon textures.
inline constexpr int32_t ARENAFX_WRITER_GLOWS = 4;
inline constexpr int32_t ARENAFX_WRITER_TREES = 2;
void ArenaFxWriter_AddOutdoorTextures(ARCHIVE_WRITER* writer);
