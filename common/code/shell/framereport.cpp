/*
 * Turns tick counts and device profiles into lines of text on the debug output. A run starts from
 * a cleared report, gathers one frame at a time, and on its last frame formats and prints the
 * result itself, after which further frames are ignored. The clock step decides beforehand which
 * main loop frames deserve to be gathered. The profile half keeps no state: each formatter fills
 * the caller's buffer, or leaves it empty when there is nothing to tell, and the printing routine
 * orders the entries and sends them out.
 */
#include "common/code/shell/framereport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/code/menus/messagebar.h"
#include "core/debugout.h"
#include "core/ticks.h"

namespace {

constexpr const char16_t kSwitch[] = u"-frametiming";
constexpr double kBudgetMs = 1000.0 / 60.0;
// Indexed by FRAME_REPORT_PART, so the order must follow that enum.
constexpr const char* kNames[FRAME_REPORT_PARTS] = {"simulation", "recording", "cloth", "rasterising"};

// Zeroed at start-up, so `wanted` is 0 and no frame is gathered until a run is started.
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
    // The tally is read back when the run completes, so clearing it here makes it cover this run
    // alone.
    MessageBar_ResetFrameTally();
    report->wanted = frames < 0 ? 0 : frames > FRAME_REPORT_MAX_FRAMES ? FRAME_REPORT_MAX_FRAMES : frames;
}

int32_t FrameReport_IsRunning(const FRAME_REPORT* report) { return report->wanted > 0 && !report->written ? 1 : 0; }

// The switch matches case for case, and must begin the line or follow a space or tab. The first
// well-formed occurrence decides, and one with a bad number ends the search with 0.
int32_t FrameReport_FramesFromCommandLine(const char16_t* line)
{
    if (line == nullptr) return 0;
    const uint32_t want = Length16(kSwitch), length = Length16(line);
    for (uint32_t at = 0; at + want <= length; ++at) {
        if ((at > 0 && !IsSpace(line[at - 1])) || std::memcmp(line + at, kSwitch, want * sizeof(char16_t)) != 0) continue;
        const char16_t next = line[at + want];
        if (next == 0 || IsSpace(next)) return FRAME_REPORT_DEFAULT_FRAMES;
        // A longer word that merely begins with the switch, such as "-frametimings", is passed
        // over and the search goes on.
        if (next != u'=') continue;
        int64_t n = 0;
        uint32_t i = at + want + 1;
        for (; line[i] >= u'0' && line[i] <= u'9'; ++i) {
            // Digits stop being added once n is past the limit, so a long number can't overflow:
            // 100000 followed by a 5 gives 1000005 and grows no further. The loop still walks over
            // the remaining digits, so that the check below sees the character after the number.
            if (n <= FRAME_REPORT_MAX_FRAMES) n = n * 10 + (line[i] - u'0');
        }
        // Refuses "=" with no digits, a number with something stuck to it ("=12x") and zero.
        if (i == at + want + 1 || (line[i] != 0 && !IsSpace(line[i])) || n <= 0) return 0;
        return n > FRAME_REPORT_MAX_FRAMES ? FRAME_REPORT_MAX_FRAMES : static_cast<int32_t>(n);
    }
    return 0;
}

int32_t FrameReport_AddFrame(FRAME_REPORT* report, const int64_t parts[FRAME_REPORT_PARTS], int64_t frame)
{
    // Covers both a report that is off and a finished run, so the line is written once per run.
    if (report->wanted <= 0 || report->frames >= report->wanted) return 0;
    for (int32_t p = 0; p < FRAME_REPORT_PARTS; ++p) report->sums[p] += parts[p] > 0 ? parts[p] : 0;
    if (frame < 0) frame = 0;
    report->frameSum += frame;
    if (frame > report->worst) report->worst = frame;
    if (++report->frames < report->wanted) return 0;
    // Must be read before the formatting, which puts this count into the line.
    report->heldFrames = MessageBar_CountAllFramesShown();
    FrameReport_Format(report, Time_TicksPerSecond(), report->line, sizeof report->line);
    report->written = 1;
    DebugOutput_Print(report->line, DEBUG_CATEGORY_DEBUG);
    DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
    return 1;
}

// With settle at 1000 and whole frames starting at 100, 500, 900 and 1300, played reaches 400, 800
// and 1200, so the first three calls give -1 and the fourth gives 400.
int64_t FrameReport_StepClock(FRAME_REPORT_CLOCK* clock, int64_t start, int32_t loadedAtStart, int32_t loadedAtEnd)
{
    const int64_t previous = clock->previousStart;
    // The previous frame's length is known only now, from its start to this one's. A game must
    // also be loaded at this start, which is where that frame ended.
    const int32_t counts = clock->previousWhole && loadedAtStart && previous != 0;
    clock->previousStart = start;
    clock->previousWhole = loadedAtStart && loadedAtEnd ? 1 : 0;
    if (!counts) {
        // A frame that begins without a game clears the settling time, so the next game settles
        // afresh.
        if (!loadedAtStart) clock->played = 0;
        return -1;
    }
    // The frames that end inside the game's first `settle` ticks are its start, not its play.
    clock->played += start - previous;
    return clock->played > clock->settle ? start - previous : -1;
}

void FrameReport_Format(const FRAME_REPORT* report, int64_t ticksPerSecond, char* out, uint32_t size)
{
    if (out == nullptr || size == 0) return;
    out[0] = 0;
    const int32_t n = report->frames;
    if (n <= 0 || ticksPerSecond <= 0) return;
    // Turns a sum over the run into average milliseconds per frame: at 1000 ticks a second and 2
    // frames, a sum of 40 becomes 20 ms. The worst frame is a single one, so it is scaled without
    // n.
    const double toMs = 1000.0 / static_cast<double>(ticksPerSecond) / n;
    const double frame = static_cast<double>(report->frameSum) * toMs;
    const double worst = static_cast<double>(report->worst) * 1000.0 / static_cast<double>(ticksPerSecond);
    int used = std::snprintf(out, size, "frame timing over %d game frames: frame %.2f ms (worst %.2f ms; %s %.2f ms)",
                             static_cast<int>(n), frame, worst, frame <= kBudgetMs ? "within" : "over", kBudgetMs);
    // snprintf returns the length the full text would have had, so after a cut `used` reaches
    // `size` or more. The test then stops the loop before `size - used` could wrap around.
    for (int32_t p = 0; p < FRAME_REPORT_PARTS && used > 0 && static_cast<uint32_t>(used) < size; ++p) {
        const double ms = static_cast<double>(report->sums[p]) * toMs;
        // Adding 0.5 rounds to the nearest percent: 5 ms of a 16 ms frame is 31.25, shown as 31%.
        const int share = frame > 0.0 ? static_cast<int>(ms * 100.0 / frame + 0.5) : 0;
        used += std::snprintf(out + used, size - static_cast<uint32_t>(used), "%s %s %.2f ms (%d%%)", p == 0 ? ";" : ",",
                              kNames[p], ms, share);
    }
    if (report->heldFrames > 0 && used > 0 && static_cast<uint32_t>(used) < size)
        std::snprintf(out + used, size - static_cast<uint32_t>(used), "; %u frames held by long operations",
                      static_cast<unsigned>(report->heldFrames));
}

namespace {

// Null for other formats, which makes the caller print the number instead.
const char* FormatName(uint32_t format)
{
    switch (format) {
        case HOSTGFX_FMT_A8R8G8B8: return "A8R8G8B8";
        case HOSTGFX_FMT_X8R8G8B8: return "X8R8G8B8";
        default: return nullptr;
    }
}

}  // namespace

void FrameReport_FormatPass(const HostGfxFrameProfile* profile, uint32_t pass, char* out, uint32_t size)
{
    if (out == nullptr || size == 0) return;
    out[0] = 0;
    if (profile == nullptr || profile->frames == 0 || pass >= profile->passCount) return;
    const HostGfxPassProfile& p = profile->passes[pass];
    // Averages are over all profiled frames, not just those the pass appeared in: 300 draws in 50
    // of 100 frames read as 3.0 draws, in 50% of frames.
    const double n = static_cast<double>(profile->frames);
    // Zero for a target without pixels, in which case the overdraw is given as 0 instead of
    // dividing by it.
    const double area = static_cast<double>(p.width) * p.height;
    char format[16];
    if (const char* name = FormatName(p.format)) {
        std::snprintf(format, sizeof format, "%s", name);
    } else {
        std::snprintf(format, sizeof format, "format %u", static_cast<unsigned>(p.format));
    }
    std::snprintf(out, size,
                  "pass %u into %ux%u %s (in %.0f%% of frames): %.1f draws (%.1f whole-target), %.0f primitives, "
                  "%.0f pixels covered, %.0f shaded (overdraw %.2f), %.1f clears of %.0f pixels, %.1f copies of %.0f "
                  "pixels, %.2f ms",
                  static_cast<unsigned>(p.ordinal), static_cast<unsigned>(p.width), static_cast<unsigned>(p.height),
                  format, 100.0 * static_cast<double>(p.frames) / n, p.draws / n, p.fullTarget / n,
                  p.primitives / n, p.covered / n, p.shaded / n, area > 0.0 ? p.shaded / n / area : 0.0,
                  p.clears / n, p.cleared / n, p.copies / n, p.copied / n, p.nanoseconds / n / 1e6);
}

void FrameReport_FormatProfileTotal(const HostGfxFrameProfile* profile, char* out, uint32_t size)
{
    if (out == nullptr || size == 0) return;
    out[0] = 0;
    if (profile == nullptr || profile->frames == 0) return;
    // Gathers the passes' counters only; presenting time belongs to the whole profile and is taken
    // from there.
    HostGfxPassProfile sum{};
    for (uint32_t i = 0; i < profile->passCount; ++i) {
        const HostGfxPassProfile& p = profile->passes[i];
        sum.draws += p.draws, sum.primitives += p.primitives, sum.covered += p.covered, sum.shaded += p.shaded;
        sum.clears += p.clears, sum.cleared += p.cleared, sum.copies += p.copies, sum.copied += p.copied;
        sum.nanoseconds += p.nanoseconds;
    }
    const double n = static_cast<double>(profile->frames);
    std::snprintf(out, size,
                  "device profile over %llu frames: %u passes, %.1f draws, %.0f primitives, %.0f pixels shaded, "
                  "%.0f cleared, %.0f copied; drawing %.2f ms, presenting %.2f ms a frame",
                  static_cast<unsigned long long>(profile->frames), static_cast<unsigned>(profile->passCount),
                  sum.draws / n, sum.primitives / n, sum.shaded / n, sum.cleared / n, sum.copied / n,
                  sum.nanoseconds / n / 1e6, profile->presentNanoseconds / n / 1e6);
}

void FrameReport_FormatKind(const HostGfxFrameProfile* profile, uint32_t kind, char* out, uint32_t size)
{
    if (out == nullptr || size == 0) return;
    out[0] = 0;
    if (profile == nullptr || profile->frames == 0 || kind >= profile->kindCount) return;
    // An empty shader name is printed as "fixed", and blending and depth testing are named only
    // when on.
    const HostGfxDrawKindProfile& k = profile->kinds[kind];
    const double n = static_cast<double>(profile->frames);
    const double area = static_cast<double>(k.width) * k.height;
    std::snprintf(out, size,
                  "draws into %ux%u with %s/%s%s%s: %.1f draws (%.1f whole-target), %.0f primitives, %.0f pixels "
                  "covered, %.0f shaded (%.2f of the target), %.2f ms",
                  static_cast<unsigned>(k.width), static_cast<unsigned>(k.height),
                  k.vertexShader[0] != 0 ? k.vertexShader : "fixed", k.pixelShader[0] != 0 ? k.pixelShader : "fixed",
                  k.blend ? ", blended" : "", k.zTest ? ", depth-tested" : "", k.draws / n, k.fullTarget / n,
                  k.primitives / n, k.covered / n, k.shaded / n, area > 0.0 ? k.shaded / n / area : 0.0,
                  k.nanoseconds / n / 1e6);
}

void FrameReport_PrintProfile(const HostGfxFrameProfile* profile)
{
    char line[FRAME_REPORT_PROFILE_LINE];
    FrameReport_FormatProfileTotal(profile, line, sizeof line);
    // The total stays empty for a null profile or one without frames, so this return also keeps
    // the code below from reading through a null pointer.
    if (line[0] == 0) return;
    DebugOutput_Print(line, DEBUG_CATEGORY_DEBUG);
    DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
    // Passes in frame order, then the kinds of draw, dearest first.
    uint32_t order[HOSTGFX_PROFILE_KINDS];
    const uint32_t passes = profile->passCount < HOSTGFX_PROFILE_PASSES ? profile->passCount : HOSTGFX_PROFILE_PASSES;
    // Indices are sorted, not the entries, as the profile is const. The sort is stable, so equal
    // entries keep their order in the profile.
    for (uint32_t i = 0; i < passes; ++i) order[i] = i;
    std::stable_sort(order, order + passes, [profile](uint32_t a, uint32_t b) {
        return profile->passes[a].ordinal < profile->passes[b].ordinal;
    });
    for (uint32_t i = 0; i < passes; ++i) {
        FrameReport_FormatPass(profile, order[i], line, sizeof line);
        DebugOutput_Print(line, DEBUG_CATEGORY_DEBUG);
        DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
    }
    const uint32_t kinds = profile->kindCount < HOSTGFX_PROFILE_KINDS ? profile->kindCount : HOSTGFX_PROFILE_KINDS;
    // The index array is filled again for the kinds; the pass order is no longer needed.
    for (uint32_t i = 0; i < kinds; ++i) order[i] = i;
    std::stable_sort(order, order + kinds, [profile](uint32_t a, uint32_t b) {
        return profile->kinds[a].nanoseconds > profile->kinds[b].nanoseconds;
    });
    for (uint32_t i = 0; i < kinds; ++i) {
        FrameReport_FormatKind(profile, order[i], line, sizeof line);
        DebugOutput_Print(line, DEBUG_CATEGORY_DEBUG);
        DebugOutput_Print("\n", DEBUG_CATEGORY_DEBUG);
    }
}
