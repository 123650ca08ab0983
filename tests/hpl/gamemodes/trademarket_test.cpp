/*
 * Checks how trade requests gather rumours and pending deals, and how the market lists players,
 * makes offers and closes at the deadline. The fixture gives the teams comparable point guards to
 * exchange, so that a computer team can find a fair deal for the wanted one. A request counts down
 * through its rumours until a deal is kept as its pending trade, which points into the shared
 * trade records. The last test takes that link through the save image and back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/trademarket.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

// Requests and the market in an offseason phase (the fixture's teams of nine are below the
// season's roster minimum) with trading open and no users but where a test names one. Each team gets a third point guard (its centre moves over), so every team has one to
// spare, and team 1's first point guard has a twin of the same worth on every other team.
class TradeMarketTest : public TradeTest {
protected:
    // Restarts the franchise without users on top of the trade fixture, then sets date, trading,
    // options and phase on the new franchise. The fixed seed makes the market's random draws
    // repeat from run to run.
    void SetUp() override
    {
        TradeTest::SetUp();
        Franchise_Start();  // no user teams
        GameMode_SetCurrentDate(Date_Make(2009, 5, 15, 12, 0));
        Franchise_SetNewFranchiseFlag(0);
        Franchise_SetTradingOpen(1);
        SetOption(OPTION_COMPUTER_TRADES, 1);
        GameMode_SetPhase(3);
        Rand_GlobalSeed(11);
        for (int32_t t = 0; t < TEAMS; ++t) {
            Player(t, 4)->position = 0;
            for (int32_t k = 0; k < PLAYERS; ++k) Player(t, k)->word336 |= 5u << 10;  // veterans
            // Team 1 owns the wanted player and gets no twin, but the skip stands below the
            // position and veteran changes because those apply to it too. The other teams copy his
            // ratings and the two words that hold his birth date; with the contracts already
            // equal, the twins come out at the same worth.
            if (t == 1) continue;
            PLAYER_RECORD* twin = Player(t, 4);
            std::memcpy(twin->ratings, Wanted()->ratings, sizeof twin->ratings);
            twin->word52 = Wanted()->word52;
            twin->word56 = Wanted()->word56;
        }
    }
    static PLAYER_RECORD* Wanted() { return Player(1, 0); }
};

TEST_F(TradeMarketTest, AUserTeamsRequestOnlyCollectsRumours)
{
    GameMode_SetUserTeam(Team(1), 1);
    Franchise_AssignUserSlot(Team(1));
    ASSERT_EQ(TradeRequest_Request(Wanted(), Team(1), TRADE_REQUEST_MORALE_20), 1);
    const TRADE_REQUEST* r = TradeRequest_FindForPlayer(Wanted());
    ASSERT_NE(r, nullptr);
    // The countdown stays at -1 and no trade is attached, however many rumours have come in, so
    // the user's player is not dealt away by his request.
    EXPECT_EQ(r->countdown, -1);
    EXPECT_GE(r->rumourCount, 3) << "4 or 5 rumours asked for, one per other team at most";
    EXPECT_EQ(r->pendingTrade, nullptr);
}

// Each rumour that is a deal lowers the countdown by one while it is above 0: slot 0 takes it from
// 2 to 1 and slot 1 from 1 to 0. At 0 the next deal is kept as the pending trade and gets a
// decision date.
TEST_F(TradeMarketTest, ACountdownOfTwoLetsTwoDealsPassAndKeepsTheThird)
{
    TRADE_REQUEST* r = TradeRequest_FindOrCreate(Wanted(), Team(1), TRADE_REQUEST_BLOCK);
    ASSERT_NE(r, nullptr);
    r->countdown = 2;
    for (int32_t slot = 0; slot < 2; ++slot) {
        TradeRequest_AddRumour(slot, r);
        EXPECT_EQ(r->rumours[slot].argCount, 3) << "rumour " << slot << " is a deal";
        EXPECT_EQ(r->pendingTrade, nullptr) << "rumour " << slot << " lets the deal pass";
    }
    EXPECT_EQ(r->countdown, 0);
    TradeRequest_AddRumour(2, r);
    EXPECT_EQ(r->rumourCount, 3);
    ASSERT_NE(r->pendingTrade, nullptr) << "the third offer waits for its day";
    EXPECT_EQ(r->pendingTrade->state, TRADE_STATE_USER_OFFER);
    // Both times are stripped so that whole calendar days are counted and the hour of the decision
    // does not matter.
    const int32_t days = Date_DaysBetween(Date_StripTime(GameMode_GetCurrentDate()), Date_StripTime(r->decisionDate));
    EXPECT_GE(days, 3);
    EXPECT_LE(days, 10);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = i + 1; j < 3; ++j) EXPECT_NE(r->rumours[i].team, r->rumours[j].team) << "a team is named once";
}

TEST_F(TradeMarketTest, AtTheDeadlineAWaitingOfferIsCarriedOutOnlyWithComputerTradesOn)
{
    SetOption(FranchiseTest::OPTION_TRADE_DEADLINE, 1);
    PLAYER_RECORD* moving = Wanted();
    struct CASE {
        int32_t on;
        int32_t acquiring;
    };
    // The case with computer trades off must go first: it leaves the player on team 1, where the
    // second offer looks for him. The event closes trading, so each pass opens it again.
    for (const CASE c : {CASE{0, 3}, CASE{1, 2}}) {
        SetOption(OPTION_COMPUTER_TRADES, c.on);
        Franchise_SetTradingOpen(1);
        TRADE_RECORD* offer = TradeMarket_MakeOfferForPlayer(moving, Team(1), Team(c.acquiring));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(FranchiseEvent_TradeDeadline(GameMode_GetCurrentDate(), 0, nullptr), 1);
        EXPECT_EQ(moving->team, c.on ? Team(c.acquiring) : Team(1)) << "computer trades " << c.on;
        EXPECT_EQ(offer->state, TRADE_STATE_FREE);
        EXPECT_EQ(Franchise_IsTradingOpen(), 0) << "trading closes";
    }
}

TEST_F(TradeMarketTest, TheDeadlineFallsSixteenWeeksAfterTheFirstThursdayAtThreeWithItsNotices)
{
    Calendar_Clear();
    // Months count from 0 in Date_Make, so 10 is November. Sixteen weeks later is Thursday, 25
    // February 2010, with the two notices on 11 and 23 February.
    const PACKED_DATE thursday = Date_Make(2009, 10, 5, 19, 0);  // 5 November 2009
    ASSERT_EQ(Date_GetWeekday(thursday), 4);
    FranchiseCalendar_AddRunningEvents(thursday);
    const PACKED_DATE deadline = Franchise_GetTradeDeadlineDate();
    EXPECT_EQ(Date_GetWeekday(deadline), 4);
    EXPECT_EQ(Date_GetHour(deadline), 15);
    EXPECT_EQ(Date_DaysBetween(Date_StripTime(thursday), Date_StripTime(deadline)), 16 * 7);
    EXPECT_EQ(Calendar_FindEventDate(CALENDAR_EVENT_TRADE_DEADLINE, 0), deadline);
    EXPECT_EQ(Date_DaysBetween(Date_StripTime(Calendar_FindEventDate(CALENDAR_EVENT_DEADLINE_WARNING, 0)), Date_StripTime(deadline)), 14);
    EXPECT_EQ(Date_DaysBetween(Date_StripTime(Calendar_FindEventDate(CALENDAR_EVENT_DEADLINE_NEAR, 0)), Date_StripTime(deadline)), 2);
    EXPECT_EQ(Date_GetWeekday(Calendar_FindEventDate(CALENDAR_EVENT_WEEKLY, 0)), 6) << "the weekly update ends the week";
}

TEST_F(TradeMarketTest, NoOfferReachesTheUserOnOrAfterTheDeadlineDayOrFromAnEmptyRoster)
{
    GameMode_SetUserTeam(Team(0), 1);
    Franchise_AssignUserSlot(Team(0));
    SetOption(FranchiseTest::OPTION_TRADE_DEADLINE, 1);
    // The deadline is at 15:00 and the clock stands at 12:00, so the hour has not come yet and it
    // is the day that stops the offers.
    Franchise_SetTradeDeadlineDate(Date_Make(2009, 5, 15, 15, 0));  // today
    // Offers depend on random draws, so one refusal would prove little; fifty in a row make a
    // chance result unlikely.
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(TradeMarket_OfferToUser(Team(0), nullptr), 0);
    EXPECT_EQ(Trade_CountItems(Trade_GetRecord(0)), 0);
    // With the deadline switched off, the empty roster is the one reason left for a refusal.
    SetOption(FranchiseTest::OPTION_TRADE_DEADLINE, 0);
    Team(0)->playerCount = 0;
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(TradeMarket_OfferToUser(Team(0), nullptr), 0) << "no player to draw";
    Team(0)->playerCount = PLAYERS;
}

TEST_F(TradeMarketTest, AWeekOfTheMarketListsPlayersThatTheirTeamsCanSpareAndRequestsFollow)
{
    TradeMarket_WeeklyUpdate(nullptr, 1.0f);
    int32_t listings = 0;
    for (int32_t k = TRADE_MARKET_FIRST; k <= TRADE_MARKET_LAST; ++k) {
        const TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state != TRADE_STATE_LISTING) continue;
        ++listings;
        ASSERT_EQ(Trade_CountItems(r), 1);
        EXPECT_EQ(r->items[0].player->position, 0) << "only point guards are to spare";
        EXPECT_NE(TradeRequest_FindForPlayer(r->items[0].player), nullptr) << "a listed player gets a request";
    }
    // Without this check the loop would also pass if the market had listed nobody.
    EXPECT_GT(listings, 0);
}

TEST_F(TradeMarketTest, AFullRequestListMakesRoomForANewRequest)
{
    for (int32_t i = 0; i < TRADE_REQUEST_CAPACITY; ++i) {
        TRADE_REQUEST* r = TradeRequest_FindOrCreate(Player(i % TEAMS, i % PLAYERS), nullptr, TRADE_REQUEST_MORALE_40);
        ASSERT_NE(r, nullptr);
        r->player = Player(i % TEAMS, i % PLAYERS);
        // There are fewer players than requests, so players repeat and the made-up team addresses
        // keep the entries apart. They point at no real team and must not be followed.
        r->team = reinterpret_cast<TEAM_RECORD*>(static_cast<uintptr_t>(0x1000 + i));  // 64 distinct requests
    }
    ASSERT_EQ(TradeRequest_GetCount(), TRADE_REQUEST_CAPACITY);
    EXPECT_EQ(TradeRequest_Request(Player(2, 8), Team(2), TRADE_REQUEST_MORALE_20), 1);
    EXPECT_EQ(TradeRequest_GetCount(), TRADE_REQUEST_CAPACITY);
    EXPECT_NE(TradeRequest_FindForPlayer(Player(2, 8)), nullptr);
    // Clears the made-up team pointers out of the list before the teardown runs.
    TradeRequest_ClearAll();
}

TEST_F(TradeMarketTest, RequestsComeBackFromTheSavedImageWithTheirPendingDeal)
{
    TRADE_REQUEST* r = TradeRequest_FindOrCreate(Wanted(), Team(1), TRADE_REQUEST_BLOCK);
    r->countdown = 0;
    TradeRequest_AddRumour(0, r);
    TradeRequest_AddRumour(1, r);
    ASSERT_NE(r->pendingTrade, nullptr);
    // Unpacking overwrites the live list, so the request is copied first. The byte comparison
    // below includes its pointers, which means that the pending trade must lead back to the same
    // record.
    const TRADE_REQUEST before = *r;
    std::vector<uint8_t> image(FRANCHISE_SAVE_BLOCK_SIZE);
    Franchise_PackSaveImage(image.data());
    EXPECT_EQ(image[FRANCHISE_IMAGE_TRADE_REQUESTS], 1);
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_BLOCK_SIZE), 1);
    ASSERT_EQ(TradeRequest_GetCount(), 1);
    EXPECT_EQ(std::memcmp(TradeRequest_Get(0), &before, sizeof before), 0);
    std::vector<uint8_t> again(FRANCHISE_SAVE_BLOCK_SIZE);
    Franchise_PackSaveImage(again.data());
    // Packing the loaded state again must give the same image byte for byte, so nothing in the
    // block is lost or changed on the way.
    EXPECT_EQ(image, again);

    image[FRANCHISE_IMAGE_TRADE_REQUESTS + 4 + 8] = 0x55;  // a pending trade that is no record's place
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_BLOCK_SIZE), 1);
    EXPECT_EQ(TradeRequest_Get(0)->pendingTrade, nullptr);
}

}  // namespace
