// A user who does nothing never holds the program's game up: his idle inbounder loses the ball to
// the referees' count, a turnover whistled for the other side; his idle free-throw shooter shoots
// when the aim's time runs out, and his player who picked the ball up between two free throws
// hands it to the official, so the throws go on. Played in the game
// module on the sample folder, a pad bound to the player and left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/control.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/exhibition_fixture.h"
#include "tests/support/pad_script.h"

namespace {

constexpr int32_t kPad = 0;

class IdleUserInAGame : public InLivePlay {
public:
    void TearDown() override
    {
        GameSettings_SetControllerSide(kPad, 0);
        GameSettings_SetPlayerLock(kPad, 0);
        InLivePlay::TearDown();
    }
    void Bind(COURT_ACTOR* player) { DrivePlayer(kPad, player); }
    // The holder steps over the side line: the whistle gives the ball to his opponents.
    TEAM_AI_RECORD* WhistleHolderOut()
    {
        COURT_ACTOR* out = ball->holder;
        Motion_PlaceActor(out, 0, 830.0f, 0.0f);
        ball->physics->position = VECTOR4{830.0f, 100.0f, 0.0f, 1.0f};
        return EVT_PlayerOutOfBounds(out) == 1 ? out->team->opponent : nullptr;
    }
    static int32_t Turnovers(const TEAM_AI_RECORD* side)
    {
        const GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(side);
        return t->common.defence[0][STAT_DEFENCE_TURNOVERS] + t->teamTurnovers[0];
    }
};

TEST_F(IdleUserInAGame, AnIdleUserInbounderLosesTheBallWhenTheRefereesCountRunsOut)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    ASSERT_EQ(GameSettings_IsInboundViolation(), 1) << "a quick game plays the inbounder's count";
    COURT_ACTOR* user = Actor_NextSameSide(ball->holder->team->opponent->onCourt);
    ASSERT_NE(user, nullptr);
    ASSERT_NO_FATAL_FAILURE(Bind(user));
    TEAM_AI_RECORD* side = WhistleHolderOut();
    ASSERT_EQ(side, user->team) << "the ball is whistled out, to the user's side";
    TEAM_AI_RECORD* other = side->opponent;
    COURT_ACTOR* in = nullptr;
    ASSERT_TRUE(RunUntil(60 * 15, [&] {
        in = Ctrl_GetInbounder();
        return Game_GetPhase() == PHASE_DEAD_BALL && Inbound_IsSetUp() != 0 && in != nullptr;
    })) << "the inbound is set up";
    ASSERT_EQ(in->team, side);
    // The person locks his pad to the inbounder during the dead ball: a computer inbounder would
    // hand the pad on to his receiver and throw in himself.
    GameSettings_SetPlayerLock(kPad, Actor_GetTeamNumber(in));
    ASSERT_NO_FATAL_FAILURE(Bind(in));
    ASSERT_TRUE(RunUntil(60 * 45, [&] { return Game_GetState()->inboundState == 3 && ball->holder == in; }))
        << "the official hands the ball to the user's inbounder at his spot";
    const float start = Gameplay_GetTime();
    const int32_t before = Turnovers(side);
    const GAME_EVENT* previous = EventLog_FindLatestOfType(EVENT_WHISTLE);
    ASSERT_TRUE(RunUntil(60 * 20, [] { return Game_GetPhase() == PHASE_WHISTLE; })) << "the referees whistle the idle inbounder";
    const float held = Gameplay_GetTime() - start;
    EXPECT_GT(held, 5.5f) << "the count gives him six seconds";
    EXPECT_LT(held, 6.5f) << "and no more";
    const GAME_EVENT* whistle = EventLog_FindLatestOfType(EVENT_WHISTLE);
    ASSERT_NE(whistle, previous) << "the whistle is logged";
    EXPECT_EQ(whistle->value & 31, WHISTLE_REFEREE) << "as the referees' violation";
    EXPECT_EQ(Turnovers(side), before + 1) << "a turnover of his side";
    EXPECT_EQ(Game_GetState()->restartSide, other) << "the other side restarts";
    ASSERT_TRUE(RunUntil(60 * 15, [] { return Game_GetPhase() == PHASE_DEAD_BALL && Inbound_IsSetUp() != 0 && Ctrl_GetInbounder() != nullptr; }))
        << "the other side's inbound follows";
    EXPECT_EQ(Ctrl_GetInbounder()->team, other) << "the ball goes to the other side";
}

// Between two free throws the user's player, steering freely, picks the ball up where it fell. A
// free steerer runs no behaviour: the hand-over to the official that the hand-in gave him never
// ran, and the throws waited for good while he stood with the ball and the user did nothing.
TEST_F(IdleUserInAGame, AUsersPlayerWhoPicksTheBallUpBetweenFreeThrowsHandsItToTheOfficial)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    COURT_ACTOR* shooter = ball->holder;
    COURT_ACTOR* user = Actor_NextSameSide(shooter) != nullptr ? Actor_NextSameSide(shooter) : shooter->team->onCourt;
    ASSERT_NE(user, shooter);
    ASSERT_NO_FATAL_FAILURE(Bind(user));
    Motion_PlaceActor(shooter, 1, 0.0f, static_cast<float>(Actor_GetAttackDirection(shooter)) * 1000.0f);
    ball->flags &= ~BALL_FLAG_BEYOND_ARC;
    EVT_ShootingFoul(shooter->team->opponent->onCourt, shooter, 0);
    ASSERT_TRUE(RunUntil(60 * 30, [] { return Game_GetPhase() == PHASE_FREE_THROWS; }));
    ASSERT_EQ(Game_GetFreeThrowsAwarded(), 2);
    const GAME_STAT_RECORD* line = Stats_GetPlayerRecord(Actor_GetRosterPlayer(shooter));
    ASSERT_NE(line, nullptr);
    const int32_t attempted = line->rows[0][STAT_LINE_FREE_THROWS_ATTEMPTED];
    // The pad shoots its side's free throws: left alone, the aim's time runs out and he shoots.
    ASSERT_TRUE(RunUntil(60 * 5, [&] { return Ctrl_FindPlayerByController(kPad) == shooter; })) << "the pad takes the shooter";
    ASSERT_TRUE(RunUntil(60 * 30, [&] { return line->rows[0][STAT_LINE_FREE_THROWS_ATTEMPTED] == attempted + 1 && ball->state != BALL_STATE_SHOT; }))
        << "the idle user's first throw is taken";
    ASSERT_EQ(Game_GetPhase(), PHASE_FREE_THROWS) << "a throw remains";
    // The pad is switched to a lane player, the ball comes down beside him and he has it.
    COURT_ACTOR* padded = Ctrl_FindPlayerByController(kPad);
    ASSERT_NE(padded, nullptr);
    if (padded != user) Ctrl_SwapUserControl(padded, user);
    ASSERT_EQ(Ctrl_FindPlayerByController(kPad), user);
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_AttachToPlayer(ball, user);
    ASSERT_EQ(ball->holder, user);
    EXPECT_TRUE(RunUntil(60 * 10, [&] { return ball->holder != user; })) << "he gives the ball up with nobody at the pad";
    EXPECT_TRUE(RunUntil(60 * 30, [&] { return line->rows[0][STAT_LINE_FREE_THROWS_ATTEMPTED] == attempted + 2; }))
        << "the second throw is taken";
}

}  // namespace
