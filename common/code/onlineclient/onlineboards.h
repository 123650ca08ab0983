// Leaderboards (service 17): rows of statistics boards read by page or refreshed by id, and rows
// of typed values written; the row tables are shared by the readers (the leaderboard screens,
// the statistics reads) and the writers (the game's result reporting). Above them, the
// statistics request layer the online screens use: a status, and a staging table of rows.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_BOARDS_SERVICE = 17,
    ONLINE_BOARDS_VALUES_PER_ROW = 70,  // the pool holds 70 values a row on average
    ONLINE_BOARDS_NAME_UNITS = 20,
    ONLINE_STATS_ROWS_MAX = 10,
    ONLINE_STATS_KEYS_MAX = 71,
};

enum : int32_t {
    ONLINE_BOARDS_KEY_RANK = -1,
    ONLINE_BOARDS_KEY_SCORE = -2,
    ONLINE_BOARDS_KEY_TOTAL = -4,
    ONLINE_BOARDS_KEY_ROWS = -16,
};

enum : uint8_t {
    ONLINE_BOARDS_READ_PAGE = 1,
    ONLINE_BOARDS_REFRESH = 2,
    ONLINE_BOARDS_WRITE = 3,
    ONLINE_BOARDS_MARK = 4,
    ONLINE_BOARDS_WRITE_MARKED = 5,
};

enum ONLINE_STATS_STATUS : int32_t {
    ONLINE_STATS_IDLE = 0,  // or done
    ONLINE_STATS_RUNNING = 1,
    ONLINE_STATS_FAILED = 2,
};

// What replies and callers tried to put past the tables.
struct ONLINE_BOARDS_DROPS {
    uint32_t rows;
    uint32_t values;
    uint32_t names;
    uint32_t replies;  // cut short
};

void OnlineBoards_Alloc(uint32_t writeRows, uint32_t readRows);
int32_t OnlineBoards_Free();
// The row started, or -1 when the table is full (counted).
int32_t OnlineBoards_BeginWrite(uint8_t kind, const ONLINE_ID* id, uint8_t board);
// A null value is stored as all ones.
void OnlineBoards_AddValue(uint8_t type, uint8_t key, const void* value);
void OnlineBoards_EndWrite();
int32_t OnlineBoards_BeginRead(const ONLINE_ID* id, uint8_t board);
void OnlineBoards_EndRead();
// The first read row of that board and id, or -1.
int32_t OnlineBoards_FindRow(uint8_t board, const ONLINE_ID* id);
// 1 when a reply answered the read row of that board and id.
int32_t OnlineBoards_HasAnswer(uint8_t board, const ONLINE_ID* id);
// Key -1 the rank word (4 bytes), -2 the score (8 bytes), else the value of that key (8 bytes);
// 1 when something was copied.
int32_t OnlineBoards_FindValue(uint8_t board, const ONLINE_ID* id, int32_t key, void* out);
// As FindValue by row index; key -4 the board total and -16 the returned row count (4 bytes).
int32_t OnlineBoards_GetValue(uint32_t row, int32_t key, void* out);
const char16_t* OnlineBoards_GetName(uint32_t row);
ONLINE_ID OnlineBoards_GetNameEntry(uint32_t row);
uint32_t OnlineBoards_GetTotal();
uint32_t OnlineBoards_GetRowCount();
uint32_t OnlineBoards_GetReadRowsUsed();
ONLINE_BOARDS_DROPS OnlineBoards_GetDrops();

// Requests: the callback gets (code, none) once the reply is in.
int32_t OnlineBoards_ReadPage(uint8_t board, const ONLINE_ID* id, uint32_t value, uint32_t rows, uint8_t keyCount,
                              const uint8_t* keys, ONLINE_CALLBACK callback);
int32_t OnlineBoards_Refresh(ONLINE_CALLBACK callback);
int32_t OnlineBoards_Write(ONLINE_CALLBACK callback);
int32_t OnlineBoards_Mark(uint64_t value, uint16_t word);
int32_t OnlineBoards_WriteMarked(uint32_t word, int32_t withRows, ONLINE_CALLBACK callback);
void OnlineBoards_OnMessage(const ONLINE_MESSAGE* message);

// The statistics request layer.
void OnlineStats_Reset();
void OnlineStats_Prepare(uint32_t rows, uint32_t columns);
int32_t OnlineStats_AddRow(uint32_t board, uint16_t count, const uint16_t* keys);
int32_t OnlineStats_ReadRows(uint32_t count, const ONLINE_ID* ids);
int32_t OnlineStats_ReadPage(uint32_t board, const ONLINE_ID* id, uint32_t first, uint32_t count);
int32_t OnlineStats_Write();
int32_t OnlineStats_Mark(uint64_t value, uint16_t word);
int32_t OnlineStats_WriteMarked(uint32_t word, int32_t withRows);
int32_t OnlineStats_GetStatus();
int32_t OnlineStats_IsRunning();
// A value by board and id (id given) or by row index.
int32_t OnlineStats_GetValue(uint32_t board, const ONLINE_ID* id, uint32_t row, int32_t key, void* out);
