#include "common/code/shell/framereport.h"

#include <cstdio>
#include <cstring>

#include "core/debugout.h"
#include "core/ticks.h"

namespace {

constexpr const char16_t kSwitch[] = u"-frametiming";
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr const char* kNames[FRAME_REPORT_PARTS] = {"simulation", "recording", "cloth", "rasterising"};

FRAME_REPORT g_report;

uint32_t Length16(const char16_t* s)
{
    uint32_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

FRAME_REPORT* FrameReport_Get() { return &g_report; }

void FrameReport_Start(FRAME_REPORT* report, int32_t frames)
{
    *report = FRAME_REPORT{};
    report->wanted = frames < 0 ? 0 : frames > FRAME_REPORT_MAX_FRAMES ? FRAME_REPORT_MAX_FRAMES : frames;
}

int32_t FrameReport_IsRunning(const FRAME_REPORT* report) { return report->wanted > 0 && !report->written ? 1 : 0; }

int32_t FrameReport_FramesFromCommandLine(const char16_t* line)
{
    if (line == nullptr) return 0;
    const uint32_t want = Length16(kSwitch), length = Length16(line);
    for (uint32_t at = 0; at + want <= length; ++at) {
        if ((at > 0 && !IsSpace(line[at - 1])) || std::memcmp(line + at, kSwitch, want * sizeof(char16_t)) != 0) continue;
        const char16_t next = line[at + want];
        if (next == 0 || IsSpace(next)) return FRAME_REPORT_DEFAULT_FRAMES;
        if (next != u'=') continue;
        int64_t n = 0;
        uint32_t i = at + want + 1;
        for (; line[i] >= u'0' && line[i] <= u'9'; ++i) {
            if (n <= FRAME_REPORT_MAX_FRAMES) n = n * 10 + (line[i] - u'0');
        }
        if (i == at + want + 1 || (line[i] != 0 && !IsSpace(line[i])) || n <= 0) return 0;
        return n > FRAME_REPORT_MAX_FRAMES ? FRAME_REPORT_MAX_FRAMES : static_cast<int32_t>(n);
    }
    return 0;
}

int32_t FrameReport_AddFrame(FRAME_REPORT* report, const int64_t parts[FRAME_REPORT_PARTS], int64_t frame)
{
    if (report->wanted <= 0 || report->frames >= report->wanted) return 0;
    for (int32_t p = 0; p < FRAME_REPORT_PARTS; ++p) report->sums[p] += parts[p] > 0 ? parts[p] : 0;
    if (frame < 0) frame = 0;
    report->frameSum += frame;
    if (frame > report->worst) report->worst = frame;
    if (++report->frames < report->wanted) return 0;
    FrameReport_Format(report, Time_TicksPerSecond(), report->line, sizeof report->line);
    report->written = 1;
    DebugOutput_Print(report->line, DEBUG_CATEGORY_DEBUG);
    DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
    return 1;
}

void FrameReport_Format(const FRAME_REPORT* report, int64_t ticksPerSecond, char* out, uint32_t size)
{
    if (out == nullptr || size == 0) return;
    out[0] = 0;
    const int32_t n = report->frames;
    if (n <= 0 || ticksPerSecond <= 0) return;
    const double toMs = 1000.0 / static_cast<double>(ticksPerSecond) / n;
    const double frame = static_cast<double>(report->frameSum) * toMs;
    const double worst = static_cast<double>(report->worst) * 1000.0 / static_cast<double>(ticksPerSecond);
    int used = std::snprintf(out, size, "frame timing over %d game frames: frame %.2f ms (worst %.2f ms; %s %.2f ms)",
                             static_cast<int>(n), frame, worst, frame <= kBudgetMs ? "within" : "over", kBudgetMs);
    for (int32_t p = 0; p < FRAME_REPORT_PARTS && used > 0 && static_cast<uint32_t>(used) < size; ++p) {
        const double ms = static_cast<double>(report->sums[p]) * toMs;
        const int share = frame > 0.0 ? static_cast<int>(ms * 100.0 / frame + 0.5) : 0;
        used += std::snprintf(out + used, size - static_cast<uint32_t>(used), "%s %s %.2f ms (%d%%)", p == 0 ? ";" : ",",
                              kNames[p], ms, share);
    }
}
