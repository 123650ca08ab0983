// The drill's screen pair and the set piece on the headless game's home players.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/balldemand.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/movestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"

#include <memory>
#include <vector>

namespace {

// A clip set of one-second clips: participant i stands 100 cm ahead of participant 0 for each i.
struct TEST_SET {
    // Set() casts this struct to a SYNC_ANIM_SET, so count has to stay first with the entries
    // right behind it; a field put between them would shift what the code under test reads.
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[SYNC_MAX_PARTICIPANTS];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

class SetPiece : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> home, away;
    std::unique_ptr<CLIP_MEMORY> clip;
    // Every group built in a test points at this one member, so a later call of Set() also changes
    // what an earlier pointer sees, and the pointers are good only while the fixture lives.
    TEST_SET set{};
    uint32_t loaded = 0;
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) home.push_back(a);
        for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) away.push_back(a);
        // Home players start with empty behaviour stacks, so whatever Bhv_Find later turns up on
        // them comes from the test itself.
        for (COURT_ACTOR* a : home) Bhv_ClearAll(a);
        SetPiece_Reset();
        clip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        // Set entries hold a clip address in 32 bits. The cast drops any upper half, so it works
        // only for clip memory placed below 4 GB.
        loaded = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip->Loaded()));
    }
    void TearDown() override
    {
        // A test may have pointed these rows at the fixture's own set, which dies with it; they
        // are emptied so that no later search follows a stale pointer.
        for (int32_t row = 0; row < BALL_DEMAND_BALL_ROWS; ++row) {
            Mvs_SetBallDemandSet(BALL_DEMAND_FORM_BALL, row, 0, nullptr);
            Mvs_SetBallDemandSet(BALL_DEMAND_FORM_BALL, row, 1, nullptr);
        }
        // Reset comes before the game stops because the record's requirement still points at the
        // game's actors.
        SetPiece_Reset();
        game.Stop();
        StandIn_Reset();
    }
    // Moves the clock without stepping the game, so a behaviour notices the new time only when Run
    // is called on its actor.
    static void Advance(float seconds) { TimerRoot_Get()->time += seconds; }
    static void Run(COURT_ACTOR* a) { Bhv_RunTop(a, a->behaviours); }
    const SYNC_ANIM_SET* Set(int32_t count)
    {
        set.count = static_cast<uint32_t>(count);
        // Set(3) gives offsets of 0, 100 and 200 cm. The loop has no bound of its own, so count
        // must not pass SYNC_MAX_PARTICIPANTS.
        for (int32_t i = 0; i < count; ++i) set.entries[i] = {loaded, 0.0f, 100.0f * static_cast<float>(i), 0};
        return set.Set();
    }
    // A group of home players 1.. standing on their places and facing their headings, the first
    // the trigger.
    void Requirement(int32_t count)
    {
        // Fills the set piece's shared record by hand in place of SetPiece_FindGroup, so the start
        // and timing tests do not hang on the search. It must run before SetPiece_StartWithGroup,
        // and home needs at least count + 1 players because home[0] is left out.
        SET_PIECE_REQUIREMENT& r = SetPiece_GetRecord()->requirement;
        r = SET_PIECE_REQUIREMENT{};
        r.count = count;
        r.trigger = 0;
        r.group.placement.set = Set(count);
        r.group.placement.count = count;
        r.group.placement.speed = 1.0f;
        r.group.alignment.averageScale = 1.0f;
        for (int32_t i = 0; i < count; ++i) {
            COURT_ACTOR* a = home[1 + i];
            r.participants[i] = a;
            r.spots[i] = a->motion->current.position;
            r.values[i] = i == 0 ? 1 : 0;
            r.group.placement.actors[i] = a;
            // Places and headings are copied from where each player is now, so nobody has any way
            // to go until TriggerAway moves one.
            r.group.alignment.targets[i] = a->motion->current.position;
            r.group.alignment.targetHeadings[i] = Anm_GetActorFacing(a);
        }
    }
    // The trigger stands `away` cm from his place along x.
    void TriggerAway(float away)
    {
        const SET_PIECE_REQUIREMENT& r = SetPiece_GetRecord()->requirement;
        const VECTOR4 spot = r.group.alignment.targets[0];
        // He is placed from the fixed target rather than from where he stands, so repeated calls
        // do not add up.
        Motion_PlaceActor(r.participants[0], 0, spot.x + away, spot.z);
    }
    static bool InGroupAnimation(const COURT_ACTOR* a) { return a->moveState->current == &MoveDesc_BallDemand; }
};

// The set piece's group is its ball-demand animation around the player and his matched
// opponent: they are its participants, their spots its places and the player its trigger.
TEST_F(SetPiece, TheGroupIsTheBallDemandAnimationAroundThePlayerAndHisOpponent)
{
    for (int32_t row = 0; row < BALL_DEMAND_BALL_ROWS; ++row) Mvs_SetBallDemandSet(BALL_DEMAND_FORM_BALL, row, 0, Set(2));
    COURT_ACTOR* player = home[1];
    COURT_ACTOR* opponent = away[1];
    Defense_SetMatchup(opponent, player);
    ASSERT_EQ(Defense_FindMatchedPlayer(player), opponent);
    const float d = static_cast<float>(Game_GetOffenseDirection());
    // The holder far back, the player facing him with his opponent behind; everyone else away.
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), home[0]);
    // With d = 1 the holder is at z -200, the player at 550 and the opponent at 650. Both face the
    // holder, so the player is 100 cm ahead of his opponent, the spacing Set(2) asks for. With d =
    // -1 the layout is mirrored.
    Motion_PlaceActor(home[0], 0, 300.0f, -200.0f * d);
    Motion_PlaceActor(player, 0, 300.0f, 550.0f * d);
    Motion_PlaceActor(opponent, 0, 300.0f, 650.0f * d);
    Anm_SetActorFacing(player, d > 0.0f ? 0x8000 : 0);
    Anm_SetActorFacing(opponent, d > 0.0f ? 0x8000 : 0);
    for (size_t i = 2; i < home.size(); ++i) Motion_PlaceActor(home[i], 0, -600.0f, (-300.0f - 100.0f * static_cast<float>(i)) * d);
    for (size_t i = 0; i < away.size(); ++i)
        if (away[i] != opponent) Motion_PlaceActor(away[i], 0, -500.0f, (-300.0f - 100.0f * static_cast<float>(i)) * d);
    SET_PIECE_REQUIREMENT r{};
    ASSERT_EQ(SetPiece_FindGroup(player, 2, &r), 1) << "a ball-relative placement fits the pair";
    ASSERT_EQ(r.count, 2);
    // Indexing by r.trigger leaves the search free to put the player in either slot.
    EXPECT_EQ(r.participants[r.trigger], player) << "the player who asked leads it";
    EXPECT_EQ(r.participants[1 - r.trigger], opponent);
    EXPECT_EQ(r.values[r.trigger], 1);
    EXPECT_EQ(r.values[1 - r.trigger], 0);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(r.spots[i].x, r.group.alignment.targets[i].x);
        EXPECT_EQ(r.spots[i].z, r.group.alignment.targets[i].z);
    }
    EXPECT_LT(SetPiece_GroupSpread(&r), BALL_DEMAND_COST_LIMIT + 0.01f);
    EXPECT_EQ(SetPiece_FindGroup(player, 1, &r), 0) << "no basket placement is authored here";
    EXPECT_EQ(SetPiece_GroupSpread(nullptr), FLT_MAX);
    Defense_SetMatchup(opponent, nullptr);
}

TEST_F(SetPiece, ASpacerWhoFindsEverySpotTakenKeepsStanding)
{
    COURT_ACTOR* spacer = home[1];
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), home[0]);
    const float d = static_cast<float>(Game_GetOffenseDirection());
    // The mate, his opponent and the ball all on one side of the spacer: no screen to set. Every
    // spacing spot on the far side is held by a teammate (one stands between two of them).
    Motion_PlaceActor(spacer, 0, -400.0f, 400.0f * d);
    Motion_PlaceActor(home[0], 0, 0.0f, 670.56f * d);
    Motion_PlaceActor(home[2], 0, 304.8f, 834.39f * d);
    Motion_PlaceActor(home[3], 0, 243.84f, 1158.24f * d);
    Motion_PlaceActor(home[4], 0, 601.98f, 1272.54f * d);
    Motion_PlaceActor(away[0], 0, 330.0f, 860.0f * d);
    for (size_t i = 1; i < away.size(); ++i) Motion_PlaceActor(away[i], 0, 700.0f, -500.0f * d);
    Bhv_StartScreenOrSpace(spacer);
    // The first run comes with no time passed and can only show him waiting; the second, at 3.5 s,
    // is past the wait and has to look for a spot.
    Run(spacer);
    EXPECT_EQ(spacer->control->desiredSpeed, 0.0f) << "he waits out his 3 s";
    Advance(3.5f);
    Run(spacer);
    EXPECT_EQ(Bhv_Find(spacer->behaviours, &Bhv_MoveToSpotState), nullptr) << "every spot taken: he stays";
    EXPECT_EQ(Bhv_GetTop(spacer->behaviours)->state, &Bhv_ScreenOrSpace);
    // One spot given up: he goes to it.
    Motion_PlaceActor(home[4], 0, -700.0f, -500.0f * d);
    Bhv_ClearAll(spacer);
    Bhv_StartScreenOrSpace(spacer);
    // No run comes before the clock moves this time: the wait counts from the start call, so a
    // single run already finds it over.
    Advance(3.5f);
    Run(spacer);
    EXPECT_NE(Bhv_Find(spacer->behaviours, &Bhv_MoveToSpotState), nullptr) << "a free spacing spot is taken";
}

TEST_F(SetPiece, AGroupStillSpreadAfterTwoSecondsEndsWithoutItsAnimation)
{
    Requirement(2);
    ASSERT_EQ(SetPiece_StartWithGroup(home[1], 2, 1), 1);
    EXPECT_EQ(SetPiece_StartWithGroup(home[1], 2, 1), 0) << "a second start is refused while active";
    EXPECT_EQ(SetPiece_TryStart2(home[1], 1), 0);
    ASSERT_NE(Bhv_Find(home[2]->behaviours, &SetPiece_Participant), nullptr);
    TriggerAway(180.0f);  // spread 90
    // Only the second participant is run. The spread of 90 is well over the 50 that two players
    // are allowed, and the trigger's own behaviour gets no turn, so the way out is the time limit,
    // passed at 2.1 s.
    Run(home[2]);
    Advance(2.1f);
    Run(home[2]);
    EXPECT_EQ(Bhv_Find(home[2]->behaviours, &SetPiece_Participant), nullptr) << "he gave up";
    EXPECT_FALSE(InGroupAnimation(home[1]));
    EXPECT_FALSE(InGroupAnimation(home[2]));
    EXPECT_EQ(SetPiece_GetRecord()->active, 0) << "an exit ends the set piece";
}

TEST_F(SetPiece, TheTriggerStartsAtFiftyWithTwoAndSixtyWithMore)
{
    const struct {
        int32_t count;
        float spread;
        bool starts;
    } cases[] = {{2, 50.0f, true}, {2, 55.0f, false}, {3, 60.0f, true}, {3, 61.0f, false}};
    for (const auto& c : cases) {
        // A case that did not start leaves its set piece active, which would refuse the next
        // start, and one that did leaves its trigger in the group animation; both are undone here.
        // Nobody is walked back, since Requirement takes the present positions as the new places.
        SetPiece_Reset();
        for (COURT_ACTOR* a : home) {
            Bhv_ClearAll(a);
            Mvs_StandActor(a);
        }
        Requirement(c.count);
        ASSERT_EQ(SetPiece_StartWithGroup(home[1], 2, 1), 1);
        // One of them away from his place: the spread is half that distance (nobody turned).
        TriggerAway(2.0f * c.spread - 0.01f);
        // For a spread of 50 he stands 99.99 cm away, which gives 49.995; the spare hundredth
        // keeps a case on the limit from tipping over it through rounding. The half holds for
        // three players too: 60 needs 119.99 cm.
        ASSERT_NEAR(SetPiece_GroupSpread(&SetPiece_GetRecord()->requirement), c.spread, 0.01f);
        Run(home[1]);
        EXPECT_EQ(InGroupAnimation(home[1]), c.starts) << c.count << " at " << c.spread;
        if (c.starts) {
            EXPECT_EQ(Mvs_GetBallDemandWord(home[1], 0), 1) << "the caller's value";
            EXPECT_EQ(Mvs_GetBallDemandWord(home[1], 1), 2) << "the set piece's kind";
            EXPECT_EQ(Mvs_IsDemandingBall(home[1]), 1) << "the trigger leads";
        }
    }
}

// The behaviour init at a game's start clears a set piece left running.
TEST_F(SetPiece, TheBehaviourInitClearsARunningSetPiece)
{
    Requirement(2);
    ASSERT_EQ(SetPiece_StartWithGroup(home[1], 2, 1), 1);
    Bhv_InitAll();
    EXPECT_EQ(SetPiece_GetRecord()->active, 0);
    // A count of 0 shows that the requirement was wiped and the record not merely marked inactive.
    EXPECT_EQ(SetPiece_GetRecord()->requirement.count, 0);
}

}  // namespace
