// Profiler graph: an on-screen bar chart of per-frame timings and counts. Engine code measures a
// piece of work as a line: a named row opened at a start time, cut into up to 15 coloured
// segments by marks, and closed. Lines are registered again every frame in the same order; a
// line that keeps its name at its index keeps its peak and average.
#pragma once

#include <cstdint>

struct GFX_TIMING_REPORT;
struct FRAME_TIMING;
struct CAMERA_VIEW;

enum : int32_t {
    PROFILER_MAX_LINES = 32,
    PROFILER_MAX_SEGMENTS = 16,  // segment 0 unused; 1 to 15
    PROFILER_NAME_CHARS = 32,
    PROFILER_PEAK_HOLD = 120,    // frames
    PROFILER_ROW_PIXELS = 16,
};

enum PROFILER_LINE_STATE : int32_t { PROFILER_LINE_FREE = 0, PROFILER_LINE_OPEN = 1, PROFILER_LINE_CLOSED = 2 };
enum PROFILER_LINE_KIND : int32_t { PROFILER_TIME_LINE = 0, PROFILER_COUNT_LINE = 1 };

struct PROFILER_SEGMENT {
    int64_t duration;  // ticks
    int32_t events;
    uint32_t colour;   // ARGB; only opaque segments count in the printed value
};

struct PROFILER_LINE {
    int32_t state;
    int32_t kind;
    char16_t name[PROFILER_NAME_CHARS];
    int64_t total;         // closed frames' durations (averaging)
    float scale;           // seconds per tick
    int32_t samples;
    int64_t segmentStart;
    int64_t peak;
    int32_t peakHold;
    int32_t frameCount;    // events of the open segment (saturating)
    int32_t lineCountTotal;
    int32_t segmentCount;  // index of the open segment
    PROFILER_SEGMENT segments[PROFILER_MAX_SEGMENTS];
};

struct PROFILER_GRAPH {
    uint8_t enabled;
    uint8_t averaging;
    uint8_t showValues;
    uint8_t showNames;
    uint8_t fromTop;
    int32_t lineCount;
    float barTimeScale;    // a full bar is 1/this seconds
    float countScale;
    float valueTimeScale;  // printed value = seconds / frame period * this
    int32_t edgeOffset;
    int32_t margin;
    int32_t rowInset;
    float widestTextColumn;
    PROFILER_LINE lines[PROFILER_MAX_LINES];
};

void ProfilerGraph_Init(PROFILER_GRAPH* graph);
void ProfilerGraph_SetBarTimeScale(PROFILER_GRAPH* graph, float value);
void ProfilerGraph_SetValueTimeScale(PROFILER_GRAPH* graph, float value);
void ProfilerGraph_Reset(PROFILER_GRAPH* graph);
// Line index, or -1 when all 32 are in use (later calls with -1 are ignored).
int32_t ProfilerGraph_BeginLineAt(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour, int64_t start,
                                  float secondsPerTick);
int32_t ProfilerGraph_BeginLine(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour);
int32_t ProfilerGraph_BeginCountLineAt(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour,
                                       int64_t start, float secondsPerTick);
int32_t ProfilerGraph_BeginCountLine(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour);
void ProfilerGraph_AddCount(PROFILER_GRAPH* graph, int32_t line, int32_t n);
void ProfilerGraph_MarkAt(PROFILER_GRAPH* graph, int32_t line, uint32_t nextColour, int64_t time);
void ProfilerGraph_Mark(PROFILER_GRAPH* graph, int32_t line, uint32_t nextColour);
void ProfilerGraph_EndLineAt(PROFILER_GRAPH* graph, int32_t line, int64_t time);
void ProfilerGraph_EndLine(PROFILER_GRAPH* graph, int32_t line);
void ProfilerGraph_EndAllAt(PROFILER_GRAPH* graph, int64_t time);
void ProfilerGraph_EndAll(PROFILER_GRAPH* graph);

// Sum of a closed line's segments (0 for a stop longer than 3 s); the printed value of a line.
int64_t ProfilerGraph_LineSum(const PROFILER_LINE* line);
float ProfilerGraph_LineValue(const PROFILER_GRAPH* graph, const PROFILER_LINE* line, float framePeriod);
// The label drawn in front of a line's bar ("%s %.3f", at most 40 characters).
int32_t ProfilerGraph_FormatLabel(const PROFILER_GRAPH* graph, const PROFILER_LINE* line, float framePeriod,
                                  char16_t* out, int32_t capacity);

// Draws the graph over the screen (frame end). Nothing unless enabled and a line exists.
void ProfilerGraph_Draw(PROFILER_GRAPH* graph);

// The frame's timing rows: resets the graph, then "Cpu", "PusherThread" and the set extra rows
// "Cpu0" to "Cpu5" of the device's stamps.
void ProfilerGraph_AddFrameTimings(PROFILER_GRAPH* graph, const GFX_TIMING_REPORT* report, const int64_t* extraRows,
                                   const int32_t* extraRowSet);
// Hooks the device graph and the frame-timing display into the device's frames: the timing rows
// after each Gfx_BeginFrame report, the graph and (when visible) the display at frame end.
void ProfilerGraph_InstallFrameHooks();
void ProfilerGraph_RemoveFrameHooks();

// The graph's own screen view of the back buffer (made by the debug font's start, made again
// when the back buffer's size changed), current while the graph and the frame-timing display
// draw; the view that was current before is current again afterwards.
void ProfilerGraph_InitScreenView();
CAMERA_VIEW* ProfilerGraph_GetScreenView();
// Width and height of a screen view's volume in whole pixels.
void ProfilerGraph_ScreenExtent(const CAMERA_VIEW* screen, int32_t* width, int32_t* height);

// The frame-timing display: bars of the recorder's rows for the given number of frames (bit 30:
// no grid lines).
void FrameTiming_Draw(FRAME_TIMING* recorder, int32_t frames);
