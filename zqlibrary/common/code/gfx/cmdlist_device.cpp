/*
 * Fills the function tables through which the graphics device, the GPU thread and the
 * device-object slots reach command lists. CmdList_InstallDeviceOps hands over kOps, the work
 * hooks, the pusher hooks and the device link in one go. From then on a frame runs through kOps:
 * begin refreshes the link before it opens the frame slot, and play passes the slot on to its
 * lists. The lambdas capture nothing and reach the device through its global accessors when they
 * are called.
 */
#include "gfx/cmdlist_device.h"

#include <cstddef>

#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/gputhread.h"
#include "host/os/os.h"

// Slots travel on the GPU thread's stacks as its work records do.
static_assert(sizeof(GPU_WORK_RECORD) == sizeof(DEVICE_OBJECT_SLOT));
static_assert(offsetof(GPU_WORK_RECORD, state) == offsetof(DEVICE_OBJECT_SLOT, state));
static_assert(offsetof(GPU_WORK_RECORD, classId) == offsetof(DEVICE_OBJECT_SLOT, classId));
static_assert(offsetof(GPU_WORK_RECORD, object) == offsetof(DEVICE_OBJECT_SLOT, object));
// pushFinishing below links a slot into a GPU thread stack with the work record's link offset, so
// the two offsets must agree or the stack would overwrite other slot fields.
static_assert(GPU_WORK_LINK_OFFSET == DEVOBJ_WORK_LINK_OFFSET);

namespace {

ZQGPUTHREAD* Pusher() { return &Gfx_GetDevice()->pusher; }

// Swaps the last two arguments: the ops table passes size before id, CmdList_Init takes id before
// size. Both are uint32_t, so the compiler would not notice a mix-up.
void Ops_Init(COMMAND_LIST* list, void* memory, uint32_t size, uint32_t id) { CmdList_Init(list, memory, id, size); }

// Turns the contiguous array of lists into the pointer array that FrameSlot_SetLists takes. A
// count above GFX_MAX_LISTS is cut to it, which keeps the local array in bounds; order is passed
// on as it came.
void Ops_Chain(FRAME_SLOT* slot, COMMAND_LIST* lists, const int32_t* order, int32_t count) {
  COMMAND_LIST* pointers[GFX_MAX_LISTS];
  if (count > GFX_MAX_LISTS) count = GFX_MAX_LISTS;
  for (int32_t i = 0; i < count; ++i) pointers[i] = &lists[i];
  FrameSlot_SetLists(slot, pointers, order, count);
}

// What may change between frames (mode, caps, shared buffers) is read again at every begin, on
// the recording thread that alone reads it.
void Link_Refresh() {
  GFX_DEVICE* d = Gfx_GetDevice();
  CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLinkForUpdate();
  link->targetWidth = d->backBuffer.width;
  link->targetHeight = d->backBuffer.height;
  link->stencilBits = d->displayMode.stencilBits;
  link->maxPrimitiveCount = d->pusher.caps.maxPrimitiveCount;
  link->vertexSamplerCount = d->pusher.caps.maxVertexSamplers;
  link->indexStreamDeclaration = Gfx_GetIndexStreamDeclaration();
}

void Ops_Begin(FRAME_SLOT* slot, int32_t frame) {
  Link_Refresh();
  FrameSlot_Begin(slot, frame);
}

// The first list is synced even when it has no draws; a later list is synced only if it has some,
// though its default targets are set either way.
void Ops_BindDefaultTargets(FRAME_SLOT* slot) {
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next) {
    CmdList_SetDefaultTargets(list);
    if (list == slot->firstList || list->hasDraws) CmdList_Sync(list, 0);
  }
}

void Ops_Play(FRAME_SLOT* slot, HostGfxDevice*) { FrameSlot_Play(slot); }

// Filled by position, so the entries must stay in the order of the struct's fields.
const GFX_COMMAND_LIST_OPS kOps = {
    sizeof(COMMAND_LIST), Ops_Init,         Ops_Chain, Ops_Begin, CmdList_RecordCallback, Ops_BindDefaultTargets,
    FrameSlot_FinishLists, Ops_Play, FrameSlot_PlayLostDevice,
};

void Work_Make(void* slot) { DeviceObject_Make(static_cast<DEVICE_OBJECT_SLOT*>(slot)); }
int32_t Work_Transfer(void* slot, LOCKFREE_STACK* retry) {
  return DeviceObject_Transfer(static_cast<DEVICE_OBJECT_SLOT*>(slot), retry);
}
// The cast back to a slot relies on the size and offset assertions at the top of the file.
void Work_Release(GPU_WORK_RECORD* record) {
  DeviceObject_ReleaseObject(reinterpret_cast<const DEVICE_OBJECT_SLOT*>(record));
}

}  // namespace

void CmdList_InstallDeviceOps() {
  Gfx_SetCommandListOps(&kOps);
  GFX_DEVICE* d = Gfx_GetDevice();

  GPU_WORK_HOOKS work = {Work_Make, Work_Transfer, Work_Release};
  GpuThread_SetWorkHooks(&d->pusher, &work);

  // The hooks ignore their user argument, which these lambdas leave unnamed.
  DEVICE_OBJECT_PUSHER p = {};
  p.queueWork = [](void*, DEVICE_OBJECT_SLOT* slot) { GpuThread_QueueWork(Pusher(), slot); };
  p.pushFinishing = [](void*, DEVICE_OBJECT_SLOT* slot) {
    LockFreeStack_Push(&Pusher()->finishingWork, slot, GPU_WORK_LINK_OFFSET);
  };
  // Defers the object by value: its class, the pointer loaded at this moment and parentOrKind go
  // into a description, so a later change of the slot's object does not alter what that
  // description names.
  p.deferWork = [](void*, const DEVICE_OBJECT_SLOT* slot) {
    GPU_WORK_DESCRIPTION description = {slot->classId, slot->object.load(),
                                        static_cast<uint32_t>(slot->parentOrKind)};
    GpuThread_DeferWork(Pusher(), &description);
  };
  p.sync = [](void*) { GpuThread_Sync(Pusher()); };
  p.performQueuedWork = [](void*) { GpuThread_PerformQueuedWork(Pusher()); };
  p.finishWork = [](void*) { GpuThread_FinishWork(Pusher()); };
  p.flushWork = [](void*) { GpuThread_FlushWork(Pusher()); };
  p.flushRequest = [](void*) { GpuThread_Call(Pusher(), GPU_REQUEST_FLUSH); };
  p.deviceForThread = [](void*) { return Gfx_GetDeviceForThread(); };
  p.releaseDevice = [](void*) { return Gfx_ReleaseDevice(); };
  p.acquireDevice = [](void*) { return Gfx_AcquireDevice(); };
  p.isRecordingThread = [](void*) {
    return static_cast<int32_t>(Gfx_GetDevice()->recordingThread == Os_GetCurrentThreadId());
  };
  // Both tests are needed: a frame opened by another thread does not count as open for the caller.
  p.frameOpenOnCaller = [](void*) {
    GFX_DEVICE* device = Gfx_GetDevice();
    return static_cast<int32_t>(device->frameOpen.load() && device->frameThread.load() == Os_GetCurrentThreadId());
  };
  p.waitForPusher = [](void*) { Gfx_WaitForPusher(); };
  p.checkDevice = [](void*) { Gfx_CheckDevice(0); };
  DeviceObject_SetPusher(&p);
  // Model data is copied for its buffers only while the device is up.
  DeviceObject_SetReadyHook([] { return static_cast<int32_t>(Gfx_GetDevice()->readyCount.load() > 0); });

  CMDLIST_DEVICE_LINK link = {};
  link.deviceForThread = [](void*) { return Gfx_GetDeviceForThread(); };
  // Null while the pusher has no back buffer; Record_Surface in the player then yields no surface.
  link.playedBackBuffer = [](void*) {
    GFX_BACK_BUFFER* played = Gfx_GetDevice()->pusherBackBuffer;
    return played ? played->surface : nullptr;
  };
  link.depthSurface = [](void*) { return Gfx_GetDevice()->depthBuffer.surface; };
  link.backBuffer = &d->backBuffer;
  link.depthBuffer = &d->depthBuffer;
  link.frameDefault = d->frameDefault;
  link.cachedVertexShader = &d->cachedVertexShader;
  link.cachedDeclaration = &d->cachedDeclaration;
  link.quadIndicesFor = [](void*, uint32_t quads) { return Gfx_GetQuadIndices(static_cast<int32_t>(quads)); };
  link.quadIndexBufferFor = [](void*, uint32_t quads) -> void* {
    return Gfx_GetQuadIndexBuffer(static_cast<int32_t>(quads));
  };
  link.indexStream = [](void*, uint32_t count) -> void* { return Gfx_GetIndexStream(static_cast<int32_t>(count)); };
  // Copies the whole struct over the old link, so Link_Refresh has to come after it; the other way
  // round the sizes and caps would be zeroed again.
  CmdList_SetDeviceLink(&link);
  Link_Refresh();
}

void Gfx_Clear(uint32_t argb, uint32_t stencil, float depth) {
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  if (!slot || !slot->firstList) return;
  // With no stencil bits the flag is 0 and the clear leaves stencil out, since Direct3D 9 fails a
  // clear that names a stencil the depth surface lacks.
  int32_t stencilFlag = Gfx_GetDevice()->displayMode.stencilBits > 0 ? 1 : 0;
  CmdList_ClearColour(slot->firstList, 1, depth, stencil, stencilFlag, argb, 1);
}
