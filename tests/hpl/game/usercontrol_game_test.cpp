// A person's pad drives his player in the program's own game over the sample folder: a held stick
// turns and runs him its way within a fifth of a second of game time, with the ball or without,
// the shoot button on the ball holder releases a shot that the control records count, and the
// pass button of a user without the ball calls for it and the computer holder throws it to him;
// on defence the same button switches him to another defender, and only his player is marked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"
#include "tests/support/exhibition_fixture.h"
#include "tests/support/pad_script.h"

namespace {

constexpr int32_t kPad = 0;
constexpr int32_t kShootAction = 11;
constexpr int32_t kPassAction = 7;

float DegreesOff(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))) * 360.0f / 65536.0f; }

class UserControlInAGame : public InLivePlay {
public:
    void TearDown() override
    {
        GameSettings_SetControllerSide(kPad, 0);
        GameSettings_SetPlayerLock(kPad, 0);
        InLivePlay::TearDown();
    }
    void Drive(COURT_ACTOR* player) { DrivePlayer(kPad, player); }
    void RunFor(float seconds)
    {
        const float start = Gameplay_GetTime();
        for (int32_t i = 0; i < 600 && Gameplay_GetTime() - start < seconds; ++i) Frame();
    }
};

TEST_F(UserControlInAGame, AHeldStickTurnsAndRunsThePlayerItsWayWithinAFifthOfASecond)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    struct STICK_CASE {
        const char* what;
        bool ball;   // the holder himself, or a teammate without the ball
        float x, y;  // the stick
        int32_t turn;  // the court heading asked of him, from the way he faces
    };
    // The camera heading the input was sampled under turns the stick into a court heading; each
    // case sets it so that the stick asks for the case's turn from where he stands facing. (A
    // ball handler's turn is his dribble gait's, at its own pace: only his start is timed here.)
    const STICK_CASE cases[] = {
        {"ahead, with the ball", true, 0.0f, 1.0f, 0},
        {"a quarter turn left, without the ball", false, 1.0f, 0.0f, 0x4000},
        {"ahead, the stick pulled back under a camera turned round, without the ball", false, 0.0f, -1.0f, 0},
        {"a quarter turn right, the stick on a diagonal, without the ball", false, 0.7f, 0.7f, -0x4000},
    };
    COURT_ACTOR* holder = ball->holder;
    COURT_ACTOR* teammate = nullptr;
    for (COURT_ACTOR* a = holder->team->onCourt; a != nullptr && teammate == nullptr; a = Actor_NextSameSide(a))
        if (a != holder) teammate = a;
    ASSERT_NE(teammate, nullptr);
    // A teammate the holder passes to waits for the catch rather than run: that try is played again.
    const auto receiving = [&](const COURT_ACTOR* user) {
        return user->moveState->current == &MoveDesc_CatchWait || (ball->state == BALL_STATE_PASSED && ball->passReceiver == user);
    };
    for (const STICK_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        COURT_ACTOR* user = c.ball ? holder : teammate;
        ASSERT_NO_FATAL_FAILURE(Drive(user));
        int32_t want = 0;
        bool tried = false;
        for (int32_t attempt = 0; attempt < 4 && !tried; ++attempt) {
            // One who caught a pass in a try before has the ball: another teammate takes his place.
            if (!c.ball && ball->holder == user) {
                for (COURT_ACTOR* a = user->team->onCourt; a != nullptr; a = Actor_NextSameSide(a))
                    if (a != user) teammate = a;
                user = teammate;
                ASSERT_NO_FATAL_FAILURE(Drive(user));
            }
            // Standing, the stick at rest: a run takes its time to wind down.
            ASSERT_TRUE(RunUntil(600, [&] {
                const VECTOR4 w = user->motion->current.velocity;
                return (!c.ball && ball->holder == user) || (std::hypot(w.x, w.z) < 1.0f && !receiving(user));
            })) << "he comes to a stand";
            if (!c.ball && ball->holder == user) continue;
            RunFor(0.1f);
            ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
            if (!c.ball && (ball->holder == user || receiving(user))) continue;
            ASSERT_EQ(ball->holder == user, c.ball) << "the ball stays where it was";
            want = (user->motion->current.facing + c.turn) & 0xFFFF;
            PadScript_Camera(kPad, static_cast<uint32_t>(want - Math_Atan2ToAngle(-c.x, c.y)) & 0xFFFFu);
            PadScript_Stick(kPad, 0, c.x, c.y);
            RunFor(0.2f);
            tried = c.ball || (!receiving(user) && ball->holder != user);
            if (!tried) PadScript_Stick(kPad, 0, 0.0f, 0.0f);
        }
        ASSERT_TRUE(tried) << "a try without a pass coming to him";
        EXPECT_LT(DegreesOff(user->control->desiredHeading, want), 0.1f) << "the stick reached his control record";
        const VECTOR4 v = user->motion->current.velocity;
        EXPECT_GT(std::hypot(v.x, v.z), 50.0f) << "he is under way";
        EXPECT_LT(DegreesOff(Math_Atan2ToAngle(v.x, v.z), want), 10.0f) << "he runs the stick's way";
        EXPECT_LT(DegreesOff(user->motion->current.facing, want), 10.0f) << "he faces the stick's way";
        PadScript_Stick(kPad, 0, 0.0f, 0.0f);
    }
}

// A game that opens at a quick tip-off has no warm-up, though its teams are big enough for one:
// the balls made for the warm-up leave the court with it. They lay on the court all game, and a
// user's player who ran over one picked it up and held it, so no inbound could be handed to him.
TEST_F(UserControlInAGame, AQuickStartPlaysWithTheGameBallAloneAndAUsersPlayerFindsNoOtherToPickUp)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    ASSERT_EQ(Game_IsWarmupAllowed(), 1) << "the teams could have warmed up: the game made the warm-up's balls";
    EXPECT_EQ(Ball_GetList(), ball) << "the game ball heads the ball list";
    EXPECT_EQ(Ball_GetNext(ball), nullptr) << "and no other ball follows it";
    ASSERT_NE(ball->holder, nullptr);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        EXPECT_EQ(Actor_FindNearestFreeBall(a), nullptr) << "player " << a->id << " finds no free ball while the game ball is held";
    }
}

TEST_F(UserControlInAGame, TheShootButtonOnTheBallHolderReleasesAShot)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    COURT_ACTOR* holder = ball->holder;
    ASSERT_NO_FATAL_FAILURE(Drive(holder));
    RunFor(0.3f);
    ASSERT_EQ(ball->holder, holder);
    const int32_t before = Ctrl_GetUserShotCount();
    EXPECT_EQ(before, 0) << "no shot of a user yet";
    // A jump shot: held past a tenth of a second, let go at the top.
    PadScript_HoldAction(kPad, kShootAction);
    RunFor(0.3f);
    PadScript_HoldAction(kPad, kShootAction, false);
    bool flew = false;
    for (int32_t i = 0; i < 600 && !flew; ++i) {
        Frame();
        flew = ball->state == BALL_STATE_SHOT && ball->holder == nullptr;
    }
    EXPECT_TRUE(flew) << "the ball left his hands as a shot";
    EXPECT_EQ(Ctrl_GetUserShotCount(), before + 1) << "the user's shot is counted once";
    EXPECT_EQ(ball->shooter, holder);
}

}  // namespace

namespace {

TEST_F(UserControlInAGame, ThePassButtonOfAUserWithoutTheBallCallsForItAndTheComputerHolderPassesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    COURT_ACTOR* holder = ball->holder;
    COURT_ACTOR* caller = nullptr;
    for (COURT_ACTOR* a = holder->team->onCourt; a != nullptr && caller == nullptr; a = Actor_NextSameSide(a))
        if (a != holder) caller = a;
    ASSERT_NE(caller, nullptr);
    ASSERT_NO_FATAL_FAILURE(Drive(caller));
    // Locked to his player: the pass button without the ball is then a call for it, not a switch
    // to another teammate (once the holder passed to the player the user had just left).
    GameSettings_SetPlayerLock(kPad, Actor_GetTeamNumber(caller));
    RunFor(0.2f);
    // A holder still in the move that took him the ball cannot pass yet (a call then is lost).
    ASSERT_TRUE(RunUntil(120, [&] { return (holder->moveState->lock & MOVE_LOCK_LOCKED) == 0; })) << "the holder's move frees him";
    ASSERT_EQ(ball->holder, holder) << "the computer still holds it";
    ASSERT_EQ(Ctrl_FindPlayerByController(kPad), caller);
    // The pass action (the first face button) without the ball is the call for it.
    PadScript_HoldAction(kPad, kPassAction);
    RunFor(0.1f);
    PadScript_HoldAction(kPad, kPassAction, false);
    bool thrown = false;
    EXPECT_TRUE(RunUntil(300, [&] {
        thrown = thrown || (ball->state == BALL_STATE_PASSED && ball->passReceiver == caller);
        return ball->holder == caller;
    })) << "the holder passed to the user who called for it";
    EXPECT_TRUE(thrown) << "as a pass thrown to him";
    EXPECT_EQ(Ctrl_FindPlayerByController(kPad), caller) << "the call switched him to nobody else";
}

}  // namespace

namespace {

TEST_F(UserControlInAGame, OnlyTheUsersPlayerGetsTheArrowPlateAndRingInHisControllersColour)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    constexpr int32_t kMarks = INDICATOR_LAYER_PLAYER_MARKER | INDICATOR_LAYER_PLAYER_PLATE | INDICATOR_LAYER_CONTROLLER_RING;
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(kMarks), 0) << "the computer's players are not marked";
    COURT_ACTOR* holder = ball->holder;
    ASSERT_NO_FATAL_FAILURE(Drive(holder));
    RunFor(0.1f);
    EXPECT_EQ(Indicator_GetController(holder), kPad) << "his marks are his controller's";
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(INDICATOR_LAYER_PLAYER_MARKER), 1) << "one arrow, his";
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(INDICATOR_LAYER_PLAYER_PLATE), 1) << "one name plate";
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(INDICATOR_LAYER_CONTROLLER_RING), 1) << "one ring";
    // The mark follows the controller to the teammate it is switched to.
    COURT_ACTOR* other = holder == holder->team->onCourt ? Actor_NextSameSide(holder) : holder->team->onCourt;
    Ctrl_SwapUserControl(holder, other);
    RunFor(0.1f);
    EXPECT_EQ(Indicator_GetController(other), kPad);
    EXPECT_EQ(Indicator_GetController(holder), -1);
    EXPECT_EQ(Gameplay_DrawIndicatorLayer(INDICATOR_LAYER_CONTROLLER_RING), 1);
}

}  // namespace

namespace {

TEST_F(UserControlInAGame, OnDefenceThePassButtonSwitchesToAnotherDefender)
{
    ASSERT_NO_FATAL_FAILURE(StartLive(4));
    TEAM_AI_RECORD* defence = ball->holder->team->opponent;
    COURT_ACTOR* user = defence->onCourt;
    ASSERT_NO_FATAL_FAILURE(Drive(user));
    RunFor(0.2f);
    PadScript_HoldAction(kPad, kPassAction);
    RunFor(0.1f);
    PadScript_HoldAction(kPad, kPassAction, false);
    RunFor(0.2f);
    COURT_ACTOR* now = Ctrl_FindPlayerByController(kPad);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, user) << "control went to another player";
    EXPECT_EQ(now->team, defence) << "a defender of the user's side";
    EXPECT_EQ(user->control->controllerIndex, -1) << "the computer took the one he left";
    EXPECT_EQ(PadUser_GetPlayer(kPad), now) << "the pad drives the new one";
}

}  // namespace
