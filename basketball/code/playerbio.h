// A rostered player's biography lines: the entries of the "playerbio" keyed string table whose
// first key is his biography id and whose second key names a field ("value" unless asked).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

constexpr const char16_t* PLAYERBIO_TABLE = u"playerbio";
constexpr const char16_t* PLAYERBIO_DEFAULT_FIELD = u"value";
constexpr uint32_t PLAYERBIO_TEXT_NONE = 0x1FA1EAA9u;   // the text of a line the player has not
constexpr uint32_t PLAYERBIO_VALUE_NONE = 0xD2BCF6FDu;  // the value of a player without a biography
// Bits of the player's flag byte that each mean he has no biography.
constexpr uint16_t PLAYERBIO_NO_BIO_FLAGS = 0x3u;

// The keys of a biography: the id written in decimal, a field name, each hashed.
uint32_t PlayerBio_IdKey(uint32_t bioId);
uint32_t PlayerBio_FieldKey(const char16_t* field);

// How many "value" lines the player's biography has (a generic request reads biography 0 for
// everyone); 0 for none or a player without a biography.
int32_t PlayerBio_GetCount(const PLAYER_RECORD* player, int32_t generic);
// The n-th line's text id of a field (null: "value"); PLAYERBIO_TEXT_NONE past the lines there are.
uint32_t* PlayerBio_GetText(uint32_t* out, const PLAYER_RECORD* player, int32_t n, const char16_t* field,
                            int32_t generic);
// The raw value of the line n modulo the lines of the field; PLAYERBIO_VALUE_NONE for a player
// without a biography, and the table's fallback when it has no line for him.
uint32_t* PlayerBio_GetValue(uint32_t* out, const PLAYER_RECORD* player, int32_t n, const char16_t* field,
                             int32_t generic);
