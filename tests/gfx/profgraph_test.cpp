// Profiler graph lines: registration, marks, peaks, values and labels; bars on the device.
#include <gtest/gtest.h>

#include <string>

#include "core/ticks.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "gfx/profgraph.h"
#include "prim_fixture.h"

namespace {

// Times given with this length read as microseconds, so 16667 ticks are about a sixtieth of a
// second whatever the real clock's tick is.
constexpr float kPerTick = 1.0f / 1000000.0f;  // microsecond ticks

// Keeps only the low byte of each UTF-16 unit, which is enough for the ASCII names and labels
// compared here. The input must end in a zero unit.
std::string Narrow(const char16_t* s) {
  std::string out;
  for (; *s; ++s) out.push_back(static_cast<char>(*s));
  return out;
}

class ProfilerGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { ProfilerGraph_Init(&graph_); }
  PROFILER_GRAPH graph_;
};

}  // namespace

TEST_F(ProfilerGraphTest, DefaultsAreSet) {
  EXPECT_EQ(graph_.enabled, 0);
  EXPECT_EQ(graph_.showValues, 1);
  EXPECT_EQ(graph_.showNames, 1);
  EXPECT_FLOAT_EQ(graph_.barTimeScale, 120.0f);
  EXPECT_FLOAT_EQ(graph_.countScale, 1000000.0f);
  EXPECT_FLOAT_EQ(graph_.valueTimeScale, 100.0f);
  EXPECT_EQ(graph_.margin, 10);
  EXPECT_EQ(graph_.rowInset, 10);
  // The device's graph has scales of its own: by the bar formula checked below, a full bar is 1/30
  // s here and 1/120 s at the default scale.
  PROFILER_GRAPH* device = Gfx_GetTimingGraph();
  EXPECT_FLOAT_EQ(device->barTimeScale, 30.0f);
  EXPECT_FLOAT_EQ(device->valueTimeScale, 1.0f);
}

TEST_F(ProfilerGraphTest, LinesBeyondThe32ndAreIgnored) {
  for (int32_t i = 0; i < 40; ++i) {
    // Rows 32 to 39 get -1, and the test passes that index on, so marking, counting and ending
    // must all accept it without touching a line.
    int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Row", 0xFFFFFFFFu, 0, kPerTick);
    EXPECT_EQ(line, i < 32 ? i : -1) << "line " << i;
    ProfilerGraph_MarkAt(&graph_, line, 0xFF00FF00u, 10);
    ProfilerGraph_AddCount(&graph_, line, 1);
    ProfilerGraph_EndLineAt(&graph_, line, 20);
  }
  EXPECT_EQ(graph_.lineCount, 32);
  ProfilerGraph_Reset(&graph_);
  EXPECT_EQ(graph_.lineCount, 0);
  EXPECT_EQ(graph_.lines[5].state, PROFILER_LINE_FREE);
}

TEST_F(ProfilerGraphTest, ASixtiethAtScale30FillsHalfTheBarAndReadsOne) {
  graph_.barTimeScale = 30.0f;
  graph_.valueTimeScale = 1.0f;
  int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Cpu", 0xFFFF0000u, 0, kPerTick);
  ProfilerGraph_MarkAt(&graph_, line, 0xFF00FF00u, 10000);
  ProfilerGraph_EndLineAt(&graph_, line, 16667);
  const PROFILER_LINE& l = graph_.lines[line];
  EXPECT_EQ(l.state, PROFILER_LINE_CLOSED);
  EXPECT_EQ(l.segmentCount, 2);
  // Segments count from 1. A mark ends the running segment and starts the next in its own colour,
  // giving 10000 - 0 and then 16667 - 10000 = 6667.
  EXPECT_EQ(l.segments[1].duration, 10000);
  EXPECT_EQ(l.segments[2].duration, 6667);
  // 16667 ticks x 0.000001 x 30 = 0.50001, hence the tolerance.
  EXPECT_NEAR(static_cast<float>(ProfilerGraph_LineSum(&l)) * l.scale * graph_.barTimeScale, 0.5f, 1e-4f);
  char16_t label[48];
  // The value is the line's seconds over the frame time passed in, times valueTimeScale: 0.016667
  // / (1/60) x 1 prints as 1.000.
  ProfilerGraph_FormatLabel(&graph_, &l, 1.0f / 60.0f, label, 41);
  EXPECT_EQ(Narrow(label), "Cpu 1.000");
  graph_.showValues = 0;
  ProfilerGraph_FormatLabel(&graph_, &l, 1.0f / 60.0f, label, 41);
  EXPECT_EQ(Narrow(label), "Cpu");
}

TEST_F(ProfilerGraphTest, TranslucentSegmentsDrawButDoNotCount) {
  graph_.valueTimeScale = 1.0f;
  int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Mixed", 0xFFFF0000u, 0, kPerTick);
  ProfilerGraph_MarkAt(&graph_, line, 0x80000080u, 8000);
  ProfilerGraph_EndLineAt(&graph_, line, 16000);
  const PROFILER_LINE& l = graph_.lines[line];
  EXPECT_EQ(ProfilerGraph_LineSum(&l), 16000) << "both segments make the bar and the peak";
  // The mark's colour has alpha 0x80, so the second 8 ms is left out: 0.008 x 60 = 0.48. Counting
  // both segments would give 0.96.
  EXPECT_NEAR(ProfilerGraph_LineValue(&graph_, &l, 1.0f / 60.0f), 0.48f, 1e-4f) << "only the opaque 8 ms";
}

// Reset frees the lines but must leave name and peak in the slot, because the next line begun at
// that index under the same name carries the hold on. The 50000 frame and the 119 after it report
// 50000; the next one drops to 5000.
TEST_F(ProfilerGraphTest, ThePeakHolds120FramesThenFollowsTheValue) {
  auto frame = [&](int64_t ticks) {
    ProfilerGraph_Reset(&graph_);
    int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Work", 0xFFFFFFFFu, 0, kPerTick);
    ProfilerGraph_EndLineAt(&graph_, line, ticks);
    return graph_.lines[line].peak;
  };
  EXPECT_EQ(frame(50000), 50000);
  for (int32_t i = 1; i < 120; ++i) ASSERT_EQ(frame(5000), 50000) << "frame " << i;
  EXPECT_EQ(frame(5000), 5000) << "the hold ran out";
  // A new name at the index starts afresh.
  ProfilerGraph_Reset(&graph_);
  int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Other", 0xFFFFFFFFu, 0, kPerTick);
  EXPECT_EQ(graph_.lines[line].peak, 0);
}

TEST_F(ProfilerGraphTest, AStopLongerThanThreeSecondsCountsAsZero) {
  // The real tick length is needed here because Time_SecondsToTicks yields real clock ticks.
  int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Stop", 0xFFFFFFFFu, 0, Time_SecondsPerTick());
  ProfilerGraph_EndLineAt(&graph_, line, Time_SecondsToTicks(4.0f));
  // The long stop is dropped to zero, not cut to three seconds, so it cannot set a peak that would
  // then be held for 120 frames.
  EXPECT_EQ(ProfilerGraph_LineSum(&graph_.lines[line]), 0);
  EXPECT_EQ(graph_.lines[line].peak, 0);
}

TEST_F(ProfilerGraphTest, MarksBeyondThe15thSegmentAreIgnored) {
  int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Many", 0xFFFFFFFFu, 0, kPerTick);
  // Beginning the line opens segment 1 and marks 1 to 14 open segments 2 to 15. Marks 15 to 20
  // change nothing, so the last segment runs on from mark 14 at tick 140 until the line ends.
  for (int32_t i = 1; i <= 20; ++i) ProfilerGraph_MarkAt(&graph_, line, 0xFF000000u | static_cast<uint32_t>(i), i * 10);
  EXPECT_EQ(graph_.lines[line].segmentCount, 15);
  ProfilerGraph_EndLineAt(&graph_, line, 1000);
  EXPECT_EQ(graph_.lines[line].segments[15].duration, 1000 - 140);
}

TEST_F(ProfilerGraphTest, CountsSaturateAndCountLinesReadAsPercent) {
  int32_t line = ProfilerGraph_BeginCountLineAt(&graph_, u"Draws", 0xFFFFFFFFu, 0, kPerTick);
  ProfilerGraph_AddCount(&graph_, line, 0x7FFFFFF0);
  // The sum would be 0x800000F0, past the largest signed 32-bit value, so the total has to stop at
  // 0x7FFFFFFF instead of turning negative.
  ProfilerGraph_AddCount(&graph_, line, 0x100);
  EXPECT_EQ(graph_.lines[line].lineCountTotal, 0x7FFFFFFF);
  ProfilerGraph_Reset(&graph_);
  line = ProfilerGraph_BeginCountLineAt(&graph_, u"Draws", 0xFFFFFFFFu, 0, kPerTick);
  ProfilerGraph_AddCount(&graph_, line, 250000);
  ProfilerGraph_EndLineAt(&graph_, line, 1);
  // 250000 is a quarter of the default countScale of 1000000 and reads as 25. The saturated total
  // from before the reset must not leak in, and neither the line's one tick nor the frame time
  // affects the result.
  EXPECT_FLOAT_EQ(ProfilerGraph_LineValue(&graph_, &graph_.lines[line], 1.0f / 60.0f), 25.0f);
  EXPECT_EQ(graph_.lines[line].segments[1].events, 250000);
}

// Samples and total outlive Reset while the name stays the same. The zero frame is not a sample,
// so the mean is 30000 / 2 = 15000 ticks, and 0.015 s over a 0.01 s frame reads 1.5; counting the
// zero would give 1.0.
TEST_F(ProfilerGraphTest, AveragingAddsNonZeroFrames) {
  graph_.averaging = 1;
  graph_.valueTimeScale = 1.0f;
  for (int64_t ticks : {10000, 0, 20000}) {
    ProfilerGraph_Reset(&graph_);
    int32_t line = ProfilerGraph_BeginLineAt(&graph_, u"Avg", 0xFFFFFFFFu, 0, kPerTick);
    ProfilerGraph_EndLineAt(&graph_, line, ticks);
  }
  EXPECT_EQ(graph_.lines[0].samples, 2);
  EXPECT_EQ(graph_.lines[0].total, 30000);
  EXPECT_NEAR(ProfilerGraph_LineValue(&graph_, &graph_.lines[0], 0.01f), 1.5f, 1e-5f);
}

TEST_F(ProfilerGraphTest, FrameTimingsMakeTheCpuPusherAndExtraRows) {
  GFX_TIMING_REPORT report{};
  report.cpuSegments = 6;
  // These are running totals, so a segment's length is the difference between neighbours: cpu[0]
  // gives segment 2 its 100, and cpu[3] - cpu[2] gives segment 5 its 730.
  const int64_t sums[6] = {100, 150, 170, 900, 950, 1000};
  for (int32_t i = 0; i < 6; ++i) report.cpu[i] = sums[i];
  report.cpuTotal = 1000;
  // The first two values bound the pusher's frame, 6000 - 5000 = 1000 ticks. The other four add up
  // to 650, which leaves 350 for the closing segment.
  report.pusher = {5000, 6000, 300, 200, 100, 50};
  int64_t extra[6] = {0, 0, 777, 0, 0, 0};
  // Only an entry whose flag is set makes a row, named after its index: entry 2 becomes "Cpu2",
  // and the total is three lines.
  int32_t set[6] = {0, 0, 1, 0, 0, 0};
  ProfilerGraph_AddFrameTimings(&graph_, &report, extra, set);
  ASSERT_EQ(graph_.lineCount, 3);
  const PROFILER_LINE& cpu = graph_.lines[0];
  EXPECT_EQ(Narrow(cpu.name), "Cpu");
  EXPECT_EQ(ProfilerGraph_LineSum(&cpu), 1000);
  EXPECT_EQ(cpu.segments[2].colour, 0xFF800000u);
  EXPECT_EQ(cpu.segments[2].duration, 100);
  EXPECT_EQ(cpu.segments[5].colour, 0xFF00FF00u);
  EXPECT_EQ(cpu.segments[5].duration, 900 - 170) << "recording";
  EXPECT_EQ(cpu.segments[7].colour, 0x80000080u);
  const PROFILER_LINE& pusher = graph_.lines[1];
  EXPECT_EQ(Narrow(pusher.name), "PusherThread");
  EXPECT_EQ(ProfilerGraph_LineSum(&pusher), 1000) << "the pusher's frame";
  EXPECT_EQ(pusher.segments[2].duration, 300);
  EXPECT_EQ(pusher.segments[6].colour, 0xFFFF0000u);
  EXPECT_EQ(pusher.segments[6].duration, 1000 - 650) << "the rest of the frame";
  EXPECT_EQ(Narrow(graph_.lines[2].name), "Cpu2");
  EXPECT_EQ(graph_.lines[2].segments[1].colour, 0xFFFF80FFu);
  EXPECT_EQ(ProfilerGraph_LineSum(&graph_.lines[2]), 777);
}

TEST_F(PrimDeviceTest, AProfilerBarAppears) {
  PROFILER_GRAPH* graph = Gfx_GetTimingGraph();
  // Enabled before BeginFrame, so that the two timing rows already hold indices 0 and 1 when the
  // test adds its line. The test makes no draw call itself, so the graph has to stay enabled
  // through EndFrame.
  graph->enabled = 1;
  BeginFrame(0xFF000000u);
  // After the frame's timing rows ("Cpu", "PusherThread"): a green line of a sixtieth.
  int32_t line = ProfilerGraph_BeginLineAt(graph, u"Test", 0xFF00FF00u, 0, Time_SecondsPerTick());
  EXPECT_EQ(line, 2);
  ProfilerGraph_EndLineAt(graph, line, Time_SecondsToTicks(1.0f / 60.0f));
  ASSERT_EQ(EndFrame(), 1);
  graph->enabled = 0;
  EXPECT_EQ(Narrow(graph->lines[3].name), "Prim") << "the primitives add their row at frame end";
  // Bars start right of the text column: "PusherThread" (12 characters) x 8 + 10 + 21 + 48.
  int32_t textRight = 12 * 8 + 10 + 21 + 48;
  EXPECT_FLOAT_EQ(graph->widestTextColumn, static_cast<float>(textRight));
  int32_t barStart = textRight + 1;
  int32_t barLength = static_cast<int32_t>(width_) - 10 - 2 - barStart;
  // Rows stack upwards from index 0 at the bottom, 16 pixels each, so index 2 lies two rows up.
  // The "Prim" row added later goes above it and does not move it.
  int32_t rowTop = static_cast<int32_t>(height_) - 10 - 17 - 2 * 16;
  EXPECT_EQ(Pixel(barStart + 4, rowTop + 7), 0xFF00FF00u) << "the bar";
  // A sixtieth at the device's scale of 30 fills half the bar area. The probes stand a few pixels
  // either side of the middle to allow for rounding.
  EXPECT_EQ(Pixel(barStart + barLength / 2 - 6, rowTop + 7), 0xFF00FF00u) << "half the bar area";
  EXPECT_NE(Pixel(barStart + barLength / 2 + 8, rowTop + 7), 0xFF00FF00u) << "and no further";
  EXPECT_EQ(Pixel(textRight, rowTop + 7), 0xFFFFFFFFu) << "the frame along the text column";
  uint32_t label = 0;
  // Looks for at least one pixel of the text colour in the 32 columns left of the frame line, over
  // the row's full height; the glyph shapes are not compared.
  for (int32_t x = textRight - 1 - 4 * 8; x < textRight - 1; ++x)
    for (int32_t y = rowTop; y < rowTop + 16; ++y) label |= Pixel(x, y) == 0xFFC0C0C0u ? 1u : 0u;
  EXPECT_EQ(label, 1u) << "the label's text in front of the bar";
}

TEST_F(PrimDeviceTest, TheFrameTimingDisplayDrawsItsLabelsAndBars) {
  FrameTiming_SetVisible(1);
  // The time origin is the oldest of the eight frame records: once all hold real frames.
  for (int32_t i = 0; i < FRAME_TIMING_FRAMES + 1; ++i) Frame();
  // No frame follows the hiding, so the pixels read below still come from the last frame drawn
  // with the display visible.
  FrameTiming_SetVisible(0);
  FRAME_TIMING* recorder = FrameTiming_Get();
  // The labels' background boxes at (16, 128), 24 pixels apart.
  EXPECT_NE(Pixel(17, 129), 0xFF000000u) << "the first label's box";
  EXPECT_NE(Pixel(17, 129 + 24), 0xFF000000u);
  int32_t barX = static_cast<int32_t>(recorder->x) + recorder->labelWidth + 8;
  uint32_t bars = 0;
  // The bar's place and length depend on measured times, so one differing pixel anywhere from the
  // label column to the right edge is enough. The scan runs at y = 184, 8 pixels into the third
  // row.
  for (int32_t x = barX; x < static_cast<int32_t>(width_); ++x) bars |= Pixel(x, 128 + 24 * 2 + 8) != 0xFF000000u;
  EXPECT_EQ(bars, 1u) << "a bar on the CpuRender row";
}
