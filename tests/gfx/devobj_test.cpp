// Device-object slots: the lock-free state machine between recording threads and the GPU thread.
#include <atomic>
#include <thread>
#include <vector>

#include "cmdlist_fixture.h"

namespace {

// A vertex-buffer owner whose create and sync callbacks count and can be scripted.
struct Owner {
  // The counters are atomic so that a callback may bump them on a thread other than the one that
  // reads them.
  std::atomic<int32_t> creates{0};
  std::atomic<int32_t> uploads{0};
  std::atomic<int32_t> readBacks{0};
  // Counts down inside sync: with 2, the first two calls return 0 and the third returns 1.
  int32_t failSyncs = 0;   // syncs that fail before one succeeds
  int32_t retry = 1;       // what a failing sync says about trying again
  // Left at 1, making the object is followed by an upload. Tests that count the transfers they ask
  // for themselves set it to 0, so that the upload from creation does not mix into their numbers.
  int32_t fill = 1;        // what create leaves in fillAfter
  // The address is only compared, never dereferenced. Null stands for a creation that failed.
  void* object = reinterpret_cast<void*>(0x1000);
  DEVICE_OBJECT_SLOT* requestDuringCreate = nullptr;  // asks for the slot while it is being made
  // Kept in the owner rather than on the create callback's stack, because the cell is written only
  // after that callback has returned.
  void* lateCell = nullptr;
  DEVICE_OBJECT_SLOT* transferDuringSync = nullptr;
  int32_t released = 0;
};

// Registers the scripted callbacks for the vertex-buffer class and resets the module on both sides
// of a test. Passes are run by hand through the pusher, so each test decides when queued work
// happens; only the threaded test starts the pusher instead.
class DeviceObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceObject_ResetModule();
    pusher_.Install();
    DEVICE_OBJECT_CLASS entry{};
    // The callbacks capture nothing, so all their state has to arrive through the owner pointer
    // that was given to DeviceObject_Init.
    entry.create = [](void* o, int32_t* fillAfter) -> void* {
      Owner* owner = static_cast<Owner*>(o);
      owner->creates.fetch_add(1);
      *fillAfter = owner->fill;
      // At this point the object has not been returned yet, so the request cannot be answered at
      // once and can only leave its cell behind.
      if (owner->requestDuringCreate) DeviceObject_Request(owner->requestDuringCreate, &owner->lateCell);
      return owner->object;
    };
    // A direction of 0 is an upload and anything else a read-back. The call is counted before the
    // failure check, so failed tries count too.
    entry.sync = [](void* o, int32_t direction, int32_t* retry) -> int32_t {
      Owner* owner = static_cast<Owner*>(o);
      (direction ? owner->readBacks : owner->uploads).fetch_add(1);
      if (owner->transferDuringSync) {
        DEVICE_OBJECT_SLOT* slot = owner->transferDuringSync;
        // Cleared before the request, so that the repeated sync does not ask again. Otherwise
        // every sync would cause another one and the transfer would never settle.
        owner->transferDuringSync = nullptr;
        DeviceObject_RequestTransfer(slot, 0);
      }
      if (owner->failSyncs > 0) {
        --owner->failSyncs;
        *retry = owner->retry;
        return 0;
      }
      return 1;
    };
    entry.release = [](const DEVICE_OBJECT_SLOT* work, void*) {
      // The work record carries the object; the owner is gone from it by design.
      (void)work;
    };
    DeviceObject_RegisterClass(DEVOBJ_CLASS_VERTEX_BUFFER, &entry);
  }
  void TearDown() override {
    // The pusher stops before the module is reset, so no pass can run on state that is being
    // cleared. The threaded test has already stopped it by then, so Stop must accept a second
    // call.
    pusher_.Stop();
    DeviceObject_ResetModule();
  }

  TestPusher pusher_;
  Owner owner_;
  // Value-initialised, which must equal DEVOBJ_EMPTY: the first test uses the slot without any
  // Init.
  DEVICE_OBJECT_SLOT slot_{};
};

}  // namespace

TEST_F(DeviceObjectTest, AnEmptySlotGivesNullAndIsNeverMade) {
  // A non-null start value proves that the request itself wrote the null, instead of leaving the
  // cell alone.
  void* cell = reinterpret_cast<void*>(1);
  DeviceObject_Request(&slot_, &cell);
  EXPECT_EQ(cell, nullptr);
  pusher_.Pass();
  EXPECT_EQ(pusher_.queueCalls.load(), 0u);
  EXPECT_EQ(slot_.state.load(), DEVOBJ_EMPTY);
}

TEST_F(DeviceObjectTest, AnUnmadeSlotAskedForByManyCommandsIsQueuedAndMadeOnce) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  void* cells[5];
  for (void*& cell : cells) {
    cell = reinterpret_cast<void*>(0xDEAD);
    DeviceObject_Request(&slot_, &cell);
  }
  // The first request moves the slot from unmade to queued. The other four find it queued and only
  // add their cells, so five requests give one queue call.
  EXPECT_EQ(slot_.state.load(), DEVOBJ_QUEUED);
  EXPECT_EQ(pusher_.queueCalls.load(), 1u);
  pusher_.Pass();
  EXPECT_EQ(owner_.creates.load(), 1);
  for (void* cell : cells) EXPECT_EQ(cell, owner_.object) << "every registered cell receives the object";
  EXPECT_EQ(slot_.state.load(), DEVOBJ_READY);
  void* later = nullptr;
  // No pass runs between this request and the check, so the cell has to be written inside the
  // call.
  DeviceObject_Request(&slot_, &later);
  EXPECT_EQ(later, owner_.object) << "a ready slot fills the cell at once";
}

TEST_F(DeviceObjectTest, ARequestWhileTheObjectIsMadeStillReceivesIt) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  owner_.requestDuringCreate = &slot_;
  owner_.lateCell = reinterpret_cast<void*>(0xDEAD);
  void* cell = nullptr;
  DeviceObject_Request(&slot_, &cell);
  // One pass must serve both cells. The maker has to look for registered cells again after create
  // returns, or lateCell would keep 0xDEAD, since nothing queues the slot a second time.
  pusher_.Pass();
  EXPECT_EQ(owner_.creates.load(), 1);
  EXPECT_EQ(cell, owner_.object);
  EXPECT_EQ(owner_.lateCell, owner_.object) << "the maker passes once more for the late cell";
  EXPECT_EQ(slot_.state.load(), DEVOBJ_READY);
}

TEST_F(DeviceObjectTest, ANewObjectIsUploadedOnceAfterItIsMade) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  void* cell = nullptr;
  DeviceObject_Request(&slot_, &cell);
  pusher_.Pass();
  // The extra pass would expose an upload that stays pending and runs again.
  pusher_.Pass();
  EXPECT_EQ(owner_.uploads.load(), 1);
  EXPECT_EQ(slot_.state.load(), DEVOBJ_READY);
  EXPECT_EQ(slot_.transfer.load(), DEVOBJ_XFER_NONE);
}

TEST_F(DeviceObjectTest, APendingTransferIsNotReplacedAndOneDuringATransferRunsItAgain) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  void* cell = nullptr;
  DeviceObject_Request(&slot_, &cell);
  pusher_.Pass();
  DeviceObject_RequestTransfer(&slot_, 0);
  DeviceObject_RequestTransfer(&slot_, 1);  // the pending upload stays
  EXPECT_EQ(slot_.transfer.load(), DEVOBJ_XFER_UPLOAD);
  // Armed only now, so it fires in the first sync: that one counts 1 and asks again, the second
  // counts 2 and finds the pointer null, which ends the chain.
  owner_.transferDuringSync = &slot_;
  pusher_.Pass();
  pusher_.Pass();
  EXPECT_EQ(owner_.readBacks.load(), 0);
  EXPECT_EQ(owner_.uploads.load(), 2) << "the request during the transfer makes it run again";
  EXPECT_EQ(slot_.state.load(), DEVOBJ_READY);
}

TEST_F(DeviceObjectTest, AFailedTransferIsRetriedOnlyWhenTheCallbackSaysSo) {
  struct Case {
    int32_t retry;
    // With retry 1 the two scripted failures are followed by a success, giving 3 calls. With retry
    // 0 the first failure drops the transfer, giving 1.
    int32_t expectedUploads;
  } cases[] = {{1, 3}, {0, 1}};
  for (const Case& c : cases) {
    // Owner and slot last for one case only, so the counts start at zero, and the slot must have
    // no work pending when they go out of scope.
    Owner owner;
    owner.fill = 0;
    owner.failSyncs = 2;
    owner.retry = c.retry;
    DEVICE_OBJECT_SLOT slot{};
    DeviceObject_Init(&slot, DEVOBJ_CLASS_VERTEX_BUFFER, &owner);
    void* cell = nullptr;
    DeviceObject_Request(&slot, &cell);
    pusher_.Pass();
    DeviceObject_RequestTransfer(&slot, 0);
    // Five passes are more than the three tries needed, so a retry too many would show in the
    // count.
    for (int i = 0; i < 5; ++i) pusher_.Pass();
    EXPECT_EQ(owner.uploads.load(), c.expectedUploads) << "retry " << c.retry;
    EXPECT_EQ(slot.transfer.load(), DEVOBJ_XFER_NONE);
    EXPECT_EQ(slot.state.load(), DEVOBJ_READY);
  }
}

TEST_F(DeviceObjectTest, AReferenceSlotReadsThroughTheSlotItRefersTo) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  DEVICE_OBJECT_SLOT reference{};
  // Deliberately not an Owner. The class callbacks cast what they get to Owner, so they must be
  // called with the referred slot's owner, never with this one.
  int otherOwner = 0;
  DeviceObject_InitReferenceCleared(&reference, &otherOwner, &slot_);
  void* cell = nullptr;
  DeviceObject_Request(&reference, &cell);
  pusher_.Pass();
  EXPECT_EQ(cell, owner_.object);
  // The reference holds a marker instead of an object. Code that reads the field directly gets the
  // marker, so the object must be fetched through DeviceObject_Get.
  EXPECT_EQ(reference.object.load(), reinterpret_cast<void*>(DEVOBJ_REFERENCE_MARKER));
  EXPECT_EQ(DeviceObject_Get(&reference), owner_.object);
  DeviceObject_RequestTransfer(&reference, 1);
  pusher_.Pass();
  EXPECT_EQ(owner_.readBacks.load(), 1) << "transfers go to the referred slot";
}

TEST_F(DeviceObjectTest, ReleaseHandsTheObjectOverAndCancelsTransfersForGood) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  void* cell = nullptr;
  DeviceObject_Request(&slot_, &cell);
  pusher_.Pass();
  DeviceObject_Release(&slot_);
  EXPECT_EQ(slot_.state.load(), DEVOBJ_EMPTY);
  EXPECT_EQ(slot_.classId, 0);
  // The slot has forgotten its object and class by now, so the work record must carry both for the
  // release that comes later.
  EXPECT_EQ(pusher_.used.load(), 1u);
  EXPECT_EQ(pusher_.records[0].object.load(), owner_.object);
  EXPECT_EQ(pusher_.records[0].classId, DEVOBJ_CLASS_VERTEX_BUFFER);
  // The cancelled state is final for this slot: a new request leaves it as it is, and the
  // following pass uploads nothing.
  DeviceObject_RequestTransfer(&slot_, 0);
  EXPECT_EQ(slot_.transfer.load(), DEVOBJ_XFER_CANCELLED);
  pusher_.Pass();
  EXPECT_EQ(owner_.uploads.load(), 0);
}

TEST_F(DeviceObjectTest, RecycleMakesTheObjectAnewOnItsNextRequest) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  void* cell = nullptr;
  DeviceObject_Request(&slot_, &cell);
  pusher_.Pass();
  // Unlike a release, recycling keeps class and owner, which is all the slot needs to make its
  // object again.
  DeviceObject_Recycle(&slot_);
  EXPECT_EQ(slot_.state.load(), DEVOBJ_UNMADE);
  EXPECT_EQ(slot_.classId, DEVOBJ_CLASS_VERTEX_BUFFER);
  EXPECT_EQ(slot_.owner, &owner_);
  // Works without a pass of the pusher. The scripted owner returns the same address both times, so
  // only the create count of 2 tells the new object from the old.
  EXPECT_EQ(DeviceObject_GetNow(&slot_), owner_.object);
  EXPECT_EQ(owner_.creates.load(), 2);
}

TEST_F(DeviceObjectTest, ABackBufferSlotIsReadyAtOnceAndNeverMade) {
  DeviceObject_InitBackBuffer(&slot_, &owner_);
  // Ready here does not mean that an object exists. A request is answered at once, but the answer
  // may be null.
  EXPECT_EQ(slot_.state.load(), DEVOBJ_READY);
  void* cell = reinterpret_cast<void*>(1);
  DeviceObject_Request(&slot_, &cell);
  EXPECT_EQ(cell, nullptr) << "no frame is open: no surface";
  EXPECT_EQ(pusher_.queueCalls.load(), 0u);
}

TEST_F(DeviceObjectTest, AMakeThatMeetsALostDeviceLeavesTheSlotUnmade) {
  HostGfx_ResetMachine();
  HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
  HostGfxPresentParams pp{};
  pp.backBufferWidth = 8;
  pp.backBufferHeight = 8;
  pp.backBufferFormat = HOSTGFX_FMT_A8R8G8B8;
  pp.backBufferCount = 1;
  pp.swapEffect = HOSTGFX_SWAPEFFECT_DISCARD;
  static int window;
  pp.deviceWindow = &window;
  pp.windowed = 1;
  HostGfxDevice* device = nullptr;
  ASSERT_EQ(HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, &window, HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING,
                                 &pp, &device),
            HOSTGFX_OK);
  // The pass learns about the lost device through this pointer, so it is set before the slot is
  // requested.
  pusher_.device = device;
  HostGfx_LoseDevice(device, 10);
  owner_.object = nullptr;  // creation fails while the device is lost
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  void* cell = reinterpret_cast<void*>(1);
  DeviceObject_Request(&slot_, &cell);
  pusher_.Pass();
  // The waiting cell is given null rather than left at 1, and the slot goes back to unmade instead
  // of ready, so a later request can try again.
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(slot_.state.load(), DEVOBJ_UNMADE);
  // Detached before GetNow so that the lost device no longer counts, and before the device is
  // released below.
  pusher_.device = nullptr;
  owner_.object = reinterpret_cast<void*>(0x2000);
  EXPECT_EQ(DeviceObject_GetNow(&slot_), owner_.object) << "made again on a later request";
  HostGfx_Release(device);
  HostGfx_Release(system);
  HostGfx_ResetMachine();
}

TEST_F(DeviceObjectTest, GetWaitFromADeviceHolderTakesTheDeviceBackAlsoForNull) {
  pusher_.holdsDevice = 1;
  // The slot is still empty, so this is the early null answer. The device is given up once and
  // taken back once even here, because the caller still believes it holds it.
  EXPECT_EQ(DeviceObject_GetWait(&slot_), nullptr);
  EXPECT_EQ(pusher_.releases.load(), 1u);
  EXPECT_EQ(pusher_.acquires.load(), 1u);
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  EXPECT_EQ(DeviceObject_GetWait(&slot_), owner_.object);
  EXPECT_EQ(pusher_.acquires.load(), 2u);
}

TEST_F(DeviceObjectTest, ManyThreadsAskingForTheSameSlotAtOnceGetOneObject) {
  DeviceObject_Init(&slot_, DEVOBJ_CLASS_VERTEX_BUFFER, &owner_);
  owner_.fill = 0;
  constexpr int kThreads = 8;
  constexpr int kCells = 200;
  // Sized before any thread starts and never resized, because the slot keeps the addresses of
  // these 8 * 200 cells until they are filled.
  std::vector<std::vector<void*>> cells(kThreads, std::vector<void*>(kCells, reinterpret_cast<void*>(0xDEAD)));
  pusher_.Start();
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The loop variable is captured by value because it changes while the threads run. Each thread
    // then spins until all eight have arrived, so that their first requests really collide.
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (void*& cell : cells[t]) DeviceObject_Request(&slot_, &cell);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Every cell was registered before the last request returned; two more passes fill them.
  pusher_.WaitPass();
  // The cells are plain pointers, so the pusher is stopped before they are read.
  pusher_.Stop();
  EXPECT_EQ(owner_.creates.load(), 1) << "made exactly once";
  EXPECT_EQ(pusher_.queueCalls.load(), 1u) << "queued exactly once";
  EXPECT_EQ(slot_.state.load(), DEVOBJ_READY);
  int filled = 0;
  for (const auto& row : cells) {
    for (void* cell : row) filled += cell == owner_.object;
  }
  EXPECT_EQ(filled, kThreads * kCells);
}

TEST_F(DeviceObjectTest, StreamsAndIndexRecordsGetSlotsOfTheirClassesAndCopiesWhileTheDeviceIsReady) {
  // The hook is not tied to a record, so it is cleared at the end of the test. The checks in
  // between are EXPECTs, which do not return early.
  DeviceObject_SetReadyHook([] { return int32_t(1); });
  uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  INDEX_RECORD record{};
  record.flags = INDEX_DATA_IN_MODEL;
  record.data = indices;
  record.count = 6;
  record.flags |= 16u << 16;
  IndexRecord_AttachBuffer(&record);
  EXPECT_EQ(record.slot.classId, DEVOBJ_CLASS_INDEX_BUFFER);
  // Attaching points the record at its own copy and flags it as such; the bytes must match the
  // source array.
  EXPECT_NE(record.data, static_cast<void*>(indices));
  EXPECT_TRUE(record.flags & INDEX_DATA_COPY);
  EXPECT_EQ(std::memcmp(record.data, indices, sizeof(indices)), 0);
  IndexRecord_DetachBuffer(&record);
  // Detaching clears the pointer and does not put the caller's array back.
  EXPECT_EQ(record.data, nullptr);
  EXPECT_EQ(record.slot.state.load(), DEVOBJ_EMPTY);

  STREAM streams[2] = {};
  float vertices[8] = {};
  streams[0].flags = STREAM_DATA_IN_MODEL;
  streams[0].data = vertices;
  streams[0].byteSize = sizeof(vertices);
  STREAM_SET set{};
  StreamSet_Init(&set, 2, streams);
  EXPECT_EQ(streams[0].slot.classId, DEVOBJ_CLASS_VERTEX_BUFFER);
  EXPECT_EQ(streams[1].slot.classId, DEVOBJ_CLASS_VERTEX_BUFFER);
  EXPECT_TRUE(streams[0].flags & STREAM_DATA_COPY);
  // The second stream has no data, so it gets a slot of its class but nothing to copy.
  EXPECT_FALSE(streams[1].flags & STREAM_DATA_COPY);
  StreamSet_DetachBuffers(&set);
  EXPECT_EQ(streams[0].data, nullptr);
  DeviceObject_SetReadyHook(nullptr);
}
