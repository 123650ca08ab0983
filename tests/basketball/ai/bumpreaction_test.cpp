/*
 * Tests the paired bump in which a moving runner meets an opponent who braces in front of him.
 * SetUp gives every row of both tables the same clip set and places the actors where a bump
 * starts, so a test can spoil one value at a time. A start is read from the moves, locks, contact
 * anchor and faces, while a refusal must leave both actors standing. The tables are shared, so
 * TearDown unbinds them before the base fixture goes.
 */
#include "basketball/code/ai/bumpreaction.h"

#include <gtest/gtest.h>

#include "tests/support/defence_setup.h"
#include "tests/basketball/ai/contact_fixture.h"
#include "tests/basketball/ai/face_fixture.h"

namespace {

// The runner at the origin heading up the court at 300 cm/s; the bumper 60 cm ahead facing him.
class BumpReaction : public CONTACT_PAIR_FIXTURE {
protected:
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        BindRows(pair.Set());
        Place(offence, 0.0f, 0.0f, 0.0f);
        Place(defence, 0.0f, 60.0f, 180.0f);
        Run(offence, 300.0f, 0.0f);
    }
    void TearDown() override
    {
        BindRows(nullptr);
        CONTACT_PAIR_FIXTURE::TearDown();
    }
    static void BindRows(const SYNC_ANIM_SET* set)
    {
        for (int32_t t = 0; t < 2; ++t) {
            int32_t n = 0;
            BUMP_ROW* rows = Bump_GetTable(t, &n);
            for (int32_t r = 0; r < n; ++r) rows[r].sets[0] = rows[r].sets[1] = set;
        }
        // Derives the row offsets from the sets just bound, so it has to come after the loop.
        // TearDown passes null through here too, so preparing must accept rows without a set.
        Bump_PrepareTables();
    }
    static void Run(TEST_ACTOR& t, float speed, float degrees)
    {
        const float r = Rad(degrees);
        auto& ring = t.motion.velocityRing;
        ring.averageX = speed * std::sin(r);
        ring.averageZ = speed * std::cos(r);
        ring.magnitude = speed;
        // Each ring entry gets the same velocity as the average, so averaging the ring again would
        // give the same result. At 300 cm/s and 80 degrees that is about x 295, z 52.
        for (auto& e : ring.entries) {
            e[0] = ring.averageX;
            e[1] = ring.averageZ;
        }
    }
};

TEST_F(BumpReaction, ARunnerHeadedAtAnOpponentCloseByStartsThePairedBump)
{
    ACTOR_FACES faces({&offence.actor, &defence.actor});
    ASSERT_EQ(Bump_TryStart(&defence.actor, &offence.actor), 1);
    EXPECT_EQ(offence.moveState.current, &MoveDesc_BumpRunner);
    const MOVE_DESCRIPTOR* brace = defence.moveState.current;
    EXPECT_TRUE(brace == &MoveDesc_BumpBrace || brace == &MoveDesc_BumpBraceLong);
    EXPECT_TRUE(Locked(offence) && Locked(defence));
    EXPECT_NE(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
    // The bump is a contact of the two: both faces show it.
    EXPECT_EQ(Expr_GetStateNumber(&offence.actor), EXPR_BODY_CONTACT);
    EXPECT_EQ(Expr_GetStateNumber(&defence.actor), EXPR_BODY_CONTACT);
    Bump_End(&offence.actor, 0);
    EXPECT_EQ(contacts[0].flags & CONTACT_FLAG_ANCHORED, 0u);
}

TEST_F(BumpReaction, SlowWideFarOrUnfacedPairsNeverBump)
{
    struct CASE {
        const char* what;
        float speed, heading, distance, bumperFacing;
    };
    // Each case differs in one value from the pair that does bump: 300 cm/s, heading 0, 60 cm
    // apart, bumper facing 180.
    const CASE cases[] = {
        {"slower than 100 cm/s", 99.0f, 0.0f, 60.0f, 180.0f},
        {"moving 80 degrees off him", 300.0f, 80.0f, 60.0f, 180.0f},
        {"130 cm apart", 300.0f, 0.0f, 130.0f, 180.0f},
        {"the bumper looking away", 300.0f, 0.0f, 60.0f, 90.0f},
    };
    for (const CASE& k : cases) {
        Run(offence, k.speed, k.heading);
        Place(defence, 0.0f, k.distance, k.bumperFacing);
        EXPECT_EQ(Bump_TryStart(&defence.actor, &offence.actor), 0) << k.what;
        EXPECT_EQ(offence.moveState.current, &MoveDesc_Stand) << k.what;
        EXPECT_FALSE(Locked(offence) || Locked(defence)) << k.what;
    }
}

TEST_F(BumpReaction, WithoutARowUnderTheErrorLimitBothKeepTheirMoves)
{
    ACTOR_FACES faces({&offence.actor, &defence.actor});
    // The set wants the runner 3 m from the bumper: (3 m in feet)^2 is far above 8.
    TEST_SET wide = pair;
    wide.entries[1].offsetZ = 300.0f;
    // The actors stand 60 cm apart, so they miss the wanted 300 by at least 240 cm. That is 7.87
    // ft, about 62 when squared, against the limit of 8.
    BindRows(wide.Set());
    int32_t side = -1;
    EXPECT_EQ(Bump_ChooseRow(&offence.actor, &defence.actor, &side), nullptr);
    EXPECT_EQ(Bump_TryStart(&defence.actor, &offence.actor), 0);
    EXPECT_EQ(defence.moveState.current, &MoveDesc_Stand);
    EXPECT_EQ(Expr_GetStateNumber(&defence.actor), EXPR_IDLE) << "no bump, no contact";
    // The prepared offsets come from the set's second participant.
    EXPECT_EQ(Bump_GetTable(0, nullptr)[0].z, 300.0f);
    EXPECT_EQ(Bump_GetTable(1, nullptr)[0].heading, 0x8000);
}

TEST_F(BumpReaction, ARunnerDrivingAtTheBasketTakesTheDriveTable)
{
    TEST_ACTOR holder;
    BALL_RECORD held{};
    holder.actor.heldProps = &held;
    held.holder = &holder.actor;
    // The defender is matched with a third actor who holds the ball, not with the runner. The
    // checks below then spoil the stick's speed, its heading and this matchup in turn.
    DefenceSetup_Matchup(&defence.actor, &holder.actor);
    offence.control.desiredSpeed = 1.0f;
    offence.control.desiredHeading = 0;  // the +z basket
    EXPECT_EQ(Bump_IsDrivingAtBasket(&offence.actor, &defence.actor), 1);
    offence.control.desiredSpeed = 0.9f;
    EXPECT_EQ(Bump_IsDrivingAtBasket(&offence.actor, &defence.actor), 0);
    offence.control.desiredSpeed = 1.0f;
    offence.control.desiredHeading = Degrees(50.0f);
    EXPECT_EQ(Bump_IsDrivingAtBasket(&offence.actor, &defence.actor), 0);
    offence.control.desiredHeading = 0;
    DefenceSetup_Matchup(&defence.actor, nullptr);
    DefenceSetup_Clear();
    EXPECT_EQ(Bump_IsDrivingAtBasket(&offence.actor, &defence.actor), 0);
}

}  // namespace
