/*
 * Calls each event hook on one home and one away player and checks two effects: how far the
 * players' form moves, and whether the team totals are summed again. Form is cleared before each
 * hook, so the value left behind must equal the tuning amount for the expected event type. The
 * totals are probed by spoiling the home points beforehand and seeing whether the hook repairs
 * them. The table of cases pairs every hook with its expected outcome.
 */
#include "basketball/code/ai/eventhooks.h"

#include <gtest/gtest.h>

#include <functional>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/hotcold.h"
#include "basketball/code/violations.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

// A computer-versus-computer headless game in live play.
class EventHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        a = TeamAI_GetHomeRecord()->onCourt;
        b = TeamAI_GetAwayRecord()->onCourt;
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    static float Form(COURT_ACTOR* actor) { return Actor_GetGamePlayer(actor)->hotCold.value; }
    static void ClearForm(COURT_ACTOR* actor) { Actor_GetGamePlayer(actor)->hotCold.value = 0.0f; }
    // Type -1 stands for no event and gives 0, so a row can also state that the other player's
    // form must not move.
    static float Amount(int32_t type) { return type < 0 ? 0.0f : HotCold_GetTuning()->eventAmounts[type]; }

    HEADLESS_GAME game;
    COURT_ACTOR* a = nullptr;
    COURT_ACTOR* b = nullptr;
};

TEST_F(EventHooks, EachHookStepsTheFormOfItsPlayersAndTheCreditedPlaysBringTheTeamTotalsUpToDate)
{
    // A zeroed ball has no flags and counts as a two; the beyond-arc flag alone turns the same
    // hook call into a three.
    BALL_RECORD two{}, three{};
    three.flags = BALL_FLAG_BEYOND_ARC;
    const struct CASE {
        const char* name;
        // The shot rows capture the two balls by reference, which a plain function pointer could
        // not hold.
        std::function<void(COURT_ACTOR*, COURT_ACTOR*)> hook;
        int32_t typeA, typeB;
        bool recomputes;
    } cases[] = {
        {"two made", [&](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form1(x, &two); }, HOTCOLD_EVENT_TWO_MADE, -1, true},
        {"three made", [&](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form1(x, &three); }, HOTCOLD_EVENT_THREE_MADE, -1, true},
        {"two missed", [&](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form8(x, &two); }, HOTCOLD_EVENT_TWO_MISSED, -1, false},
        {"three missed", [&](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form8(x, &three); }, HOTCOLD_EVENT_THREE_MISSED, -1,
         false},
        {"assist", [](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form6(x); }, HOTCOLD_EVENT_ASSIST, -1, true},
        {"rebound", [](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form3(x); }, HOTCOLD_EVENT_REBOUND, -1, true},
        {"block", [](COURT_ACTOR* x, COURT_ACTOR* y) { EventHook_Form5And10(x, y); }, HOTCOLD_EVENT_BLOCK,
         HOTCOLD_EVENT_BLOCKED_OR_TURNOVER, true},
        {"steal", [](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form4(x); }, HOTCOLD_EVENT_STEAL, -1, true},
        {"ball lost", [](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form10(x); }, HOTCOLD_EVENT_BLOCKED_OR_TURNOVER, -1, false},
        {"foul", [](COURT_ACTOR* x, COURT_ACTOR*) { EventHook_Form11(x); }, HOTCOLD_EVENT_FOUL, -1, false},
    };
    for (const CASE& c : cases) {
        ClearForm(a);
        ClearForm(b);
        // A stale home total shows whether the hook summed the team records again.
        GameStats_RecomputeTeams();
        // A reference into the live home record, so it shows what the hook writes there.
        int32_t& points = GameStats_GetTeamRecord(TeamAI_GetHomeRecord())->common.rows[0][STAT_LINE_POINTS];
        const int32_t summed = points;
        points = summed + 77;
        // With a true sum of 0 the total now reads 77. A made shot brings it back to 0, while a
        // miss, a lost ball or a foul leaves 77.
        c.hook(a, b);
        EXPECT_FLOAT_EQ(Form(a), Amount(c.typeA)) << c.name;
        EXPECT_FLOAT_EQ(Form(b), Amount(c.typeB)) << c.name << ": the other player";
        EXPECT_EQ(points, c.recomputes ? summed : summed + 77) << c.name;
    }
    // The free throw's own kinds while the game shoots free throws.
    ClearForm(a);
    Game_SetPhase(PHASE_FREE_THROWS);
    if (Game_IsFreeThrowMode()) {
        // The ball still carries the beyond-arc flag, yet the free throw's amount is expected: the
        // game's mode takes precedence over the ball's flag.
        EventHook_Form1(a, &three);
        EXPECT_FLOAT_EQ(Form(a), Amount(HOTCOLD_EVENT_FREE_THROW_MADE));
    }
}

}  // namespace
