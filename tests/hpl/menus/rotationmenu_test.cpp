// The rotation's minute rules on a team of thirteen: the caps of 48 a player and 240 a team, the
// starters' last minute, the players with minutes leading the order, and the check on leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/rotationmenu.h"

namespace {

// A team of thirteen zeroed players, one more than the twelve active places. Both orders start out
// the same: players is the order of rotation 0 and players2 that of rotation 1.
class RotationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // Sized once, before the team takes pointers into it; growing the vector later would leave
        // those pointers dangling.
        players_.assign(kPlayers, PLAYER_RECORD{});
        std::memset(&team_, 0, sizeof team_);
        for (int32_t i = 0; i < kPlayers; ++i) {
            std::memset(&players_[i], 0, sizeof(PLAYER_RECORD));
            players_[i].playerId = static_cast<uint16_t>(100 + i);
            team_.players[i] = &players_[i];
            team_.players2[i] = &players_[i];
        }
        team_.playerCount = kPlayers;
    }
    void TearDown() override { StandIn_Reset(); }
    void Give(const std::vector<int32_t>& minutes)
    {
        // Minutes go by place in the current main order, so after a reorder the same list would
        // reach different players.
        for (size_t i = 0; i < minutes.size(); ++i) Rotation_SetMinutes(team_.players[i], 0, minutes[i]);
    }
    int32_t Minutes(int32_t place) const { return Rotation_GetMinutes(team_.players[place], 0); }

    static constexpr int32_t kPlayers = 13;
    std::vector<PLAYER_RECORD> players_;
    TEAM_RECORD team_;
};

TEST_F(RotationTest, MinutesStopAtFortyEightAPlayerAndTwoHundredFortyATeam)
{
    // The total is 207, well under 240, so the player's own cap is what stops him: the first of
    // five additions takes him from 47 to 48 and the other four change nothing.
    Give({47, 40, 40, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0});
    int32_t cursor = 0;
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Rotation_AddMinute(&team_, 0, &cursor), 0u);
    EXPECT_EQ(Minutes(0), 48) << "a player stops at 48";
    // Four times 48 plus 47 is 239, so one more minute for the fifth player fills the team.
    Give({48, 48, 48, 48, 47, 0, 0, 0, 0, 0, 0, 0, 0});
    cursor = 4;
    Rotation_AddMinute(&team_, 0, &cursor);
    EXPECT_EQ(Rotation_SumMinutes(&team_, 0, 0), 240);
    // This player has 0 minutes, far from his own cap, so the team's total must be what refuses
    // him.
    cursor = 5;
    Rotation_AddMinute(&team_, 0, &cursor);
    EXPECT_EQ(Rotation_SumMinutes(&team_, 0, 0), 240) << "the team stops at 240";
    EXPECT_EQ(Minutes(5), 0);
    // Index 12 is one past the active places. The team is full as well, yet the refusal reported
    // is the one about the place.
    cursor = 12;
    EXPECT_EQ(Rotation_AddMinute(&team_, 0, &cursor), ROTATION_TEXT_CANNOT_PLAY) << "place 13 never gets minutes";
}

TEST_F(RotationTest, AStarterKeepsHisLastMinuteOnTheMainRotationOnly)
{
    Give({1, 40, 40, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0});
    int32_t cursor = 0;
    EXPECT_EQ(Rotation_RemoveMinute(&team_, 0, &cursor), ROTATION_TEXT_STARTER_MINUTE);
    EXPECT_EQ(Minutes(0), 1);
    // The same player holds a single minute again, this time in rotation 1.
    Rotation_SetMinutes(team_.players2[0], 1, 1);
    EXPECT_EQ(Rotation_RemoveMinute(&team_, 1, &cursor), 0u);
    EXPECT_EQ(Rotation_GetMinutes(team_.players2[0], 1), 0) << "the alternate rotation lets him reach 0";
    EXPECT_EQ(cursor, 0) << "and he stays in place";
}

TEST_F(RotationTest, AFirstMinuteMovesAPlayerToTheEndOfThoseWithMinutes)
{
    // Places 0 to 5 hold minutes, so the first place after them is 6. The player moves there from
    // 9 and the cursor follows him.
    Give({30, 30, 30, 30, 30, 20, 0, 0, 0, 0, 0, 0, 0});
    PLAYER_RECORD* ninth = team_.players[9];
    int32_t cursor = 9;
    Rotation_AddMinute(&team_, 0, &cursor);
    EXPECT_EQ(cursor, 6);
    EXPECT_EQ(team_.players[6], ninth) << "he joins those with minutes";
    EXPECT_EQ(Minutes(6), 1);
}

TEST_F(RotationTest, WithNobodyHoldingMinutesTheFirstMinuteStaysInTheActivePlaces)
{
    Give({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    team_.playerCount = kPlayers;
    // The starters get their minute by the rules; take the bench's eleventh player.
    for (int32_t i = 0; i < kPlayers; ++i) Rotation_SetMinutes(team_.players[i], 1, 0);
    // Index 10 lies within the twelve active places, so the addition is not refused for its place.
    int32_t cursor = 10;
    Rotation_SetMinutes(team_.players2[10], 1, 0);
    // Nobody has minutes, so the end of those who do is place 0, and the player and the cursor
    // both move there.
    Rotation_AddMinute(&team_, 1, &cursor);
    EXPECT_EQ(cursor, 0) << "to the first place, not past the twelve active ones";
    EXPECT_EQ(Rotation_GetMinutes(team_.players2[0], 1), 1);
}

// Counts the calls of both callbacks below; a test sets it to 0 before it relies on the count.
int32_t g_asked = 0;
// Answers 1, which sends the user back to the rotation.
int32_t AnswerBack(uint32_t, uint32_t, void*)
{
    ++g_asked;
    return 1;
}
// Answers 0, which has the rotation computed.
int32_t AnswerFill(uint32_t, uint32_t, void*)
{
    ++g_asked;
    return 0;
}

TEST_F(RotationTest, LeavingShortOfTheMinutesAsksAndRefusesUntilFilled)
{
    Give({48, 48, 48, 48, 47, 0, 0, 0, 0, 0, 0, 0, 0});
    g_asked = 0;
    EXPECT_EQ(Rotation_Validate(&team_, AnswerBack, nullptr), 0) << "239 minutes: back to the rotation";
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(Rotation_SumMinutes(&team_, 0, 0), 239) << "nothing changed";
    EXPECT_EQ(Rotation_Validate(&team_, AnswerFill, nullptr), 1) << "the computed fill lets him leave";
    EXPECT_EQ(Rotation_SumMinutes(&team_, 0, 0), 240);
    // The filling call was counted too, so the count starts over. AnswerBack is passed because a
    // question asked by mistake would also turn the result into 0.
    g_asked = 0;
    EXPECT_EQ(Rotation_Validate(&team_, AnswerBack, nullptr), 1);
    EXPECT_EQ(g_asked, 0) << "a complete rotation asks nothing";
}

TEST_F(RotationTest, TheComputedFillGivesExactlyTwoHundredForty)
{
    // Starts from 12 uneven minutes, so a fill that simply added 240 would overshoot.
    Give({3, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Rotation_AutoFill(&team_);
    EXPECT_EQ(Rotation_SumMinutes(&team_, 0, 0), 240);
    for (int32_t i = 0; i < 5; ++i) EXPECT_GT(Minutes(i), 0) << "starter " << i;
    for (int32_t i = 0; i < kPlayers; ++i) EXPECT_LE(Minutes(i), 48);
}

}  // namespace
