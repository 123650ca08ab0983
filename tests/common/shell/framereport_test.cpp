#include "common/code/shell/framereport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/menus/messagebar.h"

namespace {

TEST(FrameReport, TheCommandLineSwitchGivesSixHundredFramesOrItsOwnCount)
{
    const struct {
        const char16_t* line;
        int32_t frames;
    } cases[] = {
        {u"hoopgame -frametiming", 600},
        {u"-frametiming -windowed", 600},
        {u"hoopgame -frametiming=120", 120},
        {u"hoopgame -frametiming=120 -safe", 120},
        {u"hoopgame -frametiming=999999999999", FRAME_REPORT_MAX_FRAMES},
        {u"hoopgame -frametiming=0", 0},
        {u"hoopgame -frametiming=", 0},
        {u"hoopgame -frametiming=12x", 0},
        {u"hoopgame -frametimings", 0},
        {u"hoopgame x-frametiming", 0},
        {u"hoopgame", 0},
        {nullptr, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrameReport_FramesFromCommandLine(c.line), c.frames) << (c.line != nullptr ? "a line" : "no line");
    }
}

TEST(FrameReport, ARunAveragesItsFramesAndWritesOneLineWithTheShares)
{
    FRAME_REPORT r;
    FrameReport_Start(&r, 4);
    // At 1000 ticks a second: frames of 20 ms (one of 26), 5 ms simulating, 2 recording, 1 cloth, 12 rasterising.
    const int64_t parts[FRAME_REPORT_PARTS] = {5, 2, 1, 12};
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(FrameReport_AddFrame(&r, parts, i == 1 ? 26 : 18), 0);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(FrameReport_IsRunning(&r), 1) << "a headless run goes on until the line is written";
    EXPECT_EQ(FrameReport_AddFrame(&r, parts, 18), 1) << "the fourth frame completes the run";
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(FrameReport_IsRunning(&r), 0);
    EXPECT_EQ(FrameReport_AddFrame(&r, parts, 18), 0) << "and the report stops";
    EXPECT_EQ(r.frames, 4);
    EXPECT_EQ(r.worst, 26);
    char line[FRAME_REPORT_LINE];
    FrameReport_Format(&r, 1000, line, sizeof line);
    EXPECT_STREQ(line,
                 "frame timing over 4 game frames: frame 20.00 ms (worst 26.00 ms; over 16.67 ms); simulation 5.00 ms "
                 "(25%), recording 2.00 ms (10%), cloth 1.00 ms (5%), rasterising 12.00 ms (60%)");
    EXPECT_NE(std::string(r.line).find("over 4 game frames"), std::string::npos) << "the line it wrote";

    FrameReport_Start(&r, 1);
    const int64_t quick[FRAME_REPORT_PARTS] = {2, 1, -3, 4};
    EXPECT_EQ(FrameReport_AddFrame(&r, quick, 10), 1);
    FrameReport_Format(&r, 1000, line, sizeof line);
    EXPECT_NE(std::string(line).find("(worst 10.00 ms; within 16.67 ms)"), std::string::npos) << line;
    EXPECT_NE(std::string(line).find("cloth 0.00 ms (0%)"), std::string::npos) << "a negative part counts as 0";
}

// A long operation's frames (the message bar's, with the main loop standing still) during a run
// are named on its line; a run without any leaves the line as it was.
TEST(FrameReport, TheLineNamesTheFramesLongOperationsHeldDuringTheRun)
{
    MessageBar_Shutdown();  // the bar down: its frames are tallied without drawing
    TEXT_HANDLE a, b;
    TextHandle_SetStaticId(&a, 0x1111u);
    TextHandle_SetStaticId(&b, 0x2223u);
    FRAME_REPORT r;
    MessageBar_ShowFrame(a, nullptr, 0);  // before the run: not counted
    FrameReport_Start(&r, 2);
    const int64_t parts[FRAME_REPORT_PARTS] = {5, 2, 1, 12};
    EXPECT_EQ(FrameReport_AddFrame(&r, parts, 20), 0);
    for (int32_t i = 0; i < 3; ++i) MessageBar_ShowFrame(b, nullptr, 0);
    EXPECT_EQ(FrameReport_AddFrame(&r, parts, 20), 1);
    EXPECT_EQ(r.heldFrames, 3u);
    EXPECT_NE(std::string(r.line).find("(60%); 3 frames held by long operations"), std::string::npos) << r.line;
    FrameReport_Start(&r, 1);
    EXPECT_EQ(FrameReport_AddFrame(&r, parts, 20), 1);
    EXPECT_EQ(std::string(r.line).find("held by"), std::string::npos) << r.line;
}

TEST(FrameReport, AnIdleReportCountsNothingAndATinyBufferStaysTerminated)
{
    FRAME_REPORT r;
    FrameReport_Start(&r, 0);
    const int64_t parts[FRAME_REPORT_PARTS] = {1, 1, 1, 1};
    EXPECT_EQ(FrameReport_AddFrame(&r, parts, 5), 0);
    EXPECT_EQ(r.frames, 0);
    EXPECT_EQ(FrameReport_IsRunning(&r), 0) << "off: a headless run ends as before";
    FrameReport_Start(&r, -5);
    EXPECT_EQ(r.wanted, 0);
    FrameReport_Start(&r, 2);
    FrameReport_AddFrame(&r, parts, 5);
    FrameReport_AddFrame(&r, parts, 5);
    char small[12];
    std::memset(small, 'x', sizeof small);
    FrameReport_Format(&r, 1000, small, sizeof small);
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
    FRAME_REPORT empty;
    FrameReport_Start(&empty, 3);
    char line[FRAME_REPORT_LINE] = "old";
    FrameReport_Format(&empty, 1000, line, sizeof line);
    EXPECT_STREQ(line, "") << "no frames: no line";
}

TEST(FrameReport, TheDeviceProfileGivesEachPassAndKindOfDrawPerFrameWithItsOverdraw)
{
    HostGfxFrameProfile p{};
    char line[FRAME_REPORT_PROFILE_LINE];
    FrameReport_FormatProfileTotal(&p, line, sizeof line);
    EXPECT_STREQ(line, "") << "no frame yet: nothing to say";
    p.frames = 2;
    p.presentNanoseconds = 3000000;
    p.passCount = 1;
    HostGfxPassProfile& pass = p.passes[0];
    pass.ordinal = 0, pass.width = 100, pass.height = 10, pass.format = HOSTGFX_FMT_A8R8G8B8, pass.frames = 2;
    pass.draws = 8, pass.primitives = 40, pass.covered = 3000, pass.shaded = 2000, pass.fullTarget = 2;
    pass.clears = 2, pass.cleared = 4000, pass.copies = 1, pass.copied = 500, pass.nanoseconds = 10000000;
    p.kindCount = 1;
    HostGfxDrawKindProfile& kind = p.kinds[0];
    kind.width = 100, kind.height = 10, kind.zTest = 1, kind.draws = 8, kind.primitives = 40;
    kind.covered = 3000, kind.shaded = 2000, kind.fullTarget = 2, kind.nanoseconds = 8000000;
    std::strcpy(kind.vertexShader, "vs.skinned");
    std::strcpy(kind.pixelShader, "ps.colour");
    FrameReport_FormatProfileTotal(&p, line, sizeof line);
    EXPECT_STREQ(line,
                 "device profile over 2 frames: 1 passes, 4.0 draws, 20 primitives, 1000 pixels shaded, 2000 cleared, "
                 "250 copied; drawing 5.00 ms, presenting 1.50 ms a frame");
    FrameReport_FormatPass(&p, 0, line, sizeof line);
    EXPECT_STREQ(line,
                 "pass 0 into 100x10 A8R8G8B8 (in 100% of frames): 4.0 draws (1.0 whole-target), 20 primitives, 1500 "
                 "pixels covered, 1000 shaded (overdraw 1.00), 1.0 clears of 2000 pixels, 0.5 copies of 250 pixels, "
                 "5.00 ms");
    FrameReport_FormatKind(&p, 0, line, sizeof line);
    EXPECT_STREQ(line,
                 "draws into 100x10 with vs.skinned/ps.colour, depth-tested: 4.0 draws (1.0 whole-target), 20 "
                 "primitives, 1500 pixels covered, 1000 shaded (1.00 of the target), 4.00 ms");
    FrameReport_FormatPass(&p, 1, line, sizeof line);
    EXPECT_STREQ(line, "") << "past the passes held";
}

}  // namespace

TEST(FrameReport, TheFrameInWhichAGameLoadsIsNotAGameFrame)
{
    // A frame each 20 ticks; the third (starting at 40) loads the game and lasts 5000 ticks.
    struct STEP {
        int64_t start;
        int32_t loadedAtStart, loadedAtEnd;
        int64_t counted;  // the length the end of this frame reports, -1 none
    };
    const STEP steps[] = {
        {20, 0, 0, -1},
        {40, 0, 1, -1},     // the load
        {5040, 1, 1, -1},   // its end reports the load's frame: not a game frame
        {5060, 1, 1, 20},   // the first whole game frame
        {5080, 1, 0, 20},   // the game ends during this frame
        {5100, 0, 0, -1},
        {5120, 1, 1, -1},   // began in a game that another frame loaded: the one before did not
        {5140, 1, 1, 20},
    };
    FRAME_REPORT_CLOCK clock{};
    for (const STEP& s : steps) {
        EXPECT_EQ(FrameReport_StepClock(&clock, s.start, s.loadedAtStart, s.loadedAtEnd), s.counted)
            << "the frame ending after the one that began at " << s.start;
    }
}

TEST(FrameReport, AGamesFirstSecondOfFramesIsLeftOutAndEachGameSettlesAfresh)
{
    // Frames of 20 ticks, a settle of 50: a game's whole frames count once 50 ticks of them passed.
    struct STEP {
        int64_t start;
        int32_t loadedAtStart, loadedAtEnd;
        int64_t counted;
    };
    const STEP steps[] = {
        {20, 0, 1, -1},    // the load
        {40, 1, 1, -1},    // ends the load's frame
        {60, 1, 1, -1},    // 20 ticks played
        {80, 1, 1, -1},    // 40
        {100, 1, 1, 20},   // 60: past the settle
        {120, 1, 0, 20},   // the game ends
        {140, 0, 1, -1},   // the next game loads
        {160, 1, 1, -1},
        {180, 1, 1, -1},   // 20 ticks of the new game: it settles again
        {200, 1, 1, -1},
        {220, 1, 1, 20},
    };
    FRAME_REPORT_CLOCK clock{};
    clock.settle = 50;
    for (const STEP& s : steps) {
        EXPECT_EQ(FrameReport_StepClock(&clock, s.start, s.loadedAtStart, s.loadedAtEnd), s.counted)
            << "the frame ending after the one that began at " << s.start;
    }
}
