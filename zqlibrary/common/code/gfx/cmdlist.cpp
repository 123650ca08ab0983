/*
 * Builds lists of graphics commands in memory for later playback, or carries them out at once when
 * a list is immediate, meaning its start and end are equal. In a recording list, commands grow
 * upward from the start while copied data grows downward from the end, and recording stops when
 * the gap runs out. Setters keep shadow copies of state, and work that must precede a draw waits
 * in a pending table until CmdList_Sync runs it and binds the geometry named by the frame slot. A
 * slot chains its lists by position: FrameSlot_Begin restarts them, FrameSlot_LinkLists or
 * FrameSlot_FinishLists splices the later ones into the first with jumps, and FrameSlot_Play plays
 * that first list.
 */
#include "gfx/cmdlist.h"

#include <cstring>

#include "core/color.h"
#include "core/lib.h"
#include "core/memops.h"
#include "gfx/devobj.h"

namespace {

// Called by CmdList_SetProgram when a list changes to a non-null program. While it is null, a
// program change just updates the list's own fields.
void (*g_programHook)(COMMAND_LIST* list, void* program) = nullptr;
// Starts with null members, so users of a hook test it first and skip that step when it is
// missing.
CMDLIST_VIEW_HOOKS g_viewHooks = {};

// Pointers travel through the command stream as single 32-bit words, so an address given to a list
// must fit in 32 bits to come back whole at playback.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
// Function pointers do not convert implicitly to const void*, so they need their own way into a
// command word.
template <typename F>
uint32_t FnWord(F* f) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f));
}
// Copies the bits instead of converting the number: 1.0f becomes 0x3F800000, not 1.
uint32_t FloatWord(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  return w;
}

// The masks hold 32 entries a word: entry 37 is bit 5 of word 1. There is no range check here, so
// callers bound the index first.
bool Bit_Get(const uint32_t* mask, uint32_t i) { return (mask[i >> 5] >> (i & 31)) & 1; }
void Bit_Set(uint32_t* mask, uint32_t i) { mask[i >> 5] |= 1u << (i & 31); }

// Rounds up to a multiple of four: 5 gives 8 and 8 stays 8. Sizes within three of the 32-bit limit
// wrap to 0, which is why room is measured in 64 bits beforehand.
uint32_t Align4(uint32_t n) { return (n + 3) & ~3u; }

// The link is dereferenced unchecked, so one must exist before lists are used. Its individual
// members may be null where the code below tests them.
const CMDLIST_DEVICE_LINK& Link() { return *CmdList_GetDeviceLink(); }
const CMDLIST_TEXTURE_OPS& Tex() { return *CmdList_GetTextureOps(); }

// A list that belongs to no slot counts as frame 0.
int32_t List_Frame(const COMMAND_LIST* list) { return list->slot ? static_cast<int32_t>(list->slot->frame) : 0; }

// Room for a command of cmdBytes (header included) and dataBytes of copies, keeping `tail` bytes
// free. A list that runs out stops recording for the rest of its frame: what it holds still
// plays, and nothing recorded later can land on its copies or after a dropped command.
bool List_Room(COMMAND_LIST* list, uint32_t cmdBytes, uint64_t dataBytes, uint32_t tail = CMDLIST_TAIL_BYTES) {
  if (list->full) {
    ++list->droppedCommands;
    return false;
  }
  // The free space is the gap between the rising command end and the falling data end; both ends
  // draw on the same bytes.
  uint32_t free = static_cast<uint32_t>(list->data - list->write);
  // Computed in 64 bits so that a huge copy cannot wrap to a small need. Ten bytes of data count
  // as 12, matching what List_TakeData will take. A need equal to the free space still fits.
  uint64_t need = uint64_t(cmdBytes) + ((dataBytes + 3) & ~uint64_t(3)) + tail;
  if (need > free) {
    // Stays set until CmdList_Restart clears it; CmdList_Rewind alone does not reopen the list.
    list->full = 1;
    ++list->droppedCommands;
    ZQ_WARNING("command list is full: recording stops for this frame (raise its size)");
    return false;
  }
  return true;
}

// Copies taken from the data end (after List_Room said they fit).
uint8_t* List_TakeData(COMMAND_LIST* list, uint32_t bytes) {
  // Moves down by the rounded size and returns the lowest address, so ten bytes lower the end by
  // 12. The list's end is aligned to four, which keeps each copy aligned as well.
  list->data -= Align4(bytes);
  return list->data;
}

// Opens a command of payloadBytes with dataBytes of copies; null when the list is full. An
// immediate list builds the command in its scratch words and plays it in Cmd_Close.
uint32_t* Cmd_Open(COMMAND_LIST* list, int32_t kind, uint32_t payloadBytes, uint32_t dataBytes = 0) {
  uint32_t header = Cmd_Header(kind, payloadBytes);
  if (CmdList_IsImmediate(list)) {
    // A command larger than the scratch words is refused with null, so it is not played on an
    // immediate list.
    if (payloadBytes + 4 > sizeof(list->immediate)) return nullptr;
    list->immediate[0] = header;
    return list->immediate + 1;
  }
  if (!List_Room(list, 4 + payloadBytes, dataBytes)) return nullptr;
  uint32_t* at = reinterpret_cast<uint32_t*>(list->write);
  at[0] = header;
  // The write position passes the payload before the caller has filled it. The caller must
  // therefore write every payload word, since playback will read them as they stand.
  list->write += 4 + payloadBytes;
  return at + 1;
}

// Needed for immediate lists, whose scratch words are overwritten by the next Cmd_Open. On a
// recording list the command is already in place, so paths that have handled the immediate case
// may leave this out.
void Cmd_Close(COMMAND_LIST* list) {
  if (CmdList_IsImmediate(list)) CmdList_PlayOne(list->immediate);
}

void Cmd_Words(COMMAND_LIST* list, int32_t kind, std::initializer_list<uint32_t> words) {
  uint32_t* p = Cmd_Open(list, kind, static_cast<uint32_t>(words.size() * 4));
  // With no room the words are dropped quietly here; List_Room has already counted the drop and
  // given the warning.
  if (!p) return;
  for (uint32_t w : words) *p++ = w;
  Cmd_Close(list);
}

// An immediate list calls the function directly and does not touch its scratch words.
void Cmd_Callback1(COMMAND_LIST* list, void (*fn)(uint32_t), uint32_t argument) {
  if (CmdList_IsImmediate(list)) {
    fn(argument);
    return;
  }
  Cmd_Words(list, CMD_CALLBACK1, {FnWord(fn), argument});
}

// A run of values through a run callback (recorded) or the handler at once (immediate).
void Record_Run(COMMAND_LIST* list, uint32_t first, const void* values, uint32_t count, uint32_t itemBytes,
                int32_t byPointer, void (*run)(uint32_t), STATE_HANDLER handler) {
  if (count == 0) return;
  if (CmdList_IsImmediate(list)) {
    handler(first, values, count);
    return;
  }
  // By pointer, nothing but the address is kept, so the caller's values must stay alive and
  // unchanged until the frame has been played.
  uint32_t copyBytes = byPointer ? 0 : count * itemBytes;
  // Asks for the command, the 8-byte descriptor and the copied values in one check. The two
  // List_TakeData calls below rely on it and test nothing themselves.
  uint32_t* p = Cmd_Open(list, CMD_CALLBACK1, 8, 8 + copyBytes);
  if (!p) return;
  const void* source = values;
  if (!byPointer) {
    void* copy = List_TakeData(list, copyBytes);
    Mem_CopyWords(copy, values, copyBytes);
    source = copy;
  }
  // The callback takes a single word, so first, count and the value address are gathered in a
  // descriptor and its address is passed. It is taken after the values and so lies below them.
  STATE_RUN* descriptor = reinterpret_cast<STATE_RUN*>(List_TakeData(list, 8));
  // First and count are stored in 16 bits; the callers have bounded both by the size of the
  // register or state table before coming here.
  descriptor->first = static_cast<uint16_t>(first);
  descriptor->count = static_cast<uint16_t>(count);
  descriptor->values = source;
  p[0] = FnWord(run);
  p[1] = Word(descriptor);
}

// Whether the target flush is registered afterwards. A registration the full table refuses leaves
// the flag clear, so that the next change registers it instead of trusting a flush that never runs.
bool Pending_FlushTargets(COMMAND_LIST* list) {
  if (!list->targets->flushPending) {
    int32_t before = list->pendingCount;
    if (CmdList_RegisterPending(list, CmdList_FlushTargets, 0) > before) list->targets->flushPending = 1;
  }
  return list->targets->flushPending != 0;
}

// Forgets what the list believes is bound without recording anything. The setters skip a pointer
// equal to the remembered one, so nulling them makes the next geometry sync emit the slot's
// bindings again. A zero signature likewise makes the next non-zero material signature set up its
// skinning fields anew.
void Bindings_Clear(COMMAND_LIST* list) {
  list->program = nullptr;
  list->streams = nullptr;
  list->indices = nullptr;
  list->format = nullptr;
  list->boneRemap = nullptr;
  list->firstMatrix = nullptr;
  list->skinRegisterBase = 0;
  list->skinRegistersPerBone = 0;
  list->skinPaletteSize = 0;
  list->stageSignature = 0;
  list->drawnByMaterial = 0;
  list->needsSync = 1;
}

// The null test comes first so that an empty slot does not match a link whose back or depth buffer
// is null.
bool Is_DeviceTarget(const void* record) {
  return record && (record == Link().backBuffer || record == Link().depthBuffer);
}

// Marks a texture record as used in the given frame. The device's own targets are left out,
// because they do not go through the texture operations.
void Stamp(void* record, int32_t frame) {
  if (record && !Is_DeviceTarget(record) && Tex().stamp) Tex().stamp(record, frame);
}

// Device targets share the one gamma setting of the link, while other records are asked
// individually. A null record or a missing query counts as no gamma.
int32_t Gamma(const void* record) {
  if (!record) return 0;
  if (Is_DeviceTarget(record)) return Link().gamma;
  return Tex().gammaCorrected ? Tex().gammaCorrected(record) : 0;
}

// Halves the size once per level and keeps it at 1 or more: 640 by 360 is 80 by 45 at level 3 and
// 1 by 1 at level 9. With no record, or no size query, the result is 1 by 1. The level must stay
// below 32 for the shift to be defined.
void Level_Size(const void* record, uint32_t level, uint32_t* w, uint32_t* h) {
  uint32_t width = 1, height = 1;
  if (Is_DeviceTarget(record)) {
    width = Link().targetWidth;
    height = Link().targetHeight;
  } else if (record && Tex().size) {
    Tex().size(record, &width, &height);
  }
  width >>= level;
  height >>= level;
  *w = width ? width : 1;
  *h = height ? height : 1;
}

// An empty slot 0 stands for the back buffer; other slots return null when empty.
void* Slot_Record(const COMMAND_LIST* list, uint32_t slot) {
  void* record = list->targets->slot[slot].record;
  if (!record && slot == 0) record = Link().backBuffer;
  return record;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lists

bool CmdList_IsImmediate(const COMMAND_LIST* list) { return list->start == list->end; }

// Adds both ends together: 100 bytes of commands and 40 bytes of copies make 140. It must run
// before the write and data positions are reset, because it measures from them.
void CmdList_UpdateHighWater(COMMAND_LIST* list) {
  int32_t used = static_cast<int32_t>((list->write - list->start) + (list->end - list->data));
  if (used > list->highWater) list->highWater = used;
}

// Empties the memory but leaves the state shadows, the bindings, the pending table and the full
// flag as they are. CmdList_Restart deals with those at the start of a frame.
void CmdList_Rewind(COMMAND_LIST* list) {
  CmdList_UpdateHighWater(list);
  list->write = list->start;
  list->data = list->end;
  list->linkMark = list->start;
  list->reserveEnd = list->start;
  // A batch lives in the memory just rewound: neither an open one nor the last drawn survives.
  list->batchData = 0;
  list->lastData = 0;
  list->lastBytes = 0;
  list->lastCount = 0;
}

// Returns the number of entries, which stays the same when the table is full. Callers detect a
// refusal by comparing it with the count from before the call.
int32_t CmdList_RegisterPending(COMMAND_LIST* list, CMDLIST_PENDING_FN function, uint32_t argument) {
  if (list->pendingCount >= static_cast<int32_t>(CMDLIST_MAX_PENDING)) return list->pendingCount;
  list->pending[list->pendingCount].function = function;
  list->pending[list->pendingCount].argument = argument;
  // Makes the next draw run CmdList_Sync, which is where the registered function is called.
  list->needsSync = 1;
  return ++list->pendingCount;
}

// The struct is wiped first, so the list begins with no slot, no shadows and no pending work. Null
// memory gives equal start and end and so makes an immediate list.
void CmdList_Init(COMMAND_LIST* list, void* memory, uint32_t id, uint32_t size) {
  std::memset(static_cast<void*>(list), 0, sizeof(*list));
  uint8_t* start = static_cast<uint8_t*>(memory);
  list->start = start;
  // The end is rounded down to four because copies are carved downward from it: a start of 0x1000
  // with 10 bytes ends at 0x1008.
  list->end = start ? reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(start + size) & ~uintptr_t(3)) : start;
  // With an unaligned start and a tiny size the rounding can pass below the start: 0x1002 plus 1
  // rounds to 0x1000. The list then becomes immediate instead of having a negative size.
  if (list->end < list->start) list->end = list->start;
  list->id = id;
  list->targets = &list->ownTargets;
  list->write = list->start;
  list->data = list->end;
  CmdList_Rewind(list);
}

// Forgets state and bindings at the start of a frame and queues the defaults. Clearing the valid
// masks matters because a cached setter would otherwise skip a value that merely matches the last
// frame's.
void CmdList_Reset(COMMAND_LIST* list) {
  list->hasDraws = 0;
  list->pendingCount = 0;
  list->clearPending = 0;
  std::memset(list->pixelConstValid, 0, sizeof(list->pixelConstValid));
  std::memset(list->vertexConstValid, 0, sizeof(list->vertexConstValid));
  std::memset(list->renderStateValid, 0, sizeof(list->renderStateValid));
  Bindings_Clear(list);
  // Registered ahead of the target flush that CmdList_SetDefaultTargets adds below. Pending
  // functions run in order, so the flush sets sRGB write and depth enable on top of these defaults
  // and not the other way round.
  CmdList_RegisterPending(list, CmdList_ApplyDefaultRenderStates, 0);
  // Also clears flushPending, whose registration went when the pending count was set to zero. The
  // emptied entries then differ from the device's targets, so setting the defaults queues a fresh
  // flush.
  std::memset(&list->ownTargets, 0, sizeof(list->ownTargets));
  list->targets = &list->ownTargets;
  CmdList_SetDefaultTargets(list);
}

void CmdList_Restart(COMMAND_LIST* list) {
  CmdList_Rewind(list);
  // Rewinding leaves the full flag alone, so it is cleared here to let the list record again.
  list->full = 0;
  list->droppedCommands = 0;
  CmdList_Reset(list);
}

// Drops pending work without running it, unlike CmdList_Sync. Target or clear changes that no draw
// has picked up are lost.
void CmdList_ClearBindings(COMMAND_LIST* list) {
  list->pendingCount = 0;
  list->clearPending = 0;
  // The registered flush has just been dropped with the table; a flag left set would keep later
  // target changes from registering a new one.
  list->targets->flushPending = 0;
  std::memset(list->pixelConstValid, 0, sizeof(list->pixelConstValid));
  std::memset(list->vertexConstValid, 0, sizeof(list->vertexConstValid));
  std::memset(list->renderStateValid, 0, sizeof(list->renderStateValid));
  Bindings_Clear(list);
}

// Records the tracked state again, for use after other lists' commands have run in between.
// Bindings are forgotten too, so the next draw emits the geometry as well.
void CmdList_ReemitState(COMMAND_LIST* list) {
  Bindings_Clear(list);
  uint32_t render[4], vertex[8], pixel[8];
  // The masks are copied and then emptied because the setters called below fill the live ones
  // again while the copies are being walked.
  std::memcpy(render, list->renderStateValid, sizeof(render));
  std::memcpy(vertex, list->vertexConstValid, sizeof(vertex));
  std::memcpy(pixel, list->pixelConstValid, sizeof(pixel));
  std::memset(list->renderStateValid, 0, sizeof(render));
  std::memset(list->vertexConstValid, 0, sizeof(vertex));
  std::memset(list->pixelConstValid, 0, sizeof(pixel));
  // Joins neighbouring set bits into one run to save commands: bits 3, 4, 5 and 9 give the runs
  // (3, 3) and (9, 1).
  auto runs = [](const uint32_t* mask, uint32_t entries, auto&& emit) {
    for (uint32_t i = 0; i < entries;) {
      if (!Bit_Get(mask, i)) {
        ++i;
        continue;
      }
      uint32_t first = i;
      while (i < entries && Bit_Get(mask, i)) ++i;
      emit(first, i - first);
    }
  };
  // The values come from the list's own shadow, which later calls change, so they are recorded as
  // copies and not by pointer.
  runs(render, RS_COUNT, [&](uint32_t first, uint32_t count) {
    CmdList_SetRenderStates(list, first, list->renderState + first, count, 0);
  });
  runs(pixel, 256, [&](uint32_t first, uint32_t count) {
    CmdList_SetPixelConstants(list, first, list->pixelConst[first], count, 0);
  });
  runs(vertex, 256, [&](uint32_t first, uint32_t count) {
    CmdList_SetVertexConstants(list, first, list->vertexConst[first], count, 0);
  });
}

// Splices the commands recorded in other since its last link into list, at list's current write
// position. Playback jumps to other's mark, runs to its write position and jumps back.
int32_t CmdList_Link(COMMAND_LIST* list, COMMAND_LIST* other) {
  // Nothing to do when other has recorded no draw, clear or resolve, or nothing since the last
  // link. Its state changes alone are not worth a jump and stay unlinked for now.
  if (!other->hasDraws || other->write == other->linkMark) return 0;
  if (CmdList_IsImmediate(list) || CmdList_IsImmediate(other)) return 0;
  // Both ends use the room kept for links (also in a list that stopped recording); only the end
  // marker's word stays untouched.
  if (static_cast<uint32_t>(list->data - list->write) < 12 + 4 ||
      static_cast<uint32_t>(other->data - other->write) < 8 + 4) {
    ZQ_WARNING("command list has no room to link back: its commands are dropped");
    return 0;
  }
  // With list writing at 0x1000, the jump lies at 0x1000 and its address word at 0x1004. The empty
  // command at 0x1008 is where other returns to, and recording goes on at 0x100C.
  uint32_t* jump = reinterpret_cast<uint32_t*>(list->write);
  jump[0] = Cmd_Header(CMD_JUMP, 4);
  jump[1] = Word(other->linkMark);
  jump[2] = Cmd_Header(CMD_NOP, 0);
  list->write += 12;
  // Closes other's part. jump + 2 is the empty command above, so playback of list continues behind
  // the spliced commands.
  uint32_t* back = reinterpret_cast<uint32_t*>(other->write);
  back[0] = Cmd_Header(CMD_JUMP, 4);
  back[1] = Word(jump + 2);
  other->write += 8;
  // Moves the mark past the return jump, so a second link in the same frame takes just what is
  // recorded from here on.
  other->hasDraws = 0;
  other->linkMark = other->write;
  return 1;
}

// Id 0 asks for the slot's default list. The result is null for a null slot or an id that no list
// has.
COMMAND_LIST* CmdList_FindById(FRAME_SLOT* slot, uint32_t id) {
  if (!slot) return nullptr;
  if (id == 0) return slot->defaultList;
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next) {
    if (list->id == id) return list;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frame slots

void FrameSlot_Init(FRAME_SLOT* slot) {
  slot->firstList = nullptr;
  slot->next = nullptr;
  slot->defaultList = nullptr;
  slot->frame = 0;
  // Without configured defaults the three words start at -1. FrameSlot_Clear sets them to 0
  // afterwards, so the two states can be told apart.
  for (int32_t i = 0; i < 3; ++i) slot->userWord[i] = Link().frameDefault ? Link().frameDefault[i] : -1;
  slot->currentProgram = nullptr;
  slot->currentStreams = nullptr;
  slot->currentIndices = nullptr;
  slot->currentFormat = nullptr;
  slot->state.store(0);
  slot->request = nullptr;
}

void FrameSlot_Clear(FRAME_SLOT* slot) {
  COMMAND_LIST* list = slot->firstList;
  while (list) {
    // The link is read before it is cut. FrameSlot_Init just drops the first pointer, so the lists
    // must be detached here or they would still point at this slot.
    COMMAND_LIST* next = list->next;
    list->next = nullptr;
    list->slot = nullptr;
    list = next;
  }
  FrameSlot_Init(slot);
  slot->userWord[0] = slot->userWord[1] = slot->userWord[2] = 0;
}

// Rebuilds the chain sorted by order, which is also the order in which the lists are played.
// Orders {2, 0, 2} give the second list, then the first, then the third.
void FrameSlot_SetLists(FRAME_SLOT* slot, COMMAND_LIST* const* lists, const int32_t* order, int32_t count) {
  slot->firstList = nullptr;
  slot->defaultList = nullptr;
  // Insertion by order; equal orders keep their configured sequence.
  for (int32_t i = 0; i < count; ++i) {
    COMMAND_LIST* list = lists[i];
    list->slot = slot;
    list->next = nullptr;
    list->position = order ? order[i] : i;
    COMMAND_LIST** at = &slot->firstList;
    while (*at && (*at)->position <= list->position) at = &(*at)->next;
    list->next = *at;
    *at = list;
  }
  // Picks the list with the main id as default and falls back on the first in order. With no lists
  // both pointers stay null.
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next) {
    if (list->id == CMDLIST_ID_MAIN) slot->defaultList = list;
  }
  if (!slot->defaultList) slot->defaultList = slot->firstList;
}

// Prepares a slot and its lists for recording a new frame. The vertex source is forgotten, so it
// must be set again before geometry is drawn from it.
void FrameSlot_Begin(FRAME_SLOT* slot, int32_t frame) {
  slot->frame = frame;
  slot->currentProgram = nullptr;
  slot->currentStreams = nullptr;
  slot->currentIndices = nullptr;
  slot->currentFormat = nullptr;
  for (int32_t i = 0; i < 3; ++i) slot->userWord[i] = Link().frameDefault ? Link().frameDefault[i] : -1;
  slot->defaultList = CmdList_FindById(slot, CMDLIST_ID_MAIN);
  if (!slot->defaultList) slot->defaultList = slot->firstList;
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next) CmdList_Restart(list);
  // Runs last so that the hook finds the lists restarted and ready to record.
  if (g_viewHooks.frameBegin) g_viewHooks.frameBegin(slot);
}

// Ends the frame's recording. Unlike FrameSlot_LinkLists it records no state again afterwards,
// because nothing more is meant to follow in these lists.
void FrameSlot_FinishLists(FRAME_SLOT* slot) {
  COMMAND_LIST* first = slot->firstList;
  if (!first) return;
  // The first list decides for the whole slot whether the chain is handled as immediate or as
  // recorded.
  if (CmdList_IsImmediate(first)) {
    for (COMMAND_LIST* list = first; list; list = list->next) {
      CmdList_ClearBindings(list);
      CmdList_Play(list);
    }
    return;
  }
  for (COMMAND_LIST* list = first; list; list = list->next) CmdList_ClearBindings(list);
  // Links go into the first list one behind another, so the spliced parts play in list order. The
  // high-water mark is taken afterwards so that it includes the jump back.
  for (COMMAND_LIST* list = first->next; list; list = list->next) {
    CmdList_Link(first, list);
    CmdList_UpdateHighWater(list);
  }
}

// Splices the lists in the middle of a frame so that recording can continue. The device then
// carries state from whichever list played last, so lists that took part record their own state
// again.
void FrameSlot_LinkLists(FRAME_SLOT* slot) {
  COMMAND_LIST* first = slot->firstList;
  if (!first) return;
  if (CmdList_IsImmediate(first)) {
    for (COMMAND_LIST* list = first; list; list = list->next) {
      CmdList_Play(list);
      CmdList_ReemitState(list);
    }
    return;
  }
  bool linked = false;
  for (COMMAND_LIST* list = first->next; list; list = list->next) {
    if (CmdList_Link(first, list)) {
      linked = true;
      // Recorded behind the new link mark, so it opens the part of this list that the next link
      // will play.
      CmdList_ReemitState(list);
    }
  }
  // The first list continues behind the spliced commands, which may have changed the device state
  // it relies on.
  if (linked) CmdList_ReemitState(first);
}

// Plays the first list alone, since the others are reached through the jumps placed by
// CmdList_Link.
void FrameSlot_Play(FRAME_SLOT* slot) {
  COMMAND_LIST* first = slot->firstList;
  if (!first) return;
  CmdList_Play(first);
  // Must follow the playback, because the jumps lead into the memory of these lists.
  for (COMMAND_LIST* list = first->next; list; list = list->next) CmdList_Rewind(list);
}

void FrameSlot_PlayLostDevice(FRAME_SLOT* slot) {
  COMMAND_LIST* first = slot->firstList;
  if (!first) return;
  // Takes the place of CmdList_Play for a frame met while the device is lost. The other lists are
  // rewound just as in FrameSlot_Play.
  CmdList_PlayLostDeviceInvariant(first);
  for (COMMAND_LIST* list = first->next; list; list = list->next) CmdList_Rewind(list);
}

// Stores the source in the slot and records nothing; each list emits it at its next geometry sync.
// The comparison is by pointer, so contents changed behind the same address are not noticed.
void DrawContext_SetVertexSource(FRAME_SLOT* slot, void* program, STREAM_SET* streams, INDEX_RECORD* indices,
                                 const MATRIX_FORMAT* format) {
  bool changed = slot->currentProgram != program || slot->currentStreams != streams ||
                 slot->currentIndices != indices || slot->currentFormat != format;
  slot->currentProgram = program;
  slot->currentStreams = streams;
  slot->currentIndices = indices;
  slot->currentFormat = const_cast<MATRIX_FORMAT*>(format);
  if (changed) {
    for (COMMAND_LIST* list = slot->firstList; list; list = list->next) list->needsSync = 1;
  }
}

void FrameSlot_SetMatrixPalette(FRAME_SLOT* slot, const float* matrices, uint32_t count) {
  if (!slot->firstList) return;
  // Describes 4 by 4 matrices stored column by column, 64 bytes apart: 0x90 holds 4 in bits 5 to 7
  // and 4 in bits 2 to 4, and bit 0 is clear. The count sits from bit 18 up, which leaves it 14
  // bits.
  MATRIX_FORMAT described = {count << 18 | 0x90, 1.0f, 64, matrices};
  const MATRIX_FORMAT* packed = CmdList_PackMatrices(slot->firstList, &described);
  // Null means there was no room for the packed copy; the slot then keeps its previous format.
  if (packed && packed != slot->currentFormat) {
    slot->currentFormat = const_cast<MATRIX_FORMAT*>(packed);
    for (COMMAND_LIST* list = slot->firstList; list; list = list->next) list->needsSync = 1;
  }
}

// ---------------------------------------------------------------------------------------------
// State

void CmdList_SetRenderStates(COMMAND_LIST* list, uint32_t first, const uint32_t* values, uint32_t count,
                             int32_t byPointer) {
  // Written as a subtraction so that a large count cannot wrap past the limit. A range that does
  // not fit is refused whole.
  if (first >= RS_COUNT || count > RS_COUNT - first) return;
  for (uint32_t i = 0; i < count; ++i) {
    // The shadow is updated before recording, and also when the list is full. The getters
    // therefore report the last value set, whether or not its command found room.
    Bit_Set(list->renderStateValid, first + i);
    list->renderState[first + i] = values[i];
  }
  CmdList_RecordRenderStates(list, first, values, count, byPointer);
}

// Records without touching the shadow. CmdList_SetRenderStates and CmdList_SetRenderState update
// it before they call this.
void CmdList_RecordRenderStates(COMMAND_LIST* list, uint32_t first, const uint32_t* values, uint32_t count,
                                int32_t byPointer) {
  if (first >= RS_COUNT || count > RS_COUNT - first) return;
  Record_Run(list, first, values, count, 4, byPointer, StateCache_RunRenderStates, StateCache_SetRenderStates);
}

void CmdList_SetRenderState(COMMAND_LIST* list, uint32_t state, uint32_t value, int32_t useCache) {
  if (state >= RS_COUNT) return;
  // A matching value is skipped only when its valid bit is set, since after a reset the shadow can
  // hold last frame's value while the device holds another.
  if (useCache && Bit_Get(list->renderStateValid, state) && list->renderState[state] == value) return;
  Bit_Set(list->renderStateValid, state);
  list->renderState[state] = value;
  // Passes the address of a parameter, which is sound because byPointer is 0: the value is copied
  // or applied before this returns.
  CmdList_RecordRenderStates(list, state, &value, 1, 0);
}

void CmdList_SetRenderStatesUncached(COMMAND_LIST* list, uint32_t first, const uint32_t* values, uint32_t count,
                                     int32_t byPointer) {
  // Leaves the shadow as it was, so the getters and the cached test in CmdList_SetRenderState do
  // not learn of values set this way.
  if (first >= RS_COUNT || count > RS_COUNT - first) return;
  Record_Run(list, first, values, count, 4, byPointer, StateCache_RunRenderStatesUncached,
             StateCache_SetRenderStatesUncached);
}

void CmdList_SetRenderStateUncached(COMMAND_LIST* list, uint32_t state, uint32_t value) {
  CmdList_SetRenderStatesUncached(list, state, &value, 1, 0);
}

void CmdList_SetDefaultRenderStates(COMMAND_LIST* list) {
  // Recorded by pointer to avoid copying the whole table; the table must stay unchanged until the
  // frame is played.
  CmdList_SetRenderStates(list, 0, RenderState_Defaults(), RS_COUNT, 1);
}

// Has the shape of a pending function and ignores its argument, so CmdList_Reset can queue it for
// the first sync of the frame.
void CmdList_ApplyDefaultRenderStates(COMMAND_LIST* list, uint32_t) {
  list->constant31Set = 0;
  CmdList_SetDefaultRenderStates(list);
}

namespace {

// Shared by the vertex and pixel setters. Registers are four floats each, and a range that leaves
// the 256 registers is refused whole.
void Constants_Set(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count, int32_t byPointer,
                   bool vertex) {
  if (first >= 256 || count > 256 - first) return;
  uint32_t* valid = vertex ? list->vertexConstValid : list->pixelConstValid;
  float (*store)[4] = vertex ? list->vertexConst : list->pixelConst;
  for (uint32_t i = 0; i < count; ++i) {
    Bit_Set(valid, first + i);
    std::memcpy(store[first + i], values + i * 4, 16);
  }
  if (vertex) {
    Record_Run(list, first, values, count, 16, byPointer, StateCache_RunVertexConstants, StateCache_SetVertexConstants);
  } else {
    Record_Run(list, first, values, count, 16, byPointer, StateCache_RunPixelConstants, StateCache_SetPixelConstants);
  }
}

void Constant_Set(COMMAND_LIST* list, uint32_t reg, const float* four, int32_t useCache, bool vertex) {
  if (reg >= 256) return;
  const uint32_t* valid = vertex ? list->vertexConstValid : list->pixelConstValid;
  const float* cached = vertex ? list->vertexConst[reg] : list->pixelConst[reg];
  // Compares bits, not numbers: 0.0 and -0.0 count as different, and a NaN with the same bits
  // counts as equal. Either way the registers end up as requested.
  if (useCache && Bit_Get(valid, reg) && std::memcmp(cached, four, 16) == 0) return;
  Constants_Set(list, reg, four, 1, 0, vertex);
}

}  // namespace

void CmdList_SetShaderConstant(COMMAND_LIST* list, uint32_t reg, const float* four, int32_t useCache) {
  Constant_Set(list, reg, four, useCache, true);
}
void CmdList_SetVertexConstants(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                                int32_t byPointer) {
  Constants_Set(list, first, values, count, byPointer, true);
}
void CmdList_SetPixelConstant(COMMAND_LIST* list, uint32_t reg, const float* four, int32_t useCache) {
  Constant_Set(list, reg, four, useCache, false);
}
void CmdList_SetPixelConstants(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                               int32_t byPointer) {
  Constants_Set(list, first, values, count, byPointer, false);
}
void CmdList_SetVertexConstantsUncached(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                                        int32_t byPointer) {
  // Bypasses the shadow, as the uncached render states do. CmdList_SetFirstMatrix uses it and
  // keeps its own record of what it sent.
  if (first >= 256 || count > 256 - first) return;
  Record_Run(list, first, values, count, 16, byPointer, StateCache_RunVertexConstantsUncached,
             StateCache_SetVertexConstantsUncached);
}
void CmdList_SetPixelConstantsUncached(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                                       int32_t byPointer) {
  if (first >= 256 || count > 256 - first) return;
  Record_Run(list, first, values, count, 16, byPointer, StateCache_RunPixelConstantsUncached,
             StateCache_SetPixelConstantsUncached);
}

// Returns 1 when the whole range has been set since the masks were last cleared. Values never set
// are still written to out, but the result is then 0. A range running past the table stops there
// with 0, leaving the rest of out untouched.
int32_t CmdList_GetRenderStates(const COMMAND_LIST* list, uint32_t first, uint32_t* out, uint32_t count) {
  int32_t all = 1;
  for (uint32_t i = 0; i < count; ++i) {
    if (first + i >= RS_COUNT) return 0;
    out[i] = list->renderState[first + i];
    if (!Bit_Get(list->renderStateValid, first + i)) all = 0;
  }
  return all;
}

// Gives the shadow value without saying whether it is valid, and 0 for a state out of range.
// CmdList_GetRenderStates tells the two apart.
uint32_t CmdList_GetRenderState(const COMMAND_LIST* list, uint32_t state) {
  return state < RS_COUNT ? list->renderState[state] : 0;
}

namespace {

// Follows the same rules as CmdList_GetRenderStates, with 16 bytes copied per register.
int32_t Constants_Get(const uint32_t* valid, const float (*store)[4], uint32_t first, float* out, uint32_t count) {
  int32_t all = 1;
  for (uint32_t i = 0; i < count; ++i) {
    if (first + i >= 256) return 0;
    std::memcpy(out + i * 4, store[first + i], 16);
    if (!Bit_Get(valid, first + i)) all = 0;
  }
  return all;
}

}  // namespace

int32_t CmdList_GetVertexConstants(const COMMAND_LIST* list, uint32_t first, float* out, uint32_t count) {
  return Constants_Get(list->vertexConstValid, list->vertexConst, first, out, count);
}
int32_t CmdList_GetPixelConstants(const COMMAND_LIST* list, uint32_t first, float* out, uint32_t count) {
  return Constants_Get(list->pixelConstValid, list->pixelConst, first, out, count);
}

void CmdList_MarkStateDirty(COMMAND_LIST* list, uint32_t group, uint32_t first, uint32_t count) {
  if (CmdList_IsImmediate(list)) {
    // A local array is enough here, as the call is finished before the function returns. The
    // recorded path needs the words in the list's own memory instead.
    uint32_t triple[3] = {group, first, count};
    StateCache_MarkDirty(Word(triple));
    return;
  }
  // Asks for 8 bytes of command and 12 of data, because the callback has a single argument and
  // three words must reach it.
  uint32_t* p = Cmd_Open(list, CMD_CALLBACK1, 8, 12);
  if (!p) return;
  uint32_t* triple = reinterpret_cast<uint32_t*>(List_TakeData(list, 12));
  triple[0] = group;
  triple[1] = first;
  triple[2] = count;
  p[0] = FnWord(StateCache_MarkDirty);
  p[1] = Word(triple);
}

void CmdList_InvalidateStateCache(COMMAND_LIST* list) { Cmd_Callback1(list, StateCache_InvalidateAll, 0); }

void CmdList_RecordCallback(COMMAND_LIST* list, void (*function)(uint32_t), uint32_t argument) {
  Cmd_Callback1(list, function, argument);
}

// Uses a command kind of its own, so that playback can tell it apart from ordinary callbacks.
void CmdList_RecordLostDeviceCallback(COMMAND_LIST* list, void (*function)(uint32_t), uint32_t argument) {
  if (CmdList_IsImmediate(list)) {
    function(argument);
    return;
  }
  Cmd_Words(list, CMD_CALLBACK_LOST_DEVICE, {FnWord(function), argument});
}

// Takes up a material's signature and syncs the list before its draws. The skinning fields are
// compared one by one, because signatures may differ in other bits without any need to bind the
// format again.
void CmdList_BeginMaterialPass(COMMAND_LIST* list, uint32_t signature) {
  if (list->stageSignature != signature) {
    list->stageSignature = signature;
    // The register base is in bits 14 to 21, the palette size in bits 22 to 28 and the registers
    // per bone in bits 29 to 31. A signature of 0x65080000 gives base 32, palette 20 and 3
    // registers.
    const uint32_t base = (signature >> 14) & 0xFF;
    const uint32_t palette = (signature >> 22) & 0x7F;
    const uint32_t perBone = signature >> 29;
    if (base != list->skinRegisterBase || palette != list->skinPaletteSize || perBone != list->skinRegistersPerBone) {
      list->skinRegisterBase = base;
      list->skinPaletteSize = palette;
      list->skinRegistersPerBone = perBone;
      // The pusher's skinning state was set up with the old fields: bind the format again.
      if (list->format) {
        // CmdList_SetVertexFormat skips a format equal to the remembered one, so forgetting it
        // makes the sync below send the skinning setup with the new fields.
        list->format = nullptr;
        list->boneRemap = nullptr;
        list->firstMatrix = nullptr;
        list->needsSync = 1;
      }
    }
  }
  list->drawnByMaterial = 1;
  if (list->needsSync) CmdList_Sync(list, 1);
}

namespace {

uint32_t Group_ItemBytes(uint32_t group) {
  switch (group) {
    case STATE_PIXEL_FLOAT:
    case STATE_VERTEX_FLOAT:
      return 16;
    case STATE_PIXEL_SAMPLERS:
    case STATE_VERTEX_SAMPLERS:
      return SAMPLER_ITEM_WORDS * 4;
    case STATE_RENDER:
      return 4;
    case STATE_PIXEL_INT:
    case STATE_VERTEX_INT:
      return 16;
    default:
      return 4;
  }
}

// Stores the values inside the command itself, where Record_Run puts them at the data end. The
// list's shadow is not updated by this path, cached or not; cached just selects the handler or the
// command kind.
void State_Block(COMMAND_LIST* list, uint32_t group, uint32_t first, const void* values, uint32_t count,
                 int32_t byPointer, bool cached) {
  // First and count must each fit in a byte for the chunk header. An empty block is dropped rather
  // than recorded.
  if (group >= STATE_GROUP_COUNT || first > 0xFF || count > 0xFF || count == 0) return;
  if (CmdList_IsImmediate(list)) {
    STATE_CACHE_GROUP& g = StateCache_Get()->groups[group];
    STATE_HANDLER handler = cached ? g.cached : g.uncached;
    // A group without a handler is skipped on an immediate list.
    if (handler) handler(first, values, count);
    return;
  }
  // By pointer the payload is the chunk header and an address, 8 bytes. Inline, three vertex float
  // registers take 4 + 3 * 16 = 52 bytes.
  uint32_t bytes = byPointer ? 8 : 4 + count * Group_ItemBytes(group);
  uint32_t* p = Cmd_Open(list, cached ? CMD_STATE_BLOCK : CMD_STATE_BLOCK_UNCACHED, bytes);
  if (!p) return;
  p[0] = Chunk_Header(group, first, count, byPointer != 0);
  if (byPointer) {
    p[1] = Word(values);
  } else {
    Mem_CopyWords(p + 1, values, count * Group_ItemBytes(group));
  }
}

}  // namespace

void CmdList_SetStateBlock(COMMAND_LIST* list, uint32_t group, uint32_t first, const void* values, uint32_t count,
                           int32_t byPointer) {
  State_Block(list, group, first, values, count, byPointer, true);
}

void CmdList_SetStateBlockUncached(COMMAND_LIST* list, uint32_t group, uint32_t first, const void* values,
                                   uint32_t count, int32_t byPointer) {
  State_Block(list, group, first, values, count, byPointer, false);
}

namespace {

// Word 14 of the binding is read as the address of a texture record, which is stamped as used in
// this frame; 0 is ignored. The block goes by pointer, so the binding must stay alive until
// playback.
void Sampler_Set(COMMAND_LIST* list, uint32_t group, uint32_t sampler, uint32_t* binding) {
  Stamp(reinterpret_cast<void*>(static_cast<uintptr_t>(binding[14])), List_Frame(list));
  State_Block(list, group, sampler, binding, 1, 1, false);
}

}  // namespace

void CmdList_SetPixelSampler(COMMAND_LIST* list, uint32_t sampler, uint32_t* binding) {
  Sampler_Set(list, STATE_PIXEL_SAMPLERS, sampler, binding);
}
void CmdList_SetVertexSampler(COMMAND_LIST* list, uint32_t sampler, uint32_t* binding) {
  Sampler_Set(list, STATE_VERTEX_SAMPLERS, sampler, binding);
}

void CmdList_SetSamplerState(COMMAND_LIST* list, uint32_t sampler, uint32_t state, uint32_t value) {
  // No shadow is kept for sampler states, so repeated values are recorded again.
  Cmd_Words(list, CMD_SET_SAMPLER_STATE, {sampler, state, value});
}

void CmdList_SetTexture(COMMAND_LIST* list, uint32_t stage, DEVICE_OBJECT_SLOT* slot) {
  if (CmdList_IsImmediate(list)) {
    HostGfxDevice* device = CmdList_DeviceForThread();
    // A null slot unbinds the stage, here and in the recorded form, where the texture word stays
    // 0.
    void* texture = slot ? DeviceObject_GetNow(slot) : nullptr;
    if (device) HostGfx_SetTexture(device, stage, static_cast<HostGfxBaseTexture*>(texture));
    return;
  }
  uint32_t* p = Cmd_Open(list, CMD_SET_TEXTURE, 8);
  if (!p) return;
  p[0] = stage;
  p[1] = 0;
  // The texture word is the waiting cell: the GPU thread fills it before it plays the frame.
  if (slot) DeviceObject_Request(slot, reinterpret_cast<void**>(&p[1]));
}

// ---------------------------------------------------------------------------------------------
// Render targets

void CmdList_SetRenderSurface(COMMAND_LIST* list, uint32_t slot, void* record, uint32_t face, uint32_t spare,
                              uint32_t level) {
  if (slot >= CMDLIST_TARGET_SLOTS) return;
  // Stamped before the equality test, so a texture that stays bound across frames still counts as
  // used in the current one.
  Stamp(record, List_Frame(list));
  RENDER_TARGET_ENTRY& entry = list->targets->slot[slot];
  if (entry.record == record && entry.face == face && entry.spare == spare && entry.level == level) return;
  // Only the block changes here; CmdList_FlushTargets records the binding at the next sync.
  // Several changes between two draws thus cost one binding per slot.
  Pending_FlushTargets(list);
  entry.dirty = 1;
  entry.record = record;
  entry.face = static_cast<uint8_t>(face);
  entry.spare = static_cast<uint8_t>(spare);
  entry.level = static_cast<uint8_t>(level);
}

void CmdList_SetRenderTarget(COMMAND_LIST* list, void* record, uint32_t slot, uint32_t face, uint32_t level) {
  CmdList_SetRenderSurface(list, slot, record, face, 0, level);
}

void CmdList_SetDepthTarget(COMMAND_LIST* list, void* record, uint32_t level) {
  // Slot 4 holds the depth target; slots 0 to 3 are colour.
  CmdList_SetRenderSurface(list, 4, record, 0, 0, level);
}

void CmdList_SetBackBufferTarget(COMMAND_LIST* list) {
  CmdList_SetRenderSurface(list, 0, Link().backBuffer, 0, 0, 0);
  // The other colour slots are emptied so that nothing left from an earlier pass is drawn to
  // together with the back buffer.
  for (uint32_t slot = 1; slot < 4; ++slot) CmdList_SetRenderSurface(list, slot, nullptr, 0, 0, 0);
}

void CmdList_SetDepthBufferTarget(COMMAND_LIST* list) { CmdList_SetRenderSurface(list, 4, Link().depthBuffer, 0, 0, 0); }

void CmdList_SetDefaultTargets(COMMAND_LIST* list) {
  CmdList_SetBackBufferTarget(list);
  CmdList_SetDepthBufferTarget(list);
  // Dropping an explicit viewport needs a flush even if no target changed, because the flush is
  // what computes the full-size one.
  if (list->targets->viewportSet) {
    Pending_FlushTargets(list);
    list->targets->viewportSet = 0;
  }
}

void CmdList_SetViewport(COMMAND_LIST* list, const HostGfxViewport* viewport) {
  // Null means the viewport follows the target size again, so there is nothing to do when none was
  // set.
  if (!viewport && !list->targets->viewportSet) return;
  Pending_FlushTargets(list);
  if (!viewport) {
    list->targets->viewportSet = 0;
    return;
  }
  list->targets->viewport = *viewport;
  list->targets->viewportSet = 1;
}

void CmdList_UseTargetBlock(COMMAND_LIST* list, RENDER_TARGET_BLOCK* block, int32_t keep) {
  // Must come before the switch, because it reads and sets the flag of the block now in use.
  bool pending = Pending_FlushTargets(list);
  if (keep) {
    // With keep the list works directly on the caller's block, which must then outlive its use by
    // the list. Otherwise the contents are copied and the caller may drop the block.
    list->targets = block;
  } else {
    list->ownTargets = *block;
    list->targets = &list->ownTargets;
  }
  // The device may hold other targets than the new block names, so every slot is bound again at
  // the flush.
  for (RENDER_TARGET_ENTRY& entry : list->targets->slot) entry.dirty = 1;
  // The new block has the flush registered through the list already (when the table took it).
  list->targets->flushPending = pending ? 1 : 0;
}

// Runs as a pending function and turns the block's changes into commands: the bindings of changed
// slots, the render states that depend on them, and a viewport.
void CmdList_FlushTargets(COMMAND_LIST* list, uint32_t) {
  RENDER_TARGET_BLOCK* block = list->targets;
  // Cleared first, as this registration is now used up and the next target change has to queue a
  // new one.
  block->flushPending = 0;
  const void* sized = nullptr;
  uint32_t level = 0;
  // The size comes from the first bound colour slot, with the back buffer standing in for an empty
  // slot 0, and from the depth target when there is no colour. With neither, Level_Size gives 1 by
  // 1.
  for (uint32_t slot = 0; slot < 4 && !sized; ++slot) {
    if (Slot_Record(list, slot)) {
      sized = Slot_Record(list, slot);
      level = block->slot[slot].level;
    }
  }
  if (!sized && block->slot[4].record) {
    sized = block->slot[4].record;
    level = block->slot[4].level;
  }
  uint32_t width, height;
  Level_Size(sized, level, &width, &height);
  if (!block->viewportSet) block->viewport = {0, 0, width, height, 0.0f, 1.0f};
  // CmdList_Resolve reads this size as the bounds of its source, so it has to follow the targets
  // even when the viewport was set by hand.
  block->width = static_cast<uint16_t>(width);
  block->height = static_cast<uint16_t>(height);
  for (uint32_t slot = 0; slot < CMDLIST_TARGET_SLOTS; ++slot) {
    RENDER_TARGET_ENTRY& entry = block->slot[slot];
    if (!entry.dirty) continue;
    entry.dirty = 0;
    void* record = slot == 0 ? Slot_Record(list, 0) : entry.record;
    if (CmdList_IsImmediate(list)) {
      CmdList_BindTargetNow(slot, record, entry.face, entry.level, entry.spare);
    } else {
      Cmd_Words(list, CMD_BIND_TARGET, {slot, Word(record), entry.face, entry.level, entry.spare});
    }
    if (slot == 0) {
      // sRGB write follows the gamma of colour slot 0, and depth enable follows whether slot 4 is
      // filled. Both are sent without the cached test, so they are recorded even if the shadow
      // already agrees.
      CmdList_SetRenderState(list, RS_SRGBWRITEENABLE, Gamma(record) ? 1 : 0, 0);
    } else if (slot == 4) {
      CmdList_SetRenderState(list, RS_ZENABLE, entry.record ? 1 : 0, 0);
    }
  }
  if (CmdList_IsImmediate(list)) {
    HostGfxDevice* device = CmdList_DeviceForThread();
    if (device) HostGfx_SetViewport(device, &block->viewport);
  } else if (uint32_t* p = Cmd_Open(list, CMD_SET_VIEWPORT, 4 + sizeof(HostGfxViewport))) {
    // The viewport travels inside the command: the block changes before the frame is played.
    std::memcpy(p + 1, &block->viewport, sizeof(HostGfxViewport));
    // The first word points at the viewport stored right behind it, so the command carries its own
    // data.
    p[0] = Word(p + 1);
  }
  for (RENDER_TARGET_ENTRY& entry : block->slot) entry.dirty = 0;
}

// ---------------------------------------------------------------------------------------------
// Geometry

uint32_t Prim_VertexCount(uint32_t type, uint32_t primitives) {
  // Vertices needed are base plus per for each primitive. Four primitives of type 5 take 2 + 4 = 6
  // vertices, and four of type 4 take 12. A type with nothing in per gives 0.
  static const uint8_t base[8] = {0, 0, 0, 1, 0, 2, 2, 0};
  static const uint8_t per[8] = {0, 1, 2, 1, 3, 1, 1, 4};
  if (type >= 8 || per[type] == 0) return 0;
  return base[type] + primitives * per[type];
}

uint32_t Prim_PrimitiveCount(uint32_t type, uint32_t vertices) {
  static const uint8_t base[8] = {0, 0, 0, 1, 0, 2, 2, 0};
  static const uint8_t per[8] = {0, 1, 2, 1, 3, 1, 1, 4};
  // Type 0 has no primitives: a count of 0 draws nothing.
  if (type >= 8 || per[type] == 0 || vertices < base[type]) return 0;
  // Rounds down and ignores leftover vertices: 10 vertices make 3 primitives of type 4 and 8 of
  // type 5. Subtracting base cannot wrap, because shorter counts were turned away above.
  return (vertices - base[type]) / per[type];
}

void CmdList_SetProgramHook(void (*apply)(COMMAND_LIST* list, void* program)) { g_programHook = apply; }

void CmdList_SetProgram(COMMAND_LIST* list, void* program) {
  if (list->program == program) return;
  list->program = program;
  // Streams and indices are forgotten along with the old program, so setting them next sends them
  // again even when the pointers are the same. This is why CmdList_Sync sets the program first.
  list->streams = nullptr;
  list->indices = nullptr;
  if (program && g_programHook) g_programHook(list, program);
}

void CmdList_SetStreams(COMMAND_LIST* list, STREAM_SET* streams) {
  if (list->streams == streams) return;
  list->streams = streams;
  if (!streams) return;
  // The count sits in the low 16 bits of the word, so the rest is masked off.
  uint32_t count = streams->countWord & 0xFFFF;
  for (uint32_t i = 0; i < count; ++i) {
    STREAM& stream = streams->streams[i];
    // A step word with either of its top two bits set is sent as it is. Otherwise 1 is sent, which
    // replaces a frequency left by earlier streams.
    uint32_t freq = (stream.instanceStep & 0xC0000000u) ? stream.instanceStep : 1;
    if (CmdList_IsImmediate(list)) {
      HostGfxDevice* device = CmdList_DeviceForThread();
      void* buffer = DeviceObject_GetNow(&stream.slot);
      if (device) {
        HostGfx_SetStreamSource(device, i, static_cast<HostGfxVertexBuffer*>(buffer), 0, stream.stride);
        HostGfx_SetStreamSourceFreq(device, i, freq);
      }
      continue;
    }
    // Covers both commands of this stream, 20 and 12 bytes with their headers. A source is thus
    // not recorded without its frequency, and the Cmd_Open below needs no null test.
    if (!List_Room(list, 20 + 12, 0)) return;
    uint32_t* p = Cmd_Open(list, CMD_SET_STREAM_SOURCE, 16);
    p[0] = i;
    p[2] = 0;
    p[3] = stream.stride;
    // The buffer word is the waiting cell: the GPU thread fills it before it plays the frame.
    DeviceObject_Request(&stream.slot, reinterpret_cast<void**>(&p[1]));
    Cmd_Words(list, CMD_SET_STREAM_SOURCE_FREQ, {i, freq});
  }
}

void CmdList_SetIndices(COMMAND_LIST* list, INDEX_RECORD* indices) {
  if (list->indices == indices) return;
  list->indices = indices;
  // No command is recorded for null. The cleared field is enough, since CmdList_Draw chooses the
  // unindexed form by looking at it.
  if (!indices) return;
  if (CmdList_IsImmediate(list)) {
    HostGfxDevice* device = CmdList_DeviceForThread();
    void* buffer = DeviceObject_GetNow(&indices->slot);
    if (device) HostGfx_SetIndices(device, static_cast<HostGfxIndexBuffer*>(buffer));
    return;
  }
  uint32_t* p = Cmd_Open(list, CMD_SET_INDICES, 4);
  if (!p) return;
  DeviceObject_Request(&indices->slot, reinterpret_cast<void**>(&p[0]));
}

void CmdList_SetVertexFormat(COMMAND_LIST* list, const MATRIX_FORMAT* format) {
  if (list->format == format) return;
  list->format = format;
  // The bone remap and the first matrix belong to the old format. Forgetting them makes the next
  // draw send its remap again and the next CmdList_SetFirstMatrix compare with the new format's
  // data.
  list->boneRemap = nullptr;
  list->firstMatrix = nullptr;
  if (!format) return;
  if (CmdList_IsImmediate(list)) {
    // Passes the format's address, here and in the recorded callback, where the format must still
    // be alive when the frame is played.
    StateCache_SetSkinning(Word(format), list->skinRegisterBase, list->skinPaletteSize, list->skinRegistersPerBone);
  } else {
    Cmd_Words(list, CMD_CALLBACK4,
              {FnWord(StateCache_SetSkinning), Word(format), list->skinRegisterBase, list->skinPaletteSize,
               list->skinRegistersPerBone});
  }
  float reg18[4];
  // The second component of register 18 carries the format's register value. The other three are
  // taken from the shadow so that they keep what was last set.
  std::memcpy(reg18, list->vertexConst[18], 16);
  reg18[1] = format->registerValue;
  CmdList_SetShaderConstant(list, 18, reg18, 1);
}

void CmdList_SetFirstMatrix(COMMAND_LIST* list, const float* matrix, int32_t byPointer) {
  // Compares with the matrix last sent, or else with the first one of the bound format. With
  // neither, the three registers count as different and are sent together.
  const float* current = list->firstMatrix ? list->firstMatrix : (list->format ? list->format->data : nullptr);
  // Each register compared once; a glyph moved along its line changes one or two of the three.
  bool differs[3];
  for (uint32_t reg = 0; reg < 3; ++reg) differs[reg] = !current || std::memcmp(current + reg * 4, matrix + reg * 4, 16) != 0;
  for (uint32_t reg = 0; reg < 3;) {
    if (!differs[reg]) {
      ++reg;
      continue;
    }
    const uint32_t first = reg;
    while (reg < 3 && differs[reg]) ++reg;
    // Sends each stretch of changed registers as one run: a change in rows 0 and 2 gives two runs,
    // and one in rows 1 and 2 gives a single run of two.
    CmdList_SetVertexConstantsUncached(list, list->skinRegisterBase + first, matrix + first * 4, reg - first,
                                       byPointer);
  }
  // Copied after the comparison, because current may point at this very array. Keeping a copy lets
  // the caller reuse its matrix memory for the next comparison.
  std::memcpy(list->firstMatrixCopy, matrix, sizeof(list->firstMatrixCopy));
  list->firstMatrix = list->firstMatrixCopy;
}

// Converts matrices to rows of 3 by 4 floats, 48 bytes each, and returns a description of them.
// The result lives in a list's data area, so it lasts until that list is rewound. Null is returned
// when no list can hold it.
const MATRIX_FORMAT* CmdList_PackMatrices(COMMAND_LIST* list, const MATRIX_FORMAT* format) {
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  MATRIX_FORMAT identity = {1u << 18 | 0x90, 1.0f, 64, kIdentity};
  if (!format) format = &identity;
  uint32_t flags = format->flags;
  // Bits 5 to 7 hold the rows, bits 2 to 4 the columns, and bit 0 says the data is stored row by
  // row. For 0x90 that is 4 rows and 4 columns, stored by column.
  uint32_t rows = (flags >> 5) & 7, columns = (flags >> 2) & 7;
  bool rowByRow = flags & 1;
  // Already in the packed layout, so the caller's own description is returned without a copy and
  // must live as long as it is used.
  if (rowByRow && rows == 3 && columns == 4 && (flags & 2) && format->stride == 48 && format != &identity) {
    return format;
  }
  uint32_t count = flags >> 18;
  // Immediate lists keep no data: the packed block goes to the next list that records.
  COMMAND_LIST* owner = list;
  while (owner && CmdList_IsImmediate(owner)) owner = owner->next;
  if (!owner || !List_Room(owner, 0, 16 + 48 * count)) return nullptr;
  uint8_t* block = List_TakeData(owner, 16 + 48 * count);
  MATRIX_FORMAT* out = reinterpret_cast<MATRIX_FORMAT*>(block);
  float* data = reinterpret_cast<float*>(block + 16);
  // Keeps the count and the other high bits and makes the low byte 0x73, which reads back as 3
  // rows, 4 columns, row by row, with bit 1 set. Packing the result again would return it
  // unchanged.
  out->flags = (flags & ~0x8Cu) | 0x73;
  out->registerValue = format->registerValue;
  out->stride = 48;
  out->data = data;
  for (uint32_t m = 0; m < count; ++m) {
    // The source stride is in bytes, which allows padding or other data between matrices.
    const float* src = reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(format->data) +
                                                      m * format->stride);
    float* dst = data + m * 12;
    if (rowByRow && rows == 3 && columns == 4) {
      std::memcpy(dst, src, 48);
      continue;
    }
    for (uint32_t i = 0; i < 3; ++i) {
      for (uint32_t j = 0; j < 4; ++j) {
        float value = i == j ? 1.0f : 0.0f;
        // Elements the source lacks keep their identity value, so a 3 by 3 matrix gets a zero last
        // column. Stored by column with 4 rows, element (1, 3) is read from src[3 * 4 + 1], that
        // is src[13].
        if (i < rows && j < columns) value = rowByRow ? src[i * columns + j] : src[j * rows + i];
        dst[i * 4 + j] = value;
      }
    }
  }
  return out;
}

// Brings the list up to date before a draw or clear: pending functions first, then, if geometry is
// wanted, what the slot names as current. Bindings that already match cost nothing, because the
// setters compare first.
void CmdList_Sync(COMMAND_LIST* list, int32_t geometry) {
  // Cleared before the functions run, because one of them may register new work, which sets it
  // again.
  list->needsSync = 0;
  int32_t count = list->pendingCount;
  CMDLIST_PENDING pending[CMDLIST_MAX_PENDING];
  // The functions run from a copy with the table already emptied, so they can register new entries
  // without disturbing the loop. ApplyListClear also comes back here through CmdList_ClearTargets
  // and must not find itself still queued.
  std::memcpy(pending, list->pending, sizeof(CMDLIST_PENDING) * count);
  list->pendingCount = 0;
  for (int32_t i = 0; i < count; ++i) pending[i].function(list, pending[i].argument);
  FRAME_SLOT* slot = list->slot;
  if (!slot) return;
  if (geometry) {
    CmdList_SetProgram(list, slot->currentProgram);
    CmdList_SetStreams(list, static_cast<STREAM_SET*>(slot->currentStreams));
    CmdList_SetIndices(list, static_cast<INDEX_RECORD*>(slot->currentIndices));
    CmdList_SetVertexFormat(list, static_cast<const MATRIX_FORMAT*>(slot->currentFormat));
  } else {
    // Without geometry, a difference from the slot is just noted, so the next draw completes the
    // binding.
    list->needsSync = (list->program != slot->currentProgram || list->streams != slot->currentStreams ||
                       list->indices != slot->currentIndices || list->format != slot->currentFormat)
                          ? 1
                          : 0;
  }
}

void CmdList_Draw(COMMAND_LIST* list, const DRAW_RECORD* draw) {
  // Marks the list as worth linking; CmdList_Link skips lists without this flag.
  list->hasDraws = 1;
  if (list->needsSync) CmdList_Sync(list, 1);
  // Tested after the sync, because binding a new format forgets the remap.
  if (draw->boneRemap != list->boneRemap) {
    list->boneRemap = draw->boneRemap;
    Cmd_Callback1(list, StateCache_ApplyBoneRemap, Word(draw->boneRemap));
  }
  if (list->indices) {
    Cmd_Words(list, CMD_DRAW_INDEXED_PRIMITIVE,
              {draw->type, static_cast<uint32_t>(draw->baseVertexIndex), draw->minIndex, draw->vertexCount,
               draw->startIndex, draw->primitiveCount});
  } else {
    // Without indices the start and base add up to the first vertex. The cast keeps negative bases
    // working by wrapping: start 10 and base -4 give 6.
    Cmd_Words(list, CMD_DRAW_PRIMITIVE,
              {draw->type, draw->startIndex + static_cast<uint32_t>(draw->baseVertexIndex), draw->primitiveCount});
  }
}

// Draws vertices from memory, or numbered vertices when data is null, splitting counts beyond the
// device's limit. With keepData the vertices are used where they lie and must survive until
// playback; otherwise a recording list copies them.
void CmdList_DrawPrimitives(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* data,
                            uint32_t stride, int32_t keepData) {
  FRAME_SLOT* slot = list->slot;
  if (slot) {
    // The slot's streams and indices are dropped, so a later indexed draw needs
    // DrawContext_SetVertexSource again. The sync below then runs without a test, since the slot
    // has just changed.
    slot->currentStreams = nullptr;
    slot->currentIndices = nullptr;
  }
  list->hasDraws = 1;
  CmdList_Sync(list, 1);
  uint32_t total = Prim_PrimitiveCount(type, vertexCount);
  if (total == 0) return;
  if (!data) {
    // With no data the link supplies a stream for vertexCount vertices of 4 bytes each, and its
    // matching declaration is set.
    void* stream = Link().indexStream ? Link().indexStream(Link().user, vertexCount) : nullptr;
    Cmd_Words(list, CMD_SET_STREAM_SOURCE, {0, Word(stream), 0, 4});
    Cmd_Words(list, CMD_SET_VERTEX_DECLARATION, {Word(Link().indexStreamDeclaration)});
    // The declaration just set replaces what the program had bound. Forgetting the program makes
    // the next sync apply it again.
    list->program = nullptr;
    if (slot && slot->currentProgram) list->needsSync = 1;
  } else if (!CmdList_IsImmediate(list) && !keepData) {
    // Sizes are checked wide so that a count past the address space cannot pass as a small copy.
    uint64_t wide = uint64_t(vertexCount) * stride;
    if (!List_Room(list, 0, wide)) return;
    uint32_t bytes = static_cast<uint32_t>(wide);
    void* copy = List_TakeData(list, bytes);
    std::memcpy(copy, data, bytes);
    data = copy;
  }
  // A limit of 0 in the link means there is none.
  uint32_t most = Link().maxPrimitiveCount ? Link().maxPrimitiveCount : 0xFFFFFFFFu;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint32_t remaining = vertexCount;
  uint32_t done = 0;
  bool indicesSet = false;
  // Stops as soon as a command finds no room, so a split draw may be recorded in part.
  while (!list->full) {
    uint32_t primitives = Prim_PrimitiveCount(type, remaining);
    if (primitives == 0) break;
    if (primitives > most) primitives = most;
    // Quads are drawn as indexed triangles: 5 quads use 20 vertices and become 10 triangles.
    if (type == PRIM_QUADLIST) {
      uint32_t quads = primitives;
      const uint32_t* quadIndices = Link().quadIndices;
      uint32_t quadCount = Link().quadCount;
      if (Link().quadIndicesFor) {
        quadIndices = Link().quadIndicesFor(Link().user, quads);
        quadCount = quads;
      }
      // A fixed index table covers a limited number of quads, so a larger batch is cut here and
      // the loop draws the rest.
      if (quadCount && quads > quadCount) quads = quadCount;
      if (data) {
        Cmd_Words(list, CMD_DRAW_INDEXED_PRIMITIVE_UP,
                  {HOSTGFX_PT_TRIANGLELIST, 0, 4 * quads, 2 * quads, Word(quadIndices), HOSTGFX_FMT_INDEX32,
                   Word(bytes + done * stride), stride});
      } else {
        // Set once, on the first pass, where the remaining count still covers the whole draw.
        // Later parts reuse the same indices and shift the base vertex by done.
        if (!indicesSet) {
          void* buffer = Link().quadIndexBufferFor ? Link().quadIndexBufferFor(Link().user, Prim_PrimitiveCount(type, remaining))
                                                   : Link().quadIndexBuffer;
          Cmd_Words(list, CMD_SET_INDICES, {Word(buffer)});
          indicesSet = true;
        }
        Cmd_Words(list, CMD_DRAW_INDEXED_PRIMITIVE, {HOSTGFX_PT_TRIANGLELIST, done, 0, 4 * quads, 0, 2 * quads});
      }
      primitives = quads;
    } else if (data) {
      Cmd_Words(list, CMD_DRAW_PRIMITIVE_UP, {type, primitives, Word(bytes + done * stride), stride});
    } else {
      Cmd_Words(list, CMD_DRAW_PRIMITIVE, {type, done, primitives});
    }
    // Strips and fans go on from their last primitive; lists from the next whole one.
    uint32_t advance = Prim_VertexCount(type, primitives) - Prim_VertexCount(type, 0);
    // With type 5, 100 vertices hold 98 primitives. At a limit of 50 the first part advances by
    // 50, leaving 50 vertices for the other 48 primitives.
    remaining -= advance;
    done += advance;
  }
  // The quad indices have replaced the list's own, so they are forgotten and the next
  // CmdList_SetIndices sends its buffer again.
  if (!data && indicesSet) list->indices = nullptr;
}

namespace {

void Draw_IndexedUser(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* vertices, uint32_t stride,
                      int32_t keepVertices, const void* indices, uint32_t indexCount, uint64_t indexBytes,
                      uint32_t format, int32_t keepIndices) {
  list->hasDraws = 1;
  if (list->needsSync) CmdList_Sync(list, 1);
  if (!CmdList_IsImmediate(list)) {
    // The vertex copy is rounded on its own, because it is taken separately from the indices and
    // each copy is aligned to four.
    uint64_t vertexBytes = keepVertices ? 0 : (uint64_t(vertexCount) * stride + 3) & ~uint64_t(3);
    uint64_t copyBytes = vertexBytes + (keepIndices || !indices ? 0 : indexBytes);
    // 36 bytes are the header and eight words of the draw below. Checking both copies and the
    // command together means that a refused draw leaves nothing half taken.
    if (!List_Room(list, 36, copyBytes)) return;
    if (!keepVertices) {
      void* copy = List_TakeData(list, vertexCount * stride);
      std::memcpy(copy, vertices, vertexCount * stride);
      vertices = copy;
    }
    if (!keepIndices && indices) {
      void* copy = List_TakeData(list, static_cast<uint32_t>(indexBytes));
      std::memcpy(copy, indices, static_cast<uint32_t>(indexBytes));
      indices = copy;
    }
  }
  // The primitives are walked through the indices: a quad's four vertices and six indices are two
  // triangles, not the one its vertices alone would count.
  uint32_t walked = indices ? indexCount : vertexCount;
  Cmd_Words(list, CMD_DRAW_INDEXED_PRIMITIVE_UP,
            {type, 0, vertexCount, Prim_PrimitiveCount(type, walked), Word(indices), format, Word(vertices), stride});
}

}  // namespace

void CmdList_DrawIndexedUser16(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* vertices,
                               uint32_t stride, int32_t keepVertices, const uint16_t* indices, uint32_t indexCount,
                               int32_t keepIndices) {
  Draw_IndexedUser(list, type, vertexCount, vertices, stride, keepVertices, indices, indexCount,
                   uint64_t(indexCount) * 2, HOSTGFX_FMT_INDEX16, keepIndices);
}

void CmdList_DrawIndexedUser32(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* vertices,
                               uint32_t stride, int32_t keepVertices, const uint32_t* indices, uint32_t indexCount,
                               int32_t keepIndices) {
  Draw_IndexedUser(list, type, vertexCount, vertices, stride, keepVertices, indices, indexCount,
                   uint64_t(indexCount) * 4, HOSTGFX_FMT_INDEX32, keepIndices);
}

void* CmdList_BeginBatch(COMMAND_LIST* list, uint32_t type, uint32_t stride, uint32_t spare) {
  // Vertices go straight into the command stream of a recording list; an immediate list has none.
  if (CmdList_IsImmediate(list) || list->full) return nullptr;
  list->batchType = type;
  list->batchStride = stride;
  list->batchSpare = spare;
  // Leaves 8 bytes in front of the vertices for the jump that CmdList_EndBatch may write. The
  // write position itself does not move, so other commands recorded before the batch ends need
  // CmdList_Reserve to step past the vertices first.
  uintptr_t at = (reinterpret_cast<uintptr_t>(list->write) + 8 + 3) & ~uintptr_t(3);
  list->batchData = static_cast<uint32_t>(at);
  list->reserveEnd = reinterpret_cast<uint8_t*>(at);
  return reinterpret_cast<void*>(at);
}

// Gives the bytes from the start of the batch, not from where the caller has got to in filling it.
// It is 0 with no open batch, so callers can use it as a plain limit.
uint32_t CmdList_BatchRoom(const COMMAND_LIST* list) {
  if (CmdList_IsImmediate(list) || list->full || !list->batchData) return 0;
  // Room for the batch's own draw commands stays free as well.
  uintptr_t limit = reinterpret_cast<uintptr_t>(list->data) - CMDLIST_TAIL_BYTES - 64;
  uintptr_t at = list->batchData;
  return at < limit ? static_cast<uint32_t>(limit - at) : 0;
}

void CmdList_EndBatch(COMMAND_LIST* list, int32_t vertexCount) {
  // A count below 1 draws nothing and leaves the batch open, so it can still be filled and ended
  // later.
  if (CmdList_IsImmediate(list) || !list->batchData || vertexCount < 1) return;
  uint64_t wide = uint64_t(static_cast<uint32_t>(vertexCount)) * list->batchStride;
  uint32_t bytes = static_cast<uint32_t>(wide);
  uint8_t* vertices = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(list->batchData));
  // Remembered so that CmdList_RedrawBatch can draw the same vertices again without copying them.
  list->lastData = list->batchData;
  list->lastBytes = bytes;
  list->lastCount = static_cast<uint32_t>(vertexCount);
  list->batchData = 0;
  // The batch must leave the list's copies and its tail alone (measured wide: a huge count must
  // not wrap round to a small end).
  uint64_t room = vertices < list->data ? uint64_t(list->data - vertices) : 0;
  if (((wide + 3) & ~uint64_t(3)) + CMDLIST_TAIL_BYTES > room) {
    list->full = 1;
    ++list->droppedCommands;
    // Cleared so that CmdList_RedrawBatch does not draw vertices that ran over the list's limits.
    list->lastData = 0;
    ZQ_WARNING("command list is full: a vertex batch does not fit");
    return;
  }
  uint8_t* after = vertices + Align4(bytes);
  // Playback must skip the vertex bytes. With write at 0x1000, three 16-byte vertices lie from
  // 0x1008 to 0x1038, and the jump at 0x1000 leads there. No jump is needed if CmdList_Reserve has
  // already moved past the batch.
  if (after > list->reserveEnd || after > list->write) {
    uint32_t* jump = reinterpret_cast<uint32_t*>(list->write);
    jump[0] = Cmd_Header(CMD_JUMP, 4);
    jump[1] = Word(after);
    list->write = after;
  }
  list->reserveEnd = list->write;
  // Passes keepData, since the vertices already lie in the list and need no second copy.
  CmdList_DrawPrimitives(list, list->batchType, static_cast<uint32_t>(vertexCount), vertices, list->batchStride, 1);
}

// Moves recording beyond an address the caller has written up to, leaving a jump across the bytes
// between. Addresses not past the current reserve are ignored, so repeating a call does no harm.
void CmdList_Reserve(COMMAND_LIST* list, void* address) {
  if (CmdList_IsImmediate(list) || list->full) return;
  uint8_t* at = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(address) + 3) & ~uintptr_t(3));
  // A jump needs its 8 bytes at the write position, before the reserved data.
  if (at <= list->reserveEnd || at < list->write + 8) return;
  // The command tail must still fit between the reserved region and the copies at the data end.
  if (at + CMDLIST_TAIL_BYTES > list->data) {
    list->full = 1;
    ++list->droppedCommands;
    ZQ_WARNING("command list is full: a reserved region does not fit");
    return;
  }
  uint32_t* jump = reinterpret_cast<uint32_t*>(list->write);
  jump[0] = Cmd_Header(CMD_JUMP, 4);
  jump[1] = Word(at);
  list->write = at;
  list->reserveEnd = at;
}

void CmdList_AlignReserve(COMMAND_LIST* list, uint32_t alignment) {
  if (alignment == 0) alignment = 4;
  // Moves just the reserve mark and leaves the write position alone. CmdList_Reserve then ignores
  // addresses up to that mark.
  uintptr_t end = reinterpret_cast<uintptr_t>(list->write) + alignment;
  list->reserveEnd = reinterpret_cast<uint8_t*>((end + 3) & ~uintptr_t(3));
}

void CmdList_RedrawBatch(COMMAND_LIST* list) {
  // Rewinding clears this address, so vertices of an earlier frame are not drawn. Type and stride
  // come from the latest CmdList_BeginBatch, so a redraw belongs before another batch is begun.
  if (!list->lastData) return;
  CmdList_DrawPrimitives(list, list->batchType, list->lastCount,
                         reinterpret_cast<const void*>(static_cast<uintptr_t>(list->lastData)), list->batchStride, 1);
}

// ---------------------------------------------------------------------------------------------
// Clears and copies

namespace {
// Read the way CmdList_ClearTargets does, 0x610 asks for one colour target, depth and stencil,
// with a stencil value of 0. Depth is cleared to 1.
constexpr CLEAR_DESC kDefaultClear = {0x610, 1.0f, {0, 0}, 0.0f, 0.0f, 0.0f, 0.0f};

void ApplyListClear(COMMAND_LIST* list, uint32_t) {
  if (!list->clearPending) return;
  // Cleared before the clear is recorded, so that a later CmdList_SetClear can register again.
  list->clearPending = 0;
  CmdList_ClearTargets(list, &list->clear);
}
}  // namespace

// Puts the clear off until the next sync, so a list that draws nothing does not clear. Calls made
// before that replace the values but register just one clear.
void CmdList_SetClear(COMMAND_LIST* list, const CLEAR_DESC* clear) {
  if (!list) return;
  list->clear = clear ? *clear : kDefaultClear;
  if (list->clearPending) return;
  // Refused when the pending table is full: the list then keeps what its targets hold.
  const int32_t before = list->pendingCount;
  if (CmdList_RegisterPending(list, ApplyListClear, 0) > before) list->clearPending = 1;
}

// Clears the currently bound targets right away in recording order. A null description uses the
// default one.
void CmdList_ClearTargets(COMMAND_LIST* list, const CLEAR_DESC* desc) {
  if (!desc) desc = &kDefaultClear;
  list->hasDraws = 1;
  // Pending target changes must be bound first, or the clear would hit the previous targets.
  // Geometry is not needed and stays for the next draw.
  CmdList_Sync(list, 0);
  bool depthBound = list->targets->slot[4].record != nullptr;
  uint32_t flags = 0;
  // Bits 4 to 8 hold a count of colour targets, and a non-zero value clears colour. The depth and
  // stencil bits take effect only with a depth target bound.
  if ((desc->flags >> 4) & 0x1F) flags |= HOSTGFX_CLEAR_TARGET;
  if ((desc->flags & 0x200) && depthBound) flags |= HOSTGFX_CLEAR_ZBUFFER;
  if ((desc->flags & 0x400) && depthBound) flags |= HOSTGFX_CLEAR_STENCIL;
  if (!flags) return;
  uint32_t colour = Color_PackRGBA(desc->alpha, desc->red, desc->green, desc->blue);
  Cmd_Words(list, CMD_CLEAR, {0, 0, flags, colour, FloatWord(desc->depth), (desc->flags >> 11) & 0xFF});
}

void CmdList_Clear(COMMAND_LIST* list, uint32_t colourTargets, float depth, int32_t depthFlag, int32_t stencilFlag,
                   uint32_t stencil, const float* colours, uint32_t colourCount) {
  (void)colourTargets;
  CLEAR_DESC desc = {};
  // Packs the arguments the way CmdList_ClearTargets reads them: one colour, depth, stencil and a
  // stencil value of 0 give 0x610. The stencil value is cut to 8 bits and the colour count to 5.
  desc.flags = (colourCount & 0x1F) << 4 | (depthFlag ? 0x200u : 0u) | (stencilFlag ? 0x400u : 0u) |
               (stencil & 0xFF) << 11;
  desc.depth = depth;
  if (colours && colourCount) {
    // Takes the first colour alone, in the order red, green, blue, alpha, so the array must hold
    // at least four floats.
    desc.red = colours[0];
    desc.green = colours[1];
    desc.blue = colours[2];
    desc.alpha = colours[3];
  }
  CmdList_ClearTargets(list, &desc);
}

void CmdList_ClearColour(COMMAND_LIST* list, int32_t depthFlag, float depth, uint32_t stencil, int32_t stencilFlag,
                         uint32_t argb, int32_t colourFlag) {
  void* target = list->targets->slot[0].record;
  // An empty slot 0 means the back buffer, so the device's gamma setting applies. It decides
  // whether the packed colour is unpacked as sRGB or as plain values.
  int32_t gamma = target ? Gamma(target) : Link().gamma;
  float rgba[4];
  if (gamma) {
    Color_UnpackSrgb(rgba, argb);
  } else {
    Color_Unpack(rgba, argb);
  }
  CmdList_Clear(list, colourFlag ? 1 : 0, depth, depthFlag, stencilFlag, stencil, rgba, colourFlag ? 1 : 0);
}

void CmdList_RecordCopy(COMMAND_LIST* list, uint32_t slot, void* dest, uint32_t face, uint32_t spare, uint32_t level,
                        const HostGfxRect* sourceRect, const HostGfxRect* destRect, const CLEAR_DESC* options) {
  if (slot >= CMDLIST_TARGET_SLOTS || !sourceRect || !destRect) return;
  void* source = Slot_Record(list, slot);
  // If the destination is already the bound target, its contents are in place and no copy is made.
  // The clear at the end still happens.
  if (dest != list->targets->slot[slot].record) {
    // Equal sizes copy without filtering; a change of width or height uses a linear filter.
    uint32_t filter = (sourceRect->right - sourceRect->left == destRect->right - destRect->left &&
                       sourceRect->bottom - sourceRect->top == destRect->bottom - destRect->top)
                          ? HOSTGFX_TEXF_NONE
                          : HOSTGFX_TEXF_LINEAR;
    const uint8_t* entry = reinterpret_cast<const uint8_t*>(&list->targets->slot[slot]);
    if (CmdList_IsImmediate(list)) {
      CmdList_CopyTargetNow(source, entry, sourceRect, dest, face, spare, level, destRect, filter);
    } else {
      // The rectangles go with the frame's default list, whichever list records the copy.
      COMMAND_LIST* holder = list->slot && list->slot->defaultList ? list->slot->defaultList : list;
      if (CmdList_IsImmediate(holder) && holder->next) holder = holder->next;
      if (CmdList_IsImmediate(holder)) holder = list;
      // The source's slot entry goes as a copy beside them: the block may bind another face or
      // level (or be a caller's block that is gone) by the time the frame is played.
      const uint32_t entryBytes = sizeof(list->targets->slot[slot]);
      const uint32_t bytes = 32 + entryBytes;
      // 40 bytes are the header and nine words of the copy command. When the copies go to another
      // list, both lists are checked before anything is taken, so a refusal leaves neither half
      // done.
      bool room = holder == list ? List_Room(list, 40, bytes) : List_Room(holder, 0, bytes) && List_Room(list, 40, 0);
      if (room) {
        uint8_t* copies = List_TakeData(holder, bytes);
        HostGfxRect* rects = reinterpret_cast<HostGfxRect*>(copies);
        rects[0] = *sourceRect;
        rects[1] = *destRect;
        std::memcpy(copies + 32, entry, entryBytes);
        Cmd_Words(list, CMD_COPY_TARGET, {Word(source), Word(copies + 32), Word(&rects[0]), Word(dest), face, spare,
                                          level, Word(&rects[1]), filter});
      }
    }
  }
  if (options) CmdList_ClearTargets(list, options);
}

// Copies a bound target into a record, working out rectangles the caller left open, and clears
// afterwards if options are given.
void CmdList_Resolve(COMMAND_LIST* list, uint32_t slot, void* record, uint32_t face, uint32_t spare, uint32_t level,
                     const HostGfxRect* sourceRect, const HostGfxRect* destRect, const CLEAR_DESC* options) {
  if (slot >= CMDLIST_TARGET_SLOTS) return;
  list->hasDraws = 1;
  // The sync runs the queued target flush, which also refreshes the bound width and height read
  // below.
  if (list->needsSync) CmdList_Sync(list, 0);
  Stamp(record, List_Frame(list));
  uint32_t w, h;
  Level_Size(record, level, &w, &h);
  uint32_t boundW = list->targets->width, boundH = list->targets->height;
  HostGfxRect dst, src;
  if (destRect) {
    dst = *destRect;
  } else {
    // Missing rectangles start at the origin and shrink to what both sides can hold. With 1280 by
    // 720 bound and a 512 by 512 record, both become 512 by 512, so the copy is unscaled.
    uint32_t right = sourceRect ? static_cast<uint32_t>(sourceRect->right) : boundW;
    uint32_t bottom = sourceRect ? static_cast<uint32_t>(sourceRect->bottom) : boundH;
    dst = {0, 0, static_cast<int32_t>(w < right ? w : right), static_cast<int32_t>(h < bottom ? h : bottom)};
  }
  if (sourceRect) {
    src = *sourceRect;
  } else {
    uint32_t right = static_cast<uint32_t>(dst.right), bottom = static_cast<uint32_t>(dst.bottom);
    src = {0, 0, static_cast<int32_t>(right < boundW ? right : boundW),
           static_cast<int32_t>(bottom < boundH ? bottom : boundH)};
  }
  CmdList_RecordCopy(list, slot, record, face, spare, level, &src, &dst, options);
}

// ---------------------------------------------------------------------------------------------
// Mip generation

void CmdList_SetViewHooks(const CMDLIST_VIEW_HOOKS* hooks) {
  // The hooks are copied, so the caller's struct need not live on. Null removes them again.
  if (hooks) {
    g_viewHooks = *hooks;
  } else {
    g_viewHooks = CMDLIST_VIEW_HOOKS{};
  }
}

void CmdList_GenerateMipLevels(COMMAND_LIST* list, void* record, void* material, uint32_t firstFace,
                               uint32_t lastFace, uint32_t firstLevel, uint32_t lastLevel, int32_t keepView,
                               int32_t keepTargets) {
  if (!record) return;
  // Without a level query the record counts as having one level, and there is nothing to generate.
  uint32_t levels = Tex().levelCount ? Tex().levelCount(record) : 1;
  if (levels < 2) return;
  void* view = keepView && g_viewHooks.saveView ? g_viewHooks.saveView(list) : nullptr;
  // Taken by value before the targets change, because the list may be working directly on the
  // block that is modified below.
  RENDER_TARGET_BLOCK saved = *list->targets;
  uint32_t* elementFlags = g_viewHooks.elementFlags ? g_viewHooks.elementFlags(record) : nullptr;
  uint32_t flagsBefore = elementFlags ? *elementFlags : 0;
  // Bit 3 of the element flags is off while the levels are drawn; the whole word is put back after
  // the loops.
  if (elementFlags) *elementFlags &= ~0x8u;
  if (g_viewHooks.applyScreenView) g_viewHooks.applyScreenView(list);
  CmdList_SetDepthTarget(list, nullptr, 0);
  uint32_t kind = Tex().kind ? Tex().kind(record) & 0xF : 0;
  // Kind 3 has faces 0 to 5, other kinds have face 0 alone. A first face above the limit makes the
  // loop do nothing.
  uint32_t faceLimit = kind == 3 ? 5 : 0;
  if (lastFace > faceLimit) lastFace = faceLimit;
  // Each level is rendered from the one above it: level 0 is the source, never a target.
  if (firstLevel < 1) firstLevel = 1;
  if (lastLevel > levels - 1) lastLevel = levels - 1;
  for (uint32_t face = firstFace; face <= lastFace; ++face) {
    uint32_t width, height;
    // The size starts at that of the first target level and is halved along with the loop, never
    // below 1. The hook gets its inverse: for a 256 by 256 record, level 1 passes -1/128 and
    // 1/128.
    Level_Size(record, firstLevel, &width, &height);
    for (uint32_t level = firstLevel; level <= lastLevel; ++level) {
      // Marks the target in the block; the binding is recorded when the hook's drawing syncs the
      // list.
      CmdList_SetRenderTarget(list, record, 0, face, level);
      if (g_viewHooks.drawMipLevel) {
        g_viewHooks.drawMipLevel(list, material, record, face, level, -1.0f / static_cast<float>(width),
                                 1.0f / static_cast<float>(height));
      }
      width = width > 1 ? width / 2 : 1;
      height = height > 1 ? height / 2 : 1;
    }
  }
  if (elementFlags) *elementFlags = flagsBefore;
  // The saved block is a local, so it is copied back rather than kept by pointer. The list ends up
  // on its own block, even if it had been using a caller's. Without keepTargets the last level
  // drawn stays bound.
  if (keepTargets) CmdList_UseTargetBlock(list, &saved, 0);
  if (keepView && g_viewHooks.restoreView) g_viewHooks.restoreView(list, view);
}
