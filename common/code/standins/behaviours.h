// Stand-ins: the player behaviours' reactions to ball events.
#pragma once

// Arms the injury-stoppage behaviours again.
void Bhv_ResetInjuryStoppage();

struct BALL_RECORD;

void Bhv_OnReboundPredicted(BALL_RECORD* ball);

// The behaviours' end-of-game hook and the free-throw set-up.
void Bhv_OnGameOver();
void FreeThrow_SetUp();
