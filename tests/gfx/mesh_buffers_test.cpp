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

// Binds a small skinned quad scene and reads its device buffers back through lock calls, comparing
// them with the mesh's memory. Scene_Write produces the stored bytes, Scene_Place sets them up as
// an instance in a separate vector, and Model_BindChecked makes that instance usable before a
// buffer is requested. One test covers the first fill and the return to stored form on unbinding;
// the other follows a morph from the weights to the vertex buffer. Both end in the same order:
// unbind, retire, then shut the model module down.
class MeshBuffersTest : public CmdListTest {};

TEST_F(MeshBuffersTest, BoundMeshUploadsItsStreamAndIndicesAndUnbindingLeavesTheStoredBytes)
{
    Model_Init();
    std::vector<uint8_t> bytes, graphics;
    Scene_Write(Scene_TwoBoneQuad(), &bytes, &graphics);
    std::vector<uint8_t> storage;
    // The instance lives in storage, while bytes stays as written and serves as the reference for
    // the comparison after unbinding. Both vectors must outlive m.
    MODEL_INSTANCE* m = Scene_Place(&storage, bytes);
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
    // Indices are 16 bits wide, so the byte size is twice the count.
    EXPECT_EQ(std::memcmp(p, mesh->indices.data, mesh->indices.count * 2), 0);
    HostGfx_IndexBufferUnlock(ib);

    // The comparison covers the whole instance, so any pointer or slot value that binding wrote
    // and unbinding left behind would show up as a difference. It has to come after both the
    // unbind and the retire.
    Model_Unbind(m, nullptr);
    pusher_.Retire();
    EXPECT_EQ(std::memcmp(m, bytes.data(), bytes.size()), 0) << "slots and references back to their stored form";
    Model_Shutdown();
}

// Reads vertex 0's x from the stream's device buffer.
float BufferX(STREAM* stream)
{
    HostGfxVertexBuffer* vb = static_cast<HostGfxVertexBuffer*>(DeviceObject_GetWait(&stream->slot));
    void* p = nullptr;
    // The sentinel lies outside the positions the tests expect (-1, 0 and -0.5), so a missing
    // buffer or a failed lock fails the comparison instead of dereferencing null.
    if (vb == nullptr || HostGfx_VertexBufferLock(vb, 0, 0, &p, 0) != HOSTGFX_OK) return -99.0f;
    float x;
    std::memcpy(&x, p, 4);
    HostGfx_VertexBufferUnlock(vb);
    return x;
}

TEST_F(MeshBuffersTest, MorphedVerticesReachTheDeviceBufferUnlessTheCallerDefersTheUpload)
{
    Model_Init();
    pusher_.Start();
    SCENE_DESC d = Scene_TwoBoneQuad();
    SCENE_MORPH_TARGET smile;
    smile.name = u"smile";
    SCENE_MORPH_RUN run;
    // One vertex's worth of zeroed deltas, of which the first float, x, is then set. The other
    // components stay at zero, so the morph moves vertex 0 along x alone.
    run.deltas.assign(sizeof(SKIN_VERTEX), 0);
    float dx = 0.5f;  // half scale: weight 1 moves x by 1
    std::memcpy(run.deltas.data(), &dx, 4);
    smile.runs.push_back(run);
    d.meshes[0].morphTargets.push_back(smile);
    std::vector<uint8_t> bytes, graphics;
    Scene_Write(d, &bytes, &graphics);
    std::vector<uint8_t> storage;
    MODEL_INSTANCE* m = Scene_Place(&storage, bytes);
    ASSERT_EQ(Model_BindChecked(m, static_cast<uint32_t>(bytes.size()), nullptr, 0), 1);
    SKELETON* mesh = Model_GetSkeleton(m);
    STREAM* stream = &mesh->groups[0].set.streams[0];
    // Besides fixing the starting value, this read makes the buffer exist before any morph, so the
    // later checks see updates to a live buffer and not its first fill.
    ASSERT_EQ(BufferX(stream), -1.0f);

    float one[1] = {1.0f};
    // Full weight moves x from -1 by 2 * 0.5 = 1, which gives the 0 read back below.
    EXPECT_EQ(Skeleton_ApplyMorphWeights(mesh, one, &mesh->groups[0]), 1);
    pusher_.WaitPass();
    EXPECT_EQ(BufferX(stream), 0.0f) << "a draw's morph is uploaded at once";
    EXPECT_EQ(stream->flags & 1, 0u) << "the fill clears the dirty bit";

    float half[1] = {0.5f};
    // The new weights mark the stream dirty but the device keeps the old vertex, so the buffer
    // still reads 0 and bit 0 of the flags stays set after a full pass.
    Skeleton_SetMorphWeightsNoUpload(mesh, half);
    pusher_.WaitPass();
    EXPECT_EQ(BufferX(stream), 0.0f) << "left to the caller";
    EXPECT_EQ(stream->flags & 1, 1u);
    // The same weights again, this time with the upload. Weights apply to the base vertex and do
    // not accumulate: -1 + 0.5 gives -0.5, where adding to the previous result of 0 would give
    // +0.5.
    Skeleton_SetMorphWeights(mesh, half);
    pusher_.WaitPass();
    EXPECT_EQ(BufferX(stream), -0.5f);

    pusher_.Stop();
    Model_Unbind(m, nullptr);
    pusher_.Retire();
    Model_Shutdown();
}

}  // namespace
