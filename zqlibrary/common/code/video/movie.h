// The movie player: movies decoded by the engine's video decoder into a 32-bit frame buffer that
// is also a texture's memory, with their sound decoded along with the pictures (or given as a
// separate in-memory audio block) and played through an audio stream. A frame callback advances
// every open movie and reports its events.
#pragma once

#include <cstdint>

#include "audio/audiostream.h"
#include "gfx/texture.h"

class ZQHEAPINTERFACE;
struct MOVIE;
struct VIDEO_DECODER;

typedef void (*MOVIE_CALLBACK)(MOVIE* movie, int32_t code, void* user);

enum : int32_t {
    MOVIE_STATE_OPENED = 0,
    MOVIE_STATE_PLAYING = 1,
    MOVIE_STATE_STOPPED = 4,

    MOVIE_EVENT_READY = 2,
    MOVIE_EVENT_FAILED = 3,       // the decoder reported bad data
    MOVIE_EVENT_OPEN_FAILED = 4,  // the file did not open
    MOVIE_STOP_FINISHED = 4,      // the stop callback's code
};

enum : uint32_t {
    MOVIE_FLAG_OPEN_PENDING = 1u << 0,  // the ready event has not been sent
    MOVIE_FLAG_STARTED = 1u << 1,
    MOVIE_FLAG_PAUSED = 1u << 2,
    MOVIE_FLAG_SEPARATE_AUDIO = 1u << 3,
    MOVIE_FLAG_MASK = 0xFu,

    MOVIE_AUDIO_RING = 0x80000,        // decoded audio, in the movie's memory block
    MOVIE_STREAM_BLOCK = 65536,        // the stream's output block and read ring
    MOVIE_AUDIO_HEADER = 20,           // of a separate audio block
    MOVIE_TEXTURE_FORMAT = 21,         // A8R8G8B8
};

struct MOVIE {
    MOVIE_CALLBACK eventCallback;
    void* eventUser;
    MOVIE_CALLBACK stopCallback;
    void* stopUser;
    int32_t state;  // MOVIE_STATE_*
    ZQHEAPINTERFACE* heap;
    int32_t width;
    int32_t height;
    int32_t audioChannels;
    int32_t audioSampleRate;
    int32_t audioBytesPerSample;
    int32_t audioKind;  // 1 PCM, 6 block-interleaved IMA ADPCM
    int32_t audioBlockAlign;
    uint32_t flags;     // MOVIE_FLAG_*
    VIDEO_DECODER* decoder;
    TEXTURE_RECORD texture;
    AUDIO_STREAM stream;
    float volume;
    uint8_t* frameBuffer;
    uint32_t frameSize;    // width x height x 4
    uint32_t extraMemory;  // what the decoder asked for
    uint8_t* outputBlock;
    uint32_t outputSize;
    uint8_t* readRing;
    uint32_t readRingSize;
    uint8_t* audioRing;    // or the separate audio block
    uint32_t audioRingSize;
    uint32_t audioWrite;
    int32_t textureMade;
    int32_t audioActive;   // the stream was started
    MOVIE* previous;
    MOVIE* next;
};

// Counted start: the first takes the default heap (the game heap unless set), the time base and
// registers the frame callback; 0 when the registration fails.
int32_t Movie_StartModule();
void Movie_StopModule();
// The frame callback: advances every open movie by the milliseconds since the last call.
void Movie_Update();
// Where the frame callback reads the time (tests move their own clock); null: the tick counter.
void Movie_SetTickSource(int64_t (*read)());

void Movie_OpenFile(MOVIE* movie, const char16_t* name, MOVIE_CALLBACK callback, void* user, int32_t loop,
                    ZQHEAPINTERFACE* heap);
void Movie_OpenMemory(MOVIE* movie, const void* address, uint32_t size, MOVIE_CALLBACK callback, void* user,
                      int32_t loop, ZQHEAPINTERFACE* heap);
void Movie_OpenFileWithAudio(MOVIE* movie, const char16_t* name, const void* audio, uint32_t audioSize,
                             MOVIE_CALLBACK callback, void* user, int32_t loop, ZQHEAPINTERFACE* heap);
// Valid once the size and audio reports have come from the decoder.
uint32_t Movie_MemoryNeeded(const MOVIE* movie);
int32_t Movie_Start(MOVIE* movie, void* memory, MOVIE_CALLBACK stopCallback, void* stopUser);
bool Movie_Pause(MOVIE* movie);
bool Movie_Resume(MOVIE* movie);
void Movie_SetVolume(MOVIE* movie, float volume);
int32_t Movie_GetState(const MOVIE* movie);
TEXTURE_RECORD* Movie_GetTexture(MOVIE* movie, float* u0, float* v0, float* u1, float* v1);
int32_t Movie_GetWidth(const MOVIE* movie);
int32_t Movie_GetHeight(const MOVIE* movie);
// Releases the texture, the audio stream and its memory and the decoder; unlinks the movie.
void Movie_Close(MOVIE* movie);
void Movie_SetDefaultHeap(ZQHEAPINTERFACE* heap);
ZQHEAPINTERFACE* Movie_GetDefaultHeap();
// Audio bytes queued since the last open (diagnostics).
uint32_t Movie_GetAudioBytesQueued();
