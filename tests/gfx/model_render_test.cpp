// The writer's skinned quad drawn by the software device with the built-in skinned shader, its
// palette taken from a command list as a mesh draw records it, at two poses of its channel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/cmdplay.h"
#include "gfx/material.h"
#include "gfx/mesh_local.h"
#include "gfx/model.h"
#include "gfx/profgraph.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/host/gfx/raster_test_support.h"
#include "tests/support/effect_builder.h"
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
        model = Scene_Place(&storage, bytes);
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
        HostGfx_SetVertexShaderConstantF(device_, HOSTGFX_SKIN_FIRST_REGISTER, palette->data, 3 * (palette->flags >> 18));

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

// The quad's subset drawn through a one-pass material: the pass's apply record comes first and
// the subset's draw follows it on the same list; without the model module's hook the subset is
// drawn with no pass at all.
TEST_F(ModelRenderTest, SubsetsDrawThroughTheirMaterialsPasses)
{
    EFFECT_BUILDER builder;
    builder.techniques = {{"Main", {{"Skin"}}}};
    builder.techniques[0].passes[0].drawKind = PASSDRAW_CALLBACK;
    EFFECT_BLOCK block = builder.Build();
    MATERIAL* material = reinterpret_cast<MATERIAL*>(block.bytes.data());
    const char* why = nullptr;
    ASSERT_EQ(Material_BindChecked(material, block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &why), 1)
        << why;
    ASSERT_EQ(Skeleton_GetSubset(model->nodes[0].mesh, 0)->material, 0u);

    struct Case {
        bool hooked;
        int32_t applyPasses;
    } cases[] = {{true, 1}, {false, 0}};
    Mesh_SetDrawContext(&slot);
    for (const Case& c : cases) {
        if (c.hooked) Model_InstallMaterialHooks();
        else Mesh_SetMaterialHooks(nullptr);
        CmdList_Init(&cmd, list.data(), CMDLIST_ID_MAIN, static_cast<uint32_t>(list.size()));
        FrameSlot_Begin(&slot, ++frame);
        slot.userWord[0] = slot.userWord[1] = slot.userWord[2] = -1;
        SCENE_NODE* node = &model->nodes[0];
        SceneNode_DrawMesh(node->mesh, node->boneMatrices, material, nullptr, 0);

        int32_t applyAt = -1, drawAt = -1, index = 0;
        const MATERIAL_APPLY_RECORD* record = nullptr;
        for (const uint8_t* at = cmd.start; at < cmd.write; ++index) {
            uint32_t header;
            std::memcpy(&header, at, 4);
            const uint32_t* payload = reinterpret_cast<const uint32_t*>(at + 4);
            if (Cmd_Kind(header) == CMD_CALLBACK1 &&
                payload[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Material_ApplyPass))) {
                applyAt = index;
                record = reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(payload[1]));
            }
            if ((Cmd_Kind(header) == CMD_DRAW_INDEXED_PRIMITIVE || Cmd_Kind(header) == CMD_DRAW_PRIMITIVE) &&
                drawAt < 0)
                drawAt = index;
            at += 4 + Cmd_Length(header);
        }
        ASSERT_GE(drawAt, 0) << "the subset is drawn either way";
        if (c.applyPasses) {
            ASSERT_GE(applyAt, 0) << "a hooked draw applies the material's pass";
            EXPECT_LT(applyAt, drawAt) << "the pass is applied before the subset's draw";
            EXPECT_EQ(record->pass, &material->effect->techniques[0].passes[0]);
            EXPECT_EQ(material->frameTag, static_cast<uint32_t>(frame));
        } else {
            EXPECT_EQ(applyAt, -1) << "without the hook no pass is applied";
        }
    }
    Mesh_SetMaterialHooks(nullptr);
    Mesh_SetDrawContext(nullptr);
    EFFECT* effect = material->effect;
    Material_Unbind(material);
    Effect_Unbind(effect);
    ShaderCache_ReleaseAll();
}

// A MATERIAL's name hash is its first word; the word after it is reserved and never matched.
TEST_F(ModelRenderTest, MaterialsAreFoundByTheNameHashInTheirFirstWord)
{
    const uint32_t kMaterial = 0x6F30970Bu;
    uint8_t* first = static_cast<uint8_t*>(Model_GetMaterialAt(model, 0));
    ASSERT_NE(first, nullptr);
    const uint32_t skin = Hash_Narrow("skin");
    EXPECT_EQ(Model_FindByHash(model, kMaterial, skin, 0), first);
    const uint32_t other = Hash_Narrow("other");
    std::memcpy(first + 4, &other, 4);
    EXPECT_EQ(Model_FindByHash(model, kMaterial, other, 0), nullptr) << "the reserved word is not a name";
    std::memset(first + 4, 0, 4);
}

// The "Model" row: the stages in their order, then what the model total holds beyond all six
// stage totals (material apply included), or nothing when they exceed it.
TEST_F(ModelRenderTest, ModelRowShowsTheStagesAndTheRestOfTheModelTotal)
{
    struct Case {
        MODEL_TIMERS timers;  // total, material apply, unused, palette, subsets, unused, morph
        int64_t rest;
    } cases[] = {
        {{100, 30, 0, 10, 20, 0, 5}, 35},
        {{40, 30, 0, 10, 20, 0, 5}, 0},
    };
    for (const Case& c : cases) {
        *Model_Timers() = c.timers;
        PROFILER_GRAPH graph;
        ProfilerGraph_Init(&graph);
        Model_AddGraphRow(&graph);
        ASSERT_EQ(graph.lineCount, 1);
        const PROFILER_LINE& line = graph.lines[0];
        char16_t name[6] = {};
        std::memcpy(name, line.name, 5 * sizeof(char16_t));
        EXPECT_EQ(std::u16string(name), u"Model");
        const int64_t expected[] = {0, 10, 20, 0, 5, c.rest};
        for (int32_t k = 0; k < 6; ++k)
            EXPECT_EQ(line.segments[k + 1].duration, expected[k]) << "segment " << k << ", total " << c.timers.total;
    }
    *Model_Timers() = {};
}

}  // namespace
