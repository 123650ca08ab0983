// The program's path: an exhibition game of the sample folder's archives (with the people writer's
// team and coach archives), loaded by the game loader and started by the game module on the
// software device. The module builds every family of arena people from the written models, the
// gameplay's hand-over poses them, the scene draw runs their passes into a frame that the device
// plays, and the unload gives every family block back to the game heap.
#include <gtest/gtest.h>

#include "common/code/arena/arenalight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/mascot.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/animation/righolder.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/refereemodel.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/settings.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/coach/announcer.h"
#include "basketball/code/coach.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/gamedata.h"
#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/sequence.h"
#include "common/code/menus/menuresources.h"
#include "common/code/menus/textbox.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"
#include "common/code/shell/loading.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/one_list_frame.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/playerwriter.h"
#include "tools/text/overlaytexts.h"
#include "tools/text/textwriter.h"
#include "common/code/txt/gametext.h"
#include "zqresource/context.h"
#include "tools/archive/archive.h"
#include "common/code/arena/floorsco.h"
#include "common/code/animation/handpose.h"

namespace {

class PeopleInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        // The dressed roster's team and coach files carry the mascot, the team textures and the heads.
        for (const char* team : {"home101.iff", "away102.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / team, PeopleWriter_TeamArchive(team)));
        for (const char* coach : {"coach011.iff", "coach012.iff", "coach021.iff", "coach022.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / coach, PeopleWriter_CoachArchive(coach)));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        sideline = Settings_GetValue(SIDELINE_SETTING);
        Settings_SetValue(SIDELINE_SETTING, 1);
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        if (texturesBound) Texture_UnregisterResourceHandler();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Settings_SetValue(SIDELINE_SETTING, sideline);
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame() { in_a_game::LoadAndStartGame(); }
    // Before the start: the archives' textures are bound as the program binds them, until the teardown.
    void BindTextures()
    {
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        texturesBound = true;
    }
    bool texturesBound = false;
    static uint32_t CountWith(const char* name, intptr_t first) { return StandIn_CountOfWith(name, first); }
    // The floor-shadow casters the people added since the last mark, by caster type.
    void MarkCasters()
    {
        for (int32_t t = 0; t < FLOORSCO_TYPES; ++t) marked[t] = FloorSCO_GetState()->addedByType[t];
    }
    uint32_t Added(int32_t type) const { return static_cast<uint32_t>(FloorSCO_GetState()->addedByType[type] - marked[type]); }
    int32_t marked[FLOORSCO_TYPES] = {};
    void Identity(MATRIX4* m, int32_t n)
    {
        for (int32_t j = 0; j < n; ++j) {
            m[j] = MATRIX4{};
            for (int32_t i = 0; i < 4; ++i) m[j].m[i][i] = 1.0f;
        }
    }
    alignas(16) MATRIX4 pose[ACTOR_JOINTS];
    alignas(16) MATRIX4 world[ACTOR_JOINTS];

    GfxDeviceConfig config;
    int32_t sideline = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(PeopleInAGame, OneFrameDrawsEveryFamilyOnTheSoftwareDeviceAndTheUnloadFreesTheirBlocks)
{
    StandIn_ClearLog();
    MarkCasters();
    ASSERT_NO_FATAL_FAILURE(StartGame());

    // The module built every family from the written models, in its order: the players' bench
    // bodies, then coaches, referees, cheerleaders, the mascot and the mop boys register their
    // shadow casters in that order.
    std::vector<intptr_t> casters;
    const FLOORSCO_STATE* shadows = FloorSCO_GetState();
    for (int32_t i = 0; i < shadows->registrationCount; ++i) casters.push_back(shadows->registrations[i].type);
    GAMEDATA_PLAYER_ITERATOR players;
    std::vector<intptr_t> order;
    for (GAME_PLAYER* p = players.First(); p != nullptr; p = players.Next()) order.push_back(PLAYER_SHADOW_BENCH);
    EXPECT_GT(order.size(), 10u);
    for (intptr_t kind : {4, 4, 4, 4, 7, 7, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 0, 0}) order.push_back(kind);
    EXPECT_EQ(casters, order);
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) ASSERT_EQ(Referee_Get(n)->HasModel(), 1) << "referee " << n;
    // A game's start drops the finger poses a frame handed to the referees.
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) Referee_Get(n)->handPoses = 1;
    Referee_ClearState();
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) EXPECT_EQ(Referee_Get(n)->handPoses, 0) << "referee " << n;
    ASSERT_EQ(Mopboy_GetCount(), 2);
    ASSERT_EQ(Mascot_IsPresent(), 1);
    ASSERT_EQ(Cheerleader_GetCount(), CHEERLEADER_GAME_COUNT);
    for (int32_t i = 0; i < COACH_COUNT; ++i) {
        ASSERT_EQ(Coach_Get(i)->HasModel(), 1) << "coach " << i;
        EXPECT_EQ(Coach_Get(i)->hands.valid, 1) << "coach " << i << ": his body's finger bones found";
    }

    // The sideline people stand where the gameplay shows them; one game frame poses everyone.
    for (COURT_ACTOR* list : {Actor_GetCheerleaderList(), Actor_GetMascotList(), Actor_GetMopBoyList()})
        for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextInKindList(a)) Actor_Show(a);
    Lib_Update();
    Game_MenuUpdate(nullptr);

    // One frame: the scene draw hands the poses over and runs passes 0 to 3 into the frame, which
    // the software device plays.
    GFX_DEVICE* device = Gfx_GetDevice();
    Gfx_WaitForPusher();
    const uint32_t primitives = HostGfx_GetPrimitiveCount(device->device);
    Gfx_BeginFrame();
    StandIn_ClearLog();
    MarkCasters();
    Game_DrawScene();
    const FRAME_SLOT* recorded = Gfx_GetCommandLists();
    const bool wrote = recorded != nullptr && recorded->defaultList != nullptr &&
                       recorded->defaultList->write > recorded->defaultList->start;
    const int32_t frame = recorded != nullptr ? recorded->frame : -1;
    Gfx_EndFrame();
    // Every submitted frame played, not only the one the next frame would take.
    for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    Gfx_WaitForPusher();
    EXPECT_EQ(Added(REFEREE_SHADOW_KIND), 3u) << "three referees posed and drawn";
    EXPECT_EQ(Added(MOPBOY_SHADOW_KIND), 2u) << "two mop boys";
    EXPECT_EQ(Added(MASCOT_SHADOW_KIND), 1u) << "the mascot";
    {
        // The mascot's compiled rig bound to the folder's mascot model and ran on its pose.
        MASCOT* mascot = Mascot_Get();
        const auto* holder = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(mascot->rig.holder);
        ASSERT_EQ(holder->model, mascot->main);
        EXPECT_EQ(holder->plainEvaluator, &RigEval_Mascot);
        const SCENE_NODE& node = mascot->main->nodes[0];
        ASSERT_EQ(Skeleton_GetBoneCount(node.mesh), 25u);
        bool finite = true;
        for (uint32_t b : {0u, 2u, 4u, 5u, 9u, 10u, 11u, 16u, 17u, 23u, 24u})
            for (int k = 0; k < 16; ++k) finite = finite && std::isfinite((&node.boneMatrices[b].m[0][0])[k]);
        EXPECT_TRUE(finite);
        EXPECT_NE(node.boneMatrices[5].m[3][1], node.boneMatrices[4].m[3][1]) << "the foot placed off its ankle";
    }
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) {
        // Each referee's compiled rig bound to the folder's referee model (its 122 bones and four
        // channels) and ran on his pose: the rigged bones finite, at his size, the chest over the root.
        REFEREE* r = Referee_Get(n);
        const auto* holder = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(r->rig.holder);
        ASSERT_EQ(holder->model, r->main) << "referee " << n;
        EXPECT_EQ(holder->plainEvaluator, &RigEval_Referee);
        EXPECT_EQ(holder->armed, 0) << "armed and run in the frame";
        const SCENE_NODE& node = r->main->nodes[0];
        ASSERT_GE(Skeleton_GetBoneCount(node.mesh), 122u);
        ASSERT_EQ(node.mesh->morphTargetCount, 4u);
        for (uint32_t b : {0u, 1u, 13u, 18u, 21u, 25u, 26u, 54u, 64u, 82u, 87u, 92u, 108u, 113u, 121u}) {
            const float* m = &node.boneMatrices[b].m[0][0];
            for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite(m[k])) << "referee " << n << " bone " << b;
        }
        const float* row = node.boneMatrices[92].m[0];
        EXPECT_NEAR(std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]), holder->scale, 2e-3f * holder->scale)
            << "the holder scaled his hand";
        EXPECT_NEAR(node.boneMatrices[26].m[3][0], node.boneMatrices[0].m[3][0], 30.0f) << "referee " << n;
        EXPECT_GT(node.boneMatrices[26].m[3][1], node.boneMatrices[0].m[3][1] + 40.0f) << "his chest over his root";
        for (uint32_t w = 0; w < 4; ++w) EXPECT_TRUE(std::isfinite(node.morphWeights[w])) << "weight " << w;
    }
    for (int32_t i = 0; i < COACH_COUNT; ++i) {
        // Each coach's head rig ran over his head's pool and his body rig on his pose.
        COACH* c = Coach_Get(i);
        const auto* head = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(c->headRig.holder);
        const auto* body = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(c->bodyRig.holder);
        ASSERT_NE(c->head, nullptr) << "coach " << i;
        EXPECT_EQ(head->modelEvaluator, &RigEval_CoachHead) << "coach " << i << ": his head's pool passed the check";
        EXPECT_EQ(head->model, c->head);
        EXPECT_EQ(body->plainEvaluator, &RigEval_CoachBody);
        EXPECT_EQ(body->model, c->body);
        EXPECT_EQ(head->armed + body->armed, 0) << "coach " << i << ": both rigs ran in the frame";
        for (uint32_t b : {25u, 26u, 105u}) {
            const float* m = &c->head->nodes[0].boneMatrices[b].m[0][0];
            for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite(m[k])) << "coach " << i << " head bone " << b;
        }
        EXPECT_TRUE(std::isfinite(c->output[0]) && std::isfinite(c->output[1])) << "his eye outputs";
    }
    for (int32_t i = 0; i < Mopboy_GetCount(); ++i) {
        // Each mop boy's rig ran over his model's pool.
        MOPBOY* m = Mopboy_Get(i);
        const auto* holder = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(m->rig.holder);
        EXPECT_EQ(holder->modelEvaluator, &RigEval_MopBoy) << "mop boy " << i;
        ASSERT_EQ(holder->model, m->main);
        EXPECT_EQ(holder->armed, 0) << "mop boy " << i << ": his rig ran in the frame";
        for (uint32_t b : {1u, 5u, 11u, 30u, 35u}) {
            const float* v = &m->main->nodes[0].boneMatrices[b].m[0][0];
            for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite(v[k])) << "mop boy " << i << " bone " << b;
        }
    }
    // Ten cheerleaders are built; the gameplay's six cheerleader court actors pose six of them.
    int32_t courtCheerleaders = 0;
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr; a = Actor_NextInKindList(a)) ++courtCheerleaders;
    EXPECT_EQ(courtCheerleaders, 6);
    EXPECT_EQ(Added(CHEERLEADER_SHADOW_KIND), static_cast<uint32_t>(courtCheerleaders))
        << "every cheerleader with a court actor";
    EXPECT_EQ(Added(COACH_SHADOW_KIND), 4u) << "four coaches";
    uint32_t palettes = 0;
    for (int32_t i = 0; i < Cheerleader_GetCount(); ++i) palettes += Cheerleader_Get(i)->paletteDraws;
    // The referees and coaches in view drew their models into this frame.
    uint32_t drawn = 0;
    const auto DrawnNow = [frame](const MODEL_INSTANCE* m) {
        return m != nullptr && m->nodeCount > 0 && m->nodes[0].mesh != nullptr && m->nodes[0].mesh->frameTag == frame ? 1u : 0u;
    };
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) drawn += DrawnNow(Referee_Get(n)->main);
    for (int32_t i = 0; i < COACH_COUNT; ++i) drawn += DrawnNow(Coach_Get(i)->body);
    EXPECT_GT(drawn + palettes, 0u) << "people in view were drawn";
    EXPECT_TRUE(wrote) << "their draws went into the frame";
    EXPECT_GT(HostGfx_GetPrimitiveCount(device->device), primitives) << "the software device drew the frame's triangles";
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) EXPECT_EQ(Referee_Get(n)->worldMatrices, nullptr) << "pass 3 forgot the pose";

    // Each family's shutdown gives its one block back to the game heap, as the unload runs them.
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    for (void (*shutdown)() : {Mopboy_Shutdown, Mascot_Shutdown, Cheerleader_Shutdown, Referee_Shutdown, Coach_Shutdown}) {
        const uint32_t before = heap->GetAllocatedCount();
        shutdown();
        EXPECT_EQ(heap->GetAllocatedCount(), before - 1) << "one block a family";
    }
    Game_Unload();
    EXPECT_EQ(Referee_Get(1), nullptr);
    EXPECT_EQ(Mopboy_GetCount(), 0);
    EXPECT_EQ(Mascot_Get(), nullptr);
    EXPECT_EQ(Cheerleader_GetCount(), 0);
    EXPECT_EQ(Coach_Get(0), nullptr);
    EXPECT_EQ(HumanSkeleton_GetRefCount(), 0) << "every family gave the shared skeleton back";
}

// Referees: three different roles at every game's start, only the role's variant of the skin
// shown (with the shared uniform; anything else hidden), and sizes in [68/71, 73/71).
TEST_F(PeopleInAGame, RefereesTakeThreeDifferentRolesShowOnlyTheirVariantAndKeepTheirSizesInRange)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        Rand_GlobalSeed(seed);
        Referee_Shutdown();
        Referee_Init();
        bool roles[REFEREE_ROLES] = {};
        for (int32_t n = 1; n <= REFEREE_COUNT; ++n) {
            REFEREE* r = Referee_Get(n);
            ASSERT_NE(r, nullptr);
            EXPECT_FALSE(roles[r->role]) << "seed " << seed << ": role " << r->role << " twice";
            roles[r->role] = true;
            EXPECT_GE(r->scale, 0.9577465f);
            EXPECT_LT(r->scale, 1.0281690f);
            EXPECT_FLOAT_EQ(Referee_GetScale(n), r->scale);
            for (uint32_t i = 0; i < Actor_MaterialCount(r->main); ++i) {
                const MATERIAL* m = Actor_MaterialAt(r->main, i);
                bool variant = false;
                for (const auto& role : REFEREE_ROLE_TABLE) variant = variant || role[0] == m->nameHash;
                const bool shown = m->nameHash == REFEREE_MATERIAL_BODY || m->nameHash == REFEREE_ROLE_TABLE[r->role][0];
                EXPECT_EQ(m->layerMask, shown ? 0xFFFFFFFFu : 0u)
                    << "seed " << seed << " referee " << n << " material " << std::hex << m->nameHash
                    << (variant ? " (a variant)" : "");
            }
        }
    }
    EXPECT_EQ(Referee_GetScale(4), 1.0f) << "no fourth referee";
}

// Cheerleaders 6 to 9 wear the roles of 0 to 3; the first six wear every role once.
TEST_F(PeopleInAGame, TenCheerleadersWearSixRolesTheLastFourRepeatingTheFirstFour)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(Cheerleader_GetCount(), 10);
    bool seen[CHEERLEADER_ROLES] = {};
    for (int32_t i = 0; i < 6; ++i) seen[Cheerleader_Get(i)->role] = true;
    for (bool s : seen) EXPECT_TRUE(s);
    for (int32_t i = 6; i < 10; ++i) EXPECT_EQ(Cheerleader_Get(i)->role, Cheerleader_Get(i - 6)->role) << "cheerleader " << i;
}

// A coach's body type picks the thin or fat channel; any other byte gives both 0. His height gives
// his size, a height of 0 the regular size.
TEST_F(PeopleInAGame, ACoachsBodyTypeDrivesHisChannelsAndHisHeightHisSize)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    STAFF_RECORD* staff = RosterTeam_FindStaff(GameSettings_GetHomeTeam(), 0, 0);
    ASSERT_NE(staff, nullptr);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(staff);
    struct CASE {
        uint8_t type, height;
        float thin, fat, scale;
    };
    const CASE cases[] = {{1, 72, 1.0f, 0.0f, 1.0f}, {2, 80, 0.0f, 1.0f, 80.0f / 72.0f}, {0, 0, 0.0f, 0.0f, 1.0f},
                          {3, 200, 0.0f, 0.0f, COACH_HEIGHT_MAX / 72.0f}, {255, 30, 0.0f, 0.0f, COACH_HEIGHT_MIN / 72.0f}};
    for (const CASE& c : cases) {
        bytes[COACH_BODY_BYTE] = c.type;
        bytes[COACH_HEIGHT_BYTE] = c.height;
        Coach_Shutdown();
        Coach_Init();
        const COACH* coach = Coach_Get(0);
        ASSERT_NE(coach, nullptr);
        const SCENE_NODE* node = &coach->body->nodes[0];
        ASSERT_NE(node->morphWeights, nullptr);
        const int32_t thin = Skeleton_FindMorphTarget(node->mesh, u"New_mesh_thin");
        const int32_t fat = Skeleton_FindMorphTarget(node->mesh, u"New_mesh_fat");
        ASSERT_GE(thin, 0);
        ASSERT_GE(fat, 0);
        EXPECT_EQ(node->morphWeights[thin], c.thin) << "type " << int(c.type);
        EXPECT_EQ(node->morphWeights[fat], c.fat) << "type " << int(c.type);
        EXPECT_FLOAT_EQ(Coach_GetScale(0), c.scale) << "height " << int(c.height);
    }
}

// The eye parameter follows the head rig and the face record but never leaves [-0.2, 0.2]; with the
// sideline setting at 0 neither family draws and coach poses are dropped.
TEST_F(PeopleInAGame, TheEyeParameterStaysInItsLimitsAndTheSidelineSettingTurnsBothFamiliesOff)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    COACH* coach = Coach_Get(1);
    ASSERT_NE(coach, nullptr);
    ASSERT_EQ(coach->eyeParams, 1) << "the head's eye material has both parameters";
    Identity(pose, ACTOR_JOINTS);
    Identity(world, ACTOR_JOINTS);
    for (const float r7 : {-10.0f, -0.5f, 0.0f, 0.5f, 10.0f}) {
        const float face[COACH_FACE_FLOATS] = {0, 150, 300, 1, 0.5f, 0.5f, 0, r7};
        Coach_SetPose(1, pose, world, nullptr, nullptr, face);
        for (int32_t pass = 0; pass < 4; ++pass) coach->DrawPass(pass);
        EXPECT_GE(coach->eyeValues[0], -0.2f) << "r7 " << r7;
        EXPECT_LE(coach->eyeValues[0], 0.2f) << "r7 " << r7;
    }
    Settings_SetValue(SIDELINE_SETTING, 0);
    StandIn_ClearLog();
    MarkCasters();
    Coach_SetPose(1, pose, world, nullptr, nullptr, nullptr);
    EXPECT_EQ(coach->poseMatrices, nullptr) << "the pose is dropped";
    Cheerleader_SetPose(0, pose, world, nullptr, nullptr, nullptr);
    for (int32_t pass = 0; pass < 4; ++pass) {
        Coach_DrawPass(pass);
        Cheerleader_DrawPass(pass);
    }
    EXPECT_EQ(Added(CHEERLEADER_SHADOW_KIND), 0u);
    EXPECT_EQ(Added(COACH_SHADOW_KIND), 0u);
}

// A mop boy is hidden only strictly inside 100 cm of the eye; a hidden one keeps its pose.
TEST_F(PeopleInAGame, AMopBoyExactlyAMetreFromTheEyeIsDrawnAndAHiddenOneKeepsItsPose)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const VECTOR4 eye = *View_GetEyePosition(Camera_GetView());
    Identity(pose, ACTOR_JOINTS);
    struct CASE {
        float distance;
        int32_t hidden;
    };
    for (const CASE& c : {CASE{100.0f, 0}, CASE{99.0f, 1}, CASE{400.0f, 0}}) {
        Identity(world, ACTOR_JOINTS);
        world[0].m[3][0] = eye.x + c.distance;
        world[0].m[3][1] = eye.y;
        world[0].m[3][2] = eye.z;
        Mopboy_SetPose(0, pose, world);
        Mopboy_SetPose(1, nullptr, nullptr);
        MOPBOY* m = Mopboy_Get(0);
        EXPECT_EQ(m->nearCamera, c.hidden) << c.distance << " cm";
        StandIn_ClearLog();
        MarkCasters();
        for (int32_t pass = 0; pass < 4; ++pass) Mopboy_DrawPass(pass);
        EXPECT_EQ(Added(MOPBOY_SHADOW_KIND), c.hidden ? 0u : 1u) << c.distance << " cm";
        EXPECT_EQ(m->poseMatrices != nullptr, c.hidden != 0) << "a hidden mop boy keeps its pose; a drawn one forgets it";
    }
}

// A referee's hand poses come with his pose only when both are given and are forgotten with the
// pose. The game holds the game data's two hand clips and the sample referee's skeleton has his
// finger bones, so his finger rig is built and both hands take the clips' poses.
TEST_F(PeopleInAGame, ARefereesHandPosesComeOnlyWithBothHandsAndGoWithThePose)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(HandPose_GetUseCount(), 1) << "the player models hold the hand clips";
    EXPECT_NE(HandPose_GetClip(0), nullptr);
    EXPECT_NE(HandPose_GetClip(1), nullptr);
    Identity(pose, ACTOR_JOINTS);
    Identity(world, ACTOR_JOINTS);
    REFEREE* r = Referee_Get(2);
    ASSERT_NE(r, nullptr);
    ANM_POSE_ENTRY left{}, right{};
    left.rotation.w = right.rotation.w = 1.0f;
    struct CASE {
        const ANM_POSE_ENTRY* left;
        const ANM_POSE_ENTRY* right;
        int32_t applied;
    };
    for (const CASE& c : {CASE{&left, &right, 1}, CASE{nullptr, nullptr, 0}, CASE{&left, nullptr, 0}}) {
        Referee_SetPose(2, pose, world, c.left, c.right);
        EXPECT_EQ(r->handPoses, c.applied);
        StandIn_ClearLog();
        MarkCasters();
        const uint32_t posed = HandPose_GetAppliedCount();
        for (int32_t pass = 0; pass < 4; ++pass) r->DrawPass(pass);
        EXPECT_EQ(r->hands.valid, 1) << "the sample's referee has his thirty finger bones";
        EXPECT_EQ(HandPose_GetAppliedCount() - posed, c.applied ? 2u : 0u)
            << "both hands posed after his skeleton's evaluation, and only with both poses";
        EXPECT_EQ(r->handPoses, 0) << "pass 3 forgets them";
    }
    Game_Unload();
    EXPECT_EQ(HandPose_GetUseCount(), 0) << "and the unload releases them";
}

// A referee away from centre court whose clip left his pose's other entries cleared (a translation
// row of w 0, as the sample's one-entry clips leave them) is drawn about his root: no bone that
// his skin follows stands back at the court's centre, which drew long lines across the floor.
TEST_F(PeopleInAGame, ARefereePosedFromClearedEntriesDrawsEveryBoneAboutHisRoot)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Identity(pose, ACTOR_JOINTS);
    Identity(world, ACTOR_JOINTS);
    for (int32_t j = 1; j < ACTOR_SAMPLED_JOINTS; ++j) pose[j].m[3][3] = 0.0f;
    const float at[3] = {714.4f, 0.0f, -91.4f};
    for (MATRIX4* m : {&pose[0], &world[0]})
        for (int k = 0; k < 3; ++k) m->m[3][k] = at[k];
    REFEREE* r = Referee_Get(1);
    ASSERT_NE(r, nullptr);
    Referee_SetPose(1, pose, world, nullptr, nullptr);
    r->DrawPass(ACTOR_PASS_PREPARE);
    r->DrawPass(ACTOR_PASS_MAIN);
    const SCENE_NODE& node = r->main->nodes[0];
    ASSERT_GE(Skeleton_GetBoneCount(node.mesh), 122u);
    const std::vector<uint32_t> skinned = {0, 1, 6, 9, 10, 13, 18, 21, 22, 25, 26, 54, 59, 64, 82, 87, 92};
    for (uint32_t b : skinned) {
        const float* t = node.boneMatrices[b].m[3];
        EXPECT_LT(std::hypot(t[0] - at[0], t[2] - at[2]), 120.0f) << "bone " << b << " stands at " << t[0] << ", " << t[2];
    }
    EXPECT_GT(node.boneMatrices[26].m[3][1], node.boneMatrices[0].m[3][1] + 40.0f) << "his chest over his root";
    r->DrawPass(ACTOR_PASS_END);
    Game_Unload();
}

// The director's request (its function 87) asks for the sample folder's "announcers" data set; the
// game's frames load it and its callback builds both sideline broadcasters, the second one taller.
// A broadcaster posed for a frame casts his floor shadow; one given no pose since his last finish
// pass casts none. The director's release takes the pair away and the unload frees what is left.
TEST_F(PeopleInAGame, TheDirectorsRequestBuildsBothBroadcastersFromTheirDataSetAndOnlyAPosedOneCasts)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Announcer_Get(ANNOUNCER_STREET), nullptr) << "an exhibition has no street announcer";
    ASSERT_EQ(Announcer_IsSidelineMissing(), 1);
    constexpr uint32_t kEvent = 236, kGroup = 9;
    DIRSCRIPT script;
    script.id = 0xA770u;
    DirScript_AddRule(&script, kEvent,
                      DirScript_Rule(10, 0, 0, 1u << kGroup, {DIRSCRIPT_INSTRUCTION{87, {}}, DirScript_Wait(1000.0f)}));
    SCRIPT_BLOCK block(DirScript_Write(script));
    ASSERT_TRUE(block.Register());
    const int32_t directing = Director_IsEnabled();
    Director_SetEnabled(1);
    DIRECTOR_EVENT e{};
    e.type = kEvent;
    Director_HandleEvent(&e);
    for (int32_t i = 0; i < 300 && Announcer_IsSidelineMissing(); ++i) {
        Loading_WaitIdle(Loading_GetManager());
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    Director_UnregisterScript(block.Script());
    Director_SetEnabled(directing);
    ASSERT_EQ(Announcer_IsSidelineMissing(), 0) << "the set came and its callback built both";
    for (int32_t slot : {ANNOUNCER_SIDELINE_A, ANNOUNCER_SIDELINE_B}) {
        ASSERT_EQ(Announcer_Get(slot)->HasModel(), 1) << "broadcaster " << slot;
        const SCENE_NODE* node = &Announcer_Get(slot)->body->nodes[0];
        const int32_t thin = Skeleton_FindMorphTarget(node->mesh, u"thin");
        ASSERT_GE(thin, 0);
        EXPECT_EQ(node->morphWeights[thin], slot == ANNOUNCER_SIDELINE_A ? 1.0f : 0.0f) << "broadcaster " << slot;
        EXPECT_EQ(Announcer_Get(slot)->hands.valid, 1) << "broadcaster " << slot << ": a finger rig over his body's fingers";
    }
    EXPECT_FLOAT_EQ(Announcer_GetScale(ANNOUNCER_SIDELINE_A), 1.0f);
    EXPECT_FLOAT_EQ(Announcer_GetScale(ANNOUNCER_SIDELINE_B), 78.0f / 72.0f);
    EXPECT_EQ(Announcer_Get(ANNOUNCER_SIDELINE_A)->head == Announcer_Get(ANNOUNCER_SIDELINE_B)->head, false)
        << "each has his own copies";

    // The finals presenter from the same set: his head runs the announcer head rig, checked against
    // the folder's presenter head, and a posed frame writes finite bones with his weights at rest.
    {
        ASSERT_EQ(Announcer_CreateFinalsPresenter(), 1);
        ANNOUNCER* presenter = Announcer_Get(ANNOUNCER_PRESENTER);
        ASSERT_NE(presenter, nullptr);
        const auto* head = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(presenter->headRig.holder);
        EXPECT_EQ(head->plainEvaluator, &RigEval_AnnouncerHead);
        ASSERT_EQ(head->model, presenter->head);
        MATRIX4 root[ACTOR_JOINTS], joints[ACTOR_JOINTS];
        Identity(root, ACTOR_JOINTS);
        Identity(joints, ACTOR_JOINTS);
        float zero[ANNOUNCER_CONTROL_VALUES] = {};
        Announcer_SetAnimation(ANNOUNCER_PRESENTER, root, joints, zero, nullptr, nullptr);
        for (int32_t pass = 0; pass < 4; ++pass) presenter->DrawPass(pass);
        EXPECT_EQ(head->armed, 0) << "armed and run in the frame";
        const SCENE_NODE* node = &presenter->head->nodes[0];
        for (uint32_t b = 0; b < Skeleton_GetBoneCount(node->mesh); ++b)
            for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite((&node->boneMatrices[b].m[0][0])[k])) << "bone " << b;
        for (uint32_t w = 0; w < 6; ++w) EXPECT_EQ(node->morphWeights[w], 0.0f) << "weight " << w << " of a face at rest";
        Announcer_DestroyFinalsPresenter();
        EXPECT_EQ(Announcer_Get(ANNOUNCER_PRESENTER), nullptr);
    }

    Identity(pose, ACTOR_JOINTS);
    Identity(world, ACTOR_JOINTS);
    float controls[ANNOUNCER_CONTROL_VALUES] = {};
    for (int32_t frame = 0; frame < 2; ++frame) {
        if (frame == 0) Announcer_SetAnimation(ANNOUNCER_SIDELINE_B, pose, world, controls, nullptr, nullptr);
        MarkCasters();
        for (int32_t pass = 0; pass < 4; ++pass) Announcer_DrawPassAll(pass);
        EXPECT_EQ(Added(ANNOUNCER_SHADOW_KIND), frame == 0 ? 1u : 0u) << "frame " << frame;
    }
    EXPECT_EQ(Announcer_Get(ANNOUNCER_SIDELINE_B)->bones, nullptr) << "the finish pass forgot the pose";

    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    const uint32_t before = heap->GetAllocatedCount();
    Announcer_ReleaseSideline();
    EXPECT_EQ(Announcer_IsSidelineMissing(), 1);
    EXPECT_EQ(heap->GetAllocatedCount(), before - 6) << "each broadcaster's actor and his two model copies";
    EXPECT_EQ(GameDataSet_GetState()->holders, 0) << "the set is let go";
}

// Only the street dunk event (game type 7, sub-type 4) builds the street announcer, over the game
// data's loaded models; his draw runs both rigs in the prepare pass and his shadow in the main one.
TEST_F(PeopleInAGame, OnlyTheStreetDunkEventBuildsTheStreetAnnouncerWhoDrawsOnlyWhenPosed)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const int32_t type = settings->gameType, sub = settings->subType;
    struct CASE {
        int32_t type, sub, built;
    };
    for (const CASE& c : {CASE{7, 4, 1}, CASE{7, 5, 0}, CASE{0, 4, 0}, CASE{7, 4, 1}}) {
        Announcer_DestroyAll();
        settings->gameType = c.type;
        settings->subType = c.sub;
        EXPECT_EQ(Announcer_CreateStreet(), c.built) << "type " << c.type << " sub-type " << c.sub;
        EXPECT_EQ(Announcer_Get(ANNOUNCER_STREET) != nullptr, c.built == 1);
    }
    settings->gameType = type;
    settings->subType = sub;
    ANNOUNCER* street = Announcer_Get(ANNOUNCER_STREET);
    ASSERT_EQ(street->HasModel(), 1);
    EXPECT_FLOAT_EQ(Announcer_GetScale(ANNOUNCER_STREET), 1.0f);
    EXPECT_EQ(Announcer_GetScale(ANNOUNCER_PRESENTER), 0.0f) << "no presenter yet";
    Identity(pose, ACTOR_JOINTS);
    Identity(world, ACTOR_JOINTS);
    float controls[ANNOUNCER_CONTROL_VALUES] = {};
    ANM_POSE_ENTRY hand{};
    hand.rotation.w = 1.0f;
    Announcer_SetAnimation(ANNOUNCER_STREET, pose, world, controls, &hand, nullptr);
    EXPECT_EQ(street->handPoses, 0) << "one hand pose alone is not taken";
    Announcer_SetAnimation(ANNOUNCER_STREET, pose, world, controls, &hand, &hand);
    EXPECT_EQ(street->handPoses, 1);
    MarkCasters();
    Announcer_DrawPassAll(0);
    EXPECT_EQ(Added(ANNOUNCER_SHADOW_KIND), 1u) << "the prepare pass casts his shadow";
    for (int32_t pass = 1; pass < 4; ++pass) Announcer_DrawPassAll(pass);
    EXPECT_EQ(street->handPoses, 0);
    MarkCasters();
    for (int32_t pass = 0; pass < 4; ++pass) Announcer_DrawPassAll(pass);
    EXPECT_EQ(Added(ANNOUNCER_SHADOW_KIND), 0u) << "not posed again: nothing";
    Game_Unload();
    EXPECT_EQ(Announcer_Get(ANNOUNCER_STREET), nullptr) << "the unload destroys every figure";
}


// The mascot wears the home package's four textures on both of its materials and each of its
// set-ups writes the arena's tweaks; the mop boys take their pants colour and logo from the home
// package and the rest from the shared one, and only their reflection set-ups write the tweaks.
TEST_F(PeopleInAGame, TheMascotAndTheMopBoysWearTheirTexturesFromTheHomeAndTheSharedPackages)
{
    // The program's checked texture handler binds the archives' textures as they load.
    BindTextures();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const NAME_HASH home = Hash_Narrow("HOME");
    const auto Bound = [](MATERIAL* m, NAME_HASH sampler) { return MaterialSlot_GetTexture(Material_FindTextureSlot(m, sampler)); };
    uint32_t since = ArenaLight_GetState()->tweakedCount;
    const auto Tweaked = [&since](MATERIAL* m) { return Arena_CountTweaked(m, since); };

    MASCOT* mascot = Mascot_Get();
    ASSERT_NE(mascot, nullptr);
    StandIn_ClearLog();
    since = ArenaLight_GetState()->tweakedCount;
    Mascot_SetupMaterials(mascot);
    const struct {
        NAME_HASH sampler;
        const char16_t* texture;
    } mascotTextures[] = {{ACTOR_SAMPLER_COLOR, u"mascot"},
                          {ACTOR_SAMPLER_NORMAL, u"mascot_normal"},
                          {ACTOR_SAMPLER_SPECULAR, u"mascot_gloss"},
                          {ACTOR_SAMPLER_OCCLUSION, u"mascot_ao"}};
    for (NAME_HASH name : {MASCOT_MATERIAL_BODY, MASCOT_MATERIAL_FUR}) {
        MATERIAL* m = Scene_FindEntryById(mascot->main, name);
        ASSERT_NE(m, nullptr) << std::hex << name;
        for (const auto& t : mascotTextures) {
            TEXTURE_RECORD* expected = Actor_FindTexture(home, Hash_Wide(t.texture));
            ASSERT_NE(expected, nullptr) << "the team archive carries the mascot's textures";
            EXPECT_EQ(Bound(m, t.sampler), expected) << std::hex << name << " sampler " << t.sampler;
        }
        EXPECT_EQ(Tweaked(m), 1u) << "a mascot set-up writes the arena's tweaks";
    }

    MOPBOY* mop = Mopboy_Get(1);
    ASSERT_NE(mop, nullptr);
    ASSERT_NE(mop->reflection, nullptr);
    StandIn_ClearLog();
    since = ArenaLight_GetState()->tweakedCount;
    Mopboy_SetupMaterials(mop);
    const struct {
        NAME_HASH material;
        NAME_HASH package;
        const char* colour;
    } mainColours[] = {{MOPBOY_MATERIAL_FACE, 0, "bboyface01"},
                       {MOPBOY_MATERIAL_PANTS, home, "bboy"},
                       {MOPBOY_MATERIAL_SHIRT, 0, "bbshirt"},
                       {MOPBOY_MATERIAL_LOGO, home, "logo"}};
    for (const auto& c : mainColours) {
        MATERIAL* m = Scene_FindEntryById(mop->main, c.material);
        ASSERT_NE(m, nullptr) << std::hex << c.material;
        TEXTURE_RECORD* expected = Actor_FindTexture(c.package, Hash_Narrow(c.colour));
        ASSERT_NE(expected, nullptr) << c.colour;
        EXPECT_EQ(Bound(m, ACTOR_SAMPLER_COLOR), expected) << c.colour;
        EXPECT_EQ(Tweaked(m), 0u) << "a main set-up of a mop boy leaves the tweaks alone";
        if (c.material == MOPBOY_MATERIAL_LOGO) continue;
        MATERIAL* r = Scene_FindEntryById(mop->reflection, c.material);
        ASSERT_NE(r, nullptr) << std::hex << c.material;
        EXPECT_EQ(Bound(r, ACTOR_SAMPLER_REFLECTION), expected) << "reflection " << c.colour;
        EXPECT_EQ(Tweaked(r), 1u) << "its reflection set-up writes them";
    }
    EXPECT_EQ(Bound(Scene_FindEntryById(mop->main, MOPBOY_MATERIAL_PANTS), ACTOR_SAMPLER_NORMAL),
              Actor_FindTexture(0, Hash_Narrow("bbpants_normal")));
}

// With the archives' textures bound as the program binds them, the referees, cheerleaders and
// coaches find the folder's texture under every name their roles and packages give: a referee's
// uniform and role skin (and its reflection), a cheerleader's home, role and common parts (and
// her reflection's role colour), a coach's skin from his package, his outfit and his hair. The six
// outfits are dealt one a coach.
TEST_F(PeopleInAGame, RefereesCheerleadersAndCoachesFindEveryTextureTheirRolesAndPackagesName)
{
    BindTextures();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const NAME_HASH home = Hash_Narrow("HOME");
    const auto Bound = [](MATERIAL* m, NAME_HASH sampler) { return MaterialSlot_GetTexture(Material_FindTextureSlot(m, sampler)); };
    const auto Expect = [&](MODEL_INSTANCE* model, NAME_HASH material, NAME_HASH sampler, TEXTURE_RECORD* texture,
                            const std::string& what) {
        MATERIAL* m = Scene_FindEntryById(model, material);
        ASSERT_NE(m, nullptr) << what << ": the model has the material";
        ASSERT_NE(texture, nullptr) << what << ": the folder has the texture";
        EXPECT_EQ(Bound(m, sampler), texture) << what;
        EXPECT_EQ(m->layerMask, 0xFFFFFFFFu) << what << ": shown";
    };
    const NAME_HASH five[5] = {ACTOR_SAMPLER_COLOR, ACTOR_SAMPLER_NORMAL, ACTOR_SAMPLER_SPECULAR, ACTOR_SAMPLER_OCCLUSION,
                               REFEREE_SAMPLER_EXTRA};
    for (int32_t n = 1; n <= REFEREE_COUNT; ++n) {
        REFEREE* r = Referee_Get(n);
        ASSERT_NE(r, nullptr);
        const NAME_HASH* w = REFEREE_ROLE_TABLE[r->role];
        const std::string who = "referee " + std::to_string(n);
        for (int32_t s = 0; s < 5; ++s) {
            Expect(r->main, REFEREE_MATERIAL_BODY, five[s], Actor_FindTexture(0, w[1 + s]), who + " uniform");
            Expect(r->main, w[0], five[s], Actor_FindTexture(0, w[6 + s]), who + " skin");
        }
        Expect(r->reflection, REFEREE_REFLECTION_SKIN, ACTOR_SAMPLER_REFLECTION, Actor_FindTexture(0, w[6]), who + " reflection");
    }
    for (int32_t i = 0; i < Cheerleader_GetCount(); ++i) {
        CHEERLEADER* c = Cheerleader_Get(i);
        const NAME_HASH* w = CHEERLEADER_ROLE_TABLE[c->role];
        const std::string who = "cheerleader " + std::to_string(i);
        TEXTURE_RECORD* homeColour = Actor_FindTexture(home, w[3]);
        if (homeColour == nullptr) homeColour = Actor_FindTexture(0, w[3]);
        for (int32_t s = 0; s < 4; ++s) {
            Expect(c->main, w[0], five[s], Actor_FindTexture(0, w[8 + s]), who + " variant A");
            Expect(c->main, w[1], five[s], Actor_FindTexture(0, w[13 + s]), who + " variant B");
            Expect(c->main, CHEERLEADER_MATERIAL_COMMON, five[s], Actor_FindTexture(0, w[18 + s]), who + " common");
        }
        Expect(c->main, CHEERLEADER_MATERIAL_HOME, ACTOR_SAMPLER_COLOR, homeColour, who + " home");
        Expect(c->reflection, CHEERLEADER_REFLECTION_VARIANT, ACTOR_SAMPLER_REFLECTION, Actor_FindTexture(0, w[8]),
               who + " reflection");
    }
    std::vector<const TEXTURE_RECORD*> outfits;
    for (int32_t i = 0; i < COACH_COUNT; ++i) {
        COACH* c = Coach_Get(i);
        ASSERT_NE(c, nullptr);
        const std::string who = "coach " + std::to_string(i);
        Expect(c->body, COACH_MATERIAL_SKIN, Hash_Narrow("SkinColorSampler"), Actor_FindTexture(c->package, Hash_Narrow("face")),
               who + " skin");
        Expect(c->head, 0x7350B339u, ACTOR_SAMPLER_COLOR, Actor_FindTexture(c->package, Hash_Narrow("hair")), who + " hair");
        MATERIAL* clothes = Scene_FindEntryById(c->body, 0x770C253Fu);
        ASSERT_NE(clothes, nullptr);
        const TEXTURE_RECORD* outfit = Bound(clothes, ACTOR_SAMPLER_COLOR);
        bool dealt = false;
        for (NAME_HASH o : COACH_OUTFITS) dealt = dealt || (outfit != nullptr && outfit == Actor_FindTexture(0, o));
        EXPECT_TRUE(dealt) << who << " wears one of the six outfits";
        EXPECT_EQ(std::count(outfits.begin(), outfits.end(), outfit), 0) << who << "'s outfit is his own";
        outfits.push_back(outfit);
    }
}

// Every person the writer makes whose skeleton outgrows the shader's bone constants draws each
// subset through a remap that fits them, and each vertex names a slot of its subset's remap that
// holds one of the skeleton's bones: a slot past the constants reads as nothing, and the coaches'
// and the players' boxes on high bones were drawn as long thin lines to the hall's origin.
std::vector<std::pair<std::string, PEOPLE_MODEL>> WrittenPeople()
{
    std::vector<std::pair<std::string, PEOPLE_MODEL>> models;
    for (const PEOPLE_ENTRY& e : PeopleWriter_GlobalModels()) models.emplace_back("global " + std::to_string(e.name), e.model);
    for (int32_t sideline = 0; sideline < 2; ++sideline)
        for (const PEOPLE_ENTRY& e : PeopleWriter_AnnouncerModels(sideline))
            models.emplace_back("announcer " + std::to_string(e.name), e.model);
    models.emplace_back("mascot", PeopleWriter_MascotModel());
    models.emplace_back("coach head", PeopleWriter_CoachHeadModel());
    for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels()) models.emplace_back("player " + std::to_string(e.name), e.model);
    return models;
}

TEST(PeopleWriterRemaps, EveryRemappedVertexNamesASlotInsideTheShadersBoneConstants)
{
    uint32_t remapped = 0, highBones = 0;
    for (const auto& [who, model] : WrittenPeople()) {
        const SCENE_DESC scene = PeopleWriter_Scene(model);
        for (const SCENE_MESH& mesh : scene.meshes) {
            if (mesh.streams.empty()) continue;
            const SCENE_STREAM& stream = mesh.streams[0];
            ASSERT_GE(stream.stride, 20u) << who;
            const uint32_t vertexCount = static_cast<uint32_t>(stream.data.size() / stream.stride);
            for (size_t s = 0; s < mesh.subsets.size(); ++s) {
                const SCENE_SUBSET& sub = mesh.subsets[s];
                if (sub.boneRemap.empty()) continue;
                ++remapped;
                ASSERT_LE(sub.boneRemap.size(), static_cast<size_t>(HOSTGFX_SKIN_BONES)) << who << " subset " << s;
                ASSERT_LE(static_cast<uint64_t>(sub.baseVertex) + sub.vertexCount, vertexCount) << who << " subset " << s;
                for (uint32_t v = 0; v < sub.vertexCount; ++v) {
                    const uint8_t slot = stream.data[(static_cast<size_t>(sub.baseVertex) + v) * stream.stride + 16];
                    ASSERT_LT(slot, sub.boneRemap.size()) << who << " subset " << s << " vertex " << v;
                    const int16_t bone = sub.boneRemap[slot];
                    ASSERT_GE(bone, 0) << who << " subset " << s << " vertex " << v;
                    ASSERT_LT(static_cast<size_t>(bone), mesh.bones.size()) << who << " subset " << s << " vertex " << v;
                    highBones += static_cast<uint32_t>(bone) >= HOSTGFX_SKIN_BONES;
                }
            }
        }
    }
    EXPECT_GT(remapped, 0u) << "some people outgrow the bone constants";
    EXPECT_GT(highBones, 0u) << "some of their boxes ride bones past the constants' count";
}

// A player's body has a basketball player's build: every part of it is closed and faces out
// (its signed volume is positive), the jersey spans a man's shoulders and chest, the shorts stop at
// the knees with bare shins below them and shoes on the feet, and the parts a player is drawn with
// stay within a low-polygon budget. The bodies were boxes 26 cm across the chest and 8 cm across
// the arms, flat where a bone lies level, in shorts down to the ankles.
TEST(PeopleWriterBodies, APlayersBodyHasABasketballPlayersBuildWithShortsShinsAndShoes)
{
    PEOPLE_MODEL body;
    for (const PEOPLE_ENTRY& e : PlayerWriter_GlobalModels())
        if (e.model.name == u"player_bench") body = e.model;
    ASSERT_FALSE(body.materials.empty());
    const SCENE_DESC scene = PeopleWriter_Scene(body);
    ASSERT_FALSE(scene.meshes.empty());
    const SCENE_MESH& mesh = scene.meshes.front();
    ASSERT_FALSE(mesh.streams.empty());
    const SCENE_STREAM& stream = mesh.streams.front();
    struct PART {
        float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f, back = 1e9f, front = -1e9f;
        double volume = 0.0;
        uint32_t triangles = 0;
    };
    const auto Part = [&](NAME_HASH material) {
        PART part;
        for (const SCENE_SUBSET& sub : mesh.subsets) {
            if (body.materials[sub.material].name != material) continue;
            part.triangles += sub.primitiveCount;
            for (uint32_t t = 0; t < sub.primitiveCount; ++t) {
                float p[3][3];
                for (int32_t k = 0; k < 3; ++k) {
                    const uint32_t v = static_cast<uint32_t>(sub.baseVertex) + mesh.indices[sub.startIndex + 3 * t + static_cast<uint32_t>(k)];
                    std::memcpy(p[k], stream.data.data() + static_cast<size_t>(v) * stream.stride, sizeof(p[k]));
                    part.left = std::min(part.left, p[k][0]);
                    part.right = std::max(part.right, p[k][0]);
                    part.low = std::min(part.low, p[k][1]);
                    part.high = std::max(part.high, p[k][1]);
                    part.back = std::min(part.back, p[k][2]);
                    part.front = std::max(part.front, p[k][2]);
                }
                // The corners' turn faces out, so each triangle adds its cone to the origin.
                part.volume += (p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) - p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                                p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0])) /
                               6.0;
            }
        }
        return part;
    };
    const PART skin = Part(PLAYER_MAT_CHEST), shins = Part(PLAYER_MAT_LEGS), jersey = Part(PLAYER_MAT_JERSEY),
               shorts = Part(PLAYER_MAT_SHORTS), shoes = Part(PLAYER_MAT_SHOE);
    const PART* parts[] = {&skin, &shins, &jersey, &shorts, &shoes};
    uint32_t triangles = 0;
    for (const PART* part : parts) {
        EXPECT_GT(part->triangles, 0u);
        EXPECT_GT(part->volume, 0.0) << "closed and facing out";
        triangles += part->triangles;
    }
    EXPECT_LE(triangles, 1500u) << "a low-polygon body";
    EXPECT_GE(jersey.right - jersey.left, 36.0f) << "the jersey spans a man's chest";
    EXPECT_GE(jersey.front - jersey.back, 20.0f) << "and its depth";
    const float knee = HumanSkeleton_BindPosition(3).y, ankle = HumanSkeleton_BindPosition(4).y;
    EXPECT_GE(shorts.right - shorts.left, 36.0f) << "the shorts round both thighs";
    EXPECT_GT(shorts.low, knee - 4.0f) << "the shorts stop at the knees";
    EXPECT_LT(shins.high, knee + 4.0f);
    EXPECT_LT(shins.low, ankle + 4.0f) << "bare shins down to the ankles";
    EXPECT_LT(shoes.low, ankle - 4.0f) << "shoes on the feet";
    EXPECT_GT(shoes.front - shoes.back, 20.0f) << "a shoe's length";
}

// People are opaque: every pass of their effects turns blending off rather than drawing with the
// blend state the draw before left (the floor shadows' added every uniform onto the floor, and
// both teams came out the same pale colour).
TEST(PeopleWriterEffects, EveryPassOfAPersonDrawsWithBlendingOff)
{
    constexpr uint32_t kBlending = 13;
    uint32_t passes = 0;
    for (const auto& [who, model] : WrittenPeople()) {
        const SCENE_DESC scene = PeopleWriter_Scene(model);
        for (const EFFECT_DESC& fx : scene.effects)
            for (const EB_TECHNIQUE& t : fx.techniques)
                for (const EB_PASS& pass : t.passes) {
                    ++passes;
                    bool off = false;
                    for (const EB_STATE& state : pass.fixedStates) off = off || (state.id == kBlending && state.value == 0);
                    EXPECT_TRUE(off) << who << " technique " << t.name;
                }
    }
    EXPECT_GT(passes, 0u);
}

// The coach-mode label's words are in the sample text tables of both languages.
TEST(CoachModeLabel, TheSampleTextTablesCarryItsWordsInBothLanguages)
{
    for (const auto& [german, words] : {std::pair{false, u"Coach Mode"}, std::pair{true, u"Trainermodus"}}) {
        std::vector<TEXT_TABLE_ROW> rows;
        OverlayTexts_AddSample(&rows, german);
        int32_t found = 0;
        for (const TEXT_TABLE_ROW& r : rows)
            if (r.id == COACH_MODE_LABEL_TEXT) {
                ++found;
                EXPECT_EQ(r.text, std::u16string(words));
            }
        EXPECT_EQ(found, 1) << (german ? "German" : "English");
    }
}

// The game's 2D draw reads both sides' coach-mode switches for the label, and none while the
// presentation holds the screen; drawing the labels leaves the view as it found it.
TEST_F(PeopleInAGame, TheCoachModeLabelIsLeftOutWhileThePresentationHoldsTheScreenAndPutsTheViewBack)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    TEAM_CONTROL_RECORD* controls[2] = {TeamAI_GetControlRecord(0), TeamAI_GetControlRecord(1)};
    ASSERT_NE(controls[0], nullptr);
    ASSERT_NE(controls[1], nullptr);
    const uint32_t flags[2] = {controls[0]->flags, controls[1]->flags};
    struct CASE {
        int32_t presentation;
        uint32_t controlled;  // bit per side
        uint32_t asked;       // the sides whose switch the label reads
    };
    const int32_t switches[2] = {CoachSettings_Get(0)->toggles[0], CoachSettings_Get(1)->toggles[0]};
    for (const CASE& c : {CASE{0, 3u, 3u}, CASE{0, 1u, 3u}, CASE{1, 3u, 0u}}) {
        Halftime_SetState(c.presentation != 0 ? 1u : 0u);  // the halftime sequence holds the screen
        EXPECT_EQ(Game_GetPresentationState(), c.presentation);
        for (int32_t side = 0; side < 2; ++side) {
            CoachSettings_Get(side)->toggles[0] = 1;
            EXPECT_EQ(CoachMode_IsSwitchOn(side), 1) << "the coaching switch of the side's options";
            controls[side]->flags = (c.controlled >> side & 1u) != 0 ? flags[side] | 1u : flags[side] & ~1u;
        }
        CAMERA_VIEW before;
        View_GetCurrent(&before);
        Gfx_BeginFrame();
        Game_DrawOverlays();
        Gfx_EndFrame();
        Gfx_WaitForPusher();
        CAMERA_VIEW after;
        View_GetCurrent(&after);
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the label puts the view back";
    }
    Halftime_SetState(0);
    for (int32_t side = 0; side < 2; ++side) {
        CoachSettings_Get(side)->toggles[0] = 0;
        EXPECT_EQ(CoachMode_IsSwitchOn(side), 0);
        CoachSettings_Get(side)->toggles[0] = switches[side];
    }
    controls[0]->flags = flags[0];
    controls[1]->flags = flags[1];
}


// With the sample fonts loaded the label is seen: the home side's from 100 pixels in on the left,
// the away side's up to 100 pixels in on the right, both 100 down from the top, and nothing of a
// side whose switch is off.
TEST_F(PeopleInAGame, TheCoachModeLabelIsSeenInTheCornerOfEachSideWhoseSwitchIsOn)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(Archive_SaveFile(tmp / "fonts.iff", TextSample_FontsArchive()));
    const std::string path = tmp / "fonts.iff";
    const std::u16string wide(path.begin(), path.end());
    ZQSTATICCONTEXT fonts;
    ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &fonts, FONT_PACKAGE, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                   u"coach-mode label test", 1),
              1)
        << fonts.errorText;
    FontStyle_Refresh();
    struct FONTS_LOADED {
        ZQSTATICCONTEXT* fonts;
        ~FONTS_LOADED()
        {
            Gfx_WaitForPusher();
            fonts->Unload();
            FontStyle_Refresh();
        }
    } loaded{&fonts};
    ASSERT_NE(FontStyle_Find(COACH_MODE_LABEL_FONT)->font, nullptr) << "the sample fonts carry the label's face";
    TEAM_CONTROL_RECORD* controls[2] = {TeamAI_GetControlRecord(0), TeamAI_GetControlRecord(1)};
    const uint32_t flags[2] = {controls[0]->flags, controls[1]->flags};
    controls[0]->flags |= 1u;
    controls[1]->flags |= 1u;
    CAMERA_VIEW screen;
    View_InitScreen(&screen, nullptr);
    const float viewWidth = 2.0f * screen.volume[4];
    // The lit pixels' box of one frame holding only the labels.
    struct BOX {
        int32_t lit = 0, left = 1 << 30, right = -1, top = 1 << 30;
    };
    const auto Frame = [&](int32_t home, int32_t away, float* pixelsPerUnit) {
        CoachSettings_Get(0)->toggles[0] = home;
        CoachSettings_Get(1)->toggles[0] = away;
        GFX_DEVICE* d = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        CoachMode_DrawModule();
        Gfx_EndFrame();
        Gfx_WaitForPusher();
        for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
        BOX box;
        const HostGfxFrame* f = HostGfx_GetFrame(d->device);
        if (f == nullptr || f->pixels == nullptr) return box;
        *pixelsPerUnit = static_cast<float>(f->width) / viewWidth;
        const int32_t w = static_cast<int32_t>(f->width), h = static_cast<int32_t>(f->height);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (f->pixels[y * w + x] != 0xFF000000u) {
                    ++box.lit;
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                }
        return box;
    };
    float scale = 1.0f;
    const BOX none = Frame(0, 0, &scale);
    const BOX home = Frame(1, 0, &scale);
    const BOX away = Frame(0, 1, &scale);
    Halftime_SetState(1);
    const BOX held = Frame(1, 1, &scale);
    Halftime_SetState(0);
    controls[0]->flags = flags[0];
    controls[1]->flags = flags[1];
    CoachSettings_Get(0)->toggles[0] = 0;
    CoachSettings_Get(1)->toggles[0] = 0;
    const float inset = COACH_MODE_LABEL_INSET * scale;
    EXPECT_EQ(none.lit, 0) << "no switch on, no label";
    EXPECT_EQ(held.lit, 0) << "no label while the halftime sequence holds the screen";
    ASSERT_GT(home.lit, 0) << "the home label is seen";
    ASSERT_GT(away.lit, 0) << "the away label is seen";
    EXPECT_GE(home.left, static_cast<int32_t>(inset) - 2) << "100 in from the left";
    EXPECT_LT(home.right, static_cast<int32_t>(viewWidth * scale / 2.0f));
    EXPECT_LE(away.right, static_cast<int32_t>(viewWidth * scale - inset) + 2) << "100 in from the right";
    EXPECT_GT(away.left, static_cast<int32_t>(viewWidth * scale / 2.0f));
    EXPECT_GE(home.top, static_cast<int32_t>(inset) - 2) << "100 down";
    EXPECT_GE(away.top, static_cast<int32_t>(inset) - 2);
}

}  // namespace
