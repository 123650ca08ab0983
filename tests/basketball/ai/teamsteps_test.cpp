// The defenders' intentional foul and help reaction, and the change of possession's re-evaluation on the headless game.
#include "basketball/code/ai/teamsteps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/helpdefence.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/teamplay.h"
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

// Late in a game the fouler runs at the holder and, once within reach, the foul is whistled.
TEST_F(TeamSteps, TheIntentionalFoulerRunsAtTheHolderAndFoulsHimWithinReach)
{
    Bhv_StartFoul(defender);
    ASSERT_EQ(Bhv_IsFouling(defender), 1);
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(defender));
    ASSERT_EQ(top->state, &Bhv_FoulState);
    Bhv_StartFoul(defender);
    EXPECT_EQ(Bhv_GetStack(defender)->depth, 1) << "one foul chase at a time";
    EXPECT_EQ(Bhv_FoulUpdate(defender, top->data), 0) << "three metres off: he runs";
    EXPECT_GT(defender->control->desiredSpeed, 0.5f);
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    Place(defender, 60.0f, holder->motion->current.position.z);
    EXPECT_EQ(Bhv_FoulUpdate(defender, top->data) & BHV_RESULT_POP, BHV_RESULT_POP);
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << "the foul is whistled";
}

// The chase ends by itself: after its seconds, or when the holder is gone or out of live play.
TEST_F(TeamSteps, TheFoulChaseIsGivenUpWithoutAHolderOrAfterItsTime)
{
    const struct {
        const char* what;
        float wait;
        bool loose;
        int32_t phase;
    } cases[] = {{"its time is up", FOUL_BHV_CHASE + 0.1f, false, PHASE_LIVE},
                 {"the ball is loose", 0.0f, true, PHASE_LIVE},
                 {"a dead ball", 0.0f, false, PHASE_DEAD_BALL}};
    for (const auto& c : cases) {
        Game_GetState()->phase = PHASE_LIVE;
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        Bhv_ClearAll(defender);
        Bhv_StartFoul(defender);
        BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(defender));
        ASSERT_NE(top, nullptr) << c.what;
        Advance(c.wait);
        if (c.loose) Ball_Release(Ball_GetGameBall(), BALL_STATE_SHOT);
        Game_GetState()->phase = c.phase;
        EXPECT_EQ(Bhv_FoulUpdate(defender, top->data), BHV_RESULT_POP | BHV_RESULT_RERUN) << c.what;
    }
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Bhv_ClearAll(defender);
    Bhv_StartFoul(defender);
    EXPECT_EQ(Bhv_IsFouling(defender), 0) << "only in live play";
    Game_GetState()->phase = PHASE_LIVE;
    defender->control->controllerIndex = 0;
    Bhv_StartFoul(defender);
    EXPECT_EQ(Bhv_IsFouling(defender), 0) << "a person fouls by himself";
    defender->control->controllerIndex = -1;
}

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

// An attacker who has just given the ball up jogs back to his spacing spot; one already on it, or
// one the spacing gives no spot, stays where he is.
TEST_F(TeamSteps, AnAttackerWhoGaveTheBallUpJogsBackToHisSpacingSpot)
{
    Spacing_Init(holder->team);
    COURT_ACTOR* mate = holder->team->onCourt == holder ? Actor_NextSameSide(holder) : holder->team->onCourt;
    ASSERT_NE(mate, nullptr);
    Bhv_ClearAll(mate);
    Spacing_FreeSpot(mate);
    Bhv_StartReposition(mate);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(mate)), nullptr) << "no spot of his own";
    ASSERT_EQ(Spacing_TakeSpot(mate, 3), 1);
    VECTOR4 spot{};
    ASSERT_EQ(Spacing_GetSpotPoint(&spot, mate), 1);
    Place(mate, spot.x + 400.0f, spot.z);
    Bhv_StartReposition(mate);
    VECTOR4 going{};
    ASSERT_EQ(Bhv_GetMoveToSpotTarget(mate, &going), 1) << "he jogs back";
    EXPECT_FLOAT_EQ(going.x, spot.x);
    EXPECT_FLOAT_EQ(going.z, spot.z);
    Bhv_ClearAll(mate);
    Place(mate, spot.x + 30.0f, spot.z);
    Bhv_StartReposition(mate);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(mate)), nullptr) << "on his spot already";
    Spacing_FreeSpot(mate);
}

// While the side brings the ball up, each of the holder's teammates has a spot up the floor from
// him, inside the lines; one at his default runs to it, one busy with something else is left to
// it, and once the side is out of the backcourt state nobody has a spot.
TEST_F(TeamSteps, BringingTheBallUpTheOthersRunToTheirBackcourtSpots)
{
    TEAM_AI_RECORD* side = holder->team;
    ASSERT_EQ(Game_GetState()->offence, side);
    const float d = static_cast<float>(Direction(side));
    Place(holder, 200.0f, -900.0f * d);
    TeamPlay_SetOffenceChoice(TEAM_OFFENCE_FREELANCE);  // no set-up takes the ball up instead
    TeamPlay_EnterState(TeamPlay_GetBlock(side), TEAM_STATE_BACKCOURT);
    EXPECT_EQ(Offence_GetBackcourtSpot(holder, nullptr), 0) << "the holder has none";
    int32_t spots = 0;
    for (COURT_ACTOR* mate = side->onCourt; mate != nullptr; mate = Actor_NextSameSide(mate)) {
        if (mate == holder) continue;
        VECTOR4 spot{};
        ASSERT_EQ(Offence_GetBackcourtSpot(mate, &spot), 1) << "teammate " << spots;
        EXPECT_GE((spot.z + 900.0f * d) * d, 457.2f) << "up the floor from the holder";
        EXPECT_LE(std::fabs(spot.x), 775.4f - 91.44f + 0.01f) << "inside the side lines";
        ++spots;
    }
    EXPECT_EQ(spots, 4);
    COURT_ACTOR* idle = side->onCourt == holder ? Actor_NextSameSide(holder) : side->onCourt;
    COURT_ACTOR* busy = Actor_NextSameSide(idle) == holder ? Actor_NextSameSide(holder) : Actor_NextSameSide(idle);
    ASSERT_NE(busy, nullptr);
    VECTOR4 spot{};
    ASSERT_EQ(Offence_GetBackcourtSpot(idle, &spot), 1);
    Bhv_ClearAll(idle);
    Bhv_StartOffenceDefault(idle);
    Bhv_StartTeamIdle(idle);
    VECTOR4 going{};
    ASSERT_EQ(Bhv_GetMoveToSpotTarget(idle, &going), 1) << "at his default he runs to his spot";
    EXPECT_FLOAT_EQ(going.x, spot.x);
    EXPECT_FLOAT_EQ(going.z, spot.z);
    const VECTOR4 errand{-300.0f, 0.0f, 0.0f, 1.0f};
    Bhv_ClearAll(busy);
    ASSERT_EQ(Bhv_StartMoveToSpot(busy, &errand, 2, 0, 0.0f, 0), 1);
    Bhv_StartTeamIdle(busy);
    ASSERT_EQ(Bhv_GetMoveToSpotTarget(busy, &going), 1);
    EXPECT_FLOAT_EQ(going.x, errand.x) << "his errand goes on";
    TeamPlay_EnterState(TeamPlay_GetBlock(side), TEAM_STATE_SET_UP);
    EXPECT_EQ(Offence_GetBackcourtSpot(idle, nullptr), 0) << "out of the backcourt state the list is gone";
    Bhv_ClearAll(idle);
    Bhv_ClearAll(busy);
    TeamPlay_SetOffenceChoice(-1);
}

}  // namespace
