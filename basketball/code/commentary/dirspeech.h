// The director's chatter channel: short lines the director's scripts choose, spoken on a voice of
// its own, and director event 54 when the channel has been quiet a while in live play, so that
// the scripts can fill the silence.
#pragma once

#include <cstdint>

#include "basketball/code/commentary/speechplayer.h"

enum : int32_t {
    DIRSPEECH_QUIET_EVENT = 54,
    DIRSPEECH_PRIORITY = 10,
};

struct DIRSPEECH_CHANNEL {
    int32_t active;
    float quiet;  // seconds of quiet countdown; 0 none
    SPEECH_LOOKUP* lines;
    const AUDIO_STREAM_BANK* bank;
    VOICE_POOL pool;
    SOUND_VOICE voice;
    SPEECH_PLAYER player;
};

void DirSpeech_Start(SPEECH_LOOKUP* lines);
void DirSpeech_Stop();
void DirSpeech_Update(float dt);
void DirSpeech_PickPause();
void DirSpeech_SayLine(int32_t id);
void DirSpeech_SayLineVariation(int32_t id, int32_t variation);
const DIRSPEECH_CHANNEL* DirSpeech_Get();
// The channel's speech player while the channel runs, else null: the director's commentary cue
// weighs the speech it holds and opens its utterance on it.
SPEECH_PLAYER* DirChannel_GetSpeechPlayer();

// Director commands 292 to 297.
void DirSpeech_CmdBeginBatch();                              // 292
void DirSpeech_CmdEndBatch();                                // 293
void DirSpeech_CmdSayLine(uint32_t id);                      // 294
void DirSpeech_CmdSayTeamLine(uint32_t id, uint32_t team);   // 295
void DirSpeech_CmdSayPlayerLine(uint32_t id, uint32_t player);  // 296
void DirSpeech_CmdNothing(uint32_t number);                  // 297
