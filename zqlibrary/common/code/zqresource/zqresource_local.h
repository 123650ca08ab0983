// Records and helpers shared by the resource system's own files.
#pragma once

#include <cstdint>

#include "zqresource/context.h"

// Intrusive circular lists: a head links to itself when empty; an unlinked node to itself.
template <typename NODE>
inline void List_Unlink(NODE* node)
{
    node->previous->next = node->next;
    node->next->previous = node->previous;
    node->previous = node;
    node->next = node;
}

template <typename NODE>
inline void List_PushFront(NODE* head, NODE* node)
{
    List_Unlink(node);
    node->previous = head;
    node->next = head->next;
    head->next->previous = node;
    head->next = node;
}

template <typename NODE>
inline void List_PushBack(NODE* head, NODE* node)
{
    List_Unlink(node);
    node->next = head;
    node->previous = head->previous;
    head->previous->next = node;
    head->previous = node;
}

template <typename NODE>
inline bool List_IsEmpty(const NODE* head)
{
    return head->next == head;
}

template <typename NODE>
inline NODE* List_TakeFirst(NODE* head)
{
    if (head->next == head) return nullptr;
    NODE* node = head->next;
    List_Unlink(node);
    return node;
}

// A self-relative reference: 0 is null, v at address a means a + v - 1.
inline void Ref_Resolve(void* field)
{
    uint32_t* word = static_cast<uint32_t*>(field);
    if (*word != 0) *word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + *word - 1u;
}

inline void Ref_Restore(void* field)
{
    uint32_t* word = static_cast<uint32_t*>(field);
    if (*word != 0) *word = *word - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(field)) + 1u;
}

// The three archive kinds sharing the container.
enum DIRECTORY_KIND : uint32_t {
    DIRECTORY_STATIC = 0,
    DIRECTORY_SET = 1,
    DIRECTORY_ASYNC = 2,
};

// Opens the path into the context's file handle, reads and checks the header and the whole
// directory (sizes, counts, references, order, block ranges) before anything is resolved,
// then resolves the references in place. The directory comes from the CONTEXT_DATA allocator.
// On failure the context's error text is set and nothing stays allocated (the file may be open).
int32_t Context_ReadDirectory(ZQRESOURCECONTEXT* context, const char16_t* path, DIRECTORY_KIND kind,
                              const char16_t* file, int32_t line);
// Puts every reference of a resolved directory back to its stored form.
void Directory_Restore(RESOURCE_DIRECTORY* directory, DIRECTORY_KIND kind);
// Frees the directory through the CONTEXT_DATA allocator (restoring its references first).
void Context_FreeDirectory(ZQRESOURCECONTEXT* context, DIRECTORY_KIND kind);
void Context_CloseFile(ZQRESOURCECONTEXT* context);
// Frees every block that has an address through its allocator.
void Context_FreeBlocks(ZQRESOURCECONTEXT* context);

// Update objects leave the engine's update registry under its lock.
void Update_Unregister(ZQLIBRARY::UPDATE_FUNCTION* object);

// Narrow CSV text helpers.
void Csv_AppendPointer(ZQSTRINGBUFFER* out, const void* p);
void Csv_AppendUnsigned(ZQSTRINGBUFFER* out, uint32_t value);
void Csv_AppendName(ZQSTRINGBUFFER* out, NAME_HASH hash);

constexpr uint32_t ALLOCATION_ALIGN_WITH_WORK_BUFFER = 16;

inline uint32_t Align_Up(uint32_t value, uint32_t alignment)
{
    return alignment ? (value + alignment - 1u) / alignment * alignment : value;
}

// The directory is allocated with room after it: one bit for each of its words (rounded up).
// While the directory is checked the bits mark the words that resolving and loading write, so
// no two such parts, and nothing read as data, share a word; afterwards they are cleared and
// bit j says that record j's handler has loaded it (only those are unloaded).
inline uint32_t Directory_MarkBytes(uint32_t size)
{
    const uint32_t words = size / 4u + (size % 4u != 0);
    return (words + 31u) / 32u * 4u;
}
// 0 when the directory and its marks do not fit 32 bits.
inline uint32_t Directory_AllocationSize(uint32_t size)
{
    const uint64_t total = (uint64_t(size) + 3u) / 4u * 4u + Directory_MarkBytes(size);
    return total > 0xFFFFFFF0u ? 0u : static_cast<uint32_t>(total);
}
inline uint32_t* Directory_Marks(RESOURCE_DIRECTORY* directory)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(directory) + (directory->size + 3u) / 4u * 4u);
}
inline bool Record_IsLoaded(RESOURCE_DIRECTORY* directory, uint32_t index)
{
    return (Directory_Marks(directory)[index / 32u] >> (index % 32u)) & 1u;
}
inline void Record_SetLoaded(RESOURCE_DIRECTORY* directory, uint32_t index, bool loaded)
{
    uint32_t& word = Directory_Marks(directory)[index / 32u];
    const uint32_t bit = 1u << (index % 32u);
    word = loaded ? (word | bit) : (word & ~bit);
}

// A load starts with no error and the caller's package and tables.
inline void Context_BeginLoad(ZQRESOURCECONTEXT* c, NAME_HASH package, ZQRESOURCEALLOCATOR* overrideAllocators,
                              ZQRESOURCEALLOCATOR* defaultAllocators, ZQRESOURCEHANDLER* overrideHandlers,
                              ZQRESOURCEHANDLER* defaultHandlers)
{
    c->errorText = nullptr;
    c->package = package;
    c->overrideAllocators = overrideAllocators;
    c->defaultAllocators = defaultAllocators;
    c->overrideHandlers = overrideHandlers;
    c->defaultHandlers = defaultHandlers;
}

// A failed load undoes what it made but keeps why it failed; returns 0 for the load to return.
inline int32_t Context_FailLoad(ZQRESOURCECONTEXT* c, const char* why)
{
    c->Unload();
    c->errorText = why;
    return 0;
}

// An unloaded context lets go of the tables its load took.
inline void Context_DropTables(ZQRESOURCECONTEXT* c)
{
    c->overrideHandlers = nullptr;
    c->overrideAllocators = nullptr;
    c->defaultHandlers = nullptr;
    c->defaultAllocators = nullptr;
}
