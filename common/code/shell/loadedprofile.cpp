/*
 * Keeps a two-entry table pairing each scratch record with its current owner. LoadedProfile_Init
 * comes first: until it claims the records, both entries hold null and LoadedProfile_Acquire has
 * nothing to lend. Three owners share two records, so a third owner gets null until another
 * releases.
 */
#include "common/code/shell/loadedprofile.h"

#include "common/code/shell/profile.h"

namespace {

struct LOADED_PROFILE {
    int32_t owner;
    PROFILE_SLOT* record;
};

LOADED_PROFILE g_loaded[2] = {{LOADED_PROFILE_NONE, nullptr}, {LOADED_PROFILE_NONE, nullptr}};

}  // namespace

void LoadedProfile_Init()
{
    for (int32_t i = 0; i < 2; ++i) g_loaded[i] = {LOADED_PROFILE_NONE, Profile_ClaimScratch(i)};
}

PROFILE_SLOT* LoadedProfile_Acquire(int32_t owner)
{
    if (owner < 0 || owner >= LOADED_PROFILE_NONE) return nullptr;
    // An owner that already holds a record gets the same one back, so it can't take both.
    PROFILE_SLOT* held = LoadedProfile_Find(owner);
    if (held != nullptr) return held;
    for (LOADED_PROFILE& l : g_loaded) {
        if (l.owner == LOADED_PROFILE_NONE && l.record != nullptr) {
            l.owner = owner;
            return l.record;
        }
    }
    return nullptr;
}

PROFILE_SLOT* LoadedProfile_Find(int32_t owner)
{
    // Without this check LOADED_PROFILE_NONE would match a free entry and hand out an unowned
    // record.
    if (owner < 0 || owner >= LOADED_PROFILE_NONE) return nullptr;
    for (const LOADED_PROFILE& l : g_loaded)
        if (l.owner == owner) return l.record;
    return nullptr;
}

int32_t LoadedProfile_GetOwner(const PROFILE_SLOT* record)
{
    for (const LOADED_PROFILE& l : g_loaded)
        if (record != nullptr && l.record == record) return l.owner;
    return LOADED_PROFILE_NONE;
}

int32_t LoadedProfile_Release(int32_t owner)
{
    for (LOADED_PROFILE& l : g_loaded)
        if (l.owner == owner) l.owner = LOADED_PROFILE_NONE;
    return LOADED_PROFILE_NONE;
}

void LoadedProfile_ReleaseSides()
{
    LoadedProfile_Release(LOADED_PROFILE_HOME);
    LoadedProfile_Release(LOADED_PROFILE_AWAY);
}
