// Pivot actions, the stand-dribble chooser with its transition clips, the holding keys of a
// player turned away from the basket and the face-up check's settling time, on the headless game.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/dribble_game_fixture.h"

namespace {

class DribblePivot : public DribbleGame {
protected:
    // Every opponent far down the court, but one when asked, a step in front of the holder.
    void Opponents(COURT_ACTOR* h, bool oneNear)
    {
        int32_t i = 0;
        for (COURT_ACTOR* o = h->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o), ++i)
            o->motion->current.position = VECTOR4{-600.0f + 100.0f * i, 0.0f, -1300.0f * static_cast<float>(Actor_GetAttackDirection(h)), 1.0f};
        if (oneNear) {
            COURT_ACTOR* o = h->team->opponent->onCourt;
            const VECTOR4 at = Position(h);
            o->motion->current.position = VECTOR4{at.x + 60.0f, 0.0f, at.z, 1.0f};
        }
    }
    // The near opponent 1.2 m to one side (+1 the side of positive angles) and 2 m behind, within
    // the stand search and 84 degrees off the basket line from the probe 7 ft behind.
    static void Beside(COURT_ACTOR* h, int32_t side)
    {
        const float b = static_cast<float>(Actor_GetAngleToTargetBasket(h)) * (6.28318530717958647692f / 65536.0f);
        const float s = static_cast<float>(side);
        const VECTOR4 at = Position(h);
        h->team->opponent->onCourt->motion->current.position =
            VECTOR4{at.x + 120.0f * s * std::cos(b) - 200.0f * std::sin(b), 0.0f, at.z - 120.0f * s * std::sin(b) - 200.0f * std::cos(b), 1.0f};
        ASSERT_EQ(PlayerMotion_GetOpponentOctant(h, h->team->opponent->onCourt, 0, 7.0f), side > 0 ? 2 : 6);
    }
};

TEST_F(DribblePivot, APivotCodeWithinFiveFeetOfTheBasketDoesNothing)
{
    COURT_ACTOR* h = Ready();
    h->moveState->moveFlags &= ~0x70ull;
    struct CASE {
        float distance;
        int32_t code;
        int32_t handled, mode, out;
    } cases[] = {
        {150.0f, 65, 0, DRIBBLE_MODE_HOLD, 0}, {152.0f, 68, 0, DRIBBLE_MODE_HOLD, 0},
        {200.0f, 65, 1, DRIBBLE_MODE_PIVOT_FAKE, 0}, {200.0f, 66, 1, DRIBBLE_MODE_PIVOT_JAB, 0},
        {200.0f, 69, 1, DRIBBLE_MODE_PIVOT_SWING, 1}, {200.0f, 67, 0, DRIBBLE_MODE_HOLD, 0},
    };
    // The holder's side records a VIP: a pivot the game events hear of is counted as his handling.
    auto vip = std::make_unique<VIP_BLOCK>();
    std::memset(vip.get(), 0, sizeof(VIP_BLOCK));
    vip->size = VIP_BLOCK_SIZE;
    vip->mode = VIP_MODE_RECORDING;
    TeamAI_SetVipRecord(h->team, vip.get());
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    for (const CASE& c : cases) {
        PlaceAt(h, c.distance);
        PlayerMotion_SetState(h, DRIBBLE_MODE_HOLD, 1);
        h->control->requestedMove = c.code;
        const VIP_BLOCK before = *vip;
        int32_t out = -1;
        EXPECT_EQ(Mvs_HandlePivotMode(h, &out), c.handled) << c.distance << " " << c.code;
        EXPECT_EQ(PlayerMotion_GetSlot(h)->state, c.mode) << c.distance << " " << c.code;
        EXPECT_EQ(out, c.out);
        const bool counted = std::memcmp(&before, vip.get(), sizeof(VIP_BLOCK)) != 0;
        EXPECT_EQ(counted, c.handled != 0) << c.distance << " " << c.code << ": the pivot's event reaches the VIP recorder";
    }
    TeamAI_SetVipRecord(h->team, nullptr);
    h->control->requestedMove = 0;
}

TEST_F(DribblePivot, TheTransitionTablePlaysAProtectiveKeysLeadIn)
{
    struct CASE {
        int32_t from, requested, played;
    } cases[] = {{1, 29, 25}, {1, 30, 33}, {2, 29, 34}, {2, 30, 26}, {25, 1, 27}, {25, 30, 33}, {26, 2, 28},
                 {26, 29, 34}, {29, 1, 27}, {29, 30, 31}, {30, 2, 28}, {30, 29, 32}, {0, 29, 29}, {29, 29, 29},
                 {14, 18, 18}, {-1, 29, 29}, {35, 1, 1}, {1, 35, 35}};
    for (const CASE& c : cases)
        EXPECT_EQ(PlayerMotionDribble_StandTransition(c.from, c.requested), c.played) << c.from << " " << c.requested;

    // Through the chooser: key 1 alone; a defender close on the ball side asks for 29 and 25 plays,
    // then from his other side 30 after it, and 31 plays.
    COURT_ACTOR* h = Ready();
    h->moveState->moveFlags = (h->moveState->moveFlags & ~0x33ull) | 0x12u;  // dribbling, hand B
    PlaceAt(h, 800.0f);
    Opponents(h, false);
    PlayerMotion_SetState(h, DRIBBLE_MODE_RELEASED, 1);
    Stick(h, 0.0f, 0);
    Dribble_FillContext(h, PlayerMotionDribble_GetContext(h), true);
    PlayerMotionDribble_ChooseStandDribble(h, 1);
    EXPECT_EQ(PlayerMotionDribble_GetLastStandKey(h), 1);
    Opponents(h, true);
    Beside(h, 1);  // octant 2 from the probe behind him
    PlayerMotionDribble_ChooseStandDribble(h, 1);
    EXPECT_EQ(PlayerMotionDribble_GetLastStandKey(h), 25) << "29 right after 1";
    PlayerMotionDribble_ResetStandKeys();
    PlayerMotionDribble_ChooseStandDribble(h, 1);
    EXPECT_EQ(PlayerMotionDribble_GetLastStandKey(h), 29) << "from no key the protective key itself";
    Beside(h, -1);  // octant 6
    PlayerMotionDribble_ChooseStandDribble(h, 1);
    EXPECT_EQ(PlayerMotionDribble_GetLastStandKey(h), 31) << "30 after 29";
}

TEST_F(DribblePivot, HoldingTurnedAwayFromTheBasketTakesTheKeyOfHisSide)
{
    COURT_ACTOR* h = Ready();
    PlaceAt(h, 700.0f);
    Opponents(h, false);
    struct CASE {
        float degrees;  // facing off the basket direction
        uint64_t hand1;
        int32_t key;
    } cases[] = {{150.0f, 0, 16}, {150.0f, 0x100000u, 15}, {-150.0f, 0, 14}, {-150.0f, 0x100000u, 17}, {60.0f, 0, 19}};
    for (const CASE& c : cases) {
        PlayerMotionDribble_ResetStandKeys();
        h->moveState->moveFlags = (h->moveState->moveFlags & ~0x100030ull) | c.hand1;  // holding, no dribble
        Anm_SetActorFacing(h, Actor_GetAngleToTargetBasket(h) + Math_DegreesToAngle(c.degrees));
        PlayerMotion_SetState(h, DRIBBLE_MODE_HOLD, 1);
        Stick(h, 0.0f, 0);
        Dribble_FillContext(h, PlayerMotionDribble_GetContext(h), true);
        PlayerMotionDribble_ChooseStandDribble(h, 1);
        EXPECT_EQ(PlayerMotionDribble_GetLastStandKey(h), c.key) << c.degrees << " " << c.hand1;
    }
}

TEST_F(DribblePivot, TheFaceUpNeverFiresInTheFirstFifteenthOfASecond)
{
    COURT_ACTOR* h = Ready();
    PlaceAt(h, 700.0f);
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    h->moveState->moveFlags = (h->moveState->moveFlags & ~0x3ull) | 0x2u;  // the ball in hand B only
    Anm_SetActorFacing(h, Actor_GetAngleToTargetBasket(h) + Math_DegreesToAngle(40.0f));
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) + Math_DegreesToAngle(40.0f));
    for (float age : {0.0f, 0.05f, 0.066f, 0.067f}) {
        PlayerMotion_SetState(h, DRIBBLE_MODE_SPRINT, 1);
        r->stateTime = age;
        Dribble_FillContext(h, PlayerMotionDribble_GetContext(h), true);
        const int32_t result = PlayerMotionDribble_CheckFaceUp(h, r);
        if (age < 1.0f / 15.0f) {
            EXPECT_EQ(result, 0) << age;
            EXPECT_EQ(r->state, DRIBBLE_MODE_SPRINT);
        } else {
            EXPECT_EQ(result, (DRIBBLE_MODE_FLICK << 16) | 1) << "turned 40 degrees from the basket with the ball in hand B";
            EXPECT_EQ(r->state, DRIBBLE_MODE_FLICK);
        }
    }
}

}  // namespace
