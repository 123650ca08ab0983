/*
 * Takes overlay elements from a fixed pool, links them into four circular lists and carries each
 * one from start to release. Overlay_Init has to build the free list before Overlay_Add can hand
 * anything out. Overlay_UpdateAll then starts each element, advances its layout and counts down
 * its lifetime; an element leaves by losing its active flag, after which the same pass frees it.
 * Elements whose layout is in the resource set also share one load context, one load lock and one
 * start barrier, so they can wait several updates before they start. Overlay_DrawAll walks the
 * same lists, lowest index first.
 */
#include "common/code/overlay2/overlaymanager.h"

#include <cstring>

#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/loading.h"
#include "common/code/txt/gametext.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"
#include "zqresource/zqcontextset.h"

namespace {

// The barrier that Overlay_SyncStart requests and waits on, and that Overlay_Free signals when the
// waiting element goes away.
constexpr int32_t kStartBarrier = 1;
// Handed to the loader with kLoadSource as the origin of the request. It is a fixed number and
// does not follow the call when code moves.
constexpr int32_t kLoadLine = 381;
constexpr const char16_t* kLoadSource = u"common/code/overlay2/overlaymanager";

// All state of the module. The constructor leaves it usable for queries, with valid empty lists,
// but with nothing to hand out until Overlay_Init runs.
struct OVERLAY_MANAGER {
    OVERLAY_MANAGER();

    int32_t initialised = 0;
    OVERLAY_ELEMENT pool[OVERLAY_POOL_SIZE];
    // Singly linked through nextFree, which shares storage with id: an element has either a valid
    // id or a valid free link, never both.
    OVERLAY_ELEMENT* freeList = nullptr;
    // Sentinel heads, not overlays: an empty list is a head whose links point at itself, so
    // linking and walking need no null checks.
    OVERLAY_ELEMENT lists[OVERLAY_LIST_COUNT];
    ZQCONTEXTSET* set = nullptr;
    // The single context that each set member is loaded into.
    ZQSTATICCONTEXT loadContext;
    // Set when a load is requested, not when it finishes; Overlay_IsLoadDone tells the two apart.
    NAME_HASH currentLoadId = 0;
    // While set, Overlay_RequestLoad refuses every id, even the one already loaded, so the context
    // stays with the element that holds the lock.
    int32_t loadLock = 0;
    int32_t drawEnabled = 1;
    // Id of the element waiting at the start barrier, 0 when there is none.
    NAME_HASH barrierOwner = 0;
};

void EmptyList(OVERLAY_ELEMENT* head)
{
    head->prev = head;
    head->next = head;
}

// Static construction, before the main routine: not initialised, nothing free, every list empty.
void Overlay_Construct(OVERLAY_MANAGER* m)
{
    for (OVERLAY_ELEMENT& e : m->pool) OverlayElem_Reset(&e);
    for (OVERLAY_ELEMENT& head : m->lists) {
        OverlayElem_Reset(&head);
        // Has to follow the reset, which leaves both links null; the list walks expect a head that
        // points at itself.
        EmptyList(&head);
    }
}

OVERLAY_MANAGER::OVERLAY_MANAGER() { Overlay_Construct(this); }

OVERLAY_MANAGER g_overlays;

const LAYOUT_CALLBACK_TABLE kNoCallbacks = {};

// Calls step on every element, list 0 first and head to tail within a list. The step may free the
// element it is given, but not the one after it, whose pointer is already held.
template <typename STEP> void ForEachElement(STEP step)
{
    for (OVERLAY_ELEMENT& head : g_overlays.lists) {
        for (OVERLAY_ELEMENT* e = head.next; e != &head;) {
            // Read before the step: Unlink points a freed element's next at itself, so reading it
            // afterwards would never reach the head.
            OVERLAY_ELEMENT* next = e->next;
            step(e);
            e = next;
        }
    }
}

// Searches list 0 first, so when two elements share an id the one in the lower list, or nearer the
// head, wins. With activeOnly, an element that is playing out is passed over and a newer one
// behind it can be found.
OVERLAY_ELEMENT* FindFirst(NAME_HASH id, bool activeOnly)
{
    for (OVERLAY_ELEMENT& head : g_overlays.lists) {
        for (OVERLAY_ELEMENT* e = head.next; e != &head; e = e->next) {
            if (e->id != id) continue;
            if (activeOnly && (!(e->flags & OVERLAY_FLAG_ACTIVE) || (e->flags & OVERLAY_FLAG_ENDING))) continue;
            return e;
        }
    }
    return nullptr;
}

// Leaves the element pointing at itself, so unlinking it a second time changes nothing. The null
// checks cover an element that was initialised but never linked.
void Unlink(OVERLAY_ELEMENT* e)
{
    if (e->prev != nullptr) e->prev->next = e->next;
    if (e->next != nullptr) e->next->prev = e->prev;
    e->prev = e;
    e->next = e;
}

// Depth and stencil only: each list is drawn over everything before it, the picture stays.
void ClearDepth()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    if (slot == nullptr || slot->defaultList == nullptr) return;
    CmdList_Clear(slot->defaultList, 0, 1.0f, 1, 1, 0, nullptr, 0);
}

// An element still waiting for its layout does not count, so a list with nothing to show costs no
// depth clear.
bool ListHasDrawable(const OVERLAY_ELEMENT* head)
{
    for (const OVERLAY_ELEMENT* e = head->next; e != head; e = e->next) {
        if (e->layout != nullptr && (e->flags & OVERLAY_FLAG_VISIBLE)) return true;
    }
    return false;
}

// Only the lowest bit of on counts: 1 and 3 set the flag, 0 and 2 clear it.
void SetFlag(OVERLAY_ELEMENT* e, uint32_t flag, int32_t on)
{
    e->flags = (on & 1) ? (e->flags | flag) : (e->flags & ~flag);
}

}  // namespace

// ---- The manager's life ----

void Overlay_Init(ZQCONTEXTSET* set)
{
    OVERLAY_MANAGER& m = g_overlays;
    for (OVERLAY_ELEMENT& head : m.lists) EmptyList(&head);
    m.set = set;
    m.freeList = nullptr;
    // Runs from the last element down so that the free list starts at pool[0]: pool[49] gets a
    // null link, pool[48] points at pool[49], and so on. Writing nextFree overwrites the id.
    for (int32_t i = OVERLAY_POOL_SIZE - 1; i >= 0; --i) {
        m.pool[i].nextFree = m.freeList;
        m.freeList = &m.pool[i];
    }
    m.currentLoadId = 0;
    m.loadLock = 0;
    m.barrierOwner = 0;
    m.initialised = 1;
    m.drawEnabled = 1;
}

// Releases the elements but does not put them back on the free list; Overlay_Init rebuilds that
// over the whole pool.
void Overlay_Reset()
{
    OVERLAY_MANAGER& m = g_overlays;
    m.initialised = 0;
    for (OVERLAY_ELEMENT& head : m.lists) {
        for (OVERLAY_ELEMENT* e = head.next; e != &head;) {
            OVERLAY_ELEMENT* next = e->next;
            OverlayElem_Release(e);
            e = next;
        }
        EmptyList(&head);
    }
    m.currentLoadId = 0;
    m.loadLock = 0;
    m.barrierOwner = 0;
}

int32_t Overlay_IsInitialised() { return g_overlays.initialised; }

// ---- Starting, finding and ending ----

OVERLAY_ELEMENT* Overlay_Add(int32_t list, NAME_HASH id)
{
    OVERLAY_MANAGER& m = g_overlays;
    // Checked before anything is touched, so a refused call does not stop the older element
    // either.
    if (list < 0 || list >= OVERLAY_LIST_COUNT || m.freeList == nullptr) return nullptr;
    // The older element keeps its pool slot and its place in the list while it plays out, so for a
    // time two elements can have the same id.
    if (OVERLAY_ELEMENT* older = FindFirst(id, false)) OverlayElem_Stop(older);
    OVERLAY_ELEMENT* e = m.freeList;
    m.freeList = e->nextFree;
    OverlayElem_Init(e, id);
    OVERLAY_ELEMENT* head = &m.lists[list];
    // Inserts between the old tail and the head, so later additions are updated and drawn after
    // earlier ones in the same list.
    e->prev = head->prev;
    e->next = head;
    head->prev->next = e;
    head->prev = e;
    return e;
}

void Overlay_ClearDepthStencil() { ClearDepth(); }

OVERLAY_ELEMENT* Overlay_Find(int32_t activeOnly, NAME_HASH id) { return FindFirst(id, activeOnly != 0); }

// Frees without an out-animation; Overlay_StopById is the gentle way.
void Overlay_Remove(NAME_HASH id)
{
    if (OVERLAY_ELEMENT* e = FindFirst(id, false)) Overlay_Free(e);
}

void Overlay_StopById(NAME_HASH id)
{
    if (OVERLAY_ELEMENT* e = FindFirst(id, false)) OverlayElem_Stop(e);
}

// Elements with the animate-out flag off ignore the request and stay.
void Overlay_StopAll()
{
    ForEachElement([](OVERLAY_ELEMENT* e) { OverlayElem_Stop(e); });
}

// Hidden elements go on updating, so their layouts advance and their lifetimes run out as before.
void Overlay_HideAll()
{
    ForEachElement([](OVERLAY_ELEMENT* e) { OverlayElem_SetVisible(e, 0); });
}

void Overlay_SkipAllToEnd()
{
    ForEachElement([](OVERLAY_ELEMENT* e) { OverlayElem_SkipToEnd(e); });
}

// Takes the element out of its list at once and makes it the next one Overlay_Add hands out. The
// caller's pointer must not be used as that overlay afterwards.
void Overlay_Free(OVERLAY_ELEMENT* e)
{
    OVERLAY_MANAGER& m = g_overlays;
    Unlink(e);
    // An element freed while it waits at the barrier has to give it up. If barrierOwner kept its
    // id, Overlay_SyncStart would go on refusing every other id.
    if (m.barrierOwner != 0 && m.barrierOwner == e->id) {
        InputSync_SignalBarrier(kStartBarrier);
        m.barrierOwner = 0;
    }
    // Release compares the id with the loaded one to drop the load lock, so it has to run before
    // nextFree overwrites the id.
    OverlayElem_Release(e);
    e->nextFree = m.freeList;
    m.freeList = e;
}

// ---- Per frame ----

void Overlay_UpdateAll(MENU_CONTROLLER* controller, float dt)
{
    if (!g_overlays.initialised) return;
    if (dt == OVERLAY_UNLIMITED) dt = Menu_GetFrameTime(controller);
    ForEachElement([controller, dt](OVERLAY_ELEMENT* e) {
        OverlayElem_Update(e, controller, dt);
        // The update only clears the active flag; freeing happens here, after the element is no
        // longer in use. This also collects elements whose layout could not be found.
        if (!(e->flags & OVERLAY_FLAG_ACTIVE)) Overlay_Free(e);
    });
}

void Overlay_DrawAll(MENU_CONTROLLER* controller)
{
    if (!g_overlays.initialised || !g_overlays.drawEnabled) return;
    for (OVERLAY_ELEMENT& head : g_overlays.lists) {
        // Elements in one list share a depth buffer and can hide each other, while a later list
        // starts from cleared depth and lies on top.
        if (ListHasDrawable(&head)) ClearDepth();
        for (OVERLAY_ELEMENT* e = head.next; e != &head; e = e->next) OverlayElem_Draw(e, controller);
    }
}

void Overlay_EnableDraw() { g_overlays.drawEnabled = 1; }
void Overlay_DisableDraw() { g_overlays.drawEnabled = 0; }

// ---- Queries ----

int32_t Overlay_AnyElements()
{
    if (!g_overlays.initialised) return 0;
    for (const OVERLAY_ELEMENT& head : g_overlays.lists)
        if (head.next != &head) return 1;
    return 0;
}

// Elements already playing out still count, since the ending flag is not tested.
int32_t Overlay_IsAnyStoppableActive()
{
    int32_t any = 0;
    ForEachElement([&any](OVERLAY_ELEMENT* e) {
        if ((e->flags & OVERLAY_FLAG_ACTIVE) && (e->flags & OVERLAY_FLAG_ANIMATE_OUT)) any = 1;
    });
    return any;
}

// Goes by the visible flag alone, so an element still waiting to load is counted as well.
int32_t Overlay_CountVisible()
{
    if (!g_overlays.initialised) return 0;
    int32_t count = 0;
    ForEachElement([&count](OVERLAY_ELEMENT* e) { count += (e->flags & OVERLAY_FLAG_VISIBLE) ? 1 : 0; });
    return count;
}

int32_t Overlay_IsVisibleById(NAME_HASH id)
{
    const OVERLAY_ELEMENT* e = FindFirst(id, false);
    return e != nullptr ? OverlayElem_IsVisible(e) : 0;
}

OVERLAY_ELEMENT* Overlay_FirstInList(int32_t list)
{
    if (list < 0 || list >= OVERLAY_LIST_COUNT) return nullptr;
    OVERLAY_ELEMENT* head = &g_overlays.lists[list];
    return head->next != head ? head->next : nullptr;
}

// The element must be in the given list. The end is recognised by that list's head, so with
// another list's index the tail would yield a head as if it were an overlay.
OVERLAY_ELEMENT* Overlay_NextInList(int32_t list, OVERLAY_ELEMENT* e)
{
    if (list < 0 || list >= OVERLAY_LIST_COUNT || e == nullptr) return nullptr;
    return e->next != &g_overlays.lists[list] ? e->next : nullptr;
}

// ---- The overlay resource set ----

int32_t Overlay_SetHasLayout(NAME_HASH id)
{
    return g_overlays.set != nullptr && ContextSet_IsMember(g_overlays.set, id) ? 1 : 0;
}

// Returns 1 when the id is now the requested one, which does not mean that it has finished
// loading. An id that is already current is not loaded again, so showing the same overlay twice in
// a row reuses what is there.
int32_t Overlay_RequestLoad(NAME_HASH id)
{
    OVERLAY_MANAGER& m = g_overlays;
    if (m.set == nullptr || m.loadLock || !Overlay_SetHasLayout(id)) return 0;
    if (id != m.currentLoadId) {
        m.currentLoadId = id;
        Loading_LoadIntoContext(Loading_GetManager(), m.set, id, &m.loadContext, nullptr, nullptr, kLoadSource,
                                kLoadLine);
    }
    return 1;
}

int32_t Overlay_RequestSet(const char* name)
{
    if (name == nullptr || name[0] == 0) return 0;
    return Overlay_RequestLoad(Hash_Narrow(name));
}

// Takes the lock for the caller, who must later call Overlay_ReleaseLoad with the same id. As a
// held lock makes the request fail, there is one holder at a time.
int32_t Overlay_RequestLoadLocked(NAME_HASH id)
{
    if (!Overlay_RequestLoad(id)) return 0;
    g_overlays.loadLock = 1;
    return 1;
}

// Drops the lock but keeps currentLoadId, so the member counts as loaded until another is
// requested.
void Overlay_ReleaseLoad(NAME_HASH id)
{
    if (g_overlays.loadLock && id == g_overlays.currentLoadId) g_overlays.loadLock = 0;
}

NAME_HASH Overlay_GetLoadedId() { return g_overlays.currentLoadId; }
int32_t Overlay_IsLoadedId(NAME_HASH id) { return id == g_overlays.currentLoadId ? 1 : 0; }

// The idle test covers the loading manager as a whole, so other loads in progress also delay the
// answer.
int32_t Overlay_IsLoadDone(NAME_HASH id)
{
    return Overlay_IsLoadedId(id) && Loading_IsIdle(Loading_GetManager()) ? 1 : 0;
}

// Takes at least two calls per id: the first claims the free barrier and returns 0, a later one
// returns 1 once the barrier is reached again. If A has claimed it, B gets 0 until A has passed,
// then makes its own claim. The 1 comes once, as passing gives up ownership, so the caller has to
// start right then.
int32_t Overlay_SyncStart(NAME_HASH id)
{
    OVERLAY_MANAGER& m = g_overlays;
    if (m.barrierOwner == 0 && InputSync_IsBarrierReached(kStartBarrier)) {
        InputSync_RequestBarrier(kStartBarrier);
        m.barrierOwner = id;
        return 0;
    }
    if (id == m.barrierOwner && InputSync_IsBarrierReached(kStartBarrier)) {
        m.barrierOwner = 0;
        return 1;
    }
    return 0;
}

// ---- Elements ----

void OverlayElem_Init(OVERLAY_ELEMENT* e, NAME_HASH id)
{
    e->id = id;
    e->lifetime = OVERLAY_UNLIMITED;
    e->scale = 1.0f;
    e->promptController = -1;
    e->layout = nullptr;
    e->bindTable = nullptr;
    e->onStart = nullptr;
    // Clears the two state flags a previous overlay may have left, then sets the defaults: active,
    // visible, freed when finished and able to animate out.
    e->flags = (e->flags & ~(OVERLAY_FLAG_LOAD_REQUESTED | OVERLAY_FLAG_ENDING)) | OVERLAY_FLAG_ACTIVE |
               OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_FREE_WHEN_FINISHED | OVERLAY_FLAG_ANIMATE_OUT;
    OverlayParams_Clear(&e->params);
    e->prev = nullptr;
    e->next = nullptr;
}

void OverlayElem_Reset(OVERLAY_ELEMENT* e)
{
    // Clears the low six bits (0x3F) and keeps the higher ones.
    e->flags &= ~OVERLAY_FLAGS_OWN;
    e->scale = 0.0f;
    e->id = 0;
    e->lifetime = OVERLAY_UNLIMITED;
    e->promptController = -1;
    e->layout = nullptr;
    e->bindTable = nullptr;
    e->onStart = nullptr;
    for (OVERLAY_PARAM& s : e->params.slots) {
        s.key = 0;
        s.type = OVERLAY_PARAM_EMPTY;
        s.word = 0;
    }
    e->params.count = 0;
    e->prev = nullptr;
    e->next = nullptr;
}

// Called on every update until it returns 1; 0 means keep waiting, or give up if the active flag
// was cleared. Layouts outside the resource set skip loading and the barrier and can start on the
// first call.
int32_t OverlayElem_Start(OVERLAY_ELEMENT* e)
{
    if (e->layout != nullptr) return 1;
    if (Overlay_SetHasLayout(e->id)) {
        if (!(e->flags & OVERLAY_FLAG_LOAD_REQUESTED)) {
            SetFlag(e, OVERLAY_FLAG_LOAD_REQUESTED, Overlay_RequestLoadLocked(e->id));
            if (!(e->flags & OVERLAY_FLAG_LOAD_REQUESTED)) return 0;
        }
        if (!Overlay_IsLoadDone(e->id)) return 0;
        if (!Overlay_SyncStart(e->id)) return 0;
    }
    auto* layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, e->id, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    if (layout == nullptr) {
        // The layout does not exist, so waiting would not help; Overlay_UpdateAll frees the
        // element in the same pass.
        e->flags &= ~OVERLAY_FLAG_ACTIVE;
        return 0;
    }
    e->layout = layout;
    Layout_Bind(layout, e->bindTable != nullptr ? e->bindTable : &kNoCallbacks, 1);
    Layout_SetAllPhases(layout, LAYOUT_PHASE_INTRO);
    // The layout's owner-id word: named callbacks receive it as their layout id.
    layout->name = e->id;
    if (e->onStart != nullptr) e->onStart(layout);
    // A stop that came before the layout was there could only set the flag, so the out-animation
    // is started here.
    if (e->flags & OVERLAY_FLAG_ENDING) Layout_PlayOutAll(layout);
    return 1;
}

void OverlayElem_Update(OVERLAY_ELEMENT* e, MENU_CONTROLLER* controller, float dt)
{
    if (!(e->flags & OVERLAY_FLAG_ACTIVE)) return;
    if (!OverlayElem_Start(e)) return;
    Layout_UpdateBy(e->layout, controller, dt);
    // With neither flag set, a finished layout stays in place until someone stops or removes it.
    if (OverlayElem_IsLayoutFinished(e) && (e->flags & (OVERLAY_FLAG_ENDING | OVERLAY_FLAG_FREE_WHEN_FINISHED))) {
        e->flags &= ~OVERLAY_FLAG_ACTIVE;
        return;
    }
    // Time spent waiting to start is not counted, since the function has returned by then. A
    // lifetime of 1.0 with dt 0.5 goes to 0.5, 0.0 and -0.5, so the stop comes on the third
    // update; exactly 0 still runs.
    if (e->lifetime != OVERLAY_UNLIMITED) e->lifetime -= dt;
    if (e->lifetime < 0.0f) {
        // Set back to unlimited so that the stop is requested once and not on every later update.
        e->lifetime = OVERLAY_UNLIMITED;
        OverlayElem_Stop(e);
    }
}

void OverlayElem_Draw(OVERLAY_ELEMENT* e, MENU_CONTROLLER* controller)
{
    if (e->layout == nullptr || !(e->flags & OVERLAY_FLAG_VISIBLE)) return;
    const int32_t previous = GameGlyph_GetProvider();
    if (e->promptController != -1) GameGlyph_SetProvider(e->promptController);
    Layout_Draw(e->layout, controller);
    // Puts the earlier provider back, or the elements drawn next with -1 would use this one's.
    if (e->promptController != -1) GameGlyph_SetProvider(previous);
}

// Asks for the out-animation and returns; the element is freed by a later update when its layout
// has finished. A second request does nothing, so the out-animation is not restarted.
void OverlayElem_Stop(OVERLAY_ELEMENT* e)
{
    if (!(e->flags & OVERLAY_FLAG_ANIMATE_OUT) || (e->flags & OVERLAY_FLAG_ENDING)) return;
    if (e->layout != nullptr) Layout_PlayOutAll(e->layout);
    e->flags |= OVERLAY_FLAG_ENDING;
}

// Has no effect on an element that has not started, which will still begin at its intro.
void OverlayElem_SkipToEnd(OVERLAY_ELEMENT* e)
{
    if (e->layout != nullptr) Layout_SetAllPhases(e->layout, LAYOUT_PHASE_DONE);
}

// Gives up what the element holds but leaves it linked and its flags as they are; the caller takes
// care of the lists.
void OverlayElem_Release(OVERLAY_ELEMENT* e)
{
    if (e->flags & OVERLAY_FLAG_LOAD_REQUESTED) Overlay_ReleaseLoad(e->id);
    OverlayParams_Destroy(&e->params);
}

int32_t OverlayElem_IsActive(const OVERLAY_ELEMENT* e) { return (e->flags & OVERLAY_FLAG_ACTIVE) ? 1 : 0; }
int32_t OverlayElem_IsVisible(const OVERLAY_ELEMENT* e) { return (e->flags & OVERLAY_FLAG_VISIBLE) ? 1 : 0; }
int32_t OverlayElem_IsEnding(const OVERLAY_ELEMENT* e) { return (e->flags & OVERLAY_FLAG_ENDING) ? 1 : 0; }
int32_t OverlayElem_GetAnimateOut(const OVERLAY_ELEMENT* e) { return (e->flags & OVERLAY_FLAG_ANIMATE_OUT) ? 1 : 0; }

// An element without a layout counts as finished.
int32_t OverlayElem_IsLayoutFinished(const OVERLAY_ELEMENT* e)
{
    return e->layout != nullptr ? Layout_HasFinishedElement(e->layout) : 1;
}

NAME_HASH OverlayElem_GetId(const OVERLAY_ELEMENT* e) { return e->id; }
LAYOUT_INSTANCE* OverlayElem_GetLayout(const OVERLAY_ELEMENT* e) { return e->layout; }
OVERLAY_PARAMS* OverlayElem_GetParams(OVERLAY_ELEMENT* e) { return &e->params; }

float OverlayElem_GetTime(const OVERLAY_ELEMENT* e)
{
    if (e->layout == nullptr) return 0.0f;
    const LAYOUT_SCENE_ELEMENT* first = Layout_GetFirstSceneElement(e->layout);
    return first != nullptr ? LayoutElem_GetTime(first) : 0.0f;
}

void OverlayElem_SetVisible(OVERLAY_ELEMENT* e, int32_t on) { SetFlag(e, OVERLAY_FLAG_VISIBLE, on); }
void OverlayElem_SetFreeWhenFinished(OVERLAY_ELEMENT* e, int32_t on) { SetFlag(e, OVERLAY_FLAG_FREE_WHEN_FINISHED, on); }
void OverlayElem_SetAnimateOut(OVERLAY_ELEMENT* e, int32_t on) { SetFlag(e, OVERLAY_FLAG_ANIMATE_OUT, on); }
void OverlayElem_SetLifetime(OVERLAY_ELEMENT* e, float seconds) { e->lifetime = seconds; }
void OverlayElem_SetScale(OVERLAY_ELEMENT* e, float value) { e->scale = value; }
void OverlayElem_SetPromptController(OVERLAY_ELEMENT* e, int32_t controller) { e->promptController = controller; }

// Read once, when the element starts, so it has to be set before then. The pointer itself is kept,
// so the table must live at least that long. Null is ignored and cannot remove a table.
void OverlayElem_SetBindTable(OVERLAY_ELEMENT* e, const LAYOUT_CALLBACK_TABLE* table)
{
    if (table != nullptr) e->bindTable = table;
}

// As with the bind table, a function set after the start is never called, and null leaves the
// earlier one.
void OverlayElem_SetOnStart(OVERLAY_ELEMENT* e, OVERLAY_ON_START fn)
{
    if (fn != nullptr) e->onStart = fn;
}

void OverlayElem_SetMode(OVERLAY_ELEMENT* e, int32_t mode)
{
    if (e != nullptr) OverlayParams_SetInt(&e->params, mode, OVERLAY_MODE_PARAM);
}

int32_t OverlayElem_GetMode(const OVERLAY_ELEMENT* e)
{
    int32_t mode = 0;
    if (e != nullptr) OverlayParams_GetInt(&e->params, OVERLAY_MODE_PARAM, &mode);
    return mode;
}

// ---- Parameters ----

void OverlayParams_Clear(OVERLAY_PARAMS* p)
{
    for (OVERLAY_PARAM& s : p->slots) OverlayParam_Init(&s);
    p->count = 0;
}

void OverlayParams_Destroy(OVERLAY_PARAMS* p)
{
    for (int32_t i = OVERLAY_PARAM_SLOTS - 1; i >= 0; --i) OverlayParam_Clear(&p->slots[i]);
}

void OverlayParams_Copy(OVERLAY_PARAMS* dst, const OVERLAY_PARAMS* src)
{
    if (dst == src) return;
    for (int32_t i = 0; i < OVERLAY_PARAM_SLOTS; ++i) dst->slots[i] = src->slots[i];
    dst->count = src->count;
}

OVERLAY_PARAM* OverlayParams_Find(OVERLAY_PARAMS* p, NAME_HASH key)
{
    for (int32_t i = 0; i < p->count && i < OVERLAY_PARAM_SLOTS; ++i)
        if (p->slots[i].key == key) return &p->slots[i];
    return nullptr;
}

const OVERLAY_PARAM* OverlayParams_Find(const OVERLAY_PARAMS* p, NAME_HASH key)
{
    return OverlayParams_Find(const_cast<OVERLAY_PARAMS*>(p), key);
}

// Returns the key's slot, or the next unused one, emptied and with the key set. Null when all
// eight are taken by other keys. The search comes first, which is what keeps a key from being
// stored twice.
OVERLAY_PARAM* OverlayParams_FindOrAdd(OVERLAY_PARAMS* p, NAME_HASH key)
{
    if (OVERLAY_PARAM* s = OverlayParams_Find(p, key)) return s;
    if (p->count < 0 || p->count >= OVERLAY_PARAM_SLOTS) return nullptr;
    OVERLAY_PARAM* s = &p->slots[p->count++];
    s->key = key;
    if (s->type != OVERLAY_PARAM_EMPTY) OverlayParam_Clear(s);
    return s;
}

// Setting an existing key replaces its value and its type. When the block is full, a new key is
// dropped without notice.
#define OVERLAY_PARAMS_SETTER(Name, Type)                                     \
    void OverlayParams_Set##Name(OVERLAY_PARAMS* p, Type value, NAME_HASH key) \
    {                                                                          \
        if (OVERLAY_PARAM* s = OverlayParams_FindOrAdd(p, key)) OverlayParam_Set##Name(s, value); \
    }
OVERLAY_PARAMS_SETTER(Player, GAME_PLAYER*)
OVERLAY_PARAMS_SETTER(Team, TEAM_RECORD*)
OVERLAY_PARAMS_SETTER(Pointer, void*)
OVERLAY_PARAMS_SETTER(Text, uint32_t)
OVERLAY_PARAMS_SETTER(Int, int32_t)
OVERLAY_PARAMS_SETTER(Float, float)
#undef OVERLAY_PARAMS_SETTER

GAME_PLAYER* OverlayParams_GetPlayer(const OVERLAY_PARAMS* p, NAME_HASH key)
{
    const OVERLAY_PARAM* s = OverlayParams_Find(p, key);
    return s != nullptr ? OverlayParam_GetPlayer(s) : nullptr;
}

TEAM_RECORD* OverlayParams_GetTeam(const OVERLAY_PARAMS* p, NAME_HASH key)
{
    const OVERLAY_PARAM* s = OverlayParams_Find(p, key);
    return s != nullptr ? OverlayParam_GetTeam(s) : nullptr;
}

void* OverlayParams_GetPointer(const OVERLAY_PARAMS* p, NAME_HASH key)
{
    const OVERLAY_PARAM* s = OverlayParams_Find(p, key);
    return s != nullptr ? OverlayParam_GetPointer(s) : nullptr;
}

// A result of 0 can mean a missing key, another type or a stored 0.
uint32_t OverlayParams_GetText(const OVERLAY_PARAMS* p, NAME_HASH key)
{
    const OVERLAY_PARAM* s = OverlayParams_Find(p, key);
    return s != nullptr ? OverlayParam_GetText(s) : 0;
}

int32_t OverlayParams_GetInt(const OVERLAY_PARAMS* p, NAME_HASH key, int32_t* out)
{
    const OVERLAY_PARAM* s = OverlayParams_Find(p, key);
    return s != nullptr ? OverlayParam_GetInt(s, out) : 0;
}

int32_t OverlayParams_GetFloat(const OVERLAY_PARAMS* p, NAME_HASH key, float* out)
{
    const OVERLAY_PARAM* s = OverlayParams_Find(p, key);
    return s != nullptr ? OverlayParam_GetFloat(s, out) : 0;
}

void OverlayParams_AddCopy(OVERLAY_PARAMS* p, const OVERLAY_PARAM* s)
{
    OVERLAY_PARAM* d = OverlayParams_FindOrAdd(p, s->key);
    if (d != nullptr && d != s) OverlayParam_Assign(d, s);
}

// Values from src win where both have the key. With six keys in dst and four in src, one of them
// shared, the shared one is overwritten, two new ones fill slots seven and eight, and the third is
// dropped.
void OverlayParams_Merge(OVERLAY_PARAMS* dst, const OVERLAY_PARAMS* src)
{
    const int32_t count = src->count < OVERLAY_PARAM_SLOTS ? src->count : OVERLAY_PARAM_SLOTS;
    for (int32_t i = 0; i < count; ++i) OverlayParams_AddCopy(dst, &src->slots[i]);
}

// Sets the type alone and reads nothing first, so it also suits a slot whose contents are not yet
// valid.
void OverlayParam_Init(OVERLAY_PARAM* s) { s->type = OVERLAY_PARAM_EMPTY; }

void OverlayParam_Clear(OVERLAY_PARAM* s)
{
    if (s->type == OVERLAY_PARAM_EMPTY) return;
    s->type = OVERLAY_PARAM_EMPTY;
    s->word = 0;
}

int32_t OverlayParam_IsEmpty(const OVERLAY_PARAM* s) { return s->type == OVERLAY_PARAM_EMPTY ? 1 : 0; }

// Copies no key; the caller has already set it. The union takes 4 of the 12 bytes the header
// asserts, so copying word carries whichever member is in use, pointers included.
void OverlayParam_Assign(OVERLAY_PARAM* dst, const OVERLAY_PARAM* src)
{
    if (dst == src) return;
    dst->type = src->type;
    dst->word = src->word;
}

// The getters check the stored type and never convert: a slot set as a team yields null here, and
// an integer cannot be read as a float.
GAME_PLAYER* OverlayParam_GetPlayer(const OVERLAY_PARAM* s) { return s->type == OVERLAY_PARAM_PLAYER ? s->player : nullptr; }
TEAM_RECORD* OverlayParam_GetTeam(const OVERLAY_PARAM* s) { return s->type == OVERLAY_PARAM_TEAM ? s->team : nullptr; }
void* OverlayParam_GetPointer(const OVERLAY_PARAM* s) { return s->type == OVERLAY_PARAM_POINTER ? s->pointer : nullptr; }
uint32_t OverlayParam_GetText(const OVERLAY_PARAM* s) { return s->type == OVERLAY_PARAM_TEXT ? s->text : 0; }

// Writes out only on success, so the caller can put a default there first.
int32_t OverlayParam_GetInt(const OVERLAY_PARAM* s, int32_t* out)
{
    if (s->type != OVERLAY_PARAM_INT) return 0;
    *out = s->integer;
    return 1;
}

int32_t OverlayParam_GetFloat(const OVERLAY_PARAM* s, float* out)
{
    if (s->type != OVERLAY_PARAM_FLOAT) return 0;
    *out = s->number;
    return 1;
}

// The setters write type and value together, as the getters trust the type to say which union
// member is valid.
void OverlayParam_SetPlayer(OVERLAY_PARAM* s, GAME_PLAYER* value)
{
    s->type = OVERLAY_PARAM_PLAYER;
    s->player = value;
}

void OverlayParam_SetTeam(OVERLAY_PARAM* s, TEAM_RECORD* value)
{
    s->type = OVERLAY_PARAM_TEAM;
    s->team = value;
}

void OverlayParam_SetPointer(OVERLAY_PARAM* s, void* value)
{
    s->type = OVERLAY_PARAM_POINTER;
    s->pointer = value;
}

void OverlayParam_SetText(OVERLAY_PARAM* s, uint32_t value)
{
    s->type = OVERLAY_PARAM_TEXT;
    s->text = value;
}

void OverlayParam_SetInt(OVERLAY_PARAM* s, int32_t value)
{
    s->type = OVERLAY_PARAM_INT;
    s->integer = value;
}

void OverlayParam_SetFloat(OVERLAY_PARAM* s, float value)
{
    s->type = OVERLAY_PARAM_FLOAT;
    s->number = value;
}
