// Frame timing and pacing. The recorder keeps the begin and end ticks of thirteen named rows for
// the last eight frames: the recording thread stamps rows 0 to 2 around Gfx_BeginFrame and
// Gfx_EndFrame, the pusher rows 3 to 5 around playing, presenting and waiting. Pacing collects
// the presentation intervals that seven requesters ask for and, in its fixed-rate mode, holds
// each frame until a whole number of sixtieths of a second has passed.
#pragma once

#include <cstdint>

#include "core/thread.h"

enum : int32_t {
    FRAME_TIMING_ROWS = 13,
    FRAME_TIMING_FRAMES = 8,
    FRAME_TIMING_FIRST_NUMBER = 143633,  // no real frame matches the fresh records
};

enum FRAME_TIMING_ROW_ID : int32_t {
    FRAME_ROW_CPU_UPDATE = 0,
    FRAME_ROW_CPU_WAIT = 1,
    FRAME_ROW_CPU_RENDER = 2,
    FRAME_ROW_D3D_PUSH = 3,
    FRAME_ROW_D3D_PRESENT = 4,
    FRAME_ROW_D3D_WAIT = 5,
};

enum : uint32_t { FRAME_ROW_BEGUN = 0x1, FRAME_ROW_ENDED = 0x2 };

struct FRAME_TIMING_ROW {
    int64_t begin;
    int64_t end;
    int64_t paused;   // gaps between an end and a following begin
    int64_t lastEnd;
    uint32_t flags;
    uint32_t reserved;
};
static_assert(sizeof(FRAME_TIMING_ROW) == 40);

struct FRAME_TIMING_FRAME {
    FRAME_TIMING_FRAME* next;
    int32_t frame;
    FRAME_TIMING_ROW rows[FRAME_TIMING_ROWS];
};

struct FRAME_TIMING {
    FRAME_TIMING_FRAME frames[FRAME_TIMING_FRAMES];
    FRAME_TIMING_FRAME* oldest;  // taken by the next new frame number
    float x, y;     // top-left corner of the display (16, 128)
    float scale;    // sixtieths of a second per displayed frame (3)
    THREAD_LOCK lock;
    const char16_t* labels[FRAME_TIMING_ROWS];
    int32_t labelWidth;  // 8 pixels per character of the longest label
    int32_t ready;
    int32_t visible;
};

// The engine-wide recorder (initialised on first use).
FRAME_TIMING* FrameTiming_Get();
void FrameTiming_Init(FRAME_TIMING* recorder);
void FrameTiming_Stamp(FRAME_TIMING* recorder, int32_t row, int32_t frame, int32_t begin);
void FrameTiming_Begin(int32_t row, int32_t frame);
void FrameTiming_End(int32_t row, int32_t frame);
// The record of a frame, or null when the ring no longer holds it (read under the caller's care).
const FRAME_TIMING_FRAME* FrameTiming_Find(const FRAME_TIMING* recorder, int32_t frame);
void FrameTiming_SetLabel(int32_t row, const char16_t* text);
void FrameTiming_SetPlacement(float x, float y, float scale);
int32_t FrameTiming_IsVisible();
int32_t FrameTiming_SetVisible(int32_t visible);  // returns the previous value

// Extra profiler rows "Cpu0" to "Cpu5".
void Gfx_SetTimingRow(int32_t index, int64_t ticks);

enum : int32_t { FRAME_PACING_REQUESTERS = 7 };

struct FRAME_PACING {
    int32_t interval[FRAME_PACING_REQUESTERS];
    int32_t busy[FRAME_PACING_REQUESTERS];
    int32_t fixedRate;
    float framePeriod;
    int32_t combinedBusy;
    int32_t combinedInterval;
    int64_t lastTick;  // 0: none yet
};

FRAME_PACING* FramePacing_Get();
void FramePacing_Init();
void FramePacing_Shutdown();
void FramePacing_RequestInterval(int32_t requester, int32_t interval, int32_t busy);
void FramePacing_EnableFixedRate();
void FramePacing_DisableFixedRate();
int32_t FramePacing_IsBusy();
int32_t FramePacing_GetInterval();
float FramePacing_GetFrameTime();
void FramePacing_Recompute(FRAME_PACING* pacing);
void FramePacing_Wait();  // end-frame callback
