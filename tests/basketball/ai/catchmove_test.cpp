// Catch moves: the row choice of the catch table, the turn classes, the timed start of a row
// without a catch token, and the branches after the catch on the headless game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/player_rig.h"
#include "tools/anim/movespackage.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Every row played by one clip (and mirrored by a second), so every row's mirrored use is tested.
class CatchTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Load()) << "the placeholder clips stand on the players' rig";
        clip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        mirror = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        const ANM_CLIP* c = clip->Loaded();
        const ANM_CLIP* m = mirror->Loaded();
        for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, c, m);
        table = Mvs_GetCatchTable(nullptr);
    }
    void TearDown() override
    {
        for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, nullptr, nullptr);
    }
    PLAYER_RIG rig;
    // The ball comes from `degrees` (ANGLE16 0 along +z) at `cm`; the receiver faces +z.
    static PASS_PLAN Plan(float degrees, float cm)
    {
        PASS_PLAN p{};
        const float r = degrees * 3.14159265f / 180.0f;
        p.passerPosition = VECTOR4{cm * std::sin(r), 0.0f, cm * std::cos(r), 1.0f};
        p.receiverSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return p;
    }
    std::unique_ptr<CLIP_MEMORY> clip, mirror;
    const CATCH_ANIM_ENTRY* table = nullptr;
};

TEST_F(CatchTable, ABallFromBehindAtLowHeightTurnsTheReceiverFirst)
{
    PASS_PLAN p = Plan(150.0f, 600.0f);  // behind on the right
    CATCH_CHOICE c{};
    ASSERT_EQ(Mvs_ChooseCatchAnim(&c, &p), 1);
    EXPECT_EQ(c.extraTurn, 16384) << "toward the ball's side";
    EXPECT_EQ(p.receiverHeading, 16384);
    EXPECT_EQ(p.headingChange, -16384) << "the wanted change less the turn";
    // Against the turned facing the ball comes from 60 degrees: the quarter-turn row taken the
    // other way round turns back by exactly the wanted change.
    EXPECT_EQ(c.row, &table[4]);
    EXPECT_EQ(c.mirrored, 1);
    EXPECT_EQ(c.bestFacingDiff, 0);

    PASS_PLAN high = Plan(150.0f, 600.0f);
    high.catchHeightClass = 1;
    CATCH_CHOICE h{};
    Mvs_ChooseCatchAnim(&h, &high);
    EXPECT_EQ(h.extraTurn, 0) << "only low balls turn the receiver first";
}

// The ball is aimed where the receiver's catch clip holds it at its catch token: the catch point
// is his spot on the floor, the ball target that spot plus the clip's ball point (root travel up to
// the token included, mirrored across the clip's side, scaled) turned to the catch facing. A clip
// that holds no ball catches at chest height an arm's length in front; none aims at his feet.
TEST_F(CatchTable, TheBallTargetIsTheCatchClipsBallPointAtItsCatchToken)
{
    struct CASE {
        const char* what;
        float handHeight;  // 0: a clip without hands or a catch token
        float speed;       // cm/s of root travel up to the token at 0.4 s
        int32_t direction; // of that travel in the clip's frame
        int32_t mirrored;
        float scale;
        VECTOR4 target;  // spot (100, 0, 200), facing +x
    };
    // The placeholder's hands sit 25 cm in front at their height; the ball between them lies 15.8
    // below and 3.7 further in front: a ball point of (0, height - 15.8, 28.7).
    const CASE cases[] = {
        {"standing, chest high", 120.0f, 0.0f, 0, 0, 1.0f, {128.7f, 104.2f, 200.0f, 1.0f}},
        {"over the head", 190.0f, 0.0f, 0, 0, 1.0f, {128.7f, 174.2f, 200.0f, 1.0f}},
        {"stepping in 48 cm", 120.0f, 120.0f, 0, 0, 1.0f, {176.7f, 104.2f, 200.0f, 1.0f}},
        {"stepping aside, mirrored", 120.0f, 120.0f, 16384, 1, 1.0f, {128.7f, 104.2f, 248.0f, 1.0f}},
        {"a tall receiver", 120.0f, 0.0f, 0, 0, 1.1f, {131.57f, 114.62f, 200.0f, 1.0f}},
        {"no ball in the clip", 0.0f, 0.0f, 0, 0, 1.0f, {140.0f, 110.0f, 200.0f, 1.0f}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        MOVES_CLIP_SPEC spec;
        spec.duration = 0.8f;
        spec.handHeight = c.handHeight;
        spec.speed = c.speed;
        spec.direction = c.direction;
        spec.tokens = {{19, 0.4f, {}}};
        // The placeholders stand on the players' rig; the clip without hands is taken off it, so
        // that its hands stay at the root on the floor.
        if (c.handHeight > 0.0f)
            ASSERT_TRUE(rig.Load());
        else
            rig.Unload();
        CLIP_MEMORY bytes(ClipWriter_Write(c.handHeight > 0.0f ? MovesPackage_Clip(spec) : ClipFixture_OneSecond()));
        Mvs_SetCatchClip(3, bytes.Loaded(), mirror->Clip());
        PASS_PLAN plan{};
        plan.receiverSpot = VECTOR4{100.0f, 0.0f, 200.0f, 1.0f};
        plan.target = plan.receiverSpot;
        plan.receiverHeading = 16384;
        const CATCH_CHOICE choice{&table[3], 1, 0, 0, c.mirrored};
        COURT_ACTOR receiver{};
        receiver.scale = c.scale;
        for (int32_t attempt = 0; attempt < 2; ++attempt) {  // the launch may place it twice
            Pass_PlaceCatchPoint(&plan, nullptr, &receiver, &choice);
            EXPECT_FLOAT_EQ(plan.catchPoint.x, 100.0f);
            EXPECT_FLOAT_EQ(plan.catchPoint.y, 0.0f);
            EXPECT_FLOAT_EQ(plan.catchPoint.z, 200.0f);
            EXPECT_NEAR(plan.target.x, c.target.x, 0.2f);
            EXPECT_NEAR(plan.target.y, c.target.y, 0.2f) << "the ball's height at the catch";
            EXPECT_NEAR(plan.target.z, c.target.z, 0.2f);
            EXPECT_FLOAT_EQ(plan.target.w, 1.0f);
        }
    }
}

TEST_F(CatchTable, ShortRowsOnlyServeShortPassesAndLongPassesCountAs100Feet)
{
    struct CASE {
        const char* what;
        float cm;
        int32_t shortRowsSeen;
    };
    const CASE cases[] = {{"9 ft", 9.0f * 30.48f, 1}, {"11 ft", 11.0f * 30.48f, 0}, {"500 ft", 500.0f * 30.48f, 0}};
    for (const CASE& k : cases) {
        int32_t seen = 0, found = 0;
        for (int32_t draw = 0; draw < 200; ++draw) {
            CATCH_CHOICE c{nullptr, 0, 0x7fffffff, 0, 0};
            found += Mvs_FindCatchEntry(&c, table, CATCH_MAIN_ROWS, 0, k.cm, 0, 0x7c32, 0x32);
            seen += c.row == &table[1];
        }
        EXPECT_EQ(found, 200) << k.what << ": rows 3-8 serve every distance";
        EXPECT_EQ(seen > 0, k.shortRowsSeen != 0) << k.what;
    }
}

TEST_F(CatchTable, EqualRowsAreDrawnEvenlyAndNoMatchFallsBackToRowZero)
{
    // Rows 9 and 10 match alike (type 0x40, low, straight ahead, facing 0): about half each.
    Rand_GlobalSeed(7);
    int32_t nine = 0;
    const int32_t draws = 2000;
    for (int32_t i = 0; i < draws; ++i) {
        CATCH_CHOICE c{nullptr, 0, 0x7fffffff, 0, 0};
        ASSERT_EQ(Mvs_FindCatchEntry(&c, table, CATCH_MAIN_ROWS, 0, 300.0f, 0, 0x7c42, 0x42), 1);
        ASSERT_TRUE(c.row == &table[9] || c.row == &table[10]) << "row " << (c.row - table);
        nine += c.row == &table[9];
    }
    EXPECT_NEAR(static_cast<float>(nine) / draws, 0.5f, 0.05f);
    // A type no row has: row 0, not mirrored, and 0.
    PASS_PLAN p = Plan(0.0f, 300.0f);
    p.catchType = 5;  // type bit 0x1
    p.catchHeightClass = 2;
    CATCH_CHOICE c{};
    EXPECT_EQ(Mvs_ChooseCatchAnim(&c, &p), 0);
    EXPECT_EQ(c.row, &table[0]);
    EXPECT_EQ(c.mirrored, 0);
}

TEST(CatchGeometry, TurnClassesBySize)
{
    const int32_t cases[][2] = {{0, 0},      {0x2fff, 0}, {0x3000, 1}, {-0x3000, 1}, {0x4fff, 1},
                                {0x5000, 2}, {0x6fff, 2}, {0x7000, 3}, {-0x8000, 3}};
    for (const auto& c : cases) EXPECT_EQ(Mvs_GetCatchTurnClass(c[0]), c[1]) << c[0];
    EXPECT_EQ(Mvs_GetCatchStanceSpeed(nullptr, 9, 0, 0.5f), 0.0f) << "an unknown stance without clips";
}

// ---- On the headless game ----

class CatchGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        actor = Actor_GetOnCourtPlayers();
        control = CONTROL_RECORD{};
        control.controllerIndex = -1;
        control.requestedMove = actor->moveState->actionCode;
        saved = actor->control;
        actor->control = &control;
        Game_SetPhase(PHASE_LIVE);
        goClip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond()));
        const ANM_CLIP* go = goClip->Loaded();
        for (int32_t r = 0; r < CATCH_SECTOR_ROWS; ++r)
            for (int32_t side = 0; side < 2; ++side) Mvs_SetCatchSectorClip(side, r, go, go);
        GameplayClock_Set(5.0f);
    }
    void TearDown() override
    {
        for (int32_t r = 0; r < CATCH_SECTOR_ROWS; ++r)
            for (int32_t side = 0; side < 2; ++side) Mvs_SetCatchSectorClip(side, r, nullptr, nullptr);
        actor->control = saved;
        game.Stop();
    }
    // The actor has just caught the ball in the catch move of row 0.
    void Caught(float ownBasketDistance)
    {
        const float dir = static_cast<float>(Actor_GetAttackDirection(actor));
        const float z = -dir * (BASKET_Z - ownBasketDistance);
        actor->motion->current.position = VECTOR4{0.0f, 0.0f, z, 1.0f};
        Ball_AttachToPlayer(Ball_GetGameBall(), actor);
        MOVE_STATE* s = actor->moveState;
        s->current = &MoveDesc_Catch;
        s->lock |= MOVE_LOCK_LOCKED;
        CATCH_PARAMS* p = Mvs_GetCatchParams(actor);
        *p = CATCH_PARAMS{};
        p->row = &Mvs_GetCatchTable(nullptr)[0];
        p->caught = 1;
        p->ball = Ball_GetGameBall();
    }
    HEADLESS_GAME game;
    COURT_ACTOR* actor = nullptr;
    CONTROL_RECORD control;
    CONTROL_RECORD* saved = nullptr;
    std::unique_ptr<CLIP_MEMORY> goClip;
};

TEST_F(CatchGame, CatchAndGoNeedsTheRatingTheStickAndTheRoom)
{
    struct CASE {
        const char* what;
        int32_t rating;
        float stick;
        float ownBasket;  // cm
        int32_t branches;
    };
    const CASE cases[] = {
        {"rated 73, stick 0.8, 800 cm out", 73, 0.8f, 800.0f, 1},
        {"rated exactly 72", 72, 0.8f, 800.0f, 0},
        {"the stick at 0.75", 90, 0.75f, 800.0f, 0},
        {"700 cm from the own basket", 90, 0.8f, 700.0f, 0},
    };
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(actor);
    ASSERT_NE(r, nullptr);
    for (const CASE& c : cases) {
        Caught(c.ownBasket);
        r->ratingCache[6] = c.rating;
        control.desiredSpeed = c.stick;
        control.desiredHeading = 0;
        Mvs_CatchUpdateFunction(actor);
        EXPECT_EQ(actor->moveState->current == &MoveDesc_CatchBranch, c.branches != 0) << c.what;
        EXPECT_EQ(Mvs_GetCatchParams(actor) == nullptr || Mvs_GetCatchParams(actor)->branchDone != 0, true) << c.what;
        actor->moveState->lock = 0;
        Mvs_StartMove(actor, &MoveDesc_Stand);
    }
}

TEST_F(CatchGame, ARowWithoutACatchTokenStartsItsClipAtOnce)
{
    CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_OneSecond()));
    Mvs_SetCatchClip(0, clip.Loaded(), nullptr);
    const CATCH_ANIM_ENTRY* row = &Mvs_GetCatchTable(nullptr)[0];
    EXPECT_EQ(row->catchTime, CATCH_NO_TOKEN);
    PASS_PLAN plan{};
    plan.flightTime = 1.0f;
    plan.receiverSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    plan.passerPosition = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
    CATCH_CHOICE choice{row, 1, 0, 0, 0};
    actor->moveState->lock = 0;
    Mvs_StartCatch(actor, Ball_GetGameBall(), &plan, &choice);
    ASSERT_EQ(actor->moveState->current, &MoveDesc_CatchWait);
    const CATCH_PARAMS* p = Mvs_GetCatchParams(actor);
    EXPECT_FLOAT_EQ(p->clipStartTime, p->arrivalTime) << "not arrival + 3.4e38";
    GameplayClock_Set(6.0f);
    Mvs_CatchWaitUpdateFunction(actor);
    EXPECT_EQ(actor->moveState->current, &MoveDesc_Catch) << "the clip starts on the arrival";
    EXPECT_EQ(actor->instance->slotA->rate, 1.0f);
    actor->moveState->lock = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
    Mvs_SetCatchClip(0, nullptr, nullptr);
}

TEST_F(CatchGame, ARowWithoutACatchTokenTakesTheBallAtItsArrivalOnlyWithinReach)
{
    // With no token in the clip, the clip's start on the arrival is the one moment the hand can
    // take the ball; a ball not yet in reach is left to fly on.
    CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_OneSecond()));
    Mvs_SetCatchClip(0, clip.Loaded(), nullptr);
    const CATCH_ANIM_ENTRY* row = &Mvs_GetCatchTable(nullptr)[0];
    struct CASE {
        const char* what;
        float away;  // cm from the hand along x
        bool caught;
    };
    const CASE kCases[] = {{"at the hand", 0.0f, true}, {"far short of it", 300.0f, false}};
    for (const CASE& c : kCases) {
        GameplayClock_Set(5.0f);
        PASS_PLAN plan{};
        plan.flightTime = 1.0f;
        plan.receiverSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        plan.passerPosition = VECTOR4{0.0f, 0.0f, 600.0f, 1.0f};
        CATCH_CHOICE choice{row, 1, 0, 0, 0};
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_Release(ball, BALL_STATE_PASSED);
        actor->moveState->lock = 0;
        Mvs_StartCatch(actor, ball, &plan, &choice);
        ASSERT_EQ(actor->moveState->current, &MoveDesc_CatchWait) << c.what;
        const CATCH_PARAMS* p = Mvs_GetCatchParams(actor);
        VECTOR4 hand{};
        Actor_GetPosition(actor, &hand);
        VECTOR4 off{};
        AI_RotateVector(Anm_GetActorFacing(actor), &p->handOffset, &off);
        ball->physics->position = VECTOR4{hand.x + off.x + c.away, hand.y + off.y, hand.z + off.z, 1.0f};
        BallBody_SyncPositionFromCm(ball->physics);
        const VECTOR4 still{};
        Ball_SetVelocity(ball->physics, &still);
        GameplayClock_Set(6.0f);
        Mvs_CatchWaitUpdateFunction(actor);
        ASSERT_EQ(actor->moveState->current, &MoveDesc_Catch) << c.what;
        EXPECT_EQ(ball->holder == actor, c.caught) << c.what;
        EXPECT_EQ(ball->state == BALL_STATE_PASSED, !c.caught) << c.what;
        actor->moveState->lock = 0;
        Mvs_StartMove(actor, &MoveDesc_Stand);
    }
    Mvs_SetCatchClip(0, nullptr, nullptr);
}

TEST_F(CatchGame, AReceiverThatMayNotCatchIsLeftAlone)
{
    const CATCH_ANIM_ENTRY* row = &Mvs_GetCatchTable(nullptr)[0];
    PASS_PLAN plan{};
    plan.flightTime = 1.0f;
    CATCH_CHOICE choice{row, 1, 0, 0, 0};
    Ball_AttachToPlayer(Ball_GetGameBall(), actor);
    const MOVE_DESCRIPTOR* before = actor->moveState->current;
    Mvs_StartCatch(actor, Ball_GetGameBall(), &plan, &choice);
    EXPECT_EQ(actor->moveState->current, before) << "he holds a ball";
}

}  // namespace
