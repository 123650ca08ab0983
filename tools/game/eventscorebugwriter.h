// The special events' score bug for the sample folder's street overlay archive: the score bug
// scene under the names the street games, the shootout and the dunk contest look up, its
// background and the growth training's two points scenes, each text row a node of its own name.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/scene/scene.h"

inline constexpr const char* EVENTSCOREBUGWRITER_FILE = "overlays_street.iff";
inline constexpr float EVENTSCOREBUGWRITER_SECONDS = 8.0f;

SCENE_DESC EventScoreBugWriter_Scene();
std::vector<uint8_t> EventScoreBugWriter_Archive();
