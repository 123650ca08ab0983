/*
 * Checks how the attacking side spaces itself around the ball handler in a live headless game. The
 * fixture gives the handler a control record of its own, and tests place him by hand and call the
 * spacing functions directly, mostly without stepping the game. One group of tests follows the
 * watch state, which depends on his distance, speed and time. The others follow the table of
 * spots, where a spot has one holder and an actor one spot, through screens, ring filling and
 * patterns. Spots are numbers from the court's table, and 0 means that an actor has none.
 */
#include "basketball/code/ai/spacing.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/floorspot.h"
#include "core/maths.h"
#include <cmath>
#include <vector>
#include "common/code/animation/control.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

// The spacing state belongs to one team at a time, so SetUp initialises it for the home side,
// whose first player on court must hold the ball.
class Spacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        team = TeamAI_GetHomeRecord();
        handler = team->onCourt;
        ASSERT_EQ(Ball_GetGameBall()->holder, handler);
        handlerControl.controllerIndex = 0;  // a user's handler: no offence-type rule
        kept = handler->control;
        // The handler now points into the fixture, so TearDown puts the old record back before it
        // stops the game.
        handler->control = &handlerControl;
        Spacing_Init(team);
        // The sign of the attacked basket's z. Multiplying by it lets the tests use plain
        // distances whichever way the home side attacks.
        direction = static_cast<float>(Actor_GetAttackDirection(handler));
    }
    void TearDown() override
    {
        handler->control = kept;
        game.Stop();
        StandIn_Reset();
    }
    // The handler at a distance from the attacked basket, straight out, moving toward it.
    void At(float distance, float speed)
    {
        MOTION_BLOCK& m = handler->motion->current;
        m.position.x = 0.0f;
        // The basket is 1272.54 cm from the centre line, so a distance of 650 puts him at z =
        // 622.54 on the attacked half.
        m.position.z = direction * (1272.54f - distance);
        m.velocity = VECTOR4{0.0f, 0.0f, direction * speed, 0.0f};
        handler->moveState->moveFlags |= 0x10u;  // dribbling
    }
    int32_t State() const { return Spacing_GetWatch()->state; }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* team = nullptr;
    COURT_ACTOR* handler = nullptr;
    CONTROL_RECORD handlerControl{};
    CONTROL_RECORD* kept = nullptr;
    float direction = 1.0f;
};

TEST_F(Spacing, AHandlerDrivingAtTheBasketIsInTheDriveStateForAtLeastOneAndAHalfSeconds)
{
    At(650.0f, 460.0f);
    // The first watch only settles him as spaced, even though he already meets the conditions for
    // a drive. The second one starts the drive.
    Spacing_WatchHandler(handler);
    ASSERT_EQ(State(), SPACING_SPACED);
    ASSERT_EQ(Spacing_IsDriving(handler), 1) << "450 cm/s and more, within 55 degrees and 670.56 cm";
    Spacing_WatchHandler(handler);
    ASSERT_EQ(State(), SPACING_DRIVING);
    At(650.0f, 0.0f);  // he stops at once
    float t = 0.0f;
    // The clock is advanced by hand and the game is not stepped, so he stays at 650 cm and time
    // alone can end the state.
    for (; t < 1.45f; t += 0.05f) {
        TimerRoot_Advance(0.05f);
        Spacing_WatchHandler(handler);
        ASSERT_EQ(State(), SPACING_DRIVING) << t;
    }
    // This carries the clock past 1.5 s. He is then judged by distance again, and 650 cm makes him
    // spaced rather than close.
    TimerRoot_Advance(0.1f);
    Spacing_WatchHandler(handler);
    EXPECT_EQ(State(), SPACING_SPACED) << "after 1.5 s, out beyond 457.2 cm";
}

TEST_F(Spacing, TooSlowOrOffTheLineIsNoDrive)
{
    At(650.0f, 440.0f);
    EXPECT_EQ(Spacing_IsDriving(handler), 0) << "below 450 cm/s";
    // In 0.3 s at 460 cm/s he covers 138 cm, which leaves 762 cm. From 650 cm the same speed
    // brings him to 512 cm, well inside the limit.
    At(900.0f, 460.0f);
    EXPECT_EQ(Spacing_IsDriving(handler), 0) << "0.3 s ahead still beyond 670.56 cm";
    At(650.0f, 460.0f);
    // This velocity points about 66 degrees off the line but is still about 453 cm/s, so the angle
    // alone rules the drive out.
    handler->motion->current.velocity = VECTOR4{460.0f * 0.9f, 0.0f, direction * 460.0f * 0.4f, 0.0f};
    EXPECT_EQ(Spacing_IsDriving(handler), 0) << "more than 55 degrees off";
    At(650.0f, 460.0f);
    // At has just set the dribbling flag again, so it has to be cleared afterwards. Everything
    // else about him would make a drive.
    handler->moveState->moveFlags &= ~0x10ull;
    EXPECT_EQ(Spacing_IsDriving(handler), 0) << "not dribbling";
}

TEST_F(Spacing, CloseAndSpacedToggleAtTheirOwnDistancesWithNoChangeBetween)
{
    struct STEP {
        float distance;
        int32_t state;
    };
    // The order of the rows matters. At 500 cm he is spaced when he comes from 600 but close when
    // he comes from 450, because he turns close inside 457.2 cm and spaced again only somewhere
    // between 518 and 520. The gap keeps the state from flickering at one distance.
    const STEP steps[] = {{600.0f, SPACING_SPACED}, {500.0f, SPACING_SPACED}, {450.0f, SPACING_CLOSE}, {500.0f, SPACING_CLOSE},
                          {518.0f, SPACING_CLOSE},  {520.0f, SPACING_SPACED}, {480.0f, SPACING_SPACED}, {457.0f, SPACING_CLOSE}};
    for (const STEP& s : steps) {
        At(s.distance, 0.0f);
        Spacing_WatchHandler(handler);
        EXPECT_EQ(State(), s.state) << s.distance;
    }
}

TEST_F(Spacing, TakingAHeldSpotEvictsItsHolderAndFreesTheTakersOldSpot)
{
    COURT_ACTOR* a = Actor_NextSameSide(handler);
    COURT_ACTOR* b = Actor_NextSameSide(a);
    ASSERT_EQ(Spacing_TakeSpot(a, 5), 1);
    ASSERT_EQ(Spacing_TakeSpot(b, 7), 1);
    // One call changes three things: b gets spot 5, a loses it and spot 7 becomes free. Without
    // the last, b would be listed at two spots.
    ASSERT_EQ(Spacing_TakeSpot(b, 5), 1);
    EXPECT_EQ(Spacing_GetSpot(a), 0) << "evicted";
    EXPECT_EQ(Spacing_GetSpot(b), 5);
    EXPECT_EQ(Spacing_GetSpotHolder(5), b);
    EXPECT_EQ(Spacing_GetSpotHolder(7), nullptr) << "his old spot is free";
    VECTOR4 p;
    EXPECT_EQ(Spacing_GetSpotPoint(&p, b), 1);
    EXPECT_EQ(Spacing_GetSpotPoint(&p, a), 0);
}

TEST_F(Spacing, SpotsOutsideTheTableSlotsOutsideFiveAndOtherSidesAreRefused)
{
    COURT_ACTOR* a = Actor_NextSameSide(handler);
    EXPECT_EQ(Spacing_TakeSpot(a, 21), 0);
    EXPECT_EQ(Spacing_TakeSpot(a, -1), 0);
    EXPECT_EQ(Spacing_TakeSpot(nullptr, 5), 0);
    EXPECT_EQ(Spacing_TakeSpot(TeamAI_GetAwayRecord()->onCourt, 5), 0) << "not of the attacking side";
    EXPECT_EQ(Spacing_GetSpotHolder(21), nullptr);
    EXPECT_EQ(Spacing_GetSpotHolder(-1), nullptr);
    EXPECT_EQ(Spacing_GetPlayer(0), nullptr);
    EXPECT_EQ(Spacing_GetPlayer(6), nullptr);
    ASSERT_NE(Spacing_GetPlayer(4), nullptr);
    // Slots run from 1 to 5. Slot 4 is a post player and slot 3 is not, which is what the ring
    // tests use to choose their wings.
    EXPECT_EQ(Spacing_GetPlayer(4)->postPlayer, 1);
    EXPECT_EQ(Spacing_GetPlayer(3)->postPlayer, 0);
    int32_t shooters = 0;
    for (int32_t s = 1; s <= 5; ++s) shooters += Spacing_GetPlayer(s)->shooter;
    EXPECT_EQ(shooters, 3);
}

TEST_F(Spacing, TheGameplayFrameWatchesTheGameBallsHandler)
{
    // Clears the team that SetUp chose, so that the frames below have to find it again from the
    // holder of the game ball.
    Spacing_Init(nullptr);
    game.Run(3);
    EXPECT_EQ(Spacing_GetTeam(), team);
    EXPECT_EQ(Spacing_GetWatch()->handler, handler);
    EXPECT_NE(Spacing_GetWatch()->state, SPACING_NONE);
}

// After a screen for the handler the screener rolls to the basket or pops to the wing or elbow
// spot on the side his screen faces; other options leave him be.
TEST_F(Spacing, TheScreenFollowUpRollsOrPopsToTheSpotOnTheSideHeFaces)
{
    COURT_ACTOR* screener = Actor_NextSameSide(handler);
    ASSERT_NE(screener, nullptr);
    struct CASE {
        int32_t option;
        int32_t facesSpot;  // the spot his screen faces, 0 for straight at the basket
        int32_t result;
        int32_t spot;  // his spot afterwards
        const BHV_STATE* state;
    };
    // Options 0 and 4 do nothing, 1 cuts to the basket and keeps spot 4, 2 goes to spot 5 or 6,
    // and 3 to spot 9 or 10. The spot he faces picks the side.
    const CASE cases[] = {
        {0, 0, 0, 4, nullptr},  {4, 0, 0, 4, nullptr},  {1, 0, 1, 4, &Bhv_CutToBasketState},
        {2, 5, 1, 5, &Bhv_WalkAndWaitState}, {2, 6, 1, 6, &Bhv_WalkAndWaitState},
        {3, 9, 1, 9, &Bhv_WalkAndWaitState}, {3, 10, 1, 10, &Bhv_WalkAndWaitState},
    };
    for (const CASE& c : cases) {
        Bhv_ClearAll(screener);
        VECTOR4 at, faced;
        Court_GetSpot(&at, 4);
        screener->motion->current.position = VECTOR4{at.x, 0.0f, at.z, 1.0f};
        // He starts at spot 4 in every case, because the case before may have moved him to another
        // one.
        ASSERT_EQ(Spacing_TakeSpot(screener, 4), 1);
        Court_GetSpot(&faced, c.facesSpot != 0 ? c.facesSpot : 2);
        // The angle is taken from the x and z differences, so he looks exactly at the chosen spot.
        // With no spot named, he looks at spot 2.
        const int32_t facing = Math_Atan2ToAngle(faced.x - at.x, faced.z - at.z);
        EXPECT_EQ(Spacing_FollowUp(screener, c.option, facing), c.result) << "option " << c.option;
        EXPECT_EQ(Spacing_GetSpot(screener), c.spot) << "option " << c.option << " facing spot " << c.facesSpot;
        // An empty stack has no top frame, which is the expected result for the options that leave
        // him alone.
        const BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(screener));
        EXPECT_EQ(top != nullptr ? top->state : nullptr, c.state) << "option " << c.option;
        if (c.state == &Bhv_WalkAndWaitState) {
            VECTOR4 p;
            Court_GetSpot(&p, c.spot);
            EXPECT_EQ(Spacing_GetSpotPoint(&at, screener), 1);
            EXPECT_NEAR(at.x, p.x, 0.01f);
            EXPECT_NEAR(at.z, p.z, 0.01f);
        }
    }
}

TEST_F(Spacing, NoMoveIsChosenWhileNobodyHoldsTheBall)
{
    COURT_ACTOR* wing = Actor_NextSameSide(handler);
    ASSERT_NE(wing, nullptr);
    Bhv_ClearAll(wing);
    Ball_GetGameBall()->holder = nullptr;
    EXPECT_EQ(Spacing_ChooseMove(wing), 0);
    EXPECT_EQ(Bhv_GetStack(wing)->depth, 0) << "nothing started";
    // The ball gets its holder back, since the fixture's handler is meant to have it until
    // TearDown.
    Ball_GetGameBall()->holder = handler;
}

// ---- Filling the ring ----

class SpacingRing : public Spacing {
protected:
    // The attackers who are neither the handler nor post players, their behaviours cleared so
    // that none is busy.
    std::vector<COURT_ACTOR*> Wings()
    {
        std::vector<COURT_ACTOR*> out;
        for (COURT_ACTOR* a = Actor_NextSameSide(handler); a != nullptr; a = Actor_NextSameSide(a)) {
            const SPACING_PLAYER* r = Spacing_GetPlayer(Actor_GetTeamNumber(a));
            // Clearing behaviours is left to the wings, so a post player keeps whatever he was
            // doing.
            if (r == nullptr || r->postPlayer) continue;
            Bhv_ClearAll(a);
            out.push_back(a);
        }
        return out;
    }
    // The handler stands on a spot, pulled back from the next one so that it is not his.
    void HandlerOn(int32_t spot, int32_t awayFrom)
    {
        VECTOR4 p, q;
        Court_GetSpot(&p, spot);
        Court_GetSpot(&q, awayFrom);
        // The step goes along the line from the next spot through his own and 500 cm beyond it,
        // which puts him well away from the next one. The checks on d avoid a division by zero if
        // the two spots coincide.
        const float dx = p.x - q.x, dz = p.z - q.z, d = std::sqrt(dx * dx + dz * dz);
        MOTION_BLOCK& m = handler->motion->current;
        m.position = VECTOR4{p.x + (d > 0.0f ? dx / d * 500.0f : 0.0f), 0.0f, p.z + (d > 0.0f ? dz / d * 500.0f : 0.0f), 1.0f};
        Spacing_TakeSpot(handler, spot);
    }
};

TEST_F(SpacingRing, AHandlerComingToTheNextSpotSendsItsWingOnToTheNextFreeSpot)
{
    const std::vector<COURT_ACTOR*> wings = Wings();
    ASSERT_GE(wings.size(), 2u);
    // The order in which the spots follow each other round the perimeter, from one side to the
    // other.
    constexpr int32_t kRing[9] = {5, 7, 9, 11, 3, 12, 10, 8, 6};
    ASSERT_TRUE(Spacing_TakeSpot(wings[0], 7));
    ASSERT_TRUE(Spacing_TakeSpot(wings[1], 9));
    // Far from spot 7 the ring stays as it is, frame after frame.
    HandlerOn(5, 7);
    // Bits 3 and 5 to 12 are set, one for each spot of the ring, and the handler's own bit 5 is
    // taken out. Spots 7 and 9 stay in the mask although wings hold them, so the filling has to
    // look at the holders too.
    uint32_t free = 0x1FE8u & ~(1u << 5);
    Spacing_FillRing(5, handler, &free, kRing);
    EXPECT_EQ(Spacing_GetSpot(wings[0]), 7);
    EXPECT_EQ(Spacing_GetSpot(wings[1]), 9);
    EXPECT_EQ(free, 0x1FE8u & ~(1u << 5));
    // At spot 7 he takes it: its wing goes on past the held 9 to 11.
    VECTOR4 p;
    Court_GetSpot(&p, 7);
    handler->motion->current.position = VECTOR4{p.x, 0.0f, p.z, 1.0f};
    // The wing on 7 must go on. The next spot, 9, is held, so he gets 11, and bits 7 and 11 leave
    // the mask.
    Spacing_FillRing(5, handler, &free, kRing);
    EXPECT_EQ(Spacing_GetSpot(wings[0]), 11) << "the next free spot along the ring";
    EXPECT_EQ(Spacing_GetSpot(wings[1]), 9) << "a wing further on stays";
    EXPECT_EQ(free & ((1u << 7) | (1u << 11)), 0u) << "the handler's next spot and the spot given leave the mask";
}

// The spread walks the ring from the handler's spot: a handler on his way to the next spot takes
// it from the wing standing there, who moves on round the ring.
TEST_F(SpacingRing, TheSpreadSendsTheWingOnTheHandlersNextRingSpotOnAlongTheRing)
{
    const std::vector<COURT_ACTOR*> wings = Wings();
    ASSERT_GE(wings.size(), 1u);
    for (COURT_ACTOR* w : wings) Spacing_FreeSpot(w);
    ASSERT_TRUE(Spacing_TakeSpot(wings[0], 9));
    VECTOR4 from, to;
    Court_GetSpot(&from, 7);
    Court_GetSpot(&to, 9);
    // At 40 percent of the way from 7 to 9 he is still nearer to 7, which becomes his spot, but
    // already close enough to 9 to claim it.
    handler->motion->current.position = VECTOR4{from.x + 0.4f * (to.x - from.x), 0.0f, from.z + 0.4f * (to.z - from.z), 1.0f};
    ASSERT_LT(std::hypot(to.x - handler->motion->current.position.x, to.z - handler->motion->current.position.z), 426.72f);
    Spacing_Spread(handler);
    EXPECT_EQ(Spacing_GetSpot(handler), 7) << "the handler takes his nearest perimeter spot";
    EXPECT_EQ(Spacing_GetSpot(wings[0]), 11) << "the wing on the next ring spot goes on to the next free one";
}

// One a special mode steers (a contest's watcher standing in his row) is no wing of the spread:
// he keeps his place and gets no run to a spot.
TEST_F(SpacingRing, TheSpreadLeavesAWingASpecialModeSteersWhereHeIs)
{
    const std::vector<COURT_ACTOR*> wings = Wings();
    ASSERT_GE(wings.size(), 1u);
    for (COURT_ACTOR* w : wings) Spacing_FreeSpot(w);
    ASSERT_TRUE(Spacing_TakeSpot(wings[0], 9));
    ASSERT_NE(wings[0]->control, nullptr);
    // The setup is the one that sends a wing from 9 to 11 in the test before, so the flag alone
    // accounts for his staying.
    wings[0]->control->flags |= CONTROL_SPECIAL_MODE;
    VECTOR4 from, to;
    Court_GetSpot(&from, 7);
    Court_GetSpot(&to, 9);
    handler->motion->current.position = VECTOR4{from.x + 0.4f * (to.x - from.x), 0.0f, from.z + 0.4f * (to.z - from.z), 1.0f};
    Spacing_Spread(handler);
    EXPECT_EQ(Spacing_GetSpot(handler), 7);
    EXPECT_EQ(Spacing_GetSpot(wings[0]), 9) << "not sent on round the ring";
    EXPECT_EQ(Bhv_Find(wings[0]->behaviours, &Bhv_MoveToSpotState), nullptr) << "no run to a spot";
    wings[0]->control->flags &= ~CONTROL_SPECIAL_MODE;
}

TEST_F(SpacingRing, AWingWithNoFreeSpotLeftCutsToTheBasketAndBadInputChangesNothing)
{
    const std::vector<COURT_ACTOR*> wings = Wings();
    ASSERT_GE(wings.size(), 1u);
    constexpr int32_t kRing[9] = {5, 7, 9, 11, 3, 12, 10, 8, 6};
    ASSERT_TRUE(Spacing_TakeSpot(wings[0], 7));
    VECTOR4 p;
    Court_GetSpot(&p, 7);
    handler->motion->current.position = VECTOR4{p.x, 0.0f, p.z, 1.0f};
    // An empty mask offers no spot at all, so the wing driven off spot 7 falls back to spot 2, the
    // cut.
    uint32_t free = 0;  // nothing on this side may be given
    Spacing_FillRing(5, handler, &free, kRing);
    EXPECT_EQ(Spacing_GetSpot(wings[0]), 2) << "with nowhere to go he cuts";
    uint32_t mask = 0x1FE8u;
    Spacing_FillRing(5, nullptr, &mask, kRing);
    Spacing_FillRing(5, handler, nullptr, kRing);
    Spacing_FillRing(5, handler, &mask, nullptr);
    // The ring is walked from the handler's spot, and spot 2 is not on it, so there is no place to
    // start from.
    Spacing_FillRing(2, handler, &mask, kRing);  // a spot off the ring
    EXPECT_EQ(mask, 0x1FE8u);
}

TEST_F(SpacingRing, APatternIsPickedOnlyForThreeOrFourPerimeterPlayers)
{
    const std::vector<COURT_ACTOR*> wings = Wings();
    ASSERT_GE(wings.size(), 2u);
    // Spots 3 and 11 are neighbours on the ring, so he holds 3 and is clearly not on his way to
    // 11.
    HandlerOn(3, 11);
    Spacing_WatchHandler(handler);
    // The handler and at least two wings make the three perimeter players a pattern needs. A row
    // from 0 to 5 is a pattern, and -1 means none was picked.
    const int32_t row = Spacing_PickPattern(handler);
    EXPECT_GE(row, 0);
    EXPECT_LE(row, 5);
    for (COURT_ACTOR* w : wings) EXPECT_NE(Spacing_GetSpot(w), 0) << "every perimeter wing is sent to a spot";
    EXPECT_EQ(Spacing_PickPattern(nullptr), -1);
}

}  // namespace
