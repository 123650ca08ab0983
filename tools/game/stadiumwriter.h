// Writer of the stadium's scenes as a game's stadium archive holds them: the arena scene (the bowl,
// the arena boards of every board state and their reflection copies, banners and signs, the score
// cube, the crowd reference and floor-extent nodes, a node shown only from one side of the court),
// the court-side scene with the bench, station and practice locators, the camera flights, the
// camera targets and the named camera positions. Placeholders in the documented form, deterministic.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

// One locator: its entry in the stadium's locator array, its world position and facing.
struct STADIUM_LOCATOR_DESC {
    int32_t entry;
    float x, y, z;
    int32_t facing;
};

// The sample arena's locators: 14 seats a bench, every station group, the practice spots and
// both lists of 14 standing spots.
std::vector<STADIUM_LOCATOR_DESC> StadiumWriter_SampleLocators();
// A court-side scene of the given locators (and a scorer's table).
SCENE_DESC StadiumWriter_CourtSideScene(const std::vector<STADIUM_LOCATOR_DESC>& locators);

// What the arena scene's content says about itself, for tests.
inline constexpr float STADIUM_WRITER_CROWD_HEIGHT = 1200.0f;  // the crowd reference mesh's centre
inline constexpr float STADIUM_WRITER_FLOOR_EXTENT_X = 1400.0f;
inline constexpr float STADIUM_WRITER_FLOOR_EXTENT_Z = 1800.0f;
inline constexpr float STADIUM_WRITER_UPPER_DECK_MAX_Z = 1500.0f;  // the upper deck hides from an eye beyond it
inline constexpr float STADIUM_WRITER_CUBE_HEIGHT = 1100.0f;
// The bowl: its stands rise from the floor's edge round the court (x +-1300, z +-1900) to the
// walls, which stand outside the box the replay and broadcast cameras keep their eyes in
// (x +-2000, z +-3500), so a camera anywhere in it looks at stands, never past the walls.
inline constexpr float STADIUM_WRITER_STAND_FRONT_X = 1300.0f, STADIUM_WRITER_STAND_FRONT_Z = 1900.0f;
inline constexpr float STADIUM_WRITER_WALL_X = 2400.0f, STADIUM_WRITER_WALL_Z = 3900.0f;
inline constexpr float STADIUM_WRITER_STAND_HEIGHT = 1400.0f, STADIUM_WRITER_WALL_HEIGHT = 1800.0f;
inline constexpr float STADIUM_WRITER_EXIT_X = 700.0f;  // the exit paths' first x, then 100 further out a point
SCENE_DESC StadiumWriter_ArenaScene();
// Camera flights: `count` cameras with paths over `seconds`.
SCENE_DESC StadiumWriter_FlightScene(int32_t count, float seconds = 10.0f);
// Camera targets: `count` nodes.
SCENE_DESC StadiumWriter_CameraTargetScene(int32_t count);
// A named camera placement of the arena: the camera positions the broadcast camera asks for by
// name (its named-point rows).
struct STADIUM_CAMERA_DESC {
    const char16_t* name;
    float x, y, z;
};
std::vector<STADIUM_CAMERA_DESC> StadiumWriter_SampleCameraPositions();
SCENE_DESC StadiumWriter_CameraPositionScene(const std::vector<STADIUM_CAMERA_DESC>& cameras = StadiumWriter_SampleCameraPositions());

// The five scenes into a stadium archive being written (its DRAM block given).
void StadiumWriter_AddScenes(ARCHIVE_WRITER* writer, uint32_t dram);
