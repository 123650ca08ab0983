/*
 * Drives each slot from unmade through queued and making to ready, and from there through transfer
 * and back, so that threads can ask for a device object without taking a lock here. Requests put
 * the slot on a work stack through the hooks in g_module. DeviceObject_Make and
 * DeviceObject_Transfer then claim it by compare-exchange, call the class callbacks and publish
 * the result. A request that arrives in the middle of a step moves the state word back, and the
 * step notices this when its closing compare-exchange fails. A slot has to be initialised before
 * use, and released before the data behind it is freed. The stream and index-record functions at
 * the end keep that order for the buffers they own.
 */
#include "gfx/devobj.h"

#include <cstring>

#include "core/sysheap.h"
#include "core/thread.h"
#include "host/gfx/gfx.h"
#include "host/os/os.h"

namespace {

// Shared by every slot and read without a lock. All-zero is the valid idle state: a null hook or
// callback is tested before it is called, which is why a plain memset can reset the module.
struct DEVICE_OBJECT_MODULE {
  DEVICE_OBJECT_CLASS classes[DEVOBJ_CLASS_COUNT];
  DEVICE_OBJECT_PUSHER pusher;
  int32_t (*ready)();
};

DEVICE_OBJECT_MODULE g_module;

// Compare-exchange that yields the value the word held (stored only when it held `from`).
int32_t Cas(std::atomic<int32_t>& word, int32_t from, int32_t to) {
  // On failure compare_exchange_strong overwrites seen with the value it found, and on success
  // seen keeps from. A caller therefore knows it won exactly when the result equals from, and
  // otherwise learns which state beat it.
  int32_t seen = from;
  word.compare_exchange_strong(seen, to, std::memory_order_seq_cst);
  return seen;
}

// Empties a waiting list without touching the cells on it: they may belong to commands that
// are long gone.
void Waiting_Empty(LOCKFREE_STACK* stack) {
  // Top and count are read separately and may not belong together, but the 8-byte exchange
  // succeeds only if both still match, so a mixed read just costs another pass. Raising the count
  // makes an exchange prepared against the old head fail even if the same cell is on top again.
  volatile int64_t* word = reinterpret_cast<volatile int64_t*>(stack);
  for (;;) {
    LOCKFREE_STACK seen;
    seen.count = __atomic_load_n(&stack->count, __ATOMIC_ACQUIRE);
    seen.top = __atomic_load_n(&stack->top, __ATOMIC_ACQUIRE);
    LOCKFREE_STACK empty = {nullptr, seen.count + 1};
    int64_t expected, exchange;
    std::memcpy(&expected, &seen, 8);
    std::memcpy(&exchange, &empty, 8);
    if (Os_CompareExchange64(word, exchange, expected) == expected) {
      return;
    }
  }
}

const DEVICE_OBJECT_PUSHER& Pusher() { return g_module.pusher; }

void Pusher_QueueWork(DEVICE_OBJECT_SLOT* slot) {
  if (Pusher().queueWork) Pusher().queueWork(Pusher().user, slot);
}
void Pusher_PushFinishing(DEVICE_OBJECT_SLOT* slot) {
  if (Pusher().pushFinishing) Pusher().pushFinishing(Pusher().user, slot);
}
// Callers poll the state in a loop around this, so without a hook it gives up the time slice
// instead of returning at once.
void Pusher_Sync() {
  if (Pusher().sync) {
    Pusher().sync(Pusher().user);
  } else {
    Os_SleepMicroseconds(0);
  }
}
void Pusher_FlushRequest() {
  if (Pusher().flushRequest) {
    Pusher().flushRequest(Pusher().user);
  } else {
    Os_SleepMicroseconds(0);
  }
}

// Leaves parentOrKind alone, so initialisers that need it set it first. State is stored last: a
// thread that sees the slot as unmade also sees its class, owner and empty list. This store also
// ends a cancelled transfer word left by DeviceObject_Release.
void Slot_Fields(DEVICE_OBJECT_SLOT* slot, int32_t classId, void* owner) {
  slot->classId = classId;
  slot->owner = owner;
  slot->transfer.store(DEVOBJ_XFER_NONE);
  slot->object.store(nullptr);
  Waiting_Empty(&slot->waiting);
  slot->state.store(DEVOBJ_UNMADE);
}

}  // namespace

void DeviceObject_ResetModule() { std::memset(&g_module, 0, sizeof(g_module)); }

// The table is copied, so the caller's struct need not outlive the call. The copy is not atomic:
// hooks have to be in place before other threads use slots, and must not be replaced while they
// do.
void DeviceObject_SetPusher(const DEVICE_OBJECT_PUSHER* pusher) {
  if (pusher) {
    g_module.pusher = *pusher;
  } else {
    std::memset(&g_module.pusher, 0, sizeof(g_module.pusher));
  }
}

const DEVICE_OBJECT_PUSHER* DeviceObject_GetPusher() { return &g_module.pusher; }

void DeviceObject_RegisterClass(int32_t classId, const DEVICE_OBJECT_CLASS* entry) {
  if (classId < 0 || classId >= DEVOBJ_CLASS_COUNT || !entry) return;
  g_module.classes[classId] = *entry;
}

void DeviceObject_UnregisterClass(int32_t classId) {
  if (classId < 0 || classId >= DEVOBJ_CLASS_COUNT) return;
  // Work still on the GPU thread's stacks may need this class's callbacks, so it is finished
  // before the entry is zeroed. Afterwards CreateObject would find no create function and Transfer
  // no sync.
  if (Pusher().flushWork) Pusher().flushWork(Pusher().user);
  std::memset(&g_module.classes[classId], 0, sizeof(DEVICE_OBJECT_CLASS));
}

// Writes the list head and link directly instead of by exchange, so no other thread may be using
// the slot and it may not lie on a work stack. The result is empty, not unmade: a request does not
// queue it until an initialiser has run.
void DeviceObject_Clear(DEVICE_OBJECT_SLOT* slot) {
  slot->parentOrKind = 0;
  slot->spare = 0;
  slot->waiting.top = nullptr;
  slot->waiting.count = 0;
  slot->state.store(DEVOBJ_EMPTY);
  slot->transfer.store(DEVOBJ_XFER_NONE);
  slot->classId = 0;
  slot->object.store(nullptr);
  slot->owner = nullptr;
  slot->workLink = nullptr;
}

void DeviceObject_Init(DEVICE_OBJECT_SLOT* slot, int32_t classId, void* owner) {
  Slot_Fields(slot, classId, owner);
}

void DeviceObject_InitTexture(DEVICE_OBJECT_SLOT* slot, void* owner, uint32_t textureKind) {
  // Only the low four bits are kept, for example 0x13 becomes 3. Recycle can therefore pass the
  // stored value through here again without changing it.
  slot->parentOrKind = textureKind & 0xF;
  Slot_Fields(slot, DEVOBJ_CLASS_TEXTURE, owner);
}

void DeviceObject_InitReference(DEVICE_OBJECT_SLOT* slot, void* owner, DEVICE_OBJECT_SLOT* referred) {
  slot->parentOrKind = reinterpret_cast<uintptr_t>(referred);
  Slot_Fields(slot, DEVOBJ_CLASS_REFERENCE, owner);
}

void DeviceObject_InitReferenceCleared(DEVICE_OBJECT_SLOT* slot, void* owner, DEVICE_OBJECT_SLOT* referred) {
  DeviceObject_Clear(slot);
  DeviceObject_InitReference(slot, owner, referred);
}

void DeviceObject_InitBackBuffer(DEVICE_OBJECT_SLOT* slot, void* owner) {
  Slot_Fields(slot, DEVOBJ_CLASS_BACK_BUFFER, owner);
  // There is nothing to create for this class, so the slot skips the queue and is ready at once
  // with a null object. Requests then return whatever the object word holds at that moment.
  Thread_MemoryBarrier();
  Cas(slot->state, DEVOBJ_UNMADE, DEVOBJ_READY);
}

bool DeviceObject_IsReference(const DEVICE_OBJECT_SLOT* slot) { return slot->classId == DEVOBJ_CLASS_REFERENCE; }

DEVICE_OBJECT_SLOT* DeviceObject_GetReferred(const DEVICE_OBJECT_SLOT* slot) {
  return reinterpret_cast<DEVICE_OBJECT_SLOT*>(slot->parentOrKind);
}

DEVICE_OBJECT_SLOT* DeviceObject_Resolve(DEVICE_OBJECT_SLOT* slot) {
  // A reference never refers to itself through a chain longer than the slots that exist; the
  // bound keeps a damaged chain from spinning.
  for (int32_t depth = 0; slot && DeviceObject_IsReference(slot) && depth < 64; ++depth) {
    slot = DeviceObject_GetReferred(slot);
  }
  return slot;
}

void DeviceObject_PushWaiter(DEVICE_OBJECT_SLOT* slot, void** cell) { LockFreeStack_Push(&slot->waiting, cell, 0); }

void** DeviceObject_PopWaiter(DEVICE_OBJECT_SLOT* slot) {
  return static_cast<void**>(LockFreeStack_Pop(&slot->waiting, 0));
}

// A cell goes onto the waiting list once and stays there until the maker pops it: its own word is
// the link, so nothing writes it while it is registered. The winner of unmade -> queued does not
// empty the list (a cell registered by another thread in the meantime would be lost); the list is
// emptied where no maker can pop it any more (ready and after), and by the initialisers.
void DeviceObject_Request(DEVICE_OBJECT_SLOT* slot, void** cell) {
  // For a reference the caller's cell goes to the referred slot, which holds the real object. The
  // loop below then runs for the reference itself with a scratch cell that is never registered,
  // just to bring its own state to ready.
  void* scratch = nullptr;
  bool reference = DeviceObject_IsReference(slot);
  if (reference) {
    DEVICE_OBJECT_SLOT* referred = DeviceObject_GetReferred(slot);
    if (referred) {
      DeviceObject_Request(referred, cell);
    } else {
      *cell = nullptr;
    }
    cell = &scratch;
  }
  bool registered = false;
  for (;;) {
    int32_t state = slot->state.load();
    // Ready, transfer and transferring all have the object word settled. If the maker finished
    // after this cell was pushed, the cell may still be on the list. It is taken off before the
    // object is written, because until then its word serves as the list link.
    if (state >= DEVOBJ_READY) {
      if (registered) Waiting_Empty(&slot->waiting);
      Thread_MemoryBarrier();
      if (!reference) *cell = slot->object.load();
      return;
    }
    if (!registered) {
      *cell = nullptr;
      if (!reference) {
        DeviceObject_PushWaiter(slot, cell);
        registered = true;
      }
    }
    // The cell has to be registered before this exchange. In the other order the maker could drain
    // the list and finish in between, and the cell would stay null. With this order a late cell is
    // either popped by the maker or filled by the next pass, which finds the slot ready.
    int32_t was = Cas(slot->state, DEVOBJ_UNMADE, DEVOBJ_QUEUED);
    switch (was) {
      case DEVOBJ_EMPTY:
        return;
      case DEVOBJ_UNMADE:
        Pusher_QueueWork(slot);
        continue;
      case DEVOBJ_QUEUED:
        return;
      case DEVOBJ_MAKING: {
        // The maker passes once more and fills the new cell.
        int32_t again = Cas(slot->state, DEVOBJ_MAKING, DEVOBJ_QUEUED);
        // The slot is not pushed again here: the running DeviceObject_Make finds queued instead of
        // making in its closing exchange and goes round by itself. A second push would put the
        // single workLink to use twice.
        if (again == DEVOBJ_QUEUED || again == DEVOBJ_MAKING || again == DEVOBJ_EMPTY) return;
        continue;  // unmade again (lost device): queue it anew; ready: take the object
      }
      default:
        continue;
    }
  }
}

// Starts nothing and does not wait, so the result is null until the object is made. A reference is
// followed one step only, and its own object word is not returned because it holds the marker.
void* DeviceObject_Get(const DEVICE_OBJECT_SLOT* slot) {
  if (DeviceObject_IsReference(slot)) {
    const DEVICE_OBJECT_SLOT* referred = DeviceObject_GetReferred(slot);
    return referred ? referred->object.load() : nullptr;
  }
  return slot->object.load();
}

void* DeviceObject_GetNow(DEVICE_OBJECT_SLOT* slot) {
  slot = DeviceObject_Resolve(slot);
  if (!slot) return nullptr;
  void* cell = nullptr;
  DeviceObject_Request(slot, &cell);
  for (;;) {
    // Request has normally left the slot queued, and this thread does the making itself instead of
    // waiting. Unmade after that means creation failed on a lost device, so null is returned and a
    // later request can try again. A pending transfer is finished first where the hook exists, so
    // that the caller gets the object with its contents.
    switch (slot->state.load()) {
      case DEVOBJ_EMPTY:
      case DEVOBJ_UNMADE:
        return nullptr;
      case DEVOBJ_QUEUED:
      case DEVOBJ_MAKING:
        if (Pusher().performQueuedWork) {
          Pusher().performQueuedWork(Pusher().user);
        } else {
          DeviceObject_Make(slot);
        }
        continue;
      case DEVOBJ_TRANSFER:
        if (Pusher().finishWork) Pusher().finishWork(Pusher().user);
        return slot->object.load();
      default:
        return slot->object.load();
    }
  }
}

void* DeviceObject_GetWait(DEVICE_OBJECT_SLOT* slot) {
  slot = DeviceObject_Resolve(slot);
  void* cell = nullptr;
  if (slot) DeviceObject_Request(slot, &cell);
  // The device is given up for the wait, since the GPU thread may need it to make the object and
  // waiting while holding it could block both. It is taken back only if this thread really held
  // it.
  int32_t held = Pusher().releaseDevice ? Pusher().releaseDevice(Pusher().user) : 0;
  void* result = nullptr;
  while (slot) {
    int32_t state = slot->state.load();
    if (state == DEVOBJ_QUEUED || state == DEVOBJ_MAKING) {
      Pusher_Sync();
      continue;
    }
    if (state >= DEVOBJ_READY) result = slot->object.load();
    break;
  }
  if (held == 1 && Pusher().acquireDevice) Pusher().acquireDevice(Pusher().user);
  return result;
}

// The first request wins: with an upload (2) pending, a read back (1) is dropped. Only a cancel
// replaces a pending request, and nothing replaces a cancel. A running transfer (3) is
// overwritten, so Transfer's closing exchange from 3 fails and the new request survives it.
void DeviceObject_SetTransfer(DEVICE_OBJECT_SLOT* slot, int32_t want) {
  for (;;) {
    int32_t was = Cas(slot->transfer, DEVOBJ_XFER_NONE, want);
    if (was == DEVOBJ_XFER_NONE || was == DEVOBJ_XFER_CANCELLED) return;
    if (was == DEVOBJ_XFER_RUNNING) {
      if (Cas(slot->transfer, DEVOBJ_XFER_RUNNING, want) == DEVOBJ_XFER_RUNNING) return;
      continue;
    }
    // A request is pending: it stays, unless this is the cancel.
    if (want != DEVOBJ_XFER_CANCELLED) return;
    if (Cas(slot->transfer, was, DEVOBJ_XFER_CANCELLED) == was) return;
  }
}

void DeviceObject_RequestTransfer(DEVICE_OBJECT_SLOT* slot, int32_t readBack) {
  int32_t want = readBack ? DEVOBJ_XFER_READBACK : DEVOBJ_XFER_UPLOAD;
  slot = DeviceObject_Resolve(slot);
  if (!slot) return;
  for (;;) {
    int32_t state = Cas(slot->state, DEVOBJ_READY, DEVOBJ_TRANSFER);
    switch (state) {
      case DEVOBJ_EMPTY:
        return;
      case DEVOBJ_UNMADE:
      case DEVOBJ_QUEUED:
        DeviceObject_SetTransfer(slot, want);
        // The maker reads the transfer word just after it leaves queued. If the state has moved
        // since the exchange above, it may have read the word too early, so the new state is
        // handled from the start.
        if (slot->state.load() == state) return;
        continue;
      case DEVOBJ_MAKING: {
        DeviceObject_SetTransfer(slot, want);
        // This is also the path of the first upload: CreateObject calls in while its own slot is
        // being made. Moving the state back to queued makes DeviceObject_Make pass again and pick
        // up the transfer word.
        int32_t again = Cas(slot->state, DEVOBJ_MAKING, DEVOBJ_QUEUED);
        if (again >= DEVOBJ_READY) continue;
        return;
      }
      case DEVOBJ_READY:
        DeviceObject_SetTransfer(slot, want);
        Pusher_PushFinishing(slot);
        return;
      case DEVOBJ_TRANSFER: {
        int32_t was = Cas(slot->transfer, DEVOBJ_XFER_RUNNING, want);
        if (was == DEVOBJ_XFER_NONE) {
          DeviceObject_SetTransfer(slot, want);
          continue;
        }
        if (was == DEVOBJ_XFER_RUNNING) continue;
        return;  // a pending request stays, or the slot was cancelled
      }
      default: {  // transferring
        // Taking the state back to transfer makes the running Transfer fail its closing exchange,
        // so it neither marks the slot ready nor pushes it for a retry. Whoever wins this exchange
        // is the one that pushes the slot.
        int32_t was = Cas(slot->state, DEVOBJ_TRANSFERRING, DEVOBJ_TRANSFER);
        if (was == DEVOBJ_TRANSFERRING) {
          DeviceObject_SetTransfer(slot, want);
          Pusher_PushFinishing(slot);
          return;
        }
        if (was == DEVOBJ_TRANSFER) return;
        continue;
      }
    }
  }
}

void DeviceObject_WaitTransfers(DEVICE_OBJECT_SLOT* slot) {
  slot = DeviceObject_Resolve(slot);
  if (!slot) return;
  void* scratch = nullptr;
  // A transfer requested on an unmade slot is only noted in its transfer word. Without this
  // request nothing would queue the slot, and the loop below would wait for a word that does not
  // change.
  DeviceObject_Request(slot, &scratch);
  const DEVICE_OBJECT_PUSHER& p = Pusher();
  bool recorder = p.isRecordingThread && p.isRecordingThread(p.user);
  if (recorder) {
    if (p.frameOpenOnCaller && p.frameOpenOnCaller(p.user)) return;
    if (p.waitForPusher) p.waitForPusher(p.user);
  }
  // A cancelled slot keeps its transfer word at 4 for good: nothing is pending then.
  for (;;) {
    int32_t transfer = slot->transfer.load();
    if (transfer == DEVOBJ_XFER_NONE || transfer == DEVOBJ_XFER_CANCELLED) break;
    Pusher_FlushRequest();
    if (recorder && p.checkDevice) p.checkDevice(p.user);
  }
  scratch = nullptr;
  (void)scratch;
}

void DeviceObject_Release(DEVICE_OBJECT_SLOT* slot) {
  // The cancel comes first so that no new transfer can start while the loop waits for the slot to
  // settle. A slot still being made passes through transfer even so, because its word is not zero;
  // Transfer then skips the sync callback and returns it to ready, where the exchange below can
  // take it.
  DeviceObject_SetTransfer(slot, DEVOBJ_XFER_CANCELLED);
  for (;;) {
    int32_t was = Cas(slot->state, DEVOBJ_READY, DEVOBJ_EMPTY);
    if (was == DEVOBJ_EMPTY) return;
    if (was == DEVOBJ_READY) {
      // The description is read from the slot, so classId may be zeroed only after this call.
      if (Pusher().deferWork) Pusher().deferWork(Pusher().user, slot);
      slot->classId = 0;
      return;
    }
    if (was == DEVOBJ_UNMADE) {
      int32_t again = Cas(slot->state, DEVOBJ_UNMADE, DEVOBJ_EMPTY);
      if (again == DEVOBJ_UNMADE) {
        slot->classId = 0;
        return;
      }
      if (again == DEVOBJ_EMPTY) return;
      continue;
    }
    Pusher_Sync();
  }
}

void DeviceObject_Recycle(DEVICE_OBJECT_SLOT* slot) {
  // Release zeroes classId, so the fields are saved first. Afterwards the slot is unmade again
  // with the same owner, and the next request creates a fresh object. Shader classes are not set
  // up again and stay empty.
  int32_t classId = slot->classId;
  void* owner = slot->owner;
  uintptr_t parentOrKind = slot->parentOrKind;
  DeviceObject_Release(slot);
  switch (classId) {
    case DEVOBJ_CLASS_TEXTURE:
      DeviceObject_InitTexture(slot, owner, static_cast<uint32_t>(parentOrKind));
      break;
    case DEVOBJ_CLASS_VERTEX_BUFFER:
    case DEVOBJ_CLASS_INDEX_BUFFER:
      DeviceObject_Init(slot, classId, owner);
      break;
    case DEVOBJ_CLASS_BACK_BUFFER:
      DeviceObject_InitBackBuffer(slot, owner);
      break;
    case DEVOBJ_CLASS_REFERENCE:
      DeviceObject_InitReference(slot, owner, reinterpret_cast<DEVICE_OBJECT_SLOT*>(parentOrKind));
      break;
    default:
      break;
  }
}

// Turns a reference into a slot with its own object of the same class. The referred class is read
// before Clear wipes the pointer to it. Only one step is followed: if the referred slot is null or
// itself a reference, this slot stays empty.
void DeviceObject_Unshare(DEVICE_OBJECT_SLOT* slot, uint32_t (*ownerTextureKind)(void* owner)) {
  if (!DeviceObject_IsReference(slot)) return;
  DEVICE_OBJECT_SLOT* referred = DeviceObject_GetReferred(slot);
  int32_t referredClass = referred ? referred->classId : 0;
  void* owner = slot->owner;
  DeviceObject_Release(slot);
  DeviceObject_Clear(slot);
  switch (referredClass) {
    case DEVOBJ_CLASS_TEXTURE:
      DeviceObject_InitTexture(slot, owner, ownerTextureKind ? ownerTextureKind(owner) : 0);
      break;
    case DEVOBJ_CLASS_VERTEX_BUFFER:
    case DEVOBJ_CLASS_INDEX_BUFFER:
      DeviceObject_Init(slot, referredClass, owner);
      break;
    case DEVOBJ_CLASS_BACK_BUFFER:
      DeviceObject_InitBackBuffer(slot, owner);
      break;
    default:
      break;
  }
}

void DeviceObject_DeferRelease(int32_t classId, void* object) {
  if (classId != DEVOBJ_CLASS_PIXEL_SHADER && classId != DEVOBJ_CLASS_VERTEX_SHADER) return;
  // A temporary slot serves as the description. It can live on the stack because deferWork copies
  // what it needs.
  DEVICE_OBJECT_SLOT description;
  DeviceObject_Clear(&description);
  description.classId = classId;
  description.state.store(DEVOBJ_READY);
  description.object.store(object);
  if (Pusher().deferWork) Pusher().deferWork(Pusher().user, &description);
}

void Gfx_DeferReleasePixelShader(void* object) { DeviceObject_DeferRelease(DEVOBJ_CLASS_PIXEL_SHADER, object); }
void Gfx_DeferReleaseVertexShader(void* object) { DeviceObject_DeferRelease(DEVOBJ_CLASS_VERTEX_SHADER, object); }

int32_t DeviceObject_CreateObject(DEVICE_OBJECT_SLOT* slot) {
  int32_t classId = slot->classId;
  if (classId <= 0 || classId >= DEVOBJ_CLASS_COUNT || classId == DEVOBJ_CLASS_BACK_BUFFER ||
      classId == DEVOBJ_CLASS_REFERENCE) {
    return 1;
  }
  const DEVICE_OBJECT_CLASS& entry = g_module.classes[classId];
  int32_t fillAfter = 1;
  void* object = entry.create ? entry.create(slot->owner, &fillAfter) : nullptr;
  // A null object counts as made unless the device check reports a fault. That keeps a permanent
  // failure from being queued again on every request, while 0 lets Make put the slot back to
  // unmade.
  if (!object) {
    HostGfxDevice* device = Pusher().deviceForThread ? Pusher().deviceForThread(Pusher().user) : nullptr;
    if (device && HostGfx_TestCooperativeLevel(device) != HOSTGFX_OK) return 0;
    return 1;
  }
  // Stored before the upload is requested: that request sends Make round again, and the second
  // pass skips creation because the object word is already set.
  slot->object.store(object);
  if (fillAfter) DeviceObject_RequestTransfer(slot, 0);
  return 1;
}

void DeviceObject_Make(DEVICE_OBJECT_SLOT* slot) {
  for (;;) {
    // A new buffer that needs filling takes two passes. In the first, state goes 2 to 3, next is
    // 4, and the upload request sets the transfer word to 2 and the state back to 2, so the
    // closing exchange returns 2. In the second, next is 5, the object exists, and the exchange
    // from 3 succeeds and pushes the slot for finishing. A slot found in any state but queued is
    // left alone, so stale stack entries do no harm.
    if (Cas(slot->state, DEVOBJ_QUEUED, DEVOBJ_MAKING) != DEVOBJ_QUEUED) return;
    int32_t next = slot->transfer.load() != DEVOBJ_XFER_NONE ? DEVOBJ_TRANSFER : DEVOBJ_READY;
    if (DeviceObject_IsReference(slot)) {
      slot->object.store(reinterpret_cast<void*>(DEVOBJ_REFERENCE_MARKER));
    } else if (!slot->object.load()) {
      // A new object's upload request moves the state back to queued: the loop passes again.
      if (!DeviceObject_CreateObject(slot)) next = DEVOBJ_UNMADE;
    }
    void* object = slot->object.load();
    // Each cell is popped before it is written, since its word holds the link to the next one. If
    // creation failed, the cells receive null.
    while (void** cell = DeviceObject_PopWaiter(slot)) {
      *cell = object;
    }
    int32_t was = Cas(slot->state, DEVOBJ_MAKING, next);
    if (was == DEVOBJ_QUEUED) continue;
    if (was == DEVOBJ_MAKING && next == DEVOBJ_TRANSFER) Pusher_PushFinishing(slot);
    return;
  }
}

int32_t DeviceObject_Transfer(DEVICE_OBJECT_SLOT* slot, LOCKFREE_STACK* retry) {
  int32_t u = slot->transfer.load();
  // Of several threads holding the slot, only the one that wins this exchange runs the callback.
  // The others return 1, as nothing is left for them to do.
  if (Cas(slot->state, DEVOBJ_TRANSFER, DEVOBJ_TRANSFERRING) != DEVOBJ_TRANSFER) return 1;
  int32_t take = u == DEVOBJ_XFER_CANCELLED ? DEVOBJ_XFER_CANCELLED : DEVOBJ_XFER_RUNNING;
  int32_t held = Cas(slot->transfer, u, take);
  if (held != u) {
    Cas(slot->state, DEVOBJ_TRANSFERRING, DEVOBJ_READY);
    return 1;
  }
  int32_t result = 1;
  int32_t retryFlag = 1;
  const DEVICE_OBJECT_CLASS* entry =
      slot->classId > 0 && slot->classId < DEVOBJ_CLASS_COUNT ? &g_module.classes[slot->classId] : nullptr;
  if (u == DEVOBJ_XFER_READBACK || u == DEVOBJ_XFER_UPLOAD) {
    int32_t direction = u == DEVOBJ_XFER_READBACK ? 1 : 0;
    result = entry && entry->sync ? entry->sync(slot->owner, direction, &retryFlag) : 0;
  }
  int32_t after = u <= DEVOBJ_XFER_UPLOAD ? DEVOBJ_XFER_NONE : u;
  int32_t next = DEVOBJ_READY;
  // For a failed upload to be retried, the transfer word goes from 3 back to 2 and the state from
  // 6 to 5. If the word is no longer 3, a cancel or a newer request has replaced it, and the old
  // one is not restored. A failure with the retry flag cleared drops the request.
  if (result == 0 && retryFlag) {
    if (Cas(slot->transfer, DEVOBJ_XFER_RUNNING, u) == DEVOBJ_XFER_RUNNING && u != DEVOBJ_XFER_CANCELLED) {
      next = DEVOBJ_TRANSFER;
    }
  } else {
    Cas(slot->transfer, DEVOBJ_XFER_RUNNING, after);
  }
  // Losing this exchange means RequestTransfer has already moved the state and pushes the slot
  // itself. Pushing it here too would link it into two stacks through one workLink.
  if (Cas(slot->state, DEVOBJ_TRANSFERRING, next) == DEVOBJ_TRANSFERRING && next == DEVOBJ_TRANSFER && retry) {
    LockFreeStack_Push(retry, slot, DEVOBJ_WORK_LINK_OFFSET);
  }
  return result;
}

void DeviceObject_ReleaseObject(const DEVICE_OBJECT_SLOT* work) {
  // Buffers and textures go through their class's release callback, even with a null object, while
  // shaders are released directly. Back buffers and references fall through, as they hold no
  // object of their own to free.
  void* object = work->object.load();
  switch (work->classId) {
    case DEVOBJ_CLASS_TEXTURE:
    case DEVOBJ_CLASS_VERTEX_BUFFER:
    case DEVOBJ_CLASS_INDEX_BUFFER:
      if (g_module.classes[work->classId].release) g_module.classes[work->classId].release(work, object);
      break;
    case DEVOBJ_CLASS_PIXEL_SHADER:
    case DEVOBJ_CLASS_VERTEX_SHADER:
      if (object) HostGfx_Release(static_cast<HostGfxObject*>(object));
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Buffers

void DeviceObject_SetReadyHook(int32_t (*ready)()) { g_module.ready = ready; }

namespace {

bool Device_Ready() { return g_module.ready && g_module.ready(); }

void* System_Copy(const void* data, uint32_t bytes) {
  void* copy = Heap_GetSystemHeap()->Alloc(bytes, 4, 0, u"devobj", __LINE__);
  // On a failed allocation the callers keep the original pointer and leave the copy flag clear, so
  // a later detach does not free memory the record does not own.
  if (copy) std::memcpy(copy, data, bytes);
  return copy;
}

void System_Free(void* block) { Heap_GetSystemHeap()->Free(block, u"devobj", __LINE__); }

}  // namespace

void StreamSet_Init(STREAM_SET* set, uint32_t count, STREAM* streams) {
  std::memset(set, 0, sizeof(*set));
  // Only the low 16 bits count, so 0x10002 means two streams. The stream records are not cleared
  // here: their flags and slot state are read right away and have to be valid already.
  set->countWord = count & 0xFFFF;
  set->streams = streams;
  StreamSet_AttachBuffers(set);
}

void StreamSet_AttachBuffers(STREAM_SET* set) {
  uint32_t count = set->countWord & 0xFFFF;
  for (uint32_t i = 0; set->streams && i < count; ++i) {
    STREAM* stream = &set->streams[i];
    // The copy flag stops a second attach from copying again. The signed test rejects sizes of
    // zero and those with the top bit set.
    if (Device_Ready() && (stream->flags & STREAM_DATA_IN_MODEL) && !(stream->flags & STREAM_DATA_COPY) &&
        stream->data && static_cast<int32_t>(stream->byteSize) > 0) {
      void* copy = System_Copy(stream->data, stream->byteSize);
      if (copy) {
        stream->flags |= STREAM_DATA_COPY;
        stream->data = copy;
      }
    }
    // Only an empty slot is initialised, so attaching again does not reset a live buffer or a
    // reference to another stream's buffer.
    if (stream->slot.state.load() == DEVOBJ_EMPTY) DeviceObject_Init(&stream->slot, DEVOBJ_CLASS_VERTEX_BUFFER, stream);
  }
}

void StreamSet_DetachBuffers(STREAM_SET* set) {
  uint32_t count = set->countWord & 0xFFFF;
  for (uint32_t i = 0; set->streams && i < count; ++i) {
    STREAM* stream = &set->streams[i];
    // Release waits for a running transfer to end, so it has to come before the copy is freed: the
    // sync callback may still be reading that data.
    DeviceObject_Release(&stream->slot);
    if ((stream->flags & STREAM_DATA_COPY) && stream->data) {
      System_Free(stream->data);
      stream->flags &= ~STREAM_DATA_COPY;
      stream->data = nullptr;
    }
  }
}

void DeviceObject_ShareStream(DEVICE_OBJECT_SLOT* slot, STREAM* stream, DEVICE_OBJECT_SLOT* referred) {
  // The flag is dropped and the pointer nulled without a free, so a later detach releases only the
  // reference slot and frees no data through this stream.
  stream->flags = (stream->flags & ~STREAM_DATA_COPY) | STREAM_SHARED;
  stream->data = nullptr;
  DeviceObject_InitReferenceCleared(slot, stream, referred);
}

void IndexRecord_Init(INDEX_RECORD* record, uint32_t indexBits, uint32_t count, void* data) {
  DeviceObject_Clear(&record->slot);
  // Sixteen-bit indices give flags 0x100000. The low flag bits start clear, so the attach below
  // makes no copy; that takes a later attach with INDEX_DATA_IN_MODEL set.
  record->flags = (indexBits & 0x3F) << 16;
  record->count = count;
  record->data = data;
  IndexRecord_AttachBuffer(record);
}

void IndexRecord_AttachBuffer(INDEX_RECORD* record) {
  uint32_t bits = (record->flags >> 16) & 0x3F;
  if (Device_Ready() && (record->flags & INDEX_DATA_IN_MODEL) && !(record->flags & INDEX_DATA_COPY) &&
      record->data && static_cast<int32_t>(record->count) > 0 && bits) {
    // The size is counted in bits first: 36 indices of 16 bits are 576 bits, or 72 bytes.
    void* copy = System_Copy(record->data, bits * record->count / 8);
    if (copy) {
      record->flags |= INDEX_DATA_COPY;
      record->data = copy;
    }
  }
  // Unlike the stream version this does not test for an empty slot, so a live object has to be
  // released before attaching again.
  DeviceObject_Init(&record->slot, DEVOBJ_CLASS_INDEX_BUFFER, record);
}

void IndexRecord_DetachBuffer(INDEX_RECORD* record) {
  // As with streams, the slot is released before the copy its transfers may read. Data without the
  // copy flag is left in place.
  DeviceObject_Release(&record->slot);
  if ((record->flags & INDEX_DATA_COPY) && record->data) {
    System_Free(record->data);
    record->flags &= ~INDEX_DATA_COPY;
    record->data = nullptr;
  }
}

void DeviceObject_ShareIndexRecord(DEVICE_OBJECT_SLOT* slot, INDEX_RECORD* record, DEVICE_OBJECT_SLOT* referred) {
  record->flags = (record->flags & ~INDEX_DATA_COPY) | INDEX_SHARED;
  record->data = nullptr;
  DeviceObject_InitReferenceCleared(slot, record, referred);
}
