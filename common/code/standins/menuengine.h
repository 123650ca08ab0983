// Stand-ins: what the front-end services ask of the menu engine's screens: the front end's 2D
// screen view and the reset of its layout tweakables.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct CAMERA_VIEW;

void FrontEnd_ResetLayoutTweakables();

struct VECTOR4;
// A floor-shadow circle for this frame.

