// The context tree, the directory lookups and the memory-dump annotation of every context kind.
#include "zqresource/context.h"

#include "core/strbuf.h"
#include "zqresource/zqresource_local.h"

ZQRESOURCECONTEXT::ZQRESOURCECONTEXT()
    : overrideHandlers(nullptr),
      overrideAllocators(nullptr),
      defaultHandlers(nullptr),
      defaultAllocators(nullptr),
      package(0),
      directory(nullptr),
      errorText(nullptr)
{
    // Needed before anything else can happen to the context: Context_CloseFile reads the handle's
    // mode, even from the destructor of a context that never loaded.
    FileHandle_Init(&fileHandle);
}

ZQRESOURCECONTEXT::~ZQRESOURCECONTEXT()
{
    // The derived part is already gone here, so its Unload can't be reached any more; a derived
    // class has to release what it loaded in its own destructor.
    ResourceContext_Destroy(this);
}

void ResourceContext_Destroy(ZQRESOURCECONTEXT* context)
{
    Context_CloseFile(context);
    while (!List_IsEmpty(&context->children)) List_Unlink(context->children.next);
    // Leaves the parent's list as well, so no tree keeps a pointer to the destroyed context.
    List_Unlink<ZQRESOURCECONTEXT_SENTINEL>(context);
}

void Context_Unlink(ZQRESOURCECONTEXT* context)
{
    List_Unlink<ZQRESOURCECONTEXT_SENTINEL>(context);
}

int32_t Context_IsLinked(const ZQRESOURCECONTEXT* context)
{
    // Rests on the rule that a node in no list points at itself.
    return context->next != context ? 1 : 0;
}

void Context_CloseFile(ZQRESOURCECONTEXT* context)
{
    if (context->fileHandle.mode != FILE_MODE_CLOSED) FileHandle_Close(&context->fileHandle);
}

ZQRESOURCEHANDLER* Context_FindHandler(ZQRESOURCECONTEXT* context, NAME_HASH type)
{
    // An override list needs to hold only the types it changes; a type it lacks falls through to
    // the default list.
    ZQRESOURCEHANDLER* h = ResourceHandler_Find(context->overrideHandlers, type);
    return h != nullptr ? h : ResourceHandler_Find(context->defaultHandlers, type);
}

ZQRESOURCEALLOCATOR* Context_FindAllocator(ZQRESOURCECONTEXT* context, NAME_HASH classHash)
{
    // The same order as for handlers: the default list is asked only for classes the override list
    // lacks.
    ZQRESOURCEALLOCATOR* a = ResourceAllocator_Find(context->overrideAllocators, classHash);
    return a != nullptr ? a : ResourceAllocator_Find(context->defaultAllocators, classHash);
}

int32_t Directory_FindIndex(RESOURCE_DIRECTORY* directory, NAME_HASH name)
{
    // The table must be sorted by ascending name; `lo` to `hi` is the half-open range still in
    // question. With the names 3, 7, 7, 9 a search for 7 tests index 2 first and returns it,
    // although index 1 has the same name.
    if (directory == nullptr) return -1;
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(directory->resourceCount);
    while (lo < hi) {
        int32_t mid = (lo + hi) / 2;
        NAME_HASH at = directory->resources[mid]->name;
        if (at > name)
            hi = mid;
        else if (at < name)
            lo = mid + 1;
        else
            return mid;
    }
    return -1;
}

RESOURCE_RECORD* Directory_Find(RESOURCE_DIRECTORY* directory, NAME_HASH name, NAME_HASH type)
{
    if (directory == nullptr) return nullptr;
    const int32_t count = static_cast<int32_t>(directory->resourceCount);
    RESOURCE_RECORD** table = directory->resources;
    if (name != 0) {
        int32_t i = Directory_FindIndex(directory, name);
        if (i < 0) return nullptr;
        // Without a type any record of the name will do, so the one the binary search hit is
        // returned.
        if (type == 0 || table[i]->type == type) return table[i];
        // Records of one name lie next to each other, and the hit may be in the middle of them, so
        // both directions are searched. If indices 1 and 2 share the name, the hit is 2 and the
        // wanted type is at 1, the step back finds it.
        for (int32_t j = i - 1; j >= 0 && table[j]->name == name; --j)
            if (table[j]->type == type) return table[j];
        for (int32_t j = i + 1; j < count && table[j]->name == name; ++j)
            if (table[j]->type == type) return table[j];
        return nullptr;
    }
    // The table isn't ordered by type, so this is a scan of the whole table; the lowest index
    // wins.
    if (type != 0) {
        for (int32_t j = 0; j < count; ++j)
            if (table[j]->type == type) return table[j];
        return nullptr;
    }
    return count > 0 ? table[0] : nullptr;
}

RESOURCE_RECORD* ZQRESOURCECONTEXT::FindResource(ZQRESOURCECONTEXT** outContext, NAME_HASH name, NAME_HASH type)
{
    // Stands in for a null `outContext`, so the recursion can write through `out` without testing
    // it.
    ZQRESOURCECONTEXT* local = nullptr;
    ZQRESOURCECONTEXT** out = outContext != nullptr ? outContext : &local;
    *out = nullptr;
    // Depth first, and children before this context's own directory: this order is what makes
    // children shadow their parent.
    for (ZQRESOURCECONTEXT_SENTINEL* n = children.next; n != &children; n = n->next) {
        RESOURCE_RECORD* r = Context_FromNode(n)->FindResource(out, name, type);
        if (r != nullptr) return r;
    }
    if (directory != nullptr) {
        RESOURCE_RECORD* r = Directory_Find(directory, name, type);
        if (r != nullptr) {
            *out = this;
            return r;
        }
    }
    *out = nullptr;
    return nullptr;
}

int32_t ZQRESOURCECONTEXT::CountResources()
{
    // Shadowed records are counted too, so the sum can exceed the number of different resources
    // FindResource can return.
    int32_t count = 0;
    for (ZQRESOURCECONTEXT_SENTINEL* n = children.next; n != &children; n = n->next)
        count += Context_FromNode(n)->CountResources();
    if (directory != nullptr) count += static_cast<int32_t>(directory->resourceCount);
    return count;
}

void* ZQRESOURCECONTEXT::Query(int32_t priority, NAME_HASH name, NAME_HASH type, NAME_HASH blockClass,
                               RESOURCE_CALLBACK callback, uintptr_t user)
{
    ZQRESOURCECONTEXT* owner = nullptr;
    RESOURCE_RECORD* record = FindResource(&owner, name, type);
    if (record == nullptr || owner == nullptr) return nullptr;
    // The lookup goes to the context that holds the record, not to the one asked, because the
    // record belongs to that directory and a derived context may fetch its data in its own way.
    // Null can thus mean an unknown resource or data that isn't there yet.
    return owner->Lookup(record, blockClass, priority, callback, user);
}

void* ZQRESOURCECONTEXT::Lookup(RESOURCE_RECORD* record, NAME_HASH blockClass, int32_t, RESOURCE_CALLBACK callback,
                                uintptr_t user)
{
    // The data is either in memory or not, so the priority is ignored. The callback runs before
    // the return, and on a null result it isn't called at all.
    void* address = Resource_FindBlock(directory, record, blockClass);
    if (address != nullptr && callback != nullptr) callback(address, this, blockClass, record, user);
    return address;
}

void ZQRESOURCECONTEXT::AddChild(ZQRESOURCECONTEXT* child)
{
    // Goes to the front, so FindResource meets the newest child first.
    List_PushFront<ZQRESOURCECONTEXT_SENTINEL>(&children, child);
}

void ZQRESOURCECONTEXT::DescribeAddress(ZQSTRINGBUFFER* stream, const void* address, uint32_t detail)
{
    if (directory == nullptr) return;
    const uint8_t* a = static_cast<const uint8_t*>(address);
    const uint8_t* d = reinterpret_cast<const uint8_t*>(directory);
    // The directory is tested before the blocks. It appends the package and CONTEXT_DATA, while a
    // block appends its allocation class and then the package.
    if (a >= d && a <= d + directory->size) {
        stream->AppendNarrowChar(',');
        Csv_AppendName(stream, package);
        stream->AppendNarrowString(",CONTEXT_DATA");
        return;
    }
    for (uint32_t i = 0; i < directory->blockCount; ++i) {
        RESOURCE_BLOCK_ENTRY* block = &directory->blocks[i];
        // A block without memory would otherwise match any address up to its size.
        if (block->address == nullptr) continue;
        if (a >= block->address && a <= block->address + block->size) {
            stream->AppendNarrowChar(',');
            Csv_AppendName(stream, block->allocationClass);
            stream->AppendNarrowChar(',');
            Csv_AppendName(stream, package);
            if (detail >= 2) DumpBlock(stream, block, i, detail);
            return;
        }
    }
    // Reached only for addresses outside the directory and all blocks; derived contexts can
    // describe further memory of their own there.
    DescribeOther(stream, address, detail);
}

void ZQRESOURCECONTEXT::DescribeOther(ZQSTRINGBUFFER*, const void*, uint32_t) {}

void ZQRESOURCECONTEXT::DumpBlock(ZQSTRINGBUFFER*, RESOURCE_BLOCK_ENTRY*, uint32_t, uint32_t) {}

RESOURCE_RECORD* ZQRESOURCECONTEXT::FindInDirectory(RESOURCE_RECORD* after, NAME_HASH name, NAME_HASH type)
{
    if (directory == nullptr) return nullptr;
    const uint32_t count = directory->resourceCount;
    uint32_t i = 0;
    while (i < count && directory->resources[i] != after) ++i;
    // `after` isn't in this directory, so there is no position to go on from.
    if (i == count) return nullptr;
    for (++i; i < count; ++i) {
        RESOURCE_RECORD* r = directory->resources[i];
        if ((name == 0 || r->name == name) && (type == 0 || r->type == type)) return r;
    }
    return nullptr;
}

ZQRESOURCECONTEXT* ZQRESOURCECONTEXT::NextSibling(ZQRESOURCECONTEXT* current)
{
    if (current == this) return nullptr;
    for (ZQRESOURCECONTEXT_SENTINEL* n = children.next; n != &children; n = n->next) {
        // Null stands both for the last of its siblings and for not being in this subtree. With
        // children A, B, C, A gives B and C gives null.
        if (n == current) return n->next != &children ? Context_FromNode(n->next) : nullptr;
        ZQRESOURCECONTEXT* r = Context_FromNode(n)->NextSibling(current);
        if (r != nullptr) return r;
    }
    return nullptr;
}

RESOURCE_RECORD* ZQRESOURCECONTEXT::FindNext(RESOURCE_RECORD* after, ZQRESOURCECONTEXT* start, NAME_HASH name,
                                             NAME_HASH type, ZQRESOURCECONTEXT** outContext)
{
    ZQRESOURCECONTEXT* local = nullptr;
    ZQRESOURCECONTEXT** out = outContext != nullptr ? outContext : &local;
    *out = nullptr;
    if (start == nullptr) return nullptr;
    // To walk all matches, pass in the last result and its context. The order is the rest of that
    // context's directory, the siblings behind it, then this context's own directory.
    RESOURCE_RECORD* r = start->FindInDirectory(after, name, type);
    if (r != nullptr) {
        *out = start;
        return r;
    }
    // This context's directory is the last in the order, so nothing can follow it.
    if (start == this) return nullptr;
    for (ZQRESOURCECONTEXT* c = NextSibling(start); c != nullptr; c = NextSibling(c)) {
        // Only the sibling's own directory is searched, not its children.
        r = Directory_Find(c->directory, name, type);
        if (r != nullptr) {
            *out = c;
            return r;
        }
    }
    r = Directory_Find(directory, name, type);
    if (r != nullptr) *out = this;
    return r;
}
