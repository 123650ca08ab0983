// The graphics device headless: start on the pusher, frames through the slot ring to the frame
// sink, lost devices, display-mode resets, device ownership and the callback lists. A small
// stand-in list (clears and callbacks) plays through the device's command-list seam.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/effect.h"
#include "gfx/frametiming.h"
#include "gfx/gputhread.h"
#include "host/gfx/gfx.h"
#include "host/window/window.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

// Drives the graphics device from the test thread and checks what its pusher thread did with the
// work. Most tests share one path: Gfx_BeginFrame opens a frame slot, RecordClear appends to the
// fake lists in it, Gfx_EndFrame hands the slot over, and Drain waits until it has been played or
// discarded. After that the tests read the device's counters and the pixels of the last frame. The
// fake lists reach the device through kFakeOps, which must be installed before Gfx_Init. The
// device is one global object, so a test has to undo its callbacks, hooks and extra starts before
// the next one runs. The tests after the fixture ones mostly work on the same global without
// starting it.
constexpr int32_t DEVOBJ_CLASS_FOR_TEST = 2;

// ---- stand-in command list ----

enum : uint32_t { CMD_CLEAR = 1, CMD_CALLBACK = 2, CMD_TARGETS = 3 };
// One layout serves all three kinds. value is the colour of a clear or the argument of a callback,
// function is set for callbacks alone, and rect counts only when hasRect is nonzero, otherwise a
// clear covers the whole target.
struct FakeCommand {
    uint32_t kind;
    uint32_t value;
    void (*function)(uint32_t);
    HostGfxRect rect;
    int32_t hasRect;
};
// Takes the place of COMMAND_LIST behind the device's back: the device passes the pointers around
// and the functions below cast them. commands points into memory handed to FakeInit, which the
// list uses but does not own.
struct FakeList {
    uint32_t id;
    uint32_t size;
    FakeList* next;
    FakeCommand* commands;
    uint32_t capacity;
    uint32_t count;
    uint32_t finished;
};
std::atomic<int32_t> g_discards{0};

// Index a row of lists only after this cast. The lists lie sizeof(FakeList) apart, the size given
// in kFakeOps, so FakeChain casts first and then steps with f[i].
FakeList* AsFake(COMMAND_LIST* list) { return reinterpret_cast<FakeList*>(list); }
COMMAND_LIST* AsList(FakeList* list) { return reinterpret_cast<COMMAND_LIST*>(list); }

// The capacity is rounded down to whole commands, so spare bytes at the end of the memory stay
// untouched. A size smaller than one command gives capacity 0, and FakeAppend then stores nothing.
void FakeInit(COMMAND_LIST* list, void* memory, uint32_t size, uint32_t id) {
    FakeList* f = AsFake(list);
    *f = FakeList{id, size, nullptr, static_cast<FakeCommand*>(memory), size / (uint32_t)sizeof(FakeCommand), 0, 0};
}
// The device hands the lists over sorted by order already.
void FakeChain(FRAME_SLOT* slot, COMMAND_LIST* lists, const int32_t*, int32_t count) {
    FakeList* f = AsFake(lists);
    // Stopping at count - 1 leaves the last list's next as FakeInit set it, null, which is what
    // ends the walks over the chain. With two lists only f[0].next is written.
    for (int32_t i = 0; i + 1 < count; ++i) f[i].next = &f[i + 1];
    slot->firstList = lists;
    // The first list is the fallback, so that defaultList is set even when no list carries
    // GFX_DEFAULT_LIST_ID; the loop below replaces it when one does.
    slot->defaultList = lists;
    for (int32_t i = 0; i < count; ++i)
        if (f[i].id == GFX_DEFAULT_LIST_ID) slot->defaultList = AsList(&f[i]);
}
// Rewinds the lists of a slot that is used again but keeps their memory and links. Without it the
// commands of the slot's previous frame would be played a second time.
void FakeBegin(FRAME_SLOT* slot, int32_t) {
    for (FakeList* f = AsFake(slot->firstList); f != nullptr; f = f->next) f->count = f->finished = 0;
}
// A full list drops the command without an error, so a test that records past the capacity would
// see missing clears or callbacks rather than a crash.
void FakeAppend(COMMAND_LIST* list, const FakeCommand& c) {
    FakeList* f = AsFake(list);
    if (f->count < f->capacity) f->commands[f->count++] = c;
}
void FakeRecordCallback(COMMAND_LIST* list, void (*function)(uint32_t), uint32_t argument) {
    FakeAppend(list, FakeCommand{CMD_CALLBACK, argument, function, {}, 0});
}
// Puts a marker at the current end of each list in the chain. FakePlay and FakeDiscard pass over
// it, but it does use up one command of the capacity.
void FakeBindTargets(FRAME_SLOT* slot) {
    for (FakeList* f = AsFake(slot->firstList); f != nullptr; f = f->next)
        FakeAppend(AsList(f), FakeCommand{CMD_TARGETS, 0, nullptr, {}, 0});
}
void FakeFinish(FRAME_SLOT* slot) {
    for (FakeList* f = AsFake(slot->firstList); f != nullptr; f = f->next) f->finished = 1;
}
// Plays each list to its end before moving to the next in the chain, so clears in a later list
// paint over those of an earlier one whatever order they were recorded in.
void FakePlay(FRAME_SLOT* slot, HostGfxDevice* device) {
    for (FakeList* f = AsFake(slot->firstList); f != nullptr; f = f->next) {
        for (uint32_t i = 0; i < f->count; ++i) {
            const FakeCommand& c = f->commands[i];
            // A rectangle count of 0 with a null pointer clears the whole target; one rectangle
            // limits the clear to it.
            if (c.kind == CMD_CLEAR)
                HostGfx_Clear(device, c.hasRect ? 1 : 0, c.hasRect ? &c.rect : nullptr, HOSTGFX_CLEAR_TARGET, c.value,
                              1.0f, 0);
            if (c.kind == CMD_CALLBACK) c.function(c.value);
        }
    }
}
// Drops the clears but still calls the callbacks, because code that hooked itself to a frame
// counts on being called even if the frame is never drawn. The lost-device test relies on this
// when it expects one list callback per frame.
void FakeDiscard(FRAME_SLOT* slot) {
    ++g_discards;
    for (FakeList* f = AsFake(slot->firstList); f != nullptr; f = f->next)
        for (uint32_t i = 0; i < f->count; ++i)
            if (f->commands[i].kind == CMD_CALLBACK) f->commands[i].function(f->commands[i].value);
}

// The entries are matched by position. FakeBindTargets, FakeFinish and FakeDiscard have the same
// signature, so swapping two of them would still compile and run the wrong step.
const GFX_COMMAND_LIST_OPS kFakeOps = {sizeof(FakeList), FakeInit,   FakeChain, FakeBegin,  FakeRecordCallback,
                                       FakeBindTargets,  FakeFinish, FakePlay,  FakeDiscard};

// Returns null for an id that is not in the chain; callers check for it.
COMMAND_LIST* FindList(FRAME_SLOT* slot, uint32_t id) {
    for (FakeList* f = AsFake(slot->firstList); f != nullptr; f = f->next)
        if (f->id == id) return AsList(f);
    return nullptr;
}

// Works only between Gfx_BeginFrame and Gfx_EndFrame, as the command lists are null outside a
// frame. An id of 0 picks the default list. A failed ASSERT here leaves this function but not the
// test that called it.
void RecordClear(uint32_t id, uint32_t colour, const HostGfxRect* rect = nullptr) {
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    ASSERT_NE(slot, nullptr);
    COMMAND_LIST* list = id == 0 ? slot->defaultList : FindList(slot, id);
    ASSERT_NE(list, nullptr);
    FakeCommand c{CMD_CLEAR, colour, nullptr, {}, 0};
    // The rectangle is copied into the command, so the caller's own may be gone by the time the
    // pusher plays the list.
    if (rect != nullptr) {
        c.rect = *rect;
        c.hasRect = 1;
    }
    FakeAppend(list, c);
}

// Waits until the pusher has played every frame handed over.
void Drain() { GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr); }

// One frame that clears the default list to `colour`; returns 1 when the pusher drew it.
int32_t Frame(uint32_t colour) {
    GFX_DEVICE* d = Gfx_GetDevice();
    int32_t before = d->playedFrames;
    Gfx_BeginFrame();
    RecordClear(0, colour);
    Gfx_EndFrame();
    // The count may be read again only after this wait. Before it the pusher could still be busy
    // with the frame, and the difference would be 0 for a frame that does get drawn.
    Drain();
    return d->playedFrames - before;
}

// Frames until one is drawn (the start applies its display mode over the first frames).
void Settle() {
    // Frames are left undrawn while a reset is pending, so one try is not enough. The limit of
    // eight turns a device that never recovers into a failure instead of an endless loop.
    for (int32_t i = 0; i < 8; ++i)
        if (Frame(0) == 1) return;
    FAIL() << "no frame was drawn after start";
}

class GfxDeviceTest : public ::testing::Test {
protected:
    // The order matters: the null window backend, the reset machine, the heap size and the list
    // operations must all be in place before Gfx_Init, which makes the window, the device and the
    // pusher. quitFlag is cleared because it lives in global boot data and may be left over from
    // another test.
    void SetUp() override {
        setenv("HOOP_WINDOW", "null", 1);
        HostGfx_ResetMachine();
        Main_SetGameHeapSize(32u << 20);
        Lib_GetBootData()->quitFlag = 0;
        config_ = GfxDeviceConfig::Take();
        Gfx_SetCommandListOps(&kFakeOps);
        ASSERT_EQ(Gfx_Init(), 1);
    }
    // A readyCount of 0 after one shutdown means that the test balanced its own calls of Gfx_Init
    // and Gfx_Shutdown. The list operations are taken away only once the pusher has stopped, as it
    // plays frames through them.
    void TearDown() override {
        Gfx_Shutdown();
        EXPECT_EQ(Gfx_GetDevice()->readyCount.load(), 0);
        EXPECT_EQ(Gfx_GetDevice()->pusher.started, 0);
        Gfx_SetCommandListOps(nullptr);
        config_.Restore();
        HostGfx_ResetMachine();
    }
    GfxDeviceConfig config_;
};

TEST_F(GfxDeviceTest, HeadlessStartBringsUpWindowDeviceAndFirstResetOnThePusher) {
    GFX_DEVICE* d = Gfx_GetDevice();
    EXPECT_EQ(HostWindow_GetBackend(), HOSTWINDOW_BACKEND_NULL);
    ASSERT_NE(d->pusher.window, nullptr);
    EXPECT_EQ(Lib_GetBootData()->mainWindow, d->pusher.window);
    ASSERT_NE(d->device, nullptr);
    ASSERT_NE(d->direct3D, nullptr);
    EXPECT_STREQ(d->pusher.name, "pusher");
    // The window and the device are served by the pusher's own thread, which is why the tests
    // below send window changes through requests to it and must take ownership before making
    // device calls themselves.
    EXPECT_NE(d->pusher.runningThreadId.load(), Os_GetCurrentThreadId());
    EXPECT_GE(HostGfx_GetCallCount(d->device, HOSTGFX_CALL_Reset), 1u) << "start resets the new device";
    // Ownership counts what is left to take: 1 while nobody holds the device, 0 while a thread
    // does.
    EXPECT_EQ(d->ownership.load(), 1) << "the device is free between requests";
    EXPECT_EQ(d->targetsMade, 1);
    EXPECT_NE(d->depthBuffer.surface, nullptr);
    EXPECT_EQ(Gfx_GetResetCount() & 1, 1) << "the generation is odd";
    // The start leaves the requested mode to be applied by a reset over the next frames.
    EXPECT_EQ(d->resetCountdown.load(), GFX_RESET_FRAMES);
    // A second start only counts.
    HostGfxDevice* device = d->device;
    EXPECT_EQ(Gfx_Init(), 1);
    EXPECT_EQ(d->readyCount.load(), 2);
    EXPECT_EQ(d->device, device);
    Gfx_Shutdown();
    EXPECT_EQ(d->readyCount.load(), 1);
    EXPECT_EQ(d->device, device);
}

// If the fixture's start left the count at 1, it reads 1, 1, 0, 0, 1 after the five calls below.
// The use is tied to the first start and the last shutdown, not to each call, and the final start
// leaves one for TearDown to end.
TEST_F(GfxDeviceTest, TheDeviceHoldsOneUseOfTheMaterialSystemFromFirstStartToLastShutdown) {
    MATERIAL_SYSTEM* materials = MaterialSys_Get();
    const int32_t started = materials->initCount;  // the fixture's start holds one use
    ASSERT_GE(started, 1);
    ASSERT_EQ(Gfx_Init(), 1);
    EXPECT_EQ(materials->initCount, started) << "a second start only counts";
    Gfx_Shutdown();
    EXPECT_EQ(materials->initCount, started) << "the device is still started once";
    Gfx_Shutdown();
    EXPECT_EQ(materials->initCount, started - 1);
    Gfx_Shutdown();
    EXPECT_EQ(materials->initCount, started - 1) << "a shutdown with nothing started changes nothing";
    ASSERT_EQ(Gfx_Init(), 1);  // for the fixture's own shutdown
    EXPECT_EQ(materials->initCount, started);
}

TEST_F(GfxDeviceTest, ClearsOfTwoListsReachTheFrameSinkInPlayOrder) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    FRAME_SLOT* slot = nullptr;
    int32_t before = d->playedFrames;
    Gfx_BeginFrame();
    slot = Gfx_GetCommandLists();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(FindList(slot, GFX_SECOND_LIST_ID), nullptr);
    EXPECT_EQ(AsFake(slot->defaultList)->id, GFX_DEFAULT_LIST_ID);
    EXPECT_EQ(AsFake(slot->firstList)->id, GFX_DEFAULT_LIST_ID) << "order 100 plays before 200";
    // Recorded second-list first: play order, not recording order, decides.
    HostGfxRect rect{10, 10, 20, 20};
    RecordClear(GFX_SECOND_LIST_ID, 0xFF0000FFu, &rect);
    RecordClear(GFX_DEFAULT_LIST_ID, 0xFFFF0000u);
    Gfx_EndFrame();
    EXPECT_EQ(Gfx_GetCommandLists(), nullptr);
    Drain();
    EXPECT_EQ(d->playedFrames - before, 1);
    const HostGfxFrame* frame = HostGfx_GetFrame(d->device);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 1280u);
    EXPECT_EQ(frame->height, 720u);
    // The default list's full clear comes first and the second list's rectangle from 10 to 20 goes
    // over it, so (0, 0) keeps the first colour and (15, 15) gets the second. In recording order
    // the full clear would come last and both pixels would be 0xFFFF0000.
    EXPECT_EQ(HostGfx_GetFramePixel(d->device, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(HostGfx_GetFramePixel(d->device, 15, 15), 0xFF0000FFu);
    EXPECT_EQ(HostWindow_GetPresentCount(d->pusher.window), frame->presentCount);
}

TEST_F(GfxDeviceTest, FramesAlternateBetweenTwoSlotsAndKeepTheirNumbers) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    // Read before Gfx_BeginFrame, nextSlot is the slot the coming frame will record into. The two
    // slots link to each other, so the frame after that uses first->next.
    FRAME_SLOT* first = d->nextSlot;
    Gfx_BeginFrame();
    int32_t number = d->frameNumber;
    EXPECT_EQ(Gfx_GetCommandLists(), first);
    EXPECT_EQ(first->frame, number);
    EXPECT_EQ(Gfx_IsFrameInUse(number), 1);
    EXPECT_EQ(Gfx_IsFrameRecording(number), 1);
    // No frame ever has number 0, so it can stand for no frame at all.
    EXPECT_EQ(Gfx_IsFrameInUse(0), 0);
    Gfx_EndFrame();
    Gfx_BeginFrame();
    EXPECT_EQ(Gfx_GetCommandLists(), first->next);
    EXPECT_NE(first->next, first);
    Gfx_EndFrame();
    Drain();
    EXPECT_EQ(Gfx_IsFrameInUse(number), 0) << "a played frame is no longer in use";
    EXPECT_EQ(first->state.load(), FRAME_SLOT_FREE);
}

TEST_F(GfxDeviceTest, FrameNumberWrapsToOneNeverZero) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    // One more than 0xFFFFFFFF is 0, which is reserved for no frame, so the numbering has to step
    // over it to 1.
    d->frameNumber = -1;  // 0xFFFFFFFF
    Gfx_BeginFrame();
    EXPECT_EQ(d->frameNumber, 1);
    Gfx_EndFrame();
    Drain();
}

TEST_F(GfxDeviceTest, SynchronousEndFrameReturnsWithTheNextSlotFree) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    Gfx_SetSetting(Synchronous, 1);
    for (int32_t i = 0; i < 3; ++i) {
        Gfx_BeginFrame();
        Gfx_EndFrame();
        // There is deliberately no Drain before this check: with Synchronous set, Gfx_EndFrame
        // itself must wait. Without the setting the pusher might still be playing from the slot.
        EXPECT_EQ(d->nextSlot->state.load(), FRAME_SLOT_FREE);
    }
    Gfx_SetSetting(Synchronous, 0);
    Drain();
}

TEST_F(GfxDeviceTest, DisplayModeChangeInAFrameLeavesExactlyThreeFramesUndrawn) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    // The reset callback is a plain function pointer, so its lambda can capture nothing and has to
    // count in a static. A static keeps its value when the test is repeated in one process, hence
    // the assignment of 0 that follows.
    static std::atomic<int32_t> resets{0};
    resets = 0;
    ASSERT_EQ(Gfx_AddResetCallback([] { ++resets; }, 1), 1);
    DISPLAY_MODE mode = *Gfx_GetDisplayMode();
    mode.backBufferWidth = mode.outputWidth = 640;
    mode.backBufferHeight = mode.outputHeight = 480;
    std::vector<int32_t> drawn;
    Gfx_BeginFrame();
    RecordClear(0, 0xFF00FF00u);
    Gfx_SetDisplayMode(&mode);  // a menu choosing the mode while it records
    Gfx_EndFrame();
    Drain();
    drawn.push_back(d->playedFrames);
    // Frame returns 0 while the reset is still counting down and 1 once a frame is drawn again.
    // The five calls give 0, 0, 1, 1, 1.
    for (int32_t i = 0; i < 5; ++i) drawn.push_back(Frame(0xFF00FF00u));
    drawn[0] = 0;  // the frame of the change
    EXPECT_EQ(drawn, (std::vector<int32_t>{0, 0, 0, 1, 1, 1})) << "three undrawn frames, then drawing resumes";
    EXPECT_EQ(resets.load(), 1) << "the reset callbacks run once, with the new targets";
    const HostGfxFrame* frame = HostGfx_GetFrame(d->device);
    EXPECT_EQ(frame->width, 640u);
    EXPECT_EQ(frame->height, 480u);
    EXPECT_EQ(HostGfx_GetFramePixel(d->device, 5, 5), 0xFF00FF00u);
    EXPECT_EQ(d->depthBuffer.width, 640u);
    // The lambda has no name to remove it by, so its pointer is read back from the list. Entry 0
    // is the right one only while no other reset callback stands before it.
    Gfx_RemoveResetCallback(d->resetCallbacks.entries[0].function);
}

TEST_F(GfxDeviceTest, ModeOnAnotherAdapterIsRefusedWhileTheDeviceExists) {
    DISPLAY_MODE mode = *Gfx_GetDisplayMode();
    int32_t width = mode.backBufferWidth;
    mode.adapter = 1;
    // The width is changed along with the adapter so that a mode accepted by mistake would show. A
    // refused mode must leave both the stored width and the reset countdown as they were.
    mode.backBufferWidth = width + 16;
    EXPECT_EQ(Gfx_IsModeOnCurrentAdapter(&mode), 0);
    int32_t countdown = Gfx_GetDevice()->resetCountdown;
    Gfx_SetDisplayMode(&mode);
    EXPECT_EQ(Gfx_GetDisplayMode()->backBufferWidth, width);
    EXPECT_EQ(Gfx_GetDevice()->resetCountdown.load(), countdown);
}

// A holder of one default-pool texture, recycled (given up) when the device is lost.
struct DefaultPoolHolder {
    HostGfxTexture* texture = nullptr;
    int32_t recycled = 0;
    static void Recycle(void* user) {
        auto* self = static_cast<DefaultPoolHolder*>(user);
        // Gfx_AcquireDevice returns 0 when this call took the device and 1 when the thread held it
        // already. The device is given back below only in the first case; otherwise Recycle would
        // take it away from a caller that still needs it.
        int32_t acquired = Gfx_AcquireDevice();
        if (self->texture != nullptr) HostGfx_Release(self->texture);
        // Cleared so that another run of the recycler does not release the same texture twice.
        self->texture = nullptr;
        ++self->recycled;
        if (acquired == 0) Gfx_ReleaseDevice();
    }
};

std::atomic<int32_t> g_beginCalls{0};
std::atomic<int32_t> g_endCalls{0};
std::atomic<int32_t> g_listCallbacks{0};

TEST_F(GfxDeviceTest, LostDeviceDiscardsFramesRunsCallbacksAndRecyclesDefaultPoolObjects) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    DefaultPoolHolder holder;
    int32_t acquired = Gfx_AcquireDevice();
    ASSERT_EQ(acquired, 0);
    // The texture goes into the default pool, whose objects have to be released before a lost
    // device can be reset. A holder that kept its texture would block the recovery this test waits
    // for.
    ASSERT_EQ(HostGfx_CreateTexture(Gfx_GetDeviceForThread(), 64, 64, 1, HOSTGFX_USAGE_RENDERTARGET,
                                    HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_DEFAULT, &holder.texture),
              HOSTGFX_OK);
    Gfx_ReleaseDevice();
    ASSERT_EQ(Gfx_AddRecycler(&DefaultPoolHolder::Recycle, &holder), 1);
    g_beginCalls = g_endCalls = g_listCallbacks = 0;
    ASSERT_EQ(Gfx_AddBeginFrameCallback([] { ++g_beginCalls; }, 1), 1);
    ASSERT_EQ(Gfx_AddEndFrameCallback([] { ++g_endCalls; }, 1), 1);
    d->sleepOnLostMs = 1;
    int32_t generation = Gfx_GetResetCount();

    HostGfx_LoseDevice(d->device, 2);
    int32_t discardsBefore = d->discardedFrames;
    int32_t lostFrames = 0;
    int32_t frames = 0;
    // Leaving by break skips the increment, so the number of frames run is frames + 1: a break at
    // frames = 5 means six frames, and the callback counts below are compared with 6.
    for (; frames < 12; ++frames) {
        Gfx_BeginFrame();
        RecordClear(0, 0xFF123456u);
        FakeRecordCallback(Gfx_GetCommandLists()->defaultList, [](uint32_t) { ++g_listCallbacks; }, 0);
        Gfx_EndFrame();
        Drain();
        if (d->deviceLost) ++lostFrames;
        // A device no longer marked as lost does not prove that drawing works again, so the loop
        // also waits for the recorded colour to arrive in the frame.
        if (frames > 0 && !d->deviceLost && HostGfx_GetFramePixel(d->device, 0, 0) == 0xFF123456u) break;
    }
    ASSERT_LT(frames, 12) << "the device came back";
    EXPECT_GE(lostFrames, 1);
    EXPECT_GE(d->discardedFrames - discardsBefore, 1) << "frames of a lost device are discarded";
    EXPECT_EQ(g_beginCalls.load(), frames + 1) << "begin-frame callbacks run every frame, lost or not";
    EXPECT_EQ(g_endCalls.load(), frames + 1) << "end-frame callbacks run every frame, lost or not";
    EXPECT_EQ(g_listCallbacks.load(), frames + 1) << "a discarded frame still runs its lost-safe callbacks";
    EXPECT_GE(holder.recycled, 1) << "default-pool objects are given up before the reset";
    EXPECT_EQ(holder.texture, nullptr);
    EXPECT_EQ(HostGfx_GetCooperativeState(d->device), HOSTGFX_COOP_OK);
    EXPECT_GT(Gfx_GetResetCount(), generation);
    EXPECT_NE(d->depthBuffer.surface, nullptr) << "the default targets are bound again";
    Gfx_RemoveRecycler(&DefaultPoolHolder::Recycle, &holder);
    // The begin and end callbacks are lambdas without a name, so the lists are emptied as a whole
    // instead of removing single entries.
    d->beginFrameCallbacks.count = 0;
    d->endFrameCallbacks.count = 0;
}

TEST_F(GfxDeviceTest, AcquireGivesTheCallerTheDeviceAndThePusherANullView) {
    GFX_DEVICE* d = Gfx_GetDevice();
    // The return values tell the caller whether anything changed: a release gives 0 when the
    // thread held nothing and 1 when it gave the device back, while an acquire gives 0 when it
    // took the device and 1 when the thread had it already.
    EXPECT_EQ(Gfx_ReleaseDevice(), 0) << "nothing to give back without holding it";
    ASSERT_EQ(Gfx_AcquireDevice(), 0);
    EXPECT_EQ(d->ownership.load(), 0);
    EXPECT_EQ(d->ownerThread.load(), Os_GetCurrentThreadId());
    EXPECT_EQ(Gfx_GetDeviceForThread(), d->device);
    EXPECT_EQ(d->pusherDevice, nullptr) << "the pusher sees no device while another thread holds it";
    EXPECT_EQ(Gfx_AcquireDevice(), 1) << "the holder gets it at once";
    EXPECT_EQ(HostGfx_Clear(d->device, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0, 1.0f, 0), HOSTGFX_OK);
    EXPECT_EQ(Gfx_ReleaseDevice(), 1);
    EXPECT_EQ(d->ownership.load(), 1);
    EXPECT_EQ(d->ownerThread.load(), THREAD_NO_ID);
}

struct AssertLog {
    std::vector<std::string> messages;
    static void Hook(void* user, const char* message) { static_cast<AssertLog*>(user)->messages.push_back(message); }
};

TEST_F(GfxDeviceTest, DeviceCallWithoutOwnershipIsAnAssertion) {
    GFX_DEVICE* d = Gfx_GetDevice();
    AssertLog log;
    HostGfx_SetAssertHook(&AssertLog::Hook, &log);
    HostGfx_Clear(d->device, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0, 1.0f, 0);
    // The hook keeps the address of log, a local, so it must be removed before the test returns,
    // including through the ASSERT that follows.
    HostGfx_SetAssertHook(nullptr, nullptr);
    ASSERT_EQ(log.messages.size(), 1u) << "a call from a thread that holds no ownership asserts";
    EXPECT_NE(log.messages[0].find("Clear"), std::string::npos);
}

TEST_F(GfxDeviceTest, ClosingTheWindowRaisesTheQuitFlagThroughTheFrameCallback) {
    GFX_DEVICE* d = Gfx_GetDevice();
    ASSERT_TRUE(HostWindow_PostMessage(d->pusher.window, HOSTWINDOW_MSG_DESTROY, 0, 0));
    // Window messages are handled on the pusher. Each flush is a round trip to it, which gives it
    // the chance to take the posted message before the test looks at the result.
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_EQ(d->quitSeen.load(), 0) << "DESTROY alone never quits";
    ASSERT_TRUE(HostWindow_PostMessage(d->pusher.window, HOSTWINDOW_MSG_CLOSE, 0, 0));
    // It is not fixed which round handles the message, so the test flushes until the pusher has
    // seen the quit, at most 100 times.
    for (int32_t i = 0; i < 100 && !d->quitSeen; ++i) GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_EQ(d->quitSeen.load(), 1);
    EXPECT_EQ(Lib_GetBootData()->exitCode, 0);
    EXPECT_EQ(Lib_GetBootData()->quitFlag.load(), 0u) << "the main loop learns of it in its update";
    // The quit crosses threads in two steps: the pusher sets quitSeen, and the callback run here
    // on the calling thread turns it into the quitFlag that the main loop reads.
    Lib_RunFrameCallbacks();
    EXPECT_EQ(Lib_GetBootData()->quitFlag.load(), 1u);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_FALSE(HostWindow_IsVisible(d->pusher.window)) << "the window is hidden after a quit";
    Lib_GetBootData()->quitFlag = 0;
}

TEST_F(GfxDeviceTest, FramesInFlightPicksTheQueryToWaitOn) {
    GFX_DEVICE* d = Gfx_GetDevice();
    ASSERT_NE(d->queryIssue, nullptr);
    struct Case {
        int32_t frames;
        int32_t stepsBack;  // -1: no waiting
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {4, 3}, {5, -1}};
    for (const Case& c : cases) {
        Gfx_SetSetting(FramesInFlight, c.frames);
        GFX_FRAME_QUERY* expected = nullptr;
        // A setting of n from 1 to 4 waits on the query n - 1 steps behind the one to be issued
        // next: 1 gives queryIssue itself and 2 the one before it. Both 0 and 5 fall outside that
        // range and mean no waiting, a null queryWait.
        if (c.stepsBack >= 0) {
            expected = d->queryIssue;
            for (int32_t i = 0; i < c.stepsBack; ++i) expected = expected->previous;
        }
        EXPECT_EQ(d->queryWait, expected) << "frames in flight " << c.frames;
    }
    Gfx_SetSetting(FramesInFlight, 2);
    Settle();  // frames still play with the waits
}

TEST_F(GfxDeviceTest, QuadIndicesGrowGeometrically) {
    const uint32_t* indices = Gfx_GetQuadIndices(100);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(Gfx_GetQuadCount(), 256);
    // Indices 6 to 11 belong to quad 1, whose corners are vertices 4 to 7. Its two triangles are
    // 4, 5, 6 and 4, 6, 7, sharing the diagonal from 4 to 6.
    EXPECT_EQ(std::vector<uint32_t>(indices + 6, indices + 12), (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_NE(Gfx_GetQuadIndexBuffer(100), nullptr);
    Gfx_GetQuadIndices(300);
    EXPECT_EQ(Gfx_GetQuadCount(), 600);
    EXPECT_NE(Gfx_GetQuadIndexBuffer(10), nullptr);
    HostGfxVertexBuffer* stream = Gfx_GetIndexStream(10);
    ASSERT_NE(stream, nullptr);
    // The index stream grows by its own requests: it has the minimum length of 256 here although
    // the quad list has already reached 600.
    EXPECT_EQ(Gfx_GetDevice()->indexStreamCount, 256);
    EXPECT_NE(Gfx_GetIndexStreamDeclaration(), nullptr);
}

// The quads of a list in the memory copy and in the index buffer: quad q is 4q, 4q+1, 4q+2,
// 4q, 4q+2, 4q+3.
void ExpectQuadIndices(const uint32_t* memory, HostGfxIndexBuffer* buffer, int32_t quads) {
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(buffer, nullptr);
    int32_t acquired = Gfx_AcquireDevice();
    void* data = nullptr;
    HostGfxResult locked = HostGfx_IndexBufferLock(buffer, 0, 0, &data, HOSTGFX_LOCK_READONLY);
    // The indices are copied out so that the buffer can be unlocked and the device given back
    // before anything is checked. An ASSERT that failed earlier would return with the buffer
    // locked and the device still held.
    std::vector<uint32_t> stored;
    if (HostGfx_Succeeded(locked)) {
        stored.assign(static_cast<const uint32_t*>(data), static_cast<const uint32_t*>(data) + 6 * quads);
        HostGfx_IndexBufferUnlock(buffer);
    }
    if (acquired == 0) Gfx_ReleaseDevice();
    ASSERT_EQ(locked, HOSTGFX_OK);
    for (uint32_t q = 0; q < (uint32_t)quads; ++q) {
        const uint32_t expected[6] = {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3};
        for (int32_t k = 0; k < 6; ++k) {
            ASSERT_EQ(memory[6 * q + k], expected[k]) << "memory copy, quad " << q;
            ASSERT_EQ(stored[6 * q + k], expected[k]) << "index buffer, quad " << q;
        }
    }
}

TEST_F(GfxDeviceTest, QuadIndicesGrowToTwiceTheRequestAndKeepEveryQuad) {
    // Requests in turn, and the length the list has after each: never shorter than 256, twice a
    // request it cannot hold, and never shrinking.
    const struct {
        int32_t request;
        int32_t count;
    } cases[] = {{1, 256}, {128, 256}, {256, 256}, {257, 514}, {300, 514}, {600, 1200}, {10, 1200}};
    for (const auto& c : cases) {
        Gfx_GrowQuadIndices(c.request);
        // A request of 256 just fits the first list, and 257 is the first to outgrow it, giving 2
        // * 257 = 514. That also covers 300, so the list next changes at 600, to 1200, and the
        // last request of 10 does not shrink it.
        EXPECT_EQ(Gfx_GetQuadCount(), c.count) << "after a request of " << c.request;
        ExpectQuadIndices(Gfx_GetQuadIndices(c.request), Gfx_GetQuadIndexBuffer(c.request), Gfx_GetQuadCount());
    }
}

TEST_F(GfxDeviceTest, AQuadListTooLongForThirtyTwoBitSizesGrowsNothing) {
    Gfx_GrowQuadIndices(10);
    const uint32_t* before = Gfx_GetQuadIndices(10);
    // Six indices of 4 bytes make 24 bytes a quad, and 0x40000000 quads need 0x600000000 bytes.
    // The low 32 bits of that are 0, so a size kept in 32 bits would ask for an empty buffer and
    // the list would be written past its end.
    EXPECT_EQ(Gfx_GetQuadIndices(0x40000000), nullptr) << "24 bytes a quad would wrap";
    EXPECT_EQ(Gfx_GetQuadIndexBuffer(0x40000000), nullptr);
    EXPECT_EQ(Gfx_GetQuadCount(), 256);
    EXPECT_EQ(Gfx_GetQuadIndices(10), before) << "the list it had stays";
    EXPECT_EQ(Gfx_GetIndexStream(0x40000000), nullptr);
}

// A frame recorded before a longer draw grew the shared lists still names the old ones when the
// pusher plays it: they must outlive the growth.
TEST_F(GfxDeviceTest, SharedDrawListsReplacedByLongerOnesStayAliveForEarlierFrames) {
    HostGfxIndexBuffer* quads = Gfx_GetQuadIndexBuffer(10);
    HostGfxVertexBuffer* stream = Gfx_GetIndexStream(10);
    const uint32_t* memory = Gfx_GetQuadIndices(10);
    ASSERT_NE(quads, nullptr);
    ASSERT_NE(stream, nullptr);
    // Even a request of 10 gives a list of 256 quads, so 6 * 256 indices can be read from it. The
    // copy is compared later to show that growing left the old memory as it was.
    std::vector<uint32_t> firstQuads(memory, memory + 6 * 256);
    ASSERT_NE(Gfx_GetQuadIndexBuffer(1000), quads);
    ASSERT_NE(Gfx_GetIndexStream(1000), stream);
    // The test adds no reference of its own, so the single one left is held on the device's side.
    // It keeps the old buffer valid for frames that already name it.
    EXPECT_EQ(HostGfx_GetRefCount(quads), 1u) << "the old quad index buffer is still alive";
    EXPECT_EQ(HostGfx_GetRefCount(stream), 1u) << "the old index stream is still alive";
    EXPECT_EQ(std::vector<uint32_t>(memory, memory + 6 * 256), firstQuads) << "the old memory copy is untouched";
    ExpectQuadIndices(Gfx_GetQuadIndices(1000), Gfx_GetQuadIndexBuffer(1000), 2000);
}

TEST_F(GfxDeviceTest, TheWindowTakesTheStoredIconAndChangesItLater) {
    GFX_DEVICE* d = Gfx_GetDevice();
    EXPECT_EQ(HostWindow_GetIcon(d->pusher.window), 0u) << "none stored: the default icon";
    // Changing the icon acts on an existing window and goes through the pusher, whereas
    // Gfx_SetWindowIcon further down stores an icon for a window that is made later. That is why
    // the device is shut down and started again in between.
    Gfx_ChangeWindowIcon(7);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);  // the pusher applies the change before it
    EXPECT_EQ(HostWindow_GetIcon(d->pusher.window), 7u);
    Gfx_Shutdown();
    Gfx_SetWindowIcon(99);
    ASSERT_EQ(Gfx_Init(), 1);
    ASSERT_NE(d->pusher.window, nullptr);
    EXPECT_EQ(HostWindow_GetIcon(d->pusher.window), 99u) << "the icon stored before the window was made";
    Gfx_ChangeWindowIcon(0);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_EQ(HostWindow_GetIcon(d->pusher.window), 0u);
}

// A thread holding the device that waits for the GPU thread must not keep the device from it: more
// deferred releases than the GPU thread has records for, a wait for transfers, frames recorded.
TEST_F(GfxDeviceTest, AHolderWaitingForTheGpuThreadIsNotStuckAndHoldsTheDeviceAfter) {
    GFX_DEVICE* d = Gfx_GetDevice();
    ASSERT_EQ(Gfx_AcquireDevice(), 0);
    // Three times as many releases as there are records forces this thread to wait for the pusher
    // to free some. The pusher needs the device for that, so the wait has to lend it out and take
    // it back; simply keeping it would leave both threads waiting forever.
    for (uint32_t i = 0; i < 3 * GPU_WORK_RECORDS; ++i) Gfx_DeferReleasePixelShader(nullptr);
    EXPECT_EQ(d->ownership.load(), 0);
    EXPECT_EQ(d->ownerThread.load(), Os_GetCurrentThreadId()) << "the device is held again";
    GpuThread_Sync(&d->pusher);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);  // as a wait for transfers does
    EXPECT_EQ(d->ownerThread.load(), Os_GetCurrentThreadId());
    // Frames recorded by a holder (immediate lists): the next begin waits for an earlier frame.
    for (int32_t i = 0; i < 3; ++i) {
        // There are two slots, so the third begin needs the one that the first frame used and has
        // to wait for the pusher to play it, with this thread holding the device.
        Gfx_BeginFrame();
        Gfx_EndFrame();
    }
    Gfx_WaitForPusher();
    EXPECT_EQ(d->ownerThread.load(), Os_GetCurrentThreadId());
    EXPECT_EQ(Gfx_ReleaseDevice(), 1);
    EXPECT_EQ(d->ownership.load(), 1);
}

// The window belongs to the pusher, which pumps and redraws it: a title change from the main thread
// waits for the pusher, and goes from a copy, so the caller's text may go at once.
TEST_F(GfxDeviceTest, ATitleChangedFromTheMainThreadIsAppliedOnThePusherFromACopy) {
    GFX_DEVICE* d = Gfx_GetDevice();
    std::string before = HostWindow_GetTitle(d->pusher.window);
    // Hold the pusher inside a request: it waits for the device this thread holds.
    ASSERT_EQ(Gfx_AcquireDevice(), 0);
    // The request lives on this stack while the pusher works on it, so the test must wait for it
    // before returning.
    GPU_THREAD_REQUEST held{};
    held.kind = GPU_REQUEST_FLUSH;
    GpuThread_PostRequest(&d->pusher, &held);
    // The deadline keeps the test from hanging if the pusher never picks up the request; the
    // ASSERT after the loop then reports it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (held.state.load() != GPU_REQUEST_RUNNING && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(held.state.load(), GPU_REQUEST_RUNNING);
    {
        std::string title = "changed title";
        Gfx_ChangeWindowTitle(title.c_str());
        // The text is overwritten and then destroyed while the pusher is still held up, so a title
        // applied from the caller's pointer could not come out right.
        title.assign(title.size(), 'x');
    }
    EXPECT_EQ(HostWindow_GetTitle(d->pusher.window), before) << "the calling thread leaves the window alone";
    Gfx_ReleaseDevice();
    GpuThread_WaitRequest(&d->pusher, &held);
    // The wait before this covers only the held request. The flush is posted after the title
    // change, so when it is done the change has been applied as well.
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_STREQ(HostWindow_GetTitle(d->pusher.window), "changed title");
}

TEST_F(GfxDeviceTest, StartPreparesTheTimingGraphAndTheHeapIsTheGameHeap) {
    PROFILER_GRAPH* graph = Gfx_GetTimingGraph();
    EXPECT_FLOAT_EQ(graph->barTimeScale, 30.0f);
    EXPECT_FLOAT_EQ(graph->valueTimeScale, 1.0f);
    EXPECT_EQ(graph->averaging, 1) << "the device's graph prints averages";
    EXPECT_EQ(graph->enabled, 0);
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    EXPECT_EQ(Gfx_GetHeap(), game);
}

TEST_F(GfxDeviceTest, ShaderModelAndVertexProcessingFollowTheCaps) {
    EXPECT_EQ(Gfx_CanUseHardwareVertexProcessing(), 1);
    EXPECT_EQ(Gfx_SupportsShaderModel3(), 1);
}

std::vector<int32_t> g_order;
void CallbackA() { g_order.push_back(1); }
// Removes itself while the list is being run. The entries behind it move up, so a loop that simply
// went on to the next index would skip CallbackC.
void CallbackB() {
    g_order.push_back(2);
    Gfx_RemoveBeginFrameCallback(&CallbackB);
}
void CallbackC() { g_order.push_back(3); }

TEST_F(GfxDeviceTest, ACallbackThatRemovesItselfRunsOnceAndTheNextStillRuns) {
    ASSERT_EQ(Gfx_AddBeginFrameCallback(&CallbackB, 1), 1);
    ASSERT_EQ(Gfx_AddBeginFrameCallback(&CallbackC, 1), 1);
    // Position 0 puts CallbackA in front, making the order A, B, C. The first frame records 1, 2,
    // 3 and the second 1, 3, as CallbackB has gone by then.
    ASSERT_EQ(Gfx_AddBeginFrameCallback(&CallbackA, 0), 1);
    g_order.clear();
    Gfx_BeginFrame();
    Gfx_EndFrame();
    Gfx_BeginFrame();
    Gfx_EndFrame();
    Drain();
    EXPECT_EQ(g_order, (std::vector<int32_t>{1, 2, 3, 1, 3}));
    Gfx_RemoveBeginFrameCallback(&CallbackA);
    Gfx_RemoveBeginFrameCallback(&CallbackC);
}

TEST_F(GfxDeviceTest, RequestsPostedWhileThePusherIsBusyAreServedInPostingOrder) {
    GFX_DEVICE* d = Gfx_GetDevice();
    ASSERT_EQ(Gfx_AcquireDevice(), 0);  // the pusher's flushes wait for the device
    GPU_THREAD_REQUEST a{}, b{}, c{};
    a.kind = b.kind = c.kind = GPU_REQUEST_FLUSH;
    GpuThread_PostRequest(&d->pusher, &a);
    GpuThread_PostRequest(&d->pusher, &b);
    GpuThread_PostRequest(&d->pusher, &c);
    EXPECT_EQ(c.state.load(), GPU_REQUEST_QUEUED);
    Gfx_ReleaseDevice();
    // Waiting for the last request is enough, since the requests are served in posting order; the
    // checks on a and b depend on that. All three are locals and must be done before the test
    // ends.
    GpuThread_WaitRequest(&d->pusher, &c);
    EXPECT_EQ(a.state.load(), GPU_REQUEST_DONE);
    EXPECT_EQ(b.state.load(), GPU_REQUEST_DONE);
    EXPECT_LE(a.finishedTime, b.startedTime);
    EXPECT_LE(b.finishedTime, c.startedTime);
    EXPECT_LE(a.queuedTime, a.startedTime);
    GpuThread_WaitRequest(&d->pusher, &a);  // already done: returns at once
}

std::atomic<int32_t> g_released{0};
// Records without an object are not counted, so the total covers just those that carry a pointer,
// such as the 40 the test defers.
void CountRelease(GPU_WORK_RECORD* record) {
    if (record->object != nullptr) ++g_released;
}
std::vector<void*> g_retryOnce;
// Returns 1 to let a record finish. For a listed record it pushes it onto the retry stack and
// returns 0, and it clears the list entry through the reference so that the same record is not
// held back again the next time.
int32_t RetryListed(void* slot, LOCKFREE_STACK* retry) {
    for (void*& wanted : g_retryOnce) {
        if (wanted == slot) {
            wanted = nullptr;
            LockFreeStack_Push(retry, slot, GPU_WORK_LINK_OFFSET);
            return 0;
        }
    }
    return 1;
}

TEST_F(GfxDeviceTest, DeferredReleasesOutnumberingTheWorkRecordsAllHappen) {
    GFX_DEVICE* d = Gfx_GetDevice();
    GPU_WORK_HOOKS hooks{nullptr, nullptr, &CountRelease};
    GpuThread_SetWorkHooks(&d->pusher, &hooks);
    g_released = 0;
    // Only the addresses matter, as distinct pointers that are not null. Being static, the array
    // outlives any work still queued on the pusher.
    static int32_t objects[40];
    for (int32_t i = 0; i < 40; ++i) {
        GPU_WORK_DESCRIPTION work{DEVOBJ_CLASS_FOR_TEST, &objects[i], 0};
        GpuThread_DeferWork(&d->pusher, &work);
    }
    GpuThread_FlushWork(&d->pusher);
    EXPECT_EQ(g_released.load(), 40) << "each deferred release is done by a later retire step";
    EXPECT_EQ(d->pusher.inFlightWork.top, nullptr);
    // The free records can only be counted by popping them all, so the loop over workRecords
    // pushes each one back afterwards; without that the pusher would have no records left for the
    // work of the shutdown.
    int32_t free = 0;
    while (LockFreeStack_Pop(&d->pusher.freeWork, GPU_WORK_LINK_OFFSET) != nullptr) ++free;
    EXPECT_EQ(free, (int32_t)GPU_WORK_RECORDS);
    for (GPU_WORK_RECORD& r : d->pusher.workRecords) LockFreeStack_Push(&d->pusher.freeWork, &r, GPU_WORK_LINK_OFFSET);
    GpuThread_SetWorkHooks(&d->pusher, nullptr);
}

TEST_F(GfxDeviceTest, TransfersToTryAgainGoBackInTheOrderTheyHad) {
    GFX_DEVICE* d = Gfx_GetDevice();
    GPU_WORK_HOOKS hooks{nullptr, &RetryListed, nullptr};
    GpuThread_SetWorkHooks(&d->pusher, &hooks);
    ASSERT_EQ(Gfx_AcquireDevice(), 0);  // keeps the pusher from finishing them first
    GPU_WORK_RECORD a{}, b{}, c{};
    LOCKFREE_STACK& finishing = d->pusher.finishingWork;
    LockFreeStack_Push(&finishing, &a, GPU_WORK_LINK_OFFSET);
    LockFreeStack_Push(&finishing, &b, GPU_WORK_LINK_OFFSET);
    LockFreeStack_Push(&finishing, &c, GPU_WORK_LINK_OFFSET);  // top: c, b, a
    g_retryOnce = {&a, &b};
    // c finishes and leaves the stack, while a and b must come back with b above a as before.
    // Moving them to another stack once turns their order round, so putting them back has to turn
    // it round again. The pops below also take these locals out of the device's stack before they
    // go out of scope.
    GpuThread_FinishWork(&d->pusher);
    EXPECT_EQ(LockFreeStack_Pop(&finishing, GPU_WORK_LINK_OFFSET), &b);
    EXPECT_EQ(LockFreeStack_Pop(&finishing, GPU_WORK_LINK_OFFSET), &a);
    EXPECT_EQ(LockFreeStack_Pop(&finishing, GPU_WORK_LINK_OFFSET), nullptr);
    Gfx_ReleaseDevice();
    GpuThread_SetWorkHooks(&d->pusher, nullptr);
}

TEST_F(GfxDeviceTest, FullScreenAndBackSwitchesTheWindowAndSizesItsClientToTheBackBuffer) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    DISPLAY_MODE mode = *Gfx_GetDisplayMode();
    mode.windowed = 0;
    mode.backBufferWidth = mode.outputWidth = 800;
    mode.backBufferHeight = mode.outputHeight = 600;
    Gfx_SetDisplayMode(&mode);
    // Gfx_SetDisplayMode only asks for the change. The window and the device follow while the next
    // frames go by, so nothing can be checked before a frame is drawn again.
    Settle();
    EXPECT_TRUE(HostWindow_IsFullScreen(d->pusher.window));
    EXPECT_EQ(d->pusher.fullScreen, 1);
    mode.windowed = 1;
    mode.backBufferWidth = mode.outputWidth = 1024;
    mode.backBufferHeight = mode.outputHeight = 768;
    Gfx_SetDisplayMode(&mode);
    Settle();
    EXPECT_FALSE(HostWindow_IsFullScreen(d->pusher.window));
    uint32_t w = 0, h = 0;
    HostWindow_GetClientSize(d->pusher.window, &w, &h);
    EXPECT_EQ(w, 1024u);
    EXPECT_EQ(h, 768u);
    EXPECT_TRUE(HostWindow_IsVisible(d->pusher.window));
    EXPECT_EQ(HostGfx_GetFrame(d->device)->width, 1024u);
}

TEST_F(GfxDeviceTest, APresentIntervalChangeResetsTheDeviceWithTheNewInterval) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    DISPLAY_MODE mode = *Gfx_GetDisplayMode();
    mode.windowed = 0;
    Gfx_SetDisplayMode(&mode);
    Settle();
    Gfx_SetSetting(PresentInterval, 3);
    // Setting the interval is enough to start the same countdown as a new display mode, as the
    // interval is one of the parameters a reset hands to the device.
    EXPECT_EQ(d->resetCountdown.load(), GFX_RESET_FRAMES);
    Settle();
    EXPECT_EQ(d->pusher.presentParams.presentationInterval, (uint32_t)HOSTGFX_PRESENT_INTERVAL_THREE);
    Gfx_SetSetting(PresentInterval, 1);
    Settle();
}

TEST_F(GfxDeviceTest, TheFrameReportStacksTheCpuSegments) {
    Settle();
    Frame(0);
    Frame(0);
    const GFX_TIMING_REPORT& r = Gfx_GetDevice()->timingReport;
    EXPECT_GT(r.reports, 2u);
    ASSERT_EQ(r.cpuSegments, (int32_t)GFX_CPU_SEGMENTS) << "showFrameTotal adds the slot-wait segment";
    // Stacked values include the segments below them, so lengths of 2, 3 and 1 read 2, 5 and 6. A
    // value smaller than the one before it would mean a segment of negative length.
    for (int32_t i = 1; i < r.cpuSegments; ++i) EXPECT_GE(r.cpu[i], r.cpu[i - 1]) << "segment " << i;
    EXPECT_GE(r.cpuTotal, 0);
    EXPECT_GE(r.pusher.frameEnd, r.pusher.frameStart);
}

TEST_F(GfxDeviceTest, TheOwnershipGuardTakesOrGivesBack) {
    // The number says which state to restore: 1 takes the device and 0 gives it back. The results
    // match those of the direct calls, 0 for a device newly taken and 1 for one given back.
    GFX_OWNERSHIP_GUARD take{1}, give{0};
    EXPECT_EQ(Gfx_RestoreDeviceOwnership(&take), 0);
    EXPECT_EQ(Gfx_GetDevice()->ownership.load(), 0);
    EXPECT_EQ(Gfx_RestoreDeviceOwnership(&give), 1);
    EXPECT_EQ(Gfx_GetDevice()->ownership.load(), 1);
}

TEST(GfxQuit, TerminateOnQuitEndsTheProcessWithTheExitCode) {
    // The threadsafe style starts the test program afresh for the child process instead of going
    // on from a fork, which matters here because the child starts threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit codes tell the outcomes apart: 7 is the code posted with the quit message, 99 means
    // the device did not start, and 98 means that 100 flushes went by without ending the process.
    EXPECT_EXIT(
        {
            setenv("HOOP_WINDOW", "null", 1);
            HostGfx_ResetMachine();
            Main_SetGameHeapSize(32u << 20);
            if (Gfx_Init() != 1) std::_Exit(99);
            Gfx_SetTerminateOnQuit(1);
            HostWindow_PostQuitMessage(7);
            for (int32_t i = 0; i < 100; ++i) GpuThread_Call(&Gfx_GetDevice()->pusher, GPU_REQUEST_FLUSH);
            std::_Exit(98);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(TextureStorageClass, ByKindAndRenderTargetFlag) {
    // The kind sits in the low bits and 0x4000 marks a render target. The mark changes the class
    // of kinds 2 and 3 from 0 to 2 but leaves kind 5 at 0. Other high bits have no effect here:
    // 0x206 is 0x200 with kind 6 and gives 1, just as 6 does.
    struct Case {
        uint32_t flags;
        int32_t expected;
    } cases[] = {{0, 3}, {1, 0}, {2, 0}, {2 | 0x4000, 2}, {3, 0}, {3 | 0x4000, 2}, {4, 0}, {5 | 0x4000, 0},
                 {6, 1}, {7, 1}, {0x206, 1}, {8, 0}};
    for (const Case& c : cases) EXPECT_EQ(Texture_GetStorageClass(c.flags), c.expected) << std::hex << c.flags;
}

TEST_F(GfxDeviceTest, WorkerThreadsTakeTheDeviceInTurnWhileFramesPlay) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    AssertLog log;
    HostGfx_SetAssertHook(&AssertLog::Hook, &log);
    std::atomic<int32_t> inside{0};
    std::atomic<int32_t> overlaps{0};
    std::atomic<int32_t> done{0};
    auto worker = [&] {
        for (int32_t i = 0; i < 10; ++i) {
            int32_t acquired = Gfx_AcquireDevice();
            EXPECT_EQ(acquired, 0);
            // fetch_add returns the count before the addition, so anything but 0 means that
            // another worker was inside at the same moment.
            if (inside.fetch_add(1) != 0) ++overlaps;
            HostGfxDevice* device = Gfx_GetDeviceForThread();
            EXPECT_NE(device, nullptr);
            HostGfxSurface* target = nullptr;
            // Asking for the render target adds a reference to the surface, which has to be
            // released while the device is still held.
            if (HostGfx_GetRenderTarget(device, 0, &target) == HOSTGFX_OK) HostGfx_Release(target);
            // The count goes down before the device is given back. The other way round, the next
            // worker could enter first and be counted as an overlap that never happened.
            inside.fetch_sub(1);
            if (acquired == 0) Gfx_ReleaseDevice();
        }
        ++done;
    };
    std::thread a(worker), b(worker), c(worker);
    int32_t frames = 0;
    // Frames keep being played so that the pusher competes with the workers for the device. The
    // limit of 2000 ends the loop if a worker gets stuck.
    while (done < 3 && frames < 2000) {
        Frame(0xFF202020u);
        ++frames;
    }
    a.join();
    b.join();
    c.join();
    HostGfx_SetAssertHook(nullptr, nullptr);
    EXPECT_EQ(overlaps.load(), 0) << "one holder at a time";
    EXPECT_TRUE(log.messages.empty()) << (log.messages.empty() ? "" : log.messages[0]);
    EXPECT_EQ(d->ownership.load(), 1);
    EXPECT_EQ(Frame(0xFF303030u), 1);
}

TEST_F(GfxDeviceTest, ProcessorPlacementIsAppliedAndRecorded) {
    GFX_DEVICE* d = Gfx_GetDevice();
    EXPECT_EQ(d->appliedMainProcessor, 0);
    EXPECT_EQ(d->appliedPusherProcessor, 1);
    Gfx_SetSetting(PusherThreadProcessor, 0);
    EXPECT_EQ(d->appliedPusherProcessor, 0);
    Gfx_SetSetting(MainThreadProcessor, 0);  // unchanged: nothing to do
    EXPECT_EQ(Gfx_GetSetting(PusherThreadProcessor), 0);
    Gfx_SetSetting(PusherThreadProcessor, 1);
}

TEST_F(GfxDeviceTest, BothThreadsStampTheirRowsOfAPlayedFrame) {
    Settle();
    GFX_DEVICE* d = Gfx_GetDevice();
    ASSERT_EQ(Frame(0), 1);
    // The number is kept because the next Gfx_BeginFrame moves frameNumber on, and the timing rows
    // are looked up by it.
    int32_t played = d->frameNumber;
    Frame(0);  // row 0 of a frame ends in the next Gfx_BeginFrame
    const FRAME_TIMING_FRAME* f = FrameTiming_Find(FrameTiming_Get(), played);
    ASSERT_NE(f, nullptr);
    for (int32_t row = FRAME_ROW_CPU_UPDATE; row <= FRAME_ROW_D3D_WAIT; ++row)
        EXPECT_EQ(f->rows[row].flags, FRAME_ROW_BEGUN | FRAME_ROW_ENDED) << "row " << row;
    EXPECT_LE(f->rows[FRAME_ROW_CPU_RENDER].end, f->rows[FRAME_ROW_D3D_PUSH].begin)
        << "the pusher plays a frame after it was recorded";
    EXPECT_LE(f->rows[FRAME_ROW_D3D_PUSH].end, f->rows[FRAME_ROW_D3D_PRESENT].begin);
}

TEST_F(GfxDeviceTest, TheCursorWishReachesTheWindowThroughThePusher) {
    GFX_DEVICE* d = Gfx_GetDevice();
    EXPECT_EQ(Gfx_SetCursorVisible(0), 1) << "returns the previous wish";
    EXPECT_EQ(Gfx_GetCursorVisible(), 0);
    // Setting the wish only stores it; the pusher owns the window and applies it there, so the
    // test goes through the pusher before asking the window.
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_FALSE(HostWindow_IsCursorVisible(d->pusher.window));
    EXPECT_EQ(d->cursorShown, 0);
    Gfx_SetCursorVisible(1);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    GpuThread_Call(&d->pusher, GPU_REQUEST_FLUSH);
    EXPECT_TRUE(HostWindow_IsCursorVisible(d->pusher.window));
}

// ---- without a started device ----

TEST(GfxCallbacks, WhereMustBeZeroOrOneAndAFunctionIsListedOnce) {
    GFX_DEVICE* d = Gfx_GetDevice();
    EXPECT_EQ(Gfx_AddBeginFrameCallback(&CallbackA, 2), 0);
    ASSERT_EQ(Gfx_AddBeginFrameCallback(&CallbackC, 1), 1);
    ASSERT_EQ(Gfx_AddBeginFrameCallback(&CallbackA, 0), 1);
    // A function already in the list is refused whatever position is asked for, so it cannot be
    // called twice in a frame.
    EXPECT_EQ(Gfx_AddBeginFrameCallback(&CallbackA, 1), 0);
    EXPECT_EQ(d->beginFrameCallbacks.entries[0].function, &CallbackA) << "where 0 inserts at the front";
    EXPECT_EQ(Gfx_RemoveBeginFrameCallback(&CallbackB), 0);
    EXPECT_EQ(Gfx_RemoveBeginFrameCallback(&CallbackA), 1);
    EXPECT_EQ(Gfx_RemoveBeginFrameCallback(&CallbackC), 1);
    EXPECT_EQ(d->beginFrameCallbacks.count, 0);
}

TEST(GfxCallbacks, TheThirtyThirdEntryIsRefused) {
    GFX_DEVICE* d = Gfx_GetDevice();
    d->endFrameCallbacks.count = GFX_MAX_CALLBACKS;
    for (int32_t i = 0; i < GFX_MAX_CALLBACKS; ++i)
        d->endFrameCallbacks.entries[i] = GFX_CALLBACK_ENTRY{0, reinterpret_cast<GFX_CALLBACK>(uintptr_t(0x1000 + i))};
    EXPECT_EQ(Gfx_AddEndFrameCallback(&CallbackA, 1), 0);
    d->endFrameCallbacks.count = 0;
}

// Tests the list settings without starting a device. They live in the global device, so they are
// saved before and restored after each test; otherwise added lists would reach later starts.
class GfxCommandListConfig : public ::testing::Test {
protected:
    void SetUp() override { config_ = GfxDeviceConfig::Take(); }
    void TearDown() override { config_.Restore(); }
    GfxDeviceConfig config_;
};

TEST_F(GfxCommandListConfig, ANinthIdIsRefusedAndSortingKeepsRowsTogether) {
    GFX_DEVICE* d = Gfx_GetDevice();
    EXPECT_EQ(Gfx_GetCommandListSize(GFX_DEFAULT_LIST_ID), 0x200000u);
    EXPECT_EQ(Gfx_GetCommandListSize(GFX_SECOND_LIST_ID), 0x40000u);
    EXPECT_EQ(Gfx_SetCommandListOrder(50, 0x1234u), 1);
    EXPECT_EQ(Gfx_GetCommandListSize(0x1234u), 0u) << "a new list keeps the size of its place";
    EXPECT_EQ(Gfx_SetCommandListSizeByName(u"Overlay", 4096), 1);
    // Each new id adds one list, so the loop ends with the table exactly full. The id tried next
    // must be refused and leave no trace, so its size still reads 0.
    for (uint32_t id = 1; d->listCount < GFX_MAX_LISTS; ++id) ASSERT_EQ(Gfx_SetCommandListSize(64, id), 1);
    EXPECT_EQ(Gfx_SetCommandListSize(64, 0xABCDu), 0);
    EXPECT_EQ(Gfx_GetCommandListSize(0xABCDu), 0u);
    Gfx_SortCommandLists();
    // The list with order 50 sorts before the default list with order 100. Id, order and size are
    // kept in separate arrays, so sorting must move all three together; the default list's size of
    // 0x200000 has to follow it to place 1.
    EXPECT_EQ(d->listId[0], 0x1234u);
    EXPECT_EQ(d->listOrder[0], 50);
    EXPECT_EQ(d->listId[1], GFX_DEFAULT_LIST_ID);
    EXPECT_EQ(d->listSize[1], 0x200000u);
    for (int32_t i = 0; i + 1 < d->listCount; ++i) EXPECT_LE(d->listOrder[i], d->listOrder[i + 1]);
}

TEST(GfxFrameless, BeginFrameBeforeStartDoesNothing) {
    EXPECT_EQ(Gfx_BeginFrame(), 0);
    EXPECT_EQ(Gfx_GetCommandLists(), nullptr);
    Gfx_EndFrame();
    EXPECT_EQ(Gfx_SupportsShaderModel3(), 1) << "no device yet: assume shader model 3";
}

TEST(GfxStart, AFailedDeviceCreationSetsTheQuitFlagAndLeavesNothingRunning) {
    setenv("HOOP_WINDOW", "null", 1);
    HostGfx_ResetMachine();
    Main_SetGameHeapSize(32u << 20);
    HostGfx_GetMachineConfig()->failCreateDevice = HOSTGFX_ERR_NOTAVAILABLE;
    Lib_GetBootData()->quitFlag = 0;
    EXPECT_EQ(Gfx_Init(), 0);
    GFX_DEVICE* d = Gfx_GetDevice();
    // A failed start asks the program to quit and is not counted in readyCount, so no Gfx_Shutdown
    // follows. The flag and the machine settings are global and are put back at the end for the
    // tests after this one.
    EXPECT_EQ(Lib_GetBootData()->quitFlag.load(), 1u);
    EXPECT_EQ(d->readyCount.load(), 0);
    EXPECT_EQ(d->pusher.started, 0);
    EXPECT_EQ(d->device, nullptr);
    EXPECT_EQ(Lib_GetBootData()->mainWindow, nullptr);
    Lib_GetBootData()->quitFlag = 0;
    HostGfx_ResetMachine();
}

}  // namespace
