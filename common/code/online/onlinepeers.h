// The peer store of the match screens' search results: one peer record (its id block, its link
// with the round-trip probe, its data), the lists of listed and matching results that point at
// records, and the number of probes running; and the board column lists of the online screens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/online/onlinelink.h"

enum : int32_t {
    ONLINE_PEER_RECORD_SIZE = 1072,
    ONLINE_PEER_ID_BYTES = 64,
    ONLINE_PEER_LISTS_MAX = 24,
    ONLINE_PEER_PROBES_MAX = 24,
};

struct ONLINE_PEER_RECORD {
    uint8_t id[ONLINE_PEER_ID_BYTES];
    ONLINELINK link;
    uint8_t linkRoom[152 - 64 - sizeof(ONLINELINK)];
    char text[748];  // from byte 152: the entry's data blocks and the text the screens show
    uint32_t pointerWord;  // 900
    uint32_t muted;        // 904
    int32_t matchIndex;    // 908: in the matching list, -1 none
    int32_t listIndex;     // 912: in the listed results, -1 none
    uint32_t present;      // 916
    uint8_t settings[ONLINE_PEER_RECORD_SIZE - 920];
};
static_assert(sizeof(ONLINE_PEER_RECORD) == ONLINE_PEER_RECORD_SIZE, "a peer record");
static_assert(offsetof(ONLINE_PEER_RECORD, link) == 64);
static_assert(offsetof(ONLINE_PEER_RECORD, text) == 152);
static_assert(offsetof(ONLINE_PEER_RECORD, pointerWord) == 900);
static_assert(offsetof(ONLINE_PEER_RECORD, present) == 916);

typedef void (*ONLINE_PEERS_REPLY)(int32_t code, const void* entry);

void OnlinePeers_Start(ONLINE_PEERS_REPLY first, ONLINE_PEERS_REPLY second, ONLINE_PEERS_REPLY third);
void OnlinePeers_Stop();
int32_t OnlinePeers_IsActive();
// Kind 0 the peer records, 1 the listed results, 2 the matching results; 0 when not active.
int32_t OnlinePeers_GetCount(int32_t kind);
ONLINE_PEER_RECORD* OnlinePeers_Get(int32_t kind, int32_t index);
// The kind-0 record whose id block starts with the id, or none; the second form its word at 900.
ONLINE_PEER_RECORD* OnlinePeers_FindById(const void* id, uint32_t length);
uint32_t OnlinePeers_FindPointerById(const void* id, uint32_t length);
// The round trip in whole milliseconds once the peer's probe is done and it has an address,
// 0xFFFF before; -1 for no such peer.
int32_t OnlinePeers_GetLatency(int32_t kind, int32_t index);
// The lists' own steps: a record appended to the listed (1) or matching (2) results.
int32_t OnlinePeers_Append(int32_t kind, ONLINE_PEER_RECORD* record);
// The first record without its presence flag, marked present (the kind-0 count grows); none
// when all are.
ONLINE_PEER_RECORD* OnlinePeers_Claim();

// The column ids of a board type (1 to 7) into `out` (room for 27); their number, 0 for others.
int32_t OnlineBoards_GetColumns(int32_t type, uint16_t* out);
