// Stand-ins: what the emotion moves, group scenes and team reactions ask of the player
// behaviours (jump-ball support, game stakes, the referee's signal, the free-throw states).
#pragma once

#include <cstdint>

struct ANM_CLIP;
struct BHV_FRAME;
struct COURT_ACTOR;
struct VECTOR4;

void Bhv_NoteJumpBallClip(COURT_ACTOR* actor, const ANM_CLIP* clip);
// The actor's free-throw spot; 0 when it has none (the answer: a VECTOR4 pointer).
// The frame of the game-phase-11 behaviour state n (1 to 3) on the actor's stack, or null
// (answer "Bhv_FindPhase11State#<n>": a BHV_FRAME pointer).
// The reaction walk states: the walk-out state; the current walk state is busy.
int32_t Bhv_IsInReactionWalkOut(COURT_ACTOR* actor);
int32_t Bhv_IsReactionWalkBusy(COURT_ACTOR* actor);
// The bench reactions of event types 16 to 20 (stand up, walk out, substitution, two sideline
// reactions), by the event type.
void Bhv_PushBenchReaction(COURT_ACTOR* actor, int32_t eventType);
