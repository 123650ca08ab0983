// The arena writer's scenes pass the model check and hold the nodes, bone counts and materials
// the basket and ball modules look up.
#include "tools/game/arenawriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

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
    BOUND_SCENE s(ArenaWriter_BallScene(0xFFFF8000u));
    ASSERT_GE(s.model->nodeCount, 1u);
    ASSERT_NE(s.model->nodes[0].mesh, nullptr);
    EXPECT_EQ(s.model->nodes[0].mesh->boneCount, 1u);
    BOUND_SCENE n(ArenaWriter_BallNodeScene());
    EXPECT_NE(Scene_FindNodeByHash(n.model, Hash_Narrow(BALL_NODE_NAME)), nullptr);
}

}  // namespace
