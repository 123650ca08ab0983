// Stand-ins: what the game state and the moves ask of drill code not built yet (the warm-up's
// two-player drills, the drill possessions, the drill challenge's run) and the challenge's
// hand-over of the ball.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

// A drill without flag 0x100 runs; the running drill's end test of a kind reports the end.
int32_t Drill_TestEnd(int32_t kind);

// The practice restart timer (kind 4 practice).
void Practice_StartRestartTimer(float seconds);


// The drill challenge's progress record (null unless set) and its free-throw result (progress,
// grade, detail).
void DrillChal_RecordFreeThrow(void* progress, int32_t grade, int32_t detail);

// A drill-challenge step that forbids judging the release timing (the set answer).
int32_t DrillChal_ForbidsReleaseTiming();

// The practice switch a drill's set-up turns on: the user's player meets the side-line tables
// with no extra room (0 unless set).
int32_t Drill_IsPracticeSwitchOn();


// ---- What the drill challenges ask of subsystems not built yet ----
struct TEAM_AI_RECORD;
// The drills-challenge overlay opens with the first frame of a challenge.
void DrillChallengeOverlay_Start();
// The camera's player target and its attack direction (1 unless set).
void Camera_SetFocusActor(COURT_ACTOR* actor);
int32_t Camera_GetAttackDirection();
void Camera_SetAttackDirection(int32_t direction);
// The court's spot marker drawn at a point.
void CourtSpot_Draw(const VECTOR4* point);
// The challenge behaviours: the practice behaviours of the other players (kind, a point and a
// distance), and the reaction at the result scene by level 0-3.
void ChallengeBhv_StartPractice(COURT_ACTOR* player, int32_t kind, const VECTOR4* point, float distance);
void ChallengeBhv_StartReaction(COURT_ACTOR* player, int32_t level);
// The stop-and-turn of the line course with its grade 0-2.
void SpecialMove_StartTurn(COURT_ACTOR* player, int32_t grade);
// The challenge set-up's user slot: the challenge player is the home player of id slot + 1.
int32_t ChallengeSetup_GetUserSlot();
// The roster player takes the court actor's place on the team.
void Team_SubstitutePlayer(TEAM_AI_RECORD* team, COURT_ACTOR* place, PLAYER_RECORD* player);
// The ball's second-chance flag: the rebound is a second chance at it (0 unless set).
int32_t Ball_IsSecondChance(const BALL_RECORD* ball);
