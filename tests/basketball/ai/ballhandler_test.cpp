// The ball handler's motion step: the contact move it tries first (never in stopped play, up to
// 18 ft from the basket), and the paired clip start with and without a partner.
#include <gtest/gtest.h>

#include "basketball/code/ai/ballhandler.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmclip.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/dribble_game_fixture.h"

namespace {

class BallHandlerStep : public DribbleGame {};

// Only the first row meets each condition for the move; every other row spoils exactly one
// (distance, move flag or phase), so a failing row names the condition that broke. 18 ft is 18 *
// 30.48 = 548.64 cm, and that distance itself still counts.
TEST_F(BallHandlerStep, TheDriveContactMoveReachesEighteenFeetAndNeverStoppedPlay)
{
    struct CASE {
        const char* what;
        float distance;
        int32_t phase;
        uint64_t flags;
        int32_t started;
    } cases[] = {
        {"exactly 18 ft", 548.64f, PHASE_LIVE, 0, 1},
        {"18 ft and 1 cm", 549.64f, PHASE_LIVE, 0, 0},
        {"move flag 0x40000", 548.64f, PHASE_LIVE, 0x40000u, 0},
        {"an inbound", 548.64f, PHASE_DEAD_BALL, 0, 0},
    };
    for (const CASE& c : cases) {
        // The first row ends in MOVE_POST_UP, which must not carry over into the rows that expect
        // no move.
        Restart();
        COURT_ACTOR* h = Ready();
        Game_SetPhase(c.phase);
        PlaceAt(h, c.distance);
        // Guards the boundary row: if placing him rounded the distance to just over 548.64, the
        // row would test the wrong side of the limit.
        ASSERT_EQ(Actor_GetDistToTargetBasket(h) <= 548.64f, c.distance <= 548.64f) << c.what;
        // A defender a metre toward the basket, in the lane the post-up looks along.
        COURT_ACTOR* d = h->team->opponent->onCourt;
        d->motion->current.position = Position(h);
        // The attack direction supplies the sign, so the defender ends up on the basket's side
        // whichever end is attacked.
        d->motion->current.position.z += 100.0f * static_cast<float>(Actor_GetAttackDirection(h));
        // The mask clears bits 4 to 6 and bit 18 (0x40000) before the row's flags go in, so
        // 0x40000 is set in its own row alone.
        h->moveState->moveFlags = (h->moveState->moveFlags & ~0x40070ull) | c.flags;
        h->control->stateBits |= 0x8u;
        PlayerMotion_SetState(h, DRIBBLE_MODE_HOLD, 1);
        // Well past the 0.05 s the mode needs to settle, so time in the mode can't be what refuses
        // the move here.
        PlayerMotion_GetSlot(h)->stateTime = 0.1f;
        EXPECT_EQ(PlayerMotion_BallHandlerStep(h), c.started) << c.what;
        EXPECT_EQ(h->moveState->current == &MOVE_POST_UP, c.started != 0) << c.what;
    }
}

// The set-up of the passing row above, at 400 cm and so well inside the 548.64 limit; only the
// 0.04 s in the mode is left to hold the move back. The step's return value is not checked, just
// that the post-up did not start.
TEST_F(BallHandlerStep, AContactMoveWaitsForTheModeToSettle)
{
    COURT_ACTOR* h = Ready();
    PlaceAt(h, 400.0f);
    COURT_ACTOR* d = h->team->opponent->onCourt;
    d->motion->current.position = Position(h);
    d->motion->current.position.z += 100.0f * static_cast<float>(Actor_GetAttackDirection(h));
    h->moveState->moveFlags &= ~0x40070ull;
    h->control->stateBits |= 0x8u;
    PlayerMotion_SetState(h, DRIBBLE_MODE_HOLD, 1);
    PlayerMotion_GetSlot(h)->stateTime = 0.04f;
    PlayerMotion_BallHandlerStep(h);
    EXPECT_NE(h->moveState->current, &MOVE_POST_UP) << "less than 0.05 s in the mode";
}

// Storage for a clip set of two: a count followed directly by its entries. Set() reinterprets the
// whole struct, so the order, offsets and alignment of the fields must match ANM_CLIP_SET; the
// cast checks none of that.
struct alignas(16) TWO_CLIP_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const ANM_CLIP_SET* Set() const { return reinterpret_cast<const ANM_CLIP_SET*>(this); }
};

TEST_F(BallHandlerStep, APairedStartWithoutAPartnerPlaysTheLeadOnly)
{
    COURT_ACTOR* lead = Ready();
    COURT_ACTOR* partner = lead->team->opponent->onCourt;
    const ANM_CLIP* clips[2] = {};
    for (int32_t i = 0; i < 2; ++i) {
        // Two real clips are borrowed by requesting dribble moves 3 and 4 and reading the clip out
        // of each request; the request is cleared afterwards so that it doesn't stay pending on
        // the lead.
        ASSERT_EQ(PlayerMotionDribble_ChooseDribbleMove(lead, 3 + i), 1);
        clips[i] = PlayerMotionDribble_GetRequest(lead)->clip;
        ASSERT_NE(clips[i], nullptr);
    }
    PlayerMotionDribble_ClearRequest(lead);
    TWO_CLIP_SET set{2,
                     {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0])), 0.0f, 0.0f, 0},
                      {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1])), 0.0f, 80.0f, 32768}}};
    const ANM_CLIP* partnerBefore = PlayingClip(partner);
    StandIn_ClearLog();
    // The return value tells whether the pair started, not whether anything played: with no
    // partner it is 0, yet the lead's clip runs from 0.25 s.
    EXPECT_EQ(PlayerMotion_StartPairedClips(set.Set(), lead, nullptr, 0, 0.25f, 1.0f, nullptr), 0);
    EXPECT_EQ(PlayingClip(lead), clips[0]);
    EXPECT_NEAR(lead->instance->slotA->time, 0.25f, 1e-5f);
    EXPECT_EQ(PlayingClip(partner), partnerBefore);

    CATCH_UP_OFFSET placement{};
    // A nonzero value put in beforehand, so that reading 0 after the call proves the placement was
    // refilled.
    placement.elapsed = 9.0f;
    lead->scale = 1.05f;
    EXPECT_EQ(PlayerMotion_StartPairedClips(set.Set(), lead, partner, 0, 0.25f, 1.0f, &placement), 1);
    EXPECT_EQ(PlayingClip(partner), clips[1]);
    EXPECT_EQ(partner->scale, 1.05f) << "the partner takes the lead's scale";
    EXPECT_EQ(placement.elapsed, 0.0f);
    // The partner's catch-up offset, refilled: a slide of 0.17 s and up to 0.23 s more for 6 ft.
    EXPECT_EQ(placement.blend, 0.0f);
    EXPECT_GE(placement.duration, 0.17f) << "the partner's catch-up offset";
    EXPECT_LE(placement.duration, 0.40001f);
    EXPECT_EQ(PlayerMotion_StartPairedClips(nullptr, lead, partner, 0, 0.0f, 1.0f, nullptr), 0) << "no chain, nothing";
}

}  // namespace
