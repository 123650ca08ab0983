/*
 * Checks the builders that fill the fixed pools of court actors, and the scale, ball-mask, roster
 * and list functions that work on the records they build. A builder takes a count and a first id
 * and returns the next free id, so calls are chained by passing one result into the next. The
 * records live in storage shared by the whole process and hang both on one all-actor list and on
 * lists by kind, whose order differs between kinds. A case therefore has to build on an empty
 * all-actor list if it means to walk that list afterwards.
 */
#include "basketball/code/ai/actorpool.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/coach.h"
#include "tests/support/test_mascot.h"
#include "common//code/animation/anminstance.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"

namespace {

class ActorPools : public ::testing::Test {
protected:
    // A pool built twice onto the same all-actor list links its records into a ring, so every
    // case starts and ends with an empty list.
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Actor_ClearAllActors();
    }
    void TearDown() override
    {
        Actor_ClearAllActors();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
};

// Copies the chain into a vector so that cases can count and index it. The walk ends only at a
// null nextActor, so on a ring it would not return and the vector would grow without bound. Clear
// the list before building a kind for the second time if this is to be called afterwards.
std::vector<COURT_ACTOR*> AllActors()
{
    std::vector<COURT_ACTOR*> out;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) out.push_back(a);
    return out;
}

TEST_F(ActorPools, IdsRunOnOverThePoolsInCreationOrder)
{
    // Must stay alive over the build: with no mascot available Actor_CreateMascots builds nothing,
    // as NoMascotWhenNoneIsAvailable shows, and the total would be 59 instead of 60.
    const TEST_MASCOT mascot;
    Actor_ClearAllActors();
    // Count first, then the first id: ten players take the ids 0 to 9 and the call returns 10,
    // which the bench then starts from.
    int32_t id = Actor_CreatePlayers(10, 0);
    EXPECT_EQ(id, 10);
    id = Actor_CreateBench(14, id);
    EXPECT_EQ(id, 24);
    // From 24 on, 2 + 2 + 3 + 6 + 1 + 20 + 2 = 36 more actors follow, which gives the 60 checked
    // after the last builder.
    id = Actor_CreateHeadCoaches(2, id);
    id = Actor_CreateAssistantCoaches(2, id);
    id = Actor_CreateReferees(3, id);
    id = Actor_CreateCheerleaders(6, id);
    id = Actor_CreateMascots(1, id);
    id = Actor_CreateCameramen(20, id);
    id = Actor_CreateMopBoys(2, id);
    EXPECT_EQ(id, 60);

    // The all-actor list is newest first: ids count down from the last one built.
    std::vector<COURT_ACTOR*> all = AllActors();
    ASSERT_EQ(all.size(), 60u);
    // Entry 0 is the second mop boy with id 59, and entry 59 is the first player with id 0.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->id, static_cast<int32_t>(59 - i));
    EXPECT_EQ(Actor_GetPoolBench(0)->id, 10) << "the first bench id equals the players on court";
    for (COURT_ACTOR* a : all) {
        // The 25 low bits are set, one for each ball index from 0 to 24, so a fresh actor may hold
        // any of those balls.
        EXPECT_EQ(a->ballMask, 0x1FFFFFFu);
        EXPECT_NE(a->jointMatrices, nullptr);
        EXPECT_NE(a->secondJoints, nullptr);
        EXPECT_NE(a->jointMatrices, a->secondJoints);
    }
}

TEST_F(ActorPools, TheLocalJointsEachActorLendsHoldAWholeRigPoseOfItsOwn)
{
    // A rig reads RIG_SOURCE_JOINTS local joints: past the sampled ones it must find the hand's
    // joints at rest in the actor's own buffer, not the next actor's root and pelvis.
    const TEST_MASCOT mascot;
    Actor_ClearAllActors();
    int32_t id = Actor_CreatePlayers(10, 0);
    id = Actor_CreateBench(14, id);
    id = Actor_CreateHeadCoaches(2, id);
    id = Actor_CreateAssistantCoaches(2, id);
    id = Actor_CreateReferees(3, id);
    id = Actor_CreateCheerleaders(6, id);
    id = Actor_CreateMascots(1, id);
    id = Actor_CreateCameramen(20, id);
    Actor_CreateMopBoys(2, id);
    std::vector<COURT_ACTOR*> all = AllActors();
    ASSERT_EQ(all.size(), 60u);
    for (COURT_ACTOR* a : all) {
        const MATRIX4* own = a->secondJoints;
        for (COURT_ACTOR* b : all) {
            if (b == a) continue;
            const MATRIX4* other = b->secondJoints;
            // Overlap is tested on a half-open range: another actor's buffer may begin exactly at
            // own + RIG_SOURCE_JOINTS but no earlier. Looking at the start of b alone is enough,
            // because the loops try both orders of each pair, and of two overlapping ranges of
            // equal length one begins inside the other.
            EXPECT_FALSE(other >= own && other < own + RIG_SOURCE_JOINTS)
                << "actor " << a->id << "'s rig pose runs into actor " << b->id << "'s";
        }
        if (a->kind == ACTOR_KIND_MOP_BOY) continue;  // their skeleton samples every joint
        // At rest means the identity matrix: ones on the diagonal and zeros elsewhere, compared
        // exactly. The sampled joints below ACTOR_JOINT_COUNT are left out, since their values are
        // not what this case is about.
        for (int32_t j = ACTOR_JOINT_COUNT; j < RIG_SOURCE_JOINTS; ++j)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(own[j].m[r][c], r == c ? 1.0f : 0.0f) << "actor " << a->id << " joint " << j;
    }
}

TEST_F(ActorPools, BuildersNeverTakeMoreThanTheirStorage)
{
    struct CASE {
        // The builders share one signature, count and then first id, which is what lets a single
        // table drive them.
        int32_t (*build)(int32_t, int32_t);
        int32_t kind;
        int32_t storage;
    };
    // Mascots are not in the table, because what their builder makes also depends on whether a
    // mascot is available.
    const CASE cases[] = {
        {Actor_CreatePlayers, ACTOR_KIND_PLAYER, 10},        {Actor_CreateBench, ACTOR_KIND_BENCH, 14},
        {Actor_CreateReferees, ACTOR_KIND_REFEREE, 3},       {Actor_CreateHeadCoaches, ACTOR_KIND_HEAD_COACH, 2},
        {Actor_CreateAssistantCoaches, ACTOR_KIND_ASSISTANT_COACH, 4},
        {Actor_CreateCheerleaders, ACTOR_KIND_CHEERLEADER, 6}, {Actor_CreateCameramen, ACTOR_KIND_CAMERAMAN, 20},
        {Actor_CreateMopBoys, ACTOR_KIND_MOP_BOY, 2},
    };
    for (const CASE& c : cases) {
        Actor_ClearAllActors();
        // Asking for seven too many must clamp, and ids that were not built must not be used up.
        // For the bench 14 + 7 = 21 are asked for from id 100, and 114 comes back, not 121.
        EXPECT_EQ(c.build(c.storage + 7, 100), 100 + c.storage) << "kind " << c.kind;
        EXPECT_EQ(Actor_GetPoolCount(c.kind), c.storage);
        EXPECT_EQ(AllActors().size(), static_cast<size_t>(c.storage));
        // Emptied again so that the empty list expected below can be put down to the negative
        // count, and not to what the previous build left.
        Actor_ClearAllActors();
        EXPECT_EQ(c.build(-3, 5), 5) << "a negative count builds nothing";
        EXPECT_TRUE(AllActors().empty());
    }
}

TEST_F(ActorPools, HeadCoachesAreHomeThenAway)
{
    Actor_ClearAllActors();
    Actor_CreateHeadCoaches(2, 0);
    COURT_ACTOR* home = Actor_GetHomeHeadCoach();
    COURT_ACTOR* away = Actor_GetAwayHeadCoach();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    // Owner 0 is the home side and owner 1 the away side, and the same number picks the team
    // record each coach points at.
    EXPECT_EQ(home->owner, 0);
    EXPECT_EQ(away->owner, 1);
    EXPECT_EQ(home->team, TeamAI_GetRecord(0));
    EXPECT_EQ(away->team, TeamAI_GetRecord(1));
    EXPECT_EQ(Actor_GetHeadCoachList(), home) << "the coaches' list keeps creation order";
    // listLinkA is an integer field that holds the address of the next coach here, hence the cast.
    // For referees the same field holds a number, so it must not be followed without knowing the
    // kind.
    EXPECT_EQ(reinterpret_cast<COURT_ACTOR*>(home->listLinkA), away);
    // Scale by side: each takes his coach model's (1.0 while no coach models are built).
    EXPECT_FLOAT_EQ(home->scale, Coach_GetScale(0));
    EXPECT_FLOAT_EQ(away->scale, Coach_GetScale(1));

    // A count of one leaves both getters null, the home one too, so a caller cannot count on a
    // home coach unless two were built. The all-actor list was not cleared before this second
    // build and must not be walked from here on.
    Actor_CreateHeadCoaches(1, 0);
    EXPECT_EQ(Actor_GetHomeHeadCoach(), nullptr);
    EXPECT_EQ(Actor_GetAwayHeadCoach(), nullptr);
}

TEST_F(ActorPools, AssistantsSplitByHalfTheCount)
{
    Actor_ClearAllActors();
    Actor_CreateAssistantCoaches(2, 0);
    COURT_ACTOR* first = Actor_GetAssistantList();
    ASSERT_NE(first, nullptr);
    COURT_ACTOR* second = reinterpret_cast<COURT_ACTOR*>(first->listLinkA);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->owner, 0);
    // The index counts within a side and not over the pool, so the first assistant of the away
    // side is 0 again.
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->owner, 1);
    EXPECT_EQ(second->index, 0);
    EXPECT_EQ(first->listLinkB, 0) << "one assistant a side: no side link";

    // Three: 3 / 2 = 1 for home, two for away, each side's linked in creation order.
    Actor_CreateAssistantCoaches(3, 0);
    COURT_ACTOR* a0 = Actor_GetAssistantList();
    COURT_ACTOR* a1 = reinterpret_cast<COURT_ACTOR*>(a0->listLinkA);
    COURT_ACTOR* a2 = reinterpret_cast<COURT_ACTOR*>(a1->listLinkA);
    EXPECT_EQ(a0->owner, 0);
    EXPECT_EQ(a1->owner, 1);
    EXPECT_EQ(a2->owner, 1);
    EXPECT_EQ(a1->index, 0);
    EXPECT_EQ(a2->index, 1);
    // listLinkA runs through all three assistants, while listLinkB leads only to the next one on
    // the same side. The single home assistant therefore has 0 there, although two more follow him
    // in the list.
    EXPECT_EQ(reinterpret_cast<COURT_ACTOR*>(a1->listLinkB), a2);
    EXPECT_EQ(a0->listLinkB, 0);
    EXPECT_EQ(a2->team, TeamAI_GetRecord(1));

    // One assistant: 1 / 2 = 0 home, so he belongs to away.
    Actor_CreateAssistantCoaches(1, 0);
    EXPECT_EQ(Actor_GetAssistantList()->owner, 1);
}

TEST_F(ActorPools, RefereesNumberedAndHiddenInStreetGames)
{
    Actor_ClearAllActors();
    Actor_CreateReferees(3, 0);
    COURT_ACTOR* lead = Actor_GetLeadReferee();
    ASSERT_NE(lead, nullptr);
    // On a referee listLinkA is his number, starting at 1 for the lead, and not a link. The next
    // referee is reached through Actor_NextInKindList.
    EXPECT_EQ(lead->listLinkA, 1);
    EXPECT_EQ(Actor_AsReferee(lead), lead);
    EXPECT_FALSE(Actor_IsHidden(lead));
    EXPECT_EQ(lead->team, nullptr);

    // Has to be set before the build, because the new referees are expected to be hidden as soon
    // as they exist.
    GameSettings_SetGameType(7);
    Actor_CreateReferees(3, 0);
    // Walks the referees' own list: this is a second build without a clear, so the all-actor list
    // may be a ring by now.
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        EXPECT_TRUE(Actor_IsHidden(r));
    }
    // The game type is still 7 here and yet the referees show again, so being hidden is a state
    // kept with the actor and not worked out from the game type when asked.
    Actor_ZeroRefereeScales();
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        EXPECT_FALSE(Actor_IsHidden(r)) << "the shutdown walk shows them again";
        EXPECT_EQ(r->scale, 0.0f);
    }
}

TEST_F(ActorPools, NoMascotWhenNoneIsAvailable)
{
    Actor_ClearAllActors();
    // The id passed in comes back unchanged, so a chain of builders stays free of gaps when there
    // is no mascot.
    EXPECT_EQ(Actor_CreateMascots(1, 4), 4);
    EXPECT_EQ(Actor_GetMascotList(), nullptr);
    EXPECT_EQ(Actor_GetPoolCount(ACTOR_KIND_MASCOT), 0);
}

TEST_F(ActorPools, MascotOwnerFollowsTheHomeTeam)
{
    // A reference into the game's own data, not a copy: the ids written below reach the builder
    // through it, and the last line of the case puts the field back to 0.
    TEAM_RECORD& team = *Game_GetHomeTeam();
    const TEST_MASCOT mascot;
    // With these home team ids the mascot gets owner 1, and with 10, tried after the loop, he gets
    // owner 0. The owner therefore depends on the team id, although it is the home team each time.
    for (uint16_t id : {9, 11, 16, 19, 22, 25, 27}) {
        team.teamId = id;
        Actor_CreateMascots(1, 0);
        EXPECT_EQ(Actor_GetMascotList()->owner, 1) << id;
    }
    team.teamId = 10;
    Actor_CreateMascots(1, 0);
    EXPECT_EQ(Actor_GetMascotList()->owner, 0);
    team.teamId = 0;
}

TEST_F(ActorPools, ContactRadiusFollowsTheScale)
{
    Actor_ClearAllActors();
    Actor_CreatePlayers(1, 0);
    Actor_CreateMopBoys(1, 1);
    COURT_ACTOR* player = Actor_GetOnCourtPlayers();
    COURT_ACTOR* mopBoy = Actor_GetMopBoyList();
    CONTACT_RECORD contact{};
    CONTACT_RECORD mopContact{};
    // The radius is written through this pointer, so the record has to be attached before the
    // first scale call.
    player->contact = &contact;
    mopBoy->contact = &mopContact;

    Actor_SetScale(player, 1.05f);
    // 27.432 times the scale of 1.05 gives 28.8036.
    EXPECT_FLOAT_EQ(contact.radius, 28.8036f);
    BALL_RECORD ball{};
    player->heldProps = &ball;
    Actor_ResetScale(player);
    // With a ball in hand the numbers fit a larger base of 39.624 for both kinds: times 1.05 it is
    // 41.6052 for the player, and times 0.9 it is 35.6616 for the mop boy below.
    EXPECT_FLOAT_EQ(contact.radius, 41.6052f);

    mopBoy->heldProps = &ball;
    Actor_ApplyMopBoyScale(mopBoy);
    EXPECT_FLOAT_EQ(mopContact.radius, 35.6616f);
    // Without the ball the mop boy falls back to a base of 24.384, smaller than the player's
    // 27.432, still times his scale of 0.9.
    mopBoy->heldProps = nullptr;
    Actor_ResetScale(mopBoy);
    EXPECT_FLOAT_EQ(mopContact.radius, 0.9f * 24.384f);
}

TEST_F(ActorPools, BallMaskAllowsOnlyTheFirst25Balls)
{
    Actor_ClearAllActors();
    Actor_CreatePlayers(1, 0);
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    EXPECT_TRUE(Actor_MayHoldBall(a, 0));
    EXPECT_TRUE(Actor_MayHoldBall(a, 24));
    EXPECT_FALSE(Actor_MayHoldBall(a, 25));
    Actor_ForbidBall(a, 3);
    EXPECT_FALSE(Actor_MayHoldBall(a, 3));
    // 35 - 32 = 3, the index whose bit was cleared just above.
    EXPECT_FALSE(Actor_MayHoldBall(a, 35)) << "indices wrap at 32";
    Actor_AllowAllBalls(a);
    EXPECT_TRUE(Actor_MayHoldBall(a, 3));
}

TEST_F(ActorPools, PlayerTailStartsAtRest)
{
    Actor_ClearAllActors();
    Actor_CreatePlayers(3, 0);
    for (int32_t i = 0; i < 3; ++i) {
        ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(Actor_GetPoolPlayer(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->slot, i);
        EXPECT_EQ(t->headEventTimer, 4.0f);
        EXPECT_EQ(t->headEventPosition.w, 1.0f);
        EXPECT_EQ(t->possessedBall, nullptr);
    }
    // Actor_GetPoolPlayer counts in creation order while the on-court list runs the other way, so
    // with three players the head of the list is pool index 2. Index 3 is past the three built,
    // and asking for its tail gives null.
    EXPECT_EQ(Actor_GetOnCourtPlayers(), Actor_GetPoolPlayer(2)) << "newest first";
    EXPECT_EQ(Actor_GetPlayerTail(Actor_GetPoolPlayer(3)), nullptr);
}

TEST_F(ActorPools, EveryKindButTheMopBoysGetsAnAnimationInstance)
{
    Actor_ClearAllActors();
    Actor_CreatePlayers(2, 0);
    Actor_CreateReferees(1, 2);
    Actor_CreateMopBoys(1, 3);
    for (COURT_ACTOR* a : AllActors()) {
        if (a->kind == ACTOR_KIND_MOP_BOY) {
            EXPECT_EQ(a->instance, nullptr) << "mop boys are not animated";
            continue;
        }
        ASSERT_NE(a->instance, nullptr) << "kind " << a->kind;
        EXPECT_EQ(a->instance->jointMask, 0x7FFFFFu) << "the player set-up";
        // The slot pointer leads into the instance itself, so a plain copy of an instance would
        // still point at the slots of the one it was copied from.
        EXPECT_EQ(a->instance->slotA, &a->instance->slots[0]) << "references into its own record";
    }
    EXPECT_NE(Actor_GetPoolPlayer(0)->instance, Actor_GetPoolPlayer(1)->instance);
}

TEST_F(ActorPools, AssignmentCarriesModelsAndOnCourtFlag)
{
    Actor_ClearAllActors();
    Actor_CreatePlayers(1, 0);
    Actor_CreateBench(1, 1);
    COURT_ACTOR* court = Actor_GetOnCourtPlayers();
    COURT_ACTOR* bench = Actor_GetBenchList();
    PLAYER_RECORD a{};
    PLAYER_RECORD b{};
    // A player's scale is his height over 185.42, so this height gives the 1.1 expected below.
    a.height = 185.42f * 1.1f;
    b.height = 185.42f;
    PLAYER_GAME_RECORD ra{};
    PLAYER_GAME_RECORD rb{};
    // The handle is only compared as an address in this case, so the record's own address serves
    // as a recognisable value.
    ra.models[0] = &ra;
    rb.models[0] = &rb;
    a.gameRecord = &ra;
    b.gameRecord = &rb;

    Actor_AssignPlayer(court, &a);
    Actor_AssignBenchPlayer(bench, &b);
    EXPECT_EQ(ra.actor, court);
    EXPECT_EQ(Actor_GetPlayerTail(court)->model.handles[0], &ra);
    EXPECT_EQ(Actor_GetPlayerTail(court)->model.resetFlag, 1);
    EXPECT_FLOAT_EQ(court->scale, 1.1f);
    EXPECT_TRUE(ra.flags & GAME_PLAYER_ON_COURT);
    EXPECT_FALSE(rb.flags & GAME_PLAYER_ON_COURT);
    // The bench actor's models are marked as pending by the assignment, and Bench_UpdateModelFlags
    // later turns that into done. The check after it masks both bits, so it also proves that
    // pending was cleared.
    EXPECT_EQ(Actor_GetBenchTail(bench)->flags & BENCH_MODEL_PENDING, BENCH_MODEL_PENDING);
    EXPECT_EQ(Player_GetActor(&a), court);
    EXPECT_EQ(Player_GetActor(&b), nullptr) << "a bench actor is not a player actor";

    Bench_UpdateModelFlags();
    EXPECT_EQ(Actor_GetBenchTail(bench)->flags & (BENCH_MODEL_PENDING | BENCH_MODEL_DONE), BENCH_MODEL_DONE);

    // The two actors stay where they are and swap roster players. The on-court flag belongs to the
    // player's game record, so it moves to the man coming in and is dropped by the one going out.
    Actor_SubstitutePlayer(court, bench);
    EXPECT_EQ(Actor_GetRosterPlayer(court), &b);
    EXPECT_EQ(Actor_GetRosterPlayer(bench), &a);
    EXPECT_TRUE(rb.flags & GAME_PLAYER_ON_COURT);
    EXPECT_FALSE(ra.flags & GAME_PLAYER_ON_COURT);
    EXPECT_EQ(Player_GetActor(&b), court);
}

TEST_F(ActorPools, NextTeammateRunsOnIntoTheBench)
{
    Actor_ClearAllActors();
    Actor_CreatePlayers(2, 0);
    Actor_CreateBench(1, 2);
    TEAM_AI_RECORD side{};
    COURT_ACTOR* p0 = Actor_GetPoolPlayer(0);
    COURT_ACTOR* p1 = Actor_GetPoolPlayer(1);
    COURT_ACTOR* b0 = Actor_GetPoolBench(0);
    p0->team = &side;
    p1->team = &side;
    b0->team = &side;
    // For players listLinkB is the link to the next man on the same side. When it runs out at p1
    // the search goes on with side.bench, and after the last bench actor it gives null.
    p0->listLinkB = reinterpret_cast<intptr_t>(p1);
    side.onCourt = p0;
    side.bench = b0;
    EXPECT_EQ(Actor_NextTeammate(p0), p1);
    EXPECT_EQ(Actor_NextTeammate(p1), b0);
    EXPECT_EQ(Actor_NextTeammate(b0), nullptr);
    EXPECT_EQ(Actor_GetRosterPlayer(Actor_GetLeadReferee()), nullptr);
}

TEST_F(ActorPools, MopBoySkeletonLinksPointBackwards)
{
    const int32_t* links = MopBoy_GetJointLinks();
    EXPECT_EQ(links[0], -1);
    // Each joint links to one with a smaller index, so a single pass in rising order meets the
    // linked joint first and no cycle can form. The -1 marks joint 0 as having no link.
    for (int32_t i = 1; i < MOP_BOY_JOINT_COUNT; ++i) {
        EXPECT_GE(links[i], 0);
        EXPECT_LT(links[i], i);
    }
    EXPECT_EQ(MopBoy_GetJointMask(), 0x1FFFFFFu);
    EXPECT_EQ(MopBoy_GetJointFlags(), 0u);
}

}  // namespace
