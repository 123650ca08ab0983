// Stand-ins that the body bumps and the catch strips call: the bump events and the no-call
// report, the bump foul setting, the special modes' bump hooks and the protected move-state test.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct MOVE_STATE;

// A body bump of the bumper into the other player.
void EVT_Bump(COURT_ACTOR* bumper, COURT_ACTOR* other);
// A bump the referees let go; the flag says whether the bumper was shooting.
void EVT_BumpNoCall(COURT_ACTOR* actor, COURT_ACTOR* other, int32_t bumperShooting);
// The bump foul setting of the game options (float bits, 0 unless set; settings may hold any value).
float GameSettings_GetBumpFoulSetting();
// The special modes' hooks for a bump the actor won or lost.
void SpecialMode_OnBumpWon(COURT_ACTOR* actor);
void SpecialMode_OnBumpLost(COURT_ACTOR* actor);
// The move state may not be bumped (the set answer, 0 unless set).
int32_t Mvs_IsProtectedState(const MOVE_STATE* state);

struct BALL_RECORD;
// The ball's pending catcher cleared.
void Ball_ClearPendingCatcher(BALL_RECORD* ball);
// A ball event to the player's behaviours with the game ball.
void Bhv_PostBallEvent(COURT_ACTOR* player, int32_t event);
