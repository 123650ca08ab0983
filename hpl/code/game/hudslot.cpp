/*
 * Keeps one HUD module by value together with a running flag, so that updates, draws and the stop
 * do nothing unless a start came before them.
 */
#include "hpl/code/game/hudslot.h"

#include "hpl/code/overlay/courtradar.h"

namespace {

struct HUD_SLOT {
    HUD_MODULE module;
    int32_t running;
};
HUD_SLOT g_slot;

}  // namespace

void HudSlot_Start()
{
    // A slot still holding last game's module lets it go first.
    if (g_slot.running) HudSlot_Stop();
    const HUD_MODULE* chosen = GameHud_SelectModule();
    // With no module chosen the slot still runs, holding null operations, so the getter returns a
    // pointer rather than null.
    g_slot.module = chosen != nullptr ? *chosen : HUD_MODULE{};
    g_slot.running = 1;
    if (g_slot.module.load != nullptr) g_slot.module.load();
}

void HudSlot_Update(float dt)
{
    if (g_slot.running && g_slot.module.update != nullptr) g_slot.module.update(dt);
}

void HudSlot_Draw()
{
    if (g_slot.running && g_slot.module.draw != nullptr) g_slot.module.draw();
}

void HudSlot_Stop()
{
    if (!g_slot.running) return;
    if (g_slot.module.unload != nullptr) g_slot.module.unload();
    g_slot = HUD_SLOT{};
}

const HUD_MODULE* HudSlot_GetModule() { return g_slot.running ? &g_slot.module : nullptr; }
