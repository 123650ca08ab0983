// The move system's frame: every actor's move stepped once a frame (players from the ball holder
// round the ring, then the other actors), and the bookkeeping every move shares: dribble flags,
// the recent-action mark, foot contacts, stick timers, the timed flag and root offset windows.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_STATE;

enum : uint64_t {
    MOVE_FLAG_SIDE_80000 = 0x80000,    // left by the last dribble move; gone when the dribble ends
    MOVE_FLAG_SIDE_100000 = 0x100000,
    MOVE_FLAG_TIMED = 0x4000000,       // until its expiry or a held ball
    MOVE_FLAG_DRIBBLE_ALL = 0x10000070,  // 0x10, 0x20, 0x40 and the ended-dribble hold
};

enum : int32_t {
    MOVE_ANIM_STATE_FLAGS = 0x380,  // the instance's airborne and contact states
};

// Player hooks, then the ring's players from the ball holder (else the ring's head), then every
// actor that is not a team player.
void Mvs_UpdateAll();
void Mvs_UpdatePlayers();
void Mvs_UpdateActors();
// Feet down below 15 cm when down, at or below 12 cm when up; a landing foot of a controlled
// actor posts a foot plant.
// A test of unwritten joints from the flags the last one left is kept; test builds check each
// kept test against the joints and stop on a difference, Mvs_SetFootTestCheck turns that off
// (the benchmarks).
void Mvs_UpdateFootContacts(MOVE_STATE* state, COURT_ACTOR* actor);
void Mvs_SetFootTestCheck(bool on);

// Dribble flags (label and line only trace the caller). Writes keep the high word.
// Mvs_EndDribble uses the dribble up: every path that puts the ball on the floor calls it as the
// dribble starts (the dribble model each frame, drives, launches, catch-and-go), so 0x10 stays
// set for as long as the dribble lives. Mvs_HoldEndedDribble marks its first floor touch;
// Mvs_AllowRedribble and Mvs_GrantNewDribble leave the ball picked up (0x20).
void Mvs_ResetDribbleFlags(COURT_ACTOR* actor, const char* label, int32_t line);
void Mvs_EndDribble(COURT_ACTOR* actor, const char* label, int32_t line);
void Mvs_AllowRedribble(COURT_ACTOR* actor);
void Mvs_GrantNewDribble(COURT_ACTOR* actor);
void Mvs_HoldEndedDribble(COURT_ACTOR* actor);
// The ball handler dribbles: his dribble is in use and not picked up, as the dribble frame reads it.
int32_t Mvs_IsDribbling(const COURT_ACTOR* actor);
void Mvs_SetBallHandOne(COURT_ACTOR* actor);
void Mvs_SetBallHandTwo(COURT_ACTOR* actor);
void Mvs_SetBallHandsBoth(COURT_ACTOR* actor);  // not during moves of kinds 18 to 21
int32_t Mvs_IsFlag80000(const COURT_ACTOR* actor);
int32_t Mvs_IsFlag100000(const COURT_ACTOR* actor);
int32_t Mvs_HasTimedFlag(const COURT_ACTOR* actor);

// The recent-action mark: set now; reads 0 (and clears) once more than 6 s old.
void Mvs_SetRecentMark(MOVE_STATE* state);
void Mvs_MarkActorRecent(COURT_ACTOR* actor);
void Mvs_ClearRecentMark(COURT_ACTOR* actor);
void Mvs_ClearRecentMarkAndSettle(COURT_ACTOR* actor);
int32_t Mvs_GetRecentMark(MOVE_STATE* state);  // 0 for none
float Mvs_GetRecentMarkTime(const MOVE_STATE* state);

void Mvs_SetTimedFlag(MOVE_STATE* state, float seconds);
int32_t Mvs_IsHoldTimeRunning(const MOVE_STATE* state);
// The wait value of an actor's move record: the gameplay time its hold runs to (0 or a time gone
// by: none). A button pressed at a whistle sets every actor's to -100, so no hold outlasts it.
void Mvs_SetWaitTime(COURT_ACTOR* actor, float value);
// The actor's clip is in an airborne or contact state: a whistle waits until it is over.
int32_t Mvs_IsBusy(COURT_ACTOR* actor);
// A running receiver refuses a lead pass while his move cannot carry him on to it: the move is
// locked, or his clip is in an airborne or contact state.
int32_t Mvs_IsLeadRefused(COURT_ACTOR* actor);
// How far the actor's current clip has played, 0..1 (0 without a clip of some length).
float Mvs_GetMoveProgress(COURT_ACTOR* actor);
// The relation of a ball holder and a defender: 1 when the defender is an opponent within
// MOVE_SWIPE_REACH of the holder and faces him within MOVE_SWIPE_FACING (his swipe can reach the
// ball), else 0.
constexpr float MOVE_SWIPE_REACH = 182.88f;
constexpr int32_t MOVE_SWIPE_FACING = 8192;  // 45 degrees
int32_t Move_HolderDefenderRelation(COURT_ACTOR* holder, COURT_ACTOR* defender);
float Mvs_GetAnimFlagAge(const MOVE_STATE* state);  // 0 outside the airborne and contact states
void Mvs_SetStreetMoveWord(COURT_ACTOR* actor, int32_t value);

// Root offset windows {dx, dz, progress, start or elapsed, end or duration}: over the window the
// root moves exactly (dx, dz), by time or by the clip time of animation slot A.
struct MOVE_ROOT_WINDOW {
    float dx, dz;
    float progress;  // share applied, 0..1
    float from;      // elapsed seconds (by time) or the window's clip start
    float to;        // duration (by time) or the window's clip end
};
void Mvs_StepRootOffsetByTime(COURT_ACTOR* actor, MOVE_ROOT_WINDOW* window);
void Mvs_StepRootOffsetByClip(COURT_ACTOR* actor, MOVE_ROOT_WINDOW* window);

// The actor's kind and that kind's per-frame callback (kinds 2 to 9; none for players and past 11).
void Mvs_SetActorKind(COURT_ACTOR* actor, int32_t kind);
// A requested facing (lock bit 1) goes onto the root heading and becomes the applied facing.
void Mvs_ApplyPendingFacing(COURT_ACTOR* actor);
// 1 when less than `left` clip seconds remain of the actor's current clip.
int32_t Mvs_IsClipEnding(COURT_ACTOR* actor, float left);
// The stick of a player whose first channel runs a script, else the move state's own request.
void Mvs_GetDesiredMotion(COURT_ACTOR* actor, float* speed, ANGLE16* angle);
// A player other than the actor holding the game ball loses it (dropped loose) to the actor.
void Mvs_TakeBallFromHolder(COURT_ACTOR* actor);
// A held ball goes loose (state 7): capped at 1828.8 cm/s, or during the ankle-breaker move with
// half the actor's ground velocity and one frame's step of it; a player is remembered as the last
// to lose the ball and his contact state becomes 8.
void Mvs_KnockBallLoose(COURT_ACTOR* actor);
COURT_ACTOR* Mvs_GetLastBallLoser();  // since the move system's init; null for none
void Mvs_ResetFrameState();
// Two players touching: a holder of the other team with his dribble ended and his move unlocked
// tries the bump first; otherwise (or when it declines) the collision stumble.
void Mvs_OnPlayerContact(COURT_ACTOR* a, COURT_ACTOR* b);
// 1 once the clip has been in an airborne or contact state over 0.33 s while the actor moves
// (speed above 0.1) within 50 degrees of his body heading; 0 under the instance's flag 0x10.
int32_t Mvs_IsMovingForward(COURT_ACTOR* actor);
// The game ball does not travel back toward the offence's own end faster than 500 cm/s.
int32_t Mvs_IsBallNotRetreating();
