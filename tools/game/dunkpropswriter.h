// Writer of the dunk contest's game data archive: the 17 props of the catalogue as plain coloured
// boxes of their own sizes (the ball cart with its four ball slots), each with a short animation scene and its collision volume under the
// model's name, under the names the props look up; and the dunk modes' animations archive with the
// dunk move's timing meter.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/collision/volumewriter.h"
#include "tools/scene/scene.h"

inline constexpr const char* DUNKPROPSWRITER_FILE = "dunk_contest.iff";
inline constexpr float DUNKPROPSWRITER_ANIM_LENGTH = 2.0f;  // s of each prop's loop
inline constexpr float DUNKPROPSWRITER_BALL_RADIUS = 12.0f;  // cm: a racked ball rests on the cart

struct DUNKPROPSWRITER_PARTS {
    bool models = true;
    bool animations = true;
    bool volumes = true;
    bool cartSlots = true;
};
// The dunk modes' animations archive: its marker and the dunk move's timing meter.
inline constexpr const char* DUNKPROPSWRITER_ANIMATIONS_FILE = "dunkanimations.iff";

// A prop's half width (x), height and half depth (z), cm.
VECTOR4 DunkPropsWriter_Size(int32_t kind);
SCENE_DESC DunkPropsWriter_PropScene(int32_t kind, bool cartSlots = true);
SCENE_DESC DunkPropsWriter_AnimScene(int32_t kind);
// The timing meter: its bar, its window (one unit wide) and its marker, a node each.
SCENE_DESC DunkPropsWriter_MeterScene();
std::vector<VOLUME_WRITER_ELEMENT> DunkPropsWriter_Volume(int32_t kind);
std::vector<uint8_t> DunkPropsWriter_Archive(const DUNKPROPSWRITER_PARTS& parts = {});
std::vector<uint8_t> DunkPropsWriter_AnimationsArchive();
