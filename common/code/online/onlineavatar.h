// Online avatars: every online user's picture is one item of the avatar index, named by a 32-bit
// reference (set, category, item). The index archive "onlineavatarindex.iff" is loaded at start-up
// and kept; its handler keeps a pointer into the loaded block, so the index is valid exactly
// while the archive stays loaded.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

constexpr NAME_HASH AVATARINDEX_RESOURCE_TYPE = 0x1A3A5394u;
constexpr NAME_HASH AVATARINDEX_PACKAGE = 0x7AEB7FDBu;       // ONLINEAVATARINDEX
constexpr NAME_HASH AVATARINDEX_ICON_PACKAGE = 0x97EB71E8u;  // the package the icons' textures live in
inline constexpr const char16_t* AVATARINDEX_FILE = u"onlineavatarindex.iff";
enum : uint32_t {
    AVATAR_SETS = 3,
    AVATAR_LISTS = 3,
    AVATAR_CATEGORIES = 40,  // the category table fills bytes 44 to 363
    AVATAR_CATEGORY_TABLE = 44,
    AVATAR_ITEM_TABLE = 364,
    AVATAR_ITEM_SIZE = 20,
    AVATAR_NAME_UNITS = 64,
};

// Reference bits: 0-11 category, 12-23 item inside the category's run, 24-31 set.
constexpr uint32_t Avatar_MakeReference(uint32_t set, uint32_t category, uint32_t item)
{
    return (set << 24) | ((item & 0xFFFu) << 12) | (category & 0xFFFu);
}

struct AVATAR_RECORD {
    uint32_t reference;
    char16_t name[AVATAR_NAME_UNITS];
};
static_assert(sizeof(AVATAR_RECORD) == 132);

struct AVATAR_CATEGORY {
    uint32_t list;        // 0 to 2
    NAME_HASH iconTexture;
};
static_assert(sizeof(AVATAR_CATEGORY) == 8);

struct AVATAR_ITEM {
    uint32_t word0;
    NAME_HASH texture;
    uint32_t word2, word3;
    uint32_t screenWord;  // read by the online screens
};
static_assert(sizeof(AVATAR_ITEM) == AVATAR_ITEM_SIZE);

// The data block, read in place.
struct AVATAR_INDEX {
    uint32_t header;
    uint32_t total;
    uint32_t starts[AVATAR_SETS * AVATAR_LISTS];  // set x 3 + list: the run's first item
    AVATAR_CATEGORY categories[AVATAR_CATEGORIES];
    // AVATAR_ITEM items[total] follow
};
static_assert(sizeof(AVATAR_INDEX) == AVATAR_ITEM_TABLE);

class AVATARINDEX_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    AVATARINDEX_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(AVATARINDEX_RESOURCE_TYPE) {}
    // Keeps the block as the index. 0, the index unchanged, without a block or with one whose
    // items pass its end, whose runs do not follow each other up to the total or whose
    // categories name a list other than 0 to 2.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// GameInit: links the handler and queues the index's load (without waiting for it).
void AvatarIndex_Init();
// The program's exit: drops the index and unlinks the handler.
void AvatarIndex_Shutdown();
const AVATAR_INDEX* AvatarIndex_Get();

// Every query answers null or 0 while no index is loaded; a reference whose set, category or item
// lies outside the index answers null or 0 as well.
const AVATAR_CATEGORY* AvatarIndex_GetCategory(uint32_t category);
const AVATAR_ITEM* AvatarIndex_GetItemAt(uint32_t item, uint32_t list, uint32_t set);
const AVATAR_ITEM* AvatarIndex_GetItem(const AVATAR_RECORD* record);
uint32_t AvatarIndex_CountItems(uint32_t list, uint32_t set);
uint32_t AvatarIndex_GetFirstWord();
// out = the referenced item's texture name hash (0 without record, index or item).
NAME_HASH* AvatarIndex_GetItemTexture(NAME_HASH* out, const AVATAR_RECORD* record);
void* AvatarIndex_FindCategoryIcon(const AVATAR_RECORD* record);
void* AvatarIndex_FindItemIcon(const AVATAR_RECORD* record);

AVATAR_RECORD* Avatar_GetLocal();
char16_t* Avatar_GetName(AVATAR_RECORD* record);
// Copies the record into the local avatar; nothing without one.
void Avatar_SetLocal(const AVATAR_RECORD* record);
// The avatar record of an account user record (reference at byte 144, name at byte 16).
void Avatar_FromUserRecord(AVATAR_RECORD* out, const uint8_t* userRecord);
int32_t Avatar_Commit();
