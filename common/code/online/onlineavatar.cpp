/*
 * Keeps a pointer to the avatar index inside its loaded resource block and resolves packed 32-bit
 * avatar references against it. The handler's Load checks the block and publishes the pointer,
 * Unload withdraws it, and the index queries start from it, so their answers change as the archive
 * comes and goes. A reference leads through its category to a list, and list and set together pick
 * a run of items; the item found supplies the texture hash for the icon lookup. The same state
 * holds the local avatar's record, which AvatarIndex_Init empties.
 */
#include "common/code/online/onlineavatar.h"

#include <cstring>

#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "zqresource/context.h"

namespace {

struct AVATAR_STATE {
    const AVATAR_INDEX* index;
    AVATAR_RECORD local;
    AVATARINDEX_RESOURCE_HANDLER handler;
    ZQSTATICCONTEXT slot;
};

AVATAR_STATE& State()
{
    static AVATAR_STATE s{};
    return s;
}

const AVATAR_ITEM* Items(const AVATAR_INDEX* index)
{
    return reinterpret_cast<const AVATAR_ITEM*>(reinterpret_cast<const uint8_t*>(index) + AVATAR_ITEM_TABLE);
}

// The end of run (set, list): the start of the next run, or the total after the last.
uint32_t RunEnd(const AVATAR_INDEX* index, uint32_t run)
{
    return run + 1 < AVATAR_SETS * AVATAR_LISTS ? index->starts[run + 1] : index->total;
}

const AVATAR_ITEM* ItemOfReference(const AVATAR_RECORD* record)
{
    if (record == nullptr) return nullptr;
    const AVATAR_CATEGORY* category = AvatarIndex_GetCategory(record->reference & 0xFFFu);
    if (category == nullptr) return nullptr;
    // Reference 0x02005003 asks for set 2, item 5, category 3; the category only supplies the
    // list, and AvatarIndex_GetItemAt rejects a set or item out of range.
    return AvatarIndex_GetItemAt((record->reference >> 12) & 0xFFFu, category->list, record->reference >> 24);
}

void* FindIcon(NAME_HASH texture)
{
    return Resource_Query(Resource_GetGlobal(), 0,
                          RESOURCE_KEY{RESOURCE_CLASS_DRAM, AVATARINDEX_ICON_PACKAGE, texture, RESOURCE_TYPE_TXTR, nullptr, 0});
}

}  // namespace

int32_t AVATARINDEX_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("avatar index refused: the resource has no data block");
        return 0;
    }
    const AVATAR_INDEX* index = reinterpret_cast<const AVATAR_INDEX*>(block);
    // The size is tested first because the unsigned subtraction would wrap on a shorter block, and
    // dividing avoids the overflow that total x 20 could have. A 464-byte block leaves 100 bytes,
    // so a total of up to 5 passes.
    if (size < AVATAR_ITEM_TABLE || index->total > (size - AVATAR_ITEM_TABLE) / AVATAR_ITEM_SIZE) {
        ZQ_WARNING("avatar index refused: its items pass the end of its block");
        return 0;
    }
    // A start may equal the next one, which makes an empty run, but never exceed it:
    // AvatarIndex_CountItems subtracts the two unsigned values, and the ordering up to the total
    // keeps each item inside the checked block.
    for (uint32_t run = 0; run < AVATAR_SETS * AVATAR_LISTS; ++run) {
        if (index->starts[run] > RunEnd(index, run)) {
            ZQ_WARNING("avatar index refused: its item runs do not follow each other up to the total");
            return 0;
        }
    }
    for (const AVATAR_CATEGORY& c : index->categories) {
        if (c.list >= AVATAR_LISTS) {
            ZQ_WARNING("avatar index refused: a category names a list other than 0 to 2");
            return 0;
        }
    }
    // Set only after the checks, so a refused block leaves the earlier index in use.
    State().index = index;
    return 1;
}

int32_t AVATARINDEX_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    // The pointer goes with the block it points into.
    if (reinterpret_cast<const uint8_t*>(State().index) == Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM))
        State().index = nullptr;
    return 1;
}

void AvatarIndex_Init()
{
    AVATAR_STATE& s = State();
    s.index = nullptr;
    s.local = AVATAR_RECORD{};
    // A second start finds the index of the first still loaded: it goes, and is loaded again.
    if (Loading_IsContextInUse(Loading_GetManager(), &s.slot))
        Loading_UnloadByName(Loading_GetManager(), nullptr, AVATARINDEX_PACKAGE, nullptr);
    // Unlinking first keeps a repeated start from linking the same handler twice; linking comes
    // before the load is queued so that the handler is there when the block arrives.
    ResourceHandler_Unlink(&s.handler);
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, &s.handler);
    Loading_LoadStaticContext(Loading_GetManager(), &s.slot, AVATARINDEX_PACKAGE, AVATARINDEX_FILE, nullptr, nullptr, nullptr,
                              nullptr, nullptr, u"common/code/online/onlineavatar", 94);
}

void AvatarIndex_Shutdown()
{
    AVATAR_STATE& s = State();
    Loading_UnloadByName(Loading_GetManager(), nullptr, AVATARINDEX_PACKAGE, nullptr);
    ResourceHandler_Unlink(&s.handler);
    s.index = nullptr;
}

const AVATAR_INDEX* AvatarIndex_Get() { return State().index; }

const AVATAR_CATEGORY* AvatarIndex_GetCategory(uint32_t category)
{
    const AVATAR_INDEX* index = State().index;
    if (index == nullptr || category >= AVATAR_CATEGORIES) return nullptr;
    return &index->categories[category];
}

const AVATAR_ITEM* AvatarIndex_GetItemAt(uint32_t item, uint32_t list, uint32_t set)
{
    const AVATAR_INDEX* index = State().index;
    if (index == nullptr || list >= AVATAR_LISTS || set >= AVATAR_SETS) return nullptr;
    if (item >= AvatarIndex_CountItems(list, set)) return nullptr;
    // The item number counts from the start of its run: item 3 of set 1, list 2 is entry starts[5]
    // + 3.
    return &Items(index)[index->starts[set * AVATAR_LISTS + list] + item];
}

const AVATAR_ITEM* AvatarIndex_GetItem(const AVATAR_RECORD* record) { return ItemOfReference(record); }

uint32_t AvatarIndex_CountItems(uint32_t list, uint32_t set)
{
    const AVATAR_INDEX* index = State().index;
    if (index == nullptr || list >= AVATAR_LISTS || set >= AVATAR_SETS) return 0;
    const uint32_t run = set * AVATAR_LISTS + list;
    return RunEnd(index, run) - index->starts[run];
}

uint32_t AvatarIndex_GetFirstWord() { return State().index != nullptr ? State().index->header : 0; }

NAME_HASH* AvatarIndex_GetItemTexture(NAME_HASH* out, const AVATAR_RECORD* record)
{
    const AVATAR_ITEM* item = ItemOfReference(record);
    *out = item != nullptr ? item->texture : 0;
    return out;
}

// A null record or an unknown category still runs the query, with texture hash 0.
void* AvatarIndex_FindCategoryIcon(const AVATAR_RECORD* record)
{
    const AVATAR_CATEGORY* c = record != nullptr ? AvatarIndex_GetCategory(record->reference & 0xFFFu) : nullptr;
    return FindIcon(c != nullptr ? c->iconTexture : 0);
}

void* AvatarIndex_FindItemIcon(const AVATAR_RECORD* record)
{
    NAME_HASH texture = 0;
    return FindIcon(*AvatarIndex_GetItemTexture(&texture, record));
}

AVATAR_RECORD* Avatar_GetLocal() { return &State().local; }

char16_t* Avatar_GetName(AVATAR_RECORD* record) { return record->name; }

void Avatar_SetLocal(const AVATAR_RECORD* record)
{
    if (record != nullptr) std::memcpy(&State().local, record, sizeof(AVATAR_RECORD));
}

void Avatar_FromUserRecord(AVATAR_RECORD* out, const uint8_t* userRecord)
{
    *out = AVATAR_RECORD{};
    std::memcpy(&out->reference, userRecord + 144, sizeof out->reference);
    // Copies 63 units, bytes 16 to 141 of the user record, and leaves the last unit for the
    // terminator, so a name that fills its field still ends.
    std::memcpy(out->name, userRecord + 16, (AVATAR_NAME_UNITS - 1) * sizeof(char16_t));
    out->name[AVATAR_NAME_UNITS - 1] = 0;
}

int32_t Avatar_Commit() { return 1; }
