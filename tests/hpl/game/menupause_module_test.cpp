// The pause menu over a game the real game module runs, stepped as the program steps it (the menu
// controller's frame): while the menu is up the game is held paused, its clock and its players
// stand in live play, and once resumed the game goes on as a run from the same seed that never paused.
#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/standardpage.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/slideonnav.h"
#include "tests/support/module_game.h"

namespace {

const MENU_DEFINITION kRoot = Menu_StandardPage(u"MenuPauseTestRoot", nullptr, nullptr, 0);

class MenuPauseModuleTest : public ModuleGameTest {
protected:
    static constexpr uint32_t kSeed = 11;
    static constexpr int32_t kPlay = 60;  // of live play, its clock running, before the pause
    static constexpr int32_t kHeld = 180;
    static constexpr int32_t kAfter = 240;

    void SetUp() override
    {
        ModuleGameTest::SetUp();
        Menu_Init();
        id_ = Menu_CreateController(&kRoot, 0x7171u);
        ASSERT_GE(id_, 0);
        HeadlessStep_Set(1.0f / 60.0f);
    }
    void TearDown() override
    {
        Menu_DestroyController(id_);
        Menu_Shutdown();
        ModuleGameTest::TearDown();
    }
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    void Frame() { Menu_UpdateController(id_, 1.0f / 60.0f); }
    // The hashes of `frames` program frames.
    std::vector<uint64_t> Run(int32_t frames)
    {
        std::vector<uint64_t> hashes;
        for (int32_t i = 0; i < frames; ++i) {
            Frame();
            hashes.push_back(HeadlessGame_StateHash());
        }
        return hashes;
    }
    // The pre-game up to the tip-off, then kPlay frames of live play with the home side holding
    // the ball (as the live module tests hand it to him: the jump ball is the behaviours').
    std::vector<uint64_t> RunIntoPlay()
    {
        std::vector<uint64_t> hashes;
        for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) {
            Frame();
            hashes.push_back(HeadlessGame_StateHash());
        }
        EXPECT_EQ(Game_GetPhase(), PHASE_TIPOFF) << "the pre-game reaches the tip-off";
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
        Game_SetPhase(PHASE_LIVE);
        const float start = Game_GetState()->gameClock.time;
        const std::vector<uint64_t> more = Run(kPlay);
        hashes.insert(hashes.end(), more.begin(), more.end());
        EXPECT_NE(Game_GetState()->gameClock.time, start) << "the clock runs in live play";
        return hashes;
    }
    void Restart()
    {
        Menu_PopTo(C(), &kRoot);
        StopGame();
        ASSERT_TRUE(StartFromGameScreen(C(), kSeed));
    }
    int32_t id_ = -1;
};

TEST_F(MenuPauseModuleTest, ThePauseMenuHoldsTheClockAndPlayersAndResumeGoesOnFromTheHeldHash)
{
    ASSERT_TRUE(StartFromGameScreen(C(), kSeed));
    const std::vector<uint64_t> plainBefore = RunIntoPlay();
    const std::vector<uint64_t> plainAfter = Run(kAfter);
    ASSERT_NE(plainBefore.back(), plainAfter.back()) << "the game moves when nothing holds it";

    ASSERT_NO_FATAL_FAILURE(Restart());
    const std::vector<uint64_t> before = RunIntoPlay();
    ASSERT_EQ(before, plainBefore) << "two runs from one seed agree frame by frame";
    const float clock = Game_GetState()->gameClock.time;
    EXPECT_EQ(Game_IsPaused(), 0);
    SlideOnNav_OpenPause(C());
    ASSERT_NE(Menu_GetTop(C()), &Game_Menu) << "the pause menu is up";
    EXPECT_EQ(Game_IsPaused(), 1) << "the pause menu holds the game paused";
    const std::vector<uint64_t> held = Run(kHeld);
    EXPECT_EQ(Game_IsPaused(), 1) << "the game stays paused while the menu is up";
    for (uint64_t h : held) ASSERT_EQ(h, before.back()) << "under the pause menu nothing in the game moves";
    EXPECT_EQ(Game_GetState()->gameClock.time, clock) << "the game clock stands under the pause menu";

    SlideOnNav_ResumeGame(C());
    EXPECT_EQ(Menu_GetTop(C()), &Game_Menu) << "resume returns to the game";
    EXPECT_EQ(Game_IsPaused(), 0);
    EXPECT_EQ(Run(kAfter), plainAfter) << "the resumed game goes on as the run that never paused";
}

}  // namespace
