/*
 * Drives free agency through the calls that sign, count down, offer and release, on the league
 * that the trade fixture builds. The tests put players into the pool by hand, run one call such as
 * the roster fill, a processed day or the computer teams' round, and then read the player's team,
 * the pool and the offer list. Offers, calendar events and the game phase are shared module state,
 * so the fixture empties offers and calendar around each test and starts from a fixed phase. The
 * last test leaves the days to the calendar and follows them from the opening event to the closing
 * one.
 */
#include "hpl/code/gamemodes/freeagency.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/calendar.h"
#include "common/code/roster/rosterpool.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/offseason.h"
#include "tests/hpl/gamemodes/trade_fixture.h"

namespace {

// Kept at 0 by the fixture, so a test sees just the offers it opened itself; the last-day test
// turns it on to show that the day, not the option, holds the computer's offers back.
constexpr uint32_t OPTION_COMPUTER_FREE_AGENCY = 0x218;

class FreeAgencyTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        SetOption(OPTION_COMPUTER_FREE_AGENCY, 0);
        Contract_ClearAllOffers();
        Calendar_Clear();
        // The phase decides how large a roster must be and where the calendar test starts; that
        // test runs until the phase reads 9.
        GameMode_SetPhase(8);
    }
    void TearDown() override
    {
        Contract_ClearAllOffers();
        Calendar_Clear();
        TradeTest::TearDown();
    }
    // A player of the team turned free agent: off the roster, into the pool, without a contract.
    static PLAYER_RECORD* FreeAgent(int32_t team, int32_t k, uint8_t rating)
    {
        // The index counts the roster as it stands now. The record is fetched before the release,
        // because afterwards the same index can name another player.
        PLAYER_RECORD* p = Player(team, k);
        SetAllRatings(p, rating);
        Franchise_ReleasePlayer(Team(team), p, 1);
        SetContract(p, 0, 0);
        return p;
    }
    static bool InPool(const PLAYER_RECORD* p)
    {
        // A linear search by record address: two players with equal data are still told apart.
        for (int32_t i = 0; i < Roster_GetPoolCount(); ++i)
            if (Roster_GetPoolPlayer(i) == p) return true;
        return false;
    }
};

TEST_F(FreeAgencyTest, ARosterFillSignsTheFreeAgentEvenWhenTheOfferFailsTheCapChecks)
{
    PLAYER_RECORD* first = FreeAgent(1, 0, 95);
    PLAYER_RECORD* second = FreeAgent(1, 1, 95);
    // With cap and tax line both at 0 no salary fits, so the probe offer below must fail. That
    // failure is the precondition that gives the roster fill its meaning.
    Franchise_GetState()->finance[FINANCE_SALARY_CAP] = 0;
    Franchise_GetState()->finance[FINANCE_LUXURY_TAX] = 0;
    CONTRACT_OFFER* probe = Contract_OpenOffer(first, Team(0), OFFER_FREE_AGENT, 0, 0, nullptr);
    ASSERT_NE(probe, nullptr);
    ASSERT_FALSE(Contract_ValidateOffer(probe, 0, nullptr, 1)) << "no cap room: the offer fails its checks";
    // The probe goes before the fill, so the signing cannot come from an offer that was already
    // open.
    Contract_ClearOffer(probe);

    FreeAgency_FillRoster(Team(0));
    EXPECT_EQ(first->team, Team(0));
    EXPECT_EQ(second->team, Team(0));
    EXPECT_FALSE(InPool(first));
    // An empty pool shows that the two released players were all it held and that the fill went on
    // after the first signing.
    EXPECT_EQ(Roster_GetPoolCount(), 0);
}

TEST_F(FreeAgencyTest, AnOrdinaryDayCountsDownWhileTheLastDayDecidesAtOnceAndMakesNoOffers)
{
    PLAYER_RECORD* wanted = FreeAgent(1, 0, 80);
    PLAYER_RECORD* star = FreeAgent(1, 1, 95);
    CONTRACT_OFFER* o = Contract_OpenOffer(wanted, Team(2), OFFER_FREE_AGENT, 0, 0, nullptr);
    ASSERT_NE(o, nullptr);
    o->state = OFFER_SUBMITTED;
    // Three days leave room for an ordinary day to lower the count to 2 without bringing the
    // decision.
    o->daysToDecision = 3;
    const PACKED_DATE day = Date_Make(2009, 6, 10, 12, 0);

    ASSERT_EQ(FreeAgency_ProcessDay(day, 0, nullptr), 1);
    EXPECT_EQ(o->state, OFFER_SUBMITTED);
    EXPECT_EQ(o->daysToDecision, 2) << "a day of free agency counts a waiting offer down";
    const CALENDAR_EVENT* next = Calendar_FindEvent(CALENDAR_EVENT_FREE_AGENCY_DAY, 0);
    ASSERT_NE(next, nullptr) << "the next day is in the calendar";
    EXPECT_EQ(next->parameter, 1);
    EXPECT_EQ(Date_StripTime(next->date), Date_StripTime(Date_AddDays(day, 1)));
    EXPECT_FALSE(FreeAgency_IsFinished());

    SetOption(OPTION_COMPUTER_FREE_AGENCY, 1);  // the computer would want the star on any other day
    // The first call left a next-day event in the calendar. Without this clear the search at the
    // end would find that event and say nothing about the last day.
    Calendar_Clear();
    ASSERT_EQ(FreeAgency_ProcessDay(day, FREE_AGENCY_LAST_DAY, nullptr), 1);
    EXPECT_NE(o->state, OFFER_SUBMITTED) << "on the last day a waiting offer is decided at once";
    EXPECT_EQ(Contract_CountPlayerOffers(star, 1), 0) << "no computer offers on the last day";
    EXPECT_TRUE(FreeAgency_IsFinished());
    EXPECT_EQ(Calendar_FindEvent(CALENDAR_EVENT_FREE_AGENCY_DAY, 0), nullptr) << "no day follows the last";
}

TEST_F(FreeAgencyTest, APositionWithoutPlayersIsFilledOnlyForRostersBelowTheSizeThePhaseRequires)
{
    // Team 3 loses its centres and players of other positions until six are left.
    const PLAYER_RECORD* centre = nullptr;
    // Each turn releases the centre with the highest index, or the player at index 0 once no
    // centre is left, until six players remain. The guard ends the loop should the count stop
    // falling.
    for (int32_t guard = 0; guard < PLAYERS && Franchise_GetTeamPlayerCount(Team(3)) > 6; ++guard) {
        int32_t k = 0;
        for (int32_t i = 0; i < Team(3)->playerCount; ++i)
            if (Player(3, i)->position == 4) k = i;
        // Read before the release, while index k still names this player.
        const bool isCentre = Player(3, k)->position == 4;
        PLAYER_RECORD* gone = FreeAgent(3, k, 70);
        if (isCentre) centre = gone;
    }
    // At least one centre must now be in the pool, otherwise the signing case would have nobody to
    // sign.
    ASSERT_NE(centre, nullptr);
    for (int32_t i = 0; i < Team(3)->playerCount; ++i) ASSERT_NE(Player(3, i)->position, 4);
    ASSERT_EQ(Franchise_GetTeamPlayerCount(Team(3)), 6);
    struct CASE {
        int32_t phase;
        bool signs;
    };
    // The order matters: phase 8 has to leave the roster at six without a centre, since phase 10
    // is then tried on that same roster.
    for (const CASE c : {CASE{8, false}, CASE{10, true}}) {
        Contract_ClearAllOffers();
        GameMode_SetPhase(c.phase);
        FreeAgency_RunComputerTeams(nullptr, 1, 1.0f, 0.0f, 0.0f, 0.0f, 1);  // signed at once: no player's choice
        bool hasCentre = false;
        for (int32_t i = 0; i < Team(3)->playerCount; ++i) hasCentre = hasCentre || Player(3, i)->position == 4;
        EXPECT_EQ(hasCentre, c.signs) << "phase " << c.phase << ": six players against a required " << Contract_RequiredRosterSize();
    }
}

TEST_F(FreeAgencyTest, AtTheEndOnlyAFreeAgentWorthABigOfferSignsWithTheTeamWithMostRoom)
{
    PLAYER_RECORD* star = FreeAgent(2, 0, 99);
    PLAYER_RECORD* scrub = FreeAgent(2, 1, 40);
    SetAge(star, 24);
    // Asked before the offers go out, because a signing uses up the room being compared.
    EXPECT_EQ(FreeAgency_TeamWithMostRoom(), Team(2)) << "two players fewer: the most room of the computer teams";
    FreeAgency_OfferRemaining(nullptr);
    EXPECT_EQ(star->team, Team(2));
    EXPECT_TRUE(InPool(scrub)) << "an offer of 8,385,000 or less leaves him in the pool";
    EXPECT_EQ(Contract_CountPlayerOffers(scrub, 1), 0);
}

TEST_F(FreeAgencyTest, TheUnsignedLeaveForThePoolWithTheirContractMarksCleared)
{
    PLAYER_RECORD* expiring = Player(1, 3);
    PLAYER_RECORD* unhappy = Player(0, 3);
    for (PLAYER_RECORD* p : {expiring, unhappy}) {
        SetAllRatings(p, 40);  // no computer team keeps him
        SetContract(p, 0, 0);
        p->word192 |= 1u;       // a no-trade clause
        // The option sits in bits 12 and 13, so 2 shifted by 12 sets bit 13 (0x2000). The check
        // below shifts back and masks with 3 to cover both bits.
        p->word136 |= 2u << 12;  // a player option
    }
    // Low morale is given to the user's player alone; the other one serves as the control who must
    // still negotiate.
    Morale_Set(unhappy, 20);
    FreeAgency_ReleaseUnsigned(1);
    for (PLAYER_RECORD* p : {expiring, unhappy}) {
        EXPECT_TRUE(InPool(p));
        EXPECT_EQ(p->team, nullptr);
        EXPECT_EQ(p->word192 & 1u, 0u) << "the no-trade clause goes with the contract";
        EXPECT_EQ((p->word136 >> 12) & 3u, 0u);
    }
    EXPECT_TRUE(Player_RefusesToNegotiate(unhappy)) << "an unhappy player of the single user's team will not talk";
    EXPECT_FALSE(Player_RefusesToNegotiate(expiring));
    EXPECT_EQ(Franchise_GetTeamPlayerCount(Team(1)), PLAYERS - 1);
}


TEST_F(FreeAgencyTest, TheCalendarRunsTwentyTwoDaysOfFreeAgencyAndTheLastFillsTheUsersRoster)
{
    // Index 0 is used four times because each release moves another player into that place. The
    // ratings 60 to 63 keep the four apart.
    for (int32_t k = 0; k < 4; ++k) FreeAgent(1, 0, static_cast<uint8_t>(60 + k));
    Franchise_RegisterCalendarHandlers();
    // Months count from 0, so this is 14 July, and 22 days later is 5 August.
    const PACKED_DATE start = Date_Make(2009, 6, 14, 23, 0);
    Calendar_AddEvent(CALENDAR_EVENT_FREE_AGENCY_START, 0, start, 0);
    Calendar_AddEvent(CALENDAR_EVENT_FREE_AGENCY_END, 0, Date_AddDays(start, 22), 0);
    int32_t days = 0;
    for (int32_t guard = 0; guard < 64 && GameMode_GetPhase() != 9; ++guard) {
        const PACKED_DATE next = Calendar_GetNextEventDate();
        ASSERT_NE(next, 0u) << "the free agency's events run out before it ends";
        // Looked up before the day is processed, as processing uses up the day's events.
        days += Calendar_FindEventOnDay(next, CALENDAR_EVENT_FREE_AGENCY_DAY) != nullptr ? 1 : 0;
        ASSERT_TRUE(Calendar_ProcessDay(next, nullptr));
    }
    EXPECT_EQ(GameMode_GetPhase(), 9) << "free agency is over";
    EXPECT_EQ(days, FREE_AGENCY_DAYS) << "a day of free agency each day from the opening to the closing day";
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_FREE_AGENCY_DAY), 0);
    // The last day sets the finished mark, as an earlier test shows; after the closing event it
    // reads clear again.
    EXPECT_FALSE(FreeAgency_IsFinished());
    EXPECT_EQ(Franchise_GetTeamPlayerCount(Team(0)), 12) << "the user's short roster was filled from the pool";
}

}  // namespace
