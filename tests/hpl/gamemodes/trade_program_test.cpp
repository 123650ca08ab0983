// A computer team's offer on the sample game folder's league, through the franchise as the
// program runs it: the headless franchise's days (with the market's weekly and offer events),
// then offers to the user answered through the real popups.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/seasonschedule.h"
#include "core/random.h"
#include "hpl/code/gamemodes/trademarket.h"
#include "hpl/code/gamemodes/transactions.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tests/support/headless_franchise.h"

namespace {

class TradeProgramTest : public TradeMenuTest {
protected:
    void SetUp() override
    {
        TradeMenuTest::SetUp();
        Franchise_Quit(nullptr);
        LoadSampleLeague();
        // The sample league's players under contract for a few seasons, veterans all.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t k = 0; k < Roster_GetTeam(t)->playerCount; ++k) {
                PLAYER_RECORD* p = Roster_GetTeam(t)->players[k];
                p->word336 = (p->word336 & ~(0xFFu << 10)) | (4u << 10) | ((1u + k % 4u) << 15);
                p->injuryType = 0;
            }
        Rand_GlobalSeed(23);
        run_.Start(0, 2, Date_Make(2009, 10, 3, 0, 0));
        Franchise_SetNewFranchiseFlag(0);
        SetOption(OPTION_COMPUTER_TRADES, 1);
    }
    void TearDown() override
    {
        Schedule_ResetModule();
        TradeMenuTest::TearDown();
    }
    HEADLESS_FRANCHISE run_;
};

TEST_F(TradeProgramTest, AComputerOfferIsAcceptedOrRefusedThroughTheFranchise)
{
    for (int32_t d = 0; d < 8; ++d) run_.RunDay();  // a week of the market runs through the calendar
    EXPECT_GT(Calendar_CountEvents(CALENDAR_EVENT_TRADE_MARKET), 0) << "the weekly update comes again";
    EXPECT_GT(Calendar_CountEvents(CALENDAR_EVENT_TRADE_OFFER), 0) << "and so do the offers";

    TEAM_RECORD* user = GameMode_GetTeam(0);
    TEAM_RECORD* computer = GameMode_GetTeam(1);
    struct CASE {
        int32_t answer, executed;
    };
    for (const CASE c : {CASE{3, 0}, CASE{2, 1}}) {  // no, then yes
        TRADE_RECORD* offer = nullptr;
        PLAYER_RECORD* asked = nullptr;
        for (int32_t k = 0; k < user->playerCount && offer == nullptr; ++k) {
            asked = user->players[k];
            offer = TradeMarket_MakeOfferForPlayer(asked, user, computer);
        }
        ASSERT_NE(offer, nullptr) << "the computer team finds an offer for one of the user's players";
        EXPECT_EQ(offer->state, TRADE_STATE_USER_OFFER);
        EXPECT_EQ(offer->computerOffer, 1);
        const int32_t logged = TransactionLog_GetCount();
        PopupScript_Start({c.answer});
        EXPECT_EQ(Trade_Execute(offer, 1, Controller()), c.executed) << "answer " << c.answer;
        EXPECT_TRUE(Saw(TRADE_TEXT_CONFIRM_OFFER)) << "the user is asked about the offer of the computer team";
        EXPECT_EQ(asked->team, c.executed ? computer : user);
        EXPECT_EQ(TransactionLog_GetCount(), logged + c.executed);
        PopupScript_Stop();
        Trade_Reset(offer);
    }
}

}  // namespace
