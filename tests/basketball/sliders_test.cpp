/*
 * Tests a table of float sliders that holds one value per entry for each of two sides, 0 for the
 * person and 1 for the computer, and the team tuning values built on it. A tuning value takes a
 * part of a team record, subtracts 50 and adds the slider of the side asked for. The tests share
 * the global slider table, its one backup and the home and away team records, so the fixture sets
 * these up again before each test.
 */
#include "basketball/code/sliders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "tests/support/drill_probe.h"

namespace {

class Sliders : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Sliders_Reset();
        TeamTuning_Restore();  // no backup of an earlier test survives
        std::memset(Game_GetHomeTeam(), 0, sizeof(TEAM_RECORD));
        std::memset(Game_GetAwayTeam(), 0, sizeof(TEAM_RECORD));
    }
    void TearDown() override
    {
        Sliders_Reset();
        StandIn_Reset();
    }
    static void FlaggedDrill()
    {
        DrillProbe_Set(1);
        DrillProbe_Set(1);
    }
    // n counts from the first byte field, so the enum values after it have to follow in order; the
    // tests use 0 to 11.
    static void SetByte(TEAM_RECORD* team, int32_t n, int32_t v)
    {
        TeamRec_SetField(team, static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + n), v);
    }
};

TEST_F(Sliders, ResetReadsZeroExceptTheFrequencySlider)
{
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t e = 0; e < SLIDER_ENTRIES; ++e) {
            EXPECT_EQ(Sliders_GetValue(e, side), e == SLIDER_ENTRY_FREQUENCY ? -1.0f : 0.0f) << "entry " << e;
        }
        float (*getters[])(int32_t) = {Slider_GetEntry20, Slider_GetEntry24, Slider_GetEntry26, Slider_GetEntry35};
        for (auto g : getters) EXPECT_EQ(g(side), 0.0f);
    }
    // With every team part at 50 the team tuning values read their sliders only.
    for (int32_t n = 0; n < 12; ++n) {
        // 50 is the neutral value of a part: 50 - 50 plus a slider of 0 gives the 0 expected
        // below.
        SetByte(Game_GetHomeTeam(), n, 50);
    }
    TeamRec_SetFloat(Game_GetHomeTeam(), TEAM_FLOAT_252, 50.0f);
    EXPECT_EQ(TeamTuning_GetByte0(0, 1), 0.0f);
    EXPECT_EQ(TeamTuning_GetByte11(1, 1), 0.0f);
    EXPECT_EQ(TeamTuning_GetFloat(0, 1), 0.0f);
    EXPECT_EQ(TeamTuning_GetCoach56(0, 1), 0.0f) << "no head coach counts as 50";
    EXPECT_EQ(TeamTuning_GetCoach59(1, 1), 0.0f);
    EXPECT_EQ(Sliders_GetSide(), 0);
}

TEST_F(Sliders, SaveThenLoadGivesTheSameBytes)
{
    for (int32_t e = 0; e < SLIDER_ENTRIES; ++e) {
        // The values differ by entry and have opposite signs on the two sides, so a mix-up would
        // show: entry 10 holds 2.5 and -5.
        Sliders_SetValue(e, 0, 0.25f * static_cast<float>(e));
        Sliders_SetValue(e, 1, -0.5f * static_cast<float>(e));
    }
    ASSERT_EQ(Sliders_GetSaveSize(), 376);
    uint8_t saved[376];
    Sliders_Save(saved);
    // Without this reset a load that did nothing would pass.
    Sliders_Reset();
    ASSERT_EQ(Sliders_Load(saved, sizeof(saved)), 1);
    uint8_t again[376];
    Sliders_Save(again);
    EXPECT_EQ(std::memcmp(saved, again, sizeof(saved)), 0);
    SLIDER_TABLE copy;
    Sliders_CopyTo(&copy);
    EXPECT_EQ(std::memcmp(&copy, saved, sizeof(saved)), 0);
    EXPECT_EQ(Sliders_GetValue(10, 1), -5.0f);
}

TEST_F(Sliders, ABadBlockIsRefusedAndChangesNothing)
{
    Sliders_SetValue(3, 0, 7.0f);
    uint8_t before[376];
    Sliders_Save(before);
    // Four bytes longer than a good block, so the 380-byte case describes memory that exists.
    uint8_t block[380] = {};
    struct CASE {
        const char* what;
        uint32_t size;
        float poison;
    } cases[] = {
        {"short block", 372, 0.0f},
        {"long block", 380, 0.0f},
        {"empty block", 0, 0.0f},
        {"not a number", 376, std::numeric_limits<float>::quiet_NaN()},
        {"infinite", 376, std::numeric_limits<float>::infinity()},
    };
    for (const CASE& c : cases) {
        std::memset(block, 0, sizeof(block));
        // At eight bytes an entry, offset 164 is entry 20, side 1. The zeros before it would wipe
        // the 7 in entry 3 if a load copied values while still checking them.
        std::memcpy(block + 8 * 20 + 4, &c.poison, sizeof(float));
        EXPECT_EQ(Sliders_Load(block, c.size), c.poison == 0.0f && c.size == 376 ? 1 : 0) << c.what;
        uint8_t after[376];
        Sliders_Save(after);
        EXPECT_EQ(std::memcmp(before, after, sizeof(after)), 0) << c.what << ": the table stays as it was";
    }
    EXPECT_EQ(Sliders_Load(nullptr, 376), 0);
}

TEST_F(Sliders, TeamTuningAddsTheSliderToTheTeamPart)
{
    SetByte(Game_GetHomeTeam(), 3, 70);
    Sliders_SetValue(27, 0, 5.0f);
    // The first argument is the slider's side; the second picks the home team with 1 and the away
    // team with 0. Here 70 - 50 + 5 = 25, side 1 gives 70 - 50 + 0 = 20, and the away team 0 - 50
    // + 5 = -45.
    EXPECT_EQ(TeamTuning_GetByte3(0, 1), 25.0f);
    EXPECT_EQ(TeamTuning_GetByte3(1, 1), 20.0f) << "the computer's side has its own slider";
    EXPECT_EQ(TeamTuning_GetByte3(0, 0), -45.0f) << "the away team's byte is 0";
    FlaggedDrill();
    EXPECT_EQ(TeamTuning_GetByte3(0, 1), 20.0f) << "a flagged drill reads the slider as 0";
    EXPECT_EQ(Slider_GetEntry27(0), 0.0f);
    DrillProbe_Set(0);
    EXPECT_EQ(Slider_GetEntry27(0), 5.0f) << "a drill without the flag keeps the sliders";
}

TEST_F(Sliders, BackupSideAndCopies)
{
    Sliders_SetValue(5, 0, 2.0f);
    TeamTuning_Restore();
    EXPECT_EQ(Sliders_GetValue(5, 0), 2.0f) << "restore without a save changes nothing";
    TeamTuning_Save();
    Sliders_SetValue(5, 0, 9.0f);
    TeamTuning_Restore();
    EXPECT_EQ(Sliders_GetValue(5, 0), 2.0f);
    Sliders_SetValue(5, 0, 4.0f);
    TeamTuning_Restore();
    EXPECT_EQ(Sliders_GetValue(5, 0), 4.0f) << "the backup is used once";

    Sliders_CopyPersonToComputer();
    EXPECT_EQ(Sliders_GetValue(5, 1), 4.0f);

    EXPECT_EQ(Sliders_ToggleSide(), 1);
    EXPECT_EQ(Sliders_GetSide(), 1);
    // This writes to the side in use, which is 1 after the toggle; side 0 keeps the -1 from the
    // reset.
    Sliders_SetEntry46(0.5f);
    EXPECT_EQ(Sliders_GetValue(46, 1), 0.5f);
    EXPECT_EQ(Sliders_GetValue(46, 0), -1.0f);
    EXPECT_EQ(Sliders_ToggleSide(), 2) << "returns the incremented side";
    EXPECT_EQ(Sliders_GetSide(), 0) << "and wraps the stored one";
}

}  // namespace
