// Presentation sound sequences on the announcers' voices, outside the ordinary commentary: an
// ambience loop, a countdown call of the shot clock or the game clock and a crowd line that ends on
// the "Crowd: Basketball" cue; and the special-event games' numbered announcer clips. Sequences
// start and stop by number at the director's command; the announcer channels reset, poll and stop
// them.
#pragma once

#include <cstdint>

enum : int32_t {
    PRES_SEQUENCES = 4,
    PRES_SEQ_LOOP = 0,
    PRES_SEQ_SHOT_CLOCK = 1,
    PRES_SEQ_GAME_CLOCK = 2,
    PRES_SEQ_CROWD = 3,
    EVENT_CLIP_TYPES = 11,  // numbered clips; types 11 to 14 are named dunk cues
    EVENT_CLIP_CUES = 4,
};

struct PRES_SEQUENCE {
    void (*start)();
    void (*stop)();
    int32_t (*isRunning)();
};

// Refused for numbers outside 0 to 3, in practice games and while a sequence is current.
void PresSeq_Start(int32_t n);
// n <= -2 offers the stop to all four first; n < 0 fades the arena announcer out.
void PresSeq_Stop(int32_t n);
void PresSeq_ResetAll();
void PresSeq_Poll();
void PresSeq_EndHooks();
// The current sequence's number, -1 none.
int32_t PresSeq_Current();

void PresSeqLoop_Reset();
void PresSeqLoop_Start();
void PresSeqLoop_Step(int32_t cancelled);
void PresSeqLoop_FadeOut();
void PresSeqLoop_OnFaded(void* user);
int32_t PresSeqLoop_IsRunning();
float PresSeqLoop_PlayedTime();

void PresSeqCount_Reset();
void PresSeqCount_StartShotClock();
void PresSeqCount_StartGameClock();
void PresSeqCount_Play(int32_t k);
void PresSeqCount_OnDone(int32_t cancelled, void* user);
int32_t PresSeqCount_Stop();
int32_t PresSeqCount_IsRunning();

void PresSeqCrowd_Reset();
void PresSeqCrowd_Start();
void PresSeqCrowd_Step();
void PresSeqCrowd_OnLineDone(int32_t cancelled, void* user);
void PresSeqCrowd_FadeOut();
void PresSeqCrowd_OnFaded(void* user);
int32_t PresSeqCrowd_IsRunning();

void EventClip_Reset();
void EventClip_Play(int32_t type);
void EventClip_Stop();
void EventClip_OnDone(int32_t cancelled, void* user);
int32_t EventClip_IsRunning();
void EventClip_EndHook();

// ---- Director commands ----
// 84: the stop with the word as a signed number; 309: the start; 310: a special-event clip.
void PresSeq_StopCommand(uint32_t word);
void PresSeq_StartCommand(uint32_t word);
void EventClip_PlayCommand(uint32_t word);
