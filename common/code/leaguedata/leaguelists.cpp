/*
 * Holds the longer operations of the records that the league lists store by value: score and
 * winner lookup, seat names, team totals built up game by game, and writing entries to an online
 * message. A matchup's result byte decides wins and losses, while its scores only feed the point
 * totals. Team records are referenced, not owned, so copying or clearing a league team leaves the
 * roster's record alone.
 */
#include "common/code/leaguedata/leaguelists.h"

#include <cstring>

#include "common/code/roster/rosterrecords.h"
#include "common/code/onlineclient/onlinemsg.h"

const char16_t LEAGUE_FREE_SEAT_NAME[] = u"[NO USER]";

int32_t LEAGUEDATA_MATCHUP::GetScoreOf(int32_t team) const
{
    // An unset side is -1, so without this test a team of -1 would match an empty matchup.
    if (team < 0) return 0;
    if (team == home) return homeScore;
    if (team == away) return awayScore;
    return 0;
}

bool LEAGUEDATA_MATCHUP::IsWinner(int32_t team) const
{
    if (team < 0) return false;
    if (team == home) return IsHomeWin();
    if (team == away) return IsAwayWin();
    return false;
}

bool LEAGUEDATA_MATCHUP::Equals(const LEAGUEDATA_MATCHUP& other) const
{
    return matchId == other.matchId && home == other.home && away == other.away && homeScore == other.homeScore &&
           awayScore == other.awayScore && result == other.result && stage == other.stage && group == other.group &&
           number == other.number;
}

int32_t LEAGUEDATA_MATCHUP::Pack(void*) const { return 0; }

void LEAGUEDATA_USER::SetName(const char16_t* text)
{
    int32_t n = 0;
    if (text != nullptr) {
        for (; n < LEAGUE_USER_NAME_CHARS && text[n] != 0; ++n) name[n] = text[n];
    }
    // Clearing the rest removes the tail of a longer earlier name. The loop above stops at 16
    // characters, so the 17th unit is zero every time.
    for (int32_t i = n; i < LEAGUE_USER_NAME_UNITS; ++i) name[i] = 0;
}

// The copy constructor and the assignment both come through here, so a new field must be added
// here or it is lost when a list moves its items.
void LEAGUEDATA_USER::Copy(const LEAGUEDATA_USER& other)
{
    memberId = other.memberId;
    team = other.team;
    vacant = other.vacant;
    status = other.status;
    SetName(other.name);
}

TEXT_HANDLE* LEAGUEDATA_USER::GetDisplayName(TEXT_HANDLE* out) const
{
    if (status == LEAGUE_USER_FREE_SEAT) {
        // 9 is the length of the free-seat text without its terminator.
        return TextHandle_MakeFromString(out, LEAGUE_FREE_SEAT_NAME, 9);
    }
    int32_t n = 0;
    while (n < LEAGUE_USER_NAME_CHARS && name[n] != 0) ++n;
    return TextHandle_MakeFromString(out, name, n);
}

// A change of direction restarts the count at one: a streak of 3 becomes -1 after a loss, and the
// next loss makes it -2.
void LEAGUEDATA_TEAM_STATS::UpdateStreak(bool won)
{
    if (won) {
        streak = streak < 0 ? 1 : streak + 1;
    } else {
        streak = streak > 0 ? -1 : streak - 1;
    }
}

// Games must be added in the order played, because the streak depends on it. Nothing detects a
// repeated game, which would count twice.
void LEAGUEDATA_TEAM_STATS::AddGame(const LEAGUEDATA_MATCHUP& game)
{
    if (!game.IsPlayed() || team < 0) return;
    if (game.home == team) {
        if (game.IsHomeWin()) {
            ++homeWins;
        } else if (game.IsAwayWin()) {
            ++homeLosses;
            // The loser's own nibble sorts the loss: result 0x71 is an away win with home code 7,
            // so it raises homeLosses and code7Losses. Home and away losses share the two counters
            // of this split.
            if (game.IsHomeCode7()) {
                ++code7Losses;
            } else {
                ++otherLosses;
            }
        }
        homePointsFor += game.homeScore;
        homePointsAgainst += game.awayScore;
        ++homeGames;
        UpdateStreak(game.IsHomeWin());
    } else if (game.away == team) {
        bool awayWon = false;
        if (game.IsHomeWin()) {
            ++awayLosses;
            if (game.IsAwayCode7()) {
                ++code7Losses;
            } else {
                ++otherLosses;
            }
        } else if (game.IsAwayWin()) {
            ++awayWins;
            awayWon = true;
        }
        awayPointsFor += game.awayScore;
        awayPointsAgainst += game.homeScore;
        ++awayGames;
        UpdateStreak(awayWon);
    }
}

// No window of ten is kept here and no older game drops out, so the caller chooses which games to
// pass and resets the counters first.
void LEAGUEDATA_TEAM_STATS::AddRecentGame(const LEAGUEDATA_MATCHUP& game)
{
    if (!game.IsPlayed() || team < 0) return;
    if (game.home == team) {
        if (game.IsHomeWin()) {
            ++lastTenWins;
        } else if (game.IsAwayWin()) {
            ++lastTenLosses;
        }
    } else if (game.away == team) {
        if (game.IsHomeWin()) {
            ++lastTenLosses;
        } else if (game.IsAwayWin()) {
            ++lastTenWins;
        }
    }
}

// State 0 is a cleared pair or an index out of range, 2 needs a first value of at least 6 with a
// second of exactly 6, and everything else is 1, for example {3, -1}.
int32_t LEAGUEDATA_TRADEBLOCK::GetPairState(int32_t k) const
{
    if (k < 0 || k >= 3) return 0;
    if (pairs[k][0] >= 6 && pairs[k][1] == 6) return 2;
    if (pairs[k][0] < 0 && pairs[k][1] == -1) return 0;
    return 1;
}

bool LEAGUEDATA_PLAYER_ATTRIB::Equals(const LEAGUEDATA_PLAYER_ATTRIB& other) const
{
    return playerId == other.playerId && std::memcmp(attributes, other.attributes, sizeof(attributes)) == 0;
}

int32_t LEAGUEDATA_PLAYER_ATTRIB::Pack(ONLINE_MSG_WRITER* writer) const
{
    if (playerId == -1) return 0;
    uint32_t written = OnlineMsg_WriteU32(writer, static_cast<uint32_t>(playerId));
    written += OnlineMsg_WriteBytes(writer, attributes, LEAGUE_ATTRIBUTE_COUNT);
    return static_cast<int32_t>(written);
}

void LeagueTeam_Init(LEAGUEDATA_TEAM* team)
{
    team->index = -1;
    team->record = nullptr;
}

void LeagueTeam_InitWithIndex(LEAGUEDATA_TEAM* team, int32_t index)
{
    team->index = index;
    team->record = nullptr;
}

void LeagueTeam_Copy(LEAGUEDATA_TEAM* destination, const LEAGUEDATA_TEAM* source)
{
    destination->index = source->index;
    // Both teams now point to the same roster record.
    destination->record = source->record;
}

// The index alone is the identity; the record pointers may differ.
bool LeagueTeam_Equals(const LEAGUEDATA_TEAM* a, const LEAGUEDATA_TEAM* b) { return a->index == b->index; }

void LeagueTeam_Clear(LEAGUEDATA_TEAM* team) { LeagueTeam_Init(team); }

bool LeagueTeam_IsEmpty(const LEAGUEDATA_TEAM* team) { return team->index == -1 && team->record == nullptr; }

int32_t LeagueTeam_Write(const LEAGUEDATA_TEAM* team, ONLINE_MSG_WRITER* stream)
{
    // An index without a record also writes nothing, although LeagueTeam_IsEmpty does not call
    // such a team empty.
    if (team->index == -1 || team->record == nullptr) return 0;
    uint32_t written = OnlineMsg_WriteU32(stream, static_cast<uint32_t>(team->index));
    written += OnlineMsg_WriteBytes(stream, team->record, static_cast<int32_t>(sizeof(TEAM_RECORD)));
    return static_cast<int32_t>(written);
}

void LeagueTeams_Reverse(LEAGUEDATA_TEAMLIST* teams)
{
    int32_t n = teams->GetCount();
    for (int32_t i = 0; i < n / 2; ++i) {
        // GetAt returns a reference into the list, so the low item is copied before SetAt
        // overwrites it. With five teams, 0 and 4 then 1 and 3 swap, and 2 stays.
        LEAGUEDATA_TEAM low = teams->GetAt(i);
        teams->SetAt(i, teams->GetAt(n - 1 - i));
        teams->SetAt(n - 1 - i, low);
    }
}
