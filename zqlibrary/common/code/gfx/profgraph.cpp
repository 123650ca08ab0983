// Profiler graph lines and their drawing.
#include "gfx/profgraph.h"

#include <cstring>

#include "core/format.h"
#include "core/maths.h"
#include "core/numfmt.h"
#include "core/ticks.h"
#include "core/wstr.h"
#include "gfx/debugtext.h"
#include "gfx/device.h"
#include "gfx/prim.h"
#include "gfx/profgraph_local.h"
#include "gfx/view.h"

namespace {

// The screen view the graph and the frame-timing display draw in, whatever view is current.
struct PROFILER_SCREEN {
    // Shared by every caller of ProfilerGraph_GetScreenView, which refreshes it in place, so the
    // pointer it hands out always leads to this one object.
    alignas(16) CAMERA_VIEW view;
    int32_t ready;
};
PROFILER_SCREEN g_screen;

// Gives null for an index out of range or a line not open. The -1 that BeginLine returns on a full
// graph therefore passes harmlessly through the count, mark and end calls.
PROFILER_LINE* OpenLine(PROFILER_GRAPH* graph, int32_t line) {
    if (line < 0 || line >= PROFILER_MAX_LINES) return nullptr;
    PROFILER_LINE* l = &graph->lines[line];
    return l->state == PROFILER_LINE_OPEN ? l : nullptr;
}

int32_t Saturate(int32_t value, int32_t n) {
    // Added in 64 bits so that passing 0x7FFFFFFF can be seen and clamped; a 32-bit sum would
    // already have overflowed.
    int64_t sum = static_cast<int64_t>(value) + n;
    return sum > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(sum);
}

int32_t NameLength(const char16_t* s) {
    int32_t n = 0;
    while (n < PROFILER_NAME_CHARS && s[n] != 0) ++n;
    return n;
}

// Takes the next slot and opens its first segment, or returns -1 when all slots are used. Segments
// are numbered from 1, and segmentCount is the index of the one still running, so entry 0 stays
// empty.
int32_t BeginLine(PROFILER_GRAPH* graph, const char16_t* name, uint32_t colour, int64_t start, float perTick,
                  int32_t kind) {
    if (graph->lineCount >= PROFILER_MAX_LINES) return -1;
    int32_t index = graph->lineCount++;
    PROFILER_LINE* l = &graph->lines[index];
    if (name == nullptr) name = u"";
    l->state = PROFILER_LINE_OPEN;
    l->kind = kind;
    l->segmentStart = start;
    l->scale = perTick;
    l->frameCount = 0;
    l->lineCountTotal = 0;
    l->segmentCount = 1;
    std::memset(l->segments, 0, sizeof(l->segments));
    l->segments[1].colour = colour;
    // Peak and average belong to a name in a slot. ProfilerGraph_Reset leaves them in place, so a
    // line begun again under the same name in the same slot carries them on, while another name
    // starts from zero. The test has to come before the name is overwritten below.
    if (!Str_EqualBounded(l->name, name, PROFILER_NAME_CHARS - 1)) {
        l->peak = 0;
        l->total = 0;
        l->samples = 0;
    }
    int32_t n = 0;
    for (; n < PROFILER_NAME_CHARS - 1 && name[n] != 0; ++n) l->name[n] = name[n];
    // Clears the tail as well, so the name is always terminated and nothing of a longer earlier
    // name remains.
    for (; n < PROFILER_NAME_CHARS; ++n) l->name[n] = 0;
    return index;
}


}  // namespace

void ProfilerGraph_Init(PROFILER_GRAPH* graph) {
    std::memset(graph, 0, sizeof(*graph));
    graph->showValues = 1;
    graph->showNames = 1;
    // Bar length is seconds times this, as a fraction of the bar area: at 120 a full bar is 1/120
    // s, about 8.33 ms.
    graph->barTimeScale = 120.0f;
    graph->countScale = 1000000.0f;
    // Scales the printed figure only; 100 makes it a percentage of the frame period.
    graph->valueTimeScale = 100.0f;
    graph->margin = 10;
    graph->rowInset = 10;
}

void ProfilerGraph_SetBarTimeScale(PROFILER_GRAPH* graph, float value) { graph->barTimeScale = value; }
void ProfilerGraph_SetValueTimeScale(PROFILER_GRAPH* graph, float value) { graph->valueTimeScale = value; }

// Frees the slots but keeps names, peaks and averaging sums, which BeginLine compares and carries
// over when the same lines return in the same order.
void ProfilerGraph_Reset(PROFILER_GRAPH* graph) {
    for (PROFILER_LINE& l : graph->lines) l.state = PROFILER_LINE_FREE;
    graph->lineCount = 0;
}

int32_t ProfilerGraph_BeginLineAt(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour, int64_t start,
                                  float secondsPerTick) {
    return BeginLine(graph, name, firstColour, start, secondsPerTick, PROFILER_TIME_LINE);
}
int32_t ProfilerGraph_BeginLine(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour) {
    return BeginLine(graph, name, firstColour, Time_ReadTicks(), Time_SecondsPerTick(), PROFILER_TIME_LINE);
}
// A count line still records segment times, but its bar and figure come from the counts added to
// it.
int32_t ProfilerGraph_BeginCountLineAt(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour,
                                       int64_t start, float secondsPerTick) {
    return BeginLine(graph, name, firstColour, start, secondsPerTick, PROFILER_COUNT_LINE);
}
int32_t ProfilerGraph_BeginCountLine(PROFILER_GRAPH* graph, const char16_t* name, uint32_t firstColour) {
    return BeginLine(graph, name, firstColour, Time_ReadTicks(), Time_SecondsPerTick(), PROFILER_COUNT_LINE);
}

void ProfilerGraph_AddCount(PROFILER_GRAPH* graph, int32_t line, int32_t n) {
    PROFILER_LINE* l = OpenLine(graph, line);
    if (l == nullptr) return;
    // Counted twice: frameCount belongs to the running segment and is cleared at each mark,
    // lineCountTotal runs on for the whole line.
    l->frameCount = Saturate(l->frameCount, n);
    l->lineCountTotal = Saturate(l->lineCountTotal, n);
}

// Closes the running segment at the given time and opens the next one in nextColour, so a colour
// describes the time after its mark, not before it.
void ProfilerGraph_MarkAt(PROFILER_GRAPH* graph, int32_t line, uint32_t nextColour, int64_t time) {
    PROFILER_LINE* l = OpenLine(graph, line);
    // With the last segment already running the mark is dropped and segmentStart stays, so the
    // remaining time all goes to that last segment and the line's sum is still complete.
    if (l == nullptr || l->segmentCount >= PROFILER_MAX_SEGMENTS - 1) return;
    PROFILER_SEGMENT& s = l->segments[l->segmentCount];
    s.duration = time - l->segmentStart;
    s.events = l->frameCount;
    l->segmentStart = time;
    l->frameCount = 0;
    l->segments[l->segmentCount + 1].colour = nextColour;
    ++l->segmentCount;
}

void ProfilerGraph_Mark(PROFILER_GRAPH* graph, int32_t line, uint32_t nextColour) {
    ProfilerGraph_MarkAt(graph, line, nextColour, Time_ReadTicks());
}

int64_t ProfilerGraph_LineSum(const PROFILER_LINE* l) {
    int64_t sum = 0;
    for (int32_t k = 1; k <= l->segmentCount && k < PROFILER_MAX_SEGMENTS; ++k) sum += l->segments[k].duration;
    // A stop in the debugger is no measurement.
    return sum > Time_SecondsToTicks(3.0f) ? 0 : sum;
}

// Closes the last segment, then updates peak and average. The line is closed first, so ending it
// twice changes nothing, and ProfilerGraph_EndAllAt can run over lines that were ended one by one.
void ProfilerGraph_EndLineAt(PROFILER_GRAPH* graph, int32_t line, int64_t time) {
    PROFILER_LINE* l = OpenLine(graph, line);
    if (l == nullptr) return;
    l->state = PROFILER_LINE_CLOSED;
    PROFILER_SEGMENT& s = l->segments[l->segmentCount];
    s.duration = time - l->segmentStart;
    s.events = l->frameCount;
    // Must follow the writing of the last duration, which is part of the sum.
    int64_t sum = ProfilerGraph_LineSum(l);
    // A higher sum becomes the peak at once and restarts the hold. Otherwise the hold counts down
    // one per ended line, and when it runs out the current sum replaces the peak, so an old spike
    // fades away.
    if (sum > l->peak || --l->peakHold < 1) {
        l->peak = sum;
        l->peakHold = PROFILER_PEAK_HOLD;
    }
    // Zero sums stay out of the mean, among them those ProfilerGraph_LineSum turned to zero for
    // being too long.
    if (graph->averaging && sum != 0) {
        l->total += sum;
        ++l->samples;
    }
}

void ProfilerGraph_EndLine(PROFILER_GRAPH* graph, int32_t line) { ProfilerGraph_EndLineAt(graph, line, Time_ReadTicks()); }

void ProfilerGraph_EndAllAt(PROFILER_GRAPH* graph, int64_t time) {
    for (int32_t i = 0; i < graph->lineCount; ++i) ProfilerGraph_EndLineAt(graph, i, time);
}
void ProfilerGraph_EndAll(PROFILER_GRAPH* graph) { ProfilerGraph_EndAllAt(graph, Time_ReadTicks()); }

// The number printed for a line. Counts come as a percentage of countScale: 250000 of 1000000
// gives 25. Times are related to the frame period: 4 ms of a 16 ms frame gives 25 at a
// valueTimeScale of 100.
float ProfilerGraph_LineValue(const PROFILER_GRAPH* graph, const PROFILER_LINE* l, float framePeriod) {
    if (l->kind == PROFILER_COUNT_LINE) return static_cast<float>(l->lineCountTotal) / graph->countScale * 100.0f;
    if (framePeriod <= 0) return 0;
    if (graph->averaging) {
        if (l->samples == 0) return 0;
        // Mean ticks per sample turned into seconds. The total was built from whole line sums, so
        // translucent segments count here, unlike in the single-frame figure below.
        return graph->valueTimeScale / framePeriod * (static_cast<float>(l->total) * l->scale) / l->samples;
    }
    int64_t opaque = 0;
    for (int32_t k = 1; k <= l->segmentCount && k < PROFILER_MAX_SEGMENTS; ++k) {
        // Only segments with full alpha count. A colour such as 0x80000080 keeps a stretch visible
        // in the bar but out of the figure.
        if ((l->segments[k].colour >> 24) == 0xFF) opaque += l->segments[k].duration;
    }
    return graph->valueTimeScale / framePeriod * (static_cast<float>(opaque) * l->scale);
}

int32_t ProfilerGraph_FormatLabel(const PROFILER_GRAPH* graph, const PROFILER_LINE* l, float framePeriod,
                                  char16_t* out, int32_t capacity) {
    if (capacity < 1) return 0;
    out[0] = 0;
    if (capacity > 41) capacity = 41;  // at most 40 characters
    if (graph->showValues) {
        // With names off the empty string still goes through the format, so the number keeps its
        // leading space.
        const char16_t* name = graph->showNames ? l->name : u"";
        float value = ProfilerGraph_LineValue(graph, l, framePeriod);
        auto args = Fmt_Args(&name, &value);
        return Fmt_Print(out, capacity, u"%s %.3f", args);
    }
    if (!graph->showNames) return 0;
    int32_t n = 0;
    for (; n < capacity - 1 && l->name[n] != 0; ++n) out[n] = l->name[n];
    out[n] = 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void ProfilerGraph_Draw(PROFILER_GRAPH* graph) {
    // Leaves before the view is touched, so widestTextColumn keeps its last value when nothing is
    // drawn.
    if (!graph->enabled || graph->lineCount < 1) return;
    alignas(16) CAMERA_VIEW saved;
    int32_t width, height;
    ProfilerGraph_EnterScreenView(&saved, &width, &height);
    // Rows that fit in one panel: a height of 720 with margin 10 gives 700 / 18 = 38. At least
    // one, since it is a divisor below.
    int32_t rows = (height - 2 * graph->margin) / 18;
    if (rows < 1) rows = 1;
    int32_t count = graph->lineCount > PROFILER_MAX_LINES ? PROFILER_MAX_LINES : graph->lineCount;
    // Rounded up: 40 lines at 38 rows need 2 panels.
    int32_t panels = (count + rows - 1) / rows;
    // Panels stand 5 pixels apart, and the last needs no gap after it, hence the + 5. Two panels
    // on a width of 1280 with margin 10 get 1255 / 2 = 627 each.
    int32_t panelWidth = (width - 5 * panels - 2 * graph->margin + 5) / panels;
    float framePeriod = Gfx_GetFrameTime();
    // Without a period ProfilerGraph_LineValue would give 0 for every time line.
    if (framePeriod <= 0) framePeriod = 1.0f / 60.0f;
    float widest = 0;
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);
    for (int32_t panel = 0; panel < panels; ++panel) {
        int32_t first = panel * rows;
        int32_t last = first + rows < count ? first + rows : count;
        int32_t left = graph->margin + panel * (panelWidth + 5);
        int32_t right = left + panelWidth;
        int32_t top = graph->rowInset + (graph->fromTop ? graph->edgeOffset : 0);
        int32_t bottom = height - graph->rowInset - (graph->fromTop ? 0 : graph->edgeOffset);
        int32_t longest = 0;
        if (graph->showNames) {
            for (int32_t i = first; i < last; ++i) {
                int32_t n = NameLength(graph->lines[i].name);
                if (n > longest) longest = n;
            }
        }
        // Eight pixels per character, plus 48 for the figure. A longest name of 12 at left 10 with
        // values on ends at 96 + 10 + 21 + 48 = 175.
        float textRight = static_cast<float>(longest * 8 + left + 21 + (graph->showValues ? 48 : 0));
        if (textRight > widest) widest = textRight;
        float barStart = textRight + 1;
        float barLength = static_cast<float>(right - 2) - barStart;
        if (barLength < 0) barLength = 0;
        // Top of row i: the first row starts 17 pixels inside the start edge.
        auto rowTop = [&](int32_t i) {
            return graph->fromTop ? static_cast<float>(top + 1 + 16 * i) : static_cast<float>(bottom - 17 - 16 * i);
        };
        PRIM_QUADS quads;
        PrimQuads_Begin(&quads, Prim_GetMaterial(&desc, 0), nullptr);
        for (int32_t i = first; i < last; ++i) {
            const PROFILER_LINE& l = graph->lines[i];
            float y = rowTop(i - first);
            float x = barStart;
            for (int32_t k = 1; k <= l.segmentCount && k < PROFILER_MAX_SEGMENTS; ++k) {
                const PROFILER_SEGMENT& s = l.segments[k];
                float length = l.kind == PROFILER_COUNT_LINE
                                   ? static_cast<float>(s.events) / graph->countScale * barLength
                                   : static_cast<float>(s.duration) * l.scale * graph->barTimeScale * barLength;
                if (length <= 0) continue;
                float end = x + length;
                // Once a bar reaches the panel's right side, x stays there and the later segments
                // add nothing.
                if (end > right) end = static_cast<float>(right);
                if (end > x) PrimQuads_Add(&quads, x, y, end, y + 15, 0, s.colour, 0, 0, 0, 0);
                x = end;
            }
            if (l.kind == PROFILER_TIME_LINE) {
                float peak = barStart + static_cast<float>(l.peak) * l.scale * graph->barTimeScale * barLength;
                // Keeps the two-pixel peak marker inside the panel when the peak is off the scale.
                if (peak + 2 > right) peak = static_cast<float>(right - 2);
                PrimQuads_Add(&quads, peak, y, peak + 2, y + 15, 0, 0xFFFFFF00u, 0, 0, 0, 0);
            }
        }
        // Frame along the text column and the start edge, grid at quarters of the bar area.
        float areaTop = rowTop(graph->fromTop ? 0 : last - first - 1);
        float areaBottom = areaTop + 16.0f * static_cast<float>(last - first);
        float edge = graph->fromTop ? static_cast<float>(top) : static_cast<float>(bottom);
        PrimQuads_Add(&quads, textRight, areaTop, textRight + 1, areaBottom, 0, 0xFFFFFFFFu, 0, 0, 0, 0);
        PrimQuads_Add(&quads, static_cast<float>(left), edge - (graph->fromTop ? 0 : 1), static_cast<float>(right),
                      edge + (graph->fromTop ? 1 : 0), 0, 0xFFFFFFFFu, 0, 0, 0, 0);
        const uint32_t kGrid[4] = {0xFF808080u, 0xFFC0C0C0u, 0xFF808080u, 0xFFFFFFFFu};
        for (int32_t q = 1; q <= 4; ++q) {
            // The fourth line marks full scale; with a barTimeScale of 120 the lines stand about
            // 2.08 ms apart.
            float gx = barStart + barLength * static_cast<float>(q) / 4.0f;
            PrimQuads_Add(&quads, gx, areaTop, gx + 1, areaBottom, 0, kGrid[q - 1], 0, 0, 0, 0);
        }
        PrimQuads_End(&quads);
        // Labels right-aligned to the text column, a shadow one pixel behind.
        for (int32_t i = first; i < last; ++i) {
            char16_t label[48];
            int32_t n = ProfilerGraph_FormatLabel(graph, &graph->lines[i], framePeriod, label, 41);
            if (n <= 0) continue;
            float x = textRight - 1 - 8.0f * static_cast<float>(n);
            float y = rowTop(i - first);
            DebugText_DrawWide(label, 0x80404040u, x + 1, y + 1, 0, 0, nullptr, nullptr, 0);
            DebugText_DrawWide(label, 0xFFC0C0C0u, x, y, 0, 0, nullptr, nullptr, 0);
        }
    }
    // The largest right end of a text column over all panels, as a screen x rather than a width.
    graph->widestTextColumn = widest;
    View_Apply(&saved);
}

void ProfilerGraph_InitScreenView() {
    View_InitScreen(&g_screen.view, nullptr);
    g_screen.ready = 1;
}

CAMERA_VIEW* ProfilerGraph_GetScreenView() {
    // Made before the device had its size, or kept over a mode change, it would not cover the
    // back buffer any more.
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    if (!g_screen.ready || g_screen.view.viewport[4] != static_cast<float>(back->width) ||
        g_screen.view.viewport[5] != static_cast<float>(back->height)) {
        ProfilerGraph_InitScreenView();
    }
    return &g_screen.view;
}

// Saves the current view before replacing it; the caller has to apply the saved one when done, as
// ProfilerGraph_Draw does.
void ProfilerGraph_EnterScreenView(CAMERA_VIEW* saved, int32_t* width, int32_t* height) {
    View_GetCurrent(saved);
    CAMERA_VIEW* screen = ProfilerGraph_GetScreenView();
    View_Apply(screen);
    ProfilerGraph_ScreenExtent(screen, width, height);
}

void ProfilerGraph_ScreenExtent(const CAMERA_VIEW* screen, int32_t* width, int32_t* height) {
    // The volume may run in either direction, so the sign is dropped: from 720 to 0 is still a
    // height of 720.
    float w = screen->volume[4] - screen->volume[0];
    float h = screen->volume[5] - screen->volume[1];
    *width = Math_FloatToInt(w < 0 ? -w : w);
    *height = Math_FloatToInt(h < 0 ? -h : h);
}

// ---------------------------------------------------------------------------------------------
// The frame's timing rows

void ProfilerGraph_AddFrameTimings(PROFILER_GRAPH* graph, const GFX_TIMING_REPORT* r, const int64_t* extraRows,
                                   const int32_t* extraRowSet) {
    ProfilerGraph_Reset(graph);
    float perTick = Time_SecondsPerTick();
    static const uint32_t kCpuColours[GFX_CPU_SEGMENTS] = {0xFF800000u, 0xFF004000u, 0xFF008000u, 0xFF00FF00u,
                                                           0xFF404000u, 0x80000080u, 0xFFFF0000u};
    // Each segment ends at its running sum; the row's own colour opens an empty first segment.
    int32_t line = ProfilerGraph_BeginLineAt(graph, u"Cpu", 0xFFFF0000u, 0, perTick);
    int64_t previous = 0;
    for (int32_t i = 0; i < r->cpuSegments && i < GFX_CPU_SEGMENTS; ++i) {
        // The report holds running sums, so each mark is set at the previous one. With sums 100,
        // 250 and 400 the marks fall at 0, 100 and 250, and the last segment runs on to cpuTotal.
        ProfilerGraph_MarkAt(graph, line, kCpuColours[i], previous);
        previous = r->cpu[i];
    }
    ProfilerGraph_EndLineAt(graph, line, r->cpuTotal);
    const GPU_FRAME_TIMING& p = r->pusher;
    int64_t total = p.frameEnd > p.frameStart ? p.frameEnd - p.frameStart : 0;
    const int64_t parts[4] = {p.playDuration, p.presentDuration, p.waitDuration, p.pumpDuration};
    static const uint32_t kPusherColours[5] = {0xFF800000u, 0xFF800080u, 0x800000FFu, 0x80000080u, 0xFFFF0000u};
    line = ProfilerGraph_BeginLineAt(graph, u"PusherThread", 0xFFFF0000u, 0, perTick);
    int64_t sum = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // These are durations, so the running sum is built here: parts of 5, 3, 2 and 1 put marks
        // at 0, 5, 8 and 10, and the rest begins at 11.
        ProfilerGraph_MarkAt(graph, line, kPusherColours[i], sum);
        sum += parts[i];
    }
    // The rest of the pusher's frame.
    ProfilerGraph_MarkAt(graph, line, kPusherColours[4], sum);
    // Never ends before the parts do, which keeps the rest from becoming negative when the frame's
    // total is missing or shorter.
    ProfilerGraph_EndLineAt(graph, line, total > sum ? total : sum);
    static const char16_t* const kExtraNames[6] = {u"Cpu0", u"Cpu1", u"Cpu2", u"Cpu3", u"Cpu4", u"Cpu5"};
    static const uint32_t kExtraColours[6] = {0xFF80FF80u, 0xFFFF8080u, 0xFFFF80FFu,
                                              0xFF80FFFFu, 0xFF8080FFu, 0xFF808080u};
    for (int32_t i = 0; i < 6 && extraRows != nullptr && extraRowSet != nullptr; ++i) {
        // A row left out moves the later ones up a slot, where BeginLine finds another name and
        // starts their peaks afresh.
        if (!extraRowSet[i]) continue;
        line = ProfilerGraph_BeginLineAt(graph, kExtraNames[i], kExtraColours[i], 0, perTick);
        ProfilerGraph_EndLineAt(graph, line, extraRows[i]);
    }
}

namespace {

void FrameTimingRows() {
    GFX_DEVICE* d = Gfx_GetDevice();
    ProfilerGraph_AddFrameTimings(Gfx_GetTimingGraph(), &d->timingReport, d->stamps.extraRow,
                                  d->stamps.extraRowSet);
}

}  // namespace

// Rows are rebuilt as a frame begins, from the report the device holds at that moment, and the
// drawing callback runs at the frame's end.
void ProfilerGraph_InstallFrameHooks() {
    Gfx_AddBeginFrameCallback(&FrameTimingRows, 1);
    Gfx_AddEndFrameCallback(&ProfilerGraph_DrawFrameEnd, 1);
}

void ProfilerGraph_RemoveFrameHooks() {
    Gfx_RemoveBeginFrameCallback(&FrameTimingRows);
    Gfx_RemoveEndFrameCallback(&ProfilerGraph_DrawFrameEnd);
}
