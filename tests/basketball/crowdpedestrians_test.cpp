// The arena's walkers: node names of the path model, legs stretched to whole clip loops, the
// paths that build pedestrians, a walker's step from leg to leg, its pose along the leg, the
// replay record it writes and plays back, and what keeps walkers still.
#include "basketball/code/crowdpedestrians.h"

#include <gtest/gtest.h>

#include "gfx/device.h"

#include <string>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/arena/stadium.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/support/resource_fixture.h"
#include "tools/anim/clipwriter.h"
#include "tools/game/crowdscenewriter.h"
#include "tools/game/pedestrianwriter.h"
#include "tools/scene/scene.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

using POINTS = std::vector<PEDESTRIAN_WRITER_POINT>;

class CrowdPedestrians : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lib_RunInitFunctions(Lib_GetState());
        StandIn_Reset();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        Anm_RegisterResourceHandlers();
    }
    void TearDown() override
    {
        CrowdPedestrians_Shutdown();
        Unload();
        Anm_UnregisterResourceHandlers();
        Model_UnregisterHandlers();
        Model_Shutdown();
        StandIn_Reset();
    }
    // The stadium package with a path model of the points, clips "walk100" (100 cm a 1 s loop),
    // "still" (no root motion) and "side" (moving along x only), and the first crowd actor model
    // unless left out.
    int32_t Load(const POINTS& points, bool withModel = true)
    {
        Unload();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        std::vector<uint8_t> main, graphics;
        Scene_Write(PedestrianWriter_PathModel(points), &main, &graphics);
        w.SetData(w.AddResource(PEDESTRIAN_PATH_MODEL, STADIUM_SCENE_TYPE), dram, main);
        ClipWriter_Add(&w, dram, Hash_Narrow("walk100"), CLIP_WRITER_SINGLE, PedestrianWriter_WalkClip(31, 100.0f));
        ClipWriter_Add(&w, dram, Hash_Narrow("still"), CLIP_WRITER_SINGLE, PedestrianWriter_WalkClip(31, 0.0f));
        if (withModel) {
            main.clear();
            graphics.clear();
            Scene_Write(CrowdSceneWriter_ActorModel(0), &main, &graphics);
            w.SetData(w.AddResource(PEDESTRIAN_MODEL, RESOURCE_TYPE_SCNE), dram, main);
        }
        const std::u16string path = Resource_Widen(tmp / "paths.iff");
        EXPECT_TRUE(Archive_SaveFile(tmp / "paths.iff", w.WriteStatic()));
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, STADIUM_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"paths test", 1);
        return loaded;
    }
    void Unload()
    {
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), STADIUM_PACKAGE);
        loaded = 0;
    }
    static ANM_CLIP* Clip(const char* name)
    {
        return static_cast<ANM_CLIP*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Narrow(name), ANM_TYPE_SINGLE_ACTOR, nullptr, 0}));
    }
    static MODEL_INSTANCE* Paths()
    {
        return static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, STADIUM_PACKAGE, PEDESTRIAN_PATH_MODEL, STADIUM_SCENE_TYPE, nullptr, 0}));
    }
    static POINTS Path(int32_t path, const char* clip, std::vector<std::pair<float, float>> xz, const char* tail = "a")
    {
        POINTS out;
        for (size_t i = 0; i < xz.size(); ++i)
            out.push_back({clip, path, static_cast<int32_t>(i) + 1, tail, xz[i].first, 0.0f, xz[i].second});
        return out;
    }

    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

TEST_F(CrowdPedestrians, APathNodeNameHasClipPathPointAndTail)
{
    const struct {
        const char16_t* name;
        int32_t ok, path, point, vendor;
        const char* clip;
    } cases[] = {
        {u"pedwalk_1_2_a", 1, 1, 2, 0, "pedwalk"},
        {u"pedvend_12_3_VENDORshape", 1, 12, 3, 1, "pedvend"},
        {u"walk_3x_07y_tail", 1, 3, 7, 0, "walk"},  // digits up to the first other character
        {u"walk_1_2", 0, 0, 0, 0, ""},              // three parts
        {u"walk_1_2_a_b", 0, 0, 0, 0, ""},          // five parts
        {u"walk_1_2_vendorShapes", 1, 1, 2, 0, "walk"},
    };
    for (const auto& c : cases) {
        PEDESTRIAN_NODE_NAME n{};
        ASSERT_EQ(CrowdPedestrian_ParseName(c.name, &n), c.ok) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        if (!c.ok) continue;
        EXPECT_EQ(n.path, c.path);
        EXPECT_EQ(n.point, c.point);
        EXPECT_EQ(n.vendor, c.vendor);
        EXPECT_EQ(n.clip, Hash_Narrow(c.clip));
    }
}

TEST_F(CrowdPedestrians, ALegIsStretchedToAWholeNumberOfClipLoops)
{
    ASSERT_EQ(Load({}), 1);
    ANM_CLIP* walk = Clip("walk100");
    ANM_CLIP* still = Clip("still");
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(still, nullptr);
    ASSERT_FLOAT_EQ(walk->duration, 1.0f);
    // 350 cm with 100 cm a loop: 3.5 rounds to 4 loops, each stretched to 87.5 cm along the leg.
    PEDESTRIAN_LEG leg{};
    const VECTOR4 a{0.0f, 0.0f, 0.0f, 1.0f}, b{0.0f, 0.0f, 350.0f, 1.0f};
    CrowdPedestrian_BuildLeg(&leg, walk, &a, &b);
    EXPECT_FLOAT_EQ(leg.duration, 4.0f);
    EXPECT_FLOAT_EQ(leg.scale.z, 350.0f / 400.0f);
    EXPECT_FLOAT_EQ(leg.offset.z, 0.0f);
    EXPECT_FLOAT_EQ(leg.loopDelta.z, 87.5f);
    EXPECT_FLOAT_EQ(leg.velocity.z, 87.5f);
    // The clip's root does not move across: that axis's share comes as a linear offset.
    EXPECT_FLOAT_EQ(leg.scale.x, 1.0f);
    EXPECT_EQ(leg.heading, 0);
    // A leg along x turns the heading a quarter and the velocity with it.
    const VECTOR4 c{350.0f, 0.0f, 0.0f, 1.0f};
    CrowdPedestrian_BuildLeg(&leg, walk, &a, &c);
    EXPECT_EQ(leg.heading, 16384);
    EXPECT_NEAR(leg.velocity.x, 87.5f, 0.01f);
    EXPECT_NEAR(leg.velocity.z, 0.0f, 0.01f);
    // A clip with no root motion: one loop, the whole leg as an offset spread over the clip.
    CrowdPedestrian_BuildLeg(&leg, still, &a, &b);
    EXPECT_FLOAT_EQ(leg.duration, 1.0f);
    EXPECT_FLOAT_EQ(leg.scale.z, 1.0f);
    EXPECT_FLOAT_EQ(leg.offset.z, 350.0f);
    EXPECT_FLOAT_EQ(leg.loopDelta.z, 350.0f);
    const struct {
        float length, root;
        int32_t loops;
    } loops[] = {{350.0f, 100.0f, 4}, {340.0f, 100.0f, 3}, {50.0f, 100.0f, 1}, {500.0f, 0.5f, 1}};
    for (const auto& l : loops) EXPECT_EQ(CrowdPedestrian_Loops(l.length, l.root), l.loops) << l.length << " / " << l.root;
}

TEST_F(CrowdPedestrians, PathsOneToThreeBuildThreeWalkersAndAGapEndsTheSearch)
{
    POINTS points;
    for (int32_t p : {1, 2, 3, 5}) {
        const POINTS one = Path(p, "walk100", {{100.0f * p, 0.0f}, {100.0f * p, 500.0f}, {100.0f * p, 0.0f}},
                                p == 2 ? "vendorShape" : "a");
        points.insert(points.end(), one.begin(), one.end());
    }
    ASSERT_EQ(Load(points), 1);
    CrowdPedestrians_Init(0);
    ASSERT_EQ(CrowdPedestrians_GetCount(), 3) << "path 4 is missing: path 5 is not looked at";
    EXPECT_EQ(CrowdPedestrians_Get(0)->legCount, 2);
    EXPECT_EQ(CrowdPedestrians_Get(0)->look, CrowdPedestrians_GetLook(0));
    EXPECT_EQ(CrowdPedestrians_Get(1)->look, CrowdPedestrians_GetLook(1)) << "path 2 is a vendor's";
    EXPECT_EQ(CrowdPedestrians_Get(2)->legs[0].start.x, 300.0f);
    EXPECT_EQ(CrowdPedestrians_Get(0)->colour2, 0xFFFFFFFFu);
    EXPECT_EQ(CrowdPedestrians_IsStreamRegistered(), 1);
    const PEDESTRIAN_LOOK* look = CrowdPedestrians_GetLook(0);
    ASSERT_NE(look->mesh, nullptr) << "the first crowd model's first part";
    EXPECT_GE(look->shownSubset, 0);
    EXPECT_GT(look->radius, 0.0f);
    // Skipped (a practice game): nobody is built, the stream is registered all the same.
    CrowdPedestrians_Init(1);
    EXPECT_EQ(CrowdPedestrians_GetCount(), 0);
    EXPECT_EQ(CrowdPedestrians_IsStreamRegistered(), 1);
}

TEST_F(CrowdPedestrians, AMissingClipEndsAPathAndAFirstLegWithoutOneEndsTheSearch)
{
    POINTS points = Path(1, "walk100", {{0.0f, 0.0f}, {0.0f, 500.0f}});
    points.push_back({"nosuchclip", 1, 3, "a", 0.0f, 0.0f, 900.0f});
    points[1].clip = "nosuchclip";  // leg 1 starts at point 2, whose clip is missing
    const POINTS third = Path(2, "nosuchclip", {{50.0f, 0.0f}, {50.0f, 500.0f}});
    points.insert(points.end(), third.begin(), third.end());
    ASSERT_EQ(Load(points), 1);
    CrowdPedestrians_Init(0);
    ASSERT_EQ(CrowdPedestrians_GetCount(), 1);
    EXPECT_EQ(CrowdPedestrians_Get(0)->legCount, 1) << "the legs before the missing clip stay";
}

TEST_F(CrowdPedestrians, AWalkerMovesAlongItsLegAndStartsTheNextAtTimeZero)
{
    ASSERT_EQ(Load(Path(1, "walk100", {{0.0f, 0.0f}, {0.0f, 350.0f}, {350.0f, 350.0f}})), 1);
    CrowdPedestrians_Init(0);
    ASSERT_EQ(CrowdPedestrians_GetCount(), 1);
    CROWD_PEDESTRIAN* p = CrowdPedestrians_Get(0);
    ASSERT_EQ(p->legCount, 2);
    ASSERT_FLOAT_EQ(p->legs[0].duration, 4.0f);
    // 2.5 s in: two loops done, the root 2.5 x 87.5 cm along the first leg.
    for (int32_t i = 0; i < 10; ++i) CrowdPedestrian_Step(p, 0.25f, 1, nullptr);
    EXPECT_EQ(p->leg, 0);
    EXPECT_NEAR(p->clipTime, 0.5f, 1e-4f);
    EXPECT_NEAR(p->offset.z, 175.0f, 1e-3f);
    EXPECT_NEAR(p->bones[0].m[3][2], 2.5f * 87.5f, 0.5f) << "the first bone walks the leg";
    EXPECT_NEAR(p->bones[0].m[3][0], 0.0f, 0.5f);
    EXPECT_EQ(p->colour1, 0xFFFFFFFFu) << "no light map: full brightness";
    // Past the leg's 4 s in the middle of a step: the next leg from its start, the rest dropped.
    CrowdPedestrian_Step(p, 1.0f, 1, nullptr);
    CrowdPedestrian_Step(p, 1.0f, 1, nullptr);
    EXPECT_EQ(p->leg, 1);
    EXPECT_EQ(p->legTime, 0.0f);
    EXPECT_EQ(p->clipTime, 0.0f);
    EXPECT_EQ(p->offset.z, 0.0f);
    EXPECT_NEAR(p->bones[0].m[3][2], 350.0f, 0.5f) << "at the second leg's start";
    EXPECT_EQ(p->legs[1].heading, 16384);
    CrowdPedestrian_Step(p, 1.0f, 1, nullptr);
    EXPECT_NEAR(p->bones[0].m[3][0], 87.5f, 0.5f) << "turned toward +x";
}

// A run that draws no pictures walks a pedestrian along his legs as ever, and poses nobody.
TEST_F(CrowdPedestrians, WithoutPicturesAWalkerWalksOnUnposed)
{
    ASSERT_EQ(Load(Path(1, "walk100", {{0.0f, 0.0f}, {0.0f, 350.0f}, {350.0f, 350.0f}})), 1);
    CrowdPedestrians_Init(0);
    CROWD_PEDESTRIAN* p = CrowdPedestrians_Get(0);
    ASSERT_NE(p, nullptr);
    CrowdPedestrian_Step(p, 0.25f, 1, nullptr);
    const float posedZ = p->bones[0].m[3][2];
    Gfx_SetPicturesDrawn(0);
    for (int32_t i = 0; i < 9; ++i) CrowdPedestrian_Step(p, 0.25f, 1, nullptr);
    const float unposedZ = p->bones[0].m[3][2];
    const int32_t leg = p->leg;
    const float clipTime = p->clipTime, offsetZ = p->offset.z;
    Gfx_SetPicturesDrawn(1);
    EXPECT_EQ(unposedZ, posedZ) << "not posed without pictures";
    EXPECT_EQ(leg, 0);
    EXPECT_NEAR(clipTime, 0.5f, 1e-4f) << "his times run on: 2.5 s in, two loops done";
    EXPECT_NEAR(offsetZ, 175.0f, 1e-3f);
    CrowdPedestrian_Step(p, 0.0f, 1, nullptr);
    EXPECT_NEAR(p->bones[0].m[3][2], 2.5f * 87.5f, 0.5f) << "drawn again, he is posed where he walked to";
}

TEST_F(CrowdPedestrians, TheReplayRecordPosesACopyAndALegIndexPastTheLastWraps)
{
    ASSERT_EQ(Load(Path(1, "walk100", {{0.0f, 0.0f}, {0.0f, 350.0f}, {350.0f, 350.0f}})), 1);
    CrowdPedestrians_Init(0);
    CROWD_PEDESTRIAN* p = CrowdPedestrians_Get(0);
    ASSERT_NE(p, nullptr);
    CrowdPedestrian_Step(p, 0.5f, 1, nullptr);
    struct {
        int32_t leg;
        float time;
    } record[PEDESTRIAN_MAX] = {};
    record[0] = {2, 1.0f};  // leg count 2: leg 0
    CrowdPedestrians_Playback(record);
    EXPECT_NEAR(p->bones[0].m[3][2], 87.5f, 0.5f) << "posed 1 s into leg 0";
    EXPECT_EQ(p->visible, 1);
    EXPECT_EQ(p->leg, 0);
    EXPECT_FLOAT_EQ(p->legTime, 0.5f) << "its own times are left as they were";
    record[0] = {1, 2.0f};
    CrowdPedestrians_Playback(record);
    EXPECT_NEAR(p->bones[0].m[3][0], 175.0f, 0.5f) << "2 s into leg 1";
    EXPECT_NEAR(p->bones[0].m[3][2], 350.0f, 0.5f);
}

TEST_F(CrowdPedestrians, WithoutTheCrowdModelEveryWalkerStaysStill)
{
    ASSERT_EQ(Load(Path(1, "walk100", {{0.0f, 0.0f}, {0.0f, 350.0f}}), false), 1);
    CrowdPedestrians_Init(0);
    ASSERT_EQ(CrowdPedestrians_GetCount(), 1);
    CROWD_PEDESTRIAN* p = CrowdPedestrians_Get(0);
    CrowdPedestrian_Step(p, 1.0f, 1, nullptr);
    EXPECT_EQ(p->legTime, 0.0f) << "no model part to pose: nothing moves";
    EXPECT_EQ(p->visible, 0);
}

}  // namespace
