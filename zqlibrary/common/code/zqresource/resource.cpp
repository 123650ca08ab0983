/*
 * Keeps the registry that resource loading works from (handlers by type, allocators by memory
 * class, a list of root contexts) and answers lookups by name hash. The engine's registry is built
 * during static initialisation, but its heap allocators return null until the start-up step gives
 * them heaps and links them. A load then passes both lists to a context and links it under a
 * parent or into the root list, which queries walk from the newest context. The engine's handlers
 * locate a record's data through its block offsets and hand it to subsystem hooks shared by the
 * whole registry. Two thread-local scopes change how the size of that data is worked out.
 */
#include "zqresource/resource.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include "zqresource/zqresource_local.h"

// ---------------------------------------------------------------------------------------------
// Blocks

void* Resource_FindBlock(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, NAME_HASH blockClass)
{
    if (directory == nullptr || record == nullptr) return nullptr;
    uint32_t* offsets = Record_Offsets(record);
    // The smaller count bounds the loop because i indexes two arrays: the offsets stored behind
    // the record and the directory's block table.
    uint32_t count = record->blockCount < directory->blockCount ? record->blockCount : directory->blockCount;
    for (uint32_t i = 0; i < count; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &directory->blocks[i];
        if (block->blockClass == blockClass && offsets[i] != RESOURCE_NO_DATA) {
            // The first block of the class where the record has an offset settles the answer. If
            // that block has no memory the result is null, and later blocks of the class are not
            // tried.
            if (block->address == nullptr) return nullptr;
            return block->address + offsets[i];
        }
    }
    return nullptr;
}

// Both hashes must match exactly; 0 is not a wildcard here. Empty table slots are passed over.
RESOURCE_RECORD* Resource_FindNamedRecord(RESOURCE_DIRECTORY* directory, NAME_HASH name, NAME_HASH type)
{
    if (directory == nullptr || directory->resources == nullptr) return nullptr;
    for (uint32_t i = 0; i < directory->resourceCount; ++i) {
        RESOURCE_RECORD* r = directory->resources[i];
        if (r != nullptr && r->name == name && r->type == type) return r;
    }
    return nullptr;
}

void* Resource_FindNamedBlock(RESOURCE_DIRECTORY* directory, NAME_HASH name, NAME_HASH type)
{
    // A failed record search needs no check of its own, since Resource_FindBlock turns a null
    // record into null.
    return Resource_FindBlock(directory, Resource_FindNamedRecord(directory, name, type), RESOURCE_CLASS_DRAM);
}

// A snapshot: the offsets are copied when the scope is built, so the records' offsets must not
// change while it lives. Equal offsets are kept as duplicates.
struct RESOURCE_EXTENT_INDEX {
    const RESOURCE_DIRECTORY* directory;
    std::vector<std::vector<uint32_t>> offsets;  // by block: every record's offset there, ascending
};

namespace {

// Below this many records the walk is as quick as building the index.
constexpr uint32_t kIndexedRecords = 64;

// Per thread, so a scope opened by one loading thread has no effect on lookups made by another.
thread_local RESOURCE_EXTENT_INDEX* t_extents = nullptr;
thread_local const RESOURCE_DIRECTORY* t_slots = nullptr;

}  // namespace

// The previous value is saved and put back at the end, so scopes on one thread must end in reverse
// order of creation. Only the innermost counts: while it lives, an outer scope's directory is
// measured by the ordinary rule again.
RESOURCE_SLOT_SCOPE::RESOURCE_SLOT_SCOPE(const RESOURCE_DIRECTORY* directory) : outer_(t_slots) { t_slots = directory; }
RESOURCE_SLOT_SCOPE::~RESOURCE_SLOT_SCOPE() { t_slots = outer_; }

uint32_t Resource_BlockRoom(const RESOURCE_DIRECTORY* directory, const RESOURCE_BLOCK_ENTRY* block, uint32_t offset)
{
    if (block == nullptr) return 0;
    // A slot's offset comes from its context, never from the file: its data fill the slot.
    if (directory != nullptr && directory == t_slots) return block->size;
    // The comparison comes first because the subtraction is unsigned. With a size of 100, offset
    // 60 leaves 40 and offset 100 leaves 0, while offset 130 would wrap to a huge count without
    // the test.
    return offset <= block->size ? block->size - offset : 0;
}

RESOURCE_EXTENT_SCOPE::RESOURCE_EXTENT_SCOPE(const RESOURCE_DIRECTORY* directory) : index_(nullptr), outer_(t_extents)
{
    // For a small directory index_ stays null and t_extents is left alone. Lookups then fall back
    // to the walk, because they use an index only when its directory is the one asked about.
    if (directory == nullptr || directory->resourceCount < kIndexedRecords || directory->resources == nullptr) return;
    index_ = new RESOURCE_EXTENT_INDEX{directory, {}};
    index_->offsets.resize(directory->blockCount);
    for (uint32_t b = 0; b < directory->blockCount; ++b) {
        std::vector<uint32_t>& list = index_->offsets[b];
        list.reserve(directory->resourceCount);
        for (uint32_t r = 0; r < directory->resourceCount; ++r) {
            const RESOURCE_RECORD* other = directory->resources[r];
            // A record may list fewer blocks than the directory has, and reading offset b from it
            // would run past its end.
            if (b >= other->blockCount) continue;
            const uint32_t o = Record_Offsets(const_cast<RESOURCE_RECORD*>(other))[b];
            if (o != RESOURCE_NO_DATA) list.push_back(o);
        }
        std::sort(list.begin(), list.end());
    }
    // Installed only once every list is filled and sorted, since the lookup's binary search
    // depends on that order.
    t_extents = index_;
}

RESOURCE_EXTENT_SCOPE::~RESOURCE_EXTENT_SCOPE()
{
    // Without an index the constructor installed nothing, so there is nothing to restore.
    if (index_ == nullptr) return;
    t_extents = outer_;
    delete index_;
}

// Measures the record's data by finding where the next data in the same block begin. The index and
// the walk must give the same result; they differ only in cost.
uint32_t Resource_FindBlockExtent(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, NAME_HASH blockClass,
                                  uint8_t** at)
{
    *at = nullptr;
    if (directory == nullptr || record == nullptr) return 0;
    const RESOURCE_EXTENT_INDEX* index = t_extents != nullptr && t_extents->directory == directory ? t_extents : nullptr;
    for (uint32_t b = 0; b < record->blockCount && b < directory->blockCount; ++b) {
        RESOURCE_BLOCK_ENTRY* block = &directory->blocks[b];
        uint32_t offset = Record_Offsets(record)[b];
        // Unlike Resource_FindBlock, a block without memory is passed over here and the search
        // goes on to the next block of the class.
        if (block->blockClass != blockClass || offset == RESOURCE_NO_DATA || block->address == nullptr) continue;
        const uint32_t room = Resource_BlockRoom(directory, block, offset);
        // An offset at or past the block's end owns no bytes, and the caller's pointer is still
        // null at this point.
        if (room == 0) return 0;
        *at = block->address + offset;
        // In a slot scope other records' offsets are not boundaries, so the search for a neighbour
        // is skipped and the whole slot counts.
        if (directory == t_slots) return room;
        uint32_t end = block->size;
        if (index != nullptr) {
            const std::vector<uint32_t>& list = index->offsets[b];
            // The search is for a strictly greater offset, so records that share one offset each
            // get the full extent instead of zero. With offsets 0, 64, 64 and 160 in a block of
            // 256 bytes, a record at 64 gets 160 - 64 = 96 bytes, and the one at 160 gets 256 -
            // 160 = 96.
            const auto next = std::upper_bound(list.begin(), list.end(), offset);
            // A neighbour whose offset lies beyond the block must not stretch the extent past the
            // block's end.
            if (next != list.end() && *next < end) end = *next;
            return end - offset;
        }
        for (uint32_t r = 0; r < directory->resourceCount; ++r) {
            RESOURCE_RECORD* other = directory->resources[r];
            if (b >= other->blockCount) continue;
            uint32_t o = Record_Offsets(other)[b];
            // Each closer neighbour lowers end, so after the walk it holds the smallest offset
            // above this one, or the block's size when there is none.
            if (o != RESOURCE_NO_DATA && o > offset && o < end) end = o;
        }
        return end - offset;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Handlers and allocators

ZQRESOURCEHANDLER::ZQRESOURCEHANDLER(NAME_HASH t) : type(t), previous(this), next(this) {}

ZQRESOURCEHANDLER::~ZQRESOURCEHANDLER()
{
    // The constructor links a handler to itself, so one that was never put on a list can be
    // unlinked here as well.
    List_Unlink(this);
}

// The default for types with nothing to undo, such as the audio stream bank handler, which relies
// on it.
int32_t ZQRESOURCEHANDLER::Unload(RESOURCE_RECORD*, RESOURCE_DIRECTORY*)
{
    return 1;
}

void ZQRESOURCEHANDLER::DumpCsv(ZQSTRINGBUFFER*, RESOURCE_BLOCK_ENTRY*, uint32_t, uint32_t, RESOURCE_RECORD*,
                                RESOURCE_DIRECTORY*)
{
}

ZQRESOURCEALLOCATOR::ZQRESOURCEALLOCATOR(NAME_HASH c, uint32_t s) : classHash(c), staged(s), previous(this), next(this)
{
}

ZQRESOURCEALLOCATOR::~ZQRESOURCEALLOCATOR()
{
    List_Unlink(this);
}

ZQRESOURCEGLOBAL_HEAP_ALLOCATOR::ZQRESOURCEGLOBAL_HEAP_ALLOCATOR() : high(0), heap(nullptr) {}

// Gives null until ResourceGlobal_Start has assigned a heap, so an allocation made too early fails
// like one that ran out of memory.
void* ZQRESOURCEGLOBAL_HEAP_ALLOCATOR::Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line)
{
    if (heap == nullptr) return nullptr;
    return heap->Alloc(size, alignment, high ? HEAP_MODE_HIGH : HEAP_MODE_DEFAULT, file, line);
}

// Reports success even when there is nothing to free, so the caller can always forget the pointer.
// The block goes back to whichever heap is set now, so the heap must not be swapped while blocks
// are still out.
int32_t ZQRESOURCEGLOBAL_HEAP_ALLOCATOR::Free(void* pointer)
{
    if (heap != nullptr && pointer != nullptr) heap->Free(pointer, u"zqresource", 0);
    return 1;
}

void ResourceHandler_Link(ZQRESOURCEHANDLER* head, ZQRESOURCEHANDLER* handler)
{
    List_PushFront(head, handler);
}

void ResourceHandler_LinkLast(ZQRESOURCEHANDLER* head, ZQRESOURCEHANDLER* handler)
{
    List_PushBack(head, handler);
}

void ResourceHandler_Unlink(ZQRESOURCEHANDLER* handler)
{
    List_Unlink(handler);
}

void ResourceAllocator_Link(ZQRESOURCEALLOCATOR* head, ZQRESOURCEALLOCATOR* allocator)
{
    List_PushFront(head, allocator);
}

void ResourceAllocator_Unlink(ZQRESOURCEALLOCATOR* allocator)
{
    List_Unlink(allocator);
}

// The walk starts after the head and stops on returning to it, so the sentinel, whose type is 0,
// is never returned as a match. The first hit wins, which is what gives handlers linked at the
// front their precedence.
ZQRESOURCEHANDLER* ResourceHandler_Find(ZQRESOURCEHANDLER* head, NAME_HASH type)
{
    if (head == nullptr) return nullptr;
    for (ZQRESOURCEHANDLER* h = head->next; h != head; h = h->next) {
        if (h->type == type) return h;
    }
    return nullptr;
}

ZQRESOURCEALLOCATOR* ResourceAllocator_Find(ZQRESOURCEALLOCATOR* head, NAME_HASH classHash)
{
    // A missing list counts as an empty one.
    if (head == nullptr) return nullptr;
    for (ZQRESOURCEALLOCATOR* a = head->next; a != head; a = a->next) {
        if (a->classHash == classHash) return a;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The engine's handlers

int32_t ZQRESOURCEGLOBAL_SCENE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    // A scene nobody binds still holds its stored offsets: reported loaded, its first reader would
    // follow one as an address.
    if (hooks == nullptr || hooks->bindScene == nullptr) return 0;
    // The graphics pointer may be null when the record has no such block; only the main block is
    // required. The hook's result becomes the load result.
    return hooks->bindScene(main, Resource_FindBlock(directory, record, RESOURCE_CLASS_VRAM));
}

int32_t ZQRESOURCEGLOBAL_SCENE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    // The graphics pointer can be null here even if it was present at load time, because staged
    // blocks are kept only while the handlers run.
    if (hooks != nullptr && hooks->unbindScene != nullptr)
        hooks->unbindScene(main, Resource_FindBlock(directory, record, RESOURCE_CLASS_VRAM));
    return 1;
}

void ZQRESOURCEGLOBAL_SCENE_HANDLER::DumpCsv(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY*, uint32_t, uint32_t,
                                             RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main != nullptr && hooks != nullptr && hooks->dumpScene != nullptr) hooks->dumpScene(stream, main);
}

int32_t ZQRESOURCEGLOBAL_TEXTURE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    // Unlike a scene, a texture loads successfully without a hook, and the hook has no return
    // value with which to refuse it.
    if (hooks != nullptr && hooks->createTexture != nullptr)
        hooks->createTexture(main, Resource_FindBlock(directory, record, RESOURCE_CLASS_VRAM));
    return 1;
}

int32_t ZQRESOURCEGLOBAL_TEXTURE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    if (hooks != nullptr && hooks->releaseTexture != nullptr) hooks->releaseTexture(main);
    return 1;
}

void ZQRESOURCEGLOBAL_TEXTURE_HANDLER::DumpCsv(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY*, uint32_t, uint32_t,
                                               RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main != nullptr && hooks != nullptr && hooks->dumpTexture != nullptr) hooks->dumpTexture(stream, main);
}

int32_t ZQRESOURCEGLOBAL_AUDIO_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    if (hooks != nullptr && hooks->bindSound != nullptr) {
        uint8_t* mainAt = nullptr;
        uint8_t* sound = nullptr;
        // Only the byte count is wanted from this call; the address it stores in mainAt is not
        // used further.
        uint32_t mainBytes = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &mainAt);
        // A record without sample data gives a null pointer and 0 bytes, and the hook still gets
        // to decide whether to accept that.
        uint32_t soundBytes = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_SRAM, &sound);
        uint8_t* firstPart = static_cast<uint8_t*>(hooks->bindSound(main, mainBytes, sound, soundBytes));
        // Must come before the write below, which stores the sample address into the returned part
        // record. The layout asserts in the header require 32-bit pointers, so that write covers
        // exactly four bytes, 20 to 23.
        if (firstPart == nullptr) return 0;
        *reinterpret_cast<void**>(firstPart + 20) = sound;
    }
    return 1;
}

int32_t ZQRESOURCEGLOBAL_AUDIO_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    if (hooks != nullptr && hooks->unbindSound != nullptr)
        hooks->unbindSound(main, Resource_FindBlock(directory, record, RESOURCE_CLASS_SRAM));
    return 1;
}

int32_t ZQRESOURCEGLOBAL_AUDIOSTREAMBANK_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    void* main = Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM);
    if (main == nullptr) return 0;
    if (hooks != nullptr && hooks->checkStreamBank != nullptr) {
        uint8_t* at = nullptr;
        const uint32_t bytes = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &at);
        // The hook can only accept or refuse; the handler changes nothing in the bank. With no
        // hook installed, the presence of the main block is enough.
        if (!hooks->checkStreamBank(main, bytes)) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The registry

namespace {

// Asked when the start-up step runs, not when it is set, so a source set after that has no effect
// until another start.
RESOURCE_HEAP_SOURCE g_soundHeapSource = nullptr;
RESOURCE_NAME_LOOKUP g_nameLookup = nullptr;

// Built before the program's main routine and entered in the init registry; never destroyed
// by the run time, so objects of other files may still unlink from it during static destruction.
struct ENGINE_RESOURCE_GLOBAL {
    // Raw storage filled by placement new, so no destructor is registered for the registry inside
    // it.
    alignas(ZQRESOURCE_GLOBAL) unsigned char storage[sizeof(ZQRESOURCE_GLOBAL)];
    ZQRESOURCE_GLOBAL* global = nullptr;
    ZQRESOURCE_GLOBAL* Get()
    {
        if (global == nullptr) {
            global = new (storage) ZQRESOURCE_GLOBAL;
            global->bootTimeInit.owner = global;
            // Done together with the construction, so repeated calls to Get enter the start-up
            // step only once.
            Lib_RegisterInitFunction(&global->bootTimeInit, 0);
        }
        return global;
    }
};
ENGINE_RESOURCE_GLOBAL g_engine;
// Forces the registry to be built during static initialisation even if nobody asks for it by then.
ZQRESOURCE_GLOBAL* const g_engineBuilt = g_engine.Get();

}  // namespace

ZQRESOURCE_GLOBAL::ZQRESOURCE_GLOBAL()
    : previousDumpHook(nullptr), previousDumpHookUser(nullptr), dumpHookInstalled(0), hooks{}
{
    bootTimeInit.owner = this;
    // The handlers point at the registry's own hook table and hold no copy, so replacing its
    // contents later reaches all five at once.
    sceneHandler.hooks = &hooks;
    font2Handler.hooks = &hooks;
    textureHandler.hooks = &hooks;
    audioHandler.hooks = &hooks;
    audioStreamBankHandler.hooks = &hooks;
}

ZQRESOURCE_GLOBAL::~ZQRESOURCE_GLOBAL()
{
    // Contexts go first, while the allocators and handlers that their unloading may need are still
    // linked. Each is taken off the list before it unloads, so the loop always moves on.
    while (!List_IsEmpty(&contexts)) {
        ZQRESOURCECONTEXT* context = Context_FromNode(List_TakeFirst(&contexts));
        context->Unload();
    }
    while (!List_IsEmpty(&allocators)) List_Unlink(allocators.next);
    while (!List_IsEmpty(&handlers)) List_Unlink(handlers.next);
    if (dumpHookInstalled) {
        void* user = nullptr;
        // Both the function and its user pointer are compared, since another registry may have
        // installed the same function. If some other hook is in front now, it is left in place.
        if (Heap_GetDumpRowHook(&user) == &Resource_DumpRowHook && user == this)
            Heap_SetDumpRowHook(previousDumpHook, previousDumpHookUser);
        dumpHookInstalled = 0;
    }
}

void ZQRESOURCE_GLOBAL::BOOT_TIME_INIT::Run()
{
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    ZQHEAPINTERFACE* sound = g_soundHeapSource != nullptr ? g_soundHeapSource() : nullptr;
    ResourceGlobal_Start(owner, game, sound, 1);
}

ZQRESOURCE_GLOBAL* Resource_GetGlobal()
{
    // A static initialiser of another source file can run before g_engineBuilt is set; the pointer
    // is still null then, and Get builds the registry on demand.
    return g_engineBuilt != nullptr ? g_engineBuilt : g_engine.Get();
}

void Resource_SetSoundHeapSource(RESOURCE_HEAP_SOURCE source)
{
    g_soundHeapSource = source;
}

void ResourceGlobal_SetHooks(ZQRESOURCE_GLOBAL* global, const RESOURCE_SUBSYSTEM_HOOKS* hooks)
{
    // The table is copied, so the caller's may go away afterwards. Null clears every hook, after
    // which scenes and fonts fail to load.
    global->hooks = hooks != nullptr ? *hooks : RESOURCE_SUBSYSTEM_HOOKS{};
}

void ResourceGlobal_Start(ZQRESOURCE_GLOBAL* g, ZQHEAPINTERFACE* gameHeap, ZQHEAPINTERFACE* soundHeap,
                          uint32_t installDumpHook)
{
    // The flag guards against a second installation. Without it, another start would save this
    // registry's own hook as the previous one, and each dump row would then call itself without
    // end.
    if (installDumpHook && !g->dumpHookInstalled) {
        g->previousDumpHook = Heap_GetDumpRowHook(&g->previousDumpHookUser);
        Heap_SetDumpRowHook(&Resource_DumpRowHook, g);
        g->dumpHookInstalled = 1;
    }
    if (soundHeap == nullptr) soundHeap = gameHeap;
    struct SETUP {
        ZQRESOURCEGLOBAL_HEAP_ALLOCATOR* allocator;
        NAME_HASH classHash;
        uint32_t high;
        uint32_t staged;
        ZQHEAPINTERFACE* heap;
    };
    // Columns are allocator, class, high, staged and heap. VRAM is the only staged class; its high
    // counterpart is not.
    const SETUP setup[] = {
        {&g->contextData, RESOURCE_CLASS_CONTEXT_DATA, 0, 0, gameHeap},
        {&g->contextDataHigh, RESOURCE_CLASS_CONTEXT_DATA_HIGH, 1, 0, gameHeap},
        {&g->dram, RESOURCE_CLASS_DRAM, 0, 0, gameHeap},
        {&g->dramHigh, RESOURCE_CLASS_DRAM_HIGH, 1, 0, gameHeap},
        {&g->vram, RESOURCE_CLASS_VRAM, 0, 1, gameHeap},
        {&g->vramHigh, RESOURCE_CLASS_VRAM_HIGH, 1, 0, gameHeap},
        {&g->sram, RESOURCE_CLASS_SRAM, 0, 0, soundHeap},
        {&g->sramHigh, RESOURCE_CLASS_SRAM_HIGH, 1, 0, soundHeap},
    };
    // Filled in before the linking below, so no allocator is on the list without its class and
    // heap.
    for (const SETUP& s : setup) {
        s.allocator->classHash = s.classHash;
        s.allocator->high = s.high;
        s.allocator->staged = s.staged;
        s.allocator->heap = s.heap;
    }
    // Linked at the front one after another, so the list reads DRAM first.
    ZQRESOURCEALLOCATOR* const allocatorOrder[] = {&g->contextDataHigh, &g->sramHigh, &g->vramHigh, &g->dramHigh,
                                                   &g->contextData,     &g->sram,     &g->vram,     &g->dram};
    for (ZQRESOURCEALLOCATOR* a : allocatorOrder) List_PushFront<ZQRESOURCEALLOCATOR>(&g->allocators, a);
    ZQRESOURCEHANDLER* const handlerOrder[] = {&g->audioStreamBankHandler, &g->audioHandler, &g->font2Handler,
                                               &g->textureHandler, &g->sceneHandler};
    // The list then reads scene, texture, font, audio, stream bank. Entries registered before this
    // call end up behind these and cannot override them; those registered afterwards go in front
    // and can.
    for (ZQRESOURCEHANDLER* h : handlerOrder) List_PushFront<ZQRESOURCEHANDLER>(&g->handlers, h);
}

void Resource_RegisterHandler(ZQRESOURCE_GLOBAL* global, ZQRESOURCEHANDLER* handler)
{
    // The registry keeps only a pointer and does not own the handler, which takes itself off the
    // list when it is destroyed.
    List_PushFront<ZQRESOURCEHANDLER>(&global->handlers, handler);
}

void Resource_RegisterAllocator(ZQRESOURCE_GLOBAL* global, ZQRESOURCEALLOCATOR* allocator)
{
    List_PushFront<ZQRESOURCEALLOCATOR>(&global->allocators, allocator);
}

// ---------------------------------------------------------------------------------------------
// Lookups

ZQRESOURCECONTEXT* Resource_FindRootContext(ZQRESOURCE_GLOBAL* root, NAME_HASH package)
{
    // Looks at root contexts only, not at their children. The head is compared before any
    // conversion because it is a bare list node and not a context. With two roots of the same
    // hash, the more recently linked one is found.
    for (ZQRESOURCECONTEXT_SENTINEL* n = root->contexts.next; n != &root->contexts; n = n->next) {
        if (Context_FromNode(n)->package == package) return Context_FromNode(n);
    }
    return nullptr;
}

ZQRESOURCECONTEXT* ResourceDir_FindContext(ZQRESOURCE_GLOBAL* directory, NAME_HASH hash)
{
    return directory != nullptr ? Resource_FindRootContext(directory, hash) : nullptr;
}

void Resource_LinkRootContext(ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT* context)
{
    List_PushFront<ZQRESOURCECONTEXT_SENTINEL>(&root->contexts, context);
}

RESOURCE_RECORD* Resource_Find(ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT** outContext, NAME_HASH package,
                               NAME_HASH name, NAME_HASH type)
{
    ZQRESOURCECONTEXT* local = nullptr;
    // A caller that does not want the context still needs somewhere for FindResource to write it.
    ZQRESOURCECONTEXT** out = outContext != nullptr ? outContext : &local;
    *out = nullptr;
    if (package != 0) {
        ZQRESOURCECONTEXT* context = Resource_FindRootContext(root, package);
        if (context == nullptr) return nullptr;
        // A named package is final: if it lacks the resource, the other root contexts are not
        // tried.
        return context->FindResource(out, name, type);
    }
    for (ZQRESOURCECONTEXT_SENTINEL* n = root->contexts.next; n != &root->contexts; n = n->next) {
        RESOURCE_RECORD* record = Context_FromNode(n)->FindResource(out, name, type);
        if (record != nullptr) return record;
    }
    *out = nullptr;
    return nullptr;
}

void* Resource_Query(ZQRESOURCE_GLOBAL* root, int32_t priority, RESOURCE_KEY key)
{
    ZQRESOURCECONTEXT* context = nullptr;
    RESOURCE_RECORD* record = Resource_Find(root, &context, key.package, key.name, key.type);
    if (record == nullptr || context == nullptr) return nullptr;
    // The search ignores the block class; it matters only here, when the owning context resolves
    // the record to data. The key's callback and user value are passed along with it.
    return context->Lookup(record, key.blockClass, priority, key.callback, key.user);
}

int32_t Resource_LoadContext(ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT* context, NAME_HASH package,
                             const char16_t* path, NAME_HASH parentPackage, ZQRESOURCEHANDLER* overrideHandlers,
                             ZQRESOURCEALLOCATOR* overrideAllocators, void* workBuffer, uint32_t workBufferSize,
                             const char16_t* file, int32_t line)
{
    // A context that already sits in a list is refused before anything is loaded, because linking
    // it again would break the list it is in.
    if (Context_IsLinked(context)) return 0;
    if (!context->Load(path, package, overrideAllocators, &root->allocators, overrideHandlers, &root->handlers,
                       workBuffer, workBufferSize, file, line)) {
        // A handler or close failure leaves the archive in memory; nobody else would free it.
        if (context->directory != nullptr) {
            // Saved across Unload so that the caller can still read why the load failed.
            const char* why = context->errorText;
            context->Unload();
            context->errorText = why;
        }
        return 0;
    }
    // Looked up only after the load has succeeded. A parent that is not found is no error: the
    // context becomes a root instead. Since only roots are searched, a child context cannot be
    // named as the parent.
    ZQRESOURCECONTEXT* parent = parentPackage != 0 ? Resource_FindRootContext(root, parentPackage) : nullptr;
    if (parent != nullptr)
        parent->AddChild(context);
    else
        Resource_LinkRootContext(root, context);
    return 1;
}

int32_t Resource_UnloadRootContext(ZQRESOURCE_GLOBAL* root, NAME_HASH package)
{
    ZQRESOURCECONTEXT* context = Resource_FindRootContext(root, package);
    if (context == nullptr) return 0;
    // Unlinked first, so searches of the root list no longer reach the context while it is being
    // torn down. The object itself is not deleted here.
    Context_Unlink(context);
    return context->Unload();
}

// ---------------------------------------------------------------------------------------------
// Enumeration

RESOURCE_RECORD* ResourceIter_Begin(RESOURCE_ITERATOR* it, ZQRESOURCECONTEXT* context, NAME_HASH name,
                                    NAME_HASH type)
{
    *it = RESOURCE_ITERATOR{nullptr, nullptr, nullptr, context, 0, name, type};
    // The root set was left null above, which is what makes ResourceIter_Next stop at the end of
    // this one tree.
    if (context != nullptr) it->record = context->FindResource(&it->context, name, type);
    // A null context marks the end for the ContextIter functions, just as a null record does for
    // ResourceIter_Next.
    if (it->record == nullptr) it->context = nullptr;
    return it->record;
}

RESOURCE_RECORD* ResourceIter_BeginInSet(RESOURCE_ITERATOR* it, ZQRESOURCE_GLOBAL* root, NAME_HASH package,
                                         NAME_HASH name, NAME_HASH type)
{
    *it = RESOURCE_ITERATOR{nullptr, nullptr, root, nullptr, package, name, type};
    ZQRESOURCECONTEXT_SENTINEL* n = root->contexts.next;
    for (; n != &root->contexts; n = n->next) {
        ZQRESOURCECONTEXT* rc = Context_FromNode(n);
        if (package != 0 && rc->package != package) continue;
        // Recorded before the search, because ResourceIter_Next resumes from this tree.
        it->rootContext = rc;
        it->record = rc->FindResource(&it->context, name, type);
        // With a package hash the walk ends at the first root of that name even without a match,
        // so an older root with the same hash is not searched.
        if (it->record != nullptr || package != 0) break;
    }
    if (it->record == nullptr) it->context = nullptr;
    return it->record;
}

RESOURCE_RECORD* ResourceIter_Next(RESOURCE_ITERATOR* it)
{
    // An ended iterator keeps returning null, however often it is called.
    if (it->record == nullptr || it->rootContext == nullptr) return nullptr;
    // Resumes after the current record in the context that held it; the context is both the
    // starting point and the place for the result.
    it->record = it->rootContext->FindNext(it->record, it->context, it->name, it->type, &it->context);
    if (it->record != nullptr || it->package != 0 || it->root == nullptr) return it->record;
    // Continues from the current root's own link, so that root must stay in the list between
    // calls.
    for (ZQRESOURCECONTEXT_SENTINEL* n = it->rootContext->next; n != &it->root->contexts; n = n->next) {
        it->rootContext = Context_FromNode(n);
        it->record = it->rootContext->FindResource(&it->context, it->name, it->type);
        if (it->record != nullptr) return it->record;
    }
    it->context = nullptr;
    return nullptr;
}

// The first context a search of the tree visits: children come before their parent.
static ZQRESOURCECONTEXT* FirstInTree(ZQRESOURCECONTEXT* tree)
{
    while (tree->children.next != &tree->children) tree = Context_FromNode(tree->children.next);
    // A context without children is its own first. For a root with children A and B, where A has a
    // child C, the descent goes through A and ends at C.
    return tree;
}

ZQRESOURCECONTEXT* ContextIter_Next(RESOURCE_ITERATOR* it)
{
    // With the record gone, a later ResourceIter_Next on the same iterator ends at once, so the
    // two kinds of step cannot be mixed.
    it->record = nullptr;
    ZQRESOURCECONTEXT* tree = it->rootContext;
    if (it->context == nullptr || tree == nullptr) return it->context = nullptr;
    if (it->context != tree) {
        // Null from NextSibling means everything below the root has been visited, which leaves the
        // root itself as the last stop of its tree.
        ZQRESOURCECONTEXT* next = tree->NextSibling(it->context);
        return it->context = next != nullptr ? next : tree;
    }
    // Reached once the tree's root has been visited. The walk moves on only if it covers the whole
    // set and another root follows.
    if (it->root == nullptr || it->package != 0 || tree->next == &it->root->contexts) return it->context = nullptr;
    it->rootContext = Context_FromNode(tree->next);
    return it->context = FirstInTree(it->rootContext);
}

void* ContextIter_Lookup(RESOURCE_ITERATOR* it, NAME_HASH blockClass, int32_t priority, RESOURCE_CALLBACK callback,
                         uintptr_t user)
{
    if (it->context == nullptr) return nullptr;
    // After ContextIter_Next the record passed on here is null.
    return it->context->Lookup(it->record, blockClass, priority, callback, user);
}

// ---------------------------------------------------------------------------------------------
// Dumps

void Resource_SetNameLookup(RESOURCE_NAME_LOOKUP lookup)
{
    g_nameLookup = lookup;
}

const char16_t* Resource_LookupName(NAME_HASH hash)
{
    return g_nameLookup != nullptr ? g_nameLookup(hash) : nullptr;
}

void Csv_AppendPointer(ZQSTRINGBUFFER* out, const void* p)
{
    static const char digits[] = "0123456789abcdef";
    char text[10] = {'0', 'x'};
    uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
    // Fills the digits from the right, lowest four bits first, always eight of them: 0x1A2B
    // becomes 0x00001a2b. The text has no terminator, which is why its length is passed below.
    for (int32_t i = 9; i >= 2; i--, v >>= 4) text[i] = digits[v & 15];
    out->AppendNarrow(text, 10);
}

void Csv_AppendUnsigned(ZQSTRINGBUFFER* out, uint32_t value)
{
    char text[12];
    int32_t n = 0;
    // Digits are written backwards from the end of the buffer. For 305 the 5 goes to text[11], the
    // 0 to text[10] and the 3 to text[9], so n is 3 and the output starts at text + 9. The test
    // comes last so that 0 still prints one digit, and the largest value needs 10 of the 12
    // places.
    do {
        text[sizeof(text) - 1 - n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    out->AppendNarrow(text + sizeof(text) - n, n);
}

void Csv_AppendName(ZQSTRINGBUFFER* out, NAME_HASH hash)
{
    const char16_t* name = Resource_LookupName(hash);
    if (name != nullptr)
        out->AppendWideString(name);
    else
        out->AppendNarrowString("(null)");
}

namespace {

// Children in order, each with its own subtree, then the context itself.
void Describe_Subtree(ZQRESOURCECONTEXT* context, ZQSTRINGBUFFER* output, const void* address, uint32_t detail)
{
    // Each context in the tree is asked about the address, since nothing here tells in advance
    // which of them owns it.
    for (ZQRESOURCECONTEXT_SENTINEL* n = context->children.next; n != &context->children; n = n->next)
        Describe_Subtree(Context_FromNode(n), output, address, detail);
    context->DescribeAddress(output, address, detail);
}

}  // namespace

void Resource_DumpRowHook(ZQHEAPINTERFACE* heap, ZQSTRINGBUFFER* output, void* block, uint32_t detail, void* user)
{
    ZQRESOURCE_GLOBAL* g = static_cast<ZQRESOURCE_GLOBAL*>(user);
    // Without a registry there is no earlier hook to pass the row to either, because that pointer
    // is kept in it.
    if (g == nullptr) return;
    if (detail >= 1) {
        for (ZQRESOURCECONTEXT_SENTINEL* n = g->contexts.next; n != &g->contexts; n = n->next)
            Describe_Subtree(Context_FromNode(n), output, block, detail);
    }
    // Runs at every detail level, including 0, and after this registry's own text. The earlier
    // hook gets the user pointer it was installed with, not this one.
    if (g->previousDumpHook != nullptr) g->previousDumpHook(heap, output, block, detail, g->previousDumpHookUser);
}

// ---------------------------------------------------------------------------------------------

void Update_Unregister(ZQLIBRARY::UPDATE_FUNCTION* object)
{
    LIBRARY_REGISTRY* registry = Lib_GetRegistry();
    // Unlinking rewrites the neighbours' pointers, so it is done under the registry's lock to keep
    // other holders of that lock from seeing a half-changed list.
    Lock_Enter(&registry->lock);
    List_Unlink(object);
    Lock_Leave(&registry->lock);
}
