// Stand-ins: what the passing and catching moves call of the subsystems not built yet, grouped by
// the subsystem that owns each (game events and drills, team play, game state, the gameplay core,
// the ball physics and motion, behaviours, and the move files of later issues).
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct BALL_BODY;
struct PASS_PLAN;
struct ANM_CLIP;

// ---- Game events, drills and tutorials ----
// A pass is announced; unless it is a fake the passer's control mode becomes 7.
// The reception: the caller has given the ball to the actor (the real one gives it when nobody
// holds it), so the stand-in only records.
void EVT_ReceptionReport(COURT_ACTOR* actor);
void EVT_BallHandlerUpdate(COURT_ACTOR* actor);

// ---- Team play ----
void Ctrl_NoteDefencePass(COURT_ACTOR* receiver, const VECTOR4* ballPosition, float flightTime, int32_t bounce,
                          int32_t computer, int32_t bullet);
int32_t Ctrl_GetInboundSide();        // 0, 1 or 2 (answer)
// 1 when the offence runs a set play with the passer in role 2 and the receiver in role 3.
int32_t Play_GetSetPlayRoles(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* spot);

// ---- Game setup, state and statistics ----
void Ctrl_NoteLastPasser(COURT_ACTOR* passer, BALL_RECORD* ball);
// The player the game state's possession record names (answer; null unless set).
COURT_ACTOR* Game_GetPossessionPlayer();

// ---- Gameplay core ----
// 1 when the backcourt rule does not apply to this pass: answers 1 unless a test sets it, so no
// pass is refused by a rule the gameplay core does not apply yet.
int32_t Ctrl_IsBackcourtExempt(COURT_ACTOR* passer);
// 0 (no coverage offset) unless a test sets it; the offset then comes from "Pass_OffsetTargetInCoverage.offset"
// (a VECTOR4 pointer).
int32_t Pass_OffsetTargetInCoverage(VECTOR4* offset, COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* target,
                                    const PASS_PLAN* plan, int32_t flag);

// ---- Ball physics and motion ----
// The motion record's lateral drift (float bits; 0 unless set).
float Motion_GetLateralDrift(COURT_ACTOR* actor);

// ---- Game modes ----
// The designated receiver's posed clip of the special-mode set-up (answer; null unless set).
const ANM_CLIP* SpecialMode_GetPosedClip(COURT_ACTOR* actor);


// ---- More of the game modes, game state, gameplay core and behaviours ----
// 0 standing, 1 moving (the rule: the passer's motion speed above 0.1 cm/s), 2 the lob kind
// (answer "Pass_GetPasserMotionClass" when set).
int32_t Pass_GetPasserMotionClass(COURT_ACTOR* passer, COURT_ACTOR* receiver);
