/*
 * Sends ranked-game requests to the service and turns its replies into records for the waiting
 * callbacks. A request that may be made writes its fields to a byte buffer, stores the caller's
 * callback in the slot of its kind and sends. OnlineRanked_OnMessage later picks the slot by
 * message type, reads the payload and answers through it. The game id saved by
 * OnlineRanked_Register heads each later report, so registering comes first. The list counters and
 * the drop count outlive the replies and have their own getters.
 */
#include "common/code/onlineclient/onlineranked.h"

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlinereplies.h"

namespace {

// One waiting callback per kind: a second request of a kind before the first is answered replaces
// its callback. Replies to register and report both answer through `result`, which only a report
// fills.
struct SLOTS {
    ONLINE_CALLBACK single, list, result, pairs, top;
};

SLOTS g_slots;
uint32_t g_total, g_count;
ONLINE_ID g_gameId;
// Start and Stop leave this alone, so it counts over the whole run of the program.
uint32_t g_drops;

// The reads follow the order of the fields in the message and must keep it. Nothing is checked
// here: the caller looks at the reader's `broken` and at `fits` once the record is through.
void ReadRanking(ONLINE_MSG_READER* r, ONLINE_RANKING* out, bool* fits)
{
    OnlineMsg_ReadId(r, &out->id);
    OnlineMsg_ReadU32(r, &out->word1);
    OnlineReply_ReadWide(r, out->name, ONLINE_RANKED_NAME_UNITS, fits);
    OnlineMsg_ReadU32(r, &out->word2);
    OnlineMsg_ReadU32(r, &out->word3);
    for (uint16_t& h : out->halves) OnlineMsg_ReadU16(r, &h);
    OnlineMsg_ReadU32(r, &out->word4);
}

// One `fits` flag serves the name and the text of both sides of a pair, so the pair is judged as a
// whole.
void ReadSide(ONLINE_MSG_READER* r, ONLINE_PAIR_SIDE* out, bool* fits)
{
    OnlineMsg_ReadU8(r, &out->byte);
    OnlineMsg_ReadId(r, &out->id);
    OnlineMsg_ReadU32(r, &out->word1);
    OnlineReply_ReadWide(r, out->name, ONLINE_RANKED_NAME_UNITS, fits);
    OnlineMsg_ReadU16(r, &out->half);
    OnlineMsg_ReadU32(r, &out->word2);
    OnlineReply_ReadWide(r, out->text, ONLINE_RANKED_NAME_UNITS, fits);
}

void ReadTop(ONLINE_MSG_READER* r, ONLINE_TOP_ENTRY* out, bool* fits)
{
    OnlineMsg_ReadId(r, &out->id);
    OnlineMsg_ReadU32(r, &out->word1);
    OnlineReply_ReadWide(r, out->name, ONLINE_RANKED_NAME_UNITS, fits);
    OnlineMsg_ReadU32(r, &out->word2);
    for (uint16_t& h : out->halves) OnlineMsg_ReadU16(r, &h);
    OnlineMsg_ReadU32(r, &out->word3);
}

}  // namespace

void OnlineRanked_OnMessage(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    uint32_t n = 0;
    switch (m->type) {
        case ONLINE_RANKED_GET: {
            // With no one waiting, the payload is not read and nothing is counted as dropped.
            if (g_slots.single == nullptr) return;
            ONLINE_RANKING record = {};
            bool fits = true;
            ReadRanking(&r, &record, &fits);
            const bool whole = !r.broken && fits;
            if (!whole) ++g_drops;
            // The record lives in this stack frame, so the callback has to copy what it wants to
            // keep. A reply cut short or with a name too long gives (-1, null).
            OnlineReply_Take(&g_slots.single, whole ? 0 : -1, whole ? &record : nullptr);
            return;
        }
        case ONLINE_RANKED_LIST: {
            if (g_slots.list == nullptr) return;
            // Both counters are stored before the entries go out, so the callback can already ask
            // OnlineRanked_GetListCounts about this very list.
            OnlineMsg_ReadU32(&r, &g_total);
            OnlineMsg_ReadU32(&r, &g_count);
            OnlineReply_List<ONLINE_RANKING>(&r, g_count, &g_slots.list, &g_drops, false, ReadRanking);
            return;
        }
        case ONLINE_RANKED_REGISTER:
        // The payload is not looked at: the arrival alone is passed on, as (0, null).
        case ONLINE_RANKED_REPORT: OnlineReply_Take(&g_slots.result, 0, nullptr); return;
        case ONLINE_RANKED_PAIRS:
            if (g_slots.pairs == nullptr) return;
            OnlineMsg_ReadU32(&r, &n);
            OnlineReply_List<ONLINE_PAIR>(&r, n, &g_slots.pairs, &g_drops, false, [](ONLINE_MSG_READER* c, ONLINE_PAIR* p, bool* fits) {
                ReadSide(c, &p->sides[0], fits);
                ReadSide(c, &p->sides[1], fits);
            });
            return;
        case ONLINE_RANKED_TOP:
            if (g_slots.top == nullptr) return;
            OnlineMsg_ReadU32(&r, &n);
            OnlineReply_List<ONLINE_TOP_ENTRY>(&r, n, &g_slots.top, &g_drops, false, ReadTop);
            return;
        default: return;
    }
}

namespace {

int32_t Send(ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, uint8_t type, const ONLINE_MSG_WRITER& w, const uint8_t* start)
{
    // Filled before the send so that the reply finds it. Register passes no slot, which leaves
    // `result` as it was.
    if (slot != nullptr) *slot = callback;
    return OnlineReply_Send(ONLINE_RANKED_SERVICE, type, 0, w, start);
}

void WriteDetailSide(ONLINE_MSG_WRITER* w, const ONLINE_RANKED_DETAIL_SIDE& s)
{
    OnlineMsg_WriteId(w, &s.id);
    OnlineMsg_WriteU8(w, s.byte);
    OnlineMsg_WriteU16(w, s.half);
    OnlineMsg_WriteU32(w, s.word);
    OnlineMsg_WriteWideString(w, s.name);
}

}  // namespace

void OnlineRanked_Start()
{
    g_slots = SLOTS{};
    OnlineClient_RegisterService(ONLINE_RANKED_SERVICE, OnlineRanked_OnMessage);
}

void OnlineRanked_Stop()
{
    g_slots = SLOTS{};
    OnlineClient_RegisterService(ONLINE_RANKED_SERVICE, nullptr);
}

int32_t OnlineRanked_GetRanking(uint32_t board, const ONLINE_ID* id, uint8_t kind, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    // 4 for the board, 8 for the id, 1 for the kind.
    uint8_t payload[13];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, board);
    OnlineMsg_WriteId(&w, id);
    OnlineMsg_WriteU8(&w, kind);
    return Send(&g_slots.single, callback, ONLINE_RANKED_GET, w, payload);
}

int32_t OnlineRanked_ListRankings(uint32_t board, const ONLINE_ID* id, uint8_t kind, uint32_t first, uint32_t count,
                                  ONLINE_CALLBACK callback)
{
    // Zeroed before the check, so after a refused request too the total reads 0 until the next
    // list reply.
    g_total = 0;
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint8_t payload[21];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, board);
    // The kind goes before the id here, while the single ranking and the pairs send the id first;
    // the sizes are equal, so a swap would still be sent.
    OnlineMsg_WriteU8(&w, kind);
    OnlineMsg_WriteId(&w, id);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, count);
    return Send(&g_slots.list, callback, ONLINE_RANKED_LIST, w, payload);
}

void OnlineRanked_GetListCounts(uint32_t* total, uint32_t* count)
{
    if (total != nullptr) *total = g_total;
    if (count != nullptr) *count = g_count;
}

int32_t OnlineRanked_Register(uint16_t kind, const ONLINE_ID* gameId)
{
    if (!OnlineReply_MayRequest(nullptr)) return 0;
    // Kept because a report takes no game id of its own; a null id is stored as 0.
    g_gameId = gameId != nullptr ? *gameId : 0;
    // 20 fixed bytes (8 + 2 + 2 + 8), then the user's name at two bytes a unit.
    uint8_t payload[20 + 2 * ONLINE_ACCOUNT_NAME_UNITS];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    const ONLINE_ID user = OnlineAccount_GetUserId();
    OnlineMsg_WriteId(&w, &g_gameId);
    OnlineMsg_WriteU16(&w, kind);
    OnlineMsg_WriteU16(&w, 1);
    OnlineMsg_WriteId(&w, &user);
    OnlineMsg_WriteWideString(&w, OnlineAccount_GetUserName());
    return Send(nullptr, nullptr, ONLINE_RANKED_REGISTER, w, payload);
}

int32_t OnlineRanked_ReportResult(const ONLINE_RANKED_RESULT* result, const ONLINE_RANKED_DETAIL* detail, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    // Game id 8, result 28 (two ids and three floats), detail flag 1, then two sides of 15 fixed
    // bytes (8 + 1 + 2 + 4) and up to 512 of name: 1091 in all. The buffer is static, so all calls
    // share it.
    static uint8_t payload[8 + 28 + 1 + 2 * (15 + 2 * 256)];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, &g_gameId);
    if (result != nullptr) {
        OnlineMsg_WriteId(&w, &result->first);
        OnlineMsg_WriteId(&w, &result->second);
        for (float v : result->values) OnlineMsg_WriteFloat(&w, v);
        OnlineMsg_WriteU8(&w, detail != nullptr ? 1 : 0);
        if (detail != nullptr)
            for (const ONLINE_RANKED_DETAIL_SIDE& s : detail->sides) WriteDetailSide(&w, s);
    } else {
        // Without a result, zeros take the place of the two side ids and the message ends there,
        // 24 bytes long: no values, no flag, and `detail` is ignored.
        const uint8_t zeros[16] = {};
        OnlineMsg_WriteBytes(&w, zeros, sizeof zeros);
    }
    return Send(&g_slots.result, callback, ONLINE_RANKED_REPORT, w, payload);
}

int32_t OnlineRanked_ListPairs(uint32_t board, const ONLINE_ID* id, uint8_t kind, uint32_t first, uint32_t count,
                               ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint8_t payload[21];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, board);
    OnlineMsg_WriteId(&w, id);
    OnlineMsg_WriteU8(&w, kind);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, count);
    return Send(&g_slots.pairs, callback, ONLINE_RANKED_PAIRS, w, payload);
}

int32_t OnlineRanked_ListTop(uint32_t board, uint32_t first, uint32_t count, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, board);
    OnlineMsg_WriteU32(&w, first);
    OnlineMsg_WriteU32(&w, count);
    return Send(&g_slots.top, callback, ONLINE_RANKED_TOP, w, payload);
}

uint32_t OnlineRanked_GetDropCount() { return g_drops; }
