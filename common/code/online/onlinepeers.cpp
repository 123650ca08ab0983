/*
 * Holds peer records in one file-wide store. OnlinePeers_Start allocates them, OnlinePeers_Claim
 * gives out a free one, and OnlinePeers_Append files a record's pointer in one of two lists. The
 * getters address records by kind and index, and find nothing unless the store is active.
 * OnlineBoards_GetColumns stands apart and reads only constant tables.
 */
#include "common/code/online/onlinepeers.h"

#include <cstring>

#include "common/code/onlineclient/probe.h"

namespace {

constexpr int32_t kRecords = 1;  // one search result is held at a time

// Kind 0 is the records array, which the store owns; kinds 1 and 2 are lists[0] and lists[1],
// which only point at records. counts is indexed by kind, the lists by kind - 1.
struct PEER_STORE {
    int32_t active;
    int32_t counts[3];
    ONLINE_PEER_RECORD* records;
    ONLINE_PEER_RECORD* lists[2][ONLINE_PEER_LISTS_MAX];
    int32_t probes;
    ONLINE_PEERS_REPLY replies[3];
};
PEER_STORE g_peers = {};

void InitRecord(ONLINE_PEER_RECORD* r)
{
    // Must precede OnlineLink_Init, or it would wipe what that sets up. The indices then become -1
    // because 0 is a valid position.
    std::memset(r, 0, sizeof *r);
    OnlineLink_Init(&r->link);
    r->matchIndex = -1;
    r->listIndex = -1;
}

}  // namespace

void OnlinePeers_Start(ONLINE_PEERS_REPLY first, ONLINE_PEERS_REPLY second, ONLINE_PEERS_REPLY third)
{
    OnlinePeers_Stop();
    g_peers.records = new ONLINE_PEER_RECORD[kRecords];
    for (int32_t i = 0; i < kRecords; ++i) InitRecord(&g_peers.records[i]);
    g_peers.replies[0] = first;
    g_peers.replies[1] = second;
    g_peers.replies[2] = third;
    g_peers.active = 1;
}

void OnlinePeers_Stop()
{
    if (g_peers.records != nullptr) {
        // Links are stopped while their records still exist; the reset below then drops list
        // pointers into the freed array.
        for (int32_t i = 0; i < kRecords; ++i) OnlineLink_Stop(&g_peers.records[i].link);
        delete[] g_peers.records;
    }
    g_peers = PEER_STORE{};
}

int32_t OnlinePeers_IsActive() { return g_peers.active; }

int32_t OnlinePeers_GetCount(int32_t kind) { return g_peers.active && kind >= 0 && kind < 3 ? g_peers.counts[kind] : 0; }

ONLINE_PEER_RECORD* OnlinePeers_Get(int32_t kind, int32_t index)
{
    if (!g_peers.active || index < 0) return nullptr;
    if (kind == 0) return index < kRecords && g_peers.records[index].present ? &g_peers.records[index] : nullptr;
    if (kind == 1 || kind == 2) return index < g_peers.counts[kind] ? g_peers.lists[kind - 1][index] : nullptr;
    return nullptr;
}

ONLINE_PEER_RECORD* OnlinePeers_FindById(const void* id, uint32_t length)
{
    // A zero length is refused because memcmp over no bytes would match the first present record.
    if (!g_peers.active || id == nullptr || length == 0 || length > ONLINE_PEER_ID_BYTES) return nullptr;
    for (int32_t i = 0; i < kRecords; ++i)
        if (g_peers.records[i].present && std::memcmp(g_peers.records[i].id, id, length) == 0) return &g_peers.records[i];
    return nullptr;
}

uint32_t OnlinePeers_FindPointerById(const void* id, uint32_t length)
{
    const ONLINE_PEER_RECORD* r = OnlinePeers_FindById(id, length);
    return r != nullptr ? r->pointerWord : 0;
}

int32_t OnlinePeers_GetLatency(int32_t kind, int32_t index)
{
    const ONLINE_PEER_RECORD* r = OnlinePeers_Get(kind, index);
    if (r == nullptr) return -1;
    if (r->link.state != ONLINELINK_DONE || !r->link.hasAddress) return static_cast<int32_t>(PROBE_NO_AVERAGE);
    return static_cast<int32_t>(r->link.results[0]);
}

int32_t OnlinePeers_Append(int32_t kind, ONLINE_PEER_RECORD* record)
{
    if (!g_peers.active || (kind != 1 && kind != 2) || record == nullptr || g_peers.counts[kind] >= ONLINE_PEER_LISTS_MAX) return -1;
    const int32_t at = g_peers.counts[kind]++;
    // The first append to kind 2 returns 0 and sets matchIndex to 0, leaving listIndex as it was.
    g_peers.lists[kind - 1][at] = record;
    (kind == 1 ? record->listIndex : record->matchIndex) = at;
    return at;
}

ONLINE_PEER_RECORD* OnlinePeers_Claim()
{
    if (!g_peers.active) return nullptr;
    for (int32_t i = 0; i < kRecords; ++i) {
        ONLINE_PEER_RECORD* r = &g_peers.records[i];
        // With one record, a second claim gets null as long as the first is still present.
        if (r->present) continue;
        InitRecord(r);
        r->present = 1;
        ++g_peers.counts[0];
        return r;
    }
    return nullptr;
}

int32_t OnlineBoards_GetColumns(int32_t type, uint16_t* out)
{
    static const uint16_t kType2[] = {7, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 10};
    static const uint16_t kType3[] = {8, 1, 2, 3, 4, 5};
    static const uint16_t kType4[] = {9, 1, 2, 3, 4, 5};
    // Types 1, 5, 6 and 7 count up from 1.
    static const int32_t kCounting[8] = {0, 27, 0, 0, 0, 7, 14, 5};
    if (out == nullptr || type < 1 || type > 7) return 0;
    const uint16_t* list = type == 2 ? kType2 : type == 3 ? kType3 : type == 4 ? kType4 : nullptr;
    // Type 2 gives 13 columns starting with 7; type 6 counts from 1 to 14. Type 1 writes the most,
    // 27, so out needs room for that many.
    const int32_t n = list == kType2 ? 13 : list != nullptr ? 6 : kCounting[type];
    for (int32_t i = 0; i < n; ++i) out[i] = list != nullptr ? list[i] : static_cast<uint16_t>(i + 1);
    return n;
}
