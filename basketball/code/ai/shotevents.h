// Shot and post-play entries: the post-up contact's start and end tell the game state, the event
// log, the tendency recorder and the expression machine.
#pragma once

struct COURT_ACTOR;

void EVT_PostUp(COURT_ACTOR* player, COURT_ACTOR* defender);
void EVT_PostUpEnd(COURT_ACTOR* player);
