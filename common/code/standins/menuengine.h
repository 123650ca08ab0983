// Stand-ins: what the front-end services ask of the menu engine's screens: the front end's 2D
// screen view and the reset of its layout tweakables.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct CAMERA_VIEW;

void FrontEnd_ResetLayoutTweakables();

struct VECTOR4;
// A floor-shadow circle for this frame.

// ---- The front end's marker table ----
struct TEXTURE_RECORD;
// Marker texture of the front end's marker table, in its pad or keyboard-and-mouse variant (the
// answer of "Marker_GetTexture" with index entry x 2 + variant; null unless set).
TEXTURE_RECORD* Marker_GetTexture(int32_t entry, int32_t keyboardVariant);
