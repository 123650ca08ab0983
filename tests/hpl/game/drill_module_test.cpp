// Drills through the game module, as the practice front end starts them on game type 7: drill 2
// places its three targets on the court side of the attacked basket at their three radii, all
// live, and moves them to new angles at the same radii after a miss; the knockout plays with two
// balls and knocks out the shooter whom the one behind beats; the advantage rotation steps one
// stage a possession, each step followed by a stop of play 3 s later and the next stage's sides.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillgames.h"
#include "basketball/code/ai/drillroles.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/lib.h"
#include "hpl/code/game/game.h"
#include "tests/support/module_game.h"
#include "tests/support/headless_step.h"

namespace {

class DrillModuleTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        // As the program leaves a drill: the game and its data go while the drill still runs, and
        // the data's release ends the drill with its street settings.
        const bool started = Started();
        StopGame();
        if (started) {
            EXPECT_EQ(Drill_IsActive(), 0) << "the game's release ended the drill";
        }
        if (Drill_IsActive()) Drill_End();
        ModuleGameTest::TearDown();
    }
    void Frame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    // The drill started as the practice front end starts it, then the game on to its first restart
    // (a free-play drill's first possession is an ordinary inbound: a dead ball will do).
    void StartDrill(int32_t drill, bool deadBall = false)
    {
        GameSettings_GetRecord()->gameType = 7;
        GameSettings_GetRecord()->quarterLength = 1;
        HeadlessStep_Set(1.0f / 60.0f);
        Drill_Start(drill, 0);
        ASSERT_EQ(Drill_IsActive(), 1);
        ASSERT_TRUE(LoadAndStart(5));
        auto started = [deadBall]() {
            const int32_t p = Game_GetPhase();
            return p == PHASE_READY || p == PHASE_LIVE || (deadBall && p == PHASE_DEAD_BALL);
        };
        for (int32_t i = 0; i < 2400 && !started(); ++i) Frame();
        ASSERT_TRUE(started()) << "phase " << Game_GetPhase();
    }
    static int32_t InPlay(TEAM_AI_RECORD* team)
    {
        int32_t n = 0;
        for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = Actor_NextSameSide(p)) n += (p->flags & 0x1u) == 0 ? 1 : 0;
        return n;
    }
    // Each target's distance to the attacked basket, and whether it lies on the court side.
    void ExpectTargetsOnTheirRadii(const char* when)
    {
        static const float kRadii[3] = {304.8f, 548.64f, 762.0f};
        VECTOR4 basket{};
        Ctrl_GetOffenseBasketPos(&basket);
        const float d = basket.z < 0.0f ? -1.0f : 1.0f;
        for (int32_t n = 0; n < 3; ++n) {
            VECTOR4 t{};
            Drill_GetTarget(&t, n);
            const float r = std::hypot(t.x - basket.x, t.z - basket.z);
            EXPECT_NEAR(r, kRadii[n], 0.05f) << when << ": target " << n;
            EXPECT_LE((t.z - basket.z) * d, 0.01f) << when << ": target " << n << " lies on the court side";
            EXPECT_TRUE(Drill_HasFlags(1u << n)) << when << ": target " << n << " is live";
        }
    }
};

TEST_F(DrillModuleTest, DrillTwoKeepsItsTargetsOnTheirRadiiAndMovesThemAfterAMiss)
{
    ASSERT_NO_FATAL_FAILURE(StartDrill(2));
    ExpectTargetsOnTheirRadii("the restart");
    VECTOR4 before{};
    Drill_GetTarget(&before, 1);
    Drill_OnShotMissed(Game_GetOffensePlayers(), Ball_GetGameBall());
    ExpectTargetsOnTheirRadii("after a miss");
    VECTOR4 after{};
    Drill_GetTarget(&after, 1);
    EXPECT_TRUE(after.x != before.x || after.z != before.z) << "the miss moved the target";
}

TEST_F(DrillModuleTest, TheKnockoutPlaysTwoBallsAndKnocksOutTheShooterWhomTheOneBehindBeats)
{
    ASSERT_NO_FATAL_FAILURE(StartDrill(1));
    EXPECT_EQ(Ball_GetCount(), 2) << "the knockout's two balls";
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_LIVE; ++i) Frame();
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    COURT_ACTOR* line[KNOCKOUT_ENTRIES] = {};
    ASSERT_EQ(Knockout_GetOrder(line), 5);
    // The first two in line shoot from beyond the arc; the second makes his.
    BALL_RECORD* balls[2] = {};
    for (int32_t s = 0; s < 2; ++s) {
        ASSERT_TRUE(Knockout_GetShooterBall(line[s], &balls[s], nullptr)) << "shooter " << s << " is up";
        ASSERT_NE(balls[s], nullptr);
        balls[s]->flags |= BALL_FLAG_BEYOND_ARC;
        Drill_OnBallReleased(line[s], balls[s], 0.0f, 0.0f);
    }
    EXPECT_NE(balls[0], balls[1]);
    Drill_OnShotMade(line[1], balls[1]);
    COURT_ACTOR* after[KNOCKOUT_ENTRIES] = {};
    EXPECT_EQ(Knockout_GetOrder(after), 4) << "one knocked out";
    EXPECT_EQ(after[4], line[0]) << "the beaten shooter is out of the order";
    EXPECT_EQ(after[3], line[1]) << "the maker goes to the back";
    EXPECT_EQ(Drill_IsOver(), 0);
    for (int32_t i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(Drill_IsActive(), 1) << "the knockout plays on";
}

TEST_F(DrillModuleTest, TheRotationStepsOneStageAPossessionWithAStopThreeSecondsLater)
{
    static const int32_t kPlayers[ROTATION_STAGES][2] = {{3, 2}, {3, 1}, {2, 2}, {2, 1}, {1, 1}};
    GameSettings_GetRecord()->halfCourtStartingPossession = 1;
    ASSERT_NO_FATAL_FAILURE(StartDrill(35, true));
    ASSERT_EQ(Drill35_GetStage(), 0);
    // Each possession ends with a shot; 3 s later the next restart applies the next stage's sides.
    for (int32_t step = 1; step <= ROTATION_STAGES + 1; ++step) {
        const int32_t stage = step % ROTATION_STAGES;
        Drill_OnShotMade(Game_GetOffensePlayers(), Ball_GetGameBall());
        ASSERT_EQ(Drill35_GetStage(), stage);
        ASSERT_EQ(Game_GetEndDelayFlag(), 1) << "a stop of play is on its way";
        float waited = 0.0f;
        for (int32_t i = 0; i < 2400 && Drill35_IsStopRequested(); ++i) {
            Frame();
            waited += TimerRoot_LastFrameTime();
        }
        ASSERT_EQ(Drill35_IsStopRequested(), 0) << "the next restart came";
        EXPECT_NEAR(waited, 3.0f, 0.1f) << "stage " << stage << ": the stop 3 s after the shot";
        EXPECT_EQ(Drill35_GetStage(), stage) << "one step a possession";
        EXPECT_EQ(Game_GetPhase(), PHASE_LIVE) << "the rotation's restarts are live at once";
        EXPECT_EQ(InPlay(TeamAI_GetHomeRecord()), kPlayers[stage][0]) << "stage " << stage;
        EXPECT_EQ(InPlay(TeamAI_GetAwayRecord()), kPlayers[stage][1]) << "stage " << stage;
    }
}

}  // namespace
