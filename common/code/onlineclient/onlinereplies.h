// What the service modules share of their request and reply conventions (local to the client):
// a request refused outside a signed-in session, a callback slot taken once, and the bounded
// reads of reply fields whose room is fixed.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

// The not-signed-in rule: false, after (-1, none) to the callback when one is given.
bool OnlineReply_MayRequest(ONLINE_CALLBACK callback);
// Sends the writer's message (nothing when it broke): 1 when queued.
int32_t OnlineReply_Send(uint8_t service, uint8_t type, uint8_t flag, const ONLINE_MSG_WRITER& w, const uint8_t* start);
// Clears the slot, then calls what it held.
void OnlineReply_Take(ONLINE_CALLBACK* slot, int32_t code, void* data);
// A wide string into `capacity` units: when it is longer, nothing is copied (empty), `fits`
// becomes false and the cursor moves past it; false only when no terminator lies in the payload
// (the cursor then breaks).
bool OnlineReply_ReadWide(ONLINE_MSG_READER* r, char16_t* text, uint32_t capacity, bool* fits);
// The same for a narrow string widened as the peers write them.
bool OnlineReply_ReadNarrowAsWide(ONLINE_MSG_READER* r, char16_t* text, uint32_t capacity, bool* fits);
// Moves past `count` bytes (breaks when fewer are left).
void OnlineReply_Skip(ONLINE_MSG_READER* r, uint32_t count);

// A list reply of `n` entries: each entry `read` into a fresh record goes to the slot's callback as
// (0, record); one whose `read` said it did not fit is dropped and counted; then (0, none), or
// (-1, none) and a count when the reply was cut short. The slot is cleared at the end unless
// `keep`; a callback that replaced the slot (a new request) ends the old list there.
template <typename RECORD, typename READ>
void OnlineReply_List(ONLINE_MSG_READER* r, uint32_t n, ONLINE_CALLBACK* slot, uint32_t* drops, bool keep, READ read)
{
    const ONLINE_CALLBACK callback = *slot;
    if (callback == nullptr) return;
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        RECORD record{};
        bool fits = true;
        read(r, &record, &fits);
        if (r->broken) break;
        if (!fits) {
            ++*drops;
            continue;
        }
        callback(0, &record);
        if (*slot != callback) return;
    }
    if (!keep) *slot = nullptr;
    if (r->broken) {
        ++*drops;
        callback(-1, nullptr);
        return;
    }
    callback(0, nullptr);
}
