// Stand-ins: what team play calls of timeouts, set plays,
// the VIP playback and the behaviour side's team steps. Each records its call (floats as
// their bits) and gives the neutral answer (0, null) unless a test sets one.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

// ---- timeouts ----
// The game state's timeout inputs: live play has advancing the ball blocked; the player stands
// outside the court's length zone by the margin (cm). The special mode lets the side rest its
// players; the player is in a blocking state. All 0 unless set.

// ---- the behaviour side's team steps ----
void Bhv_TeamRestartStep();
void Bhv_TeamWaitStep();
int32_t Bhv_IsRestartBlocking();
void Bhv_TeamPeriodStep(int32_t halftime);
void Bhv_StartCatchStep(COURT_ACTOR* holder);
// Shot roles and the break.
// The inbound and the dead-ball spots.
void Bhv_SetLineUpMode(int32_t on);
// ---- what the intentions' actions start elsewhere ----
// The move side's inbound target of the inbounder within a reach code (null unless set).
// The dead-ball line-up's and the practice free throws' calls elsewhere.
void Game_RunStateStep(int32_t step);
// The team-play idle and the repositioning behaviours, and a player's spot in the back-court
// spot list (out set to the origin; 0 unless set).
void Bhv_StartTeamIdle(COURT_ACTOR* player);
int32_t Offence_GetBackcourtSpot(COURT_ACTOR* player, VECTOR4* out);
// The game-flow override holds the help defence (0 unless set).
