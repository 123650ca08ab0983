/*
 * Builds the wait items a popup runs while online work is under way, each made of start, poll and
 * stop functions over state kept in this file. For the requests, queues, quick match and
 * statistics read, a caller first arms that state, the start function sends from it, and online
 * callbacks or status calls show how the work went. A poll answers 1 to keep waiting, or writes a
 * result into the dialog and answers 0. There is one state record per request, queue, match and
 * statistics read, so arming again replaces what was there.
 */
#include "common/code/overlay2/waititems.h"

#include <algorithm>

#include "common/code/menus/layout.h"
#include "common/code/menus/popup.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/onlineclient/onlineranked.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "common/code/online/onlinematch.h"

MENU_ITEM WaitItem_Make(int32_t index, uint32_t label, int32_t timed, float minimum, float limit, MENU_ITEM_OPEN start,
                        MENU_ITEM_FRAME poll, MENU_ITEM_FINISH stop)
{
    MENU_ITEM item;
    // The defaults go in first, so fields not set below keep the values MenuItem_Init gives them.
    MenuItem_Init(&item);
    item.open = start;
    item.frame = poll;
    item.finish = stop;
    item.timed = timed;
    item.minTime = minimum;
    item.timeLimit = limit;
    // The lowest bit is forced on, so 0xB82EB7E4 and 0xB82EB7E5 would give the same handle.
    item.label = TEXT_HANDLE(label | 1u);
    item.id = index;
    return item;
}

namespace {

constexpr float kMatchWaitSeconds = 15.0f;
constexpr float kMeasureSeconds = 10.0f;
constexpr uint32_t kQueuedCode = 0x30001u;

void SetResult(POPUP_DIALOG* popup, int32_t result)
{
    // Without a dialog only the result is lost; the poll still moves its own state on.
    if (popup != nullptr) popup->currentState = result;
}

// ---- The notice refresh (248) ----

// The notice table's three notices, each asked for; the first that cannot be sent ends the refresh.
void ListStart(POPUP_DIALOG*, POPUP_DIALOG*) { Notices_Refresh(); }

int32_t ListPoll(POPUP_DIALOG* popup, float)
{
    // The item ends on its first poll with result 2, however the notices are answered, because
    // nothing here follows the refresh.
    SetResult(popup, 2);
    return 0;
}

// ---- Requests A, B and C (255, 250, 252) ----

struct REQUEST {
    int32_t state;  // 0 idle or failed, 1 in flight, 2 done
    // Borrowed from the caller of Arm and not copied. It is read when the request is sent and
    // handed to the done callback at the end, so the array must live until then.
    const void* records;
    int32_t count;
    WAITITEM_DONE done;
};
REQUEST g_requests[3];

// Failure only sets the state to 0 and does not call the stored callback. On success the callback
// runs before the state becomes 2, so a poll that sees 2 knows the caller has had its data. The
// stored callback takes the data first and ok second, the reverse of the order here.
void Complete(REQUEST& r, int32_t ok, const void* data)
{
    if (!ok) {
        r.state = 0;
        return;
    }
    if (r.done != nullptr) r.done(data, ok);
    r.state = 2;
}
void DoneA(int32_t ok, const void* data) { Complete(g_requests[0], ok, data); }
void DoneB(int32_t ok, const void* data) { Complete(g_requests[1], ok, data); }
void DoneC(int32_t ok, const void* data) { Complete(g_requests[2], ok, data); }

// An accepted send leaves the state alone: Arm has already set it to 1, and an answer delivered
// during the send may have moved it to 2.
void Sent(REQUEST& r, int32_t accepted)
{
    if (!accepted) r.state = 0;  // a refused send is a failed request
}
// Requests A and C: the standings of the armed users (player records 5/2 and 5/4), done at the
// list's end; request B their last dates online.
void ListEnded(REQUEST& r, void (*done)(int32_t, const void*), int32_t code, void* entry)
{
    // Code 0 with an entry changes nothing, so the request stays in flight until a null entry
    // marks the end of the list. The data then passed on is the armed record array, not the last
    // entry.
    if (code != 0) done(0, nullptr);
    else if (entry == nullptr) done(1, r.records);
}
void StandingsDoneA(int32_t code, void* entry) { ListEnded(g_requests[0], DoneA, code, entry); }
void StandingsDoneC(int32_t code, void* entry) { ListEnded(g_requests[2], DoneC, code, entry); }
void StartStandings(REQUEST& r, uint8_t type, ONLINE_CALLBACK done)
{
    // The armed records must be an array of ONLINE_ID with count elements.
    Sent(r, OnlineRecords_RequestList(type, static_cast<uint32_t>(r.count), static_cast<const ONLINE_ID*>(r.records), done));
}
void StartA(POPUP_DIALOG*, POPUP_DIALOG*) { StartStandings(g_requests[0], 2, StandingsDoneA); }
void UserDatesDone(int32_t code, void* entry) { ListEnded(g_requests[1], DoneB, code, entry); }
void StartB(POPUP_DIALOG*, POPUP_DIALOG*)
{
    Sent(g_requests[1], OnlineAccount_RequestUserDates(static_cast<uint32_t>(g_requests[1].count),
                                                       static_cast<const ONLINE_ID*>(g_requests[1].records), UserDatesDone));
}
void StartC(POPUP_DIALOG*, POPUP_DIALOG*) { StartStandings(g_requests[2], 4, StandingsDoneC); }

// State 1 waits, state 0 ends with result 3 and state 2 ends with result 2. An item opened without
// arming is in state 0, so it ends as failed on the first poll.
int32_t PollRequest(POPUP_DIALOG* popup, const REQUEST& r)
{
    if (r.state == 1) return 1;
    SetResult(popup, r.state == 0 ? 3 : 2);
    return 0;
}
int32_t PollA(POPUP_DIALOG* popup, float) { return PollRequest(popup, g_requests[0]); }
int32_t PollB(POPUP_DIALOG* popup, float) { return PollRequest(popup, g_requests[1]); }
int32_t PollC(POPUP_DIALOG* popup, float) { return PollRequest(popup, g_requests[2]); }
// Clearing the whole record also drops the callback and the borrowed pointer, so an answer that
// arrives after the stop and before the next arming calls nobody.
void StopA(POPUP_DIALOG*) { g_requests[0] = REQUEST{}; }
void StopB(POPUP_DIALOG*) { g_requests[1] = REQUEST{}; }
void StopC(POPUP_DIALOG*) { g_requests[2] = REQUEST{}; }

// ---- The profile wait (247) ----

int32_t g_profileState;
void ProfileStart(POPUP_DIALOG*, POPUP_DIALOG*) { g_profileState = 1; }
int32_t ProfilePoll(POPUP_DIALOG* popup, float)
{
    // The start function sends nothing. This waits for the account's pending flag to drop and then
    // reports 2 without asking how the request ended.
    if (OnlineAccount_IsProfilePending()) return 1;
    g_profileState = 2;
    SetResult(popup, 2);
    return 0;
}

// ---- The queues (244) ----

struct QUEUE {
    // Entries not yet finished. The one being worked on is entries[pending - 1], so three armed
    // entries are sent in the order 2, 1, 0.
    int32_t pending;  // 0 to 20
    int32_t state;    // 0 idle or failed, 1 in flight, 2 done
    WAITITEM_QUEUE_ENTRY entries[WAITITEM_QUEUE_ENTRIES];
};
QUEUE g_queues[WAITITEM_QUEUES];

// Unlike Complete, this calls the entry's callback on failure too. With ok 0 and more 1 the state
// stays in flight. The count is lowered by QueuesPoll and not here, so pending - 1 still names the
// answering entry while a list arrives.
void QueueDone(int32_t q, int32_t ok, int32_t more)
{
    QUEUE& queue = g_queues[q];
    if (queue.pending > 0 && queue.entries[queue.pending - 1].done != nullptr) queue.entries[queue.pending - 1].done(ok, more);
    if (ok)
        queue.state = 2;
    else if (!more)
        queue.state = 0;
}
// A ranked list's answers as the queue reads them: an entry is more to come, the end is done.
void RankedDone(int32_t q, int32_t code, void* entry)
{
    // A list of two entries reaches the callback as (0, 1), (0, 1), then (1, 0); an error code
    // reaches it as (0, 0).
    if (code != 0) QueueDone(q, 0, 0);
    else QueueDone(q, entry == nullptr ? 1 : 0, entry != nullptr ? 1 : 0);
}
// The list callback carries no queue number, so each queue has a function of its own that supplies
// it.
void RankedDone0(int32_t code, void* entry) { RankedDone(0, code, entry); }
void RankedDone1(int32_t code, void* entry) { RankedDone(1, code, entry); }
void RankedDone2(int32_t code, void* entry) { RankedDone(2, code, entry); }

// Queue 0 lists rankings and queue 1 pairings of the board, each with {kind, first, count, around
// the signed-in user when non-zero}; queue 2 the board's top list from the second argument, as many
// as the first.
void SendLast(int32_t q)
{
    QUEUE& queue = g_queues[q];
    // The queue must hold at least one entry, which both callers check before they get here.
    const WAITITEM_QUEUE_ENTRY& e = queue.entries[queue.pending - 1];
    const ONLINE_ID user = OnlineAccount_GetUserId();
    const ONLINE_ID* around = e.args[3] != 0 ? &user : nullptr;
    const uint8_t kind = static_cast<uint8_t>(e.args[0]);
    const uint32_t first = static_cast<uint32_t>(e.args[1]), count = static_cast<uint32_t>(e.args[2]);
    int32_t accepted = 0;
    if (q == 0) accepted = OnlineRanked_ListRankings(kQueuedCode, around, kind, first, count, RankedDone0);
    else if (q == 1) accepted = OnlineRanked_ListPairs(kQueuedCode, around, kind, first, count, RankedDone1);
    else accepted = OnlineRanked_ListTop(kQueuedCode, static_cast<uint32_t>(e.args[1]), static_cast<uint32_t>(e.args[0]), RankedDone2);
    // With the state at 0 the next poll drops the refused entry as it would an answered one, so
    // the rest of the queue still goes out.
    queue.state = accepted ? 1 : 0;  // a refused send fails its entry
}

void QueuesStart(POPUP_DIALOG*, POPUP_DIALOG*)
{
    // A queue with a request still out is skipped, so its current entry is not sent twice.
    for (int32_t q = 0; q < WAITITEM_QUEUES; ++q)
        if (g_queues[q].pending > 0 && g_queues[q].state != 1) SendLast(q);
}

// The queues advance side by side, one entry at a time each. With two entries in a queue, the
// first answer lowers pending to 1 and sends entries[0]; the second lowers it to 0 and sends
// nothing. The item ends on the first poll that finds no queue in flight and sends nothing new.
int32_t QueuesPoll(POPUP_DIALOG* popup, float)
{
    bool sent = false;
    for (int32_t q = 0; q < WAITITEM_QUEUES; ++q) {
        QUEUE& queue = g_queues[q];
        if (queue.pending == 0 || queue.state == 1) {
            sent = sent || queue.state == 1;  // still out: keep waiting for it
            continue;
        }
        --queue.pending;  // the entry just answered
        if (queue.pending > 0) {
            SendLast(q);
            sent = true;
        }
    }
    if (sent) return 1;
    // Result numbers belong to the item: 3 here means the queues are used up, whether their
    // entries succeeded or failed, while PollRequest uses it for failure and MatchPoll for a
    // joined session. The outcome of a list goes to its entry's callback.
    SetResult(popup, 3);
    return 0;
}

// ---- The quick match (246) ----

struct MATCH {
    int32_t search;  // 0 idle, 1 searching, 2 failed
    int32_t phase;   // 0 search, 1 wait, 2 measure
    float waitTime, measureTime;
    int32_t chosen;
    uint32_t request[WAITITEM_MATCH_WORDS];
    int32_t mode;
};
MATCH g_match;

// Request copies word by word up to WAITITEM_MATCH_WORDS, so a different size would overrun the
// criteria or leave words unfilled.
static_assert(static_cast<int32_t>(WAITITEM_MATCH_WORDS) == static_cast<int32_t>(ONLINE_MATCH_CRITERIA_WORDS), "the request is the match criteria");

// Success goes back to 0, the idle value. MatchPoll can still tell the two apart, because
// MatchStart sets 1 before phase 0 is polled.
void SearchDone(int32_t failed) { g_match.search = failed ? 2 : 0; }

// The request as the match criteria it is.
const ONLINE_MATCH_CRITERIA* Request()
{
    // Static, so the returned pointer outlives the call; the next call refills the same object.
    static ONLINE_MATCH_CRITERIA criteria;
    for (int32_t i = 0; i < WAITITEM_MATCH_WORDS; ++i) criteria.words[i] = static_cast<int32_t>(g_match.request[i]);
    return &criteria;
}

// Also the restart path from phases 1 and 2, which is why old measurements and sessions are
// cleared before the new search. The search state is set first, so an answer that comes back at
// once is not overwritten. The two timers are left alone, as each is set when its phase is
// entered.
void MatchStart(POPUP_DIALOG*, POPUP_DIALOG*)
{
    g_match.search = 1;
    g_match.phase = 0;
    g_match.chosen = -1;
    OnlineMatch_ReleaseMeasurements();
    OnlineMatch_ClearSessions();
    OnlineMatch_SubmitRequest(Request());
    OnlineMatch_SearchSessions(g_match.mode, WAITITEM_MATCH_RESULTS, SearchDone);
}

// The first session fast enough; -1 while an earlier one is unmeasured or when none is (then
// `none` says so).
int32_t Choose(bool* none)
{
    *none = false;
    // Sessions are judged in list order, not by the best time. Too slow then fast gives 1;
    // unmeasured then fast gives -1 with none false, so the caller keeps waiting; all too slow
    // gives -1 with none true.
    const int32_t n = OnlineMatch_GetSessionCount();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t rtt = OnlineMatch_GetRoundTrip(i);
        if (rtt < 0) return -1;
        if (rtt <= WAITITEM_FAST_ENOUGH_MS) return i;
    }
    *none = true;
    return -1;
}

int32_t MatchPoll(POPUP_DIALOG* popup, float dt)
{
    if (popup != nullptr && popup->layout != nullptr) Layout_UpdateBy(popup->layout, nullptr, dt);
    // The order is 0, then 2, then 1 only if no session is fast enough; MatchStart leads from
    // there back to 0.
    switch (g_match.phase) {
    case 0:
        if (g_match.search == 2) {
            SetResult(popup, 2);
            return 0;
        }
        if (g_match.search == 1) return 1;
        // An empty list ends the item with result 1, while a list of sessions that are all too
        // slow is searched again after the 15 second wait.
        if (OnlineMatch_GetSessionCount() == 0) {
            OnlineMatch_ReleaseSearch();
            SetResult(popup, 1);
            return 0;
        }
        OnlineMatch_StartMeasuring();
        g_match.measureTime = kMeasureSeconds;
        g_match.phase = 2;
        return 1;
    case 1:
        g_match.waitTime += dt;
        if (g_match.waitTime >= kMatchWaitSeconds) MatchStart(popup, popup);
        return 1;
    default: {
        OnlineMatch_UpdateMeasurements();
        bool none = false;
        const int32_t chosen = Choose(&none);
        if (none) {
            OnlineMatch_ReleaseSearch();
            g_match.phase = 1;
            g_match.waitTime = 0.0f;
            return 1;
        }
        // The time limit is tested before the choice is used, so a session found on the frame the
        // 10 seconds run out is not joined and a new search starts instead.
        g_match.measureTime -= dt;
        if (g_match.measureTime <= 0.0f) {
            OnlineMatch_ReleaseSearch();
            MatchStart(popup, popup);
            return 1;
        }
        if (chosen >= 0) {
            g_match.chosen = chosen;
            if (OnlineMatch_JoinSession(chosen, Request())) {
                SetResult(popup, 3);
                return 0;
            }
            // A refused join stays in phase 2 with the clock still running, so if nothing else can
            // be joined a new search follows when the 10 seconds are over.
            OnlineMatch_DropMeasurement(chosen);
        }
        return 1;
    }
    }
}

// The match state is left as it is, so WaitItem_GetChosenSession still gives the joined session
// after the item has stopped.
void MatchStop(POPUP_DIALOG*)
{
    OnlineMatch_ReleaseSearch();
    OnlineMatch_ReleaseMeasurements();
}

// ---- The idle wait (249) ----

int32_t IdlePoll(POPUP_DIALOG*, float) { return 1; }

// ---- The items, built at static construction ----


// ---- The statistics read (253) ----

enum : uint32_t { STATS_REQUEST_IDS_MAX = 8, STATS_REQUEST_KINDS_MAX = 16 };
// Ids and kinds are copied into the record, unlike those of REQUEST, so the caller's arrays may go
// once the request is prepared.
struct STATS_REQUEST {
    int32_t pending;
    uint32_t board;
    uint32_t idCount;
    uint64_t ids[STATS_REQUEST_IDS_MAX];
    uint16_t kindCount;
    uint16_t kinds[STATS_REQUEST_KINDS_MAX];
};
STATS_REQUEST g_statsRequest;

void StatsStart(POPUP_DIALOG*, POPUP_DIALOG*)
{
    STATS_REQUEST& r = g_statsRequest;
    if (!r.pending) return;
    OnlineStats_Prepare(r.idCount, r.kindCount);
    // The rows are read only if the row description was accepted. Either refusal clears pending,
    // which makes the first poll report 3.
    if (!OnlineStats_AddRow(r.board, r.kindCount, r.kinds) || !OnlineStats_ReadRows(r.idCount, r.ids)) r.pending = 0;
}
int32_t StatsPoll(POPUP_DIALOG* popup, float)
{
    if (g_statsRequest.pending && OnlineStats_IsRunning()) return 1;
    // Worked out before pending is cleared, since success needs both a request that was really
    // started and status 0.
    const int32_t done = g_statsRequest.pending && OnlineStats_GetStatus() == 0;
    g_statsRequest.pending = 0;
    SetResult(popup, done ? 2 : 3);
    return 0;
}
void StatsStop(POPUP_DIALOG*) { g_statsRequest.pending = 0; }

// These are filled during static construction, so another file's static initialiser may take a
// pointer from a getter but cannot rely on the contents yet. The numbers after the label are the
// timed flag, the minimum time and the limit.
const MENU_ITEM g_list = WaitItem_Make(248, 0xB82EB7E5u, 1, 0.0f, 10.0f, ListStart, ListPoll, nullptr);
const MENU_ITEM g_requestA = WaitItem_Make(255, 0x415D392Bu, 1, 1.0f, 15.0f, StartA, PollA, StopA);
const MENU_ITEM g_requestB = WaitItem_Make(250, 0x37822E1Bu, 1, 1.0f, 15.0f, StartB, PollB, StopB);
const MENU_ITEM g_requestC = WaitItem_Make(252, 0xBCB6E383u, 1, 1.0f, 15.0f, StartC, PollC, StopC);
const MENU_ITEM g_profile = WaitItem_Make(247, 0x6D36C723u, 1, 0.5f, 40.0f, ProfileStart, ProfilePoll, nullptr);
const MENU_ITEM g_quickMatch = WaitItem_Make(246, 0x4C541487u, 1, 0.0f, 25.0f, MatchStart, MatchPoll, MatchStop);
// There is no stop function, so entries left when the popup closes stay pending until
// WaitItem_ArmQueues clears them, and opening the item again goes on with them.
const MENU_ITEM g_queuesItem = WaitItem_Make(244, 0x1D315D15u, 1, 1.0f, 30.0f, QueuesStart, QueuesPoll, nullptr);
const MENU_ITEM g_stats = WaitItem_Make(253, WAITITEM_STATS_TEXT, 1, 1.0f, 15.0f, StatsStart, StatsPoll, StatsStop);
// Built in a lambda so that user can be set before the item becomes const.
const MENU_ITEM g_idle = [] {
    MENU_ITEM item = WaitItem_Make(249, 0xA22E83ABu, 0, 0.0f, 0.0f, nullptr, IdlePoll, nullptr);
    item.user = 1;
    return item;
}();

void Arm(REQUEST& r, const void* records, int32_t count, WAITITEM_DONE done)
{
    r.records = records;
    r.count = count > 0 ? count : 0;
    r.done = done;
    // Counts as in flight from here on, before anything is sent, so the first poll waits; the
    // start function takes it back to 0 if the send is refused.
    r.state = 1;
}

}  // namespace

const MENU_ITEM* WaitItem_GetListRequest() { return &g_list; }
const MENU_ITEM* WaitItem_GetRequestA() { return &g_requestA; }
const MENU_ITEM* WaitItem_GetRequestB() { return &g_requestB; }
const MENU_ITEM* WaitItem_GetRequestC() { return &g_requestC; }
const MENU_ITEM* WaitItem_GetProfile() { return &g_profile; }
const MENU_ITEM* WaitItem_GetQuickMatch() { return &g_quickMatch; }
const MENU_ITEM* WaitItem_GetQueues() { return &g_queuesItem; }
const MENU_ITEM* WaitItem_GetIdle() { return &g_idle; }
const MENU_ITEM* OnlineStats_GetWaitItem() { return &g_stats; }

void OnlineStats_PrepareRequest(uint32_t board, const uint64_t* ids, uint32_t idCount, const uint16_t* kinds,
                                uint16_t kindCount)
{
    STATS_REQUEST& r = g_statsRequest;
    r = STATS_REQUEST{};
    r.board = board;
    // Ten ids are cut to the first eight, and a null array counts as none; the kinds are treated
    // the same way with a limit of sixteen.
    r.idCount = ids != nullptr ? std::min<uint32_t>(idCount, STATS_REQUEST_IDS_MAX) : 0;
    for (uint32_t i = 0; i < r.idCount; ++i) r.ids[i] = ids[i];
    r.kindCount = kinds != nullptr ? std::min<uint16_t>(kindCount, STATS_REQUEST_KINDS_MAX) : 0;
    for (uint16_t i = 0; i < r.kindCount; ++i) r.kinds[i] = kinds[i];
    r.pending = 1;
}

int32_t OnlineStats_IsRequestPending() { return g_statsRequest.pending; }

void WaitItem_ArmRequestA(const void* records, int32_t count, WAITITEM_DONE done) { Arm(g_requests[0], records, count, done); }
void WaitItem_ArmRequestB(const void* records, int32_t count, WAITITEM_DONE done) { Arm(g_requests[1], records, count, done); }
void WaitItem_ArmRequestC(const void* records, int32_t count, WAITITEM_DONE done) { Arm(g_requests[2], records, count, done); }

void WaitItem_ArmQueues(int32_t count, const WAITITEM_QUEUE_ENTRY* entries)
{
    // Arming throws away whatever the queues still held. With a null list they stay empty, and the
    // item ends on its first poll.
    for (QUEUE& q : g_queues) q = QUEUE{};
    for (int32_t i = 0; entries != nullptr && i < count; ++i) {
        const WAITITEM_QUEUE_ENTRY& e = entries[i];
        // An entry naming no queue, or past a full one, would be written outside the queues.
        if (e.queue >= static_cast<uint32_t>(WAITITEM_QUEUES)) continue;
        QUEUE& q = g_queues[e.queue];
        if (q.pending >= WAITITEM_QUEUE_ENTRIES) continue;
        q.entries[q.pending++] = e;
    }
}

void WaitItem_ArmQuickMatch(const uint32_t* request)
{
    g_match = MATCH{};
    // Index 0 is a valid session, so -1 stands for none chosen.
    g_match.chosen = -1;
    if (request != nullptr)
        for (int32_t i = 0; i < WAITITEM_MATCH_WORDS; ++i) g_match.request[i] = request[i];
    const bool otherKind = g_match.request[1] != 0, ranked = g_match.request[4] != 0;
    // A non-zero word 4 picks 2 or 3 and a zero one 4 or 5, with the odd number for a non-zero
    // word 1. Word 1 set and word 4 zero gives 5; a null request, all zeros, gives 4.
    g_match.mode = otherKind ? (ranked ? 3 : 5) : (ranked ? 2 : 4);
}

// An index out of range reads 0, the same as an idle or failed request.
int32_t WaitItem_GetRequestState(int32_t which) { return which >= 0 && which < 3 ? g_requests[which].state : 0; }
int32_t WaitItem_GetQueuePending(int32_t queue) { return queue >= 0 && queue < WAITITEM_QUEUES ? g_queues[queue].pending : 0; }
int32_t WaitItem_GetQueueState(int32_t queue) { return queue >= 0 && queue < WAITITEM_QUEUES ? g_queues[queue].state : 0; }
int32_t WaitItem_GetMatchMode() { return g_match.mode; }
int32_t WaitItem_GetMatchPhase() { return g_match.phase; }
int32_t WaitItem_GetSearchState() { return g_match.search; }
int32_t WaitItem_GetChosenSession() { return g_match.chosen; }
