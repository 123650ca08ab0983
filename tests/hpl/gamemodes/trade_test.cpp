/*
 * Checks the trade code from single values up to a finished deal: what players and picks are
 * worth, whether a trade fits the salary and roster rules, how a record keeps and packs its items,
 * and how a computer team answers or completes an offer. Tests mostly take a reset record, add
 * items from a sender to a receiver and then ask the value, rule or execute functions about it.
 * Those that raise questions run on TradeMenuTest, where the popup script is started before the
 * call that asks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/gamemodes/transactions.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

// The pairs 0.50 and 0.66, and 1.05 and 1.2, show that the value stays flat below the first row
// and above the last. One straight line from 0.66 to 0.83 would give about 2,691,000 at 0.70, so
// the expected 1,688,422.8 also pins the shape between those two points.
TEST(TradeValue, TheRatingTableInterpolatesBetweenItsRows)
{
    struct CASE {
        float f;
        double dollars;
    };
    for (const CASE c : {CASE{0.50f, 442114.0}, CASE{0.66f, 442114.0}, CASE{0.70f, 1688422.8}, CASE{0.83f, 10000000.0},
                         CASE{1.05f, 50000000.0}, CASE{1.2f, 50000000.0}})
        EXPECT_NEAR(Trade_GetBaseValue(c.f), c.dollars, 2.0) << "f " << c.f;
}

// One year of growth takes 58,680,000 x 1.016 to 59,618,880 exactly. With zero years the amount
// does not grow but is still rounded, so 442,114 becomes 442,110.
TEST(TradeFinance, AmountsGrowByOnePointSixPerCentRoundedToTens)
{
    EXPECT_EQ(Finance_Grow(58680000, 1), 59618880);
    EXPECT_EQ(Finance_Grow(442114, 0), 442110);
}

// Compares values with and without a contract, so the difference is the contract's part alone. An
// overpayment of 1,000,000 adds 250,000 in the last year, takes off 100,000 with two years left,
// and takes off 50,000 in a last year with a player option.
TEST_F(TradeTest, AnOverpaidExpiringContractCountsForThePlayerAndALongerOneAgainstHim)
{
    PLAYER_RECORD* p = Player(1, 3);
    SetAllRatings(p, 55);  // no star factor
    SetContract(p, 0, 0);
    const int32_t bare = Trade_GetPlayerValue(p);
    // The asking salary is read once, while he has no contract, and both deals are built on that
    // same figure so that the overpayment stays exactly 1,000,000.
    const int32_t asking = Franchise_AskingSalary(p);
    const int32_t over = 1000000;
    SetContract(p, 1, asking + over);
    EXPECT_EQ(Trade_GetPlayerValue(p) - bare, over / 4) << "the last year: a quarter of the overpayment";
    SetContract(p, 2, asking + over);
    EXPECT_EQ(Trade_GetPlayerValue(p) - bare, -over / 10) << "two years: minus a tenth";
    p->word136 |= 2u << 12;  // a player option keeps the expiring deal a cost
    SetContract(p, 1, asking + over);
    EXPECT_EQ(Trade_GetPlayerValue(p) - bare, -over / 20);
}

TEST_F(TradeTest, AgeLowersTheRatingFromThirtyTwoToThirtySevenOnly)
{
    PLAYER_RECORD* p = Player(1, 3);
    // Without a contract there is no overpayment term, so a difference between two ages comes from
    // the rating reduction and not from the deal.
    SetContract(p, 0, 0);
    std::vector<int32_t> values;
    for (int32_t age : {31, 37, 40}) {
        SetAge(p, age);
        values.push_back(Trade_GetPlayerValue(p));
    }
    SetAge(p, 30);
    EXPECT_EQ(values[0], Trade_GetPlayerValue(p)) << "no reduction before 32";
    EXPECT_EQ(values[1], values[2]) << "37 and 40 get the same reduction";
    EXPECT_LT(values[1], values[0]);
}

TEST_F(TradeTest, APickIsWorthItsProjectedSlotAndLessNextSeason)
{
    // Wins rise by ten with the team's index, which gives Team(3) the best record and so the last
    // slot. Its first round pick is worth 2,700,000 now and 80 per cent of that, 2,160,000, for
    // next season.
    for (int32_t t = 0; t < TEAMS; ++t) Team(t)->seasonBytes[16] = static_cast<uint8_t>(10 + 10 * t);  // last season's wins
    struct CASE {
        int32_t team, round, nextYear, value;
    };
    for (const CASE c : {CASE{3, 1, 0, 2700000}, CASE{3, 1, 1, 2160000}, CASE{3, 2, 0, 500000}})
        EXPECT_EQ(Trade_GetPickValue(Pick_Make(c.team, c.round, c.nextYear)), c.value)
            << "team " << c.team << " round " << c.round << " next " << c.nextYear;
    EXPECT_EQ(Trade_GetProjectedSlot(Team(3)), 30) << "the most wins pick last";
    // From here the first argument of Pick_Make is read as a slot and no longer as a team, so
    // Team(0)'s wins play no part in the two values below.
    GameMode_SetPhase(6);
    EXPECT_EQ(Trade_GetPickValue(Pick_Make(0, 1, 0)), 22500000) << "in the draft the code holds the slot itself";
    EXPECT_EQ(Trade_GetPickValue(Pick_Make(0, 2, 0)), 1500000);
}

// The first two cases sit on either side of the limit: 7,999,920 x 1.25 is 9,999,900, and
// 10,000,000 still passes while one dollar more fails, so the limit lies 100 above the quarter.
// The third case takes in less than it sends and passes.
TEST_F(TradeTest, ATeamOverTheCapTakesAtMostAQuarterMoreSalaryThanItSends)
{
    struct CASE {
        int32_t received, sent, allowed;
    };
    for (const CASE c : {CASE{10000000, 7999920, 1}, CASE{10000001, 7999920, 0}, CASE{5000000, 6000000, 1}}) {
        TRADE_RECORD* r = Working();
        PLAYER_RECORD* in = Player(1, 0);
        PLAYER_RECORD* out = Player(0, 0);
        SetContract(in, 3, c.received);
        SetContract(out, 3, c.sent);
        // Written after both SetContract calls, because each of them recomputes the team's sum and
        // would overwrite this figure.
        Team(0)->contractSum = 70000000;  // over the cap, under the tax line
        Trade_AddPlayerItem(r, Team(1), Team(0), in);
        Trade_AddPlayerItem(r, Team(0), Team(1), out);
        EXPECT_EQ(Trade_CheckSalaryRule(r, Team(0), nullptr), c.allowed) << c.received << " for " << c.sent;
    }
}

// The quarter rule alone would let this through, since 4,500,000 x 1.25 is 5,625,000 and 5,000,000
// comes in. The payroll would go from 89,800,000 to 90,300,000, so the refusal comes from the tax
// line, and the out value tells the caller which rule it was.
TEST_F(TradeTest, TakingOnSalaryPastTheTaxLineIsRefusedAndSaysSo)
{
    TRADE_RECORD* r = Working();
    SetContract(Player(1, 0), 3, 5000000);
    SetContract(Player(0, 0), 3, 4500000);
    Team(0)->contractSum = 89800000;
    Trade_AddPlayerItem(r, Team(1), Team(0), Player(1, 0));
    Trade_AddPlayerItem(r, Team(0), Team(1), Player(0, 0));
    int32_t tax = 0;
    EXPECT_EQ(Trade_CheckSalaryRule(r, Team(0), &tax), 0);
    EXPECT_EQ(tax, 1);
}

TEST_F(TradeTest, RosterSizeInjuriesAndContractsDecideValidity)
{
    // Team 0 at 15: two in for one out makes 16.
    for (int32_t k = 0; k < 6; ++k) Move(Player(3, 0), Team(0));
    // Player(3, 0) is a different man on each pass, as each removal moves the next one up to index
    // 0. The assert makes sure that the team really stands at 9 + 6 = 15 before the limit is
    // tried.
    ASSERT_EQ(Franchise_GetTeamPlayerCount(Team(0)), 15);
    TRADE_RECORD* r = Working();
    Trade_AddPlayerItem(r, Team(1), Team(0), Player(1, 0));
    Trade_AddPlayerItem(r, Team(1), Team(0), Player(1, 1));
    Trade_AddPlayerItem(r, Team(0), Team(1), Player(0, 0));
    EXPECT_EQ(Trade_Validate(r, 0, nullptr), 0) << "16 players";
    // Item 1 is the second incoming player; without him the trade is one for one and team 0 stays
    // at 15.
    Trade_RemoveItem(r, 1);
    EXPECT_EQ(Trade_Validate(r, 0, nullptr), 1);

    // Each obstacle is put in and taken out again before the next, so a failed validation has one
    // possible cause at a time.
    SetContract(Player(1, 0), 0, 0);
    EXPECT_EQ(Trade_Validate(r, 0, nullptr), 0) << "a player without a contract";
    SetContract(Player(1, 0), 2, 2000000);
    Player(1, 0)->injuryType = 3;
    Player(1, 0)->injuryDays = 10;  // a franchise injury with no days left reads healthy
    EXPECT_EQ(Trade_Validate(r, 0, nullptr), 0) << "an injured player";
    Player(1, 0)->injuryType = 0;
    Player(1, 0)->injuryDays = 0;

    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    EXPECT_EQ(Trade_Validate(r, 0, nullptr), 0) << "team 1 keeps 9 players, under the season's 12";
}

TEST_F(TradeTest, RemovingATeamsLastItemClearsItAsReceiverAndTheOtherTeamFillsIn)
{
    TRADE_RECORD* r = Working();
    r->computerOffer = 1;
    Trade_AddPlayerItem(r, Team(1), nullptr, Player(1, 0));
    EXPECT_EQ(r->items[0].receiver, nullptr) << "one team: no receiver yet";
    Trade_AddPlayerItem(r, Team(0), nullptr, Player(0, 0));
    EXPECT_EQ(r->items[0].receiver, Team(0)) << "two teams fill each other in";
    EXPECT_EQ(r->items[1].receiver, Team(1));
    // Removing item 1 takes away the one thing team 0 gives. Team 1 is then the only team left in
    // the trade, and its item goes back to having no receiver, as it had before team 0 joined.
    Trade_RemoveItem(r, 1);
    EXPECT_EQ(r->items[0].receiver, nullptr) << "team 0 gives nothing any more";
    EXPECT_EQ(r->computerOffer, 0);
    EXPECT_EQ(Trade_CountItems(r), 1);
}

// Packs a record and unpacks it into a separate one, then damages the bytes to show that a bad
// index is dropped and not followed. The wanted positions and the state are compared by
// themselves, next to Trade_RecordsEqual.
TEST_F(TradeTest, ARecordComesBackFromItsPackedFormAndBadIndicesReadAsNone)
{
    TRADE_RECORD* r = Trade_GetRecord(5);
    Trade_Reset(r);
    r->state = TRADE_STATE_USER_OFFER;
    r->computerOffer = 1;
    Trade_AddPlayerItem(r, Team(2), Team(1), Player(2, 4));
    Trade_AddPickItem(r, Team(1), Team(2), Pick_Make(1, 2, 1));
    r->wantedPositions[0] = 3;
    r->wantedRatings[0] = 80;
    uint8_t packed[TRADE_SAVED_BYTES];
    Trade_PackRecord(packed, r);
    TRADE_RECORD back;
    Trade_UnpackRecord(packed, &back);
    EXPECT_TRUE(Trade_RecordsEqual(&back, r));
    EXPECT_EQ(std::memcmp(back.wantedPositions, r->wantedPositions, 3), 0);
    EXPECT_EQ(back.state, TRADE_STATE_USER_OFFER);

    packed[8] = 77;                       // a sending team outside the league
    // Both bytes get the same value, so the index is 0x7F7F, or 32,639, whichever byte comes
    // first.
    packed[8 + 4] = packed[8 + 5] = 0x7F;  // a player past the roster
    packed[0] = 9;                         // no such state
    Trade_UnpackRecord(packed, &back);
    // The pick was item 1 when packed and is item 0 now: a dropped item leaves no gap, so an
    // item's index can change on loading.
    EXPECT_EQ(Trade_CountItems(&back), 1) << "the player item names nobody: only the pick is left";
    EXPECT_EQ(back.items[0].pick, Pick_Make(1, 2, 1));
    EXPECT_EQ(back.state, TRADE_STATE_FREE);
}

}  // namespace

namespace {

// In the draft a pick code's slot prices it directly: first round slot 5 is worth 10,000,000,
// slot 6 9,000,000, and next season's slot 7 (6,400,000) with this season's slot 29 (2,700,000)
// make 9,100,000.
TEST_F(TradeMenuTest, AComputerTeamAcceptsWhatIsWithinATenthOfWhatItGives)
{
    // The computer gives 10,000,000 in both cases. With the factor 1.1, the 9,100,000 offered
    // first reaches 10,010,000 and is enough, while 9,000,000 reaches 9,900,000 and falls short.
    GameMode_SetPhase(6);
    struct CASE {
        std::vector<uint8_t> userSends;
        int32_t accepted;
    };
    for (const CASE& c : {CASE{{Pick_Make(7, 1, 1), Pick_Make(29, 1, 0)}, 1}, CASE{{Pick_Make(6, 1, 0)}, 0}}) {
        TRADE_RECORD* r = Working();
        Trade_AddPickItem(r, Team(1), Team(0), Pick_Make(5, 1, 0));
        for (uint8_t pick : c.userSends) Trade_AddPickItem(r, Team(0), Team(1), pick);
        int32_t received[3], sent[3];
        // The totals are indexed by a team's slot in this trade, not by its league index, so
        // Trade_GetTeamSlot has to translate before they are read.
        Trade_SumValues(r, received, sent);
        ASSERT_EQ(sent[Trade_GetTeamSlot(r, Team(1))], 10000000);
        PopupScript_Start({2});  // yes, propose it
        EXPECT_EQ(Trade_Evaluate(r, 1, Controller()), c.accepted) << "receiving " << received[Trade_GetTeamSlot(r, Team(1))];
        if (!c.accepted) {
            // A refusal can come as a plain no or as a counter offer, so either text will do.
            EXPECT_TRUE(Saw(TRADE_TEXT_REFUSES) || Saw(TRADE_TEXT_COUNTER_OFFER));
        }
        PopupScript_Stop();
    }
}

TEST_F(TradeMenuTest, ATradeLeavingSixteenPlayersIsRefusedNamingTheTeam)
{
    // Team 1 grows from 9 to 15, then receives two and sends one, which leaves 16.
    for (int32_t k = 0; k < 6; ++k) Move(Player(3, 0), Team(1));
    TRADE_RECORD* r = Working();
    Trade_AddPlayerItem(r, Team(0), Team(1), Player(0, 0));
    Trade_AddPlayerItem(r, Team(0), Team(1), Player(0, 1));
    Trade_AddPlayerItem(r, Team(1), Team(0), Player(1, 0));
    PopupScript_Start({});
    EXPECT_EQ(Trade_Evaluate(r, 1, Controller()), 0);
    EXPECT_TRUE(Saw(TRADE_TEXT_TOO_MANY)) << "the too-many-players message names the team";
}

TEST_F(TradeMenuTest, AnExecutedTradeMovesPlayersAndPicksLogsItAndCancelsOtherDeals)
{
    PLAYER_RECORD* mine = Player(0, 2);
    PLAYER_RECORD* theirs = Player(1, 2);
    // A second record lists the same player, so that the trade has another deal to cancel. It
    // lives in record 3, because Working resets record 0.
    TRADE_RECORD* market = Trade_GetRecord(3);
    Trade_Reset(market);
    market->state = TRADE_STATE_LISTING;
    Trade_AddPlayerItem(market, Team(1), nullptr, theirs);
    TRADE_RECORD* r = Working();
    Trade_AddPlayerItem(r, Team(0), Team(1), mine);
    Trade_AddPlayerItem(r, Team(1), Team(0), theirs);
    Trade_AddPickItem(r, Team(1), Team(0), Pick_Make(1, 2, 0));
    ASSERT_NE(TradeRequest_FindOrCreate(theirs, Team(1), TRADE_REQUEST_BLOCK), nullptr);
    // He wears a number the other team already has on its back, and his team is talking about
    // a new contract with him.
    PlayerRec_SetJerseyNumber(mine, PlayerRec_GetJerseyNumber(Player(1, 0)));
    Contract_ClearAllOffers();
    CONTRACT_OFFER* talks = Contract_OpenOffer(mine, Team(0), OFFER_RESIGN_EARLY, 2, 0, nullptr);
    ASSERT_NE(talks, nullptr);
    // Taken right before the trade. Entries count from 0, so this old count is also the index of
    // the entry the trade adds.
    const int32_t logged = TransactionLog_GetCount();
    r->computerOffer = 1;  // the computer's own offer needs no value check
    PopupScript_Start({2});
    ASSERT_EQ(Trade_Execute(r, 1, Controller()), 1);
    EXPECT_EQ(theirs->team, Team(0));
    EXPECT_EQ(mine->team, Team(1));
    EXPECT_TRUE(RosterTeam_HasPlayer(Team(0), theirs));
    EXPECT_FALSE(RosterTeam_HasPlayer(Team(0), mine));
    EXPECT_EQ(mine->word420, Team(0)->teamId) << "the team that traded him is his last team";
    EXPECT_EQ(talks->state, OFFER_FREE) << "his old team's contract talks end";
    EXPECT_EQ(theirs->word420, Team(1)->teamId);
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(Team(1)); p != nullptr; p = RosterTeam_GetNextPlayer(Team(1), p))
        if (p != mine) {
            EXPECT_NE(PlayerRec_GetJerseyNumber(p), PlayerRec_GetJerseyNumber(mine)) << "a new team gives him a free number";
        }
    EXPECT_EQ(Trade_GetPickOwner(Pick_Make(1, 2, 0)), 0);
    // The checks on the moved assets go through the players and the pick's owner, because the
    // record no longer holds its items after a successful trade.
    EXPECT_EQ(Trade_CountItems(r), 0) << "the record is reset";
    EXPECT_EQ(market->state, TRADE_STATE_FREE) << "the listing of a traded player goes";
    EXPECT_EQ(TradeRequest_FindForPlayer(theirs), nullptr) << "and so does his trade request";
    ASSERT_EQ(TransactionLog_GetCount(), logged + 1);
    const TRANSACTION_ENTRY* e = TransactionLog_GetEntry(logged);
    EXPECT_EQ(e->type, TRANSACTION_TRADE);
    EXPECT_EQ(e->argCount, 27);
    EXPECT_EQ(e->args[1].kind, TRANSACTION_ARG_PLAYER);
    EXPECT_TRUE(Saw(TRADE_TEXT_COMPLETED));
}

TEST_F(TradeTest, TheComputerCompletesATradeWithAssetsWithinATenthOrLeavesItAlone)
{
    for (int32_t k = 0; k < PLAYERS; ++k) Player(1, k)->word336 |= 5u << 10;  // veterans: always candidates
    TRADE_RECORD* r = Working();
    PLAYER_RECORD* target = Player(0, 4);
    Trade_AddPlayerItem(r, Team(0), Team(1), target);
    const int32_t b = Trade_GetPlayerValue(target);
    int32_t needs[5] = {1, 1, 1, 1, 1};
    // Adds assets of team 1 to the one-sided trade until the two sides balance, and marks the
    // record as a computer offer itself. A return of 1 means that the items are in the record.
    ASSERT_EQ(Trade_CompleteForTeam(r, Team(1), 0, b, needs), 1);
    EXPECT_EQ(r->computerOffer, 1);
    EXPECT_GT(Trade_CountItems(r), 1);
    int32_t received[3], sent[3];
    Trade_SumValues(r, received, sent);
    const int32_t t = Trade_GetTeamSlot(r, Team(1));
    // The two checks together bound the gap from both sides: neither total may be more than 1.1
    // times the other.
    EXPECT_LE(received[t], 1.1 * sent[t]) << "within a tenth";
    EXPECT_LE(sent[t], 1.1 * received[t]);
    EXPECT_EQ(Trade_Validate(r, 0, nullptr), 1);
    int32_t none[5] = {0, 0, 0, 0, 0};
    Trade_Reset(r);
    Trade_AddPlayerItem(r, Team(0), Team(1), target);
    // A copy by value, since the search works on r itself and the old items could not be compared
    // afterwards.
    const TRADE_RECORD before = *r;
    EXPECT_EQ(Trade_CompleteForTeam(r, Team(1), 0, 1, none), 0) << "no player to spare, and no pick is worth a dollar";
    EXPECT_TRUE(Trade_RecordsEqual(r, &before)) << "a search that finds nothing leaves the record";
}

}  // namespace
