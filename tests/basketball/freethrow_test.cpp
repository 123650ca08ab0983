/*
 * Checks a free throw from arming to release, along with the rumble, meter, tally and challenge
 * points that hang on it. The fixture gives the shooter a clip with the ideal moment marked and a
 * pad whose stick the tests write directly. A shot runs in a set order: choose the pad, prepare
 * the shooter, begin the shot, set the window, then update until the stick is let go or time runs
 * out. The free-throw record is shared state, so cases that shoot several times reset or re-arm it
 * in between.
 */
#include "basketball/code/freethrow.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/freethrowtally.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include "basketball/code/director/gamedirector.h"

#include <cmath>
#include <limits>
#include <string>

#include "basketball/code/ai/rumble.h"
#include "common/code/animation/control.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/camera/camera.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/standins/standin.h"
#include "tests/support/scripted_game.h"
#include "tests/support/stat_blocks.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/challengescore.h"

namespace {

constexpr int32_t kPad = 2;

// A home free-throw shooter on pad 2 with a shooting clip whose token 17 lies at 1.0 s.
class FreeThrows : public ::testing::Test, public StatsGame {
protected:
    STAT_BLOCKS statBlocks;
    ANM_TOKEN tokens[3] = {};
    ANM_CLIP clip = {};
    ANM_INSTANCE instance = {};
    CONTROL_RECORD controls[2] = {};

    void SetUp() override
    {
        // The base game must exist before Shooter can be used, and the free-throw record is reset
        // before anything is attached to it.
        StatsGame::SetUp();
        Overlay_Init(nullptr);
        FreeThrow_Reset();
        tokens[0] = ANM_TOKEN{5, 0.5f, 0};
        tokens[1] = ANM_TOKEN{17, 1.0f, 0};
        // The end token closes the list, which carries no length of its own.
        tokens[2] = ANM_TOKEN{ANM_TOKEN_END, 0.0f, 0};
        clip.duration = 2.0f;
        clip.tokens = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tokens));
        // slotA points into this same instance, so SetClipTime can move the clip by writing slot
        // 0.
        instance.slotA = &instance.slots[0];
        Shooter()->instance = &instance;
        controls[0].controllerIndex = kPad;
        controls[1].controllerIndex = -1;
        Shooter()->control = &controls[0];
        Game_GetState()->call.player = Shooter();
        // Free throws left in this trip. Two keeps the case for the last shot out of play, which
        // the pressure test turns on by setting 1.
        Game_GetState()->call.words[1] = 2;
        ClearPad(kPad);
        ClearPad(5);
    }
    void TearDown() override
    {
        // Instance and controls are members of this fixture, so the actors must let go of them
        // before it is destroyed. The base TearDown comes last because Shooter and Actor still
        // need the game.
        Shooter()->instance = nullptr;
        Shooter()->control = nullptr;
        Actor(1, 0)->control = nullptr;
        ClearPad(kPad);
        ClearPad(5);
        // The auto-aim case holds the release action on every pad's state, which outlives the test.
        if (Pad_GetRecord(0) != nullptr) PadScript_SetActionEverywhere(11, false);
        FreeThrow_Reset();
        Overlay_Reset();
        StatsGame::TearDown();
    }

    COURT_ACTOR* Shooter() { return Actor(0, 0); }
    void ClearPad(int32_t slot) { InputSync_Get()->slots[slot].applied = INPUT_LAYER{}; }
    // Analog values 2 and 3 are the stick's x and y. They are read at the next FreeThrow_Update;
    // tests that call FreeThrow_Release directly set stickX and stickY in the record instead.
    void Stick(float x, float y)
    {
        InputSync_Get()->slots[kPad].applied.analog[2].value = x;
        InputSync_Get()->slots[kPad].applied.analog[3].value = y;
    }
    void SetClipTime(float t) { instance.slots[0].time = t; }
    // Armed, shot begun, window set with a base width of 0.1 at difficulty 0.5 (half 0.1).
    void StartAiming()
    {
        // The order matters: SetWindow reads the difficulty and limits the window by the clip's
        // end, so it has to follow both the setting and BeginShot.
        GameSettings_GetRecord()->freethrowDifficulty = 0.5f;
        FreeThrow_SetPad(kPad);
        FreeThrow_PrepareShooter();
        FreeThrow_BeginShot(&clip);
        FreeThrow_SetWindow(0.1f);
        ASSERT_EQ(FreeThrow_GetState()->phase, FREE_THROW_AIMING);
    }
    // The meter's overlay elements (the meter's list) and the text its newest one shows.
    static int32_t MeterElements()
    {
        // Walks the whole list and counts matches, so a doubled element would show as 2, which a
        // plain find would hide.
        int32_t n = 0;
        for (OVERLAY_ELEMENT* e = Overlay_FirstInList(1); e != nullptr; e = Overlay_NextInList(1, e))
            n += OverlayElem_GetId(e) == FREE_THROW_OVERLAY ? 1 : 0;
        return n;
    }
    static OVERLAY_ELEMENT* Meter() { return Overlay_Find(0, FREE_THROW_OVERLAY); }
    // Returns 0 when the meter's element does not exist, so the caller needs no check of its own.
    static uint32_t LastTextParam()
    {
        OVERLAY_ELEMENT* e = Meter();
        return e != nullptr ? OverlayParams_GetText(OverlayElem_GetParams(e), FREE_THROW_TEXT_PARAM) : 0;
    }
};

TEST_F(FreeThrows, AReleaseOnTheWindowEdgeHasNoError)
{
    EXPECT_EQ(FreeThrow_HasNoPad(), 1) << "a reset record claims no pad";
    EXPECT_EQ(FreeThrow_IsReleased(), 0);
    StartAiming();
    const FREE_THROW_STATE* s = FreeThrow_GetState();
    EXPECT_FLOAT_EQ(s->idealTime, 1.0f - 0.022f);
    EXPECT_FLOAT_EQ(s->clipEnd, 2.0f);
    EXPECT_FLOAT_EQ(s->halfWindow, 0.1f);
    const struct {
        float t;
        bool inside;
    } cases[] = {{s->idealTime + s->halfWindow, true}, {s->idealTime - s->halfWindow, true}, {s->idealTime, true},
                 {s->idealTime + s->halfWindow + 0.01f, false}, {s->idealTime - s->halfWindow - 0.01f, false}};
    for (const auto& c : cases) {
        // Arming clears the last release but keeps the window, so the phase is set by hand and
        // BeginShot need not run again.
        FreeThrow_Arm();
        FreeThrow_GetState()->phase = FREE_THROW_AIMING;
        EXPECT_EQ(FreeThrow_GetTimingError(), 1.0f) << "no error before the release";
        SetClipTime(c.t);
        FreeThrow_GetState()->stickX = 0.0f;
        FreeThrow_GetState()->stickY = 0.9f;
        FreeThrow_Release();
        EXPECT_EQ(FreeThrow_IsReleased(), 1);
        EXPECT_EQ(FreeThrow_GetTimingError() == 0.0f, c.inside) << "release at " << c.t;
        EXPECT_EQ(FreeThrow_IsPerfect(), c.inside ? 1 : 0);
    }
    FreeThrow_Release();  // only in the aiming phase
    EXPECT_EQ(FreeThrow_GetState()->phase, FREE_THROW_RELEASED);
}

// At a base width of 0.1, difficulty 0.5 gives the width itself, 0.75 half of it and 1 nothing,
// while 0 adds 0.09. NaN fails both comparisons of a range check, so it has a row of its own.
TEST_F(FreeThrows, DifficultySetsTheHalfWindow)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float difficulty;
        float half;
    } cases[] = {
        {0.0f, 0.1f + 0.09f}, {1.0f, 0.0f}, {0.5f, 0.1f}, {0.75f, 0.05f},
        // settings and online leagues may hand anything: held to 0..1, not a number plays as 0.5
        {-3.0f, 0.1f + 0.09f}, {5.0f, 0.0f}, {inf, 0.0f}, {-inf, 0.1f + 0.09f},
        {std::numeric_limits<float>::quiet_NaN(), 0.1f},
    };
    FreeThrow_BeginShot(&clip);
    for (const auto& c : cases) {
        GameSettings_GetRecord()->freethrowDifficulty = c.difficulty;
        FreeThrow_SetWindow(0.1f);
        EXPECT_NEAR(FreeThrow_GetState()->halfWindow, c.half, 1e-6f) << "difficulty " << c.difficulty;
    }
    GameSettings_GetRecord()->freethrowDifficulty = 0.0f;
    // The clip ends at 2.0 and the ideal time is 0.978, so a width of 5 is cut to 1.022.
    FreeThrow_SetWindow(5.0f);
    EXPECT_FLOAT_EQ(FreeThrow_GetState()->halfWindow, 2.0f - (1.0f - 0.022f)) << "never past the clip's end";
}

// The window ends at 1.078. A held stick is given more time after that: at 0.34 past the end the
// shot still waits, at 0.36 it goes by itself.
TEST_F(FreeThrows, AHeldStickReleasesOnlyWhenTooLate)
{
    StartAiming();
    const FREE_THROW_STATE* s = FreeThrow_GetState();
    const float end = s->idealTime + s->halfWindow;
    Stick(0.0f, 0.7f);  // still held
    for (float t : {0.0f, end, end + 0.3f, end + 0.34f}) {
        SetClipTime(t);
        FreeThrow_Update(nullptr, 0.02f);
        EXPECT_EQ(FreeThrow_IsReleased(), 0) << "held at " << t;
    }
    SetClipTime(end + 0.36f);
    FreeThrow_Update(nullptr, 0.02f);
    EXPECT_EQ(FreeThrow_IsReleased(), 1);
    // The error counts from the window's end, not from the ideal time.
    EXPECT_NEAR(FreeThrow_GetTimingError(), 0.36f, 1e-5f);
    EXPECT_EQ(FreeThrow_IsAimStraight(), 1);
}

// One stick pull and whether it counts as straight.
struct AIM_CASE {
    float x, y;
    bool straight;
};

// Releasing takes two updates: the first stores the pull, the second sees the stick near the
// centre and lets go with the stored aim. If the sprung-back 0.1, 0 were used, every pull would
// read as sideways. Forward and backward pulls are equal here.
TEST_F(FreeThrows, LettingTheStickGoReleasesWithTheAimItHeld)
{
    const AIM_CASE cases[] = {
        {0.0f, 0.9f, true}, {0.0f, -0.9f, true}, {0.3f, 0.8f, true}, {-0.3f, -0.8f, true},
        {0.9f, 0.2f, false}, {-0.9f, 0.0f, false},  // a sideways pull: a quarter turn, no division
        {0.7f, 0.7f, false},
    };
    for (const AIM_CASE& c : cases) {
        // The shot of the case before has ended in the released phase, so each case needs a fresh
        // record.
        FreeThrow_Reset();
        StartAiming();
        SetClipTime(FreeThrow_GetState()->idealTime);
        Stick(c.x, c.y);
        FreeThrow_Update(nullptr, 0.02f);
        ASSERT_EQ(FreeThrow_IsReleased(), 0);
        Stick(0.1f, 0.0f);  // sprung back near the centre
        FreeThrow_Update(nullptr, 0.02f);
        ASSERT_EQ(FreeThrow_IsReleased(), 1) << c.x << ", " << c.y;
        EXPECT_EQ(FreeThrow_IsAimStraight(), c.straight ? 1 : 0) << c.x << ", " << c.y << " angle "
                                                                 << FreeThrow_GetAimAngle();
        EXPECT_EQ(FreeThrow_IsPerfect(), c.straight ? 1 : 0);
    }
    // The limit itself is outside. At 65,536 units to a turn, the 0.7, 0.7 pull is 45 degrees or
    // 8,192 units and fails, while 0.3, 0.8 is about 21 degrees and passes.
    FreeThrow_GetState()->aimAngle = FREE_THROW_STRAIGHT;
    EXPECT_EQ(FreeThrow_IsAimStraight(), 0) << "7,282 units is not straight";
    FreeThrow_GetState()->aimAngle = FREE_THROW_STRAIGHT - 1;
    EXPECT_EQ(FreeThrow_IsAimStraight(), 1);
}

// Auto-aim swaps the trigger: a centred stick, which would end a normal shot, is ignored, and
// action 11 releases instead. The angle is then 0 whatever the stick says.
TEST_F(FreeThrows, AutoAimWaitsForTheButtonAndAimsStraight)
{
    StartAiming();
    int32_t context = 0;
    FreeThrow_StartAutoAim(&context);
    SetClipTime(FreeThrow_GetState()->idealTime);
    Stick(0.0f, 0.0f);
    FreeThrow_Update(nullptr, 0.02f);
    EXPECT_EQ(FreeThrow_IsReleased(), 0) << "a centred stick does not release an auto-aimed shot";
    PadScript_SetActionEverywhere(11, true);
    FreeThrow_Update(nullptr, 0.02f);
    EXPECT_EQ(FreeThrow_IsReleased(), 1);
    EXPECT_EQ(FreeThrow_GetAimAngle(), 0);
    EXPECT_EQ(FreeThrow_IsPerfect(), 1);
}

// Without token 17 the ideal time is minus infinity, and so is the window's end. Even a clip time
// of 0 is then past the limit, and a held stick releases on the first update.
TEST_F(FreeThrows, AClipWithoutTheIdealTokenMakesEveryReleaseLate)
{
    // Must be changed before StartAiming, because the token is looked up when the shot begins.
    tokens[1].type = 9;
    StartAiming();
    EXPECT_EQ(FreeThrow_GetState()->idealTime, -std::numeric_limits<float>::infinity());
    SetClipTime(0.0f);
    EXPECT_EQ(FreeThrow_IsLate(), 1);
    Stick(0.0f, 0.9f);
    FreeThrow_Update(nullptr, 0.02f);
    EXPECT_EQ(FreeThrow_IsReleased(), 1);
    EXPECT_GT(FreeThrow_GetTimingError(), 0.1f);
    FreeThrow_GetState()->shooterAnimation = nullptr;
    EXPECT_EQ(FreeThrow_IsLate(), 0) << "no shooter animation, never late";
}

// Pressure is 1 from period 4 on, period 5 included, when the margin is at most 10 either way, and
// 0 otherwise. It drives the pulse values in a straight line: the period goes from 0.95 to 1.5 and
// the strength from 49151 to 65535.
TEST_F(FreeThrows, PressureOnlyInAClosePeriodFour)
{
    GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
    Actor_SetEnergy(Shooter(), 1.0f);
    const struct {
        int32_t period;
        float margin;
        float pressure;
    } cases[] = {{3, 0.0f, 0.0f}, {4, 11.0f, 0.0f}, {4, -11.0f, 0.0f}, {4, 10.0f, 1.0f}, {5, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        SetPeriod(c.period);
        // Stat 29 is set for both teams, one of them to 0, because the margin is the difference
        // and a stat cannot carry the sign itself.
        statBlocks.SetTeam(Game_GetHomeTeam(), 29, c.margin < 0.0f ? 0.0f : c.margin);
        statBlocks.SetTeam(Game_GetAwayTeam(), 29, c.margin < 0.0f ? -c.margin : 0.0f);
        ASSERT_EQ(Game_GetOffenseScoreMargin(), static_cast<int32_t>(c.margin));
        FreeThrow_PrepareShooter();
        const FREE_THROW_STATE* s = FreeThrow_GetState();
        EXPECT_NEAR(s->pulsePeriod, 0.55f * c.pressure + 0.95f, 1e-6f) << "period " << c.period << " margin " << c.margin;
        EXPECT_NEAR(s->pulseGap, 0.2f * c.pressure + 0.15f, 1e-6f);
        EXPECT_NEAR(s->pulseLength, 0.06f * c.pressure + 0.09f, 1e-6f);
        EXPECT_EQ(s->pulseStrength, static_cast<int32_t>(16384.0f * c.pressure + 49151.0f));
        EXPECT_EQ(s->countdownA, s->pulsePeriod);
        EXPECT_EQ(s->countdownB, s->pulseGap);
    }
    statBlocks.SetTeam(Game_GetAwayTeam(), 29, 0.0f);
    // Tired and on the last free throw: 0.8 energy gives c = 3/7, less 0.2.
    SetPeriod(4);
    statBlocks.SetTeam(Game_GetHomeTeam(), 29, 0.0f);
    // Tiredness and the last shot lower the value: 0.15 / 0.35 is about 0.429, less 0.2 leaves
    // 0.229, and the gap becomes 0.2 * 0.229 + 0.15, about 0.196.
    Actor_SetEnergy(Shooter(), 0.8f);
    Game_GetState()->call.words[1] = 1;
    FreeThrow_PrepareShooter();
    EXPECT_NEAR(FreeThrow_GetState()->pulseGap, 0.2f * (0.15f / 0.35f - 0.2f) + 0.15f, 1e-5f);
    // Switching pressure off is not the same as a pressure of 0: period and gap take their longest
    // values, 1.5 and 0.35, while strength and length take their lowest.
    GameSettings_SetPlaySwitches(1, 0, 1, 1, 1);  // no pressure
    FreeThrow_PrepareShooter();
    EXPECT_EQ(FreeThrow_GetState()->pulseStrength, 0xBFFF);
    EXPECT_FLOAT_EQ(FreeThrow_GetState()->pulsePeriod, 1.5f);
    EXPECT_FLOAT_EQ(FreeThrow_GetState()->pulseGap, 0.35f);
    EXPECT_FLOAT_EQ(FreeThrow_GetState()->pulseLength, 0.09f);
}

// Six steps of 0.25 s make 1.5 s, exactly one pulse period, and two pulses must fall in it.
TEST_F(FreeThrows, APulsePeriodGivesTwoRumbles)
{
    GameSettings_SetPlaySwitches(1, 0, 1, 1, 1);  // no pressure
    GameSettings_SetControllerToggle(kPad, 1);
    Rumble_StopAll();
    FreeThrow_SetPad(kPad);
    FreeThrow_PrepareShooter();  // period 1.5, gap 0.35
    // Each pulse starts the pair on the shooter's pad: 0xFFFF and 0xBFFF for 0.09 s.
    int32_t pulses = 0;
    // Motors are stopped after each counted pulse; otherwise the same rumble would still have time
    // left on the next step and be counted again.
    auto step = [&](int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) {
            FreeThrow_Update(nullptr, 0.25f);
            const RUMBLE_MOTOR* m0 = Rumble_GetMotor(kPad, 0);
            const RUMBLE_MOTOR* m1 = Rumble_GetMotor(kPad, 1);
            if (m0->remaining > 0.0f) {
                ++pulses;
                EXPECT_EQ(m0->strength, 0xFFFF);
                EXPECT_EQ(m1->strength, 0xBFFF);
                EXPECT_FLOAT_EQ(m1->remaining, 0.09f);
                EXPECT_EQ(m0->priority, 1);
                Rumble_StopAll();
            }
        }
    };
    step(6);
    EXPECT_EQ(pulses, 2);
    step(6);
    EXPECT_EQ(pulses, 4);
    FreeThrow_Stop();
    // Twelve steps are two whole periods, so a pulse that was merely late would still show up.
    step(12);
    EXPECT_EQ(pulses, 4) << "no pulses once stopped";
    FreeThrow_SetPad(-1);
    // Preparing the shooter starts the countdowns again, so the silence that follows comes from
    // the pad of -1 and not from the earlier stop.
    FreeThrow_PrepareShooter();
    step(12);
    EXPECT_EQ(pulses, 4) << "nothing without a pad";
    EXPECT_EQ(FreeThrow_HasNoPad(), 1);
    GameSettings_SetControllerToggle(kPad, 0);
}

// A distraction needs three things at once: an away shooter, a shooter who has a pad, and a home
// player pressing button bit 8 or 9. The table breaks one of them per row.
TEST_F(FreeThrows, TheHomeSideMayShakeTheCameraWhenTheAwaySideShoots)
{
    Camera_Start();
    CAMERA_SHAKE* shake = &Camera_GetCurrentSlot()->shake;
    ASSERT_EQ(shake->active, 0);
    COURT_ACTOR* awayShooter = Actor(1, 0);
    awayShooter->control = &controls[1];
    Shooter()->control = &controls[0];  // home player on pad 2
    FreeThrow_SetPad(5);
    // 0x100 is bit 8. The press goes to pad 2, which the home player holds, while the shooter is
    // on pad 5.
    InputSync_Get()->slots[kPad].applied.pressed = 0x100;
    FreeThrow_CheckDistraction(awayShooter);
    EXPECT_EQ(shake->active, 1) << "the live camera shakes";
    EXPECT_EQ(shake->strength, 0.75f);
    EXPECT_EQ(shake->timeLeft, 0.1f);
    EXPECT_EQ(shake->mode, 0);
    const struct {
        uint32_t pressed;
        bool awayShoots;
        int32_t pad;
        const char* why;
    } quiet[] = {
        {0x80, true, 5, "only buttons 8 and 9 distract"},
        {0x200, false, 5, "a home shooter is not distracted"},
        {0x200, true, -1, "nor a shooter without a pad"},
    };
    for (const auto& q : quiet) {
        // The shake from the first part is still marked active, so it has to be cleared before
        // each row.
        shake->active = 0;
        FreeThrow_SetPad(q.pad);
        InputSync_Get()->slots[kPad].applied.pressed = q.pressed;
        FreeThrow_CheckDistraction(q.awayShoots ? awayShooter : Shooter());
        EXPECT_EQ(shake->active, 0) << q.why;
    }
    Camera_Stop();
}

// Timing and aim are graded together. One small fault, a sideways aim or a release 0.05 late,
// drops the points from 50 to 25; both together, or a release 0.2 late, cost 10.
TEST_F(FreeThrows, DrillChallengesRecordTheBand)
{
    DrillChal_SetActive(1);
    CHALLENGE_PROGRESS* progress = DrillChal_GetCurrentProgress();
    ASSERT_NE(progress, nullptr);
    Progress_Start(progress, CHALLENGE_FREE_THROW);
    const struct {
        float offset;  // from the window's end
        float x, y;
        int32_t points;  // the grade's: 1 +50, 4 +25, 5 -10
    } cases[] = {{0.0f, 0.0f, 0.9f, 50}, {0.0f, 0.9f, 0.1f, 25}, {0.05f, 0.0f, 0.9f, 25},
                 {0.05f, 0.9f, 0.1f, -10}, {0.2f, 0.0f, 0.9f, -10}};
    for (const auto& c : cases) {
        FreeThrow_Reset();
        StartAiming();
        // Points add up over the cases, so each one is judged by the difference.
        const int32_t before = Progress_GetPoints(progress);
        SetClipTime(FreeThrow_GetState()->idealTime + FreeThrow_GetState()->halfWindow + c.offset);
        FreeThrow_GetState()->stickX = c.x;
        FreeThrow_GetState()->stickY = c.y;
        FreeThrow_Release();
        EXPECT_EQ(Progress_GetPoints(progress) - before, c.points) << "offset " << c.offset << " x " << c.x;
        EXPECT_EQ(MeterElements(), 0) << "a drill challenge shows no result element";
    }
    DrillChal_Reset();  // the session outlives the check
}

// The class runs from 1 for much too early over 3 for inside the window to 5 for much too late. It
// is recorded only by the release, so every row plays a full shot.
TEST_F(FreeThrows, TheFreeThrowPracticeSetsTheTallysTimingClass)
{
    // Game type 4 with practice kind 3 selects the free-throw practice, in which the release feeds
    // the tally.
    GameSettings_GetRecord()->gameType = 4;
    GameSettings_GetRecord()->practiceKind = 3;
    const struct {
        float error;
        int32_t timingClass;
    } cases[] = {{-0.2f, 1}, {-0.05f, 2}, {0.0f, 3}, {0.05f, 4}, {0.1f, 5}};
    for (const auto& c : cases) {
        FreeThrow_Reset();
        StartAiming();
        const FREE_THROW_STATE* s = FreeThrow_GetState();
        // A negative error is taken from the window's early edge and the others from its late
        // edge. So -0.2 releases at 0.678 and 0.1 at 1.178, while 0 lands right on the late edge.
        SetClipTime(c.error < 0.0f ? s->idealTime - s->halfWindow + c.error : s->idealTime + s->halfWindow + c.error);
        FreeThrow_Release();
        EXPECT_EQ(FreeThrowTally_Get()->pending, c.timingClass) << "error " << c.error;
    }
    FreeThrow_Reset();
    StartAiming();
    int32_t forced = 0;
    FreeThrow_SetForcedResult(&forced);
    SetClipTime(FreeThrow_GetState()->idealTime);
    // Class 1 is put in first, so the 5 must come from the release. The clip stands at the ideal
    // time, which would give 3 without the forced result.
    FreeThrowTally_SetClass(1);
    FreeThrow_Release();
    EXPECT_EQ(FreeThrowTally_Get()->pending, 5) << "a forced result is the worst";
    FreeThrowTally_CountMake();  // consumes the class the case left
    FreeThrowTally_Reset();
}

// The release takes its text from both timing and aim, so the clip is put at the ideal time and
// the stick straight ahead.
TEST_F(FreeThrows, TheMeterShowsTheResultWhenTheMeterIsOnWithoutAssist)
{
    GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
    StartAiming();
    SetClipTime(FreeThrow_GetState()->idealTime);
    FreeThrow_GetState()->stickY = 0.9f;
    StandIn_ClearLog();
    FreeThrow_Release();
    EXPECT_EQ(MeterElements(), 1) << "the result replaces the meter's element";
    EXPECT_EQ(OverlayElem_GetMode(Meter()), 3) << "the meter's element shows in its result mode";
    EXPECT_EQ(LastTextParam(), 0xCFD3097Fu) << "perfect and straight";
    GameSettings_GetRecord()->freeThrowAssist = 1;
    FreeThrow_Reset();
    StartAiming();
    StandIn_ClearLog();
    // Clears an element left from the first half, so the count of 0 shows that this release added
    // none.
    Overlay_Remove(FREE_THROW_OVERLAY);
    FreeThrow_Release();
    EXPECT_EQ(MeterElements(), 0) << "the assist hides the result";
}

// Follows the meter through its states, from hidden to shown to done and back to hidden. Showing
// needs both the setting and a context; with either absent no element may appear.
TEST_F(FreeThrows, MeterTargetAndHint)
{
    int32_t context = 0, target = 0;
    GameSettings_SetPlaySwitches(0, 1, 1, 1, 1);
    FreeThrow_ShowMeter(&context);
    EXPECT_EQ(FreeThrow_GetState()->meterState, FREE_THROW_METER_HIDDEN) << "the meter word is off";
    GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
    FreeThrow_ShowMeter(nullptr);
    EXPECT_EQ(MeterElements(), 0);
    // The hint has to be armed before the meter is shown, since showing is what makes it pending.
    // The next update uses it up and clears both marks.
    FreeThrow_ArmHint();
    EXPECT_EQ(FreeThrow_IsHintArmed(), 1);
    // Set before the meter is shown, because the element takes over the pad for its button
    // prompts.
    FreeThrow_SetPad(kPad);
    FreeThrow_ShowMeter(&context);
    EXPECT_EQ(FreeThrow_GetState()->meterState, FREE_THROW_METER_SHOWN);
    EXPECT_EQ(FreeThrow_GetState()->hintPending, 1);
    ASSERT_NE(Meter(), nullptr);
    EXPECT_EQ(Meter()->promptController, kPad) << "the meter's texts show the shooter's buttons";
    EXPECT_EQ(LastTextParam(), FREE_THROW_METER_TEXT);
    OVERLAY_ELEMENT* shown = Meter();
    FreeThrow_ShowMeter(&context);
    EXPECT_EQ(MeterElements(), 1) << "once a free throw";
    EXPECT_EQ(Meter(), shown);
    FreeThrow_Update(nullptr, 0.02f);
    EXPECT_EQ(FreeThrow_GetState()->hintPending, 0);
    EXPECT_EQ(FreeThrow_IsHintArmed(), 0);
    FreeThrow_MarkMeterDone();
    EXPECT_EQ(FreeThrow_GetState()->meterState, FREE_THROW_METER_DONE);

    // Starts the director with an empty queue, so that exactly one pending event can be put down
    // to SetTarget.
    GameDirector_Init();
    FreeThrow_SetTarget(&target);
    EXPECT_EQ(FreeThrow_GetTarget(), &target);
    ASSERT_EQ(GameDirector_GetPendingCount(), 1);
    EXPECT_EQ(GameDirector_GetPending()[0].type, 218u);
    // The phase is forced to aiming so that the change to off is visible; clearing the target ends
    // the shot as well as hiding the meter. The meter setting itself stays on.
    FreeThrow_GetState()->phase = FREE_THROW_AIMING;
    FreeThrow_SetTarget(nullptr);
    EXPECT_EQ(FreeThrow_GetTarget(), nullptr);
    EXPECT_EQ(FreeThrow_GetState()->meterState, FREE_THROW_METER_HIDDEN);
    EXPECT_EQ(FreeThrow_GetState()->phase, FREE_THROW_OFF);
    EXPECT_EQ(FreeThrow_GetMeterWord(), 1);
}

}  // namespace
