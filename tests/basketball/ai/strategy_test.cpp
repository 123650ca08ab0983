// Late-game strategy rows and the shot roles.
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/strategy.h"

#include <gtest/gtest.h>

#include "tests/support/team_notices.h"

#include "basketball/code/ai/teamsituation.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

using Strategy = TeamPlayGame;

TEST_F(Strategy, OffenceRowsByMarginAndClock)
{
    struct CASE {
        int32_t home;
        int32_t away;
        int32_t period;
        float game;
        float shot;
        int32_t recheck;
        int32_t row;
        int32_t code;
        const char* what;
    };
    const CASE cases[] = {
        {52, 50, 4, 10.0f, 25.0f, 0, 0, 1, "up 2, 10 s left, shot clock off: hold for the last shot"},
        {52, 50, 4, 10.0f, 5.0f, 0, 1, 2, "the shot clock shorter than the game clock passes row 0 over"},
        {47, 50, 4, 6.0f, 25.0f, 1, 8, 4, "down exactly 3 with 6 s left, the re-check"},
        {47, 50, 4, 6.0f, 25.0f, 0, 7, 4, "down 3 with 6 s left, the plain look-up"},
        {30, 70, 4, 100.0f, 20.0f, 0, 13, 0, "far behind"},
        {52, 50, 2, 10.0f, 20.0f, 0, 0, 2, "before the fourth period the one early row"},
    };
    for (const CASE& c : cases) {
        SetScore(c.home, c.away);
        SetClocks(c.period, c.game, c.shot);
        const int32_t* row = Strategy_FindOffenseRow(Home(), c.recheck);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(Strategy_OffenceRowIndex(row), c.row) << c.what;
        EXPECT_EQ(*row, c.code) << c.what;
    }
    SetScore(50, 50);
    SetClocks(4, 300.0f, 20.0f);
    EXPECT_EQ(Strategy_FindOffenseRow(Home(), 0), nullptr) << "a tie with five minutes left";
}

TEST_F(Strategy, DefenceRowsComeOnlyInTheFourthPeriod)
{
    struct CASE {
        int32_t home;
        int32_t away;
        int32_t period;
        float game;
        float shot;
        int32_t row;  // -1 none
        const char* what;
    };
    const CASE cases[] = {
        {48, 50, 4, 10.0f, 25.0f, 0, "down 2, 10 s, shot clock off (spread 0): foul at once"},
        {48, 50, 4, 20.0f, 10.0f, 5, "20 s with the shot clock at 10 (spread 10 > 4): row 5"},
        {48, 50, 3, 10.0f, 25.0f, -1, "the third period has no defence row"},
        {48, 50, 1, 10.0f, 25.0f, -1, "the first period neither"},
        {60, 50, 4, 10.0f, 25.0f, -1, "a big lead"},
    };
    for (const CASE& c : cases) {
        SetScore(c.home, c.away);
        SetClocks(c.period, c.game, c.shot);
        EXPECT_EQ(Strategy_DefenceRowIndex(Strategy_FindDefenseRow(Home())), c.row) << c.what;
    }
}

TEST_F(Strategy, TheLiveUpdateTakesAFoulingRowAndStartsTheFouls)
{
    // The away side defends, down 2 with 10 s left.
    SetScore(50, 48);
    SetClocks(4, 10.0f, 25.0f);
    Game_GetState()->phase = PHASE_LIVE;
    StandIn_ClearLog();
    const TeamNoticeRecorder notices;
    Strategy_Update();
    EXPECT_EQ(Strategy_GetDefenseMode(Away()), 4);
    EXPECT_TRUE(Strategy_IsFoulingMode(Away()));
    EXPECT_EQ(Defense_IsFouling(Away()), 1) << "the away defence fouls";
    ASSERT_EQ(TeamNoticeRecorder::Count(), 1u) << "the foul call's banner";
    EXPECT_EQ(TeamNoticeRecorder::Notices()[0].team, Game_GetAwayTeam()) << "on the away side, which defends";
    EXPECT_EQ(TeamNoticeRecorder::Notices()[0].text, 0xbe75dd4bu);
    EXPECT_EQ(Strategy_GetOffenseMode(Home()), 0) << "no re-check row for a lead of 2 with 10 s";
    // A user defence with option 12 decides for itself.
    CoachSettings_SetOption7(1, 1);
    Block(Away())->flags |= TEAM_PLAY_HAS_USER;
    Defense_StopFouling(Away());
    StandIn_ClearLog();
    Strategy_Update();
    EXPECT_EQ(Defense_IsFouling(Away()), 0) << "the user decides";
}

TEST_F(Strategy, AFreeThrowShooterCrashesOnlyLateInACloseGame)
{
    COURT_ACTOR* shooter = Player(Home(), 2);
    Game_GetState()->phase = PHASE_FREE_THROWS;
    Game_GetState()->call.player = shooter;
    const struct {
        int32_t period;
        int32_t home;
        float clock;
        int32_t role;
    } cases[] = {{4, 52, 100.0f, SHOT_ROLE_CRASH}, {3, 52, 100.0f, SHOT_ROLE_NONE}, {4, 60, 100.0f, SHOT_ROLE_NONE}, {4, 52, 200.0f, SHOT_ROLE_NONE}};
    for (const auto& c : cases) {
        SetScore(c.home, 50);
        SetClocks(c.period, c.clock, 20.0f);
        ShotRole_Assign(Home());
        EXPECT_EQ(ShotRole_Get(2), c.role) << c.period << " " << c.home << " " << c.clock;
        EXPECT_EQ(ShotRole_Get(1), SHOT_ROLE_GET_BACK) << "no crash test passes: the others get back";
    }
    Game_GetState()->phase = PHASE_LIVE;
}

TEST_F(Strategy, ShotRolesBalanceTheFloorAndCrashByDistance)
{
    ClearCourt();
    const float d = static_cast<float>(Direction(Home()));
    // Ids 1-3 deep at their own end, ids 4 and 5 under the attacked basket.
    Place(Player(Home(), 1), -300.0f, -1000.0f * d);
    Place(Player(Home(), 2), 0.0f, -1000.0f * d);
    Place(Player(Home(), 3), 300.0f, -1000.0f * d);
    Place(Player(Home(), 4), -100.0f, 1200.0f * d);
    Place(Player(Home(), 5), 100.0f, 1200.0f * d);
    GameSettings_GetWords()->tendencyBases[0][2] = 0.1f;  // row 3: two crashers, three spots
    ShotRole_Assign(Home());
    EXPECT_EQ(ShotRole_Get(1), SHOT_ROLE_BALANCE_0 + 2) << "smallest x: spot 2";
    EXPECT_EQ(ShotRole_Get(2), SHOT_ROLE_BALANCE_0 + 1);
    EXPECT_EQ(ShotRole_Get(3), SHOT_ROLE_BALANCE_0);
    EXPECT_EQ(ShotRole_Get(4), SHOT_ROLE_CRASH) << "under the basket: a sure crash";
    EXPECT_EQ(ShotRole_Get(5), SHOT_ROLE_CRASH);
    EXPECT_TRUE(ShotRole_IsCrashing(Player(Home(), 4)));
    ShotRole_Clear();
    EXPECT_EQ(ShotRole_Get(4), SHOT_ROLE_NONE);
}

}  // namespace
