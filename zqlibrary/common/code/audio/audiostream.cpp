// Audio streams: objects, segment queue and the per-frame pipeline.
#include "audio/audiostream.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "file/file.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "gfx/debugtext.h"
#include "gfx/prim.h"
#include "gfx/view.h"

namespace {

// A segment whose reads fail this often in a row (a file cut short, a range past its end) is
// cut at what was read, so it plays out instead of being read again for ever.
constexpr uint32_t kReadRetries = 3;

// One coded format: the samples a frame decodes to and the coded bytes it takes. Samples are
// 16-bit, so a frame gives samples * 2 PCM bytes.
struct CODEC_KIND {
    uint32_t samples;
    uint32_t frameBytes;
};
// Indexed by format - 9, so the order must follow formats 9 to 16. Format 9 turns 38 coded bytes
// into 160 samples, or 320 PCM bytes.
constexpr CODEC_KIND kKinds[8] = {{160, 38}, {160, 10}, {160, 28}, {160, 62}, {320, 70}, {320, 20}, {320, 42}, {320, 106}};
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == 8);

// Module-wide state. The list holds the streams between Start and Release; starts counts nested
// Init calls.
struct STREAM_MODULE {
    int32_t starts;
    AUDIO_STREAM* first;  // started streams
    ZQHEAPINTERFACE* heap;
    ZQASYNCTHREAD* worker;
    int32_t statusEnabled, statusDetail;
};

STREAM_MODULE g_streams;

bool IsCoded(int32_t f) { return f >= 9 && f <= 16; }
// Valid for formats 9 to 16 alone, so callers test IsCoded first; another format would index
// outside the table.
const CODEC_KIND& Kind(int32_t f) { return kKinds[f - 9]; }

bool Quitting() { return Lib_GetBootData()->quitFlag.load() != 0; }

// Bytes of whole frames (whole blocks for the stored formats).
// Block align of the stored formats 0 to 8.
uint32_t BlockAlign(int32_t f) {
    // Any format outside 0 to 8 gets 1, so callers can take a remainder by the result without a
    // zero test.
    static constexpr uint32_t kAlign[9] = {1, 2, 36, 2, 4, 68, 6, 12, 196};
    return f >= 0 && f < 9 ? kAlign[f] : 1;
}

// Rounds PCM bytes down to whole frames. For a coded format the trip to coded bytes and back drops
// the part frame: format 9 with 1000 bytes gives 3 frames, 114 coded bytes, then 960. Stored
// format 6 turns 100 into 96.
uint32_t WholeFrames(int32_t f, uint32_t pcm) {
    if (IsCoded(f)) return AudioStream_CodedToPcm(f, AudioStream_PcmToCoded(f, pcm));
    return pcm - pcm % BlockAlign(f);
}

// The PCM bytes of one frame of one channel.
uint32_t FramePcm(int32_t f) { return IsCoded(f) ? Kind(f).samples * 2 : BlockAlign(f); }

// Rounds coded bytes down to a multiple of four frames and leaves stored formats alone. Format 9
// has groups of 4 * 38 = 152 bytes, so 1000 becomes 912, and anything below 152 becomes 0.
uint32_t CutToFrameGroups(int32_t f, uint32_t coded) {
    if (!IsCoded(f)) return coded;
    uint32_t group = 4 * Kind(f).frameBytes;
    return coded - coded % group;
}

// ---------------------------------------------------------------------------------------------
// Segment lists

void SegInit(AUDIO_SEGMENT* s) { s->next = s->previous = s; }
// Leaves the segment linked to itself, so unlinking it a second time changes nothing.
void SegUnlink(AUDIO_SEGMENT* s) {
    s->previous->next = s->next;
    s->next->previous = s->previous;
    s->next = s->previous = s;
}
// Inserts before the list head, which is the tail of the circular list, so queue order is play
// order. The segment must be unlinked first, or its old neighbours would still point at it.
void SegAppend(AUDIO_SEGMENT* list, AUDIO_SEGMENT* s) {
    s->previous = list->previous;
    s->next = list;
    list->previous->next = s;
    list->previous = s;
}
bool SegEmpty(const AUDIO_SEGMENT* list) { return list->next == list; }

// Puts every segment of the pool on the free list, whatever it was doing. Pieces and chunks hold
// pointers into this pool, so Stop clears the read block and the channels before it calls this.
// The id counter is left alone.
void ResetSegments(AUDIO_STREAM* st) {
    SegInit(&st->activeList);
    SegInit(&st->freeList);
    for (AUDIO_SEGMENT& s : st->segments) {
        s = AUDIO_SEGMENT{};
        s.next = s.previous = &s;
        s.stream = st;
        SegAppend(&st->freeList, &s);
    }
}

// Returns a segment to the tail of the free list, so the one freed last is reused last. Its id can
// no longer be found, since FindSegment walks the active list.
void FreeSegment(AUDIO_STREAM* st, AUDIO_SEGMENT* s) {
    SegUnlink(s);
    s->kind = -1;
    SegAppend(&st->freeList, s);
}

AUDIO_SEGMENT* FindSegment(AUDIO_STREAM* st, int64_t id) {
    for (AUDIO_SEGMENT* s = st->activeList.next; s != &st->activeList; s = s->next)
        if (s->id == id) return s;
    return nullptr;
}

// Counts n PCM bytes as heard or skipped. The count runs over all channels together, as pcmLength
// does, so the segment is freed when the last channel's last bytes are reported.
void SegmentPlayed(AUDIO_STREAM* st, AUDIO_SEGMENT* s, uint32_t n) {
    if (s == nullptr || s->next == s) return;  // already gone
    s->played += n;
    if (s->played >= s->pcmLength) FreeSegment(st, s);
}

// The block size of a segment's current group: the last, shorter group is split evenly among
// the channels. (Memory segments too: given wholly to channel 0 it left the other channels
// without data, out of step or, when it was all there was, never started.)
void AdjustBlock(AUDIO_STREAM* st, AUDIO_SEGMENT* s) {
    // Example with 2 channels, blocks of 1000 and a length of 5000: the group is 2000 and the tail
    // 1000. Once 4000 bytes are read the block size becomes 500, and each channel gets half of the
    // tail.
    s->blockSize = st->blockSize;
    if ((s->kind != SEGMENT_FILE && s->kind != SEGMENT_MEMORY) || st->channelCount <= 1 || st->blockSize == STREAM_UNSET)
        return;
    // Computed in 64 bits because a large block size times the channel count could overflow 32.
    uint64_t group = static_cast<uint64_t>(st->blockSize) * st->channelCount;
    if (group == 0) return;  // not configured yet; Start refuses a block size of 0
    uint32_t tail = static_cast<uint32_t>(s->length % group);
    if (tail != 0 && s->bytesRead >= s->length - tail) s->blockSize = tail / st->channelCount;
}

// Advancing the block walk by n bytes.
void Walk(AUDIO_STREAM* st, AUDIO_SEGMENT* s, uint32_t n) {
    // Moves channel and offset as if the n bytes had been dealt out in blocks. With 2 channels,
    // blocks of 100, channel 0 and offset 60, a step of 70 gives offset 130, hence channel 1 and
    // offset 30. The fallbacks to 1 keep the divisions away from zero.
    uint32_t count = st->channelCount >= 1 && st->channelCount <= STREAM_MAX_CHANNELS ? st->channelCount : 1;
    uint64_t offset = static_cast<uint64_t>(s->offset) + n;
    uint32_t block = s->blockSize == 0 ? 1 : s->blockSize;
    s->channel = static_cast<uint32_t>((s->channel + offset / block) % count);
    s->offset = static_cast<uint32_t>(offset % block);
}

// ---------------------------------------------------------------------------------------------
// Read block and channels

void ResetReadBlock(AUDIO_STREAM* st) {
    // Empties the ring's bookkeeping but leaves the atomic state, the ring memory and the open
    // file as they are. A caller that may have a read under way must settle the state itself.
    STREAM_READ_BLOCK& r = st->read;
    r.readPosition = 0;
    r.fill = 0;
    r.totalRead = 0;
    r.inFlightCount = 0;
    r.writeOffset = r.writeLength = 0;
    r.completedFirst = r.completedCount = 0;
    r.urgency = FLT_MAX;
}

// The bytes of the output block that belong to one channel, cut to whole frames. With format 1,
// 48000 bytes and 2 channels, each has 24000. An unset channel count is treated as 1.
uint32_t ChannelShare(const AUDIO_STREAM* st) {
    uint32_t count = st->channelCount >= 1 && st->channelCount <= STREAM_MAX_CHANNELS ? st->channelCount : 1;
    return WholeFrames(st->format, st->outputSize / count);
}

// Lays the channels out one after another in the output block and empties them. The state is
// overwritten without a wait, so no write may still be running. Records beyond the channel count
// get size 0, which AdvanceChannel takes as nothing to do.
void ResetChannels(AUDIO_STREAM* st) {
    uint32_t share = ChannelShare(st);
    for (uint32_t i = 0; i < STREAM_MAX_CHANNELS; ++i) {
        STREAM_CHANNEL& c = st->channels[i];
        c.state = WRITE_IDLE;
        c.buffer = i < st->channelCount && st->outputBlock != nullptr ? st->outputBlock + i * share : nullptr;
        c.size = i < st->channelCount ? share : 0;
        c.position = 0;
        c.queued = 0;
        c.hasPending = 0;
        c.chunkFirst = c.chunkCount = 0;
        c.urgency = FLT_MAX;
        c.stream = st;
    }
}

// The completed pieces form a circular queue in the same order as the bytes in the ring, so this
// piece starts at readPosition. The pointer holds until the piece is dropped or the block is
// reset.
STREAM_PIECE* OldestCompleted(AUDIO_STREAM* st) {
    STREAM_READ_BLOCK& r = st->read;
    return r.completedCount ? &r.completed[r.completedFirst] : nullptr;
}

// Needs a piece in the queue: the count is unsigned and would wrap below zero.
void DropOldestCompleted(AUDIO_STREAM* st) {
    STREAM_READ_BLOCK& r = st->read;
    r.completedFirst = (r.completedFirst + 1) % STREAM_PIECES;
    r.completedCount--;
}

// A pause marker anywhere before the given segment in the queue: its data waits there.
bool PauseBefore(AUDIO_STREAM* st, AUDIO_SEGMENT* s) {
    // The walk stops at the segment itself, so a marker queued behind it has no effect on it.
    if (s == nullptr || s->next == s) return false;
    for (AUDIO_SEGMENT* p = st->activeList.next; p != s && p != &st->activeList; p = p->next)
        if (p->kind == SEGMENT_PAUSE) return true;
    return false;
}

// A pause marker anywhere after the given segment in the queue.
bool PauseAfter(AUDIO_STREAM* st, AUDIO_SEGMENT* s) {
    if (s == nullptr || s->next == s) return false;
    for (AUDIO_SEGMENT* p = s->next; p != &st->activeList; p = p->next)
        if (p->kind == SEGMENT_PAUSE) return true;
    return false;
}

// Blocks until the state leaves both values, or until the program quits, in which case the state
// may still be one of them. AudioStream_Update is registered as a frame callback, so Stop and
// Reset set busy around their waits to make Update pass over the stream.
void WaitFrames(const std::atomic<int32_t>* state, int32_t a, int32_t b) {
    while ((state->load() == a || state->load() == b) && !Quitting()) Lib_RunFrameCallbacks();
}

// ---------------------------------------------------------------------------------------------
// Decoders of the coded formats: one speech decoder per channel at the start of the decoder
// memory, each with its working area at the next aligned address.

void ReleaseDecoders(AUDIO_STREAM* st) {
    // Destroys the decoders but does not free their memory, which was given to SetFormat. It walks
    // channelCount entries, so the count must still be the one they were set up with.
    if (st->decoders == nullptr) return;
    for (uint32_t i = 0; i < st->channelCount && i < STREAM_MAX_CHANNELS; ++i)
        if (st->decoders[i].state != nullptr) SpeechDecoder_Destroy(&st->decoders[i]);
    st->decoders = nullptr;
}

// Starts fresh decoders for every channel. The pointer in the stream is set after the last one
// succeeds, so other code finds either null or a full set.
bool SetUpDecoders(AUDIO_STREAM* st) {
    ReleaseDecoders(st);
    if (st->decoderMemory == nullptr) return false;
    uint32_t working = 0, alignment = 0;
    if (!SpeechDecoder_GetMemorySize(static_cast<uint32_t>(st->format - 9), &working, &alignment)) return false;
    SPEECH_DECODER* states = reinterpret_cast<SPEECH_DECODER*>(st->decoderMemory);
    // Rounds the array of decoder records up to the alignment. If the records took 40 bytes and
    // the alignment were 16, the first working area would begin at 48.
    // AudioStream_DecoderMemorySize computes the same layout, and the two must stay in step.
    uint32_t head = (st->channelCount * sizeof(SPEECH_DECODER) + alignment - 1) / alignment * alignment;
    for (uint32_t i = 0; i < st->channelCount; ++i)
        if (!SpeechDecoder_Init(&states[i], static_cast<uint32_t>(st->format - 9), st->decoderMemory + head + i * working))
            return false;
    st->decoders = states;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pipeline steps

void CollectReads(AUDIO_STREAM* st) {
    // Takes in a read that has ended. Segment progress changes here and not in the completion
    // routine, so ReadCompletion has to touch nothing but the atomic state.
    STREAM_READ_BLOCK& r = st->read;
    int32_t state = r.state.load();
    if (state == READ_DONE) {
        r.state = READ_IDLE;
        for (uint32_t k = 0; k < r.inFlightCount; ++k) {
            STREAM_PIECE p = r.inFlight[k];
            p.segment->bytesRead += p.bytes;
            // A success clears the count, so failures must come in a row to cut the segment.
            p.segment->readFailures = 0;
            // The bytes were laid out with the old block size, so the walk moves first and the
            // size for the next bytes is worked out after it.
            Walk(st, p.segment, p.bytes);
            AdjustBlock(st, p.segment);
            r.fill += p.bytes;
            r.totalRead += p.bytes;
            // A piece that continues the newest one, with the same segment and channel, is joined
            // to it. This keeps the queue short; PlanRead has already made sure that a new entry
            // fits.
            STREAM_PIECE* newest =
                r.completedCount ? &r.completed[(r.completedFirst + r.completedCount - 1) % STREAM_PIECES] : nullptr;
            if (newest != nullptr && newest->segment == p.segment && newest->channel == p.channel) {
                newest->bytes += p.bytes;
            } else {
                r.completed[(r.completedFirst + r.completedCount) % STREAM_PIECES] = p;
                r.completedCount++;
            }
        }
        r.inFlightCount = 0;
    } else if (state == READ_FAILED) {
        r.state = READ_IDLE;
        // No progress was recorded for a failed read, so the next plan covers the same bytes
        // again. All pieces of a read come from one segment, so the first names the segment to
        // blame.
        if (r.inFlightCount > 0) {
            AUDIO_SEGMENT* s = r.inFlight[0].segment;
            if (++s->readFailures >= kReadRetries) {
                // Give up on the rest: the segment ends at what was read.
                s->length = s->bytesRead;
                // The PCM length must follow the cut, because that is what played is measured
                // against.
                s->pcmLength = AudioStream_CodedToPcm(st->format, s->length);
                // If everything read has already been played, no later call to SegmentPlayed would
                // come to free the segment, so it is done here.
                if (s->played >= s->pcmLength && s->submitted >= s->pcmLength) FreeSegment(st, s);
            }
        }
        r.inFlightCount = 0;
    }
}

// Releases coded bytes at the front of the ring once a channel has them. The amount must not
// exceed the oldest piece; FillChannel keeps to that by taking each chunk from a single piece.
void ConsumeRing(AUDIO_STREAM* st, uint32_t coded) {
    STREAM_READ_BLOCK& r = st->read;
    r.readPosition = (r.readPosition + coded) % r.size;
    r.fill -= coded;
    STREAM_PIECE* p = OldestCompleted(st);
    if (p == nullptr) return;
    if (p->bytes <= coded)
        DropOldestCompleted(st);
    else
        p->bytes -= coded;
}

// After an underrun the channels restart in step: at the furthest point any channel has taken
// of the segment next in line. Channels behind it drop their data up to there (counted as
// played). Dropping only channel 1 and up until channel 0 wrote lost step whenever channel 0
// was part-way through a block, and the drift grew with each underrun until channel 0's buffer
// was full while the next data was its own.
bool Resyncing(const AUDIO_STREAM* st, const AUDIO_SEGMENT* s, uint32_t i) {
    // The segment is checked by id as well as by position, so the restart point has no effect on
    // data of the segments that follow.
    return st->resync && s != nullptr && s->id == st->resyncSegment && s->channelTaken[i] < st->resyncPoint;
}

// Picks the segment to restart in and the furthest coded position reached there. If the channels
// have taken 4000 and 3000 bytes, the point is 4000 and channel 1 drops its next 1000 bytes.
void SetRestartPoint(AUDIO_STREAM* st) {
    st->resync = 0;
    STREAM_PIECE* piece = OldestCompleted(st);
    AUDIO_SEGMENT* s = piece != nullptr ? piece->segment : nullptr;
    // With no completed piece waiting, the first segment with unread bytes is next in line. The
    // search ends at a pause marker, since nothing behind it may play yet.
    for (AUDIO_SEGMENT* p = st->activeList.next; s == nullptr && p != &st->activeList; p = p->next) {
        if (p->kind == SEGMENT_PAUSE) break;
        if (p->bytesRead < p->length) s = p;
    }
    if (s == nullptr) return;
    uint32_t point = 0;
    for (uint32_t i = 0; i < st->channelCount; ++i) point = std::max(point, s->channelTaken[i]);
    st->resync = 1;
    st->resyncSegment = s->id;
    st->resyncPoint = point;
}

// Takes in channel writes that have ended: the ring gives up the bytes, the segment counts them as
// submitted, and the channel counts them as queued for playing.
void FinishWrites(AUDIO_STREAM* st) {
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        STREAM_CHANNEL& c = st->channels[i];
        int32_t state = c.state.load();
        if (state == WRITE_DONE) {
            c.state = WRITE_IDLE;
            STREAM_CHUNK chunk = c.pending;
            c.hasPending = 0;
            // Must be tested before channelTaken grows below. Afterwards the chunk that reaches
            // the restart point exactly would seem to be in step and would be played instead of
            // dropped.
            bool behind = Resyncing(st, chunk.segment, i);
            ConsumeRing(st, chunk.codedBytes);
            chunk.segment->channelTaken[i] += chunk.codedBytes;
            chunk.segment->submitted += chunk.pcmBytes;
            // Dropped data does not enter the queued count, so the next write goes to the same
            // place in the channel buffer and covers it.
            if (behind) {
                SegmentPlayed(st, chunk.segment, chunk.pcmBytes);
                continue;
            }
            c.queued += chunk.pcmBytes;
            // Chunks of one segment are merged, so the chunk queue grows with the number of
            // segments waiting in the buffer and not with the number of writes. ScheduleFills
            // wants a free entry before it allows a write.
            STREAM_CHUNK* last = c.chunkCount ? &c.chunks[(c.chunkFirst + c.chunkCount - 1) % STREAM_CHUNKS] : nullptr;
            if (last != nullptr && last->segment == chunk.segment) {
                last->pcmBytes += chunk.pcmBytes;
                last->codedBytes += chunk.codedBytes;
            } else {
                c.chunks[(c.chunkFirst + c.chunkCount) % STREAM_CHUNKS] = chunk;
                c.chunkCount++;
            }
        } else if (state == WRITE_FAILED) {
            // A write that failed for any reason other than bad data leaves the ring untouched, so
            // the same bytes are offered again.
            c.state = WRITE_IDLE;
            if (c.badData.exchange(0) && c.hasPending) {
                // Frames that do not decode would fail the same way every time: they are
                // skipped as if played, so the stream goes on with what follows.
                ConsumeRing(st, c.pending.codedBytes);
                c.pending.segment->channelTaken[i] += c.pending.codedBytes;
                c.pending.segment->submitted += c.pending.pcmBytes;
                SegmentPlayed(st, c.pending.segment, c.pending.pcmBytes);
            }
            c.hasPending = 0;
        }
    }
}

// More data to come: a segment ahead of the first pause marker with unread bytes, or completed
// pieces with no pause marker after the oldest one's segment.
bool MoreExpected(AUDIO_STREAM* st) {
    // Used to decide whether waiting for the buffering time makes sense: when nothing more will
    // come, a short remainder must be allowed to play.
    for (AUDIO_SEGMENT* s = st->activeList.next; s != &st->activeList; s = s->next) {
        if (s->kind == SEGMENT_PAUSE) break;
        if (s->bytesRead < s->length) return true;
    }
    STREAM_PIECE* p = OldestCompleted(st);
    return p != nullptr && !PauseAfter(st, p->segment) && !PauseBefore(st, p->segment);
}

// The channel the next data is for can take no more: waiting for the buffering time would wait
// for ever.
bool Blocked(AUDIO_STREAM* st) {
    // The next data in the ring belongs to one channel, and the others cannot be served until it
    // is taken. If that channel is full, the whole stream is stuck until something plays.
    STREAM_PIECE* piece = OldestCompleted(st);
    if (piece == nullptr || piece->channel >= st->channelCount) return false;
    const STREAM_CHANNEL& c = st->channels[piece->channel];
    if (c.state.load() != WRITE_IDLE) return false;
    if (c.chunkCount >= STREAM_CHUNKS) return true;
    // The same sum as in FillChannel, signed because guard and queue together can exceed the size.
    // The spare byte keeps a full buffer from looking like an empty one, where the write point
    // equals the play position.
    int64_t room = static_cast<int64_t>(c.size) - st->guard - c.queued - 1;
    return room < static_cast<int64_t>(FramePcm(st->format));
}

// Nothing more can reach any channel: every segment is read, the ring is empty and no write is
// in progress.
bool NothingToCome(AUDIO_STREAM* st) {
    // MoreExpected stops at a pause marker, so data held behind one counts as not coming.
    if (MoreExpected(st) || OldestCompleted(st) != nullptr || st->read.state.load() != READ_IDLE) return false;
    for (uint32_t i = 0; i < st->channelCount; ++i)
        if (st->channels[i].state.load() != WRITE_IDLE) return false;
    return true;
}

// Decides whether a starved stream may start. While more data is expected and can be taken, each
// channel that holds data needs the buffering time; otherwise what is there is enough. In format 1
// at 48000 Hz, 48000 queued bytes count as 0.5 seconds.
bool Buffered(AUDIO_STREAM* st) {
    bool blocked = Blocked(st);
    bool more = MoreExpected(st) && !blocked;
    bool any = false, empty = false;
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        const STREAM_CHANNEL& c = st->channels[i];
        if (c.queued == 0) {
            empty = true;
            continue;
        }
        any = true;
        if (more && AudioStream_Duration(st->format, c.queued, st->sampleRate) < st->bufferingTime) return false;
    }
    // A channel left with nothing (its frames did not decode) while nothing more can come to
    // it: the stream goes on, so it runs out and moves past that data, instead of waiting for
    // ever.
    return !empty || (any && (blocked || NothingToCome(st)));
}

// Runs in each update and brings the sound into line with the flags: a starved stream stays held
// until it is buffered, a paused one stays held in any case, and the others get their pitch.
void StartBuffered(AUDIO_STREAM* st) {
    if (st->starved && !Buffered(st)) return;
    // Start, Underrun and Update mark a held sound with a pitch of -1. It is read before the pitch
    // is set below, since this is how a real start is told from an update of a stream already
    // running.
    bool held = Snd_GetPitch(st->sound) == -1.0f;
    // Restarts the clock of LappedSinceLastLook, so that time spent waiting for data is not taken
    // for time played.
    if (st->starved) st->lastLook = Snd_Now();
    st->starved = 0;
    if (st->paused) return;
    if (!Snd_IsPlaying(st->sound)) Snd_Play(st->sound);
    Snd_SetPitch(st->sound, st->pitch);
    if (held && st->callback != nullptr) {
        // The first start since AudioStream_Start is reported as started, and each later one,
        // after a pause or an underrun, as resumed.
        int32_t code = st->startedOnce ? STREAM_EVENT_RESUMED : STREAM_EVENT_STARTED;
        st->startedOnce = 1;
        st->callback(st, code, st->user);
    }
}

// Moves the play position on by d bytes and hands them to the segments they came from. With chunks
// of 300 and 500 bytes and d = 400, the first chunk is finished and the second keeps 400. A
// channel of size 0 is left before the modulo.
void AdvanceChannel(AUDIO_STREAM* st, STREAM_CHANNEL& c, uint32_t d) {
    if (c.size == 0) return;
    c.position = (c.position + d) % c.size;
    c.queued -= d < c.queued ? d : c.queued;
    while (c.chunkCount > 0 && d > 0) {
        STREAM_CHUNK& chunk = c.chunks[c.chunkFirst];
        if (chunk.pcmBytes <= d) {
            d -= chunk.pcmBytes;
            AUDIO_SEGMENT* s = chunk.segment;
            uint32_t n = chunk.pcmBytes;
            c.chunkFirst = (c.chunkFirst + 1) % STREAM_CHUNKS;
            c.chunkCount--;
            SegmentPlayed(st, s, n);
        } else {
            chunk.pcmBytes -= d;
            SegmentPlayed(st, chunk.segment, d);
            d = 0;
        }
    }
}

// Stops a stream that has run out, then empties its channels so that filling starts afresh. If the
// stream is already starved it does nothing, so the event is sent once per underrun.
void Underrun(AUDIO_STREAM* st) {
    if (st->starved) return;
    st->starved = 1;
    Snd_SetPitch(st->sound, -1.0f);
    if (Snd_IsPlaying(st->sound)) Snd_Stop(st->sound);
    if (st->callback != nullptr) st->callback(st, STREAM_EVENT_UNDERRUN, st->user);
    // Counted as an underrun in the statistics when a segment ahead of the first pause marker
    // still has unread bytes. Running dry at the end of the queue or at a marker raises the event
    // without the count.
    for (AUDIO_SEGMENT* s = st->activeList.next; s != &st->activeList; s = s->next) {
        if (s->kind == SEGMENT_PAUSE) break;
        if (s->bytesRead < s->length) {
            st->underruns++;
            break;
        }
    }
    // Writes still running are ended and their results dropped. FinishWrites has not taken these
    // bytes from the ring, so they are written again after the restart.
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        STREAM_CHANNEL& c = st->channels[i];
        if (IsCoded(st->format) && st->decoders != nullptr && c.state.load() == WRITE_BUSY)
            SpeechStream_Stop(&st->decoders[i]);
        WaitFrames(&c.state, WRITE_BUSY, WRITE_CANCEL);
        int32_t state = c.state.load();
        if (state == WRITE_BUSY || state == WRITE_DONE || state == WRITE_FAILED) {
            c.state = WRITE_IDLE;
            c.hasPending = 0;
        }
    }
    // What the channels still hold is counted as played, so that its segments can finish. This has
    // to come before the queues are cleared below, since the chunks tell which segment each byte
    // belongs to.
    for (uint32_t i = 0; i < st->channelCount; ++i) AdvanceChannel(st, st->channels[i], st->channels[i].queued);
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        STREAM_CHANNEL& c = st->channels[i];
        c.urgency = FLT_MAX;
        c.state = WRITE_IDLE;
        // Writing begins again at the start of each channel buffer, in step with the voice, which
        // was stopped above.
        c.position = 0;
        c.queued = 0;
        c.hasPending = 0;
        c.chunkFirst = c.chunkCount = 0;
    }
    // Comes last because the advance above may have freed the segment that was in front.
    SetRestartPoint(st);
}

// Whole rings may have played since the cursors were last read (a long frame): a cursor that
// came round to where it was would read as nothing played, and the stream would wait on it for
// ever. Everything queued has then played.
bool LappedSinceLastLook(AUDIO_STREAM* st) {
    const int64_t now = Snd_Now();
    const double seconds = static_cast<double>(now - st->lastLook) / static_cast<double>(Time_TicksPerSecond());
    // Updated on each call, also when the answer is no, so the time measured is the gap between
    // two looks.
    st->lastLook = now;
    if (st->starved || st->channelCount == 0 || seconds <= 0.0) return false;
    // Channel 0 stands for all, as ResetChannels gives every channel the same size. With a size of
    // 24000 and a play rate of 96000, a gap of 0.25 seconds or more is a lap.
    return seconds * Snd_GetPlayRate(st->sound) >= static_cast<double>(st->channels[0].size);
}

// Works out from the voice cursors what each channel has played since the last update. The lap
// test comes first because the cursors alone cannot show a full turn.
void Consume(AUDIO_STREAM* st) {
    if (LappedSinceLastLook(st)) {
        Underrun(st);
        return;
    }
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        STREAM_CHANNEL& c = st->channels[i];
        // A starved stream is not playing, so its own position stands in for the cursor and the
        // amount played is 0.
        uint32_t cursor = st->starved ? c.position : static_cast<uint32_t>(Snd_GetVoiceCursor(st->sound, static_cast<int32_t>(i)));
        // Handles a cursor that has passed the end of the buffer: with size 1000, position 900 and
        // cursor 100, the result is 200.
        uint32_t played = cursor >= c.position ? cursor - c.position : cursor + c.size - c.position;
        // Having played exactly what was queued is already an underrun, because the next byte
        // would not be stream data.
        if (played < c.queued) {
            AdvanceChannel(st, c, played);
        } else {
            Underrun(st);
            return;
        }
    }
}

// Plans the next read and splits it by channel, without starting it. It looks past pause markers,
// so data behind one is read ahead and FillChannel holds it back.
bool PlanRead(AUDIO_STREAM* st) {
    STREAM_READ_BLOCK& r = st->read;
    if (r.state.load() != READ_IDLE) return false;
    AUDIO_SEGMENT* s = st->activeList.next;
    while (s != &st->activeList && (s->kind == SEGMENT_PAUSE || s->bytesRead >= s->length)) s = s->next;
    if (s == &st->activeList) return false;
    uint32_t n = std::min(s->length - s->bytesRead, st->maxRead);
    // The ring must have room for the full amount, not just for some of it, which avoids a trickle
    // of tiny reads when the ring is nearly full.
    if (r.size - r.fill < n) return false;
    // A read is one unbroken run, so it is cut at the end of the ring. With a ring of 1000,
    // readPosition 700, fill 200 and n = 300, it writes 100 bytes at offset 900, and a later read
    // begins at 0.
    r.writeOffset = (r.readPosition + r.fill) % r.size;
    r.writeLength = std::min(n, r.size - r.writeOffset);
    // Split along the block walk, on a copy of the segment's walk.
    AUDIO_SEGMENT walk = *s;
    // The copy keeps a failed read from moving the real walk. With 2 channels, blocks of 100,
    // channel 0, offset 60 and 250 bytes, the pieces are 40 for channel 0, 100 for channel 1, 100
    // for channel 0 and 10 for channel 1.
    uint32_t rest = r.writeLength;
    r.inFlightCount = 0;
    while (rest > 0) {
        // CollectReads appends without a test of its own, so a plan that might overflow the
        // completed queue is given up here. It is tried again in a later update, when pieces have
        // been used up.
        if (r.inFlightCount == STREAM_PIECES || r.completedCount + r.inFlightCount >= STREAM_PIECES) {
            r.inFlightCount = 0;
            r.writeOffset = r.writeLength = 0;
            return false;
        }
        uint32_t block = walk.blockSize == 0 ? 1 : walk.blockSize;
        uint32_t bytes = std::min(block - walk.offset, rest);
        r.inFlight[r.inFlightCount++] = STREAM_PIECE{bytes, s, walk.channel};
        Walk(st, &walk, bytes);
        walk.bytesRead += bytes;
        AdjustBlock(st, &walk);
        rest -= bytes;
    }
    r.state = READ_PLANNED;
    return true;
}

// Ends a read from the in-flight state. If Stop has changed that to cancel in the meantime, the
// exchange fails and the read is reported as failed, so its data is not counted. The atomic
// exchange decides which side was first.
void ReadCompletion(AUDIO_STREAM* st, int32_t success) {
    int32_t expected = READ_IN_FLIGHT;
    if (!st->read.state.compare_exchange_strong(expected, success ? READ_DONE : READ_FAILED)) {
        expected = READ_CANCEL;
        st->read.state.compare_exchange_strong(expected, READ_FAILED);
    }
}

// Gives up a planned read without counting a failure; the same bytes are planned again in a later
// update.
void FailRead(AUDIO_STREAM* st) {
    st->read.state = READ_IDLE;
    st->read.inFlightCount = 0;
}

void CutToWholeGroups(AUDIO_STREAM* st, AUDIO_SEGMENT* s);
uint32_t FrameUnit(int32_t f);

// Carries out the planned read: memory segments are copied on the spot, file segments go to the
// worker as a request. Either way the data enters the queue in the next CollectReads.
void IssueRead(AUDIO_STREAM* st) {
    STREAM_READ_BLOCK& r = st->read;
    AUDIO_SEGMENT* s = r.inFlight[0].segment;
    // Set before the read is handed over, because ReadCompletion acts on this state and the worker
    // may finish before Submit returns.
    r.state = READ_IN_FLIGHT;
    uint8_t* destination = r.ring + r.writeOffset;
    if (s->kind == SEGMENT_MEMORY) {
        // A memory segment's start is an address. The data is copied here piece by piece as the
        // ring has room, so the caller's memory must stay valid until the segment has been read to
        // its end.
        std::memcpy(destination, reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(s->start)) + s->bytesRead,
                    r.writeLength);
        ReadCompletion(st, 1);
        return;
    }
    if (s->kind != SEGMENT_FILE || g_streams.worker == nullptr) {
        FailRead(st);
        return;
    }
    NAME_HASH hash = Hash_WideNoCase(s->fileName);
    // The file stays open between reads, and it is replaced when the hash of the name changes. No
    // read can be using the handle at this point, since a plan is made from the idle state alone.
    if (!r.fileOpen || hash != r.fileHash) {
        if (r.fileOpen) FileHandle_Close(&r.file);
        r.fileOpen = 0;
        r.fileHash = 0;
        if (!File_OpenForRead(&r.file, s->fileName)) {
            // An unreadable file counts against its segment like a failed read.
            if (++s->readFailures >= kReadRetries) {
                s->length = s->bytesRead;
                s->pcmLength = AudioStream_CodedToPcm(st->format, s->length);
                if (s->played >= s->pcmLength && s->submitted >= s->pcmLength) FreeSegment(st, s);
            }
            FailRead(st);
            return;
        }
        r.fileOpen = 1;
        r.fileHash = hash;
    }
    // A range past the file's end is cut at the end, so the segment plays what the file holds.
    if (s->start + s->length > r.file.size) {
        // A start of 1000, a length of 5000 and a file of 4000 bytes leave 3000, and a start at or
        // past the end leaves 0. Nothing is read in this update; the next plan works with the new
        // length.
        uint64_t left = r.file.size > s->start ? r.file.size - s->start : 0;
        // Whole groups, and the walk's last group follows the new length.
        s->length = static_cast<uint32_t>(left);
        CutToWholeGroups(st, s);
        AdjustBlock(st, s);
        FailRead(st);
        // With nothing left to read or play, no later step would free the segment.
        if (s->bytesRead >= s->length && s->played >= s->pcmLength) FreeSegment(st, s);
        return;
    }
    ZQAUDIOSTREAM_ASYNCTHREADREQUEST& q = st->request;
    // The stream owns a single request, so its fields must not be changed while the worker still
    // holds it.
    if (!AsyncRequest_IsIdle(&q)) {
        FailRead(st);
        return;
    }
    q.owner = st;
    q.file = &r.file;
    q.destination = destination;
    // The offset counts from the segment's start in the file, and bytesRead moves it on with each
    // read collected.
    q.fileOffset = s->start + s->bytesRead;
    q.length = r.writeLength;
    q.completion = ReadCompletion;
    if (AsyncThread_Submit(g_streams.worker, &q) == ASYNC_INVALID_ID) FailRead(st);
}

// Plans a read for each stream that can take one, then issues them with the shortest supply in the
// ring first, so a stream close to running dry gets its request in before the others.
void ScheduleReads() {
    AUDIO_STREAM* ready[64];
    uint32_t n = 0;
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) {
        // A busy stream is inside Stop, Reset or a change of buffer and must not get new work.
        if (st->busy) continue;
        if (!PlanRead(st)) {
            st->read.urgency = FLT_MAX;
            continue;
        }
        st->read.urgency = AudioStream_Duration(st->format, st->read.fill, st->sampleRate);
        if (n < 64) ready[n++] = st;
    }
    // The stable sort keeps list order between streams of equal urgency.
    std::stable_sort(ready, ready + n, [](AUDIO_STREAM* a, AUDIO_STREAM* b) { return a->read.urgency < b->read.urgency; });
    for (uint32_t i = 0; i < n; ++i) IssueRead(ready[i]);
}

// Called when a speech decoder ends. It follows the same pattern as ReadCompletion: from busy to
// done or failed, and from cancel to failed.
void DecodeEnded(int32_t status, void* user) {
    STREAM_CHANNEL* c = static_cast<STREAM_CHANNEL*>(user);
    // Set before the state changes, so that FinishWrites finds the flag in place as soon as it
    // sees the failure.
    if (status == SPEECH_END_BAD_DATA) c->badData = 1;
    int32_t expected = WRITE_BUSY;
    if (!c->state.compare_exchange_strong(expected, status == SPEECH_END_FINISHED ? WRITE_DONE : WRITE_FAILED)) {
        expected = WRITE_CANCEL;
        c->state.compare_exchange_strong(expected, WRITE_FAILED);
    }
}

// Writes the pending chunk to the voice memory, or starts its decoder. On false no write is under
// way, and FillChannel clears the pending chunk while the bytes wait in the ring.
bool WriteChunk(AUDIO_STREAM* st, uint32_t i, const uint8_t* source, uint8_t* destination) {
    STREAM_CHANNEL& c = st->channels[i];
    if (Snd_HasPendingCommand(st->sound)) return false;
    uint32_t p = AudioStream_CodedToPcm(st->format, c.pending.codedBytes);
    // The guard of silence follows the new data, wrapping at the buffer's end. With size 1000,
    // data of 200 at offset 700 and a guard of 150, 100 bytes go after the data and 50 to the
    // start. FillChannel's room leaves space for it, so it does not cover queued data.
    uint32_t toEnd = static_cast<uint32_t>(c.buffer + c.size - destination) - p;
    uint32_t g = std::min(st->guard, toEnd);
    if (g > 0) SoundVoice_WriteSilence(st->sound, destination + p, g);
    if (st->guard > g) SoundVoice_WriteSilence(st->sound, c.buffer, st->guard - g);
    if (!IsCoded(st->format)) {
        // Stored formats need no decoding, so the write is finished here, and FinishWrites takes
        // it in with the next update.
        SoundVoice_WriteData(st->sound, destination, source, c.pending.codedBytes);
        int32_t expected = WRITE_BUSY;
        if (!c.state.compare_exchange_strong(expected, WRITE_DONE)) {
            expected = WRITE_CANCEL;
            c.state.compare_exchange_strong(expected, WRITE_FAILED);
        }
        return true;
    }
    AUDIO_SEGMENT* s = c.pending.segment;
    // The decoders are renewed when channel 0 begins a segment with nothing queued before it. A
    // segment that follows on without a gap keeps the decoders running, with their state carried
    // over.
    if (s->submitted == 0 && c.chunkCount == 0 && i == 0 && !SetUpDecoders(st)) return false;
    if (st->decoders == nullptr) return false;
    SPEECH_DECODER* d = &st->decoders[i];
    // The last decode may have reported its end while the decoder is still winding down; the chunk
    // is then tried again in a later update.
    if (SpeechDecoder_IsBusy(d)) return false;
    return SpeechStream_Start(d, static_cast<int32_t>(reinterpret_cast<intptr_t>(st->sound)),
                              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(destination)), source,
                              c.pending.codedBytes, DecodeEnded, &c) != nullptr;
}

// Starts one write to a channel from the oldest piece. The amount is the least of what lies
// unbroken in the ring, what fits unbroken in the channel buffer, and what the guard leaves free.
void FillChannel(AUDIO_STREAM* st, uint32_t i) {
    STREAM_CHANNEL& c = st->channels[i];
    STREAM_READ_BLOCK& r = st->read;
    STREAM_PIECE* piece = OldestCompleted(st);
    // Data read from past a pause marker waits until the marker is removed; what comes before
    // the marker still plays.
    if (piece == nullptr || PauseBefore(st, piece->segment)) return;
    uint32_t available = std::min(piece->bytes, r.size - r.readPosition);
    // With size 1000, position 600, 200 queued and a guard of 100, the write point is 800. There
    // are 200 bytes to the end of the buffer and room for 699, so at most 200 are written now.
    uint32_t write = (c.position + c.queued) % c.size;
    uint32_t space = c.position > write ? c.position - write : c.size - write;
    int64_t room = static_cast<int64_t>(c.size) - st->guard - c.queued - 1;
    int64_t n = std::min<int64_t>(std::min<int64_t>(AudioStream_CodedToPcm(st->format, available), space), room);
    // A channel behind the restart point must stop exactly there, because FinishWrites drops or
    // keeps a chunk as a whole.
    if (Resyncing(st, piece->segment, i))
        n = std::min<int64_t>(n, AudioStream_CodedToPcm(st->format, st->resyncPoint - piece->segment->channelTaken[i]));
    if (n <= 0) return;
    // Rounding down can leave 0, hence the second test below.
    n = WholeFrames(st->format, static_cast<uint32_t>(n));
    if (IsCoded(st->format)) {
        // The two caps are both 32768 frames for each channel of the stream, of 320 and 640 PCM
        // bytes, so the amount stays a whole number of frames.
        int64_t cap = static_cast<int64_t>(st->channelCount) * (st->format <= 12 ? 10485760 : 20971520);
        n = std::min(n, cap);
    }
    if (n <= 0) return;
    c.pending = STREAM_CHUNK{static_cast<uint32_t>(n), AudioStream_PcmToCoded(st->format, static_cast<uint32_t>(n)),
                             piece->segment};
    c.hasPending = 1;
    // Busy must be set before the write starts, since its completion moves on from that state and
    // no other.
    c.state = WRITE_BUSY;
    if (!WriteChunk(st, i, r.ring + r.readPosition, c.buffer + write)) {
        c.state = WRITE_IDLE;
        c.hasPending = 0;
    }
}

// Finds the channels that can take data and fills the ones with the least queued first. The front
// of the ring belongs to a single channel, so a stream has at most one candidate in an update.
void ScheduleFills() {
    struct CANDIDATE {
        AUDIO_STREAM* stream;
        uint32_t channel;
        float urgency;
    };
    CANDIDATE list[64 * STREAM_MAX_CHANNELS];
    uint32_t n = 0;
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) {
        if (st->busy) continue;
        STREAM_PIECE* piece = OldestCompleted(st);
        for (uint32_t i = 0; i < st->channelCount; ++i) {
            STREAM_CHANNEL& c = st->channels[i];
            if (c.state.load() != WRITE_IDLE) continue;
            // The size test asks for more than the guard to be free, and the chunk test keeps an
            // entry for FinishWrites to store the write in.
            bool needs = piece != nullptr && piece->channel == i && c.chunkCount < STREAM_CHUNKS &&
                         c.size - c.queued >= st->guard + 1;
            c.urgency = needs ? AudioStream_Duration(st->format, c.queued, st->sampleRate) : 2147483648.0f;
            if (needs && n < 64 * STREAM_MAX_CHANNELS) list[n++] = CANDIDATE{st, i, c.urgency};
        }
    }
    std::stable_sort(list, list + n, [](const CANDIDATE& a, const CANDIDATE& b) { return a.urgency < b.urgency; });
    for (uint32_t k = 0; k < n; ++k) FillChannel(list[k].stream, list[k].channel);
}

// Clears the stream's own links as well, so no stale pointer is left when it is started again.
void Unlist(AUDIO_STREAM* st) {
    if (st->previous != nullptr) st->previous->next = st->next;
    else if (g_streams.first == st) g_streams.first = st->next;
    if (st->next != nullptr) st->next->previous = st->previous;
    st->previous = st->next = nullptr;
}

// The speech codec hands back the sound and the destination as the integers that WriteChunk passed
// to SpeechStream_Start; here they become pointers again.
void StreamVoiceQueue(int32_t voice, uint32_t position, const void* data, uint32_t bytes) {
    SoundVoice_WriteData(reinterpret_cast<SOUND>(static_cast<intptr_t>(voice)),
                         reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(position)), data, bytes);
}

// The bytes of one sample frame (coded: one coded frame) of a channel.
uint32_t FrameUnit(int32_t f) { return IsCoded(f) ? Kind(f).frameBytes : BlockAlign(f); }

// Interleaved data must split between channels at frame boundaries, or a channel is left a piece
// too short to write (or decode) and the stream never gets past it: blocks are whole frames, and
// a segment whole groups of one frame a channel.
void WholeFrameBlocks(AUDIO_STREAM* st) {
    // Format 9 has frames of 38 bytes, so a block size of 100 becomes 76 and one of 30 is raised
    // to 38. With one channel there is nothing to interleave and the size is left alone.
    if (st->channelCount <= 1 || st->channelCount > STREAM_MAX_CHANNELS || st->blockSize == STREAM_UNSET) return;
    uint32_t frame = FrameUnit(st->format);
    st->blockSize -= st->blockSize % frame;
    if (st->blockSize == 0) st->blockSize = frame;
}

// Format 9 with 2 channels has groups of 76 bytes, so a length of 200 becomes 152, with 4 * 320 =
// 1280 PCM bytes. Before the channel count is set the group is a single frame; Start cuts again
// with the real count.
void CutToWholeGroups(AUDIO_STREAM* st, AUDIO_SEGMENT* s) {
    uint32_t channels = st->channelCount >= 1 && st->channelCount <= STREAM_MAX_CHANNELS ? st->channelCount : 1;
    uint32_t group = FrameUnit(st->format) * channels;
    s->length -= s->length % group;
    s->pcmLength = AudioStream_CodedToPcm(st->format, s->length);
}

// Takes a segment from the pool and appends it to the queue. It returns false, with an id of -1,
// when the pool is used up.
bool NewSegment(AUDIO_STREAM* st, int32_t kind, uint32_t length, uint64_t start, const char16_t* name, int64_t* id) {
    if (id != nullptr) *id = -1;
    if (SegEmpty(&st->freeList)) return false;
    AUDIO_SEGMENT* s = st->freeList.next;
    SegUnlink(s);
    *s = AUDIO_SEGMENT{};
    s->next = s->previous = s;
    s->stream = st;
    s->kind = kind;
    // The counter goes up with each segment taken, so an old id is not mistaken for the segment
    // that reuses its slot.
    s->id = st->nextSegmentId++;
    if (IsCoded(st->format)) {
        // Going through the PCM length drops a part frame: 100 bytes of format 9 give 640 PCM
        // bytes, then 76 coded bytes.
        s->pcmLength = AudioStream_CodedToPcm(st->format, length);
        s->length = AudioStream_PcmToCoded(st->format, s->pcmLength);
    } else {
        s->length = s->pcmLength = length;
    }
    s->start = start;
    // The pointer alone is stored here, so the name must stay valid for as long as the segment may
    // be read.
    s->fileName = name;
    CutToWholeGroups(st, s);
    AdjustBlock(st, s);
    if (id != nullptr) *id = s->id;
    // A segment with no whole frame in it has nothing to play: it is finished as it is queued.
    if (kind != SEGMENT_PAUSE && s->length == 0) {
        // The caller still gets a valid id, and GetSegmentState reports it as finished because the
        // id is not on the active list.
        s->kind = -1;
        SegAppend(&st->freeList, s);
        return true;
    }
    SegAppend(&st->activeList, s);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The read request

void ZQAUDIOSTREAM_ASYNCTHREADREQUEST::Execute() {
    // A read that returns true but leaves an error code in the file also counts as failed. The
    // outcome reaches the stream through the completion routine.
    bool ok = FileHandle_Read(file, destination, fileOffset, length) && file->errorCode == FILE_SUCCESS_CODE;
    if (completion != nullptr) completion(owner, ok ? 1 : 0);
}

ZQAUDIOSTREAM_ASYNCTHREADREQUEST::~ZQAUDIOSTREAM_ASYNCTHREADREQUEST() {}

// ---------------------------------------------------------------------------------------------
// Sizes

uint32_t AudioStream_CodedToPcm(int32_t f, uint32_t coded) {
    // The division comes first so that a part frame counts as nothing: in format 9 both 76 and 100
    // bytes give 2 frames, or 640 bytes.
    if (!IsCoded(f)) return coded;
    return coded / Kind(f).frameBytes * Kind(f).samples * 2;
}

// The reverse, also rounding down: 1000 PCM bytes in format 9 are 500 samples, 3 whole frames and
// 114 coded bytes.
uint32_t AudioStream_PcmToCoded(int32_t f, uint32_t pcm) {
    if (!IsCoded(f)) return pcm;
    return pcm / 2 / Kind(f).samples * Kind(f).frameBytes;
}

// Seconds that n bytes last at the given rate. Format 4 has 4 bytes a sample frame, so 192000
// bytes at 48000 Hz last 1 second. With the rate unset the result is 0, which the callers take as
// a length of no time.
float AudioStream_Duration(int32_t f, uint32_t n, uint32_t rate) {
    if (rate == 0 || rate == STREAM_UNSET) return 0.0f;
    float r = static_cast<float>(rate);
    switch (f) {
        case 0: case 5: return static_cast<float>(n) / r;
        case 1: case 3: return static_cast<float>(n / 2) / r;
        case 2: return static_cast<float>(2u * n) / r;
        case 4: return static_cast<float>(n / 4) / r;
        case 6: return static_cast<float>(n / 6) / r;
        case 7: return static_cast<float>(n / 12) / r;
        case 8: return static_cast<float>(n / 3) / r;
        default:
            if (!IsCoded(f)) return 0.0f;
            // Rounds up to whole frames, unlike the size conversions: 39 bytes of format 9 count
            // as 2 frames, 320 samples, or 0.02 seconds at 16000 Hz.
            return static_cast<float>(Kind(f).samples * ((n + Kind(f).frameBytes - 1) / Kind(f).frameBytes)) / r;
    }
}

// ---------------------------------------------------------------------------------------------
// Configuration

void AudioStream_Construct(AUDIO_STREAM* st) {
    // The request has virtual functions, so it is destroyed before the memset and built again
    // after it; clearing it alone would leave it without a usable table. The stream must already
    // hold a constructed request when this is called.
    st->request.~ZQAUDIOSTREAM_ASYNCTHREADREQUEST();
    std::memset(static_cast<void*>(st), 0, sizeof *st);
    new (&st->request) ZQAUDIOSTREAM_ASYNCTHREADREQUEST();
    st->sendIndex = -1;
    st->format = 2;
    ResetSegments(st);
    for (STREAM_CHANNEL& c : st->channels) c.stream = st;
    st->read.stream = st;
}

// Puts the stream back to its unconfigured state. The count, sizes and rate become STREAM_UNSET,
// and Start refuses the stream until the channel count and the sample rate are set.
void AudioStream_SetDefaults(AUDIO_STREAM* st) {
    int32_t state = st->read.state.load();
    // While a read is under way the worker still uses the request and the read block, so the full
    // wipe is left out and only the settings are reset.
    if (state != READ_IN_FLIGHT && state != READ_CANCEL && AsyncRequest_IsIdle(&st->request)) AudioStream_Construct(st);
    st->channelCount = st->blockSize = st->sampleRate = st->maxRead = STREAM_UNSET;
    // The largest float tells Start that no time was chosen, and it then takes half of a channel's
    // buffer.
    st->bufferingTime = FLT_MAX;
    ResetSegments(st);
    if (IsCoded(st->format)) ReleaseDecoders(st);
    st->format = 2;
}

void AudioStream_SetOutputBuffer(AUDIO_STREAM* st, uint8_t* address, uint32_t size) {
    // The cut uses the current format; SetFormat repeats it when a coded format is chosen after
    // the buffer.
    if (IsCoded(st->format)) size = WholeFrames(st->format, size);
    // The same block at the same size or larger still contains each write in progress, so there is
    // nothing to wait for.
    if (!(address == st->outputBlock && size >= st->outputSize)) {
        st->busy = 1;
        for (uint32_t i = 0; i < STREAM_MAX_CHANNELS; ++i)
            while (st->channels[i].state.load() != WRITE_IDLE && !Quitting()) Lib_RunFrameCallbacks();
        st->busy = 0;
    }
    st->outputBlock = address;
    st->outputSize = size;
}

// Returns 1 when a buffer is set. Either output pointer may be null.
int32_t AudioStream_GetOutputBuffer(AUDIO_STREAM* st, uint8_t** address, uint32_t* size) {
    if (address) *address = st->outputBlock;
    if (size) *size = st->outputSize;
    return st->outputBlock != nullptr ? 1 : 0;
}

// Sets the ring that reads land in. For coded formats the size is cut to groups of four frames:
// 4000 bytes of format 9 become 3952.
void AudioStream_SetReadBuffer(AUDIO_STREAM* st, uint8_t* address, uint32_t size) {
    size = CutToFrameGroups(st->format, size);
    if (!(address == st->read.ring && size >= st->read.size)) {
        st->busy = 1;
        while (st->read.state.load() != READ_IDLE && !Quitting()) Lib_RunFrameCallbacks();
        st->busy = 0;
    }
    st->read.ring = address;
    st->read.size = size;
}

int32_t AudioStream_GetReadBuffer(AUDIO_STREAM* st, uint8_t** address, uint32_t* size) {
    if (address) *address = st->read.ring;
    if (size) *size = st->read.size;
    return st->read.ring != nullptr ? 1 : 0;
}

// Changes the format and fits the buffers already set to its frames. The old decoders go first,
// while the old format is still known. The decoder memory stays the caller's; the decoders in it
// are set up when the first chunk is written.
void AudioStream_SetFormat(AUDIO_STREAM* st, int32_t format, uint8_t* decoderMemory) {
    if (format == st->format || format < 0 || format > 16) return;
    if (IsCoded(st->format)) ReleaseDecoders(st);
    st->format = format;
    if (IsCoded(format)) {
        st->outputSize = WholeFrames(format, st->outputSize);
        st->read.size = CutToFrameGroups(format, st->read.size);
        st->decoderMemory = decoderMemory;
        st->decoders = nullptr;
    }
}

// The memory that SetFormat needs for a coded format: the decoder records rounded up to the
// alignment, plus one working area a channel. Stored formats need none and get 0.
void AudioStream_DecoderMemorySize(int32_t format, uint32_t channels, uint32_t* size, uint32_t* alignment) {
    uint32_t working = 0, align = 4;
    if (!IsCoded(format) || !SpeechDecoder_GetMemorySize(static_cast<uint32_t>(format - 9), &working, &align)) {
        *size = 0;
        *alignment = 4;
        return;
    }
    *size = channels * working + (channels * static_cast<uint32_t>(sizeof(SPEECH_DECODER)) + align - 1) / align * align;
    *alignment = std::max(align, 4u);
}

void AudioStream_SetChannelCount(AUDIO_STREAM* st, uint32_t n) { st->channelCount = n; }
uint32_t AudioStream_GetChannelCount(AUDIO_STREAM* st) { return st->channelCount; }
void AudioStream_SetSampleRate(AUDIO_STREAM* st, uint32_t rate) { st->sampleRate = rate; }
uint32_t AudioStream_GetSampleRate(AUDIO_STREAM* st) { return st->sampleRate; }
void AudioStream_SetGuard(AUDIO_STREAM* st, uint32_t bytes) { st->guard = bytes; }
uint32_t AudioStream_GetGuard(AUDIO_STREAM* st) { return st->guard; }
void AudioStream_SetSendIndex(AUDIO_STREAM* st, int32_t index) { st->sendIndex = index; }
int32_t AudioStream_GetSendIndex(AUDIO_STREAM* st) { return st->sendIndex; }
void AudioStream_SetPitch(AUDIO_STREAM* st, float pitch) { st->pitch = pitch; }
float AudioStream_GetPitch(AUDIO_STREAM* st) { return st->pitch; }

// Depends on the channel count and the format, so both should be set before it. A single channel
// has no interleaving and takes STREAM_UNSET, and coded formats with several channels are capped.
void AudioStream_SetBlockSize(AUDIO_STREAM* st, uint32_t bytes) {
    if (st->channelCount == 1) bytes = STREAM_UNSET;
    if (IsCoded(st->format) && st->channelCount > 1 && st->channelCount != STREAM_UNSET && bytes > STREAM_MAX_CODED_BLOCK)
        bytes = STREAM_MAX_CODED_BLOCK;
    st->blockSize = bytes;
}

uint32_t AudioStream_GetBlockSize(AUDIO_STREAM* st) { return st->blockSize; }
// For coded formats the value is cut to groups of four frames. In format 9 anything under 152
// bytes becomes 0, and Start refuses a maximum of 0.
void AudioStream_SetMaxRead(AUDIO_STREAM* st, uint32_t bytes) { st->maxRead = CutToFrameGroups(st->format, bytes); }
uint32_t AudioStream_GetMaxRead(AUDIO_STREAM* st) { return st->maxRead; }

// Limits the time to half of what a channel holds, as a longer wait might never be met. In format
// 1 at 48000 Hz with 96000 bytes a channel, a request for 2 seconds gives 0.5. The format, rate,
// channel count and output buffer must be set first, since an unset rate gives 0.
void AudioStream_SetBufferingTime(AUDIO_STREAM* st, float seconds) {
    float half = AudioStream_Duration(st->format, ChannelShare(st) / 2, st->sampleRate);
    st->bufferingTime = std::min(seconds, half);
}

float AudioStream_GetBufferingTime(AUDIO_STREAM* st) { return st->bufferingTime; }

void AudioStream_SetCallback(AUDIO_STREAM* st, AUDIO_STREAM_CALLBACK callback, void* user) {
    st->callback = callback;
    st->user = user;
}

SOUND AudioStream_GetSound(AUDIO_STREAM* st) { return st->sound; }
uint32_t AudioStream_GetUnderruns(AUDIO_STREAM* st) { return st->underruns; }
void AudioStream_SetUnderruns(AUDIO_STREAM* st, uint32_t count) { st->underruns = count; }
int32_t AudioStream_IsCodecFormat(int32_t format) { return IsCoded(format) ? 1 : 0; }
void* AudioStream_AllocSoundMemory(uint32_t bytes) { return Snd_Alloc(bytes, 4); }
void AudioStream_FreeSoundMemory(void* address) { Snd_Free(address); }

// Uses the module's heap, or the game heap when none is set. FreeMemory makes the same choice at
// the time of the call, so the heap must not be changed while blocks are out.
void* AudioStream_AllocMemory(uint32_t bytes) {
    ZQHEAPINTERFACE* heap = g_streams.heap != nullptr ? g_streams.heap : Main_GetGameHeap();
    return heap != nullptr ? heap->Alloc(bytes, 16, HEAP_MODE_DEFAULT, u"audiostream.cpp", __LINE__) : nullptr;
}

void AudioStream_FreeMemory(void* address) {
    ZQHEAPINTERFACE* heap = g_streams.heap != nullptr ? g_streams.heap : Main_GetGameHeap();
    if (heap != nullptr && address != nullptr) heap->Free(address, u"audiostream.cpp", __LINE__);
}

// ---------------------------------------------------------------------------------------------
// Segment queue

bool AudioStream_QueueFile(AUDIO_STREAM* st, const char16_t* name, uint64_t start, uint64_t end, int64_t* id) {
    // The range runs from start up to, but not including, end. An empty or reversed range gives
    // length 0, and the segment is then finished at once. Longer ranges are cut to 0x7FFFFFFF
    // bytes.
    uint64_t length = end > start ? end - start : 0;
    if (length > 0x7FFFFFFFu) length = 0x7FFFFFFFu;
    return NewSegment(st, SEGMENT_FILE, static_cast<uint32_t>(length), start, name, id);
}

// Queues the caller's memory without a copy; the address is kept in the segment's start.
bool AudioStream_QueueData(AUDIO_STREAM* st, const void* address, uint32_t length, int64_t* id) {
    return NewSegment(st, SEGMENT_MEMORY, length, reinterpret_cast<uintptr_t>(address), nullptr, id);
}

// The marker holds back the data queued after it until it is taken out with RemoveSegment. Playing
// does not use it up.
bool AudioStream_QueuePause(AUDIO_STREAM* st, int64_t* id) { return NewSegment(st, SEGMENT_PAUSE, 0, 0, nullptr, id); }

// Removes a segment of which nothing has been read. A pause marker has no bytes to read, so it can
// be removed at any time.
bool AudioStream_RemoveSegment(AUDIO_STREAM* st, int64_t id) {
    AUDIO_SEGMENT* s = FindSegment(st, id);
    if (s == nullptr || s->bytesRead > 0) return false;
    int32_t state = st->read.state.load();
    // A read that is planned, running or waiting to be collected holds a pointer to its segment,
    // which must therefore stay in place.
    if (state != READ_IDLE)
        for (uint32_t k = 0; k < st->read.inFlightCount; ++k)
            if (st->read.inFlight[k].segment == s) return false;
    FreeSegment(st, s);
    return true;
}

namespace {

// Tests run from the furthest stage back to the earliest, so the first match is the right one.
// With pcmLength 1280, 640 submitted and none played, the state is buffering.
int32_t SegmentState(const AUDIO_SEGMENT* s) {
    if (s->played >= s->pcmLength) return SEGMENT_FINISHED;
    if (s->played > 0) return SEGMENT_PLAYING;
    if (s->submitted >= s->pcmLength) return SEGMENT_BUFFERED;
    if (s->bytesRead > 0) return SEGMENT_BUFFERING;
    return SEGMENT_PENDING;
}

}  // namespace

int32_t AudioStream_GetSegmentState(AUDIO_STREAM* st, int64_t id) {
    AUDIO_SEGMENT* s = FindSegment(st, id);
    // A played segment leaves the active list, so an id that is not found is reported as finished.
    return s == nullptr ? SEGMENT_FINISHED : SegmentState(s);
}

// ---------------------------------------------------------------------------------------------
// Playback

bool AudioStream_Start(AUDIO_STREAM* st) {
    // Calling this on a stream that is already started just lifts the pause. Otherwise it checks
    // the settings, fits the sizes to each other, creates a held sound and lists the stream;
    // Update then fills it and lets it play.
    if (st->active) {
        st->paused = 0;
        return true;
    }
    // What the pipeline relies on; unset values would index past the six channel records.
    if (st->channelCount < 1 || st->channelCount > STREAM_MAX_CHANNELS || st->sampleRate == 0 ||
        st->sampleRate == STREAM_UNSET || st->blockSize == 0 || st->outputBlock == nullptr || st->read.ring == nullptr ||
        st->read.size == 0 || st->outputSize / st->channelCount == 0)
        return false;
    if (st->maxRead == 0) return false;
    // A read larger than the ring could never be planned, so the maximum becomes half the ring and
    // the ring exactly two reads. In format 9 a ring of 4000 gives a maximum of 1976 and a ring of
    // 3952.
    if (st->maxRead > st->read.size) {
        st->maxRead = CutToFrameGroups(st->format, st->read.size / 2);
        st->read.size = 2 * st->maxRead;
        if (st->maxRead == 0) return false;
    }
    // The default guard is a quarter of a channel's part, at most 131072 bytes. In format 1, 48000
    // bytes for 2 channels give 6000.
    if (static_cast<int32_t>(st->guard) <= 0 || st->guard == STREAM_UNSET) {
        uint32_t g = WholeFrames(st->format, st->outputSize / st->channelCount / 4);
        st->guard = std::min<uint32_t>(g, 131072u);
    }
    if (st->channelCount == 1) st->blockSize = STREAM_UNSET;
    // The ring holds whole frames, so the data before its end is never a piece of a frame.
    st->read.size -= st->read.size % FrameUnit(st->format);
    if (st->read.size == 0) return false;
    st->maxRead = std::min(st->maxRead, st->read.size);
    WholeFrameBlocks(st);
    // Interleaved blocks come through the read ring in order: a channel must hold a whole block
    // of its own before the next channel's block can reach it, or the stream can never start.
    if (st->channelCount > 1 &&
        AudioStream_CodedToPcm(st->format, st->blockSize) + static_cast<uint64_t>(st->guard) + 1 > ChannelShare(st))
        return false;
    // Segments may have been queued before the format and the channel count were final, so their
    // lengths and block sizes are worked out again. The next pointer is taken first because
    // FreeSegment moves the segment to another list.
    for (AUDIO_SEGMENT* s = st->activeList.next; s != &st->activeList;) {
        AUDIO_SEGMENT* next = s->next;
        CutToWholeGroups(st, s);
        AdjustBlock(st, s);
        // Nothing left of it to play: done at once, or it would stand in the queue for ever.
        if (s->kind != SEGMENT_PAUSE && s->length == 0) FreeSegment(st, s);
        s = next;
    }
    ResetReadBlock(st);
    ResetChannels(st);
    // The stream begins as if it had run dry, so the same buffering test governs the first start
    // and each restart.
    st->starved = 1;
    st->resync = 0;
    float half = AudioStream_Duration(st->format, ChannelShare(st) / 2, st->sampleRate);
    if (st->bufferingTime == FLT_MAX || st->bufferingTime > AudioStream_Duration(st->format, ChannelShare(st), st->sampleRate))
        st->bufferingTime = half;
    st->voiceResource.count = static_cast<int32_t>(st->channelCount);
    st->voiceResource.descriptors = static_cast<int32_t>(reinterpret_cast<intptr_t>(st->voiceDescriptors));
    // Each channel is a voice of its own over its part of the output block.
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        SOUND_DESCRIPTOR& d = st->voiceDescriptors[i];
        d = SOUND_DESCRIPTOR{};
        d.format = IsCoded(st->format) ? 1 : st->format;  // coded formats play as 16-bit mono
        d.word1 = st->channels[i].descriptorWord;
        d.rate = static_cast<int32_t>(st->sampleRate);
        d.data = static_cast<int32_t>(reinterpret_cast<intptr_t>(st->channels[i].buffer));
        d.size = static_cast<int32_t>(st->channels[i].size);
    }
    st->sound = Snd_Create(&st->voiceResource, 100, st->sendIndex, 1);
    // On failure the stream has not been listed yet, so there is nothing more to undo.
    if (st->sound == nullptr) {
        st->active = 0;
        return false;
    }
    Snd_Pause(st->sound);
    // The pitch of -1 makes StartBuffered see a held sound and report the start.
    Snd_SetPitch(st->sound, -1.0f);
    st->startedOnce = 0;
    st->active = 1;
    st->previous = nullptr;
    st->next = nullptr;
    if (g_streams.first == nullptr) {
        // Streams are added at the tail, so the updates handle them in the order they were
        // started.
        g_streams.first = st;
    } else {
        AUDIO_STREAM* last = g_streams.first;
        while (last->next != nullptr) last = last->next;
        last->next = st;
        st->previous = last;
    }
    return true;
}

// Ends all activity and empties the queue, while the stream stays active and listed with its
// sound. Segments queued afterwards are buffered and played like those after a start.
void AudioStream_Stop(AUDIO_STREAM* st) {
    if (!st->active) return;
    if (Snd_IsPlaying(st->sound)) Snd_Stop(st->sound);
    st->busy = 1;
    int32_t expected = READ_IN_FLIGHT;
    // Marks a running read as cancelled, so its completion turns into a failure. A read that has
    // just ended keeps its result and is collected below.
    st->read.state.compare_exchange_strong(expected, READ_CANCEL);
    WaitFrames(&st->read.state, READ_IN_FLIGHT, READ_CANCEL);
    CollectReads(st);
    for (uint32_t i = 0; i < st->channelCount; ++i) {
        STREAM_CHANNEL& c = st->channels[i];
        int32_t busy = WRITE_BUSY;
        // A decoder is told to stop if its write was still running; one that has already ended
        // keeps its result for FinishWrites.
        if (c.state.compare_exchange_strong(busy, WRITE_CANCEL) && IsCoded(st->format) && st->decoders != nullptr)
            SpeechStream_Stop(&st->decoders[i]);
        WaitFrames(&c.state, WRITE_BUSY, WRITE_CANCEL);
    }
    FinishWrites(st);
    st->busy = 0;
    // Pieces and chunks point at segments, so they are cleared before the segments go back to the
    // pool.
    ResetReadBlock(st);
    ResetChannels(st);
    st->starved = 1;
    st->resync = 0;
    // A read that was planned but not issued has no completion to bring it back to idle.
    if (st->read.state.load() == READ_PLANNED) st->read.state = READ_IDLE;
    ResetSegments(st);
}

// Undoes AudioStream_Start: the stream is stopped, taken off the list and its sound given up.
// Buffers and settings are kept, so it can be started again.
void AudioStream_Release(AUDIO_STREAM* st) {
    if (!st->active) return;
    AudioStream_Stop(st);
    Unlist(st);
    Snd_Resume(st->sound);
    Snd_Release(st->sound);
    st->sound = nullptr;
    st->active = 0;
}

void AudioStream_ReleaseAll() {
    while (g_streams.first != nullptr) AudioStream_Release(g_streams.first);
}

// The streams stay on the list, so following the links after each stop is fine.
void AudioStream_StopAll() {
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) AudioStream_Stop(st);
}

// Takes the stream back to its defaults from any state. All reads, writes and the request are
// waited for first, because SetDefaults wipes the memory they use.
void AudioStream_Reset(AUDIO_STREAM* st) {
    if (st->active) AudioStream_Release(st);
    st->busy = 1;
    WaitFrames(&st->read.state, READ_IN_FLIGHT, READ_CANCEL);
    for (uint32_t i = 0; i < STREAM_MAX_CHANNELS; ++i) WaitFrames(&st->channels[i].state, WRITE_BUSY, WRITE_CANCEL);
    while (!AsyncRequest_IsIdle(&st->request) && !Quitting()) Lib_Update();
    st->busy = 0;
    // Closed before SetDefaults, which would clear the handle along with the rest.
    if (st->read.fileOpen) FileHandle_Close(&st->read.file);
    st->read.fileOpen = 0;
    st->read.fileHash = 0;
    if (IsCoded(st->format)) {
        // Done while the channel count is still known, because ReleaseDecoders goes by it.
        ReleaseDecoders(st);
        st->format = 2;
    }
    AudioStream_SetDefaults(st);
}

// Stops the stream and closes its file, but keeps the sound, the buffers and the settings. On a
// stream that is not active Stop returns at once, and the request and the file are still dealt
// with.
void AudioStream_Close(AUDIO_STREAM* st) {
    AudioStream_Stop(st);
    if (g_streams.worker != nullptr) AsyncThread_CancelRequest(g_streams.worker, &st->request, 1);
    st->read.state = READ_IDLE;
    ResetReadBlock(st);
    if (st->read.fileOpen) FileHandle_Close(&st->read.file);
    st->read.fileOpen = 0;
    st->read.fileHash = 0;
}

// Sets the flag alone; the next update holds the sound through its pitch. Reading and filling go
// on while paused.
void AudioStream_Pause(AUDIO_STREAM* st) { st->paused = 1; }
void AudioStream_Resume(AUDIO_STREAM* st) { st->paused = 0; }

void AudioStream_PauseAll() {
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) st->paused = 1;
}

void AudioStream_ResumeAll() {
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) st->paused = 0;
}

// ---------------------------------------------------------------------------------------------
// Module

void AudioStream_SetHeap(ZQHEAPINTERFACE* heap) { g_streams.heap = heap; }
// A worker set before Init is used as it is; otherwise Init takes the shared one and starts it.
void AudioStream_SetAsyncThread(ZQASYNCTHREAD* worker) { g_streams.worker = worker; }

void AudioStream_SetStatusDisplay(int32_t enabled, int32_t detail) {
    g_streams.statusEnabled = enabled;
    g_streams.statusDetail = detail;
}

namespace {

constexpr float kStatusX = 64.0f, kStatusY = 40.0f, kStatusDepth = 2.0f, kBarWidth = 256.0f, kBarHeight = 8.0f;
constexpr uint32_t kText = 0xFFFFFFFFu, kPanel = 0xFF000000u, kGreen = 0xFF00FF00u, kYellow = 0xFFFFFF00u,
                   kRed = 0xFFFF0000u, kGrey = 0xFF808080u;
// Indexed by the value SegmentState returns, so the order must follow those values. The words are
// padded to one width to keep the columns in line.
const char16_t* const kStateWords[5] = {u"FINISHED ", u"PLAYING  ", u"BUFFERED ", u"BUFFERING", u"PENDING  "};

// One ring as a bar of runs, each a share of the ring's bytes.
void AddBar(PRIM_QUADS* quads, float x, float y, const uint32_t* bytes, const uint32_t* colours, int32_t runs,
            uint32_t size) {
    if (size == 0) return;
    // The runs are laid end to end: 1000 bytes of a ring of 4000 take 64 of the 256 units. Each is
    // clipped at the bar's right edge, since the sum can exceed the ring.
    float at = x;
    for (int32_t i = 0; i < runs; ++i) {
        const float width = kBarWidth * static_cast<float>(bytes[i]) / static_cast<float>(size);
        if (width <= 0.0f) continue;
        const float end = at + width < x + kBarWidth ? at + width : x + kBarWidth;
        PrimQuads_Add(quads, at, y, end, y + kBarHeight, kStatusDepth, colours[i], 0, 0, 0, 0);
        at = end;
    }
}

// Formats into a fixed buffer of 256 characters and draws the line at the given place.
void Line(float x, float y, const char16_t* format, FORMAT_ARGS* args) {
    char text[256];
    Fmt_PrintNarrow(text, static_cast<int32_t>(sizeof text), format, args);
    DebugText_Draw(text, kText, x, y, kStatusDepth, 0, nullptr, nullptr, 0);
}

// The stream's rings, then (with detail) its segments and pieces; returns the height used.
float DrawStreamStatus(const AUDIO_STREAM* st, float y) {
    const float top = y;
    FORMAT_ARGLIST<8> a;
    const char16_t* empty = u"";
    const uint32_t underruns = st->underruns;
    a.head = FORMAT_ARGS{0, 2};
    a.entries[0] = Fmt_Arg(&empty);
    a.entries[1] = Fmt_Arg(&underruns);
    Line(kStatusX, y, u"%s : %u", a);
    y += 16.0f;
    PRIM_QUADS quads;
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);
    PrimQuads_Begin(&quads, Prim_GetMaterial(&desc, 0), nullptr);
    uint32_t inFlight = 0;
    for (uint32_t k = 0; k < st->read.inFlightCount; ++k) inFlight += st->read.inFlight[k].bytes;
    const uint32_t fill = st->read.fill > inFlight ? st->read.fill - inFlight : 0;
    const uint32_t used = fill + inFlight;
    // The free part is tested before the subtraction because the values are unsigned.
    const uint32_t readRuns[3] = {fill, inFlight, st->read.size > used ? st->read.size - used : 0};
    const uint32_t readColours[3] = {kGreen, kYellow, kRed};
    AddBar(&quads, kStatusX, y, readRuns, readColours, 3, st->read.size);
    y += kBarHeight + 2.0f;
    for (uint32_t c = 0; c < st->channelCount && c < STREAM_MAX_CHANNELS; ++c) {
        const STREAM_CHANNEL& ch = st->channels[c];
        const uint32_t pending = ch.hasPending ? ch.pending.pcmBytes : 0;
        const uint32_t taken = ch.queued + pending + st->guard;
        const uint32_t runs[4] = {ch.queued, pending, st->guard, ch.size > taken ? ch.size - taken : 0};
        const uint32_t colours[4] = {kGreen, kYellow, kGrey, kRed};
        AddBar(&quads, kStatusX, y, runs, colours, 4, ch.size);
        y += kBarHeight + 2.0f;
    }
    PrimQuads_End(&quads);
    // Without detail a stream takes at least 32 units, the same height that the panel allows for
    // each stream.
    if (!g_streams.statusDetail) return y - top > 32.0f ? y - top : 32.0f;
    for (const AUDIO_SEGMENT* s = st->activeList.next; s != &st->activeList; s = s->next) {
        const uint64_t id = static_cast<uint64_t>(s->id);
        if (s->kind == SEGMENT_PAUSE) {
            a.head = FORMAT_ARGS{0, 0};
            Line(kStatusX, y, u"PAUSE", a);
        } else {
            const char16_t* state = kStateWords[SegmentState(s)];
            const char16_t* file = s->fileName != nullptr ? s->fileName : u"";
            const uint32_t start = static_cast<uint32_t>(s->start);
            const uint32_t address = static_cast<uint32_t>(s->start);
            // The count must match the entries filled below: a file segment has a name and a start
            // where a memory segment has an address, hence 8 against 7.
            a.head = FORMAT_ARGS{0, s->kind == SEGMENT_FILE ? 8 : 7};
            int32_t n = 0;
            a.entries[n++] = Fmt_Arg(&id);
            a.entries[n++] = Fmt_Arg(&state);
            if (s->kind == SEGMENT_FILE) {
                a.entries[n++] = Fmt_Arg(&file);
                a.entries[n++] = Fmt_Arg(&start);
            } else {
                a.entries[n++] = Fmt_Arg(&address);
            }
            a.entries[n++] = Fmt_Arg(&s->length);
            a.entries[n++] = Fmt_Arg(&s->bytesRead);
            a.entries[n++] = Fmt_Arg(&s->submitted);
            a.entries[n++] = Fmt_Arg(&s->played);
            Line(kStatusX, y,
                 s->kind == SEGMENT_FILE ? u"[%4lu] %s FILE '%s'(%u) %u  D:%u S:%u P:%u"
                                         : u"[%4lu] %s DATA 0x%p %u  D:%u S:%u P:%u",
                 a);
        }
        y += 16.0f;
    }
    // Pieces in flight and completed, then each channel's written and pending chunks.
    auto piece = [&](const STREAM_PIECE& p, float x, const char16_t* format) {
        const uint64_t id = p.segment != nullptr ? static_cast<uint64_t>(p.segment->id) : 0;
        a.head = FORMAT_ARGS{0, 3};
        a.entries[0] = Fmt_Arg(&id);
        a.entries[1] = Fmt_Arg(&p.channel);
        a.entries[2] = Fmt_Arg(&p.bytes);
        Line(x, y, format, a);
        y += 16.0f;
    };
    for (uint32_t k = 0; k < st->read.inFlightCount; ++k) piece(st->read.inFlight[k], kStatusX + 32.0f, u"[%4lu] ch%u %u");
    // Walks the circular queue from its oldest entry, so the list reads in play order.
    for (uint32_t k = 0; k < st->read.completedCount; ++k)
        piece(st->read.completed[(st->read.completedFirst + k) % STREAM_PIECES], kStatusX + 64.0f, u"[%4lu] c%u %u");
    auto chunk = [&](const STREAM_CHUNK& c, float x) {
        const uint64_t id = c.segment != nullptr ? static_cast<uint64_t>(c.segment->id) : 0;
        a.head = FORMAT_ARGS{0, 2};
        a.entries[0] = Fmt_Arg(&id);
        a.entries[1] = Fmt_Arg(&c.pcmBytes);
        Line(x, y, u"[%4lu] %u", a);
        y += 16.0f;
    };
    for (uint32_t c = 0; c < st->channelCount && c < STREAM_MAX_CHANNELS; ++c) {
        const STREAM_CHANNEL& ch = st->channels[c];
        for (uint32_t k = 0; k < ch.chunkCount; ++k) chunk(ch.chunks[(ch.chunkFirst + k) % STREAM_CHUNKS], kStatusX + 96.0f);
        if (ch.hasPending) chunk(ch.pending, kStatusX + 128.0f);
    }
    return y - top > 32.0f ? y - top : 32.0f;
}

}  // namespace

// Draws in screen space and puts the caller's view back at the end. The panel goes first so that
// the bars and text lie over it.
void AudioStream_DrawStatus() {
    if (!g_streams.statusEnabled || g_streams.first == nullptr) return;
    CAMERA_VIEW saved, screen;
    View_GetCurrent(&saved);
    View_InitScreen(&screen, nullptr);
    View_Apply(&screen);
    // The panel behind the text, sized to what the streams take.
    float height = 0.0f;
    int32_t streams = 0;
    for (const AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) ++streams;
    // Two streams give a height of 64, and the margins of 5 make the panel 266 by 74 units.
    height = 32.0f * static_cast<float>(streams);
    PRIM_QUADS panel;
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);
    PrimQuads_Begin(&panel, Prim_GetMaterial(&desc, 0), nullptr);
    PrimQuads_Add(&panel, kStatusX - 5.0f, kStatusY - 5.0f, kStatusX + kBarWidth + 5.0f, kStatusY + height + 5.0f,
                  kStatusDepth, kPanel, 0, 0, 0, 0);
    PrimQuads_End(&panel);
    float y = kStatusY;
    for (const AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next) y += DrawStreamStatus(st, y);
    View_Apply(&saved);
}

// Starts the module on the first call and just counts the later ones; each call needs its own
// Shutdown.
void AudioStream_Init() {
    if (g_streams.starts++ > 0) return;
    SpeechCodec_StartModule();
    // Decoded speech reaches the voices through this routine, so it must be in place before a
    // coded stream is filled.
    SpeechCodec_SetVoiceQueue(StreamVoiceQueue);
    Lib_StartFrameCallbacks();
    Snd_Init();
    g_streams.first = nullptr;
    Lib_AddFrameCallback(AudioStream_Update, LIB_PLACE_END);
    // The worker pointer outlives Shutdown, so a later Init does not start the thread a second
    // time.
    if (g_streams.worker == nullptr) {
        g_streams.worker = AsyncThread_Get();
        AsyncThread_Start(g_streams.worker, 1, 256 * 1024);
    }
}

void AudioStream_Shutdown() {
    // Does nothing until the call that matches the first Init, and also when the module was not
    // started.
    if (g_streams.starts <= 0 || --g_streams.starts > 0) return;
    // Comes before the callbacks and the sound system are taken down, because releasing a stream
    // may wait on the one and use the other.
    AudioStream_ReleaseAll();
    Lib_RemoveFrameCallback(AudioStream_Update);
    Snd_Shutdown();
    Lib_StopFrameCallbacks();
    SpeechCodec_SetVoiceQueue(nullptr);
    SpeechCodec_StopModule();
}

// One pass of the pipeline, with each step run over all streams before the next. Ended work is
// taken in first and new work started last. Stored data from memory is thus copied to the ring in
// one update, written to its channel in the second, and can start to play in the third.
void AudioStream_Update() {
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next)
        if (st->starved || st->paused) Snd_SetPitch(st->sound, -1.0f);
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next)
        if (!st->busy) CollectReads(st);
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next)
        if (!st->busy) FinishWrites(st);
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next)
        if (!st->busy) StartBuffered(st);
    for (AUDIO_STREAM* st = g_streams.first; st != nullptr; st = st->next)
        if (!st->busy) Consume(st);
    // Reads go before fills, but what is read here is not collected until the next update, so the
    // fills below use older data.
    ScheduleReads();
    ScheduleFills();
}

namespace {
void StreamHeapHook() { AudioStream_SetHeap(Main_GetGameHeap()); }
}  // namespace

// Registers the module with the library through hooks: the first hands over the game heap, and the
// second pair starts and stops the streams.
void AudioStream_InstallModule() {
    Lib_SetModuleHooks(LIB_MODULE_SOUND_HEAP, StreamHeapHook, nullptr);
    Lib_SetModuleHooks(LIB_MODULE_AUDIO_STREAMS, AudioStream_Init, AudioStream_Shutdown);
}
