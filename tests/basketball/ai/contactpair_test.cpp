// The paired contact move on the headless game with the moves clip package: a standing defender
// and the attacker he faces away from the ball start a pair, blend to the row's spacing and end
// it together.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/loco_game_fixture.h"
#include "basketball/code/ai/teamplay.h"

namespace {

// Places a holder, an attacker and a defender in a full game and lets them come to rest, which a
// test needs before it offers the pair. The order is Place, then Settle, then the start: Settle
// reads the actors and the direction that Place has stored.
class PairedContact : public LocomotionGame {
protected:
    // The set offence it holds every side to is this fixture's alone.
    void TearDown() override
    {
        // The choice is put back before the game is taken down; left at 1 it would go on into
        // tests that use other fixtures.
        TeamPlay_SetOffenceChoice(-1);
        LocomotionGame::TearDown();
    }
    // The holder at centre court; the attacker between him and the defender, who stands `depth`
    // cm toward the offence basket, `apart` cm from the attacker; the two face each other.
    void Place(float depth, float apart)
    {
        holder = TeamAI_GetHomeRecord()->onCourt;
        attacker = Actor_NextSameSide(holder);
        defender = TeamAI_GetAwayRecord()->onCourt;
        // The sign turns every distance toward the basket under attack, so the same layout works
        // for either direction of play.
        dir = static_cast<float>(Game_GetOffenseDirection());
        Motion_PlaceActor(holder, 0, 0.0f, 0.0f);
        Motion_PlaceActor(defender, 0, 0.0f, dir * depth);
        Motion_PlaceActor(attacker, 0, 0.0f, dir * (depth - apart));
        // A set offence: the spacing leaves the attackers where they stand.
        TeamPlay_SetOffenceChoice(1);
        // The others out of the way.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (a != holder && a != attacker && a != defender) Motion_PlaceActor(a, 0, 600.0f, -dir * 900.0f);
    }
    void FaceEachOther()
    {
        // Facing 0 looks along +z. With the attack toward +z the defender stands farther out than
        // the holder and has to look back, which is 32768, half a turn.
        const ANGLE16 towardHolder = dir > 0.0f ? 32768 : 0;
        Anm_SetActorFacing(defender, towardHolder);
        Anm_SetActorFacing(attacker, static_cast<ANGLE16>(towardHolder + 32768));
    }
    // Frames until both show a still stance clip and no cross-fade; then the pair is offered.
    bool Settle()
    {
        // Facing is written again after every step, because the running game may turn the players.
        // A scene that does not come to rest within 240 frames returns false, and the caller's
        // assertion stops the test there.
        for (int32_t i = 0; i < 240; ++i) {
            game.Step();
            FaceEachOther();
            if (Still(defender) && Still(attacker)) return true;
        }
        return false;
    }
    static bool Still(const COURT_ACTOR* a)
    {
        // A still player has an animation instance, no cross-fade in progress and a clip with
        // attribute bit 0x10. An actor without an instance counts as not still.
        return a->instance != nullptr && (a->instance->flags & ANM_INSTANCE_BLENDING) == 0 &&
               (a->instance->clipAttribute & 0x10u) != 0;
    }
    float Apart() const
    {
        VECTOR4 a{}, b{};
        Actor_GetPosition(defender, &a);
        Actor_GetPosition(attacker, &b);
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* attacker = nullptr;
    COURT_ACTOR* defender = nullptr;
    float dir = 1.0f;
};

TEST_F(PairedContact, TheTwoEndTheRowsDistanceApartEachMovingHalfTheErrorOverThreeQuartersOfASecond)
{
    Place(300.0f, 100.0f);
    ASSERT_TRUE(Settle());
    // Both positions are taken after settling and just before the start, so that the distances
    // measured at the end contain only the pair's own movement.
    VECTOR4 a0{}, b0{};
    Actor_GetPosition(defender, &a0);
    Actor_GetPosition(attacker, &b0);
    PlayerMotion_StartPairedContact(defender, attacker);
    ASSERT_TRUE(PlayerMotion_IsInPairMove(defender));
    ASSERT_TRUE(PlayerMotion_IsInPairMove(attacker)) << "the pair starts on both";
    const CONTACT_PAIR_MEMBER* m = PlayerMotion_GetPairMember(defender);
    ASSERT_NE(m->row, nullptr);
    EXPECT_EQ(m->row->uses, 1);
    // The row's distance is scaled by the mean of the two players' scales, so a tall and a short
    // player meet at a spacing between their own.
    const float s = 0.5f * (defender->scale + attacker->scale);
    const float wanted = m->row->distance * s;
    float elapsed = 0.0f;
    // Time is added up from the real frame times, and the loop leaves on the first frame at or
    // past 0.75 seconds. It also leaves if the pair ends early, which the assertion after it
    // reports.
    while (elapsed < 0.75f && PlayerMotion_IsInPairMove(defender)) {
        game.Step();
        elapsed += TimerRoot_LastFrameTime();
    }
    ASSERT_TRUE(PlayerMotion_IsInPairMove(defender)) << "nothing ended it";
    EXPECT_NEAR(Apart(), wanted, 0.5f) << "the row's distance apart";
    VECTOR4 a1{}, b1{};
    Actor_GetPosition(defender, &a1);
    Actor_GetPosition(attacker, &b1);
    // They start 100 apart. If 76.2 were wanted the error would be 23.8, and each player would
    // move 11.9.
    const float half = 0.5f * std::fabs(wanted - 100.0f);
    EXPECT_NEAR(std::hypot(a1.x - a0.x, a1.z - a0.z), half, 0.5f) << "the defender moved half the error";
    EXPECT_NEAR(std::hypot(b1.x - b0.x, b1.z - b0.z), half, 0.5f) << "and the attacker the other half";
}

TEST_F(PairedContact, ADefenderPushingHisStickEndsThePairOnBoth)
{
    Place(300.0f, 80.0f);
    ASSERT_TRUE(Settle());
    PlayerMotion_StartPairedContact(defender, attacker);
    ASSERT_TRUE(PlayerMotion_IsInPairMove(defender) && PlayerMotion_IsInPairMove(attacker));
    game.Run(5);
    ASSERT_TRUE(PlayerMotion_IsInPairMove(attacker));
    // The behaviours write the stick each frame: it is set right before the pair's own update.
    defender->control->desiredHeading = 16384;
    defender->control->desiredSpeed = 0.6f;
    // The pair's update is called directly, without a game step, so that no behaviour can
    // overwrite the stick in between.
    PlayerMotion_PairUpdate(defender);
    EXPECT_NE(defender->moveState->actionCode, MOVE_ACTION_DIRECT) << "0.6 is not enough";
    defender->control->desiredSpeed = 0.7f;
    PlayerMotion_PairUpdate(defender);
    EXPECT_EQ(defender->moveState->actionCode, MOVE_ACTION_DIRECT) << "above 0.625 the move is marked to end";
    // The update only marks the move and drops the defender's lock. The pair itself is gone after
    // the next game steps, which is why two frames are run before the final checks.
    EXPECT_EQ(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    game.Run(2);
    EXPECT_FALSE(PlayerMotion_IsInPairMove(defender));
    EXPECT_FALSE(PlayerMotion_IsInPairMove(attacker)) << "through the end function, on both";
    // The contact record may be absent, which counts as having no partner.
    EXPECT_EQ(defender->contact != nullptr ? defender->contact->partner : nullptr, nullptr);
    EXPECT_FLOAT_EQ(defender->motion->stretchScale, 1.0f);
}

TEST_F(PairedContact, NoPairStartsNearTheOffenceBasket)
{
    // The basket lies 1272.54 from the centre, so this depth is 972.54.
    const float depth = 1272.54f - 300.0f;  // 300 cm out: inside 396.24 cm
    Place(depth, 76.2f);
    // The count starts at -1, so the 0 expected below has to be written by the call and is not
    // just left over.
    int32_t count = -1;
    const CONTACT_PAIR_ROW* rows = nullptr;
    PlayerMotion_GetPairTable(defender, &count, &rows);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rows, nullptr);
    ASSERT_TRUE(Settle());
    PlayerMotion_StartPairedContact(defender, attacker);
    EXPECT_FALSE(PlayerMotion_IsInPairMove(defender));
    EXPECT_FALSE(PlayerMotion_IsInPairMove(attacker));
    // Moving the defender alone to 400 from the basket is enough to open the table, so the
    // distance that counts is his.
    Motion_PlaceActor(defender, 0, 0.0f, dir * (1272.54f - 400.0f));
    PlayerMotion_GetPairTable(defender, &count, &rows);
    EXPECT_EQ(count, CONTACT_PAIR_ROWS) << "just beyond it the whole table";
}

TEST(PairRows, TheChoiceTakesTheLowestScoreAmongQualifyingRowsAndANarrowWindowDividesByNothing)
{
    CONTACT_PAIR pair{0, {nullptr, nullptr}, 0.0f, 0.0f, 0, {nullptr, nullptr}, 0.0f, 76.2f, 32768};
    // The rows differ only in their angle windows: one centred on 0, one centred on 4096 and one
    // holding the single value 1000.
    CONTACT_PAIR_ROW rows[3] = {
        {&pair, 0.0f, 1000.0f, -8192, 8192, 98304, 0.0f, 0, 0, 0},
        {&pair, 0.0f, 1000.0f, 0, 8192, 98304, 0.0f, 0, 0, 0},
        {&pair, 0.0f, 1000.0f, 1000, 1000, 98304, 0.0f, 0, 0, 0},  // a window of no width
    };
    // Preparing has to come before any choice: it copies the spacing from the pair into the row
    // and brings the angles into range, as in 98304 - 65536 = 32768.
    PlayerMotion_PreparePairRows(3, rows);
    EXPECT_FLOAT_EQ(rows[0].distance, 76.2f);
    EXPECT_EQ(rows[0].basketAngle, 32768) << "98304 reads as half a turn";
    EXPECT_EQ(rows[0].facingB, -32768);
    EXPECT_EQ(PlayerMotion_ChoosePairRow(2, rows, 76.2f, 0, 300.0f, 32768, 0, 32768), &rows[0])
        << "the first window's centre";
    // An angle of 3000 lies in both wide windows. It is 3000 from the first centre, with a half
    // width of 8192, and 1096 from the second, with a half width of 4096; relative to the width
    // that is about 0.37 against 0.27.
    EXPECT_EQ(PlayerMotion_ChoosePairRow(3, rows, 76.2f, 3000, 300.0f, 32768, 0, 32768), &rows[1])
        << "nearer the second window's centre";
    EXPECT_EQ(PlayerMotion_ChoosePairRow(3, rows, 76.2f, -3000, 300.0f, 32768, 0, 32768), &rows[0])
        << "outside the second window";
    EXPECT_EQ(PlayerMotion_ChoosePairRow(3, rows, 76.2f + 50.0f, 0, 300.0f, 32768, 0, 32768), nullptr) << "too far apart";
    EXPECT_EQ(PlayerMotion_ChoosePairRow(3, rows, 76.2f, 0, 300.0f, 0, 0, 32768), nullptr) << "the basket ahead";
    // The row is offered alone, with the one angle its window admits. A score divided by the
    // window's width would divide by zero here, yet the row still has to be chosen.
    EXPECT_EQ(PlayerMotion_ChoosePairRow(1, &rows[2], 76.2f, 1000, 300.0f, 32768, 0, 32768), &rows[2]);
}

}  // namespace
