// Player portraits: head shots of the rosters' players and other people, textures of one archive
// loaded into an asynchronous context of its own. A portrait not yet resident (or missing) shows
// the generic "nophoto" texture.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEXTURE_RECORD;
struct ZQASYNCCONTEXT;

inline constexpr NAME_HASH PORTRAIT_CONTEXT = 0x5373A8B7u;  // also the package of its textures
inline constexpr NAME_HASH PORTRAIT_FALLBACK = 0x6DD2264Cu;  // "nophoto"
inline constexpr const char16_t* PORTRAIT_FILE = u"portrait.iff";
inline constexpr int32_t PORTRAIT_PERSON_BASE = 7000;

// Queues the archive into the portrait context with that many resident slots; nothing waits.
void Portrait_LoadBundle(int32_t slots, const char16_t* fileName);
void Portrait_UnloadBundle();
int32_t Portrait_IsLoaded();
const ZQASYNCCONTEXT* Portrait_GetContext();

// The player's 16-bit id; ids 5000 to 6999 share the portraits 0 to 1999.
int32_t Player_GetPortraitNumber(const PLAYER_RECORD* player);
// A person that is not a player: 7000 plus the person's number.
int32_t Portrait_GetPersonNumber(const STAFF_RECORD* person);
// The name hash of a portrait number ("%04d").
NAME_HASH Portrait_NameHash(int32_t number);

// The player's portrait in the package when resident, else the fallback, else null (null for no
// player).
TEXTURE_RECORD* Portrait_GetTexture(const char16_t* package, const PLAYER_RECORD* player);
// The same for a person; a null person gives the fallback.
TEXTURE_RECORD* Portrait_GetPersonTexture(const char16_t* package, const STAFF_RECORD* person);
