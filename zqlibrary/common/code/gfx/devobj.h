// Device objects across threads: every engine record that owns a device object embeds a
// DEVICE_OBJECT_SLOT. Any thread may ask for the object, its upload or read back, or its
// release; the device calls themselves run on the GPU thread (or a device holder), which takes
// the slots that wait for it from its work stacks. The slot is a lock-free state machine whose
// state and transfer words change only by compare-exchange.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/lockfree.h"

// Object states.
enum : int32_t {
  DEVOBJ_EMPTY = 0,        // no object and nothing to make
  DEVOBJ_UNMADE = 1,       // made on the first request
  DEVOBJ_QUEUED = 2,       // on the GPU thread's queued-work stack
  DEVOBJ_MAKING = 3,       // the GPU thread is creating it and filling the waiting cells
  DEVOBJ_READY = 4,        // made (possibly null), no transfer pending
  DEVOBJ_TRANSFER = 5,     // ready, on the GPU thread's finishing-work stack
  DEVOBJ_TRANSFERRING = 6, // the GPU thread runs the class's sync callback
};

// Transfer requests.
enum : int32_t {
  DEVOBJ_XFER_NONE = 0,
  DEVOBJ_XFER_READBACK = 1,
  DEVOBJ_XFER_UPLOAD = 2,
  DEVOBJ_XFER_RUNNING = 3,
  DEVOBJ_XFER_CANCELLED = 4,  // final until the slot is initialised again
};

// Classes.
enum : int32_t {
  DEVOBJ_CLASS_NONE = 0,
  DEVOBJ_CLASS_TEXTURE = 1,
  DEVOBJ_CLASS_PIXEL_SHADER = 2,
  DEVOBJ_CLASS_VERTEX_SHADER = 3,
  DEVOBJ_CLASS_VERTEX_BUFFER = 4,
  DEVOBJ_CLASS_INDEX_BUFFER = 5,
  DEVOBJ_CLASS_BACK_BUFFER = 6,
  DEVOBJ_CLASS_REFERENCE = 7,
  DEVOBJ_CLASS_COUNT = 8,
};

// The object word of a made reference slot.
constexpr uintptr_t DEVOBJ_REFERENCE_MARKER = 0xBADCCBADu;

// The GPU thread's work records share this layout, so that slots and its own records travel on
// the same lock-free stacks through workLink.
struct alignas(8) DEVICE_OBJECT_SLOT {
  uintptr_t parentOrKind;   // class 7: the referred slot; class 1: the texture kind
  uint32_t spare;           // keeps the list head on 8 bytes
  LOCKFREE_STACK waiting;   // caller cells waiting for the object; a cell's own word is its link
  std::atomic<int32_t> state;
  std::atomic<int32_t> transfer;
  int32_t classId;
  std::atomic<void*> object;  // class 6: the open frame's back-buffer surface
  void* owner;
  void* workLink;           // link while the slot lies on one of the GPU thread's work stacks
};
static_assert(sizeof(void*) == 4, "slot words are 32-bit");
static_assert(offsetof(DEVICE_OBJECT_SLOT, waiting) == 8);
static_assert(offsetof(DEVICE_OBJECT_SLOT, state) == 16);
static_assert(offsetof(DEVICE_OBJECT_SLOT, classId) == 24);
static_assert(offsetof(DEVICE_OBJECT_SLOT, object) == 28);
static_assert(offsetof(DEVICE_OBJECT_SLOT, workLink) == 36);
static_assert(sizeof(DEVICE_OBJECT_SLOT) == 40);
constexpr uint32_t DEVOBJ_WORK_LINK_OFFSET = offsetof(DEVICE_OBJECT_SLOT, workLink);

// Per-class callbacks.
struct DEVICE_OBJECT_CLASS {
  // fillAfter comes in as 1; cleared when the new object needs no upload.
  void* (*create)(void* owner, int32_t* fillAfter);
  // direction 0 uploads the owner's data, 1 reads the object back; retry comes in as 1 and
  // says whether a failure should be tried again. Non-zero on success.
  int32_t (*sync)(void* owner, int32_t direction, int32_t* retry);
  void (*release)(const DEVICE_OBJECT_SLOT* work, void* object);
};

// What the slots need of the GPU thread and of the device's ownership rule. The graphics
// device fills this in when it starts its GPU thread; a hook left null does nothing.
struct DEVICE_OBJECT_PUSHER {
  void* user;
  void (*queueWork)(void* user, DEVICE_OBJECT_SLOT* slot);      // onto the queued-work stack
  void (*pushFinishing)(void* user, DEVICE_OBJECT_SLOT* slot);  // onto the finishing-work stack
  // Copies the description (classId, object, parentOrKind) into a work record released later.
  void (*deferWork)(void* user, const DEVICE_OBJECT_SLOT* description);
  void (*sync)(void* user);               // wait for the GPU thread to finish a request
  void (*performQueuedWork)(void* user);  // make every queued slot on the calling thread
  void (*finishWork)(void* user);         // transfer every finishing slot on the calling thread
  void (*flushWork)(void* user);          // have the GPU thread finish all its work
  void (*flushRequest)(void* user);       // post a flush request and wait for it
  struct HostGfxDevice* (*deviceForThread)(void* user);
  int32_t (*releaseDevice)(void* user);   // 1 when the caller held the device
  int32_t (*acquireDevice)(void* user);
  // Waiting for transfers on the recording thread: 1 when a frame is open on the caller (then
  // nothing waits); the wait for the GPU thread and the device check between flushes.
  int32_t (*isRecordingThread)(void* user);
  int32_t (*frameOpenOnCaller)(void* user);
  void (*waitForPusher)(void* user);
  void (*checkDevice)(void* user);
};

// Module state: the class table and the GPU thread's hooks. Reset clears both.
void DeviceObject_ResetModule();
void DeviceObject_SetPusher(const DEVICE_OBJECT_PUSHER* pusher);
const DEVICE_OBJECT_PUSHER* DeviceObject_GetPusher();

void DeviceObject_RegisterClass(int32_t classId, const DEVICE_OBJECT_CLASS* entry);
void DeviceObject_UnregisterClass(int32_t classId);

// Initialisers (classId, owner, state 1, no transfer, no object, empty waiting list).
void DeviceObject_Init(DEVICE_OBJECT_SLOT* slot, int32_t classId, void* owner);
void DeviceObject_InitTexture(DEVICE_OBJECT_SLOT* slot, void* owner, uint32_t textureKind);
void DeviceObject_InitReference(DEVICE_OBJECT_SLOT* slot, void* owner, DEVICE_OBJECT_SLOT* referred);
void DeviceObject_InitReferenceCleared(DEVICE_OBJECT_SLOT* slot, void* owner, DEVICE_OBJECT_SLOT* referred);
void DeviceObject_InitBackBuffer(DEVICE_OBJECT_SLOT* slot, void* owner);
void DeviceObject_Clear(DEVICE_OBJECT_SLOT* slot);

bool DeviceObject_IsReference(const DEVICE_OBJECT_SLOT* slot);
DEVICE_OBJECT_SLOT* DeviceObject_GetReferred(const DEVICE_OBJECT_SLOT* slot);
DEVICE_OBJECT_SLOT* DeviceObject_Resolve(DEVICE_OBJECT_SLOT* slot);  // follows references
void DeviceObject_PushWaiter(DEVICE_OBJECT_SLOT* slot, void** cell);
void** DeviceObject_PopWaiter(DEVICE_OBJECT_SLOT* slot);

// Use, from any thread.
void DeviceObject_Request(DEVICE_OBJECT_SLOT* slot, void** cell);
void* DeviceObject_Get(const DEVICE_OBJECT_SLOT* slot);
void* DeviceObject_GetNow(DEVICE_OBJECT_SLOT* slot);   // GPU thread and device holders
void* DeviceObject_GetWait(DEVICE_OBJECT_SLOT* slot);  // other threads
void DeviceObject_RequestTransfer(DEVICE_OBJECT_SLOT* slot, int32_t readBack);
void DeviceObject_SetTransfer(DEVICE_OBJECT_SLOT* slot, int32_t want);
void DeviceObject_WaitTransfers(DEVICE_OBJECT_SLOT* slot);
void DeviceObject_Release(DEVICE_OBJECT_SLOT* slot);
void DeviceObject_Recycle(DEVICE_OBJECT_SLOT* slot);
void DeviceObject_Unshare(DEVICE_OBJECT_SLOT* slot, uint32_t (*ownerTextureKind)(void* owner));
void DeviceObject_DeferRelease(int32_t classId, void* object);
void Gfx_DeferReleasePixelShader(void* object);
void Gfx_DeferReleaseVertexShader(void* object);

// GPU thread steps.
void DeviceObject_Make(DEVICE_OBJECT_SLOT* slot);
int32_t DeviceObject_CreateObject(DEVICE_OBJECT_SLOT* slot);  // 0 when the device is lost
// A slot to try again is pushed onto retry (linked through workLink).
int32_t DeviceObject_Transfer(DEVICE_OBJECT_SLOT* slot, LOCKFREE_STACK* retry);
void DeviceObject_ReleaseObject(const DEVICE_OBJECT_SLOT* work);

// ---------------------------------------------------------------------------------------------
// Buffers: vertex streams and index-buffer records own their slots.

enum : uint32_t {
  STREAM_DATA_IN_MODEL = 0x4,  // the data lives in the model's data block
  STREAM_DATA_COPY = 0x8,      // the data is a system-heap copy owned by the stream
  STREAM_SHARED = 0x20,        // uses another stream's buffer through a reference slot
  INDEX_DATA_IN_MODEL = 0x1,
  INDEX_DATA_COPY = 0x2,
  INDEX_SHARED = 0x4,
};

struct STREAM {
  uint32_t flags;
  uint32_t instanceStep;  // frequency word: used when either of its top two bits is set
  uint32_t stride;
  uint32_t byteSize;
  void* data;
  uint32_t extra;
  DEVICE_OBJECT_SLOT slot;
  uint32_t rest[2];       // kept by the model module
};
static_assert(offsetof(STREAM, slot) == 24);
static_assert(sizeof(STREAM) == 72, "streams are 72-byte records");

struct HostGfxVertexBuffer;
// The device vertex buffer behind a stream (its byte size is the stream's), or null while there
// is none.
inline HostGfxVertexBuffer* VertexBuffer_GetDevice(const STREAM* stream)
{
  return stream != nullptr ? static_cast<HostGfxVertexBuffer*>(stream->slot.object.load()) : nullptr;
}

struct STREAM_SET {
  uint32_t word;
  uint32_t countWord;  // low 16 bits: the stream count
  STREAM* streams;
};

struct INDEX_RECORD {
  DEVICE_OBJECT_SLOT slot;
  uint32_t flags;  // bits 16-21: index size in bits
  uint32_t count;
  void* data;
};

// Whether the graphics device is ready (copies of model data are made only then); null: never.
void DeviceObject_SetReadyHook(int32_t (*ready)());

void StreamSet_Init(STREAM_SET* set, uint32_t count, STREAM* streams);
void StreamSet_AttachBuffers(STREAM_SET* set);
void StreamSet_DetachBuffers(STREAM_SET* set);
void DeviceObject_ShareStream(DEVICE_OBJECT_SLOT* slot, STREAM* stream, DEVICE_OBJECT_SLOT* referred);
void IndexRecord_Init(INDEX_RECORD* record, uint32_t indexBits, uint32_t count, void* data);
void IndexRecord_AttachBuffer(INDEX_RECORD* record);
void IndexRecord_DetachBuffer(INDEX_RECORD* record);
void DeviceObject_ShareIndexRecord(DEVICE_OBJECT_SLOT* slot, INDEX_RECORD* record, DEVICE_OBJECT_SLOT* referred);
