// A growth training through the program booted on the sample folder: the start pays the
// training's cost and pushes the result screen, whose set-up starts the training game with the
// trainee's pad on the away side; the game places the three training props on the drill's targets
// from the training games' data; a drill score at the target ends the game as a success; leaving
// the game ranks the trained ratings, hands the pads back, and the result screen closes itself.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/menus/growthresult.h"
#include "hpl/code/menus/practiceslots.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = 13;
constexpr int32_t kRow = 1;  // three moving targets: every prop is live

class GrowthTrainingProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        Game_Unload();
        program.Stop();
        Drill_End();
        GrowthTrain_Reset();
        GrowthResult_Reset();
        PracticeSlots_Clear();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        Startup_Reset();
        GameSettingsTest_BlankGame();
    }
    SAMPLE_PROGRAM program;
};

// The material pair of a look is on, the other two off.
void ExpectLook(MODEL_INSTANCE* model, int32_t look, int32_t prop)
{
    for (int32_t pair = 0; pair < 3; ++pair) {
        for (uint32_t hash : GROWTH_PROP_MATERIALS[pair]) {
            MATERIAL* m = Scene_FindEntryById(model, hash);
            ASSERT_NE(m, nullptr) << "the prop carries material " << std::hex << hash;
            EXPECT_EQ(m->layerMask, pair == look ? 0xFFFFFFFFu : 0u) << "prop " << prop << ", pair " << pair;
        }
    }
}

TEST_F(GrowthTrainingProgramTest, ATrainingGamePlacesItsPropsEndsAtTheTargetAndRanksTheTrainedRatings)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
    ASSERT_GT(Roster_GetTeamCount(), 0);
    TEAM_RECORD* team = Roster_GetTeam(0);
    ASSERT_GT(team->playerCount, 5);
    PLAYER_RECORD* trainee = team->players[0];
    // The points outlive a game, as in a run: count from what an earlier check left.
    const int32_t before = GrowthTrain_GetPoints();
    GrowthTrain_AddPoints(10);
    GameSettings_SetControllerSide(3, 1);

    ASSERT_EQ(GrowthTrain_Start(menu, trainee, kRow, 0), 1) << "value 0 goes ahead without asking";
    EXPECT_EQ(GrowthTrain_GetPoints(), before + 10 - GrowthTrain_GetCost(kRow));
    EXPECT_EQ(GameSettings_GetGameType(), GROWTH_TRAINING_GAME_TYPE);
    EXPECT_EQ(GameSettings_GetControllerSide(Menu_GetPad(menu)), 2) << "the trainee plays on the away side";
    EXPECT_EQ(GameSettings_GetControllerSide(3), 0) << "every other pad is off";
    EXPECT_EQ(GameSettings_GetRecord()->outOfBounds, 0) << "row 1 plays without out of bounds";
    // The drill's sides: the trainee in the user's slot, nobody twice.
    for (int32_t i = 0; i < PRACTICE_SLOT_COUNT; ++i) {
        for (int32_t j = 0; j < PRACTICE_SLOT_COUNT; ++j) {
            if (PracticeSlots_GetFirst(i) == nullptr) continue;
            if (i != j) {
                EXPECT_NE(PracticeSlots_GetFirst(i), PracticeSlots_GetFirst(j));
            }
            EXPECT_NE(PracticeSlots_GetFirst(i), PracticeSlots_GetSecond(j));
        }
    }

    // The screen's set-up starts the game above it.
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(GrowthResult_GetState()->started, 1);
    EXPECT_EQ(GrowthResult_Cell(0, 0), TEXT_HANDLE(GROWTH_RESULT_TEXT_EMPTY | 1u)) << "nothing is ranked before the game";
    const GROWTH_TRAINING_STATE* s = GrowthTrain_GetState();
    for (int32_t i = 0; i < GROWTH_TRAINING_PROPS; ++i) ASSERT_NE(s->props[i], nullptr) << "prop " << i << " from the training data";
    EXPECT_NE(s->props[0], s->props[1]);
    EXPECT_NE(s->props[1], s->props[2]);

    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Drill_IsActive(), 1);
    for (int32_t i = 0; i < GROWTH_TRAINING_PROPS; ++i) {
        SCOPED_TRACE(i);
        VECTOR4 target{};
        Drill_GetTarget(&target, i);
        const MATRIX4& m = Model_GetNodeAt(s->props[i], 0)->local;
        EXPECT_FLOAT_EQ(m.m[3][0], target.x);
        EXPECT_FLOAT_EQ(m.m[3][1], 10.0f);
        EXPECT_FLOAT_EQ(m.m[3][2], target.z);
        EXPECT_FLOAT_EQ(m.m[0][0], 0.3f);
        const int32_t column = Drill_GetMarkerColumn(i);
        ExpectLook(s->props[i], column == 0 ? 0 : (column == 1 ? 1 : 2), i);
    }

    // What the drill awarded, and a score at the target: the game is over as a success.
    GrowthTrain_AddProgress(0, 2);
    GrowthTrain_AddProgress(1, 6);
    GrowthTrain_AddProgress(2, 4);
    GameTimer_Set(GROWTH_TRAINING_SCORE_TIMER, GrowthTrain_GetTarget());
    for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Game_GetState()->gameOver, 1) << "the target ends the training game";
    EXPECT_EQ(Game_GetState()->winner, TeamAI_GetAwayRecord());

    // Leaving the game: the training is ranked and the result screen closes after its second set-up.
    Menu_PopTo(menu, &Growth_TrainingResultMenu);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) == &Growth_TrainingResultMenu; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_NE(Menu_GetTop(menu), &Growth_TrainingResultMenu) << "the screen pops itself once the game is over";
    EXPECT_EQ(s->success, 1);
    const uint8_t* trained = GrowthTrain_GetRow(kRow)->ratings;
    EXPECT_EQ(GrowthTrain_GetRankedRating(0), trained[1]);
    EXPECT_EQ(GrowthTrain_GetRankedRating(1), trained[2]);
    EXPECT_EQ(GrowthTrain_GetRankedRating(2), trained[0]);
    EXPECT_EQ(GrowthTrain_GetRankedRating(3), GROWTH_TRAINING_EMPTY_ID);
    EXPECT_EQ(GrowthResult_Text(2), TEXT_HANDLE(GROWTH_RESULT_TEXT_PASSED | 1u));
    EXPECT_EQ(GrowthResult_Cell(0, 0), Rating_GetNameText(trained[1])) << "the first row names the best-ranked rating";
    EXPECT_EQ(GameSettings_GetControllerSide(Menu_GetPad(menu)), 0) << "the pads are handed back";
    EXPECT_EQ(s->props[0], nullptr) << "the props went with the game";
}

}  // namespace
