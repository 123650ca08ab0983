// The VIP record of a side in the program's own game over the sample folder: the home side is a
// profile's, with one pad on it; the user's drives at the basket reach the profile's drive ring,
// the openness of each driver read from the defenders around him, and a drive keeps its dribble
// live all the way.
#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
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
#include "tests/support/pad_script.h"
#include "tests/support/headless_step.h"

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
    // One program frame, the user's stick pushed toward the court heading when push is set, the
    // drive button held when drive is. A pad found disconnected would open the pause every frame.
    static void Frame(bool push, ANGLE16 heading, bool drive = false)
    {
        INPUT_SLOT& pad = InputSync_Get()->slots[0];
        pad.active = 1;
        pad.applied.connected = pad.sampled.connected = 1;
        PadScript_HoldAction(0, kDriveAction, drive);
        Lib_Update();
        const ANGLE16 a = static_cast<ANGLE16>(heading - static_cast<int32_t>(InputSync_GetCameraAngle(0, INPUT_LAYER_APPLIED)));
        pad.applied.analog[0].value = push ? -Math_SinAngle(a) : 0.0f;
        pad.applied.analog[1].value = push ? Math_CosAngle(a) : 0.0f;
        Game_MenuUpdate(nullptr);
    }
    // The exhibition under way over the sample folder, every run from the same seed.
    static void StartGame()
    {
        GameSettings_GetRecord()->quarterLength = 12;
        HeadlessStep_Set(1.0f / 60.0f);
        Rand_GlobalSeed(3);
        in_a_game::LoadAndStartGame();
    }
    // Plays on until the user's side has the ball in live play with the user on the holder, and
    // the holder has had it for a second: a catch on the run (an inbound pass taken coming back
    // towards his own end) carries him on some way before he can set off anywhere.
    static COURT_ACTOR* UsersHolder()
    {
        const TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        const BALL_RECORD* ball = Ball_GetGameBall();
        const auto userHolds = [&] {
            const COURT_ACTOR* h = ball->holder;
            return Game_GetPhase() == PHASE_LIVE && h != nullptr && h->team == home && h->control != nullptr &&
                   h->control->controllerIndex == 0;
        };
        constexpr int32_t kSettled = 60;
        int32_t held = 0;
        for (int32_t frames = 0; frames < 60 * 120 && held < kSettled; ++frames) {
            Frame(false, 0);
            held = userHolds() ? held + 1 : 0;
        }
        return held >= kSettled ? ball->holder : nullptr;
    }
    // The next run: the user's holder put 900 cm from the basket he attacks, facing it, the first
    // opponent as his defender and a teammate to give the ball to when it ends.
    struct RUN {
        COURT_ACTOR* driver;
        COURT_ACTOR* defender;
        COURT_ACTOR* mate;
    };
    static RUN NextRun()
    {
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        COURT_ACTOR* driver = UsersHolder();
        if (driver == nullptr) return {};
        Motion_PlaceActor(driver, 0, 0.0f, static_cast<float>(Actor_GetAttackDirection(driver)) * (1272.54f - 900.0f));
        const ANGLE16 toBasket = static_cast<ANGLE16>(Actor_GetAngleToOffenseBasket(driver));
        Anm_SetActorFacing(driver, toBasket);
        PlayerMotion_SetWantedHeading(driver, toBasket);
        PlayerMotion_SetFacingHeading(driver, toBasket);
        return {driver, home->opponent->onCourt, driver == home->onCourt ? Actor_NextSameSide(driver) : home->onCourt};
    }
    // His defender ahead of him by ahead cm (behind him when negative), the others out of the way.
    static void PlaceDefenders(COURT_ACTOR* driver, COURT_ACTOR* defender, float ahead)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(driver));
        for (COURT_ACTOR* o = defender->team->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
            const bool his = o == defender;
            Motion_PlaceActor(o, 0, his ? Actor_GetPosX(driver) : Actor_GetPosX(o),
                              his ? Actor_GetPosZ(driver) + dir * ahead : -dir * 1200.0f);
        }
    }
    // The action whose hold asks the ball handler's dribble frame for a drive (control bit 0x8).
    static constexpr int32_t kDriveAction = 2;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

// The user's holder is put 900 cm from the basket he attacks with his defender 200 cm ahead of
// him and drives at it; when the ball goes to a teammate the drive is in the ring
// as the playback reads it. Left alone with nobody ahead, the same run is wide open and dropped.
TEST_F(VipRecordInAGame, AUsersDriveAtACloseDefenderEndsUpInTheDriveRingAndAWideOpenOneDoesNot)
{
    StartGame();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    ASSERT_EQ(Vip_IsRecordingSide(home), 1) << "the profile's side records";
    VIP_BLOCK* record = Profile_GetVipBlock(0);
    ASSERT_NE(record, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    for (const bool covered : {true, false}) {
        const RUN run = NextRun();
        ASSERT_NE(run.driver, nullptr) << "the user's side has the ball";
        COURT_ACTOR* driver = run.driver;
        const int32_t at = record->drives.next;
        for (int32_t f = 0; f < 100 && ball->holder == driver; ++f) {
            PlaceDefenders(driver, run.defender, covered ? 200.0f : -600.0f);
            Frame(true, static_cast<ANGLE16>(Actor_GetAngleToOffenseBasket(driver)));
        }
        ASSERT_EQ(ball->holder, driver) << "he kept the ball on his drive";
        Ball_AttachToPlayer(ball, run.mate);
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

// The user's holder is put 900 cm from the basket with his defender close ahead and runs at it
// with the drive button held: he starts dribbling within half a second and keeps the dribble live
// for well over a second, the ball going down to the floor and back up again and again, the
// dribble frame taking him into its drive modes close in; the run is then written as a drive.
TEST_F(VipRecordInAGame, AUserDrivingWithTheDriveButtonHeldKeepsDribblingForOverASecond)
{
    StartGame();
    VIP_BLOCK* record = Profile_GetVipBlock(0);
    ASSERT_NE(record, nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    const RUN run = NextRun();
    ASSERT_NE(run.driver, nullptr) << "the user's side has the ball";
    COURT_ACTOR* driver = run.driver;
    const int32_t at = record->drives.next;
    constexpr int32_t kFrames = 100;  // 1.67 s, the catch's own clip first
    int32_t firstDribble = -1, lapsed = 0, touches = 0, driveModeFrames = 0;
    bool low = false;
    for (int32_t f = 0; f < kFrames && ball->holder == driver; ++f) {
        PlaceDefenders(driver, run.defender, 200.0f);
        Frame(true, static_cast<ANGLE16>(Actor_GetAngleToOffenseBasket(driver)), true);
        if (ball->holder != driver) break;
        if (Mvs_IsDribbling(driver) && firstDribble < 0) firstDribble = f;
        if (!Mvs_IsDribbling(driver) && firstDribble >= 0) ++lapsed;
        VECTOR4 b{};
        Ball_GetPosition(ball, &b);
        if (!low && b.y < 30.0f) ++touches;  // a floor touch: the ball comes down past 30 cm
        low = b.y < 50.0f && (low || b.y < 30.0f);
        const int32_t mode = PlayerMotion_GetSlot(driver)->state;
        if (mode >= 23 && mode <= 26) ++driveModeFrames;
    }
    ASSERT_EQ(ball->holder, driver) << "he kept the ball on his drive";
    ASSERT_GE(firstDribble, 0) << "he dribbled";
    EXPECT_LE(firstDribble, 30) << "the dribble started within half a second of the run";
    EXPECT_EQ(lapsed, 0) << "once started the dribble stayed live to the end of the run";
    EXPECT_GT(kFrames - firstDribble, 60) << "live for over a second";
    EXPECT_GE(touches, 2) << "the ball went down to the floor and back up";
    EXPECT_GT(driveModeFrames, 0) << "the drive button took him into a drive close in";
    Ball_AttachToPlayer(ball, run.mate);
    Frame(false, 0);
    Frame(false, 0);
    EXPECT_NE(record->drives.next, at) << "the dribbling run was written as a drive";
}

}  // namespace
