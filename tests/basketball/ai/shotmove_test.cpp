// Shooting moves: a jump shot from the request to the landing on the headless game, the release
// factor by timing, the button release, the bank choice, the jumper entry choice and the edge
// cases of clips without their tokens.
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"

#include <gtest/gtest.h>

#include <set>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/shotscript.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/shotstyle.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/basketball/ai/shot_game_fixture.h"
#include "tools/anim/scriptasm.h"
#include "tests/support/drill_probe.h"

namespace {

// Drives jump shots on the ShotGame fixture, either frame by frame through a clip with take-off,
// release and landing tokens or by calling the update, release and selection functions directly. A
// request sets the shot parameters, the selection picks an animation row and a shot class, and the
// release turns parameters and timing into the shared shot plan. MarkNoRelease has to come before
// the code under test, because Released then tells whether a launch has happened since. Bank
// shots, jumper entries and request groups are checked without playing a shot.
TEST_F(ShotGame, AComputerJumpShotRunsFromTheRequestToTheLandingAndHandsTheChanceToTheLaunch)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    CLIP_MEMORY clip(ClipWriter_Write(JumperClip()));
    UseShotScripts(clip.Loaded());
    StandIn_ClearLog();
    MarkNoRelease();
    Request(22);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
    EXPECT_NE(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "locked from the start";
    ASSERT_TRUE(Actor_IsPlayerAnimating(shooter)) << "the jumper plays on channel 0";
    SHOT_PARAMS* p = Mvs_GetShotParams(shooter);
    EXPECT_EQ(p->shotRequest, 22);
    EXPECT_FLOAT_EQ(p->quality, 1.0f);

    bool tookOff = false, landed = false;
    // The cap of 90 frames ends the loop even if the jumper never finishes; the checks after it
    // then report the stuck move.
    for (int32_t f = 0; f < 90 && shooter->moveState->current == &MoveDesc_Jumper; ++f) {
        game.Step();
        // The step may have ended the jumper and cleared its lock, so this frame is left out of
        // the lock check below.
        if (shooter->moveState->current != &MoveDesc_Jumper) break;
        if (p->releasePhase >= SHOT_PHASE_AIRBORNE) tookOff = true;
        EXPECT_NE(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "frame " << f;
        // The take-off marks the shooter; the landing clears the mark while the jumper still runs.
        if (tookOff && shooter->moveState->recentMark == 0) landed = true;
    }
    EXPECT_TRUE(tookOff) << "token 36 sets release phase 1";
    EXPECT_TRUE(landed) << "token 37 ran the landing before the animation over";
    EXPECT_NE(shooter->moveState->current, &MoveDesc_Jumper) << "the animation over left the jumper";
    EXPECT_EQ(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u);

    ASSERT_TRUE(Released()) << "the release planned and launched the shot";
    const SHOT_PLAN* plan = Shot_GetPlan();
    // The plan stores the attacked end as a sign, the same 1 or -1 that places the basket.
    EXPECT_EQ(plan->side, static_cast<float>(Actor_GetAttackDirection(shooter)));
    const float prob = plan->probability;
    EXPECT_GE(prob, 0.0f);
    EXPECT_LE(prob, 1.0f);
    const int32_t released = StandIn_IndexOf("Drill_OnBallReleased");
    ASSERT_GE(released, 0);
    EXPECT_EQ(StandIn_GetCall(released)->args[1], reinterpret_cast<intptr_t>(ball));
    EXPECT_NE(TeamPlay_GetBlock(shooter->team->opponent)->flags & TEAM_PLAY_REEVALUATE, 0u) << "the other team thinks again";
    // Exactly one call: a release token handled twice would launch twice and show up here.
    EXPECT_EQ(CallsOf("Drill_OnBallReleased"), 1);
    EXPECT_EQ(Mvs_GetLastShooter(), shooter);
}

TEST_F(ShotGame, OutsideLivePlayTheRequestPlaysTheStandClipAndLaunchesNothing)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    CLIP_MEMORY clip(ClipWriter_Write(JumperClip()));
    UseShotScripts(clip.Loaded());
    // The phase changes before the request, so the request itself is refused and no running shot
    // is interrupted.
    Game_GetState()->phase = PHASE_DEAD_BALL;
    StandIn_ClearLog();
    MarkNoRelease();
    Request(22);
    EXPECT_NE(shooter->moveState->current, &MoveDesc_Jumper);
    // The same 90 frames in which the live jumper has to finish, so a late launch would still be
    // caught.
    game.Run(90);
    EXPECT_FALSE(Released());
    EXPECT_EQ(CallsOf("Drill_OnBallReleased"), 0);
}

TEST_F(ShotGame, AReleaseWithoutTheBallLaunchesNothing)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    CLIP_MEMORY clip(ClipWriter_Write(JumperClip()));
    UseShotScripts(clip.Loaded());
    Request(22);
    // The ball goes after the jumper has started, so the clip reaches its release token with empty
    // hands.
    Ball_Release(ball, BALL_STATE_LOOSE);
    MarkNoRelease();
    game.Run(90);
    EXPECT_FALSE(Released());
    EXPECT_EQ(CallsOf("Drill_OnBallReleased"), 0);
}

TEST_F(ShotGame, AUsersReleaseFactorFollowsHisTimingAtTheHardestLevel)
{
    CLIP_MEMORY clip(ClipWriter_Write(JumperClip()));
    UseShotScripts(clip.Loaded());
    GameSettings_GetRecord()->difficulty = 4;
    control.controllerIndex = 0;
    // With the flight-time register at -1 the release is judged by the time since the button
    // came up: offset = 0.084 - c. The same spot and quality each time: the launches differ by
    // the factor alone.
    struct CASE {
        float sinceButton;
        int32_t window;
        float factor;
    };
    // With c = 0.103 the offset is -0.019, still window 4 and factor 1.1. With c = 0.184 it is
    // -0.1, window 1, and with c = -0.016 it is 0.1, window 7; both of those give 0.6.
    const CASE kCases[] = {{0.084f, 4, 1.1f}, {0.084f + 0.019f, 4, 1.1f}, {0.084f - 0.019f, 4, 1.1f},
                           {0.084f + 0.1f, 1, 0.6f}, {0.084f - 0.1f, 7, 0.6f}};
    float base = -1.0f;
    for (const CASE& k : kCases) {
        // The previous case launched the ball, so it is handed back before the next request.
        Ball_AttachToPlayer(ball, shooter);
        shooter->moveState->lock = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
        Request(22);
        ASSERT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
        Anm_GetPlayerChannel(shooter, 0)->floatRegisters[6] = -1.0f;
        Mvs_GetShotParams(shooter)->buttonReleaseTime = Gameplay_GetTime() - k.sinceButton;
        EXPECT_NEAR(Mvs_GetReleaseTimingOffset(shooter), 0.084f - k.sinceButton, 1e-5f);
        StandIn_ClearLog();
        MarkNoRelease();
        // A free-throw challenge hears the window as its grade: 4 as 1, 1 and 7 as 5.
        DrillChal_Reset();
        DrillChal_SetActive(1);
        DrillChal_StartAll(CHALLENGE_FREE_THROW);
        Mvs_ReleaseJumpShot(shooter);
        const SCORE_LOG* log = DrillChal_GetScoreLog();
        ASSERT_EQ(ScoreLog_GetCount(log), 1) << k.sinceButton;
        EXPECT_EQ(ScoreLog_Get(log, 0)->p[0], static_cast<int32_t>(SCORE_TEXT_GRADE_FIRST) + (k.window == 4 ? 1 : 5)) << k.sinceButton;
        // The challenge and its score log are cleared so that the next case again finds exactly
        // one entry.
        DrillChal_Reset();
        DrillChal_SetActive(0);
        ASSERT_TRUE(Released());
        const float launched = Shot_GetPlan()->probability;
        // The first case fixes the chance before the factor, and the others are measured against
        // it. A base of 0.5 would launch at 0.55 in window 4 and at 0.3 in windows 1 and 7.
        if (base < 0.0f) base = launched / k.factor;
        // The product is capped at 1 because the launched value is a probability.
        EXPECT_NEAR(launched, std::fmin(1.0f, base * k.factor), 1e-4f) << k.sinceButton;
    }
}

TEST_F(ShotGame, TheButtonUpBeforeTakeoffMakesAFakeClassAfterTakeoffItOnlyStampsTheTime)
{
    CLIP_MEMORY clip(ClipWriter_Write(JumperClip()));
    UseShotScripts(clip.Loaded());
    Request(22);
    SHOT_PARAMS* p = Mvs_GetShotParams(shooter);
    shooter->control->requestedMove = SHOT_REQUEST_BUTTON_UP;
    // The update is called without stepping the game, so the clock stands still and the stamped
    // time can be compared with the current one.
    Mvs_JumperUpdate(shooter);
    EXPECT_EQ(p->shotClass, SHOT_CLASS_RELEASED_EARLY);
    EXPECT_EQ(p->shotRequest, SHOT_REQUEST_BUTTON_UP);
    EXPECT_FLOAT_EQ(p->buttonReleaseTime, Gameplay_GetTime());

    // Sets the parameters back by hand to a plain shot already in the air, so the same update now
    // takes the branch after take-off.
    p->shotClass = SHOT_CLASS_PLAIN;
    p->shotRequest = 22;
    p->releasePhase = SHOT_PHASE_AIRBORNE;
    // -1 is no valid time, so the stamp checked below must come from this update.
    p->buttonReleaseTime = -1.0f;
    Mvs_JumperUpdate(shooter);
    EXPECT_EQ(p->shotClass, SHOT_CLASS_PLAIN);
    EXPECT_EQ(p->releasePhase, SHOT_PHASE_RELEASED_IN_AIR);
    EXPECT_FLOAT_EQ(p->buttonReleaseTime, Gameplay_GetTime());
}

TEST_F(ShotGame, AClipWithoutItsTimingTokensIsNotJudgedNorOffByItsFault)
{
    struct CASE {
        float t36, t17, t37;
    };
    // A time of -1 leaves the token out of the clip. The last case has all three tokens at one
    // moment, so no time lies between them to divide by.
    const CASE kCases[] = {{-1.0f, 0.5f, 0.8f}, {0.3f, -1.0f, 0.8f}, {0.3f, 0.5f, -1.0f}, {0.5f, 0.5f, 0.5f}};
    GameSettings_GetRecord()->difficulty = 4;
    control.controllerIndex = 0;
    std::vector<std::unique_ptr<CLIP_MEMORY>> kept;  // the shooter may still play an earlier case's clip
    for (const CASE& k : kCases) {
        kept.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(JumperClip(k.t36, k.t17, k.t37))));
        CLIP_MEMORY& clip = *kept.back();
        UseShotScripts(clip.Loaded());
        Ball_AttachToPlayer(ball, shooter);
        shooter->moveState->lock = 0;
        shooter->control->requestedMove = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
        Request(22);
        ASSERT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
        // A register that is not -1 has the release judged by the clip's tokens and not by the
        // time since the button, which is the path these clips could upset.
        Anm_GetPlayerChannel(shooter, 0)->floatRegisters[6] = 0.5f;
        const float offset = Mvs_GetReleaseTimingOffset(shooter);
        EXPECT_TRUE(std::isfinite(offset));
        // 0 stands for no window: the release is not judged, and the launch below must still get a
        // finite chance.
        EXPECT_EQ(Mvs_ClassifyReleaseTiming(shooter), 0) << k.t36 << " " << k.t17 << " " << k.t37;
        StandIn_ClearLog();
        MarkNoRelease();
        Mvs_ReleaseJumpShot(shooter);
        ASSERT_TRUE(Released());
        EXPECT_TRUE(std::isfinite(Shot_GetPlan()->probability));
        EXPECT_TRUE(std::isfinite(ball->physics->velocity.y) && ball->physics->velocity.y > 0.0f) << "thrown up";
    }
}

// ---- The bank choice ----

class BankShot : public ShotGame {
protected:
    void SetUp() override
    {
        ShotGame::SetUp();
        // The fixture's body is used only when the ball has none, because BallAt writes the
        // position through this pointer.
        if (ball->physics == nullptr) ball->physics = &physics;
    }
    void TearDown() override
    {
        // The pointer is taken back before the base class stops the game, and only if it is this
        // object's own body.
        if (ball->physics == &physics) ball->physics = nullptr;
        ShotGame::TearDown();
    }
    BALL_BODY physics{};
    // The ball at distance r from the attacked basket, angle degrees off its axis.
    void BallAt(float r, float degrees)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
        const float a = degrees * 3.14159265f / 180.0f;
        // At r = 150 and 45 degrees the ball lies 106 cm to the side and 106 cm in front of the
        // basket; the direction sign mirrors it for the other end.
        ball->physics->position = VECTOR4{r * std::sin(a), 250.0f, dir * (kBasketZ - r * std::cos(a)), 1.0f};
    }
    double Rate(int32_t alwaysDraw, int32_t n = 2000)
    {
        int32_t banks = 0;
        // Each answer is 0 or 1, so the sum counts the banks and the quotient is their share.
        for (int32_t i = 0; i < n; ++i) banks += Mvs_ChooseBankShot(shooter, ball, &kJumperBankTable, alwaysDraw);
        return static_cast<double>(banks) / n;
    }
};

TEST_F(BankShot, AComputerBanksByTheTablesChanceAndNeverFromBehindTheBoard)
{
    struct CASE {
        float r, degrees;
        double rate;
    };
    // The first two cases fall inside the table at different distances and give different chances.
    // Each of the others leaves it on one side: angle too small, distance too long, distance too
    // short, angle too wide.
    const CASE kCases[] = {{150.0f, 45.0f, 0.8}, {300.0f, 45.0f, 0.3}, {150.0f, 10.0f, 0.0}, {600.0f, 45.0f, 0.0},
                           {50.0f, 45.0f, 0.0}, {150.0f, 80.0f, 0.0}};
    for (const CASE& k : kCases) {
        BallAt(k.r, k.degrees);
        // The spread of a 0.3 share over 2000 draws is about 0.01, so 0.04 allows roughly four
        // times that.
        EXPECT_NEAR(Rate(0), k.rate, 0.04) << k.r << " cm at " << k.degrees;
    }
    // Behind the backboard plane never; on it the table decides.
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    // 1 cm past the basket's own z. The draw is forced in the check below, so the zero comes from
    // the position and not from a computer that chose not to draw.
    ball->physics->position = VECTOR4{150.0f, 250.0f, dir * (kBasketZ + 1.0f), 1.0f};
    EXPECT_EQ(Rate(1), 0.0);
}

TEST_F(BankShot, AUserBanksExactlyWithHisBankFlag)
{
    BallAt(150.0f, 45.0f);
    control.controllerIndex = 0;
    control.stateBits = 0;
    // 50 tries are enough here because the flag decides without a draw, so the rate is exactly 0
    // or 1.
    EXPECT_EQ(Rate(0, 50), 0.0);
    control.stateBits = 8;
    EXPECT_EQ(Rate(0, 50), 1.0);
    control.stateBits = 0;
    EXPECT_NEAR(Rate(1), 0.8, 0.04) << "a drawing caller draws for a user too";
}

// ---- The jumper entry choice ----

TEST_F(ShotGame, ASignatureEntryWinsOverEveryOtherQualifyingEntry)
{
    CLIP_MEMORY clip(ClipWriter_Write(JumperClip()));
    UseShotScripts(clip.Loaded());
    NAME_HASH key = 0;
    // The key is made from the display name of this very player, so the signature entry matches
    // whoever the fixture picked as shooter.
    Player_HashDisplayName(&key, Actor_GetRosterPlayer(shooter));
    // All four entries have no flags, so only the key can separate them: 507 is the shooter's own,
    // while 519 carries a key that is not his.
    const SHOT_JUMPER_ENTRY entries[] = {{520, 0x0u, 0}, {507, 0x0u, key}, {521, 0x0u, 0}, {519, 0x0u, key + 1}};
    SHOT_STYLE_TABLES tables{};
    tables.jumpers = entries;
    tables.jumperCount = 4;
    ShotStyle_SetTables(&tables);
    // Repeated because the pick among equal entries is drawn; a single 507 could be luck, twenty
    // in a row hardly.
    for (int32_t i = 0; i < 20; ++i) {
        shooter->moveState->lock = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
        shooter->control->requestedMove = 22;
        Mvs_GetShotParams(shooter)->shotRequest = 22;
        EXPECT_EQ(Mvs_SelectJumpShot(shooter), 507);
    }
    // Without the signature key the others share the choice; the other player's entry never comes.
    tables.jumpers = entries + 2;
    // What remains is 521 and the foreign 519, so the answer must be 521 each time.
    tables.jumperCount = 2;
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Mvs_SelectJumpShot(shooter), 521);
}

// With the game's own tables a standing shooter 22 ft out takes a plain jump shot from the
// standing rows or the scripted jumper, each of them now and then, never a moving, fadeaway,
// heave or side-step row; from 42 ft it is the heave.
TEST_F(ShotGame, WithTheGamesOwnTablesAStandingJumperIsOneOfTheStandingRows)
{
    SHOT_PARAMS* p = Mvs_GetShotParams(shooter);
    p->shotRequest = 22;
    std::set<int32_t> rows;
    // 200 selections give each of the four rows plenty of chances to appear. Comparing whole sets
    // fails both on a row that should not come and on one that never does.
    for (int32_t i = 0; i < 200; ++i) {
        const int32_t row = Mvs_SelectJumpShot(shooter);
        rows.insert(row);
        EXPECT_EQ(p->shotClass, SHOT_CLASS_PLAIN) << row;
    }
    EXPECT_EQ(rows, (std::set<int32_t>{508, 509, 510, 520}));
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    // 1300 cm lies just beyond 42 ft, which is 1280.16 cm.
    Place(0.0f, dir * (kBasketZ - 1300.0f));
    EXPECT_EQ(Mvs_SelectJumpShot(shooter), 516);
    EXPECT_EQ(p->shotClass, SHOT_CLASS_HEAVE);
}

// A signature style without a clip for the shooter's hand leaves the jumper its own clip and pace,
// from the script callback as from the jumper's choice.
TEST_F(ShotGame, ASignatureStyleWithoutAClipLeavesTheJumperItsOwn)
{
    // All 256 styles are filled alike, so whichever one the shooter's record names is found and
    // has a speed but no clip.
    SHOT_SIGNATURE_STYLE styles[256] = {};
    for (SHOT_SIGNATURE_STYLE& g : styles) g.speed = 0.25f;
    const SHOT_JUMPER_ENTRY entries[] = {{520, 0x0u, 0}};
    SHOT_STYLE_TABLES tables{};
    tables.signatureStyles = styles;
    tables.signatureStyleCount = 256;
    tables.jumpers = entries;
    tables.jumperCount = 1;
    ShotStyle_SetTables(&tables);
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(shooter, 0);
    ASSERT_NE(c, nullptr);
    // The rate starts at 1, so a style wrongly applied would show as its speed of 0.25.
    c->baseRate = 1.0f;
    Mvs_ScriptApplySignatureStyle(shooter, 0, 0, 0);
    EXPECT_FLOAT_EQ(c->baseRate, 1.0f) << "the callback left the channel alone";
    Mvs_GetShotParams(shooter)->shotRequest = 22;
    // The selection has its own way to the style, so it is checked separately from the callback
    // above.
    EXPECT_EQ(Mvs_SelectJumpShot(shooter), 520) << "the scripted jumper, not the styled one";
    EXPECT_FLOAT_EQ(c->baseRate, 1.0f);
}

TEST_F(ShotGame, EntriesQualifyByMovingHeaveAndFadeaway)
{
    // Flag bits: 0 fadeaway, 1 heave, 5 only moving, 6 only standing.
    const SHOT_JUMPER_ENTRY entries[] = {{601, 0x20u, 0}, {602, 0x40u, 0}, {603, 0x2u, 0}, {604, 0x1u, 0}};
    SHOT_STYLE_TABLES tables{};
    tables.jumpers = entries;
    tables.jumperCount = 4;
    ShotStyle_SetTables(&tables);
    SHOT_PARAMS* p = Mvs_GetShotParams(shooter);
    p->shotRequest = 22;
    // The other three entries each ask for something a standing shooter at normal range lacks, so
    // 602 is the only one left and no draw enters.
    EXPECT_EQ(Mvs_SelectJumpShot(shooter), 602) << "standing, not a heave or fade";
    EXPECT_EQ(p->shotClass, SHOT_CLASS_PLAIN);
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    Place(0.0f, dir * (kBasketZ - 1300.0f));
    // He is still standing, yet 602 no longer comes: from this far only an entry with the heave
    // bit qualifies.
    EXPECT_EQ(Mvs_SelectJumpShot(shooter), 603) << "from 42 ft and beyond a heave";
    EXPECT_EQ(p->shotClass, SHOT_CLASS_HEAVE);
}

TEST(ShotRequestGroups, CodesSelectTheirPostGroupAndStrayCodesGroupZero)
{
    struct CASE {
        int32_t code, group;
    };
    // 17 and 40 lie just outside the known codes 18 to 39, while -5 and 100000 would read far
    // outside any table indexed without a bounds check.
    const CASE kCases[] = {{18, 0}, {22, 0}, {27, 0}, {32, 0}, {19, 4}, {20, 4}, {34, 4}, {21, 1}, {37, 1},
                           {23, 2}, {38, 2}, {24, 3}, {39, 3}, {17, 0}, {40, 0}, {-5, 0}, {100000, 0}};
    for (const CASE& k : kCases) EXPECT_EQ(Mvs_GetShotRequestGroup(k.code), k.group) << k.code;
}

}  // namespace
