// The announcer speech channels: each one voice with a speech player, the lookups it speaks from
// and its output settings. The presentation channel speaks in the front end and before the game,
// the play-by-play and the arena announcer during games. Every call does nothing (or answers 0)
// while its channel is not active.
#pragma once

#include <cstdint>

#include "basketball/code/commentary/speechplayer.h"

// One channel's record: its voice, the bank the voice was opened for and its player.
struct SPEECH_CHANNEL {
    int32_t active;
    const AUDIO_STREAM_BANK* bank;
    SOUND_VOICE voice;
    SPEECH_PLAYER player;
};

// The common start: the bank of that name opened on the channel's voice (streamed) and the player
// initialised on it. 0 (inactive) when the bank is not loaded or the voice cannot open.
int32_t SpeechChannel_Start(SPEECH_CHANNEL* channel, NAME_HASH bank, SPEECH_VARIATION_CALLBACK variation,
                            SPEECH_CATEGORY_CALLBACK category, SPEECH_PREFIX_CALLBACK prefix,
                            SPEECH_VALIDATE_CALLBACK validate, SPEECH_END_CALLBACK_FN end, const VOLUME_GROUP* group);
void SpeechChannel_Stop(SPEECH_CHANNEL* channel);
const AUDIO_STREAM_BANK* SpeechChannel_FindBank(NAME_HASH name);

// ---- Presentation ----
void PresentationSpeech_Start(SPEECH_LOOKUP* aggregate, SPEECH_LOOKUP* players, SPEECH_LOOKUP* teams,
                              SPEECH_LOOKUP* optional);
void PresentationSpeech_Stop();
void PresentationSpeech_Update(float dt);
int32_t PresentationSpeech_IsActive();
int32_t PresentationSpeech_IsPlaying();
void PresentationSpeech_StopSpeech();
void PresentationSpeech_BeginBatch();
int32_t PresentationSpeech_EndBatch();
int32_t PresentationSpeech_AddCallback(SOUND_QUEUE_CALLBACK callback, void* user);
SPEECH_PLAYER* PresentationSpeech_GetPlayer();
SOUND_VOICE* PresentationSpeech_GetVoice();
int32_t PresentationSpeech_StartTalk();
int32_t PresentationSpeech_IsTalking();
int32_t PresentationSpeech_SayLine(int32_t id);
int32_t PresentationSpeech_SayLineVariation(int32_t id, int32_t variation);
void PresentationSpeech_SetSubject(int32_t subject);
int32_t PresentationSpeech_GetSubject();
int32_t PresentationSpeech_SayName(int32_t subject);

// ---- Play-by-play ----
void PlayByPlay_Start(SPEECH_LOOKUP* lines, SPEECH_LOOKUP* names, int32_t oneVoice);
void PlayByPlay_Stop();
void PlayByPlay_Update(float dt);
int32_t PlayByPlay_IsStarted();
int32_t PlayByPlay_IsPlaying();
void PlayByPlay_StopSpeech();
void PlayByPlay_BeginBatch();
int32_t PlayByPlay_EndBatch();
int32_t PlayByPlay_AddPause(float seconds);
VOICE_HANDLE* PlayByPlay_GetVoiceHandle();
SOUND_VOICE* PlayByPlay_GetVoice();
SPEECH_PLAYER* PlayByPlay_GetPlayer();
void PlayByPlay_SetVolume(float volume);
int32_t PlayByPlay_ReopenVoice();
int32_t PlayByPlay_GetNameMode();
int32_t PlayByPlay_StartTalk();
int32_t PlayByPlay_IsTalking();
void PlayByPlay_SetNameMode(int32_t mode);
void PlayByPlay_ResetNameMode();
int32_t PlayByPlay_LineCategory(int32_t id);
int32_t PlayByPlay_PickVariation(int32_t* id, int32_t category);
int32_t PlayByPlay_ValidateLine(SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation);
void PlayByPlay_SayLine(int32_t id, int32_t type);
void PlayByPlay_SayName(int32_t firstSpoken, int32_t subject, int32_t type);
void PlayByPlay_SayLastName(int32_t subject, int32_t type);
void PlayByPlay_SayFirstName(int32_t subject, int32_t type);
void PlayByPlay_SayFullName(int32_t subject, int32_t type);
void PlayByPlay_SaySubjectLine(int32_t id, int32_t subject);
void PlayByPlay_ApplyOutput(float scale, float effectLevel);
int32_t PlayByPlay_IsAllowed();

// ---- Arena announcer ----
void ArenaAnnouncer_Start(SPEECH_LOOKUP* lines);
void ArenaAnnouncer_Stop();
void ArenaAnnouncer_Update(float dt);
void ArenaAnnouncer_StopSpeech();
int32_t ArenaAnnouncer_IsActive();
int32_t ArenaAnnouncer_IsPlaying();
SOUND_VOICE* ArenaAnnouncer_GetVoice();
int32_t ArenaAnnouncer_PickVariation(int32_t* id, int32_t category);
void ArenaAnnouncer_SaySubjectLine(int32_t id, int32_t subject);

// ---- Director functions (the action table's bindings of the play-by-play) ----
void PlayByPlay_CmdSayLine(uint32_t id, uint32_t type);
void PlayByPlay_CmdSaySubjectLine(uint32_t id, uint32_t subject);
void ArenaAnnouncer_CmdSaySubjectLine(uint32_t id, uint32_t subject);
void PlayByPlay_CmdSayFullName(uint32_t subject, uint32_t type);
void PlayByPlay_CmdSayLastName(uint32_t subject, uint32_t type);
