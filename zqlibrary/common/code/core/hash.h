// Name hashes (CRC-32 of a name's characters) and the raw byte CRC.
#pragma once

#include <cstdint>

// Every name in the engine is looked up by this value; 0 means no name.
typedef uint32_t NAME_HASH;

// Limit that hashes the whole zero-terminated text.
constexpr uint32_t HASH_WHOLE_TEXT = 0x7FFFFFFFu;
// Hashing never looks further than this many characters, whatever the limit.
constexpr uint32_t HASH_MAX_CHARS = 0x800000u;

// Plain hashes: no folding.
NAME_HASH Hash_Wide(const char16_t* text, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_Narrow(const char* text, uint32_t limit = HASH_WHOLE_TEXT);
// 'a'..'z' folded to 'A'..'Z' on the fly; no other character is touched.
NAME_HASH Hash_WideNoCase(const char16_t* text, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_NarrowNoCase(const char* text, uint32_t limit = HASH_WHOLE_TEXT);
// 'A'..'Z' folded to 'a'..'z'.
NAME_HASH Hash_WideLower(const char16_t* text, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_NarrowLower(const char* text, uint32_t limit = HASH_WHOLE_TEXT);
// Continue a hash: Append(Hash(a), b) == Hash(a followed by b). With previous 0 the result is
// the plain hash of the whole text (the limit is not applied); an empty text returns previous.
NAME_HASH Hash_WideAppend(NAME_HASH previous, const char16_t* text, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_NarrowAppend(NAME_HASH previous, const char* text, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_WideAppendString(NAME_HASH previous, const char16_t* text);
// Continue a folded hash from `seed` over at most `limit` characters: NoCase folds 'a'..'z' to
// 'A'..'Z', the plain forms 'A'..'Z' to 'a'..'z'. Continue(b, NoCase(a)) == NoCase(a followed by
// b); seed 0 gives the folded hash of the text alone. A null or empty text, or a limit of 0,
// returns the seed.
NAME_HASH Hash_WideNoCaseContinue(const char16_t* text, NAME_HASH seed, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_NarrowNoCaseContinue(const char* text, NAME_HASH seed, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_WideContinue(const char16_t* text, NAME_HASH seed, uint32_t limit = HASH_WHOLE_TEXT);
NAME_HASH Hash_NarrowContinue(const char* text, NAME_HASH seed, uint32_t limit = HASH_WHOLE_TEXT);

// Standard CRC-32 (reflected, polynomial 0xEDB88320) of raw bytes.
uint32_t Crc32_OfBytes(const void* data, uint32_t length);
// Incremental form over a caller's state.
void Crc32_Reset(uint32_t* state);
void Crc32_AddByte(uint32_t* state, uint8_t byte);
void Crc32_AddBytes(uint32_t* state, const void* data, uint32_t length);
uint32_t Crc32_Final(uint32_t state);

// Compile-time NAME_HASH of a narrow ASCII tag (equals Hash_Narrow), for constants and case labels.
constexpr NAME_HASH Hash_NarrowConst(const char* text)
{
  if (text == nullptr || text[0] == 0) return 0;
  uint32_t state = 0xFFFFFFFFu;
  for (uint32_t i = 0; text[i] != 0 && i < HASH_MAX_CHARS; ++i) {
    state ^= static_cast<uint8_t>(text[i]);
    for (int bit = 0; bit < 8; ++bit) state = (state >> 1) ^ (0xEDB88320u & (0u - (state & 1u)));
  }
  return ~state;
}
