// Stand-ins: the quick-match sessions (a subsystem not built yet). Tests (the "script") set the
// sessions a search finds with their measured round trips, and end the search.
#pragma once

#include <cstdint>

typedef void (*ONLINE_SEARCH_DONE)(int32_t failed);

// Quick match.
void OnlineMatch_Submit(const uint32_t* request, int32_t words);
void OnlineMatch_StartSearch(int32_t mode, int32_t maxResults, ONLINE_SEARCH_DONE done);
void OnlineMatch_ReleaseSearch();
void OnlineMatch_ClearSessions();
int32_t OnlineMatch_GetSessionCount();
void OnlineMatch_StartMeasuring();
void OnlineMatch_UpdateMeasurements();
// The measured round trip in milliseconds; -1 while not measured.
int32_t OnlineMatch_GetRoundTrip(int32_t session);
void OnlineMatch_DropMeasurement(int32_t session);
void OnlineMatch_ReleaseMeasurements();
// 1 when joined.
int32_t OnlineMatch_Join(int32_t session, const uint32_t* request);

// ---- The loopback ----
void OnlineLoopback_Reset();
// The sessions the next search finds and their round trips (-1 never measured); the search's end.
void OnlineLoopback_SetSessions(const int32_t* roundTrips, int32_t count);
void OnlineLoopback_CompleteSearch(int32_t failed);
int32_t OnlineLoopback_GetSearchCount();
int32_t OnlineLoopback_GetSearchMode();
void OnlineLoopback_SetJoinResult(int32_t joined);
