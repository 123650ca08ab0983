// The director's kinds that read how a play closed, the free-throw sequence, passes,
// substitution batches and steals, and
// the accessors of the pass record a type-19 event carries in place of its plain event.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct EVENT_NODE;
struct PLAYER_RECORD;

// The pass record: the pass's event, the passer's position at the release, the target point,
// the passer, the receiver thrown to and the pass flags.
struct PASS_EVENT_RECORD {
    float eventWords[11];
    float from[4];
    float to[4];
    PLAYER_RECORD* passer;
    PLAYER_RECORD* receiver;
    int32_t flags;
};
static_assert(sizeof(PASS_EVENT_RECORD) == 88);

// Each takes an event-log node of type 19; 0 (or null) when the node carries no pass record.
int32_t PassRecord_GetPasserPosition(const EVENT_NODE* node, VECTOR4* out);
int32_t PassRecord_GetTarget(const EVENT_NODE* node, VECTOR4* out);
PLAYER_RECORD* PassRecord_GetReceiver(const EVENT_NODE* node);

const DIRVALUE_KIND_ENTRY* PlayKinds_GetKindTables(uint32_t* count);
