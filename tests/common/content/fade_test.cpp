/*
 * Runs the one global fade through start, draw, update and end, and checks its coverage, its flags
 * and the moment its completion is called. Time only advances for a fade that has been drawn, so
 * the tests draw before they update. Completions go through a counter passed as the argument,
 * which shows both missing and repeated calls. The screen and highlight fade functions work on the
 * same state, so their effect is read through Fade_GetState as well.
 */
#include <gtest/gtest.h>

#include "common/code/content/fade.h"

namespace {

struct DoneCounter {
    int32_t calls = 0;
    float at = -1.0f;
};

void CountDone(void* argument) {
    auto* c = static_cast<DoneCounter*>(argument);
    ++c->calls;
    // The elapsed time is still readable during the callback, so this records when the fade ended.
    c->at = Fade_GetState()->elapsed;
}

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override { Fade_Init(); }
    // One frame: the fade is drawn, then time runs.
    void Frame(float seconds) {
        Fade_Draw();
        Fade_Update(seconds);
    }
};

TEST_F(FadeTest, DipCoversHalfAtAQuarterFullInTheMiddleAndEndsAfterTheHold) {
    DoneCounter done;
    Fade_Start(FADE_MODE_DIP, 0xFF000000u, 1.0f, CountDone, &done);
    Fade_SetHold(0.5f);
    Fade_Draw();
    const struct {
        float step;
        float coverage;
        // The dip rises over the first half of its 1 s, so 0.25 s gives 0.25 / 0.5 = 0.5. The hold
        // keeps it full from 0.5 to 1.0 s, the fall is halfway at 1.25 s, and the end comes at 1.5
        // s.
        int32_t isDone;
    } steps[] = {
        {0.25f, 0.5f, 0}, {0.25f, 1.0f, 1}, {0.5f, 1.0f, 1}, {0.25f, 0.5f, 1},
    };
    for (const auto& s : steps) {
        Fade_Update(s.step);
        Fade_Draw();
        EXPECT_NEAR(Fade_GetCoverage(), s.coverage, 1e-5f) << "at " << Fade_GetState()->elapsed;
        EXPECT_EQ(Fade_IsDone(), s.isDone) << "a dip is done once the screen is covered";
        EXPECT_EQ(done.calls, 0);
    }
    Fade_Update(0.25f);
    EXPECT_EQ(done.calls, 1) << "a dip ends at duration + hold";
    EXPECT_NEAR(done.at, 1.5f, 1e-5f);
    EXPECT_EQ(Fade_GetState()->active, 0);
}

TEST_F(FadeTest, AFadeNeverDrawnNeverAdvancesNorEnds) {
    DoneCounter done;
    Fade_StartTo(0xFF000000u, CountDone, 1.0f, &done);
    // Ten seconds of updates, ten times the duration, without a single draw.
    for (int i = 0; i < 100; ++i) Fade_Update(0.1f);
    EXPECT_EQ(Fade_GetState()->elapsed, 0.0f);
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(Fade_IsRunning(), 1);
}

TEST_F(FadeTest, DelayShiftsTheRampButNotTheEnd) {
    DoneCounter done;
    Fade_StartTo(0xFF000000u, CountDone, 1.0f, &done);
    Fade_SetDelay(0.2f);
    Fade_Draw();
    Fade_Update(0.2f);
    EXPECT_EQ(Fade_GetCoverage(), 0.0f);
    Fade_Update(0.5f);
    // 0.7 s have passed and 0.2 s of them were delay, so the ramp stands at 0.5. At the end, 1.0
    // s, it has only reached 0.8.
    EXPECT_NEAR(Fade_GetCoverage(), 0.5f, 1e-5f);
    Fade_Update(0.3f);
    EXPECT_EQ(done.calls, 1) << "the completion comes at the duration, not duration + delay";
    EXPECT_LT(Fade_GetCoverage(), 1.0f);
}

TEST_F(FadeTest, OneWayFadeStopsBeingInProgressPastItsDurationAndEndsAfterTheHold) {
    DoneCounter done;
    Fade_StartFrom(0xFFFFFFFFu, CountDone, 0.5f, &done);
    Fade_SetHold(0.25f);
    // 0.6 s is past the duration of 0.5 but short of 0.5 + 0.25 = 0.75, where the completion is
    // due. The next frame reaches 0.8 s.
    Frame(0.6f);
    EXPECT_EQ(Fade_IsRunning(), 0);
    EXPECT_EQ(Fade_IsDone(), 1);
    EXPECT_EQ(done.calls, 0);
    Frame(0.2f);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(FadeTest, PauseHoldsTimeAndANewStartDropsTheOldCompletion) {
    DoneCounter first, second;
    Fade_StartTo(0xFF000000u, CountDone, 1.0f, &first);
    Frame(0.25f);
    Fade_Pause();
    // The frame is drawn, so only the pause can be what holds the time.
    Frame(5.0f);
    EXPECT_NEAR(Fade_GetState()->elapsed, 0.25f, 1e-6f);
    Fade_Resume();
    Fade_StartFrom(0xFF000000u, CountDone, 0.5f, &second);
    Frame(1.0f);
    EXPECT_EQ(first.calls, 0) << "a replaced fade's completion is never called";
    EXPECT_EQ(second.calls, 1);
}

TEST_F(FadeTest, StopEndsAtOnceAndCallsTheCompletion) {
    DoneCounter done;
    Fade_StartTo(0xFF000000u, CountDone, 1.0f, &done);
    // The fade was never drawn, yet stopping it still calls the completion.
    Fade_Stop();
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(Fade_GetState()->active, 0);
    EXPECT_EQ(Fade_IsDone(), 1);
}

TEST_F(FadeTest, CoverageIsClampedAndShortcutsPickTheirColours) {
    Fade_ToBlack(1.0f);
    EXPECT_EQ(Fade_GetState()->colour, 0xFF000000u);
    EXPECT_EQ(Fade_GetState()->mode, FADE_MODE_TO);
    Fade_Draw();
    Fade_Update(0.25f);
    Fade_Update(0.9f);  // past the end: clamped
    Fade_FromBright(1.0f);
    EXPECT_EQ(Fade_GetState()->colour, 0xFFFFFFFFu);
    EXPECT_EQ(Fade_GetCoverage(), 1.0f);
    Fade_FromBlack(2.0f);
    EXPECT_EQ(Fade_GetState()->mode, FADE_MODE_FROM);
    // The shortcuts take only a duration and start without a completion.
    EXPECT_EQ(Fade_GetState()->done, nullptr);
}

TEST_F(FadeTest, TheGamesScreenFadeComesInFromItsColourAndAGameResetDropsItWithoutItsCompletion) {
    static DoneCounter done;
    done = DoneCounter{};
    auto callback = [](void*) { ++done.calls; };
    // A lambda cannot be cast to void* directly, so it is first converted to a function pointer.
    FADE_DONE fn = callback;
    ScreenFade_Start(0xFF000000u, reinterpret_cast<void*>(fn), 1.0f, 0);
    EXPECT_EQ(Fade_GetState()->mode, FADE_MODE_FROM);
    HighlightFade_Draw();
    EXPECT_NEAR(Fade_GetCoverage(), 1.0f, 1e-5f) << "the game's fade starts covered";
    HighlightFade_Update(0.5f);
    EXPECT_NEAR(Fade_GetCoverage(), 0.5f, 1e-5f) << "the game's clock runs it";
    HighlightFade_Update(0.5f);
    EXPECT_EQ(done.calls, 1) << "its callback runs at its end";
    ScreenFade_Start(0xFF000000u, reinterpret_cast<void*>(fn), 1.0f, 0);
    // Unlike Fade_Stop, the reset ends the fade without calling its completion, so the count stays
    // at 1 below.
    HighlightFade_Reset();
    EXPECT_EQ(Fade_GetState()->active, 0);
    HighlightFade_Draw();
    HighlightFade_Update(2.0f);
    EXPECT_EQ(done.calls, 1) << "a fade the game's start dropped never completes";
    ScreenFade_FromBlack(1.5f);
    EXPECT_EQ(Fade_GetState()->colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(Fade_GetState()->duration, 1.5f);
}

TEST_F(FadeTest, ThePresentationFadeTimeIsKeptAndNeverNegative) {
    Presentation_SetFadeTime(0.25f);
    EXPECT_FLOAT_EQ(Presentation_GetFadeTime(), 0.25f);
    Presentation_SetFadeTime(-1.0f);
    EXPECT_FLOAT_EQ(Presentation_GetFadeTime(), 0.0f) << "a negative time is no fade";
    Presentation_SetFadeTime(0.25f);
}

}  // namespace
