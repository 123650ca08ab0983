// A drill challenge through the game module on the sample folder's archives: the line course in
// the single-player mode loads its markers through the drill's loader item, parks the ball and
// hands the participant's controller to the challenge player; run out to each line and back,
// twice, the second lap with the ball put behind the baseline, it records the clock's time as
// the course's record and stages the result scene.
#include <gtest/gtest.h>

#include "basketball/code/ai/emotionmove.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/challengeroles.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/volume.h"
#include "common/code/animation/control.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamestate.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"
#include "zqresource/resource.h"
#include "tests/support/headless_step.h"

namespace {

class ChallengeInAGame : public ShellTest {
public:
    virtual int32_t Type() const { return CHALLENGE_LINE_COURSE; }
    void SetUp() override
    {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        Volume_RegisterHandler();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        // As the challenge's menu starts it: the session, its participant's pad, the drill.
        DrillChal_Reset();
        DrillChal_SetMode(0);
        DrillChal_SetParticipantController(0, 0);
        DrillChal_SetActive(1);
        DrillChal_StartAll(Type());
        GameSettings_GetRecord()->gameType = 7;
        ASSERT_EQ(Drill_Start(DrillChal_GetDrill(Type()), 0), 0);
        GameLoader_Build();
        frames.frameTime = 1.0f / 30.0f;
        HeadlessStep_Set(frames.frameTime);
    }
    void TearDown() override
    {
        // As the program leaves a challenge: the game and its data go while the drill still runs,
        // so the drill's unload lets its archive go; ended first, the next challenge would find
        // the package taken and load none of its own markers.
        Game_Unload();
        in_a_game::ReleaseGame();
        EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), CHALLENGE_PACKAGE), nullptr) << "the challenge's archive went with the game";
        Drill_End();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Volume_UnregisterHandler();
        DrillChal_Reset();
        DrillChal_SetActive(0);
        ShellTest::TearDown();
    }
    void Frame()
    {
        Lib_Update();
        // The participant's pad is plugged in: an unplugged one would pause the game.
        InputSync_Get()->slots[0].sampled.connected = 1;
        InputSync_Get()->slots[0].applied.connected = 1;
        Game_MenuUpdate(&frames);
    }
    template <typename DONE> bool RunUntil(DONE done, int32_t bound)
    {
        for (int32_t i = 0; i < bound && !done(); ++i) Frame();
        return done();
    }
    MENU_CONTROLLER frames{};
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(ChallengeInAGame, TheLineCourseRunsFromItsArchiveToTheResultScene)
{
    Rand_GlobalSeed(4);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    for (int32_t i = 0; i < CHALLENGE_LINES; ++i) EXPECT_NE(LineCourse_GetMarker(i), nullptr) << "marker " << i;
    ASSERT_TRUE(RunUntil([] { return ChallengeRun_Get()->overlayOpened != 0; }, 600)) << "the run's first frame";
    // The introduction's button, then the restart of play that begins the attempt.
    DrillChal_SetGo(1);
    DrillChal_Advance();
    ASSERT_TRUE(RunUntil([] { return DrillChal_GetState() == 2; }, 900)) << "state " << DrillChal_GetState() << " phase " << Game_GetPhase();
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    ASSERT_NE(player, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    EXPECT_NE(ball->flags & BALL_FLAG_HIDDEN, 0u) << "the ball is parked off the course";
    EXPECT_EQ(player->control->controllerIndex, 0) << "the participant's pad plays the challenge player";

    CHALLENGE_PROGRESS* p = DrillChal_GetCurrentProgress();
    bool ballPut = false;
    for (int32_t i = 0; i < 6000 && !Progress_IsComplete(p); ++i) {
        const int32_t t = Progress_GetLineToReach(p);
        const float z = t > 0 ? LineCourse_GetLineZ(t) + 40.0f : LineCourse_GetLineZ(0) - 40.0f;
        if (!ballPut && (ball->flags & BALL_FLAG_HIDDEN) == 0) {
            ballPut = true;
            VECTOR4 at{};
            Ball_GetPosition(ball, &at);
            EXPECT_NEAR(at.z, LineCourse_GetLineZ(0) - 30.48f, 0.5f) << "behind the start baseline";
            EXPECT_EQ(Progress_GetLineLaps(p), 1);
        }
        if (ballPut && ball->holder != player) Ball_AttachToPlayer(ball, player);
        Motion_PlaceActor(player, 1, 0.0f, z);
        Frame();
    }
    ASSERT_EQ(Progress_IsComplete(p), 1) << "line to reach " << Progress_GetLineToReach(p) << " lap " << Progress_GetLineLaps(p);
    EXPECT_TRUE(ballPut);
    for (int32_t i = 1; i < CHALLENGE_LINES; ++i) EXPECT_EQ(LineCourse_GetReachCount(i), 2) << "line " << i;
    ASSERT_TRUE(RunUntil([] { return DrillChal_GetState() >= 3; }, 60));
    const float result = DrillChal_GetLastResult();
    EXPECT_GT(result, 0.0f);
    EXPECT_LT(result, 6000.0f / 30.0f);
    EXPECT_EQ(DrillChal_GetSession()->records[CHALLENGE_LINE_COURSE][0], result) << "the course's record";
    ASSERT_TRUE(RunUntil([] { return ChallengeRun_IsResultScene() != 0; }, 900)) << "state " << DrillChal_GetState();
    EXPECT_EQ(player->flags & 0x1u, 0u) << "the challenge player stays for his reaction";
    EXPECT_EQ(Emotion_IsInChallengeCelebration(player), 1) << "he reacts to his result";
}

// The introduction plays the course as the computer's demonstration: put back on the baseline,
// the challenge player runs up to the first line on his own, with no input, and there pulls back
// for the stop-and-turn.
TEST_F(ChallengeInAGame, TheIntroductionsComputerRunsUpToTheFirstLineAndPullsBackThereWithNoInput)
{
    Rand_GlobalSeed(4);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunUntil([] { return ChallengeRun_Get()->overlayOpened != 0; }, 600)) << "the run's first frame";
    ASSERT_EQ(DrillChal_GetState(), 0);
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(Bhv_Find(player->behaviours, &LineRun), nullptr) << "the dispatcher gave him the line run";
    Motion_PlaceActor(player, 1, 0.0f, LineCourse_GetLineZ(0) + 30.0f);
    const float line = LineCourse_GetLineZ(1);
    EXPECT_TRUE(RunUntil([&] { return std::fabs(player->motion->current.position.z - line) < 152.4f; }, 300)) << "he runs up the court";
    Frame();
    EXPECT_EQ(player->control->desiredHeading, 0x8000) << "at the line he pulls back toward the baseline";
    EXPECT_EQ(player->control->desiredSpeed, 1.0f);
    EXPECT_EQ(DrillChal_GetState(), 0) << "still the introduction";
}

// The short-range challenge's introduction: the computer walks to the first spot and shoots, and
// shoots from there again once the ball is back in his hands, all with no input.
class ShootingChallengeInAGame : public ChallengeInAGame {
protected:
    int32_t Type() const override { return CHALLENGE_SHORT_RANGE; }
};

TEST_F(ShootingChallengeInAGame, TheIntroductionsComputerShootsFromTheSpotAgainAndAgainWithNoInput)
{
    Rand_GlobalSeed(4);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunUntil([] { return ChallengeRun_Get()->overlayOpened != 0; }, 600)) << "the run's first frame";
    COURT_ACTOR* player = ChallengeRun_GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(Bhv_Find(player->behaviours, &SpotShooter), nullptr) << "the dispatcher gave him the spot shooter";
    BALL_RECORD* ball = Ball_GetGameBall();
    VECTOR4 spot{};
    ASSERT_EQ(DrillChal_GetShootingSpot(0, 0, &spot), 1);
    int32_t shots = 0, fromSpot = 0;
    bool inFlight = false;
    RunUntil([&] {
        const bool up = ball->state == BALL_STATE_SHOT;
        if (up && !inFlight) {
            ++shots;
            const VECTOR4 at = player->motion->current.position;
            fromSpot += std::hypot(at.x - spot.x, at.z - spot.z) < 120.0f;
        }
        inFlight = up;
        return shots >= 2;
    }, 900);
    EXPECT_GE(shots, 2) << "a shot and another";
    EXPECT_EQ(fromSpot, shots) << "each from the first spot";
    EXPECT_EQ(DrillChal_GetState(), 0) << "still the introduction";
}

// The passing challenge's introduction: the computer's passer, ball in hand, passes to the
// receiver the challenge names within 2 to 5 s, with no input.
class PassingChallengeInAGame : public ChallengeInAGame {
protected:
    int32_t Type() const override { return CHALLENGE_PASSING; }
};

TEST_F(PassingChallengeInAGame, TheIntroductionsComputerPassesToTheReceiverWithinFiveSeconds)
{
    Rand_GlobalSeed(4);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_TRUE(RunUntil([] { return ChallengeRun_Get()->overlayOpened != 0; }, 600)) << "the run's first frame";
    COURT_ACTOR* passer = ChallengeRun_GetPlayer();
    COURT_ACTOR* receiver = ChallengeRole_Get(CHALLENGE_PASSING, 7);
    ASSERT_NE(passer, nullptr);
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(Bhv_Find(passer->behaviours, &TimedPasser), nullptr) << "the dispatcher gave him the timed pass";
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_TRUE(RunUntil([&] { return ball->holder == passer; }, 300)) << "the passer has the ball";
    int32_t frames = 0;
    EXPECT_TRUE(RunUntil([&] { return ++frames, ball->state == BALL_STATE_PASSED; }, 6 * 30)) << "he passes";
    EXPECT_EQ(ball->passReceiver, receiver) << "to the challenge's receiver";
    EXPECT_LE(frames, 5 * 30 + 2) << "by the latest time";
}

}  // namespace
