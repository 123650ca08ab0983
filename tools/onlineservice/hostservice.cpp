// The loopback service's game hosting and search (service 13): two sample games that are always
// listed, the games the connected consoles announce (withdrawn when their console goes), and any
// made-up games the command line asks for; searches answer 15 games a page.
#include <algorithm>
#include <string>
#include <vector>

#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

// Keeps one list of games in g_games and serves hosting and search requests from it.
// HostService_Handle passes each message on by type; announce, search and user query send a reply,
// the others change the list or write to the log in silence. A game carries the number of the
// connection that announced it, and changes from other connections are ignored. HostService_Closed
// has to be called when a connection ends, or its games would still be found.
constexpr uint32_t kPageSize = 15;

struct GAME {
    uint64_t id;
    uint32_t owner;  // the announcing connection; 0 for the service's own games
    uint64_t host;   // the hosting user
    std::u16string name;
    uint32_t word1;
    uint8_t firstCapacity, firstUsed, secondCapacity, secondUsed;
    std::vector<ONLINE_ATTRIBUTE> attributes;
    std::vector<uint8_t> bytes;   // the host's short byte string (13/7)
    bool listed;                  // false once its host asked to be forgotten (13/8)
};

std::vector<GAME> g_games;
uint64_t g_nextId = 0x1300000000000001ull;

// Compares with what is left before moving, so the read position cannot pass the end; a length
// that is too long marks the message broken.
void SkipBytes(ONLINE_MSG_READER* r, uint32_t count)
{
    if (static_cast<uint32_t>(r->end - r->at) < count) r->broken = 1;
    else r->at += count;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void AddGame(uint32_t owner, uint64_t host, const std::u16string& name, uint8_t first, uint8_t second, std::vector<ONLINE_ATTRIBUTE> attributes)
{
    g_games.push_back(GAME{g_nextId++, owner, host, name, 0, first, 0, second, 0, std::move(attributes), {}, true});
}

// The two sample games: key 1 is the game kind (type 1), key 2 the quarter length (type 1).
struct SAMPLES {
    SAMPLES()
    {
        AddGame(0, 901, u"Sample Game 1", 2, 2, {{0, 1, 1}, {5, 2, 1}});
        AddGame(0, 902, u"Sample Game 2", 4, 0, {{1, 1, 1}, {8, 2, 1}});
    }
};
// Has to stand below g_games: objects in one file are initialised in the order they are defined,
// and this constructor already adds to that list.
const SAMPLES g_samples;

bool Matches(const GAME& g, const std::vector<ONLINE_ATTRIBUTE>& criteria)
{
    // Every criterion needs an attribute with its key, and no criteria match every game. A
    // criterion of type 4 accepts any value, but the key must be there. Key 2 with value 5 finds
    // Sample Game 1 only; key 2 with type 4 finds both samples, but no extra game, as those carry
    // key 1 alone.
    for (const ONLINE_ATTRIBUTE& c : criteria) {
        bool found = false;
        for (const ONLINE_ATTRIBUTE& a : g.attributes) found = found || (a.key == c.key && (c.type == 4 || a.value == c.value));
        if (!found) return false;
    }
    return true;
}

std::vector<ONLINE_ATTRIBUTE> ReadAttributes(ONLINE_MSG_READER* r, uint32_t count)
{
    std::vector<ONLINE_ATTRIBUTE> out;
    // The count is the sender's word, so the loop also ends once the data runs out, and only
    // attributes read whole are kept.
    for (uint32_t i = 0; i < count && !r->broken; ++i) {
        ONLINE_ATTRIBUTE a = {};
        OnlineMsg_ReadU32(r, &a.key);
        OnlineMsg_ReadU32(r, &a.type);
        OnlineMsg_ReadU64(r, &a.value);
        if (!r->broken) out.push_back(a);
    }
    return out;
}

void Announce(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t count = 0;
    uint8_t first = 0, second = 0, length = 0;
    OnlineMsg_ReadU32(r, &count);
    OnlineMsg_ReadU8(r, &first);
    OnlineMsg_ReadU8(r, &second);
    OnlineMsg_ReadU8(r, &length);
    SkipBytes(r, length);
    std::vector<ONLINE_ATTRIBUTE> attributes = ReadAttributes(r, count);
    uint8_t reply[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(reply, sizeof reply);
    if (r->broken || count > ONLINE_HOST_ATTRIBUTES_MAX) {
        OnlineMsg_WriteU32(&w, 1);  // refused: malformed, or more attributes than a game holds
    } else {
        // Added only after the whole message has been checked. Connection 3 hosts as user 1003,
        // "Player 3", and the reply takes the new id from the end of the list.
        AddGame(Peer_Number(p), 1000u + Peer_Number(p), u"Player " + Wide(std::to_string(Peer_Number(p))), first, second, attributes);
        OnlineMsg_WriteU32(&w, 0);
        OnlineMsg_WriteU64(&w, g_games.back().id);
    }
    Reply(p, ONLINE_HOST_SERVICE, ONLINE_HOST_ANNOUNCE, reply, static_cast<uint32_t>(w.at - reply));
}

void Withdraw(PEER* p, ONLINE_MSG_READER* r)
{
    uint64_t id = 0;
    OnlineMsg_ReadU64(r, &id);
    for (size_t i = 0; i < g_games.size(); ++i)
        if (g_games[i].id == id && g_games[i].owner == Peer_Number(p)) {
            g_games.erase(g_games.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// The connection's own game with that id, or none.
GAME* OwnGame(const PEER* p, uint64_t id)
{
    // The pointer goes into g_games, so it holds only until a game is added or erased.
    for (GAME& g : g_games)
        if (g.id == id && g.owner == Peer_Number(p)) return &g;
    return nullptr;
}

// 13/3: the places its host says are taken (never above the capacities).
void Update(PEER* p, ONLINE_MSG_READER* r)
{
    uint64_t id = 0;
    uint8_t first = 0, second = 0;
    OnlineMsg_ReadU64(r, &id);
    OnlineMsg_ReadU8(r, &first);
    OnlineMsg_ReadU8(r, &second);
    GAME* g = r->broken ? nullptr : OwnGame(p, id);
    if (g == nullptr) return;
    // A host that reports 5 taken places in a game for 2 is recorded with 2.
    g->firstUsed = std::min(first, g->firstCapacity);
    g->secondUsed = std::min(second, g->secondCapacity);
}

// 13/7: the game's short byte string.
void Publish(PEER* p, ONLINE_MSG_READER* r)
{
    uint64_t id = 0;
    uint8_t length = 0;
    OnlineMsg_ReadU64(r, &id);
    OnlineMsg_ReadU8(r, &length);
    std::vector<uint8_t> bytes(length);
    OnlineMsg_ReadBytes(r, bytes.data(), length);
    // A string over the limit is ignored and the earlier one stays.
    GAME* g = r->broken || length > ONLINE_HOST_BYTES_MAX ? nullptr : OwnGame(p, id);
    if (g != nullptr) g->bytes = std::move(bytes);
}

// 13/8: the game stays its host's but is no longer listed.
void Forget(PEER* p, ONLINE_MSG_READER* r)
{
    uint64_t id = 0;
    OnlineMsg_ReadU64(r, &id);
    // Nothing sets this back to true. The host can still update or withdraw the game, and closing
    // the connection still removes it.
    if (GAME* g = r->broken ? nullptr : OwnGame(p, id)) g->listed = false;
}

void WriteGame(ONLINE_MSG_WRITER* w, const GAME& g)
{
    OnlineMsg_WriteU64(w, g.id);
    OnlineMsg_WriteU64(w, g.host);
    OnlineMsg_WriteWideString(w, g.name.c_str());
    OnlineMsg_WriteU32(w, g.word1);
    OnlineMsg_WriteU32(w, static_cast<uint32_t>(g.attributes.size()));
    OnlineMsg_WriteU8(w, g.firstCapacity);
    OnlineMsg_WriteU8(w, g.firstUsed);
    OnlineMsg_WriteU8(w, g.secondCapacity);
    OnlineMsg_WriteU8(w, g.secondUsed);
    OnlineMsg_WriteU8(w, static_cast<uint8_t>(g.bytes.size()));
    OnlineMsg_WriteBytes(w, g.bytes.data(), static_cast<int32_t>(g.bytes.size()));
    for (const ONLINE_ATTRIBUTE& a : g.attributes) {
        OnlineMsg_WriteU32(w, a.key);
        OnlineMsg_WriteU32(w, a.type);
        OnlineMsg_WriteU64(w, a.value);
    }
}

void Search(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t a = 0, b = 0, count = 0;
    OnlineMsg_ReadU32(r, &a);
    OnlineMsg_ReadU32(r, &b);
    OnlineMsg_ReadU32(r, &count);
    const std::vector<ONLINE_ATTRIBUTE> criteria = ReadAttributes(r, count);
    std::vector<const GAME*> found;
    for (const GAME& g : g_games)
        if (g.listed && Matches(g, criteria)) found.push_back(&g);
    size_t at = 0;
    // The body runs at least once, so a search without results still gets one page, with the word
    // 0x80000000. The top bit marks the last page: 32 games go out as 15, 15 and 2, the last word
    // being 0x80000002, while 30 end on the second full page.
    do {
        const size_t n = std::min<size_t>(kPageSize, found.size() - at);
        const bool last = at + n == found.size();
        std::vector<uint8_t> page(8 + n * (64 + 16 * 40 + 2 * 64));
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(page.data(), static_cast<uint32_t>(page.size()));
        OnlineMsg_WriteU32(&w, 0);
        OnlineMsg_WriteU32(&w, static_cast<uint32_t>(n) | (last ? 0x80000000u : 0u));
        for (size_t i = 0; i < n; ++i) WriteGame(&w, *found[at + i]);
        Reply(p, ONLINE_HOST_SERVICE, ONLINE_HOST_SEARCH, page.data(), static_cast<uint32_t>(w.at - page.data()));
        at += n;
    } while (at < found.size());
}

void QueryUser(PEER* p, uint8_t sequence, ONLINE_MSG_READER* r)
{
    uint64_t user = 0;
    OnlineMsg_ReadU64(r, &user);
    uint8_t reply[4 + ONLINE_HOST_USER_RECORD_BYTES] = {};
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(reply, sizeof reply);
    OnlineMsg_WriteU32(&w, r->broken ? 1u : 0u);
    OnlineMsg_WriteU64(&w, user);
    OnlineMsg_WriteU32(&w, static_cast<uint32_t>(user % 1000u));  // the record's third word: the user's number
    // Sends the full fixed size, with zeros after the words written, and passes the request's
    // sequence along, which no other reply here does.
    Reply(p, ONLINE_HOST_SERVICE, ONLINE_HOST_QUERY_USER, reply, sizeof reply, sequence);
}

}  // namespace

void HostService_Handle(PEER* p, uint8_t type, uint8_t sequence, const uint8_t* payload, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    switch (type) {
        case ONLINE_HOST_ANNOUNCE: Announce(p, &r); break;
        case ONLINE_HOST_WITHDRAW: Withdraw(p, &r); break;
        case ONLINE_HOST_UPDATE: Update(p, &r); break;
        case ONLINE_HOST_PUBLISH: Publish(p, &r); break;
        case ONLINE_HOST_FORGET: Forget(p, &r); break;
        case ONLINE_HOST_SEARCH: Search(p, &r); break;
        case ONLINE_HOST_QUERY_USER: QueryUser(p, sequence, &r); break;
        case ONLINE_HOST_STAMP: {
            uint64_t stamp = 0;
            OnlineMsg_ReadU64(&r, &stamp);
            Service_Log("stamp %llx", static_cast<unsigned long long>(stamp));
            break;
        }
        default: break;
    }
}

void HostService_Closed(const PEER* p)
{
    // Runs from the back, because an erase moves the later games down and a forward loop would
    // step over one. Testing before the decrement stops the unsigned index at 0.
    for (size_t i = g_games.size(); i-- > 0;)
        if (g_games[i].owner == Peer_Number(p)) g_games.erase(g_games.begin() + static_cast<std::ptrdiff_t>(i));
}

void HostService_AddExtraGames(uint32_t extra)
{
    // At most 1000 games, which keeps their hosts within 2000 to 2999. Owner 0 marks them as the
    // service's own, like the samples.
    for (uint32_t i = 0; i < extra && i < 1000; ++i)
        AddGame(0, 2000u + i, u"Extra Game " + Wide(std::to_string(i + 1)), 2, 2, {{0, 1, 1}});
}
