// The rebound-target marker: a flat model on the floor under the point a ball is heading for,
// drawn when the game settings' option is on, its floor position recorded every gameplay frame so
// that replays show it too.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct SCENE_NODE;

inline constexpr NAME_HASH REBOUNDTARGET_MODEL = 0x3C735AA1u;
inline constexpr const char16_t* REBOUNDTARGET_NODE = u"rebound_target";
inline constexpr uint16_t REBOUNDTARGET_STREAM_ID = 0x6942;
inline constexpr float REBOUNDTARGET_SCALE = 2.25f;

struct REBOUNDTARGET_RECORD {
    float x, z;
};
static_assert(sizeof(REBOUNDTARGET_RECORD) == 8);

struct REBOUNDTARGET_STATE {
    SCENE_NODE* node;
    int32_t linked;
    VECTOR4 lastPosition;
    int32_t draws;  // markers drawn since init
};

int32_t ReboundTarget_Init();
void ReboundTarget_Shutdown();
void ReboundTarget_Record();
void ReboundTarget_Draw(const VECTOR4* position);
void ReboundTarget_PlayReplayFrame(const REBOUNDTARGET_RECORD* record);
const REBOUNDTARGET_STATE* ReboundTarget_GetState();
