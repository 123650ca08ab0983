/*
 * Forwards the display hooks to a private copy of the current mode's table, which ModeHooks_Begin
 * takes and ModeHooks_End clears.
 */
#include "common/code/overlay2/modehooks.h"

#include "common/code/standins/overlays.h"

namespace {

MODE_HOOKS g_hooks;

}  // namespace

void ModeHooks_Begin()
{
    // Cleared first, so a mode without a table does not inherit the previous mode's hooks.
    g_hooks = MODE_HOOKS{};
    if (const MODE_HOOKS* table = Overlay_GetModeHooks()) g_hooks = *table;
    if (g_hooks.begin != nullptr) g_hooks.begin();
}

void ModeHooks_End()
{
    if (g_hooks.end != nullptr) g_hooks.end();
    g_hooks = MODE_HOOKS{};
}

int32_t ModeHooks_Update(float value) { return g_hooks.update != nullptr ? g_hooks.update(value) : 0; }

int32_t ModeHooks_Draw() { return g_hooks.draw != nullptr ? g_hooks.draw() : 0; }
