// Team play through the game module: two computer teams from the tip-off to a made basket, the
// inbound at the dead ball and back to live play, twice from one seed.
#include "basketball/code/ai/teamplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/inbound.h"
#include "basketball/code/fouls.h"
#include "basketball/code/referees.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

struct FLOW {
    std::vector<int32_t> phases;
    std::vector<int32_t> homeStates;
    std::vector<int32_t> awayStates;
    uint64_t hash = 0;
    bool inboundSetUp = false;
    TEAM_AI_RECORD* inboundTeam = nullptr;
};

void Note(std::vector<int32_t>& v, int32_t x)
{
    if (v.empty() || v.back() != x) v.push_back(x);
}

void StepNoting(HEADLESS_GAME& game, FLOW& flow, int32_t frames)
{
    for (int32_t i = 0; i < frames; ++i) {
        game.Step();
        Note(flow.phases, Game_GetPhase());
        Note(flow.homeStates, TeamPlay_GetPlayState(TeamAI_GetHomeRecord()));
        Note(flow.awayStates, TeamPlay_GetPlayState(TeamAI_GetAwayRecord()));
        if (Game_GetPhase() == PHASE_DEAD_BALL && Inbound_IsSetUp()) flow.inboundSetUp = true;
    }
}

FLOW RunFlow(uint32_t seed)
{
    FLOW flow;
    HEADLESS_GAME game;
    HEADLESS_GAME_OPTIONS o;
    o.seed = seed;
    EXPECT_TRUE(game.Start(o));
    StepNoting(game, flow, 30);
    EXPECT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    // The tip: a home player takes the ball in his frontcourt.
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* catcher = TeamAI_FindPlayerById(home, 2);
    const float d = static_cast<float>(home->gameState->attackDirection);
    catcher->motion->current.position = catcher->motion->previous.position = VECTOR4{100.0f, 0.0f, 300.0f * d, 1.0f};
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, catcher);
    StepNoting(game, flow, 60);
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(Game_GetState()->offence, home);
    // A made basket by the holder.
    COURT_ACTOR* scorer = ball->holder != nullptr ? ball->holder : catcher;
    ball->flags |= BALL_FLAG_SCORING;
    Game_OnFieldGoalMade(scorer, ball, 0);
    StepNoting(game, flow, 120);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    // The inbound: thrown and caught.
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    COURT_ACTOR* receiver = Ctrl_GetInboundPlayer(1);
    flow.inboundTeam = inbounder != nullptr ? inbounder->team : nullptr;
    if (inbounder != nullptr && receiver != nullptr) {
        if (ball->holder != inbounder) {
            if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
            Ball_AttachToPlayer(ball, inbounder);
        }
        Game_MarkInboundThrown(inbounder);
        Ball_Release(ball, BALL_STATE_PASSED);
        Ball_AttachToPlayer(ball, receiver);
        Game_OnInboundPass(inbounder, receiver);
    }
    StepNoting(game, flow, 60);
    flow.hash = game.StateHash();
    game.Stop();
    StandIn_Reset();
    GameSettingsTest_BlankGame();
    return flow;
}

TEST(TeamPlayInTheGame, TipOffToABasketToAnInboundAndBackToLivePlay)
{
    const FLOW a = RunFlow(3);
    const std::vector<int32_t> phases = {PHASE_TIPOFF, PHASE_LIVE, PHASE_DEAD_BALL, PHASE_LIVE};
    EXPECT_EQ(a.phases, phases);
    EXPECT_TRUE(a.inboundSetUp) << "the dead ball set up an inbound";
    ASSERT_EQ(a.inboundTeam, TeamAI_GetAwayRecord()) << "the team scored on inbounds";
    // The home side: 0 until the catch; the catch in live play (the tip made it live) switches
    // the holder's side to its free play (6).
    ASSERT_GE(a.homeStates.size(), 2u);
    EXPECT_EQ(a.homeStates[0], TEAM_STATE_WAIT_BALL);
    EXPECT_EQ(a.homeStates[1], TEAM_STATE_HOLD);
    // The away side waits for the ball at the inbound (0) and runs a play or its break once it
    // holds it in live play.
    EXPECT_EQ(a.awayStates.front(), TEAM_STATE_WAIT_BALL);
    const int32_t last = a.awayStates.back();
    EXPECT_TRUE(last == TEAM_STATE_SET_UP || last == TEAM_STATE_TRANSITION || last == TEAM_STATE_BACKCOURT) << last;
    for (int32_t s : a.awayStates) EXPECT_NE(s, TEAM_STATE_HOLD) << "no hold outside its rules";
    const FLOW b = RunFlow(3);
    EXPECT_EQ(a.hash, b.hash) << "two runs from one seed";
    EXPECT_EQ(a.awayStates, b.awayStates);
}

}  // namespace
