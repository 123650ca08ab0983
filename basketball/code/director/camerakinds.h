// What director scripts read of the presentation itself: a distance in its units and a vector
// (kinds 186 and 187), the camera the director's current channel drives with its focus targets,
// position, focus blend and lens (global 36), the current highlight reel and its clips (global
// 35) and the camera director's shot state and reel marks (global 37).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

const DIRVALUE_KIND_ENTRY* CameraKinds_GetKindTables(uint32_t* count);
