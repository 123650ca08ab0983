/*
 * Moves announcer speech in and out of the replay buffer. When recording, the Record functions and
 * CommitNote build a small record and pass it to Write, which drops it unless the recording flag
 * is up. On playback, the handler in each stream's descriptor copies the record out and passes it
 * to the installed sink. Both directions share g_state, including a single note that serves as the
 * pending one and as the last one replayed. The streams must be registered, the owner set and
 * UpdateRecording called before a record is written.
 */
#include "basketball/code/commentary/commentaryreplay.h"

#include <cstring>

#include "basketball/code/gamestate.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"

namespace {

struct STATE {
    int32_t recording;
    void* owner;
    int32_t enabled;
    COMMENTARY_NOTE note;
    int32_t pending;
    const COMMENTARY_REPLAY_SINK* sink;
};
// Static storage starts at zero, so nothing is recorded or played until recording, enabled and
// sink are set.
STATE g_state;

// Lines and notes stay quiet under a reel, backwards, or with replay commentary off.
bool Quiet(float backwards) { return HighlightReel_IsActive() || backwards != 0.0f || !g_state.enabled; }

void PlayLine(REPLAY_BUFFER*, const void* a, const void*, float backwards)
{
    if (Quiet(backwards) || g_state.sink == nullptr || g_state.sink->play == nullptr) return;
    COMMENTARY_LINE_RECORD line;
    // Copied out bytewise, so the record in the buffer needs no particular alignment.
    std::memcpy(&line, a, sizeof line);
    g_state.sink->play(&line);
}

void PlayNote(REPLAY_BUFFER*, const void* a, const void*, float backwards)
{
    if (Quiet(backwards)) return;
    // Stored before the sink is called and even without one, so CommentaryReplay_GetNote already
    // returns the replayed note inside the callback.
    std::memcpy(&g_state.note, a, sizeof g_state.note);
    if (g_state.sink != nullptr && g_state.sink->note != nullptr) g_state.sink->note(g_state.note.value);
}

// Does not go through Quiet, so batches still open and close under a highlight reel while their
// lines stay silent.
void PlayChannel(const void* a, float backwards, bool begin)
{
    if (backwards != 0.0f || !g_state.enabled || g_state.sink == nullptr) return;
    uint32_t channel;
    std::memcpy(&channel, a, sizeof channel);
    // A sink without checkChannel gets no channel commands, since the recorded word cannot be
    // matched to a live player.
    if (g_state.sink->checkChannel == nullptr || !g_state.sink->checkChannel(channel)) return;
    void (*act)(uint32_t) = begin ? g_state.sink->begin : g_state.sink->end;
    if (act != nullptr) act(channel);
}

void PlayBegin(REPLAY_BUFFER*, const void* a, const void*, float backwards) { PlayChannel(a, backwards, true); }
void PlayEnd(REPLAY_BUFFER*, const void* a, const void*, float backwards) { PlayChannel(a, backwards, false); }

// A longer record passes; the handlers read just the leading bytes they know.
int32_t CheckSize(uint32_t expected, uint32_t size) { return size >= expected ? 1 : 0; }
int32_t CheckLine(const void*, uint32_t size) { return CheckSize(sizeof(COMMENTARY_LINE_RECORD), size); }
int32_t CheckNote(const void*, uint32_t size) { return CheckSize(sizeof(COMMENTARY_NOTE), size); }
int32_t CheckChannel(const void*, uint32_t size) { return CheckSize(4, size); }

REPLAY_STREAM g_streams[4] = {
    {COMMENTARY_STREAM_LINE, nullptr, nullptr, nullptr, nullptr, &PlayLine, &CheckLine},
    {COMMENTARY_STREAM_NOTE, nullptr, nullptr, nullptr, nullptr, &PlayNote, &CheckNote},
    {COMMENTARY_STREAM_BEGIN, nullptr, nullptr, nullptr, nullptr, &PlayBegin, &CheckChannel},
    {COMMENTARY_STREAM_END, nullptr, nullptr, nullptr, nullptr, &PlayEnd, &CheckChannel},
};

void Write(uint16_t id, const void* data, uint32_t length)
{
    if (!g_state.recording) return;
    if (REPLAY_STREAM* s = CommentaryReplay_GetStream(id)) Replay_WriteRecord(s, data, length);
}

// Phase 10 lies between the two ranges and is not recorded.
bool RecordingPhase(int32_t phase) { return (phase >= 7 && phase <= 9) || (phase >= 11 && phase <= 15); }

}  // namespace

void CommentaryReplay_RegisterStreams()
{
    for (REPLAY_STREAM& s : g_streams) ReplayStream_Register(&s, 0);
}

void CommentaryReplay_UnregisterStreams()
{
    for (REPLAY_STREAM& s : g_streams) ReplayStream_Unregister(&s);
    // Lowered so that later Record calls do not write to streams that are no longer registered.
    g_state.recording = 0;
}

void CommentaryReplay_UpdateRecording(int32_t request)
{
    // The flag is a snapshot: a later change of phase or owner has no effect until the next call.
    g_state.recording = request != 0 && RecordingPhase(Game_GetPhase()) && g_state.owner != nullptr ? 1 : 0;
}

int32_t CommentaryReplay_IsRecording() { return g_state.recording; }
void CommentaryReplay_SetOwner(void* owner) { g_state.owner = owner; }
void* CommentaryReplay_GetOwner() { return g_state.owner; }
void CommentaryReplay_SetEnabled(int32_t flag) { g_state.enabled = flag; }
int32_t CommentaryReplay_IsEnabled() { return g_state.enabled; }

void CommentaryReplay_RecordLine(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t flagged)
{
    const COMMENTARY_LINE_RECORD line{{a, b, c, d, e}, flagged};
    Write(COMMENTARY_STREAM_LINE, &line, sizeof line);
}

// Leaves the value field as it was; CommitNote fills it in.
void CommentaryReplay_SetPendingNote(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth)
{
    g_state.note.first = first;
    g_state.note.second = second;
    g_state.note.third = third;
    g_state.note.fourth = fourth;
    g_state.pending = 1;
}

void CommentaryReplay_ClearPendingNote() { g_state.pending = 0; }

int32_t CommentaryReplay_GetPendingNote(uint32_t* first, uint32_t* second, uint32_t* third, uint32_t* fourth)
{
    if (first != nullptr) *first = g_state.note.first;
    if (second != nullptr) *second = g_state.note.second;
    if (third != nullptr) *third = g_state.note.third;
    if (fourth != nullptr) *fourth = g_state.note.fourth;
    return g_state.pending;
}

// Writes a pending note once: a second call without a new SetPendingNote does nothing. The pending
// flag is dropped even when recording is off.
void CommentaryReplay_CommitNote(uint16_t value)
{
    if (!g_state.pending) return;
    g_state.note.value = value;
    g_state.pending = 0;
    Write(COMMENTARY_STREAM_NOTE, &g_state.note, sizeof g_state.note);
}

const COMMENTARY_NOTE* CommentaryReplay_GetNote() { return &g_state.note; }

void CommentaryReplay_RecordChannelStart(const void* channel)
{
    // Keeps the low 32 bits of the pointer as an identity to compare on playback, not as an
    // address to follow.
    const uint32_t word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(channel));
    Write(COMMENTARY_STREAM_BEGIN, &word, sizeof word);
}

void CommentaryReplay_RecordChannelEnd(const void* channel)
{
    const uint32_t word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(channel));
    Write(COMMENTARY_STREAM_END, &word, sizeof word);
}

REPLAY_STREAM* CommentaryReplay_GetStream(uint16_t id)
{
    for (REPLAY_STREAM& s : g_streams)
        if (s.id == id) return &s;
    return nullptr;
}

// Keeps the pointer, not a copy, so the sink must outlive its use here.
void CommentaryReplay_SetSink(const COMMENTARY_REPLAY_SINK* sink) { g_state.sink = sink; }
