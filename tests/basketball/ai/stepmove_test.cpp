/*
 * Checks the step moves that bring an actor onto a nearby point with a wanted final turn. Clips
 * made in memory are put in the global step tables; starting a step picks a table by distance,
 * ball and stance, then a row by turn angle, and stores the stretch and turn rate in the move
 * state. The update function applies them as the clip plays, and the end function undoes them. The
 * tests follow that order and call update and end directly.
 */
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/standmove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/movestate.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

// A step clip of one second at 30 fps whose root travels `forward` cm along +z and turns by
// `turn` ANGLE16 units.
CLIP_WRITER_CLIP StepClip(float forward, int32_t turn)
{
    return ClipFixture_OneSecond(0.0f, 0.0f, forward, turn);
}

// The step tables are global but point at clips the fixture owns, so no entry may outlive the test
// that set it.
class StepToPoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // A tenth of a second per update, so one update applies a tenth of the turn rate.
        SetFrameTime(0.1f);
        Mvs_ClearStepClips();
        t.moveState.current = &MoveDesc_Stand;
        t.actor.contact = &contact;
        // Rows at equal distance are chosen at random; a fixed seed makes the counts repeatable.
        Rand_GlobalSeed(5);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the tables let go of the clips while
        // these still exist.
        Mvs_ClearStepClips();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // A loaded clip kept for the test's life.
    const ANM_CLIP* Clip(float forward, int32_t turn = 0)
    {
        // Each clip sits behind its own unique_ptr, so the vector can grow without moving it and
        // pointers already in a table stay valid.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(StepClip(forward, turn))));
        return clips.back()->Loaded();
    }
    // Every row of a table its own clip; returns them by row and side.
    std::vector<const ANM_CLIP*> FillTable(int32_t table, float forward)
    {
        // Clips are returned in the order row x 2 + side, with 0 for left and 1 for right; the
        // tests index by that.
        std::vector<const ANM_CLIP*> out;
        for (int32_t r = 0; r < Mvs_GetStepRowCount(table); ++r) {
            for (int32_t s = 0; s < 2; ++s) {
                const ANM_CLIP* c = Clip(forward);
                Mvs_SetStepClip(table, r, s, c);
                out.push_back(c);
            }
        }
        return out;
    }
    // The move state's parameter block is read as step parameters, which is meaningful only after
    // a step has started.
    const STEP_PARAMS* Params() const { return reinterpret_cast<const STEP_PARAMS*>(t.moveState.params); }
    TEST_ACTOR t;
    CONTACT_RECORD contact{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(StepToPoint, TheNearestRowPicksTheClipAndItsSide)
{
    const std::vector<const ANM_CLIP*> c = FillTable(STEP_TABLE_UPRIGHT_NEAR, 100.0f);
    // Rows: 0, 16384, 32768, 0, 8192 (each a left and a right clip).
    EXPECT_EQ(Mvs_ChooseStepClip(STEP_TABLE_UPRIGHT_NEAR, 16000), c[1 * 2 + 1]) << "a turn to the right";
    // The size of the turn picks the row and its sign the side: 16000 is 384 from the 16384 row,
    // and being negative it takes the left clip.
    EXPECT_EQ(Mvs_ChooseStepClip(STEP_TABLE_UPRIGHT_NEAR, -16000), c[1 * 2 + 0]) << "to the left";
    // 9000 is 808 from the 8192 row but 7384 from the 16384 row.
    EXPECT_EQ(Mvs_ChooseStepClip(STEP_TABLE_UPRIGHT_NEAR, 9000), c[4 * 2 + 1]);
    EXPECT_EQ(Mvs_ChooseStepClip(STEP_TABLE_UPRIGHT_NEAR, 32767 + 1), c[2 * 2 + 0]) << "a half turn reads as -32768";
    EXPECT_EQ(Mvs_ChooseStepClip(-1, 0), nullptr);
    EXPECT_EQ(Mvs_ChooseStepClip(STEP_TABLES, 0), nullptr);
    // Two 0 rows at equal distance: either, about equally often.
    int32_t first = 0, second = 0;
    // The standard deviation of 2000 even draws is about 22, so the margin of 120 is over five of
    // them. A turn of 0 counts as right, hence the + 1 in both indices.
    for (int32_t i = 0; i < 2000; ++i) {
        const ANM_CLIP* k = Mvs_ChooseStepClip(STEP_TABLE_UPRIGHT_NEAR, 0);
        first += k == c[0 * 2 + 1];
        second += k == c[3 * 2 + 1];
    }
    EXPECT_EQ(first + second, 2000);
    EXPECT_NEAR(first, 1000, 120);
}

TEST_F(StepToPoint, DistanceAndStanceChooseTheTable)
{
    // Targets straight ahead (travel angle 0) with a final turn only one row of the table fits.
    struct CASE {
        float z;
        bool ball;
        uint32_t stance;
        int32_t table;
        int32_t turn;
        int32_t row;
    };
    // The upright pairs sit on either side of a limit, and the limit itself belongs to the farther
    // table: 60 turns in place while 60.96 steps. The stance flags bring the far table in at
    // 128.016 rather than 231.648. In the last row the ball outranks the stance flag.
    const CASE cases[] = {
        {60.0f, false, 0, STEP_TABLE_TURN_IN_PLACE, 16384, 2},
        {60.96f, false, 0, STEP_TABLE_UPRIGHT_NEAR, 16384, 1},
        {231.0f, false, 0, STEP_TABLE_UPRIGHT_NEAR, 16384, 1},
        {231.648f, false, 0, STEP_TABLE_UPRIGHT_FAR, 12743, 1},
        {100.0f, false, 0x10, STEP_TABLE_STANCE_NEAR, 8192, 3},
        {128.016f, false, 0x40, STEP_TABLE_STANCE_FAR, 12743, 1},
        {100.0f, true, 0x10, STEP_TABLE_WITH_BALL, 16384, 1},
    };
    BALL_RECORD ball{};
    // With a clip in each entry, a wrong choice shows up as the wrong clip instead of a refused
    // start.
    for (int32_t table = 0; table < STEP_TABLES; ++table) FillTable(table, 100.0f);
    for (const CASE& k : cases) {
        // A new clip for each case, so marks left in the tables by earlier cases can't satisfy a
        // later one.
        const ANM_CLIP* mark = Clip(100.0f);
        Mvs_SetStepClip(k.table, k.row, STEP_SIDE_RIGHT, mark);
        // The step started by the case before has locked the move state, and a locked state
        // refuses the next start.
        t.moveState = MOVE_STATE{};
        t.moveState.current = &MoveDesc_Stand;
        t.instance.flags = k.stance;
        t.actor.heldProps = k.ball ? &ball : nullptr;
        const VECTOR4 target = {0.0f, 0.0f, k.z, 1.0f};
        ASSERT_EQ(Mvs_StartStepToPoint(&t.actor, &target, k.turn), 1) << k.z;
        EXPECT_EQ(t.instance.slotA->clip, mark) << "z " << k.z << " stance " << k.stance;
        EXPECT_EQ(t.moveState.current, &MoveDesc_Step);
        EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u) << "the step locks the move state";
        // The wanted turn is measured from the facing, so each case has to begin facing 0.
        Anm_SetActorFacing(&t.actor, 0);
        t.actor.heldProps = nullptr;
    }
    t.instance.flags = 0;
}

TEST_F(StepToPoint, RefusedWhenLockedOrWhenNoClipIsNeeded)
{
    FillTable(STEP_TABLE_TURN_IN_PLACE, 0.0f);
    const VECTOR4 near = {0.0f, 0.0f, 30.0f, 1.0f};
    EXPECT_EQ(Mvs_StartStepToPoint(&t.actor, &near, 0), 0) << "no turn left in place: the 0 row has no clip";
    EXPECT_EQ(t.moveState.current, &MoveDesc_Stand);
    // The same turn is tried locked and then unlocked, which shows that the lock alone causes the
    // refusal.
    t.moveState.lock = MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_StartStepToPoint(&t.actor, &near, 16384), 0);
    t.moveState.lock = 0;
    EXPECT_EQ(Mvs_StartStepToPoint(&t.actor, &near, 16384), 1);
    // No clip time reaches an infinite start, so the factor of 0 is never applied and the scale
    // stays 1.
    EXPECT_EQ(Params()->stretchStart, std::numeric_limits<float>::infinity()) << "turning in place stretches nothing";
    EXPECT_EQ(Params()->stretchFactor, 0.0f);
    EXPECT_EQ(t.motion.stretchScale, 1.0f);
    EXPECT_EQ(contact.flags & CONTACT_FLAG_ANCHORED, CONTACT_FLAG_ANCHORED) << "a player arms his contact record";
}

TEST_F(StepToPoint, TheStretchCoversTheDistanceAndFallsToZero)
{
    // The clip's own travel grows with the actor: 1.25 x 80 = 100 cm. Covering 150 cm therefore
    // needs a factor of 1.5.
    t.actor.scale = 1.25f;
    const ANM_CLIP* c = Clip(80.0f, 4000);
    Mvs_SetStepClip(STEP_TABLE_UPRIGHT_NEAR, 1, STEP_SIDE_RIGHT, c);
    const VECTOR4 target = {0.0f, 0.0f, 150.0f, 1.0f};
    ASSERT_EQ(Mvs_StartStepToPoint(&t.actor, &target, 16384), 1);
    const STEP_PARAMS* p = Params();
    EXPECT_NEAR(p->stretchFactor, 150.0f / (1.25f * 80.0f), 1e-4f);
    EXPECT_FLOAT_EQ(p->stretchStart, 0.6f);
    EXPECT_FLOAT_EQ(p->stretchEnd, 0.9f);
    // The clip turns 4000 units by itself, so only the remaining 12384 are added by the update.
    EXPECT_EQ(p->turnRate, 16384 - 4000) << "the turn still needed spread over one second";
    EXPECT_NEAR(t.motion.stretchScale, p->stretchFactor, 1e-6f) << "applied at once";

    const float factor = p->stretchFactor;
    struct CASE {
        float time;
        float scale;
    };
    // The scale holds its full factor up to 0.6 and then falls in a straight line to 0 at 0.9; at
    // 0.75, halfway, 1.5 has become 0.75.
    const CASE cases[] = {{0.5f, factor}, {0.6f, factor}, {0.75f, factor * 0.5f}, {0.9f, 0.0f}, {0.95f, 0.0f}};
    for (const CASE& k : cases) {
        // Preset before each case, so that no result depends on the scale the previous case left
        // behind.
        t.motion.stretchScale = factor;
        t.instance.slotA->time = k.time;
        Mvs_StepUpdateFunction(&t.actor);
        EXPECT_NEAR(t.motion.stretchScale, k.scale, 1e-4f) << k.time;
    }
    // The clip time is still 0.95, past the stretch, so the turn is seen to go on after the
    // stretch has ended. One update adds 1238 units.
    const ANGLE16 before = Anm_GetActorFacing(&t.actor);
    Mvs_StepUpdateFunction(&t.actor);
    EXPECT_EQ((Anm_GetActorFacing(&t.actor) - before) & 0xFFFF, static_cast<int32_t>(std::lround(12384 * 0.1f)))
        << "the facing turns by round(rate x frame time)";

    // The last update left the scale at 0; the end has to bring it back to 1, or later moves would
    // inherit a root scaled to nothing.
    Mvs_StepEndFunction(&t.actor, 0);
    EXPECT_EQ(t.motion.stretchScale, 1.0f);
    EXPECT_EQ(contact.flags & CONTACT_FLAG_ANCHORED, 0u);
}

TEST_F(StepToPoint, AClipWithoutTravelOrLengthDividesByNothing)
{
    // Zero travel would make the factor 100 / 0. The step still starts, but with the stretch
    // switched off just as for turning in place.
    const ANM_CLIP* still = Clip(0.0f);
    Mvs_SetStepClip(STEP_TABLE_UPRIGHT_NEAR, 1, STEP_SIDE_RIGHT, still);
    const VECTOR4 target = {0.0f, 0.0f, 100.0f, 1.0f};
    ASSERT_EQ(Mvs_StartStepToPoint(&t.actor, &target, 16384), 1);
    EXPECT_EQ(Params()->stretchStart, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isfinite(t.motion.stretchScale));
    Mvs_StepUpdateFunction(&t.actor);
    EXPECT_TRUE(std::isfinite(t.motion.stretchScale));
    const VECTOR4 bad = {std::nanf(""), 0.0f, 0.0f, 1.0f};
    // Unlocked first, so that the refusal can only come from the NaN target.
    t.moveState.lock = 0;
    EXPECT_EQ(Mvs_StartStepToPoint(&t.actor, &bad, 0), 0) << "an undefined target starts nothing";
}

TEST(StepTables, RowsKeepTheirTurnAngles)
{
    // In ANGLE16 units, where 65536 is a full turn, the middle rows are 70 and 110 degrees and the
    // last a half turn.
    const uint32_t far[] = {0, 12743, 20025, 32768};
    // An assertion rather than an expectation, because the loop dereferences each row.
    ASSERT_EQ(Mvs_GetStepRowCount(STEP_TABLE_UPRIGHT_FAR), 4);
    for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(Mvs_GetStepRow(STEP_TABLE_UPRIGHT_FAR, r)->angle, far[r]);
    EXPECT_EQ(Mvs_GetStepRow(STEP_TABLE_TURN_IN_PLACE, 0)->clip[0], 0u) << "the in-place 0 row has no clip";
    EXPECT_NE(Mvs_GetStepRow(STEP_TABLE_UPRIGHT_FAR, 0)->clip[0], 0u) << "the upright far 0 row has one";
    EXPECT_EQ(Mvs_GetStepRow(STEP_TABLE_STANCE_FAR, 1)->clip[1], Mvs_GetStepRow(STEP_TABLE_STANCE_FAR, 2)->clip[1])
        << "12743 and 20025 share clips";
    // Past the last row the lookup gives null, and past the last table the row count is 0, so a
    // loop over such a table does nothing.
    EXPECT_EQ(Mvs_GetStepRow(STEP_TABLE_WITH_BALL, 4), nullptr);
    EXPECT_EQ(Mvs_GetStepRowCount(STEP_TABLES), 0);
}

}  // namespace
