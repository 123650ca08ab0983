/*
 * Drives the morale rules on a started franchise and checks both directions: what role, rating and
 * minutes do to morale, and what morale and roles do to value, interest and line-ups. Player
 * records are changed in place and then handed to the calls under test. Morale is primed by
 * writing word28 directly and read back through Morale_Get. Ratings, age and role must be set
 * before the call that judges them, since it works from the record as it stands. Several tests end
 * by switching the morale option off to show that the effects go with it.
 */
#include <gtest/gtest.h>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rostertext.h"
#include "basketball/code/lineup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/ratings/playerratings.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class MoraleTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        // A fixed date keeps ages the same on every run; SetAge counts back from this year.
        GameMode_SetCurrentDate(Date_Make(2010, 10, 20, 12, 0));
    }
    // All ratings at v; the overall rating's band, so a case names the band it relies on.
    static int32_t RateAll(PLAYER_RECORD* p, uint8_t v)
    {
        // With every rating equal, a case needs only one number to reach its band: 99 lands in
        // band 4 and 50 in band 0.
        for (uint8_t& r : p->ratings) r = v;
        return Morale_RatingBand(RosterPlayer_GetOverallRating(p));
    }
    static void SetAge(PLAYER_RECORD* p, int32_t age)
    {
        // January 1 has already passed on the date set in SetUp, so 2010 - age gives the full age:
        // 26 means born in 1984.
        PlayerRec_SetField(p, PLAYER_FIELD_BIRTH_YEAR, 2010 - age);
        PlayerRec_SetField(p, PLAYER_FIELD_BIRTH_MONTH, 1);
        PlayerRec_SetField(p, PLAYER_FIELD_BIRTH_DAY, 1);
    }
};

TEST_F(MoraleTest, PostGameDeltasFollowTheRoleBandAndMinutesTable)
{
    struct CASE {
        int32_t role;
        uint8_t ratings;
        float minutes;
        int32_t started;
        int32_t delta;
    };
    // A delta is the sum of a started-or-bench part and a minutes part. The first row is -4 - 5 =
    // -9, taking 50 to 41; the fourth is 6 + 3 = 9, taking 50 to 59.
    const CASE cases[] = {
        {ROLE_STARTER, 99, 5.0f, 0, -9},   // band 4: bench -4, band-1 minutes -5
        {ROLE_STARTER, 99, 40.0f, 1, 1},   // started 0, above 36 minutes +1
        {ROLE_SIXTH_MAN, 99, 0.0f, 0, -7},
        {ROLE_RESERVE, 50, 20.0f, 1, 9},   // band 0: started 6, 19-27 minutes +3
        {ROLE_DEVELOPMENT, 50, 30.0f, 0, 5},
    };
    PLAYER_RECORD* p = Player(0, 6);
    for (const CASE& c : cases) {
        const int32_t band = RateAll(p, c.ratings);
        // The deltas hold for one band only, so a shift in the overall formula stops the test here
        // instead of showing up as a wrong delta.
        ASSERT_EQ(band, c.ratings >= 90 ? 4 : 0) << "the case's rating band";
        Morale_SetRole(p, c.role, 0);
        // The same player serves all cases, so the previous result has to be overwritten before
        // the next update.
        p->word28 = 50;
        Morale_PostGameUpdate(p, c.minutes, 48.0f, c.started);
        EXPECT_EQ(Morale_Get(p), 50 + c.delta) << "role " << c.role << ", " << c.minutes << " minutes";
    }
    // Repeats the reserve case worth +9 from a start of 99: 108 is cut to 100.
    p->word28 = 99;
    Morale_SetRole(p, ROLE_RESERVE, 0);
    RateAll(p, 50);
    Morale_PostGameUpdate(p, 20.0f, 48.0f, 1);
    EXPECT_EQ(Morale_Get(p), 100) << "above 99 gives 100";
    SetOption(OPTION_MORALE, 0);
    Morale_PostGameUpdate(p, 0.0f, 48.0f, 0);
    EXPECT_EQ(Morale_Get(p), 100) << "with the option off morale stays";
}

TEST_F(MoraleTest, UnhappinessDependsOnRatingAndRole)
{
    struct CASE {
        uint8_t ratings;
        int32_t role;
        int32_t unhappy;
    };
    PLAYER_RECORD* p = Player(0, 7);
    for (const CASE& c : {CASE{99, 1, 1}, CASE{99, 0, 0}, CASE{50, 4, 0}}) {
        RateAll(p, c.ratings);
        Morale_SetRole(p, c.role, 0);
        EXPECT_EQ(Morale_IsUnhappy(p), c.unhappy) << int(c.ratings) << " in role " << c.role;
    }
}

TEST_F(MoraleTest, RoleChangesAreRefusedCountedAndPreviewed)
{
    PLAYER_RECORD* p = Player(0, 8);
    // Age 26 is what rules out the development role below, and morale 60 is the mark the preview
    // is compared with.
    RateAll(p, 60);
    SetAge(p, 26);
    Morale_SetRole(p, ROLE_ROTATION, 1);
    p->word28 = 60;
    EXPECT_EQ(Morale_ChangeRole(p, Team(0), ROLE_DEVELOPMENT, 0, 1, nullptr, 1, nullptr), 0)
        << "a 26-year-old cannot be a development player";
    EXPECT_EQ(Morale_GetRole(p), ROLE_ROTATION);
    // A refusal must leave both the role and the team's ten changes as they were.
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 10);

    EXPECT_EQ(Morale_ChangeRole(p, Team(0), ROLE_ROTATION, 1, 1, nullptr, 1, nullptr), 1);
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 10) << "the same role and level costs nothing";

    int32_t preview = -1;
    // The argument before the preview pointer decides whether the change is made: 0 only fills in
    // the resulting morale, 1 takes the new role and one of the ten changes.
    EXPECT_EQ(Morale_ChangeRole(p, Team(0), ROLE_STARTER, 2, 1, nullptr, 0, &preview), 1);
    EXPECT_EQ(Morale_GetRole(p), ROLE_ROTATION) << "a preview changes nothing";
    EXPECT_GT(preview, 60) << "a promotion pleases";
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 10);
    EXPECT_EQ(Morale_ChangeRole(p, Team(0), ROLE_STARTER, 2, 1, nullptr, 1, nullptr), 1);
    EXPECT_EQ(Morale_GetRole(p), ROLE_STARTER);
    EXPECT_EQ(Morale_GetRoleChanges(Team(0)), 9);

    // With the count at 0 both ways of spending a change are refused, and the count is not taken
    // below zero to allow one.
    Morale_SetRoleChanges(Team(0), 0);
    EXPECT_EQ(Morale_ChangeRole(p, Team(0), ROLE_RESERVE, 0, 1, nullptr, 1, nullptr), 0) << "no changes left";
    EXPECT_EQ(Morale_GetRole(p), ROLE_STARTER);
    EXPECT_EQ(Morale_UseRoleChange(Team(0), nullptr, 1), 0);
}

TEST_F(MoraleTest, ComputerRolesGiveTheLineupStartersAndTheRestByRating)
{
    TEAM_RECORD* team = Team(1);
    for (int32_t k = 0; k < PLAYERS; ++k) {
        // Ratings fall by 3 in roster order (90, 87, 84, ...), so index 5 is the best player left
        // once the first five start.
        RateAll(team->players[k], static_cast<uint8_t>(90 - 3 * k));
        SetAge(team->players[k], 30);
    }
    Morale_AssignTeamRoles(team, 0);
    EXPECT_EQ(Morale_CountRole(team, ROLE_STARTER), 5);
    EXPECT_EQ(Morale_GetRole(team->players[5]), ROLE_SIXTH_MAN) << "the best of the bench";
    EXPECT_GE(Morale_CountRole(team, ROLE_ROTATION), 1);
    EXPECT_EQ(Morale_CountRole(team, ROLE_DEVELOPMENT), 0) << "nobody young enough to develop";
    for (int32_t k = 0; k < PLAYERS; ++k) {
        const int32_t level = Morale_GetRoleLevel(team->players[k]);
        // The level picks one of the role's variants, so it has to stay below that role's number
        // of entries.
        EXPECT_LT(level, RoleVariant_CountEntries(static_cast<uint32_t>(Morale_GetRole(team->players[k]))));
    }
}

TEST_F(MoraleTest, EffectsAreNeutralWithTheOptionOff)
{
    PLAYER_RECORD* p = Player(0, 3);
    // Morale 10 cuts a value of 100 to 70 and an interest of 100 to 35; with the option off the
    // same inputs come back unchanged.
    p->word28 = 10;
    EXPECT_LT(Morale_AttributeModifier(p, 9), 0) << "a miserable player plays worse";
    EXPECT_FLOAT_EQ(Morale_ValueFactor(p, 100.0f), 70.0f);
    EXPECT_EQ(Morale_AdjustInterestForMorale(p, 100), 35);
    SetOption(OPTION_MORALE, 0);
    EXPECT_EQ(Morale_AttributeModifier(p, 9), 0);
    EXPECT_FLOAT_EQ(Morale_ValueFactor(p, 100.0f), 100.0f);
    EXPECT_EQ(Morale_AdjustInterestForMorale(p, 100), 100);
    EXPECT_EQ(Morale_AdjustInterestForRole(1, p, 100), 100);
}

}  // namespace

// The franchise's line-ups: a starter's standing adds to his default minutes, and with the minute
// targets on (the morale option's word) each player's expected minutes bound what he is given, up
// to twice as many.
TEST_F(MoraleTest, LineupMinutesFollowTheStartersStandingAndTheExpectedMinutes)
{
    TEAM_RECORD* team = Team(0);
    team->floats244[0] = 1.5f;  // a rotation of 12: the defaults leave the starters below 48
    for (int32_t k = 0; k < PLAYERS; ++k) {
        RateAll(Player(0, k), 70);
        Morale_SetRole(Player(0, k), k < 5 ? ROLE_STARTER : ROLE_ROTATION, 2);
    }
    // Starter status falls by 3 a level: 6 at level 0, 3 at level 1, 0 at level 2. Player 2 stays
    // at level 2 and is the reference for the minutes compared below.
    Morale_SetRole(Player(0, 0), ROLE_STARTER, 0);
    Morale_SetRole(Player(0, 1), ROLE_STARTER, 1);
    EXPECT_EQ(Morale_StarterStatus(Player(0, 0)), 6);
    EXPECT_EQ(Morale_StarterStatus(Player(0, 1)), 3);
    EXPECT_EQ(Morale_StarterStatus(Player(0, 2)), 0);

    SetOption(OPTION_MORALE, 0);  // the minute targets go with the morale option: the default rows
    ASSERT_EQ(GameSettings_IsMinutesTarget(), 0);
    ASSERT_EQ(Lineup_DistributeMinutes(team, 1, 1), 1);
    // Reads the stored field at the time of the call, so it shows the outcome of the latest
    // distribution.
    auto minutes = [&](int32_t k) { return PlayerRec_GetField(Player(0, k), PLAYER_FIELD_MINUTES); };
    EXPECT_EQ(minutes(0) - minutes(2), 6) << "a level-0 starter's default minutes gain 6";
    EXPECT_EQ(minutes(1) - minutes(2), 3) << "a level-1 starter's gain 3";
    EXPECT_EQ(Lineup_MinutesAreComplete(team, 1), 1) << "the adjusted defaults are forced back to 240";

    SetOption(OPTION_MORALE, 1);
    ASSERT_EQ(GameSettings_IsMinutesTarget(), 1);
    const int32_t target = Morale_ExpectedMinutes(Player(0, 6));
    ASSERT_GT(target, 0) << "a rotation player rated 70 expects minutes";
    // One value lies below the target and one above twice the target: with a target of 15, 0 would
    // be raised to 15 and 100 cut to 30. The upper case needs a target under 50.
    for (const int32_t given : {0, 100}) {
        PlayerRec_SetField(Player(0, 6), PLAYER_FIELD_MINUTES, given);
        int32_t total = 0;
        Lineup_ApplyMinuteTargets(team, &total);
        EXPECT_EQ(minutes(6), given == 0 ? target : 2 * target) << "minutes " << given << " brought within t..2t";
    }
    ASSERT_EQ(Lineup_DistributeMinutes(team, 1, 1), 1);
    EXPECT_EQ(Lineup_MinutesAreComplete(team, 1), 1);
    for (int32_t k = 0; k < PLAYERS; ++k) EXPECT_GT(minutes(k), 0) << "every player who expects minutes plays, " << k;

    GameMode_SetType(LEAGUE_MODE_NONE);
    EXPECT_EQ(Morale_StarterStatus(Player(0, 0)), 0) << "roles add nothing outside a franchise";
}
