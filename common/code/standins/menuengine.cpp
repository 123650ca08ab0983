/*
 * Records that the front end asked for its layout tweakables to be reset; no tweakable changes
 * here.
 */
#include "common/code/standins/menuengine.h"

#include "common/code/standins/standin.h"
#include "gfx/texture.h"

void FrontEnd_ResetLayoutTweakables() { STANDIN_RECORD(); }

