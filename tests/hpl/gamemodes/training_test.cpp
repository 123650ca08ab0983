/*
 * Checks a training plan from its packed form to its effect on a team. Training_Schedule puts a
 * start event in the calendar; processing that day raises ratings and a condition field and adds
 * an end event, and processing the end day takes the changes back. The plan finds its team through
 * the user slot, so a user team has to exist and be active before scheduling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/calendar.h"
#include "common/code/roster/playerrec.h"
#include "hpl/code/gamemodes/training.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class TrainingTest : public FranchiseTest {
protected:
    enum : uint32_t { OPTION_TRAINING_CONDITION = 0x2A4 };
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({1});
        GameMode_SetCurrentDate(Date_Make(2010, 10, 20, 12, 0));
        SetOption(OPTION_TRAINING_CONDITION, 1);
    }
    // The option goes back to 0 while the franchise is still up, before the base fixture takes it
    // down.
    void TearDown() override
    {
        SetOption(OPTION_TRAINING_CONDITION, 0);
        FranchiseTest::TearDown();
    }
};

TEST_F(TrainingTest, AHardWeekOfFocusSevenRaisesTheTeamForFiveDaysAndTiresIt)
{
    TEAM_RECORD* team = Team(1);
    PLAYER_RECORD* star = Player(1, 0);
    // A plan names its player by his index in the league's player array, not by his place on the
    // team, hence the pointer difference.
    const int32_t starIndex = static_cast<int32_t>(star - Roster_GetPlayer(0));
    std::vector<uint8_t> before37, before38;
    std::vector<int32_t> condition;
    for (int32_t k = 0; k < PLAYERS; ++k) {
        PlayerRec_SetField(Player(1, k), PLAYER_FIELD_BYTE140, 40);
        before37.push_back(Player(1, k)->ratings[1]);
        before38.push_back(Player(1, k)->ratings[2]);
    }
    const uint8_t otherTeam = Player(0, 0)->ratings[1];
    Franchise_SetActiveTeam(team);
    const PACKED_DATE start = Date_Make(2010, 10, 21, 0, 0);
    // Focus 7, intensity 3, five days, with the star singled out: he gains 6 in both ratings where
    // the others gain 5, and the field goes from 40 to 70 for the whole team.
    Training_Schedule(Training_Make(7, 3, 5, starIndex), start);  // the slot comes from the active team
    ASSERT_EQ(Calendar_CountEvents(CALENDAR_EVENT_TRAINING_START + 0), 1);
    ASSERT_TRUE(Calendar_ProcessDay(start, nullptr));
    for (int32_t k = 0; k < PLAYERS; ++k) {
        const int32_t gain = k == 0 ? 6 : 5;
        EXPECT_EQ(Player(1, k)->ratings[1], before37[k] + gain) << "player " << k;
        EXPECT_EQ(Player(1, k)->ratings[2], before38[k] + gain) << "player " << k;
        EXPECT_EQ(PlayerRec_GetField(Player(1, k), PLAYER_FIELD_BYTE140), 70);
    }
    EXPECT_EQ(Player(0, 0)->ratings[1], otherTeam) << "only the slot's team trains";
    EXPECT_EQ(Calendar_FindEventDate(CALENDAR_EVENT_TRAINING_END + 0, 0), Date_AddDays(start, 5));
    ASSERT_TRUE(Calendar_ProcessDay(Date_AddDays(start, 5), nullptr));
    for (int32_t k = 0; k < PLAYERS; ++k) {
        EXPECT_EQ(Player(1, k)->ratings[1], before37[k]) << "the plan's end gives the amounts back";
        EXPECT_EQ(PlayerRec_GetField(Player(1, k), PLAYER_FIELD_BYTE140), 40);
    }
}

// TRAINING_NO_PLAYER comes back as a null player, and the team is the one in the user slot. A
// focus of 20 does not survive packing as 20: it reads as negative and is set to 0.
TEST_F(TrainingTest, APlanDecodesItsFieldsAndAnUnknownFocusTrainsNothing)
{
    TRAINING_PLAN p;
    Training_Decode(&p, Training_Make(3, 2, 0, TRAINING_NO_PLAYER));
    EXPECT_EQ(p.focus, 3);
    EXPECT_EQ(p.intensity, 2);
    EXPECT_EQ(p.team, Team(1));
    EXPECT_EQ(p.player, nullptr);
    Training_Decode(&p, Training_Make(20, 1, 0, 0));
    EXPECT_EQ(p.focus, 0) << "a negative focus is none";
}

}  // namespace
