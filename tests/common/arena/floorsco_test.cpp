// The floor shadow catcher: the two lights' geometry, registrations and instances within their
// tables, the culling of casters whose shadow cannot reach the view, the balls' spheres, and the
// street court's empty texture.
#include "common/code/arena/floorsco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/code/content/capsule.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "gfx/view.h"
#include "tests/support/engine_resources.h"
#include "tests/support/placed_matrix.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "gfx/model.h"
#include "tools/game/arenawriter.h"
#include "tools/game/peoplewriter.h"
#include "tools/rig/people.h"
#include "zqresource/context.h"

namespace {

// Sets up what the shadow catcher needs: caster shapes loaded from an archive written on the spot,
// a bound human skeleton, an arena that is not a street court, and a fixed view for the culling.
// FloorSCO_Init is left to each test, since the use count is itself under test.
class FloorShadows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        // The handler must be registered before the archive is loaded below, so that the shapes in
        // it are recognised.
        ScocsRes_RegisterHandler();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        ArenaWriter_AddCasterShapes(&w, dram);
        ASSERT_TRUE(Archive_SaveFile(tmp / "shapes.iff", w.WriteStatic()));
        const std::string path = tmp / "shapes.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
        GameSettingsTest_BlankGame();
        arena.kind = 1;
        // The game record now points at a member of this fixture, which is why TearDown blanks the
        // game before the fixture is destroyed.
        GameSettings_GetRecord()->arena = &arena;
        // The human skeleton the people's casters register with.
        Scene_Write(PeopleWriter_SkeletonScene(), &skeletonMain, &skeletonGraphics);
        // The model is used in place inside the vector's bytes, so skeletonMain must not be
        // resized or freed while the model is bound.
        auto* model = reinterpret_cast<MODEL_INSTANCE*>(skeletonMain.data());
        ASSERT_EQ(Model_Bind(model, nullptr), 1);
        skeletonModel = model;
        skeleton = Model_GetSkeleton(model);
        ASSERT_NE(skeleton, nullptr);
        for (int32_t b = 0; b < static_cast<int32_t>(HUMAN_JOINTS); ++b) bones[b] = TestMatrix_At(0, 0, 0);
        // An eye 10 m back from the court's centre, looking along +z.
        View_Init();
        // The current view is kept here and applied again first thing in TearDown, so the test's
        // camera does not stay behind for others.
        View_GetCurrent(&saved);
        View_InitPerspective(&view, nullptr);
        const VECTOR4 eye{0.0f, 200.0f, -1000.0f, 1.0f}, at{0.0f, 100.0f, 0.0f, 1.0f};
        View_LookAt(&view, &eye, &at);
        // A full turn is 0x10000, so 0x2000 is an eighth of it.
        View_SetFov(&view, 0x2000);  // 45 degrees
        View_Apply(&view);
    }
    void TearDown() override
    {
        View_Apply(&saved);
        View_ModuleShutdown();  // its begin-frame hook must not outlive the test
        while (FloorSCO_GetState()->useCount > 0) FloorSCO_Shutdown();
        // Only a package that was really loaded is unloaded, and its handler stays registered
        // until that is done.
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        ScocsRes_UnregisterHandler();
        if (skeletonModel != nullptr) Model_Unbind(skeletonModel, nullptr);
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    // One caster standing at (x, z) in the bind pose, its feet on the floor.
    void Stand(float x, float z)
    {
        // Each joint is placed at its bind position moved by (x, z) and raised by 100, which
        // brings the feet to floor height. Only positions are set; the joints keep no rotation.
        for (uint32_t b = 0; b < HUMAN_JOINTS; ++b) {
            const VECTOR4 p = HumanSkeleton_BindPosition(b);
            bones[b] = TestMatrix_At(x + p.x, 100.0f + p.y, z + p.z);
        }
    }
    static constexpr NAME_HASH kPackage = 0x5A5A0103u;
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    ARENA_RECORD arena{};
    const SKELETON* skeleton = nullptr;
    MODEL_INSTANCE* skeletonModel = nullptr;
    std::vector<uint8_t> skeletonMain, skeletonGraphics;
    alignas(16) MATRIX4 bones[HUMAN_JOINTS];
    alignas(16) CAMERA_VIEW view;
    alignas(16) CAMERA_VIEW saved;
};

// Both lights stand 45 degrees up on opposite sides, so x and y of the direction are the square
// root of a half and only the sign of x differs.
TEST_F(FloorShadows, TheTwoLightsStandOppositeAndThrowTheFarEdgeOutAlongTheFloor)
{
    ASSERT_EQ(FloorSCO_Init(0), 1);
    const FLOORSCO_LIGHT* a = FloorSCO_GetLight(0);
    const FLOORSCO_LIGHT* b = FloorSCO_GetLight(1);
    EXPECT_NEAR(a->toLight.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(a->toLight.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(b->toLight.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(a->farDirection.y, -1.0f);
    // The far edge leans 9.5 degrees past the light's 45, so 54.5 from the vertical, and its
    // tangent is about 1.40. Since the direction's y is -1, a point 100 above the floor throws its
    // far edge about 140 sideways.
    const float reach = std::tan((9.5f - 45.0f + 90.0f) * 3.14159265f / 180.0f);
    EXPECT_NEAR(a->farDirection.x, -reach, 1e-3f) << "away from the light";
    EXPECT_NEAR(b->farDirection.x, reach, 1e-3f);
    EXPECT_NEAR(a->cosSpread * a->cosSpread + a->sinSpread * a->sinSpread, 1.0f, 1e-5f);
}

// Fills each table past its end. Entries that do not fit are turned away without disturbing those
// already there.
TEST_F(FloorShadows, ARegistrationIsKeptOnceAndTheTablesEndAtTheirSize)
{
    ASSERT_EQ(FloorSCO_Init(0), 1);
    FloorSCO_RegisterCaster(FLOORSCO_PLAYER, 1, skeleton);
    FloorSCO_RegisterCaster(FLOORSCO_PLAYER, 1, skeleton);
    EXPECT_EQ(FloorSCO_GetState()->registrationCount, 1) << "one (type, key) pair, one registration";
    FloorSCO_RegisterCaster(FLOORSCO_REFEREE, 1, skeleton);
    EXPECT_EQ(FloorSCO_GetState()->registrationCount, 2);
    // Keys 10 to 399 make 390 attempts. Two places are already taken, so 126 fit and the other 264
    // are counted as refused.
    for (uintptr_t k = 10; k < 400; ++k) FloorSCO_RegisterCaster(FLOORSCO_SIDELINE, k, skeleton);
    EXPECT_EQ(FloorSCO_GetState()->registrationCount, FLOORSCO_MAX_REGISTRATIONS);
    EXPECT_EQ(FloorSCO_GetState()->refusedRegistrations, 390u - 126u) << "the refused ones are counted";
    // Types run from 0 to FLOORSCO_TYPES - 1; one value on either side of that range must leave
    // the table as it was.
    FloorSCO_RegisterCaster(-1, 5, skeleton);
    FloorSCO_RegisterCaster(FLOORSCO_TYPES, 5, skeleton);
    EXPECT_EQ(FloorSCO_GetState()->registrationCount, FLOORSCO_MAX_REGISTRATIONS);
    FloorSCO_AllocateFrameBuffer();
    int32_t added = 0;
    // A full instance table is reported by a null return, so counting the other results gives the
    // number that fitted.
    for (int32_t i = 0; i < 200; ++i) added += FloorSCO_AddCaster(FLOORSCO_PLAYER, bones) != nullptr ? 1 : 0;
    EXPECT_EQ(added, FLOORSCO_MAX_INSTANCES);
    const VECTOR4 c{0, 0, 0, 1};
    for (int32_t i = 0; i < 12; ++i) FloorSCO_AddSphere(&c, 11.811f);
    EXPECT_EQ(FloorSCO_GetState()->sphereCount, FLOORSCO_MAX_SPHERES);
    FloorSCO_Draw();
    EXPECT_EQ(FloorSCO_GetState()->instanceCount, 0) << "the frame's lists are emptied";
    EXPECT_EQ(FloorSCO_GetState()->sphereCount, 0);
}

// Init and Shutdown are counted in pairs, and only the last Shutdown really stops the module.
// Outside that span each call must return without touching anything, and an added caster comes
// back as null.
TEST_F(FloorShadows, BeforeInitAndAfterShutdownEverythingIsIgnored)
{
    FloorSCO_RegisterCaster(FLOORSCO_PLAYER, 1, skeleton);
    EXPECT_EQ(FloorSCO_AddCaster(FLOORSCO_PLAYER, bones), nullptr);
    ASSERT_EQ(FloorSCO_Init(0), 1);
    ASSERT_EQ(FloorSCO_Init(0), 1);
    FloorSCO_Shutdown();
    EXPECT_EQ(FloorSCO_GetState()->useCount, 1) << "a second init is counted";
    FloorSCO_Shutdown();
    FloorSCO_Shutdown();
    EXPECT_EQ(FloorSCO_GetState()->useCount, 0) << "more shutdowns than inits stay at 0";
    FloorSCO_RegisterCaster(FLOORSCO_PLAYER, 1, skeleton);
    EXPECT_EQ(FloorSCO_GetState()->registrationCount, 0);
    FloorSCO_Draw();
}

// Culling has to judge the shadow's footprint and not just the body, or shadows would vanish from
// the floor while their caster stands a little outside the picture.
TEST_F(FloorShadows, ACasterWhoseShadowCannotReachTheViewIsDroppedAndOneJustOffTheEdgeIsDrawn)
{
    ASSERT_EQ(FloorSCO_Init(0), 1);
    FloorSCO_RegisterCaster(FLOORSCO_PLAYER, 1, skeleton);
    FloorSCO_AllocateFrameBuffer();
    // The capsule count belongs to the caster type and is read after a player has been registered;
    // the shape comes from the archive loaded in SetUp.
    const int32_t pairs = FloorSCO_GetState()->types[FLOORSCO_PLAYER].capsuleCount;
    ASSERT_GT(pairs, 0) << "the written player shape";
    struct CASE {
        const char* what;
        float x, z;
        int32_t drawn;
    };
    // Where the side plane bounding the view on the -x side crosses the floor line z = 0.
    VIEW_PLANE planes[6];
    View_GetFrustumPlanes(&view, planes);
    // Of the two side planes, the one whose normal points towards +x bounds the view on the -x
    // side. With y and z at 0 its equation leaves x = -d / side.x, the edge used to place the
    // cases.
    const VIEW_PLANE& side = planes[2].x > 0.0f ? planes[2] : planes[3];
    ASSERT_GT(side.x, 0.0f);
    const float edge = -side.d / side.x;
    // At 120 outside the edge, the light on the -x side still throws the shadow into view: body
    // parts 100 high reach about 140 along the floor. At 900 outside, no part of it can reach.
    const CASE cases[] = {
        {"in front of the eye", 0.0f, 0.0f, 1},
        {"behind the eye, its footprint too", 0.0f, -2500.0f, 0},
        {"just off the left edge, its shadow reaching in", edge - 120.0f, 0.0f, 1},
        {"far off the left edge", edge - 900.0f, 0.0f, 0},
    };
    for (const CASE& c : cases) {
        Stand(c.x, c.z);
        ASSERT_NE(FloorSCO_AddCaster(FLOORSCO_PLAYER, bones), nullptr);
        // Drawing empties the instance list, so the statistics of each round are for that one
        // caster alone.
        FloorSCO_Draw();
        const FLOORSCO_STATS& s = FloorSCO_GetState()->stats;
        EXPECT_EQ(s.drawnCasters, c.drawn) << c.what;
        EXPECT_EQ(s.culledCasters, 1 - c.drawn) << c.what;
        EXPECT_EQ(s.drawnCapsules, c.drawn * pairs * FLOORSCO_LIGHTS) << c.what << ": each pair under each light";
    }
}

// The lift is applied only when drawing. A centre at 1 is raised to 11.811 / 4, about 2.95, while
// a ball at 50 is already higher and keeps its height.
TEST_F(FloorShadows, ABallOnTheFloorShadesFromAQuarterOfItsRadiusAndAStreetCourtDrawsNothing)
{
    ASSERT_EQ(FloorSCO_Init(0), 1);
    FloorSCO_AllocateFrameBuffer();
    const VECTOR4 lying{100.0f, 1.0f, 200.0f, 1.0f};
    FloorSCO_AddSphere(&lying, 11.811f);
    FloorSCO_Draw();
    EXPECT_EQ(FloorSCO_GetState()->stats.drawnSpheres, FLOORSCO_LIGHTS);
    const WORLD_SPHERE& kept = FloorSCO_GetState()->frameBuffer[0];
    EXPECT_FLOAT_EQ(kept.y, 1.0f) << "the buffer keeps the ball as it lies";
    EXPECT_FLOAT_EQ(FloorSCO_LiftedSphere(kept).y, 11.811f / 4.0f) << "it is drawn from a quarter of its radius";
    const WORLD_SPHERE high{0, 50.0f, 0, 11.811f};
    EXPECT_FLOAT_EQ(FloorSCO_LiftedSphere(high).y, 50.0f);
    // The kind is changed after Init, so it has to be looked at later than that. A caster and a
    // ball are both added, which makes the zero counts the result of the court's kind and not of
    // empty lists.
    for (uint8_t kind : {3, 4, 5}) {
        arena.kind = kind;
        FloorSCO_RegisterCaster(FLOORSCO_PLAYER, 7, skeleton);
        Stand(0.0f, 0.0f);
        FloorSCO_AddCaster(FLOORSCO_PLAYER, bones);
        FloorSCO_AddSphere(&lying, 11.811f);
        FloorSCO_Draw();
        EXPECT_EQ(FloorSCO_GetState()->stats.lights, 0) << "street court " << int(kind) << ": the texture stays empty";
        EXPECT_EQ(FloorSCO_GetState()->stats.drawnCapsules + FloorSCO_GetState()->stats.drawnSpheres, 0);
    }
}

}  // namespace
