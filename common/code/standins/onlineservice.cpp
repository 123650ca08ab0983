#include "common/code/standins/onlineservice.h"

#include <cstddef>
#include <vector>

#include "common/code/standins/standin.h"

namespace {

struct LOOPBACK {
    std::vector<ONLINE_LOOPBACK_SEND> sends;
    int32_t refuseFrom = -1;
    ONLINE_REQUEST_DONE recordsDone = nullptr;
    ONLINE_SEARCH_DONE searchDone = nullptr;
    std::vector<int32_t> roundTrips;  // of the next search
    std::vector<int32_t> found;       // the last search's sessions (-2 dropped)
    bool measuring = false;
    int32_t searches = 0, mode = 0, joined = 0;
};
LOOPBACK g_loop;

int32_t Send(const ONLINE_LOOPBACK_SEND& s)
{
    const int32_t n = static_cast<int32_t>(g_loop.sends.size());
    g_loop.sends.push_back(s);
    STANDIN_RECORD(s.kind, s.message, s.code, s.which);
    return g_loop.refuseFrom >= 0 && n >= g_loop.refuseFrom ? 0 : 1;
}

}  // namespace

// A refused send is never answered.
int32_t OnlineService_SendRecords(int32_t message, int32_t code, const void* records, int32_t, ONLINE_REQUEST_DONE done)
{
    const int32_t accepted = Send({1, message, code, 0, {}, records});
    g_loop.recordsDone = accepted ? done : nullptr;
    return accepted;
}

int32_t OnlineService_SendThirdRecords(const void* records, int32_t, ONLINE_REQUEST_DONE done)
{
    const int32_t accepted = Send({2, 0, 0, 2, {}, records});
    g_loop.recordsDone = accepted ? done : nullptr;
    return accepted;
}

void OnlineMatch_Submit(const uint32_t*, int32_t) { STANDIN_RECORD(); }

void OnlineMatch_StartSearch(int32_t mode, int32_t maxResults, ONLINE_SEARCH_DONE done)
{
    STANDIN_RECORD(mode, maxResults);
    ++g_loop.searches;
    g_loop.mode = mode;
    g_loop.searchDone = done;
    g_loop.found = g_loop.roundTrips;
    if (static_cast<int32_t>(g_loop.found.size()) > maxResults) g_loop.found.resize(static_cast<size_t>(maxResults));
}

void OnlineMatch_ReleaseSearch() { STANDIN_RECORD(); }
void OnlineMatch_ClearSessions() { STANDIN_RECORD(); }
int32_t OnlineMatch_GetSessionCount() { return static_cast<int32_t>(g_loop.found.size()); }
void OnlineMatch_StartMeasuring() { g_loop.measuring = true; }
void OnlineMatch_UpdateMeasurements() {}

int32_t OnlineMatch_GetRoundTrip(int32_t session)
{
    if (!g_loop.measuring || session < 0 || session >= static_cast<int32_t>(g_loop.found.size())) return -1;
    return g_loop.found[static_cast<size_t>(session)];
}

void OnlineMatch_DropMeasurement(int32_t session)
{
    if (session >= 0 && session < static_cast<int32_t>(g_loop.found.size())) g_loop.found[static_cast<size_t>(session)] = 100000;
}

void OnlineMatch_ReleaseMeasurements() { g_loop.measuring = false; }

int32_t OnlineMatch_Join(int32_t session, const uint32_t*)
{
    STANDIN_RECORD(session);
    return g_loop.joined;
}

void OnlineLoopback_Reset() { g_loop = LOOPBACK{}; }
int32_t OnlineLoopback_GetSendCount() { return static_cast<int32_t>(g_loop.sends.size()); }
const ONLINE_LOOPBACK_SEND* OnlineLoopback_GetSend(int32_t n)
{
    return n >= 0 && n < static_cast<int32_t>(g_loop.sends.size()) ? &g_loop.sends[static_cast<size_t>(n)] : nullptr;
}
void OnlineLoopback_RefuseFrom(int32_t n) { g_loop.refuseFrom = n; }

void OnlineLoopback_CompleteRecords(int32_t ok, const void* data)
{
    if (ONLINE_REQUEST_DONE done = g_loop.recordsDone) done(ok, data);
}

void OnlineLoopback_SetSessions(const int32_t* roundTrips, int32_t count)
{
    g_loop.roundTrips.assign(roundTrips, roundTrips + (count > 0 ? count : 0));
}

void OnlineLoopback_CompleteSearch(int32_t failed)
{
    if (ONLINE_SEARCH_DONE done = g_loop.searchDone) done(failed);
}

int32_t OnlineLoopback_GetSearchCount() { return g_loop.searches; }
int32_t OnlineLoopback_GetSearchMode() { return g_loop.mode; }
void OnlineLoopback_SetJoinResult(int32_t joined) { g_loop.joined = joined; }
