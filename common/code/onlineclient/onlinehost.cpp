/*
 * Holds eight game slots, two attribute lists, one search, one announcement and two user queries
 * in a single global, and turns calls on them into service-13 messages. Requests build a payload
 * in a stack buffer and send it; replies come back through OnlineHost_OnMessage, which hands them
 * to the handler that fills the waiting slot, result list or query and runs the stored callback.
 * Game functions take the address of a slot's record as the game's handle, so a caller must keep
 * the pointer it got from the announce callback or from OnlineHost_TakeIn. Start resets the mode,
 * so a mode has to be set after it.
 */
#include "common/code/onlineclient/onlinehost.h"

#include <cstdlib>
#include <cstring>

#include "common/code/onlineclient/onlinereplies.h"

namespace {

// The record's address is what callers hold, so slots stay in place in the array and are reused,
// never moved. hostedHere is 1 for an announced game and 0 for one taken in; it has meaning only
// while inUse is 1.
struct SLOT {
    ONLINE_GAME_RECORD record;
    uint32_t inUse;
    uint32_t hostedHere;
};

// Only the first count items are valid. Clearing a list just sets count to 0 and leaves the old
// items behind, so every reader has to stop at count.
struct ATTRIBUTE_LIST {
    ONLINE_ATTRIBUTE items[ONLINE_HOST_ATTRIBUTES_MAX];
    uint32_t count;
};

// pending is 1 from the request until its reply. The record keeps its former bytes while a new
// request waits, so ask OnlineHost_IsQueryDone before reading it.
struct QUERY {
    uint8_t sequence;
    int32_t pending;
    uint8_t record[ONLINE_HOST_USER_RECORD_BYTES];
};

// There is room for one search and one announcement in flight: each has a single callback, and
// announcing points at the slot that waits for its game id.
struct HOST {
    SLOT slots[ONLINE_HOST_SLOTS];
    ATTRIBUTE_LIST staging, criteria;
    ONLINE_GAME_RECORD* results;
    uint32_t resultCount;
    ONLINE_CALLBACK searchCallback;
    ONLINE_HOST_CALLBACK announceCallback;
    void* announceData;
    SLOT* announcing;
    QUERY queries[2];
    int32_t mode;
    uint32_t word1Copy;
    ONLINE_HOST_DROPS drops;
};

HOST g_host;

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

// Type 4 and unknown types give 0, which turns the memcpy calls that use this size into copies of
// nothing.
uint32_t ValueBytes(uint32_t type)
{
    if (type == 0 || type == 1 || type == 5) return 4;
    if (type == 2 || type == 3) return 8;
    return 0;
}

// A key that is already present is overwritten in place, so a full list of 20 still accepts new
// values for its own keys; only a 21st key is refused and counted. With a null value a new entry
// holds 0 and an existing one keeps its old value.
int32_t SetIn(ATTRIBUTE_LIST* list, uint32_t key, uint32_t type, const void* value)
{
    uint32_t i = 0;
    while (i < list->count && list->items[i].key != key) ++i;
    if (i == list->count) {
        if (list->count >= ONLINE_HOST_ATTRIBUTES_MAX) {
            ++g_host.drops.attributes;
            return 0;
        }
        list->items[list->count++] = ONLINE_ATTRIBUTE{0, key, type};
    }
    ONLINE_ATTRIBUTE& a = list->items[i];
    a.type = type;
    if (value != nullptr) std::memcpy(&a.value, value, ValueBytes(type));
    return 1;
}

// Each attribute takes 4 + 4 + 8 = 16 bytes, the factor in the payload sizes of the announce and
// search requests. A change to this layout has to change those buffers too.
void WriteAttributes(ONLINE_MSG_WRITER* w, const ONLINE_ATTRIBUTE* items, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        OnlineMsg_WriteU32(w, items[i].key);
        OnlineMsg_WriteU32(w, items[i].type);
        OnlineMsg_WriteU64(w, items[i].value);
    }
}

// Besides the search this drops the waiting announcement, both queries, the criteria and the mode.
// Game slots, the staging list and the drop counts are left alone.
void ClearSearch()
{
    std::free(g_host.results);
    g_host.results = nullptr;
    g_host.resultCount = 0;
    g_host.searchCallback = nullptr;
    g_host.announceCallback = nullptr;
    g_host.announceData = nullptr;
    g_host.announcing = nullptr;
    g_host.mode = 0;
    for (QUERY& q : g_host.queries) q = QUERY{};
    g_host.criteria.count = 0;
}

// Matches by address, not by game id: a copy of a record, a search result or null finds nothing.
// That is how the functions below tell their own games from other records.
SLOT* SlotOf(const ONLINE_GAME_RECORD* game)
{
    for (SLOT& s : g_host.slots)
        if (&s.record == game) return &s;
    return nullptr;
}

void FreeSlot(SLOT* s)
{
    if (g_host.announcing == s) g_host.announcing = nullptr;  // a late reply finds no slot
    *s = SLOT{};
}

void OnAnnounced(ONLINE_MSG_READER* r)
{
    const ONLINE_HOST_CALLBACK callback = g_host.announceCallback;
    SLOT* slot = g_host.announcing;
    void* data = g_host.announceData;
    // With neither a callback nor a slot waiting, the reply has nothing to complete and is
    // ignored.
    if (callback == nullptr && slot == nullptr) return;
    // Both are cleared before the callback runs, so that the callback can announce another game
    // without having its new state wiped here.
    g_host.announceCallback = nullptr;
    g_host.announcing = nullptr;
    uint32_t code = 0;
    ONLINE_ID id = 0;
    OnlineMsg_ReadU32(r, &code);
    if (code == 0) OnlineMsg_ReadU64(r, &id);
    if (r->broken) {
        ++g_host.drops.pages;
        // A reply cut short takes the same path as a refusal and reaches the callback as -1.
        code = static_cast<uint32_t>(-1);
    }
    if (code != 0 || slot == nullptr) {
        // A refused game gives its slot back: eight refusals would otherwise leave nothing to host with.
        if (slot != nullptr) FreeSlot(slot);
        // A null slot means the game was released or withdrawn before its reply came; the callback
        // then gets -1 even if the service accepted the game. The slot is already free here, so
        // the callback may announce again into it.
        if (callback != nullptr) callback(slot == nullptr ? -1 : static_cast<int32_t>(code), nullptr, data);
        return;
    }
    slot->record.gameId = id;
    if (callback != nullptr) callback(0, &slot->record, data);
}

// One result of a search page; false when the page breaks (nothing after it can be read).
bool ReadResult(ONLINE_MSG_READER* r, ONLINE_GAME_RECORD* out, bool* fits)
{
    *out = ONLINE_GAME_RECORD{};
    *fits = true;
    uint32_t count = 0;
    uint8_t length = 0;
    OnlineMsg_ReadU64(r, &out->gameId);
    OnlineMsg_ReadU64(r, &out->secondId);
    if (!OnlineReply_ReadWide(r, out->name, ONLINE_HOST_NAME_UNITS, fits)) return false;
    OnlineMsg_ReadU32(r, &out->word1);
    OnlineMsg_ReadU32(r, &count);
    OnlineMsg_ReadU8(r, &out->firstCapacity);
    OnlineMsg_ReadU8(r, &out->firstUsed);
    OnlineMsg_ReadU8(r, &out->secondCapacity);
    OnlineMsg_ReadU8(r, &out->secondUsed);
    OnlineMsg_ReadU8(r, &length);
    // A longer byte string is still skipped by its full length, so the attributes and the results
    // after it are read from the right place.
    if (length <= ONLINE_HOST_BYTES_MAX) {
        out->byteCount = length;
        OnlineMsg_ReadBytes(r, out->bytes, length);
    } else {
        *fits = false;
        OnlineReply_Skip(r, length);
    }
    // Every attribute is read even when there is no room for it, to keep the reader in step with
    // the page. A count of 23 stores 20 and adds 3 to the drop count.
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        ONLINE_ATTRIBUTE a = {};
        OnlineMsg_ReadU32(r, &a.key);
        OnlineMsg_ReadU32(r, &a.type);
        OnlineMsg_ReadU64(r, &a.value);
        if (i < ONLINE_HOST_ATTRIBUTES_MAX)
            out->attributes[out->attributeCount++] = a;
        else
            ++g_host.drops.attributes;
    }
    return !r->broken;
}

void OnSearchPage(ONLINE_MSG_READER* r)
{
    const ONLINE_CALLBACK callback = g_host.searchCallback;
    if (callback == nullptr) return;
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    if (!r->broken && code != 0) {
        callback(static_cast<int32_t>(code), nullptr);  // the search stays out: the service may page on
        return;
    }
    uint32_t word = 0;
    OnlineMsg_ReadU32(r, &word);
    // The low 28 bits hold the number of results and the top bit marks the last page: 0x80000003
    // means three results and no further page.
    const uint32_t n = word & 0x0FFFFFFFu;
    const bool last = (word & 0x80000000u) != 0;
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        ONLINE_GAME_RECORD result;
        bool fits = true;
        if (!ReadResult(r, &result, &fits)) break;
        // An oversized result is left out alone: the reader already stands behind it, so the rest
        // of the page is still delivered.
        if (!fits) {
            ++g_host.drops.results;
            continue;
        }
        // Past 25 results, or when the list could not be allocated or was freed by the callback,
        // results still reach the callback but are not kept.
        if (g_host.results != nullptr && g_host.resultCount < ONLINE_HOST_RESULTS_MAX)
            g_host.results[g_host.resultCount++] = result;
        // The callback gets a local copy, which stays valid if it frees the kept results but not
        // after it returns.
        callback(0, &result);
        if (g_host.searchCallback != callback) return;  // the callback began another search
    }
    if (r->broken) {
        // A page cut short ends the search as failed: what came after it can never be told apart.
        ++g_host.drops.pages;
        g_host.searchCallback = nullptr;
        callback(-1, nullptr);
        return;
    }
    if (last) {
        // Cleared before the closing call so that the callback can start the next search. The kept
        // results stay readable until they are freed or a new search begins.
        g_host.searchCallback = nullptr;
        callback(0, nullptr);
    }
}

void OnUserRecord(const ONLINE_MESSAGE* m, ONLINE_MSG_READER* r)
{
    QUERY& q = m->sequence == g_host.queries[0].sequence && g_host.queries[0].pending ? g_host.queries[0] : g_host.queries[1];
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    uint8_t record[ONLINE_HOST_USER_RECORD_BYTES] = {};
    // A refusal leaves the local record all zero. It is copied over the old one either way, so a
    // failed query ends as done with a zero record rather than with stale bytes.
    if (code == 0) OnlineMsg_ReadBytes(r, record, sizeof record);
    if (r->broken) {
        ++g_host.drops.pages;
        std::memset(record, 0, sizeof record);
    }
    q.pending = 0;
    std::memcpy(q.record, record, sizeof record);
}

bool ValidQuerySlot(int32_t slot) { return slot == 0 || slot == 1; }

}  // namespace

// The reader is bounded by the payload length, and the handlers test its broken flag before they
// trust what they read. Message types without a reply handler are ignored.
void OnlineHost_OnMessage(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    switch (m->type) {
        case ONLINE_HOST_ANNOUNCE: OnAnnounced(&r); break;
        case ONLINE_HOST_SEARCH: OnSearchPage(&r); break;
        case ONLINE_HOST_QUERY_USER: OnUserRecord(m, &r); break;
        default: break;
    }
}

int32_t OnlineHost_Start()
{
    ClearSearch();
    return 1;
}

// Forgets all slots without sending withdrawals, so record pointers held by callers no longer name
// a game. Games that should leave the service's listing need OnlineHost_Withdraw first.
int32_t OnlineHost_Stop()
{
    ClearSearch();
    for (SLOT& s : g_host.slots) s = SLOT{};
    g_host.staging.count = 0;
    return 0;
}

int32_t OnlineHost_SetAttribute(uint32_t key, uint32_t type, const void* value) { return SetIn(&g_host.staging, key, type, value); }
int32_t OnlineHost_SetCriterion(uint32_t key, uint32_t type, const void* value) { return SetIn(&g_host.criteria, key, type, value); }
void OnlineHost_ClearAttributes() { g_host.staging.count = 0; }
void OnlineHost_ClearCriteria() { g_host.criteria.count = 0; }

// A full table returns 0 without running the callback, while a missing sign-in returns 0 after
// running it with -1. A return of 1 after sending only means the request went out; the game id is
// still 0 until the reply arrives.
int32_t OnlineHost_Announce(uint8_t firstCapacity, uint8_t secondCapacity, void* data, ONLINE_HOST_CALLBACK callback)
{
    SLOT* slot = nullptr;
    for (SLOT& s : g_host.slots)
        if (!s.inUse) {
            slot = &s;
            break;
        }
    if (slot == nullptr) return 0;
    *slot = SLOT{};
    slot->inUse = 1;
    slot->hostedHere = 1;
    ONLINE_GAME_RECORD& g = slot->record;
    g.firstCapacity = firstCapacity;
    g.secondCapacity = secondCapacity;
    g.attributeCount = g_host.staging.count;
    // Copies just the staged items, so the rest keep the zero keys of the fresh slot, which
    // OnlineHost_GetAttribute uses as its end mark. The staging list is not cleared and serves the
    // next announcement as well.
    std::memcpy(g.attributes, g_host.staging.items, sizeof(ONLINE_ATTRIBUTE) * g_host.staging.count);
    if (g_host.mode == 4 || g_host.mode == 6 || g_host.mode == 8) {
        g.gameId = OnlineClient_SendStamp();
        // In these modes the callback runs inside this call, before it returns, and needs no
        // sign-in.
        if (callback != nullptr) callback(0, &g, data);
        return 1;
    }
    if (!SignedIn()) {
        *slot = SLOT{};
        if (callback != nullptr) callback(-1, nullptr, data);
        return 0;
    }
    g_host.announceCallback = callback;
    g_host.announceData = data;
    g_host.announcing = slot;
    uint8_t payload[4 + 3 + 16 * ONLINE_HOST_ATTRIBUTES_MAX];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, g.attributeCount);
    OnlineMsg_WriteU8(&w, g.firstCapacity);
    OnlineMsg_WriteU8(&w, g.secondCapacity);
    OnlineMsg_WriteU8(&w, 0);
    WriteAttributes(&w, g.attributes, g.attributeCount);
    OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_ANNOUNCE, 0, 0, payload, static_cast<uint32_t>(w.at - payload));
    return 1;
}

// The message is sent only when signed in, but the slot is freed in either case. The id must be
// written before FreeSlot wipes the record.
int32_t OnlineHost_Withdraw(const ONLINE_GAME_RECORD* game)
{
    SLOT* s = SlotOf(game);
    if (s == nullptr) return 2;
    if (SignedIn()) {
        uint8_t payload[8];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
        OnlineMsg_WriteU64(&w, s->record.gameId);
        OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_WITHDRAW, 0, 0, payload, sizeof payload);
    }
    FreeSlot(s);
    return 0;
}

// Frees the slot without telling the service, unlike OnlineHost_Withdraw.
int32_t OnlineHost_Release(const ONLINE_GAME_RECORD* game)
{
    SLOT* s = SlotOf(game);
    if (s == nullptr) return 2;
    FreeSlot(s);
    return 0;
}

int32_t OnlineHost_Update(const ONLINE_GAME_RECORD* game, uint8_t firstUsed, uint8_t secondUsed)
{
    SLOT* s = SlotOf(game);
    if (s == nullptr) return 2;
    ONLINE_GAME_RECORD& g = s->record;
    // Clamped to the capacity given at the announcement: 9 used of 8 is stored and sent as 8.
    g.firstUsed = firstUsed < g.firstCapacity ? firstUsed : g.firstCapacity;
    g.secondUsed = secondUsed < g.secondCapacity ? secondUsed : g.secondCapacity;
    if (!SignedIn()) return 0;
    uint8_t payload[10];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, g.gameId);
    OnlineMsg_WriteU8(&w, g.firstUsed);
    OnlineMsg_WriteU8(&w, g.secondUsed);
    return OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_UPDATE, 0, 0, payload, sizeof payload) > 0 ? 1 : 0;
}

int32_t OnlineHost_Publish(const ONLINE_GAME_RECORD* game, const void* bytes, uint32_t length)
{
    SLOT* s = SlotOf(game);
    // All checks come before the first write, so a refused call leaves the slot as it was. Null
    // bytes with length 0 are accepted and empty the string.
    if (s == nullptr || length > ONLINE_HOST_BYTES_MAX || (bytes == nullptr && length > 0)) return 2;
    ONLINE_GAME_RECORD& g = s->record;
    g.byteCount = static_cast<uint8_t>(length);
    if (length > 0) std::memcpy(g.bytes, bytes, length);
    uint8_t payload[9 + ONLINE_HOST_BYTES_MAX];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, g.gameId);
    OnlineMsg_WriteU8(&w, g.byteCount);
    OnlineMsg_WriteBytes(&w, g.bytes, g.byteCount);
    return OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_PUBLISH, 0, 0, payload, static_cast<uint32_t>(w.at - payload)) > 0
               ? 1
               : 0;
}

int32_t OnlineHost_Forget(const ONLINE_GAME_RECORD* game)
{
    const SLOT* s = SlotOf(game);
    if (s == nullptr) return 2;
    if (!SignedIn()) return 0;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU64(&w, s->record.gameId);
    return OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_FORGET, 0, 0, payload, sizeof payload) > 0 ? 1 : 0;
}

// Games announced here keep their slots; only those from OnlineHost_TakeIn are given back.
int32_t OnlineHost_ReleaseTakenIn()
{
    for (SLOT& s : g_host.slots)
        if (s.inUse && !s.hostedHere) FreeSlot(&s);
    return 0;
}

// Copies the record into the first free slot and returns the slot's own address, which is the
// pointer to pass to the other functions from then on. Returns null for a null game or when all
// eight slots are taken.
ONLINE_GAME_RECORD* OnlineHost_TakeIn(const ONLINE_GAME_RECORD* game)
{
    if (game == nullptr) return nullptr;
    for (SLOT& s : g_host.slots) {
        if (s.inUse) continue;
        s = SLOT{};
        s.inUse = 1;
        s.hostedHere = 0;
        s.record = *game;
        // The counts come from outside and later bound reads of the fixed arrays, so they are cut
        // to the arrays' sizes here.
        if (s.record.attributeCount > ONLINE_HOST_ATTRIBUTES_MAX) s.record.attributeCount = ONLINE_HOST_ATTRIBUTES_MAX;
        if (s.record.byteCount > ONLINE_HOST_BYTES_MAX) s.record.byteCount = ONLINE_HOST_BYTES_MAX;
        return &s.record;
    }
    return nullptr;
}

int32_t OnlineHost_IsTakenIn(const ONLINE_GAME_RECORD* game)
{
    const SLOT* s = SlotOf(game);
    return s != nullptr && s->inUse && !s->hostedHere ? 1 : 0;
}

// The previous results are freed first, so pointers from OnlineHost_GetResult die with this call.
// With a null callback the pages are ignored and no results are kept. The criteria stay set for
// the next search.
int32_t OnlineHost_Search(uint32_t a, uint32_t b, ONLINE_CALLBACK callback)
{
    OnlineHost_FreeResults();
    g_host.searchCallback = nullptr;
    if (!SignedIn()) {
        if (callback != nullptr) callback(-1, nullptr);
        return 0;
    }
    g_host.results = static_cast<ONLINE_GAME_RECORD*>(std::calloc(ONLINE_HOST_RESULTS_MAX, sizeof(ONLINE_GAME_RECORD)));
    g_host.searchCallback = callback;
    uint8_t payload[12 + 16 * ONLINE_HOST_ATTRIBUTES_MAX];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, a);
    OnlineMsg_WriteU32(&w, b);
    OnlineMsg_WriteU32(&w, g_host.criteria.count);
    WriteAttributes(&w, g_host.criteria.items, g_host.criteria.count);
    OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_SEARCH, 0, 0, payload, static_cast<uint32_t>(w.at - payload));
    return 1;
}

void OnlineHost_FreeResults()
{
    std::free(g_host.results);
    g_host.results = nullptr;
    g_host.resultCount = 0;
}

uint32_t OnlineHost_GetResultCount() { return g_host.resultCount; }

const ONLINE_GAME_RECORD* OnlineHost_GetResult(uint32_t index)
{
    return index < g_host.resultCount ? &g_host.results[index] : nullptr;
}

const char16_t* OnlineHost_GetResultName(uint32_t index)
{
    return index < g_host.resultCount ? g_host.results[index].name : nullptr;
}

ONLINE_ID OnlineHost_GetResultSecondId(uint32_t index) { return index < g_host.resultCount ? g_host.results[index].secondId : 0; }

// With keys 5, 7 and 9, asking for 7 copies its value and returns 1, while asking for 8 copies
// nothing and returns 3. The size copied follows the caller's type, not the stored one, so out
// needs 8 bytes for types 2 and 3.
uint32_t OnlineHost_GetAttribute(const ONLINE_GAME_RECORD* game, uint32_t key, uint32_t type, void* out)
{
    uint32_t i = 0;
    if (game == nullptr) return 0;
    for (; i < ONLINE_HOST_ATTRIBUTES_MAX && game->attributes[i].key != 0; ++i) {
        if (game->attributes[i].key != key) continue;
        if (out != nullptr) std::memcpy(out, &game->attributes[i].value, ValueBytes(type));
        return i;
    }
    return i;
}

uint8_t OnlineHost_QueryUser(const ONLINE_ID* user, int32_t slot)
{
    if (!ValidQuerySlot(slot)) return 0;
    QUERY& q = g_host.queries[slot];
    q.pending = 1;
    q.sequence = 0;
    if (!SignedIn()) return 0;
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, user);
    if (OnlineClient_Send(ONLINE_HOST_SERVICE, ONLINE_HOST_QUERY_USER, 0, 0, payload, sizeof payload) > 0)
        q.sequence = OnlineClient_GetLastSequence();
    return q.sequence;
}

// A slot that was never asked also counts as done, and its record is all zero.
int32_t OnlineHost_IsQueryDone(int32_t slot) { return ValidQuerySlot(slot) && g_host.queries[slot].pending != 1 ? 1 : 0; }
const uint8_t* OnlineHost_GetQueryRecord(int32_t slot) { return ValidQuerySlot(slot) ? g_host.queries[slot].record : nullptr; }

uint32_t OnlineHost_GetQueryWord(int32_t slot)
{
    if (!ValidQuerySlot(slot)) return 0;
    uint32_t word = 0;
    // Takes bytes 8 to 11 of the record in the machine's own byte order; memcpy is used because a
    // byte array has no promised alignment for a 32-bit read.
    std::memcpy(&word, g_host.queries[slot].record + 8, sizeof word);
    return word;
}

void OnlineHost_SetMode(int32_t mode) { g_host.mode = mode; }
int32_t OnlineHost_GetMode() { return g_host.mode; }
// A record that counts more used than its capacity (a service's word) has no room, not 4 billion.
uint32_t OnlineHost_GetFirstFree(const ONLINE_GAME_RECORD* g) { return g->firstCapacity > g->firstUsed ? g->firstCapacity - g->firstUsed : 0u; }
uint32_t OnlineHost_GetSecondFree(const ONLINE_GAME_RECORD* g) { return g->secondCapacity > g->secondUsed ? g->secondCapacity - g->secondUsed : 0u; }
uint32_t OnlineHost_GetFirstUsed(const ONLINE_GAME_RECORD* g) { return g->firstUsed; }
uint32_t OnlineHost_GetSecondUsed(const ONLINE_GAME_RECORD* g) { return g->secondUsed; }
uint64_t OnlineHost_MakeTransactionId() { return OnlineClient_MakeTransactionId(); }
ONLINE_ID OnlineHost_GetGameId(const ONLINE_GAME_RECORD* g) { return g->gameId; }
uint32_t OnlineHost_GetWord1(const ONLINE_GAME_RECORD* g) { return g->word1; }

// The pointer leads to one shared copy that the next call overwrites, so read the value before
// asking about another game.
const uint32_t* OnlineHost_GetWord1Copy(const ONLINE_GAME_RECORD* g)
{
    g_host.word1Copy = g->word1;
    return &g_host.word1Copy;
}

ONLINE_HOST_DROPS OnlineHost_GetDrops() { return g_host.drops; }
