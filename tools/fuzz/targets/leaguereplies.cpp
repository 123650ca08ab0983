// Replies of the league service (service 9), as a hostile service might send them: the store
// holds the sample league, every request with a callback slot is waiting, the watched league's
// receivers are installed, and the input's first byte picks the reply type of the payload that
// follows. Every table of the store stays inside its capacity and every record handed to a
// callback inside its own lists; nothing is read or written past a payload (the sanitizers see
// that).
#include <cstring>

#include "common/code/onlineclient/leagueservice.h"
#include "common/code/onlineclient/onlineclient.h"
#include "tools/fuzz/fuzz.h"
#include "tools/league/leaguestore.h"
#include "tools/league/leaguewriter.h"

namespace {

enum : uint32_t { HANDLE = 0x4C000001u };

void Check(int32_t, void*) {}

void CheckBoard(int32_t code, void* data)
{
    if (code != 0 || data == nullptr) return;
    const LEAGUE_BOARD* b = static_cast<const LEAGUE_BOARD*>(data);
    FUZZ_CHECK(b->count <= LEAGUE_SERVICE_BOARD_ITEMS, "a board of %u items", b->count);
}

void CheckList45(int32_t code, void* data)
{
    if (code != 0 || data == nullptr) return;
    FUZZ_CHECK(static_cast<const LEAGUE_LIST_45*>(data)->count <= LEAGUE_SERVICE_LIST_45_MAX, "list 45 past its room");
}

void Requests()
{
    LeagueService_Send2(1, 2, Check);
    LeagueService_Search(0, 1, 2, u"x", Check);
    LeagueService_RequestList14(1, Check);
    LeagueService_RequestBlobs(1, 0, 0, 0, [](int32_t, const uint8_t*) {}, [](int32_t, const uint8_t*) {});
    LeagueService_RequestReports(1, 0, Check);
    LeagueService_RequestBoard(1, 0, CheckBoard);
    LeagueService_RequestList45(1, CheckList45);
    LeagueService_RequestSingle32(1, Check);
    const LEAGUE_WATCH_RECEIVERS watch = {
        [](uint32_t, const void*) {}, [](const uint16_t*) {}, [](const LEAGUE_SINGLE_32*) {},
        [](const void*) {}, [](const void*) {}};
    LeagueService_Watch(HANDLE, 0, &watch);
}

const uint8_t kTypes[] = {1, 2, 3, 6, 7, 8, 9, 10, 14, 18, 28, 29, 32, 34, 36, 37, 40, 41, 44, 45, 5, 46};
constexpr uint32_t kTypeCount = sizeof kTypes;

// An input: the index of a reply type in kTypes, then a payload written with the client's writers.
struct SEED {
    uint8_t bytes[512] = {};
    ONLINE_MSG_WRITER w;
    explicit SEED(uint8_t typeIndex) : w(OnlineMsg_Writer(bytes, sizeof bytes)) { OnlineMsg_WriteU8(&w, typeIndex); }
    FUZZ_INPUT Take() const { return FUZZ_INPUT(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(w.at)); }
    SEED(const SEED&) = delete;
    SEED& operator=(const SEED&) = delete;
};

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // 9/9: one full description of the sample league's handle.
    SEED d(6);
    const ONLINE_DATE date = {2008, 1, 2};
    OnlineMsg_WriteU32(&d.w, 1);
    OnlineMsg_WriteU32(&d.w, HANDLE);
    OnlineMsg_WriteU8(&d.w, 2);
    OnlineMsg_WriteWideString(&d.w, u"League");
    OnlineMsg_WriteWideString(&d.w, u"Second");
    OnlineMsg_WriteU64(&d.w, 77);
    OnlineMsg_WriteU64(&d.w, 0x5A11);
    OnlineMsg_WriteWideString(&d.w, u"Third");
    for (uint32_t word : {0u, 0u}) OnlineMsg_WriteU32(&d.w, word);
    OnlineMsg_WriteU16(&d.w, 0);
    OnlineMsg_WriteDate(&d.w, &date);
    for (int32_t v : {8, 8, 14}) OnlineMsg_WriteU16(&d.w, v);
    for (int32_t v : {4, 0, 1, 4, 3, 0}) OnlineMsg_WriteU8(&d.w, v);
    OnlineMsg_WriteU32(&d.w, 0);
    OnlineMsg_WriteU8(&d.w, 3);
    out->push_back(d.Take());
    // 9/6: one played game between teams 0 and 1.
    SEED g(3);
    const ONLINE_TIME time = {19, 0, 0, 0};
    OnlineMsg_WriteU32(&g.w, HANDLE);
    OnlineMsg_WriteU32(&g.w, 1);
    OnlineMsg_WriteU32(&g.w, 900);
    for (int32_t v : {1, 4, 0, 1, 1}) OnlineMsg_WriteU8(&g.w, v);
    OnlineMsg_WriteDateTime(&g.w, &date, &time);
    OnlineMsg_WriteU16(&g.w, 0);
    OnlineMsg_WriteU32(&g.w, 101);
    OnlineMsg_WriteU8(&g.w, 1);
    OnlineMsg_WriteU8(&g.w, 0);
    OnlineMsg_WriteU16(&g.w, 1);
    OnlineMsg_WriteU32(&g.w, 99);
    OnlineMsg_WriteU8(&g.w, 7);
    OnlineMsg_WriteU8(&g.w, 0);
    out->push_back(g.Take());
    // 9/18: event 5, a user takes team 9.
    SEED e(9);
    for (uint32_t word : {5u, 0u, uint32_t{HANDLE}}) OnlineMsg_WriteU32(&e.w, word);
    OnlineMsg_WriteU16(&e.w, 9);
    OnlineMsg_WriteU64(&e.w, 0x22);
    OnlineMsg_WriteWideString(&e.w, u"New owner");
    out->push_back(e.Take());
    // 9/41: a board of one item and a 2 x 2 matrix.
    SEED b(17);
    OnlineMsg_WriteU32(&b.w, 1);
    for (int32_t v : {1, 2, 2}) OnlineMsg_WriteU8(&b.w, v);
    OnlineMsg_WriteU16(&b.w, 3);
    for (int32_t v : {1, 2, 3}) OnlineMsg_WriteU8(&b.w, v);
    for (int32_t cell = 0; cell < 4; ++cell) {
        OnlineMsg_WriteU8(&b.w, cell / 2);
        OnlineMsg_WriteU8(&b.w, cell % 2);
        OnlineMsg_WriteU16(&b.w, cell);
    }
    out->push_back(b.Take());
}

void Run(const uint8_t* data, uint32_t size)
{
    static bool once = [] {
        LeagueService_Start();
        const ONLINE_DATE date = {2008, 1, 2};
        const ONLINE_TIME time = {12, 0, 0, 0};
        OnlineClient_LoginResult(1, &date, &time);
        return true;
    }();
    (void)once;
    if (size < 1) return;
    OnlineLeague_ResetStore();
    static const auto sample = LeagueWriter_SampleLeague();
    FUZZ_CHECK(LeagueStore_Put(*sample, HANDLE) == HANDLE, "the store refused the sample league");
    OnlineClient_ResetSession();
    OnlineClient_LoginResult(1, nullptr, nullptr);
    Requests();
    ONLINE_MESSAGE m = {};
    m.service = ONLINE_LEAGUE_SERVICE;
    m.type = kTypes[data[0] % kTypeCount];
    m.payload = data + 1;
    m.payloadLength = size - 1;
    LeagueService_Handle(&m);
    uint32_t handles[ONLINE_LEAGUE_LISTED] = {};
    const int32_t n = OnlineLeague_ListHandles(3, 0, handles) + OnlineLeague_ListHandles(3, 1, nullptr);
    FUZZ_CHECK(n <= ONLINE_LEAGUE_LISTED, "%d leagues listed", n);
    for (int32_t i = 0; i < n && i < ONLINE_LEAGUE_LISTED; ++i) {
        const ONLINE_LEAGUE* l = OnlineLeague_Find(handles[i]);
        if (l == nullptr) continue;
        FUZZ_CHECK(l->memberCount <= ONLINE_LEAGUE_MAX_TEAMS, "%u members", l->memberCount);
        FUZZ_CHECK(l->gameCount <= ONLINE_LEAGUE_MAX_GAMES, "%u games", l->gameCount);
        FUZZ_CHECK(l->settingCount <= ONLINE_LEAGUE_MAX_SETTINGS, "%u settings", l->settingCount);
        FUZZ_CHECK(l->kind3Count + l->kind4Count + l->kind5Count <= l->gameCount, "kind counts past the games");
        for (int32_t t = 0; t < l->memberCount; ++t) {
            FUZZ_CHECK(l->teams[t].subEntryCount <= ONLINE_LEAGUE_MAX_SUB_ENTRIES, "%u sub-entries", l->teams[t].subEntryCount);
        }
    }
}

const FUZZ_TARGET kTarget = {"leaguereplies", Seeds, Run, 65536};

}  // namespace

FUZZ_REGISTER(kTarget)
