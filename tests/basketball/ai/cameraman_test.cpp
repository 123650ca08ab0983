/*
 * Tests how cameramen stand up, sit down, react and are placed at the start. Each slot of every
 * clip list gets a clip of its own, so the pointer being played tells which list and entry was
 * picked. The owner field carries the variant, 0 or 1, which together with the idle phase decides
 * on timed clips, lists and motion tables. Random picks are checked over many seeds or by
 * membership of a list.
 */
#include "basketball/code/ai/cameraman.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "core/random.h"
#include "tests/basketball/ai/court_cast_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

class Cameraman : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
        Rand_GlobalSeed(3);
        Cameraman_ClearClips();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Game_GetState()->phase = PHASE_LIVE;
        for (int32_t l = 0; l < CAMERAMAN_LISTS; ++l)
            for (int32_t i = 0; i < Cameraman_ListLength(l); ++i) Cameraman_SetClip(l, i, NewClip(2));
        for (COURT_ACTOR* a : cast.actors) a->moveState->current = &MoveDesc_Stand;
        cast.Place(0, 0.0f, 1600.0f);
        cast.Place(1, 900.0f, 1600.0f);
    }
    void TearDown() override
    {
        // The lists point into clips owned by this fixture, so they are emptied before that memory
        // is freed.
        Cameraman_ClearClips();
        Game_GetState()->phase = 0;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // A 12-second clip with a reaction token for idle phase `phase` at 0.5 s.
    const ANM_CLIP* NewClip(int32_t phase)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
        // Long enough for the latest timed row, which ends at 11.5 s; the one-second source clip
        // would be too short.
        c.duration = 12.0f;
        c.tokens.push_back(CLIP_WRITER_TOKEN{CAMERAMAN_REACTION_TOKEN, 0.5f, {static_cast<uint32_t>(phase)}});
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    COURT_ACTOR* A(int32_t i) { return cast.actors[static_cast<size_t>(i)]; }

    COURT_CAST cast{ACTOR_KIND_CAMERAMAN, 3};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(Cameraman, AVariantZeroAskedToStandSwitchesAtOnceWithoutAClip)
{
    COURT_ACTOR* a = A(0);
    a->owner = 0;
    a->moveState->idlePhase = IDLE_PHASE_CROUCH_HOLD;
    // Variant 0 has no timed clip for standing up, so the whole change happens inside this call:
    // phase, table and free lock are right without any update.
    Mvs_StartMove(a, &MoveDesc_CameramanStandUp);
    EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_UP);
    EXPECT_EQ(a->moveState->locomotion.table, Cameraman_GetMotionTable(CAM_TABLE_STANDING_V0));
    EXPECT_EQ(a->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_NE(a->moveState->current, &MoveDesc_CameramanStandUp);
    EXPECT_NE(cast.Playing(0), Cameraman_GetClip(CAM_LIST_STAND_UP_V1, 0));
    EXPECT_NE(cast.Playing(0), Cameraman_GetClip(CAM_LIST_STAND_UP_V1, 1));
    // Sitting down without a clip: phase 1 and the seated table.
    a->moveState->current = &MoveDesc_Stand;
    Mvs_StartMove(a, &MoveDesc_CameramanSitDown);
    EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_SEATED);
    EXPECT_EQ(a->moveState->locomotion.table, Cameraman_GetMotionTable(CAM_TABLE_SEATED));
}

TEST_F(Cameraman, VariantOneStandsUpThroughItsTimedRowAndStrayPhasesReadNoClip)
{
    COURT_ACTOR* a = A(0);
    a->owner = 1;
    a->moveState->idlePhase = 3;
    Mvs_StartMove(a, &MoveDesc_CameramanStandUp);
    EXPECT_EQ(cast.Playing(0), Cameraman_GetClip(CAM_LIST_STAND_UP_V1, 0));
    EXPECT_FLOAT_EQ(a->instance->slotA->time, 2.0f);
    EXPECT_NE(a->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    // The row for variant 1 in phase 3 runs from 2 s to 4 s and its end test is strict: at exactly
    // 4.0 the move goes on, at 4.01 it is over.
    a->instance->slotA->time = 4.0f;
    Mvs_CameramanTimedUpdate(a);
    EXPECT_EQ(a->moveState->current, &MoveDesc_CameramanStandUp) << "holds until the clip passes 4 s";
    a->instance->slotA->time = 4.01f;
    Mvs_CameramanTimedUpdate(a);
    EXPECT_NE(a->moveState->current, &MoveDesc_CameramanStandUp);
    EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_UP);

    struct ROW {
        int32_t sitDown, variant, phase;
        bool clip;
        float start, end;
    };
    // Only standing up as variant 1 in phase 3 or 4 has a clip. The phases -1, 9 and 1 << 30 check
    // that an index outside the table yields an empty row instead of a read out of bounds.
    const ROW rows[] = {{0, 1, 3, true, 2.0f, 4.0f}, {0, 1, 4, true, 9.5f, 11.5f}, {0, 1, 2, false, 0, 0},
                        {0, 0, 3, false, 0, 0},      {1, 1, 3, false, 0, 0},       {0, 1, -1, false, 0, 0},
                        {0, 1, 9, false, 0, 0},      {0, 1, 1 << 30, false, 0, 0}};
    for (const ROW& r : rows) {
        const CAMERAMAN_TIMED_ROW t = Cameraman_GetTimedRow(r.sitDown, r.variant, r.phase);
        EXPECT_EQ(t.clip != nullptr, r.clip) << r.phase;
        EXPECT_EQ(t.start, r.start);
        EXPECT_EQ(t.end, r.end);
    }
}

TEST_F(Cameraman, NearbyCameramenNeverStartTheSameReactionClip)
{
    // Both variant 0, general list (not the first two in the pool: number 2 and its neighbour).
    COURT_ACTOR* a = A(2);
    COURT_ACTOR* b = A(1);
    a->owner = b->owner = 0;
    cast.Place(2, 0.0f, 1600.0f);
    const ANM_CLIP* held = Cameraman_GetClip(CAM_LIST_V0_GENERAL, 3);
    struct ROW {
        float apart;
        bool mayShare;
    };
    // The limit is 30 ft, or 914.4 cm. At 914.3 none of the 119 seeds may pick the neighbour's
    // clip; at 914.5 at least one has to, which proves that the clip can be drawn at all.
    for (const ROW& r : {ROW{914.3f, false}, ROW{914.5f, true}}) {
        cast.Place(1, r.apart, 1600.0f);
        bool shared = false;
        for (uint32_t seed = 1; seed < 120; ++seed) {
            Rand_GlobalSeed(seed);
            cast.Show(1, held);
            cast.Show(2, nullptr);
            // The lock and move left by the previous seed are cleared, so that each seed starts a
            // fresh reaction.
            a->moveState->lock = 0;
            a->moveState->current = &MoveDesc_Stand;
            Mvs_StartMove(a, &MoveDesc_CameramanReact);
            ASSERT_NE(cast.Playing(2), nullptr);
            shared = shared || cast.Playing(2) == held;
            // A taken clip starts at its token's time.
            EXPECT_FLOAT_EQ(a->instance->slotA->time, 0.5f);
        }
        EXPECT_EQ(shared, r.mayShare) << r.apart;
    }
    EXPECT_TRUE(Mvs_IsInCameramanReact(a));
}

TEST_F(Cameraman, TheWalkSkipsOneEntryAndTheFallbackCanStillPickIt)
{
    // Only clip 0 of the general list answers idle phase 2: the walks that skip it fall back.
    COURT_ACTOR* a = A(2);
    a->owner = 0;
    for (int32_t i = 1; i < 7; ++i) Cameraman_SetClip(CAM_LIST_V0_GENERAL, i, NewClip(5));
    const ANM_CLIP* answer = Cameraman_GetClip(CAM_LIST_V0_GENERAL, 0);
    std::set<const ANM_CLIP*> fallbacks;
    int32_t taken = 0;
    // A walk visits six of the seven entries from a random start. From 1 it covers 1 to 6 and
    // misses entry 0, the one that answers; any other start reaches it. Over 199 seeds that makes
    // about 171 hits, so the bounds below leave wide room for chance.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        Rand_GlobalSeed(seed);
        cast.Show(2, nullptr);
        a->moveState->lock = 0;
        a->moveState->current = &MoveDesc_Stand;
        Mvs_StartMove(a, &MoveDesc_CameramanReact);
        // The start time is part of the test because the fallback may pick the same clip; a clip
        // taken by the walk starts at its token, 0.5 s.
        if (cast.Playing(2) == answer && a->instance->slotA->time == 0.5f)
            ++taken;
        else
            fallbacks.insert(cast.Playing(2));
    }
    // Taken whenever the walk does not start just after it (6 of 7 starts).
    EXPECT_GT(taken, 120);
    EXPECT_LT(taken, 199);
    EXPECT_GT(fallbacks.size(), 1u);
}

TEST_F(Cameraman, TheFirstCameramanGetsTheFirstCameramanClip)
{
    struct ROW {
        int32_t variant, phase, mode, list;
    };
    // A timeout selects its own list for both variants, while mode 127 matters only to variant 0:
    // variant 1 stays with its first-cameraman list.
    const ROW rows[] = {{1, PHASE_LIVE, 0, CAM_LIST_V1_FIRST},      {1, PHASE_TIMEOUT, 0, CAM_LIST_V1_TIMEOUT},
                        {0, PHASE_LIVE, 0, CAM_LIST_V0_FIRST},      {0, PHASE_LIVE, 127, CAM_LIST_V0_MODE127},
                        {0, PHASE_TIMEOUT, 0, CAM_LIST_V0_TIMEOUT}, {1, PHASE_LIVE, 127, CAM_LIST_V1_FIRST}};
    COURT_ACTOR* a = A(0);
    for (const ROW& r : rows) {
        a->owner = r.variant;
        Game_GetState()->phase = r.phase;
        a->control->requestedMove = r.mode;
        a->moveState->lock = 0;
        a->moveState->current = &MoveDesc_Stand;
        a->moveState->actionCode = r.mode;
        Mvs_StartMoveWithParams(a, &MoveDesc_CameramanReact, nullptr);
        bool inList = false;
        // The entry within the list is left open, so any member counts. Since no two slots share a
        // clip, a match still proves the right list.
        for (int32_t i = 0; i < Cameraman_ListLength(r.list); ++i) inList |= cast.Playing(0) == Cameraman_GetClip(r.list, i);
        EXPECT_TRUE(inList) << r.variant << " " << r.phase << " " << r.mode;
    }
}

TEST_F(Cameraman, TablesFollowTheIdlePhaseAndPlacementStartsInsideTheSeatedClip)
{
    COURT_ACTOR* a = A(0);
    for (int32_t v = 0; v < 2; ++v) {
        a->owner = v;
        for (int32_t phase = 0; phase < 9; ++phase) {
            a->moveState->idlePhase = phase;
            Mvs_SelectCameramanMotionTable(a);
            // Phases 0 and 6 stand and the other seven sit. Adding v needs the standing table of
            // variant 1 to come directly after that of variant 0; the seated table serves both.
            const int32_t want = phase == 0 || phase == 6 ? CAM_TABLE_STANDING_V0 + v : CAM_TABLE_SEATED;
            EXPECT_EQ(a->moveState->locomotion.table, Cameraman_GetMotionTable(want)) << phase;
        }
    }
    A(0)->owner = 1;
    A(1)->owner = 0;
    Mvs_PlaceCameramenAtStart();
    EXPECT_EQ(cast.Playing(0), Cameraman_GetClip(CAM_LIST_SEATED_V1, 0));
    EXPECT_TRUE(cast.Playing(1) == Cameraman_GetClip(CAM_LIST_SEATED_V0, 0) ||
                cast.Playing(1) == Cameraman_GetClip(CAM_LIST_SEATED_V0, 1));
    // The start time may fall anywhere in the 12-second clip but has to stay short of its end, for
    // the third cameraman as well.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_GE(cast.actors[static_cast<size_t>(i)]->instance->slotA->time, 0.0f);
        EXPECT_LT(cast.actors[static_cast<size_t>(i)]->instance->slotA->time, 11.99f);
    }
}

}  // namespace
