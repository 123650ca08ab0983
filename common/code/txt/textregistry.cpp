/*
 * Finds a text by its id in a ring of text databases sorted by priority, taking the first one
 * whose table has a text for it. Adding a database loads its tables for the registry's current
 * key, or for English if that fails, and then links it in; changing the key takes all databases
 * out and adds them again. The registry's lock guards changes to the ring and to the list of
 * missing ids. A locked lookup keeps that lock until TextLookup_Release, so the two calls must be
 * paired.
 */
#include "common/code/txt/textregistry.h"

#include <cstdio>
#include <new>

#include "common/code/shell/loading.h"
#include "core/debugout.h"
#include "core/lib.h"

const char16_t TEXT_NOT_FOUND[] = u"TEXT NOT FOUND";

namespace {

// Raw storage, so the registry is built by the first TextRegistry_Get and no static destructor
// runs for it at exit.
struct REGISTRY_HOLDER {
    alignas(TEXT_REGISTRY) uint8_t storage[sizeof(TEXT_REGISTRY)];
    TEXT_REGISTRY* registry;
};
REGISTRY_HOLDER g_holder = {{}, nullptr};

TEXT_DATABASE_RESOURCE_HANDLER g_handler;

// A node linked to itself is in no ring, and a head linked to itself is an empty one. Other
// functions test for exactly this.
void List_Init(TEXT_DATABASE* d)
{
    d->next = d;
    d->prev = d;
}

void List_Remove(TEXT_DATABASE* d)
{
    d->prev->next = d->next;
    d->next->prev = d->prev;
    // Linking the node to itself marks it as removed, so removing it again changes nothing.
    List_Init(d);
}

// The node must not be in a ring, since its old neighbours are not updated. Inserting before the
// head appends at the end.
void List_InsertBefore(TEXT_DATABASE* at, TEXT_DATABASE* d)
{
    d->next = at;
    d->prev = at->prev;
    at->prev->next = d;
    at->prev = d;
}

bool HasTable(const TEXT_REGISTRY* registry)
{
    for (const TEXT_DATABASE* d = registry->head.next; d != &registry->head; d = d->next)
        if (d->table != nullptr) return true;
    return false;
}

// Without any table every id is missing: nothing worth noting then.
void NoteMissing(TEXT_REGISTRY* registry, uint32_t id)
{
    if (!HasTable(registry)) return;
    // TextRegistry_LookupLocked gets here with the lock already held by the same thread, so the
    // lock must allow nested entry.
    Lock_Enter(&registry->lock);
    bool known = false;
    for (int32_t i = 0; i < registry->missingCount && !known; ++i) known = registry->missing[i] == id;
    // Once the list is full, further ids are neither stored nor printed.
    const bool note = !known && registry->missingCount < TEXT_MISSING_LIMIT;
    if (note) registry->missing[registry->missingCount++] = id;
    Lock_Leave(&registry->lock);
    // Once per id, so a run's output names every text a screen showed as "TEXT NOT FOUND".
    if (note) {
        char line[48];
        std::snprintf(line, sizeof line, "text not found: 0x%08X\n", static_cast<unsigned>(id));
        DebugOutput_Print(line, 0);
    }
}

// Completion callback of the load started in TextDatabase_LoadForKey; data is the database passed
// there.
int32_t Database_LoadDone(int32_t success, void* data)
{
    static_cast<TEXT_DATABASE*>(data)->loadResult = success;
    return 0;
}

}  // namespace

TEXT_REGISTRY* TextRegistry_Get()
{
    if (g_holder.registry == nullptr) {
        TEXT_REGISTRY* r = new (g_holder.storage) TEXT_REGISTRY();
        TextDatabase_Construct(&r->head);
        r->key = 0;
        r->missingCount = 0;
        Lock_Init(&r->lock);
        g_holder.registry = r;
    }
    return g_holder.registry;
}

// Unlinks the databases without unloading or destroying them.
void TextRegistry_Reset()
{
    TEXT_REGISTRY* r = TextRegistry_Get();
    while (r->head.next != &r->head) List_Remove(r->head.next);
    r->key = 0;
    r->missingCount = 0;
}

// Waits for the whole loading manager, not for one load, and runs the update functions meanwhile.
// TextRegistry_AddDatabase calls it with the registry's lock held.
void TextRegistry_WaitLoads()
{
    while (!Loading_IsIdle(&LOADING_MANAGER)) Lib_RunUpdateFunctions();
}

// The database must not be in a ring yet. It is linked even if neither key could be loaded;
// without a table, lookups pass over it.
void TextRegistry_AddDatabase(TEXT_REGISTRY* registry, TEXT_DATABASE* database)
{
    Lock_Enter(&registry->lock);
    // TextDatabase_InitFromFile starts loading the context set without waiting, and the membership
    // test in TextDatabase_LoadForKey needs that set.
    TextRegistry_WaitLoads();
    NAME_HASH key = registry->key;
    if (!TextDatabase_LoadForKey(database, key)) {
        // Just the local key changes. registry->key keeps the requested one, so the next key
        // change compares against the request.
        key = TEXT_KEY_ENGLISH;
        TextDatabase_LoadForKey(database, key);
    }
    TextDatabase_FindTable(database, key);
    // Lower priority values are searched first. The walk stops at an equal value, so among equals
    // the newest comes first: a new 5 added to 1, 5, 5 goes right after the 1.
    TEXT_DATABASE* at = registry->head.next;
    while (at != &registry->head && at->priority < database->priority) at = at->next;
    List_InsertBefore(at, database);
    Lock_Leave(&registry->lock);
}

void TextRegistry_RemoveDatabase(TEXT_REGISTRY* registry, TEXT_DATABASE* database)
{
    Lock_Enter(&registry->lock);
    if (database->next != database) List_Remove(database);
    Lock_Leave(&registry->lock);
}

int32_t TextRegistry_SetKey(TEXT_REGISTRY* registry, NAME_HASH key)
{
    // The same key again reloads nothing.
    if (key == registry->key) return 1;
    // Serves as the head of a temporary ring. All databases are moved there before the key
    // changes, because adding one reads registry->key and needs an unlinked node.
    TEXT_DATABASE local;
    List_Init(&local);
    while (registry->head.next != &registry->head) {
        Lock_Enter(&registry->lock);
        TEXT_DATABASE* d = registry->head.next;
        List_Remove(d);
        List_InsertBefore(&local, d);
        Lock_Leave(&registry->lock);
    }
    registry->key = key;
    // Must run until the ring is empty: a database left in it would keep pointers to this stack
    // object.
    while (local.next != &local) {
        TEXT_DATABASE* d = local.next;
        List_Remove(d);
        TextRegistry_AddDatabase(registry, d);
    }
    return 1;
}

TEXT_LOOKUP* TextRegistry_Lookup(TEXT_REGISTRY* registry, TEXT_LOOKUP* out, uint32_t id)
{
    // Without a lock in the result, TextLookup_Release has nothing to leave.
    out->lock = nullptr;
    for (TEXT_DATABASE* d = registry->head.next; d != &registry->head; d = d->next) {
        if (d->table == nullptr) continue;
        TEXT_TABLE_ENTRY* e = TextTable_FindLocked(d->table, id);
        // An entry without text does not hide another database's text for the id.
        if (e != nullptr && e->text != nullptr) {
            out->text = e->text;
            return out;
        }
    }
    // The result's text is therefore not null even for an unknown id.
    out->text = TEXT_NOT_FOUND;
    NoteMissing(registry, id);
    return out;
}

TEXT_LOOKUP* TextRegistry_LookupLocked(TEXT_REGISTRY* registry, TEXT_LOOKUP* out, uint32_t id)
{
    Lock_Enter(&registry->lock);
    TextRegistry_Lookup(registry, out, id);
    // Set after the lookup, which clears this field.
    out->lock = &registry->lock;
    return out;
}

void TextLookup_Release(TEXT_LOOKUP* lookup)
{
    lookup->text = nullptr;
    if (lookup->lock != nullptr) {
        THREAD_LOCK* lock = lookup->lock;
        // Cleared before leaving, so a second release of the same result does not leave the lock
        // twice.
        lookup->lock = nullptr;
        Lock_Leave(lock);
    }
}

int32_t TextRegistry_MissingCount(const TEXT_REGISTRY* registry) { return registry->missingCount; }

uint32_t TextRegistry_GetMissing(const TEXT_REGISTRY* registry, int32_t index)
{
    return index >= 0 && index < registry->missingCount ? registry->missing[index] : 0u;
}

void TextRegistry_ClearMissing(TEXT_REGISTRY* registry)
{
    Lock_Enter(&registry->lock);
    registry->missingCount = 0;
    Lock_Leave(&registry->lock);
}

void TextRegistry_Startup() {}
void TextRegistry_Shutdown() {}

void TextDatabase_Construct(TEXT_DATABASE* d)
{
    List_Init(d);
    d->name = 0;
    d->label = nullptr;
    d->context = nullptr;
    d->table = nullptr;
    d->priority = 0;
    d->ownsFile = 0;
    d->loadResult = 0;
}

void TextDatabase_Destroy(TEXT_DATABASE* d)
{
    // Unlinked before the contexts are unloaded, so no lookup can reach a table whose memory is
    // gone.
    if (d->next != d) List_Remove(d);
    d->languageContext.Unload();
    d->contextSet.Unload();
    d->table = nullptr;
}

void TextDatabase_InitFromContext(TEXT_DATABASE* d, ZQRESOURCECONTEXT* context, NAME_HASH name, const char16_t* label,
                                  int32_t priority)
{
    d->context = context;
    d->name = name;
    d->label = label;
    d->priority = priority;
    // With no file of its own, TextDatabase_LoadForKey reports success at once and the table is
    // searched for in the given context.
    d->ownsFile = 0;
}

void TextDatabase_InitFromFile(TEXT_DATABASE* d, const char16_t* fileName, NAME_HASH name, const char16_t* label,
                               int32_t priority)
{
    d->name = name;
    d->label = label;
    d->priority = priority;
    d->ownsFile = 1;
    d->context = &d->languageContext;
    // The stand-in manager constructs the set in place; it is this database's own.
    d->contextSet.~ZQCONTEXTSET();
    Loading_LoadContextSet(&LOADING_MANAGER, &d->contextSet, name, fileName, nullptr, nullptr, nullptr, nullptr,
                           nullptr, u"common/code/txt/textregistry", __LINE__);
}

void TextDatabase_InitFromTable(TEXT_DATABASE* d, TEXT_TABLE* table, NAME_HASH name, int32_t priority)
{
    d->table = table;
    // A null context makes TextDatabase_FindTable return early, so the given table survives being
    // added and every key change.
    d->context = nullptr;
    d->name = name;
    d->priority = priority;
    d->ownsFile = 0;
}

void TextDatabase_Unload(TEXT_DATABASE* d)
{
    // Needs the name, so it comes before the fields are cleared. The database stays in its ring,
    // where lookups skip it for its null table.
    Loading_UnloadByName(&LOADING_MANAGER, nullptr, d->name, nullptr);
    d->name = 0;
    d->label = nullptr;
    d->table = nullptr;
    d->priority = 0;
    d->context = nullptr;
    d->ownsFile = 0;
}

int32_t TextDatabase_LoadForKey(TEXT_DATABASE* d, NAME_HASH key)
{
    if (!d->ownsFile) return 1;
    // A key the set does not contain fails here, which sends TextRegistry_AddDatabase to its
    // English attempt.
    if (!ContextSet_IsMember(&d->contextSet, key)) return 0;
    // Cleared first, so that an earlier success cannot be taken for the result of this load.
    d->loadResult = 0;
    Loading_LoadIntoContext(&LOADING_MANAGER, &d->contextSet, key, &d->languageContext, Database_LoadDone, d,
                            u"common/code/txt/textregistry", __LINE__);
    TextRegistry_WaitLoads();
    return d->loadResult;
}

void TextDatabase_FindTable(TEXT_DATABASE* d, NAME_HASH key)
{
    if (d->context == nullptr) return;
    ZQRESOURCECONTEXT* owner = nullptr;
    // The main table wins; the patch type is tried when there is none.
    RESOURCE_RECORD* r = d->context->FindResource(&owner, key, TEXT_TABLE_TYPE_MAIN);
    if (r == nullptr) r = d->context->FindResource(&owner, key, TEXT_TABLE_TYPE_PATCH);
    if (r == nullptr) {
        // The previous table lived in this context, which no longer holds one: keeping its
        // address would read memory that has been unloaded.
        d->table = nullptr;
        return;
    }
    // The record may belong to a context other than the one asked; owner then names it, and the
    // address must be looked up there.
    d->table = static_cast<TEXT_TABLE*>((owner ? owner : d->context)->Lookup(r, RESOURCE_CLASS_DRAM, 0, nullptr, 0));
}

int32_t TEXT_DATABASE_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    return TextTable_LoadResource(record, directory) != nullptr ? 1 : 0;
}

int32_t TEXT_DATABASE_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    TextTable_UnloadResource(record, directory);
    // The result tells whether the record still has a block after the unload.
    return Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM) != nullptr ? 1 : 0;
}

ZQRESOURCEHANDLER* TextRegistry_GetHandler()
{
    return &g_handler;
}
