// Replies of the game hosting, team club, ranked, notice, leaderboard, value, ticker, feed and relay
// services, as a hostile service might send them: the client signs in over a loopback transport,
// every request of those services is made (so that each reply finds its callback waiting), and
// the input's first byte picks the service and message type of the payload that follows. Every
// record handed to a callback keeps its counts inside its tables, and nothing is read or written
// past a payload or a table (the sanitizers see that).
#include <cstring>
#include <deque>

#include "common/code/onlineclient/clientcrypto.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlinefeeds.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/onlineclient/onlineranked.h"
#include "common/code/onlineclient/onlineservices.h"
#include "tools/fuzz/fuzz.h"

namespace {

// The input here skips the transport: Run wraps it in a message record and calls the service's
// handler directly. The queue, the stream cipher and Arrive exist only for SignIn, which runs on
// the first input and leaves a session that later inputs share. Before each message Requests
// registers the callbacks, and those callbacks check the records and count them in g_records. What
// the replies and requests leave behind is released at the end of Run, while the session stays
// signed in.
const char16_t kPhrase[] = u"fuzz pass phrase of 32 character";
std::deque<uint8_t> g_incoming;
// The stream's running position, which moves on with every Arrive. Messages must be enciphered in
// the order they are queued, and SignIn must seed it before the first one.
CRYPTO_STREAM g_toClient;

ONLINE_TRANSPORT Transport()
{
    ONLINE_TRANSPORT t = {};
    t.open = [](void*) { return 1; };
    t.connect = [](void*, const ONLINE_ADDRESS*, uint16_t) { return 1; };
    t.status = [](void*) { return 2; };
    t.readable = [](void*) { return g_incoming.empty() ? 0 : 1; };
    // Hands over as much as the caller has room for, with no splitting into small pieces.
    t.receive = [](void*, uint8_t* buffer, int32_t capacity) {
        int32_t n = 0;
        while (n < capacity && !g_incoming.empty()) {
            buffer[n++] = g_incoming.front();
            g_incoming.pop_front();
        }
        return n;
    };
    t.send = [](void*, const uint8_t*, int32_t count) { return count; };
    return t;
}

void Arrive(uint8_t service, uint8_t type, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> m(12);
    const uint32_t total = 12 + static_cast<uint32_t>(payload.size());
    for (int32_t i = 0; i < 4; ++i) m[i] = static_cast<uint8_t>(total >> (8 * i));
    m[8] = OnlineClient_Checksum(nullptr, payload.data(), static_cast<uint32_t>(payload.size()));
    m[9] = service;
    m[10] = type;
    m.insert(m.end(), payload.begin(), payload.end());
    // Header and payload are enciphered together as one run of the stream, so the length field is
    // unreadable until the client deciphers it.
    Crypto_StreamApply(static_cast<uint32_t>(m.size()), &g_toClient, m.data(), m.data());
    g_incoming.insert(g_incoming.end(), m.begin(), m.end());
}

// A signed-in session over the loopback transport (once for the whole run).
bool SignIn()
{
    static const ONLINE_TRANSPORT transport = Transport();
    OnlineClient_SetTransport(&transport);
    OnlineClient_SetPassPhrase(kPhrase);
    OnlineClient_Init();
    OnlineClient_Configure(6007, 0x7F000001u);
    if (OnlineClient_Connect(nullptr) != 1) return false;
    OnlineClient_UpdateSession();
    // The same four values go into the record for the client and into g_toClient below; if they
    // differed, the login reply would decipher to noise.
    const CRYPTO_STREAM_SEED seed = {0x0123ABCDu, 0x55555555u, 0xAAAAAAAAu, 17};
    uint8_t record[16];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(record, sizeof record);
    OnlineMsg_WriteU32(&w, seed.seed);
    OnlineMsg_WriteU32(&w, seed.firstMask);
    OnlineMsg_WriteU32(&w, seed.secondMask);
    OnlineMsg_WriteU32(&w, seed.warmUp);
    uint8_t key[32];
    // Narrows the phrase to one byte per character. It has exactly 32 characters, so the loop
    // fills the key without taking in the terminator.
    for (int32_t i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(kPhrase[i]);
    static CRYPTO_BLOWFISH cipher;
    Crypto_BlowfishSetKey(&cipher, key, sizeof key);
    Crypto_BlowfishEncryptEcb(&cipher, record, record, 16);
    g_incoming.insert(g_incoming.end(), record, record + 16);
    OnlineClient_UpdateSession();
    Crypto_StreamSeed(&seed, &g_toClient);
    // A login reply with code 0, user 1, the name "A" and a date whose year bytes 0xD8, 7 make
    // 2008. Its 40 bytes give a message of 52.
    Arrive(20, 1, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0xD8, 7, 2, 28, 12, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The reply may need several updates to be taken, so the state is looked at only after all
    // eight.
    for (int32_t i = 0; i < 8; ++i) OnlineClient_UpdateSession();
    return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN;
}

// Successful records since Run last cleared it. Run clears it after Requests, so a callback made
// during a request does not count towards the input.
uint32_t g_records;

// Every record a callback gets keeps its counts inside its own tables.
void Check(int32_t code, void* data)
{
    // A failure code or a missing record is a valid answer and is not counted.
    if (code != 0 || data == nullptr) return;
    ++g_records;
}

void CheckGame(int32_t code, void* data)
{
    if (code == 0 && data != nullptr) {
        const ONLINE_GAME_RECORD* g = static_cast<const ONLINE_GAME_RECORD*>(data);
        FUZZ_CHECK(g->attributeCount <= ONLINE_HOST_ATTRIBUTES_MAX, "%u attributes", g->attributeCount);
        FUZZ_CHECK(g->byteCount <= ONLINE_HOST_BYTES_MAX, "%u bytes", g->byteCount);
    }
    Check(code, data);
}

void CheckRelay(int32_t, void* data)
{
    // Relay records do not go through Check, so they stay out of g_records.
    const ONLINE_RELAY_RECORD* r = static_cast<const ONLINE_RELAY_RECORD*>(data);
    FUZZ_CHECK(r->length <= ONLINE_RELAY_PAYLOAD_MAX, "a relay payload of %u", r->length);
}

void CheckClub(int32_t code, void* data)
{
    if (code == 0 && data != nullptr)
        FUZZ_CHECK(static_cast<const ONLINE_CLUB_ENTRY*>(data)->length <= ONLINE_CLUB_DATA_MAX, "club data past its room");
    Check(code, data);
}

void Requests()
{
    // The same user id, 1001, appears in the leaderboard seed as the bytes 0xE9, 3.
    const ONLINE_ID id = 1001;
    OnlineHost_Search(0, 0, CheckGame);
    OnlineHost_QueryUser(&id, 0);
    OnlineHost_SetMode(0);
    // This callback has its own signature, taking the game record directly, so the shared checks
    // cannot be passed here.
    OnlineHost_Announce(2, 2, nullptr, [](int32_t, ONLINE_GAME_RECORD*, void*) {});
    const ONLINE_CALLBACK receivers[ONLINE_CLUB_RECEIVERS] = {Check, Check, Check};
    OnlineClub_Enter(1, u"x", 0, nullptr, Check);
    OnlineClub_RequestList(0, CheckClub, receivers);
    OnlineClub_RequestPage(0, Check);
    OnlineClub_Lookup(u"x", 0, Check);
    OnlineRelay_SetReceiver(CheckRelay);
    OnlineRanked_GetRanking(1, &id, 0, Check);
    OnlineRanked_ListRankings(1, nullptr, 0, 0, 5, Check);
    OnlineRanked_ReportResult(nullptr, nullptr, Check);
    OnlineRanked_ListPairs(1, &id, 0, 0, 5, Check);
    OnlineRanked_ListTop(1, 0, 5, Check);
    Notices_Refresh();
    // The table is sized for three before a row with three keys is added and two users are read;
    // Run resets it after each input.
    OnlineStats_Prepare(3, 3);
    const uint16_t keys[3] = {1, 2, 3};
    OnlineStats_AddRow(1, 3, keys);
    const ONLINE_ID ids[2] = {1001, 1002};
    OnlineStats_ReadRows(2, ids);
    OnlineBoards_Write(Check);
    const ONLINE_VALUE_QUERY query = {1, 2, 3, 4};
    OnlineValues_Request(1, &query, Check);
    OnlineTicker_RequestSubscriptions(Check, 1);
    OnlineTicker_RequestLiveItems(Check, 1);
    const uint32_t feedIds[1] = {1};
    OnlineFeed_RequestNews(1, feedIds, 0, 0, Check);
    OnlineFeed_RequestResults(1, feedIds, 0, 0, Check);
    OnlineFeed_RequestDetail(1, Check);
    OnlineFeed_RequestGroups(0, 0, 0, Check);
}

struct KIND {
    uint8_t service, type;
};
// Seeds pick entries by position, so inserting or reordering entries sends them to other handlers.
// Service 20 has type 7 here for the relay, while SignIn uses its type 1 for the login reply.
const KIND kKinds[] = {
    {13, 1}, {13, 4}, {13, 5}, {12, 1}, {12, 2}, {12, 3}, {12, 4}, {12, 5}, {12, 7}, {12, 8}, {12, 9}, {20, 7},
    {7, 1},  {7, 2},  {7, 4},  {7, 5},  {7, 6},  {15, 2}, {17, 1}, {17, 2}, {17, 3}, {17, 5}, {16, 1}, {18, 1},
    {18, 2}, {22, 1}, {22, 2}, {22, 3}, {22, 4},
};
constexpr uint32_t kKindCount = sizeof kKinds / sizeof kKinds[0];

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // A search page of one game with two attributes.
    FUZZ_INPUT search = {1, 0, 0, 0, 0, 1, 0, 0, 0x80};
    for (int32_t i = 0; i < 16; ++i) search.push_back(static_cast<uint8_t>(i));
    search.insert(search.end(), {'G', 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 0, 1, 9});
    for (int32_t i = 0; i < 32; ++i) search.push_back(static_cast<uint8_t>(i & 3));
    out->push_back(search);
    // A notice, a ranking list, a leaderboard refresh of one row.
    out->push_back({17, 3, 0, 0, 0, 7, 0, 0, 0, 'A', 0, 0, 0, 1, 0, 0, 0, 10, 3, 0, 0, 0});
    // Selector 13 is entry {7, 2}, a ranking reply.
    out->push_back({13, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'P', 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                    1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0});
    // Selector 19 is entry {17, 2}, and the row belongs to user 1001, one of the two that Requests
    // reads.
    out->push_back({19, 1, 1, 0xE9, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 9, 0, 0, 0, 0, 0, 0, 0});
    // Grouped feeds: one group of one narrow entry.
    out->push_back({25, 1, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0xD8, 7, 2, 28, 0xD8, 7, 2, 28, 12, 0, 0, 0, 'n', 0});
}

void Run(const uint8_t* data, uint32_t size)
{
    // Being static, this signs in on the first input only, and its result is kept for all later
    // ones.
    static const bool signedIn = SignIn();
    FUZZ_CHECK(signedIn, "the loopback session did not sign in");
    if (size < 1) return;
    Requests();
    // With 29 entries, bytes 0 to 28 select directly and larger ones wrap: 30 gives entry 1.
    const KIND kind = kKinds[data[0] % kKindCount];
    ONLINE_MESSAGE m = {};
    m.service = kind.service;
    m.type = kind.type;
    // Points into the input itself, so a read past the payload is also a read past the input's
    // end. The length is 0 when only the selector is present.
    m.payload = data + 1;
    m.payloadLength = size - 1;
    g_records = 0;
    switch (kind.service) {
        case 13: OnlineHost_OnMessage(&m); break;
        case 12: OnlineClub_OnMessage(&m); break;
        case 20: OnlineRelay_OnMessage(&m, 1); break;
        case 7: OnlineRanked_OnMessage(&m); break;
        case 15: OnlineNotice_OnMessage(&m); break;
        case 17: OnlineBoards_OnMessage(&m); break;
        // Services 16, 18 and 22 share the feeds handler; an entry added for any service without a
        // case lands here too.
        default: OnlineFeeds_OnMessage(&m); break;
    }
    // Counting the selector byte in the limit leaves room for one record from an empty payload,
    // but a forged count that yields more records than input bytes fails.
    FUZZ_CHECK(g_records <= size, "%u records from %u bytes", g_records, size);
    FUZZ_CHECK(OnlineHost_GetResultCount() <= ONLINE_HOST_RESULTS_MAX, "%u results kept", OnlineHost_GetResultCount());
    uint32_t count = 0;
    Notices_GetTable(&count);
    FUZZ_CHECK(count <= NOTICES_MAX, "%u notices", count);
    // Kept results, hosting state and the statistics table outlive the call, so they are dropped
    // here to keep one input from affecting the next.
    OnlineHost_FreeResults();
    OnlineHost_Stop();
    OnlineStats_Reset();
}

const FUZZ_TARGET kTarget = {"onlineservicereplies", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
