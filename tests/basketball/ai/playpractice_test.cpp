// Play practice: the state of an attempt from init to shutdown, the defence drawn for an attempt,
// the restart as the game state's one pending action, and an attempt's set-up.
#include "basketball/code/ai/playpractice.h"

#include <gtest/gtest.h>

#include <set>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playrunner.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"

namespace {

// Each test starts with play practice already initialised and no whistle pending. The whistle and
// the phase belong to the shared game state, so TearDown clears them as well; a restart armed by
// one test would otherwise still be pending in the next.
class PlayPractice : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Whistle_Clear();
        PlayPractice_Init();
    }
    void TearDown() override
    {
        PlayPractice_Shutdown();
        Whistle_Clear();
        Game_SetPhase(PHASE_NONE);
        StandIn_Reset();
    }
};

TEST_F(PlayPractice, InitSetsTheDefaultsAndShutdownClearsEverything)
{
    EXPECT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET);
    EXPECT_EQ(PlayPractice_GetOffenceSide(), 1);
    EXPECT_EQ(PlayPractice_GetTracking(), 1);
    EXPECT_EQ(PlayPractice_GetResult(), 0);
    EXPECT_EQ(PlayPractice_GetPlay(), 0u);
    EXPECT_EQ(Practice_GetKind(), 4) << "the practice state records play practice";
    EXPECT_EQ(Practice_IsActive(), 1);
    // The result and the input hold are moved off zero first, so the zeros read after the shutdown
    // can only come from the shutdown. TearDown then shuts down a second time, which has to be
    // harmless.
    PlayPractice_SetResult(PLAY_PRACTICE_FAILED);
    PlayPractice_SetInputHold(1);
    PlayPractice_Shutdown();
    EXPECT_EQ(PlayPractice_GetTracking(), 0) << "outside play practice no results are kept";
    EXPECT_EQ(PlayPractice_GetResult(), 0);
    EXPECT_EQ(PlayPractice_GetInputHold(), 0);
    EXPECT_EQ(Practice_IsActive(), 0);
}

TEST_F(PlayPractice, TheRandomDefenceDrawsEverySetFromOneToEleven)
{
    // The fixed seed makes the draws repeatable. An even spread would give each of the eleven sets
    // about 182 of the 2000 draws.
    Rand_GlobalSeed(7);
    std::set<int32_t> drawn;
    for (int32_t i = 0; i < 2000; ++i) {
        const int32_t set = PlayPractice_RandomDefence();
        ASSERT_GE(set, 1);
        ASSERT_LE(set, 11);
        drawn.insert(set);
    }
    EXPECT_EQ(drawn.size(), 11u);
}

TEST_F(PlayPractice, ARestartWaitsForItsDelayAndIsOnePendingActionAtATime)
{
    TimerRoot_Get()->time = 10.0f;
    PlayPractice_ScheduleRestart(1.0f);
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    ASSERT_EQ(Whistle_IsPending(), 1);
    // The whistle is copied and its condition called by hand, so the test can ask twice whether it
    // is due without the action running. With the clock at 10 and a delay of 1 s it falls due at
    // 11: not at 10, but at 11.5.
    const PENDING_WHISTLE pending = Game_GetState()->whistle;
    EXPECT_EQ(pending.condition(), 0) << "not before the delay";
    TimerRoot_Get()->time = 11.5f;
    EXPECT_EQ(pending.condition(), 1);
    EXPECT_EQ(pending.action, PlayPractice_Setup);

    Whistle_Clear();
    // A condition that stays 0 keeps this action pending, so the restart finds the place taken.
    Whistle_Arm([] { return 0; }, Game_WhistleToDeadBall, nullptr, 0);
    PlayPractice_ScheduleRestart(0.5f);
    EXPECT_EQ(Game_GetState()->whistle.action, Game_WhistleToDeadBall) << "the pending action already set stays";
}

TEST_F(PlayPractice, AnAttemptAttacksWithTheChosenSideAndRunsWithoutARealDefence)
{
    TeamAI_SetUpRecords(0, 0, 0, 0);
    Game_Reset();
    // Init leaves side 1 on offence, so choosing 0 shows that the attempt follows the setter and
    // not the default.
    PlayPractice_SetOffenceSide(0);
    PlayPractice_Start();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    EXPECT_EQ(PlayPractice_GetOffenceTeam(), away);
    EXPECT_EQ(Game_GetState()->offence, away) << "the practice offence attacks";
    EXPECT_EQ(Game_GetState()->defence, TeamAI_GetHomeRecord());
    EXPECT_EQ(away->gameState->attackDirection, 1);
    EXPECT_EQ(TeamAI_GetHomeRecord()->gameState->attackDirection, -1);
    EXPECT_EQ(PlayPractice_GetResult(), PLAY_PRACTICE_RUNNING);
    EXPECT_EQ(Game_GetPhase(), PHASE_READY);
    EXPECT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET) << "with no pad on the defence the practice set stays";
}

TEST_F(PlayPractice, TheDefendingSideShowsAllItsPlayersAndTheOffenceKeepsItsCount)
{
    // Counts left by an earlier editor session or practice kind must not keep defenders hidden.
    struct Case {
        int32_t offenceSide, defence, defenceSlot, offenceSlot;
    };
    // The two numberings run opposite ways: offence side 0 is the away team, while its defenders,
    // the home team, use hidden count 0. With side 1 on offence the defenders use count 1. The
    // second case shows that the count is cleared even when no defence is chosen.
    for (const Case c : {Case{1, PLAY_PRACTICE_DEFENCE_SET, 1, 0}, Case{1, PLAY_PRACTICE_NO_DEFENCE, 1, 0}, Case{0, 5, 0, 1}}) {
        TeamAI_SetUpRecords(0, 0, 0, 0);
        Game_Reset();
        // Both counts start at 3, so a 0 shows that the start cleared it and a 3 that it left it
        // alone.
        GameSettings_GetWords()->hiddenCounts[0] = GameSettings_GetWords()->hiddenCounts[1] = 3;
        PlayPractice_SetOffenceSide(c.offenceSide);
        PlayPractice_SetDefence(c.defence);
        PlayPractice_Start();
        EXPECT_EQ(GameSettings_GetWords()->hiddenCounts[c.defenceSlot], 0) << c.defence;
        EXPECT_EQ(GameSettings_GetWords()->hiddenCounts[c.offenceSlot], 3) << "the offence's count is not the practice's" << c.defence;
    }
}

}  // namespace
