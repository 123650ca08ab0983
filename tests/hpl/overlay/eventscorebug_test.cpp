// The special events' score bug: the rules its rows show and its slide states.
#include "hpl/code/overlay/eventscorebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/standins/standin.h"

namespace {

TEST(EventScoreBugRules, ThePeriodLabelNamesTheQuarterAndNumbersTheLaterOvertimes)
{
    // The overtime number is the period less 4, but the first overtime reports 0: period 6 gives
    // 2. Once a period has ended the label is that of the one before, so 7 with ended set reads as
    // 6 and also gives 2; period 1 keeps its own label. The over flag changes the label past
    // period 4 with the clock at 0: period 4 keeps its label, and so does period 6 with 3 s left.
    struct CASE {
        int32_t period, ended, over;
        float clock;
        uint32_t text;
        int32_t number;
    };
    for (const CASE& c : {CASE{1, 0, 0, 300.0f, 0x9A6C4AF9u, 0}, CASE{1, 1, 0, 0.0f, 0x9A6C4AF9u, 0},
                          CASE{3, 1, 0, 0.0f, 0x1FEEE825u, 0}, CASE{4, 0, 0, 12.0f, 0x2EB5F1D1u, 0},
                          CASE{5, 0, 0, 100.0f, 0x5123A891u, 0}, CASE{6, 0, 0, 100.0f, 0x852F083Du, 2},
                          CASE{7, 1, 0, 0.0f, 0x852F083Du, 2}, CASE{0, 0, 0, 0.0f, 0x280E9957u, 0},
                          CASE{5, 0, 1, 0.0f, 0x69E0EF97u, 0}, CASE{6, 0, 1, 0.0f, 0x69E0EF97u, 0},
                          CASE{4, 0, 1, 0.0f, 0x2EB5F1D1u, 0}, CASE{6, 0, 1, 3.0f, 0x852F083Du, 2}}) {
        // No case expects -1, so a number left unwritten fails, also where 0 is expected.
        int32_t number = -1;
        EXPECT_EQ(EventScoreBug_PeriodText(c.period, c.ended, c.over, c.clock, &number), c.text)
            << "period " << c.period << " ended " << c.ended << " over " << c.over << " clock " << c.clock;
        EXPECT_EQ(number, c.number) << "period " << c.period;
    }
}

TEST(EventScoreBugRules, TheGameClockShowsTenthsBelowAMinuteRoundedUp)
{
    // Below 60 the two values are seconds and tenths, from 60 up minutes and seconds. 9.01 rounds
    // up to 9.1 and 0.04 to 0.1, but 125.5 is cut to 2:05. The unrounded clock picks the text, so
    // 59.95 gives 60 and 0 in the tenths form.
    struct CASE {
        float clock;
        uint32_t text;
        int32_t first, second;
    };
    for (const CASE& c : {CASE{59.95f, 0xA1E40C9Fu, 60, 0}, CASE{60.0f, 0xDCEB4E7Du, 1, 0},
                          CASE{125.5f, 0xDCEB4E7Du, 2, 5}, CASE{9.01f, 0xA1E40C9Fu, 9, 1},
                          CASE{0.0f, 0xA1E40C9Fu, 0, 0}, CASE{0.04f, 0xA1E40C9Fu, 0, 1}}) {
        int32_t first = -1, second = -1;
        EXPECT_EQ(EventScoreBug_GameClockText(c.clock, &first, &second), c.text) << c.clock;
        EXPECT_EQ(first, c.first) << c.clock;
        EXPECT_EQ(second, c.second) << c.clock;
    }
}

TEST(EventScoreBugRules, TheShotClockKeepsItsAuthoredColourFromFiveSecondsDown)
{
    EXPECT_EQ(EventScoreBug_ShotClockColour(5.0f, 0x80FF2010u), 0x80FF2010u) << "exactly 5 s";
    EXPECT_EQ(EventScoreBug_ShotClockColour(4.0f, 0x80FF2010u), 0x80FF2010u);
    // Above five seconds the low 24 bits become white and the top byte, 0x80 here, is kept, so an
    // authored fade still works.
    EXPECT_EQ(EventScoreBug_ShotClockColour(5.01f, 0x80FF2010u), 0x80FFFFFFu) << "white, the authored alpha";
}

TEST(EventScoreBugRules, TheClockBonesMoveWithTheWidthOfItsDigits)
{
    // The shift changes where the text gains or loses a character. 9.95 is already in the wider
    // group because its tenths round up to 10.0, while 9.9 is not. From 60 the clock reads as
    // minutes and seconds, and at 600 the minutes take a second digit.
    const struct {
        float clock, shift;
    } cases[] = {{9.9f, 2.0f}, {9.95f, 6.0f}, {0.0f, 2.0f}, {59.9f, 6.0f}, {60.0f, -3.0f}, {599.0f, -3.0f}, {600.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_EQ(EventScoreBug_ClockShift(c.clock), c.shift) << c.clock;
}

TEST(EventScoreBugRules, ThePromptFlipsInAndOutAroundItsShownTime)
{
    // The angle falls from 90 to 0 over the first quarter second, holds until 4.25 and is back at
    // 90 by 4.5, where it stays. Halfway through either flip, at 0.125 or 4.375, it is 45.
    const struct {
        float t, angle;
    } cases[] = {{0.0f, 90.0f}, {0.125f, 45.0f}, {0.25f, 0.0f}, {2.0f, 0.0f}, {4.25f, 0.0f}, {4.375f, 45.0f}, {4.5f, 90.0f}, {6.0f, 90.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EventScoreBug_PromptAngle(c.t), c.angle) << c.t;
}

TEST(EventScoreBugRules, ALongBottomLineScrollsFromItsStartToItsEndAsItsTimeRunsDown)
{
    // 365 wide: 200 to scroll; a 10 s item scrolls between 8 s and 5.5 s left.
    const struct {
        // The position is the time left, so it counts down. The offset goes from plus half the
        // overhang to minus half: 200 gives 100 to -100, with 0 at 6.75, midway between 8 and 5.5.
        // Outside that span it holds the nearer end, and the line of 170 does not move.
        float width, position, offset;
    } cases[] = {{170.0f, 9.0f, 0.0f}, {365.0f, 10.0f, 100.0f}, {365.0f, 8.0f, 100.0f}, {365.0f, 6.75f, 0.0f},
                 {365.0f, 5.5f, -100.0f}, {365.0f, 1.0f, -100.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EventScoreBug_ScrollOffset(c.width, 10.0f, c.position), c.offset) << c.width << " at " << c.position;
}

TEST(EventScoreBugRules, BottomLineTagsColourTheirRunsAndAreNotDrawn)
{
    // A run's start and length count characters of the plain text, after its tags are taken out;
    // colour 0 means that no tag colours the run. A closing tag goes back to 0 and not to the
    // colour before it, as the d after </G> shows. A tag followed at once by another leaves no
    // empty run.
    struct CASE {
        const char16_t* text;
        const char16_t* plain;
        std::vector<SCOREBUG_RUN> runs;
    };
    const CASE cases[] = {
        {u"plain", u"plain", {{0, 5, 0}}},
        {u"<Y>12</Y> pts", u"12 pts", {{0, 2, 0xFFFFFF00u}, {2, 4, 0}}},
        {u"a<R>b<G>c</G>d", u"abcd", {{0, 1, 0}, {1, 1, 0xFFFF0000u}, {2, 1, 0xFF00FF00u}, {3, 1, 0}}},
        {u"<X>1 < 2", u"<X>1 < 2", {{0, 8, 0}}},  // not a colour letter: drawn as it stands
        {u"ends <Y", u"ends <Y", {{0, 7, 0}}},    // a tag cut short at the end is text
        {u"<Y><R>x", u"x", {{0, 1, 0xFFFF0000u}}},
        {u"", u"", {}},
    };
    for (const CASE& c : cases) {
        char16_t plain[SCOREBUG_LINE_CHARS];
        SCOREBUG_RUN runs[SCOREBUG_LINE_RUNS];
        const int32_t n = EventScoreBug_SplitRichText(c.text, plain, SCOREBUG_LINE_CHARS, runs, SCOREBUG_LINE_RUNS);
        // Building the string reads up to the terminator, so the split has to write one even for
        // an empty line.
        EXPECT_EQ(std::u16string(plain), std::u16string(c.plain));
        // The loop below indexes the expected runs by n, so a wrong count has to end the test
        // here.
        ASSERT_EQ(n, static_cast<int32_t>(c.runs.size())) << "runs of " << c.runs.size();
        for (int32_t k = 0; k < n; ++k) {
            EXPECT_EQ(runs[k].start, c.runs[k].start) << "run " << k;
            EXPECT_EQ(runs[k].length, c.runs[k].length) << "run " << k;
            EXPECT_EQ(runs[k].colour, c.runs[k].colour) << "run " << k;
        }
    }
    // Past its room a line is cut and the last run takes what is left of it.
    char16_t plain[4];
    SCOREBUG_RUN runs[2];
    // Room for 4 holds three characters and the terminator, so the d is lost. The runs are "a"
    // and, from the yellow tag on, "bc": the c should start a third run but joins the second.
    EXPECT_EQ(EventScoreBug_SplitRichText(u"a<Y>b</Y>c<R>d", plain, 4, runs, 2), 2);
    EXPECT_EQ(std::u16string(plain), u"abc");
    EXPECT_EQ(runs[1].start, 1);
    EXPECT_EQ(runs[1].length, 2) << "the third colour change finds no run free";
}

// The score bug's state is shared, so each test starts it anew and shuts it down. No scene is
// loaded, which makes Init return 0 but still lets the slide and suppress rules run.
class EventScoreBugSlide : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        ASSERT_EQ(EventScoreBug_Init(), 0) << "no scene is loaded";
    }
    void TearDown() override
    {
        EventScoreBug_Shutdown();
        StandIn_Reset();
    }
};

TEST_F(EventScoreBugSlide, ExpandAndCollapseMoveAlongTheTimeline)
{
    // The state is read through this pointer after each call, and each step starts from the slide
    // the one before it left. No update runs in between, so slideTime is the time at which a call
    // placed the timeline.
    const EVENT_SCOREBUG_STATE* s = EventScoreBug_Get();
    EXPECT_EQ(s->active, 0) << "without its scene the score bug stays out";
    EXPECT_EQ(s->slide, SCOREBUG_HIDDEN);
    ScoreBug_Collapse();
    EXPECT_EQ(s->slide, SCOREBUG_HIDDEN) << "a hidden bug has nothing to collapse";
    ScoreBug_Expand();
    EXPECT_EQ(s->slide, SCOREBUG_SLIDING_IN);
    EXPECT_FLOAT_EQ(s->slideTime, 1.3f);
    ScoreBug_Expand();
    EXPECT_EQ(s->slide, SCOREBUG_EXPANDED) << "a second expand opens the statistic line";
    EXPECT_FLOAT_EQ(s->slideTime, 1.5f);
    ScoreBug_Collapse();
    EXPECT_EQ(s->slide, SCOREBUG_SLIDING_OUT);
    EXPECT_FLOAT_EQ(s->slideTime, 2.25f);
    ScoreBug_Collapse();
    EXPECT_FLOAT_EQ(s->slideTime, 2.25f) << "sliding out already";
    ScoreBug_Expand();
    EXPECT_EQ(s->slide, SCOREBUG_SLIDING_IN) << "an expand while sliding out slides in again from the start";
    EXPECT_FLOAT_EQ(s->slideTime, 1.3f);
}

TEST_F(EventScoreBugSlide, TheSuppressCountNeverGoesBelowZero)
{
    const EVENT_SCOREBUG_STATE* s = EventScoreBug_Get();
    // With nothing held back this call must change nothing: were the count to drop to -1, the two
    // holds and one release below would end at 0 instead of 1.
    ScoreBug_Unsuppress();
    EXPECT_EQ(s->suppress, 0);
    ScoreBug_Suppress();
    ScoreBug_Suppress();
    ScoreBug_Unsuppress();
    EXPECT_EQ(s->suppress, 1);
    // Asking for the bug to show does not lift the hold that is still counted.
    EventScoreBug_Show();
    EXPECT_EQ(EventScoreBug_IsShown(), 0) << "inactive, and held back";
}

}  // namespace
