// Stand-ins of game events, drills and tutorials: the button glyphs of a controller configuration.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
// Injury reports: the reactions hear of an injury type, game events 13 (stoppage) and 14 (status).
void Reactions_OnInjury(COURT_ACTOR* actor, int32_t type);
void Events_PostInjuryStoppage(COURT_ACTOR* actor);
void Events_PostInjuryStatus(PLAYER_RECORD* player);

// The glyph to show for a configuration row and an action or direction index; 0 (none) unless a
// test sets the answer.
NAME_HASH* ButtonGlyph_ActionHash(NAME_HASH* out, int32_t row, int32_t action);
NAME_HASH* ButtonGlyph_DirectionHash(NAME_HASH* out, int32_t row, int32_t direction);

struct COURT_ACTOR;
// The game events' two player slots (n 0 or 1); the setter makes the getter answer the value.
COURT_ACTOR* Events_GetPlayerSlot(int32_t n);
void Events_SetPlayerSlot(int32_t n, COURT_ACTOR* actor);

struct BALL_RECORD;
// The ball code's events: a shot ended without a score (the shooter's attack direction), and a
// ball gained by or leaving an actor.
void ShotEvent_Missed(BALL_RECORD* ball, int32_t direction);
void EVT_BallAttached(BALL_RECORD* ball, COURT_ACTOR* actor);
void EVT_BallDetached(BALL_RECORD* ball, COURT_ACTOR* actor);

struct TEAM_AI_RECORD;
// The possession log and the clocks' reports: a possession starts (old phase, new phase), live
// play ends, the offence changes, the shot clock shows whole seconds.
void Evt_PossessionStart(int32_t oldPhase, int32_t newPhase);
void Evt_LiveEnd(int32_t oldPhase, int32_t newPhase);
void Evt_PossessionChange(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence);
void Evt_ShotClockSecond(int32_t seconds);
