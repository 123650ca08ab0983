// Stand-ins: the gameplay core's ball and actor queries.
#pragma once

struct COURT_ACTOR;

// The actor holding the main ball, or null.
COURT_ACTOR* Game_GetBallHolder();
