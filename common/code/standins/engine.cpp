/*
 * Records the engine calls the shell makes. The present flag alone is also kept, so its setter can
 * return the value it replaces.
 */
#include "common/code/standins/engine.h"

#include "common/code/standins/standin.h"

namespace {

int32_t g_presentFlag = 0;

}  // namespace

void Material_SetInPlaceChanges(int32_t flag) {
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

void View_SetKeepColourSettings(int32_t flag) {
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

int32_t Renderer_SetPresentFlag(int32_t value) {
    STANDIN_RECORD(static_cast<intptr_t>(value));
    // Read before the store: after setting 1 and then 0, the second call returns 1.
    const int32_t previous = g_presentFlag;
    g_presentFlag = value;
    return previous;
}
