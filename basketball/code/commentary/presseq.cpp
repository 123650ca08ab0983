/*
 * Runs up to one numbered sound sequence at a time, plus separately tracked event clips, on voices
 * borrowed from the speech channels. PresSeq_Start claims the current slot and calls the table's
 * start function. Completion and fade callbacks then move the sequence along, and PresSeq_Poll
 * frees the slot once isRunning returns 0. The loop and both countdowns sound on the arena
 * announcer's voice, the crowd line and clips on the play-by-play voice. The reset functions look
 * up the banks, so they must run before anything can play.
 */
#include "basketball/code/commentary/presseq.h"

#include <cmath>

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/gamestate.h"
#include "common/code/audio/speech/speechindex.h"
#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "common/code/shell/gamequeries.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kLoopBank = 0xEF18451Au;
constexpr uint32_t kCountBank = 0x5660BDD9u;
constexpr uint32_t kCrowdBank = 0x3B8FA821u;
constexpr uint32_t kClipBank = 0x489171F2u;
constexpr float kLoopLength = 5.0f;   // played time after which the loop fades out
constexpr float kCrowdLength = 6.0f;
constexpr float kFadeTime = 3.0f;
constexpr int32_t kCrowdLine = 44225, kCrowdCategory = 0, kCrowdVariation = 21;
constexpr const char16_t* kCrowdCue = u"Crowd: Basketball";

// A contiguous run of segments, one of which is picked at random. Type 5 is {4, 7}, so it plays
// one of segments 4 to 10; a count of 1 makes the choice fixed.
struct CLIP_ROW {
    int32_t first, count;
};
// The special-event clip types' segments of bank D.
constexpr CLIP_ROW kClips[EVENT_CLIP_TYPES] = {{1, 1}, {2, 1},  {3, 1},  {15, 1}, {0, 1}, {4, 7},
                                               {11, 3}, {14, 1}, {16, 10}, {26, 8}, {34, 8}};
constexpr const char16_t* kDunkCues[EVENT_CLIP_CUES] = {u"Dunk: Matrix-Freeze-Rotate", u"Dunk: Matrix-Takeoff",
                                                        u"Dunk: Replay-Slow-Takeoff", u"Dunk: Replay-Finish"};

// The running flag stays 1 through the fade and drops when the fade callback fires. The played
// field sums the durations of queued segments, so it counts a segment from the moment it is
// queued. The inFaded flag makes a nested fade callback return at once.
struct LOOP {
    int32_t running, fading;
    float played;
    const AUDIO_STREAM_BANK* bank;
    int32_t inFaded;
};
struct COUNT {
    int32_t running, stopping;
    const AUDIO_STREAM_BANK* bank;
};
struct CROWD {
    int32_t running, linePlaying, fading;
    float played;
    const AUDIO_STREAM_BANK* bank;
    SPEECH_LOOKUP* lookup;
    int32_t inFaded;
};
struct CLIPS {
    int32_t running, stopping;
    const AUDIO_STREAM_BANK* bank;
};

struct PRES_SEQ_STATE {
    const PRES_SEQUENCE* current;
    LOOP loop;
    COUNT count;
    CROWD crowd;
    CLIPS clips;
};

// Zero-initialised, so every bank pointer is null and nothing starts until the reset functions
// have filled them in.
PRES_SEQ_STATE g_seq;

// Drops the result of PresSeqCount_Stop so that it fits the table's void stop pointer.
void CountStop() { PresSeqCount_Stop(); }

// start, stop, is running
const PRES_SEQUENCE kSequences[PRES_SEQUENCES] = {
    {PresSeqLoop_Start, PresSeqLoop_FadeOut, PresSeqLoop_IsRunning},
    {PresSeqCount_StartShotClock, CountStop, PresSeqCount_IsRunning},
    {PresSeqCount_StartGameClock, CountStop, PresSeqCount_IsRunning},
    {PresSeqCrowd_Start, PresSeqCrowd_FadeOut, PresSeqCrowd_IsRunning},
};

const AUDIO_STREAM_BANK* QueryBank(uint32_t name)
{
    return static_cast<const AUDIO_STREAM_BANK*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
}

bool Practice() { return GameSettings_GetGameType() == 4; }

// Queues one bank segment on a voice with a completion callback; 1 when the voice took it.
int32_t QueueSegment(SOUND_VOICE* voice, const AUDIO_STREAM_BANK* bank, int32_t segment, SOUND_QUEUE_DONE done)
{
    if (voice == nullptr) return 0;
    const BANK_SEGMENT s = AudioStreamBank_GetSegment(bank, segment);
    SOUND_QUEUE queue;
    SoundQueue_Init(&queue);
    SoundQueue_AddBankSegment(&queue, &s, 0, s.duration);
    SoundQueue_SetDoneCallback(&queue, done, nullptr);
    // A busy voice is stopped before the new queue is handed over, so the segment replaces what
    // was playing.
    if (Voice_IsBusy(voice)) Voice_Stop(voice);
    const int32_t taken = Voice_QueueSegments(voice, &queue);
    SoundQueue_Destroy(&queue);
    return taken;
}

// Returns 0 for a zero or negative n, which also avoids a division by zero.
int32_t RandomBelow(int32_t n) { return n > 0 ? static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(n)) : 0; }

// Fades here end at volume 0 on a voice shared with ordinary speech. Full volume is restored after
// the stop, otherwise the next user of the voice would be silent.
void StopVoice(SOUND_VOICE* voice)
{
    if (voice == nullptr) return;
    Voice_CancelFade(voice);
    Voice_Stop(voice);
    Voice_SetVolume(voice, 1.0f);
}

// Chains the loop: each segment's completion comes back to the step function, which queues the
// next one.
void LoopDone(int32_t cancelled, void*) { PresSeqLoop_Step(cancelled); }
void AnnouncerFaded(void*) { ArenaAnnouncer_StopSpeech(); }

void CrowdStopNow()
{
    g_seq.crowd.running = g_seq.crowd.fading = 0;
    StopVoice(PlayByPlay_GetVoice());
}

// Rounds halves away from zero: 7.5 seconds gives 8 and 7.4 gives 7.
int32_t NearestWhole(float seconds) { return static_cast<int32_t>(std::round(seconds)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The sequence table

void PresSeq_Start(int32_t n)
{
    if (Practice() || g_seq.current != nullptr || n < 0 || n >= PRES_SEQUENCES) return;
    // The slot is taken before the start function runs. If that function finds nothing to play,
    // the slot stays taken until the next PresSeq_Poll sees it is not running.
    g_seq.current = &kSequences[n];
    g_seq.current->start();
}

void PresSeq_Stop(int32_t n)
{
    if (Practice()) return;
    // Only the current sequence reacts to these calls. Control then falls through to the announcer
    // fade below, since n is still negative.
    if (n <= -2)
        for (int32_t i = 0; i < PRES_SEQUENCES; ++i) PresSeq_Stop(i);
    if (n < 0) {
        SOUND_VOICE* voice = ArenaAnnouncer_GetVoice();
        // A fade already under way is left alone, so its own completion callback, such as the
        // loop's, is not replaced.
        if (voice != nullptr && !(voice->fadeLeft > 0.0f)) Voice_FadeTo(voice, AnnouncerFaded, 0.0f, kFadeTime, nullptr);
        return;
    }
    if (n >= PRES_SEQUENCES) return;
    // The slot is not cleared here. A loop or crowd line keeps running while it fades, so no other
    // sequence can start until the fade ends and a poll follows.
    if (g_seq.current == &kSequences[n] && g_seq.current->isRunning()) g_seq.current->stop();
}

// Forgets the state without stopping any voice, and leaves the event clips to EventClip_Reset.
void PresSeq_ResetAll()
{
    g_seq.current = nullptr;
    PresSeqLoop_Reset();
    PresSeqCount_Reset();
    PresSeqCrowd_Reset();
}

void PresSeq_Poll()
{
    if (g_seq.current != nullptr && !g_seq.current->isRunning()) g_seq.current = nullptr;
}

void PresSeq_EndHooks() {}

int32_t PresSeq_Current() { return g_seq.current != nullptr ? static_cast<int32_t>(g_seq.current - kSequences) : -1; }

// ---------------------------------------------------------------------------------------------
// The ambience loop

void PresSeqLoop_Reset() { g_seq.loop = LOOP{0, 0, 0.0f, QueryBank(kLoopBank), 0}; }

void PresSeqLoop_Start()
{
    LOOP& l = g_seq.loop;
    l.played = 0.0f;
    l.fading = 0;
    // A loop with nothing to play is over at once, so the next sequence may start.
    l.running = l.bank != nullptr && ArenaAnnouncer_GetVoice() != nullptr ? 1 : 0;
    if (!l.running) return;
    Voice_SetVolume(ArenaAnnouncer_GetVoice(), 1.0f);
    PresSeqLoop_Step(0);
}

// Runs once from the start and then after each finished segment. With 2 second segments, played
// reads 2, 4 and 6 as three are queued; the third completion finds 6 > 5, begins the fade and
// still queues a fourth so there is sound to fade.
void PresSeqLoop_Step(int32_t cancelled)
{
    LOOP& l = g_seq.loop;
    // A cancelled segment must not queue a successor, or stopping the voice would restart the
    // loop.
    if (cancelled || l.bank == nullptr || !l.running) return;
    if (l.played > kLoopLength) PresSeqLoop_FadeOut();
    const int32_t segment = RandomBelow(l.bank->segmentCount);
    if (!QueueSegment(ArenaAnnouncer_GetVoice(), l.bank, segment, LoopDone)) {
        // If the voice refuses the segment, no completion will follow, so the loop is ended here.
        l.running = l.fading = 0;
        return;
    }
    l.played += AudioStreamBank_GetSegment(l.bank, segment).duration;
}

void PresSeqLoop_FadeOut()
{
    LOOP& l = g_seq.loop;
    SOUND_VOICE* voice = ArenaAnnouncer_GetVoice();
    if (l.fading || voice == nullptr) return;
    l.fading = 1;
    Voice_FadeTo(voice, PresSeqLoop_OnFaded, 0.0f, kFadeTime, nullptr);
}

void PresSeqLoop_OnFaded(void*)
{
    LOOP& l = g_seq.loop;
    if (l.inFaded) return;
    l.inFaded = 1;
    // Cleared before the voice is stopped, so a completion arriving during the stop finds the loop
    // over and queues nothing.
    l.running = l.fading = 0;
    StopVoice(ArenaAnnouncer_GetVoice());
    l.inFaded = 0;
}

int32_t PresSeqLoop_IsRunning() { return g_seq.loop.running; }
float PresSeqLoop_PlayedTime() { return g_seq.loop.played; }

// ---------------------------------------------------------------------------------------------
// The clock countdown

void PresSeqCount_Reset() { g_seq.count = COUNT{0, 0, QueryBank(kCountBank)}; }

void PresSeqCount_StartShotClock()
{
    PresSeqCount_Play(NearestWhole(Game_GetShotClockValue()));
}

void PresSeqCount_StartGameClock() { PresSeqCount_Play(NearestWhole(Game_GetGameClock())); }

// Calls exist for 2 to 10, stored from segment 0: a clock at 7.6 rounds to 8 and plays segment 6.
// Any other number plays nothing and leaves the countdown not running.
void PresSeqCount_Play(int32_t k)
{
    COUNT& c = g_seq.count;
    c.stopping = 0;
    // A count with no call to play does not hold the sequences up until a stop.
    c.running = 0;
    if (c.bank == nullptr || k < 2 || k > 10) return;
    SOUND_VOICE* voice = ArenaAnnouncer_GetVoice();
    if (voice == nullptr) return;
    Voice_SetVolume(voice, 1.0f);
    c.running = QueueSegment(voice, c.bank, k - 2, PresSeqCount_OnDone);
}

void PresSeqCount_OnDone(int32_t cancelled, void*)
{
    // A cancelled call leaves the flags alone, so it cannot clear those of a count that replaced
    // it.
    if (cancelled) return;
    g_seq.count.running = g_seq.count.stopping = 0;
    if (SOUND_VOICE* voice = ArenaAnnouncer_GetVoice()) Voice_Stop(voice);
}

// Cuts the call off at once, unlike the loop and crowd line, which fade over kFadeTime.
int32_t PresSeqCount_Stop()
{
    COUNT& c = g_seq.count;
    if (c.stopping) return 0;
    c.running = c.stopping = 0;
    if (SOUND_VOICE* voice = ArenaAnnouncer_GetVoice()) Voice_Stop(voice);
    return 1;
}

int32_t PresSeqCount_IsRunning() { return g_seq.count.running; }

// ---------------------------------------------------------------------------------------------
// The crowd line

void PresSeqCrowd_Reset()
{
    g_seq.crowd = CROWD{0, 0, 0, 0.0f, QueryBank(kCrowdBank), Commentary_GetPlayByPlayIndex(), 0};
}

void PresSeqCrowd_Start()
{
    CROWD& c = g_seq.crowd;
    c.played = 0.0f;
    c.fading = 0;
    // Set before the step, which refuses to queue when the sequence is not running.
    c.running = 1;
    SOUND_VOICE* voice = PlayByPlay_GetVoice();
    if (c.bank != nullptr && voice != nullptr) {
        Voice_SetVolume(voice, 1.0f);
        PresSeqCrowd_Step();
    }
    if (!c.linePlaying) c.running = 0;  // no line to say: over at once
}

void PresSeqCrowd_Step()
{
    CROWD& c = g_seq.crowd;
    if (c.bank == nullptr || !c.running) return;
    if (c.played > kCrowdLength) PresSeqCrowd_FadeOut();
    SPEECH_LOCATION location{};
    SOUND_VOICE* voice = PlayByPlay_GetVoice();
    // The line is located through the play-by-play index; without an entry nothing is queued.
    if (c.lookup == nullptr || voice == nullptr || !c.lookup->Find(kCrowdLine, kCrowdCategory, kCrowdVariation, &location))
        return;
    SOUND_QUEUE queue;
    SoundQueue_Init(&queue);
    SpeechLocation_AppendLine(&location, &queue, kCrowdLine, kCrowdVariation, 0);
    SoundQueue_SetDoneCallback(&queue, PresSeqCrowd_OnLineDone, nullptr);
    if (Voice_IsBusy(voice)) Voice_Stop(voice);
    if (Voice_QueueSegments(voice, &queue)) {
        // Set only when the voice accepts the line; PresSeqCrowd_Start reads it to decide whether
        // the sequence lives on.
        c.linePlaying = 1;
        c.played += SpeechLocation_GetDuration(&location);
    }
    SoundQueue_Destroy(&queue);
}

void PresSeqCrowd_OnLineDone(int32_t cancelled, void*)
{
    CROWD& c = g_seq.crowd;
    if (cancelled) return;
    c.linePlaying = 0;
    // During a fade, PresSeqCrowd_OnFaded ends the sequence instead, so a faded line is not
    // followed by the cue.
    if (c.fading || PlayByPlay_IsPlaying()) return;
    Cue_PlayByName(kCrowdCue);
    CrowdStopNow();
}

void PresSeqCrowd_FadeOut()
{
    CROWD& c = g_seq.crowd;
    SOUND_VOICE* voice = PlayByPlay_GetVoice();
    if (c.fading || voice == nullptr) return;
    c.fading = 1;
    Voice_FadeTo(voice, PresSeqCrowd_OnFaded, 0.0f, kFadeTime, nullptr);
}

void PresSeqCrowd_OnFaded(void*)
{
    CROWD& c = g_seq.crowd;
    if (c.inFaded) return;
    c.inFaded = 1;
    CrowdStopNow();
    c.inFaded = 0;
}

int32_t PresSeqCrowd_IsRunning() { return g_seq.crowd.running; }

// ---------------------------------------------------------------------------------------------
// The special-event clips

void EventClip_Reset() { g_seq.clips = CLIPS{0, 0, QueryBank(kClipBank)}; }

// Types 11 to 14 go to the named cues and need no voice: 12 gives index 1, "Dunk: Matrix-Takeoff".
// Lower types need the voice and the bank.
void EventClip_Play(int32_t type)
{
    if (type >= EVENT_CLIP_TYPES && type < EVENT_CLIP_TYPES + EVENT_CLIP_CUES) {
        Cue_PlayByName(kDunkCues[type - EVENT_CLIP_TYPES]);
        return;
    }
    CLIPS& c = g_seq.clips;
    SOUND_VOICE* voice = PlayByPlay_GetVoice();
    // A clip that is still running is not interrupted; the new request is dropped.
    if (type < 0 || type >= EVENT_CLIP_TYPES || voice == nullptr || c.running || c.bank == nullptr) return;
    c.stopping = 0;
    const int32_t segment = kClips[type].first + RandomBelow(kClips[type].count);
    // This changes the shared play-by-play voice; PlayByPlay_SetNameMode later gives it a speech
    // group again.
    Voice_SetVolumeGroup(voice, EffectsGroup1());
    Voice_SetVolume(voice, 1.0f);
    Voice_SetOutput(voice, GameQuery_GetCommentaryOutput());
    c.running = QueueSegment(voice, c.bank, segment, EventClip_OnDone);
}

void EventClip_OnDone(int32_t cancelled, void*)
{
    if (cancelled) return;
    g_seq.clips.running = g_seq.clips.stopping = 0;
    if (SOUND_VOICE* voice = PlayByPlay_GetVoice()) Voice_Stop(voice);
}

void EventClip_Stop()
{
    CLIPS& c = g_seq.clips;
    if (c.stopping) return;
    c.running = c.stopping = 0;
    if (SOUND_VOICE* voice = PlayByPlay_GetVoice()) Voice_Stop(voice);
}

int32_t EventClip_IsRunning() { return g_seq.clips.running; }
void EventClip_EndHook() {}

// ---------------------------------------------------------------------------------------------
// Director commands

void PresSeq_StopCommand(uint32_t word) { PresSeq_Stop(static_cast<int16_t>(static_cast<uint16_t>(word))); }
// Only the low 16 bits count, read as signed. 0xFFFF becomes -1, which the start refuses but the
// stop command takes as the announcer fade.
void PresSeq_StartCommand(uint32_t word) { PresSeq_Start(static_cast<int16_t>(static_cast<uint16_t>(word))); }
void EventClip_PlayCommand(uint32_t word) { EventClip_Play(static_cast<int16_t>(static_cast<uint16_t>(word))); }
