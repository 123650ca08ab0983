/*
 * Converts an authored league entry into the online client's records and loads them into its
 * league store. Each converter zeroes one record, copies the fields across and touches no shared
 * state. LeagueStore_Put drives them in a fixed order: description, team slots, roster
 * sub-entries, settings, games, then the standings recount, with one handle tying every call to
 * the same league.
 */
#include "tools/league/leaguestore.h"

#include <cstring>

namespace {

// Copies at most units - 1 characters and then terminates, so units must be at least 1 and from
// must not be null. With units 4, "Swish" becomes "Swi". Characters after the terminator are left
// alone; the callers have already zeroed them.
void CopyText(char16_t* to, const char16_t* from, uint32_t units)
{
    uint32_t i = 0;
    for (; i + 1 < units && from[i] != 0; ++i) to[i] = from[i];
    to[i] = 0;
}

}  // namespace

ONLINE_LEAGUE LeagueStore_Description(const LEAGUE_ENTRY& e, uint32_t handle)
{
    ONLINE_LEAGUE l{};
    l.handle = handle;
    l.id = e.leagueId;
    l.secondId = e.ownerId;
    CopyText(l.name, e.name, ONLINE_LEAGUE_TEXT_UNITS);
    CopyText(l.secondText, e.secondText, ONLINE_LEAGUE_TEXT_UNITS);
    CopyText(l.thirdText, e.thirdText, ONLINE_LEAGUE_THIRD_TEXT_UNITS);
    l.type = e.type;
    l.status = e.status;
    // From here the two sides' names differ: dayCount goes to byte1, optionByte to byte2,
    // playoffTeams to byte3 and seasonLength to count2.
    l.phase = e.statusStep;
    l.byte3 = e.playoffTeams;
    l.byte1 = e.dayCount;
    l.byte2 = e.optionByte;
    l.count2 = e.seasonLength;
    l.flags = e.flags;
    l.maxMembers = e.memberLimit;
    l.memberCount = e.memberCount;
    return l;
}

ONLINE_LEAGUE_SUB_ENTRY LeagueStore_SubEntry(const LEAGUE_ROSTER_ENTRY& roster)
{
    ONLINE_LEAGUE_SUB_ENTRY s{};
    s.key = roster.player;
    // The destination sets the size, so roster.words must hold at least as many bytes as s.values.
    std::memcpy(s.values, roster.words, sizeof s.values);
    return s;
}

ONLINE_LEAGUE_TEAM LeagueStore_Team(const LEAGUE_MEMBER_RECORD& m)
{
    ONLINE_LEAGUE_TEAM t{};
    t.userId = m.memberId;
    t.flags = m.flags;
    // A negative team wraps here: -1 is stored as 65535.
    t.team = static_cast<uint16_t>(m.team);
    CopyText(t.ownerName, m.name, ONLINE_LEAGUE_OWNER_NAME_UNITS);
    return t;
}

ONLINE_LEAGUE_SETTING LeagueStore_Setting(const LEAGUE_SETTING& s)
{
    ONLINE_LEAGUE_SETTING o{};
    o.value = static_cast<uint32_t>(s.value);
    o.key = s.key;
    o.subKey = s.side;
    return o;
}

// The game record does not say which list it came from, so the caller supplies the kind.
ONLINE_LEAGUE_GAME LeagueStore_Game(const LEAGUE_GAME_RECORD& g, uint8_t kind)
{
    ONLINE_LEAGUE_GAME o{};
    o.gameId = g.matchId;
    o.value1 = g.homeScore;
    o.value2 = g.awayScore;
    o.date = {g.year, g.month, g.day};
    o.time = {g.hour, g.minute, g.second, g.zone};
    o.firstTeam = g.home;
    o.secondTeam = g.away;
    o.byte1 = g.stage;
    o.kind = kind;
    o.byte2 = g.flag;
    o.grouping = g.group;
    o.byte3 = g.number;
    o.result = g.result;
    o.byte4 = g.homeStatus;
    o.byte5 = g.awayStatus;
    return o;
}

// Pass a nonzero handle, since 0 is the answer for a refused description.
uint32_t LeagueStore_Put(const LEAGUE_ENTRY& e, uint32_t handle)
{
    // A store nobody allocated yet takes the league set-up's capacities.
    if (!OnlineLeague_IsAllocated()) OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75);
    const ONLINE_LEAGUE description = LeagueStore_Description(e, handle);
    if (!OnlineLeague_Store(&description)) return 0;
    ONLINE_LEAGUE_TEAM teams[ONLINE_LEAGUE_MAX_TEAMS] = {};
    // Clamped to the local array's size; members beyond it get neither a slot nor sub-entries.
    const uint32_t members = e.memberCount < uint32_t{ONLINE_LEAGUE_MAX_TEAMS} ? e.memberCount : uint32_t{ONLINE_LEAGUE_MAX_TEAMS};
    for (uint32_t i = 0; i < members; ++i) teams[i] = LeagueStore_Team(e.members[i]);
    OnlineLeague_SetTeams(handle, teams, static_cast<int32_t>(members));
    // Sub-entries follow the slots because each is filed under its slot's team number, not under
    // the index i.
    for (uint32_t i = 0; i < members; ++i) {
        for (uint32_t k = 0; k < e.members[i].rosterCount && k < LEAGUE_ENTRY_ROSTER_CAPACITY; ++k) {
            const ONLINE_LEAGUE_SUB_ENTRY s = LeagueStore_SubEntry(e.members[i].roster[k]);
            OnlineLeague_SetTeamSubEntry(handle, teams[i].team, &s);
        }
    }
    ONLINE_LEAGUE_SETTING settings[LEAGUE_ENTRY_SETTING_CAPACITY] = {};
    for (uint32_t i = 0; i < e.settingCount && i < LEAGUE_ENTRY_SETTING_CAPACITY; ++i) settings[i] = LeagueStore_Setting(e.settings[i]);
    OnlineLeague_SetSettings(handle, settings, e.settingCount);
    for (uint32_t i = 0; i < e.seasonGameCount && i < LEAGUE_ENTRY_SEASON_GAME_CAPACITY; ++i) {
        const ONLINE_LEAGUE_GAME g = LeagueStore_Game(e.seasonGames[i], ONLINE_LEAGUE_KIND_SEASON);
        OnlineLeague_AddGame(handle, &g);
    }
    for (uint32_t i = 0; i < e.playoffGameCount && i < LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY; ++i) {
        const ONLINE_LEAGUE_GAME g = LeagueStore_Game(e.playoffGames[i], ONLINE_LEAGUE_KIND_PLAYOFF);
        OnlineLeague_AddGame(handle, &g);
    }
    // Comes after both game lists, so the recount has them in the store.
    OnlineLeague_RecountStandings(handle);
    return handle;
}
