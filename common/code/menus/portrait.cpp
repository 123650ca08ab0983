/*
 * Turns a player or staff record into a portrait number, the number into a padded name and the
 * name into a hash, and asks the resource system for the texture of that name. Loading and
 * unloading go through the loading manager under one context name. The lookup does not test the
 * loaded flag: it goes by whether the texture is resident and otherwise turns to the fallback.
 */
#include "common/code/menus/portrait.h"

#include <cstdio>

#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "zqresource/asynccontext.h"
#include "zqresource/resource.h"

namespace {

struct PORTRAITS {
    ZQASYNCCONTEXT context;
    // Set as soon as the load is queued, so 1 does not mean that a texture is resident.
    int32_t loaded;
};
PORTRAITS g_portraits{};

TEXTURE_RECORD* QueryTexture(NAME_HASH package, NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
}

TEXTURE_RECORD* PortraitOf(const char16_t* package, int32_t number)
{
    const NAME_HASH pkg = Hash_Wide(package), name = Portrait_NameHash(number);
    // Asked only when resident, so that the query does not stream a portrait in from here.
    if (Resource_Find(Resource_GetGlobal(), nullptr, pkg, name, RESOURCE_TYPE_TXTR) != nullptr) {
        // A portrait that is found but cannot be queried also ends at the fallback.
        if (TEXTURE_RECORD* t = QueryTexture(pkg, name)) return t;
    }
    return QueryTexture(0, PORTRAIT_FALLBACK);
}

}  // namespace

void Portrait_LoadBundle(int32_t slots, const char16_t* fileName)
{
    Loading_LoadAsyncContext(Loading_GetManager(), &g_portraits.context, PORTRAIT_CONTEXT, fileName, slots, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, u"common/code/portrait", 47);
    g_portraits.loaded = 1;
}

void Portrait_UnloadBundle()
{
    Loading_UnloadByName(Loading_GetManager(), nullptr, PORTRAIT_CONTEXT, nullptr);
    g_portraits.loaded = 0;
}

int32_t Portrait_IsLoaded() { return g_portraits.loaded; }

const ZQASYNCCONTEXT* Portrait_GetContext() { return &g_portraits.context; }

int32_t Player_GetPortraitNumber(const PLAYER_RECORD* player)
{
    const int32_t id = player->playerId;
    // For example, 5123 gives 123, while 4999 and 7000 stay as they are.
    return id >= 5000 && id < 7000 ? id - 5000 : id;
}

int32_t Portrait_GetPersonNumber(const STAFF_RECORD* person) { return PORTRAIT_PERSON_BASE + person->word8; }

NAME_HASH Portrait_NameHash(int32_t number)
{
    // Any 16-bit id, and 7000 plus any person number, fits in five digits.
    char narrow[16];
    // Pads to four digits: 57 becomes "0057", and 12345 keeps its five.
    std::snprintf(narrow, sizeof narrow, "%04d", number);
    char16_t text[16];
    int32_t i = 0;
    // The digits are ASCII, so widening each char gives the same text for Hash_Wide.
    for (; narrow[i] != 0; ++i) text[i] = static_cast<char16_t>(narrow[i]);
    text[i] = 0;
    return Hash_Wide(text);
}

TEXTURE_RECORD* Portrait_GetTexture(const char16_t* package, const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    return PortraitOf(package, Player_GetPortraitNumber(player));
}

TEXTURE_RECORD* Portrait_GetPersonTexture(const char16_t* package, const STAFF_RECORD* person)
{
    if (person == nullptr) return QueryTexture(0, PORTRAIT_FALLBACK);
    return PortraitOf(package, Portrait_GetPersonNumber(person));
}
