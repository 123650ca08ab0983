// The motion offence's actions: the screen away from the ball waits for its cutter and holds, the
// cutter who catches the ball attacks at once, the pick option follows the screener's ratings,
// and the play steps' routes, passes and options keep their limits and refuse bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/floorspot.h"
#include "tests/basketball/ai/offence_actions_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

constexpr float kBasketZ = 1272.54f;

class MotionActions : public OffenceActions {
protected:
    // The handler with the ball at 700 cm, his man in front of him, and a teammate in the screen
    // move beside that man, facing him; the decisions stay out of it.
    void SetABallScreen()
    {
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        Place(holder, 0.0f, 700.0f);
        Place(defender, 0.0f, 760.0f);
        DrillProbe_Set(1);
        Place(mate, 150.0f, 760.0f);
        mate->moveState->current = &MoveDesc_Screen;
        SCREEN_PARAMS* sp = reinterpret_cast<SCREEN_PARAMS*>(mate->moveState->params);
        sp->spot = At(100.0f, 760.0f);
        mate->motion->current.facing = 49152;  // toward -x: at the defender
    }
};

TEST_F(MotionActions, ASetScreenWaitsForItsCutterThenHoldsThreeSecondsOrTwoAfterFollowing)
{
    COURT_ACTOR* screener = mate;
    COURT_ACTOR* cutter = Actor_NextSameSide(mate);
    struct CASE {
        int32_t follow;
        float hold;
    };
    for (const CASE c : {CASE{0, 3.0f}, CASE{1, 2.0f}}) {
        Bhv_ClearAll(screener);
        Bhv_ClearAll(cutter);
        const VECTOR4 screen = At(200.0f, kBasketZ - 500.0f);
        MOTION_PLAN plan{At(-200.0f, kBasketZ - 300.0f), screen, 1, 0, 0, c.follow};
        Place(screener, 200.0f, kBasketZ - 500.0f);
        Place(cutter, 200.0f + 600.0f, kBasketZ - 500.0f - 50.0f * dir);
        Place(defender, 300.0f, -1000.0f);
        for (COURT_ACTOR* p = Defense_FirstOpponent(cutter); p != nullptr; p = Actor_NextSameSide(p))
            if (Defense_GetMatchup(p) == cutter) Defense_SetMatchup(p, nullptr);
        if (c.follow != 0) Defense_SetMatchup(defender, cutter);
        Bhv_StartScreenAction(cutter, screener, &plan);
        ASSERT_EQ(TopState(screener), &Bhv_MotionScreenState);
        BHV_FRAME* f = TopFrame(screener);
        if (c.follow != 0) {
            ASSERT_EQ(f->data[MSCREEN_PHASE], 1);
            // The defender far away: the screen is set at the point itself.
        } else {
            // The cutter 600 cm out: the screener waits.
            for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(RunTop(screener), 0);
            EXPECT_EQ(f->data[MSCREEN_PHASE], 0) << "waits while the cutter is farther than 457.2 cm";
            // The cutter comes in 400 cm away on the side the screen faces.
            const int32_t facing = f->data[MSCREEN_FACING];
            const float s = std::sin(static_cast<float>(facing) * 6.2831853f / 65536.0f);
            const float co = std::cos(static_cast<float>(facing) * 6.2831853f / 65536.0f);
            Motion_PlaceActor(cutter, 0, screen.x + s * 400.0f, screen.z + co * 400.0f);
        }
        ASSERT_EQ(RunTop(screener), 0);
        ASSERT_EQ(f->data[MSCREEN_PHASE], 2) << "the screen is set";
        EXPECT_NEAR(*Word(f, MSCREEN_END) - Now(), c.hold, 1e-4f);
        const float start = Now();
        GameplayClock_Set(start + c.hold - 0.1f);
        // Standing in his screen, he asks for it again each frame: the behaviour step clears the
        // action code, and without it the screen would give way to the stand move.
        const MOVE_DESCRIPTOR* was = screener->moveState->current;
        screener->moveState->current = &MoveDesc_Screen;
        screener->control->requestedMove = 0;
        EXPECT_EQ(RunTop(screener), 0) << "holds";
        EXPECT_EQ(screener->control->requestedMove, 83) << "the screen is asked for while it stands";
        screener->moveState->current = was;
        EXPECT_NE(screener->control->stateBits & 0x1000u, 0u);
        GameplayClock_Set(start + c.hold + 0.1f);
        EXPECT_EQ(RunTop(screener), BHV_RESULT_POP);
        GameplayClock_Set(start);
    }
}

TEST_F(MotionActions, ACutterWhoCatchesTheBallStartsAnIsolationThatFrame)
{
    Place(mate, 200.0f, kBasketZ - 500.0f);
    ASSERT_EQ(Bhv_StartCutToBasket(mate, nullptr, 0), 1);
    EXPECT_EQ(Bhv_IsCutting(mate), 1);
    EXPECT_EQ(RunTop(mate), 0);
    EXPECT_EQ(TopFrame(mate)->data[CUT_RUNNING], 1);
    Ball_AttachToPlayer(Ball_GetGameBall(), mate);
    EXPECT_EQ(RunTop(mate), BHV_RESULT_RERUN);
    EXPECT_EQ(TopState(mate), &Bhv_IsolationState);
}

TEST_F(MotionActions, ThePickOptionFollowsTheRollAndPopRatings)
{
    struct CASE {
        int32_t r27, r28, r29;
        int32_t expected;  // 0: at least 95 % pops of the given kind
    };
    for (const CASE c : {CASE{99, 40, 40, PICK_ROLL}, CASE{25, 40, 99, PICK_POP_THREE}, CASE{25, 99, 40, PICK_POP}}) {
        SetRating(mate, 27, c.r27);
        SetRating(mate, 28, c.r28);
        SetRating(mate, 29, c.r29);
        int32_t hits = 0;
        for (int32_t i = 0; i < 200; ++i) hits += Motion_ChoosePickOption(mate, 0) == c.expected ? 1 : 0;
        if (c.expected == PICK_ROLL) {
            EXPECT_EQ(hits, 200) << "a rating-27 of 99 against 40s always rolls";
        } else {
            EXPECT_GE(hits, 190) << c.r27 << "/" << c.r28 << "/" << c.r29;
        }
    }
    EXPECT_EQ(Motion_ChoosePickOption(mate, 1), PICK_ROLL);
    EXPECT_EQ(Motion_ChoosePickOption(mate, 2), PICK_POP) << "slot 28 the higher";
}

TEST_F(MotionActions, AOneSegmentRouteEndsNearItsEndAndNotTooFarBehind)
{
    struct CASE {
        float x, behind;  // across and short of the end along the route
        bool ball;
        bool done;
    };
    const VECTOR4 end = At(0.0f, 600.0f);
    const VECTOR4 control = At(0.0f, 400.0f);
    for (const CASE c : {CASE{40.0f, 0.0f, false, true}, CASE{60.0f, 0.0f, false, false}, CASE{0.0f, 19.0f, false, true},
                         CASE{0.0f, 21.0f, false, false}, CASE{110.0f, 0.0f, true, true}, CASE{130.0f, 0.0f, true, false}}) {
        ROUTE r{};
        Route_MakeOne(&r, &end, &control, 2);
        Place(mate, 0.0f, 200.0f);
        if (c.ball) Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        Route_Follow(mate, &r, 0.0f);
        r.subStep = ROUTE_SUBSTEPS;  // the carrot at the end
        r.carrot = end;
        Place(mate, c.x, 600.0f - c.behind);
        EXPECT_EQ(Route_Follow(mate, &r, 0.0f), c.done ? 1 : 0) << c.x << " across, " << c.behind << " short";
        if (c.ball) Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    }
}

TEST_F(MotionActions, BadRoutesAndPlayersOffTheCourtPushNothing)
{
    ROUTE none{};
    EXPECT_EQ(Bhv_StartPlayRoute(mate, &none), 0) << "no segments";
    ROUTE off{};
    const VECTOR4 far{5000.0f, 0.0f, 0.0f, 1.0f};
    Route_MakeOne(&off, &far, &far, 1);
    EXPECT_EQ(Bhv_StartPlayRoute(mate, &off), 0) << "a point off the court";
    EXPECT_EQ(Bhv_StartSetScreen(mate, holder, &off, 0, 0, 1), 0);
    ROUTE ok{};
    const VECTOR4 p = At(0.0f, 600.0f);
    Route_MakeOne(&ok, &p, &p, 1);
    EXPECT_EQ(Bhv_StartPlayPass(holder, nullptr, &p, 0), 0) << "nobody to pass to";
    EXPECT_EQ(Bhv_StartPlayPass(holder, defender, &p, 0), 0) << "not a teammate";
    PLAY_SCREEN_USE screen{};
    screen.count = 3;
    screen.screeners[0] = mate;
    EXPECT_EQ(Bhv_StartUseScreen(holder, &ok, &screen, 0), 0) << "a screen count past the table";
    EXPECT_EQ(Depth(mate), 0);
    EXPECT_EQ(Depth(holder), 0);
    EXPECT_EQ(Bhv_StartPlayRoute(mate, &ok), 1);
}

TEST_F(MotionActions, APlayPassWaitsAtMostSevenSecondsOrTwoForAReceiverNearHisSpotAndMoving)
{
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    Place(holder, 0.0f, 300.0f);
    DrillProbe_Set(1);  // the decisions stay out of the play
    Bhv_StartOffenceDefault(mate);
    Bhv_StartMoveToSpot(mate, &holder->motion->current.position, 1, 0, -3.4e38f, 0);  // not only the default
    struct CASE {
        float fromSpot;
        float stick;
        float limit;
    };
    for (const CASE c : {CASE{600.0f, 1.0f, 7.0f}, CASE{150.0f, 1.0f, 2.0f}, CASE{150.0f, 0.2f, 7.0f}}) {
        Bhv_ClearAll(holder);
        const VECTOR4 spot = At(-300.0f, 700.0f);
        Place(mate, -300.0f + c.fromSpot, 700.0f);
        ASSERT_EQ(Bhv_StartPlayPass(holder, mate, &spot, 0), 1);
        holder->control->requestedMove = 0;
        const float start = Now();
        mate->control->desiredSpeed = c.stick;
        RunTop(holder);
        mate->control->desiredSpeed = c.stick;
        GameplayClock_Set(start + c.limit - 0.1f);
        RunTop(holder);
        const bool waiting = holder->control->requestedMove != 1;
        mate->control->desiredSpeed = c.stick;
        GameplayClock_Set(start + c.limit + 0.1f);
        RunTop(holder);
        EXPECT_TRUE(waiting) << c.fromSpot << " from his spot, stick " << c.stick;
        EXPECT_EQ(holder->control->requestedMove, 1) << "the pass goes after " << c.limit << " s";
        GameplayClock_Set(start);
    }
}

TEST_F(MotionActions, APassOptionThatLosesItsTossPushesNothingAndSaysSo)
{
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    int32_t pushed = 0, lost = 0;
    for (int32_t i = 0; i < 40; ++i) {
        Bhv_ClearAll(holder);
        const int32_t r = Bhv_StartPlayPassOption(holder, mate);
        EXPECT_EQ(r, Bhv_IsPlayPassing(holder)) << "the answer tells whether a pass is under way";
        (r != 0 ? pushed : lost) += 1;
    }
    EXPECT_GT(pushed, 0);
    EXPECT_GT(lost, 0);
}

TEST_F(MotionActions, TheMotionHandlerRunsRoundAScreenSetOnHisMan)
{
    SetABallScreen();
    ASSERT_EQ(Bhv_StartMotionHandler(holder), 1);
    EXPECT_EQ(RunTop(holder), BHV_RESULT_RERUN);
    ASSERT_EQ(TopState(holder), &Bhv_UseScreenState) << "he takes the route round the screen";
    EXPECT_EQ(TopFrame(holder)->data[USE_SCREEN_ISOLATE], 1) << "and isolates when it is done";
    EXPECT_EQ(*reinterpret_cast<COURT_ACTOR**>(TopFrame(holder)->data + USE_SCREEN_SCREENERS), mate);
    mate->moveState->current = &MoveDesc_Stand;
}

// A handler on the wing once took the way round a ball screen over the sideline, ball and all.
TEST_F(MotionActions, TheWayRoundABallScreenStaysInsideTheLinesFromTheWing)
{
    for (float x : {-700.0f, 700.0f}) {
        for (int32_t side : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "handler at x " << x << ", side " << side);
            SetABallScreen();
            Bhv_ClearAll(holder);
            Place(holder, x, 1250.0f);
            ASSERT_EQ(Bhv_UseBallScreen(holder, mate, side), 1);
            const ROUTE* r = reinterpret_cast<const ROUTE*>(TopFrame(holder)->data);
            for (const VECTOR4* p : {&r->segments[0].control, &r->segments[0].end}) {
                EXPECT_LE(std::fabs(p->x), 775.4f - 45.72f + 0.01f);
                EXPECT_LE(std::fabs(p->z), 1432.56f - 45.72f + 0.01f);
            }
            mate->moveState->current = &MoveDesc_Stand;
        }
    }
}

// A handler whose way round a ball screen stays shut (held where he started, as his man or the
// screener in the way would hold him) once pressed at it with the ball until the shot clock ran
// out; after 4 s on the route he takes his man on from where he is.
TEST_F(MotionActions, AHandlerWhoseWayRoundABallScreenStaysShutTakesHisManOnAfterFourSeconds)
{
    struct CASE {
        float after;     // s on the route
        bool isolating;  // he has given up the route for the isolation
    };
    for (const CASE c : {CASE{3.9f, false}, CASE{4.1f, true}}) {
        SCOPED_TRACE(testing::Message() << c.after << " s on the route");
        Bhv_ClearAll(holder);
        SetABallScreen();
        ASSERT_EQ(Bhv_StartMotionHandler(holder), 1);
        ASSERT_EQ(RunTop(holder), BHV_RESULT_RERUN);
        ASSERT_EQ(TopState(holder), &Bhv_UseScreenState);
        const float start = Now();
        for (float t = 0.0f; t <= c.after; t += 0.1f) {
            GameplayClock_Set(start + t);
            Place(holder, 0.0f, 700.0f);
            RunTop(holder);
            if (TopState(holder) != &Bhv_UseScreenState) break;
        }
        EXPECT_EQ(TopState(holder) == &Bhv_IsolationState, c.isolating);
        GameplayClock_Set(start);
        mate->moveState->current = &MoveDesc_Stand;
    }
}

// A handler who stands on the wing spot he would be sent to once ended his route there and was
// sent to it again in the same frame, for ever, and never got to his dribble moves. On the spot
// he takes no route and, past 4 s, starts his dribble moves; a few metres off it he is sent there.
TEST_F(MotionActions, AMotionHandlerOnHisWingSpotTakesNoRouteThereAndGoesOnToHisDribbleMoves)
{
    constexpr uint32_t kWingSpots = 0x1E08u;  // the wing spots and the top of the key
    struct CASE {
        float dx, dz;  // from the wing spot
        bool routed;   // sent to the spot
    };
    const CASE cases[] = {{0.0f, 0.0f, false}, {20.0f, -15.0f, false}, {-250.0f, -200.0f, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "off the spot by " << c.dx << ", " << c.dz);
        Bhv_ClearAll(holder);
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        SetRating(holder, 6, 80);  // attacks from within 914.4 cm
        DrillProbe_Set(1);        // the decisions stay out of it
        Place(holder, -500.0f, 800.0f);
        VECTOR4 spot{};
        ASSERT_NE(Court_GetSpot(&spot, FloorSpot_FindNearest(holder, kWingSpots)), 0);
        Motion_PlaceActor(holder, 0, spot.x + c.dx, spot.z + c.dz * dir);
        ASSERT_GT(Off_LaneValueShort(holder, &spot, 0), 0.5f) << "the spot's lane is open, so it would be his route";
        ASSERT_EQ(Bhv_StartMotionHandler(holder), 1);
        const float start = Now();
        bool routed = false;
        bool dribbling = false;
        for (int32_t f = 0; f < 60 * 5 && !dribbling; ++f) {
            GameplayClock_Set(start + static_cast<float>(f) / 60.0f);
            Ball_GetGameBall()->attachTime = Now();  // no pass out of holding on
            const int32_t r = RunTop(holder);
            if (TopState(holder) == &Bhv_MotionHandlerState && TopFrame(holder)->data[HANDLER_ROUTE] != 0) routed = true;
            dribbling = r == BHV_RESULT_RERUN && TopState(holder) == &Bhv_DribbleSequenceState;
            if (c.routed && routed) break;
        }
        EXPECT_EQ(routed, c.routed) << "a route only to a spot he does not stand on";
        if (!c.routed) {
            EXPECT_TRUE(dribbling) << "on his spot he goes on to his dribble moves";
        }
    }
}

}  // namespace
