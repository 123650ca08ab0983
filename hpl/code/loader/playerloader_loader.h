// The player loader that records its loads instead of queuing them, so that the game loader's
// player items issue every player's loads in the loader's order.
#pragma once

#include <cstdint>

#include "hpl/code/game/gamedata.h"

// A load slot of a player loader: its context, the file and the context name.
struct PLAYERLOADER_LOAD_SLOT {
    ZQSTATICCONTEXT* context;
    char16_t fileName[PLAYERLOADER_NAME_LENGTH];
    char16_t contextName[PLAYERLOADER_NAME_LENGTH];
};

// Forgets every recorded load (the bind's first step).
void PlayerLoaderLoader_Bind(PLAYERLOADER_LOADER* loader);
// Records the slot's load under the context name "{tag}{slot number:X}". 0 when the table is
// full (a fifth load is refused) or the tag leaves no room for the name.
int32_t PlayerLoaderLoader_RequestLoad(PLAYERLOADER_LOADER* loader, PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag,
                                       int32_t (*done)(int32_t, void*), void* doneData);
void PlayerLoaderLoader_ReleaseLoad(PLAYERLOADER_LOADER* loader, PLAYERLOADER_LOAD_SLOT* slot);
int32_t PlayerLoaderLoader_GetCount(const PLAYERLOADER_LOADER* loader);
void PlayerLoaderLoader_LoadEntry(PLAYERLOADER_LOADER* loader, int32_t index);
void PlayerLoaderLoader_UnloadEntry(PLAYERLOADER_LOADER* loader, int32_t index);
