// Stand-ins: team play as the emotion choice, the group scenes and the team reactions ask it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The team's reaction mood level 0-3; first: the team is the first team record.
void Team_SetReactionMood(int32_t level, int32_t first);
