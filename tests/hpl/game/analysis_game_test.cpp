// The sample director script opens the halftime show on the story of the first half, through the
// real game module: the analysis runs, the five best of each side are ranked for the box score and
// the comparison panel gets its set; the director's subjects and the overlay callbacks read them.
#include <gtest/gtest.h>

#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/gamestats.h"
#include "common/code/director/director.h"
#include "common/code/menus/menucontroller.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "basketball/code/director/subjects.h"
#include "hpl/code/overlay/presentcallbacks.h"
#include "tests/support/module_game.h"
#include "tests/support/script_block.h"
#include "tests/support/stat_blocks.h"
#include "tools/director/scriptwriter.h"

namespace {

int32_t OneLoadingFrame(float) { return 0; }

class AnalysisGameTest : public ModuleGameTest {
protected:
    void TearDown() override
    {
        Game_Unload();
        if (registered_) Director_UnregisterScript(block_.Script());
        GameData_Release();
        ModuleGameTest::TearDown();
    }
    bool StartWithSampleScript()
    {
        GameData_Prepare(nullptr);
        ModuleGame_LoadData();
        Director_Init();
        if (!block_.Register()) return false;
        registered_ = true;
        Game_Start(1, OneLoadingFrame);
        return Game_IsLoaded() == 1;
    }
    static PLAYER_RECORD* Nth(PLAYER_RECORD* first, PLAYER_RECORD* (*next)(PLAYER_RECORD*), int32_t n)
    {
        PLAYER_RECORD* p = first;
        for (int32_t i = 0; i < n && p != nullptr; ++i) p = next(p);
        return p;
    }
    static void Points(PLAYER_RECORD* p, float points)
    {
        STAT_BLOCKS::Write(&static_cast<PLAYER_GAME_RECORD*>(p->gameRecord)->stats, 29, points);
    }

private:
    SCRIPT_BLOCK block_{DirScript_Write(DirScript_SampleScript())};
    bool registered_ = false;
};

TEST_F(AnalysisGameTest, TheHalftimeShowOpensOnTheFirstHalfsStandoutsAndTopFive)
{
    ASSERT_TRUE(StartWithSampleScript());
    EXPECT_EQ(GameAnalysis_Get()->hasRun, 0) << "empty at the game's start";
    PLAYER_RECORD* star = Nth(Game_GetAwayFirstPlayer(), Game_GetAwayNextPlayer, 3);
    PLAYER_RECORD* homeBest = Nth(Game_GetHomeFirstPlayer(), Game_GetHomeNextPlayer, 2);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(homeBest, nullptr);
    ASSERT_NE(star->gameRecord, nullptr);
    Points(star, 18.0f);
    Points(homeBest, 9.0f);

    MENU_CONTROLLER* controller = nullptr;
    Halftime_Start();
    for (int32_t f = 0; f < 10 && GameAnalysis_Get()->hasRun == 0; ++f) Game_MenuUpdate(controller);
    ASSERT_EQ(GameAnalysis_Get()->hasRun, 1) << "the show's first state runs the analysis";
    EXPECT_EQ(Director_GetPlayerById(43), Subjects_EntryOf(star)) << "subject 43: the first standout";
    EXPECT_EQ(Director_GetPlayerById(44), Subjects_EntryOf(homeBest));
    EXPECT_EQ(GameAnalysis_GetPlayer1(), star);
    EXPECT_EQ(GameAnalysis_GetPlayer2(), homeBest);
    EXPECT_EQ(BoxScore_Player(1), homeBest) << "the box score's home side, best first";
    EXPECT_EQ(BoxScore_Player(6), star);
    EXPECT_EQ(GameAnalysis_Get()->comparisonSet, static_cast<int32_t>(DIRSCRIPT_HALFTIME_COMPARISON));
    // The halftime snapshot menu's lists are filled as the show starts.
    EXPECT_EQ(HalftimeSnapshot_Get()->disabled, 0);
    EXPECT_EQ(HalftimeSnapshot_GetEntryPlayer(0, 1), homeBest);
    EXPECT_EQ(HalftimeSnapshot_GetEntryPlayer(0, 0), star);
}

}  // namespace
