// The player loader that records its loads instead of queuing them, so that the game loader's
// player items issue every player's loads in the loader's order.
#pragma once

#include <cstdint>

#include "basketball/code/playerloader.h"

enum : int32_t {
    PLAYERLOADER_RECORDED_LOADS = 4,
};

// A load the loader recorded instead of queuing: the game loader's player item issues it.
struct PLAYERLOADER_RECORDED_LOAD {
    ZQSTATICCONTEXT* context;
    uint32_t key;  // NAME_HASH of the context name
    char16_t fileName[PLAYERLOADER_NAME_LENGTH];
    PLAYERLOADER_DONE done;
    void* doneData;
};

class PLAYERLOADER_LOADER : public PLAYERLOADER_GAME {
public:
    int32_t Bind(GAME_PLAYER* player, int32_t value) override;
    int32_t RequestLoad(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag, PLAYERLOADER_DONE done, void* data) override;
    void ReleaseLoad(PLAYERLOADER_LOAD_SLOT* slot) override;

    PLAYERLOADER_RECORDED_LOAD entries[PLAYERLOADER_RECORDED_LOADS] = {};
    int32_t count = 0;
    // Set once the game loader issued the table: loads asked for later (a new pair of shoes)
    // go through the creation queue, as nobody would issue them from the table.
    int32_t issued = 0;
};

// Forgets every recorded load, then binds the player as the game's loader does (its requests
// land in the table).
int32_t PlayerLoaderLoader_Bind(PLAYERLOADER_LOADER* loader, GAME_PLAYER* player, int32_t value);
// Records the slot's load under the context name "{tag}{slot number:X}". 0 when the table is
// full (a fifth load is refused) or the tag leaves no room for the name. After the table was
// issued, the load is queued as the game's own loader queues it.
int32_t PlayerLoaderLoader_RequestLoad(PLAYERLOADER_LOADER* loader, PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag,
                                       PLAYERLOADER_DONE done, void* doneData);
void PlayerLoaderLoader_ReleaseLoad(PLAYERLOADER_LOADER* loader, PLAYERLOADER_LOAD_SLOT* slot);
int32_t PlayerLoaderLoader_GetCount(const PLAYERLOADER_LOADER* loader);
void PlayerLoaderLoader_LoadEntry(PLAYERLOADER_LOADER* loader, int32_t index);
void PlayerLoaderLoader_UnloadEntry(PLAYERLOADER_LOADER* loader, int32_t index);
