// Play practice: the practice kind in which the user rehearses plays. Each attempt lines the
// offence up in the play's set with the ball in the right hands, puts the defence in a set or off
// the court, calls the play and keeps the attempt's result (running, failed, succeeded) that the
// play runner and the steps report; after each attempt the scene is set up again.
#pragma once

#include <cstdint>

#include "basketball/code/ai/playdata.h"

struct TEAM_AI_RECORD;

enum : int32_t {
    PLAY_PRACTICE_NO_DEFENCE = 0,
    PLAY_PRACTICE_DEFENCE_SET = 22,  // the practice set: no real defence
    PLAY_PRACTICE_RANDOM_DEFENCE = -1,
    PLAY_PRACTICE_HOLD_FLAG = 0x800,  // control flag that holds a player's input
};

struct PLAY_PRACTICE {
    TEAM_AI_RECORD* offence;  // the attacking team of the current attempt
    PLAY_REF play;            // 0: pick one
    int32_t defence;          // defence set of the defenders; 22 or 0 for none, -1 draw each attempt
    int32_t menuWord;         // the practice menus' own
    int32_t result;           // 0 none, then PLAY_PRACTICE_RUNNING / _FAILED / _SUCCEEDED
    int32_t offenceSide;      // 1 the home team attacks, 0 the away team
    int32_t inputHold;        // 1: the players' input is held and vibration stopped
    int32_t tracking;         // 1 while attempt results are kept
};
static_assert(sizeof(PLAY_PRACTICE) == 32);

// Gameplay hooks of practice kind 4.
void PlayPractice_Init();
void PlayPractice_Update();
void PlayPractice_Shutdown();
// A new attempt: the offence side's team attacks; the scene is set up.
void PlayPractice_Start();
void PlayPractice_Setup();
// The offence first (attacking) and its opponent second, through the change of possession.
void PlayPractice_PairWithOffence(TEAM_AI_RECORD* offence);
// The next attempt once the gameplay clock has passed now + delay (one pending action at a time).
void PlayPractice_ScheduleRestart(float delay);
int32_t PlayPractice_RandomDefence();  // sets 1 to 11, uniformly

void PlayPractice_SetPlay(PLAY_REF play);
PLAY_REF PlayPractice_GetPlay();
void PlayPractice_SetDefence(int32_t set);
int32_t PlayPractice_GetDefence();
void PlayPractice_SetOffenceSide(int32_t side);
int32_t PlayPractice_GetOffenceSide();
void PlayPractice_SetInputHold(int32_t hold);
int32_t PlayPractice_GetInputHold();
void PlayPractice_SetMenuWord(int32_t value);
int32_t PlayPractice_GetMenuWord();
int32_t PlayPractice_GetTracking();
int32_t PlayPractice_GetResult();
void PlayPractice_SetResult(int32_t result);
TEAM_AI_RECORD* PlayPractice_GetOffenceTeam();
