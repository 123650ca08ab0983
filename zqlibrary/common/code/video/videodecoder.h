// The movie decoder: reads a movie through its stream reader, decodes up to four frames per
// update to keep up with the elapsed time, and packs the newest picture into the caller's
// memory bottom-up in the output format the caller chose.
#pragma once

#include <cstdint>

#include "video/coefstream.h"
#include "video/motionfield.h"
#include "video/videoblock.h"
#include "video/videoframe.h"
#include "video/videoreader.h"

class ZQHEAPINTERFACE;
struct VIDEO_DECODER;

typedef void (*VIDEO_PICTURE_OPENED)(int32_t width, int32_t height, int32_t format, VIDEO_DECODER* decoder);
typedef void (*VIDEO_AUDIO_OPENED)(int32_t channels, int32_t sampleRate, int32_t bytesPerSample, int32_t kind,
                                   int32_t blockAlign, VIDEO_DECODER* decoder);
typedef void (*VIDEO_FRAME_AUDIO)(const uint8_t* data, uint32_t size, VIDEO_DECODER* decoder);
typedef void (*VIDEO_RESTARTED)(VIDEO_DECODER* decoder);
typedef void (*VIDEO_FRAME_DECODED)(VIDEO_DECODER* decoder);

enum : int32_t {
    VIDEO_OUTPUT_UYVY = 0,
    VIDEO_OUTPUT_YUY2 = 1,
    VIDEO_OUTPUT_RGB32 = 2,
    VIDEO_OUTPUT_PACKED_YUV = 4,  // bytes V, Y, U, 255
    VIDEO_BORDER = 16,
    VIDEO_CATCH_UP_FRAMES = 4,
};

// Per-frame state of the block rows: class bytes, the intra map and two coefficient rows.
struct VIDEO_ROW_STATE {
    int32_t width;
    int32_t height;
    int32_t pitch;
    int32_t blocksPerRow;
    int32_t blockRows;
    int32_t macroblocksPerRow;
    int32_t macroblockRows;
    uint8_t* memory;      // one heap block for all below
    uint8_t* classes[2];
    uint8_t* intraMap;    // one byte per luma block
    int16_t* rows[2];     // blocksPerRow x 64 coefficients each, 128-byte aligned
    COEF_STREAM luma;
    COEF_STREAM chroma;
    VIDEO_MATRICES matrices;
};

struct VIDEO_DECODER {
    VIDEO_PICTURE_OPENED pictureOpened;
    VIDEO_AUDIO_OPENED audioOpened;
    VIDEO_FRAME_AUDIO frameAudio;
    VIDEO_RESTARTED restarted;
    VIDEO_FRAME_DECODED frameDecoded;  // every frame taken from the reader, audio or not
    void* owner;  // the caller's, not read here
    ZQHEAPINTERFACE* heap;
    int32_t motionParameter;
    VIDEO_STREAM_READER reader;
    int32_t outputFormat;
    int32_t width;
    int32_t height;
    float framesPerSecond;
    int32_t loop;
    int32_t started;
    uint32_t pictureMemorySize;
    uint8_t* pictureMemory;  // the caller's; null until given
    VIDEO_ROW_STATE rowState;
    VIDEO_FRAME pictures[2];
    int32_t current;  // index of the current picture; the other is the previous one
    MOTION_FIELD motion;
    int32_t frameCount;
    int32_t nextFrame;
    int32_t lastMotionFrame;
    uint32_t elapsedMs;
    int32_t paused;
    int32_t decodingStarted;
    int32_t endHandled;
    int32_t newPicture;
    uint8_t saturation[1024];  // 384 zeros, 0 to 255, 384 times 255
};

// Constructs the decoder in place (raw memory of sizeof(VIDEO_DECODER) is enough).
void Video_Construct(VIDEO_DECODER* decoder, ZQHEAPINTERFACE* heap);
// Releases what the decoder holds: buffers, ring, file and its thread; the memory stays the caller's.
void Video_Destroy(VIDEO_DECODER* decoder);
int32_t Video_OpenFile(VIDEO_DECODER* decoder, const char16_t* name);
int32_t Video_OpenMemory(VIDEO_DECODER* decoder, const void* base, uint32_t size);
void Video_SetOutputFormat(VIDEO_DECODER* decoder, int32_t format);
void Video_SetLoop(VIDEO_DECODER* decoder, int32_t loop);
// The picture memory, at least pictureMemorySize bytes, owned by the caller.
void Video_SetPictureMemory(VIDEO_DECODER* decoder, void* memory);
// Reader state 3, 5, 6, 7 or 8 (others while opening); *newPicture when out was written.
int32_t Video_Update(VIDEO_DECODER* decoder, uint32_t elapsedMs, uint8_t* out, int32_t pitch, int32_t* newPicture);
void Video_Stop(VIDEO_DECODER* decoder);
// Why the decoder stopped in state 7 or 8 ("" otherwise).
const char* Video_GetError(const VIDEO_DECODER* decoder);

// Pieces, for the tests and the benchmark.
int32_t Video_DecodeFrame(VIDEO_DECODER* decoder, const VIDEO_FRAME_RECORD* frame);
void Video_PackOutput(VIDEO_DECODER* decoder, uint8_t* out, int32_t pitch);
// Modes: eight 2-bit modes for the coefficients at zig-zag 0, 1, 2, 3, 5, 6, 9, 10.
void Video_PredictRow(int16_t* row, const int16_t* above, int32_t blocks, const uint8_t* modes, int32_t firstRow,
                      uint8_t* classes);
void Video_InitSaturationTable(uint8_t* table);
