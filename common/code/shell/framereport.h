// The program's own frame timing: over a run of game frames (600 unless the command line asks for
// another count) it sums how long each frame spent simulating (everything before its drawing is
// recorded), recording the drawing, in cloth jobs (on the cloth workers) and rasterising (the
// pusher playing a frame), then writes one line with the averages, each one's share of the average
// frame and the worst frame against the 60 Hz budget. The pusher rasterises one frame while the
// next is simulated and recorded, so the shares may add up to more than the whole. "-frametiming"
// or "-frametiming=N" on the command line switches it on for the first game the program plays.
#pragma once

#include <cstdint>

#include "host/gfx/gfx.h"

enum : int32_t {
    FRAME_REPORT_DEFAULT_FRAMES = 600,
    FRAME_REPORT_MAX_FRAMES = 100000,
    FRAME_REPORT_LINE = 256,
    FRAME_REPORT_PROFILE_LINE = 320,
};

enum FRAME_REPORT_PART : int32_t {
    FRAME_REPORT_SIMULATION,
    FRAME_REPORT_RECORDING,
    FRAME_REPORT_CLOTH,
    FRAME_REPORT_RASTERISING,
    FRAME_REPORT_PARTS,
};

struct FRAME_REPORT {
    int32_t wanted;   // frames to measure; 0 while off
    int32_t frames;   // measured so far
    int32_t written;  // 1 once the run's line went out
    int64_t sums[FRAME_REPORT_PARTS];  // ticks
    int64_t frameSum;  // frame to frame
    int64_t worst;
    // Frames the message bar drew for long operations while the run went on (the main loop stood
    // still meanwhile): the line names them, as they are hitches no game frame shows.
    uint32_t heldFrames;
    char line[FRAME_REPORT_LINE];  // the last line written
};

FRAME_REPORT* FrameReport_Get();
// A fresh run of `frames` (clamped to 0..FRAME_REPORT_MAX_FRAMES; 0 switches the report off).
void FrameReport_Start(FRAME_REPORT* report, int32_t frames);
// 1 while a run is asked for and its line is not written yet.
int32_t FrameReport_IsRunning(const FRAME_REPORT* report);
// "-frametiming" gives 600 frames and "-frametiming=N" N (1 to 100000, a larger N the most); 0
// when the line has neither or N is not a number above 0.
int32_t FrameReport_FramesFromCommandLine(const char16_t* line);
// One game frame: its parts and the time since the previous frame began, in engine ticks
// (negative values count as 0). Returns 1 for the frame that completes the run, when the line is
// written.
int32_t FrameReport_AddFrame(FRAME_REPORT* report, const int64_t parts[FRAME_REPORT_PARTS], int64_t frame);
// The main loop's reading of game frames. A frame is measured from its start to the next frame's
// start, and counts only when a game was loaded from its start to its end: a game loads inside
// one frame of the main loop (the loading screen runs its own frames there), and that frame is
// the load, not a game frame.
// A game's first frames are not counted either, up to `settle` ticks of them: the first second
// of a game brings its own spikes (the last archives and textures coming in), not its frame rate.
struct FRAME_REPORT_CLOCK {
    int64_t previousStart;  // 0 before the first frame
    int32_t previousWhole;  // the previous frame ran in a game from its start to its end
    int64_t settle;         // ticks of a game's whole frames left out before frames count
    int64_t played;         // ticks of whole frames of the current game so far
};
enum : int32_t { FRAME_REPORT_SETTLE_MS = 1000 };
// At the end of a frame that began at `start`: the length of the frame before it when that one
// counts, else -1.
int64_t FrameReport_StepClock(FRAME_REPORT_CLOCK* clock, int64_t start, int32_t loadedAtStart, int32_t loadedAtEnd);
// The run's line: milliseconds at `ticksPerSecond`, shares of the average frame, the worst frame.
void FrameReport_Format(const FRAME_REPORT* report, int64_t ticksPerSecond, char* out, uint32_t size);
// The device's frame profile over the run, one line a pass (`pass` of profile->passCount) and a
// last line of the whole frame: per frame the draws, primitives, pixels shaded and the overdraw
// (shaded pixels over the target's), the clears and copies, and the time. Empty before a frame.
void FrameReport_FormatPass(const HostGfxFrameProfile* profile, uint32_t pass, char* out, uint32_t size);
void FrameReport_FormatProfileTotal(const HostGfxFrameProfile* profile, char* out, uint32_t size);
// One kind of draw of the profile (`kind` of profile->kindCount), per frame as a pass's line.
void FrameReport_FormatKind(const HostGfxFrameProfile* profile, uint32_t kind, char* out, uint32_t size);
// The run's profile lines to the debug output.
void FrameReport_PrintProfile(const HostGfxFrameProfile* profile);
