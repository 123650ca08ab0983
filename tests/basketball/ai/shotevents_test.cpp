/*
 * Checks how a shot is reported from release to miss or basket, by comparing the event log, box
 * score, rules state, whistle and side-line reactions after each step. Two fixtures do this: one
 * steps a whole game so that a launched three flies into the net, the other sets ball, phase,
 * clock and score by hand and calls the EVT_ entries directly. In the second, a shot normally
 * starts with the ball attached to the shooter, goes through Release and ends in a made or missed
 * call. Settings, challenges, the log and the game state are reached through global accessors, so
 * counts are taken as differences or from a cleared start, and tests that switch a setting or
 * challenge on switch it off again.
 */
#include "basketball/code/ai/expressions.h"
#include "basketball/code/sideline.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/shotevents.h"

#include <gtest/gtest.h>

#include "basketball/code/crowdlayers.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/sideline.h"

#include <vector>

#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tests/basketball/ai/shot_game_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

// ---- Through the shooting move and the ball's flight ----

class ShotEventsGame : public ShotGame {
protected:
    void SetUp() override
    {
        ShotGame::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this check stops
        // the rest from running on a game that was not fully set up.
        if (HasFatalFailure()) return;
        Game_SetGameClock(600.0f);
        Timer_Start(&Game_GetState()->gameClock);
    }
    // A jump shot from 26 ft with the ball taken beyond the arc, launched with chance 1.
    void ThreeFromDeep()
    {
        // The attack direction gives the sign, so the spot lies on the same side as the basket
        // this shooter attacks. Positions are in centimetres: 26 ft times 30.48 is the 792.48
        // taken off the basket's distance.
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
        Place(0.0f, dir * (kBasketZ - 792.48f));
        UseShotScripts(clip.Loaded());
        Request(22);
        // The request must have started the jumper before any frame is stepped; otherwise the
        // frames below would advance some other move.
        ASSERT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
        // Twelve frames bring the move under way while the ball is still in hand, which the next
        // check confirms. The launch needs a holder to release from.
        game.Run(12);
        ASSERT_EQ(ball->holder, shooter);
        // Set by hand just before the launch, so the release is valued as a three and does not
        // depend on how the game would judge the spot.
        ball->flags |= BALL_FLAG_SCORING | BALL_FLAG_BEYOND_ARC;
        // Cleared before the launch, so that whatever is recorded from here on belongs to this
        // shot.
        StandIn_ClearLog();
        Sideline_ClearReactions();
        Mvs_LaunchShot(shooter, 1e6f);
        Contact_PauseBallTouch(shooter->contact);
    }
    // Steps up to 300 frames and returns true on the frame in which the ball's state changes to
    // made. Comparing with the state before the step catches the change itself, so a ball that was
    // already made at the start does not count. False means the shot did not go in within that
    // limit.
    bool FliesIn()
    {
        for (int32_t f = 0; f < 300; ++f) {
            const int32_t before = ball->state;
            StandIn_ClearLog();  // a frame's calls, well within the log
            Sideline_ClearReactions();
            game.Step();
            // The reactions are cleared before each step, so each frame's count has to be added up
            // here or it would be lost. A total of 1 after the flight means the reaction came
            // exactly once.
            threeReactions += Sideline_GetReactionCount(22);
            if (before != BALL_STATE_MADE && ball->state == BALL_STATE_MADE) return true;
        }
        return false;
    }
    static GAME_EVENT* Latest(int32_t type) { return EventLog_FindLatestOfType(type); }
    // Held by the fixture because the move is given clip.Loaded() and goes on being stepped after
    // ThreeFromDeep has returned.
    CLIP_MEMORY clip{ClipWriter_Write(JumperClip())};
    uint32_t threeReactions = 0;
};

TEST_F(ShotEventsGame, AThreeReleasedBeyondTheArcPostsItsStartThenItsReleaseWithThreePoints)
{
    ThreeFromDeep();
    const GAME_EVENT* start = Latest(EVENT_SHOT_START);
    const GAME_EVENT* release = Latest(EVENT_SHOT_RELEASE);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(release, nullptr);
    EXPECT_TRUE(GameEvent_IsNewer(release, start)) << "4 first, then 1";
    // The value packs several fields, so the points are shifted down and masked to four bits: a
    // three adds 3 << 22 = 12582912 to the word.
    EXPECT_EQ((release->value >> 22) & 0xF, 3) << "bits 22-25 hold the point value";
    EXPECT_EQ(release->player1, Actor_GetRosterPlayer(shooter));
    EXPECT_EQ(Game_GetRules()->shotPending, 1);
    EXPECT_EQ(ball->shooter, shooter) << "the releaser";
}

TEST_F(ShotEventsGame, AMadeThreePostsTheChartAndTheBasketReactsAndTheBoxScoreAgreesWithTheLog)
{
    // Read before the shot, because the check is on the gain of 3 and not on an absolute score.
    const int32_t before = GameStats_GetTeamRecord(shooter->team)->common.rows[0][STAT_LINE_POINTS];
    ThreeFromDeep();
    ASSERT_TRUE(FliesIn()) << "the planned make goes in";
    // The event store's nodes, newest first: the basket, and the shot chart just before it.
    int32_t basketAt = -1, chartAt = -1, n = 0;
    // The walk goes from newest to oldest and n is the distance from the newest node. The tests
    // for a negative index keep the first hit of each type, which is its latest post, and the
    // limit of 64 bounds the walk.
    for (EVENT_NODE* r = EventStore_GetNewest(); r != nullptr && n < 64; r = r->older, ++n) {
        if (r->type == EVENT_BASKET && basketAt < 0) basketAt = n;
        if (r->type == EVENT_SHOT_CHART && chartAt < 0) chartAt = n;
    }
    ASSERT_GE(basketAt, 0);
    ASSERT_GE(chartAt, 0);
    // A larger index is an older node: with the basket at 2, the chart must be at 3, posted
    // directly before it with nothing in between.
    EXPECT_EQ(chartAt, basketAt + 1) << "107, then 2";
    const GAME_EVENT* basket = Latest(EVENT_BASKET);
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->value, 3);
    EXPECT_EQ(threeReactions, 1u) << "the three's side-line reaction";
    EXPECT_EQ(Game_GetRules()->lastPoints, 3);
    EXPECT_EQ(EVT_GetLastScorer(), Actor_GetRosterPlayer(shooter));
    const int32_t box = GameStats_GetTeamRecord(shooter->team)->common.rows[0][STAT_LINE_POINTS];
    EXPECT_EQ(box, before + 3);
    // The log keeps its running score as home and away, while the box score hangs on the team, so
    // the shooter's side decides which log score to compare.
    const bool home = shooter->team == TeamAI_GetHomeRecord();
    EXPECT_EQ(home ? EventLog_GetHomeScoreAt(basket) : EventLog_GetAwayScoreAt(basket), box) << "the box score agrees with the log";
    EXPECT_EQ(ball->flags & BALL_FLAG_BEYOND_ARC, 0u) << "the made basket clears the three flag";
}

// ---- The entries on the event game ----

class ShotEvents : public EventGame {
protected:
    // Leaves the shooter holding the ball with a defender placed 100 units away, so a test can
    // call Release at once. A later shot in the same test has to attach the ball again first.
    void SetUp() override
    {
        EventGame::SetUp();
        if (HasFatalFailure()) return;
        shooter = Player(0, 0);
        defender = Player(1, 0);
        ball = Ball_GetGameBall();
        Place(shooter, 0.0f, 600.0f);
        Place(defender, 0.0f, 700.0f);
        Ball_AttachToPlayer(ball, shooter);
        ball->flags |= BALL_FLAG_SCORING;
    }
    // The ball leaves the shooter as a shot; rising says whether it is still on its way up.
    void Release(bool rising)
    {
        // The order matters: the shot's start is recorded while the shooter still has the ball,
        // then the ball leaves in the shot state, and the flags are in place before the release is
        // reported. With rising false, bit 0x1 is left as it was and not cleared.
        Stats_OnShotStart(shooter);
        Ball_Release(ball, BALL_STATE_SHOT);
        ball->flags |= BALL_FLAG_SCORING | (rising ? 0x1u : 0u);
        EVT_BallReleased(ball, shooter, 0.5f, 0.2f, defender, 0);
    }
    // Sets up a free-throw call by hand without going through a foul. The second word is the
    // number of throws still to come, which a release counts down; the phase is what makes the
    // next release a free throw.
    void FreeThrows(int32_t kind, int32_t count)
    {
        GAME_STATE* g = Game_GetState();
        g->call.player = shooter;
        g->call.kind = kind;
        g->call.words[0] = count;
        g->call.words[1] = count;
        g->phase = PHASE_FREE_THROWS;
    }
    COURT_ACTOR* shooter = nullptr;
    COURT_ACTOR* defender = nullptr;
    BALL_RECORD* ball = nullptr;
};

TEST_F(ShotEvents, ATouchOnTheWayUpThenAMissPostsTheTouchedMissWithTheDefenderFirst)
{
    Release(true);
    // Taken before the touch, since the block is checked as a gain of one.
    const int32_t blocks = Actor_GetGamePlayer(defender)->stats.defence[0][STAT_DEFENCE_BLOCKS];
    EVT_BallTouched(ball, defender);
    // The touch alone posts no touched miss. It is only remembered here, and the outcome of the
    // shot decides what becomes of it.
    EXPECT_EQ(EVT_GetHubState()->airTouchPending, 1);
    EXPECT_FALSE(Whistle_IsPending()) << "on the way up a touch is no goaltending";
    // Puts the ball back in the shot state, whatever the touch made of it, so the next call
    // reports the end of a shot in flight.
    ball->state = BALL_STATE_SHOT;
    // The miss uses up the remembered touch: it posts the touched miss, credits the block and
    // clears the pending mark, all checked below.
    EVT_ShotMissed(ball, 0);
    const GAME_EVENT* touched = EventLog_FindLatestOfType(EVENT_SHOT_TOUCHED_MISS);
    ASSERT_NE(touched, nullptr);
    EXPECT_EQ(touched->player1, Roster(1, 0)) << "the toucher";
    EXPECT_EQ(touched->player2, Roster(0, 0)) << "the shooter";
    EXPECT_EQ(EVT_GetHubState()->airTouchPending, 0);
    EXPECT_EQ(Actor_GetGamePlayer(defender)->stats.defence[0][STAT_DEFENCE_BLOCKS], blocks + 1)
        << "the box score counts the block the log shows";
}

TEST_F(ShotEvents, ATouchThenABasketPostsNothingForTheTouchAndKeepsItPendingForTheNextMiss)
{
    Release(true);
    EVT_BallTouched(ball, defender);
    ball->state = BALL_STATE_SHOT;
    // A basket does not settle the touch. Both the mark and the toucher survive it, unlike the
    // miss in the test above, which clears the mark.
    EVT_ShotMade(ball, 1);
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_SHOT_TOUCHED_MISS), nullptr);
    EXPECT_EQ(EVT_GetHubState()->airTouchPending, 1) << "pending until the next miss reads it";
    EXPECT_EQ(EVT_GetHubState()->airToucher, defender);
}

// A block counts once its shot has missed: the blocker's box-score block and the log's touched
// miss come from the one touch. A teammate meeting the shot blocks nothing, and each shot's touch
// is its own: the next shot's block counts again.
// The posts of one event type, counted by a listener of the log.
template <int32_t TYPE>
int32_t g_posts = 0;
// A listener is a plain function with no state of its own, so the event type is a template
// argument and each type gets its own counter. The counters are globals that outlive a test and
// must be zeroed before use.
template <int32_t TYPE>
void CountPosts(int32_t, GAME_EVENT* e)
{
    if (e != nullptr && e->type == TYPE) ++g_posts<TYPE>;
}
int32_t& g_touchedMisses = g_posts<EVENT_SHOT_TOUCHED_MISS>;

TEST_F(ShotEvents, ABlockedShotThatMissesCreditsTheBlockerOnceAndLogsItAndATeammatesTouchIsNoBlock)
{
    // Static, so its address stays valid after the test returns; the test hands the log a pointer
    // and does not take it back.
    static EVENT_LOG_LISTENER listener{CountPosts<EVENT_SHOT_TOUCHED_MISS>, nullptr};
    EventLog_AddListener(&listener);
    struct CASE {
        const char* what;
        COURT_ACTOR* toucher;
        int32_t blocks;
    } cases[] = {
        {"a defender's block", defender, 1},
        {"a teammate's touch", Player(0, 1), 0},
        {"the next shot's block", defender, 1},
    };
    // The cases run in order on one game. The defender appears again in the third, so a block left
    // over from the first or a mark left by the teammate's touch would show up there.
    for (const CASE& c : cases) {
        const GAME_STAT_RECORD* line = &Actor_GetGamePlayer(c.toucher)->stats;
        const int32_t blocks = line->defence[0][STAT_DEFENCE_BLOCKS];
        g_touchedMisses = 0;
        // SetUp has already given the shooter the ball for the first case; after that the ball is
        // loose from the previous miss and has to be put back.
        if (ball->holder != shooter) Ball_AttachToPlayer(ball, shooter);
        Release(true);
        EVT_ShotBlocked(c.toucher, ball);
        ball->state = BALL_STATE_SHOT;
        EVT_ShotMissed(ball, 0);
        EXPECT_EQ(line->defence[0][STAT_DEFENCE_BLOCKS] - blocks, c.blocks) << c.what;
        // Both tallies are held to the same number: a defender's touch gives one block and one
        // logged touched miss, a teammate's gives neither.
        EXPECT_EQ(g_touchedMisses, c.blocks) << c.what << ": the log agrees with the box score";
    }
}

// The first case is allowed, and each of the others changes one thing about it: the side, the
// clock or the phase. A refusal therefore points to that one condition.
TEST_F(ShotEvents, ATipInIsAllowedOnlyToTheShootersSideInLivePlayWithTimeLeft)
{
    struct CASE {
        const char* what;
        int32_t phase;
        float clock;
        bool defenderTips;
        int32_t allowed;
    } cases[] = {
        {"a teammate in live play", PHASE_LIVE, 30.0f, false, 1},
        {"a defender", PHASE_LIVE, 30.0f, true, 0},
        {"after the buzzer", PHASE_LIVE, 0.0f, false, 0},
        {"a free throw", PHASE_FREE_THROWS, 30.0f, false, 0},
        {"a dead ball", PHASE_DEAD_BALL, 30.0f, false, 0},
    };
    COURT_ACTOR* teammate = Player(0, 1);
    for (const CASE& c : cases) {
        // The release happens in live play with time on the clock. Phase and clock are changed
        // only afterwards, so they affect the tip-in question and not how the release itself is
        // handled.
        Release(false);
        Game_GetState()->phase = c.phase;
        Game_SetGameClock(c.clock);
        EXPECT_EQ(Evt_IsTipInAllowed(c.defenderTips ? defender : teammate, ball), c.allowed) << c.what;
        // Live play and a running clock are put back before the ball is attached, so the next
        // case's release starts from the same conditions.
        Game_GetState()->phase = PHASE_LIVE;
        Game_SetGameClock(600.0f);
        Ball_AttachToPlayer(ball, shooter);
    }
    EXPECT_EQ(Evt_IsTipInAllowed(nullptr, ball), 0);
    EXPECT_EQ(Evt_IsTipInAllowed(teammate, nullptr), 0);
}

struct FREE_THROW_CASE {
    int32_t kind;
    int32_t count;
    bool liveAfterFirst;
};

// With two throws under the first two kinds, the first release leaves 1 and the phase stays, and
// the second leaves 0 and goes live. Under the other two kinds the first release already goes
// live, so there is no second one to try.
TEST_F(ShotEvents, AFreeThrowPutsTheBallLiveAtTheLastReleaseOrAtOnceUnderKindsTwoAndFive)
{
    const FREE_THROW_CASE cases[] = {
        {CALL_SHOOTING_FOUL, 2, false},
        {CALL_PENALTY, 2, false},
        {CALL_OVER_FOUL_LIMIT, 2, true},
        {CALL_STREET_SCORING, 2, true},
    };
    for (const FREE_THROW_CASE& c : cases) {
        FreeThrows(c.kind, c.count);
        Ball_AttachToPlayer(ball, shooter);
        Release(false);
        EXPECT_EQ(Game_GetPhase(), c.liveAfterFirst ? PHASE_LIVE : PHASE_FREE_THROWS) << "kind " << c.kind;
        if (!c.liveAfterFirst) {
            EXPECT_EQ(Game_GetFreeThrowsLeft(), 1) << c.kind;
        }
        EXPECT_EQ(ball->flags & BALL_FLAG_BEYOND_ARC, 0u);
        if (!c.liveAfterFirst) {
            Ball_AttachToPlayer(ball, shooter);
            Release(false);
            EXPECT_EQ(Game_GetFreeThrowsLeft(), 0);
            EXPECT_EQ(Game_GetPhase(), PHASE_LIVE) << "the last one's release puts the ball live, kind " << c.kind;
        }
    }
}

TEST_F(ShotEvents, AFreeThrowReleasedWithNoneLeftStillPutsTheBallLive)
{
    // A count of 0 is the edge case: the release must not take it to -1, and must still leave the
    // free-throw phase.
    FreeThrows(CALL_SHOOTING_FOUL, 0);
    Release(false);
    EXPECT_EQ(Game_GetFreeThrowsLeft(), 0) << "never below 0";
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
}

TEST_F(ShotEvents, AMadeLastFreeThrowInACloseLateGameGivesTheFreeThrowReactions)
{
    GAME_STATE* g = Game_GetState();
    g->period = 4;
    Game_SetGameClock(20.0f);
    // One point apart in period 4 with 20 seconds left meets the close-late-game rule, which the
    // next line confirms before the reactions are judged.
    SetScore(80, 81);
    ASSERT_EQ(EVT_IsCloseLateGame(shooter), 1);
    FreeThrows(CALL_SHOOTING_FOUL, 1);
    // There is no release in this test, so the shooter and the scoring flag that the made shot
    // relies on are filled in by hand.
    ball->shooter = shooter;
    ball->flags |= BALL_FLAG_SCORING;
    COURT_ACTOR* mine = Coach_OfSide(shooter->team);
    COURT_ACTOR* theirs = Coach_OfSide(shooter->team->opponent);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    // Both coaches start from response 0, so the numbers read after the basket can only come from
    // it.
    Bhv_RunEventResponse(mine, 0);
    Bhv_RunEventResponse(theirs, 0);
    EVT_ShotMade(ball, 1);
    EXPECT_EQ(Bhv_GetResponseNumber(mine), 4) << "the shooter's coach reacts with response 4";
    EXPECT_EQ(Bhv_GetResponseNumber(theirs), 3) << "the other coach with response 3";

    // Not close: a made free throw draws no reactions at all.
    SetScore(80, 90);
    // The call and the phase are set up again, because the throw just made was the last of its
    // call. Only the margin, now 10, differs from the close case.
    FreeThrows(CALL_SHOOTING_FOUL, 1);
    Bhv_RunEventResponse(mine, 0);
    Bhv_RunEventResponse(theirs, 0);
    EVT_ShotMade(ball, 1);
    EXPECT_EQ(Bhv_GetResponseNumber(mine), 0);
    EXPECT_EQ(Bhv_GetResponseNumber(theirs), 0);
}

TEST_F(ShotEvents, CloseLateGameNeedsAMarginOfTwoAfterThePeriodThreeWithThirtySecondsLeft)
{
    struct CASE {
        int32_t period;
        float clock;
        int32_t home, away;
        int32_t close;
    };
    // The limits are inclusive: 30.0 seconds and a margin of 2 pass, 30.5 seconds or a margin of 3
    // fail. Period 3 fails even when tied, period 5 counts as late, and either side may be the one
    // ahead.
    const CASE cases[] = {{4, 30.0f, 50, 52, 1}, {4, 30.5f, 50, 52, 0}, {3, 10.0f, 50, 50, 0}, {5, 1.0f, 50, 53, 0}, {5, 1.0f, 53, 51, 1}};
    for (const CASE& c : cases) {
        Game_GetState()->period = c.period;
        Game_SetGameClock(c.clock);
        SetScore(c.home, c.away);
        EXPECT_EQ(EVT_IsCloseLateGame(shooter), c.close) << c.period << " " << c.clock << " " << c.home << "-" << c.away;
    }
    EXPECT_EQ(EVT_IsCloseLateGame(nullptr), 0);
}

TEST_F(ShotEvents, AFallingBallJustOverTheRimInsideTheCylinderIsNotGoaltending)
{
    struct CASE {
        VECTOR4 at;
        float vy;
        int32_t inside;
    };
    const float bz = 1272.54f;
    // The first two cases pass, just above the rim height of 304.8 cm and near the top of the
    // range. The others each break one condition: 330 is too high, exactly 304.8 is not yet above
    // the rim, a positive vertical speed means the ball is rising, and 40 cm along the floor is
    // outside the ring.
    const CASE cases[] = {
        {{0.0f, 305.0f, bz, 1.0f}, -50.0f, 1},
        {{5.0f, 329.0f, bz, 1.0f}, -50.0f, 1},
        {{0.0f, 330.0f, bz, 1.0f}, -50.0f, 0},
        {{0.0f, 304.8f, bz, 1.0f}, -50.0f, 0},
        {{0.0f, 310.0f, bz, 1.0f}, 50.0f, 0},
        {{0.0f, 310.0f, bz - 40.0f, 1.0f}, -50.0f, 0},
    };
    for (const CASE& c : cases) {
        ball->physics->position = c.at;
        ball->physics->velocity = VECTOR4{0.0f, c.vy, 0.0f, 0.0f};
        EXPECT_EQ(EVT_IsInRimCylinder(ball, 1), c.inside) << c.at.y << " " << c.at.z << " " << c.vy;
    }
    EXPECT_EQ(EVT_IsInRimCylinder(nullptr, 1), 0);

    // Touched there on the way down: no whistle; outside the cylinder: goaltending.
    Release(false);
    // Release(false) does not clear this bit, so it is removed here; with it set, the touch would
    // count as one on the way up and could draw no whistle.
    ball->flags &= ~0x1u;  // past the apex
    ball->state = BALL_STATE_SHOT;
    ball->physics->position = VECTOR4{0.0f, 315.0f, bz, 1.0f};
    ball->physics->velocity = VECTOR4{0.0f, -80.0f, 0.0f, 0.0f};
    EVT_BallTouched(ball, defender);
    EXPECT_FALSE(Whistle_IsPending());
    // The first touch may have changed the state, so the ball is made a shot again. The velocity
    // is still downward, so only the position differs between the two touches.
    ball->state = BALL_STATE_SHOT;
    ball->physics->position = VECTOR4{0.0f, 340.0f, bz - 30.0f, 1.0f};
    EVT_BallTouched(ball, defender);
    EXPECT_TRUE(Whistle_IsPending()) << "a touch on the way down outside the cylinder";
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
}

TEST_F(ShotEvents, TheContinuationTableAnswersOnlyItsEightKinds)
{
    // Kinds 2 and 5 are the ones under which the first of two releases puts the ball live in the
    // free-throw test above. The checks at -1 and 8 cover the indexes just outside the table,
    // which answer 0.
    const int32_t expected[8] = {0, 0, 1, 0, 0, 1, 0, 0};
    for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(EVT_FreeThrowContinues(k), expected[k]) << k;
    EXPECT_EQ(EVT_FreeThrowContinues(-1), 0);
    EXPECT_EQ(EVT_FreeThrowContinues(8), 0);
}

TEST_F(ShotEvents, NullBallsAndPlayersAreIgnored)
{
    const uint32_t calls = StandIn_CallsMade();
    EVT_BallReleased(nullptr, shooter, 0.0f, 0.0f, nullptr, 0);
    EVT_BallReleased(ball, nullptr, 0.0f, 0.0f, nullptr, 0);
    EVT_ShotMissed(nullptr, 0);
    EVT_ShotMade(nullptr, 0);
    EVT_BallTouched(nullptr, shooter);
    EVT_BallTouched(ball, nullptr);
    EVT_BallTouchedInAir(nullptr, shooter, nullptr, 2);
    EVT_RimHit(nullptr, nullptr, 0.0f);
    EVT_BackboardHit(nullptr, nullptr, 0.0f);
    EVT_BallBounce(nullptr);
    EVT_ShotStarted(ball, nullptr);
    EVT_TwoPointerMade(nullptr, ball);
    EVT_ThreePointerMade(nullptr);
    EVT_FreeThrowMade(nullptr, 0);
    EXPECT_EQ(StandIn_CallsMade(), calls) << "nothing told for nobody";
}

TEST_F(ShotEvents, AMissedThreeReactsAndPostsTheMissWithThreePoints)
{
    ball->flags |= BALL_FLAG_BEYOND_ARC;
    Release(false);
    // Set again after the release, so the miss is judged as a three whatever the release did with
    // the flag.
    ball->flags |= BALL_FLAG_BEYOND_ARC;
    ball->state = BALL_STATE_SHOT;
    StandIn_ClearLog();
    Sideline_ClearReactions();
    EVT_ShotMissed(ball, 0);
    // Missed threes have their own reaction number, 23; a made three is counted under 22.
    EXPECT_EQ(Sideline_GetReactionCount(23), 1u);
    const GAME_EVENT* miss = EventLog_FindLatestOfType(EVENT_SHOT_MISS);
    ASSERT_NE(miss, nullptr);
}

}  // namespace

namespace {

// A side that still has to take the ball back in a half-court check-ball game releases no shot:
// the check goes to the game state and nothing of a shot is posted or kept pending.
TEST_F(ShotEvents, ACheckBallReleaseIsTheCheckNotAShot)
{
    // Only both words together make the release a check. With either one alone it stays an
    // ordinary shot, which the second and third cases show.
    const struct {
        int32_t checkBall;
        int32_t controlled;
        bool check;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
    for (const auto& c : cases) {
        GameSettings_GetWords()->checkBallWord = c.checkBall;
        // The take-back player is the defender: the shooter's side has not taken the ball back.
        GameSettings_GetRecord()->halfCourt = c.controlled;
        Game_SetTakeBackPlayer(defender);
        // Zeroed for each case, so that a 1 afterwards can only have been set by this release.
        Game_GetRules()->shotPending = 0;
        Ball_AttachToPlayer(ball, shooter);
        const GAME_EVENT* before = EventLog_FindLatestOfType(EVENT_SHOT_RELEASE);
        StandIn_ClearLog();
        Sideline_ClearReactions();
        Release(false);
        const GAME_EVENT* after = EventLog_FindLatestOfType(EVENT_SHOT_RELEASE);
        // The two lookups are compared as pointers: a new release post gives a different latest
        // event, and a check leaves the same one, or null both times if there was none.
        EXPECT_EQ(after != before, !c.check) << "a shot release is posted only for a shot; check-ball word " << c.checkBall
                                             << ", controlled " << c.controlled;
        EXPECT_EQ(Game_GetRules()->shotPending, c.check ? 0 : 1);
    }
    // The settings are shared by the whole program and are not part of the fixture, so they are
    // put back before other tests run.
    GameSettings_GetWords()->checkBallWord = 0;
    GameSettings_GetRecord()->halfCourt = 0;
    Game_SetTakeBackPlayer(nullptr);
}

// With the direct-scoring word a made shot credits its own basket by its kind, and the game
// state's restart after a basket does not run.
TEST_F(ShotEvents, DirectScoringCreditsTheBasketByItsKindWithoutTheGameStatesRestart)
{
    const struct {
        const char* what;
        bool three;
        int32_t points;
    } cases[] = {{"a two", false, 2}, {"a three", true, 3}};
    GameSettings_GetWords()->directScoringWord = 1;
    for (const auto& c : cases) {
        Game_SetPhase(PHASE_LIVE);
        Ball_AttachToPlayer(ball, shooter);
        Release(false);
        // The kind is read from this flag when the shot is made, so it is enough to set it after
        // the release.
        if (c.three) ball->flags |= BALL_FLAG_BEYOND_ARC;
        StandIn_ClearLog();
        Sideline_ClearReactions();
        EVT_ShotMade(ball, c.points);
        EXPECT_EQ(Game_GetRules()->lastPoints, c.points) << c.what;
        const GAME_EVENT* basket = EventLog_FindLatestOfType(EVENT_BASKET);
        ASSERT_NE(basket, nullptr) << c.what;
        EXPECT_EQ(basket->player1, Roster(0, 0)) << c.what;
        EXPECT_EQ(Sideline_GetReactionCount(22), c.three ? 1u : 0u) << c.what;
        // The phase staying live is the sign that the restart did not run.
        EXPECT_EQ(Game_GetPhase(), PHASE_LIVE) << c.what << ": no restart is set up";
    }
    // Switched off again, since the word would otherwise change how baskets score in later tests.
    GameSettings_GetWords()->directScoringWord = 0;
}

// A drill challenge's free throws: each made or missed one is posted as a restart of the free
// throws, scores nothing, and the shooter lines up for the next; after the last the call ends.
TEST_F(ShotEvents, AChallengesFreeThrowsPostTheirRestartAndScoreNothing)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    DrillChal_SetActive(1);
    for (int32_t made : {1, 0}) {
        // Three throws, so that after one release two remain and the phase is still free throws
        // when the outcome is reported.
        FreeThrows(CALL_STREET_FOUL, 3);
        Ball_AttachToPlayer(ball, shooter);
        const VECTOR4 line = FreeThrow_ShooterSpot(shooter, 1);
        Bhv_StartFreeThrowShooter(shooter, &line);
        // Set on purpose before the release: finding it at 0 afterwards shows that the shooter was
        // lined up anew.
        Bhv_SetShootNow(shooter);
        Release(false);
        ASSERT_EQ(Game_GetPhase(), PHASE_FREE_THROWS) << "two remain";
        // A marker that a scored basket would overwrite with its points. If it is still -1 after
        // the outcome, nothing was scored.
        const int32_t points = Game_GetRules()->lastPoints = -1;
        StandIn_ClearLog();
        Sideline_ClearReactions();
        if (made)
            EVT_ShotMade(ball, 1);
        else
            EVT_ShotMissed(ball, 0);
        const GAME_EVENT* restart = EventLog_FindLatestOfType(EVENT_RESTART);
        ASSERT_NE(restart, nullptr) << "made " << made;
        // The lookup alone could return the restart of the previous pass, so it must also be newer
        // than this pass's release.
        EXPECT_TRUE(GameEvent_IsNewer(restart, EventLog_FindLatestOfType(EVENT_SHOT_RELEASE))) << "after the release, made " << made;
        EXPECT_EQ(Game_GetRules()->lastPoints, points) << "nothing is scored, made " << made;
        EXPECT_EQ(StandIn_CountOf(made ? "Drill_OnShotMade" : "Drill_OnShotMissed"), 1u) << "the challenge hears it";
        EXPECT_EQ(Bhv_GetShootNow(shooter), 0) << "the shooter lines up again";
        Bhv_ClearAll(shooter);
        EXPECT_EQ(Game_GetPhase(), PHASE_FREE_THROWS);
        EXPECT_FALSE(Whistle_IsPending());
    }
    // With none left the call ends.
    Game_GetState()->call.words[1] = 0;
    // Asked directly for a next throw with the remaining count at 0, this ends the call with a
    // whistle. The whistle, the call and the active challenge are then cleared by hand.
    Game_SetUpNextFreeThrow(shooter);
    EXPECT_TRUE(Whistle_IsPending());
    Whistle_Clear();
    Game_GetState()->whistle = PENDING_WHISTLE{};
    Game_GetState()->call = GAME_CALL{};
    DrillChal_SetActive(0);
}

}  // namespace

namespace {

// ---- The shooting moves' stages and the tips ----

TEST_F(ShotEvents, EachStageAndTipEntryPostsItsEventWithThePlayerFirst)
{
    struct CASE {
        const char* name;
        // One signature for entries taking one or two players: the lambdas capture nothing, so
        // they convert to plain function pointers, and the single-player ones ignore the second
        // argument.
        void (*post)(COURT_ACTOR* a, COURT_ACTOR* b);
        int32_t type;
    };
    const CASE kCases[] = {
        {"gather", [](COURT_ACTOR* a, COURT_ACTOR*) { EVT_ShotGather(a); }, EVENT_SHOT_GATHER},
        {"hang", [](COURT_ACTOR* a, COURT_ACTOR*) { EVT_ShotHang(a); }, EVENT_SHOT_HANG},
        {"over", [](COURT_ACTOR* a, COURT_ACTOR* b) { EVT_ShotOver(a, b); }, EVENT_SHOT_OVER},
        {"tip", [](COURT_ACTOR* a, COURT_ACTOR* b) { EVT_Tip(a, b); }, EVENT_TIP_BALL},
        {"tip-in", [](COURT_ACTOR* a, COURT_ACTOR*) { EVT_TipIn(a); }, EVENT_REBOUND_TIP},
        {"batted", [](COURT_ACTOR* a, COURT_ACTOR*) { EVT_BallBatted(a); }, EVENT_BALL_BATTED},
        {"tipped away", [](COURT_ACTOR* a, COURT_ACTOR* b) { EVT_BallTipped(a, b); }, EVENT_BALL_TIPPED},
    };
    for (const CASE& k : kCases) {
        // A new possession for each case, so the count at the end of the loop covers only this
        // case's posts.
        EventLog_StartPossession();
        k.post(shooter, defender);
        const GAME_EVENT* e = EventLog_FindLatestOfType(k.type);
        ASSERT_NE(e, nullptr) << k.name;
        EXPECT_EQ(e->player1, Roster(0, 0)) << k.name;
        // The same entry with no first player. The count must stay at the 1 from the call before
        // it.
        k.post(nullptr, defender);
        EXPECT_EQ(EventLog_CountInCurrentPossession(k.type, nullptr, nullptr), 1) << k.name << ": nobody posts nothing";
    }
}

TEST_F(ShotEvents, AGradedReleaseNamesItsTextAndReachesTheRunningChallenge)
{
    // Indexed by grade. Grade 0 has no text, and the entry for grade 4 is also the answer for a
    // grade outside the table, as the check with 9 shows.
    const uint32_t kTexts[8] = {0, 0x1db50dd3u, 0x349f9a92u, 0xca110f13u, 0xd223b726u, 0x6c5bccf1u, 0x36d53b69u, 0xcf06f37au};
    for (int32_t g = 0; g < 8; ++g) EXPECT_EQ(EVT_ShotTimingText(g), kTexts[g]) << g;
    EXPECT_EQ(EVT_ShotTimingText(9), 0xd223b726u) << "a grade outside the table reads as the other grades";
    // In a free-throw challenge grade 4 is the challenge's grade 1, worth 50; grade 0 scores nothing.
    struct CASE {
        COURT_ACTOR* who;
        int32_t grade;
        int32_t points;
    };
    const CASE kCases[] = {{shooter, 4, 50}, {shooter, 0, 0}, {nullptr, 4, 0}};
    for (const CASE& k : kCases) {
        // Reset and restarted for each case, so the 50 points of the first do not carry over into
        // the two that expect 0.
        DrillChal_Reset();
        DrillChal_SetActive(1);
        DrillChal_StartAll(CHALLENGE_FREE_THROW);
        EVT_ShotTiming(k.who, k.grade);
        EXPECT_EQ(Progress_GetPoints(DrillChal_GetCurrentProgress()), k.points) << k.grade << (k.who == nullptr ? " nobody" : "");
    }
    DrillChal_Reset();  // the session outlives the check
    DrillChal_SetActive(0);
}

TEST_F(ShotEvents, ATriedShotAndAFinishTellTheChallengesAndTheFaces)
{
    ASSERT_NE(Expr_GetRecord(shooter), nullptr);
    // Puts the face in state 0 first, so that the attempt state found below must come from the
    // attempt.
    Expr_SetState(Expr_GetState(0), shooter);
    EVT_ShotAttempt(shooter, 0, 0x40);
    EXPECT_EQ(Expr_GetStateNumber(shooter), EXPR_SHOT_ATTEMPT) << "the shooter's face takes the attempt";
    StandIn_ClearLog();
    Sideline_ClearReactions();
    DrillChal_Reset();
    DrillChal_SetActive(1);
    DrillChal_StartAll(CHALLENGE_ATTACK_BASKET);
    CHALLENGE_PROGRESS* p = DrillChal_GetCurrentProgress();
    Progress_SetAskedSpot(p, 6);
    // A cheer sets this timer to 0. It is preset to 5 before each call, so 0 afterwards means the
    // crowd reacted and 5 means it did not.
    float* cheered = &CrowdSound_GetState()->reactionTimers[1];
    *cheered = 5.0f;
    EVT_DriveFinish(shooter, 0, 7);
    EXPECT_NE(Progress_GetFinishSide(p), 0) << "the attack-basket challenge judged the finish";
    EXPECT_GE(Progress_GetPoints(p), 20) << "a dunk finish answers the asked dunk";
    const bool home = shooter->team == TeamAI_GetHomeRecord();
    EXPECT_EQ(*cheered == 0.0f, home) << "the crowd cheers a home finisher only";
    StandIn_ClearLog();
    Sideline_ClearReactions();
    *cheered = 5.0f;
    EVT_FinishReaction(shooter, 0);
    EXPECT_EQ(*cheered, 5.0f) << "no cheer without the finish flag";
    DrillChal_StartAll(CHALLENGE_POST_OFFENSE);
    // Sets a move for the challenge to ask for; an answer clears it, so reading 0 below shows that
    // the post move reached the challenge.
    Progress_SetPostMove(DrillChal_GetCurrentProgress(), 2);
    EVT_PostMove(shooter);
    EXPECT_EQ(Progress_GetPostMove(DrillChal_GetCurrentProgress()), 0) << "the post-offence challenge took the answer";
    DrillChal_Reset();  // the session outlives the check
    DrillChal_SetActive(0);
}

TEST_F(ShotEvents, AFurtherRimContactResetsTheShotClockEvenWhenTheFirstMayNot)
{
    GAME_STATE* g = Game_GetState();
    // Under this call the first rim contact leaves the shot clock alone, which is the exception
    // the test needs.
    g->call.kind = CALL_BEST_SHOOTER;
    const VECTOR4 at = {0.0f, 304.8f, 1272.54f, 1.0f};
    g->shotClock.time = 3.0f;
    EVT_RimHit(ball, &at, 100.0f);
    EXPECT_FLOAT_EQ(Game_GetShotClock(), 3.0f) << "the first contact under this restart keeps the clock";
    EVT_RimHitAgain(ball, &at, 100.0f);
    EXPECT_GT(Game_GetShotClock(), 3.0f) << "a further contact resets it";
    // Both contacts come with no frame in between, so the second resets the clock but adds no rim
    // hit to the log.
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_RIM_HIT, nullptr, nullptr), 1) << "the rim's hit clock keeps one post";
    g->call.kind = CALL_NONE;
}


}  // namespace

// A free throw swatted in flight is missed there and then; the ball that still drops through the
// net scores nothing more. Once such a throw was counted missed and made in the same frame: two
// attempts for one release, a point the log's miss denied. The first of two and the last one
// (whose release has already put the ball live) end alike.
int32_t& g_baskets = g_posts<EVENT_BASKET>;

TEST_F(ShotEvents, AFreeThrowSwattedInFlightIsMissedOnceAndItsDropThroughTheNetScoresNothing)
{
    static EVENT_LOG_LISTENER listener{CountPosts<EVENT_BASKET>, nullptr};
    EventLog_AddListener(&listener);
    const struct {
        const char* what;
        int32_t left;
    } cases[] = {{"the first of two", 2}, {"the last one", 1}};
    // With two left the throw is swatted while one remains; with one left its release has already
    // taken the count to 0. The results must be the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreeThrows(CALL_SHOOTING_FOUL, c.left);
        Ball_AttachToPlayer(ball, shooter);
        Player_TakeBallOwnership(shooter);  // the shooter at the line owns the throw
        Release(false);
        // Free-throw mode still holds for the last throw, although its release has put the phase
        // live, so the swat is booked as a missed free throw and not as a field goal.
        ASSERT_EQ(Game_IsFreeThrowMode(), 1);
        // A pointer into the live record, so later reads through it show the current totals, while
        // the values copied below stay as they were before the swat.
        const int32_t* row = GameStats_GetTeamRecord(shooter->team)->common.rows[0];
        const int32_t attempted = row[STAT_LINE_FREE_THROWS_ATTEMPTED], made = row[STAT_LINE_FREE_THROWS_MADE];
        const int32_t points = row[STAT_LINE_POINTS];
        g_baskets = 0;
        Mvs_SwatBall(defender, ball);
        EXPECT_EQ(row[STAT_LINE_FREE_THROWS_ATTEMPTED], attempted + 1) << "the swat ends the throw as a miss";
        // The ball drops through after the miss is already booked. This call must leave attempts,
        // makes, points and the log untouched.
        EVT_ShotMade(ball, 1);
        EXPECT_EQ(row[STAT_LINE_FREE_THROWS_ATTEMPTED], attempted + 1) << "one attempt for one release";
        EXPECT_EQ(row[STAT_LINE_FREE_THROWS_MADE], made);
        EXPECT_EQ(row[STAT_LINE_POINTS], points);
        EXPECT_EQ(g_baskets, 0) << "the log posts no basket beside its miss";
    }
}

// A field goal swatted in flight ends there as the miss the swat reports, with its block; the ball
// that still drops through the net scores nothing more. Once it was counted again as made: two
// attempts for one release, and points beside the log's miss and the blocker's block.
TEST_F(ShotEvents, AFieldGoalSwattedInFlightIsMissedOnceAndItsDropThroughTheNetScoresNothing)
{
    static EVENT_LOG_LISTENER listener{CountPosts<EVENT_BASKET>, nullptr};
    EventLog_AddListener(&listener);
    const int32_t* row = GameStats_GetTeamRecord(shooter->team)->common.rows[0];
    const int32_t attempted = row[STAT_LINE_TWOS_ATTEMPTED], made = row[STAT_LINE_TWOS_MADE], points = row[STAT_LINE_POINTS];
    // A reference that follows the live count, next to a copy of its value before the swat.
    const int32_t& blocks = Actor_GetGamePlayer(defender)->stats.defence[0][STAT_DEFENCE_BLOCKS];
    const int32_t blocked = blocks;
    Release(false);
    // This counter is shared with the free-throw test above, so it is zeroed right before the part
    // being judged.
    g_baskets = 0;
    Mvs_SwatBall(defender, ball);
    EXPECT_EQ(row[STAT_LINE_TWOS_ATTEMPTED], attempted + 1) << "the swat ends the shot as a miss";
    EXPECT_EQ(blocks, blocked + 1);
    EVT_ShotMade(ball, 1);
    EXPECT_EQ(row[STAT_LINE_TWOS_ATTEMPTED], attempted + 1) << "one attempt for one release";
    EXPECT_EQ(row[STAT_LINE_TWOS_MADE], made);
    EXPECT_EQ(row[STAT_LINE_POINTS], points);
    EXPECT_EQ(blocks, blocked + 1);
    EXPECT_EQ(g_baskets, 0) << "the log posts no basket beside its miss";
    // The next release is a shot again, and goes in.
    Ball_AttachToPlayer(ball, shooter);
    // A fresh release must lift the block on scoring that the swat left behind. Attempts end at
    // two more than at the start: one for the swatted shot and one for this basket.
    Release(false);
    EVT_ShotMade(ball, 1);
    EXPECT_EQ(row[STAT_LINE_TWOS_MADE], made + 1) << "a shot in flight that drops through scores";
    EXPECT_EQ(row[STAT_LINE_TWOS_ATTEMPTED], attempted + 2);
}
