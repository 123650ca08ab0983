// Stand-ins of the online services: record names and the validity of live statistics.
#pragma once

#include <cstdint>

// The record's name text (null unless a test sets the answer).
const char16_t* OnlineRecord_GetName(const void* record);
// 1 when the live statistics are valid (0 unless a test sets the answer).
int32_t OnlineStats_IsValid(const void* statistics);

// A statistics owner's figures: two counts, two names and three packed date words, read from its
// live statistics object while that is valid, else from the copies the owner keeps. An indexed
// figure's answer, when a test sets one, is the address of a table of the figures (int32_t[2],
// const char16_t*[2], uint32_t[3]); unset, every figure is 0 or null.
enum : int32_t {
    ONLINE_STATS_COUNTS = 2,
    ONLINE_STATS_NAMES = 2,
    ONLINE_STATS_DATES = 3,
};
// The owner's live statistics object (null unless a test sets the answer).
const void* OnlineStatsOwner_GetLive(const void* owner);
int32_t OnlineStats_GetCount(const void* statistics, int32_t index);
const char16_t* OnlineStats_GetName(const void* statistics, int32_t index);
uint32_t OnlineStats_GetDateWord(const void* statistics, int32_t index);
int32_t OnlineStatsOwner_GetCount(const void* owner, int32_t index);
const char16_t* OnlineStatsOwner_GetName(const void* owner, int32_t index);
uint32_t OnlineStatsOwner_GetDateWord(const void* owner, int32_t index);

// What the shell's init sequence and frame loop call.
struct MENU_REQUIREMENT_HANDLER;
void OnlineAvatar_Init();
MENU_REQUIREMENT_HANDLER* OnlineMenus_GetRequirementHandler(int32_t id);

// 1 while an online match is in progress.
int32_t OnlineGame_IsActive();

// ---- The online download: a record received from the online service, held until released. It
// begins with its own save header. The stand-in holds a copy of what a test (or a load) stores.
// 1 while a download is held (and the service is not in its state 5).
int32_t OnlineDownload_IsPresent();
const uint8_t* OnlineDownload_GetBuffer();
uint32_t OnlineDownload_GetSize();
// Stores bytes as the download (records the size).
void OnlineDownload_Store(const void* buffer, uint32_t size);
// The download's time stamp, milliseconds in the engine's date-and-time form (the answer).
uint64_t OnlineDownload_GetTimeStamp();
void OnlineDownload_Release();

// The online screens' mode flag (the answer).
int32_t OnlineMenu_IsModeFlag();
