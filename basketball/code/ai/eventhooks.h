// The game modes' reactions to the ball and shot events: each steps the player's in-game form,
// and the plays a user may earn an achievement by first end both sides' runs and let every
// controller's profile check its achievements.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;

enum : uint32_t {
    // The achievement events the plays report.
    EVENT_HOOK_MASK_BASKET = 0x04,
    EVENT_HOOK_MASK_REBOUND = 0x08,
    EVENT_HOOK_MASK_ASSIST = 0x10,
    EVENT_HOOK_MASK_BLOCK = 0x20,
    EVENT_HOOK_MASK_STEAL = 0x40,
};

// A basket: a free throw, a three (the shot taken beyond the arc) or a two.
void EventHook_Form1(COURT_ACTOR* actor, const BALL_RECORD* shot);
// A miss, by the same kinds; no achievement event.
void EventHook_Form8(COURT_ACTOR* actor, const BALL_RECORD* shot);
void EventHook_Form6(COURT_ACTOR* actor);  // an assist
void EventHook_Form3(COURT_ACTOR* actor);  // a rebound
// A block by the first actor of the second's shot.
void EventHook_Form5And10(COURT_ACTOR* first, COURT_ACTOR* second);
void EventHook_Form4(COURT_ACTOR* actor);   // a steal
void EventHook_Form10(COURT_ACTOR* actor);  // the ball lost
void EventHook_Form11(COURT_ACTOR* actor);  // a foul
// The profile bound to each controller slot checks its achievements against the event.
void EventHook_ReportAchievements(uint32_t mask);
