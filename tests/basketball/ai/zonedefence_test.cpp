// The zone defence on the headless game: ranks and the box-and-one's chased attacker at the
// start, the blended zone ellipse from the weighted spots, proposals only in a zone with help,
// and a zone played in live play through the game's frames.
#include <gtest/gtest.h>

#include "common/code/roster/ratingslots.h"

#include <cfloat>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/zonedefence.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

// Adds roster position overrides to the defence fixture. Positions live in the roster records,
// which outlast a single change, so the originals are kept and written back after the test.
class ZoneGame : public DefenceGame {
protected:
    void TearDown() override
    {
        // An entry still at -1 was never changed, so a test that sets no position writes nothing
        // here. The write-back comes before the base teardown because it still goes through the
        // fixture's attackers.
        for (int32_t i = 0; i < 5; ++i)
            if (saved[i] >= 0) Actor_GetRosterPlayer(attackers[i])->position = static_cast<uint8_t>(saved[i]);
        DefenceGame::TearDown();
    }
    // ASSERT_NE leaves only this helper when an attacker has no record; the calling test carries
    // on.
    void SetPosition(int32_t i, int32_t position)
    {
        PLAYER_RECORD* r = Actor_GetRosterPlayer(attackers[i]);
        ASSERT_NE(r, nullptr);
        // Only the first change saves. The box-and-one test sets attacker 3 to 3 and then to 1;
        // saving again would restore 3 instead of the position he came with.
        if (saved[i] < 0) saved[i] = r->position;
        r->position = static_cast<uint8_t>(position);
    }
    int32_t saved[5] = {-1, -1, -1, -1, -1};
};

TEST_F(ZoneGame, AZoneRanksEveryDefenderAndClearsTheMatchups)
{
    Defense_SetSet(away, DEFSET_ZONE_23, 0, 1);
    bool seen[5] = {};
    for (COURT_ACTOR* d : defenders) {
        const DEFENDER_ZONE* r = Zone_GetRecord(d);
        ASSERT_NE(r, nullptr);
        // The range checks are ASSERTs because the rank indexes seen just below. With five
        // defenders, ranks held to 0..4 and no repeats, each rank is taken exactly once.
        ASSERT_GE(r->rank, 0);
        ASSERT_LT(r->rank, 5);
        EXPECT_FALSE(seen[r->rank]) << "ranks are given once";
        seen[r->rank] = true;
        EXPECT_EQ(r->zone.kind, ZONE_KIND_NONE);
        EXPECT_EQ(r->zone.tracker.current, 2);
        EXPECT_EQ(Defense_GetMatchup(d), nullptr) << "a zone takes men only as they come";
    }
    EXPECT_EQ(Zone_GetState()->chased, nullptr);
    Defense_SetSet(away, DEFSET_MAN, 0, 1);
    EXPECT_EQ(Zone_GetRecord(defenders[0])->rank, 0) << "leaving the zone zeroes the record";
}

TEST_F(ZoneGame, BoxAndOneChasesTheBestGuardManToManThroughTheZoneFrames)
{
    // Equal potentials: the guard bonus alone picks, and of two guards the first in the list.
    ROSTER_RATING_SLOTS* ratings = RosterRating_GetSlots();
    const auto savedOffense = ratings->offense;
    ratings->offense = [](const PLAYER_RECORD*) { return 0.5f; };
    // The rating slot is shared state, so it must go back even when an ASSERT returns from the
    // middle of the test. The destructor does that on every way out.
    struct RESTORE {
        ROSTER_RATING_SLOTS* slots;
        float (*offense)(const PLAYER_RECORD*);
        ~RESTORE() { slots->offense = offense; }
    } restore{ratings, savedOffense};
    // All five start at position 3, then attackers 3 and 4 become the two guards. With ratings
    // level at 0.5, list order decides between them, so attacker 3 is the one chased.
    for (int32_t i = 0; i < 5; ++i) SetPosition(i, 3);
    SetPosition(3, 1);
    SetPosition(4, 0);
    Defense_SetSet(away, DEFSET_BOX_AND_ONE, 0, 1);
    ASSERT_EQ(Zone_GetState()->chased, attackers[3]);
    const DEFENDER_ZONE* chaser = Zone_GetRecord(defenders[3]);
    EXPECT_EQ(chaser->rank, 0);
    EXPECT_EQ(chaser->zone.kind, ZONE_KIND_MAN);
    EXPECT_EQ(chaser->assigned, attackers[3]);
    EXPECT_EQ(Defense_GetMatchup(defenders[3]), attackers[3]);
    // Rank 0 belongs to the chaser, so the other four must come out above it.
    for (int32_t i = 0; i < 5; ++i) {
        if (i != 3) {
            EXPECT_GT(Zone_GetRecord(defenders[i])->rank, 0) << i;
        }
    }
    // One update is run by hand to show that the per-frame work leaves the chaser's spot and
    // matchup alone. The record pointer taken earlier is read again for the new values.
    Zone_Update(away);
    EXPECT_EQ(chaser->zone.kind, ZONE_KIND_MAN) << "the chaser's spot never turns into a zone";
    EXPECT_EQ(Defense_GetMatchup(defenders[3]), attackers[3]);
    for (int32_t a = 1; a <= 5; ++a) EXPECT_EQ(chaser->attackers[a - 1].cost, FLT_MAX) << "a man defender scores no one";
}

TEST_F(ZoneGame, TheEllipseBlendsTheSpotsOfWeightAtLeastAFifth)
{
    Defense_SetSet(away, DEFSET_ZONE_23, 0, 1);
    // A local record is used, so rank, weights and ellipse are fully under the test's control and
    // no defender's state is touched.
    DEFENDER_ZONE r{};
    r.rank = 1;
    COURT_ZONE z17{}, z13{};
    Zones_Get(&z17, 17);  // spot 2, rank 1 of the 2-3 zone's plan
    Zones_Get(&z13, 13);  // spot 3, rank 1
    struct CASE {
        float w2, w3;
        int32_t reversed;
        float centreX, centreZ;
    };
    // Centre 11, 22 is a marker: finding it afterwards means that the ellipse was not written at
    // all.
    const COURT_ZONE before{11.0f, 22.0f, 1.0f, 1.0f, 50.0f, 50.0f};
    // Equal weights give the midpoint of the two centres. In the third row 0.049 falls below the
    // cut; if it counted, the centre would be drawn toward z13.
    const CASE cases[] = {
        {1.0f, 0.0f, 0, z17.centreX, z17.centreZ},
        {0.5f, 0.5f, 0, (z17.centreX + z13.centreX) / 2, (z17.centreZ + z13.centreZ) / 2},
        {1.0f, 0.049f, 0, z17.centreX, z17.centreZ},
        {0.049f, 0.0f, 0, before.centreX, before.centreZ},  // nothing weighs enough: the ellipse stays
        {1.0f, 0.0f, 1, -z17.centreX, -z17.centreZ},         // the offence attacks toward negative z
    };
    for (const CASE& c : cases) {
        r.zone.ellipse = before;
        // The tracker has to be initialised before the weights are set, since initialising writes
        // its own starting weights. It also leaves the current spot at 2, which is why kind 17 is
        // expected in every row, even where the ellipse stays.
        Zones_InitTracker(&r.zone.tracker, 0, c.reversed ? -1.0f : 1.0f);
        r.zone.tracker.weights[2] = c.w2;
        r.zone.tracker.weights[3] = c.w3;
        Zone_UpdateTarget(&r, DEFSET_ZONE_23);
        EXPECT_EQ(r.zone.kind, 17) << "the current spot's kind";
        EXPECT_EQ(r.flags, ZONE_KEEP) << "and its flags";
        EXPECT_NEAR(r.zone.ellipse.centreX, c.centreX, 0.01f) << c.w2 << " " << c.w3;
        EXPECT_NEAR(r.zone.ellipse.centreZ, c.centreZ, 0.01f) << c.w2 << " " << c.w3;
    }
}

TEST_F(ZoneGame, AProposalNeedsAZoneAndHelpOnTheDefendersSpot)
{
    Defense_SetSet(away, DEFSET_ZONE_32, 0, 1);
    DEFENDER_ZONE* r = Zone_GetRecord(defenders[1]);
    // The flags are overwritten by hand after the set is chosen, so the help bit is the only thing
    // that differs between the first two proposals.
    r->flags = 0;
    Zone_SetProposal(defenders[1], attackers[2]);
    EXPECT_EQ(r->proposal, 0) << "no help on his spot";
    r->flags = ZONE_HELP;
    Zone_SetProposal(defenders[1], attackers[2]);
    EXPECT_EQ(r->proposal, 1);
    EXPECT_EQ(r->proposed, attackers[2]);
    Zone_ClearProposal(defenders[1]);
    EXPECT_EQ(r->proposal, 0);
    Defense_SetSet(away, DEFSET_MAN, 0, 1);
    // Help is granted again after the change of set, so the refusal that follows can only come
    // from the man-to-man set.
    r->flags = ZONE_HELP;
    Zone_SetProposal(defenders[1], attackers[2]);
    EXPECT_EQ(r->proposal, 0) << "not while the set is man to man";
}

// The switch has hysteresis. Full coverage turns it off, 0.2 turns it on, and 0.45 keeps whatever
// it was, which is why 297.18 cm appears with both starting values.
TEST_F(ZoneGame, TheHelpSwitchKeepsItsFlagOnAMiddlingCoverageAndSendsTheNearestHelperToClaim)
{
    Defense_SetSet(away, DEFSET_ZONE_23, 0, 1);
    ClearCourt();
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    // Every z is multiplied by the sign of the basket's z, so the layout works whichever end is
    // attacked.
    const float dir = basket.z > 0.0f ? 1.0f : -1.0f;
    struct CASE {
        float gap;  // the defender's distance from his man, on the man's basket line
        int32_t before, after;
    };
    // Coverage 1 up to 213.36 cm, 0 from 365.76: 0.45 at 297.18 cm, 0.2 at 335.28 cm.
    const CASE cases[] = {{100.0f, 0, 0}, {297.18f, 0, 0}, {297.18f, 1, 1}, {335.28f, 1, 1}, {335.28f, 0, 1}, {100.0f, 1, 0}};
    for (const CASE& c : cases) {
        Place(attackers[1], 0.0f, dir * 500.0f);
        Place(defenders[1], 0.0f, dir * (500.0f + c.gap));
        // Measured from the attacker, this helper is about 206 cm away and the next one about 602
        // cm, so the choice between them is not close.
        Place(defenders[2], 200.0f, dir * 450.0f);  // the nearest teammate with help on his spot
        Place(defenders[3], -600.0f, dir * 450.0f);
        // Clearing all flags first leaves defenders 2 and 3 as the only ones with help.
        for (COURT_ACTOR* d : defenders) Zone_GetRecord(d)->flags = 0;
        Zone_GetRecord(defenders[2])->flags = ZONE_HELP;
        Zone_GetRecord(defenders[3])->flags = ZONE_HELP;
        Zone_GetState()->helpSwitch = c.before;
        Zone_HelpSwitch(away, defenders[1], attackers[1]);
        EXPECT_EQ(Zone_GetState()->helpSwitch, c.after) << c.gap << " from " << c.before;
        const INTENT_TABLE* t = Intent_GetTable(defenders[2]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->heads[INTENT_ZONE_CLAIM] != nullptr, c.after != 0) << c.gap << " from " << c.before;
        EXPECT_EQ(Intent_GetTable(defenders[3])->heads[INTENT_ZONE_CLAIM], nullptr) << "only the nearest claims";
        // The claim is removed so that the next row starts without one; otherwise the last row,
        // which expects none, would find the claim of the row before.
        Intent_ClearKind(defenders[2], INTENT_ZONE_CLAIM);
    }
}

// Through the game's frames: the coach's zone runs its update every frame, every zone defender's
// ellipse follows the ball and the attackers are scored against it, and a defender without a man
// heads for a spot inside his zone.
TEST_F(ZoneGame, InLivePlayTheZoneScoresTheAttackersAndHoldsItsDefendersInTheirZones)
{
    DefenceFixture_HalfCourtSet(home, away);
    Defense_ChooseSet(away, DEFSET_ZONE_23);
    Defense_SetSet(away, DEFSET_ZONE_23, 0, 1);
    for (COURT_ACTOR* d : defenders) Bhv_GuardInLivePlay(d);
    game.Run(90);
    ASSERT_EQ(Defense_GetSet(away), DEFSET_ZONE_23);
    int32_t scored = 0, spotsInZone = 0, free = 0;
    for (COURT_ACTOR* d : defenders) {
        const DEFENDER_ZONE* r = Zone_GetRecord(d);
        ASSERT_GE(r->rank, 0);
        EXPECT_GT(r->zone.ellipse.radiusX, 0.0f) << "every defender's zone is blended";
        // This counts pairs of defender and attacker, so one attacker inside two zones counts
        // twice. Only a total above zero matters.
        for (const ZONE_SCORE& s : r->attackers) scored += s.score > 0.0f ? 1 : 0;
        if (r->assigned != nullptr) continue;
        ++free;
        const DEFENDER_STATE* s = Defense_GetDefenderState(d);
        const COURT_ZONE& e = r->zone.ellipse;
        // The spot is tested against the zone's rectangle, not its wider ellipse, with half a unit
        // of slack for rounding.
        if (std::fabs(s->spot.x - e.centreX) <= e.halfWidth + 0.5f && std::fabs(s->spot.z - e.centreZ) <= e.halfLength + 0.5f)
            ++spotsInZone;
    }
    EXPECT_GT(scored, 0) << "attackers inside the zones are scored";
    EXPECT_EQ(spotsInZone, free) << "a defender without a man guards a spot of his zone";
}

}  // namespace
