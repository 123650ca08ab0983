// Stand-ins: team play's matchups.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The opposing actor the actor is matched with, or null.
COURT_ACTOR* Defense_GetMatchup(COURT_ACTOR* actor);

// What the shell's init sequence and frame loop call.
void Collision_RegisterHandler();

struct VECTOR4;
struct TEAM_CONTROL_RECORD;
// The contact radius follows the actor's scale: 39.624 cm a unit of scale while he holds a prop,
// else 27.432 for players, 45.72 for the special modes' spectators and 24.384 for everyone else.
// The stand-in applies that rule.
void Contact_UpdateRadius(COURT_ACTOR* actor);
// The court rectangle (half-width 775.4, half-length 1432.56 cm) grown by margin; the stand-in
// applies that rule.
int32_t Play_IsOnCourt(const VECTOR4* position, float margin);
void TeamControl_Init(TEAM_CONTROL_RECORD* control);
// The control code's current player and inbound players.
COURT_ACTOR* Ctrl_GetCurrentPlayer();
void Ctrl_SetCurrentPlayer(COURT_ACTOR* actor);
COURT_ACTOR* Ctrl_GetInbounder();
COURT_ACTOR* Ctrl_GetInboundPlayer(int32_t n);
void Ctrl_SetInboundPlayer(COURT_ACTOR* actor, int32_t n);
struct TEAM_AI_RECORD;
void Defense_RebuildMatchups(TEAM_AI_RECORD* side);
void Defense_SetSet(TEAM_AI_RECORD* side, int32_t set);
