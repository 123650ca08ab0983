// Device buffers of a bound mesh, made through the device-object slots on a GPU thread stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/gfx/cmdlist_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

class MeshBuffersTest : public CmdListTest {};

TEST_F(MeshBuffersTest, BoundMeshUploadsItsStreamAndIndicesAndUnbindingLeavesTheStoredBytes)
{
    Model_Init();
    std::vector<uint8_t> bytes, graphics;
    Scene_Write(Scene_TwoBoneQuad(), &bytes, &graphics);
    std::vector<uint8_t> storage(bytes.size() + 16);
    uint8_t* at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
    std::memcpy(at, bytes.data(), bytes.size());
    MODEL_INSTANCE* m = reinterpret_cast<MODEL_INSTANCE*>(at);
    ASSERT_EQ(Model_BindChecked(m, static_cast<uint32_t>(bytes.size()), nullptr, 0), 1);
    SKELETON* mesh = Model_GetSkeleton(m);
    STREAM* stream = &mesh->groups[0].set.streams[0];

    HostGfxVertexBuffer* vb = static_cast<HostGfxVertexBuffer*>(DeviceObject_GetWait(&stream->slot));
    ASSERT_NE(vb, nullptr) << "the stream's buffer is made on request";
    void* p = nullptr;
    ASSERT_EQ(HostGfx_VertexBufferLock(vb, 0, 0, &p, 0), HOSTGFX_OK);
    EXPECT_EQ(std::memcmp(p, stream->data, stream->byteSize), 0) << "and filled with the stream's vertices";
    HostGfx_VertexBufferUnlock(vb);
    HostGfxIndexBuffer* ib = static_cast<HostGfxIndexBuffer*>(DeviceObject_GetWait(&mesh->indices.slot));
    ASSERT_NE(ib, nullptr);
    ASSERT_EQ(HostGfx_IndexBufferLock(ib, 0, 0, &p, 0), HOSTGFX_OK);
    EXPECT_EQ(std::memcmp(p, mesh->indices.data, mesh->indices.count * 2), 0);
    HostGfx_IndexBufferUnlock(ib);

    Model_Unbind(m, nullptr);
    pusher_.Retire();
    EXPECT_EQ(std::memcmp(at, bytes.data(), bytes.size()), 0) << "slots and references back to their stored form";
    Model_Shutdown();
}

}  // namespace
