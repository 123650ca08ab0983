// Skinning and drawing 10 instances of a 5,000-vertex, 60-bone mesh: the palettes and draws
// recorded into a command list, and the same instances skinned and drawn by the software device
// with the built-in skinned shader. Counters report skinned vertices per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx/cmdlist.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "host/gfx/gfx.h"
#include "tests/support/hostgfx_params.h"
#include "tests/support/scene_fixture.h"

namespace {

// A scene is described, written to bytes and bound in memory, and ten instances of its one skinned
// mesh are made from it. Both benchmarks advance every instance by a sixtieth of a second per
// iteration and then draw it. The first goes through Model_Draw into a command list reached by the
// global draw context; the second reads the bone matrices itself, uploads them as shader constants
// and calls the software device directly. Both share MESH_BENCH_SCENE, whose buffers must outlive
// the model and instances placed in them.
constexpr uint32_t kInstances = 10;

struct MESH_BENCH_SCENE {
    std::vector<uint8_t> storage;
    MODEL_INSTANCE* model = nullptr;
    std::vector<std::vector<uint8_t>> instanceMemory;
    std::vector<MODEL_INSTANCE*> instances;

    MESH_BENCH_SCENE()
    {
        Model_Init();
        SCENE_DESC d;
        d.name = u"crowd";
        d.endTime = 1.0f;
        d.flags = 1;
        d.meshes.push_back(Scene_SkinnedGrid(u"body", 49, 99, 60));  // 50 x 100 = 5,000 vertices
        SCENE_NODE_DESC n;
        n.name = u"body";
        n.meshName = u"body";
        n.flags = 0x04;
        d.nodes.push_back(n);
        // Bones 1, 4, 7 and so on up to 58 get a track, 20 of the 60. The channel finds its node
        // by the hash of the name, so it must match the node's name above.
        for (uint32_t b = 1; b < 60; b += 3) {  // every third bone sways
            SCENE_CHANNEL c;
            c.nameHash = Hash_Wide(u"body");
            c.subId = b;
            c.kind = 1;
            c.targetKind = 1;
            c.tracks.push_back(Scene_LinearTrack(8, {0.0f, 0.5f, 1.0f}, {0.0f, 600.0f, 0.0f}));
            d.channels.push_back(c);
        }
        std::vector<uint8_t> bytes, graphics;
        Scene_Write(d, &bytes, &graphics);
        storage.resize(bytes.size() + 16);
        // Rounds up to a 16-byte boundary: an address ending in 8 moves on by 8. The outer
        // remainder turns a full 16 into 0 when the address is already aligned. The 16 spare bytes
        // leave room for the shift.
        uint8_t* at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(at, bytes.data(), bytes.size());
        model = reinterpret_cast<MODEL_INSTANCE*>(at);
        Model_BindChecked(model, static_cast<uint32_t>(bytes.size()), nullptr, 0);
        for (uint32_t i = 0; i < kInstances; ++i) {
            uint32_t size = Model_GetInstanceSizeOnly(model, INSTANCE_BONE_MATRICES, nullptr, nullptr);
            // The size is asked for with the same flags as the instantiation below. Growing the
            // outer vector moves the inner ones but not their heap blocks, so earlier instance
            // pointers stay valid.
            instanceMemory.emplace_back(size + 16);
            uint8_t* p = instanceMemory.back().data();
            p += (16 - reinterpret_cast<uintptr_t>(p) % 16) % 16;
            instances.push_back(Model_Instantiate(model, INSTANCE_BONE_MATRICES, p, nullptr, nullptr));
            // Spreads the instances over the one-second animation, from 0.0 to 0.9, so they don't
            // all hold the same pose.
            Model_SetTime(instances.back(), 0.1f * static_cast<float>(i));
        }
    }
    ~MESH_BENCH_SCENE()
    {
        // Instances are unbound before the model they were made from, and both before the member
        // vectors free the memory beneath them.
        for (MODEL_INSTANCE* i : instances) Model_Unbind(i, nullptr);
        Model_Unbind(model, nullptr);
        Model_Shutdown();
    }
};

void BM_MeshRecord10Instances(benchmark::State& state)
{
    MESH_BENCH_SCENE scene;
    std::vector<uint8_t> memory(1u << 20);
    COMMAND_LIST list{};
    CmdList_Init(&list, memory.data(), CMDLIST_ID_MAIN, static_cast<uint32_t>(memory.size()));
    FRAME_SLOT slot;
    FrameSlot_Init(&slot);
    COMMAND_LIST* lists[1] = {&list};
    int32_t order[1] = {0};
    FrameSlot_SetLists(&slot, lists, order, 1);
    // The context is global and points at a local slot, so it is cleared after the loop, before
    // the slot goes out of scope.
    Mesh_SetDrawContext(&slot);
    int32_t frame = 0;
    for (auto _ : state) {
        FrameSlot_Begin(&slot, ++frame);
        for (MODEL_INSTANCE* i : scene.instances) {
            Model_AdvanceTime(i, 1.0f / 60.0f);
            Model_Draw(i);
        }
        benchmark::DoNotOptimize(list.write);
    }
    Mesh_SetDrawContext(nullptr);
    // One iteration counts as 10 x 5,000 = 50,000 vertices, and kIsRate divides the total by the
    // elapsed time. Here the vertices are only recorded for drawing, not run through a shader.
    state.counters["vertices/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kInstances * 5000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshRecord10Instances)->Unit(benchmark::kMicrosecond);

void BM_MeshSkinAndDraw10InstancesOnTheSoftwareDevice(benchmark::State& state)
{
    MESH_BENCH_SCENE scene;
    HostGfx_ResetMachine();
    HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    // Only the address matters: it stands in for a window handle.
    static int window;
    HostGfxPresentParams pp = TestWindowedParams(128, 128, &window);
    HostGfxDevice* device = nullptr;
    if (HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, &window, HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING, &pp,
                             &device) != HOSTGFX_OK) {
        state.SkipWithError("no device");
        return;
    }
    uint8_t code[128];
    HostGfxVertexShader* vs = nullptr;
    HostGfxPixelShader* ps = nullptr;
    HostGfx_BuiltinShaderCode("vs.skinned", code, sizeof code);
    // The vertex shader is created before the next call overwrites the shared code buffer with the
    // pixel shader.
    HostGfx_CreateVertexShader(device, code, &vs);
    HostGfx_BuiltinShaderCode("ps.colour", code, sizeof code);
    HostGfx_CreatePixelShader(device, code, &ps);
    // The offsets describe a 24-byte vertex: 12 bytes of position, 4 of a single weight, 4 of bone
    // indices and 4 of colour. They must agree with the stream the mesh writer produces, since the
    // draw passes that stream's data as it is.
    const HostGfxVertexElement elements[] = {
        {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
        {0, 12, HOSTGFX_DECLTYPE_FLOAT1, 0, HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0},
        {0, 16, HOSTGFX_DECLTYPE_UBYTE4, 0, HOSTGFX_DECLUSAGE_BLENDINDICES, 0},
        {0, 20, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
        HOSTGFX_DECL_END,
    };
    HostGfxVertexDeclaration* decl = nullptr;
    HostGfx_CreateVertexDeclaration(device, elements, &decl);
    HostGfx_SetVertexShader(device, vs);
    HostGfx_SetPixelShader(device, ps);
    HostGfx_SetVertexDeclaration(device, decl);
    HostGfx_SetRenderState(device, HOSTGFX_RS_CULLMODE, 1);
    // Read as four rows, this scales x and y by 0.02 and shifts y by -1, so a y of 50 lands at 0
    // and a y of 100 at 1. Depth becomes 0.001 z + 0.5, and w stays 1.
    const float clip[16] = {0.02f, 0, 0, 0, 0, 0.02f, 0, -1.0f, 0, 0, 0.001f, 0.5f, 0, 0, 0, 1};
    HostGfx_SetVertexShaderConstantF(device, 0, clip, 4);
    // One scene spans all iterations, so beginning and ending it is not timed.
    HostGfx_BeginScene(device);
    // Room for 60 bones of three four-float registers each. The buffer is reused, so each
    // instance's entries must be uploaded before the next one overwrites them.
    std::vector<float> entries(60 * 12);
    for (auto _ : state) {
        HostGfx_Clear(device, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0, 1.0f, 0);
        for (MODEL_INSTANCE* i : scene.instances) {
            Model_AdvanceTime(i, 1.0f / 60.0f);
            SCENE_NODE* node = &i->nodes[0];
            SKELETON* mesh = node->mesh;
            Skin_WriteEntries(mesh, node->boneMatrices, entries.data());
            // The palette starts at register 16, clear of the clip matrix in 0 to 3. With 60 bones
            // it takes 180 registers, 16 to 195.
            HostGfx_SetVertexShaderConstantF(device, 16, entries.data(), 3 * mesh->boneCount);
            const STREAM& st = mesh->groups[0].set.streams[0];
            HostGfx_DrawIndexedPrimitiveUP(device, HOSTGFX_PT_TRIANGLELIST, 0, mesh->subsets[0].draw.vertexCount,
                                           mesh->subsets[0].draw.primitiveCount, mesh->indices.data,
                                           HOSTGFX_FMT_INDEX16, st.data, st.stride);
        }
    }
    HostGfx_EndScene(device);
    state.counters["vertices/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kInstances * 5000, benchmark::Counter::kIsRate);
    // The objects made from the device are released before it, and the device before its system.
    HostGfx_Release(decl);
    HostGfx_Release(vs);
    HostGfx_Release(ps);
    HostGfx_Release(device);
    HostGfx_Release(system);
}
BENCHMARK(BM_MeshSkinAndDraw10InstancesOnTheSoftwareDevice)->Unit(benchmark::kMillisecond);

}  // namespace
