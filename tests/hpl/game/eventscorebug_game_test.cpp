// The special events' score bug in a street game started by the game module over the sample
// folder: the overlay hooks route to it, it slides in, shows the teams' scores and the clocks
// in its own view, holds back while suppressed and slides out again.
#include "hpl/code/overlay/eventscorebug.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/onlinegame.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/online.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/overlay/scorebug.h"
#include "tests/support/game_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/played_frame.h"

namespace {

class EventScoreBugGameTest : public InAGameTest {
protected:
    void BeforeStart() override
    {
        TextPool_Init(4096, Main_GetGameHeap());  // the rows' formatted texts, as the program's start makes it
        GAME_SETTINGS* settings = GameSettings_GetRecord();
        settings->gameType = 7;  // a street game on the outdoor court
        settings->subType = 0;
        settings->arena->kind = 3;
    }
    void TearDown() override
    {
        if (Game_IsLoaded()) Game_Unload();  // lets the rows' texts go
        TextPool_Shutdown();
        InAGameTest::TearDown();
    }
    template <typename PRED> bool FramesWhile(PRED holds, int32_t limit = 600)
    {
        MENU_CONTROLLER frames{};
        frames.frameTime = 1.0f / 60.0f;
        for (int32_t f = 0; f < limit && holds(); ++f) {
            Lib_Update();
            Game_MenuUpdate(&frames);
        }
        return !holds();
    }
};

TEST_F(EventScoreBugGameTest, AStreetGameShowsItsOwnScoreBugWithBothScoresAndTheClocks)
{
    const EVENT_SCOREBUG_STATE* s = EventScoreBug_Get();
    ASSERT_EQ(ScoreBug_UseSpecial(), 1) << "a street game takes the special-event score bug";
    ASSERT_EQ(s->active, 1) << "its scene found in the street overlays";
    EXPECT_EQ(s->slide, SCOREBUG_HIDDEN);
    ScoreBug_Show();
    ScoreBug_StepMode();  // the game flow's step: slide in
    ASSERT_TRUE(FramesWhile([s] { return s->slide != SCOREBUG_SHOWN; })) << "it slides into place";
    EXPECT_FLOAT_EQ(s->slideTime, 1.5f);
    if (Game_GetPhase() >= 1 && Game_GetPhase() <= 3) GTEST_SKIP() << "the game is in a phase that hides it";
    ASSERT_EQ(ScoreBug_IsShown(), 1);

    // The game's overlay draw fills and draws the rows through the program's own frame.
    const uint32_t shown = PlayedFrame_Primitives(Game_DrawOverlays);
    for (int32_t row : {SCOREBUG_ROW_HOME_SCORE, SCOREBUG_ROW_AWAY_SCORE, SCOREBUG_ROW_GAMECLOCK, SCOREBUG_ROW_SHOTCLOCK, SCOREBUG_ROW_QUARTER})
        EXPECT_NE(EventScoreBug_GetRow(row)->text.word, 0u) << "row " << row << " filled";
    // Each score row is its format with the team's points; the game clock its minutes and seconds.
    const auto Args = [](int32_t row) {
        std::vector<int32_t> out;
        const TEXT_HANDLE t = EventScoreBug_GetRow(row)->text;
        for (const TEXT_NODE* n = TextHandle_GetNode(&t); n != nullptr; n = n->next)
            if (n->kind == TEXT_NODE_INT) out.push_back(static_cast<int32_t>(n->payload));
        return out;
    };
    EXPECT_EQ(Args(SCOREBUG_ROW_HOME_SCORE),
              std::vector<int32_t>{static_cast<int32_t>(StatStore_GetTeamStat(GameSettings_GetHomeTeam(), 29, 0))});
    EXPECT_EQ(Args(SCOREBUG_ROW_AWAY_SCORE),
              std::vector<int32_t>{static_cast<int32_t>(StatStore_GetTeamStat(GameSettings_GetAwayTeam(), 29, 0))});
    int32_t minutes = 0, seconds = 0;
    EventScoreBug_GameClockText(Game_GetGameClock(), &minutes, &seconds);
    EXPECT_EQ(Args(SCOREBUG_ROW_GAMECLOCK), (std::vector<int32_t>{minutes, seconds}));
    EXPECT_EQ(EventScoreBug_GetRow(SCOREBUG_ROW_QUARTER)->text.word, 0x2EB5F1D1u) << "a street game is played as the last period";
    ScoreBug_Hold();
    EXPECT_EQ(ScoreBug_IsShown(), 0) << "suppressed while shown";
    const uint32_t held = PlayedFrame_Primitives(Game_DrawOverlays);
    EXPECT_GT(shown, held) << "the score bug's plates and texts were part of the frame";
    ScoreBug_Release();
    EXPECT_EQ(ScoreBug_IsShown(), 1);

    ScoreBug_EnterMode5();  // the game flow settles it: slide out
    EXPECT_EQ(s->slide, SCOREBUG_SLIDING_OUT);
    ASSERT_TRUE(FramesWhile([s] { return s->slide != SCOREBUG_HIDDEN; }));
    EXPECT_FLOAT_EQ(s->slideTime, 1.3f);

    // A settle halfway through the slide in still ends with the bug all the way out.
    ScoreBug_StepMode();
    FramesWhile([] { return true; }, 5);
    ASSERT_EQ(s->slide, SCOREBUG_SLIDING_IN);
    ScoreBug_EnterMode5();
    EXPECT_EQ(s->slide, SCOREBUG_SLIDING_OUT);
    ASSERT_TRUE(FramesWhile([s] { return s->slide != SCOREBUG_HIDDEN; }));
    EXPECT_FLOAT_EQ(s->slideTime, 1.3f) << "hidden, not left half shown";
    Game_Unload();
    EXPECT_EQ(s->active, 0) << "the unload shuts it";
}

// The rule that picks the score bug can change while a game runs. The unload still ends the
// special-event bug the start set up: left running it kept its rows' texts and its scenes into the
// next game, whose set-up released texts that the pool might have given out again.
TEST_F(EventScoreBugGameTest, TheUnloadEndsTheScoreBugTheStartSetUpWhenItsRuleChangedMeanwhile)
{
    struct FLIP {
        const char* what;
        void (*set)(int32_t on);
    };
    const FLIP flips[] = {
        {"the untimed word", [](int32_t on) { GameSettings_GetWords()->untimed = on; }},
        {"a drill running", [](int32_t on) { GameSettings_GetRecord()->drillState = on; }},
        {"an online set-up pending", [](int32_t on) { OnlineGame_SetPending(on); }},
    };
    const auto RowsHoldingText = [] {
        int32_t n = 0;
        for (int32_t row = 0; row < SCOREBUG_ROWS; ++row) n += EventScoreBug_GetRow(row)->text.word != 0 ? 1 : 0;
        return n;
    };
    const EVENT_SCOREBUG_STATE* s = EventScoreBug_Get();
    for (const FLIP& flip : flips) {
        SCOPED_TRACE(flip.what);
        if (!Game_IsLoaded()) {
            ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        }
        ASSERT_EQ(s->active, 1);
        ASSERT_EQ(RowsHoldingText(), 0) << "the set-up finds every row empty";
        ScoreBug_Show();
        ScoreBug_StepMode();
        ASSERT_TRUE(FramesWhile([s] { return s->slide != SCOREBUG_SHOWN; }));
        EventScoreBug_Show();  // again, should the game's phase have hidden it meanwhile
        PlayedFrame_Primitives(Game_DrawOverlays);
        ASSERT_NE(TextHandle_GetNode(&EventScoreBug_GetRow(SCOREBUG_ROW_HOME_SCORE)->text), nullptr) << "the draw formatted the score";

        flip.set(1);
        ASSERT_EQ(ScoreBug_UseSpecial(), 0);
        Game_Unload();
        flip.set(0);
        EXPECT_EQ(s->active, 0) << "the unload ends the bug the start set up";
        EXPECT_EQ(RowsHoldingText(), 0) << "every row gave its text back";
    }
}

}  // namespace
