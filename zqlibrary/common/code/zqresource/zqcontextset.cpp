/*
 * Reserves memory once for a group of packages that take turns in it. Load reads the set's
 * directory, allocates one region per block plus an arena for a member's directory, and wraps each
 * in a small allocator on memberAllocatorList. ContextSet_LoadMember then unloads the current
 * member and loads the next one with that list as its allocators, so members reuse the same
 * memory. The set must be loaded before a member can be found, and its Unload releases the members
 * before the memory under them.
 */
#include "zqresource/zqcontextset.h"

#include <new>

#include "zqresource/zqresource_local.h"

// A region serves one allocation at a time. With a region of 4096 bytes, a request for 3000
// returns the base, and a further request for 100 gets null until Free is called. The requested
// alignment is ignored; the base already has the region's own.
void* ZQCONTEXTSET::OVERRIDE_ALLOCATOR::Alloc(uint32_t size, uint32_t, const char16_t*, int32_t)
{
    if (inUse || size > regionSize) return nullptr;
    inUse = 1;
    return regionBase;
}

// The pointer is not looked at: this only reopens the region, whose memory still belongs to the
// set.
int32_t ZQCONTEXTSET::OVERRIDE_ALLOCATOR::Free(void*)
{
    inUse = 0;
    return 1;
}

ZQCONTEXTSET::ZQCONTEXTSET()
    : memberAllocators(nullptr), current(nullptr), workBuffer(nullptr), workBufferSize(0), arena(nullptr)
{
}

ZQCONTEXTSET::~ZQCONTEXTSET()
{
    Unload();
}

// Loading a set runs no handlers, so the set itself has no resource to return.
void* ZQCONTEXTSET::Query(int32_t, NAME_HASH, NAME_HASH, NAME_HASH, RESOURCE_CALLBACK, uintptr_t)
{
    return nullptr;
}

void* ZQCONTEXTSET::Lookup(RESOURCE_RECORD*, NAME_HASH, int32_t, RESOURCE_CALLBACK, uintptr_t)
{
    return nullptr;
}

int32_t ZQCONTEXTSET::Load(const char16_t* path, NAME_HASH packageHash, ZQRESOURCEALLOCATOR* overrideAlloc,
                           ZQRESOURCEALLOCATOR* defaultAlloc, ZQRESOURCEHANDLER* overrideHand,
                           ZQRESOURCEHANDLER* defaultHand, void* work, uint32_t workSize, const char16_t* file,
                           int32_t line)
{
    if (workBuffer != nullptr || overrideAllocators != nullptr || defaultAllocators != nullptr ||
        overrideHandlers != nullptr || defaultHandlers != nullptr || directory != nullptr || current != nullptr ||
        arena != nullptr) {
        errorText = "Context is already loaded";
        return 0;
    }
    Context_BeginLoad(this, packageHash, overrideAlloc, defaultAlloc, overrideHand, defaultHand);
    // The set decodes nothing with this buffer; it keeps the pointer for its members' loads, so
    // the caller must keep the buffer alive until Unload.
    workBuffer = work;
    workBufferSize = workSize;
    if (!Context_ReadDirectory(this, path, DIRECTORY_SET, file, line)) return Context_FailLoad(this, errorText);
    ZQRESOURCEALLOCATOR* contextData = Context_FindAllocator(this, RESOURCE_CLASS_CONTEXT_DATA);
    CONTEXTSET_DIRECTORY* dir = reinterpret_cast<CONTEXTSET_DIRECTORY*>(directory);
    const uint32_t blockCount = dir->base.blockCount;

    for (uint32_t i = 0; i < blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &dir->base.blocks[i];
        ZQRESOURCEALLOCATOR* a = Context_FindAllocator(this, block->allocationClass);
        if (a == nullptr) return Context_FailLoad(this, "No allocator for a block's allocation class");
        // The raised alignment is written back to the entry because the region's allocator copies
        // it below. It matches what a static context asks for when it has a work buffer.
        if (work != nullptr) block->alignment = Align_Up(block->alignment, ALLOCATION_ALIGN_WITH_WORK_BUFFER);
        // Slack is reserved only when members decode in place. A block of 1000 bytes with slack 24
        // takes 1024 without a work buffer and 1000 with one.
        const uint32_t size = block->size + (work != nullptr ? 0 : block->slack);
        block->address = static_cast<uint8_t*>(a->Alloc(size, block->alignment, file, line));
        if (block->address == nullptr) return Context_FailLoad(this, "Out of memory for a region");
    }
    // The extra slot is for the arena's allocator.
    void* array = contextData->Alloc((blockCount + 1) * sizeof(OVERRIDE_ALLOCATOR), 4, file, line);
    if (array == nullptr) return Context_FailLoad(this, "Out of memory for the member allocators");
    memberAllocators = static_cast<OVERRIDE_ALLOCATOR*>(array);
    // The array is raw memory, so each element is constructed here. All are built at once, before
    // anything else can fail, so Unload can destroy the full count whenever the pointer is set.
    for (uint32_t i = 0; i <= blockCount; ++i) new (&memberAllocators[i]) OVERRIDE_ALLOCATOR;
    for (uint32_t i = 0; i < blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &dir->base.blocks[i];
        OVERRIDE_ALLOCATOR& m = memberAllocators[i];
        m.classHash = block->allocationClass;
        m.regionSize = block->size + (work != nullptr ? 0 : block->slack);
        m.regionAlignment = block->alignment;
        m.regionBase = block->address;
        List_PushFront<ZQRESOURCEALLOCATOR>(&memberAllocatorList, &m);
    }
    // A member's directory carries its marks after it (one bit a word), so the arena holds them too.
    const uint32_t arenaBytes = Directory_AllocationSize(dir->arenaSize);
    // A zero size is never passed to the allocator and fails the load just as a refused allocation
    // does.
    arena = arenaBytes != 0 ? contextData->Alloc(arenaBytes, dir->arenaAlignment, file, line) : nullptr;
    if (arena == nullptr) return Context_FailLoad(this, "Out of memory for the member directory arena");
    OVERRIDE_ALLOCATOR& last = memberAllocators[blockCount];
    last.classHash = RESOURCE_CLASS_CONTEXT_DATA;
    last.regionSize = arenaBytes;
    last.regionAlignment = dir->arenaAlignment;
    last.regionBase = static_cast<uint8_t*>(arena);
    List_PushFront<ZQRESOURCEALLOCATOR>(&memberAllocatorList, &last);
    // Members are opened by their own paths, so the set's archive is finished with here. If
    // closing fails, the call returns 0 but the regions stay allocated until Unload.
    if (!FileHandle_Close(&fileHandle)) {
        errorText = "Archive cannot be closed";
        return 0;
    }
    return 1;
}

// Releases in order of dependence: members first, then regions, arena and allocators, then the
// directory and tables. A linked member is reached both as a child and as current; for a static
// context the second Unload finds no directory and releases nothing more.
int32_t ZQCONTEXTSET::Unload()
{
    Context_Unlink(this);
    while (!List_IsEmpty(&children)) Context_FromNode(children.next)->Unload();
    if (current != nullptr) {
        current->Unload();
        current = nullptr;
    }
    if (directory != nullptr) {
        Context_FreeBlocks(this);
        ZQRESOURCEALLOCATOR* contextData = Context_FindAllocator(this, RESOURCE_CLASS_CONTEXT_DATA);
        if (memberAllocators != nullptr) {
            // The count comes from the directory, so the destructors must run before it is freed,
            // and also before the array itself goes back.
            const uint32_t count = directory->blockCount + 1;
            for (uint32_t i = 0; i < count; ++i) memberAllocators[i].~OVERRIDE_ALLOCATOR();
        }
        if (contextData != nullptr) {
            if (arena != nullptr && contextData->Free(arena)) arena = nullptr;
            if (memberAllocators != nullptr && contextData->Free(memberAllocators)) memberAllocators = nullptr;
        }
        arena = nullptr;
        memberAllocators = nullptr;
        Context_FreeDirectory(this, DIRECTORY_SET);
        directory = nullptr;
    }
    Context_DropTables(this);
    workBuffer = nullptr;
    workBufferSize = 0;
    Context_CloseFile(this);
    return 1;
}

namespace {

// Returns a pointer into the set's directory, valid only until the set is unloaded. If a package
// is listed twice the first entry wins, and a set that is not loaded has no members.
CONTEXTSET_MEMBER_ENTRY* Set_FindMember(ZQCONTEXTSET* set, NAME_HASH package)
{
    if (set->directory == nullptr) return nullptr;
    CONTEXTSET_DIRECTORY* dir = reinterpret_cast<CONTEXTSET_DIRECTORY*>(set->directory);
    for (uint32_t m = 0; m < dir->memberCount; ++m) {
        if (dir->members[m].package == package) return &dir->members[m];
    }
    return nullptr;
}

}  // namespace

int32_t ContextSet_IsMember(ZQCONTEXTSET* set, NAME_HASH package)
{
    return Set_FindMember(set, package) != nullptr ? 1 : 0;
}

int32_t ContextSet_LoadMember(ZQCONTEXTSET* set, ZQRESOURCECONTEXT* member, NAME_HASH package, int32_t link)
{
    CONTEXTSET_MEMBER_ENTRY* entry = Set_FindMember(set, package);
    // An unknown package is turned away before the current member is touched, so that one stays
    // loaded.
    if (entry == nullptr) return 0;
    // Each region holds a single allocation, so the old member has to give its regions back before
    // the new one can get them.
    if (set->current != nullptr) {
        set->current->Unload();
        set->current = nullptr;
    }
    // The same list serves as override and default allocators, while the handlers come from the
    // set's own tables.
    const int32_t r = member->Load(entry->path, CONTEXTSET_MEMBER_PACKAGE, &set->memberAllocatorList,
                                   &set->memberAllocatorList, set->overrideHandlers, set->defaultHandlers,
                                   set->workBuffer, set->workBufferSize,
                                   u"zqlibrary/common/code/zqresource/zqcontextset", 331);
    // Recorded even when the load failed, so the next switch or the set's Unload still cleans up
    // after it. The set keeps a bare pointer, so the caller must keep the member object alive
    // until then.
    set->current = member;
    if (r != 0 && link) ContextSet_LinkMember(set);
    return r;
}

// Lets a caller that loaded with link zero attach the member later; returns null when there is no
// current member.
ZQRESOURCECONTEXT* ContextSet_LinkMember(ZQCONTEXTSET* set)
{
    if (set->current != nullptr) set->AddChild(set->current);
    return set->current;
}

// Gives the regions back for reuse, while the set keeps its memory and directory for the next
// member.
void ContextSet_UnloadMember(ZQCONTEXTSET* set)
{
    if (set->current != nullptr) set->current->Unload();
}
