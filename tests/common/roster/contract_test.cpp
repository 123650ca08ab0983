/*
 * Checks how a player's seven contract years are filled from a first salary and a kind of raise,
 * and how they are read, shifted and cleared. Each test starts from a zeroed record and compares
 * single years, or the whole record where nothing may change.
 */
#include "common/code/roster/contract.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The memset zeroes padding as well, so two blank records can be compared byte by byte.
PLAYER_RECORD Blank()
{
    PLAYER_RECORD p;
    std::memset(&p, 0, sizeof(p));
    return p;
}

TEST(ContractTest, SevenYearRaisesRoundInSinglePrecision)
{
    // Every year is worked from the rounded year before it. In the first row 8052550 raised by 10%
    // is exactly 8857805, but the expected 8857806 carries the single-precision rounding. In the
    // second, 814506 less 5% is 773780.7, stored as 773781.
    struct {
        int32_t kind, first;
        int32_t years[7];
    } cases[] = {
        {CONTRACT_RAISE_10, 5000000, {5000000, 5500000, 6050000, 6655000, 7320500, 8052550, 8857806}},
        {CONTRACT_CUT_5, 1000000, {1000000, 950000, 902500, 857375, 814506, 773781, 735092}},
        {CONTRACT_FLAT, 700, {700, 700, 700, 700, 700, 700, 700}},
        {CONTRACT_FLAT_3, 700, {700, 700, 700, 700, 700, 700, 700}},
    };
    for (const auto& c : cases) {
        PLAYER_RECORD p = Blank();
        RosterPlayer_FillContractSalaries(&p, c.kind, 7, c.first, 0);
        for (int32_t y = 0; y < 7; ++y) {
            EXPECT_EQ(RosterPlayer_GetContractSalary(&p, y), c.years[y]) << "kind " << c.kind << " year " << y;
        }
        // Six raises on the first salary must reach the seventh stored year. The flat kind is left
        // out because it reads the player's record instead of applying a rate.
        if (c.kind != CONTRACT_FLAT) {
            EXPECT_EQ(Contract_GetSalaryAfterRaises(c.first, 6, &p, c.kind), c.years[6]);
        }
    }
}

TEST(ContractTest, SmallSalariesUnderEachRate)
{
    // Halves round away from zero: 15 raised by 10% is 16.5 and becomes 17, and -15 becomes -17.
    // These kinds need no player, so null is passed.
    struct {
        int32_t salary, kind, expected;
    } cases[] = {
        {1, CONTRACT_RAISE_10, 1}, {1, CONTRACT_RAISE_5, 1}, {1, CONTRACT_CUT_5, 1},
        {15, CONTRACT_RAISE_10, 17}, {15, CONTRACT_RAISE_5, 16}, {15, CONTRACT_CUT_5, 14},
        {-15, CONTRACT_RAISE_10, -17}, {-15, CONTRACT_RAISE_5, -16}, {-15, CONTRACT_CUT_5, -14},
        {15, CONTRACT_FLAT_3, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Contract_GetSalaryAfterRaises(c.salary, 1, nullptr, c.kind), c.expected) << c.salary << " kind " << c.kind;
    }
    EXPECT_EQ(Contract_GetSalaryAfterRaises(15, 0, nullptr, CONTRACT_RAISE_10), 15);
}

TEST(ContractTest, YearsOutsideTheContractAreIgnored)
{
    PLAYER_RECORD p = Blank();
    RosterPlayer_SetContractSalary(&p, 7, 99);
    RosterPlayer_SetContractSalary(&p, -1, 99);
    PLAYER_RECORD blank = Blank();
    EXPECT_EQ(std::memcmp(&p, &blank, sizeof(p)), 0);
    EXPECT_EQ(RosterPlayer_GetContractSalary(&p, 7), 0);
    EXPECT_EQ(RosterPlayer_GetContractSalary(&p, -1), 0);

    RosterPlayer_FillContractSalaries(&p, CONTRACT_RAISE_10, 2, 100, 2);
    EXPECT_EQ(std::memcmp(&p, &blank, sizeof(p)), 0) << "start 2, end 2 fills nothing";
    // The arguments run kind, end, first salary, start. End 9 is cut to the seven years, so only
    // years 5 and 6 are filled, with 100 and 110.
    RosterPlayer_FillContractSalaries(&p, CONTRACT_RAISE_10, 9, 100, 5);
    EXPECT_EQ(p.contract[5], 100);
    EXPECT_EQ(p.contract[6], 110);

    p.contract[3] = 42;
    EXPECT_EQ(Contract_GetSalaryAfterRaises(1, 4, &p, CONTRACT_FLAT), 42) << "the flat kind reads year n - 1";
    EXPECT_EQ(Contract_GetSalaryAfterRaises(1, 0, &p, CONTRACT_FLAT), 0);
}

TEST(ContractTest, ShiftClearAndSeasonCount)
{
    PLAYER_RECORD p = Blank();
    // The gap and the 7 in the last year make the shift visible: the 7 moves from index 6 to 5 and
    // a zero enters behind it.
    int32_t years[7] = {1, 2, 3, 0, 0, 0, 7};
    std::memcpy(p.contract, years, sizeof(years));
    RosterPlayer_ShiftContractYears(&p);
    int32_t shifted[7] = {2, 3, 0, 0, 0, 7, 0};
    EXPECT_EQ(std::memcmp(p.contract, shifted, sizeof(shifted)), 0);
    std::memcpy(p.contract, years, sizeof(years));
    RosterPlayer_ClearContractSalaries(&p);
    EXPECT_EQ(p.contract[0], 0);
    EXPECT_EQ(p.contract[5], 0);
    EXPECT_EQ(p.contract[6], 7) << "the last year stays";
    EXPECT_EQ(RosterPlayer_GetCurrentSalary(&p), 0);

    // The bits above the low five are set to show that they are ignored. A field of 2 matches a
    // count of 1, and a field of 3 matches 0.
    p.word408 = 0xFFE0u | 2u;
    EXPECT_EQ(RosterPlayer_HasSeasonCount(&p, 1), 1);
    EXPECT_EQ(RosterPlayer_HasSeasonCount(&p, 0), 0);
    p.word408 = 3;
    EXPECT_EQ(RosterPlayer_HasSeasonCount(&p, 0), 1);
}

}  // namespace
