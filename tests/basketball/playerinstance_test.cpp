// The player clone helpers: which shared block the clone callback answers, the visibility test
// without a view test, and the set's size walk.
#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/playerinstance.h"
#include "basketball/code/playermodel.h"
#include "gfx/material.h"
#include "gfx/prim.h"

namespace {

// The one parameter kind for which the callback answers with a shared block; with another kind the
// result is null and the clone keeps its own copy.
constexpr uint32_t kReplace = 0x8D685712u;

class PlayerInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blocks are registered by address and belong to the fixture, which is destroyed after
        // each test. TearDown has to set them back to null, or the table would point into a dead
        // object.
        for (int32_t f = 0; f < PLAYER_SHARE_FAMILIES; ++f) PlayerInstance_SetSharedBlocks(f, &a[f], &b[f]);
    }
    void TearDown() override
    {
        for (int32_t f = 0; f < PLAYER_SHARE_FAMILIES; ++f) PlayerInstance_SetSharedBlocks(f, nullptr, nullptr);
    }
    MATERIAL a[PLAYER_SHARE_FAMILIES] = {};
    MATERIAL b[PLAYER_SHARE_FAMILIES] = {};
};

TEST_F(PlayerInstance, TheCallbackSharesOnlyTheReplacementByShareWordModeAndVariant)
{
    struct CASE {
        const char* what;
        int32_t mode, share, variant;
        uint32_t kind;
        NAME_HASH value;
        MATERIAL* expected;
    };
    // The name is tried first and the variant serves names found in no row, so 0x12345678 gives a
    // block for variants 0, 1 and 4 but null for 2. Column B is taken for mode 1 or share word 2.
    // The rows differ there: the shorts and jersey variant rows have no B, hair gives A even in
    // mode 1, and jersey parts borrow the jersey's B.
    const CASE cases[] = {
        {"another parameter keeps its copy", 0, 1, 2, 0x601CC54Au, 0x793A1C89u, nullptr},
        {"share word 0 owns every block", 0, 0, 2, kReplace, 0x793A1C89u, nullptr},
        {"a face material by its name, column A", 0, 1, 2, kReplace, 0x793A1C89u, &a[PLAYER_SHARE_SKIN]},
        {"mode 1 takes column B", 1, 1, 2, kReplace, 0x793A1C89u, &b[PLAYER_SHARE_SKIN]},
        {"share word 2 takes column B", 0, 2, 3, kReplace, 0xC1F2B04Cu, &b[PLAYER_SHARE_EYES]},
        {"variant 0: the shorts variant row", 0, 1, 0, kReplace, 0x12345678u, &a[PLAYER_SHARE_SHORTS]},
        {"variant 1: the jersey variant row", 0, 1, 1, kReplace, 0x12345678u, &a[PLAYER_SHARE_JERSEY]},
        {"the variant rows have no block B", 1, 1, 1, kReplace, 0x12345678u, nullptr},
        {"variant 4: the hair family's block A", 1, 1, 4, kReplace, 0x12345678u, &a[PLAYER_SHARE_HAIR]},
        {"a jersey part's own block A", 0, 1, 2, kReplace, 0xEAA13F1Au, &a[PLAYER_SHARE_JERSEY_PARTS]},
        {"a jersey part's block B is the jersey's", 1, 1, 2, kReplace, 0xEAA13F1Au, &b[PLAYER_SHARE_JERSEY]},
        {"a name in no row", 0, 1, 2, kReplace, 0x12345678u, nullptr},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(PlayerInstance_SharedBlock(c.mode, c.share, c.variant, c.kind, c.value), c.expected) << c.what;
    // The lookup changes the block it returns. The fixture's materials start zeroed, so this name
    // was put there by the calls above.
    EXPECT_EQ(a[PLAYER_SHARE_SKIN].nameHash, 0x793A1C89u) << "a block found by name answers for that name";
}

TEST_F(PlayerInstance, AHolderWithoutAModelIsCulledAndTheSizeWalkAlignsEachObject)
{
    PLAYERMODEL_BENCH bench;
    EXPECT_EQ(PlayerInstance_IsCulled(&bench, nullptr), 1) << "no body model";
    // The visibility mode is global, so it is saved and put back; a changed mode would carry over
    // into other tests.
    const int32_t kept = PlayerModels_GetVisibilityMode();
    PlayerModels_SetVisibilityMode(0);
    EXPECT_EQ(PlayerInstance_IsCulled(&bench, nullptr), 1) << "no model is culled whatever the mode";
    PlayerModels_SetVisibilityMode(kept);
    PlayerInstance_SetKinds(&bench, PLAYER_KIND_BENCH, 1);
    EXPECT_EQ(bench.kind, PLAYER_KIND_BENCH);
    EXPECT_EQ(bench.main, 1);
    // An odd cursor shows any rounding: alignment 1 leaves 5 as it is, whereas 4 would move it to
    // 8. largest starts above 1 and must keep its 4, as it is a running maximum.
    uint32_t cursor = 5, largest = 4;
    PlayerInstance_AddSize(&bench, &cursor, &largest);
    EXPECT_EQ(cursor, 5u) << "an empty model adds nothing past alignment 1";
    EXPECT_EQ(largest, 4u);
}

// A holder record takes its second word; a vertex of the open batch takes (x, y, 0, 1) in the
// named element, and a closed batch takes nothing.
TEST_F(PlayerInstance, AHolderTakesItsSecondWordAndAVertexItsPlaceInTheOpenBatch)
{
    // Three different words, so that a write to either neighbour of the middle one would show.
    uint32_t holder[3] = {7, 8, 9};
    Record_SetSecond(holder, 42);
    EXPECT_EQ(holder[0], 7u);
    EXPECT_EQ(holder[1], 42u);
    EXPECT_EQ(holder[2], 9u);
    Record_SetSecond(nullptr, 42);

    const uint32_t kTexcoord0 = Hash_NarrowAppend(Hash_Narrow("TEXCOORD"), "0");
    Prim_Init();
    PRIM_DESC d = Prim_OverlayDesc(nullptr);
    PRIM_BATCH batch{};
    batch.material = Prim_GetMaterial(&d, 0);
    // A batch is begun only if there is a material. Both failures end in a null v and are handled
    // together below.
    PRIM_VERTEX* v = batch.material != nullptr ? static_cast<PRIM_VERTEX*>(PrimBatch_Begin(&batch, PRIM_TRIANGLE_LIST, 3)) : nullptr;
    // ASSERT_NE returns from the test at once and would skip the shutdown at the end, so on
    // failure it is done here first.
    if (v == nullptr) Prim_Shutdown();
    ASSERT_NE(v, nullptr);
    // The batch's memory may hold anything, so it is cleared; otherwise the check that vertex 0
    // stays at 0 would prove nothing.
    std::memset(v, 0, 3 * sizeof(PRIM_VERTEX));
    EXPECT_EQ(Prim_SetVertexXY(&batch, 1, kTexcoord0, 0.25f, 0.75f), 1);
    EXPECT_EQ(v[1].u, 0.25f);
    EXPECT_EQ(v[1].v, 0.75f);
    EXPECT_EQ(v[0].u, 0.0f);
    PrimBatch_End(&batch);
    // v is not read after the batch has ended; the return value alone shows that the write was
    // refused.
    EXPECT_EQ(Prim_SetVertexXY(&batch, 1, kTexcoord0, 1.0f, 1.0f), 0) << "the batch is closed";
    Prim_Shutdown();
}

}  // namespace
