// The player-head overlay of the special-event score bug: four entry points that forward to the
// operations the current mode installed (a mode that shows its players' heads beside the bug). The
// start takes a copy of the installed table, the stop clears it; with none installed nothing runs.
#pragma once

#include <cstdint>

struct PLAYER_HEADS_OPS {
    void (*start)();
    void (*stop)();
    void (*update)(float dt);
    void (*draw)();
};

// The table a mode offers (null: none); read at the next start.
void PlayerHeads_Install(const PLAYER_HEADS_OPS* ops);
void PlayerHeads_Start();
void PlayerHeads_Stop();
void PlayerHeads_Update(float dt);
void PlayerHeads_Draw();
int32_t PlayerHeads_IsRunning();  // between a start with a table and the stop
