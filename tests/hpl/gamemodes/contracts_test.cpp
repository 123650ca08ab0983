/*
 * Checks contract offers from the terms a player asks for to the signed contract, along with team
 * options and the saved form of offers. The fixture puts a player of a chosen rating and age in
 * the pool and builds loose offer records for the functions that price, judge or decide an offer.
 * Offers that are to be signed come from Contract_OpenOffer instead; the tests set their terms,
 * submit them and then look at the player, the payroll and the log. Interest reads 100 when a
 * plain one-year offer meets the asking salary, and the acceptance tests build on that scale.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "common/code/roster/rosterpool.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/transactions.h"
#include "tests/hpl/gamemodes/trade_fixture.h"
#include "tools/saves/franchiseimage.h"

namespace {

class ContractTest : public TradeTest {
protected:
    // A player rated 30 asks for exactly this salary, so offers written as multiples of it have a
    // known interest.
    static constexpr int32_t kMin = FINANCE_BASE_MINIMUM_SALARY;

    // A player of the last team let go to the pool without a contract.
    PLAYER_RECORD* FreeAgent(int32_t k, uint8_t rating, int32_t age)
    {
        PLAYER_RECORD* p = Player(3, k);
        SetAllRatings(p, rating);
        SetAge(p, age);
        Franchise_ReleasePlayer(Team(3), p, 1);
        // This word and the contract are cleared after the release, so nothing the release leaves
        // in them reaches the offers under test.
        p->word420 = 0;
        SetContract(p, 0, 0);
        return p;
    }
    static CONTRACT_OFFER Offer(PLAYER_RECORD* p, TEAM_RECORD* t, int32_t kind, int32_t salary, int32_t years)
    {
        // Fields not set below stay zero. The record is a local copy outside the offer table,
        // which is enough for pricing, validating and deciding.
        CONTRACT_OFFER o{};
        o.player = p;
        o.team = t;
        o.state = OFFER_OPEN;
        o.kind = kind;
        o.structure = OFFER_STRUCTURE_FIRST;
        o.role = ROLE_DEVELOPMENT;
        o.salary = salary;
        o.years = static_cast<uint8_t>(years);
        return o;
    }
};

TEST_F(ContractTest, TheLengthAPlayerWantsShrinksWithAgeAndAnInSeasonDealIsOneYear)
{
    struct Case {
        uint8_t rating;
        int32_t age;
        int32_t kind;
        int32_t shortest, longest;
    };
    const Case cases[] = {
        {99, 33, OFFER_FREE_AGENT, 2, 3},         // S = 5 - 3, L = 5 - 2
        {99, 27, OFFER_FREE_AGENT, 5, 5},
        {99, 36, OFFER_FREE_AGENT, 1, 2},         // S below 2 is 1, L = 5 - 3
        {99, 27, OFFER_SEASON_FREE_AGENT, 1, 1},
        {30, 27, OFFER_FREE_AGENT, 1, 1},         // asking near the minimum
    };
    for (const Case& c : cases) {
        PLAYER_RECORD* p = FreeAgent(0, c.rating, c.age);
        // The salary and the single year are only fillers: the range follows the player and the
        // kind of offer, so the 27-year-old rated 99 still wants five years here.
        CONTRACT_OFFER o = Offer(p, Team(1), c.kind, kMin, 1);
        // Both start at zero, which no case expects, so an output left unwritten would fail.
        int32_t s = 0, l = 0;
        Contract_GetYearsRange(&o, &s, &l);
        EXPECT_EQ(s, c.shortest) << "rating " << int(c.rating) << " age " << c.age << " kind " << c.kind;
        EXPECT_EQ(l, c.longest) << "rating " << int(c.rating) << " age " << c.age << " kind " << c.kind;
    }
}

TEST_F(ContractTest, AMinimumPlayerIsFullyInterestedInTheMinimumButNotInTyingHimselfDownForIt)
{
    PLAYER_RECORD* p = FreeAgent(0, 30, 27);
    struct Case {
        int32_t salary, years, option, interest;
    };
    // With one year and no option, interest is the salary as a percentage of the asking salary,
    // but one unit below the minimum drops it to 0 and not to 99. Longer terms hold it down: half
    // as much again as the asking salary reads only 50 over three years with a player option.
    const Case cases[] = {
        {kMin, 1, OPTION_NONE, 100},
        {kMin + kMin / 100, 1, OPTION_NONE, 101},
        {kMin - 1, 1, OPTION_NONE, 0},
        {kMin, 2, OPTION_NONE, 42},  // a cheap long deal is capped well below acceptance
        {kMin, 1, OPTION_TEAM, 42},
        {kMin * 3 / 2, 3, OPTION_PLAYER, 50},
    };
    for (const Case& c : cases) {
        CONTRACT_OFFER o = Offer(p, Team(1), OFFER_FREE_AGENT, c.salary, c.years);
        o.option = c.option;
        int32_t lowest = 0, asking = 0;
        Contract_GetAskingSalary(&o, &lowest, &asking);
        // These hold for each case, so neither the years nor the option moves what he asks for,
        // and the differences in interest come from the offer's terms alone.
        ASSERT_EQ(lowest, kMin);
        ASSERT_EQ(asking, kMin);
        EXPECT_EQ(Contract_GetInterest(&o), c.interest) << c.salary << " for " << c.years << " option " << c.option;
    }
}

// A free agent likes a winning team's offer better and a losing team's less, by up to a tenth
// each way; before a team's first game its offer reads as an even team's. No offer reads above
// twice the asking terms.
TEST_F(ContractTest, AFreeAgentWeighsTheTeamsWinningShareAndNoOfferReadsAboveTwiceTheAskingTerms)
{
    PLAYER_RECORD* p = FreeAgent(0, 30, 27);
    TEAM_RECORD* t = Team(1);
    // The offer points at the team, so changing the team's counters below changes its interest
    // without building it again.
    const CONTRACT_OFFER o = Offer(p, t, OFFER_FREE_AGENT, kMin + kMin / 100, 1);
    const struct {
        uint16_t wins, losses;
        // The shift follows how far the winning share lies from one half. At 3-1 the share is
        // 0.75, half way from even to perfect, so the offer gains half of the tenth and 101
        // becomes 106.
        int32_t interest;
    } cases[] = {{0, 0, 101}, {5, 5, 101}, {10, 0, 111}, {0, 10, 91}, {3, 1, 106}};
    for (const auto& c : cases) {
        t->seasonCounters[0] = c.wins;
        t->seasonCounters[1] = c.losses;
        EXPECT_EQ(Contract_GetInterest(&o), c.interest) << c.wins << "-" << c.losses;
    }
    // The record goes back to 0-0 so that the team adds nothing to the next figure: five times the
    // asking salary would read 500 and is held at 200.
    t->seasonCounters[0] = t->seasonCounters[1] = 0;
    const CONTRACT_OFFER lavish = Offer(p, t, OFFER_FREE_AGENT, kMin * 5, 1);
    EXPECT_EQ(Contract_GetInterest(&lavish), 200);
}

TEST_F(ContractTest, InterestBelowSeventyFiveNeverAcceptsAboveAHundredAlwaysAndEightyFourTimesInFive)
{
    PLAYER_RECORD* cheap = FreeAgent(0, 30, 27);
    PLAYER_RECORD* star = FreeAgent(1, 75, 27);
    CONTRACT_OFFER never = Offer(cheap, Team(1), OFFER_FREE_AGENT, kMin, 2);
    CONTRACT_OFFER always = Offer(cheap, Team(1), OFFER_FREE_AGENT, kMin + kMin / 100, 1);
    // Salary and years are fillers until the player's own range and asking salary are known.
    CONTRACT_OFFER often = Offer(star, Team(1), OFFER_FREE_AGENT, 0, 1);
    int32_t shortest, longest;
    Contract_GetYearsRange(&often, &shortest, &longest);
    often.years = static_cast<uint8_t>(shortest);
    int32_t lowest, asking;
    Contract_GetAskingSalary(&often, &lowest, &asking);
    // Four fifths of the way from the lowest to the asking salary reads as interest 80. With a
    // lowest of 1,000,000 and an asking salary of 6,000,000 the offer is 5,000,000. The
    // multiplication comes before the division to keep the integer result exact to the unit.
    often.salary = lowest + (asking - lowest) * 4 / 5;
    ASSERT_EQ(Contract_GetInterest(&never), 42);
    ASSERT_EQ(Contract_GetInterest(&always), 101);
    ASSERT_EQ(Contract_GetInterest(&often), 80);
    int32_t accepted[3] = {};
    for (int32_t i = 0; i < 1000; ++i) {
        // Contract_Decide gives 1 for yes and 0 for no, so the sums count acceptances.
        accepted[0] += Contract_Decide(&never, 1, nullptr, 0);
        accepted[1] += Contract_Decide(&always, 1, nullptr, 0);
        accepted[2] += Contract_Decide(&often, 1, nullptr, 0);
    }
    EXPECT_EQ(accepted[0], 0);
    EXPECT_EQ(accepted[1], 1000);
    // At four in five, 1000 tries give about 800 with a standard deviation near 13, so the limits
    // lie more than four deviations away and chance alone should hardly ever cross them.
    EXPECT_GT(accepted[2], 740);
    EXPECT_LT(accepted[2], 860);
}

TEST_F(ContractTest, ASubmittedOfferOutsideFreeAgencySignsThePlayerAndLogsTheSigning)
{
    PLAYER_RECORD* p = FreeAgent(0, 99, 27);
    ASSERT_TRUE(Roster_IsInPool(p));
    CONTRACT_OFFER* o = Contract_OpenOffer(p, Team(0), OFFER_FREE_AGENT, 2, 1, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->state, OFFER_OPEN);
    // The opened offer comes with terms of its own, so those that could lower the interest or
    // change the yearly salaries are set here.
    o->option = OPTION_NONE;
    o->noTrade = 0;
    o->structure = 3;  // flat
    int32_t lowest, asking, shortest, longest;
    Contract_GetAskingSalary(o, &lowest, &asking);
    Contract_GetYearsRange(o, &shortest, &longest);
    o->years = static_cast<uint8_t>(shortest);
    // Half as much again as the asking salary puts the interest above 100, where the answer is
    // always yes and the test does not depend on a random draw.
    o->salary = asking + asking / 2;
    // Payroll and log count are read before the submission, because signing changes both.
    const int32_t payroll = Finance_GetPayroll(Team(0), 0);
    const int32_t logged = TransactionLog_GetCount();
    ASSERT_EQ(Contract_SubmitOffer(o, nullptr, 0), 1);
    EXPECT_EQ(o->state, OFFER_SIGNED);
    EXPECT_EQ(Contract_GetSigningTeam(p), Team(0));
    EXPECT_EQ(p->team, Team(0));
    EXPECT_FALSE(Roster_IsInPool(p));
    EXPECT_EQ(Player_GetContractYearsLeft(p), shortest);
    EXPECT_EQ(Finance_GetPayroll(Team(0), 0), payroll + o->salary);
    ASSERT_EQ(TransactionLog_GetCount(), logged + 1);
    // The log is a ring, and the entry lands at the old count modulo its size, so a count equal to
    // the size wraps to slot 0.
    const TRANSACTION_ENTRY* e = TransactionLog_GetEntry(logged % TRANSACTION_LOG_ENTRIES);
    EXPECT_EQ(e->type, TRANSACTION_SIGNING);
    ASSERT_EQ(e->argCount, 4);
    EXPECT_EQ(e->args[2].value, shortest);
    float total;
    // The argument slot holds the bits of a float, so they are copied over and not converted. The
    // total is salary times years because the structure is flat.
    std::memcpy(&total, &e->args[3].value, 4);
    EXPECT_FLOAT_EQ(total, static_cast<float>(o->salary) * static_cast<float>(shortest));
    // Once submitted, the user cannot send it again.
    EXPECT_EQ(Contract_SubmitOffer(o, nullptr, 0), 0);
}

TEST_F(ContractTest, InFreeAgencyCompetingOffersWaitTheSameDaysForThePlayersDecision)
{
    // The phase is set before any offer is made, since it decides that a submitted offer waits for
    // the player's answer.
    GameMode_SetPhase(8);
    PLAYER_RECORD* p = FreeAgent(0, 99, 27);
    CONTRACT_OFFER* first = Contract_OpenOffer(p, Team(1), OFFER_FREE_AGENT, 0, 0, nullptr);
    ASSERT_NE(first, nullptr);
    first->salary = Franchise_AskingSalary(p) * 2;
    first->option = OPTION_NONE;
    first->noTrade = 0;
    ASSERT_EQ(Contract_SubmitOffer(first, nullptr, 1), 1);
    EXPECT_EQ(first->state, OFFER_SUBMITTED);
    EXPECT_GE(first->daysToDecision, 3);
    EXPECT_LE(first->daysToDecision, 5);
    CONTRACT_OFFER* second = Contract_OpenOffer(p, Team(2), OFFER_FREE_AGENT, 0, 0, nullptr);
    ASSERT_NE(second, first);
    second->salary = first->salary;
    second->option = OPTION_NONE;
    second->noTrade = 0;
    ASSERT_EQ(Contract_SubmitOffer(second, nullptr, 1), 1);
    // A competing offer brings both to the same day: if the first had drawn five days, it is
    // shortened to three.
    EXPECT_EQ(second->daysToDecision, 3);
    EXPECT_EQ(first->daysToDecision, 3);
    EXPECT_EQ(Contract_CountPlayerOffers(p, 0), 2);
    // He picks one; the other team's offer is closed.
    EXPECT_EQ(Contract_ChooseAmongOffers(first, nullptr, 0), 1);
    TEAM_RECORD* signer = Contract_GetSigningTeam(p);
    // Both offers carry the same salary, so either team may win. The test accepts both outcomes
    // and checks that the loser's offer was closed.
    ASSERT_TRUE(signer == Team(1) || signer == Team(2));
    EXPECT_EQ(p->team, signer);
    EXPECT_EQ((signer == Team(1) ? second : first)->state, OFFER_CLOSED);
}

TEST_F(ContractTest, OverTheCapATeamStillReSignsItsOwnManButNotSomeoneElsesExceptWithTheException)
{
    for (int32_t k = 0; k < PLAYERS; ++k) SetContract(Player(0, k), 3, 7000000);  // 63,000,000
    // The rest means something only if the team is over the cap, so the test stops here otherwise.
    ASSERT_LT(Finance_GetCapRoom(Team(0), 0, 1.0f), 0);
    PLAYER_RECORD* own = Player(0, 0);
    SetContract(own, 0, 7000000);
    // The low five bits count his seasons with the team. They are what lets the team go over the
    // cap for him, and clearing them below makes the same offer fail.
    own->word408 = (own->word408 & ~0x1Fu) | 3u;  // three seasons with the team
    CONTRACT_OFFER resign = Offer(own, Team(0), OFFER_RESIGN, 9000000, 3);
    EXPECT_EQ(Contract_ValidateOffer(&resign, 1, nullptr, 0), 1);
    own->word408 &= ~0x1Fu;
    EXPECT_EQ(Contract_ValidateOffer(&resign, 1, nullptr, 0), 0) << "without his rights the cap room decides";

    PLAYER_RECORD* other = FreeAgent(0, 80, 27);
    CONTRACT_OFFER fa = Offer(other, Team(0), OFFER_FREE_AGENT, 5000000, 2);
    EXPECT_EQ(Contract_ValidateOffer(&fa, 0, nullptr, 0), 1) << "the exception is unused";
    // A player stored in the team's slot marks its exception as spent, so the offer that was just
    // valid is now refused.
    Franchise_GetState()->exceptionPlayers[GameMode_GetTeamIndex(Team(0))] = own;
    EXPECT_EQ(Contract_ValidateOffer(&fa, 0, nullptr, 0), 0);
    fa.salary = kMin;
    EXPECT_EQ(Contract_ValidateOffer(&fa, 0, nullptr, 0), 1) << "the minimum is always allowed";
}

TEST_F(ContractTest, OptionsAreExercisedWhenMarkedAndDeclinedOtherwise)
{
    PLAYER_RECORD* rookie = Player(1, 0);
    PLAYER_RECORD* veteran = Player(1, 1);
    Contract_MakeRookieContract(rookie, 3, Team(1));
    SetContract(veteran, 0, 0);
    // The salary and the option kind are written after SetContract so that its zero contract does
    // not replace them.
    RosterPlayer_SetContractSalary(veteran, 0, 30000000);  // an option year he is not worth
    veteran->word136 = (veteran->word136 & ~(3u << 12)) | (uint32_t(OPTION_TEAM) << 12);
    // The rookie's two scale years run out; his option years remain.
    for (int32_t y = 0; y < 2; ++y) {
        // Taking one from bit 15 upward lowers the count of years left and leaves the lower bits
        // alone. The count must not already be zero, or the subtraction would borrow from the bits
        // above it; it starts at two and the loop runs twice.
        rookie->word336 -= 1u << 15;
        RosterPlayer_ShiftContractYears(rookie);
    }
    ASSERT_EQ(Player_GetContractYearsLeft(rookie), 0);
    SetAllRatings(rookie, 99);
    EXPECT_EQ(Contract_CountPendingOptions(Team(1), 0), 2);
    Contract_MarkComputerOptions();
    // At this point Player_WillLeave reads the mark for an option to be exercised: the rookie
    // rated 99 has it and the overpaid veteran does not. Deciding the options clears it again.
    EXPECT_TRUE(Player_WillLeave(rookie));
    EXPECT_FALSE(Player_WillLeave(veteran));
    // The option salary is read before the decision, because exercising the option turns that year
    // into the current contract.
    const int32_t optionSalary = Contract_GetOptionYearSalary(rookie);
    Contract_DecideTeamOptions(nullptr);
    EXPECT_EQ(Player_GetContractYearsLeft(rookie), 1);
    EXPECT_EQ(Player_GetOptionKind(rookie), OPTION_TEAM) << "a rookie-scale option leaves one more team option";
    EXPECT_EQ(RosterPlayer_GetCurrentSalary(rookie), optionSalary);
    EXPECT_FALSE(Player_WillLeave(rookie));
    EXPECT_EQ(Player_GetContractYearsLeft(veteran), 0);
    EXPECT_EQ(Player_GetOptionKind(veteran), OPTION_NONE);
}

TEST_F(ContractTest, OffersSurviveTheSaveImageAndBrokenOnesStayOutOfAContract)
{
    PLAYER_RECORD* p = FreeAgent(0, 80, 27);
    CONTRACT_OFFER* o = Contract_OpenOffer(p, Team(2), OFFER_FREE_AGENT, 3, 0, nullptr);
    ASSERT_NE(o, nullptr);
    o->option = OPTION_PLAYER;
    o->structure = 2;
    o->daysToDecision = 4;
    const CONTRACT_OFFER before = *o;
    // Offers lie in one array, so the distance from the first record is also the record's place in
    // the saved block. The three records after it are overwritten below and must lie inside the
    // table.
    const int32_t index = static_cast<int32_t>(o - Contract_GetOffer(0));
    std::vector<uint8_t> image(static_cast<size_t>(Franchise_GetSaveSize()));
    Franchise_PackSaveImage(image.data());
    // A reference past the league or the roster refuses the whole image.
    for (const auto& [at, value] : {std::pair<int32_t, uint8_t>{10, 200}, std::pair<int32_t, uint8_t>{13, 0xF0}}) {
        // Each case damages one byte in a fresh copy, so the good image stays whole for the load
        // further down.
        std::vector<uint8_t> bad = image;
        bad[FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * index + at] = value;
        EXPECT_EQ(Franchise_UnpackSaveImage(bad.data(), static_cast<uint32_t>(bad.size())), 0) << "byte " << at;
    }
    // The next records: a kind past the table (out of play), seven years and no salary (terms no
    // contract holds: kept as stored, refused when submitted). All of them save back as they came.
    const uint8_t junk[3][CONTRACT_OFFER_SAVED_BYTES] = {
        {1, 9, 1, 0, 0, 0, 0, 0, 3, 0, 1, 0, 1, 0, 0, 0, 0x40, 0x42, 0x0F, 0, 2},
        {1, 4, 1, 0, 0, 0, 0, 0, 3, 0, 1, 0, 1, 0, 0, 0, 0x40, 0x42, 0x0F, 0, 7},
        {1, 4, 1, 0, 0, 0, 0, 0, 3, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2},
    };
    for (int32_t j = 0; j < 3; ++j)
        std::memcpy(&image[FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * (index + 1 + j)], junk[j], CONTRACT_OFFER_SAVED_BYTES);
    // Unlike a bad reference, an unknown kind or impossible terms do not refuse the image; only
    // the record concerned is affected.
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1);
    const CONTRACT_OFFER* after = Contract_GetOffer(index);
    EXPECT_EQ(after->player, before.player);
    EXPECT_EQ(after->team, before.team);
    EXPECT_EQ(after->state, before.state);
    EXPECT_EQ(after->kind, before.kind);
    EXPECT_EQ(after->option, before.option);
    EXPECT_EQ(after->structure, before.structure);
    EXPECT_EQ(after->salary, before.salary);
    EXPECT_EQ(after->years, before.years);
    EXPECT_EQ(after->daysToDecision, before.daysToDecision);
    EXPECT_EQ(after->role, before.role);
    EXPECT_TRUE(Contract_IsOfferFree(Contract_GetOffer(index + 1))) << "an unknown kind is out of play";
    // The first junk record was checked above, so these are the second and third.
    for (int32_t j = 2; j <= 3; ++j) {
        CONTRACT_OFFER* kept = Contract_GetOffer(index + j);
        EXPECT_EQ(kept->state, OFFER_OPEN) << "record " << j;
        EXPECT_EQ(Contract_SubmitOffer(kept, nullptr, 1), 0) << "record " << j << " is refused";
    }
    std::vector<uint8_t> again(image.size());
    Franchise_PackSaveImage(again.data());
    // The comparison takes in the record with the unknown kind as well: being out of play does not
    // erase its stored bytes.
    EXPECT_EQ(std::memcmp(&again[FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * (index + 1)],
                          &image[FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * (index + 1)], 3 * CONTRACT_OFFER_SAVED_BYTES),
              0);
}

TEST_F(ContractTest, TheWritersOffersLoadWithTheirTerms)
{
    FRANCHISE_IMAGE_SPEC spec;
    FRANCHISE_IMAGE_OFFER offer;
    offer.team = 2;
    offer.player = 5;
    offer.state = OFFER_SUBMITTED;
    offer.option = OPTION_PLAYER;
    offer.noTrade = 7;  // any non-zero word is a clause
    offer.daysToDecision = 3;
    spec.offers = {offer};
    // Salary and years are left at the writer's defaults, and the checks below read them back from
    // the same offer object.
    const std::vector<uint8_t> image = FranchiseImage_Write(spec);
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1);
    const CONTRACT_OFFER* o = Contract_GetOffer(0);
    EXPECT_EQ(o->team, GameMode_GetTeam(2));
    EXPECT_EQ(o->player, Roster_GetPlayer(5));
    EXPECT_EQ(o->state, OFFER_SUBMITTED);
    EXPECT_EQ(o->option, OPTION_PLAYER);
    // The loader reduces the stored clause to a flag, so 7 comes back as 1.
    EXPECT_EQ(o->noTrade, 1);
    EXPECT_EQ(o->salary, offer.salary);
    EXPECT_EQ(o->years, offer.years);
    EXPECT_EQ(o->daysToDecision, 3);
    EXPECT_EQ(Contract_CountFreeOffers(), CONTRACT_OFFERS - 1) << "the writer's empty records stay free";
}

}  // namespace
