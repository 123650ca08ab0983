// Stand-ins: what the drill challenges still ask of parts not built: the challenge overlay, the
// other players' practice behaviours and the set-up's user slot.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// The drills-challenge overlay opens with the first frame of a challenge.
void DrillChallengeOverlay_Start();
// The practice behaviours of the other players (kind, a point and a distance).
void ChallengeBhv_StartPractice(COURT_ACTOR* player, int32_t kind, const VECTOR4* point, float distance);
// The challenge set-up's user slot: the challenge player is the home player of id slot + 1.
int32_t ChallengeSetup_GetUserSlot();
