// The text registry: which characters belong to a static text id in the current language. An
// ordered list of text databases, each a resource context holding a text table found by the
// registry's table key; lookups take the first database (lowest priority value) that holds the id.
#pragma once

#include <cstdint>

#include "common/code/txt/texttable.h"
#include "core/hash.h"
#include "core/thread.h"
#include "zqresource/context.h"
#include "zqresource/zqcontextset.h"

constexpr NAME_HASH TEXT_KEY_TEXT = 0x0D1E4A73u;     // TEXT: the language module's table key
constexpr NAME_HASH TEXT_KEY_ENGLISH = 0xE33E3B9Cu;  // English: the fallback member

extern const char16_t TEXT_NOT_FOUND[];  // "TEXT NOT FOUND"

struct TEXT_DATABASE {
    TEXT_DATABASE* next;
    TEXT_DATABASE* prev;
    NAME_HASH name;
    const char16_t* label;
    ZQCONTEXTSET contextSet;
    ZQRESOURCECONTEXT* context;
    ZQSTATICCONTEXT languageContext;
    TEXT_TABLE* table;
    int32_t priority;
    int32_t ownsFile;
    // Outcome of the member load a database that owns its file waits for.
    int32_t loadResult;
};

enum : int32_t { TEXT_MISSING_LIMIT = 64 };

struct TEXT_REGISTRY {
    TEXT_DATABASE head;  // holds no table
    NAME_HASH key;
    THREAD_LOCK lock;
    // The ids asked for that no database holds, each once, while some database has a table (a screen
    // showing "TEXT NOT FOUND" names its id here); the first TEXT_MISSING_LIMIT are kept.
    uint32_t missing[TEXT_MISSING_LIMIT];
    int32_t missingCount;
};

struct TEXT_LOOKUP {
    const char16_t* text;
    THREAD_LOCK* lock;
};

TEXT_REGISTRY* TextRegistry_Get();
void TextRegistry_AddDatabase(TEXT_REGISTRY* registry, TEXT_DATABASE* database);
void TextRegistry_RemoveDatabase(TEXT_REGISTRY* registry, TEXT_DATABASE* database);
int32_t TextRegistry_SetKey(TEXT_REGISTRY* registry, NAME_HASH key);
TEXT_LOOKUP* TextRegistry_Lookup(TEXT_REGISTRY* registry, TEXT_LOOKUP* out, uint32_t id);
TEXT_LOOKUP* TextRegistry_LookupLocked(TEXT_REGISTRY* registry, TEXT_LOOKUP* out, uint32_t id);
void TextLookup_Release(TEXT_LOOKUP* lookup);
// The ids looked up and not found since the last clear (see TEXT_REGISTRY::missing).
int32_t TextRegistry_MissingCount(const TEXT_REGISTRY* registry);
uint32_t TextRegistry_GetMissing(const TEXT_REGISTRY* registry, int32_t index);
void TextRegistry_ClearMissing(TEXT_REGISTRY* registry);
// Pumps the engine's update functions until the loading manager has nothing queued.
void TextRegistry_WaitLoads();
// The registry's start-up and shutdown hooks (nothing to do).
void TextRegistry_Startup();
void TextRegistry_Shutdown();
// Only for tests: the registry back to empty, key 0.
void TextRegistry_Reset();

// The record's contexts are built and torn down with it; these set it empty and unload them.
void TextDatabase_Construct(TEXT_DATABASE* database);
void TextDatabase_Destroy(TEXT_DATABASE* database);
void TextDatabase_InitFromContext(TEXT_DATABASE* database, ZQRESOURCECONTEXT* context, NAME_HASH name,
                                  const char16_t* label, int32_t priority);
void TextDatabase_InitFromFile(TEXT_DATABASE* database, const char16_t* fileName, NAME_HASH name,
                               const char16_t* label, int32_t priority);
void TextDatabase_InitFromTable(TEXT_DATABASE* database, TEXT_TABLE* table, NAME_HASH name, int32_t priority);
void TextDatabase_Unload(TEXT_DATABASE* database);
int32_t TextDatabase_LoadForKey(TEXT_DATABASE* database, NAME_HASH key);
void TextDatabase_FindTable(TEXT_DATABASE* database, NAME_HASH key);

// The resource handler for main tables; kept apart from the engine's list (the localisation
// object's handlers fix the tables up).
class TEXT_DATABASE_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    TEXT_DATABASE_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(TEXT_TABLE_TYPE_MAIN) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};
ZQRESOURCEHANDLER* TextRegistry_GetHandler();
