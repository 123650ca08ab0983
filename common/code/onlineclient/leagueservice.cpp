/*
 * Sends the client's league requests and decodes the server's league messages. A request is
 * written into a byte buffer, its callback is put in a slot for that kind of reply, and the
 * message goes out through the online client. LeagueService_Handle, registered by
 * LeagueService_Start, later picks a decoder by message type; the decoder either passes records to
 * the slot's callback or puts them in the league store. A slot holds one callback, so a new
 * request of the same kind replaces one still waiting. Start must run before messages can arrive
 * here, and Stop drops the callbacks that still wait.
 */
#include "common/code/onlineclient/leagueservice.h"

#include <cstring>

#include "common/code/onlineclient/onlineaccount.h"

namespace {

// Who hears about which reply. The plain callbacks are mostly emptied when their reply ends, while
// list45, the blob receivers and the watch stay until they are replaced or the service starts or
// stops.
struct SLOTS {
    // Shared by the many request types that IsGeneral lists. Replies are not matched to requests,
    // so whichever general reply arrives first takes the callback.
    ONLINE_CALLBACK general;
    ONLINE_CALLBACK create;
    ONLINE_CALLBACK search;
    ONLINE_CALLBACK list14;
    ONLINE_CALLBACK reports;
    ONLINE_CALLBACK single32;
    ONLINE_CALLBACK board;
    ONLINE_CALLBACK list45;
    // The receivers for the two lists in a type 28 reply, in the order the lists arrive.
    LEAGUE_BLOB_RECEIVER blobs[2];
    LEAGUE_WATCH_RECEIVERS watch;
    // Handle of the one league the watch receivers follow; messages about others do not reach
    // them.
    uint32_t watched;
};

// Records a reply hands to its callback; they live until the next reply of their kind.
struct RECORDS {
    LEAGUE_SEARCH_RESULT search;
    LEAGUE_LIST_14_ENTRY list14;
    LEAGUE_GAME_REPORT report;
    LEAGUE_SINGLE_32 single32;
    LEAGUE_BOARD board;
    LEAGUE_LIST_45 list45;
    ONLINE_LEAGUE league;
    ONLINE_LEAGUE_TEAM teams[ONLINE_LEAGUE_MAX_TEAMS];
    ONLINE_LEAGUE_SETTING settings[LEAGUE_SERVICE_SETTINGS_MAX];
    uint8_t blob[LEAGUE_SERVICE_BLOB_MAX];
    uint32_t value;
};

SLOTS g_slots;
RECORDS g_records;
// Counted since the last start. listItems counts what did not fit or lay outside its table, broken
// counts messages that could not be read to the end.
LEAGUE_SERVICE_DROPS g_drops;

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

// Refuses a request when nobody is signed in. The callback is then called with -1 before the
// request function returns, and the slot is left alone, so an earlier request's callback keeps
// waiting.
bool MayRequest(ONLINE_CALLBACK callback)
{
    if (SignedIn()) return true;
    if (callback != nullptr) callback(-1, nullptr);
    return false;
}

int32_t Send(uint8_t type, const ONLINE_MSG_WRITER& w, const uint8_t* start, uint8_t flag = 0)
{
    // A writer marked broken holds an incomplete payload, which must not reach the server.
    if (w.broken) return 0;
    // The length is the distance written so far, so start must be the buffer the writer was opened
    // on. Any positive result of the client's send becomes 1.
    return OnlineClient_Send(ONLINE_LEAGUE_SERVICE, type, 0, flag, start, static_cast<uint32_t>(w.at - start)) > 0 ? 1 : 0;
}

int32_t Request(ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint8_t type, const ONLINE_MSG_WRITER& w,
                const uint8_t* start, uint8_t flag = 0)
{
    // The callback is in place before the message leaves. If the send fails, it stays in the slot
    // uncalled and the caller learns of the failure from the 0 returned.
    if (slot != nullptr) *slot = callback;
    return Send(type, w, start, flag);
}

// Finishes a one-shot request. The slot is emptied before the call because the callback may start
// a new request of the same kind; emptying it afterwards would wipe that request's callback.
void Take(ONLINE_CALLBACK* slot, int32_t code, void* data)
{
    const ONLINE_CALLBACK callback = *slot;
    *slot = nullptr;
    if (callback != nullptr) callback(code, data);
}

// Calls without touching the slot, for the items of a list whose end is still to come and for
// refusals.
void Call(ONLINE_CALLBACK callback, int32_t code, void* data)
{
    if (callback != nullptr) callback(code, data);
}

// Items past a local capacity are read and dropped; true while the item fits.
bool Fits(uint32_t i, uint32_t capacity)
{
    // i is the item's position in the message. A dropped item must still have been read by the
    // caller, or the next read would start in the middle of it.
    if (i < capacity) return true;
    ++g_drops.listItems;
    return false;
}

// Decoders call this once, after their last read, so a cut message counts once however many reads
// failed.
void Broken(const ONLINE_MSG_READER* r)
{
    if (r->broken) ++g_drops.broken;
}

// A wide string of at most `units` - 1 characters kept; a longer one is cut, not refused.
void ReadName(ONLINE_MSG_READER* r, char16_t* out, uint32_t units)
{
    // The full text is read into a buffer of the largest league text size first, then copied as
    // far as it fits. With units 4, "abcdef" becomes "abc" and a terminator. units must be at
    // least 1, as the terminator is written in every case.
    char16_t text[ONLINE_LEAGUE_TEXT_UNITS + 1] = {};
    OnlineMsg_ReadWideString(r, text, ONLINE_LEAGUE_TEXT_UNITS + 1);
    uint32_t i = 0;
    for (; i + 1 < units && text[i] != 0; ++i) out[i] = text[i];
    out[i] = 0;
}

// An unknown league still takes two bytes, both 0, so the fields after them keep their places.
void StatusBytes(ONLINE_MSG_WRITER* w, const ONLINE_LEAGUE* l)
{
    OnlineMsg_WriteU8(w, l != nullptr ? l->status : 0);
    OnlineMsg_WriteU8(w, l != nullptr ? l->phase : 0);
}

// ---- Replies.

void OnGeneral(ONLINE_MSG_READER* r, ONLINE_CALLBACK* slot)
{
    // The reply is two words, a code and a value. One cut short gives the callback -1, so the
    // waiting request is finished either way. Used for both the general and the create slot.
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    OnlineMsg_ReadU32(r, &g_records.value);
    Broken(r);
    Take(slot, r->broken ? -1 : static_cast<int32_t>(code), &g_records.value);
}

// Delivers a list: one call with code 0 for each whole result, then a last call with a null record
// that also empties the slot. A cut list ends the same way, so the callback cannot tell it from a
// complete one.
void OnSearch(ONLINE_MSG_READER* r)
{
    uint32_t n = 0;
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        LEAGUE_SEARCH_RESULT& s = g_records.search;
        // One record serves all results, so it is cleared to keep the last result's text out of
        // this one. The callback must copy what it wants to keep.
        s = LEAGUE_SEARCH_RESULT{};
        OnlineMsg_ReadU32(r, &s.handle);
        OnlineMsg_ReadWideString(r, s.name, ONLINE_LEAGUE_TEXT_UNITS);
        OnlineMsg_ReadWideString(r, s.secondText, ONLINE_LEAGUE_TEXT_UNITS);
        OnlineMsg_ReadU64(r, &s.id);
        OnlineMsg_ReadWideString(r, s.thirdText, ONLINE_LEAGUE_THIRD_TEXT_UNITS);
        OnlineMsg_ReadU16(r, &s.memberCount);
        OnlineMsg_ReadU16(r, &s.maxMembers);
        OnlineMsg_ReadU8(r, &s.type);
        OnlineMsg_ReadU8(r, &s.byte4);
        OnlineMsg_ReadU32(r, &s.flags);
        OnlineMsg_ReadU8(r, &s.byte1);
        OnlineMsg_ReadU16(r, &s.count2);
        OnlineMsg_ReadU8(r, &s.byte3);
        OnlineMsg_ReadU8(r, &s.byte2);
        if (!r->broken) Call(g_slots.search, 0, &s);
    }
    Broken(r);
    Take(&g_slots.search, 0, nullptr);
}

ONLINE_LEAGUE_GAME ReadScheduledGame(ONLINE_MSG_READER* r)
{
    ONLINE_LEAGUE_GAME g{};
    uint8_t first = 0, second = 0;
    // The reads follow the order of the fields in the message; moving one would shift each field
    // after it.
    OnlineMsg_ReadU32(r, &g.gameId);
    OnlineMsg_ReadU8(r, &g.byte1);
    OnlineMsg_ReadU8(r, &g.kind);
    OnlineMsg_ReadU8(r, &g.byte2);
    OnlineMsg_ReadU8(r, &g.grouping);
    OnlineMsg_ReadU8(r, &g.byte3);
    OnlineMsg_ReadDateTime(r, &g.date, &g.time);
    OnlineMsg_ReadU16(r, &g.firstTeam);
    OnlineMsg_ReadU32(r, &g.value1);
    OnlineMsg_ReadU8(r, &first);
    OnlineMsg_ReadU8(r, &g.byte4);
    OnlineMsg_ReadU16(r, &g.secondTeam);
    OnlineMsg_ReadU32(r, &g.value2);
    OnlineMsg_ReadU8(r, &second);
    OnlineMsg_ReadU8(r, &g.byte5);
    // Packs two small numbers into one byte, the first team's in the high half: 3 and 1 give 0x31.
    // Just the low four bits survive, so 17 would count as 1.
    g.result = static_cast<uint8_t>(((first & 15u) << 4) | (second & 15u));
    return g;
}

void OnSchedule(ONLINE_MSG_READER* r)
{
    uint32_t handle = 0, n = 0;
    OnlineMsg_ReadU32(r, &handle);
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        ONLINE_LEAGUE_GAME g = ReadScheduledGame(r);
        // A game cut short must not enter the store. Those before it are already there and stay.
        if (r->broken) break;
        // Year 0 stands for no date and is left as it is.
        if (g.date.year != 0) OnlineClock_ToLocal(&g.date, &g.time);
        OnlineLeague_AddGame(handle, &g);
    }
    Broken(r);
    // The recount runs once, after the last game has been added, and also covers the games that
    // arrived before a cut.
    OnlineLeague_RecountStandings(handle);
}

// m leagues, each {u32 handle, u32 n, n items}: the items that fit the local table go to the
// store, league by league.
template <typename ITEM, typename READ, typename STORE>
void ReadLeagueLists(ONLINE_MSG_READER* r, ITEM* table, uint32_t capacity, READ read, STORE store)
{
    uint32_t m = 0;
    OnlineMsg_ReadU32(r, &m);
    for (uint32_t j = 0; j < m && !r->broken; ++j) {
        // kept starts again for each league, since the same table is refilled for each one.
        uint32_t handle = 0, n = 0, kept = 0;
        OnlineMsg_ReadU32(r, &handle);
        OnlineMsg_ReadU32(r, &n);
        for (uint32_t i = 0; i < n && !r->broken; ++i) {
            ITEM item{};
            read(r, &item);
            // With capacity 2 and n 3, two items are kept and the third is read and counted as
            // dropped. Reading it matters because the next league's handle follows directly.
            if (!r->broken && Fits(i, capacity)) table[kept++] = item;
        }
        // A league whose list was cut is not stored, so the store does not get half a list.
        // Leagues earlier in the message have already been stored.
        if (!r->broken) store(handle, table, static_cast<int32_t>(kept));
    }
    Broken(r);
}

void OnSettings(ONLINE_MSG_READER* r)
{
    // Seven bytes an item on the wire. The reader and the store function are what set this list
    // apart from the team list; the loop is shared.
    ReadLeagueLists(r, g_records.settings, LEAGUE_SERVICE_SETTINGS_MAX, [](ONLINE_MSG_READER* c, ONLINE_LEAGUE_SETTING* s) {
        OnlineMsg_ReadU16(c, &s->key);
        OnlineMsg_ReadU8(c, &s->subKey);
        OnlineMsg_ReadU32(c, &s->value);
    }, OnlineLeague_SetSettings);
}

void OnTeams(ONLINE_MSG_READER* r)
{
    ReadLeagueLists(r, g_records.teams, ONLINE_LEAGUE_MAX_TEAMS, [](ONLINE_MSG_READER* c, ONLINE_LEAGUE_TEAM* t) {
        OnlineMsg_ReadU16(c, &t->team);
        OnlineMsg_ReadU64(c, &t->userId);
        // The owner name is shortened to the team record's field instead of breaking the reader,
        // which would lose this league's list and those after it.
        ReadName(c, t->ownerName, ONLINE_LEAGUE_OWNER_NAME_UNITS);
        OnlineMsg_ReadU32(c, &t->flags);
    }, OnlineLeague_SetTeams);
}

void OnDescriptions(ONLINE_MSG_READER* r)
{
    uint32_t n = 0;
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        ONLINE_LEAGUE& l = g_records.league;
        // The scratch league is cleared for each description, so fields the message does not carry
        // start at zero.
        l = ONLINE_LEAGUE{};
        OnlineMsg_ReadU32(r, &l.handle);
        OnlineMsg_ReadU8(r, &l.revision);
        OnlineMsg_ReadWideString(r, l.name, ONLINE_LEAGUE_TEXT_UNITS);
        OnlineMsg_ReadWideString(r, l.secondText, ONLINE_LEAGUE_TEXT_UNITS);
        OnlineMsg_ReadU64(r, &l.secondId);
        OnlineMsg_ReadU64(r, &l.id);
        OnlineMsg_ReadWideString(r, l.thirdText, ONLINE_LEAGUE_THIRD_TEXT_UNITS);
        OnlineMsg_ReadU32(r, &l.word4);
        OnlineMsg_ReadU32(r, &l.word1);
        OnlineMsg_ReadU16(r, &l.count1);
        OnlineMsg_ReadDate(r, &l.date);
        OnlineMsg_ReadU16(r, &l.memberCount);
        OnlineMsg_ReadU16(r, &l.maxMembers);
        OnlineMsg_ReadU16(r, &l.count2);
        OnlineMsg_ReadU8(r, &l.byte3);
        OnlineMsg_ReadU8(r, &l.byte2);
        OnlineMsg_ReadU8(r, &l.type);
        OnlineMsg_ReadU8(r, &l.status);
        OnlineMsg_ReadU8(r, &l.phase);
        OnlineMsg_ReadU8(r, &l.byte4);
        OnlineMsg_ReadU32(r, &l.flags);
        OnlineMsg_ReadU8(r, &l.byte1);
        // A description cut short is refused whole, with every one after it.
        if (r->broken) break;
        // A description has a date but no time. Midnight stands in so the clock conversion has
        // both, and the result can fall on a neighbouring day; the converted time is discarded.
        ONLINE_TIME midnight{};
        if (l.date.year != 0) OnlineClock_ToLocal(&l.date, &midnight);
        // Added to the server's flags once the whole description has been read.
        // LeagueService_SendSeen takes the flag off again.
        l.flags |= ONLINE_LEAGUE_FLAG_COMPLETE;
        OnlineLeague_Store(&l);
    }
    Broken(r);
}

void OnSubEntries(ONLINE_MSG_READER* r)
{
    uint32_t handle = 0, n = 0;
    OnlineMsg_ReadU32(r, &handle);
    OnlineMsg_ReadU32(r, &n);
    // The store reads the entries itself from the current position of this reader, so a cut there
    // shows up in the check below.
    OnlineLeague_ReadSubEntries(handle, r, n);
    Broken(r);
}

// Follows the same pattern as OnSearch: whole entries one by one in a reused record, then a null
// that ends the list and empties the slot.
void OnList14(ONLINE_MSG_READER* r)
{
    uint32_t n = 0;
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        LEAGUE_LIST_14_ENTRY& e = g_records.list14;
        e = LEAGUE_LIST_14_ENTRY{};
        OnlineMsg_ReadU16(r, &e.value);
        OnlineMsg_ReadU64(r, &e.id);
        OnlineMsg_ReadWideString(r, e.text, ONLINE_LEAGUE_TEXT_UNITS);
        OnlineMsg_ReadU32(r, &e.word);
        if (!r->broken) Call(g_slots.list14, 0, &e);
    }
    Broken(r);
    Take(&g_slots.list14, 0, nullptr);
}

// Reads n blobs, each a key, a length and that many bytes. They pass through one shared buffer, so
// a receiver must use the bytes during its call. The length is not passed on. A null receiver
// still has its list read, because the second list starts where the first ends.
void ReadBlobs(ONLINE_MSG_READER* r, uint32_t n, LEAGUE_BLOB_RECEIVER receiver)
{
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        uint16_t key = 0, length = 0;
        OnlineMsg_ReadU16(r, &key);
        OnlineMsg_ReadU16(r, &length);
        // The length is checked before the bytes are copied, as it comes from the message and the
        // buffer is fixed. The reader is marked broken because the blob is not skipped and the
        // position is no longer a list boundary; the message then adds to both drop counters.
        if (length > LEAGUE_SERVICE_BLOB_MAX) {
            ++g_drops.listItems;
            r->broken = 1;
            break;
        }
        OnlineMsg_ReadBytes(r, g_records.blob, length);
        if (!r->broken && receiver != nullptr) receiver(key, g_records.blob);
    }
    // Key -1 with null marks the end of the list, sent after a cut list as well.
    if (receiver != nullptr) receiver(-1, nullptr);
}

void OnBlobs(ONLINE_MSG_READER* r)
{
    // With no receiver the message is ignored unread and does not count as broken.
    if (g_slots.blobs[0] == nullptr && g_slots.blobs[1] == nullptr) return;
    uint32_t dropped = 0;
    uint16_t n = 0;
    uint8_t m = 0;
    // Read just to move past the word in front of the first count.
    OnlineMsg_ReadU32(r, &dropped);
    OnlineMsg_ReadU16(r, &n);
    ReadBlobs(r, n, g_slots.blobs[0]);
    OnlineMsg_ReadU8(r, &m);
    // After a break the count is forced to 0, so the second receiver still gets its end call.
    ReadBlobs(r, r->broken ? 0 : m, g_slots.blobs[1]);
    Broken(r);
}

void OnReports(ONLINE_MSG_READER* r)
{
    uint8_t n = 0;
    uint32_t word = 0;
    OnlineMsg_ReadU32(r, &word);
    OnlineMsg_ReadU8(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        LEAGUE_GAME_REPORT& rep = g_records.report;
        rep = LEAGUE_GAME_REPORT{};
        // -1 marks a place no value was received for, since 0 can be a real value.
        for (auto& list : rep.values)
            for (int32_t& v : list) v = -1;
        uint8_t p = 0;
        OnlineMsg_ReadU32(r, &rep.word);
        OnlineMsg_ReadU8(r, &rep.byte);
        OnlineMsg_ReadDateTime(r, &rep.date, &rep.time);
        OnlineMsg_ReadU16(r, &rep.value);
        OnlineMsg_ReadU8(r, &p);
        int32_t lists = 0;
        // How many values each team's list holds so far, which is also the next free place in it.
        int32_t filled[2] = {0, 0};
        for (uint32_t k = 0; k < p && !r->broken; ++k) {
            uint16_t team = 0, u16 = 0;
            uint8_t b1 = 0, b2 = 0;
            uint32_t value = 0;
            OnlineMsg_ReadU16(r, &team);
            OnlineMsg_ReadU16(r, &u16);
            OnlineMsg_ReadU8(r, &b1);
            OnlineMsg_ReadU32(r, &value);
            OnlineMsg_ReadU8(r, &b2);
            if (r->broken) break;
            // Sorts entries into two lists by team, in order of first appearance. Teams 7, 9, 7
            // fill lists 0, 1, 0, so team 7 ends with two values and team 9 with one. An entry for
            // a third team finds no list and is passed over.
            int32_t list = -1;
            for (int32_t s = 0; s < lists; ++s) {
                if (rep.teams[s] == team) list = s;
            }
            if (list < 0 && lists < 2) {
                list = lists++;
                rep.teams[list] = team;
            }
            // The list test comes first because -1 must not index filled. Passing over a third
            // team is not counted, while a value past the end of a list is.
            if (list < 0 || !Fits(static_cast<uint32_t>(filled[list]), LEAGUE_SERVICE_REPORT_VALUES)) continue;
            rep.values[list][filled[list]++] = static_cast<int32_t>(value);
        }
        // A report cut short is not delivered, but the end call below still follows.
        if (r->broken) break;
        OnlineClock_ToLocal(&rep.date, &rep.time);
        Call(g_slots.reports, 0, &rep);
    }
    Broken(r);
    Take(&g_slots.reports, 0, nullptr);
}

// The reply has two possible takers: the watch's single receiver, if set, is served in place of
// the callback from LeagueService_RequestSingle32.
void OnSingle32(ONLINE_MSG_READER* r)
{
    LEAGUE_SINGLE_32& s = g_records.single32;
    s = LEAGUE_SINGLE_32{};
    OnlineMsg_ReadU32(r, &s.code);
    OnlineMsg_ReadU32(r, &s.handle);
    if (r->broken) {
        Broken(r);
        return;
    }
    // A watcher hears about its own league alone. Without one the handle is not compared and the
    // one-shot callback takes the reply.
    if (g_slots.watch.single != nullptr && s.handle != g_slots.watched) return;
    // The rest of the fields are read for code 0 alone.
    if (s.code == 0) {
        OnlineMsg_ReadDateTime(r, &s.date, &s.time);
        OnlineMsg_ReadU32(r, &s.word);
        OnlineMsg_ReadU16(r, &s.values[0]);
        OnlineMsg_ReadU16(r, &s.values[1]);
        OnlineMsg_ReadBytes(r, s.bytes, 3);
        if (r->broken) {
            Broken(r);
            return;
        }
        OnlineClock_ToLocal(&s.date, &s.time);
    }
    // A failed reply carries no record. The one-shot callback also gets the code, whereas a
    // watcher sees just the null.
    LEAGUE_SINGLE_32* record = s.code == 0 ? &s : nullptr;
    if (g_slots.watch.single != nullptr) g_slots.watch.single(record);
    else Take(&g_slots.single32, static_cast<int32_t>(s.code), record);
}

// The handle is read before anything is tested, so the reader stands after it when the answer is
// true. On false the caller drops the message without counting it, even if the handle could not be
// read.
bool Watched(ONLINE_MSG_READER* r, const void* receiver, uint32_t* handle)
{
    OnlineMsg_ReadU32(r, handle);
    return receiver != nullptr && !r->broken && *handle == g_slots.watched;
}

void OnWatchEntries(ONLINE_MSG_READER* r)
{
    // The receiver gets this as an untyped pointer and must use the same layout. An entry takes 10
    // bytes in the message but usually 12 here, with e at offset 8 after alignment, so the bytes
    // cannot be copied over as one block.
    struct ENTRY {
        uint16_t a, b;
        uint8_t c, d;
        uint32_t e;
    } e{};
    uint32_t value = 0, handle = 0, n = 0;
    // This word comes before the handle, so it has to be read before Watched.
    OnlineMsg_ReadU32(r, &value);
    if (!Watched(r, reinterpret_cast<const void*>(g_slots.watch.entries), &handle)) return;
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        OnlineMsg_ReadU16(r, &e.a);
        OnlineMsg_ReadU16(r, &e.b);
        OnlineMsg_ReadU8(r, &e.c);
        OnlineMsg_ReadU8(r, &e.d);
        OnlineMsg_ReadU32(r, &e.e);
        if (!r->broken) g_slots.watch.entries(value, &e);
    }
    Broken(r);
    // Null ends the list, after a cut one too, so the receiver is not left waiting.
    g_slots.watch.entries(value, nullptr);
}

void OnWatchTeams(ONLINE_MSG_READER* r)
{
    uint32_t handle = 0, n = 0;
    if (!Watched(r, reinterpret_cast<const void*>(g_slots.watch.teams), &handle)) return;
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        uint16_t team = 0;
        // The read's own result decides here: a number that could not be read is not passed on.
        if (OnlineMsg_ReadU16(r, &team) != 0) g_slots.watch.teams(&team);
    }
    Broken(r);
    g_slots.watch.teams(nullptr);
}

void OnWatchItems(ONLINE_MSG_READER* r)
{
    // Seven bytes in the message, usually 8 in memory with value at offset 4; the receiver must
    // agree with the memory layout.
    struct ITEM {
        uint16_t key;
        uint8_t byte;
        uint32_t value;
    } item{};
    uint32_t handle = 0, n = 0;
    if (!Watched(r, reinterpret_cast<const void*>(g_slots.watch.items), &handle)) return;
    OnlineMsg_ReadU32(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        OnlineMsg_ReadU16(r, &item.key);
        OnlineMsg_ReadU8(r, &item.byte);
        OnlineMsg_ReadU32(r, &item.value);
        if (!r->broken) g_slots.watch.items(&item);
    }
    Broken(r);
    g_slots.watch.items(nullptr);
}

void OnLeagueStatus(ONLINE_MSG_READER* r)
{
    // Handed to the watch as an untyped pointer, so its field order and sizes are fixed by what
    // the receiver expects.
    struct STATUS {
        uint32_t handle;
        uint16_t a, b;
        uint8_t c, d, e;
        uint32_t f;
        uint8_t status, phase;
    } s{};
    OnlineMsg_ReadU32(r, &s.handle);
    OnlineMsg_ReadU16(r, &s.a);
    OnlineMsg_ReadU16(r, &s.b);
    OnlineMsg_ReadU8(r, &s.c);
    OnlineMsg_ReadU8(r, &s.d);
    OnlineMsg_ReadU8(r, &s.e);
    OnlineMsg_ReadU32(r, &s.f);
    OnlineMsg_ReadU8(r, &s.status);
    OnlineMsg_ReadU8(r, &s.phase);
    // Everything is read before anything is changed, so a cut message alters neither the store nor
    // the watcher's view.
    if (r->broken) {
        Broken(r);
        return;
    }
    // The store is updated for whichever league the message names, with an event when SetStatus
    // returns nonzero. The watcher comes after that, so it finds the new status if it looks the
    // league up.
    if (OnlineLeague_SetStatus(s.handle, s.status, s.phase)) OnlineLeague_NotifyEvent(s.handle, 0, 9);
    if (g_slots.watch.status != nullptr && s.handle == g_slots.watched) g_slots.watch.status(&s);
}

void OnBoard(ONLINE_MSG_READER* r)
{
    LEAGUE_BOARD& b = g_records.board;
    b = LEAGUE_BOARD{};
    OnlineMsg_ReadU32(r, &b.word);
    OnlineMsg_ReadU8(r, &b.count);
    OnlineMsg_ReadU8(r, &b.rows);
    OnlineMsg_ReadU8(r, &b.columns);
    // An empty board ends the request with code 0 and null, a cut header with -1 and null.
    if (r->broken || b.count == 0) {
        Broken(r);
        Take(&g_slots.board, r->broken ? -1 : 0, nullptr);
        return;
    }
    uint32_t kept = 0;
    for (uint32_t i = 0; i < b.count && !r->broken; ++i) {
        LEAGUE_BOARD_ITEM item{};
        OnlineMsg_ReadU16(r, &item.key);
        OnlineMsg_ReadBytes(r, item.bytes, 3);
        // i counts the items received and kept those stored. Extra items are read all the same
        // because the cells follow them.
        if (!r->broken && Fits(i, LEAGUE_SERVICE_BOARD_ITEMS)) b.items[kept++] = item;
    }
    // Set after the loop, which needs the received count; from here count covers the stored items
    // alone.
    b.count = static_cast<uint8_t>(kept);
    // A 2 by 3 board brings 6 cells of 4 bytes each. If a place is sent twice the later value
    // wins, and one not sent stays 0.
    const uint32_t cells = static_cast<uint32_t>(b.rows) * b.columns;
    for (uint32_t i = 0; i < cells && !r->broken; ++i) {
        uint8_t row = 0, column = 0;
        uint16_t value = 0;
        OnlineMsg_ReadU8(r, &row);
        OnlineMsg_ReadU8(r, &column);
        OnlineMsg_ReadU16(r, &value);
        if (r->broken) break;
        // A cell is placed by its own row and column, inside the board only.
        if (row < b.rows && column < b.columns && row < LEAGUE_SERVICE_BOARD_CELLS && column < LEAGUE_SERVICE_BOARD_CELLS)
            b.cells[row][column] = value;
        else ++g_drops.listItems;
    }
    Broken(r);
    Take(&g_slots.board, r->broken ? -1 : 0, r->broken ? nullptr : &b);
}

void OnExtraBytes(ONLINE_MSG_READER* r)
{
    uint32_t handle = 0;
    uint8_t b2 = 0, b3 = 0;
    OnlineMsg_ReadU32(r, &handle);
    OnlineMsg_ReadU8(r, &b2);
    OnlineMsg_ReadU8(r, &b3);
    // Both bytes are stored together or not at all.
    if (!r->broken) OnlineLeague_SetExtraBytes(handle, b2, b3);
    Broken(r);
}

void OnList45(ONLINE_MSG_READER* r)
{
    LEAGUE_LIST_45& l = g_records.list45;
    l = LEAGUE_LIST_45{};
    uint8_t n = 0;
    OnlineMsg_ReadU32(r, &l.word);
    OnlineMsg_ReadU8(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        LEAGUE_LIST_45_ITEM item{};
        OnlineMsg_ReadU16(r, &item.key);
        OnlineMsg_ReadU8(r, &item.byte);
        OnlineMsg_ReadU32(r, &item.value);
        // count grows just when an item is stored, so it ends as the number of usable items.
        if (!r->broken && Fits(i, LEAGUE_SERVICE_LIST_45_MAX)) l.items[l.count++] = item;
    }
    Broken(r);
    // Called without emptying the slot, so the callback hears each later type 45 reply too. A cut
    // reply is counted and not delivered.
    if (!r->broken) Call(g_slots.list45, 0, &l);
}

// Types whose reply is just a code and a value for the shared slot. A new request using that slot
// and reply form needs its type added here, or its reply falls through to the switch.
bool IsGeneral(uint8_t type)
{
    switch (type) {
        case 2: case 11: case 12: case 15: case 16: case 17: case 19: case 20: case 21: case 22: case 23: case 24:
        case 25: case 27: case 30: case 31: case 33: case 35: case 38: case 39: case 42: case 43: return true;
        default: return false;
    }
}

}  // namespace

void LeagueService_Start()
{
    g_slots = SLOTS{};
    g_drops = LEAGUE_SERVICE_DROPS{};
    // The store is set up before the handler is registered, as the decoders write into it as soon
    // as messages come.
    OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75);
    OnlineClient_RegisterService(ONLINE_LEAGUE_SERVICE, LeagueService_Handle);
}

void LeagueService_Stop()
{
    g_slots = SLOTS{};
    // The handler is removed before the store is freed, so a message cannot reach a decoder that
    // would write to freed memory. Callbacks still waiting were dropped above without a call.
    OnlineClient_RegisterService(ONLINE_LEAGUE_SERVICE, nullptr);
    OnlineLeague_FreeStore();
}

LEAGUE_SERVICE_DROPS LeagueService_GetDrops() { return g_drops; }

void LeagueService_Handle(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    // Tested before the switch, which has no cases for these types.
    if (IsGeneral(m->type)) {
        OnGeneral(&r, &g_slots.general);
        return;
    }
    switch (m->type) {
        case 1: OnGeneral(&r, &g_slots.create); return;
        case 3: OnSearch(&r); return;
        case 6: OnSchedule(&r); return;
        case 7: OnSettings(&r); return;
        case 8: OnTeams(&r); return;
        case 9: OnDescriptions(&r); return;
        case 10: OnSubEntries(&r); return;
        case 14: OnList14(&r); return;
        case 18:
            // The event goes to the store as raw bytes instead of through the reader, so a refusal
            // is counted here by hand.
            if (!OnlineLeague_ApplyEvent(m->payload, m->payloadLength)) ++g_drops.broken;
            return;
        case 28: OnBlobs(&r); return;
        case 29: OnReports(&r); return;
        case 32: OnSingle32(&r); return;
        case 34: OnWatchEntries(&r); return;
        case 36: OnWatchTeams(&r); return;
        case 37: OnWatchItems(&r); return;
        case 40: OnLeagueStatus(&r); return;
        case 41: OnBoard(&r); return;
        case 44: OnExtraBytes(&r); return;
        case 45: OnList45(&r); return;
        default: return;   // 0, 4, 5, 13, 26 and 46 on carry nothing for the client
    }
}

// ---- Requests.

int32_t LeagueService_Create(const ONLINE_LEAGUE* l, uint16_t value, const ONLINE_LEAGUE_SETTING* settings,
                             uint16_t settingCount, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // Bad arguments are answered through the callback, as a missing sign-in is. The setting count
    // must be limited before the payload is filled, because the buffer has room for that many.
    if (l == nullptr || (settings == nullptr && settingCount > 0) || settingCount > ONLINE_LEAGUE_MAX_SETTINGS) {
        Call(callback, -1, nullptr);
        return 0;
    }
    // 7 bytes a setting (2 + 1 + 4) and 256 for the rest. Texts too long for that break the
    // writer, and the request returns 0 unsent.
    uint8_t payload[256 + ONLINE_LEAGUE_MAX_SETTINGS * 7];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteWideString(&w, l->name);
    OnlineMsg_WriteWideString(&w, l->secondText);
    OnlineMsg_WriteU8(&w, l->type);
    OnlineMsg_WriteU16(&w, l->maxMembers);
    OnlineMsg_WriteU8(&w, l->byte3);
    OnlineMsg_WriteU8(&w, l->byte1);
    OnlineMsg_WriteU8(&w, l->byte2);
    OnlineMsg_WriteU32(&w, l->flags);
    OnlineMsg_WriteU16(&w, l->count2);
    OnlineMsg_WriteU16(&w, value);
    OnlineMsg_WriteU16(&w, settingCount);
    OnlineMsg_WriteU8(&w, l->byte4);
    for (uint32_t i = 0; i < settingCount; ++i) {
        OnlineMsg_WriteU16(&w, settings[i].key);
        OnlineMsg_WriteU8(&w, settings[i].subKey);
        OnlineMsg_WriteU32(&w, settings[i].value);
    }
    // Creation has its own slot, so its answer cannot be taken for that of a general request
    // waiting at the same time.
    return Request(&g_slots.create, callback, 1, w, payload);
}

int32_t LeagueService_Send2(uint32_t word, uint16_t value, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    uint8_t payload[6];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU16(&w, value);
    return Request(&g_slots.general, callback, 2, w, payload);
}

int32_t LeagueService_Search(uint8_t byte, uint32_t first, uint32_t second, const char16_t* text, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // 9 bytes for the byte and the two words, then two bytes for each text unit and one unit over.
    uint8_t payload[9 + 2 * (LEAGUE_SERVICE_SEARCH_TEXT_UNITS + 1)];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU8(&w, byte);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, second);
    OnlineMsg_WriteWideString(&w, text);
    // Checked here and not left to Send so that the callback hears of a text that is too long and
    // an earlier search's callback stays in its slot.
    if (w.broken) {
        Call(callback, -1, nullptr);
        return 0;
    }
    return Request(&g_slots.search, callback, 3, w, payload, 1);
}

int32_t LeagueService_Send4(uint32_t word, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // A zero word is refused by the return value alone; the callback is not called.
    if (word == 0) return 0;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    return Request(&g_slots.general, callback, 4, w, payload);
}

int32_t LeagueService_RequestMyLeagues(ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // There is no payload and so no writer; the slot is set by hand before sending, as Request
    // would do.
    g_slots.general = callback;
    return OnlineClient_Send(ONLINE_LEAGUE_SERVICE, 5, 0, 0, nullptr, 0) > 0 ? 1 : 0;
}

int32_t LeagueService_Send6(uint32_t word)
{
    // Without a callback the return value is the sole sign of refusal. The schedule that comes
    // back under type 6 goes to the league store.
    if (!SignedIn()) return 0;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    return Send(6, w, payload);
}

namespace {
int32_t SendWord(ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint8_t type, uint32_t word, bool needsSession)
{
    // Without needsSession the message is offered to the client in whatever session state, and the
    // client's send decides.
    if (needsSession && !MayRequest(callback)) return 0;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    return Request(slot, callback, type, w, payload);
}

// Like SendWord with 16 more bits, but with no sign-in check for its callers to choose.
int32_t SendWordValue(ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint8_t type, uint32_t word, uint16_t value)
{
    uint8_t payload[6];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU16(&w, value);
    return Request(slot, callback, type, w, payload);
}
}  // namespace

int32_t LeagueService_RequestList14(uint32_t word, ONLINE_CALLBACK callback)
{
    return SendWord(&g_slots.list14, callback, 14, word, true);
}

int32_t LeagueService_Send16(uint32_t word, ONLINE_CALLBACK callback)
{
    return SendWord(&g_slots.general, callback, 16, word, true);
}

int32_t LeagueService_SendSettings(uint32_t league, uint8_t n, const ONLINE_LEAGUE_SETTING* settings, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // Returns 0 without calling the callback, unlike the refusal for a missing sign-in.
    if (settings == nullptr && n > 0) return 0;
    // n is one byte, so 255 settings of 7 bytes is the most there can be and no separate limit is
    // needed.
    uint8_t payload[5 + 255 * 7];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU8(&w, n);
    for (uint32_t i = 0; i < n; ++i) {
        OnlineMsg_WriteU16(&w, settings[i].key);
        OnlineMsg_WriteU8(&w, settings[i].subKey);
        OnlineMsg_WriteU32(&w, settings[i].value);
    }
    return Request(&g_slots.general, callback, 19, w, payload);
}

int32_t LeagueService_Send21(uint32_t first, uint32_t second, ONLINE_CALLBACK callback)
{
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, second);
    return Request(&g_slots.general, callback, 21, w, payload);
}

int32_t LeagueService_SendStatus(uint32_t league, uint8_t b1, uint8_t b2, uint8_t b3, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    uint8_t payload[9];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    // Sends the status and phase the local store holds now, ahead of the caller's three bytes. The
    // store itself is not changed here.
    StatusBytes(&w, OnlineLeague_Find(league));
    OnlineMsg_WriteU8(&w, b1);
    OnlineMsg_WriteU8(&w, b2);
    OnlineMsg_WriteU8(&w, b3);
    return Request(&g_slots.general, callback, 22, w, payload);
}

int32_t LeagueService_SendPrepared(int32_t flag, const void* payload, uint32_t length, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    g_slots.general = callback;
    // The caller has already laid the payload out, and it goes as it is. flag just picks the
    // message type, and both types answer through the general slot.
    return OnlineClient_Send(ONLINE_LEAGUE_SERVICE, flag ? 24 : 25, 0, 0, payload, length) > 0 ? 1 : 0;
}

int32_t LeagueService_Send26(const void* payload, uint32_t length)
{
    // Nothing is kept for a reply, since the dispatcher ignores type 26.
    if (!SignedIn()) return 0;
    return OnlineClient_Send(ONLINE_LEAGUE_SERVICE, 26, 0, 0, payload, length) > 0 ? 1 : 0;
}

int32_t LeagueService_RequestBlobs(uint32_t word, uint8_t b1, uint8_t b2, uint16_t value, LEAGUE_BLOB_RECEIVER first,
                                   LEAGUE_BLOB_RECEIVER second)
{
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU8(&w, b1);
    OnlineMsg_WriteU8(&w, b2);
    OnlineMsg_WriteU16(&w, value);
    // Both are replaced together and stay after the reply. Passing null for both makes OnBlobs
    // ignore the answer.
    g_slots.blobs[0] = first;
    g_slots.blobs[1] = second;
    return Send(28, w, payload, 1);
}

int32_t LeagueService_RequestReports(uint32_t word, uint16_t value, ONLINE_CALLBACK callback)
{
    return SendWordValue(&g_slots.reports, callback, 29, word, value);
}

int32_t LeagueService_SendReport(uint32_t league, const LEAGUE_REPORT_REQUEST* report, ONLINE_CALLBACK callback)
{
    if (report == nullptr) return 0;
    // Each list ends at its first negative value or when full: 5, 3, -1 counts 2, and values after
    // the -1 are not sent.
    int32_t firstCount = 0, secondCount = 0;
    while (firstCount < LEAGUE_SERVICE_REPORT_VALUES && report->first[firstCount] >= 0) ++firstCount;
    while (secondCount < LEAGUE_SERVICE_REPORT_VALUES && report->second[secondCount] >= 0) ++secondCount;
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    // 13 bytes go in front and each value takes 10 (2 + 2 + 1 + 4 + 1), so two full lists fit.
    uint8_t payload[16 + 2 * LEAGUE_SERVICE_REPORT_VALUES * 10];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU8(&w, l != nullptr ? l->revision : 0);
    OnlineMsg_WriteU16(&w, report->value);
    OnlineMsg_WriteU8(&w, 2);
    OnlineMsg_WriteU16(&w, report->teamA);
    OnlineMsg_WriteU16(&w, report->teamB);
    OnlineMsg_WriteU8(&w, firstCount + secondCount);
    // Each entry names its own team first and the opponent second; OnReports groups by that first
    // number. The last byte is 1 for the first list and 0 for the second.
    for (int32_t i = 0; i < firstCount; ++i) {
        OnlineMsg_WriteU16(&w, report->teamA);
        OnlineMsg_WriteU16(&w, report->teamB);
        OnlineMsg_WriteU8(&w, 1);
        OnlineMsg_WriteU32(&w, static_cast<uint32_t>(report->first[i]));
        OnlineMsg_WriteU8(&w, 1);
    }
    for (int32_t i = 0; i < secondCount; ++i) {
        OnlineMsg_WriteU16(&w, report->teamB);
        OnlineMsg_WriteU16(&w, report->teamA);
        OnlineMsg_WriteU8(&w, 1);
        OnlineMsg_WriteU32(&w, static_cast<uint32_t>(report->second[i]));
        OnlineMsg_WriteU8(&w, 0);
    }
    return Request(&g_slots.general, callback, 30, w, payload);
}

int32_t LeagueService_RequestSingle32(uint32_t word, ONLINE_CALLBACK callback)
{
    return SendWord(&g_slots.single32, callback, 32, word, false);
}

int32_t LeagueService_Watch(uint32_t league, uint16_t value, const LEAGUE_WATCH_RECEIVERS* receivers)
{
    // The receivers are copied, so the caller's struct may go away afterwards. Null clears them.
    // One league is watched at a time, and a second call replaces the first.
    g_slots.watch = receivers != nullptr ? *receivers : LEAGUE_WATCH_RECEIVERS{};
    g_slots.watched = league;
    uint8_t payload[6];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU16(&w, value);
    return Send(34, w, payload);
}

int32_t LeagueService_StopWatching(uint32_t word, uint16_t value, ONLINE_CALLBACK callback)
{
    // Cleared before the request goes out, so watch messages still on their way find no receiver
    // and are ignored.
    g_slots.watch = LEAGUE_WATCH_RECEIVERS{};
    g_slots.watched = 0;
    return SendWordValue(&g_slots.general, callback, 35, word, value);
}

int32_t LeagueService_RequestBoard(uint32_t word, uint16_t value, ONLINE_CALLBACK callback)
{
    return SendWordValue(&g_slots.board, callback, 41, word, value);
}

int32_t LeagueService_SendGameDate(uint32_t league, uint32_t gameId, uint8_t byte4, uint8_t byte5, const ONLINE_DATE* date,
                                   const ONLINE_TIME* time, ONLINE_CALLBACK callback)
{
    // Works on copies because the conversion to server time changes its arguments, and the
    // caller's are const.
    ONLINE_DATE d = date != nullptr ? *date : ONLINE_DATE{};
    ONLINE_TIME t = time != nullptr ? *time : ONLINE_TIME{};
    OnlineClock_ToServer(&d, &t);
    // The two words and two bytes take 10, which leaves 8 for the date and time.
    uint8_t payload[18];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU32(&w, gameId);
    OnlineMsg_WriteU8(&w, byte4);
    OnlineMsg_WriteU8(&w, byte5);
    OnlineMsg_WriteDateTime(&w, &d, &t);
    return Request(&g_slots.general, callback, 43, w, payload);
}

int32_t LeagueService_SendSeen(uint32_t league)
{
    ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    const ONLINE_LEAGUE_TEAM* mine = OnlineLeague_FindTeamByUser(league, 0);
    // Needs both the league and the user's team in the store; otherwise nothing changes and
    // nothing is sent.
    if (l == nullptr || mine == nullptr) return 0;
    // Takes off the flag OnDescriptions sets on a fresh description. This happens before sending,
    // so it holds even when the send fails.
    l->flags &= ~ONLINE_LEAGUE_FLAG_COMPLETE;
    uint8_t payload[7];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU8(&w, l->revision);
    OnlineMsg_WriteU16(&w, mine->team);
    return Send(44, w, payload);
}

int32_t LeagueService_RequestList45(uint32_t word, ONLINE_CALLBACK callback)
{
    // The callback stays in its slot after the reply, so passing null here is the way to stop
    // hearing of type 45.
    return SendWord(&g_slots.list45, callback, 45, word, false);
}

namespace {
// The longer requests are written here (one at a time, on the client's thread).
uint8_t g_scratch[32 + LEAGUE_SERVICE_SCHEDULE_MAX * 12];

// Lets a request answer its callback and return 0 in one statement. The slot is not touched, so an
// earlier callback still gets its reply.
int32_t Refuse(ONLINE_CALLBACK callback)
{
    Call(callback, -1, nullptr);
    return 0;
}

// The league's revision (when asked), status and phase, then the caller's bytes.
void LeagueHead(ONLINE_MSG_WRITER* w, uint32_t league, bool revision)
{
    // Takes 7 bytes with the revision and 6 without. A league missing from the store sends zeros,
    // which keeps the fields behind it in place.
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    OnlineMsg_WriteU32(w, league);
    if (revision) OnlineMsg_WriteU8(w, l != nullptr ? l->revision : 0);
    StatusBytes(w, l);
}
}  // namespace

int32_t LeagueService_SendSchedule(uint32_t league, uint8_t b1, uint8_t b2, uint32_t n, const LEAGUE_SCHEDULE_ENTRY* entries,
                                   ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // The count is limited before writing because g_scratch has room for that many entries of 12
    // bytes each (4 + 4 + 2 + 2).
    if (n > LEAGUE_SERVICE_SCHEDULE_MAX || (entries == nullptr && n > 0)) return Refuse(callback);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(g_scratch, sizeof g_scratch);
    LeagueHead(&w, league, true);
    OnlineMsg_WriteU8(&w, b1);
    OnlineMsg_WriteU8(&w, b2);
    OnlineMsg_WriteU32(&w, n);
    for (uint32_t i = 0; i < n; ++i) {
        // Each entry starts with a zero word; LeagueService_SendRound sends the entry's own word
        // in that position.
        OnlineMsg_WriteU32(&w, 0);
        OnlineMsg_WriteBytes(&w, entries[i].bytes, 4);
        OnlineMsg_WriteU16(&w, entries[i].first);
        OnlineMsg_WriteU16(&w, entries[i].second);
    }
    return Request(&g_slots.general, callback, 12, w, g_scratch);
}

int32_t LeagueService_Send15(uint32_t league, uint8_t b1, uint8_t b2, uint32_t n, const uint16_t* values,
                             ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // The shorter list limit applies here, with 2 bytes a value behind a 12-byte head.
    if (n > LEAGUE_SERVICE_LIST_MAX || (values == nullptr && n > 0)) return Refuse(callback);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(g_scratch, sizeof g_scratch);
    LeagueHead(&w, league, false);
    OnlineMsg_WriteU8(&w, b1);
    OnlineMsg_WriteU8(&w, b2);
    OnlineMsg_WriteU32(&w, n);
    for (uint32_t i = 0; i < n; ++i) OnlineMsg_WriteU16(&w, values[i]);
    return Request(&g_slots.general, callback, 15, w, g_scratch);
}

int32_t LeagueService_Send17(uint32_t word, const ONLINE_ID* id, uint16_t value, uint8_t byte, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // Checked before the id is written, with the callback told by -1.
    if (id == nullptr) return Refuse(callback);
    uint8_t payload[15];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteId(&w, id);
    OnlineMsg_WriteU16(&w, value);
    OnlineMsg_WriteU8(&w, byte);
    return Request(&g_slots.general, callback, 17, w, payload);
}

int32_t LeagueService_Send20(uint32_t word, uint8_t n, const LEAGUE_USER_WORD* entries, ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    if (entries == nullptr && n > 0) return Refuse(callback);
    // n is at most 255 by its type and has no further check; if the entries outgrew the buffer,
    // the broken writer would stop the send.
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(g_scratch, sizeof g_scratch);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU8(&w, n);
    for (uint32_t i = 0; i < n; ++i) {
        OnlineMsg_WriteId(&w, &entries[i].user);
        OnlineMsg_WriteU32(&w, entries[i].word);
    }
    return Request(&g_slots.general, callback, 20, w, g_scratch);
}

int32_t LeagueService_Send23(uint32_t first, uint32_t second, uint16_t value)
{
    uint8_t payload[10];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, second);
    OnlineMsg_WriteU16(&w, value);
    // Takes no callback and leaves the general slot as it is.
    return Send(23, w, payload);
}

int32_t LeagueService_SendRound(uint32_t league, const uint8_t bytes[4], uint32_t n, const LEAGUE_ROUND_ENTRY* entries,
                                ONLINE_CALLBACK callback)
{
    if (!MayRequest(callback)) return 0;
    // bytes is required even when n is 0, as four of them are part of the head.
    if (bytes == nullptr || n > LEAGUE_SERVICE_SCHEDULE_MAX || (entries == nullptr && n > 0)) return Refuse(callback);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(g_scratch, sizeof g_scratch);
    LeagueHead(&w, league, true);
    OnlineMsg_WriteBytes(&w, bytes, 4);
    OnlineMsg_WriteU32(&w, n);
    for (uint32_t i = 0; i < n; ++i) {
        OnlineMsg_WriteU32(&w, entries[i].word);
        OnlineMsg_WriteBytes(&w, entries[i].bytes, 2);
        OnlineMsg_WriteU16(&w, entries[i].first);
        OnlineMsg_WriteU16(&w, entries[i].second);
    }
    return Request(&g_slots.general, callback, 27, w, g_scratch);
}

// Makes no sign-in check of its own, so whether the message leaves is up to the client's send.
int32_t LeagueService_Send31(uint32_t first, uint32_t second, uint16_t value, uint8_t b1, uint8_t b2, ONLINE_CALLBACK callback)
{
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, second);
    OnlineMsg_WriteU16(&w, value);
    OnlineMsg_WriteU8(&w, b1);
    OnlineMsg_WriteU8(&w, b2);
    return Request(&g_slots.general, callback, 31, w, payload);
}

int32_t LeagueService_SendDated(uint32_t league, const ONLINE_DATE* date, const ONLINE_TIME* time, uint16_t value,
                                uint32_t word, uint8_t b1, uint8_t b2, ONLINE_CALLBACK callback)
{
    // A missing date or time starts as zeros. As in LeagueService_SendGameDate, copies are
    // converted so the caller keeps local time.
    ONLINE_DATE d = date != nullptr ? *date : ONLINE_DATE{};
    ONLINE_TIME t = time != nullptr ? *time : ONLINE_TIME{};
    OnlineClock_ToServer(&d, &t);
    const ONLINE_LEAGUE* l = OnlineLeague_Find(league);
    uint8_t payload[32];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteDateTime(&w, &d, &t);
    OnlineMsg_WriteU16(&w, value);
    OnlineMsg_WriteU32(&w, word);
    // The status and phase come from the local store at the time of sending, or as two zeros if
    // the league is not there.
    StatusBytes(&w, l);
    OnlineMsg_WriteU8(&w, b1);
    OnlineMsg_WriteU8(&w, b2);
    return Request(&g_slots.general, callback, 33, w, payload);
}

int32_t LeagueService_Send38(uint32_t word, uint16_t value, uint32_t n, const LEAGUE_KEYED_BYTE* entries, ONLINE_CALLBACK callback)
{
    if (n > LEAGUE_SERVICE_LIST_MAX || (entries == nullptr && n > 0)) return Refuse(callback);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(g_scratch, sizeof g_scratch);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU16(&w, value);
    OnlineMsg_WriteU32(&w, n);
    for (uint32_t i = 0; i < n; ++i) {
        OnlineMsg_WriteU16(&w, entries[i].key);
        OnlineMsg_WriteU8(&w, entries[i].byte);
        // Each entry is 7 bytes on the wire: the key, the byte and a zero word, for which
        // LEAGUE_KEYED_BYTE supplies no value here.
        OnlineMsg_WriteU32(&w, 0);
    }
    return Request(&g_slots.general, callback, 38, w, g_scratch);
}

int32_t LeagueService_Send39(uint32_t word, uint16_t first, uint16_t second, uint8_t byte, ONLINE_CALLBACK callback)
{
    uint8_t payload[9];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU16(&w, first);
    OnlineMsg_WriteU16(&w, second);
    OnlineMsg_WriteU8(&w, byte);
    return Request(&g_slots.general, callback, 39, w, payload);
}

int32_t LeagueService_SendBoard(uint32_t word, uint16_t value, const LEAGUE_BOARD* board, ONLINE_CALLBACK callback)
{
    // The sizes are checked because they bound the reads from the board's fixed tables below. A
    // board at the limits passes; one past them is refused with -1.
    if (board == nullptr || board->count > LEAGUE_SERVICE_BOARD_ITEMS || board->rows > LEAGUE_SERVICE_BOARD_CELLS ||
        board->columns > LEAGUE_SERVICE_BOARD_CELLS) {
        return Refuse(callback);
    }
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(g_scratch, sizeof g_scratch);
    OnlineMsg_WriteU32(&w, word);
    OnlineMsg_WriteU16(&w, value);
    OnlineMsg_WriteU8(&w, board->count);
    OnlineMsg_WriteU8(&w, board->rows);
    OnlineMsg_WriteU8(&w, board->columns);
    for (uint32_t i = 0; i < board->count; ++i) {
        OnlineMsg_WriteU16(&w, board->items[i].key);
        OnlineMsg_WriteBytes(&w, board->items[i].bytes, 3);
    }
    // Cells go row by row without their positions: 2 by 3 is sent as (0,0), (0,1), (0,2), (1,0)
    // and so on. The type 41 reply differs in that each cell names its row and column.
    for (uint32_t row = 0; row < board->rows; ++row) {
        for (uint32_t column = 0; column < board->columns; ++column) OnlineMsg_WriteU16(&w, board->cells[row][column]);
    }
    return Request(&g_slots.general, callback, 42, w, g_scratch);
}
