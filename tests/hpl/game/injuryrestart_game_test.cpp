// Injury stoppages in the program's own game over the sample folder: one in a basket's dead ball
// keeps the basket's restart, one in live play gets its own, and play goes on after both.
#include <gtest/gtest.h>

#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "tests/support/exhibition_fixture.h"

namespace {

class InjuryRestartInAGame : public InLivePlay {
public:
    // A player of the side hurt in a move that lets him play on; the stoppage runs through the
    // game's frame until the injury move is over and the game resumes.
    void Stoppage(TEAM_AI_RECORD* side)
    {
        ASSERT_EQ(Injury_Start(2, side->onCourt, 0), 1);
        Injury_EnterStoppage();
        for (int32_t i = 0; i < 10; ++i) Frame();
        ASSERT_EQ(Game_GetPhase(), PHASE_INJURY) << "he stays down until his stoppage ends";
        GameTimer_Set(79, 1);
        ASSERT_TRUE(RunUntil(10, [] { return Game_GetPhase() != PHASE_INJURY; }));
        ASSERT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    }
};

// The first keeps the restart for the side scored on, behind its baseline with its run along it.
// Live play spends it, so the second, with the ball live, sets the offence's own restart: a
// preparation still standing from the basket would have sent the game to a dead ball with the
// basket's restart long used.
TEST_F(InjuryRestartInAGame, AStoppageKeepsABasketsRestartAndOneInLivePlayGetsItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(9));
    const GAME_STATE* g = Game_GetState();
    ASSERT_TRUE(RunUntil(60 * 600, [] { return Game_GetPhase() == PHASE_DEAD_BALL && Game_IsLiveBallFlagSet() != 0; })) << "a basket";
    ASSERT_EQ(Control_IsRestartPrepared(), 1);
    TEAM_AI_RECORD* scoredOn = g->restartSide;
    ASSERT_NE(scoredOn, nullptr);
    const VECTOR4 basket = g->restartSpot;

    ASSERT_NO_FATAL_FAILURE(Stoppage(scoredOn->opponent));
    EXPECT_EQ(g->restartSide, scoredOn);
    EXPECT_EQ(g->restartSpot.x, basket.x);
    EXPECT_EQ(g->restartSpot.z, basket.z) << "the basket's restart, behind the baseline";
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 1) << "with its baseline run";
    ASSERT_TRUE(RunUntil(60 * 30, [] { return Game_GetPhase() != PHASE_DEAD_BALL; })) << "the inbound after the stoppage";
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(g->offence, scoredOn);
    EXPECT_EQ(Control_IsRestartPrepared(), 0) << "spent by live play";

    ASSERT_NO_FATAL_FAILURE(Stoppage(g->defence));
    VECTOR4 own{};
    Game_ComputeRestartSpot(&own, RESTART_DEFAULT, g->offence, 0);
    ASSERT_NE(own.z, basket.z);
    EXPECT_EQ(g->restartSide, g->offence);
    EXPECT_EQ(g->restartSpot.z, own.z) << "the stoppage's own restart";
    EXPECT_EQ(Control_IsRestartPrepared(), 1);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 0) << "no baseline run without a basket";
    EXPECT_TRUE(RunUntil(60 * 30, [] { return Game_GetPhase() != PHASE_DEAD_BALL; })) << "the inbound after the second stoppage";
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
}

}  // namespace
