/*
 * Exercises the take-charge stance: how touches from an attacker build up into a charge or block
 * verdict, how that verdict becomes a fall and a foul call, and the side hits, body-up drives and
 * lookup tables around it. The fixture places one attacker running at one defender and keeps the
 * defender's stance parameters at hand, so a test changes a few inputs, sends a contact through
 * the stance and reads back the parameters, the current move and the whistle. Game state, clips
 * and rolls are shared globals, so set-up and tear-down must stay matched. The last test plays the
 * same contact inside a running headless game, where the whistle has to travel through the event
 * log.
 */
#include "basketball/code/ai/takecharge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/referees.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "basketball/code/teamgame.h"
#include "basketball/code/violations.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/basketball/ai/whistle_trial.h"
#include "tests/support/gameplay_clock.h"

namespace {

// The stance's judgement of a touch whose push on the defender is the impulse long.
int32_t Judge(COURT_ACTOR* defender, COURT_ACTOR* attacker, float impulse)
{
    // The whole push lies on x, so for the positive values used here its length is exactly the
    // impulse passed in.
    const VECTOR4 push{impulse, 0.0f, 0.0f, 0.0f};
    return Mvs_TakeChargeContact(defender, attacker, &push, nullptr);
}

// Only the kind field is filled; the null entries leave this move with no behaviour of its own, so
// the attacker counts as being in a kind 0x06 move and nothing else happens.
const MOVE_DESCRIPTOR kDribbleMove = {0x06u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};

// Builds the two-player scene and puts back what it changed. The tests depend on its defaults: a
// live phase, the defender in the stance with feet not set, and the attacker running along +z from
// 100 cm away.
class TakeCharge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before anything else so that state left by an earlier test cannot leak into the
        // scene; TearDown does the same again for the next one.
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        SetFrameTime(0.1f);
        Mvs_ClearChargeClips();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        // The phase and the offence live outside the fixture, so their old values are kept for
        // TearDown to write back.
        previousPhase = Game_SetPhase(PHASE_LIVE);
        // The attacker's side has the ball: its basket lies beyond the defender.
        previousOffence = Game_GetState()->offence;
        Game_GetState()->offence = &teams[1];
        // Foul calls are rolled by chance and recent rolls are remembered. Clearing them and
        // fixing the seed gives each test the same sequence and keeps Game_FindRecentRoll from
        // finding a roll of an earlier test.
        Game_ResetRolls();
        Rand_GlobalSeed(7);
        // Team 1 attacks toward +z, the same way Run(0) sends the attacker, so he is moving at his
        // own basket with the defender in between.
        states[0].attackDirection = -1;
        states[1].attackDirection = 1;
        teams[0].gameState = &states[0];
        teams[1].gameState = &states[1];
        defender.actor.team = &teams[0];
        attacker.actor.team = &teams[1];
        defender.actor.contact = &defenderContact;
        attacker.actor.contact = &attackerContact;
        defenderContact.radius = 30.0f;
        attacker.player.slot = 1;
        defender.moveState.current = &MoveDesc_TakeCharge;
        params = Mvs_GetTakeChargeParams(&defender.actor);
        *params = TAKE_CHARGE_PARAMS{};
        // The largest finite float: the clock never gets past it, so the feet count as not set and
        // a judged contact is a block until a test writes an earlier time.
        params->setTime = 3.4028235e38f;
        attacker.moveState.current = &kDribbleMove;
        // The attacker 100 cm below the defender (toward -z), running up at him.
        attacker.motion.current.position = VECTOR4{0.0f, 0.0f, -100.0f, 1.0f};
        Run(0);
        // Every fall row gets a clip, so whichever row a contact selects, the fall has something
        // to play and the defender stays in it long enough to be checked.
        for (int32_t r = 0; r < CHARGE_FALL_ROWS + 2; ++r) Mvs_SetChargeFallClip(r, Clip());
    }
    void TearDown() override
    {
        // The channel is restored only if Shooting changed it; otherwise keptChannel is just an
        // empty record and would wipe the real one.
        if (airborneSet) *Anm_GetPlayerChannel(&attacker.actor, 0) = keptChannel;
        Game_SetPhase(previousPhase);
        Game_GetState()->offence = previousOffence;
        Game_ResetRolls();
        // The global clip table holds raw pointers into clips. It has to be emptied here, before
        // the fixture's members are destroyed.
        Mvs_ClearChargeClips();
        Mvs_SetMoveTable(nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // An airborne shooter: his contacts add their impulse and the verdict is judged. He runs the
    // shot start with channel 0 playing a script that marks him in the air.
    void Shooting()
    {
        attacker.moveState.current = &MoveDesc_ShotStart;
        ANIM_CHANNEL* c = Anm_GetPlayerChannel(&attacker.actor, 0);
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_NE(c, nullptr);
        // Saved on the first call only. A second call would otherwise keep the already altered
        // channel, and TearDown would restore the wrong state.
        if (!airborneSet) keptChannel = *c;
        airborneSet = true;
        c->script = kAnyScript;
        c->stateFlags = 0;
        c->userBits = 4;
    }
    // Sends the attacker off at 400 units on a 16-bit heading, where 0 is +z and 16384 is +x.
    // Current velocity and the averaged ring are written together so that code reading either one
    // sees the same run.
    void Run(int32_t heading)
    {
        const float a = static_cast<float>(heading) * MATH_ANGLE_TO_RADIANS;
        attacker.motion.current.velocity = VECTOR4{400.0f * std::sin(a), 0.0f, 400.0f * std::cos(a), 0.0f};
        attacker.motion.velocityRing.averageX = 400.0f * std::sin(a);
        attacker.motion.velocityRing.averageZ = 400.0f * std::cos(a);
        attacker.motion.velocityRing.magnitude = 400.0f;
    }
    // Makes a one-second clip and keeps its memory in the fixture. The vector holds pointers, so
    // growing it does not move clips that were handed out earlier.
    const ANM_CLIP* Clip()
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    TEST_ACTOR defender;
    TEST_ACTOR attacker;
    CONTACT_RECORD defenderContact{};
    CONTACT_RECORD attackerContact{};
    TEAM_AI_RECORD teams[2]{};
    TEAM_GAME_STATE states[2]{};
    // Points at the defender's own stance parameters, so assigning through it clears his verdict
    // and summed impulse between cases.
    TAKE_CHARGE_PARAMS* params = nullptr;
    static constexpr uint32_t kAnyScript[1] = {0};
    ANIM_CHANNEL keptChannel{};
    bool airborneSet = false;
    int32_t previousPhase = 0;
    TEAM_AI_RECORD* previousOffence = nullptr;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(TakeCharge, AContactUpTo73DegreesOffTheTravelIsJudged)
{
    struct CASE {
        int32_t heading;
        float impulse;
    };
    const CASE cases[] = {{0, 1.0f}, {13289, 1.0f}, {-13289, 1.0f}, {13290, 0.0f}, {-20000, 0.0f}};
    for (const CASE& k : cases) {
        *params = TAKE_CHARGE_PARAMS{};
        Run(k.heading);
        // The return is 0 for accepted and refused contacts alike, because 1.0 is too little to
        // bring him down. Only the stored impulse tells the two apart.
        EXPECT_EQ(Judge(&defender.actor, &attacker.actor, 1.0f), 0);
        EXPECT_EQ(params->impulse, k.impulse) << k.heading;
    }
    defender.actor.team = attacker.actor.team;
    *params = TAKE_CHARGE_PARAMS{};
    Run(0);
    EXPECT_EQ(Judge(&defender.actor, &attacker.actor, 1.0f), 0);
    EXPECT_EQ(params->impulse, 0.0f) << "teammates";
}

TEST_F(TakeCharge, OnlyASetDefenderFacingTheAttackerGetsTheChargeVerdict)
{
    GameplayClock_Set(10.0f);
    Shooting();
    struct CASE {
        float setTime;
        int32_t facing;
        int32_t verdict;
    };
    // The attacker lies at heading 0x8000 from the defender (the game's charge test itself wants the
    // defender squarely facing him, so only the far side of the 70-degree cone is checked here).
    const CASE cases[] = {
        {3.4028235e38f, 0x8000, CHARGE_VERDICT_BLOCK},
        {9.0f, 0x8000, CHARGE_VERDICT_CHARGE},
        {9.0f, 0x8000 + 12744, CHARGE_VERDICT_BLOCK},
        {10.0f, 0x8000, CHARGE_VERDICT_BLOCK},  // set only now, not before
    };
    Anm_SetActorFacing(&defender.actor, 0x8000);
    ASSERT_EQ(Game_TestCharge(&attacker.actor, &defender.actor), 1) << "the situation allows a charge";
    for (const CASE& k : cases) {
        *params = TAKE_CHARGE_PARAMS{};
        params->setTime = k.setTime;
        Anm_SetActorFacing(&defender.actor, static_cast<ANGLE16>(k.facing & 0xFFFF));
        // Two touches of 0.5 add up to 1.0, which stays under the limit of 2.0. The defender
        // therefore remains in the stance, ready for the next case.
        Judge(&defender.actor, &attacker.actor, 0.5f);
        EXPECT_EQ(params->verdict, k.verdict) << k.setTime << " facing " << k.facing;
        Judge(&defender.actor, &attacker.actor, 0.5f);
        EXPECT_EQ(params->verdict, k.verdict) << "fixed once";
    }
}

TEST_F(TakeCharge, AnImpulseOfExactlyTwoDoesNothingAndACalledChargeIsRolled)
{
    GameSettings_GetRecord()->charging = 1.0f;
    GameplayClock_Set(10.0f);
    WHISTLE_TRIAL whistle;
    Shooting();
    params->setTime = 9.0f;
    Anm_SetActorFacing(&defender.actor, 0x8000);
    // 1.25 and 0.75 are exact in binary, so their sum is exactly 2.0 and tests the limit itself.
    // The further 0.01 takes it past, and only then does the call return 1 and the fall begin.
    EXPECT_EQ(Judge(&defender.actor, &attacker.actor, 1.25f), 0);
    EXPECT_EQ(Judge(&defender.actor, &attacker.actor, 0.75f), 0) << "2.0 is not past 2.0";
    EXPECT_EQ(defender.moveState.current, &MoveDesc_TakeCharge);
    EXPECT_EQ(Judge(&defender.actor, &attacker.actor, 0.01f), 1);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_ChargeFall);
    // The roll is recorded against the offending team: the attacker's for a charge, the defender's
    // for a block.
    EXPECT_NE(Game_FindRecentRoll(CHARGE_FOUL_KIND, &teams[1], 5.0f), nullptr) << "the call went through the roll";
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_CHARGING, &defender.actor)) << "one charge, the defender's side to restart";
    EXPECT_EQ(EVT_GetResponsiblePlayer(), &attacker.actor);
    // The radius is worked out afresh on a copy, held by a second actor who is not falling. That
    // gives the ordinary value to compare with and leaves the defender's own record alone.
    CONTACT_RECORD refreshed = defenderContact;
    TEST_ACTOR probe;
    probe.actor.contact = &refreshed;
    Contact_UpdateRadius(&probe.actor);
    EXPECT_FLOAT_EQ(defenderContact.radius, 2.0f * refreshed.radius) << "the fall doubles the contact radius";
}

TEST_F(TakeCharge, ABlockingFoulGoesThroughTheRollToo)
{
    GameSettings_GetRecord()->blocking = 1.0f;
    WHISTLE_TRIAL whistle;
    Shooting();
    // One push of 3.0 passes the limit at once. The feet were never set, so the verdict is a
    // block.
    Judge(&defender.actor, &attacker.actor, 3.0f);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_ChargeFall);
    EXPECT_NE(Game_FindRecentRoll(BLOCK_FOUL_KIND, &teams[0], 5.0f), nullptr);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_BLOCKING, &attacker.actor));
    // Outside live play the roll calls nothing.
    WHISTLE_TRIAL::Begin();
    Game_SetPhase(PHASE_DEAD_BALL);
    // The first hit moved him into the fall, so the stance and cleared parameters are put back to
    // let a second contact be judged.
    defender.moveState.current = &MoveDesc_TakeCharge;
    *params = TAKE_CHARGE_PARAMS{};
    Judge(&defender.actor, &attacker.actor, 3.0f);
    EXPECT_FALSE(Whistle_IsPending());
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
}

// Values outside 0 to 1 act as the nearest end: 7 gives the chance of 1, and -3 that of 0. NaN
// compares false with everything, so it needs its own answer, which is 0. The curve is not a
// straight line, since 0.5 gives 0.8 or 0.9 depending on the kind.
TEST_F(TakeCharge, TheCallCurvesHoldTheirSlidersToTheirRange)
{
    struct CASE {
        float slider;
        int32_t kind;
        float chance;
    };
    const CASE cases[] = {{0.5f, 0, 0.8f}, {0.5f, 1, 0.9f}, {1.0f, 0, 1.0f}, {0.0f, 1, 0.0f},
                          {7.0f, 0, 1.0f}, {-3.0f, 1, 0.0f}, {std::nanf(""), 0, 0.0f}};
    for (const CASE& k : cases) EXPECT_FLOAT_EQ(Mvs_GetChargeCallChance(k.slider, k.kind), k.chance) << k.slider;
}

TEST_F(TakeCharge, AnOffsetOf51816IsInThePath)
{
    // The attacker at the origin running along +z; the defender 200 cm up the line.
    attacker.motion.current.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    Run(0);
    struct CASE {
        float x;
        bool inPath;
    };
    const CASE cases[] = {{51.816f, true}, {-51.816f, true}, {52.0f, false}, {-52.0f, false}, {0.0f, true}};
    for (const CASE& k : cases) {
        defender.motion.current.position = VECTOR4{k.x, 0.0f, 200.0f, 1.0f};
        // For a run straight along +z the side offset is simply the defender's x, so 51.816 must
        // come back as 51.816. The limit is inclusive.
        const float offset = Mvs_PredictPathSide(&attacker.actor, &defender.actor, 0.5f, nullptr);
        EXPECT_NEAR(std::fabs(offset), std::fabs(k.x), 1e-3f);
        EXPECT_EQ(std::fabs(offset) <= CHARGE_PATH_OFFSET, k.inPath) << k.x;
    }
    defender.motion.current.position.x = 52.0f;
    EXPECT_GT(Mvs_PredictPathSide(&attacker.actor, &defender.actor, 0.5f, nullptr), 0.0f) << "+x of a run along +z is positive";
}

TEST_F(TakeCharge, ASideHitAboveTheHeightIsIgnored)
{
    // SetUp binds fall clips only; side hits have a table of their own.
    for (int32_t r = 0; r < CHARGE_SIDE_HIT_ROWS; ++r) Mvs_SetSideHitClip(r, Clip());
    struct CASE {
        float scale, height;
        bool hit;
    };
    // The height limit grows with the defender's scale. At scale 1 it lies between 115.8 and 116,
    // so 200 is still a hit at scale 2 and 60 is already too high at scale 0.5.
    const CASE cases[] = {{1.0f, 116.0f, false}, {1.0f, 115.8f, true}, {2.0f, 200.0f, true}, {0.5f, 60.0f, false}};
    for (const CASE& k : cases) {
        // Move and lock are reset for each case, so a hit in one cannot pass for a hit in the
        // next.
        defender.moveState.current = &MoveDesc_Stand;
        defender.moveState.lock = 0;
        defender.actor.scale = k.scale;
        defender.motion.current.position.y = k.height;
        Mvs_StartSideHit(&defender.actor, &attacker.actor, 16384);
        EXPECT_EQ(defender.moveState.current == &MoveDesc_SideHit, k.hit) << k.scale << " " << k.height;
    }
    // Already on the floor from a charge: no side hit on top.
    defender.moveState.current = &MoveDesc_ChargeFall;
    defender.motion.current.position.y = 0.0f;
    Mvs_StartSideHit(&defender.actor, &attacker.actor, 0);
    EXPECT_EQ(defender.moveState.current, &MoveDesc_ChargeFall);
}

TEST_F(TakeCharge, RowsAreFoundByTheirBoundsAndAMissingClipLeavesNobodyLocked)
{
    // Each bound belongs to the lower row: -28763 is the last angle of row 0 and -28762 the first
    // of row 1. Signed 16-bit angles all find a row; 40000 lies outside that range and gives -1,
    // which callers must not use as an index.
    EXPECT_EQ(Mvs_FindSideHitRow(-32768), 0);
    EXPECT_EQ(Mvs_FindSideHitRow(-28763), 0);
    EXPECT_EQ(Mvs_FindSideHitRow(-28762), 1);
    EXPECT_EQ(Mvs_FindSideHitRow(0), 4);
    EXPECT_EQ(Mvs_FindSideHitRow(32767), 8);
    EXPECT_EQ(Mvs_FindSideHitRow(40000), -1) << "past every bound";
    EXPECT_EQ(Mvs_FindFallRow(-32768), 0);
    EXPECT_EQ(Mvs_FindFallRow(40000), -1);
    // No clips bound: the fall plays nothing and ends into the default move unlocked.
    Mvs_ClearChargeClips();
    // A lock left behind here would hold the defender for good, since no clip would ever end and
    // release it.
    Mvs_StartChargeFall(&defender.actor, &attacker.actor, 0, 0);
    EXPECT_NE(defender.moveState.current, &MoveDesc_ChargeFall);
    EXPECT_EQ(defender.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    Mvs_StartSideHit(&defender.actor, &attacker.actor, 0);
    EXPECT_EQ(defender.moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(TakeCharge, TheStanceHitRollsABlockBeforeTheFeetAreSetAndAChargeAfter)
{
    GameSettings_GetRecord()->charging = 1.0f;
    GameSettings_GetRecord()->blocking = 1.0f;
    BALL_RECORD ball{};
    attacker.actor.heldProps = &ball;
    params->setTime = 5.0f;
    WHISTLE_TRIAL whistle;
    // The last argument is the time of the contact, compared with the set time of 5: at 4 the feet
    // are still moving and it is a block, at 6 they are set and it is a charge.
    EXPECT_EQ(Mvs_ResolveStanceHit(&attacker.actor, &defender.actor, 4.0f), 1);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_BLOCKING, &attacker.actor));
    EXPECT_NE(Game_FindRecentRoll(BLOCK_FOUL_KIND, &teams[0], 5.0f), nullptr);
    defender.moveState.current = &MoveDesc_TakeCharge;
    *params = TAKE_CHARGE_PARAMS{};
    params->setTime = 5.0f;
    // A new trial begins so that the blocking whistle cannot stand in for the charging one
    // expected next.
    WHISTLE_TRIAL::Begin();
    EXPECT_EQ(Mvs_ResolveStanceHit(&attacker.actor, &defender.actor, 6.0f), 1);
    EXPECT_TRUE(WHISTLE_TRIAL::CalledOn(STOP_CHARGING, &defender.actor));
    defender.moveState.current = &MoveDesc_Stand;
    EXPECT_EQ(Mvs_ResolveStanceHit(&attacker.actor, &defender.actor, 6.0f), 0) << "not in the stance";
}

TEST_F(TakeCharge, TheReadyTimeIsNowForAStillDefender)
{
    GameplayClock_Set(3.0f);
    // He has no speed to lose, so the set time is the clock's 3.0 with nothing added.
    EXPECT_EQ(Mvs_SetChargeReadyTime(&defender.actor, 1, 0, 0), 1);
    EXPECT_EQ(params->setTime, 3.0f);
    defender.moveState.current = &MoveDesc_Stand;
    EXPECT_EQ(Mvs_SetChargeReadyTime(&defender.actor, 1, 0, 0), 0) << "only in the stance";
    EXPECT_EQ(Mvs_IsInTakeCharge(&defender.actor), 0);
    defender.moveState.current = &MoveDesc_ChargeFall;
    // The fall still counts as being in the take-charge, although it is a different move from the
    // stance.
    EXPECT_EQ(Mvs_IsInTakeCharge(&defender.actor), 1);
}

TEST_F(TakeCharge, TheBodyUpSuccessFollowsTheRatingKeys)
{
    struct CASE {
        float difference, chance;
    };
    // Beyond 40 points either way the chance stays at the end value: -60 gives the same 0.05 as
    // -40, and 90 the same 1.0 as 40.
    const CASE cases[] = {{-60.0f, 0.05f}, {-40.0f, 0.05f}, {-35.0f, 0.075f}, {0.0f, 0.65f},
                          {10.0f, 0.75f},  {40.0f, 1.0f},   {90.0f, 1.0f}};
    for (const CASE& k : cases) EXPECT_NEAR(Mvs_GetBodyUpSuccessChance(k.difference), k.chance, 1e-5f) << k.difference;
}

TEST_F(TakeCharge, OnlyAFastRatedDriverAtTheDefenderIsBodiedUp)
{
    PLAYER_RECORD roster{};
    PLAYER_GAME_RECORD game{};
    roster.gameRecord = &game;
    game.rosterPlayer = &roster;
    // The actor finds his ratings through this address. The record is local to the test, so the
    // link is cleared at the end, before TearDown uses the actor again.
    attacker.actor.owner = reinterpret_cast<intptr_t>(&roster);
    // The attacker at mid-court driving up at the defender 200 cm ahead, who faces him.
    struct CASE {
        const char* what;
        uint32_t controlFlags;
        int32_t rating6;
        uint64_t moveFlags;
        float gap;
        float speed;
        int32_t facing;
        int32_t drive;
    };
    // The first row passes, and the others each spoil one condition of it, except that "rated 70"
    // also changes the control flags. 10.5 ft is 320.04 cm, so a gap of 321 is just too far.
    const CASE cases[] = {
        {"a drive", 0x4, 80, 0x3, 200.0f, 350.0f, 0x8000, 1},
        {"no drive request", 0x0, 80, 0x3, 200.0f, 350.0f, 0x8000, 0},
        {"rated 70", 0x1, 70, 0x3, 200.0f, 350.0f, 0x8000, 0},
        {"not dribbling", 0x4, 80, 0x1, 200.0f, 350.0f, 0x8000, 0},
        {"the dribble used", 0x4, 80, 0x13, 200.0f, 350.0f, 0x8000, 0},
        {"past 10.5 ft", 0x4, 80, 0x3, 321.0f, 350.0f, 0x8000, 0},
        {"too slow", 0x4, 80, 0x3, 200.0f, 314.0f, 0x8000, 0},
        {"the defender turned away", 0x4, 80, 0x3, 200.0f, 350.0f, 0, 0},
    };
    states[1].attackDirection = 1;
    for (const CASE& k : cases) {
        game.ratingCache[6] = k.rating6;
        attacker.control.stateBits = k.controlFlags;
        attacker.moveState.moveFlags = k.moveFlags;
        attacker.moveState.current = &kDribbleMove;
        attacker.motion.current.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        defender.motion.current.position = VECTOR4{0.0f, 0.0f, k.gap, 1.0f};
        Run(0);
        // Must follow Run, which sets the magnitude to 400 and would overwrite the speed of the
        // case.
        attacker.motion.velocityRing.magnitude = k.speed;
        Anm_SetActorFacing(&defender.actor, static_cast<ANGLE16>(k.facing));
        EXPECT_EQ(Mvs_IsBodyUpDrive(&attacker.actor, &defender.actor), k.drive) << k.what;
    }
    EXPECT_EQ(Mvs_TryBodyUp(&defender.actor), 0) << "no holder of the game ball";
    attacker.actor.owner = 0;
}

}  // namespace

namespace {

// Counts by walking the log backwards from the newest whistle. Callers compare two counts, so
// whistles posted before the contact do not matter.
int32_t WhistlesPosted()
{
    int32_t n = 0;
    for (const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_WHISTLE); e != nullptr; e = EventLog_FindPreviousOfType(EVENT_WHISTLE, e))
        ++n;
    return n;
}

// In live play on the game's frame: the handler runs into a defender whose feet are set, the charge
// is called once, and play waits on one pending charging whistle whoever touches the ball next.
TEST(TakeChargeGame, AChargeInLivePlayEndsInOnePendingChargingWhistle)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    GameSettings_GetRecord()->charging = 1.0f;
    game.Run(2);
    COURT_ACTOR* handler = TeamAI_GetHomeRecord()->onCourt;
    COURT_ACTOR* defender = TeamAI_GetAwayRecord()->onCourt;
    ASSERT_EQ(Ball_GetGameBall()->holder, handler);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    const int32_t before = WhistlesPosted();
    // The defender's feet are set in the stance.
    defender->moveState->current = &MoveDesc_TakeCharge;
    // The contact below is given time 0, so a set time of -1 puts the feet down before it and
    // makes it a charge.
    Mvs_GetTakeChargeParams(defender)->setTime = -1.0f;
    EXPECT_EQ(Mvs_ResolveStanceHit(handler, defender, 0.0f), 1);
    // The whistle is checked only after a few frames, so the test covers the game's own handling
    // of the call and not just the direct result.
    game.Run(3);
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    EXPECT_TRUE(Whistle_IsPending());
    EXPECT_EQ(Whistle_GetPlayer(), defender) << "the fouled side restarts";
    EXPECT_EQ(EVT_GetLastStopCode(), STOP_CHARGING);
    ASSERT_EQ(WhistlesPosted(), before + 1) << "one whistle";
    const GAME_EVENT* w = EventLog_FindLatestOfType(EVENT_WHISTLE);
    EXPECT_EQ(GameEvent_GetWhistleKind(w), WHISTLE_CHARGING);
    EXPECT_EQ(w->player1, Actor_GetRosterPlayer(handler));
    // A second contact while the whistle is pending calls nothing more.
    defender->moveState->current = &MoveDesc_TakeCharge;
    Mvs_GetTakeChargeParams(defender)->setTime = -1.0f;
    Mvs_ResolveStanceHit(handler, defender, 0.0f);
    game.Step();
    EXPECT_EQ(WhistlesPosted(), before + 1);
    game.Stop();
    StandIn_Reset();
}

}  // namespace
