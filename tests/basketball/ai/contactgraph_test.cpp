/*
 * Drives the contact graph with one offensive and one defensive player and checks that the pair
 * acts as a unit. A start gives both actors a slot, the same move and a lock; updates then fill a
 * meter, move between entries of a node or turn the pair, until an end puts the players back to
 * standing with the locks gone. Both slots have to agree after a change, so many checks read the
 * result through the actor that was not passed in. Most tests need a successful start first,
 * because slots, nodes and options are read through the running pair.
 */
#include "basketball/code/ai/contactgraph.h"

#include <gtest/gtest.h>

#include "tests/basketball/ai/contact_fixture.h"

namespace {

class ContactGraphTest : public CONTACT_PAIR_FIXTURE {};

TEST_F(ContactGraphTest, ADefenderFortyDegreesOffTheLineStartsTheBumpLockingBoth)
{
    ASSERT_EQ(StartBump(), 1);
    EXPECT_EQ(offence.moveState.current, &kBumpMove);
    EXPECT_EQ(defence.moveState.current, &kBumpMove);
    EXPECT_TRUE(Locked(offence));
    EXPECT_TRUE(Locked(defence));
    // The slots are fetched after the start, since their role, partner and node are what the start
    // fills in. Role 1 is the offensive player here and role 0 the defender.
    const CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
    const CONTACT_SLOT* d = ContactGraph_GetSlot(&defence.actor);
    EXPECT_EQ(f->role, 1);
    EXPECT_EQ(d->role, 0);
    EXPECT_EQ(f->partner, &defence.actor);
    EXPECT_EQ(ContactGraph_IsAtStart(&offence.actor), 1);
    // The ball lies to his right behind him: his pair faces the basket's edge of the node's window.
    EXPECT_EQ(f->node->id, 0);
    // The heading is the 45 degree window edge plus the direction in which the chosen option ends,
    // so a change to the option's data moves the expected value with it.
    EXPECT_EQ(f->pairHeading, Degrees(45.0f) + f->option->endDirection);
    // The partners face exactly opposite ways. Half a turn has no positive form in signed 16 bits,
    // so the wrapped difference reads -0x8000 and never +0x8000.
    EXPECT_EQ(Signed16(d->pairHeading - f->pairHeading), -0x8000);
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    // The question is put through the defender, yet the offensive player still comes back first:
    // the order follows the role, not the actor asked about.
    ASSERT_EQ(ContactGraph_GetPair(&defence.actor, &first, &second), 1);
    EXPECT_EQ(first, &offence.actor);
    EXPECT_EQ(second, &defence.actor);
    int32_t node = -1;
    COURT_ACTOR* partner = nullptr;
    EXPECT_EQ(ContactGraph_GetBumpState(&defence.actor, &node, &partner), 1);
    EXPECT_EQ(partner, &offence.actor);
    // A bump and a hold are told apart by the set in use, so the same running pair answers yes to
    // one query and no to the other.
    EXPECT_EQ(ContactGraph_GetHoldState(&defence.actor, &node, &partner), 0);
}

TEST_F(ContactGraphTest, StartsAreRefusedOutsideTheSetsWindowsAndForBusyOrCatchingPlayers)
{
    struct CASE {
        const char* what;
        float distance;  // from the basket
        float angle;     // the defender off the line, degrees
        uint32_t busy;
        const MOVE_DESCRIPTOR* firstMove;
    };
    // Each row breaks one condition and keeps the others at values that pass: 600 from the basket,
    // 40 degrees off the line, not busy and standing. A refusal therefore points at that one
    // condition.
    const CASE cases[] = {
        {"too close", 400.0f, 40.0f, 0, &MoveDesc_Stand},   {"too far", 950.0f, 40.0f, 0, &MoveDesc_Stand},
        {"too wide", 600.0f, 75.0f, 0, &MoveDesc_Stand},    {"busy", 600.0f, 40.0f, 1, &MoveDesc_Stand},
        {"catching", 600.0f, 40.0f, 0, &kCatchMove},
    };
    for (const CASE& k : cases) {
        Place(offence, 0.0f, BASKET_Z - k.distance, 0.0f);
        // The defender stands 60 from the offensive player, turned by the angle off the line to
        // the basket. At 40 degrees that is about 38.6 to the side and 46 nearer the basket.
        Place(defence, 60.0f * std::sin(Rad(k.angle)), BASKET_Z - k.distance + 60.0f * std::cos(Rad(k.angle)), 0.0f);
        offence.actor.flags = k.busy;
        offence.moveState.current = k.firstMove;
        EXPECT_EQ(StartBump(), 0) << k.what;
        // A refused start must leave nothing half done: neither player is locked, and the defender
        // keeps his standing move.
        EXPECT_FALSE(Locked(offence) || Locked(defence)) << k.what;
        EXPECT_EQ(defence.moveState.current, &MoveDesc_Stand) << k.what;
    }
}

TEST_F(ContactGraphTest, BadAuthoringStartsNothing)
{
    // A one-participant set, and a start entry without options.
    Bind(single.Set());
    EXPECT_EQ(StartBump(), 0);
    Bind(pair.Set());
    // The entry has the start type, but its option list is null with a count of 0, so there is
    // nothing to play.
    CONTACT_ENTRY start = {CONTACT_ENTRY_START, 0, 0, -1, 0, 0, 0, 0, 0, nullptr, 0, nullptr, 0};
    CONTACT_NODE node = {0, {Degrees(-170), Degrees(170)}, {Degrees(-90), Degrees(90)}, nullptr, 0, nullptr, 0, &start, 1};
    // The angle limits of 70 degrees either way and the range from 0 to 2000 are wide, so that the
    // empty option list is what causes the refusal and not where the players stand.
    CONTACT_SET set = {1, {Degrees(-70), Degrees(70)}, {0.0f, 2000.0f}, 60.0f, &node, 1};
    EXPECT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, &set, &kBumpMove), 0);
    // With a count of 0 the node pointer is still set, so the count alone has to stop the search.
    set.nodeCount = 0;
    EXPECT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, &set, &kBumpMove), 0);
    EXPECT_FALSE(Locked(offence) || Locked(defence));
}

TEST_F(ContactGraphTest, PushingAgainstTheFirstActorFillsTheMeterUntilThePairBreaks)
{
    struct CASE {
        int32_t set;
        const MOVE_DESCRIPTOR* move;
        int32_t lastFrame;  // the frame the pair ends on
    };
    // 1.5 a frame: a limit of 60 is passed on frame 41, 100 on frame 67.
    for (const CASE& k : {CASE{CONTACT_SET_BUMP, &kBumpMove, 41}, CASE{CONTACT_SET_HOLD, &kHoldMove, 67}}) {
        // The loop runs twice on the same two players. The second start can succeed because the
        // first pair has ended by itself and left both standing and unlocked.
        PutBall(300.0f, 0.0f);
        ASSERT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, ContactGraph_GetSet(k.set), k.move), 1);
        Enter(1);
        CONTACT_INPUT in = Input();
        // Both sticks are fully pushed in opposite directions, half a turn apart, which is the
        // input that fills the meter.
        in.firstStick = in.secondStick = 1.0f;
        in.firstAngle = 0;
        in.secondAngle = 0x8000;
        int32_t frame = 0;
        while (frame < 200 && ContactGraph_Update(&defence.actor, &in) == 1) ++frame;
        EXPECT_EQ(frame + 1, k.lastFrame) << k.set;
        EXPECT_TRUE(Standing(offence) && Standing(defence));
        EXPECT_FALSE(Locked(offence) || Locked(defence));
    }
}

TEST_F(ContactGraphTest, OutsideThePushingBandsTheMeterFallsBySecond)
{
    ASSERT_EQ(StartBump(), 1);
    // The meter is written directly to give the fall a known start. It drops 15 a second: half a
    // second takes 10 to 2.5, and the next half second would give -5 but stops at 0.
    ContactGraph_GetSlot(&defence.actor)->meter = 10.0f;
    CONTACT_INPUT in = Input();
    SetFrameTime(0.5f);
    EXPECT_EQ(ContactGraph_Update(&defence.actor, &in), 1);
    EXPECT_FLOAT_EQ(ContactGraph_GetSlot(&defence.actor)->meter, 2.5f);
    EXPECT_EQ(ContactGraph_Update(&defence.actor, &in), 1);
    EXPECT_FLOAT_EQ(ContactGraph_GetSlot(&defence.actor)->meter, 0.0f);
}

TEST_F(ContactGraphTest, ASpeedTransitionWaitsForTheLastOneUnlessTheFirstActorCatches)
{
    for (const bool catching : {false, true}) {
        ASSERT_EQ(StartBump(), 1);
        // The moves are swapped under the running pair, after the start, because a start with a
        // catching offensive player is refused.
        if (catching) {
            offence.moveState.current = &kCatchMove;
            defence.moveState.current = &kCatchPassMove;
        }
        Enter(1);  // the slow band
        CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
        // The last change is put at time 10, so 10.2 lies inside the 0.4 second wait and 10.5
        // beyond it.
        f->lastTransition = 10.0f;
        CONTACT_INPUT in = Input();
        in.firstStick = 0.95f;
        in.firstAngle = f->optionHeading;
        Now(10.2f);
        EXPECT_EQ(ContactGraph_Update(&offence.actor, &in), 1);
        // At 10.2 the entry has changed only in the catching pass of the loop; otherwise the pair
        // stays in the slow band although the stick already asks for the fast one.
        EXPECT_EQ(f->entry == &f->node->entries[3], catching) << "within 0.4 s";
        Now(10.5f);
        EXPECT_EQ(ContactGraph_Update(&offence.actor, &in), 1);
        EXPECT_EQ(f->entry, &f->node->entries[3]) << "the fast band after the wait";
        EXPECT_EQ(ContactGraph_GetSlot(&defence.actor)->entry, f->entry);
        // The pair is ended by hand so that the next pass can start a fresh one.
        EndBoth();
    }
}

TEST_F(ContactGraphTest, TurningKeepsThePairHeadingSixDegreesInsideTheNodeWindows)
{
    ASSERT_EQ(StartBump(), 1);
    const CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
    SetFrameTime(0.25f);
    for (const int32_t change : {30000, -30000}) {
        // At 65536 a second a quarter-second frame allows at most 16384 a call, so twenty calls
        // are far more than needed to reach an edge in either direction.
        for (int32_t i = 0; i < 20; ++i) ContactGraph_TurnPair(&offence.actor, &defence.actor, change, 65536.0f, 1);
        const int32_t c = Actor_GetAngleToBall(&offence.actor);
        const int32_t a = Actor_GetAngleToOffenseBasket(&offence.actor);
        // Window B is measured from the direction to the basket and window A from the direction to
        // the ball. The heading has to satisfy both, so whichever edge comes first stops the turn.
        const int32_t toB = Signed16(f->pairHeading - a);
        const int32_t toA = Signed16(f->pairHeading - c);
        // Six degrees is 6 / 360 of 65536, about 1092.
        EXPECT_GE(toB, f->node->windowB[0] + 1092);
        EXPECT_LE(toB, f->node->windowB[1] - 1092);
        EXPECT_GE(toA, f->node->windowA[0] + 1092);
        EXPECT_LE(toA, f->node->windowA[1] - 1092);
        EXPECT_TRUE(toB == f->node->windowB[0] + 1092 || toB == f->node->windowB[1] - 1092 ||
                    toA == f->node->windowA[0] + 1092 || toA == f->node->windowA[1] - 1092)
            << "turned up to an edge";
        // The defender went round the offensive player: same distance, and the facing turned alike.
        const float dx = defence.motion.current.position.x - offence.motion.current.position.x;
        const float dz = defence.motion.current.position.z - offence.motion.current.position.z;
        EXPECT_NEAR(std::hypot(dx, dz), 60.0f, 0.5f);
    }
    // At 5461 a second a quarter second turns 1365 at most.
    const int32_t before = f->pairHeading;
    ContactGraph_TurnPair(&offence.actor, &defence.actor, -30000, 5461.0f, 1);
    // The limit is 1366 and not 1365 to allow for rounding, as 5461 / 4 is 1365.25.
    EXPECT_LE(std::abs(Signed16(f->pairHeading - before)), 1366);
}

TEST_F(ContactGraphTest, AnInvalidPairOrALinkToAMissingNodeEndsBothUnlocked)
{
    ASSERT_EQ(StartBump(), 1);
    // The defender has left the move: the offensive player's update ends his side.
    defence.moveState.lock = 0;
    Mvs_StartMove(&defence.actor, &MoveDesc_Stand);
    CONTACT_INPUT in = Input();
    EXPECT_EQ(ContactGraph_Update(&offence.actor, &in), 0);
    EXPECT_TRUE(Standing(offence));
    EXPECT_FALSE(Locked(offence));

    // A node whose link names a node the set lacks.
    CONTACT_OPTION options[2] = {{nullptr, pair.Set(), 0, 0, 0, 0}, {nullptr, pair.Set(), 0, 0, 0, 0}};
    // The second entry links to node 9, while the set holds only nodes 0 and 1. Node 1 shares this
    // array with a count of 1, so it has the start entry but not the link.
    CONTACT_ENTRY entries0[2] = {{CONTACT_ENTRY_START, 0, 0, -1, 0, 0, 0, 0, 0, &options[0], 1, nullptr, 0},
                                 {CONTACT_ENTRY_LINK, 0, 0, -1, 0, 0, 0, 9, 0, &options[1], 1, nullptr, 0}};
    CONTACT_NODE nodes[2] = {
        {0, {Degrees(-170), Degrees(10)}, {Degrees(-45), Degrees(45)}, nullptr, 0, nullptr, 0, entries0, 2},
        {1, {Degrees(-60), Degrees(-20)}, {Degrees(-180), Degrees(180)}, nullptr, 0, nullptr, 0, entries0, 1},
    };
    CONTACT_SET set = {1, {Degrees(-70), Degrees(70)}, {0.0f, 2000.0f}, 60.0f, nodes, 2};
    ContactGraph_Init();
    Place(defence, 60.0f * std::sin(Rad(40.0f)), BASKET_Z - 600.0f + 60.0f * std::cos(Rad(40.0f)), 220.0f);
    ASSERT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, &set, &kBumpMove), 1);
    CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
    ASSERT_EQ(f->node, &nodes[0]);
    // Out of node 0's windows with node 1 now the nearer: the link leads nowhere.
    nodes[1].windowA[0] = Degrees(-179);
    nodes[1].windowA[1] = Degrees(-120);
    // A heading 100 degrees from the ball is 90 past node 0's upper edge of 10, but only 81 from
    // node 1's edge at -179 when measured round the back. Node 1 is thus the nearer, which sends
    // the pair looking for a link.
    f->pairHeading = Signed16(Actor_GetAngleToBall(&offence.actor) + Degrees(100));
    EXPECT_EQ(ContactGraph_TryTransition(&offence.actor, &defence.actor, 1), 0);
    ContactGraph_AnimOver(&offence.actor);
    EXPECT_TRUE(Standing(offence)) << "the default animation-over ends the move";
    EXPECT_FALSE(Locked(offence));
}

TEST_F(ContactGraphTest, AnEventFollowUpPlaysTheOtherMemberOnceItsEndTimeIsReached)
{
    PutBall(300.0f, 0.0f);
    Place(offence, 0.0f, BASKET_Z - 400.0f, 0.0f);
    Place(defence, 60.0f * std::sin(Rad(30.0f)), BASKET_Z - 400.0f + 60.0f * std::cos(Rad(30.0f)), 210.0f);
    ASSERT_EQ(ContactGraph_TryStart(&offence.actor, &defence.actor, ContactGraph_GetSet(CONTACT_SET_CUT_DEFENCE_FIRST), &kBumpMove),
              1);
    CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
    Enter(1);
    // An event without an entry in the node returns 0 and leaves the pair running, so the next
    // event can still be tried.
    EXPECT_EQ(ContactGraph_TryEvent(7, &offence.actor, &defence.actor), 0) << "no entry for the event";
    ASSERT_EQ(ContactGraph_TryEvent(2, &offence.actor, &defence.actor), 1);
    ASSERT_EQ(f->entry->type, CONTACT_ENTRY_FOLLOW_UP);
    EXPECT_EQ(ContactGraph_GetEventFlag(&defence.actor), 1);
    ASSERT_NE(f->pair, nullptr);
    EXPECT_EQ(f->option, &f->pair->a) << "the variant plays member A first";
    CONTACT_INPUT in = Input();
    // The request for the follow-up is held from here on. The first update shows that it does
    // nothing before the end time, and the second that it is honoured once that time is reached.
    in.followUp = 1;
    EXPECT_EQ(ContactGraph_Update(&offence.actor, &in), 1);
    EXPECT_EQ(f->entryFinished, 0);
    // The clip time is written directly instead of playing frames, so the switch can be tested at
    // a known moment.
    offence.instance.slotA->time = f->pair->endTime;
    EXPECT_EQ(ContactGraph_Update(&offence.actor, &in), 1);
    EXPECT_EQ(f->option, &f->pair->b) << "the follow-up member";
    EXPECT_EQ(f->entryFinished, 1);
    // A one-shot event entry ends through the default animation-over.
    ContactGraph_AnimOver(&offence.actor);
    EXPECT_TRUE(Standing(offence));
    EXPECT_FALSE(Locked(offence));
}

TEST(ContactGraphQueries, SetFlagsNameTheListsOfANode)
{
    ContactGraph_Init();
    struct CASE {
        uint32_t flags;
        int32_t node;
        int32_t found;
    };
    // A set flag and a node number have to match together: node 2 is found for the hold but not
    // for the bump. No flag at all, or a negative node, finds nothing.
    const CASE cases[] = {{CONTACT_SETFLAG_CUT, 4, 1},  {CONTACT_SETFLAG_CUT, 5, 0},  {CONTACT_SETFLAG_BUMP, 1, 1},
                          {CONTACT_SETFLAG_BUMP, 2, 0}, {CONTACT_SETFLAG_HOLD, 2, 1}, {0, 0, 0},
                          {CONTACT_SETFLAG_HOLD, -1, 0}};
    for (const CASE& k : cases) {
        const CATCH_ANIM_ENTRY* list = nullptr;
        // The count starts at -1, so the 0 expected below must have been written by a call. A
        // known node with an empty list still counts as found.
        int32_t count = -1;
        EXPECT_EQ(ContactGraph_GetCatchEntries(k.flags, k.node, &list, &count), k.found) << k.flags << "/" << k.node;
        STRIP_ENTRY* strips = nullptr;
        EXPECT_EQ(ContactGraph_GetStripEntries(k.flags, k.node, &strips, &count), k.found) << k.flags << "/" << k.node;
        if (k.found) {
            EXPECT_EQ(count, 0);
        }
    }
}

TEST(ContactGraphFrame, OutOfPlayTheTriggerScansStartNothing)
{
    // The recorded calls are cleared first, so that the counts below belong to this one update,
    // and cleared again at the end for the tests that follow.
    StandIn_Reset();
    ContactGraph_UpdateAll();
    EXPECT_EQ(StandIn_CountOf("Defense_GetMatchup"), 0u) << "no bump search out of play";
    EXPECT_EQ(StandIn_CountOf("Defense_GetHelpEntryPlayer"), 0u) << "no tussle search out of play";
    StandIn_Reset();
}

}  // namespace
