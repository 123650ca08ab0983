// Formatting operations for game records: the engine formatter hands the record itself as an
// argument, and the operation reads parameter names from the placeholder's format text
// ({0:WINS}, {0:SCORE:QUARTER_2:HOME}) to write the chosen field, often through a localised text.
// An unknown or missing parameter name writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/format.h"

struct TEXTFMT_RANKING_ENTRY {
    int32_t rank;
    uint16_t gamesPlayed;
    uint16_t wins;
    uint16_t disconnects;
    char16_t name[33];  // zero-terminated
};
static_assert(offsetof(TEXTFMT_RANKING_ENTRY, disconnects) == 8);
static_assert(offsetof(TEXTFMT_RANKING_ENTRY, name) == 10);

enum : uint8_t { GAME_RECORD_OVERTIME = 0x02 };

// A game of the roster image: packed date, the two teams' league indexes, flags, the ten period
// scores (home periods 1-4 and overtime, then away).
struct TEXTFMT_GAME_RECORD {
    uint32_t date;  // year - 2000 in bits 25-31, month 0-11 in 21-24, day in 16-20, time of day below
    int16_t home;
    int16_t away;
    uint8_t flags;
    uint8_t spare9;
    int16_t scores[10];
    uint8_t spare30[30];
};
static_assert(sizeof(TEXTFMT_GAME_RECORD) == 60);
static_assert(offsetof(TEXTFMT_GAME_RECORD, flags) == 8);
static_assert(offsetof(TEXTFMT_GAME_RECORD, scores) == 10);

struct TEXTFMT_NAME_PAIR {
    const char16_t* first;
    const char16_t* second;
};

void TextFmt_Possessive(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_NamePair(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_RankingEntry(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_GameRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_GameRecordDate(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// value = an online record owner (ONLINE_RECORD_OWNER): its figures come from its live player
// record while that reports itself valid, else from the copies the owner keeps.
void TextFmt_OnlineStats(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// value = an opponent of a player record (ONLINE_RECORD_OPPONENT): its name.
void TextFmt_RecordName(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
void TextFmt_SignedInt(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// TextFmt_Float is the float node operation of the text handles (texthandle.h).
// value = an int32_t amount: money in the locale's currency form without decimals ("{0}"), or
// by the placeholder's own numeric spec when it gives one.
void Text_FormatMoney(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
// value = an int32_t position from 1: the number in its ordinal form (the ordinal option of the
// number parameter), or as the placeholder's own options say.
void Text_FormatRank(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec);
