#include "basketball/code/ai/dunkattempt.h"
#include "basketball/code/ai/actorgeom.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/game_settings.h"

namespace {

// A home dunker and up to three away defenders in the pools, with the basket the dunker attacks
// at z 1272.54; every effective rating is cached, so the roster bytes decide only the base tests.
class DunkAttempt : public ::testing::Test {
protected:
    static constexpr int32_t kDefenders = 3;
    void SetUp() override
    {
        StandIn_Reset();
        // The ratings read the game type and sliders: a street game an earlier check played
        // must not change them.
        GameSettingsTest_Reset();
        Actor_ClearAllActors();
        Actor_CreatePlayers(1 + kDefenders, 0);
        TeamAI_SetUpRecords(1, 0, kDefenders, 0);
        Ball_CreatePool(1);
        int32_t i = 0;
        for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
            for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++i) {
                savedMotion[i] = a->motion;
                savedOwner[i] = a->owner;
                a->motion = &motions[i];
                a->owner = reinterpret_cast<intptr_t>(&roster[i]);
                roster[i].gameRecord = &records[i];
                roster[i].height = 200.0f;
                roster[i].ratings[5] = 80;
                roster[i].ratings[6] = 80;
                records[i].rosterPlayer = &roster[i];
                for (int32_t& r : records[i].ratingCache) r = 80;
                actors[i] = a;
            }
        }
        dunker = actors[0];
        Place(dunker, 0.0f, 1272.54f - 400.0f);
        for (int32_t d = 1; d <= kDefenders; ++d) Place(actors[d], 600.0f + 100.0f * static_cast<float>(d), 0.0f);  // far away
    }
    void TearDown() override
    {
        for (int32_t i = 0; i <= kDefenders; ++i) {
            actors[i]->motion = savedMotion[i];
            actors[i]->owner = savedOwner[i];
        }
        Ball_ReleasePool();
        Actor_CreatePlayers(0, 0);
        Actor_ClearAllActors();
        StandIn_Reset();
    }
    void Place(COURT_ACTOR* a, float x, float z, float height = 100.0f)
    {
        a->motion->current.position = VECTOR4{x, height, z, 1.0f};
    }
    int32_t Can(int32_t* contested = nullptr) { return Dunk_CanAttempt(dunker, contested); }

    COURT_ACTOR* actors[1 + kDefenders]{};
    COURT_ACTOR* dunker = nullptr;
    MOTION_RECORD motions[1 + kDefenders]{};
    MOTION_RECORD* savedMotion[1 + kDefenders]{};
    intptr_t savedOwner[1 + kDefenders]{};
    PLAYER_RECORD roster[1 + kDefenders]{};
    PLAYER_GAME_RECORD records[1 + kDefenders]{};
};

TEST_F(DunkAttempt, TheBaseDunkRatingMustBeSixty)
{
    roster[0].ratings[5] = 59;
    EXPECT_EQ(Can(), 0);
    roster[0].ratings[5] = 60;
    EXPECT_EQ(Can(), 1) << "an open lane";
    roster[0].ratings[5] = 20;
    EXPECT_EQ(Dunk_HasMinimumRating(dunker), 0) << "read clamped to 50";
}

TEST_F(DunkAttempt, CloseToTheBasketTheSecondRatingAndTheNearestDefenderDecide)
{
    Place(dunker, 0.0f, 1272.54f - 150.0f);
    struct CASE {
        int close;
        float defenderX;  // a defender beside the dunker, not between him and the basket
        int can;
        const char* what;
    } cases[] = {
        {74, 600.0f, 0, "74 or less never dunks close in"},
        {75, 600.0f, 1, "75 with nobody near"},
        {98, 140.0f, 0, "a defender within 152.4 cm"},
        {99, 140.0f, 1, "99 always passes the close test"},
    };
    for (const CASE& c : cases) {
        roster[0].ratings[6] = static_cast<uint8_t>(c.close);
        Place(actors[1], c.defenderX, 1272.54f - 150.0f - 60.0f);
        EXPECT_EQ(Can(), c.can) << c.what;
    }
    Place(dunker, 0.0f, 1272.54f - 213.36f - 1.0f);
    roster[0].ratings[6] = 50;
    Place(actors[1], 600.0f, 0.0f);
    EXPECT_EQ(Can(), 1) << "at 213.36 cm or more the close test is skipped";
}

TEST_F(DunkAttempt, DefendersAheadAskARatingByHeightAndAClearLane)
{
    // One defender ahead, off the lane: a 200 cm man needs 70.
    Place(actors[1], 250.0f, 1200.0f);
    for (int32_t& r : records[0].ratingCache) r = 69;
    EXPECT_EQ(Can(), 0);
    for (int32_t& r : records[0].ratingCache) r = 71;
    EXPECT_EQ(Can(), 1);
    // A second defender ahead raises it to 80.
    Place(actors[2], -250.0f, 1200.0f);
    EXPECT_EQ(Can(), 0);
    roster[0].height = 215.0f;
    EXPECT_EQ(Can(), 1) << "a taller man needs 70 with two ahead";
    // A defender standing in the lane blocks it; the same man fallen does not.
    for (int32_t& r : records[0].ratingCache) r = 99;
    Place(actors[2], 0.0f, 1272.54f - 300.0f);
    EXPECT_EQ(Can(), 0);
    // Positions carry the root's rise over the standing pose: a man placed on the floor stands,
    // one whose root is down at 40 cm has fallen.
    Place(actors[2], 0.0f, 1272.54f - 300.0f, 0.0f);
    EXPECT_EQ(Can(), 0) << "a defender standing on the floor";
    Place(actors[2], 0.0f, 1272.54f - 300.0f, 40.0f - ACTOR_STANDING_ROOT_HEIGHT);
    EXPECT_EQ(Can(), 1) << "a fallen defender";
}

TEST_F(DunkAttempt, ADefenderUnderTheBasketContestsTheDunk)
{
    for (int32_t& r : records[0].ratingCache) r = 99;
    Place(actors[1], 20.0f, 1272.54f - 30.0f);  // beyond the clear lane of a 99 dunker, inside the full one
    int32_t contested = 0;
    records[0].ratingCache[31] = 0;
    EXPECT_EQ(Dunk_ContestedFinishChance(dunker), 0.0f);
    EXPECT_EQ(Can(&contested), 0) << "no chance to finish";
    EXPECT_EQ(contested, 1);
    EXPECT_EQ(Can(), 1) << "not asked, the dunk is allowed";
    records[0].ratingCache[31] = 99;
    EXPECT_NEAR(Dunk_ContestedFinishChance(dunker), 0.2416f, 1e-4f);
    roster[0].height = 215.0f;
    EXPECT_FLOAT_EQ(Dunk_ContestedFinishChance(dunker), 0.25f) << "capped";
    int32_t tried = 0;
    Rand_GlobalSeed(5);
    for (int32_t i = 0; i < 400; ++i) tried += Can(&contested);
    EXPECT_NEAR(tried / 400.0f, 0.25f, 0.07f);
}

TEST_F(DunkAttempt, TheLaneTapersFromTheActorAndStopsAtItsLength)
{
    Place(actors[1], 60.0f, 1272.54f - 300.0f);  // 100 cm along, 60 to the side
    EXPECT_EQ(Dunk_LaneIsBlocked(dunker, 45.72f, 400.0f, 0.0f, 400.0f), 0);
    EXPECT_EQ(Dunk_LaneIsBlocked(dunker, 45.72f, 400.0f, 0.2f, 400.0f), 1) << "the lane is 65.72 wide there";
    EXPECT_EQ(Dunk_LaneIsBlocked(dunker, 45.72f, 50.0f, 0.2f, 400.0f), 0) << "the lane ends 50 cm out";
}

}  // namespace
