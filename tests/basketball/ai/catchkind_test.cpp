// The catch a pass asks for: its catch type from how it is thrown and its height class from where
// the ball comes in against the receiver's catch heights, over a catch table whose rows catch at
// their own height as the sample clips do; and the height class without a fitting row.
#include <gtest/gtest.h>

#include <memory>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/passplan.h"
#include "common/code/animation/motion.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/player_rig.h"
#include "tools/anim/movespackage.h"

namespace {

constexpr uint32_t kTypeBits[6] = {0x20, 0x10, 0x40, 0x80, 0x100, 0x1};
constexpr uint32_t kHeightBits[3] = {CATCH_ROW_LOW, CATCH_ROW_MIDDLE, CATCH_ROW_HIGH};

// Each row played by a clip that holds the ball at the row's height (low 120, middle 145, high
// 190 cm), mirrored by its twin; on the players' rig, which the clips are made on.
class CatchKind : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Load());
        static constexpr float kHands[3] = {120.0f, 145.0f, 190.0f};
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t m = 0; m < 2; ++m) {
                MOVES_CLIP_SPEC spec;
                spec.duration = 0.8f;
                spec.mirrored = m;
                spec.handHeight = kHands[c];
                spec.tokens = {{19, 0.3f, {}}};
                clips[c][m] = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(MovesPackage_Clip(spec)));
                loaded[c][m] = clips[c][m]->Loaded();
            }
        table = Mvs_GetCatchTable(nullptr);
        for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) {
            const uint32_t f = table[r].flags;
            const int32_t c = (f & CATCH_ROW_HIGH) && !(f & CATCH_ROW_LOW) ? 2 : (f & CATCH_ROW_MIDDLE) && !(f & CATCH_ROW_LOW) ? 1 : 0;
            Mvs_SetCatchClip(r, loaded[c][0], loaded[c][1]);
        }
        passerMotion.current.position = VECTOR4{0.0f, 0.0f, 500.0f, 1.0f};
        passer.kind = ACTOR_KIND_PLAYER;
        passer.scale = 1.0f;
        passer.motion = &passerMotion;
        receiver.kind = ACTOR_KIND_PLAYER;
        receiver.scale = 1.0f;
    }
    void TearDown() override
    {
        for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, nullptr, nullptr);
    }
    // The ball comes from straight ahead, 5 m off; the receiver faces it.
    static PASS_PLAN Plan()
    {
        PASS_PLAN p{};
        p.passerPosition = VECTOR4{0.0f, 0.0f, 500.0f, 1.0f};
        p.receiverSpot = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return p;
    }
    PLAYER_RIG rig;
    std::unique_ptr<CLIP_MEMORY> clips[3][2];
    const ANM_CLIP* loaded[3][2] = {};
    const CATCH_ANIM_ENTRY* table = nullptr;
    MOTION_RECORD passerMotion{};
    COURT_ACTOR passer{};
    COURT_ACTOR receiver{};
};

TEST_F(CatchKind, TheClassHeightsAreTheRowsMeasuredCatchHeights)
{
    const float low = Mvs_GetCatchClassHeight(CATCH_HEIGHT_LOW);
    const float middle = Mvs_GetCatchClassHeight(CATCH_HEIGHT_MIDDLE);
    const float high = Mvs_GetCatchClassHeight(CATCH_HEIGHT_HIGH);
    EXPECT_NEAR(middle - low, 25.0f, 0.5f);
    EXPECT_NEAR(high - low, 70.0f, 0.5f);
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, nullptr, nullptr);
    EXPECT_EQ(Mvs_GetCatchClassHeight(CATCH_HEIGHT_HIGH), Mvs_GetCatchClassHeight(CATCH_HEIGHT_LOW))
        << "without clips every class catches at the clipless chest height, so every pass is caught low";
}

// A plan of each kind of pass: the catch type and height class it asks for, and the catch row
// chosen for it carries that type and height.
TEST_F(CatchKind, APassAsksForTheCatchOfItsKindAtTheHeightItComesIn)
{
    struct CASE {
        const char* what;
        int32_t passerKind;
        float passerScale, passerAir, receiverScale;
        int32_t style, laneClass;
        uint32_t flags;
        int32_t type, heightClass;
    };
    const CASE cases[] = {
        {"a chest pass between equals", ACTOR_KIND_PLAYER, 1.0f, 0.0f, 1.0f, PASS_STYLE_CHEST, 0, 0, CATCH_TYPE_CHEST, CATCH_HEIGHT_LOW},
        {"past a defender beside the lane", ACTOR_KIND_PLAYER, 1.0f, 0.0f, 1.0f, PASS_STYLE_CHEST, 1, 0, CATCH_TYPE_CHEST, CATCH_HEIGHT_LOW},
        {"into a crowded lane", ACTOR_KIND_PLAYER, 1.0f, 0.0f, 1.0f, PASS_STYLE_FALLBACK, 2, 0, CATCH_TYPE_CHEST, CATCH_HEIGHT_MIDDLE},
        {"a tall passer to a short receiver", ACTOR_KIND_PLAYER, 1.1f, 0.0f, 0.9f, PASS_STYLE_CHEST, 0, 0, CATCH_TYPE_CHEST, CATCH_HEIGHT_MIDDLE},
        {"a short passer to a tall receiver", ACTOR_KIND_PLAYER, 0.9f, 0.0f, 1.1f, PASS_STYLE_CHEST, 0, 0, CATCH_TYPE_CHEST, CATCH_HEIGHT_LOW},
        {"thrown out of a jump", ACTOR_KIND_PLAYER, 1.0f, 60.0f, 1.0f, PASS_STYLE_CHEST, 0, 0, CATCH_TYPE_CHEST, CATCH_HEIGHT_HIGH},
        {"a bounce pass, however crowded", ACTOR_KIND_PLAYER, 1.1f, 0.0f, 0.9f, PASS_STYLE_BOUNCE, 2, 0, CATCH_TYPE_BOUNCE, CATCH_HEIGHT_LOW},
        {"a lob", ACTOR_KIND_PLAYER, 1.0f, 0.0f, 1.0f, PASS_STYLE_LOB, 0, 0, CATCH_TYPE_LOB, CATCH_HEIGHT_HIGH},
        {"over the top of the lane", ACTOR_KIND_PLAYER, 1.0f, 0.0f, 1.0f, PASS_STYLE_CHEST, 3, 0, CATCH_TYPE_LOB, CATCH_HEIGHT_HIGH},
        {"a bullet to a cutter", ACTOR_KIND_PLAYER, 1.0f, 0.0f, 1.0f, PASS_STYLE_CHEST, 2, PLAN_BULLET, CATCH_TYPE_BULLET, CATCH_HEIGHT_MIDDLE},
        {"an official's pass", ACTOR_KIND_REFEREE, 1.0f, 0.0f, 1.0f, PASS_STYLE_BOUNCE, 0, 0, CATCH_TYPE_HAND_IN, CATCH_HEIGHT_LOW},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        passer.kind = c.passerKind;
        passer.scale = c.passerScale;
        passerMotion.current.position.y = c.passerAir;
        receiver.scale = c.receiverScale;
        PASS_PLAN plan = Plan();
        plan.style = c.style;
        plan.laneClass = c.laneClass;
        plan.flags = c.flags;
        Pass_SetCatchKind(&plan, &passer, &receiver);
        EXPECT_EQ(plan.catchType, c.type);
        EXPECT_EQ(plan.catchHeightClass, c.heightClass);
        CATCH_CHOICE choice{};
        ASSERT_EQ(Mvs_ChooseCatchAnim(&choice, &plan), 1) << "a row takes it";
        EXPECT_NE(choice.row->flags & kTypeBits[c.type], 0u) << "row " << (choice.row - table);
        EXPECT_NE(choice.row->flags & kHeightBits[c.heightClass], 0u) << "row " << (choice.row - table);
        EXPECT_EQ(plan.catchHeightClass, c.heightClass) << "a class with rows is kept";
    }
    PASS_PLAN pair = Plan();
    pair.flags = PLAN_PAIR_FAMILY2;
    Pass_SetCatchKind(&pair, &passer, &receiver);
    EXPECT_EQ(pair.catchType, CATCH_TYPE_PAIR) << "a two-player catch takes its pair rows";
}

// The hand-in and posed rows are all low: a ball planned higher is still caught by them, low,
// rather than by row 0. The planner's lane bit shares the word with the hand-in, so a player's
// pass into a crowded lane is no hand-in and keeps its own rows and facing.
TEST_F(CatchKind, AHeightClassWithoutRowsGivesWayToTheNearestClassWithOne)
{
    struct CASE {
        const char* what;
        int32_t passerKind;
        uint32_t flags;
        int32_t planned, type;
        int32_t firstRow, lastRow;  // the rows that may take it
        int32_t caughtAt;
    };
    const CASE cases[] = {
        {"an official's hand-in planned middle", ACTOR_KIND_REFEREE, PLAN_INBOUND_CATCH, CATCH_HEIGHT_MIDDLE, CATCH_TYPE_HAND_IN, 64, 67, CATCH_HEIGHT_LOW},
        {"a posed catch planned high", ACTOR_KIND_REFEREE, PLAN_POSED_CATCH, CATCH_HEIGHT_HIGH, CATCH_TYPE_HAND_IN, 62, 63, CATCH_HEIGHT_LOW},
        {"a lob into a crowded lane", ACTOR_KIND_PLAYER, PASS_LANE_CLASSIFIED, CATCH_HEIGHT_HIGH, CATCH_TYPE_LOB, 54, 57, CATCH_HEIGHT_HIGH},
        {"a chest pass into a crowded lane", ACTOR_KIND_PLAYER, PASS_LANE_CLASSIFIED, CATCH_HEIGHT_MIDDLE, CATCH_TYPE_CHEST, 24, 35, CATCH_HEIGHT_MIDDLE},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        passer.kind = c.passerKind;
        PASS_PLAN plan = Plan();
        plan.passer = &passer;
        plan.flags = c.flags;
        plan.catchType = c.type;
        plan.catchHeightClass = c.planned;
        plan.receiverHeading = 0;
        CATCH_CHOICE choice{};
        ASSERT_EQ(Mvs_ChooseCatchAnim(&choice, &plan), 1);
        const int32_t row = static_cast<int32_t>(choice.row - table);
        EXPECT_GE(row, c.firstRow);
        EXPECT_LE(row, c.lastRow);
        EXPECT_EQ(plan.catchHeightClass, c.caughtAt);
        if (c.passerKind == ACTOR_KIND_PLAYER) {
            EXPECT_EQ(plan.receiverHeading, 0) << "no inbound facing for a live pass";
        }
    }
}

}  // namespace
