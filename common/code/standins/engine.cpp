#include "common/code/standins/engine.h"

#include "common/code/standins/standin.h"

namespace {

// The options keep what was set, so reading them back gives the values in force.
struct RENDERER_OPTIONS {
    int32_t values[6];
};

RENDERER_OPTIONS g_options = {{0, 2, 0, 1, 0, 1}};
int32_t g_presentFlag = 0;

}  // namespace

int32_t Gfx_GetOption(int32_t n) {
    STANDIN_RECORD(static_cast<intptr_t>(n));
    return n >= 0 && n < 6 ? g_options.values[n] : 0;
}

void Gfx_SetOption(int32_t n, int32_t value) {
    STANDIN_RECORD(static_cast<intptr_t>(n), static_cast<intptr_t>(value));
    if (n >= 0 && n < 6) {
        g_options.values[n] = value;
    }
}

void Material_SetInPlaceChanges(int32_t flag) {
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

void View_SetKeepColourSettings(int32_t flag) {
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

int32_t Renderer_SetPresentFlag(int32_t value) {
    STANDIN_RECORD(static_cast<intptr_t>(value));
    const int32_t previous = g_presentFlag;
    g_presentFlag = value;
    return previous;
}
