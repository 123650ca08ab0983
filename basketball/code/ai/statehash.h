// A hash of the simulation state that two runs of one game (two processes, or two consoles of
// one online game) must agree on.
#pragma once

#include <cstdint>

// FNV-1a over the gameplay clock, the random generator, the game state, every actor with its
// motion and move, the event log and every ball.
uint64_t GameState_Hash();

// One side's box score (0 home, 1 away): a hash of its statistics record and of each of its
// players' lines.
uint64_t GameState_BoxScoreHash(int32_t side);
