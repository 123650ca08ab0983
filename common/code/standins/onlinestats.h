// Stand-ins: the online client's statistics query (a subsystem not built yet). A loopback table
// answers it: its status (1 busy, 0 done, anything else failed), the rows by user key with the
// user's name, and each row's column values and sub-values 1 to 6 as 64-bit numbers. Tests set the
// table; every read records its call.
#pragma once

#include <cstdint>

struct ONLINE_USER_KEY {
    uint32_t words[2];
};
static_assert(sizeof(ONLINE_USER_KEY) == 8);

int32_t OnlineStatsQuery_GetStatus();
int32_t OnlineStatsQuery_HasRow(const ONLINE_USER_KEY* key);
// Null without a row.
const char16_t* OnlineStatsQuery_GetUserName(const ONLINE_USER_KEY* key);
int64_t OnlineStatsQuery_GetValue(const ONLINE_USER_KEY* key, int32_t column);
int64_t OnlineStatsQuery_GetSubValue(const ONLINE_USER_KEY* key, int32_t column, int32_t sub);
void OnlineStatsQuery_Release();

// ---- The loopback table ----
void OnlineStatsStandIn_Clear();
void OnlineStatsStandIn_SetStatus(int32_t status);
void OnlineStatsStandIn_AddRow(const ONLINE_USER_KEY& key, const char16_t* name);
// Column ids 1 to 7, sub-values 1 to 6; others are ignored.
void OnlineStatsStandIn_SetValue(const ONLINE_USER_KEY& key, int32_t column, int64_t value);
void OnlineStatsStandIn_SetSubValue(const ONLINE_USER_KEY& key, int32_t column, int32_t sub, int64_t value);
int32_t OnlineStatsStandIn_GetReleaseCount();
