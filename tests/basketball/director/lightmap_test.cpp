// The court light map's lookup: cells by position with the edges held, the grey it answers, and
// maps that do not hold their bytes.
#include "basketball/code/director/lightmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"

namespace {

struct MAP {
    TEXTURE_RECORD record{};
    std::vector<uint8_t> bytes;
    MAP(uint16_t w, uint16_t h)
    {
        record.format = TEXFMT_L8;
        record.element.code = TEXFMT_L8;
        record.width = w;
        record.height = h;
        record.depth = 1;
        record.flags = TEXTURE_KIND_2D | 1u << TEXFLAG_LEVELS_SHIFT;
        bytes.resize(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(10 * i + 1);  // cell i holds 10 i + 1
        record.pixels = bytes.data();
    }
};

class LightMap : public ::testing::Test {
protected:
    void TearDown() override { LightMap_Shutdown(); }
};

TEST_F(LightMap, APositionSamplesItsCellAndOffTheCourtTheNearestEdge)
{
    MAP m(5, 3);
    ASSERT_EQ(LightMap_Use(&m.record), 1);
    struct CASE {
        float x, z;
        uint32_t cell;
    };
    const float c = LIGHTMAP_CELL;
    const CASE cases[] = {
        {0.0f, 0.0f, 1 * 5 + 2},        // column 5 / 2 = 2.5 cut to 2, row 1.5 cut to 1
        {-2.5f * c, -1.5f * c, 0},      // the first cell's corner
        {2.49f * c, 1.49f * c, 14},     // the last cell
        {-9000.0f, 0.0f, 5},            // far off to one side: column 0
        {9000.0f, 9000.0f, 14},         // far off beyond a corner
        {0.6f * c, -0.6f * c, 0 * 5 + 3},
        {std::nanf(""), 0.0f, 1 * 5 + 0},  // no number: the first column
    };
    for (const CASE& k : cases) {
        const uint32_t v = 10 * k.cell + 1;
        EXPECT_EQ(LightMap_Sample(k.x, 123.0f, k.z), 0xFF000000u + v * 0x010101u) << k.x << ", " << k.z;
    }
}

TEST_F(LightMap, AMapWithoutItsBytesIsNone)
{
    MAP good(4, 4);
    ASSERT_EQ(LightMap_Use(&good.record), 1);
    MAP noTexels(4, 4);
    noTexels.record.pixels = nullptr;
    MAP borrowed(4, 4);
    borrowed.record.flags |= TEXFLAG_SHARED_DATA;
    MAP stored(4, 4);
    stored.record.flags |= TEXFLAG_UNBOUND;
    MAP empty(0, 4);
    for (MAP* bad : {&noTexels, &borrowed, &stored, &empty}) {
        EXPECT_EQ(LightMap_Use(&bad->record), 0);
        EXPECT_EQ(LightMap_Get(), nullptr);
        EXPECT_EQ(LightMap_Sample(0.0f, 0.0f, 0.0f), 0u) << "nothing to sample";
    }
    LightMap_ApplyModelTint(nullptr, 0);  // without a map or a model: nothing
}

// The tint is the grey under the model's first node over 255; neutral when asked, without a map,
// and for a model without nodes.
TEST_F(LightMap, AModelIsTintedByTheGreyUnderItsFirstNodeAndOtherwiseNeutral)
{
    MAP m(3, 3);
    m.bytes[1 * 3 + 1] = 128;  // the centre
    m.bytes[0] = 0;
    MATRIX4 world{};
    for (int32_t i = 0; i < 4; ++i) world.m[i][i] = 1.0f;
    SCENE_NODE node{};
    node.boneMatrices = &world;
    MODEL_INSTANCE model{};
    model.nodes = &node;
    model.nodeCount = 1;
    MODEL_INSTANCE bare{};
    struct CASE {
        const char* what;
        bool map;
        const MODEL_INSTANCE* model;
        float x, z;
        int32_t neutral;
        float grey;
    };
    const CASE cases[] = {
        {"at the centre", true, &model, 0.0f, 0.0f, 0, 128.0f / 255.0f},
        {"far off the corner: the edge texel", true, &model, -9000.0f, -9000.0f, 0, 0.0f},
        {"asked for neutral", true, &model, 0.0f, 0.0f, 1, 1.0f},
        {"no light map", false, &model, 0.0f, 0.0f, 0, 1.0f},
        {"no model", true, nullptr, 0.0f, 0.0f, 0, 1.0f},
        {"a model without nodes", true, &bare, 0.0f, 0.0f, 0, 1.0f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LightMap_Use(c.map ? &m.record : nullptr);
        world.m[3][0] = c.x;
        world.m[3][2] = c.z;
        float tint[4];
        LightMap_ModelTint(c.model, c.neutral, tint);
        for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(tint[i], c.grey);
        EXPECT_EQ(tint[3], 1.0f);
    }
    LightMap_Use(&m.record);
    float tint[4];
    LightMap_ModelTint(&model, 0, tint);
    EXPECT_NEAR(tint[0], 0.50196f, 1e-5f) << "a texel of 128";
}

}  // namespace
