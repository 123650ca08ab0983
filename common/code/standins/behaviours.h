// Stand-ins: the player behaviours' reactions to ball events.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The player's behaviour stack has the state on top that ends a ball-demand stance and keeps
// teammates from a chase (the set answer).
int32_t Bhv_IsInStateB(COURT_ACTOR* player);
