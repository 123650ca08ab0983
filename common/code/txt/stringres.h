// Keyed string tables: resources that map one or two 32-bit keys to values, nearly always text
// ids, so game code can pick a text by key and by a (often random) index among those sharing it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zqresource/resource.h"

constexpr NAME_HASH STRING_RESOURCE_TYPE = 0xF37C12D9u;
constexpr uint32_t STRINGRES_NOT_FOUND = 0x18396DEBu;

struct STRINGRES_ENTRY {
    uint32_t key0;
    uint32_t key1;
    uint32_t value;
};
static_assert(sizeof(STRINGRES_ENTRY) == 12);

struct STRINGRES_TABLE {
    int32_t count;
    STRINGRES_ENTRY* entries;  // stored: self-relative offset plus 1 (0: none)
};
static_assert(sizeof(STRINGRES_TABLE) == 8);
static_assert(offsetof(STRINGRES_TABLE, entries) == 4);

class STRING_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    STRING_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(STRING_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Checks a stored table of `size` bytes (count, entry array inside the block); 1 when sound, else
// 0 with the reason in `error`. Nothing is changed.
int32_t StringRes_Check(const uint8_t* block, uint32_t size, const char** error);

int32_t StringRes_RegisterHandler();
int32_t StringRes_UnregisterHandler();
// The loaded table of that package and name (null or empty names match any), or null.
STRINGRES_TABLE* StringRes_Find(const char16_t* package, const char16_t* table);

int32_t StringRes_Count(const char16_t* package, const char16_t* table);
int32_t StringRes_CountKey(const char16_t* package, const char16_t* table, uint32_t key0);
int32_t StringRes_CountKeys(const char16_t* package, const char16_t* table, uint32_t key0, uint32_t key1);
int32_t StringRes_CountGroups(const char16_t* package, const char16_t* table);

// Value forms write the value or STRINGRES_NOT_FOUND; text forms the value with bit 0 set or 0.
uint32_t* StringRes_ValueAt(uint32_t* out, const char16_t* package, const char16_t* table, int32_t index,
                            uint32_t* key0Out, uint32_t* key1Out);
uint32_t* StringRes_TextAt(uint32_t* out, const char16_t* package, const char16_t* table, int32_t index,
                           uint32_t* key0Out, uint32_t* key1Out);
uint32_t* StringRes_NthValueForKey(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                                   int32_t n, uint32_t* key1Out);
uint32_t* StringRes_NthTextForKey(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                                  int32_t n, uint32_t* key1Out);
uint32_t* StringRes_GetText(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                            uint32_t key1, int32_t n);
uint32_t* StringRes_PickText(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                             uint32_t key1, int32_t n);
