// Shot clip choice, the shooting scripts' callbacks and the drive finishes: rows by weight and
// relaxed flags, rating classes, the up-and-under, the arc push, the drive range and the releases
// of layups and dunks, on the headless game.
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/shotclip.h"
#include "basketball/code/ai/shotmove.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/shotscript.h"
#include "basketball/code/ai/shottests.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/shotstyle.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tools/anim/scriptasm.h"
#include "tests/support/drill_probe.h"
#include "tests/support/court_cues.h"

namespace {

// Runs shot requests, script callbacks and releases against a headless live game and reads back
// the move, shot parameters, shot plan and contact group they leave. The fixture gives one player
// the ball, a control record of its own and scripts that play a one-second clip. A test then
// places him, puts a request code in the control record and updates him once, or calls a release
// or callback directly. Row tables, style tables, the script bank and the shot plan are shared by
// the whole process, so what a test installs from its own memory has to be taken out again before
// that memory goes.
constexpr float kBasketZ = 1272.54f;

// Builds a row that fits nearly everything, so a test that uses it narrows only the field it is
// about.
SHOT_ROW RowFor(int32_t code, uint32_t situation, float weight, const ANM_CLIP* clip)
{
    SHOT_ROW r{};
    r.code = code;
    r.situation = situation;
    r.distanceMin = 0.0f;
    // A negative maximum sets no upper limit: the draw test asks from 300 cm and still gets these
    // rows.
    r.distanceMax = -1.0f;
    r.angleMin = 0;
    // Angles count 0x8000 to a half turn, so 0 to 0x8000 covers any angle off an axis.
    r.angleMax = 0x8000;
    r.weight = weight;
    r.clip = clip;
    r.clipRow = ANIM_ROW_DIRECT;
    r.speed = 1.0f;
    r.lowSpeed = r.highSpeed = 1.0f;
    return r;
}

TEST(ShotRows, RatingClassesStepAtTheirBounds)
{
    // Each class is tested at its lowest rating and at the rating just below it, so a bound moved
    // by one fails: 85 gives 14 while 84 already gives 6.
    const std::pair<int32_t, uint32_t> kCases[] = {{99, 14}, {85, 14}, {84, 6}, {75, 6}, {74, 2}, {61, 2}, {60, 1}, {0, 1}};
    for (const auto& k : kCases) EXPECT_EQ(Mvs_GetShotRatingClass(k.first), k.second) << k.first;
}

TEST(ShotRows, RowsAreDrawnInProportionToTheirWeights)
{
    // A fixed seed makes the 4000 draws, and so the measured shares, repeatable.
    Rand_GlobalSeed(3);
    // The weights for code 22 add up to 1 + 3 + 0 = 4, which gives shares of 1/4 and 3/4. If the
    // row of code 27 entered the sum, the shares would drop to 1/9 and 3/9.
    const SHOT_ROW rows[] = {RowFor(22, 0, 1.0f, nullptr), RowFor(22, 0, 3.0f, nullptr), RowFor(22, 0, 0.0f, nullptr),
                             RowFor(27, 0, 5.0f, nullptr)};
    const SHOT_ROW_REQUEST request = {22, 300.0f, 0};
    std::map<const SHOT_ROW*, int32_t> seen;
    // Counting by row address also counts a null answer under its own key, and that would lower
    // both shares checked below.
    for (int32_t i = 0; i < 4000; ++i) ++seen[Mvs_DrawShotRow(4, rows, &request, 0)];
    // The spread of a 1/4 share over 4000 draws is about 0.007, so 0.03 leaves more than four
    // times that.
    EXPECT_NEAR(seen[&rows[0]] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(seen[&rows[1]] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(seen[&rows[2]], 0) << "a row of weight 0 is never drawn";
    EXPECT_EQ(seen[&rows[3]], 0) << "another code's row";
    const SHOT_ROW_REQUEST other = {30, 300.0f, 0};
    // A code without rows, a count of zero and a null table all answer null instead of some
    // default row.
    EXPECT_EQ(Mvs_DrawShotRow(4, rows, &other, 0), nullptr);
    EXPECT_EQ(Mvs_DrawShotRow(0, rows, &request, 0), nullptr);
    EXPECT_EQ(Mvs_DrawShotRow(4, nullptr, &request, 0), nullptr);
}

TEST(ShotRows, NothingFittingRetriesWithThePlainSituationThenTheLowestClass)
{
    // One row for the plain situation of the lowest class only.
    const SHOT_ROW rows[] = {RowFor(22, SHOT_SITUATION_PLAIN | SHOT_RATING_LOWEST, 1.0f, nullptr)};
    const SHOT_ROW_REQUEST request = {22, 200.0f, 0};
    const uint32_t contestedTop = SHOT_ROW_CONTESTED | 14u;
    // The draw itself makes one strict pass and finds nothing for a contested shooter of class 14;
    // relaxing the situation and the class is the work of Mvs_ChooseShotRow.
    EXPECT_EQ(Mvs_DrawShotRow(1, rows, &request, contestedTop), nullptr);
    EXPECT_EQ(Mvs_ChooseShotRow(1, rows, &request, contestedTop), &rows[0]);
    // Distance and angle ranges still hold.
    SHOT_ROW near = rows[0];
    // Situation, class and weight stay as they were and only the limit drops to 100 cm, below the
    // request's 200. A null answer therefore shows that the retries never relax the distance.
    near.distanceMax = 100.0f;
    EXPECT_EQ(Mvs_ChooseShotRow(1, &near, &request, contestedTop), nullptr);
}

// The sample package's own finishes (the lay-ups and the dunk) each offer a defender's contact
// clip with a foul word, so a defender within reach makes the finish a contact shot; the contact
// shot's clip takes off, releases and lands like the other finishes (a clip that never released
// left the fouled shooter holding the ball at the line).
TEST(ShotRows, TheSampleFinishesOfferADefendersContactWhoseShotTakesOffReleasesAndLands)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    // The rows' clip pointers are read below, so the binding has to come first.
    ASSERT_GT(Mvs_BindShotClips(MOVES_CLIP_PACKAGE), 0);
    int32_t n = 0;
    const SHOT_ROW* rows = Mvs_GetShotRows(SHOT_TABLE_FINISH, &n);
    ASSERT_NE(rows, nullptr);
    int32_t contact = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (rows[i].clip == nullptr || rows[i].code == 33) continue;  // the under-the-basket shot meets nobody
        EXPECT_NE(rows[i].alts[0].clip, nullptr) << rows[i].clipName;
        EXPECT_GT(rows[i].alts[0].window, 0.0f) << rows[i].clipName;
        EXPECT_GT(rows[i].foulWord, 0.0f) << rows[i].clipName;
        ++contact;
    }
    // The count keeps the loop from passing without having checked anything, as it would if no row
    // had a clip.
    EXPECT_EQ(contact, 3);
    const ANM_CLIP* shot = Anm_FindClip(MOVES_CLIP_PACKAGE, Anm_GetCatalogueClipName(652));
    ASSERT_NE(shot, nullptr) << "the contact shot's clip";
    // These are the take-off, release and landing tokens; a negative time means the clip lacks the
    // token.
    for (int32_t token : {36, 17, 37}) EXPECT_GE(Mvs_GetClipTokenTime(shot, token), 0.0f) << "token " << token;
    // The count still holds the finish table's size from above, so the 0 expected next proves that
    // a bad table number writes the count as well.
    EXPECT_EQ(Mvs_GetShotRows(-1, &n), nullptr);
    EXPECT_EQ(n, 0);
    // The bound rows are shared while the package is local, so the binding is changed before the
    // package goes out of scope.
    Mvs_BindShotClips(0xFFFFFFFFu);
}

// The game borrows the control record, the ball body, the clip and the script bank from this
// object by pointer. TearDown has to detach them, or later tests would follow pointers into a
// destroyed fixture.
class ShotFinishGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_GetState()->phase = PHASE_LIVE;
        shooter = Actor_GetOnCourtPlayers();
        ASSERT_NE(shooter, nullptr);
        // No controller is assigned; tests that need a user's stick or buttons set the index to 0
        // themselves.
        control.controllerIndex = -1;
        shooter->control = &control;
        ball = Ball_GetGameBall();
        ASSERT_NE(ball, nullptr);
        // The fixture's body is lent only if the ball has none, and TearDown compares addresses so
        // that it takes back this one and no other.
        if (ball->physics == nullptr) ball->physics = &physics;
        Ball_AttachToPlayer(ball, shooter);
        clip = memory.Loaded();
        // Scripts for the shooting rows that play channel 0's direct clip to its end.
        std::string text;
        // Six script headers are written in a row and followed by one body, so the six names all
        // run the same script.
        for (int32_t row : {507, 519, 520, 521, 652, 653}) {
            const char16_t* name = Anm_GetScriptNameText(row);
            ASSERT_NE(name, nullptr);
            text += "script ";
            // The names are 16-bit text and the assembler takes bytes; narrowing character by
            // character works as long as the names are plain ASCII.
            for (; *name != 0; ++name) text.push_back(static_cast<char>(*name));
            text += "\n";
        }
        text += " SET_CLIP -2\n SET_MODE_BITS 0x80000\n PLAY_TO +end +realtime\n END\n";
        ASSERT_TRUE(ScriptAsm_Assemble(text, &bank)) << bank.error;
        // The bank is used in place and not handed over, which is why the assembler's result is a
        // member and not a local.
        ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
        Anm_GetPlayerChannel(shooter, 0)->directClip = const_cast<ANM_CLIP*>(clip);
    }
    void TearDown() override
    {
        // Tests install row arrays from their own stack, so both tables are emptied before another
        // test can read them.
        Mvs_SetShotRows(SHOT_TABLE_FINISH, nullptr, 0);
        Mvs_SetShotRows(SHOT_TABLE_LAYUP, nullptr, 0);
        // SetUp may have stopped at a failed assertion, so the ball and the shooter can still be
        // null here. Both loans are taken back while the game's actors still exist.
        if (ball != nullptr && ball->physics == &physics) ball->physics = nullptr;
        if (shooter != nullptr) shooter->control = nullptr;
        game.Stop();
        Anm_InitChannels();
        // The script bank is dropped before the member that holds its bytes is destroyed.
        Anm_UseScriptBank(nullptr, 0);
        Mvs_InitShotMoves();
        StandIn_Reset();
        PadScript_Install();
        GameSettingsTest_BlankGame();
    }
    // The shooter at d cm straight out from his basket.
    void PlaceOut(float d)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
        shooter->motion->current.position.x = 0.0f;
        // The attack direction is the sign of the basket's z. At d = 200 the shooter stands at z =
        // 1072.54 when attacking the positive end and at -1072.54 when attacking the other.
        shooter->motion->current.position.z = dir * (kBasketZ - d);
    }
    void BallOut(float d)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
        // The ball is moved sideways at the basket's own z, so its distance over the floor is
        // exactly d whichever end is attacked.
        physics.position = VECTOR4{d, 300.0f, dir * kBasketZ, 1.0f};
        ball->physics = &physics;
    }
    // Takes the path of a real request: the player goes back to standing, the code is put in the
    // control record and one actor update picks it up. The lock and the old code are cleared first
    // so that a move left by an earlier case cannot interfere.
    void Request(int32_t code)
    {
        shooter->moveState->lock = 0;
        control.requestedMove = 0;
        Mvs_StartMove(shooter, &MoveDesc_Stand);
        control.requestedMove = code;
        Mvs_UpdateActor(shooter);
    }
    HEADLESS_GAME game;
    CONTROL_RECORD control{};
    COURT_ACTOR* shooter = nullptr;
    BALL_RECORD* ball = nullptr;
    BALL_BODY physics{};
    CLIP_MEMORY memory{ClipWriter_Write(ClipFixture_OneSecond())};
    const ANM_CLIP* clip = nullptr;
    SCRIPT_ASM_RESULT bank;
};

TEST_F(ShotFinishGame, ARequestInsideTheDriveRangeFinishesAndJustBeyondItIsAJumpShot)
{
    const SHOT_ROW rows[] = {RowFor(22, 0, 1.0f, clip)};
    Mvs_SetShotRows(SHOT_TABLE_FINISH, rows, 1);
    // 579 and 580 cm lie on either side of 579.12, the drive range of a player of full scale.
    PlaceOut(579.0f);
    StandIn_ClearLog();
    Request(22);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_ShotStart) << "a layup plays in the shot-start move";
    ASSERT_NE(Expr_GetRecord(shooter), nullptr);
    EXPECT_EQ(Expr_GetStateNumber(shooter), EXPR_SHOT_ATTEMPT) << "the layup is a shot attempt";
    EXPECT_EQ(Mvs_GetShotParams(shooter)->finishFlag, 1);
    Ball_AttachToPlayer(ball, shooter);
    PlaceOut(580.0f);
    // The layup above left the shot-attempt state behind; without this reset the last check would
    // see the old state and not what the jump shot reports.
    Expr_SetState(Expr_GetState(0), shooter);
    StandIn_ClearLog();
    Request(22);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
    EXPECT_NE(Expr_GetStateNumber(shooter), EXPR_SHOT_ATTEMPT) << "a jump shot reports itself as a jump shot";
}

TEST_F(ShotFinishGame, WithoutAPackageTheFinishFallsBackToTheJumpShot)
{
    Mvs_SetShotRows(SHOT_TABLE_FINISH, nullptr, 0);
    // 200 cm is well inside the drive range, so only the empty table can send the request to the
    // jump shot.
    PlaceOut(200.0f);
    Request(22);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
}

TEST_F(ShotFinishGame, ADunkFarFromTheRimGoesOutAsAShotOfOneTenth)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    struct CASE {
        float ballOut;
        bool far;
    };
    // The limit itself counts as far: 91.44 is released as a shot, while 91 still finishes as a
    // dunk.
    for (const CASE& k : {CASE{91.44f, true}, CASE{150.0f, true}, CASE{91.0f, false}, CASE{10.0f, false}}) {
        Ball_AttachToPlayer(ball, shooter);
        // The move is set by hand, so the release is tested without selecting a finish or playing
        // a clip first.
        shooter->moveState->current = &MoveDesc_ShotContinue;
        Mvs_GetShotParams(shooter)->quality = 1.0f;
        BallOut(k.ballOut);
        StandIn_ClearLog();
        COURT_CUES::Clear();
        Shot_GetPlan()->tries = -1;  // a release overwrites it
        Mvs_ReleaseDunk(shooter);
        const SHOT_PLAN* plan = Shot_GetPlan();
        const int32_t released = StandIn_IndexOf("Drill_OnBallReleased");
        ASSERT_GE(released, 0) << k.ballOut;
        if (k.far) {
            ASSERT_GE(plan->tries, 0) << k.ballOut << ": a close shot was released";
            // Quality was set to 1 above, so the 0.1 is the far dunk's own chance and not the
            // result of a poor shooter.
            EXPECT_FLOAT_EQ(plan->probability, 0.1f);
            EXPECT_EQ(plan->softBank, 1) << "the close shot's plan";
            EXPECT_EQ(plan->close, 0);
            EXPECT_NE(TeamPlay_GetBlock(shooter->team->opponent)->flags & TEAM_PLAY_REEVALUATE, 0u) << "team play heard of the release";
        } else {
            // The plan still holds the -1 written before the release, so a dunk at the rim plans
            // no shot at all.
            EXPECT_LT(plan->tries, 0) << k.ballOut;
            // Down through the ring (its cue) or off it (its event).
            EXPECT_EQ(DunkFinishCuesPlaying(), 1) << k.ballOut;
        }
        // Both ways out leave the ball in the shot state.
        EXPECT_EQ(Ball_GetState(ball), BALL_STATE_SHOT);
    }
}

TEST_F(ShotFinishGame, ALayupReleasedCloseToTheBasketLeavesContactState15)
{
    CONTACT_RECORD contact{};
    shooter->contact = &contact;
    // The two distances lie on either side of 106.68 cm, so one pass gets the close value 15 and
    // the other gets 8.
    for (float out : {106.0f, 107.0f}) {
        Ball_AttachToPlayer(ball, shooter);
        shooter->moveState->current = &MoveDesc_ShotStart;
        Mvs_GetShotParams(shooter)->quality = 1.0f;
        BallOut(out);
        StandIn_ClearLog();
        // Zeroed in each pass so that a value left by the previous release cannot satisfy the
        // check.
        contact.ballTouchPause = 0;
        Shot_GetPlan()->tries = -1;
        Mvs_ReleaseLayup(shooter);
        EXPECT_EQ(contact.ballTouchPause, out < 106.68f ? 15 : 8) << out;
        ASSERT_GE(Shot_GetPlan()->tries, 0) << "released";
        const float p = Shot_GetPlan()->probability;
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
    // No ball: the state only.
    Ball_Release(ball, BALL_STATE_LOOSE);
    StandIn_ClearLog();
    Shot_GetPlan()->tries = -1;
    Mvs_ReleaseLayup(shooter);
    EXPECT_LT(Shot_GetPlan()->tries, 0) << "never a launch without a ball";
    // The contact record is a local, so the shooter has to let go of it before the test returns.
    shooter->contact = nullptr;
}

// A finish's pre-drawn contact foul goes to the referees as a shooting contact: they weigh a
// shooting foul by the defender on the shooter (a roll of the shooting-foul kind for his side),
// only in live play and only with a contact partner.
TEST_F(ShotFinishGame, APreDrawnContactFoulIsWeighedByTheRefereesAsAShootingFoulByThePartner)
{
    COURT_ACTOR* defender = shooter->team->opponent->onCourt;
    ASSERT_NE(defender, nullptr);
    PlaceOut(150.0f);
    defender->motion->current.position = shooter->motion->current.position;
    defender->motion->current.position.x += 40.0f;
    Game_SetGameClock(300.0f);
    // Only the first case meets both conditions. The second drops the partner and the third the
    // live phase, so a missing roll can be put down to that one condition.
    struct CASE {
        int32_t phase;
        bool partner;
        bool weighed;
    } kCases[] = {{PHASE_LIVE, true, true}, {PHASE_LIVE, false, false}, {PHASE_DEAD_BALL, true, false}};
    for (const CASE& k : kCases) {
        SCOPED_TRACE(testing::Message() << "phase " << k.phase << ", partner " << k.partner);
        // The search below looks back a million seconds and would otherwise find the roll made by
        // the first case.
        Game_ResetRolls();
        Game_GetState()->phase = k.phase;
        SHOT_PARAMS* p = Mvs_GetShotParams(shooter);
        ASSERT_NE(p, nullptr);
        // The draw's outcome is written directly, which keeps chance out of whether the contact
        // reaches the referees.
        p->contactFoulDrawn = 1;
        p->contactPartner = k.partner ? defender : nullptr;
        Mvs_SetRecentMark(shooter->moveState);
        Mvs_ShotUpdate(shooter);
        const GAME_ROLL* roll = Game_FindRecentRoll(4, defender->team, 1.0e6f);
        if (k.weighed) {
            ASSERT_NE(roll, nullptr) << "the referees weighed a shooting foul by the defender";
            EXPECT_GT(roll->chance, 0.0f);
        } else {
            EXPECT_EQ(roll, nullptr);
        }
        Game_GetState()->phase = PHASE_LIVE;
        // The update may have cost the shooter the ball; it is given back only then, so each case
        // starts with it in his hands.
        if (Actor_GetHeldBall(shooter) == nullptr) Ball_AttachToPlayer(ball, shooter);
    }
}

TEST_F(ShotFinishGame, AContactGroupTakesAtMostTwoDefendersNoneTwice)
{
    ASSERT_NE(shooter->team, nullptr);
    std::vector<COURT_ACTOR*> defenders;
    // Collects up to three opponents; the size check after it protects the fixed indices used
    // below.
    for (COURT_ACTOR* o = shooter->team->opponent->onCourt; o != nullptr && defenders.size() < 3; o = Actor_NextSameSide(o))
        defenders.push_back(o);
    ASSERT_EQ(defenders.size(), 3u);
    SHOT_ROW package = RowFor(22, 0, 1.0f, clip);
    package.alts[0] = SHOT_CONTACT_ALT{clip, 1.0f, 0, 1.0f};
    package.alts[1] = SHOT_CONTACT_ALT{clip, 1.0f, 0, 1.0f};
    Mvs_ResetContactGroup(shooter);
    EXPECT_EQ(Mvs_StartContactPartner(1, shooter, &package, 1.0f, 0, defenders[0]), 1);
    // Alternatives are numbered from one and the second is still free, so it is the repeated
    // defender that causes the refusal.
    EXPECT_EQ(Mvs_StartContactPartner(2, shooter, &package, 1.0f, 0, defenders[0]), 0) << "the same defender twice";
    EXPECT_EQ(Mvs_StartContactPartner(2, shooter, &package, 1.0f, 0, defenders[1]), 1);
    // With two defenders in, the group is full. The refused one must not be left in the partner
    // move either, as the last check confirms.
    EXPECT_EQ(Mvs_StartContactPartner(2, shooter, &package, 1.0f, 0, defenders[2]), 0) << "a third defender";
    const SHOT_CONTACT_GROUP* g = Mvs_GetContactGroup();
    EXPECT_EQ(g->count, 2);
    EXPECT_EQ(g->defenders[0], defenders[0]);
    EXPECT_EQ(g->defenders[1], defenders[1]);
    EXPECT_TRUE(Mvs_IsInContactPartnerMove(defenders[0]));
    EXPECT_TRUE(Mvs_IsInContactPartnerMove(defenders[1]));
    EXPECT_FALSE(Mvs_IsInContactPartnerMove(defenders[2]));
}

TEST_F(ShotFinishGame, AJoiningDefenderIsTheOneNearestHisAlternativesSpotInThePackagesSet)
{
    std::vector<COURT_ACTOR*> defenders;
    for (COURT_ACTOR* o = shooter->team->opponent->onCourt; o != nullptr && defenders.size() < 2; o = Actor_NextSameSide(o))
        defenders.push_back(o);
    ASSERT_EQ(defenders.size(), 2u);
    // Shooter, and the two alternatives' defenders 60 cm ahead and 300 cm to the side.
    struct {
        uint32_t count;
        ANM_CLIP_SET_ENTRY entries[3];
    } three{};
    three.count = 3;
    for (ANM_CLIP_SET_ENTRY& e : three.entries) e.clip = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip));
    three.entries[1].offsetZ = 60.0f;
    three.entries[2].offsetX = 300.0f;
    const ANM_CLIP_SET* set = reinterpret_cast<const ANM_CLIP_SET*>(&three);
    control.controllerIndex = 0;
    PlaceOut(300.0f);
    const VECTOR4 at = shooter->motion->current.position;
    // The second alternative stands 300 cm to the shooter's side in his frame (still clips).
    const float r = static_cast<float>(Anm_GetActorFacing(shooter)) * (3.14159265f / 32768.0f);
    const float scale = shooter->scale;
    // Turns the sideways offset by the shooter's facing. At facing 0 the spot lies 300 cm along x,
    // times his scale; at a quarter turn, 16384, it lies 300 cm along negative z instead.
    const VECTOR4 spot = {at.x + 300.0f * std::cos(r) * scale, 0.0f, at.z - 300.0f * std::sin(r) * scale, 1.0f};
    defenders[0]->motion->current.position = VECTOR4{at.x + 30.0f, 0.0f, at.z, 1.0f};  // beside the shooter
    // The two distances pull in opposite directions: defender 0 is the nearer to the shooter,
    // defender 1 the nearer to the spot. The joiner therefore shows which distance was measured.
    defenders[1]->motion->current.position = VECTOR4{spot.x + 20.0f, 0.0f, spot.z, 1.0f};
    for (COURT_ACTOR* d : defenders) d->moveState->lock = 0;
    SHOT_ROW package = RowFor(22, 0, 1.0f, clip);
    package.alts[0] = SHOT_CONTACT_ALT{clip, 0.0f, 0, 1.0f};  // its window is already shut
    package.alts[1] = SHOT_CONTACT_ALT{clip, 1.0f, 0, 1.0f};
    struct CASE {
        const ANM_CLIP_SET* set;
        COURT_ACTOR* joiner;
    };
    // With the set, the defender near its spot joins; without one there is no offset to apply, and
    // the defender beside the shooter joins.
    for (const CASE& k : {CASE{set, defenders[1]}, CASE{nullptr, defenders[0]}}) {
        package.contactSet = k.set;
        Mvs_ResetContactGroup(shooter);
        SHOT_CONTACT_GROUP* g = Mvs_GetContactGroup();
        // The package is put in the group by hand, so the update only has to find a joiner and
        // does not choose a finish first.
        g->package = &package;
        StandIn_ClearLog();
        Mvs_ShotUpdate(shooter);
        ASSERT_EQ(g->count, 1) << (k.set != nullptr);
        EXPECT_EQ(g->defenders[0], k.joiner);
        // The value counts from one: 2 is alts[1], because the window of alts[0] is 0 and already
        // shut.
        EXPECT_EQ(g->altUsed[0], 2);
        if (k.set != nullptr) {
            EXPECT_GT(g->align[0].duration, 0.0f) << "the alignment runs toward his place in the set";
        } else {
            EXPECT_EQ(g->align[0].duration, 0.0f) << "no set: no place to align to";
        }
        for (COURT_ACTOR* d : defenders) {
            // The joiner is unlocked and put back to standing, or the next case would find him
            // still in the partner move.
            d->moveState->lock = 0;
            Mvs_StartMove(d, &MoveDesc_Stand);
        }
    }
}

// A defender contesting a contact finish joins it as its block contact only while the shooter
// still holds the ball in his shot, on an alternative still open before the take-off, and only from
// within the contact distance of its spot; never twice.
TEST_F(ShotFinishGame, ABlockContactTakesTheContestingDefenderNearAnOpenAlternative)
{
    std::vector<COURT_ACTOR*> defenders;
    for (COURT_ACTOR* o = shooter->team->opponent->onCourt; o != nullptr && defenders.size() < 2; o = Actor_NextSameSide(o))
        defenders.push_back(o);
    ASSERT_EQ(defenders.size(), 2u);
    PlaceOut(300.0f);
    const VECTOR4 at = shooter->motion->current.position;
    defenders[0]->motion->current.position = VECTOR4{at.x + 30.0f, 0.0f, at.z, 1.0f};   // at his side
    defenders[1]->motion->current.position = VECTOR4{at.x + 900.0f, 0.0f, at.z, 1.0f};  // far off
    for (COURT_ACTOR* d : defenders) d->moveState->lock = 0;
    SHOT_ROW package = RowFor(22, 0, 1.0f, clip);
    package.alts[0] = SHOT_CONTACT_ALT{clip, 0.0f, 0, 1.0f};  // its window is already shut
    package.alts[1] = SHOT_CONTACT_ALT{clip, 1.0f, 0, 1.0f};
    Mvs_ResetContactGroup(shooter);
    SHOT_CONTACT_GROUP* g = Mvs_GetContactGroup();
    g->package = &package;
    // Position and window already fit here, so this refusal comes from the shooter's move alone.
    EXPECT_EQ(Block_TryContact(defenders[0], shooter), 0) << "not in his shot yet";
    shooter->moveState->current = &MoveDesc_ShotStart;
    // The far defender asks while the alternative is still free, so his refusal is due to distance
    // and not to a place already taken.
    EXPECT_EQ(Block_TryContact(defenders[1], shooter), 0) << "too far from the open alternative's spot";
    EXPECT_EQ(Block_TryContact(defenders[0], shooter), 1);
    ASSERT_EQ(g->count, 1);
    EXPECT_EQ(g->defenders[0], defenders[0]);
    EXPECT_EQ(g->altUsed[0], 2) << "the open alternative";
    EXPECT_TRUE(Mvs_IsInContactPartnerMove(defenders[0]));
    EXPECT_EQ(Block_TryContact(defenders[0], shooter), 0) << "never twice";
    EXPECT_EQ(Block_TryContact(nullptr, shooter), 0);
    shooter->moveState->current = &MoveDesc_Stand;
    for (COURT_ACTOR* d : defenders) {
        d->moveState->lock = 0;
        Mvs_StartMove(d, &MoveDesc_Stand);
    }
}

TEST_F(ShotFinishGame, InTheDrillChallengeOfTypeEightOnlyItsPermissionLetsTheShooterDunk)
{
    PlaceOut(200.0f);
    control.stateBits = 0x4u;  // the dunk button
    struct CASE {
        int32_t challenge8, allows;
        int32_t code;
    };
    // Only an active challenge without the permission turns the dunk, 27, into the layup, 22.
    // Outside the challenge the missing permission does not matter.
    const CASE cases[] = {{0, 0, 27}, {1, 0, 22}, {1, 1, 27}};
    for (const CASE& k : cases) {
        DrillChal_Reset();
        DrillChal_SetActive(k.challenge8);
        DrillChal_StartAll(k.challenge8 ? CHALLENGE_ATTACK_BASKET : CHALLENGE_PASSING);
        Progress_SetVariant(DrillChal_GetCurrentProgress(), k.allows);
        shooter->moveState->lock = 0;
        // The selection writes its answer over the request, so the starting code is restored for
        // each case; otherwise a 27 from the first case could carry over.
        Mvs_GetShotParams(shooter)->shotRequest = 18;
        Mvs_TrySelectDriveFinish(shooter);
        EXPECT_EQ(Mvs_GetShotParams(shooter)->shotRequest, k.code) << k.challenge8 << " " << k.allows;
    }
    DrillChal_Reset();  // the session outlives the check
    DrillChal_SetActive(0);
}

// ---- Script callbacks ----

TEST_F(ShotFinishGame, AFootJustOutsideTheArcStillGetsTheScaledPush)
{
    // The predicted feet stand where the actor stands: 1 cm outside the arc, straight out.
    shooter->scale = 1.0f;
    Request(22);
    PlaceOut(723.9f + 1.0f);
    // An empty window shows that the callback itself wrote the push. It is cleared again for the
    // second distance, where the 22 cm from here would hide a missing push.
    Mvs_GetShotParams(shooter)->rootOffsetWindow = MOVE_ROOT_WINDOW{};
    EXPECT_EQ(Mvs_ScriptKeepBehindArc(shooter, 0, 0, 0), 1);
    const MOVE_ROOT_WINDOW& w = Mvs_GetShotParams(shooter)->rootOffsetWindow;
    // The push is 23 cm less the distance outside the arc: 23 - 1 = 22. Its length is checked and
    // not its components, so its direction is left open.
    EXPECT_NEAR(std::hypot(w.dx, w.dz), 22.0f, 0.01f);
    // 30 cm outside: 23 - 30 < 0, nothing.
    PlaceOut(723.9f + 30.0f);
    Mvs_GetShotParams(shooter)->rootOffsetWindow = MOVE_ROOT_WINDOW{};
    Mvs_ScriptKeepBehindArc(shooter, 0, 0, 0);
    EXPECT_EQ(Mvs_GetShotParams(shooter)->rootOffsetWindow.dx, 0.0f);
    EXPECT_EQ(Mvs_GetShotParams(shooter)->rootOffsetWindow.dz, 0.0f);
}

TEST_F(ShotFinishGame, AnUpAndUnderWithAWeakStickKeepsTheStoredCode)
{
    PlaceOut(400.0f);
    Request(22);
    control.controllerIndex = 0;
    control.stateBits = 0;
    Mvs_GetShotParams(shooter)->shotRequest = 72;
    // The stick counts from 0.75 on: at 0.74 the stored 72 comes back, and at 0.75 the direction
    // picks the code.
    PadScript_SetStickEverywhere(1, 0.74f, 0);
    EXPECT_EQ(Mvs_GetUpAndUnderCode(shooter, 0), 72);
    PadScript_SetStickEverywhere(1, 0.75f, Actor_GetAngleToOffenseBasket(shooter));
    const int32_t stickCode = Mvs_GetUpAndUnderCode(shooter, 0);
    EXPECT_GE(stickCode, 71);
    EXPECT_LE(stickCode, 74) << "the stick picks one of the right-side codes";
    EXPECT_EQ(Mvs_GetUpAndUnderCode(shooter, 1), 72) << "the flag keeps the stored code";
    // Near the basket 71 becomes 74.
    PlaceOut(100.0f);
    Mvs_GetShotParams(shooter)->shotRequest = 71;
    // The flag rules out the stick, so it is the short distance alone that replaces the stored 71.
    EXPECT_EQ(Mvs_GetUpAndUnderCode(shooter, 1), 74);
}

TEST_F(ShotFinishGame, TheButtonUpBeforeTakeoffTurnsTheShotIntoTheFake)
{
    PlaceOut(600.0f);
    Request(22);
    ASSERT_EQ(shooter->moveState->current, &MoveDesc_Jumper);
    EXPECT_EQ(Mvs_ScriptFakeIfReleasedEarly(shooter, 0, 0, 0), 0) << "not released";
    // This is the class the jumper's update sets when the button comes up before take-off; setting
    // it here tests the callback on its own.
    Mvs_GetShotParams(shooter)->shotClass = SHOT_CLASS_RELEASED_EARLY;
    EXPECT_EQ(Mvs_ScriptFakeIfReleasedEarly(shooter, 0, 0, 0), 1);
    EXPECT_EQ(shooter->moveState->current, &MoveDesc_JumpshotFake);
    EXPECT_TRUE(Mvs_IsInJumpshotFake(shooter));
    // The fake still counts as shooting, so code that asks this question cannot tell it from a
    // real shot.
    EXPECT_TRUE(Mvs_IsShooting(shooter));
}

TEST_F(ShotFinishGame, ShotClassAndRequestSideCallbacks)
{
    PlaceOut(600.0f);
    Request(22);
    SHOT_PARAMS* p = Mvs_GetShotParams(shooter);
    const std::pair<int32_t, int32_t> kClasses[] = {{0, 2}, {1, 1}, {3, 8}, {2, 6}, {4, 7}};
    for (const auto& k : kClasses) {
        // The class is cleared in each round because class 7, which the last pair sets, refuses to
        // be overwritten, as the check after the loop shows.
        p->shotClass = 0;
        EXPECT_EQ(Mvs_ScriptSetShotClass(shooter, k.first, 0, 0), 1);
        EXPECT_EQ(p->shotClass, k.second) << k.first;
    }
    p->shotClass = 7;
    Mvs_ScriptSetShotClass(shooter, 0, 0, 0);
    EXPECT_EQ(p->shotClass, 7) << "a post shot keeps its class";
    // Code: one bit of its group passes, every bit outside the group fails.
    struct SIDE {
        int32_t code;
        uint32_t bit, group;
    };
    const SIDE kSides[] = {{21, 0x10, 0x10}, {27, 0x10, 0x10}, {23, 0x2, 0xE}, {28, 0x8, 0xE},
                           {24, 0x20, 0xE0}, {29, 0x80, 0xE0}, {30, 0x1, 0x1}};
    for (const SIDE& k : kSides) {
        p->shotRequest = k.code;
        EXPECT_EQ(Mvs_ScriptTestRequestSide(shooter, static_cast<int32_t>(k.bit), 0, 0), 1) << k.code;
        // The mask holds all bits of the byte outside the code's group. For code 23 the group is
        // 0xE, so 0x2 passes and 0xF1 fails.
        EXPECT_EQ(Mvs_ScriptTestRequestSide(shooter, static_cast<int32_t>(~k.group & 0xFF), 0, 0), 0) << k.code;
    }
    p->shotRequest = 40;
    // Code 40 belongs to no group, so even a mask with all eight bits set fails.
    EXPECT_EQ(Mvs_ScriptTestRequestSide(shooter, 0xFF, 0, 0), 0);
}

TEST_F(ShotFinishGame, TheHeadingByBasketAngleStaysFiniteForAQuarterTurnStart)
{
    PlaceOut(400.0f);
    Request(22);
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(shooter, 0);
    // A start at 90 leaves no span up to the quarter turn and 120 lies past it; the heading still
    // has to stay between 10 and 10 + 20 = 30.
    for (int32_t degrees : {0, 45, 90, 120}) {
        // -7 lies outside the accepted range, so the checks also prove that the callback wrote the
        // register.
        c->intRegisters[3] = -7;
        EXPECT_EQ(Mvs_ScriptSetHeadingByBasketAngle(shooter, 10, 20, degrees), 0);
        EXPECT_GE(c->intRegisters[3], 10) << degrees;
        EXPECT_LE(c->intRegisters[3], 30) << degrees;
    }
    // Straight out the angle off the court axis is 0: the span's start.
    EXPECT_EQ(Mvs_ScriptSetHeadingByBasketAngle(shooter, 10, 20, 0), 0);
    EXPECT_EQ(c->intRegisters[3], 10);
}

TEST(ShotTests, DriveRangeNullAndStyleAccessorsAnswerOutsideTheTables)
{
    COURT_ACTOR a{};
    a.scale = 1.2f;
    // Scale shortens the range but never lengthens it: 1.2 counts as 1 and gives 579.12, while 0.9
    // gives 0.9 * 579.12 = 521.208.
    EXPECT_FLOAT_EQ(Mvs_GetDriveRange(&a), 579.12f);
    a.scale = 0.9f;
    EXPECT_NEAR(Mvs_GetDriveRange(&a), 521.208f, 1e-3f);
    EXPECT_EQ(Mvs_IsPostShot(nullptr), 0);
    EXPECT_EQ(Mvs_IsChannelFlag4Or2Held(nullptr), 0);
    const SHOT_STYLE_TABLES none{};
    ShotStyle_SetTables(&none);
    EXPECT_EQ(Mvs_GetStyleEntryClip(1, 0, 0, 0), nullptr);
    EXPECT_EQ(Mvs_GetStyleEntryCount(2, 5), 0);
    // Only entry 2 of the single post style is filled, so the timing read below must use both the
    // style and the entry index.
    SHOT_POST_STYLE post{};
    post.entries[2].timing2 = 0.4f;
    post.entries[2].speed = 1.2f;
    SHOT_STYLE_TABLES tables{};
    tables.postStyles = &post;
    tables.postStyleCount = 1;
    ShotStyle_SetTables(&tables);
    float start = -1.0f, speed = -1.0f;
    Mvs_GetStyleEntryTiming(1, 0, 2, &start, &speed);
    EXPECT_FLOAT_EQ(start, 0.4f);
    EXPECT_FLOAT_EQ(speed, 1.2f);
    Mvs_GetStyleEntryTiming(1, 1, 2, &start, &speed);
    // The previous call left 0.4 and 1.2 in these variables, so 0 and 1 show that a missing style
    // writes defaults and does not leave the outputs alone.
    EXPECT_FLOAT_EQ(start, 0.0f) << "a style past the table";
    EXPECT_FLOAT_EQ(speed, 1.0f);
    EXPECT_EQ(Mvs_GetStyleEntryClip(1, 0, 0, 4), nullptr) << "an entry past the four";
    // The tables live on this test's stack and must not stay installed after it.
    ShotStyle_SetTables(nullptr);
}

}  // namespace
