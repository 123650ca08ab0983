// Field formatters of the league's game records: a text's placeholder names a field of its
// argument by key ("{0:NAME}", "{0:NAME:LAST}", "{1:TEAM:CITY}") and the formatter of the
// argument's type writes that field. A null argument, a missing or unknown key, or a coded value
// outside its table writes nothing. The value each formatter takes is a pointer to the record
// pointer (a position formatter takes a pointer to an int32_t).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/format.h"
#include "core/hash.h"

struct ARENA_RECORD;
struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEAM_RECORD;

// A team's field by the placeholder's remaining keys (the team's name when there are none); the
// game records' TEAM field writes its side's team through it.
void Team_FormatName(ZQSTRINGBUFFER* out, const void* team, const char16_t* spec);
// Team keys: NAME, CITY, SHORT, WINS, LOSSES, RECORD (wins-losses).
void TextFmt_TeamRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// Player keys: NAME with FULL (default), FIRST, INITIAL or LAST (the name-order flag puts the family
// name first in the full and initial forms); FIRST; LAST; NUMBER; POSITION with the position's
// keys; HEIGHT (feet and inches); TEAM with the team's keys.
void TextFmt_PlayerRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// Positions 0..5: the full name by default, SHORT the short one.
void TextFmt_Position(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// Arena key: NAME (the default).
void TextFmt_ArenaRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);

// Person keys (staff of the league): NAME with FULL (default), FIRST or LAST; FIRST; LAST.
void TextFmt_PersonRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);

inline FORMAT_ARG TextArg_Team(TEAM_RECORD* const* team) { return {team, TextFmt_TeamRecord}; }
inline FORMAT_ARG TextArg_Player(PLAYER_RECORD* const* player) { return {player, TextFmt_PlayerRecord}; }
inline FORMAT_ARG TextArg_Position(const int32_t* position) { return {position, TextFmt_Position}; }
inline FORMAT_ARG TextArg_Person(STAFF_RECORD* const* person) { return {person, TextFmt_PersonRecord}; }
inline FORMAT_ARG TextArg_Arena(ARENA_RECORD* const* arena) { return {arena, TextFmt_ArenaRecord}; }

// Text `id` formatted with one record argument. The handle's characters live in a small ring of
// kept buffers: show it within the frame (a layout field prints it at once).
TEXT_HANDLE RecordFields_MakeText(uint32_t id, FORMAT_ARG arg);

// One key of a placeholder's spec (up to ':' or '}'), case-folded; *spec moves past a ':' to the
// sub-key, or to null at the end of the placeholder. 0 when there is none.
NAME_HASH RecordFields_NextKey(const char16_t** spec);
