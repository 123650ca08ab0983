/*
 * Tests the three-point shootout's rules, shot meter and props over a headless game. The shootout
 * keeps its state outside the fixture, so SetUp builds it and TearDown takes it apart around a
 * test. Tests drive it either by running ThreePtShootout_Update through time, with button presses
 * written into the input slot, or by jumping to a stage with ThreePtShootout_SetStage and
 * crediting points directly. The scene pointer shows live state, so a value read through it
 * follows later draws.
 */
#include "hpl/code/gamemodes/shootout.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/shootoutactors.h"
#include "tests/support/headless_game.h"
#include "tests/support/shootout_data.h"
#include "gfx/scenenode.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/volume.h"
#include "hpl/code/game/gamerequest.h"

namespace {

// A shootout over the headless game: the away side's first shooters are the shooters, the game's
// 25 balls lie on the racks.
class Shootout : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    SHOOTOUT_DATA data;

    // The scene data must be loaded before ThreePtShootout_Init, which leaves the shootout
    // inactive when a model or volume is lacking. The fixed seed keeps runs repeatable.
    void SetUp() override
    {
        HEADLESS_GAME_OPTIONS o;
        o.gameType = 7;
        o.subType = 3;
        o.seed = 5;
        ASSERT_TRUE(game.Start(o));
        Shooters(4);
        ASSERT_TRUE(data.Load());
        ThreePtShootout_Init();
    }
    void TearDown() override
    {
        // The shootout goes first, while the game still runs. A test that has already shut it down
        // reaches this call a second time, so it has to bear repeating.
        ThreePtShootout_Shutdown();
        ThreePtShootout_ClearState();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    static void Shooters(int32_t count)
    {
        // This setting serves as the number of shooters, and it is written before the round is
        // initialised so that the new count applies.
        GameSettings_GetRecord()->specialEventIndex = count;
        ThreePtShootout_InitState();
    }
    // Numbers start at 1 and the round's shooters array at 0, so Away(3) is shooters[2].
    static COURT_ACTOR* Away(int32_t number) { return TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), number); }
    // The shooter's next ball leaves his hands and goes in (or misses), the basket credited as the
    // shot events credit it.
    static void Shoot(bool made)
    {
        COURT_ACTOR* shooter = ThreePtShootout_GetShooter();
        BALL_RECORD* ball = ThreePtShootout_GetBall();
        ASSERT_NE(ball, nullptr);
        ThreePtShootout_OnBallEvent(shooter, ball, SHOOTOUT_BALL_SHOT);
        if (made) {
            // The ball's value is set before the credit, which adds whatever a three is worth at
            // that moment: 2 for a money ball, 1 for another.
            ThreePtShootout_SetShotPointValue(ball);
            Stats_CreditThreeMade(shooter);
        }
        ThreePtShootout_OnBallEvent(shooter, ball, made ? SHOOTOUT_BALL_MADE : SHOOTOUT_BALL_MISSED);
    }
    // Points the shooter scores without the racks (a table of made baskets worth 1).
    static void Credit(COURT_ACTOR* shooter, int32_t points)
    {
        // With a three worth 1, the number of credits equals the points: Credit(Away(1), 18) adds
        // 18.
        Game_SetThreePointValue(1);
        for (int32_t i = 0; i < points; ++i) Stats_CreditThreeMade(shooter);
    }
    static int32_t Score(COURT_ACTOR* a) { return ThreePtShootout_GetScore(Actor_GetRosterPlayer(a)); }
    static void Run(float seconds, float step = 0.1f)
    {
        // The time is a sum of float steps, so rounding can add one step; a test close to a limit
        // needs a small step.
        for (float t = 0.0f; t < seconds; t += step) ThreePtShootout_Update(step);
    }
    static void RunUntilLeft(int32_t stage, float seconds = 80.0f)
    {
        // Stops at the first update that changes the stage, so the new stage has just begun on
        // return. Running out of time is not reported here: callers check the stage themselves.
        for (float t = 0.0f; t < seconds && ThreePtShootout_GetStage() == stage; t += 0.1f) ThreePtShootout_Update(0.1f);
    }
    // Callers follow this with an Update of 0 s, which handles the button without moving the
    // clock.
    static void Press() { InputSync_Get()->slots[0].applied.pressed = 4u; }
    // From the introduction to the first shooter's shooting stage.
    static void ToShooting()
    {
        ThreePtShootout_SetStage(SHOOTOUT_STAGE_INTRO);
        Run(1.2f);
        Press();
        ThreePtShootout_Update(0.0f);
        ASSERT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_READY);
        RunUntilLeft(SHOOTOUT_STAGE_READY);
        ASSERT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_SHOOTING);
    }
};

// Rack and money ball follow from the place in the ball list: ball 7 is on rack 7 / 5 = 1 and is
// ordinary, as 7 % 5 = 2, while ball 10 is the money ball of rack 2.
TEST_F(Shootout, TheRacksHoldFiveBallsEachWithTheMoneyBallFirst)
{
    int32_t n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        EXPECT_EQ(ThreePtShootout_GetBallRack(b), n / 5) << n;
        EXPECT_EQ(ThreePtShootout_IsMoneyBall(b), n % 5 == 0 ? 1 : 0) << n;
    }
    EXPECT_EQ(n, SHOOTOUT_BALLS);
    EXPECT_EQ(ThreePtShootout_GetBallRack(nullptr), -1);
}

// Twenty ordinary balls at 1 point and five money balls at 2 give 20 + 10 = 30.
TEST_F(Shootout, AShooterWhoMakesAllTwentyFiveScoresThirtyAndTheEmptyRacksEndTheTime)
{
    ToShooting();
    COURT_ACTOR* first = ThreePtShootout_GetShooter();
    ASSERT_EQ(first, Away(1));
    // Ten of the 60 s pass before the first ball. The shots take no time, as Shoot runs no Update,
    // so the stage can end only through the empty racks.
    Run(10.0f);
    for (int32_t i = 0; i < SHOOTOUT_BALLS; ++i) {
        ASSERT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_SHOOTING) << "ball " << i;
        Shoot(true);
    }
    EXPECT_EQ(Score(first), 30);
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_TIME_UP) << "the racks are empty before the 60 s";
}

TEST_F(Shootout, AStageSixPressWorksOnlyAfterFourSeconds)
{
    ToShooting();
    RunUntilLeft(SHOOTOUT_STAGE_SHOOTING);
    ASSERT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_TIME_UP);
    // Steps of 0.05 s keep rounding clear of the limit: one extra step gives 3.95 s, still under
    // 4. The 0.2 s further down then carry the stage past it.
    Run(3.9f, 0.05f);
    Press();
    ThreePtShootout_Update(0.0f);
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_TIME_UP) << "at 3.9 s";
    Run(0.2f, 0.05f);
    Press();
    ThreePtShootout_Update(0.0f);
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_NEXT_SHOOTER + 1) << "at 4.1 s the next shooter is ready";
    EXPECT_EQ(ThreePtShootout_GetShooter(), Away(2));
}

TEST_F(Shootout, TwoShootersTiedForTheBestShootAgainFromNothingAndTheThirdIsOut)
{
    Shooters(3);
    ThreePtShootout_SetStage(SHOOTOUT_STAGE_INTRO);
    EXPECT_EQ(ThreePtShootout_GetRound()->shooters[3].out, 1) << "past the shooter count";
    Credit(Away(1), 18);
    Credit(Away(2), 18);
    Credit(Away(3), 12);
    EXPECT_EQ(ThreePtShootout_GetBestScore(), 18);
    EXPECT_EQ(ThreePtShootout_GetLeader(), nullptr) << "a tie has no leader";
    // SetStage resolves the decision inside the call, so no Update is needed. From 18, 18 and 12
    // the two best stay in: the count drops to 2, their scores return to 0 and the third is out.
    ThreePtShootout_SetStage(SHOOTOUT_STAGE_DECISION);
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_READY) << "a tie round starts with its first shooter";
    EXPECT_EQ(ThreePtShootout_GetShooter(), Away(1));
    EXPECT_EQ(GameSettings_GetRecord()->specialEventIndex, 2);
    EXPECT_EQ(Score(Away(1)), 0);
    EXPECT_EQ(Score(Away(2)), 0);
    EXPECT_EQ(ThreePtShootout_GetRound()->shooters[2].out, 1);
    // Ranks start at 0, so rank 1 is the second of the two still in and rank 2 has nobody.
    EXPECT_EQ(ThreePtShootout_GetRankedShooter(1), Actor_GetRosterPlayer(Away(2)));
    EXPECT_EQ(ThreePtShootout_GetRankedShooter(2), nullptr);

    // Now 3 against 0 gives a single leader, so the same decision leads to the winner and not to
    // another round.
    Credit(Away(2), 3);
    EXPECT_EQ(ThreePtShootout_GetLeader(), Away(2));
    ThreePtShootout_SetStage(SHOOTOUT_STAGE_DECISION);
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_WINNER);
    Run(1.2f);
    Press();
    ThreePtShootout_Update(0.0f);
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_OVER);
}

TEST_F(Shootout, TheMeterGivesItsChanceByTheReleaseTime)
{
    ShotMeter_SetupShooter(Away(1));
    ShotMeter_BeginShot(Away(1));
    const SHOT_METER_STATE* m = ShotMeter_GetState();
    EXPECT_FLOAT_EQ(m->windowEnd - m->idealRelease, 0.08f);
    EXPECT_FLOAT_EQ(m->windowEnd - m->windowStart, 0.4f);
    // Before a release the time is -1 and the countdown FLT_MAX.
    EXPECT_EQ(m->releaseTime, -1.0f);
    EXPECT_EQ(m->countdown, FLT_MAX);
    // The early edge moves with the target height: a height of 1.5 puts it 1.5 * 0.016 = 0.024 s
    // before the ideal release. Between the two the chance is full.
    const float early = m->idealRelease - m->targetHeight * 0.016f;
    struct CASE {
        const char* what;
        float release;
        float chance;
    } cases[] = {
        {"at the ideal release", m->idealRelease, 1.0f},
        {"between the early edge and the ideal", (early + m->idealRelease) * 0.5f, 1.0f},
        {"0.1 s late", m->idealRelease + 0.1f, 0.0f},
        {"0.04 s late", m->idealRelease + 0.04f, 0.5f},
        {"0.04 s early of the edge", early - 0.04f, 0.5f},
    };
    // A late release is measured from the ideal to the window's end, 0.08 s later: 0.04 s is
    // halfway and gives 0.5, 0.1 s is past the end and gives 0. An early one is measured from the
    // early edge, not from the ideal.
    for (const CASE& c : cases) EXPECT_NEAR(ShotMeter_ChanceAt(c.release), c.chance, 1e-4f) << c.what;
}

TEST_F(Shootout, TheMeterNarrowsAfterAMissAndWidensAfterAMakeWithinItsBounds)
{
    ShotMeter_SetupShooter(Away(1));
    const float base = ShotMeter_GetState()->baseHeight;
    EXPECT_GE(base, 1.2f);
    EXPECT_LE(base, 2.1f);
    for (int32_t i = 0; i < 20; ++i) ShotMeter_OnMade();
    // Makes raise the height by at most 0.3 over the shooter's own base and not past 2.1: a base
    // of 1.5 stops at 1.8, a base of 1.9 at 2.1.
    EXPECT_NEAR(ShotMeter_GetState()->targetHeight, std::min(base + 0.3f, 2.1f), 1e-4f);
    EXPECT_GE(ShotMeter_GetState()->targetWidth, 2.0f);
    // Misses stop at the fixed floor of 1.2, whatever the base, and there the width is at its own
    // minimum of 2.
    for (int32_t i = 0; i < 40; ++i) ShotMeter_OnMissed();
    EXPECT_NEAR(ShotMeter_GetState()->targetHeight, 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(ShotMeter_GetState()->targetWidth, 2.0f) << "the width follows the height within 2 to 3";
}

TEST_F(Shootout, TheRacksStandRoundTheArcAndTheWaitingSpotsBesideTheBasket)
{
    const SHOOTOUT_SCENE* s = ThreePtShootout_GetScene();
    EXPECT_EQ(s->active, 1);
    for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) {
        VECTOR4 spot;
        ThreePtShootout_GetRackSpotOf(i, &spot);
        EXPECT_GE(spot.x, -749.808f);
        EXPECT_LE(spot.x, 749.808f);
        EXPECT_LT(spot.z, 1272.54f) << "in front of the basket";
    }
    VECTOR4 middle;
    // Rack 2, the middle one, stands straight in front of the basket at z = 1272.54 - 803.148 =
    // 469.392; a smaller z is farther from the basket.
    ThreePtShootout_GetRackSpotOf(2, &middle);
    EXPECT_NEAR(middle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(middle.z, 1272.54f - 803.148f, 1e-2f);
    VECTOR4 wait;
    ThreePtShootout_GetWaitingSpot(1, &wait);
    EXPECT_NEAR(wait.z, 1272.54f - 182.88f, 1e-2f);
}

TEST_F(Shootout, TheRacksAndCartStandWhereTheirVolumesPutThemAndTheSlotsComeFromTheRackModel)
{
    ASSERT_EQ(ThreePtShootout_IsActive(), 1);
    const SHOOTOUT_SCENE* scene = ThreePtShootout_GetScene();
    const SCENE_DESC rack = ShootoutWriter_RackScene();
    // The slot nodes follow node 0, hence 1 + s, and row 3 of a local matrix holds the node's
    // position.
    for (int32_t s = 0; s < SHOOTOUT_RACK_BALLS; ++s) {
        EXPECT_FLOAT_EQ(scene->ballSlots[s].x, rack.nodes[1 + s].local.m[3][0]) << s;
        EXPECT_FLOAT_EQ(scene->ballSlots[s].y, rack.nodes[1 + s].local.m[3][1]) << s;
    }
    const VOLUME_WRITER_ELEMENT rackBox = ShootoutWriter_RackVolume()[0];
    const VOLUME_WRITER_ELEMENT cartBox = ShootoutWriter_CartVolume()[0];
    EXPECT_EQ(scene->rackExtents[0], rackBox.meshMin.x);
    EXPECT_EQ(scene->rackExtents[1], rackBox.meshMax.z);
    EXPECT_FLOAT_EQ(scene->cartTransform.m[3][2], 1432.56f + 2.0f * cartBox.meshMax.z) << "the cart behind the baseline";
    EXPECT_EQ(scene->registered, 1);
    // The six transforms are in the collision registry: the racks and the cart are solid.
    int32_t placed = 0;
    VOLUME_ITERATOR it;
    for (int32_t more = Volume_FindFirst(&it, 0xFFFFu); more != 0; more = Volume_FindNext(&it, 0xFFFFu)) {
        // Matches by address, not by value: a volume counts when it points at the scene's own
        // transform.
        for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) placed += it.transform == &scene->rackTransforms[i] ? 1 : 0;
        placed += it.transform == &scene->cartTransform ? 1 : 0;
    }
    EXPECT_EQ(placed, SHOOTOUT_RACKS + 1);
    ThreePtShootout_Shutdown();
    placed = 0;
    for (int32_t more = Volume_FindFirst(&it, 0xFFFFu); more != 0; more = Volume_FindNext(&it, 0xFFFFu)) placed += it.transform != nullptr ? 1 : 0;
    EXPECT_EQ(placed, 0) << "taken out of the registry at game end";
}

TEST_F(Shootout, AnArchiveLackingAModelANodeOrAVolumeLeavesNoShootoutAndTheGameEndsAsItStarts)
{
    struct CASE {
        const char* what;
        SHOOTOUTWRITER_PARTS parts;
    } cases[] = {
        {"no rack", {false, true, true, true, 5}},   {"no cart", {true, false, true, true, 5}},
        {"no meter", {true, true, false, true, 5}},  {"no volumes", {true, true, true, false, 5}},
        {"four slots", {true, true, true, true, 4}},
    };
    for (const CASE& c : cases) {
        // SetUp has already built a working shootout, so it is taken down first. Clearing the
        // request keeps one left by an earlier case from satisfying the check below.
        ThreePtShootout_Shutdown();
        GameRequest_Clear();
        ASSERT_TRUE(data.Load(c.parts)) << c.what;
        ThreePtShootout_Init();
        EXPECT_EQ(ThreePtShootout_IsActive(), 0) << c.what;
        // An inactive shootout refuses to leave the idle stage and asks for the end of the game
        // instead.
        ThreePtShootout_SetStage(SHOOTOUT_STAGE_INTRO);
        EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_IDLE) << c.what;
        EXPECT_EQ(GameRequest_Get()->code, GAME_REQUEST_END_GAME) << c.what;
        ThreePtShootout_Draw3D(0);
        EXPECT_EQ(ThreePtShootout_GetScene()->modelsDrawn, 0) << c.what;
    }
    GameRequest_Clear();
}


TEST_F(Shootout, TheMeterShowsOnlyBesideAUsersShooterWithTheTargetBarsScaledByTheMeter)
{
    ToShooting();
    COURT_ACTOR* shooter = ThreePtShootout_GetShooter();
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(shooter->control, nullptr);
    GameSettings_GetRecord()->specialEventPresentation = 1;
    const SHOOTOUT_SCENE* scene = ThreePtShootout_GetScene();
    ThreePtShootout_Draw2D();
    EXPECT_EQ(scene->meterDrawn, 0) << "a computer shooter has no meter";
    // The controller index tells a user's shooter from a computer one. The test borrows controller
    // 0 and puts the old index back at the end.
    const int32_t pad = shooter->control->controllerIndex;
    shooter->control->controllerIndex = 0;
    ShotMeter_BeginShot(shooter);
    ThreePtShootout_Draw2D();
    EXPECT_EQ(scene->meterDrawn, 1);
    const float w = std::fmin(std::fmax(ShotMeter_GetState()->targetWidth, 2.0f), 3.0f);
    // A width of 2 scales the first bar by 1 and the second by 2; a width of 3 gives 1.5 and 3.
    EXPECT_FLOAT_EQ(scene->meterNodes[SHOOTOUT_METER_WIDE_1]->local.m[0][0], 0.5f * w);
    EXPECT_FLOAT_EQ(scene->meterNodes[SHOOTOUT_METER_WIDE_2]->local.m[0][0], 0.5f * 2.0f * w) << "the second bar twice the first";
    EXPECT_EQ(scene->meterNodes[SHOOTOUT_METER_VISIBLE]->flags & NODE_HIDDEN, 0u) << "shown from the start of the shot";
    GameSettings_GetRecord()->specialEventPresentation = 0;
    ThreePtShootout_Draw2D();
    // The count adds up over the draws, so staying at 1 means that the last call drew no meter.
    EXPECT_EQ(scene->meterDrawn, 1) << "the presentation switch off: no meter";
    shooter->control->controllerIndex = pad;
}

}  // namespace
