// The resource registry: handlers (one per resource type), allocators (one per memory class),
// the root list of loaded contexts, and the program-wide lookups by name hash.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/lib.h"

class ZQHEAPINTERFACE;
class ZQSTRINGBUFFER;
class ZQRESOURCECONTEXT;
class ZQRESOURCE_GLOBAL;

// Memory classes (NAME_HASHes of their tags): where a block lives, and under which class
// resources find their data.
constexpr NAME_HASH RESOURCE_CLASS_DRAM = 0xBB05A9C1u;          // DRAM: a resource's main object
constexpr NAME_HASH RESOURCE_CLASS_VRAM = 0x411536D5u;          // VRAM: graphics data, staged
constexpr NAME_HASH RESOURCE_CLASS_SRAM = 0x76CBC6E7u;          // SRAM: sound samples
constexpr NAME_HASH RESOURCE_CLASS_CONTEXT_DATA = 0x306CD146u;  // CONTEXT_DATA: a context's directory
// The same from the top of the heap.
constexpr NAME_HASH RESOURCE_CLASS_DRAM_HIGH = 0x7F595B86u;          // DRAM_HIGH
constexpr NAME_HASH RESOURCE_CLASS_VRAM_HIGH = 0xFD6F3171u;          // VRAM_HIGH
constexpr NAME_HASH RESOURCE_CLASS_SRAM_HIGH = 0xB7F8743Eu;          // SRAM_HIGH
constexpr NAME_HASH RESOURCE_CLASS_CONTEXT_DATA_HIGH = 0x4D650E58u;  // CONTEXT_DATA_HIGH

// The engine's own resource types.
constexpr NAME_HASH RESOURCE_TYPE_SCNE = 0xE26C9B5Du;   // SCNE: scenes (model instances)
constexpr NAME_HASH RESOURCE_TYPE_FONT2 = 0xBEE27B85u;  // FONT2: fonts, stored as scenes
constexpr NAME_HASH RESOURCE_TYPE_TXTR = 0x5C369069u;   // TXTR: stand-alone textures
constexpr NAME_HASH RESOURCE_TYPE_AUDO = 0x1AEDDA1Fu;   // AUDO: sounds
constexpr NAME_HASH RESOURCE_TYPE_AUSB = 0x61DF2234u;   // AUSB: audio stream banks

// A resource's offset in a block where it has no data.
constexpr uint32_t RESOURCE_NO_DATA = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------------------------
// Stored records of the archive directory (little-endian, 32-bit). The pointer fields hold
// self-relative references in the file and addresses once the directory is resolved.

struct RESOURCE_BLOCK_ENTRY {
    NAME_HASH allocationClass;  // whose allocator provides the block
    NAME_HASH blockClass;       // under which resources find their data in it
    uint32_t alignment;
    uint32_t size;        // in memory
    uint32_t slack;       // extra bytes after the block for in-place decompression
    uint32_t fileOffset;  // of the stored data
    uint32_t storedSize;  // == size when stored plain
    uint8_t* address;     // 0 in the file, the loaded block in memory
};
static_assert(sizeof(RESOURCE_BLOCK_ENTRY) == 32);
static_assert(offsetof(RESOURCE_BLOCK_ENTRY, blockClass) == 4);
static_assert(offsetof(RESOURCE_BLOCK_ENTRY, address) == 28);

// Followed by blockCount 32-bit offsets, one per block (RESOURCE_NO_DATA when none).
struct RESOURCE_RECORD {
    NAME_HASH name;
    NAME_HASH type;
    uint32_t blockCount;
};
static_assert(sizeof(RESOURCE_RECORD) == 12);

inline uint32_t* Record_Offsets(RESOURCE_RECORD* record)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(record) + sizeof(RESOURCE_RECORD));
}

constexpr uint32_t RESOURCE_ARCHIVE_MAGIC = 0xFF3BEF94u;
constexpr uint32_t RESOURCE_HEADER_SIZE = 12;  // the bytes read before the directory is allocated

struct RESOURCE_DIRECTORY {
    uint32_t magic;
    uint32_t size;  // of the whole directory block, header included
    uint32_t reserved;
    uint32_t relocated;  // 1 once the references are resolved
    uint32_t blockCount;
    RESOURCE_BLOCK_ENTRY* blocks;
    uint32_t resourceCount;
    RESOURCE_RECORD** resources;  // sorted by name hash, unsigned ascending
};
static_assert(sizeof(RESOURCE_DIRECTORY) == 32);
static_assert(offsetof(RESOURCE_DIRECTORY, blocks) == 0x14);
static_assert(offsetof(RESOURCE_DIRECTORY, resources) == 0x1C);

// The address of the record's data of that class: the first block of the class where the
// record has an offset. Null when none.
void* Resource_FindBlock(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, NAME_HASH blockClass);
// The same block with the bytes that belong to the record: up to the next resource's data in
// that block, or the block's end. 0 (and *at null) when the record has no data there or its
// offset lies outside the block.
uint32_t Resource_FindBlockExtent(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, NAME_HASH blockClass,
                                  uint8_t** at);
// While one lives on a thread, Resource_FindBlockExtent answers for its directory from each
// block's record offsets in order: one search instead of a walk over every record, which a
// directory of thousands of records would make quadratic while its handlers load it.
struct RESOURCE_EXTENT_INDEX;
class RESOURCE_EXTENT_SCOPE {
public:
    explicit RESOURCE_EXTENT_SCOPE(const RESOURCE_DIRECTORY* directory);
    ~RESOURCE_EXTENT_SCOPE();
    RESOURCE_EXTENT_SCOPE(const RESOURCE_EXTENT_SCOPE&) = delete;
    RESOURCE_EXTENT_SCOPE& operator=(const RESOURCE_EXTENT_SCOPE&) = delete;

private:
    RESOURCE_EXTENT_INDEX* index_;
    RESOURCE_EXTENT_INDEX* outer_;
};
// While one lives on a thread, every record of its directory owns one slot of each block (an
// async context's slots): its data run from its offset for the block's size, wherever in the
// block's slots that offset lies.
class RESOURCE_SLOT_SCOPE {
public:
    explicit RESOURCE_SLOT_SCOPE(const RESOURCE_DIRECTORY* directory);
    ~RESOURCE_SLOT_SCOPE();
    RESOURCE_SLOT_SCOPE(const RESOURCE_SLOT_SCOPE&) = delete;
    RESOURCE_SLOT_SCOPE& operator=(const RESOURCE_SLOT_SCOPE&) = delete;

private:
    const RESOURCE_DIRECTORY* outer_;
};
// The bytes of the block from `offset` that a record there may own: up to the block's end, or
// the slot's end inside a slot scope of the directory; 0 when the offset lies past them.
uint32_t Resource_BlockRoom(const RESOURCE_DIRECTORY* directory, const RESOURCE_BLOCK_ENTRY* block, uint32_t offset);
// The first record of the directory with that name and type, in table order; null when none.
RESOURCE_RECORD* Resource_FindNamedRecord(RESOURCE_DIRECTORY* directory, NAME_HASH name, NAME_HASH type);
// That record's main (DRAM) block, or null.
void* Resource_FindNamedBlock(RESOURCE_DIRECTORY* directory, NAME_HASH name, NAME_HASH type);

// ---------------------------------------------------------------------------------------------
// Handlers and allocators. Lists are circular; a head links to itself when empty, and a record
// outside any list links to itself.

class ZQRESOURCEHANDLER {
public:
    explicit ZQRESOURCEHANDLER(NAME_HASH type);
    // Once per resource, after all of its context's blocks are in memory. Non-zero on success.
    virtual int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) = 0;
    virtual int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);
    virtual ~ZQRESOURCEHANDLER();  // unlinks
    // Appends the resource's lines to a memory dump.
    virtual void DumpCsv(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY* block, uint32_t blockIndex, uint32_t detail,
                         RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);

    ZQRESOURCEHANDLER(const ZQRESOURCEHANDLER&) = delete;
    ZQRESOURCEHANDLER& operator=(const ZQRESOURCEHANDLER&) = delete;

    NAME_HASH type;
    ZQRESOURCEHANDLER* previous;
    ZQRESOURCEHANDLER* next;
};

class ZQRESOURCEHANDLER_SENTINEL : public ZQRESOURCEHANDLER {
public:
    ZQRESOURCEHANDLER_SENTINEL() : ZQRESOURCEHANDLER(0) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 0; }
};

class ZQRESOURCEALLOCATOR {
public:
    explicit ZQRESOURCEALLOCATOR(NAME_HASH classHash = 0, uint32_t staged = 0);
    virtual void* Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line) = 0;
    // Non-zero when the memory was released (the caller then forgets the pointer).
    virtual int32_t Free(void* pointer) = 0;
    virtual ~ZQRESOURCEALLOCATOR();  // unlinks

    ZQRESOURCEALLOCATOR(const ZQRESOURCEALLOCATOR&) = delete;
    ZQRESOURCEALLOCATOR& operator=(const ZQRESOURCEALLOCATOR&) = delete;

    NAME_HASH classHash;
    uint32_t staged;  // blocks needed only while the handlers run: allocated last, freed after Load
    ZQRESOURCEALLOCATOR* previous;
    ZQRESOURCEALLOCATOR* next;
};

class ZQRESOURCEALLOCATOR_SENTINEL : public ZQRESOURCEALLOCATOR {
public:
    void* Alloc(uint32_t, uint32_t, const char16_t*, int32_t) override { return nullptr; }
    int32_t Free(void*) override { return 0; }
};

class ZQRESOURCEGLOBAL_HEAP_ALLOCATOR : public ZQRESOURCEALLOCATOR {
public:
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR();
    void* Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line) override;
    int32_t Free(void* pointer) override;  // always 1

    uint32_t high;  // allocate from the top of the heap
    ZQHEAPINTERFACE* heap;  // not owned
};

// Front of the list: a later registration for the same type or class takes precedence.
void ResourceHandler_Link(ZQRESOURCEHANDLER* head, ZQRESOURCEHANDLER* handler);
// End of the list: the handlers already there keep their precedence.
void ResourceHandler_LinkLast(ZQRESOURCEHANDLER* head, ZQRESOURCEHANDLER* handler);
void ResourceHandler_Unlink(ZQRESOURCEHANDLER* handler);
void ResourceAllocator_Link(ZQRESOURCEALLOCATOR* head, ZQRESOURCEALLOCATOR* allocator);
void ResourceAllocator_Unlink(ZQRESOURCEALLOCATOR* allocator);
// The first with that type or class in a list; null when none (or no list).
ZQRESOURCEHANDLER* ResourceHandler_Find(ZQRESOURCEHANDLER* head, NAME_HASH type);
ZQRESOURCEALLOCATOR* ResourceAllocator_Find(ZQRESOURCEALLOCATOR* head, NAME_HASH classHash);

// ---------------------------------------------------------------------------------------------
// Queries

// Called with the found data of a query.
typedef void (*RESOURCE_CALLBACK)(void* address, ZQRESOURCECONTEXT* context, NAME_HASH blockClass,
                                  RESOURCE_RECORD* record, uintptr_t user);

struct RESOURCE_KEY {
    NAME_HASH blockClass;  // nearly always DRAM: the resource's main object
    NAME_HASH package;     // a root context; 0 = every root context, newest first
    NAME_HASH name;
    NAME_HASH type;
    RESOURCE_CALLBACK callback;  // may be null
    uintptr_t user;
};
static_assert(sizeof(RESOURCE_KEY) == 24);

// Head of a list of contexts: the root list, and each context's child list.
class ZQRESOURCECONTEXT_SENTINEL {
public:
    ZQRESOURCECONTEXT_SENTINEL() : previous(this), next(this) {}
    ZQRESOURCECONTEXT_SENTINEL(const ZQRESOURCECONTEXT_SENTINEL&) = delete;
    ZQRESOURCECONTEXT_SENTINEL& operator=(const ZQRESOURCECONTEXT_SENTINEL&) = delete;

    ZQRESOURCECONTEXT_SENTINEL* previous;
    ZQRESOURCECONTEXT_SENTINEL* next;
};

// ---------------------------------------------------------------------------------------------
// Work the engine's handlers leave to the subsystems that own the data. Each hook may be null:
// the handler then checks that the main block is there and does nothing more, except that a scene
// or font with no one to bind it fails to load.

struct RESOURCE_SUBSYSTEM_HOOKS {
    int32_t (*bindScene)(void* main, void* graphics);   // non-zero on success
    void (*unbindScene)(void* main, void* graphics);
    void (*dumpScene)(ZQSTRINGBUFFER* stream, void* main);  // each texture's CSV line
    void (*createTexture)(void* main, void* graphics);
    void (*releaseTexture)(void* main);
    void (*dumpTexture)(ZQSTRINGBUFFER* stream, void* main);
    // Binds the sound's main data to its sample block (each with the bytes the record has there)
    // and returns its first part record (whose word at byte 20 then receives the sample block's
    // address), or null to refuse the resource, which then fails to load.
    void* (*bindSound)(void* main, uint32_t mainBytes, void* sound, uint32_t soundBytes);
    void (*unbindSound)(void* main, void* sound);
    // Checks an audio stream bank's main data (with the bytes the record has there) before it is
    // played from; zero refuses the resource, which then fails to load.
    int32_t (*checkStreamBank)(const void* main, uint32_t mainBytes);
};

// Sound memory comes from the sound code's heap, which lives above this layer.
typedef ZQHEAPINTERFACE* (*RESOURCE_HEAP_SOURCE)();

class ZQRESOURCEGLOBAL_SCENE_HANDLER : public ZQRESOURCEHANDLER {
public:
    explicit ZQRESOURCEGLOBAL_SCENE_HANDLER(NAME_HASH type = RESOURCE_TYPE_SCNE) : ZQRESOURCEHANDLER(type) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    void DumpCsv(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY* block, uint32_t blockIndex, uint32_t detail,
                 RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    const RESOURCE_SUBSYSTEM_HOOKS* hooks = nullptr;
};

// A font is a scene resource.
class ZQRESOURCEGLOBAL_FONT2_HANDLER : public ZQRESOURCEGLOBAL_SCENE_HANDLER {
public:
    ZQRESOURCEGLOBAL_FONT2_HANDLER() : ZQRESOURCEGLOBAL_SCENE_HANDLER(RESOURCE_TYPE_FONT2) {}
};

class ZQRESOURCEGLOBAL_TEXTURE_HANDLER : public ZQRESOURCEHANDLER {
public:
    ZQRESOURCEGLOBAL_TEXTURE_HANDLER() : ZQRESOURCEHANDLER(RESOURCE_TYPE_TXTR) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    void DumpCsv(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY* block, uint32_t blockIndex, uint32_t detail,
                 RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    const RESOURCE_SUBSYSTEM_HOOKS* hooks = nullptr;
};

class ZQRESOURCEGLOBAL_AUDIO_HANDLER : public ZQRESOURCEHANDLER {
public:
    ZQRESOURCEGLOBAL_AUDIO_HANDLER() : ZQRESOURCEHANDLER(RESOURCE_TYPE_AUDO) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    const RESOURCE_SUBSYSTEM_HOOKS* hooks = nullptr;
};

class ZQRESOURCEGLOBAL_AUDIOSTREAMBANK_HANDLER : public ZQRESOURCEHANDLER {
public:
    ZQRESOURCEGLOBAL_AUDIOSTREAMBANK_HANDLER() : ZQRESOURCEHANDLER(RESOURCE_TYPE_AUSB) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    const RESOURCE_SUBSYSTEM_HOOKS* hooks = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The registry object.

class ZQRESOURCE_GLOBAL {
public:
    class BOOT_TIME_INIT : public ZQLIBRARY::INIT_FUNCTION {
    public:
        void Run() override;
        ZQRESOURCE_GLOBAL* owner = nullptr;
    };

    // Lists empty, allocators and handlers unlinked. Only the engine's own registry
    // (Resource_GetGlobal) enters its BOOT_TIME_INIT in the init registry.
    ZQRESOURCE_GLOBAL();
    // Unloads every root context, unlinks every allocator and handler.
    ~ZQRESOURCE_GLOBAL();
    ZQRESOURCE_GLOBAL(const ZQRESOURCE_GLOBAL&) = delete;
    ZQRESOURCE_GLOBAL& operator=(const ZQRESOURCE_GLOBAL&) = delete;

    ZQRESOURCEHANDLER_SENTINEL handlers;
    ZQRESOURCEALLOCATOR_SENTINEL allocators;
    ZQRESOURCECONTEXT_SENTINEL contexts;
    BOOT_TIME_INIT bootTimeInit;
    void (*previousDumpHook)(ZQHEAPINTERFACE*, ZQSTRINGBUFFER*, void*, uint32_t, void*);
    void* previousDumpHookUser;
    uint32_t dumpHookInstalled;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR contextData;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR contextDataHigh;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR dram;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR dramHigh;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR vram;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR vramHigh;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR sram;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR sramHigh;
    ZQRESOURCEGLOBAL_SCENE_HANDLER sceneHandler;
    ZQRESOURCEGLOBAL_TEXTURE_HANDLER textureHandler;
    ZQRESOURCEGLOBAL_FONT2_HANDLER font2Handler;
    ZQRESOURCEGLOBAL_AUDIO_HANDLER audioHandler;
    ZQRESOURCEGLOBAL_AUDIOSTREAMBANK_HANDLER audioStreamBankHandler;
    RESOURCE_SUBSYSTEM_HOOKS hooks;
};

// The engine's registry, built by static initialisation.
ZQRESOURCE_GLOBAL* Resource_GetGlobal();
// The start-up work of BOOT_TIME_INIT on any registry: sets up the eight heap allocators over
// the game heap (and the graphics heap, which is the game heap here) and the sound heap, links
// them and the five engine handlers. A null sound heap means the game heap. With
// `installDumpHook` the resource system's heap-dump row hook goes in front of the current one.
void ResourceGlobal_Start(ZQRESOURCE_GLOBAL* global, ZQHEAPINTERFACE* gameHeap, ZQHEAPINTERFACE* soundHeap,
                          uint32_t installDumpHook);
// The sound heap's source for the engine's registry (the sound code sets it; until then the
// game heap serves). Takes effect at the next start.
void Resource_SetSoundHeapSource(RESOURCE_HEAP_SOURCE source);
void ResourceGlobal_SetHooks(ZQRESOURCE_GLOBAL* global, const RESOURCE_SUBSYSTEM_HOOKS* hooks);

// Registration of a subsystem's handler with a registry.
void Resource_RegisterHandler(ZQRESOURCE_GLOBAL* global, ZQRESOURCEHANDLER* handler);
void Resource_RegisterAllocator(ZQRESOURCE_GLOBAL* global, ZQRESOURCEALLOCATOR* allocator);

// The record of the first match: with a package hash only that root context is searched, with 0
// every root context, newest first. `outContext` (optional) receives the owning context.
RESOURCE_RECORD* Resource_Find(ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT** outContext, NAME_HASH package,
                               NAME_HASH name, NAME_HASH type);
// The address of the resource's data of the key's block class, or null. `priority` goes to the
// owning context (async contexts use it for a streaming request).
void* Resource_Query(ZQRESOURCE_GLOBAL* root, int32_t priority, RESOURCE_KEY key);
// A direct load on the calling thread. On success the context becomes the child of the root
// context with the parent package hash, or else the newest root context. A failed load is
// unloaded again, so nothing of it stays in memory.
int32_t Resource_LoadContext(ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT* context, NAME_HASH package,
                             const char16_t* path, NAME_HASH parentPackage, ZQRESOURCEHANDLER* overrideHandlers,
                             ZQRESOURCEALLOCATOR* overrideAllocators, void* workBuffer, uint32_t workBufferSize,
                             const char16_t* file, int32_t line);
// Unlinks and unloads the first root context with that package hash; 0 when there is none.
int32_t Resource_UnloadRootContext(ZQRESOURCE_GLOBAL* root, NAME_HASH package);
// The first root context with that package hash, or null.
ZQRESOURCECONTEXT* Resource_FindRootContext(ZQRESOURCE_GLOBAL* root, NAME_HASH package);
// The game's name for the same look-up: the loaded context registered under the name key in a
// directory of loaded contexts (a registry's root list), or null.
ZQRESOURCECONTEXT* ResourceDir_FindContext(ZQRESOURCE_GLOBAL* directory, NAME_HASH hash);
void Resource_LinkRootContext(ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT* context);

// The heap-dump row hook: names the context and block of an address (detail 1 and up), then
// calls the hook that was installed before.
void Resource_DumpRowHook(ZQHEAPINTERFACE* heap, ZQSTRINGBUFFER* output, void* block, uint32_t detail, void* user);

// Names of hashes in dumps come from the debug link's name table when one is attached (the
// start-up sets a function over HashNames_Lookup); a name nobody knows prints as "(null)".
typedef const char16_t* (*RESOURCE_NAME_LOOKUP)(NAME_HASH hash);
void Resource_SetNameLookup(RESOURCE_NAME_LOOKUP lookup);
const char16_t* Resource_LookupName(NAME_HASH hash);

// ---------------------------------------------------------------------------------------------
// Enumeration of every context that holds a matching resource (hash 0 = any).

struct RESOURCE_ITERATOR {
    RESOURCE_RECORD* record;         // null once the enumeration has ended
    ZQRESOURCECONTEXT* context;      // where the record was found
    ZQRESOURCE_GLOBAL* root;         // the set being walked; null for a single context tree
    ZQRESOURCECONTEXT* rootContext;  // the tree being searched
    NAME_HASH package;               // the one child of the set, or 0 for all of them
    NAME_HASH name;
    NAME_HASH type;
};

// Over one context and its tree.
RESOURCE_RECORD* ResourceIter_Begin(RESOURCE_ITERATOR* iterator, ZQRESOURCECONTEXT* context, NAME_HASH name,
                                    NAME_HASH type);
// Over the root contexts of a registry: with a package hash only that child (nothing when the
// registry has none so named), with 0 every child, newest first, until one holds a match.
RESOURCE_RECORD* ResourceIter_BeginInSet(RESOURCE_ITERATOR* iterator, ZQRESOURCE_GLOBAL* set, NAME_HASH package,
                                         NAME_HASH name, NAME_HASH type);
// The next match in the same tree; then, when the whole set is walked, in the next children.
RESOURCE_RECORD* ResourceIter_Next(RESOURCE_ITERATOR* iterator);
// The next context in the order the search visits them: within the current tree, then the first
// of the set's next child (when the whole set is walked). Null at the end; the record is cleared.
ZQRESOURCECONTEXT* ContextIter_Next(RESOURCE_ITERATOR* iterator);
// The iterator's context asked for the data of its record (the context's Lookup); null without one.
void* ContextIter_Lookup(RESOURCE_ITERATOR* iterator, NAME_HASH blockClass, int32_t priority,
                         RESOURCE_CALLBACK callback, uintptr_t user);
