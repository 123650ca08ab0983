/*
 * Turns an avatar number into a three-digit name, hashes that name and looks the picture up among
 * the global resources under one context hash. Loading and unloading share a single static record,
 * which holds the async context, the loaded flag and the name buffer. Stepping wraps around the
 * range, while lookups reject numbers outside it and end at the fallback picture.
 */
#include "common/code/shell/vipavatar.h"

#include "common/code/shell/loading.h"
#include "core/hash.h"
#include "zqresource/resource.h"

namespace {

struct VIP_AVATARS {
    ZQASYNCCONTEXT context;
    int32_t loaded;
    char16_t name[8];
};

VIP_AVATARS g_avatars;

constexpr const char16_t* kSourcePath = u"common/code/shell/vipavatar.cpp";

// The remainder keeps the sign of n in C++, so a negative result needs one more count added: -1
// becomes 70, and 71 becomes 0.
int32_t Wrap(int32_t n) {
    n %= VIP_AVATAR_COUNT;
    return n < 0 ? n + VIP_AVATAR_COUNT : n;
}

bool InRange(int32_t n) { return n >= VIP_AVATAR_FIRST && n <= VIP_AVATAR_LAST; }

NAME_HASH NameHash(int32_t n) { return Hash_Wide(VipAvatar_Name(n)); }

}  // namespace

int32_t VipAvatar_FirstNumber() { return VIP_AVATAR_FIRST; }
int32_t VipAvatar_LastNumber() { return VIP_AVATAR_LAST; }
int32_t VipAvatar_Next(int32_t n) { return VipAvatar_Step(n, 1); }
int32_t VipAvatar_Previous(int32_t n) { return VipAvatar_Step(n, -1); }

int32_t VipAvatar_Step(int32_t n, int32_t count) {
    // Both terms are reduced before the addition, so a huge count cannot overflow the sum. From
    // 70, one step gives 71 and wraps to 0.
    return Wrap(Wrap(n) + count % VIP_AVATAR_COUNT);
}

// Each call overwrites the same buffer, and the presence and texture lookups call this too, so
// copy the text if it must outlast them.
const char16_t* VipAvatar_Name(int32_t n) {
    const int32_t v = Wrap(n);
    g_avatars.name[0] = static_cast<char16_t>(u'0' + v / 100);
    g_avatars.name[1] = static_cast<char16_t>(u'0' + v / 10 % 10);
    g_avatars.name[2] = static_cast<char16_t>(u'0' + v % 10);
    g_avatars.name[3] = 0;
    return g_avatars.name;
}

const char16_t* VipAvatar_FileName(int32_t inGame) { return inGame ? u"vipavatars_ingame.iff" : u"vipavatars.iff"; }

void VipAvatar_Load(int32_t entryCount, int32_t inGame) {
    LOADING_THREAD* loading = Loading_GetManager();
    // The one context record is reused, so an earlier load is released before the next begins.
    if (g_avatars.loaded) Loading_UnloadByName(loading, nullptr, VIP_AVATAR_CONTEXT_HASH, nullptr);
    Loading_LoadAsyncContext(loading, &g_avatars.context, VIP_AVATAR_CONTEXT_HASH, VipAvatar_FileName(inGame), entryCount,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSourcePath, __LINE__);
    // Set as soon as the load is requested, so the flag does not tell whether the pictures have
    // arrived.
    g_avatars.loaded = 1;
}

void VipAvatar_Unload() {
    if (g_avatars.loaded) Loading_UnloadByName(Loading_GetManager(), nullptr, VIP_AVATAR_CONTEXT_HASH, nullptr);
    g_avatars.loaded = 0;
}

int32_t VipAvatar_IsLoaded() { return g_avatars.loaded; }

int32_t VipAvatar_IsPresent(int32_t n) {
    // Without this test the name would wrap, and 71 would find picture 000.
    if (!InRange(n)) return 0;
    return Resource_Find(Resource_GetGlobal(), nullptr, VIP_AVATAR_CONTEXT_HASH, NameHash(n), VIP_AVATAR_TEXTURE_TYPE) !=
                   nullptr
               ? 1
               : 0;
}

TEXTURE_RECORD* VipAvatar_GetTexture(int32_t n) {
    if (VipAvatar_IsPresent(n)) {
        return static_cast<TEXTURE_RECORD*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, VIP_AVATAR_CONTEXT_HASH, NameHash(n), VIP_AVATAR_TEXTURE_TYPE, nullptr, 0}));
    }
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, VIP_AVATAR_FALLBACK_HASH, VIP_AVATAR_TEXTURE_TYPE, nullptr, 0}));
}

