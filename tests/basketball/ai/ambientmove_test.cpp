#include "basketball/code/ai/ambientmove.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

class Ambient : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
        Rand_GlobalSeed(4);
        Ambient_ClearClips();
        // Installed for the whole fixture, so that a move started or ended here can look up its
        // successor.
        Mvs_SetMoveTable(Mvs_GetModeTable());
        // A mascot has no player record, so choices that depend on one take their fallback path.
        t.actor.kind = ACTOR_KIND_MASCOT;
        t.moveState.current = &MoveDesc_Stand;
    }
    void TearDown() override
    {
        // The table holds pointers into the fixture's clips, so it is emptied before those are
        // freed.
        Ambient_ClearClips();
        Game_GetState()->phase = 0;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Successive calls give clips with equal content and different addresses, which is how the
    // tests tell which one was picked.
    const ANM_CLIP* NewClip(float forward = 0.0f)
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, forward))));
        return clips.back()->Loaded();
    }
    TEST_ACTOR t;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(Ambient, TheMode132ListFollowsWhereThePlayerStands)
{
    struct ROW {
        float x, z;
        int32_t list;
    };
    // The end-line strip begins just past 1432.56 - 152.4 = 1280.16: exactly there is still on
    // court, and 0.4 cm further is not. Signs do not matter, and beyond the sideline the sideline
    // list wins even behind the end line, as at (-800, 1500).
    const ROW rows[] = {
        {0.0f, 0.0f, AMBIENT_LIST_ON_COURT},
        {0.0f, 1432.56f - 152.4f, AMBIENT_LIST_ON_COURT},
        {0.0f, 1432.56f - 152.0f, AMBIENT_LIST_END_LINE},  // just inside, within 152.4 cm of the end line
        {0.0f, 1500.0f, AMBIENT_LIST_END_LINE},
        {-700.0f, -1400.0f, AMBIENT_LIST_END_LINE},
        {776.0f, 0.0f, AMBIENT_LIST_SIDELINE},
        {-800.0f, 1500.0f, AMBIENT_LIST_SIDELINE},
    };
    for (const ROW& r : rows) EXPECT_EQ(Mvs_Mode132List(r.x, r.z), r.list) << r.x << " " << r.z;
}

TEST_F(Ambient, OtherModesSnapTheFacingWithTheMirrorRule)
{
    struct ROW {
        int32_t facing;
        uint16_t snapped;
    };
    // A full turn is 65536 units. Up to 5460 (about 30 degrees) snaps to 0, from 5461 to 23665
    // (about 130 degrees) to a quarter turn, and beyond that to a half turn. Negative facings
    // mirror this, with 0xC000 as the quarter turn the other way, and 65636 wraps to 100 first.
    const ROW rows[] = {{0, 0},         {5460, 0},          {-5460, 0},         {5461, 0x4000},   {23665, 0x4000},
                        {23666, 0x8000}, {32767, 0x8000},   {-5461, 0xC000},    {-23665, 0xC000}, {-23666, 0x8000},
                        {-32768, 0x8000}, {65536 + 100, 0}};
    for (const ROW& r : rows) EXPECT_EQ(static_cast<uint16_t>(Mvs_SnapIdleFacing(r.facing)), r.snapped) << r.facing;
}

TEST_F(Ambient, PickingAnIdleClipHonoursThePlayersFlag)
{
    const ANM_CLIP* a = NewClip();
    const ANM_CLIP* b = NewClip();
    const IDLE_CLIP_ENTRY list[2] = {{a, 0}, {b, 1}};
    const IDLE_CLIP_ENTRY none[2] = {{a, 0}, {b, 0}};
    EXPECT_EQ(Mvs_PickIdleClip(&t.actor, list, 0), nullptr);
    EXPECT_EQ(Mvs_PickIdleClip(&t.actor, nullptr, 2), nullptr);
    // A mascot has no player record: both come up.
    bool sawA = false, sawB = false;
    // Forty draws under the fixed seed give both entries ample chance to appear, so the flag on
    // the second one does not shut out either.
    for (int32_t i = 0; i < 40; ++i) {
        const ANM_CLIP* c = Mvs_PickIdleClip(&t.actor, list, 2);
        sawA |= c == a;
        sawB |= c == b;
    }
    EXPECT_TRUE(sawA && sawB);
    EXPECT_NE(Mvs_PickIdleClip(&t.actor, none, 2), nullptr);
}

TEST_F(Ambient, AMascotAlreadyPlayingTheStandingClipKeepsItsPhase)
{
    const ANM_CLIP* stand = NewClip();
    Ambient_SetTableClip(AMBIENT_CLIP_KIND7_STAND, stand);
    // Keeping still selects the idle table, and clearing the flag further down selects the walk
    // table.
    t.control.stateBits = CONTROL_KEEP_STILL;
    Mvs_SelectKind7Motion(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Ambient_GetMotionTable(AMBIENT_TABLE_KIND7_IDLE));
    t.instance.slotA->clip = stand;
    // Odd values on purpose: a restart of the clip would replace the time or the rate, and the
    // mascot would visibly jump.
    t.instance.slotA->time = 0.37f;
    t.instance.slotA->rate = 1.1f;
    Mvs_StartMove(&t.actor, &MoveDesc_Kind7Idle);
    EXPECT_EQ(t.instance.slotA->clip, stand);
    EXPECT_FLOAT_EQ(t.instance.slotA->time, 0.37f);
    EXPECT_FLOAT_EQ(t.instance.slotA->rate, 1.1f);
    t.control.stateBits = 0;
    Mvs_SelectKind7Motion(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Ambient_GetMotionTable(AMBIENT_TABLE_KIND7_WALK));
    Mvs_SelectKind9Motion(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Ambient_GetMotionTable(AMBIENT_TABLE_KIND9));
}

TEST_F(Ambient, TurnStepsNeedTheTurningStateAndPickTheNearestClip)
{
    const ANM_CLIP* left = NewClip();
    const ANM_CLIP* right = NewClip();
    const MOTION_TURN_CLIP turns[2] = {{left, nullptr, -16384}, {right, nullptr, 16384}};
    // The list is ended by a null pointer and carries no count.
    const void* list[3] = {&turns[0], &turns[1], nullptr};
    MOTION_LEVEL2 entry = {};
    entry.kind = 7;
    entry.transitions = list;
    t.moveState.locomotion.level2 = &entry;
    // Heading 14000 is 2384 units from the right clip's 16384 and 30384 from the left clip's
    // -16384, so the right one must be chosen.
    t.moveState.steering.heading = 14000;
    EXPECT_EQ(Mvs_TryTurnStepIdle(&t.actor), 0) << "not while the animation state's bit 0x10 is clear";
    t.instance.flags |= 0x10u;
    // Even with the turning bit set, this flag alone stops the step; it is cleared again before
    // the step that should succeed.
    t.moveState.moveFlags = MOVE_FLAG_SKIP_SHADOW;
    EXPECT_EQ(Mvs_TryTurnStepIdle(&t.actor), 0);
    EXPECT_TRUE(Mvs_IsSkippingShadow(&t.moveState));
    t.moveState.moveFlags = 0;
    ASSERT_EQ(Mvs_TryTurnStepIdle(&t.actor), 1);
    EXPECT_EQ(t.instance.slotA->clip, right);
    EXPECT_TRUE(Mvs_IsInTurnStep(&t.actor));
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // Already playing it: nothing new.
    t.moveState.lock = 0;
    t.moveState.current = &MoveDesc_Stand;
    Anm_SetActorFacing(&t.actor, 0);
    EXPECT_EQ(Mvs_TryTurnStepIdle(&t.actor), 0);

    // The turn-step test: never while turning, else by the entry's kind.
    EXPECT_EQ(Mvs_CanTurnStep(&t.actor), 0);
    t.instance.flags = 0;
    EXPECT_EQ(Mvs_CanTurnStep(&t.actor), 1);
}

}  // namespace
