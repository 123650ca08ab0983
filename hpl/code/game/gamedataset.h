// Game data sets: optional named bundles of presentation data, members of "gamedataset.iff",
// loaded on request into the game's data-set context set. A request's callback runs once the
// set is there, on the frame on which both consoles of a lock-step game reach the same barrier.
#pragma once

#include <cstdint>

#include "zqresource/context.h"

class ZQCONTEXTSET;

enum : int32_t {
    GAMEDATASET_WAITERS = 4,
    GAMEDATASET_NAME_LENGTH = 256,
    GAMEDATASET_BARRIER = 2,
};

// The argument is non-zero when the set is there, 0 when its load brought nothing.
typedef int32_t (*GAMEDATASET_CALLBACK)(int32_t available);

struct GAMEDATASET_STATE {
    int32_t holders;
    void* loadedSet;
    int32_t state;  // 0 idle, 1 loaded and waiting for the barrier request, 2 waiting for the barrier
    uint32_t currentKey;
    int32_t waiterCount;
    GAMEDATASET_CALLBACK waiters[GAMEDATASET_WAITERS];
    ZQCONTEXTSET* directory;
    ZQSTATICCONTEXT loadTarget;
};

void GameDataSet_Init();
void GameDataSet_Reset();
// Asks for the set "gamedataset_<name>". A second request for a loaded set calls back at once
// with 1. A request for another set while the current one is held, a fifth waiter and a name
// that does not fit are refused (answer 0).
int32_t GameDataSet_Request(const char16_t* name, GAMEDATASET_CALLBACK callback);
void GameDataSet_Hold();
void GameDataSet_Unhold();
void GameDataSet_UpdateWaiters();
GAMEDATASET_STATE* GameDataSet_GetState();

// Fills the kit's game data set slots.
void GameDataSet_InstallQueries();
