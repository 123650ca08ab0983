// Set-play set-up and running: the game's one running play. When the offence runs a play the
// set-up chooses it, seats the five players in its slots, brings the ball to the slot that starts
// it and waits for everyone to reach his slot (offence state 3), then hands over to the runner
// (state 4) and, once the play is over, holds the ball (state 6). Users see the play art.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playrunner.h"
#include "basketball/code/ai/playspot.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// Set-up sub-states (team-play word 4).
enum : int32_t {
    PLAYRUN_SEAT = 0,
    PLAYRUN_ENTRY = 1,
    PLAYRUN_BRING_UP = 2,
    PLAYRUN_GUARD_UP = 3,
    PLAYRUN_WAIT_SLOTS = 4,
    PLAYRUN_HOLD = 5,
};

// Play-art colours.
enum : uint32_t {
    PLAYART_BALL_SLOT = 0xffffff00u,
    PLAYART_HIGHLIGHT = 0xff000ac8u,
    PLAYART_GREY = 0xff606060u,
    PLAYART_BLACK = 0xff000000u,
};

void PlayRun_Reset();
PLAY_RUN_STATE* PlayRun_Get();
// The player's running step of the play (his route) is over: his slot stops moving.
void Play_EndStep(COURT_ACTOR* player);
const PLAY_DATA* PlayRun_GetPlay();
int32_t PlayRun_IsFinished();
void PlayRun_ClearPlay();
float PlayRun_TimeSinceStart(TEAM_AI_RECORD* side);
float PlayRun_TimeSinceSecond();
void PlayRun_ResetForTeam(TEAM_AI_RECORD* team);

void PlayRun_GetSlotTarget(VECTOR4* out, COURT_ACTOR* actor);
float PlayRun_GetSlotWait(COURT_ACTOR* actor);
void PlayRun_GetSlotArrival(VECTOR4* out, COURT_ACTOR* actor);
int32_t PlayRun_GetPassLink(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* out);
void PlayRun_Remap(const int32_t* order, const PLAY_DATA* play, int32_t mirror);


// The line-up of a play call: the side's players seated in the five slots; the number seated.
int32_t PlayRun_LineUp(TEAM_AI_RECORD* team);
PLAY_REF PlayRun_ChoosePlay(TEAM_AI_RECORD* team);
void PlayRun_Start(TEAM_AI_RECORD* team, PLAY_REF ref, int32_t argument);
void PlayRun_UpdateSetUp(TEAM_AI_RECORD* team);
void PlayRun_UpdatePlay(TEAM_AI_RECORD* team);
int32_t PlayRun_ChooseEntry(TEAM_AI_RECORD* team);
void PlayRun_MoveSlots(TEAM_AI_RECORD* team, int32_t allowBallSlot);
void PlayRun_MoveToSlot(TEAM_AI_RECORD* team, COURT_ACTOR* actor, const VECTOR4* target);
int32_t PlayRun_AreSlotsReady(TEAM_AI_RECORD* team);
int32_t PlayRun_TryQuickOption(TEAM_AI_RECORD* team);
int32_t PlayRun_MustHold(TEAM_AI_RECORD* team);
int32_t PlayRun_IsGuardInBackcourt(COURT_ACTOR* holder);
int32_t PlayRun_IsReadyToAdvance(COURT_ACTOR* holder);
int32_t PlayRun_IsBigInBackcourt(COURT_ACTOR* holder);
COURT_ACTOR* PlayRun_CallGuard(TEAM_AI_RECORD* team);
COURT_ACTOR* PlayRun_FindOutlet(COURT_ACTOR* holder, COURT_ACTOR* other);
void PlayRun_DribbleToward(COURT_ACTOR* holder, COURT_ACTOR* receiver);
// The release test of the held state 6.
int32_t PlayRun_CanRelease();

// The play art of the running play for users, each frame.
void PlayArt_Draw();
void PlayArt_DrawSlot(COURT_ACTOR* actor, int32_t slot, int32_t highlight);
