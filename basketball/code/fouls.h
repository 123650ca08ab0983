// Calls: team fouls and the penalty, the foul call that awards free throws, the free-throw
// outcomes, the made basket with its restart for the other side, the street scoring calls and
// the restart spots by kind. The events call these when they see a foul, a made or missed shot;
// they fill the game state's call record, arm the pending whistle and set the phase.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// Call kinds.
enum : int32_t {
    CALL_NONE = 0,
    CALL_SHOOTING_FOUL = 1,
    CALL_OVER_FOUL_LIMIT = 2,
    CALL_PENALTY = 3,
    CALL_SHOOT_FOR_POSSESSION = 4,
    CALL_STREET_SCORING = 5,
    CALL_STREET_FOUL = 6,
    CALL_BEST_SHOOTER = 7,
};

// Restart spot kinds.
enum : int32_t {
    RESTART_DEFAULT = 0,
    RESTART_SIDELINE_INSIDE = 1,
    RESTART_FREE_THROW_LINE_EXTENDED = 2,
    RESTART_ATTACKED_HALF = 3,
    RESTART_HALF_COURT = 4,
    RESTART_BASELINE = 5,
};

// ---- Fouls ----
void Game_CountFoul(COURT_ACTOR* player, int32_t count);
int32_t Game_GetFoulLimit(int32_t period);
int32_t Side_IsInPenalty(const TEAM_AI_RECORD* side);
int32_t Side_HasFoulsToGive(const TEAM_AI_RECORD* side);
int32_t Side_GetFoulsToGive(const TEAM_AI_RECORD* side);
int32_t Side_HasMoreThanFourFouls(const TEAM_AI_RECORD* side);
void Game_ClearTeamFouls();
int32_t Game_SetFoulCall(COURT_ACTOR* fouled, int32_t shooting, int32_t* out, int32_t force);
int32_t Game_SetBestShooterCall(COURT_ACTOR* shooter, TEAM_AI_RECORD* side, int32_t count);

// ---- Free throws and baskets ----
void Game_OnFreeThrowMade(intptr_t x);
void Game_OnFreeThrowMissed();
// The next free throw of the call for the shooter; with none left the call ends.
void Game_SetUpNextFreeThrow(COURT_ACTOR* shooter);
void Game_FinishCall();
void Game_OnFieldGoalMade(COURT_ACTOR* scorer, BALL_RECORD* ball, intptr_t x);
void Game_OnBasketAfterWhistle(COURT_ACTOR* scorer, BALL_RECORD* ball);
void Game_ScoreKnockout(COURT_ACTOR* scorer, BALL_RECORD* ball);
void Game_CallScoreFreeThrows(intptr_t ignored, int32_t count, COURT_ACTOR* player);
void Game_EnterFreeThrows();
int32_t Game_IsRestartPending();
COURT_ACTOR* Game_GetLastFouler();
void Game_ResetCalls();
// The call record's free throws: awarded by the current call, and still to shoot.
int32_t Game_GetFreeThrowsAwarded();
int32_t Game_GetFreeThrowsLeft();

// The stoppage as the reactions and group scenes see it: its actors A (n 0, the fouled or called
// player) and B (n 1, the fouler), the side that keeps the ball, whether it leads to free throws,
// whether it is a held ball, the gather flag (a foul stoppage without free throws, when both
// sides close in before the inbound), the made-basket flag (from a basket until the ball is live
// again), the last basket's points, the side on a scoring run (null when neither), the pending
// whistle word, the inbound's progress count (0 to 4) and the reference side of the walk-offs.
COURT_ACTOR* Game_GetStoppageActor(int32_t n);
TEAM_AI_RECORD* Game_GetStoppageTeam();
int32_t Game_StoppageLeadsToFreeThrows();
int32_t Game_IsStoppageHeldBall();
int32_t Game_IsGatherFlagSet();
int32_t Game_IsMadeBasket();
int32_t Game_GetLastScoreValue();
TEAM_AI_RECORD* Game_GetRunTeam();
int32_t Game_GetFoulPendingWord();
int32_t Game_GetInboundCounter();
TEAM_AI_RECORD* Game_GetReferenceTeam();
// The newest event of that type in the event log: 1 with its age (s) and value word; 0 when none.
int32_t Game_FindRecentPlay(int32_t kind, float* age, int32_t* flag);
void Game_StartShootForPossession(TEAM_AI_RECORD* side, int32_t direct);
int32_t Game_IsShootForPossession();
// Once per fresh award, as its shooters are placed: the restart that opens the sequence is posted
// with the shooter, the call kind and the count, and the throws that follow count from it.
void Game_OpenFreeThrows();

// ---- Restarts ----
VECTOR4* Game_ComputeRestartSpot(VECTOR4* out, int32_t kind, const TEAM_AI_RECORD* side, int32_t direction);
void Game_SetRestartForKind(TEAM_AI_RECORD* side, int32_t kind, int32_t direction);
// A whistle's restart: the rules block keeps the kind, the side gets the ball at its spot
// (direction: the baseline's side for kind 5, 0 by the ball).
void Game_SetupRestart(TEAM_AI_RECORD* side, int32_t kind, int32_t direction);
TEAM_AI_RECORD* Game_OnBallTouched(COURT_ACTOR* player);

// ---- Inbounds, street calls and the end-of-play delay flag ----
void Game_ArmFreeThrowWhistle();
void Game_ArmFreeThrowWhistleIfPlaying();
void Game_CallStreetFoul(COURT_ACTOR* player, int32_t flags);
int32_t Game_MarkInboundThrown(COURT_ACTOR* passer);
int32_t Game_IsInboundThrown();
// The inbound is set up and the ball not yet handed in: a pass may put it in play now.
int32_t Game_IsInboundReady();
// The inbound pass has reached its receiver: the inbound ends and the ball is live.
void Game_CompleteInbound(COURT_ACTOR* passer, COURT_ACTOR* receiver);
// The inbounder may run the baseline: a restart after a basket made against his side.
int32_t Game_IsBaselineRun();
int32_t Game_IsInboundReceived();
void Game_ClearInboundState();
void Game_OnInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver);
void Game_OnInboundComplete(COURT_ACTOR* inbounder, COURT_ACTOR* receiver);
int32_t Game_GetEndDelayFlag();
void Game_SetEndDelayFlag(int32_t value);

// ---- The technical on a coach, contacts, the held ball and the half-court checks ----
void Game_CallTechnicalOnCoach(COURT_ACTOR* actor);
int32_t Game_TestContactRule(COURT_ACTOR* player, COURT_ACTOR* other);
void Game_OnHeldBall(COURT_ACTOR* player, COURT_ACTOR* other);
int32_t Game_NeedsTakeBack(COURT_ACTOR* player, BALL_RECORD* ball);
void Game_ResolveHalfCourtCheck(COURT_ACTOR* player, BALL_RECORD* ball);
void Game_RestartAtBallSide();

// ---- Control flags of every player or of one side ----
// Setting also stops the players (speed and heading words cleared).
void Game_SetAllControlFlags(uint32_t bits);
void Game_ClearAllControlFlags(uint32_t bits);
// Every court actor's control flags get the bits, his stick is let go and his state bits cleared.
void Game_HoldAllActors(uint32_t bits);
void Side_ClearControlFlags(TEAM_AI_RECORD* side, uint32_t bits);

// ---- Drill and practice possessions, and the end-of-play delay between them ----
void Game_StartNextDrillPossession();
void Game_StartDrillReady();
void Game_PlaceDrillPlayers();
void Game_PlacePracticeRestart();
void Game_PlacePracticeInbound();
void Game_PrepareActorsForPlacement();
// A delay is only asked for with force or while a side has a drill end rule; the smallest wins.
void Game_RequestEndDelay(int32_t force, float seconds);
void Side_UpdateEndDelay(TEAM_AI_RECORD* side);
void Game_UpdateEndDelay();
