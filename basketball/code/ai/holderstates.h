// The ball holder's short states: the decisions, the isolation, team play and the events do not
// start a shot, fake or pass themselves; they push one of these, which press the player's virtual
// buttons until the move system has taken over. The shot state picks the close shot, may hesitate
// a frame or two, fade away or pass out of the air; the fake state makes one or two fakes within
// 1.5 s and may then drive; the pass state asks for the pass until the ball has left the hands.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;

enum : int32_t {
    HOLDER_CODE_PASS = 1,
    HOLDER_CODE_PASS_BOUNCE = 3,
    HOLDER_CODE_PASS_STICK = 6,
    HOLDER_CODE_PASS_LOB = 8,
    HOLDER_CODE_SHOOT = 18,
    HOLDER_CODE_RELEASE = 19,  // the shoot button let go
    HOLDER_CODE_FAKE = 20,
    HOLDER_CODE_LAYUP = 22,  // 22-26 the layups
    HOLDER_CODE_DUNK = 27,   // 27-31 the dunks
};

// Shot frame words.
enum : int32_t {
    SHOT_WORD_CODE = 0,
    SHOT_WORD_CLOSE = 1,
    SHOT_WORD_HESITATE = 2,
    SHOT_WORD_LATE_RELEASE = 3,
    SHOT_WORD_PASS_TEST = 4,
    SHOT_WORD_PASS_OUT = 5,
    SHOT_WORD_PASS_LANE = 6,
    SHOT_WORD_LATE_LEVEL = 7,
    SHOT_WORD_FADE = 8,
    SHOT_WORD_NO_PASS_OUT = 9,
    SHOT_WORD_PUSHED = 10,   // float: when the state was pushed
    SHOT_WORD_STARTED = 11,  // the shot move has run (1), or one from before the push still runs
};
enum : int32_t { SHOT_STARTED_BEFORE = -1 };

extern const BHV_STATE Bhv_ShotState;
extern const BHV_STATE Bhv_FakeState;
extern const BHV_STATE Bhv_PassState;

int32_t Bhv_StartShot(COURT_ACTOR* player, int32_t close, float bonus);
int32_t Bhv_StartShotFromPlay(COURT_ACTOR* player, int32_t close);
// The catch decision of a computer catcher: a good shot from where he caught it is taken at once
// (1 when he went up with it).
int32_t Bhv_CatchDecisionActs(COURT_ACTOR* catcher);
int32_t Bhv_ShotUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_ShotExit(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_IsInShotState(COURT_ACTOR* player);
// The holder's states nothing else may cut into: a dribble sequence, or a computer player's shot.
int32_t Bhv_IsInBlockingState(COURT_ACTOR* player);
int32_t Bhv_HasShotState(COURT_ACTOR* player);
int32_t Bhv_GetShotLateRelease(COURT_ACTOR* player);
// The close shot's action code (22-31) for a shot from dist.
int32_t Bhv_ChooseCloseShot(COURT_ACTOR* player, float dist);
int32_t Bhv_ShotHesitation(COURT_ACTOR* player, int32_t close, float dist);

int32_t Bhv_StartFake(COURT_ACTOR* player, int32_t driveAfter);
int32_t Bhv_FakeUpdate(COURT_ACTOR* player, int32_t* data);
BHV_FRAME* Bhv_CountFake(COURT_ACTOR* player);

int32_t Bhv_StartPass(COURT_ACTOR* player, COURT_ACTOR* receiver, int32_t modifier);
int32_t Bhv_StartPassKind6(COURT_ACTOR* player, COURT_ACTOR* receiver);
int32_t Bhv_StartLobPass(COURT_ACTOR* player, COURT_ACTOR* receiver);
void Bhv_StartPassToNearest(COURT_ACTOR* player);
// A catcher in a pass-on move passes on at once to the computer team-mate nearest the attacked
// basket, who starts over to take it; nothing without one.
void Bhv_PassOnToTeammate(COURT_ACTOR* player);
int32_t Bhv_PassUpdate(COURT_ACTOR* player, int32_t* data);
// Posts a pass at once (kind bits 0x1 code 6, 0x2 code 8, 0x4 code 3, else 1).
void Bhv_PostPassAction(COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t kindBits);
int32_t Bhv_PassToBest(COURT_ACTOR* passer, float minimum);
int32_t Bhv_IsPassing(COURT_ACTOR* player);
