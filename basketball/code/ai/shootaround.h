// Shoot-around and practice roles: computer players shoot from spots round the arc, fetch the
// loose practice balls, rebound and feed a teammate, and walk between spots at a practice pace.
// The balls they may use are the game mode's racks (the warm-up's by default); the mode's actor
// list marks who shoots next, and its behaviour hooks give the partner a path walker follows.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct VECTOR4;

enum : uint32_t {
    PRACTICE_WALK_END_HOLDING = 0x1,
    PRACTICE_WALK_SLOW = 0x2,
};

extern const BHV_STATE Bhv_ShootAroundShooter;
extern const BHV_STATE Bhv_PracticeFetchBall;
extern const BHV_STATE Bhv_PracticeRebounder;
extern const BHV_STATE Bhv_PracticeWalkTo;
extern const BHV_STATE Bhv_PracticeWalkThenAct;
extern const BHV_STATE Bhv_PracticePassTo;
extern const BHV_STATE Bhv_PracticeHold;
extern const BHV_STATE Bhv_PracticeFaceBasket;
extern const BHV_STATE Bhv_PracticePath;
extern const BHV_STATE Bhv_PracticeEmotionA;
extern const BHV_STATE Bhv_PracticeEmotionB;
extern const BHV_STATE Bhv_PracticeEmotionC;

int32_t Bhv_ShootAroundShooterUpdate(COURT_ACTOR* actor, int32_t* data);

// Pushers (find or push unless said).
void Bhv_PushShootAroundShooter(COURT_ACTOR* actor, const VECTOR4* spot, int32_t fetch);
void Bhv_PushPracticeFetchBall(COURT_ACTOR* actor);
void Bhv_PushPracticeRebounder(COURT_ACTOR* actor);
void Bhv_PushPracticeWalkTo(COURT_ACTOR* actor, const VECTOR4* point, float radius, uint32_t flags);  // always pushes
void Bhv_PushPracticeMove(COURT_ACTOR* actor);                                                      // a walk-then-act
void Bhv_PushPracticePassTo(COURT_ACTOR* actor, COURT_ACTOR* partner, BALL_RECORD* ball);          // always pushes
void Bhv_PushPracticeHold(COURT_ACTOR* actor, float seconds);
void Bhv_PushPracticeFaceBasket(COURT_ACTOR* actor);  // only with a held ball
void Bhv_PushPracticePath(COURT_ACTOR* actor, int32_t pathFlag);  // always pushes
void Bhv_PushPracticeShot(COURT_ACTOR* actor);                    // only with a held ball; always pushes
void Bhv_PushPracticeEmotionA(COURT_ACTOR* actor);
void Bhv_PushPracticeEmotionB(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
void Bhv_PushPracticeEmotionC(COURT_ACTOR* actor);

// The paced steering toward a point with a speed-zone table (zones as the path's or the follow's).
int32_t Bhv_PracticeSteer(COURT_ACTOR* actor, const VECTOR4* point, const float* zones);
// The paced walk's stick speed at a distance d from its target (flags as the walk's).
float Bhv_PracticeWalkSpeed(float d, uint32_t flags);

// The actor's may-hold mask: clear its ball bits (the top 7 bits stay), and set one ball's bit.
void Practice_ClearBallBits(COURT_ACTOR* actor);
void Practice_SetBallBit(COURT_ACTOR* actor, const BALL_RECORD* ball);
// The ball of his team's rack the actor holds, or null.
BALL_RECORD* Practice_HeldTeamBall(COURT_ACTOR* actor);
