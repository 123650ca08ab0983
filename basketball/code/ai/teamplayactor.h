// Team play's own record of each court player (his team-play mode, the stamp the out-of-bounds
// test keeps of him near the line and his flag word) and each side's steal and block counts.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : uint32_t {
    TEAMPLAY_ACTOR_NEAR_LINE = 0x4,   // the out-of-bounds test saw him within reach of the line
    TEAMPLAY_ACTOR_INBOUNDED = 0x100, // on the court when the inbound pass was completed
};

// Every record and count cleared (gameplay init).
void TeamPlayActors_Reset();

// A player's record back to its start: mode 0, no stamp, no flags.
void TeamPlay_ResetActorState(COURT_ACTOR* actor);
void TeamPlay_SetActorMode(COURT_ACTOR* actor, int32_t mode);
int32_t TeamPlay_GetActorMode(const COURT_ACTOR* actor);
// The game time of the stamp; 0 for a player never stamped.
float TeamPlay_GetActorTime(const COURT_ACTOR* actor);
void TeamPlay_SetActorTime(COURT_ACTOR* actor, float time);
// Adds bits to the flag word.
void TeamPlay_SetActorFlags(COURT_ACTOR* actor, uint32_t bits);
uint32_t TeamPlay_GetActorFlags(const COURT_ACTOR* actor);

// A side's team-play steal and block counts (a block the credit takes back is removed again; the
// count never goes below 0).
void TeamPlay_AddSteal(TEAM_AI_RECORD* side);
void TeamPlay_AddBlock(TEAM_AI_RECORD* side);
void TeamPlay_RemoveBlock(TEAM_AI_RECORD* side);
int32_t TeamPlay_GetSteals(const TEAM_AI_RECORD* side);
int32_t TeamPlay_GetBlocks(const TEAM_AI_RECORD* side);
