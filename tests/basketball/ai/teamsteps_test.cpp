// The defenders' help reaction and the change of possession's re-evaluation on the headless game.
#include "basketball/code/ai/teamsteps.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/helpdefence.h"
#include "common/code/animation/control.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

class TeamSteps : public TeamPlayGame {
protected:
    void SetUp() override
    {
        TeamPlayGame::SetUp();
        holder = Ball_GetHolder(Ball_GetGameBall());
        ASSERT_NE(holder, nullptr);
        defender = holder->team->opponent->onCourt;
        ASSERT_NE(defender, nullptr);
        ClearCourt();
        const float d = static_cast<float>(Direction(holder->team));
        Place(holder, 0.0f, 600.0f * d);
        Place(defender, 0.0f, 900.0f * d);
        Bhv_ClearAll(defender);
    }
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* defender = nullptr;
};

// A helper steps up on a holder, contests a shooter whose ball is up, and leaves an attacker
// without the ball alone.
TEST_F(TeamSteps, AHelperStepsUpOnAHolderAndContestsAShot)
{
    Bhv_StartHelpReaction(defender, holder);
    EXPECT_EQ(Bhv_IsHelpingOnDrive(defender), 1) << "on the holder";
    Bhv_ClearAll(defender);
    COURT_ACTOR* mate = holder->team->onCourt == holder ? Actor_NextSameSide(holder) : holder->team->onCourt;
    Bhv_StartHelpReaction(defender, mate);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(defender)), nullptr) << "no ball, no help";
    BALL_RECORD* ball = Ball_GetGameBall();
    const uint32_t flags = ball->flags;
    ball->flags |= 0x200u;
    Bhv_StartHelpReaction(defender, holder);
    EXPECT_EQ(Bhv_IsContestingShot(defender), 1) << "his shot is contested";
    ball->flags = flags;
    Bhv_ClearAll(defender);
    defender->control->controllerIndex = 0;
    Bhv_StartHelpReaction(defender, holder);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(defender)), nullptr) << "a person helps by himself";
    defender->control->controllerIndex = -1;
    Bhv_StartHelpReaction(defender, nullptr);
    Bhv_StartHelpReaction(nullptr, holder);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(defender)), nullptr);
}

// After a change of possession a player drops what he did for his old side when it is his
// current behaviour: a defender's job once he attacks, a play's step once he defends; an errand on
// top of it, or anything else, stays.
TEST_F(TeamSteps, AChangeOfPossessionDropsTheOldSidesJobOnTop)
{
    static const BHV_STATE kPlayStep = {nullptr, nullptr, BHV_FLAG_PLAY_MOVE, &kPlayStep};
    static const BHV_STATE kDefenderJob = {nullptr, nullptr, BHV_FLAG_DEFENDER_JOB, &kDefenderJob};
    static const BHV_STATE kErrand = {nullptr, nullptr, 0, &kErrand};
    Game_GetState()->offence = Home();
    Game_GetState()->defence = Away();
    const struct {
        COURT_ACTOR* player;
        const BHV_STATE* below;
        const BHV_STATE* top;
        int32_t depthAfter;
    } cases[] = {
        {Player(Home(), 1), nullptr, &kDefenderJob, 0},    {Player(Home(), 2), nullptr, &kPlayStep, 1},
        {Player(Away(), 1), nullptr, &kPlayStep, 0},       {Player(Away(), 2), nullptr, &kDefenderJob, 1},
        {Player(Home(), 3), nullptr, &kErrand, 1},         {Player(Home(), 4), &kDefenderJob, &kErrand, 2},
    };
    for (const auto& c : cases) {
        Bhv_ClearAll(c.player);
        if (c.below != nullptr) Bhv_Push(c.player, c.below);
        Bhv_Push(c.player, c.top);
        Bhv_ReevaluateAll(c.player);
        EXPECT_EQ(Bhv_GetStack(c.player)->depth, c.depthAfter) << Actor_GetTeamNumber(c.player) << " " << c.top->flags;
        Bhv_ClearAll(c.player);
    }
    Bhv_ReevaluateAll(nullptr);
}

}  // namespace
