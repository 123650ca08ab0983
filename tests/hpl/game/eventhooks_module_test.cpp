// The game modes' event hooks behind the ball and shot events of a game through the game module:
// a made three warms its shooter and brings the team totals up to date, a rebound warms its taker, a miss
// cools the shooter.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/hotcold.h"
#include "common/code/standins/standin.h"
#include "tests/support/module_game.h"

namespace {

class EventHooksModuleTest : public ModuleGameTest {
protected:
    static float& Form(COURT_ACTOR* actor) { return Actor_GetGamePlayer(actor)->hotCold.value; }
    static float Amount(int32_t type) { return HotCold_GetTuning()->eventAmounts[type]; }
};

TEST_F(EventHooksModuleTest, TheShotAndReboundEventsStepThePlayersForm)
{
    ASSERT_TRUE(StartLive(7, [] { Game_MenuUpdate(nullptr); }));
    COURT_ACTOR* shooter = TeamAI_GetHomeRecord()->onCourt;
    COURT_ACTOR* rebounder = TeamAI_GetAwayRecord()->onCourt;
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(rebounder, nullptr);
    ASSERT_NE(ball, nullptr);

    ball->shooter = shooter;
    ball->flags |= BALL_FLAG_SCORING | BALL_FLAG_BEYOND_ARC;
    Form(shooter) = 0.0f;
    GameStats_RecomputeTeams();
    int32_t& awayPoints = GameStats_GetTeamRecord(TeamAI_GetAwayRecord())->common.rows[0][STAT_LINE_POINTS];
    const int32_t awaySummed = awayPoints;
    awayPoints = awaySummed + 55;  // stale: only a fresh sum of the away players puts it right
    EVT_ShotMade(ball, 3);
    EXPECT_FLOAT_EQ(Form(shooter), Amount(HOTCOLD_EVENT_THREE_MADE)) << "a made three warms its shooter";
    EXPECT_EQ(awayPoints, awaySummed) << "a basket brings both team totals up to date";

    Form(rebounder) = 0.0f;
    EVT_Rebound(rebounder);
    EXPECT_FLOAT_EQ(Form(rebounder), Amount(HOTCOLD_EVENT_REBOUND));

    ball->shooter = shooter;
    ball->flags = (ball->flags | BALL_FLAG_SCORING) & ~static_cast<uint32_t>(BALL_FLAG_BEYOND_ARC);
    Form(shooter) = 0.0f;
    EVT_ShotMissed(ball, 0);
    EXPECT_FLOAT_EQ(Form(shooter), Amount(HOTCOLD_EVENT_TWO_MISSED)) << "a missed two cools its shooter";
}

}  // namespace
