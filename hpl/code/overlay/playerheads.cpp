/*
 * Forwards start, stop, update and draw to an installed table of functions, running on a copy
 * taken at Start, so that installing another table takes effect at the next Start.
 */
#include "hpl/code/overlay/playerheads.h"

namespace {

struct PLAYER_HEADS {
    const PLAYER_HEADS_OPS* installed;
    PLAYER_HEADS_OPS running;
    int32_t started;
};

PLAYER_HEADS g_heads;

}  // namespace

void PlayerHeads_Install(const PLAYER_HEADS_OPS* ops) { g_heads.installed = ops; }

void PlayerHeads_Start()
{
    // With nothing installed the copy is empty, and the null checks make each call do nothing.
    g_heads.running = g_heads.installed != nullptr ? *g_heads.installed : PLAYER_HEADS_OPS{};
    g_heads.started = g_heads.installed != nullptr ? 1 : 0;
    if (g_heads.running.start != nullptr) g_heads.running.start();
}

void PlayerHeads_Stop()
{
    if (g_heads.running.stop != nullptr) g_heads.running.stop();
    g_heads.running = PLAYER_HEADS_OPS{};
    g_heads.started = 0;
}

void PlayerHeads_Update(float dt)
{
    if (g_heads.running.update != nullptr) g_heads.running.update(dt);
}

void PlayerHeads_Draw()
{
    if (g_heads.running.draw != nullptr) g_heads.running.draw();
}

int32_t PlayerHeads_IsRunning() { return g_heads.started; }
