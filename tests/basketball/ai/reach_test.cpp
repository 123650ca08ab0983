// Reach steals: the chance blend and the steal chance, the entry choice and its reuse gap, the ball
// contact that only a shooter loses the ball to, the handler touch within the release window, the
// once-only foul draw, the pokes and the tokens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "tests/basketball/ai/rumble_probe.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/drill_probe.h"
#include "tests/support/steal_settings.h"
#include "tests/support/roll_rig.h"

namespace {

TEST(ReachChance, BlendScalesDownForNegativeModifiersAndTowardOneForPositive)
{
    struct CASE {
        float a, b, want;
    };
    for (const CASE& k : {CASE{0.4f, -0.5f, 0.2f}, CASE{0.4f, 0.5f, 0.7f}, CASE{0.4f, -1.0f, 0.0f}, CASE{0.4f, 0.0f, 0.4f},
                          CASE{0.0f, 1.0f, 1.0f}})
        EXPECT_FLOAT_EQ(Mvs_BlendChance(k.a, k.b), k.want) << k.a << " " << k.b;
}

// A handler and a thief built by hand, with one ball and no running game. SetUp points global
// state at members of the fixture, and TearDown has to take those pointers back before the members
// are destroyed.
class ReachFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        StealSettings_SetFoulSlider(0.5f);
        GameSettingsTest_BlankGame();
        // A fixed seed makes the random choices repeat from run to run.
        Rand_GlobalSeed(7);
        SetFrameTime(1.0f / 60.0f);
        // Starting at 10 seconds leaves room for events in the past, such as a ball released 0.5
        // seconds ago.
        Now(10.0f);
        Anm_InitChannels();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        handler.actor.index = 0;
        thief.actor.index = 5;
        thief.player.slot = 5;
        handler.actor.team = &offenceTeam;
        thief.actor.team = &defenceTeam;
        Game_GetState()->offence = &offenceTeam;
        Game_GetState()->defence = &defenceTeam;
        Game_GetState()->phase = PHASE_LIVE;
        for (TEST_ACTOR* t : {&handler, &thief}) t->moveState.current = &MoveDesc_Stand;
        handler.actor.contact = &contacts[0];
        thief.actor.contact = &contacts[1];
        thief.moveState.stealExposure = &exposure;
        // The two actors form the whole list of actors, handler first and thief last.
        handler.actor.nextActor = &thief.actor;
        Actor_SetAllActors(&handler.actor);
        Ball_CreatePool(1);
        ball = Ball_GetList();
        // The fixture lends its own body only when the pool's ball has none. TearDown takes back
        // just that one, by comparing the address.
        if (ball->physics == nullptr) ball->physics = &body;
        Ball_SetGameBall(ball);
        // The handler 150 cm out from the +z basket, the thief 100 cm behind him on the same line.
        Place(handler, 0.0f, BASKET_Z - 150.0f, 0.0f);
        Place(thief, 0.0f, BASKET_Z - 250.0f, 0.0f);
        handler.actor.ballMask = ~0u;
        Ball_AttachToPlayer(ball, &handler.actor);
        // Placed after the ball is attached, so that it sits at the handler's spot, 100 cm up,
        // whatever the attachment did with its position.
        BallBodyFixture_Place(ball->physics, {0.0f, 100.0f, BASKET_Z - 150.0f, 1.0f});
        Mvs_ReachInit();
    }
    void TearDown() override
    {
        // The reach entries outlive the fixture, but the clips bound to them belong to it. Left
        // bound, they would point to freed memory in the next test.
        for (int32_t i = 0; i < REACH_ENTRIES; ++i) Mvs_GetReachEntry(i)->clips[0] = Mvs_GetReachEntry(i)->clips[1] = nullptr;
        Mvs_ReachInit();
        Anm_InitChannels();
        // One test puts the handler in an ankle-breaker dribble through this slot, which is not
        // part of the fixture.
        PlayerMotion_GetSlot(&handler.actor)->state = 0;
        // A ball still held is released while both it and its holder exist. The pool is emptied
        // further down.
        if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        if (ball->physics == &body) ball->physics = nullptr;
        // The game ball is one of the pool's balls, so this pointer goes before the pool does.
        Ball_SetGameBall(nullptr);
        Ball_CreatePool(0);
        Mvs_SetMoveTable(nullptr);
        Game_GetState()->offence = nullptr;
        Game_GetState()->defence = nullptr;
        Game_GetState()->phase = 0;
        Actor_ClearAllActors();
        TimerRoot_Clear();
        StandIn_Reset();
        StealSettings_Restore();
        RollRig_Restore();
        GameSettingsTest_BlankGame();
    }
    static void Now(float t) { GameplayClock_Set(t); }
    static void Slider(float s) { StealSettings_SetFoulSlider(s); }
    static void Place(TEST_ACTOR& t, float x, float z, float facing)
    {
        t.motion.current.position = {x, 0.0f, z, 1.0f};
        // Turns degrees into a 16-bit angle in which a full turn is 65536, so 90 degrees become
        // 16384. The tests all use 0, which looks along +z, from the thief towards the handler.
        Anm_SetActorFacing(&t.actor, static_cast<ANGLE16>(std::lround(facing * 65536.0f / 360.0f)));
    }
    // Makes a one-second clip in memory. The fixture keeps the owner and returns a plain pointer,
    // which stays good until the fixture is destroyed.
    const ANM_CLIP* Clip()
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    // Every entry with both clips bound.
    void BindAll()
    {
        const ANM_CLIP* c = Clip();
        for (int32_t i = 0; i < REACH_ENTRIES; ++i) Mvs_GetReachEntry(i)->clips[0] = Mvs_GetReachEntry(i)->clips[1] = c;
        // Run again once the clips have changed, as is done wherever this file binds or unbinds
        // reach clips.
        Mvs_ReachInit();
    }
    // The thief in a reach with the given outcome words.
    REACH_PARAMS* InReach(int32_t success, int32_t twoHanded)
    {
        thief.moveState.current = &MoveDesc_ReachSteal;
        REACH_PARAMS* p = Mvs_GetReachParams(&thief.actor);
        std::memset(p, 0, sizeof(*p));
        p->success = success;
        p->twoHanded = twoHanded;
        Mvs_SetRecentMark(&thief.moveState);
        return p;
    }

    TEST_ACTOR handler, thief;
    PLAYER_RECORD thiefRoster{};
    // Linked to the thief in the energy test alone. Elsewhere he has no game record, and his
    // ratings count as 50.
    PLAYER_GAME_RECORD thiefRecord{};
    TEAM_AI_RECORD offenceTeam{}, defenceTeam{};
    CONTACT_RECORD contacts[2]{};
    STEAL_EXPOSURE exposure{};
    BALL_RECORD* ball = nullptr;
    BALL_BODY body{};
    // Held by pointer, so that growth of the vector does not move a clip that an entry already
    // points to.
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(ReachFixture, StealChanceBlendsWithTheSliderAndIsNilAtItsFloor)
{
    // Ratings 50 without a game record: 0.2 x 1.0 (within 152.4 cm) x 0.9 (hand rating 50).
    Slider(0.5f);
    EXPECT_NEAR(Mvs_GetReachStealChance(&handler.actor, &thief.actor), 0.18f, 1e-5f);
    Slider(0.75f);
    // A slider of 0.75 acts as a modifier of 0.1 in the chance blend: 0.18 + 0.1 x (1 - 0.18) =
    // 0.262. At 0.5 the slider is neutral.
    EXPECT_NEAR(Mvs_GetReachStealChance(&handler.actor, &thief.actor), 0.18f + 0.1f * 0.82f, 1e-5f);
    // At 0.05 and below the chance is exactly 0, not merely small. A slider that is not a number
    // is treated the same way.
    for (float s : {0.05f, 0.0f, -3.0f, std::nanf("")}) {
        Slider(s);
        EXPECT_EQ(Mvs_GetReachStealChance(&handler.actor, &thief.actor), 0.0f) << s;
    }
    // Farther out the basket curve falls: 426.72 cm gives 0.15.
    Slider(0.5f);
    Place(handler, 0.0f, BASKET_Z - 426.72f, 0.0f);
    EXPECT_NEAR(Mvs_GetReachStealChance(&handler.actor, &thief.actor), 0.2f * 0.15f * 0.9f, 1e-5f);
}

TEST_F(ReachFixture, AnEntryIsNotChosenAgainWithinTwentyFiveFrames)
{
    // Only entry 16 (two-handed, near, in front) fits a two-handed request in front of the thief.
    const ANM_CLIP* c = Clip();
    // An entry without clips cannot be chosen, so binding just this one makes the choice certain.
    Mvs_GetReachEntry(16)->clips[0] = Mvs_GetReachEntry(16)->clips[1] = c;
    Mvs_ReachInit();
    // This bit makes the request a two-handed one. It is cleared further down, before the
    // one-handed choices.
    thief.control.stateBits |= 0x4;
    REACH_PARAMS p{};
    ASSERT_EQ(Mvs_ReachChooseEntry(&thief.actor, &p), 16);
    EXPECT_EQ(p.twoHanded, 1);
    // Frames 1 to 24 fall inside the gap and give -1, meaning no entry. The advance after the loop
    // makes the 25th, and the entry is free again.
    for (int32_t f = 1; f < 25; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        EXPECT_EQ(Mvs_ReachChooseEntry(&thief.actor, &p), -1) << "frame " << f;
    }
    TimerRoot_Advance(1.0f / 60.0f);
    EXPECT_EQ(Mvs_ReachChooseEntry(&thief.actor, &p), 16) << "25 frames on";
    // A thief's rating 34 of 50 never gets the 65 entries.
    BindAll();
    thief.control.stateBits &= ~0x4u;
    // The choice is random, so a second's worth of frames is tried. A frame with no entry is
    // allowed; what matters is that a chosen one asks for no more than 50.
    for (int32_t i = 0; i < 60; ++i) {
        TimerRoot_Advance(1.0f / 60.0f);
        const int32_t e = Mvs_ReachChooseEntry(&thief.actor, &p);
        if (e >= 0) {
            EXPECT_LE(Mvs_GetReachEntry(e)->minRating, 50) << e;
        }
    }
}

// No clips are bound here, so no entry can be chosen. The request still starts, which is why 1 is
// expected, but the thief must not be left standing in a reach with nothing to play.
TEST_F(ReachFixture, WithNoEntryTheReachEndsAtOnce)
{
    // A dribbler: the steal pair is offered first (its gate asks the thief's steal factor).
    static const MOVE_DESCRIPTOR kDribble = {0x11u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    handler.moveState.current = &kDribble;
    PlayerMotion_GetSlot(&handler.actor)->state = 6;  // an ankle-breaker dribble
    thief.moveState.current = &MoveDesc_Stand;
    thief.control.requestedMove = 98;
    StandIn_ClearLog();
    ASSERT_EQ(Mvs_StartMoveWithParams(&thief.actor, &MoveDesc_StealRequest, nullptr), 1);
    EXPECT_NE(thief.moveState.current, &MoveDesc_ReachSteal);
}

TEST_F(ReachFixture, AReachArmsTheHandsAndReportsTheAttempt)
{
    BindAll();
    // Set beforehand so that the clearing done by the reach can be seen.
    exposure.stealWords[1] = 1;
    // With fatigue on, the reach costs energy. The lines below join the roster player, his game
    // record and the actor so that the cost has somewhere to go.
    GameSettings_GetRecord()->fatigue = 1;
    thiefRoster.gameRecord = &thiefRecord;
    thiefRecord.rosterPlayer = &thiefRoster;
    thiefRecord.energy = 1.0f;
    thief.actor.owner = reinterpret_cast<intptr_t>(&thiefRoster);
    StandIn_ClearLog();
    ASSERT_EQ(Mvs_StartMoveWithParams(&thief.actor, &MoveDesc_ReachSteal, nullptr), 1);
    ASSERT_EQ(thief.moveState.current, &MoveDesc_ReachSteal);
    EXPECT_NE(thief.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(contacts[1].priority, REACH_PRIORITY);
    EXPECT_NE(contacts[1].flags & CONTACT_FLAG_CATCH, 0u);
    EXPECT_EQ(contacts[1].ballContact, &Mvs_ReachBallContact);
    EXPECT_EQ(contacts[1].playerContact, &Mvs_ReachPlayerContact);
    EXPECT_EQ(exposure.stealWords[1], 0u) << "the busy word is cleared";
    // 0.001 x 1.5 = 0.0015, taken from a full 1.0.
    EXPECT_FLOAT_EQ(thiefRecord.energy, 1.0f - 0.0015f) << "the reach costs 0.001, by 1.5 at stamina 50";
    // The reach locks the thief. Opening the lock by hand lets the next move replace it without
    // playing the clip to its end.
    thief.moveState.lock = 0;
    Mvs_StartMove(&thief.actor, &MoveDesc_Stand);
    // Leaving the reach has to undo what it did to the contact record: the priority returns to 0,
    // the catch flag goes and the ordinary ball flag is set.
    EXPECT_EQ(contacts[1].priority, 0);
    EXPECT_EQ(contacts[1].flags & CONTACT_FLAG_CATCH, 0u);
    EXPECT_NE(contacts[1].flags & CONTACT_FLAG_BALL, 0u);
}

TEST_F(ReachFixture, OnlyAShooterLosesTheBallToTheReach)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    thief.PlaceJoint(20, 0.0f, 100.0f, 0.0f);
    // Marked as a success, so the refusal below is due to the handler's move and not to the
    // outcome of the reach.
    InReach(1, 0);
    // A dribbler (no shot): the reach does not knock the ball out.
    EXPECT_EQ(Mvs_ReachBallContact(&thief.actor, ball, 0x200000), 2);
    EXPECT_EQ(Ball_GetHolder(ball), &handler.actor);
    // Outside live play and the whistle, or without the mark, nothing.
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Mvs_ReachBallContact(&thief.actor, ball, 0x200000), 2);
    Game_GetState()->phase = PHASE_LIVE;
    Mvs_ClearRecentMark(&thief.actor);
    EXPECT_EQ(Mvs_ReachBallContact(&thief.actor, ball, 0x200000), 2);
    // A loose ball is batted: the touch is reported and the ball bounces off the hand.
    Mvs_SetRecentMark(&thief.moveState);
    Ball_Release(ball, BALL_STATE_LOOSE);
    StandIn_ClearLog();
    // Created before the contact, so that it catches a rumble the touch sends to the thief.
    RUMBLE_PROBE felt(&thief.actor);
    EXPECT_EQ(Mvs_ReachBallContact(&thief.actor, ball, 0x200000), 0);
    EXPECT_EQ(StandIn_CountOf("Drill_OnBallTouched"), 1u);
    EXPECT_TRUE(BallBodyFixture_HandSpin(ball->physics)) << "off the hand";
    EXPECT_FALSE(felt.Idle());
}

TEST_F(ReachFixture, HandFlagsAloneAreKeptOnlyWhenTheirSphereHoldsTheBall)
{
    InReach(1, 0);
    // Loose, so that the rule about shooters and dribblers does not come into it and the distance
    // alone decides.
    Ball_Release(ball, BALL_STATE_LOOSE);
    ball->physics->position = {0.0f, 100.0f, 0.0f, 1.0f};
    thief.PlaceJoint(20, 0.0f, 100.0f, 60.0f);  // 60 cm off: outside the sphere
    EXPECT_EQ(Mvs_ReachBallContact(&thief.actor, ball, 0x100000), 2);
    // The ball is now 15 cm from the hand, inside the sphere's radius of 20.32 cm.
    thief.PlaceJoint(20, 0.0f, 100.0f, 15.0f);
    EXPECT_EQ(Mvs_ReachBallContact(&thief.actor, ball, 0x100000), 0);
}

// Init enlarges the hand spheres in a table that outlives the call, so it has to know that it has
// already run. SetUp ran it once before this test. Doubling again would turn 20.32 into 40.64.
TEST_F(ReachFixture, InitTwiceDoesNotDoubleTheHandSpheresTwice)
{
    Mvs_ReachInit();
    const float once = Mvs_GetReachVolume(0)->radius;
    Mvs_ReachInit();
    EXPECT_FLOAT_EQ(Mvs_GetReachVolume(0)->radius, once);
    EXPECT_FLOAT_EQ(once, 20.32f);
}

TEST_F(ReachFixture, AReleasedBallIsItsReleasersForFourTenthsOfASecond)
{
    CONTACT_TOUCH touch{};
    // The length of the push is the depth the contact records: 3 and 4 at right angles give 5.
    touch.push[0] = {3.0f, 0.0f, 4.0f, 0.0f};
    touch.touched[4] = 0x400;  // an arm volume of the handler
    static const MOVE_DESCRIPTOR kShot = {0x06u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    handler.moveState.current = &kShot;
    // One age on each side of the 0.4 second limit. At 0.3 the handler still counts as having the
    // ball, and at 0.5 he does not.
    for (float age : {0.3f, 0.5f}) {
        REACH_PARAMS* p = InReach(0, 0);
        // The contact sets this word to stop a second judgement in the same reach. Without the
        // reset, the later age could be refused for that reason and not for its age.
        exposure.stealWords[1] = 0;
        // Attached first, so that the release that follows is the handler's own.
        Ball_AttachToPlayer(ball, &handler.actor);
        Ball_Release(ball, BALL_STATE_SHOT);
        // The release has just happened at clock 10, so its time is moved back to give the age
        // wanted.
        ball->releaseTime = 10.0f - age;
        const int32_t r = Mvs_ReachPlayerContact(&thief.actor, &handler.actor, &touch);
        if (age < 0.4f) {
            EXPECT_EQ(r, 0) << age;
            EXPECT_EQ(p->handler, &handler.actor);
            EXPECT_FLOAT_EQ(p->depth, 5.0f);
            EXPECT_EQ(exposure.stealWords[1], 1u) << "judged once a reach";
        } else {
            EXPECT_EQ(r, 2) << age;
            EXPECT_EQ(p->handler, nullptr);
        }
    }
}

TEST_F(ReachFixture, TheFoulDrawWaitsForDepthAndRunsOnce)
{
    WHISTLE_TRIAL whistle;
    REACH_PARAMS* p = InReach(0, 0);
    p->handler = &handler.actor;
    p->foulChance = 0.5f;
    // A pending contact shallower than the draw requires is put off once. The first call clears
    // this flag and draws nothing, and the second draws with the same depth.
    p->contactPending = 1;
    p->depth = 4.0f;
    Game_ResetRolls();
    RollRig_CallEvery();
    EXPECT_EQ(Mvs_ReachFoulDraw(&thief.actor), 0);
    EXPECT_EQ(RollRig_Latest(0, nullptr), nullptr) << "a shallow pending contact waits";
    EXPECT_EQ(p->contactPending, 0);
    EXPECT_EQ(Mvs_ReachFoulDraw(&thief.actor), 1);
    const GAME_ROLL* roll = RollRig_Latest(4, thief.actor.team);
    ASSERT_NE(roll, nullptr) << "drawn as foul kind 4";
    // 0.5 x the depth curve at 4 (0.9 at 0.5 to 1 at 6).
    EXPECT_NEAR(roll->chance, 0.5f * (0.9f + 0.1f * 3.5f / 5.5f), 1e-5f);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_SHOOTING_FOUL, &handler.actor)) << "a reach on the handler";
    const float drawnAt = roll->time;
    EXPECT_EQ(Mvs_ReachFoulDraw(&thief.actor), 0);
    EXPECT_EQ(RollRig_Latest(4, thief.actor.team)->time, drawnAt) << "never twice a reach";
    // The chance is capped at 0.9; a slider at 0 calls nothing.
    p->foulProcessed = 0;
    p->foulChance = 5.0f;
    Game_GetState()->phase = PHASE_LIVE;  // the whistle stopped play
    Slider(0.0f);
    // Empties the record of rolls, so that any roll found afterwards was made by the call below.
    Game_ResetRolls();
    EXPECT_EQ(Mvs_ReachFoulDraw(&thief.actor), 0);
    EXPECT_EQ(RollRig_Latest(0, nullptr), nullptr);
    p->foulProcessed = 0;
    Slider(0.5f);
    Mvs_ReachFoulDraw(&thief.actor);
    ASSERT_NE(RollRig_Latest(4, thief.actor.team), nullptr);
    // Uncapped, 5.0 x 0.964 would be about 4.8, far above what a chance can be.
    EXPECT_FLOAT_EQ(RollRig_Latest(4, thief.actor.team)->chance, 0.9f);
    RollRig_Restore();
}

TEST_F(ReachFixture, TokensSetTheTokenWordAndEndTheReachOneOnOne)
{
    InReach(0, 1);
    EXPECT_EQ(Mvs_IsTwoHandedReach(&thief.actor), 1);
    EXPECT_EQ(Mvs_IsReachTokenPassed(&thief.actor), 0);
    Mvs_SetReachTokenPassed(&thief.actor);
    EXPECT_EQ(Mvs_IsReachTokenPassed(&thief.actor), 1);
    // With five a side a passed token does not end the reach. With one a side the same call does.
    GameSettings_GetRecord()->playersPerSide = 5;
    Mvs_EndMoveIfFlagged(&thief.actor);
    EXPECT_EQ(thief.moveState.current, &MoveDesc_ReachSteal);
    GameSettings_GetRecord()->playersPerSide = 1;
    Mvs_EndMoveIfFlagged(&thief.actor);
    EXPECT_NE(thief.moveState.current, &MoveDesc_ReachSteal);
    // Both queries answer 0 once the thief has left the reach, whatever its parameters held
    // before.
    EXPECT_EQ(Mvs_IsReachTokenPassed(&thief.actor), 0) << "0 outside a reach";
    EXPECT_EQ(Mvs_IsTwoHandedReach(&thief.actor), 0);
}

TEST_F(ReachFixture, APostPokeAtABallBehindTheThiefOrOutOfReachIsRefused)
{
    const ANM_CLIP* c = Clip();
    // These rows are separate from the reach entries and TearDown does not clear them, so the test
    // unbinds them itself at the end.
    for (int32_t i = 0; i < POST_POKE_ROWS; ++i) Mvs_GetPostPokeRow(i)->clips[0] = Mvs_GetPostPokeRow(i)->clips[1] = c;
    struct CASE {
        float ballZ;
        int32_t started;
    };
    // The thief at 250 cm out, the holder 100 cm nearer the basket.
    for (const CASE& k : {CASE{BASKET_Z - 150.0f, 1}, CASE{BASKET_Z - 260.0f, 0}, CASE{BASKET_Z + 20.0f, 0}}) {
        // A poke that started leaves the thief locked, so he is unlocked and stood up again before
        // each case.
        thief.moveState.lock = 0;
        Mvs_StartMove(&thief.actor, &MoveDesc_Stand);
        ball->physics->position = {0.0f, 100.0f, k.ballZ, 1.0f};
        EXPECT_EQ(Mvs_TryPostPoke(&thief.actor, 0), k.started) << k.ballZ;
        EXPECT_EQ(thief.moveState.current == &MoveDesc_Poke, k.started == 1) << k.ballZ;
        if (k.started) {
            EXPECT_NE(thief.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        }
    }
    // The thief leaves any poke before the clips are unbound, so no move is left relying on a row
    // without clips.
    thief.moveState.lock = 0;
    Mvs_StartMove(&thief.actor, &MoveDesc_Stand);
    for (int32_t i = 0; i < POST_POKE_ROWS; ++i) Mvs_GetPostPokeRow(i)->clips[0] = Mvs_GetPostPokeRow(i)->clips[1] = nullptr;
}

}  // namespace
