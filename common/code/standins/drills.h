// Stand-ins: what the drill challenges still ask of parts not built: the challenge overlay, the
// other players' practice behaviours, the set-up's user slot and the hand-over of the challenge
// player onto the team.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

// The drills-challenge overlay opens with the first frame of a challenge.
void DrillChallengeOverlay_Start();
// The practice behaviours of the other players (kind, a point and a distance).
void ChallengeBhv_StartPractice(COURT_ACTOR* player, int32_t kind, const VECTOR4* point, float distance);
// The challenge set-up's user slot: the challenge player is the home player of id slot + 1.
int32_t ChallengeSetup_GetUserSlot();
// The roster player takes the court actor's place on the team.
void Team_SubstitutePlayer(TEAM_AI_RECORD* team, COURT_ACTOR* place, PLAYER_RECORD* player);
