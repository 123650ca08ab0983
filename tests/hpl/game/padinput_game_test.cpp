// A person's pad drives his player through the game module: the game's init installs the pad
// state, every game frame reads the scripted input slot before the gameplay, and user control
// copies what the gestures recognised into the player's control record.
#include "hpl/code/game/game.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/module_game.h"
#include "tests/support/pad_script.h"
#include "tools/roster/rosterwriter.h"

namespace {

class PadInputGame : public ModuleGameTest {
protected:
    MENU_CONTROLLER frames{};
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        ASSERT_TRUE(LoadAndStart());
        frames.frameTime = 0.02f;
    }
    void TearDown() override
    {
        GameSettings_SetControllerSide(0, 0);
        ModuleGameTest::TearDown();
    }
    // Controller 0 plays the home side's first player, who holds the ball in live play.
    COURT_ACTOR* UserWithTheBall()
    {
        GameSettings_SetControllerSide(0, 1);
        Ctrl_BindAll();
        COURT_ACTOR* user = Ctrl_FindPlayerByController(0);
        if (user == nullptr) return nullptr;
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = user->team;
        Game_GetState()->defence = user->team == TeamAI_GetHomeRecord() ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
        GameSettings_GetRecord()->outOfBounds = 0;
        for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
            if (b != Ball_GetGameBall()) b->flags |= BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN;
        Ball_AttachToPlayer(Ball_GetGameBall(), user);
        // Mid-court, away from the lines whose rules turn the stick.
        user->motion->current.position.x = 0.0f;
        user->motion->current.position.z = 0.0f;
        user->control->mode = CONTROL_MODE_NONE;  // given again, now that he holds the ball
        PadScript_Connect(0);
        return user;
    }
    void Frame() { Game_MenuUpdate(&frames); }
    static bool LoggedShotStart()
    {
        for (const EVENT_NODE* r = EventStore_GetOldest(); r != nullptr; r = r->newer)
            if (r->type == EVENT_SHOT_START) return true;
        return false;
    }
};

TEST_F(PadInputGame, HoldingShootAFifthOfASecondGivesTheShotAtATenthAndItsReleaseAtTheRelease)
{
    ASSERT_EQ(Game_IsLoaded(), 1);
    COURT_ACTOR* user = UserWithTheBall();
    ASSERT_NE(user, nullptr);
    Frame();  // the pad's first update after the start makes no edge
    ASSERT_EQ(PadUser_GetPlayer(0), user) << "the controller drives the player user control gave it";
    ASSERT_EQ(user->control->mode, CONTROL_MODE_BALL);

    // The shoot action (column 11) held for ten frames of 0.02 s, then released.
    std::vector<int32_t> commands;
    PadScript_HoldAction(0, 11);
    for (int32_t f = 0; f < 10; ++f) {
        Frame();
        commands.push_back(user->control->requestedMove);
    }
    PadScript_HoldAction(0, 11, false);
    Frame();
    commands.push_back(user->control->requestedMove);
    // Pressed in frame 0; the tenth of a second counts from the next frame and runs out in frame 6.
    EXPECT_EQ(commands[5], 0) << "no shot before a tenth of a second";
    EXPECT_EQ(commands[6], 18) << "the held shoot action gives the shot";
    EXPECT_EQ(commands[10], 19) << "its release gives the release";
    int32_t nineteens = 0;
    for (int32_t c : commands) nineteens += c == 19 ? 1 : 0;
    EXPECT_EQ(nineteens, 1);
    EXPECT_TRUE(LoggedShotStart()) << "the shooting move started";
}

TEST_F(PadInputGame, AStickBelowAQuarterStopsThePlayerAndKeepsTheLastDirectionTurnedByTheCamera)
{
    ASSERT_EQ(Game_IsLoaded(), 1);
    COURT_ACTOR* user = UserWithTheBall();
    ASSERT_NE(user, nullptr);
    PadScript_Camera(0, 0x1000);
    PadScript_Stick(0, 0, -0.8f, 0.0f);  // a quarter turn
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(user->control->desiredSpeed, 0.8f);
    EXPECT_EQ(user->control->desiredHeading & 0xFFFF, 0x5000);
    PadScript_Stick(0, 0, 0.0f, 0.2f);
    PadScript_Camera(0, 0x2000);
    Frame();
    EXPECT_EQ(user->control->desiredSpeed, 0.0f);
    EXPECT_EQ(user->control->desiredHeading & 0xFFFF, 0x6000) << "the last firm direction under the new camera";
}

}  // namespace
