/*
 * Collects static context loads in a fixed table and starts or undoes them later by index. Bind
 * must come first, since it sets the count that bounds everything else. RequestLoad then fills
 * entries in call order, and that position is the index the load and unload calls take. Both pass
 * the hash of the composed context name, which is how an unload names what its load brought in.
 */
#include "hpl/code/loader/playerloader_loader.h"

#include "common/code/shell/loading.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/wstr.h"

namespace {
constexpr const char16_t* kSourcePath = u"hpl/code/loader/playerloader_loader.cpp";
}

void PlayerLoaderLoader_Bind(PLAYERLOADER_LOADER* loader) { loader->count = 0; }

int32_t PlayerLoaderLoader_RequestLoad(PLAYERLOADER_LOADER* loader, PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag,
                                       int32_t (*done)(int32_t, void*), void* doneData)
{
    if (loader->count < 0 || loader->count >= PLAYERLOADER_RECORDED_LOADS) return 0;
    // The low 32 bits of the slot's address are its number: tag "home" and 0x1A40 give "home1A40",
    // so slots sharing a tag get different names.
    const uint32_t number = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(slot));
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&tag), Fmt_Arg(&number)}};
    const int32_t length = Fmt_Compose(slot->contextName, PLAYERLOADER_NAME_LENGTH, u"{0}{1:X}", args);
    if (length >= PLAYERLOADER_NAME_LENGTH) return 0;
    PLAYERLOADER_RECORDED_LOAD* entry = &loader->entries[loader->count];
    entry->context = slot->context;
    entry->key = Hash_Wide(slot->contextName);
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
    PLAYERLOADER_RECORDED_LOAD* entry = &loader->entries[index];
    Loading_LoadStaticContext(Loading_GetManager(), entry->context, entry->key, entry->fileName, nullptr, nullptr,
                              nullptr, entry->done, entry->doneData, kSourcePath, __LINE__);
}

// The entry stays recorded, so LoadEntry can issue it again.
void PlayerLoaderLoader_UnloadEntry(PLAYERLOADER_LOADER* loader, int32_t index)
{
    if (index < 0 || index >= loader->count) return;
    Loading_UnloadByName(Loading_GetManager(), nullptr, loader->entries[index].key, nullptr);
}
