// Loaded profile slots: two scratch profile records lent out by owner (the home side, the away
// side, the VIP profile viewer) for profiles loaded from a file rather than signed in on a pad.
#pragma once

#include <cstdint>

struct PROFILE_SLOT;

enum LOADED_PROFILE_OWNER : int32_t {
    LOADED_PROFILE_HOME = 0,
    LOADED_PROFILE_AWAY = 1,
    LOADED_PROFILE_VIEWER = 2,
    LOADED_PROFILE_NONE = 3,
};

void LoadedProfile_Init();
PROFILE_SLOT* LoadedProfile_Acquire(int32_t owner);
PROFILE_SLOT* LoadedProfile_Find(int32_t owner);
int32_t LoadedProfile_GetOwner(const PROFILE_SLOT* record);
int32_t LoadedProfile_Release(int32_t owner);
void LoadedProfile_ReleaseSides();
