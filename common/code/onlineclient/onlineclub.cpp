/*
 * Turns calls on the club service into payloads, and its replies into callbacks. A request stores
 * its caller's callback in g_club and sends a message; OnlineClub_OnMessage later picks the
 * waiting callback by message type, decodes the payload into a record and hands it over. Events go
 * instead to receivers that stay set, and relayed messages to one receiver of their own, whichever
 * of the two services brought them. OnlineClub_Start must run first, because it clears the
 * callbacks and registers the handler.
 */
#include "common/code/onlineclient/onlineclub.h"

#include <cstring>

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlinereplies.h"

namespace {

// One slot for each kind of request, so a second request of a kind replaces the first one's
// callback. Enter and leave share `status`.
struct CLUB {
    ONLINE_CALLBACK status, list, page, lookup;
    ONLINE_CALLBACK receivers[ONLINE_CLUB_RECEIVERS];
    uint32_t remembered;
    uint32_t drops;
};

CLUB g_club;
// Kept outside CLUB, so starting or stopping the club service does not clear it.
ONLINE_CALLBACK g_relayReceiver;

// u16 length and the bytes into `data` when they fit its room; `fits` false (the bytes skipped) else.
void ReadData(ONLINE_MSG_READER* r, uint16_t* length, uint8_t* data, uint32_t room, bool* fits)
{
    OnlineMsg_ReadU16(r, length);
    if (*length > room) {
        *fits = false;
        // The oversized bytes are still stepped over, so the next field is read from its right
        // place. With room for 2048, a length of 3000 skips 3000 bytes, then leaves a length of 0
        // and `fits` false.
        OnlineReply_Skip(r, *length);
        *length = 0;
        return;
    }
    OnlineMsg_ReadBytes(r, data, *length);
}

void ReadEntry(ONLINE_MSG_READER* r, ONLINE_CLUB_ENTRY* e, bool* fits)
{
    OnlineMsg_ReadId(r, &e->id);
    OnlineReply_ReadWide(r, e->name, ONLINE_CLUB_NAME_UNITS, fits);
    OnlineMsg_ReadU32(r, &e->word1);
    OnlineMsg_ReadU32(r, &e->word2);
    ReadData(r, &e->length, e->data, ONLINE_CLUB_DATA_MAX, fits);
    // Points into this entry's own array: a plain copy of the entry would still point at the
    // original's bytes.
    e->bytes = e->length > 0 ? e->data : nullptr;
}

// Reads in the order of the message, which is not that of the struct: the four words, title, text,
// two halves, then the data.
void ReadPage(ONLINE_MSG_READER* r, ONLINE_CLUB_PAGE* p, bool* fits)
{
    for (uint32_t& w : p->words) OnlineMsg_ReadU32(r, &w);
    OnlineReply_ReadWide(r, p->title, ONLINE_CLUB_TITLE_UNITS, fits);
    OnlineReply_ReadWide(r, p->text, ONLINE_CLUB_TEXT_UNITS, fits);
    OnlineMsg_ReadU16(r, &p->halves[0]);
    OnlineMsg_ReadU16(r, &p->halves[1]);
    ReadData(r, &p->length, p->data, ONLINE_CLUB_DATA_MAX, fits);
}

void OnStatus(ONLINE_MSG_READER* r, uint8_t type)
{
    if (g_club.status == nullptr) return;
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    if (r->broken) {
        ++g_club.drops;
        // A reply cut short counts as a failure, so the waiting caller still gets an answer.
        code = static_cast<uint32_t>(-1);
    }
    // Only a refused enter forgets the value; a failing status reply leaves it as it was.
    if (type == ONLINE_CLUB_MSG_ENTER && code != 0) g_club.remembered = 0;
    OnlineReply_Take(&g_club.status, static_cast<int32_t>(code), nullptr);
}

void OnEvent(ONLINE_MSG_READER* r)
{
    uint32_t kind = 0;
    OnlineMsg_ReadU32(r, &kind);
    // The kind comes from the message and indexes the array, so the range test must stand before
    // the lookup.
    if (kind >= ONLINE_CLUB_RECEIVERS || g_club.receivers[kind] == nullptr) return;
    // Reused for every event: a receiver that needs the data after it returns has to copy it.
    static ONLINE_CLUB_EVENT_RECORD e;
    e = ONLINE_CLUB_EVENT_RECORD{};
    bool fits = true;
    OnlineMsg_ReadId(r, &e.id);
    if (kind == 0) {
        OnlineReply_ReadWide(r, e.name, ONLINE_CLUB_NAME_UNITS, &fits);
        OnlineMsg_ReadU32(r, &e.word1);
        OnlineMsg_ReadU32(r, &e.word2);
    }
    if (kind != 1) ReadData(r, &e.length, e.data, ONLINE_CLUB_DATA_MAX, &fits);
    e.bytes = e.length > 0 ? e.data : nullptr;
    if (r->broken || !fits) {
        ++g_club.drops;
        return;
    }
    // Called directly and left in place, since one list request may be followed by many events.
    g_club.receivers[kind](0, &e);
}

void OnLookup(ONLINE_MSG_READER* r)
{
    if (g_club.lookup == nullptr) return;
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    // A refusal passes on its code with no page: code 5 calls back with 5 and null. A code that
    // could not be read becomes -1.
    if (r->broken || code != 0) {
        if (r->broken) ++g_club.drops;
        OnlineReply_Take(&g_club.lookup, r->broken ? -1 : static_cast<int32_t>(code), nullptr);
        return;
    }
    static ONLINE_CLUB_PAGE page;
    page = ONLINE_CLUB_PAGE{};
    bool fits = true;
    ReadPage(r, &page, &fits);
    // The page is delivered whole or not at all; a title, text or data past its room also gives -1
    // and null.
    const bool whole = !r->broken && fits;
    if (!whole) ++g_club.drops;
    OnlineReply_Take(&g_club.lookup, whole ? 0 : -1, whole ? &page : nullptr);
}

int32_t Send(uint8_t type, const ONLINE_MSG_WRITER& w, const uint8_t* start) { return OnlineReply_Send(ONLINE_CLUB_SERVICE, type, 0, w, start); }

}  // namespace

void OnlineClub_OnMessage(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    uint32_t n = 0;
    switch (m->type) {
        case ONLINE_CLUB_MSG_ENTER:
        case ONLINE_CLUB_MSG_LEAVE:
        case ONLINE_CLUB_MSG_STATUS: OnStatus(&r, m->type); break;
        case ONLINE_CLUB_MSG_LIST:
            // With nobody waiting the reply is left unread, and nothing is added to the drop
            // count.
            if (g_club.list == nullptr) break;
            OnlineMsg_ReadU32(&r, &n);
            OnlineReply_List<ONLINE_CLUB_ENTRY>(&r, n, &g_club.list, &g_club.drops, false, [](ONLINE_MSG_READER* c, ONLINE_CLUB_ENTRY* e, bool* fits) {
                ReadEntry(c, e, fits);
            });
            break;
        case ONLINE_CLUB_MSG_PAGE:
            if (g_club.page == nullptr) break;
            OnlineMsg_ReadU32(&r, &n);
            OnlineReply_List<ONLINE_CLUB_PAGE>(&r, n, &g_club.page, &g_club.drops, false, ReadPage);
            break;
        case ONLINE_CLUB_MSG_EVENT: OnEvent(&r); break;
        case ONLINE_CLUB_MSG_LOOKUP: OnLookup(&r); break;
        // Passes the message itself, not the reader, because the relay decodes the payload from
        // its start.
        case ONLINE_CLUB_MSG_RELAY: OnlineRelay_OnMessage(m, 0); break;
        default: break;
    }
}

void OnlineClub_Start()
{
    // The drop count outlives a restart; everything else in g_club is cleared.
    const uint32_t drops = g_club.drops;
    g_club = CLUB{};
    g_club.drops = drops;
    OnlineClient_RegisterService(ONLINE_CLUB_SERVICE, OnlineClub_OnMessage);
}

// Callbacks still waiting are forgotten without being called.
void OnlineClub_Stop()
{
    const uint32_t drops = g_club.drops;
    g_club = CLUB{};
    g_club.drops = drops;
    OnlineClient_RegisterService(ONLINE_CLUB_SERVICE, nullptr);
}

int32_t OnlineClub_Enter(uint32_t value, const char16_t* text, uint16_t length, const void* bytes, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback) || callback == nullptr) return 0;
    // Set before sending, so that a refusal in the reply has a value to clear.
    g_club.remembered = value;
    g_club.status = callback;
    // Room for the value, 256 text units, the length and the longest 16-bit blob: 4 + 512 + 2 +
    // 65535 = 66053 bytes, static to keep that off the stack.
    static uint8_t payload[4 + 2 * 256 + 2 + 65535];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, value);
    OnlineMsg_WriteWideString(&w, text);
    // Null bytes are written as length 0, so the length agrees with what follows it.
    OnlineMsg_WriteU16(&w, bytes != nullptr ? length : 0);
    OnlineMsg_WriteBytes(&w, bytes, bytes != nullptr ? length : 0);
    return Send(ONLINE_CLUB_MSG_ENTER, w, payload);
}

// The callback may be null here, unlike in the other requests that take one. Clearing the list and
// receivers before sending means late list replies and events reach nobody.
int32_t OnlineClub_Leave(ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    g_club.remembered = 0;
    g_club.list = nullptr;
    for (ONLINE_CALLBACK& c : g_club.receivers) c = nullptr;
    g_club.status = callback;
    return OnlineClient_Send(ONLINE_CLUB_SERVICE, ONLINE_CLUB_MSG_LEAVE, 0, 0, nullptr, 0) > 0 ? 1 : 0;
}

int32_t OnlineClub_RequestList(uint32_t value, ONLINE_CALLBACK callback, const ONLINE_CALLBACK receivers[ONLINE_CLUB_RECEIVERS])
{
    if (!OnlineReply_MayRequest(callback) || callback == nullptr) return 0;
    g_club.list = callback;
    // Each request replaces all three receivers; a null array clears them.
    for (uint32_t i = 0; i < ONLINE_CLUB_RECEIVERS; ++i) g_club.receivers[i] = receivers != nullptr ? receivers[i] : nullptr;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, value);
    return Send(ONLINE_CLUB_MSG_LIST, w, payload);
}

int32_t OnlineClub_RequestPage(uint32_t value, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback) || callback == nullptr) return 0;
    g_club.page = callback;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, value);
    return Send(ONLINE_CLUB_MSG_PAGE, w, payload);
}

// Takes no callback: OnlineClub_OnMessage has no case for a publish reply.
int32_t OnlineClub_Publish(uint16_t length, const void* bytes)
{
    if (!OnlineReply_MayRequest(nullptr)) return 0;
    static uint8_t payload[2 + 65535];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU16(&w, bytes != nullptr ? length : 0);
    OnlineMsg_WriteBytes(&w, bytes, bytes != nullptr ? length : 0);
    return Send(ONLINE_CLUB_MSG_PUBLISH, w, payload);
}

int32_t OnlineClub_Lookup(const char16_t* name, uint64_t value, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback) || callback == nullptr) return 0;
    g_club.lookup = callback;
    uint8_t payload[2 * 256 + 8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteWideString(&w, name);
    OnlineMsg_WriteU64(&w, value);
    return Send(ONLINE_CLUB_MSG_LOOKUP, w, payload);
}

uint32_t OnlineClub_GetRemembered() { return g_club.remembered; }
// Tests mask 8: a second word of 0x0C gives 1, 0x04 gives 0, and a null page gives 0.
int32_t OnlineClub_IsFlagSet(const ONLINE_CLUB_PAGE* page) { return page != nullptr && (page->words[1] & (1u << 3)) != 0 ? 1 : 0; }
uint32_t OnlineClub_GetDropCount() { return g_club.drops; }

// Clears the receiver, so OnlineRelay_SetReceiver has to come after this.
void OnlineRelay_Start() { g_relayReceiver = nullptr; }
void OnlineRelay_Stop() { g_relayReceiver = nullptr; }
void OnlineRelay_SetReceiver(ONLINE_CALLBACK receiver) { g_relayReceiver = receiver; }

int32_t OnlineRelay_Send(int32_t via, uint16_t kind, uint32_t value, uint32_t count, const ONLINE_ID* ids, uint16_t length,
                         const void* payload)
{
    if (!OnlineReply_MayRequest(nullptr) || (via != 0 && via != 1)) return 0;
    static uint8_t message[16 + 8 * 256 + 2 + 65535];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(message, sizeof message);
    OnlineMsg_WriteU16(&w, kind);
    OnlineMsg_WriteU32(&w, value);
    // Only the club route carries the remembered value; on the account route the id count directly
    // follows `value`.
    if (via == 0) OnlineMsg_WriteU32(&w, OnlineClub_GetRemembered());
    OnlineMsg_WriteU32(&w, ids != nullptr ? count : 0);
    for (uint32_t i = 0; ids != nullptr && i < count; ++i) OnlineMsg_WriteId(&w, &ids[i]);
    OnlineMsg_WriteU16(&w, payload != nullptr ? length : 0);
    OnlineMsg_WriteBytes(&w, payload, payload != nullptr ? length : 0);
    // Stops a message that could not be written whole before either route sends it.
    if (w.broken) return 0;
    if (via == 1) return OnlineAccount_SendRelay(message, static_cast<uint32_t>(w.at - message));
    return Send(ONLINE_CLUB_MSG_RELAY, w, message);
}

void OnlineRelay_OnMessage(const ONLINE_MESSAGE* m, int32_t via)
{
    // The incoming layout differs from the one OnlineRelay_Send writes: value, sender, name, a
    // 32-bit kind, then length and payload.
    if (g_relayReceiver == nullptr || m == nullptr) return;
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    static ONLINE_RELAY_RECORD record;
    record = ONLINE_RELAY_RECORD{};
    bool fits = true;
    OnlineMsg_ReadU32(&r, &record.value);
    OnlineMsg_ReadId(&r, &record.sender);
    OnlineReply_ReadWide(&r, record.senderName, ONLINE_RELAY_NAME_UNITS, &fits);
    OnlineMsg_ReadU32(&r, &record.kind);
    OnlineMsg_ReadU16(&r, &record.length);
    record.via = static_cast<uint16_t>(via);
    // The payload is the last field, so one too long can stay unread without upsetting another. A
    // length of 9000 is over 8191 and becomes 0.
    if (record.length >= 1 && record.length <= ONLINE_RELAY_PAYLOAD_MAX) OnlineMsg_ReadBytes(&r, record.payload, record.length);
    else record.length = 0;  // what the record holds, so that no reader goes past it
    if (r.broken) {
        ++g_club.drops;  // a message cut short reaches nobody
        return;
    }
    // A payload past its room is delivered without it, as is a name past its room.
    g_relayReceiver(0, &record);
}
