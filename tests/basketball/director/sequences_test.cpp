// The presentation sequences: the intro's steps and its forced idle state, the halftime show's
// minute steps, the end-of-game sequence of a practice game and of an exhibition, pad presses
// that hurry them, and the director variables that read them.
#include "basketball/code/director/sequences.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/director/dirvalue.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/presentslots.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/director/functions.h"
#include "common/code/director/variables.h"
#include "tests/support/game_settings.h"
#include "common/code/director/director.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/gamerequest.h"
#include "tests/support/headless_game.h"
#include "tests/support/current_reel.h"
#include "tests/support/playoff_stage.h"

namespace {

// Waits are met only to within one frame, about 0.017 s, which is why the tests run a little past
// a limit, such as 60.1 s for a minute.
constexpr float kFrame = 1.0f / 60.0f;

// Runs the sequences inside a headless game. Time passes for them only when Run or Press calls
// their update, so a test controls each state's age exactly.
class Sequences : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs on a game that did
        // not start.
        ASSERT_TRUE(game.Start());
        PresentationSequences_Init();
        GameRequest_Clear();
        GameDirector_GameStart();  // an empty deferred list (it holds 20)
    }
    void TearDown() override
    {
        PresentationSequences_Shutdown();
        GameRequest_Clear();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // The sequences' updates over `seconds`, frame by frame (no presses).
    static void Run(float seconds)
    {
        // No frame is run for 0 seconds, so a state can also be examined in the very moment it was
        // set.
        for (float t = 0.0f; t < seconds; t += kFrame) PresentationSequences_Update(kFrame);
    }
    // One frame whose pads show a newly pressed button 4 on slot 0.
    void Press()
    {
        // The script entry names the current frame, so it has to be set just before the step that
        // plays it. The update must come between the two steps, while the press is still new. A
        // press therefore also ages the running sequence by one frame.
        game.SetScript({{game.Frame(), 0, 4}});
        game.Step();
        PresentationSequences_Update(kFrame);
        game.SetScript({});
        game.Step();  // the press is new for one frame only
    }
    // The sequences' director events queued since the last call.
    std::vector<uint32_t> Events()
    {
        std::vector<uint32_t> types;
        for (int32_t i = 0; i < GameDirector_GetPendingCount(); ++i) {
            const uint32_t t = GameDirector_GetPending()[i].type;
            // The halftime-over event is tested on its own because its number is not part of the
            // intro to game-end range. Events of other types are passed over but still thrown away
            // below.
            if ((t >= SEQUENCE_EVENT_INTRO && t <= SEQUENCE_EVENT_GAME_END) || t == SEQUENCE_EVENT_HALFTIME_OVER) types.push_back(t);
        }
        // Emptying the list here makes the next call report only later events, and keeps the small
        // list from filling up over a long test.
        GameDirector_GameStart();
        return types;
    }
    HEADLESS_GAME game;
};

TEST_F(Sequences, TheIntroStepsOnByTimeOrPressAndStateFivePutsItIdleWithOneEvent)
{
    Intro_SetState(5);
    EXPECT_EQ(Events(), std::vector<uint32_t>{SEQUENCE_EVENT_INTRO});
    EXPECT_EQ(Intro_IsRunning(), 0);
    EXPECT_EQ(Overlay_IntroSkipTest(), 0) << "no intro: the opening whistle need not wait";
    Intro_Start();
    EXPECT_EQ(Intro_Get()->state, 1);
    EXPECT_EQ(Overlay_IntroSkipTest(), 1) << "the opening whistle waits on the intro";
    Run(1.0f);
    // This press falls at about 1 s. The next one comes after 1 + 2.1 s and a frame, about 3.12 s,
    // just past the 3 s limit.
    Press();
    EXPECT_EQ(Intro_Get()->state, 1) << "a press before 3 s does nothing";
    Run(2.1f);
    Press();
    EXPECT_EQ(Intro_Get()->state, 2);
    Run(0.6f);  // 0.5 s in state 2 is enough only for a press or 25 s
    EXPECT_EQ(Intro_Get()->state, 2);
    EXPECT_EQ(Overlay_IntroSkipTest(), 1);
    Run(25.0f);
    EXPECT_EQ(Intro_Get()->state, 3);
    EXPECT_EQ(Overlay_IntroSkipTest(), 0) << "its opening look is shown: the whistle may come";
    Run(60.0f);
    EXPECT_EQ(Intro_Get()->state, 3) << "state 3 stays until a script moves it";
    // One event for each state entered since the list was last emptied: 1, 2 and 3. The event of
    // the forced state 5 was already taken by the first call.
    EXPECT_EQ(Events(), std::vector<uint32_t>(3, SEQUENCE_EVENT_INTRO));
    Intro_Stop();
    EXPECT_EQ(Intro_IsRunning(), 0);
    EXPECT_TRUE(Events().empty()) << "a stop is silent";
    // The fixture's TearDown shuts the module down again after this, so a second shutdown in a row
    // has to be harmless.
    PresentationSequences_Shutdown();
    Intro_Start();
    EXPECT_EQ(Intro_IsRunning(), 0) << "nothing runs while the module is down";
}

TEST_F(Sequences, HalftimeStepsAMinuteAtATimeAndEndsOnceNobodySpeaks)
{
    EXPECT_EQ(Presentation_Blocker(), 0) << "no sequence holds the game";
    Halftime_Start();
    EXPECT_EQ(Presentation_Blocker(), 1) << "the halftime show holds whistles and timeouts";
    Run(60.1f);
    EXPECT_EQ(Halftime_Get()->state, 2);
    Run(20.1f);
    EXPECT_EQ(Halftime_Get()->state, 3) << "state 2 ends after 20 s without a highlight reel";
    // States 3 and 4 last a minute each, so 120.2 s carries the show through both and into state
    // 5.
    Run(120.2f);
    EXPECT_EQ(Halftime_Get()->state, 5);
    EXPECT_EQ(Presentation_Blocker(), 0) << "a finished halftime holds nothing";
    Run(60.1f);
    EXPECT_EQ(Halftime_IsRunning(), 0);
    // States 1 to 5 give five of the 221 events and the return to idle the sixth; the
    // halftime-over event comes last.
    EXPECT_EQ(Events(), (std::vector<uint32_t>{221, 221, 221, 221, 221, 221, SEQUENCE_EVENT_HALFTIME_OVER}));
}

TEST_F(Sequences, ASkipWorksOnlyInItsStatesAndTimes)
{
    struct CASE {
        int32_t state;
        float after;
        int32_t done;      // the skip did something
        int32_t stateAfter;
    };
    // State 1 can be skipped after 4 s and goes straight to 3, passing over 2. State 2 cannot be
    // skipped even after 10 s. State 3 needs 2 s, while 4 and 5 end the show at once.
    const CASE cases[] = {{1, 3.9f, 0, 1}, {1, 4.1f, 1, 3}, {2, 10.0f, 0, 2}, {3, 1.9f, 0, 3},
                          {3, 2.1f, 1, 0}, {4, 0.0f, 1, 0}, {5, 0.0f, 1, 0}};
    for (const CASE& c : cases) {
        Halftime_SetState(static_cast<uint32_t>(c.state));
        Run(c.after);
        EXPECT_EQ(Halftime_Skip(), c.done) << c.state << " after " << c.after;
        EXPECT_EQ(Halftime_Get()->state, c.stateAfter) << c.state << " after " << c.after;
        if (c.stateAfter == 0) {
            EXPECT_EQ(Halftime_Get()->skipped, 1) << "a skip that ends the show marks it";
        }
        Halftime_SetState(0);
    }
    // The reel stays in place until the end of the test. Without it the table's state 4 row ended
    // the show, so the reel alone makes this skip fail.
    CURRENT_REEL reel;
    Halftime_SetState(4);
    EXPECT_EQ(Halftime_Skip(), 0) << "never over a highlight reel";
}

TEST_F(Sequences, APracticeGameEndsFourSecondsAfterItsStartOrOneSecondAfterAPress)
{
    // The type has to be set before GameEnd_Start, which picks the first state: 2 for a practice
    // game, where the exhibition below begins in 1.
    GameSettings_GetRecord()->gameType = 4;
    for (int32_t pressed = 0; pressed < 2; ++pressed) {
        // Without this the second pass could find the request left by the first and succeed
        // without making its own.
        GameRequest_Clear();
        GameEnd_Start();
        ASSERT_EQ(GameEnd_Get()->state, 2);
        EXPECT_EQ(Presentation_Blocker(), 1) << "the end-of-game sequence holds the game";
        if (pressed) {
            // The first press falls at about 0.92 s and is ignored; the second comes after another
            // 0.2 s, at about 1.13 s, and ends the game.
            Run(0.9f);
            Press();
            EXPECT_EQ(GameEnd_Get()->state, 2) << "not within the first second";
            Run(0.2f);
            Press();
        } else {
            Run(3.9f);
            EXPECT_EQ(GameEnd_Get()->state, 2);
            EXPECT_EQ(GameRequest_IsPending(), 0);
            Run(0.2f);
        }
        EXPECT_EQ(GameEnd_IsRunning(), 0) << "through state 8";
        EXPECT_EQ(GameRequest_Get()->code, GAME_REQUEST_END_GAME) << "the sequence ends the game";
    }
}

TEST_F(Sequences, AnExhibitionEndsThroughThePostGameMenuAndAFinalsWithoutACelebrationStillEnds)
{
    // The league's post-game menu: opened once, busy for as long as the test says.
    static int32_t opened, busy;
    // The slots take plain function pointers, so the lambdas cannot capture and must use statics.
    // Statics keep their values between runs of the test, hence the reset.
    opened = 0;
    busy = 1;
    PRESENTATION_SLOTS* slots = PresentSlots_Get();
    // The slots are shared by the whole program, so they are copied here and put back once the
    // menu part is done.
    const PRESENTATION_SLOTS savedSlots = *slots;
    slots->openPostGameMenu = [] { ++opened; };
    slots->isPostGameMenuBusy = [] { return busy; };
    GameEnd_Start();
    EXPECT_EQ(GameEnd_Get()->state, 1);
    Run(0.6f);
    EXPECT_EQ(GameEnd_Get()->state, 3);
    Run(25.1f);
    EXPECT_EQ(GameEnd_Get()->state, 4) << "the post-game menu is open and busy: the sequence waits on it";
    EXPECT_EQ(opened, 1);
    Run(30.0f);
    EXPECT_EQ(GameEnd_Get()->state, 4) << "no hurry while it shows";
    EXPECT_EQ(opened, 1) << "opened once";
    busy = 0;
    // An exhibition goes from 4 to 6; state 5 belongs to the finals celebration tested further
    // down.
    Run(kFrame * 2);
    EXPECT_EQ(GameEnd_Get()->state, 6) << "closed: on to 6";
    *slots = savedSlots;
    Run(10.1f);
    EXPECT_EQ(GameEnd_Get()->state, 7);
    Run(25.1f);
    EXPECT_EQ(GameEnd_IsRunning(), 0) << "through state 8";
    EXPECT_EQ(GameRequest_Get()->code, GAME_REQUEST_END_GAME);
    // States 1, 3, 4, 6 and 7 account for five events, and the ending through state 8 for the
    // sixth.
    EXPECT_EQ(Events(), (std::vector<uint32_t>(6, SEQUENCE_EVENT_GAME_END)));

    GameRequest_Clear();
    PLAYOFF_STAGE stage;
    stage.Set(3);  // a finals game at three games each: the side ahead at the horn clinches
    stage.GameSeries(3, 3);
    // The league's props that never arrive.
    static int32_t asked, started;
    asked = started = 0;
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    const GAME_MODE_QUERIES saved = *q;
    q->finalsPrepareCelebration = [] { ++asked; };
    q->finalsIsCelebrationReady = [] { return 0; };
    q->finalsStartCelebration = [] { ++started; };
    GameEnd_Start();
    EXPECT_EQ(asked, 1) << "the finals ask for their celebration's props";
    EXPECT_EQ(GameEnd_Get()->finals, 1);
    // The exhibition had left state 3 after 25.1 s, but here it still holds at 40 s and is over by
    // 46 s, so the wait for the props has a limit of its own.
    Run(40.0f);
    EXPECT_EQ(GameEnd_Get()->state, 3) << "waiting for the celebration";
    Run(6.0f);
    EXPECT_NE(GameEnd_Get()->state, 3) << "but not for ever";
    EXPECT_EQ(started, 0) << "no celebration without its props";

    // Props that are there: the ceremony is shown at state 5.
    GameRequest_Clear();
    q->finalsIsCelebrationReady = [] { return 1; };
    GameEnd_Start();
    // Half a second in state 1 and 25 s in state 3 make 25.5 s, so with the props ready the finals
    // wait no longer than an exhibition.
    Run(25.7f);
    EXPECT_EQ(GameEnd_Get()->state, 5);
    EXPECT_EQ(started, 1) << "the celebration starts";
    *q = saved;
}

TEST_F(Sequences, TheDirectorReadsTheStatesAndSetsThemThroughItsFunctions)
{
    // Evaluates one column of a kind's object against a blank event and returns the evaluator's
    // result, which is 0 when the column has no answer.
    auto read = [](uint32_t kind, uint32_t column, DIRECTOR_VALUE* out) {
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE object{};
        DirValue_SetKindInt(&object, kind, 0);
        return Director_EvalColumnVariable(&event, column, &object, 0, out);
    };
    DIRECTOR_VALUE v{};
    ASSERT_EQ(read(184, 0, &v), 1);
    EXPECT_EQ(v.kind, 181u);
    EXPECT_NE(Director_GetFunction(321)->first, nullptr) << "the script's state functions are filled";
    Halftime_SetState(3);
    Run(1.5f);
    ASSERT_EQ(read(182, 0, &v), 1);
    EXPECT_EQ(v.value.number, 3.0f);
    ASSERT_EQ(read(182, 1, &v), 1);
    // The tolerance of 0.02 s is slightly more than one frame, since Run can overshoot by up to
    // that much.
    EXPECT_NEAR(v.value.number, 1.5f, 0.02f);
    PresentationSequences_Shutdown();
    EXPECT_EQ(read(184, 0, &v), 0) << "no intro namespace while the module is down";
    EXPECT_EQ(read(184, 2, &v), 0);
    EXPECT_EQ(read(184, 1, &v), 1) << "halftime has no switch";
}

}  // namespace
