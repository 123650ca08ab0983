/*
 * Keeps one skin package loaded at a time, read from a named file or from bytes held in an
 * in-memory file device, and answers menu lookups from the table inside it. SkinData_MountDevice
 * comes first: it registers the device and the resource handler, and until then loads return 0 and
 * lookups find nothing. A load drops the previous skin, waits for the loader, then adds the
 * package's text database. The resource handler checks the table, turns its offsets into addresses
 * and publishes it in the shared state, where the lookups find entries by the hash of a menu's
 * name.
 */
#include "common/code/online/skindata.h"

#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/online/crypto.h"
#include "common/code/shell/loading.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/txt/textregistry.h"
#include "core/lib.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "zqresource/context.h"

namespace {

struct SKIN_STATE {
    SKIN_TABLE* table;
    char16_t path[SKINDATA_PATH_UNITS];
    int32_t mounted;
    int32_t textAdded;
    // Holds the skin's name as UTF-16 from byte 0, then the MD5 digest of its data at
    // SKINDATA_RECORD_DIGEST.
    uint8_t record[SKINDATA_RECORD_SIZE];
    ZQMEMORYFILEDEVICE device;
    // One slot, so the device holds a single skin file at a time.
    MEMORY_FILE_ENTRY files[1];
    SKINDATA_RESOURCE_HANDLER handler;
    ZQSTATICCONTEXT context;
    TEXT_DATABASE text;
    bool constructed;
};

SKIN_STATE& State()
{
    static SKIN_STATE s{};
    if (!s.constructed) {
        TextDatabase_Construct(&s.text);
        s.constructed = true;
    }
    return s;
}

uint32_t Length(const char16_t* text)
{
    uint32_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// Copies at most limit units and the terminator.
void Copy(char16_t* out, const char16_t* text, uint32_t limit)
{
    uint32_t n = 0;
    for (; n < limit && text[n] != 0; ++n) out[n] = text[n];
    out[n] = 0;
}

// The first entry with the menu's hash wins. Null means no table, no match or an entry stored with
// a null pointer, and callers treat these alike.
const SKIN_ENTRY* FindEntry(NAME_HASH menu)
{
    const SKIN_STATE& s = State();
    if (!s.mounted || s.table == nullptr) return nullptr;
    for (uint32_t i = 0; i < s.table->count; ++i)
        if (s.table->entries[i].menu == menu) return s.table->entries[i].entry;
    return nullptr;
}

}  // namespace

int32_t SKINDATA_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("skin refused: the resource has no skin table");
        return 0;
    }
    auto Word = [block](uint32_t at) {
        uint32_t w;
        std::memcpy(&w, block + at, 4);
        return w;
    };
    // The size test comes first because it guards both the read of the count and the subtraction.
    // Dividing keeps a huge count from overflowing: a 44-byte block admits at most (44 - 4) / 8 =
    // 5 entries.
    if (size < 4 || Word(0) > (size - 4) / 8) {
        ZQ_WARNING("skin refused: its table's count passes the end of its block");
        return 0;
    }
    const uint32_t n = Word(0);
    const uint32_t tableEnd = 4 + 8 * n;
    // Every entry is checked before any word is turned into an address: a refused table stays
    // as it was stored. An entry lies after the table, whose pointer words the fix-up rewrites:
    // one inside it would read a rewritten word as its count.
    for (uint32_t i = 0; i < n; ++i) {
        // A stored pointer is relative to its own word plus one, so that 0 can mean null. With two
        // entries the table ends at 20, and a first pointer of 13, at offset 8, gives 8 + 13 - 1 =
        // 20, the earliest place allowed.
        const uint32_t at = 8 + 8 * i, p = Word(at);
        if (p == 0) continue;
        const uint32_t target = at + p - 1;  // wraps past the end for a pointer before the block
        // The order matters: size - target is meaningful only once target > size is ruled out. An
        // entry has an 8-byte head, whose second word counts the 8-byte pairs behind it. In a
        // 44-byte block, an entry at 20 may have (44 - 20 - 8) / 8 = 2 pairs.
        if (target % 4 != 0 || target < tableEnd || target > size || size - target < 8 ||
            Word(target + 4) > (size - target - 8) / 8) {
            ZQ_WARNING("skin refused: a table entry lies outside the package");
            return 0;
        }
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t at = 8 + 8 * i, p = Word(at);
        const uintptr_t address = p == 0 ? 0 : reinterpret_cast<uintptr_t>(block) + at + p - 1;
        std::memcpy(block + at, &address, 4);
    }
    State().table = reinterpret_cast<SKIN_TABLE*>(block);
    return 1;
}

int32_t SKINDATA_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    // The table is cleared only if it is the one in this record's block, so unloading another
    // resource leaves the current skin's table alone.
    if (reinterpret_cast<uint8_t*>(State().table) == Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM))
        State().table = nullptr;
    return 1;
}

void SkinData_MountDevice()
{
    SKIN_STATE& s = State();
    if (s.mounted) return;
    s.table = nullptr;
    s.path[0] = 0;
    s.textAdded = 0;
    std::memset(s.record, 0, sizeof s.record);
    MemoryDevice_Init(&s.device, Hash_Wide(SKINDATA_DEVICE), s.files, sizeof s.files);
    File_RegisterDevice(&s.device);
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, &s.handler);
    s.mounted = 1;
}

void SkinData_Unmount()
{
    SKIN_STATE& s = State();
    if (!s.mounted) return;
    // The package goes while the device is still registered, since unloading may delete the skin's
    // file from it.
    SkinData_UnloadPackage();
    File_UnregisterDevice(Hash_Wide(SKINDATA_DEVICE));
    ResourceHandler_Unlink(&s.handler);
    s.mounted = 0;
}

int32_t SkinData_Load(const char16_t* name, int32_t fromFile)
{
    SKIN_STATE& s = State();
    if (!s.mounted || name == nullptr) return 0;
    // The old skin is gone even when the new one then fails to load. After SkinData_LoadFromMemory
    // the path is already empty, so this call does not delete the file just stored.
    SkinData_UnloadPackage();
    if (fromFile) {
        FILE_INFO info;
        if (!File_GetFileInfo(&info, name)) return 0;
        Copy(s.path, name, SKINDATA_PATH_UNITS - 1);
    } else {
        const uint32_t device = Length(SKINDATA_DEVICE);
        Copy(s.path, SKINDATA_DEVICE, device);
        // The limit leaves room for the device prefix and the terminator; a longer name is cut.
        Copy(s.path + device, name, SKINDATA_PATH_UNITS - 1 - device);
    }
    LOADING_THREAD* loader = Loading_GetManager();
    Loading_LoadStaticContext(loader, &s.context, SKINDATA_PACKAGE, s.path, nullptr, nullptr, nullptr, nullptr, nullptr,
                              u"common/code/online/skindata", 306);
    // The wait makes the load synchronous, and finding the package's root context afterwards is
    // the test of success.
    Loading_WaitIdle(loader);
    if (Resource_FindRootContext(Resource_GetGlobal(), SKINDATA_PACKAGE) == nullptr) {
        s.path[0] = 0;  // a failed load leaves no skin to unload
        return 0;
    }
    TextDatabase_InitFromContext(&s.text, &s.context, Hash_Wide(SKINDATA_TEXT_DATABASE), SKINDATA_TEXT_DATABASE,
                                 SKINDATA_TEXT_PRIORITY);
    TextRegistry_AddDatabase(TextRegistry_Get(), &s.text);
    s.textAdded = 1;
    return 1;
}

int32_t SkinData_LoadFromMemory(const char16_t* name, const void* data, uint32_t size)
{
    SKIN_STATE& s = State();
    if (!s.mounted || name == nullptr) return 0;
    // The loaded skin goes first: its file's entry is the one the new file takes.
    SkinData_UnloadPackage();
    if (!MemoryDevice_SetFile(&s.device, Hash_Wide(name), data, size)) return 0;
    return SkinData_Load(name, 0);
}

int32_t SkinData_Install(const void* data, uint32_t size)
{
    SKIN_STATE& s = State();
    // The digest is stored even when the device is not mounted and the install returns 0.
    Crypto_Md5Digest(data, size, s.record + SKINDATA_RECORD_DIGEST);
    if (!s.mounted) return 0;
    char16_t name[SKINDATA_RECORD_DIGEST / 2];
    // The name comes from the record, so the caller fills it in through SkinData_GetRecord
    // beforehand. The last unit is forced to zero, which ends a name that fills the whole field.
    std::memcpy(name, s.record, sizeof name);
    name[SKINDATA_RECORD_DIGEST / 2 - 1] = 0;
    return SkinData_LoadFromMemory(name, data, size);
}

void SkinData_UnloadPackage()
{
    SKIN_STATE& s = State();
    // The text database was set up from the package's context, so it leaves the registry before
    // the package is unloaded.
    if (s.textAdded) {
        TextRegistry_RemoveDatabase(TextRegistry_Get(), &s.text);
        s.text.table = nullptr;
        s.textAdded = 0;
    }
    Loading_UnloadByName(Loading_GetManager(), nullptr, SKINDATA_PACKAGE, nullptr);
    if (s.path[0] != 0) {
        // Only a skin of the memory device leaves a file to delete; a named file stays.
        const uint32_t device = Length(SKINDATA_DEVICE);
        if (std::memcmp(s.path, SKINDATA_DEVICE, device * sizeof(char16_t)) == 0) s.device.DeviceDeleteFile(s.path + device);
    }
    s.path[0] = 0;
    s.table = nullptr;
}

void* SkinData_FindResource(const char16_t* menuName)
{
    const SKIN_ENTRY* e = menuName != nullptr ? FindEntry(Hash_Wide(menuName)) : nullptr;
    if (e == nullptr) return nullptr;
    return Resource_Query(Resource_GetGlobal(), 0,
                          RESOURCE_KEY{RESOURCE_CLASS_DRAM, SKINDATA_PACKAGE, e->resource, SKINDATA_RESOURCE_QUERY_TYPE, nullptr, 0});
}

uint32_t SkinData_GetMenuValue(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return 0;
    const MENU_DEFINITION* top = Menu_GetTop(menu);
    if (top == nullptr || top->name == nullptr) return 0;
    const SKIN_ENTRY* e = FindEntry(Hash_Wide(top->name));
    if (e == nullptr) return 0;
    // The pending value selects among the menu's pairs. The first match wins, and 0 is returned
    // when there is none, which a caller cannot tell from a stored 0.
    const uint32_t pending = Notices_GetSelectedPending();
    for (uint32_t i = 0; i < e->count; ++i)
        if (e->pairs[i].key == pending) return e->pairs[i].value;
    return 0;
}

SKIN_TABLE* SkinData_GetTable() { return State().table; }
uint8_t* SkinData_GetRecord() { return State().record; }
void SkinData_ClearRecord() { std::memset(State().record, 0, SKINDATA_RECORD_SIZE); }
const char16_t* SkinData_GetPath() { return State().path; }
int32_t SkinData_IsMounted() { return State().mounted; }
