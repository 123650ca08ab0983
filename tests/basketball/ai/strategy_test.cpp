// Late-game strategy rows and the shot roles.
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/strategy.h"

#include <gtest/gtest.h>

#include "tests/support/team_notices.h"

#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/shotrolebhv.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cstring>
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

using Strategy = TeamPlayGame;

// Each case sets the score and the clocks, then looks up the row for the home side, so the margin
// is home minus away: 52 to 50 is up 2, 47 to 50 is down 3. Both the row's index and its first
// word are checked, and a situation that matches no row must give a null pointer.
TEST_F(Strategy, OffenceRowsByMarginAndClock)
{
    struct CASE {
        int32_t home;
        int32_t away;
        int32_t period;
        float game;
        float shot;
        // Passed on as the look-up's second argument. The third and fourth cases share score and
        // clocks and differ only here: 1 finds row 8, 0 finds row 7, and both rows carry code 4.
        int32_t recheck;
        int32_t row;
        int32_t code;
        const char* what;
    };
    // The first two cases differ only in the shot clock. With 10 s of game left, 25 s on it
    // outlasts the game and row 0 matches; 5 s runs out first, so row 0 is passed over and row 1
    // is found.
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
        // Has to stop the test on null, because the next two checks use the row and the last one
        // dereferences it.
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
        // The look-up's result goes straight into the index function below, so a look-up that
        // finds no row has to come out of it as -1.
        int32_t row;  // -1 none
        const char* what;
    };
    // The spread in the texts is the game clock less the shot clock, not below zero: 10 - 25
    // counts as 0, while 20 - 10 gives 10, over the limit of 4. The third-period and first-period
    // cases repeat the first one's score and clocks, so the period alone takes the row away.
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
    // Built before the update, so that the banner raised by the foul call falls within the
    // recorder's lifetime.
    const TeamNoticeRecorder notices;
    Strategy_Update();
    EXPECT_EQ(Strategy_GetDefenseMode(Away()), 4);
    EXPECT_TRUE(Strategy_IsFoulingMode(Away()));
    EXPECT_EQ(Defense_IsFouling(Away()), 1) << "the away defence fouls";
    // An assertion rather than an expectation, since the next two lines read the first notice and
    // need it to exist.
    ASSERT_EQ(TeamNoticeRecorder::Count(), 1u) << "the foul call's banner";
    EXPECT_EQ(TeamNoticeRecorder::Notices()[0].team, Game_GetAwayTeam()) << "on the away side, which defends";
    EXPECT_EQ(TeamNoticeRecorder::Notices()[0].text, 0xbe75dd4bu);
    EXPECT_EQ(Strategy_GetOffenseMode(Home()), 0) << "no re-check row for a lead of 2 with 10 s";
    // A user defence with option 12 decides for itself.
    CoachSettings_SetOption7(1, 1);
    Block(Away())->flags |= TEAM_PLAY_HAS_USER;
    // The first update left the away side fouling. That is stopped here, so a 1 after the second
    // update could come only from that update; score and clocks stay as they were.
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
    // The away side stays at 50, so home is the margin plus 50. The first case, up 2 in the fourth
    // period with 100 s left, is the one that crashes; each other case changes one thing: the
    // period, the margin (10) or the clock (200 s).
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
    // The phase sits in the game state and not in a local, so it is put back to live by hand.
    Game_GetState()->phase = PHASE_LIVE;
}

TEST_F(Strategy, ShotRolesBalanceTheFloorAndCrashByDistance)
{
    ClearCourt();
    // Every z below is multiplied by the attack direction, so positive products lie toward the
    // attacked basket and the layout holds whichever way the home side plays.
    const float d = static_cast<float>(Direction(Home()));
    // Ids 1-3 deep at their own end, ids 4 and 5 under the attacked basket.
    Place(Player(Home(), 1), -300.0f, -1000.0f * d);
    Place(Player(Home(), 2), 0.0f, -1000.0f * d);
    Place(Player(Home(), 3), 300.0f, -1000.0f * d);
    Place(Player(Home(), 4), -100.0f, 1200.0f * d);
    Place(Player(Home(), 5), 100.0f, 1200.0f * d);
    GameSettings_GetWords()->tendencyBases[0][2] = 0.1f;  // row 3: two crashers, three spots
    ShotRole_Assign(Home());
    // The spots are handed out against the order of x: -300 gets spot 2, 0 gets spot 1 and 300
    // gets spot 0.
    EXPECT_EQ(ShotRole_Get(1), SHOT_ROLE_BALANCE_0 + 2) << "smallest x: spot 2";
    EXPECT_EQ(ShotRole_Get(2), SHOT_ROLE_BALANCE_0 + 1);
    EXPECT_EQ(ShotRole_Get(3), SHOT_ROLE_BALANCE_0);
    EXPECT_EQ(ShotRole_Get(4), SHOT_ROLE_CRASH) << "under the basket: a sure crash";
    EXPECT_EQ(ShotRole_Get(5), SHOT_ROLE_CRASH);
    EXPECT_TRUE(ShotRole_IsCrashing(Player(Home(), 4)));
    ShotRole_Clear();
    EXPECT_EQ(ShotRole_Get(4), SHOT_ROLE_NONE);
}

// The floor balancers take their spots high in the front court (spot 2 the left one, as the
// smallest x is given it) and stand there until a team-mate has the ball back; a player busy with a
// set play's step is left to it.
TEST_F(Strategy, FloorBalancersRunToTheirSpotsAndGiveWayWhenTheBallIsBack)
{
    ClearCourt();
    const float d = static_cast<float>(Direction(Home()));
    Place(Player(Home(), 1), -300.0f, -1000.0f * d);
    Place(Player(Home(), 2), 0.0f, -1000.0f * d);
    Place(Player(Home(), 3), 300.0f, -1000.0f * d);
    Place(Player(Home(), 4), -100.0f, 1200.0f * d);
    Place(Player(Home(), 5), 100.0f, 1200.0f * d);
    // The same layout and tendency as in the test before, so ids 1, 2 and 3 are again given spots
    // 2, 1 and 0.
    GameSettings_GetWords()->tendencyBases[0][2] = 0.1f;
    // Static, because the player's behaviour stack is given its address and the check below
    // recognises the step by that address.
    static const BHV_STATE kPlayStep = {nullptr, nullptr, BHV_FLAG_PLAY_ACTION, &kPlayStep};
    Bhv_ClearAll(Player(Home(), 3));
    // The step must be on the stack before the roles are started, as starting a role is what has
    // to leave a busy player alone.
    Bhv_Push(Player(Home(), 3), &kPlayStep);
    ShotRole_Assign(Home());
    // Assigning only hands out the roles; this call turns a role into a running behaviour, and for
    // id 3 it must change nothing.
    for (int32_t id = 1; id <= 3; ++id) ShotRole_Start(Player(Home(), id));
    EXPECT_TRUE(Bhv_IsCurrent(Bhv_GetStack(Player(Home(), 3)), &kPlayStep)) << "busy with his play's step";
    for (int32_t id = 1; id <= 2; ++id) {
        const BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(Player(Home(), id)));
        ASSERT_NE(top, nullptr);
        // Checked before the frame's data is read: the bytes hold a spot only if the floor balance
        // is the state on top.
        ASSERT_EQ(top->state, &Bhv_FloorBalance) << "id " << id;
        VECTOR4 spot;
        // The spot lies at the start of the frame's raw data and is copied out into a proper
        // vector.
        std::memcpy(&spot, top->data, sizeof spot);
        const VECTOR4 want = ShotRole_GetBalanceSpot(Player(Home(), id), id == 1 ? 2 : 1);
        EXPECT_FLOAT_EQ(spot.x, want.x) << "id " << id;
        EXPECT_FLOAT_EQ(spot.z, want.z) << "id " << id;
        EXPECT_GT(spot.z * d, 0.0f) << "in the front court";
    }
    EXPECT_LT(ShotRole_GetBalanceSpot(Player(Home(), 1), 2).x, 0.0f);
    EXPECT_GT(ShotRole_GetBalanceSpot(Player(Home(), 1), 0).x, 0.0f);
    // While the shot is up he runs; once a team-mate holds the ball he gives way.
    COURT_ACTOR* balancer = Player(Home(), 1);
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(balancer));
    Ball_Release(Ball_GetGameBall(), BALL_STATE_SHOT);
    // The update is called directly, so the test can read its result: 0 keeps the behaviour going,
    // the pop bit ends it. The later check masks that bit, which leaves other result bits free.
    EXPECT_EQ(Bhv_FloorBalanceUpdate(balancer, top->data), 0);
    Ball_AttachToPlayer(Ball_GetGameBall(), Player(Home(), 4));
    EXPECT_NE(Bhv_FloorBalanceUpdate(balancer, top->data) & BHV_RESULT_POP, 0);
    Bhv_ClearAll(balancer);
    // The spots run from 0 to 2, so 3 is out of range and must push nothing onto the stack just
    // cleared.
    Bhv_StartFloorBalance(balancer, 3);
    EXPECT_EQ(Bhv_GetTop(Bhv_GetStack(balancer)), nullptr) << "no fourth spot";
    Bhv_ClearAll(Player(Home(), 3));
}

// A player told to get back while his side's shot is up waits out his reaction delay, then runs to
// his safety spot in his own half and stands there; when the other side has the ball he is handed
// to his defence instead.
TEST_F(Strategy, AGetBackPlayerRunsToHisOwnHalfAfterHisDelayAndADefenderGuards)
{
    COURT_ACTOR* safety = Player(Home(), 2);
    const float d = static_cast<float>(Direction(Home()));
    // He starts in the front court, so the spot in his own half is a real run away and his desired
    // speed can show when he sets off.
    Place(safety, 400.0f, 700.0f * d);
    Ball_Release(Ball_GetGameBall(), BALL_STATE_SHOT);
    Game_GetState()->offence = Home();
    Game_GetState()->defence = Away();
    Bhv_ClearAll(safety);
    Bhv_StartGetBack(safety, 0.3f, 0.4f);
    ASSERT_EQ(Bhv_IsGettingBack(safety), 1);
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(safety));
    ASSERT_EQ(top->state, &Bhv_GetBack);
    const VECTOR4 spot = ShotRole_GetBackSpot(safety);
    EXPECT_FLOAT_EQ(spot.x, 200.0f);
    EXPECT_LT(spot.z * d, 0.0f) << "in his own half";
    EXPECT_EQ(Bhv_GetBackUpdate(safety, top->data), 0);
    EXPECT_EQ(safety->control->desiredSpeed, 0.0f) << "still reacting";
    // Moves the clock past the 0.3 given at the start; the same update that left his speed at 0
    // now sets him running.
    Advance(0.35f);
    EXPECT_EQ(Bhv_GetBackUpdate(safety, top->data), 0);
    EXPECT_GT(safety->control->desiredSpeed, 0.0f) << "running back";
    // A second start while he is already getting back must not push another frame. The depth stays
    // 1, and the frame held in top is still the one updated below.
    Bhv_StartGetBack(safety, 0.0f, 0.0f);
    EXPECT_EQ(Bhv_GetStack(safety)->depth, 1) << "one get-back at a time";
    // The change of possession takes all three steps: the ball goes to an away player, and the
    // offence and defence sides are swapped to agree with it.
    Ball_AttachToPlayer(Ball_GetGameBall(), Player(Away(), 1));
    Game_GetState()->offence = Away();
    Game_GetState()->defence = Home();
    EXPECT_NE(Bhv_GetBackUpdate(safety, top->data) & BHV_RESULT_POP, 0) << "the other side has it: his defence takes over";
    Bhv_ClearAll(safety);
    // The home side is now the defence, so the same call that began a get-back earlier must start
    // his defence instead.
    Bhv_StartGetBack(safety, 0.2f, 0.4f);
    EXPECT_EQ(Bhv_IsGettingBack(safety), 0);
    EXPECT_EQ(Bhv_IsRunningDefence(safety), 1) << "a defender sent back guards";
    Bhv_ClearAll(safety);
    EXPECT_EQ(Bhv_IsGettingBack(nullptr), 0);
}

// At free throws the players on the lane spots crash the boards; the others get back.
TEST_F(Strategy, OnlyThePlayersOnTheLaneSpotsCrashAFreeThrow)
{
    COURT_ACTOR* lane = Player(Home(), 4);
    VECTOR4 spot{0.0f, 0.0f, 1000.0f, 1.0f};
    Bhv_ClearAll(lane);
    // The lane spot behaviour is the one thing that differs between the two crash tests: with it
    // on his stack the result is 1, once cleared it is 0. A null player also gives 0.
    Bhv_StartLaneSpot(lane, &spot, 1, 0, 0);
    EXPECT_EQ(Bhv_CrashTest(lane), 1);
    Bhv_ClearAll(lane);
    EXPECT_EQ(Bhv_CrashTest(lane), 0);
    EXPECT_EQ(Bhv_CrashTest(nullptr), 0);
}

}  // namespace
