// Writes replay blocks in their stored form (the saved-replay file), from a recording made here
// of a few test streams: the seeds of the block loader's checks and fuzz target.
#pragma once

#include <cstdint>
#include <vector>

// A block of `size` bytes holding `frames` frames of 1/60 s: a state record of stream "ws" in
// every third frame (required), an event of "we" in every frame, packed, with format word 1 and
// its check value. Empty when the size leaves no room for a buffer.
std::vector<uint8_t> ReplayWriter_WriteBlock(uint32_t size, uint32_t frames);
// The stored form of the active block of the recorder as the memory-card save writes it.
std::vector<uint8_t> ReplayWriter_StoreActiveBlock();
