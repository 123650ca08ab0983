// The post-up chain: a computer big man sent to the post runs a short chain pushed bottom first:
// the post play (what he does once he is in the post-up move with the ball), the post entry (how
// he backs in), a cross-half-court step, the seal against his defender while he waits for the
// entry pass, and a move to the post spot on top. Each state pops when its part is done.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct VECTOR4;

extern const BHV_STATE Bhv_PostPlayState;
extern const BHV_STATE Bhv_PostEntryState;
extern const BHV_STATE Bhv_PostEntryNoBallState;
extern const BHV_STATE Bhv_FaceUpState;
extern const BHV_STATE Bhv_PostSealState;

// Post play frame words.
enum : int32_t {
    POST_PLAY_START = 0,
    POST_PLAY_NEXT = 1,
    POST_PLAY_PHASE = 2,  // 0 not started, 1 waiting to attack, 2 backing down
};
// Post seal frame words.
enum : int32_t {
    POST_SEAL_DEFENDER = 0,
    POST_SEAL_POINT = 4,  // 4 floats
    POST_SEAL_SPOT = 8,   // 4 floats
    POST_SEAL_ARRIVED = 12,
};

int32_t Bhv_StartPostUpAt(COURT_ACTOR* player, const VECTOR4* spot);
int32_t Bhv_StartPostUp(COURT_ACTOR* player, const VECTOR4* spot);
int32_t Bhv_StartPostEntry(COURT_ACTOR* player);
int32_t Bhv_StartPostEntryNoBall(COURT_ACTOR* player);
int32_t Bhv_StartPostPlay(COURT_ACTOR* player);
int32_t Bhv_IsInPostPlay(COURT_ACTOR* player);
int32_t Bhv_StartPostSeal(COURT_ACTOR* player, const VECTOR4* spot);
void Bhv_SetPostStick(COURT_ACTOR* player);
// The smallest of the player's lane count and the possession's time left.
float Bhv_GetPostTimeLeft(COURT_ACTOR* player);

int32_t Bhv_PostEntryUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_PostEntryNoBallUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_PostPlayUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_FaceUpUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_PostSealUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_PostSealExit(COURT_ACTOR* player, int32_t* data);
