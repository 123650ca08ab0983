// Stand-ins of game events, drills and tutorials: the button glyphs of a controller configuration.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The inbound violation (a violation report: it arms the whistle through the same hook), the
// skipped free-throw presentation, the opening tip of a game and a catch by the offence.
void Evt_FreeThrowSkip();
void Evt_OpeningTip(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence);
void Evt_OffenceCatch(COURT_ACTOR* player);
// A paired bump of the bumper and the runner: level 0-2 and whether the bumper braced long.
void Evt_ReportBump(COURT_ACTOR* bumper, COURT_ACTOR* runner, int32_t level, int32_t longBrace);
// A reaction level of 2 drops to 1 (when the actor has a reaction record).
void React_LowerLevel(COURT_ACTOR* actor);

struct COURT_ACTOR;
// The game events' two player slots (n 0 or 1); the setter makes the getter answer the value.
COURT_ACTOR* Events_GetPlayerSlot(int32_t n);
void Events_SetPlayerSlot(int32_t n, COURT_ACTOR* actor);

struct BALL_RECORD;
// The ball code's events: a shot ended without a score (the shooter's attack direction), and a
// ball gained by or leaving an actor.

struct TEAM_AI_RECORD;
// The possession log's reports: a possession starts (old phase, new phase), live play ends.
void Evt_PossessionStart(int32_t oldPhase, int32_t newPhase);
void Evt_LiveEnd(int32_t oldPhase, int32_t newPhase);

// The referees' report of the end of regulation.
void Evt_EndOfRegulation();

// The violation reports. Each records its call; as the real events do, a report then arms the
// pending whistle and enters the whistle phase through the hook the referees hand in (null: none).
void Evt_ShotClockBuzzer();
// The half-court game's and the held ball's reports: a low ball out of the court, the take-back,
// the half-court check after a basket, the held ball of two players.
void Evt_TakeBack(COURT_ACTOR* player);
void Evt_HalfCourtCheck();
void Evt_HeldBall(COURT_ACTOR* a, COURT_ACTOR* b);

// The inbound report of the inbounder ready with the ball.
void Evt_InboundThrown(COURT_ACTOR* passer);

// A play call reported to the events (side, the play's director code, scorer); whether the input
// slot's mapped button is down (0 unless set).
void Events_ReportPlayCall(TEAM_AI_RECORD* side, int32_t code, COURT_ACTOR* scorer);

struct BALL_RECORD;
// The held-ball event of a dribble ended with the ball held (recorded).
void EVT_HeldBall(BALL_RECORD* ball, COURT_ACTOR* actor);

// The events code's open spot for a receiver when team play finds none (0 unless set; the spot
// from a VECTOR4 pointer "Events_FindOpenSpot.spot").
int32_t Events_FindOpenSpot(COURT_ACTOR* receiver, VECTOR4* out);

// The game state's notice that a player may dribble again.
void EVT_DribbleResumed(COURT_ACTOR* actor);

// The regained dribble (recorded).
void EVT_DribbleRegained(COURT_ACTOR* actor);
// The controller's action record is marked used.
void Ctrl_MarkPassUsed(int32_t controller);

// The reaction state's end of the injury fall.
void React_InjuryFallEnd(COURT_ACTOR* player);

struct BALL_RECORD;
// The take-charge stance for the event bookkeeping.
void EVT_TakeChargeStarted(COURT_ACTOR* defender);

// The shooting moves' notices (each recorded): the takeoff notice, the shot ended, the prepared
// shot and the pending-ball word cleared.
void EVT_TakeoffNotice(COURT_ACTOR* actor);
void EVT_ShotEnded();
void EVT_PreparedShot(COURT_ACTOR* actor, int32_t word);
void Events_ClearPendingBall();

// The drive finishes' notices (each recorded): the in-air adjustment, the iso hop's spin (1) or
// hop (0) notice, and the game side's check that keeps a set-shot hold in a dead ball.
void EVT_InAirAdjustment(COURT_ACTOR* actor);
void EVT_IsoHopNotice(COURT_ACTOR* actor, int32_t spin);
int32_t Events_KeepsShotHold(COURT_ACTOR* actor);
// The ball-carrier notice at the end of a grab.
void EVT_BallCarrierNotice(COURT_ACTOR* actor);
// The start of an alley-oop finish (dunk flag).
void EVT_AlleyOopFinishStarted(COURT_ACTOR* receiver, int32_t dunk);

// The reaction states of a player who collided with a courtside person (C) and of that person (D).
void React_EnterStateC(COURT_ACTOR* actor);
void React_EnterStateD(COURT_ACTOR* actor);

// The free-throw notice (the gather and the release are the shooting events above).
void EVT_FreeThrowNotice(COURT_ACTOR* actor);

struct BALL_RECORD;
// The reports of a ball knocked or touched by a player (each recorded): a block, a touch of a
// ball in flight, a knock out of a holder's hands, a paired steal's strip and take, the tip of a
// jump ball.
void Evt_ReportBlock(COURT_ACTOR* knocker, BALL_RECORD* ball);
void Evt_ReportFlightTouch(COURT_ACTOR* knocker, BALL_RECORD* ball);
void Evt_ReportKnock(COURT_ACTOR* knocker, COURT_ACTOR* holder);
void Evt_ReportStrip(COURT_ACTOR* defender, COURT_ACTOR* holder);
void Evt_ReportTake(COURT_ACTOR* defender, COURT_ACTOR* holder);
void Evt_ReportTouch(COURT_ACTOR* actor, BALL_RECORD* ball);

