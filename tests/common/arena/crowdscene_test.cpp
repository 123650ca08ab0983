// The crowd scene: seat shades against the reference height, seat colours running on across
// rows, the actors' off-screen records and their colours, the crowd detail, the meshes an actor's
// state shows and the practice game's crowd that animates but is neither updated nor drawn.
#include "common/code/arena/crowdscene.h"

#include <gtest/gtest.h>

#include "tests/common/arena/crowd_fixture.h"

namespace {

using CrowdScene = CrowdFixture;

TEST_F(CrowdScene, ASeatsShadeGrowsWithItsHeightUpToTheReferenceHeight)
{
    const float c = 1350.0f;
    const struct {
        float y, lo, hi;
        const char* why;
    } cases[] = {
        {c, 0.0f, 0.0f, "at the reference height"},
        {c + 200.0f, 0.0f, 0.0f, "above it"},
        {0.0f, 0.0f, 0.0f, "at height 0"},
        {-50.0f, 0.0f, 0.01f, "below the floor, never below 0"},
        {c - 1.0f, 0.995f, 0.99999f, "just below: just below 1"},
        {c * 0.5f, 0.25f, 0.25f, "half way: a quarter"},
    };
    for (const auto& t : cases) {
        const float s = CrowdScene_HeightShade(t.y, c);
        EXPECT_GE(s, t.lo) << t.why;
        EXPECT_LE(s, t.hi) << t.why;
    }
}

TEST_F(CrowdScene, TheSeatColoursRunOnAcrossRowsAndTheActorsTakeTheListInTurn)
{
    ASSERT_EQ(Load(Rows(40, 3)), 1) << why;
    CrowdScene_Init();
    int32_t n = 0;
    const uint32_t* colours = CrowdScene_GetColours(&n);
    ASSERT_EQ(n, CROWD_BUILTIN_COLOURS) << "no colour resource: the built-in list";
    EXPECT_EQ(colours[0], 0xFFA0A0A0u);
    EXPECT_EQ(colours[16], 0xFF23B9CBu);
    const CROWD_PLACEMENT* p = CrowdScene_GetPlacement();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->groupCount, 40);
    // Row 1's first seat is seat 3 overall; row 5's second is seat 16, row 5's third seat 17 (colour 0 again).
    const struct {
        int32_t row, seat, colour;
    } seats[] = {{0, 0, 0}, {1, 0, 3}, {5, 1, 16}, {5, 2, 0}, {6, 0, 1}};
    for (const auto& s : seats) {
        const CROWD_SPECTATOR& seat = p->groups[s.row].spectators[s.seat];
        const uint32_t c = colours[s.colour];
        EXPECT_FLOAT_EQ(seat.colour[0], CrowdScene_LinearChannel(c >> 16)) << "row " << s.row << " seat " << s.seat;
        EXPECT_FLOAT_EQ(seat.colour[1], CrowdScene_LinearChannel(c >> 8));
        EXPECT_FLOAT_EQ(seat.colour[2], CrowdScene_LinearChannel(c));
        EXPECT_FLOAT_EQ(seat.fade, CrowdScene_HeightShade(seat.position[1], 1350.0f));
    }
    EXPECT_FLOAT_EQ(CrowdScene_LinearChannel(255), 1.0f);
    EXPECT_FLOAT_EQ(CrowdScene_LinearChannel(0), 0.0f);
    EXPECT_NEAR(CrowdScene_LinearChannel(0xA0), 0.3515f, 1e-3f);
    // 40 actors of 17 colours: actor 17 takes colour 0 again; each actor's place on the strip.
    ASSERT_EQ(CrowdScene_GetActorCount(), 40);
    const CROWD_ACTOR_PARAMS* a = CrowdScene_GetActorParams();
    EXPECT_FLOAT_EQ(a[17].colour[0], a[0].colour[0]);
    EXPECT_FLOAT_EQ(a[17].colour[2], CrowdScene_LinearChannel(0xA0));
    EXPECT_FLOAT_EQ(a[18].colour[0], CrowdScene_LinearChannel(0x00)) << "colour 1";
    EXPECT_FLOAT_EQ(a[0].position[0], (0.0f - 20.0f + 0.5f) * p->kindSpacing);
    EXPECT_FLOAT_EQ(a[39].position[1], -100.0f);
    EXPECT_FLOAT_EQ(a[5].data[3], 1.0f);
}

TEST_F(CrowdScene, TheCrowdDetailSetsTheDetailOffsetAndTheFlatOnlyFlag)
{
    ASSERT_EQ(Load(Rows(60, 1)), 1) << why;
    CrowdScene_Init();
    const struct {
        int32_t level;
        float offset;
        int32_t flat;
    } cases[] = {{0, -1000.0f, 1}, {1, 300.0f, 0}, {2, 1000.0f, 0}};
    for (const auto& c : cases) {
        CrowdScene_SetDetail(c.level);
        EXPECT_EQ(CrowdScene_GetActorModelTable()->splitHeight, c.offset) << "detail " << c.level;
        EXPECT_EQ(CrowdScene_GetRenderer()->splitHeight, c.offset) << "detail " << c.level;
        EXPECT_EQ(CrowdScene_GetRenderer()->allImpostors, c.flat) << "detail " << c.level;
    }
    CrowdScene_SetDistanceOffset(-500.0f);
    EXPECT_EQ(CrowdScene_GetRenderer()->heightOffset, -500.0f);
}

TEST_F(CrowdScene, TheActorModelTableNamesFiveModelsFourSkinsAndTheFourParts)
{
    const CROWD_ACTOR_MODEL_TABLE* t = CrowdScene_GetActorModelTable();
    ASSERT_EQ(t->kindCount, 60);
    const struct {
        int32_t entry, model, skin;
    } cases[] = {{0, 0, 0}, {5, 1, 1}, {19, 4, 3}, {21, 0, 1}, {39, 4, 3}, {45, 2, 1}, {47, 4, 0}, {51, 3, 3}, {59, 3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(t->kinds[c.entry].scene, CROWD_ACTOR_MODELS[c.model]) << "entry " << c.entry;
        EXPECT_EQ(t->kinds[c.entry].variation, CROWD_ACTOR_SKINS[c.skin]) << "entry " << c.entry;
        EXPECT_EQ(t->kinds[c.entry].nodes[3], CROWD_ACTOR_PARTS[3]);
    }
    EXPECT_EQ(t->heightThresholds[2], 500.0f);
    EXPECT_EQ(t->distanceThresholds[0], 3.4028235e38f);
}

TEST_F(CrowdScene, AnActorsMeshesFollowItsStateKindAndTheNeverGroupStaysHidden)
{
    ASSERT_EQ(Load(CrowdSceneWriter_Placement()), 1) << why;
    CrowdScene_Init();
    CROWD_ANIMATOR_HACK even(4), odd(5);  // actor 4 is mirrored, actor 5 is not
    const struct {
        int32_t kind;
        int32_t group;
        int32_t evenShown, oddShown;
    } cases[] = {
        {1, CROWD_MESH_ALWAYS, 1, 1},       {1, CROWD_MESH_NEVER, 0, 0},       {7, CROWD_MESH_NEVER, 0, 0},
        {7, CROWD_MESH_KIND7_SIDE0, 1, 0},  {7, CROWD_MESH_KIND7_SIDE1, 0, 1}, {1, CROWD_MESH_KIND7_SIDE0, 0, 0},
        {9, CROWD_MESH_KIND9_SIDE0, 1, 0},  {9, CROWD_MESH_KIND9_SIDE1, 0, 1}, {8, CROWD_MESH_KIND8, 1, 1},
        {3, CROWD_MESH_KIND8, 0, 0},
    };
    for (const auto& c : cases) {
        CrowdAnim_GetActor(0, 4)->kind = c.kind;
        CrowdAnim_GetActor(0, 5)->kind = c.kind;
        for (int32_t p = 0; p < 4; ++p) {
            EXPECT_EQ(even.IsMeshShown(CROWD_MESH_TABLE[c.group][p]), c.evenShown) << "kind " << c.kind << " group " << c.group;
            EXPECT_EQ(odd.IsMeshShown(CROWD_MESH_TABLE[c.group][p]), c.oddShown) << "kind " << c.kind << " group " << c.group;
        }
    }
    EXPECT_EQ(even.IsMeshShown(0x12345678u), 0) << "a mesh of no group";
}

TEST_F(CrowdScene, APracticeGameAnimatesTheCrowdButNeitherUpdatesNorDrawsTheRenderer)
{
    ASSERT_EQ(Load(CrowdSceneWriter_Placement()), 1) << why;
    const struct {
        int32_t gameType;
        int32_t renderer;
    } cases[] = {{0, 1}, {4, 0}};
    for (const auto& c : cases) {
        GameSettings_GetRecord()->gameType = c.gameType;
        CrowdScene_Init();
        ASSERT_EQ(CrowdAnim_IsLoaded(), 1);
        const float before = CrowdAnim_GetActor(0, 3)->time;
        CrowdScene_Update(0.1f);
        EXPECT_NE(CrowdAnim_GetActor(0, 3)->time, before) << "the animation advances in game type " << c.gameType;
        // The renderer's update asks each actor's animator for its state kind.
        EXPECT_EQ(CrowdScene_GetRenderer()->kinds[3].state, c.renderer) << "game type " << c.gameType;
        Crowd_PreDrawModule();
        Crowd_DrawModule();
        CrowdScene_Shutdown();
    }
}

}  // namespace

#include <cmath>
#include <cstring>
#include <tuple>

#include "common/code/content/crowd.h"
#include "tools/game/crowdscenewriter.h"
#include "common/code/arena/crowdanim.h"
#include "tools/rig/people.h"

namespace {

const SCENE_MESH* MeshOf(const SCENE_DESC& d, const std::u16string& name)
{
    for (const SCENE_MESH& m : d.meshes)
        if (m.name == name) return &m;
    return nullptr;
}

// The actor models' effects cull backs, so every face of every box must turn its front outwards
// (a box that rose from its near joint to its far one was inside out), and the far levels of
// detail take fewer boxes over the same bones.
TEST(CrowdActorModel, EveryBoxFacesOutAndTheFarLevelsAreCoarser)
{
    for (int32_t model = 0; model < 5; ++model) {
        const SCENE_DESC d = CrowdSceneWriter_ActorModel(model);
        ASSERT_EQ(d.nodes.size(), static_cast<size_t>(CROWD_LOD_COUNT));
        for (const EFFECT_DESC& fx : d.effects)
            for (const EB_TECHNIQUE& t : fx.techniques)
                for (const EB_PASS& pass : t.passes) {
                    ASSERT_EQ(pass.fixedStates.size(), 1u);
                    EXPECT_EQ(pass.fixedStates[0].value, SCENE_CULL_BACKS);
                    EXPECT_STREQ(pass.vertexShader, CROWD_VERTEX_SHADER);
                }
        const SCENE_MESH* near = MeshOf(d, d.nodes[0].meshName);
        const SCENE_MESH* mid = MeshOf(d, d.nodes[CROWD_WRITER_MID_LEVEL].meshName);
        const SCENE_MESH* far = MeshOf(d, d.nodes[CROWD_LOD_COUNT - 1].meshName);
        ASSERT_NE(near, nullptr);
        ASSERT_NE(mid, nullptr);
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(MeshOf(d, d.nodes[CROWD_WRITER_MID_LEVEL - 1].meshName), near) << "the nearest level takes the whole humanoid";
        EXPECT_EQ(MeshOf(d, d.nodes[CROWD_WRITER_FAR_LEVEL].meshName), far);
        for (const SCENE_MESH* coarse : {mid, far}) {
            EXPECT_EQ(coarse->bones.size(), near->bones.size()) << "the posed matrices serve every level";
            EXPECT_LE(coarse->indices.size() * 2, near->indices.size()) << "the coarser levels draw at most half the triangles";
        }
        EXPECT_LT(far->indices.size(), mid->indices.size()) << "the middle level keeps the head and forearms";
        for (const SCENE_MESH* mesh : {near, mid, far}) {
            ASSERT_EQ(mesh->subsets.size(), 1u) << "a spectator is one draw";
            const SCENE_STREAM& stream = mesh->streams[0];
            auto at = [&](uint32_t v, float* p) { std::memcpy(p, stream.data.data() + stream.stride * v, 12); };
            int32_t outwards = 0;
            for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                float p[3][3], centre[3] = {0, 0, 0};
                for (int32_t k = 0; k < 3; ++k) at(mesh->indices[i + static_cast<size_t>(k)], p[k]);
                const uint32_t box = mesh->indices[i] / 8;  // a box is eight vertices in a row
                for (uint32_t v = 0; v < 8; ++v) {
                    float q[3];
                    at(8 * box + v, q);
                    for (int32_t c = 0; c < 3; ++c) centre[c] += q[c] / 8.0f;
                }
                const float a[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
                const float b[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
                const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                float out = 0.0f;
                for (int32_t c = 0; c < 3; ++c) out += n[c] * ((p[0][c] + p[1][c] + p[2][c]) / 3.0f - centre[c]);
                EXPECT_GE(out, -1e-3f) << "model " << model << ", triangle " << i / 3 << " faces into its box";
                outwards += out > 1e-3f;
            }
            EXPECT_GT(outwards, static_cast<int32_t>(mesh->indices.size() / 3 / 2)) << "most faces have an outside";
        }
    }
}

}  // namespace

// No spectator of the sample arena rises between the sideline cameras (on the -x side, beyond the
// bowl's wall) and the court: his head stays under each eye's sight line to the near side-line, so
// the near stand does not fill the picture's lower part. Every actor keeps his eight seats.
TEST(CrowdPlacement, NoSpectatorRisesBetweenTheSidelineCamerasAndTheCourt)
{
    const CROWD_WRITER_PLACEMENT p = CrowdSceneWriter_Placement();
    constexpr float kNearSideline = -775.4f, kHead = 180.0f;
    const float eyes[][2] = {{-2200.0f, 750.0f}, {-2600.0f, 1100.0f}, {-1800.0f, 500.0f}};  // the sideline cameras' x, height
    size_t seats = 0;
    for (const std::vector<CROWD_SPECTATOR>& group : p.groups) {
        EXPECT_EQ(group.size(), 8u);
        for (const CROWD_SPECTATOR& s : group) {
            ++seats;
            const float x = s.position[0], head = s.position[1] + kHead;
            for (const auto& e : eyes) {
                if (x >= kNearSideline || x <= e[0]) continue;
                const float sight = e[1] * (kNearSideline - x) / (kNearSideline - e[0]);
                EXPECT_LT(head, sight) << "a spectator at x " << x << " stands in the view of the eye at " << e[0];
            }
        }
    }
    EXPECT_EQ(seats, 8u * CROWDANIM_ACTORS);
}

namespace {

struct POSE_QUAT {
    float w, x, y, z;
};
POSE_QUAT Mul(const POSE_QUAT& a, const POSE_QUAT& b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
VECTOR4 Turn(const POSE_QUAT& q, const float v[3])
{
    const POSE_QUAT p = Mul(Mul(q, {0.0f, v[0], v[1], v[2]}), {q.w, -q.x, -q.y, -q.z});
    return {p.x, p.y, p.z, 1.0f};
}

// Every joint's place at a frame of a crowd clip: each joint turns by its track and carries its
// children's offsets.
std::vector<VECTOR4> PoseAt(const CLIP_WRITER_CLIP& c, uint32_t frame)
{
    std::vector<POSE_QUAT> turn(HUMAN_JOINTS, POSE_QUAT{1, 0, 0, 0});
    std::vector<VECTOR4> at(HUMAN_JOINTS, VECTOR4{0, 0, 0, 1});
    for (uint32_t j = 0; j < HUMAN_JOINTS; ++j) {
        POSE_QUAT local{1, 0, 0, 0};
        if (j < c.entries.size() && frame < c.entries[j].rotations.size()) {
            const CLIP_WRITER_QUAT& r = c.entries[j].rotations[frame];
            local = {r.w, r.x, r.y, r.z};
        }
        const int32_t parent = HUMAN_SKELETON_TABLE[j].parent;
        if (parent < 0) {
            turn[j] = local;
            continue;
        }
        const VECTOR4 o = Turn(turn[parent], HUMAN_SKELETON_TABLE[j].offset);
        at[j] = {at[parent].x + o.x, at[parent].y + o.y, at[parent].z + o.z, 1.0f};
        turn[j] = Mul(turn[parent], local);
    }
    return at;
}

}  // namespace

// The crowd's clips pose the human skeleton: every spectator faces the court (-x), a seated one has
// his knees in front of his hips at their height and his feet below, the stand ends upright and a
// cheer has the hands above the head. (A track on a joint the skeleton lacks, or a seated clip
// that left the legs straight, drew the stands as columns of stick figures.)
TEST(CrowdClips, SpectatorsSitFacingTheCourtStandAndCheerWithTheirHandsUp)
{
    enum : uint32_t { HIP_A = 2, KNEE_A = 3, ANKLE_A = 4, HIP_B = 6, KNEE_B = 7, ANKLE_B = 8, HEAD = 15, HAND_A = 14, HAND_B = 20 };
    for (bool mirrored : {false, true})
        for (int32_t clip = 0; clip < CROWD_CLIPS; ++clip) {
            SCOPED_TRACE(testing::Message() << "clip " << clip << (mirrored ? " mirrored" : ""));
            const CLIP_WRITER_CLIP c = CrowdSceneWriter_ClipTracks(clip, mirrored);
            for (uint32_t j = HUMAN_JOINTS; j < c.entries.size(); ++j)
                EXPECT_TRUE(c.entries[j].rotations.empty()) << "a track on joint " << j << ", which the skeleton lacks";
            for (uint32_t f : {0u, c.frames / 2, c.frames - 1}) {
                const std::vector<VECTOR4> p = PoseAt(c, f);
                const bool seated = clip == CROWD_CLIP_SIT || clip == CROWD_CLIP_LOOK || clip == CROWD_CLIP_CLAP ||
                                    (clip == CROWD_CLIP_STAND && f == 0);
                for (auto [hip, knee, ankle] : {std::tuple{HIP_A, KNEE_A, ANKLE_A}, std::tuple{HIP_B, KNEE_B, ANKLE_B}}) {
                    if (seated) {
                        EXPECT_LT(p[knee].x, p[hip].x - 35.0f) << "the thigh points at the court, frame " << f;
                        EXPECT_NEAR(p[knee].y, p[hip].y, 12.0f) << "the thigh lies on the seat, frame " << f;
                        EXPECT_LT(p[ankle].y, p[knee].y - 35.0f) << "the shin hangs down, frame " << f;
                    } else if (clip != CROWD_CLIP_STAND || f == c.frames - 1) {
                        EXPECT_LT(p[ankle].y, p[hip].y - 80.0f) << "standing, frame " << f;
                    }
                }
                if (clip == CROWD_CLIP_CHEER) {
                    EXPECT_GT(p[HAND_A].y, p[HEAD].y) << "frame " << f;
                    EXPECT_GT(p[HAND_B].y, p[HEAD].y) << "frame " << f;
                }
            }
        }
}
