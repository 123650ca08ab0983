/*
 * Checks off-ball contact between one offensive player and one defender: when a bump may start,
 * how strong the contact is, how a hold passes into a cut contact, and when the follow-up brings a
 * charge. The fixture wires both actors to their records, a live phase and a held ball, so a test
 * changes just the conditions it is about. Most tests walk a table of rows on either side of a
 * limit. Phase, ball owner and inbound state live in the shared game state, so whatever a test
 * sets there has to be put back. The rank test at the end fixes the zone order that the automatic
 * bump rows depend on.
 */
#include "basketball/code/ai/offballcontact.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/pad.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/zones.h"
#include "basketball/code/floorspot.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "tests/support/defence_setup.h"
#include "tests/basketball/ai/contact_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"

namespace {

class OffBallContact : public CONTACT_PAIR_FIXTURE {
protected:
    void SetUp() override
    {
        CONTACT_PAIR_FIXTURE::SetUp();
        // Each team's on-court list starts at its one test actor, so a walk over a side begins
        // with the player under test.
        offenceTeam.onCourt = &offence.actor;
        defenceTeam.onCourt = &defence.actor;
        Game_GetState()->phase = PHASE_LIVE;
        ball.state = BALL_STATE_HELD;
        PutBall(300.0f, 0.0f);
        offence.instance.flags |= 0x10u;  // moving
        DefenceSetup_Matchup(&defence.actor, &offence.actor);
        // Index 0 belongs to the offensive player and index 1 to the defender. The records point
        // at each other, and the actor's owner field carries the roster record's address as an
        // integer, so ratings and weights written to these arrays belong to the matching actor.
        for (int32_t i = 0; i < 2; ++i) {
            roster[i].gameRecord = &game[i];
            game[i].rosterPlayer = &roster[i];
        }
        offence.actor.owner = reinterpret_cast<intptr_t>(&roster[0]);
        defence.actor.owner = reinterpret_cast<intptr_t>(&roster[1]);
    }
    // The owner is cleared here as well as in the zone test, because a failed ASSERT there returns
    // early and would leave the shared state pointing at a holder that no longer exists.
    void TearDown() override
    {
        Game_GetState()->phase = PHASE_NONE;
        Game_GetState()->gameBallOwner = nullptr;
        CONTACT_PAIR_FIXTURE::TearDown();
    }
    // The defender 80 cm behind the offensive player's line, his pad stick aimed `off` degrees away
    // from the offensive player.
    void AimPad(float magnitude, float off, float distance = 80.0f)
    {
        defence.control.controllerIndex = 0;
        const VECTOR4 o = offence.motion.current.position;
        // Same x and a smaller z, so the offensive player lies along +z and a stick angle of 0
        // points straight at him.
        Place(defence, o.x, o.z - distance, 0.0f);
        PadScript_SetStickEverywhere(1, magnitude, Degrees(off));
    }
    PLAYER_RECORD roster[2]{};
    PLAYER_GAME_RECORD game[2]{};
};

TEST_F(OffBallContact, ABumpNeedsTheDefendersStickAtPointNineAndTheTargetWithinThirtyDegrees)
{
    struct CASE {
        const char* what;
        float magnitude, off, distance;
        bool found;
    };
    // The rows bracket the limits: 0.9 passes and 0.89 fails, 25 degrees passes and 35 fails, 100
    // cm is within the probe and 200 cm is not.
    const CASE cases[] = {
        {"aimed", 0.9f, 25.0f, 80.0f, true},       {"too soft", 0.89f, 0.0f, 80.0f, false},
        {"too wide", 1.0f, 35.0f, 80.0f, false},    {"beyond the probe", 1.0f, 0.0f, 200.0f, false},
        {"straight at him", 1.0f, 0.0f, 100.0f, true},
    };
    for (const CASE& k : cases) {
        AimPad(k.magnitude, k.off, k.distance);
        EXPECT_EQ(Mvs_BumpFindTarget(&defence.actor) == &offence.actor, k.found) << k.what;
    }
    // A still offensive player, a locked defender, one holding action bit 0: none.
    AimPad(1.0f, 0.0f);
    // Each refusal is undone before the next one is tried, so just one condition blocks the bump
    // at a time.
    offence.instance.flags &= ~0x10u;
    EXPECT_EQ(Mvs_BumpFindTarget(&defence.actor), nullptr);
    offence.instance.flags |= 0x10u;
    defence.control.stateBits = OFFBALL_ACTION_0;
    EXPECT_EQ(Mvs_BumpFindTarget(&defence.actor), nullptr);
    defence.control.stateBits = 0;
    // His own stick full and pointing away from the defender keeps him out of it.
    offence.control.desiredSpeed = 1.0f;
    // Heading 0 is +z and the defender stands at the smaller z, so this points away from him.
    // 0x8000 is half of the 16-bit circle, 180 degrees, which turns the stick toward the defender
    // and makes the player a target again.
    offence.control.desiredHeading = 0;
    EXPECT_EQ(Mvs_BumpFindTarget(&defence.actor), nullptr);
    offence.control.desiredHeading = 0x8000;
    EXPECT_EQ(Mvs_BumpFindTarget(&defence.actor), &offence.actor);
}

// Nearness is measured in zone ranks, not zone numbers. Zones 3 and 10 have ranks 5 and 7, two
// apart, and pass; zones 5 and 12 have ranks 1 and 6, five apart, and fail. Zones 4 and 13 have
// rank 0 and fail whatever the other zone is. A rating of 86 in either slot is already too low.
TEST_F(OffBallContact, AComputerDefenderBumpsOnlyWithBothRatingsAbove86AndNearbyZones)
{
    TEST_ACTOR holder;
    holder.actor.index = 1;
    Game_GetState()->gameBallOwner = &holder.actor;
    struct CASE {
        int32_t r10, r37, holderZone, opponentZone;
        int32_t can;
    };
    // Ranks: 5 -> 1, 7 -> 2, 3 -> 5, 12 -> 6, 10 -> 7.
    const CASE cases[] = {
        {87, 87, 5, 7, 1}, {86, 99, 5, 7, 0}, {99, 86, 5, 7, 0}, {90, 90, 5, 12, 0},
        {90, 90, 3, 10, 1}, {90, 90, 4, 5, 0},  {90, 90, 5, 13, 0},
    };
    for (const CASE& k : cases) {
        game[1].ratingCache[10] = k.r10;
        game[1].ratingCache[37] = k.r37;
        VECTOR4 p{};
        Court_GetSpot(&p, k.holderZone);
        Place(holder, p.x, p.z, 0.0f);
        Court_GetSpot(&p, k.opponentZone);
        Place(offence, p.x, p.z, 0.0f);
        // Guards the row itself: if the spot did not read back as the intended zone, the
        // expectation below would be about another pair of zones.
        ASSERT_EQ(FloorSpot_FindNearest(&holder.actor, 0xFFFFFFF8u), k.holderZone);
        EXPECT_EQ(Mvs_CanAutoBump(&defence.actor, &offence.actor), k.can)
            << k.r10 << "/" << k.r37 << " zones " << k.holderZone << ", " << k.opponentZone;
    }
    Game_GetState()->gameBallOwner = nullptr;
    EXPECT_EQ(Mvs_CanAutoBump(&defence.actor, &offence.actor), 0) << "nobody holds the ball";
}

// The result is signed: positive when the second player is the stronger, negative when the first
// is, and held within -1 to 1. With equal ratings, 185 against 220 gives 0.56 - 0.42 = 0.14, and
// equal weights give 0.
TEST_F(OffBallContact, ContactStrengthWeighsWeightAndRatings)
{
    struct CASE {
        float weightA, weightB;
        int32_t rating14A, rating13B;
        float strength;
    };
    const CASE cases[] = {
        {220.0f, 220.0f, 75, 75, 0.0f},
        {150.0f, 320.0f, 60, 100, 1.0f},      // 1.32 - 0.2, held at 1
        {320.0f, 150.0f, 100, 60, -1.0f},
        {185.0f, 220.0f, 75, 75, 0.56f - 0.42f},
    };
    for (const CASE& k : cases) {
        roster[0].weight = k.weightA;
        roster[1].weight = k.weightB;
        game[0].ratingCache[14] = k.rating14A;
        game[1].ratingCache[13] = k.rating13B;
        EXPECT_NEAR(Mvs_GetContactStrength(&offence.actor, &defence.actor), k.strength, 1e-4f) << k.weightA << "/" << k.weightB;
    }
}

TEST_F(OffBallContact, AHoldTurnsIntoACutContactOnEventTwoWithoutRestartingItsClips)
{
    // The ball near the basket: the hold's middle node and the cut set's middle node both fit.
    PutBall(100.0f, BASKET_Z - 300.0f);
    Place(offence, 0.0f, BASKET_Z - 600.0f, 0.0f);
    // The defender stands 60 cm away at 40 degrees from +z, about 38.6 cm across and 46 cm along.
    // His facing of 220 is 40 + 180, so he looks back at the offensive player.
    Place(defence, 60.0f * std::sin(Rad(40.0f)), BASKET_Z - 600.0f + 60.0f * std::cos(Rad(40.0f)), 220.0f);
    ASSERT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, ContactGraph_GetSet(CONTACT_SET_HOLD), &MoveDesc_Hold), 1);
    ASSERT_EQ(ContactGraph_TryEvent(2, &offence.actor, &defence.actor), 1);
    CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
    CONTACT_SLOT* d = ContactGraph_GetSlot(&defence.actor);
    // A non-zero meter makes the later check for 0 meaningful: the change of set has to reset it.
    d->meter = 30.0f;
    StandIn_ClearLog();
    // Called for the offensive player alone, yet the loop below expects both actors to have
    // changed move, since the pair goes over together.
    Mvs_HoldAnimOver(&offence.actor);
    for (TEST_ACTOR* t : {&offence, &defence}) {
        EXPECT_EQ(t->moveState.current, &MoveDesc_CutContact);
        EXPECT_EQ(t->moveState.previous, &MoveDesc_Hold);
        EXPECT_EQ(t->moveState.actionCode, MOVE_ACTION_DIRECT);
        EXPECT_TRUE(Locked(*t));
    }
    EXPECT_EQ(f->set, ContactGraph_GetSet(CONTACT_SET_CUT_OFFENCE_FIRST));
    EXPECT_EQ(d->set, f->set);
    EXPECT_EQ(d->meter, 0.0f);
    EXPECT_EQ(f->node, &f->set->nodes[2]) << "the event's node of the cut set";
    EXPECT_EQ(Contact_IsChained(&offence.actor, &defence.actor), 1) << "the next clip set chains the pair again";
    EXPECT_EQ(Contact_IsChained(&defence.actor, &offence.actor), 1);
    int32_t node = -1;
    EXPECT_EQ(ContactGraph_GetCutState(&defence.actor, &node, nullptr), 1);
    EXPECT_EQ(node, 2);
}

// Forty tries tell certainty from chance: a mere probability would very likely land between 0 and
// 40, while the test accepts exactly 40 or exactly 0.
TEST_F(OffBallContact, TheCutFoulFollowUpAsksTheRefereesWithCertaintyFromSettingPointFour)
{
    // However the sides are controlled, 0.45 is adjusted to 0.4 or more and gives certainty; 0 stays
    // 0 and calls nothing.
    for (const float setting : {0.45f, 0.0f}) {
        Place(offence, 0.0f, BASKET_Z - 400.0f, 0.0f);
        Place(defence, 60.0f * std::sin(Rad(30.0f)), BASKET_Z - 400.0f + 60.0f * std::cos(Rad(30.0f)), 210.0f);
        ASSERT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, ContactGraph_GetSet(CONTACT_SET_CUT_OFFENCE_FIRST),
                                        &MoveDesc_CutContact),
                  1);
        ASSERT_EQ(ContactGraph_TryEvent(2, &offence.actor, &defence.actor), 1);
        GameSettings_GetRecord()->shootingFoul = setting;
        defence.control.requestedMove = OFFBALL_MODE_CUT_FOLLOW;
        int32_t calls = 0;
        WHISTLE_TRIAL whistle;
        for (int32_t i = 0; i < 40; ++i) {
            // Re-arms the follow-up, so that each pass asks for the call anew instead of finding
            // it already requested.
            ContactGraph_GetSlot(&offence.actor)->followUpRequested = 0;
            ContactGraph_GetSlot(&offence.actor)->done = 0;
            WHISTLE_TRIAL::Begin();
            Mvs_CutContactUpdate(&offence.actor);
            // A charge on the cutter, the defender to restart.
            if (WHISTLE_TRIAL::Called() != -1) {
                EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_CHARGING, &defence.actor));
                EXPECT_EQ(EVT_GetResponsiblePlayer(), &offence.actor);
                ++calls;
            }
            EXPECT_EQ(ContactGraph_GetSlot(&defence.actor)->done, 1);
        }
        EXPECT_EQ(calls, setting > 0.0f ? 40 : 0);
        // The pair must be out of its contact before the next setting starts it again with
        // ContactGraph_TryStart.
        EndBoth();
        defence.control.requestedMove = 0;
    }
}

// A bump needs live play with the ball held or passed. A cut contact is wider: it also goes on
// with a knocked ball, and in a dead ball when the inbound state is 3, but not when it is 2.
TEST_F(OffBallContact, PlayConditionsFollowThePhaseAndTheBall)
{
    struct CASE {
        int32_t phase, inbound, ballState;
        int32_t bump, cut;
    };
    const CASE cases[] = {
        {PHASE_LIVE, 0, BALL_STATE_HELD, 1, 1},       {PHASE_LIVE, 0, BALL_STATE_PASSED, 1, 1},
        {PHASE_LIVE, 0, BALL_STATE_SHOT, 0, 0},       {PHASE_LIVE, 0, BALL_STATE_KNOCKED, 0, 1},
        {PHASE_DEAD_BALL, 3, BALL_STATE_HELD, 0, 1},  {PHASE_DEAD_BALL, 2, BALL_STATE_HELD, 0, 0},
        {PHASE_FREE_THROWS, 0, BALL_STATE_HELD, 0, 0},
    };
    for (const CASE& k : cases) {
        Game_GetState()->phase = k.phase;
        Game_GetState()->inboundState = k.inbound;
        ball.state = k.ballState;
        EXPECT_EQ(Mvs_BumpPlayCondition(), k.bump) << k.phase << "/" << k.ballState;
        EXPECT_EQ(Mvs_CutPlayCondition(), k.cut) << k.phase << "/" << k.inbound << "/" << k.ballState;
    }
    // TearDown restores the phase but not this field, so the test does it.
    Game_GetState()->inboundState = 0;
}

TEST(ZoneRanks, TheBumpZonesInTheirOrder)
{
    const int32_t zones[] = {5, 7, 9, 11, 3, 12, 10, 8, 6};
    // Rank is the position in the list counted from 1: zone 12 sits at index 5 and has rank 6.
    // Zones outside the list, negative ones included, give 0.
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(Zone_GetRank(zones[i]), i + 1);
    for (const int32_t z : {0, 1, 2, 4, 13, -1}) EXPECT_EQ(Zone_GetRank(z), 0) << z;
}

}  // namespace
