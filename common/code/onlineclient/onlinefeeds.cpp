/*
 * Client side of three services (values, ticker and feeds) behind a single receive handler. A
 * request checks that it may be sent, stores its callback in the slot for its kind and sends a
 * small message. OnlineFeeds_OnMessage picks the decoder by service and type, and list decoders
 * hand records to the callback one at a time. Replies are matched by slot alone, so a newer
 * request of the same kind takes over the older one's callback. Records and replies that cannot be
 * used are added to one shared drop count.
 */
#include "common/code/onlineclient/onlinefeeds.h"

#include <cstdlib>
#include <initializer_list>

#include "common/code/onlineclient/onlinereplies.h"

namespace {

// One waiting callback per kind of request; null means that no reply of that kind is wanted.
struct SLOTS {
    ONLINE_CALLBACK values, subscriptions, live, news, detail, results, groups;
};

SLOTS g_slots;
// One count for everything dropped: a record with a text too long, an item past a group's room, or
// a reply cut short. Neither Start nor Stop clears it.
uint32_t g_drops;

void ReadWide(ONLINE_MSG_READER* r, char16_t* text, uint32_t units, bool* fits) { OnlineReply_ReadWide(r, text, units, fits); }
// Feed texts arrive narrow and are widened here, while the ticker's texts arrive wide and go
// through ReadWide.
void ReadNarrow(ONLINE_MSG_READER* r, char16_t* text, uint32_t units, bool* fits) { OnlineReply_ReadNarrowAsWide(r, text, units, fits); }

// Groups of entries (22/1, 22/3): each entry of a group carries the group's key.
template <typename RECORD, typename READ> void Groups(ONLINE_MSG_READER* r, ONLINE_CALLBACK* slot, READ read)
{
    const ONLINE_CALLBACK callback = *slot;
    if (callback == nullptr) return;
    uint32_t groups = 0;
    OnlineMsg_ReadU32(r, &groups);
    for (uint32_t g = 0; g < groups && !r->broken; ++g) {
        uint32_t key = 0, n = 0;
        OnlineMsg_ReadU32(r, &key);
        OnlineMsg_ReadU32(r, &n);
        for (uint32_t i = 0; i < n && !r->broken; ++i) {
            // A fresh record for each entry, on the stack, so the callback must copy what it
            // keeps.
            RECORD record{};
            bool fits = true;
            record.group = key;
            read(r, &record, &fits);
            if (r->broken) break;
            // A text that is too long costs only its own record, and reading goes on with the next
            // entry. A broken reader ends the whole list instead, as nothing after that point can
            // be located.
            if (!fits) {
                ++g_drops;
                continue;
            }
            callback(0, &record);
            // The callback may have stopped the module or started another request of this kind.
            // The slot then belongs to someone else, so the rest of the reply is abandoned without
            // a closing call.
            if (*slot != callback) return;
        }
    }
    *slot = nullptr;
    // The slot is emptied before the closing call, so that call may request again. Code -1 tells
    // the receiver that the records it already has are only part of the list.
    if (r->broken) ++g_drops;
    callback(r->broken ? -1 : 0, nullptr);
}

void OnValues(ONLINE_MSG_READER* r)
{
    uint16_t n = 0;
    OnlineMsg_ReadU16(r, &n);
    // Each entry is a fixed 10 bytes, 1 + 1 + 4 + 4, with no text in it, so the fits flag goes
    // unused.
    OnlineReply_List<ONLINE_VALUE_RECORD>(r, n, &g_slots.values, &g_drops, true, [](ONLINE_MSG_READER* c, ONLINE_VALUE_RECORD* v, bool*) {
        OnlineMsg_ReadU8(c, &v->c);
        OnlineMsg_ReadU8(c, &v->d);
        OnlineMsg_ReadU32(c, &v->a);
        OnlineMsg_ReadU32(c, &v->b);
    });
}

// The two replies differ in the width of their count: 8 bits for subscriptions, 16 bits for live
// items. Other types are ignored.
void OnTicker(uint8_t type, ONLINE_MSG_READER* r)
{
    if (type == ONLINE_TICKER_SUBSCRIPTIONS) {
        if (g_slots.subscriptions == nullptr) return;
        uint8_t n = 0;
        OnlineMsg_ReadU8(r, &n);
        OnlineReply_List<ONLINE_SUBSCRIPTION>(r, n, &g_slots.subscriptions, &g_drops, false, [](ONLINE_MSG_READER* c, ONLINE_SUBSCRIPTION* s, bool* fits) {
            OnlineMsg_ReadU64(c, &s->mask);
            ReadWide(c, s->text, ONLINE_FEED_TEXT_UNITS, fits);
        });
    } else if (type == ONLINE_TICKER_LIVE) {
        if (g_slots.live == nullptr) return;
        uint16_t n = 0;
        OnlineMsg_ReadU16(r, &n);
        OnlineReply_List<ONLINE_LIVE_ITEM>(r, n, &g_slots.live, &g_drops, false, [](ONLINE_MSG_READER* c, ONLINE_LIVE_ITEM* l, bool* fits) {
            OnlineMsg_ReadU64(c, &l->key);
            OnlineMsg_ReadU32(c, &l->word);
            OnlineMsg_ReadDate(c, &l->date);
            OnlineMsg_ReadTime(c, &l->time);
            ReadWide(c, l->text, ONLINE_FEED_TEXT_UNITS, fits);
            // Converted only when the whole item was read, since a cut one may hold a partial
            // date.
            if (!c->broken) OnlineClock_ToLocal(&l->date, &l->time);
        });
    }
}

// A single record, delivered whole or not at all: one text that does not fit refuses the reply
// with -1.
void OnDetail(ONLINE_MSG_READER* r)
{
    if (g_slots.detail == nullptr) return;
    uint32_t code = 0;
    // Static and reset for each reply; the pointer handed out is overwritten by the next one.
    static ONLINE_FEED_DETAIL_RECORD detail;
    detail = ONLINE_FEED_DETAIL_RECORD{};
    bool fits = true;
    OnlineMsg_ReadU32(r, &code);
    OnlineMsg_ReadU32(r, &detail.value);
    // The texts are read only with code 0. With any other code the receiver gets that code and no
    // record.
    if (code == 0)
        for (auto& text : detail.texts) ReadNarrow(r, text, ONLINE_FEED_TEXT_UNITS, &fits);
    if (r->broken || !fits) {
        ++g_drops;
        OnlineReply_Take(&g_slots.detail, -1, nullptr);
        return;
    }
    OnlineReply_Take(&g_slots.detail, static_cast<int32_t>(code), code == 0 ? &detail : nullptr);
}

// Like Groups, but every group is one record with two names and a list of items, each made of
// three short texts.
void OnFeedGroups(ONLINE_MSG_READER* r)
{
    if (g_slots.groups == nullptr) return;
    uint32_t n = 0;
    OnlineMsg_ReadU32(r, &n);
    // A group record is large: read into one kept record rather than the stack.
    static ONLINE_FEED_GROUP* kept = static_cast<ONLINE_FEED_GROUP*>(std::calloc(1, sizeof(ONLINE_FEED_GROUP)));
    const ONLINE_CALLBACK callback = g_slots.groups;
    // If the record could not be allocated, the loop is skipped and the receiver gets -1.
    for (uint32_t i = 0; i < n && !r->broken && kept != nullptr; ++i) {
        *kept = ONLINE_FEED_GROUP{};
        bool fits = true;
        uint32_t m = 0;
        ReadNarrow(r, kept->names[0], ONLINE_FEED_SHORT_UNITS, &fits);
        ReadNarrow(r, kept->names[1], ONLINE_FEED_SHORT_UNITS, &fits);
        OnlineMsg_ReadU32(r, &m);
        for (uint32_t j = 0; j < m && !r->broken; ++j) {
            char16_t scratch[3][ONLINE_FEED_TAIL_UNITS];
            // Read into scratch first, because an item past the record's room must still be read
            // to reach the next group. A group with two items too many keeps the ones that fit and
            // adds 2 to the drops.
            for (auto& t : scratch) ReadNarrow(r, t, ONLINE_FEED_TAIL_UNITS, &fits);
            if (j >= ONLINE_FEED_GROUP_ITEMS) {
                ++g_drops;  // items past the record's room
                continue;
            }
            for (uint32_t k = 0; k < 3; ++k)
                for (uint32_t u = 0; u < ONLINE_FEED_TAIL_UNITS; ++u) kept->items[j][k][u] = scratch[k][u];
            kept->count = j + 1;
        }
        if (r->broken) break;
        // The flag covers the names and all items of the group, even those past its room, so one
        // text that is too long drops the whole group.
        if (!fits) {
            ++g_drops;
            continue;
        }
        callback(0, kept);
        // The same check as in Groups: a callback that changed the slot ends this reply without a
        // closing call.
        if (g_slots.groups != callback) return;
    }
    g_slots.groups = nullptr;
    if (r->broken || kept == nullptr) ++g_drops;
    callback(r->broken || kept == nullptr ? -1 : 0, nullptr);
}

// Stores the callback and then sends. It stays stored when the send returns 0, so a caller that
// gets 0 should not take the slot for empty. The start pointer must be the buffer the writer was
// opened on.
int32_t Request(ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint8_t service, uint8_t type, uint8_t flag, const ONLINE_MSG_WRITER& w,
                const uint8_t* start)
{
    *slot = callback;
    return OnlineReply_Send(service, type, flag, w, start);
}

// News and results share this request layout and differ only in slot and type.
int32_t FeedIds(ONLINE_CALLBACK* slot, uint8_t type, uint32_t count, const uint32_t* ids, uint32_t firstId, uint32_t a, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    if (ids == nullptr) count = 0;
    // Three words and up to 4096 ids, 12 + 16384 = 16396 bytes, kept off the stack. All calls
    // share it, so they must not overlap.
    static uint8_t payload[12 + 4 * 4096];
    // Cut before the count is written, so the message announces as many ids as it carries. A list
    // of 5000 is sent as its first 4096, and the return value does not show the cut.
    if (count > 4096) count = 4096;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, count);
    OnlineMsg_WriteU32(&w, a);
    OnlineMsg_WriteU32(&w, firstId);
    for (uint32_t i = 0; i < count; ++i) OnlineMsg_WriteU32(&w, ids[i]);
    return Request(slot, callback, ONLINE_FEED_SERVICE, type, 0, w, payload);
}

int32_t Topics(ONLINE_CALLBACK* slot, uint8_t type, ONLINE_CALLBACK callback, uint64_t topics)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, topics);
    return Request(slot, callback, ONLINE_TICKER_SERVICE, type, 0, w, payload);
}

// A value message built in a heap buffer of `size` bytes: the u16 count, then each entry.
template <typename WRITE> int32_t SendValues(uint8_t type, uint32_t count, uint32_t size, WRITE write)
{
    if (count > 0xFFFFu) return 0;  // the count is 16 bits
    // The caller works out the size, which has to cover the 2-byte count and every entry.
    uint8_t* payload = static_cast<uint8_t*>(std::malloc(size));
    if (payload == nullptr) return 0;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, size);
    OnlineMsg_WriteU16(&w, static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) write(&w, i);
    const int32_t sent = OnlineReply_Send(ONLINE_VALUES_SERVICE, type, 0, w, payload);
    std::free(payload);
    return sent;
}

}  // namespace

// Type numbers are read within their service, so the service is tested first. Of the values
// service only the request type has a reply handled here.
void OnlineFeeds_OnMessage(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    if (m->service == ONLINE_VALUES_SERVICE) {
        if (m->type == ONLINE_VALUES_REQUEST) OnValues(&r);
    } else if (m->service == ONLINE_TICKER_SERVICE) {
        OnTicker(m->type, &r);
    } else if (m->service == ONLINE_FEED_SERVICE) {
        switch (m->type) {
            case ONLINE_FEED_NEWS:
                Groups<ONLINE_FEED_ENTRY>(&r, &g_slots.news, [](ONLINE_MSG_READER* c, ONLINE_FEED_ENTRY* e, bool* fits) {
                    OnlineMsg_ReadU32(c, &e->word);
                    OnlineMsg_ReadDate(c, &e->first);
                    OnlineMsg_ReadDate(c, &e->second);
                    OnlineMsg_ReadTime(c, &e->time);
                    ReadNarrow(c, e->text, ONLINE_FEED_TEXT_UNITS, fits);
                    // The conversion changes the time along with the date, so the second date
                    // needs its own copy of the unconverted time. With a clock two hours ahead,
                    // 23:30 becomes 01:30 on the next day; converting the second date from 01:30
                    // would shift the time twice.
                    ONLINE_TIME second = e->time;  // the second date shifts as the first does
                    OnlineClock_ToLocal(&e->first, &e->time);
                    OnlineClock_ToLocal(&e->second, &second);
                });
                break;
            case ONLINE_FEED_DETAIL: OnDetail(&r); break;
            case ONLINE_FEED_RESULTS:
                Groups<ONLINE_RESULT_ENTRY>(&r, &g_slots.results, [](ONLINE_MSG_READER* c, ONLINE_RESULT_ENTRY* e, bool* fits) {
                    OnlineMsg_ReadU64(c, &e->value);
                    OnlineMsg_ReadDate(c, &e->firstDate);
                    OnlineMsg_ReadTime(c, &e->firstTime);
                    OnlineMsg_ReadDate(c, &e->secondDate);
                    OnlineMsg_ReadTime(c, &e->secondTime);
                    for (auto& t : e->texts) ReadNarrow(c, t, ONLINE_FEED_SHORT_UNITS, fits);
                    // The tails have a smaller or different room than the texts above, so each
                    // group of fields is read with its own limit.
                    for (auto& t : e->tails) ReadNarrow(c, t, ONLINE_FEED_TAIL_UNITS, fits);
                    OnlineClock_ToLocal(&e->firstDate, &e->firstTime);
                    OnlineClock_ToLocal(&e->secondDate, &e->secondTime);
                });
                break;
            case ONLINE_FEED_GROUPS: OnFeedGroups(&r); break;
            default: break;
        }
    }
}

void OnlineFeeds_Start()
{
    g_slots = SLOTS{};
    for (uint32_t service : {ONLINE_VALUES_SERVICE, ONLINE_TICKER_SERVICE, ONLINE_FEED_SERVICE}) OnlineClient_RegisterService(service, OnlineFeeds_OnMessage);
}

void OnlineFeeds_Stop()
{
    // Clearing the slots also stops a list being delivered: if a callback calls this, Groups and
    // OnFeedGroups see the changed slot and return.
    g_slots = SLOTS{};
    for (uint32_t service : {ONLINE_VALUES_SERVICE, ONLINE_TICKER_SERVICE, ONLINE_FEED_SERVICE}) OnlineClient_RegisterService(service, nullptr);
}

int32_t OnlineValues_Request(uint32_t count, const ONLINE_VALUE_QUERY* entries, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    g_slots.values = callback;
    // Two bytes of count and 10 per entry, so 3 entries take 32 bytes. With null entries the count
    // becomes 0 and the writer is not called, so the pointer is not followed.
    return SendValues(ONLINE_VALUES_REQUEST, entries != nullptr ? count : 0, 2 + 10 * count, [&](ONLINE_MSG_WRITER* w, uint32_t i) {
        OnlineMsg_WriteU8(w, entries[i].c);
        OnlineMsg_WriteU8(w, entries[i].d);
        OnlineMsg_WriteU32(w, entries[i].a);
        OnlineMsg_WriteU32(w, entries[i].b);
    });
}

// Sends values without storing a callback, so the return value is the only answer.
int32_t OnlineValues_Send(uint32_t count, const ONLINE_VALUE_ENTRY* entries)
{
    if (!OnlineReply_MayRequest(nullptr)) return 0;
    // An entry takes 4 bytes, 1 + 1 + 2, and the extra 1024 more than covers the count: 100
    // entries use 402 of 1424 bytes.
    return SendValues(ONLINE_VALUES_SEND, entries != nullptr ? count : 0, count * 4 + 1024, [&](ONLINE_MSG_WRITER* w, uint32_t i) {
        OnlineMsg_WriteU8(w, entries[i].c);
        OnlineMsg_WriteU8(w, entries[i].d);
        OnlineMsg_WriteU16(w, entries[i].v);
    });
}

int32_t OnlineTicker_RequestSubscriptions(ONLINE_CALLBACK callback, uint64_t topics)
{
    return Topics(&g_slots.subscriptions, ONLINE_TICKER_SUBSCRIPTIONS, callback, topics);
}

int32_t OnlineTicker_RequestLiveItems(ONLINE_CALLBACK callback, uint64_t topics) { return Topics(&g_slots.live, ONLINE_TICKER_LIVE, callback, topics); }

int32_t OnlineFeed_RequestNews(uint32_t count, const uint32_t* ids, uint32_t firstId, uint32_t a, ONLINE_CALLBACK callback)
{
    return FeedIds(&g_slots.news, ONLINE_FEED_NEWS, count, ids, firstId, a, callback);
}

int32_t OnlineFeed_RequestResults(uint32_t count, const uint32_t* ids, uint32_t firstId, uint32_t a, ONLINE_CALLBACK callback)
{
    return FeedIds(&g_slots.results, ONLINE_FEED_RESULTS, count, ids, firstId, a, callback);
}

int32_t OnlineFeed_RequestDetail(uint32_t id, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, id);
    return Request(&g_slots.detail, callback, ONLINE_FEED_SERVICE, ONLINE_FEED_DETAIL, 0, w, payload);
}

int32_t OnlineFeed_RequestGroups(uint32_t a, uint32_t b, uint32_t c, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, a);
    OnlineMsg_WriteU32(&w, b);
    OnlineMsg_WriteU32(&w, c);
    return Request(&g_slots.groups, callback, ONLINE_FEED_SERVICE, ONLINE_FEED_GROUPS, 1, w, payload);
}

uint32_t OnlineFeeds_GetDropCount() { return g_drops; }
