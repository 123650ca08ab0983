// Stand-ins: what the game state and the moves ask of drill code not built yet (the warm-up's
// two-player drills, the drill possessions, the drill challenge's run) and the challenge's
// hand-over of the ball.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

// A drill without flag 0x100 runs; the running drill's end test of a kind reports the end.
int32_t Drill_TestEnd(int32_t kind);
// The warm-up's two-player drills: how many kinds there are (2 unless a test sets a count) and a
// kind's two spots (x, z and the facing in w; both at the origin unless set).
int32_t Drill_GetWarmupKindCount();
void Drill_GetWarmupSpots(int32_t kind, VECTOR4* spots);

// The running drill's possessions, as the calls use them: the possession check that ends a
// possession and the challenge's veto of an end-of-play delay (0 unless set); the drill hears a
// possession end and start and starts its possession timer.
int32_t Drill_IsPossessionOver();
int32_t DrillChal_BlocksEndDelay();
void Drill_OnPossessionOver();
void Drill_StartPossession();
void Drill_StartPossessionTimer();
// The drill challenge's hand-over of the game ball to a player (records the call).
void ChallengeRun_GiveBall(COURT_ACTOR* player);

struct TEAM_GAME_STATE;
// The running drill challenge's time limit in seconds (answer: float bits) and whether the
// challenge has stopped the game clock itself.
float DrillChal_GetTimeLimit();
int32_t DrillChal_HasStoppedClock();
// The drill's own set-up of both sides' game-state records after their reset.
void Drill_SetUpTeamStates(TEAM_GAME_STATE* home, TEAM_GAME_STATE* away);
// The practice restart timer (kind 4 practice).
void Practice_StartRestartTimer(float seconds);

// 1 while the drill challenge of this kind runs (answer "DrillChal_IsChallenge#kind").
int32_t DrillChal_IsChallenge(int32_t kind);

// The drill challenge's progress record (null unless set) and its free-throw result (progress,
// grade, detail).
void DrillChal_RecordFreeThrow(void* progress, int32_t grade, int32_t detail);

// A drill-challenge step that forbids judging the release timing (the set answer).
int32_t DrillChal_ForbidsReleaseTiming();

// The drill challenge's states in which its free-throw shooter is the computer's.
int32_t DrillChal_IsFreeThrowComputer();

// The drill player runs to his spot (the set answer).
int32_t Drill_IsRunningToSpot(COURT_ACTOR* player);

// The practice switch a drill's set-up turns on: the user's player meets the side-line tables
// with no extra room (0 unless set).
int32_t Drill_IsPracticeSwitchOn();

