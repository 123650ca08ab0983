// The special modes' say in the game module's pauses: a press ends a timeout only once it has run 7 s;
// a timeout's presentation is due once, as its time begins to run, and ends by itself once its time
// is up with nothing speaking or playing.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "hpl/code/gamemodes/specialmode.h"
#include "tests/support/module_game.h"

namespace {

class PausesModuleTest : public ModuleGameTest {
protected:
    // The frame callback passes a null menu controller, so these games run with no menu input. The
    // result goes back to the test, whose ASSERT_TRUE stops it if live play was not reached.
    bool Start(uint32_t seed) { return StartLive(seed, [] { Game_MenuUpdate(nullptr); }); }
};

TEST_F(PausesModuleTest, APressMayEndATimeoutOnlyAfterItsFirstSevenSeconds)
{
    ASSERT_TRUE(Start(3));
    Game_SetPhase(PHASE_TIMEOUT);
    // The limit itself is still refused: 7.0 gives 0 and 7.01 gives 1. The phase time is written
    // by hand and no frame runs in the loop, so each value is tested exactly as listed.
    const struct {
        float phaseTime;
        int32_t allowed;
    } cases[] = {{0.5f, 0}, {7.0f, 0}, {7.01f, 1}};
    for (const auto& c : cases) {
        Game_GetState()->phaseTime = c.phaseTime;
        EXPECT_EQ(SpecialMode_IsPhase14SkipAllowed(), c.allowed) << c.phaseTime << " s";
    }
    Game_SetPhase(PHASE_DEAD_BALL);
    // 8 s is past the limit, so only the phase can be what refuses here.
    Game_GetState()->phaseTime = 8.0f;
    EXPECT_EQ(SpecialMode_IsPhase14SkipAllowed(), 0) << "only in a timeout";
}

TEST_F(PausesModuleTest, ATimeoutsPresentationIsDueOnceAsItsTimeBeginsToRun)
{
    ASSERT_TRUE(Start(5));
    TEAM_AI_RECORD* side = Game_GetState()->offence;
    ASSERT_NE(side, nullptr);
    ASSERT_NE(Game_CallTimeout(side, TIMEOUT_FULL, 1), 0);
    ASSERT_EQ(Game_GetPhase(), PHASE_TIMEOUT);
    EXPECT_EQ(SpecialMode_IsPhase14Entered(), 0) << "not before its time runs";
    Game_GetState()->phaseTime = 0.02f;
    // This must be asked before the next frame runs: that frame begins the presentation, after
    // which the same question gives 0.
    EXPECT_EQ(SpecialMode_IsPhase14Entered(), 1);
    Game_MenuUpdate(nullptr);
    EXPECT_EQ(Game_IsTimeoutPresented(), 1) << "the game module's frame began it";
    EXPECT_EQ(SpecialMode_IsPhase14Entered(), 0) << "once a timeout";
    Game_SetPhase(PHASE_DEAD_BALL);
    Game_GetState()->phaseTime = 1.0f;
    EXPECT_EQ(SpecialMode_IsPhase14Entered(), 0) << "only in a timeout";
}

TEST_F(PausesModuleTest, ATimeoutsPresentationEndsByItselfOnlyOnceItsTimeIsUp)
{
    ASSERT_TRUE(Start(7));
    TEAM_AI_RECORD* side = Game_GetState()->offence;
    ASSERT_NE(side, nullptr);
    ASSERT_NE(Game_CallTimeout(side, TIMEOUT_TWENTY, 1), 0);
    // With time left above zero, the 0 expected next can be put down to the running time.
    ASSERT_GT(Game_GetTimeoutTimeLeft(), 0.0f);
    EXPECT_EQ(SpecialMode_IsPresentationIdle(), 0) << "its time still runs";
    Game_CutTimeoutTime(0.01f);
    EXPECT_EQ(SpecialMode_IsPresentationIdle(), 0) << "a hundredth of a second is still time";
    // No frame runs between these checks, so clearing the time is what turns the answer from 0 to
    // 1.
    Game_ClearTimeoutTime();
    EXPECT_EQ(SpecialMode_IsPresentationIdle(), 1) << "the headless game speaks and plays nothing";
}

}  // namespace
