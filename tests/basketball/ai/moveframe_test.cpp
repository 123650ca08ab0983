#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/passreceiver.h"

#include <gtest/gtest.h>

#include "common/code/animation/anmclip.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../actor_fixture.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/cameraman.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/waitmove.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/freethrow.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "common/code/arena/weather.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/game_settings.h"

namespace {

// Does nothing when called. It is a non-null value to seed kindCallback with, so that a kind
// expected to have no callback shows that the old pointer was really overwritten.
void RecordStepForKinds(COURT_ACTOR*) {}

void SetNow(float t) { GameplayClock_Set(t); }

class MoveFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        TimerRoot_Init();
        Anm_InitChannels();  // slot 0's channels are the fixture actor's; no script left by others
        SetNow(0.0f);
    }
    // The height sits in the translation row of the joint matrix, m[3][1]. The first argument
    // feeds footDown[0] and the second footDown[1], so the two feet can be moved apart.
    void SetFeet(float y4, float y8)
    {
        a.joints[ACTOR_JOINT_FOOT_B].m[3][1] = y4;
        a.joints[ACTOR_JOINT_FOOT_A].m[3][1] = y8;
    }
    TEST_ACTOR a;
};

}  // namespace

TEST_F(MoveFrame, FeetLandAtTwelveAndLiftAtFifteen)
{
    // The outcome depends on the earlier flag as well as on the height, so a case carries both.
    struct CASE {
        int32_t wasDown;
        float y;
        int32_t down;
    };
    // Between the two limits a foot keeps its state: at 13 a foot that was down stays down and one
    // that was up stays up. The limits themselves count: 12.0 lands while 12.01 does not, and 15.0
    // lifts while 14.99 does not.
    const CASE kCases[] = {
        {1, 13.0f, 1}, {0, 13.0f, 0}, {0, 12.0f, 1}, {0, 12.01f, 0},
        {1, 14.99f, 1}, {1, 15.0f, 0}, {1, -3.0f, 1}, {0, 40.0f, 0},
    };
    for (const CASE& c : kCases) {
        // The update overwrites these flags, so they are set again for each case; otherwise the
        // result of the previous case would be the starting state of the next.
        a.moveState.footDown[0] = a.moveState.footDown[1] = c.wasDown;
        SetFeet(c.y, c.y);
        Mvs_UpdateFootContacts(&a.moveState, &a.actor);
        EXPECT_EQ(a.moveState.footDown[0], c.down) << c.wasDown << " at " << c.y;
        EXPECT_EQ(a.moveState.footDown[1], c.down) << c.wasDown << " at " << c.y;
    }
    // Each foot its own flag: joint 4 the first, joint 8 the second.
    a.moveState.footDown[0] = a.moveState.footDown[1] = 1;
    SetFeet(30.0f, 5.0f);
    Mvs_UpdateFootContacts(&a.moveState, &a.actor);
    EXPECT_EQ(a.moveState.footDown[0], 0);
    EXPECT_EQ(a.moveState.footDown[1], 1);
}

// On a pooled actor's joints the test is kept while nothing writes them; every write (marked, or
// through a lent buffer), a move of the buffer and a flag set by hand test again.
TEST(FootTestOnPooledJoints, EveryWriteOrFlagSetTestsAgain)
{
    StandIn_Reset();
    StandIn_SetAnswer("Mascot_IsAvailable", 0);
    Actor_ClearAllActors();
    Actor_CreatePlayers(1, 0);
    Motion_InitAll();
    Mvs_SetupActorMoveStates(0);
    COURT_ACTOR* a = Actor_GetOnCourtPlayers();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->moveState, nullptr);
    MATRIX4 other[ACTOR_JOINT_COUNT];
    // Keeps the address of the pool's own buffer, so that a later step can put it back after
    // another buffer has been swapped in.
    MATRIX4* pooled = a->jointMatrices.Unmarked();
    const auto feet = [](MATRIX4* j, float y4, float y8) {
        j[ACTOR_JOINT_FOOT_B].m[3][1] = y4;
        j[ACTOR_JOINT_FOOT_A].m[3][1] = y8;
    };
    // The steps form one sequence. Each starts from the joints and flags the previous one left, so
    // reordering them changes the expected values.
    struct STEP {
        const char* name;
        std::function<void()> change;
        int32_t down4, down8;
    };
    // Setting the flags by hand leaves the feet at 30, above the lift height, so a fresh test must
    // clear both flags again; a kept result would leave them at 1. The last step writes through
    // Unmarked() and is still noticed, because the buffer was lent in the step before.
    const STEP steps[] = {
        {"both feet on the floor", [&] { feet(Actor_WriteJoints(a), 5.0f, 5.0f); }, 1, 1},
        {"nothing written", [] {}, 1, 1},
        {"both lifted", [&] { feet(Actor_WriteJoints(a), 30.0f, 30.0f); }, 0, 0},
        {"nothing written again", [] {}, 0, 0},
        {"the flags set down by hand", [&] { a->moveState->footDown[0] = a->moveState->footDown[1] = 1; }, 0, 0},
        {"one foot down", [&] { feet(Actor_WriteJoints(a), 30.0f, 0.0f); }, 0, 1},
        {"another buffer", [&] {
             // Copying all the joints first means the new buffer differs from the pool's in the
             // two foot heights alone. The pool's buffer keeps 30 and 0, which is why going back
             // to it gives 0 and 1 without a write.
             std::memcpy(other, static_cast<const MATRIX4*>(a->jointMatrices), sizeof other);
             feet(other, 0.0f, 30.0f);
             a->jointMatrices = other;
         }, 1, 0},
        {"back to the pool's, unwritten", [&] { a->jointMatrices = pooled; }, 0, 1},
        {"a lent buffer written", [&] { feet(Actor_LendJoints(a), 40.0f, 40.0f); }, 0, 0},
        {"the lent buffer written again", [&] { feet(a->jointMatrices.Unmarked(), 2.0f, 2.0f); }, 1, 1},
    };
    for (const STEP& step : steps) {
        step.change();
        Mvs_UpdateFootContacts(a->moveState, a);
        EXPECT_EQ(a->moveState->footDown[0], step.down4) << step.name;
        EXPECT_EQ(a->moveState->footDown[1], step.down8) << step.name;
    }
    Actor_ClearAllActors();
    StandIn_Reset();
}

// A landing foot of a controlled player splashes the wet floor of a street game in the rain: at
// the landing bone's spot, once, and not for the computer's players.
TEST_F(MoveFrame, OnlyAControlledLandingFootPostsAPlant)
{
    ARENA_RECORD outdoor{};
    outdoor.kind = 3;
    GameSettingsTest_Reset();
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    settings->gameType = 7;
    settings->arena = &outdoor;
    settings->weather = 1;
    Weather_Init();
    ASSERT_EQ(Weather_GetState()->rain, 1);
    // Collects copies of the splashes that still have life left, in table order, so a newer splash
    // can be checked by its index.
    const auto Splashes = [] {
        std::vector<WEATHER_SPLASH> live;
        for (const WEATHER_SPLASH& s : Weather_GetState()->splashes)
            if (s.life > 0) live.push_back(s);
        return live;
    };
    a.motion.velocityRing.averageX = 300.0f;  // running along x
    a.joints[ACTOR_JOINT_FOOT_A].m[3][0] = 7.0f;
    a.joints[ACTOR_JOINT_FOOT_A].m[3][2] = -40.0f;
    // Index -1 marks a player run by the computer. Both feet are at 10 and land in this update, so
    // the missing splash comes from the controller test and not from the height.
    a.control.controllerIndex = -1;
    SetFeet(10.0f, 10.0f);
    Mvs_UpdateFootContacts(&a.moveState, &a.actor);
    EXPECT_TRUE(Splashes().empty()) << "the computer's feet are silent";
    // The silent update has already put both feet down. Without clearing the flags the next update
    // would see no landing, and so no splash.
    a.moveState.footDown[0] = a.moveState.footDown[1] = 0;
    a.control.controllerIndex = 2;
    // 20 is above the landing height and 10 below it, so just the foot on joint 8 lands. Its
    // matrix was given x 7 and z -40, which the splash must repeat.
    SetFeet(20.0f, 10.0f);
    Mvs_UpdateFootContacts(&a.moveState, &a.actor);
    ASSERT_EQ(Splashes().size(), 1u) << "one foot landed";
    EXPECT_EQ(Splashes()[0].x, 7) << "joint 8's";
    EXPECT_EQ(Splashes()[0].z, -40);
    EXPECT_EQ(Splashes()[0].heading & 3, 1) << "on the ground and free: the light splash";
    Mvs_UpdateFootContacts(&a.moveState, &a.actor);
    EXPECT_EQ(Splashes().size(), 1u) << "a foot already down posts nothing";
    // In the air or in contact the splash is the heavy one; an indoor game type makes none.
    a.moveState.footDown[1] = 0;
    // The low two bits of the splash heading tell the two kinds apart: 1 for the light splash, 0
    // for the heavy one. This instance flag switches the same landing from the first to the
    // second.
    a.instance.flags |= 0x100;
    Mvs_UpdateFootContacts(&a.moveState, &a.actor);
    ASSERT_EQ(Splashes().size(), 2u);
    EXPECT_EQ(Splashes()[1].heading & 3, 0);
    // The foot is lifted again so that it does land in the next update; the game type is then the
    // one thing that holds the splash back.
    a.moveState.footDown[1] = 0;
    settings->gameType = 0;
    Mvs_UpdateFootContacts(&a.moveState, &a.actor);
    EXPECT_EQ(Splashes().size(), 2u) << "feet splash in the street and training games only";
    Weather_Shutdown();
    GameSettingsTest_Reset();
}

TEST_F(MoveFrame, RecentMarkLastsSixSeconds)
{
    // Marked at 10.0, the mark counts up to and including 16.0. At 16.01 it has expired, and from
    // then on its time reads as the largest float, the value for no mark.
    SetNow(10.0f);
    Mvs_MarkActorRecent(&a.actor);
    EXPECT_EQ(Mvs_GetRecentMarkTime(&a.moveState), 10.0f);
    SetNow(16.0f);
    EXPECT_EQ(Mvs_GetRecentMark(&a.moveState), 1) << "6.0 s old still counts";
    SetNow(16.01f);
    EXPECT_EQ(Mvs_GetRecentMark(&a.moveState), 0);
    EXPECT_EQ(Mvs_GetRecentMarkTime(&a.moveState), std::numeric_limits<float>::max());
    SetNow(16.5f);
    // A fresh mark at the current time, so the 0 that follows comes from the clearing call and not
    // from age.
    Mvs_SetRecentMark(&a.moveState);
    Mvs_ClearRecentMarkAndSettle(&a.actor);
    EXPECT_EQ(Mvs_GetRecentMark(&a.moveState), 0);
    EXPECT_EQ(Mvs_GetRecentMark(nullptr), 0);
}

TEST_F(MoveFrame, EndDribbleNotifiesOnceAndKeepsAGrantedRedribble)
{
    // Bits in the top 16 of the 64-bit flags. They must survive every call here, which fails if a
    // mask is ever narrowed to 32 bits.
    const uint64_t high = 0xABCD000000000000ull;
    GAME_RULES* rules = Game_GetRules();
    a.moveState.moveFlags = high | 0x20 | 0x80000 | 0x100000;
    rules->passFlag = 0;
    Mvs_EndDribble(&a.actor, "test", 1);
    EXPECT_EQ(rules->passFlag, 1) << "the game state hears of the ended dribble";
    EXPECT_EQ(a.moveState.moveFlags, high | 0x20 | 0x80000 | 0x100000) << "with 0x20 the flags stay";

    // Without 0x20 the call does change the flags: 0x80000 and 0x100000 go, 0x10 comes, and 0x2
    // stays. The 0x10 then makes a second call leave passFlag alone.
    a.moveState.moveFlags = high | 0x80000 | 0x100000 | 0x2;
    StandIn_ClearLog();
    Mvs_EndDribble(&a.actor, "test", 1);
    EXPECT_EQ(rules->passFlag, 1);
    rules->passFlag = 0;
    Mvs_EndDribble(&a.actor, "test", 2);
    EXPECT_EQ(rules->passFlag, 0) << "an ended dribble ends once";
    EXPECT_EQ(a.moveState.moveFlags, high | 0x10 | 0x2);

    // For an actor who is not a player the flags still gain 0x10, but the shared rules record is
    // not touched.
    a.actor.kind = ACTOR_KIND_BENCH;
    a.moveState.moveFlags = 0;
    StandIn_ClearLog();
    Mvs_EndDribble(&a.actor, "test", 3);
    EXPECT_EQ(rules->passFlag, 0) << "only players tell the game state";
    Game_ResetRules();
    EXPECT_EQ(a.moveState.moveFlags, 0x10u);
}

// A dribble reads live from the step that puts the ball on the floor, through the model's step
// every frame and the bounces, until a move picks it up; a granted dribble is not one yet.
TEST_F(MoveFrame, ADribbleIsLiveFromItsStartThroughItsBouncesUntilItIsPickedUp)
{
    // Each value stands for one call on the move state, so the table can spell out a whole
    // possession as a sequence. The flags carry over from step to step.
    enum OP { START, BOUNCE, PICK_UP, GRANT, RESET };
    struct STEP {
        const char* name;
        OP op;
        int32_t dribbling;
    };
    // PICK_UP trades 0x10 for 0x20, and with 0x20 set a START leaves the flags alone, so the
    // dribble step after a pick-up reads 0. RESET clears both, which lets the next START count
    // again.
    const STEP steps[] = {
        {"the dribble starts", START, 1},
        {"the dribble model marks it again the next frame", START, 1},
        {"its first floor touch", BOUNCE, 1},
        {"a later frame of the same dribble", START, 1},
        {"picked up by a pass or a shot", PICK_UP, 0},
        {"a dribble step while picked up starts none", START, 0},
        {"the flags reset for a new holder", RESET, 0},
        {"he dribbles again", START, 1},
        {"a granted dribble is held until it starts", GRANT, 0},
    };
    a.moveState.moveFlags = 0x2 | 0x4000000000ull;
    EXPECT_EQ(Mvs_IsDribbling(&a.actor), 0) << "a holder who has not dribbled yet";
    for (const STEP& s : steps) {
        switch (s.op) {
        case START: Mvs_EndDribble(&a.actor, "test", 1); break;
        case BOUNCE: Mvs_HoldEndedDribble(&a.actor); break;
        case PICK_UP: Mvs_AllowRedribble(&a.actor); break;
        case GRANT: Mvs_GrantNewDribble(&a.actor); break;
        case RESET: Mvs_ResetDribbleFlags(&a.actor, "test", 1); break;
        }
        EXPECT_EQ(Mvs_IsDribbling(&a.actor), s.dribbling) << s.name << " (flags " << std::hex << a.moveState.moveFlags << ")";
    }
    EXPECT_EQ(Mvs_IsDribbling(nullptr), 0);
    Game_ResetRules();
}

TEST_F(MoveFrame, RedribbleGrantsHoldsAndHands)
{
    // The second value lies above bit 31 and must pass through all of these calls. Holding adds
    // 0x10000000 beside 0x10; allowing a redribble swaps 0x10 for 0x20 and keeps the hold bit; the
    // reset clears them all.
    a.moveState.moveFlags = 0x10 | 0x1000000000ull;
    Mvs_HoldEndedDribble(&a.actor);
    EXPECT_EQ(a.moveState.moveFlags, 0x10000010u | 0x1000000000ull);
    Mvs_AllowRedribble(&a.actor);
    EXPECT_EQ(a.moveState.moveFlags, 0x10000020u | 0x1000000000ull);
    Mvs_AllowRedribble(&a.actor);
    EXPECT_EQ(a.moveState.moveFlags, 0x10000020u | 0x1000000000ull) << "nothing to allow without 0x10";
    Mvs_HoldEndedDribble(&a.actor);
    Mvs_ResetDribbleFlags(&a.actor, "test", 1);
    EXPECT_EQ(a.moveState.moveFlags, 0x1000000000ull);
    a.moveState.moveFlags = 0x10;
    // From 0x10 alone a grant gives 0x60: 0x10 is removed, and 0x20 and 0x40 are set together.
    Mvs_GrantNewDribble(&a.actor);
    EXPECT_EQ(a.moveState.moveFlags, 0x60u);

    MOVE_DESCRIPTOR d{0, nullptr, nullptr, nullptr, nullptr};
    a.moveState.current = &d;
    struct CASE {
        uint32_t kind;
        uint64_t hands;
    };
    // The two low bits of moveFlags are the hands. Kinds 17 and 22 take both hands, giving 3,
    // while 18 and 21 stay with the one hand, giving 1. Kind 18 follows a 3, so its result also
    // shows that Mvs_SetBallHandOne clears the second bit.
    for (const CASE& c : {CASE{17, 3}, CASE{18, 1}, CASE{21, 1}, CASE{22, 3}}) {
        d.kind = c.kind << MOVE_KIND_SHIFT;
        Mvs_SetBallHandOne(&a.actor);
        Mvs_SetBallHandsBoth(&a.actor);
        EXPECT_EQ(a.moveState.moveFlags & 3u, c.hands) << "kind " << c.kind;
    }
    // The last case left 0x63. Choosing hand two drops bit 0 and keeps bit 1, giving 0x62 with the
    // granted-dribble bits untouched.
    Mvs_SetBallHandTwo(&a.actor);
    EXPECT_EQ(a.moveState.moveFlags, 0x62u);
}

TEST_F(MoveFrame, AnimFlagAgeAndHoldTime)
{
    // A negative entry time means that no state was entered. Its age is 0, not the 6 seconds that
    // a plain 5.0 - (-1.0) would give.
    a.moveState.animStateEntryTime = -1.0f;
    SetNow(5.0f);
    EXPECT_EQ(Mvs_GetAnimFlagAge(&a.moveState), 0.0f);
    a.moveState.animStateEntryTime = 4.5f;
    EXPECT_EQ(Mvs_GetAnimFlagAge(&a.moveState), 0.5f);
    // The end time itself no longer counts as running: at 5.0 a hold until 5.0 is over, and one
    // until 5.5 is not.
    a.moveState.holdUntilTime = 5.0f;
    EXPECT_EQ(Mvs_IsHoldTimeRunning(&a.moveState), 0);
    a.moveState.holdUntilTime = 5.5f;
    EXPECT_EQ(Mvs_IsHoldTimeRunning(&a.moveState), 1);
    Mvs_SetTimedFlag(&a.moveState, 2.0f);
    EXPECT_EQ(Mvs_HasTimedFlag(&a.actor), 1);
    EXPECT_EQ(a.moveState.timedFlagExpiry, 7.0f);
}

TEST_F(MoveFrame, AClipEndsWhenLessThanTheAskedTimeIsLeft)
{
    ANM_CLIP clip{};
    // The time left is the duration less the slot's time, and the clip ends when that is strictly
    // less than the time asked. At 1.0 exactly 2.0 is left, so asking for 2.0 gives 0; at 1.01
    // just 1.99 is left and the answer is 1.
    clip.duration = 3.0f;
    ANM_CLIP_SLOT slot{&clip, 0.0f, 1.0f, 1.0f};
    a.instance.slotA = &slot;
    const struct {
        float time, left;
        int32_t ending;
    } cases[] = {{0.0f, 2.0f, 0}, {1.0f, 2.0f, 0}, {1.01f, 2.0f, 1}, {2.9f, 0.5f, 1}, {2.0f, 0.5f, 0}, {3.0f, 0.01f, 1}};
    for (const auto& c : cases) {
        slot.time = c.time;
        EXPECT_EQ(Mvs_IsClipEnding(&a.actor, c.left), c.ending) << "at " << c.time << " with " << c.left << " asked";
    }
    slot.clip = nullptr;
    EXPECT_EQ(Mvs_IsClipEnding(&a.actor, 2.0f), 0) << "no clip, nothing ending";
    a.instance.slotA = nullptr;
    EXPECT_EQ(Mvs_IsClipEnding(&a.actor, 2.0f), 0);
    EXPECT_EQ(Mvs_IsClipEnding(nullptr, 2.0f), 0);
}

TEST_F(MoveFrame, RootOffsetWindowsShiftExactly)
{
    // The same window is run at two frame rates to show that the total shift does not depend on
    // the step. At 30 frames a second each frame moves x by 2 for 15 frames, from 100 to 130, and
    // the other 15 frames add nothing.
    for (const float fps : {30.0f, 60.0f}) {
        a.motion.current.position = {100.0f, 0.0f, -50.0f, 1.0f};
        MOVE_ROOT_WINDOW w{30.0f, -12.0f, 0.0f, 0.0f, 0.5f};
        TimerRoot_Init();
        for (int32_t f = 0; f < static_cast<int32_t>(fps); ++f) {  // one second over a half-second window
            TimerRoot_Advance(1.0f / fps);
            Mvs_StepRootOffsetByTime(&a.actor, &w);
        }
        EXPECT_NEAR(a.motion.current.position.x, 130.0f, 1e-3f) << fps;
        EXPECT_NEAR(a.motion.current.position.z, -62.0f, 1e-3f) << fps;
        EXPECT_EQ(w.progress, 1.0f);
    }
    // By the clip: nothing before the start or while the clip plays backwards.
    ANM_CLIP_SLOT slot{nullptr, 0.1f, 1.0f, 1.0f};
    a.instance.slotA = &slot;
    a.motion.current.position = {0.0f, 0.0f, 0.0f, 1.0f};
    // The window runs from 0.2 to 0.6 on the clip's own time. At 0.4 it is half done, so x has
    // moved 5 of its 10.
    MOVE_ROOT_WINDOW w{10.0f, 20.0f, 0.0f, 0.2f, 0.6f};
    Mvs_StepRootOffsetByClip(&a.actor, &w);
    EXPECT_EQ(a.motion.current.position.x, 0.0f);
    slot.time = 0.4f;
    Mvs_StepRootOffsetByClip(&a.actor, &w);
    EXPECT_FLOAT_EQ(a.motion.current.position.x, 5.0f);
    // Played backwards at 0.5 the clip would be three quarters through the window, yet x stays at
    // 5. Once it runs forward past the end, the progress stops at 1 and just the remaining 5 is
    // added.
    slot.rate = -1.0f;
    slot.time = 0.5f;
    Mvs_StepRootOffsetByClip(&a.actor, &w);
    EXPECT_FLOAT_EQ(a.motion.current.position.x, 5.0f);
    slot.rate = 1.0f;
    slot.time = 0.9f;
    Mvs_StepRootOffsetByClip(&a.actor, &w);
    EXPECT_FLOAT_EQ(a.motion.current.position.x, 10.0f);
    EXPECT_FLOAT_EQ(a.motion.current.position.z, 20.0f);
    MOVE_ROOT_WINDOW empty{10.0f, 0.0f, 0.0f, 0.2f, 0.2f};
    Mvs_StepRootOffsetByClip(&a.actor, &empty);
    EXPECT_FLOAT_EQ(a.motion.current.position.x, 20.0f) << "an empty window shifts at once, without dividing by 0";
}

namespace {

// The callback is a plain function pointer that receives the actor alone, so the order of calls
// has to be gathered in a global. It is cleared before each update that is checked.
std::vector<COURT_ACTOR*> g_stepped;
void RecordStep(COURT_ACTOR* actor) { g_stepped.push_back(actor); }

}  // namespace

TEST(MoveFrameGame, PlayersStepFromTheHolderRoundTheRingAfterTheHooks)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    std::vector<COURT_ACTOR*> ring;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) ring.push_back(p);
    ASSERT_EQ(ring.size(), 10u);
    for (COURT_ACTOR* p : ring) p->moveState->kindCallback = RecordStep;
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    // A holder in the middle of the ring makes the wrap visible: the expected order is 3 to 9,
    // then 0 to 2.
    Ball_AttachToPlayer(ball, ring[3]);
    ASSERT_EQ(Ball_GetHolderPlayer(), ring[3]);
    // The holder's timed flag goes at once; another player's waits for its expiry.
    SetNow(1.0f);
    // Both flags would last until 6.0, so time alone drops neither of them. The difference after
    // the update comes from holding the ball.
    Mvs_SetTimedFlag(ring[3]->moveState, 5.0f);
    Mvs_SetTimedFlag(ring[4]->moveState, 5.0f);
    // Every player's steal exposure steps: attempts older than 2.5 s are forgotten.
    for (COURT_ACTOR* p : ring) {
        ASSERT_NE(p->moveState->stealExposure, nullptr);
        p->moveState->stealExposure->attempts = 2;
        // At time 1.0 this attempt is 6 seconds old, well past the limit, so the count of 2 must
        // fall to 0 for all ten players.
        p->moveState->stealExposure->attemptTime = -5.0f;
    }
    StandIn_ClearLog();
    g_stepped.clear();
    Mvs_UpdatePlayers();
    std::vector<COURT_ACTOR*> expected;
    for (size_t i = 0; i < ring.size(); ++i) expected.push_back(ring[(3 + i) % ring.size()]);
    EXPECT_EQ(g_stepped, expected) << "the holder first, wrapping to the head";
    EXPECT_EQ(Mvs_HasTimedFlag(ring[3]), 0);
    EXPECT_EQ(Mvs_HasTimedFlag(ring[4]), 1);
    EXPECT_EQ(Pass_GetReceiverState()->stickActor, ring[3]) << "the holder's stick history only";
    for (COURT_ACTOR* p : ring) EXPECT_EQ(p->moveState->stealExposure->attempts, 0) << "each player's exposure stepped";

    // Without a holding player the ring runs from its head.
    Ball_Release(ball, 0);
    ASSERT_EQ(Ball_GetHolderPlayer(), nullptr);
    g_stepped.clear();
    Mvs_UpdatePlayers();
    EXPECT_EQ(g_stepped, ring);
    for (COURT_ACTOR* p : ring) p->moveState->kindCallback = nullptr;
}

TEST(MoveFrameGame, StickTimersCountPushedAndIdle)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    ASSERT_NE(p, nullptr);
    // Sets the frame time once. Both updates below then add the same 0.25 to whichever timers are
    // running.
    TimerRoot_Advance(0.25f);
    CONTROL_RECORD control{};  // the headless players have none
    control.controllerIndex = -1;
    // Asking for the action the player already has keeps the update from seeing a request for a
    // different move.
    control.requestedMove = p->moveState->actionCode;
    CONTROL_RECORD* saved = p->control;
    p->control = &control;
    Ball_AttachToPlayer(Ball_GetGameBall(), p);
    ASSERT_NE(Actor_GetHeldBall(p), nullptr);
    // An old value in the pushed timer shows that an idle stick sets it back to 0 and does not
    // merely stop it.
    p->moveState->inputTimers[0] = 3.0f;
    Mvs_UpdatePlayers();
    EXPECT_EQ(p->moveState->inputTimers[0], 0.0f);
    EXPECT_EQ(p->moveState->inputTimers[1], 0.25f);
    EXPECT_EQ(p->moveState->inputTimers[2], 0.25f) << "idle while holding the ball";
    p->control->desiredSpeed = 0.5f;
    Mvs_UpdatePlayers();
    EXPECT_EQ(p->moveState->inputTimers[0], 0.25f);
    EXPECT_EQ(p->moveState->inputTimers[1], 0.0f);
    EXPECT_EQ(p->moveState->inputTimers[2], 0.0f);
    // The borrowed record is a local declared after the game, so it is destroyed before the game
    // is. The player must not be left pointing at it.
    p->control = saved;
}

TEST_F(MoveFrame, KindsGetTheirCallbacks)
{
    struct CASE {
        int32_t kind;
        MOVE_HANDLER callback;
    };
    // Kinds without a handler, -1 included, get a null callback, but the kind is still stored as
    // the movement class.
    const CASE kCases[] = {
        {0, nullptr}, {1, nullptr}, {2, Mvs_SelectStandMotionTable}, {3, Mvs_ChooseStanceMotionTable},
        {4, SideActor_FrameCallback}, {5, CornerActor_FrameCallback}, {6, Mvs_SelectBaselineMotionTable},
        {7, Mvs_SelectKind7Motion}, {8, Mvs_SelectCameramanMotionTable}, {9, Mvs_SelectKind9Motion},
        {11, nullptr}, {12, nullptr}, {-1, nullptr},
    };
    for (const CASE& c : kCases) {
        a.moveState.kindCallback = RecordStepForKinds;
        Mvs_SetActorKind(&a.actor, c.kind);
        EXPECT_EQ(a.moveState.kindCallback, c.callback) << c.kind;
        EXPECT_EQ(a.moveState.movementClass, c.kind);
    }
}

TEST_F(MoveFrame, PendingFacingGoesOntoTheRootOnce)
{
    // A whole turn is 65536 units, so 0x4000 is a quarter turn and its sine is 1. The first call
    // does nothing because the lock has no held-facing bit; the second applies the facing, clears
    // that bit and leaves the locked bit.
    a.moveState.heldFacing = 0x4000;
    a.moveState.desiredFacing = 0;
    Mvs_ApplyPendingFacing(&a.actor);
    EXPECT_EQ(a.instance.heading, 0u) << "nothing requested";
    a.moveState.lock = MOVE_LOCK_LOCKED | MOVE_LOCK_FACING_HELD;
    Mvs_ApplyPendingFacing(&a.actor);
    EXPECT_EQ(a.instance.heading, 0x4000u);
    EXPECT_NEAR(a.instance.headingSin, 1.0f, 1e-4f);
    EXPECT_EQ(a.moveState.desiredFacing, 0x4000);
    EXPECT_EQ(a.moveState.lock, static_cast<uint32_t>(MOVE_LOCK_LOCKED));
}

TEST_F(MoveFrame, DesiredMotionFromTheMoveStateWithoutAScript)
{
    // The channels are shared by pool slot: a game run before may have left a script on slot 0's.
    if (ANIM_CHANNEL* ch = Anm_GetPlayerChannel(&a.actor, 0)) ch->script = nullptr;
    // The control record and the steering are given different values, so the result shows which
    // was read. With no script on channel 0 it is the steering's 0.3 and 200.
    a.control.desiredSpeed = 0.8f;
    a.control.desiredHeading = 100;
    a.moveState.steering.speedFraction = 0.3f;
    a.moveState.steering.heading = 200;
    float speed = -1.0f;
    ANGLE16 angle = 0;
    Mvs_GetDesiredMotion(&a.actor, &speed, &angle);
    EXPECT_EQ(speed, 0.3f) << "channel 0 runs no script";
    EXPECT_EQ(angle, 200);
}

TEST(MoveFrameGame, TakingTheBallFromItsHolder)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    COURT_ACTOR* q = Actor_NextInKindList(p);
    BALL_RECORD* ball = Ball_GetGameBall();
    // No one holds the ball here, so the call must not hand it to the player who asks.
    Mvs_TakeBallFromHolder(q);
    EXPECT_EQ(Ball_GetHolderPlayer(), nullptr) << "nobody to take it from";
    Ball_AttachToPlayer(ball, p);
    Mvs_TakeBallFromHolder(p);
    EXPECT_EQ(Ball_GetHolderPlayer(), p) << "his own ball";
    Mvs_TakeBallFromHolder(q);
    EXPECT_EQ(Ball_GetHolderPlayer(), q);
    EXPECT_EQ(ball->state, static_cast<int32_t>(BALL_STATE_HELD));
}

TEST(MoveFrameGame, InitGivesEveryActorItsSetUp)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor, ++n) {
        const MOVE_STATE* ms = a->moveState;
        ASSERT_NE(ms, nullptr);
        EXPECT_EQ(ms->footDown[0] + ms->footDown[1], 2);
        EXPECT_EQ(ms->animStateEntryTime, -1.0f);
        // Kinds 6 and 8 start in idle phase 2 and the rest in 0.
        EXPECT_EQ(ms->idlePhase, a->kind == 6 || a->kind == 8 ? 2 : 0) << a->kind;
        EXPECT_EQ(ms->kindCallback == nullptr, a->kind <= 1 || a->kind >= 10) << a->kind;
    }
    EXPECT_GT(n, 10);
}

TEST_F(MoveFrame, MovingForwardWithinFiftyDegreesAfterAThirdOfASecond)
{
    struct CASE {
        float entry;     // animation-state entry time; now is 1.0
        float speed;
        float degrees;   // velocity direction off the body heading
        uint32_t flags;  // instance flags
        int32_t forward;
    };
    // The age in the state is 1.0 less the entry time: 0.5 passes the third of a second, 0.7
    // leaves 0.3 and fails, and -1 means no entry at all. The last two cases fail on too little
    // speed and on the 0x10 instance flag.
    const CASE kCases[] = {
        {0.5f, 100.0f, 0.0f, 0, 1},   {0.5f, 100.0f, 49.0f, 0, 1}, {0.5f, 100.0f, -49.0f, 0, 1},
        {0.5f, 100.0f, 51.0f, 0, 0},  {0.7f, 100.0f, 0.0f, 0, 0},  {-1.0f, 100.0f, 0.0f, 0, 0},
        {0.5f, 0.05f, 0.0f, 0, 0},    {0.5f, 100.0f, 0.0f, 0x10, 0},
    };
    SetNow(1.0f);
    Anm_SetInstanceHeading(&a.instance, 0x2000);
    for (const CASE& c : kCases) {
        a.moveState.animStateEntryTime = c.entry;
        a.instance.flags = c.flags;
        // The body heading 0x2000 is 45 degrees, so the case's angle is added to 45. Sine goes to
        // x and cosine to z, because heading 0 points along z.
        const float r = (45.0f + c.degrees) * 3.14159265f / 180.0f;
        a.motion.velocityRing.averageX = std::sin(r);
        a.motion.velocityRing.averageZ = std::cos(r);
        a.motion.velocityRing.magnitude = c.speed;
        EXPECT_EQ(Mvs_IsMovingForward(&a.actor), c.forward) << c.entry << " " << c.speed << " " << c.degrees;
    }
}

TEST_F(MoveFrame, BallRetreatsOnlyFasterThanFiveMetresASecond)
{
    BALL_BODY physics{};
    Ball_CreatePool(1);
    Ball_GetGameBall()->physics = &physics;
    const int32_t dir = Game_GetOffenseDirection();
    ASSERT_NE(dir, 0);
    // Multiplying by the offense direction makes a negative number mean retreat whichever way the
    // offense plays. 100 units are a metre: 499 is still allowed, and exactly 500 already counts
    // as retreating.
    physics.velocity.z = -499.0f * static_cast<float>(dir);
    EXPECT_EQ(Mvs_IsBallNotRetreating(), 1);
    physics.velocity.z = -500.0f * static_cast<float>(dir);
    EXPECT_EQ(Mvs_IsBallNotRetreating(), 0);
    physics.velocity.z = 2000.0f * static_cast<float>(dir);
    EXPECT_EQ(Mvs_IsBallNotRetreating(), 1);
    // The body is a local of this test, so the ball lets go of it before the pool is released.
    Ball_GetGameBall()->physics = nullptr;
    Ball_ReleasePool();  // no game ball left for a later test's holder to be measured against
}

TEST(MoveFrameGame, ALocomotionMoveKeepsAStandRequestAsItsActionCode)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->moveState->current, &MoveDesc_OffBallLocomotion);
    CONTROL_RECORD control{};
    control.controllerIndex = -1;
    control.requestedMove = 40;  // a code whose table move is the stand move
    CONTROL_RECORD* saved = p->control;
    p->control = &control;
    // A detour through the stand move would leave its trace in this field, even if the current
    // move ended up the same.
    const MOVE_DESCRIPTOR* previous = p->moveState->previous;
    Mvs_UpdatePlayers();
    EXPECT_EQ(p->moveState->actionCode, 40);
    EXPECT_EQ(p->moveState->current, &MoveDesc_OffBallLocomotion);
    EXPECT_EQ(p->moveState->previous, previous) << "no switch through the stand";
    p->control = saved;
}

TEST(MoveFrameGame, KnockingTheBallLooseCapsItsSpeedOrDropsItBesideAnAnkleBreaker)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    game.Step();  // a frame time for the ankle-breaker's step
    ASSERT_GT(TimerRoot_LastFrameTime(), 0.0f);
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    BALL_RECORD* ball = Ball_GetGameBall();
    if (Ball_GetHolderPlayer() != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    Mvs_KnockBallLoose(p);
    EXPECT_EQ(Mvs_GetLastBallLoser(), nullptr) << "no ball, nothing";
    // A descriptor with a kind and no handlers is enough here, because the knock looks at the kind
    // of the current move.
    const MOVE_DESCRIPTOR ankleBreaker = {0x0Au << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    struct CASE {
        const MOVE_DESCRIPTOR* move;
        VECTOR4 ballVelocity;
        VECTOR4 expected;
    };
    // The cap scales the whole vector and keeps its direction: 1828.8 / 5000 is 0.36576, which
    // turns 3000 into 1097.28 and 4000 into 1463.04. The second ball moves at 500 and is left as
    // it is. The ankle breaker ignores the ball's velocity and takes half of the player's 200 and
    // -120, with no vertical part.
    const CASE kCases[] = {
        {&MoveDesc_Stand, {3000.0f, 0.0f, 4000.0f, 0.0f}, {1097.28f, 0.0f, 1463.04f, 0.0f}},  // 5000 -> 1828.8
        {&MoveDesc_Stand, {300.0f, -400.0f, 0.0f, 0.0f}, {300.0f, -400.0f, 0.0f, 0.0f}},
        {&ankleBreaker, {3000.0f, 0.0f, 4000.0f, 0.0f}, {100.0f, 0.0f, -60.0f, 0.0f}},  // half the ground velocity
    };
    CONTACT_RECORD contact{};
    CONTACT_RECORD* own = p->contact;
    p->contact = &contact;
    BALL_BODY body{};
    body.position = VECTOR4{50.0f, 100.0f, 60.0f, 1.0f};
    BALL_BODY* ownBody = ball->physics;
    ball->physics = &body;
    for (const CASE& c : kCases) {
        Ball_AttachToPlayer(ball, p);
        // Cleared for each case, so the 8 read afterwards was set by this knock and not by the one
        // before.
        contact.ballTouchPause = 0;
        p->moveState->current = c.move;
        p->motion->current.velocity = VECTOR4{200.0f, 50.0f, -120.0f, 0.0f};
        Ball_SetVelocity(ball->physics, &c.ballVelocity);
        const VECTOR4 before = ball->physics->position;
        Mvs_KnockBallLoose(p);
        EXPECT_EQ(Ball_GetHolderPlayer(), nullptr);
        EXPECT_EQ(ball->state, static_cast<int32_t>(BALL_STATE_LOOSE));
        EXPECT_NEAR(ball->physics->velocity.x, c.expected.x, 0.01f);
        EXPECT_NEAR(ball->physics->velocity.y, c.expected.y, 0.01f);
        EXPECT_NEAR(ball->physics->velocity.z, c.expected.z, 0.01f);
        EXPECT_NEAR(ball->physics->velocityMetres.x, c.expected.x / 100.0f, 1e-4f);
        const float dt = TimerRoot_LastFrameTime();
        // Beside an ankle breaker the ball is also moved on by one frame at its new velocity, x
        // from 50 to 50 + 100 * dt. In the other cases the position must not change.
        const float step = c.move == &ankleBreaker ? 1.0f : 0.0f;
        EXPECT_NEAR(ball->physics->position.x, before.x + step * c.expected.x * dt, 1e-3f);
        EXPECT_EQ(Mvs_GetLastBallLoser(), p);
        EXPECT_EQ(contact.ballTouchPause, 8);
    }
    // The move, contact record and body used above are locals that are destroyed before the game,
    // so the player and the ball get their own back first.
    p->moveState->current = &MoveDesc_Stand;
    p->contact = own;
    ball->physics = ownBody;
}

TEST(MoveFrameGame, InitRunsTheMoveFilesInitsInOrderAndShutdownTheFreeThrows)
{
    HEADLESS_GAME game;
    StandIn_Reset();
    // An actor that belongs to no pool. Both caches hold its address before the start, so finding
    // null afterwards proves that the init cleared them.
    COURT_ACTOR stray{};
    Mvs_DoubleTeamChance(&stray, nullptr, nullptr);  // a cached draw the init must forget
    ASSERT_EQ(Mvs_GetDoubleTeamState()->cachedHandler, &stray);
    Player_GetFreeThrowStyle(&stray);  // a kept style choice the init must forget
    ASSERT_EQ(FreeThrowStyle_GetKeptPlayer(), &stray);
    ASSERT_TRUE(game.Start());
    // The free throws' init gives the computer the controller and asks for a fresh one.
    EXPECT_EQ(Mvs_FtGetState()->controller, -1);
    EXPECT_EQ(Mvs_FtGetState()->refreshController, 1);
    EXPECT_EQ(Mvs_GetDoubleTeamState()->possessionCount, 0) << "the double teams' reset runs at init";
    EXPECT_EQ(Mvs_GetDoubleTeamState()->cachedHandler, nullptr);
    EXPECT_EQ(FreeThrowStyle_GetKeptPlayer(), nullptr) << "the free-throw styles' choice is reset at init";
    // Puts the meter in a running phase, so that reading it as off after the stop shows a real
    // change.
    FreeThrow_GetState()->phase = FREE_THROW_AIMING;
    game.Stop();
    EXPECT_EQ(FreeThrow_GetState()->phase, FREE_THROW_OFF) << "the shutdown stops the meter";
}
