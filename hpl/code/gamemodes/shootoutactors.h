// The three-point shootout's participants: the away side's shooters and the home side's support
// players (player 1 the rebounder, player 4 the feeder beside the ball cart; players 2 and up are
// hidden). The shootout drives them only through eight numbered actions, each of which sets the
// actor on one of six behaviour states; the balls go back on their racks through the reset.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct BHV_STATE;
struct COURT_ACTOR;

extern const BHV_STATE SHOOTOUT_WAIT_STATE;
extern const BHV_STATE SHOOTOUT_WALK_STATE;
extern const BHV_STATE SHOOTOUT_SHOOT_STATE;
extern const BHV_STATE SHOOTOUT_REBOUND_STATE;
extern const BHV_STATE SHOOTOUT_FEED_STATE;
extern const BHV_STATE SHOOTOUT_IDLE_STATE;

enum : int32_t {
    SHOOTOUT_ACTIONS = 8,
    SHOOTOUT_ACTION_WAIT = 1,
    SHOOTOUT_ACTION_REACT = 2,
    SHOOTOUT_ACTION_WALK = 3,
    SHOOTOUT_ACTION_SHOOT = 4,
    SHOOTOUT_ACTION_ROUND_OVER = 5,
    SHOOTOUT_ACTION_IDLE = 6,
    SHOOTOUT_ACTION_REBOUNDER = 7,
    SHOOTOUT_ACTION_FEEDER = 8,
};

// 1 when the action was taken; 0 for no actor or an action outside 1-8.
int32_t ShootoutActor_RunAction(COURT_ACTOR* actor, int32_t action);
void ShootoutActors_RunActionAll(int32_t action);
void ShootoutActors_Setup();
void ShootoutBalls_Reset();
void ShootoutBalls_SelectRack(int32_t rack);

// The per-shooter record by player number (1-4): mood 0-2 and reaction column.
int32_t ShootoutActor_GetMood(const COURT_ACTOR* actor);
void ShootoutActor_SetMood(const COURT_ACTOR* actor, int32_t mood);
int32_t ShootoutActor_GetColumn(const COURT_ACTOR* actor);
void ShootoutActor_SetColumn(const COURT_ACTOR* actor, int32_t column);
// The reaction row an action gave the actor last (-1 none); reactions play through its idle clips.
int32_t ShootoutActor_GetLastReaction(const COURT_ACTOR* actor);
