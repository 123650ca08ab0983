// Recording fakes of the stored blocks other subsystems hand to the save records: each block's
// save writes a recognisable pattern of the block's size (seeded by the block's name and the
// current generation) and each load keeps a copy of what it is handed, so tests can compare what
// came back byte for byte.
#pragma once

#include <cstdint>

void StandInBlock_Fill(const char* name, void* out, uint32_t size);
void StandInBlock_Keep(const char* name, const void* in, uint32_t size);
// The kept copy of the last load of that block (null when none since the reset), and its size.
const uint8_t* StandInBlock_Kept(const char* name, uint32_t* size = nullptr);
// How many loads the block had since the reset.
int32_t StandInBlock_LoadCount(const char* name);
// 1 when the bytes equal the pattern that block's save writes in the current generation.
int32_t StandInBlock_Matches(const char* name, const void* bytes, uint32_t size);
void StandInBlock_SetGeneration(uint32_t generation);
// Every kept copy dropped, generation 0.
void StandInBlock_Reset();
