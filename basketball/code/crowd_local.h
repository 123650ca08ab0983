// Shared by the crowd layers and the cheers: the inputs both read.
#pragma once

#include <cstdint>

namespace crowd_local {

// The highlight-reel editor is open, or the game is not a full-crowd game.
bool Silenced();
// The crowd excitement (game-flow value 0) as stored.
float Excitement();

}  // namespace crowd_local
