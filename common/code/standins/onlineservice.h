// Stand-ins: the online service's player-record requests (A and C of the wait items) and the
// quick-match sessions (subsystems not built yet). A loopback keeps what each request sent and its
// completion; tests (the "script") answer by completing the request, set which sends are refused,
// and the sessions a search finds with their measured round trips.
#pragma once

#include <cstdint>

typedef void (*ONLINE_REQUEST_DONE)(int32_t ok, const void* data);
typedef void (*ONLINE_SEARCH_DONE)(int32_t failed);

// A record request (message, code) with its records: 0 when refused.
int32_t OnlineService_SendRecords(int32_t message, int32_t code, const void* records, int32_t count, ONLINE_REQUEST_DONE done);
// The service's third record request.
int32_t OnlineService_SendThirdRecords(const void* records, int32_t count, ONLINE_REQUEST_DONE done);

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
struct ONLINE_LOOPBACK_SEND {
    int32_t kind;  // 1 records, 2 third records
    int32_t message, code;
    int32_t which;
    int32_t args[4];
    const void* data;
};
void OnlineLoopback_Reset();
int32_t OnlineLoopback_GetSendCount();
const ONLINE_LOOPBACK_SEND* OnlineLoopback_GetSend(int32_t n);
// The next send (counting from 0) that is refused; -1 none.
void OnlineLoopback_RefuseFrom(int32_t n);
// Completes the last record request.
void OnlineLoopback_CompleteRecords(int32_t ok, const void* data);
// The sessions the next search finds and their round trips (-1 never measured); the search's end.
void OnlineLoopback_SetSessions(const int32_t* roundTrips, int32_t count);
void OnlineLoopback_CompleteSearch(int32_t failed);
int32_t OnlineLoopback_GetSearchCount();
int32_t OnlineLoopback_GetSearchMode();
void OnlineLoopback_SetJoinResult(int32_t joined);
