/*
 * Checks a franchise league's off-season money and roster rules through the global league state
 * that a fixture sets up. A test writes a player's packed age, rating or contract bits directly,
 * calls the finance, waiver or roster function under test, and reads the result back from the
 * team, the player or the league's lists. Order matters in the money tests: contracts are written
 * first, then the payrolls are recomputed, then a waiver turns a salary into a debt. The random
 * seed is fixed, so the tests that draw numbers repeat exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "core/random.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/released.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/transactions.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/formulas.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class OffseasonTest : public FranchiseTest {
protected:
    // The base set-up must run first, as it builds the league that the user assignment works on.
    // Team 1 is the user's, which leaves teams 0, 2 and 3 to the computer for the tests below. The
    // year 2010 has to agree with the one SetAge subtracts from.
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({1});
        GameMode_SetCurrentDate(Date_Make(2010, 9, 20, 12, 0));
        Rand_GlobalSeed(41);
    }

    // Born on 1 January, so the age is the same all season.
    static void SetAge(PLAYER_RECORD* p, int32_t age)
    {
        // Four bits from bit 27 hold the birth month; the mask keeps the rest of the word.
        p->word52 = (p->word52 & ~(0xFu << 27)) | (1u << 27);
        // The low five bits are the day and the twelve above them the year: age 25 stores 1985 and
        // day 1.
        p->word56 = (p->word56 & ~0x1FFFFu) | ((static_cast<uint32_t>(2010 - age) & 0xFFFu) << 5) | 1u;
    }
    static void SetAllRatings(PLAYER_RECORD* p, int32_t v)
    {
        // Stops before index 32, the potential, which the tests set on their own.
        for (int32_t r = 0; r < 32; ++r) p->ratings[r] = static_cast<uint8_t>(v);
    }
    // The uniform rating that puts the player's overall rating (0..1) into [lo, hi); false if none.
    static bool RateInto(PLAYER_RECORD* p, float lo, float hi)
    {
        // Tries the lowest rating first and leaves the player at the first one that fits. On
        // failure he is left at 99, so callers must check the result.
        for (int32_t v = 40; v <= 99; ++v) {
            SetAllRatings(p, v);
            const float r = RosterPlayer_GetOverallRatingRaw(p);
            if (r >= lo && r < hi) return true;
        }
        return false;
    }
    static void GiveContract(PLAYER_RECORD* p, int32_t years, int32_t salary)
    {
        // The length has three bits, so years must be 0 to 7; a larger value would spill into the
        // bits above.
        p->word336 = (p->word336 & ~(7u << 15)) | (static_cast<uint32_t>(years) << 15);
        // Writes all seven seasons, so a shorter contract leaves no salary behind from a longer
        // one.
        for (int32_t y = 0; y < 7; ++y) RosterPlayer_SetContractSalary(p, y, y < years ? salary : 0);
    }
};

TEST_F(OffseasonTest, FinanceLimitsGrowOnePointSixPercentRoundedToTens)
{
    // 58,680,000 x 1.016 is exactly 59,618,880, so this line tests the rate and the next one the
    // rounding.
    EXPECT_EQ(Finance_Grow(58680000, 1), 59618880);
    EXPECT_EQ(Finance_Grow(442114, 0), 442110) << "even this season's amount is rounded to tens";
    EXPECT_EQ(Finance_GetCap(0), 58680000);
    Finance_NewSeason();
    EXPECT_EQ(Franchise_GetFinanceValue(FINANCE_SALARY_CAP), 59618880);
    EXPECT_EQ(Franchise_GetFinanceValue(FINANCE_INFLATION_YEARS), 1);
    EXPECT_EQ(Finance_GetMinSalary(), Finance_Grow(442114, 1));
}

TEST_F(OffseasonTest, CapRoomTakesThePayrollAndWhatWaivedPlayersAreStillOwed)
{
    TEAM_RECORD* team = Team(0);
    // Nine players at 1,000,000 each make the 9,000,000 expected for this season and the next.
    for (int32_t k = 0; k < PLAYERS; ++k) GiveContract(Player(0, k), 2, 1000000);
    Finance_RecomputePayrolls();
    EXPECT_EQ(Finance_GetPayroll(team, 0), 9000000);
    EXPECT_EQ(Finance_GetPayroll(team, 1), 9000000);
    EXPECT_EQ(Finance_GetPayroll(team, 2), 0) << "two-year contracts run out after next season";
    PLAYER_RECORD* cut = Player(0, 8);
    GiveContract(cut, 3, 2000000);
    // With one salary raised to 2,000,000 the payroll is 10,000,000 before the waiver. The test
    // does not recompute afterwards, so the 8,000,000 below shows that the waiver takes his salary
    // off the payroll.
    Finance_RecomputePayrolls();
    Franchise_WaivePlayer(team, cut);
    EXPECT_EQ(Finance_GetPayroll(team, 0), 8000000);
    for (int32_t n = 0; n < 4; ++n) EXPECT_EQ(Finance_GetOwed(team, n), n < 3 ? 2000000 : 0) << "season " << n;
    // The debt counts against the cap like payroll does: 58,680,000 - 8,000,000 - 2,000,000 leaves
    // 48,680,000.
    EXPECT_EQ(Finance_GetCapRoom(team, 0, 1.0f), 58680000 - 8000000 - 2000000);
    // A cost is reported as a negative amount, here the 8,000,000 of payroll plus the 2,000,000
    // owed.
    EXPECT_EQ(Finance_GetSeasonCost(team, 0, 0), -10000000);
}

TEST_F(OffseasonTest, AWaivedDebtRunsThreeSeasonsThenTheReleasedFlagClears)
{
    PLAYER_RECORD* p = Player(0, 3);
    GiveContract(p, 3, 2000000);
    Franchise_WaivePlayer(Team(0), p);
    EXPECT_TRUE(Roster_IsInPool(p));
    EXPECT_EQ(ReleasedList_GetReleasingTeam(p), Team(0));
    const TRANSACTION_ENTRY* logged = TransactionLog_GetEntry(TransactionLog_GetCount() - 1);
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(logged->type, TRANSACTION_WAIVER);
    ASSERT_EQ(logged->argCount, 2);
    // Log arguments are 32 bits wide, so the pointer is cut down the same way before comparing; on
    // a 64-bit build this matches just the low half.
    EXPECT_EQ(logged->args[0].value, static_cast<int32_t>(reinterpret_cast<uintptr_t>(Team(0))));
    EXPECT_EQ(logged->args[1].value, static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)));
    for (int32_t season = 1; season <= 3; ++season) {
        // Reads offset 0 in every pass: ageing the list moves next season's debt into this
        // season's place. Checking before ageing means the third pass still finds the last
        // 2,000,000, and the third ageing removes it.
        EXPECT_EQ(Finance_GetOwed(Team(0), 0), 2000000) << "season " << season << " still owes him";
        EXPECT_EQ(PlayerRec_GetFlag6(p), 1);
        ReleasedList_AgeTeam(0);
    }
    EXPECT_EQ(Finance_GetOwed(Team(0), 0), 0);
    EXPECT_EQ(PlayerRec_GetFlag6(p), 0);
    EXPECT_EQ(ReleasedList_CountTeam(Team(0)), 0);
}

TEST_F(OffseasonTest, AnEleventhWaiverRecordsNoDebt)
{
    // Nine of team 0 and two of team 2 waived by team 0 in turn.
    std::vector<PLAYER_RECORD*> cut;
    for (int32_t k = 0; k < PLAYERS; ++k) cut.push_back(Player(0, k));
    cut.push_back(Player(2, 0));
    cut.push_back(Player(2, 1));
    for (PLAYER_RECORD* p : cut) {
        GiveContract(p, 1, 1000000);
        // Removal needs the team the player is on now, so his team field is changed last. Team 0's
        // own players simply leave and rejoin.
        RosterTeam_RemovePlayer(PlayerRec_GetTeam(p), p);
        RosterTeam_AddPlayer(Team(0), p);
        PlayerRec_SetTeam(p, Team(0));
    }
    for (PLAYER_RECORD* p : cut) Franchise_WaivePlayer(Team(0), p);
    // The team's list holds ten entries, so ten debts of 1,000,000 are recorded and the eleventh
    // is dropped.
    EXPECT_EQ(ReleasedList_CountTeam(Team(0)), 10);
    EXPECT_EQ(Finance_GetOwed(Team(0), 0), 10000000);
    EXPECT_EQ(PlayerRec_GetFlag6(cut.back()), 0) << "no entry, no released terms";
    EXPECT_TRUE(Roster_IsInPool(cut.back())) << "he is a free agent all the same";
}

TEST_F(OffseasonTest, AskingSalaryFollowsTheValueCurveAndStopsAgeingAtThirtySeven)
{
    PLAYER_RECORD* p = Player(0, 2);
    p->ratings[32] = 60;
    SetAge(p, 25);
    float v = 0.0f;
    // Searches for a rating whose value lies on one segment of the curve, since the formula below
    // holds for that segment alone.
    for (int32_t r = 40; r <= 99 && !(v > 0.77f && v <= 0.84f); ++r) {
        SetAllRatings(p, r);
        v = Franchise_PlayerValue(p);
    }
    ASSERT_TRUE(v > 0.77f && v <= 0.84f) << "a rating gives a value between 0.77 and 0.84";
    // Straight line between the segment's ends: a value of 0.805 is halfway and would ask
    // 6,360,000. The tolerance of 20 covers rounding to tens and float error.
    const double expected = 4240000.0 + (8480000.0 - 4240000.0) * (v - 0.77) / 0.07;
    EXPECT_NEAR(Franchise_AskingSalary(p), expected, 20.0);

    Finance_NewSeason();
    EXPECT_NEAR(Franchise_AskingSalary(p), expected * 1.016, 20.0) << "grown by the seasons of inflation";

    SetAge(p, 37);
    const int32_t at37 = Franchise_AskingSalary(p);
    SetAge(p, 45);
    EXPECT_EQ(Franchise_AskingSalary(p), at37);
    // One new season has begun by now, so the minimum he falls back to has grown once too.
    SetAllRatings(p, 50);
    EXPECT_EQ(Franchise_AskingSalary(p), Finance_Grow(442114, 1)) << "a weak player asks the minimum";
}

TEST_F(OffseasonTest, RetirementChanceByAgeRatingAndSeason)
{
    struct CASE {
        int32_t age;
        float lo, hi;  // overall rating band
        int32_t season;
        float chance;
    };
    // The last two rows differ in the season number alone, which lifts the chance from 0.27 to
    // 0.45.
    const CASE cases[] = {
        {34, 0.0f, 0.75f, 0, 0.0f},     // k = 0
        {40, 0.0f, 0.75f, 0, 1.0f},     // k = 6
        {38, 0.75f, 0.78f, 0, 0.27f},   // k = 3, first season
        {38, 0.75f, 0.78f, 4, 0.45f},   // k = 3, from the fifth season on
    };
    PLAYER_RECORD* p = Player(0, 4);
    for (const CASE& c : cases) {
        ASSERT_TRUE(RateInto(p, c.lo, c.hi)) << c.lo;
        SetAge(p, c.age);
        GameMode_SetSeasonNumber(c.season);
        int32_t retired = 0;
        const int32_t draws = 4000;
        for (int32_t i = 0; i < draws; ++i) retired += Franchise_WillRetire(p);
        // At a chance of 0.45, 4000 draws have a standard deviation of about 0.008, so 0.03 leaves
        // almost four of them as margin.
        EXPECT_NEAR(static_cast<float>(retired) / draws, c.chance, 0.03f) << "age " << c.age << " season " << c.season;
    }
}

TEST_F(OffseasonTest, AComputerTeamOfSeventeenWaivesItsTwoWeakestAtItsMostCrowdedPosition)
{
    TEAM_RECORD* team = Team(0);
    for (int32_t k = 0; k < 8; ++k) {
        // Index 0 is a different player each time because the one before has just left team 3.
        // Eight moves bring team 0 from 9 to 17.
        PLAYER_RECORD* p = Player(3, 0);
        RosterTeam_RemovePlayer(Team(3), p);
        RosterTeam_AddPlayer(team, p);
        PlayerRec_SetTeam(p, team);
        GiveContract(p, 1, 500000);
    }
    ASSERT_EQ(Franchise_GetTeamPlayerCount(team), 17);
    // Young players of different potential: no two share a value.
    int32_t potential = 60;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        SetAge(p, 20);
        p->ratings[32] = static_cast<uint8_t>(potential++);
    }
    // The league's rule, step by step: the position with the most players, its weakest player.
    std::vector<PLAYER_RECORD*> expected;
    std::vector<PLAYER_RECORD*> left;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) left.push_back(p);
    for (int32_t cut = 0; cut < 2; ++cut) {
        // Recounted for each cut, since the first can change which position is fullest: 4, 4, 3,
        // 3, 3 loses one at position 0, then one at position 1.
        int32_t count[5] = {};
        for (PLAYER_RECORD* p : left) ++count[p->position];
        int32_t crowded = 0;
        // The strict comparison gives a tie to the lowest position.
        for (int32_t k = 1; k < 5; ++k) crowded = count[k] > count[crowded] ? k : crowded;
        auto weakest = left.end();
        for (auto it = left.begin(); it != left.end(); ++it)
            if ((*it)->position == crowded && (weakest == left.end() || Franchise_PlayerValue(*it) < Franchise_PlayerValue(*weakest)))
                weakest = it;
        // Stored before the erase, which invalidates the iterator.
        expected.push_back(*weakest);
        left.erase(weakest);
    }
    Franchise_TrimComputerRosters();
    EXPECT_EQ(Franchise_GetTeamPlayerCount(team), 15);
    for (PLAYER_RECORD* p : expected) {
        EXPECT_FALSE(RosterTeam_HasPlayer(team, p));
        EXPECT_TRUE(Roster_IsInPool(p));
    }
    EXPECT_EQ(Franchise_GetTeamPlayerCount(Team(1)), PLAYERS) << "the user's team is left alone";
}

TEST_F(OffseasonTest, JerseyNumbersComeFromThePositionsBasesAndAlwaysExist)
{
    TEAM_RECORD* team = Team(0);
    PLAYER_RECORD* guard = Player(0, 1);
    guard->position = 1;
    // The other eight wear 1 to 8: the guard keeps 40 when asked, and takes a free number otherwise.
    int32_t n = 1;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (p != guard) PlayerRec_SetJerseyNumber(p, n++);
    PlayerRec_SetJerseyNumber(guard, 40);
    EXPECT_EQ(Franchise_ChooseJerseyNumber(guard, team, 1), 40);
    // Each base opens a run of six, here 1-6, 7-12, 20-25 and 30-35. With 1 to 8 taken, 9-12,
    // 20-25 and 30-35 remain.
    const int32_t bases[] = {1, 7, 20, 30};
    for (int32_t round = 0; round < 20; ++round) {
        const int32_t number = Franchise_ChooseJerseyNumber(guard, team, 0);
        EXPECT_GT(number, 8) << "never a teammate's number";
        bool fromBase = false;
        for (int32_t b : bases) fromBase = fromBase || (number >= b && number < b + 6);
        EXPECT_TRUE(fromBase) << number;
        // The chosen number is also written to the player, not just returned.
        EXPECT_EQ(PlayerRec_GetJerseyNumber(guard), number);
    }
    // A number a teammate wears is never kept.
    PLAYER_RECORD* mate = Player(0, 0);
    PlayerRec_SetJerseyNumber(guard, 9);
    PlayerRec_SetJerseyNumber(mate, 9);
    EXPECT_NE(Franchise_ChooseJerseyNumber(guard, team, 1), 9) << "a number a teammate wears is not kept";
}

TEST_F(OffseasonTest, RosterLimitsAndPositionNeeds)
{
    EXPECT_EQ(Franchise_RosterHasRoom(Team(0)), 1);
    EXPECT_EQ(Franchise_RosterCanRelease(Team(0)), 0) << "nine players: none can go";
    int32_t needs[5], surplus[5], counts[5];
    Franchise_PositionNeeds(needs, Team(0));
    Franchise_PositionSurplus(surplus, Team(0));
    Franchise_PositionCounts(counts, Team(0));
    for (int32_t p = 0; p < 5; ++p) {
        const int32_t at = RosterTeam_CountAtPosition(Team(0), p);
        // The three arrays are the head count less a different constant, and may go negative:
        // three players at a position give 1, -1 and 2.
        EXPECT_EQ(needs[p], at - 2);
        EXPECT_EQ(surplus[p], at - 4);
        EXPECT_EQ(counts[p], at - 1);
        EXPECT_EQ(Franchise_MinAtPosition(p), 2);
    }
    // Positions run from 0 to 4, so 5 tests the out-of-range answer.
    EXPECT_EQ(Franchise_MinAtPosition(5), 0);
}

TEST_F(OffseasonTest, MaxSalaryByYearsOfService)
{
    PLAYER_RECORD* p = Player(0, 0);
    const struct {
        int32_t years;
        int32_t max;
    } cases[] = {{0, 13041000}, {6, 13041000}, {7, 15647000}, {9, 15647000}, {10, 18257000}, {31, 18257000}};
    for (const auto& c : cases) {
        // Years of service fill five bits from bit 10, which makes 31 the largest testable value.
        // The cases sit on both sides of the steps at 7 and 10.
        p->word336 = (p->word336 & ~(0x1Fu << 10)) | (static_cast<uint32_t>(c.years) << 10);
        EXPECT_EQ(Franchise_MaxSalary(p), c.max) << c.years << " years";
    }
}

TEST_F(OffseasonTest, AWaivedPlayerLeavesEveryTradeThatHeldHim)
{
    PLAYER_RECORD* p = Player(0, 2);
    GiveContract(p, 2, 1000000);
    // The deal is one of the league's own records rather than a local one, so the waiver can find
    // it.
    TRADE_RECORD* deal = Trade_GetRecord(1);
    Trade_InitEmpty(deal);
    ASSERT_TRUE(Trade_AddPlayerItem(deal, Team(0), Team(2), p));
    ASSERT_TRUE(Trade_HasPlayer(deal, p));
    Franchise_WaivePlayer(Team(0), p);
    EXPECT_FALSE(Trade_HasPlayer(deal, p)) << "a deal for a player his team let go cannot go through";
}

}  // namespace
