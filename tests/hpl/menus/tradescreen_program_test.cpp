// The trade screen in the program booted on the sample folder: a franchise on the sample league,
// the screen pushed over the title, the pad adds a player of each side and proposes, the model's
// questions answer through the real popups, and the accepted trade moves both players.
#include <gtest/gtest.h>

#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "gfx/scenenode.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/transactions.h"
#include "hpl/code/menus/awardsmenu.h"
#include "hpl/code/menus/tradescreen.h"
#include "hpl/code/menus/transactionsmenu.h"
#include "tests/support/popup_script.h"
#include "tests/support/franchise_program.h"
#include "tests/support/layout_text.h"
#include "tests/support/sample_boot.h"

namespace {

class TradeScreenProgramTest : public FranchiseProgramTest {};

TEST_F(TradeScreenProgramTest, APlayerOfEachSideProposedOnThePadIsTraded)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);

    // A franchise on the sample league, the user on its first team; its players under contract.
    TEAM_RECORD* user = StartFranchise(0);
    TEAM_RECORD* other = GameMode_GetTeam(1);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(other, nullptr);
    GameMode_SetCurrentDate(Date_Make(2009, 10, 20, 12, 0));
    for (TEAM_RECORD* t : {user, other})
        for (int32_t k = 0; k < t->playerCount; ++k) {
            PLAYER_RECORD* p = t->players[k];
            p->word336 = (p->word336 & ~(0xFFu << 10)) | (4u << 10) | (2u << 15);
            p->injuryType = 0;
        }
    PLAYER_RECORD* given = user->players[0];
    PLAYER_RECORD* got = other->players[0];
    for (uint8_t& r : got->ratings) r = 45;  // a player the computer team is glad to let go

    Menu_Push(menu, &FranchiseMenu_Trade);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Trade);
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the front end's \"trade_screen\" layout";
    // The layout's grid shows the boxes of the columns with a team and the cursor on cell 0.
    LAYOUT_SCENE_ELEMENT* grid = Layout_FindElement(Menu_GetLayout(menu), Hash_Wide(u"trade_grid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->scene, nullptr);
    auto shown = [grid](const char16_t* material) {
        const MATERIAL* m = Scene_FindEntryById(grid->scene, Hash_Wide(material));
        return m != nullptr && Material_GetLayerMask(m) != 0;
    };
    EXPECT_TRUE(shown(u"selection_window1")) << "the cursor's window on cell 0";
    EXPECT_FALSE(shown(u"selection_window13"));
    EXPECT_FALSE(shown(u"team_red_box_mat1")) << "an empty column shows no box";
    EXPECT_FALSE(shown(u"player_green_box_mat1"));
    EXPECT_TRUE(shown(u"hpl_3d_logo_mat4")) << "an empty cell shows the logo";
    EXPECT_FALSE(shown(u"mat_redbar"));
    const TRADE_SCREEN_STATE* s = TradeScreen_GetState();
    EXPECT_EQ(s->teams[0], user) << "a fresh screen: the active team in column 0";
    EXPECT_EQ(s->teams[1], nullptr);
    EXPECT_EQ(Trade_CountItems(s->proposal), 0);

    Press(menu, MENU_BUTTON_RIGHT);
    EXPECT_EQ(s->cursor, 1);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ThreeTeamTrade_TradeAdd) << "the add list opens";
    EXPECT_EQ(GameMode_GetTeam(s->addTeam), other) << "on the first other team";
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_Trade);
    EXPECT_EQ(s->teams[1], other);
    Press(menu, MENU_BUTTON_PRIMARY);  // cell 0: the user's own first player
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_ThreeTeamTrade_TradeAdd);
    Press(menu, MENU_BUTTON_PRIMARY);
    ASSERT_EQ(Trade_CountItems(s->proposal), 2);
    EXPECT_TRUE(shown(u"player_green_box_mat1")) << "a player for a player: the other team's side is valid";
    EXPECT_FALSE(shown(u"team_red_box_mat1"));
    EXPECT_FALSE(shown(u"hpl_3d_logo_mat1")) << "cell 1 holds the other team's player";
    // The front-end slots follow the grid: the columns' teams, the items' players and receivers.
    EXPECT_EQ(Portrait_GetTeam(0), user);
    EXPECT_EQ(Portrait_GetTeam(1), other);
    EXPECT_EQ(Portrait_GetTeam(2), nullptr);
    EXPECT_EQ(Portrait_GetPlayer(0), given) << "the first item the user's team gives";
    EXPECT_EQ(Portrait_GetPlayer(TRADE_SCREEN_ROWS), got) << "the first item of column 1";
    const auto logoName = [](uint32_t slot) { return std::u16string(Logo_GetSlot(slot)->images[0].name); };
    EXPECT_EQ(logoName(0), u"logo_small" + std::u16string(Record_FormatNumber3(other))) << "cell 0's player goes to the other team";
    EXPECT_EQ(logoName(TRADE_SCREEN_ROWS), u"logo_small" + std::u16string(Record_FormatNumber3(user)));
    EXPECT_EQ(logoName(TRADE_SCREEN_COLUMN_LOGOS + 1), u"logo_small" + std::u16string(Record_FormatNumber3(other)));
    EXPECT_EQ(logoName(TRADE_SCREEN_COLUMN_LOGOS + 2), u"") << "an empty column has no logo";
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(shown(u"team_logo_mat"), Logo_GetSmallTeamLogoTexture(other) != nullptr) << "cell 0's receiver, when the sample has it";
    EXPECT_FALSE(shown(u"team_logo_mat15")) << "column 2 has no team";
    // The columns' labels and figures through the portrait team slots.
    LAYOUT_INSTANCE* page = Menu_GetLayout(menu);
    EXPECT_EQ(LayoutText_BoundField(menu, page, "trade_column1", "COLUMN_LABEL0"), u"Cap room");
    // The cards' money: the whole amount in thousands groups.
    const int32_t room = Finance_GetCapRoom(other, 0, 1.0f);
    ASSERT_GT(room, 0);
    std::string digits = std::to_string(room), grouped;
    for (size_t i = 0; i < digits.size(); ++i) grouped += (i > 0 && (digits.size() - i) % 3 == 0 ? "," : "") + digits.substr(i, 1);
    grouped = "$" + grouped;
    EXPECT_EQ(LayoutText_BoundField(menu, page, "trade_column1", "COLUMN_VALUE0"), std::u16string(grouped.begin(), grouped.end()));
    EXPECT_EQ(LayoutText_BoundField(menu, page, "trade_column1", "COLUMN_LABEL2"), u"Payroll");
    EXPECT_EQ(LayoutText_BoundField(menu, page, "trade_column2", "COLUMN_VALUE0"), u"") << "no team, no figure";
    // The pointer's fields are marked, and the grid's animation is held at half a second.
    for (const char16_t* name : {u"CELL00_INFO0", u"CELL11_TEXT5"}) {
        SCENE_NODE* node = Layout_FindNodeByTextName(grid->scene, Hash_Wide(name));
        ASSERT_NE(node, nullptr);
        const uint32_t* type = static_cast<const uint32_t*>(Props_Find(node->properties, SCENE_PROP_TYPE));
        ASSERT_NE(type, nullptr);
        EXPECT_NE(*type & LAYOUT_NODE_PICKABLE, 0u) << "marked for the pointer";
    }
    EXPECT_FLOAT_EQ(Layout_GetElementTime(page, TRADE_SCREEN_GRID_ELEMENT), 0.5f);

    const int32_t logged = TransactionLog_GetCount();
    PopupScript_Start({2, 1, 1, 1, 1});  // yes to the proposal, then past every notice
    Press(menu, MENU_BUTTON_SELECT);
    PopupScript_Stop();
    EXPECT_EQ(given->team, other) << "the model accepted: the players changed teams";
    EXPECT_EQ(got->team, user);
    EXPECT_EQ(TransactionLog_GetCount(), logged + 1) << "the trade is in the transaction log";
    EXPECT_EQ(TransactionLog_GetEntry(logged)->type, TRANSACTION_TRADE);
    EXPECT_EQ(s->teams[0], user);
    EXPECT_EQ(s->teams[1], nullptr) << "columns 1 and 2 are empty again";
    EXPECT_EQ(s->teams[2], nullptr);

    // The transactions screen's trade sheet lists the trade, a block for each team.
    Menu_Push(menu, &FranchiseMenu_Transactions);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &FranchiseMenu_Transactions);
    ASSERT_EQ(Transactions_CountEntries(TRANSACTIONS_FILTER_TRADES), 1);
    TRANSACTION_TRADE_BLOCK blocks[TRANSACTIONS_TRADE_BLOCKS];
    ASSERT_EQ(Transactions_GetTradeBlocks(Transactions_GetEntry(TRANSACTIONS_FILTER_TRADES, 0), blocks), 2);
    EXPECT_EQ(blocks[0].assets[0].value, static_cast<int32_t>(reinterpret_cast<uintptr_t>(blocks[0].team == user ? given : got)));

    // The league-news sheet of the power rankings dates its ranking on the page.
    Menu_Push(menu, &FranchiseMenu_PowerRankings);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &FranchiseMenu_PowerRankings);
    EXPECT_NE(Menu_GetPageText(menu, POWER_RANKINGS_DATE_TEXT)->word, 0u) << "page text 19 holds the ranking's date";
}

}  // namespace
