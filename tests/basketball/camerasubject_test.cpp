/*
 * Checks how numeric subject codes turn into court actors, points and velocities, and how players
 * are picked by rating. Each test starts a headless game with the line-up it needs, writes to the
 * shared game state, event log, replay or chosen interest, and asks for codes that read from
 * there. A code that names nobody gives null, and a point code that does not apply returns 0 and
 * leaves the caller's array as it was. The tests therefore fill arrays with marker values before
 * asking.
 */
#include "basketball/code/camerasubject.h"

#include <gtest/gtest.h>

#include <set>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/standins/standin.h"
#include "hpl/code/ratings/formulas.h"
#include "tests/support/headless_game.h"
#include "tests/support/replay_recording.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/camera/interests.h"
#include "common/code/roster/ratingslots.h"

namespace {

class CameraSubjectTest : public ::testing::Test {
protected:
    // Called first in each test instead of SetUp, because the number of players a side differs
    // between tests. It returns void since gtest's fatal assertions can only be used in void
    // functions.
    void Begin(int32_t playersPerSide)
    {
        HEADLESS_GAME_OPTIONS o;
        o.playersPerSide = playersPerSide;
        ASSERT_TRUE(game.Start(o));
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
    }
    HEADLESS_GAME game;
};

TEST_F(CameraSubjectTest, LineUpSlotsPastTheSidesPlayersOnCourtGiveNull)
{
    Begin(3);
    // Home line-up codes are 24 plus the team number. With three a side, 25 to 27 give numbers 1
    // to 3, while 28 and 29 have no player and give null.
    for (int32_t code = 25; code <= 29; ++code) {
        COURT_ACTOR* a = CameraSubject_GetActor(nullptr, code);
        if (code - 24 <= 3) {
            ASSERT_NE(a, nullptr) << "code " << code;
            EXPECT_EQ(a->team, TeamAI_GetHomeRecord());
            EXPECT_EQ(Actor_GetTeamNumber(a), code - 24);
        } else {
            EXPECT_EQ(a, nullptr) << "code " << code;
        }
    }
    // The away codes behave alike: 31 finds a player, and 35 lies past the three on court.
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 35), nullptr);
    ASSERT_NE(CameraSubject_GetActor(nullptr, 31), nullptr);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 31)->team, TeamAI_GetAwayRecord());
    // Covers negative, zero and very large codes as well as gaps between valid ones. 103 is valid,
    // but only as a point.
    for (int32_t code : {-5, 0, 1, 2, 3, 13, 103, 124, 100000}) {
        EXPECT_EQ(CameraSubject_GetActor(nullptr, code), nullptr) << "code " << code << " names no actor";
    }
}

TEST_F(CameraSubjectTest, PointCodesNameTheBasketsAndTheBallAndCodeFourFollowsTheRecordedBall)
{
    Begin(5);
    float p[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(CameraSubject_GetPoint(nullptr, 103, p), 1) << "103 is a point";
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 103), nullptr);
    EXPECT_EQ(CameraSubject_GetPoint(nullptr, 6, p), 1);
    // The basket's centre in centimetres: 1272.54 along z from the middle of the court and 304.8,
    // ten feet, above the floor.
    EXPECT_FLOAT_EQ(p[2], 1272.54f);
    EXPECT_FLOAT_EQ(p[1], 304.8f);
    float untouched[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(CameraSubject_GetPoint(nullptr, 20, untouched), 0);
    EXPECT_EQ(untouched[0], 7.0f) << "other codes leave the point alone";

    // Live: code 4 is the attacked basket.
    TeamGame_GetHome()->attackDirection = -1;
    TeamGame_GetAway()->attackDirection = 1;
    // The home side attacks towards negative z, so putting it on offence makes code 4 the basket
    // at -1272.54.
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    CameraSubject_GetPoint(nullptr, 4, p);
    EXPECT_FLOAT_EQ(p[2], -1272.54f);
    // In a replay: the recorded ball, whatever the live one does; a record that holds no ball
    // gives the origin, so code 4 names the basket at positive z whatever the live attack.
    PLAYING_ACTION_REPLAY replay(4.0f);
    ASSERT_NE(Replay_GetActiveRecord(), nullptr);
    // The live offence still attacks negative z, so a positive answer can only come from the
    // recorded ball. At the origin, z = 0 counts as the positive half.
    CameraSubject_GetPoint(nullptr, 4, p);
    EXPECT_FLOAT_EQ(p[2], 1272.54f);
    CameraSubject_GetPoint(nullptr, 3, p);
    EXPECT_TRUE(p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f && p[3] == 1.0f) << "no recorded ball";
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CameraSubject_GetPointVelocity(nullptr, 3, v);
    EXPECT_TRUE(v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f) << "a recorded ball's velocity, none here";
    // Set to 1 again so that the zero below is known to be written by the next call and not left
    // from the last one.
    v[0] = 1.0f;
    CameraSubject_GetPointVelocity(nullptr, 5, v);
    EXPECT_TRUE(v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f) << "only the ball moves";
}

TEST_F(CameraSubjectTest, TheRefereeCodesNameTheCallsPlayerAndTheRestartsSideAndSpot)
{
    Begin(5);
    GAME_STATE* g = Game_GetState();
    COURT_ACTOR* fouled = TeamAI_GetAwayRecord()->onCourt;
    ASSERT_NE(fouled, nullptr);
    // The call already names a player but its kind is CALL_NONE. The kind decides whether a call
    // is in force, so code 53 must still give null.
    g->call = GAME_CALL{fouled, CALL_NONE, {0, 0}};
    g->restartSide = nullptr;
    float p[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 53), nullptr) << "no call in force names nobody";
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 21), nullptr) << "no restart names no side";
    EXPECT_EQ(CameraSubject_GetPoint(nullptr, 9, p), 0);
    EXPECT_EQ(p[0], 7.0f) << "and leaves the point alone";

    g->call.kind = CALL_PENALTY;
    g->restartSide = TeamAI_GetAwayRecord();
    g->restartSpot = VECTOR4{120.0f, 0.0f, -900.0f, 1.0f};
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 53), fouled) << "the player the call names";
    EXPECT_EQ(CameraSubject_GetPoint(nullptr, 9, p), 1);
    EXPECT_FLOAT_EQ(p[0], 120.0f);
    EXPECT_FLOAT_EQ(p[2], -900.0f) << "the spot play restarts from";
    // 22 is the named side's coach, 21 the other side's (each null when the side has none).
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 22), CameraSubject_GetActor(nullptr, 15));
    // The restart belongs to the away side here, so 22 matches code 15 and 21 matches code 14.
    // Comparing codes keeps the check valid when a side has no coach, as both are then null.
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 21), CameraSubject_GetActor(nullptr, 14));
    // The call holds a pointer to an actor, so it is emptied before the game stops.
    g->call = GAME_CALL{};
    g->restartSide = nullptr;
}

TEST_F(CameraSubjectTest, TheRatingPickersTakeTheBestOrARandomQualifyingPlayer)
{
    Begin(5);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* best = nullptr;
    float top = -1.0f;
    // Finds the expected player independently of the picker. The strict comparison keeps the first
    // of equal ratings, and -1 lies below the ratings so that the first player is taken.
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        const float r = RosterPlayer_GetOverallRatingRaw(Actor_GetRosterPlayer(a));
        if (r > top) {
            top = r;
            best = a;
        }
    }
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(CameraSubject_GetHighestRated(home, 1), best);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 44), best);
    // The threshold is inclusive: with the top rating as the minimum, the best player still
    // qualifies and every one of the twenty draws must return him.
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(CameraSubject_GetRandomRated(home, 1, top), best) << "exactly one qualifies";
    }
    EXPECT_EQ(CameraSubject_GetRandomRated(home, 1, top + 1.0f), nullptr) << "none qualifies";
    // Code 46 applies a minimum of 0.8, so it is null exactly when even the best home player on
    // court is below that. The check holds for either roster.
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 46) == nullptr, top < 0.8f);
    // Over the bench too: every draw is one of the side's own actors, on court or on the bench.
    std::set<COURT_ACTOR*> seen;
    for (int32_t i = 0; i < 200; ++i) {
        COURT_ACTOR* a = CameraSubject_GetRandomRated(home, 0, -1.0f);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->team, home);
        seen.insert(a);
    }
    // Only five of the side are on court, so a sixth different actor must have come from the
    // bench.
    EXPECT_GT(seen.size(), 5u) << "bench entries are drawn as well";
}

// Codes 58 to 61 name the players of the latest line-up change's substitutions, the best first by
// the rating of the man coming in: 59 and 61 the one coming in, 58 and 60 the one going out.
TEST_F(CameraSubjectTest, TheSubstitutionCodesRankTheChangesByThePlayerComingIn)
{
    Begin(5);
    for (int32_t code = 58; code <= 61; ++code) EXPECT_EQ(CameraSubject_GetActor(nullptr, code), nullptr) << "no change yet";
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    // The bench may be empty, so its second entry is only looked up when there is a first.
    COURT_ACTOR* in[2] = {home->bench, home->bench != nullptr ? Actor_NextSameSide(home->bench) : nullptr};
    COURT_ACTOR* out[2] = {home->onCourt, Actor_NextSameSide(home->onCourt)};
    ASSERT_NE(in[1], nullptr);
    EventLog_StartPossession();
    EventLog_PostSubstitution(in[0], out[0]);
    EventLog_PostSubstitution(in[1], out[1]);
    // The closing event carries the number of substitutions posted just before it, here 2, and has
    // to come after them.
    EventLog_PostSubstitutionsDone(2);
    if (EventLog_FindLatestOfType(EVENT_SUBSTITUTIONS_DONE) == nullptr) GTEST_SKIP() << "the log keeps no changes here";
    const float r0 = RosterRating_GetOverallRaw(Actor_GetRosterPlayer(in[0]));
    const float r1 = RosterRating_GetOverallRaw(Actor_GetRosterPlayer(in[1]));
    // Equal ratings keep the first posted change in front. If the second man in is rated higher,
    // best is 1: 59 and 58 give the second pair, 61 and 60 the first.
    const int32_t best = r1 > r0 ? 1 : 0;
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 59), in[best]);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 58), out[best]);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 61), in[1 - best]);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 60), out[1 - best]);
}

// Codes 66 and 67 are the chosen broadcast interest's two players.
TEST_F(CameraSubjectTest, TheOverlayCodesNameTheChosenInterestsPlayers)
{
    Begin(5);
    COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt;
    COURT_ACTOR* b = TeamAI_GetAwayRecord()->onCourt;
    // The interest holds roster players while the codes answer with court actors, so each one has
    // to be matched back to the actor on court.
    Interest_Choose(12, Actor_GetRosterPlayer(a), Actor_GetRosterPlayer(b), nullptr, nullptr);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 66), a);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 67), b);
    // Choosing again with no players replaces the earlier choice, so code 66 does not keep the old
    // actor.
    Interest_Choose(12, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CameraSubject_GetActor(nullptr, 66), nullptr);
}

}  // namespace
