// The up-court dribble actions: their gates, the ambient move's first-frame chance and its one
// move a back-court trip, the sprint holding the frame, and the octant of another player.
#include <gtest/gtest.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "core/random.h"
#include "tests/basketball/ai/dribble_actions_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

// Standing in for the computer offence: walking the ball up at 0.8 of the stick.
int32_t WalkUpCourt(COURT_ACTOR* actor, int32_t*)
{
    actor->control->desiredSpeed = 0.8f;
    actor->control->desiredHeading = Actor_GetAngleToTargetBasket(actor);
    return 0;
}
const BHV_STATE kWalkUpCourt = {WalkUpCourt, nullptr, 0, &kWalkUpCourt};

class DribbleUpCourt : public DribbleActions {
protected:
    static int32_t Ambient(COURT_ACTOR* h)
    {
        if (h != nullptr) Refresh(h);
        return PlayerMotionDribbler_DoAmbientUpcourt(h);
    }
    static int32_t Contained(COURT_ACTOR* h)
    {
        if (h != nullptr) Refresh(h);
        return PlayerMotionDribbler_DoContainedUpCourt(h);
    }
    static int32_t Sprint(COURT_ACTOR* h)
    {
        if (h != nullptr) Refresh(h);
        return PlayerMotionDribbler_DoAllOutSprint(h);
    }
    // In his back court, pushing at the basket, the ambient action's every test met.
    COURT_ACTOR* WalkingUp()
    {
        COURT_ACTOR* h = Dribbler(2000.0f);
        Rate(h, 6, 80);
        Stick(h, 0.8f, Actor_GetAngleToTargetBasket(h));
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        return h;
    }
};

TEST_F(DribbleUpCourt, NoBallOrADrillWithFlag200000GivesNothingFromAnyAction)
{
    COURT_ACTOR* h = WalkingUp();
    h->control->stateBits |= 0x4u;  // turbo for the contained and sprint actions
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
    Rate(h, 6, 95);
    DrillProbe_Set(1);
    DrillProbe_Set(1);
    EXPECT_EQ(Ambient(h), 0);
    EXPECT_EQ(Contained(h), 0);
    EXPECT_EQ(Sprint(h), 0);
    DrillProbe_Set(0);
    DrillProbe_Set(0);
    COURT_ACTOR* other = Actor_NextSameSide(h);
    EXPECT_EQ(Ambient(other), 0) << "he holds no ball";
    EXPECT_EQ(Contained(other), 0);
    EXPECT_EQ(Sprint(other), 0);
    EXPECT_EQ(Sprint(nullptr), 0);
}

TEST_F(DribbleUpCourt, TheAmbientMoveFiresOnlyOnAModesFirstFrameAndThenWithChancePointSevenSeven)
{
    COURT_ACTOR* h = WalkingUp();
    PlayerMotion_GetSlot(h)->stateTime = 0.1f;
    EXPECT_EQ(Ambient(h), 0) << "not the mode's first frame";
    // The chance: draws of the shared generator from one seed, counted against 0.77.
    int32_t fired = 0, tries = 400;
    for (int32_t i = 0; i < tries; ++i) {
        PlayerMotionDribble_ClearRequest(h);
        PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
        const int32_t took = Ambient(h);
        if (took) {
            ++fired;
            EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_ACTION);
            const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
            EXPECT_NE(q->clip, nullptr) << "a row of key 59 with its clip";
            EXPECT_EQ(q->flags & 3u, 3u);
            EXPECT_EQ(q->startAtToken, 1);
            EXPECT_EQ(PlayerMotionDribble_GetUpCourtFlag(), 1);
        }
    }
    EXPECT_NEAR(static_cast<float>(fired) / static_cast<float>(tries), 0.77f, 0.06f);
}

TEST_F(DribbleUpCourt, AmbientGatesEachRefuse)
{
    struct CASE {
        const char* what;
        void (*change)(COURT_ACTOR*);
    } cases[] = {
        {"a stick of 0.625", [](COURT_ACTOR* h) { Stick(h, 0.625f, Actor_GetAngleToTargetBasket(h)); }},
        {"rating 74", [](COURT_ACTOR* h) { Rate(h, 6, 74); }},
        {"the stick 61 degrees off the basket", [](COURT_ACTOR* h) { Stick(h, 0.8f, Actor_GetAngleToTargetBasket(h) + 11110); }},
        {"sprint", [](COURT_ACTOR* h) { h->control->stateBits |= 0x1u; }},
        {"control bit 3", [](COURT_ACTOR* h) { h->control->stateBits |= 0x8u; }},
        {"a defender 7 ft ahead", [](COURT_ACTOR* h) { Defender(h, 213.0f, Actor_GetAngleToTargetBasket(h)); }},
        {"a request pending", [](COURT_ACTOR* h) { PlayerMotionDribble_GetRequest(h)->pending = 1; }},
        {"the motion word", [](COURT_ACTOR* h) { PlayerMotionDribble_GetModelState(h)->motionWord = 1; }},
    };
    PlayerMotionDribble_GetUpCourtTuning()->ambientChance = 1.0f;
    for (const CASE& c : cases) {
        COURT_ACTOR* h = WalkingUp();
        c.change(h);
        EXPECT_EQ(Ambient(h), 0) << c.what;
        Restart();
        PlayerMotionDribble_GetUpCourtTuning()->ambientChance = 1.0f;
    }
    COURT_ACTOR* h = WalkingUp();
    EXPECT_EQ(Ambient(h), 1) << "all met";
    // Ahead of his team-mates up the court he is no trailer.
    PlayerMotionDribble_ClearRequest(h);
    PlayerMotion_SetState(h, DRIBBLE_MODE_DECIDE, 1);
    for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a))
        if (a != h) a->motion->current.position.z = -static_cast<float>(Actor_GetAttackDirection(a)) * 1000.0f;
    EXPECT_EQ(Ambient(h), 0) << "the team-mates trail him";
}

TEST_F(DribbleUpCourt, ContainedWithTurboChoosesNothingWhenTheDefenderIsAlreadyOnTheHandSide)
{
    COURT_ACTOR* h = Dribbler(2000.0f);
    Rate(h, 6, 80);
    h->control->stateBits |= 0x4u;
    const int32_t basket = Actor_GetAngleToTargetBasket(h);
    Stick(h, 1.0f, basket);
    // Ahead at 60 degrees, octant 1 from the probe behind him: hand B keeps the ball away, so no move.
    Defender(h, 200.0f, basket + 10923);
    const int32_t o = PlayerMotion_GetOpponentOctant(h, TeamAI_GetAwayRecord()->onCourt, 0, 5.0f);
    ASSERT_TRUE(o >= 1 && o <= 3) << o;
    EXPECT_EQ(Contained(h), 0);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->clip, nullptr) << "the choice cleared the request";
    // On his other side: key 69 and the action mode.
    Defender(h, 200.0f, basket - 10923);
    EXPECT_EQ(Contained(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_ACTION);
    // Without turbo the shield keys put him in the protect mode.
    PlayerMotionDribble_ClearRequest(h);
    h->control->stateBits &= ~0x4u;
    Defender(h, 200.0f, basket + 32768);
    EXPECT_EQ(Contained(h), 0) << "no defender ahead, no turbo";
    Defender(h, 150.0f, basket);
    EXPECT_EQ(Contained(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_PROTECT);
}

TEST_F(DribbleUpCourt, TheSprintHoldsTheFrameEvenWhenItsLaterTestsFail)
{
    COURT_ACTOR* h = Dribbler(700.0f);  // inside 35 ft: no sprint move
    Rate(h, 6, 92);
    h->control->stateBits |= 0x4u;
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
    EXPECT_EQ(Sprint(h), 1);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->pending, 0) << "no move";
    EXPECT_EQ(PlayerMotionDribble_GetUpCourtFlag(), 0);
    Rate(h, 6, 89);
    EXPECT_EQ(Sprint(h), 0) << "rating 89";
    Rate(h, 6, 92);
    // Far out and leading his side: the sprint move. The lead-runner test sorts his own side.
    PlaceAt(h, 1300.0f);
    for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a))
        if (a != h) a->motion->current.position.z = -static_cast<float>(Actor_GetAttackDirection(a)) * 1200.0f;
    EXPECT_EQ(Sprint(h), 1);
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_ACTION) << "an offensive ball handler who leads does sprint";
    EXPECT_EQ(Sprint(h), 0) << "mode 13 runs";
}

TEST_F(DribbleUpCourt, TheOctantOfAnotherPlayerByReference)
{
    COURT_ACTOR* h = Dribbler(800.0f);
    const int32_t basket = Actor_GetAngleToTargetBasket(h);
    COURT_ACTOR* d = Defender(h, 300.0f, basket);
    Refresh(h);
    EXPECT_EQ(PlayerMotion_GetOpponentOctant(h, d, 0, 5.0f), 0) << "ahead";
    EXPECT_EQ(PlayerMotion_GetOpponentOctant(h, d, 2, 0.0f), 0) << "ahead of his facing";
    Defender(h, 300.0f, basket + 32768);
    EXPECT_EQ(PlayerMotion_GetOpponentOctant(h, d, 9, 0.0f), 4) << "behind";
    // 60 ft behind the probe point the same man is ahead of it.
    EXPECT_EQ(PlayerMotion_GetOpponentOctant(h, d, 0, 20.0f), 0);
    Defender(h, 300.0f, basket + 8192);
    EXPECT_EQ(PlayerMotion_GetOpponentOctant(h, d, 7, 0.0f), 1);
    Defender(h, 300.0f, basket - 16384);
    EXPECT_EQ(PlayerMotion_GetOpponentOctant(h, d, 7, 0.0f), 6);
}

// Through the game's own frame: a computer ball handler walking the ball up from his back court.
TEST_F(DribbleUpCourt, OnTheGamesFrameTheAmbientMoveComesOncePerBackCourtTrip)
{
    COURT_ACTOR* h = Holder();
    PlayerMotionDribble_GetUpCourtTuning()->ambientRepeats = 0;
    // Every frame's draw would take it: the one move a trip is the repeat rule's, not the chance's.
    struct KEEP_CHANCE {
        float was = PlayerMotionDribble_GetUpCourtTuning()->ambientChance;
        ~KEEP_CHANCE() { PlayerMotionDribble_GetUpCourtTuning()->ambientChance = was; }
    } keep;
    PlayerMotionDribble_GetUpCourtTuning()->ambientChance = 1.0f;
    Rate(h, 6, 85);
    game.Run(3);
    PlaceAt(h, 2200.0f);
    ClearCourt(h);
    h->moveState->moveFlags = (h->moveState->moveFlags & ~0x73ull) | 0x12u;
    int32_t moves = 0;
    bool crossed = false;
    Bhv_Push(h, &kWalkUpCourt);
    for (int32_t f = 0; f < 900; ++f) {
        Rate(h, 6, 85);
        const int32_t before = PlayerMotionDribble_GetUpCourtFlag();
        game.Step();
        ASSERT_EQ(Ball_GetHolderPlayer(), h);
        if (!before && PlayerMotionDribble_GetUpCourtFlag()) {
            ++moves;
            EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->clip != nullptr || PlayerMotionDribble_GetRequest(h)->running, true);
        }
        if (PlayerMotionDribble_GetContext(h)->inFrontCourt) {
            EXPECT_EQ(before, 1) << "set through the back court";
            EXPECT_EQ(PlayerMotionDribble_GetUpCourtFlag(), 0) << "his first frame in the front court clears it";
            crossed = true;
            break;
        }
    }
    EXPECT_EQ(moves, 1) << "one ambient move in the back court";
    ASSERT_TRUE(crossed) << "he reached his front court";
}

}  // namespace
