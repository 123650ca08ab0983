// Command-list tests on the host device: a small windowed device with a depth buffer, texture
// records of our own behind the texture operations, and a GPU thread stand-in that performs the
// device-object work on the calling thread or on a thread of its own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/devobj.h"
#include "host/gfx/gfx.h"
#include "tests/support/hostgfx_params.h"

// Stands behind the opaque texture pointers that command lists carry. InstallTestTextureOps
// answers questions about size, kind, flags and levels from these fields, and its create callback
// fills the slot from premade when the pusher makes the object. A test sets the fields before
// recording and can read frame and creates afterwards.
struct TestTexture {
  uint32_t kind = 2;  // 2 texture, 6 surface
  uint32_t flags = 0;
  uint32_t width = 0, height = 0, levels = 1;
  int32_t gamma = 0;
  int32_t frame = 0;
  DEVICE_OBJECT_SLOT slot{};
  HostGfxObject* premade = nullptr;  // what the create callback hands over (its reference too)
  // Atomic because the create callback can run on the pusher's own thread while the test reads the
  // count.
  std::atomic<int32_t> creates{0};
};

// The GPU thread's part of the device-object work.
struct TestPusher {
  // Slots to be made wait in queued, and made ones waiting for their transfer in finishing.
  // inflight holds records of objects whose release was deferred. All three link through the same
  // offset inside the slot.
  LOCKFREE_STACK queued{}, finishing{}, inflight{};
  DEVICE_OBJECT_SLOT records[256];
  std::atomic<uint32_t> used{0};
  std::atomic<uint32_t> queueCalls{0}, releases{0}, acquires{0};
  std::atomic<uint32_t> passes{0};
  std::atomic<bool> running{false};
  std::thread thread;
  HostGfxDevice* device = nullptr;
  int32_t holdsDevice = 0;  // what releaseDevice answers

  TestPusher() { std::memset(static_cast<void*>(records), 0, sizeof(records)); }

  // One round of the GPU thread's work: make what is queued, then transfer what is finishing. It
  // leaves inflight alone, so deferred objects live until Retire.
  void Pass() {
    while (void* slot = LockFreeStack_Pop(&queued, DEVOBJ_WORK_LINK_OFFSET)) {
      DeviceObject_Make(static_cast<DEVICE_OBJECT_SLOT*>(slot));
    }
    // Slots that cannot be transferred yet collect here and go back only once finishing is empty.
    // Pushed straight back, they would be popped again by the same loop, which might then never
    // end.
    LOCKFREE_STACK retry{};
    while (void* slot = LockFreeStack_Pop(&finishing, DEVOBJ_WORK_LINK_OFFSET)) {
      DeviceObject_Transfer(static_cast<DEVICE_OBJECT_SLOT*>(slot), &retry);
    }
    while (void* slot = LockFreeStack_Pop(&retry, DEVOBJ_WORK_LINK_OFFSET)) {
      LockFreeStack_Push(&finishing, slot, DEVOBJ_WORK_LINK_OFFSET);
    }
    // Counted last, so a step of the counter means a whole pass has ended.
    passes.fetch_add(1);
  }
  void Retire() {
    while (void* record = LockFreeStack_Pop(&inflight, DEVOBJ_WORK_LINK_OFFSET)) {
      DeviceObject_ReleaseObject(static_cast<DEVICE_OBJECT_SLOT*>(record));
    }
  }
  void WaitPass() {
    // With no thread running nobody else would advance the counter, so the caller does the pass
    // itself.
    if (!running.load()) {
      Pass();
      return;
    }
    // Two more passes are needed because one may already be under way and past the queue when the
    // caller arrives. If 7 is seen, pass 8 may have missed the new work, but pass 9 began after it
    // was queued. The five-second limit ends the wait without reporting a failure.
    uint32_t seen = passes.load();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (passes.load() < seen + 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  }
  void Start() {
    // Set before the thread starts, or its loop could find false and end at once.
    running = true;
    thread = std::thread([this] {
      while (running.load()) {
        Pass();
        std::this_thread::yield();
      }
    });
  }
  void Stop() {
    // The exchange lets only the call that finds the thread running join it, so TearDown can call
    // Stop whether or not a test started or already stopped it.
    if (running.exchange(false)) thread.join();
  }

  static TestPusher* Of(void* user) { return static_cast<TestPusher*>(user); }
  void Install() {
    // The callbacks capture nothing, so they fit plain function pointers. The pusher travels in
    // user, and Of turns it back.
    DEVICE_OBJECT_PUSHER p{};
    p.user = this;
    p.queueWork = [](void* u, DEVICE_OBJECT_SLOT* s) {
      Of(u)->queueCalls.fetch_add(1);
      LockFreeStack_Push(&Of(u)->queued, s, DEVOBJ_WORK_LINK_OFFSET);
    };
    p.pushFinishing = [](void* u, DEVICE_OBJECT_SLOT* s) {
      LockFreeStack_Push(&Of(u)->finishing, s, DEVOBJ_WORK_LINK_OFFSET);
    };
    p.deferWork = [](void* u, const DEVICE_OBJECT_SLOT* d) {
      TestPusher* t = Of(u);
      // The description is copied into a record of the pusher's own, which can be linked into
      // inflight while the const original stays untouched. The index wraps, 256 becoming 0, so at
      // most 256 records may be outstanding between calls to Retire.
      DEVICE_OBJECT_SLOT* r = &t->records[t->used.fetch_add(1) % 256];
      r->classId = d->classId;
      r->object.store(d->object.load());
      r->parentOrKind = d->parentOrKind;
      LockFreeStack_Push(&t->inflight, r, DEVOBJ_WORK_LINK_OFFSET);
    };
    p.sync = [](void* u) { Of(u)->WaitPass(); };
    // Runs the pass on the calling thread even while the pusher's thread runs, unlike sync and the
    // flushes, which wait for that thread.
    p.performQueuedWork = [](void* u) { Of(u)->Pass(); };
    p.finishWork = [](void* u) { Of(u)->Pass(); };
    p.flushWork = [](void* u) { Of(u)->WaitPass(); };
    p.flushRequest = [](void* u) { Of(u)->WaitPass(); };
    p.deviceForThread = [](void* u) { return Of(u)->device; };
    p.releaseDevice = [](void* u) {
      Of(u)->releases.fetch_add(1);
      return Of(u)->holdsDevice;
    };
    p.acquireDevice = [](void* u) {
      Of(u)->acquires.fetch_add(1);
      return int32_t(0);
    };
    DeviceObject_SetPusher(&p);
  }
};

inline TestTexture* AsTexture(const void* record) {
  return static_cast<TestTexture*>(const_cast<void*>(record));
}

inline void InstallTestTextureOps() {
  CMDLIST_TEXTURE_OPS ops{};
  ops.slot = [](void* r) { return &AsTexture(r)->slot; };
  ops.kind = [](const void* r) { return AsTexture(r)->kind; };
  ops.flags = [](const void* r) { return AsTexture(r)->flags; };
  ops.size = [](const void* r, uint32_t* w, uint32_t* h) {
    *w = AsTexture(r)->width;
    *h = AsTexture(r)->height;
  };
  ops.levelCount = [](const void* r) { return AsTexture(r)->levels; };
  ops.gammaCorrected = [](const void* r) { return AsTexture(r)->gamma; };
  ops.stamp = [](void* r, int32_t frame) { AsTexture(r)->frame = frame; };
  ops.levelSurface = [](void*, void* object, uint32_t, uint32_t level) {
    HostGfxSurface* s = nullptr;
    HostGfx_TextureGetSurfaceLevel(static_cast<HostGfxTexture*>(object), level, &s);
    return s;
  };
  CmdList_SetTextureOps(&ops);
  DEVICE_OBJECT_CLASS textures{};
  textures.create = [](void* owner, int32_t* fillAfter) -> void* {
    TestTexture* t = AsTexture(owner);
    t->creates.fetch_add(1);
    *fillAfter = 0;
    HostGfxObject* o = t->premade;
    // The reference is handed over once. A second create returns null unless the test has set
    // premade again, so two owners never share one reference.
    t->premade = nullptr;
    return o;
  };
  textures.release = [](const DEVICE_OBJECT_SLOT*, void* object) {
    if (object) HostGfx_Release(static_cast<HostGfxObject*>(object));
  };
  DeviceObject_RegisterClass(DEVOBJ_CLASS_TEXTURE, &textures);
}

class CmdListTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kWidth = 64;
  static constexpr uint32_t kHeight = 32;

  void SetUp() override {
    // Both resets come before anything is created, so no device state or registered class carries
    // over from an earlier test.
    HostGfx_ResetMachine();
    DeviceObject_ResetModule();
    system_ = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    ASSERT_NE(system_, nullptr);
    params_ = TestWindowedParams(kWidth, kHeight, Window());
    ASSERT_EQ(HostGfx_CreateDevice(system_, 0, HOSTGFX_DEVTYPE_HAL, Window(), HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING,
                                   &params_, &device_),
              HOSTGFX_OK);
    HostGfx_GetDeviceCapsOf(device_, &caps_);
    HostGfx_GetBackBuffer(device_, 0, 0, 0, &backBufferSurface_);
    HostGfx_Release(backBufferSurface_);  // the device keeps it
    HostGfx_GetDepthStencilSurface(device_, &depthSurface_);
    HostGfx_Release(depthSurface_);  // the device keeps it

    pusher_.device = device_;
    pusher_.Install();
    InstallTestTextureOps();
    CMDLIST_DEVICE_LINK link{};
    link.user = this;
    // The callbacks read the fixture's members when called, so the link follows later changes to
    // them.
    link.deviceForThread = [](void* u) { return static_cast<CmdListTest*>(u)->device_; };
    link.playedBackBuffer = [](void* u) { return static_cast<CmdListTest*>(u)->backBufferSurface_; };
    link.depthSurface = [](void* u) { return static_cast<CmdListTest*>(u)->depthSurface_; };
    link.targetWidth = kWidth;
    link.targetHeight = kHeight;
    link.backBuffer = &backBuffer_;
    link.depthBuffer = &depth_;
    link.frameDefault = frameDefault_;
    link.maxPrimitiveCount = caps_.maxPrimitiveCount;
    link.vertexSamplerCount = 4;
    link.cachedVertexShader = &cachedVertexShader_;
    link.cachedDeclaration = &cachedDeclaration_;
    link.quadIndices = quadIndices_;
    link.quadCount = kQuads;
    for (uint32_t q = 0; q < kQuads; ++q) {
      const uint32_t corner[6] = {0, 1, 2, 0, 2, 3};
      // Each quad is two triangles sharing the diagonal from corner 0 to corner 2. Quad 1 starts
      // at vertex 4 and gives 4, 5, 6, 4, 6, 7.
      for (uint32_t i = 0; i < 6; ++i) quadIndices_[q * 6 + i] = q * 4 + corner[i];
    }
    CmdList_SetDeviceLink(&link);
    StateCache_Reset();
    ASSERT_EQ(HostGfx_BeginScene(device_), HOSTGFX_OK);
    HostGfx_SetFVF(device_, HOSTGFX_FVF_XYZRHW | HOSTGFX_FVF_DIFFUSE);
  }

  void TearDown() override {
    // The thread must end before the stacks are emptied and the device goes. Retire then drops the
    // deferred objects, while the device is still there.
    pusher_.Stop();
    pusher_.Retire();
    HostGfx_EndScene(device_);
    for (COMMAND_LIST* list : lists_) delete list;
    CmdList_SetDeviceLink(nullptr);
    CmdList_SetTextureOps(nullptr);
    DeviceObject_ResetModule();
    // A count of zero shows that the test left no reference to the device behind.
    EXPECT_EQ(HostGfx_Release(device_), 0u);
    EXPECT_EQ(HostGfx_Release(system_), 0u);
    HostGfx_ResetMachine();
  }

  static void* Window() {
    // Only the address matters: it gives one non-null window handle that stays the same for every
    // call.
    static int token;
    return &token;
  }

  // A recording list of `size` bytes (0: immediate), owned by the fixture.
  COMMAND_LIST* MakeList(uint32_t id, uint32_t size) {
    // When memory_ grows, the inner vectors move but keep their buffers, so lists made earlier
    // still point at valid bytes.
    memory_.emplace_back(size + 16);
    COMMAND_LIST* list = new COMMAND_LIST;
    CmdList_Init(list, size ? memory_.back().data() : nullptr, id, size);
    lists_.push_back(list);
    return list;
  }

  uint32_t Calls(HostGfxCall call) { return HostGfx_GetCallCount(device_, call); }

  // Plays a slot's frame as the GPU thread does: queued device-object work first.
  void PlayFrame(FRAME_SLOT* slot) {
    // Objects the frame needs have to be made before the commands that use them are played.
    pusher_.Pass();
    FrameSlot_Play(slot);
  }

  static constexpr uint32_t kQuads = 64;
  HostGfxSystem* system_ = nullptr;
  HostGfxDevice* device_ = nullptr;
  HostGfxPresentParams params_{};
  HostGfxCaps caps_{};
  HostGfxSurface* backBufferSurface_ = nullptr;
  HostGfxSurface* depthSurface_ = nullptr;
  TestTexture backBuffer_, depth_;  // opaque: they stand for the device targets
  TestPusher pusher_;
  int32_t frameDefault_[3] = {-1, -1, -1};
  void* cachedVertexShader_ = nullptr;
  void* cachedDeclaration_ = nullptr;
  uint32_t quadIndices_[kQuads * 6];
  std::vector<std::vector<uint8_t>> memory_;
  std::vector<COMMAND_LIST*> lists_;
};

// Vertices of the device's pre-transformed format (position, rhw, colour).
struct TestVertex {
  // The order and sizes must match the format SetUp sets on the device: four floats and a colour,
  // 20 bytes in all.
  float x, y, z, rhw;
  uint32_t colour;
};
