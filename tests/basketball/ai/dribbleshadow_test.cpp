// The signature stand move and the defender shadow: the signature row by who he is or his class,
// its stick check, a shadowing defender's height limit and cool-down, and the catch-up slide.
#include <gtest/gtest.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/anmclip.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/ai/dribble_actions_fixture.h"

namespace {

// Checks the defender shadow and the signature move on a ball handler the fixture has put in a
// dribble. Shadowed builds the scene the shadow tests need: a running move whose request points at
// a two-clip set, and a defender on the spot that set gives him. The tests then call the offer,
// update and catch-up functions by hand and move time on with TimerRoot_Advance, because the
// cool-down and the slide depend on it. The shadowing defender and the cool-down are read without
// naming a player, so they are shared state that one step leaves for the next.
class DribbleShadow : public DribbleActions {
protected:
    // Two main-table clips as a holder's and a defender's pair, the defender 80 cm in front.
    struct TWO_CLIP_SET {
        // Set() hands this struct out as an ANM_CLIP_SET, so the count must stay first with the
        // entries right behind it.
        uint32_t count;
        ANM_CLIP_SET_ENTRY entries[2];
        const ANM_CLIP_SET* Set() const { return reinterpret_cast<const ANM_CLIP_SET*>(this); }
    };
    // The request keeps a pointer to this set after Shadowed returns, so it is a member and not a
    // local.
    TWO_CLIP_SET pair{};
    COURT_ACTOR* Shadowed(COURT_ACTOR** defender)
    {
        COURT_ACTOR* h = Dribbler(800.0f);
        const ANM_CLIP* clips[2] = {};
        // Each choice overwrites the clip in the one request, so it is copied out before the next
        // key, 3 then 4, is chosen.
        for (int32_t i = 0; i < 2; ++i) {
            PlayerMotionDribble_ChooseDribbleMove(h, 3 + i);
            clips[i] = PlayerMotionDribble_GetRequest(h)->clip;
        }
        // The second entry stands 80 cm away and is turned by 32768, half of the 65536 units of a
        // full circle.
        pair = TWO_CLIP_SET{2,
                            {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0])), 0.0f, 0.0f, 0},
                             {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1])), 0.0f, 80.0f, 32768}}};
        RunRow(h, 3, 0.1f);
        // This pointer ties a defender to the move: clearing it later ends the shadow, and putting
        // it back makes a new one possible.
        PlayerMotionDribble_GetRequest(h)->variantGroup = pair.Set();
        // The defender on the spot the pair gives him.
        *defender = Defender(h, 80.0f, Anm_GetActorFacing(h));
        return h;
    }
};

TEST_F(DribbleShadow, ATallDefenderNeverShadowsAProtectiveDribbleAndAShadowCoolsDownForThreeQuarters)
{
    COURT_ACTOR* d = nullptr;
    COURT_ACTOR* h = Shadowed(&d);
    PLAYER_RECORD* roster = Actor_GetGamePlayer(d)->rosterPlayer;
    // 82 in times 2.54 is 208.28 cm. The height goes into the roster record, and the assertion
    // below makes sure the actor's own height follows it.
    roster->height = 208.28f;
    PlayerMotion_SetState(h, DRIBBLE_MODE_PROTECT, 1);
    ASSERT_GE(Actor_GetHeightCm(d), 208.28f - 0.1f);
    EXPECT_EQ(PlayerMotionDribble_OfferShadow(h), 0) << "82 in in mode 2";
    PlayerMotion_SetState(h, DRIBBLE_MODE_TURN, 1);
    ASSERT_EQ(PlayerMotionDribble_OfferShadow(h), 1) << "another mode";
    EXPECT_EQ(PlayerMotionDribble_GetShadowDefender(), d);
    EXPECT_EQ(d->moveState->current, &MoveDesc_DribbleShadow);
    EXPECT_EQ(PlayerMotionDribble_OfferShadow(h), 0) << "one shadow at a time";
    // The holder's move changes: the shadow ends and the cool-down starts.
    PlayerMotionDribble_GetRequest(h)->variantGroup = nullptr;
    PlayerMotionDribble_UpdateShadow(d);
    EXPECT_NE(d->moveState->current, &MoveDesc_DribbleShadow);
    EXPECT_EQ(PlayerMotionDribble_GetShadowDefender(), nullptr);
    EXPECT_FLOAT_EQ(PlayerMotionDribble_GetShadowCooldown(), 0.75f);
    // With the pair back in place, only the cool-down can still refuse the offer.
    PlayerMotionDribble_GetRequest(h)->variantGroup = pair.Set();
    int32_t frames = 0;
    // The offer is tried before each step, so 0.75 s at 60 steps a second takes 45 of them; the
    // bounds below leave one for rounding. The cap of 200 ends the loop if no shadow ever starts.
    while (PlayerMotionDribble_OfferShadow(h) == 0 && frames < 200) {
        TimerRoot_Advance(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GE(frames, 44) << "no shadow for 0.75 s";
    EXPECT_LE(frames, 46);
}

TEST_F(DribbleShadow, TheCatchUpSlidesAlongASmoothStepInItsDuration)
{
    COURT_ACTOR* d = nullptr;
    COURT_ACTOR* h = Shadowed(&d);
    CATCH_UP_OFFSET o{};
    d->motion->current.position.x += 300.0f;  // past 6 ft off his spot: the longest slide
    // The last two arguments are the participant, 1 for the defender's entry, and whether to
    // refill a slide already under way.
    PlayerMotionDribble_PredictShadowOffset(pair.Set(), h, d, &o, 1, 1);
    EXPECT_NEAR(o.duration, 0.4f, 1e-5f);
    EXPECT_LT(o.x, -250.0f) << "back toward his spot";
    const float x0 = d->motion->current.position.x;
    o.elapsed = 0.0f;
    // 40 steps of 0.02 s make 0.8 s, twice the duration, so the second half shows that a finished
    // slide adds nothing more.
    for (int32_t i = 0; i < 40; ++i) {
        TimerRoot_Advance(0.02f);
        PlayerMotionDribble_AdvanceCatchUp(d, &o);
    }
    EXPECT_FLOAT_EQ(o.blend, 1.0f);
    EXPECT_NEAR(d->motion->current.position.x, x0 + o.x, 0.01f) << "the whole offset, no more";
    CATCH_UP_OFFSET kept = o;
    // Half way serves as a marker: a refill would change it.
    kept.blend = 0.5f;
    PlayerMotionDribble_PredictShadowOffset(pair.Set(), h, d, &kept, 1, 0);
    EXPECT_EQ(kept.blend, 0.5f) << "a slide under way is not refilled unless forced";
    PlayerMotionDribble_PredictShadowOffset(pair.Set(), h, d, &kept, 5, 1);
    EXPECT_EQ(kept.blend, 0.5f) << "no participant 5 in a pair";
}

TEST_F(DribbleShadow, ASignatureMoveEndsAtItsCheckTimeWhenTheStickDropsOrTurnsAway)
{
    struct CASE {
        float stick;
        int32_t turn;  // from the start direction
        bool goesOn;
    } cases[] = {{0.1f, 0, false}, {0.11f, 0, true}, {1.0f, 16385, false}, {1.0f, 16384, true}};
    for (const CASE& c : cases) {
        COURT_ACTOR* h = Dribbler(800.0f);
        Actor_GetGamePlayer(h)->rosterPlayer->playerId = 1001;  // a sample-roster key: row 2
        Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
        ASSERT_EQ(PlayerMotionDribble_StartSignatureMove(h), 1);
        ASSERT_EQ(h->moveState->current, &MoveDesc_DribbleSignature);
        const DRIBBLE_SIGNATURE_ROW* row = PlayerMotionDribble_GetSignatureRow(2);
        ASSERT_NE(row->clipHandB.clip, nullptr) << "the package holds the signature clips";
        EXPECT_EQ(PlayingClip(h), row->clipHandB.clip);
        // The turn is measured from the direction he was moving in at the start, not from the
        // basket.
        const int32_t start = Math_Atan2ToAngle(PlayerMotionDribble_GetContext(h)->velocity.x, PlayerMotionDribble_GetContext(h)->velocity.z);
        h->control->desiredSpeed = c.stick;
        h->control->desiredHeading = start + c.turn;
        // The clip time is set just past the check time, so a single update makes the decision.
        h->instance->slotA->time = row->checkTime + 0.01f;
        PlayerMotionDribble_UpdateSignatureMove(h);
        EXPECT_EQ(h->moveState->current == &MoveDesc_DribbleSignature, c.goesOn) << c.stick << " " << c.turn;
        Restart();
    }
}

TEST_F(DribbleShadow, WithoutHisOwnRowTheHandlingClassPicksTheRowAndBadKeysReadNothing)
{
    // A class is a single bit, and ratings outside the normal range fall into the end classes: 250
    // reads as 1 and -3 as 16.
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(95), 1u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(94), 2u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(85), 4u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(84), 8u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(66), 8u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(65), 16u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(-3), 16u);
    EXPECT_EQ(PlayerMotionDribble_SignatureClass(250), 1u);
    EXPECT_EQ(PlayerMotionDribble_FindSignatureRow(1), -1);
    EXPECT_EQ(PlayerMotionDribble_FindSignatureRow(1000), 1);
    EXPECT_EQ(PlayerMotionDribble_GetSignatureRow(99), nullptr);
    EXPECT_EQ(PlayerMotionDribble_GetSignatureRow(-1), nullptr);
    COURT_ACTOR* h = Dribbler(800.0f);
    Rate(h, 6, 86);  // class 4: row 3 alone
    ASSERT_EQ(PlayerMotionDribble_StartSignatureMove(h), 1);
    EXPECT_EQ(PlayingClip(h), PlayerMotionDribble_GetSignatureRow(3)->clipHandB.clip);
}

}  // namespace
