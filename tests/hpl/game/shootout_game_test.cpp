// The three-point shootout through the game module: a game of type 7, sub-type 3 with four
// computer shooters opens its introduction when play starts; a pad that keeps pressing skips it,
// the first shooter walks to the racks and shoots for his minute, the horn ends it, and the next
// shooter follows. On the sample folder's archives the whole round runs to its winner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamerequest.h"
#include "core/lib.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamestate.h"
#include "hpl/code/gamemodes/shootout.h"
#include "basketball/code/ai/streetspecial.h"
#include "tests/support/ball_turns.h"
#include "tests/support/in_a_game.h"
#include "tests/support/module_game.h"
#include "tests/support/shootout_data.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/courtgeom.h"
#include "hpl/code/game/gamedraw.h"
#include "tools/game/shootoutwriter.h"
#include "tests/support/headless_step.h"

namespace {

class ShootoutGame : public ModuleGameTest {
protected:
    MENU_CONTROLLER frames{};
    SHOOTOUT_DATA data;  // the module's folder holds no game archives
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        ASSERT_TRUE(data.Load());
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 7;
        s->subType = 3;
        s->specialEventIndex = 4;
        frames.frameTime = 0.25f;
        HeadlessStep_Set(frames.frameTime);
    }
    // The data goes after the game and before the shell stops the model handlers that unbind it.
    void TearDown() override
    {
        StopGame();
        data.Unload();
        ModuleGameTest::TearDown();
    }
    void Frame()
    {
        InputSync_Get()->slots[0].applied.pressed = 4u;
        Game_MenuUpdate(&frames);
    }
    bool RunTo(int32_t stage, int32_t bound)
    {
        for (int32_t i = 0; i < bound && ThreePtShootout_GetStage() != stage; ++i) Frame();
        return ThreePtShootout_GetStage() == stage;
    }
};

TEST_F(ShootoutGame, TheFirstShooterShootsHisMinuteAndTheNextFollows)
{
    ASSERT_TRUE(LoadAndStart(9));
    EXPECT_EQ(Ball_GetCount(), SHOOTOUT_BALLS);
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) {
        EXPECT_EQ(ThreePtShootout_GetShooterPlayer(i), Actor_GetRosterPlayer(TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), i + 1)))
            << i;
        EXPECT_EQ(ThreePtShootout_GetShooterController(i), -1) << "the computer shoots";
    }
    // The round runs on the gameplay's clock, which steps at most 0.05 s a frame.
    ASSERT_TRUE(RunTo(SHOOTOUT_STAGE_SHOOTING, 400)) << "stage " << ThreePtShootout_GetStage();
    COURT_ACTOR* first = ThreePtShootout_GetShooter();
    ASSERT_EQ(first, TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 1));
    BallTurns_ExpectFreeBallsTurnedApart();  // racked for his minute
    ASSERT_TRUE(RunTo(SHOOTOUT_STAGE_TIME_UP, 1300)) << "the minute runs out or the racks empty";
    const int32_t score = ThreePtShootout_GetScore(Actor_GetRosterPlayer(first));
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 30);
    ASSERT_TRUE(RunTo(SHOOTOUT_STAGE_READY, 200));
    EXPECT_EQ(ThreePtShootout_GetShooter(), TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 2));
    EXPECT_EQ(ThreePtShootout_GetBall(), Ball_GetList()) << "his first ball is the first rack's money ball";
}


// The program's path: the sample folder's archives loaded by the game loader, the shootout's
// rules applied as its menu applies them, and the game module's frame at 30 Hz.
class ShootoutInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        Volume_RegisterHandler();  // the shootout's racks and cart, as the program's start registers it
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(SetUpShootout());
        frames.frameTime = 1.0f / 30.0f;
        HeadlessStep_Set(frames.frameTime);
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Volume_UnregisterHandler();
        ShellTest::TearDown();
    }
    // The exhibition's teams in a four-shooter shootout with the rules its menu applies.
    static void SetUpShootout()
    {
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 7;
        s->subType = 3;
        s->specialEventIndex = 4;
        GameSettings_ApplyRulePreset();
        GameLoader_Build();
    }
    void Frame()
    {
        Lib_Update();
        InputSync_Get()->slots[0].applied.pressed = 4u;  // skips what may be skipped
        // The end-of-game request would push its screens onto the frame's controller: the last
        // frames run without one.
        Game_MenuUpdate(ThreePtShootout_GetStage() >= SHOOTOUT_STAGE_WINNER ? nullptr : &frames);
    }
    // Runs until the stage is `until` or the frames run out; the stages entered, in order.
    std::vector<int32_t> RunTo(int32_t until, int32_t bound)
    {
        std::vector<int32_t> entered;
        for (int32_t i = 0; i < bound && ThreePtShootout_GetStage() != until; ++i) {
            Frame();
            const int32_t stage = ThreePtShootout_GetStage();
            if (entered.empty() || entered.back() != stage) entered.push_back(stage);
        }
        return entered;
    }
    std::vector<int32_t> Scores()
    {
        std::vector<int32_t> scores;
        for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i)
            scores.push_back(ThreePtShootout_GetBaseScore(ThreePtShootout_GetShooterPlayer(i)) +
                             ThreePtShootout_GetScore(ThreePtShootout_GetShooterPlayer(i)));
        return scores;
    }
    MENU_CONTROLLER frames{};
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(ShootoutInAGame, FourComputerShootersShootTheRoundToASingleWinnerAndTheGameEnds)
{
    Rand_GlobalSeed(2);  // the arena's light flicker draws on the same generator every frame
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    const std::vector<int32_t> stages = RunTo(SHOOTOUT_STAGE_OVER, 20000);
    ASSERT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_OVER);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), SHOOTOUT_STAGE_SHOOTING), std::count(stages.begin(), stages.end(), SHOOTOUT_STAGE_TIME_UP));
    EXPECT_GE(std::count(stages.begin(), stages.end(), SHOOTOUT_STAGE_SHOOTING), SHOOTOUT_SHOOTERS) << "every shooter has his minute";
    EXPECT_EQ(stages.end()[-2], SHOOTOUT_STAGE_WINNER);
    int32_t best = -1, atBest = 0;
    for (int32_t score : Scores()) {
        EXPECT_GE(score, 0);
        EXPECT_LE(score, 30 * 2) << "a round and a tie round at most here";
        if (score > best) best = score, atBest = 0;
        if (score == best) ++atBest;
    }
    EXPECT_GT(best, 0) << "the computer shooters score";
    EXPECT_NE(ThreePtShootout_GetLeader(), nullptr) << "a single winner";
    Frame();
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_FINISHED) << "the last stage ends the game";
}

TEST_F(ShootoutInAGame, TheFirstShootersMinuteRepeatsFromItsSeed)
{
    std::vector<int32_t> runs[2];
    for (std::vector<int32_t>& run : runs) {
        Rand_GlobalSeed(12);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        RunTo(SHOOTOUT_STAGE_TIME_UP, 3000);
        ASSERT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_TIME_UP);
        run = Scores();
        EXPECT_GT(run[0], 0) << "the first shooter scores in his minute";
        EXPECT_LE(run[0], 30);
        int32_t tossed = 0;
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
            if ((b->flags & SHOOTOUT_BALL_FLAG_TOSSED) != 0) ++tossed;
        EXPECT_GT(tossed, 0) << "the rebounder brings shot balls to the feeder, who puts them back by the cart";
        run.push_back(tossed);
        Game_Unload();
        in_a_game::ReleaseGame();
        ASSERT_NO_FATAL_FAILURE(SetUpShootout());
    }
    EXPECT_EQ(runs[0], runs[1]);
}


// The feeder turns and tosses each ball the rebounder hands him into the cart, where it is
// collected: the tosses once went to the cart's top and bounced back onto the court.
TEST_F(ShootoutInAGame, TheFeederTossesEveryBallHeIsHandedIntoTheCart)
{
    Rand_GlobalSeed(5);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_FALSE(RunTo(SHOOTOUT_STAGE_SHOOTING, 3000).empty());
    COURT_ACTOR* feeder = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 4);
    ASSERT_NE(feeder, nullptr);
    int32_t tossFrames = 0, tossed = 0, longest = 0;
    std::vector<int32_t> since(SHOOTOUT_BALLS, -1);
    for (int32_t i = 0; i < 3000 && ThreePtShootout_GetStage() == SHOOTOUT_STAGE_SHOOTING; ++i) {
        Frame();
        if (feeder->moveState->current == &TURN_AND_TOSS_MOVE) ++tossFrames;
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
            const bool out = (b->flags & SHOOTOUT_BALL_FLAG_TOSSED) != 0 && (b->flags & SHOOTOUT_BALL_FLAG_COLLECTED) == 0;
            int32_t& n = since[b->index];
            if (out && n < 0) ++tossed;
            n = out ? n + 1 : -1;
            longest = std::max(longest, n);
        }
    }
    EXPECT_GT(tossFrames, 0) << "the feeder's toss is his turn-and-toss move";
    EXPECT_GT(tossed, 0);
    EXPECT_LT(longest, 45) << "frames a tossed ball took to land in the cart";
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if ((b->flags & SHOOTOUT_BALL_FLAG_COLLECTED) == 0) continue;
        VECTOR4 p;
        Ball_GetPosition(b, &p);
        VECTOR4 cart;
        ThreePtShootout_GetCartPosition(&cart);
        EXPECT_LT(std::fabs(p.x - cart.x), 60.0f) << "ball " << b->index;
        EXPECT_LT(std::fabs(p.z - cart.z), 60.0f) << "ball " << b->index;
    }
}

// A pass the feeder misses may drop into the cart, and the cart collects it: the rebounder once went
// and took it out again, passed it once more and left it out on the court still marked collected.
TEST_F(ShootoutInAGame, ABallThatDropsIntoTheCartStaysThereAndTheRebounderLeavesIt)
{
    Rand_GlobalSeed(5);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_FALSE(RunTo(SHOOTOUT_STAGE_SHOOTING, 3000).empty());
    COURT_ACTOR* rebounder = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 1);
    ASSERT_NE(rebounder, nullptr);
    // A rack ball the shooter has not come to yet, dropped in the cart as a missed pass would be.
    BALL_RECORD* ball = nullptr;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) ball = b;
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->physics, nullptr);
    VECTOR4 cart;
    ThreePtShootout_GetCartPosition(&cart);
    const VECTOR4 in = {cart.x, 30.0f, cart.z, 1.0f};
    ball->physics->position = in;
    ball->physics->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    BallBody_SyncFromCm(ball->physics);
    BallBody_SyncPositionFromCm(ball->physics);
    Ball_SetState(ball, BALL_STATE_LOOSE);
    rebounder->ballMask |= 1u << (static_cast<uint32_t>(ball->index) & 31u);
    bool held = false;
    for (int32_t i = 0; i < 900 && ThreePtShootout_GetStage() == SHOOTOUT_STAGE_SHOOTING; ++i) {
        Frame();
        held = held || Ball_GetHolder(ball) != nullptr;
    }
    EXPECT_NE(ball->flags & SHOOTOUT_BALL_FLAG_COLLECTED, 0u) << "the cart collects it";
    EXPECT_FALSE(held) << "nobody takes it out";
    VECTOR4 p;
    Ball_GetPosition(ball, &p);
    EXPECT_LT(std::hypot(p.x - cart.x, p.z - cart.z), 60.0f) << "it lies in the cart";
}

// A computer shooter's chance is his three-point chance from the rack: the shooters once attacked
// the far basket, so each shot was a 26 m heave and a rare make was the trial search's luck.
TEST_F(ShootoutInAGame, AComputerShooterShootsAtTheRacksBasketWithHisChanceFromTheRack)
{
    Rand_GlobalSeed(3);
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_FALSE(RunTo(SHOOTOUT_STAGE_SHOOTING, 3000).empty());
    COURT_ACTOR* shooter = ThreePtShootout_GetShooter();
    ASSERT_NE(shooter, nullptr);
    float lowest = 1.0f, farthest = 0.0f;
    int32_t held = 0;
    for (int32_t i = 0; i < 3000 && ThreePtShootout_GetStage() == SHOOTOUT_STAGE_SHOOTING; ++i) {
        Frame();
        if (Actor_GetHeldBall(shooter) == nullptr) continue;
        ++held;
        farthest = std::max(farthest, Actor_GetDistToTargetBasket(shooter));
        lowest = std::min(lowest, ShotMeter_GetShotChance(0.0f));
    }
    ASSERT_GT(held, 0);
    EXPECT_LT(farthest, 900.0f) << "a shooter at a rack is a three-point shot from his target basket";
    EXPECT_GT(lowest, 0.1f) << "his chance is his chance from the rack";
    int32_t made = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if ((b->flags & SHOOTOUT_BALL_FLAG_MADE) != 0) ++made;
    EXPECT_GE(made, 3) << "of 25 balls at his chance";
}

TEST_F(ShootoutInAGame, TheSampleFolderSetsUpTheRacksAndCartAndTheFrameDrawsThem)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_EQ(ThreePtShootout_IsActive(), 1) << "the sample folder holds the shootout's models and volumes";
    const SHOOTOUT_SCENE* scene = ThreePtShootout_GetScene();
    EXPECT_EQ(scene->registered, 1);
    // The first ball lies in the first rack's money-ball slot, as the rack model places it.
    VECTOR4 slot;
    ThreePtShootout_GetBallRackPosition(Ball_GetList(), &slot);
    VECTOR4 expected;
    Math_Vec4MulMatrix(&scene->rackTransforms[0], &scene->ballSlots[0], &expected);
    EXPECT_FLOAT_EQ(slot.x, expected.x);
    EXPECT_FLOAT_EQ(slot.z, expected.z);
    const int32_t before = scene->modelsDrawn;
    Game_DrawScene();
    const int32_t drawn = scene->modelsDrawn - before;
    EXPECT_GT(drawn, 0) << "the scene pass draws the racks and the cart";
    EXPECT_EQ(drawn % (SHOOTOUT_RACKS + 1), 0) << "five racks and the cart each time (the floor's reflection too)";
}

TEST_F(ShootoutInAGame, WithoutTheRackModelThereIsNoShootoutAndTheGameEnds)
{
    SHOOTOUTWRITER_PARTS parts;
    parts.rack = false;
    ASSERT_TRUE(Archive_SaveFile(tmp / SHOOTOUTWRITER_FILE, ShootoutWriter_Archive(parts)));
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    EXPECT_EQ(ThreePtShootout_IsActive(), 0);
    // The end-of-game request would push its screens onto a controller: these frames run without one.
    for (int32_t i = 0; i < 120 && Game_GetEndRequest() != GAME_END_FINISHED; ++i) {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    EXPECT_EQ(Game_GetEndRequest(), GAME_END_FINISHED) << "the game ends as its play would start";
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_IDLE);
}

}  // namespace

// No ball keeps a shooter waiting: a corner rack stood between its spot and a shooter coming from
// the wing, who pushed against it for the rest of his minute and every minute after, so the ties
// never broke. Seed 1 was one such round. Nor does a shooter who has had his minute: the practice
// counts showed every hidden player again each frame, and one left by the corner rack stood on
// the next shooter's last ball there.
TEST_F(ShootoutInAGame, EveryRackBallIsShotWithinSecondsOfTheLast)
{
    for (int32_t seed : {1, 4, 7}) {
        Rand_GlobalSeed(seed);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        const BALL_RECORD* waiting = nullptr;
        int32_t since = 0, longest = 0, shownBy = 0;
        for (int32_t i = 0; i < 20000 && ThreePtShootout_GetStage() != SHOOTOUT_STAGE_OVER; ++i) {
            Frame();
            const BALL_RECORD* ball = ThreePtShootout_GetStage() == SHOOTOUT_STAGE_SHOOTING ? ThreePtShootout_GetBall() : nullptr;
            since = ball != nullptr && ball == waiting ? since + 1 : 0;
            if (ball != nullptr)
                for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a))
                    if (a != ThreePtShootout_GetShooter() && !Actor_IsHidden(a)) ++shownBy;
            waiting = ball;
            longest = std::max(longest, since);
        }
        EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_OVER) << "seed " << seed;
        EXPECT_LT(longest, 8 * 30) << "seed " << seed << ": frames one ball waited";
        EXPECT_EQ(shownBy, 0) << "seed " << seed << ": the shooter is the one away player seen";
        Game_Unload();
        in_a_game::ReleaseGame();
        ASSERT_NO_FATAL_FAILURE(SetUpShootout());
    }
}
