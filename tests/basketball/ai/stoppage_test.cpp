/*
 * Runs breaks in play on the full game set up by DefenceGame: pauses, walking off or huddling in
 * formation, players' reactions, and the release when play restarts. Tests start a stoppage or
 * place actors by a small formation table, then read the behaviours on their stacks and the spots
 * they were given. The arena's exit points, the pause counts and the director's formation choice
 * are global and outlast a single call. Each test therefore sets the ones it depends on, and they
 * are reset afterwards.
 */
#include "basketball/code/ai/stoppage.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/ai/emotionmove.h"
#include "common/code/arena/stadium.h"
#include "common/code/arena/stadium_local.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/teamplay.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

class Stoppages : public DefenceGame {
protected:
    void TearDown() override
    {
        // Cleanup starts with what the tests added, while the actors are still listed, and leaves
        // the base fixture for last.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
            if (a->behaviours != nullptr) Bhv_ClearAll(a);
        // The walk-off branches on this count, so a leftover value would send a later test's
        // players down a path instead of into the huddle.
        Stadium_GetWritableState()->exitPointCount = 0;
        Stoppage_ResetAll();
        DefenceGame::TearDown();
    }
    // Word 19 of the pause's frame holds the time it ends, as a float, so the remainder is that
    // minus the clock. With no pause on the stack the answer is -1, which no running pause gives.
    static float PauseLeft(COURT_ACTOR* a)
    {
        BHV_FRAME* f = Bhv_Find(a->behaviours, &Bhv_StoppagePause);
        return f != nullptr ? *reinterpret_cast<float*>(&f->data[19]) - TimerRoot_Get()->time : -1.0f;
    }
};

TEST_F(Stoppages, TheSixteenthPauseWrapsToTheFirst)
{
    const float table[] = {1.0f, 0.5f, 0.25f, 1.2f, 0.4f, 1.5f, 0.8f, 0.5f, 0.15f, 0.65f, 0.1f, 0.95f, 0.3f, 0.6f, 1.5f};
    for (uint32_t k = 0; k < 15; ++k) EXPECT_FLOAT_EQ(Stoppage_PauseDuration(k), table[k]) << k;
    EXPECT_FLOAT_EQ(Stoppage_PauseDuration(15), table[0]) << "the sixteenth is the first again";
    // 0xFFFFFFFF is an exact multiple of 15, so the largest count also lands on entry 0, 1.0 s.
    EXPECT_FLOAT_EQ(Stoppage_PauseDuration(0xFFFFFFFFu), table[0xFFFFFFFFu % 15u]) << "no read past the table";
    // Pauses taken in turn: a coach's 16th pause is the first duration again.
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    ASSERT_NE(coach, nullptr);
    // Pause counts carry over between stoppages; without the reset the first pause here need not
    // be entry 0.
    Stoppage_ResetAll();
    for (int32_t k = 0; k < 16; ++k) {
        // Removes the pause before, so each start pushes a new one and moves on to the next
        // duration.
        Bhv_ClearAll(coach);
        Bhv_StartStoppagePause(coach);
        // Entry 0 is the only 1.0 in the table, so matching it at the 16th pause proves the wrap.
        if (k == 0 || k == 15) {
            EXPECT_NEAR(PauseLeft(coach), table[0], 1e-4f) << "pause " << k + 1;
        }
    }
}

TEST_F(Stoppages, WithoutExitPathPointsTheWalkOffFallsBackToTheFormation)
{
    Stadium_GetWritableState()->exitPointCount = 0;
    ASSERT_EQ(Stoppage_IsActive(), 0);
    // A null team sends off both sides, which is why all ten players are counted; the later call
    // with the home record moves only that team.
    Stoppage_WalkOff(nullptr);
    EXPECT_EQ(Stoppage_IsActive(), 1);
    int32_t inFormation = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        VECTOR4 spot{};
        inFormation += Formation_GetSpot(a, &spot, nullptr);
    }
    EXPECT_EQ(inFormation, 10) << "every player takes a huddle row";
    // The return value tells whether there was a stoppage to end, so a second call gives 0.
    EXPECT_EQ(Stoppage_End(), 1);
    EXPECT_EQ(Stoppage_End(), 0) << "none active any more";
    EXPECT_EQ(Stoppage_WasRecent(), 1);
    // With the arena's path points the players walk their side's path, point by point, and the
    // walk ends after the last.
    STADIUM_STATE* arena = Stadium_GetWritableState();
    // Fills each point the arena can hold, the second side mirrored in z, though only two will
    // count. Point 0 is (800, -100) and point 1 is (900, -300).
    for (int32_t n = 0; n < STADIUM_EXIT_POINTS; ++n) {
        arena->exitPoints[0][n] = VECTOR4{800.0f + 100.0f * static_cast<float>(n), 0.0f, -100.0f - 200.0f * static_cast<float>(n), 1.0f};
        arena->exitPoints[1][n] = VECTOR4{arena->exitPoints[0][n].x, 0.0f, -arena->exitPoints[0][n].z, 1.0f};
    }
    // Points beyond the second hold usable positions too, so only the count can end the walk
    // there.
    arena->exitPointCount = 2;
    Stoppage_WalkOff(TeamAI_GetHomeRecord());
    COURT_ACTOR* walker = nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        EXPECT_EQ(Bhv_Find(a->behaviours, &Bhv_ExitPath) != nullptr, a->team == TeamAI_GetHomeRecord());
        if (a->team == TeamAI_GetHomeRecord()) walker = a;
    }
    ASSERT_NE(walker, nullptr);
    BHV_FRAME* path = Bhv_Find(walker->behaviours, &Bhv_ExitPath);
    ASSERT_NE(path, nullptr);
    for (int32_t n = 0; n < 2; ++n) {
        // Puts him exactly on the point, so one update is enough to arrive and raise the index in
        // word 0. After two rounds the index equals the count and the behaviour pops.
        Motion_PlaceActor(walker, 1, arena->exitPoints[0][n].x, arena->exitPoints[0][n].z);
        EXPECT_EQ(Bhv_ExitPathUpdate(walker, path->data), 0) << "point " << n;
        EXPECT_EQ(path->data[0], n + 1) << "at point " << n << " he heads for the next";
    }
    EXPECT_EQ(Bhv_ExitPathUpdate(walker, path->data), BHV_RESULT_POP) << "no point past the arena's count";
}

TEST_F(Stoppages, ASlowToStopIsNeverPushedOnAUsersPlayer)
{
    COURT_ACTOR* user = defenders[0];
    COURT_ACTOR* cpu = defenders[1];
    // The only difference between the two players; the same call must slow the computer's player
    // and leave the user's alone.
    user->control->controllerIndex = 0;
    Bhv_ClearAll(user);
    Bhv_ClearAll(cpu);
    Bhv_StartSlowToStop(user, 0.1f, 0.2f);
    Bhv_StartSlowToStop(cpu, 0.1f, 0.2f);
    EXPECT_FALSE(Bhv_IsSlowingDown(user));
    EXPECT_TRUE(Bhv_IsSlowingDown(cpu));
    user->control->controllerIndex = -1;
}

TEST_F(Stoppages, FormationRowsNamingNoKindPresentAreSkipped)
{
    // Zeroed rows start unused. The table refers to this array rather than a copy, so the marks
    // set during placement can be read back from it.
    FORMATION_ROW rows[3]{};
    rows[0].kind = 0;   // no kind
    rows[1].kind = 12;  // outside the kinds
    rows[2].kind = ACTOR_KIND_PLAYER;
    rows[2].side = 2;
    rows[2].position = VECTOR4{100.0f, 0.0f, 200.0f, 1.0f};
    FORMATION_TABLE table{rows, 3};
    COURT_ACTOR* p = attackers[3];
    EXPECT_EQ(Stoppage_PlaceActor(&table, p, 1), 1);
    EXPECT_EQ(rows[2].used, 1);
    EXPECT_EQ(rows[0].used + rows[1].used, 0);
    EXPECT_FLOAT_EQ(p->motion->current.position.x, 100.0f);
    // The one matching row is already marked used, so a second player of the same side is left
    // without a place.
    EXPECT_EQ(Stoppage_PlaceActor(&table, attackers[4], 1), 0) << "no free row left";
}

// A player looking at a teammate of his formation sees the nearest one who stands in it.
TEST_F(Stoppages, TheFormationMateIsTheNearestTeammateOnAFormationSpot)
{
    FORMATION_ROW rows[3]{};
    for (FORMATION_ROW& r : rows) {
        r.kind = ACTOR_KIND_PLAYER;
        r.side = 2;
    }
    // Players take the free rows in order and end up at x 0, 300 and 100. From 0 the mate at 100
    // is nearer than the one at 300; from 300 he is 200 away against 300.
    rows[0].position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    rows[1].position = VECTOR4{300.0f, 0.0f, 0.0f, 1.0f};
    rows[2].position = VECTOR4{100.0f, 0.0f, 0.0f, 1.0f};
    FORMATION_TABLE table{rows, 3};
    COURT_ACTOR* a = attackers[0];
    EXPECT_EQ(Bhv_GetFormationMate(a), nullptr) << "nobody stands in a formation";
    ASSERT_EQ(Stoppage_PlaceActor(&table, a, 1), 1);
    EXPECT_EQ(Bhv_GetFormationMate(a), nullptr) << "he is not his own mate";
    ASSERT_EQ(Stoppage_PlaceActor(&table, attackers[1], 1), 1);
    ASSERT_EQ(Stoppage_PlaceActor(&table, attackers[2], 1), 1);
    EXPECT_EQ(Bhv_GetFormationMate(a), attackers[2]) << "the nearer of the two";
    EXPECT_EQ(Bhv_GetFormationMate(attackers[1]), attackers[2]);
    EXPECT_EQ(Bhv_GetFormationMate(defenders[0]), nullptr) << "the other side's formation is not his";
    EXPECT_EQ(Bhv_GetFormationMate(nullptr), nullptr);
}

TEST_F(Stoppages, TheFormationTablesFollowThePresentationsChoiceAndNoneOutsideIt)
{
    struct CASE {
        int32_t answer, team, official;
    };
    // A choice outside a table's range is refused and the last good one kept.
    for (const CASE& c : {CASE{0, 0, 0}, CASE{1, 1, 1}, CASE{2, 1, 2}, CASE{14, 1, 14}, CASE{15, 1, 14}, CASE{-1, 1, 14}}) {
        Director_SetTeamFormationIndex(c.answer);
        Director_SetOfficialFormationIndex(c.answer);
        EXPECT_EQ(Stoppage_GetTeamTableIndex(), c.team) << c.answer;
        EXPECT_EQ(Stoppage_GetOfficialTableIndex(), c.official) << c.answer;
    }
    // Each officials' table puts the referees elsewhere.
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    float z[2] = {0.0f, 0.0f};
    for (int32_t k = 0; k < 2; ++k) {
        // The choice must be made before the stoppage starts, and that stoppage ended before the
        // next, so that each start places the referee by its own table.
        Director_SetOfficialFormationIndex(k == 0 ? 3 : 9);
        Stoppage_Start(0, 1);
        VECTOR4 spot{};
        ASSERT_EQ(Formation_GetSpot(referee, &spot, nullptr), 1);
        z[k] = spot.z;
        Stoppage_End();
    }
    EXPECT_NE(z[0], z[1]);
    EXPECT_EQ(Stoppage_TeamInPlaceOf(nullptr), 0);
    // The choice belongs to the director and is global, so it is put back to 0 by hand.
    Director_SetTeamFormationIndex(0);
    Director_SetOfficialFormationIndex(0);
}

TEST_F(Stoppages, AStoppedPlayersReactionDropsTheBallAndEndsHalfASecondOnWithoutOne)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_EQ(ball->holder, holder);
    Bhv_ClearAll(holder);
    holder->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Bhv_StartStoppageReaction(holder, 0);
    Bhv_StartStoppageReaction(holder, 0);
    EXPECT_EQ(holder->behaviours->depth, 1) << "one reaction at a time";
    ASSERT_TRUE(Bhv_IsCurrent(holder->behaviours, &Bhv_StoppageReaction));
    // A speed other than 0, so that the stop can be seen.
    holder->control->desiredSpeed = 1.0f;
    Bhv_RunTop(holder, holder->behaviours);
    EXPECT_EQ(holder->control->desiredSpeed, 0.0f) << "he stops";
    EXPECT_EQ(ball->holder, nullptr) << "and lets the ball go";
    EXPECT_EQ(ball->state, BALL_STATE_DROPPED);
    // The time limit counts only while no emotion move is running, so the check is made only then.
    // Advancing 0.6 s passes the half second.
    if (!Emotion_IsInEmotionMove(holder)) {
        TimerRoot_Advance(0.6f);
        Bhv_RunTop(holder, holder->behaviours);
        EXPECT_FALSE(Bhv_IsCurrent(holder->behaviours, &Bhv_StoppageReaction)) << "no reaction came: the state ends";
    }
    // Returns the ball to the player who held it when the test began.
    Ball_GiveTo(ball, holder);
}

// A huddle still standing when play restarts breaks up at the behaviours' restart step; without one
// the step changes nothing.
TEST_F(Stoppages, TheRestartStepBreaksUpAHuddleStillStanding)
{
    Stoppage_Start(0, 0);
    ASSERT_EQ(Stoppage_IsActive(), 1);
    TeamPlay_RestartBehaviours();
    EXPECT_EQ(Stoppage_IsActive(), 0) << "released for the restart";
    EXPECT_FLOAT_EQ(Stoppage_GetLastEndTime(), Gameplay_GetTime());
    const float ended = Stoppage_GetLastEndTime();
    // Moves the clock on, so that a second end would record a different time and be noticed.
    TimerRoot_Advance(1.0f);
    TeamPlay_RestartBehaviours();
    EXPECT_FLOAT_EQ(Stoppage_GetLastEndTime(), ended) << "nothing stood: nothing ends";
}

}  // namespace
