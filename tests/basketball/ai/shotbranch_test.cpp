// Moves that branch off a shot: the shot-stick clip table by distance, the shot-stick extreme's
// first window, the drawn foul's defender, and the gather that a released button cancels.
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include <cmath>
#include <string>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tests/basketball/ai/shot_game_fixture.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/whistles.h"
#include "tools/anim/scriptasm.h"

namespace {


// Token 36 is the takeoff and 37 the landing, so the actor playing this clip is in the air between
// the two times. The list is assigned, not appended to, and holds no release token.
CLIP_WRITER_CLIP TokenedClip(float t36, float t37)
{
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.tokens = {{36, t36, {}}, {37, t37, {}}};
    return c;
}

// Only the kind is filled in, which is what marks a move as a defending one here. The handlers are
// null, so the tests write these straight into moveState->current instead of starting them.
const MOVE_DESCRIPTOR kDefence09 = {0x09u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
const MOVE_DESCRIPTOR kOther = {0x22u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};

// Nothing steps the game in this fixture's tests: they set a clip's time by hand and call the
// move's update themselves, so each check falls on an exact moment.
class ShotBranch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_GetState()->phase = PHASE_LIVE;
        shooter = Actor_GetOnCourtPlayers();
        ASSERT_NE(shooter, nullptr);
        // The stick test scripts the pad, so this shooter sits on controller 0, unlike the
        // ShotGame fixture's, who has -1.
        control.controllerIndex = 0;
        shooter->control = &control;
        Ball_AttachToPlayer(Ball_GetGameBall(), shooter);
        clip = memory.Loaded();
        // Every row gets the same clip, so which row is chosen depends on distance, type or angle
        // and not on a row lacking its clip.
        for (int32_t r = 0; r < SIDE_STEP_ROWS; ++r) Mvs_SetSideStepClip(r, clip);
        for (int32_t r = 0; r < GATHER_ROWS; ++r) Mvs_SetGatherClips(r, clip, clip);
        PlaceOut(500.0f);
    }
    void TearDown() override
    {
        // The tables outlive the fixture while the clip memory does not, so each row set for a
        // test is emptied here.
        for (int32_t r = 0; r < SIDE_STEP_ROWS; ++r) Mvs_SetSideStepClip(r, nullptr);
        for (int32_t r = 0; r < GATHER_ROWS; ++r) Mvs_SetGatherClips(r, nullptr, nullptr);
        for (int32_t h = 0; h < 2; ++h)
            for (int32_t g = 0; g < 8; ++g) Mvs_SetDrawnFoulRow(h, g, nullptr, 0, 0.0f, 0.0f, 1.0f, 0.0f);
        // The control record is a member of the fixture; the actor must let go of it before it is
        // destroyed.
        if (shooter != nullptr) shooter->control = nullptr;
        game.Stop();
        Anm_InitChannels();
        Mvs_InitShotMoves();
        StandIn_Reset();
        PadScript_Install();
        GameSettingsTest_BlankGame();
    }
    void PlaceOut(float d)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
        // At 500 cm and an attack toward positive z he stands at z 772.54, straight in front of
        // the basket.
        shooter->motion->current.position = VECTOR4{0.0f, 0.0f, dir * (kBasketZ - d), 1.0f};
    }
    // Writes the clock of the playing clip directly; the move sees the new time only at its next
    // update call.
    void SetTime(COURT_ACTOR* a, float t) { a->instance->slotA->time = t; }
    HEADLESS_GAME game;
    CONTROL_RECORD control{};
    COURT_ACTOR* shooter = nullptr;
    CLIP_MEMORY memory{ClipWriter_Write(ClipFixture_OneSecond())};
    const ANM_CLIP* clip = nullptr;
};

TEST_F(ShotBranch, ATypeWhoseRowsAllMissTheDistanceBandChoosesNothing)
{
    struct CASE {
        float feet;
        int32_t type;
        int32_t chosen;
    };
    const CASE kCases[] = {{5.0f, 8, 0}, {11.0f, 8, 1}, {25.0f, 9, 0}, {8.0f, 2, 1}, {10.0f, 2, 1}, {30.0f, 4, 1}};
    for (const CASE& k : kCases) {
        // Distances are listed in feet and placed in centimetres: 11 ft is 335.28 cm from the
        // basket.
        PlaceOut(k.feet * 30.48f);
        EXPECT_EQ(Mvs_ChooseShotStickClip(shooter, k.type, 0), k.chosen) << k.feet << " ft, type " << k.type;
    }
    // Type 8 at 11 ft chose a clip above. With rows 0, 16 and 18 emptied the same query finds
    // nothing, so a row in the right band still counts only if it has a clip.
    Mvs_SetSideStepClip(0, nullptr);
    Mvs_SetSideStepClip(16, nullptr);
    Mvs_SetSideStepClip(18, nullptr);
    PlaceOut(11.0f * 30.48f);
    EXPECT_EQ(Mvs_ChooseShotStickClip(shooter, 8, 0), 0) << "rows without their clip";
}

TEST_F(ShotBranch, AShotStickExtremeWhoseStickFallsBeforeItsFirstWindowEndsThere)
{
    PadScript_SetStickEverywhere(1, 1.0f, 0);
    Mvs_GetShotParams(shooter)->shotRequest = SHOT_REQUEST_STICK;
    ASSERT_EQ(Mvs_ShotStickExtremeStart(shooter), 1);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_ShotStickExtreme);
    EXPECT_FLOAT_EQ(Mvs_GetShotStickChoice()->window1, 0.35f);
    // The stick drops at once, but its strength is judged only when the window is reached: 0.34 is
    // too early and 0.35 itself already counts.
    PadScript_SetStickEverywhere(1, 0.5f, 0);
    SetTime(shooter, 0.34f);
    Mvs_ShotStickExtremeUpdate(shooter);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_ShotStickExtreme) << "before the window";
    SetTime(shooter, 0.35f);
    Mvs_ShotStickExtremeUpdate(shooter);
    EXPECT_NE(shooter->moveState->current, &MoveDesc_ShotStickExtreme) << "at the window the weak stick ends it";
    // The lock has to be gone as well, or the ended move would keep the next one from starting.
    EXPECT_EQ(shooter->moveState->lock & MOVE_LOCK_LOCKED, 0u);

    // A firm stick keeps it past the window.
    Ball_AttachToPlayer(Ball_GetGameBall(), shooter);
    PadScript_SetStickEverywhere(1, 1.0f, 0);
    ASSERT_EQ(Mvs_ShotStickExtremeStart(shooter), 1);
    SetTime(shooter, 0.36f);
    Mvs_ShotStickExtremeUpdate(shooter);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_ShotStickExtreme);
}

TEST_F(ShotBranch, ADrawnFoulNeedsADefendingMoveAndCloseRangeForAStandingShooter)
{
    COURT_ACTOR* defender = shooter->team->opponent->onCourt;
    ASSERT_NE(defender, nullptr);
    CLIP_MEMORY jump(ClipWriter_Write(TokenedClip(0.2f, 0.8f)));
    defender->instance->slotA->clip = jump.Loaded();
    // Halfway between takeoff at 0.2 and landing at 0.8, so the defender is in the air in all the
    // cases.
    SetTime(defender, 0.5f);
    uint8_t pairSet[16] = {};
    // A row in every region: the defender's region around the shooter has one wherever he stands.
    for (int32_t half = 0; half < 2; ++half)
        for (int32_t region = 0; region < 8; ++region)
            Mvs_SetDrawnFoulRow(half, region, reinterpret_cast<const ANM_CLIP_SET*>(pairSet), 0, 0.0f, 1.0f, 1.0f, 1.0f);
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    struct CASE {
        float ahead;
        const MOVE_DESCRIPTOR* move;
        int32_t started;
    };
    // The first case starts the foul and each of the others changes one thing: 10 cm more
    // distance, or a move of another kind. The range limit therefore lies from 100 up to below 110
    // cm.
    const CASE kCases[] = {{100.0f, &kDefence09, 1}, {110.0f, &kDefence09, 0}, {100.0f, &kOther, 0}};
    for (const CASE& k : kCases) {
        // A started foul leaves both actors in its own moves, so locks and current moves are put
        // back before each case.
        shooter->moveState->lock = 0;
        shooter->moveState->current = &MoveDesc_Jumper;
        defender->moveState->lock = 0;
        defender->moveState->current = k.move;
        defender->motion->current.position =
            VECTOR4{0.0f, 0.0f, shooter->motion->current.position.z + dir * k.ahead, 1.0f};
        control.desiredSpeed = 0.5f;
        // The heading is worked out after the defender is placed, because it depends on both
        // positions; it steers the shooter straight at him.
        control.desiredHeading = Actor_GetAngleToActor(shooter, defender);
        EXPECT_EQ(Mvs_StartDrawnFoul(shooter), k.started) << k.ahead;
        if (k.started) {
            EXPECT_EQ(shooter->moveState->current, &MoveDesc_DrawnFoul);
            EXPECT_EQ(defender->moveState->current, &MoveDesc_DrawnFoulPartner);
            EXPECT_EQ(Mvs_GetShotParams(shooter)->contactPartner, defender);
        } else {
            EXPECT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
        }
    }
}

TEST_F(ShotBranch, AButtonReleasedDuringTheGatherCancelsTheShot)
{
    for (bool released : {false, true}) {
        // The previous pass ended in the shot or in a cancelled gather; unlocking and standing him
        // gives both passes the same start.
        shooter->moveState->lock = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
        control.requestedMove = 0;
        ASSERT_EQ(Mvs_StartShotGather(shooter, 0x7000, 0), 1);
        EXPECT_EQ(shooter->moveState->current, &MoveDesc_ShotGather);
        // The request is written after the gather has begun, so the release arrives during it and
        // not before.
        control.requestedMove = released ? SHOT_REQUEST_BUTTON_UP : 0;
        SetTime(shooter, 0.5f);
        Mvs_ShotGatherUpdate(shooter);
        EXPECT_EQ(shooter->moveState->current, &MoveDesc_ShotGather) << "before the hand-over";
        // The clip lasts one second, so this is its end, where the gather decides between the shot
        // and the cancel.
        SetTime(shooter, 1.0f);
        Mvs_ShotGatherUpdate(shooter);
        if (released) {
            EXPECT_NE(shooter->moveState->current, &MoveDesc_ShotStart);
            EXPECT_NE(shooter->moveState->current, &MoveDesc_ShotGather);
            EXPECT_FALSE(Mvs_IsShooting(shooter));
        } else {
            // The request was 0 before the update, so the 21 was written by the gather itself.
            EXPECT_EQ(control.requestedMove, 21);
            EXPECT_TRUE(Mvs_IsShooting(shooter)) << "the gather hands over to the shot";
        }
    }
    // Rows rise with the signed angle: straight ahead is the middle row 2, about 157 degrees to
    // the negative side gives row 0, and just under a half turn to the positive side gives row 4.
    EXPECT_EQ(Mvs_GetGatherRow(-0x7000), 0);
    EXPECT_EQ(Mvs_GetGatherRow(0), 2);
    EXPECT_EQ(Mvs_GetGatherRow(0x7FFF), 4);
}

TEST_F(ShotBranch, AnAggressiveIsoHopWithNobodyToPullSpinsAndASignaturePlayerHisOwnSpin)
{
    const int32_t plainSpin = PlayerMotion_ResolveScriptRow("iso_hop_spin_1");
    ASSERT_GE(plainSpin, 0);
    // Scripts for both spin rows, each playing the clip to its end.
    std::string text;
    // Both script headings are written one after the other and share the single body added below,
    // so the two rows differ in name only.
    for (int32_t row : {plainSpin, static_cast<int32_t>(ISO_SIGNATURE_SPIN_ROW)}) {
        const char16_t* name = Anm_GetScriptNameText(row);
        ASSERT_NE(name, nullptr);
        text += "script ";
        for (; *name != 0; ++name) text.push_back(static_cast<char>(*name));
        text += "\n";
    }
    text += " SET_CLIP -2\n PLAY_TO +end +realtime\n END\n";
    SCRIPT_ASM_RESULT bank;
    ASSERT_TRUE(ScriptAsm_Assemble(text, &bank)) << bank.error;
    ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
    Anm_GetPlayerChannel(shooter, 0)->directClip = const_cast<ANM_CLIP*>(clip);
    // The shooter is at x 0 and about 772 cm along z, so opponents at x -700 and z 0 are over 10 m
    // away.
    for (COURT_ACTOR* o = shooter->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o))
        o->motion->current.position = VECTOR4{-700.0f, 0.0f, 0.0f, 1.0f};  // nobody within reach
    control.stateBits = 0x4u;  // aggressive
    NAME_HASH key = 0;
    ASSERT_NE(Actor_GetRosterPlayer(shooter), nullptr);
    Player_HashDisplayName(&key, Actor_GetRosterPlayer(shooter));
    // A key of 0 stands for an empty entry, so a name hashing to 0 could not tell the two cases
    // apart.
    ASSERT_NE(key, 0u);
    EXPECT_EQ(Mvs_GetSignatureSpin(shooter), -1) << "no keys: nobody has his own spin";
    struct CASE {
        uint32_t key;
        int32_t row;
    };
    // With entry 3 empty he plays the plain spin. With his own name's hash in it the lookup
    // returns 3, the entry's index, and the signature row plays.
    for (const CASE& k : {CASE{0, plainSpin}, CASE{key, ISO_SIGNATURE_SPIN_ROW}}) {
        Mvs_SetSignatureSpinKey(3, k.key);
        EXPECT_EQ(Mvs_GetSignatureSpin(shooter), k.key != 0 ? 3 : -1);
        shooter->moveState->lock = 0;
        shooter->moveState->moveFlags &= ~MOVE_FLAG_MAY_DRIBBLE;
        StandIn_ClearLog();
        Mvs_StartMove(shooter, &MoveDesc_IsoHop);
        // The hash on channel 0 tells which script was started, since both play the same clip.
        EXPECT_EQ(Anm_GetPlayerChannel(shooter, 0)->scriptHash, Anm_GetScriptNameEntry(k.row)->hash) << k.row;
        shooter->moveState->lock = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
    }
    // Entry 3 is emptied first, so the write past the table is the only one that could still match
    // him.
    Mvs_SetSignatureSpinKey(3, 0);
    Mvs_SetSignatureSpinKey(ISO_SIGNATURE_SPINS, key);  // past the table: ignored
    EXPECT_EQ(Mvs_GetSignatureSpin(shooter), -1);
    // Channels are cleared before the bank is taken away, and both before the local bank's memory
    // goes, so none is left running a script from it.
    Anm_InitChannels();
    Anm_UseScriptBank(nullptr, 0);
}

}  // namespace

namespace {

// The drawn foul on the headless game with the written moves package: the shooting fixture's
// shooter with the ball, and a defender of the other side.
class DrawnFoulGame : public ShotGame {
protected:
    void SetUp() override
    {
        // The package is loaded before the game starts and unloaded after it has stopped, so it is
        // there for the game's whole run.
        ASSERT_TRUE(package.Load());
        ShotGame::SetUp();
        // A fatal assertion in the base SetUp returns only from that function; without this check
        // a null shooter could be followed below.
        if (HasFatalFailure()) return;
        defender = shooter->team->opponent->onCourt;
        ASSERT_NE(defender, nullptr);
    }
    void TearDown() override
    {
        ShotGame::TearDown();
        package.Unload();
    }
    MOVES_PACKAGE package;
    COURT_ACTOR* defender = nullptr;
};

}  // namespace

// A shooter who jumps into a defender already up in his block jump draws the foul: the pair of
// the defender's region plays, the ball leaves as a jump shot, and the defender is whistled for a
// shooting foul on him. The rows had no pair bound, so no drawn foul was ever called.
TEST_F(DrawnFoulGame, AShooterWhoJumpsIntoADefenderInTheAirDrawsAShootingFoulAndShoots)
{
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    shooter->motion->current.position = VECTOR4{0.0f, 0.0f, dir * (kBasketZ - 500.0f), 1.0f};
    // The defender is 90 cm nearer the basket than the shooter, inside the 100 cm at which a foul
    // started above.
    defender->motion->current.position = VECTOR4{0.0f, 0.0f, dir * (kBasketZ - 410.0f), 1.0f};
    CLIP_MEMORY jump(ClipWriter_Write(TokenedClip(0.2f, 0.8f)));
    defender->instance->slotA->clip = jump.Loaded();
    // He is in the air from 0.2 to 0.8, and 0.35 is 0.15 of those 0.6 seconds.
    defender->instance->slotA->time = 0.35f;  // a quarter of the way up his jump
    defender->moveState->lock = 0;
    defender->moveState->current = &kDefence09;
    shooter->moveState->lock = 0;
    shooter->moveState->current = &MoveDesc_Jumper;
    control.desiredSpeed = 0.5f;
    control.desiredHeading = Actor_GetAngleToActor(shooter, defender);
    ASSERT_EQ(Mvs_StartDrawnFoul(shooter), 1);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_DrawnFoul);
    // The loop ends when the ball leaves his hands; the cap of 90 frames turns a ball he never
    // lets go into a failed check instead of an endless loop.
    for (int32_t f = 0; f < 90 && ball->holder == shooter; ++f) game.Step();
    EXPECT_NE(ball->holder, shooter) << "the shooter lets the ball go in the pair";
    const GAME_EVENT* whistle = EventLog_FindLatestOfType(EVENT_WHISTLE);
    ASSERT_NE(whistle, nullptr) << "the foul is whistled";
    EXPECT_EQ(GameEvent_GetWhistleKind(whistle), WHISTLE_SHOOTING_FOUL);
    // Events name roster players, not court actors, so both actors are translated first: player1
    // is the one who fouled and player2 the one fouled.
    EXPECT_EQ(whistle->player1, Actor_GetRosterPlayer(defender)) << "on the defender";
    EXPECT_EQ(whistle->player2, Actor_GetRosterPlayer(shooter));
}
