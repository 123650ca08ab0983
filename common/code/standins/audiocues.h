// Stand-ins for the audio cue, commentary and crowd services: the macro layer the cue player
// starts its cues through, the game sound player the crowd channels play through, and the key
// interpolation of their curves.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "core/maths.h"

struct AUDIO_MACRO;  // a cue macro of the loaded macro tables
struct AUDIO_EVENT;  // a playing audio event

typedef void (*MACRO_DONE_CALLBACK)(void* data);

// The macro with that name hash, or null (the answer a test sets).
AUDIO_MACRO* CueMacro_Find(uint32_t hash);
// Starts a timed audio event; the answer a test sets, null by default. A test may also have the
// call complete at once (StandInAudio_SetCompleteInPlay), as a macro with no steps does.
AUDIO_EVENT* Macro_Play(AUDIO_MACRO* macro, const VECTOR4* position, const VECTOR4* velocity, float intensity,
                        MACRO_DONE_CALLBACK done, void* data);
void Macro_SetPosition(AUDIO_EVENT* event, const VECTOR4* position);
void Macro_SetVelocity(AUDIO_EVENT* event, const VECTOR4* velocity);

// The handle block of a played game sound: word 0 the engine sound, word 3 its volume curve.
struct PLAYED_SOUND {
    int32_t words[13];
};
static_assert(sizeof(PLAYED_SOUND) == 52);

typedef void (*GAME_SOUND_CALLBACK)(void* user, int32_t code);

// Plays game sound `index` into the block; the answer a test sets (1 success), 0 by default.
int32_t GameSound_Play(int32_t index, PLAYED_SOUND* block, float volume, GAME_SOUND_CALLBACK callback, void* user,
                       int32_t send);
void PlayedSound_Stop(PLAYED_SOUND* block);
void PlayedSound_Pause(PLAYED_SOUND* block);
void PlayedSound_Resume(PLAYED_SOUND* block);
void PlayedSound_SetVolume(PLAYED_SOUND* block, float volume);
void PlayedSound_SetPitch(PLAYED_SOUND* block, float pitch);
void PlayedSound_SetEq(PLAYED_SOUND* block, float centre);

// Piecewise-linear interpolation of {x, y} keys sorted by x; outside the keys the end key's y.
float Math_InterpolateKeys(const float* keys, int32_t count, float x);

// Test controls: Macro_Play calls its done callback before it returns; the last float argument
// each PlayedSound_ setter was given (the call log keeps words only).
void StandInAudio_SetCompleteInPlay(int32_t complete);
float StandInAudio_LastFloat(const char* name);

// Start-up, handlers and per-frame updates the shell calls.
void AudioEvent_Update(float dt);
void AudioEvent_Reset();
void AudioObjects_Init();
void AudioObjects_UpdateMacroTimer(float dt);
void AudioObject_RegisterHandlers();
void AudioMacro_RegisterHandler();
void AudioSide_Init();
void AudioSide_Draw();
void SpeechCache_Init();
void SpeechCache_RegisterHandler();
void SpeechIndex_RegisterHandler();
void SpeechCache_Pump();
void SpeechStreamIndex_Build(ZQHEAPINTERFACE* heap);
void SpeechVariation_Reset();
void CrowdAnimFsm_RegisterHandler();
void ConstraintScene_RegisterHandler();
void GameAudio_Init();
void GameAudio_Update(float dt);
void MenuMusic_Start();
void MenuMusic_Update(float dt);

struct PLAYER_RECORD;
struct TEAM_RECORD;
// The player's team-coloured accessory takes the colour of the team he joins (recorded).
void PlayerAccessory_JoinTeam(PLAYER_RECORD* player, const TEAM_RECORD* team);
// Draws a random accessory set for the player (recorded).
void PlayerAccessory_DrawRandom(PLAYER_RECORD* player);

struct COURT_ACTOR;
// The audio event of an animation token (recorded); the actor whose clap the audio code plays
// (null unless a test sets one).
void Snd_PostAnimationEvent(int32_t zero, int32_t event);
COURT_ACTOR* Snd_GetClapActor();
