/*
 * Shared steps around a service request: refuse it outside a signed-in session, send what a writer
 * holds, and hand a reply to the waiting callback. The string reads count the units up to the
 * terminator first and only then copy the text or step over it.
 */
#include "common/code/onlineclient/onlinereplies.h"

bool OnlineReply_MayRequest(ONLINE_CALLBACK callback)
{
    if (OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN) return true;
    if (callback != nullptr) callback(-1, nullptr);
    return false;
}

int32_t OnlineReply_Send(uint8_t service, uint8_t type, uint8_t flag, const ONLINE_MSG_WRITER& w, const uint8_t* start)
{
    if (w.broken) return 0;
    return OnlineClient_Send(service, type, 0, flag, start, static_cast<uint32_t>(w.at - start)) > 0 ? 1 : 0;
}

void OnlineReply_Take(ONLINE_CALLBACK* slot, int32_t code, void* data)
{
    // The slot is emptied before the call so that a callback which starts a new request can fill
    // it again.
    const ONLINE_CALLBACK callback = *slot;
    *slot = nullptr;
    if (callback != nullptr) callback(code, data);
}

namespace {

// The units up to and including the terminator, or 0 when the payload holds none.
uint32_t Units(const ONLINE_MSG_READER* r, uint32_t unitBytes)
{
    if (r->broken) return 0;
    const uint32_t left = static_cast<uint32_t>(r->end - r->at);
    // Steps whole units, so a zero pair across two units does not end a wide string: 41 00 00 42
    // 00 00 gives 3.
    for (uint32_t i = 0; i + unitBytes <= left; i += unitBytes) {
        const bool zero = unitBytes == 1 ? r->at[i] == 0 : (r->at[i] == 0 && r->at[i + 1] == 0);
        if (zero) return i / unitBytes + 1;
    }
    return 0;
}

// `fits` is only ever set to false here, so the caller has to start it as true.
bool ReadBounded(ONLINE_MSG_READER* r, char16_t* text, uint32_t capacity, bool* fits, uint32_t unitBytes)
{
    const uint32_t units = Units(r, unitBytes);
    if (capacity > 0) text[0] = 0;
    if (units == 0) {
        r->broken = 1;
        return false;
    }
    // The count includes the terminator: five letters need a capacity of 6.
    if (units > capacity) {
        *fits = false;
        OnlineReply_Skip(r, units * unitBytes);
        return true;
    }
    if (unitBytes == 2) OnlineMsg_ReadWideString(r, text, capacity);
    else OnlineMsg_ReadStringAsWide(r, text, capacity);
    return !r->broken;
}

}  // namespace

bool OnlineReply_ReadWide(ONLINE_MSG_READER* r, char16_t* text, uint32_t capacity, bool* fits)
{
    return ReadBounded(r, text, capacity, fits, 2);
}

bool OnlineReply_ReadNarrowAsWide(ONLINE_MSG_READER* r, char16_t* text, uint32_t capacity, bool* fits)
{
    return ReadBounded(r, text, capacity, fits, 1);
}

void OnlineReply_Skip(ONLINE_MSG_READER* r, uint32_t count)
{
    if (r->broken) return;
    if (static_cast<uint32_t>(r->end - r->at) < count) {
        r->broken = 1;
        r->at = r->end;
        return;
    }
    r->at += count;
}
