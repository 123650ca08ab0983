// Stand-ins for the audio cue, commentary and crowd services: the key interpolation of the crowd
// channels' curves, the speech resources, the menu music and the arena music.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "core/maths.h"

// Piecewise-linear interpolation of {x, y} keys sorted by x; outside the keys the end key's y.
float Math_InterpolateKeys(const float* keys, int32_t count, float x);

// Start-up, handlers and per-frame updates the shell calls.
void AudioSide_Init();
void AudioSide_Draw();
void CrowdAnimFsm_RegisterHandler();
void ConstraintScene_RegisterHandler();
void MenuMusic_Start();
void MenuMusic_Update(float dt);
// The menu music's part in the pause of all game audio: whether it may pause (1 unless a test
// sets 0), its pause and resume; the pool of its voice, which the jukebox claims (null unless set).
int32_t MenuMusic_IsPausable();
void MenuMusic_Pause();
void MenuMusic_Resume();
struct VOICE_POOL;
VOICE_POOL* MenuMusic_GetVoicePool();
// The custom arena music's pause hooks, and the arena music voice (null unless a test sets one).
void CustomMusic_Pause();
void CustomMusic_Resume();
struct SOUND_VOICE;
SOUND_VOICE* ArenaMusic_GetVoice();

struct PLAYER_RECORD;
struct TEAM_RECORD;
// The player's team-coloured accessory takes the colour of the team he joins (recorded).
void PlayerAccessory_JoinTeam(PLAYER_RECORD* player, const TEAM_RECORD* team);
// Draws a random accessory set for the player (recorded).
void PlayerAccessory_DrawRandom(PLAYER_RECORD* player);

struct COURT_ACTOR;
// The actor whose clap the audio code plays (null unless a test sets one).
COURT_ACTOR* Snd_GetClapActor();

// Whether the arena music voice is busy (the set answer).
int32_t ArenaMusic_IsPlaying();
