// Statistic messages: short texts about the game queued in four display columns. A message is an
// entry of one of 100 types; the type fixes its column, priority and up to three text builders. A
// column's entries form a circular list in rising priority behind a head slot; the display shows
// the current entry and marks it shown each frame so that its time runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct STAT_MESSAGE;

enum : int32_t {
    STATMSG_TYPES = 100,
    STATMSG_COLUMNS = 4,
    STATMSG_SLOTS = 16,  // one of them the head
    STATMSG_BUILDERS = 3,
    STATMSG_CATEGORIES = 24,
    STATMSG_LEADERS = 5,
    STATMSG_SEASON_SPLIT = 14,  // splits below are of the game or recent games
    STATMSG_PLAYER_SUBJECTS = 98,  // packed subjects below name players, from here teams
};

typedef void (*STATMSG_BUILDER)(TEXT_HANDLE* out, const STAT_MESSAGE* entry);

struct STAT_MESSAGE_TYPE {
    int32_t column;
    int32_t priority;
    STATMSG_BUILDER builders[STATMSG_BUILDERS];
};

struct STAT_MESSAGE {
    int32_t column;
    int32_t type;
    int32_t category;
    int32_t rank;
    int32_t split;
    TEAM_RECORD* team;
    PLAYER_RECORD* player;
    int32_t priority;
    float timer;
    float duration;
    int32_t shown;
    int32_t repeats;
    int32_t aux;
    int32_t variant;
    int32_t head;
    int32_t free;
    STAT_MESSAGE* next;
    STAT_MESSAGE* previous;
};
static_assert(sizeof(STAT_MESSAGE) == 18 * 4);
static_assert(offsetof(STAT_MESSAGE, priority) == 28);
static_assert(offsetof(STAT_MESSAGE, next) == 64);

struct STAT_MESSAGE_COLUMN {
    int32_t index;
    STAT_MESSAGE slots[STATMSG_SLOTS];
    STAT_MESSAGE lastShown;
    STAT_MESSAGE* head;
    STAT_MESSAGE* current;
};

// The eight bytes the special events and the pre-game overlay hand over.
struct STAT_MESSAGE_PACKED {
    uint8_t type, category, subject, count, split, seconds, rank, aux;
};
static_assert(sizeof(STAT_MESSAGE_PACKED) == 8);

const STAT_MESSAGE_TYPE* StatMsg_GetType(int32_t type);  // null outside the table

// ---- Store ----
int32_t StatMsg_Init();
void StatMsg_Clear();
int32_t StatMsg_IsReady();
void StatMsg_Update(float dt);
void StatMsg_MarkAllShown();
void StatMsg_ExtendCurrent(int32_t column, float seconds);
float StatMsg_GetCurrentTimer(int32_t column);
float StatMsg_GetCurrentDuration(int32_t column);
int32_t StatMsg_GetActiveColumn();
int32_t StatMsg_GetActiveColumnLayout(float* a, float* b);
int32_t StatMsg_GetColumn0Rank();
int32_t StatMsg_GetActiveRank();
int32_t StatMsg_GetColumn3Aux();

// ---- Adding and removing ----
void StatMsg_AddPacked(const STAT_MESSAGE_PACKED* packed);
void StatMsg_Add(int32_t type, int32_t category, int32_t split, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t count,
                 float duration, int32_t rank, int32_t aux);
STAT_MESSAGE* StatMsg_New(int32_t type, int32_t category, int32_t split, PLAYER_RECORD* player, TEAM_RECORD* team,
                          int32_t count, float duration, int32_t rank, int32_t aux);
void StatMsg_InsertInColumn(STAT_MESSAGE* entry);
void StatMsg_Insert(STAT_MESSAGE_COLUMN* column, STAT_MESSAGE* entry);
void StatMsg_RemoveColumn0UpTo(int32_t priority);
void StatMsg_RemoveColumn0All();

// ---- Texts ----
int32_t StatMsg_BuildCurrentText(int32_t column, TEXT_HANDLE* out, int32_t builder);
int32_t StatMsg_BuildLastShownText(int32_t column, TEXT_HANDLE* out, int32_t builder);
int32_t StatMsg_BuildTypeText(int32_t type, TEXT_HANDLE* out, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t builder);

// ---- Lists ----
void StatMsg_UpdateColumn(STAT_MESSAGE_COLUMN* column, float dt);
void StatMsg_ClearEntry(STAT_MESSAGE* entry);
int32_t StatMsg_FindFreeSlot(const STAT_MESSAGE_COLUMN* column);
void StatMsg_InitColumnList(STAT_MESSAGE_COLUMN* column);
int32_t StatMsg_IsColumnEmpty(const STAT_MESSAGE_COLUMN* column);
void StatMsg_Unlink(STAT_MESSAGE* entry);
STAT_MESSAGE_COLUMN* StatMsg_GetColumn(int32_t column);  // null outside 0..3
STAT_MESSAGE* StatMsg_GetSlot(int32_t column, int32_t slot);
int32_t StatMsg_IsGameSplit(int32_t split);
int32_t StatMsg_GetPlayerStatId(int32_t category, int32_t split);  // 0 outside the table
int32_t StatMsg_GetTeamStatId(int32_t category, int32_t split);

// ---- Argument converters (each answers a missing team or player with the no-value text) ----
void StatMsgArg_None(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_NoValue(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_TeamName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_HomeName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_AwayName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_OpponentName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_PlayerName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_PlayerShortName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_CategoryName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_CategoryName2(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_TeamStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_HomeStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_AwayStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_PlayerStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_PlayerPoints(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
// The player's value of the message's statistic row as an integer.
void StatMsgArg_PlayerStatCount(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_PlayerFouls(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_PlayerFoulsOrdinal(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_TeamFouls(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_TeamFoulsOrdinal(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_MultiDoubleNote(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_SplitName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_SplitName2(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_RecentHigh(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_RecentLow(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_RecentHighGame(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_RecentLowGame(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_RunScore(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_RunTime(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestPlace(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestRoundScore(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestRound(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestDunkNumber(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestDunkName(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestDunkScore(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
void StatMsgArg_ContestRoundTotal(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
// n as "st", "nd", "rd" or "th" ordinal text.
void StatMsgArg_Ordinal(TEXT_HANDLE* out, int32_t n);
// Which ordinal form n takes: 0 st, 1 nd, 2 rd, 3 th.
int32_t StatMsg_OrdinalForm(int32_t n);
// A value of the statistic formatted by its kind (count, decimal or percentage form).
void StatMsg_FormatValue(TEXT_HANDLE* out, int32_t category, int32_t statId, float value);
// A run's time as its two numbers: whole minutes and the seconds left (of the truncated seconds).
void StatMsg_RunTimeParts(float seconds, int32_t* minutes, int32_t* rest);
// The percentage form's two numbers: v x 100 and its tenths digit.
void StatMsg_PercentParts(float v, float* percent, int32_t* tenths);

// ---- The texts of message kinds 0 to 61 ----
// The text id of a kind's variant (0 outside kinds 0 to 61 and the three variants).
uint32_t StatMessage_GetTextId(int32_t kind, int32_t variant);
// The variant's text with its arguments converted from the message; nothing for other kinds.
void StatMessage_BuildText(TEXT_HANDLE* out, const STAT_MESSAGE* entry, int32_t variant);
// 1 when a draw of the global generator is at least x.
int32_t StatMessage_Chance(float x);
