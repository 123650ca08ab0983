// Stand-ins: the stored blocks of other subsystems that the save records carry, each grouped under
// the subsystem that owns it. Saves write the block's pattern (blocks.h) at its size; loads keep a
// copy. The names a test reads back are the block functions' group names below.
#pragma once

#include <cstdint>

struct TEAM_RECORD;

// ---- Audio cues: the two PAM blocks ("PamA", "PamB"); the changed query answers 1 unless set ----
void PamBlocks_SaveA(void* out);
void PamBlocks_LoadA(const void* in);
void PamBlocks_SaveB(void* out);
void PamBlocks_LoadB(const void* in);
int32_t PamBlocks_IsUnchanged();


