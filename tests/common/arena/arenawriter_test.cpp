// The arena writer's scenes pass the model check and hold the nodes, bone counts and materials
// the basket and ball modules look up.
#include "tools/game/arenawriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tools/game/meshbuilder.h"

namespace {

struct BOUND_SCENE {
    std::vector<uint8_t> main, graphics;
    MODEL_INSTANCE* model = nullptr;
    explicit BOUND_SCENE(const SCENE_DESC& desc)
    {
        Scene_Write(desc, &main, &graphics);
        model = reinterpret_cast<MODEL_INSTANCE*>(main.data());
        char error[256] = {};
        EXPECT_EQ(Model_Check(model, static_cast<uint32_t>(main.size()), graphics.empty() ? nullptr : graphics.data(),
                              static_cast<uint32_t>(graphics.size()), error, sizeof error),
                  1)
            << error;
        EXPECT_EQ(Model_Bind(model, graphics.empty() ? nullptr : graphics.data()), 1);
    }
    ~BOUND_SCENE() { Model_Unbind(model, graphics.empty() ? nullptr : graphics.data()); }
};

TEST(ArenaWriter, TheBasketSceneHoldsEveryModelWithItsBonesAndEveryCellAndLight)
{
    BOUND_SCENE s(ArenaWriter_BasketScene());
    for (int32_t b = 0; b < 2; ++b) {
        const uint32_t bones[BASKET_MODELS] = {4, 4, 4, 1};
        for (int32_t m = 0; m < BASKET_MODELS; ++m) {
            SCENE_NODE* node = Scene_FindNodeByHash(s.model, BASKET_MODEL_HASHES[b][m]);
            ASSERT_NE(node, nullptr) << b << "/" << m;
            ASSERT_NE(node->mesh, nullptr);
            EXPECT_EQ(node->mesh->boneCount, bones[m]) << b << "/" << m;
        }
        for (int32_t c = 0; c < BASKET_DIGIT_CELLS; ++c)
            EXPECT_NE(Scene_FindEntryById(s.model, BASKET_DIGIT_CELLS_TABLE[c][b]), nullptr) << "cell " << c;
    }
    for (int32_t i = 0; i < 4; ++i) EXPECT_NE(Scene_FindEntryById(s.model, Basket_LightHash(i)), nullptr) << "light " << i;
}

TEST(ArenaWriter, TheBallSceneIsOneNodeOfOneBone)
{
    BOUND_SCENE s(ArenaWriter_BallScene(0xFFFF8000u, 0xFF201000u));
    ASSERT_GE(s.model->nodeCount, 1u);
    ASSERT_NE(s.model->nodes[0].mesh, nullptr);
    EXPECT_EQ(s.model->nodes[0].mesh->boneCount, 1u);
    BOUND_SCENE n(ArenaWriter_BallNodeScene());
    EXPECT_NE(Scene_FindNodeByHash(n.model, Hash_Narrow(BALL_NODE_NAME)), nullptr);
}

// The ball looks like a basketball of the game's size: a closed sphere 23.6 cm across round its
// bone, drawn in one call, its leather in the ball's colour crossed by dark seams that run on
// round it (the placeholder was three crossing squares).
TEST(ArenaWriter, TheBallIsASphereOfTheBallsSizeWithItsSeams)
{
    const uint32_t leather = 0xFFD86A1Cu, seam = 0xFF24180Fu;
    const SCENE_DESC d = ArenaWriter_BallScene(leather, seam);
    ASSERT_EQ(d.meshes.size(), 1u);
    const SCENE_MESH& mesh = d.meshes[0];
    ASSERT_EQ(mesh.subsets.size(), 1u) << "one draw call";
    ASSERT_EQ(mesh.streams.size(), 1u);
    ASSERT_EQ(mesh.streams[0].stride, sizeof(MESH_VERTEX));
    const auto* v = reinterpret_cast<const MESH_VERTEX*>(mesh.streams[0].data.data());
    const size_t count = mesh.streams[0].data.size() / sizeof(MESH_VERTEX);
    ASSERT_GT(count, 400u);
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
    size_t seams = 0;
    for (size_t i = 0; i < count; ++i) {
        const float p[3] = {v[i].x, v[i].y, v[i].z};
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), BASKET_BALL_RADIUS, 0.01f) << "vertex " << i;
        for (int32_t a = 0; a < 3; ++a) {
            low[a] = std::fmin(low[a], p[a]);
            high[a] = std::fmax(high[a], p[a]);
        }
        ASSERT_TRUE(v[i].colour == leather || v[i].colour == seam) << "vertex " << i;
        seams += v[i].colour == seam;
    }
    for (int32_t a = 0; a < 3; ++a) {
        EXPECT_NEAR(high[a] - low[a], 2.0f * BASKET_BALL_RADIUS, 0.3f) << "across axis " << a;
        EXPECT_NEAR(high[a] + low[a], 0.0f, 0.2f) << "centred on its bone, axis " << a;
    }
    EXPECT_GT(seams, count / 12) << "seams are seen";
    EXPECT_LT(seams, count / 3) << "the leather is most of the ball";
    // Each seam runs on round the ball: the great circle through the poles crosses every ring, the
    // one round the middle every segment.
    const size_t quads = count / 4;
    size_t crossingMiddle = 0;
    for (size_t q = 0; q < quads; ++q) {
        float lowY = 1e9f, highY = -1e9f;
        for (int32_t k = 0; k < 4; ++k) {
            lowY = std::fmin(lowY, v[4 * q + k].y);
            highY = std::fmax(highY, v[4 * q + k].y);
        }
        if (lowY < 0.0f && highY > 0.0f) {
            ++crossingMiddle;
            EXPECT_EQ(v[4 * q].colour, seam) << "the middle seam at quad " << q;
        }
    }
    EXPECT_GT(crossingMiddle, 20u);
    EXPECT_LE(mesh.radius, 1.1f * BASKET_BALL_RADIUS) << "its bound is the ball's";
    EXPECT_GE(mesh.radius, BASKET_BALL_RADIUS);
    // Its passes: drawn in the main and the floor-reflection views; its mirror image in the glass
    // draws nothing, as nothing would keep it to the glass.
    ASSERT_EQ(d.effects.size(), 1u);
    for (const EB_TECHNIQUE& t : d.effects[0].techniques)
        EXPECT_EQ(t.passes.empty(), t.nameHash == BALL_PASS_BACKBOARD) << std::hex << t.nameHash;
}

}  // namespace
