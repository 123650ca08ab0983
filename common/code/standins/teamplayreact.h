// Stand-ins: team play as the emotion choice, the group scenes and the team reactions ask it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

int32_t Team_IsOnScoringRun(TEAM_AI_RECORD* team);
// The team's reaction mood level 0-3; first: the team is the first team record.
void Team_SetReactionMood(int32_t level, int32_t first);
// Whether the capsule from one point to another is free of contact for the actors and masks
// (1 unless a test sets "Contact_IsCapsuleFree" to 2, which answers 0).
int32_t Contact_IsCapsuleFree(const VECTOR4* from, const VECTOR4* to, float radius, COURT_ACTOR* const* actors,
                              const uint32_t* masks);
// The team-play defence flags (0x10: the defence holds its players back from reactions).
uint32_t TeamPlay_GetDefenceFlags();
// The team's fallback marking target of a defender without a matchup.
COURT_ACTOR* Team_GetFallbackMark(TEAM_AI_RECORD* team);
