// Figure sets: the target counts of the three states, the group spread that moves exactly the
// surplus, figures placed at the placement scene's markers in definition order with their sizes,
// exported times in whole sixtieths that a draw poses at, and a set without its scene or models.
#include "basketball/code/figureset.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/sideline.h"
#include "common/code/content/blobshadow.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "gfx/skeleton.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tests/support/engine_resources.h"
#include "tests/support/one_list_frame.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "tools/game/gamefolderwriter.h"
#include "zqresource/context.h"

namespace {

// The counts fit two ramps that are cut to whole figures: state 0 empties between 0.25 and 0.75,
// state 2 fills between 0.5 and 1, and state 1 takes the rest. For 0.75 of 8, state 2 gets (0.75 -
// 0.5) x 2 x 8 = 4 and state 0 gets none, which leaves 4. For 0.9f of 10 the product is a hair
// under 8 and is cut to 7, which leaves 3.
TEST(FigureTargets, TheFractionSpreadsAGroupOverItsThreeStates)
{
    struct CASE {
        float fraction;
        int32_t n, t0, t1, t2;
    };
    const CASE cases[] = {
        {0.6f, 10, 3, 5, 2}, {0.25f, 10, 10, 0, 0}, {0.0f, 7, 7, 0, 0}, {1.2f, 10, 0, 0, 10},
        {0.4f, 10, 7, 3, 0}, {0.9f, 10, 0, 3, 7},   {1.0f, 4, 0, 0, 4},  {0.75f, 8, 0, 4, 4},
    };
    for (const CASE& c : cases) {
        int32_t t[FIGURE_STATES];
        FigureSet_Targets(c.fraction, c.n, t);  // single precision: 0.9f lies just below 0.9
        EXPECT_EQ(t[0], c.t0) << c.fraction;
        EXPECT_EQ(t[1], c.t1) << c.fraction;
        EXPECT_EQ(t[2], c.t2) << c.fraction;
        EXPECT_EQ(t[0] + t[1] + t[2], c.n);
    }
}

// Ten street spectators and two press figures by hand: the spread reaches the targets exactly
// and leaves the other group alone.
TEST(FigureSpread, ExactlyTheSurplusMovesAndEveryFigureCountsOnce)
{
    Rand_GlobalSeed(0x600D);
    FIGURE_DEFINITION defs[3] = {};
    defs[0].name = u"street";
    defs[0].groupType = 2;
    defs[1].name = u"press";
    defs[1].groupType = 0;
    FIGURE_INSTANCE instances[12] = {};
    for (int32_t i = 0; i < 12; ++i) instances[i].definition = &defs[i < 10 ? 0 : 1];
    FIGURE_SET set{};
    set.definitions = defs;
    set.count = 12;
    set.instances = instances;
    // The slot is not the group type: slot 0 serves type 2, slot 1 type 3 and slot 2 type 1. The
    // press has type 0, which no slot serves, so a spread cannot reach it. The three counts are
    // the figures in each state and must add up to the group's count.
    set.groups[0] = FIGURE_GROUP{2, 10, {10, 0, 0}};
    set.groups[1] = FIGURE_GROUP{3, 0, {0, 0, 0}};
    set.groups[2] = FIGURE_GROUP{1, 0, {0, 0, 0}};
    auto Count = [&](int32_t state) {
        int32_t n = 0;
        for (int32_t i = 0; i < 10; ++i) n += instances[i].player.state == state;
        return n;
    };
    struct STEP {
        float fraction;
        int32_t t0, t1, t2;
    };
    // Each step starts from the states the last one left, so the order tests moves both up and
    // down: from 1.5 to 0.45 the ten figures all leave state 2, seven for state 0 and three for
    // state 1. A fraction above 1 behaves as 1.
    const STEP steps[] = {{0.6f, 3, 5, 2}, {0.9f, 0, 3, 7}, {1.5f, 0, 0, 10}, {0.45f, 7, 3, 0}, {0.1f, 10, 0, 0}};
    for (const STEP& s : steps) {
        FigureSet_Update(&set, 1.0f / 60.0f, s.fraction, 0.0f, 0.0f);
        EXPECT_EQ(Count(0), s.t0) << s.fraction;
        EXPECT_EQ(Count(1), s.t1) << s.fraction;
        EXPECT_EQ(Count(2), s.t2) << s.fraction;
        EXPECT_EQ(set.groups[0].inState[0], s.t0);
        EXPECT_EQ(set.groups[0].inState[1], s.t1);
        EXPECT_EQ(set.groups[0].inState[2], s.t2);
        EXPECT_EQ(instances[10].player.state + instances[11].player.state, 0) << "the press keeps its state";
    }
    // A group whose counts disagree with its figures moves nobody it cannot count.
    set.groups[0] = FIGURE_GROUP{2, 10, {0, 0, 0}};
    // After the 0.1 step all ten figures stand in state 0, yet inState now claims none there. With
    // no recorded surplus to draw on, the 0.9 targets of 0, 3 and 7 move no figure.
    FigureSet_Distribute(&set, 0, 0.9f);
    EXPECT_EQ(Count(0), 10);
}

constexpr NAME_HASH kPackage = 0x5A5A0106u;

// Holds the one set under test together with the archive and context its models come from.
// TearDown releases the set as well, so a test that releases it itself must put null in its place
// to avoid a second release.
class FigureSetTest : public ::testing::Test {
protected:
    // The handlers are registered before any Load, because the archive's models and animation sets
    // need them as it is read.
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();  // the models' effects bind through the material module
        Model_RegisterHandlers(Resource_GetGlobal());
        Anm_RegisterResourceHandlers();  // the street numbers' animation sets
        Rand_GlobalSeed(0xF16);
        BlobShadow_Clear();
    }
    // The order runs from user to provider: the set points at models in the context, so it goes
    // first, and the context is unloaded while the handlers for its resources are still
    // registered.
    void TearDown() override
    {
        FigureSet_Release(set);
        BlobShadow_Clear();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Anm_UnregisterResourceHandlers();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        StandIn_Reset();
    }
    // Builds an archive on disk and loads it; without placement it has no scene to place figures
    // by. A failed ASSERT leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    void Load(bool placement)
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        ArenaWriter_AddPeople(&w, dram);
        ArenaWriter_AddFigureClips(&w, dram);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);  // the texture's texels
        GameFolder_AddGreyTexture(&w, Hash_Wide(u"blobshadow"), 4, 4, std::vector<uint8_t>(16, 0x40));
        // The markers are out of definition order, name media01 twice and include nobody, whose
        // definition has no model in the archive, so five markers give four figures.
        if (placement) ArenaWriter_AddFigurePlacement(&w, dram, Hash_Wide(u"figureplaces"), {u"media02", u"media01", u"nobody", u"media01a", u"media01"});
        ASSERT_TRUE(Archive_SaveFile(tmp / "figures.iff", w.WriteStatic()));
        const std::string path = tmp / "figures.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
    }
    // Distances of FLT_MAX keep the level, animation and shadow cut-offs out of play; a test that
    // wants one lowers that distance before it builds the set.
    static FIGURE_DEFINITION Definition(const char16_t* name, const char16_t* model, int32_t group)
    {
        FIGURE_DEFINITION d{};
        d.name = name;
        d.model = model;
        d.groupType = group;
        d.animationDistance = d.shadowDistance = FLT_MAX;
        d.levels[0] = FIGURE_LEVEL{model, FLT_MAX, nullptr};
        return d;
    }
    // media01 and media01a share one model, which the test of own copies relies on. The empty last
    // entry has a null name and ends the list.
    FIGURE_DEFINITION defs[5] = {Definition(u"media01", u"media01", 0), Definition(u"media01a", u"media01", 1),
                                 Definition(u"media02", u"media02", 2), Definition(u"nobody", u"nomodel", 2), {}};
    FIGURE_SET* set = nullptr;
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

TEST_F(FigureSetTest, FiguresStandAtTheirMarkersInDefinitionOrderWithTheirOwnSizes)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    set = FigureSet_BuildFromPlacement(u"figureplaces", defs);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(FigureSet_GetCount(set), 4) << "one figure per marker of a definition with a model";
    // Figure indices follow the definitions: both media01 markers first, then media01a and
    // media02. Later tests rely on media02 being figure 3.
    const FIGURE_DEFINITION* order[4] = {&defs[0], &defs[0], &defs[1], &defs[2]};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(set->instances[i].definition, order[i]) << i;
        const MATRIX4* w = FigureSet_GetWorldMatrix(set, i);
        const float s = w->m[1][1];
        EXPECT_GE(s, 0.95f);
        EXPECT_LE(s, 1.05f);
        EXPECT_EQ(w->m[0][0], s) << "the one size on every axis";
        EXPECT_NE(FigureSet_GetFirstMesh(set, i), nullptr);
    }
    EXPECT_NE(FigureSet_GetWorldMatrix(set, 0)->m[3][0], FigureSet_GetWorldMatrix(set, 1)->m[3][0]) << "two markers, two places";
    EXPECT_EQ(FigureSet_FindFirst(set, &defs[2]), 3);
    EXPECT_EQ(FigureSet_FindFirst(set, &defs[3]), -1);
    EXPECT_EQ(defs[3].resolvedModel, nullptr) << "a definition without its model gets no figures";
    EXPECT_EQ(set->groups[0].count, 1) << "media02 is the one figure of group type 2";
    EXPECT_EQ(set->groups[2].count, 1) << "media01a of group type 1";
    FigureSet_Release(set);
    set = nullptr;
    EXPECT_EQ(defs[0].resolvedModel, nullptr) << "the release clears what the set resolved";
}

TEST_F(FigureSetTest, ExportedTimesAreWholeSixtiethsAndADrawWithThemPosesAtThem)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    set = FigureSet_BuildFromPlacement(u"figureplaces", defs);
    ASSERT_NE(set, nullptr);
    // The extra 0.0013 keeps the times off whole sixtieths: 25 steps add 0.449 s, or 26.95
    // sixtieths, so cutting and rounding would give different exports.
    for (int32_t f = 0; f < 25; ++f) FigureSet_Update(set, 1.0f / 60.0f + 0.0013f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(FigureSet_TimesSize(set), 8u);
    uint16_t times[4];
    FigureSet_ExportTimes(set, times);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(times[i], static_cast<uint16_t>(static_cast<int32_t>(FigureSet_GetTime(set, i) * 60.0f))) << i;
    ONE_LIST_FRAME frame(1u << 20);
    // The context points into the local frame, so it is set back to null before the frame goes out
    // of scope.
    Mesh_SetDrawContext(&frame.slot);
    const uint16_t replayed[4] = {30, 45, 61, 7};
    EXPECT_EQ(FigureSet_DrawWithTimes(set, replayed), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(set->instances[i].appliedTime, static_cast<float>(replayed[i]) / 60.0f) << i;
    // The replayed times only posed the figures: their own times are untouched, so a plain draw
    // returns to them.
    EXPECT_EQ(FigureSet_Draw(set), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(set->instances[i].appliedTime, FigureSet_GetTime(set, i)) << "and at their own times";
    Mesh_SetDrawContext(nullptr);
}

// A crowd's sizes and spreads leave the game's shared sequence where it was, and two builds of
// one scene give their figures the same sizes.
TEST_F(FigureSetTest, TheCrowdDrawsNothingFromTheGamesSharedSequence)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    const RANDOM_GENERATOR before = *Rand_GetGlobal();
    float sizes[2] = {};
    for (float& size : sizes) {
        set = FigureSet_BuildFromPlacement(u"figureplaces", defs);
        ASSERT_NE(set, nullptr);
        // The levels rise and fall again to give the spread work in both directions; with figures
        // that kept their states, the comparison of the generator would prove little.
        for (float level : {0.6f, 1.2f, 0.3f}) FigureSet_Update(set, 1.0f / 60.0f, level, level, level);
        size = FigureSet_GetWorldMatrix(set, 3)->m[1][1];
        FigureSet_Release(set);
        set = nullptr;
    }
    EXPECT_EQ(std::memcmp(Rand_GetGlobal(), &before, sizeof before), 0) << "the shared generator was not drawn from";
    EXPECT_EQ(sizes[0], sizes[1]) << "every build starts the crowd's generator alike";
}

TEST_F(FigureSetTest, AFigureBeyondItsLastLevelIsNotDrawnYetKeepsItsState)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    defs[2].levels[0].maxDistance = -1.0f;  // no distance is below it
    set = FigureSet_BuildFromPlacement(u"figureplaces", defs);
    ASSERT_NE(set, nullptr);
    ONE_LIST_FRAME frame(1u << 20);
    Mesh_SetDrawContext(&frame.slot);
    EXPECT_EQ(FigureSet_Draw(set), 3);
    Mesh_SetDrawContext(nullptr);
    const float before = FigureSet_GetTime(set, 3);
    // A fraction of 1.5 puts the group's whole count in state 2, and media02 is its one figure, so
    // the result does not depend on which figure the spread picks.
    FigureSet_Update(set, 0.5f, 1.5f, 0.0f, 0.0f);
    EXPECT_EQ(FigureSet_GetTime(set, 3), before + 0.5f);
    EXPECT_EQ(set->instances[3].player.state, 2) << "its group state follows the level";
}

TEST_F(FigureSetTest, WithoutItsSceneThereIsNoSetAndANullSetDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Load(false));
    EXPECT_EQ(FigureSet_BuildFromPlacement(u"figureplaces", defs), nullptr);
    EXPECT_EQ(defs[0].resolvedModel, nullptr);
    // A caller may keep a null set when the scene is missing: updates and releases do nothing,
    // counts and sizes are 0 and a search gives -1.
    FigureSet_Update(nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(FigureSet_Draw(nullptr), 0);
    EXPECT_EQ(FigureSet_GetCount(nullptr), 0);
    EXPECT_EQ(FigureSet_TimesSize(nullptr), 0u);
    EXPECT_EQ(FigureSet_FindFirst(nullptr, &defs[0]), -1);
    FigureSet_Release(nullptr);
    // From the definitions alone: one figure per definition with a model.
    set = FigureSet_BuildFromDefinitions(defs);
    ASSERT_NE(set, nullptr);
    // The archive has models for three of the four definitions; nobody is left out, and no
    // placement scene is needed.
    EXPECT_EQ(FigureSet_GetCount(set), 3);
}

TEST_F(FigureSetTest, TheSidelinesStreetSetHasItsHundredAndEightDefinitions)
{
    ASSERT_NO_FATAL_FAILURE(Load(false));
    FIGURE_DEFINITION* d = Sideline_GetFigureDefinitions();
    int32_t n = 0, street = 0, own = 0;
    for (; d[n].name != nullptr; ++n) {
        street += d[n].groupType == 2;
        own += d[n].ownCopy;
    }
    EXPECT_EQ(n, SIDELINE_FIGURE_ROWS);
    EXPECT_EQ(street, 100);
    EXPECT_EQ(own, 6) << "the press variants a to c have models of their own";
    EXPECT_EQ(std::u16string(d[4].clip), u"statistician02");
    set = FigureSet_BuildFromDefinitions(d);
    ASSERT_NE(set, nullptr);
    // That is 73 figures from 108 definitions: the 8 that are not street all have a model, and 65
    // of the 100 street ones do.
    EXPECT_EQ(FigureSet_GetCount(set), 8 + 13 * 5) << "the press and the street numbers with a model";
}

// A press variant draws from an instance of its own: its meshes and materials are not the shared
// model's, so a texture bound on it leaves the others alone; the release gives the instance back.
TEST_F(FigureSetTest, AFigureWithItsOwnCopyDrawsFromAnInstanceOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    // Set before the build, since the build is what makes the copy. media01 and media01a name the
    // same model, so without the flag both would draw the same meshes.
    defs[1].ownCopy = 1;
    set = FigureSet_BuildFromPlacement(u"figureplaces", defs);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(defs[1].ownModel, nullptr) << "media01a asked for a copy of its own";
    EXPECT_NE(defs[1].ownModel, defs[1].resolvedModel);
    EXPECT_EQ(defs[0].ownModel, nullptr) << "media01 shares the model";
    const int32_t own = FigureSet_FindFirst(set, &defs[1]), shared = FigureSet_FindFirst(set, &defs[0]);
    ASSERT_GE(own, 0);
    ASSERT_GE(shared, 0);
    EXPECT_NE(FigureSet_GetFirstMesh(set, own), FigureSet_GetFirstMesh(set, shared)) << "its levels are the copy's meshes";
    constexpr NAME_HASH kFace = 0x5DFFB3D8u;
    MATERIAL* sharedFace = Scene_FindEntryById(defs[0].resolvedModel, kFace);
    MATERIAL* ownFace = Scene_FindEntryById(defs[1].ownModel, kFace);
    ASSERT_NE(sharedFace, nullptr);
    ASSERT_NE(ownFace, nullptr);
    EXPECT_NE(ownFace, sharedFace) << "the copy's materials are its own";
    ONE_LIST_FRAME frame(1u << 20);
    Mesh_SetDrawContext(&frame.slot);
    EXPECT_EQ(FigureSet_Draw(set), 4);
    Mesh_SetDrawContext(nullptr);
    EXPECT_EQ(defs[1].lastMesh, FigureSet_GetFirstMesh(set, own));
    FigureSet_Release(set);
    set = nullptr;
    EXPECT_EQ(defs[1].ownModel, nullptr);
    EXPECT_EQ(defs[1].ownMemory, nullptr) << "the release frees the copy";
}

// A street number of an animation set poses from the set's clip: the root follows the clip's
// root offset, the body the clip's joints, and the clip's length loops the figure's time.
TEST_F(FigureSetTest, AFigureOfAnAnimationSetPosesFromItsClipAndItsRootOffset)
{
    ASSERT_NO_FATAL_FAILURE(Load(false));
    FIGURE_DEFINITION street[2] = {Definition(u"streeter01", u"streeter01", 2), {}};
    // The definition names an animation set and no clip, so the pose must come from the set:
    // hasClip stays 0 and the set's clip supplies the loop length.
    street[0].animationSet = u"streeter01";
    set = FigureSet_BuildFromDefinitions(street);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(FigureSet_GetCount(set), 1);
    const auto* clip = static_cast<const ANM_CLIP*>(street[0].resolvedAnimationSet);
    ASSERT_NE(clip, nullptr) << "the number's own animation set";
    EXPECT_EQ(street[0].hasClip, 0);
    EXPECT_EQ(set->instances[0].player.length, ARENAWRITER_FIGURE_CLIP_SECONDS) << "the set's clip loops the time";
    struct AT {
        float t;
        MATRIX4 root, spine;
    };
    AT at[2] = {{0.25f, {}, {}}, {1.25f, {}, {}}};
    for (AT& a : at) {
        FigureSet_PoseFigure(set, 0, a.t);
        // Matrix 0 is the figure's own placement and the bones follow, so bone 0, the root, is at
        // 1 and bone 9 at 1 + 9.
        a.root = FigureSet_GetMatrices(set, 0)[1];
        a.spine = FigureSet_GetMatrices(set, 0)[1 + 9];
        EXPECT_EQ(set->instances[0].appliedTime, a.t);
    }
    ANM_ROOT_SAMPLE r0{}, r1{};
    // The clip is sampled directly as the reference; the assert that follows makes sure the root
    // moves at all, since otherwise a figure that ignores the clip could pass.
    Anm_SampleClipRoot(clip, at[0].t, &r0);
    Anm_SampleClipRoot(clip, at[1].t, &r1);
    ASSERT_GT(std::fabs(r1.x - r0.x), 1.0f) << "the clip rocks its root";
    const float s = FigureSet_GetWorldMatrix(set, 0)->m[0][0];
    EXPECT_NEAR(at[1].root.m[3][0] - at[0].root.m[3][0], r1.x - r0.x, 0.01f * s + 0.01f) << "the root moved by the clip's offset";
    // Only the 3 x 3 part is summed, so the root's shift, which lives in row 3, cannot pass for a
    // turn.
    float turned = 0.0f;
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) turned += std::fabs(at[1].spine.m[i][j] - at[0].spine.m[i][j]);
    EXPECT_GT(turned, 0.05f) << "the clip's sway turned the body";
    // Posing at 0.25 and 1.25 did not move the figure's own time; 2.5 s more wrap at the clip's
    // length and leave 0.5.
    FigureSet_Update(set, 2.5f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(FigureSet_GetTime(set, 0), 0.5f, 1e-4f);
}

// A figure with a blob shadow queues it as it draws: the patch spans its world axes by the shadow
// scale and lies under its root bone. Past the shadow distance none is queued; a frame's queue
// holds 32 and nothing while shadows are off; the draw empties it.
TEST_F(FigureSetTest, AFigureWithABlobShadowQueuesItUnderItsRootBone)
{
    ASSERT_NO_FATAL_FAILURE(Load(true));
    // The names are set before the build, which resolves the texture from them.
    defs[2].shadow = u"blobshadow";
    defs[2].shadowScale = 40.0f;
    defs[0].shadow = u"blobshadow";
    defs[0].shadowDistance = -1.0f;  // no figure is that near
    set = FigureSet_BuildFromPlacement(u"figureplaces", defs);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(defs[2].shadowTexture, nullptr) << "the shadow texture of the archive";
    ONE_LIST_FRAME frame(1u << 20);
    Mesh_SetDrawContext(&frame.slot);
    EXPECT_EQ(FigureSet_Draw(set), 4);
    Mesh_SetDrawContext(nullptr);
    const BLOB_SHADOW_QUEUE* q = BlobShadow_GetQueue();
    ASSERT_EQ(q->count, 1) << "media02 alone: media01 is past its shadow distance";
    const int32_t i = FigureSet_FindFirst(set, &defs[2]);
    const MATRIX4* m = FigureSet_GetMatrices(set, i);
    const BLOB_SHADOW& b = q->entries[0];
    EXPECT_EQ(b.texture, defs[2].shadowTexture);
    EXPECT_FLOAT_EQ(b.matrix.m[0][0], m[0].m[0][0] * 40.0f);
    EXPECT_FLOAT_EQ(b.matrix.m[2][2], m[0].m[2][2] * 40.0f);
    EXPECT_FLOAT_EQ(b.matrix.m[1][1], m[0].m[1][1]) << "its height axis is the figure's";
    EXPECT_FLOAT_EQ(b.matrix.m[3][0], m[1].m[3][0]) << "under the root bone";
    EXPECT_FLOAT_EQ(b.matrix.m[3][2], m[1].m[3][2]);
    EXPECT_FLOAT_EQ(b.matrix.m[3][1], m[0].m[3][1]) << "on the figure's floor";
    BlobShadow_Draw();
    EXPECT_EQ(q->count, 0) << "the draw empties the frame's queue";

    // The draw above emptied the queue, so it takes exactly BLOB_SHADOW_MAX entries before the
    // next is refused with 0.
    for (int32_t k = 0; k < BLOB_SHADOW_MAX; ++k) EXPECT_EQ(Shadow_QueueBlob(defs[2].shadowTexture, &m[0]), 1) << k;
    EXPECT_EQ(Shadow_QueueBlob(defs[2].shadowTexture, &m[0]), 0) << "a frame holds 32";
    EXPECT_EQ(q->count, BLOB_SHADOW_MAX);
    BlobShadow_SetEnabled(0);
    EXPECT_EQ(q->count, 0);
    EXPECT_EQ(Shadow_QueueBlob(defs[2].shadowTexture, &m[0]), 0) << "shadows off";
    BlobShadow_SetEnabled(1);
    // Shadows are back on and the queue is empty, so this refusal is due to the null texture
    // alone.
    EXPECT_EQ(Shadow_QueueBlob(nullptr, &m[0]), 0);
}

}  // namespace
