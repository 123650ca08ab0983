// Team play as the moves, the passes and the idles ask it: when its state last changed, the
// break-running role of a pass receiver, and the spot team play sends a receiver to.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The game time the latest of the two sides' team-play states began (a fresh state opens the
// idles' short-reaction window).
float TeamPlay_GetReactionStamp();
// A computer receiver's mode for a lead pass up the court: his running role (1 a lane runner,
// 2 the ball side, 3 the leak-out runner) while his side's break runs; 0 otherwise.
int32_t TeamPlay_GetReceiverMode(COURT_ACTOR* actor);
// The side's individual action (team-play state 6) as the behaviours hand over to it: whether it
// interrupted a set play (set up or running), and whether the action is done. Clearing the action
// word starts a new action: neither. Nothing (0) without a side.
void TeamPlay_SetInterrupted(TEAM_AI_RECORD* side);
int32_t TeamPlay_IsInterrupted(TEAM_AI_RECORD* side);
void TeamPlay_SetActionDone(TEAM_AI_RECORD* side);
int32_t TeamPlay_IsActionDone(TEAM_AI_RECORD* side);
void TeamPlay_ClearActionWord(TEAM_AI_RECORD* side);
// A human receiver may be led up the court while his side's break runs.
int32_t TeamPlay_GetControlTest();
// The spot team play sends the receiver to (his move to a spot), 0 when it sends him nowhere.
int32_t TeamPlay_FindOpenSpot(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* out);
