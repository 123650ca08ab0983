// Online skins: a downloaded package that re-dresses the online screens. It holds a skin table
// (per menu, values chosen by the selected service notice) and a text database "skin" that
// overrides menu texts. Skins load from a file or from memory through the memory file device
// "skinmem:".
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

struct MENU_CONTROLLER;

constexpr NAME_HASH SKINDATA_RESOURCE_TYPE = 0x76129AD8u;
constexpr NAME_HASH SKINDATA_PACKAGE = 0x8523ED55u;
constexpr NAME_HASH SKINDATA_RESOURCE_QUERY_TYPE = 0x86A1AC9Eu;  // what a skin entry's word 0 names
inline constexpr const char16_t* SKINDATA_DEVICE = u"skinmem:";
inline constexpr const char16_t* SKINDATA_TEXT_DATABASE = u"skin";
enum : int32_t {
    SKINDATA_PATH_UNITS = 275,  // with the terminator
    SKINDATA_RECORD_SIZE = 540,
    SKINDATA_RECORD_DIGEST = 380,
    SKINDATA_TEXT_PRIORITY = 900,
};

// A skin entry: the resource it names, then count (key, value) pairs.
struct SKIN_ENTRY {
    NAME_HASH resource;
    uint32_t count;
    struct {
        uint32_t key, value;
    } pairs[1];  // count of them
};

// The table block. Stored, each entry word is self-relative (p at address a means a + p - 1;
// 0 none); the handler turns them into addresses.
struct SKIN_TABLE {
    uint32_t count;
    struct {
        NAME_HASH menu;
        SKIN_ENTRY* entry;
    } entries[1];  // count of them
};
static_assert(sizeof(SKIN_ENTRY*) == 4, "the table's entry words hold addresses");

class SKINDATA_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    SKINDATA_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(SKINDATA_RESOURCE_TYPE) {}
    // Keeps the block as the skin table with its entry words made addresses. 0, nothing changed,
    // without a block or when a count or an entry passes the block's end.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

void SkinData_MountDevice();
void SkinData_Unmount();
// 1 when the skin loaded. With fromFile the name is a path that must exist; else the skin is
// the memory device's file of that name.
int32_t SkinData_Load(const char16_t* name, int32_t fromFile);
int32_t SkinData_LoadFromMemory(const char16_t* name, const void* data, uint32_t size);
// Keeps the data's digest in the skin record and, while mounted, loads it under the record's name.
int32_t SkinData_Install(const void* data, uint32_t size);
void SkinData_UnloadPackage();
void* SkinData_FindResource(const char16_t* menuName);
uint32_t SkinData_GetMenuValue(MENU_CONTROLLER* menu);
SKIN_TABLE* SkinData_GetTable();
uint8_t* SkinData_GetRecord();
void SkinData_ClearRecord();
// The loaded skin's path (empty without one) and whether its text database is registered.
const char16_t* SkinData_GetPath();
int32_t SkinData_IsMounted();
