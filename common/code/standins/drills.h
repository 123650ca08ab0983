// Game events, drills and tutorials: the drill challenge's reset.
#pragma once

#include <cstdint>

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


// 1 while a drill runs.
// Whether the drill challenge's flow is idle between challenges (0 unless set).

// 1 while the drill-challenge mode runs (the answer); setting it sets the answer.
// Every participant of the drill challenge has finished (0 unless set).
// Marks the drill challenge's current step done and moves its flow on one step.
// A drill's start with its number and argument (records).

// The running drill's possessions, as the calls use them: the possession check that ends a
// possession, the challenge's veto of an end-of-play delay,
// a side's inbounder (answer "Drill_GetInbounder#<side index>") and up to five spots of a side
// (answers "Drill_GetSpots#<side index>": a VECTOR4 array, and "Drill_GetSpots.count#<side
// index>"); the drill hears a possession end and start and starts its possession timer.
int32_t Drill_IsPossessionOver();
int32_t DrillChal_BlocksEndDelay();
void Drill_OnPossessionOver();
void Drill_StartPossession();
void Drill_StartPossessionTimer();
// The drill challenge's hand-over of the game ball to a player (records the call).
void ChallengeRun_GiveBall(COURT_ACTOR* player);

struct TEAM_GAME_STATE;
// 1 while a drill runs whose flag word has any of the bits.
// The running drill challenge's time limit in seconds (answer: float bits) and whether the
// challenge has stopped the game clock itself.
float DrillChal_GetTimeLimit();
int32_t DrillChal_HasStoppedClock();
// Live play began: the drill's live-ball hook.
// The drill's restart hook: stage 0 at the start of a restart, 1 at its end.
// The drill's own set-up of both sides' game-state records after their reset.
void Drill_SetUpTeamStates(TEAM_GAME_STATE* home, TEAM_GAME_STATE* away);
// The practice restart timer (kind 4 practice).
void Practice_StartRestartTimer(float seconds);

// The running drill takes its loaded data, and lets go of it (the argument is the drill item).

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


// The running drill's number in the drill table (-1 unless set) and its state word; the distance
// code of the ball holder's floor position to a drill target (3 unless set:
// "Drill_GetHolderTargetCode#<target>").
