// Stand-ins: team play's matchups.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The dead ball's and the free throws' questions to the control code and team play: the inbound walk is skipped, the controller code's period reset, the
// skipped free-throw presentation, the officials team play marks,
// team play's intro check and the caught ball.
// Team play hears that a special start or a drill possession set the sides.
// Team play as the grades and the warm-up ask them: a player's team-play and control resets, and
// the warm-up's list change.


struct COURT_ACTOR;



struct VECTOR4;
// The control code's current player and inbound players.
// What the play calls and the free throws tell or ask the control code and team play: the
// possession time left (the smaller of the game and shot clocks; the answer as float bits, 0
// unless set) and a player's team-play mode.
struct VECTOR4;
// The basket the offence attacks: (0, 0, direction x 1272.54, 1); direction +1 unless a test sets it.


// A player's behaviour after a possession change.

// Team play's steal and block counts of a side, as the box-score credits feed them.

// Team play hears of a whistle, sets up a side's inbound.

// The rules' questions to team play: its two hooks in the live violation counts (after the ball
// handler's counts and after the lane counts); an actor's team-play record as the out-of-bounds
// test and the inbound touch it (its time stamp, answer float bits, and its flag word); the
// blocker that rules out a charge; the pass query of
// the ball holder (answers "TeamPlay_QueryPass.first" and ".second"); the hold of team play; the
// control code hearing of a completed inbound; the two practice restart spots (answers
// "TeamPlay_GetPracticeSpots.offence" and ".defence": VECTOR4 pointers, the origin without).
int32_t TeamPlay_BlocksCharge(COURT_ACTOR* attacker, COURT_ACTOR* defender);
void TeamPlay_QueryPass(COURT_ACTOR* holder, int32_t* first, int32_t* second);
int32_t TeamPlay_IsHeld();
void Ctrl_OnInboundComplete(COURT_ACTOR* inbounder, COURT_ACTOR* receiver);

// The AI goal record's behaviour mark (bit 0 of its first word) and an actor's goal record
// (answer "Actor_GetAiGoal"; null by default, so no actor has one).

// Team play's notice from the move system: a steal exposure.



// The take-off notification of a shot (recorded).

// Team play's open spot for a pass receiver (0 unless set; the spot from a VECTOR4 pointer
// "TeamPlay_FindOpenSpot.spot") and the receiver mode and control test of the lead upcourt.

// Team play's flag word (bit 2: the side on defence keeps its players out of the synchronized
// moves; 0 unless a test sets one).
uint32_t TeamPlay_GetFlags();

struct TEAM_AI_RECORD;
// Team play's side value of an actor, its team state, and the game time of its last short-reaction
// stamp (float bits; none, -3.4e38, unless a test sets one).
int32_t TeamPlay_GetSideValue(COURT_ACTOR* actor);

// Team play hears that a bump of the handler ended.
// A side's dunk bonus (float bits; 0 unless set).
float Team_GetDunkBonus(const COURT_ACTOR* actor);

// The team AI's adjustment of a computer shooter's free-throw chance (the chance unchanged unless
// a test sets "TeamAI_AdjustFreeThrowChance" as float bits).
float TeamAI_AdjustFreeThrowChance(COURT_ACTOR* player, float chance);

// ---- Team play as the ball handler's dribble asks it ----
// The drive value of the move-to-point-with-the-ball state when it is the actor's current
// behaviour (the set answer, 0 unless set).
// The inbound set-up's side value (0, 1 or 2) and heading (ANGLE16) (0 unless set).

// ---- Team play as the offence behaviours hand over to it ----
// A side's interrupted-play flag set and read (0 unless set), its action-done flag set and the
// word the switch to individual action clears (recorded).
// The team AI's move profile of a ball handler: he is profiled, the hurry chance succeeds, a profile move drawn (slot and delay, "TeamAI_DrawProfileMove"
// 1 with ".slot" and ".delay" as float bits) and started (each 0 unless set).
// The move profile's shot values for a player in a jump shot: two ratios (0-1) and a value in
// hundredths ("TeamAI_GetShotProfile" answers 1 with ".ratio1", ".ratio2", ".value" as float bits;
// zeros unless set).
// The team play code of a player (20 to 26 for the dribble plays; 0 unless set).
int32_t TeamAI_GetPlayCode(COURT_ACTOR* actor);


