// The speech player: turns announcer lines into audio on one sound voice. Lines are resolved
// through the owner's callbacks, found through a speech lookup, given an optional linking line
// (the prefix) and collected into a segment list; the lines of one batch form one utterance,
// which waits until the voice has finished what it says and then replaces its queue, unless it
// waited longer than its wait limit. A secondary list is built and submitted on its own.
#pragma once

#include <cstdint>

#include "common/code/audio/speech/speechindex.h"
#include "common/code/audio/voice.h"

struct VOLUME_GROUP;

typedef int32_t (*SPEECH_VARIATION_CALLBACK)(int32_t* id, int32_t category);
typedef int32_t (*SPEECH_CATEGORY_CALLBACK)(int32_t id);
// (prefix lookup, line id, category, argument 1, prefix id in and out, argument 2) -> the prefix's
// variation minus 1.
typedef int32_t (*SPEECH_PREFIX_CALLBACK)(SPEECH_LOOKUP* lookup, int32_t id, int32_t category, int32_t argument1,
                                          int32_t* prefixId, int32_t argument2);
// 0 refuses the line; may change the three values.
typedef int32_t (*SPEECH_VALIDATE_CALLBACK)(SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation);
typedef void (*SPEECH_END_CALLBACK_FN)();

constexpr float SPEECH_WAIT_FOREVER = 3.4028235e38f;

struct SPEECH_PREFIX {
    int32_t id;  // -1: none
    SPEECH_LOOKUP* lookup;
    int32_t argument1;
    int32_t argument2;
    int32_t after;   // 1: the prefix follows the line
    int32_t chance;  // 1: used with probability 0.5
    int32_t fade;
    float fadeTime;
};

struct SPEECH_PLAYER {
    VOICE_HANDLE handle;
    SOUND_QUEUE pending;
    int32_t pendingFlag;
    float pendingLimit;
    float pendingElapsed;
    int32_t endArmed;
    SPEECH_END_CALLBACK_FN end;
    int32_t inUpdate;
    int32_t hold;
    int32_t chain;
    SOUND_QUEUE main;
    SOUND_QUEUE secondary;
    float waitLimit;
    int32_t batchOpen;
    SPEECH_PREFIX mainPrefix;
    SPEECH_PREFIX secondaryPrefix;
    SPEECH_VARIATION_CALLBACK variation;
    SPEECH_CATEGORY_CALLBACK category;
    SPEECH_PREFIX_CALLBACK prefixVariation;
    SPEECH_VALIDATE_CALLBACK validate;
    float volume;
    int32_t lastVariation;
    float defaultWaitLimit;
    SPEECH_PLAYER* next;  // the program's speech-queue list
};

// ---- The program's speech-queue list: queues that speak outside the broadcast channels link
// themselves in while they run ----
// The address of the list's head.
SPEECH_PLAYER** SpeechQueueList_Get();
// Empties the list (the program's start-up).
void SpeechQueueList_Clear();
// Holds nothing of its own to let go; the program's start-up and shutdown call it.
void SpeechQueueList_Release();
// Links a queue at the head (once: a queue already in the list stays where it is) or unlinks it.
void SpeechQueueList_Add(SPEECH_PLAYER* player);
void SpeechQueueList_Remove(SPEECH_PLAYER* player);
int32_t SpeechQueueList_Contains(const SPEECH_PLAYER* player);

// ---- Set-up and state ----
int32_t SpeechPlayer_Init(SPEECH_PLAYER* player, SOUND_VOICE* voice, SPEECH_VARIATION_CALLBACK variation,
                          SPEECH_CATEGORY_CALLBACK category, SPEECH_PREFIX_CALLBACK prefix,
                          SPEECH_VALIDATE_CALLBACK validate, SPEECH_END_CALLBACK_FN end, const VOLUME_GROUP* group);
// The same over a voice pool: a voice is claimed with the priority when an utterance is due.
int32_t SpeechPlayer_InitStreamed(SPEECH_PLAYER* player, VOICE_POOL* pool, int32_t priority,
                                  SPEECH_VARIATION_CALLBACK variation, SPEECH_CATEGORY_CALLBACK category,
                                  SPEECH_PREFIX_CALLBACK prefix, SPEECH_VALIDATE_CALLBACK validate,
                                  SPEECH_END_CALLBACK_FN end, const VOLUME_GROUP* group);
void SpeechPlayer_Release(SPEECH_PLAYER* player);
// Empties both lists and the pending one (their entries let go of what they hold).
void SpeechPlayer_Destroy(SPEECH_PLAYER* player);
void SpeechPlayer_BeginBatch(SPEECH_PLAYER* player);
int32_t SpeechPlayer_EndBatch(SPEECH_PLAYER* player);
int32_t SpeechPlayer_IsBatchOpen(const SPEECH_PLAYER* player);
void SpeechPlayer_SetPrefix(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t argument1, int32_t argument2);
void SpeechPlayer_SetSecondaryPrefix(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t argument1,
                                     int32_t argument2);
void SpeechPlayer_SetPrefixAfter(SPEECH_PLAYER* player);
int32_t SpeechPlayer_IsPrefixAfter(const SPEECH_PLAYER* player);
void SpeechPlayer_SetPrefixChance(SPEECH_PLAYER* player);
void SpeechPlayer_SetPrefixFade(SPEECH_PLAYER* player, float seconds);
int32_t SpeechPlayer_GetPrefixId(const SPEECH_PLAYER* player);
void SpeechPlayer_SetWaitLimit(SPEECH_PLAYER* player, float seconds);
void SpeechPlayer_SetDefaultWaitLimit(SPEECH_PLAYER* player, float seconds);
int32_t SpeechPlayer_GetLastVariation(const SPEECH_PLAYER* player);
void SpeechPlayer_SetLastVariation(SPEECH_PLAYER* player, int32_t variation);
void SpeechPlayer_SetVolume(SPEECH_PLAYER* player, float volume);

// ---- Utterances (0 when the line is not queued) ----
int32_t SpeechPlayer_QueueLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation, int32_t category);
// The same with the line's mark set; the line still plays once.
int32_t SpeechPlayer_QueueLineFlagged(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation,
                                      int32_t category);
int32_t SpeechPlayer_QueueSecondaryLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation,
                                        int32_t category);
int32_t SpeechPlayer_AddPause(SPEECH_PLAYER* player, float seconds);
int32_t SpeechPlayer_AddSecondaryPause(SPEECH_PLAYER* player, float seconds);
int32_t SpeechPlayer_AddCallback(SPEECH_PLAYER* player, SOUND_QUEUE_CALLBACK callback, void* user);
int32_t SpeechPlayer_AddSecondaryCallback(SPEECH_PLAYER* player, SOUND_QUEUE_CALLBACK callback, void* user);
void SpeechPlayer_SetListCallback(SPEECH_PLAYER* player, SOUND_QUEUE_DONE callback, void* argument, int32_t secondary);
float SpeechPlayer_GetQueuedTime(const SPEECH_PLAYER* player);
float SpeechPlayer_GetSecondaryQueuedTime(const SPEECH_PLAYER* player);
void SpeechPlayer_SubmitSecondary(SPEECH_PLAYER* player);
void SpeechPlayer_ClearSecondary(SPEECH_PLAYER* player);

// ---- Playback ----
void SpeechPlayer_Update(SPEECH_PLAYER* player, float dt);
void SpeechPlayer_Stop(SPEECH_PLAYER* player);
void SpeechPlayer_FadeOut(SPEECH_PLAYER* player, float seconds);
int32_t SpeechPlayer_IsPlaying(const SPEECH_PLAYER* player);
float SpeechPlayer_GetPosition(const SPEECH_PLAYER* player);
float SpeechPlayer_GetPendingTime(const SPEECH_PLAYER* player);
void SpeechPlayer_ArmEndCallback(SPEECH_PLAYER* player);
void SpeechPlayer_DisarmEndCallback(SPEECH_PLAYER* player);
void SpeechPlayer_Hold(SPEECH_PLAYER* player);
void SpeechPlayer_Unhold(SPEECH_PLAYER* player);
void SpeechPlayer_SetChain(SPEECH_PLAYER* player);
void SpeechPlayer_ClearChain(SPEECH_PLAYER* player);
void SpeechPlayer_ClearPending(SPEECH_PLAYER* player);
void SpeechPlayer_StopVoice(SPEECH_PLAYER* player);
