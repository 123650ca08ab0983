/*
 * Plays a movie from a file or from memory as a state machine that the caller drives. After an
 * open, VideoReader_Step fetches and checks the header; VideoReader_StartStreaming loads the first
 * chunk, and from then on Step fills the ring while VideoReader_NextFrame empties it. A chunk
 * begins with the size of the chunk after it, so the next one can be requested only when the
 * newest has arrived. The newest slot is held back from reading until a further chunk is loaded or
 * the data has ended. A failure keeps the state at 8 until the reader is closed.
 */
#include "video/videoreader.h"

#include <cstring>

#include "core/heap.h"

namespace {

// Limits of what a movie may ask of memory: picture sizes as the picture buffers take them,
// chunks of at most 64 MiB.
constexpr int32_t kMaxDimension = 8192;
// Four slots of this size come to 256 MiB, so the ring's byte count and the slot offsets in it fit
// 32 bits.
constexpr uint32_t kMaxChunk = 64u << 20;

uint32_t Word(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int32_t Fail(VIDEO_STREAM_READER* r, const char* why)
{
    r->error = why;
    r->state = VIDEO_STATE_ERROR;
    return r->state;
}

bool GoodDimension(int32_t v)
{
    return v > 0 && v % 16 == 0 && v <= kMaxDimension;
}

// The header's version and the values the decoder divides by or allocates from.
const char* CheckHeader(const VIDEO_FILE_HEADER& h)
{
    if (h.version != VIDEO_VERSION) return "movie header has the wrong version";
    if (!GoodDimension(h.width) || !GoodDimension(h.height)) return "movie size is not a positive multiple of 16";
    if (h.frameCount <= 0) return "movie holds no frames";
    if (h.rateNumerator == 0 || h.rateDenominator == 0) return "movie has no frame rate";
    if (h.chunkBufferSize < VIDEO_CHUNK_HEAD || h.chunkBufferSize > kMaxChunk) return "movie chunk buffer size is unusable";
    // The lower bound counts too: a chunk under 8 bytes could not hold its two head words, the
    // next chunk's size and the number of frame entries.
    if (h.firstChunkSize < VIDEO_CHUNK_HEAD || h.firstChunkSize > h.chunkBufferSize) {
        return "first chunk is above the chunk buffer size";
    }
    return nullptr;
}

int32_t TakeHeader(VIDEO_STREAM_READER* r)
{
    // The copy takes the stored bytes as they are, so it relies on a little-endian machine. The
    // header pointer is set only after the checks, so a non-null header has passed them.
    std::memcpy(&r->fields, r->headerBuffer, sizeof r->fields);
    if (const char* why = CheckHeader(r->fields)) {
        return Fail(r, why);
    }
    r->header = &r->fields;
    r->state = VIDEO_STATE_HEADER_READY;
    return r->state;
}

uint32_t NextSlot(uint32_t slot)
{
    return (slot + 1) % VIDEO_RING_SLOTS;
}

// A chunk of c bytes at the position: refused when above the buffer size or past the data.
const char* CheckChunk(const VIDEO_STREAM_READER* r, uint32_t c, uint64_t available)
{
    if (c < VIDEO_CHUNK_HEAD || c > r->header->chunkBufferSize) return "chunk is above the chunk buffer size";
    if (r->position + c > available) return "chunk runs past the end of the movie";
    return nullptr;
}

uint64_t Available(VIDEO_STREAM_READER* r)
{
    return r->sourceKind == VIDEO_SOURCE_MEMORY ? r->size : CodecFile_GetSize(&r->file);
}

// Puts the chunk of c bytes at the position into the slot after the newest (memory: points at
// it; file: requests it). 0 with the state 8 when refused.
bool LoadNext(VIDEO_STREAM_READER* r, uint32_t c)
{
    if (const char* why = CheckChunk(r, c, Available(r))) {
        Fail(r, why);
        return false;
    }
    const uint32_t slot = NextSlot(r->newestSlot);
    if (r->sourceKind == VIDEO_SOURCE_MEMORY) {
        // No copy is made: the records handed out later point straight into the caller's block,
        // which has to stay in place until the reader is closed.
        r->slot[slot] = r->base + r->position;
    } else {
        uint8_t* buffer = r->ring + slot * r->header->chunkBufferSize;
        CodecFile_SetPosition(&r->file, r->position);
        if (!CodecFile_RequestRead(&r->file, buffer, c)) {
            Fail(r, "chunk read was refused");
            return false;
        }
        r->slot[slot] = buffer;
    }
    // The slot becomes the newest while its file read may still be running, so NextFrame keeps off
    // it and Refill waits for the read before looking inside.
    r->slotSize[slot] = c;
    r->newestSlot = slot;
    r->position += c;
    return true;
}

// Loads at most one chunk per call and none while a read is under way. When the ring was full, a
// later call takes the next chunk's size from the newest slot again.
int32_t Refill(VIDEO_STREAM_READER* r)
{
    if (r->sourceKind == VIDEO_SOURCE_FILE) {
        if (!CodecFile_IsReadDone(&r->file)) {
            if (CodecFile_IsDeviceNotReady(&r->file)) {
                return Fail(r, "movie device is not ready");
            }
            return r->state;
        }
        if (CodecFile_DidReadFail(&r->file)) {
            return Fail(r, "movie chunk could not be read");
        }
    }
    r->state = VIDEO_STATE_FRAMES;
    const uint32_t c = Word(r->slot[r->newestSlot]);
    // The slot after the newest must not be the one being read: with newestSlot 3 and readSlot 0,
    // NextSlot gives 0, the ring is full and nothing is loaded until NextFrame moves on.
    const bool slotFree = NextSlot(r->newestSlot) != r->readSlot;
    if (c != 0) {
        if (slotFree && !LoadNext(r, c)) {
            return r->state;
        }
    } else if (r->loop) {
        if (slotFree) {
            // A looping movie is joined to its own start: the chunk after the last is the first
            // one again, and endOfData stays 0.
            r->position = VIDEO_HEADER_SIZE;
            LoadNext(r, r->header->firstChunkSize);
        }
    } else {
        // With no chunk to follow, this flag lets NextFrame read the newest slot too. The state
        // becomes 6 here only if the last frame has already been handed out.
        r->endOfData = 1;
        if (r->nextFrame == r->header->frameCount) {
            r->state = VIDEO_STATE_END;
        }
    }
    return r->state;
}

}  // namespace

// Sets the fields without releasing anything. It has to run before the first open, which begins
// with Close and so tests fileReady, ring and heap.
void VideoReader_Init(VIDEO_STREAM_READER* reader)
{
    reader->sourceKind = VIDEO_SOURCE_MEMORY;
    reader->state = VIDEO_STATE_CLOSED;
    reader->base = nullptr;
    reader->size = 0;
    reader->position = 0;
    reader->header = nullptr;
    std::memset(&reader->fields, 0, sizeof reader->fields);
    reader->heap = nullptr;
    reader->ring = nullptr;
    for (uint32_t i = 0; i < VIDEO_RING_SLOTS; i++) {
        reader->slot[i] = nullptr;
        reader->slotSize[i] = 0;
    }
    reader->readSlot = 0;
    reader->newestSlot = 0;
    reader->nextFrame = 0;
    reader->nextFrameInChunk = 0;
    reader->loop = 0;
    reader->endOfData = 0;
    std::memset(&reader->frame, 0, sizeof reader->frame);
    reader->error = "";
    reader->fileReady = 0;
}

int32_t VideoReader_OpenFile(VIDEO_STREAM_READER* reader, const char16_t* name, ZQHEAPINTERFACE* heap)
{
    VideoReader_Close(reader);
    reader->sourceKind = VIDEO_SOURCE_FILE;
    reader->heap = heap;
    if (!CodecFile_Init(&reader->file)) {
        reader->error = "movie file thread could not start";
        reader->state = VIDEO_STATE_OPEN_FAILED;
        return 0;
    }
    // Set before the open is tried, so that Close shuts the file side down even when the name does
    // not open.
    reader->fileReady = 1;
    if (!CodecFile_Open(&reader->file, name)) {
        reader->error = "movie file does not open";
        reader->state = VIDEO_STATE_OPEN_FAILED;
        return 0;
    }
    reader->state = VIDEO_STATE_OPENED;
    return 1;
}

int32_t VideoReader_OpenMemory(VIDEO_STREAM_READER* reader, const void* base, uint32_t size)
{
    VideoReader_Close(reader);
    reader->sourceKind = VIDEO_SOURCE_MEMORY;
    reader->base = static_cast<const uint8_t*>(base);
    reader->size = base ? size : 0;
    reader->state = VIDEO_STATE_OPENED;
    return 1;
}

int32_t VideoReader_Step(VIDEO_STREAM_READER* reader)
{
    VIDEO_STREAM_READER* r = reader;
    switch (r->state) {
    case VIDEO_STATE_OPENED:
        if (r->sourceKind == VIDEO_SOURCE_MEMORY) {
            if (r->size <= VIDEO_HEADER_SIZE) {
                return Fail(r, "movie data ends within its header");
            }
            std::memcpy(r->headerBuffer, r->base, VIDEO_HEADER_SIZE);
            r->position = VIDEO_HEADER_SIZE;
            r->state = VIDEO_STATE_HEADER_REQUESTED;
        } else {
            CodecFile_SetPosition(&r->file, 0);
            if (!CodecFile_RequestRead(&r->file, r->headerBuffer, VIDEO_HEADER_SIZE)) {
                return Fail(r, "movie header read was refused");
            }
            if (CodecFile_IsDeviceNotReady(&r->file)) {
                return Fail(r, "movie device is not ready");
            }
            r->state = VIDEO_STATE_HEADER_REQUESTED;
        }
        return r->state;
    case VIDEO_STATE_HEADER_REQUESTED:
        if (r->sourceKind == VIDEO_SOURCE_FILE) {
            if (!CodecFile_IsReadDone(&r->file)) {
                return r->state;
            }
            if (CodecFile_DidReadFail(&r->file)) {
                return Fail(r, "movie header could not be read");
            }
        }
        return TakeHeader(r);
    case VIDEO_STATE_STREAMING:
    case VIDEO_STATE_FRAMES:
        return Refill(r);
    // The remaining states do not advance here: state 3 waits for StartStreaming, the others for a
    // new open.
    default:
        return r->state;
    }
}

const VIDEO_FILE_HEADER* VideoReader_GetHeader(VIDEO_STREAM_READER* reader)
{
    return reader->header;
}

void VideoReader_StartStreaming(VIDEO_STREAM_READER* reader, int32_t loop)
{
    VIDEO_STREAM_READER* r = reader;
    if (r->state != VIDEO_STATE_HEADER_READY) {
        return;
    }
    r->loop = loop ? 1 : 0;
    r->readSlot = 0;
    r->newestSlot = VIDEO_RING_SLOTS - 1;  // the first chunk goes into slot 0
    r->nextFrame = 0;
    r->nextFrameInChunk = 0;
    r->endOfData = 0;
    r->position = VIDEO_HEADER_SIZE;
    if (r->sourceKind == VIDEO_SOURCE_FILE) {
        const uint32_t bytes = VIDEO_RING_SLOTS * r->header->chunkBufferSize;
        r->ring = r->heap ? static_cast<uint8_t*>(r->heap->Alloc(bytes, 4, 4, u"" __FILE__, __LINE__)) : nullptr;
        if (!r->ring) {
            Fail(r, "no memory for the chunk ring");
            return;
        }
    }
    if (LoadNext(r, r->header->firstChunkSize)) {
        r->state = VIDEO_STATE_STREAMING;
    }
}

// The record returned is the reader's own and is overwritten by the next successful call. For a
// file its data pointers go into a ring slot, which a Step may refill once a later call has moved
// readSlot on, so the data has to be used before then.
const VIDEO_FRAME_RECORD* VideoReader_NextFrame(VIDEO_STREAM_READER* reader)
{
    VIDEO_STREAM_READER* r = reader;
    if (r->state != VIDEO_STATE_FRAMES) {
        return nullptr;
    }
    if (r->readSlot == r->newestSlot && !r->endOfData) {
        return nullptr;
    }
    if (r->nextFrame == r->header->frameCount) {
        if (!r->loop) {
            r->state = VIDEO_STATE_END;
            return nullptr;
        }
        r->nextFrame = 0;
    }
    // Chunks without (further) frames are passed over; the ring holds at most four.
    for (uint32_t guard = 0;; guard++) {
        const uint8_t* chunk = r->slot[r->readSlot];
        const uint32_t size = r->slotSize[r->readSlot];
        const uint32_t n = Word(chunk + 4);
        // The division keeps a huge n from wrapping a product: a chunk of 32 bytes has room for
        // (32 - 8) / 12 = 2 entries, and a slot size is never below 8.
        if (n > (size - VIDEO_CHUNK_HEAD) / VIDEO_FRAME_ENTRY) {
            Fail(r, "frame entries run past their chunk");
            return nullptr;
        }
        if (r->nextFrameInChunk < n) {
            const uint8_t* e = chunk + VIDEO_CHUNK_HEAD + VIDEO_FRAME_ENTRY * r->nextFrameInChunk;
            // An entry is the video size, the audio size and the video's offset from the chunk's
            // start, with the audio right behind the video. The sum below is taken in 64 bits so
            // that large values cannot wrap to a small one.
            const uint32_t videoSize = Word(e), audioSize = Word(e + 4), offset = Word(e + 8);
            if (static_cast<uint64_t>(offset) + videoSize + audioSize > size) {
                Fail(r, "frame data runs past its chunk");
                return nullptr;
            }
            const uint8_t* video = chunk + offset;
            r->frame.frameNumber = r->nextFrame;
            r->frame.videoData = videoSize ? video : nullptr;
            r->frame.videoSize = videoSize;
            r->frame.audioData = audioSize ? video + videoSize : nullptr;
            r->frame.audioSize = audioSize;
            r->nextFrame++;
            r->nextFrameInChunk++;
            return &r->frame;
        }
        if (r->readSlot == r->newestSlot || guard >= VIDEO_RING_SLOTS) {
            // The last chunk is used up before the header's frame count: the movie ends here.
            if (!r->loop) {
                r->state = VIDEO_STATE_END;
            }
            return nullptr;
        }
        r->nextFrameInChunk = 0;
        r->readSlot = NextSlot(r->readSlot);
        // The slot just reached may be the one a read is still filling, so the test from the top
        // is repeated.
        if (r->readSlot == r->newestSlot && !r->endOfData) {
            return nullptr;
        }
    }
}

void VideoReader_Fail(VIDEO_STREAM_READER* reader, const char* reason)
{
    Fail(reader, reason);
}

void VideoReader_Close(VIDEO_STREAM_READER* reader)
{
    if (reader->fileReady) {
        // The file side is stopped before the ring is freed, because an unfinished read would
        // write into it.
        CodecFile_Shutdown(&reader->file);
        reader->fileReady = 0;
    }
    if (reader->ring && reader->heap) {
        reader->heap->Free(reader->ring, u"" __FILE__, __LINE__);
    }
    ZQHEAPINTERFACE* heap = reader->heap;
    VideoReader_Init(reader);
    reader->heap = heap;
}

void VideoReader_Destroy(VIDEO_STREAM_READER* reader)
{
    VideoReader_Close(reader);
}
