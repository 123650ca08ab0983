// Stand-ins: the stored blocks of other subsystems that the save records carry, each grouped under
// the subsystem that owns it. Saves write the block's pattern (blocks.h) at its size; loads keep a
// copy. The names a test reads back are the block functions' group names below.
#pragma once

#include <cstdint>

struct TEAM_RECORD;

// ---- Roster and ratings ("RosterLeague", "RosterTeam"); the roster block itself is the roster's
// own snapshot ----
void RosterLeagueBlock_Save(void* out);
void RosterLeagueBlock_Load(const void* in);
TEAM_RECORD* Roster_FindUserTeam();
void Roster_SaveTeamBlock(void* out, TEAM_RECORD* team);
int32_t Roster_Relocate(const void* in, TEAM_RECORD* team);

// ---- Animation and models: the draft block ("Draft"); its apply checks the tag and version ----
int32_t DraftBlock_GetSize();
int32_t DraftBlock_Apply(const void* in);

// ---- Audio cues: the two PAM blocks ("PamA", "PamB"); the changed query answers 1 unless set ----
void PamBlocks_SaveA(void* out);
void PamBlocks_LoadA(const void* in);
void PamBlocks_SaveB(void* out);
void PamBlocks_LoadB(const void* in);
int32_t PamBlocks_IsUnchanged();

// ---- Game settings: the settings snapshot ----
void GameSettings_RefreshSnapshot();

