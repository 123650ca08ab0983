// The VIP record of a side in the program's own game over the sample folder: the home side is a
// profile's, with one pad on it; the user's drives at the basket reach the profile's drive ring,
// the openness of each driver read from the defenders around him.
#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/control.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/vipblock.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"

namespace {

class VipRecordInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        GameSettings_GetRecord()->controllers[0].side = 1;  // the profile's pad on the home side
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Profile_ResetModuleForTest();
        ShellTest::TearDown();
    }
    // One program frame, the user's stick pushed toward the court heading when push is set. A pad
    // found disconnected would open the pause every frame.
    static void Frame(bool push, ANGLE16 heading)
    {
        INPUT_SLOT& pad = InputSync_Get()->slots[0];
        pad.active = 1;
        pad.applied.connected = pad.sampled.connected = 1;
        Lib_Update();
        const ANGLE16 a = static_cast<ANGLE16>(heading - static_cast<int32_t>(InputSync_GetCameraAngle(0, INPUT_LAYER_APPLIED)));
        pad.applied.analog[0].value = push ? -Math_SinAngle(a) : 0.0f;
        pad.applied.analog[1].value = push ? Math_CosAngle(a) : 0.0f;
        Game_MenuUpdate(nullptr);
    }
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

// The user's holder is put 900 cm from the basket he attacks with his defender 200 cm ahead of
// him and drives at it; when the ball goes to a teammate the drive is in the ring
// as the playback reads it. Left alone with nobody ahead, the same run is wide open and dropped.
TEST_F(VipRecordInAGame, AUsersDriveAtACloseDefenderEndsUpInTheDriveRingAndAWideOpenOneDoesNot)
{
    GameSettings_GetRecord()->quarterLength = 12;
    StandIn_SetAnswer("SlowMotionSequence_ScaleTime", StandIn_FloatWord(1.0f / 60.0f));
    Rand_GlobalSeed(3);
    in_a_game::LoadAndStartGame();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_EQ(Vip_IsRecordingSide(home), 1) << "the profile's side records";
    VIP_BLOCK* record = Profile_GetVipBlock(0);
    ASSERT_NE(record, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    const auto userHolds = [&] {
        const COURT_ACTOR* h = ball->holder;
        return Game_GetPhase() == PHASE_LIVE && h != nullptr && h->team == home && h->control != nullptr &&
               h->control->controllerIndex == 0;
    };
    for (const bool covered : {true, false}) {
        int32_t frames = 0;
        for (; frames < 60 * 120 && !userHolds(); ++frames) Frame(false, 0);
        ASSERT_TRUE(userHolds()) << "the user's side has the ball (frame " << frames << ")";
        COURT_ACTOR* driver = ball->holder;
        COURT_ACTOR* defender = home->opponent->onCourt;
        COURT_ACTOR* mate = driver == home->onCourt ? Actor_NextSameSide(driver) : home->onCourt;
        const float dir = static_cast<float>(Actor_GetAttackDirection(driver));
        Motion_PlaceActor(driver, 0, 0.0f, dir * (1272.54f - 900.0f));
        const int32_t at = record->drives.next;
        for (int32_t f = 0; f < 100 && ball->holder == driver; ++f) {
            for (COURT_ACTOR* o = home->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
                // his defender ahead of him (or far behind him), the others out of the way
                const bool his = o == defender;
                const float z = his ? Actor_GetPosZ(driver) + dir * (covered ? 200.0f : -600.0f) : -dir * 1200.0f;
                Motion_PlaceActor(o, 0, his ? Actor_GetPosX(driver) : Actor_GetPosX(o), z);
            }
            Frame(true, static_cast<ANGLE16>(Actor_GetAngleToOffenseBasket(driver)));
        }
        ASSERT_EQ(ball->holder, driver) << "he kept the ball on his drive";
        Ball_AttachToPlayer(ball, mate);
        Frame(false, 0);
        Frame(false, 0);
        EXPECT_EQ(record->drives.next != at, covered) << (covered ? "the drive was written" : "a wide-open run is no drive");
        if (covered && record->drives.next != at) {
            const VIP_DRIVE& e = record->drives.entries[at];
            EXPECT_NE((e.a >> 25) & 0x3Fu, 0u) << "seconds left at the start mark the entry valid";
            EXPECT_LE(static_cast<int32_t>((e.a >> 9) & 0xFu), 7) << "feet to the defender ahead as it began";
        }
        EXPECT_EQ(Vip_RepairRecord(record), 1) << "every ring index stays in range";
    }
}

}  // namespace
