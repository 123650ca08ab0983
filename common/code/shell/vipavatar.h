// VIP avatars: 71 numbered pictures (0 to 70) in an archive of their own, loaded as an async
// context for the menus or for a game, and a fallback picture for a number the archive lacks.
#pragma once

#include <cstdint>

#include "zqresource/asynccontext.h"

struct TEXTURE_RECORD;

enum : int32_t { VIP_AVATAR_FIRST = 0, VIP_AVATAR_LAST = 70, VIP_AVATAR_COUNT = 71 };
enum : uint32_t {
    VIP_AVATAR_CONTEXT_HASH = 0x75978EB9u,
    VIP_AVATAR_FALLBACK_HASH = 0x36657114u,
    VIP_AVATAR_TEXTURE_TYPE = 0x5C369069u,
};

int32_t VipAvatar_FirstNumber();
int32_t VipAvatar_LastNumber();
int32_t VipAvatar_Next(int32_t n);
int32_t VipAvatar_Previous(int32_t n);
// count steps forward, or backward for a negative count, wrapping between 0 and 70; a number
// outside 0..70 is first brought into that range the same way.
int32_t VipAvatar_Step(int32_t n, int32_t count);
// "%03d" of n (brought into 0..70) in a static buffer of 8 characters.
const char16_t* VipAvatar_Name(int32_t n);
const char16_t* VipAvatar_FileName(int32_t inGame);
void VipAvatar_Load(int32_t entryCount, int32_t inGame);
void VipAvatar_Unload();
int32_t VipAvatar_IsLoaded();
// A number outside 0..70 is never present and gives the fallback.
int32_t VipAvatar_IsPresent(int32_t n);
TEXTURE_RECORD* VipAvatar_GetTexture(int32_t n);
