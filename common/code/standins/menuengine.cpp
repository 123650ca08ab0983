#include "common/code/standins/menuengine.h"

#include "common/code/standins/standin.h"
#include "gfx/texture.h"

void FrontEnd_ResetLayoutTweakables() { STANDIN_RECORD(); }

TEXTURE_RECORD* Marker_GetTexture(int32_t entry, int32_t keyboardVariant) {
    STANDIN_RECORD(entry, keyboardVariant);
    return reinterpret_cast<TEXTURE_RECORD*>(
        StandIn_AnswerOfIndex("Marker_GetTexture", static_cast<uint32_t>(entry * 2 + (keyboardVariant != 0 ? 1 : 0)), 0));
}
