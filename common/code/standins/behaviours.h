// Stand-ins: the player behaviours' reactions to ball events.
#pragma once

struct BALL_RECORD;

void Bhv_OnReboundPredicted(BALL_RECORD* ball);
