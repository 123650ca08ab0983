// The commentary's replay streams: what the announcers say during play is written into the
// replay buffer as four event streams ("SL" spoken lines, "SN" line notes, "SB" and "SE" the
// start and end of a batch on a speech player), so that an action replay plays the same words at
// the same moments. Records are written only while the recording flag is up, and the playback
// handlers act only while the replay commentary flag is set and never when played backwards.
#pragma once

#include <cstdint>

struct REPLAY_STREAM;

enum : uint16_t {
    COMMENTARY_STREAM_LINE = 0x4C53,   // "SL"
    COMMENTARY_STREAM_NOTE = 0x4E53,   // "SN"
    COMMENTARY_STREAM_BEGIN = 0x4253,  // "SB"
    COMMENTARY_STREAM_END = 0x4553,    // "SE"
};
enum : int32_t { COMMENTARY_NOTE_EVENT = 118 };

struct COMMENTARY_LINE_RECORD {
    uint32_t words[5];  // speech player, lookup, line id, variation, category
    uint32_t flagged;   // 1: the variant-aware play
};
static_assert(sizeof(COMMENTARY_LINE_RECORD) == 24);

struct COMMENTARY_NOTE {
    uint32_t first;   // name line id
    uint32_t second;  // exact flag
    uint32_t third;   // the named player's entry
    uint16_t value;   // the name placement code
    uint16_t pad;
    uint32_t fourth;  // the names lookup
};
static_assert(sizeof(COMMENTARY_NOTE) == 20);

void CommentaryReplay_RegisterStreams();
void CommentaryReplay_UnregisterStreams();
// Recording is on only for a non-zero request in game phases 7 to 9 and 11 to 15, with an owner.
void CommentaryReplay_UpdateRecording(int32_t request);
int32_t CommentaryReplay_IsRecording();
void CommentaryReplay_SetOwner(void* owner);
void* CommentaryReplay_GetOwner();
void CommentaryReplay_SetEnabled(int32_t flag);
int32_t CommentaryReplay_IsEnabled();

void CommentaryReplay_RecordLine(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t flagged);
void CommentaryReplay_SetPendingNote(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth);
void CommentaryReplay_ClearPendingNote();
// 0 when no note is pending (the outputs are still written).
int32_t CommentaryReplay_GetPendingNote(uint32_t* first, uint32_t* second, uint32_t* third, uint32_t* fourth);
void CommentaryReplay_CommitNote(uint16_t value);
const COMMENTARY_NOTE* CommentaryReplay_GetNote();
void CommentaryReplay_RecordChannelStart(const void* channel);
void CommentaryReplay_RecordChannelEnd(const void* channel);

// The four stream descriptors (tests play records through them).
REPLAY_STREAM* CommentaryReplay_GetStream(uint16_t id);

// Who plays a replayed line, note or channel command: set by the commentary presentation.
// `play` speaks a line record; `checkChannel` answers whether a recorded channel reference is
// a speech player the program owns now (a stored replay carries stale references); `begin` and
// `end` open and close a batch on it; `note` posts the note's director event.
struct COMMENTARY_REPLAY_SINK {
    void (*play)(const COMMENTARY_LINE_RECORD* line);
    int32_t (*checkChannel)(uint32_t channel);
    void (*begin)(uint32_t channel);
    void (*end)(uint32_t channel);
    void (*note)(int32_t value);
};
void CommentaryReplay_SetSink(const COMMENTARY_REPLAY_SINK* sink);
