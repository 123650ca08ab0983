/*
 * Checks controller vibration: which effect holds a motor, how its time runs out, and what keeps a
 * controller still. The tests start effects on controller slot 3, move time on by Tick or by whole
 * game steps, and read back the motor records and the outputs. Motors and controller toggles live
 * outside the fixture, so both SetUp and TearDown stop every motor.
 */
#include "basketball/code/ai/rumble.h"

#include <gtest/gtest.h>

#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/basketball/ai/rumble_probe.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int32_t kSlot = 3;

// A headless game whose first on-court player is steered from controller slot 3, vibration on.
class Rumble : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        player = Actor_GetOnCourtPlayers();
        player->control = &record;
        record.controllerIndex = kSlot;
        GameSettings_SetControllerToggle(kSlot, 1);
        Rumble_StopAll();
    }
    void TearDown() override
    {
        // The record is a member of the fixture, so the player has to let go of it before the
        // fixture is destroyed.
        player->control = nullptr;
        GameSettings_SetControllerToggle(kSlot, 0);
        Rumble_StopAll();
        game.Stop();
    }
    // One countdown step at the frame time dt.
    static void Tick(float dt)
    {
        // Rumble_Update takes no argument and gets its frame time from the timer, so the timer has
        // to advance first.
        TimerRoot_Advance(dt);
        Rumble_Update();
    }
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
    CONTROL_RECORD record{};
};

TEST_F(Rumble, PresetZeroRunsMotorOneAtOnceAndMotorZeroAfterATenth)
{
    Rumble_PlayPreset(player, 0);
    struct ROW {
        float at;  // seconds after the start, at 1/100 s frames
        uint16_t motor0, motor1;
    };
    // Motor 1 runs from the start to 0.15 s and motor 0 from 0.10 s to 0.25 s. The rows sample
    // 0.01 s either side of each later switch, so no row depends on rounding at the switch itself.
    const ROW rows[] = {{0.01f, 0, 65535}, {0.09f, 0, 65535}, {0.11f, 65535, 65535}, {0.14f, 65535, 65535},
                        {0.16f, 65535, 0},  {0.24f, 65535, 0}, {0.26f, 0, 0}};
    float t = 0.0f;
    for (const ROW& r : rows) {
        // The small margin stops the rounding error summed up in t from adding one frame too many.
        while (t < r.at - 1e-4f) {
            Tick(0.01f);
            t += 0.01f;
        }
        EXPECT_EQ(Rumble_GetOutput(kSlot, 0), r.motor0) << "at " << r.at;
        EXPECT_EQ(Rumble_GetOutput(kSlot, 1), r.motor1) << "at " << r.at;
    }
}

TEST_F(Rumble, APriorityFourEffectKeepsItsMotorsAgainstLowerPriorities)
{
    Rumble_PlayPreset(player, 4);
    Rumble_PlayPreset(player, 10);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 0)->strength, 49152) << "preset 10 (priority 2) does not replace it";
    Rumble_StartPair(&record, 100, 1.0f, 200);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 1)->priority, 4) << "a pair has priority 1";
    Rumble_PlayPreset(player, 0);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 0)->strength, 65535) << "preset 0 (priority 4) does";
    // Once it has run out, anything takes the motor.
    for (int32_t i = 0; i < 40; ++i) Tick(1.0f / 60.0f);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 0)->priority, 0);
    Rumble_StartMotor(&record, 1234, 0.5f, 1);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 1)->strength, 1234);
}

TEST_F(Rumble, TheCountdownTakesTheFrameTimeOrASixtiethBelowOneHundredth)
{
    Rumble_StartMotor(&record, 1000, 1.0f, 0);
    Tick(0.01f);
    EXPECT_NEAR(Rumble_GetMotor(kSlot, 0)->remaining, 0.99f, 1e-6f);
    // 0.005 s is below the 0.01 s limit, so a sixtieth is taken off instead: 0.99 - 0.0167 =
    // 0.9733.
    Tick(0.005f);
    EXPECT_NEAR(Rumble_GetMotor(kSlot, 0)->remaining, 0.99f - 1.0f / 60.0f, 1e-6f);
}

TEST_F(Rumble, TheComputerAControllerSwitchedOffOrTheTeamOptionNeverVibrate)
{
    record.controllerIndex = -1;
    Rumble_PlayPreset(player, 0);
    // Every slot is looked at, since an index of -1 must not start a motor on some other
    // controller either.
    for (int32_t s = 0; s < RUMBLE_CONTROLLERS; ++s) EXPECT_EQ(Rumble_GetMotor(s, 1)->priority, 0);
    record.controllerIndex = kSlot;
    GameSettings_SetControllerToggle(kSlot, 0);
    Rumble_PlayPreset(player, 0);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 1)->priority, 0);
    GameSettings_SetControllerToggle(kSlot, 1);
    record.flags |= 0x20000;
    Rumble_PlayPreset(player, 0);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 1)->priority, 0);
    record.flags = 0;
    Rumble_PlayPreset(player, 0);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 1)->priority, 4);
    // Switched off while it runs: the update stops the controller.
    GameSettings_SetControllerToggle(kSlot, 0);
    // Motor 1 would run for 0.15 s under preset 0, so after 0.02 s only the toggle can have ended
    // it.
    Tick(0.02f);
    EXPECT_EQ(Rumble_GetMotor(kSlot, 1)->priority, 0);
    EXPECT_EQ(Rumble_GetOutput(kSlot, 1), 0);
}

TEST_F(Rumble, TheGameFrameSendsTheStrengthsThroughTheInputSlot)
{
    Rumble_PlayPreset(player, 8);
    game.Step();
    EXPECT_EQ(Rumble_GetOutput(kSlot, 1), 65535) << "the frame's own update kept it running";
    for (int32_t i = 0; i < 12; ++i) game.Step();
    EXPECT_EQ(Rumble_GetOutput(kSlot, 1), 0) << "ended after 0.15 s";
}

}  // namespace
