// Writer of the three-point shootout's game data archive: the ball rack (a bar on two legs with
// its five ball-slot nodes, the money ball's first), the ball cart, the shot meter's 2D scene with
// the nodes the meter scales and moves, and the rack's and cart's collision volumes under the
// models' names. Plain coloured geometry under the names the shootout looks up.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/collision/volumewriter.h"
#include "tools/scene/scene.h"

inline constexpr const char* SHOOTOUTWRITER_FILE = "three_pt_shootout.iff";

// What the archive holds; a test leaves parts out to see the shootout refuse the scene.
struct SHOOTOUTWRITER_PARTS {
    bool rack = true;
    bool cart = true;
    bool meter = true;
    bool volumes = true;
    int32_t slots = 5;  // ball-slot nodes of the rack
};

SCENE_DESC ShootoutWriter_RackScene(int32_t slots = 5);
SCENE_DESC ShootoutWriter_CartScene();
SCENE_DESC ShootoutWriter_MeterScene();
// The rack's volume: a box round the bar and its legs, in rack space.
std::vector<VOLUME_WRITER_ELEMENT> ShootoutWriter_RackVolume();
std::vector<VOLUME_WRITER_ELEMENT> ShootoutWriter_CartVolume();
std::vector<uint8_t> ShootoutWriter_Archive(const SHOOTOUTWRITER_PARTS& parts = {});
