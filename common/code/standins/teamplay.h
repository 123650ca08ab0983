// Stand-ins: team play's matchups.
#pragma once

struct COURT_ACTOR;

// The opposing actor the actor is matched with, or null.
COURT_ACTOR* Defense_GetMatchup(COURT_ACTOR* actor);
