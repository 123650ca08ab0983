// Service 9 of the loopback service: the user's leagues are the league of a download file (the
// sample league the league writer makes), sent as the league service sends a league: its
// description, team slots, rosters, settings and schedule, then a general reply that closes the
// request.
#include <cstdio>
#include <memory>
#include <vector>

#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "tools/league/leaguestore.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

enum : uint8_t { SERVICE = 9 };
enum : uint32_t { LEAGUE_HANDLE = 0x4C000001u };

std::unique_ptr<LEAGUE_ENTRY> g_league;

void Send(PEER* p, uint8_t type, const std::vector<uint8_t>& bytes, const ONLINE_MSG_WRITER& w)
{
    // A reply that outgrew its buffer is never sent cut short.
    if (w.broken) {
        fprintf(stderr, "onlineservice: reply 9/%u does not fit its buffer\n", type);
        return;
    }
    Reply(p, SERVICE, type, bytes.data(), static_cast<uint32_t>(w.at - bytes.data()));
}

void SendDescription(PEER* p, const ONLINE_LEAGUE& l)
{
    std::vector<uint8_t> b(512);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    OnlineMsg_WriteU32(&w, 1);
    OnlineMsg_WriteU32(&w, l.handle);
    OnlineMsg_WriteU8(&w, l.revision);
    OnlineMsg_WriteWideString(&w, l.name);
    OnlineMsg_WriteWideString(&w, l.secondText);
    OnlineMsg_WriteU64(&w, l.secondId);
    OnlineMsg_WriteU64(&w, l.id);
    OnlineMsg_WriteWideString(&w, l.thirdText);
    OnlineMsg_WriteU32(&w, l.word4);
    OnlineMsg_WriteU32(&w, l.word1);
    OnlineMsg_WriteU16(&w, l.count1);
    OnlineMsg_WriteDate(&w, &l.date);
    OnlineMsg_WriteU16(&w, l.memberCount);
    OnlineMsg_WriteU16(&w, l.maxMembers);
    OnlineMsg_WriteU16(&w, l.count2);
    OnlineMsg_WriteU8(&w, l.byte3);
    OnlineMsg_WriteU8(&w, l.byte2);
    OnlineMsg_WriteU8(&w, l.type);
    OnlineMsg_WriteU8(&w, l.status);
    OnlineMsg_WriteU8(&w, l.phase);
    OnlineMsg_WriteU8(&w, l.byte4);
    OnlineMsg_WriteU32(&w, l.flags);
    OnlineMsg_WriteU8(&w, l.byte1);
    Send(p, 9, b, w);
}

void SendTeams(PEER* p, const LEAGUE_ENTRY& e)
{
    std::vector<uint8_t> b(64 + e.memberCount * 64u);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    OnlineMsg_WriteU32(&w, 1);
    OnlineMsg_WriteU32(&w, LEAGUE_HANDLE);
    OnlineMsg_WriteU32(&w, e.memberCount);
    for (uint32_t i = 0; i < e.memberCount; ++i) {
        const ONLINE_LEAGUE_TEAM t = LeagueStore_Team(e.members[i]);
        OnlineMsg_WriteU16(&w, t.team);
        OnlineMsg_WriteU64(&w, t.userId);
        OnlineMsg_WriteWideString(&w, t.ownerName);
        OnlineMsg_WriteU32(&w, t.flags);
    }
    Send(p, 8, b, w);
}

void SendRosters(PEER* p, const LEAGUE_ENTRY& e)
{
    std::vector<uint8_t> b(16 + e.memberCount * LEAGUE_ENTRY_ROSTER_CAPACITY * 8u);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    uint32_t n = 0;
    for (uint32_t i = 0; i < e.memberCount; ++i) n += e.members[i].rosterCount;
    OnlineMsg_WriteU32(&w, LEAGUE_HANDLE);
    OnlineMsg_WriteU32(&w, n);
    for (uint32_t i = 0; i < e.memberCount; ++i) {
        for (uint32_t k = 0; k < e.members[i].rosterCount; ++k) {
            const ONLINE_LEAGUE_SUB_ENTRY s = LeagueStore_SubEntry(e.members[i].roster[k]);
            OnlineMsg_WriteU16(&w, static_cast<uint16_t>(e.members[i].team));
            OnlineMsg_WriteU16(&w, s.key);
            OnlineMsg_WriteBytes(&w, s.values, 4);
        }
    }
    Send(p, 10, b, w);
}

void SendSettings(PEER* p, const LEAGUE_ENTRY& e)
{
    std::vector<uint8_t> b(16 + e.settingCount * 8u);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    OnlineMsg_WriteU32(&w, 1);
    OnlineMsg_WriteU32(&w, LEAGUE_HANDLE);
    OnlineMsg_WriteU32(&w, e.settingCount);
    for (uint32_t i = 0; i < e.settingCount; ++i) {
        const ONLINE_LEAGUE_SETTING s = LeagueStore_Setting(e.settings[i]);
        OnlineMsg_WriteU16(&w, s.key);
        OnlineMsg_WriteU8(&w, s.subKey);
        OnlineMsg_WriteU32(&w, s.value);
    }
    Send(p, 7, b, w);
}

void WriteGame(ONLINE_MSG_WRITER* w, const ONLINE_LEAGUE_GAME& g)
{
    OnlineMsg_WriteU32(w, g.gameId);
    OnlineMsg_WriteU8(w, g.byte1);
    OnlineMsg_WriteU8(w, g.kind);
    OnlineMsg_WriteU8(w, g.byte2);
    OnlineMsg_WriteU8(w, g.grouping);
    OnlineMsg_WriteU8(w, g.byte3);
    OnlineMsg_WriteDateTime(w, &g.date, &g.time);
    OnlineMsg_WriteU16(w, g.firstTeam);
    OnlineMsg_WriteU32(w, g.value1);
    OnlineMsg_WriteU8(w, g.result >> 4);
    OnlineMsg_WriteU8(w, g.byte4);
    OnlineMsg_WriteU16(w, g.secondTeam);
    OnlineMsg_WriteU32(w, g.value2);
    OnlineMsg_WriteU8(w, g.result & 15);
    OnlineMsg_WriteU8(w, g.byte5);
}

void SendSchedule(PEER* p, const LEAGUE_ENTRY& e)
{
    const uint32_t n = e.seasonGameCount + e.playoffGameCount;
    std::vector<uint8_t> b(16 + n * 40u);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    OnlineMsg_WriteU32(&w, LEAGUE_HANDLE);
    OnlineMsg_WriteU32(&w, n);
    for (uint32_t i = 0; i < e.seasonGameCount; ++i) WriteGame(&w, LeagueStore_Game(e.seasonGames[i], ONLINE_LEAGUE_KIND_SEASON));
    for (uint32_t i = 0; i < e.playoffGameCount; ++i) WriteGame(&w, LeagueStore_Game(e.playoffGames[i], ONLINE_LEAGUE_KIND_PLAYOFF));
    Send(p, 6, b, w);
}

void SendGeneral(PEER* p, uint8_t type, uint32_t code, uint32_t value)
{
    std::vector<uint8_t> b(8);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    OnlineMsg_WriteU32(&w, code);
    OnlineMsg_WriteU32(&w, value);
    Send(p, type, b, w);
}

// The league statistics (9/28): the service keeps none, so both lists come back empty.
void SendStatistics(PEER* p, uint32_t league)
{
    std::vector<uint8_t> b(7);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(b.data(), static_cast<uint32_t>(b.size()));
    OnlineMsg_WriteU32(&w, league);
    OnlineMsg_WriteU16(&w, 0);
    OnlineMsg_WriteU8(&w, 0);
    Send(p, 28, b, w);
}

// The end of the group starting at `layout` (its closing bracket, or the string's end).
const char* GroupEnd(const char* layout)
{
    int depth = 0;
    for (; *layout != 0; ++layout) {
        if (*layout == '(') ++depth;
        if (*layout == ')' && depth-- == 0) break;
    }
    return layout;
}

// Reads the fields of `layout` up to its group's end from `r`: 1, 2, 4, 8 bytes, T a date and
// time, and a bracketed group repeated by the count before it (# a u32 count, @ a u8 count).
// False when the payload ends early or the layout is not one.
bool ReadLayout(ONLINE_MSG_READER* r, const char* layout)
{
    const char* const end = GroupEnd(layout);
    for (const char* at = layout; at < end && !r->broken; ++at) {
        uint8_t b = 0;
        uint16_t h = 0;
        uint32_t n = 0;
        uint64_t id = 0;
        ONLINE_DATE d{};
        ONLINE_TIME t{};
        switch (*at) {
            case '1': OnlineMsg_ReadU8(r, &b); break;
            case '2': OnlineMsg_ReadU16(r, &h); break;
            case '4': OnlineMsg_ReadU32(r, &n); break;
            case '8': OnlineMsg_ReadU64(r, &id); break;
            case 'T': OnlineMsg_ReadDateTime(r, &d, &t); break;
            case '#':
            case '@':
                if (*at == '#') {
                    OnlineMsg_ReadU32(r, &n);
                } else {
                    OnlineMsg_ReadU8(r, &b);
                    n = b;
                }
                if (at[1] != '(') return false;
                for (uint32_t k = 0; k < n && !r->broken; ++k) {
                    if (!ReadLayout(r, at + 2)) return false;
                }
                at = GroupEnd(at + 2);
                break;
            default: return false;
        }
    }
    return !r->broken;
}

// Whether a request's payload is its layout exactly (nothing missing, nothing left over).
bool IsLayout(const uint8_t* payload, uint32_t length, const char* layout)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    return ReadLayout(&r, layout) && r.at == r.end;
}

// 9/42: the board's list, then rows by columns of cells.
bool IsBoard(const uint8_t* payload, uint32_t length)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    uint32_t word = 0;
    uint16_t value = 0;
    uint8_t n = 0, rows = 0, columns = 0;
    OnlineMsg_ReadU32(&r, &word);
    OnlineMsg_ReadU16(&r, &value);
    OnlineMsg_ReadU8(&r, &n);
    OnlineMsg_ReadU8(&r, &rows);
    OnlineMsg_ReadU8(&r, &columns);
    const uint32_t size = n * 5u + rows * columns * 2u;
    return !r.broken && static_cast<uint32_t>(r.end - r.at) == size;
}

// The league requests answered by a general reply of their own type: code 0 when the payload
// is the request's layout, 1 when it is not; the value is the request's first word.
const char* GeneralLayout(uint8_t type)
{
    switch (type) {
        case 12: return "411111#(4111122)";
        case 15: return "41111#(2)";
        case 17: return "4821";
        case 20: return "4@(84)";
        case 27: return "41111111#(41122)";
        case 31: return "44211";
        case 33: return "4T241111";
        case 38: return "42#(214)";
        case 39: return "4221";
        default: return nullptr;
    }
}

}  // namespace

bool LeagueReplies_Load(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr) return false;
    std::vector<uint8_t> bytes(LEAGUE_DOWNLOAD_MAX_SIZE + 1);
    const size_t size = fread(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    auto entry = std::make_unique<LEAGUE_ENTRY>();
    if (LeagueEntry_Decode(bytes.data(), static_cast<uint32_t>(size), entry.get()) != LEAGUE_DECODE_OK) return false;
    g_league = std::move(entry);
    return true;
}

void LeagueReplies_Handle(PEER* p, uint8_t type, const uint8_t* payload, uint32_t length)
{
    uint32_t first = 0;
    ONLINE_MSG_READER head = OnlineMsg_Reader(payload, length);
    OnlineMsg_ReadU32(&head, &first);
    if (type == 23) {
        // No callback waits for it: only logged.
        Service_Log("league 9/23 %s", IsLayout(payload, length, "442") ? "taken" : "refused (its layout)");
        return;
    }
    if (type == 42) {
        SendGeneral(p, 42, IsBoard(payload, length) ? 0 : 1, first);
        return;
    }
    if (const char* layout = GeneralLayout(type)) {
        SendGeneral(p, type, IsLayout(payload, length, layout) ? 0 : 1, first);
        return;
    }
    if (type == 28) {
        SendStatistics(p, first);
        return;
    }
    if (type != 5) return;
    // The user's leagues: none without a league file.
    if (g_league != nullptr) {
        SendDescription(p, LeagueStore_Description(*g_league, LEAGUE_HANDLE));
        SendTeams(p, *g_league);
        SendRosters(p, *g_league);
        SendSettings(p, *g_league);
        SendSchedule(p, *g_league);
    }
    SendGeneral(p, 2, 0, g_league != nullptr ? 1u : 0u);
}
