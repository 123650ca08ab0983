// Online wait items: constant popup items that a wait popup runs while an online operation is out
// (start when it opens, stop when it closes, a poll every frame that keeps it open while the
// operation runs and then stores the popup's result: 2 finished, 3 failed or, for the quick
// match, a session joined). Online screens arm a request, then open a popup on the item.
#pragma once

#include <cstdint>

#include "common/code/menus/popup.h"

enum : int32_t {
    WAITITEM_QUEUES = 3,
    WAITITEM_QUEUE_ENTRIES = 20,
    WAITITEM_LIST_ENTRIES = 3,
    WAITITEM_MATCH_WORDS = 12,
    WAITITEM_MATCH_RESULTS = 25,
    WAITITEM_FAST_ENOUGH_MS = 300,
};

// The statistics read's label.
constexpr uint32_t WAITITEM_STATS_TEXT = 0x5D3A17C1u;

typedef void (*WAITITEM_DONE)(const void* data, int32_t ok);
typedef void (*WAITITEM_QUEUE_DONE)(int32_t ok, int32_t more);

// One queued request: the queue it joins (0 to 2), four arguments and its completion.
struct WAITITEM_QUEUE_ENTRY {
    uint32_t queue;
    int32_t args[4];
    WAITITEM_QUEUE_DONE done;
};
static_assert(sizeof(WAITITEM_QUEUE_ENTRY) == 24);

// A wait item as the popup engine runs it: start when the popup opens, the poll every frame, stop
// when it closes; timed items end with state 1 when their limit runs out.
MENU_ITEM WaitItem_Make(int32_t index, uint32_t label, int32_t timed, float minimum, float limit,
                        MENU_ITEM_OPEN start, MENU_ITEM_FRAME poll, MENU_ITEM_FINISH stop);

const MENU_ITEM* WaitItem_GetListRequest();  // 248
const MENU_ITEM* WaitItem_GetRequestA();     // 255
const MENU_ITEM* WaitItem_GetRequestB();     // 250
const MENU_ITEM* WaitItem_GetRequestC();     // 252
const MENU_ITEM* WaitItem_GetProfile();      // 247
const MENU_ITEM* WaitItem_GetQuickMatch();   // 246
const MENU_ITEM* WaitItem_GetQueues();       // 244
const MENU_ITEM* WaitItem_GetIdle();         // 249
// The statistics read (253): the prepared request's rows read while the popup it drives is open.
const MENU_ITEM* OnlineStats_GetWaitItem();
// Stores a statistics request for the statistics wait item and marks it pending: the kinds
// (values) of `board` for each of the ids (0 stands for the signed-in user).
void OnlineStats_PrepareRequest(uint32_t board, const uint64_t* ids, uint32_t idCount, const uint16_t* kinds,
                                uint16_t kindCount);
// 1 from the preparation until the read ends.
int32_t OnlineStats_IsRequestPending();

// The request is in flight from here until its completion.
void WaitItem_ArmRequestA(const void* records, int32_t count, WAITITEM_DONE done);
void WaitItem_ArmRequestB(const void* records, int32_t count, WAITITEM_DONE done);
void WaitItem_ArmRequestC(const void* records, int32_t count, WAITITEM_DONE done);
// Clears the three queues and appends each entry to the queue it names; an entry naming no queue,
// or one past a queue's twenty, is skipped.
void WaitItem_ArmQueues(int32_t count, const WAITITEM_QUEUE_ENTRY* entries);
// Copies the twelve words; the search mode: 2 or 4 for a ranked or unranked search of the first
// kind (word 1 zero), 3 or 5 of the other (word 4 non-zero: ranked).
void WaitItem_ArmQuickMatch(const uint32_t* request);

// ---- State, for the screens and for checks ----
// Request A, B or C (0-2): 0 idle or failed, 1 in flight, 2 done.
int32_t WaitItem_GetRequestState(int32_t which);
int32_t WaitItem_GetQueuePending(int32_t queue);
int32_t WaitItem_GetQueueState(int32_t queue);
int32_t WaitItem_GetMatchMode();
int32_t WaitItem_GetMatchPhase();   // 0 search, 1 wait, 2 measure
int32_t WaitItem_GetSearchState();  // 0 idle, 1 searching, 2 failed
int32_t WaitItem_GetChosenSession();
