// The writer's skinned quad drawn by the software device with the built-in skinned shader, its
// palette taken from a command list as a mesh draw records it, at two poses of its channel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/host/gfx/raster_test_support.h"
#include "tests/support/scene_fixture.h"

namespace {

class ModelRenderTest : public RasterTest {
protected:
    void SetUp() override
    {
        RasterTest::SetUp();
        Model_Init();
        std::vector<uint8_t> graphics;
        Scene_Write(Scene_TwoBoneQuad(), &bytes, &graphics, &layout);
        storage.resize(bytes.size() + 16);
        uint8_t* at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(at, bytes.data(), bytes.size());
        model = reinterpret_cast<MODEL_INSTANCE*>(at);
        ASSERT_EQ(Model_BindChecked(model, static_cast<uint32_t>(bytes.size()), nullptr, 0), 1);
        list.resize(0x8000);
        CmdList_Init(&cmd, list.data(), CMDLIST_ID_MAIN, static_cast<uint32_t>(list.size()));
        FrameSlot_Init(&slot);
        COMMAND_LIST* lists[1] = {&cmd};
        int32_t order[1] = {0};
        FrameSlot_SetLists(&slot, lists, order, 1);
    }
    void TearDown() override
    {
        Model_Unbind(model, nullptr);
        Model_Shutdown();
        RasterTest::TearDown();
    }

    // Draws the quad at time t: the palette as the mesh's draw builds it, then the subset.
    void DrawAt(float t)
    {
        Model_SetTime(model, t);
        SCENE_NODE* node = &model->nodes[0];
        SKELETON* mesh = node->mesh;
        FrameSlot_Begin(&slot, ++frame);
        MATRIX_FORMAT* palette = Skin_BuildPalette(mesh, node->boneMatrices, &slot);
        ASSERT_NE(palette, nullptr);
        ASSERT_EQ(palette->flags >> 18, 2u);
        HostGfx_SetVertexShaderConstantF(device_, 16, palette->data, 3 * (palette->flags >> 18));

        UseBuiltins("vs.skinned", "ps.colour");
        const HostGfxVertexElement elements[] = {
            {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
            {0, 12, HOSTGFX_DECLTYPE_FLOAT1, 0, HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0},
            {0, 16, HOSTGFX_DECLTYPE_UBYTE4, 0, HOSTGFX_DECLUSAGE_BLENDINDICES, 0},
            {0, 20, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
            HOSTGFX_DECL_END,
        };
        HostGfxVertexDeclaration* decl = nullptr;
        ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl), HOSTGFX_OK);
        owned_.push_back(decl);
        HostGfx_SetVertexDeclaration(device_, decl);
        // World x -2..3 and y -0.5..1.5 fill the 64 x 32 target.
        const float clip[16] = {0.4f, 0, 0, -0.2f, 0, 1.0f, 0, -0.5f, 0, 0, 1, 0, 0, 0, 0, 1};
        HostGfx_SetVertexShaderConstantF(device_, 0, clip, 4);
        Clear(0xFF000000u);
        const MESH_SUBSET* sub = Skeleton_GetSubset(mesh, 0);
        const STREAM& stream = mesh->groups[0].set.streams[0];
        ASSERT_EQ(HostGfx_DrawIndexedPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 0, sub->draw.vertexCount,
                                                 sub->draw.primitiveCount, mesh->indices.data, HOSTGFX_FMT_INDEX16,
                                                 stream.data, stream.stride),
                  HOSTGFX_OK);
    }

    std::vector<uint8_t> bytes, storage, list;
    SCENE_LAYOUT layout;
    MODEL_INSTANCE* model = nullptr;
    COMMAND_LIST cmd{};
    FRAME_SLOT slot{};
    int32_t frame = 0;
};

// Pixel (14, 11) is world (-0.9, 0.8), inside the rest quad's left edge; pixel (44, 11) is world
// (1.5, 0.8), reached only once the upper edge has moved one unit along x.
TEST_F(ModelRenderTest, SkinnedQuadCoversTheExpectedPixelsAtTwoBonePoses)
{
    struct Pose {
        float time;
        uint32_t left, right, bottomCentre;
    } poses[] = {{0.0f, 0xFF00FF00u, 0xFF000000u, 0xFF00FF00u}, {0.5f, 0xFF000000u, 0xFF00FF00u, 0xFF00FF00u}};
    for (const Pose& p : poses) {
        DrawAt(p.time);
        EXPECT_EQ(Pixel(14, 11), p.left) << "t = " << p.time;
        EXPECT_EQ(Pixel(44, 11), p.right) << "t = " << p.time;
        EXPECT_EQ(Pixel(26, 20), p.bottomCentre) << "the root bone's edge stays: t = " << p.time;
        EXPECT_EQ(Pixel(2, 2), 0xFF000000u);
    }
}

}  // namespace
