// Stand-ins: what the team defence asks of the game modes, the coach's settings and the overlay
// messages: the coach's
// matchup slots, the position rule and the set announcement. Each records its call and gives the neutral
// answer unless a test sets one.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;

// The IntentionalFoul rule (on, 1, unless set).
// The team's matchup order: fills slots[0..4] with its players and answers 1, or 0 (the
// default, same position) unless a test sets "Coach_FillMatchupSlots" to a COURT_ACTOR*[5].
// The position rule: a defender's timer (seconds; 10 unless set, float bits) and its adjustment
// of a spot (recorded, the spot unchanged).
float PositionRule_GetTimer(COURT_ACTOR* defender);
void PositionRule_AdjustSpot(GUARD_TARGET* spot, COURT_ACTOR* defender, COURT_ACTOR* attacker);
// The VIP playback's reach test: the defender it names to reach in (null unless set).
// The zone defence's set hooks (recorded); the spot answers 0 (not written: the standard spot).
