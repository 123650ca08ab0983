/*
 * Runs menu screens as stacks: a controller holds levels made of a definition, a page from a
 * shared pool and, where the definition asks for one, a zeroed heap block. Control enters through
 * the update and draw calls, which send event codes to the top definition; its action lists and
 * handler may in turn push, pop or replace levels while the event is still running. Stack
 * operations therefore bump a change flag and a shared generation count, and dispatch reports
 * whether the same definition is still on top. Controllers, pages and the free list live in one
 * static record that Menu_Init must set up first. Child controllers run their frames on their own
 * threads, woken and awaited by the parent's update.
 */
#include "common/code/menus/menucontroller.h"

#include "common/code/menus/guidraw.h"

#include <atomic>
#include <cstring>

#include "common/code/menus/backdropmirror.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/online/inputsync.h"
#include "common/code/menus/popup.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/thread.h"
#include "host/os/os.h"

namespace {

constexpr const char16_t* kSourcePath = u"common/code/menus/menucontroller.cpp";

// The thread that runs one child controller's frames, woken by its parent's frame.
class ASYNC_PROCESS_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t childId, uint32_t) override;

    // Open from Menu_CreateChildController until the thread has been joined. The parent's update
    // signals it for a frame, and teardown signals it to end the wait.
    THREAD_EVENT wake{};
    // Set before wake is signalled, so the woken thread finds it and leaves its loop without
    // running another frame.
    std::atomic<int32_t> stop{0};
};

struct MENU_SYSTEM {
    MENU_CONTROLLER controllers[MENU_CONTROLLER_COUNT];
    MENU_PAGE pages[MENU_PAGE_COUNT];
    // A stack of free pages: entries 0 to freeCount - 1 are free, and the last one is taken first.
    MENU_PAGE* freePages[MENU_PAGE_COUNT];
    int32_t freeCount;
    // Counts up from 1 and is not wound back when a slot is reused, so an id kept after its
    // controller is destroyed does not find the slot's next user. Menu_Init starts it again.
    int32_t nextId;
    // One event serves all the children, because a parent wakes one child and waits for it before
    // it wakes the next.
    THREAD_EVENT childDone;
    int32_t initialised;
    // Levels whose state block the heap refused: no event reaches such a level.
    uint8_t stateMissing[MENU_CONTROLLER_COUNT][MENU_LEVEL_COUNT];
    // Moves with every stack operation, so a nested dispatch sees that the stack moved under it.
    uint32_t generation;
};

MENU_SYSTEM g_menus;
ASYNC_PROCESS_THREAD g_childThreads[MENU_CONTROLLER_COUNT];

// The pointer must lie inside g_menus.controllers. The same index picks the controller's thread
// and its row in stateMissing.
int32_t IndexOf(const MENU_CONTROLLER* c) { return static_cast<int32_t>(c - g_menus.controllers); }

MENU_PAGE* TopPage(const MENU_CONTROLLER* c) { return c->pages[c->depth]; }

// The overlay mark sits on the page, so a level without a page does not count as an overlay.
bool TopIsOverlay(const MENU_CONTROLLER* c) {
    const MENU_PAGE* page = TopPage(c);
    return page != nullptr && (page->flags & MENU_PAGE_OVERLAY) != 0;
}

// stackChanged makes Menu_UpdateController run the frame event again; generation tells a frame
// event nested under an overlay that its saved depth no longer holds.
void StackMoved(MENU_CONTROLLER* c) {
    c->stackChanged = 1;
    ++g_menus.generation;
}

// A level state block for the definition: 1 with the block (null when it needs none), 0 when the
// heap refused one.
int32_t AllocLevelState(MENU_CONTROLLER* c, const MENU_DEFINITION* d, void** out) {
    *out = nullptr;
    // A definition that needs no block counts as success with a null block, which callers must
    // keep apart from a refusal.
    if (d == nullptr || (d->flags & MENU_DEF_LEVEL_STATE) == 0 || d->stateSize == nullptr) return 1;
    const uint32_t size = d->stateSize(c);
    if (size == 0) return 1;
    void* block = Main_GetGameHeap()->Alloc(size, 4, HEAP_MODE_DEFAULT, kSourcePath, __LINE__);
    if (block == nullptr) return 0;
    std::memset(block, 0, size);
    *out = block;
    return 1;
}

// Takes a page for the level and gives the level its state block: the one prepared by the caller,
// else a fresh one.
void TakePage(MENU_CONTROLLER* c, int32_t level, void* prepared, bool isPrepared) {
    // The level still goes on with a null page. Menu_CreateController and Menu_PushOverlay test
    // the pool beforehand, while Menu_Push and Menu_Replace first give back the page of the level
    // they leave.
    if (g_menus.freeCount == 0) {
        ZQ_WARNING("menu page pool exhausted: the level has no page");
        c->pages[level] = nullptr;
    } else {
        MENU_PAGE* page = g_menus.freePages[--g_menus.freeCount];
        MenuPage_Construct(page);
        c->pages[level] = page;
    }
    void* state = prepared;
    int32_t ok = 1;
    // A null prepared block can simply mean that the definition needs none, so the flag, not the
    // pointer, decides whether to allocate here.
    if (!isPrepared) ok = AllocLevelState(c, c->stack[level].definition, &state);
    c->stack[level].state = state;
    // Menu_SendEvent tests this mark and sends nothing to the level, so a screen's code does not
    // run with a null block where it expects one.
    g_menus.stateMissing[IndexOf(c)][level] = ok ? 0 : 1;
    if (!ok) ZQ_WARNING("menu level state block refused by the heap: the screen gets no events");
}

void FreeLevelState(MENU_CONTROLLER* c, int32_t level) {
    if (c->stack[level].state != nullptr) {
        Main_GetGameHeap()->Free(c->stack[level].state, kSourcePath, __LINE__);
    }
    c->stack[level].state = nullptr;
    g_menus.stateMissing[IndexOf(c)][level] = 0;
}

// Accepts a level without a page, such as one covered by a plain push, and frees its state block
// in either case.
void GiveBackPage(MENU_CONTROLLER* c, int32_t level) {
    MENU_PAGE* page = c->pages[level];
    if (page != nullptr) {
        MenuPage_Destroy(page);
        g_menus.freePages[g_menus.freeCount++] = page;
        c->pages[level] = nullptr;
    }
    FreeLevelState(c, level);
}

// Events 1 and, when the stack stayed, 3 to the new top.
void EnterTop(MENU_CONTROLLER* c) {
    if (Menu_SendEvent(c, 0, MENU_EVENT_ENTER)) Menu_SendEvent(c, 0, MENU_EVENT_ACTIVATE);
}

// Events 5 and, when the stack stayed, 2 to a level with a page (given back); 2 alone to one
// without. The level is the top while its events run.
void UnwindLevel(MENU_CONTROLLER* c, int32_t level) {
    c->depth = level;
    if (c->pages[level] != nullptr) {
        if (Menu_SendEvent(c, 0, MENU_EVENT_LEAVE)) Menu_SendEvent(c, 0, MENU_EVENT_EXIT);
        GiveBackPage(c, level);
    } else {
        Menu_SendEvent(c, 0, MENU_EVENT_EXIT);
        FreeLevelState(c, level);
    }
}

// Popping goes through Menu_Pop, so the overlays get their leave and exit events and the level
// below is told that it is uncovered.
void PopOverlays(MENU_CONTROLLER* c) {
    while (TopIsOverlay(c) && c->depth > 0) {
        const int32_t before = c->depth;
        Menu_Pop(c);
        if (c->depth >= before) break;  // a screen pushed in its leave event
    }
    // Menu_Pop refuses to work at depth 0, so a root page that carries the mark loses it here
    // instead.
    if (c->depth == 0 && c->pages[0] != nullptr) c->pages[0]->flags &= ~MENU_PAGE_OVERLAY;
}

ASYNC_PROCESS_THREAD& ThreadOf(const MENU_CONTROLLER* c) { return g_childThreads[IndexOf(c)]; }

void DestroyChild(MENU_CONTROLLER* parent, int32_t position);

// Children first, then every level unwound from the top; the slot is free again.
void DestroyRecord(MENU_CONTROLLER* c) {
    while (c->childCount > 0) DestroyChild(c, c->childCount - 1);
    for (int32_t level = c->depth; level >= 0; --level) UnwindLevel(c, level);
    std::memset(c, 0, sizeof(MENU_CONTROLLER));
    c->id = -1;
}

// The thread is stopped and joined before the record is unwound, so no child frame runs while its
// levels are being freed. The order of stop, signal and join matters: without the signal the
// thread would stay in its endless wait and the join would not return.
void DestroyChild(MENU_CONTROLLER* parent, int32_t position) {
    const int32_t childId = parent->children[position];
    MENU_CONTROLLER* child = Menu_GetControllerById(childId);
    if (child != nullptr) {
        ASYNC_PROCESS_THREAD& t = ThreadOf(child);
        t.stop.store(1);
        Event_Signal(&t.wake, 0);
        Thread_Join(&t, nullptr);
        Event_Close(&t.wake);
        Thread_CloseHandle(&t);
        DestroyRecord(child);
    }
    // Closes the gap and keeps the order of the rest: removing position 0 from 4, 5, 6 leaves 5,
    // 6, 0 with a count of 2.
    for (int32_t i = position; i + 1 < parent->childCount; ++i) parent->children[i] = parent->children[i + 1];
    --parent->childCount;
    parent->children[parent->childCount] = 0;
}

// Draws from the bottom up by lowering the depth, so that the level below is the top while its
// draw events run, and raising it again afterwards. With overlays on levels 1 and 2 the order is
// 0, 1, 2. A nonzero drawAlone on a level stops the descent there.
void DrawPages(MENU_CONTROLLER* c) {
    if (c->drawAlone[c->depth] == 0 && TopIsOverlay(c) && c->depth > 0) {
        --c->depth;
        MENU_PAGE* below = TopPage(c);
        if (below != nullptr) below->flags |= MENU_PAGE_UNDER_OVERLAY;
        DrawPages(c);
        if (below != nullptr) below->flags &= ~MENU_PAGE_UNDER_OVERLAY;
        ++c->depth;
        // The overlay stands in front of the pages under it: their plates' depths would otherwise
        // show them through its panels (an option screen's rows over the bar opened on it).
        Gui_ClearDepth();
    }
    Menu_SendEvent(c, 0, MENU_EVENT_BEFORE_DRAW);
    Menu_SendEvent(c, 0, MENU_EVENT_DRAW);
    Menu_SendEvent(c, 0, MENU_EVENT_AFTER_DRAW);
}

// Runs one action; 0 when dispatch stops.
int32_t RunAction(MENU_CONTROLLER* c, const MENU_ACTION& a, int32_t argument, const MENU_DEFINITION* top) {
    switch (a.kind) {
    case MENU_ACTION_CALL_CONTROLLER: a.a.withController(c); break;
    case MENU_ACTION_CALL_ARGUMENT: a.a.withArgument(c, argument); break;
    case MENU_ACTION_CALL:
    case MENU_ACTION_CALL_PLAIN: a.a.plain(); break;
    case MENU_ACTION_CALL_WORD: a.a.withWord(a.b); break;
    case MENU_ACTION_CALL_TIME: a.a.withTime(c->frameTime); break;
    case MENU_ACTION_POP: Menu_Pop(c); return 0;
    case MENU_ACTION_REPLACE: Menu_Replace(c, a.a.definition); return 0;
    case MENU_ACTION_PUSH: Menu_Push(c, a.a.definition); return 0;
    case MENU_ACTION_PUSH_OVERLAY: Menu_PushOverlay(c, a.a.definition); return 0;
    // Collapsing normally keeps the same definition on top, so the list may go on; the comparison
    // below catches the case where overlays were popped.
    case MENU_ACTION_COLLAPSE: Menu_CollapseToTop(c); break;
    default: return 1;  // an unknown kind does nothing
    }
    // A called function may have moved the stack. Only the definition is compared, so a stack that
    // ends with the same definition on top lets the list continue.
    return Menu_GetTop(c) == top ? 1 : 0;
}

// Back to a state with no controller in use: child threads stopped, blocks freed, pages emptied.
void ResetQuietly() {
    for (MENU_CONTROLLER& c : g_menus.controllers) {
        if (c.id <= 0) continue;
        if (c.child) {
            ASYNC_PROCESS_THREAD& t = ThreadOf(&c);
            t.stop.store(1);
            Event_Signal(&t.wake, 0);
            Thread_Join(&t, nullptr);
            Event_Close(&t.wake);
            Thread_CloseHandle(&t);
        }
        // Goes through the whole level array rather than up to the depth; FreeLevelState accepts
        // levels without a block.
        for (int32_t level = 0; level < MENU_LEVEL_COUNT; ++level) FreeLevelState(&c, level);
    }
    Event_Close(&g_menus.childDone);
}

}  // namespace

// Looks the child up by id for each frame rather than keeping a pointer. A wake with stop set must
// not run a frame, hence the second test after the wait.
uint32_t ASYNC_PROCESS_THREAD::Run(uint32_t childId, uint32_t) {
    const int32_t id = static_cast<int32_t>(childId);
    while (!stop.load()) {
        Event_Wait(&wake, THREAD_WAIT_FOREVER);
        if (stop.load()) break;
        MENU_CONTROLLER* child = Menu_GetControllerById(id);
        MENU_CONTROLLER* parent = child != nullptr ? Menu_GetControllerById(child->parentId) : nullptr;
        // The parent's update stores its new frame time after its children have run, so the value
        // read here is the one left by the parent's previous update.
        const float frameTime = parent != nullptr ? parent->frameTime : 0.0f;
        if (child != nullptr) child->frameTime = frameTime;
        Menu_UpdateController(id, frameTime);
        // Signalled even when the child was not found, because the parent waits without a time
        // limit and would otherwise hang.
        Event_Signal(&g_menus.childDone, 0);
    }
    return 0;
}

// May be called again: a second call first ends the child threads and frees the state blocks of
// the running system, since clearing the records would lose the pointers to them.
void Menu_Init() {
    if (g_menus.initialised) ResetQuietly();
    for (int32_t i = 0; i < MENU_CONTROLLER_COUNT; ++i) {
        std::memset(&g_menus.controllers[i], 0, sizeof(MENU_CONTROLLER));
        g_menus.controllers[i].id = -1;
    }
    for (int32_t i = 0; i < MENU_PAGE_COUNT; ++i) {
        std::memset(static_cast<void*>(&g_menus.pages[i]), 0, sizeof(MENU_PAGE));
        g_menus.freePages[i] = &g_menus.pages[i];
    }
    g_menus.freeCount = MENU_PAGE_COUNT;
    g_menus.nextId = 1;
    std::memset(g_menus.stateMissing, 0, sizeof(g_menus.stateMissing));
    Event_Create(&g_menus.childDone, 1);
    g_menus.initialised = 1;
}

void Menu_Shutdown() {
    if (!g_menus.initialised) return;
    for (MENU_CONTROLLER& c : g_menus.controllers) {
        // Only controllers without a parent are picked, because destroying one takes its children
        // with it. The shared event is closed after that, when the child threads have been joined.
        if (c.id > 0 && c.parentId == -1) Menu_DestroyController(c.id);
    }
    Event_Close(&g_menus.childDone);
    BackdropMirror_Release();
    g_menus.initialised = 0;
}

// Returns the new id, or -1 before Menu_Init, with no free slot, with an empty page pool or when
// the heap refuses the state block. The root's enter and activate events run inside this call,
// before the caller knows the id.
int32_t Menu_CreateController(const MENU_DEFINITION* root, uint32_t owner) {
    if (!g_menus.initialised) return -1;
    MENU_CONTROLLER* c = nullptr;
    for (MENU_CONTROLLER& slot : g_menus.controllers) {
        if (slot.id <= 0) {
            c = &slot;
            break;
        }
    }
    if (c == nullptr) return -1;
    if (g_menus.freeCount == 0) {
        ZQ_WARNING("menu page pool exhausted: no controller created");
        return -1;
    }
    std::memset(c, 0, sizeof(MENU_CONTROLLER));
    // The record is filled before the block is allocated because the definition's stateSize
    // function receives the controller. A refusal clears the record again and marks the slot free.
    c->id = g_menus.nextId++;
    c->stack[0].definition = root;
    c->owner = owner;
    c->parentId = -1;
    c->slotMask = -1;
    c->pointerX = -1.0f;
    c->pointerY = -1.0f;
    // With a zero mask Menu_SendEvent would drop every event, so the bits start set.
    c->eventMask = ~0ull;
    QuickNav_Reset(c);
    void* state = nullptr;
    if (!AllocLevelState(c, root, &state)) {
        ZQ_WARNING("menu level state block refused by the heap: no controller created");
        std::memset(c, 0, sizeof(MENU_CONTROLLER));
        c->id = -1;
        return -1;
    }
    TakePage(c, 0, state, true);
    EnterTop(c);
    return c->id;
}

void Menu_DestroyController(int32_t id) {
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    if (c == nullptr) return;
    // A child goes through its parent, which ends its thread first.
    MENU_CONTROLLER* parent = c->child ? Menu_GetControllerById(c->parentId) : nullptr;
    if (parent != nullptr && Menu_DestroyChildController(parent, id)) return;
    DestroyRecord(c);
}

MENU_CONTROLLER* Menu_GetControllerById(int32_t id) {
    // Free slots hold the id -1, or 0 before Menu_Init, so without this test such an id would
    // match an unused slot.
    if (id <= 0) return nullptr;
    for (MENU_CONTROLLER& c : g_menus.controllers) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

int32_t Menu_GetControllerId(const MENU_CONTROLLER* controller) { return controller != nullptr ? controller->id : -1; }

void Menu_UpdateController(int32_t id, float frameTime) {
    if (id == -1) return;
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    if (c == nullptr) return;
    // Children run before the parent's own frame, one after another: the parent blocks until the
    // woken child signals that it is done.
    for (int32_t i = 0; i < c->childCount; ++i) {
        MENU_CONTROLLER* child = Menu_GetControllerById(c->children[i]);
        if (child == nullptr) continue;
        Event_Signal(&ThreadOf(child).wake, 0);
        Event_Wait(&g_menus.childDone, THREAD_WAIT_FOREVER);
    }
    c->frameTime = frameTime;
    // An open popup takes over the frame: the screens beneath it get no frame event until it is
    // unlinked.
    if (c->popup != nullptr) {
        Popup_FrameStep(c);
        return;
    }
    // When a frame event moved the stack, the frame is sent again in the same update, so a newly
    // opened screen has had a frame before it is drawn. A screen that moves the stack in each
    // frame event would keep this loop running.
    do {
        c->stackChanged = 0;
        Menu_SendEvent(c, 0, MENU_EVENT_FRAME);
    } while (c->stackChanged);
}

void Menu_DrawController(int32_t id) {
    if (id == -1) return;
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    // Child controllers are not drawn by their own id; their pages can appear through the draw
    // owner of a popup.
    if (c == nullptr || c->child) return;
    c->hovering = 0;
    if (c->popup != nullptr) {
        MENU_CONTROLLER* owner = Popup_GetDrawOwner(c->popup);
        if (owner != nullptr && owner->id > 0) DrawPages(owner);
        Popup_Draw(c);
        return;
    }
    DrawPages(c);
    // The hover record is cleared only when the pointer moved and drawing left hovering at 0. A
    // pointer at rest keeps the last hover.
    if (c->pointerMoved) {
        c->pointerMoved = 0;
        if (!c->hovering) c->hovered = MENU_HOVER{};
    }
}

// Returns 1 while the same definition is on top, which callers take as leave to send the next
// event of a pair. A masked or out-of-range code also gives 1, so a disabled leave event does not
// hold back the exit event; a level without a definition or its required block gives 0.
int32_t Menu_SendEvent(MENU_CONTROLLER* c, int32_t argument, int32_t code) {
    if (c == nullptr || code < 0 || code >= MENU_EVENT_CODE_COUNT) return 1;
    if (((c->eventMask >> code) & 1u) == 0) return 1;
    // Events nest, for example when a handler pushes a screen, so the outer code is put back on
    // each way out and Menu_GetCurrentEvent stays right for the outer handler.
    const int32_t saved = c->currentEvent;
    c->currentEvent = code;
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr) {
        c->currentEvent = saved;
        return 0;
    }
    if (d->flags & MENU_DEF_LEVEL_STATE) {
        if (d->stateSlot == nullptr || g_menus.stateMissing[IndexOf(c)][c->depth]) {
            c->currentEvent = saved;
            return 0;
        }
        // The slot is pointed at the top level's block before each event, since the same
        // definition may stand on several levels or controllers with different blocks.
        void** slot = d->stateSlot(c);
        if (slot != nullptr) *slot = c->stack[c->depth].state;
    }
    // While the quick navigation closes its columns, the action lists and the frame of the level
    // below are skipped, but the handler still runs.
    if (!QuickNav_IsClosingColumns(c)) {
        // A screen under an overlay keeps running its frames, with its input locked. The nested
        // call goes down through stacked overlays, so the lowest level runs first.
        if (code == MENU_EVENT_FRAME && TopIsOverlay(c) && c->depth > 0) {
            const uint32_t generation = g_menus.generation;
            --c->depth;
            MENU_PAGE* below = TopPage(c);
            uint32_t locked = 0;
            if (below != nullptr) {
                below->flags |= MENU_PAGE_UNDER_OVERLAY;
                // Remembers a lock the page already had, so that lifting the temporary one does
                // not remove it. A change the screen makes to its lock during this frame is
                // overwritten.
                locked = below->flags & MENU_PAGE_INPUT_LOCKED;
                below->flags |= MENU_PAGE_INPUT_LOCKED;
            }
            Menu_SendEvent(c, 0, MENU_EVENT_FRAME);
            if (generation != g_menus.generation) {
                // The level below moved the stack: what the operation left stands.
                c->currentEvent = saved;
                return Menu_GetTop(c) == d ? 1 : 0;
            }
            if (below != nullptr) {
                below->flags = (below->flags & ~MENU_PAGE_INPUT_LOCKED) | locked;
                below->flags &= ~MENU_PAGE_UNDER_OVERLAY;
            }
            ++c->depth;
        }
        if (d->events != nullptr) {
            // The list ends at code 0, and several pairs may name the same code: they run in
            // order. If an action stops the dispatch, neither the later pairs nor the handler run.
            for (const MENU_EVENT_PAIR* pair = d->events; pair->code != 0; ++pair) {
                if (pair->code != code || pair->actions == nullptr) continue;
                for (const MENU_ACTION* a = pair->actions; a->kind != MENU_ACTION_END; ++a) {
                    if (!RunAction(c, *a, argument, d)) {
                        c->currentEvent = saved;
                        return 0;
                    }
                }
            }
        }
    }
    if (d->handler != nullptr) d->handler(c, code);
    c->currentEvent = saved;
    return Menu_GetTop(c) == d ? 1 : 0;
}

// A plain push takes the page and state block from the level it covers. On the way back Menu_Pop
// gives that level a new page and a zeroed block and sends it the activate event but not the enter
// event, so a screen must not expect its level state to survive.
void Menu_Push(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (c == nullptr || d == nullptr) return;
    if (QuickNav_IsOpen(c) && !QuickNav_IsNavMenu(c, d)) return;
    if (c->depth >= MENU_MAX_DEPTH) return;
    // Above an overlay a plain push becomes an overlay push, so the pages beneath stay in place.
    if (TopIsOverlay(c)) {
        Menu_PushOverlay(c, d);
        return;
    }
    void* state = nullptr;
    // Allocated before the first event, so a refusal leaves the stack as it was and the current
    // screen hears nothing.
    if (!AllocLevelState(c, d, &state)) {
        ZQ_WARNING("menu level state block refused by the heap: push refused");
        return;
    }
    Menu_SendEvent(c, 0, MENU_EVENT_LEAVE);
    GiveBackPage(c, c->depth);
    ++c->depth;
    Menu_FlushInput();
    c->stack[c->depth].definition = d;
    TakePage(c, c->depth, state, true);
    EnterTop(c);
    StackMoved(c);
}

// The covered level keeps its page and state and gets the covered event instead of the leave
// event. Because no page comes back first, an empty pool must be refused here.
void Menu_PushOverlay(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (c == nullptr || d == nullptr) return;
    if (QuickNav_IsOpen(c) && !QuickNav_IsNavMenu(c, d)) return;
    if (c->depth >= MENU_MAX_DEPTH) return;
    if (g_menus.freeCount == 0) {
        ZQ_WARNING("menu page pool exhausted: overlay push refused");
        return;
    }
    void* state = nullptr;
    if (!AllocLevelState(c, d, &state)) {
        ZQ_WARNING("menu level state block refused by the heap: overlay push refused");
        return;
    }
    Menu_SendEvent(c, 0, MENU_EVENT_COVERED);
    ++c->depth;
    Menu_FlushInput();
    const int32_t level = c->depth;
    c->stack[level].definition = d;
    TakePage(c, level, state, true);
    MENU_PAGE* page = c->pages[level];
    const int32_t stayed = Menu_SendEvent(c, 0, MENU_EVENT_ENTER);
    // The mark is set after the enter event, and only if the level still holds this page, since
    // the enter handler may have moved the stack.
    if (page != nullptr && c->pages[level] == page) page->flags |= MENU_PAGE_OVERLAY;
    if (stayed) Menu_SendEvent(c, 0, MENU_EVENT_ACTIVATE);
    StackMoved(c);
}

// The root level cannot be popped; Menu_Replace or Menu_GotoRoot changes it.
void Menu_Pop(MENU_CONTROLLER* c) {
    if (c == nullptr) return;
    const int32_t during = c->currentEvent;
    if (c->depth == 0) return;
    // Read before the events, because the mark is taken off the page between the leave and exit
    // events.
    const bool wasOverlay = TopIsOverlay(c);
    const int32_t stayed = Menu_SendEvent(c, 0, MENU_EVENT_LEAVE);
    if (TopPage(c) != nullptr) TopPage(c)->flags &= ~MENU_PAGE_OVERLAY;
    if (stayed) Menu_SendEvent(c, 0, MENU_EVENT_EXIT);
    if (c->depth == 0) return;  // the leave or exit event moved the stack to its root
    GiveBackPage(c, c->depth);
    c->stack[c->depth].definition = nullptr;
    --c->depth;
    Menu_FlushInput();
    if (!wasOverlay) {
        // After a plain push the level below has no page and gets a new one with a fresh state
        // block. Under an overlay both are still there, and the level gets the uncovered event
        // instead, unless this pop was made from within a covered event.
        if (c->pages[c->depth] == nullptr) TakePage(c, c->depth, nullptr, false);
        Menu_SendEvent(c, 0, MENU_EVENT_ACTIVATE);
    } else if (during != MENU_EVENT_COVERED) {
        Menu_SendEvent(c, 0, MENU_EVENT_UNCOVERED);
    }
    // Keeps the base on the stack: with depth and base level both 3, a pop brings both to 2.
    if (c->depth < c->baseLevel) c->baseLevel = c->depth;
    StackMoved(c);
}

// Stops at the first match from the top, comparing definitions rather than levels. A definition
// that is not on the stack takes it down to the root.
void Menu_PopTo(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (c == nullptr) return;
    if (QuickNav_IsOpen(c) && !QuickNav_IsNavMenu(c, d)) QuickNav_Close(c);
    while (c->depth > 0) {
        if (Menu_GetTop(c) == d) break;
        const int32_t before = c->depth;
        Menu_Pop(c);
        if (c->depth >= before) break;  // a screen pushed in its leave event
    }
}

void Menu_Replace(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (c == nullptr || d == nullptr) return;
    // An overlay is replaced by a pop and a new overlay push, so the level below normally sees an
    // uncovered event followed by a covered one.
    if (TopIsOverlay(c) && c->depth > 0) {
        Menu_Pop(c);
        Menu_PushOverlay(c, d);
        return;
    }
    void* state = nullptr;
    if (!AllocLevelState(c, d, &state)) {
        ZQ_WARNING("menu level state block refused by the heap: replace refused");
        return;
    }
    if (Menu_SendEvent(c, 0, MENU_EVENT_LEAVE)) Menu_SendEvent(c, 0, MENU_EVENT_EXIT);
    // The old page goes back before the new one is taken, so replacing works even when the pool
    // was empty.
    GiveBackPage(c, c->depth);
    c->stack[c->depth].definition = d;
    Menu_FlushInput();
    TakePage(c, c->depth, state, true);
    EnterTop(c);
    StackMoved(c);
}

// The new root's block is secured first, so a refusal keeps the old stack. Levels are then unwound
// from the top; those covered by plain pushes have no page and get the exit event alone.
void Menu_GotoRoot(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (c == nullptr || d == nullptr) return;
    void* state = nullptr;
    if (!AllocLevelState(c, d, &state)) {
        ZQ_WARNING("menu level state block refused by the heap: new root refused");
        return;
    }
    PopOverlays(c);
    for (int32_t level = c->depth; level >= 0; --level) UnwindLevel(c, level);
    Menu_FlushInput();
    // Sweeps the full array, including levels above the depth, for pages and blocks that handlers
    // may have left there during the unwinding.
    for (int32_t level = 0; level < MENU_LEVEL_COUNT; ++level) {
        if (c->pages[level] != nullptr || c->stack[level].state != nullptr) GiveBackPage(c, level);
        c->stack[level].definition = nullptr;
    }
    c->depth = 0;
    c->baseLevel = 0;
    c->stack[0].definition = d;
    TakePage(c, 0, state, true);
    EnterTop(c);
    StackMoved(c);
}

// Makes the top screen the root together with its page and state block; it gets no enter or exit
// event for the move. The levels below it are unwound.
void Menu_CollapseToTop(MENU_CONTROLLER* c) {
    if (c == nullptr) return;
    PopOverlays(c);
    // Kept apart because UnwindLevel lowers the depth as it goes.
    const int32_t n = c->depth;
    for (int32_t level = n - 1; level >= 0; --level) UnwindLevel(c, level);
    const int32_t index = IndexOf(c);
    // Shifts the levels down by n: with a depth of 2, level 2 becomes 0, and 3 becomes 1. The
    // source is then cleared so that no page or block has two holders; with n at 0 source and
    // target are the same and must be left alone.
    for (int32_t from = n; from < MENU_LEVEL_COUNT; ++from) {
        const int32_t to = from - n;
        c->stack[to] = c->stack[from];
        c->pages[to] = c->pages[from];
        g_menus.stateMissing[index][to] = g_menus.stateMissing[index][from];
        if (from != to) {
            c->stack[from] = MENU_LEVEL{};
            c->pages[from] = nullptr;
            g_menus.stateMissing[index][from] = 0;
        }
    }
    c->depth = 0;
    Menu_FlushInput();
    if (c->baseLevel > c->depth) c->baseLevel = c->depth;
    StackMoved(c);
}

void Menu_SetBaseLevel(MENU_CONTROLLER* c, int32_t level) {
    // Negative levels become 0. A level above the depth is stored as given, and Menu_GetBaseMenu
    // then returns null.
    if (c != nullptr) c->baseLevel = level < 0 ? 0 : level;
}

int32_t Menu_GetBaseLevel(const MENU_CONTROLLER* c) { return c != nullptr ? c->baseLevel : 0; }

const MENU_DEFINITION* Menu_GetBaseMenu(const MENU_CONTROLLER* c) {
    return c != nullptr ? Menu_GetMenuAtLevel(c, c->baseLevel) : nullptr;
}

void Menu_PopToBase(MENU_CONTROLLER* c) {
    if (c == nullptr) return;
    if (QuickNav_IsOpen(c)) QuickNav_Close(c);
    // With a null base menu this pops down to the root.
    Menu_PopTo(c, Menu_GetBaseMenu(c));
}

// With the base on level 1 and a depth of 3, levels 3 and 2 are popped and level 1 gets the new
// screen, while level 0 stays. This assumes that the base definition does not also stand higher
// up.
void Menu_PopToBaseAndReplace(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    Menu_PopToBase(c);
    Menu_Replace(c, d);
}

const MENU_DEFINITION* Menu_GetTop(const MENU_CONTROLLER* c) {
    return c != nullptr ? c->stack[c->depth].definition : nullptr;
}

const MENU_DEFINITION* Menu_GetMenuAtLevel(const MENU_CONTROLLER* c, int32_t level) {
    if (c == nullptr || level < 0 || level > c->depth) return nullptr;
    return c->stack[level].definition;
}

int32_t Menu_IsOnStack(const MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (c == nullptr) return 0;
    for (int32_t level = 0; level <= c->depth; ++level) {
        if (c->stack[level].definition == d) return 1;
    }
    return 0;
}

// The pointer lasts until the level's block is freed, which a plain push over it, a pop or a
// replace does.
void* Menu_GetLevelState(const MENU_CONTROLLER* c) { return c != nullptr ? c->stack[c->depth].state : nullptr; }

int32_t Menu_GetCurrentEvent(const MENU_CONTROLLER* c) { return c != nullptr ? c->currentEvent : 0; }

float Menu_GetFrameTime(const MENU_CONTROLLER* c) { return c != nullptr ? c->frameTime : 0.0f; }

void Menu_SetEventEnabled(MENU_CONTROLLER* c, int32_t code, int32_t on) {
    if (c == nullptr || code < 0 || code >= MENU_EVENT_CODE_COUNT) return;
    // Code 5 gives the bit 0x20; clearing it silences that event for the whole controller,
    // whichever screen is on top.
    const uint64_t bit = 1ull << code;
    c->eventMask = on ? (c->eventMask | bit) : (c->eventMask & ~bit);
}

int32_t Menu_IsEventEnabled(const MENU_CONTROLLER* c, int32_t code) {
    if (c == nullptr || code < 0 || code >= MENU_EVENT_CODE_COUNT) return 0;
    return static_cast<int32_t>((c->eventMask >> code) & 1u);
}

void Menu_SetEventMask(MENU_CONTROLLER* c, uint64_t mask) {
    if (c != nullptr) c->eventMask = mask;
}

uint64_t Menu_GetEventMask(const MENU_CONTROLLER* c) { return c != nullptr ? c->eventMask : 0; }

void Menu_SetInputFilter(MENU_CONTROLLER* c, MENU_INPUT_FILTER filter) {
    if (c != nullptr) c->inputFilter = filter;
}

MENU_INPUT_FILTER Menu_GetInputFilter(const MENU_CONTROLLER* c) { return c != nullptr ? c->inputFilter : nullptr; }

void Menu_SetPad(MENU_CONTROLLER* c, int32_t slot) {
    // A slot out of range is ignored and the earlier pad stays.
    if (c != nullptr && slot >= 0 && slot < MENU_INPUT_SLOTS) c->pad = slot;
}

int32_t Menu_GetPad(const MENU_CONTROLLER* c) { return c != nullptr ? c->pad : 0; }

void Menu_SetDrawAlone(MENU_CONTROLLER* c, int32_t value) {
    // Applies to the level that is on top at the call; during a nested frame event that is the
    // level under the overlay.
    if (c != nullptr) c->drawAlone[c->depth] = value;
}

int32_t Menu_GetDrawAlone(const MENU_CONTROLLER* c) { return c != nullptr ? c->drawAlone[c->depth] : 0; }

void Menu_SetFrontEndWidgets(MENU_CONTROLLER* c, int32_t flag) {
    if (c != nullptr) c->frontEndWidgets = flag;
}

int32_t Menu_GetFrontEndWidgets(const MENU_CONTROLLER* c) { return c != nullptr ? c->frontEndWidgets : 0; }

void Menu_SetAuxWord(MENU_CONTROLLER* c, int32_t value) {
    if (c != nullptr) c->auxWord = value;
}

int32_t Menu_GetAuxWord(const MENU_CONTROLLER* c) { return c != nullptr ? c->auxWord : 0; }

int32_t Menu_HasPopup(const MENU_CONTROLLER* c) { return c != nullptr && c->popup != nullptr ? 1 : 0; }

// A child controller runs its flow nested in its parent's frames: it unwinds itself, and the
// screens it opens leave the parent's return menu alone.
int32_t Menu_IsNestedFlow(MENU_CONTROLLER* c) { return Menu_IsChild(c) != 0 ? 1 : 0; }

// The menu core has nothing of its own to set up or to hook beyond the controller pool.
void MenuCore_Init() {}
void MenuCore_Hook() {}

// A popup given here goes on top of the controller's linked list of popups. Null removes the top
// one, and the one beneath it, if there is one, takes over.
void Menu_SetPopup(MENU_CONTROLLER* c, POPUP_DIALOG* popup) {
    if (c == nullptr) return;
    if (popup != nullptr) {
        Popup_SetNext(popup, c->popup);
        c->popup = popup;
    } else if (c->popup != nullptr) {
        POPUP_DIALOG* top = c->popup;
        // An open top popup is finished first; finishing unlinks it.
        if (top->state != POPUP_STATE_CLOSED && top->painter != nullptr) {
            Popup_Close(top);
            return;
        }
        c->popup = Popup_GetNext(top);
        Popup_SetNext(top, nullptr);
    }
}

// Consumes pressed and released buttons of every input slot, not just the controller's pad, so the
// press that moved the stack does not act again on the screen it leads to.
void Menu_FlushInput() {
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        InputSync_ConsumeButtons(slot, 0, 0xFFFFFFFFu);
        InputSync_ConsumeReleased(slot, 0, 0xFFFFFFFFu);
    }
}

int32_t Menu_CreateChildController(MENU_CONTROLLER* parent, const MENU_DEFINITION* root, uint32_t owner,
                                   int32_t slotMask) {
    if (parent == nullptr || parent->childCount >= MENU_MAX_CHILDREN) return -1;
    const int32_t parentId = parent->id;
    // The root's enter and activate events run in here on the calling thread, while Menu_IsChild
    // still gives 0 for the new controller.
    const int32_t id = Menu_CreateController(root, owner);
    MENU_CONTROLLER* child = Menu_GetControllerById(id);
    if (child == nullptr) return -1;
    parent->children[parent->childCount++] = id;
    child->slotMask = slotMask;
    child->child = 1;
    child->parentId = parentId;
    // The thread starts last, once the child's links and its wake event exist, since its loop
    // relies on both.
    ASYNC_PROCESS_THREAD& t = ThreadOf(child);
    t.stop.store(0);
    Event_Create(&t.wake, 1);
    if (!Thread_Create(&t, "Child Process Thread", static_cast<uint32_t>(id), 0, OS_PRIORITY_NORMAL,
                       MENU_CHILD_STACK_BYTES, 0)) {
        // Without its thread the child would stall its parent's frame: it goes again.
        Event_Close(&t.wake);
        --parent->childCount;
        parent->children[parent->childCount] = 0;
        // Goes straight to DestroyRecord because DestroyChild would join a thread that was not
        // created.
        DestroyRecord(child);
        return -1;
    }
    return id;
}

int32_t Menu_DestroyChildController(MENU_CONTROLLER* parent, int32_t childId) {
    if (parent == nullptr) return 0;
    for (int32_t i = 0; i < parent->childCount; ++i) {
        if (parent->children[i] == childId) {
            DestroyChild(parent, i);
            return 1;
        }
    }
    return 0;
}

int32_t Menu_FindChildBySlotMask(const MENU_CONTROLLER* parent, int32_t slotMask) {
    if (parent == nullptr) return -1;
    for (int32_t i = 0; i < parent->childCount; ++i) {
        const MENU_CONTROLLER* child = Menu_GetControllerById(parent->children[i]);
        // The masks must be equal, not merely overlap: a search for 1 does not find a child with
        // mask 3.
        if (child != nullptr && child->slotMask == slotMask) return child->id;
    }
    return -1;
}

int32_t Menu_IsChild(const MENU_CONTROLLER* c) { return c != nullptr ? c->child : 0; }

// Lets a parent waiting in Menu_UpdateController go on before the child's update has returned, and
// yields the processor.
void Menu_ChildFrameDone() {
    Event_Signal(&g_menus.childDone, 0);
    Os_Yield();
}

int32_t Menu_GetFreePageCount() { return g_menus.freeCount; }
