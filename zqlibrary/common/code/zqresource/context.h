// Resource contexts: one loaded set of resources, normally one archive. Contexts form a tree
// under the registry's root list; children shadow their parent, newer children older ones.
#pragma once

#include <cstdint>

#include "file/filedevice.h"
#include "zqresource/resource.h"

class ZQRESOURCECONTEXT : public ZQRESOURCECONTEXT_SENTINEL {
public:
    ZQRESOURCECONTEXT();
    virtual ~ZQRESOURCECONTEXT();  // ResourceContext_Destroy
    virtual int32_t Unload() = 0;
    virtual int32_t Load(const char16_t* path, NAME_HASH package, ZQRESOURCEALLOCATOR* overrideAllocators,
                         ZQRESOURCEALLOCATOR* defaultAllocators, ZQRESOURCEHANDLER* overrideHandlers,
                         ZQRESOURCEHANDLER* defaultHandlers, void* workBuffer, uint32_t workBufferSize,
                         const char16_t* file, int32_t line) = 0;
    virtual RESOURCE_RECORD* FindResource(ZQRESOURCECONTEXT** outContext, NAME_HASH name, NAME_HASH type);
    virtual int32_t CountResources();
    virtual void* Query(int32_t priority, NAME_HASH name, NAME_HASH type, NAME_HASH blockClass,
                        RESOURCE_CALLBACK callback, uintptr_t user);
    virtual void* Lookup(RESOURCE_RECORD* record, NAME_HASH blockClass, int32_t priority, RESOURCE_CALLBACK callback,
                         uintptr_t user);
    virtual void AddChild(ZQRESOURCECONTEXT* child);
    virtual void DescribeAddress(ZQSTRINGBUFFER* stream, const void* address, uint32_t detail);
    virtual void DescribeOther(ZQSTRINGBUFFER* stream, const void* address, uint32_t detail);
    virtual void DumpBlock(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY* block, uint32_t blockIndex, uint32_t detail);
    virtual RESOURCE_RECORD* FindNext(RESOURCE_RECORD* after, ZQRESOURCECONTEXT* start, NAME_HASH name,
                                      NAME_HASH type, ZQRESOURCECONTEXT** outContext);
    virtual RESOURCE_RECORD* FindInDirectory(RESOURCE_RECORD* after, NAME_HASH name, NAME_HASH type);
    virtual ZQRESOURCECONTEXT* NextSibling(ZQRESOURCECONTEXT* current);

    ZQRESOURCECONTEXT_SENTINEL children;
    ZQRESOURCEHANDLER* overrideHandlers;     // searched before the default list, or null
    ZQRESOURCEALLOCATOR* overrideAllocators;
    ZQRESOURCEHANDLER* defaultHandlers;      // normally the registry's
    ZQRESOURCEALLOCATOR* defaultAllocators;
    NAME_HASH package;
    RESOURCE_DIRECTORY* directory;  // null when nothing is loaded
    ZQFILEHANDLE fileHandle;        // open only while loading
    // Why the last load failed (a constant text), or null.
    const char* errorText;
};

// Context of a context list node that is not the list's head.
inline ZQRESOURCECONTEXT* Context_FromNode(ZQRESOURCECONTEXT_SENTINEL* node)
{
    return static_cast<ZQRESOURCECONTEXT*>(node);
}

// A context read whole from an archive file (magic 0xFF3BEF94).
class ZQSTATICCONTEXT : public ZQRESOURCECONTEXT {
public:
    ~ZQSTATICCONTEXT() override;
    int32_t Unload() override;
    int32_t Load(const char16_t* path, NAME_HASH package, ZQRESOURCEALLOCATOR* overrideAllocators,
                 ZQRESOURCEALLOCATOR* defaultAllocators, ZQRESOURCEHANDLER* overrideHandlers,
                 ZQRESOURCEHANDLER* defaultHandlers, void* workBuffer, uint32_t workBufferSize, const char16_t* file,
                 int32_t line) override;
    void DumpBlock(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY* block, uint32_t blockIndex, uint32_t detail) override;
};

// The least work buffer that loads through the read-and-decompress path accept.
constexpr uint32_t RESOURCE_WORK_BUFFER_MIN = 139456;

ZQRESOURCEHANDLER* Context_FindHandler(ZQRESOURCECONTEXT* context, NAME_HASH type);
ZQRESOURCEALLOCATOR* Context_FindAllocator(ZQRESOURCECONTEXT* context, NAME_HASH classHash);
// Binary search of the sorted resource table; -1 when absent. Any record with the name may be hit.
int32_t Directory_FindIndex(RESOURCE_DIRECTORY* directory, NAME_HASH name);
// By name and type (either may be 0 = any); null when none.
RESOURCE_RECORD* Directory_Find(RESOURCE_DIRECTORY* directory, NAME_HASH name, NAME_HASH type);
// Takes the context out of its parent's child list (or the root list).
void Context_Unlink(ZQRESOURCECONTEXT* context);
// 1 when the context is in a tree (linked into some list).
int32_t Context_IsLinked(const ZQRESOURCECONTEXT* context);
// The base destructor's body: closes the file, detaches the children (not unloaded), unlinks.
void ResourceContext_Destroy(ZQRESOURCECONTEXT* context);
