// Stand-ins: what the reach, swipe and strip steals ask of the referees (the foul draw), the game
// state (the ball touch note), the event reports, the ball physics (the hand deflection) and the
// steal moves built beside them. Each records its call; answers are 0 (nothing started, no foul)
// unless a test sets one.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct TEAM_AI_RECORD;

// The referees' draw of a foul of a kind at a chance: 1 when called (the set answer).
int32_t Game_RollFoulCall(COURT_ACTOR* player, int32_t kind, float chance);
// Marks the game ball touched by the player; the player's team (the set answer).
TEAM_AI_RECORD* Game_NoteBallTouch(COURT_ACTOR* player);
// A steal by the player from the victim (statistics, sounds, reactions).

// The steal starts of the neighbouring steal moves: 1 when started (the set answer).
// A pass-steal test of the dribble model that keeps the steal button off the pass (0 unless set).
int32_t Mvs_IsPassStealPending(COURT_ACTOR* actor);
