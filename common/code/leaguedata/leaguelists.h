// League data lists: every collection of an online league (games, dates, seats, teams, team
// statistics, attribute and trade-block entries) lives by value in a fixed-capacity list. A list
// never allocates and never fails loudly: a full list ignores additions and every read outside
// the stored items answers the list's empty item.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct ONLINE_MSG_WRITER;

struct TEAM_RECORD;

// ---- The one list shape: a count and capacity + 1 items, the last being the empty item.
template <typename ITEM, int32_t CAPACITY>
class LEAGUEDATA_LIST {
public:
    static constexpr int32_t kCapacity = CAPACITY;

    LEAGUEDATA_LIST() : count(0) {}
    LEAGUEDATA_LIST(const LEAGUEDATA_LIST& other) : count(0) { Assign(other); }
    LEAGUEDATA_LIST& operator=(const LEAGUEDATA_LIST& other)
    {
        if (this != &other) Assign(other);
        return *this;
    }
    virtual ~LEAGUEDATA_LIST() = default;

    int32_t GetCount() const { return count; }
    bool IsEmpty() const { return count <= 0; }
    bool IsFull() const { return count >= CAPACITY; }
    // The items keep their contents; only the count goes.
    void Clear() { count = 0; }

    void Add(const ITEM& item)
    {
        if (count < 0) count = 0;
        if (count >= CAPACITY) return;
        items[count] = item;
        ++count;
    }
    void InsertAt(int32_t index, const ITEM& item)
    {
        if (count >= CAPACITY || index < 0 || index > count) return;
        for (int32_t i = count; i > index; --i) items[i] = items[i - 1];
        items[index] = item;
        ++count;
    }
    void RemoveAt(int32_t index)
    {
        if (index < 0 || index >= count) return;
        for (int32_t i = index; i + 1 < count; ++i) items[i] = items[i + 1];
        --count;
    }
    // Every stored item equal to the given one goes.
    void Remove(const ITEM& item)
    {
        int32_t kept = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (items[i].Equals(item)) continue;
            if (kept != i) items[kept] = items[i];
            ++kept;
        }
        count = kept;
    }
    // Items first to last - 1 go; the items from last on move down to first.
    void RemoveRange(int32_t first, int32_t last)
    {
        if (first < 0 || first > last || last >= count) return;
        int32_t gap = last - first;
        if (gap == 0) return;
        for (int32_t i = last; i < count; ++i) items[i - gap] = items[i];
        count -= gap;
    }
    int32_t Find(const ITEM& item) const { return IndexOf(item) >= 0 ? 1 : 0; }
    int32_t IndexOf(const ITEM& item) const
    {
        for (int32_t i = 0; i < count; ++i) {
            if (items[i].Equals(item)) return i;
        }
        return -1;
    }
    const ITEM& GetAt(int32_t index) const
    {
        if (index < 0 || index >= count) return items[CAPACITY];
        return items[index];
    }
    void SetAt(int32_t index, const ITEM& item)
    {
        if (index < 0 || index >= CAPACITY) return;
        items[index] = item;
    }
    void Assign(const LEAGUEDATA_LIST& other)
    {
        count = 0;
        for (int32_t i = 0; i < other.count; ++i) Add(other.items[i]);
    }
    bool Equals(const LEAGUEDATA_LIST& other) const
    {
        if (count != other.count) return false;
        for (int32_t i = 0; i < count; ++i) {
            if (!items[i].Equals(other.items[i])) return false;
        }
        return true;
    }
    // The empty item, as every out-of-range read answers it.
    const ITEM& GetEmptyItem() const { return items[CAPACITY]; }

private:
    int32_t count;
    ITEM items[CAPACITY + 1];
};

// ---- Element records.

enum : uint8_t {
    LEAGUE_RESULT_WON = 1,     // a side's code when that side won
    LEAGUE_RESULT_CODE7 = 7,   // the service's special loss code
};
enum : int32_t { LEAGUE_TEAM_COUNT = 30 };

// One game. Scores are read unsigned: a basketball score above 127 must not turn negative.
struct LEAGUEDATA_MATCHUP {
    uint32_t matchId = 0;
    int8_t home = -1;
    int8_t away = -1;
    uint8_t homeScore = 0;
    uint8_t awayScore = 0;
    uint8_t result = 0;   // high nibble home code, low nibble away code; 0 not played
    uint8_t stage = 0;    // season week, or tournament round (1 first)
    uint8_t group = 0;    // season day, or tournament series number
    uint8_t number = 0;   // game number within its day or series, 1-based

    virtual ~LEAGUEDATA_MATCHUP() = default;

    void Reset() { *this = LEAGUEDATA_MATCHUP(); }
    void ClearId() { matchId = 0; }
    bool HasNoId() const { return matchId == 0; }
    bool IsPlayed() const { return result != 0; }
    bool IsHomeWin() const { return result >= 0x10 && result <= 0x1F; }
    bool IsAwayWin() const { return (result & 0x0F) == LEAGUE_RESULT_WON; }
    bool HasTeam(int32_t team) const { return team >= 0 && (home == team || away == team); }
    int32_t GetScoreOf(int32_t team) const;
    bool IsWinner(int32_t team) const;
    bool IsHomeCode7() const { return (result >> 4) == LEAGUE_RESULT_CODE7; }
    bool IsAwayCode7() const { return (result & 0x0F) == LEAGUE_RESULT_CODE7; }
    bool Equals(const LEAGUEDATA_MATCHUP& other) const;
    int32_t Pack(void* writer) const;
};

// The date and time of one game.
struct LEAGUEDATA_DATETIME {
    uint32_t matchId = 0;
    uint32_t date = 0;   // year << 16 | month << 8 | day
    uint32_t time = 0;   // hour << 16 | minute << 8 | second
    uint32_t week = 0;

    virtual ~LEAGUEDATA_DATETIME() = default;

    void ClearId() { matchId = 0; }
    bool HasNoId() const { return matchId == 0; }
    bool HasDateOrTime() const { return date != 0 || time != 0; }
    bool Equals(const LEAGUEDATA_DATETIME& other) const
    {
        return matchId == other.matchId && date == other.date && time == other.time && week == other.week;
    }
    int32_t Pack(void*) const { return 0; }
};

enum : int32_t {
    LEAGUE_USER_NAME_UNITS = 17,
    LEAGUE_USER_NAME_CHARS = 16,
};
enum LEAGUE_USER_STATUS : int32_t {
    LEAGUE_USER_NONE = 0,
    LEAGUE_USER_OWNER = 1,
    LEAGUE_USER_FLAGGED = 2,
    LEAGUE_USER_MEMBER = 3,
    LEAGUE_USER_NO_OPEN_SEAT = 4,
    LEAGUE_USER_FREE_SEAT = 5,
};

// The name of a seat without a member.
extern const char16_t LEAGUE_FREE_SEAT_NAME[];

// One member seat.
struct LEAGUEDATA_USER {
    uint64_t memberId = 0;
    int32_t team = -1;
    int32_t vacant = 0;
    int32_t status = LEAGUE_USER_NONE;
    char16_t name[LEAGUE_USER_NAME_UNITS] = {};

    LEAGUEDATA_USER() = default;
    LEAGUEDATA_USER(uint64_t id, int32_t teamIndex) : memberId(id), team(teamIndex) {}
    LEAGUEDATA_USER(const LEAGUEDATA_USER& other) { Copy(other); }
    LEAGUEDATA_USER& operator=(const LEAGUEDATA_USER& other)
    {
        Copy(other);
        return *this;
    }
    virtual ~LEAGUEDATA_USER() = default;

    // The name stays.
    void Reset()
    {
        memberId = 0;
        team = -1;
        vacant = 0;
        status = LEAGUE_USER_NONE;
    }
    bool IsEmpty() const { return memberId == 0 && team == -1; }
    // Copies at most 16 characters up to the terminator and always terminates.
    void SetName(const char16_t* text);
    void Copy(const LEAGUEDATA_USER& other);
    TEXT_HANDLE* GetDisplayName(TEXT_HANDLE* out) const;
    bool Equals(const LEAGUEDATA_USER& other) const
    {
        return memberId == other.memberId && team == other.team;
    }
    int32_t Pack(void*) const { return 0; }
};

// The results of one team.
struct LEAGUEDATA_TEAM_STATS {
    int32_t team = -1;
    int32_t homeWins = 0;
    int32_t homeLosses = 0;
    int32_t homePointsFor = 0;
    int32_t homePointsAgainst = 0;
    int32_t homeGames = 0;
    int32_t awayWins = 0;
    int32_t awayLosses = 0;
    int32_t awayPointsFor = 0;
    int32_t awayPointsAgainst = 0;
    int32_t awayGames = 0;
    uint8_t code7Losses = 0;
    uint8_t otherLosses = 0;
    uint8_t lastTenWins = 0;
    uint8_t lastTenLosses = 0;
    int32_t streak = 0;   // +n wins in a row, -n losses in a row

    virtual ~LEAGUEDATA_TEAM_STATS() = default;

    void ResetCounters()
    {
        int32_t keep = team;
        *this = LEAGUEDATA_TEAM_STATS();
        team = keep;
    }
    void Reset() { *this = LEAGUEDATA_TEAM_STATS(); }
    bool IsEmpty() const { return team == -1; }
    bool Equals(const LEAGUEDATA_TEAM_STATS& other) const { return team == other.team; }
    int32_t Pack(void*) const { return 0; }

    int32_t GetWins() const { return homeWins + awayWins; }
    int32_t GetLosses() const { return homeLosses + awayLosses; }
    int32_t GetGames() const { return homeGames + awayGames; }
    int32_t GetPointsFor() const { return homePointsFor + awayPointsFor; }
    int32_t GetPointsAgainst() const { return homePointsAgainst + awayPointsAgainst; }
    int32_t GetPointDifference() const { return GetPointsFor() - GetPointsAgainst(); }

    void UpdateStreak(bool won);
    void AddGame(const LEAGUEDATA_MATCHUP& game);
    void AddRecentGame(const LEAGUEDATA_MATCHUP& game);
};

// One trade-block entry: three identifiers, two values, three pairs.
struct LEAGUEDATA_TRADEBLOCK {
    int32_t ids[3] = {-1, -1, -1};
    int32_t values[2] = {0, 0};
    int32_t pairs[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};

    virtual ~LEAGUEDATA_TRADEBLOCK() = default;

    // The pairs stay.
    void Reset()
    {
        for (int32_t& id : ids) id = -1;
        values[0] = values[1] = 0;
    }
    bool IsEmpty() const
    {
        return ids[0] == -1 && ids[1] == -1 && ids[2] == -1 && values[0] == 0 && values[1] == 0;
    }
    void ClearPairs()
    {
        for (int32_t k = 0; k < 3; ++k) ClearPair(k);
    }
    void ClearPair(int32_t k)
    {
        if (k < 0 || k >= 3) return;
        pairs[k][0] = pairs[k][1] = -1;
    }
    int32_t GetPairState(int32_t k) const;
    bool Equals(const LEAGUEDATA_TRADEBLOCK& other) const
    {
        return ids[0] == other.ids[0] && ids[1] == other.ids[1];
    }
    int32_t Pack(void*) const { return 0; }
};

enum : int32_t { LEAGUE_ATTRIBUTE_COUNT = 52 };

// One league player's attribute entry.
struct LEAGUEDATA_PLAYER_ATTRIB {
    int32_t playerId = -1;
    uint8_t attributes[LEAGUE_ATTRIBUTE_COUNT] = {};

    virtual ~LEAGUEDATA_PLAYER_ATTRIB() = default;

    void Reset() { *this = LEAGUEDATA_PLAYER_ATTRIB(); }
    bool IsEmpty() const { return playerId == -1; }
    void SetAttribute(int32_t index, int32_t value)
    {
        if (index < 0 || index >= LEAGUE_ATTRIBUTE_COUNT) return;
        attributes[index] = static_cast<uint8_t>(value);
    }
    void SetAttributes(const int32_t* values)
    {
        for (int32_t i = 0; i < LEAGUE_ATTRIBUTE_COUNT; ++i) attributes[i] = static_cast<uint8_t>(values[i]);
    }
    bool Equals(const LEAGUEDATA_PLAYER_ATTRIB& other) const;
    // The id and the 52 bytes to an online message writer; 0 and nothing for an empty entry.
    int32_t Pack(ONLINE_MSG_WRITER* writer) const;
};

// A league team: its roster index (its identity) and the roster's record of it (not owned).
struct LEAGUEDATA_TEAM {
    int32_t index = -1;
    TEAM_RECORD* record = nullptr;

    LEAGUEDATA_TEAM() = default;
    explicit LEAGUEDATA_TEAM(int32_t teamIndex) : index(teamIndex) {}
    LEAGUEDATA_TEAM(int32_t teamIndex, TEAM_RECORD* teamRecord) : index(teamIndex), record(teamRecord) {}
    virtual ~LEAGUEDATA_TEAM() = default;

    bool Equals(const LEAGUEDATA_TEAM& other) const { return index == other.index; }
};

void LeagueTeam_Init(LEAGUEDATA_TEAM* team);
void LeagueTeam_InitWithIndex(LEAGUEDATA_TEAM* team, int32_t index);
void LeagueTeam_Copy(LEAGUEDATA_TEAM* destination, const LEAGUEDATA_TEAM* source);
bool LeagueTeam_Equals(const LEAGUEDATA_TEAM* a, const LEAGUEDATA_TEAM* b);
void LeagueTeam_Clear(LEAGUEDATA_TEAM* team);
bool LeagueTeam_IsEmpty(const LEAGUEDATA_TEAM* team);
// The 4-byte index and the 572-byte team record to a message writer; 0 for an empty team.
int32_t LeagueTeam_Write(const LEAGUEDATA_TEAM* team, ONLINE_MSG_WRITER* stream);

// A contract between a league player and a team (both references may be null; not owned).
struct LEAGUEDATA_PLAYER;
class LEAGUE_ABSTRACT_CONTRACT {
public:
    LEAGUE_ABSTRACT_CONTRACT(LEAGUEDATA_PLAYER* contractPlayer, LEAGUEDATA_TEAM* contractTeam)
        : player(contractPlayer), team(contractTeam) {}
    virtual ~LEAGUE_ABSTRACT_CONTRACT() = default;

    LEAGUEDATA_PLAYER* player;
    LEAGUEDATA_TEAM* team;
};

class LEAGUE_CONTRACT : public LEAGUE_ABSTRACT_CONTRACT {
public:
    LEAGUE_CONTRACT() : LEAGUE_ABSTRACT_CONTRACT(nullptr, nullptr) {}

    int32_t kind = 4;
    int32_t raise = 0;
    int32_t termOption = 0;
    int32_t salary = 0;
    int32_t years = 0;
    int32_t veteran = 0;
};

// A league player: the roster player index (its identity), the roster's record and a contract.
struct PLAYER_RECORD;
struct LEAGUEDATA_PLAYER {
    int32_t index = -1;
    PLAYER_RECORD* record = nullptr;
    LEAGUE_CONTRACT contract;

    LEAGUEDATA_PLAYER() = default;
    LEAGUEDATA_PLAYER(int32_t playerIndex, PLAYER_RECORD* playerRecord) : index(playerIndex), record(playerRecord) {}
    virtual ~LEAGUEDATA_PLAYER() = default;

    bool Equals(const LEAGUEDATA_PLAYER& other) const { return index == other.index; }
};

// ---- The list classes.
class LEAGUEDATA_MATCHLIST : public LEAGUEDATA_LIST<LEAGUEDATA_MATCHUP, 1230> {};
class LEAGUEDATA_MATCHLIST_SM : public LEAGUEDATA_LIST<LEAGUEDATA_MATCHUP, 480> {};
class LEAGUEDATA_DATETIMELIST : public LEAGUEDATA_LIST<LEAGUEDATA_DATETIME, 1230> {};
class LEAGUEDATA_USERLIST : public LEAGUEDATA_LIST<LEAGUEDATA_USER, 30> {};
class LEAGUEDATA_TEAM_STATSLIST : public LEAGUEDATA_LIST<LEAGUEDATA_TEAM_STATS, 30> {};
class LEAGUEDATA_TRADEBLOCKLIST : public LEAGUEDATA_LIST<LEAGUEDATA_TRADEBLOCK, 120> {};
class LEAGUEDATA_PLAYER_ATTRIBLIST : public LEAGUEDATA_LIST<LEAGUEDATA_PLAYER_ATTRIB, 500> {};
class LEAGUEDATA_TEAMLIST : public LEAGUEDATA_LIST<LEAGUEDATA_TEAM, 30> {};
class LEAGUEDATA_PLAYERLIST : public LEAGUEDATA_LIST<LEAGUEDATA_PLAYER, 800> {};

// Reverses a team list in place (the draft orders read it backwards).
void LeagueTeams_Reverse(LEAGUEDATA_TEAMLIST* teams);

enum : int32_t {
    LEAGUE_SEASON_GAME_CAPACITY = 1230,   // 30 teams x 82 games / 2
    LEAGUE_PLAYOFF_GAME_CAPACITY = 105,   // 15 series x 7 games
};
