// A situation game started by the game module begins at the moment set up in the options block:
// scores, the side with the ball and its restart spot, each side's allowances and team fouls, the
// period and both clocks.
#include "basketball/code/situation.h"

#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/teamgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/teamselectoptions.h"
#include "tests/support/module_game.h"

namespace {

class SituationGameTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        ModuleGameTest::TearDown();
        Situation_SetDefaults();
    }
    static int32_t Points(TEAM_AI_RECORD* side) { return GameStats_GetTeamRecord(side)->common.rows[0][STAT_LINE_POINTS]; }
};

TEST_F(SituationGameTest, TheLoadedGameStartsFromTheMomentAndAppliesItAgainWhenAsked)
{
    GameSettings_SetGameType(9);
    Situation_SetDefaults();
    TeamSelectOptions_SetWord(SituationHomeScore, 88);
    TeamSelectOptions_SetWord(SituationAwayScore, 90);
    TeamSelectOptions_SetWord(SituationPossession, SITUATION_AWAY_THROW_IN);
    TeamSelectOptions_SetWord(SituationValue12C, 3);
    TeamSelectOptions_SetWord(SituationHomeTimeoutsA, 2);
    TeamSelectOptions_SetWord(SituationAwayTimeoutsB, 0);
    TeamSelectOptions_SetWord(SituationAwayCount3, 4);
    TeamSelectOptions_SetWord(SituationPeriod, 4);
    TeamSelectOptions_SetFloat(SituationGameClock, 42.0f);
    TeamSelectOptions_SetFloat(SituationShotClock, 9.0f);
    ASSERT_TRUE(LoadAndStart(5));
    const GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    EXPECT_EQ(Points(home), 88);
    EXPECT_EQ(Points(away), 90);
    EXPECT_EQ(g->period, 4);
    EXPECT_FLOAT_EQ(Game_GetGameClock(), 42.0f);
    EXPECT_FLOAT_EQ(g->shotClock.time, 9.0f);
    EXPECT_EQ(g->offence, away) << "the away side's throw-in";
    EXPECT_EQ(g->defence, home);
    EXPECT_EQ(g->restartSide, away);
    EXPECT_FLOAT_EQ(g->restartSpot.z, static_cast<float>(TeamGame_GetAway()->attackDirection) * 670.56f) << "spot 3, its attack's way";
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_EQ(TeamGame_GetFullTimeouts(TeamGame_GetHome()), 2);
    EXPECT_EQ(TeamGame_GetTwentyTimeouts(TeamGame_GetHome()), 1);
    EXPECT_EQ(TeamGame_GetTwentyTimeouts(TeamGame_GetAway()), 0) << "row 6's value";
    EXPECT_EQ(TeamGame_GetAway()->teamFouls, 4);
    for (int32_t frame = 0; frame < 60; ++frame) Game_MenuUpdate(nullptr);
    EXPECT_EQ(Game_GetState()->period, 4) << "the game runs on from the moment";
    EXPECT_EQ(Points(away), 90);

    // The menu's apply starts the director's timers from the moment: counters cleared, the two
    // far-off timers set again.
    // It also drops what the play before left: the ball's flight, the ball events' marks and the
    // control modes of the sides as they were.
    GameTimer_Set(90, 5);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    ball->unspentStepTime = 0.004f;
    ball->rimContacts = 2;
    ball->flags |= BALL_FLAG_RIM_TOUCHED | BALL_FLAG_RISING;
    EVT_GetHubState()->lastStopCode = 7;
    EVT_GetHubState()->inboundPending = 1;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->control != nullptr) a->control->mode = CONTROL_MODE_NONE;
    Situation_Apply();
    EXPECT_EQ(GameTimer_Get(90), 0.0f);
    EXPECT_EQ(GameTimer_Get(57), 9999999.0f);
    EXPECT_EQ(ball->unspentStepTime, 0.0f);
    EXPECT_EQ(ball->rimContacts, 0);
    EXPECT_EQ(ball->flags & (BALL_FLAG_RIM_TOUCHED | BALL_FLAG_RISING), 0u) << "no flight goes on from before the moment";
    EXPECT_EQ(EVT_GetHubState()->lastStopCode, 0);
    EXPECT_EQ(EVT_GetHubState()->inboundPending, 0);
    EXPECT_EQ(EVT_GetHubState()->lastStealTime, -1.0f) << "the ball events' marks as at a game's start";
    int32_t players = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->control == nullptr) continue;
        ++players;
        const int32_t expected = Actor_GetHeldBall(a) != nullptr ? CONTROL_MODE_BALL
                                 : a->team == away             ? CONTROL_MODE_OFFENCE
                                                               : CONTROL_MODE_DEFENCE;
        EXPECT_EQ(a->control->mode, expected) << "the away side has the throw-in";
    }
    EXPECT_GT(players, 0);
    EXPECT_EQ(Points(away), 90) << "the same moment";

    // Applied again, as the pause bar's restart does: a jump ball, negative allowances as none.
    SITUATION_RECORD r{10, 12, SITUATION_JUMP_BALL, 0, -3, 1, 6, -1, 0, 0, 2, 300.0f, 24.0f};
    GameState_ApplySituation(&r);
    EXPECT_EQ(TeamGame_GetFullTimeouts(TeamGame_GetHome()), 0);
    EXPECT_EQ(TeamGame_GetTwentyTimeouts(TeamGame_GetAway()), 0);
    EXPECT_EQ(Game_GetState()->offence, home) << "a jump ball with the home side set on offence";
    const float d = static_cast<float>(TeamGame_GetHome()->attackDirection);
    EXPECT_FLOAT_EQ(Game_GetState()->jumpBall.spot.z, -d * 853.44f);
    EXPECT_EQ(Game_GetState()->jumpBall.homeJumper, TeamAI_FindPlayerById(home, SITUATION_JUMPER_ID));
    EXPECT_EQ(Points(home), 10);
    EXPECT_EQ(Game_GetState()->period, 2);
    GameState_ApplySituation(nullptr);  // nothing
}

// The restart spots by their number: throw-ins along the attack, the jump ball's circles; numbers
// outside the tables take spot 0's throw-in and the centre circle.
TEST(SituationSpots, ThrowInsAndJumpBallsFollowTheAttackAndUnknownSpotsFallBack)
{
    struct CASE {
        int32_t spot, direction;
        float throwX, throwZ, jumpZ;
    } const cases[] = {
        {0, 1, 670.4f, -1524.0f, -853.44f},  {1, 1, 670.4f, 1524.0f, 853.44f}, {2, -1, 880.4f, 0.0f, 0.0f},
        {3, -1, 880.4f, -670.56f, 0.0f},     {7, -1, 670.4f, 1524.0f, 0.0f},   {-1, 1, 670.4f, -1524.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        const VECTOR4 t = Situation_ThrowInSpot(c.spot, c.direction);
        EXPECT_FLOAT_EQ(t.x, c.throwX) << c.spot;
        EXPECT_FLOAT_EQ(t.z, c.throwZ) << c.spot;
        EXPECT_FLOAT_EQ(Situation_JumpBallSpot(c.spot, c.direction).z, c.jumpZ) << c.spot;
    }
}

}  // namespace
