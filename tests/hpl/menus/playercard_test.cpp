/*
 * Opens the player card over a plain calling screen and checks which pages it offers, how they
 * turn and what their rows show. The game mode and bit 0 of the player's word196 are set before
 * the card is opened, since they decide the cycle of pages that later events step through. Events
 * go to the menu controller, and the outcome is read from its top screen and from the card's
 * shared state. The scroll, career and contract checks ask the card's own functions about the
 * player it was opened for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/roster/seasonstats.h"
#include "hpl/code/menus/playercard.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

class PlayerCardTest : public TradeMenuTest {
protected:
    int32_t SeasonStatRecords() const override { return 200; }
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        caller_.name = u"CardCaller";
        caller_.movieSet = 1;
        // The caller lies under the card, so a closed card shows as &caller_ on top, and a card
        // that refused to open leaves it there.
        Menu_Push(Controller(), &caller_);
    }
    std::vector<const MENU_DEFINITION*> Cycle() const
    {
        std::vector<const MENU_DEFINITION*> out;
        const PLAYER_CARD_STATE* s = PlayerCard_GetState();
        for (int32_t i = 0; i < s->cycle.count; ++i) out.push_back(s->cycle.entries[i].screen);
        return out;
    }
    static void Send(MENU_CONTROLLER* c, int32_t event) { Menu_SendEvent(c, 0, event); }

    MENU_DEFINITION caller_{};
};

TEST_F(PlayerCardTest, APlayerWithoutStatisticsHistoryOpensOnAttributes)
{
    GameMode_SetType(LEAGUE_MODE_NONE);
    PLAYER_RECORD* p = Player(1, 2);
    // Bit 0 of word196 marks the player without history: clear, he gets six pages starting with
    // career statistics; set, the career and award pages drop out and attributes come first of
    // three.
    const struct {
        uint32_t flag;
        const MENU_DEFINITION* first;
        std::vector<const MENU_DEFINITION*> cycle;
    } cases[] = {
        {0u, &PlayerCardMenu_CareerStats,
         {&PlayerCardMenu_CareerStats, &PlayerCardMenu_Attributes, &PlayerCardMenu_SkillGraphs, &PlayerCardMenu_Tendencies,
          &PlayerCardMenu_AwardHistory, &PlayerCardMenu_CareerHighs}},
        {1u, &PlayerCardMenu_Attributes, {&PlayerCardMenu_Attributes, &PlayerCardMenu_SkillGraphs, &PlayerCardMenu_Tendencies}},
    };
    for (const auto& c : cases) {
        p->word196 = (p->word196 & ~1u) | c.flag;
        PlayerCard_OpenForPlayer(Controller(), p);
        EXPECT_EQ(Menu_GetTop(Controller()), c.first) << "flag " << c.flag;
        EXPECT_EQ(Cycle(), c.cycle) << "flag " << c.flag;
        Send(Controller(), MENU_EVENT_BACK);
        EXPECT_EQ(Menu_GetTop(Controller()), &caller_) << "back closes the card";
    }
}

TEST_F(PlayerCardTest, SeasonModesShowSeasonHighsAndRecentGamesInsteadOfCareerHighs)
{
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    // This setting outlives the card, so it is set back to 0 at the end for the tests that follow.
    PlayerCard_SetFranchisePagesHidden(1);
    PlayerCard_OpenForPlayer(Controller(), Player(0, 0));
    EXPECT_TRUE(PlayerCard_HasPage(CARD_CAREER_SEASON_HIGHS));
    EXPECT_TRUE(PlayerCard_HasPage(CARD_RECENT_GAMES));
    EXPECT_FALSE(PlayerCard_HasPage(CARD_CAREER_HIGHS));
    EXPECT_FALSE(PlayerCard_HasPage(CARD_ROLE)) << "hidden franchise pages";
    EXPECT_TRUE(PlayerCard_HasPage(CARD_AMBITION));
    PlayerCard_SetFranchisePagesHidden(0);
}

TEST_F(PlayerCardTest, PagesWrapBothWays)
{
    GameMode_SetType(LEAGUE_MODE_NONE);
    PLAYER_RECORD* p = Player(1, 3);
    // With the bit clear the cycle has six pages, and the events below go from index 0 to 5, back
    // to 0 and on to 1.
    p->word196 &= ~1u;
    PlayerCard_OpenForPlayer(Controller(), p);
    const std::vector<const MENU_DEFINITION*> cycle = Cycle();
    ASSERT_GE(cycle.size(), 2u);
    Send(Controller(), MENU_EVENT_DECREASE);
    EXPECT_EQ(Menu_GetTop(Controller()), cycle.back()) << "back from the first page to the last";
    Send(Controller(), MENU_EVENT_INCREASE);
    EXPECT_EQ(Menu_GetTop(Controller()), cycle.front()) << "on from the last page to the first";
    Send(Controller(), MENU_EVENT_INCREASE);
    EXPECT_EQ(Menu_GetTop(Controller()), cycle[1]);
    Send(Controller(), MENU_EVENT_BUTTON_8000);
    EXPECT_EQ(Menu_GetTop(Controller()), &caller_) << "the card button closes the card from any page";
}

TEST_F(PlayerCardTest, NoPlayerOrAPositionAboveFourOpensNothing)
{
    PlayerCard_OpenForPlayer(Controller(), nullptr);
    EXPECT_EQ(Menu_GetTop(Controller()), &caller_);
    PLAYER_RECORD* p = Player(0, 0);
    // 5 is the first position past the allowed 0 to 4; the old value is kept so that the record
    // can be restored.
    const uint8_t kept = p->position;
    p->position = 5;
    PlayerCard_OpenForPlayer(Controller(), p);
    EXPECT_EQ(Menu_GetTop(Controller()), &caller_);
    p->position = kept;
    PlayerCard_OpenSelected(Controller());
    EXPECT_EQ(Menu_GetTop(Controller()), &caller_) << "an empty list has no player under the cursor";
}

TEST_F(PlayerCardTest, ScrollingStaysWithinZeroAndCountLessFour)
{
    GameMode_SetType(LEAGUE_MODE_NONE);
    GameSettings_GetRecord()->ratingGrades = 0;
    PLAYER_RECORD* p = Player(0, 1);
    p->word196 |= 1u;
    PlayerCard_OpenForPlayer(Controller(), p);
    ASSERT_EQ(Menu_GetTop(Controller()), &PlayerCardMenu_Attributes);
    Send(Controller(), MENU_EVENT_UP);
    EXPECT_EQ(PlayerCard_GetScroll(), 0);
    // Forty steps overrun the list, and the offset stops where four rows are left.
    for (int32_t i = 0; i < 40; ++i) Send(Controller(), MENU_EVENT_DOWN);
    EXPECT_EQ(PlayerCard_GetScroll(), PLAYER_CARD_ATTRIBUTES - 4);
    EXPECT_FLOAT_EQ(PlayerCard_ScrollBarPosition(), 1.0f);
    // The wheel runs against PlayerCard_Scroll: 1 lowers the offset here, while Scroll(1) below
    // raises it.
    PlayerCard_Wheel(1);
    EXPECT_EQ(PlayerCard_GetScroll(), PLAYER_CARD_ATTRIBUTES - 5) << "a positive wheel scrolls up";
    PlayerCard_Wheel(-1);
    EXPECT_EQ(PlayerCard_GetScroll(), PLAYER_CARD_ATTRIBUTES - 4) << "wheel down scrolls down";
    Send(Controller(), MENU_EVENT_INCREASE);  // skill graphs
    Send(Controller(), MENU_EVENT_INCREASE);  // tendencies
    ASSERT_EQ(Menu_GetTop(Controller()), &PlayerCardMenu_Tendencies);
    for (int32_t i = 0; i < 40; ++i) PlayerCard_Scroll(1);
    EXPECT_EQ(PlayerCard_GetScroll(), PLAYER_CARD_TENDENCIES - 4);
    EXPECT_FLOAT_EQ(PlayerCard_BarValue(CARD_ATTRIBUTES, 40), 0.0f);
    EXPECT_FLOAT_EQ(PlayerCard_BarValue(CARD_ATTRIBUTES, 99), 1.0f);
    EXPECT_NEAR(PlayerCard_BarValue(CARD_TENDENCIES, 99), 1.0f, 1e-5f);
}

TEST_F(PlayerCardTest, ATradedPlayersSeasonRowNamesBothTeams)
{
    GameMode_SetType(LEAGUE_MODE_NONE);
    PLAYER_RECORD* p = Player(0, 2);
    p->word196 &= ~1u;
    SeasonStats_SetSplit(SEASON_SPLIT_REGULAR);
    SeasonStats_OnRosterLoaded();
    for (int32_t field = 0; field < 18; ++field) ASSERT_TRUE(SeasonStats_SetField(p, Team(0), field, 3));
    // One field for a second team is enough to make the season name two teams; the eighteen before
    // all belong to Team(0).
    ASSERT_TRUE(SeasonStats_SetField(p, Team(2), 0, 5));
    PlayerCard_OpenForPlayer(Controller(), p);
    ASSERT_EQ(Menu_GetTop(Controller()), &PlayerCardMenu_CareerStats);
    ASSERT_EQ(PlayerCard_GetState()->careerRowCount, 2) << "this season, then the career";
    EXPECT_EQ(PlayerCard_GetCareerSplit(0), 15);
    EXPECT_EQ(PlayerCard_GetCareerSplit(1), 14);
    TEAM_RECORD* teams[2];
    ASSERT_EQ(PlayerCard_SeasonTeams(0, teams), 2);
    EXPECT_EQ(teams[0], Team(0));
    EXPECT_EQ(teams[1], Team(2));
    // A reference that is no team of the roster (a damaged download) reads as none.
    SEASON_STAT_RECORD* r = Roster_GetSeasonStat(p->seasonSlots[0]);
    void* kept = r->refs[1];
    // 0x40 is no usable address, so the card may only compare the reference with the roster's
    // teams and must not read through it. The count drops from 2 to 1.
    r->refs[1] = reinterpret_cast<void*>(0x40);
    EXPECT_EQ(PlayerCard_SeasonTeams(0, teams), 1);
    r->refs[0] = nullptr;
    r->refs[1] = nullptr;
    EXPECT_EQ(PlayerCard_SeasonTeams(0, teams), 0);
    EXPECT_EQ(PlayerCard_SeasonTeamText(0).word, 0x0E2DCE3Fu | 1u);
    r->refs[1] = kept;
}

TEST_F(PlayerCardTest, ARookieWithoutSeasonsHasNoCareerRow)
{
    GameMode_SetType(LEAGUE_MODE_NONE);
    PLAYER_RECORD* p = Player(3, 3);
    // With bit 0 clear the career page is offered, yet this test writes no statistics for him, so
    // it has no rows and asking for row 0 gives PLAYER_CARD_NO_SPLIT.
    p->word196 &= ~1u;
    PlayerCard_OpenForPlayer(Controller(), p);
    EXPECT_EQ(PlayerCard_GetState()->careerRowCount, 0);
    EXPECT_EQ(PlayerCard_GetCareerSplit(0), PLAYER_CARD_NO_SPLIT);
}

TEST_F(PlayerCardTest, ContractOptionYearsAreColouredGreenOrRed)
{
    PLAYER_RECORD* p = Player(0, 4);
    SetContract(p, 2, 1000000);
    PlayerCard_OpenForPlayer(Controller(), p);
    // Two contract years are followed by option years: options 1 and 2 add one and option 3 adds
    // two, so 2 + 2 = 4 rows show.
    const struct {
        uint32_t option, colour;
        int32_t visibleRows;
    } cases[] = {{0, 0u, 2}, {1, 0xFFC04040u, 3}, {2, 0xFF208020u, 3}, {3, 0xFFC04040u, 4}};
    for (const auto& c : cases) {
        // The option sits in bits 12 and 13: 3u << 12 is 0x3000, and option 2 is stored as 0x2000.
        // The open card must follow the change without being opened again.
        p->word136 = (p->word136 & ~(3u << 12)) | (c.option << 12);
        EXPECT_EQ(PlayerCard_ContractYearColour(0), 0u) << "a year under contract keeps the default";
        // Index 2 is the third year, the first one after the contract; with option 0 it is not
        // shown and keeps 0.
        EXPECT_EQ(PlayerCard_ContractYearColour(2), c.colour) << "option " << c.option;
        EXPECT_EQ(PlayerCard_ContractYearVisible(c.visibleRows - 1), 1) << "option " << c.option;
        EXPECT_EQ(PlayerCard_ContractYearVisible(c.visibleRows), 0) << "option " << c.option;
    }
}

}  // namespace
