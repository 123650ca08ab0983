// The play steps: what a called play asks of one player at a time. Run a route, pass to a
// receiver once he is open at his spot, set a screen for a teammate, use a teammate's screen.
// Each gives the offence decisions the first word every frame, so a play breaks off as soon as
// something better turns up.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/route.h"

struct COURT_ACTOR;

// Up to two screens a player may use; the behaviour uses the first.
struct PLAY_SCREEN_USE {
    VECTOR4 spots[2];
    COURT_ACTOR* screeners[2];
    int32_t count;
    int32_t mode;  // 1: the screener follows the defender
};

enum : int32_t {
    // Play pass frame.
    PLAY_PASS_SPOT = 0,  // 4 floats
    PLAY_PASS_RECEIVER = 4,
    PLAY_PASS_START = 5,  // float, -1 unset
    PLAY_PASS_LOB = 6,
    // Set screen frame, after the route.
    SET_SCREEN_SPOT = 32,  // 4 floats
    SET_SCREEN_SCREENED = 36,
    SET_SCREEN_FOLLOW_TIME = 38,  // float, huge unset
    SET_SCREEN_MODE = 39,
    SET_SCREEN_ANGLE = 40,
    SET_SCREEN_FACING = 41,  // 1 toward the basket, 2 away
    SET_SCREEN_PASSED = 42,  // float, huge unset
    SET_SCREEN_ARRIVED = 43,
    SET_SCREEN_DONE = 44,
    // Use screen frame, after the route.
    USE_SCREEN_SPOTS = 32,  // 2 x 4 floats
    USE_SCREEN_SCREENERS = 40,
    USE_SCREEN_COUNT = 42,
    USE_SCREEN_MODE = 43,
    USE_SCREEN_STARTED = 44,
    USE_SCREEN_ISOLATE = 45,
    USE_SCREEN_SINCE = 46,  // float, when the route began
};

extern const BHV_STATE Bhv_PlayRouteState;
extern const BHV_STATE Bhv_PlayPassState;
extern const BHV_STATE Bhv_SetScreenState;
extern const BHV_STATE Bhv_UseScreenState;

// Each 1 when it pushed its state; a route with no segments or points off the court, or a player
// missing from the court, pushes nothing (0).
int32_t Bhv_StartPlayRoute(COURT_ACTOR* player, const ROUTE* route);
int32_t Bhv_StartPlayPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* spot, int32_t lob);
// On a lost coin toss nothing is pushed and the answer is 0, so that no pass is believed under way.
int32_t Bhv_StartPlayPassOption(COURT_ACTOR* passer, COURT_ACTOR* receiver);
int32_t Bhv_StartPlayPassOption2(COURT_ACTOR* passer, COURT_ACTOR* a, COURT_ACTOR* b);
int32_t Bhv_StartSetScreen(COURT_ACTOR* screener, COURT_ACTOR* screened, const ROUTE* route, int32_t mode, int32_t angle,
                           int32_t facing);
int32_t Bhv_StartUseScreen(COURT_ACTOR* player, const ROUTE* route, const PLAY_SCREEN_USE* screen, int32_t isolate);
int32_t Bhv_IsPlayPassing(COURT_ACTOR* player);
int32_t Bhv_IsSettingScreen(COURT_ACTOR* player);
int32_t Bhv_IsUsingScreen(COURT_ACTOR* player);
int32_t Bhv_IsScreenTarget(COURT_ACTOR* player);
int32_t Bhv_IsPassLaneCut(COURT_ACTOR* passer, COURT_ACTOR* receiver);
int32_t Bhv_IsAtPlaySpot(COURT_ACTOR* player);
// After his screen the screener rolls to the basket: a route to the front of the rim, pushed
// under the screen so that it runs when the screen ends (1 when pushed).
int32_t Bhv_PushRollFollowUp(COURT_ACTOR* player);
// The player comes toward the target (a called guard to the holder, a receiver trailing a
// dribbler), staying a pass's length off him, until he holds the ball, the target no longer
// does, or a few seconds pass.
void Bhv_StartFollow(COURT_ACTOR* player, COURT_ACTOR* target);
// The player stands where he is for the seconds (held to 0..10), still free to act on the ball.
void Bhv_StartTimedWait(COURT_ACTOR* player, float seconds);
// A moving slot's path is done once its player no longer runs a play route (a user runs none).
int32_t Bhv_IsPathMovementEnded(COURT_ACTOR* player);
// A computer player runs a state of a play step now (a route, a pass, a screen or its use).
int32_t Bhv_IsRunningPlayStep(COURT_ACTOR* player);
// The screen move starts toward the point with the facing when the player may start it there
// (within 213.36 cm, his move not locked); 1 when asked for.
int32_t Screen_Start(COURT_ACTOR* player, const VECTOR4* point, int32_t facing);
int32_t Screen_IsSet(COURT_ACTOR* player);
// A screener who is setting his screen asks for it again: the behaviour step clears each frame's
// action code, and a screen move left without it gives way to the stand move the next frame.
void Screen_Keep(COURT_ACTOR* player);

int32_t Bhv_PlayRouteUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_PlayPassUpdate(COURT_ACTOR* passer, int32_t* data);
int32_t Bhv_SetScreenUpdate(COURT_ACTOR* screener, int32_t* data);
void Bhv_SetScreenExit(COURT_ACTOR* screener, int32_t* data);
int32_t Bhv_UseScreenUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_EndPlayStep(COURT_ACTOR* player, int32_t* data);
