// Stand-ins: team play's matchups.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The opposing actor the actor is matched with, or null.
COURT_ACTOR* Defense_GetMatchup(COURT_ACTOR* actor);

// What the shell's init sequence and frame loop call.
void Collision_RegisterHandler();
