/*
 * Answers the quick-match calls from one scripted list of round trips instead of a network. A test
 * loads the list, starting a search copies it into the found list, and session indexes refer to
 * that copy until the next search or a reset. Nothing ends by itself: the done callback waits
 * until the test completes the search, and round trips stay hidden until measuring starts.
 */
#include "common/code/standins/onlineservice.h"

#include <cstddef>
#include <vector>

#include "common/code/standins/standin.h"

namespace {

struct LOOPBACK {
    ONLINE_SEARCH_DONE searchDone = nullptr;
    std::vector<int32_t> roundTrips;  // of the next search
    std::vector<int32_t> found;       // the last search's sessions (-2 dropped)
    bool measuring = false;
    int32_t searches = 0, mode = 0, joined = 0;
};
LOOPBACK g_loop;

}  // namespace

void OnlineMatch_Submit(const uint32_t*, int32_t) { STANDIN_RECORD(); }

void OnlineMatch_StartSearch(int32_t mode, int32_t maxResults, ONLINE_SEARCH_DONE done)
{
    STANDIN_RECORD(mode, maxResults);
    ++g_loop.searches;
    g_loop.mode = mode;
    g_loop.searchDone = done;
    // A copy, so dropping a session spoils only this search's list and the next search finds the
    // scripted values again.
    g_loop.found = g_loop.roundTrips;
    // Five scripted sessions with maxResults 3 leave the first three.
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
    // Overwritten, not erased, so the indexes of later sessions still hold; the dropped one still
    // counts and reads 100000.
    if (session >= 0 && session < static_cast<int32_t>(g_loop.found.size())) g_loop.found[static_cast<size_t>(session)] = 100000;
}

void OnlineMatch_ReleaseMeasurements() { g_loop.measuring = false; }

int32_t OnlineMatch_Join(int32_t session, const uint32_t*)
{
    STANDIN_RECORD(session);
    return g_loop.joined;
}

void OnlineLoopback_Reset() { g_loop = LOOPBACK{}; }

void OnlineLoopback_SetSessions(const int32_t* roundTrips, int32_t count)
{
    g_loop.roundTrips.assign(roundTrips, roundTrips + (count > 0 ? count : 0));
}

void OnlineLoopback_CompleteSearch(int32_t failed)
{
    // The callback stays stored after the call, so completing again calls it again.
    if (ONLINE_SEARCH_DONE done = g_loop.searchDone) done(failed);
}

int32_t OnlineLoopback_GetSearchCount() { return g_loop.searches; }
int32_t OnlineLoopback_GetSearchMode() { return g_loop.mode; }
void OnlineLoopback_SetJoinResult(int32_t joined) { g_loop.joined = joined; }
