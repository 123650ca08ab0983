/*
 * Plays movies by keeping the open ones in a linked list that one frame callback advances. An open
 * links the movie and builds a decoder on its heap; Movie_Update then feeds that decoder the
 * elapsed milliseconds, and the decoder's callbacks report the picture size, audio format and
 * sound. Once the ready event has come, the caller provides Movie_MemoryNeeded bytes to
 * Movie_Start, which places the picture memory, frame buffer and audio ring in them and creates
 * the texture and stream. The stream starts paused and is released by the first sound or picture.
 * Movie_Close undoes whatever part of this has been done.
 */
#include "video/movie.h"

#include <cstring>
#include <new>

#include "core/debugout.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/device.h"
#include "video/videodecoder.h"

namespace {

// Shared by the open movies: their list in open order, the count of module starts, the clock and
// the fallback heap.
struct MOVIE_MODULE {
    int32_t starts;
    MOVIE* first;
    MOVIE* last;
    ZQHEAPINTERFACE* defaultHeap;
    int64_t timeBase;  // ticks at the last frame callback, cut to a whole millisecond
    int64_t (*readTicks)();
    uint32_t audioBytesQueued;
};

MOVIE_MODULE g_movies = {0, nullptr, nullptr, nullptr, 0, nullptr, 0};

// A replacement clock must count in the units of Time_TicksPerSecond, because TicksPerMs converts
// its values too.
int64_t Now()
{
    return g_movies.readTicks ? g_movies.readTicks() : Time_ReadTicks();
}

// Kept at 1 or more because the callers divide by it; a counter below 1000 ticks a second would
// otherwise give 0.
int64_t TicksPerMs()
{
    const int64_t t = Time_TicksPerSecond() / 1000;
    return t > 0 ? t : 1;
}

// The decoder's callbacks carry the decoder and not the movie, so Begin stores the movie in owner
// before it installs them.
MOVIE* MovieOf(VIDEO_DECODER* decoder)
{
    return static_cast<MOVIE*>(decoder->owner);
}

// The rate is 0 until OnAudioFormat has run, so an answer taken before that report says there is
// no sound.
bool HasDecodedAudio(const MOVIE* m)
{
    return !(m->flags & MOVIE_FLAG_SEPARATE_AUDIO) && m->audioSampleRate != 0;
}

// Little-endian read at any alignment. The top byte is made unsigned before its shift, since as an
// int it could run into the sign bit. The bytes 44 AC 00 00 give 0xAC44, or 44100.
uint32_t Word(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Appends, so updates run in open order. The movie must not be in the list already, as its links
// are overwritten.
void Link(MOVIE* m)
{
    m->previous = g_movies.last;
    m->next = nullptr;
    if (g_movies.last) g_movies.last->next = m;
    else g_movies.first = m;
    g_movies.last = m;
}

// A linked movie is either the first or has a predecessor, which tells it from an unlinked one
// without a walk. Clearing both links at the end keeps that test true, so unlinking twice does
// nothing.
void Unlink(MOVIE* m)
{
    bool linked = g_movies.first == m || m->previous != nullptr;
    if (!linked) return;
    if (m->previous) m->previous->next = m->next;
    else g_movies.first = m->next;
    if (m->next) m->next->previous = m->previous;
    else g_movies.last = m->previous;
    m->previous = m->next = nullptr;
}

// Four bytes a pixel: 640 x 480 gives a frameSize of 1228800. Movie_Start refuses to run while
// frameSize is still 0.
void OnPicture(int32_t width, int32_t height, int32_t, VIDEO_DECODER* decoder)
{
    MOVIE* m = MovieOf(decoder);
    m->width = width;
    m->height = height;
    m->frameSize = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
}

// Keeps the format for StartStream, which needs it later, when Movie_Start sets up the stream.
void OnAudioFormat(int32_t channels, int32_t rate, int32_t bytesPerSample, int32_t kind, int32_t blockAlign,
                   VIDEO_DECODER* decoder)
{
    MOVIE* m = MovieOf(decoder);
    m->audioChannels = channels;
    m->audioSampleRate = rate;
    m->audioBytesPerSample = bytesPerSample;
    m->audioKind = kind;
    m->audioBlockAlign = blockAlign;
}

// The first audio of a started movie resumes its paused stream at the movie's volume.
void ResumeAudio(MOVIE* m)
{
    // A movie paused by its user keeps its stream paused even if decoded data still arrives;
    // Movie_Resume restarts it.
    if (m->audioActive && m->stream.paused && !(m->flags & MOVIE_FLAG_PAUSED)) {
        Snd_SetVolume(AudioStream_GetSound(&m->stream), m->volume);
        AudioStream_Resume(&m->stream);
    }
}

// Sound that arrives before the stream is active is dropped. A run that crosses the ring's end is
// split: with 100 bytes left there, 300 bytes are queued as 100 at the end and 200 from the start.
void OnAudioData(const uint8_t* data, uint32_t size, VIDEO_DECODER* decoder)
{
    MOVIE* m = MovieOf(decoder);
    if (!m->audioActive || m->audioRingSize == 0) return;
    while (size > 0) {
        uint32_t piece = m->audioRingSize - m->audioWrite;
        if (piece > size) piece = size;
        uint8_t* at = m->audioRing + m->audioWrite;
        std::memcpy(at, data, piece);
        // A refused piece is logged and skipped; the write position and the byte count move on
        // regardless.
        if (!AudioStream_QueueData(&m->stream, at, piece, nullptr)) {
            DebugOutput_WriteNarrow("Audio overrun\n");
        }
        g_movies.audioBytesQueued += piece;
        m->audioWrite = (m->audioWrite + piece) % m->audioRingSize;
        data += piece;
        size -= piece;
    }
    ResumeAudio(m);
}

// A separate audio block is queued whole by Movie_Start, so there is nothing to copy here. The
// decoded picture is the signal that lets the paused stream go, which keeps the sound from running
// ahead of the picture.
void OnSeparateAudioFrame(VIDEO_DECODER* decoder)
{
    ResumeAudio(MovieOf(decoder));
}

// Copes with a half-built state, since StartStream calls it when one of the two blocks is missing.
// The stream is released before the buffers it was given. audioRing is left alone: it points into
// memory that belongs to the caller.
void ReleaseAudio(MOVIE* m)
{
    if (m->audioActive) {
        AudioStream_Release(&m->stream);
        AudioStream_Reset(&m->stream);
        m->audioActive = 0;
    }
    if (m->outputBlock) AudioStream_FreeSoundMemory(m->outputBlock);
    if (m->readRing) AudioStream_FreeMemory(m->readRing);
    m->outputBlock = nullptr;
    m->outputSize = 0;
    m->readRing = nullptr;
    m->readRingSize = 0;
}

// Overwrites pointers and links without releasing anything, so a movie that is still open has to
// be closed before it is opened again.
void Clear(MOVIE* m)
{
    m->eventCallback = nullptr;
    m->eventUser = nullptr;
    m->stopCallback = nullptr;
    m->stopUser = nullptr;
    m->state = MOVIE_STATE_OPENED;
    m->heap = nullptr;
    m->width = m->height = 0;
    m->audioChannels = m->audioSampleRate = m->audioBytesPerSample = m->audioKind = m->audioBlockAlign = 0;
    // Bits outside the mask keep their values.
    m->flags &= ~MOVIE_FLAG_MASK;
    m->decoder = nullptr;
    std::memset(static_cast<void*>(&m->texture), 0, sizeof m->texture);
    m->volume = 1.0f;
    m->frameBuffer = nullptr;
    m->frameSize = 0;
    m->extraMemory = 0;
    m->outputBlock = m->readRing = m->audioRing = nullptr;
    m->outputSize = m->readRingSize = m->audioRingSize = m->audioWrite = 0;
    m->textureMade = 0;
    m->audioActive = 0;
    m->previous = m->next = nullptr;
}

// The three opens' common steps; false when no decoder could be had (the movie then reports
// a failed open at its first update).
bool Begin(MOVIE* m, MOVIE_CALLBACK callback, void* user, int32_t loop, ZQHEAPINTERFACE* heap, const void* audio,
           uint32_t audioSize)
{
    Clear(m);
    AudioStream_Construct(&m->stream);
    m->heap = heap ? heap : Movie_GetDefaultHeap();
    m->eventCallback = callback;
    m->eventUser = user;
    m->state = MOVIE_STATE_OPENED;
    m->flags = (m->flags & ~MOVIE_FLAG_STARTED) | MOVIE_FLAG_OPEN_PENDING;
    // Linked before the decoder is allocated: if that fails, Movie_Update still finds the movie,
    // pending and without a decoder, and can report it.
    Link(m);
    // One counter serves all movies, so opening a second one also restarts the count of the first.
    g_movies.audioBytesQueued = 0;
    void* block = m->heap ? m->heap->Alloc(sizeof(VIDEO_DECODER), 8, HEAP_MODE_DEFAULT, u"" __FILE__, __LINE__) : nullptr;
    if (!block) {
        return false;
    }
    m->decoder = static_cast<VIDEO_DECODER*>(block);
    Video_Construct(m->decoder, m->heap);
    m->decoder->owner = m;
    Video_SetOutputFormat(m->decoder, VIDEO_OUTPUT_PACKED_YUV);
    m->decoder->pictureOpened = OnPicture;
    // With a separate block the decoder's audio callbacks stay uninstalled, so OnAudioData, which
    // writes to audioRing, does not run on the caller's const data. The block is referenced and
    // not copied here; it must outlive the movie's use of it.
    if (audio) {
        m->flags |= MOVIE_FLAG_SEPARATE_AUDIO;
        m->audioRing = static_cast<uint8_t*>(const_cast<void*>(audio));
        m->audioRingSize = audioSize;
        m->decoder->frameDecoded = OnSeparateAudioFrame;
    } else {
        m->decoder->audioOpened = OnAudioFormat;
        m->decoder->frameAudio = OnAudioData;
    }
    Video_SetLoop(m->decoder, loop);
    return true;
}

// The decoder was built in a raw heap block, so its destructor is called by hand before the block
// goes back. m->heap must still be the heap Begin took it from. The null pointer then marks the
// movie as closed for the functions below.
void DestroyDecoder(MOVIE* m)
{
    if (!m->decoder) return;
    Video_Destroy(m->decoder);
    m->decoder->~VIDEO_DECODER();
    m->heap->Free(m->decoder, u"" __FILE__, __LINE__);
    m->decoder = nullptr;
}

// Leaves the stream started but paused, for ResumeAudio to let go. On failure the blocks are given
// back and audioActive stays 0; Movie_Start carries on, and the movie plays silently.
bool StartStream(MOVIE* m)
{
    m->outputBlock = static_cast<uint8_t*>(AudioStream_AllocSoundMemory(MOVIE_STREAM_BLOCK));
    m->readRing = static_cast<uint8_t*>(AudioStream_AllocMemory(MOVIE_STREAM_BLOCK));
    if (!m->outputBlock || !m->readRing) {
        ReleaseAudio(m);
        return false;
    }
    m->outputSize = m->readRingSize = MOVIE_STREAM_BLOCK;
    AUDIO_STREAM* st = &m->stream;
    AudioStream_SetDefaults(st);
    AudioStream_SetChannelCount(st, 1);
    // The rate is read at byte 4 of the block's header and the format at byte 12.
    // Movie_OpenFileWithAudio has already checked that the block is long enough to hold them.
    if (m->flags & MOVIE_FLAG_SEPARATE_AUDIO) {
        AudioStream_SetFormat(st, static_cast<int32_t>(Word(m->audioRing + 12)));
        AudioStream_SetSampleRate(st, Word(m->audioRing + 4));
    } else {
        // The reported block size spans the channels together while the stream is given one
        // channel's share: 72 bytes in stereo become 36. A missing channel count is taken as 1,
        // which also avoids dividing by 0.
        if (m->audioKind == 6) {
            const uint32_t channels = m->audioChannels > 0 ? static_cast<uint32_t>(m->audioChannels) : 1;
            AudioStream_SetChannelCount(st, channels);
            AudioStream_SetBlockSize(st, static_cast<uint32_t>(m->audioBlockAlign) / channels);
            AudioStream_SetFormat(st, 2);
        } else if (m->audioBytesPerSample == 2) {
            // The channel count set above stays 1 here, even for stereo; the format code alone
            // carries the difference.
            AudioStream_SetFormat(st, m->audioChannels == 2 ? 4 : 1);
        } else {
            AudioStream_SetFormat(st, m->audioChannels == 2 ? 3 : 0);
        }
        AudioStream_SetSampleRate(st, static_cast<uint32_t>(m->audioSampleRate));
    }
    AudioStream_SetOutputBuffer(st, m->outputBlock, m->outputSize);
    AudioStream_SetReadBuffer(st, m->readRing, m->readRingSize);
    if (!AudioStream_Start(st)) {
        ReleaseAudio(m);
        return false;
    }
    m->audioActive = 1;
    AudioStream_Pause(st);
    return true;
}

}  // namespace

int32_t Movie_StartModule()
{
    if (g_movies.starts++ > 0) {
        return 1;
    }
    if (!g_movies.defaultHeap) {
        g_movies.defaultHeap = Main_GetGameHeap();
    }
    // The base is set before the callback is registered, so the first update measures from now and
    // not from 0.
    const int64_t tpm = TicksPerMs();
    g_movies.timeBase = Now() / tpm * tpm;
    // When registration fails the count is taken back, so a later call tries again instead of
    // reporting success.
    if (!Lib_AddFrameCallback(Movie_Update, LIB_PLACE_END)) {
        g_movies.starts--;
        return 0;
    }
    return 1;
}

void Movie_StopModule()
{
    // An unmatched stop is ignored. The last one closes the movies still open; each close unlinks
    // the list's head, which ends the loop, and no event is sent for them.
    if (g_movies.starts == 0 || --g_movies.starts > 0) {
        return;
    }
    while (g_movies.first) Movie_Close(g_movies.first);
    Lib_RemoveFrameCallback(Movie_Update);
}

// Takes a new base from the new clock; otherwise the next update would measure the distance
// between two unrelated clocks.
void Movie_SetTickSource(int64_t (*read)())
{
    g_movies.readTicks = read;
    const int64_t tpm = TicksPerMs();
    g_movies.timeBase = Now() / tpm * tpm;
}

void Movie_Update()
{
    const int64_t tpm = TicksPerMs();
    const int64_t now = Now();
    // Cutting the base to a whole millisecond carries the remainder over. With 10000 ticks a
    // millisecond and a base of 10000, a call at 25000 gives 1 and sets the base to 20000; a call
    // at 40000 then gives 2, so the 3 elapsed milliseconds are all counted.
    const int64_t elapsed = (now - g_movies.timeBase) / tpm;
    g_movies.timeBase = now / tpm * tpm;
    // A clock that went backwards counts as no time; cast directly, a negative value would become
    // a huge step.
    const uint32_t ms = elapsed > 0 ? static_cast<uint32_t>(elapsed) : 0;
    for (MOVIE* m = g_movies.first; m;) {
        // Taken before m is handled, because Movie_Close clears its links.
        MOVIE* next = m->next;
        // Movies are driven from the open on, before Movie_Start: the pending phase delivers the
        // size, the audio format and the ready event. frameBuffer is still null then.
        if (m->decoder && (m->flags & (MOVIE_FLAG_OPEN_PENDING | MOVIE_FLAG_STARTED))) {
            int32_t fresh = 0;
            const int32_t result = Video_Update(m->decoder, ms, m->frameBuffer, m->width * 4, &fresh);
            switch (result) {
            // Movie_MemoryNeeded and Movie_Start both rely on this size, so a report of 0 does not
            // replace an earlier one.
            case 3:
                if (m->decoder->pictureMemorySize) m->extraMemory = m->decoder->pictureMemorySize;
                break;
            // The ready event goes out once, its flag cleared first. The handler may start or
            // close the movie, but its storage must survive the call because textureMade is read
            // after it.
            case 5:
                if (m->flags & MOVIE_FLAG_OPEN_PENDING) {
                    m->flags &= ~MOVIE_FLAG_OPEN_PENDING;
                    if (m->eventCallback) m->eventCallback(m, MOVIE_EVENT_READY, m->eventUser);
                }
                if (fresh && m->textureMade) Texture_RequestUpload(&m->texture);
                break;
            // The end of playback frees the sound but keeps the texture and the decoder until
            // Movie_Close.
            case 6:
                Video_Stop(m->decoder);
                m->state = MOVIE_STATE_STOPPED;
                ReleaseAudio(m);
                if (m->stopCallback) m->stopCallback(m, MOVIE_STOP_FINISHED, m->stopUser);
                break;
            // The movie is closed before its handler is called and is not touched afterwards, so
            // the handler may open it again. Result 7 is a failed open, 8 a later failure.
            case 7:
            case 8: {
                MOVIE_CALLBACK callback = m->eventCallback;
                void* user = m->eventUser;
                Movie_Close(m);
                if (callback) callback(m, result == 7 ? MOVIE_EVENT_OPEN_FAILED : MOVIE_EVENT_FAILED, user);
                break;
            }
            default: break;
            }
        } else if (!m->decoder && (m->flags & MOVIE_FLAG_OPEN_PENDING)) {
            // No decoder could be had: reported as a failed open.
            MOVIE_CALLBACK callback = m->eventCallback;
            void* user = m->eventUser;
            Movie_Close(m);
            if (callback) callback(m, MOVIE_EVENT_OPEN_FAILED, user);
        }
        m = next;
    }
}

// Returns no result: a failed open arrives as MOVIE_EVENT_OPEN_FAILED from a later Movie_Update. A
// null heap selects the default one.
void Movie_OpenFile(MOVIE* movie, const char16_t* name, MOVIE_CALLBACK callback, void* user, int32_t loop,
                    ZQHEAPINTERFACE* heap)
{
    if (Begin(movie, callback, user, loop, heap, nullptr, 0)) Video_OpenFile(movie->decoder, name);
}

void Movie_OpenMemory(MOVIE* movie, const void* address, uint32_t size, MOVIE_CALLBACK callback, void* user,
                      int32_t loop, ZQHEAPINTERFACE* heap)
{
    if (Begin(movie, callback, user, loop, heap, nullptr, 0)) Video_OpenMemory(movie->decoder, address, size);
}

void Movie_OpenFileWithAudio(MOVIE* movie, const char16_t* name, const void* audio, uint32_t audioSize,
                             MOVIE_CALLBACK callback, void* user, int32_t loop, ZQHEAPINTERFACE* heap)
{
    // A block too short for its header plays as no audio.
    const void* block = audio && audioSize >= MOVIE_AUDIO_HEADER ? audio : nullptr;
    if (Begin(movie, callback, user, loop, heap, block, block ? audioSize : 0)) Video_OpenFile(movie->decoder, name);
    if (!block) {
        movie->audioSampleRate = 0;
    }
}

uint32_t Movie_MemoryNeeded(const MOVIE* movie)
{
    // The frame is rounded up to 128 bytes, and 128 more cover the alignment loss in Movie_Start.
    // A 640 x 480 movie with decoded sound and no extra memory needs 1228800 + 128 + 524288 =
    // 1753216 bytes.
    uint32_t bytes = ((movie->frameSize + 127) & ~127u) + 128 + movie->extraMemory;
    if (HasDecodedAudio(movie)) bytes += MOVIE_AUDIO_RING;
    return bytes;
}

int32_t Movie_Start(MOVIE* movie, void* memory, MOVIE_CALLBACK stopCallback, void* stopUser)
{
    MOVIE* m = movie;
    m->stopCallback = stopCallback;
    m->stopUser = stopUser;
    // A frameSize of 0 means the start came before the size report. A movie that has played to its
    // end keeps its started flag, so it has to be reopened to play again. The stop callback is
    // replaced even when 0 is returned.
    if (!m->decoder || !memory || (m->flags & MOVIE_FLAG_STARTED) || m->frameSize == 0) {
        return 0;
    }
    // The caller's memory holds the decoder's picture memory, then the frame buffer, then the
    // audio ring. It stays in use until Movie_Close and has to be at least Movie_MemoryNeeded
    // bytes.
    uint8_t* base = static_cast<uint8_t*>(memory);
    Video_SetPictureMemory(m->decoder, base);
    // Rounds up to the next 128-byte boundary: 0x1001 becomes 0x1080, and 0x1080 stays.
    m->frameBuffer = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(base + m->extraMemory) + 127) & ~static_cast<uintptr_t>(127));
    std::memset(m->frameBuffer, 0, m->frameSize);
    m->textureMade = Texture_Create(&m->texture, MOVIE_TEXTURE_FORMAT, static_cast<uint32_t>(m->width),
                                    static_cast<uint32_t>(m->height), 1, 1, 1, m->frameBuffer, 0, 0, nullptr, 0) ? 1 : 0;
    if (m->flags & MOVIE_FLAG_SEPARATE_AUDIO) {
        if (StartStream(m)) {
            if (!AudioStream_QueueData(&m->stream, m->audioRing + MOVIE_AUDIO_HEADER, m->audioRingSize - MOVIE_AUDIO_HEADER,
                                       nullptr)) {
                DebugOutput_WriteNarrow("Problem starting in-memory audio stream\n");
            }
        }
    } else if (m->audioSampleRate != 0) {
        m->audioRing = m->frameBuffer + m->frameSize;
        const uint32_t align = m->audioBlockAlign > 0 ? static_cast<uint32_t>(m->audioBlockAlign) : 1;
        // Trimmed to whole audio blocks so that the wrap does not cut one in two: with blocks of
        // 72 bytes the 524288 become 524232.
        m->audioRingSize = MOVIE_AUDIO_RING - MOVIE_AUDIO_RING % align;
        m->audioWrite = 0;
        StartStream(m);
        if (m->audioActive) Snd_SetVolume(AudioStream_GetSound(&m->stream), m->volume);
    }
    m->flags |= MOVIE_FLAG_STARTED;
    m->state = MOVIE_STATE_PLAYING;
    return 1;
}

bool Movie_Pause(MOVIE* movie)
{
    // The flag guards against pausing twice and also holds back ResumeAudio.
    if (!movie->decoder || (movie->flags & MOVIE_FLAG_PAUSED)) return false;
    movie->decoder->paused = 1;
    if (movie->audioActive) AudioStream_Pause(&movie->stream);
    movie->flags |= MOVIE_FLAG_PAUSED;
    return true;
}

bool Movie_Resume(MOVIE* movie)
{
    if (!movie->decoder || !(movie->flags & MOVIE_FLAG_PAUSED)) return false;
    movie->decoder->paused = 0;
    if (movie->audioActive) AudioStream_Resume(&movie->stream);
    movie->flags &= ~MOVIE_FLAG_PAUSED;
    return true;
}

// The volume is kept in any case; without an active stream it takes effect when Movie_Start or
// ResumeAudio applies it.
void Movie_SetVolume(MOVIE* movie, float volume)
{
    movie->volume = volume;
    if ((movie->flags & MOVIE_FLAG_STARTED) && movie->audioActive) {
        Snd_SetVolume(AudioStream_GetSound(&movie->stream), volume);
    }
}

// A started movie still reads as opened until its ready event is out and the decoder itself has
// started.
int32_t Movie_GetState(const MOVIE* movie)
{
    if (!movie->decoder) return MOVIE_STATE_STOPPED;
    if (movie->state == MOVIE_STATE_PLAYING && ((movie->flags & MOVIE_FLAG_OPEN_PENDING) || !movie->decoder->started)) {
        return MOVIE_STATE_OPENED;
    }
    return movie->state;
}

// The picture fills the whole texture, hence the corners 0 and 1. The record belongs to the movie
// and is zeroed until Movie_Start creates the texture.
TEXTURE_RECORD* Movie_GetTexture(MOVIE* movie, float* u0, float* v0, float* u1, float* v1)
{
    if (u0) *u0 = 0.0f;
    if (v0) *v0 = 0.0f;
    if (u1) *u1 = 1.0f;
    if (v1) *v1 = 1.0f;
    return &movie->texture;
}

int32_t Movie_GetWidth(const MOVIE* movie)
{
    return movie->width;
}

int32_t Movie_GetHeight(const MOVIE* movie)
{
    return movie->height;
}

// Sends no event and can be repeated, since each release below first checks that there is
// something to release.
void Movie_Close(MOVIE* movie)
{
    MOVIE* m = movie;
    Gfx_WaitForPusher();
    // Whatever the state: the texture, the stream and its memory go with the movie.
    if (m->textureMade) {
        Texture_Release(&m->texture);
        m->textureMade = 0;
    }
    ReleaseAudio(m);
    DestroyDecoder(m);
    Unlink(m);
    m->flags &= ~(MOVIE_FLAG_OPEN_PENDING | MOVIE_FLAG_STARTED | MOVIE_FLAG_PAUSED);
    m->state = MOVIE_STATE_STOPPED;
}

void Movie_SetDefaultHeap(ZQHEAPINTERFACE* heap)
{
    g_movies.defaultHeap = heap;
}

// Falls back to the game heap, so opens have a heap even when none was set.
ZQHEAPINTERFACE* Movie_GetDefaultHeap()
{
    return g_movies.defaultHeap ? g_movies.defaultHeap : Main_GetGameHeap();
}

uint32_t Movie_GetAudioBytesQueued()
{
    return g_movies.audioBytesQueued;
}
