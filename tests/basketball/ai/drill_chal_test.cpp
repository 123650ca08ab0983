// The challenge run-time on the headless game: roles, the attempt's end with its clock, the
// demonstration loop, the one-score option, the marker bands, the two courses, and the team-play
// and shooting challenges' scoring.
#include "basketball/code/ai/drill_chal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/presentslots.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "tests/support/drill_game.h"
#include "tests/support/headless_game.h"

namespace {

// Drives challenges through their states on a headless game: 0 the introduction, 1 the set-up, 2
// the attempt and 3 the ended attempt. Begin starts the drill and stops in the introduction,
// ToAttempt goes on to state 2, and the tests then post game events or step the drill and read
// points, clock and state. The run and its progress records are shared state outside the fixture,
// so TearDown ends the drill while its game still stands and then resets the challenge. Begin must
// come before ToAttempt, and a failed assertion in either stops a test just when the call is
// wrapped in ASSERT_NO_FATAL_FAILURE.
class ChallengeRunTest : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    void TearDown() override
    {
        // The last test has already ended its drill and stopped the game by the time this runs, so
        // both calls must bear being made twice.
        Drill_End();
        game.Stop();
        DrillChal_Reset();
        DrillChal_SetActive(0);
        StandIn_Reset();
    }
    // The challenge's drill on the headless game as its menu starts it, past the run's first
    // frame (which starts the attempt afresh).
    void Begin(int32_t type, int32_t mode = 0)
    {
        // The reset comes first so that it cannot undo the mode and the active flag, which have to
        // be in place before the challenge and its drill start.
        DrillChal_Reset();
        DrillChal_SetMode(mode);
        DrillChal_SetActive(1);
        DrillChal_StartAll(type);
        ASSERT_NO_FATAL_FAILURE(DrillGame_Begin(game, DrillChal_GetDrill(type)));
        // A step of no length runs the first frame without letting time pass; the overlay mark
        // then proves that the frame ran.
        Drill_Update(0.0f);
        ASSERT_EQ(ChallengeRun_Get()->overlayOpened, 1);
    }
    // On to the attempt as the user's button and the restart of play take it.
    void ToAttempt()
    {
        ASSERT_EQ(DrillChal_Advance(), 1) << "the introduction gives way to the set-up on the user's button";
        ASSERT_EQ(DrillChal_GetState(), 1);
        // Stands for the restart of play, which is what moves the set-up on to the attempt.
        Drill_Reset();
        ASSERT_EQ(DrillChal_GetState(), 2);
        // State 2 alone does not mean that the attempt runs: the first update in that state starts
        // it. A step of 0 uses up no time on the clock.
        Drill_Update(0.0f);
        ASSERT_EQ(ChallengeRun_IsAttemptRunning(), 1);
    }
    // Looked up on each call instead of being kept, since Begin resets the challenge. These
    // helpers are static so that the captureless lambdas of the scoring test can call them.
    static CHALLENGE_PROGRESS* P() { return DrillChal_GetCurrentProgress(); }
    static COURT_ACTOR* Player() { return ChallengeRun_GetPlayer(); }
    static void Place(COURT_ACTOR* a, float x, float z) { Motion_PlaceActor(a, 1, x, z); }
};

// The overlay slot takes a free function, which has no test object to count in, so the count is
// global and the test sets it to 0 first.
int32_t g_overlayStarts = 0;
void CountOverlayStart() { ++g_overlayStarts; }

// The run's first frame starts the league's challenge overlay once; the attempt gives the computer
// players their practice behaviours, and they go about them.
TEST_F(ChallengeRunTest, TheFirstFrameStartsTheOverlayAndTheComputerPlayersRunTheirPracticeBehaviours)
{
    PRESENTATION_SLOTS* slots = PresentSlots_Get();
    // The slots are shared by the whole program, so the full set is copied and put back once the
    // frames that matter have run.
    const PRESENTATION_SLOTS saved = *slots;
    slots->startDrillChallengeOverlay = CountOverlayStart;
    g_overlayStarts = 0;
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_PASSING));
    // A second frame after the one in Begin: a count of 1 now shows that the overlay is not
    // started again.
    Drill_Update(1.0f / 60.0f);
    *slots = saved;
    EXPECT_EQ(g_overlayStarts, 1) << "once a run";
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    // In the passing challenge role 7 is a team-mate of the challenge player and role 6 an
    // opponent, as the roles test checks.
    COURT_ACTOR* receiver = ChallengeRole_Get(CHALLENGE_PASSING, 7);
    COURT_ACTOR* defender = ChallengeRole_Get(CHALLENGE_PASSING, 6);
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(ChallengeBhv_GetPractice(receiver), PRACTICE_RECEIVE);
    EXPECT_EQ(ChallengeBhv_GetPractice(defender), PRACTICE_DEFEND);
    EXPECT_EQ(ChallengeBhv_GetPractice(Player()), 0) << "the user's player runs none";
    // The clip-less headless game moves nobody; the receiver's behaviour asks his stick to.
    float asked = 0.0f;
    // Waits up to 180 frames and stops at the first real push of the stick, so the test does not
    // depend on the exact frame in which the behaviour acts. A missing control counts as no push.
    for (int32_t i = 0; i < 180 && asked < 0.1f; ++i) {
        game.Step();
        asked = receiver->control != nullptr ? receiver->control->desiredSpeed : 0.0f;
    }
    EXPECT_GE(asked, 0.1f) << "the receiver works to get open";
}

// A practice kind outside the table starts nothing; the set-up's clearing forgets every kind.
TEST_F(ChallengeRunTest, APracticeKindOutsideTheTableStartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_PASSING));
    COURT_ACTOR* mate = ChallengeRole_Get(CHALLENGE_PASSING, 7);
    ASSERT_NE(mate, nullptr);
    // Forgets any kind the start may have given him, so that a 0 in the loop means the bad kind
    // was refused.
    Bhv_ClearPracticeFlag();
    for (const int32_t kind : {0, -1, 12, 1000}) {
        ChallengeBhv_StartPractice(mate, kind, nullptr, 0.0f);
        EXPECT_EQ(ChallengeBhv_GetPractice(mate), 0) << kind;
    }
    // A null player must be passed over without a crash, even with a valid kind.
    ChallengeBhv_StartPractice(nullptr, PRACTICE_SHOOT, nullptr, 0.0f);
    // The same player now takes a valid kind, which shows that the refusals above came from the
    // kind and not from him.
    ChallengeBhv_StartPractice(mate, PRACTICE_SHOOT, nullptr, 0.0f);
    EXPECT_EQ(ChallengeBhv_GetPractice(mate), PRACTICE_SHOOT);
    Bhv_ClearPracticeFlag();
    EXPECT_EQ(ChallengeBhv_GetPractice(mate), 0);
}

TEST_F(ChallengeRunTest, RolesNameTheChallengePlayerHisTeammatesAndOpponentsAndNothingOutsideTheTable)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_PASSING));
    COURT_ACTOR* player = ChallengeRole_Get(CHALLENGE_PASSING, 0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player, TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 1)) << "user slot 0: the home player of id 1";
    COURT_ACTOR* receiver = ChallengeRole_Get(CHALLENGE_PASSING, 7);
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver, player);
    EXPECT_EQ(receiver->team, player->team);
    COURT_ACTOR* defender = ChallengeRole_Get(CHALLENGE_PASSING, 6);
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(defender->team, player->team->opponent);
    // Roles are worked out on each call, so setting the flag takes effect at once. The check
    // accepts another player or nobody in the role; the flag is cleared again afterwards.
    receiver->flags |= 0x1u;
    EXPECT_NE(ChallengeRole_Get(CHALLENGE_PASSING, 7), receiver) << "an excluded player takes no role";
    receiver->flags &= ~0x1u;
    // Three sorts of pair must give null: a role that a valid challenge does not fill, a role
    // number outside the range, and a challenge type that is invalid or outside the range.
    const struct {
        int32_t type, role;
    } kNull[] = {{CHALLENGE_PASSING, 1}, {CHALLENGE_LINE_COURSE, 6}, {CHALLENGE_INVALID, 0}, {CHALLENGE_PASSING, 12},
                 {CHALLENGE_PASSING, -1}, {CHALLENGE_TYPE_COUNT, 0}, {-1, 0}};
    for (const auto& k : kNull) EXPECT_EQ(ChallengeRole_Get(k.type, k.role), nullptr) << k.type << " role " << k.role;
}

// The next participant's player takes the challenge player's place: the same court actor plays
// him (on the team, in the game's records), and the one he replaced leaves the court.
TEST_F(ChallengeRunTest, TheNextParticipantsPlayerTakesTheChallengePlayersPlaceOnTheTeam)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_PASSING));
    COURT_ACTOR* place = Player();
    ASSERT_NE(place, nullptr);
    // Kept so that the search below can pass over the player who already plays this court actor;
    // choosing him would make the swap prove nothing.
    const PLAYER_RECORD* before = Actor_GetRosterPlayer(place);
    ASSERT_NE(before, nullptr);
    // A home player of the game's records not playing this court actor.
    GAME_PLAYER* chosen = nullptr;
    GAMEDATA_PLAYER_ITERATOR players;
    for (GAME_PLAYER* p = players.First(); p != nullptr; p = players.Next()) {
        // Passes over entries with no roster player, the current player, and those whose roster
        // index is not above 0, since the index is what names the participant's player below.
        if (p->rosterPlayer == nullptr || p->rosterPlayer == before || GameData_GetRosterIndex(p) <= 0) continue;
        const auto* r = static_cast<const PLAYER_GAME_RECORD*>(p->rosterPlayer->gameRecord);
        // A game record that points to a court actor of the player kind means that he is playing
        // already, and he could not come on a second time.
        if (r != nullptr && r->actor != nullptr && r->actor->kind == ACTOR_KIND_PLAYER) continue;  // on the court already
        chosen = p;
        break;
    }
    ASSERT_NE(chosen, nullptr) << "the sample game has a player off the court";
    // The swap finds the player through the participant's stored id, so the id has to be set
    // first.
    DrillChal_SetParticipantPlayerId(1, GameData_GetRosterIndex(chosen));
    ChallengeRun_SwapInParticipant(1);
    EXPECT_EQ(Actor_GetRosterPlayer(place), chosen->rosterPlayer) << "the same court actor plays the participant's player";
    EXPECT_EQ(place->team, TeamAI_GetHomeRecord());
    // Repeating the swap must change nothing: the wanted player already has the place.
    ChallengeRun_SwapInParticipant(1);
    EXPECT_EQ(Actor_GetRosterPlayer(place), chosen->rosterPlayer) << "asked again: he stays";
}

TEST_F(ChallengeRunTest, AShortRangeAttemptWhoseTimeRunsOutWithAShotInFlightEndsWhenTheBallLands)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_SHORT_RANGE));
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    EXPECT_EQ(ChallengeRun_IsClockRunning(), 1);
    BALL_RECORD* ball = Ball_GetGameBall();
    // The ball has to be in the shot state before the clock runs out, because that state is what
    // holds the attempt open in the next update.
    Ball_Release(ball, BALL_STATE_SHOT);
    ChallengeRun_SetClockValue(-0.5f);  // 90.5 s used
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(DrillChal_GetState(), 2) << "the shot in flight keeps the attempt";
    // The update met -0.5 and left exactly 0, so time overrun in the last frame never shows as a
    // negative clock.
    EXPECT_EQ(ChallengeRun_GetClockValue(), 0.0f) << "the clock stops at 0";
    EXPECT_EQ(ChallengeRun_IsClockRunning(), 0);
    // Any landing would do for the rule; here the ball simply goes loose, and the next update
    // finds no shot to wait for.
    Ball_SetState(ball, BALL_STATE_LOOSE);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(DrillChal_GetState(), 3) << "the ball landed: the attempt ended";
    EXPECT_EQ(Progress_IsFinished(P()), 1);
    EXPECT_EQ(ChallengeRun_IsAttemptRunning(), 0);
    // In this challenge the recorded result is the points, turned into a float; the dribble course
    // records its time.
    EXPECT_EQ(DrillChal_GetLastResult(), static_cast<float>(Progress_GetPoints(P())));
}

TEST_F(ChallengeRunTest, ASkippedDemonstrationRecordsARandomResultAndNoTimeBonus)
{
    // Mode 1 gives the first turn to participant 0, the demonstration, whereas the default mode 0
    // is used by the other tests.
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_SHORT_RANGE, 1));
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    ASSERT_EQ(DrillChal_GetParticipant(), 0) << "the demonstration turn";
    // 60 s left of 90 means 30 s used, so an attempt ended in the normal way would have time left
    // over to reward.
    ChallengeRun_SetClockValue(60.0f);
    DrillChal_SetSkipRequest(1);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(DrillChal_GetState(), 3);
    // The request is used up by the update that obeys it, so it cannot skip the next turn as well.
    EXPECT_EQ(DrillChal_GetSkipRequest(), 0);
    EXPECT_EQ(Progress_GetPoints(P()), 0) << "no time bonus for 30 s used";
    float result = 0.0f;
    // The random score goes to the participant's result and not into the progress record, whose
    // points stay at 0.
    ASSERT_EQ(DrillChal_GetParticipantResult(DrillChal_GetSession(), 0, &result), 1);
    EXPECT_GE(result, 2150.0f);
    EXPECT_LE(result, 2350.0f) << "the type's skip score";
}

TEST_F(ChallengeRunTest, ACompleteDemonstrationInTheIntroductionRestartsItself)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_LINE_COURSE));
    ASSERT_EQ(DrillChal_GetState(), 0);
    // The demonstration has a record of its own. It is filled in by hand as a finished course, and
    // the assertion below proves that it counts as one before the update runs.
    CHALLENGE_PROGRESS* demo = DrillChal_GetDefaultProgress();
    demo->c[0] = 0;
    demo->c[2] = 1;
    ASSERT_EQ(Progress_IsComplete(demo), 1);
    // Direction and delay flag start at values the restart must change, -1 to 1 and 0 to 1, so
    // that its writes can be seen.
    TeamAI_GetHomeRecord()->gameState->attackDirection = -1;
    Game_GetState()->endDelayFlag = 0;
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Progress_IsComplete(demo), 0);
    EXPECT_EQ(Progress_GetLineToReach(demo), 1) << "a fresh record";
    EXPECT_EQ(TeamAI_GetHomeRecord()->gameState->attackDirection, 1);
    EXPECT_EQ(Game_GetState()->endDelayFlag, 1) << "play restarts";
}

TEST_F(ChallengeRunTest, UnderTheOneScoreOptionASecondMakeInAPossessionScoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_POST_OFFENSE));
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    // Makes sure that this challenge carries the option; without it the second make would rightly
    // score and the test would mean nothing.
    ASSERT_EQ(ChallengeRun_TestOptions(CHALLENGE_OPTION_ONE_SCORE), 1);
    BALL_RECORD* ball = Ball_GetGameBall();
    ball->rimContacts = 1;
    Drill_OnShotMade(Player(), ball);
    EXPECT_EQ(Progress_GetPoints(P()), 25);
    // The same make again with no set-up between them, so the points stay at 25.
    Drill_OnShotMade(Player(), ball);
    EXPECT_EQ(Progress_GetPoints(P()), 25) << "scoring waits for the next set-up";
    // The new set-up opens scoring again, and the next make brings 25 + 25 = 50.
    Drill_Reset();
    Drill_OnShotMade(Player(), ball);
    EXPECT_EQ(Progress_GetPoints(P()), 50);
}

TEST_F(ChallengeRunTest, DenyPositionKeepsItsClockFromTheCommonUpdate)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_DENY_POSITION));
    // The way to the attempt is walked by hand instead of through ToAttempt, whose full drill
    // update would start the trial before the common update could be tried alone.
    DrillChal_SetGo(1);
    DrillChal_Advance();
    Drill_Reset();
    ASSERT_EQ(DrillChal_GetState(), 2);
    // Runs the common part by itself: for this challenge it must start neither the attempt nor the
    // clock.
    ChallengeRun_Update(1.0f / 60.0f);
    EXPECT_EQ(ChallengeRun_IsAttemptRunning(), 0);
    EXPECT_EQ(ChallengeRun_IsClockRunning(), 0);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(ChallengeRun_IsAttemptRunning(), 1) << "its own update starts the trial";
    // The clock reads the full 10 s although the step was a sixtieth, so the frame that starts the
    // trial takes no time off.
    EXPECT_EQ(ChallengeRun_GetClockValue(), 10.0f);
}

TEST_F(ChallengeRunTest, AMarkerLoopsInsideItsBandAndLeavesABadClipAlone)
{
    MODEL_INSTANCE model{};
    model.startTime = 0.0f;
    model.endTime = 4.0f;
    // A clip of 4 s in 4 bands gives bands of 1 s, so band 1 runs from 1 to 2. From 1.9 a step of
    // 0.2 reaches 2.1 and goes back one band to 1.1. From 0.5 in band 0 a step of 5 reaches 5.5,
    // where one band back is still outside, so it falls to the band's start at 0.
    const struct {
        float start, end;
        int32_t band, bands;
        float time, dt, expected;
    } kCases[] = {
        {0.0f, 4.0f, 1, 4, 1.0f, 0.5f, 1.5f},          // inside band 1
        {0.0f, 4.0f, 1, 4, 1.9f, 0.2f, 1.1f},          // past its last frame: back one band
        {0.0f, 4.0f, 1, 4, 0.2f, 0.1f, 1.0f},          // before the band: its start
        {0.0f, 4.0f, 3, 4, 3.9f, 0.5f, 3.4f},          // the last band loops too
        {0.0f, 4.0f, 0, 4, 0.5f, 5.0f, 0.0f},          // far past: back to the band's start
        {0.0f, 0.0f, 0, 4, 0.0f, 0.5f, 0.0f},          // a clip of no length: untouched
        {0.0f, 4.0f, 0, 0, 0.7f, 0.5f, 0.7f},          // no bands: untouched
        {0.0f, 4.0f, 4, 4, 0.7f, 0.5f, 0.7f},          // a band outside the count: untouched
        // A clip of twelve denormal ticks: a sixteenth rounds up to a whole tick, and band 13
        // would start past the end.
        {0.0f, 12 * std::numeric_limits<float>::denorm_min(), 13, 16, 0.0f, 0.4f,
         12 * std::numeric_limits<float>::denorm_min()},
    };
    for (const auto& k : kCases) {
        model.startTime = k.start;
        model.endTime = k.end;
        model.time = k.time;
        Marker_PlayBand(&model, k.band, k.bands, k.dt);
        EXPECT_NEAR(model.time, k.expected, 1e-4f) << "band " << k.band << "/" << k.bands << " from " << k.time;
        // The tolerance above is far wider than the whole denormal clip and would accept a time
        // outside it, so the limits are checked exactly. Clips of no length are left out, having
        // no inside to stay in.
        if (k.end > k.start) {
            EXPECT_TRUE(model.time >= k.start && model.time <= k.end)
                << "band " << k.band << "/" << k.bands << " left the clip: " << model.time;
        }
    }
    // A null model must be ignored without a crash.
    Marker_PlayBand(nullptr, 0, 4, 0.1f);
}

// ---- The courses ----

TEST_F(ChallengeRunTest, TheLineCourseCountsOnlyTheLineToReachAndIsDoneAfterTwoLaps)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_LINE_COURSE));
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    // From behind the start baseline, as the course's start table puts him.
    Place(Player(), 0.0f, -1493.52f);
    Progress_Start(P(), CHALLENGE_LINE_COURSE);
    LineCourse_Reach(2);
    EXPECT_EQ(Progress_GetLineToReach(P()), 1) << "line 2 before line 1 counts nothing";
    LineCourse_Reach(0);
    EXPECT_EQ(Progress_GetLineToReach(P()), 1) << "nor does the baseline while going out";
    for (int32_t lap = 0; lap < 2; ++lap) {
        for (int32_t line = 1; line <= 4; ++line) {
            EXPECT_EQ(Progress_GetLineToReach(P()), line);
            LineCourse_Reach(line);
            EXPECT_EQ(Progress_GetLineToReach(P()), 0) << "returning";
            LineCourse_Reach(3);
            LineCourse_Reach(0);
        }
        EXPECT_EQ(Progress_GetLineLaps(P()), 1);
    }
    EXPECT_EQ(Progress_IsComplete(P()), 1);
}

TEST_F(ChallengeRunTest, TheDribbleCourseHoldsSixteenGatesAndRefusesATwentyFirst)
{
    // The course is a local one, so filling it up does not touch the course of a running
    // challenge, and no game has to be started.
    CHALLENGE_COURSE course{};
    DribbleCourse_Build(&course);
    EXPECT_EQ(course.count, CHALLENGE_COURSE_CONSTANT_GATES);
    // Kind 2 marks the gates that ask for a dribble move; the next test uses gate 4 to check the
    // move.
    EXPECT_EQ(course.gates[4].kind, 2);
    EXPECT_EQ(course.gates[12].kind, 2);
    EXPECT_NEAR(course.gates[8].position.z, 1272.54f, 1e-3f);
    const CHALLENGE_GATE extra{1, 2, 1, {0.0f, 0.0f, 0.0f, 1.0f}};
    // Four more gates fit after the first sixteen, indexes 16 to 19.
    for (int32_t i = CHALLENGE_COURSE_CONSTANT_GATES; i < CHALLENGE_COURSE_GATES; ++i) EXPECT_EQ(Course_AddGate(&course, &extra), 1);
    EXPECT_EQ(Course_AddGate(&course, &extra), 0) << "a 21st gate";
    // The refused gate must not raise the count, or a walk over the course would go past its last
    // entry.
    EXPECT_EQ(course.count, CHALLENGE_COURSE_GATES);
}

TEST_F(ChallengeRunTest, AConeCountsOnlyOnItsSideAndADribbleMoveNineNeverOpensAMoveGate)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_DRIBBLE_COURSE));
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    EXPECT_EQ(DribbleCourse_IsBuilt(), 1);
    COURT_ACTOR* player = Player();
    ASSERT_NE(player, nullptr);
    // Each gate is tried from a place that must not count and then from one that must. Gate 8
    // stands at z 1272.54, so 1250 is short of it and 1290 is beyond it.
    const struct {
        int32_t gate;
        float x, z;
        bool passes;
    } kCones[] = {
        {3, -500.0f, -286.51f, false},  // the fourth cone on its wrong side
        {3, -400.0f, -300.0f, true},
        {8, 0.0f, 1250.0f, false},  // across the far end: side 3 wants the player beyond it
        {8, 0.0f, 1290.0f, true},
    };
    for (const auto& k : kCones) {
        // The gate is set directly for each case, so the cones before it need not be run.
        P()->c[1] = k.gate;
        Place(player, k.x, k.z);
        Drill_Update(1.0f / 60.0f);
        // A pass moves on by exactly one gate; a wrong side leaves the gate to reach as it was.
        EXPECT_EQ(Progress_GetNextGate(P()), k.passes ? k.gate + 1 : k.gate) << "gate " << k.gate << " at x " << k.x << " z " << k.z;
    }
    DRIBBLE_MODEL_STATE* ds = PlayerMotionDribble_GetModelState(player);
    ASSERT_NE(ds, nullptr);
    // Puts the player by the move gate, away from the far-end cone where the last case left him.
    Place(player, -502.92f, 0.0f);
    // For asked move 1 the action code that opens the gate is 10, and for asked move 2 it is 5.
    // Code 9 is tried first in both rounds and must leave the gate at 4.
    for (int32_t asked : {1, 2}) {
        P()->c[1] = 4;
        P()->c[0] = asked;
        ds->actionCode = 9;
        // Calls the move check directly, so no other part of the frame can pass the gate or change
        // the action code.
        DribbleCourse_CheckMove();
        EXPECT_EQ(Progress_GetNextGate(P()), 4) << "move 9 for asked move " << asked;
        ds->actionCode = asked == 1 ? 10 : 5;
        DribbleCourse_CheckMove();
        EXPECT_EQ(Progress_GetNextGate(P()), 5) << "the asked move " << asked;
        // Passing the gate also clears the asked move, so the same request cannot be answered
        // twice.
        EXPECT_EQ(Progress_GetDribbleMove(P()), 0);
    }
}

TEST_F(ChallengeRunTest, AfterTwoDribbleLapsThePlayerMustStillCrossTheStartBaseline)
{
    ASSERT_NO_FATAL_FAILURE(Begin(CHALLENGE_DRIBBLE_COURSE));
    ASSERT_NO_FATAL_FAILURE(ToAttempt());
    P()->c[1] = 15;
    P()->c[2] = 1;
    // Gate 15 is the last of sixteen, so passing it closes the second lap. The next gate becomes
    // -1, which means that no gate is left and the baseline is still to come.
    DribbleCourse_Pass(15);
    EXPECT_EQ(Progress_GetDribbleLaps(P()), 2);
    EXPECT_EQ(Progress_GetNextGate(P()), -1);
    // The start baseline lies between z -1300 and z -1450, so the two places test both sides of
    // it.
    Place(Player(), 502.92f, -1300.0f);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Progress_IsComplete(P()), 0) << "short of the baseline";
    EXPECT_EQ(DrillChal_GetState(), 2);
    Place(Player(), 502.92f, -1450.0f);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Progress_IsComplete(P()), 1);
    // The crossing completes the record in one update; the test gives the run another before it
    // looks for the ended state.
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(DrillChal_GetState(), 3) << "the course's time is the result";
}

// ---- Team play and shooting ----

struct SCORE_CASE {
    // Printed with a failure, since the cases share one test and would otherwise be hard to tell
    // apart.
    const char* name;
    int32_t type;
    // Called with the attempt already running; the case places the players, posts its own events
    // and checks the points.
    std::function<void()> check;
};

TEST_F(ChallengeRunTest, TeamPlayAndShootingScoreTheirOwnEvents)
{
    const SCORE_CASE kCases[] = {
        {"a pass caught with no opponent near scores 100", CHALLENGE_PASSING,
         [] {
             COURT_ACTOR* receiver = ChallengeRole_Get(CHALLENGE_PASSING, 7);
             ASSERT_NE(receiver, nullptr);
             // The opponent is put far across the court before the catch is posted, because the
             // award depends on how near he stands when the ball is caught.
             Motion_PlaceActor(ChallengeRole_Get(CHALLENGE_PASSING, 6), 1, -700.0f, -1200.0f);
             Motion_PlaceActor(receiver, 1, 457.2f, 914.4f);
             Drill_OnPassCaught(receiver, Ball_GetGameBall());
             EXPECT_EQ(Progress_GetPoints(P()), 100);
         }},
        {"a pass caught tightly marked scores 10", CHALLENGE_PASSING,
         [] {
             COURT_ACTOR* receiver = ChallengeRole_Get(CHALLENGE_PASSING, 7);
             Motion_PlaceActor(receiver, 1, 457.2f, 914.4f);
             // 914.4 - 860 = 54.4 units from the receiver, against more than 2000 in the case
             // before; the same catch then brings 10 and not 100.
             Motion_PlaceActor(ChallengeRole_Get(CHALLENGE_PASSING, 6), 1, 457.2f, 860.0f);
             Drill_OnPassCaught(receiver, Ball_GetGameBall());
             EXPECT_EQ(Progress_GetPoints(P()), 10);
         }},
        {"a non-dunker is never asked for the dunk", CHALLENGE_ATTACK_BASKET,
         [] {
             // One mark for each variant, 0 the non-dunker and 1 the dunker, kept once the dunk
             // has been asked for.
             bool dunk[2] = {};
             for (int32_t variant : {0, 1})
                 for (int32_t i = 0; i < 200; ++i) {
                     Progress_SetVariant(P(), variant);
                     // Each miss draws a new spot, so 200 misses give a rare dunk request ample
                     // chance to turn up, or to prove absent.
                     Drill_OnShotMissed(Player(), Ball_GetGameBall());
                     const int32_t asked = Progress_GetAskedSpot(P());
                     // The spots that may be asked for are 2, 3, 4 and 6, where 6 is the dunk; 5
                     // must not come for either variant.
                     EXPECT_TRUE(asked >= 2 && asked <= 6 && asked != 5) << asked;
                     dunk[variant] = dunk[variant] || asked == 6;
                 }
             EXPECT_FALSE(dunk[0]);
             EXPECT_TRUE(dunk[1]) << "a dunker is asked for it now and then";
         }},
        {"the attacker at the spot with 4 s on the clock: 6 s denied, 120 points and no event", CHALLENGE_DENY_POSITION,
         [] {
             // The trial starts from 10 s, so 4 left means 10 - 4 = 6 s denied.
             ChallengeRun_SetClockValue(4.0f);
             VECTOR4 spot{};
             Progress_GetDenySpot(P(), &spot);
             COURT_ACTOR* attacker = ChallengeRole_Get(CHALLENGE_DENY_POSITION, 2);
             ASSERT_NE(attacker, nullptr);
             Motion_PlaceActor(attacker, 1, spot.x, spot.z);
             // No event is posted: the challenge's own update sees the attacker on the spot and
             // ends the trial.
             Drill_Update(1.0f / 60.0f);
             EXPECT_EQ(DenyPosition_GetBestRing(), 0);
             EXPECT_EQ(Progress_GetPoints(P()), 120);
             EXPECT_EQ(ChallengeRun_IsAttemptRunning(), 0) << "the trial is over";
         }},
        {"a computer rebound costs nothing in group 0 and 20 in group 1", CHALLENGE_GRAB_REBOUND,
         [] {
             COURT_ACTOR* rebounder = ChallengeRole_Get(CHALLENGE_GRAB_REBOUND, 6);
             ASSERT_NE(rebounder, nullptr);
             // A controller index of -1 makes him a computer player, whose rebound is what the
             // case is about.
             rebounder->control->controllerIndex = -1;
             // Starts above zero so that a deduction can be seen.
             P()->points = 100;
             Drill_OnRebound(rebounder);
             EXPECT_EQ(Progress_GetPoints(P()), 100);
             Drill_Reset();
             // Five misses, each followed by a new set-up, use up group 0 and lead to group 1.
             // They leave the points alone, so the rebound afterwards takes 100 to 80.
             for (int32_t shot = 0; shot < 5; ++shot) Drill_OnShotMissed(Player(), Ball_GetGameBall()), Drill_Reset();
             ASSERT_EQ(Progress_GetCurrentGroup(P()), 1);
             Drill_OnRebound(rebounder);
             EXPECT_EQ(Progress_GetPoints(P()), 80);
         }},
        {"a make from ring 2 counts nothing; five at spot 0 move the live target to spot 1", CHALLENGE_MEDIUM_RANGE,
         [] {
             BALL_RECORD* ball = Ball_GetGameBall();
             VECTOR4 spot0{}, spot1{};
             DrillChal_GetShootingSpot(1, 0, &spot0);
             DrillChal_GetShootingSpot(1, 1, &spot1);
             EXPECT_EQ(Drill_GetState()->flags & DRILL_RULE_TARGETS, 1u << 1);
             // Plays one whole made shot from a given distance short of spot 0. The player is
             // placed before the shot and the make are posted, so both see him at the same
             // distance, and the closing reset readies the next shot.
             auto shoot = [&](float fromSpot) {
                 EventLog_StartPossession();
                 Motion_PlaceActor(Player(), 1, spot0.x, spot0.z - fromSpot);
                 EventLog_PostShotStart(Player());
                 Drill_OnShotMade(Player(), ball);
                 Drill_Reset();
             };
             shoot(150.0f);
             EXPECT_EQ(Progress_GetPoints(P()), 0) << "ring 2";
             // The make from ring 2 has not used up one of the five that the spot needs.
             EXPECT_EQ(Progress_GetRemainingUpTo(P(), 0), 5);
             for (int32_t i = 0; i < 5; ++i) shoot(0.0f);
             EXPECT_EQ(Progress_GetRemainingUpTo(P(), 0), 0);
             EXPECT_EQ(Drill_GetState()->flags & DRILL_RULE_TARGETS, 1u << 1) << "only the group's target";
             VECTOR4 target{};
             // The live flag is the same bit for both spots, so the target's position is what
             // shows the move from spot 0 to spot 1.
             Drill_GetTarget(&target, 1);
             EXPECT_NEAR(target.x, spot1.x, 1e-3f);
             EXPECT_NEAR(target.z, spot1.z, 1e-3f);
         }},
        {"with every spot done no target is live", CHALLENGE_SHORT_RANGE,
         [] {
             P()->c[2] = 15;  // fifteen makes
             // Group -1 means that no spot is left to shoot from.
             ASSERT_EQ(Progress_GetCurrentGroup(P()), -1);
             // Called directly because no frame runs here to refresh the target after the record
             // was changed by hand.
             Shooting_SetTarget();
             EXPECT_EQ(Drill_GetState()->flags & DRILL_RULE_TARGETS, 0u);
         }},
        {"the three-pointer counts only balls taken beyond the arc", CHALLENGE_THREE_POINTER,
         [] {
             BALL_RECORD* ball = Ball_GetGameBall();
             VECTOR4 spot{};
             DrillChal_GetShootingSpot(2, 0, &spot);
             Motion_PlaceActor(Player(), 1, spot.x, spot.z);
             EventLog_StartPossession();
             EventLog_PostShotStart(Player());
             // The player stays on the spot for both makes and just this flag on the ball changes,
             // so the rule follows the ball's flag and not where he stands: the first make leaves
             // 5 to go, the second leaves 4 and scores 50.
             ball->flags &= ~BALL_FLAG_BEYOND_ARC;
             Drill_OnShotMade(Player(), ball);
             EXPECT_EQ(Progress_GetRemainingUpTo(P(), 0), 5);
             ball->flags |= BALL_FLAG_BEYOND_ARC;
             Drill_OnShotMade(Player(), ball);
             EXPECT_EQ(Progress_GetRemainingUpTo(P(), 0), 4);
             EXPECT_EQ(Progress_GetPoints(P()), 50);
         }},
    };
    for (const SCORE_CASE& k : kCases) {
        SCOPED_TRACE(k.name);
        // Each case gets a freshly started challenge, so points and positions do not carry over
        // from the case before.
        ASSERT_NO_FATAL_FAILURE(Begin(k.type));
        ASSERT_NO_FATAL_FAILURE(ToAttempt());
        k.check();
        // The fixture has one game for all the cases, and TearDown comes after the last of them,
        // so the drill and the game are closed here before the next Begin starts them again.
        Drill_End();
        game.Stop();
    }
}

}  // namespace
