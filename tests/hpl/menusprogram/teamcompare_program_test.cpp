// The team comparison through the program booted on the sample folder: a quick game is started
// from the title page, the pause bar's game statistics open the comparison, and its eighteen rows
// show the running game's own statistics, laid out by the game's "teamcompare" layout.
#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/statstore.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "common/code/txt/texthandle.h"
#include "core/strbuf.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamcompare.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/ratings/leaguetables.h"
#include "tests/support/layout_text.h"
#include "tests/support/popup_script.h"
#include "tests/support/quick_game.h"
#include "tests/support/sample_boot.h"
#include "tests/support/stat_blocks.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;
constexpr int32_t kPauseStats = 6, kStatsComparison = 0;

class TeamCompareProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QuickGame_TearDown(program, {kSlot});
        GameCast_Reset();
    }
    void Press(MENU_CONTROLLER* menu, uint32_t buttons) { QuickGame_Press(menu, kSlot, buttons); }
    MENU_CONTROLLER* StartGame() { return QuickGame_Start(program, kFolderDevice, kSlot); }
    void Choose(MENU_CONTROLLER* menu, int32_t entry) { QuickGame_Choose(menu, kSlot, entry); }
    SAMPLE_PROGRAM program;
};

std::u16string FieldText(MENU_CONTROLLER* menu, LAYOUT_INSTANCE* layout, const char* element, const char* field)
{
    return LayoutText_Field(menu, layout, element, field);
}

std::u16string Count(float v)
{
    const std::string s = std::to_string(static_cast<int32_t>(std::lround(v)));
    return std::u16string(s.begin(), s.end());
}

// The value the row ought to show from the statistics store itself.
std::u16string Expected(TEAM_RECORD* team, int32_t row, int32_t second)
{
    const float v = StatStore_GetTeamStat(team, TEAMCOMPARE_ROW_TABLE[row].stat, SPLIT_GAME);
    if (second >= 0) return Count(v) + u"-" + Count(StatStore_GetTeamStat(team, TEAMCOMPARE_ROW_TABLE[second].stat, SPLIT_GAME));
    if (TEAMCOMPARE_ROW_TABLE[row].kind == TEAMCOMPARE_KIND_PERCENT) return Count(v * 100.0f) + u"%";
    return Count(v);
}

TEST_F(TeamCompareProgramTest, ThePauseBarsGameStatisticsShowTheRunningGamesEighteenRows)
{
    MENU_CONTROLLER* menu = StartGame();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the quick game starts";
    TEAM_RECORD* home = Game_GetHomeTeam();
    TEAM_RECORD* away = Game_GetAwayTeam();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    // The game's own blocks, as if it had been played for a while: made and attempted shots,
    // rebounds and assists that differ by side.
    GAME_TEAM_STAT_RECORD* blocks[2] = {GameStats_GetTeamRecord(TeamAI_GetAwayRecord()), GameStats_GetTeamRecord(TeamAI_GetHomeRecord())};
    ASSERT_NE(blocks[0], nullptr) << "the running game keeps both sides' statistics";
    ASSERT_NE(blocks[1], nullptr);
    for (int32_t side = 0; side < 2; ++side) {
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_FGM, 11.0f + side);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_FGA, 25.0f + 3 * side);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_3PM, 3.0f - side);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_3PA, 9.0f);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_FTM, 5.0f);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_FTA, 7.0f + side);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_AST, 6.0f + 2 * side);
        STAT_BLOCKS::WriteTeam(blocks[side], STAT_STL, 2.0f + side);
    }

    Press(menu, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_Main) << "the pause bar";
    Choose(menu, kPauseStats);
    ASSERT_EQ(Menu_GetTop(menu), &SlideOnNav_PauseMenu_GameStats);
    Choose(menu, kStatsComparison);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &TeamComparisonMenu; ++i) GameFrame(menu);
    ASSERT_EQ(Menu_GetTop(menu), &TeamComparisonMenu) << "the comparison opens from the game statistics";
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the game's data carries the \"teamcompare\" layout";
    ASSERT_NE(layout->textEntries, nullptr) << "bound with the comparison's cells";
    for (int32_t r = 0; r < TEAMCOMPARE_SCREEN_ROWS; ++r) {
        const std::string group = "teamcompare_row" + std::to_string(r);
        ASSERT_NE(Layout_FindElement(layout, Hash_Narrow(group.c_str())), nullptr) << "the layout has row " << r;
        int32_t second = -1;
        const int32_t row = TeamCompare_ScreenRowSource(r, &second);
        ASSERT_GE(row, 0);
        EXPECT_EQ(FieldText(menu, layout, group.c_str(), "AWAY"), Expected(away, row, second)) << "row " << r << ", away";
        EXPECT_EQ(FieldText(menu, layout, group.c_str(), "HOME"), Expected(home, row, second)) << "row " << r << ", home";
        EXPECT_FALSE(FieldText(menu, layout, group.c_str(), "LABEL").empty()) << "row " << r << " has its label";
    }
    // The field goals count the threes with the twos the blocks hold.
    EXPECT_EQ(FieldText(menu, layout, "teamcompare_row1", "AWAY"), u"14-34") << "the field goals pair of the away side";
    EXPECT_EQ(FieldText(menu, layout, "teamcompare_row1", "HOME"), u"14-37");
    EXPECT_EQ(FieldText(menu, layout, "teamcompare_header", "AWAY_SCORE"), Expected(away, 1, -1)) << "the header's points";
    // Each team's own first rating as a per cent: the sample clubs carry their rotations' minutes
    // and the folder's reference players fit the ratings, so both rate within the league's range.
    for (TEAM_RECORD* team : {away, home}) {
        const float rating = RosterTeam_GetOffenseRating(team);
        EXPECT_GE(rating, 0.5f) << "a sample club with its rotation rates";
        const char* cell = team == away ? "AWAY_RATING1" : "HOME_RATING1";
        EXPECT_EQ(FieldText(menu, layout, "teamcompare_header", cell), Count(rating * 100.0f)) << "the team's first rating";
    }
}

}  // namespace
