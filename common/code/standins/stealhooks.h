// Stand-ins: what the steal moves ask of the rating screens, the league sliders, the dribble
// model, the gameplay's player factors, the game settings and the event reports until those are
// built.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;

// The gameplay slider of a side (0, 1) added to the two-player steal chance (float bits; 0).
float Slider_GetStealChanceAdjust(int32_t side);
// The per-player hand table's entry (0 unless set; 1 takes the left of a two-handed dribble).
int32_t Dribble_GetPlayerHand(COURT_ACTOR* holder);
// The player's steal factor from his roster byte and side (float bits; 1 unless set).
float Player_GetStealFactor(COURT_ACTOR* player);
// The foul and steal slider adjusted for the controllers (float bits; 0.5 unless set).
float Game_GetFoulSlider();
// Event reports and faces of the steal moves (recorded).
void EVT_FoulFollowUp(COURT_ACTOR* fouler, COURT_ACTOR* fouled);
void Player_SetStealFace(COURT_ACTOR* player, int32_t face);
// The special modes' steal and ball hooks after a steal (recorded).
struct BALL_RECORD;
void SpecialMode_NotifyEvent(COURT_ACTOR* player, BALL_RECORD* ball);
// The steal moves' interception planner and plan queue. The plan: whether the defender reaches
// the ball in the air ("Steal_PlanIntercept", 0 unless set) and how far he stays short of it
// ("Steal_PlanIntercept.remaining", float bits; the largest float unless set). The queue records.
struct STEAL_INTERCEPT_PLAN {
    int32_t reachable;
    float remaining;  // cm
    float time;       // seconds ahead
    int32_t pad;
    float point[4];
};
void Steal_PlanIntercept(STEAL_INTERCEPT_PLAN* out, COURT_ACTOR* defender, int32_t code, int32_t flag);
void Steal_QueuePlan(COURT_ACTOR* defender, const STEAL_INTERCEPT_PLAN* plan, int32_t kind);
