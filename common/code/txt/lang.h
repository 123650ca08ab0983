// The language module: which of eight languages the game speaks, picked at start-up from the
// system language (English when it has none of them), loaded from loc.iff and registered as the
// language text database; and the regional formats (date order, clock, decimal mark, day and
// month names) the engine formatter uses.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQCONTEXTSET;

enum : int32_t { LANG_COUNT = 8 };

constexpr NAME_HASH LANG_LOCALIZATION = 0x0DEED657u;  // LOCALIZATION: the loc.iff context
constexpr NAME_HASH LANG_ENGLISH = 0x2C830200u;       // english

void Lang_Init();
int32_t Lang_SetLanguage(int32_t index);
void Lang_Shutdown();
int32_t Lang_GetLanguage();
int32_t Lang_CountryIsNorthAmerica();
int32_t Lang_IsEnglish();
int32_t Lang_GetCount();
int32_t Lang_GetCurrentIndex();
NAME_HASH Lang_GetCurrentHash(NAME_HASH* out);
NAME_HASH Lang_GetHash(NAME_HASH* out, int32_t index);
uint32_t Lang_GetNameId(uint32_t* out, int32_t index);
int32_t Lang_IsAvailable(int32_t index);
int32_t Lang_FindByHash(NAME_HASH hash);
NAME_HASH Lang_MapSystemToGame(NAME_HASH* out, NAME_HASH systemHash);
NAME_HASH Lang_MapGameToSystem(NAME_HASH* out, NAME_HASH gameHash);
NAME_HASH Lang_GetDefault(NAME_HASH* out, int32_t forceEnglish);
void Lang_CheckAvailability();
NAME_HASH Lang_PickMember(NAME_HASH* out, ZQCONTEXTSET* contextSet, const char16_t* prefix);

// Regional options 1 to 6 (stored in the game options block); each set rebuilds the formats.
void Lang_SetOption(int32_t option, int32_t value);
int32_t Lang_GetOption(int32_t option);
int32_t Lang_GetDayFirst();
int32_t Lang_GetClock24();
int32_t Lang_GetDecimalComma();
void LangFormat_ApplyDefaults();
void LangFormat_Refresh();
