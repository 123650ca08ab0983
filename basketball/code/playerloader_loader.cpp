/*
 * Binding fills a table of load requests, and a caller then walks it by index to issue or unload
 * each one. The overrides forward to free functions, which call the game loader's versions by
 * qualified name, since a virtual call would come straight back here. Entries are valid from 0 to
 * count - 1 until the next bind.
 */
#include "basketball/code/playerloader_loader.h"

#include "common/code/shell/loading.h"
#include "core/wstr.h"

namespace {
constexpr const char16_t* kSourcePath = u"hpl/code/loader/playerloader_loader.cpp";
}

int32_t PLAYERLOADER_LOADER::Bind(GAME_PLAYER* p, int32_t v) { return PlayerLoaderLoader_Bind(this, p, v); }

int32_t PLAYERLOADER_LOADER::RequestLoad(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag, PLAYERLOADER_DONE done,
                                         void* data)
{
    return PlayerLoaderLoader_RequestLoad(this, slot, tag, done, data);
}

void PLAYERLOADER_LOADER::ReleaseLoad(PLAYERLOADER_LOAD_SLOT* slot) { PlayerLoaderLoader_ReleaseLoad(this, slot); }

int32_t PlayerLoaderLoader_Bind(PLAYERLOADER_LOADER* loader, GAME_PLAYER* player, int32_t value)
{
    // Both resets must precede the base bind, whose requests arrive through the virtual
    // RequestLoad: a stale issued flag would queue them instead of recording them.
    loader->count = 0;
    loader->issued = 0;
    return loader->PLAYERLOADER_GAME::Bind(player, value);
}

int32_t PlayerLoaderLoader_RequestLoad(PLAYERLOADER_LOADER* loader, PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag,
                                       PLAYERLOADER_DONE done, void* doneData)
{
    if (loader->issued) return loader->PLAYERLOADER_GAME::RequestLoad(slot, tag, done, doneData);
    if (loader->count < 0 || loader->count >= PLAYERLOADER_RECORDED_LOADS) return 0;
    const NAME_HASH key = PlayerLoader_NameSlot(slot, tag);
    if (key == 0) return 0;
    PLAYERLOADER_RECORDED_LOAD* entry = &loader->entries[loader->count];
    // Only the file name is copied; the context stays in the slot, so the slot must outlive the
    // entry.
    entry->context = &slot->context;
    entry->key = key;
    Str_CopyBounded(entry->fileName, slot->fileName, PLAYERLOADER_NAME_LENGTH);
    entry->done = done;
    entry->doneData = doneData;
    ++loader->count;
    return 1;
}

void PlayerLoaderLoader_ReleaseLoad(PLAYERLOADER_LOADER*, PLAYERLOADER_LOAD_SLOT*) {}

int32_t PlayerLoaderLoader_GetCount(const PLAYERLOADER_LOADER* loader) { return loader->count; }

void PlayerLoaderLoader_LoadEntry(PLAYERLOADER_LOADER* loader, int32_t index)
{
    if (index < 0 || index >= loader->count) return;
    // Set by the first valid entry, so requests made between two entries already bypass the table.
    loader->issued = 1;
    PLAYERLOADER_RECORDED_LOAD* entry = &loader->entries[index];
    Loading_LoadStaticContext(Loading_GetManager(), entry->context, entry->key, entry->fileName, nullptr, nullptr,
                              nullptr, entry->done, entry->doneData, kSourcePath, __LINE__);
}

void PlayerLoaderLoader_UnloadEntry(PLAYERLOADER_LOADER* loader, int32_t index)
{
    if (index < 0 || index >= loader->count) return;
    // The entry and count stay unchanged.
    Loading_UnloadByName(Loading_GetManager(), nullptr, loader->entries[index].key, nullptr);
}
